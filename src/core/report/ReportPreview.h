#pragma once

#include "PreparedReport.h"
#include "ReportOutput.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace report
{

class PageView;

// The preview of prepared pages, usable as an MDI child: zoom, page navigation, find, print and export.
// The toolbar's commands call the public methods, so tests drive them directly.
class ReportPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);

    void setReport(PreparedReport report);
    const PreparedReport& report() const { return m_report; }
    // Options the print command starts from (the report's printOptions()).
    void setPrintOptions(const PrintOptions& options) { m_printOptions = options; }

    int pageCount() const { return m_report.pageCount(); }
    int currentPage() const { return m_page; } // 0-based
    void setCurrentPage(int page);             // clamped
    void nextPage();
    void previousPage();
    void firstPage();
    void lastPage();

    double zoom() const { return m_zoom; } // 1.0 = 100%
    void setZoom(double zoom);             // clamped to 10%..800%
    void zoomToPageWidth();

    // Moves to the next page (from the current one, wrapping once) holding the text; false when none does.
    bool findText(const QString& text);

    // Prints with the print dialog; with no printer installed, into a PDF file asked for as an export is.
    PrintResult print(QPrinter* printer = nullptr);
    // Asks for a file name through the ModalRunner and exports; false when cancelled.
    bool exportInteractive(ExportFormat format);

signals:
    void printed(const report::PrintResult& result);
    void pageChanged(int page);

private:
    void updateView();

    PreparedReport m_report;
    PrintOptions m_printOptions;
    int m_page = 0;
    double m_zoom = 1.0;
    QString m_lastFind;
    QToolBar* m_toolBar = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCountLabel = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
};

} // namespace report
