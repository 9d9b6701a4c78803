// What the issuing procedures refuse whatever a caller hands them, on both engines: amounts no document
// may carry, dates outside the year, documents another workstation holds, numbers and amounts past what
// the columns hold, arguments that are no numbers; eight workstations selling the last units of an item
// sold for the first time; a workstation killed with an unfinished sale, which issues once it is back.

#include "CounterSaleFixture.h"

#include "server/accounts/VoucherProcedures.h"
#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/SqliteEngine.h"
#include "server/invoices/InvoiceTotals.h"
#include "server/invoices/TmpInvoiceChoices.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/payments/MoneyVoucherIssue.h"
#include "server/payments/TmpMoneyVoucher.h"

#include <cmath>
#include <csignal>
#include <limits>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace server::invoices;
using namespace server::pos;

namespace
{

class IssuingGuardsTest : public CounterSaleFixture
{
protected:
    void SetUp() override
    {
        CounterSaleFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The year 1403 (2024-03-20 to 2025-03-20), today inside it.
        server::core::setServerClock([] { return QDateTime(QDate(2024, 10, 1), QTime(12, 0)); });
        inst->connect()->exec(
            u"UPDATE Years SET Year_BeginDate = '2024-03-20 00:00:00', Year_LastDate = '2025-03-20 00:00:00'"_s);
    }
    void TearDown() override
    {
        server::core::setServerClock({});
        CounterSaleFixture::TearDown();
    }

    // Everything an issue or a writer of the temporary store writes or numbers.
    struct Counts {
        Written issued;
        qint64 sales, saleLines, moneyVouchers, moneyLines, counters, tmpOu;
        bool operator==(const Counts&) const = default;
    };
    Counts counts()
    {
        return {written(),
                count(u"SELECT COUNT(*) FROM H_Tillery"_s),
                count(u"SELECT COUNT(*) FROM D_Tillery"_s),
                count(u"SELECT COUNT(*) FROM H_Vajh"_s),
                count(u"SELECT (SELECT COUNT(*) FROM D_Vajh) + (SELECT COUNT(*) FROM TmpDVajh)"_s),
                count(u"SELECT COALESCE(SUM(LastNo), 0) FROM VX_Counter"_s),
                count(u"SELECT COUNT(*) FROM TmpFOU"_s)};
    }

    // A child forked while the parent's checkpoint thread is inside SQLite would wait on its lock forever.
    std::unique_lock<std::mutex> holdCheckpoints()
    {
        auto* sqlite = dynamic_cast<engine::SqliteEngine*>(&inst->engine());
        return sqlite ? sqlite->holdCheckpoints() : std::unique_lock<std::mutex>();
    }

    void setLine(const Doc& d, const QString& column, const QVariant& value)
    {
        db->exec(u"UPDATE TmpDFactor SET %1 = :V WHERE RowID = :R"_s.arg(column),
                 {{u"V"_s, value}, {u"R"_s, d.rows.front()}});
    }
    void setDate(qint64 header, const QString& solar) { setHeader(header, u"Tarikh_faktor"_s, solar); }

    // A one-line cash sale of B at the till.
    std::pair<Doc, qint64> tillCashSale(double qty = 1)
    {
        const Doc d = tillSale({at(kB, qty, 2500)});
        const qint64 receipt = newReceipt();
        addMoney(receipt, {u"0"_s, 2500 * qty, kCashBox, {}});
        return {d, receipt};
    }
};

// Each bad input answers its code and writes nothing: no document, line, note, voucher, money row or
// number, the stock as it was.
TEST_P(IssuingGuardsTest, BadInputIsRefusedWithItsCodeAndWritesNothing)
{
    // Another workstation with a live session, holding what it has open.
    auto elsewhere = inst->connect(u"Shop_1403"_s, {u"9"_s, u"outlet"_s, u"another-workstation"_s});
    const auto heldElsewhere = [&](qint64 header) {
        setHeader(header, u"Holder_Session"_s, elsewhere->sessionId());
    };
    const auto sale = [this](qint64 header, qint64 number = 10) {
        return issue(Kind::Sale, header, number).returnValue;
    };
    const auto line = [this](const Line& l, const QString& name = {}, const QVariant& value = {}) {
        const qint64 header = newHeader();
        return [this, header, l, name, value] {
            engine::Params p = lineParams(header, l);
            if (!name.isEmpty())
                p.insert(name, value);
            return db->call(u"N_TmpBill_Record;1"_s, p).returnValue;
        };
    };
    const auto discount = [this](qint64 header, const QVariant& amount) {
        return db->call(u"Set_TmpFactorDiscount;1"_s, {{u"Id"_s, header}, {u"Un_Takhfif"_s, amount}})
            .returnValue;
    };
    // A cash receipt of `rials` into the box, ready to issue; the call issues it.
    const auto cashReceipt = [this](double rials) {
        const qint64 receipt = newReceipt();
        addMoney(receipt, {u"0"_s, rials, kCashBox, {}});
        return std::function<int()>([=, this] {
            return db
                ->call(u"Sodore_vajh_Daryaftee;1"_s,
                       {{u"TmpId"_s, receipt}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}})
                .returnValue;
        });
    };
    // Rials past the turnover an account or a voucher may carry, and a half of them, which fits once.
    constexpr double pastTurnover = 9e14;
    constexpr double halfTurnover = 6e13;
    const double fine = 1.12345678901234567890;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();

    struct Case {
        const char* what;
        const char* procedure;
        std::function<std::function<int()>()> prepare; // the bad input written; the call to make
        int code;
    };
    const std::vector<Case> cases = {
        // Amounts a faulty form or an import wrote into the temporary invoice.
        {"a line discount above the line's gross", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             setLine(d, u"Takhfif"_s, money(1600));
             return std::function<int()>([=] { return sale(d.header); });
         },
         IssueBadAmount},
        {"a negative tax", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             setLine(d, u"K_Tax"_s, money(-100));
             return std::function<int()>([=] { return sale(d.header); });
         },
         IssueBadAmount},
        {"an invoice discount above the total", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             setHeader(d.header, u"Un_Takhfif"_s, money(1501));
             return std::function<int()>([=] { return sale(d.header); });
         },
         IssueBadAmount},
        {"an invoice discount below zero", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             setHeader(d.header, u"Un_Takhfif"_s, money(-10));
             return std::function<int()>([=] { return sale(d.header); });
         },
         IssueBadAmount},
        {"a purchase line discount above its gross", "Sodore_F_KH",
         [&] {
             const Doc d = doc({at(kA, 2, 1000)});
             setLine(d, u"Takhfif"_s, money(2500));
             return std::function<int()>([=, this] { return issue(Kind::Purchase, d.header, 10).returnValue; });
         },
         IssueBadAmount},
        {"a sales return with a negative tax", "Sodore_F_BFO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             setLine(d, u"K_Tax"_s, money(-1));
             return std::function<int()>(
                 [=, this] { return issue(Kind::SaleReturn, d.header, 10).returnValue; });
         },
         IssueBadAmount},
        {"a counter sale with a line discount above its gross", "Sodore_F_Store",
         [&] {
             const auto [d, receipt] = tillCashSale();
             setLine(d, u"Takhfif"_s, money(3000));
             return std::function<int()>([=, this] { return sell(d.header, receipt, 1).returnValue; });
         },
         SaleBadAmount},
        {"a counter sale with an invoice discount above the total", "Sodore_F_Store",
         [&] {
             const auto [d, receipt] = tillCashSale();
             setHeader(d.header, u"Un_Takhfif"_s, money(2600));
             return std::function<int()>([=, this] { return sell(d.header, receipt, 1).returnValue; });
         },
         SaleBadAmount},
        // Dates.
        {"a sale dated before the year", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             setDate(d.header, u"1402/12/29"_s);
             return std::function<int()>([=] { return sale(d.header); });
         },
         IssueDateOutsideYear},
        {"a sale dated after the year", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             setDate(d.header, u"1404/02/01"_s);
             return std::function<int()>([=] { return sale(d.header); });
         },
         IssueDateOutsideYear},
        {"a sale dated with a text that is no date", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             setDate(d.header, u"abc"_s);
             return std::function<int()>([=] { return sale(d.header); });
         },
         IssueDateOutsideYear},
        {"a sale dated in month 13", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             setDate(d.header, u"1403/13/01"_s);
             return std::function<int()>([=] { return sale(d.header); });
         },
         IssueDateOutsideYear},
        {"a purchase return dated before the year", "Sodore_F_BKH",
         [&] {
             const Doc d = doc({at(kA, 1, 1000)});
             setDate(d.header, u"1402/01/01"_s);
             return std::function<int()>(
                 [=, this] { return issue(Kind::PurchaseReturn, d.header, 10).returnValue; });
         },
         IssueDateOutsideYear},
        {"a counter sale dated after the year", "Sodore_F_Store",
         [&] {
             const auto [d, receipt] = tillCashSale();
             setDate(d.header, u"1404/06/01"_s);
             return std::function<int()>([=, this] { return sell(d.header, receipt, 1).returnValue; });
         },
         SaleDateOutsideYear},
        // Holders.
        {"a sale another live workstation holds", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             heldElsewhere(d.header);
             return std::function<int()>([=] { return sale(d.header); });
         },
         IssueHeldElsewhere},
        {"a counter sale another live workstation holds", "Sodore_F_Store",
         [&] {
             const auto [d, receipt] = tillCashSale();
             heldElsewhere(d.header);
             return std::function<int()>([=, this] { return sell(d.header, receipt, 1).returnValue; });
         },
         SaleHeldElsewhere},
        // Numbers.
        {"a typed number above the ceiling", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             return std::function<int()>([=] { return sale(d.header, engine::kMaxDocumentNumber + 1); });
         },
         IssueFailed},
        // Sums an account, a cash box or a voucher could no longer hold.
        {"a receipt past what a cash box's turnover holds", "Sodore_vajh_Daryaftee",
         [&] { return cashReceipt(pastTurnover); }, server::payments::IssuePastLimit},
        {"a second receipt that takes the cash box past its turnover", "Sodore_vajh_Daryaftee",
         [&] {
             EXPECT_EQ(cashReceipt(halfTurnover)(), server::payments::MoneyVoucherIssued);
             return cashReceipt(halfTurnover);
         },
         server::payments::IssuePastLimit},
        {"a sale whose party and sales accounts cannot hold its total", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 2e14)});
             return std::function<int()>([=] { return sale(d.header); });
         },
         IssuePastLimit},
        {"a counter sale past what its accounts hold", "Sodore_F_Store",
         [&] {
             const Doc d = tillSale({at(kB, 1, 2e14)});
             const qint64 receipt = newReceipt();
             addMoney(receipt, {u"0"_s, 2e14, kCashBox, {}});
             return std::function<int()>([=, this] { return sell(d.header, receipt, 1).returnValue; });
         },
         SalePastLimit},
        {"a hand voucher line past the account's turnover", "N_Sanad_Record",
         [&] {
             const qint64 voucher = db->call(u"New_Heads"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue;
             EXPECT_GT(voucher, 0);
             EXPECT_GT(db->call(u"N_Sanad_Record"_s, {{u"Num"_s, voucher},
                                                    {u"Acc_Code"_s, kCashBox},
                                                    {u"Type"_s, 0},
                                                    {u"price"_s, money(halfTurnover)},
                                                    {u"NOTE"_s, u"نخست"_s}})
                           .returnValue,
                       0);
             return std::function<int()>([=, this] {
                 return db
                     ->call(u"N_Sanad_Record"_s, {{u"Num"_s, voucher},
                                                  {u"Acc_Code"_s, kCashBox},
                                                  {u"Type"_s, 0},
                                                  {u"price"_s, money(halfTurnover)},
                                                  {u"NOTE"_s, u"دوم"_s}})
                     .returnValue;
             });
         },
         server::accounts::LineBadAmount},
        // Quantities finer than the thousandths a line's value is computed on, whatever wrote them.
        {"a sale line quantity finer than thousandths", "Sodore_F_FO",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             setLine(d, u"K_Qty1"_s, fine);
             return std::function<int()>([=] { return sale(d.header); });
         },
         IssueBadLine},
        {"a counter sale line quantity finer than thousandths", "Sodore_F_Store",
         [&] {
             const auto [d, receipt] = tillCashSale();
             setLine(d, u"K_Qty1"_s, fine);
             return std::function<int()>([=, this] { return sell(d.header, receipt, 1).returnValue; });
         },
         SaleBadLine},
        // The line writer's arguments.
        {"a quantity that is not a number", "N_TmpBill_Record",
         [&] { return std::function<int()>(line(at(kA, 1, 1500), u"K_Qty"_s, nan)); }, TmpLineRefused},
        {"an infinite quantity", "N_TmpBill_Record",
         [&] { return std::function<int()>(line(at(kA, 1, 1500), u"K_Qty"_s, inf)); }, TmpLineRefused},
        {"a quantity given as a text that is no number", "N_TmpBill_Record",
         [&] { return std::function<int()>(line(at(kA, 1, 1500), u"K_Qty"_s, u"abc"_s)); }, TmpLineRefused},
        {"an infinite price", "N_TmpBill_Record",
         [&] { return std::function<int()>(line(at(kA, 1, 1500), u"Price"_s, inf)); }, TmpLineRefused},
        {"a price past 64 bits", "N_TmpBill_Record",
         [&] { return std::function<int()>(line(at(kA, 1, 1500), u"Price"_s, 1e21)); }, TmpLineRefused},
        {"a line gross past 64 bits (1e21 rials)", "N_TmpBill_Record",
         [&] { return std::function<int()>(line(at(kA, 1e8, 1e13))); }, TmpLineRefused},
        {"a line discount above the gross", "N_TmpBill_Record",
         [&] {
             Line l = at(kA, 1, 1500);
             l.takhfif = 1600;
             return std::function<int()>(line(l));
         },
         TmpLineRefused},
        {"a negative line tax", "N_TmpBill_Record",
         [&] {
             Line l = at(kA, 1, 1500);
             l.tax = -5;
             return std::function<int()>(line(l));
         },
         TmpLineRefused},
        // Money vouchers.
        {"a receipt dated before the year", "Sodore_vajh_Daryaftee",
         [&] {
             const qint64 receipt = newReceipt();
             addMoney(receipt, {u"0"_s, 500, kCashBox, {}});
             db->exec(u"UPDATE TmpHVajh SET Tarikh_Vajh = '2023-06-01 00:00:00' WHERE Id_Vajh = :V"_s,
                      {{u"V"_s, receipt}});
             return std::function<int()>([=, this] {
                 return db
                     ->call(u"Sodore_vajh_Daryaftee;1"_s,
                            {{u"TmpId"_s, receipt}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}})
                     .returnValue;
             });
         },
         server::payments::IssueDateOutsideYear},
        {"a money line dated with a text that is no date", "N_TmpVajh_Record",
         [&] {
             const qint64 receipt = newReceipt();
             return std::function<int()>([=, this] {
                 return db
                     ->call(u"N_TmpVajh_Record;1"_s, {{u"V_Id"_s, receipt},
                                                      {u"V_kind"_s, u"1"_s},
                                                      {u"V_Price"_s, money(500)},
                                                      {u"V_Date"_s, u"1403/13/40"_s},
                                                      {u"V_No"_s, u"123"_s},
                                                      {u"Se_Acc"_s, kDebtor},
                                                      {u"Dt_Acc"_s, kCashBox}})
                     .returnValue;
             });
         },
         server::payments::TmpVajhRefused},
        {"a money line of an amount that is not a number", "N_TmpVajh_Record",
         [&] {
             const qint64 receipt = newReceipt();
             return std::function<int()>([=, this] {
                 return db
                     ->call(u"N_TmpVajh_Record;1"_s, {{u"V_Id"_s, receipt},
                                                      {u"V_kind"_s, u"0"_s},
                                                      {u"V_Price"_s, nan},
                                                      {u"Se_Acc"_s, kDebtor},
                                                      {u"Dt_Acc"_s, kCashBox}})
                     .returnValue;
             });
         },
         server::payments::TmpVajhRefused},
        // The payment step's discount.
        {"an invoice discount above the total", "Set_TmpFactorDiscount",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             return std::function<int()>([=] { return discount(d.header, money(1500.01)); });
         },
         TmpChoiceDiscountAboveTotal},
        {"an invoice discount that is not a number", "Set_TmpFactorDiscount",
         [&] {
             const Doc d = doc({at(kA, 1, 1500)});
             return std::function<int()>([=] { return discount(d.header, nan); });
         },
         TmpChoiceNegativeDiscount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + ": " + c.what);
        engine::Transaction undo(*db);
        const std::function<int()> call = c.prepare();
        const Counts before = counts();
        const qint64 tmpLines = count(u"SELECT COUNT(*) FROM TmpDFactor"_s);
        const qint64 discounts = count(u"SELECT COALESCE(SUM(Un_Takhfif), 0) FROM TmpHFactor"_s);
        EXPECT_EQ(call(), c.code);
        EXPECT_EQ(counts(), before);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor"_s), tmpLines);
        EXPECT_EQ(count(u"SELECT COALESCE(SUM(Un_Takhfif), 0) FROM TmpHFactor"_s), discounts);
    }
    // The same documents issue once what was wrong is put right: the refusals were the guards'.
    const Doc d = doc({at(kA, 1, 1500)});
    setDate(d.header, u"1403/12/29"_s);
    EXPECT_GT(sale(d.header), 0);
}

// A quantity typed with more digits than its value is computed on is kept at that precision: the line, the
// sale's line, its note and the stock all move by the same thousandths, and the gross is theirs. A NUL in a
// line's text (which no PostgreSQL text holds) is left out on both engines alike.
TEST_P(IssuingGuardsTest, ALinesQuantityAndTextAreKeptAlikeEverywhere)
{
    const double before = stock(kA);
    const qint64 header = newHeader();
    Line l = at(kA, 1.12345678901234567890, 1500);
    engine::Params p = lineParams(header, l);
    p.insert(u"K_Desc"_s, QString(u"شرح"_s + QChar(0) + u"خط"_s));
    ASSERT_EQ(db->call(u"N_TmpBill_Record;1"_s, p).returnValue, TmpLineAdded);
    EXPECT_EQ(db->scalar(u"SELECT K_Qty1 FROM TmpDFactor WHERE Id = :H"_s, {{u"H"_s, header}}).toDouble(), 1.123);
    EXPECT_EQ(db->scalar(u"SELECT K_Desc FROM TmpDFactor WHERE Id = :H"_s, {{u"H"_s, header}}).toString(),
              u"شرحخط"_s);
    ASSERT_GT(issue(Kind::Sale, header, 31).returnValue, 0);
    const engine::Row sold = db->query(u"SELECT K_Qty1, Sum_FO, Price_FO FROM D_FO"_s).rows.value(0);
    ASSERT_EQ(sold.size(), 3);
    EXPECT_EQ(sold[0].toDouble(), 1.123);
    EXPECT_EQ(sold[1].toLongLong(), lineGross(1.123, sold[2].toLongLong()));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Havaleh WHERE K_Qty1 = 1.123"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Havaleh"_s), 1);
    EXPECT_NEAR(stock(kA), before - 1.123, 1e-9);
}

// The database's own line gross holds to the same limit on both engines: a line written past the writer
// fails its statement instead of wrapping into a plausible amount.
TEST_P(IssuingGuardsTest, LineGrossPast64BitsFailsInsteadOfWrapping)
{
    EXPECT_EQ(checkedLineGross(1e8, 100'000'000'000'000'000LL), std::nullopt);
    EXPECT_EQ(checkedLineGross(2.5, 10'000'000), std::optional<qint64>(25'000'000));
    EXPECT_EQ(checkedLineGross(std::numeric_limits<double>::quiet_NaN(), 1), std::nullopt);
    const Doc d = doc({at(kA, 1, 1500)});
    EXPECT_THROW(db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 100000000, Price = 100000000000000000 WHERE RowID = :R"_s,
                          {{u"R"_s, d.rows.front()}}),
                 engine::EngineError);
    EXPECT_EQ(totals(d.header).sumPrice, 1500);
}

// A ten-digit invoice number issues on both engines: the link row holds it as the invoice does.
TEST_P(IssuingGuardsTest, TenDigitNumbersIssueOnBothEngines)
{
    const qint64 number = 9'876'543'210;
    const Doc d = doc({at(kA, 1, 1500)});
    ASSERT_GT(issue(Kind::Sale, d.header, number).returnValue, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM LinkNumber WHERE NuFO = 9876543210"_s), 1);
    EXPECT_EQ(count(u"SELECT NuFO FROM H_FO"_s), number);
}

enum class Mode { Sale, CounterSale, Mixed };

struct RaceMode {
    const char* what;
    Mode mode;
};

// Eight workstations, each its own process, sell one of the last five units of an item that was never
// sold (its account made on first use, line by line) at once: five sell, three are refused as short, none
// meets a database error, and the note and sale numbers have no gap.
TEST_P(IssuingGuardsTest, EightWorkstationsSellTheLastFiveUnitsOfANewItem)
{
    setSummary(false);
    for (const RaceMode& m : {RaceMode{"sales", Mode::Sale}, RaceMode{"counter sales", Mode::CounterSale},
                              RaceMode{"sales and counter sales", Mode::Mixed}}) {
        SCOPED_TRACE(m.what);
        // An item of its own for each round: five units in stock, no account yet.
        db->exec(u"DELETE FROM KalaAcc WHERE K_Code = :K"_s, {{u"K"_s, kB}});
        ASSERT_EQ(stock(kB), 5);
        const qint64 accountsBefore = count(u"SELECT COUNT(*) FROM Accounting_Code"_s);
        const qint64 notesBefore = counter(u"H_Ghabz.NuGhabz"_s);
        const qint64 salesBefore = counter(u"H_Tillery.R_Nu"_s);
        constexpr int kStations = 8;
        struct Station {
            bool till;
            qint64 header, receipt, number;
        };
        std::vector<Station> stations;
        for (int i = 0; i < kStations; ++i) {
            const bool till = m.mode == Mode::CounterSale || (m.mode == Mode::Mixed && i % 2 == 1);
            if (till) {
                const auto [d, receipt] = tillCashSale();
                stations.push_back({true, d.header, receipt, 0});
            } else {
                stations.push_back(
                    {false, doc({at(kB, 1, 2500)}).header, 0, 1000 * (int(m.mode) + 1) + i});
            }
        }
        // Made here, the sales are let go, so each station's process may take its own up.
        for (const Station& s : stations)
            ASSERT_EQ(db->call(u"Hold_TmpHFactor;1"_s, {{u"Id"_s, s.header}, {u"Hold"_s, 0}}).returnValue,
                      TmpFactorReleased);
        // The children wait on one pipe, so they start together.
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::unique_lock<std::mutex> noCheckpoint = holdCheckpoints();
        std::vector<pid_t> children;
        for (const Station& s : stations) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(start[1]);
                char go;
                (void)!::read(start[0], &go, 1);
                int code = 3;
                // A connection of its own on a thread of its own (the parent's idle backends are not its).
                std::thread([&] {
                    try {
                        auto c = inst->connect(u"Shop_1403"_s);
                        const int r = s.till ? sell(s.header, s.receipt, 1, c.get()).returnValue
                                             : issue(Kind::Sale, s.header, s.number, 0, c.get()).returnValue;
                        const int shortCode = s.till ? int(SaleGoodsShort) : int(IssueGoodsShort);
                        code = r >= 0 ? 0 : r == shortCode ? 1 : 2;
                        if (code == 2)
                            std::fprintf(stderr, "station refused: %d\n", r);
                    } catch (const std::exception& e) {
                        std::fprintf(stderr, "station error: %s\n", e.what());
                        code = 3;
                    }
                }).join();
                _exit(code);
            }
            children.push_back(child);
        }
        noCheckpoint = {};
        close(start[0]);
        close(start[1]);
        int outcomes[4] = {0, 0, 0, 0};
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            ++outcomes[std::min(WEXITSTATUS(status), 3)];
        }
        EXPECT_EQ(outcomes[0], 5) << "sold";
        EXPECT_EQ(outcomes[1], 3) << "refused as short";
        EXPECT_EQ(outcomes[2], 0) << "refused otherwise";
        EXPECT_EQ(outcomes[3], 0) << "database errors";
        EXPECT_EQ(stock(kB), 0);
        // One account under each heading a sale posts the item to, made once.
        const qint64 itemAccounts = count(u"SELECT COUNT(*) FROM KalaAcc WHERE K_Code = '%1'"_s.arg(kB));
        EXPECT_GE(itemAccounts, 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Accounting_Code"_s), accountsBefore + itemAccounts);
        EXPECT_EQ(counter(u"H_Ghabz.NuGhabz"_s), notesBefore + 5);
        const engine::ResultSet notes = db->query(
            u"SELECT NuGhabz FROM H_Ghabz WHERE NuGhabz > :N ORDER BY NuGhabz"_s, {{u"N"_s, notesBefore}});
        ASSERT_EQ(notes.rowCount(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(notes.rows[i][0].toLongLong(), notesBefore + 1 + i) << "no gap in the note numbers";
        const engine::ResultSet sales = db->query(
            u"SELECT R_Nu FROM H_Tillery WHERE R_Nu > :N ORDER BY R_Nu"_s, {{u"N"_s, salesBefore}});
        for (int i = 0; i < sales.rowCount(); ++i)
            EXPECT_EQ(sales.rows[i][0].toLongLong(), salesBefore + 1 + i) << "no gap in the sale numbers";
        EXPECT_EQ(counter(u"H_Tillery.R_Nu"_s), salesBefore + sales.rowCount());
        expectConsistent();
        // The refused ones are still there to correct; five units back for the next round.
        ASSERT_TRUE(receive(doc({at(kB, 5, 2000)})).ok());
    }
}

// A workstation killed with a temporary sale it holds open: once it is started again (a new process on
// the same computer) it issues the sale, inside the issue's transaction, instead of being told another
// workstation holds it.
TEST_P(IssuingGuardsTest, WorkstationKilledWithAnUnfinishedSaleIssuesItAfterItsRestart)
{
    int made[2];
    ASSERT_EQ(pipe(made), 0);
    std::unique_lock<std::mutex> noCheckpoint = holdCheckpoints();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(made[0]);
        std::thread([&] {
            auto c = inst->connect(u"Shop_1403"_s, {u"1"_s});
            const qint64 header = newHeader(c.get());
            const auto r = addLineResult(header, at(kA, 2, 1500), c.get());
            if (r.returnValue == TmpLineAdded)
                (void)!::write(made[1], &header, sizeof header);
            // Killed with the sale unfinished and its session still on file.
            ::raise(SIGKILL);
        }).join();
        _exit(1);
    }
    noCheckpoint = {};
    close(made[1]);
    qint64 header = 0;
    const bool gotHeader = ::read(made[0], &header, sizeof header) == ssize_t(sizeof header);
    close(made[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(gotHeader) << "the killed workstation made its sale";
    ASSERT_FALSE(db->scalar(u"SELECT Holder_Session FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, header}})
                     .isNull());

    auto restarted = inst->connect(u"Shop_1403"_s, {u"1"_s});
    const auto r = issue(Kind::Sale, header, 77, 0, restarted.get());
    ASSERT_GT(r.returnValue, 0) << r.returnValue;
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FO WHERE NuFO = 77"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = %1"_s.arg(header)), 0);
    EXPECT_EQ(stock(kA), 8);
}

INSTANTIATE_TEST_SUITE_P(Engines, IssuingGuardsTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
