#include "DirectPostingLists.h"

#include "AccountVisibility.h"
#include "server/core/Visibility.h"

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

namespace
{

// The owner's table, alias, account column, code column and the user's list that filters it. All of it
// is program-made text.
struct DirectOwnerTable {
    QString table;
    QString accColumn;
    QString codeColumn;
    QString userList;
    bool bank;
};

DirectOwnerTable directOwnerTable(DirectOwner owner)
{
    switch (owner) {
    case DirectOwner::Expense:
        return {u"Hazineh"_s, u"O.H_Acc_Code"_s, u"O.H_Code"_s, u"Vi_Hazineh"_s, false};
    case DirectOwner::Income:
        return {u"Daramad"_s, u"O.D_Acc_Code"_s, u"O.D_Code"_s, u"Vi_Daramad"_s, false};
    case DirectOwner::CashBox:
        return {u"Sandogh"_s, u"O.S_Acc_Code"_s, u"O.S_Code"_s, u"Vi_sandogh"_s, false};
    case DirectOwner::Bank:
        break;
    }
    return {u"Bank"_s, u"O.B_Acc_Code"_s, u"O.B_Code"_s, u"Vi_Bank"_s, true};
}

DirectAccountList directListRows(const engine::ResultSet& rows)
{
    DirectAccountList out;
    out.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        out.push_back({rows.rows[r][0].toString().trimmed(), rows.rows[r][1].toString().trimmed(),
                       rows.rows[r][2].toInt() == 1});
    return out;
}

} // namespace

DirectAccountList directOwnerAccounts(engine::Connection& db, DirectOwner owner, const QString& heading,
                                      const QString& userCode, const QString& excludeCode, bool withDormant)
{
    const DirectOwnerTable t = directOwnerTable(owner);
    // A dormant bank is left out of the entry lists; the editor keeps it so a posting on it can be kept.
    const QString active = t.bank && !withDormant ? u"AND O.B_Active = 1"_s : QString();
    const QString sql = uR"sql(
        SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, A.Has_Child
        FROM %1 O JOIN Accounting_Code A ON A.Acc_Code = %2
        -- A null text (an empty QString) binds NULL on PostgreSQL.
        WHERE A.P_Code = :Heading AND (COALESCE(:Exclude, '') = '' OR A.Acc_Code <> :Exclude) %3 AND %4
        ORDER BY A.Acc_Code)sql"_s.arg(t.table, t.accColumn, active,
                                       server::core::visibleListCondition(t.userList, t.codeColumn));
    return directListRows(
        db.query(sql, server::core::visibilityParams(userCode, {{u"Heading"_s, heading.trimmed()},
                                                                {u"Exclude"_s, excludeCode.trimmed()}})));
}

DirectAccountList directMoneySideAccounts(engine::Connection& db, bool banks, const QString& heading,
                                          const QString& userCode, bool withDormant)
{
    const DirectOwnerTable t = directOwnerTable(banks ? DirectOwner::Bank : DirectOwner::CashBox);
    const QString active = t.bank && !withDormant ? u"AND O.B_Active = 1"_s : QString();
    const QString sql = uR"sql(
        SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, A.Has_Child
        FROM %1 O JOIN Accounting_Code A ON A.Acc_Code = %2
        WHERE A.P_Code = :Heading AND A.Has_Child = 0 AND A.Acc_Level >= 3 %3 AND %4
        ORDER BY A.Acc_Code)sql"_s.arg(t.table, t.accColumn, active,
                                       server::core::visibleListCondition(t.userList, t.codeColumn));
    return directListRows(
        db.query(sql, server::core::visibilityParams(userCode, {{u"Heading"_s, heading.trimmed()}})));
}

DirectAccountList directDetailAccounts(engine::Connection& db, const QString& parent, const QString& userCode)
{
    const QString sql = uR"sql(
        SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, A.Has_Child
        FROM Accounting_Code A
        WHERE A.P_Code = :Parent AND A.Has_Child = 0 AND A.Acc_Level >= 3 AND %1
        ORDER BY A.Acc_Code)sql"_s.arg(visibleAccountCondition(u"A.Acc_Code"_s));
    return directListRows(db.query(sql, visibilityParams(userCode, {{u"Parent"_s, parent.trimmed()}})));
}

bool isBankAccount(engine::Connection& db, const QString& accCode)
{
    return db.scalar(uR"sql(SELECT COUNT(*) FROM Bank WHERE B_Acc_Code = :Acc)sql"_s,
                     {{u"Acc"_s, accCode.trimmed()}})
               .toInt() > 0;
}

} // namespace server::accounts
