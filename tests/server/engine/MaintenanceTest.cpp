/*
 * Exercises the engine's maintenance calls (integrity check, index rebuild, analyze, vacuum,
 * setting the next identity) against a temporary installation. A small schema is registered first,
 * then a Year database is created, and the tests fill and query it through connections of their
 * own. The parameterized fixture repeats this setup for each test and engine kind. A separate
 * SQLite test edits the database file directly to show that the integrity check reports real
 * damage.
 */
#include "support/TestInstallation.h"

#include "server/engine/SchemaRegistry.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;

namespace
{

// Must run before createDatabase, because the tests expect these tables in the new Year database.
// EnM_Line has an identity column and a named unique index; EnM_Plain has neither an identity nor
// a numeric key, which gives setNextIdentity a table it has to turn down.
void registerMaintenanceTestSchema()
{
    engine::schemas().add({u"engine-maintenance-test"_s,
                           engine::DatabaseKind::Year,
                           901,
                           uR"(
CREATE TABLE EnM_Line (
    RID   IDENTITY,
    Tag   VARCHAR(20) NOT NULL,
    Note  TEXT
);
CREATE UNIQUE INDEX IX_EnM_Line_Tag ON EnM_Line (Tag);
CREATE TABLE EnM_Plain (
    Code  VARCHAR(10) NOT NULL,
    CONSTRAINT PK_EnM_Plain PRIMARY KEY (Code)
);
)"_s,
                           {}});
}

class EngineMaintenanceTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        registerMaintenanceTestSchema();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(kDb, engine::DatabaseKind::Year);
    }
    // Tags are zero-padded to four digits, so i = 7 gives KEY-0007. In a fresh table the rows go
    // in by ascending i, so RID equals the number in the tag, which the lookup of KEY-0150 relies
    // on. The 300-character notes make the table span more data than the tags alone would.
    void addLines(int count)
    {
        auto c = inst->connect(kDb);
        engine::Transaction tx(*c);
        for (int i = 1; i <= count; ++i)
            c->exec(uR"sql(INSERT INTO EnM_Line (Tag, Note) VALUES (:Tag, :Note))sql"_s,
                    {{u"Tag"_s, u"KEY-%1"_s.arg(i, 4, 10, QChar(u'0'))}, {u"Note"_s, QString(300, u'n')}});
        tx.commit();
    }
    const QString kDb = u"Maint_1402"_s;
    std::unique_ptr<testsupport::TempInstallation> inst;
};

TEST_P(EngineMaintenanceTest, EveryCommandRunsOnASoundDatabaseAndKeepsItsRows)
{
    addLines(200);
    engine::Engine& server = inst->engine();
    // An empty list means no faults; this first check is the baseline for the one after the
    // maintenance commands.
    EXPECT_EQ(server.checkIntegrity(kDb), QStringList());
    server.rebuildIndexes(kDb);
    server.analyze(kDb);
    server.vacuum(kDb);
    EXPECT_EQ(server.checkIntegrity(kDb), QStringList());

    auto c = inst->connect(kDb);
    EXPECT_EQ(c->scalar(u"SELECT COUNT(*) FROM EnM_Line"_s).toInt(), 200);
    // The rebuilt unique index still refuses a second row of the same key.
    EXPECT_THROW(c->exec(uR"sql(INSERT INTO EnM_Line (Tag) VALUES ('KEY-0007'))sql"_s), engine::EngineError);
    // Finding RID 150 shows that the commands left the identity values attached to their rows.
    EXPECT_EQ(c->scalar(uR"sql(SELECT RID FROM EnM_Line WHERE Tag = 'KEY-0150')sql"_s).toInt(), 150);
}

TEST_P(EngineMaintenanceTest, CommandsRefuseADatabaseThatDoesNotExist)
{
    engine::Engine& server = inst->engine();
    EXPECT_THROW(server.checkIntegrity(u"Nowhere_1402"_s), engine::EngineError);
    EXPECT_THROW(server.rebuildIndexes(u"Nowhere_1402"_s), engine::EngineError);
}

TEST_P(EngineMaintenanceTest, NextIdentityIsTheValueSet)
{
    auto c = inst->connect(kDb);
    engine::Engine& server = inst->engine();
    const auto insert = [&](const QString& tag) {
        return c->scalar(uR"sql(INSERT INTO EnM_Line (Tag) VALUES (:T) RETURNING RID)sql"_s, {{u"T"_s, tag}})
            .toLongLong();
    };
    {
        engine::Transaction tx(*c);
        // 2 rather than 1, since an untouched counter would hand out 1 and hide a call that did
        // nothing.
        EXPECT_TRUE(server.setNextIdentity(*c, u"EnM_Line"_s, 2)); // never used before
        tx.commit();
    }
    EXPECT_EQ(insert(u"a"_s), 2);
    {
        engine::Transaction tx(*c);
        // The lower-case name must reach the same table. The jump from 2 to 500, followed by 501,
        // shows that counting goes on from the value set.
        EXPECT_TRUE(server.setNextIdentity(*c, u"enm_line"_s, 500));
        tx.commit();
    }
    EXPECT_EQ(insert(u"b"_s), 500);
    EXPECT_EQ(insert(u"c"_s), 501);
    // A table without an identity column and an unknown table both give false, not an exception.
    EXPECT_FALSE(server.setNextIdentity(*c, u"EnM_Plain"_s, 5));
    EXPECT_FALSE(server.setNextIdentity(*c, u"EnM_Missing"_s, 5));
}

TEST_P(EngineMaintenanceTest, CheckReadsTheIndexesWithAmcheckWhereItIsInstalled)
{
    if (GetParam() != EngineKind::Postgres)
        GTEST_SKIP() << "amcheck is PostgreSQL's";
    addLines(50);
    auto c = inst->connect(kDb);
    c->exec(u"CREATE EXTENSION IF NOT EXISTS amcheck SCHEMA public"_s);
    // Without this guard the empty fault list below could pass with the extension absent.
    ASSERT_EQ(c->scalar(u"SELECT COUNT(*) FROM pg_extension WHERE extname = 'amcheck'"_s).toInt(), 1);
    EXPECT_EQ(inst->engine().checkIntegrity(kDb), QStringList());
}

OUTLET_ON_ALL_ENGINES(EngineMaintenanceTest);

// A page of an index whose keys no longer match their rows: the check names the fault.
TEST(SqliteMaintenanceTest, CheckFindsADamagedIndexPage)
{
    registerMaintenanceTestSchema();
    testsupport::TempInstallation inst(EngineKind::Sqlite);
    const QString db = u"Maint_1402"_s;
    inst.engine().createDatabase(db, engine::DatabaseKind::Year);
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        auto c = inst.connect(db);
        engine::Transaction tx(*c);
        for (int i = 1; i <= 20; ++i)
            c->exec(uR"sql(INSERT INTO EnM_Line (Tag) VALUES (:Tag))sql"_s, {{u"Tag"_s, u"KEY-%1"_s.arg(i)}});
        tx.commit();
        page = c->scalar(uR"sql(SELECT rootpage FROM main.sqlite_master WHERE name = 'IX_EnM_Line_Tag')sql"_s)
                   .toLongLong();
        pageSize = c->scalar(u"PRAGMA main.page_size"_s).toLongLong();
        // Moves the committed pages from the write-ahead log into the database file, where the
        // edit below looks for them; the connection then closes with this block.
        c->query(u"PRAGMA main.wal_checkpoint(TRUNCATE)"_s);
    }
    ASSERT_EQ(inst.engine().checkIntegrity(db), QStringList());
    // Rejects a failed lookup, which would leave 0, and page 1, which holds the file header.
    ASSERT_GT(page, 1);

    QFile file(inst.config().dataFolder + u"/"_s + db + u".db"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // SQLite numbers pages from 1, so page 3 of 4096 bytes starts at byte 8192.
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    QByteArray bytes = file.read(pageSize);
    ASSERT_TRUE(bytes.contains("KEY-"));
    // Same length on both sides, so the page layout stays intact and only the keys disagree with
    // their rows.
    bytes.replace("KEY-", "XEY-");
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    ASSERT_EQ(file.write(bytes), pageSize);
    file.close();

    const QStringList faults = inst.engine().checkIntegrity(db);
    ASSERT_FALSE(faults.isEmpty());
    EXPECT_TRUE(faults.join(u'\n').contains(u"IX_EnM_Line_Tag"_s)) << faults.join(u'\n').toStdString();
}

} // namespace
