#include "support/TestInstallation.h"

#include "server/core/ConnectionProcedures.h"

using engine::EngineKind;

namespace
{

class ConnectionProceduresTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::core::registerConnectionProcedures();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        inst->engine().createDatabase(QStringLiteral("Shop_1404"), engine::DatabaseKind::Year);
    }

    int count(engine::Connection& c, const QString& db)
    {
        return c.call(QStringLiteral("usp_DBConnectedUserCount;1"), {{QStringLiteral("dbname"), db}})
            .returnValue;
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
};

TEST_P(ConnectionProceduresTest, CountsWorkstationsOnTheDatabaseNotSessions)
{
    auto mine = inst->connect(QStringLiteral("Shop_1403"));
    auto mineAgain = inst->connect(QStringLiteral("Shop_1403")); // the same program: one workstation
    auto master = inst->connect();
    EXPECT_EQ(count(*mine, QStringLiteral("Shop_1403")), 1);
    EXPECT_EQ(count(*master, QStringLiteral("shop_1403")), 1); // names compare without case

    auto other = inst->engine().connect(QStringLiteral("Shop_1403"),
                                        {QString(), QStringLiteral("outlet"), QStringLiteral("COUNTER-2")});
    EXPECT_EQ(count(*mine, QStringLiteral("Shop_1403")), 2);
    EXPECT_EQ(count(*mine, QStringLiteral("Shop_1404")), 0); // sessions of another year do not count
    other.reset();
    EXPECT_EQ(count(*mine, QStringLiteral("Shop_1403")), 1);
    EXPECT_EQ(count(*mine, QStringLiteral("NoSuchDb")), 0);
}

OUTLET_ON_ALL_ENGINES(ConnectionProceduresTest);

} // namespace
