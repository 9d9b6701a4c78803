#include "AccountPickerLists.h"

#include "AccountVisibility.h"

#include "server/core/Visibility.h"
#include "server/engine/Engine.h"

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

namespace
{

// Only the program's own digits may become bound values of the tree's parent filter.
bool isDigit(const QString& s)
{
    return s.size() == 1 && s[0] >= u'0' && s[0] <= u'9';
}

} // namespace

PickerStatement accountTreeStatement(const QString& userCode, const QStringList& parentFirstDigits,
                                     const QString& parentCode, const QString& parentPrefix)
{
    // A NOT IN over the headings would also drop every row whose P_Code is NULL (the groups) as soon as
    // entity 101 has a heading, so the test names the NULL case.
    QString sql = uR"sql(
            SELECT A.Acc_Code, TRIM(A.Acc_Name) AS Acc_Name, A.Acc_Level, A.Has_Child, A.P_Code,
            A.Desc_In_Sanad, CASE WHEN A.Acc_Level >= 3 AND A.Has_Child = 0 THEN '1' ELSE '0' END AS true_code
            FROM Accounting_Code A WHERE )sql"_s;
    sql += visibleAccountCondition(u"A.Acc_Code"_s);
    sql += uR"sql(
         AND (A.P_Code IS NULL OR A.P_Code NOT IN
        (SELECT J.J_Code FROM Jary J WHERE J.E_Code = 101)))sql"_s;
    engine::Params more;
    QStringList markers;
    for (const QString& d : parentFirstDigits) {
        if (!isDigit(d))
            continue;
        const QString name = u"PDigit%1"_s.arg(markers.size());
        markers << QLatin1Char(':') + name;
        more.insert(name, d);
    }
    if (!markers.isEmpty())
        sql += u" AND SUBSTR(A.P_Code, 1, 1) IN (%1)"_s.arg(markers.join(u", "_s));
    if (!parentCode.trimmed().isEmpty()) {
        sql += u" AND A.P_Code = :PCode"_s;
        more.insert(u"PCode"_s, parentCode.trimmed());
    }
    if (!parentPrefix.trimmed().isEmpty()) {
        sql += u" AND SUBSTR(A.P_Code, 1, :PLength) = :PPrefix"_s;
        more.insert(u"PLength"_s, int(parentPrefix.trimmed().size()));
        more.insert(u"PPrefix"_s, parentPrefix.trimmed());
    }
    sql += u" ORDER BY A.Acc_Code"_s;
    return {sql, visibilityParams(userCode, more)};
}

int accountingKind(engine::Connection& db, const QString& yearDbName)
{
    const QVariant kind = db.scalar(uR"sql(
            SELECT O.Accountingkind FROM %1.Co_Options O JOIN %1.Years Y ON Y.Co_Id = O.Co_Id
            WHERE LOWER(Y.Year_DbNAme) = LOWER(:DbName))sql"_s.arg(engine::kMasterDb),
                                    {{u"DbName"_s, yearDbName}});
    return kind.isNull() ? 1 : (kind.toInt() == 0 ? 0 : 1);
}

ListExclusions listExclusions(engine::Connection& db, int accountingKind)
{
    const engine::ResultSet rows = db.query(uR"sql(
            SELECT TRIM(C.Acc_KH) AS Acc_KH, TRIM(C.Acc_FO) AS Acc_FO, KH.P_Code AS KH_Parent,
            FO.P_Code AS FO_Parent
            FROM AutoCode C LEFT JOIN Accounting_Code KH ON KH.Acc_Code = C.Acc_KH
            LEFT JOIN Accounting_Code FO ON FO.Acc_Code = C.Acc_FO ORDER BY C.R_ID LIMIT 1)sql"_s);
    ListExclusions out;
    if (rows.isEmpty())
        return out;
    const engine::Row& r = rows.rows.first();
    if (accountingKind == 0) {
        out.purchasePrefix = r[2].toString().trimmed();
        out.salesPrefix = r[3].toString().trimmed();
    } else {
        out.purchasePrefix = r[0].toString().trimmed().left(1);
        out.salesPrefix = r[1].toString().trimmed().left(1);
    }
    return out;
}

PickerStatement accountListStatement(const QString& userCode, const ListExclusions& exclusions)
{
    QString sql = uR"sql(
            SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, A.Acc_Level, A.Desc_In_Sanad, A.Has_Child,
            A.P_Code,
            TRIM(P.Acc_Name) AS P_Name, CASE WHEN A.Acc_Level >= 3 AND A.Has_Child = 0 THEN '1' ELSE '0' END
            AS true_code FROM Accounting_Code A LEFT JOIN Accounting_Code P ON P.Acc_Code = A.P_Code
            WHERE A.Acc_Level >= 3 AND A.Has_Child = 0 AND )sql"_s;
    sql += visibleAccountCondition(u"A.Acc_Code"_s);
    engine::Params more;
    // A missing prefix excludes nothing; the prefix and its length go as values.
    const std::pair<const char*, QString> prefixes[] = {{"KhPrefix", exclusions.purchasePrefix},
                                                        {"FoPrefix", exclusions.salesPrefix}};
    for (const auto& [name, prefix] : prefixes) {
        if (prefix.isEmpty())
            continue;
        sql += u" AND SUBSTR(A.Acc_Code, 1, :%1Len) <> :%1"_s.arg(QLatin1String(name));
        more.insert(QLatin1String(name), prefix);
        more.insert(QLatin1String(name) + u"Len"_s, int(prefix.size()));
    }
    sql += u" ORDER BY A.Acc_Code"_s;
    return {sql, visibilityParams(userCode, more)};
}

PickerStatement levelSearchStatement(const QString& userCode, int level, const QString& prefix)
{
    // The prefix widths are the standard chart's parent lengths, fixed for this search.
    static const int widths[5] = {0, 0, 1, 4, 8};
    QString sql = uR"sql(
            SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, A.Acc_Level, A.Has_Child, A.P_Code,
            TRIM(P.Acc_Name) AS P_Name FROM Accounting_Code A LEFT JOIN Accounting_Code P ON P.Acc_Code =
            A.P_Code
            WHERE )sql"_s;
    engine::Params more;
    if (level >= 1 && level <= 4) {
        sql += u"A.Acc_Level = %1 AND "_s.arg(level);
        if (level >= 2) {
            sql += u"SUBSTR(A.Acc_Code, 1, %1) = :Prefix AND "_s.arg(widths[level]);
            more.insert(u"Prefix"_s, prefix);
        }
    }
    sql += visibleAccountCondition(u"A.Acc_Code"_s);
    sql += u" ORDER BY A.Acc_Code"_s;
    return {sql, visibilityParams(userCode, more)};
}

PickerStatement expenseCentresStatement()
{
    return {uR"sql(
        SELECT ExC_Code, ExC_Name, ExC_AccCode, ExC_Desc FROM ExpenseCenter
        ORDER BY ExC_Code)sql"_s,
            {}};
}

PickerStatement expenseCentreAccountsStatement(const QString& userCode, const QString& centreCode)
{
    return {uR"sql(
        SELECT EC.Acc_Code, AC.Acc_Name, EC.ExC_Code, FT.FT_Name, FT.FT_Code
        FROM Expense_AccCode EC JOIN Accounting_Code AC ON AC.Acc_Code = EC.Acc_Code
        JOIN FreeTafzil FT ON FT.FT_Code = EC.FT_Code WHERE EC.ExC_Code = :Centre AND )sql"_s +
                visibleAccountCondition(u"EC.Acc_Code"_s) + u" ORDER BY EC.Acc_Code"_s,
            visibilityParams(userCode, {{u"Centre"_s, centreCode}})};
}

PickerStatement partiesStatement(const QString& userCode)
{
    return {uR"sql(SELECT G.Guy_Code, G.G_Name FROM Guys G WHERE )sql"_s +
                core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s, true) + u" ORDER BY G.Guy_Code"_s,
            core::visibilityParams(userCode)};
}

PickerStatement partyAccountsStatement(const QString& userCode, const QString& guyCode)
{
    return {uR"sql(
        SELECT ACC.Acc_Code, ACC.Acc_Name, ACC.P_Code, TRIM(Acc2.Acc_Name) AS PName
        FROM Guys G JOIN Guys_Acc GA ON G.Guy_Code = GA.G_Code
        JOIN Accounting_Code ACC ON ACC.Acc_Code = GA.Acc_Code
        JOIN Accounting_Code Acc2 ON ACC.P_Code = Acc2.Acc_Code WHERE G.Guy_Code = :Guy AND )sql"_s +
                visibleAccountCondition(u"ACC.Acc_Code"_s) + u" ORDER BY ACC.Acc_Code"_s,
            visibilityParams(userCode, {{u"Guy"_s, guyCode}})};
}

} // namespace server::accounts
