/*
 * Runs an update script on the master database or on a company's year databases, and keeps the
 * records that stop a second run. runUpdateScript leads: it takes the installation lock, finds or
 * inserts the version row, looks for an earlier record and only then executes statements. On the
 * master database the script and its record share one transaction. A year database has a
 * connection and transaction of its own, and its record follows on the master connection. Errors
 * while a script executes are collected in the ScriptOutcome, while those of the lock or the
 * version row reach the caller.
 */
#include "UpdateScripts.h"

#include "server/core/Installation.h"
#include "server/engine/Backup.h"
#include "server/engine/EngineError.h"
#include "server/engine/Numbering.h"
#include "server/engine/SqlText.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

// Each script table has its own counter, and locking and allocating must use the same name, or the
// lock would not guard the number taken.
const QString kVxScriptCounter = u"VX_Script.Sc_ID"_s;
const QString kDbScriptCounter = u"DB_Script.Sc_ID"_s;

// Limited to A-Z and a-z on purpose: QChar::isLetter also accepts Persian letters, and scriptCode
// keeps a digit that stands before one of those.
bool isLatinLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The next Sc_ID of a script table: its counter's row is locked first, so the check that follows and the
// number are one step for every workstation; a table filled before the counter existed is continued.
qint64 lockScriptNumbers(engine::Connection& master, const QString& table, const QString& counter)
{
    const qint64 highest = master.scalar(u"SELECT COALESCE(MAX(Sc_ID), 0) FROM %1"_s.arg(table)).toLongLong();
    engine::lockNumber(master, counter, highest);
    return highest;
}

// Opens no transaction itself: the caller's must be open, so that the record commits or falls
// together with the script's statements. The row names no company, so a master script counts as
// run for every company sharing the VerID.
void recordMasterScript(engine::Connection& master, int verId, const QString& code)
{
    const qint64 highest = lockScriptNumbers(master, u"VX_Script"_s, kVxScriptCounter);
    master.exec(uR"sql(INSERT INTO VX_Script (VerID, Sc_ID, Sc_Code) VALUES (:Ver, :Id, :Code))sql"_s,
                {{u"Ver"_s, verId},
                 {u"Id"_s, engine::allocateNumber(master, kVxScriptCounter, highest)},
                 {u"Code"_s, code}});
}

void recordYearScript(engine::Connection& master, int verId, int coId, const QString& code)
{
    engine::Transaction tx(master);
    const qint64 highest = lockScriptNumbers(master, u"DB_Script"_s, kDbScriptCounter);
    // Asked again under the counter's lock, since runUpdateScript asked before the first database.
    // With three years that all succeed, the first writes the row and the other two return here.
    if (scriptAlreadyRun(master, ScriptTarget::Years, verId, coId, code))
        return; // an earlier database of this run, or another workstation, recorded it
    master.exec(uR"sql(
        INSERT INTO DB_Script (VerID, Sc_ID, Co_ID, Sc_Code, Exec_Date)
        VALUES (:Ver, :Id, :Co, :Code, :Now))sql"_s,
                {{u"Ver"_s, verId},
                 {u"Id"_s, engine::allocateNumber(master, kDbScriptCounter, highest)},
                 {u"Co"_s, coId},
                 {u"Code"_s, code},
                 {u"Now"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    tx.commit();
}

// Runs the statements in order inside the caller's transaction. The first one that throws ends the
// loop, and blank pieces, such as the one after a final ";", are skipped.
void runStatements(engine::Connection& db, const QString& script)
{
    for (const QString& statement : engine::sqltext::splitStatements(script))
        if (!statement.trimmed().isEmpty())
            db.exec(statement);
}

} // namespace

QString scriptCode(const QString& fileName)
{
    // The cut comes before the neighbour tests, so "1234567A.sql" gives "1234567": the seventh
    // digit no longer sees the letter behind it.
    const QString head = fileName.left(7);
    QString code;
    for (int i = 0; i < head.size(); ++i) {
        const QChar c = head[i];
        if (!((c >= u'0' && c <= u'9') || c == u'_'))
            continue;
        // In "1402-12.sql" the 1 after the hyphen is dropped but the 2 after it is kept, which
        // gives "14022".
        if ((i + 1 < head.size() && isLatinLetter(head[i + 1])) || (i > 0 && head[i - 1] == u'-'))
            continue;
        code += c;
    }
    // With no character kept this is a null string, which runUpdateScript and scriptAlreadyRun
    // turn into an empty one.
    return code;
}

int versionNumber(const QString& versionText)
{
    QString digits;
    for (const QChar c : versionText)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // Nine digits give at most 999,999,999, which fits an int. A text without digits gives 0, and
    // runUpdateScript writes no year record for that number.
    return digits.left(9).toInt();
}

int ensureVersionRow(engine::Connection& master, int coId)
{
    engine::Transaction tx(master);
    const QVariant found =
        master.scalar(uR"sql(SELECT VerID FROM Version WHERE Co_Id = :Co AND Ver_Code = :Ver)sql"_s,
                      {{u"Co"_s, coId}, {u"Ver"_s, engine::kProgramVersion}});
    // A row already there answers with its stored VerID; the number computed below serves only a
    // new row.
    if (found.isValid() && !found.isNull())
        return found.toInt();
    const int verId = versionNumber(engine::kProgramVersion);
    master.exec(uR"sql(
        INSERT INTO Version (VerID, Co_Id, Ver_Code, LastVXScript, LastDbScript)
        VALUES (:Id, :Co, :Ver, :Vx, :Db) ON CONFLICT DO NOTHING)sql"_s,
                {{u"Id"_s, verId},
                 {u"Co"_s, coId},
                 {u"Ver"_s, engine::kProgramVersion},
                 {u"Vx"_s, server::core::masterLevel()},
                 {u"Db"_s, server::core::yearLevel()}});
    tx.commit();
    return verId;
}

bool scriptAlreadyRun(engine::Connection& master, ScriptTarget target, int verId, int coId,
                      const QString& scriptCode)
{
    // In SQL a comparison with NULL is never true, so a missing code has to be compared as empty
    // text.
    const QString code = scriptCode.isNull() ? u""_s : scriptCode;
    if (target == ScriptTarget::Master)
        return master
                   .scalar(
                       uR"sql(SELECT COUNT(*) FROM VX_Script WHERE VerID = :Ver AND Sc_Code = :Code)sql"_s,
                       {{u"Ver"_s, verId}, {u"Code"_s, code}})
                   .toInt() > 0;
    return master
               .scalar(uR"sql(
                   SELECT COUNT(*) FROM DB_Script
                   WHERE VerID = :Ver AND Co_ID = :Co AND Sc_Code = :Code)sql"_s,
                       {{u"Ver"_s, verId}, {u"Co"_s, coId}, {u"Code"_s, code}})
               .toInt() > 0;
}

QStringList companyYearDatabases(engine::Connection& master, int coId)
{
    QStringList names;
    for (const engine::Row& row : master
                                      .query(uR"sql(
                 SELECT Year_DbNAme FROM Years WHERE Co_Id = :Co ORDER BY Year_Sall, Year_Id)sql"_s,
                                             {{u"Co"_s, coId}})
                                      .rows)
        names << row[0].toString().trimmed();
    return names;
}

ScriptOutcome runUpdateScript(engine::Engine& server, const ScriptRun& request)
{
    // A typed script's empty code is recorded as an empty text, not as nothing.
    ScriptRun run = request;
    if (run.code.isNull())
        run.code = u""_s;
    ScriptOutcome outcome;
    // Two workstations starting scripts at one moment run them one after the other: the second then finds
    // a script the first ran recorded, and runs it no second time. The unique record alone could only
    // refuse the second's record after its statements had changed the databases again.
    const auto lock = server.lockInstallation(u"UpdateScripts"_s);
    auto master = server.connectWithoutSession(engine::kMasterDb);
    outcome.verId = ensureVersionRow(*master, run.coId);
    if (scriptAlreadyRun(*master, run.target, outcome.verId, run.coId, run.code)) {
        outcome.alreadyRun = true;
        return outcome;
    }

    if (run.target == ScriptTarget::Master) {
        try {
            engine::Transaction tx(*master);
            runStatements(*master, run.script);
            recordMasterScript(*master, outcome.verId, run.code);
            tx.commit();
            outcome.ran << engine::kMasterDb;
        } catch (const std::exception& e) {
            outcome.failed << engine::kMasterDb;
            outcome.errors << QString::fromUtf8(e.what());
        }
        return outcome;
    }

    QStringList databases = companyYearDatabases(*master, run.coId);
    // With neither a listed year nor an active database the loop does not run, ran stays empty and
    // succeeded() is false.
    if (databases.isEmpty() && !run.activeDatabase.isEmpty())
        databases << run.activeDatabase;
    for (const QString& database : databases) {
        // The try block sits inside the loop so that one failing year is noted and the next still
        // gets its turn.
        try {
            // Only names of the program's own shape are opened: a Years row is no path.
            if (!engine::sqltext::isPlainIdentifier(database))
                throw engine::EngineError(engine::Phase::Connect,
                                          u"\"%1\" is not a database name."_s.arg(database));
            auto year = server.connectWithoutSession(database);
            engine::Transaction tx(*year);
            runStatements(*year, run.script);
            tx.commit();
        } catch (const std::exception& e) {
            outcome.failed << database;
            outcome.errors << u"%1: %2"_s.arg(database, QString::fromUtf8(e.what()));
            continue;
        }
        outcome.ran << database;
        // Reached only after this year's commit. A typed script has no code and leaves no record,
        // so it can be run on the years again.
        if (!run.code.isEmpty() && outcome.verId > 0)
            recordYearScript(*master, outcome.verId, run.coId, run.code);
    }
    return outcome;
}

} // namespace server::company
