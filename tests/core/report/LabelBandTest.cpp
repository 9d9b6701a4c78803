/*
 * Checks how a multi-column label band is laid out, saved and given a barcode type. The layout
 * tests bind rows to a template, prepare the report and read back where the objects landed;
 * binding has to come before preparing. The same band is tried on pages of a fixed height and,
 * with height -1, on a roll that grows with its rows. The last two tests need no prepared report.
 */
#include "ReportFixture.h"

#include "core/report/BandColumns.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Labels of 113 x 76 units (about 30 x 20 mm) three to a row, 11 units between cells and 8 between rows,
// the first at the margins 8 from the left and 19 from the top, on a page 100 mm wide and 60 mm high
// (227 units): two rows fit on a page (19 + 76 + 8 + 76 = 179; a third would end at 263).
QByteArray labelTemplate(const char* height = "60", const char* footer = "")
{
    // The page size and margins are in millimetres, the band and its objects in units, so expected
    // positions mix both. The footer goes in after the label band but inside the page, which makes
    // it a further band of that page.
    return QByteArray(R"xml(<report name="Labels">
  <page name="Page1" width="100" height=")xml") +
           height + R"xml(" left="2.1167" top="5.0271" right="0" bottom="5">
    <band kind="MasterData" name="Label" dataset="Labels" height="76" columns="3" column-width="113" column-gap="11" row-gap="8">
      <text name="Name" left="0" top="0" width="113" height="20">[Labels."Name"]</text>
      <barcode name="Code" left="4" top="24" width="105" height="48" type="Auto">[Labels."Code"]</barcode>
    </band>)xml" +
           footer +
           R"xml(
  </page>
</report>)xml";
}

// Row 1 has a 13-digit code with a valid check digit and later rows have codes such as AB-2, so
// one table brings out both automatic barcode types.
engine::ResultSet labels(int n)
{
    engine::ResultSet rows;
    rows.columns = {u"Name"_s, u"Code"_s};
    for (int i = 1; i <= n; ++i)
        rows.rows.append({u"کالا %1"_s.arg(i), i == 1 ? u"6260000000019"_s : u"AB-%1"_s.arg(i)});
    return rows;
}

struct Cell {
    int page;
    QPointF topLeft;
    QString text;
};

// The result is in page order, then in the order of the objects on a page. The tests index it by
// data row, which holds while prepare places the cells in row order. Pages count from 0.
QVector<Cell> cells(const report::PreparedReport& prepared, const QString& objectName)
{
    QVector<Cell> out;
    for (int p = 0; p < prepared.pageCount(); ++p)
        for (const auto& object : prepared.pages[p].objects)
            if (object.name == objectName)
                out.append({p, object.rect.topLeft(), object.text});
    return out;
}

TEST(LabelBandTest, CellsRunAcrossThenDownAndBreakToTheNextPage)
{
    report::Report rep;
    rep.loadFromXml(labelTemplate());
    rep.bindTable(u"Labels"_s, labels(7));
    rep.prepare();
    const auto names = cells(rep.prepared(), u"Name"_s);
    ASSERT_EQ(names.size(), 7);
    ASSERT_EQ(rep.prepared().pageCount(), 2);
    // About 8 and 19 units; the millimetre values are rounded, hence the tolerance of 0.01 below.
    const double left = report::unitsFromMm(2.1167), top = report::unitsFromMm(5.0271);
    const struct {
        int page;
        double x, y;
    } expected[] = {
        {0, left, top},      {0, left + 124, top},      {0, left + 248, top},
        {0, left, top + 84}, {0, left + 124, top + 84}, {0, left + 248, top + 84},
        {1, left, top}, // the third row does not fit: it opens the next page without the row gap
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(names[i].page, expected[i].page);
        EXPECT_NEAR(names[i].topLeft.x(), expected[i].x, 0.01);
        EXPECT_NEAR(names[i].topLeft.y(), expected[i].y, 0.01);
        EXPECT_EQ(names[i].text, u"کالا %1"_s.arg(i + 1));
    }
    // The barcode keeps its place inside its cell; the symbology follows the code.
    const auto codes = cells(rep.prepared(), u"Code"_s);
    // Index 4 is the fifth label, in the second row and second column: 113 + 11 = 124 across and
    // 76 + 8 = 84 down, plus the barcode's own 4 and 24.
    EXPECT_NEAR(codes[4].topLeft.x(), left + 124 + 4, 0.01);
    EXPECT_NEAR(codes[4].topLeft.y(), top + 84 + 24, 0.01);
    for (const auto& page : rep.prepared().pages)
        for (const auto& object : page.objects)
            if (object.kind == report::ObjectKind::Barcode) {
                EXPECT_EQ(object.barcodeType, object.text == u"6260000000019" ? u"EAN13"_s : u"Code128"_s);
            }

    // Rendered, the first page is the paper's size at the resolution asked.
    const QImage image = report::renderPage(rep.prepared().pages[0], 96);
    EXPECT_EQ(image.width(), qRound(report::unitsFromMm(100)));
    EXPECT_EQ(image.height(), qRound(report::unitsFromMm(60)));
}

TEST(LabelBandTest, ARollIsAsTallAsItsRows)
{
    // The height is the top margin, the rows, the gaps between them and the bottom margin. Seven
    // labels make three rows and two gaps: 19 + 228 + 16 + 18.9, about 282 units. The last row
    // counts in full though it holds one label.
    const struct {
        const char* what;
        int labels;
        double height; // units
    } cases[] = {
        {"one label", 1, report::unitsFromMm(5.0271) + 76 + report::unitsFromMm(5)},
        {"a full row", 3, report::unitsFromMm(5.0271) + 76 + report::unitsFromMm(5)},
        {"three rows, the last open", 7,
         report::unitsFromMm(5.0271) + 3 * 76 + 2 * 8 + report::unitsFromMm(5)},
        {"twenty rows stay on one page", 60,
         report::unitsFromMm(5.0271) + 20 * 76 + 19 * 8 + report::unitsFromMm(5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        report::Report rep;
        rep.loadFromXml(labelTemplate("-1"));
        rep.bindTable(u"Labels"_s, labels(c.labels));
        rep.prepare();
        ASSERT_EQ(rep.prepared().pageCount(), 1);
        EXPECT_NEAR(rep.prepared().pages[0].size.height(), c.height, 0.01);
        EXPECT_EQ(cells(rep.prepared(), u"Name"_s).size(), c.labels);
        EXPECT_EQ(report::renderPage(rep.prepared().pages[0], 96).height(), qRound(c.height));
    }
}

TEST(LabelBandTest, ABandAfterTheCellsStartsBelowTheirOpenRow)
{
    report::Report rep;
    rep.loadFromXml(labelTemplate("-1", R"xml(
    <band kind="Summary" name="End" height="20">
      <text name="Count" left="0" top="0" width="300" height="20">[COUNT()]</text>
    </band>)xml"));
    // Four labels leave one cell in the second row. The summary starts right under it, at 19 + 76
    // + 8 + 76 = 179, with no row gap after the last row.
    rep.bindTable(u"Labels"_s, labels(4));
    rep.prepare();
    const auto count = cells(rep.prepared(), u"Count"_s);
    ASSERT_EQ(count.size(), 1);
    EXPECT_EQ(count[0].text, u"4"_s);
    EXPECT_NEAR(count[0].topLeft.y(), report::unitsFromMm(5.0271) + 76 + 8 + 76, 0.01);
}

TEST(LabelBandTest, ColumnsAndRollsLoadBackAsTheyWereSaved)
{
    const auto design = report::ReportTemplate::fromXml(labelTemplate("-1"));
    const report::Band& band = design.pages[0].bands[0];
    EXPECT_EQ(band.columns, 3);
    EXPECT_EQ(band.columnWidth, 113);
    EXPECT_EQ(band.columnGap, 11);
    EXPECT_EQ(band.rowGap, 8);
    EXPECT_TRUE(design.pages[0].isRoll());
    const QByteArray saved = design.toXml();
    // The saved XML is compared with its own reload, not with the hand-written template, whose
    // spacing and attribute order need not match what toXml writes.
    EXPECT_EQ(report::ReportTemplate::fromXml(saved).toXml(), saved);
    // An ordinary band writes none of the column attributes.
    report::ReportTemplate plain = report::ReportTemplate::fromXml(reportfixture::pagedTemplate());
    EXPECT_FALSE(plain.toXml().contains("column"));
    EXPECT_THROW(report::ReportTemplate::fromXml(
                     QByteArray(labelTemplate()).replace("row-gap=\"8\"", "row-gap=\"-8\"")),
                 report::ReportError);
    EXPECT_THROW(report::ReportTemplate::fromXml(labelTemplate("-2")), report::ReportError);
}

TEST(LabelBandTest, AutoSymbologyIsEan13OnlyForAValidCheckDigit)
{
    // For 626000000001 the weights 1 and 3 give 6 + 6 + 6 + 3 = 21, so the check digit is 9: the
    // code ending in 9 is EAN13, the one ending in 7 is not. A wrong length or a letter also falls
    // back to Code128.
    const struct {
        const char* data;
        const char* type;
    } cases[] = {{"6260000000019", "EAN13"},    {"6260000000017", "Code128"}, {"626000000001", "Code128"},
                 {"62600000000190", "Code128"}, {"626000000001A", "Code128"}, {"4006381333931", "EAN13"}};
    for (const auto& c : cases)
        EXPECT_EQ(report::resolvedBarcodeType(u"Auto"_s, QString::fromLatin1(c.data)),
                  QString::fromLatin1(c.type))
            << c.data;
    // A type named outright is kept, even for data that Auto would make EAN13.
    EXPECT_EQ(report::resolvedBarcodeType(u"QRCode"_s, u"6260000000019"_s), u"QRCode"_s);
}

} // namespace
