#pragma once

#include "PreparedReport.h"

#include <QMetaType>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

class QPrinter;
class QWidget;

namespace report
{

// How pages go onto paper. Split, Join and Scale are kept for the workstation's printer settings;
// Scale fits each page to the paper, the others print pages at their own size.
enum class PrintMode { Default = 0, Split = 1, Join = 2, Scale = 3 };

struct PrintOptions {
    QString printerName; // empty or "Default": the system's default printer
    int copies = 1;
    int fromPage = 0; // 1-based page range; 0 = from the first / to the last page
    int toPage = 0;
    PrintMode mode = PrintMode::Default;
    // Paper used by Join and Scale, by its Windows paper number as printer settings store it (9 = A4);
    // 0 = each page's own size.
    int printOnSheet = 0;
    bool showDialog = false; // the print dialog, shown through the ModalRunner
};

// Where a report page goes on a sheet of paper: its offset on the sheet (units; negative for the parts
// of a split page) and the scale it is drawn at.
struct SheetPlacement {
    int page = 0;
    QPointF offset;
    double scale = 1.0;
};

// The sheets a print run makes of pages of these sizes (units) on sheets of `sheet` size (empty: each
// page's own size): Default a page per sheet; Scale each page fitted to its sheet; Split a larger page over
// as many sheets as it covers, row by row; Join pages of one size side by side while they fit, a page
// larger than the sheet fitted to one.
QVector<QVector<SheetPlacement>> planSheets(const QVector<QSizeF>& pageSizes, PrintMode mode,
                                            const QSizeF& sheet);

// What printing did, for the after-print handler that stores the workstation's printer settings.
struct PrintResult {
    bool printed = false; // false: failed, or the dialog was cancelled
    bool cancelled = false;
    bool dialogShown = false;
    QString printerName;  // the printer the pages went to
    PrintOptions options; // the options as finally used (changed by the user in the dialog)
    QString error;
};

// Prints through QPrinter. With `printer` given (a PDF-file printer in tests) it is used as it stands
// apart from copies and the page range; otherwise one is made for options.printerName.
PrintResult printReport(const PreparedReport& report, const PrintOptions& options,
                        QPrinter* printer = nullptr, QWidget* dialogParent = nullptr);
// The names of the installed printers.
QStringList installedPrinters();

enum class ExportFormat { Pdf, Html, Xlsx, ExcelXml, Png, Jpeg, Tiff };

struct ExportOptions {
    int fromPage = 0; // 1-based range, 0 = all
    int toPage = 0;
    double dpi = 200.0; // images and TIFF
    int jpegQuality = 90;
};

// Each export throws ReportError when the file cannot be written; a failed export leaves no file behind.
// PDF: vector pages, text as real text.
void exportPdf(const PreparedReport& report, const QString& filePath, const ExportOptions& options = {});
// HTML: one file, each page an absolutely positioned block; pictures embedded as data URLs.
void exportHtml(const PreparedReport& report, const QString& filePath, const ExportOptions& options = {});
// Spreadsheets: the text objects laid on a grid (a column per distinct left edge, a row per distinct top
// edge, pages one below the other); texts that read as plain numbers become numeric cells.
void exportXlsx(const PreparedReport& report, const QString& filePath, const ExportOptions& options = {});
void exportExcelXml(const PreparedReport& report, const QString& filePath, const ExportOptions& options = {});
// One image per page: "<base>.png" for a one-page report, else "<base>_1.png", "<base>_2.png"...; the
// files written are returned. `format` is Png or Jpeg.
QStringList exportImages(const PreparedReport& report, const QString& filePath, ExportFormat format,
                         const ExportOptions& options = {});
// Multi-page TIFF, one page (IFD) per report page, 24-bit RGB, PackBits strips, at options.dpi.
void exportTiff(const PreparedReport& report, const QString& filePath, const ExportOptions& options = {});
// Any of the above by format (images: the first file name is the one given).
void exportReport(const PreparedReport& report, ExportFormat format, const QString& filePath,
                  const ExportOptions& options = {});

QString exportFormatSuffix(ExportFormat format); // "pdf", "html", "xlsx", "xml", "png", "jpg", "tif"
QString exportFormatFilter(ExportFormat format); // for file dialogs

} // namespace report

Q_DECLARE_METATYPE(report::PrintResult)
