/*
 * Writes a report's texts to spreadsheet files, as xlsx or as Excel XML. Both exporters first call
 * buildGrid, which turns page positions into rows and columns: near-equal edges share a slot,
 * slots are renumbered by position, and pages follow one another downwards. The cells come out
 * sorted by row and then column, one entry to a cell, an order the XML writer depends on. Objects
 * of other kinds, barcodes included, are left out.
 */
#include "ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

// The text objects of the pages laid on one grid, pages one below the other.
struct Grid {
    struct Cell {
        int row = 0;
        int column = 0;
        QString text;
        bool isNumber = false;
        double number = 0;
        bool bold = false;
    };
    QVector<Cell> cells;
    int columns = 0;
    bool rightToLeft = false;
};

bool readsAsNumber(const QString& text, double* value)
{
    // Takes ASCII digits with an optional minus, decimals and commas in groups of three:
    // "1,234.50" gives 1234.5 and "0.5" is a number, while "1,23" and "007" stay texts.
    static const QRegularExpression plain(u"^-?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?$"_s);
    if (!plain.match(text).hasMatch())
        return false;
    QString digits = text;
    digits.remove(u',');
    // Codes with leading zeros stay texts, or the zeros would be lost.
    if (digits.size() > 1 && digits.startsWith(u'0') && !digits.startsWith(QLatin1String("0.")))
        return false;
    bool ok = false;
    *value = digits.toDouble(&ok);
    // A double keeps 15 digits exactly, so a longer code stays text instead of losing its end. The
    // minus and the point count towards the 15.
    return ok && digits.size() <= 15;
}

// Edges closer than this (units) are one column or one row.
constexpr double Tolerance = 2.0;

int slot(std::map<double, int>& edges, double key)
{
    // Finds a recorded edge within Tolerance of the key, or records a new one; indexes follow the
    // order of discovery. With an edge at 10, key 11.5 searches from 9.5, meets 10 and shares it.
    // Recorded edges do not move, so 13 then gets a slot of its own although it is close to 11.5.
    auto it = edges.lower_bound(key - Tolerance);
    if (it != edges.end() && it->first <= key + Tolerance)
        return it->second;
    const int index = int(edges.size());
    edges.emplace(key, index);
    return index;
}

// Renumbers edges in ascending key order.
QHash<int, int> ordered(const std::map<double, int>& edges)
{
    // Maps a discovery index to its place on the page. Edges 50, 10 and 30, found in that order,
    // have indexes 0, 1 and 2 and get places 2, 0 and 1.
    QHash<int, int> order;
    int n = 0;
    for (const auto& [key, index] : edges)
        order.insert(index, n++);
    return order;
}

Grid buildGrid(const PreparedReport& report, const ExportOptions& options)
{
    // Page numbers in the options count from 1, and 0 leaves that end open. Pages 3 to 9 of a
    // report of 4 become indexes 2 to 3. An empty report gives a last index of -1 and throws.
    const int first = options.fromPage > 0 ? options.fromPage - 1 : 0;
    const int last =
        options.toPage > 0 ? qMin(options.toPage, report.pageCount()) - 1 : report.pageCount() - 1;
    if (first > last)
        throw ReportError(u"No page to export"_s);
    Grid grid;
    int rtl = 0, ltr = 0;
    for (int p = first; p <= last; ++p)
        for (const auto& object : report.pages[p].objects)
            if (object.kind == ObjectKind::Text)
                (object.rightToLeft ? rtl : ltr)++;
    // The whole sheet has one direction, by majority; a tie is left-to-right.
    grid.rightToLeft = rtl > ltr;

    // A right-to-left sheet starts at the right: its columns follow the objects' right edges.
    std::map<double, int> columnSlots;
    struct Placed {
        const PreparedObject* object;
        int column;
        int pageRow;
    };
    QVector<QVector<Placed>> pages;
    QVector<std::map<double, int>> rowSlots;
    for (int p = first; p <= last; ++p) {
        pages.append(QVector<Placed>());
        rowSlots.append(std::map<double, int>());
        for (const auto& object : report.pages[p].objects) {
            if (object.kind != ObjectKind::Text || object.text.isEmpty())
                continue;
            // Negated so that ascending order runs from the right: right edges 500 and 300 become
            // -500 and -300, and the one at 500 gets column 0.
            const double key = grid.rightToLeft ? -object.rect.right() : object.rect.left();
            // The pages share one set of column edges, so a table that runs over several pages
            // keeps its columns; row edges are kept for each page apart.
            pages.last().append({&object, slot(columnSlots, key), slot(rowSlots.last(), object.rect.top())});
        }
    }
    // Renumbering waits until the last page is read, since that page can still add a column
    // between the others.
    const QHash<int, int> columnOrder = ordered(columnSlots);
    grid.columns = int(columnSlots.size());
    int rowBase = 0;
    for (int i = 0; i < pages.size(); ++i) {
        const QHash<int, int> rowOrder = ordered(rowSlots[i]);
        for (const Placed& placed : pages[i]) {
            Grid::Cell cell;
            cell.row = rowBase + rowOrder.value(placed.pageRow);
            cell.column = columnOrder.value(placed.column);
            cell.text = placed.object->text;
            cell.bold = placed.object->font.bold();
            cell.isNumber = readsAsNumber(cell.text, &cell.number);
            grid.cells.append(cell);
        }
        // The next page starts below the rows used so far; a page without texts adds none.
        rowBase += int(rowSlots[i].size());
    }
    std::sort(grid.cells.begin(), grid.cells.end(), [](const Grid::Cell& a, const Grid::Cell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    // Two objects in one cell: the later one joins the first with a space.
    QVector<Grid::Cell> merged;
    for (const auto& cell : grid.cells) {
        if (!merged.isEmpty() && merged.last().row == cell.row && merged.last().column == cell.column) {
            merged.last().text += u' ' + cell.text;
            // Joined texts no longer read as one number, so 12 and 30 in one cell are written as
            // text.
            merged.last().isNumber = false;
        } else {
            merged.append(cell);
        }
    }
    grid.cells = merged;
    return grid;
}

} // namespace

void exportXlsx(const PreparedReport& report, const QString& filePath, const ExportOptions& options)
{
    const Grid grid = buildGrid(report, options);
    // The library writes the whole file when the workbook closes; it goes to a scratch file first so a
    // failure leaves nothing at the destination.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw ReportError(u"Cannot write %1: no temporary folder"_s.arg(filePath));
    const QByteArray scratchFile = QFile::encodeName(scratch.filePath(u"export.xlsx"_s));
    lxw_workbook* workbook = workbook_new(scratchFile.constData());
    if (!workbook)
        throw ReportError(u"Cannot write %1"_s.arg(filePath));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    if (grid.rightToLeft)
        worksheet_right_to_left(sheet);
    // With no columns the last index is held at 0, as -1 would wrap in the unsigned column type.
    worksheet_set_column(sheet, 0, lxw_col_t(qMax(0, grid.columns - 1)), 16, nullptr);
    for (const auto& cell : grid.cells) {
        lxw_format* format = cell.bold ? bold : nullptr;
        if (cell.isNumber)
            worksheet_write_number(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column), cell.number, format);
        else
            worksheet_write_string(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column),
                                   cell.text.toUtf8().constData(), format);
    }
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw ReportError(u"Cannot write %1: %2"_s.arg(filePath, QString::fromUtf8(lxw_strerror(error))));
    QFile written(QFile::decodeName(scratchFile));
    if (!written.open(QIODevice::ReadOnly))
        throw ReportError(u"Cannot write %1"_s.arg(filePath));
    // QSaveFile replaces the destination at commit(), so a failed write keeps the file that was
    // there.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(written.readAll()) < 0 || !file.commit())
        throw ReportError(u"Cannot write %1: %2"_s.arg(filePath, file.errorString()));
}

void exportExcelXml(const PreparedReport& report, const QString& filePath, const ExportOptions& options)
{
    const Grid grid = buildGrid(report, options);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(u"mso-application"_s, u"progid=\"Excel.Sheet\""_s);
    const QString ss = u"urn:schemas-microsoft-com:office:spreadsheet"_s;
    // A namespace written ahead of an element is declared on that element, here Workbook. The
    // prefix is needed beside the default, because attributes do not take a default namespace.
    xml.writeNamespace(ss, u"ss"_s);
    xml.writeDefaultNamespace(ss);
    xml.writeStartElement(ss, u"Workbook"_s);
    xml.writeStartElement(ss, u"Styles"_s);
    xml.writeStartElement(ss, u"Style"_s);
    xml.writeAttribute(ss, u"ID"_s, u"bold"_s);
    xml.writeEmptyElement(ss, u"Font"_s);
    xml.writeAttribute(ss, u"Bold"_s, u"1"_s);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(ss, u"Worksheet"_s);
    // Sheet names are at most 31 characters, without : \ / ? * [ ].
    QString sheetName = report.name;
    sheetName.remove(QRegularExpression(u"[:\\\\/?*\\[\\]]"_s));
    sheetName = sheetName.trimmed().left(31);
    xml.writeAttribute(ss, u"Name"_s, sheetName.isEmpty() ? u"Sheet1"_s : sheetName);
    if (grid.rightToLeft)
        xml.writeAttribute(ss, u"RightToLeft"_s, u"1"_s);
    xml.writeStartElement(ss, u"Table"_s);
    int row = -1;
    for (const auto& cell : grid.cells) {
        // A row is closed when the next begins, which works because the cells are sorted by row.
        // Index counts from 1 and lets empty cells be left out.
        if (cell.row != row) {
            if (row >= 0)
                xml.writeEndElement();
            xml.writeStartElement(ss, u"Row"_s);
            xml.writeAttribute(ss, u"Index"_s, QString::number(cell.row + 1));
            row = cell.row;
        }
        xml.writeStartElement(ss, u"Cell"_s);
        xml.writeAttribute(ss, u"Index"_s, QString::number(cell.column + 1));
        if (cell.bold)
            xml.writeAttribute(ss, u"StyleID"_s, u"bold"_s);
        xml.writeStartElement(ss, u"Data"_s);
        xml.writeAttribute(ss, u"Type"_s, cell.isNumber ? u"Number"_s : u"String"_s);
        // Written with a point and no separators whatever the locale; 15 digits match the limit in
        // readsAsNumber.
        xml.writeCharacters(cell.isNumber ? QString::number(cell.number, 'g', 15) : cell.text);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    // The last row is still open here, unless the grid had no cells.
    if (row >= 0)
        xml.writeEndElement();
    xml.writeEndElement(); // Table
    xml.writeEndElement(); // Worksheet
    xml.writeEndElement(); // Workbook
    xml.writeEndDocument();
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        throw ReportError(u"Cannot write %1: %2"_s.arg(filePath, file.errorString()));
}

} // namespace report
