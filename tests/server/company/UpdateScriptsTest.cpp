/*
 * Runs update scripts on a company's databases and attaches backups of earlier years, then reads
 * the databases back to see what was changed, recorded or refused. A script goes in through
 * runUpdateScript with a target, a company and a code; the outcome lists the databases it ran on
 * and those it failed on, and marks a script that had run before. The cases build on a sample
 * company with one open year, Shop_1403, and register further years themselves. One case starts
 * this executable twice and hands it the script through environment variables, so their names and
 * the printed OUTCOME line must match on both sides.
 */
#include "SampleCompanyFixture.h"

#include "base/ByteCipher.h"
#include "server/Modules.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/company/Companies.h"
#include "server/company/CompanyCreation.h"
#include "server/company/EarlierYears.h"
#include "server/company/UpdateScripts.h"
#include "server/core/Installation.h"
#include "server/engine/Backup.h"
#include "support/TestInstallation.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

#include <thread>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using server::company::ScriptRun;
using server::company::ScriptTarget;
using testsupport::TempInstallation;

namespace
{

// A name that yields no code gives an empty string, as "Fix.sql" and "" do. The cases below depend
// on that value: an empty code is recorded for a master script but not for a script on the years.
TEST(ScriptCodeTest, TheFileNameGivesTheCode)
{
    const struct {
        const char* file;
        const char* code;
    } cases[] = {
        {"0315_AddTables.sql", "0315"}, {"1402-12.sql", "14022"}, {"Fix.sql", ""},
        {"12_3.txt", "12_3"},           {"9a.sql", ""},           {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(server::company::scriptCode(QString::fromUtf8(c.file)), QString::fromUtf8(c.code))
            << c.file;
    EXPECT_EQ(server::company::versionNumber(u"4.0.4.6"_s), 4046);
}

// The sample company (open year Shop_1403, made by _CreateOfficeAccDB) and the master connection.
class CompanyDatabasesTest : public testsupport::SampleCompanyFixture
{
protected:
    // A further year database of a company, registered in Years.
    void addYear(int co, int sall, const QString& db)
    {
        // The database is created before its Years row, so the row never names a database that
        // isn't there yet.
        inst->engine().createDatabase(db, engine::DatabaseKind::Year);
        master->exec(
            uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_Sall, Year_DbNAme) VALUES (:Co, :Name, :Sall, :Db))sql"_s,
            {{u"Co"_s, co}, {u"Name"_s, u"سال مالي %1"_s.arg(sall)}, {u"Sall"_s, sall}, {u"Db"_s, db}});
    }
    // A co of 0 stands for the sample company. The member coId can't be the default argument
    // itself, because C++ allows no non-static member there, so the body puts it in.
    server::company::ScriptOutcome run(ScriptTarget target, const QString& code, const QString& script,
                                       int co = 0)
    {
        return server::company::runUpdateScript(
            inst->engine(), ScriptRun{target, co ? co : coId, code, script, u"Shop_1403"_s});
    }
    bool hasTable(const QString& db, const QString& table)
    {
        // Compared without regard to case, because PostgreSQL folds unquoted names to lower case
        // and may list Upd_Master as upd_master.
        return inst->engine().tableNames(db).contains(table, Qt::CaseInsensitive);
    }
    // Counts the company's records over all versions and codes, so a case can tell "recorded once"
    // from "recorded again under another code".
    int dbScripts(int co)
    {
        return master->scalar(uR"sql(SELECT COUNT(*) FROM DB_Script WHERE Co_ID = :Co)sql"_s, {{u"Co"_s, co}})
            .toInt();
    }
};

using UpdateScriptsTest = CompanyDatabasesTest;

TEST_P(UpdateScriptsTest, AnOlderVersionsRecordDoesNotBlockAndTheFirstRunInsertsTheVersionRow)
{
    // The levels 1 and 300 differ on purpose from the installation's own, so that the new row can
    // be seen to take its levels from there and not from this older row.
    master->exec(uR"sql(
        INSERT INTO Version (VerID, Co_Id, Ver_Code, LastVXScript, LastDbScript)
        VALUES (4045, :Co, '4.0.4.5', 1, 300))sql"_s,
                 {{u"Co"_s, coId}});
    // Takes Sc_ID 1 under the older version. The numbering runs through the whole table, so the
    // script run next gets 2 and not 1 again.
    master->exec(uR"sql(INSERT INTO VX_Script (VerID, Sc_ID, Sc_Code) VALUES (4045, 1, '0315'))sql"_s);

    const auto outcome = run(ScriptTarget::Master, u"0315"_s, u"CREATE TABLE Upd_Master (A INT)"_s);
    EXPECT_TRUE(outcome.succeeded()) << outcome.errors.join(u'\n').toStdString();
    EXPECT_EQ(outcome.verId, 4046);
    const auto row = master->query(uR"sql(
        SELECT VerID, LastVXScript, LastDbScript FROM Version WHERE Co_Id = :Co AND Ver_Code = '4.0.4.6')sql"_s,
                                   {{u"Co"_s, coId}});
    // Has to stop the case on failure, as the lines below index into the first row.
    ASSERT_EQ(row.rows.size(), 1);
    EXPECT_EQ(row.rows[0][0].toInt(), 4046);
    EXPECT_EQ(row.rows[0][1].toInt(), server::core::masterLevel());
    EXPECT_EQ(row.rows[0][2].toInt(), server::core::yearLevel());
    EXPECT_TRUE(hasTable(engine::kMasterDb, u"Upd_Master"_s));
    // The next number of the table, not a number in use.
    EXPECT_EQ(master->scalar(uR"sql(SELECT Sc_ID FROM VX_Script WHERE VerID = 4046)sql"_s).toInt(), 2);
}

// For the master database even an empty code is recorded. The second script has another text but
// the same empty code, so it is refused: the code decides, not the content.
TEST_P(UpdateScriptsTest, ATypedMasterScriptRunsOnceAndIsThenRefused)
{
    const auto first = run(ScriptTarget::Master, {},
                           u"CREATE TABLE Upd_Typed (A INT); "
                           "INSERT INTO Upd_Typed (A) VALUES (1)"_s);
    ASSERT_TRUE(first.succeeded()) << first.errors.join(u'\n').toStdString();
    const auto second = run(ScriptTarget::Master, {}, u"INSERT INTO Upd_Typed (A) VALUES (2)"_s);
    EXPECT_TRUE(second.alreadyRun);
    // A refused script counts as not succeeded, although nothing failed. Callers that want to tell
    // the two apart must look at alreadyRun first, as the worker below does.
    EXPECT_FALSE(second.succeeded());
    EXPECT_EQ(master->scalar(u"SELECT COUNT(*) FROM Upd_Typed"_s).toInt(), 1);

    // A failing master script changes nothing and records nothing.
    const auto failing = run(ScriptTarget::Master, u"77"_s,
                             u"INSERT INTO Upd_Typed (A) VALUES (3); INSERT INTO No_Table VALUES (1)"_s);
    // The first statement is valid and the second names a missing table. The count staying at 1
    // shows that the insert of 3 was undone with it, and the missing record leaves code 77 free to
    // be tried again.
    EXPECT_EQ(failing.failed, QStringList{engine::kMasterDb});
    EXPECT_EQ(master->scalar(u"SELECT COUNT(*) FROM Upd_Typed"_s).toInt(), 1);
    EXPECT_EQ(master->scalar(u"SELECT COUNT(*) FROM VX_Script WHERE Sc_Code = '77'"_s).toInt(), 0);
}

// Each year database is its own unit: a failing year is rolled back alone, and the run goes on to
// the years after it.
TEST_P(UpdateScriptsTest, AFailureOnTheSecondYearLeavesItAsItWasAndTheOthersRun)
{
    addYear(coId, 1401, u"Shop_1401"_s);
    addYear(coId, 1402, u"Shop_1402"_s);
    // Shop_1402 is left out, so the last statement of the script fails there, after the table was
    // created and the row with 7 inserted. Both earlier steps must be undone for Upd_New to be
    // absent from it.
    for (const QString& db : {u"Shop_1401"_s, u"Shop_1403"_s})
        inst->connect(db)->exec(u"CREATE TABLE Upd_Block (A INT)"_s);
    const QString script = u"CREATE TABLE Upd_New (A INT); INSERT INTO Upd_New (A) VALUES (7);\n"
                           "INSERT INTO Upd_Block (A) VALUES (1);"_s;

    const auto outcome = run(ScriptTarget::Years, u"0315"_s, script);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.ran, (QStringList{u"Shop_1401"_s, u"Shop_1403"_s}));
    EXPECT_EQ(outcome.failed, QStringList{u"Shop_1402"_s});
    EXPECT_TRUE(hasTable(u"Shop_1401"_s, u"Upd_New"_s));
    EXPECT_FALSE(hasTable(u"Shop_1402"_s, u"Upd_New"_s));
    EXPECT_EQ(inst->connect(u"Shop_1403"_s)->scalar(u"SELECT A FROM Upd_New"_s).toInt(), 7);
    // Recorded once for the company and version, with its code.
    EXPECT_EQ(dbScripts(coId), 1);
    // A run with a failed year is recorded too. The same code is therefore refused afterwards for
    // the whole company, Shop_1402 included.
    EXPECT_TRUE(run(ScriptTarget::Years, u"0315"_s, script).alreadyRun);
}

TEST_P(UpdateScriptsTest, EachCompanyGetsItsOwnRecordAndTheEmptyCodeIsNeverRecorded)
{
    // A second company, written straight into the master table. It has no year until addYear
    // registers one, and its Co_Id is needed for that.
    const int other = master
                          ->scalar(uR"sql(
        INSERT INTO Company (Co_Name, Co_DbName) VALUES ('ديگري', 'Other') RETURNING Co_Id)sql"_s)
                          .toInt();
    addYear(other, 1403, u"Other_1403"_s);
    const QString script = u"CREATE TABLE Upd_Co (A INT)"_s;
    EXPECT_TRUE(run(ScriptTarget::Years, u"0315"_s, script).succeeded());
    // The helper still passes Shop_1403 in the last field, yet only Other_1403 is touched: the
    // company id selects the databases.
    const auto second = run(ScriptTarget::Years, u"0315"_s, script, other);
    EXPECT_TRUE(second.succeeded());
    EXPECT_EQ(second.ran, QStringList{u"Other_1403"_s});
    EXPECT_EQ(dbScripts(coId), 1);
    EXPECT_EQ(dbScripts(other), 1);
    // The refusal holds per company, so this repeat meets the record made for the second company,
    // not the first one's.
    EXPECT_TRUE(run(ScriptTarget::Years, u"0315"_s, script, other).alreadyRun);

    const QString typed = u"INSERT INTO Upd_Co (A) VALUES (1)"_s;
    // With an empty code on the years nothing is looked up or recorded. Both runs insert, which
    // gives two rows, and the company's record count stays at the 1 left by 0315.
    EXPECT_TRUE(run(ScriptTarget::Years, {}, typed).succeeded());
    EXPECT_TRUE(run(ScriptTarget::Years, {}, typed).succeeded());
    EXPECT_EQ(inst->connect(u"Shop_1403"_s)->scalar(u"SELECT COUNT(*) FROM Upd_Co"_s).toInt(), 2);
    EXPECT_EQ(dbScripts(coId), 1);
}

// Two workstations recording at once never take the same number, and neither run is lost.
TEST_P(UpdateScriptsTest, TwoWorkstationsRecordingAtOnceTakeDistinctNumbers)
{
    constexpr int kEach = 6;
    // One list per thread, so neither needs a lock. They are read only after both threads have
    // been joined.
    QStringList failures[2];
    std::vector<std::thread> stations;
    // The loop variable is captured by value, since it changes while the first thread is already
    // running. The rest is captured by reference and outlives the threads because of the joins
    // below.
    for (int s = 0; s < 2; ++s)
        stations.emplace_back([&, s] {
            for (int i = 0; i < kEach; ++i) {
                // Each run has its own code, such as "13" for station 1 and its run 3, so none is
                // refused as already run and the only thing the two compete for is the next
                // number.
                const auto outcome = server::company::runUpdateScript(
                    inst->engine(),
                    ScriptRun{ScriptTarget::Master, coId, u"%1%2"_s.arg(s).arg(i), u"SELECT 1"_s, {}});
                if (!outcome.succeeded())
                    failures[s] << outcome.errors.join(u' ');
            }
        });
    for (auto& t : stations)
        t.join();
    EXPECT_TRUE(failures[0].isEmpty() && failures[1].isEmpty())
        << (failures[0] + failures[1]).join(u'\n').toStdString();
    // Twelve different numbers with 12 as the highest: numbered from 1, the runs took 1 to 12
    // without a duplicate or a gap.
    EXPECT_EQ(master->scalar(u"SELECT COUNT(DISTINCT Sc_ID) FROM VX_Script"_s).toInt(), 2 * kEach);
    EXPECT_EQ(master->scalar(u"SELECT MAX(Sc_ID) FROM VX_Script"_s).toInt(), 2 * kEach);
}

// One workstation of the two-process case below: runs the script of the environment on the installation it
// names and prints what came of it. Without that environment there is nothing to do.
TEST(UpdateScriptWorker, RunsTheScriptItIsGiven)
{
    // The variable is both the switch and the engine's name. In an ordinary run of the suite it is
    // unset and the case passes without doing anything.
    const QByteArray kind = qgetenv("OUTLET_SCRIPT_WORKER");
    if (kind.isEmpty())
        return;
    // This process runs only this one case and no fixture sets it up, so the modules have to be
    // registered here before the engine is opened.
    server::registerServerModules();
    engine::EngineConfig config;
    config.kind = kind == "sqlite" ? EngineKind::Sqlite : EngineKind::Postgres;
    config.dataFolder = qEnvironmentVariable("OUTLET_SCRIPT_DATA");
    config.host = qEnvironmentVariable("OUTLET_SCRIPT_HOST");
    config.port = qEnvironmentVariableIntValue("OUTLET_SCRIPT_PORT");
    config.database = qEnvironmentVariable("OUTLET_SCRIPT_DB");
    config.user = qEnvironmentVariable("OUTLET_SCRIPT_USER");
    config.password = qEnvironmentVariable("OUTLET_SCRIPT_PASSWORD");
    config.durableWrites = false;
    const auto server = engine::Engine::open(config);
    // The code is fixed, so both workers present the same script for the same company and the
    // second can be recognised as a repeat.
    const auto outcome =
        server::company::runUpdateScript(*server, ScriptRun{ScriptTarget::Years,
                                                            qEnvironmentVariableIntValue("OUTLET_SCRIPT_CO"),
                                                            u"0777"_s,
                                                            qEnvironmentVariable("OUTLET_SCRIPT_TEXT"),
                                                            {}});
    // alreadyRun is asked first, because a refused script is also not succeeded and would
    // otherwise be printed as "failed". The word goes out before the errors, alone on its line, so
    // the parent can cut it out.
    std::printf("OUTCOME:%s\n", outcome.alreadyRun ? "already" : outcome.succeeded() ? "ran" : "failed");
    for (const QString& e : outcome.errors)
        std::printf("%s\n", e.toUtf8().constData());
}

// Two workstations starting one script at one moment: it runs once, and the other finds it run.
TEST_P(UpdateScriptsTest, TwoProcessesStartingOneScriptRunItOnce)
{
    // Created before the workers start, so that the script's insert is the only change they can
    // make to it.
    inst->connect(u"Shop_1403"_s)->exec(u"CREATE TABLE Upd_Two (A INT)"_s);
    // The insert first, then a count that takes a moment, so the two runs overlap.
    const QString script = uR"sql(INSERT INTO Upd_Two (A) VALUES (1);
        WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300000) SELECT COUNT(*) FROM c)sql"_s;
    const engine::EngineConfig& c = inst->config();
    QProcess workers[2];
    for (QProcess& w : workers) {
        // Starts from the inherited environment, so the worker keeps what this process needed to
        // start, such as its library paths.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The worker takes anything other than "sqlite" for PostgreSQL, so the spelling here must
        // match its comparison.
        env.insert(u"OUTLET_SCRIPT_WORKER"_s, c.kind == EngineKind::Sqlite ? u"sqlite"_s : u"postgres"_s);
        env.insert(u"OUTLET_SCRIPT_DATA"_s, c.dataFolder);
        env.insert(u"OUTLET_SCRIPT_HOST"_s, c.host);
        env.insert(u"OUTLET_SCRIPT_PORT"_s, QString::number(c.port));
        env.insert(u"OUTLET_SCRIPT_DB"_s, c.database);
        env.insert(u"OUTLET_SCRIPT_USER"_s, c.user);
        env.insert(u"OUTLET_SCRIPT_PASSWORD"_s, c.password);
        env.insert(u"OUTLET_SCRIPT_CO"_s, QString::number(coId));
        env.insert(u"OUTLET_SCRIPT_TEXT"_s, script);
        // The worker runs this one case, whichever shard of the suite started it.
        env.remove(u"GTEST_TOTAL_SHARDS"_s);
        env.remove(u"GTEST_SHARD_INDEX"_s);
        w.setProcessEnvironment(env);
        // start() doesn't wait for the process to end, so the second worker is under way while the
        // first is still running. Waiting inside this loop would put the runs one after the other.
        w.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=UpdateScriptWorker.RunsTheScriptItIsGiven"_s});
    }
    QStringList outcomes;
    for (QProcess& w : workers) {
        // Up to two minutes for each worker. Waiting for them in turn costs nothing, as the other
        // goes on running meanwhile.
        ASSERT_TRUE(w.waitForFinished(120000));
        const QString out = QString::fromUtf8(w.readAllStandardOutput());
        // The worker case holds no expectations, so a failed script still exits with 0. The exit
        // code only shows that the process got through; the result is in the printed word.
        ASSERT_EQ(w.exitCode(), 0) << out.toStdString() << w.readAllStandardError().constData();
        const qsizetype at = out.indexOf(u"OUTCOME:"_s);
        ASSERT_GE(at, 0) << out.toStdString();
        // "OUTCOME:" has 8 characters. The rest of that line is the word, and trimming drops a
        // carriage return; the test framework's own output before and after is left aside.
        outcomes << out.mid(at + 8).section(u'\n', 0, 0).trimmed();
    }
    // Either worker may come first, so the words are sorted: "already" before "ran".
    outcomes.sort();
    EXPECT_EQ(outcomes, (QStringList{u"already"_s, u"ran"_s}));
    EXPECT_EQ(inst->connect(u"Shop_1403"_s)->scalar(u"SELECT COUNT(*) FROM Upd_Two"_s).toInt(), 1);
    EXPECT_EQ(dbScripts(coId), 1);
}

OUTLET_ON_ALL_ENGINES(UpdateScriptsTest);

// A backup set of a year database of this name, the database itself gone again.
class AttachOldYearTest : public CompanyDatabasesTest
{
protected:
    // The inserted mark travels in the backup, so a case can prove that an attached database came
    // from the file. Dropping the database afterwards frees its name for the restore and lets a
    // case check that a refused attach left nothing behind.
    QString setOf(const QString& db)
    {
        inst->engine().createDatabase(db, engine::DatabaseKind::Year);
        inst->connect(db)->exec(uR"sql(
            INSERT INTO VerUpdD (UpdHID, PatchNu, PatchDesc) VALUES (1, '1', 'old year mark'))sql"_s);
        const QString file = inst->filePath(db + u".Bak"_s);
        engine::backupfile::write(inst->engine(), db, file, {});
        inst->engine().dropDatabase(db);
        return file;
    }
    // Hands back the procedure's code without judging it, so that the same helper serves both the
    // successful and the refused attaches. Year_Desc becomes the Year_Name of the new row.
    int attach(const QString& file, int sall)
    {
        return master
            ->call(u"_AttachOldAccDB;1"_s, {{u"Base_Db_Path"_s, QString()},
                                            {u"OldY_Db_Path"_s, file},
                                            {u"Co_Id"_s, coId},
                                            {u"Year_Desc"_s, u"سال مالي %1"_s.arg(sall)},
                                            {u"Year_Sall"_s, sall}})
            .returnValue;
    }
    int years() { return master->scalar(u"SELECT COUNT(*) FROM Years"_s).toInt(); }
};

// An attached year must be linked to the year after it and carry the flags of a closed year.
TEST_P(AttachOldYearTest, AnEarlierYearIsRestoredAndRegisteredClosed)
{
    const QString file = setOf(u"Shop_1402"_s);
    ASSERT_EQ(attach(file, 1402), server::company::kOldYearAttached);
    // The self-join follows Next_Year_Id to the later year. A year attached without a valid link
    // would give no row at all.
    const auto row = master->query(uR"sql(
        SELECT Y.Next_Year_Id, N.Year_Sall, Y.Create_Next_Year, Y.Trans_Hesab, Y.Close_PerAcc, Y.Year_BeginDate,
               Y.Year_LastDate, Y.Year_Name
        FROM Years Y JOIN Years N ON N.Year_Id = Y.Next_Year_Id WHERE Y.Year_DbNAme = 'Shop_1402')sql"_s);
    ASSERT_EQ(row.rows.size(), 1);
    EXPECT_EQ(row.rows[0][1].toInt(), 1403);
    EXPECT_EQ(row.rows[0][2].toInt(), 1);
    EXPECT_EQ(row.rows[0][3].toInt(), 1);
    EXPECT_EQ(row.rows[0][4].toInt(), 1);
    // The dates are derived from the year number 1402, as attach passes none: that solar year ran
    // from 21 March 2023 to 19 March 2024.
    EXPECT_EQ(row.rows[0][5].toString(), u"2023-03-21 00:00:00"_s);
    EXPECT_EQ(row.rows[0][6].toString(), u"2024-03-19 00:00:00"_s);
    EXPECT_EQ(row.rows[0][7].toString(), u"سال مالي 1402"_s);
    auto year = inst->connect(u"Shop_1402"_s);
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM VerUpdD WHERE PatchDesc = 'old year mark'"_s).toInt(), 1);
    // A closed year: the voucher procedures refuse.
    EXPECT_EQ(year->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue,
              server::accounts::VoucherYearClosed);

    // The same year again.
    EXPECT_EQ(attach(file, 1402), server::company::kAttachYearTaken);
}

TEST_P(AttachOldYearTest, EveryRefusalLeavesNoDatabaseAndNoYear)
{
    const QString other = setOf(u"Other_1402"_s);
    const QString good = setOf(u"Shop_1401"_s);
    QString damaged = inst->filePath(u"Damaged.Bak"_s);
    // A copy is damaged, not a set written for that purpose, so the file has the form of a real
    // backup apart from one byte.
    ASSERT_TRUE(QFile::copy(setOf(u"Shop_1400"_s), damaged));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Reading the byte moves the position on by one, hence the second seek; without it the
        // next byte would be overwritten. XOR with a non-zero value changes the byte whatever it
        // held. The block closes the file before attach reads it.
        f.seek(f.size() / 2);
        char c = 0;
        f.getChar(&c);
        f.seek(f.size() / 2);
        f.putChar(char(c ^ 0x5a));
    }
    const int before = years();
    EXPECT_EQ(attach(other, 1402), server::company::kAttachOtherDatabase);
    // The file is sound but holds Shop_1401, so asking for 1402 is refused: the database in the
    // set must fit the company and the year.
    EXPECT_EQ(attach(good, 1402), server::company::kAttachOtherDatabase);
    // Asked for with its proper year, so that the damage is the only ground for refusal. A missing
    // file gives the same code.
    EXPECT_EQ(attach(damaged, 1400), server::company::kAttachDamagedFile);
    EXPECT_EQ(attach(inst->filePath(u"Missing.Bak"_s), 1401), server::company::kAttachDamagedFile);
    EXPECT_EQ(attach(good, 1403), server::company::kAttachBadYear); // no later year of the company
    EXPECT_EQ(attach(good, 140), server::company::kAttachBadYear);
    if (GetParam() == EngineKind::Sqlite) {
        // The limit outlives the case, so the old value is put back. The check in between is an
        // EXPECT, which goes on after a failure and so cannot skip the restoring line.
        const qint64 saved = server::company::minimumFreeSpaceForNewCompany();
        server::company::setMinimumFreeSpaceForNewCompany(std::numeric_limits<qint64>::max());
        EXPECT_EQ(attach(good, 1401), server::company::kAttachNoSpace);
        server::company::setMinimumFreeSpaceForNewCompany(saved);
    }
    EXPECT_EQ(years(), before);
    for (const QString& db : {u"Shop_1400"_s, u"Shop_1401"_s, u"Shop_1402"_s, u"Other_1402"_s})
        EXPECT_FALSE(inst->engine().databaseExists(db)) << db.toStdString();
    // The name under which a restore may have been left half done counts too, not only the final
    // database names.
    for (const QString& db : inst->engine().databases())
        EXPECT_FALSE(db.startsWith(u"VXRESTORE"_s, Qt::CaseInsensitive)) << db.toStdString();
    // The set that was refused several times above is accepted once year and space are right, so
    // the refusals left nothing that blocks a later attach.
    EXPECT_EQ(attach(good, 1401), server::company::kOldYearAttached);
}

OUTLET_ON_ALL_ENGINES(AttachOldYearTest);

} // namespace
