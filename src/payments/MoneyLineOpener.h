#pragma once

// What the cash and term-cheque dialogs need of the form that opened them. Every money form (the voucher
// form, the invoice payment step, the outlet payment, the distribution receipt, the editor of issued
// vouchers, the opening cheques) implements this one small interface, so the dialogs hand a line back
// without knowing which form they serve.

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"
#include "payments/TmpMoneyVoucherStore.h"

#include <QString>

namespace payments
{

// Which kind of document the dialog's lines go to; it decides which duplicate checks apply.
enum class MoneyLineMode { NewVoucher, Editor, OpeningCheques };

// A cash line as the cash dialog hands it over.
struct CashLineValues {
    QString account; // the cash box's or bank's account
    QString accountName;
    bool bank = false;
    QString date; // Solar "yyyy/mm/dd"
    Currency amount;
    Currency fee; // a payment from a bank only; 0 otherwise
    QString depositNumber;
    QString desc;
};

// A term cheque as the cheque dialog hands it over.
struct ChequeLineValues {
    QString account; // under the received- or issued-cheques heading
    QString number;
    QString sayad;
    Currency amount;
    QString dueDate; // Solar "yyyy/mm/dd"
    qint64 endorsement = 0;
    QString desc;
    // A received cheque.
    QString bankName, jary, city, ozName, ozCode;
    // An issued cheque: the business's bank account it is drawn on.
    QString bankAccount;
};

// The temporary voucher's line of a dialog's cash line or cheque: the party's account on one side, the
// line's own account on the other (a receipt credits the party).
TmpVajhLine CashLineOf(const CashLineValues& v, qint64 tmpId, bool receipt, const QString& partyAccount);
TmpVajhLine ChequeLineOf(const ChequeLineValues& v, qint64 tmpId, bool receipt, const QString& partyAccount);

class MoneyLineOpener
{
public:
    virtual ~MoneyLineOpener() = default;
    virtual Type_ResidVajh lineDirection() const = 0;
    virtual MoneyLineMode lineMode() const { return MoneyLineMode::NewVoucher; }
    // The temporary voucher the lines go to (0 when the opener keeps none).
    virtual qint64 lineVoucherId() const = 0;
    virtual QString lineCounterPartyName() const = 0;
    // Each answers whether the line was written; a refusal has been shown.
    virtual bool SaveCashLine(const CashLineValues& line) = 0;
    virtual bool SaveChequeLine(const ChequeLineValues& line) = 0;
    // The dialog was left: the opener reads its lines again.
    virtual void RefreshLines() = 0;
};

} // namespace payments
