/*
 * Tests RunServerCallWithLog, which runs a procedure and hands a server error to the caller's
 * function instead of the form error log. A probe procedure is registered with the engine and
 * called through a real connection to a temporary installation, once for each engine kind. The
 * form log is pointed at a file in a temporary folder, so the tests can tell which of the two logs
 * received an entry.
 */
#include "core/data/ServerCall.h"
#include "core/base/ErrorLog.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"

#include "server/engine/ProcedureRegistry.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Writes a row and answers 3 with an output and the table's rows; "twice" writes the row again, which the
// key refuses with a server error.
void registerOwnLogProbe()
{
    engine::procedures().add(u"OwnLog_Probe"_s, [](engine::ProcedureContext& ctx) {
        const engine::Params id{{u"Id"_s, ctx.param(u"Id"_s)}};
        ctx.db.exec(uR"sql(INSERT INTO OwnLogProbe (Id) VALUES (:Id))sql"_s, id);
        // Any other mode passes through to the success below.
        if (ctx.param(u"Mode"_s).toString() == u"twice")
            ctx.db.exec(uR"sql(INSERT INTO OwnLogProbe (Id) VALUES (:Id))sql"_s, id);
        // Set as @OUT and read by the tests as Out; the parameter sent as @Mode is read above as
        // Mode. Neither the leading sign nor the case of an output name matters.
        ctx.setOutput(u"@OUT"_s, 7);
        ctx.addResultSet(ctx.db.query(uR"sql(SELECT Id FROM OwnLogProbe ORDER BY Id)sql"_s));
        return 3;
    });
}

class ServerCallOwnLogTest : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(logDir.isValid());
        // The log name is shared by the whole process, so it is set before any call and cleared in
        // TearDown.
        SetErrorLogFileName(logDir.filePath(u"outlet.log"_s));
        registerOwnLogProbe();
        // The database must exist before the connection names and opens it, and the table is then
        // created through that same connection.
        inst.engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        conn.setEngine(&inst.engine());
        conn.setDatabase(kYearDb);
        conn.setSessionInfo({"tester", "outlet-test", {}});
        conn.connect();
        ASSERT_TRUE(conn.connected());
        TMSQuery ddl(conn);
        ddl.setSqlText(
            uR"sql(CREATE TABLE OwnLogProbe (Id INT NOT NULL, CONSTRAINT PK_OwnLogProbe PRIMARY KEY (Id)))sql"_s);
        ddl.execSql();
    }
    void TearDown() override { SetErrorLogFileName({}); }

    ServerCall probe(const QString& mode, int id = 1)
    {
        return {u"TFOwnLog"_s, u"dbo.OwnLog_Probe;1"_s, {{u"@Mode"_s, mode}, {u"Id"_s, id}}, {}, &conn};
    }

    int rows()
    {
        // Counts over a second connection, so the number is what the database holds and not what
        // conn believes.
        auto direct = inst.connect(kYearDb);
        return direct->scalar(uR"sql(SELECT COUNT(*) FROM OwnLogProbe)sql"_s).toInt();
    }

    QString log() const
    {
        QFile f(logDir.filePath(u"outlet.log"_s));
        // A file that was never created reads as empty text, so an empty result means that nothing
        // was logged.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    const QString kYearDb = u"OwnLog_1402"_s;
    QTemporaryDir logDir;
    // Declared before conn, which holds a pointer to its engine: members are destroyed in reverse
    // order, so the connection goes first.
    testsupport::TempInstallation inst{GetParam()};
    TMSConnection conn;
};

// The database is new for each test, so the result set holds just the row 5 written by this call.
TEST_P(ServerCallOwnLogTest, ASuccessAnswersAsTheCallPathDoes)
{
    int logged = 0;
    const CallOutcome outcome =
        RunServerCallWithLog(probe(u"ok"_s, 5), [&](const engine::EngineError&) { ++logged; });
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.returnValue(), 3);
    EXPECT_EQ(outcome.output(u"Out"_s).toInt(), 7);
    ASSERT_EQ(outcome.rows().rowCount(), 1);
    EXPECT_EQ(outcome.rows().value(0, u"Id"_s).toInt(), 5);
    EXPECT_EQ(logged, 0);
    EXPECT_TRUE(log().isEmpty());
}

TEST_P(ServerCallOwnLogTest, AServerErrorGoesToTheGivenLogOnly)
{
    QStringList logged;
    ServerCall call = probe(u"twice"_s);
    // A text set on the call replaces the shared error wording completely.
    call.errorText = [](const engine::EngineError& e) { return u"تکراری: "_s + e.serverMessage(); };
    const CallOutcome outcome =
        RunServerCallWithLog(call, [&](const engine::EngineError& e) { logged << e.serverMessage(); });
    // An ASSERT because the lines below open outcome.error, which is there only after a failure.
    ASSERT_TRUE(outcome.failed());
    EXPECT_FALSE(outcome.succeeded());
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged.first(), outcome.error->serverMessage());
    EXPECT_EQ(outcome.text, u"تکراری: "_s + outcome.error->serverMessage());
    // The first insert had succeeded; the failing second one takes it back too.
    EXPECT_EQ(rows(), 0) << "the call is one transaction";
    EXPECT_TRUE(log().isEmpty()) << "no form entry beside the caller's own";
}

// An empty function is a valid log: the error still comes back in the outcome, with the shared
// wording.
TEST_P(ServerCallOwnLogTest, WithoutALogNothingIsLogged)
{
    const CallOutcome outcome = RunServerCallWithLog(probe(u"twice"_s), {});
    ASSERT_TRUE(outcome.failed());
    EXPECT_EQ(outcome.text, ServerErrorText(DbOperationErrorText(), *outcome.error));
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(rows(), 0);
}

OUTLET_ON_ALL_ENGINES(ServerCallOwnLogTest);

} // namespace
