#include "Backup.h"

#include "SchemaUpgrade.h"

#include "BackupFormat.h"
#include "Numbering.h"
#include "SchemaRegistry.h"
#include "SqlText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace engine::backupfile
{

namespace
{

// Live sessions belong to the running installation, not to the data: a restored master database keeps
// the (empty) session table it was created with. Derived tables follow the rows they derive from (see
// BulkLoad).
bool isSessionTable(const QString& table)
{
    return table.compare(u"VX_Session"_s, Qt::CaseInsensitive) == 0;
}

bool isLiveState(const QString& table)
{
    return isSessionTable(table) || schemas().isDerivedTable(table);
}

// Turns rows done into whole percents, telling the listener only when the figure moves.
class RowProgress
{
public:
    RowProgress(const BackupProgress& listener, qint64 total) : m_listener(listener), m_total(total) {}

    void step()
    {
        ++m_done;
        if (m_listener && m_total > 0)
            tell(int(std::min<qint64>(100, m_done * 100 / m_total)));
    }
    void finish() { tell(100); }

private:
    void tell(int percent)
    {
        if (!m_listener || percent <= m_last)
            return;
        m_last = percent;
        m_listener(percent);
    }

    const BackupProgress& m_listener;
    qint64 m_total;
    qint64 m_done = 0;
    int m_last = -1;
};

QString engineName(EngineKind kind)
{
    return kind == EngineKind::Postgres ? u"postgresql"_s : u"sqlite"_s;
}

[[noreturn]] void refuse(const QString& message)
{
    throw EngineError(Phase::Execute, message);
}

// Names spliced into statements come from the engine's own catalog, never from a file; this only guards
// against a catalog name that could not be written unquoted.
const QString& plainName(const QString& name)
{
    if (!sqltext::isPlainIdentifier(name))
        refuse(u"The table name \"%1\" is not a plain identifier."_s.arg(name));
    return name;
}

QStringList columnsOf(Connection& c, const QString& table)
{
    return c.query(uR"sql(SELECT * FROM %1 LIMIT 0)sql"_s.arg(plainName(table))).columns;
}

// Reads a table page by page, so that a year database of millions of rows never sits in memory whole.
// Both ways keep every page's cost proportional to its own rows.
void forEachRow(Connection& c, const QString& table, const std::function<void(const Row&)>& take)
{
    if (c.engine().kind() == EngineKind::Sqlite) {
        // A table kept in its key's order (the turnover summaries, a cell per account and month) has no
        // rowid to page on; such tables are small enough to read at once.
        if (c.scalar(uR"sql(SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = :t
                AND UPPER(sql) LIKE '%WITHOUT ROWID%')sql"_s,
                     {{u"t"_s, table}})
                .toInt() > 0) {
            for (const Row& row : c.query(uR"sql(SELECT * FROM %1)sql"_s.arg(table)).rows)
                take(row);
            return;
        }
        // Keyset paging on the rowid, which every ordinary SQLite table has.
        constexpr int kPageRows = 5000;
        const QString first = uR"sql(SELECT rowid AS VX_BackupKey, * FROM %1 ORDER BY rowid LIMIT :n)sql"_s;
        const QString more = uR"sql(
                SELECT rowid AS VX_BackupKey, * FROM %1 WHERE rowid > :after
                ORDER BY rowid LIMIT :n)sql"_s;
        QVariant after;
        for (;;) {
            const ResultSet page = after.isNull()
                                       ? c.query(first.arg(table), {{u"n"_s, kPageRows}})
                                       : c.query(more.arg(table), {{u"n"_s, kPageRows}, {u"after"_s, after}});
            for (const Row& row : page.rows)
                take(row.mid(1));
            if (page.rowCount() < kPageRows)
                return;
            after = page.rows.last().first();
        }
    }

    // PostgreSQL: ranges of heap blocks (a TID range scan reads only those blocks). Under the repeatable-
    // read snapshot every visible row stays where it is, and all of them lie below the size read now.
    constexpr qint64 kPageBlocks = 128;
    const qint64 blocks = c.scalar(uR"sql(
        SELECT pg_relation_size(CAST(:t AS regclass)) /
        CAST(current_setting('block_size') AS bigint))sql"_s,
                                   {{u"t"_s, table}})
                              .toLongLong();
    const QString sql = uR"sql(
            SELECT * FROM %1 WHERE ctid >= CAST(:low AS tid)
            AND ctid < CAST(:high AS tid))sql"_s.arg(table);
    for (qint64 b = 0; b < blocks; b += kPageBlocks) {
        const ResultSet page =
            c.query(sql, {{u"low"_s, u"(%1,0)"_s.arg(b)}, {u"high"_s, u"(%1,0)"_s.arg(b + kPageBlocks)}});
        for (const Row& row : page.rows)
            take(row);
    }
}

BackupHeader writeUnfinished(Engine& engine, const QString& database, const QString& partial,
                             const BackupOptions& options)
{
    auto c = engine.connect(database);
    // One snapshot for every table; sales and vouchers go on being written meanwhile.
    Transaction tx(*c, Transaction::Snapshot);

    BackupHeader header;
    header.database = database;
    const ResultSet info = c->query(uR"sql(SELECT Kind, SchemaPatch FROM VX_DbInfo)sql"_s);
    if (info.rowCount() != 1)
        refuse(u"Database \"%1\" cannot be backed up: its VX_DbInfo table holds %2 rows instead of one."_s
                   .arg(database)
                   .arg(info.rowCount()));
    header.kind = kindFromName(info.rows[0][0].toString());
    header.schemaPatch = info.rows[0][1].toInt();
    header.description = options.description;
    header.name = options.name;
    header.created = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    header.programVersion = kProgramVersion;
    header.sourceEngine = engineName(engine.kind());
    // Read inside the snapshot: every row it shows took its id before these were read.
    header.identityMarks = engine.identityMarks(*c);
    header.counterMarks = counterMarks(*c);

    // Derived tables go along, as builds that load them from the set expect; this one's restore sums
    // them again from the lines.
    QStringList tables;
    for (const QString& table : engine.tableNames(database))
        if (!isSessionTable(table))
            tables.append(plainName(table));
    // The header gives the counts before the rows; counted inside the same snapshot, they are exact.
    QVector<qint64> counts;
    for (const QString& table : tables) {
        counts.append(c->scalar(uR"sql(SELECT COUNT(*) FROM %1)sql"_s.arg(table)).toLongLong());
        header.rowCount += counts.last();
    }
    header.tableCount = tables.size();

    FileWriter out(partial, header);
    RowProgress progress(options.progress, header.rowCount);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        out.beginTable(tables[i], columnsOf(*c, tables[i]));
        qint64 rows = 0;
        forEachRow(*c, tables[i], [&](const Row& row) {
            out.addRow(row);
            ++rows;
            progress.step();
        });
        if (rows != counts[i])
            refuse(u"Table %1 of database \"%2\" changed while it was being backed up."_s.arg(tables[i],
                                                                                              database));
        out.endTable();
    }
    out.finish();
    tx.commit();
    progress.finish();
    return header;
}

// The rename is what makes the new backup visible; the folder is synced so the rename itself survives.
void moveIntoPlace(const QString& partial, const QString& file)
{
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(file).constData()) != 0)
        refuse(u"The backup file \"%1\" could not be put in place: %2."_s.arg(
            file, QString::fromLocal8Bit(std::strerror(errno))));
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A large load spends most of its time keeping up what could be made once at its end: the secondary
// indexes (built afterwards from the loaded rows in one sort each) and the triggers, which keep the
// derived tables cell by cell. When every derived table of the staging database can be rebuilt in one
// go, the load takes the indexes and triggers away first and puts them back after, the derived tables
// rebuilt from the loaded rows in between; otherwise the triggers stay and rebuild them row by row.
// Unique indexes stay: they check the file's rows as they come, and a key may lean on them. All of it
// happens inside the load's transaction on a staging database nobody else uses, so a failure leaves
// nothing behind.
class BulkLoad
{
public:
    BulkLoad(Connection& c, const QStringList& tables) : m_c(c)
    {
        for (const QString& table : tables) {
            if (!schemas().isDerivedTable(table))
                continue;
            auto rebuild = schemas().derivedRebuild(table);
            if (!rebuild)
                return; // this one needs its triggers: load as before
            m_derived.append({table, std::move(rebuild)});
        }
        m_on = true;
        if (c.engine().kind() == EngineKind::Sqlite)
            setUpSqlite();
        else
            setUpPostgres();
        // Whatever the seed rows' removal left in them, with the triggers still on.
        for (const auto& [table, rebuild] : std::as_const(m_derived))
            m_c.exec(uR"sql(DELETE FROM %1)sql"_s.arg(plainName(table)));
    }

    // Every derived table is rebuilt from the loaded rows. The file's own copy is not taken: a summary
    // that was stale where the set was taken (or that a set of another build summed otherwise) would be
    // shown as the year's balances, and nothing but summing the lines again tells it from a sound one.
    void finish()
    {
        if (!m_on)
            return;
        for (const QString& sql : std::as_const(m_recreate))
            m_c.exec(sql);
        for (const QString& sql : std::as_const(m_foreignKeys))
            m_c.exec(sql);
        for (const auto& [table, rebuild] : std::as_const(m_derived))
            rebuild(m_c);
        for (const QString& sql : std::as_const(m_afterRebuild))
            m_c.exec(sql);
    }

private:
    // Drops the schema's constraints of the given kinds (pg_constraint.contype, a fixed list), keeping the
    // statements that add each back in `into`.
    void takeConstraints(const QString& kinds, QStringList& into)
    {
        const ResultSet found = m_c.query(uR"sql(
            SELECT t.relname, k.conname, pg_get_constraintdef(k.oid)
            FROM pg_constraint k
            JOIN pg_class t ON t.oid = k.conrelid
            JOIN pg_namespace n ON n.oid = t.relnamespace
            WHERE n.nspname = current_schema() AND k.contype IN (%1)
            ORDER BY t.relname, k.conname)sql"_s.arg(kinds));
        for (const Row& r : found.rows) {
            const QString table = quoted(r[0].toString());
            const QString key = quoted(r[1].toString());
            m_c.exec(uR"sql(ALTER TABLE %1 DROP CONSTRAINT %2)sql"_s.arg(table, key));
            into.append(uR"sql(ALTER TABLE %1 ADD CONSTRAINT %2 %3)sql"_s.arg(table, key, r[2].toString()));
        }
    }

    void setUpSqlite()
    {
        const ResultSet objects = m_c.query(uR"sql(
            SELECT type, name, sql FROM main.sqlite_master
            WHERE sql IS NOT NULL AND (type = 'trigger' OR (type = 'index' AND sql NOT LIKE 'CREATE UNIQUE%'))
            ORDER BY type, name)sql"_s);
        for (const Row& r : objects.rows) {
            const QString type = r[0].toString();
            const QString name = r[1].toString();
            m_c.exec(uR"sql(DROP %1 "%2")sql"_s.arg(type == u"trigger"_s ? u"TRIGGER"_s : u"INDEX"_s,
                                                  QString(name).replace(u'"', u"\"\""_s)));
            (type == u"trigger"_s ? m_afterRebuild : m_recreate).append(r[2].toString());
        }
    }

    void setUpPostgres()
    {
        // Foreign keys would be checked row by row as the rows come in, each check locking the row it
        // finds; put back after the load, each is validated once over the loaded rows, and a row
        // without its parent fails the restore as it did before. They go first: they lean on the keys.
        takeConstraints(u"'f'"_s, m_foreignKeys);
        // Primary keys and unique constraints too: kept up row by row they cost the COPY as much again
        // as the rows themselves, built from the loaded rows a fraction of it. A duplicate in the file
        // fails the build and with it the restore. They are back before the foreign keys that use them.
        takeConstraints(u"'p', 'u'"_s, m_recreate);
        // Every other index, unique ones included, is built again from its definition.
        const ResultSet indexes = m_c.query(uR"sql(
            SELECT i.relname, pg_get_indexdef(i.oid)
            FROM pg_index x
            JOIN pg_class i ON i.oid = x.indexrelid
            JOIN pg_class t ON t.oid = x.indrelid
            JOIN pg_namespace n ON n.oid = t.relnamespace
            WHERE n.nspname = current_schema()
              AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.oid)
            ORDER BY x.indisunique DESC, i.relname)sql"_s);
        for (const Row& r : indexes.rows) {
            m_c.exec(uR"sql(DROP INDEX "%1")sql"_s.arg(r[0].toString().replace(u'"', u"\"\""_s)));
            m_recreate.append(r[1].toString());
        }
        // The index builds sort in memory up to this setting; the server's own stays if it is larger.
        m_c.query(uR"sql(
            SELECT set_config('maintenance_work_mem',
                CASE WHEN pg_size_bytes(current_setting('maintenance_work_mem')) < 268435456
                     THEN '256MB' ELSE current_setting('maintenance_work_mem') END, true))sql"_s);
        const ResultSet withTriggers = m_c.query(uR"sql(
            SELECT DISTINCT t.relname
            FROM pg_trigger g
            JOIN pg_class t ON t.oid = g.tgrelid
            JOIN pg_namespace n ON n.oid = t.relnamespace
            WHERE n.nspname = current_schema() AND NOT g.tgisinternal
            ORDER BY t.relname)sql"_s);
        for (const Row& r : withTriggers.rows) {
            const QString table = u"\""_s + r[0].toString().replace(u'"', u"\"\""_s) + u'"';
            m_c.exec(uR"sql(ALTER TABLE %1 DISABLE TRIGGER USER)sql"_s.arg(table));
            m_afterRebuild.append(uR"sql(ALTER TABLE %1 ENABLE TRIGGER USER)sql"_s.arg(table));
        }
    }

    static QString quoted(QString name) { return u'"' + name.replace(u'"', u"\"\""_s) + u'"'; }

    Connection& m_c;
    bool m_on = false;
    QVector<std::pair<QString, std::function<void(Connection&)>>> m_derived;
    QStringList m_recreate;     // indexes, built once the rows are in
    QStringList m_foreignKeys;  // foreign keys, validated once the indexes stand
    QStringList m_afterRebuild; // triggers back on, once the derived tables are whole
};

// The staging database's spelling of a name from the file; refuses names it does not have.
QString matchName(const QStringList& names, const QString& wanted)
{
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

void loadInto(Engine& engine, const QString& staging, const QString& file, const BackupHeader& header,
              const BackupProgress& listener)
{
    RowProgress progress(listener, header.rowCount);
    auto c = engine.connect(staging);
    if (engine.kind() == EngineKind::Sqlite) {
        // The staging file is dropped whatever goes wrong, and the target is written from it durably at
        // the end: the load needs no sync and no spilling of its pages to the file before its commit.
        // Sorts (indexes, the derived tables' groups) stay in memory.
        c->exec(uR"sql(PRAGMA synchronous = OFF)sql"_s);
        c->exec(uR"sql(PRAGMA cache_size = -524288)sql"_s);
        c->exec(uR"sql(PRAGMA temp_store = MEMORY)sql"_s);
        c->exec(uR"sql(PRAGMA threads = 4)sql"_s);
    }
    Transaction tx(*c);
    const QStringList tables = engine.tableNames(staging);
    // The seed rows go: the backup holds the database's rows as they were, seeded ones included.
    // Backwards, so a table goes before the tables it refers to.
    for (auto it = tables.crbegin(); it != tables.crend(); ++it)
        if (!isLiveState(*it))
            c->exec(uR"sql(DELETE FROM %1)sql"_s.arg(plainName(*it)));

    BulkLoad bulk(*c, tables);
    FileReader in(file);
    std::unique_ptr<RowLoader> loader;
    bool skipping = false;
    QSet<QString> seen;
    for (;;) {
        const FileReader::Item item = in.next();
        if (item == FileReader::Item::End)
            break;
        if (item == FileReader::Item::Row) {
            if (!skipping)
                loader->add(in.values());
            progress.step();
            continue;
        }
        if (loader)
            loader->finish();
        loader.reset();
        const QString table = matchName(tables, in.table());
        if (table.isEmpty())
            fail(file, u"holds table %1, which the %2 databases of this program do not have."_s.arg(
                           in.table(), kindName(header.kind)));
        if (seen.contains(table.toLower()))
            fail(file, u"is damaged: it holds table %1 twice."_s.arg(table));
        seen.insert(table.toLower());
        // Derived tables are made from the loaded rows (BulkLoad::finish, or the triggers row by row).
        skipping = isLiveState(table);
        if (skipping)
            continue;
        const QStringList have = columnsOf(*c, table);
        QStringList columns;
        for (const QString& wanted : in.columns()) {
            const QString column = matchName(have, wanted);
            if (column.isEmpty())
                fail(file, u"holds column %1 of table %2, which that table of this program does "
                           "not have."_s.arg(wanted, table));
            if (columns.contains(column, Qt::CaseInsensitive))
                fail(file, u"is damaged: it holds column %1 of table %2 twice."_s.arg(column, table));
            columns.append(plainName(column));
        }
        loader = c->loadRows(table, columns);
    }
    if (loader)
        loader->finish();
    loader.reset();
    bulk.finish();
    settleRestoredIds(*c, header.identityMarks, header.counterMarks);
    tx.commit();
}

QString stagingName(Engine& engine, const QString& database)
{
    // PostgreSQL keeps 63 bytes of a name; the random part must survive that.
    const QString stem = u"VXRESTORE_"_s + database.left(40) + QLatin1Char('_');
    for (;;) {
        const QString name =
            stem + QString::number(QRandomGenerator::global()->bounded(100000000, 999999999));
        if (!engine.databaseExists(name))
            return name;
    }
}

QString messageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EngineError& e) {
        return e.serverMessage();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"an unknown error"_s;
    }
}

} // namespace

BackupHeader write(Engine& engine, const QString& database, const QString& file, const BackupOptions& options)
{
    if (!engine.databaseExists(database))
        refuse(u"There is no database \"%1\" to back up."_s.arg(database));
    const QString partial = file + u".part"_s;
    try {
        const BackupHeader header = writeUnfinished(engine, database, partial, options);
        moveIntoPlace(partial, file);
        return header;
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

BackupHeader readHeader(const QString& file)
{
    return FileReader(file).header();
}

void verify(const QString& file, const BackupProgress& listener)
{
    checkSeal(file);
    FileReader in(file);
    RowProgress progress(listener, in.header().rowCount);
    for (FileReader::Item item; (item = in.next()) != FileReader::Item::End;)
        if (item == FileReader::Item::Row)
            progress.step();
    progress.finish();
}

SetLevel setLevel(const BackupHeader& header)
{
    const int patch = schemas().patchNumber(header.kind);
    if (header.schemaPatch == patch)
        return SetLevel::Same;
    if (header.schemaPatch > patch)
        return SetLevel::Newer;
    const SchemaLevels levels = schemas().levels(header.kind);
    return levels.first > 0 && (header.schemaPatch >= levels.first || header.schemaPatch == levels.legacy)
               ? SetLevel::Older
               : SetLevel::TooOld;
}

BackupHeader restore(Engine& engine, const QString& file, const QString& database,
                     const BackupProgress& progress)
{
    if (!sqltext::isPlainIdentifier(database))
        refuse(
            u"\"%1\" cannot be a database name: only letters, digits and '_' are allowed."_s.arg(database));
    // Nothing is created before the whole file proved sound.
    checkSeal(file);
    const BackupHeader header = readHeader(file);
    const int patch = schemas().patchNumber(header.kind);
    // A set of an older level is loaded into a database of its own level and brought up by the steps.
    const SchemaLevels levels = schemas().levels(header.kind);
    const SetLevel level = setLevel(header);
    const bool older = level == SetLevel::Older;
    if (level != SetLevel::Same && !older)
        fail(file, u"holds a %1 database of schema patch %2, but this program's %1 databases are "
                   "of patch %3, so it cannot be restored."_s.arg(kindName(header.kind))
                       .arg(header.schemaPatch)
                       .arg(patch));
    if (engine.databaseExists(database)) {
        QString kind;
        try {
            kind = engine.connect(database)->scalar(uR"sql(SELECT Kind FROM VX_DbInfo)sql"_s).toString();
        } catch (const EngineError&) {
            // A database whose kind cannot be read is damaged; putting a backup in its place is the remedy.
        }
        if (!kind.isEmpty() && kind != kindName(header.kind))
            fail(file, u"holds a %1 database, which cannot replace the %2 database \"%3\"."_s.arg(
                           kindName(header.kind), kind, database));
    }

    const QString staging = stagingName(engine, database);
    if (older)
        createDatabaseAtLevel(engine, staging, header.kind, std::max(header.schemaPatch, levels.first));
    else
        engine.createDatabase(staging, header.kind);
    try {
        loadInto(engine, staging, file, header, progress);
        if (older)
            upgradeDatabase(engine, staging, header.kind);
        engine.replaceDatabase(staging, database);
        if (progress)
            progress(100);
    } catch (...) {
        const std::exception_ptr original = std::current_exception();
        try {
            if (engine.databaseExists(staging))
                engine.dropDatabase(staging);
        } catch (const std::exception& e) {
            refuse(u"%1 The staging database \"%2\" could not be removed: %3"_s.arg(
                messageOf(original), staging, QString::fromUtf8(e.what())));
        }
        std::rethrow_exception(original);
    }
    return header;
}

} // namespace engine::backupfile
