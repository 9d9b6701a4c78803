/*
 * Builds the SQL text and bound values for the picker's lists and answers a few small lookups for
 * the dialog. The statement functions run nothing themselves: each returns a ListStatement that
 * the dialog fetches. The lookups, by contrast, query through the connection they are given.
 * Accounting kind leads to the exclusion prefixes, and both account lists take those prefixes so
 * that they leave out the same accounts.
 */
#include "USelectTarafHesabLists.h"

#include "base/Currency.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemListFilter.h"
#include "server/accounts/AccountPickerLists.h"
#include "server/accounts/AccountVisibility.h"
#include "server/core/Visibility.h"
#include "server/parties/PartyBalances.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace parties::picker
{

// Appends the statement in clause order, so columns must be added before FROM and conditions after
// WHERE. Values from the filters are bound or choose between fixed texts.
ListStatement partyListStatement(const QString& userCode, bool withBalance, const PartyFilters& filters)
{
    QString sql = uR"sql(
            SELECT G.Guy_Code, G.G_Name, G.Tel, G.mobile AS Mobile, G.Addr, G.G_Credit, G.G_Group, G.Note,
            G.G_Kind, G.G_Region, CASE G.G_Kind WHEN 0 THEN 'خريدار' WHEN 1 THEN 'فروشنده' WHEN 2 THEN 'همکار'
            END AS Guy_Kind, G.LoyaltyScore, G.G_RFIDCode, G.Print_Title, G.National_Code, G.Tax_GKind,
            G.Tax_Skind)sql"_s;
    // Both balance columns drop the sign. With SumBedeh 500 and SumBestan 800, Gmandeh is 300 for
    // a party of any kind, while mandeh is 300 for kind 0 and 0 for the others. COALESCE turns a
    // party without voucher lines, which the left join keeps, into 0.
    if (withBalance)
        sql +=
            u", ABS(COALESCE(B.SumBedeh, 0) - COALESCE(B.SumBestan, 0)) AS Gmandeh, "
            "CASE WHEN G.G_Kind = 0 THEN ABS(COALESCE(B.SumBedeh, 0) - COALESCE(B.SumBestan, 0)) ELSE 0 END "
            "AS mandeh"_s;
    sql += u" FROM Guys G"_s;
    // Every party's totals in one grouped pass over the voucher lines, joined by code.
    if (withBalance)
        sql += u" LEFT JOIN (%1) B ON B.G_Code = G.Guy_Code"_s.arg(
            server::parties::partyTotalsStatement(u"1 = 1"_s));
    // A NULL G_Active counts as active.
    sql += u" WHERE COALESCE(G.G_Active, 1) = 1 AND "_s;
    sql += server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s, true);
    // Kind 2 belongs to both sides, so it appears beside buyers and beside sellers.
    switch (filters.partyKind) {
    case 0:
        sql += u" AND G.G_Kind IN (0, 2)"_s;
        break;
    case 1:
        sql += u" AND G.G_Kind IN (1, 2)"_s;
        break;
    case 3:
        sql += u" AND G.G_Kind = 2"_s;
        break;
    // Choice 2 lands here, as does any value outside the cases, such as -1 from a radio group with
    // nothing checked.
    default:
        sql += u" AND G.G_Kind IN (0, 1, 2)"_s;
        break;
    }
    // The buyer kind is ignored unless buyers are chosen. With partyKind 0 and buyerKind 1, a row
    // of G_Kind 2 must also carry 'M' to stay in the list.
    if (filters.partyKind == 0 && filters.buyerKind == 1)
        sql += u" AND G.BuyerKind = 'M'"_s;
    else if (filters.partyKind == 0 && filters.buyerKind == 2)
        sql += u" AND G.BuyerKind = 'S'"_s;
    engine::Params more;
    // EXISTS instead of a join keeps a party to one row even if its membership were stored twice.
    if (filters.groupId) {
        sql += uR"sql(
             AND EXISTS (SELECT 1 FROM Guy_Group_Member M WHERE M.Guy_Code = G.Guy_Code
            AND M.GG_ID = :GG_Id))sql"_s;
        more.insert(u"GG_Id"_s, *filters.groupId);
    }
    // Codes are digits: shorter codes first keeps them in numeric order.
    sql += u" ORDER BY LENGTH(G.Guy_Code), G.Guy_Code"_s;
    return {sql, server::core::visibilityParams(userCode, more)};
}

int companyAccountingKind(engine::Connection& db, const QString& yearDbName)
{
    return server::accounts::accountingKind(db, yearDbName);
}

AccountExclusions accountExclusions(engine::Connection& db, int accountingKind)
{
    const server::accounts::ListExclusions e = server::accounts::listExclusions(db, accountingKind);
    return {e.salesPrefix, e.purchasePrefix};
}

ListStatement allAccountsStatement(const QString& userCode, const AccountExclusions& exclusions)
{
    server::accounts::ListExclusions e;
    e.salesPrefix = exclusions.salesPrefix;
    e.purchasePrefix = exclusions.purchasePrefix;
    const server::accounts::PickerStatement s = server::accounts::accountListStatement(userCode, e);
    return {s.sql, s.params};
}

// true_code is '1' only for an account of level 3 or deeper without children; the picker's take
// relies on it to tell a postable row from a heading.
ListStatement treeLevelStatement(const QString& userCode, const AccountExclusions& exclusions, int level,
                                 const QString& parentCode)
{
    QString sql = uR"sql(
        SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, A.Acc_Level, A.Has_Child, A.P_Code,
        CASE WHEN A.Acc_Level >= 3 AND A.Has_Child = 0 THEN '1' ELSE '0' END AS true_code
        FROM Accounting_Code A WHERE )sql"_s;
    sql += server::accounts::visibleAccountCondition(u"A.Acc_Code"_s);
    engine::Params more;
    const std::pair<const char*, QString> prefixes[] = {{"FoPrefix", exclusions.salesPrefix},
                                                        {"KhPrefix", exclusions.purchasePrefix}};
    for (const auto& [name, prefix] : prefixes) {
        // An empty prefix must add no condition: a zero-length SUBSTR never differs from it, so
        // the list would come back empty.
        if (prefix.isEmpty())
            continue;
        // The length is bound along with the prefix. A sales prefix of 401 gives FoPrefix 401 and
        // FoPrefixLen 3, which leaves out 40105 but keeps 41105.
        sql += u" AND SUBSTR(A.Acc_Code, 1, :%1Len) <> :%1"_s.arg(QLatin1String(name));
        more.insert(QLatin1String(name), prefix);
        more.insert(QLatin1String(name) + u"Len"_s, int(prefix.size()));
    }
    // The chart stores a group's parent as NULL; '0' is the top of the tree as well.
    if (level <= 1) {
        sql += u" AND A.Acc_Level = 1 AND COALESCE(A.P_Code, '0') = '0'"_s;
    } else {
        // Below the top only the parent decides; Acc_Level is not tested, and at level 1
        // parentCode is not used.
        sql += u" AND A.P_Code = :TreeParentCode"_s;
        more.insert(u"TreeParentCode"_s, parentCode);
    }
    sql += u" ORDER BY A.Acc_Code"_s;
    return {sql, server::accounts::visibilityParams(userCode, more)};
}

ListStatement personnelStatement()
{
    return {uR"sql(
        SELECT P_Code, P_Name, P_FName, P_Tel, P_Add, P_Mobile FROM Personnel
        WHERE P_IsActice = 1 ORDER BY P_Code)sql"_s,
            {}};
}

ListStatement marketingGroupsStatement()
{
    return {uR"sql(
        SELECT GG_Id, GG_Name, GG_Desc FROM Guy_Group WHERE GG_IsPriceGroup = 0
        AND GGP_Id <> 0 ORDER BY GG_Name)sql"_s,
            {}};
}

// When several accounts lie under the heading, the ordering makes the lowest code the answer
// instead of an arbitrary one.
QString personnelAccount(engine::Connection& db, const QString& personnelCode, const QString& heading)
{
    const QVariant acc = db.scalar(uR"sql(
        SELECT Acc_Code FROM Personnel_Acc WHERE Personnel_Code =
        :Personnel_Code AND P_Code = :P_Code ORDER BY Acc_Code)sql"_s,
                                   {{u"Personnel_Code"_s, personnelCode}, {u"P_Code"_s, heading}});
    return acc.isNull() ? QString() : acc.toString().trimmed();
}

} // namespace parties::picker
