/*
 * Creates a company through its server procedure, opens the resulting year database and checks the
 * seeded account headings, the duplicate rules and an index on voucher lines. The fixture does
 * this anew before each test and hands over one year connection, which the tests query directly or
 * through a small helper. The cipher settings are shared beyond the fixture, so they are replaced
 * during setup and put back at teardown. Duplicate rows are judged by the constraint name in the
 * thrown engine error, which has to be the same on each engine under test.
 */
#include "CompanyParams.h"

#include "base/ByteCipher.h"
#include "base/UserNames.h"
#include "core/TestWorkstation.h"
#include "core/data/GeneralUnit.h"
#include "server/Modules.h"
#include "server/company/CompanyCreation.h"
#include "server/engine/EngineError.h"
#include "server/engine/SchemaRegistry.h"
#include "support/ScriptedModalRunner.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// The fields a new company needs; only the database name and the year matter here.
engine::Params settingsCreationParams()
{
    engine::Params p = testsupport::sampleCompanyParams();
    // SetUp opens a year database called Shop_1403, whose name begins with this value, so the two
    // must be changed together.
    p.insert(u"NewDb_Name"_s, u"Shop"_s);
    return p;
}

// Holds a workstation and a year connection per test; the parameter picks the database engine.
class AccountingSettingsSchemaTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // The modules are registered before anything is called, because the company procedure is
        // looked up by its name.
        server::registerServerModules();
        // The settings in force are kept before the next line overwrites them; TearDown has no
        // other source for them.
        saved = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        ws = std::make_unique<TestWorkstation>(GetParam());
        auto master = ws->master();
        // A fatal failure here leaves SetUp with y still null. GoogleTest then skips the test
        // body, so no test dereferences it, and TearDown copes because resetting an empty
        // unique_ptr does nothing.
        ASSERT_EQ(master->call(u"_CreateOfficeAccDB;1"_s, settingsCreationParams()).returnValue,
                  server::company::kCompanyCreated);
        // The procedure returns a status and not the new id, so the id is taken as the highest one
        // in the master database.
        const int co = master->scalar(uR"sql(SELECT MAX(Co_Id) FROM Company)sql"_s).toInt();
        y = ws->connectYear(co, u"Shop_1403"_s, false);
    }
    void TearDown() override
    {
        // The year connection came from the workstation and is released before it.
        y.reset();
        ws.reset();
        setCipherSettings(saved);
    }

    // Reads from the year database; the company list lives in the master database and is out of
    // reach here.
    QVariant scalar(const QString& sql) { return y->year->scalar(sql); }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    CipherSettings saved;
};

TEST_P(AccountingSettingsSchemaTest, NewCompanyPassesTheDefaultAccountChecksWithTheSeedAlone)
{
    ScriptedDialogs dialogs; // a refusal would show its message
    EXPECT_TRUE(CheckFactorAccounts());
    EXPECT_TRUE(CheckMoneyAccounts());
    // A true result is not enough: a check that passed but still showed a message would fail here.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(AccountingSettingsSchemaTest, EveryEntityHasItsRowAndTheSeededHeadingsAreReadOnly)
{
    // Codes 101 to 106 are six entities and 108 is the seventh. Code 107 is left out of the count,
    // so it may or may not exist.
    EXPECT_EQ(scalar(uR"sql(
        SELECT COUNT(*) FROM Entity WHERE E_Code BETWEEN 101 AND 106 OR
        E_Code = 108)sql"_s)
                  .toInt(),
              7);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Entity WHERE E_Name IS NULL OR E_Name = '')sql"_s).toInt(),
              0);
    // Each entity's tab shows the heading stored for it: the stored code is one of that entity's headings.
    const struct {
        int entity;
        const char* column;
    } stored[] = {{101, "Acc_KH"},        {101, "Acc_Mojodi_begin_year"}, {102, "Acc_HoghooghPardakti"},
                  {105, "Acc_Bank_Jary"}, {106, "Acc_FO_S_Kala"},         {108, "Acc_Sandogh"}};
    // The AutoCode column name is spliced into the SQL, since an identifier cannot be bound. For
    // Acc_KH the query counts read-only headings of entity 101 whose code equals that column; a
    // NULL column matches nothing and gives 0.
    for (const auto& s : stored)
        EXPECT_EQ(scalar(uR"sql(
            SELECT COUNT(*) FROM Jary j, AutoCode a WHERE j.E_Code = %1 AND
            j.J_Code = a.%2 AND j.J_ReadOnly = 1)sql"_s.arg(s.entity)
                             .arg(QLatin1String(s.column)))
                      .toInt(),
                  1)
            << s.column;
    // No heading was chosen for fixed assets: the entity has none yet.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Jary WHERE E_Code = 103)sql"_s).toInt(), 0);
}

TEST_P(AccountingSettingsSchemaTest, AnEntityTakesAHeadingOnce)
{
    // Entity 103 starts without headings, so this first insert cannot collide.
    y->year->exec(uR"sql(INSERT INTO Jary (E_Code, J_Code) VALUES (103, '6001'))sql"_s);
    try {
        y->year->exec(uR"sql(INSERT INTO Jary (E_Code, J_Code) VALUES (103, '6001'))sql"_s);
        FAIL() << "a second row for the same heading";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(e.constraint(), u"IX_Jary"_s);
    }
    // The same heading under another entity must pass, which shows that the index covers the pair
    // and not J_Code alone. An exception here fails the test.
    y->year->exec(uR"sql(INSERT INTO Jary (E_Code, J_Code) VALUES (104, '6001'))sql"_s);
}

// Two inserts and the constraint the later one must hit; a null second means the first is itself
// the failing one.
struct DuplicateCase {
    const char* first;
    const char* second;
    const char* constraint;
};

TEST_P(AccountingSettingsSchemaTest, TreasuryDuplicatesAreReportedByTheirKeyAndIndexNames)
{
    // The order matters. Code 1000 is inserted, then repeated with another name, so only the
    // primary key can object; 1001 next repeats the name and office stored under 1000, so only the
    // index can.
    const DuplicateCase cases[] = {
        {R"sql(
            INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary)
            VALUES ('1000', 'ملت', 'مرکزي', '11'))sql",
         R"sql(
             INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary)
             VALUES ('1000', 'ملي', 'مرکزي', '12'))sql",
         "PK_Bank"},
        {R"sql(
            INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary)
            VALUES ('1001', 'ملت', 'مرکزي', '11'))sql",
         nullptr, "IX_Bank"},
        {R"sql(INSERT INTO Sandogh (S_Code, S_Name) VALUES ('2000', 'اصلي'))sql",
         R"sql(INSERT INTO Sandogh (S_Code, S_Name) VALUES ('2000', 'فرعي'))sql", "PK_Sandogh"},
        {R"sql(INSERT INTO Sandogh (S_Code, S_Name) VALUES ('2001', 'اصلي'))sql", nullptr, "IX_Sandogh"},
        {R"sql(INSERT INTO Hazineh (H_Code, H_Name) VALUES ('25000', 'اجاره'))sql",
         R"sql(INSERT INTO Hazineh (H_Code, H_Name) VALUES ('25000', 'آب'))sql", "PK_Hazineh"},
        {R"sql(INSERT INTO Hazineh (H_Code, H_Name) VALUES ('25001', 'اجاره'))sql", nullptr, "IX_Hazineh"},
        {R"sql(INSERT INTO Daramad (D_Code, D_Name) VALUES ('30000', 'سود'))sql",
         R"sql(INSERT INTO Daramad (D_Code, D_Name) VALUES ('30000', 'اجاره'))sql", "PK_Daramad"},
        {R"sql(INSERT INTO Daramad (D_Code, D_Name) VALUES ('30001', 'سود'))sql", nullptr, "IX_Daramad"},
    };
    for (const DuplicateCase& c : cases) {
        // A case without a first statement repeats the row of the case before it under a new code.
        const char* failing = c.second ? c.second : c.first;
        // Only cases with two statements add a row; the others rely on the row left by the case
        // above them.
        if (c.second)
            y->year->exec(QString::fromUtf8(c.first));
        try {
            y->year->exec(QString::fromUtf8(failing));
            ADD_FAILURE() << failing;
        } catch (const engine::EngineError& e) {
            EXPECT_EQ(e.constraint(), QLatin1String(c.constraint)) << failing;
        }
    }
    // A bank of the same name at another office is another bank.
    y->year->exec(uR"sql(
            INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary)
            VALUES ('1002', 'ملت', 'شعبه دوم', '11'))sql"_s);
}

// The pattern wants Acc_Code right after the opening bracket, so an index that merely contains the
// column further along does not count. PostgreSQL definitions are lowered before matching, and
// SQLite's are also tried with their spaces removed.
TEST_P(AccountingSettingsSchemaTest, VoucherLinesAreFoundByAccountThroughAnIndex)
{
    // The entity tab asks, for every candidate heading, whether it has voucher lines: an index that
    // leads with the account.
    const QString sql = GetParam() == EngineKind::Sqlite ? uR"sql(
                                SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND
                                tbl_name = 'Sanad' AND (replace(sql, ' ', '') LIKE '%(Acc_Code,%' OR sql LIKE '%(Acc_Code)%'))sql"_s
                                                         : uR"sql(
                                SELECT COUNT(*) FROM pg_indexes WHERE lower(tablename) = 'sanad'
                                AND (lower(indexdef) LIKE '%(acc_code,%' OR lower(indexdef) LIKE '%(acc_code)%'))sql"_s;
    EXPECT_GE(scalar(sql).toInt(), 1);
}

OUTLET_ON_ALL_ENGINES(AccountingSettingsSchemaTest);

} // namespace
