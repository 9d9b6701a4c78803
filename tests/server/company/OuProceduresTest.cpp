// Invoice additions and deductions: New_OU;1 and Del_OU;1 on a year database with the seed chart.
#include "support/TestInstallation.h"

#include "core/base/Currency.h"
#include "server/Modules.h"
#include "server/company/OuProcedures.h"
#include "server/core/UsageChecks.h"
#include "server/engine/EngineError.h"

using engine::EngineKind;
using namespace server::company;

namespace
{

const QString kOtherIncome = QStringLiteral("40020001"); // postable level-3 account of the seed chart
const QString kExpenses = QStringLiteral("60010001");

class OuProceduresTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
        // Stand-ins for the tables of the invoice subsystems that will refer to a definition.
        db->exec(QStringLiteral("CREATE TABLE FixIssuedOU (H_Id INT NOT NULL, OU_Id INT NOT NULL)"));
        db->exec(QStringLiteral("CREATE TABLE FixTmpOU (H_Id INT NOT NULL, OU_Id INT NOT NULL)"));
        server::core::registerUsageCheck({QLatin1String(kOuUsageSubject), kOuIssuedOrder + 1, OuUsedInIssued,
                                          QStringLiteral("SELECT 1 FROM FixIssuedOU WHERE OU_Id = :Key"),
                                          QStringLiteral("FixIssuedOU")});
        server::core::registerUsageCheck(
            {QLatin1String(kOuUsageSubject), kOuTemporaryOrder, OuUsedInTemporary,
             QStringLiteral("SELECT 1 FROM FixTmpOU WHERE OU_Id = :Key"), QStringLiteral("FixTmpOU")});
    }

    static engine::Params definition(int useType, bool addition, const QString& account, const QString& desc)
    {
        return {{QStringLiteral("Use_Type"), useType},
                {QStringLiteral("Kind"), addition},
                {QStringLiteral("AccCode"), account},
                {QStringLiteral("Def_Desc"), desc},
                {QStringLiteral("IsActive"), true},
                {QStringLiteral("OU_DefPercent"), QVariant::fromValue(Currency())},
                {QStringLiteral("OU_DefPrice"), QVariant::fromValue(Currency())},
                {QStringLiteral("OU_AutoCalc"), 0}};
    }

    int newOu(const engine::Params& p) { return db->call(QStringLiteral("New_OU;1"), p).returnValue; }
    int delOu(const QVariant& id)
    {
        return db->call(QStringLiteral("Del_OU;1"), {{QStringLiteral("OU_ID"), id}}).returnValue;
    }
    int count(const QString& where = QStringLiteral("1 = 1"))
    {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM OU WHERE %1").arg(where)).toInt();
    }
    qint64 idOf(const QString& desc)
    {
        return db
            ->scalar(QStringLiteral("SELECT OU_Id FROM OU WHERE OU_Def_Desc = :D"),
                     {{QStringLiteral("D"), desc}})
            .toLongLong();
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(OuProceduresTest, CreatesTheDefinitionWithTrimmedTextsAndExactDefaults)
{
    engine::Params p = definition(1, true, QStringLiteral(" 40020001 "), QStringLiteral("  هزينه حمل  "));
    p.insert(QStringLiteral("OU_DefPercent"), QVariant::fromValue(Currency::fromRaw(125000))); // 12.5
    p.insert(QStringLiteral("OU_AutoCalc"), 1);
    p.insert(QStringLiteral("IsActive"), false);
    ASSERT_EQ(newOu(p), OuCreated);

    const engine::ResultSet rows = db->query(QStringLiteral(
        "SELECT OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive, OU_AutoCalc, OU_DefPercent, "
        "OU_DefPrice, OU_Amalkard FROM OU"));
    ASSERT_EQ(rows.rowCount(), 1);
    const engine::Row& r = rows.rows[0];
    EXPECT_EQ(r[0].toInt(), 1);
    EXPECT_EQ(r[1].toInt(), 1);
    EXPECT_EQ(r[2].toString(), kOtherIncome);
    EXPECT_EQ(r[3].toString(), QStringLiteral("هزينه حمل"));
    EXPECT_EQ(r[4].toInt(), 0);
    EXPECT_EQ(r[5].toInt(), 1);
    EXPECT_EQ(r[6].toLongLong(), 125000);
    EXPECT_EQ(r[7].toLongLong(), 0);
    EXPECT_EQ(r[8].toInt(), 0);
}

TEST_P(OuProceduresTest, NewOuAnswersDuplicateBeforeAccountAndWritesNothingWhenRefused)
{
    ASSERT_EQ(newOu(definition(0, true, kExpenses, QStringLiteral("حمل"))), OuCreated);
    struct Case {
        int useType;
        bool addition;
        const char* account;
        const char* desc;
        int expected;
    };
    const Case cases[] = {
        {0, true, "60010001", "حمل", OuDuplicate},
        {0, true, "60010001", " حمل ", OuDuplicate},     // compared trimmed
        {0, true, "4", "حمل", OuDuplicate},              // the duplicate is told first
        {0, true, "6001", "بيمه", OuAccountInvalid},     // a heading of level 2
        {0, true, "6", "بيمه", OuAccountInvalid},        // a group
        {0, true, "99999999", "بيمه", OuAccountInvalid}, // not in the chart
        {0, true, "", "بيمه", OuAccountInvalid},
        {0, false, "40020001", "حمل", OuCreated}, // the same name in the other direction
        {2, true, "60010001", "حمل", OuCreated},  // and for another invoice kind
    };
    int expectedRows = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(
            newOu(definition(c.useType, c.addition, QString::fromUtf8(c.account), QString::fromUtf8(c.desc))),
            c.expected)
            << c.account << " " << c.desc;
        expectedRows += c.expected == OuCreated ? 1 : 0;
        EXPECT_EQ(count(), expectedRows) << c.account << " " << c.desc;
    }
}

TEST_P(OuProceduresTest, AnAccountThatGainedChildrenIsNoLongerPostable)
{
    db->exec(QStringLiteral("INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child) "
                            "VALUES ('4002000100001', 'تفصيلي', 4, '40020001', 0)"));
    db->exec(QStringLiteral("UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Code = '40020001'"));
    EXPECT_EQ(newOu(definition(1, true, kOtherIncome, QStringLiteral("بسته بندي"))), OuAccountInvalid);
    EXPECT_EQ(newOu(definition(1, true, QStringLiteral("4002000100001"), QStringLiteral("بسته بندي"))),
              OuCreated);
}

TEST_P(OuProceduresTest, TheTableRefusesAutomaticDefaultsOutsideTheSalesListsAndOutOfRange)
{
    struct Case {
        const char* what;
        int useType;
        qint64 percent;
        qint64 price;
        int autoCalc;
    };
    const Case cases[] = {
        {"automatic on a purchase list", 0, 50000, 0, 1},
        {"automatic on a sales return list", 3, 0, 10000, 1},
        {"automatic with both defaults", 1, 50000, 10000, 1},
        {"automatic with neither default", 1, 0, 0, 1},
        {"a percent above 100", 1, 1000100, 0, 1},
        {"a default without automatic calculation", 1, 50000, 0, 0},
        {"a negative amount", 1, 0, -10000, 1},
    };
    for (const Case& c : cases) {
        engine::Params p = definition(c.useType, true, kOtherIncome, QString::fromUtf8(c.what));
        p.insert(QStringLiteral("OU_DefPercent"), c.percent);
        p.insert(QStringLiteral("OU_DefPrice"), c.price);
        p.insert(QStringLiteral("OU_AutoCalc"), c.autoCalc);
        EXPECT_THROW(newOu(p), engine::EngineError) << c.what;
    }
    EXPECT_EQ(count(), 0);
    // The limits themselves are accepted: 100 percent, and an amount on a sales deduction.
    engine::Params full = definition(1, true, kOtherIncome, QStringLiteral("کامل"));
    full.insert(QStringLiteral("OU_DefPercent"), 1000000);
    full.insert(QStringLiteral("OU_AutoCalc"), 1);
    EXPECT_EQ(newOu(full), OuCreated);
    engine::Params amount = definition(1, false, kExpenses, QStringLiteral("مبلغ"));
    amount.insert(QStringLiteral("OU_DefPrice"), QVariant::fromValue(Currency::fromUnits(5000)));
    amount.insert(QStringLiteral("OU_AutoCalc"), 1);
    EXPECT_EQ(newOu(amount), OuCreated);
}

TEST_P(OuProceduresTest, AnEditToAUsedNameIsReportedByTheIndexName)
{
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, QStringLiteral("حمل"))), OuCreated);
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, QStringLiteral("بيمه"))), OuCreated);
    try {
        db->exec(QStringLiteral("UPDATE OU SET OU_Def_Desc = 'حمل' WHERE OU_Id = :Id"),
                 {{QStringLiteral("Id"), idOf(QStringLiteral("بيمه"))}});
        FAIL() << "two definitions of one name";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(e.constraint(), QStringLiteral("IX_OU"));
    }
    EXPECT_EQ(count(QStringLiteral("OU_Def_Desc = 'بيمه'")), 1);
}

TEST_P(OuProceduresTest, DelOuDeletesAnUnusedDefinition)
{
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, QStringLiteral("حمل"))), OuCreated);
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, QStringLiteral("بيمه"))), OuCreated);
    EXPECT_EQ(delOu(idOf(QStringLiteral("حمل"))), OuDeleted);
    EXPECT_EQ(count(QStringLiteral("OU_Def_Desc = 'حمل'")), 0);
    EXPECT_EQ(count(), 1);
}

TEST_P(OuProceduresTest, DelOuRefusesWhileAnythingNamesTheDefinition)
{
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, QStringLiteral("حمل"))), OuCreated);
    const qint64 id = idOf(QStringLiteral("حمل"));
    const engine::Params key{{QStringLiteral("Id"), id}};
    struct Case {
        const char* what;
        const char* setUp; // with the definition's id bound as :Id
        const char* clear; // run before it, or null
        int expected;
    };
    const Case cases[] = {
        {"a temporary invoice", "INSERT INTO FixTmpOU (H_Id, OU_Id) VALUES (7, :Id)", nullptr,
         OuUsedInTemporary},
        {"an issued document as well: it is told first",
         "INSERT INTO FixIssuedOU (H_Id, OU_Id) VALUES (3, :Id)", nullptr, OuUsedInIssued},
        {"only an issued document", "DELETE FROM FixTmpOU", nullptr, OuUsedInIssued},
        {"only the mark the issuing procedures leave", "UPDATE OU SET OU_Amalkard = 1 WHERE OU_Id = :Id",
         "DELETE FROM FixIssuedOU", OuUsedInIssued},
    };
    for (const Case& c : cases) {
        if (c.clear)
            db->exec(QString::fromUtf8(c.clear));
        db->exec(QString::fromUtf8(c.setUp), key);
        EXPECT_EQ(delOu(id), c.expected) << c.what;
        EXPECT_EQ(count(), 1) << c.what;
    }
    db->exec(QStringLiteral("UPDATE OU SET OU_Amalkard = 0"));
    EXPECT_EQ(delOu(id), OuDeleted);
}

TEST_P(OuProceduresTest, DelOuOfAMissingDefinitionFails)
{
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, QStringLiteral("حمل"))), OuCreated);
    EXPECT_EQ(delOu(idOf(QStringLiteral("حمل")) + 1), OuDeleteFailed);
    EXPECT_EQ(delOu(QVariant()), OuDeleteFailed);
    EXPECT_EQ(count(), 1);
}

OUTLET_ON_ALL_ENGINES(OuProceduresTest);

} // namespace
