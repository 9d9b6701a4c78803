/*
 * Adds a newly created code to the comma-separated visibility lists kept in Users. The two
 * ByDefault functions first turn the default rule into a choice of everyone, the current user or
 * nobody, then hand the update to GrantNewCodeToUsers. That function also refreshes the logged-in
 * user's in-memory list where one exists. The two differ in how errors and the answer to the
 * question are handled: one shows errors and asks each time, the other throws and remembers the
 * answer.
 */
#include "VisibilityGrant.h"

#include "ServerErrors.h"
#include "TMSQuery.h"
#include "UDM1.h"
#include "UDM1_Login.h"
#include "UDM2.h"

#include "base/ErrorLog.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// Ties a list to its column in Users and to its in-memory copy. A new VisibilityList value needs a
// row in the table below, because columnOf answers the first row for a value it does not find.
struct ListColumn {
    VisibilityList list;
    const char* column;
    QString* memory; // the logged-in user's copy; null when the lists read it on the server
};

// Program constants: the only names that reach the statement.
const ListColumn kListColumns[] = {
    {VisibilityList::Guys, "Vi_Guys", nullptr},
    {VisibilityList::Bank, "Vi_Bank", &UserBankVisibility},
    {VisibilityList::Sandogh, "Vi_sandogh", &UserSandoghVisibility},
    {VisibilityList::Daramad, "Vi_Daramad", &UserDaramadVisibility},
    {VisibilityList::Hazineh, "Vi_Hazineh", &UserHazinehVisibility},
};

const ListColumn& columnOf(VisibilityList list)
{
    for (const ListColumn& c : kListColumns)
        if (c.list == list)
            return c;
    return kListColumns[0];
}

} // namespace

void GrantNewCodeToUsers(VisibilityList list, const QString& code, const QString& userCode, TMSConnection* on)
{
    const ListColumn& c = columnOf(list);
    // A column name cannot be bound as a parameter, so it is put into the statement text; the code
    // and the user code are bound.
    const QString column = QLatin1String(c.column);
    // For code 12, "3,7" becomes "3,7,12", a null list becomes "12", and "all" in any case or
    // padding is left as it is.
    QString sql = uR"sql(
        UPDATE Users SET %1 = CASE WHEN upper(trim(%1)) = 'ALL' THEN %1
        WHEN %1 IS NULL THEN :Code ELSE %1 || ',' || :Code END)sql"_s.arg(column);
    TMSConnection& connection = on ? *on : ActiveYearConnection();
    TMSQuery q(connection);
    if (!userCode.trimmed().isEmpty()) {
        bool ok = false;
        const int user = userCode.trimmed().toInt(&ok);
        if (!ok)
            return; // no user has such a code
        sql += u" WHERE User_Code = :User"_s;
        q.setParam(u"User"_s, user);
    }
    q.setSqlText(sql);
    q.setParam(u"Code"_s, code.trimmed());
    q.execSql();
    if (!c.memory || CurrentUserCode.isEmpty())
        return;
    // The same connection as the update, so a grant inside a transaction that is not yet committed
    // is already visible to this read.
    TMSQuery read(connection);
    read.setSqlText(uR"sql(SELECT %1 AS Lst FROM Users WHERE User_Code = :User)sql"_s.arg(column));
    read.setParam(u"User"_s, CurrentUserCode.toInt());
    read.open();
    *c.memory = read.fieldByName(u"Lst"_s).asString();
}

namespace
{

// Whom the rule grants a new code: every user (true), the current user (false), nobody (nothing). "Q" asks
// unless `asked` holds an earlier answer, which it then keeps.
std::optional<bool> grantedToEveryone(const QString& defaultRule, const QString& question,
                                      std::optional<bool>& asked)
{
    if (!FDM2 || !FDM2->VisUserIsActive)
        return std::nullopt;
    // Only the first letter counts, in either case: "all" acts as "A". An empty rule gives a null
    // character, which matches no letter and grants nothing.
    const QChar rule = defaultRule.isEmpty() ? QChar() : defaultRule.at(0).toUpper();
    bool everyone = rule == u'A';
    if (rule == u'Q') {
        if (!asked)
            asked = AskMessage(question, MsgConfirmation, MbYesNo) == MrYes;
        everyone = *asked;
    } else if (rule != u'A' && rule != u'N') {
        return std::nullopt;
    }
    // An empty user code means every user to GrantNewCodeToUsers, so without this test a grant
    // meant for one user would reach them all when nobody is logged in.
    if (!everyone && CurrentUserCode.isEmpty())
        return std::nullopt;
    return everyone;
}

} // namespace

bool GrantRunCodeByDefault(VisibilityList list, const QString& code, const QString& defaultRule,
                           const QString& question, std::optional<bool>& everyone, TMSConnection& on)
{
    const std::optional<bool> all = grantedToEveryone(defaultRule, question, everyone);
    if (!all)
        return false;
    GrantNewCodeToUsers(list, code, *all ? QString() : CurrentUserCode, &on);
    return true;
}

bool GrantNewCodeByDefault(VisibilityList list, const QString& code, const QString& defaultRule,
                           const QString& question, const QString& formName)
{
    // Empty on each call, so a "Q" rule asks again for each new code.
    std::optional<bool> notAsked;
    const std::optional<bool> all = grantedToEveryone(defaultRule, question, notAsked);
    if (!all)
        return false;
    const bool everyone = *all;
    try {
        GrantNewCodeToUsers(list, code, everyone ? QString() : CurrentUserCode);
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        ShowInfoMessage(ServerErrorText(DbOperationErrorText(), e));
        // False covers both a failed update and a rule that grants nothing; only the failure shows
        // a message.
        return false;
    }
    return true;
}
