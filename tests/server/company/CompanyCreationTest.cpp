/*
 * Runs the company creation procedure through the master connection and checks what it leaves
 * behind. A successful call must produce a year database equal to a reference one, plus the
 * administrator, and the matching rows in the master tables; a refused call must return its code
 * and leave databases, files and master rows as they were. The fixture sets the cipher and
 * registers the server before making the installation, and puts back the process-wide settings
 * afterwards. A last test checks the naming rule for databases without an engine.
 */
#include "CompanyParams.h"

#include "base/ByteCipher.h"
#include "base/UserNames.h"
#include "server/company/Companies.h"
#include "server/company/CompanyCreation.h"
#include "server/engine/SchemaRegistry.h"
#include "server/shell/Users.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::TempInstallation;

namespace
{

// Has to be the administrator that sampleCompanyParams passes to the procedure, since the first
// test checks the login of the created user with this name and password.
const QString kAdminName = testsupport::kSampleAdminName;
const QString kAdminPass = testsupport::kSampleAdminPass;

// Returns a fresh set on each call, so a test can overwrite single entries without affecting the
// next.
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
        // Set before anything enciphers a user name: the name stored at creation and the one the
        // test enciphers for the password check agree only under the same key.
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        inst = std::make_unique<TempInstallation>(GetParam());
        master = inst->connect();
    }
    void TearDown() override
    {
        // One test raises this limit beyond any disk. It outlives the fixture, so leaving it would
        // make later creations on the embedded engine fail for lack of space.
        server::company::setMinimumFreeSpaceForNewCompany(64LL * 1024 * 1024);
        master.reset();
        inst.reset();
        // Comes last, after the connection and the installation that worked with the test key are
        // gone.
        setCipherSettings(saved);
    }

    // A refusal arrives as a return value, so tests compare the code directly with the constants
    // of server::company.
    int create(const engine::Params& params)
    {
        return master->call(u"_CreateOfficeAccDB;1"_s, params).returnValue;
    }

    int count(const QString& sql) { return master->scalar(sql).toInt(); }

    // An existing company "قديمي" with its year, active.
    void addActiveCompany()
    {
        // RETURNING hands back the generated id from the insert itself, so no second query is
        // needed to find the new company.
        const int co = master
                           ->scalar(uR"sql(
                               INSERT INTO Company (Co_Name, Co_DbName) VALUES
                               ('قديمي', 'Old') RETURNING Co_Id)sql"_s)
                           .toInt();
        master->exec(uR"sql(INSERT INTO Active_Co (Co_Id) VALUES (:Co))sql"_s, {{u"Co"_s, co}});
        oldCoId = co;
    }

    // Lists the data folder where the embedded engine keeps its databases, to catch half-made
    // files that the engine's own list might not show. For other engines the set is empty, so
    // before and after compare as equal. A set is used because the order of entries does not
    // matter.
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
    // Id of the company made by addActiveCompany, kept to check that a refused creation leaves
    // that company active.
    int oldCoId = 0;
    CipherSettings saved;
};

TEST_P(CompanyCreationTest, CreatesYearDatabaseWithEveryRegisteredTableAndTheMasterRows)
{
    // The same registry makes a reference year database: the new company's must match it.
    inst->engine().createDatabase(u"Reference"_s, engine::DatabaseKind::Year);
    // With another company active beforehand, the checks on Active_Co show that creation replaces
    // the active company and does not add a second one.
    addActiveCompany();

    // An ASSERT, because the checks that follow would only pile up errors if there were no new
    // company.
    ASSERT_EQ(create(creationParams()), server::company::kCompanyCreated);

    const QString yearDb = u"Shop_1403"_s;
    ASSERT_TRUE(inst->engine().databaseExists(yearDb));
    const QStringList reference = inst->engine().tableNames(u"Reference"_s);
    const QStringList made = inst->engine().tableNames(yearDb);
    // Compared as sets, since the engine's order of table names has no meaning here.
    EXPECT_EQ(QSet<QString>(made.begin(), made.end()), QSet<QString>(reference.begin(), reference.end()));

    // Seed rows of every module are there; the administrator comes on top.
    auto year = inst->connect(yearDb);
    auto ref = inst->connect(u"Reference"_s);
    for (const QString& table : reference) {
        // These tables are left out of the count: creation adds the administrator, the group and
        // its rights to the first three, and names beginning with sqlite_ are internal to SQLite.
        if (table.compare(u"Users"_s, Qt::CaseInsensitive) == 0 ||
            table.compare(u"GroupWorks"_s, Qt::CaseInsensitive) == 0 ||
            table.compare(u"Group_Access"_s, Qt::CaseInsensitive) == 0 ||
            table.startsWith(u"VX_"_s, Qt::CaseInsensitive) || table.startsWith(u"sqlite_"_s))
            continue;
        // A table name cannot be bound as a parameter, so it is put into the text; it comes from
        // the engine's own list.
        const QString sql = uR"sql(SELECT COUNT(*) FROM %1)sql"_s.arg(table);
        EXPECT_EQ(year->scalar(sql).toInt(), ref->scalar(sql).toInt()) << table.toStdString();
    }

    EXPECT_EQ(year->scalar(uR"sql(SELECT Gw_Code FROM Users WHERE User_code = 5000)sql"_s).toInt(),
              server::shell::kAdministratorsGroup);
    // The administrators hold every right of the rights tree, and no group else any.
    EXPECT_EQ(year->scalar(uR"sql(
                  SELECT COUNT(*) FROM ActionScript a JOIN Group_Access g
                  ON g.AC_CODE = CAST(a.Ac_Code AS VARCHAR(20)) AND g.GW_CODE = 70000)sql"_s)
                  .toInt(),
              ref->scalar(uR"sql(SELECT COUNT(*) FROM ActionScript)sql"_s).toInt());
    // The count above covers rights held by group 70000, this one all rows of the table. Both
    // equal the size of the rights tree, which leaves no room for a row of another group.
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Group_Access)sql"_s).toInt(),
              ref->scalar(uR"sql(SELECT COUNT(*) FROM ActionScript)sql"_s).toInt());
    EXPECT_TRUE(server::shell::checkUserPassword(*year, EncipherUserName(kAdminName), kAdminPass));
    // The wrong password must fail, or the check above would also pass with a function that
    // accepts anything.
    EXPECT_FALSE(server::shell::checkUserPassword(*year, EncipherUserName(kAdminName), u"other"_s));

    // The shipped report templates come with the company.
    EXPECT_EQ(master
                  ->scalar(uR"sql(
                      SELECT COUNT(*) FROM RepItem r JOIN Company c ON c.Co_Id = r.Co_ID
                      WHERE c.Co_Name = 'فروشگاه نمونه' AND r.RepFileName = 'Users')sql"_s)
                  .toInt(),
              1);

    const engine::ResultSet co = master->query(uR"sql(
            SELECT Co_Id, Co_Name, Co_DbName, Co_TaxCode, Co_NCode, Co_RegionName,
            Co_Tel1, Co_Logo, IsOutletInApp
            FROM Company WHERE Co_Name = 'فروشگاه نمونه')sql"_s);
    ASSERT_EQ(co.rowCount(), 1);
    const int coId = co.value(0, u"Co_Id"_s).toInt();
    EXPECT_EQ(co.value(0, u"Co_DbName"_s).toString(), u"Shop"_s);
    EXPECT_EQ(co.value(0, u"Co_TaxCode"_s).toString(), u"4111-22"_s);
    // A missing region is stored as NULL and not as empty text.
    EXPECT_TRUE(co.value(0, u"Co_RegionName"_s).isNull());
    // The logo has to come back byte for byte, which shows that it is stored as binary data.
    EXPECT_EQ(co.value(0, u"Co_Logo"_s).toByteArray(), QByteArray("BMlogo"));
    EXPECT_EQ(co.value(0, u"IsOutletInApp"_s).toInt(), 1);

    const engine::ResultSet y = master->query(uR"sql(
            SELECT Year_Id, Year_Sall, Year_Name, Year_BeginDate, Year_LastDate, Year_DbNAme FROM Years
            WHERE Co_Id = :Co)sql"_s,
                                              {{u"Co"_s, coId}});
    ASSERT_EQ(y.rowCount(), 1);
    const int yearId = y.value(0, u"Year_Id"_s).toInt();
    EXPECT_EQ(y.value(0, u"Year_Sall"_s).toInt(), 1403);
    EXPECT_EQ(y.value(0, u"Year_DbNAme"_s).toString(), yearDb);
    // 20 March 2024 is the first day of 1403, stored as text with midnight as its time.
    EXPECT_EQ(y.value(0, u"Year_BeginDate"_s).toString(), u"2024-03-20 00:00:00"_s);

    EXPECT_EQ(master->scalar(uR"sql(SELECT Co_Id FROM Active_Co)sql"_s).toInt(), coId);
    // scalar reads just one value, so the count is needed to show that the old company's row is
    // gone.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Active_Co)sql"_s), 1);
    const engine::ResultSet a = master->query(uR"sql(
        SELECT A_Year, F_Year, L_Year FROM Active_Year
        WHERE Co_Id = :Co)sql"_s,
                                              {{u"Co"_s, coId}});
    ASSERT_EQ(a.rowCount(), 1);
    // All three columns hold the Year_Id of the row in Years, not the number 1403. With one year,
    // the active, first and last are the same.
    for (const char* column : {"A_Year", "F_Year", "L_Year"})
        EXPECT_EQ(a.value(0, QLatin1String(column)).toInt(), yearId) << column;
    EXPECT_EQ(master->scalar(uR"sql(SELECT DB_Ver FROM Co_Options WHERE Co_Id = :Co)sql"_s, {{u"Co"_s, coId}})
                  .toString(),
              u"4.0.4.6"_s);
    EXPECT_EQ(
        master
            ->scalar(uR"sql(SELECT Accountingkind FROM Co_Options WHERE Co_Id = :Co)sql"_s, {{u"Co"_s, coId}})
            .toInt(),
        1);
    // The chosen valuation ("f", first in first out) as the stock service reads it.
    EXPECT_EQ(
        master->scalar(uR"sql(SELECT Arzesh_Kind FROM Co_Options WHERE Co_Id = :Co)sql"_s, {{u"Co"_s, coId}})
            .toString(),
        u"F"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Co_POptions)sql"_s), 1);
}

// One refused creation: value replaces the entry param in otherwise valid parameters, and code is
// the expected return value.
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
        {"empty database name", "NewDb_Name", u"  "_s, server::company::kCreateBadDatabase},
        {"digit in the name", "NewDb_Name", u"Shop1"_s, server::company::kCreateBadDatabase},
        {"blank inside the name", "NewDb_Name", u"Sh op"_s, server::company::kCreateBadDatabase},
        {"Persian letters", "NewDb_Name", u"فروشگاه"_s, server::company::kCreateBadDatabase},
        {"eleven letters", "NewDb_Name", u"Abcdefghijk"_s, server::company::kCreateBadDatabase},
        {"path in the name", "NewDb_Name", u"../evil"_s, server::company::kCreateBadDatabase},
        {"quote in the name", "NewDb_Name", u"a';DROP"_s, server::company::kCreateBadDatabase},
        {"name of a company's database", "NewDb_Name", u"OLD"_s, server::company::kCreateBadDatabase},
        {"empty company name", "Co_Name", u"   "_s, server::company::kCreateBadCompany},
        {"71-character company name", "Co_Name", longName, server::company::kCreateBadCompany},
        {"no administrator name", "AdminUName", QString(), server::company::kCreateBadCompany},
        {"no administrator password", "AdminUPass", QString(), server::company::kCreateBadCompany},
        // Found only when the Company row is written, after the year database was made.
        {"company name in use", "Co_Name", u"قديمي"_s, server::company::kCreateBadCompany},
        {"year before 1380", "Co_Sal", 1379, server::company::kCreateBadMasterRows},
        {"end before start", "Sal_EDate", QDateTime(QDate(2024, 1, 1), QTime(0, 0)),
         server::company::kCreateBadMasterRows},
        {"no start date", "Sal_BDate", QVariant(), server::company::kCreateBadMasterRows},
        {"schema of another patch", "lastDBPatch", 9999, server::company::kCreateBadTemplate},
    };
    // Gives two cases their clash: "OLD" meets the database name 'Old' in spite of the different
    // case, and 'قديمي' is already a company name.
    addActiveCompany();
    // Taken after the old company is added and before the first attempt, so each refusal is
    // measured against the same starting state.
    const QStringList databasesBefore = inst->engine().databases();
    const QSet<QString> filesBefore = files();
    for (const Refusal& c : cases) {
        engine::Params p = creationParams();
        // Exactly one entry differs from parameters that are known to work, so the returned code
        // can be traced to it.
        p.insert(QLatin1String(c.param), c.value);
        EXPECT_EQ(create(p), c.code) << c.what;
        EXPECT_EQ(inst->engine().databases(), databasesBefore) << c.what;
        EXPECT_EQ(files(), filesBefore) << c.what;
        // The one row is the old company. For the cases found late, this and the checks above show
        // that the year database was removed again and the master rows undone.
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Company)sql"_s), 1) << c.what;
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Years)sql"_s), 0) << c.what;
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Co_Options)sql"_s), 0) << c.what;
        EXPECT_EQ(master->scalar(uR"sql(SELECT Co_Id FROM Active_Co)sql"_s).toInt(), oldCoId) << c.what;
    }
    // The name is still free after all those refusals.
    EXPECT_EQ(create(creationParams()), server::company::kCompanyCreated);
}

TEST_P(CompanyCreationTest, ExistingDatabaseOfTheNameIsRefused)
{
    // Either name blocks the creation: the year database itself, and a database called like the
    // company, here in lower case against "Shop". No Company row exists, so the clash is found
    // among the databases.
    for (const QString& existing : {u"Shop_1403"_s, u"shop"_s}) {
        inst->engine().createDatabase(existing, engine::DatabaseKind::Year);
        EXPECT_EQ(create(creationParams()), server::company::kCreateBadDatabase) << existing.toStdString();
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Company)sql"_s), 0);
        // Dropped before the next round, or the second refusal could still be due to the first
        // database.
        inst->engine().dropDatabase(existing);
    }
}

TEST_P(CompanyCreationTest, TooLittleFreeSpaceIsRefusedOnTheEmbeddedEngine)
{
    // The largest qint64 is more than any disk has free, so the result does not depend on the
    // machine.
    server::company::setMinimumFreeSpaceForNewCompany(std::numeric_limits<qint64>::max());
    const int code = create(creationParams());
    if (GetParam() == EngineKind::Sqlite) {
        EXPECT_EQ(code, server::company::kCreateNoSpace);
        EXPECT_FALSE(inst->engine().databaseExists(u"Shop_1403"_s));
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Company)sql"_s), 0);
    } else {
        EXPECT_EQ(code, server::company::kCompanyCreated); // the PostgreSQL server keeps its own space
    }
}

TEST_P(CompanyCreationTest, SecondCompanyBecomesTheActiveOne)
{
    ASSERT_EQ(create(creationParams()), server::company::kCompanyCreated);
    // Both names must change, since a company name or database name already in use is refused.
    engine::Params p = creationParams();
    p.insert(u"Co_Name"_s, u"شرکت دوم"_s);
    p.insert(u"NewDb_Name"_s, u"Second"_s);
    ASSERT_EQ(create(p), server::company::kCompanyCreated);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Active_Co)sql"_s), 1);
    EXPECT_EQ(
        master->scalar(uR"sql(SELECT Co_Name FROM Company C JOIN Active_Co A ON A.Co_Id = C.Co_Id)sql"_s)
            .toString(),
        u"شرکت دوم"_s);
    // Active_Year keeps a row for each company, so the first one still has its year, while
    // Active_Co holds just the newest company.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Active_Year)sql"_s), 2);
    EXPECT_TRUE(inst->engine().databaseExists(u"Second_1403"_s));
}

OUTLET_ON_ALL_ENGINES(CompanyCreationTest);

TEST(CompanyDbName, OnlyUpToTenLatinLetters)
{
    // Ten letters pass and eleven do not. "Şhop" begins with a real letter that is outside A to Z,
    // so a test for letters in general would not be enough.
    const std::pair<const char*, bool> cases[] = {
        {"Shop", true},   {"a", true},      {"ABCDEFGHIJ", true}, {"ABCDEFGHIJK", false}, {"", false},
        {"Shop_", false}, {"Sh-op", false}, {"Shop1", false},     {" Shop", false},       {"Şhop", false},
    };
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(server::company::isValidCompanyDbName(QString::fromUtf8(name)), ok) << name;
    EXPECT_EQ(server::company::yearDatabaseName(u"Shop"_s, 1403), u"Shop_1403"_s);
}

} // namespace
