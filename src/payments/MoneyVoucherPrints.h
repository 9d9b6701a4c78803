#pragma once

// What a money voucher prints: the issued receipt ("D_Vajh", "Tillery_D_Vajh" in the TILLERY edition) or
// payment ("P_Vajh") with the dataset "vajh" (its lines with the header's columns, read here by the
// voucher's number: templates run no SQL), the memos "RDate", "RDay", "Num" and the variable "Raas"
// when the average due date is printed; and a cheque of the business's own ("cheqechap.fr3") with the
// datasets "SDACCheqe" (the line) and "SDACQuery1" (the chosen layout), the memos "DDate" and "Vajh".

#include "base/DueDateAverage.h"
#include "core/data/DocumentKinds.h"
#include "server/engine/Connection.h"
#include "server/engine/ResultSet.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace payments
{

// The three print options of a money form.
struct MoneyVoucherPrintOptions {
    bool withOptions = false; // the settings of this voucher came from the print-settings page
    bool letterhead = true;
    bool average = false; // print the average due date and the number of lines
};

// The defaults: no settings of their own, the company's letterhead option, no average.
MoneyVoucherPrintOptions DefaultMoneyVoucherPrintOptions();

// The money receipt's print options on the shared input dialog (letterhead at the company's default,
// the average due date ticked). nullopt: cancelled.
std::optional<MoneyVoucherPrintOptions> AskMoneyVoucherPrintSettings(QWidget* parent);

QString moneyVoucherTemplateOf(Type_ResidVajh kind);

// The lines of the issued voucher with its header's columns, in line order.
engine::ResultSet readMoneyVoucherPrintRows(engine::Connection& db, qint64 nuVajh);
QStringList moneyVoucherPrintMoneyFields();

// Prints the issued voucher. With options.withOptions and options.average the memos carry the average
// and `lineCount` and "Raas" is 1; otherwise "Raas" is 0. True when the report went out.
bool PrintMoneyVoucher(engine::Connection& db, Type_ResidVajh kind, qint64 nuVajh,
                       const MoneyVoucherPrintOptions& options, const DueDateAverage& average, int lineCount);

// The layout and payee text of a payment cheque to print, chosen on the shared input dialog among the
// layouts of the bank account (the payee text starts as `payee`). nullopt: cancelled.
struct ChequePrintChoice {
    qint64 layoutId = 0;
    QString payee; // empty: the party's name stands on the cheque
};
std::optional<ChequePrintChoice> AskChequePrintLayout(QWidget* parent, const QString& bankAccount,
                                                      const QString& payee);

// The cheque line (a temporary voucher's line when `issued` is false, else an issued one) printed on the
// chosen layout through "PrintChequeOnLayout"; says the function is not available until it is published.
bool PrintChequeOfLine(bool issued, qint64 vSysNo, const ChequePrintChoice& choice, const QString& partyName);

} // namespace payments
