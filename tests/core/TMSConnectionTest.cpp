/*
 * These tests end, refuse and reopen the session beneath a TMSConnection and check which handler
 * hears of it, whether the statement runs again and whether the caller gets an EngineError. The
 * fixture's handlers record into shared counters and lists, which the tests compare after each
 * step. In the usual path a test picks a retry mode, kills the session and runs a statement, which
 * is where the loss is noticed. Rows are counted over a separate connection, so the count does not
 * depend on the state of the one under test.
 */
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"

#include "server/engine/ProcedureRegistry.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

using engine::EngineError;
using engine::Phase;

namespace
{

// A connection to a year database of a temporary installation, with its events recorded.
class TMSConnectionTest : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        inst.engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        conn.setEngine(&inst.engine());
        conn.setDatabase(kYearDb);
        conn.setSessionInfo({"tester", "outlet-test", {}});
        // Set before the first connect, so the counter already stands at 1 when a test body
        // starts; one reconnection makes it 2.
        conn.AfterConnect = [this](TMSConnection&) { ++connects; };
        // The last argument is an output: true lets the error go on to the caller, false
        // suppresses it. Tests switch it through failOnError.
        conn.OnError = [this](TMSConnection&, const EngineError& e, bool& fail) {
            errors.push_back(e);
            fail = failOnError;
        };
        conn.connect();
        ASSERT_TRUE(conn.connected());
        TMSQuery ddl(conn);
        // Id has no unique constraint, so a statement that ran twice would show as an extra row
        // instead of being hidden behind a key error.
        ddl.setSqlText(R"sql(CREATE TABLE ConnProbe (Id INT NOT NULL, Note TEXT))sql");
        ddl.execSql();
    }

    // The handler outlives this call, so it keeps its own copy of the mode. It stays in place
    // until a test assigns another one.
    void retryWith(RetryMode mode)
    {
        conn.OnConnectionLost = [this, mode](TMSConnection& c, Phase cause, RetryMode& m) {
            EXPECT_EQ(m, RetryMode::Raise); // the mode starts at Raise
            losses.push_back(cause);
            m = mode;
        };
    }

    // Ends the connection's session the way the administrator's kill does.
    void killSession()
    {
        const int spid = conn.sessionId();
        // Zero means there is no session to kill. A fatal check in a helper leaves only the
        // helper, and the calling test goes on.
        ASSERT_NE(spid, 0);
        ASSERT_TRUE(inst.engine().kill(spid));
    }

    void insertProbe(int id)
    {
        TMSQuery q(conn);
        q.setSqlText(R"sql(INSERT INTO ConnProbe (Id) VALUES (:Id))sql");
        q.setParam("Id", id);
        q.execSql();
    }

    int probeCount()
    {
        // A fresh connection that bypasses conn and its handlers, so rows can be counted while
        // conn is down and without adding to losses or errors.
        auto direct = inst.connect(kYearDb);
        return direct->scalar(R"sql(SELECT COUNT(*) FROM ConnProbe)sql").toInt();
    }

    const QString kYearDb = u"Probe_1402"_s;
    // Declared before conn so that it is destroyed after it: conn holds a pointer to this
    // installation's engine.
    testsupport::TempInstallation inst{GetParam()};
    TMSConnection conn;
    int connects = 0;
    bool failOnError = true;
    std::vector<EngineError> errors;
    // The phases passed to OnConnectionLost, in the order of the calls.
    std::vector<Phase> losses;
};

// What each retry mode makes of a statement on a killed session.
TEST_P(TMSConnectionTest, KilledSessionTakesTheLossPathOfTheRetryMode)
{
    // Raise leaves the connection down and Reconnect opens a new session, but in both the caller
    // gets the error and no row is written. ReconnectExecute also runs the statement again, so the
    // row is there and the caller notices nothing.
    const struct {
        RetryMode mode;
        bool reachesCaller;
        int rowsWritten;
        int connectsAfter; // AfterConnect runs after the reconnection too
    } cases[] = {
        {RetryMode::Raise, true, 0, 1},
        {RetryMode::Reconnect, true, 0, 2},
        {RetryMode::ReconnectExecute, false, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // The rounds share one table and one connection, so rows and records of the previous round
        // are cleared first, while the session is still alive.
        TMSQuery clear(conn);
        clear.setSqlText(R"sql(DELETE FROM ConnProbe)sql");
        clear.execSql();
        losses.clear();
        // Back to the count after a single connect, whatever reconnections the previous round
        // made.
        connects = 1;
        retryWith(c.mode);
        const int oldSession = conn.sessionId();
        killSession();

        bool thrown = false;
        // Written out instead of EXPECT_THROW because the outcome differs by case and the
        // exception's contents are checked too.
        try {
            insertProbe(1);
        } catch (const EngineError& e) {
            thrown = true;
            EXPECT_TRUE(e.connectionLost());
            EXPECT_EQ(e.phase(), Phase::Execute);
        }
        EXPECT_EQ(thrown, c.reachesCaller);
        // Exactly one entry: the repeated run of the statement must not call the handler a second
        // time.
        EXPECT_EQ(losses, std::vector<Phase>{Phase::Execute});
        EXPECT_TRUE(errors.empty()) << "a loss offered to OnConnectionLost is not reported to OnError";
        EXPECT_EQ(probeCount(), c.rowsWritten);
        EXPECT_EQ(connects, c.connectsAfter);
        // After Raise nothing has reconnected, so the test does it by hand; the next round needs a
        // live session to kill.
        if (c.mode == RetryMode::Raise) {
            EXPECT_FALSE(conn.connected());
            conn.connect();
        }
        EXPECT_TRUE(conn.connected());
        EXPECT_NE(conn.sessionId(), oldSession);
    }
}

// Each operation names its own phase to the loss handler.
TEST_P(TMSConnectionTest, LossHandlerHearsThePhaseOfTheOperation)
{
    // The body runs once per engine in the same process, while the procedure should be registered
    // a single time.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::procedures().add("usp_TestConnProbe", [](engine::ProcedureContext& ctx) {
            ctx.db.exec(R"sql(INSERT INTO ConnProbe (Id) VALUES (9))sql");
            return 1;
        });
    });
    TMSQuery open(conn);
    open.setSqlText(R"sql(SELECT Id FROM ConnProbe)sql");
    TMSQuery refreshed(conn);
    refreshed.setSqlText(R"sql(SELECT COUNT(*) AS N FROM ConnProbe)sql");
    refreshed.open();
    TMSStoredProc proc(conn);
    proc.setStoredProcName("usp_TestConnProbe");

    // The order matters. The refresh comes before the two inserts, so its count stays 0. The
    // transaction starts last, because a loss inside a transaction is not retried and would break
    // any case after it.
    const struct {
        const char* operation;
        std::function<void()> run;
        Phase phase;
    } cases[] = {
        {"open",
         [&] {
             open.close();
             open.open();
         },
         Phase::Open},
        {"refresh", [&] { refreshed.refresh(); }, Phase::Refresh},
        {"execSql", [&] { insertProbe(2); }, Phase::Execute},
        {"execProc", [&] { proc.execProc(); }, Phase::Execute},
        {"startTransaction", [&] { conn.startTransaction(); }, Phase::TransactionStart},
    };
    retryWith(RetryMode::ReconnectExecute);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        losses.clear();
        killSession();
        EXPECT_NO_THROW(c.run());
        EXPECT_EQ(losses, std::vector<Phase>{c.phase});
    }
    EXPECT_TRUE(open.active());
    EXPECT_EQ(refreshed.fieldByName("N").asInteger(), 0);
    EXPECT_EQ(proc.returnValue(), 1);
    EXPECT_TRUE(conn.inTransaction());
    // Ends only the transaction opened by the last case; the two rows were written before it and
    // stay.
    conn.rollback();
    EXPECT_EQ(probeCount(), 2); // the insert and the procedure each ran once
}

// A transaction died with its session: running the statement again on a new one would commit half
// of it, so the loss is an error of the statement.
TEST_P(TMSConnectionTest, LossInsideATransactionIsAnErrorNotARetry)
{
    // Even the mode that repeats statements must not apply here.
    retryWith(RetryMode::ReconnectExecute);
    conn.startTransaction();
    insertProbe(1);
    killSession();
    EXPECT_THROW(insertProbe(2), EngineError);
    // The handler is not asked at all; the error goes to OnError instead.
    EXPECT_TRUE(losses.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].connectionLost());
    EXPECT_EQ(errors[0].phase(), Phase::Execute);
    // The first insert is gone too, because it belonged to the transaction of the killed session.
    EXPECT_EQ(probeCount(), 0);
}

TEST_P(TMSConnectionTest, HandlerThatReconnectsItselfIsNotReconnectedAgain)
{
    conn.OnConnectionLost = [this](TMSConnection& c, Phase cause, RetryMode& mode) {
        losses.push_back(cause);
        c.disconnect();
        c.connect();
        mode = RetryMode::ReconnectExecute;
    };
    killSession();
    insertProbe(1);
    // One connect from SetUp and one from the handler; a 3 would mean that the connection had
    // reconnected once more on top of it.
    EXPECT_EQ(connects, 2);
    EXPECT_EQ(probeCount(), 1);
}

TEST_P(TMSConnectionTest, FailedReconnectionIsReportedWithTheConnectPhase)
{
    conn.OnConnectionLost = [](TMSConnection& c, Phase, RetryMode& mode) {
        // The new name is used by the reconnection that follows, which makes that reconnection
        // fail.
        c.setDatabase("NoSuchDatabase");
        mode = RetryMode::ReconnectExecute;
    };
    killSession();
    EXPECT_THROW(insertProbe(1), EngineError);
    ASSERT_EQ(errors.size(), 1u);
    // The error reported is that of the failed reconnection, not the Execute loss that led to it.
    EXPECT_EQ(errors[0].phase(), Phase::Connect);
    EXPECT_FALSE(conn.connected());
}

TEST_P(TMSConnectionTest, OnErrorSeesTheErrorAndFailFalseSuppressesIt)
{
    TMSQuery q(conn);
    q.setSqlText(R"sql(SELECT * FROM NoSuchTable)sql");
    EXPECT_THROW(q.open(), EngineError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].phase(), Phase::Open);
    EXPECT_FALSE(errors[0].connectionLost());

    failOnError = false;
    // With the error suppressed, open returns normally although nothing was opened, so a caller
    // has to look at active().
    EXPECT_NO_THROW(q.open());
    EXPECT_FALSE(q.active());
    EXPECT_EQ(errors.size(), 2u);

    TMSQuery dup(conn);
    dup.setSqlText(R"sql(INSERT INTO NoSuchTable VALUES (1))sql");
    EXPECT_NO_THROW(dup.execSql());
    EXPECT_EQ(dup.rowsAffected(), 0);
    EXPECT_TRUE(conn.connected()); // an ordinary error leaves the connection up
    insertProbe(1);
    EXPECT_EQ(probeCount(), 1);
}

TEST_P(TMSConnectionTest, ConnectFailureGoesToOnErrorThenToTheCaller)
{
    TMSConnection other;
    std::vector<Phase> phases;
    bool fail = true;
    // Captures fail by reference, so changing the local variable below changes what the handler
    // answers on the second attempt.
    other.OnError = [&](TMSConnection&, const EngineError& e, bool& f) {
        phases.push_back(e.phase());
        f = fail;
    };
    int afterConnect = 0;
    other.AfterConnect = [&](TMSConnection&) { ++afterConnect; };
    other.setEngine(&inst.engine());
    other.setDatabase("NoSuchDatabase");
    EXPECT_THROW(other.connect(), EngineError);
    fail = false;
    EXPECT_NO_THROW(other.connect());
    EXPECT_FALSE(other.connected());
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Connect, Phase::Connect}));
    // AfterConnect belongs to a successful connection and does not run for a failed one,
    // suppressed or not.
    EXPECT_EQ(afterConnect, 0);
    EXPECT_THROW(other.engineConnection(), EngineError);
}

TEST_P(TMSConnectionTest, RollbackUndoesAndCommitKeeps)
{
    conn.startTransaction();
    EXPECT_TRUE(conn.inTransaction());
    insertProbe(1);
    conn.rollback();
    EXPECT_FALSE(conn.inTransaction());
    EXPECT_EQ(probeCount(), 0);
    conn.startTransaction();
    insertProbe(2);
    conn.commit();
    // One row and not two: the commit keeps the second insert and does not bring back the one
    // rolled back.
    EXPECT_EQ(probeCount(), 1);
}

TEST_P(TMSConnectionTest, StatementOnADisconnectedConnectionIsRefused)
{
    conn.disconnect();
    EXPECT_FALSE(conn.connected());
    EXPECT_EQ(conn.sessionId(), 0);
    EXPECT_THROW(insertProbe(1), EngineError);
    ASSERT_EQ(errors.size(), 1u);
    // A connection closed on purpose is not a lost one, so the statement gets an ordinary error.
    EXPECT_FALSE(errors[0].connectionLost());
}

// A TEST_P suite runs nothing until it is instantiated; GetParam then hands the engine kind to
// inst.
OUTLET_ON_ALL_ENGINES(TMSConnectionTest);

} // namespace
