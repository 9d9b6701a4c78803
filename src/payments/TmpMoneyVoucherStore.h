#pragma once

// The client side of the temporary money voucher: every form that takes or pays money creates, fills,
// edits and issues its voucher through these routines, one server call each, so the header sums are the
// server's (written in the transaction of each change) and every refusal has one text. Database errors
// are logged under the form's name and shown with the operation's text, the error number and the server's
// message; a refusal is shown here too. Each answers whether the change was made.

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace payments
{

// A new temporary voucher of the direction; 0 when none was made.
qint64 NewTmpMoneyVoucher(Type_ResidVajh kind, const QString& formName);

struct TmpVajhLine {
    qint64 tmpId = 0;
    QChar kind = u'0'; // '0' cash, '1' term cheque, '2' return of cheques, '3' assignment, '4' card
    QString number;    // V_No: deposit, cheque or card serial number
    Currency price;
    QDateTime date;
    QString desc;
    QString seAcc, dtAcc;
    QString jary, place, userCode, bankAccount, sayad, city, ozName, ozCode;
    qint64 chequeRow = 0; // kinds 2 and 3: Ch_AutoId of the cheque's current row
    Currency fee;         // a payment's cash line from a bank
};

// The message a refused line of its kind shows.
QString TmpVajhLineRefusedText(QChar kind);

// Adds the line; its V_SysNo, 0 when it was refused (the kind's message shown) or failed.
qint64 AddTmpVajhLine(const TmpVajhLine& line, const QString& formName);
// Changes a cash or term-cheque line in place (the line's id in `sysNo`).
bool EditTmpVajhLine(qint64 sysNo, const TmpVajhLine& values, const QString& formName);
bool DeleteTmpVajhLine(qint64 sysNo, const QString& formName);

// Header values a form writes: each one set is written, the others are kept.
struct TmpVajhHeader {
    std::optional<QString> counterParty; // Acc_TarafHesab
    std::optional<Currency> discount;    // Takhfif
    std::optional<QDateTime> date;       // Tarikh_Vajh
    std::optional<QString> note, refNu, refNote, refShDate;
};
bool SetTmpVajhHeader(qint64 tmpId, const TmpVajhHeader& header, const QString& formName);
// Links the voucher to one issued sale for the amount, replacing its links; a failure shows the shared
// insert text.
bool SetTmpVajhInvoiceLink(qint64 tmpId, qint64 nuFo, Currency amount, const QString& formName);
// Drops the voucher with its lines and invoice links.
bool DropTmpMoneyVoucher(qint64 tmpId, const QString& formName);

// Where the cursor goes after a refused issue.
enum class IssueFocus { None, Back, Number, Lines };

struct IssuedVajh {
    bool issued = false;
    int code = 0;
    qint64 number = 0;        // Nu_Vajh
    qint64 voucherNumber = 0; // Sg_Nu_Sanad
    QString text;             // the refusal's message, or the success message
    IssueFocus focus = IssueFocus::None;
};

// Issues the voucher (number 0: the next; voucherNumber 0: by the company's rule). Only the issuing
// procedure's success counts as an issue: any other answer is a refusal with its message. The refusal's
// text is not shown here: -2 and -9 ask or add more than a message, so the caller shows it. `procedure`
// names another issuing procedure of the same parameters and codes (the payment to the head office).
// `paidSale` (NuFO, 0 none): the issued sale the receipt was taken for; its Nu_Money takes the number in
// the issue's transaction, and the issue is refused when the receipt is not linked to it. A lost answer
// is asked after (core/data/LostIssue.h): a voucher that stands is issued, its text telling the loss
// before the usual success message; one that does not is refused with the text telling so.
IssuedVajh IssueTmpMoneyVoucher(Type_ResidVajh kind, qint64 tmpId, qint64 number, qint64 voucherNumber,
                                const QString& formName, const QString& procedure = {}, qint64 paidSale = 0);

// The success message of an issued voucher.
QString MoneyVoucherIssuedText(qint64 number, qint64 voucherNumber);
// What the messages of a lost issue answer (core/data/LostIssue.h) call the voucher.
QString MoneyVoucherNoun(Type_ResidVajh kind);

// The message of an issuing refusal code (the procedure's other answers: its general failure text).
QString MoneyVoucherRefusalText(Type_ResidVajh kind, int code);

// The voucher numbers are one sequence of both directions: the largest issued plus one, 1 on an empty
// table. A proposal for the number field only: the issue allocates or checks the number itself.
qint64 ProposeMoneyVoucherNumber();

} // namespace payments
