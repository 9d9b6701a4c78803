/*
 * Shows prepared pages in a ReportPreview and drives it through its own methods and actions:
 * paging, searching, zooming, closing with Esc and printing. Most tests start from the same
 * three-page sales report, whose row and page texts fix what a search should find. A preview is
 * either filled directly with setReport() or opened by Report::showPreview(), as its own window or
 * inside an MDI area; opened that way, it also passes the outcome of printing back to its report.
 * Widgets are real, so some steps need pending events delivered first.
 */
#include "ReportFixture.h"

#include "core/report/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace report;
using namespace reportfixture;

namespace
{

// Fills the caller's report and returns the same object, so that a call can be chained. Rows 1-11,
// 12-24 and 25-30 fall on pages 0, 1 and 2.
Report& preparedSales(Report& report)
{
    report.loadFromXml(pagedTemplate());
    report.bindTable(u"Sales"_s, salesTable(30));
    report.setVariable(u"ReportTitle"_s, u"گزارش فروش"_s);
    report.prepare();
    return report;
}

TEST(ReportPreviewTest, NavigatesZoomsAndFindsText)
{
    Report report;
    ReportPreview preview;
    preview.setReport(preparedSales(report).prepared());
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 0);
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.lastPage();
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2); // stays on the last page
    preview.firstPage();
    preview.previousPage();
    EXPECT_EQ(preview.currentPage(), 0);

    // The search ignores case, and row 20 is on the second page, index 1. A new text is looked for
    // from the current page on, so the first "Page" stays there; a repeated one starts at the page
    // after.
    EXPECT_TRUE(preview.findText(u"item 20"_s));
    EXPECT_EQ(preview.currentPage(), 1);
    // "Page" is on every page: repeating the search moves on, and wraps to the first page.
    EXPECT_TRUE(preview.findText(u"Page"_s));
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_TRUE(preview.findText(u"Page"_s));
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_TRUE(preview.findText(u"Page"_s));
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_FALSE(preview.findText(u"no such words"_s));
    EXPECT_EQ(preview.currentPage(), 0);

    preview.setZoom(2.0);
    EXPECT_DOUBLE_EQ(preview.zoom(), 2.0);
    // Too large a factor is held to the upper limit of 8 and not refused.
    preview.setZoom(100);
    EXPECT_DOUBLE_EQ(preview.zoom(), 8.0);
}

TEST(ReportPreviewTest, OpensAsAnMdiChildAndSavesAScreenshot)
{
    // Declared before the report, so the area is destroyed last. The preview lives in one of its
    // sub-windows and is not deleted by hand.
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    Report report;
    preparedSales(report);
    ReportPreview* preview = report.showPreview(&area);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.subWindowList().first()->widget(), preview);
    // The preview keeps its own pages when the report is cleared for the next print.
    report.clear();
    EXPECT_EQ(preview->pageCount(), 3);

    area.subWindowList().first()->resize(900, 700);
    preview->setZoom(1.0);
    // Resizing and zooming leave events pending; they are delivered before the grab so that the
    // picture shows the new layout.
    QCoreApplication::processEvents();
    const QImage shot = preview->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + u"/artefacts"_s;
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + u"/report-preview.png"_s));
    EXPECT_TRUE(renderPage(preview->report().pages[0], 150).save(folder + u"/report-page-1.png"_s));
    // The white paper is on the screenshot.
    int white = 0;
    // Samples every fourth pixel along the middle row; more than 20 hits mean a broad stretch of
    // paper, not a few stray white pixels.
    for (int x = 0; x < shot.width(); x += 4)
        white += shot.pixelColor(x, shot.height() / 2) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, 20);
}

// Where no window manager frames the preview (a till's screen) only its own keys close it: Esc closes a
// preview of its own and the window of the main form's area that holds one.
TEST(ReportPreviewTest, EscClosesThePreviewItsWindowAndAll)
{
    Report report;
    preparedSales(report);
    // QPointer turns null when the widget is deleted, which lets the test ask afterwards without
    // touching freed memory.
    QPointer<ReportPreview> own = report.showPreview();
    ASSERT_FALSE(own.isNull());
    // The preview's Esc, acting while the focus is anywhere in it.
    const auto escOf = [](QWidget* preview) -> QAction* {
        for (QAction* a : preview->actions())
            if (a->shortcut() == QKeySequence(Qt::Key_Escape))
                return a;
        return nullptr;
    };
    QAction* esc = escOf(own);
    ASSERT_NE(esc, nullptr);
    // trigger() runs the action without a key press or focus, so the reach of the shortcut has to
    // be checked separately.
    EXPECT_EQ(esc->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    esc->trigger();
    // No event loop runs here, so a deleteLater() would stay pending without this call. Being
    // deleted or merely hidden both count as closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(own.isNull() || !own->isVisible());

    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    Report inArea;
    preparedSales(inArea);
    QPointer<ReportPreview> child = inArea.showPreview(&area);
    ASSERT_EQ(area.subWindowList().size(), 1);
    QPointer<QMdiSubWindow> window = area.subWindowList().first();
    ASSERT_NE(escOf(child), nullptr);
    escOf(child)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    // Closing just the inner widget would leave an empty frame behind, so the area itself must
    // have no window left.
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST(ReportPreviewTest, PrintingFromThePreviewTellsTheReport)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Output goes to a PDF file, which needs no printer on the machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"preview.pdf"_s));
    Report report;
    preparedSales(report);
    report.printOptions().copies = 1;
    ReportPreview* preview = report.showPreview();
    QVector<PrintResult> afterPrint;
    // Connected before printing. The signal has to arrive before print() returns, because its
    // count is checked straight afterwards.
    QObject::connect(&report, &Report::afterPrint, [&](const PrintResult& r) { afterPrint.append(r); });
    const PrintResult result = preview->print(&printer);
    EXPECT_TRUE(result.printed) << result.error.toStdString();
    ASSERT_EQ(afterPrint.size(), 1);
    EXPECT_TRUE(afterPrint.first().printed);
    EXPECT_EQ(afterPrint.first().options.copies, 1);
    EXPECT_GT(QFileInfo(printer.outputFileName()).size(), 0);
    preview->close();
}

} // namespace
