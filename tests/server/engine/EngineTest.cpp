/*
 * Exercises the database engine through its public calls against throwaway installations: creating
 * databases, binding and reading values, transactions, procedures, numbering, sessions and row
 * readers. The parameterised tests take an engine kind, and their fixture registers a small year
 * schema with one procedure, then creates the database Shop_1402 built from it, on which nearly
 * all of them open their own connections. Where SQLite and PostgreSQL may rightly differ, a test
 * branches on the engine kind. The plain tests further down cover password hashing and matters of
 * SQLite alone, and set up whatever engine they need themselves.
 */
#include "support/TestInstallation.h"

#include "base/Currency.h"
#include "server/core/Installation.h"
#include "server/engine/Numbering.h"
#include "server/engine/Passwords.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/RowReader.h"
#include "server/engine/ScalarFunctions.h"
#include "server/engine/SchemaRegistry.h"
#include "server/engine/SqliteEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;

using engine::EngineError;
using engine::EngineKind;
using engine::Params;

namespace
{

// A small year database of documents for the engine's own behaviour.
void registerTestYearSchema()
{
    // The names in this schema are part of what is tested:
    // ReportsViolatedConstraintByItsSchemaName expects PK_EnT_Code and IX_EnT_Doc_DocNo back in
    // exactly this spelling. DocNo is the one EnT_Doc column an insert must supply, because Amount
    // and Flag have defaults and Title may be null; many inserts below rely on that.
    engine::schemas().add({u"engine-test"_s,
                           engine::DatabaseKind::Year,
                           900,
                           uR"(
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
)"_s,
                           {}});

    // Writes a document, then refuses when asked to: nothing it wrote may stay.
    engine::procedures().add(u"EnT_AddDoc"_s, [](engine::ProcedureContext& ctx) {
        // Numbers are handed out only inside a transaction, so this line also depends on call()
        // having opened one when the caller did not. The number is drawn before anything can fail,
        // which lets the tests see whether an undone call gives it back.
        const qint64 no = engine::allocateNumber(ctx.db, u"EnT_Doc"_s);
        ctx.db.exec(
            uR"sql(INSERT INTO EnT_Doc (DocNo, Amount, Title) VALUES (:No, :Amount, :Title))sql"_s,
            {{u"No"_s, no}, {u"Amount"_s, ctx.param(u"Amount"_s)}, {u"Title"_s, ctx.param(u"Title"_s)}});
        ctx.setOutput(u"DocNo"_s, no);
        // The refusal comes after the insert on purpose, so that there is a row to undo. The
        // caller gets -3 as the return value and no exception. A call that leaves Refuse out is
        // read as false.
        if (ctx.param(u"Refuse"_s).toBool())
            ctx.fail(-3);
        // EnT_Missing is in no schema here, so this statement raises an EngineError with the
        // document already written. It is the second way to fail: the error reaches the caller as
        // an exception, not as a return value.
        if (ctx.param(u"Explode"_s).toBool())
            ctx.db.exec(uR"sql(INSERT INTO EnT_Missing VALUES (1))sql"_s);
        return int(no);
    });
}

// GoogleTest builds a new fixture for each test and engine kind, so every test starts from an
// empty Shop_1402 and its numbers start again at 1. Expectations such as a first return value of 1
// depend on this.
class EngineTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // Registration has to come before createDatabase, which builds the year's tables from the
        // registered schemas. In the other order Shop_1402 would lack the EnT_ tables.
        registerTestYearSchema();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1402"_s, engine::DatabaseKind::Year);
    }
    qint64 count(engine::Connection& c, const QString& table)
    {
        // A table name cannot be a bound value, so it is pasted into the statement text. Pass
        // fixed names only, as the tests do.
        return c.scalar(uR"sql(SELECT COUNT(*) FROM )sql"_s + table).toLongLong();
    }
    // Owns the engine behind every connection of a test. The connections are locals of the test
    // body, so they are closed before this member is destroyed.
    std::unique_ptr<testsupport::TempInstallation> inst;
};

// Names are looked up without regard to case, as vx_mdb and SHOP_1402 show, while the list of
// databases keeps the spelling given at creation, because contains() compares exactly.
TEST_P(EngineTest, CreatesDatabasesByNameAndListsThem)
{
    auto& e = inst->engine();
    EXPECT_TRUE(e.databaseExists(u"vx_mdb"_s));
    EXPECT_TRUE(e.databaseExists(u"SHOP_1402"_s));
    EXPECT_TRUE(e.databases().contains(u"Shop_1402"_s));
    const auto props = e.properties(u"Shop_1402"_s);
    EXPECT_EQ(props.kind, engine::DatabaseKind::Year);
    EXPECT_EQ(props.schemaPatch, server::core::yearLevel());
    EXPECT_GT(props.sizeBytes, 0);
    EXPECT_FALSE(e.serverVersion().isEmpty());
    // Vacuum gives no result to compare, so the test asks only that it does not throw. It needs an
    // existing database and therefore comes before the drop.
    e.vacuum(u"Shop_1402"_s);
    e.dropDatabase(u"Shop_1402"_s);
    EXPECT_FALSE(e.databaseExists(u"Shop_1402"_s));
}

// Values given in marker order land in their columns; a count that differs from the markers' is refused
// before anything runs.
TEST_P(EngineTest, ExecInOrderBindsValuesByPosition)
{
    auto c = inst->connect(u"Shop_1402"_s);
    // The markers are deliberately out of alphabetical order. The first value goes to :b, the
    // Name, and 7 goes to :a, the LastNo; binding by sorted name would swap the two. The literal 5
    // in the second row takes no value from the list, so three values serve four columns.
    const QString insert = uR"sql(INSERT INTO VX_Counter (Name, LastNo) VALUES (:b, :a), (:c, 5))sql"_s;
    EXPECT_EQ(c->execInOrder(insert, {u"First"_s, 7, u"Second"_s}), 2);
    EXPECT_EQ(c->scalar(uR"sql(SELECT LastNo FROM VX_Counter WHERE Name = 'First')sql"_s).toInt(), 7);
    EXPECT_EQ(c->scalar(uR"sql(SELECT LastNo FROM VX_Counter WHERE Name = 'Second')sql"_s).toInt(), 5);
    // Two values for three markers. The count of 0 afterwards shows that not even the first row,
    // whose two values were both present, was written.
    EXPECT_THROW(c->execInOrder(insert, {u"Third"_s, 1}), engine::EngineError);
    EXPECT_EQ(c->scalar(uR"sql(SELECT COUNT(*) FROM VX_Counter WHERE Name = 'Third')sql"_s).toInt(), 0);
}

TEST_P(EngineTest, RefusesDatabaseNamesInUseOrNotPlain)
{
    auto& e = inst->engine();
    // One name for each reason to refuse: already taken by SetUp, characters beyond a plain
    // identifier, a leading digit, and no name at all.
    for (const QString& bad : {u"Shop_1402"_s, u"a;DROP"_s, u"1abc"_s, QString()})
        EXPECT_THROW(e.createDatabase(bad, engine::DatabaseKind::Year), EngineError) << bad.toStdString();
}

TEST_P(EngineTest, MasterDatabaseHasItsVersionRows)
{
    auto c = inst->connect();
    const auto r = c->query(uR"(
        SELECT H.UpdID, D.PatchNu FROM Options O
        JOIN UpdH H ON H.UpdID = O.CurVerID
        JOIN UpdD D ON D.UpdHID = H.UpdID
        WHERE O.AppVer = :Ver ORDER BY D.PatchID DESC)"_s,
                            {{u"Ver"_s, u"4.0.4.6"_s}});
    // Checked with ASSERT because the next line reads row 0. Exactly one row also means that the
    // current version has a single patch row, so the ORDER BY has nothing to choose between.
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"PatchNu"_s).toString(), QString::number(server::core::masterLevel()));
}

TEST_P(EngineTest, ReachesAnotherDatabaseByQualifiedName)
{
    auto year = inst->connect(u"Shop_1402"_s);
    year->exec(uR"sql(INSERT INTO EnT_Code (Code, Name) VALUES ('A1', 'کالا'))sql"_s);
    auto master = inst->connect();
    // Both spellings: Db.Table and the server's Db..Table.
    EXPECT_EQ(master->scalar(uR"sql(SELECT Name FROM Shop_1402.EnT_Code WHERE Code = 'A1')sql"_s).toString(),
              u"کالا"_s);
    EXPECT_EQ(master->scalar(uR"sql(SELECT COUNT(*) FROM Shop_1402..EnT_Code)sql"_s).toInt(), 1);
    // The other direction, from a year connection into the master database, with the name in
    // capitals where other tests write it in small letters.
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM VX_MDB.UpdH)sql"_s).toInt(), 1);
}

TEST_P(EngineTest, BindsValuesOfEveryKind)
{
    auto c = inst->connect(u"Shop_1402"_s);
    // The text holds a quote, a statement end, a comment opening and the name of a real marker. It
    // survives only if values are bound and never pasted in, and if :Amount inside a value is not
    // taken for a marker.
    const QString title = u"x' OR '1'='1 ;-- :Amount"_s;
    // The parameter names differ in case from their markers (no for :No, AMOUNT for :Amount), so
    // the match must ignore case.
    c->exec(uR"sql(
        INSERT INTO EnT_Doc (DocNo, Amount, Title, Flag)
        VALUES (:No, :Amount, :Title, :Flag))sql"_s,
            {{u"no"_s, 7},
             {u"AMOUNT"_s, QVariant::fromValue(Currency::fromRaw(123456789))},
             {u"Title"_s, title},
             {u"Flag"_s, true}});
    const auto r = c->query(uR"sql(
        SELECT Amount, Title, Flag FROM EnT_Doc WHERE DocNo = :No
        AND Title = :Title)sql"_s,
                            {{u"No"_s, 7}, {u"Title"_s, title}});
    ASSERT_EQ(r.rowCount(), 1);
    // Money comes back as its raw integer, the same 123456789 that went in through fromRaw, and
    // not as a decimal or a Currency. Column names are found without regard to case too.
    EXPECT_EQ(r.value(0, u"amount"_s).toLongLong(), 123456789);
    EXPECT_EQ(r.value(0, u"title"_s).toString(), title);
    EXPECT_EQ(r.value(0, u"flag"_s).toInt(), 1);
    // A marker without a value is an error. Binding it silently as null would make the condition
    // match nothing and hide the mistake.
    EXPECT_THROW(c->query(uR"sql(SELECT * FROM EnT_Doc WHERE DocNo = :Missing)sql"_s), EngineError);
}

TEST_P(EngineTest, ListsReadEveryKindOfValueAndRepeatedTextsIntact)
{
    auto c = inst->connect(u"Shop_1402"_s);
    // Repeated and distinct titles in one column, long enough to trip any sharing of equal texts.
    const QStringList titles{u"واحد"_s, u"عدد"_s, u"واحد"_s, QString(), u"واحدی"_s, u"عدد"_s};
    // The six titles repeat in turn, so rows 3, 9, 15 and so on get the null one. It is bound as
    // an empty QVariant so that the column holds NULL and not an empty text.
    for (int i = 0; i < 200; ++i)
        c->exec(uR"sql(INSERT INTO EnT_Doc (DocNo, Amount, Title) VALUES (:No, :Amount, :Title))sql"_s,
                {{u"No"_s, i},
                 {u"Amount"_s, QVariant::fromValue(Currency::fromRaw(i * 10000 + 1))},
                 {u"Title"_s, titles[i % titles.size()].isNull() ? QVariant() : titles[i % titles.size()]}});
    const auto r = c->query(uR"sql(
            WITH d AS (SELECT DocNo, Amount, Title FROM EnT_Doc)
            SELECT DocNo, Amount, Title, DocNo * 0.5 AS Half FROM d WHERE DocNo >= :From ORDER BY DocNo)sql"_s,
                            {{u"From"_s, 0}});
    ASSERT_EQ(r.rowCount(), 200);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.value(i, u"DocNo"_s).toLongLong(), i);
        EXPECT_EQ(r.value(i, u"Amount"_s).toLongLong(), i * 10000 + 1);
        EXPECT_DOUBLE_EQ(r.value(i, u"Half"_s).toDouble(), i * 0.5);
        const QString& want = titles[i % titles.size()];
        // Nullness is compared separately because Qt treats a null QString and an empty one as
        // equal; the text comparison below would let one pass for the other.
        EXPECT_EQ(r.value(i, u"Title"_s).isNull(), want.isNull());
        EXPECT_EQ(r.value(i, u"Title"_s).toString(), want);
    }
    // Texts of many distinct values, some repeating often (a year's dates) and some rarely (names), read
    // back intact whichever of them share a string and however their hashes collide.
    c->exec(uR"sql(CREATE TABLE EnT_Texts (N INT, T VARCHAR(40)))sql"_s);
    const auto textOf = [](int i) {
        // Every 97th text is empty, not null, starting with row 0, so empty texts turn up among
        // both the dates and the names.
        if (i % 97 == 0)
            return QString(u""_s);
        // Below 1500 the remainder runs through 365 values and then repeats: rows 1 and 366 both
        // give 1403/254. From 1500 on each non-empty text is different, beginning with the number
        // 46500. One column thus goes from heavy repetition to none while it is being read.
        return i < 1500 ? u"1403/%1"_s.arg((i * 7919) % 365) : u"نام %1"_s.arg(i * 31);
    };
    for (int i = 0; i < 2500; ++i)
        c->exec(uR"sql(INSERT INTO EnT_Texts (N, T) VALUES (:N, :T))sql"_s,
                {{u"N"_s, i}, {u"T"_s, textOf(i)}});
    const auto texts = c->query(uR"sql(SELECT N, T FROM EnT_Texts ORDER BY N)sql"_s);
    ASSERT_EQ(texts.rowCount(), 2500);
    // ASSERT stops at the first wrong text, since one badly shared string could otherwise report a
    // failure for hundreds of rows.
    for (int i = 0; i < 2500; ++i)
        ASSERT_EQ(texts.rows[i][1].toString(), textOf(i)) << i;
    // The same text in two columns of a row (a display code that is one of the item's codes): equal in
    // the first rows and then only now and then, null beside a text, empty beside empty, an equal text in
    // a column further on; each cell reads back as its own column's value.
    const auto same = c->query(uR"sql(
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999)
        SELECT i AS N, 'کد ' || i AS A,
               CASE WHEN i < 300 OR i % 3 = 0 THEN 'کد ' || i WHEN i % 3 = 1 THEN NULL ELSE 'دیگر ' || i END AS B,
               '' AS E, CASE WHEN i % 2 = 0 THEN '' ELSE 'x' END AS F,
               CASE WHEN i < 8 THEN 'کد ' || i ELSE 'کد ' || (i + 1) END AS G
        FROM n ORDER BY i)sql"_s);
    ASSERT_EQ(same.rowCount(), 1000);
    for (int i = 0; i < 1000; ++i) {
        SCOPED_TRACE(i);
        const engine::Row& row = same.rows[i];
        EXPECT_EQ(row[1].toString(), u"کد %1"_s.arg(i));
        // Column B equals A up to row 299 and again at 300, is null at 301 and a different text at
        // 302, then goes on in that rhythm. A reader that concludes from the first rows that the
        // two columns are always equal fails from row 301 on.
        if (i < 300 || i % 3 == 0)
            EXPECT_EQ(row[2].toString(), u"کد %1"_s.arg(i));
        else if (i % 3 == 1)
            EXPECT_TRUE(row[2].isNull());
        else
            EXPECT_EQ(row[2].toString(), u"دیگر %1"_s.arg(i));
        // An empty text must stay a text: not null, and still of type QString. The type is checked
        // because comparing toString() alone would also accept a null value.
        EXPECT_FALSE(row[3].isNull());
        EXPECT_EQ(row[3].typeId(), QMetaType::QString);
        EXPECT_EQ(row[3].toString(), QString());
        EXPECT_FALSE(row[4].isNull());
        EXPECT_EQ(row[4].toString(), i % 2 == 0 ? QString() : u"x"_s);
        // G equals A only in the first eight rows. Row 7 holds 7 in both, but row 8 holds 9 in G,
        // which is the text A has one row later, so a string carried over between rows or columns
        // shows up here.
        EXPECT_EQ(row[5].toString(), u"کد %1"_s.arg(i < 8 ? i : i + 1));
    }
    // A statement that opens with WITH may still write; it writes and reports what it did.
    EXPECT_EQ(c->exec(uR"sql(
        WITH old AS (SELECT RID FROM EnT_Doc WHERE DocNo < 10)
        DELETE FROM EnT_Doc WHERE RID IN (SELECT RID FROM old))sql"_s),
              10);
    // Documents 0 to 9 of the 200 are gone, so the delete really ran and was not merely counted.
    EXPECT_EQ(count(*c, u"EnT_Doc"_s), 190);
    EXPECT_THROW(c->query(uR"sql(SELECT NoSuchColumn FROM EnT_Doc)sql"_s), EngineError);
    // A query whose table changed shape since it was first read still reads the new shape.
    c->exec(uR"sql(CREATE TABLE EnT_Shape (A INT))sql"_s);
    c->exec(uR"sql(INSERT INTO EnT_Shape (A) VALUES (1))sql"_s);
    // The statement text must stay letter for letter the same as in the second reading below. A
    // different text would not meet anything remembered from this first run, and the change of
    // shape would go untested.
    EXPECT_EQ(c->query(uR"sql(SELECT * FROM EnT_Shape)sql"_s).columns.size(), 1);
    c->exec(uR"sql(DROP TABLE EnT_Shape)sql"_s);
    c->exec(uR"sql(CREATE TABLE EnT_Shape (A INT, B VARCHAR(5)))sql"_s);
    c->exec(uR"sql(INSERT INTO EnT_Shape (A, B) VALUES (2, 'x'))sql"_s);
    const auto shaped = c->query(uR"sql(SELECT * FROM EnT_Shape)sql"_s);
    ASSERT_EQ(shaped.columns.size(), 2);
    EXPECT_EQ(shaped.value(0, u"B"_s).toString(), u"x"_s);
}

TEST_P(EngineTest, RowReaderGivesWhatTheQueryGives)
{
    auto c = inst->connect(u"Shop_1402"_s);
    // Repeated texts, distinct ones and nulls in one column.
    const auto titleOf = [](int i) -> QVariant {
        // Four cases in turn: two texts that keep repeating, a null, and a text that occurs once.
        // Row 2 is the first null and row 3 the first text of its own.
        switch (i % 4) {
        case 0:
            return u"واحد"_s;
        case 1:
            return u"عدد"_s;
        case 2:
            return {};
        default:
            return u"نام %1"_s.arg(i);
        }
    };
    {
        // A Transaction that goes out of scope without commit() is rolled back, so the commit at
        // the end of this block is what keeps the 600 rows.
        engine::Transaction tx(*c);
        for (int i = 0; i < 600; ++i)
            c->exec(uR"sql(INSERT INTO EnT_Doc (DocNo, Amount, Title) VALUES (:No, :Amount, :Title))sql"_s,
                    {{u"No"_s, i},
                     {u"Amount"_s, QVariant::fromValue(Currency::fromRaw(i * 10000 - 7))},
                     {u"Title"_s, titleOf(i)}});
        tx.commit();
    }
    // Half is both a marker and a column alias here, and the value is passed as half. The marker
    // must be recognised by its colon and leave the alias alone.
    const QString sql = uR"sql(
        SELECT DocNo, Amount, Title, DocNo * 0.5 AS Half, CASE WHEN DocNo > :Half THEN 1 ELSE 0 END AS Late
        FROM EnT_Doc WHERE DocNo >= :From ORDER BY DocNo)sql"_s;
    const Params p{{u"From"_s, 0}, {u"half"_s, 300}};
    const auto want = c->query(sql, p);
    ASSERT_EQ(want.rowCount(), 600);
    const auto reader = engine::readRows(*c, sql, p);
    EXPECT_EQ(reader->columns(), want.columns);
    // Late is the fifth column, so its index is 4. The integer(4) calls below rely on that
    // position.
    EXPECT_EQ(reader->columnIndex(u"late"_s), 4);
    int at = 0;
    while (reader->next()) {
        ASSERT_LT(at, want.rowCount());
        const engine::Row& row = want.rows[at];
        SCOPED_TRACE(at);
        EXPECT_EQ(reader->integer(0), at);
        EXPECT_EQ(reader->integer(1), row[1].toLongLong());
        EXPECT_EQ(reader->integer(4), at > 300 ? 1 : 0);
        // A text's bytes where the reader has them (SQLite's always), never for a null or a number.
        QByteArrayView bytes;
        const bool text = reader->textBytes(2, bytes);
        if (text) {
            EXPECT_EQ(QString::fromUtf8(bytes), row[2].toString());
        }
        // SQLite must lend the bytes of every text that is not null. The other engine may decline
        // to lend them, but must never claim to have bytes for a null.
        if (GetParam() == EngineKind::Sqlite)
            EXPECT_EQ(text, !row[2].isNull());
        else
            EXPECT_FALSE(text && row[2].isNull());
        // DocNo is a number, so there are no text bytes to lend even though it could be written as
        // digits.
        EXPECT_FALSE(reader->textBytes(0, bytes));
        for (int col = 0; col < row.size(); ++col) {
            EXPECT_EQ(reader->isNull(col), row[col].isNull()) << col;
            const QVariant v = reader->take(col);
            // The type is compared as well as the value because QVariant finds numbers of
            // different types equal: an int 5 equals a 64-bit 5, and a changed type would
            // otherwise go unnoticed.
            EXPECT_EQ(v.typeId(), row[col].typeId()) << col;
            EXPECT_EQ(v, row[col]) << col;
        }
        ++at;
    }
    EXPECT_EQ(at, 600);
    // Asking again after the end must keep answering false and must not start the statement over.
    EXPECT_FALSE(reader->next());
    // No row: the shape is still known.
    const auto none = engine::readRows(*c, uR"sql(SELECT DocNo, Title FROM EnT_Doc WHERE DocNo < 0)sql"_s);
    EXPECT_EQ(none->columns().size(), 2);
    EXPECT_FALSE(none->next());
    // Opening and first step stand in one expression, since the fault may come out of either. The
    // missing parameter in the next check is stricter: there readRows itself has to throw, before
    // any next().
    EXPECT_THROW(engine::readRows(*c, uR"sql(SELECT NoSuchColumn FROM EnT_Doc)sql"_s)->next(), EngineError);
    EXPECT_THROW(engine::readRows(*c, uR"sql(SELECT DocNo FROM EnT_Doc WHERE DocNo = :Missing)sql"_s),
                 EngineError);
}

// A long answer read in batches inside a transaction gives every row the whole reading gives, in order,
// whatever the count's place against the batches (an exact multiple ends with an empty batch); a reader
// dropped half way leaves the connection to the next statement; a fault in a later batch reaches next().
TEST_P(EngineTest, StreamedRowReaderGivesTheWholeAnswerAndLeavesTheConnectionUsable)
{
    auto c = inst->connect(u"Shop_1402"_s);
    {
        engine::Transaction tx(*c);
        // The statement generates its own rows, numbered 0 to 12344. Title is null at every
        // multiple of 3 and otherwise one of seven repeating texts, and Amount begins at -1, so
        // nulls, repeats and a negative value are all present.
        c->exec(uR"sql(WITH RECURSIVE N(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM N WHERE n + 1 < 12345)
            INSERT INTO EnT_Doc (DocNo, Amount, Title)
            SELECT n, n * 3 - 1, CASE WHEN n % 3 = 0 THEN NULL ELSE 'سند ' || CAST(n % 7 AS VARCHAR(5)) END
            FROM N)sql"_s);
        tx.commit();
    }
    const QString sql =
        uR"sql(SELECT DocNo, Amount, Title FROM EnT_Doc WHERE DocNo < :Upto ORDER BY DocNo)sql"_s;
    // The counts cover an empty answer, a single row, both sides of 1000, larger multiples of 1000
    // and the whole table. Each doubles as the expected row count because DocNo starts at 0
    // without gaps.
    for (const int upto : {0, 1, 999, 1000, 1001, 6000, 11000, 12345}) {
        SCOPED_TRACE(upto);
        const Params p{{u"Upto"_s, upto}};
        // Both readings of a round share one transaction, which is also what Streamed needs in
        // order to read in batches. The reader is declared after tx and so is destroyed before it.
        engine::Transaction tx(*c);
        const auto want = c->query(sql, p);
        ASSERT_EQ(want.rowCount(), upto);
        const auto reader = engine::readRows(*c, sql, p, engine::RowFetch::Streamed);
        EXPECT_EQ(reader->columns(), want.columns);
        int at = 0;
        while (reader->next()) {
            ASSERT_LT(at, upto);
            const engine::Row& row = want.rows[at];
            ASSERT_EQ(reader->integer(0), at);
            ASSERT_EQ(reader->integer(1), row[1].toLongLong());
            ASSERT_EQ(reader->isNull(2), row[2].isNull());
            ASSERT_EQ(reader->take(2), row[2]);
            ++at;
        }
        EXPECT_EQ(at, upto);
        EXPECT_FALSE(reader->next());
        // The exhausted reader is still in scope here, so the count and the commit show that it no
        // longer occupies the connection.
        EXPECT_EQ(count(*c, u"EnT_Doc"_s), 12345);
        tx.commit();
    }
    {
        // Dropped after a few rows of a later batch: the transaction goes on and sees its own write.
        engine::Transaction tx(*c);
        {
            // The inner block matters: the reader is destroyed with 1500 of its 12345 rows read,
            // before the update below uses the same connection. The whole statement list here
            // stays in one transaction.
            const auto reader = engine::readRows(*c, sql, {{u"Upto"_s, 12345}}, engine::RowFetch::Streamed);
            for (int i = 0; i < 1500; ++i)
                ASSERT_TRUE(reader->next());
        }
        // Row 1200 has already been read by the dropped reader, and its title was null because
        // 1200 is a multiple of 3. The text found afterwards can only come from this update.
        c->exec(uR"sql(UPDATE EnT_Doc SET Title = 'خوانده' WHERE DocNo = 1200)sql"_s);
        EXPECT_EQ(c->scalar(uR"sql(SELECT Title FROM EnT_Doc WHERE DocNo = 1200)sql"_s).toString(),
                  u"خوانده"_s);
        tx.commit();
    }
    {
        // Outside a transaction the reading is whole, and the same.
        const auto reader = engine::readRows(*c, sql, {{u"Upto"_s, 1500}}, engine::RowFetch::Streamed);
        int at = 0;
        // The increment inside ASSERT_EQ is sound because GoogleTest evaluates each argument
        // exactly once.
        while (reader->next())
            ASSERT_EQ(reader->integer(0), at++);
        EXPECT_EQ(at, 1500);
    }
    {
        // A row far into the answer fails: the fault comes out of the reading, not as its end.
        engine::Transaction tx(*c);
        // The smallest 64-bit integer has no positive counterpart, so abs() of it fails on both
        // engines, and only when row 9000 is computed. It is written as a subtraction because
        // 9223372036854775808 on its own does not fit in 64 bits.
        const auto reader = engine::readRows(
            *c,
            uR"sql(SELECT DocNo, abs(CASE WHEN DocNo = 9000 THEN -9223372036854775807 - 1 ELSE DocNo END) AS Q
                   FROM EnT_Doc ORDER BY DocNo)sql"_s,
            {}, engine::RowFetch::Streamed);
        int read = 0;
        EXPECT_THROW(
            {
                while (reader->next())
                    ++read;
            },
            EngineError);
        // Rows 0 to 8999 come before the fault, so at most 9000 can be read. Fewer is fine too,
        // because good rows fetched together with the bad one may be lost with it.
        EXPECT_LE(read, 9000);
    }
    // The block above ended without a commit. The count shows that the connection recovered from
    // the failed statement and its rollback.
    EXPECT_EQ(count(*c, u"EnT_Doc"_s), 12345);
}

// Every kind of value a report's statement answers, nulls of each kind, bound values of each kind: the
// reader's values are the query's, type and all.
TEST_P(EngineTest, RowReaderMakesEveryKindOfValueAsTheQueryDoes)
{
    auto c = inst->connect(u"Shop_1402"_s);
    // The raw amounts are -200000, -76543, 46914 and 170371, so both signs occur. Row 2 has no
    // title, the others have blanks at both ends that must not be trimmed, and Flag is set on rows
    // 1 and 3.
    for (int i = 0; i < 4; ++i)
        c->exec(
            uR"sql(INSERT INTO EnT_Doc (DocNo, Amount, Title, Flag) VALUES (:No, :Amount, :Title, :Flag))sql"_s,
            {{u"No"_s, i},
             {u"Amount"_s, QVariant::fromValue(Currency::fromRaw(i * 123457 - 200000))},
             {u"Title"_s, i == 2 ? QVariant() : QVariant(u"  نام %1 "_s.arg(i))},
             {u"Flag"_s, i % 2 == 1}});
    // Each column asks for another kind of result. Running needs a window sum (-200000, -276543,
    // -229629, -59258), Big goes past 32 bits and is null in row 2, Part is a fraction and null in
    // row 1, and Head cuts a title that is itself null in row 2. Nulls therefore appear in columns
    // of different types.
    const QString sql = uR"sql(
        SELECT DocNo, Amount, Title, Flag, DocNo > :Mid AS Later, DocNo * 0.25 AS Quarter,
            SUM(Amount) OVER (ORDER BY DocNo) AS Running, CAST(DocNo AS DOUBLE PRECISION) / 3 AS Third,
            CASE WHEN DocNo = 2 THEN NULL ELSE DocNo * 1000000000000 END AS Big,
            CASE WHEN DocNo = 1 THEN NULL ELSE DocNo * 0.5 END AS Part,
            CAST(:Day AS DATE) AS Day, :Text AS Echo, :NoValue AS NoValue, :Whole AS Whole,
            CAST(:Money AS BIGINT) + Amount AS Moved, SUBSTR(Title, 1, :Len) AS Head
        FROM EnT_Doc WHERE DocNo >= :From ORDER BY DocNo)sql"_s;
    // Whole is too large for 32 bits, NoValue is a null that carries no type, and Text contains a
    // question mark, which must not be taken for a placeholder. The raw -5 of Money makes the
    // first Moved value -200005.
    const Params p{{u"Mid"_s, 1},
                   {u"Day"_s, QDate(2024, 3, 20)},
                   {u"Text"_s, u"x' OR '1'='1 ?"_s},
                   {u"NoValue"_s, QVariant()},
                   {u"Whole"_s, qint64(9000000000)},
                   {u"Money"_s, QVariant::fromValue(Currency::fromRaw(-5))},
                   {u"Len"_s, 3},
                   {u"From"_s, 0}};
    const auto want = c->query(sql, p);
    ASSERT_EQ(want.rowCount(), 4);
    const auto reader = engine::readRows(*c, sql, p);
    ASSERT_EQ(reader->columns(), want.columns);
    int at = 0;
    while (reader->next()) {
        ASSERT_LT(at, want.rowCount());
        const engine::Row& row = want.rows[at];
        // Read straight from PostgreSQL: the text is lent, not made (SQLite leaves a date to its driver).
        QByteArrayView bytes;
        if (GetParam() == EngineKind::Postgres) {
            EXPECT_EQ(reader->textBytes(2, bytes), !row[2].isNull()) << at;
            if (!row[2].isNull())
                EXPECT_EQ(QString::fromUtf8(bytes), row[2].toString());
        }
        for (int col = 0; col < row.size(); ++col) {
            SCOPED_TRACE(testing::Message() << "row " << at << " column " << want.columns[col].toStdString());
            EXPECT_EQ(reader->isNull(col), row[col].isNull());
            // integer() is compared only where the query itself answered an integer; for the
            // fractions, dates, texts and nulls the test expects nothing of it.
            if (row[col].typeId() == QMetaType::LongLong || row[col].typeId() == QMetaType::Int)
                EXPECT_EQ(reader->integer(col), row[col].toLongLong());
            const QVariant v = reader->take(col);
            EXPECT_EQ(v.typeId(), row[col].typeId());
            EXPECT_EQ(v.isNull(), row[col].isNull());
            EXPECT_EQ(v, row[col]);
        }
        ++at;
    }
    EXPECT_EQ(at, 4);
    // A statement that writes reads what it wrote through the ordinary path, once.
    if (GetParam() != EngineKind::Postgres)
        return;
    // Deleting inside a WITH clause is PostgreSQL's own syntax, hence the early return for other
    // engines. If the reader ran the statement twice, the second run would find document 3 already
    // gone and next() would give no row.
    const auto written = engine::readRows(
        *c,
        uR"sql(WITH gone AS (DELETE FROM EnT_Doc WHERE DocNo = :No RETURNING DocNo) SELECT DocNo FROM gone)sql"_s,
        {{u"No"_s, 3}});
    ASSERT_TRUE(written->next());
    EXPECT_EQ(written->integer(0), 3);
    EXPECT_FALSE(written->next());
    EXPECT_EQ(count(*c, u"EnT_Doc"_s), 3);
}

// A statement run now and then among many others stays prepared under the name it was first given, while
// the cache drops the texts not used for longest: a cache emptied whenever it was full prepared a call's
// statements anew on every run once the call ran a few more texts than the cache held.
TEST_P(EngineTest, AStatementInUseStaysPreparedWhileManyOthersPassThrough)
{
    if (GetParam() != EngineKind::Postgres)
        return; // the server's list of a session's prepared statements
    auto c = inst->connect(u"Shop_1402"_s);
    // The alias kept_marker serves only to make this statement recognisable in the server's list
    // of prepared ones.
    const QString kept = uR"sql(SELECT COUNT(*) AS kept_marker FROM EnT_Doc WHERE DocNo > :N)sql"_s;
    // The search pattern is bound, so the lookup's own text does not contain kept_marker and it
    // never finds itself. Several matches would come back joined by commas, which is why a comma
    // in the answer means the statement was prepared more than once.
    const auto preparedAs = [&] {
        return c
            ->scalar(
                uR"sql(SELECT string_agg(name, ',') FROM pg_prepared_statements WHERE statement LIKE :L)sql"_s,
                {{u"L"_s, u"%kept_marker%"_s}})
            .toString();
    };
    c->scalar(kept, {{u"N"_s, 0}});
    const QString first = preparedAs();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(first.contains(u','));
    // Each number is written into the text, giving 600 different statements, far more than the 256
    // allowed on the server at the end. The kept one is run again after every 50 others, so it is
    // never among those unused for longest.
    for (int i = 0; i < 600; ++i) {
        c->scalar(uR"sql(SELECT CAST(:N AS BIGINT) + %1)sql"_s.arg(i), {{u"N"_s, i}});
        if (i % 50 == 0)
            c->scalar(kept, {{u"N"_s, i}});
    }
    EXPECT_EQ(preparedAs(), first);
    // The others were let go on the server as they left the cache.
    EXPECT_LE(c->scalar(uR"sql(SELECT COUNT(*) FROM pg_prepared_statements WHERE name <> :None)sql"_s,
                        {{u"None"_s, QString()}})
                  .toLongLong(),
              256);
}

TEST_P(EngineTest, PartsOfAStatementAreReadElsewhereOnlyWhileTheySeeWhatTheConnectionSees)
{
    auto c = inst->connect(u"Shop_1402"_s);
    for (int i = 0; i < 10; ++i)
        c->exec(uR"sql(INSERT INTO EnT_Doc (DocNo, Title) VALUES (:No, 'd'))sql"_s, {{u"No"_s, i}});
    const QString sql =
        uR"sql(SELECT DocNo, Title FROM EnT_Doc WHERE DocNo >= :Lo AND DocNo <= :Hi ORDER BY DocNo)sql"_s;
    // Both bounds are inclusive, so the parts 0 to 4 and 5 to 9 neither overlap nor leave a gap.
    // Whoever splits a statement this way has to see to that.
    const QVector<Params> parts{{{u"Lo"_s, 0}, {u"Hi"_s, 4}}, {{u"Lo"_s, 5}, {u"Hi"_s, 9}}};
    // Outside a transaction another connection could commit between the parts' first reads.
    EXPECT_TRUE(engine::readRowsInParallel(*c, sql, parts).empty());
    // Each part read and closed on a thread of its own.
    const auto readAll = [](std::vector<std::unique_ptr<engine::RowReader>>& readers) {
        // The result is sized before any thread starts, and each thread writes only its own
        // element, so no lock is needed. The index is captured by value because the loop moves on
        // while the threads run.
        std::vector<QVector<qint64>> seen(readers.size());
        std::vector<std::thread> threads;
        for (size_t i = 0; i < readers.size(); ++i)
            threads.emplace_back([&, i] {
                while (readers[i]->next())
                    seen[i] << readers[i]->integer(0);
                readers[i].reset();
            });
        // All threads must be joined before returning, since they hold references to the local
        // result and to the caller's readers.
        for (std::thread& t : threads)
            t.join();
        return seen;
    };
    const std::vector<QVector<qint64>> both{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}};
    {
        engine::Transaction tx(*c);
        std::vector<std::unique_ptr<engine::RowReader>> readers = engine::readRowsInParallel(*c, sql, parts);
        ASSERT_EQ(readers.size(), 2u);
        if (GetParam() == EngineKind::Postgres) {
            // What another session commits once the parts were given is not theirs to see (SQLite's
            // write lock keeps it from committing at all).
            auto other = inst->connect(u"Shop_1402"_s);
            // Both changes are committed after the parts were given and before they are read, so
            // the parts must still show 2 and 8. The connection's own later count does see them: 8
            // documents below 10 remain, because 2 is deleted and 8 has become 40.
            other->exec(uR"sql(UPDATE EnT_Doc SET DocNo = 40 WHERE DocNo = 8)sql"_s);
            other->exec(uR"sql(DELETE FROM EnT_Doc WHERE DocNo = 2)sql"_s);
        }
        EXPECT_EQ(readAll(readers), both);
        // A statement the connection itself cannot prepare is left to it, which reports the fault.
        EXPECT_TRUE(
            engine::readRowsInParallel(*c, uR"sql(SELECT NoSuchColumn FROM EnT_Doc)sql"_s, parts).empty());
        // The check left the transaction usable.
        EXPECT_EQ(c->scalar(uR"sql(SELECT COUNT(*) FROM EnT_Doc WHERE DocNo < 10)sql"_s).toInt(),
                  GetParam() == EngineKind::Postgres ? 8 : 10);
        tx.commit();
    }
    {
        // The parts would miss the transaction's own write.
        engine::Transaction tx(*c);
        // This transaction is never committed, so document 10 disappears at the end of the block
        // and does not count in the checks that follow.
        c->exec(uR"sql(INSERT INTO EnT_Doc (DocNo) VALUES (10))sql"_s);
        EXPECT_TRUE(engine::readRowsInParallel(*c, sql, parts).empty());
    }
    {
        // SQLite: a snapshot holds no lock that keeps others from committing. PostgreSQL's parts take the
        // snapshot itself.
        engine::Transaction tx(*c, engine::Transaction::Snapshot);
        std::vector<std::unique_ptr<engine::RowReader>> readers = engine::readRowsInParallel(*c, sql, parts);
        if (GetParam() == EngineKind::Postgres) {
            ASSERT_EQ(readers.size(), 2u);
            // A snapshot begun now does see the other session's changes: 2 is missing from the
            // first part, and 8 from the second because its new number 40 lies above the bound of
            // 9.
            EXPECT_EQ(readAll(readers), (std::vector<QVector<qint64>>{{0, 1, 3, 4}, {5, 6, 7, 9}}));
        } else {
            EXPECT_TRUE(readers.empty());
        }
    }
    if (GetParam() == EngineKind::Postgres) {
        // Inside a savepoint no snapshot can be exported.
        engine::Transaction outer(*c);
        // A second Transaction on a connection that already has one open becomes a savepoint
        // inside it.
        engine::Transaction inner(*c);
        EXPECT_TRUE(engine::readRowsInParallel(*c, sql, parts).empty());
        // Nine of the ten documents are left: one was deleted, one only renumbered, and document
        // 10 was rolled back. That the count runs at all shows that the refusal did not spoil the
        // transaction.
        EXPECT_EQ(c->scalar(uR"sql(SELECT COUNT(*) FROM EnT_Doc)sql"_s).toInt(), 9);
    }
}

TEST_P(EngineTest, ReportsViolatedConstraintByItsSchemaName)
{
    auto c = inst->connect(u"Shop_1402"_s);
    c->exec(uR"sql(INSERT INTO EnT_Code (Code) VALUES ('K'))sql"_s);
    c->exec(uR"sql(INSERT INTO EnT_Doc (DocNo) VALUES (1))sql"_s);
    // Each case repeats a row inserted above. One breaks a primary key and the other a unique
    // index, and both must be reported through the same constraint() call.
    struct Case {
        QString sql;
        QString constraint;
    } cases[] = {
        {uR"sql(INSERT INTO EnT_Code (Code) VALUES ('K'))sql"_s, u"PK_EnT_Code"_s},
        {uR"sql(INSERT INTO EnT_Doc (DocNo) VALUES (1))sql"_s, u"IX_EnT_Doc_DocNo"_s},
    };
    for (const Case& k : cases) {
        try {
            c->exec(k.sql);
            ADD_FAILURE() << "no violation for " << k.sql.toStdString();
        } catch (const EngineError& e) {
            EXPECT_EQ(e.constraint(), k.constraint) << e.serverMessage().toStdString();
            // A refused row must not look like a broken session. The second case running on the
            // same connection confirms that it is still usable.
            EXPECT_FALSE(e.connectionLost());
        }
    }
}

TEST_P(EngineTest, ProcedureCallReturnsValueAndOutputs)
{
    auto c = inst->connect(u"Shop_1402"_s);
    // The call is found despite the dbo. prefix and the ;1 suffix around the registered name.
    // Refuse and Explode are left out and count as false.
    const auto r = c->call(u"dbo.EnT_AddDoc;1"_s, {{u"Amount"_s, 50000}, {u"Title"_s, "a"}});
    EXPECT_EQ(r.returnValue, 1);
    // The procedure set this output as DocNo, so output names are matched without regard to case.
    EXPECT_EQ(r.output(u"docno"_s).toLongLong(), 1);
    EXPECT_EQ(count(*c, u"EnT_Doc"_s), 1);
    EXPECT_THROW(c->call(u"NoSuchProc"_s), EngineError);
}

TEST_P(EngineTest, FailingProcedureLeavesNoRows)
{
    auto c = inst->connect(u"Shop_1402"_s);
    // The two failures differ in how they arrive: a refusal is an ordinary result with a negative
    // value, while a faulty statement throws. Neither may leave a row or an open transaction
    // behind.
    const auto refused = c->call(u"EnT_AddDoc"_s, {{u"Amount"_s, 1}, {u"Refuse"_s, true}});
    EXPECT_EQ(refused.returnValue, -3);
    EXPECT_THROW(c->call(u"EnT_AddDoc"_s, {{u"Amount"_s, 1}, {u"Explode"_s, true}}), EngineError);
    EXPECT_EQ(count(*c, u"EnT_Doc"_s), 0);
    EXPECT_FALSE(c->inTransaction());
    // The numbers of the undone documents were given back.
    EXPECT_EQ(c->call(u"EnT_AddDoc"_s, {{u"Amount"_s, 1}}).returnValue, 1);
}

TEST_P(EngineTest, ProcedureInsideOpenTransactionUndoesOnlyItself)
{
    auto c = inst->connect(u"Shop_1402"_s);
    engine::Transaction tx(*c);
    c->exec(uR"sql(INSERT INTO EnT_Code (Code) VALUES ('Z'))sql"_s);
    // The refusal undoes only the procedure's own work. The code Z written before it stays
    // pending, and the outer transaction can still be committed.
    EXPECT_EQ(c->call(u"EnT_AddDoc"_s, {{u"Amount"_s, 1}, {u"Refuse"_s, true}}).returnValue, -3);
    tx.commit();
    EXPECT_EQ(count(*c, u"EnT_Code"_s), 1);
    EXPECT_EQ(count(*c, u"EnT_Doc"_s), 0);
}

TEST_P(EngineTest, ConcurrentConnectionsGetGapFreeUniqueNumbers)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 40;
    std::vector<std::unique_ptr<QThread>> threads;
    // Counted from several threads at once, hence atomic. It is read only after every thread has
    // been waited for.
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            // An exception must not escape from a thread's function, as that would end the whole
            // test program. It is turned into a recorded failure here.
            try {
                auto c = inst->engine().connect(u"Shop_1402"_s);
                for (int i = 0; i < kEach; ++i) {
                    // Declared inside the loop so that each number has a transaction of its own.
                    // The continue below leaves the scope without a commit, which rolls back the
                    // row and the number together.
                    engine::Transaction tx(*c);
                    const qint64 no = engine::allocateNumber(*c, u"Doc"_s);
                    c->exec(uR"sql(INSERT INTO EnT_Doc (DocNo, Title) VALUES (:No, :T))sql"_s,
                            {{u"No"_s, no}, {u"T"_s, QString::number(t)}});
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
    auto c = inst->connect(u"Shop_1402"_s);
    const auto r = c->query(uR"sql(SELECT DocNo FROM EnT_Doc ORDER BY DocNo)sql"_s);
    // Of 160 attempts every fifth is rolled back, 8 in each thread, which leaves 128 documents.
    const int expected = kThreads * kEach * 4 / 5;
    ASSERT_EQ(r.rowCount(), expected);
    // The numbers must be exactly 1 to 128 in order. A rolled back number that was lost would show
    // as a gap, and one given to two threads would already have broken the unique index.
    for (int i = 0; i < expected; ++i)
        ASSERT_EQ(r.rows[i][0].toLongLong(), i + 1) << "gap or duplicate at " << i;
    EXPECT_EQ(engine::currentNumber(*c, u"Doc"_s), expected);
}

TEST_P(EngineTest, NumberOutsideTransactionIsRefused)
{
    auto c = inst->connect(u"Shop_1402"_s);
    // Without a transaction there would be nothing to give the number back if the caller failed
    // afterwards, and gaps would follow. The refusal is a std::logic_error, since the mistake lies
    // in the calling code and not in the database.
    EXPECT_THROW(engine::allocateNumber(*c, u"Doc"_s), std::logic_error);
}

TEST_P(EngineTest, SessionsAreListedAndKilled)
{
    auto a = inst->connect(u"Shop_1402"_s, {u"1001"_s, u"outlet"_s, u"till-1"_s});
    auto b = inst->connect(u"Shop_1402"_s, {u"1002"_s, u"outlet"_s, {}});
    ASSERT_GT(a->sessionId(), 0);
    ASSERT_NE(a->sessionId(), b->sessionId());
    const auto live = inst->engine().sessions();
    // Searches the list taken above, not the live sessions, and returns end() when the id is
    // absent. That is why the result is asserted before it is dereferenced.
    const auto find = [&](int spid) {
        return std::find_if(live.begin(), live.end(),
                            [&](const engine::SessionRow& s) { return s.spid == spid; });
    };
    ASSERT_NE(find(a->sessionId()), live.end());
    EXPECT_EQ(find(a->sessionId())->userCode, u"1001"_s);
    EXPECT_EQ(find(a->sessionId())->host, u"till-1"_s);
    EXPECT_EQ(find(a->sessionId())->database, u"Shop_1402"_s);

    const int killed = a->sessionId();
    EXPECT_TRUE(inst->engine().kill(killed));
    // The victim is not told at once. It finds out with its next statement, whose error must
    // report the connection as lost so that a caller knows to reopen.
    try {
        a->query(uR"sql(SELECT COUNT(*) FROM EnT_Doc)sql"_s);
        ADD_FAILURE() << "a killed session still works";
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.serverMessage().toStdString();
    }
    EXPECT_NO_THROW(b->query(uR"sql(SELECT COUNT(*) FROM EnT_Doc)sql"_s));
    // Reopening revives the same connection object under a new session id. The old id then belongs
    // to nobody, so killing it again must answer false.
    a->reopen();
    EXPECT_NO_THROW(a->query(uR"sql(SELECT COUNT(*) FROM EnT_Doc)sql"_s));
    EXPECT_NE(a->sessionId(), killed);
    EXPECT_FALSE(inst->engine().kill(killed));
    // Closing a connection must also remove it from the list of sessions.
    b.reset();
    const auto after = inst->engine().sessions();
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const engine::SessionRow& s) { return s.userCode == "1002"; }),
              0);
}

TEST_P(EngineTest, ScriptRunsEveryStatement)
{
    auto c = inst->connect(u"Shop_1402"_s);
    // Statements may not be split at just any semicolon: one stands inside a text and one inside a
    // comment. The second insert has no semicolon and is ended by the GO line alone, so three rows
    // prove that every boundary was found.
    c->execScript(u"INSERT INTO EnT_Code (Code, Name) VALUES ('a', 'x;y');\n"
                  "-- a comment; with a semicolon\nINSERT INTO EnT_Code (Code) VALUES ('b')\nGO\n"
                  "INSERT INTO EnT_Code (Code) VALUES ('c');"_s);
    EXPECT_EQ(count(*c, u"EnT_Code"_s), 3);
    EXPECT_EQ(c->scalar(uR"sql(SELECT Name FROM EnT_Code WHERE Code = 'a')sql"_s).toString(), u"x;y"_s);
}

TEST_P(EngineTest, UseDatabaseSwitchesTheDefault)
{
    auto c = inst->connect();
    // Given in small letters, while database() afterwards reports the spelling used at creation.
    // The unqualified table name below then resolves in the new default database.
    c->useDatabase(u"shop_1402"_s);
    EXPECT_EQ(c->database(), u"Shop_1402"_s);
    EXPECT_EQ(count(*c, u"EnT_Doc"_s), 0);
}

TEST_P(EngineTest, SnapshotSeesOneStateAndDoesNotHoldWritersUp)
{
    auto reader = inst->connect(u"Shop_1402"_s);
    auto writer = inst->connect(u"Shop_1402"_s);
    writer->exec(uR"sql(INSERT INTO EnT_Code (Code) VALUES ('1'))sql"_s);
    engine::Transaction snapshot(*reader, engine::Transaction::Snapshot);
    // This count has to precede the other session's commit. A database may fix a snapshot at its
    // first read and not when the transaction begins, and then a later first read would already
    // see two rows.
    EXPECT_EQ(count(*reader, u"EnT_Code"_s), 1);
    {
        // Commits while the snapshot is still open. If the reader held writers up, this block
        // could not finish.
        engine::Transaction tx(*writer);
        writer->exec(uR"sql(INSERT INTO EnT_Code (Code) VALUES ('2'))sql"_s);
        tx.commit();
    }
    EXPECT_EQ(count(*reader, u"EnT_Code"_s), 1);
    EXPECT_THROW(reader->exec(uR"sql(INSERT INTO EnT_Code (Code) VALUES ('3'))sql"_s), EngineError);
    snapshot.commit();
    // Two rows, not three: the writer's row becomes visible once the snapshot has ended, and the
    // reader's own insert was refused.
    EXPECT_EQ(count(*reader, u"EnT_Code"_s), 2);
}

// Supplies the engine kinds for the TEST_P cases above, which have no parameter to run with
// otherwise. The tests below are plain ones and do not use the fixture.
OUTLET_ON_ALL_ENGINES(EngineTest);

TEST(Passwords, HashComparesOnlyWithTheSamePassword)
{
    const QString hash = engine::pwdEncrypt(u"رمز-123"_s);
    EXPECT_TRUE(hash.startsWith(u"$argon2id$"_s));
    EXPECT_TRUE(engine::pwdCompare(u"رمز-123"_s, hash));
    EXPECT_FALSE(engine::pwdCompare(u"رمز-124"_s, hash));
    // A missing hash must match no password at all.
    EXPECT_FALSE(engine::pwdCompare(u"x"_s, QString()));
    // Because of the salt, two hashes of one password differ. A password can therefore be checked
    // only through pwdCompare and never by comparing hashes.
    EXPECT_NE(engine::pwdEncrypt(u"رمز-123"_s), hash); // salted
}

TEST(MemoryEngine, DatabasesLiveInMemoryAndAreShared)
{
    auto e = engine::Engine::open({engine::EngineKind::Sqlite, u":memory:"_s});
    auto a = e->connect(u"MEMORY"_s);
    a->exec(uR"sql(CREATE TABLE TmpTask (MyKey INTEGER PRIMARY KEY AUTOINCREMENT, TR_Desc TEXT))sql"_s);
    a->exec(uR"sql(INSERT INTO TmpTask (TR_Desc) VALUES ('x'))sql"_s);
    // In plain SQLite each connection to :memory: gets a private database. The engine has to make
    // its own connections share one, while a second engine opened with the same path, as below,
    // must not see the table.
    auto b = e->connect(u"MEMORY"_s);
    EXPECT_EQ(b->scalar(uR"sql(SELECT COUNT(*) FROM TmpTask)sql"_s).toInt(), 1);
    auto other = engine::Engine::open({engine::EngineKind::Sqlite, u":memory:"_s});
    auto c = other->connect(u"MEMORY"_s);
    EXPECT_THROW(c->scalar(uR"sql(SELECT COUNT(*) FROM TmpTask)sql"_s), EngineError);
}

} // namespace

namespace
{

TEST(ScalarFunctions, SqliteStatementsCallThemWithTheDefaultSchemaDropped)
{
    // Registered before the installation is opened, so that its connections find the function. The
    // function has to handle null itself: it returns null for null, and 42 for 21.
    engine::addScalarFunction({u"EnT_Twice"_s, 1, [](const QVector<QVariant>& a) {
                                   return a[0].isNull() ? QVariant() : QVariant(a[0].toLongLong() * 2);
                               }});
    testsupport::TempInstallation inst;
    auto c = inst.connect();
    EXPECT_EQ(c->scalar(uR"sql(SELECT dbo.EnT_Twice(21))sql"_s).toInt(), 42);
    EXPECT_TRUE(c->scalar(uR"sql(SELECT EnT_Twice(NULL))sql"_s).isNull());
    // The schema prefix is dropped in its bracketed form as well, and before a table as well as a
    // function. The next check makes sure that the same letters inside a text literal are left
    // alone.
    EXPECT_EQ(c->scalar(uR"sql(SELECT COUNT(*) FROM [dbo].UpdH)sql"_s).toInt(), 1);
    EXPECT_EQ(c->scalar(uR"sql(SELECT 'dbo.x')sql"_s).toString(), u"dbo.x"_s);
    // A part read on a connection of its own has them too.
    engine::Transaction tx(*c);
    // The transaction opened above is required, because outside one readRowsInParallel returns no
    // parts. The single part turns 4 into 8.
    const auto parts = engine::readRowsInParallel(*c, uR"sql(SELECT EnT_Twice(:N))sql"_s, {{{u"N"_s, 4}}});
    ASSERT_EQ(parts.size(), 1u);
    ASSERT_TRUE(parts[0]->next());
    EXPECT_EQ(parts[0]->integer(0), 8);
}

} // namespace

namespace
{

// A database created from a spare file is a copy of it with its own creation time; the spare stays for the
// next one. A spare that may be open (its log beside it), or an engine not told to take spares, builds the
// database instead.
TEST(SqliteSpares, CreateCopiesAClosedSpareOfTheSchemaOnlyWhenToldTo)
{
    QTemporaryDir dir;
    const QString spares = dir.filePath(u"Spares"_s);
    {
        auto maker = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Build"_s)});
        maker->createDatabase(u"Made"_s, engine::DatabaseKind::Year);
        auto c = maker->connect(u"Made"_s);
        // This table and the old creation time mark the spare. Later the table tells a copied
        // database from a newly built one, and the date shows whether the copy was given its own
        // time.
        c->exec(uR"sql(CREATE TABLE EnT_SpareMark (Id INTEGER))sql"_s);
        c->exec(uR"sql(UPDATE VX_DbInfo SET Created = '2000-01-01 00:00:00')sql"_s);
    }
    ASSERT_TRUE(QDir().mkpath(spares));
    const QString spare =
        QDir(spares).filePath(engine::SqliteEngine::spareFileName(engine::DatabaseKind::Year));
    // The engine and connection above are closed by now. SQLite folds its write-ahead log into the
    // database at the last clean close, so the single file is complete, and the next line confirms
    // that no log was left behind.
    ASSERT_TRUE(QFile::rename(dir.filePath(u"Build/Made.db"_s), spare));
    ASSERT_FALSE(QFileInfo::exists(dir.filePath(u"Build/Made.db-wal"_s)));

    // Copied and CopiedAgain are alike on purpose: the second succeeds only if the first left the
    // spare in place. All four databases share one folder, so their names must differ.
    const struct {
        const char* name;
        bool take;
        bool logBeside;
        bool copied;
    } cases[] = {
        {"Copied", true, false, true},
        {"CopiedAgain", true, false, true},
        {"NotTold", false, false, false},
        {"OpenSpare", true, true, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // An empty file with the log's name is enough to make the spare count as possibly open; no
        // real connection is needed.
        QFile log(spare + u"-wal"_s);
        if (t.logBeside) {
            ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        }
        engine::EngineConfig config{engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)};
        config.takeSpareDatabases = t.take;
        config.spareFolder = spares;
        auto e = engine::Engine::open(config);
        const QString name = QString::fromLatin1(t.name);
        e->createDatabase(name, engine::DatabaseKind::Year);
        auto c = e->connect(name);
        const int marks = c->scalar(uR"sql(
            SELECT COUNT(*) FROM sqlite_master WHERE name = 'EnT_SpareMark')sql"_s)
                              .toInt();
        EXPECT_EQ(marks, t.copied ? 1 : 0);
        // Holds in every case: a copy must have its date renewed, and a database built from the
        // schema never had the old one.
        EXPECT_NE(c->scalar(uR"sql(SELECT Created FROM VX_DbInfo)sql"_s).toString(),
                  u"2000-01-01 00:00:00"_s);
        EXPECT_EQ(c->scalar(uR"sql(SELECT Kind FROM VX_DbInfo)sql"_s).toString(), u"year"_s);
        EXPECT_TRUE(QFileInfo::exists(spare));
        log.close();
        log.remove();
    }
}

} // namespace

namespace
{

// Commits wait for the disk unless the installation is one to be thrown away; the attached master
// database follows the year's setting.
TEST(SqliteDurability, CommitsWaitForTheDiskUnlessTurnedOff)
{
    for (const bool durable : {true, false}) {
        SCOPED_TRACE(durable ? "durable" : "not durable");
        QTemporaryDir dir;
        engine::EngineConfig config{engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)};
        config.durableWrites = durable;
        auto e = engine::Engine::open(config);
        // The master database is created first because a connection to a year attaches it under
        // this name, and the last check queries it there.
        e->createDatabase(engine::kMasterDb, engine::DatabaseKind::Master);
        e->createDatabase(u"Year1"_s, engine::DatabaseKind::Year);
        auto c = e->connect(u"Year1"_s);
        // SQLite keeps this setting per connection and per attached database, not in the file. It
        // therefore has to be asked on the connection under test, once for main and once for the
        // master.
        const int expected = durable ? 2 : 0; // FULL : OFF
        EXPECT_EQ(c->scalar(uR"sql(PRAGMA main.synchronous)sql"_s).toInt(), expected);
        EXPECT_EQ(c->scalar(u"PRAGMA %1.synchronous"_s.arg(engine::kMasterDb)).toInt(), expected);
    }
}

} // namespace
