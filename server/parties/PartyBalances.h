#pragma once

// A party's debit and credit totals. Every balance of parties, one party's or a whole list's, comes from
// the one grouped aggregate of partyTotalsStatement: the voucher lines summed by account (Sanad is
// indexed on Acc_Code), joined to the parties' accounts and summed by party.

#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

#include <QDate>

#include <functional>

namespace server::parties
{

struct PartyTotals {
    qint64 debit = 0; // ten-thousandths
    qint64 credit = 0;
    qint64 balance() const { return debit - credit; } // positive: the party owes
};

// Columns G_Code, SumBedeh, SumBestan, one row per party that has an account. `partyFilter` is a
// condition over GA (Guys_Acc) written by the program ("GA.G_Code = :G_Code" or "1 = 1"); `lineFilter`
// one over S (Sanad) and H (HeadS), "1 = 1" for every line.
QString partyTotalsStatement(const QString& partyFilter, const QString& lineFilter = QStringLiteral("1 = 1"));

PartyTotals partyTotals(engine::Connection& db, const QString& code);

// Which accounts of a party a statement and its balances read: "Acc" (any letter case, also "ACC") the
// accounts under AutoCode's debtors and creditors headings, "All" every account of the party.
enum class PartyAccountChoice { Headings, All };
PartyAccountChoice partyAccountChoiceOf(const QString& repKind);

// The party's accounts of the choice as a statement of one column, Acc_Code (each once: an account
// belongs to one party), the party bound as :G_Code. With instalments the "Acc" choice also takes the
// party's accounts under the instalment-receivables heading.
QString partyAccounts(PartyAccountChoice choice, bool withInstalments);
// The same as a condition over S.Acc_Code.
QString partyAccountCondition(PartyAccountChoice choice, bool withInstalments);

// A condition over S.Num leaving out the closing vouchers ('CloseAcc').
QString withoutClosingVouchers();
// A condition over S.Num true of every line with a voucher in HeadS: with it SQLite reads an account's
// lines along the book index (code, voucher), in posting order. Otherwise it takes the narrower index of
// code and amounts, which orders them by amount: over amounts that differ, a page per line.
QString linesInVoucherOrder();

// A date argument of the balance functions: a date, a date-time, "yyyy-mm-dd..." or Solar "yyyy/mm/dd"
// text; null (or no date) when it is missing.
QDate balanceDateArgument(const QVariant& value);

struct PartyTotalsRequest {
    QString code;
    PartyAccountChoice accounts = PartyAccountChoice::Headings;
    bool withInstalments = false;
    QDate before; // the lines dated before this day; null: every line
    bool withClosingVouchers = false;
};
// The party's totals over the lines the request names, every voucher state.
PartyTotals partyTotals(engine::Connection& db, const PartyTotalsRequest& request);

enum GuyReviewResult {
    GuyTotalsRead = 0, // _SumBedeh and _SumBestan hold the party's totals
};

// usp_Guy_ReView and the functions GuysBedeh, GuysBestan and Guy_AccCode (table functions: one row).
void registerPartyBalances();

// Further outputs of usp_Guy_ReView from a subsystem that keeps other documents of a party (the cheques
// add _SumCh_Dar, _SumCh_Par, _SumRCheqe and _CountRCheqe). Each runs in the procedure's transaction after
// the totals, with the trimmed party code.
using PartyReviewOutputs = std::function<void(engine::ProcedureContext& ctx, const QString& guyCode)>;
void addPartyReviewOutputs(const QString& name, PartyReviewOutputs outputs);

} // namespace server::parties
