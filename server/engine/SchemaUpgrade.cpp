/*
 * Raises an existing database through an ordered list of schema steps, or creates one at a chosen
 * level by loading the first level and running the same steps over it. upgradeDatabase resolves
 * the list, takes the lock, reads the level, refuses what the steps cannot start from, writes a
 * backup if asked for, and then commits step by step. The level in VX_DbInfo is the shared state:
 * it decides which steps run and is written in the same transaction as the changes it stands for.
 * An interrupted upgrade can therefore be started again and goes on from the last committed level.
 */
#include "SchemaUpgrade.h"

#include "Catalogue.h"
#include "PostgresEngine.h"
#include "SqlText.h"

#include <QDateTime>
#include <QDir>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace engine
{

UpgradeError::UpgradeError(Reason reason, int databaseLevel, int programLevel, const QString& message)
    : EngineError(Phase::Execute, message), m_reason(reason), m_databaseLevel(databaseLevel),
      m_programLevel(programLevel)
{
}

int databaseLevel(Connection& c)
{
    const ResultSet r = c.query(uR"sql(SELECT SchemaPatch FROM VX_DbInfo)sql"_s);
    // writeLevel updates VX_DbInfo without a WHERE clause, so the table must hold exactly one row:
    // with none the update would record nothing, with several there would be no single level to
    // read.
    if (r.rows.size() != 1)
        throw EngineError(Phase::Execute,
                          u"Database \"%1\" holds %2 VX_DbInfo rows instead of one."_s.arg(c.database())
                              .arg(r.rows.size()));
    return r.rows[0][0].toInt();
}

namespace
{

// Other upgraders of the same PostgreSQL database wait on this session's advisory lock until the last
// step is committed; a process that dies loses its session and with it the lock.
class UpgradeLock
{
public:
    explicit UpgradeLock(Connection& c) : m_c(c), m_postgres(c.dialect().kind() == EngineKind::Postgres)
    {
        // pg_advisory_lock returns void, hence the cast to text. SQLite takes no lock here, so
        // code that runs under this class must still read the level again inside its transaction.
        if (m_postgres)
            m_c.query(uR"sql(SELECT pg_advisory_lock(hashtext(:Name))::text)sql"_s, {{u"Name"_s, name()}});
    }
    ~UpgradeLock()
    {
        if (!m_postgres)
            return;
        // A destructor must not let an exception out: during the unwinding of a failed step it
        // would end the process.
        try {
            m_c.query(uR"sql(SELECT pg_advisory_unlock(hashtext(:Name))::text)sql"_s, {{u"Name"_s, name()}});
        } catch (const EngineError&) {
            // A lost connection has lost its lock with it.
        }
    }
    // A session may take the same advisory lock several times and must release it as often, so a
    // copy would unlock once more than was locked.
    UpgradeLock(const UpgradeLock&) = delete;
    UpgradeLock& operator=(const UpgradeLock&) = delete;

private:
    // Taking and releasing must hash the same text, so both build it here. The schema is part of
    // the key, so upgrades of different schemas in one PostgreSQL database do not normally wait
    // for each other.
    QString name() const { return u"vx-upgrade:"_s + PostgresEngine::schemaOf(m_c.database()); }

    Connection& m_c;
    bool m_postgres;
};

// Opens no transaction of its own. The caller must hold one that also covers the schema change, or
// a failure between the two would leave a level that does not match the tables.
void writeLevel(Connection& c, const SchemaLevels& levels, int level, const QString& purpose)
{
    c.exec(uR"sql(UPDATE VX_DbInfo SET SchemaPatch = :Level)sql"_s, {{u"Level"_s, level}});
    if (levels.record)
        levels.record(c, level, purpose);
}

// Runs the parts in a fixed order: the SQL common to both engines with its types expanded, the
// engine's own SQL as it stands, the callback, then the rebuilds, which thus see the finished
// tables. It neither commits nor writes the level; upgradeDatabase does both.
void runStep(Connection& c, const SchemaStep& step, const BackupProgress& progress)
{
    // An empty progress function becomes one that does nothing, so step.run and the loop below can
    // call it without a test.
    const BackupProgress tell = progress ? progress : [](int) {};
    if (!step.sql.trimmed().isEmpty())
        c.execScript(c.dialect().expandTypes(step.sql));
    const QString& own = c.dialect().kind() == EngineKind::Sqlite ? step.sqlite : step.postgres;
    if (!own.trimmed().isEmpty())
        c.execScript(own);
    if (step.run)
        step.run(c, tell);
    for (qsizetype i = 0; i < step.rebuild.size(); ++i) {
        const QString& table = step.rebuild[i];
        const auto rebuild = schemas().derivedRebuild(table);
        // A table named by a step must have a rebuild, and the check comes before the DELETE so
        // that rows nobody can compute again are not removed. rebuildDerivedTables passes over
        // such tables instead, as it walks all the tables of the database.
        if (!rebuild)
            throw EngineError(Phase::Execute,
                              u"The derived table %1 has no rebuild registered."_s.arg(table));
        // A table name cannot be bound as a parameter and goes into the statement as text, so it
        // has to be a plain identifier.
        if (!sqltext::isPlainIdentifier(table))
            throw EngineError(Phase::Execute, u"'%1' is not a table name."_s.arg(table));
        c.exec(u"DELETE FROM %1"_s.arg(table));
        rebuild(c);
        // With three tables this reports 33, 66 and 100.
        tell(int(100 * (i + 1) / step.rebuild.size()));
    }
}

// Every derived table with a rebuild, summed again from its rows: after an upgrade the summaries are
// the lines' whatever the steps on the way did to either.
void rebuildDerivedTables(Connection& c)
{
    for (const QString& table : c.engine().tableNames(c.database())) {
        const auto rebuild = schemas().derivedRebuild(table);
        if (!rebuild || !sqltext::isPlainIdentifier(table))
            continue;
        c.exec(u"DELETE FROM %1"_s.arg(table));
        rebuild(c);
    }
}

SchemaLevels levelsOf(DatabaseKind kind, const SchemaLevels& given)
{
    // A first level of 0 marks an empty list, both for the caller's argument and for the
    // registry's answer.
    SchemaLevels levels = given.first > 0 ? given : schemas().levels(kind);
    if (levels.first == 0)
        throw EngineError(Phase::Execute, u"The %1 databases have no list of levels."_s.arg(kindName(kind)));
    return levels;
}

// A database of the number the builds before the step lists wrote is of the first level when it has
// every column of it; an older one lacks some and cannot be brought up by the steps.
void checkFirstLevelColumns(Connection& c, const SchemaLevels& levels, int programLevel)
{
    const QStringList have = columnNames(c);
    QStringList missing;
    // The binary search needs columnNames to return its list sorted by QString's own order;
    // otherwise present columns could be reported as missing.
    for (const QString& column : levels.baselineColumns)
        if (!std::binary_search(have.cbegin(), have.cend(), column))
            missing << column;
    if (!missing.isEmpty())
        throw UpgradeError(UpgradeError::TooOld, levels.legacy, programLevel,
                           u"Database \"%1\" was made by a build older than level %2 (it lacks %3) and "
                           "cannot be upgraded."_s.arg(c.database())
                               .arg(levels.first)
                               .arg(missing.mid(0, 5).join(u", "_s)));
}

void takeLegacyAsFirst(Connection& c, const SchemaLevels& levels)
{
    // The level is read again inside the transaction because on SQLite another process may have
    // moved the database on since upgradeDatabase read it; writing the first level then would set
    // it back.
    Transaction tx(c);
    if (databaseLevel(c) == levels.legacy)
        writeLevel(c, levels, levels.first, u"first level"_s);
    tx.commit();
}

} // namespace

int upgradeDatabase(Engine& engine, const QString& database, DatabaseKind kind, const UpgradeOptions& options)
{
    const SchemaLevels levels = levelsOf(kind, options.levels);
    const int target = options.upTo > 0 ? options.upTo : levels.newest();
    auto c = engine.connectWithoutSession(database);
    // Declared after the connection, so it is destroyed first and can still send the unlock over
    // it.
    UpgradeLock lock(*c);
    const int start = databaseLevel(*c);
    // Compared with the newest level of the list, not with the target: with steps up to 14 and
    // upTo 12, a database at 13 is returned unchanged below, while one at 15 is refused here.
    if (start > levels.newest())
        throw UpgradeError(
            UpgradeError::Newer, start, levels.newest(),
            u"Database \"%1\" is of level %2, newer than this program's %3."_s.arg(database).arg(start).arg(
                levels.newest()));
    if (start >= target)
        return start;
    // With a first level of 10 and a legacy number of 3, a database at 3 passes on to the column
    // check, one at 4 is refused, and one at 10 or above goes straight to the steps.
    if (start < levels.first && start != levels.legacy)
        throw UpgradeError(UpgradeError::TooOld, start, levels.newest(),
                           u"Database \"%1\" is of level %2, older than the first level %3 the upgrades "
                           "start from."_s.arg(database)
                               .arg(start)
                               .arg(levels.first));

    const bool legacy = start == levels.legacy && levels.legacy < levels.first;
    if (legacy)
        checkFirstLevelColumns(*c, levels, levels.newest());
    // The backup comes after the refusals and before the first write, so it holds the database
    // still at its starting level. If it throws, no step has run.
    if (!options.backupFolder.isEmpty()) {
        if (options.tell)
            options.tell(start, u"backup"_s);
        QDir().mkpath(options.backupFolder);
        const QString file = QDir(options.backupFolder)
                                 .filePath(u"%1_L%2_%3.Bak"_s.arg(database).arg(start).arg(
                                     QDateTime::currentDateTime().toString(u"yyyyMMdd_HHmmss"_s)));
        BackupOptions backup;
        backup.description = u"before the upgrade from level %1"_s.arg(start);
        backup.name = database;
        backup.progress = options.progress;
        engine.backup(database, file, backup);
    }
    if (legacy)
        takeLegacyAsFirst(*c, levels);

    // The highest step within the target, which need not equal the target: steps 11, 12 and 15
    // with a target of 14 give 12.
    int lastLevel = 0;
    for (const SchemaStep& step : levels.steps)
        if (step.level <= target)
            lastLevel = std::max(lastLevel, step.level);
    for (const SchemaStep& step : levels.steps) {
        // Stopping at the first step past the target relies on the steps being listed by ascending
        // level.
        if (step.level > target)
            break;
        Transaction tx(*c);
        // Read again under the write lock: another workstation may have run the step meanwhile.
        const int now = databaseLevel(*c);
        if (now >= step.level)
            continue;
        if (options.tell)
            options.tell(step.level, step.purpose);
        const auto failed = [&](const QString& why) {
            UpgradeError error(UpgradeError::StepFailed, now, levels.newest(),
                               u"Step %1 (%2) of database \"%3\" failed: %4"_s.arg(step.level)
                                   .arg(step.purpose, database, why));
            error.stepLevel = step.level;
            return error;
        };
        try {
            runStep(*c, step, options.progress);
            // In the last step's transaction, so an upgrade cut short sums them when it goes on.
            if (step.level == lastLevel)
                rebuildDerivedTables(*c);
            writeLevel(*c, levels, step.level, step.purpose);
            tx.commit();
        } catch (const EngineError& e) {
            // The server's own message goes into the error here; other exceptions give their
            // what() text below. Either way the level reported is the one read before the step.
            throw failed(e.serverMessage());
        } catch (const std::exception& e) {
            throw failed(QString::fromUtf8(e.what()));
        }
    }
    return start;
}

void createDatabaseAtLevel(Engine& engine, const QString& name, DatabaseKind kind, int level,
                           const std::function<void(Connection&)>& afterBaseline, const SchemaLevels& given)
{
    const SchemaLevels levels = levelsOf(kind, given);
    // Checked before anything is created, so a wrong level leaves nothing to clean up.
    if (level < levels.first || level > levels.newest())
        throw EngineError(Phase::Execute,
                          u"The %1 databases have no level %2."_s.arg(kindName(kind)).arg(level));
    engine.createDatabaseWith(name, [&](Connection& c) {
        const bool sqlite = c.dialect().kind() == EngineKind::Sqlite;
        // The statements of the first level's catalogue, one after each separator line.
        const QString& baseline = sqlite ? levels.baselineSqlite : levels.baselinePostgres;
        for (const QString& statement : baseline.split(u"\n-- next statement\n"_s, Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty())
                c.exec(statement);
        // The row gets the first level even when a higher one was asked for, because
        // upgradeDatabase starts from it and runs the remaining steps. It is inserted before
        // afterBaseline, which can therefore already read it.
        c.exec(uR"sql(
            INSERT INTO VX_DbInfo (Kind, SchemaPatch, Created)
            VALUES (:Kind, :Patch, :Now))sql"_s,
               {{u"Kind"_s, kindName(kind)},
                {u"Patch"_s, levels.first},
                {u"Now"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
        if (afterBaseline)
            afterBaseline(c);
    });
    if (level > levels.first) {
        // The list resolved above is handed on, so the baseline and the steps come from the same
        // one. No backup folder is set, so none is written for the new database.
        UpgradeOptions up;
        up.levels = levels;
        up.upTo = level;
        try {
            upgradeDatabase(engine, name, kind, up);
        } catch (...) {
            // The baseline is already in place when a step fails, so the half-raised database is
            // dropped and the original exception passed on with its type.
            engine.dropDatabase(name);
            throw;
        }
    }
}

} // namespace engine
