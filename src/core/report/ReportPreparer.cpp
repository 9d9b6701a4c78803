/*
 * Turns a report template and its bound data into pages of positioned objects with their texts,
 * pictures and values filled in. run takes the template's pages in turn; preparePage sorts a
 * page's bands by kind and walks the master rows, and printBand measures each band, breaks the
 * page if needed and appends its objects to the result. Expressions reach data through the
 * preparer itself, so what field, variable and the aggregates return depends on the row, line,
 * page number and row list held in State at that moment. Code that prints a band must therefore
 * set the row and line first. The total page count comes in from the caller and is not worked out
 * here.
 */
#include "ReportPreparer.h"

#include "BandColumns.h"
#include "ReportBarcode.h"

#include "base/Currency.h"
#include "core/data/TMSDataSet.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QTime>

#include <limits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace report
{

// A bound dataset together with the position it is read at. The rows are not owned: the pointer
// leads into the binding's dataset or table, which must stay alive while the preparer is used.
struct ReportPreparer::Source {
    QString name;
    const engine::ResultSet* rows = nullptr;
    int row = 0;         // the row fields read; past the end for an empty dataset
    QVector<bool> money; // per column: ten-thousandths read as Currency
};

// Everything that changes while pages are made. The const evaluation methods reach it through a
// pointer, so they too can move rows and fill caches.
struct ReportPreparer::State {
    QHash<QString, Source> sources; // by upper-cased name
    // Parsed texts keyed by the object's address, so the design's objects must stay where they are
    // while the preparer lives.
    mutable QHash<const ReportObject*, TextTemplate> texts;
    mutable QHash<QString, int> variableDepth;

    const PageTemplate* page = nullptr;
    const Band* pageHeader = nullptr;
    const Band* pageFooter = nullptr;
    double left = 0, top = 0, bottom = 0; // printable area, units from the paper's corner
    // Where the next band starts, measured from the top of the paper and so including the top
    // margin.
    double y = 0;
    bool pageHasBody = false; // a band other than the page header is on the page
    PreparedReport result;
    // Runs on over all pages of the template; it is not reset when the next page template begins.
    int pageNumber = 0;
    // The master row's number counted from 1; it is set together with the master's row.
    int line = 0;

    // Points into sources, which is filled in the constructor and not added to later, so the
    // pointer holds.
    Source* master = nullptr;
    // The rows an aggregate in the band being prepared runs over. The list belongs to whoever
    // called printBand and must live until the band is measured; null means there are none.
    const QVector<int>* aggregateRows = nullptr;
    // Master rows already printed on the current page, for sums in the page footer.
    QVector<int> pageRows;
    QVector<int> allRows;
    QVector<const Band*> titles; // still to print, at the top of the next page started
    std::optional<BandColumns> cells; // the master band's cells when it is laid out in columns
};

namespace
{

// Text is measured at 96 dots per inch, so metrics come out in report units.
const QPaintDevice& measureDevice()
{
    // The resolution is set in dots per metre: 96 / 0.0254 is 3779.5, rounded to 3780. The image
    // is made once and kept, as it serves only for its resolution.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(UnitsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(UnitsPerInch / 0.0254));
        return image;
    }();
    return device;
}

int textFlags(const ReportObject& object)
{
    // Measuring needs the wrap flag as well as the alignment: without it only line breaks in the
    // text itself would add height.
    int flags = int(object.alignment);
    if (object.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

} // namespace

ReportPreparer::ReportPreparer(const Report& report, int totalPages)
    : m_report(report), m_totalPages(totalPages), m_state(std::make_unique<State>())
{
    for (auto it = report.m_bindings.constBegin(); it != report.m_bindings.constEnd(); ++it) {
        Source source;
        source.name = it.key();
        if (it->dataSet) {
            source.rows = &it->dataSet->rows();
            // recNo counts from 1 and rows from 0, so record 3 is row 2. A recNo of 0 also gives
            // row 0, which in an empty dataset lies past the end and makes field return a null
            // value.
            source.row = qMax(0, it->dataSet->recNo() - 1);
        } else {
            source.rows = &it->table;
        }
        // Sizes the list to the column count, so field can index it with any column that
        // columnIndex finds.
        source.money.fill(false, source.rows->columns.size());
        for (const QString& moneyField : it->moneyFields) {
            const int column = source.rows->columnIndex(moneyField);
            if (column < 0)
                throw ReportError(
                    u"Unknown money field \"%1\" of dataset \"%2\""_s.arg(moneyField, it.key()));
            source.money[column] = true;
        }
        // The binding's key is used as it is, while requireSource looks up the upper-cased name,
        // so bindings must be keyed in upper case.
        m_state->sources.insert(it.key(), source);
    }
}

// Defined here because deleting the State needs its full definition, which only this source file
// has.
ReportPreparer::~ReportPreparer() = default;

// Searches for the name as a plain piece of text, ignoring case, without parsing. It can therefore
// answer true for a longer word that contains the name.
bool ReportPreparer::templateMentions(const ReportTemplate& design, const QString& name)
{
    for (const auto& page : design.pages)
        for (const auto& band : page.bands)
            for (const auto& object : band.objects)
                if ((object.kind == ObjectKind::Text || object.kind == ObjectKind::Barcode) &&
                    object.text.contains(name, Qt::CaseInsensitive))
                    return true;
    // A template variable may hold it too ("Page [Page] of [TotalPages]" kept in one variable).
    for (const auto& variable : design.variables)
        if (variable.expression.contains(name, Qt::CaseInsensitive))
            return true;
    return false;
}

// Returns a source that can be changed even from const methods; preparePage uses this to move the
// master's row.
ReportPreparer::Source& ReportPreparer::requireSource(const QString& name) const
{
    auto it = m_state->sources.find(name.toUpper());
    if (it == m_state->sources.end())
        throw ReportError(u"Dataset \"%1\" is not bound"_s.arg(name));
    return it.value();
}

// Reads the source's current row. An unknown dataset or field is an error, but a row outside the
// data gives a null value, so bands can still be prepared for an empty dataset.
QVariant ReportPreparer::field(const QString& dataSet, const QString& fieldName) const
{
    const Source& source = requireSource(dataSet);
    const int column = source.rows->columnIndex(fieldName);
    if (column < 0)
        throw ReportError(u"Unknown field \"%1\" of dataset \"%2\""_s.arg(fieldName, dataSet));
    if (source.row < 0 || source.row >= source.rows->rowCount())
        return {};
    const QVariant& value = source.rows->rows[source.row].value(column);
    // Null stays null instead of becoming zero, and a value that is already Currency is not
    // converted again. Otherwise the whole number is taken as ten-thousandths: 12500 becomes 1.25.
    if (source.money[column] && !value.isNull() && value.metaType() != QMetaType::fromType<Currency>()) {
        bool whole = false;
        const qint64 raw = value.toLongLong(&whole);
        if (!whole)
            throw ReportError(u"Field \"%1\" of dataset \"%2\" holds no money amount: %3"_s.arg(
                fieldName, dataSet, value.toString()));
        return QVariant::fromValue(Currency::fromRaw(raw));
    }
    return value;
}

// Looks among the built-in names first, then the report's variables, then the template's, so a
// built-in name hides a variable of the same name. No value at all means the name is unknown,
// while a null QVariant means it is known but empty.
std::optional<QVariant> ReportPreparer::variable(const QString& name) const
{
    QString upper = name.toUpper();
    if (upper.endsWith(u'#'))
        upper.chop(1);
    if (upper == QLatin1String("PAGE"))
        return QVariant::fromValue<qint64>(m_state->pageNumber);
    if (upper == QLatin1String("TOTALPAGES"))
        return QVariant::fromValue<qint64>(m_totalPages);
    if (upper == QLatin1String("LINE"))
        return QVariant::fromValue<qint64>(m_state->line);
    if (upper == QLatin1String("DATE"))
        return QDate::currentDate();
    if (upper == QLatin1String("TIME"))
        return QTime::currentTime();
    const auto value = m_report.m_variables.constFind(upper);
    if (value != m_report.m_variables.constEnd())
        return value.value();
    for (const auto& templateVariable : m_report.m_design.variables) {
        if (templateVariable.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A variable without an expression is known and empty, so it yields null here and never
        // reaches the parser.
        if (templateVariable.expression.trimmed().isEmpty())
            return QVariant();
        int& depth = m_state->variableDepth[upper];
        if (depth > 0)
            throw ReportError(u"Variable \"%1\" refers to itself"_s.arg(name));
        ++depth;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth};
        return Expression::parse(templateVariable.expression).evaluate(*this);
    }
    return std::nullopt;
}

// The report's own functions come first and can replace a global one of the same name.
const FunctionInfo* ReportPreparer::function(const QString& name) const
{
    if (const FunctionInfo* own = m_report.m_functions.find(name))
        return own;
    return FunctionRegistry::global().find(name);
}

// Runs the callback once per aggregate row with the master moved to that row, so field and Line
// read that row's values. With no master or no row list the callback is not called.
void ReportPreparer::forEachAggregateRow(const std::function<void()>& each) const
{
    State& s = *m_state;
    if (!s.master || !s.aggregateRows)
        return;
    const int saved = s.master->row;
    const int savedLine = s.line;
    try {
        for (int row : *s.aggregateRows) {
            s.master->row = row;
            s.line = row + 1;
            each();
        }
    } catch (...) {
        // An error in the callback must not leave the master on an inner row, or whatever is
        // prepared next would read the wrong record.
        s.master->row = saved;
        s.line = savedLine;
        throw;
    }
    s.master->row = saved;
    s.line = savedLine;
}

// Parses an object's text on first use only, since the same band is prepared again for each row
// and once more after a page break.
const TextTemplate& ReportPreparer::textTemplate(const ReportObject& object) const
{
    auto it = m_state->texts.find(&object);
    if (it == m_state->texts.end())
        it = m_state->texts.insert(&object, TextTemplate::parse(object.text));
    return it.value();
}

// Copies the object's look and fills in its content for the current row. The rectangle stays
// relative to the band; printBand or printCell moves it onto the page.
PreparedObject ReportPreparer::prepareObject(const ReportObject& object)
{
    PreparedObject out;
    out.kind = object.kind;
    out.name = object.name;
    out.rect = object.rect;
    out.font = object.font;
    out.textColor = object.textColor;
    out.fill = object.fill;
    out.alignment = object.alignment;
    out.rightToLeft = object.rightToLeft;
    out.wordWrap = object.wordWrap;
    out.rotation = object.rotation;
    out.frame = object.frame;
    out.shape = object.shape;
    out.barcodeType = object.barcodeType;
    out.showBarcodeText = object.showBarcodeText;
    try {
        switch (object.kind) {
        case ObjectKind::Text:
            if (!object.dataField.isEmpty()) {
                const QVariant value = field(object.dataSet, object.dataField);
                out.text = object.displayFormat.isEmpty() ? valueText(value)
                                                          : formatNumber(object.displayFormat, value);
            } else {
                out.text = textTemplate(object).expand(*this, object.displayFormat);
            }
            // The width follows the longest line, and the alignment decides which edge holds
            // still. A right-aligned text ending at 200 that needs 84 units gets its left edge at
            // 116.
            if (object.autoWidth) {
                const QFontMetricsF metrics(object.font, &measureDevice());
                double width = 0;
                for (const QString& line : out.text.split(u'\n'))
                    width = qMax(width, metrics.horizontalAdvance(line));
                width += 4; // the two-unit inner padding the painter leaves on each side
                if (object.rotation == 90 || object.rotation == 270) {
                    // A turned text grows along the object's height; its width stays.
                } else if (object.alignment & Qt::AlignRight) {
                    out.rect.setLeft(out.rect.right() - width);
                } else if (object.alignment & Qt::AlignHCenter) {
                    const double centre = out.rect.center().x();
                    out.rect.setLeft(centre - width / 2);
                    out.rect.setWidth(width);
                } else {
                    out.rect.setWidth(width);
                }
            }
            break;
        case ObjectKind::Barcode:
            out.text = textTemplate(object).expand(*this);
            // The type must be settled from the expanded text before the check, because
            // barcodeError judges the text against that type.
            out.barcodeType = resolvedBarcodeType(object.barcodeType, out.text);
            if (const QString error = barcodeError(out.barcodeType, out.text); !error.isEmpty())
                throw ReportError(error);
            break;
        case ObjectKind::Picture:
            if (!object.dataField.isEmpty()) {
                const QVariant value = field(object.dataSet, object.dataField);
                // An empty field leaves the box without a picture; only bytes that cannot be
                // decoded are an error.
                if (!value.isNull() && !value.toByteArray().isEmpty()) {
                    out.image = QImage::fromData(value.toByteArray());
                    if (out.image.isNull())
                        throw ReportError(u"field \"%1\" holds no readable picture"_s.arg(object.dataField));
                }
            } else if (!object.fileName.isEmpty()) {
                QString path = object.fileName;
                // A relative path is taken from the report file's folder when the report has a
                // file name.
                if (QFileInfo(path).isRelative() && !m_report.m_fileName.isEmpty())
                    path = QFileInfo(m_report.m_fileName).dir().filePath(path);
                if (!out.image.load(path))
                    throw ReportError(u"cannot read picture file %1"_s.arg(path));
            } else if (!object.imageData.isEmpty()) {
                out.image = QImage::fromData(object.imageData);
            }
            if (!out.image.isNull() && object.keepAspectRatio) {
                // The picture is fitted and centred in its box: one of 400 by 200 in a box of 100
                // by 100 becomes 100 by 50, starting 25 units down.
                const QSizeF fitted =
                    QSizeF(out.image.size()).scaled(object.rect.size(), Qt::KeepAspectRatio);
                out.rect =
                    QRectF(object.rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
            }
            break;
        case ObjectKind::Shape:
            // A bar of a chart: the field's share (0 to 1) of the box's width, from its right edge.
            if (!object.dataField.isEmpty()) {
                // Shares outside 0 to 1 are cut to that range. For a box from 100 to 300, a share
                // of 0.25 moves the left edge to 250.
                const double share = qBound(0.0, field(object.dataSet, object.dataField).toDouble(), 1.0);
                out.rect.setLeft(out.rect.right() - out.rect.width() * share);
            }
            break;
        case ObjectKind::Line:
            break;
        }
    } catch (const ReportError& error) {
        // Adds the object's name, so the message tells where in the template the failure lies.
        throw ReportError(u"%1: %2"_s.arg(object.name, error.message()));
    }
    return out;
}

// Prepares the band's visible objects and returns the height the band takes. It appends to the
// list, so a caller measuring again must clear it first.
double ReportPreparer::measureBand(const Band& band, QVector<PreparedObject>& objects)
{
    double height = band.height;
    for (const auto& object : band.objects) {
        if (!object.visible)
            continue;
        PreparedObject prepared = prepareObject(object);
        if (object.kind == ObjectKind::Text && object.stretch &&
            (object.rotation == 0 || object.rotation == 180)) {
            const QFontMetricsF metrics(object.font, &measureDevice());
            // Leaves out the two units of padding on each side, so lines wrap at the width the
            // text really has.
            const QRectF inner = prepared.rect.adjusted(2, 0, -2, 0);
            const double needed =
                metrics.boundingRect(QRectF(0, 0, inner.width(), 1e6), textFlags(object), prepared.text)
                    .height() +
                2;
            if (needed > prepared.rect.height())
                prepared.rect.setHeight(needed);
        }
        // Only a stretching band grows with its objects. With a height of 30 and a text that
        // starts at 10 and needs 40, the band becomes 50 high.
        if (band.stretch)
            height = qMax(height, prepared.rect.bottom());
        objects.append(std::move(prepared));
    }
    return height;
}

// Prints a band and then its child band at the current y, and returns false for an invisible band,
// whose child is skipped too. With mayBreak false it stays on the current page; startPage and
// finishPage rely on this, as a break there would call them again.
bool ReportPreparer::printBand(const Band& band, const QVector<int>* aggregateRows, bool mayBreak)
{
    if (!band.visible)
        return false;
    State& s = *m_state;
    if (s.cells && &band == &s.cells->band())
        return printCell(band, aggregateRows);
    if (s.cells)
        s.y += s.cells->closeRow(); // a band after cells starts below their open row
    s.aggregateRows = aggregateRows;
    QVector<PreparedObject> objects;
    double height = measureBand(band, objects);
    const double footer = s.pageFooter && s.pageFooter->visible ? s.pageFooter->height : 0;
    // With the bottom at 1000 and a footer of 50, a band of 60 at y 900 would end at 960, past
    // 950, and moves on. A band too tall for any page still prints, because a page without a body
    // is not broken again.
    if (mayBreak && s.pageHasBody && s.y + height > s.bottom - footer) {
        finishPage();
        startPage();
        // Page numbers and page sums may appear in the band itself.
        s.aggregateRows = aggregateRows;
        objects.clear();
        height = measureBand(band, objects);
    }
    // Taken only after a possible break, since startPage appends to the page list and an earlier
    // reference would no longer hold.
    PreparedPage& page = s.result.pages.last();
    for (auto& object : objects) {
        object.rect.translate(s.left, s.y);
        page.objects.append(std::move(object));
    }
    s.y += height;
    if (band.kind != BandKind::PageHeader)
        s.pageHasBody = true;
    if (!band.childBand.isEmpty()) {
        const Band* child = nullptr;
        for (const auto& candidate : s.page->bands)
            if (candidate.name.compare(band.childBand, Qt::CaseInsensitive) == 0)
                child = &candidate;
        if (!child)
            throw ReportError(u"%1: child band \"%2\" does not exist"_s.arg(band.name, band.childBand));
        if (child == &band)
            throw ReportError(u"%1: a band cannot be its own child"_s.arg(band.name));
        printBand(*child, aggregateRows, mayBreak);
    }
    return true;
}

// Prints one cell of a master band laid out in columns. Only the cell that opens a row checks for
// room, so the cells of a row stay on one page.
bool ReportPreparer::printCell(const Band& band, const QVector<int>* aggregateRows)
{
    State& s = *m_state;
    s.aggregateRows = aggregateRows;
    QVector<PreparedObject> objects;
    double height = measureBand(band, objects);
    if (s.cells->opensRow()) {
        const double footer = s.pageFooter && s.pageFooter->visible ? s.pageFooter->height : 0;
        const double gap = s.cells->gapAbove();
        if (s.pageHasBody && s.y + gap + height > s.bottom - footer) {
            finishPage();
            startPage();
            // The footer, titles and header printed during the break set their own row lists, so
            // this band's list must be put back before it is measured again.
            s.aggregateRows = aggregateRows;
            objects.clear();
            height = measureBand(band, objects);
        } else {
            // The gap separates rows on the same page; a row that starts a new page goes without
            // it.
            s.y += gap;
        }
    }
    PreparedPage& page = s.result.pages.last();
    const double x = s.left + s.cells->nextX();
    for (auto& object : objects) {
        object.rect.translate(x, s.y);
        page.objects.append(std::move(object));
    }
    s.y += s.cells->placed(height);
    s.pageHasBody = true;
    return true;
}

// Opens a page and prints what stands at its top. The master, the list of all rows and the cells
// must be set up before, as titles and headers may use them.
void ReportPreparer::startPage()
{
    State& s = *m_state;
    PreparedPage page;
    // A roll's height is known when its page is finished.
    page.size = QSizeF(s.page->widthUnits(), s.page->isRoll() ? 0.0 : s.page->heightUnits());
    if (s.cells)
        s.cells->newPage();
    s.result.pages.append(std::move(page));
    ++s.pageNumber;
    s.y = s.top;
    s.pageHasBody = false;
    s.pageRows.clear();
    // The report's titles (the letterhead among them) come above the first page's header.
    const QVector<const Band*> titles = std::exchange(s.titles, {});
    for (const Band* title : titles)
        printBand(*title, &s.allRows, false);
    if (s.pageHeader)
        printBand(*s.pageHeader, &s.allRows, false);
}

// Closes the page with its footer and must run before the next startPage, which clears the page's
// rows.
void ReportPreparer::finishPage()
{
    State& s = *m_state;
    // The open row of cells is closed before the footer's place is set; otherwise printBand would
    // add that row's height to the footer's position.
    if (s.cells)
        s.y += s.cells->closeRow();
    if (s.pageFooter && s.pageFooter->visible) {
        if (!s.page->isRoll())
            s.y = s.bottom - s.pageFooter->height;
        const QVector<int> pageRows = s.pageRows;
        printBand(*s.pageFooter, &pageRows, false);
    }
    // On a roll the footer directly follows the last band, so y plus the bottom margin is the
    // length of paper used.
    if (s.page->isRoll())
        s.result.pages.last().size.setHeight(s.y + unitsFromMm(s.page->bottomMarginMm));
}

// Lays out one page template: it sorts the bands, finds the master's rows, opens the first page,
// prints the rows with their groups, then the summaries, and closes the last page. An empty
// dataset still gives titles, page header, summaries and page footer.
void ReportPreparer::preparePage(const PageTemplate& page)
{
    State& s = *m_state;
    s.page = &page;
    s.left = unitsFromMm(page.leftMarginMm);
    s.top = unitsFromMm(page.topMarginMm);
    // A roll never breaks: it grows to what is printed on it.
    s.bottom = page.isRoll() ? std::numeric_limits<double>::max() / 4
                             : page.heightUnits() - unitsFromMm(page.bottomMarginMm);
    if (s.bottom <= s.top)
        throw ReportError(u"Page %1: the margins leave no room"_s.arg(page.name));

    QVector<const Band*> titles, summaries;
    const Band* master = nullptr;
    QVector<const Band*> headers, footers;
    s.pageHeader = s.pageFooter = nullptr;
    for (const auto& band : page.bands) {
        switch (band.kind) {
        case BandKind::ReportTitle:
            titles.append(&band);
            break;
        case BandKind::PageHeader:
            if (!s.pageHeader)
                s.pageHeader = &band;
            break;
        case BandKind::PageFooter:
            if (!s.pageFooter)
                s.pageFooter = &band;
            break;
        case BandKind::Summary:
            summaries.append(&band);
            break;
        case BandKind::MasterData:
            if (master)
                throw ReportError(u"Page %1: more than one master data band"_s.arg(page.name));
            master = &band;
            break;
        case BandKind::GroupHeader:
            headers.append(&band);
            break;
        case BandKind::GroupFooter:
            footers.append(&band);
            break;
        case BandKind::Child:
            break;
        }
    }
    if (!master && !headers.isEmpty())
        throw ReportError(u"Page %1: group bands need a master data band"_s.arg(page.name));
    // Footers are listed innermost first: the first footer closes the last header's group.
    QVector<const Band*> footerOf(headers.size(), nullptr);
    // With three headers and two footers, the first footer goes to level 2, the second to level 1,
    // and level 0 has none.
    for (int j = 0; j < footers.size() && j < headers.size(); ++j)
        footerOf[headers.size() - 1 - j] = footers[j];

    int rowCount = 1;
    s.master = nullptr;
    if (master) {
        if (master->dataSet.isEmpty() && !s.sources.contains(QString()))
            throw ReportError(u"%1: no dataset"_s.arg(master->name));
        try {
            s.master = &requireSource(master->dataSet);
        } catch (const ReportError& error) {
            throw ReportError(u"%1: %2"_s.arg(master->name, error.message()));
        }
        rowCount = s.master->rows->rowCount();
    }
    s.cells.reset();
    if (master && BandColumns::laysOut(*master))
        s.cells.emplace(*master);
    // Filled before startPage, because titles and page headers are given this list for their sums.
    s.allRows.clear();
    for (int r = 0; master && r < rowCount; ++r)
        s.allRows.append(r);

    s.titles = titles;
    startPage();

    if (master) {
        QVector<Expression> conditions;
        for (const Band* header : headers) {
            try {
                conditions.append(
                    Expression::parse(header->condition.isEmpty() ? u"''"_s : header->condition));
            } catch (const ReportError& error) {
                throw ReportError(u"%1: %2"_s.arg(header->name, error.message()));
            }
        }
        QVector<QVariant> keys(headers.size());
        QVector<QVector<int>> groupRows(headers.size());
        // Prints footers from the innermost level outwards. The master goes back to the group's
        // last row first, so that fields in a footer show the group that ends and not the row that
        // follows.
        auto closeGroups = [&](int fromLevel, int lastRow) {
            s.master->row = lastRow;
            s.line = lastRow + 1;
            for (int g = int(headers.size()) - 1; g >= fromLevel; --g) {
                if (footerOf[g])
                    printBand(*footerOf[g], &groupRows[g]);
                groupRows[g].clear();
            }
        };
        for (int r = 0; r < rowCount; ++r) {
            s.master->row = r;
            s.line = r + 1;
            // The outermost level whose key changed; the number of headers means none did. The
            // first row starts at 0 and so opens all groups.
            int changed = r == 0 ? 0 : int(headers.size());
            QVector<QVariant> newKeys(headers.size());
            for (int g = 0; g < headers.size(); ++g) {
                // Conditions are evaluated without a row list, so an aggregate left over from the
                // last band does not run in them.
                s.aggregateRows = nullptr;
                try {
                    newKeys[g] = conditions[g].evaluate(*this);
                } catch (const ReportError& error) {
                    throw ReportError(u"%1: %2"_s.arg(headers[g]->name, error.message()));
                }
                // Only the first difference counts, as all deeper groups close with it: if the
                // country changes but the city's name stays the same, both groups still end.
                if (r > 0 && changed == headers.size() && valueText(newKeys[g]) != valueText(keys[g]))
                    changed = g;
            }
            if (r > 0 && changed < headers.size()) {
                closeGroups(changed, r - 1);
                // closeGroups left the master on the previous row, and the headers that follow
                // must read the new one.
                s.master->row = r;
                s.line = r + 1;
            }
            // The rows of each newly opened group are known before its header prints, so a header may
            // show its group's sum too.
            for (int g = changed; g < headers.size(); ++g) {
                groupRows[g].clear();
                // Looks ahead while the keys of this level and all outer ones stay the same. For
                // cities A, A, B from row 0 the group gets rows 0 and 1. A key that returns later
                // opens a new group, so the data should come sorted.
                for (int k = r; k < rowCount; ++k) {
                    bool same = true;
                    s.master->row = k;
                    for (int h = 0; h <= g && same; ++h)
                        same = valueText(conditions[h].evaluate(*this)) == valueText(newKeys[h]);
                    if (!same)
                        break;
                    groupRows[g].append(k);
                }
                // The look-ahead moved the master; the header must show the group's first row.
                s.master->row = r;
                // No break is made when the page has no body yet, which would leave a page with
                // nothing but its header.
                if (headers[g]->startNewPage && r > 0 && s.pageHasBody) {
                    finishPage();
                    startPage();
                }
                printBand(*headers[g], &groupRows[g]);
            }
            keys = newKeys;
            s.master->row = r;
            s.line = r + 1;
            QVector<int> current{r};
            // The row is noted only after printing. If the band breaks the page, the old page's
            // footer sums without this row, and the row then counts for the new page, whose list
            // startPage has just cleared.
            if (printBand(*master, &current))
                s.pageRows.append(r);
        }
        if (rowCount > 0)
            closeGroups(0, rowCount - 1);
    }
    for (const Band* summary : summaries)
        printBand(*summary, &s.allRows);
    finishPage();
}

// Moves the finished pages out of the state, and the page number is not set back, so a preparer
// serves for one run.
PreparedReport ReportPreparer::run()
{
    State& s = *m_state;
    s.result.name = m_report.m_design.name;
    if (m_report.m_design.pages.isEmpty())
        throw ReportError(u"The report has no page"_s);
    for (const auto& page : m_report.m_design.pages)
        preparePage(page);
    return std::move(s.result);
}

} // namespace report
