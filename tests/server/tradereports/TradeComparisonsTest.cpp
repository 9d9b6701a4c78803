// The comparisons by group, section and maker, the makers' totals and the best and worst sellers over the
// trade lines, on both engines.
#include "TradeSummariesFixture.h"

#include "server/tradereports/TradeComparisons.h"

#include <map>

using namespace Qt::Literals::StringLiterals;
using namespace server::tradereports;

namespace
{

// Runs the compiled comparisons through db on the goods TradeSummariesFixture prepares: A in group
// 10 with maker 12345678, B in group 20 with maker 87654321, C in group 10 with no maker. Tests
// write invoices in whole rials. The fixture stores them times kUnit, so results are divided by
// kUnit or compared as raw ten-thousandths.
class TradeComparisonsTest : public TradeSummariesFixture
{
protected:
    // Code=SumPrice pairs in the function's order.
    QString compare(const QString& function, const QString& kind, engine::Params params = {})
    {
        // The basis goes in last and replaces a Kind already in params. "KG" compares by group,
        // "KI" by section and "KM" by maker.
        params.insert(u"Kind"_s, kind);
        const engine::ResultSet r = db->selectFunction(function, params);
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << u"%1=%2"_s.arg(r.value(i, u"Code"_s).toString())
                       .arg(r.value(i, u"SumPrice"_s).toLongLong() / kUnit);
        // An answer without rows gives an empty string, which the cases expecting QString() rely
        // on. Rows stay in the order received, so the order is tested too.
        return out.join(u' ');
    }
};

TEST_P(TradeComparisonsTest, EachBasisSumsTheKindsLinesLessTheirDiscounts)
{
    // Both lines of this invoice carry the price and the discount, so A and B each come to 1000 -
    // 100 = 900. C on the next invoice is 300 x 2 = 600.
    sale(invoice(1, kDebtor, {kA, kB}, 1000, 100));
    sale(invoice(2, kCreditor, {kC}, 300, 0, 2));
    counterSale(invoice(1, kDebtor, {kA}, 50));
    sale(invoice(3, kDebtor, {kA}, 7000, 0, 1, u"1403/05/01"_s)); // outside the range below
    saleReturn(invoice(1, kDebtor, {kB}, 40));
    purchase(invoice(1, kCreditor, {kA, kC}, 20));
    // One bound is a Gregorian date and the other Jalali text, so both forms must be accepted.
    // 2024-04-20 is 1403/02/01, the default date of invoice(), so the lines lie exactly on the
    // lower bound and the range must include it.
    const engine::Params range{{u"AzDate"_s, QDate(2024, 4, 20)}, {u"TaDate"_s, u"1403/03/31"_s}};
    const struct {
        const char* what;
        const char* function;
        const char* kind;
        engine::Params params;
        QString expected;
    } cases[] = {
        // A: 900 + 50 counter; C: 600; B: 900.
        {"sales by group", "Rep_CompareFO", "KG", range, u"10=1550 20=900"_s},
        {"sales by section", "Rep_CompareFO", "KI", range, u"10023=1550 20001=900"_s},
        {"sales by maker: C has none", "Rep_CompareFO", "KM", range, u"12345678=950 87654321=900"_s},
        {"one party", "Rep_CompareFO", "KG", {{u"TCode"_s, kCreditor}}, u"10=600"_s},
        {"every date", "Rep_CompareFO", "KG", {}, u"10=8550 20=900"_s},
        {"sales returns", "Rep_CompareBFO", "KI", range, u"20001=40"_s},
        {"purchases", "Rep_CompareKH", "KM", range, u"12345678=20"_s},
        {"purchase returns: none", "Rep_CompareBKH", "KG", range, QString()},
        {"another basis answers nothing", "Rep_CompareFO", "XX", range, QString()},
    };
    // Without a range the 7000 of 1403/05/01 joins group 10: 1550 + 7000 = 8550. Purchases by
    // maker give 20, not 40, because C's line has no maker to fall under.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(compare(QLatin1String(c.function), QLatin1String(c.kind), c.params), c.expected);
    }
}

// Checks the comparison against a second source, the single lines of Rep_Forosh, instead of
// against fixed numbers. A change to how a line's amount is computed must reach both functions.
TEST_P(TradeComparisonsTest, EachComparisonEqualsTheSalesLinesSummedByBasis)
{
    // A stands twice on this invoice, so two lines of one item must both be counted. The next
    // invoice adds a fractional quantity.
    sale(invoice(1, kDebtor, {kA, kB, kA}, 1234, 34, 3));
    sale(invoice(2, kCreditor, {kC, kB}, 777, 7, 0.5));
    counterSale(invoice(4, kCreditor, {kB, kC}, 91, 1, 2));
    const engine::ResultSet lines = db->selectFunction(u"Rep_Forosh"_s, {{u"Tot"_s, u"0"_s}});
    // 3 + 2 + 2 lines. The test stops here on another count, since sums over an incomplete list
    // would be no measure for the comparison.
    ASSERT_EQ(lines.rowCount(), 7);
    std::map<QString, qint64> bySection, byMaker;
    for (int i = 0; i < lines.rowCount(); ++i) {
        // Amounts stay in ten-thousandths; dividing by kUnit, as compare() does, would hide
        // differences below one rial.
        const qint64 amount = lines.value(i, u"PriceKoll"_s).toLongLong();
        bySection[lines.value(i, u"K_GI"_s).toString()] += amount;
        // Lines without a maker are left out, as the "KM" comparison has no row for them. Adding
        // them would create an empty key that the answer lacks.
        if (!lines.value(i, u"M_Code"_s).isNull())
            byMaker[lines.value(i, u"M_Code"_s).toString()] += amount;
    }
    for (const auto& [kind, expected] : {std::pair{u"KI"_s, bySection}, std::pair{u"KM"_s, byMaker}}) {
        SCOPED_TRACE(kind.toStdString());
        const engine::ResultSet r = db->selectFunction(u"Rep_CompareFO"_s, {{u"Kind"_s, kind}});
        std::map<QString, qint64> got;
        for (int i = 0; i < r.rowCount(); ++i)
            got[r.value(i, u"Code"_s).toString()] = r.value(i, u"SumPrice"_s).toLongLong();
        // The maps compare codes and totals, not the order of the rows. The order is covered
        // through compare().
        EXPECT_EQ(got, expected);
    }
}

TEST_P(TradeComparisonsTest, MakersTotalSalesDiscountsAndReturnsWithANegativeNet)
{
    // Sales are totalled before discounts: A has 1000 + 50 = 1050 in sales and 100 + 5 = 105 in
    // discounts. The return of 2000 stays a total of its own and is not taken off the sales.
    sale(invoice(1, kDebtor, {kA, kB}, 1000, 100));
    counterSale(invoice(1, kDebtor, {kA}, 50, 5));
    saleReturn(invoice(1, kDebtor, {kA}, 2000));
    sale(invoice(2, kDebtor, {kC}, 500)); // no maker
    // Dated after the upper bound set in rows(), so B must stay at 1000 and not reach 10000.
    sale(invoice(3, kDebtor, {kB}, 9000, 0, 1, u"1403/06/01"_s));
    const auto rows = [this](engine::Params p) {
        p.insert(u"AzDate"_s, u"1403/01/01"_s);
        p.insert(u"TaDate"_s, u"1403/03/31"_s);
        const engine::ResultSet r = db->selectFunction(u"Rep_SummerySazandeh"_s, p);
        QStringList out;
        // Each row reads code, name, SB_Code, then sales/discounts/returns in rials. An empty
        // SB_Code leaves two spaces in a row, as in the text expected for 12345678.
        for (int i = 0; i < r.rowCount(); ++i)
            out << u"%1 %2 %3 %4/%5/%6"_s
                       .arg(r.value(i, u"S_Code"_s).toString(), r.value(i, u"S_Name"_s).toString(),
                            r.value(i, u"SB_Code"_s).toString())
                       .arg(r.value(i, u"SumFo"_s).toLongLong() / kUnit)
                       .arg(r.value(i, u"SumTakh"_s).toLongLong() / kUnit)
                       .arg(r.value(i, u"SumBFo"_s).toLongLong() / kUnit);
        return out;
    };
    // A: sales 1,050, discounts 105, returns 2,000: a net of -1,055 on the form.
    EXPECT_EQ(rows({}), (QStringList{u"12345678 سازنده  1050/105/2000"_s,
                                     u"87654321 سازنده دوم نشان دوم 1000/100/0"_s}));
    EXPECT_EQ(rows({{u"M_Code"_s, kOtherMaker}}), QStringList{u"87654321 سازنده دوم نشان دوم 1000/100/0"_s});
}

TEST_P(TradeComparisonsTest, BestAndWorstSellersRankTiesByCodeAndKeepToTheFilters)
{
    // A and B tie on a quantity of 3 but differ in amount, 600 against 300 rials. C sells least by
    // quantity and most by amount, so ranking by the wrong field changes the answer.
    sale(invoice(1, kDebtor, {kB}, 100, 0, 3));
    sale(invoice(2, kDebtor, {kA}, 200, 0, 3));
    sale(invoice(3, kDebtor, {kC}, 5000, 0, 1));
    counterSale(invoice(1, kDebtor, {kC}, 10, 0, 9));
    // best is 1 for the highest first and 0 for the lowest first. The upper bound is spelled
    // TADate for this procedure, not TaDate as for the comparison functions.
    const auto top = [this](int count, int best, const char* field, const char* kind, engine::Params p = {}) {
        p.insert(u"No"_s, count);
        p.insert(u"AzDate"_s, QDate(2024, 3, 20));
        p.insert(u"TADate"_s, QDate(2024, 6, 1));
        p.insert(u"RepKind"_s, best);
        p.insert(u"RepField"_s, QLatin1String(field));
        p.insert(u"Fo_Kind"_s, QLatin1String(kind));
        const engine::ProcResult r = db->call(u"rpt_MinMax_Sale;1"_s, p);
        // EXPECT, not ASSERT, because the lambda returns a value and a fatal assertion needs a
        // void function. On a failure the list is built from whatever result set there is.
        EXPECT_EQ(r.returnValue, MinMaxComputed);
        QStringList out;
        if (!r.resultSets.isEmpty())
            for (int i = 0; i < r.resultSets[0].rowCount(); ++i)
                out << r.resultSets[0].value(i, u"K_Code"_s).toString() + u':' +
                           QString::number(r.resultSets[0].value(i, u"Sum_FO"_s).toDouble(), 'f', 0);
        return out;
    };
    const QString a = kA, b = kB, c = kC;
    EXPECT_EQ(top(1, 1, "q", "FO"), QStringList{a + u":3"_s})
        << "a tie at the last place goes to the lower code";
    EXPECT_EQ(top(2, 1, "q", "FO"), (QStringList{a + u":3"_s, b + u":3"_s}));
    // Ties go to the lower code in this direction too: C with 1, then A before B. C's 9 sold at
    // the counter are not counted under "FO".
    EXPECT_EQ(top(10, 0, "q", "FO"), (QStringList{c + u":1"_s, a + u":3"_s, b + u":3"_s}))
        << "more wanted than goods sold gives every item sold";
    // Amounts come in ten-thousandths: 5000 x 10000 = 50000000 for C, and below 100 x 3 x 10000 =
    // 3000000 for B. The field letter is given once as "P" and once as "p", and both must work.
    EXPECT_EQ(top(1, 1, "P", "FO"), QStringList{c + u":50000000"_s});
    EXPECT_EQ(top(1, 0, "p", "FO"), QStringList{b + u":3000000"_s});
    EXPECT_EQ(top(5, 1, "q", "RE"), QStringList{c + u":9"_s}) << "counter sales only";
    EXPECT_EQ(top(5, 1, "q", "FO", {{u"K_Sazandeh"_s, kOtherMaker}}), QStringList{b + u":3"_s});
    EXPECT_EQ(top(5, 1, "q", "FO", {{u"K_GroupItem"_s, kOtherSection}}), QStringList{b + u":3"_s});
    EXPECT_EQ(top(5, 1, "q", "FO", {{u"K_Group"_s, u"10"_s}}), (QStringList{a + u":3"_s, c + u":1"_s}));
}

TEST_P(TradeComparisonsTest, BestSellersRefuseAMissingCountFieldOrKind)
{
    // Each case spoils one argument and keeps the others valid, so the code returned can come from
    // that argument alone. A null count is refused like 0.
    const struct {
        QVariant count;
        const char* field;
        const char* kind;
        MinMaxSaleResult expected;
    } cases[] = {
        {0, "q", "FO", MinMaxBadCount},
        {QVariant(), "q", "FO", MinMaxBadCount},
        {5, "x", "FO", MinMaxBadField},
        {5, "p", "XX", MinMaxBadKind},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.expected));
        const engine::ProcResult r =
            db->call(u"rpt_MinMax_Sale;1"_s, {{u"No"_s, c.count},
                                              {u"RepKind"_s, 1},
                                              {u"RepField"_s, QLatin1String(c.field)},
                                              {u"Fo_Kind"_s, QLatin1String(c.kind)}});
        EXPECT_EQ(r.returnValue, c.expected);
        // A refusal must bring no result set at all, not an empty one, so callers can tell it from
        // a period without sales.
        EXPECT_TRUE(r.resultSets.isEmpty());
    }
}

// TEST_P bodies run only for the parameters a suite is instantiated with, so new tests in this
// class need no line of their own here.
OUTLET_ON_ALL_ENGINES(TradeComparisonsTest);

} // namespace
