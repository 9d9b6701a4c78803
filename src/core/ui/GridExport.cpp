/*
 * Exports a table view to a spreadsheet, HTML, text or XML file and builds the menus that offer
 * it. The view is first copied into a GridSnapshot of plain strings, and the writers work from
 * that copy alone. Write failures travel as GridExportError up to exportGridInteractive, which
 * logs them and tells the user. The grid menu and the registered operation both end in that
 * function, so the check of the export right covers both; calling a writer directly bypasses it.
 */
#include "GridExport.h"

#include "Dialogs.h"
#include "FormRegistry.h"
#include "GridFooter.h"
#include "GridKit.h"
#include "ModalRunner.h"

#include "base/ErrorLog.h"
#include "core/access/UAccess.h"
#include "core/report/ReportOutput.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QSaveFile>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace gridkit
{

// The base class gets UTF-8 bytes for what(), while the QString is kept so that message() needs no
// conversion back.
GridExportError::GridExportError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

// Copies what the user sees: shown columns in their visual order, so a dragged column is exported
// where it stands, and cells as their display text. A view without a model gives only the title
// and direction.
GridSnapshot snapshotOf(const QTableView& view, const QString& title)
{
    GridSnapshot grid;
    grid.title = title;
    grid.rightToLeft = view.isRightToLeft();
    const QAbstractItemModel* model = view.model();
    if (!model)
        return grid;
    const QHeaderView* header = view.horizontalHeader();
    const QStringList keys = columnKeys(view);
    QVector<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int c = header->logicalIndex(visual);
        if (c < 0 || view.isColumnHidden(c))
            continue;
        columns << c;
        // A column beyond the key list still needs a name, so logical column 4 becomes "Col4".
        grid.keys << (c < keys.size() ? keys[c] : u"Col%1"_s.arg(c));
        grid.captions << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        grid.widths << view.columnWidth(c);
    }
    // Only rows the model already reports are copied; a model that loads in portions is not asked
    // for more.
    const int rows = model->rowCount();
    grid.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        cells.reserve(columns.size());
        for (int c : columns)
            cells << model->index(r, c).data(Qt::DisplayRole).toString();
        grid.rows << cells;
    }
    if (const GridFooter* footer = GridFooter::of(view)) {
        // Recomputed first so that the totals belong to the rows just copied. The footer texts are
        // taken over the same column list, which keeps them aligned with the cells.
        const_cast<GridFooter*>(footer)->recompute();
        for (int c : columns)
            grid.footer << footer->text(c);
    }
    return grid;
}

QString gridExportCaption(GridExportFormat format)
{
    switch (format) {
    case GridExportFormat::Spreadsheet:
        return u"Excel استخراج به فايل"_s;
    case GridExportFormat::Html:
        return u"Html استخراج به فايل"_s;
    case GridExportFormat::Text:
        return u"Text استخراج به فايل"_s;
    case GridExportFormat::Xml:
        return u"Xml استخراج به فايل"_s;
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return QString();
}

QString gridExportFilter(GridExportFormat format)
{
    switch (format) {
    case GridExportFormat::Spreadsheet:
        return u"Exel files (*.xlsx)"_s; // the caption as the program always had it
    case GridExportFormat::Html:
        return u"HTML files (*.htm)"_s;
    case GridExportFormat::Text:
        return u"Text files (*.txt)"_s;
    case GridExportFormat::Xml:
        return u"Xml files (*.xml)"_s;
    }
    return QString();
}

// The suffix carries no dot; exportGridInteractive adds it where it compares or completes a file
// name.
QString gridExportSuffix(GridExportFormat format)
{
    switch (format) {
    case GridExportFormat::Spreadsheet:
        return u"xlsx"_s;
    case GridExportFormat::Html:
        return u"htm"_s;
    case GridExportFormat::Text:
        return u"txt"_s;
    case GridExportFormat::Xml:
        return u"xml"_s;
    }
    return QString();
}

namespace
{

void commit(const QString& filePath, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // part-way leaves an existing file as it was. A short write counts as a failure too.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw GridExportError(u"Cannot write %1: %2"_s.arg(filePath, file.errorString()));
}

// Quotes a value only when it holds the semicolon separator, a quote or a line break, doubling the
// inner quotes: a;"b" becomes "a;""b""". A comma needs no quoting here.
QString textValue(const QString& value)
{
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

} // namespace

// Lays the grid out as a single page of equal cells, the form the spreadsheet exporter takes. Row
// 0 holds the captions, the data follows, and the footer comes last.
report::PreparedReport gridReport(const GridSnapshot& grid)
{
    constexpr double CellWidth = 100, CellHeight = 20;
    report::PreparedReport out;
    out.name = grid.title;
    report::PreparedPage page;
    const int columns = int(grid.captions.size());
    // The two extra rows are for captions and footer: 3 columns and 5 rows give 300 by 140. With
    // no columns the page still gets the width of one.
    page.size = QSizeF(qMax(1, columns) * CellWidth, (grid.rows.size() + 2) * CellHeight);
    QFont bold;
    bold.setBold(true);
    auto place = [&](int row, int column, const QString& text, bool isBold) {
        if (text.isEmpty())
            return;
        report::PreparedObject o;
        o.kind = report::ObjectKind::Text;
        // A right-to-left sheet starts at the right edge: the first column is placed rightmost.
        const int slot = grid.rightToLeft ? columns - 1 - column : column;
        // With three columns, column 0 of a right-to-left sheet takes slot 2 at x 200, and column
        // 2 takes slot 0.
        o.rect = QRectF(slot * CellWidth, row * CellHeight, CellWidth, CellHeight);
        o.text = text;
        o.rightToLeft = grid.rightToLeft;
        if (isBold)
            o.font = bold;
        page.objects.append(o);
    };
    for (int c = 0; c < columns; ++c)
        place(0, c, grid.captions[c], true);
    // Checking the row's own size as well lets a row shorter than the captions end early instead
    // of being read past its end.
    for (int r = 0; r < grid.rows.size(); ++r)
        for (int c = 0; c < columns && c < grid.rows[r].size(); ++c)
            place(r + 1, c, grid.rows[r][c], false);
    for (int c = 0; c < columns && c < grid.footer.size(); ++c)
        place(int(grid.rows.size()) + 1, c, grid.footer[c], true);
    out.pages.append(page);
    return out;
}

void writeGridSpreadsheet(const GridSnapshot& grid, const QString& filePath)
{
    try {
        report::exportXlsx(gridReport(grid), filePath);
    } catch (const report::ReportError& e) {
        // Translated because exportGridInteractive catches only GridExportError.
        throw GridExportError(e.message());
    }
}

void writeGridHtml(const GridSnapshot& grid, const QString& filePath)
{
    QString html;
    // Both places are filled by one arg call, so a title that itself contains %1 is not
    // substituted a second time. The title, like the captions and cells below, is escaped so that
    // < or & stays text.
    html += u"<!DOCTYPE html>\n<html dir=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n<title>%2</title>\n"
            "<style>table{border-collapse:collapse}th,td{border:1px solid #999;padding:2px 6px}"
            "</style>\n</head>\n<body>\n<table>\n<thead>\n<tr>"_s.arg(grid.rightToLeft ? u"rtl"_s : u"ltr"_s,
                                                                      grid.title.toHtmlEscaped());
    for (const QString& caption : grid.captions)
        html += u"<th>"_s + caption.toHtmlEscaped() + u"</th>"_s;
    html += u"</tr>\n</thead>\n<tbody>\n"_s;
    for (const QStringList& row : grid.rows) {
        html += u"<tr>"_s;
        for (const QString& cell : row)
            html += u"<td>"_s + cell.toHtmlEscaped() + u"</td>"_s;
        html += u"</tr>\n"_s;
    }
    html += u"</tbody>\n"_s;
    if (!grid.footer.isEmpty()) {
        html += u"<tfoot>\n<tr>"_s;
        for (const QString& cell : grid.footer)
            html += u"<td>"_s + cell.toHtmlEscaped() + u"</td>"_s;
        html += u"</tr>\n</tfoot>\n"_s;
    }
    html += u"</table>\n</body>\n</html>\n"_s;
    // The bytes have to be UTF-8, as the meta tag in the head declares.
    commit(filePath, html.toUtf8());
}

void writeGridText(const GridSnapshot& grid, const QString& filePath)
{
    QStringList lines;
    auto line = [&](const QStringList& values) {
        QStringList out;
        for (const QString& v : values)
            out << textValue(v);
        lines << out.join(u';');
    };
    // Captions, rows and footer pass through the same helper, so separators and quoting agree on
    // each line.
    line(grid.captions);
    for (const QStringList& row : grid.rows)
        line(row);
    if (!grid.footer.isEmpty())
        line(grid.footer);
    // The byte-order mark lets spreadsheet programs read the Persian text as UTF-8.
    commit(filePath, QByteArray("\xEF\xBB\xBF") + (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
}

void writeGridXml(const GridSnapshot& grid, const QString& filePath)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(u"grid"_s);
    xml.writeAttribute(u"title"_s, grid.title);
    xml.writeAttribute(u"direction"_s, grid.rightToLeft ? u"rtl"_s : u"ltr"_s);
    xml.writeStartElement(u"columns"_s);
    for (int c = 0; c < grid.captions.size(); ++c) {
        // The attributes belong to the element just started, so they must be written before
        // anything else.
        xml.writeEmptyElement(u"column"_s);
        xml.writeAttribute(u"key"_s, grid.keys.value(c));
        xml.writeAttribute(u"caption"_s, grid.captions[c]);
    }
    xml.writeEndElement();
    // Each cell repeats its column's key, so a reader can match it to the columns list without
    // counting. value() yields an empty key when the row is longer than the key list.
    auto cells = [&](const QStringList& values) {
        for (int c = 0; c < values.size(); ++c) {
            xml.writeStartElement(u"cell"_s);
            xml.writeAttribute(u"key"_s, grid.keys.value(c));
            xml.writeCharacters(values[c]);
            xml.writeEndElement();
        }
    };
    xml.writeStartElement(u"rows"_s);
    for (const QStringList& row : grid.rows) {
        xml.writeStartElement(u"row"_s);
        cells(row);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    if (!grid.footer.isEmpty()) {
        xml.writeStartElement(u"footer"_s);
        cells(grid.footer);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // The document is complete in memory before the file is touched.
    commit(filePath, bytes);
}

// A format outside the enumerators writes nothing and raises no error.
void writeGrid(GridExportFormat format, const GridSnapshot& grid, const QString& filePath)
{
    switch (format) {
    case GridExportFormat::Spreadsheet:
        return writeGridSpreadsheet(grid, filePath);
    case GridExportFormat::Html:
        return writeGridHtml(grid, filePath);
    case GridExportFormat::Text:
        return writeGridText(grid, filePath);
    case GridExportFormat::Xml:
        return writeGridXml(grid, filePath);
    }
}

// Returns true only when the file was written; a missing right, a cancelled dialog and a failed
// write all give false.
bool exportGridInteractive(QTableView& view, GridExportFormat format, const QString& proposedName,
                           const QString& formName, QWidget* dialogParent)
{
    // Checked before the dialog, so a refused user is not asked for a file name first.
    if (!HasGroupWorkFlag(GroupWorkFlag::GW_CanExporteport)) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    QFileDialog save(dialogParent, QString(), QString(), gridExportFilter(format));
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setOption(QFileDialog::DontUseNativeDialog);
    // Qt adds this only to a name without any suffix; "report.old" gets its ".xlsx" from the check
    // after the dialog.
    save.setDefaultSuffix(gridExportSuffix(format));
    const QString dotSuffix = u'.' + gridExportSuffix(format);
    // "sales" is proposed as "sales.xlsx", "Sales.XLSX" stays as it is, and an empty name stays
    // empty rather than becoming a bare suffix.
    save.selectFile(proposedName.isEmpty() || proposedName.endsWith(dotSuffix, Qt::CaseInsensitive)
                        ? proposedName
                        : proposedName + dotSuffix);
    if (ModalRunner::exec(save) != QDialog::Accepted || save.selectedFiles().isEmpty())
        return false;
    QString file = save.selectedFiles().first();
    // A name typed without the format's suffix gets it, as the filter promises.
    if (!file.endsWith(dotSuffix, Qt::CaseInsensitive))
        file += dotSuffix;
    try {
        // The snapshot is taken after the dialog closes, so it holds the grid as it stands when
        // the user confirms.
        writeGrid(format, snapshotOf(view, proposedName), file);
    } catch (const GridExportError& e) {
        LogFormError(formName, e.message());
        ShowInfoMessage(u"خطا در ذخيره فايل"_s + u"\r\n"_s + e.message());
        return false;
    }
    return true;
}

// Builds one checkable item per column, leaving out those locked as hidden. The items capture
// column numbers, so the menu has to be refilled when the model's columns change.
void fillColumnChooser(QTableView& view, QMenu& menu)
{
    menu.clear();
    const QStringList keys = columnKeys(view);
    const int count = view.model() ? view.model()->columnCount() : 0;
    for (int c = 0; c < count; ++c) {
        const QString key = c < keys.size() ? keys[c] : QString();
        if (!key.isEmpty() && isLockedHidden(view, key))
            continue;
        QAction* item =
            menu.addAction(view.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        item->setCheckable(true);
        // Set before the connection below, so that showing the present state does not run the
        // handler and change the column.
        item->setChecked(!view.isColumnHidden(c));
        QTableView* target = &view;
        // A column without a key is shown or hidden directly on the view, as setColumnShown needs
        // a key to find it.
        QObject::connect(item, &QAction::toggled, &view, [target, c, key](bool shown) {
            if (key.isEmpty())
                target->setColumnHidden(c, !shown);
            else
                setColumnShown(*target, key, shown);
        });
    }
}

// The menu is a child of the view and goes with it. The handlers hold their own copy of `spec`, so
// the caller's may be temporary, but they point to the view itself.
GridMenu installGridMenu(QTableView& view, const GridMenuSpec& spec)
{
    GridMenu m;
    m.menu = new QMenu(&view);
    m.menu->setLayoutDirection(view.layoutDirection());
    QTableView* target = &view;
    m.columns = m.menu->addMenu(u"نمايش ستون ها"_s);
    QMenu* columns = m.columns;
    // Filled at each opening, so the ticks follow columns hidden or shown by other means since the
    // last time.
    QObject::connect(columns, &QMenu::aboutToShow, columns,
                     [target, columns] { fillColumnChooser(*target, *columns); });
    m.storeLayout = m.menu->addAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, &view, [target, spec] {
        storeGridLayout(*target, spec.formName, spec.gridSuffix);
    });
    m.menu->addSeparator();
    auto addExport = [&](GridExportFormat format) {
        return m.menu->addAction(gridExportCaption(format), &view, [target, spec, format] {
            // The name is asked for at the moment of export, so it can follow what the grid then
            // shows. Without a name function the dialog starts with an empty name.
            const QString name = spec.proposedName ? spec.proposedName() : QString();
            exportGridInteractive(*target, format, name, spec.formName, target->window());
        });
    };
    m.exportSpreadsheet = addExport(GridExportFormat::Spreadsheet);
    m.exportHtml = addExport(GridExportFormat::Html);
    m.exportText = addExport(GridExportFormat::Text);
    m.exportXml = addExport(GridExportFormat::Xml);
    // The view emits customContextMenuRequested only under this policy.
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* menu = m.menu;
    QObject::connect(&view, &QWidget::customContextMenuRequested, menu,
                     [target, menu](const QPoint& at) { menu->popup(target->viewport()->mapToGlobal(at)); });
    return m;
}

// Letter case does not matter, so "EXCEL" gives Spreadsheet; an unknown word gives nullopt.
std::optional<GridExportFormat> gridExportFormatOf(const QString& kind)
{
    const struct {
        const char* kind;
        GridExportFormat format;
    } kinds[] = {{"Excel", GridExportFormat::Spreadsheet},
                 {"Html", GridExportFormat::Html},
                 {"Text", GridExportFormat::Text},
                 {"Xml", GridExportFormat::Xml}};
    for (const auto& k : kinds)
        if (kind.compare(QLatin1String(k.kind), Qt::CaseInsensitive) == 0)
            return k.format;
    return std::nullopt;
}

void registerGridOperations()
{
    RegisterFormOperation(u"ExportGridToFile"_s, [](const QVariantList& args) -> QVariant {
        // The arguments are the view as a QObject, the format word and the proposed name. value()
        // turns a missing argument into an invalid variant, so a short list without a view or
        // format ends in false instead of an out-of-range read.
        auto* view = qobject_cast<QTableView*>(args.value(0).value<QObject*>());
        const std::optional<GridExportFormat> format = gridExportFormatOf(args.value(1).toString());
        if (!view || !format)
            return false;
        const QString formName = view->window() ? view->window()->objectName() : QString();
        return exportGridInteractive(*view, *format, args.value(2).toString(), formName, view->window());
    });
}

// Pressing the button itself prints, and its arrow opens the four export formats. Both functions
// are copied into the connections and called without a check, so neither may be empty.
void installPrintButton(QToolButton& button, std::function<void()> print,
                        std::function<void(GridExportFormat)> exportAs)
{
    button.setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(&button);
    for (const auto format : {GridExportFormat::Spreadsheet, GridExportFormat::Html, GridExportFormat::Text,
                              GridExportFormat::Xml})
        QObject::connect(menu->addAction(gridExportCaption(format)), &QAction::triggered, &button,
                         [exportAs, format] { exportAs(format); });
    button.setMenu(menu);
    QObject::connect(&button, &QToolButton::clicked, &button, [print] { print(); });
}

void makeRoomForMenuArrow(QToolButton& button)
{
    // The size hint is read once, so the button's text, icon and style have to be set before this
    // call.
    button.setMinimumWidth(button.sizeHint().width() +
                           button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &button));
}

} // namespace gridkit
