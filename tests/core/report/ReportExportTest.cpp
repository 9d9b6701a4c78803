/*
 * Exports and prints small prepared reports to a temporary folder and reads the files back to
 * check what they hold. PDF goes through external command-line tools, and a test skips when the
 * first tool it needs is not installed; the XLSX, XML, HTML, image and TIFF files are read in the
 * process itself. Most tests share one three-page report of 30 rows, so its page breaks and item
 * numbers recur in the expected values. The last tests render pages straight to an image and look
 * at the pixels.
 */
#include "ReportFixture.h"
#include "support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace report;
using namespace reportfixture;

namespace
{

// 30 rows on three pages, a Persian title.
PreparedReport pagedReport()
{
    // Variables and tables are set before prepare, which builds the pages from them. The pages are
    // returned by value, so they outlive this local Report.
    Report report;
    report.loadFromXml(pagedTemplate());
    report.bindTable(u"Sales"_s, salesTable(30));
    report.setVariable(u"ReportTitle"_s, u"Daily sales"_s);
    report.prepare();
    return report.prepared();
}

// pdftotext's text of a PDF, one "\f" after each page; nullopt when the tool is not installed.
std::optional<QString> pdfText(const QString& pdf)
{
    const QString tool = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (tool.isEmpty())
        return std::nullopt;
    QProcess process;
    // The final "-" sends the text to standard output, so no second file is needed; -layout keeps
    // the text placed as on the page.
    process.start(tool, {u"-layout"_s, pdf, u"-"_s});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ReportExportTest, PdfHoldsTheTextsAsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sales.pdf"_s);
    exportPdf(pagedReport(), path);
    const auto text = pdfText(path);
    // The export has already run here, so a machine without the tool still notices an export that
    // throws.
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    // The form feed comes after each page, the last one too: three pages give three of them, and
    // the split below gives four pieces with the last after the end of page 3.
    EXPECT_EQ(text->count(u'\f'), 3);
    const QStringList pages = text->split(u'\f');
    EXPECT_TRUE(pages[0].contains(u"Daily sales"_s));
    // The first page ends at item 11, so item 12 has to be on the next one.
    EXPECT_TRUE(pages[0].contains(u"Item 11"_s));
    EXPECT_FALSE(pages[0].contains(u"Item 12"_s));
    EXPECT_TRUE(pages[1].contains(u"Item 24"_s));
    EXPECT_TRUE(pages[2].contains(u"Page 3 of 3"_s));
}

TEST(ReportExportTest, PdfKeepsPersianTextExtractable)
{
    Report report;
    report.loadFromXml(pagedTemplate());
    report.bindTable(u"Sales"_s, salesTable(1));
    report.setVariable(u"ReportTitle"_s, u"گزارش فروش روزانه"_s);
    report.prepare();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"fa.pdf"_s);
    exportPdf(report.prepared(), path);
    const auto text = pdfText(path);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    // Shaped letters come out as their presentation forms; compatibility normalisation gives the letters
    // back, in reading order.
    QString normalised = text->normalized(QString::NormalizationForm_KC);
    // U+202B and U+202C are invisible direction marks that the tool may put around right-to-left
    // text. They are no part of the title and would break the plain substring search.
    normalised.remove(QChar(0x202B)).remove(QChar(0x202C));
    EXPECT_TRUE(normalised.contains(u"گزارش فروش روزانه"_s)) << text->toStdString();
}

TEST(ReportExportTest, PdfPageRangeKeepsOnlyThosePages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"range.pdf"_s);
    ExportOptions options;
    // The range counts from 1 and includes both ends, so 2 to 2 is one page. The footer still
    // reads "of 3": the page total belongs to the prepared report, not to the range.
    options.fromPage = 2;
    options.toPage = 2;
    exportPdf(pagedReport(), path, options);
    const auto text = pdfText(path);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(text->count(u'\f'), 1);
    EXPECT_TRUE(text->contains(u"Page 2 of 3"_s));
}

TEST(ReportExportTest, PrintsTheRangeAsOftenAsTheCopiesAsk)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Printing into a PDF file needs no real printer, and the result can be read back like an
    // export. Handing over a ready printer also means that no dialog is shown, which is checked
    // below.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"printed.pdf"_s));
    PrintOptions options;
    options.copies = 2;
    options.fromPage = 2;
    options.toPage = 3;
    const PrintResult result = printReport(pagedReport(), options, &printer);
    ASSERT_TRUE(result.printed) << result.error.toStdString();
    EXPECT_FALSE(result.dialogShown);
    const auto text = pdfText(printer.outputFileName());
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    // Dropping empty parts removes the piece after the last form feed, so the list size is the
    // page count. Two copies of pages 2 and 3 come out collated, as 2, 3, 2, 3, not 2, 2, 3, 3.
    const QStringList pages = text->split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains(u"Page 2 of 3"_s));
    EXPECT_TRUE(pages[1].contains(u"Page 3 of 3"_s));
    EXPECT_TRUE(pages[2].contains(u"Page 2 of 3"_s));
}

TEST(ReportExportTest, ScaleModePrintsOnTheChosenSheet)
{
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"a5.pdf"_s));
    PrintOptions options;
    options.mode = PrintMode::Scale;
    options.printOnSheet = 11; // A5
    ASSERT_TRUE(printReport(pagedReport(), options, &printer).printed);
    QProcess process;
    process.start(pdfinfo, {printer.outputFileName()});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(info.contains(u"(A5)"_s)) << info.toStdString();
    // Scaling puts each report page on a sheet of its own, so the count stays at three.
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+3"_s))) << info.toStdString();
    const auto text = pdfText(printer.outputFileName());
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(u"Item 30"_s));
}

TEST(ReportExportTest, XlsxHoldsTheRowsOnAGrid)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sales.xlsx"_s);
    exportXlsx(pagedReport(), path);
    const auto sheet = testsupport::zipEntry(path, u"xl/worksheets/sheet1.xml"_s);
    ASSERT_TRUE(sheet.has_value());
    // Text cells of a worksheet hold an index into the shared strings, so both parts of the
    // archive are needed to get the texts back.
    const auto strings = testsupport::zipEntry(path, u"xl/sharedStrings.xml"_s);
    ASSERT_TRUE(strings.has_value());
    const QMap<QString, QString> cells =
        testsupport::xlsxSheetCells(*sheet, testsupport::xlsxSharedStrings(*strings));
    // Right-to-left texts: the sheet starts at the right, so the column of the right edge the title and
    // the items share is A. Row 1 title, row 2 header, rows 3 to 13 the first page's items.
    EXPECT_EQ(cells.value("A1"), u"Daily sales"_s);
    EXPECT_EQ(cells.value("A2"), u"Item"_s);
    EXPECT_EQ(cells.value("B2"), u"Amount"_s);
    EXPECT_EQ(cells.value("A3"), u"Item 1"_s);
    EXPECT_EQ(cells.value("B3"), u"10"_s);
    EXPECT_EQ(cells.value("B13"), u"110"_s);
    EXPECT_EQ(cells.value("A14"), u"Page 1 of 3"_s);
    int items = 0;
    // The trailing space keeps the header "Item" out of the count. The sum runs over the whole
    // sheet, so it shows that the rows of all three pages are there, with none lost or repeated at
    // a page break.
    for (const QString& text : cells)
        items += text.startsWith(QLatin1String("Item ")) ? 1 : 0;
    EXPECT_EQ(items, 30);
    EXPECT_TRUE(sheet->contains("rightToLeft=\"1\""));
}

TEST(ReportExportTest, ExcelXmlHoldsNumbersAsNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sales.xml"_s);
    exportExcelXml(pagedReport(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int numbers = 0, strings = 0;
    QStringList firstTexts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Data")) {
            // The type has to be read before readElementText, which moves the reader on to the end
            // tag, where there are no attributes. The attribute is looked up by namespace, so the
            // prefix used in the file does not matter.
            const QString type = xml.attributes()
                                     .value(u"urn:schemas-microsoft-com:office:spreadsheet"_s, u"Type"_s)
                                     .toString();
            const QString text = xml.readElementText();
            (type == QLatin1String("Number") ? numbers : strings)++;
            if (firstTexts.size() < 4)
                firstTexts.append(text);
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // One amount for each of the 30 rows. The title, headers, item names and page footers count as
    // strings.
    EXPECT_EQ(numbers, 30);
    EXPECT_EQ(firstTexts, (QStringList{"Daily sales", "Item", "Amount", "Item 1"}));
}

TEST(ReportExportTest, HtmlHoldsEveryPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sales.html"_s);
    exportHtml(pagedReport(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_EQ(html.count(u"class=\"page\""_s), 3);
    // The angle brackets make the match cover the whole text of an element, so a longer text that
    // merely contains "Item 30" would not pass.
    EXPECT_TRUE(html.contains(u">Item 30<"_s));
    EXPECT_TRUE(html.contains(u"dir=\"rtl\""_s));
}

TEST(ReportExportTest, ImagesOnePerPageAtTheResolution)
{
    QTemporaryDir dir;
    ExportOptions options;
    options.dpi = 96;
    // One file name is given for three pages, so the export puts the page number, counted from 1,
    // before the suffix and returns the names it wrote.
    const QStringList files =
        exportImages(pagedReport(), dir.filePath(u"sales.png"_s), ExportFormat::Png, options);
    ASSERT_EQ(files.size(), 3);
    EXPECT_TRUE(files[1].endsWith(QLatin1String("sales_2.png")));
    const QImage image(files[0]);
    ASSERT_FALSE(image.isNull());
    // The paper is 210 x 100 mm, which at 96 dpi is 794 x 378 pixels.
    EXPECT_EQ(image.width(), qRound(unitsFromMm(210)));
    EXPECT_EQ(image.height(), qRound(unitsFromMm(100)));
    // Something was drawn on the white paper.
    bool dark = false;
    // Both loop conditions test the flag, so the scan stops at the first dark pixel.
    for (int y = 0; y < image.height() && !dark; ++y)
        for (int x = 0; x < image.width() && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);

    const QStringList jpeg = exportImages(pagedReport(), dir.filePath(u"one.jpg"_s), ExportFormat::Jpeg,
                                          ExportOptions{1, 1, 50, 80});
    ASSERT_EQ(jpeg.size(), 1);
    EXPECT_FALSE(QImage(jpeg[0]).isNull());
}

// Walks the IFD chain of a little-endian TIFF and decodes each page's PackBits strips.
struct TiffPage {
    quint32 width = 0;
    quint32 height = 0;
    double xResolution = 0;
    quint16 compression = 0;
    // Filled for PackBits compression (32773); with another value it stays empty.
    QByteArray pixels; // RGB, rows one after the other
};

// Each run starts with a signed count n. From 0 to 127, n + 1 bytes follow as they are; from -127
// to -1, the next byte is repeated 1 - n times; -128 does nothing. For example FE AA 02 80 00 2A
// gives AA AA AA 80 00 2A: FE is -2, so three times AA, and 02 copies three bytes.
QByteArray unpackBits(const char* data, quint32 size)
{
    QByteArray out;
    for (quint32 i = 0; i < size;) {
        // Plain char is unsigned on some platforms, where a repeat count would turn into a large
        // literal count without this cast.
        const int n = static_cast<signed char>(data[i++]);
        if (n >= 0) {
            out.append(data + i, n + 1);
            i += quint32(n) + 1;
        } else if (n != -128) {
            out.append(QByteArray(1 - n, data[i++]));
        }
    }
    return out;
}

// A directory is a 2-byte entry count, entries of 12 bytes and the 4-byte offset of the next
// directory, with 0 ending the chain. An entry holds a tag at 0, a type at 2, a value count at 4
// and the value, or its offset, at 8. Data without the little-endian header gives an empty list.
std::vector<TiffPage> walkTiff(const QByteArray& data)
{
    std::vector<TiffPage> pages;
    if (data.size() < 8 || data.left(2) != "II" || qFromLittleEndian<quint16>(data.constData() + 2) != 42)
        return pages;
    const auto u16 = [&](quint32 at) { return qFromLittleEndian<quint16>(data.constData() + at); };
    const auto u32 = [&](quint32 at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    quint32 ifd = u32(4);
    // The limit of 1000 pages ends the loop if the offsets of a broken file form a circle.
    while (ifd != 0 && ifd + 2 <= quint32(data.size()) && pages.size() < 1000) {
        TiffPage page;
        quint32 strips = 0, offsets = 0, counts = 0;
        const quint16 count = u16(ifd);
        for (quint16 i = 0; i < count; ++i) {
            const quint32 entry = ifd + 2 + 12 * i;
            const quint16 tag = u16(entry), type = u16(entry + 2);
            // Type 3 is a 16-bit value, which fills just the first half of the 4-byte field.
            const quint32 value = type == 3 ? u16(entry + 8) : u32(entry + 8);
            if (tag == 256)
                page.width = value;
            if (tag == 257)
                page.height = value;
            if (tag == 259)
                page.compression = quint16(value);
            // A single strip offset fits in the entry itself, while several stand in an array
            // elsewhere that the value points to. Storing the address of the first one in either
            // case lets the strip loop below read both alike; the byte counts under tag 279 work
            // the same way.
            if (tag == 273)
                strips = u32(entry + 4), offsets = strips == 1 ? entry + 8 : value;
            if (tag == 279)
                counts = u32(entry + 4) == 1 ? entry + 8 : value;
            // The resolution is a fraction, too long for the entry: the value points to a
            // numerator followed by a denominator.
            if (tag == 282)
                page.xResolution = double(u32(value)) / u32(value + 4);
        }
        // Strips wait until the entries have been read, because their offsets, sizes and
        // compression come from different tags.
        for (quint32 s = 0; s < strips && page.compression == 32773; ++s)
            page.pixels += unpackBits(data.constData() + u32(offsets + 4 * s), u32(counts + 4 * s));
        pages.push_back(page);
        ifd = u32(ifd + 2 + 12 * count);
    }
    return pages;
}

TEST(ReportExportTest, TiffHasOnePagePerReportPageAt200Dpi)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"fax.tif"_s);
    // Kept in a variable because the same pages are rendered again below for comparison.
    const PreparedReport report = pagedReport();
    exportTiff(report, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<TiffPage> pages = walkTiff(file.readAll());
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& page : pages) {
        // No resolution is passed, so this checks the default: 210 mm at 200 dpi is 1654 pixels
        // and 100 mm is 787.
        EXPECT_EQ(page.width, quint32(qRound(210 / 25.4 * 200)));
        EXPECT_EQ(page.height, quint32(qRound(100 / 25.4 * 200)));
        EXPECT_DOUBLE_EQ(page.xResolution, 200.0);
        EXPECT_EQ(page.compression, 32773);
    }
    // The strips decode to exactly the page as rendered.
    const QImage expected = renderPage(report.pages[1], 200).convertToFormat(QImage::Format_RGB888);
    QByteArray rows;
    // QImage pads its lines to a multiple of 4 bytes: 1654 pixels take 4962 bytes but lie 4964
    // apart. Copying width * 3 bytes leaves the padding out, as the TIFF rows have none.
    for (int y = 0; y < expected.height(); ++y)
        rows.append(reinterpret_cast<const char*>(expected.constScanLine(y)), expected.width() * 3);
    // Comparing inside EXPECT_TRUE keeps megabytes of pixels out of the failure message.
    EXPECT_TRUE(pages[1].pixels == rows);
    // Where Qt reads TIFF, it agrees.
    QImageReader reader(path);
    // TIFF support in Qt is an optional image plugin, so its absence is not a failure.
    if (reader.canRead()) {
        EXPECT_EQ(reader.imageCount(), 3);
    }
}

TEST(ReportExportTest, FailedExportLeavesNoFile)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(u"no/such/folder/x"_s);
    for (ExportFormat format : {ExportFormat::Pdf, ExportFormat::Html, ExportFormat::Xlsx,
                                ExportFormat::ExcelXml, ExportFormat::Tiff, ExportFormat::Png}) {
        EXPECT_THROW(exportReport(pagedReport(), format, missingFolder + u'.' + exportFormatSuffix(format)),
                     ReportError);
    }
    // Here the folder exists but the report has no pages, which is refused as well.
    EXPECT_THROW(exportPdf(PreparedReport(), dir.filePath(u"empty.pdf"_s)), ReportError);
    // Folders are listed too, so this also shows that the missing path was not created along the
    // way.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(ReportExportTest, TurnedTextStaysInsideItsBox)
{
    // The product credit of a letterhead: a tall narrow box, text turned a quarter.
    const QByteArray xml = R"xml(<report>
  <page width="80" height="40" left="0" top="0" right="0" bottom="0">
    <band kind="ReportTitle" name="T" height="120">
      <text name="Credit" left="8" top="2" width="25" height="80" rotation="90" align="center" font-size="8" bold="true">Orvantis</text>
    </band>
  </page>
</report>)xml";
    Report report;
    report.loadFromXml(xml);
    report.prepare();
    const QImage image = renderPage(report.prepared().pages[0], 96);
    // With zero margins and 96 dpi, units and pixels are the same, so the box of the template can
    // be used directly on the image.
    const QRect box(8, 2, 25, 80);
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                (box.contains(x, y) ? inside : outside)++;
    // Without a minimum inside, a blank page would also pass the check for nothing outside.
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);
    // Turned, the text runs down the box: its dark pixels span more rows than columns.
    int top = image.height(), bottom = 0, left = image.width(), right = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                top = qMin(top, y), bottom = qMax(bottom, y), left = qMin(left, x), right = qMax(right, x);
    EXPECT_GT(bottom - top, 2 * (right - left));
}

TEST(ReportExportTest, BarcodeIsDrawnAndBadDataIsRefused)
{
    const QByteArray xml = R"xml(<report>
  <page width="80" height="40" left="0" top="0" right="0" bottom="0">
    <band kind="ReportTitle" name="T" height="120">
      <barcode name="Code" left="10" top="10" width="250" height="80" type="EAN13">[Code]</barcode>
    </band>
  </page>
</report>)xml";
    Report report;
    report.loadFromXml(xml);
    report.setVariable(u"Code"_s, u"590123412345"_s);
    report.prepare();
    const QImage image = renderPage(report.prepared().pages[0], 96);
    // Row 40 crosses the bars, as the box runs from y = 10 to 90, and the loop covers its full
    // width of 250.
    int darkColumns = 0;
    for (int x = 10; x < 260; ++x)
        darkColumns += qGray(image.pixel(x, 40)) < 100 ? 1 : 0;
    EXPECT_GT(darkColumns, 40); // bars, not an empty box

    report.setVariable(u"Code"_s, u"ABC"_s);
    // The bad code is refused by prepare, before any page is drawn. The message is checked as well
    // as the type, because it has to name the object, "Code", for a user to find it in the
    // template.
    try {
        report.prepare();
        ADD_FAILURE() << "letters encoded as EAN-13";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().startsWith(u"Code: barcode \"ABC\""_s)) << error.what();
    }
}

} // namespace
