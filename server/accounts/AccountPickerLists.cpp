#include "AccountPickerLists.h"

#include "AccountVisibility.h"

#include "server/core/Visibility.h"
#include "server/engine/Engine.h"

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

PickerStatement accountTreeStatement(const QString& userCode, const QStringList& parentFirstDigits)
{
    // A NOT IN over the headings would also drop every row whose P_Code is NULL (the groups) as soon as
    // entity 101 has a heading, so the test names the NULL case.
    QString sql = QStringLiteral(
        "SELECT A.Acc_Code, TRIM(A.Acc_Name) AS Acc_Name, A.Acc_Level, A.Has_Child, A.P_Code, "
        "A.Desc_In_Sanad, CASE WHEN A.Acc_Level >= 3 AND A.Has_Child = 0 THEN '1' ELSE '0' END AS true_code "
        "FROM Accounting_Code A WHERE ");
    sql += visibleAccountCondition(QStringLiteral("A.Acc_Code"));
    sql += QStringLiteral(" AND (A.P_Code IS NULL OR A.P_Code NOT IN "
                          "(SELECT J.J_Code FROM Jary J WHERE J.E_Code = 101))");
    engine::Params more;
    QStringList markers;
    for (const QString& d : parentFirstDigits) {
        if (!isDigit(d))
            continue;
        const QString name = QStringLiteral("PDigit%1").arg(markers.size());
        markers << QLatin1Char(':') + name;
        more.insert(name, d);
    }
    if (!markers.isEmpty())
        sql += QStringLiteral(" AND SUBSTR(A.P_Code, 1, 1) IN (%1)").arg(markers.join(QStringLiteral(", ")));
    sql += QStringLiteral(" ORDER BY A.Acc_Code");
    return {sql, visibilityParams(userCode, more)};
}

int accountingKind(engine::Connection& db, const QString& yearDbName)
{
    const QVariant kind = db.scalar(
        QStringLiteral("SELECT O.Accountingkind FROM %1.Co_Options O JOIN %1.Years Y ON Y.Co_Id = O.Co_Id "
                       "WHERE LOWER(Y.Year_DbNAme) = LOWER(:DbName)")
            .arg(engine::kMasterDb),
        {{QStringLiteral("DbName"), yearDbName}});
    return kind.isNull() ? 1 : (kind.toInt() == 0 ? 0 : 1);
}

ListExclusions listExclusions(engine::Connection& db, int accountingKind)
{
    const engine::ResultSet rows = db.query(
        QStringLiteral("SELECT TRIM(C.Acc_KH) AS Acc_KH, TRIM(C.Acc_FO) AS Acc_FO, KH.P_Code AS KH_Parent, "
                       "FO.P_Code AS FO_Parent "
                       "FROM AutoCode C LEFT JOIN Accounting_Code KH ON KH.Acc_Code = C.Acc_KH "
                       "LEFT JOIN Accounting_Code FO ON FO.Acc_Code = C.Acc_FO ORDER BY C.R_ID LIMIT 1"));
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
    QString sql = QStringLiteral(
        "SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, A.Acc_Level, A.Desc_In_Sanad, A.Has_Child, "
        "A.P_Code, "
        "TRIM(P.Acc_Name) AS P_Name, CASE WHEN A.Acc_Level >= 3 AND A.Has_Child = 0 THEN '1' ELSE '0' END "
        "AS true_code FROM Accounting_Code A LEFT JOIN Accounting_Code P ON P.Acc_Code = A.P_Code "
        "WHERE A.Acc_Level >= 3 AND A.Has_Child = 0 AND ");
    sql += visibleAccountCondition(QStringLiteral("A.Acc_Code"));
    engine::Params more;
    // A missing prefix excludes nothing; the prefix and its length go as values.
    const std::pair<const char*, QString> prefixes[] = {{"KhPrefix", exclusions.purchasePrefix},
                                                        {"FoPrefix", exclusions.salesPrefix}};
    for (const auto& [name, prefix] : prefixes) {
        if (prefix.isEmpty())
            continue;
        sql += QStringLiteral(" AND SUBSTR(A.Acc_Code, 1, :%1Len) <> :%1").arg(QLatin1String(name));
        more.insert(QLatin1String(name), prefix);
        more.insert(QLatin1String(name) + QStringLiteral("Len"), int(prefix.size()));
    }
    sql += QStringLiteral(" ORDER BY A.Acc_Code");
    return {sql, visibilityParams(userCode, more)};
}

PickerStatement levelSearchStatement(const QString& userCode, int level, const QString& prefix)
{
    // The prefix widths are the standard chart's parent lengths, fixed for this search.
    static const int widths[5] = {0, 0, 1, 4, 8};
    QString sql = QStringLiteral(
        "SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, A.Acc_Level, A.Has_Child, A.P_Code, "
        "TRIM(P.Acc_Name) AS P_Name FROM Accounting_Code A LEFT JOIN Accounting_Code P ON P.Acc_Code = "
        "A.P_Code "
        "WHERE ");
    engine::Params more;
    if (level >= 1 && level <= 4) {
        sql += QStringLiteral("A.Acc_Level = %1 AND ").arg(level);
        if (level >= 2) {
            sql += QStringLiteral("SUBSTR(A.Acc_Code, 1, %1) = :Prefix AND ").arg(widths[level]);
            more.insert(QStringLiteral("Prefix"), prefix);
        }
    }
    sql += visibleAccountCondition(QStringLiteral("A.Acc_Code"));
    sql += QStringLiteral(" ORDER BY A.Acc_Code");
    return {sql, visibilityParams(userCode, more)};
}

PickerStatement expenseCentresStatement()
{
    return {QStringLiteral(
                "SELECT ExC_Code, ExC_Name, ExC_AccCode, ExC_Desc FROM ExpenseCenter ORDER BY ExC_Code"),
            {}};
}

PickerStatement expenseCentreAccountsStatement(const QString& userCode, const QString& centreCode)
{
    return {QStringLiteral("SELECT EC.Acc_Code, AC.Acc_Name, EC.ExC_Code, FT.FT_Name, FT.FT_Code "
                           "FROM Expense_AccCode EC JOIN Accounting_Code AC ON AC.Acc_Code = EC.Acc_Code "
                           "JOIN FreeTafzil FT ON FT.FT_Code = EC.FT_Code WHERE EC.ExC_Code = :Centre AND ") +
                visibleAccountCondition(QStringLiteral("EC.Acc_Code")) +
                QStringLiteral(" ORDER BY EC.Acc_Code"),
            visibilityParams(userCode, {{QStringLiteral("Centre"), centreCode}})};
}

PickerStatement partiesStatement(const QString& userCode)
{
    return {QStringLiteral("SELECT G.Guy_Code, G.G_Name FROM Guys G WHERE ") +
                core::visibleListCondition(QStringLiteral("Vi_Guys"), QStringLiteral("G.Guy_Code"), true) +
                QStringLiteral(" ORDER BY G.Guy_Code"),
            core::visibilityParams(userCode)};
}

PickerStatement partyAccountsStatement(const QString& userCode, const QString& guyCode)
{
    return {QStringLiteral(
                "SELECT ACC.Acc_Code, ACC.Acc_Name, ACC.P_Code, TRIM(Acc2.Acc_Name) AS PName "
                "FROM Guys G JOIN Guys_Acc GA ON G.Guy_Code = GA.G_Code "
                "JOIN Accounting_Code ACC ON ACC.Acc_Code = GA.Acc_Code "
                "JOIN Accounting_Code Acc2 ON ACC.P_Code = Acc2.Acc_Code WHERE G.Guy_Code = :Guy AND ") +
                visibleAccountCondition(QStringLiteral("ACC.Acc_Code")) +
                QStringLiteral(" ORDER BY ACC.Acc_Code"),
            visibilityParams(userCode, {{QStringLiteral("Guy"), guyCode}})};
}

} // namespace server::accounts
