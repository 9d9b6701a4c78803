#include "support/TestInstallation.h"

#include "server/engine/RowReader.h"
#include "server/engine/SqliteEngine.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A closed SQLite connection's handle serves the next opening of its database (its schema is read once),
// but nothing the first connection left behind may reach the next one: changes it did not commit, its
// temporary tables, its own settings, the other databases it reached, a file replaced since.
class SqliteIdleHandles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server().createDatabase(kYear, engine::DatabaseKind::Year);
        server().createDatabase(kOther, engine::DatabaseKind::Year);
        auto c = server().connectWithoutSession(kOther);
        c->exec(uR"sql(CREATE TABLE EnI_Mark (Id INTEGER))sql"_s);
        c->exec(uR"sql(INSERT INTO EnI_Mark (Id) VALUES (7))sql"_s);
    }
    engine::SqliteEngine& server() { return static_cast<engine::SqliteEngine&>(inst.engine()); }
    // Rows changed through this connection's handle since it was opened: more than none only when an
    // earlier connection's handle was handed on.
    static qint64 handleChanges(engine::Connection& c)
    {
        return c.scalar(u"SELECT total_changes()"_s).toLongLong();
    }

    testsupport::TempInstallation inst{engine::EngineKind::Sqlite};
    const QString kYear = u"EnI_1403"_s;
    const QString kOther = u"EnI_1402"_s;
};

TEST_F(SqliteIdleHandles, AClosedConnectionsHandleServesTheNextOpeningOfTheSameDatabase)
{
    {
        auto c = server().connect(kYear);
        c->exec(uR"sql(CREATE TABLE EnI_Rows (Id INTEGER))sql"_s);
        c->exec(uR"sql(INSERT INTO EnI_Rows (Id) VALUES (1), (2), (3))sql"_s);
    }
    auto again = server().connect(kYear);
    EXPECT_GE(handleChanges(*again), 3);
    EXPECT_EQ(again->scalar(uR"sql(SELECT COUNT(*) FROM EnI_Rows)sql"_s).toInt(), 3);
    // Its session is its own: the first connection's row went with it.
    const auto mine = again->query(uR"sql(SELECT SessionId FROM VX_MDB.VX_Session)sql"_s);
    ASSERT_EQ(mine.rows.size(), 1);
    EXPECT_EQ(mine.rows[0][0].toInt(), again->sessionId());
    // Another database gets a handle of its own: the one that wrote its single row.
    auto other = server().connectWithoutSession(kOther);
    EXPECT_EQ(handleChanges(*other), 1);
    EXPECT_EQ(other->scalar(uR"sql(SELECT Id FROM EnI_Mark)sql"_s).toInt(), 7);
}

TEST_F(SqliteIdleHandles, NothingTheFirstConnectionLeftReachesTheNext)
{
    const struct {
        const char* name;
        std::function<void(engine::Connection&)> leave;
        std::function<void(engine::Connection&)> check;
    } cases[] = {
        {"an open transaction",
         [](engine::Connection& c) {
             c.exec(uR"sql(CREATE TABLE EnI_Open (Id INTEGER))sql"_s);
             c.begin();
             c.exec(uR"sql(INSERT INTO EnI_Open (Id) VALUES (1))sql"_s);
         },
         [](engine::Connection& c) {
             EXPECT_EQ(c.scalar(uR"sql(SELECT COUNT(*) FROM EnI_Open)sql"_s).toInt(), 0);
             EXPECT_EQ(handleChanges(c), 0);
         }},
        {"a temporary table",
         [](engine::Connection& c) {
             c.exec(uR"sql(CREATE TEMPORARY TABLE EnI_Temp (Id INTEGER))sql"_s);
             c.exec(uR"sql(INSERT INTO EnI_Temp (Id) VALUES (1))sql"_s);
         },
         [](engine::Connection& c) {
             EXPECT_EQ(c.scalar(uR"sql(SELECT COUNT(*) FROM temp.sqlite_master)sql"_s).toInt(), 0);
         }},
        {"a setting of its own", [](engine::Connection& c) { c.exec(u"PRAGMA foreign_keys = OFF"_s); },
         [](engine::Connection& c) { EXPECT_EQ(c.scalar(u"PRAGMA foreign_keys"_s).toInt(), 1); }},
        {"another database reached",
         [this](engine::Connection& c) {
             EXPECT_EQ(c.scalar(uR"sql(SELECT Id FROM %1..EnI_Mark)sql"_s.arg(kOther)).toInt(), 7);
         },
         [](engine::Connection& c) {
             QStringList names;
             for (const auto& row : c.query(u"PRAGMA database_list"_s).rows)
                 if (row[1].toString() != u"temp"_s) // its own, empty: looked into before the handle waits
                     names << row[1].toString().toLower();
             names.sort();
             EXPECT_EQ(names, (QStringList{u"main"_s, engine::kMasterDb.toLower()}))
                 << names.join(u' ').toStdString();
         }},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        {
            auto c = server().connectWithoutSession(kYear);
            t.leave(*c);
        }
        auto next = server().connectWithoutSession(kYear);
        t.check(*next);
    }
}

// The statements a connection kept prepared go on with its handle to the next session, and there read what
// that session sees: a table another connection made anew with other columns, and a database reached
// before, detached while the handle waited.
TEST_F(SqliteIdleHandles, TheStatementsKeptWithAHandleReadWhatTheNextSessionSees)
{
    const QString list = uR"sql(SELECT Id, V FROM EnI_Kept ORDER BY Id)sql"_s;
    const QString names = uR"sql(SELECT V FROM EnI_Kept WHERE Id >= :From ORDER BY Id)sql"_s;
    const QString other = uR"sql(SELECT Id FROM %1..EnI_Mark)sql"_s.arg(kOther);
    const auto readAll = [](engine::Connection& c, const QString& sql, const engine::Params& params) {
        QStringList values;
        const auto read = engine::readRows(c, sql, params);
        while (read->next())
            values << read->take(0).toString();
        return values;
    };
    {
        auto c = server().connect(kYear);
        c->exec(uR"sql(CREATE TABLE EnI_Kept (Id INTEGER, V TEXT))sql"_s);
        c->exec(uR"sql(INSERT INTO EnI_Kept (Id, V) VALUES (1, 'a'))sql"_s);
        ASSERT_EQ(c->query(list).rows.size(), 1);
        ASSERT_EQ(readAll(*c, names, {{u"From"_s, 1}}), QStringList{u"a"_s});
        ASSERT_EQ(readAll(*c, other, {}), QStringList{u"7"_s});
    }
    auto next = server().connect(kYear);
    ASSERT_GE(handleChanges(*next), 1); // the first session's handle
    {
        auto beside = server().connectWithoutSession(kYear);
        beside->exec(uR"sql(DROP TABLE EnI_Kept)sql"_s);
        beside->exec(uR"sql(CREATE TABLE EnI_Kept (V TEXT, Extra INTEGER, Id INTEGER))sql"_s);
        beside->exec(uR"sql(INSERT INTO EnI_Kept (V, Extra, Id) VALUES ('c', 0, 3), ('b', 0, 2))sql"_s);
    }
    const auto rows = next->query(list);
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.rows[0][0].toInt(), 2);
    EXPECT_EQ(rows.rows[0][1].toString(), u"b"_s);
    EXPECT_EQ(readAll(*next, names, {{u"From"_s, 3}}), QStringList{u"c"_s});
    EXPECT_EQ(readAll(*next, names, {{u"From"_s, 1}}), (QStringList{u"b"_s, u"c"_s}));
    EXPECT_EQ(readAll(*next, other, {}), QStringList{u"7"_s});
}

// A database made anew under the same name, or its file replaced behind the engine's back, is read from
// its new file.
TEST_F(SqliteIdleHandles, ADatabaseMadeAnewOrReplacedIsReadFromItsNewFile)
{
    const auto mark = [&](const QString& value) {
        auto c = server().connectWithoutSession(kYear);
        c->exec(uR"sql(CREATE TABLE IF NOT EXISTS EnI_Which (V TEXT))sql"_s);
        c->exec(uR"sql(DELETE FROM EnI_Which)sql"_s);
        c->exec(uR"sql(INSERT INTO EnI_Which (V) VALUES (:V))sql"_s, {{u"V"_s, value}});
    };
    const auto which = [&] {
        auto c = server().connectWithoutSession(kYear);
        return c->scalar(uR"sql(SELECT V FROM EnI_Which)sql"_s).toString();
    };
    mark(u"first"_s);
    ASSERT_EQ(which(), u"first"_s);

    server().dropDatabase(kYear);
    server().createDatabase(kYear, engine::DatabaseKind::Year);
    mark(u"second"_s);
    EXPECT_EQ(which(), u"second"_s);

    // A copy of the database made while it reads "third", put in place of the file by hand.
    mark(u"third"_s);
    const QString file = server().fileOf(kYear);
    const QString copy = inst.filePath(u"copy.db"_s);
    {
        auto c = server().connectWithoutSession(kYear);
        c->exec(u"VACUUM INTO '%1'"_s.arg(copy));
    }
    mark(u"fourth"_s);
    ASSERT_EQ(which(), u"fourth"_s);
    server().finishCheckpoints();
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
    ASSERT_TRUE(QFile::copy(copy, file));
    EXPECT_EQ(which(), u"third"_s);
}

} // namespace
