#include "AccountsFixture.h"

#include "server/accounts/ChartOfAccounts.h"

using namespace server::accounts;

namespace {

const LevelLengths kStandard{{1, 4, 8, 13}};

TEST(AccountCodeRules, LevelAndParentFollowTheCodeLength)
{
    struct Case {
        const char* code;
        int level;
        const char* parent;
    } cases[] = {
        {"1", 1, ""},
        {"1001", 2, "1"},
        {"10010001", 3, "1001"},
        {"1001000100001", 4, "10010001"},
        {"", 0, ""},
        {"10", 0, ""},
        {"100100010000", 0, ""},
        {"10a1", 0, ""},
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
        EXPECT_EQ(nextChildCode(kStandard, QString::fromUtf8(c.parent), c.parentLevel, QString::fromUtf8(c.lastChild)),
                  QString::fromUtf8(c.next))
            << c.parent << " " << c.lastChild;
    EXPECT_EQ(codeLevel(kStandard, nextChildCode(kStandard, QStringLiteral("1"), 1, QStringLiteral("1999"))), 0);
}

using ChartOfAccountsTest = AccountsFixture;

TEST_P(ChartOfAccountsTest, YearDatabaseCarriesTheStandardLevelLengths)
{
    const LevelLengths l = readLevelLengths(*db);
    EXPECT_EQ(l.len, (std::array<int, 4>{1, 4, 8, 13}));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Parent_len FROM Accounting_Lvl WHERE Acc_Lvl = 3")).toInt(), 4);
}

TEST_P(ChartOfAccountsTest, NewAccountCodesAndNothingLeftOnRefusal)
{
    ASSERT_EQ(newAccount(QStringLiteral("1")), AccountCreated);
    ASSERT_EQ(newAccount(QStringLiteral("1001")), AccountCreated);
    ASSERT_EQ(newAccount(QStringLiteral("10010001"), false), AccountCreated); // subsidiary without children
    ASSERT_EQ(newAccount(QStringLiteral("10010002"), true), AccountCreated);
    const qint64 before = count(QStringLiteral("Accounting_Code"));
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
    EXPECT_EQ(count(QStringLiteral("Accounting_Code")), before);
    EXPECT_EQ(newAccount(QStringLiteral("1001000200001")), AccountCreated);
}

TEST_P(ChartOfAccountsTest, DuplicateCodeFailsNamingThePrimaryKey)
{
    ASSERT_EQ(newAccount(QStringLiteral("1")), AccountCreated);
    try {
        newAccount(QStringLiteral("1"));
        FAIL() << "a duplicate code was accepted";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(e.constraint(), QStringLiteral("PK_Accounting_Code"));
    }
    EXPECT_EQ(count(QStringLiteral("Accounting_Code")), 1);
}

TEST_P(ChartOfAccountsTest, PostedAccountReceivesNoChild)
{
    ASSERT_EQ(newAccount(QStringLiteral("1")), AccountCreated);
    ASSERT_EQ(newAccount(QStringLiteral("1001")), AccountCreated);
    ASSERT_EQ(newAccount(QStringLiteral("10010001"), true), AccountCreated);
    const int a = db->call(QStringLiteral("New_Heads;1"), {{QStringLiteral("Sg_NuSanad"), 0}}).returnValue;
    ASSERT_GT(db->call(QStringLiteral("N_Sanad_Record;1"),
                       {{QStringLiteral("Num"), a}, {QStringLiteral("Acc_Code"), QStringLiteral("10010001")},
                        {QStringLiteral("Type"), 0}, {QStringLiteral("price"), 10000}, {QStringLiteral("NOTE"), QString()}})
                  .returnValue,
              0);
    EXPECT_EQ(newAccount(QStringLiteral("1001000100001")), AccountParentPosted);
    EXPECT_TRUE(isPostable(*db, QStringLiteral("10010001")));
}

TEST_P(ChartOfAccountsTest, ChildTakesTheGroupsNatureAndEndsTheParentsPostability)
{
    ASSERT_EQ(newAccount(QStringLiteral("3")), AccountCreated);
    ASSERT_EQ(newAccount(QStringLiteral("3001")), AccountCreated);
    ASSERT_EQ(newAccount(QStringLiteral("30010001"), true), AccountCreated);
    EXPECT_FALSE(isPostable(*db, QStringLiteral("3001"))) << "a general account is never postable";
    EXPECT_TRUE(isPostable(*db, QStringLiteral("30010001")));
    EXPECT_TRUE(canHaveChildren(*db, QStringLiteral("30010001")));
    ASSERT_EQ(newAccount(QStringLiteral("3001000100001"), true, QStringLiteral("  صندوق  ")), AccountCreated);
    EXPECT_FALSE(isPostable(*db, QStringLiteral("30010001")));
    EXPECT_TRUE(isPostable(*db, QStringLiteral("3001000100001")));
    EXPECT_FALSE(canHaveChildren(*db, QStringLiteral("3001000100001"))) << "a detail account has no children";
    const auto row = db->query(QStringLiteral("SELECT Status, Acc_Type, Has_Child FROM Accounting_Code WHERE Acc_Code = :C"),
                               {{QStringLiteral("C"), QStringLiteral("3001000100001")}});
    EXPECT_EQ(row.value(0, QStringLiteral("Status")).toString(), QStringLiteral("0"));
    EXPECT_EQ(row.value(0, QStringLiteral("Acc_Type")).toInt(), 1);
    EXPECT_EQ(accountName(*db, QStringLiteral("3001000100001")), QStringLiteral("صندوق"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM V_Tafzil")).toInt(), 1);
}

TEST_P(ChartOfAccountsTest, LookupsOfMissingCodesAreEmpty)
{
    ASSERT_EQ(newAccount(QStringLiteral("1")), AccountCreated);
    EXPECT_EQ(lastChildCode(*db, QStringLiteral("1")), QString());
    EXPECT_EQ(accountName(*db, QStringLiteral("9")), QString());
    EXPECT_FALSE(canHaveChildren(*db, QStringLiteral("9")));
    EXPECT_FALSE(isPostable(*db, QStringLiteral("9")));
    ASSERT_EQ(newAccount(QStringLiteral("1004")), AccountCreated);
    ASSERT_EQ(newAccount(QStringLiteral("1002")), AccountCreated);
    EXPECT_EQ(lastChildCode(*db, QStringLiteral("1")), QStringLiteral("1004"));
}

OUTLET_ON_ALL_ENGINES(ChartOfAccountsTest);

} // namespace

namespace {

TEST_P(ChartOfAccountsTest, ChartSurvivesBackupAndRestore)
{
    ASSERT_EQ(newAccount(QStringLiteral("1")), AccountCreated);
    ASSERT_EQ(newAccount(QStringLiteral("1001")), AccountCreated);
    db.reset();
    const QString file = inst->filePath(QStringLiteral("year.vxb"));
    inst->engine().backup(QStringLiteral("Shop_1403"), file);
    inst->engine().restore(file, QStringLiteral("Shop_1404"));
    auto restored = inst->connect(QStringLiteral("Shop_1404"));
    EXPECT_EQ(restored->scalar(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code")).toInt(), 2);
    EXPECT_EQ(readLevelLengths(*restored).len, (std::array<int, 4>{1, 4, 8, 13}));
}

} // namespace
