// Invoice additions and deductions: New_OU;1 and Del_OU;1 on a year database with the seed chart.
#include "support/TestInstallation.h"

#include "base/Currency.h"
#include "server/Modules.h"
#include "server/company/OuProcedures.h"
#include "server/core/UsageChecks.h"
#include "server/engine/EngineError.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using namespace server::company;

namespace
{

const QString kOtherIncome = u"40020001"_s; // postable level-3 account of the seed chart
const QString kExpenses = u"60010001"_s;

class OuProceduresTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        // Stand-ins for the tables of the invoice subsystems that will refer to a definition.
        db->exec(uR"sql(CREATE TABLE FixIssuedOU (H_Id INT NOT NULL, OU_Id INT NOT NULL))sql"_s);
        db->exec(uR"sql(CREATE TABLE FixTmpOU (H_Id INT NOT NULL, OU_Id INT NOT NULL))sql"_s);
        server::core::registerUsageCheck({QLatin1String(kOuUsageSubject), kOuIssuedOrder + 1, OuUsedInIssued,
                                          uR"sql(SELECT 1 FROM FixIssuedOU WHERE OU_Id = :Key)sql"_s,
                                          u"FixIssuedOU"_s});
        server::core::registerUsageCheck(
            {QLatin1String(kOuUsageSubject), kOuTemporaryOrder, OuUsedInTemporary,
             uR"sql(SELECT 1 FROM FixTmpOU WHERE OU_Id = :Key)sql"_s, u"FixTmpOU"_s});
    }

    static engine::Params definition(int useType, bool addition, const QString& account, const QString& desc)
    {
        return {{u"Use_Type"_s, useType},
                {u"Kind"_s, addition},
                {u"AccCode"_s, account},
                {u"Def_Desc"_s, desc},
                {u"IsActive"_s, true},
                {u"OU_DefPercent"_s, QVariant::fromValue(Currency())},
                {u"OU_DefPrice"_s, QVariant::fromValue(Currency())},
                {u"OU_AutoCalc"_s, 0}};
    }

    int newOu(const engine::Params& p) { return db->call(u"New_OU;1"_s, p).returnValue; }
    int delOu(const QVariant& id) { return db->call(u"Del_OU;1"_s, {{u"OU_ID"_s, id}}).returnValue; }
    int count(const QString& where = u"1 = 1"_s)
    {
        return db->scalar(uR"sql(SELECT COUNT(*) FROM OU WHERE %1)sql"_s.arg(where)).toInt();
    }
    qint64 idOf(const QString& desc)
    {
        return db->scalar(uR"sql(SELECT OU_Id FROM OU WHERE OU_Def_Desc = :D)sql"_s, {{u"D"_s, desc}})
            .toLongLong();
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(OuProceduresTest, CreatesTheDefinitionWithTrimmedTextsAndExactDefaults)
{
    engine::Params p = definition(1, true, u" 40020001 "_s, u"  هزينه حمل  "_s);
    p.insert(u"OU_DefPercent"_s, QVariant::fromValue(Currency::fromRaw(125000))); // 12.5
    p.insert(u"OU_AutoCalc"_s, 1);
    p.insert(u"IsActive"_s, false);
    ASSERT_EQ(newOu(p), OuCreated);

    const engine::ResultSet rows = db->query(uR"sql(
            SELECT OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive, OU_AutoCalc, OU_DefPercent,
            OU_DefPrice, OU_Amalkard FROM OU)sql"_s);
    ASSERT_EQ(rows.rowCount(), 1);
    const engine::Row& r = rows.rows[0];
    EXPECT_EQ(r[0].toInt(), 1);
    EXPECT_EQ(r[1].toInt(), 1);
    EXPECT_EQ(r[2].toString(), kOtherIncome);
    EXPECT_EQ(r[3].toString(), u"هزينه حمل"_s);
    EXPECT_EQ(r[4].toInt(), 0);
    EXPECT_EQ(r[5].toInt(), 1);
    EXPECT_EQ(r[6].toLongLong(), 125000);
    EXPECT_EQ(r[7].toLongLong(), 0);
    EXPECT_EQ(r[8].toInt(), 0);
}

TEST_P(OuProceduresTest, NewOuAnswersDuplicateBeforeAccountAndWritesNothingWhenRefused)
{
    ASSERT_EQ(newOu(definition(0, true, kExpenses, u"حمل"_s)), OuCreated);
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
    db->exec(uR"sql(
        INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child)
        VALUES ('4002000100001', 'تفصيلي', 4, '40020001', 0))sql"_s);
    db->exec(uR"sql(UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Code = '40020001')sql"_s);
    EXPECT_EQ(newOu(definition(1, true, kOtherIncome, u"بسته بندي"_s)), OuAccountInvalid);
    EXPECT_EQ(newOu(definition(1, true, u"4002000100001"_s, u"بسته بندي"_s)), OuCreated);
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
        p.insert(u"OU_DefPercent"_s, c.percent);
        p.insert(u"OU_DefPrice"_s, c.price);
        p.insert(u"OU_AutoCalc"_s, c.autoCalc);
        EXPECT_THROW(newOu(p), engine::EngineError) << c.what;
    }
    EXPECT_EQ(count(), 0);
    // The limits themselves are accepted: 100 percent, and an amount on a sales deduction.
    engine::Params full = definition(1, true, kOtherIncome, u"کامل"_s);
    full.insert(u"OU_DefPercent"_s, 1000000);
    full.insert(u"OU_AutoCalc"_s, 1);
    EXPECT_EQ(newOu(full), OuCreated);
    engine::Params amount = definition(1, false, kExpenses, u"مبلغ"_s);
    amount.insert(u"OU_DefPrice"_s, QVariant::fromValue(Currency::fromUnits(5000)));
    amount.insert(u"OU_AutoCalc"_s, 1);
    EXPECT_EQ(newOu(amount), OuCreated);
}

TEST_P(OuProceduresTest, AnEditToAUsedNameIsReportedByTheIndexName)
{
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, u"حمل"_s)), OuCreated);
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, u"بيمه"_s)), OuCreated);
    try {
        db->exec(uR"sql(UPDATE OU SET OU_Def_Desc = 'حمل' WHERE OU_Id = :Id)sql"_s,
                 {{u"Id"_s, idOf(u"بيمه"_s)}});
        FAIL() << "two definitions of one name";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(e.constraint(), u"IX_OU"_s);
    }
    EXPECT_EQ(count(u"OU_Def_Desc = 'بيمه'"_s), 1);
}

TEST_P(OuProceduresTest, DelOuDeletesAnUnusedDefinition)
{
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, u"حمل"_s)), OuCreated);
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, u"بيمه"_s)), OuCreated);
    EXPECT_EQ(delOu(idOf(u"حمل"_s)), OuDeleted);
    EXPECT_EQ(count(u"OU_Def_Desc = 'حمل'"_s), 0);
    EXPECT_EQ(count(), 1);
}

TEST_P(OuProceduresTest, DelOuRefusesWhileAnythingNamesTheDefinition)
{
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, u"حمل"_s)), OuCreated);
    const qint64 id = idOf(u"حمل"_s);
    const engine::Params key{{u"Id"_s, id}};
    struct Case {
        const char* what;
        const char* setUp; // with the definition's id bound as :Id
        const char* clear; // run before it, or null
        int expected;
    };
    const Case cases[] = {
        {"a temporary invoice", R"sql(INSERT INTO FixTmpOU (H_Id, OU_Id) VALUES (7, :Id))sql", nullptr,
         OuUsedInTemporary},
        {"an issued document as well: it is told first",
         R"sql(INSERT INTO FixIssuedOU (H_Id, OU_Id) VALUES (3, :Id))sql", nullptr, OuUsedInIssued},
        {"only an issued document", R"sql(DELETE FROM FixTmpOU)sql", nullptr, OuUsedInIssued},
        {"only the mark the issuing procedures leave",
         R"sql(UPDATE OU SET OU_Amalkard = 1 WHERE OU_Id = :Id)sql", R"sql(DELETE FROM FixIssuedOU)sql",
         OuUsedInIssued},
    };
    for (const Case& c : cases) {
        if (c.clear)
            db->exec(QString::fromUtf8(c.clear));
        db->exec(QString::fromUtf8(c.setUp), key);
        EXPECT_EQ(delOu(id), c.expected) << c.what;
        EXPECT_EQ(count(), 1) << c.what;
    }
    db->exec(uR"sql(UPDATE OU SET OU_Amalkard = 0)sql"_s);
    EXPECT_EQ(delOu(id), OuDeleted);
}

TEST_P(OuProceduresTest, DelOuOfAMissingDefinitionFails)
{
    ASSERT_EQ(newOu(definition(1, true, kOtherIncome, u"حمل"_s)), OuCreated);
    EXPECT_EQ(delOu(idOf(u"حمل"_s) + 1), OuDeleteFailed);
    EXPECT_EQ(delOu(QVariant()), OuDeleteFailed);
    EXPECT_EQ(count(), 1);
}

OUTLET_ON_ALL_ENGINES(OuProceduresTest);

} // namespace
