#include "base/DueDateAverage.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

Currency rials(qint64 units)
{
    return Currency::fromUnits(units);
}

struct AverageCase {
    const char* name;
    QVector<DatedAmount> lines;
    QString base;
    int days;
    QString date;
};

class DueDateAverageTable : public ::testing::TestWithParam<AverageCase>
{
};

TEST_P(DueDateAverageTable, AveragesTheDaysWithHalvesToEven)
{
    const AverageCase& c = GetParam();
    const DueDateAverage a = AverageDueDate(c.lines, c.base);
    EXPECT_EQ(a.days, c.days);
    EXPECT_EQ(a.daysText, QString::number(c.days));
    EXPECT_EQ(a.date, c.date);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DueDateAverageTable,
    ::testing::Values(
        // 100 × 9 + 300 × 19 = 6600 over 400: 16.5 goes down to the even 16.
        AverageCase{"HalfDownToEven",
                    {{u"1402/01/10"_s, rials(100)}, {u"1402/01/20"_s, rials(300)}},
                    u"1402/01/01"_s,
                    16,
                    u"1402/01/17"_s},
        // 100 × 0 + 100 × 17 = 1700 over 200: 8.5 goes down to the even 8.
        AverageCase{"HalfToEvenEight",
                    {{u"1402/01/01"_s, rials(100)}, {u"1402/01/18"_s, rials(100)}},
                    u"1402/01/01"_s,
                    8,
                    u"1402/01/09"_s},
        // 100 × 0 + 100 × 15 = 1500 over 200: 7.5 goes up to the even 8.
        AverageCase{"HalfUpToEven",
                    {{u"1402/01/01"_s, rials(100)}, {u"1402/01/16"_s, rials(100)}},
                    u"1402/01/01"_s,
                    8,
                    u"1402/01/09"_s},
        // A line five days before the voucher counts negative days; the date falls into the year before.
        AverageCase{"BeforeTheBase", {{u"1401/12/25"_s, rials(500)}}, u"1402/01/01"_s, -5, u"1401/12/25"_s},
        // −500 over 200: −2.5 goes to the even −2.
        AverageCase{"NegativeHalf",
                    {{u"1401/12/25"_s, rials(100)}, {u"1402/01/01"_s, rials(100)}},
                    u"1402/01/01"_s,
                    -2,
                    u"1401/12/28"_s},
        // Across a month end: 31 days of Farvardin.
        AverageCase{"AcrossAMonth", {{u"1402/02/01"_s, rials(1000)}}, u"1402/01/01"_s, 31, u"1402/02/01"_s},
        // Fractions of a rial are weighed exactly: 0.5 × 10 + 0.5 × 0 over 1 = 5.
        AverageCase{"ExactFractions",
                    {{u"1402/01/11"_s, Currency::fromRaw(5000)}, {u"1402/01/01"_s, Currency::fromRaw(5000)}},
                    u"1402/01/01"_s,
                    5,
                    u"1402/01/06"_s},
        // 1,000 × 10 + 3,000 × 20 = 70,000 over 4,000: 17.5 goes up to the even 18.
        AverageCase{"TwoCheques",
                    {{u"1402/01/11"_s, rials(1000)}, {u"1402/01/21"_s, rials(3000)}},
                    u"1402/01/01"_s,
                    18,
                    u"1402/01/19"_s},
        AverageCase{"OneItem", {{u"1402/03/05"_s, rials(700)}}, u"1402/01/01"_s, 66, u"1402/03/05"_s},
        AverageCase{"OnTheBase", {{u"1402/01/01"_s, rials(700)}}, u"1402/01/01"_s, 0, u"1402/01/01"_s},
        AverageCase{"NoLines", {}, u"1402/01/01"_s, 0, u"1300/00/00"_s},
        AverageCase{"InvalidBase", {{u"1402/01/10"_s, rials(100)}}, u"13  /  /  "_s, 0, u"1300/00/00"_s},
        AverageCase{"ZeroTotal", {{u"1402/01/10"_s, rials(0)}}, u"1402/01/01"_s, 0, u"1300/00/00"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DueDateAverageTest, KeepsTheExactSums)
{
    const DueDateAverage a =
        AverageDueDate({{u"1402/01/10"_s, rials(100)}, {u"1402/01/20"_s, rials(300)}}, u"1402/01/01"_s);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.weighted, rials(6600));
    EXPECT_EQ(a.total, rials(400));
    EXPECT_TRUE(a.any());
}

TEST(DueDateAverageTest, SkipsLinesWithoutADate)
{
    const DueDateAverage a =
        AverageDueDate({{u""_s, rials(900)}, {u"1402/01/04"_s, rials(100)}}, u"1402/01/01"_s);
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(a.days, 3);
}

TEST(DueDateAverageTest, AZeroSumGivesTheEmptyResultWithTheFormsPlaceholder)
{
    // Rows a caller hands over may cancel out; the average is then undefined and nothing is counted.
    const DueDateAverage a = AverageDueDate({{u"1402/01/10"_s, rials(1000)}, {u"1402/02/10"_s, rials(-1000)}},
                                            u"1402/01/01"_s, u"1400/00/00"_s);
    EXPECT_FALSE(a.any());
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.daysText, u"0"_s);
    EXPECT_EQ(a.date, u"1400/00/00"_s);
    EXPECT_TRUE(a.total.isZero());
    EXPECT_EQ(AverageDueDate({}, u"1402/01/01"_s, u"1400/00/00"_s).date, u"1400/00/00"_s);
}

TEST(DueDateAverageTest, APeriodInDaysFromASolarDate)
{
    EXPECT_EQ(SolarDatePlusDays(u"1403/01/10"_s, 30), u"1403/02/09"_s);
    EXPECT_EQ(SolarDatePlusDays(u"1403/01/10"_s, 0), u"1403/01/10"_s);
    EXPECT_EQ(SolarDatePlusDays(u"1402/12/29"_s, 1), u"1403/01/01"_s);
    EXPECT_TRUE(SolarDatePlusDays(u"1403/13/10"_s, 30).isEmpty());
}

TEST(DueDateAverageTest, InvoiceLinesSplitIntoCashAndDatedCreditLines)
{
    const CreditPeriodSplit s = SplitByCreditPeriod(
        {{rials(100), 0, u"نقدي"_s}, {rials(200), 30, u"برنج"_s}, {rials(50), -3, u"منفي"_s}, {rials(300), 1, u"روغن"_s}},
        u"1403/01/10"_s);
    EXPECT_EQ(s.cash, rials(150));
    EXPECT_EQ(s.credit, rials(500));
    ASSERT_EQ(s.rows.size(), 2);
    EXPECT_EQ(s.rows[0].date, u"1403/02/09"_s);
    EXPECT_EQ(s.rows[0].amount, rials(200));
    EXPECT_EQ(s.rows[0].name, u"برنج"_s);
    EXPECT_EQ(s.rows[1].date, u"1403/01/11"_s);
    EXPECT_TRUE(SplitByCreditPeriod({}, u"1403/01/10"_s).rows.isEmpty());
}

TEST(DueDateAverageTest, AnOverflowingSumThrows)
{
    EXPECT_THROW(AverageDueDate({{u"1420/01/01"_s, Currency::max()}}, u"1402/01/01"_s), CurrencyOverflow);
}

} // namespace
