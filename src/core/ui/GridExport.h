#pragma once

// The exports of a grid: what the user sees (the visible columns in display order, their header
// captions, the rows shown after filtering and sorting, and the footer's sums when the grid has a
// footer) written as a spreadsheet (.xlsx, through the report engine's spreadsheet writer), HTML, text
// with ";" between the values, or XML. And the grid's shared context menu.
//
// Every writer throws GridExportError when the file cannot be written; a failed write leaves no file.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>
#include <stdexcept>

class QAction;
class QMenu;
class QTableView;
class QToolButton;
class QWidget;

namespace report
{
struct PreparedReport;
}

namespace gridkit
{

class GridExportError : public std::runtime_error
{
public:
    explicit GridExportError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The grid as it is shown.
struct GridSnapshot {
    QString title;           // the sheet's and the page's title (may be empty)
    bool rightToLeft = true; // the view's direction
    QStringList keys;        // column keys (setColumnKeys; "Col<n>" without), display order
    QStringList captions;    // header captions, same order
    QVector<int> widths;     // the columns' widths on screen (pixels), same order; a print keeps their ratio
    QVector<QStringList> rows; // cell texts as shown
    QStringList footer;        // the footer's texts; empty when the grid has no footer
};

GridSnapshot snapshotOf(const QTableView& view, const QString& title = QString());

enum class GridExportFormat { Spreadsheet, Html, Text, Xml };

// The captions of the menu items: "Excel استخراج به فايل", "Html استخراج به فايل"...
QString gridExportCaption(GridExportFormat format);
// The save dialog's filter: the captions the program always used, the spreadsheet as .xlsx.
QString gridExportFilter(GridExportFormat format);
QString gridExportSuffix(GridExportFormat format); // "xlsx", "htm", "txt", "xml"

// The grid laid out as one page of text objects, a cell per object on a regular grid: what the spreadsheet
// writer turns back into rows and columns, and what a grid printed as it stands shows.
report::PreparedReport gridReport(const GridSnapshot& grid);

void writeGridSpreadsheet(const GridSnapshot& grid, const QString& filePath);
// A UTF-8 page with one table: a header row, the rows and the footer as the table's foot.
void writeGridHtml(const GridSnapshot& grid, const QString& filePath);
// UTF-8 (with a byte-order mark), CR LF lines: the captions, then each row, values joined by ";". A value
// holding ';', '"' or a line break is put in double quotes with its quotes doubled.
void writeGridText(const GridSnapshot& grid, const QString& filePath);
// <grid title="" direction="rtl|ltr"><columns><column key="" caption=""/>...</columns>
// <rows><row><cell key="">text</cell>...</row>...</rows><footer><cell key="">sum</cell>...</footer></grid>
void writeGridXml(const GridSnapshot& grid, const QString& filePath);
void writeGrid(GridExportFormat format, const GridSnapshot& grid, const QString& filePath);

// The user's export of a grid: without the group's export flag GW_CanExporteport the refusal
// (NoPermissionText) and nothing else; then the save dialog (through the modal seam) proposing
// `proposedName` (with the format's suffix) and the format's filter; cancelled, nothing; then the file
// is written (a name chosen without the suffix gets it). A failure to
// write is logged under `formName` and shown. True when a file was written.
bool exportGridInteractive(QTableView& view, GridExportFormat format, const QString& proposedName,
                           const QString& formName, QWidget* dialogParent = nullptr);

// "Excel", "Html", "Text", "Xml" (any case), as callers through the form registry name the formats.
std::optional<GridExportFormat> gridExportFormatOf(const QString& kind);
// Publishes the operation "ExportGridToFile" (arguments: the grid's QTableView as a QObject*, the format
// as gridExportFormatOf reads it, the proposed file name; answer: true when a file was written), through
// which forms of other folders export a grid. The program calls it once at start-up.
void registerGridOperations();

// ---- The context menu of a list form's grid ---------------------------------------------------------

struct GridMenuSpec {
    QString formName;   // component name of the form ("FSEftetahieh"): layout file and error log
    QString gridSuffix; // the grid's layout suffix ("cxGrid1")
    // The export's proposed file name, asked at each export (it may follow the form's fields).
    // It is also the exported sheet's title.
    std::function<QString()> proposedName;
};

struct GridMenu {
    QMenu* menu = nullptr;
    QAction* storeLayout = nullptr; // "ذخيره تنظيمات نمايش اطلاعات"
    QAction* exportSpreadsheet = nullptr;
    QAction* exportHtml = nullptr;
    QAction* exportText = nullptr;
    QAction* exportXml = nullptr;
    // "نمايش ستون ها": one checkable item per column the user may see (columns locked by a right are not
    // offered), filled each time the menu opens.
    QMenu* columns = nullptr;
};

// Builds the grid's context menu (owned by the view), the column chooser, the layout-store item and the four
// exports, and
// shows it on the view's context-menu request. Callers may add their own items to `menu`.
GridMenu installGridMenu(QTableView& view, const GridMenuSpec& spec);
// Fills a column chooser for the view as it stands.
void fillColumnChooser(QTableView& view, QMenu& menu);

// A report's split print button: a click calls `print`, its menu holds the four exports, each calling
// `exportAs` with its format.
void installPrintButton(QToolButton& button, std::function<void()> print,
                        std::function<void(GridExportFormat)> exportAs);

// An instant-popup button draws its menu arrow inside itself without reserving room for it: widens the
// button by the arrow so that the caption's last letters stay visible. Call once the menu and text are set.
void makeRoomForMenuArrow(QToolButton& button);

} // namespace gridkit
