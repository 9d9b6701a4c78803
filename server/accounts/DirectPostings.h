#pragma once

// Automatic postings (DirectInSanad): Sabte_DirectInSanad writes a posting and its voucher lines,
// Del_DirectSanad removes them, both in one transaction; the balance rule of the paying cash box or bank;
// the seven default print templates and their dataset "DirectSanad".

#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace server::accounts
{

void registerDirectPostings();

// The seven kinds the posting forms write, in the order of the forms' kind enumeration. `charge`: the
// posting may carry a bank charge (on the credited, paying account); `balanceTested`: the balance rule
// guards the credited account.
struct DirectKind {
    QString code;
    QString title;  // the success message's and the activity row's text
    QString report; // base report name
    bool charge;
    bool balanceTested;
};
const QVector<DirectKind>& directKinds();
std::optional<DirectKind> directKind(const QString& code);

// The refusals of Sabte_DirectInSanad, in the order they are checked; it answers DirectPosted with outputs
// Sg_Nu_Sanad (the voucher's M_Num), D_Nu_Sg (the posting's number in its kind), DS_ID and LinkID (the
// link its voucher lines carry, which a document posted through it keeps).
enum SaveDirectResult {
    DirectPosted = 1,
    DirectBadInput = -5, // an unknown kind, no positive amount, a charge on a kind without one
    DirectDebitNotPostable = -1,
    DirectCreditNotPostable = -2,
    DirectNoChargeAccount = -6, // a charge, but the paying bank has no charge account under Acc_Bank_Hazineh
    DirectVoucherMissing = -7,  // the chosen voucher is gone
    DirectVoucherFinal = -8,    // the chosen voucher was finalised meanwhile
    DirectBalanceCredit = -9,   // the balance rule: the paying account has no debit balance
    DirectBalanceShort = -10,   // the balance rule: amount and charge exceed the balance
    DirectNumberTaken = -11,    // a number passed in D_Nu_Sg that another posting of the kind holds
};

// The refusals of Del_DirectSanad (D_Kind, D_Nu), in the order they are checked.
enum DeleteDirectResult {
    DirectDeleted = 1,
    DirectMissing = -1,
    DirectInFinalVoucher = -2,
    DirectSentToCentre = -4, // SDtoCnt: the head office holds it
    DirectReconciled = -6,   // a line ticked in a bank reconciliation
    DirectDeleteFailed = -5,
};
// In-use checks of subject kDirectPostingUsage (key DS_ID) answer their own codes: the stored-value card
// transactions register -3 (DirectUsedByCards).
inline const QString kDirectPostingUsage = QStringLiteral("DirectInSanad");
inline constexpr int DirectUsedByCards = -3;

// What a posting writes, as Sabte_DirectInSanad takes it (and the editor's replacement after it).
struct DirectWrite {
    QString kind;
    QString debit;
    QString credit;
    qint64 amount = 0;        // ten-thousandths
    qint64 charge = 0;        // 0: none
    qint64 voucherNumber = 0; // M_Num of an open voucher; 0: a voucher of its own
    qint64 number = 0;        // D_Nu to keep; 0: the kind's next number
    QString note;
    QString sheet;   // D_Nubarge
    QVariant center; // ExpenseCenter
    QDateTime date;  // invalid: today
};
struct DirectWritten {
    qint64 voucherNumber = 0;
    qint64 number = 0;
    qint64 dsId = 0;
    qint64 linkId = 0; // the LinkNumber row the voucher lines carry
};
// The parameters of Sabte_DirectInSanad (all but Sg_Nu_Sanad and D_Nu_Sg, which the callers read).
DirectWrite directWriteFromParams(const engine::ProcedureContext& ctx);
// Writes the posting and its voucher lines inside the caller's transaction; refuses with the
// SaveDirectResult codes (or the voucher routine's closed year).
DirectWritten writeDirectPosting(engine::ProcedureContext& ctx, const DirectWrite& write);
// Removes posting `dsId` (lines, link and row) after the deletion checks after DirectMissing, refusing with
// their codes; the caller has found the row.
void removeDirectPosting(engine::ProcedureContext& ctx, qint64 dsId);

// The balance rule for the paying (credited) account of a posting about to be written.
enum class PayingBalance { Passes, CreditBalance, WouldGoNegative };
struct PayingBalanceTest {
    QString kind;
    QString payingAccount;
    qint64 amount = 0;  // ten-thousandths
    qint64 charge = 0;  // the bank charge, credited to the same account
    qint64 addBack = 0; // the old amount of a posting being replaced
};
// Applies to the kinds that test it, and only when the account begins with the current-bank heading
// (Acc_Bank_Jary) and AlertOnNegativeBank is on, or with the cash-box heading (Acc_Sandogh) and
// AlertOnNegativeChash is on (the company's Co_Options, reached through the year's Years row). The balance
// (debit turnover less credit turnover, plus addBack) must be above 0 and cover amount plus charge.
PayingBalance checkPayingBalance(engine::Connection& db, const PayingBalanceTest& test);

// The charge account of the bank whose account is `bankAccount`: its Bank_Acc account under the heading
// Acc_Bank_Hazineh; empty when it has none.
QString bankChargeAccount(engine::Connection& db, const QString& bankAccount);

// The posting with key DS_ID `dsId` for the print templates: the dataset "DirectSanad".
engine::ResultSet directPostingPrintRows(engine::Connection& db, qint64 dsId);
QStringList directPostingPrintMoneyFields();

} // namespace server::accounts
