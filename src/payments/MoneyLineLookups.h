#pragma once

// The year database look-ups of the money forms and their line dialogs: the heading accounts, the cash
// boxes and banks a user may take money into or out of, the duplicate checks of deposit numbers, cheque
// numbers and Sayad ids, the black list, and the counter-party's returnable and assignable cheques. One
// bound statement each; a value the user typed only ever reaches the server as a parameter.

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"
#include "server/engine/ResultSet.h"

#include <QDate>
#include <QString>

#include <optional>

namespace engine
{
class Connection;
}

namespace payments
{

// A heading of AutoCode by its column (one of the program's fixed names); empty when unset.
QString AutoCodeHeading(engine::Connection& db, const QString& column);

// Postable accounts (Acc_Code, Acc_Name) under the heading that the user may see (Vi_Acc).
engine::ResultSet HeadingAccounts(engine::Connection& db, const QString& heading, const QString& userCode);
// The cash boxes (or active banks) under the heading whose codes the user may see (Vi_sandogh, Vi_Bank).
engine::ResultSet TreasuryAccounts(engine::Connection& db, bool banks, const QString& heading,
                                   const QString& userCode);
// Whether the account is a bank's current account.
bool IsBankAccount(engine::Connection& db, const QString& account);

// A deposit number already on a cash line, issued or temporary (of any voucher).
bool DepositNumberUsed(engine::Connection& db, const QString& number);
// An issued cheque with the number on the bank account, still uncleared (state 7), or a line of the
// temporary voucher.
bool IssuedChequeNumberUsed(engine::Connection& db, const QString& number, const QString& bankAccount,
                            qint64 tmpId);
// A received cheque with the same current account, number, due date and amount, or such a line of the
// temporary voucher.
bool ReceivedChequeRecorded(engine::Connection& db, const QString& jary, const QString& number,
                            const QString& dueDate, Currency amount, qint64 tmpId);
// A Sayad id on any received cheque, on an uncleared issued cheque or on a line of the temporary voucher.
bool SayadUsed(engine::Connection& db, const QString& sayad, qint64 tmpId);
// Another uncleared issued cheque on the bank account due the same day.
bool UnclearedChequeSameDay(engine::Connection& db, const QString& bankAccount, const QString& dueDate);
// An endorsement number on a received cheque or a line of the temporary voucher.
bool EndorsementUsed(engine::Connection& db, qint64 endorsement, qint64 tmpId);
// The largest endorsement number of the direction's cheques plus one; none when there is no number.
std::optional<qint64> NextEndorsement(engine::Connection& db, Type_ResidVajh kind);
bool BlackListed(engine::Connection& db, const QString& jary, const QString& bankName);

// The counter-party's own account for the cheque lists (the account itself for a bare account) and its
// other-side account.
struct ChequeListAccounts {
    QString own;
    QString other;
};
enum class CounterPartyKind { Party, Account, Employee, None };
ChequeListAccounts ChequeListAccountsOf(engine::Connection& db, Type_ResidVajh kind, CounterPartyKind who,
                                        const QString& code, const QString& account);
// Cheques the counter-party may take back (receipt: issued to it and uncleared; payment: received from it
// and in hand), current, not yet on the voucher.
engine::ResultSet ReturnableCheques(engine::Connection& db, Type_ResidVajh kind, const ChequeListAccounts& a,
                                    qint64 tmpId);
// The assignment picker's range: an unset condition sets none.
struct ChequeRange {
    QDate from, to;  // Ch_Date on or after / on or before the day
    Currency amount; // above 0: Ch_Price compared by `compare`
    enum Compare { Below, Equal, Above } compare = Below;
    QString owner; // Ch_SeAcc, the cheque's giver
};
// Received cheques in hand, current, not yet on the voucher and not the counter-party's own, in the range
// (every value bound).
engine::ResultSet AssignableCheques(engine::Connection& db, const QString& own, qint64 tmpId,
                                    const ChequeRange& range = {});
// A cheque row's first row as the line takes it: itself when it never moved.
qint64 FirstChequeRow(qint64 autoId, qint64 previous, qint64 first);
// The return and assignment lines whose cheque has moved on since it was put on the voucher.
bool VoucherChequesMoved(engine::Connection& db, qint64 tmpId);

} // namespace payments
