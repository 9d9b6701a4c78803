// The trade summaries group their lines in memory where the engine reads rows itself and on the server
// elsewhere: on both engines, both ways answer the same rows in the same order for every summary.
#include "TradeSummariesFixture.h"

#include "server/stock/TradeLines.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using server::stock::TradeGrouping;

namespace
{

// Each summary is asked for three times over the same stored lines, with the grouping mode
// switched in between, and the answers are compared as text. writeYear() supplies the lines,
// answer() hides whether a summary is a function or a procedure, and cells() makes the results
// comparable.
class TradeGroupingTest : public TradeSummariesFixture
{
protected:
    void TearDown() override
    {
        // The mode is set by a free function and not on db, so without this reset the last mode
        // chosen would carry over into later tests, also when a check failed midway.
        server::stock::setTradeGrouping(TradeGrouping::ByEngine);
        TradeSummariesFixture::TearDown();
    }

    // Adds a tax of 9 rials to an invoice. It matters for sales and counter sales; saleReturn()
    // and purchase() write a Tax of 0 whatever is set here.
    Invoice taxed(qint64 number, const QString& party, const QStringList& items, qint64 price,
                  qint64 discount, double qty, const QString& date)
    {
        Invoice v = invoice(number, party, items, price, discount, qty, date);
        v.tax = 9 * kUnit;
        return v;
    }

    // Two parties over two months: an item twice on one invoice, fractional quantities, line discounts, the
    // counter sales, a line whose discount is its whole amount, returns and purchases.
    void writeYear()
    {
        // Three documents share the date 1403/01/05, so the date alone cannot order their lines
        // and both ways of grouping must settle the ties alike.
        sale(taxed(1, kDebtor, {kA, kB, kA}, 1000, 100, 1.5, u"1403/01/05"_s));
        sale(taxed(2, kCreditor, {kC, kB}, 333, 0, 2, u"1403/01/05"_s));
        // 250 less 250 leaves an amount of 0, yet the line still has a quantity and must not drop
        // out of one answer only.
        sale(taxed(3, kDebtor, {kC}, 250, 250, 1, u"1403/02/11"_s));
        sale(taxed(4, kCreditor, {kA}, 71, 1, 0.25, u"1403/02/28"_s));
        counterSale(taxed(1, kDebtor, {kA, kC}, 50, 5, 3, u"1403/01/05"_s));
        counterSale(taxed(2, kCreditor, {kB}, 41, 0, 1, u"1403/02/11"_s));
        saleReturn(taxed(1, kDebtor, {kB, kA}, 40, 4, 1, u"1403/02/01"_s));
        purchase(taxed(1, kCreditor, {kA, kC}, 20, 2, 7, u"1403/01/02"_s));
    }

    // Every cell of an answer as text, numbers as numbers (an engine may give a whole sum as a decimal).
    static QStringList cells(const engine::ResultSet& r)
    {
        // The column names come first, in lower case, so a difference in names or column order
        // fails the comparison while one in letter case does not. This entry is present even when
        // there are no rows.
        QStringList out{r.columns.join(u'|').toLower()};
        for (const engine::Row& row : r.rows) {
            QStringList line;
            for (const QVariant& v : row) {
                bool number = false;
                // Text that reads as a number is treated as one: 4 and "4.0000" both become
                // "4.000", and a group code "10" becomes "10.000". Rounding to three decimals
                // absorbs floating-point noise from sums added in another order.
                const double d = v.toDouble(&number);
                // Null is tested first and gets a word of its own, so a null cell cannot pass for
                // 0 or for empty text.
                line << (v.isNull() ? u"null"_s
                         : number   ? QString::number(std::round(d * 1000) / 1000, 'f', 3)
                                    : v.toString());
            }
            out << line.join(u'|');
        }
        return out;
    }

    // Runs a summary as a function or, with procedure set, as a stored procedure, and returns its
    // rows.
    engine::ResultSet answer(const QString& name, bool procedure, const engine::Params& p)
    {
        if (!procedure)
            return db->selectFunction(name, p);
        const engine::ProcResult r = db->call(name + u";1"_s, p);
        EXPECT_GE(r.returnValue, 0) << name.toStdString();
        // value(0) gives an empty ResultSet when the procedure returned none, where indexing would
        // be out of range. The least count in the test then fails the case.
        return r.resultSets.value(0);
    }
};

TEST_P(TradeGroupingTest, InMemoryAndServerGroupingsAnswerAlike)
{
    writeYear();
    const engine::Params year{{u"AzDate"_s, u"1403/01/01"_s}, {u"TaDate"_s, u"1403/12/29"_s}};
    // Adds the year's dates only where a case has not set them. The rpt_MinMax_Sale cases write
    // out their own dates, since their upper bound is named TADate and the key in year is TaDate.
    const auto with = [&](engine::Params p) {
        for (auto it = year.cbegin(); it != year.cend(); ++it)
            if (!p.contains(it.key()))
                p.insert(it.key(), it.value());
        return p;
    };
    // The least counts are lower bounds, not exact sizes. The sales list, for example, needs 10
    // rows: 3 + 2 + 1 + 1 lines from the sales and 2 + 1 from the counter sales.
    const struct {
        const char* what;
        const char* name;
        bool procedure;
        engine::Params params;
        int least; // rows the answer must hold, so that an empty answer on both sides is no pass
    } cases[] = {
        {"sales totals", "Rep_Forosh", false, with({{u"Tot"_s, u"1"_s}}), 6},
        {"sales totals of a group", "Rep_Forosh", false, with({{u"Tot"_s, u"1"_s}, {u"K_Group"_s, u"10"_s}}),
         3},
        {"sales totals of a maker", "Rep_Forosh", false,
         with({{u"Tot"_s, u"1"_s}, {u"K_Sazandeh"_s, kOtherMaker}}), 2},
        {"sales totals, first month",
         "Rep_Forosh",
         false,
         {{u"Tot"_s, u"1"_s}, {u"AzDate"_s, u"1403/01/01"_s}, {u"TaDate"_s, u"1403/01/31"_s}},
         4},
        {"purchase totals", "Rep_KHarid", false, with({{u"Tot"_s, u"1"_s}}), 2},
        {"sales return totals", "Rep_BForosh", false, with({{u"Tot"_s, u"1"_s}}), 2},
        {"every sales line, newest first", "Rep_Forosh", false, with({{u"Tot"_s, u"0"_s}}), 10},
        {"sales by group", "Rep_CompareFO", false, with({{u"Kind"_s, u"KG"_s}}), 2},
        {"sales by section of a party", "Rep_CompareFO", false,
         with({{u"Kind"_s, u"KI"_s}, {u"TCode"_s, kDebtor}}), 2},
        {"sales by maker", "Rep_CompareFO", false, with({{u"Kind"_s, u"KM"_s}}), 2},
        {"purchases by section", "Rep_CompareKH", false, with({{u"Kind"_s, u"KI"_s}}), 1},
        {"makers", "Rep_SummerySazandeh", false, year, 2},
        {"makers, one maker", "Rep_SummerySazandeh", false, with({{u"M_Code"_s, kOtherMaker}}), 1},
        {"best by amount",
         "rpt_MinMax_Sale",
         true,
         {{u"No"_s, 2},
          {u"AzDate"_s, u"1403/01/01"_s},
          {u"TADate"_s, u"1403/12/29"_s},
          {u"RepKind"_s, 1},
          {u"RepField"_s, u"p"_s},
          {u"Fo_Kind"_s, u"FO"_s}},
         2},
        {"worst by quantity at the counter",
         "rpt_MinMax_Sale",
         true,
         {{u"No"_s, 5},
          {u"AzDate"_s, u"1403/01/01"_s},
          {u"TADate"_s, u"1403/12/29"_s},
          {u"RepKind"_s, 0},
          {u"RepField"_s, u"q"_s},
          {u"Fo_Kind"_s, u"RE"_s},
          {u"CodeKind"_s, u"UC"_s}},
         3},
        {"monthly quantities", "MonthLy_BuySell", true, with({{u"S_Kind"_s, 1}, {u"G_Kind"_s, 0}}), 6},
        {"monthly unit prices", "MonthLy_BuySell", true, with({{u"S_Kind"_s, 1}, {u"G_Kind"_s, 1}}), 6},
        {"monthly amounts of a section", "MonthLy_BuySell", true,
         with({{u"S_Kind"_s, 1}, {u"G_Kind"_s, 2}, {u"K_GroupItem"_s, kOtherSection}}), 2},
        {"monthly purchases", "MonthLy_BuySell", true, with({{u"S_Kind"_s, 0}, {u"G_Kind"_s, 2}}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode must be set before each call to answer(). The server's grouping runs first and
        // is the yardstick for both in-memory modes.
        server::stock::setTradeGrouping(TradeGrouping::ByServer);
        const QStringList byServer = cells(answer(QLatin1String(c.name), c.procedure, c.params));
        server::stock::setTradeGrouping(TradeGrouping::InMemory);
        const QStringList inMemory = cells(answer(QLatin1String(c.name), c.procedure, c.params));
        server::stock::setTradeGrouping(TradeGrouping::InMemoryEveryLine);
        const QStringList everyLine = cells(answer(QLatin1String(c.name), c.procedure, c.params));
        // One is taken off for the column names. Checking the server's answer is enough, because
        // the two equalities below carry the row count over to the others.
        EXPECT_GE(byServer.size() - 1, c.least);
        // Lists are compared element by element, so rows in another order fail even when their
        // contents agree.
        EXPECT_EQ(inMemory, byServer);
        EXPECT_EQ(everyLine, byServer);
    }
}

// Repeats the comparison per engine. The modes are compared within one engine, and answers of
// different engines are not set against each other.
OUTLET_ON_ALL_ENGINES(TradeGroupingTest);

} // namespace
