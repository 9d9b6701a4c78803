// The production editor's rescaling rules as tables: material quantities, the batch ratio, the price of a
// raised line and the formula's cost lines.
#include "stock/ProductionScaling.h"

#include <gtest/gtest.h>

using namespace stock::production;

namespace
{

TEST(ProductionScalingTest, MaterialQuantitiesRoundHalvesToEvenAndNeverFallToNothing)
{
    const struct {
        double rate, ratio;
        bool point;
        double expected;
    } cases[] = {
        {2.5, 1, false, 2}, // a whole item needing 2.5 takes 2
        {3.5, 1, false, 4}, // and 3.5 takes 4
        {0, 3, false, 1},   // a need of 0 still takes 1
        {0.2, 1, false, 1}, // rounded to nothing
        {2.5, 1, true, 2.5}, {1.23456, 1, true, 1.2346}, {4, 1.5, false, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " x " << c.ratio << (c.point ? " decimal" : " whole"));
        EXPECT_DOUBLE_EQ(scaledMaterialQuantity(c.rate, c.ratio, c.point), c.expected);
    }
}

TEST(ProductionScalingTest, TheBatchRatioNeedsABatch)
{
    EXPECT_EQ(batchRatio(3, 2), 1.5);
    EXPECT_EQ(batchRatio(1, 3), 0.3333);
    EXPECT_EQ(batchRatio(5, 0), std::nullopt); // a formula without material rows
    EXPECT_EQ(batchRatio(5, -1), std::nullopt);
}

TEST(ProductionScalingTest, ARaisedLineMixesThePricesALoweredOneKeepsIts)
{
    const Currency hundred = Currency::fromUnits(100), hundredTwenty = Currency::fromUnits(120);
    EXPECT_EQ(raisedLinePrice(10, hundred, 15, hundredTwenty), Currency::fromRaw(1066667));
    EXPECT_EQ(raisedLinePrice(10, hundred, 8, hundredTwenty), hundred);
    EXPECT_EQ(raisedLinePrice(10, hundred, 10, hundredTwenty), hundred);
}

TEST(ProductionScalingTest, FormulaCostLinesAreTheirShareOfTheUnit)
{
    EXPECT_EQ(formulaCostLine(50, Currency::fromUnits(300)), Currency::fromUnits(150));
    EXPECT_EQ(formulaCostLine(100, Currency::fromUnits(900)), Currency::fromUnits(900));
    EXPECT_EQ(formulaCostLine(33.3333, Currency::fromUnits(3)), Currency::fromRaw(10000));
}

} // namespace
