/*
 * Checks that the step lists lead old databases to the current schema, and that an upgrade stays
 * whole when it fails, is refused, is killed or is started twice at once. The list checks compare
 * recorded digests and level numbers, and the drift test compares an upgraded database with a
 * fresh one by catalogue and rows. The remaining tests add two artificial steps to the year's list
 * and run them in this process or in a child. A child is this same test program, started with a
 * filter for one test and told through an environment variable which installation and mode to use.
 * Parent and child meet only in the database, where the parent reads the outcome.
 */
#include "LevelFixture.h"

#include "support/TestInstallation.h"

#include "core/data/DatabaseUpgrade.h"
#include "server/core/Installation.h"
#include "server/core/SchemaSteps.h"
#include "server/engine/SchemaRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using engine::DatabaseKind;
using namespace testsupport::levels;

namespace schema_upgrade
{

// The child upgrades the year of this name without being told it, so the parent has to create its
// year under the same constant.
const QString kYear = u"Shop_1403"_s;

// Used in failure messages, to name the source file whose list has to be changed.
QString listFile(DatabaseKind kind)
{
    return kind == DatabaseKind::Master ? u"server/core/MasterSteps.cpp"_s : u"server/core/YearSteps.cpp"_s;
}

// Every change of a schema text comes with a step: the newest step of the kind's list records the digest
// of the schema it leads to.
TEST(SchemaStepsTest, EverySchemaChangeHasAStep)
{
    for (const DatabaseKind kind : {DatabaseKind::Master, DatabaseKind::Year}) {
        const engine::SchemaLevels levels = engine::schemas().levels(kind);
        const QString now = engine::schemas().schemaDigest(kind);
        EXPECT_EQ(levels.digest, now)
            << "The " << engine::kindName(kind).toStdString()
            << " schema changed, but its step list does not say so. Add a step at the end of the list in "
            << listFile(kind).toStdString()
            << " (the next level, a one-line purpose, the statements that bring "
            << "a database of the level before to the new schema, per engine where they differ, and the "
               "derived "
               "tables it rebuilds; the newest step now is "
            << levels.newest() << "), set levels.digest there to \"" << now.toStdString()
            << "\", and run SchemaDriftTest on both engines (docs/design/core.md, \"Schema levels and "
               "upgrades\").";
        EXPECT_GT(levels.first, 0);
        // Counting starts at the first level, which has no step of its own: with a first level of
        // 7 the steps must be numbered 8, 9 and so on, with no gap and no repeat.
        int previous = levels.first;
        for (const engine::SchemaStep& step : levels.steps) {
            EXPECT_EQ(step.level, previous + 1) << "steps are numbered one after another";
            EXPECT_FALSE(step.purpose.trimmed().isEmpty()) << "step " << step.level << " says what it does";
            previous = step.level;
        }
    }
    // The levels that the server core reports separately must agree with the ends of the lists.
    EXPECT_EQ(server::core::yearLevel(), engine::schemas().levels(DatabaseKind::Year).newest());
    EXPECT_EQ(server::core::masterLevel(), engine::schemas().levels(DatabaseKind::Master).newest());
}

class SchemaDriftTest : public ::testing::TestWithParam<engine::EngineKind>
{
};

// A database made fresh and one made at the first level and brought up step by step have the same
// catalogue and the same seed rows.
TEST_P(SchemaDriftTest, AFreshDatabaseAndAnUpgradedOneAreTheSame)
{
    testsupport::TempInstallation inst(GetParam());
    engine::Engine& e = inst.engine();
    // The installation already comes with its master database, so the year is the one fresh
    // database to be made here.
    e.createDatabase(kYear, DatabaseKind::Year);
    for (const DatabaseKind kind : {DatabaseKind::Master, DatabaseKind::Year}) {
        SCOPED_TRACE(engine::kindName(kind).toStdString());
        const QString fresh = kind == DatabaseKind::Master ? engine::kMasterDb : kYear;
        const QString old = u"OLD_"_s + engine::kindName(kind).toUpper();
        const engine::SchemaLevels levels = engine::schemas().levels(kind);
        engine::createDatabaseAtLevel(e, old, kind, levels.first, firstLevelSeeds(kind));
        {
            // As the build of the first level made it, with the number that build wrote.
            auto c = e.connectWithoutSession(old);
            // The level is read before the number is overwritten, to show that the creation really
            // stopped at the first level and not at the newest.
            ASSERT_EQ(engine::databaseLevel(*c), levels.first);
            // The build of the first level stored a different number from the one the lists use
            // now. Writing it back makes the upgrade start from what a real old database holds,
            // and recognise that number as the first level.
            c->exec(u"UPDATE VX_DbInfo SET SchemaPatch = :L"_s, {{u"L"_s, levels.legacy}});
        }
        // The return value is the number found in the database before the upgrade, here the old
        // one just written.
        EXPECT_EQ(engine::upgradeDatabase(e, old, kind), levels.legacy);
        auto f = e.connectWithoutSession(fresh);
        auto o = e.connectWithoutSession(old);
        EXPECT_EQ(engine::databaseLevel(*o), levels.newest());
        EXPECT_EQ(engine::databaseLevel(*f), levels.newest());
        const QStringList fs = engine::describeSchema(*f);
        const QStringList os = engine::describeSchema(*o);
        // Two empty descriptions would also be equal, so the comparison below means something only
        // when the catalogue was really read.
        EXPECT_GT(fs.size(), 100);
        EXPECT_TRUE(fs == os) << "The steps of " << listFile(kind).toStdString()
                              << " do not lead to the fresh schema:\n"
                              << difference(fs, os, u"fresh"_s, u"upgraded"_s).toStdString();
        // Creation times, update history and random keys differ between two databases by nature;
        // rowLines leaves those tables out and sorts the rest, so that row order plays no part.
        const QStringList fr = rowLines(e, *f);
        const QStringList orows = rowLines(e, *o);
        EXPECT_TRUE(fr == orows) << "The seed rows differ: a changed seed needs a step that writes the "
                                    "same rows into an existing database:\n"
                                 << difference(fr, orows, u"fresh"_s, u"upgraded"_s).toStdString();
        // The history the connection checks read names the level.
        const QString history = kind == DatabaseKind::Year
                                    ? u"SELECT PatchNu FROM VerUpdD ORDER BY RID DESC LIMIT 1"_s
                                    : u"SELECT PatchNu FROM UpdD ORDER BY PatchID DESC LIMIT 1"_s;
        // PatchNu is read as text and trimmed before it is turned into a number. The fresh
        // database needs such a history row as well, though no step ran on it.
        EXPECT_EQ(o->scalar(history).toString().trimmed().toInt(), levels.newest());
        EXPECT_EQ(f->scalar(history).toString().trimmed().toInt(), levels.newest());
    }
}

OUTLET_ON_ALL_ENGINES(SchemaDriftTest);

// Two test steps after the program's newest level: a table with a row, then another table. `kill`: the
// second step's process is killed half-way; `race`: each step notes its run and takes its time, so that a
// second upgrader arrives while it runs.
enum class Mode { Plain, Kill, Race, Fail };

engine::SchemaLevels testLevels(Mode mode)
{
    // This is a copy, so the registered list stays as it is until a test passes the copy to
    // setLevels or in the upgrade options. With a newest level of 12, the added steps are 13 and
    // 14.
    engine::SchemaLevels levels = engine::schemas().levels(DatabaseKind::Year);
    const int n = levels.newest();
    // The number given here is 1 or 2, the place among the test steps, not a schema level. The
    // inner function captures by value because it is called after testLevels has returned.
    const auto note = [mode](int level) {
        return [mode, level](engine::Connection& c, const std::function<void(int)>& progress) {
            progress(50);
            if (mode == Mode::Race) {
                c.exec(u"INSERT INTO UpgRuns (Step, Pid) VALUES (:S, :P)"_s,
                       {{u"S"_s, level}, {u"P"_s, qint64(getpid())}});
                // The sleep holds the step open for 0.3 seconds, long enough for the other process
                // to arrive. pg_sleep belongs to PostgreSQL, so Race mode can't run on SQLite; the
                // cast turns its void result into text.
                c.query(u"SELECT pg_sleep(0.3)::text"_s);
            }
            // SIGKILL can't be caught: no destructor, rollback or commit of this process runs
            // after it, so what remains whole is the work of the database engine.
            if (mode == Mode::Kill && level == 2)
                ::kill(getpid(), SIGKILL);
        };
    };
    levels.steps << engine::SchemaStep{n + 1,
                                       u"adds the first test table"_s,
                                       u"CREATE TABLE UpgA (Id INT NOT NULL, Name VARCHAR(20)); "
                                       "INSERT INTO UpgA (Id, Name) VALUES (1, 'one');"_s,
                                       {},
                                       {},
                                       note(1),
                                       {}};
    // In Fail mode the bad statement fills both engine-specific places, so the step fails on
    // either engine. It comes besides a valid CREATE TABLE, which lets the test see whether UpgB
    // is undone with it.
    levels.steps << engine::SchemaStep{
        n + 2,
        u"adds the second test table"_s,
        u"CREATE TABLE UpgB (Id INT NOT NULL, Amount MONEY DEFAULT 0);"_s,
        mode == Mode::Fail ? u"INSERT INTO NoSuchTable VALUES (1);"_s : QString(),
        mode == Mode::Fail ? u"INSERT INTO NoSuchTable VALUES (1);"_s : QString(),
        note(2),
        {}};
    return levels;
}

bool hasTable(engine::Engine& e, const QString& db, const QString& table)
{
    // PostgreSQL folds unquoted names to lower case, so UpgA comes back there as upga.
    return e.tableNames(db).contains(table, Qt::CaseInsensitive);
}

// The child's part of the cases below: upgrade the year named in the environment with the test steps.
TEST(UpgradeChild, UpgradesWhenAsked)
{
    // In an ordinary run the variable is absent and the test passes without doing anything.
    const QByteArray asked = qgetenv("OUTLET_UPGRADE_CHILD");
    if (asked.isEmpty())
        return; // only as a child
    const QJsonObject o = QJsonDocument::fromJson(asked).object();
    engine::EngineConfig config;
    config.kind = o.value(u"kind"_s).toString() == u"sqlite" ? engine::EngineKind::Sqlite
                                                             : engine::EngineKind::Postgres;
    config.dataFolder = o.value(u"folder"_s).toString();
    config.host = o.value(u"host"_s).toString();
    config.port = o.value(u"port"_s).toInt();
    config.database = o.value(u"database"_s).toString();
    config.user = o.value(u"user"_s).toString();
    config.password = o.value(u"password"_s).toString();
    config.durableWrites = false;
    // The mode travels as a plain number, which works because both processes run the same program
    // and share the enum.
    const Mode mode = Mode(o.value(u"mode"_s).toInt());
    auto e = engine::Engine::open(config);
    engine::UpgradeOptions options;
    options.levels = testLevels(mode);
    // An exception from here fails the test, and the child then exits with a code other than 0,
    // which the parent can check.
    engine::upgradeDatabase(*e, kYear, DatabaseKind::Year, options);
    auto c = e->connect(kYear);
    EXPECT_EQ(engine::databaseLevel(*c), options.levels.newest());
}

// Starts the child and returns without waiting, so that two children can overlap. The caller owns
// the process object and must keep it alive until the child has finished.
QProcess* startChild(QProcess& p, testsupport::TempInstallation& inst, Mode mode)
{
    const engine::EngineConfig& c = inst.config();
    const QJsonObject o{{u"kind"_s, c.kind == engine::EngineKind::Sqlite ? u"sqlite"_s : u"postgres"_s},
                        {u"folder"_s, c.dataFolder},
                        {u"host"_s, c.host},
                        {u"port"_s, c.port},
                        {u"database"_s, c.database},
                        {u"user"_s, c.user},
                        {u"password"_s, c.password},
                        {u"mode"_s, int(mode)}};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"OUTLET_UPGRADE_CHILD"_s, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
    // With inherited sharding variables the single filtered test could fall to another shard; the
    // child would then run nothing and still exit with 0.
    env.remove(u"GTEST_TOTAL_SHARDS"_s);
    env.remove(u"GTEST_SHARD_INDEX"_s);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=UpgradeChild.UpgradesWhenAsked"_s});
    return &p;
}

class UpgradeTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(kYear, DatabaseKind::Year);
    }
    int level()
    {
        auto c = inst->engine().connectWithoutSession(kYear);
        return engine::databaseLevel(*c);
    }
    // Everything the database holds, its level and history included.
    QString contents()
    {
        auto c = inst->engine().connectWithoutSession(kYear);
        // dumpRows leaves out VX_DbInfo and empty tables, so the level is added by itself and the
        // schema description covers tables without rows.
        return QString::fromUtf8(dumpRows(inst->engine(), *c).toJson()) +
               engine::describeSchema(*c).join(u'\n') + QString::number(engine::databaseLevel(*c));
    }
    std::unique_ptr<testsupport::TempInstallation> inst;
    // Read when the fixture is built, before a test body can register other levels, so it remains
    // the program's own level even while the failing steps are in place.
    const int newest = engine::schemas().patchNumber(DatabaseKind::Year);
};

// A step that fails leaves the database whole at the level before it, the user is told which step failed
// and where the backup is; the steps before it stay done.
TEST_P(UpgradeTest, AFailingStepLeavesThePreviousLevelAndTellsTheUser)
{
    const engine::SchemaLevels program = engine::schemas().levels(DatabaseKind::Year);
    // BringDatabaseToProgramLevel takes no list of levels, so the test list has to be registered
    // for the call. The program's list goes back before the first check, since other tests in the
    // process use it.
    engine::schemas().setLevels(DatabaseKind::Year, testLevels(Mode::Fail));
    const QString backups = inst->filePath(u"backups"_s);
    QString refusal;
    const bool done =
        BringDatabaseToProgramLevel(inst->engine(), kYear, DatabaseKind::Year, backups, &refusal);
    engine::schemas().setLevels(DatabaseKind::Year, program);
    EXPECT_FALSE(done);
    // The message must name both the step that failed and the level the database was left at: with
    // a newest level of 12, these are 14 and 13.
    EXPECT_TRUE(refusal.contains(QString::number(newest + 2))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QString::number(newest + 1))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(backups)) << refusal.toStdString();
    EXPECT_EQ(level(), newest + 1);
    EXPECT_TRUE(hasTable(inst->engine(), kYear, u"UpgA"_s));
    EXPECT_FALSE(hasTable(inst->engine(), kYear, u"UpgB"_s));
    auto c = inst->engine().connectWithoutSession(kYear);
    EXPECT_EQ(c->scalar(u"SELECT PatchNu FROM VerUpdD ORDER BY RID DESC LIMIT 1"_s).toString(),
              QString::number(newest + 1));
    // The backup set was written before the first step, of the level the database had.
    const QStringList sets = QDir(backups).entryList({u"*.Bak"_s}, QDir::Files);
    ASSERT_EQ(sets.size(), 1);
    // The header shows the level from before both steps. A backup made between them would show one
    // more.
    EXPECT_EQ(inst->engine().readBackupHeader(QDir(backups).filePath(sets[0])).schemaPatch, newest);
}

// A database of a newer level, or of the old number without the first level's columns, is refused and
// nothing is written to it (no backup either).
TEST_P(UpgradeTest, ANewerOrUnknownOlderDatabaseIsRefusedWithNothingWritten)
{
    struct Case {
        const char* name;
        const char* change;
        engine::UpgradeError::Reason reason;
        int shownLevel;
    };
    const int legacy = engine::schemas().levels(DatabaseKind::Year).legacy;
    const Case cases[] = {
        {"newer", "UPDATE VX_DbInfo SET SchemaPatch = SchemaPatch + 1", engine::UpgradeError::Newer,
         newest + 1},
        {"older than the first level", "UPDATE VX_DbInfo SET SchemaPatch = %1; DROP TABLE UsersActivity;",
         engine::UpgradeError::TooOld, legacy},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both cases use the same year name, so each starts from a newly made database, free of
        // the previous case's change.
        inst->engine().dropDatabase(kYear);
        inst->engine().createDatabase(kYear, DatabaseKind::Year);
        QString change = QString::fromLatin1(k.change);
        // Just one of the two changes has a place for a number, and QString::arg prints a warning
        // when there is none.
        if (change.contains(u"%1"_s))
            change = change.arg(legacy);
        inst->engine().connectWithoutSession(kYear)->execScript(change);
        const QString before = contents();
        // Each case has its own folder name, so a folder left by one case couldn't be mistaken for
        // a backup of the other.
        const QString backups = inst->filePath(u"refused-%1"_s.arg(int(k.reason)));
        try {
            engine::UpgradeOptions options;
            options.backupFolder = backups;
            engine::upgradeDatabase(inst->engine(), kYear, DatabaseKind::Year, options);
            ADD_FAILURE() << "not refused";
        } catch (const engine::UpgradeError& e) {
            EXPECT_EQ(e.reason(), k.reason);
            EXPECT_EQ(e.databaseLevel(), k.shownLevel);
            EXPECT_EQ(e.programLevel(), newest);
        }
        // The same database now goes through the call that returns a message instead of throwing.
        // Its refusal must name the same two levels, and the contents are compared after both
        // attempts.
        QString refusal;
        EXPECT_FALSE(
            BringDatabaseToProgramLevel(inst->engine(), kYear, DatabaseKind::Year, backups, &refusal));
        EXPECT_TRUE(refusal.contains(QString::number(k.shownLevel))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QString::number(newest))) << refusal.toStdString();
        EXPECT_EQ(contents(), before);
        EXPECT_FALSE(QDir(backups).exists());
    }
}

// A process killed in the middle of a step leaves the level before that step, whole; the next start
// finishes the upgrade.
TEST_P(UpgradeTest, AKilledUpgradeLeavesAWholeLevelAndTheNextStartFinishes)
{
    QProcess child;
    startChild(child, *inst, Mode::Kill);
    ASSERT_TRUE(child.waitForFinished(120000));
    // Qt reports death by a signal as CrashExit. A normal exit would mean that the kill was not
    // reached, and the checks below would prove nothing about an interrupted step.
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().constData();
    EXPECT_EQ(level(), newest + 1);
    EXPECT_TRUE(hasTable(inst->engine(), kYear, u"UpgA"_s));
    EXPECT_FALSE(hasTable(inst->engine(), kYear, u"UpgB"_s));

    engine::UpgradeOptions options;
    // Plain mode has the same two steps without the kill, so the upgrade can go on from where the
    // child stopped.
    options.levels = testLevels(Mode::Plain);
    QList<int> told;
    options.tell = [&](int level, const QString&) { told << level; };
    QList<int> shares;
    options.progress = [&](int percent) { shares << percent; };
    // Returns the level it started from, which shows that the child's first step had been kept.
    EXPECT_EQ(engine::upgradeDatabase(inst->engine(), kYear, DatabaseKind::Year, options), newest + 1);
    EXPECT_EQ(told, QList<int>{newest + 2}); // only the step still missing
    EXPECT_EQ(shares, QList<int>{50});
    EXPECT_EQ(level(), newest + 2);
    EXPECT_TRUE(hasTable(inst->engine(), kYear, u"UpgB"_s));
    auto c = inst->engine().connectWithoutSession(kYear);
    // Running the first step again would have tried to create UpgA a second time or added its row
    // twice.
    EXPECT_EQ(c->scalar(u"SELECT COUNT(*) FROM UpgA"_s).toInt(), 1);
}

// Two workstations connecting at once to an older PostgreSQL year: one upgrades while the other waits on
// its lock, both then go on at the new level, and every step ran once.
TEST_P(UpgradeTest, TwoProcessesAtOnceRunEachStepOnce)
{
    if (GetParam() != engine::EngineKind::Postgres)
        GTEST_SKIP() << "the advisory lock of PostgreSQL; SQLite's write lock is the engine's own";
    // Each step of both children writes into this table, so it has to exist before either of them
    // starts.
    inst->engine().connectWithoutSession(kYear)->exec(
        u"CREATE TABLE UpgRuns (Step INT NOT NULL, Pid BIGINT)"_s);
    QProcess children[2];
    for (QProcess& p : children)
        startChild(p, *inst, Mode::Race);
    // Waiting is a separate loop: waiting inside the first one would let one child finish before
    // the other began, and they would not meet.
    for (QProcess& p : children) {
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().constData();
    }
    EXPECT_EQ(level(), newest + 2);
    auto c = inst->engine().connectWithoutSession(kYear);
    const engine::ResultSet runs =
        c->query(u"SELECT Step, COUNT(*) FROM UpgRuns GROUP BY Step ORDER BY Step"_s);
    // The two groups are test steps 1 and 2, each with one run. Which process ran which step is
    // left open, since either may get the lock first.
    ASSERT_EQ(runs.rows.size(), 2);
    EXPECT_EQ(runs.rows[0][1].toInt(), 1);
    EXPECT_EQ(runs.rows[1][1].toInt(), 1);
    EXPECT_EQ(c->scalar(u"SELECT COUNT(*) FROM UpgA"_s).toInt(), 1);
}

OUTLET_ON_ALL_ENGINES(UpgradeTest);

} // namespace schema_upgrade
