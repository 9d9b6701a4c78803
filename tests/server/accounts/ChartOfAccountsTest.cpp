/*
 * Checks how account codes are built, first on plain functions that take the level lengths and
 * then against a year database. The database tests grow a chart from the group down with
 * newAccount, because a code is refused while its parent is absent, and read it back through the
 * lookups or SQL. Refusals come back as message numbers, while a duplicate code arrives as an
 * EngineError naming the constraint.
 */
#include "AccountsFixture.h"

#include "server/accounts/ChartOfAccounts.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace
{

// Whole code lengths at levels 1 to 4, not segment widths: the segments are 1, 3, 4 and 5 digits
// wide.
const LevelLengths kStandard{{1, 4, 8, 13}};

TEST(AccountCodeRules, LevelAndParentFollowTheCodeLength)
{
    // Level 0 with an empty parent marks text that is no code: two digits fall between the lengths
    // 1 and 4, twelve fall between 8 and 13, and "10a1" has a valid length but a letter in it.
    struct Case {
        const char* code;
        int level;
        const char* parent;
    } cases[] = {
        {"1", 1, ""},     {"1001", 2, "1"}, {"10010001", 3, "1001"}, {"1001000100001", 4, "10010001"},
        {"", 0, ""},      {"10", 0, ""},    {"100100010000", 0, ""}, {"10a1", 0, ""},
        {"１٠٠١", 0, ""}, // digits of other scripts are not code digits
    };
    for (const Case& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(codeLevel(kStandard, code), c.level) << c.code;
        EXPECT_EQ(parentCode(kStandard, code), QString::fromUtf8(c.parent)) << c.code;
    }
}

TEST(AccountCodeRules, NextChildCodeCountsOnInTheParentsSegment)
{
    // An empty lastChild starts the segment at 1, padded to its width: 4 - 1 = 3 digits give
    // "1001" under "1", and 13 - 8 = 5 digits give "1001000100001" under "10010001".
    struct Case {
        const char* parent;
        int parentLevel;
        const char* lastChild;
        const char* next;
    } cases[] = {
        {"1", 1, "", "1001"},
        {"1", 1, "1004", "1005"},
        {"1", 1, "1009", "1010"},
        {"1", 1, "1099", "1100"},
        {"1", 1, "1999", "11000"}, // outgrows the segment: too long for a general code
        {"1001", 2, "", "10010001"},
        {"1001", 2, "10010099", "10010100"},
        {"10010001", 3, "", "1001000100001"},
        {"10010001", 3, "1001000100041", "1001000100042"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextChildCode(kStandard, QString::fromUtf8(c.parent), c.parentLevel,
                                QString::fromUtf8(c.lastChild)),
                  QString::fromUtf8(c.next))
            << c.parent << " " << c.lastChild;
    // After 999 the three-digit segment becomes 1000 and the code has five digits. No level has
    // that length, so a full parent shows itself as level 0.
    EXPECT_EQ(codeLevel(kStandard, nextChildCode(kStandard, u"1"_s, 1, u"1999"_s)), 0);
}

using ChartOfAccountsTest = AccountsFixture;

TEST_P(ChartOfAccountsTest, YearDatabaseCarriesTheStandardLevelLengths)
{
    const LevelLengths l = readLevelLengths(*db);
    EXPECT_EQ(l.len, (std::array<int, 4>{1, 4, 8, 13}));
    EXPECT_EQ(db->scalar(uR"sql(SELECT Parent_len FROM Accounting_Lvl WHERE Acc_Lvl = 3)sql"_s).toInt(), 4);
}

TEST_P(ChartOfAccountsTest, NewAccountCodesAndNothingLeftOnRefusal)
{
    ASSERT_EQ(newAccount(u"1"_s), AccountCreated);
    ASSERT_EQ(newAccount(u"1001"_s), AccountCreated);
    ASSERT_EQ(newAccount(u"10010001"_s, false), AccountCreated); // subsidiary without children
    ASSERT_EQ(newAccount(u"10010002"_s, true), AccountCreated);
    const qint64 before = count(u"Accounting_Code"_s);
    // "1x01" has a valid length yet gets the same message as a wrong length. "2001" lacks its
    // parent "2", "10020001" lacks "1002", and the last code has a parent that was created without
    // the right to children.
    struct Case {
        const char* code;
        int message;
    } cases[] = {
        {"10", AccountBadLength},
        {"100", AccountBadLength},
        {"10010000000000", AccountBadLength},
        {"1x01", AccountBadLength},
        {"2001", AccountNoParent},
        {"10020001", AccountNoParent},
        {"1001000100001", AccountParentChildless},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newAccount(QString::fromUtf8(c.code)), c.message) << c.code;
    EXPECT_EQ(count(u"Accounting_Code"_s), before);
    // The sibling created with that right accepts a detail account, so the refusal above hangs on
    // the parent's flag and not on the level.
    EXPECT_EQ(newAccount(u"1001000200001"_s), AccountCreated);
}

TEST_P(ChartOfAccountsTest, DuplicateCodeFailsNamingThePrimaryKey)
{
    ASSERT_EQ(newAccount(u"1"_s), AccountCreated);
    try {
        newAccount(u"1"_s);
        FAIL() << "a duplicate code was accepted";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(e.constraint(), u"PK_Accounting_Code"_s);
    }
    EXPECT_EQ(count(u"Accounting_Code"_s), 1);
}

TEST_P(ChartOfAccountsTest, PostedAccountReceivesNoChild)
{
    ASSERT_EQ(newAccount(u"1"_s), AccountCreated);
    ASSERT_EQ(newAccount(u"1001"_s), AccountCreated);
    ASSERT_EQ(newAccount(u"10010001"_s, true), AccountCreated);
    const int a = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue;
    ASSERT_GT(db->call(u"N_Sanad_Record;1"_s, {{u"Num"_s, a},
                                               {u"Acc_Code"_s, u"10010001"_s},
                                               {u"Type"_s, 0},
                                               {u"price"_s, 10000},
                                               {u"NOTE"_s, QString()}})
                  .returnValue,
              0);
    // The parent was created open to children, so the posted line is what stands in the way here.
    EXPECT_EQ(newAccount(u"1001000100001"_s), AccountParentPosted);
    EXPECT_TRUE(isPostable(*db, u"10010001"_s));
}

TEST_P(ChartOfAccountsTest, ChildTakesTheGroupsNatureAndEndsTheParentsPostability)
{
    ASSERT_EQ(newAccount(u"3"_s), AccountCreated);
    ASSERT_EQ(newAccount(u"3001"_s), AccountCreated);
    ASSERT_EQ(newAccount(u"30010001"_s, true), AccountCreated);
    EXPECT_FALSE(isPostable(*db, u"3001"_s)) << "a general account is never postable";
    EXPECT_TRUE(isPostable(*db, u"30010001"_s));
    // Until its first child arrives, a subsidiary account is both postable and open to children;
    // the child ends the first and not the second.
    EXPECT_TRUE(canHaveChildren(*db, u"30010001"_s));
    // The name is passed with spaces around it, and the check of accountName below expects them
    // trimmed.
    ASSERT_EQ(newAccount(u"3001000100001"_s, true, u"  صندوق  "_s), AccountCreated);
    EXPECT_FALSE(isPostable(*db, u"30010001"_s));
    EXPECT_TRUE(isPostable(*db, u"3001000100001"_s));
    EXPECT_FALSE(canHaveChildren(*db, u"3001000100001"_s)) << "a detail account has no children";
    const auto row = db->query(uR"sql(
            SELECT Status, Acc_Type, Has_Child FROM Accounting_Code
            WHERE Acc_Code = :C)sql"_s,
                               {{u"C"_s, u"3001000100001"_s}});
    EXPECT_EQ(row.value(0, u"Status"_s).toString(), u"0"_s);
    EXPECT_EQ(row.value(0, u"Acc_Type"_s).toInt(), 1);
    EXPECT_EQ(accountName(*db, u"3001000100001"_s), u"صندوق"_s);
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM V_Tafzil)sql"_s).toInt(), 1);
}

TEST_P(ChartOfAccountsTest, LookupsOfMissingCodesAreEmpty)
{
    ASSERT_EQ(newAccount(u"1"_s), AccountCreated);
    EXPECT_EQ(lastChildCode(*db, u"1"_s), QString());
    EXPECT_EQ(accountName(*db, u"9"_s), QString());
    EXPECT_FALSE(canHaveChildren(*db, u"9"_s));
    EXPECT_FALSE(isPostable(*db, u"9"_s));
    // Added out of order on purpose: the last child is the greatest code, 1004, and not the one
    // created last.
    ASSERT_EQ(newAccount(u"1004"_s), AccountCreated);
    ASSERT_EQ(newAccount(u"1002"_s), AccountCreated);
    EXPECT_EQ(lastChildCode(*db, u"1"_s), u"1004"_s);
}

OUTLET_ON_ALL_ENGINES(ChartOfAccountsTest);

} // namespace

namespace
{

TEST_P(ChartOfAccountsTest, ChartSurvivesBackupAndRestore)
{
    ASSERT_EQ(newAccount(u"1"_s), AccountCreated);
    ASSERT_EQ(newAccount(u"1001"_s), AccountCreated);
    // db is null from here on, so the rest of the test must go through inst and the connection to
    // the restored database.
    db.reset();
    const QString file = inst->filePath(u"year.vxb"_s);
    inst->engine().backup(u"Shop_1403"_s, file);
    inst->engine().restore(file, u"Shop_1404"_s);
    auto restored = inst->connect(u"Shop_1404"_s);
    EXPECT_EQ(restored->scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s).toInt(), 2);
    EXPECT_EQ(readLevelLengths(*restored).len, (std::array<int, 4>{1, 4, 8, 13}));
}

} // namespace
