/*
 * Shows a prepared report in a widget with a toolbar, one page at a time. The toolbar, the page
 * box and the find field call the public methods, which change page or zoom and then call
 * updateView. That method pushes the state into the page box, the count label and PageView, which
 * draws the page through paintPage. PageView holds a plain pointer into the report that
 * ReportPreview owns, so a replaced report must reach updateView before the next paint.
 */
#include "ReportPreview.h"

#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/ModalRunner.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace report
{

// Paints the current page at the preview's zoom, with a margin of grey around it.
class PageView : public QWidget
{
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    // Keeps the pointer without owning the page; null means no page and gives a plain grey square.
    // The fixed size is the scaled page plus a margin on both sides, which tells the scroll area
    // when to show scroll bars.
    void show(const PreparedPage* page, double zoom)
    {
        m_page = page;
        m_zoom = zoom;
        const QSizeF size = page ? page->size * scale() : QSizeF(200, 200);
        setFixedSize(qRound(size.width()) + 2 * Margin, qRound(size.height()) + 2 * Margin);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        if (!m_page)
            return;
        const QRectF paper(Margin, Margin, m_page->size.width() * scale(), m_page->size.height() * scale());
        painter.fillRect(paper.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.fillRect(paper, Qt::white);
        // Translating before scaling keeps the margin in pixels; after the scale the painter works
        // in page units, as paintPage expects.
        painter.translate(paper.topLeft());
        painter.scale(scale(), scale());
        paintPage(painter, *m_page);
    }

private:
    static constexpr int Margin = 16;
    // Pixels per page unit: at zoom 1.0 an inch of paper takes logicalDpiX() pixels.
    double scale() const { return m_zoom * logicalDpiX() / UnitsPerInch; }

    const PreparedPage* m_page = nullptr;
    double m_zoom = 1.0;
};

ReportPreview::ReportPreview(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(this);
    layout->addWidget(m_toolBar);

    m_toolBar->addAction(tr("چاپ"), this, [this] { print(); })->setShortcut(QKeySequence::Print);
    auto* exportButton = new QToolButton(m_toolBar);
    exportButton->setText(tr("ذخيره"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(exportButton);
    const std::pair<const char*, ExportFormat> formats[] = {
        {"PDF", ExportFormat::Pdf},    {"HTML", ExportFormat::Html},
        {"Excel", ExportFormat::Xlsx}, {"Excel XML", ExportFormat::ExcelXml},
        {"PNG", ExportFormat::Png},    {"JPEG", ExportFormat::Jpeg},
        {"TIFF", ExportFormat::Tiff},
    };
    for (const auto& [caption, format] : formats) {
        const ExportFormat chosen = format;
        exportMenu->addAction(QString::fromLatin1(caption), this,
                              [this, chosen] { exportInteractive(chosen); });
    }
    exportButton->setMenu(exportMenu);
    gridkit::makeRoomForMenuArrow(*exportButton);
    m_toolBar->addWidget(exportButton);
    m_toolBar->addSeparator();
    m_toolBar->addAction(tr("بزرگنمايي"), this, [this] { setZoom(m_zoom * 1.25); })
        ->setShortcut(QKeySequence::ZoomIn);
    m_toolBar->addAction(tr("کوچکنمايي"), this, [this] { setZoom(m_zoom / 1.25); })
        ->setShortcut(QKeySequence::ZoomOut);
    m_toolBar->addAction(tr("عرض صفحه"), this, [this] { zoomToPageWidth(); });
    m_toolBar->addSeparator();
    m_toolBar->addAction(tr("اول"), this, [this] { firstPage(); })->setShortcut(Qt::CTRL | Qt::Key_Home);
    m_toolBar->addAction(tr("قبلي"), this, [this] { previousPage(); })->setShortcut(Qt::Key_PageUp);
    m_pageBox = new QSpinBox(m_toolBar);
    m_pageBox->setMinimum(1);
    m_toolBar->addWidget(m_pageBox);
    m_pageCountLabel = new QLabel(m_toolBar);
    m_toolBar->addWidget(m_pageCountLabel);
    // The box counts from 1 and the page index from 0, so box value 3 opens page 2.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { setCurrentPage(value - 1); });
    m_toolBar->addAction(tr("بعدي"), this, [this] { nextPage(); })->setShortcut(Qt::Key_PageDown);
    m_toolBar->addAction(tr("آخر"), this, [this] { lastPage(); })->setShortcut(Qt::CTRL | Qt::Key_End);
    m_toolBar->addSeparator();
    // The preview opens as a window of its own where no window manager frames it (a till's screen): its
    // own button and Esc close it, the window of the main form's area that holds it, or itself.
    auto* closeAction = m_toolBar->addAction(tr("بستن"), this, [this] { closeFormWindow(this); });
    closeAction->setShortcut(Qt::Key_Escape);
    // Esc acts while the focus is in the preview or a child of it. For this context the action
    // must belong to the preview itself, which addAction(closeAction) sees to.
    closeAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(closeAction);
    m_toolBar->addSeparator();
    m_findEdit = new QLineEdit(m_toolBar);
    m_findEdit->setPlaceholderText(tr("جستجو"));
    m_findEdit->setMaximumWidth(160);
    m_toolBar->addWidget(m_findEdit);
    auto* findShortcut = new QAction(this);
    findShortcut->setShortcut(QKeySequence::Find);
    connect(findShortcut, &QAction::triggered, m_findEdit, [this] { m_findEdit->setFocus(); });
    addAction(findShortcut);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] {
        if (!findText(m_findEdit->text()))
            ShowInfoMessage(tr("متن مورد نظر يافت نشد"));
    });

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    resize(900, 700);
    updateView();
}

void ReportPreview::setReport(PreparedReport report)
{
    // The new report starts at its first page, while zoom and print options stay. With the last
    // search forgotten, the same text is looked for from the first page again.
    m_report = std::move(report);
    m_page = 0;
    m_lastFind.clear();
    updateView();
}

void ReportPreview::setCurrentPage(int page)
{
    // With no pages the upper bound becomes 0, so the -1 from lastPage() ends as 0. The clamp lets
    // the step methods pass a page beyond either end.
    const int clamped = qBound(0, page, qMax(0, m_report.pageCount() - 1));
    if (clamped == m_page)
        return;
    m_page = clamped;
    updateView();
    emit pageChanged(m_page);
}

void ReportPreview::nextPage()
{
    setCurrentPage(m_page + 1);
}
void ReportPreview::previousPage()
{
    setCurrentPage(m_page - 1);
}
void ReportPreview::firstPage()
{
    setCurrentPage(0);
}
void ReportPreview::lastPage()
{
    setCurrentPage(m_report.pageCount() - 1);
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = qBound(0.1, zoom, 8.0);
    updateView();
}

void ReportPreview::zoomToPageWidth()
{
    if (m_report.isEmpty())
        return;
    // The 40 pixels cover PageView's two margins of 16 and leave 8 spare. A page 800 pixels wide
    // at 100% in a viewport of 1040 gives 1000 / 800, a zoom of 1.25, which setZoom still clamps.
    const double available = m_scroll->viewport()->width() - 40;
    const double pageWidth = m_report.pages[m_page].size.width() * logicalDpiX() / UnitsPerInch;
    if (available > 0 && pageWidth > 0)
        setZoom(available / pageWidth);
}

bool ReportPreview::findText(const QString& text)
{
    if (text.isEmpty() || m_report.isEmpty())
        return false;
    // Repeating a search moves on past the page of the last find.
    const int start = text == m_lastFind ? m_page + 1 : m_page;
    m_lastFind = text;
    // PreparedReport::findText answers -1 for a start past the last page, which sends the search
    // round to page 0. With the text on pages 1 and 3 of five and page 3 showing, a repeat starts
    // at 4, finds nothing and wraps to 1.
    int found = m_report.findText(text, start);
    if (found < 0)
        found = m_report.findText(text, 0);
    if (found < 0)
        return false;
    // setCurrentPage does nothing for the page already shown, so the view is refreshed here and
    // scrolls back to the top.
    if (found == m_page)
        updateView();
    setCurrentPage(found);
    return true;
}

PrintResult ReportPreview::print(QPrinter* printer)
{
    // A workstation with no printer prints into a PDF file the user names.
    if (!printer && installedPrinters().isEmpty()) {
        PrintResult toFile;
        toFile.options = m_printOptions;
        toFile.cancelled = !exportInteractive(ExportFormat::Pdf);
        toFile.printed = !toFile.cancelled;
        return toFile;
    }
    // A copy, so that forcing the dialog does not change the stored options.
    PrintOptions options = m_printOptions;
    if (!printer)
        options.showDialog = true;
    const PrintResult result = printReport(m_report, options, printer, this);
    if (!result.printed && !result.cancelled && !result.error.isEmpty())
        ShowInfoMessage(tr("خطا در چاپ گزارش"));
    emit printed(result);
    return result;
}

bool ReportPreview::exportInteractive(ExportFormat format)
{
    QFileDialog dialog(this, tr("ذخيره گزارش"), QString(), exportFormatFilter(format));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(exportFormatSuffix(format));
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    try {
        exportReport(m_report, format, dialog.selectedFiles().first());
    } catch (const ReportError& error) {
        ShowInfoMessage(error.message());
        return false;
    }
    return true;
}

void ReportPreview::updateView()
{
    const int count = m_report.pageCount();
    // Signals are blocked across both calls, as lowering the maximum can change the value by
    // itself. Going from page 10 to a new report of 3 pages, setMaximum(3) would emit 3, and
    // setCurrentPage(2) would replace the page 0 that setReport chose.
    m_pageBox->blockSignals(true);
    m_pageBox->setMaximum(qMax(1, count));
    m_pageBox->setValue(m_page + 1);
    m_pageBox->blockSignals(false);
    m_pageCountLabel->setText(u" / %1 "_s.arg(count));
    m_view->show(count > 0 ? &m_report.pages[m_page] : nullptr, m_zoom);
    m_scroll->verticalScrollBar()->setValue(0);
}

} // namespace report
