/*
 * Lays a grid snapshot or a widget's picture out as prepared report pages and opens such a report
 * in a preview window. Both layouts start from the same frame, which divides the sheet into a
 * title band, a body and a page number band. The grid path fits the columns to the body, derives
 * the font and row height from that fit, and only then can count rows per page and pages; the page
 * total must be known before the first page is built because each page prints it. The preview goes
 * into the main form's MDI host when one answers, and otherwise opens as a window of its own.
 */
#include "GridPages.h"

#include "GridExport.h"
#include "MdiHost.h"

#include "core/report/PreparedReport.h"
#include "core/report/ReportPreview.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace gridkit
{

namespace
{

// The size of cell text when the columns are not narrowed. The title is set 2 points larger and
// the page number 1 point smaller.
constexpr double BaseFontPoints = 9.0;
constexpr double SmallestFontPoints = 5.0;

QColor captionFill()
{
    return QColor(225, 225, 225);
}

struct PageFrame {
    QSizeF size;       // units
    QRectF body;       // between the header and footer bands, inside the margins
    QRectF headerBand; // the title
    QRectF footerBand; // the page number
};

// Converts the setup from millimetres to report units and stacks the bands inward from the
// margins. The lower limits of 1 keep the body's width and height positive when margins and bands
// use up the sheet, so the column scale and the picture fit still get a usable size.
PageFrame frameOf(const GridPageSetup& setup)
{
    PageFrame f;
    f.size = QSizeF(report::unitsFromMm(setup.pageWidthMm()), report::unitsFromMm(setup.pageHeightMm()));
    const double left = report::unitsFromMm(setup.leftMarginMm);
    const double right = report::unitsFromMm(setup.rightMarginMm);
    const double top = report::unitsFromMm(setup.topMarginMm);
    const double bottom = report::unitsFromMm(setup.bottomMarginMm);
    // A band narrower than a line of text still holds its line: a 2.54 mm header is only a gap.
    const double header = std::max(report::unitsFromMm(setup.headerMm), 24.0);
    const double footer = std::max(report::unitsFromMm(setup.footerMm), 18.0);
    const double width = std::max(1.0, f.size.width() - left - right);
    f.headerBand = QRectF(left, top, width, header);
    // Measured up from the sheet's lower edge, so the body ends where this band begins.
    f.footerBand = QRectF(left, f.size.height() - bottom - footer, width, footer);
    f.body = QRectF(left, top + header, width, std::max(1.0, f.footerBand.top() - top - header));
    return f;
}

// Makes a single-line text object without frame or fill; callers add those, and wrapping,
// afterwards.
report::PreparedObject textObject(const QRectF& rect, const QString& text, const QFont& font,
                                  bool rightToLeft, Qt::Alignment alignment)
{
    report::PreparedObject o;
    o.kind = report::ObjectKind::Text;
    o.rect = rect;
    o.text = text;
    o.font = font;
    o.rightToLeft = rightToLeft;
    o.alignment = alignment;
    o.wordWrap = false;
    return o;
}

void addPageFurniture(report::PreparedPage& page, const PageFrame& frame, const QString& title, int number,
                      int count, bool rightToLeft)
{
    QFont titleFont;
    titleFont.setPointSizeF(BaseFontPoints + 2);
    titleFont.setBold(true);
    // An empty title adds no object, but its band stays reserved, so the body does not move.
    if (!title.isEmpty())
        page.objects.append(
            textObject(frame.headerBand, title, titleFont, rightToLeft, Qt::AlignHCenter | Qt::AlignVCenter));
    QFont footerFont;
    footerFont.setPointSizeF(BaseFontPoints - 1);
    // Laid out right to left whatever the grid's direction, because the page number text itself is
    // Persian.
    page.objects.append(textObject(frame.footerBand, gridPageNumberText(number, count), footerFont, true,
                                   Qt::AlignHCenter | Qt::AlignVCenter));
}

} // namespace

GridPageSetup GridPageSetup::a4(bool landscape)
{
    // The struct's defaults already describe portrait A4. Only the flag is set: pageWidthMm() and
    // pageHeightMm() swap the two sides.
    GridPageSetup s;
    s.landscape = landscape;
    return s;
}

QString gridPageNumberText(int page, int pages)
{
    return u"صفحه %1 از %2"_s.arg(page).arg(pages);
}

// Works in a fixed order: widths, scale, font, row height, caption height, rows per page, page
// count. Each step uses the results before it, so a change to one carries through to the paging.
report::PreparedReport gridPages(const GridSnapshot& grid, const GridPageSetup& setup)
{
    const PageFrame frame = frameOf(setup);
    const QString title = setup.header.isEmpty() ? grid.title : setup.header;
    const int columns = int(grid.captions.size());

    // The columns keep the ratio of their widths on screen and fill the printable width.
    QVector<double> widths(columns, 100.0);
    // A width list that does not match the captions is ignored as a whole, and the columns come
    // out equal. The minimum of 1 keeps each column present and the total above zero.
    if (grid.widths.size() == columns)
        for (int c = 0; c < columns; ++c)
            widths[c] = std::max(1, grid.widths[c]);
    double total = 0;
    for (double w : widths)
        total += w;
    // Screen widths 100 and 300 in a body 800 wide give a scale of 2 and columns of 200 and 600.
    // Without columns the total is 0, so the division is skipped.
    const double scale = columns ? frame.body.width() / total : 1.0;
    for (double& w : widths)
        w *= scale;
    // Texts narrowed with their columns: the screen's font shrinks as the columns do (never below 5 pt).
    QFont cellFont;
    // Widened columns keep 9 pt, since the factor is capped at 1. A scale of 0.8 gives 7.2 pt; a
    // scale of 0.5 would give 4.5 pt and is held at 5.
    cellFont.setPointSizeF(std::max(SmallestFontPoints, BaseFontPoints * std::min(1.0, scale)));
    QFont boldFont = cellFont;
    boldFont.setBold(true);
    // Points are 1/72 inch, so this is the font's height in report units with 1.7 times the room:
    // at 9 pt, 0.2125 inch before rounding up.
    const double rowHeight = std::ceil(cellFont.pointSizeF() * report::UnitsPerInch / 72.0 * 1.7);

    // Column c's left edge: a right-to-left grid starts at the right.
    QVector<double> lefts(columns);
    double x = frame.body.left();
    for (int i = 0; i < columns; ++i) {
        // Walks the sheet from left to right. With three right-to-left columns the order is 2, 1,
        // 0, which leaves column 0 at the right edge.
        const int c = grid.rightToLeft ? columns - 1 - i : i;
        lefts[c] = x;
        x += widths[c];
    }

    const QFontMetricsF cellMetrics(cellFont), boldMetrics(boldFont);
    // The captions wrap over up to three lines rather than being cut; the rows keep one line each.
    int captionLines = 1;
    for (int c = 0; c < columns; ++c) {
        // The 4 units taken off are the same allowance the cells use for eliding; the huge height
        // leaves the wrapped text unbounded, so its full height is measured.
        const QRectF needed = boldMetrics.boundingRect(QRectF(0, 0, std::max(1.0, widths[c] - 4), 1e6),
                                                       Qt::TextWordWrap, grid.captions[c]);
        // The 0.01 absorbs rounding: a height of 2.001 lines counts as two lines, not three.
        captionLines =
            std::max(captionLines, int(std::ceil(needed.height() / boldMetrics.lineSpacing() - 0.01)));
    }
    captionLines = std::min(captionLines, 3);
    const double captionHeight = rowHeight + (captionLines - 1) * boldMetrics.lineSpacing();
    // Adds one framed object for each column. A row with too few cells is filled up with empty
    // ones, so the grid lines stay complete, and surplus cells are dropped. Captions wrap in the
    // taller row; other texts are cut with an ellipsis to fit their column.
    auto addRow = [&](report::PreparedPage& page, double top, const QStringList& cells, bool bold,
                      bool caption) {
        const QFontMetricsF& metrics = bold ? boldMetrics : cellMetrics;
        for (int c = 0; c < columns; ++c) {
            const QRectF rect(lefts[c], top, widths[c], caption ? captionHeight : rowHeight);
            const QString text = c < cells.size() ? cells[c] : QString();
            report::PreparedObject o = textObject(
                rect, caption ? text : metrics.elidedText(text, Qt::ElideRight, std::max(0.0, widths[c] - 4)),
                bold ? boldFont : cellFont, grid.rightToLeft, Qt::AlignRight | Qt::AlignVCenter);
            o.wordWrap = caption;
            o.frame = report::Frame::all(0.5);
            if (caption)
                o.fill = captionFill();
            page.objects.append(o);
        }
    };

    // Every page: the header row, then as many rows as fit; the footer's sums follow the last row.
    const int perPage = std::max(1, int((frame.body.height() - captionHeight) / rowHeight));
    QVector<QStringList> lines = grid.rows;
    const bool sums = !grid.footer.isEmpty();
    // The sums count as an ordinary line for paging and may stand alone on the last page: with 33
    // per page, 33 rows and a footer make 34 lines and two pages.
    if (sums)
        lines << grid.footer;
    const int lineCount = int(lines.size());
    const int pageCount = std::max(1, (lineCount + perPage - 1) / perPage);

    report::PreparedReport out;
    out.name = title;
    for (int p = 0; p < pageCount; ++p) {
        report::PreparedPage page;
        page.size = frame.size;
        addPageFurniture(page, frame, title, p + 1, pageCount, grid.rightToLeft);
        double top = frame.body.top();
        addRow(page, top, grid.captions, true, true);
        top += captionHeight;
        for (int i = p * perPage; i < std::min(lineCount, (p + 1) * perPage); ++i) {
            // The sums are always the last line, so the index is enough to tell them from a data
            // row and print them bold.
            const bool footerLine = sums && i == lineCount - 1;
            addRow(page, top, lines[i], footerLine, false);
            top += rowHeight;
        }
        out.pages.append(page);
    }
    return out;
}

// The picture is enlarged as well as reduced to fit the body, and its proportions are kept.
report::PreparedReport widgetPage(const QWidget& widget, const QString& title, const GridPageSetup& setup)
{
    const PageFrame frame = frameOf(setup);
    report::PreparedReport out;
    out.name = title;
    report::PreparedPage page;
    page.size = frame.size;
    addPageFurniture(page, frame, title, 1, 1, true);
    // Drawn at twice its screen size, so the printed picture stays sharp at print resolutions.
    const QSize size = widget.size().isEmpty() ? QSize(800, 500) : widget.size();
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is stored in the report; an image
        // should not be used while it is being painted on.
        QPainter painter(&image);
        painter.scale(2, 2);
        // render() is not const, hence the cast. Leaving out DrawWindowBackground keeps the white
        // fill behind the widget.
        const_cast<QWidget&>(widget).render(&painter, QPoint(), QRegion(QRect(QPoint(), size)),
                                            QWidget::DrawChildren);
    }
    // A widget of 800 by 500 in a body of 700 by 900 becomes 700 by 437.5. It is centred across
    // the body and stands at its top.
    const QSizeF fitted = QSizeF(size).scaled(frame.body.size(), Qt::KeepAspectRatio);
    report::PreparedObject o;
    o.kind = report::ObjectKind::Picture;
    o.rect = QRectF(frame.body.left() + (frame.body.width() - fitted.width()) / 2, frame.body.top(),
                    fitted.width(), fitted.height());
    o.image = image;
    page.objects.append(o);
    out.pages.append(page);
    return out;
}

// The returned window deletes itself when closed, so a caller that keeps the pointer must watch
// for that.
QWidget* showReportPreview(const report::PreparedReport& prepared, const QString& windowTitle, bool maximized)
{
    auto* preview = new report::ReportPreview;
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(windowTitle);
    preview->setReport(prepared);
    // A failed call or a null host falls through to the separate window below, so the report is
    // shown either way.
    if (MdiHostHook.published()) {
        bool ok = false;
        if (MdiHost* host = MdiHostHook.call(ok); ok && host) {
            host->add(preview);
            host->show(preview);
            // Hosted, the preview lies in the main form's child frame: that frame is maximized.
            if (maximized)
                (preview->parentWidget() ? preview->parentWidget() : preview)->showMaximized();
            return preview;
        }
    }
    if (maximized)
        preview->showMaximized();
    else
        preview->show();
    return preview;
}

QWidget* showGridPagesPreview(const QTableView& view, const GridPageSetup& setup, const QString& windowTitle,
                              bool maximized)
{
    // The header goes in twice: as the snapshot's title, and in the setup, where a non-empty one
    // takes precedence over that title.
    return showReportPreview(gridPages(snapshotOf(view, setup.header), setup), windowTitle, maximized);
}

} // namespace gridkit
