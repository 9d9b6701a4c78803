// Which accounts a user's Vi_Acc list lets him see.
#include "AccountsFixture.h"

#include "server/accounts/AccountVisibility.h"
#include "server/accounts/ChartOfAccounts.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace
{

// Every test gets the same small chart and a set of users who differ in their Vi_Acc list or
// deleted mark.
class AccountVisibilityTest : public AccountsFixture
{
protected:
    void SetUp() override
    {
        AccountsFixture::SetUp();
        // Parents come before their children. Code lengths of 1, 4, 8 and 13 digits give the four
        // levels; 10010001 gets a child and 10010002 stays without one, which the postable cases
        // depend on.
        for (const char* code :
             {"1", "1001", "10010001", "10010002", "1001000100001", "2", "2001", "20010001"})
            ASSERT_EQ(newAccount(QString::fromLatin1(code), true), AccountCreated) << code;
        addUser(5001, u"ALL"_s);
        addUser(5002, u"all "_s);
        // The blank after the first comma is deliberate: entries must match with surrounding
        // blanks ignored.
        addUser(5003, u"1, 10010002,20010001"_s);
        addUser(5004, QVariant());
        addUser(5005, u"ALL"_s, true);
        addUser(5006, u"1001000100001"_s);
    }
    void addUser(int code, const QVariant& viAcc, bool deleted = false)
    {
        // A missing list is bound as a null of string type rather than an untyped QVariant, so the
        // column receives NULL and not an empty text.
        db->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Acc, User_IsDelete)
            VALUES (:C, :N, :V, :D))sql"_s,
                 {{u"C"_s, code},
                  {u"N"_s, u"u%1"_s.arg(code)},
                  {u"V"_s, viAcc.isNull() ? QVariant(QMetaType::fromType<QString>()) : viAcc},
                  {u"D"_s, deleted ? 1 : 0}});
    }
};

TEST_P(AccountVisibilityTest, OnlyListedCodesAndNothingForUnknownUsers)
{
    const QStringList all{u"1"_s, u"1001"_s, u"10010001"_s, u"10010002"_s, u"1001000100001"_s,
                          u"2"_s, u"2001"_s, u"20010001"_s};
    struct Case {
        // Text rather than a number, because the cases include an empty user and one that is no
        // number at all.
        const char* user;
        QStringList visible;
    } cases[] = {
        {"5001", all},
        {"5002", all},                                    // "ALL" in any case, blanks around it ignored
        {"5003", {u"1"_s, u"10010002"_s, u"20010001"_s}}, // a heading opens no child
        {"5004", {}},                                     // no list
        {"5005", {}},                                     // deleted user
        {"5006", {u"1001000100001"_s}},                   // no prefix of a listed code is visible
        {"9999", {}},                                     // no Users row: nothing, not everything
        {"", {}},
        {"5001 OR 1=1", {}}, // not a user code: bound, never part of the statement
    };
    // Each user is checked against all eight codes, so an account shown by mistake fails just as a
    // hidden one does.
    for (const Case& c : cases) {
        const QString user = QString::fromLatin1(c.user);
        for (const QString& code : all)
            EXPECT_EQ(isAccountVisible(*db, user, code), c.visible.contains(code))
                << c.user << " " << code.toStdString();
    }
}

// User 5001 sees the whole chart, so his false cases come from the level or the children alone;
// 5006 and 9999 fail on visibility, with an account that 5001 can post to.
TEST_P(AccountVisibilityTest, PostableNeedsVisibilityLevelAndNoChildren)
{
    struct Case {
        const char* user;
        const char* code;
        bool postable;
    } cases[] = {
        {"5001", "10010002", true},  {"5001", "1001000100001", true},
        {"5001", "10010001", false}, // has a detail under it
        {"5001", "1001", false},     // a general account never is
        {"5003", "10010002", true},  {"5003", "20010001", true},
        {"5006", "10010002", false}, // postable but not visible
        {"9999", "10010002", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isVisiblePostable(*db, QString::fromLatin1(c.user), QString::fromLatin1(c.code)),
                  c.postable)
            << c.user << " " << c.code;
}

TEST_P(AccountVisibilityTest, LevelListsFilterAndNarrowToTheParent)
{
    // Keeps the order of the rows, so the list comparisons below check the sorting by code as well
    // as the content.
    auto codes = [](const engine::ResultSet& r) {
        QStringList out;
        const int col = r.columnIndex(u"Acc_Code"_s);
        for (const auto& row : r.rows)
            out << row[col].toString();
        return out;
    };
    // Level 3 means the eight-digit codes: three of the eight accounts.
    EXPECT_EQ(codes(visibleLevelAccounts(*db, u"5001"_s, 3)),
              (QStringList{u"10010001"_s, u"10010002"_s, u"20010001"_s}));
    EXPECT_EQ(codes(visibleLevelAccounts(*db, u"5001"_s, 3, u"2001"_s)), QStringList{u"20010001"_s});
    // 1001 is not in this user's list, yet it still works as the parent filter; of its children
    // 10010001 and 10010002 only the listed one comes back.
    EXPECT_EQ(codes(visibleLevelAccounts(*db, u"5003"_s, 3, u"1001"_s)), QStringList{u"10010002"_s});
    EXPECT_TRUE(visibleLevelAccounts(*db, u"9999"_s, 1).isEmpty());
    // The chart ends at level 4, and a level beyond it is an error rather than an empty list.
    EXPECT_THROW(visibleLevelAccounts(*db, u"5001"_s, 5), std::invalid_argument);
}

// A TEST_P suite runs only once it is instantiated with parameters, here the engine kinds that the
// fixture passes to its installation.
OUTLET_ON_ALL_ENGINES(AccountVisibilityTest);

} // namespace
