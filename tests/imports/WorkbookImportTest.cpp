// The spreadsheet imports over sheets built here, on a year database of every engine: each kind's
// refusals, the row order, and that a stop or a cancel leaves nothing written.
#include "imports/WorkbookImport.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "server/core/ServerClock.h"
#include "server/pos/TilleryDiscountProcedures.h"
#include "support/GoodsThroughProcedures.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;

namespace
{

// Takes the rows as a sheet would give them: the list at index 0 is row 1 in the refusals, and a
// list may stop early, which stands for empty cells at the end of the row.
WorkbookSheet sheetOf(const QVector<QStringList>& rows)
{
    WorkbookSheet s;
    s.rows = rows;
    return s;
}

// Puts each refusal as its row number and text, in the order the import reported them, so one
// comparison checks the text, the row and the reading order. A row refused for two reasons appears
// twice.
QStringList texts(const ImportOutcome& o)
{
    QStringList out;
    for (const ImportRefusal& r : o.refusals)
        out << QString::number(r.row) + u": "_s + r.text;
    return out;
}

// Two connections reach one year database: the import writes through conn, while db prepares the
// data and reads what was written. SetUp makes the installation for the engine kind, then the
// database, then both connections. The tests add the catalogue or the chart of accounts they need
// and pass their rows to import(). Its outcome separates a refusal, which skips one row, from a
// stop, which ends the run uncommitted.
class WorkbookImportTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // The fixed time is set before the database is made, so whatever asks the server clock,
        // during creation or import, gets 25 March 2024, 9:00, on whichever day the suite runs.
        server::core::setServerClock([] { return QDateTime(QDate(2024, 3, 25), QTime(9, 0)); });
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(testsupport::kYearDb, engine::DatabaseKind::Year);
        db = inst->connect(testsupport::kYearDb);
        conn.setEngine(&inst->engine());
        conn.setDatabase(testsupport::kYearDb);
        conn.connect();
    }
    void TearDown() override
    {
        // conn holds a pointer to the engine that inst owns, so it disconnects first and inst goes
        // last.
        conn.disconnect();
        db.reset();
        inst.reset();
        server::core::setServerClock({});
    }
    // The common case: a run without progress, with discountTableKept set whatever the page. Tests
    // that need that flag left alone, or a progress callback, build their own ImportRun.
    ImportOutcome import(ImportPage page, const QVector<QStringList>& rows, qint64 voucher = 0)
    {
        ImportRun run;
        run.page = page;
        run.voucherNumber = voucher;
        run.discountTableKept = true;
        return importSheet(conn, sheetOf(rows), run);
    }
    // Also reads single money columns in their raw form. A NULL comes back as 0, like a stored
    // zero.
    qint64 count(const QString& sql, const engine::Params& p = {}) { return db->scalar(sql, p).toLongLong(); }
    void goodsCatalogue()
    {
        ASSERT_FALSE(testsupport::addGoodsCatalogue(*db));
        ASSERT_FALSE(testsupport::addWarehouse(*db));
        db->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (111, 'واحد', 0))sql"_s);
    }
    // Parents must be made before their children: the insert starts Has_Child at 0, and making a
    // child then sets it on the parent, so a parent made later would stay marked as childless. The
    // ceiling is given in currency units, and an account with 0 is treated as having no ceiling in
    // the voucher test.
    void account(const QString& code, int level, const QString& parent, qint64 debitCeiling = 0,
                 int canChild = 0)
    {
        db->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child, Can_Child, L_Bedeh)
            VALUES (:C, :C, :L, :P, 0, :CC, :LB))sql"_s,
                 {{u"C"_s, code},
                  {u"L"_s, level},
                  {u"P"_s, parent.isEmpty() ? QVariant() : QVariant(parent)},
                  {u"CC"_s, canChild},
                  {u"LB"_s, QVariant::fromValue(Currency::fromUnits(debitCeiling))}});
        if (!parent.isEmpty())
            db->exec(uR"sql(UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Code = :P)sql"_s,
                     {{u"P"_s, parent}});
    }
    // Groups 8 and 9, generals 801 and 901, subsidiaries 80101 (cash), 80102 (bank), 90101 (sales) and
    // 80103 that takes detail accounts.
    void chart()
    {
        account(u"T8"_s, 1, {});
        account(u"T9"_s, 1, {});
        account(u"T801"_s, 2, u"T8"_s);
        account(u"T901"_s, 2, u"T9"_s);
        account(u"T80101"_s, 3, u"T801"_s, 1000);
        account(u"T80102"_s, 3, u"T801"_s);
        account(u"T80103"_s, 3, u"T801"_s, 0, 1);
        account(u"T90101"_s, 3, u"T901"_s);
    }
    qint64 newVoucher() { return db->call(u"New_Heads"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue; }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
    TMSConnection conn;
};

// Each faulty row has one fault. Section 1002 in row 2 is refused while 10023 in row 5 is
// accepted; row 3 has a space and row 4 a hyphen in the barcode, while the letters of AB12 in row
// 5 pass; row 6 repeats the name accepted in row 1 of the same sheet; row 7 has a letter in the
// price. Rows 1 and 5 remain, and the run still commits.
TEST_P(WorkbookImportTest, GoodsRowsAreCheckedInTheirOrder)
{
    goodsCatalogue();
    const ImportOutcome o = import(ImportPage::Goods, {
                                                          {u"شیر"_s, u"6260000000000"_s, {}, u"1000"_s},
                                                          {u"ماست"_s, {}, {}, {}, {}, {}, u"1002"_s},
                                                          {u"پنیر"_s, u"62 60"_s},
                                                          {u"کره"_s, u"62-60"_s},
                                                          {u"دوغ"_s, u"AB12"_s, {}, {}, {}, {}, u"10023"_s},
                                                          {u"شیر"_s},
                                                          {u"خامه"_s, {}, {}, u"12x"_s},
                                                      });
    ASSERT_TRUE(o.committed) << o.stopText.toStdString();
    EXPECT_EQ(texts(o),
              (QStringList{u"2: کد بخش وارد شده صحیح نمی باشد"_s, u"3: بارکد وارد شده صحيح نمي باشد"_s,
                           u"4: بارکد وارد شده صحيح نمي باشد"_s, u"6: نام كالا نمي تواند تكراري باشد"_s,
                           u"7: قيمت خريد وارد شده صحيح نمي باشد"_s}));
    // An empty section goes to the first one; the item code is made from it.
    const auto rows = db->query(uR"sql(SELECT K_Code, Barcode, K_PrKh FROM KalaId ORDER BY K_Name1)sql"_s);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_TRUE(rows.rows[0][0].toString().startsWith(u"10-023-"_s));
    EXPECT_EQ(count(uR"sql(SELECT K_PrKh FROM KalaId WHERE K_Name1 = 'شیر')sql"_s),
              Currency::fromUnits(1000).raw());
}

// A company made here has no unit 111 (its units are numbered from 1 by the goods dialog): the goods
// take its lowest-numbered unit, and 111 once the company has it; without any unit nothing is read.
TEST_P(WorkbookImportTest, GoodsTakeUnit111OrElseTheLowestUnit)
{
    ASSERT_FALSE(testsupport::addGoodsCatalogue(*db)); // unit 1
    ASSERT_FALSE(testsupport::addWarehouse(*db));
    // A second unit with a higher number gives the choice a meaning: of 1 and 5 the goods must
    // take 1.
    db->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (5, 'کیلو', 0))sql"_s);
    const ImportOutcome lowest = import(ImportPage::Goods, {{u"شیر"_s}, {u"ماست"_s}});
    ASSERT_TRUE(lowest.committed) << lowest.stopText.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaId WHERE U_Code1 = 1"_s), 2);

    db->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (111, 'بسته', 0))sql"_s);
    ASSERT_TRUE(import(ImportPage::Goods, {{u"پنیر"_s}}).committed);
    EXPECT_EQ(count(u"SELECT U_Code1 FROM KalaId WHERE K_Name1 = 'پنیر'"_s), 111);
}

TEST_P(WorkbookImportTest, GoodsWithoutAnyUnitReadNothing)
{
    ASSERT_FALSE(testsupport::addGoodsCatalogue(*db));
    ASSERT_FALSE(testsupport::addWarehouse(*db));
    db->exec(u"DELETE FROM Unit1"_s);
    const ImportOutcome o = import(ImportPage::Goods, {{u"شیر"_s}});
    EXPECT_FALSE(o.committed);
    // A missing unit concerns the whole run, so it ends as a stop with its text and not as a
    // refusal of row 1.
    EXPECT_EQ(o.stopText, u"کد واحد کالا اشتباه مي باشد."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaId"_s), 0);
}

TEST_P(WorkbookImportTest, PricesReadFromTheLastRowUpAndAnInactiveItemIsRefused)
{
    goodsCatalogue();
    ASSERT_FALSE(testsupport::addGood(*db, u"100"_s, u"فعال"_s));
    ASSERT_FALSE(testsupport::addGood(*db, u"100"_s, u"غیرفعال"_s));
    const QString active = db->scalar(u"SELECT K_Code FROM KalaId WHERE K_Name1 = 'فعال'"_s).toString();
    const QString inactive = db->scalar(u"SELECT K_Code FROM KalaId WHERE K_Name1 = 'غیرفعال'"_s).toString();
    // The 7 is a raw marker price: finding it unchanged afterwards shows that the refused row
    // wrote nothing to the inactive item.
    db->exec(u"UPDATE KalaId SET Active = 0, K_PrFo = 7 WHERE K_Code = :K"_s, {{u"K"_s, inactive}});
    db->exec(u"UPDATE KalaId SET P_Fo2 = 99 WHERE K_Code = :K"_s, {{u"K"_s, active}});
    // The rows are read 3, 2, 1. Row 2 first sets the price to 100, then row 1 sets 500, so an
    // item that is repeated in the sheet ends with its topmost row.
    const ImportOutcome o = import(ImportPage::Prices, {
                                                           {active, u"500"_s, u"600"_s, u"700"_s},
                                                           {active, u"100"_s, u"200"_s},
                                                           {inactive, u"100"_s, u"200"_s, u"300"_s},
                                                       });
    ASSERT_TRUE(o.committed);
    EXPECT_EQ(texts(o), QStringList{u"3: کد کالاي وارد شده صحيح نمي باشد."_s});
    // Row 1 is read last, so its prices stand.
    EXPECT_EQ(count(u"SELECT K_PrFo FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, active}}),
              Currency::fromUnits(500).raw());
    EXPECT_EQ(count(u"SELECT K_PrFo FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, inactive}}), 7);

    // This row has no third price. P_Fo2 is then 0, so an empty price cell clears the stored price
    // and does not leave it as it was.
    const ImportOutcome second = import(ImportPage::Prices, {{active, u"100"_s, u"200"_s}});
    ASSERT_TRUE(second.committed);
    EXPECT_EQ(count(u"SELECT P_Fo2 FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, active}}), 0);
}

// The cells are debit account, credit account, amount, description and note. Seven of the ten rows
// are refused: 1 names both accounts, 2 names neither, 3 has amount zero, 4 and 6 break the
// ceiling, 8 has no description and 9 names a general account. Rows 5, 7 and 10 are written.
TEST_P(WorkbookImportTest, VoucherArticlesAreRefusedAndCounted)
{
    chart();
    const qint64 voucher = newVoucher();
    ASSERT_GT(voucher, 0);
    // With 500 already debited and a ceiling of 1000, row 4 would reach 500 + 600 = 1100 and is
    // refused, row 5 reaches 800 and passes, and row 6 would reach 800 + 300 = 1100. The import
    // must therefore count the rows it has accepted in this run and not just the stored balance.
    db->exec(u"UPDATE Accounting_Code SET Bedeh = :B WHERE Acc_Code = 'T80101'"_s,
             {{u"B"_s, QVariant::fromValue(Currency::fromUnits(500))}});
    const ImportOutcome o = import(ImportPage::Voucher,
                                   {
                                       {u"T80101"_s, u"T90101"_s, u"100"_s, u"هر دو"_s},
                                       {{}, {}, u"100"_s, u"هیچ"_s},
                                       {u"T80101"_s, {}, u"0"_s, u"صفر"_s},
                                       {u"T80101"_s, {}, u"600"_s, u"بیش از سقف"_s},
                                       {u"T80101"_s, {}, u"300"_s, u"زیر سقف"_s},
                                       {u"T80101"_s, {}, u"300"_s, u"سقف با ردیف قبلی"_s},
                                       {u"T80102"_s, {}, u"600"_s, u"بی سقف"_s},
                                       {{}, u"T90101"_s, u"900"_s, {}},
                                       {{}, u"T801"_s, u"900"_s, u"کل"_s},
                                       {{}, u"T90101"_s, u"900"_s, u"فروش"_s, u"یادداشت"_s},
                                   },
                                   voucher);
    ASSERT_TRUE(o.committed) << o.stopText.toStdString();
    EXPECT_EQ(o.errorCount, 7);
    const auto lines =
        db->query(u"SELECT Acc_Code, BEDEH, BESTAN, Comment FROM Sanad WHERE Num = :A ORDER BY ID"_s,
                  {{u"A"_s, voucher}});
    ASSERT_EQ(lines.rowCount(), 3);
    EXPECT_EQ(lines.rows[0][0].toString(), u"T80101"_s);
    EXPECT_EQ(lines.rows[1][0].toString(), u"T80102"_s);
    EXPECT_EQ(lines.rows[2][2].toLongLong(), Currency::fromUnits(900).raw());
    EXPECT_EQ(lines.rows[2][3].toString(), u"یادداشت"_s);
}

// An amount that is no number stops the run, unlike the zero amount in the test above, which
// refuses its row alone. The eleven rows before it are good, so an empty voucher shows that they
// were not kept either.
TEST_P(WorkbookImportTest, ABadAmountInRow12LeavesTheEarlierRowsUnwritten)
{
    chart();
    const qint64 voucher = newVoucher();
    QVector<QStringList> rows;
    for (int i = 1; i <= 11; ++i)
        rows.append({u"T80102"_s, {}, u"10"_s, u"ردیف"_s});
    rows.append({u"T80102"_s, {}, u"ده"_s, u"ردیف"_s});
    const ImportOutcome o = import(ImportPage::Voucher, rows, voucher);
    EXPECT_FALSE(o.committed);
    EXPECT_TRUE(o.stopText.startsWith(u"ردیف 12، ستون C: "_s)) << o.stopText.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad WHERE Num = :A"_s, {{u"A"_s, voucher}}), 0);
    EXPECT_FALSE(conn.inTransaction());

    // A cancel after the third row writes nothing either.
    rows.removeLast();
    ImportRun run;
    run.page = ImportPage::Voucher;
    run.voucherNumber = voucher;
    int seen = 0;
    // Returns true for the first two calls and false on the third, which asks the import to
    // cancel.
    run.progress = [&](int, const QString&, double) { return ++seen < 3; };
    const ImportOutcome cancelled = importSheet(conn, sheetOf(rows), run);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad WHERE Num = :A"_s, {{u"A"_s, voucher}}), 0);
}

// The cells are bank account, counter account, date, signed amount and note. Minus credits the
// bank and debits the counter account, plus does the reverse. Row 3 has month 13, row 4 a counter
// account that takes detail accounts, and row 5 an account missing from Bank_Acc. Rows 1 and 2
// have the same date and share one voucher, with two lines each.
TEST_P(WorkbookImportTest, BankRowsGoToTheUnfinalisedVoucherOfTheirDate)
{
    chart();
    db->exec(u"INSERT INTO Bank_Acc (Acc_Code, B_Code) VALUES ('T80102', '1')"_s);
    const ImportOutcome o =
        import(ImportPage::Bank, {
                                     {u"T80102"_s, u"T80101"_s, u"1403/01/10"_s, u"-2500"_s},
                                     {u"T80102"_s, u"T90101"_s, u"1403/01/10"_s, u"+4000"_s, u"واریز"_s},
                                     {u"T80102"_s, u"T90101"_s, u"1402/13/01"_s, u"+100"_s},
                                     {u"T80102"_s, u"T80103"_s, u"1403/01/10"_s, u"+100"_s},
                                     {u"T80101"_s, u"T90101"_s, u"1403/01/10"_s, u"+100"_s},
                                 });
    ASSERT_TRUE(o.committed) << o.stopText.toStdString();
    EXPECT_EQ(texts(o), (QStringList{u"3: تاریخ وارد شده صحیح نمی باشد"_s,
                                     u"4: کد انتخاب شده تفضیل پذیر است . امکان ورود ندارد."_s,
                                     u"5: کد حسابداری بانک صحیح نمی باشد"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM HeadS"_s), 1);
    const auto lines = db->query(u"SELECT Acc_Code, BEDEH, BESTAN, NOTE FROM Sanad ORDER BY ID"_s);
    ASSERT_EQ(lines.rowCount(), 4);
    const qint64 u2500 = Currency::fromUnits(2500).raw();
    EXPECT_EQ(lines.rows[0][0].toString(), u"T80102"_s);
    EXPECT_EQ(lines.rows[0][2].toLongLong(), u2500); // the bank's credit
    EXPECT_EQ(lines.rows[1][0].toString(), u"T80101"_s);
    EXPECT_EQ(lines.rows[1][1].toLongLong(), u2500); // the counter debit
    // Row 1 gives no note, so the import's standing text is used; row 2's own note reaches its
    // counter line as well.
    EXPECT_EQ(lines.rows[0][3].toString(), u"ثبت از طریق ورود اطلاعات صورت حساب بانک"_s);
    EXPECT_EQ(lines.rows[2][1].toLongLong(), Currency::fromUnits(4000).raw());
    EXPECT_EQ(lines.rows[3][3].toString(), u"واریز"_s);
}

TEST_P(WorkbookImportTest, DiscountRowsNeedTheOpenersWorkTable)
{
    goodsCatalogue();
    // Built by hand so that discountTableKept keeps its default, and no work table is prepared:
    // the run must stop with a text.
    ImportRun run;
    run.page = ImportPage::Discounts;
    const ImportOutcome o = importSheet(conn, sheetOf({{u"x"_s, u"y"_s, u"0"_s, u"10"_s}}), run);
    EXPECT_FALSE(o.committed);
    EXPECT_FALSE(o.stopText.isEmpty());
}

TEST_P(WorkbookImportTest, ARepeatedDiscountItemKeepsTheLowerRow)
{
    goodsCatalogue();
    ASSERT_FALSE(testsupport::addGood(*db, u"100"_s, u"کالا"_s));
    const QString code = db->scalar(u"SELECT K_Code FROM KalaId"_s).toString();
    server::pos::prepareTmpKalaTilleryDiscount(conn.engineConnection());
    // The outcome lists refusals in reading order, so row 2 comes before row 1. A failed check
    // does not end the checks of its row.
    const ImportOutcome o = import(ImportPage::Discounts, {
                                                              {code, u"بالا"_s, u"0"_s, u"10"_s},
                                                              {code, u"کد دو"_s, u"2"_s, u"5"_s},
                                                              {code, u"پایین"_s, u"1"_s, u"15"_s},
                                                          });
    ASSERT_TRUE(o.committed) << o.stopText.toStdString();
    // Row 3 is read first; row 2 fails both the repeated item and its kind.
    EXPECT_EQ(texts(o),
              (QStringList{u"2: کد کالاي وارد شده صحيح نمي باشد."_s, u"2: نوع تخفيف بايد صفر و يا يک باشد."_s,
                           u"1: کد کالاي وارد شده صحيح نمي باشد."_s}));
    const auto rows =
        conn.engineConnection().query(u"SELECT K_Name, Kind, K_Price FROM TmpKalaTillery_Discount"_s);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.rows[0][0].toString(), u"پایین"_s);
    EXPECT_EQ(rows.rows[0][1].toInt(), 1);
    EXPECT_EQ(rows.rows[0][2].toLongLong(), Currency::fromUnits(15).raw());
}

// Kind is the ninth cell: 5 is stored as 2. The accepted telephone has 11 digits and the refused
// one 16, one more than the limit; 021-123 is short enough and is refused for its hyphen.
TEST_P(WorkbookImportTest, PartyKindAboveTwoIsTwoAndALongTelephoneIsRefused)
{
    const ImportOutcome o =
        import(ImportPage::Parties, {
                                        {u"شخص یک"_s, u"02112345678"_s, {}, {}, {}, {}, {}, {}, u"5"_s},
                                        {u"شخص دو"_s, u"1234567890123456"_s},
                                        {u"شخص سه"_s, u"021-123"_s},
                                    });
    ASSERT_TRUE(o.committed) << o.stopText.toStdString();
    EXPECT_EQ(texts(o),
              (QStringList{u"2: طول تلفن نمي تواند بيش از 15 باشد"_s, u"3: تلفن وارد شده صحيح نمي باشد"_s}));
    const auto rows = db->query(u"SELECT G_Name, G_Kind, Tel FROM Guys WHERE G_Name LIKE 'شخص%'"_s);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.rows[0][1].toInt(), 2);
    EXPECT_EQ(rows.rows[0][2].toString(), u"02112345678"_s);
}

// Imported parties enter the visibility lists by the company's rule for new parties, as a party made in the
// form does; the rule's question is asked once for the whole run, and its No grants the importing user alone.
TEST_P(WorkbookImportTest, ImportedPartiesAreGrantedToTheImportingUserByTheRule)
{
    db->exec(uR"sql(INSERT INTO Users (User_Code, User_Name, Vi_Guys) VALUES (1, 'a', '00900'), (2, 'b', NULL))sql"_s);
    TFDM2 dm2;
    // FDM2 points to a local object and CurrentUserCode is shared by the process. Both are put
    // back straight after the import, before the first ASSERT, which could leave the test early.
    FDM2 = &dm2;
    dm2.VisUserIsActive = true;
    dm2.VGuysDef = u"Q"_s;
    const QString user = CurrentUserCode;
    CurrentUserCode = u"1"_s;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrNo);
    const ImportOutcome o = import(ImportPage::Parties, {{u"شخص یک"_s}, {u"شخص دو"_s}});
    FDM2 = nullptr;
    CurrentUserCode = user;
    ASSERT_TRUE(o.committed) << o.stopText.toStdString();
    EXPECT_EQ(dialogs.shown().size(), 1u) << "asked once for the run";
    QStringList codes;
    for (const engine::Row& r :
         db->query(u"SELECT Guy_Code FROM Guys WHERE G_Name LIKE 'شخص%' ORDER BY Guy_Code"_s).rows)
        codes << r[0].toString().trimmed();
    ASSERT_EQ(codes.size(), 2);
    // The new codes go after the old entry, joined by commas and in code order:
    // 00900,first,second.
    EXPECT_EQ(db->scalar(u"SELECT Vi_Guys FROM Users WHERE User_Code = 1"_s).toString(),
              u"00900,"_s + codes.join(u','));
    EXPECT_TRUE(db->scalar(u"SELECT Vi_Guys FROM Users WHERE User_Code = 2"_s).isNull());
}

OUTLET_ON_ALL_ENGINES(WorkbookImportTest);

} // namespace
