#pragma once

// The detailed statement of one trading party: the party's lines under the debtors and creditors
// headings, each issued invoice's line preceded by that invoice's goods lines, in reading order with the
// running balance; the opening before the range and the totals up to its end from the same call. The
// closing vouchers are in none of them.

#include "StatementRows.h"

#include <QDate>

namespace server::finreports
{

enum PartyDetailStatementResult {
    PartyDetailStatementComputed = 0,
};

struct PartyDetailStatementRequest {
    QString party; // Guy_Code
    QDate from{1970, 1, 1};
    QDate to{2050, 1, 1}; // both days included; a start after the end gives no rows
};

struct PartyDetailStatement {
    // Debit lines' debits and credit lines' credits before the start.
    OpeningTotals opening;
    // The same up to and including the end day, from the beginning of the books.
    OpeningTotals totals;
    // partyDetailStatementColumns, by voucher date, number, line, the goods lines first.
    engine::ResultSet rows;
};

// RowID (a goods line's RowID, a voucher line's ID), ArticleDate, ArticleKind, NuSanad, ArticleNu,
// ArticleName, ArticleDesc, SarResid, Qty, KPrice, KTakhfif, LinkID, RefNu, RefNote, RefDate, Bedeh,
// Bestan, RID, SignedBalance, Mandeh, Tashkis. Goods lines carry no debit or credit: they repeat the
// balance before their invoice's line.
QStringList partyDetailStatementColumns();

// The operation's text of a line from its nine document numbers (NuFO, NuKH, NuBFO, NuBKH, NuFO_S,
// NuKH_S, NuMoney, NuCsc, NuTillery from `firstDocumentColumn` on): the first that is not 0 names it, a
// money voucher by the line's side; "سند حسابداري" for a line without a document.
QString detailArticleKind(const engine::Row& line, int firstDocumentColumn, bool debitLine);

PartyDetailStatement partyDetailStatement(engine::Connection& db, const PartyDetailStatementRequest& request);

// RepBillGuys3 (G_Code, AzDate, TaDate): result set 0 the rows, result set 1 and the outputs M_Bedeh,
// M_Bestan (opening), S_Bedeh, S_Bestan (totals).
void registerPartyDetailStatement();

} // namespace server::finreports
