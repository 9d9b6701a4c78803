// Closing and settling a station on both engines, on a fixture shift of two sales (cash into two cash
// boxes, a cheque, a card deduction), a refund and a wasted one, and a manual movement each way: the table
// functions and the dashboard against hand sums, the closing states, a settlement compared row by row
// (shortage and surplus) into a new and a given voucher, the refusals with nothing written, the counted
// amounts all or nothing, a moved receipt, the whole shift's closing and the till's own closing.

#include "CounterSaleFixture.h"

#include "server/pos/ShiftClosing.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace shift_closing_test
{

// The figures used throughout follow from SetUp: 5,150 + 1,000 = 6,150 sold, 3,600 taken in cash
// and 2,150 by cheque and card, which leaves 400 owed on the second sale.
class ShiftClosingTest : public CounterSaleFixture
{
public:
    static inline const QString kBox2 = u"1002000100006"_s;
    // The account that takes a cashier's shortages as debits and surpluses as credits when a count
    // differs from the expected amount.
    static inline const QString kSubAdd = u"1002000100007"_s;
    static inline const QString kStation2 = u"2"_s;
    qint64 firstSale = 0, secondSale = 0;

    void SetUp() override
    {
        CounterSaleFixture::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // check the code below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Both codes are posted to when a station is settled, so they are opened as accounts
        // first. A Message of 0 means that the account was created.
        for (const QString& code : {kBox2, kSubAdd})
            ASSERT_EQ(db->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                     {u"L_Bestan"_s, 0},
                                                     {u"Can_Child"_s, false},
                                                     {u"ReadOnly"_s, false},
                                                     {u"Acc_Code"_s, code},
                                                     {u"Acc_Name"_s, u"صندوق دو"_s},
                                                     {u"Status"_s, QVariant()},
                                                     {u"Acc_Type"_s, QVariant()}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        // There is no WHERE, so every cashier in the fixture gets this account. Settling a count
        // that differs is refused without it.
        db->exec(u"UPDATE Cashier SET Chr_SubAddAccCode = :A"_s, {{u"A"_s, kSubAdd}});
        db->exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('1', 'ايستگاه', 'pc1'))sql"_s);
        db->exec(
            uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('2', 'ايستگاه دو', 'pc2'))sql"_s);
        for (const QString& box : {kCashBox, kBox2})
            db->exec(u"INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias, Cs_IsActive) VALUES (:A, 'box', 1)"_s,
                     {{u"A"_s, box}});
        // Registered as a cash box but inactive. The cases below use it as a target that a receipt
        // may not be moved to and as an account that gets no closing row.
        db->exec(u"INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias, Cs_IsActive) VALUES (:A, 'off', 0)"_s,
                 {{u"A"_s, kCardAcc}});

        // Sale 1: the fixture sale (5,150): cash 3,000 into the cash box, a cheque of 1,150, a card 1,000.
        const auto one = sell(fixtureSale().header, fixtureReceipt(), 0);
        ASSERT_GE(one.returnValue, 0);
        // Sale 2: 1,000 of goods, 600 paid in cash into the second box: 400 owed.
        const qint64 r2 = newReceipt();
        // Paying 600 of 1,000 leaves one sale open, which is what the unsettled list and the owed
        // amount are tested with.
        addMoney(r2, {u"0"_s, 600, kBox2, {}});
        const auto two = sell(tillSale({at(kA, 1, 1000)}).header, r2, 0);
        ASSERT_GE(two.returnValue, 0);
        // The invoice numbers come from the procedure's output, so the cases do not depend on the
        // numbers that the fixture happens to reach.
        firstSale = one.output(u"R_Nu"_s).toLongLong();
        secondSale = two.output(u"R_Nu"_s).toLongLong();
        // A refund of 200 from the cash box and a wasted one of 100 (which takes no money back).
        for (const auto& [price, waste] : {std::pair{200.0, 0}, std::pair{100.0, 1}})
            db->exec(uR"sql(
                INSERT INTO Pos_BVajh (PSh_ID, HBFO_Id, PBV_Cash_Code, PBV_Cashier_Code, PBV_Price, PBV_DtAcc,
                    Is_Waste) VALUES (:S, 1, :Ch, :Chr, :P, :A, :W))sql"_s,
                     {{u"S"_s, kShift},
                      {u"Ch"_s, kStation},
                      {u"Chr"_s, kCashierCode},
                      {u"P"_s, money(price)},
                      {u"A"_s, kCashBox},
                      {u"W"_s, waste}});
        // 500 paid into the till, 300 taken from it.
        ASSERT_EQ(pay(u"P"_s, 500), 100);
        // P money ends up in HandyPayToChr and D money in HandyGetAzChr, both on the cash box's
        // row because pay() names that box as the other account. Here 100 is the success code.
        ASSERT_EQ(pay(u"D"_s, 300), 100);
    }

    int pay(const QString& kind, double amount)
    {
        return db
            ->call(u"Sabte_CashierPayment;1"_s, {{u"PSh_HID"_s, kShift},
                                                 {u"ch_code"_s, kStation},
                                                 {u"chr_Code"_s, kCashierCode},
                                                 {u"PayKind"_s, kind},
                                                 {u"PayDesc"_s, u"تنخواه"_s},
                                                 {u"PayValue"_s, money(amount)},
                                                 {u"AccCodeTaraf"_s, kCashBox},
                                                 {u"sg_NuSanad"_s, 0}})
            .returnValue;
    }
    // A null declaration closes the station without the cashier stating any amounts. The till's
    // own closing passes a table built by amounts() instead.
    int closeCash(const QString& station = kStation, QVariant declared = QVariant(),
                  engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())
            ->call(u"Close_Cash;1"_s, {{u"PSh_ID"_s, kShift},
                                       {u"Chr_Code"_s, kCashierCode},
                                       {u"Ch_Code"_s, station},
                                       {u"SayByCashier"_s, declared}})
            .returnValue;
    }
    // Builds a table parameter of account and amount. The caller names the second column, since
    // the supervisor's count is read from ChrRealVajh and the cashier's declaration from
    // SayByChrAmount.
    static engine::ResultSet amounts(const QString& column, const std::vector<std::pair<QString, double>>& v)
    {
        engine::ResultSet r;
        r.columns = {u"Cs_AccCode"_s, column};
        for (const auto& [acc, amount] : v)
            r.rows.push_back({acc, money(amount)});
        return r;
    }
    int setCounted(const std::vector<std::pair<QString, double>>& v)
    {
        return db
            ->call(u"Pos_SetCountedVajh;1"_s,
                   {{u"PSh_ID"_s, kShift},
                    {u"Ch_Code"_s, kStation},
                    {u"Chr_Code"_s, kCashierCode},
                    {u"Counted"_s, QVariant::fromValue(amounts(u"ChrRealVajh"_s, v))}})
            .returnValue;
    }
    // Voucher 0 asks for a new voucher, and another number asks for that one to be added to. The
    // number in use comes back in the output Sg_Nu_Sanad. A thread passes its own connection in c.
    engine::ProcResult settle(qint64 voucher = 0, engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())
            ->call(u"GetPosVajh;1"_s, {{u"Ch_Code"_s, kStation},
                                       {u"Chr_Code"_s, kCashierCode},
                                       {u"PSH_ID"_s, kShift},
                                       {u"Sg_Nu_Sanad"_s, voucher}});
    }
    static double rial(const QVariant& v) { return double(v.toLongLong()) / 10000.0; }
    // The Pos_ShiftVajh row of an account: Get, Pay, HandyPay, HandyGet, Real, Diff, Final, numbers.
    std::vector<double> vajhRow(const QString& acc)
    {
        const engine::ResultSet r = db->query(uR"sql(
            SELECT SysAmountGetVajh, SysAmountPayVajh, HandyPayToChr, HandyGetAzChr, ChrRealVajh, DiffValue,
                SysFinalValue, SysNumberGetVajh, SysNumberPayVajh
            FROM Pos_ShiftVajh WHERE PSh_HID = :S AND Ch_Code = :Ch AND Cs_AccCode = :A)sql"_s,
                                              {{u"S"_s, kShift}, {u"Ch"_s, kStation}, {u"A"_s, acc}});
        // No row gives an empty vector, which a test can tell from a row of zeros.
        if (r.isEmpty())
            return {};
        std::vector<double> out;
        // The first seven columns are money and are scaled down by 10,000. The last two are counts
        // of receipts and refunds and are taken as they are.
        for (int i = 0; i < 7; ++i)
            out.push_back(rial(r.rows[0][i]));
        out.push_back(r.rows[0][7].toDouble());
        out.push_back(r.rows[0][8].toDouble());
        return out;
    }
    QString state(const QString& station = kStation)
    {
        // The dashboard lists the stations of the whole shift, so the wanted one is picked by its
        // code. A station that is not listed gives an empty text, which equals none of the states.
        for (const engine::Row& row : db->query(shiftDashboardSql(), {{u"S"_s, kShift}}).rows)
            if (row[0].toString() == station)
                return row[13].toString();
        return {};
    }
    void settleRowByRow(bool given);
    void tillClosing(int autoSettle);
    // What a settlement writes, to show a refused one left nothing.
    std::vector<qint64> settlementState()
    {
        // Row counts of the receipts, voucher lines, voucher heads and working rows, then of the
        // invoices and closing rows that carry a settlement mark. The OR on the invoices catches a
        // half-done marking, where one of the two flags was set.
        return {count(u"SELECT COUNT(*) FROM H_Vajh"_s),
                count(u"SELECT COUNT(*) FROM Sanad"_s),
                count(u"SELECT COUNT(*) FROM HeadS"_s),
                count(u"SELECT COUNT(*) FROM TmpHVajh"_s),
                count(u"SELECT COUNT(*) FROM H_Tillery WHERE Is_Paid = 1 OR WithSaveSanadForosh = 1"_s),
                count(u"SELECT COUNT(*) FROM Pos_ShiftD WHERE Fo_NuGetVajh IS NOT NULL"_s)};
    }
};

TEST_P(ShiftClosingTest, FunctionsAndDashboardMatchTheHandSums)
{
    const engine::ResultSet fo = db->selectFunction(u"Pos_FO"_s, {{u"PSh_ID"_s, kShift}});
    ASSERT_EQ(fo.rowCount(), 1);
    EXPECT_EQ(fo.rows[0][2].toInt(), 2);
    // The full price of both sales, including the 400 not yet paid.
    EXPECT_EQ(rial(fo.rows[0][8]), 5150 + 1000);
    const engine::ResultSet bfo = db->selectFunction(u"Pos_BFO"_s, {{u"PSh_ID"_s, kShift}});
    ASSERT_EQ(bfo.rowCount(), 1);
    EXPECT_EQ(bfo.rows[0][2].toInt(), 2);
    // Counts the wasted refund too: 200 + 100. The cash box's own row leaves it out and shows 200
    // paid.
    EXPECT_EQ(rial(bfo.rows[0][3]), 300);
    const engine::ResultSet naghd = db->selectFunction(u"Pos_VNaghd"_s, {{u"PSh_ID"_s, kShift}});
    ASSERT_EQ(naghd.rowCount(), 1);
    EXPECT_EQ(naghd.rows[0][2].toInt(), 2);
    EXPECT_EQ(rial(naghd.rows[0][3]), 3000 + 600);
    const engine::ResultSet cheqe = db->selectFunction(u"Pos_VCheqe"_s, {{u"PSh_ID"_s, kShift}});
    ASSERT_EQ(cheqe.rowCount(), 1);
    // The card deduction is counted with the cheque, so there are two receipts and 1,150 + 1,000 =
    // 2,150.
    EXPECT_EQ(cheqe.rows[0][2].toInt(), 2);
    EXPECT_EQ(rial(cheqe.rows[0][3]), 1150 + 1000);

    const engine::ResultSet dash = db->query(shiftDashboardSql(), {{u"S"_s, kShift}});
    // Station 2 exists but has done nothing in this shift, so it is not listed.
    ASSERT_EQ(dash.rowCount(), 1);
    const engine::Row& d = dash.rows[0];
    EXPECT_EQ(d[0].toString(), kStation);
    EXPECT_EQ(d[2].toString(), kCashierCode);
    EXPECT_EQ(rial(d[5]), 6150);
    EXPECT_EQ(rial(d[7]), 300);
    // Sold less received: 6,150 - 5,750 = 400, the same amount that the unsettled list shows for
    // the second sale.
    EXPECT_EQ(rial(d[12]), 6150 - (3600 + 2150));
    EXPECT_EQ(d[13].toString(), u"NotClose"_s);

    // Only the second sale is unsettled: 1,000 against 600.
    for (const QVariant& filter : {QVariant(), QVariant(kStation)}) {
        // A null station means no filter. Both rounds must find the same single invoice, as all
        // the sales were made at this station.
        const engine::ResultSet open =
            db->query(unsettledInvoicesSql(), {{u"S"_s, kShift}, {u"Ch"_s, filter}, {u"Chr"_s, QVariant()}});
        ASSERT_EQ(open.rowCount(), 1);
        EXPECT_EQ(open.rows[0][1].toLongLong(), secondSale);
        EXPECT_EQ(rial(open.rows[0][9]), 400);
    }
    // Another station gives nothing, so the station filter does limit the list.
    EXPECT_EQ(
        db->query(unsettledInvoicesSql(), {{u"S"_s, kShift}, {u"Ch"_s, kStation2}, {u"Chr"_s, QVariant()}})
            .rowCount(),
        0);
}

TEST_P(ShiftClosingTest, ClosingWritesTheRowsAndStatesMoveToSettled)
{
    EXPECT_EQ(state(), u"NotClose"_s);
    ASSERT_EQ(closeCash(), CashClosed);
    EXPECT_EQ(state(), u"NotSanad"_s);
    const engine::ResultSet d = db->query(uR"sql(
        SELECT CloseTime, Fo_NuDInSanad, BFO_NuDInSanad, Tot_FO, P_Bedehkar, Fo_NuGetVajh FROM Pos_ShiftD)sql"_s);
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_FALSE(d.rows[0][0].isNull());
    // Closing fills in the time and leaves the settlement's columns NULL. The difference from 0
    // matters: a settlement without money stores 0 in Fo_NuGetVajh, and that station counts as
    // settled.
    for (int i = 1; i < 6; ++i)
        EXPECT_TRUE(d.rows[0][i].isNull()) << i;
    // Get, Pay (the wasted refund left out), HandyPay, HandyGet, Real, Diff, Final, numbers.
    EXPECT_EQ(vajhRow(kCashBox), (std::vector<double>{3000, 200, 500, 300, 0, -3000, 3000, 1, 1}));
    // Nothing is counted yet, so Diff is 0 - 600 = -600. On the first box above, the refund and
    // the manual movements cancel out: 3,000 - 200 + 500 - 300 = 3,000, which is also its expected
    // Final.
    EXPECT_EQ(vajhRow(kBox2), (std::vector<double>{600, 0, 0, 0, 0, -600, 600, 1, 0}));
    // Empty, not zeros: the inactive cash box gets no row at all.
    EXPECT_TRUE(vajhRow(kCardAcc).empty());
    // Closed but not settled: offered again; a sale is refused from now on.
    EXPECT_EQ(closeCash(), CashClosed);
    // Closing a second time must reuse the station's row. A second row would count the same shift
    // twice.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Pos_ShiftD"_s), 1);
    EXPECT_EQ(sell(tillSale({at(kA, 1, 1000)}).header, 0, 0).returnValue, SaleShiftClosed);

    // Counts equal to the Final amounts leave no difference, so this settlement needs nothing from
    // the over-and-short account.
    ASSERT_EQ(setCounted({{kCashBox, 3000}, {kBox2, 600}}), CountedVajhStored);
    ASSERT_EQ(settle().returnValue, PosVajhSettled);
    EXPECT_EQ(state(), u"Ghatee"_s);
    EXPECT_EQ(closeCash(), CashAlreadySettled);
    // PosVajhNotClosed also answers for a station that is already settled: the code means that no
    // closed station is waiting, not just that closing was forgotten.
    EXPECT_EQ(settle().returnValue, PosVajhNotClosed);
}

// Shared by the two voucher cases. It removes the articles it can account for from the voucher,
// one at a time, and then requires that the remainder balances.
void ShiftClosingTest::settleRowByRow(bool given)
{
    {
        ASSERT_EQ(closeCash(), CashClosed);
        qint64 chosen = 0;
        if (given) {
            // Takes the highest voucher already in the books. It must be above 0, because 0 would
            // ask for a new voucher and the case would test the wrong path.
            chosen = db->scalar(u"SELECT MAX(M_Num) FROM HeadS"_s).toLongLong();
            ASSERT_GT(chosen, 0);
        }
        // Read before the settlement, so that the voucher's earlier articles can be told from the
        // added ones afterwards. A new voucher has none.
        const auto before = given ? voucherLines(chosen) : std::vector<Article>{};
        // 100 short on the cash box (2,900 of 3,000), 50 over on the second (650 of 600).
        ASSERT_EQ(setCounted({{kCashBox, 2900}, {kBox2, 650}}), CountedVajhStored);
        // Diff is counted less expected: 2,900 - 3,000 = -100 here and 650 - 600 = 50 below. The
        // sign decides which side of the additions account is posted.
        EXPECT_EQ(vajhRow(kCashBox)[5], -100);
        EXPECT_EQ(vajhRow(kBox2)[5], 50);
        const auto r = settle(chosen);
        ASSERT_EQ(r.returnValue, PosVajhSettled);
        const qint64 mNum = r.output(u"Sg_Nu_Sanad"_s).toLongLong();
        // Otherwise the number is a new one, and the checks below find the voucher through mNum
        // either way.
        if (given)
            EXPECT_EQ(mNum, chosen);

        const engine::ResultSet h = db->query(uR"sql(
            SELECT Nu_Vajh, Acc_TarafHesab, Tot_Vajh, Sum_Naghd, Sum_Cheqe FROM H_Vajh)sql"_s);
        ASSERT_EQ(h.rowCount(), 1);
        const qint64 nuVajh = h.rows[0][0].toLongLong();
        // Trimmed so that padding in the stored code does not matter.
        EXPECT_EQ(h.rows[0][1].toString().trimmed(), kCashierAcc);
        // The sum is 4,800. The shortage and the surplus both add to it, because the total covers
        // the amounts of all the receipt's rows. The card's 1,000 is not part of it.
        EXPECT_EQ(rial(h.rows[0][2]), 2900 + 100 + 600 + 50 + 1150);
        EXPECT_EQ(rial(h.rows[0][4]), 1150);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Vajh WHERE V_kind = '1'"_s), 1);
        // The receipt is prepared in a working table, which must be empty again once it is stored.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHVajh"_s), 0);

        const engine::ResultSet d = db->query(uR"sql(
            SELECT Fo_NuDInSanad, BFO_NuDInSanad, Tot_FO, P_Bedehkar, Fo_NuGetVajh, Tot_BFO FROM Pos_ShiftD)sql"_s);
        EXPECT_EQ(d.rows[0][0].toLongLong(), mNum);
        // The refunds have no voucher of their own here, which is stored as 0 and not as NULL.
        EXPECT_EQ(d.rows[0][1].toLongLong(), 0);
        EXPECT_EQ(rial(d.rows[0][2]), 6150);
        // The 400 still owed on the second sale is kept on the closing row.
        EXPECT_EQ(rial(d.rows[0][3]), 400);
        EXPECT_EQ(d.rows[0][4].toLongLong(), nuVajh);
        EXPECT_EQ(rial(d.rows[0][5]), 300);
        // Both sales are marked paid and posted, the second as well: its open 400 now stands in
        // P_Bedehkar.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery WHERE Is_Paid = 1 AND WithSaveSanadForosh = 1"_s),
                  2);
        // The invoices point to the receipt by its number and, in the next check, to the voucher.
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM H_Tillery WHERE V_Nu = :N"_s, {{u"N"_s, nuVajh}}).toInt(),
                  2);
        EXPECT_EQ(
            db->scalar(u"SELECT COUNT(*) FROM H_Tillery WHERE NuSanad = :M"_s, {{u"M"_s, mNum}}).toInt(), 2);

        // The receipt's articles, beside the sales' and whatever the voucher held.
        std::vector<Article> lines = voucherLines(mNum);
        // Articles are account, debit, credit. For the shortage, the box is debited with the 2,900
        // counted and the additions account with the missing 100, and the cashier is credited with
        // both. For the surplus, the extra 50 is debited to the box and credited to the additions
        // account, leaving the cashier at 600. The cheque's 1,150 is debited to the first cash
        // box.
        std::vector<Article> expected = {{kCashBox, 2900, 0},   {kCashierAcc, 0, 2900}, {kSubAdd, 100, 0},
                                         {kCashierAcc, 0, 100}, {kBox2, 600, 0},        {kCashierAcc, 0, 600},
                                         {kBox2, 50, 0},        {kSubAdd, 0, 50},       {kCashBox, 1150, 0},
                                         {kCashierAcc, 0, 1150}};
        // A match is removed once it is found, so two equal articles would need two lines in the
        // voucher. The assertion must come before erase, which may not be called with end().
        for (const Article& a : expected) {
            const auto at = std::find(lines.begin(), lines.end(), a);
            ASSERT_NE(at, lines.end())
                << std::get<0>(a).toStdString() << ' ' << std::get<1>(a) << ' ' << std::get<2>(a);
            lines.erase(at);
        }
        // The earlier articles must still be there unchanged, so adding to a voucher neither
        // rewrites nor merges them.
        for (const Article& a : before) {
            const auto at = std::find(lines.begin(), lines.end(), a);
            ASSERT_NE(at, lines.end());
            lines.erase(at);
        }
        // What is left is the two sales' own articles; both balance.
        double debit = 0, credit = 0;
        for (const Article& a : lines) {
            debit += std::get<1>(a);
            credit += std::get<2>(a);
        }
        // The receipt's articles balance by themselves, 4,800 on each side, so an uneven remainder
        // would point to the sales' posting.
        EXPECT_DOUBLE_EQ(debit, credit);
        // Without this, a settlement that posted no sales would pass the balance check as 0 = 0.
        EXPECT_FALSE(lines.empty());
    }
}

TEST_P(ShiftClosingTest, SettlementIntoANewVoucherPostsSalesAndOneReceiptWithShortageAndSurplus)
{
    settleRowByRow(false);
}

TEST_P(ShiftClosingTest, SettlementIntoAGivenVoucherAddsToIt)
{
    settleRowByRow(true);
}

TEST_P(ShiftClosingTest, RefusalsAnswerTheirCodeAndWriteNothing)
{
    // Not closed yet.
    auto clean = settlementState();
    EXPECT_EQ(settle().returnValue, PosVajhNotClosed);
    EXPECT_EQ(settlementState(), clean);
    ASSERT_EQ(closeCash(), CashClosed);
    // Taken again after closing, so that the comparisons below start from the closed station and
    // measure the settlement alone.
    clean = settlementState();

    // prepare breaks one condition and returns the voucher to ask for, and undo restores it, so
    // that the next case fails for its own reason and not for one left over.
    struct Case {
        const char* name;
        int code;
        std::function<qint64()> prepare; // the voucher asked for
        std::function<void()> undo;
    };
    const std::vector<Case> cases = {
        {"a voucher that does not exist", PosVajhVoucherUnavailable, [] { return qint64(999999); }, [] {}},
        {"a final voucher", PosVajhVoucherUnavailable,
         [this] {
             // The voucher exists, so the refusal can come only from its being marked final.
             const qint64 m = db->scalar(u"SELECT MAX(M_Num) FROM HeadS"_s).toLongLong();
             db->exec(u"UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M"_s, {{u"M"_s, m}});
             return m;
         },
         [this] { db->exec(u"UPDATE HeadS SET Fiexd = 0"_s); }},
        {"the cashier without an account", PosVajhBadCashierAccount,
         [this] {
             db->exec(u"UPDATE Cashier SET Chr_AccCode = NULL"_s);
             return qint64(0);
         },
         [this] {
             db->exec(u"UPDATE Cashier SET Chr_AccCode = :A"_s, {{u"A"_s, kCashierAcc}});
         }},
        {"a difference without the additions account", PosVajhBadCashierAccount,
         [this] {
             // The count of 10 against 3,000 leaves a difference of -2,990, which has nowhere to
             // go without this account. With no difference there would be nothing to refuse.
             db->exec(u"UPDATE Cashier SET Chr_SubAddAccCode = NULL"_s);
             EXPECT_EQ(setCounted({{kCashBox, 10}}), CountedVajhStored);
             return qint64(0);
         },
         [this] {
             db->exec(u"UPDATE Cashier SET Chr_SubAddAccCode = :A"_s, {{u"A"_s, kSubAdd}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 voucher = c.prepare();
        // An EXPECT and not an ASSERT, because a failure must still reach undo() below.
        EXPECT_EQ(settle(voucher).returnValue, c.code);
        EXPECT_EQ(settlementState(), clean);
        c.undo();
    }

    // The counted amounts: all or nothing.
    ASSERT_EQ(setCounted({{kCashBox, 3000}, {kBox2, 600}}), CountedVajhStored);
    // The first account is valid and the second has no closing row. The first must not be stored
    // either, which is why 3,000 and not 1 is expected afterwards.
    EXPECT_EQ(setCounted({{kCashBox, 1}, {kCardAcc, 5}}), CountedVajhNoRows);
    EXPECT_EQ(setCounted({{kCashBox, -1}}), CountedVajhBadAmount);
    // Read after both refusals, so neither the 1 nor the -1 reached the row. The second box, which
    // neither call named, keeps its 600 as well.
    EXPECT_EQ(vajhRow(kCashBox)[4], 3000);
    EXPECT_EQ(vajhRow(kBox2)[4], 600);
    EXPECT_EQ(vajhRow(kCashBox)[5], 0);
}

TEST_P(ShiftClosingTest, StationWithoutMoneySettlesItsSalesAndAnEmptyOneHasNothing)
{
    // Station 2 sells without any money: its sale is posted and marked paid, no money voucher.
    const Doc d = tillSale({at(kA, 1, 1000)});
    // The sale is prepared for the first station, so its header is moved to station 2 before it is
    // sold.
    db->exec(u"UPDATE TmpHFactor SET Ch_Code = :Ch WHERE Id = :Id"_s,
             {{u"Ch"_s, kStation2}, {u"Id"_s, d.header}});
    // Receipt 0 means that no money comes with the sale.
    ASSERT_GE(sell(d.header, 0, 0).returnValue, 0);
    ASSERT_EQ(closeCash(kStation2), CashClosed);
    // Counted beforehand, so that the check after the settlement shows that no receipt was added.
    const qint64 vouchers = count(u"SELECT COUNT(*) FROM H_Vajh"_s);
    // Called directly because settle() is tied to the first station.
    const auto r = db->call(u"GetPosVajh;1"_s, {{u"Ch_Code"_s, kStation2},
                                                {u"Chr_Code"_s, kCashierCode},
                                                {u"PSH_ID"_s, kShift},
                                                {u"Sg_Nu_Sanad"_s, 0}});
    ASSERT_EQ(r.returnValue, PosVajhSettled);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), vouchers);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery WHERE Cash_Code = '2' AND Is_Paid = 1 "
                    u"AND WithSaveSanadForosh = 1"_s),
              1);
    // The 0 records a settlement without a receipt. NULL would leave the station waiting to be
    // settled, and the state and the second closing below would not answer as they do.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Pos_ShiftD WHERE Ch_Code = '2' AND Fo_NuGetVajh = 0"_s), 1);
    EXPECT_EQ(state(kStation2), u"Ghatee"_s);
    EXPECT_EQ(closeCash(kStation2), CashAlreadySettled);

    // A station that did nothing in the shift has nothing to settle.
    db->exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('3', 'سه', 'pc3'))sql"_s);
    // A station may be closed without any activity. It is the settlement that reports that there
    // is nothing to do.
    ASSERT_EQ(closeCash(u"3"_s), CashClosed);
    EXPECT_EQ(db->call(u"GetPosVajh;1"_s, {{u"Ch_Code"_s, u"3"_s},
                                           {u"Chr_Code"_s, kCashierCode},
                                           {u"PSH_ID"_s, kShift},
                                           {u"Sg_Nu_Sanad"_s, 0}})
                  .returnValue,
              PosVajhNothing);
}

TEST_P(ShiftClosingTest, MovedReceiptKeepsItsAmountAndItsRefusals)
{
    // The cash receipt of the first sale, 3,000, the only cash paid into this box.
    const qint64 cashRow = db->scalar(u"SELECT PV_RowID FROM Pos_Vajh WHERE PV_kind = 0 AND PV_DtAcc = :A"_s,
                                      {{u"A"_s, kCashBox}})
                               .toLongLong();
    auto move = [&](qint64 row, const QString& to, const QString& desc) {
        return db
            ->call(u"Pos_MoveCashVajh;1"_s,
                   {{u"PV_RowID"_s, row}, {u"Cs_AccCode"_s, to}, {u"PV_Desc"_s, desc}})
            .returnValue;
    };
    // Closed first, because the checks read the boxes' closing rows, which closing writes. The
    // move has to correct rows that already exist.
    ASSERT_EQ(closeCash(), CashClosed);
    const struct {
        const char* name;
        qint64 row;
        QString to, desc;
        int code;
    } refusals[] = {
        {"no such receipt", 999999, kBox2, u"x"_s, MoveVajhMissing},
        {"its own account", cashRow, kCashBox, u"x"_s, MoveVajhNoTarget},
        {"an inactive cash box", cashRow, kCardAcc, u"x"_s, MoveVajhNoTarget},
        {"no description", cashRow, kBox2, QString(), MoveVajhNoDesc},
    };
    // Each entry differs from the valid move further down in one point: the row, the target or the
    // description.
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(move(c.row, c.to, c.desc), c.code);
        // Read after each attempt, so a refusal that had still shifted the amount would show up
        // under its own name.
        EXPECT_EQ(vajhRow(kCashBox)[0], 3000);
    }
    ASSERT_EQ(move(cashRow, kBox2, u"انتقال"_s), CashVajhMoved);
    // The box keeps its row with 0, while the second box goes to 600 + 3,000 = 3,600 with two
    // receipts.
    EXPECT_EQ(vajhRow(kCashBox)[0], 0);
    EXPECT_EQ(vajhRow(kBox2)[0], 3600);
    EXPECT_EQ(vajhRow(kBox2)[7], 2);
    // The receipt itself keeps its price: a move changes the account, not the money.
    EXPECT_EQ(rial(db->scalar(u"SELECT PV_Price FROM Pos_Vajh WHERE PV_RowID = :R"_s, {{u"R"_s, cashRow}})),
              3000);
    // The reconciliation mark of a cash receipt; a cheque or a missing row is refused.
    auto check = [&](qint64 row, bool on) {
        return db->call(u"Pos_CheckVajh;1"_s, {{u"PV_RowID"_s, row}, {u"PV_Check"_s, on}}).returnValue;
    };
    const qint64 chequeRow = db->scalar(u"SELECT PV_RowID FROM Pos_Vajh WHERE PV_kind = 1"_s).toLongLong();
    EXPECT_EQ(check(cashRow, true), 1);
    EXPECT_EQ(check(chequeRow, true), MoveVajhMissing);
    EXPECT_EQ(check(999999, true), MoveVajhMissing);
    // A sum of 1 shows that the two refused calls marked nothing.
    EXPECT_EQ(count(u"SELECT SUM(PV_Check) FROM Pos_Vajh"_s), 1);
    EXPECT_EQ(check(cashRow, false), 1);
    EXPECT_EQ(count(u"SELECT SUM(PV_Check) FROM Pos_Vajh"_s), 0);
    // Once the station is settled the receipt stays where it is.
    ASSERT_EQ(setCounted({{kBox2, 3600}}), CountedVajhStored);
    ASSERT_EQ(settle().returnValue, PosVajhSettled);
    // By now the money has been posted to the second box's account, and moving the receipt would
    // make it disagree with the voucher.
    EXPECT_EQ(move(cashRow, kCashBox, u"x"_s), MoveVajhStationPosted);
}

TEST_P(ShiftClosingTest, WholeShiftClosesOnceEveryStationHasItsClosingRow)
{
    // A sale at station 2 brings that station into the shift, so that two closings are needed.
    const Doc d = tillSale({at(kA, 1, 1000)});
    db->exec(u"UPDATE TmpHFactor SET Ch_Code = :Ch WHERE Id = :Id"_s,
             {{u"Ch"_s, kStation2}, {u"Id"_s, d.header}});
    ASSERT_GE(sell(d.header, 0, 0).returnValue, 0);
    auto closeShift = [&] { return db->call(u"Close_PosShift;1"_s, {{u"PSh_ID"_s, kShift}}); };
    auto r = closeShift();
    EXPECT_EQ(r.returnValue, PosShiftStationOpen);
    // The refusal names the station that is still open. Once station 1 is closed, the same call
    // names station 2.
    EXPECT_EQ(r.output(u"Ch_Code"_s).toString(), kStation);
    ASSERT_EQ(closeCash(), CashClosed);
    r = closeShift();
    EXPECT_EQ(r.returnValue, PosShiftStationOpen);
    EXPECT_EQ(r.output(u"Ch_Code"_s).toString(), kStation2);
    // The refused attempts must not have put a closing date on the shift.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Pos_ShiftH WHERE CloseAtDate IS NOT NULL"_s), 0);
    ASSERT_EQ(closeCash(kStation2), CashClosed);
    // Neither station is settled at this point: the whole shift needs their closing rows, not
    // their settlements.
    EXPECT_EQ(closeShift().returnValue, PosShiftClosedNow);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM Pos_ShiftH WHERE CloseAtDate IS NOT NULL AND CloseAtTime IS NOT NULL"_s),
        1);
    EXPECT_EQ(closeShift().returnValue, PosShiftAlreadyClosed);
}

// autoSettle is 0 or 1 and serves both as the store option and as the number of receipts expected
// right after closing.
void ShiftClosingTest::tillClosing(int autoSettle)
{
    const QVariant declared =
        QVariant::fromValue(amounts(u"SayByChrAmount"_s, {{kCashBox, 3000}, {kBox2, 600}}));
    {
        db->exec(u"UPDATE Options_Store SET AutoGetCashierMoneyAfterCloseCash = :A"_s,
                 {{u"A"_s, autoSettle}});
        ASSERT_EQ(closeCash(kStation, declared), CashClosed);
        // Read in stored units: 600 becomes 6,000,000. This shows that the declaration is kept in
        // its own column, beside the count that starts from it.
        EXPECT_EQ(
            db->scalar(u"SELECT SayByChrAmount FROM Pos_ShiftVajh WHERE Cs_AccCode = :A"_s, {{u"A"_s, kBox2}})
                .toLongLong(),
            600 * 10000);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), autoSettle);
        EXPECT_EQ(state(), autoSettle ? u"Ghatee"_s : u"NotSanad"_s);
        // Whoever settles, the count starts from what the cashier declared: the right count has no
        // difference, and the supervisor's settlement puts the takings into the boxes, none onto the
        // cashier's over-and-short account.
        for (const auto& [box, declaredAmount] : {std::pair{kCashBox, 3000.0}, std::pair{kBox2, 600.0}}) {
            EXPECT_EQ(vajhRow(box)[4], declaredAmount);
            EXPECT_EQ(vajhRow(box)[5], 0);
        }
        // With the option on, the closing has already settled the station, and a second call would
        // be refused.
        if (!autoSettle) {
            ASSERT_EQ(settle().returnValue, PosVajhSettled);
        }
        EXPECT_EQ(state(), u"Ghatee"_s);
        // A difference would have posted a line to this account. The check below shows that the
        // second box was posted to, so the 0 does not come from a settlement that wrote nothing.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad WHERE Acc_Code = '%1'"_s.arg(kSubAdd)), 0);
        EXPECT_GT(count(u"SELECT COUNT(*) FROM Sanad WHERE Acc_Code = '%1'"_s.arg(kBox2)), 0);
    }
}

TEST_P(ShiftClosingTest, TillClosingWithTheStoreOptionOffWaitsForTheSupervisor)
{
    tillClosing(0);
}

TEST_P(ShiftClosingTest, TillClosingWithTheStoreOptionOnSettlesFromTheDeclaration)
{
    tillClosing(1);
}

TEST_P(ShiftClosingTest, TwoSupervisorsSettlingOneStationSettleItOnce)
{
    ASSERT_EQ(closeCash(), CashClosed);
    ASSERT_EQ(setCounted({{kCashBox, 3000}, {kBox2, 600}}), CountedVajhStored);
    int codes[2] = {0, 0};
    // One slot for each thread, so the threads write to separate elements and need no lock.
    std::string errors[2];
    auto supervisor = [&](int i) {
        try {
            // A connection of its own for each thread, so that the two settlements meet in the
            // database and do not share the fixture's connection.
            auto c = inst->connect(u"Shop_1403"_s);
            codes[i] = settle(0, c.get()).returnValue;
        } catch (const std::exception& e) {
            // An exception that left the thread's function would end the whole program, so its
            // text is kept and checked after the join.
            errors[i] = e.what();
        }
    };
    std::thread a(supervisor, 0);
    std::thread b(supervisor, 1);
    // Both joins come before the results are read. Until then the threads may still be writing
    // them.
    a.join();
    b.join();
    // Checked before the codes, so that a lock or connection error is reported by its own text and
    // not as a code left at 0.
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    // Either thread may win, so the codes are compared in sorted order. The loser finds no closed
    // station waiting and gets PosVajhNotClosed.
    std::sort(std::begin(codes), std::end(codes));
    EXPECT_EQ(codes[0], PosVajhNotClosed);
    EXPECT_EQ(codes[1], PosVajhSettled);
    // The codes alone could hide a double posting. A single receipt shows that the money was taken
    // over once.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ShiftClosingTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace shift_closing_test
