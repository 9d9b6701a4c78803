#pragma once

// The prints of an issued goods invoice, shared by the invoice form (after issuing) and the invoice
// editor: the invoice itself ("F_FO_S", "F_KH_S", "F_BFO_S", "F_BKH_S"), its accounting voucher
// ("FactorSanad") and its warehouse note ("Havaleh_Kala_M" for an issue note, "Resid_Kala_M" for a
// receipt note). The rows are read here with bound statements and given to the template as datasets
// "Header" and "Lines"; templates run no SQL.

#include "server/engine/Connection.h"
#include "server/engine/ResultSet.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace report
{

enum class InvoicePrintKind { Sale, Purchase, SaleReturn, PurchaseReturn };

// The template base names of the kind.
QString invoiceTemplateOf(InvoicePrintKind kind);
QString noteTemplateOf(InvoicePrintKind kind);
// The operation kind the voucher print and view name: 1 sale, 2 purchase, 3 sales return, 4 purchase
// return.
int invoiceActionKindOf(InvoicePrintKind kind);
// Whether the kind's warehouse note is a receipt (purchase, sales return) rather than an issue.
bool invoiceNoteIsReceipt(InvoicePrintKind kind);

struct InvoicePrintRows {
    engine::ResultSet
        header; // one row: NuFactor, Tarikh, PartyName, SumPrice, TotTakhfif, Extras, Payable, Note
    engine::ResultSet
        lines; // K_Name1, Name (unit), A_Name, K_Qty1, Price, Takhfif, Sum_Price, in RowID order
};
InvoicePrintRows readInvoicePrintRows(engine::Connection& db, InvoicePrintKind kind, qint64 number);
InvoicePrintRows readNotePrintRows(engine::Connection& db, qint64 noteNumber);
// The money columns of the header and of the lines.
QStringList invoiceHeaderMoneyFields();
QStringList invoiceLineMoneyFields();

// Prints the invoice of that number (variables NuFactor, azghablvisible "True" or "False" and ShowMande by
// showBalance); with sendFax the output goes to the fax form. True when the print went out: not when the
// template did not load or the user cancelled the print dialog.
bool PrintIssuedInvoice(engine::Connection& db, InvoicePrintKind kind, qint64 number, bool sendFax = false,
                        bool showBalance = false, std::optional<bool> letterhead = std::nullopt);
// Prints the warehouse note of that number (variables NuGhabz and Basic 1).
bool PrintInvoiceNote(engine::Connection& db, InvoicePrintKind kind, qint64 noteNumber);
// Prints the invoice's voucher: the voucher lines of the operation as the dataset "FactorSanad", with the
// variables LinkId, ActionNu, ActionKind and Num.
bool PrintInvoiceVoucher(InvoicePrintKind kind, const QString& invoiceNumber, double linkId,
                         const QString& voucherNumber, const engine::ResultSet& voucherRows,
                         const QStringList& voucherMoneyFields);
// The same for any operation, named by its operation kind (12 to 14 the expense invoices' kinds).
bool PrintOperationVoucher(int actionKind, const QString& operationNumber, double linkId,
                           const QString& voucherNumber, const engine::ResultSet& voucherRows,
                           const QStringList& voucherMoneyFields);
// A warehouse note of that number printed from the template base given ("Havaleh_Kala_S" ...).
bool PrintNoteWithTemplate(engine::Connection& db, const QString& baseReport, qint64 noteNumber);

} // namespace report
