// The opening stock: posted from a temporary document into its own receipt note numbered -1 or below,
// the stock rows' opening figures and the opening voucher's lines, and taken back exactly, on both
// engines; refusals and an interrupted posting leave nothing behind.
#include "StockFixture.h"

#include "server/accounts/YearVouchers.h"
#include "server/stock/OpeningStock.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;

namespace
{

// These codes are the expected sides of the opening voucher. Stock is debited to this account
// under periodic inventory; the credit goes to the capital account, or to the opening balance
// account when there are several shareholders.
const QString kStockAccount = u"10030001"_s;   // Acc_Mojodi_begin_year
const QString kCapital = u"30010001"_s;        // AccCode_Sarmayeh
const QString kOpeningBalance = u"90010001"_s; // TarazeEftetahi
const QString kInventorySummary = u"50010007"_s;
// No article is expected on this heading itself: under perpetual inventory posted line by line the
// test looks up the item's own account below it in KalaAcc.
const QString kInventoryHeading = u"50010001"_s;

// Drives the opening-stock procedures by name through the engine connection and reads the result
// back with plain SQL, so a test compares what is in the tables and not what the server says it
// did. Documents, flags, variants and the consistency check come from the stock fixture.
class OpeningStockTest : public StockFixture
{
public:
    void TearDown() override
    {
        // The stage hook is set through a free function and belongs to no connection, so a test
        // that ended before clearing its own would hand a throwing hook to the next one.
        setOpeningStageHook({});
        StockFixture::TearDown();
    }

    // Gives back the whole result because some tests also need the NuGhabz output; postCode is the
    // short form for those that compare the return code alone.
    engine::ProcResult post(qint64 tmpId)
    {
        return db->call(u"Sodore_BY_Mojodi;1"_s, {{u"TmpId"_s, tmpId}, {u"SBYM_Kind"_s, true}});
    }
    int postCode(qint64 tmpId) { return post(tmpId).returnValue; }
    // An opening stock is named for deletion by warehouse and item, not by its note number, which
    // works because a warehouse and item take one opening posting at a time.
    int remove(const QString& kala, const QString& anbar = u"100"_s)
    {
        return db->call(u"Del_BY_M;1"_s, {{u"A_Code"_s, anbar}, {u"K_Code"_s, kala}}).returnValue;
    }

    // The opening voucher's lines as (account, debit, credit) in rials, sorted.
    using Article = std::tuple<QString, double, double>;
    // The query sets no order, so the lines are sorted here and the expected ones go through
    // sorted(). Both are vectors, not sets: after two postings the capital account stands twice,
    // with 5,000 and 2,400, and a lost duplicate would show.
    std::vector<Article> openingLines()
    {
        const engine::ResultSet r = db->query(uR"sql(
            SELECT Acc_Code, BEDEH, BESTAN FROM Sanad WHERE Num = :A)sql"_s,
                                              {{u"A"_s, server::accounts::kOpeningVoucherKey}});
        std::vector<Article> out;
        // Amounts are read as whole ten-thousandths of a rial, so 50,000,000 becomes 5,000. The
        // code is trimmed so that padding in the column does not make it differ from the
        // constants.
        for (const engine::Row& row : r.rows)
            out.emplace_back(row[0].toString().trimmed(), double(row[1].toLongLong()) / 10000.0,
                             double(row[2].toLongLong()) / 10000.0);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<Article> sorted(std::vector<Article> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }

    // Replaces the company's settings in the master database over a connection of its own. It
    // leaves one year with no link to another, so 1403 counts as the first year. A null kind
    // stands for periodic inventory and 0 for perpetual in these tests.
    void setCompany(QVariant accountingKind)
    {
        auto master = inst->connect();
        master->exec(u"DELETE FROM Years"_s);
        master->exec(u"DELETE FROM Co_Options"_s);
        master->exec(u"INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme) VALUES (1, '1403', 'Shop_1403')"_s);
        master->exec(u"INSERT INTO Co_Options (Co_Id, Accountingkind) VALUES (1, :K)"_s,
                     {{u"K"_s, accountingKind}});
    }

    struct Opening {
        // The value is a unit price, not a total: 5 units at 1,000 read as 5 and 1,000. The qBym
        // figure is the item's sum over its warehouses while the others belong to one stock row,
        // so after 5 in warehouse 100 and 2 in 101 the row of 101 reads 2 with a qBym of 7.
        double bym = 0, value = 0, qBym = 0, stock = 0;
        bool operator==(const Opening&) const = default;
    };
    // The first row is read directly, so the warehouse and item must have a stock row; an item
    // without opening stock is expected to read as zeros, not as a missing row.
    Opening opening(const QString& kala, const QString& anbar = u"100"_s)
    {
        const engine::ResultSet r = db->query(uR"sql(
            SELECT I.BYearMojodi, I.BYearArzesh, K.Q_BYM, I.Mojodi FROM Inventory I
            JOIN KalaId K ON K.K_Code = I.K_Code WHERE I.A_Code = :A AND I.K_Code = :K)sql"_s,
                                              {{u"A"_s, anbar}, {u"K"_s, kala}});
        return {r.rows[0][0].toDouble(), double(r.rows[0][1].toLongLong()) / 10000.0, r.rows[0][2].toDouble(),
                r.rows[0][3].toDouble()};
    }

    // Everything a posting or a deletion writes.
    struct Written {
        // The savedRows count adds the model, batch and serial rows of receipts. Accounts are
        // counted too, because a posting that opened an item account and was then refused must not
        // leave it behind.
        qint64 notes, noteLines, savedRows, voucherLines, links, accounts;
        double bym, qBym, stock, variants;
        bool operator==(const Written&) const = default;
    };
    // Totals over whole tables, so two snapshots can be compared without knowing which rows a
    // posting would have touched. The bym figure adds opening quantities and opening values into
    // one number: it tells that something moved, not which of the two.
    Written written()
    {
        return {
            count(u"SELECT COUNT(*) FROM H_Ghabz"_s),
            count(u"SELECT COUNT(*) FROM D_Resid"_s),
            count(u"SELECT (SELECT COUNT(*) FROM M_Resid) + (SELECT COUNT(*) FROM Exp_Resid) + "
                  "(SELECT COUNT(*) FROM S_Resid)"_s),
            count(u"SELECT COUNT(*) FROM Sanad"_s),
            count(u"SELECT COUNT(*) FROM LinkNumber"_s),
            count(u"SELECT COUNT(*) FROM Accounting_Code"_s),
            db->scalar(
                  u"SELECT COALESCE(SUM(BYearMojodi), 0) + COALESCE(SUM(BYearArzesh), 0) FROM Inventory"_s)
                .toDouble(),
            db->scalar(u"SELECT SUM(Q_BYM) FROM KalaId"_s).toDouble(),
            db->scalar(u"SELECT SUM(Mojodi) FROM Inventory"_s).toDouble(),
            footprint().variants};
    }
};

TEST_P(OpeningStockTest, PostsTheNoteTheStockRowAndTheOpeningVoucher)
{
    const Doc first = doc({at(kA, 5, 1000)});
    const engine::ProcResult r = post(first.header);
    ASSERT_EQ(r.returnValue, BymPosted);
    EXPECT_EQ(r.output(u"NuGhabz"_s).toLongLong(), kOpeningNoteNumber);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Ghabz WHERE NuGhabz = -1 AND Type_ghabz = 0 AND GH_Kind = :G"_s,
                    {{u"G"_s, GhOpeningStock}}),
              1);
    // The note's line is looked up by the temporary line's RowID, so this also checks that the
    // line keeps its identity when it moves from the temporary document to the note.
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM D_Resid WHERE RowID = :R AND K_Qty1 = 5"_s, {{u"R"_s, first.rows[0]}}),
        1);
    // Opening quantity, unit value, the item's opening total and the current stock all start from
    // the same 5 units; the voucher carries 5 x 1,000 = 5,000.
    EXPECT_EQ(opening(kA), (Opening{5, 1000, 5, 5}));
    EXPECT_EQ(openingLines(), sorted({{kStockAccount, 5000, 0}, {kCapital, 0, 5000}}));
    // The lines are the note's: linked to it by number, made by the system.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code "
                    "WHERE L.NuGhabz = -1 AND S.Auto_Create = 1"_s),
              2);
    EXPECT_EQ(averageRials(kA), 1000);
    expectConsistent();

    // The next item or warehouse takes the next number below.
    ASSERT_EQ(postCode(doc({at(kA, 2, 1200, u"101"_s)}).header), BymPosted);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Ghabz WHERE NuGhabz = -2"_s), 1);
    EXPECT_EQ(opening(kA, u"101"_s), (Opening{2, 1200, 7, 2}));
    // A second posting adds its own pair of lines to the same opening voucher and does not raise
    // the first pair: 2 x 1,200 gives 2,400 beside the 5,000.
    EXPECT_EQ(
        openingLines(),
        sorted(
            {{kStockAccount, 5000, 0}, {kCapital, 0, 5000}, {kStockAccount, 2400, 0}, {kCapital, 0, 2400}}));
    expectConsistent();
}

TEST_P(OpeningStockTest, ModelsBatchesAndSerialsComeInWithTheOpeningStock)
{
    // The three flags of setFlags are models, batches and serials in that order, so each item here
    // is tracked in one different way.
    setFlags(kA, true, false, false);
    setFlags(kB, false, true, false);
    setFlags(kC, false, false, true);
    const Doc a = doc({at(kA, 4, 100)});
    addModel(a, 0, u"100"_s, kA, u"M1"_s, 4);
    ASSERT_EQ(postCode(a.header), BymPosted);
    const Doc b = doc({at(kB, 6, 100)});
    addBatch(b, 0, u"100"_s, kB, u"B1"_s, 6);
    ASSERT_EQ(postCode(b.header), BymPosted);
    const Doc c = doc({at(kC, 3, 100)});
    addSerials(c, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s, u"S3"_s});
    ASSERT_EQ(postCode(c.header), BymPosted);

    EXPECT_EQ(variantStock(u"SELECT Mojodi FROM Model_Inventory WHERE M_Code = 'M1' AND A_Code = '100'"_s),
              4);
    EXPECT_EQ(variantStock(u"SELECT Mojodi FROM Exp_Inventory WHERE BatchNo = 'B1'"_s), 6);
    EXPECT_EQ(variantStock(u"SELECT SUM(Mojodi) FROM S_Inventory WHERE K_Code = '10-023-00000003'"_s), 3);
    // The third posting took number -3, and its three serial rows hang on that note's id, one row
    // for each unit.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM S_Resid S JOIN H_Ghabz H ON H.Id_Ghabz = S.ID_Resid "
                    "WHERE H.NuGhabz = -3"_s),
              3);
    expectConsistent();
}

TEST_P(OpeningStockTest, VariantsMustAddUpAndSerialsAreCounted)
{
    setFlags(kC, false, false, true);
    setFlags(kB, false, true, false);
    // Taken after the flags are set and before the documents are made; temporary documents are not
    // part of the snapshot, so making them does not disturb it.
    const Written before = written();
    // Five units need five serial rows: four numbers, however they are spelt, do not make five.
    const Doc c = doc({at(kC, 5, 100)});
    addSerials(c, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s});
    EXPECT_EQ(postCode(c.header), BymPostingFailed);
    const Doc b = doc({at(kB, 5, 100)});
    addBatch(b, 0, u"100"_s, kB, u"B1"_s, 4);
    EXPECT_EQ(postCode(b.header), BymPostingFailed);
    EXPECT_EQ(written(), before);
    // The refused posting left its temporary document in place, so the fifth serial can be added
    // to the same line and the same header posted.
    addSerials(c, 0, u"100"_s, kC, {u"S5"_s});
    EXPECT_EQ(postCode(c.header), BymPosted);
    expectConsistent();
}

TEST_P(OpeningStockTest, TheOpeningStockAccountFollowsTheInventoryMethod)
{
    const struct {
        const char* what;
        QVariant accountingKind;
        bool summary;
    } cases[] = {
        {"periodic inventory", QVariant(), false},
        {"perpetual inventory, summary posting", 0, true},
        {"perpetual inventory, line by line", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database and post the same item into the same warehouse, which a
        // second time would be refused as already posted. Notes, stock figures and voucher lines
        // are therefore cleared first, the note lines before their headers.
        db->exec(u"DELETE FROM D_Resid"_s);
        db->exec(u"DELETE FROM H_Ghabz"_s);
        db->exec(u"UPDATE Inventory SET Mojodi = 0, BYearMojodi = 0, BYearArzesh = 0"_s);
        db->exec(u"DELETE FROM Sanad"_s);
        setCompany(c.accountingKind);
        db->exec(u"UPDATE Options SET Collaps = :C"_s, {{u"C"_s, int(c.summary)}});
        ASSERT_EQ(postCode(doc({at(kA, 2, 1000)}).header), BymPosted);
        QString account = kStockAccount;
        // Summary posting is looked at first because both perpetual cases have the same accounting
        // kind; what is left is the item's own account for line by line, and the opening-stock
        // account for periodic inventory.
        if (c.summary)
            account = kInventorySummary;
        else if (!c.accountingKind.isNull())
            // The item's own inventory account, the one sales will credit with their cost.
            account = db->scalar(u"SELECT Acc_Code FROM KalaAcc WHERE P_Code = :H AND K_Code = :K"_s,
                                 {{u"H"_s, kInventoryHeading}, {u"K"_s, kA}})
                          .toString();
        // Without this an item account that was not found would show only as a puzzling difference
        // in the voucher lines.
        EXPECT_FALSE(account.isEmpty());
        EXPECT_EQ(openingLines(), sorted({{account, 2000, 0}, {kCapital, 0, 2000}}));
    }
}

TEST_P(OpeningStockTest, SeveralShareholdersLeaveTheCapitalSideToTheUser)
{
    db->exec(u"INSERT INTO SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'الف'), ('2', 'ب')"_s);
    // A success code of its own: the posting is done, but the caller learns that sharing out the
    // capital is still to be made.
    ASSERT_EQ(postCode(doc({at(kA, 3, 1000)}).header), BymPostedCapitalLeft);
    // The voucher still balances: the credit waits on the opening balance account.
    EXPECT_EQ(openingLines(), sorted({{kStockAccount, 3000, 0}, {kOpeningBalance, 0, 3000}}));
}

TEST_P(OpeningStockTest, RefusalsWriteNothing)
{
    // This posting creates the opening voucher that one of the cases finalises, and it uses
    // another item so that the later documents for A are not refused as already posted.
    ASSERT_EQ(postCode(doc({at(kB, 1, 500)}).header), BymPosted);
    // Another workstation with a live session, holding the document it has open.
    auto elsewhere = inst->connect(u"Shop_1403"_s, {u"9"_s, u"outlet"_s, u"another-workstation"_s});
    const QString holdElsewhere = u"UPDATE TmpHFactor SET Holder_Session = %1"_s.arg(elsewhere->sessionId());
    // A setup may hold several statements, split at the semicolon and sent one by one, so no
    // literal inside may contain one. The first case writes to the master's Years through its
    // qualified name, which keeps the change on this connection and in the case's transaction.
    const struct {
        const char* what;
        QString setup;
        int expected;
    } cases[] = {
        {"a year after the company's first",
         "DELETE FROM VX_MDB.Years;"
         "INSERT INTO VX_MDB.Years (Co_Id, Year_Name, Year_DbNAme) VALUES (1, '1403', 'Shop_1403');"
         "INSERT INTO VX_MDB.Years (Co_Id, Year_Name, Year_DbNAme, Next_Year_Id) "
         "SELECT 1, '1402', 'Shop_1402', Year_Id FROM VX_MDB.Years WHERE lower(Year_DbNAme) = 'shop_1403'",
         BymNotFirstYear},
        {"no capital account", "UPDATE AutoHesab SET AccCode_Sarmayeh = NULL", BymNoCapitalAccount},
        {"several shareholders and no opening balance account",
         "INSERT INTO SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'الف'), ('2', 'ب');"
         "UPDATE AutoCode SET TarazeEftetahi = NULL",
         BymNoOpeningBalanceAccount},
        {"no opening-stock account", "UPDATE AutoCode SET Acc_Mojodi_begin_year = NULL", BymNoStockAccount},
        {"the opening voucher finalised", "UPDATE HeadS SET Fiexd = 1 WHERE A_Num = -1",
         BymOpeningVoucherFinal},
        {"a value of 0", "UPDATE TmpDFactor SET Price = 0", BymNothingToPost},
        {"the item without a stock row in the warehouse",
         "DELETE FROM Inventory WHERE A_Code = '101' AND K_Code = '10-023-00000001'", BymNothingToPost},
        {"a document another live workstation holds", holdElsewhere, BymHeldElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Doc d = doc({at(kA, 2, 1000, u"101"_s)});
        // Not committed on purpose: it ends with the loop body and takes the setup away with it,
        // so a case does not see the settings of the one before.
        engine::Transaction t(*db);
        for (const QString& s : c.setup.split(u';'))
            db->exec(s);
        // Read after the setup, because a setup can itself change what is counted, such as the
        // deleted stock row; the comparison is then about the refused call alone.
        const Written before = written();
        EXPECT_EQ(postCode(d.header), c.expected);
        EXPECT_EQ(written(), before);
        // The setting is put back with the case's transaction.
    }
}

TEST_P(OpeningStockTest, SecondPostingAndMissingHeaderAreRefused)
{
    ASSERT_EQ(postCode(doc({at(kA, 2, 1000)}).header), BymPosted);
    const Written before = written();
    // Quantity and price differ from the first posting; the same warehouse and item are enough for
    // the refusal.
    EXPECT_EQ(postCode(doc({at(kA, 1, 900)}).header), BymAlreadyPosted);
    // Twice in one document is twice as well.
    EXPECT_EQ(postCode(doc({at(kB, 1, 900), at(kB, 1, 900)}).header), BymAlreadyPosted);
    EXPECT_EQ(postCode(987654), BymNoTmpHeader);
    // A header without lines is told apart from a header that does not exist, which is the case
    // above.
    EXPECT_EQ(postCode(newHeader()), BymNothingToPost);
    EXPECT_EQ(written(), before);
}

TEST_P(OpeningStockTest, AnInterruptedPostingLeavesNothing)
{
    const Written before = written();
    for (const OpeningStage stage : {OpeningStage::NoteWritten, OpeningStage::VoucherPosted}) {
        // The hook throws when the posting reaches the stage under test, once after the note is
        // written and once after the voucher is posted, so both halves of the work must be undone.
        setOpeningStageHook([stage](OpeningStage at) {
            if (at == stage)
                throw std::runtime_error("stopped");
        });
        const Doc d = doc({at(kA, 2, 1000)});
        EXPECT_THROW(post(d.header), std::exception);
        // Cleared before the state is read and before the posting after the loop, which has to run
        // through.
        setOpeningStageHook({});
        EXPECT_EQ(written(), before);
        EXPECT_EQ(opening(kA), (Opening{0, 0, 0, 0}));
    }
    const engine::ProcResult r = post(doc({at(kA, 2, 1000)}).header);
    ASSERT_EQ(r.returnValue, BymPosted);
    // Two interrupted attempts used up no number: the first posting that completes still gets the
    // first opening number.
    EXPECT_EQ(r.output(u"NuGhabz"_s).toLongLong(), kOpeningNoteNumber);
}

TEST_P(OpeningStockTest, DeletionTakesBackExactlyWhatThePostingWrote)
{
    // The opening stock of B stays throughout, so the deletion of A has to pick its own lines out
    // of a voucher that both share.
    ASSERT_EQ(postCode(doc({at(kB, 1, 500)}).header), BymPosted);
    const Written before = written();
    const auto linesBefore = openingLines();
    ASSERT_EQ(postCode(doc({at(kA, 5, 1000)}).header), BymPosted);
    EXPECT_EQ(remove(kA), BymDeleted);
    EXPECT_EQ(written(), before);
    EXPECT_EQ(openingLines(), linesBefore);
    EXPECT_EQ(opening(kA), (Opening{0, 0, 0, 0}));
    expectConsistent();
    // After the deletion there is nothing left to take back, and a repeated call says so with its
    // own code.
    EXPECT_EQ(remove(kA), BymNoOpeningStock);
    // The warehouse and item can be given their opening stock again.
    EXPECT_EQ(postCode(doc({at(kA, 4, 1100)}).header), BymPosted);
    EXPECT_EQ(opening(kA), (Opening{4, 1100, 4, 4}));
    expectConsistent();
}

TEST_P(OpeningStockTest, DeletionRefusalsLeaveTheOpeningStockInPlace)
{
    setFlags(kC, false, false, true);
    ASSERT_EQ(postCode(doc({at(kA, 5, 1000)}).header), BymPosted);
    const Doc c = doc({at(kC, 3, 100)});
    addSerials(c, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s, u"S3"_s});
    ASSERT_EQ(postCode(c.header), BymPosted);
    // Three of A sold: taking five back would leave -3.
    ASSERT_TRUE(issue(doc({at(kA, 3, 1500)})).ok());
    // One more of C bought and the opening serial S1 sold: the goods stay at 3, the serial would not.
    const Doc more = doc({at(kC, 1, 100)});
    addSerials(more, 0, u"100"_s, kC, {u"S9"_s});
    ASSERT_TRUE(receive(more).ok());
    const Doc sale = doc({at(kC, 1, 150)});
    addSerials(sale, 0, u"100"_s, kC, {u"S1"_s});
    ASSERT_TRUE(issue(sale).ok());

    const Written before = written();
    EXPECT_EQ(remove(kA), BymGoodsWouldGoNegative);
    EXPECT_EQ(remove(kC), BymSerialIssued);
    // A still lacks the goods here, yet the code returned is the finalised voucher's: that check
    // comes before the one on the stock.
    db->exec(u"UPDATE HeadS SET Fiexd = 1 WHERE A_Num = -1"_s);
    EXPECT_EQ(remove(kA), BymDelOpeningVoucherFinal);
    db->exec(u"UPDATE HeadS SET Fiexd = 0 WHERE A_Num = -1"_s);
    // Turns the note into one carried over from another year. The kind of a note is not in the
    // snapshot, so this change does not upset the comparison below.
    db->exec(u"UPDATE H_Ghabz SET GH_Kind = :G WHERE NuGhabz = -1"_s, {{u"G"_s, GhOpeningCarried}});
    EXPECT_EQ(remove(kA), BymBroughtOver);
    EXPECT_EQ(written(), before);
    expectConsistent();
}

TEST_P(OpeningStockTest, ARefusedAttemptsLineGoesBackKeepingItsVariants)
{
    setFlags(kC, false, false, true);
    const Doc c = doc({at(kC, 2, 100)});
    addSerials(c, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s});
    EXPECT_EQ(
        db->call(u"Del_BY_TmpLine;1"_s, {{u"TmpHeader_id"_s, c.header}, {u"RowID"_s, c.rows[0]}}).returnValue,
        BymTmpLineRemoved);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :H"_s, {{u"H"_s, c.header}}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Serial WHERE TmpHeader_id = :H AND TmpDetail_RowId = 0"_s,
                    {{u"H"_s, c.header}}),
              2);
    EXPECT_EQ(
        db->call(u"Del_BY_TmpLine;1"_s, {{u"TmpHeader_id"_s, c.header}, {u"RowID"_s, c.rows[0]}}).returnValue,
        BymTmpLineMissing);
}

TEST_P(OpeningStockTest, TwoWorkstationsPostingAtOnce)
{
    // The same warehouse and item: one posts, the other is told it has its opening stock; two
    // warehouses: both post, under two numbers.
    const struct {
        const char* what;
        QString secondAnbar;
        int posted, refused;
    } cases[] = {{"one warehouse", u"100"_s, 1, 1}, {"two warehouses", u"101"_s, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both documents are made here, on the test's own connection, before the threads start;
        // the threads share nothing of the database but the rows they compete for.
        const Doc d1 = doc({at(kA, 1, 100)});
        const Doc d2 = doc({at(kA, 1, 100, c.secondAnbar)});
        std::atomic<int> posted{0}, refused{0};
        std::string e1, e2;
        // Each station opens its own connection. Exceptions are caught inside, since one that left
        // a thread would end the whole program, and each thread writes its own error string, read
        // after the join. A return code other than the two counted shows up as a wrong total.
        auto station = [this, &posted, &refused](qint64 tmpId, std::string* error) {
            try {
                auto con = inst->connect(u"Shop_1403"_s);
                const int code =
                    con->call(u"Sodore_BY_Mojodi;1"_s, {{u"TmpId"_s, tmpId}, {u"SBYM_Kind"_s, true}})
                        .returnValue;
                if (code == BymPosted)
                    ++posted;
                else if (code == BymAlreadyPosted)
                    ++refused;
            } catch (const std::exception& e) {
                *error = e.what();
            }
        };
        std::thread t1(station, d1.header, &e1);
        std::thread t2(station, d2.header, &e2);
        t1.join();
        t2.join();
        ASSERT_EQ(e1, "");
        ASSERT_EQ(e2, "");
        EXPECT_EQ(posted.load(), c.posted);
        EXPECT_EQ(refused.load(), c.refused);
        // With two warehouses both postings look for the next free number at the same moment; two
        // distinct numbers prove they did not take the same one.
        EXPECT_EQ(count(u"SELECT COUNT(DISTINCT NuGhabz) FROM H_Ghabz WHERE NuGhabz <= -1"_s), c.posted);
        expectConsistent();
        // Clears the way for the next case, which posts A into warehouse 100 again; a warehouse
        // without opening stock is passed over.
        for (const QString& anbar : {u"100"_s, u"101"_s})
            if (opening(kA, anbar).bym != 0)
                ASSERT_EQ(remove(kA, anbar), BymDeleted);
    }
}

OUTLET_ON_ALL_ENGINES(OpeningStockTest);

} // namespace
