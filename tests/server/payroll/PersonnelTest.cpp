// The personnel table the warehouse keeper lists read, on both engines.

#include "support/TestInstallation.h"

#include "server/engine/EngineError.h"
#include "server/payroll/PayrollServer.h"

namespace
{

class PersonnelTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::payroll::registerPayrollServer();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
    }
    QString insert(const QString& code, const QString& name, const QVariant& active = 1)
    {
        try {
            db->exec(
                QStringLiteral(
                    "INSERT INTO Personnel (P_Code, P_Name, P_FName, P_IsActice) VALUES (:C, :N, NULL, :A)"),
                {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}, {QStringLiteral("A"), active}});
        } catch (const engine::EngineError& e) {
            return e.constraint();
        }
        return {};
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(PersonnelTest, DuplicateCodeAndNameAreReportedByTheNamesTheFormsTest)
{
    EXPECT_EQ(insert(QStringLiteral("100001"), QStringLiteral("علي")), QString());
    EXPECT_EQ(insert(QStringLiteral("100001"), QStringLiteral("رضا")), QStringLiteral("PK_Personal"));
    EXPECT_EQ(insert(QStringLiteral("100002"), QStringLiteral("علي")), QStringLiteral("IX_Personal"));
}

TEST_P(PersonnelTest, KeeperListOffersActiveEmployeesOnly)
{
    ASSERT_EQ(insert(QStringLiteral("100001"), QStringLiteral("علي")), QString());
    ASSERT_EQ(insert(QStringLiteral("100002"), QStringLiteral("رضا"), 0), QString());
    const auto r =
        db->query(QStringLiteral("select P_Code,P_Name,P_FName from dbo.Personnel\nwhere P_IsActice = 1"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("P_Code")).toString(), QStringLiteral("100001"));
    // The next keeper's code: the greatest plus one.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT MAX(P_CODE) as COLUMN1 FROM PERSONNEL")).toString(),
              QStringLiteral("100002"));
}

OUTLET_ON_ALL_ENGINES(PersonnelTest);

} // namespace
