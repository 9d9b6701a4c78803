#include "StandardVoucherLayout.h"

#include "server/core/DefaultTemplates.h"
#include "server/engine/ProcedureRegistry.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

extern const char* const kRepsanadSTemplate;

namespace server::accounts
{

namespace
{

// The standard rows of the finalised lines that `linesFilter` (empty, or a WHERE on the lines S) leaves: per
// voucher and side (debit first) one row per general, subsidiary and detail account a line reaches, with the
// sum of those lines in the general (BEDEH/BESTAN), Moein or Tafzil column. A row carries the description of
// the first line posted on its own account on that side; a row that only sums lower levels carries none.
// Codes begin with their parent's code, so ordering a side by code puts each general before its subsidiaries
// and each subsidiary before its details. SQLite does not push a filter on the outer Num through the window
// functions and the grouping (its plan computes every finalised voucher of the year), so one voucher's rows
// filter the lines themselves.
QString standardLayoutSelect(const QString& linesFilter)
{
    return uR"sql(
SELECT R.Num, ROW_NUMBER() OVER (PARTITION BY R.Num ORDER BY R.Type, R.Acc_Code) AS RADIF, R.Acc_Code,
    R.NOTE, R.Type, R.Lvl,
    CASE WHEN R.Lvl = 2 AND R.Type = 0 THEN R.Amount ELSE 0 END AS BEDEH,
    CASE WHEN R.Lvl = 2 AND R.Type = 1 THEN R.Amount ELSE 0 END AS BESTAN,
    CASE WHEN R.Lvl = 3 THEN R.Amount ELSE 0 END AS Moein,
    CASE WHEN R.Lvl = 4 THEN R.Amount ELSE 0 END AS Tafzil
FROM (
    SELECT L.Num, L.Type, V.Lvl,
        CASE V.Lvl WHEN 2 THEN L.KolCode WHEN 3 THEN L.MoeinCode ELSE L.TafzilCode END AS Acc_Code,
        SUM(L.Amount) AS Amount,
        MAX(CASE WHEN L.Acc_Level = V.Lvl THEN L.FirstNote END) AS NOTE
    FROM (
        SELECT S.Num, S.Type, S.BEDEH + S.BESTAN AS Amount, A.Acc_Level,
            FIRST_VALUE(S.NOTE) OVER (PARTITION BY S.Num, S.Type, S.Acc_Code ORDER BY S.ID) AS FirstNote,
            CASE A.Acc_Level WHEN 2 THEN A.Acc_Code WHEN 3 THEN A.P_Code WHEN 4 THEN P.P_Code END AS KolCode,
            CASE A.Acc_Level WHEN 3 THEN A.Acc_Code WHEN 4 THEN A.P_Code END AS MoeinCode,
            CASE A.Acc_Level WHEN 4 THEN A.Acc_Code END AS TafzilCode
        FROM Sanad S
        JOIN HeadS H ON H.A_Num = S.Num AND H.Fiexd = 1
        JOIN Accounting_Code A ON A.Acc_Code = S.Acc_Code
        LEFT JOIN Accounting_Code P ON P.Acc_Code = A.P_Code
)sql"_s + linesFilter +
           uR"sql(
        ) L
    CROSS JOIN (SELECT 2 AS Lvl UNION ALL SELECT 3 UNION ALL SELECT 4) V
    WHERE CASE V.Lvl WHEN 2 THEN L.KolCode WHEN 3 THEN L.MoeinCode ELSE L.TafzilCode END IS NOT NULL
    GROUP BY L.Num, L.Type, V.Lvl, CASE V.Lvl WHEN 2 THEN L.KolCode WHEN 3 THEN L.MoeinCode ELSE L.TafzilCode END
) R)sql"_s;
}

// One voucher's standard rows, :Num bound by the caller.
QString oneVoucherLayout()
{
    return standardLayoutSelect(uR"sql(WHERE S.Num = :Num)sql"_s);
}

} // namespace

QString standardLayoutViewStatement()
{
    return uR"sql(CREATE VIEW EsSanad AS)sql"_s + standardLayoutSelect(QString());
}

engine::ResultSet standardVoucherRows(engine::Connection& db, int aNum)
{
    return db.query(uR"sql(
        SELECT E.Num, E.RADIF, E.Acc_Code, A.Acc_Name, A.Acc_Level, E.NOTE, E.BEDEH, E.BESTAN, E.Moein, E.Tafzil
        FROM ()sql"_s + oneVoucherLayout() +
                        uR"sql() E JOIN Accounting_Code A ON A.Acc_Code = E.Acc_Code
        ORDER BY E.RADIF)sql"_s,
                    {{u"Num"_s, aNum}});
}

engine::ResultSet standardVoucherPrintRows(engine::Connection& db, int aNum)
{
    return db.query(
        uR"sql(
        SELECT H.M_Num, H.User_FDate, H.T_BEDEH, H.T_BESTAN, E.RADIF, E.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name,
               A.Acc_Level, E.NOTE, E.BEDEH, E.BESTAN, E.Moein, E.Tafzil
        FROM ()sql"_s +
            oneVoucherLayout() +
            uR"sql() E JOIN HeadS H ON H.A_Num = E.Num JOIN Accounting_Code A ON A.Acc_Code = E.Acc_Code
        ORDER BY E.RADIF)sql"_s,
        {{u"Num"_s, aNum}});
}

QStringList standardVoucherPrintMoneyFields()
{
    return {u"T_BEDEH"_s, u"T_BESTAN"_s, u"BEDEH"_s, u"BESTAN"_s, u"Moein"_s, u"Tafzil"_s};
}

void registerStandardVoucherLayout()
{
    core::registerDefaultTemplate(
        {u"Repsanad_s"_s, u"شكل استاندارد سند"_s, u"اسناد حسابداري"_s, QByteArray(kRepsanadSTemplate)});
    engine::procedures().add(u"Rep_Standard_Sanad"_s, [](engine::ProcedureContext& ctx) {
        const engine::ResultSet chosen = ctx.table(u"S_Num"_s);
        const int column = chosen.columnIndex(u"idsanad"_s);
        engine::ResultSet out;
        out.columns = {u"Num"_s,  u"RADIF"_s, u"Acc_Code"_s, u"Acc_Name"_s, u"Acc_Level"_s,
                       u"NOTE"_s, u"BEDEH"_s, u"BESTAN"_s,   u"Moein"_s,    u"Tafzil"_s};
        QSet<int> seen;
        for (int r = 0; column >= 0 && r < chosen.rowCount(); ++r) {
            const int aNum = chosen.rows[r].value(column).toInt();
            if (seen.contains(aNum))
                continue;
            seen.insert(aNum);
            out.rows += standardVoucherRows(ctx.db, aNum).rows;
        }
        ctx.addResultSet(std::move(out));
        return 0;
    });
}

} // namespace server::accounts
