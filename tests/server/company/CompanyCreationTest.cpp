#include "CompanyParams.h"

#include "server/company/CompanyCreation.h"
#include "core/base/ByteCipher.h"
#include "core/base/UserNames.h"
#include "server/company/Companies.h"
#include "server/engine/SchemaRegistry.h"
#include "server/shell/Users.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QSet>

using engine::EngineKind;
using testsupport::TempInstallation;

namespace
{

const QString kAdminName = testsupport::kSampleAdminName;
const QString kAdminPass = testsupport::kSampleAdminPass;

engine::Params creationParams()
{
    return testsupport::sampleCompanyParams();
}

class CompanyCreationTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::company::registerCompanyServer();
        saved = cipherSettings(); // the program loads the installation's constants before any login name
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        inst = std::make_unique<TempInstallation>(GetParam());
        master = inst->connect();
    }
    void TearDown() override
    {
        server::company::setMinimumFreeSpaceForNewCompany(64LL * 1024 * 1024);
        master.reset();
        inst.reset();
        setCipherSettings(saved);
    }

    int create(const engine::Params& params)
    {
        return master->call(QStringLiteral("_CreateOfficeAccDB;1"), params).returnValue;
    }

    int count(const QString& sql) { return master->scalar(sql).toInt(); }

    // An existing company "قديمي" with its year, active.
    void addActiveCompany()
    {
        const int co = master
                           ->scalar(QStringLiteral("INSERT INTO Company (Co_Name, Co_DbName) VALUES "
                                                   "('قديمي', 'Old') RETURNING Co_Id"))
                           .toInt();
        master->exec(QStringLiteral("INSERT INTO Active_Co (Co_Id) VALUES (:Co)"),
                     {{QStringLiteral("Co"), co}});
        oldCoId = co;
    }

    QSet<QString> files() const
    {
        if (GetParam() != EngineKind::Sqlite)
            return {};
        const QStringList list =
            QDir(inst->config().dataFolder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        return {list.begin(), list.end()};
    }

    std::unique_ptr<TempInstallation> inst;
    std::unique_ptr<engine::Connection> master;
    int oldCoId = 0;
    CipherSettings saved;
};

TEST_P(CompanyCreationTest, CreatesYearDatabaseWithEveryRegisteredTableAndTheMasterRows)
{
    // The same registry makes a reference year database: the new company's must match it.
    inst->engine().createDatabase(QStringLiteral("Reference"), engine::DatabaseKind::Year);
    addActiveCompany();

    ASSERT_EQ(create(creationParams()), 1);

    const QString yearDb = QStringLiteral("Shop_1403");
    ASSERT_TRUE(inst->engine().databaseExists(yearDb));
    const QStringList reference = inst->engine().tableNames(QStringLiteral("Reference"));
    const QStringList made = inst->engine().tableNames(yearDb);
    EXPECT_EQ(QSet<QString>(made.begin(), made.end()), QSet<QString>(reference.begin(), reference.end()));

    // Seed rows of every module are there; the administrator comes on top.
    auto year = inst->connect(yearDb);
    auto ref = inst->connect(QStringLiteral("Reference"));
    for (const QString& table : reference) {
        if (table.compare(QStringLiteral("Users"), Qt::CaseInsensitive) == 0 ||
            table.compare(QStringLiteral("GroupWorks"), Qt::CaseInsensitive) == 0 ||
            table.startsWith(QStringLiteral("VX_"), Qt::CaseInsensitive) ||
            table.startsWith(QStringLiteral("sqlite_")))
            continue;
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
        EXPECT_EQ(year->scalar(sql).toInt(), ref->scalar(sql).toInt()) << table.toStdString();
    }

    EXPECT_EQ(year->scalar(QStringLiteral("SELECT Gw_Code FROM Users WHERE User_code = 5000")).toInt(),
              server::shell::kAdministratorsGroup);
    EXPECT_TRUE(server::shell::checkUserPassword(*year, EncipherUserName(kAdminName), kAdminPass));
    EXPECT_FALSE(
        server::shell::checkUserPassword(*year, EncipherUserName(kAdminName), QStringLiteral("other")));

    // The shipped report templates come with the company.
    EXPECT_EQ(master->scalar(QStringLiteral("SELECT COUNT(*) FROM RepItem r JOIN Company c ON c.Co_Id = r.Co_ID "
                                            "WHERE c.Co_Name = 'فروشگاه نمونه' AND r.RepFileName = 'Users'"))
                  .toInt(),
              1);

    const engine::ResultSet co =
        master->query(QStringLiteral("SELECT Co_Id, Co_Name, Co_DbName, Co_TaxCode, Co_NCode, Co_RegionName, "
                                     "Co_Tel1, Co_Logo, IsOutletInApp "
                                     "FROM Company WHERE Co_Name = 'فروشگاه نمونه'"));
    ASSERT_EQ(co.rowCount(), 1);
    const int coId = co.value(0, QStringLiteral("Co_Id")).toInt();
    EXPECT_EQ(co.value(0, QStringLiteral("Co_DbName")).toString(), QStringLiteral("Shop"));
    EXPECT_EQ(co.value(0, QStringLiteral("Co_TaxCode")).toString(), QStringLiteral("4111-22"));
    EXPECT_TRUE(co.value(0, QStringLiteral("Co_RegionName")).isNull());
    EXPECT_EQ(co.value(0, QStringLiteral("Co_Logo")).toByteArray(), QByteArray("BMlogo"));
    EXPECT_EQ(co.value(0, QStringLiteral("IsOutletInApp")).toInt(), 1);

    const engine::ResultSet y = master->query(
        QStringLiteral(
            "SELECT Year_Id, Year_Sall, Year_Name, Year_BeginDate, Year_LastDate, Year_DbNAme FROM Years "
            "WHERE Co_Id = :Co"),
        {{QStringLiteral("Co"), coId}});
    ASSERT_EQ(y.rowCount(), 1);
    const int yearId = y.value(0, QStringLiteral("Year_Id")).toInt();
    EXPECT_EQ(y.value(0, QStringLiteral("Year_Sall")).toInt(), 1403);
    EXPECT_EQ(y.value(0, QStringLiteral("Year_DbNAme")).toString(), yearDb);
    EXPECT_EQ(y.value(0, QStringLiteral("Year_BeginDate")).toString(), QStringLiteral("2024-03-20 00:00:00"));

    EXPECT_EQ(master->scalar(QStringLiteral("SELECT Co_Id FROM Active_Co")).toInt(), coId);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Active_Co")), 1);
    const engine::ResultSet a = master->query(QStringLiteral("SELECT A_Year, F_Year, L_Year FROM Active_Year "
                                                             "WHERE Co_Id = :Co"),
                                              {{QStringLiteral("Co"), coId}});
    ASSERT_EQ(a.rowCount(), 1);
    for (const char* column : {"A_Year", "F_Year", "L_Year"})
        EXPECT_EQ(a.value(0, QLatin1String(column)).toInt(), yearId) << column;
    EXPECT_EQ(master
                  ->scalar(QStringLiteral("SELECT DB_Ver FROM Co_Options WHERE Co_Id = :Co"),
                           {{QStringLiteral("Co"), coId}})
                  .toString(),
              QStringLiteral("4.0.4.6"));
    EXPECT_EQ(master
                  ->scalar(QStringLiteral("SELECT Accountingkind FROM Co_Options WHERE Co_Id = :Co"),
                           {{QStringLiteral("Co"), coId}})
                  .toInt(),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Co_POptions")), 1);
}

struct Refusal {
    const char* what;
    const char* param;
    QVariant value;
    int code;
};

TEST_P(CompanyCreationTest, RefusalsLeaveNoDatabaseAndNoMasterRows)
{
    const QString longName = QString(71, u'ن');
    const Refusal cases[] = {
        {"empty database name", "NewDb_Name", QStringLiteral("  "), server::company::kCreateBadDatabase},
        {"digit in the name", "NewDb_Name", QStringLiteral("Shop1"), server::company::kCreateBadDatabase},
        {"blank inside the name", "NewDb_Name", QStringLiteral("Sh op"), server::company::kCreateBadDatabase},
        {"Persian letters", "NewDb_Name", QStringLiteral("فروشگاه"), server::company::kCreateBadDatabase},
        {"eleven letters", "NewDb_Name", QStringLiteral("Abcdefghijk"), server::company::kCreateBadDatabase},
        {"path in the name", "NewDb_Name", QStringLiteral("../evil"), server::company::kCreateBadDatabase},
        {"quote in the name", "NewDb_Name", QStringLiteral("a';DROP"), server::company::kCreateBadDatabase},
        {"name of a company's database", "NewDb_Name", QStringLiteral("OLD"),
         server::company::kCreateBadDatabase},
        {"empty company name", "Co_Name", QStringLiteral("   "), server::company::kCreateBadCompany},
        {"71-character company name", "Co_Name", longName, server::company::kCreateBadCompany},
        {"no administrator name", "AdminUName", QString(), server::company::kCreateBadCompany},
        {"no administrator password", "AdminUPass", QString(), server::company::kCreateBadCompany},
        // Found only when the Company row is written, after the year database was made.
        {"company name in use", "Co_Name", QStringLiteral("قديمي"), server::company::kCreateBadCompany},
        {"year before 1380", "Co_Sal", 1379, server::company::kCreateBadMasterRows},
        {"end before start", "Sal_EDate", QDateTime(QDate(2024, 1, 1), QTime(0, 0)),
         server::company::kCreateBadMasterRows},
        {"no start date", "Sal_BDate", QVariant(), server::company::kCreateBadMasterRows},
        {"schema of another patch", "lastDBPatch", 9999, server::company::kCreateBadTemplate},
    };
    addActiveCompany();
    const QStringList databasesBefore = inst->engine().databases();
    const QSet<QString> filesBefore = files();
    for (const Refusal& c : cases) {
        engine::Params p = creationParams();
        p.insert(QLatin1String(c.param), c.value);
        EXPECT_EQ(create(p), c.code) << c.what;
        EXPECT_EQ(inst->engine().databases(), databasesBefore) << c.what;
        EXPECT_EQ(files(), filesBefore) << c.what;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Company")), 1) << c.what;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Years")), 0) << c.what;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Co_Options")), 0) << c.what;
        EXPECT_EQ(master->scalar(QStringLiteral("SELECT Co_Id FROM Active_Co")).toInt(), oldCoId) << c.what;
    }
    // The name is still free after all those refusals.
    EXPECT_EQ(create(creationParams()), 1);
}

TEST_P(CompanyCreationTest, ExistingDatabaseOfTheNameIsRefused)
{
    for (const QString& existing : {QStringLiteral("Shop_1403"), QStringLiteral("shop")}) {
        inst->engine().createDatabase(existing, engine::DatabaseKind::Year);
        EXPECT_EQ(create(creationParams()), server::company::kCreateBadDatabase) << existing.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Company")), 0);
        inst->engine().dropDatabase(existing);
    }
}

TEST_P(CompanyCreationTest, TooLittleFreeSpaceIsRefusedOnTheEmbeddedEngine)
{
    server::company::setMinimumFreeSpaceForNewCompany(std::numeric_limits<qint64>::max());
    const int code = create(creationParams());
    if (GetParam() == EngineKind::Sqlite) {
        EXPECT_EQ(code, server::company::kCreateNoSpace);
        EXPECT_FALSE(inst->engine().databaseExists(QStringLiteral("Shop_1403")));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Company")), 0);
    } else {
        EXPECT_EQ(code, 1); // the PostgreSQL server keeps its own space
    }
}

TEST_P(CompanyCreationTest, SecondCompanyBecomesTheActiveOne)
{
    ASSERT_EQ(create(creationParams()), 1);
    engine::Params p = creationParams();
    p.insert(QStringLiteral("Co_Name"), QStringLiteral("شرکت دوم"));
    p.insert(QStringLiteral("NewDb_Name"), QStringLiteral("Second"));
    ASSERT_EQ(create(p), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Active_Co")), 1);
    EXPECT_EQ(
        master->scalar(QStringLiteral("SELECT Co_Name FROM Company C JOIN Active_Co A ON A.Co_Id = C.Co_Id"))
            .toString(),
        QStringLiteral("شرکت دوم"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Active_Year")), 2);
    EXPECT_TRUE(inst->engine().databaseExists(QStringLiteral("Second_1403")));
}

OUTLET_ON_ALL_ENGINES(CompanyCreationTest);

TEST(CompanyDbName, OnlyUpToTenLatinLetters)
{
    const std::pair<const char*, bool> cases[] = {
        {"Shop", true},   {"a", true},      {"ABCDEFGHIJ", true}, {"ABCDEFGHIJK", false}, {"", false},
        {"Shop_", false}, {"Sh-op", false}, {"Shop1", false},     {" Shop", false},       {"Şhop", false},
    };
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(server::company::isValidCompanyDbName(QString::fromUtf8(name)), ok) << name;
    EXPECT_EQ(server::company::yearDatabaseName(QStringLiteral("Shop"), 1403), QStringLiteral("Shop_1403"));
}

} // namespace
