#pragma once

// The statements of the counter-party picker and the rows it shows. The party, account and employee
// lists are fetched once per filter choice and narrowed on the client as the user types (name words,
// code and mobile patterns), so a keystroke never reaches the server. Every value that comes from a user
// or a filter (the user code, the group id, the tree's parent code, the exclusion prefixes) is bound.

#include "core/ui/PickerRows.h"
#include "server/engine/Connection.h"
#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QVector>

#include <optional>
#include <vector>

namespace parties::picker
{

struct ListStatement {
    QString sql;
    engine::Params params;
};

// The party-kind choice (RzRadioGroup1): 0 buyers and colleagues, 1 sellers and colleagues, 2 all,
// 3 colleagues. The buyer-kind choice (Rz_Buyer) applies only to buyers: 1 wholesale "M", 2 small-lot
// "S", 0 any. The marketing group, when set, keeps the members of that group.
struct PartyFilters {
    int partyKind = 2;
    int buyerKind = 0;
    std::optional<int> groupId;
};

// The party list of the user (Vi_Guys; an existing user's NULL list sees all, a user without a row sees
// none) without dormant parties. With `withBalance` the columns Gmandeh (the absolute balance) and mandeh
// (the same for a buyer, 0 for other kinds), from the parties' one grouped balance statement.
ListStatement partyListStatement(const QString& userCode, bool withBalance, const PartyFilters& filters);

// The code prefixes the account lists leave out: the sales and purchase accounts' parents (accounting
// kind 0) or first characters (kind 1). An empty prefix excludes nothing.
struct AccountExclusions {
    QString salesPrefix;
    QString purchasePrefix;
};
AccountExclusions accountExclusions(engine::Connection& db, int accountingKind);
// The accounting kind of the company whose year database `yearDbName` is: 0 or 1; NULL or no row is 1.
int companyAccountingKind(engine::Connection& db, const QString& yearDbName);

// Every visible postable account outside the excluded prefixes, with its parent's trimmed name P_Name.
ListStatement allAccountsStatement(const QString& userCode, const AccountExclusions& exclusions);
// One level of the account tree: level 1 the groups, a deeper level the children of `parentCode`.
ListStatement treeLevelStatement(const QString& userCode, const AccountExclusions& exclusions, int level,
                                 const QString& parentCode);

// Active employees.
ListStatement personnelStatement();
// Marketing groups and sections of the group filter.
ListStatement marketingGroupsStatement();
// The employee's detail account under a heading; empty when none.
QString personnelAccount(engine::Connection& db, const QString& personnelCode, const QString& heading);

using gridkit::PickerRows;
using gridkit::wildcardMatches;

} // namespace parties::picker
