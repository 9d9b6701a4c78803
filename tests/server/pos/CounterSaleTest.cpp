// Counter sales on both engines: the fixture sale row by row in both posting modes, each refusal with
// nothing written and no number used, a sale asked again, a correction changing lines and money, a
// deletion back to the state before the sale, and kind 4 of the invoice-change check.

#include "CounterSaleFixture.h"

#include "server/accounts/OperationVoucher.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/core/UsageChecks.h"
#include "server/documents/EditBillProcedures.h"
#include "server/engine/Numbering.h"
#include "support/LostCommit.h"
#include "support/LostIssueCuts.h"

#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

// The accessors are public so that the free functions below and the refusal table's lambdas, which
// are handed the test as a parameter, can reach its connections.
class CounterSaleTest : public CounterSaleFixture
{
public:
    engine::Connection& year() { return *db; }
    // Connects without naming a year database, which is where the Years table is reached. Each
    // call opens a connection that the caller owns, so a temporary closes it at the end of the
    // statement.
    std::unique_ptr<engine::Connection> master() { return inst->connect(); }
};

// The fixture sale's articles, summary mode, periodic inventory: the sale's as the issuing tests post it,
// then its money against the customer: cash and the cheque on the cashier, the card deduction on its card.
const std::vector<IssuingFixture::Article> kSaleArticles = {
    {IssuingFixture::kDebtor, 5150, 0},
    {u"40030001"_s, 0, 5500},
    {u"40030003"_s, 300, 0},
    {u"40030003"_s, 200, 0},
    {u"20010008"_s, 0, 100},
    {u"40020001"_s, 0, 50},
    {CounterSaleFixture::kCashierAcc, 3000, 0},
    {IssuingFixture::kDebtor, 0, 3000},
    {CounterSaleFixture::kCashierAcc, 1150, 0},
    {IssuingFixture::kDebtor, 0, 1150},
    {CounterSaleFixture::kCardAcc, 1000, 0},
    {IssuingFixture::kDebtor, 0, 1000},
};

// Both rounds run on the same database without a reset. The second round therefore starts with
// less stock and with number 1 already used, and its expectations are relative or chosen by round.
TEST_P(CounterSaleTest, FixtureSaleWritesEachRowInBothPostingModes)
{
    for (const bool postNow : {true, false}) {
        SCOPED_TRACE(postNow ? "posted when issued" : "posted by the settlement");
        const Doc d = fixtureSale();
        const qint64 receipt = fixtureReceipt();
        // Read again in each round, because the round before has already taken goods out.
        const double stockA = stock(kA), stockB = stock(kB);
        const auto r = sell(d.header, receipt, int(postNow));
        ASSERT_GE(r.returnValue, 0);
        const qint64 rNu = r.output(u"R_Nu"_s).toLongLong();
        EXPECT_EQ(rNu, postNow ? 1 : 2);
        EXPECT_EQ(r.output(u"R_NuOnDAte"_s).toLongLong(), rNu);
        // A sale posted at once returns its voucher's number, which is above zero; one left for
        // the settlement returns exactly 0.
        EXPECT_EQ(postNow, r.returnValue > 0);

        const engine::ResultSet h = db->query(uR"sql(
            SELECT SumPrice, SumTakhfif, UnTakhfif, Sum_Tax, Tot_Af, Tot_Ka, Tot_Price, Tot_Vajh, Debit_AccCode,
                Cash_Code, Cashier_Code, PSh_ID, WithSaveSanadForosh, Nu_Havaleh, Tmp_Id, R_FDate, B_Name, Is_Paid
            FROM H_Tillery WHERE R_Nu = :Nu)sql"_s,
                                              {{u"Nu"_s, rNu}});
        ASSERT_EQ(h.rowCount(), 1);
        const engine::Row& row = h.rows[0];
        const auto rials = [](const QVariant& v) { return double(v.toLongLong()) / 10000.0; };
        // The amounts add up as 5,500 - 300 - 200 + 100 + 50 - 0 = 5,150, and the money received
        // equals that total.
        EXPECT_EQ((std::vector<double>{rials(row[0]), rials(row[1]), rials(row[2]), rials(row[3]),
                                       rials(row[4]), rials(row[5]), rials(row[6]), rials(row[7])}),
                  (std::vector<double>{5500, 300, 200, 100, 50, 0, 5150, 5150}));
        EXPECT_EQ(row[8].toString(), kDebtor);
        EXPECT_EQ(row[9].toString(), kStation);
        EXPECT_EQ(row[10].toString(), kCashierCode);
        EXPECT_EQ(row[11].toInt(), kShift);
        EXPECT_EQ(row[12].toInt(), int(postNow));
        // The stored note number has to be the one the till was told, since the till prints or
        // shows the answer and not the row.
        EXPECT_EQ(row[13].toLongLong(), r.output(u"Nu_Havaleh"_s).toLongLong());
        // The temporary invoice's id stays on the sale after the invoice itself is gone; this is
        // what lets a lost answer be looked up later.
        EXPECT_EQ(row[14].toLongLong(), d.header);
        EXPECT_EQ(row[15].toString(), u"1404/01/01"_s);
        EXPECT_EQ(row[16].toString(), u"مشتري"_s);
        // A new sale is not settled yet, which keeps it open to correction and deletion.
        EXPECT_EQ(row[17].toInt(), 0);

        // Lines keep their temporary RowIDs; the award line is kept and outside the amounts.
        const engine::ResultSet lines = db->query(uR"sql(
            SELECT RowID, K_Kind, K_Code, K_Qty1, Price_Tillery, Price_Takhfif, Sum_Price, Sum_Takhfif, Tax
            FROM D_Tillery WHERE Id_R = (SELECT R_ID FROM H_Tillery WHERE R_Nu = :Nu) ORDER BY RowID)sql"_s,
                                                  {{u"Nu"_s, rNu}});
        ASSERT_EQ(lines.rowCount(), 3);
        // The rows are compared in RowID order with the ids the fixture document recorded when its
        // lines were added.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lines.rows[i][0].toLongLong(), d.rows[size_t(i)]);
        EXPECT_EQ(lines.rows[0][1].toString(), u"F"_s);
        EXPECT_EQ(lines.rows[0][2].toString(), kA);
        EXPECT_EQ(rials(lines.rows[0][4]), 1500);
        // The line has 2 units at 1,500, which gives 3,000; its discount of 300 comes to 150 for
        // each unit.
        EXPECT_EQ(rials(lines.rows[0][5]), 150) << "the discount per unit";
        EXPECT_EQ(rials(lines.rows[0][6]), 3000);
        EXPECT_EQ(rials(lines.rows[0][7]), 300);
        EXPECT_EQ(rials(lines.rows[0][8]), 100);
        EXPECT_EQ(lines.rows[2][1].toString(), u"A"_s);

        const engine::ResultSet money = db->query(uR"sql(
            SELECT PV_kind, PV_Price, PV_DtAcc, PV_Serial, PV_ShDate FROM Pos_Vajh
            WHERE R_Id = (SELECT R_ID FROM H_Tillery WHERE R_Nu = :Nu) ORDER BY PV_RowID)sql"_s,
                                                  {{u"Nu"_s, rNu}});
        ASSERT_EQ(money.rowCount(), 3);
        // Ordered by PV_RowID, the money lines come out as the receipt was filled: cash, cheque,
        // card deduction.
        EXPECT_EQ(
            (std::vector<int>{money.rows[0][0].toInt(), money.rows[1][0].toInt(), money.rows[2][0].toInt()}),
            (std::vector<int>{0, 1, 4}));
        EXPECT_EQ(rials(money.rows[1][1]), 1150);
        EXPECT_EQ(money.rows[1][3].toString(), u"885511"_s);
        // The cheque was entered with 2025-04-20, which is the 31st day after and including
        // 2025-03-21, the first day of 1404.
        EXPECT_EQ(money.rows[1][4].toString(), u"1404/01/31"_s) << "a cheque keeps its due date";
        EXPECT_EQ(money.rows[2][2].toString(), kCardAcc);

        // The note of a counter sale, the stock it took, the addition on the sale's link row.
        EXPECT_EQ(count(u"SELECT GH_Kind FROM H_Ghabz WHERE Type_ghabz = 1 AND NuGhabz = %1"_s.arg(
                      row[13].toLongLong())),
                  5);
        // Two units of A are sold and one more goes out on the award line, so the stock falls by 3
        // although the line amounts count 2.
        EXPECT_EQ(stock(kA), stockA - 3);
        EXPECT_EQ(stock(kB), stockB - 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_OU_F F JOIN H_Tillery H ON F.F_LinkID = H.IdLinkNumber "
                        "WHERE H.R_Nu = %1"_s.arg(rNu)),
                  1);
        // Issuing uses up both temporary documents; a receipt left behind could otherwise be
        // offered for another sale.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = %1"_s.arg(d.header)), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = %1"_s.arg(receipt)), 0);

        if (!postNow) {
            // An empty list proves that no voucher line hangs on the sale's link row, which the
            // check after the settlement would not show.
            EXPECT_EQ(saleArticles(rNu), std::vector<Article>{}) << "nothing posted yet";
            // The settlement's posting of the shift, station and cashier gives the same articles.
            engine::Transaction t(*db);
            // The posting works on the caller's connection, so the transaction is opened before it
            // and committed here once it has answered.
            const PostedSale posted = postUnpostedCounterSales(*db, kShift, kStation, kCashierCode, 0);
            t.commit();
            ASSERT_EQ(posted.code, 0);
            EXPECT_GT(posted.mNum, 0);
            // The flag was 0 after issuing and turns to 1 with the posting, so the sale no longer
            // counts as unposted.
            EXPECT_EQ(count(u"SELECT WithSaveSanadForosh FROM H_Tillery WHERE R_Nu = %1"_s.arg(rNu)), 1);
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_OU_F F JOIN H_Tillery H ON F.F_LinkID = H.IdLinkNumber "
                            "WHERE H.R_Nu = %1"_s.arg(rNu)),
                      1)
                << "the addition follows the sale to its voucher's link row";
        }
        // Reached by both rounds: whichever way the sale was posted, the same twelve articles have
        // to result.
        EXPECT_EQ(saleArticles(rNu), sorted(kSaleArticles));
        expectConsistent();
    }
}

// What one refusal changes before the sale is issued.
struct SaleRefusal {
    // The text names the case in the test's trace. The code is the return value that the selling
    // call has to give.
    const char* what;
    int code;
    // Either changes the database or replaces one of the three arguments through its reference.
    // The id of the invoice and of the receipt come in valid, and the posting mode comes in as 0.
    std::function<void(CounterSaleTest&, qint64& tmp, qint64& receipt, QVariant& withSanad)> arrange;
};

TEST_P(CounterSaleTest, EachRefusalAnswersItsCodeWritesNothingAndUsesNoNumber)
{
    using T = CounterSaleTest;
    // Each case breaks one condition of an otherwise good sale, so the code it gets can be put
    // down to that condition alone.
    const std::vector<SaleRefusal> cases = {
        {"no temporary invoice", SaleNothingToIssue,
         [](T&, qint64& tmp, qint64&, QVariant&) { tmp = 987654; }},
        {"no line", SaleNothingToIssue,
         [](T& t, qint64& tmp, qint64&, QVariant&) {
             // The header stays and only its lines go: an empty invoice gets the same answer as a
             // missing one.
             t.year().exec(u"DELETE FROM TmpDFactor WHERE Id = %1"_s.arg(tmp));
         }},
        {"the shift is closed", SaleShiftClosed,
         [](T& t, qint64&, qint64&, QVariant&) {
             t.year().exec(u"UPDATE Pos_ShiftH SET CloseAtDate = '2025-03-21 20:00:00'"_s);
         }},
        {"the station has the cashier's closing row", SaleShiftClosed,
         [](T& t, qint64&, qint64&, QVariant&) {
             // The literals repeat the fixture's shift 1, station 1 and cashier 7. The shift
             // itself stays open; the closing row for this station and cashier is enough to refuse
             // the sale.
             t.year().exec(
                 uR"sql(INSERT INTO Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code) VALUES (1, '1', '7'))sql"_s);
         }},
        {"a line without a price", SaleBadLine,
         [](T& t, qint64& tmp, qint64&, QVariant&) {
             // The condition on K_Kind leaves the award line out, so the refusal comes from the
             // sold lines.
             t.year().exec(u"UPDATE TmpDFactor SET Price = 0 WHERE Id = %1 AND K_Kind = 'F'"_s.arg(tmp));
         }},
        {"no such receipt", SaleNoReceipt, [](T&, qint64&, qint64& receipt, QVariant&) { receipt = 987654; }},
        {"a cash line into a heading", SaleBadMoneyLine,
         [](T& t, qint64&, qint64& receipt, QVariant&) {
             // The account is changed directly in the temporary receipt, past the procedure that
             // normally adds money lines, so the issue itself has to catch it.
             t.year().exec(
                 u"UPDATE TmpDVajh SET Dt_Acc = '10020001' WHERE V_Id = %1 AND V_kind = '0'"_s.arg(receipt));
         }},
        {"a cashier without an account, posting now", SaleBadMoneyLine,
         [](T& t, qint64&, qint64&, QVariant& withSanad) {
             // The sale is set to post now because the cashier's account is what cash is posted
             // to.
             t.year().exec(u"UPDATE Cashier SET Chr_AccCode = NULL"_s);
             withSanad = 1;
         }},
        {"the sales account missing, posting now", SaleHeadingMissing,
         [](T& t, qint64&, qint64&, QVariant& withSanad) {
             t.year().exec(u"UPDATE AutoHesab SET Acc_Fo_Kolly = NULL"_s);
             withSanad = 1;
         }},
        {"more than the stock", SaleGoodsShort,
         [](T& t, qint64& tmp, qint64&, QVariant&) {
             // 50 units are asked for where the fixture holds 5 of B.
             t.year().exec(
                 u"UPDATE TmpDFactor SET K_Qty1 = 50 WHERE Id = %1 AND K_Code = '%2'"_s.arg(tmp).arg(kB));
         }},
        {"a correction's copy as a new sale", SaleFailed,
         [](T& t, qint64& tmp, qint64&, QVariant&) {
             // Src_R_ID marks the invoice as the copy of an issued sale. Such a copy may go
             // through the correction but not become a second sale.
             t.year().exec(u"UPDATE TmpHFactor SET Src_R_ID = 1 WHERE Id = %1"_s.arg(tmp));
         }},
        {"the closed year", SaleYearClosed,
         [](T& t, qint64&, qint64&, QVariant&) {
             // The closing marks of a year live in the installation's own database, not in the
             // year database, hence the other connection.
             t.master()->exec(u"UPDATE Years SET Create_Next_Year = 1, Trans_Hesab = 1"_s);
         }},
    };
    for (const SaleRefusal& c : cases) {
        SCOPED_TRACE(c.what);
        const Doc d = fixtureSale();
        qint64 tmp = d.header;
        qint64 receipt = fixtureReceipt();
        QVariant withSanad = 0;
        c.arrange(*this, tmp, receipt, withSanad);
        // The snapshot is taken after the case has made its change, so that the change itself does
        // not count as something the refused call wrote.
        const SaleState before = saleState();
        const qint64 numbers = counter(u"H_Tillery.R_Nu"_s);
        EXPECT_EQ(sell(tmp, receipt, withSanad).returnValue, c.code);
        EXPECT_EQ(saleState(), before);
        // The counter is compared as well as the rows: a number drawn and then dropped would leave
        // the rows equal but a gap before the next sale.
        EXPECT_EQ(counter(u"H_Tillery.R_Nu"_s), numbers);
        // Back to the fixture's state for the next case.
        db->exec(u"DELETE FROM TmpHFactor"_s);
        // These statements undo the changes of the cases above by hand. A new case that touches
        // another table or column needs its own undo here, or the cases after it may be refused
        // for the wrong reason.
        db->exec(u"DELETE FROM TmpHVajh"_s);
        db->exec(u"DELETE FROM Pos_ShiftD"_s);
        db->exec(u"UPDATE Pos_ShiftH SET CloseAtDate = NULL"_s);
        db->exec(u"UPDATE Cashier SET Chr_AccCode = :A"_s, {{u"A"_s, kCashierAcc}});
        db->exec(u"UPDATE AutoHesab SET Acc_Fo_Kolly = '40030001'"_s);
        // With the year left closed, a case added after this one would get the closed year's code.
        inst->connect()->exec(u"UPDATE Years SET Create_Next_Year = 0, Trans_Hesab = 0"_s);
    }
}

// A till that lost its connection after the commit asks again: nothing is issued twice, and the answer
// names the sale.
TEST_P(CounterSaleTest, SaleAskedAgainIsNotIssuedTwiceAndNamesItsNumbers)
{
    const Doc d = fixtureSale();
    // The receipt is made inside the call and its id is not kept, as the issue uses it up.
    const auto first = sell(d.header, fixtureReceipt(), 1);
    ASSERT_GT(first.returnValue, 0);
    const SaleState after = saleState();
    // Receipt 0 does not exist, yet the answer is not the one for a missing receipt: an invoice
    // already issued is recognised first.
    const auto again = sell(d.header, 0, 1);
    EXPECT_EQ(again.returnValue, SaleNothingToIssue);
    EXPECT_EQ(again.output(u"R_Nu"_s).toLongLong(), first.output(u"R_Nu"_s).toLongLong());
    // The first call gave the voucher number as its return value. The repeated call has a refusal
    // code there, so the number comes in the NuSanad output instead.
    EXPECT_EQ(again.output(u"NuSanad"_s).toLongLong(), first.returnValue);
    EXPECT_EQ(saleState(), after);
}

// A till that lost the issue's answer learns what became of its sale from the temporary invoice's id: the
// connection cut right after the commit, right before it, and not at all; each answered with the truth and
// nothing issued twice.
TEST_P(CounterSaleTest, TheOutcomeOfASaleWhoseAnswerWasLostIsReadByItsTemporaryInvoice)
{
    enum class Cut { None, BeforeCommit, AfterCommit };
    // Reads through a select function rather than a procedure and gives one row with the state,
    // the sale's number and its voucher number.
    const auto outcome = [this](qint64 tmp) {
        return year().selectFunction(u"TmpSaleOutcome"_s, {{u"TmpId"_s, tmp}});
    };
    for (const Cut cut : {Cut::None, Cut::BeforeCommit, Cut::AfterCommit}) {
        SCOPED_TRACE(int(cut));
        const Doc d = fixtureSale();
        const qint64 receipt = fixtureReceipt();
        const SaleState before = saleState();
        const qint64 numbers = counter(u"H_Tillery.R_Nu"_s);
        // An optional lets the uncut round go through the same code without a cutter, and lets the
        // cutter be removed at a chosen point.
        std::optional<testsupport::LostCommit> cutter;
        if (cut != Cut::None)
            cutter.emplace(cut == Cut::AfterCommit);
        bool lost = false;
        qint64 answered = 0;
        try {
            answered = sell(d.header, receipt, 1).output(u"R_Nu"_s).toLongLong();
        } catch (const engine::EngineError& e) {
            // An engine error that is not a lost connection leaves this false, and the comparison
            // below then fails for both cut rounds.
            lost = e.connectionLost();
        }
        // Removed before the look-up, so that the statements that follow run without the cut.
        cutter.reset();
        EXPECT_EQ(lost, cut != Cut::None);

        const engine::ResultSet o = outcome(d.header);
        ASSERT_EQ(o.rowCount(), 1);
        // From the till's side both cuts look alike, a lost connection; only the outcome tells
        // them apart. Here nothing was committed, so the invoice is still temporary, no number is
        // named and the books are as before.
        if (cut == Cut::BeforeCommit) {
            EXPECT_EQ(o.value(0, u"State"_s).toInt(), SaleOutcomeTemporary);
            EXPECT_TRUE(o.value(0, u"R_Nu"_s).isNull());
            EXPECT_EQ(saleState(), before);
            EXPECT_EQ(counter(u"H_Tillery.R_Nu"_s), numbers);
            // Nothing happened: sent again, it issues.
            ASSERT_GE(sell(d.header, receipt, 1).returnValue, 0);
            // The same invoice and receipt can be sent again unchanged, and the outcome then moves
            // from temporary to issued.
            EXPECT_EQ(outcome(d.header).value(0, u"State"_s).toInt(), SaleOutcomeIssued);
        } else {
            EXPECT_EQ(o.value(0, u"State"_s).toInt(), SaleOutcomeIssued);
            // The counter stood at numbers before the sale, so the sale has to carry the one after
            // it.
            EXPECT_EQ(o.value(0, u"R_Nu"_s).toLongLong(), numbers + 1);
            EXPECT_FALSE(o.value(0, u"NuSanad"_s).isNull());
            if (cut == Cut::None) {
                // Checked for the uncut round alone, because in the cut round the variable still
                // holds its starting 0.
                EXPECT_EQ(answered, numbers + 1);
            }
        }
        // One sale of the temporary invoice, one number used, whatever the cut.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery WHERE Tmp_Id = %1"_s.arg(d.header)), 1);
        // Holds for the round cut before the commit too, since the sale sent again took the one
        // number.
        EXPECT_EQ(counter(u"H_Tillery.R_Nu"_s), numbers + 1);
    }
    // An id that no invoice ever had gets a state of its own, distinct from temporary and from
    // issued.
    EXPECT_EQ(outcome(987654).value(0, u"State"_s).toInt(), SaleOutcomeGone);
}

// Takes the sale's number and the ids of the two edited copies. The day's number, the note's
// number and the voucher's number go in as null.
engine::ProcResult correct(CounterSaleTest& t, qint64 rNu, qint64 tmp, qint64 receipt)
{
    return t.year().call(u"Correction_F_Store;1"_s, {{u"R_Nu"_s, rNu},
                                                     {u"F_TmpID"_s, tmp},
                                                     {u"V_TmpID"_s, receipt},
                                                     {u"R_NuOnDAte"_s, QVariant()},
                                                     {u"Nu_Havaleh"_s, QVariant()},
                                                     {u"NuSanad"_s, QVariant()}});
}

std::pair<qint64, qint64> copyOf(CounterSaleTest& t, qint64 rNu)
{
    // The invoice has to be copied first, because the copy of the receipt is asked for by the
    // temporary invoice's id.
    const qint64 tmp =
        t.year()
            .call(u"Create_View_Tillery;1"_s, {{u"R_Nu"_s, rNu},
                                               {u"Ch_Code"_s, CounterSaleFixture::kStation},
                                               {u"Chr_Code"_s, CounterSaleFixture::kCashierCode},
                                               {u"CallForBfo"_s, 0}})
            .returnValue;
    const qint64 receipt =
        t.year()
            .call(u"New_TmpH_Daryaft_VajhPOS;1"_s, {{u"TmpHFoID"_s, tmp},
                                                    {u"Ch_Code"_s, CounterSaleFixture::kStation},
                                                    {u"Chr_Code"_s, CounterSaleFixture::kCashierCode}})
            .returnValue;
    // Both values are handed on as the procedures returned them. A test that needs usable copies
    // checks that they are above zero.
    return {tmp, receipt};
}

// A counter sale's correction whose answer was lost at the commit: the look-up tells the sale's number, the
// correction sent again answers "nothing to issue" naming it and writes nothing, the books change as by one
// clean correction.
TEST_P(CounterSaleTest, ACorrectionWhoseAnswerWasLostIsToldAsItStands)
{
    std::map<qint64, std::pair<qint64, qint64>> copies; // copy: the sale and the receipt's copy
    // Describes to the shared runner how to make one case, send it, look up its outcome and
    // recognise the answer to a repeat. The runner is given the copy's id alone, so the sale and
    // receipt that belong to it are found through the map.
    const testsupport::LostIssueKind kind{
        "counter sale correction",
        [&] {
            // Each case gets a sale of its own, posted at once, so that one correction cannot
            // disturb the next.
            const auto sold = sell(fixtureSale().header, fixtureReceipt(), 1);
            EXPECT_GE(sold.returnValue, 0);
            const qint64 rNu = sold.output(u"R_Nu"_s).toLongLong();
            const auto [tmp, receipt] = copyOf(*this, rNu);
            // Has to be stored before the id is returned, as the sending lambda looks both values
            // up by it.
            copies[tmp] = {rNu, receipt};
            return tmp;
        },
        [&](qint64 tmp) { return correct(*this, copies[tmp].first, tmp, copies[tmp].second); },
        u"TmpSaleCorrectionOutcome"_s,
        server::core::TmpBecameCounterSaleCorrection,
        SaleNothingToIssue,
        [&](const engine::ProcResult& r) { return r.output(u"R_Nu"_s).toString(); }};
    // The tables listed are those whose contents the runner compares, from the sale, its note and
    // voucher to the temporary documents and the record of issued ones.
    testsupport::runLostIssueCuts(year(), {kind},
                                  {u"H_Tillery"_s, u"D_Tillery"_s, u"H_Ghabz"_s, u"D_Havaleh"_s, u"Sanad"_s,
                                   u"TmpHFactor"_s, u"TmpDFactor"_s, u"TmpHVajh"_s, u"Tmp_Issued"_s});
}

TEST_P(CounterSaleTest, CorrectionReplacesLinesMoneyStockAndArticlesUnderItsNumbers)
{
    for (const bool postNow : {true, false}) {
        SCOPED_TRACE(postNow ? "posted" : "unposted");
        const Doc d = fixtureSale();
        const auto sold = sell(d.header, fixtureReceipt(), int(postNow));
        ASSERT_GE(sold.returnValue, 0);
        const qint64 rNu = sold.output(u"R_Nu"_s).toLongLong();
        // Kept because the sale's number survives the correction while its id does not; the old id
        // is needed later to show that no line still hangs on it.
        const qint64 rId = count(u"SELECT R_ID FROM H_Tillery WHERE R_Nu = %1"_s.arg(rNu));
        // Read after the sale, so the expectations below speak of what the correction alone
        // changes.
        const double stockA = stock(kA), stockB = stock(kB);

        const auto [tmp, receipt] = copyOf(*this, rNu);
        ASSERT_GT(tmp, 0);
        ASSERT_GT(receipt, 0);
        // The copy is the sale: its totals, its lines, its addition and its money.
        EXPECT_EQ(totals(tmp).totPrice, 5150);
        EXPECT_EQ(totals(tmp).sumTakhfif, 300);
        // Two sold lines and the award line.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = %1"_s.arg(tmp)), 3);
        // The copied lines have RowIDs of their own, so an award line still pointing at the issued
        // sale's row would not be counted here.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = %1 AND KAward_PId IN "
                        "(SELECT RowID FROM TmpDFactor WHERE Id = %1)"_s.arg(tmp)),
                  1)
            << "the award line names its copied parent";
        // The stored amount is compared directly, hence the factor of 10,000.
        EXPECT_EQ(count(u"SELECT Tot_Vajh FROM TmpHVajh WHERE Id_Vajh = %1"_s.arg(receipt)), 5150 * 10000);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = %1"_s.arg(receipt)), 3);

        // B goes; the money becomes one cash line of the new amount.
        db->exec(u"DELETE FROM TmpDFactor WHERE Id = %1 AND K_Code = '%2'"_s.arg(tmp).arg(kB));
        // The copied cash, cheque and card lines are all removed, because they still add up to the
        // old 5,150.
        db->exec(u"DELETE FROM TmpDVajh WHERE V_Id = %1"_s.arg(receipt));
        // B was worth 2,500, and 5,150 - 2,500 leaves 2,650: 3,000 - 300 - 200 + 100 + 50.
        addMoney(receipt, {u"0"_s, 2650, kCashBox, {}});
        const auto fixed = correct(*this, rNu, tmp, receipt);
        ASSERT_GE(fixed.returnValue, 0);
        EXPECT_EQ(fixed.output(u"R_Nu"_s).toLongLong(), rNu);

        const qint64 newId = count(u"SELECT R_ID FROM H_Tillery WHERE R_Nu = %1"_s.arg(rNu));
        EXPECT_NE(newId, rId) << "a corrected sale takes a new id";
        EXPECT_EQ(count(u"SELECT Tot_Price FROM H_Tillery WHERE R_Nu = %1"_s.arg(rNu)), 2650 * 10000);
        // The number within the day is kept like the sale's own number, so the correction draws
        // nothing new from that count.
        EXPECT_EQ(count(u"SELECT R_NuOnDAte FROM H_Tillery WHERE R_Nu = %1"_s.arg(rNu)),
                  sold.output(u"R_NuOnDAte"_s).toLongLong());
        EXPECT_EQ(count(u"SELECT Nu_Havaleh FROM H_Tillery WHERE R_Nu = %1"_s.arg(rNu)),
                  sold.output(u"Nu_Havaleh"_s).toLongLong())
            << "the note keeps its number";
        // The line of A and its award line remain.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Tillery WHERE Id_R = %1"_s.arg(newId)), 2);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Pos_Vajh WHERE R_Id = %1"_s.arg(newId)), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Tillery WHERE Id_R = %1"_s.arg(rId)), 0);
        // The correction gives back the old goods and takes the new ones. A goes back by 3 and out
        // by 3, while the one unit of B stays returned.
        EXPECT_EQ(stock(kA), stockA);
        EXPECT_EQ(stock(kB), stockB + 1);
        EXPECT_EQ(count(u"SELECT WithSaveSanadForosh FROM H_Tillery WHERE R_Nu = %1"_s.arg(rNu)),
                  int(postNow))
            << "a correction keeps the sale's posting mode";
        // Both sides come to 5,800: 2,650 + 300 + 200 + 2,650 in debit and 3,000 + 100 + 50 +
        // 2,650 in credit. An unposted sale stays without articles after its correction.
        const std::vector<Article> expected = postNow ? sorted({{kDebtor, 2650, 0},
                                                                {u"40030001"_s, 0, 3000},
                                                                {u"40030003"_s, 300, 0},
                                                                {u"40030003"_s, 200, 0},
                                                                {u"20010008"_s, 0, 100},
                                                                {u"40020001"_s, 0, 50},
                                                                {kCashierAcc, 2650, 0},
                                                                {kDebtor, 0, 2650}})
                                                      : std::vector<Article>{};
        EXPECT_EQ(saleArticles(rNu), expected);
        // A replaced sale must not leave its former link row behind, or the number would lead to
        // two sets of articles.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM LinkNumber WHERE NuTillery = %1"_s.arg(rNu)), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = %1"_s.arg(tmp)), 0);
        // The count covers the whole table, as neither the sale's receipt nor the correction's may
        // remain.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHVajh"_s), 0);
        expectConsistent();
    }
}

// Two workstations each copy a sale; the first correction stands and the second copy, made before it, is
// refused with nothing changed.
TEST_P(CounterSaleTest, CopyMadeBeforeAnotherCorrectionIsRefused)
{
    const Doc d = fixtureSale();
    const qint64 rNu = sell(d.header, fixtureReceipt(), 1).output(u"R_Nu"_s).toLongLong();
    // Both copies are taken from the same state of the sale, before either correction.
    const auto [first, firstReceipt] = copyOf(*this, rNu);
    const auto [second, secondReceipt] = copyOf(*this, rNu);
    ASSERT_GE(correct(*this, rNu, first, firstReceipt).returnValue, 0);
    // Taken after the first correction, so that its changes count as the state to be kept.
    const SaleState before = saleState();
    // Accepting the second copy would silently overwrite the first workstation's changes, as it
    // was made from lines and money that no longer stand.
    EXPECT_EQ(correct(*this, rNu, second, secondReceipt).returnValue, SaleFailed);
    EXPECT_EQ(saleState(), before);
}

TEST_P(CounterSaleTest, SettledSaleIsNeitherCopiedCorrectedNorDeleted)
{
    const Doc d = fixtureSale();
    const auto sold = sell(d.header, fixtureReceipt(), 1);
    const qint64 rNu = sold.output(u"R_Nu"_s).toLongLong();
    // The copies have to be made before the sale is marked as settled, because the copying
    // procedure refuses a settled sale.
    const auto [tmp, receipt] = copyOf(*this, rNu);
    // The update needs no condition, since the test has issued a single sale.
    db->exec(u"UPDATE H_Tillery SET Is_Paid = 1"_s);
    const SaleState before = saleState();
    EXPECT_EQ(correct(*this, rNu, tmp, receipt).returnValue, SaleLocked);
    EXPECT_EQ(db->call(u"Create_View_Tillery;1"_s, {{u"R_Nu"_s, rNu}}).returnValue, ViewSaleSettled);
    EXPECT_EQ(db->call(u"Del_F_Store;1"_s, {{u"R_Nu"_s, rNu}}).returnValue, DeleteSettled);
    EXPECT_EQ(saleState(), before);
    // A number 5 above the only sale belongs to none, and each of the three procedures has its own
    // code for that.
    EXPECT_EQ(db->call(u"Create_View_Tillery;1"_s, {{u"R_Nu"_s, rNu + 5}}).returnValue, ViewSaleNotFound);
    EXPECT_EQ(correct(*this, rNu + 5, tmp, receipt).returnValue, SaleNotFound);
    EXPECT_EQ(db->call(u"Del_F_Store;1"_s, {{u"R_Nu"_s, rNu + 5}}).returnValue, DeleteNotFound);
    db->exec(u"UPDATE H_Tillery SET Is_Paid = 0"_s);
    // With the settlement mark taken off again, the refusals that follow come from the final
    // voucher. The correction answers the same code as for a settled sale; the deletion tells the
    // two apart.
    db->exec(u"UPDATE HeadS SET Fiexd = 1"_s);
    EXPECT_EQ(correct(*this, rNu, tmp, receipt).returnValue, SaleLocked);
    EXPECT_EQ(db->call(u"Del_F_Store;1"_s, {{u"R_Nu"_s, rNu}}).returnValue, DeleteVoucherFinal);
    EXPECT_EQ(saleState(), before);
    // A closed year's sales stay as they are.
    db->exec(u"UPDATE HeadS SET Fiexd = 0"_s);
    // The voucher was opened again just before, so the closed year is the one reason left to
    // refuse.
    inst->connect()->exec(u"UPDATE Years SET Create_Next_Year = 1, Trans_Hesab = 1"_s);
    EXPECT_EQ(correct(*this, rNu, tmp, receipt).returnValue, SaleYearClosed);
    EXPECT_EQ(db->call(u"Del_F_Store;1"_s, {{u"R_Nu"_s, rNu}}).returnValue, DeleteYearClosed);
    EXPECT_EQ(saleState(), before);
}

TEST_P(CounterSaleTest, DeletionRestoresTheStateBeforeTheSale)
{
    for (const bool postNow : {true, false}) {
        SCOPED_TRACE(postNow ? "posted" : "unposted");
        const Doc d = fixtureSale();
        const qint64 receipt = fixtureReceipt();
        // Taken while the temporary invoice and receipt still exist. In the second round it also
        // contains what the first left behind, such as its voucher header.
        const SaleState before = saleState();
        const auto sold = sell(d.header, receipt, int(postNow));
        ASSERT_GE(sold.returnValue, 0);
        ASSERT_EQ(db->call(u"Del_F_Store;1"_s, {{u"R_Nu"_s, sold.output(u"R_Nu"_s)}}).returnValue,
                  SaleDeleted);
        // The members that are expected to differ are overwritten from the earlier snapshot, and
        // the rest is compared in one step. A member added to the snapshot is thus checked unless
        // it is excepted here.
        SaleState after = saleState();
        // The temporary documents were issued and stay gone, the note's number stays used and the day's
        // voucher stays open without the sale's lines; the rest is as before the sale.
        after.issued.tmpHeaders = before.issued.tmpHeaders;
        after.issued.tmpLines = before.issued.tmpLines;
        after.issued.noteNumber = before.issued.noteNumber;
        after.issued.vouchers = before.issued.vouchers;
        after.receipts = before.receipts;
        EXPECT_EQ(after, before);
        // The voucher may stay, but its lines may not; the count is read straight from the table,
        // past the adjusted snapshot.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad"_s), before.issued.voucherLines);
        expectConsistent();
    }
}

// The card and loyalty seams run inside the sale's transaction: what they write stays with the sale, and a
// failure there takes the whole sale back; a deletion calls its seam before the sale goes.
TEST_P(CounterSaleTest, CardAndLoyaltySeamsRunInsideTheSale)
{
    // Captured by reference in the deletion hook, which notes the id of each sale it is called
    // for.
    QList<qint64> takenBack;
    // Each entry is a pair of functions: the first is called for an issued sale, the second for a
    // deleted one. The first finds the kind 4 row to update, so it must run after the money lines
    // are written and on the sale's own connection.
    setCounterSaleHooks(
        {{[](engine::Connection& c, qint64 rId) {
              c.exec(u"UPDATE Pos_Vajh SET Pos_RID = 77 WHERE R_Id = :R AND PV_kind = 4"_s, {{u"R"_s, rId}});
          },
          [&takenBack](engine::Connection&, qint64 rId) { takenBack << rId; }}});
    const auto sold = sell(fixtureSale().header, fixtureReceipt(), 1);
    ASSERT_GT(sold.returnValue, 0);
    const qint64 rNu = sold.output(u"R_Nu"_s).toLongLong();
    EXPECT_EQ(count(u"SELECT Pos_RID FROM Pos_Vajh WHERE PV_kind = 4"_s), 77);
    // Has to be read before the deletion, since the row that holds the id goes with the sale.
    const qint64 rId = count(u"SELECT R_ID FROM H_Tillery WHERE R_Nu = %1"_s.arg(rNu));
    ASSERT_EQ(db->call(u"Del_F_Store;1"_s, {{u"R_Nu"_s, rNu}}).returnValue, SaleDeleted);
    EXPECT_EQ(takenBack, QList<qint64>{rId});

    // This list replaces the former one. Its deletion function is left empty, as no sale is
    // deleted from here on.
    setCounterSaleHooks(
        {{[](engine::Connection&, qint64) { throw std::runtime_error("no card reader"); }, {}}});
    const Doc d = fixtureSale();
    const qint64 receipt = fixtureReceipt();
    const SaleState before = saleState();
    // The exception of the hook comes out of the call instead of being turned into a return code.
    EXPECT_THROW(sell(d.header, receipt, 1), std::exception);
    // The sale had already been written when the hook threw, so equal states mean that the
    // transaction was rolled back, temporary documents included.
    EXPECT_EQ(saleState(), before);
}

TEST_P(CounterSaleTest, InvoiceChangeCheckTakesCounterSales)
{
    const Doc d = fixtureSale();
    const qint64 rNu = sell(d.header, fixtureReceipt(), 1).output(u"R_Nu"_s).toLongLong();
    // Answers twice over, with a return code for the reason and with the CanED output for a plain
    // yes or no; the test checks both where they matter.
    const auto canEdit = [&](qint64 number) {
        return db->call(u"CanED_Factor;1"_s, {{u"F_Kind"_s, server::documents::kCounterSaleKindCode},
                                              {u"Nu_factor"_s, number},
                                              {u"CanED"_s, QVariant()}});
    };
    auto r = canEdit(rNu);
    EXPECT_EQ(r.returnValue, server::documents::CanEditAllowed);
    EXPECT_TRUE(r.output(u"CanED"_s).toBool());
    // The next number has not been issued yet.
    EXPECT_EQ(canEdit(rNu + 1).returnValue, server::documents::CanEditNoInvoice);
    // A sales return naming the sale as its reference.
    db->exec(u"INSERT INTO LinkNumber (NuBFO, RefNu) VALUES (3, :Nu)"_s, {{u"Nu"_s, QString::number(rNu)}});
    // RefNu holds the number as text, hence the conversion above. The link row alone is enough for
    // the check to count the sale as referred to.
    r = canEdit(rNu);
    EXPECT_EQ(r.returnValue, server::documents::CanEditBranchReference);
    EXPECT_FALSE(r.output(u"CanED"_s).toBool());
    db->exec(u"DELETE FROM LinkNumber WHERE NuBFO = 3"_s);
    db->exec(u"UPDATE HeadS SET Fiexd = 1"_s);
    // The reference was deleted first, so this answer comes from the final voucher and not from
    // the return.
    EXPECT_EQ(canEdit(rNu).returnValue, server::documents::CanEditVoucherFinal);
}

// Each in-use check a sale adds finds its record after the sale and not before.
TEST_P(CounterSaleTest, InUseChecksFindTheSalesRecords)
{
    // The sales of the other tests do without this row. It is added here with the fixture's
    // station code so that the check on the station has a record to start from.
    db->exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('1', 'ايستگاه', 'pc1'))sql"_s);
    // The key is a row id for the station and the cashier but the code itself for the goods, so it
    // is held as a QVariant.
    struct Use {
        const char* subject;
        QVariant key;
    };
    const std::vector<Use> uses = {
        {"Cash", count(u"SELECT Ch_Id FROM Cash"_s)},
        {"Cashier", count(u"SELECT Chr_Id FROM Cashier"_s)},
        {"Kala", kA},
    };
    // Runs the registered checks of one subject but counts those on the two sale tables alone, as
    // other tables may already hold records that use it.
    const auto found = [&](const Use& u) {
        int rows = 0;
        for (const server::core::UsageCheck& c : server::core::usageChecks(QLatin1String(u.subject)))
            if (c.table == u"H_Tillery"_s || c.table == u"D_Tillery"_s)
                rows += db->query(c.sql, {{u"Key"_s, u.key}}).rowCount();
        return rows;
    };
    for (const Use& u : uses)
        EXPECT_EQ(found(u), 0) << u.subject;
    // The posting mode is left at its default, a null.
    ASSERT_GE(sell(fixtureSale().header, fixtureReceipt()).returnValue, 0);
    // One row is expected for A as well, though the sale has it on two lines, the sold one and the
    // award.
    for (const Use& u : uses)
        EXPECT_EQ(found(u), 1) << u.subject;
}

// The till's road: a sale built line by line and paid through the procedures the till calls, issued and
// posted, then its voucher opened as the voucher editor and the drill-down open it: the sale's lines, its
// own, which the editor may not delete one by one.
TEST_P(CounterSaleTest, TillRoadIssuesAndPostsASaleWhoseVoucherOpens)
{
    // Starts from an empty header and adds line by line, unlike the ready-made documents of the
    // other tests.
    const qint64 tmp = newHeader();
    Line a = at(kA, 2, 1500);
    addLine(tmp, a);
    addLine(tmp, at(kB, 1, 2500));
    db->exec(u"UPDATE TmpHFactor SET Ch_Code = :Ch, Chr_Code = :Chr, PSh_ID = :S WHERE Id = :T"_s,
             {{u"Ch"_s, kStation}, {u"Chr"_s, kCashierCode}, {u"S"_s, kShift}, {u"T"_s, tmp}});
    // The sale comes to 2 x 1,500 + 2,500 = 5,500 without discount, tax or addition, and is paid
    // with 5,000 in cash and 500 by card.
    const qint64 receipt = newReceipt();
    addMoney(receipt, {u"0"_s, 5000, kCashBox, {}});
    addMoney(receipt, {u"4"_s, 500, kCardAcc, {}});
    const auto r = sell(tmp, receipt, 1);
    ASSERT_GT(r.returnValue, 0);
    const qint64 mNum = r.returnValue;

    const qint64 link =
        count(u"SELECT IdLinkNumber FROM H_Tillery WHERE R_Nu = %1"_s.arg(r.output(u"R_Nu"_s).toLongLong()));
    // Opened by the link row's id, not by the voucher's number, since a day's voucher can hold
    // other operations too. The six lines are two for the sale, two for the cash and two for the
    // card.
    const engine::ResultSet lines = server::accounts::operationVoucherLines(*db, link);
    ASSERT_EQ(lines.rowCount(), 6);
    int mNumColumn = -1;
    // The column is found by name without regard to case, because Postgres folds unquoted names to
    // lower case.
    for (int i = 0; i < lines.columns.size(); ++i)
        if (lines.columns[i].compare(u"M_Num"_s, Qt::CaseInsensitive) == 0)
            mNumColumn = i;
    ASSERT_GE(mNumColumn, 0);
    qint64 debit = 0, credit = 0;
    // Columns 4 and 5 are taken by position as debit and credit, so this loop depends on the
    // column order of the voucher lines.
    for (const engine::Row& row : lines.rows) {
        EXPECT_EQ(row[mNumColumn].toLongLong(), mNum);
        debit += row[4].toLongLong();
        credit += row[5].toLongLong();
    }
    EXPECT_EQ(debit, credit);
    // The customer is debited with 5,500 for the goods, and the money adds another 5,500 on the
    // cash and card side: 11,000 on each side of the voucher.
    EXPECT_EQ(debit, money(5500 + 5500).value<Currency>().raw()) << "the sale and its money";
    // The first column is the line's id. The sale as a whole can be corrected or deleted, but
    // taking out one line would leave the voucher out of balance.
    EXPECT_EQ(db->call(u"D_Sanad_Record;1"_s, {{u"ID"_s, lines.rows[0][0]}}).returnValue,
              server::accounts::LineMadeBySystem);
}

INSTANTIATE_TEST_SUITE_P(Engines, CounterSaleTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
