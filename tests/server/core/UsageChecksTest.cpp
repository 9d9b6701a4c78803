#include "support/TestInstallation.h"

#include "server/core/UsageChecks.h"

using engine::EngineKind;
using server::core::findUsage;
using server::core::registerUsageCheck;

namespace {

class UsageChecksTest : public ::testing::TestWithParam<EngineKind> {
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
        db->exec(QStringLiteral("CREATE TABLE UsageA (Ref INT)"));
        db->exec(QStringLiteral("CREATE TABLE UsageB (Ref INT)"));
        // Registered out of order: the order field, not registration, decides which refusal wins.
        registerUsageCheck({QStringLiteral("TestSubject"), 20, -2,
                            QStringLiteral("SELECT 1 FROM UsageB WHERE Ref = :Key"), QStringLiteral("UsageB")});
        registerUsageCheck({QStringLiteral("TestSubject"), 10, -1,
                            QStringLiteral("SELECT 1 FROM UsageA WHERE Ref = :Key"), QStringLiteral("UsageA")});
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(UsageChecksTest, FirstCheckInOrderDecidesTheRefusal)
{
    EXPECT_FALSE(findUsage(*db, QStringLiteral("TestSubject"), 7).inUse());

    db->exec(QStringLiteral("INSERT INTO UsageB (Ref) VALUES (7)"));
    EXPECT_EQ(findUsage(*db, QStringLiteral("TestSubject"), 7).code, -2);
    EXPECT_FALSE(findUsage(*db, QStringLiteral("TestSubject"), 8).inUse());

    db->exec(QStringLiteral("INSERT INTO UsageA (Ref) VALUES (7)"));
    const auto found = findUsage(*db, QStringLiteral("testsubject"), 7);
    EXPECT_EQ(found.code, -1);
    EXPECT_EQ(found.table, QStringLiteral("UsageA"));
}

TEST_P(UsageChecksTest, ReRegisteringAnOrderReplacesTheCheck)
{
    registerUsageCheck({QStringLiteral("TestSubject"), 10, -9,
                        QStringLiteral("SELECT 1 FROM UsageA WHERE Ref = :Key"), QStringLiteral("UsageA")});
    db->exec(QStringLiteral("INSERT INTO UsageA (Ref) VALUES (3)"));
    EXPECT_EQ(findUsage(*db, QStringLiteral("TestSubject"), 3).code, -9);
    EXPECT_EQ(server::core::usageChecks(QStringLiteral("TestSubject")).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, UsageChecksTest, ::testing::ValuesIn(testsupport::engineKinds()),
                         testsupport::engineName);

} // namespace
