// The personnel table the warehouse keeper lists read, on both engines.

#include "support/TestInstallation.h"

#include "server/engine/EngineError.h"
#include "server/payroll/PayrollServer.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// SetUp gives each test its own installation and an open connection to a newly created Shop_1403
// database, so the rows of one test or engine do not reach the next.
class PersonnelTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::payroll::registerPayrollServer();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
    }
    // Returns the name of the violated constraint, or an empty string when the row went in, so a
    // test can compare success and refusal in the same way.
    QString insert(const QString& code, const QString& name, const QVariant& active = 1)
    {
        try {
            db->exec(uR"sql(
                    INSERT INTO Personnel (P_Code, P_Name, P_FName, P_IsActice)
                    VALUES (:C, :N, NULL, :A))sql"_s,
                     {{u"C"_s, code}, {u"N"_s, name}, {u"A"_s, active}});
        } catch (const engine::EngineError& e) {
            return e.constraint();
        }
        return {};
    }

    // Declared before db because members are destroyed in reverse order: the connection goes
    // first, then the installation under it.
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(PersonnelTest, DuplicateCodeAndNameAreReportedByTheNamesTheFormsTest)
{
    EXPECT_EQ(insert(u"100001"_s, u"علي"_s), QString());
    EXPECT_EQ(insert(u"100001"_s, u"رضا"_s), u"PK_Personal"_s);
    EXPECT_EQ(insert(u"100002"_s, u"علي"_s), u"IX_Personal"_s);
}

TEST_P(PersonnelTest, KeeperListOffersActiveEmployeesOnly)
{
    ASSERT_EQ(insert(u"100001"_s, u"علي"_s), QString());
    // The inactive employee holds the greater code, so the list below yields one row while MAX
    // still counts both and gives 100002.
    ASSERT_EQ(insert(u"100002"_s, u"رضا"_s, 0), QString());
    const auto r = db->query(u"select P_Code,P_Name,P_FName from dbo.Personnel\nwhere P_IsActice = 1"_s);
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"P_Code"_s).toString(), u"100001"_s);
    // The next keeper's code: the greatest plus one.
    EXPECT_EQ(db->scalar(uR"sql(SELECT MAX(P_CODE) as COLUMN1 FROM PERSONNEL)sql"_s).toString(), u"100002"_s);
}

OUTLET_ON_ALL_ENGINES(PersonnelTest);

} // namespace
