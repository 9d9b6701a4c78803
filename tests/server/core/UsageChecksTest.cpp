#include "support/TestInstallation.h"

#include "server/core/UsageChecks.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using server::core::findUsage;
using server::core::registerUsageCheck;

namespace
{

class UsageChecksTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        db->exec(uR"sql(CREATE TABLE UsageA (Ref INT))sql"_s);
        db->exec(uR"sql(CREATE TABLE UsageB (Ref INT))sql"_s);
        // Registered out of order: the order field, not registration, decides which refusal wins.
        registerUsageCheck(
            {u"TestSubject"_s, 20, -2, uR"sql(SELECT 1 FROM UsageB WHERE Ref = :Key)sql"_s, u"UsageB"_s});
        registerUsageCheck(
            {u"TestSubject"_s, 10, -1, uR"sql(SELECT 1 FROM UsageA WHERE Ref = :Key)sql"_s, u"UsageA"_s});
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(UsageChecksTest, FirstCheckInOrderDecidesTheRefusal)
{
    EXPECT_FALSE(findUsage(*db, u"TestSubject"_s, 7).inUse());

    db->exec(uR"sql(INSERT INTO UsageB (Ref) VALUES (7))sql"_s);
    EXPECT_EQ(findUsage(*db, u"TestSubject"_s, 7).code, -2);
    EXPECT_FALSE(findUsage(*db, u"TestSubject"_s, 8).inUse());

    db->exec(uR"sql(INSERT INTO UsageA (Ref) VALUES (7))sql"_s);
    const auto found = findUsage(*db, u"testsubject"_s, 7);
    EXPECT_EQ(found.code, -1);
    EXPECT_EQ(found.table, u"UsageA"_s);
}

TEST_P(UsageChecksTest, ReRegisteringAnOrderReplacesTheCheck)
{
    registerUsageCheck(
        {u"TestSubject"_s, 10, -9, uR"sql(SELECT 1 FROM UsageA WHERE Ref = :Key)sql"_s, u"UsageA"_s});
    db->exec(uR"sql(INSERT INTO UsageA (Ref) VALUES (3))sql"_s);
    EXPECT_EQ(findUsage(*db, u"TestSubject"_s, 3).code, -9);
    EXPECT_EQ(server::core::usageChecks(u"TestSubject"_s).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, UsageChecksTest, ::testing::ValuesIn(testsupport::engineKinds()),
                         testsupport::engineName);

} // namespace
