// A small year of one item on both engines, its documents entered out of date order: the cost each sale,
// return and count difference takes by the company's valuation method and the document's date, the value
// of the stock by every method, the profit the sales keep and their vouchers, all in whole rials and
// against sums worked by hand.
#include "IssuingFixture.h"

#include "server/stock/StockValuation.h"

using namespace Qt::Literals::StringLiterals;
using server::invoices::InvoiceKind;

namespace
{

constexpr qint64 kRial = 10000;

class CostByDateTest : public IssuingFixture
{
public:
    void setMethod(const QString& letter)
    {
        setCompany(0, true);
        inst->connect()->exec(u"UPDATE Co_Options SET Arzesh_Kind = :K"_s, {{u"K"_s, letter}});
        setSummary(true);
    }
    // One line of item C, dated, issued under the number; the voucher's number.
    qint64 issueOn(InvoiceKind kind, qint64 number, const QString& date, double qty, double price)
    {
        const Doc d = doc({at(kC, qty, price)});
        setHeader(d.header, u"Tarikh_faktor"_s, date);
        const engine::ProcResult r = issue(kind, d.header, number);
        EXPECT_GT(r.returnValue, 0) << date.toStdString() << " " << r.returnValue;
        return r.returnValue;
    }
    qint64 noteCost(InvoiceKind kind, qint64 number)
    {
        const char* header = kind == InvoiceKind::Sale ? "H_FO" : "H_BFO";
        const char* column = kind == InvoiceKind::Sale ? "NuFO" : "NuBFO";
        const char* note = kind == InvoiceKind::Sale ? "Nu_Havaleh" : "Nu_Resid";
        const char* lines = kind == InvoiceKind::Sale ? "D_Havaleh" : "D_Resid";
        const char* id = kind == InvoiceKind::Sale ? "Id_Havaleh" : "Id_Resid";
        return db
            ->scalar(u"SELECT SUM(L.Arzesh) FROM %1 F JOIN H_Ghabz G ON G.NuGhabz = F.%2 JOIN %3 L ON L.%4 = "
                     u"G.Id_Ghabz WHERE F.%5 = :N"_s.arg(QLatin1String(header), QLatin1String(note),
                                                         QLatin1String(lines), QLatin1String(id),
                                                         QLatin1String(column)),
                     {{u"N"_s, number}})
            .toLongLong();
    }
    qint64 profitOf(qint64 number)
    {
        return db->scalar(u"SELECT Sum_Profit FROM H_FO WHERE NuFO = :N"_s, {{u"N"_s, number}}).toLongLong();
    }
};

// Purchase 1 (02/15) 20 at 500,000; purchase 2 (03/01) 10 at 550,000; then, entered after both, sale 1
// (02/20) 5 at 700,000 and its return (02/25) of 2; sale 2 (03/05) 3 at 700,000; a count on 03/10 finds
// one short. Sale 1 and its return see purchase 1 alone, whatever the method: 500,000 a unit.
TEST_P(CostByDateTest, SalesReturnsCountsAndValuationsByMethodAndDate)
{
    const struct {
        const char* method;
        qint64 sale2Cost; // 3 on 03/05
        qint64 shortage;  // 1 on 03/10
        // The stock of 24 on 03/10 by each method: the average is what the books carry, 14,000,000 on 03/05
        // less sale 2's cost as the company's method booked it; the others replay the dates.
        qint64 a, f, l, p;
    } cases[] = {
        // Average: 14,000,000 for 27 on 03/05 (518,518.52 a unit).
        {"A", 1555556, 518519, 12444444, 12500000, 12350000, 13200000},
        // FIFO: purchase 1's units first; LIFO and the last purchase price: purchase 2's.
        {"F", 1500000, 500000, 12500000, 12500000, 12350000, 13200000},
        {"L", 1650000, 550000, 12350000, 12500000, 12350000, 13200000},
        {"P", 1650000, 550000, 12350000, 12500000, 12350000, 13200000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        setMethod(QLatin1String(c.method));
        engine::Transaction undo(*db);
        issueOn(InvoiceKind::Purchase, 1, u"1403/02/15"_s, 20, 500000);
        issueOn(InvoiceKind::Purchase, 2, u"1403/03/01"_s, 10, 550000);
        const qint64 sale1 = issueOn(InvoiceKind::Sale, 1, u"1403/02/20"_s, 5, 700000);
        const qint64 back = issueOn(InvoiceKind::SaleReturn, 1, u"1403/02/25"_s, 2, 700000);
        const qint64 sale2 = issueOn(InvoiceKind::Sale, 2, u"1403/03/05"_s, 3, 700000);

        EXPECT_EQ(noteCost(InvoiceKind::Sale, 1), 2500000 * kRial);
        EXPECT_EQ(noteCost(InvoiceKind::SaleReturn, 1), 1000000 * kRial);
        EXPECT_EQ(noteCost(InvoiceKind::Sale, 2), c.sale2Cost * kRial);
        EXPECT_EQ(profitOf(1), 1000000 * kRial);
        EXPECT_EQ(profitOf(2), (2100000 - c.sale2Cost) * kRial);
        EXPECT_EQ(db->scalar(u"SELECT SUM(K_Profit) FROM D_FO"_s).toLongLong(),
                  (1000000 + 2100000 - c.sale2Cost) * kRial);

        // The vouchers: the sale's and its cost, the return's cost back, every amount a whole rial.
        EXPECT_EQ(voucherLines(sale1), sorted({{kDebtor, 3500000, 0},
                                               {u"40030001"_s, 0, 3500000},
                                               {u"50010006"_s, 2500000, 0},
                                               {u"50010007"_s, 0, 2500000}}));
        EXPECT_EQ(voucherLines(back), sorted({{kDebtor, 0, 1400000},
                                              {u"40030002"_s, 1400000, 0},
                                              {u"50010006"_s, 0, 1000000},
                                              {u"50010007"_s, 1000000, 0}}));
        const double cost2 = double(c.sale2Cost);
        EXPECT_EQ(voucherLines(sale2), sorted({{kDebtor, 2100000, 0},
                                               {u"40030001"_s, 0, 2100000},
                                               {u"50010006"_s, cost2, 0},
                                               {u"50010007"_s, 0, cost2}}));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad WHERE BEDEH % 10000 <> 0 OR BESTAN % 10000 <> 0"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM HeadS WHERE T_BEDEH <> T_BESTAN"_s), 0);

        // The stock by every method on 03/10, and on 02/28, before purchase 2: 17 at 500,000 whatever the
        // method.
        const auto valued = [&](const char* day) {
            const QVector<server::stock::ItemValuation> v =
                server::stock::stockValuationsAt(*db, QLatin1String(day), kC);
            return v.isEmpty() ? server::stock::ItemValuation{} : v[0];
        };
        const server::stock::ItemValuation end = valued("1403/03/10");
        EXPECT_EQ(end.qty, 24);
        EXPECT_EQ((std::vector<qint64>{end.average, end.fifo, end.lifo, end.last}),
                  (std::vector<qint64>{c.a * kRial, c.f * kRial, c.l * kRial, c.p * kRial}));
        const server::stock::ItemValuation before = valued("1403/02/28");
        EXPECT_EQ(before.qty, 17);
        EXPECT_EQ((std::vector<qint64>{before.average, before.fifo, before.lifo, before.last}),
                  (std::vector<qint64>(4, 8500000 * kRial)));

        // The count: one short on 03/10, valued as it would leave that day.
        const engine::ProcResult tag =
            db->call(u"New_StockTacking;1"_s, {{u"ST_Num"_s, 7},
                                               {u"BeginDate"_s, QDate(2024, 5, 30)},
                                               {u"Stock_ACode"_s, u"100"_s},
                                               {u"WareHouseman1"_s, u"شمارنده"_s},
                                               {u"WareHouseman2"_s, u""_s},
                                               {u"VisibilityUSer"_s, u"5000"_s}});
        ASSERT_GT(tag.returnValue, 0);
        const qint64 st = db->scalar(u"SELECT ST_ID FROM H_StockTaking WHERE ST_Num = 7"_s).toLongLong();
        db->exec(u"UPDATE D_StockTaking SET Count1 = RealMojodi - 1 WHERE ST_ID = :S AND K_Code = :K"_s,
                 {{u"S"_s, st}, {u"K"_s, kC}});
        ASSERT_GT(db->call(u"CalcArzesh_DStocking;1"_s, {{u"StID"_s, st}, {u"inDate"_s, u"1403/03/10"_s}})
                      .returnValue,
                  0);
        const engine::Row line = db->query(uR"sql(
            SELECT Difrrence, DifKind, K_Arzesh, DiffPrice FROM D_StockTaking WHERE ST_ID = :S AND K_Code = :K)sql"_s,
                                           {{u"S"_s, st}, {u"K"_s, kC}})
                                     .rows[0];
        EXPECT_EQ(line[0].toDouble(), 1);
        EXPECT_EQ(line[1].toString(), u"K"_s);
        EXPECT_EQ(line[2].toLongLong(), c.shortage * kRial);
        EXPECT_EQ(line[3].toLongLong(), c.shortage * kRial);
    }
}

// The item dialog's unit cost on a date: what the method gives that day, never a later purchase.
TEST_P(CostByDateTest, UnitCostOnADateLeavesOutLaterPurchases)
{
    setMethod(u"A"_s);
    issueOn(InvoiceKind::Purchase, 1, u"1403/02/15"_s, 20, 500000);
    issueOn(InvoiceKind::Purchase, 2, u"1403/03/01"_s, 10, 550000);
    const auto unitCost = [&](const QString& day) {
        return db->call(u"usp_SK_Arzesh;1"_s, {{u"K_Code"_s, kC}, {u"K_Qty"_s, 3}, {u"Fo_Date"_s, day}})
            .output(u"K_Arzesh"_s)
            .toLongLong();
    };
    EXPECT_EQ(unitCost(u"1403/02/20"_s), 1500000 * kRial);
    // 15,500,000 for 30: 516,666.67 a unit, 1,550,000 for three.
    EXPECT_EQ(unitCost(u"1403/03/02"_s), 1550000 * kRial);
}

// Without a voucher of their own, documents go into the last open voucher only when it is of their date:
// one dated otherwise gets a new voucher of its own date.
TEST_P(CostByDateTest, DocumentsGoIntoAVoucherOfTheirOwnDate)
{
    setCompany(0, false);
    setSummary(true);
    const qint64 first = issueOn(InvoiceKind::Purchase, 1, u"1403/09/15"_s, 20, 500000);
    const qint64 sameDay = issueOn(InvoiceKind::Sale, 1, u"1403/09/15"_s, 2, 700000);
    const qint64 later = issueOn(InvoiceKind::Purchase, 2, u"1403/10/01"_s, 10, 550000);
    const qint64 back = issueOn(InvoiceKind::SaleReturn, 1, u"1403/09/25"_s, 1, 700000);
    const qint64 again = issueOn(InvoiceKind::Sale, 2, u"1403/09/25"_s, 1, 700000);
    EXPECT_EQ(sameDay, first);
    EXPECT_NE(later, first);
    EXPECT_NE(back, later);
    EXPECT_EQ(again, back);
    const auto dateOf = [&](qint64 mNum) {
        return db->scalar(u"SELECT User_FDate FROM HeadS WHERE M_Num = :M"_s, {{u"M"_s, mNum}})
            .toString()
            .trimmed();
    };
    EXPECT_EQ(dateOf(first), u"1403/09/15"_s);
    EXPECT_EQ(dateOf(later), u"1403/10/01"_s);
    EXPECT_EQ(dateOf(back), u"1403/09/25"_s);
    // Every document's lines sit in a voucher of its date.
    EXPECT_EQ(count(uR"sql(
        SELECT COUNT(*) FROM H_FO F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE H.User_FDate <> F.FO_Date)sql"_s),
              0);
    EXPECT_EQ(count(uR"sql(
        SELECT COUNT(*) FROM H_KH F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE H.User_FDate <> F.KH_Date)sql"_s),
              0);
}

OUTLET_ON_ALL_ENGINES(CostByDateTest);

} // namespace
