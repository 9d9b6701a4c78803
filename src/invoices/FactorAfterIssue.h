#pragma once

// What follows an issued goods invoice, as routines the form's after-issue steps call (their TFFactor
// methods are in FactorAfterIssue.cpp): the money voucher's description and settlement row written before
// the issue (the issuing procedure issues the voucher in its own transaction), the print counter, the
// numbers of several invoices to print, the order an invoice answers, and the line list of an issued sale
// that the payment link sends.

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"
#include "server/engine/Connection.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace invoices
{

// "وجه مربوط به فاكتور <kind> شماره <number> - از|به <party>": the money voucher's description when the
// payment step left none.
QString MoneyVoucherNoteText(Type_Factors kind, const QString& invoiceNumber, const QString& party);
// The amount the settlement row of a sale carries: the voucher's total, at most the invoice's.
Currency CappedSettlement(Currency voucherTotal, Currency invoiceTotal);
// Writes the temporary voucher's date and description, and for a sale whose description was made here
// its one settlement row (TmpFo_Vajh) for `invoiceNumber`, capped at `invoiceTotal`. Inside a transaction
// of its own; false when the temporary voucher is gone.
bool PrepareInvoiceMoneyVoucher(engine::Connection& db, qint64 tmpVajhId, Type_Factors kind,
                                const QString& invoiceNumber, const QString& solarDate,
                                const QString& typedNote, const QString& party, Currency invoiceTotal);
// "رسيد وجه مورد نظر صادر شد ..." and the activity text of an issued invoice's money voucher.
QString MoneyVoucherIssuedText(qint64 moneyNumber, qint64 voucherNumber);
QString MoneyVoucherActivityText(Type_Factors kind);
// The refusal of the issue when the payment step's voucher could not be issued with it.
QString MoneyVoucherRefusedText(Type_Factors kind, int moneyCode);

// The tax service's id of the sale a sales return returns (LinkNumberTax by the sale's link); empty when it
// was never reported.
QString ReturnedSaleTaxUid(engine::Connection& db, qint64 saleNumber);

// The numbers of an issue of several invoices ("12,13,14"), left to right.
QStringList InvoiceNumbersToPrint(const QString& outputNumbers);
// One more print of the invoice (none for a note): the kind's print counter.
void IncFactorPrintCount(engine::Connection& db, Type_Factors kind, qint64 number);
// PrintFactorReport's document type (0 purchase, 1 sale, 2 purchase return, 3 sales return) of a kind,
// and the note type (0 receipt, 1 issue) of its warehouse note.
int PrintDocumentType(Type_Factors kind);
int PrintNoteType(Type_Factors kind);

// The order or visit order that opened the invoice form, marked answered by the issued invoice.
struct AnsweredOrder {
    CalledFactorFormKind callKind = CF_None;
    qint64 orderNumber = 0; // VO_TmpSerry
    QString visitorCode;    // VO_VisitorCode
    QString partyCode;      // G_Code (a visit order's row)
    qint64 invoiceNumber = 0;
    QString userId; // the user's numeric id as text
    QDate today;
    bool visitOrdersExist = false; // the distribution network's tables are in the year
};
// The two bound statements; false when the call kind answers no order (or the visit orders' table is
// missing).
bool UpdateAnsweredOrder(engine::Connection& db, const AnsweredOrder& order);

// The line list of an issued sale (FactorDetailItems) and its header totals.
struct FactorDetailItem {
    Currency amount;   // _Amnt: the unit price
    double value = 0;  // _Value: the quantity
    QString prdDesc;   // _PrdDesc: the item's name
    QString unit;      // _KUnit
    Currency discount; // _UnDiscnt: the line's discount
};
struct FactorItems {
    QVector<FactorDetailItem> items;
    bool found = false; // any line: the totals below are the invoice's
    Currency deductions, tax, additions;
};
FactorItems FillArrayKala(engine::Connection& db, qint64 saleNumber);

} // namespace invoices
