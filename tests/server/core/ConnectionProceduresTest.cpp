#include "support/TestInstallation.h"

#include "server/core/ConnectionProcedures.h"

#include <QSysInfo>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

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
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        inst->engine().createDatabase(u"Shop_1404"_s, engine::DatabaseKind::Year);
    }

    int count(engine::Connection& c, const QString& db)
    {
        return c.call(u"usp_DBConnectedUserCount;1"_s, {{u"dbname"_s, db}}).returnValue;
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
};

TEST_P(ConnectionProceduresTest, CountsWorkstationsOnTheDatabaseNotSessions)
{
    auto mine = inst->connect(u"Shop_1403"_s);
    auto mineAgain = inst->connect(u"Shop_1403"_s); // the same program: one workstation
    auto master = inst->connect();
    EXPECT_EQ(count(*mine, u"Shop_1403"_s), 1);
    EXPECT_EQ(count(*master, u"shop_1403"_s), 1); // names compare without case

    auto other = inst->engine().connect(u"Shop_1403"_s, {QString(), u"outlet"_s, u"COUNTER-2"_s});
    EXPECT_EQ(count(*mine, u"Shop_1403"_s), 2);
    EXPECT_EQ(count(*mine, u"Shop_1404"_s), 0); // sessions of another year do not count
    other.reset();
    EXPECT_EQ(count(*mine, u"Shop_1403"_s), 1);
    EXPECT_EQ(count(*mine, u"NoSuchDb"_s), 0);
}

// A workstation that ended without logging out leaves its row; after a restart its process number may
// belong to another process (here this test's parent), started after that login. It is no workstation on
// the year, and the next opening of a session removes the row.
TEST_P(ConnectionProceduresTest, DeadSessionsLeftByAnUncleanExitDoNotCount)
{
    auto mine = inst->connect(u"Shop_1403"_s);
    {
        auto master = inst->connect();
        master->exec(uR"sql(
            INSERT INTO VX_Session (UserCode, Host, Program, DbName, LoginTime, LastBatch, Pid, BackendPid,
                Killed)
            VALUES ('', :Host, 'outlet', 'Shop_1403', '2001-01-01 08:00:00', '2001-01-01 08:00:00', :Pid, -1,
                0))sql"_s,
                     {{u"Host"_s, QSysInfo::machineHostName()}, {u"Pid"_s, qint64(::getppid())}});
    }
    {
        // Counted inside the call's own transaction, as at start-up.
        engine::Transaction tx(*mine);
        EXPECT_EQ(count(*mine, u"Shop_1403"_s), 1);
        tx.commit();
    }
    auto again = inst->connect(u"Shop_1404"_s);
    auto master = inst->connect();
    EXPECT_EQ(master->scalar(uR"sql(SELECT COUNT(*) FROM VX_Session WHERE LoginTime < '2002')sql"_s).toInt(), 0);
    EXPECT_EQ(count(*mine, u"Shop_1403"_s), 1);
}

OUTLET_ON_ALL_ENGINES(ConnectionProceduresTest);

} // namespace
