/*
 * Tells whether a set of lines fits under the turnover ceiling, in three steps: the lines' own
 * sums, those sums on top of each account's stored monthly summary, and on top of the voucher
 * header's totals. It reads without writing, so callers must ask before they insert the lines, or
 * the lines would count twice.
 */
#include "TurnoverLimit.h"

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

bool turnoverPastLimit(engine::Connection& db, const QVector<PostingLine>& lines, qint64 aNum, Books books)
{
    // Added per account in 128 bits, so the lines' own sum cannot wrap before it is compared.
    std::map<QString, std::pair<__int128, __int128>> added;
    __int128 debit = 0;
    __int128 credit = 0;
    for (const PostingLine& line : lines) {
        // Codes are trimmed here and again when the summary rows come back, so padding cannot
        // split an account.
        auto& a = added[line.accCode.trimmed()];
        (line.credit ? a.second : a.first) += line.amount;
        (line.credit ? credit : debit) += line.amount;
    }
    // A total of exactly kMaxTurnover still passes; negative totals are held to the same size.
    const auto past = [](__int128 v) { return v > kMaxTurnover || v < -__int128(kMaxTurnover); };
    if (past(debit) || past(credit))
        return true;
    // Needed on its own because an account without summary rows gets no callback from the query
    // below.
    for (const auto& [acc, a] : added)
        if (past(a.first) || past(a.second))
            return true;
    const bool grade1 = books == Books::Grade1;
    // The monthly summary holds every dated line of the account; its rows are keyed by the account first.
    QStringList codes;
    for (const auto& entry : added)
        codes << entry.first;
    bool exceeded = false;
    engine::queryInBatches(db,
                           uR"sql(SELECT Acc_Code, COALESCE(SUM(Bedeh), 0), COALESCE(SUM(Bestan), 0) FROM %1
            WHERE Acc_Code IN (%2) GROUP BY Acc_Code)sql"_s.arg(grade1 ? u"Taraz_Month"_s
                                                                       : u"Taraz_Month2"_s),
                           codes, [&](const engine::Row& row) {
                               const auto it = added.find(row[0].toString().trimmed());
                               if (it != added.end() &&
                                   (past(__int128(row[1].toLongLong()) + it->second.first) ||
                                    past(__int128(row[2].toLongLong()) + it->second.second)))
                                   exceeded = true;
                           });
    if (exceeded)
        return true;
    if (aNum != 0) {
        // MAX yields one row of nulls for an unknown voucher, which the null test then skips.
        const engine::ResultSet v =
            db.query(uR"sql(SELECT MAX(T_BEDEH), MAX(T_BESTAN) FROM %1 WHERE A_Num = :A)sql"_s.arg(
                         grade1 ? u"HeadS"_s : u"HeadS2"_s),
                     {{u"A"_s, aNum}});
        if (!v.isEmpty() && !v.rows[0][0].isNull() &&
            (past(__int128(v.rows[0][0].toLongLong()) + debit) ||
             past(__int128(v.rows[0][1].toLongLong()) + credit)))
            return true;
    }
    return false;
}

} // namespace server::accounts
