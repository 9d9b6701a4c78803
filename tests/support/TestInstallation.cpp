#include "TestInstallation.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/QtSqlConnection.h"
#include "server/engine/SchemaRegistry.h"
#include "server/engine/SqliteEngine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

using namespace Qt::Literals::StringLiterals;

namespace testsupport
{

namespace
{

std::atomic<int> g_serial{0};

engine::EngineConfig postgresBase()
{
    engine::EngineConfig c;
    c.kind = engine::EngineKind::Postgres;
    c.host = qEnvironmentVariable("OUTLET_TEST_PGHOST", u"127.0.0.1"_s);
    c.port = qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT");
    c.user = qEnvironmentVariable("OUTLET_TEST_PGUSER", u"postgres"_s);
    c.password = qEnvironmentVariable("OUTLET_TEST_PGPASSWORD");
    return c;
}

// A link to one PostgreSQL database of the test server, kept open for the process (a new server
// connection costs a backend start).
QSqlDatabase adminLink(const QString& database)
{
    const engine::EngineConfig c = postgresBase();
    const QString name = u"vx_test_admin_"_s + database;
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(u"QPSQL"_s, name);
    if (!db.isOpen()) {
        db.setHostName(c.host);
        db.setPort(c.port);
        db.setUserName(c.user);
        db.setPassword(c.password);
        db.setDatabaseName(database);
        if (!db.open())
            throw std::runtime_error("test PostgreSQL server unreachable: " +
                                     db.lastError().text().toStdString());
    }
    return db;
}

// Runs statements on one PostgreSQL database of the test server.
void onDatabase(const QString& database, const QStringList& statements)
{
    QSqlQuery q(adminLink(database));
    for (const QString& sql : statements)
        if (!q.exec(sql))
            throw std::runtime_error("test PostgreSQL: " + q.lastError().text().toStdString());
}

void onServer(const QString& sql)
{
    onDatabase(u"postgres"_s, {sql});
}

// How an installation's database is copied from its template. From PostgreSQL 15 on the default copies it
// page by page through the shared buffers and the write-ahead log (about 25 MB a case, written out again
// at the next checkpoint, which every DROP DATABASE forces); a file copy is about a third quicker.
QString copyStrategy()
{
    static const QString strategy = [] {
        QSqlQuery q(adminLink(u"postgres"_s));
        const bool fileCopy =
            q.exec(uR"sql(SHOW server_version_num)sql"_s) && q.next() && q.value(0).toInt() >= 150000;
        return fileCopy ? u" STRATEGY FILE_COPY"_s : QString();
    }();
    return strategy;
}

void closeDatabaseLink(const QString& database)
{
    const QString name = u"vx_test_admin_"_s + database;
    if (!QSqlDatabase::contains(name))
        return;
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

// Spare year databases in each template. Each spare adds about 1,100 files to every copy (tables, indexes,
// sequences, their TOAST tables), which the copy and the drop of every case pay for; 97% of the cases make
// one year, and the few that make a second build it.
constexpr int kSpareYears = 1;

// The PostgreSQL databases a fresh installation is copied from (CREATE DATABASE ... TEMPLATE), made
// once per run of the test cluster (or per process) and schema: the catalogue table, the master database when
// asked for, and spare year databases that the engine renames instead of building every module again. Copying
// one costs a tenth of building it.
struct PostgresTemplate {
    QString database;
    QString fingerprint;
};
PostgresTemplate g_templates[2];
QStringList g_madeTemplates;

QString schemaFingerprint()
{
    // The engine adds its own tables at its first opening: before that the fingerprint would name a schema
    // without them, and the spares and templates made under it would be made again under the next one.
    engine::registerEngineSchema();
    return engine::schemas().fingerprint(engine::DatabaseKind::Master) + u'|' +
           engine::schemas().fingerprint(engine::DatabaseKind::Year);
}

// Fills the new database `name` with a template's contents.
void buildPostgresTemplate(const QString& name, bool withMaster)
{
    onServer(uR"sql(CREATE DATABASE %1)sql"_s.arg(name));
    engine::EngineConfig config = postgresBase();
    config.database = name;
    auto e = engine::Engine::open(config);
    if (withMaster)
        server::core::ensureInstallation(*e);
    QStringList statements{uR"sql(
        CREATE TABLE public.vx_spare (name TEXT PRIMARY KEY, kind
        TEXT NOT NULL, fingerprint TEXT NOT NULL))sql"_s};
    for (int i = 1; i <= kSpareYears; ++i) {
        const QString spare = u"VX_Spare_Year_%1"_s.arg(i);
        e->createDatabase(spare, engine::DatabaseKind::Year);
        statements << uR"sql(
                INSERT INTO public.vx_spare (name, kind, fingerprint)
                VALUES ('%1', 'year', '%2'))sql"_s.arg(
                          spare, engine::schemas().fingerprint(engine::DatabaseKind::Year))
                   << uR"sql(DELETE FROM public.vx_database WHERE name = '%1')sql"_s.arg(spare);
    }
    onDatabase(name, statements);
    closeDatabaseLink(name);
}

// A template this process made for itself, removed when it ends.
QString ownPostgresTemplate(bool withMaster)
{
    const QString name = u"vxtpl_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++g_serial);
    if (g_madeTemplates.isEmpty())
        qAddPostRoutine([] {
            for (const QString& db : std::as_const(g_madeTemplates)) {
                try {
                    onServer(uR"sql(DROP DATABASE IF EXISTS %1 WITH (FORCE))sql"_s.arg(db));
                } catch (const std::exception&) {
                    // The throw-away cluster is removed with everything in it.
                }
            }
            closeDatabaseLink(u"postgres"_s);
        });
    g_madeTemplates << name;
    buildPostgresTemplate(name, withMaster);
    return name;
}

// A template shared by every test process of one run of scripts/with-postgres (OUTLET_TEST_PGRUN), named
// by the run and the schema: the first process to need it builds it under a name of its own and renames it
// when it is complete, holding a lock so that the others wait for it instead of building it again. It goes
// with the throw-away cluster.
QString sharedPostgresTemplate(bool withMaster, const QString& run, const QString& fingerprint)
{
    const QByteArray digest =
        QCryptographicHash::hash((run + u'|' + fingerprint).toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString name = (withMaster ? u"vxtpl_m_"_s : u"vxtpl_y_"_s) + QString::fromLatin1(digest.left(24));
    QSqlQuery q(adminLink(u"postgres"_s));
    const auto byName = [&](const QString& sql) {
        q.prepare(sql);
        q.bindValue(u":Name"_s, name);
        if (!q.exec())
            throw std::runtime_error("test PostgreSQL: " + q.lastError().text().toStdString());
    };
    byName(uR"sql(SELECT pg_advisory_lock(hashtext(:Name)))sql"_s);
    try {
        byName(uR"sql(SELECT 1 FROM pg_database WHERE datname = :Name)sql"_s);
        if (!q.next()) {
            const QString building = u"%1_%2"_s.arg(name).arg(QCoreApplication::applicationPid());
            try {
                buildPostgresTemplate(building, withMaster);
                onServer(uR"sql(ALTER DATABASE %1 RENAME TO %2)sql"_s.arg(building, name));
            } catch (...) {
                try {
                    onServer(uR"sql(DROP DATABASE IF EXISTS %1 WITH (FORCE))sql"_s.arg(building));
                } catch (const std::exception&) {
                    // The half-built copy goes with the throw-away cluster.
                }
                throw;
            }
        }
        byName(uR"sql(SELECT pg_advisory_unlock(hashtext(:Name)))sql"_s);
    } catch (...) {
        q = QSqlQuery();
        closeDatabaseLink(u"postgres"_s); // ends the session and its lock
        throw;
    }
    return name;
}

QString postgresTemplate(bool withMaster)
{
    PostgresTemplate& t = g_templates[withMaster ? 1 : 0];
    const QString fingerprint = schemaFingerprint();
    if (!t.database.isEmpty() && t.fingerprint == fingerprint)
        return t.database;
    const QString run = qEnvironmentVariable("OUTLET_TEST_PGRUN");
    const QString name = run.isEmpty() ? ownPostgresTemplate(withMaster)
                                       : sharedPostgresTemplate(withMaster, run, fingerprint);
    t = {name, fingerprint};
    return name;
}

// SQLite: the master database and a year database built once per schema, closed, and copied by the engine
// into every installation that creates one (a file copy instead of every module's statements and seeds, most
// of a SQLite case's time). Under scripts/with-postgres (OUTLET_TEST_SPARES) the run's test processes share
// one build of them per schema, as they share the PostgreSQL templates; otherwise each process builds its
// own.
void buildSqliteSpares(const QString& folder)
{
    const QDir into(folder);
    const QString build = into.filePath(u"Build"_s);
    const QString year = u"VX_Spare_Year"_s;
    {
        engine::EngineConfig config;
        config.kind = engine::EngineKind::Sqlite;
        config.dataFolder = build;
        config.durableWrites = false;
        auto e = engine::Engine::open(config);
        server::core::ensureInstallation(*e);
        e->createDatabase(year, engine::DatabaseKind::Year);
    }
    // Every connection is closed now, so each database is one file with its log folded in; one left
    // behind is not taken by the engine.
    const QDir from(build);
    QFile::rename(from.filePath(engine::kMasterDb + u".db"_s),
                  into.filePath(engine::SqliteEngine::spareFileName(engine::DatabaseKind::Master)));
    QFile::rename(from.filePath(year + u".db"_s),
                  into.filePath(engine::SqliteEngine::spareFileName(engine::DatabaseKind::Year)));
    QDir(build).removeRecursively();
}

struct SqliteSpares {
    std::unique_ptr<QTemporaryDir> ownFolder;
    QString folder;
    QString fingerprint;
};
SqliteSpares g_sqliteSpares;

// The run's shared spares of this schema: the first process to need them builds them under the lock and
// marks the folder complete; the others wait on the lock and copy the files.
QString sharedSqliteSpares(const QString& runFolder, const QString& fingerprint)
{
    const QByteArray digest =
        QCryptographicHash::hash(fingerprint.toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString folder = QDir(runFolder).filePath(u"sqlite-"_s + QString::fromLatin1(digest.left(24)));
    const QString complete = QDir(folder).filePath(u"complete"_s);
    QDir().mkpath(runFolder);
    QLockFile lock(folder + u".lock"_s);
    lock.setStaleLockTime(0); // only a lock whose holder has died is taken over
    if (!lock.lock())
        throw std::runtime_error("test spares: cannot lock " + folder.toStdString());
    if (!QFileInfo::exists(complete)) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        buildSqliteSpares(folder);
        QFile mark(complete);
        if (!mark.open(QIODevice::WriteOnly))
            throw std::runtime_error("test spares: cannot write " + complete.toStdString());
    }
    return folder;
}

QString sqliteSpareFolder()
{
    const QString fingerprint = schemaFingerprint();
    if (!g_sqliteSpares.folder.isEmpty() && g_sqliteSpares.fingerprint == fingerprint)
        return g_sqliteSpares.folder;
    const QString runFolder = qEnvironmentVariable("OUTLET_TEST_SPARES");
    if (!runFolder.isEmpty()) {
        g_sqliteSpares = {nullptr, sharedSqliteSpares(runFolder, fingerprint), fingerprint};
        return g_sqliteSpares.folder;
    }
    auto own = std::make_unique<QTemporaryDir>();
    buildSqliteSpares(own->path());
    const QString folder = own->path();
    g_sqliteSpares = {std::move(own), folder, fingerprint};
    return folder;
}

} // namespace

bool postgresConfigured()
{
    return qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT") > 0;
}

std::vector<engine::EngineKind> engineKinds()
{
    std::vector<engine::EngineKind> kinds{engine::EngineKind::Sqlite};
    if (postgresConfigured())
        kinds.push_back(engine::EngineKind::Postgres);
    return kinds;
}

std::vector<engine::EngineKind> formEngineKinds()
{
    if (qEnvironmentVariableIntValue("OUTLET_TEST_FORMS_PG") == 1)
        return engineKinds();
    return {engine::EngineKind::Sqlite};
}

std::string engineName(const testing::TestParamInfo<engine::EngineKind>& info)
{
    return info.param == engine::EngineKind::Sqlite ? "SQLite" : "PostgreSQL";
}

TempInstallation::TempInstallation(engine::EngineKind kind, bool withMaster)
{
    server::registerServerModules();
    if (kind == engine::EngineKind::Sqlite) {
        m_config.kind = engine::EngineKind::Sqlite;
        m_config.dataFolder = m_dir.filePath(u"Data"_s);
        m_config.takeSpareDatabases = true;
        m_config.spareFolder = sqliteSpareFolder();
        m_config.durableWrites = false;
    } else {
        if (!postgresConfigured())
            throw std::runtime_error("no PostgreSQL test server is configured");
        m_config = postgresBase();
        m_pgDatabase = u"vxtest_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++g_serial);
        m_config.database = m_pgDatabase;
        m_config.takeSpareDatabases = true;
        const QString from = postgresTemplate(withMaster);
        onServer(uR"sql(CREATE DATABASE %1 TEMPLATE %2)sql"_s.arg(m_pgDatabase, from) + copyStrategy());
    }
    m_engine = engine::Engine::open(m_config);
    if (withMaster)
        server::core::ensureInstallation(*m_engine);
}

TempInstallation::~TempInstallation()
{
    m_engine.reset();
    if (!m_pgDatabase.isEmpty()) {
        try {
            onServer(uR"sql(DROP DATABASE IF EXISTS %1 WITH (FORCE))sql"_s.arg(m_pgDatabase));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

std::unique_ptr<engine::Connection> TempInstallation::connect(const QString& database,
                                                              const engine::SessionInfo& who)
{
    return m_engine->connect(database, who);
}

} // namespace testsupport
