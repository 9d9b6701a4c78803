// The transfer into the scale software's database through the ODBC path the program uses, against a file
// database of the vendor's five tables under the SQLite ODBC driver: the first Id, the clean-up of codes no
// goods carries, a price-only update, counted goods needing both codes, a bad code rolling the whole
// transfer back, the clear command, and the connection text per kind, never with our own password.
#include "core/TestWorkstation.h"

#include "devices/DibalExport.h"

#include "core/data/UDM1.h"
#include "server/Modules.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;
using testsupport::TestWorkstation;

namespace
{

// Each test runs once per engine kind, which GetParam() hands to the workstation. Only the shop's
// side changes with it: the vendor's side is one SQLite file, written by the export through ODBC
// and read back by items() through Qt's own SQLite driver.
class DibalExportTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        // The skip leaves ws and y null. Google Test still calls TearDown() after it, where
        // reset() on an empty pointer does nothing.
        if (!QSqlDatabase::isDriverAvailable(u"QODBC"_s))
            GTEST_SKIP() << "the Qt ODBC driver is not installed (scripts/setup)";
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        y->dm1->ConnectFDM1DataSet();
        // The unit with code 1 and the group '10' on the next line are what goods() refers to, so
        // they must exist before a test adds goods.
        exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (1, 'کيلو', 1))sql"_s);
        exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        vendorFile = ws->inst->filePath(u"OnlineSales.db"_s);
        {
            // The handle and the query live in this inner block so that both are gone when
            // removeDatabase() runs. Qt warns that a connection is still in use, and its queries
            // stop working, if one outlives the removal.
            QSqlDatabase v = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"vendor-setup"_s);
            v.setDatabaseName(vendorFile);
            ASSERT_TRUE(v.open());
            QSqlQuery q(v);
            for (const char* t : {"Sales", "SalesCopy", "SalesView", "Items_Back"})
                ASSERT_TRUE(
                    q.exec(u"CREATE TABLE %1 (Id INTEGER, Code INTEGER)"_s.arg(QLatin1StringView(t))));
            ASSERT_TRUE(q.exec(u"CREATE TABLE Items (Id INTEGER, Code INTEGER, Barcode VARCHAR(30), "
                               u"Name1 NVARCHAR(120), Price INTEGER, Type INTEGER, Extra VARCHAR(10))"_s));
            // Items starts empty, but this row already uses Id 1. The tests therefore expect the
            // first exported goods to get Id 2, which shows that the numbering looks beyond Items.
            ASSERT_TRUE(q.exec(u"INSERT INTO Sales VALUES (1, 100001)"_s));
            v.close();
        }
        QSqlDatabase::removeDatabase(u"vendor-setup"_s);
    }
    void TearDown() override
    {
        // The year was connected through ws, so it is released before the workstation.
        y.reset();
        ws.reset();
    }
    void exec(const QString& sql) { y->year->exec(sql); }
    // The price is given in rials and stored ten thousand times larger: 85000 becomes 850000000 in
    // K_PrRe, and the export has to bring it back to 85000. A null QVariant for fani or barcode
    // stores NULL.
    void goods(const QString& code, bool weighed, const QVariant& fani, const QVariant& barcode, qint64 rials,
               const QString& type = u"PR"_s)
    {
        y->year->exec(
            uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Point_Flag, K_CodeFani, Barcode,
                                                 K_PrRe, K_Type)
                             VALUES (:C, :N, '10', 1, :W, :F, :B, :P, :T))sql"_s,
            {{u"C"_s, code},
             {u"N"_s, u"کالاي "_s + code},
             {u"W"_s, weighed ? 1 : 0},
             {u"F"_s, fani},
             {u"B"_s, barcode},
             {u"P"_s, rials * 10000},
             {u"T"_s, type}});
    }
    DibalSettings section(const QString& kind = u"2008"_s)
    {
        return {u"انبار"_s, vendorFile, u"scale"_s, u"secret"_s, kind};
    }
    // Uses the SQLite3 ODBC driver with the vendor file as the database, so the export runs its
    // normal connection path without a server. A failure is recorded here and also returned, so
    // that the caller can stop with ASSERT_TRUE.
    bool open(devices::DibalExport& e)
    {
        QString error;
        const bool ok = e.open(devices::DibalConnectionString(section(), u"SQLite3"_s, &error), &error);
        EXPECT_TRUE(ok) << e.driverError().toStdString();
        return ok;
    }
    // Reads over a connection of its own, so it shows what the export has committed to the file.
    // Tests call close() on the export first. Rows come in Id order, and a NULL barcode reads as
    // an empty text.
    QList<QStringList> items()
    {
        QSqlDatabase v = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"vendor-read"_s);
        v.setDatabaseName(vendorFile);
        v.open();
        QList<QStringList> out;
        {
            QSqlQuery q(u"SELECT Id, Code, Barcode, Name1, Price, Type FROM Items ORDER BY Id"_s, v);
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < 6; ++i)
                    row << q.value(i).toString();
                out << row;
            }
        }
        v.close();
        // Assigning an empty handle drops the last reference to the connection, which
        // removeDatabase() needs in order to remove it without a warning.
        v = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"vendor-read"_s);
        return out;
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    QString vendorFile;
};

TEST_P(DibalExportTest, ConnectionTextsPerKindCarryOnlyTheSectionsLogin)
{
    QString error;
    const QString t = devices::DibalConnectionString(
        {u"srv"_s, u"OnlineSales"_s, u"scale"_s, u"a;b"_s, u"2000"_s}, u"FreeTDS"_s, &error);
    // A value with a semicolon is put in braces, or it would end the PWD entry early. The next
    // case has a closing brace inside, which is doubled: x}y becomes {x}}y}.
    EXPECT_EQ(t, u"DRIVER=FreeTDS;SERVER=srv;DATABASE=OnlineSales;UID=scale;PWD={a;b};"_s);
    EXPECT_EQ(
        devices::DibalConnectionString({u"s"_s, u"d"_s, u"u"_s, u"x}y"_s, u"2008"_s}, u"FreeTDS"_s, &error),
        u"DRIVER=FreeTDS;SERVER=s;DATABASE=d;UID=u;PWD={x}}y};"_s);
    // A kind other than the known ones gives an empty text and the fixed connection error, not a
    // guess at a driver.
    EXPECT_TRUE(
        devices::DibalConnectionString({u"s"_s, u"d"_s, u"u"_s, u"p"_s, u"2019"_s}, u"FreeTDS"_s, &error)
            .isEmpty());
    EXPECT_EQ(error, QString::fromUtf8(devices::kDibalConnectError));
    // Without this the message of the case before would satisfy the last check on error.
    error.clear();
    EXPECT_TRUE(
        devices::DibalConnectionString({u"s"_s, u"d"_s, u""_s, u""_s, u"2000"_s}, u"FreeTDS"_s, &error)
            .isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // Read from a section without User: no master login to fall back on.
    QSettings ini(ws->inst->filePath(u"dibal.ini"_s), QSettings::IniFormat);
    // Only the kind is written, so the FreeTDS driver and the OnlineSales database checked below
    // are the defaults of ReadDibalSection().
    ini.setValue(u"Dibal/DBKind"_s, u"2008"_s);
    ini.sync();
    QString driver;
    const DibalSettings s = devices::ReadDibalSection(ini, &driver);
    EXPECT_EQ(driver, u"FreeTDS"_s);
    EXPECT_TRUE(s.User.isEmpty());
    EXPECT_TRUE(s.Pass.isEmpty());
    EXPECT_EQ(s.DataBase, u"OnlineSales"_s);
}

TEST_P(DibalExportTest, WeighedThenCountedGoodsWithCleanUpAndPriceUpdates)
{
    goods(u"W1"_s, true, u"100001"_s, QVariant(), 85000, u"GO"_s);
    goods(u"W2"_s, true, u"100002"_s, u"2100002"_s, 120000, u"GO"_s);
    goods(u"W3"_s, true, u"10003"_s, QVariant(), 5000, u"GO"_s); // five digits: not sent
    goods(u"C1"_s, false, u"100003"_s, u"6260001"_s, 42000);
    goods(u"C2"_s, false, QVariant(), u"6260002"_s, 1000); // no technical code: not sent
    devices::DibalExport e;
    ASSERT_TRUE(open(e));
    devices::DibalOutcome out = e.transfer(devices::DibalKind::Weighed);
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(out.written, 2);
    out = e.transfer(devices::DibalKind::Counted);
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(out.written, 1);
    e.close();
    // The Ids run on across both transfers: 2 and 3 for the weighed goods, 4 for the counted one.
    // The last column is 1 for weighed and 2 for counted.
    EXPECT_EQ(items(),
              (QList<QStringList>{{u"2"_s, u"100001"_s, u""_s, u"کالاي W1"_s, u"85000"_s, u"1"_s},
                                  {u"3"_s, u"100002"_s, u"2100002"_s, u"کالاي W2"_s, u"120000"_s, u"1"_s},
                                  {u"4"_s, u"100003"_s, u"6260001"_s, u"کالاي C1"_s, u"42000"_s, u"2"_s}}));

    // A new price only changes the price; a code no goods carries goes first.
    exec(u"UPDATE KalaId SET K_PrRe = 900000000, K_Name1 = 'نو' WHERE K_Code = 'W1'"_s);
    // This leaves code 100003 in Items with no goods behind it. The row is of the counted type,
    // yet the weighed transfer that follows has to remove it.
    exec(u"DELETE FROM KalaId WHERE K_Code = 'C1'"_s);
    ASSERT_TRUE(open(e));
    out = e.transfer(devices::DibalKind::Weighed);
    ASSERT_TRUE(out.ok);
    e.close();
    // W1 keeps its Id and its old name although the goods was renamed; only the price moves,
    // 900000000 / 10000 = 90000.
    EXPECT_EQ(items(),
              (QList<QStringList>{{u"2"_s, u"100001"_s, u""_s, u"کالاي W1"_s, u"90000"_s, u"1"_s},
                                  {u"3"_s, u"100002"_s, u"2100002"_s, u"کالاي W2"_s, u"120000"_s, u"1"_s}}));
}

TEST_P(DibalExportTest, ABadCodeRollsTheWholeTransferBack)
{
    goods(u"W1"_s, true, u"100001"_s, QVariant(), 85000, u"GO"_s);
    // This code has six characters, so it is not passed over like the five-digit one in the test
    // above, but its letter makes it unusable as a number. W1 is valid and must still not remain
    // in Items.
    goods(u"W2"_s, true, u"10x002"_s, QVariant(), 1000, u"GO"_s);
    devices::DibalExport e;
    ASSERT_TRUE(open(e));
    const devices::DibalOutcome out = e.transfer(devices::DibalKind::Weighed);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message.contains(u"10x002"_s));
    e.close();
    EXPECT_TRUE(items().isEmpty());
}

TEST_P(DibalExportTest, TheClearCommandEmptiesTheVendorTables)
{
    goods(u"W1"_s, true, u"100001"_s, QVariant(), 85000, u"GO"_s);
    devices::DibalExport e;
    ASSERT_TRUE(open(e));
    // A row has to be there first, or the empty table at the end would prove nothing about
    // clearAll().
    ASSERT_TRUE(e.transfer(devices::DibalKind::Weighed).ok);
    EXPECT_TRUE(e.clearAll().ok);
    e.close();
    EXPECT_TRUE(items().isEmpty());
    devices::DibalExport none;
    QString error;
    // An ODBC driver that does not exist gives the same fixed message as an unknown kind.
    EXPECT_FALSE(none.open(u"DRIVER={NoSuchDriver};DATABASE={x};"_s, &error));
    EXPECT_EQ(error, QString::fromUtf8(devices::kDibalConnectError));
}

OUTLET_ON_FORM_ENGINES(DibalExportTest);

} // namespace
