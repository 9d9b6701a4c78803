// The monthly comparison: a column per Solar month of the range in order, the three measures, the kinds and
// the filters, on both engines.
#include "TradeSummariesFixture.h"

#include "server/tradereports/MonthlyBuySell.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::tradereports;

namespace
{

// Writes sales, returns and purchases through the inherited invoice helpers, runs the monthly
// procedure on them and compares the grid it returns as plain text. A test fills the tables first,
// then calls monthly with a kind, a measure and a range, and passes the result to cells, which
// gives one string per item. Money goes in multiplied by kUnit and is divided by it again when
// read, while quantities are read with the divisor left at 1.
class MonthlyBuySellTest : public TradeSummariesFixture
{
protected:
    // Answers an empty result set when the call gave none, so a refusal shows as failed
    // expectations and not as an index out of range. It expects MonthlyComputed, which is why the
    // refusal test calls the procedure itself.
    engine::ResultSet monthly(int kind, int measure, const QString& from, const QString& to,
                              engine::Params params = {})
    {
        params.insert(u"S_Kind"_s, kind);
        params.insert(u"G_Kind"_s, measure);
        // An empty date is sent as a null value, not as an empty text.
        params.insert(u"AzDate"_s, from.isEmpty() ? QVariant() : QVariant(from));
        params.insert(u"TaDate"_s, to.isEmpty() ? QVariant() : QVariant(to));
        const engine::ProcResult r = db->call(u"MonthLy_BuySell;1"_s, params);
        EXPECT_EQ(r.returnValue, MonthlyComputed);
        return r.resultSets.value(0);
    }

    // Each row as "item: cell cell ..." (an empty cell as "-").
    static QStringList cells(const engine::ResultSet& r, qint64 divisor = 1)
    {
        QStringList out;
        for (const engine::Row& row : r.rows) {
            QStringList c;
            // The month cells start at index 3, after T_Name, K_Code and K_Name. Twelve
            // significant digits print a double 10 as "10".
            for (int i = 3; i < row.size(); ++i)
                c << (row[i].isNull() ? u"-"_s
                                      : QString::number(row[i].toDouble() / double(divisor), 'g', 12));
            out << row[1].toString() + u": "_s + c.join(u' ');
        }
        return out;
    }

    void sold(qint64 number, const QString& item, double qty, qint64 price, const QString& date,
              const QString& party = kDebtor)
    {
        Invoice v;
        v.number = number;
        v.party = party;
        v.items = {item};
        v.qty = qty;
        v.price = price * kUnit;
        v.date = date;
        sale(v);
    }
};

TEST_P(MonthlyBuySellTest, InsideOneMonthOneColumnWithTheThreeMeasures)
{
    sold(1, kA, 2, 300, u"1403/02/03"_s);
    sold(2, kA, 3, 100, u"1403/02/20"_s);
    Invoice counter;
    // The first invoice above also has the number 1: a counter sale may share a number with an
    // invoice.
    counter.number = 1;
    counter.party = kDebtor;
    counter.items = {kA};
    counter.qty = 5;
    counter.price = 10 * kUnit;
    counter.date = u"1403/02/25"_s;
    counterSale(counter);
    const engine::ResultSet qty = monthly(1, 0, u"1403/02/01"_s, u"1403/02/31"_s);
    EXPECT_EQ(qty.columns, (QStringList{u"T_Name"_s, u"K_Code"_s, u"K_Name"_s, u"1403/02"_s}));
    ASSERT_EQ(qty.rowCount(), 1);
    EXPECT_EQ(qty.value(0, u"T_Name"_s).toString(), u"طرف"_s);
    EXPECT_FALSE(qty.value(0, u"K_Name"_s).toString().isEmpty());
    EXPECT_EQ(cells(qty), QStringList{kA + u": 10"_s}) << "with the counter sales";
    // 2 x 300 + 3 x 100 + 5 x 10 = 950.
    EXPECT_EQ(cells(monthly(1, 2, u"1403/02/01"_s, u"1403/02/31"_s), kUnit), QStringList{kA + u": 950"_s});
    // The unit price is the amount over the quantity, 950 / 10 = 95, not the mean of the three
    // prices.
    EXPECT_EQ(cells(monthly(1, 1, u"1403/02/01"_s, u"1403/02/31"_s), kUnit), QStringList{kA + u": 95"_s});
}

TEST_P(MonthlyBuySellTest, AcrossTheYearsEndEveryMonthInOrderAndTheSameMonthTwice)
{
    sold(1, kA, 1, 100, u"1403/11/20"_s);
    sold(2, kA, 4, 100, u"1404/01/10"_s);
    sold(3, kB, 2, 100, u"1404/11/05"_s);
    const engine::ResultSet r = monthly(1, 0, u"1403/11/15"_s, u"1404/11/30"_s);
    QStringList months;
    for (int m = 11; m <= 12; ++m)
        months << u"1403/%1"_s.arg(m);
    // Two months of 1403 and eleven of 1404 make 13 columns; months below 10 are padded, as in
    // "1404/01".
    for (int m = 1; m <= 11; ++m)
        months << u"1404/%1"_s.arg(m, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(r.columns.mid(3), months);
    // A's 1 stands in 1403/11 and B's 2 in 1404/11, the first and last cells. Grouping by the
    // month number alone would put them in one column.
    EXPECT_EQ(cells(r),
              (QStringList{kA + u": 1 - 4 - - - - - - - - - -"_s, kB + u": - - - - - - - - - - - - 2"_s}));
}

TEST_P(MonthlyBuySellTest, AnAmountWithoutQuantityHasAnEmptyUnitPrice)
{
    sold(1, kA, 0, 0, u"1403/03/01"_s);
    // A line of no quantity but an amount (a correction of price).
    db->exec(u"UPDATE D_FO SET Sum_FO = :S WHERE K_Code = :K"_s, {{u"S"_s, 500 * kUnit}, {u"K"_s, kA}});
    sold(2, kB, 2, 30, u"1403/03/02"_s);
    const engine::ResultSet price = monthly(1, 1, u"1403/03/01"_s, u"1403/03/31"_s);
    // A's 500 over a quantity of 0 has no price, so its cell is null and not 0; B's is 60 / 2 =
    // 30.
    EXPECT_EQ(cells(price, kUnit), (QStringList{kA + u": -"_s, kB + u": 30"_s}));
    EXPECT_EQ(cells(monthly(1, 2, u"1403/03/01"_s, u"1403/03/31"_s), kUnit),
              (QStringList{kA + u": 500"_s, kB + u": 60"_s}));
}

TEST_P(MonthlyBuySellTest, KindsAndFiltersChooseTheLines)
{
    sold(1, kA, 1, 100, u"1403/02/01"_s);
    sold(2, kB, 2, 100, u"1403/02/01"_s, kCreditor);
    Invoice back;
    back.number = 1;
    back.party = kDebtor;
    back.items = {kA};
    back.qty = 7;
    back.date = u"1403/02/02"_s;
    // The same Invoice is written again below as a purchase, so the return must be stored before
    // its party and quantity change.
    saleReturn(back);
    back.party = kCreditor;
    back.qty = 8;
    purchase(back);
    const QString from = u"1403/02/01"_s, to = u"1403/02/31"_s;
    // The quantities 1, 2, 7 and 8 all differ, so a line taken from the wrong kind shows in the
    // expected text. No purchase return is written, hence the empty list for kind 2.
    const struct {
        const char* what;
        int kind;
        engine::Params params;
        QStringList expected;
    } cases[] = {
        {"sales", 1, {}, {kA + u": 1"_s, kB + u": 2"_s}},
        {"purchases", 0, {}, {kA + u": 8"_s}},
        {"sales returns", 3, {}, {kA + u": 7"_s}},
        {"purchase returns", 2, {}, {}},
        {"one party", 1, {{u"G_Code"_s, kCreditor}}, {kB + u": 2"_s}},
        {"one item", 1, {{u"K_Code"_s, kA}}, {kA + u": 1"_s}},
        {"a group", 1, {{u"K_Group"_s, kOtherGroup}}, {kB + u": 2"_s}},
        {"a section", 1, {{u"K_GroupItem"_s, u"10023"_s}}, {kA + u": 1"_s}},
        {"a maker", 1, {{u"K_Sazandeh"_s, kOtherMaker}}, {kB + u": 2"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cells(monthly(c.kind, 0, from, to, c.params)), c.expected);
    }
    // With no rows the month columns still stand.
    EXPECT_EQ(monthly(2, 0, from, to).columns.size(), 4);
}

TEST_P(MonthlyBuySellTest, RefusesAKindOrMeasureOutsideItsChoices)
{
    // Kinds run from 0 to 3 and measures from 0 to 2; these values lie just outside.
    for (const auto& [kind, measure, expected] :
         {std::tuple{4, 0, MonthlyUnknownKind}, std::tuple{-1, 0, MonthlyUnknownKind},
          std::tuple{1, 3, MonthlyUnknownMeasure}}) {
        const engine::ProcResult r =
            db->call(u"MonthLy_BuySell;1"_s, {{u"S_Kind"_s, kind}, {u"G_Kind"_s, measure}});
        EXPECT_EQ(r.returnValue, expected);
        // A refusal gives no result set at all, unlike a valid call without rows, which still
        // gives its columns.
        EXPECT_TRUE(r.resultSets.isEmpty());
    }
}

OUTLET_ON_ALL_ENGINES(MonthlyBuySellTest);

} // namespace
