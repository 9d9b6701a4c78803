#include "support/TestInstallation.h"

#include "server/engine/SqliteEngine.h"
#include "server/engine/WalCheckpointer.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A database file in WAL mode on a plain handle, as the engine's connections have it.
struct LogFile {
    explicit LogFile(const QString& path) : path(path)
    {
        EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr),
                  SQLITE_OK);
        run("PRAGMA journal_mode = WAL");
        run("CREATE TABLE T (x TEXT)");
    }
    ~LogFile() { sqlite3_close(h); }
    void run(const char* sql) { ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    // One transaction of about 2,000 pages: twice the log length that asks for a checkpoint.
    void writeLargeTransaction()
    {
        run("BEGIN");
        run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO T SELECT printf('%.4000c', 'x') FROM n");
        run("COMMIT");
    }
    qint64 fileSize() const { return QFileInfo(path).size(); }
    QString path;
    sqlite3* h = nullptr;
};

constexpr qint64 kLargeTransactionBytes = 2000 * 4000;

// A log file in a folder of its own, watched by a checkpointer of its own; `before` is the file's size then.
struct WatchedLog {
    explicit WatchedLog(bool durable) : checkpointer(durable), db(dir.filePath(u"Log.db"_s))
    {
        checkpointer.watch(db.h);
        before = db.fileSize();
    }
    QTemporaryDir dir;
    engine::WalCheckpointer checkpointer;
    LogFile db;
    qint64 before = 0;
};

// The commit that makes the log long leaves the copy to the checkpointer's thread: while the thread is
// held off, the database file has none of the transaction's pages; once it runs, all of them.
TEST(WalCheckpointer, ALongLogIsCopiedOnTheThreadNotInTheCommit)
{
    WatchedLog log(true);
    auto& [dir, checkpointer, db, before] = log;
    {
        const auto held = checkpointer.pause(QByteArray("elsewhere.db"));
        db.writeLargeTransaction();
        EXPECT_LT(db.fileSize(), before + kLargeTransactionBytes / 2) << "the commit copied the log itself";
    }
    checkpointer.drain();
    EXPECT_GE(db.fileSize(), before + kLargeTransactionBytes);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.h, "SELECT COUNT(*) FROM T", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 2000);
    sqlite3_finalize(st);
}

// A short log is left for later commits, and a file that is gone is never made again by the thread.
TEST(WalCheckpointer, ShortLogsWaitAndMissingFilesStayMissing)
{
    WatchedLog log(false);
    auto& [dir, checkpointer, db, before] = log;
    db.run("INSERT INTO T VALUES ('a few bytes')");
    checkpointer.drain();
    EXPECT_EQ(db.fileSize(), before);

    const QString missing = dir.filePath(u"Removed.db"_s);
    checkpointer.request(missing.toUtf8());
    checkpointer.drain();
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// The engine's connections hand their commits over: a large write reaches the file once the thread is
// done, and a database dropped right after a large write is gone and can be made anew, empty.
TEST(WalCheckpointer, EngineConnectionsAreWatchedAndADroppedDatabaseStaysDropped)
{
    testsupport::TempInstallation inst(engine::EngineKind::Sqlite);
    auto& server = static_cast<engine::SqliteEngine&>(inst.engine());
    const QString name = u"Ckpt_1403"_s;
    server.createDatabase(name, engine::DatabaseKind::Year);
    const QString file = server.fileOf(name);
    const auto writeLarge = [&] {
        auto c = server.connect(name);
        c->exec(uR"sql(CREATE TABLE IF NOT EXISTS EnC_Big (x TEXT))sql"_s);
        engine::Transaction tx(*c);
        for (int i = 0; i < 2000; ++i)
            c->exec(uR"sql(INSERT INTO EnC_Big (x) VALUES (:X))sql"_s, {{u"X"_s, QString(4000, u'x')}});
        tx.commit();
    };
    server.finishCheckpoints();
    const qint64 before = QFileInfo(file).size();
    {
        auto holder = server.connect(name); // keeps the log from being folded in at the last close
        writeLarge();
        server.finishCheckpoints();
        EXPECT_GE(QFileInfo(file).size(), before + kLargeTransactionBytes);
        writeLarge();
    }
    server.dropDatabase(name);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(file + u"-wal"_s));
    server.createDatabase(name, engine::DatabaseKind::Year);
    auto c = server.connect(name);
    EXPECT_EQ(c->scalar(uR"sql(SELECT COUNT(*) FROM sqlite_master WHERE name = 'EnC_Big')sql"_s).toInt(), 0);
}

} // namespace
