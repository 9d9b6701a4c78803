#include "JournalBook.h"

#include "LedgerBooks.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

struct JournalFilter {
    QString where; // on the lines S and their headers H
    engine::Params params;
};

JournalFilter journalFilter(const JournalRequest& r, bool searched)
{
    JournalFilter f;
    f.where = u"H.User_Date >= :From AND H.User_Date < :ToNext"_s;
    f.params.insert(u"From"_s, reportDayStart(r.from));
    f.params.insert(u"ToNext"_s, reportDayStart(r.to.addDays(1)));
    if (r.voucherState == 1)
        f.where += u" AND H.Fiexd = 1"_s;
    else if (r.voucherState == 2)
        f.where += u" AND H.Balance = 1"_s;
    if (searched && !r.searchText.isEmpty()) {
        f.where += u" AND lower(S.NOTE) LIKE lower(:SearchPattern) ESCAPE '!'"_s;
        f.params.insert(u"SearchPattern"_s, containsPattern(r.searchText));
    }
    if (searched && !r.searchPrice.isZero()) {
        f.where += u" AND (S.BEDEH = :SearchPrice OR S.BESTAN = :SearchPrice)"_s;
        f.params.insert(u"SearchPrice"_s, r.searchPrice.raw());
    }
    return f;
}

// The lines summed per voucher, side and the account `accountOf` names (a prefix of the line's code or
// the code itself); each row's description names its voucher. `padded`: the name stands between ten
// blanks on each side, as the general-level journal prints it.
engine::ResultSet summedJournal(engine::Connection& db, const JournalRequest& r, const QString& accountOf,
                                bool padded, bool searched, engine::Params extra)
{
    const BookTables t = bookTables(r.sanadKind);
    JournalFilter f = journalFilter(r, searched);
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        f.params.insert(it.key(), it.value());
    const QString name = padded ? u"'          ' || COALESCE(LTRIM(RTRIM(A.Acc_Name)), '') || '          '"_s
                                : u"COALESCE(LTRIM(RTRIM(A.Acc_Name)), '')"_s;
    return db.query(uR"sql(
        SELECT G.M_Num, G.User_Date, G.Acc_Code, )sql"_s +
                        name + uR"sql( AS Acc_Name,
               'نقل از سند شماره ' || CAST(G.M_Num AS VARCHAR(12)) AS Note, G.Bedeh, G.Bestan
        FROM (SELECT L.M_Num, L.User_Date, L.Acc_Code, L.Type,
                     CAST(SUM(L.BEDEH) AS BIGINT) AS Bedeh, CAST(SUM(L.BESTAN) AS BIGINT) AS Bestan
              FROM (SELECT H.M_Num, H.User_FDate AS User_Date, )sql"_s +
                        accountOf + uR"sql( AS Acc_Code, S.Type, S.BEDEH, S.BESTAN
                    FROM )sql"_s +
                        t.lines + u" S JOIN "_s + t.headers + uR"sql( H ON H.A_Num = S.Num
                    WHERE )sql"_s +
                        f.where + uR"sql() L
              GROUP BY L.M_Num, L.User_Date, L.Acc_Code, L.Type) G
        LEFT JOIN Accounting_Code A ON A.Acc_Code = G.Acc_Code
        ORDER BY G.M_Num, G.Type, G.Acc_Code)sql"_s,
                    f.params);
}

engine::ResultSet everyLine(engine::Connection& db, const JournalRequest& r)
{
    const BookTables t = bookTables(r.sanadKind);
    const JournalFilter f = journalFilter(r, true);
    return db.query(uR"sql(
        SELECT H.M_Num, H.User_FDate AS User_Date, S.Acc_Code, LTRIM(RTRIM(A.Acc_Name)) AS Acc_Name,
               S.NOTE AS Note, S.BEDEH AS Bedeh, S.BESTAN AS Bestan
        FROM )sql"_s + t.lines +
                        u" S JOIN "_s + t.headers + uR"sql( H ON H.A_Num = S.Num
        LEFT JOIN Accounting_Code A ON A.Acc_Code = S.Acc_Code
        WHERE )sql"_s + f.where +
                        uR"sql(
        ORDER BY H.M_Num, S.Type, S.Acc_Code, S.ID)sql"_s,
                    f.params);
}

// The standard layout of the finalised vouchers of the range: the general rows carry the side's sums in
// Bedeh/Bestan, the subsidiary and detail rows theirs in Moein/Tafzil, so the columns' totals are the
// vouchers' totals. Names are indented four blanks per level below the general.
engine::ResultSet standardJournal(engine::Connection& db, const JournalRequest& r)
{
    JournalRequest all = r;
    all.voucherState = 0;
    const JournalFilter f = journalFilter(all, false);
    return db.query(uR"sql(
        SELECT H.M_Num, H.User_FDate AS User_Date, E.Acc_Code,
               CASE A.Acc_Level WHEN 3 THEN '    ' WHEN 4 THEN '        ' ELSE '' END
                   || COALESCE(LTRIM(RTRIM(A.Acc_Name)), '') AS Acc_Name,
               E.NOTE AS Note, E.BEDEH AS Bedeh, E.BESTAN AS Bestan, E.Moein, E.Tafzil, A.Acc_Level
        FROM EsSanad E JOIN HeadS H ON H.A_Num = E.Num
        JOIN Accounting_Code A ON A.Acc_Code = E.Acc_Code
        WHERE H.Fiexd = 1 AND )sql"_s +
                        f.where + uR"sql(
        ORDER BY H.M_Num, E.RADIF)sql"_s,
                    f.params);
}

} // namespace

engine::ResultSet journalRows(engine::Connection& db, const JournalRequest& request)
{
    const QString kind = request.kind.trimmed().toLower();
    if (kind == u"a"_s)
        return everyLine(db, request);
    if (kind == u"e"_s)
        return standardJournal(db, request);
    if (kind == u"t"_s)
        return summedJournal(db, request, u"S.Acc_Code"_s, false, true, {});
    const accounts::LevelLengths lengths = accounts::readLevelLengths(db);
    const int level = kind == u"k"_s ? 2 : 3;
    return summedJournal(db, request, u"SUBSTR(S.Acc_Code, 1, :PrefixLength)"_s, kind == u"k"_s, false,
                         {{u"PrefixLength"_s, lengths.of(level)}});
}

void registerJournalBook()
{
    engine::procedures().add(u"usp_RepRozname"_s, [](engine::ProcedureContext& ctx) {
        JournalRequest r;
        r.kind = engine::args::text(ctx, u"Kind"_s).toLower();
        if (!QStringList{u"k"_s, u"m"_s, u"t"_s, u"e"_s, u"a"_s}.contains(r.kind))
            ctx.fail(JournalKindRefused);
        r.from = reportDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1));
        r.to = reportDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
        r.voucherState = r.kind == u"e"_s ? 0 : ctx.param(u"S_Kind"_s).toInt();
        r.searchText = engine::args::text(ctx, u"Search_Text"_s);
        r.searchPrice = Currency::fromRaw(engine::args::money(ctx, u"Search_Price"_s));
        r.sanadKind = ctx.hasParam(u"S_Type"_s) ? ctx.param(u"S_Type"_s).toInt() : 1;
        ctx.addResultSet(journalRows(ctx.db, r));
        return int(JournalComputed);
    });
}

} // namespace server::finreports
