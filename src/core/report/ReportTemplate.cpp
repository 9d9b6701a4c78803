/*
 * Turns a report template into XML and back, and finds its bands and objects by name. toXml goes
 * down through writeBand and writeObject, and fromXml takes the same levels through readPage,
 * readBand and readObject. Those share one stream reader, which stands on an element's start tag
 * when its function is called and on the end tag when that returns. Many attributes are left out
 * at their default value, so both directions must agree on defaults, words and tags. Refused input
 * ends in a ReportError, to which load adds the file path.
 */
#include "ReportTemplate.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace report
{

// The base class gets the text as UTF-8 for what(); the QString is kept beside it so that
// message() needs no conversion back.
ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

// The colour keeps its default, so a caller that wants another one sets it on the result.
Frame Frame::all(double width)
{
    Frame frame;
    frame.left = frame.top = frame.right = frame.bottom = true;
    frame.width = width;
    return frame;
}

// Ignores case and returns the first match, or null. The pointer leads into the objects vector, so
// adding or removing objects can leave it dangling.
ReportObject* Band::findObject(const QString& objectName)
{
    for (auto& object : objects)
        if (object.name.compare(objectName, Qt::CaseInsensitive) == 0)
            return &object;
    return nullptr;
}

Band* PageTemplate::findBand(const QString& bandName)
{
    for (auto& band : bands)
        if (band.name.compare(bandName, Qt::CaseInsensitive) == 0)
            return &band;
    return nullptr;
}

// Goes by the order of the bands vector, so with two bands of one kind the later one is not
// reached this way.
Band* PageTemplate::firstBand(BandKind kind)
{
    for (auto& band : bands)
        if (band.kind == kind)
            return &band;
    return nullptr;
}

// The reference is to the band's new place inside the vector. Inserting can move the others, so
// pointers got earlier from findBand or firstBand must be looked up again.
Band& PageTemplate::prependBand(Band band)
{
    bands.prepend(std::move(band));
    return bands.first();
}

// Searches the pages in order, so a name used twice yields the object on the earlier page.
ReportObject* ReportTemplate::findObject(const QString& objectName)
{
    for (auto& page : pages)
        for (auto& band : page.bands)
            if (auto* object = band.findObject(objectName))
                return object;
    return nullptr;
}

Band* ReportTemplate::findBand(const QString& bandName)
{
    for (auto& page : pages)
        if (auto* band = page.findBand(bandName))
            return band;
    return nullptr;
}

// Counts up from 1 until neither an object nor a band has the name, ignoring case: with Memo1 and
// memo3 taken, the prefix "Memo" gives Memo2. Nothing is reserved, so a second call before the
// name is put to use returns the same one.
QString ReportTemplate::uniqueName(const QString& prefix) const
{
    // The lookups are not const because they hand out writable pointers; here the pointers are
    // only tested for null.
    auto& self = const_cast<ReportTemplate&>(*this);
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        if (!self.findObject(candidate) && !self.findBand(candidate))
            return candidate;
    }
}

namespace
{

struct KindName {
    BandKind kind;
    const char* name;
};
// Serves both bandKindName and bandKindFromName. A kind without a row here would be written as an
// empty name, which the reader refuses, so a new BandKind needs its row.
constexpr KindName BandKindNames[] = {
    {BandKind::ReportTitle, "ReportTitle"}, {BandKind::PageHeader, "PageHeader"},
    {BandKind::GroupHeader, "GroupHeader"}, {BandKind::MasterData, "MasterData"},
    {BandKind::GroupFooter, "GroupFooter"}, {BandKind::PageFooter, "PageFooter"},
    {BandKind::Summary, "Summary"},         {BandKind::Child, "Child"},
};

// These tags must match the ones readBand compares against; a tag it does not know makes the whole
// template unreadable.
const char* objectTag(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return "text";
    case ObjectKind::Picture:
        return "picture";
    case ObjectKind::Line:
        return "line";
    case ObjectKind::Shape:
        return "shape";
    case ObjectKind::Barcode:
        return "barcode";
    }
    // Reached only by a value outside the enumerators, since the cases above cover them all.
    return "text";
}

QString shapeName(ShapeKind shape)
{
    switch (shape) {
    case ShapeKind::Rectangle:
        return u"rectangle"_s;
    case ShapeKind::RoundRectangle:
        return u"round-rectangle"_s;
    case ShapeKind::Ellipse:
        return u"ellipse"_s;
    }
    return u"rectangle"_s;
}

QString number(double value)
{
    return QString::number(value, 'g', 12);
}
QString flag(bool value)
{
    return value ? u"true"_s : u"false"_s;
}
QString colorText(const QColor& color)
{
    // Alpha goes first when the colour is not opaque: red at alpha 128 becomes #80ff0000, opaque
    // red #ff0000.
    return color.alpha() == 255 ? color.name(QColor::HexRgb) : color.name(QColor::HexArgb);
}

// Left and bottom give "lb". No side gives an empty string, which writeObject treats as the
// default and leaves out.
QString frameSides(const Frame& frame)
{
    QString sides;
    if (frame.left)
        sides += u'l';
    if (frame.top)
        sides += u't';
    if (frame.right)
        sides += u'r';
    if (frame.bottom)
        sides += u'b';
    return sides;
}

// Tests single flags because the value also carries the vertical part. With none of the three set
// the answer is "right", the word readObject falls back to.
QString horizontalName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        return u"left"_s;
    if (alignment & Qt::AlignHCenter)
        return u"center"_s;
    if (alignment & Qt::AlignJustify)
        return u"justify"_s;
    return u"right"_s;
}

QString verticalName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignTop)
        return u"top"_s;
    if (alignment & Qt::AlignBottom)
        return u"bottom"_s;
    return u"center"_s;
}

void writeObject(QXmlStreamWriter& xml, const ReportObject& object)
{
    // A fresh object supplies the defaults to compare with, and readObject starts from one too.
    // Changing a default in the struct therefore changes what existing files mean where they omit
    // that attribute.
    const ReportObject defaults;
    xml.writeStartElement(QString::fromLatin1(objectTag(object.kind)));
    xml.writeAttribute(u"name"_s, object.name);
    xml.writeAttribute(u"left"_s, number(object.rect.left()));
    xml.writeAttribute(u"top"_s, number(object.rect.top()));
    xml.writeAttribute(u"width"_s, number(object.rect.width()));
    xml.writeAttribute(u"height"_s, number(object.rect.height()));
    // Values are compared as the text that would be written. An omitted attribute comes back as
    // readObject's fallback, so the default passed here must equal that fallback: right alignment
    // is skipped and read back as "right".
    auto optional = [&](const char* name, const QString& value, const QString& defaultValue) {
        if (value != defaultValue)
            xml.writeAttribute(QString::fromLatin1(name), value);
    };
    optional("visible", flag(object.visible), flag(true));
    optional("locked", flag(object.locked), flag(false));
    optional("dataset", object.dataSet, {});
    // A field can be set while its dataset name is empty, so either one is enough to write the
    // attribute.
    if (!object.dataField.isEmpty() || !object.dataSet.isEmpty())
        xml.writeAttribute(u"field"_s, object.dataField);
    if (object.kind == ObjectKind::Text || object.kind == ObjectKind::Barcode) {
        optional("font-family", object.font.family(), defaults.font.family());
        optional("font-size", number(object.font.pointSizeF()), number(defaults.font.pointSizeF()));
        optional("bold", flag(object.font.bold()), flag(false));
        optional("italic", flag(object.font.italic()), flag(false));
        optional("underline", flag(object.font.underline()), flag(false));
        optional("color", colorText(object.textColor), colorText(defaults.textColor));
        optional("align", horizontalName(object.alignment), horizontalName(defaults.alignment));
        optional("valign", verticalName(object.alignment), verticalName(defaults.alignment));
        optional("rtl", flag(object.rightToLeft), flag(defaults.rightToLeft));
        optional("wrap", flag(object.wordWrap), flag(defaults.wordWrap));
        optional("auto-width", flag(object.autoWidth), flag(false));
        optional("stretch", flag(object.stretch), flag(false));
        optional("rotation", QString::number(object.rotation), u"0"_s);
        optional("format", object.displayFormat, {});
    }
    // An invalid colour means no fill. It is expressed by leaving the attribute out, because its
    // name() would read back as black.
    if (object.fill.isValid())
        xml.writeAttribute(u"fill"_s, colorText(object.fill));
    optional("frame", frameSides(object.frame), {});
    optional("frame-width", number(object.frame.width), number(defaults.frame.width));
    optional("frame-color", colorText(object.frame.color), colorText(defaults.frame.color));
    if (object.kind == ObjectKind::Picture) {
        optional("file", object.fileName, {});
        optional("keep-aspect", flag(object.keepAspectRatio), flag(true));
    }
    if (object.kind == ObjectKind::Shape)
        xml.writeAttribute(u"shape"_s, shapeName(object.shape));
    if (object.kind == ObjectKind::Barcode) {
        xml.writeAttribute(u"type"_s, object.barcodeType);
        optional("show-text", flag(object.showBarcodeText), flag(true));
    }
    // Content comes after the last attribute, because the stream writer takes attributes only
    // directly after the start element. Image bytes go in as Base64, since raw bytes are not valid
    // XML text.
    if (object.kind == ObjectKind::Picture && !object.imageData.isEmpty())
        xml.writeCharacters(QString::fromLatin1(object.imageData.toBase64()));
    else if (!object.text.isEmpty())
        xml.writeCharacters(object.text);
    xml.writeEndElement();
}

// The conditions below mirror the fallbacks in readBand, for example one column and zero gaps.
// Kind, name and height are written whatever their value.
void writeBand(QXmlStreamWriter& xml, const Band& band)
{
    xml.writeStartElement(u"band"_s);
    xml.writeAttribute(u"kind"_s, bandKindName(band.kind));
    xml.writeAttribute(u"name"_s, band.name);
    xml.writeAttribute(u"height"_s, number(band.height));
    if (!band.visible)
        xml.writeAttribute(u"visible"_s, flag(false));
    if (band.locked)
        xml.writeAttribute(u"locked"_s, flag(true));
    if (band.stretch)
        xml.writeAttribute(u"stretch"_s, flag(true));
    if (!band.dataSet.isEmpty())
        xml.writeAttribute(u"dataset"_s, band.dataSet);
    if (!band.condition.isEmpty())
        xml.writeAttribute(u"condition"_s, band.condition);
    if (band.startNewPage)
        xml.writeAttribute(u"new-page"_s, flag(true));
    if (!band.childBand.isEmpty())
        xml.writeAttribute(u"child"_s, band.childBand);
    if (band.columns != 1)
        xml.writeAttribute(u"columns"_s, QString::number(band.columns));
    if (band.columnWidth != 0)
        xml.writeAttribute(u"column-width"_s, number(band.columnWidth));
    if (band.columnGap != 0)
        xml.writeAttribute(u"column-gap"_s, number(band.columnGap));
    if (band.rowGap != 0)
        xml.writeAttribute(u"row-gap"_s, number(band.rowGap));
    for (const auto& object : band.objects)
        writeObject(xml, object);
    xml.writeEndElement();
}

// Attribute reading with a clear complaint about malformed values.
class Attributes
{
public:
    // The attributes are copied because the reader replaces its own as it moves on. The reader
    // itself is held by reference for its line number and must outlive this object.
    Attributes(const QXmlStreamReader& xml) : m_xml(xml), m_attributes(xml.attributes()) {}

    bool has(const char* name) const { return m_attributes.hasAttribute(QString::fromLatin1(name)); }
    QString text(const char* name, const QString& fallback = {}) const
    {
        // An attribute that is present but empty gives the empty string, not the fallback.
        return has(name) ? m_attributes.value(QString::fromLatin1(name)).toString() : fallback;
    }
    double real(const char* name, double fallback) const
    {
        if (!has(name))
            return fallback;
        bool ok = false;
        const double value = text(name).toDouble(&ok);
        // The fallback covers only a missing attribute; an empty value or "abc" is an error.
        if (!ok)
            fail(name, "a number");
        return value;
    }
    bool boolean(const char* name, bool fallback) const
    {
        if (!has(name))
            return fallback;
        // Case is folded, so True and FALSE pass, while "yes" or an empty value is refused.
        const QString value = text(name).toLower();
        if (value == QLatin1String("true") || value == QLatin1String("1"))
            return true;
        if (value == QLatin1String("false") || value == QLatin1String("0"))
            return false;
        // fail never returns, which is why no return follows.
        fail(name, "true or false");
    }
    QColor color(const char* name, const QColor& fallback) const
    {
        if (!has(name))
            return fallback;
        // Takes #RRGGBB, #AARRGGBB and colour names, so both forms that colorText writes are
        // understood.
        QColor color = QColor::fromString(text(name));
        if (!color.isValid())
            fail(name, "a colour");
        return color;
    }
    // Names the line where the reader stands at the time of the call, so checks belong before the
    // reader moves past the element.
    [[noreturn]] void fail(const char* name, const char* expected) const
    {
        throw ReportError(u"Report template, line %1: attribute \"%2\" must be %3"_s.arg(m_xml.lineNumber())
                              .arg(QString::fromLatin1(name), QString::fromLatin1(expected)));
    }

private:
    const QXmlStreamReader& m_xml;
    QXmlStreamAttributes m_attributes;
};

// The text goes in with the last arg(), so a percent sign in it is not taken for a placeholder.
[[noreturn]] void failAt(const QXmlStreamReader& xml, const QString& what)
{
    throw ReportError(u"Report template, line %1: %2"_s.arg(xml.lineNumber()).arg(what));
}

// Consumes the element up to its end tag, so that readBand's loop can go on to the next sibling.
// Attributes are checked whatever the kind: an unknown shape word on a text object is still an
// error.
ReportObject readObject(QXmlStreamReader& xml, ObjectKind kind)
{
    const Attributes a(xml);
    ReportObject object;
    object.kind = kind;
    object.name = a.text("name");
    object.rect = QRectF(a.real("left", 0), a.real("top", 0), a.real("width", 0), a.real("height", 0));
    object.visible = a.boolean("visible", true);
    object.locked = a.boolean("locked", false);
    object.dataSet = a.text("dataset");
    object.dataField = a.text("field");
    QFont font = object.font;
    font.setFamily(a.text("font-family", font.family()));
    font.setPointSizeF(a.real("font-size", font.pointSizeF()));
    font.setBold(a.boolean("bold", false));
    font.setItalic(a.boolean("italic", false));
    font.setUnderline(a.boolean("underline", false));
    object.font = font;
    object.textColor = a.color("color", object.textColor);
    object.fill = a.color("fill", QColor());
    // These words are compared exactly, unlike the booleans, so "Left" is refused. A missing
    // attribute becomes "right" and passes the same chain.
    Qt::Alignment horizontal = Qt::AlignRight;
    const QString align = a.text("align", u"right"_s);
    if (align == QLatin1String("left"))
        horizontal = Qt::AlignLeft;
    else if (align == QLatin1String("center"))
        horizontal = Qt::AlignHCenter;
    else if (align == QLatin1String("justify"))
        horizontal = Qt::AlignJustify;
    else if (align != QLatin1String("right"))
        a.fail("align", "left, right, center or justify");
    Qt::Alignment vertical = Qt::AlignVCenter;
    const QString valign = a.text("valign", u"center"_s);
    if (valign == QLatin1String("top"))
        vertical = Qt::AlignTop;
    else if (valign == QLatin1String("bottom"))
        vertical = Qt::AlignBottom;
    else if (valign != QLatin1String("center"))
        a.fail("valign", "top, center or bottom");
    object.alignment = horizontal | vertical;
    object.rightToLeft = a.boolean("rtl", object.rightToLeft);
    object.wordWrap = a.boolean("wrap", object.wordWrap);
    object.autoWidth = a.boolean("auto-width", false);
    object.stretch = a.boolean("stretch", false);
    object.rotation = int(a.real("rotation", 0));
    if (object.rotation % 90 != 0)
        a.fail("rotation", "0, 90, 180 or 270");
    // Brings quarter turns into 0 to 270: -90 gives (-90 + 360) % 360 = 270, and 450 gives 90.
    // Adding 360 is needed because % keeps the sign of a negative number.
    object.rotation = ((object.rotation % 360) + 360) % 360;
    object.displayFormat = a.text("format");
    const QString sides = a.text("frame");
    // Order and repeats do not matter: "bl" and "llb" both set left and bottom. Sides not named
    // stay off.
    for (QChar c : sides) {
        if (c == u'l')
            object.frame.left = true;
        else if (c == u't')
            object.frame.top = true;
        else if (c == u'r')
            object.frame.right = true;
        else if (c == u'b')
            object.frame.bottom = true;
        else
            a.fail("frame", "letters of \"ltrb\"");
    }
    object.frame.width = a.real("frame-width", object.frame.width);
    object.frame.color = a.color("frame-color", object.frame.color);
    object.fileName = a.text("file");
    object.keepAspectRatio = a.boolean("keep-aspect", true);
    const QString shape = a.text("shape", u"rectangle"_s);
    if (shape == QLatin1String("round-rectangle"))
        object.shape = ShapeKind::RoundRectangle;
    else if (shape == QLatin1String("ellipse"))
        object.shape = ShapeKind::Ellipse;
    else if (shape != QLatin1String("rectangle"))
        a.fail("shape", "rectangle, round-rectangle or ellipse");
    object.barcodeType = a.text("type", object.barcodeType);
    object.showBarcodeText = a.boolean("show-text", true);

    // This moves the reader to the end tag, so it comes after the attribute checks, whose errors
    // name the current line. A nested element counts as an error and is raised just below.
    const QString content = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml.hasError())
        failAt(xml, xml.errorString());
    // Blanks and line breaks around image data are dropped; for the other kinds the content is
    // kept as it stands, blanks included.
    if (kind == ObjectKind::Picture)
        object.imageData = QByteArray::fromBase64(content.trimmed().toLatin1());
    else
        object.text = content;
    return object;
}

Band readBand(QXmlStreamReader& xml)
{
    const Attributes a(xml);
    Band band;
    // The kind is required: a missing attribute gives an empty name, which bandKindFromName
    // refuses by throwing.
    band.kind = bandKindFromName(a.text("kind"));
    band.name = a.text("name");
    band.height = a.real("height", band.height);
    band.visible = a.boolean("visible", true);
    band.locked = a.boolean("locked", false);
    band.stretch = a.boolean("stretch", false);
    band.dataSet = a.text("dataset");
    band.condition = a.text("condition");
    band.startNewPage = a.boolean("new-page", false);
    band.childBand = a.text("child");
    band.columns = int(a.real("columns", 1));
    band.columnWidth = a.real("column-width", 0);
    band.columnGap = a.real("column-gap", 0);
    band.rowGap = a.real("row-gap", 0);
    // Zero columns are refused as well, so a band read here has at least one. Zero width and gaps
    // pass and are the defaults.
    if (band.columns < 1 || band.columnWidth < 0 || band.columnGap < 0 || band.rowGap < 0)
        failAt(xml, u"a band's columns, column width and gaps cannot be negative"_s);
    // Ends at the band's end tag, but also on malformed XML; such an error stays in the reader
    // until fromXml checks for it.
    while (xml.readNextStartElement()) {
        // A view into the reader's data, good until the reader moves, so it is not used once
        // readObject has run.
        const auto tag = xml.name();
        if (tag == QLatin1String("text"))
            band.objects.append(readObject(xml, ObjectKind::Text));
        else if (tag == QLatin1String("picture"))
            band.objects.append(readObject(xml, ObjectKind::Picture));
        else if (tag == QLatin1String("line"))
            band.objects.append(readObject(xml, ObjectKind::Line));
        else if (tag == QLatin1String("shape"))
            band.objects.append(readObject(xml, ObjectKind::Shape));
        else if (tag == QLatin1String("barcode"))
            band.objects.append(readObject(xml, ObjectKind::Barcode));
        else
            failAt(xml, u"unknown object <%1>"_s.arg(tag.toString()));
    }
    return band;
}

// Missing measures keep the struct's defaults, so a page element without any becomes 210 by 297 mm
// with 10 mm margins.
PageTemplate readPage(QXmlStreamReader& xml)
{
    const Attributes a(xml);
    PageTemplate page;
    page.name = a.text("name");
    page.widthMm = a.real("width", page.widthMm);
    page.heightMm = a.real("height", page.heightMm);
    page.leftMarginMm = a.real("left", page.leftMarginMm);
    page.topMarginMm = a.real("top", page.topMarginMm);
    page.rightMarginMm = a.real("right", page.rightMarginMm);
    page.bottomMarginMm = a.real("bottom", page.bottomMarginMm);
    // A height of exactly -1 passes as a roll, while 0 or -5 fails. The width must be positive for
    // rolls too.
    if (page.widthMm <= 0 || (page.heightMm <= 0 && !page.isRoll()))
        failAt(xml, u"a page needs a positive width and height (-1 for a roll)"_s);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("band"))
            page.bands.append(readBand(xml));
        else
            failAt(xml, u"unknown element <%1> in a page"_s.arg(xml.name().toString()));
    }
    return page;
}

} // namespace

QString bandKindName(BandKind kind)
{
    for (const auto& entry : BandKindNames)
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    return {};
}

// Case is ignored, so "masterdata" is accepted in a file, though bandKindName writes the table's
// spelling.
BandKind bandKindFromName(const QString& name)
{
    for (const auto& entry : BandKindNames)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.kind;
    throw ReportError(u"Unknown band kind \"%1\""_s.arg(name));
}

QByteArray ReportTemplate::toXml() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // Puts elements on lines of their own, which also lets the line number in a read error point
    // to a small part of the text.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(u"report"_s);
    xml.writeAttribute(u"version"_s, u"1"_s);
    xml.writeAttribute(u"name"_s, name);
    if (!description.isEmpty())
        xml.writeAttribute(u"description"_s, description);
    if (!variables.isEmpty()) {
        xml.writeStartElement(u"variables"_s);
        for (const auto& variable : variables) {
            xml.writeStartElement(u"variable"_s);
            xml.writeAttribute(u"name"_s, variable.name);
            xml.writeAttribute(u"expression"_s, variable.expression);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    for (const auto& page : pages) {
        xml.writeStartElement(u"page"_s);
        xml.writeAttribute(u"name"_s, page.name);
        xml.writeAttribute(u"width"_s, number(page.widthMm));
        xml.writeAttribute(u"height"_s, number(page.heightMm));
        xml.writeAttribute(u"left"_s, number(page.leftMarginMm));
        xml.writeAttribute(u"top"_s, number(page.topMarginMm));
        xml.writeAttribute(u"right"_s, number(page.rightMarginMm));
        xml.writeAttribute(u"bottom"_s, number(page.bottomMarginMm));
        for (const auto& band : page.bands)
            writeBand(xml, band);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Accepts page and variables elements in any order and number, appending as they come; any other
// element under the root is refused.
ReportTemplate ReportTemplate::fromXml(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement())
        failAt(xml, xml.hasError() ? xml.errorString() : u"no content"_s);
    if (xml.name() != QLatin1String("report"))
        failAt(xml, u"not a report template (root <%1>)"_s.arg(xml.name().toString()));
    const Attributes a(xml);
    ReportTemplate result;
    result.name = a.text("name");
    result.description = a.text("description");
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("page")) {
            result.pages.append(readPage(xml));
        } else if (xml.name() == QLatin1String("variables")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("variable"))
                    failAt(xml, u"unknown element <%1> in variables"_s.arg(xml.name().toString()));
                const Attributes va(xml);
                result.variables.append({va.text("name"), va.text("expression")});
                // Moves on to the variable's end tag. Without it the next readNextStartElement
                // would meet that end tag, return false and end the loop after the first variable.
                xml.skipCurrentElement();
            }
        } else {
            failAt(xml, u"unknown element <%1>"_s.arg(xml.name().toString()));
        }
    }
    // readNextStartElement returns false at the end of an element and on an error alike, so this
    // check is what keeps a truncated file from passing as a shorter template.
    if (xml.hasError())
        failAt(xml, xml.errorString());
    return result;
}

ReportTemplate ReportTemplate::load(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(u"Cannot open report template %1: %2"_s.arg(filePath, file.errorString()));
    // Parsing knows only line numbers, so its error is thrown again with the path in front.
    try {
        return fromXml(file.readAll());
    } catch (const ReportError& error) {
        throw ReportError(filePath + u": "_s + error.message());
    }
}

void ReportTemplate::save(const QString& filePath) const
{
    QSaveFile file(filePath);
    // The order counts: the first failure skips the rest, and commit replaces the target only
    // after open and write have succeeded. Without a commit, QSaveFile discards what was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(toXml()) < 0 || !file.commit())
        throw ReportError(u"Cannot write report template %1: %2"_s.arg(filePath, file.errorString()));
}

} // namespace report
