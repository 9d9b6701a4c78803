#pragma once

// A party's debit and credit totals. Every balance of parties, one party's or a whole list's, comes from
// the one grouped aggregate of partyTotalsStatement: the voucher lines summed by account (Sanad is
// indexed on Acc_Code), joined to the parties' accounts and summed by party.

#include "server/engine/Connection.h"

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

enum GuyReviewResult {
    GuyTotalsRead = 0, // _SumBedeh and _SumBestan hold the party's totals
};

// usp_Guy_ReView and the functions GuysBedeh, GuysBestan and Guy_AccCode (table functions: one row).
void registerPartyBalances();

} // namespace server::parties
