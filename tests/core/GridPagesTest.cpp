/*
 * Lays out grid snapshots and a live widget on paper and checks the prepared pages object by
 * object. A test builds a small grid, passes it to gridPages with a page setup and reads back the
 * texts, frames, fonts and rectangles of the result. lineAt and tableOf turn the loose objects of
 * a page into rows of cell texts again, so that whole rows can be compared. Lengths are given in
 * millimetres, converted by unitsFromMm and compared with a small tolerance.
 */
#include "core/ui/GridPages.h"
#include "core/report/PreparedReport.h"
#include "core/report/ReportTemplate.h"
#include "core/ui/GridExport.h"

#include <QFontMetricsF>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A grid of `rows` numbered rows in three columns, the middle one twice as wide on screen, with sums.
gridkit::GridSnapshot numberedGrid(int rows, bool withFooter = true)
{
    gridkit::GridSnapshot g;
    g.title = u"گزارش"_s;
    g.keys = {u"K_Code"_s, u"K_Name"_s, u"Mablagh"_s};
    g.captions = {u"کد کالا"_s, u"نام کالا"_s, u"مبلغ"_s};
    g.widths = {80, 160, 80};
    // Row 7 becomes K0007, its numbered name and 70. The padded code differs from row to row,
    // which lets a test prove order and completeness from the first cell alone.
    for (int r = 0; r < rows; ++r)
        g.rows << QStringList{u"K%1"_s.arg(r, 4, 10, QLatin1Char('0')), u"کالا %1"_s.arg(r),
                              u"%1"_s.arg(r * 10)};
    // The sums text is fixed, not computed from the rows. Its first cell is empty, so the sums
    // line adds an empty string wherever first cells are collected.
    if (withFooter)
        g.footer = QStringList{QString(), QString(), u"جمع 99"_s};
    return g;
}

// The text objects of a page in one horizontal line (same top), ordered right to left.
QVector<report::PreparedObject> lineAt(const report::PreparedPage& page, double top)
{
    QVector<report::PreparedObject> line;
    // The frame marks a table cell: the page header, the title and the page number are expected
    // without one and so stay out of the line.
    for (const auto& o : page.objects)
        if (o.kind == report::ObjectKind::Text && std::abs(o.rect.top() - top) < 0.01 && o.frame.any())
            line << o;
    // Descending left edges put the rightmost cell first, which is column 0 of a right-to-left
    // grid. A left-to-right grid comes out reversed.
    std::sort(line.begin(), line.end(),
              [](const auto& a, const auto& b) { return a.rect.left() > b.rect.left(); });
    return line;
}

// The framed rows of a page top to bottom, each as its cells' texts right to left.
QVector<QStringList> tableOf(const report::PreparedPage& page)
{
    QVector<double> tops;
    // Tops are told apart by exact equality while lineAt gathers within 0.01, so the cells of one
    // row must carry the identical top, or the row would be listed twice.
    for (const auto& o : page.objects)
        if (o.kind == report::ObjectKind::Text && o.frame.any() && !tops.contains(o.rect.top()))
            tops << o.rect.top();
    std::sort(tops.begin(), tops.end());
    QVector<QStringList> table;
    for (double top : tops) {
        QStringList cells;
        for (const auto& o : lineAt(page, top))
            cells << o.text;
        table << cells;
    }
    return table;
}

// First cells are collected across the pages in order, so a row lost, doubled or swapped at a page
// break shows in the list. No frame may reach below 277.95 mm of the 297 mm page, the height less
// 12.7 and 6.35 mm.
TEST(GridPagesTest, RowsRunOverPagesWithTheHeaderRowOnEachAndTheSumsAfterTheLast)
{
    const gridkit::GridSnapshot grid = numberedGrid(120);
    gridkit::GridPageSetup setup = gridkit::GridPageSetup::a4();
    setup.header = u"دفتر خرید و فروش"_s;
    const report::PreparedReport pages = gridkit::gridPages(grid, setup);
    ASSERT_GE(pages.pageCount(), 2) << "120 rows do not fit one A4 page";

    QStringList seen;
    for (int p = 0; p < pages.pageCount(); ++p) {
        const report::PreparedPage& page = pages.pages[p];
        EXPECT_NEAR(page.size.width(), report::unitsFromMm(210), 0.01);
        EXPECT_NEAR(page.size.height(), report::unitsFromMm(297), 0.01);
        EXPECT_TRUE(page.containsText(u"دفتر خرید و فروش"_s)) << "page header on page " << p + 1;
        EXPECT_TRUE(page.containsText(gridkit::gridPageNumberText(p + 1, pages.pageCount())));
        const QVector<QStringList> table = tableOf(page);
        ASSERT_GE(table.size(), 2);
        EXPECT_EQ(table[0], grid.captions) << "the header row tops page " << p + 1;
        // Row 0 is the header row repeated on the page, so collecting starts at 1.
        for (int r = 1; r < table.size(); ++r)
            seen << table[r][0];
        // Nothing runs into the bottom margin and the page footer.
        for (const auto& o : page.objects)
            if (o.frame.any())
                EXPECT_LE(o.rect.bottom(),
                          page.size.height() - report::unitsFromMm(12.7) - report::unitsFromMm(6.35) + 0.01);
    }
    // Every row once, in order, then the sums line as the last thing of the last page.
    ASSERT_EQ(seen.size(), 121);
    for (int r = 0; r < 120; ++r)
        EXPECT_EQ(seen[r], grid.rows[r][0]);
    EXPECT_EQ(tableOf(pages.pages.last()).last(), grid.footer);
    EXPECT_FALSE(pages.pages.first().containsText(u"جمع 99"_s));
}

// The widths 80, 160 and 80 share the page less two margins of 12.7 mm. Upright that is 184.6 mm,
// split into 46.15, 92.3 and 46.15; in landscape 271.6 mm, split into 67.9, 135.8 and 67.9.
TEST(GridPagesTest, ColumnsFillThePrintableWidthInTheirRatioFromTheRight)
{
    for (const bool landscape : {false, true}) {
        gridkit::GridPageSetup setup = gridkit::GridPageSetup::a4(landscape);
        const report::PreparedReport pages = gridkit::gridPages(numberedGrid(3), setup);
        ASSERT_EQ(pages.pageCount(), 1);
        const report::PreparedPage& page = pages.pages[0];
        EXPECT_NEAR(page.size.width(), report::unitsFromMm(landscape ? 297 : 210), 0.01);
        const double left = report::unitsFromMm(12.7);
        const double right = page.size.width() - report::unitsFromMm(12.7);
        QVector<report::PreparedObject> header;
        // A valid fill tells the header cells from the framed cells of the three rows and the sums
        // line, which must have none for the count of 3 to hold.
        for (const auto& o : page.objects)
            if (o.frame.any() && o.fill.isValid())
                header << o;
        ASSERT_EQ(header.size(), 3);
        std::sort(header.begin(), header.end(),
                  [](const auto& a, const auto& b) { return a.rect.left() > b.rect.left(); });
        // Right to left: the first column is rightmost, at the right margin; the last meets the left one.
        EXPECT_EQ(header[0].text, u"کد کالا"_s);
        EXPECT_NEAR(header[0].rect.right(), right, 0.01);
        EXPECT_NEAR(header[2].rect.left(), left, 0.01);
        EXPECT_NEAR(header[1].rect.width(), 2 * header[0].rect.width(), 0.01) << "the screen's ratio kept";
        EXPECT_NEAR(header[0].rect.width(), header[2].rect.width(), 0.01);
    }
}

TEST(GridPagesTest, AnEmptyGridIsOnePageWithItsHeaderRowAndALeftToRightGridStartsAtTheLeft)
{
    gridkit::GridSnapshot grid = numberedGrid(0, false);
    grid.rightToLeft = false;
    const report::PreparedReport pages = gridkit::gridPages(grid, gridkit::GridPageSetup::a4());
    ASSERT_EQ(pages.pageCount(), 1);
    // tableOf reads from the right edge whatever the grid's direction, so the captions are
    // expected last column first.
    const QVector<QStringList> table = tableOf(pages.pages[0]);
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table[0], (QStringList{u"مبلغ"_s, u"نام کالا"_s, u"کد کالا"_s})) << "first column leftmost";
    EXPECT_TRUE(pages.pages[0].containsText(u"گزارش"_s)) << "the title heads the page without a header";
}

TEST(GridPagesTest, ManyNarrowedColumnsShrinkTheFontAndCutLongTextsInsideTheirCells)
{
    // Ten equal columns get a tenth of 184.6 mm each, about 18.5 mm, too narrow for the row's long
    // text.
    gridkit::GridSnapshot grid;
    for (int c = 0; c < 10; ++c) {
        grid.captions << u"ستون %1"_s.arg(c);
        grid.widths << 120;
    }
    grid.rows << QStringList(
        10, u"متنی بسیار طولانی که در ستون باریک جا نمی‌شود"_s);
    const report::PreparedReport pages = gridkit::gridPages(grid, gridkit::GridPageSetup::a4());
    ASSERT_EQ(pages.pageCount(), 1);
    const double left = report::unitsFromMm(12.7);
    const double right = pages.pages[0].size.width() - left;
    for (const auto& o : pages.pages[0].objects) {
        if (!o.frame.any())
            continue;
        EXPECT_GE(o.rect.left(), left - 0.01);
        EXPECT_LE(o.rect.right(), right + 0.01);
        // The size must fall below 9 points, which shows that the font did shrink, yet not under
        // 5.
        EXPECT_LT(o.font.pointSizeF(), 9.0);
        EXPECT_GE(o.font.pointSizeF(), 5.0);
        // Captions begin with the word tested here and are let off: they may fit whole. The other
        // cells all hold the long text and must end in the ellipsis character.
        if (o.text.size() > 1 && !o.text.startsWith(u"ستون"_s)) {
            EXPECT_TRUE(o.text.endsWith(QChar(0x2026))) << "a long text is cut with an ellipsis";
            EXPECT_LE(QFontMetricsF(o.font).horizontalAdvance(o.text), o.rect.width());
        }
    }
}

TEST(GridPagesTest, AWidgetIsDrawnFittedOnOnePageBelowItsTitle)
{
    // At 2:1 the widget is limited by the page's width: 271.6 mm of landscape width needs only
    // 135.8 mm of height.
    QLabel chart(u"نمودار"_s);
    chart.resize(800, 400);
    chart.setStyleSheet(u"background: rgb(200, 0, 0)"_s);
    const report::PreparedReport page =
        gridkit::widgetPage(chart, u"مقایسه"_s, gridkit::GridPageSetup::a4(true));
    ASSERT_EQ(page.pageCount(), 1);
    EXPECT_TRUE(page.pages[0].containsText(u"مقایسه"_s));
    // Points into the page's own object list, so it is valid only as long as the report lives.
    const report::PreparedObject* picture = nullptr;
    for (const auto& o : page.pages[0].objects)
        if (o.kind == report::ObjectKind::Picture)
            picture = &o;
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->rect.width() / picture->rect.height(), 2.0, 0.01) << "aspect kept";
    EXPECT_NEAR(picture->rect.width(), page.pages[0].size.width() - 2 * report::unitsFromMm(12.7), 0.5);
    ASSERT_FALSE(picture->image.isNull());
    // A quarter of the way across at mid height lies clear of the short label text at the edge, so
    // the sample hits the background. Its red of 200 and green of 0 leave room for small colour
    // shifts from scaling.
    const QColor middle = picture->image.pixelColor(picture->image.width() / 4, picture->image.height() / 2);
    EXPECT_GT(middle.red(), 150);
    EXPECT_LT(middle.green(), 50) << "the widget's own drawing is on the page";
}

} // namespace
