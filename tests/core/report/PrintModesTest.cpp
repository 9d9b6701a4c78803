/*
 * Checks how report pages are placed on paper sheets in four print modes. planSheets takes page
 * sizes, a mode and a sheet size and returns a list of placements per sheet, each with a page
 * index, an offset and a scale; nothing is printed.
 */
#include "core/report/ReportOutput.h"

#include <gtest/gtest.h>

namespace
{

using report::PrintMode;
using report::SheetPlacement;

QVector<QVector<SheetPlacement>> plan(int pages, QSizeF page, PrintMode mode, QSizeF sheet)
{
    return report::planSheets(QVector<QSizeF>(pages, page), mode, sheet);
}

TEST(PrintModes, DefaultAndScalePutOnePageOnEachSheet)
{
    const auto standard = plan(3, {100, 200}, PrintMode::Default, {});
    ASSERT_EQ(standard.size(), 3);
    EXPECT_EQ(standard[2][0].page, 2);
    EXPECT_DOUBLE_EQ(standard[2][0].scale, 1.0);

    const auto scaled = plan(2, {200, 400}, PrintMode::Scale, {100, 100});
    ASSERT_EQ(scaled.size(), 2);
    EXPECT_DOUBLE_EQ(scaled[0][0].scale, 0.25); // the height decides
}

TEST(PrintModes, SplitTilesALargePageOverTheSheetsItCovers)
{
    // 500 / 250 needs two columns and 300 / 210 two rows. The offsets are negative because the
    // page is shifted until the wanted tile lies on the sheet.
    const auto sheets = plan(1, {500, 300}, PrintMode::Split, {250, 210});
    ASSERT_EQ(sheets.size(), 4);
    const QPointF expected[] = {{0, 0}, {-250, 0}, {0, -210}, {-250, -210}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(sheets[i].size(), 1);
        EXPECT_EQ(sheets[i][0].offset, expected[i]) << i;
        EXPECT_DOUBLE_EQ(sheets[i][0].scale, 1.0);
    }
    EXPECT_EQ(plan(2, {250, 210}, PrintMode::Split, {250, 210}).size(), 2)
        << "a page the sheet holds is one sheet";
}

TEST(PrintModes, JoinSharesASheetWhilePagesFit)
{
    // Two pages fit across (200 of 250) and two down (200 of 210), so the fifth opens a new sheet.
    const auto sheets = plan(5, {100, 100}, PrintMode::Join, {250, 210});
    ASSERT_EQ(sheets.size(), 2);
    ASSERT_EQ(sheets[0].size(), 4);
    EXPECT_EQ(sheets[0][1].offset, QPointF(100, 0));
    EXPECT_EQ(sheets[0][2].offset, QPointF(0, 100));
    EXPECT_EQ(sheets[1].size(), 1);
    EXPECT_EQ(sheets[1][0].page, 4);

    // A page of another size starts a sheet of its own; one larger than the sheet is fitted to it.
    const auto mixed = report::planSheets({{100, 100}, {120, 100}, {500, 420}}, PrintMode::Join, {250, 210});
    // The 120-wide page would fit beside the first, but its size differs.
    ASSERT_EQ(mixed.size(), 3);
    EXPECT_DOUBLE_EQ(mixed[2][0].scale, 0.5);
}

} // namespace
