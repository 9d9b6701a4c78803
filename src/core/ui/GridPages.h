#pragma once

// A grid printed over pages, as the report grids print without a template: the page header on every page,
// the header row of captions repeated at the top of every page, the rows that fit below it, the footer's
// sums after the last row, and the page number in the page footer. The shown columns keep their relative
// widths and are fitted to the printable width (the font shrinks with them when they are narrowed). A chart
// is printed as the picture of its widget fitted onto one page. Both come out as prepared reports, so the
// preview, the printer and the report engine's exports take them as any other report.

#include "GridExport.h"

#include "core/report/PreparedReport.h"

#include <QString>

class QTableView;
class QWidget;

namespace gridkit
{

// The paper and its margins in millimetres, given for a portrait sheet: `landscape` turns it.
struct GridPageSetup {
    double widthMm = 210.0;
    double heightMm = 297.0;
    bool landscape = false;
    double leftMarginMm = 12.7;
    double topMarginMm = 12.7;
    double rightMarginMm = 12.7;
    double bottomMarginMm = 12.7;
    double headerMm = 6.35; // the page header band under the top margin (the title)
    double footerMm = 6.35; // the page footer band above the bottom margin (the page number)
    QString header;         // the page header's text; empty: the snapshot's title

    static GridPageSetup a4(bool landscape = false);
    double pageWidthMm() const { return landscape ? heightMm : widthMm; }
    double pageHeightMm() const { return landscape ? widthMm : heightMm; }
};

// The page footer's text of page `page` (1-based) of `pages`: "صفحه 1 از 3".
QString gridPageNumberText(int page, int pages);

// The grid's pages. Never empty: a grid without rows gives one page with its header row.
report::PreparedReport gridPages(const GridSnapshot& grid, const GridPageSetup& setup);

// One page holding the widget's picture (a chart as it is drawn) fitted below the page header.
report::PreparedReport widgetPage(const QWidget& widget, const QString& title, const GridPageSetup& setup);

// A prepared report in the preview: an MDI child of the main form where there is one, a window of its own
// otherwise; `maximized` shows it maximized. The preview is freed when closed; returned for a test's look.
QWidget* showReportPreview(const report::PreparedReport& prepared, const QString& windowTitle,
                           bool maximized = false);

// The grid as it is shown (visible columns, filter, order and sums) over pages in the preview.
QWidget* showGridPagesPreview(const QTableView& view, const GridPageSetup& setup, const QString& windowTitle,
                              bool maximized = false);

} // namespace gridkit
