/*
 * Drives backup, verification and restore on temporary databases and compares their contents
 * before and after. makeYear() fills a year database with awkward values, and itemRows(),
 * noteSummary() and counterRows() turn it into text that a test keeps and compares once the
 * restore has succeeded or been refused. Refusals are provoked by damaging the file's bytes, by
 * rewriting a set through FileReader and FileWriter, or by changing the source's schema; the
 * target must then be unchanged and no VXRESTORE_ database left. The test tables belong to the
 * year schema, so registerBackupTables() must run before a database is created.
 */
#include "server/engine/Backup.h"
#include "server/engine/BackupFormat.h"
#include "server/engine/SchemaRegistry.h"
#include "support/TestInstallation.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

using engine::BackupHeader;
using engine::Connection;
using engine::DatabaseKind;
using engine::EngineError;
using engine::EngineKind;
using testsupport::TempInstallation;

namespace
{

// Year tables of these tests only: every value type the format carries, an identity key, and a seeded
// row (which a restore must not double).
void registerBackupTables()
{
    // Both the fixture's SetUp() and the cross-engine test call this, many times in one process,
    // while the schema may be added to the registry only once.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add(
            {u"backup-test"_s, DatabaseKind::Year, 900, uR"(
CREATE TABLE BkT_Item (
    Id    IDENTITY,
    Code  VARCHAR(20) NOT NULL,
    Price MONEY,
    Qty   REAL,
    Title NVARCHAR(100),
    Photo BLOB,
    CONSTRAINT IX_BkT_Item_Code UNIQUE (Code)
);
CREATE TABLE BkT_Note (
    Code VARCHAR(20),
    Body TEXT
);
CREATE TABLE BkT_Part (
    ItemId BIGINT NOT NULL REFERENCES BkT_Item (Id),
    Qty    INT NOT NULL
);
)"_s,
             [](Connection& c) {
                 // noteSummary() counts the rows with this code: a restore that kept the new
                 // database's own seed beside the one from the file would show 2 instead of 1.
                 c.exec(uR"sql(INSERT INTO BkT_Note (Code, Body) VALUES ('seed', 'seeded'))sql"_s);
             }});
    });
}

// The same seed gives the same bytes on every call, so sampleItems() can be called again and yield
// equal photos.
QByteArray noise(int size, quint32 seed)
{
    QRandomGenerator g(seed);
    // The buffer is left unfilled because the loop overwrites every byte; each takes the low eight
    // bits of one generated number.
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out)
        c = char(g.generate());
    return out;
}

// A row of BkT_Item without its Id, which the database gives out. A QVariant without a value
// stands for NULL, and the price is the raw 64-bit integer behind the MONEY column.
struct Item {
    const char* code;
    QVariant price;
    QVariant qty;
    QVariant title;
    QVariant photo;
};

// Extremes of money, doubles that print badly, text that breaks naive SQL or a COPY stream (tabs, line
// ends, backslashes, a literal \N), empty versus null.
QVector<Item> sampleItems()
{
    // The byte arrays are given with their length because the first one starts with a zero byte,
    // where a plain C string would end. B-min has a photo of no bytes and C-null has none at all;
    // the two must still differ after a restore.
    return {
        {"A-max", qlonglong(std::numeric_limits<qint64>::max()), 0.1, u"کالای «ویژه» ۱۲۳"_s,
         QByteArray("\0\xff\x01'\"", 5)},
        {"B-min", qlonglong(std::numeric_limits<qint64>::min()), -1e-300,
         u"O'Brien \"quoted\" ; -- DROP TABLE BkT_Item"_s, QByteArray("", 0)},
        {"C-null", QVariant(), QVariant(), QVariant(), QVariant()},
        {"D-empty", qlonglong(0), -0.0, u""_s, QVariant()},
        {"E-big", qlonglong(123456789), 3.141592653589793, u"یک\nدو\tسه ي ك\r\\N \\x00"_s, noise(300000, 7)},
    };
}

// The values are bound rather than written into the statement, so quotes, backslashes and line
// ends reach the table exactly as listed.
void insertItems(Connection& c, const QVector<Item>& items)
{
    for (const Item& it : items)
        c.exec(uR"sql(
            INSERT INTO BkT_Item (Code, Price, Qty, Title, Photo) VALUES (:Code, :Price,
            :Qty, :Title, :Photo))sql"_s,
               {{u"Code"_s, QString::fromUtf8(it.code)},
                {u"Price"_s, it.price},
                {u"Qty"_s, it.qty},
                {u"Title"_s, it.title},
                {u"Photo"_s, it.photo}});
}

// Enough rows for several pages of the backup's reads on both engines.
constexpr int kNoteRows = 12345;

// Adds N1 to N12345 with a single recursive statement. The pad is 8 characters repeated 25 times,
// so the body of N1 is 201 characters long, and the table is large in bytes as well as in rows.
void insertNotes(Connection& c)
{
    c.exec(uR"sql(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :Count)
        INSERT INTO BkT_Note (Code, Body) SELECT 'N' || CAST(i AS TEXT), :Pad || CAST(i
        AS TEXT) FROM n)sql"_s,
           {{u"Count"_s, kNoteRows}, {u"Pad"_s, u"یادداشت "_s.repeated(25)}});
}

// Rows as text that compares equal only when every value, its type and its nullness came back.
QString asInteger(const QVariant& v)
{
    // NULL must not turn into 0, which is what toLongLong() gives for a null value.
    return v.isNull() ? u"null"_s : QString::number(v.toLongLong());
}
QString asReal(const QVariant& v)
{
    // 17 significant digits tell any two different doubles apart; 0.1 comes out as
    // 0.10000000000000001, so a change in the last bit would show.
    return v.isNull() ? u"null"_s : QString::number(v.toDouble(), 'g', 17);
}
QString asText(const QVariant& v)
{
    // The quotes keep the text null apart from a NULL.
    return v.isNull() ? u"null"_s : u'\'' + v.toString() + u'\'';
}
QString asBytes(const QVariant& v)
{
    if (v.isNull())
        return u"null"_s;
    const QByteArray b = v.toByteArray();
    // Size and the first 16 hex digits of the hash stand in for the content, so a mismatch in the
    // 300,000-byte photo prints one short line.
    return u"%1 bytes %2"_s.arg(b.size()).arg(
        QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex().left(16)));
}

// Sorted by Code, because a restore need not keep the physical order of rows. Id is part of the
// text: a restore has to bring back the keys themselves, not hand out new ones.
QStringList itemRows(Connection& c)
{
    QStringList out;
    const auto r =
        c.query(uR"sql(SELECT Id, Code, Price, Qty, Title, Photo FROM BkT_Item ORDER BY Code)sql"_s);
    for (const auto& row : r.rows)
        out << QStringList{asInteger(row[0]), row[1].toString(), asInteger(row[2]),
                           asReal(row[3]),    asText(row[4]),    asBytes(row[5])}
                   .join(u" | "_s);
    return out;
}

// Aggregates instead of the 12,346 rows themselves: lost or doubled rows show in the counts,
// shortened text in the total length, and a repeated seed row in the last figure.
QString noteSummary(Connection& c)
{
    const auto r = c.query(uR"sql(
        SELECT COUNT(*), COUNT(DISTINCT Code), SUM(LENGTH(Body)), MIN(Code), MAX(Code),
        SUM(CASE WHEN Code = 'seed' THEN 1 ELSE 0 END) FROM BkT_Note)sql"_s);
    QStringList parts;
    for (const QVariant& v : r.rows.at(0))
        parts << v.toString();
    return parts.join(u" "_s);
}

QString counterRows(Connection& c)
{
    QStringList out;
    for (const auto& row : c.query(uR"sql(SELECT Name, LastNo FROM VX_Counter ORDER BY Name)sql"_s).rows)
        out << row[0].toString() + u'=' + QString::number(row[1].toLongLong());
    return out.join(u',');
}

// Names of staging databases still present. Each restore, whether it succeeds or fails, has to
// leave this list empty.
QStringList stagingLeftovers(engine::Engine& e)
{
    QStringList out;
    for (const QString& name : e.databases())
        if (name.startsWith(QLatin1String("VXRESTORE_"), Qt::CaseInsensitive))
            out << name;
    return out;
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    // EXPECT, since a function that returns a value cannot use ASSERT; a file that does not open
    // gives empty bytes and a failed test.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

void writeAll(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    // Truncated because the damage test writes to one file name again and again, and a shorter
    // content must not keep the tail of the longer one before it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A year database holding the sample items, the notes and a counter.
void makeYear(TempInstallation& inst, const QString& name)
{
    inst.engine().createDatabase(name, DatabaseKind::Year);
    auto c = inst.connect(name);
    // Declared after the connection and therefore destroyed before it; both are gone when the
    // function returns, so no connection made here stays open on the new database.
    engine::Transaction tx(*c);
    insertItems(*c, sampleItems());
    insertNotes(*c);
    c->exec(uR"sql(INSERT INTO VX_Counter (Name, LastNo) VALUES ('Invoice', 77))sql"_s);
    tx.commit();
}

class BackupTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // Must come before the installation is made, so that databases created in it get the test
        // tables.
        registerBackupTables();
        inst = std::make_unique<TempInstallation>(GetParam());
    }
    engine::Engine& eng() { return inst->engine(); }

    std::unique_ptr<TempInstallation> inst;
};

TEST_P(BackupTest, ReadHeaderGivesBackWhatWasWritten)
{
    makeYear(*inst, u"Y1402"_s);
    const QString file = inst->filePath(u"y.vxb"_s);
    const QString description = u"پشتیبان پایان سال «۱۴۰۲» 'کامل'"_s;
    // The returned header is compared with the one read from the file further down.
    const BackupHeader written = eng().backup(u"Y1402"_s, file, {description, u"Y1402 full"_s});

    const BackupHeader h = eng().readBackupHeader(file);
    EXPECT_EQ(h.database, u"Y1402"_s);
    EXPECT_EQ(h.kind, DatabaseKind::Year);
    EXPECT_EQ(h.schemaPatch, engine::schemas().patchNumber(DatabaseKind::Year));
    EXPECT_EQ(h.description, description);
    EXPECT_EQ(h.name, u"Y1402 full"_s);
    EXPECT_EQ(h.programVersion, engine::kProgramVersion);
    EXPECT_EQ(h.sourceEngine, GetParam() == EngineKind::Sqlite ? u"sqlite"_s : u"postgresql"_s);
    const QDateTime created = QDateTime::fromString(h.created, u"yyyy-MM-dd HH:mm:ss"_s);
    ASSERT_TRUE(created.isValid()) << h.created.toStdString();
    // The time is stored to the second and taken while the backup runs, so two minutes are allowed
    // for a slow machine.
    EXPECT_LE(std::abs(created.secsTo(QDateTime::currentDateTime())), 120);
    // Every row of every table, the derived ones included (a restore without triggers takes them as
    // they stand), whatever other modules seed into a year database.
    const QStringList kept = eng().tableNames(u"Y1402"_s);
    // Makes sure that the comparison of table counts below really covers a derived table.
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                            [](const QString& t) { return engine::schemas().isDerivedTable(t); }))
        << "the turnover summary is derived";
    EXPECT_EQ(h.tableCount, kept.size());
    qint64 rows = 0;
    {
        auto c = eng().connect(u"Y1402"_s);
        // A table name cannot be bound as a parameter; these come from the engine's own list.
        for (const QString& t : kept)
            rows += c->scalar(uR"sql(SELECT COUNT(*) FROM )sql"_s + t).toLongLong();
    }
    EXPECT_EQ(h.rowCount, rows);
    // A floor of 5 + 12,345 rows, so that two equally wrong small counts do not pass.
    EXPECT_GE(h.rowCount, qint64(sampleItems().size() + kNoteRows));
    EXPECT_EQ(written.description, h.description);
    EXPECT_EQ(written.rowCount, h.rowCount);
    // The file is written under the name with .part and must not remain there once the backup is
    // done.
    EXPECT_FALSE(QFileInfo::exists(file + u".part"_s));
}

TEST_P(BackupTest, RestoreOverExistingDatabaseReplacesItsRows)
{
    makeYear(*inst, u"Y1402"_s);
    const QString file = inst->filePath(u"y.vxb"_s);
    auto c = inst->connect(u"Y1402"_s);
    const QStringList items = itemRows(*c);
    const QString notes = noteSummary(*c);
    eng().backup(u"Y1402"_s, file);

    // One change of each sort is made after the backup: a deleted row, altered values, a new row,
    // many rows gone and a moved counter. A restore that merged instead of replacing would leave a
    // trace of at least one.
    c->exec(uR"sql(DELETE FROM BkT_Item WHERE Code = 'A-max')sql"_s);
    c->exec(uR"sql(UPDATE BkT_Item SET Price = 1, Title = NULL WHERE Code = 'B-min')sql"_s);
    insertItems(*c, {{"Z-new", qlonglong(5), 1.5, u"جدید"_s, QVariant()}});
    c->exec(uR"sql(DELETE FROM BkT_Note WHERE Code LIKE 'N1%')sql"_s);
    c->exec(uR"sql(UPDATE VX_Counter SET LastNo = 99)sql"_s);
    // The test gives up its connection before the target is replaced and opens a new one to look
    // at the result.
    c.reset();

    eng().restore(file, u"Y1402"_s);

    c = inst->connect(u"Y1402"_s);
    EXPECT_EQ(itemRows(*c), items);
    EXPECT_EQ(noteSummary(*c), notes);
    EXPECT_EQ(counterRows(*c), u"Invoice=77"_s);
    // A new database has its own information row; the one from the file must take its place, not
    // join it.
    EXPECT_EQ(c->scalar(uR"sql(SELECT COUNT(*) FROM VX_DbInfo)sql"_s).toInt(), 1);
    EXPECT_TRUE(stagingLeftovers(eng()).isEmpty());
}

// Foreign keys hold over the loaded rows: a restored year keeps its key, enforced, and a set holding a
// row without its parent is refused with the target as it was.
TEST_P(BackupTest, RestoreHoldsForeignKeysOverTheLoadedRows)
{
    makeYear(*inst, u"Y1402"_s);
    auto c = inst->connect(u"Y1402"_s);
    // One part for each of the five items, with Qty 2.
    c->exec(uR"sql(INSERT INTO BkT_Part (ItemId, Qty) SELECT Id, 2 FROM BkT_Item)sql"_s);
    const QString file = inst->filePath(u"y.vxb"_s);
    const QString orphan = inst->filePath(u"orphan.vxb"_s);
    eng().backup(u"Y1402"_s, file);
    {
        // The same set, its first part pointing at no item.
        engine::backupfile::FileReader in(file);
        // Passing the set through the writer gives it a valid checksum, so the refusal has to come
        // from the foreign key and not from a damaged file.
        engine::backupfile::FileWriter out(orphan, in.header());
        bool open = false;
        int keyColumn = -1;
        for (engine::backupfile::FileReader::Item item;
             (item = in.next()) != engine::backupfile::FileReader::Item::End;) {
            if (item == engine::backupfile::FileReader::Item::Table) {
                // A table has to be ended before the next one begins. The last is ended after the
                // loop, and open covers a set without tables.
                if (open)
                    out.endTable();
                out.beginTable(in.table(), in.columns());
                open = true;
                keyColumn = -1;
                // Names are compared without regard to case because PostgreSQL folds unquoted
                // names to lower case.
                if (in.table().compare(u"BkT_Part"_s, Qt::CaseInsensitive) == 0)
                    for (int i = 0; i < in.columns().size(); ++i)
                        if (in.columns()[i].compare(u"ItemId"_s, Qt::CaseInsensitive) == 0)
                            keyColumn = i;
                continue;
            }
            QVector<QVariant> row = in.row();
            // keyColumn is set only inside BkT_Part and cleared after the first row, so exactly
            // one part points at an item that does not exist.
            if (keyColumn >= 0) {
                row[keyColumn] = qlonglong(987654);
                keyColumn = -1;
            }
            out.addRow(row);
        }
        if (open)
            out.endTable();
        out.finish();
    }

    // This target does not exist yet, so the restore has to create it.
    eng().restore(file, u"Y1403"_s);
    auto restored = inst->connect(u"Y1403"_s);
    EXPECT_EQ(
        restored->scalar(uR"sql(SELECT COUNT(*) FROM BkT_Part P JOIN BkT_Item I ON I.Id = P.ItemId)sql"_s)
            .toInt(),
        int(sampleItems().size()));
    // The key must still be enforced for new rows, not merely have held while the rows were
    // loaded.
    EXPECT_THROW(restored->exec(uR"sql(INSERT INTO BkT_Part (ItemId, Qty) VALUES (987654, 1))sql"_s),
                 EngineError);
    restored.reset();

    // The sets hold Qty 2, so the target now differs from both: a sum of 15 proves that its own
    // rows survived, where a restored set would give 10.
    c->exec(uR"sql(UPDATE BkT_Part SET Qty = 3)sql"_s);
    c.reset();
    EXPECT_THROW(eng().restore(orphan, u"Y1402"_s), EngineError);
    c = inst->connect(u"Y1402"_s);
    EXPECT_EQ(c->scalar(uR"sql(SELECT SUM(Qty) FROM BkT_Part)sql"_s).toInt(), 3 * int(sampleItems().size()));
    EXPECT_TRUE(stagingLeftovers(eng()).isEmpty());
}

// Copies a set, letting `change` alter each row on the way.
void copySet(const QString& from, const QString& to,
             const std::function<void(const QString& table, const QStringList& columns,
                                      QVector<QVariant>& row)>& change)
{
    engine::backupfile::FileReader in(from);
    engine::backupfile::FileWriter out(to, in.header());
    bool open = false;
    for (engine::backupfile::FileReader::Item item;
         (item = in.next()) != engine::backupfile::FileReader::Item::End;) {
        if (item == engine::backupfile::FileReader::Item::Table) {
            if (open)
                out.endTable();
            out.beginTable(in.table(), in.columns());
            open = true;
            continue;
        }
        QVector<QVariant> row = in.row();
        // The callback gets this function's own copy of the row by reference, and what it leaves
        // there is what is written.
        change(in.table(), in.columns(), row);
        out.addRow(row);
    }
    if (open)
        out.endTable();
    out.finish();
}

// Row count, sum and highest Qty of the parts, enough to tell the full set, the trimmed target and
// a partial load apart.
QString partSummary(Connection& c)
{
    const engine::Row r = c.query(uR"sql(SELECT COUNT(*), SUM(Qty), MAX(Qty) FROM BkT_Part)sql"_s).rows.at(0);
    return u"%1 %2 %3"_s.arg(r[0].toLongLong()).arg(r[1].toLongLong()).arg(r[2].toLongLong());
}

// A row the database refuses early in a long table (more rows follow than one piece of a stream
// holds): the load stops, the staging database goes, the target keeps its rows, and the engine's
// connections serve the next restore.
TEST_P(BackupTest, RowRefusedPartWayThroughATableKeepsTheTarget)
{
    makeYear(*inst, u"Y1402"_s);
    auto c = inst->connect(u"Y1402"_s);
    // Every item is paired with the numbers 1 to 30,000, which makes 150,000 parts.
    c->exec(uR"sql(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)
        INSERT INTO BkT_Part (ItemId, Qty) SELECT I.Id, n.i FROM BkT_Item I, n)sql"_s);
    const QString good = inst->filePath(u"good.vxb"_s);
    const QString bad = inst->filePath(u"bad.vxb"_s);
    eng().backup(u"Y1402"_s, good);
    int partRows = 0;
    copySet(good, bad, [&](const QString& table, const QStringList& columns, QVector<QVariant>& row) {
        // The counter rises only for rows of BkT_Part, because the right side of the condition is
        // not evaluated for other tables. Thus the second part is the one altered.
        if (table.compare(u"BkT_Part"_s, Qt::CaseInsensitive) != 0 || ++partRows != 2)
            return;
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(u"Qty"_s, Qt::CaseInsensitive) == 0)
                row[i] = QVariant(); // the column is NOT NULL
    });
    // Trims the target to 50 parts after the backup, summary 50 275 10, so that it cannot be
    // mistaken for the set.
    c->exec(uR"sql(DELETE FROM BkT_Part WHERE Qty > 10)sql"_s);
    const QString parts = partSummary(*c);
    const QStringList items = itemRows(*c);
    c.reset();

    EXPECT_THROW(eng().restore(bad, u"Y1402"_s), EngineError);
    c = inst->connect(u"Y1402"_s);
    EXPECT_EQ(partSummary(*c), parts);
    EXPECT_EQ(itemRows(*c), items);
    EXPECT_TRUE(stagingLeftovers(eng()).isEmpty());
    c.reset();

    // The sound set is restored over the same target with the same engine, which would fail if the
    // broken load had left a connection in the middle of its stream.
    eng().restore(good, u"Y1402"_s);
    c = inst->connect(u"Y1402"_s);
    // The sum is 2,250,075,000, more than a 32-bit int holds, so it is worked out in 64 bits.
    EXPECT_EQ(partSummary(*c), u"150000 %1 30000"_s.arg(qlonglong(5) * 30000 * 30001 / 2));
}

// One way to spoil a sound file and the answer it must get. The function is a plain pointer, so
// the lambdas in the table cannot capture anything.
struct Damage {
    const char* name;
    QByteArray (*apply)(QByteArray);
    const char* says;
    bool headerReadable; // readHeader reads only the front of the file
};

const Damage kDamages[] = {
    {"flipped byte in the body",
     [](QByteArray b) {
         // XOR with a non-zero value changes the byte whatever it was; writing a fixed value might
         // hit the byte already there.
         b[b.size() / 2] = char(b[b.size() / 2] ^ 0x20);
         return b;
     },
     "checksum", true},
    {"flipped byte in the checksum",
     [](QByteArray b) {
         b[b.size() - 20] = char(b[b.size() - 20] ^ 0x01);
         return b;
     },
     "checksum", true},
    {"cut short", [](QByteArray b) { return b.left(b.size() - 1000); }, "incomplete", true},
    {"cut inside the header", [](QByteArray b) { return b.left(20); }, "incomplete", false},
    {"wrong magic",
     [](QByteArray b) {
         b[1] = 'Q';
         return b;
     },
     "not a backup file", false},
    {"foreign file", [](QByteArray) { return QByteArray("PK\x03\x04 a zip archive, not a backup", 36); },
     "not a backup file", false},
    {"empty file", [](QByteArray) { return QByteArray(); }, "not a backup file", false},
    {"newer format version",
     [](QByteArray b) {
         b[8] = 9;
         return b;
     },
     "newer version", false},
};

TEST_P(BackupTest, RefusesDamagedFileAndTargetKeepsItsRows)
{
    makeYear(*inst, u"Y1402"_s);
    const QString good = inst->filePath(u"good.vxb"_s);
    eng().backup(u"Y1402"_s, good);
    ASSERT_TRUE(eng().verifyBackup(good));
    // The target differs from the backup, so a partial restore would show.
    {
        auto c = inst->connect(u"Y1402"_s);
        c->exec(uR"sql(DELETE FROM BkT_Item WHERE Code = 'E-big')sql"_s);
    }
    // This connection stays open through all the refused restores, and the comparisons at the end
    // of each round run over it.
    auto c = inst->connect(u"Y1402"_s);
    const QStringList before = itemRows(*c);
    const QString notes = noteSummary(*c);
    const QByteArray bytes = readAll(good);

    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        const QString file = inst->filePath(u"bad.vxb"_s);
        writeAll(file, d.apply(bytes));

        QString why;
        // Verification answers false and gives the reason as text, while restore throws; both must
        // name the same cause.
        EXPECT_FALSE(eng().verifyBackup(file, &why));
        EXPECT_TRUE(why.contains(QLatin1String(d.says))) << why.toStdString();
        try {
            eng().restore(file, u"Y1402"_s);
            ADD_FAILURE() << "restore took a damaged file";
        } catch (const EngineError& e) {
            EXPECT_TRUE(e.serverMessage().contains(QLatin1String(d.says))) << e.serverMessage().toStdString();
            EXPECT_TRUE(e.phase() == engine::Phase::Execute || e.phase() == engine::Phase::Unknown);
        }
        // Damage behind the header goes unnoticed when only the header is read, so such a file
        // still tells which database it came from.
        if (d.headerReadable)
            EXPECT_EQ(eng().readBackupHeader(file).database, u"Y1402"_s);
        else
            EXPECT_THROW(eng().readBackupHeader(file), EngineError);

        EXPECT_EQ(itemRows(*c), before);
        EXPECT_EQ(noteSummary(*c), notes);
        EXPECT_TRUE(stagingLeftovers(eng()).isEmpty());
    }
}

// Sound files the program must still refuse: each is refused only after the staging database was
// made, so these also prove that the staging database goes and the target stays.
struct Unrestorable {
    const char* name;
    const char* change; // run on the source before the backup
    const char* says;
};

// The text in the last column is looked for in the error without regard to case, as the engines
// may report names in different case.
const Unrestorable kUnrestorable[] = {
    {"another schema patch", R"sql(UPDATE VX_DbInfo SET SchemaPatch = SchemaPatch + 1)sql", "patch"},
    {"a column the program lacks", R"sql(ALTER TABLE BkT_Note ADD COLUMN Extra INTEGER)sql", "column Extra"},
    {"a table the program lacks", R"sql(CREATE TABLE BkT_Stray (X INTEGER))sql", "table BkT_Stray"},
};

TEST_P(BackupTest, RefusesBackupTheProgramCannotTake)
{
    makeYear(*inst, u"Target"_s);
    auto target = inst->connect(u"Target"_s);
    // Leaves a single item in the target, so rows from any of the sources would show at once.
    target->exec(uR"sql(DELETE FROM BkT_Item WHERE Code <> 'C-null')sql"_s);
    const QStringList before = itemRows(*target);

    int n = 0;
    for (const Unrestorable& u : kUnrestorable) {
        SCOPED_TRACE(u.name);
        const QString source = u"Source%1"_s.arg(++n);
        makeYear(*inst, source);
        // The change is made directly in the source database, behind the schema registry's back;
        // the backup then faithfully records something the registry does not describe.
        inst->connect(source)->exec(QString::fromUtf8(u.change));
        const QString file = inst->filePath(source + u".vxb"_s);
        eng().backup(source, file);
        EXPECT_TRUE(eng().verifyBackup(file)); // sound, just not restorable

        // Tried over an existing database, which must keep its rows, and under a new name, which
        // must not come into being.
        for (const QString& into : {u"Target"_s, u"Missing"_s}) {
            try {
                eng().restore(file, into);
                ADD_FAILURE() << "restored into " << into.toStdString();
            } catch (const EngineError& e) {
                EXPECT_TRUE(e.serverMessage().contains(QLatin1String(u.says), Qt::CaseInsensitive))
                    << e.serverMessage().toStdString();
            }
        }
        EXPECT_EQ(itemRows(*target), before);
        EXPECT_FALSE(eng().databaseExists(u"Missing"_s));
        EXPECT_TRUE(stagingLeftovers(eng()).isEmpty());
    }
}

TEST_P(BackupTest, RefusesYearBackupOverMasterDatabase)
{
    makeYear(*inst, u"Y1402"_s);
    const QString file = inst->filePath(u"y.vxb"_s);
    eng().backup(u"Y1402"_s, file);
    const QStringList masterTables = eng().tableNames(engine::kMasterDb);

    EXPECT_THROW(eng().restore(file, engine::kMasterDb), EngineError);

    EXPECT_EQ(eng().tableNames(engine::kMasterDb), masterTables);
    // The kind is read again from the database itself: a year's information row must not have
    // replaced the master's.
    EXPECT_EQ(inst->connect()->scalar(uR"sql(SELECT Kind FROM VX_DbInfo)sql"_s).toString(), u"master"_s);
    EXPECT_TRUE(stagingLeftovers(eng()).isEmpty());
}

TEST_P(BackupTest, MasterBackupLeavesOutLiveSessions)
{
    engine::SessionInfo who;
    who.userCode = u"u1"_s;
    // Held open while the backup runs, so VX_Session has a row that could wrongly be written.
    auto live = inst->connect(engine::kMasterDb, who);
    ASSERT_GT(live->scalar(uR"sql(SELECT COUNT(*) FROM VX_Session)sql"_s).toInt(), 0);
    const QString file = inst->filePath(u"master.vxb"_s);
    const BackupHeader h = eng().backup(engine::kMasterDb, file);
    EXPECT_EQ(h.kind, DatabaseKind::Master);
    // One table fewer than the database has: VX_Session is left out altogether, not written as an
    // empty table.
    EXPECT_EQ(h.tableCount, eng().tableNames(engine::kMasterDb).size() - 1);

    QStringList tables;
    engine::backupfile::FileReader in(file);
    // next() stops at rows as well as at tables; the rows are passed over and just the names
    // collected.
    for (auto item = in.next(); item != engine::backupfile::FileReader::Item::End; item = in.next())
        if (item == engine::backupfile::FileReader::Item::Table)
            tables << in.table();
    EXPECT_FALSE(tables.contains(u"VX_Session"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(tables.contains(u"VX_DbInfo"_s, Qt::CaseInsensitive));

    eng().restore(file, u"MasterCopy"_s);
    auto copy = inst->connect(u"MasterCopy"_s);
    // The table exists in the copy although the file does not hold it, because the restore builds
    // the schema first and then loads the rows.
    EXPECT_EQ(copy->scalar(uR"sql(SELECT COUNT(*) FROM VX_Session)sql"_s).toInt(), 0);
    EXPECT_EQ(copy->scalar(uR"sql(SELECT Kind FROM VX_DbInfo)sql"_s).toString(), u"master"_s);
}

// The disk fills up in the middle of the body: the old backup stays and nothing half-written is left.
TEST_P(BackupTest, FailedWriteKeepsOldFileAndLeavesNoPart)
{
    makeYear(*inst, u"Y1402"_s);
    const QString file = inst->filePath(u"y.vxb"_s);
    eng().backup(u"Y1402"_s, file, {u"old"_s, {}});
    const QByteArray old = readAll(file);
    const QString part = file + u".part"_s;
    // On Linux every write to /dev/full fails as if the disk were full. The link sits where the
    // backup writes its unfinished file, so the failure comes during writing and not on opening.
    ASSERT_TRUE(QFile::link(u"/dev/full"_s, part));

    try {
        eng().backup(u"Y1402"_s, file, {u"new"_s, {}});
        ADD_FAILURE() << "a backup onto a full disk succeeded";
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.serverMessage().contains(QLatin1String("could not be written")))
            << e.serverMessage().toStdString();
    }
    EXPECT_EQ(readAll(file), old);
    // exists() follows a link to its target, so the link itself is asked about separately.
    EXPECT_FALSE(QFileInfo(part).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(part));

    // With the link gone the same call succeeds, so the failed attempt does not stand in the way
    // of the next one.
    eng().backup(u"Y1402"_s, file, {u"new"_s, {}});
    EXPECT_EQ(eng().readBackupHeader(file).description, u"new"_s);
}

// Backup, verification and restore each tell a rising share of their rows that ends at 100.
TEST_P(BackupTest, ProgressRisesToTheWhole)
{
    makeYear(*inst, u"Y1402"_s);
    const QString file = inst->filePath(u"y.vxb"_s);
    // Makes a callback that appends to the given list. It keeps a reference, so the list has to
    // outlive the call it is handed to.
    auto watch = [](std::vector<int>& seen) { return [&seen](int percent) { seen.push_back(percent); }; };
    std::vector<int> written, verified, restored;
    engine::BackupOptions options;
    options.progress = watch(written);
    eng().backup(u"Y1402"_s, file, options);
    ASSERT_TRUE(eng().verifyBackup(file, nullptr, watch(verified)));
    eng().restore(file, u"Y1402Copy"_s, watch(restored));
    for (const std::vector<int>* seen : {&written, &verified, &restored}) {
        // Fewer than two reports would count as sorted without showing any rise, and front() and
        // back() need at least one.
        ASSERT_GE(seen->size(), 2u);
        EXPECT_TRUE(std::is_sorted(seen->begin(), seen->end()));
        EXPECT_GE(seen->front(), 0);
        EXPECT_EQ(seen->back(), 100);
    }
}

OUTLET_ON_ALL_ENGINES(BackupTest);

// Every ordered pair of configured engines, the same engine included.
class BackupAcrossEnginesTest : public ::testing::TestWithParam<std::pair<EngineKind, EngineKind>>
{
};

// With two engines configured this gives four pairs; going from an engine to itself is the plain
// case beside the two crossings.
std::vector<std::pair<EngineKind, EngineKind>> enginePairs()
{
    std::vector<std::pair<EngineKind, EngineKind>> out;
    for (EngineKind a : testsupport::engineKinds())
        for (EngineKind b : testsupport::engineKinds())
            out.emplace_back(a, b);
    return out;
}

// Gives names such as SQLiteToPostgreSQL. GoogleTest accepts only letters, digits and underscores
// here and needs each name to be unique, which the two engines in order ensure.
std::string pairName(const testing::TestParamInfo<std::pair<EngineKind, EngineKind>>& info)
{
    auto name = [](EngineKind k) {
        return k == EngineKind::Sqlite ? std::string("SQLite") : std::string("PostgreSQL");
    };
    return name(info.param.first) + "To" + name(info.param.second);
}

TEST_P(BackupAcrossEnginesTest, RestoresSameRowsThereAndBack)
{
    // There is no fixture SetUp() in this suite, so the tables are registered here, before either
    // installation exists.
    registerBackupTables();
    TempInstallation from(GetParam().first);
    TempInstallation to(GetParam().second);
    makeYear(from, u"Y1402"_s);
    auto original = from.connect(u"Y1402"_s);
    const QStringList items = itemRows(*original);
    const QString notes = noteSummary(*original);
    // Two empty lists would compare as equal, so the source is first shown to hold its rows.
    ASSERT_EQ(items.size(), sampleItems().size());

    const QString there = from.filePath(u"there.vxb"_s);
    from.engine().backup(u"Y1402"_s, there);
    to.engine().restore(there, u"Y1402"_s);
    auto restored = to.connect(u"Y1402"_s);
    EXPECT_EQ(itemRows(*restored), items);
    EXPECT_EQ(noteSummary(*restored), notes);
    EXPECT_EQ(counterRows(*restored), u"Invoice=77"_s);

    const QString back = to.filePath(u"back.vxb"_s);
    to.engine().backup(u"Y1402"_s, back);
    // Restored under another name, because the original database is still open in this test.
    from.engine().restore(back, u"Y1402Back"_s);
    auto returned = from.connect(u"Y1402Back"_s);
    EXPECT_EQ(itemRows(*returned), items);
    EXPECT_EQ(noteSummary(*returned), notes);

    // The identity goes on after the restored keys instead of colliding with them.
    for (Connection* c : {restored.get(), returned.get()}) {
        const qint64 maxId = c->scalar(uR"sql(SELECT MAX(Id) FROM BkT_Item)sql"_s).toLongLong();
        insertItems(*c, {{"F-after", qlonglong(1), 1.0, u"بعد"_s, QVariant()}});
        EXPECT_GT(c->scalar(uR"sql(SELECT Id FROM BkT_Item WHERE Code = 'F-after')sql"_s).toLongLong(),
                  maxId);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BackupAcrossEnginesTest, ::testing::ValuesIn(enginePairs()), pairName);

} // namespace
