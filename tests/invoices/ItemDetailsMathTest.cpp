// The item-details arithmetic: line sums, percent discounts, the line total typed in, dimension
// quantities and production needs, each exact at the quantity's decimals.
#include "invoices/ItemDetailsMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace invoices::itemdetails;

namespace
{

// Checks the item-details functions as pure arithmetic, with no form or database. Most tests walk
// a table of cases, and the trace text names the case that failed. Amounts are written in rials
// and turned into Currency by this helper, which rounds to ten-thousandths so that a binary error
// in the literal is not cut off. Quantities are compared with exact equality, so a result that is
// off in its last binary digit fails.
Currency rials(double r)
{
    return Currency::fromRaw(std::llround(r * 10000));
}

// The sum is cut to whole rials, not rounded: 2 x 10.75 = 21.5 gives 21. Cutting is only right on
// an exact product, because 2.3 x 100 in binary falls just under 230 and would lose a rial. The
// discount is not capped at the value, so 100 - 250 gives -150.
TEST(ItemDetailsMathTest, LineSumIsTruncatedFromExactProducts)
{
    struct Case {
        const char* what;
        TSKala_Packing packing;
        double quantity, inBox, price, discount, sum;
    } cases[] = {
        {"3 boxes of 12 at 1,000 less 500", SP_Pack, 3, 12, 1000, 500, 35500},
        {"2 at 10.75 is 21.5, truncated", SP_Kala, 2, 0, 10.75, 0, 21},
        {"2.3 at 100 is 230, not 229.99", SP_Kala, 2.3, 0, 100, 0, 230},
        {"0.1 boxes of 3 at 1,000 is 300", SP_Pack, 0.1, 3, 1000, 0, 300},
        {"no unit gives nothing", SP_None, 5, 0, 1000, 0, 0},
        {"a discount above the value goes below zero", SP_Kala, 1, 0, 100, 250, -150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lineSum(c.packing, c.quantity, c.inBox, rials(c.price), rials(c.discount)), rials(c.sum));
    }
}

// Only SP_Pack uses the box size: 3 packages of 12 are 36, while 3 main units stay 3 whatever the
// box holds.
TEST(ItemDetailsMathTest, RequestedQuantityCountsPackagesInMainUnits)
{
    EXPECT_EQ(requestedQuantity(SP_Pack, 3, 12), 36);
    EXPECT_EQ(requestedQuantity(SP_Kala, 3, 12), 3);
    EXPECT_EQ(requestedQuantity(SP_Pack, 0.1, 3), 0.3); // 0.1 x 3 in binary is 0.30000000000000004
    EXPECT_EQ(requestedQuantity(SP_None, 3, 12), 0);
}

// Exact halves go to the even neighbour, so 12.5 becomes 12 but 13.5 becomes 14. The quantity is
// in main units, so 3 boxes of 12 are passed as 36, and 5% of 36,000 is 1,800.
TEST(ItemDetailsMathTest, PercentDiscountRoundsHalvesToEven)
{
    struct Case {
        const char* what;
        double percent, price, requested, discount;
    } cases[] = {
        {"10% of 3 at 1,000", 10, 1000, 3, 300},
        {"12.5% of 1 at 100 is 12.5, to 12", 12.5, 100, 1, 12},
        {"13.5% of 1 at 100 is 13.5, to 14", 13.5, 100, 1, 14},
        {"5% of 36 at 1,000 (3 boxes of 12)", 5, 1000, 36, 1800},
        {"0.5% of 0.3 at 10,000", 0.5, 10000, 0.3, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(percentDiscount(c.percent, rials(c.price), c.requested), rials(c.discount));
    }
    EXPECT_EQ(discountPercent(rials(300), rials(1000), 3), 10);
    EXPECT_EQ(discountPercent(rials(1), rials(3000), 1), 0.03); // 0.0333.. to two decimals
    // A zero price leaves nothing to take a percentage of, and the result is 0 instead of a
    // division by zero.
    EXPECT_EQ(discountPercent(rials(1), Currency(), 1), 0);
}

TEST(ItemDetailsMathTest, TotalTypedInTakesTheNextWholePriceUp)
{
    struct Case {
        const char* what;
        double total, requested, price, excess;
    } cases[] = {
        {"1,000 over 3", 1000, 3, 334, 2},
        // Rounding to the nearest and adding 1 would give 168 and an excess of 8.
        {"1,000 over 6", 1000, 6, 167, 2},
        {"an even split leaves nothing", 1200, 4, 300, 0},
        {"1,000 over 0.3", 1000, 0.3, 3334, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TotalSplit s = splitTotal(rials(c.total), c.requested);
        EXPECT_EQ(s.unitPrice, rials(c.price));
        EXPECT_EQ(s.excess, rials(c.excess));
    }
}

// A thickness of 0 counts as 1, but a length of 0 does make the quantity 0. Halves go to even at
// the item's decimals, so both 1.5 and 2.5 become 2 for a whole item.
TEST(ItemDetailsMathTest, DimensionQuantityUsesTheThicknessOrOne)
{
    struct Case {
        const char* what;
        double length, width, count, thickness;
        int decimals;
        double quantity;
    } cases[] = {
        {"2 x 3 x 1, thickness 0", 2, 3, 1, 0, 0, 6},
        {"2 x 3 x 1, thickness 0.5, whole item", 2, 3, 1, 0.5, 0, 3},
        {"1.5 x 1 x 1, whole item: 1.5 to 2", 1.5, 1, 1, 0, 0, 2},
        {"2.5 x 1 x 1, whole item: 2.5 to 2", 2.5, 1, 1, 0, 0, 2},
        {"1.1 x 1.1 x 1, decimals: 1.21", 1.1, 1.1, 1, 0, 3, 1.21},
        {"an empty length gives 0", 0, 3, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dimensionQuantity(c.length, c.width, c.count, c.thickness, c.decimals), c.quantity);
    }
}

// The need is rate x shortfall / master, as in 2 x 6 / 1 = 12. Whole items round halves to even,
// so 3 x 3 / 2 = 4.5 gives 4, and a result of 0 is raised to 1, as for 0.1 x 3. The shortfall is
// passed in ready: typed 10 less stock 4 is 6.
TEST(ItemDetailsMathTest, MaterialNeedRoundsAndNeverGivesZero)
{
    struct Case {
        const char* what;
        double rate, shortfall, master;
        bool point;
        double need;
    } cases[] = {
        {"typed 10, stock 4, 2 per 1", 2, 6, 1, false, 12},
        {"0.1 per 1 of 3 rounds to 0: 1", 0.1, 3, 1, false, 1},
        {"3 per 2 of 3 is 4.5, to 4", 3, 3, 2, false, 4},
        {"decimals keep four places", 1, 1, 3, true, 0.3333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(materialNeed(c.rate, c.shortfall, c.master, c.point), c.need);
    }
}

} // namespace
