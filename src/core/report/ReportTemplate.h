#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>

#include <stdexcept>

namespace report
{

// Report units are 1/96 inch, so an A4 portrait page is 794 units wide: object positions, sizes and
// band heights use them. Page sizes and margins are kept in millimetres, as paper is named.
constexpr double UnitsPerInch = 96.0;
constexpr double unitsFromMm(double mm)
{
    return mm * UnitsPerInch / 25.4;
}
constexpr double mmFromUnits(double units)
{
    return units * 25.4 / UnitsPerInch;
}

// Every failure of the engine: a template that cannot be read, an expression that does not parse or names
// something unknown, a dataset that is not bound, an export that cannot be written. The message says
// what and where ("Memo3: unknown field \"Price\" of dataset \"Goods\"").
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

enum class BandKind {
    ReportTitle, // once, at the top of the first page
    PageHeader,  // at the top of every page (after the title on the first one)
    GroupHeader, // before each group of master rows; `condition` is the group's key expression
    MasterData,  // once per row of its dataset
    GroupFooter, // after each group; aggregates in it run over the group's rows
    PageFooter,  // at the bottom of every page; aggregates run over the rows of that page
    Summary,     // once, after the last row; aggregates run over all rows
    Child,       // printed right after the band that names it as its child
};

enum class ObjectKind { Text, Picture, Line, Shape, Barcode };
enum class ShapeKind { Rectangle, RoundRectangle, Ellipse };

// Which sides of an object's box get a line.
struct Frame {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 1.0; // units
    QColor color = Qt::black;

    bool any() const { return left || top || right || bottom; }
    static Frame all(double width = 1.0);
};

// One object of a band. Which members matter depends on `kind`; the rest keep their defaults.
struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name; // unique in the template; forms fill named memos by it
    QRectF rect;  // relative to the band's top-left corner, units
    bool visible = true;
    bool locked = false; // the designer may not move, size, edit or delete it; no effect on printing

    // Text: literal text with [expressions], or (when `dataField` is set) the value of that field.
    QString text;
    QString dataSet; // dataset of `dataField` (and of a picture's field); may be the empty name
    QString dataField;
    QFont font = QFont(QStringLiteral("Nazli"), 10);
    QColor textColor = Qt::black;
    QColor fill; // invalid: transparent
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    bool rightToLeft = true;
    bool wordWrap = true;
    bool autoWidth = false; // width follows the text (grows toward the alignment's far side)
    bool stretch = false;   // height grows to the wrapped text; the band grows with it
    int rotation = 0;       // 0, 90, 180 or 270 degrees, counter-clockwise
    QString displayFormat;  // number format for [expressions] giving numbers: "#,##0", "#,##0.00", "0.###"
    Frame frame;

    // Picture: from `dataSet`/`dataField` (image bytes), else from `fileName`, else the embedded bytes.
    QString fileName;
    QByteArray imageData;
    bool keepAspectRatio = true;

    // Line: from the rect's top-left to its bottom-right corner (a zero width or height draws a straight
    // line). Shape: the rect's outline; `frame.width` and `frame.color` are the pen, `fill` the brush.
    // A shape with `dataField` is a bar: the field's value (0 to 1) is the share of the rect's width drawn,
    // from its right edge (the engine has no chart object; charts are drawn as such bars).
    ShapeKind shape = ShapeKind::Rectangle;

    // Barcode: `text` (with [expressions]) is the data; `barcodeType` a zint symbology name
    // ("Code128", "EAN13", "QRCode", "Code39", "DataMatrix", "PDF417", "ITF14", "UPCA") or its number.
    QString barcodeType = QStringLiteral("Code128");
    bool showBarcodeText = true;
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 20.0; // units
    bool visible = true;
    bool locked = false;
    bool stretch = false;      // grows to its stretching objects
    QString dataSet;           // MasterData: the dataset it runs over
    QString condition;         // GroupHeader: expression whose change of value starts a new group
    bool startNewPage = false; // GroupHeader: each group after the first begins on a new page
    QString childBand;         // name of a Child band printed right after this one
    // MasterData as cells of a label sheet (BandColumns): cells to a row, the cell's width and the gaps
    // between cells and between rows, in units. One column and no width: an ordinary band.
    int columns = 1;
    double columnWidth = 0;
    double columnGap = 0;
    double rowGap = 0;
    QVector<ReportObject> objects;

    ReportObject* findObject(const QString& objectName);
};

struct PageTemplate {
    QString name;
    double widthMm = 210.0;
    double heightMm = 297.0; // RollHeight: as tall as what is printed on it (a roll of labels)
    double leftMarginMm = 10.0;
    double topMarginMm = 10.0;
    double rightMarginMm = 10.0;
    double bottomMarginMm = 10.0;
    QVector<Band> bands; // in design order; group footers pair with group headers innermost first

    static constexpr double RollHeight = -1.0;
    bool isRoll() const { return heightMm == RollHeight; }

    // Unrounded: A4 portrait is 793.7 units, landscape 1122.5; qRound gives the 794 and 1123 that page
    // widths are usually spoken of in.
    double widthUnits() const { return unitsFromMm(widthMm); }
    double heightUnits() const { return unitsFromMm(heightMm); }
    Band* findBand(const QString& bandName);
    Band* firstBand(BandKind kind);
    // Inserts the band before every other band of the page; the letterhead title goes in this way.
    Band& prependBand(Band band);
};

// A template variable: its value is the expression, evaluated where it is used, unless the program sets
// a value of its own through Report::setVariable.
struct TemplateVariable {
    QString name;
    QString expression;
};

// A report template as the designer edits it and the engine prepares it. Reading and writing the XML
// format are exact inverses: save(load(x)) loads back to an equal template.
struct ReportTemplate {
    QString name;
    QString description;
    QVector<TemplateVariable> variables;
    QVector<PageTemplate> pages;

    // Throws ReportError for text that is not a report template (the message names the line).
    static ReportTemplate fromXml(const QByteArray& xml);
    QByteArray toXml() const;
    // Throws ReportError when the file cannot be read or is not a template.
    static ReportTemplate load(const QString& filePath);
    // Writes through a temporary file and renames, so a failed save leaves the old file whole.
    void save(const QString& filePath) const;

    ReportObject* findObject(const QString& objectName);
    Band* findBand(const QString& bandName);
    // A name no object or band of the template has yet, "<prefix><n>".
    QString uniqueName(const QString& prefix) const;
};

QString bandKindName(BandKind kind);
BandKind bandKindFromName(const QString& name); // throws ReportError for an unknown name

} // namespace report
