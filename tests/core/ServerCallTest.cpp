/*
 * Tests how a stored procedure's answer becomes an outcome that a form can act on. One probe
 * procedure plays each kind of ending, chosen by its Mode: success, a refusal by return code, or a
 * server error. CallServer matches the return code against a table of refusals to find the message
 * and the field to focus. The checks then look at three places: the outcome, the rows left in the
 * database and the form error log. The suite runs once for each engine kind.
 */
#include "core/data/ServerCall.h"
#include "base/ErrorLog.h"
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

// None comes first and is the zero value; outcomes that point at no field carry it.
enum class Field { None, Name, Code };

// Success is positive and the refusals are negative, which also fits the rule used when no table
// is given.
enum ProbeResult { ProbeDone = 1, ProbeNameTaken = -2, ProbeCodeTaken = -3 };

// Writes a row, then answers as its Mode says: a success with an output and a result set, a refusal
// (the row undone), a code no table lists, or a key violation of the server.
void registerProbe()
{
    engine::procedures().add(u"Call_Probe"_s, [](engine::ProcedureContext& ctx) {
        // The row goes in before the mode is looked at, so a refusal or an error has something to
        // undo and a row count of 0 proves the rollback.
        ctx.db.exec(uR"sql(INSERT INTO CallProbe (Id) VALUES (:Id))sql"_s, {{u"Id"_s, ctx.param(u"Id"_s)}});
        const QString mode = ctx.param(u"Mode"_s).toString();
        if (mode == u"name")
            ctx.fail(ProbeNameTaken);
        if (mode == u"code")
            ctx.fail(ProbeCodeTaken);
        // The code -9 is left out of kProbeRefusals on purpose, to reach its fallback text.
        if (mode == u"odd")
            ctx.fail(-9);
        if (mode == u"twice")
            ctx.db.exec(uR"sql(INSERT INTO CallProbe (Id) VALUES (:Id))sql"_s,
                        {{u"Id"_s, ctx.param(u"Id"_s)}});
        ctx.setOutput(u"@OUT"_s, 7);
        ctx.addResultSet(ctx.db.query(uR"sql(SELECT Id FROM CallProbe ORDER BY Id)sql"_s));
        return int(ProbeDone);
    });
}

// Holds the listed codes with text and field, the fallback text whose %1 takes an unlisted code,
// and the test for success. Only code 1 counts as success here, so -9 gives the fallback text
// ending in -9.
const Refusals<Field> kProbeRefusals{
    {{ProbeNameTaken, u"نام تکراری است"_s, Field::Name}, {ProbeCodeTaken, u"کد تکراری است"_s, Field::Code}},
    u"خطای پیش بینی نشده %1"_s,
    [](int code) { return code == ProbeDone; },
};

class ServerCallTest : public testing::TestWithParam<engine::EngineKind>
{
protected:
    // Runs before each test, in a fixed order: log file, procedure, database, connection, table. A
    // failed ASSERT ends it early, and the test body is then skipped.
    void SetUp() override
    {
        ASSERT_TRUE(logDir.isValid());
        SetErrorLogFileName(logDir.filePath(u"outlet.log"_s));
        registerProbe();
        inst.engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        conn.setEngine(&inst.engine());
        conn.setDatabase(kYearDb);
        conn.setSessionInfo({"tester", "outlet-test", {}});
        conn.connect();
        ASSERT_TRUE(conn.connected());
        TMSQuery ddl(conn);
        ddl.setSqlText(
            uR"sql(CREATE TABLE CallProbe (Id INT NOT NULL, CONSTRAINT PK_CallProbe PRIMARY KEY (Id)))sql"_s);
        ddl.execSql();
    }
    // Runs even when SetUp failed, so the shared log name never keeps pointing into the deleted
    // temporary folder.
    void TearDown() override { SetErrorLogFileName({}); }

    ServerCall probe(const QString& mode, int id = 1)
    {
        // The first piece is the form name that appears in log entries. The procedure is called
        // with owner and number, as dbo.Call_Probe;1, though it is registered as plain Call_Probe.
        return {u"TFProbe"_s, u"dbo.Call_Probe;1"_s, {{u"@Mode"_s, mode}, {u"Id"_s, id}}, {}, &conn};
    }

    int rows()
    {
        // A connection of its own, so only what the call really left in the database is counted.
        auto direct = inst.connect(kYearDb);
        return direct->scalar(uR"sql(SELECT COUNT(*) FROM CallProbe)sql"_s).toInt();
    }

    QString log() const
    {
        QFile f(logDir.filePath(u"outlet.log"_s));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    const QString kYearDb = u"Call_1402"_s;
    QTemporaryDir logDir;
    testsupport::TempInstallation inst{GetParam()};
    // Last member, so it is destroyed before the installation whose engine it points to.
    TMSConnection conn;
};

TEST_P(ServerCallTest, ASuccessGivesItsOutputsAndRows)
{
    const auto outcome = CallServer(probe(u"ok"_s, 5), kProbeRefusals);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_TRUE(outcome.text.isEmpty());
    EXPECT_EQ(outcome.focus, Field::None);
    EXPECT_EQ(outcome.returnValue(), ProbeDone);
    EXPECT_EQ(outcome.output(u"Out"_s).toInt(), 7);
    ASSERT_EQ(outcome.rows().rowCount(), 1);
    EXPECT_EQ(outcome.rows().value(0, u"Id"_s).toInt(), 5);
    EXPECT_TRUE(log().isEmpty());
}

// A refusal is an answer and not an error: refused is set, failed() is false and the log stays
// empty.
TEST_P(ServerCallTest, ARefusalMapsToItsTextAndFocusAndWritesNothing)
{
    struct Case {
        QString mode;
        int code;
        QString text;
        Field focus;
    };
    const Case cases[] = {
        {u"name"_s, ProbeNameTaken, u"نام تکراری است"_s, Field::Name},
        {u"code"_s, ProbeCodeTaken, u"کد تکراری است"_s, Field::Code},
        {u"odd"_s, -9, u"خطای پیش بینی نشده -9"_s, Field::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        // Each round uses Id 1 again. That works only because the round before was undone; a row
        // left behind would turn the next refusal into a key violation.
        const auto outcome = CallServer(probe(c.mode), kProbeRefusals);
        EXPECT_FALSE(outcome.succeeded());
        EXPECT_TRUE(outcome.refused);
        EXPECT_FALSE(outcome.failed());
        EXPECT_EQ(outcome.returnValue(), c.code);
        EXPECT_EQ(outcome.text, c.text);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(rows(), 0);
    }
    EXPECT_TRUE(log().isEmpty()) << "a refusal is no error";
}

// The table is consulted before the success test: -3 is refused although the function accepts
// every code. Without a text there is nothing to show, but the focus still moves to the listed
// field.
TEST_P(ServerCallTest, AListedCodeWithoutATextIsASilentRefusal)
{
    // Every code would succeed but the listed one.
    const Refusals<Field> silent{{{ProbeCodeTaken, {}, Field::Code}}, {}, [](int) { return true; }};
    const auto outcome = CallServer(probe(u"code"_s), silent);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_TRUE(outcome.refused);
    EXPECT_TRUE(outcome.text.isEmpty());
    EXPECT_EQ(outcome.focus, Field::Code);
    EXPECT_EQ(rows(), 0);
}

TEST_P(ServerCallTest, WithoutATableEveryNonNegativeCodeSucceeds)
{
    EXPECT_TRUE(RunServerCall(probe(u"ok"_s)).succeeded());
    // Takes Id 2 because the successful call above kept row 1; the same Id would end in a key
    // violation and never reach the refusal. With no table, -9 is refused without a text.
    const auto refused = CallServer(probe(u"odd"_s, 2));
    EXPECT_TRUE(refused.refused);
    EXPECT_TRUE(refused.text.isEmpty());
}

TEST_P(ServerCallTest, AServerErrorIsLoggedOnceWithTheFormAndShownWithTheSharedText)
{
    const auto outcome = CallServer(probe(u"twice"_s), kProbeRefusals);
    ASSERT_TRUE(outcome.failed());
    EXPECT_FALSE(outcome.connectionLost());
    // The text is the shared sentence, a line break and then further text, as the next check
    // confirms for the start.
    EXPECT_EQ(outcome.text, ServerErrorText(DbOperationErrorText(), *outcome.error));
    EXPECT_TRUE(outcome.text.startsWith(DbOperationErrorText() + u"\r\n"_s));
    EXPECT_EQ(rows(), 0) << "the call is one transaction";
    // Counted before the second failing call below, which could add an entry of its own. The
    // search text must match the log's wording letter for letter.
    EXPECT_EQ(log().count(u"Occure an error in Form :(TFProbe)"_s), 1);

    ServerCall phrased = probe(u"twice"_s, 3);
    phrased.errorText = [](const engine::EngineError& e) { return u"شناسه تکراری است: "_s + e.serverMessage(); };
    const auto own = CallServer(phrased, kProbeRefusals);
    EXPECT_EQ(own.text, u"شناسه تکراری است: "_s + own.error->serverMessage());
}

// Ends the session on the server's side, so the connection object learns of the loss only when it
// runs the call.
TEST_P(ServerCallTest, ALostConnectionIsReportedAsAServerError)
{
    std::vector<engine::Phase> losses;
    conn.OnConnectionLost = [&](TMSConnection&, engine::Phase phase, RetryMode& mode) {
        losses.push_back(phase);
        // Asks for the loss to be raised as an error instead of being retried, so that CallServer
        // has an outcome to report.
        mode = RetryMode::Raise;
    };
    ASSERT_TRUE(inst.engine().kill(conn.sessionId()));
    const auto outcome = CallServer(probe(u"ok"_s), kProbeRefusals);
    EXPECT_TRUE(outcome.connectionLost());
    EXPECT_FALSE(outcome.succeeded());
    // Exactly one entry: the handler was asked once, in the execute phase.
    EXPECT_EQ(losses, std::vector<engine::Phase>{engine::Phase::Execute});
    EXPECT_EQ(log().count(u"Occure an error in Form :(TFProbe)"_s), 1);
}

TEST_P(ServerCallTest, AnErrorTheConnectionAbandonsIsNeitherSuccessNorShown)
{
    // With fail turned off the connection drops the error instead of raising it.
    conn.OnError = [](TMSConnection&, const engine::EngineError&, bool& fail) { fail = false; };
    const auto outcome = CallServer(probe(u"twice"_s), kProbeRefusals);
    // Such a call is neither succeeded nor failed, so a form must test succeeded() before going
    // on; the absence of a failure proves nothing.
    EXPECT_TRUE(outcome.abandoned);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_FALSE(outcome.failed());
    EXPECT_TRUE(outcome.text.isEmpty());
}

// Same answer as from CallServer, though no refusal table is involved: code 1 is not negative, so
// it succeeds.
TEST_P(ServerCallTest, WithItsOwnLogASuccessAnswersAsTheCallPathDoes)
{
    int logged = 0;
    const CallOutcome outcome =
        RunServerCallWithLog(probe(u"ok"_s, 5), [&](const engine::EngineError&) { ++logged; });
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.returnValue(), ProbeDone);
    EXPECT_EQ(outcome.output(u"Out"_s).toInt(), 7);
    ASSERT_EQ(outcome.rows().rowCount(), 1);
    EXPECT_EQ(outcome.rows().value(0, u"Id"_s).toInt(), 5);
    EXPECT_EQ(logged, 0);
    EXPECT_TRUE(log().isEmpty());
}

// The server error reaches the caller's function once and leaves the form log empty, which is the
// difference from CallServer.
TEST_P(ServerCallTest, WithItsOwnLogAServerErrorGoesToThatLogOnly)
{
    QStringList logged;
    ServerCall call = probe(u"twice"_s);
    call.errorText = [](const engine::EngineError& e) { return u"تکراری: "_s + e.serverMessage(); };
    const CallOutcome outcome =
        RunServerCallWithLog(call, [&](const engine::EngineError& e) { logged << e.serverMessage(); });
    ASSERT_TRUE(outcome.failed());
    EXPECT_FALSE(outcome.succeeded());
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged.first(), outcome.error->serverMessage());
    EXPECT_EQ(outcome.text, u"تکراری: "_s + outcome.error->serverMessage());
    EXPECT_EQ(rows(), 0) << "the call is one transaction";
    EXPECT_TRUE(log().isEmpty()) << "no form entry beside the caller's own";

    // An empty function logs nowhere, and the text falls back to the shared wording because this
    // call has no errorText.
    const CallOutcome unlogged = RunServerCallWithLog(probe(u"twice"_s, 2), {});
    ASSERT_TRUE(unlogged.failed());
    EXPECT_EQ(unlogged.text, ServerErrorText(DbOperationErrorText(), *unlogged.error));
    EXPECT_TRUE(log().isEmpty());
    // Covers both failing calls of this test, with Id 1 and Id 2.
    EXPECT_EQ(rows(), 0);
}

OUTLET_ON_ALL_ENGINES(ServerCallTest);

} // namespace
