#include "support/TestInstallation.h"

#include "core/base/Currency.h"
#include "server/engine/Numbering.h"
#include "server/engine/Passwords.h"
#include "server/engine/ScalarFunctions.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <QThread>
#include <set>

using engine::EngineError;
using engine::EngineKind;
using engine::Params;

namespace {

// A small year database of documents for the engine's own behaviour.
void registerTestYearSchema()
{
    engine::schemas().add({QStringLiteral("engine-test"), engine::DatabaseKind::Year, 900, QStringLiteral(R"(
CREATE TABLE EnT_Doc (
    RID      IDENTITY,
    DocNo    BIGINT NOT NULL,
    Amount   MONEY NOT NULL DEFAULT 0,
    Title    VARCHAR(50),
    Flag     FLAG NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_EnT_Doc_DocNo ON EnT_Doc (DocNo);
CREATE TABLE EnT_Code (
    Code  VARCHAR(10) NOT NULL,
    Name  VARCHAR(50),
    CONSTRAINT PK_EnT_Code PRIMARY KEY (Code)
);
)"), {}});

    // Writes a document, then refuses when asked to: nothing it wrote may stay.
    engine::procedures().add(QStringLiteral("EnT_AddDoc"), [](engine::ProcedureContext& ctx) {
        const qint64 no = engine::allocateNumber(ctx.db, QStringLiteral("EnT_Doc"));
        ctx.db.exec(QStringLiteral("INSERT INTO EnT_Doc (DocNo, Amount, Title) VALUES (:No, :Amount, :Title)"),
                    {{QStringLiteral("No"), no},
                     {QStringLiteral("Amount"), ctx.param(QStringLiteral("Amount"))},
                     {QStringLiteral("Title"), ctx.param(QStringLiteral("Title"))}});
        ctx.setOutput(QStringLiteral("DocNo"), no);
        if (ctx.param(QStringLiteral("Refuse")).toBool())
            ctx.fail(-3);
        if (ctx.param(QStringLiteral("Explode")).toBool())
            ctx.db.exec(QStringLiteral("INSERT INTO EnT_Missing VALUES (1)"));
        return int(no);
    });
}

class EngineTest : public ::testing::TestWithParam<EngineKind> {
protected:
    void SetUp() override
    {
        registerTestYearSchema();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1402"), engine::DatabaseKind::Year);
    }
    qint64 count(engine::Connection& c, const QString& table)
    {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    std::unique_ptr<testsupport::TempInstallation> inst;
};

TEST_P(EngineTest, CreatesDatabasesByNameAndListsThem)
{
    auto& e = inst->engine();
    EXPECT_TRUE(e.databaseExists(QStringLiteral("vx_mdb")));
    EXPECT_TRUE(e.databaseExists(QStringLiteral("SHOP_1402")));
    EXPECT_TRUE(e.databases().contains(QStringLiteral("Shop_1402")));
    const auto props = e.properties(QStringLiteral("Shop_1402"));
    EXPECT_EQ(props.kind, engine::DatabaseKind::Year);
    EXPECT_EQ(props.schemaPatch, 315);
    EXPECT_GT(props.sizeBytes, 0);
    EXPECT_FALSE(e.serverVersion().isEmpty());
    e.vacuum(QStringLiteral("Shop_1402"));
    e.dropDatabase(QStringLiteral("Shop_1402"));
    EXPECT_FALSE(e.databaseExists(QStringLiteral("Shop_1402")));
}

TEST_P(EngineTest, RefusesDatabaseNamesInUseOrNotPlain)
{
    auto& e = inst->engine();
    for (const QString& bad : {QStringLiteral("Shop_1402"), QStringLiteral("a;DROP"), QStringLiteral("1abc"), QString()})
        EXPECT_THROW(e.createDatabase(bad, engine::DatabaseKind::Year), EngineError) << bad.toStdString();
}

TEST_P(EngineTest, MasterDatabaseHasItsVersionRows)
{
    auto c = inst->connect();
    const auto r = c->query(QStringLiteral(R"(
        SELECT H.UpdID, D.PatchNu FROM Options O
        JOIN UpdH H ON H.UpdID = O.CurVerID
        JOIN UpdD D ON D.UpdHID = H.UpdID
        WHERE O.AppVer = :Ver ORDER BY D.PatchID DESC)"),
                            {{QStringLiteral("Ver"), QStringLiteral("4.0.4.6")}});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("PatchNu")).toString(), QStringLiteral("1"));
}

TEST_P(EngineTest, ReachesAnotherDatabaseByQualifiedName)
{
    auto year = inst->connect(QStringLiteral("Shop_1402"));
    year->exec(QStringLiteral("INSERT INTO EnT_Code (Code, Name) VALUES ('A1', 'کالا')"));
    auto master = inst->connect();
    // Both spellings: Db.Table and the server's Db..Table.
    EXPECT_EQ(master->scalar(QStringLiteral("SELECT Name FROM Shop_1402.EnT_Code WHERE Code = 'A1'")).toString(),
              QStringLiteral("کالا"));
    EXPECT_EQ(master->scalar(QStringLiteral("SELECT COUNT(*) FROM Shop_1402..EnT_Code")).toInt(), 1);
    EXPECT_EQ(year->scalar(QStringLiteral("SELECT COUNT(*) FROM VX_MDB.UpdH")).toInt(), 1);
}

TEST_P(EngineTest, BindsValuesOfEveryKind)
{
    auto c = inst->connect(QStringLiteral("Shop_1402"));
    const QString title = QStringLiteral("x' OR '1'='1 ;-- :Amount");
    c->exec(QStringLiteral("INSERT INTO EnT_Doc (DocNo, Amount, Title, Flag) VALUES (:No, :Amount, :Title, :Flag)"),
            {{QStringLiteral("no"), 7}, {QStringLiteral("AMOUNT"), QVariant::fromValue(Currency::fromRaw(123456789))},
             {QStringLiteral("Title"), title}, {QStringLiteral("Flag"), true}});
    const auto r = c->query(QStringLiteral("SELECT Amount, Title, Flag FROM EnT_Doc WHERE DocNo = :No AND Title = :Title"),
                            {{QStringLiteral("No"), 7}, {QStringLiteral("Title"), title}});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("amount")).toLongLong(), 123456789);
    EXPECT_EQ(r.value(0, QStringLiteral("title")).toString(), title);
    EXPECT_EQ(r.value(0, QStringLiteral("flag")).toInt(), 1);
    EXPECT_THROW(c->query(QStringLiteral("SELECT * FROM EnT_Doc WHERE DocNo = :Missing")), EngineError);
}

TEST_P(EngineTest, ListsReadEveryKindOfValueAndRepeatedTextsIntact)
{
    auto c = inst->connect(QStringLiteral("Shop_1402"));
    // Repeated and distinct titles in one column, long enough to trip any sharing of equal texts.
    const QStringList titles{QStringLiteral("واحد"), QStringLiteral("عدد"), QStringLiteral("واحد"),
                             QString(), QStringLiteral("واحدی"), QStringLiteral("عدد")};
    for (int i = 0; i < 200; ++i)
        c->exec(QStringLiteral("INSERT INTO EnT_Doc (DocNo, Amount, Title) VALUES (:No, :Amount, :Title)"),
                {{QStringLiteral("No"), i},
                 {QStringLiteral("Amount"), QVariant::fromValue(Currency::fromRaw(i * 10000 + 1))},
                 {QStringLiteral("Title"), titles[i % titles.size()].isNull() ? QVariant() : titles[i % titles.size()]}});
    const auto r = c->query(QStringLiteral(
        "WITH d AS (SELECT DocNo, Amount, Title FROM EnT_Doc) "
        "SELECT DocNo, Amount, Title, DocNo * 0.5 AS Half FROM d WHERE DocNo >= :From ORDER BY DocNo"),
                            {{QStringLiteral("From"), 0}});
    ASSERT_EQ(r.rowCount(), 200);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.value(i, QStringLiteral("DocNo")).toLongLong(), i);
        EXPECT_EQ(r.value(i, QStringLiteral("Amount")).toLongLong(), i * 10000 + 1);
        EXPECT_DOUBLE_EQ(r.value(i, QStringLiteral("Half")).toDouble(), i * 0.5);
        const QString& want = titles[i % titles.size()];
        EXPECT_EQ(r.value(i, QStringLiteral("Title")).isNull(), want.isNull());
        EXPECT_EQ(r.value(i, QStringLiteral("Title")).toString(), want);
    }
    // A statement that opens with WITH may still write; it writes and reports what it did.
    EXPECT_EQ(c->exec(QStringLiteral("WITH old AS (SELECT RID FROM EnT_Doc WHERE DocNo < 10) "
                                     "DELETE FROM EnT_Doc WHERE RID IN (SELECT RID FROM old)")),
              10);
    EXPECT_EQ(count(*c, QStringLiteral("EnT_Doc")), 190);
    EXPECT_THROW(c->query(QStringLiteral("SELECT NoSuchColumn FROM EnT_Doc")), EngineError);
    // A query whose table changed shape since it was first read still reads the new shape.
    c->exec(QStringLiteral("CREATE TABLE EnT_Shape (A INT)"));
    c->exec(QStringLiteral("INSERT INTO EnT_Shape (A) VALUES (1)"));
    EXPECT_EQ(c->query(QStringLiteral("SELECT * FROM EnT_Shape")).columns.size(), 1);
    c->exec(QStringLiteral("DROP TABLE EnT_Shape"));
    c->exec(QStringLiteral("CREATE TABLE EnT_Shape (A INT, B VARCHAR(5))"));
    c->exec(QStringLiteral("INSERT INTO EnT_Shape (A, B) VALUES (2, 'x')"));
    const auto shaped = c->query(QStringLiteral("SELECT * FROM EnT_Shape"));
    ASSERT_EQ(shaped.columns.size(), 2);
    EXPECT_EQ(shaped.value(0, QStringLiteral("B")).toString(), QStringLiteral("x"));
}

TEST_P(EngineTest, ReportsViolatedConstraintByItsSchemaName)
{
    auto c = inst->connect(QStringLiteral("Shop_1402"));
    c->exec(QStringLiteral("INSERT INTO EnT_Code (Code) VALUES ('K')"));
    c->exec(QStringLiteral("INSERT INTO EnT_Doc (DocNo) VALUES (1)"));
    struct Case {
        QString sql;
        QString constraint;
    } cases[] = {
        {QStringLiteral("INSERT INTO EnT_Code (Code) VALUES ('K')"), QStringLiteral("PK_EnT_Code")},
        {QStringLiteral("INSERT INTO EnT_Doc (DocNo) VALUES (1)"), QStringLiteral("IX_EnT_Doc_DocNo")},
    };
    for (const Case& k : cases) {
        try {
            c->exec(k.sql);
            ADD_FAILURE() << "no violation for " << k.sql.toStdString();
        } catch (const EngineError& e) {
            EXPECT_EQ(e.constraint(), k.constraint) << e.serverMessage().toStdString();
            EXPECT_FALSE(e.connectionLost());
        }
    }
}

TEST_P(EngineTest, ProcedureCallReturnsValueAndOutputs)
{
    auto c = inst->connect(QStringLiteral("Shop_1402"));
    const auto r = c->call(QStringLiteral("dbo.EnT_AddDoc;1"), {{QStringLiteral("Amount"), 50000}, {QStringLiteral("Title"), "a"}});
    EXPECT_EQ(r.returnValue, 1);
    EXPECT_EQ(r.output(QStringLiteral("docno")).toLongLong(), 1);
    EXPECT_EQ(count(*c, QStringLiteral("EnT_Doc")), 1);
    EXPECT_THROW(c->call(QStringLiteral("NoSuchProc")), EngineError);
}

TEST_P(EngineTest, FailingProcedureLeavesNoRows)
{
    auto c = inst->connect(QStringLiteral("Shop_1402"));
    const auto refused = c->call(QStringLiteral("EnT_AddDoc"), {{QStringLiteral("Amount"), 1}, {QStringLiteral("Refuse"), true}});
    EXPECT_EQ(refused.returnValue, -3);
    EXPECT_THROW(c->call(QStringLiteral("EnT_AddDoc"), {{QStringLiteral("Amount"), 1}, {QStringLiteral("Explode"), true}}),
                 EngineError);
    EXPECT_EQ(count(*c, QStringLiteral("EnT_Doc")), 0);
    EXPECT_FALSE(c->inTransaction());
    // The numbers of the undone documents were given back.
    EXPECT_EQ(c->call(QStringLiteral("EnT_AddDoc"), {{QStringLiteral("Amount"), 1}}).returnValue, 1);
}

TEST_P(EngineTest, ProcedureInsideOpenTransactionUndoesOnlyItself)
{
    auto c = inst->connect(QStringLiteral("Shop_1402"));
    engine::Transaction tx(*c);
    c->exec(QStringLiteral("INSERT INTO EnT_Code (Code) VALUES ('Z')"));
    EXPECT_EQ(c->call(QStringLiteral("EnT_AddDoc"), {{QStringLiteral("Amount"), 1}, {QStringLiteral("Refuse"), true}}).returnValue, -3);
    tx.commit();
    EXPECT_EQ(count(*c, QStringLiteral("EnT_Code")), 1);
    EXPECT_EQ(count(*c, QStringLiteral("EnT_Doc")), 0);
}

TEST_P(EngineTest, ConcurrentConnectionsGetGapFreeUniqueNumbers)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 40;
    std::vector<std::unique_ptr<QThread>> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            try {
                auto c = inst->engine().connect(QStringLiteral("Shop_1402"));
                for (int i = 0; i < kEach; ++i) {
                    engine::Transaction tx(*c);
                    const qint64 no = engine::allocateNumber(*c, QStringLiteral("Doc"));
                    c->exec(QStringLiteral("INSERT INTO EnT_Doc (DocNo, Title) VALUES (:No, :T)"),
                            {{QStringLiteral("No"), no}, {QStringLiteral("T"), QString::number(t)}});
                    if (i % 5 == 4)
                        continue; // rolled back: its number must be handed out again
                    tx.commit();
                }
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
        }));
        threads.back()->start();
    }
    for (auto& th : threads)
        th->wait();
    ASSERT_EQ(failures, 0);
    auto c = inst->connect(QStringLiteral("Shop_1402"));
    const auto r = c->query(QStringLiteral("SELECT DocNo FROM EnT_Doc ORDER BY DocNo"));
    const int expected = kThreads * kEach * 4 / 5;
    ASSERT_EQ(r.rowCount(), expected);
    for (int i = 0; i < expected; ++i)
        ASSERT_EQ(r.rows[i][0].toLongLong(), i + 1) << "gap or duplicate at " << i;
    EXPECT_EQ(engine::currentNumber(*c, QStringLiteral("Doc")), expected);
}

TEST_P(EngineTest, NumberOutsideTransactionIsRefused)
{
    auto c = inst->connect(QStringLiteral("Shop_1402"));
    EXPECT_THROW(engine::allocateNumber(*c, QStringLiteral("Doc")), std::logic_error);
}

TEST_P(EngineTest, SessionsAreListedAndKilled)
{
    auto a = inst->connect(QStringLiteral("Shop_1402"), {QStringLiteral("1001"), QStringLiteral("outlet"), QStringLiteral("till-1")});
    auto b = inst->connect(QStringLiteral("Shop_1402"), {QStringLiteral("1002"), QStringLiteral("outlet"), {}});
    ASSERT_GT(a->sessionId(), 0);
    ASSERT_NE(a->sessionId(), b->sessionId());
    const auto live = inst->engine().sessions();
    const auto find = [&](int spid) {
        return std::find_if(live.begin(), live.end(), [&](const engine::SessionRow& s) { return s.spid == spid; });
    };
    ASSERT_NE(find(a->sessionId()), live.end());
    EXPECT_EQ(find(a->sessionId())->userCode, QStringLiteral("1001"));
    EXPECT_EQ(find(a->sessionId())->host, QStringLiteral("till-1"));
    EXPECT_EQ(find(a->sessionId())->database, QStringLiteral("Shop_1402"));

    const int killed = a->sessionId();
    EXPECT_TRUE(inst->engine().kill(killed));
    try {
        a->query(QStringLiteral("SELECT COUNT(*) FROM EnT_Doc"));
        ADD_FAILURE() << "a killed session still works";
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.serverMessage().toStdString();
    }
    EXPECT_NO_THROW(b->query(QStringLiteral("SELECT COUNT(*) FROM EnT_Doc")));
    a->reopen();
    EXPECT_NO_THROW(a->query(QStringLiteral("SELECT COUNT(*) FROM EnT_Doc")));
    EXPECT_NE(a->sessionId(), killed);
    EXPECT_FALSE(inst->engine().kill(killed));
    b.reset();
    const auto after = inst->engine().sessions();
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const engine::SessionRow& s) { return s.userCode == "1002"; }), 0);
}

TEST_P(EngineTest, ScriptRunsEveryStatement)
{
    auto c = inst->connect(QStringLiteral("Shop_1402"));
    c->execScript(QStringLiteral("INSERT INTO EnT_Code (Code, Name) VALUES ('a', 'x;y');\n"
                                 "-- a comment; with a semicolon\nINSERT INTO EnT_Code (Code) VALUES ('b')\nGO\n"
                                 "INSERT INTO EnT_Code (Code) VALUES ('c');"));
    EXPECT_EQ(count(*c, QStringLiteral("EnT_Code")), 3);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Name FROM EnT_Code WHERE Code = 'a'")).toString(), QStringLiteral("x;y"));
}

TEST_P(EngineTest, UseDatabaseSwitchesTheDefault)
{
    auto c = inst->connect();
    c->useDatabase(QStringLiteral("shop_1402"));
    EXPECT_EQ(c->database(), QStringLiteral("Shop_1402"));
    EXPECT_EQ(count(*c, QStringLiteral("EnT_Doc")), 0);
}

TEST_P(EngineTest, SnapshotSeesOneStateAndDoesNotHoldWritersUp)
{
    auto reader = inst->connect(QStringLiteral("Shop_1402"));
    auto writer = inst->connect(QStringLiteral("Shop_1402"));
    writer->exec(QStringLiteral("INSERT INTO EnT_Code (Code) VALUES ('1')"));
    engine::Transaction snapshot(*reader, engine::Transaction::Snapshot);
    EXPECT_EQ(count(*reader, QStringLiteral("EnT_Code")), 1);
    {
        engine::Transaction tx(*writer);
        writer->exec(QStringLiteral("INSERT INTO EnT_Code (Code) VALUES ('2')"));
        tx.commit();
    }
    EXPECT_EQ(count(*reader, QStringLiteral("EnT_Code")), 1);
    EXPECT_THROW(reader->exec(QStringLiteral("INSERT INTO EnT_Code (Code) VALUES ('3')")), EngineError);
    snapshot.commit();
    EXPECT_EQ(count(*reader, QStringLiteral("EnT_Code")), 2);
}

OUTLET_ON_ALL_ENGINES(EngineTest);

TEST(Passwords, HashComparesOnlyWithTheSamePassword)
{
    const QString hash = engine::pwdEncrypt(QStringLiteral("رمز-123"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(engine::pwdCompare(QStringLiteral("رمز-123"), hash));
    EXPECT_FALSE(engine::pwdCompare(QStringLiteral("رمز-124"), hash));
    EXPECT_FALSE(engine::pwdCompare(QStringLiteral("x"), QString()));
    EXPECT_NE(engine::pwdEncrypt(QStringLiteral("رمز-123")), hash); // salted
}

TEST(MemoryEngine, DatabasesLiveInMemoryAndAreShared)
{
    auto e = engine::Engine::open({engine::EngineKind::Sqlite, QStringLiteral(":memory:")});
    auto a = e->connect(QStringLiteral("MEMORY"));
    a->exec(QStringLiteral("CREATE TABLE TmpTask (MyKey INTEGER PRIMARY KEY AUTOINCREMENT, TR_Desc TEXT)"));
    a->exec(QStringLiteral("INSERT INTO TmpTask (TR_Desc) VALUES ('x')"));
    auto b = e->connect(QStringLiteral("MEMORY"));
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT COUNT(*) FROM TmpTask")).toInt(), 1);
    auto other = engine::Engine::open({engine::EngineKind::Sqlite, QStringLiteral(":memory:")});
    auto c = other->connect(QStringLiteral("MEMORY"));
    EXPECT_THROW(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TmpTask")), EngineError);
}

} // namespace

namespace {

TEST(ScalarFunctions, SqliteStatementsCallThemWithTheDefaultSchemaDropped)
{
    engine::addScalarFunction({QStringLiteral("EnT_Twice"), 1, [](const QVector<QVariant>& a) {
                                   return a[0].isNull() ? QVariant() : QVariant(a[0].toLongLong() * 2);
                               }});
    testsupport::TempInstallation inst;
    auto c = inst.connect();
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT dbo.EnT_Twice(21)")).toInt(), 42);
    EXPECT_TRUE(c->scalar(QStringLiteral("SELECT EnT_Twice(NULL)")).isNull());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM [dbo].UpdH")).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT 'dbo.x'")).toString(), QStringLiteral("dbo.x"));
}

} // namespace
