/*
 * Paints prepared pages and searches their texts. paintPage draws a page's objects in their stored
 * order, handing texts, frames and barcodes to helpers, and renderPage wraps it to produce an
 * image. Barcodes go through encode, which gives barcodeError its message and paintBarcode its
 * symbol, so the two agree on what can be encoded. Coordinates are page units, UnitsPerInch to the
 * inch, and font sizes are corrected for the resolution of the device.
 */
#include "PreparedReport.h"
#include "ReportBarcode.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <zint.h>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace report
{

QStringList PreparedPage::texts() const
{
    QVector<const PreparedObject*> textObjects;
    for (const auto& object : objects)
        if (object.kind == ObjectKind::Text)
            textObjects.append(&object);
    std::stable_sort(textObjects.begin(), textObjects.end(),
                     [](const PreparedObject* a, const PreparedObject* b) {
                         // Tops at most half a unit apart count as one line, read from the right:
                         // 100 and 100.4 are ordered by their right edges, 100 and 101 by their
                         // tops.
                         if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
                             return a->rect.top() < b->rect.top();
                         return a->rect.right() > b->rect.right();
                     });
    QStringList result;
    for (const auto* object : textObjects)
        result.append(object->text);
    return result;
}

bool PreparedPage::containsText(const QString& needle, Qt::CaseSensitivity cs) const
{
    return std::any_of(objects.begin(), objects.end(), [&](const PreparedObject& object) {
        // A barcode matches by its data even when its text is not printed with it.
        return (object.kind == ObjectKind::Text || object.kind == ObjectKind::Barcode) &&
               object.text.contains(needle, cs);
    });
}

int PreparedReport::findText(const QString& needle, int fromPage) const
{
    if (needle.isEmpty())
        return -1;
    // A negative start becomes page 0, and a start past the last page skips the loop and gives -1;
    // ReportPreview::findText relies on that to wrap round.
    for (int page = qMax(0, fromPage); page < pages.size(); ++page)
        if (pages[page].containsText(needle))
            return page;
    return -1;
}

namespace
{

struct NamedSymbology {
    const char* name;
    int symbology;
};
// Searched without regard to case by barcodeSymbology. The three EAN names share one zint
// symbology, so the name alone does not fix the length.
constexpr NamedSymbology Symbologies[] = {
    {"Code128", BARCODE_CODE128},
    {"Code128B", BARCODE_CODE128B},
    {"GS1-128", BARCODE_GS1_128},
    {"EAN13", BARCODE_EANX},
    {"EAN8", BARCODE_EANX},
    {"EAN", BARCODE_EANX},
    {"UPCA", BARCODE_UPCA},
    {"Code39", BARCODE_CODE39},
    {"Code93", BARCODE_CODE93},
    {"ITF14", BARCODE_ITF14},
    {"QRCode", BARCODE_QRCODE},
    {"QR", BARCODE_QRCODE},
    {"DataMatrix", BARCODE_DATAMATRIX},
    {"PDF417", BARCODE_PDF417},
};

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// Encodes, or answers nullptr with the reason.
Symbol encode(const QString& type, const QString& data, bool showText, QString* error)
{
    const int symbology = barcodeSymbology(type);
    if (symbology < 0) {
        *error = u"unknown barcode type \"%1\""_s.arg(type);
        return nullptr;
    }
    if (data.isEmpty()) {
        *error = u"no barcode data"_s;
        return nullptr;
    }
    Symbol symbol(ZBarcode_Create());
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = showText ? 1 : 0;
    const QByteArray utf8 = data.toUtf8();
    const int code = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                                     int(utf8.size()));
    // Codes below ZINT_ERROR are warnings and still leave a symbol to draw. The reason is copied
    // out of the symbol before it is freed on return.
    if (code >= ZINT_ERROR) {
        *error = u"barcode \"%1\" cannot be encoded as %2: %3"_s.arg(data, type,
                                                                     QString::fromLatin1(symbol->errtxt));
        return nullptr;
    }
    return symbol;
}

void drawFrame(QPainter& painter, const QRectF& rect, const Frame& frame)
{
    if (!frame.any())
        return;
    QPen pen(frame.color, frame.width);
    // The square cap lengthens a side by half the pen width at both ends, so two sides that meet
    // fill their corner.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    if (frame.top)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (frame.bottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (frame.left)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (frame.right)
        painter.drawLine(rect.topRight(), rect.bottomRight());
}

// Fonts are sized in points; the painter's units are already scaled to the device, so the point size is
// brought back to what it would be at 96 dots per inch.
QFont deviceFont(const QPainter& painter, QFont font)
{
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // Qt turns points into pixels with the device's resolution, and the painter's scale would
    // apply that resolution a second time. With 96 units to the inch, 10 points on a 1200 dpi
    // printer become 0.8. A font sized in pixels reports -1 points and is left alone.
    if (dpi > 0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * UnitsPerInch / dpi);
    return font;
}

void drawText(QPainter& painter, const PreparedObject& object)
{
    if (object.text.isEmpty())
        return;
    painter.save();
    painter.setFont(deviceFont(painter, object.font));
    painter.setPen(object.textColor);
    QRectF box = object.rect;
    if (object.rotation != 0) {
        painter.translate(box.center());
        // QPainter turns clockwise for positive angles, so the stored rotation counts
        // anticlockwise. The origin is now the centre of the box; at 90 or 270 degrees width and
        // height swap, so a box of 20 by 100 gives the text an area 100 wide and 20 high.
        painter.rotate(-object.rotation);
        const bool turned = object.rotation == 90 || object.rotation == 270;
        const QSizeF size = turned ? box.size().transposed() : box.size();
        box = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
    }
    // AlignAbsolute keeps left as left in right-to-left text, where Qt would otherwise mirror it.
    QTextOption option(object.alignment | Qt::AlignAbsolute);
    option.setTextDirection(object.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(object.wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    painter.drawText(box.adjusted(2, 0, -2, 0), object.text, option);
    painter.restore();
}

} // namespace

int barcodeSymbology(const QString& type)
{
    for (const auto& entry : Symbologies)
        if (type.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.symbology;
    // A type that is no known name may be a zint symbology number; anything else gives -1, which
    // encode reports as an unknown type.
    bool ok = false;
    const int number = type.toInt(&ok);
    return ok && ZBarcode_ValidID(number) ? number : -1;
}

QString barcodeError(const QString& type, const QString& data)
{
    QString error;
    // Does the full encoding and drops the symbol; the message stays empty when the data can be
    // encoded.
    encode(type, data, false, &error);
    return error;
}

void paintBarcode(QPainter& painter, const QRectF& rect, const QString& type, const QString& data,
                  bool showText)
{
    QString error;
    Symbol symbol = encode(type, data, showText, &error);
    // A symbol that cannot be encoded or turned into shapes leaves a red box in its place, so the
    // rest of the page is still painted.
    if (!symbol || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector ||
        symbol->vector->width <= 0 || symbol->vector->height <= 0) {
        painter.save();
        painter.setPen(Qt::red);
        painter.drawRect(rect);
        painter.restore();
        return;
    }
    const zint_vector& vector = *symbol->vector;
    painter.save();
    painter.translate(rect.topLeft());
    // Linear symbols stretch to the box; two-dimensional ones keep their squares.
    double sx = rect.width() / vector.width, sy = rect.height() / vector.height;
    if (symbol->symbology == BARCODE_QRCODE || symbol->symbology == BARCODE_DATAMATRIX) {
        // The smaller factor fits both ways and the spare room is split evenly. A symbol of 100 by
        // 100 in a box of 200 by 80 gets 0.8, is drawn 80 by 80 and moves 60 to the right. The
        // shift comes before the scale, so it is in page units.
        const double s = qMin(sx, sy);
        painter.translate((rect.width() - vector.width * s) / 2, (rect.height() - vector.height * s) / 2);
        sx = sy = s;
    }
    painter.scale(sx, sy);
    painter.setPen(Qt::NoPen);
    for (auto* r = vector.rectangles; r; r = r->next)
        painter.fillRect(QRectF(r->x, r->y, r->width, r->height), r->colour == 8 ? Qt::white : Qt::black);
    painter.setBrush(Qt::black);
    for (auto* c = vector.circles; c; c = c->next)
        painter.drawEllipse(QPointF(c->x, c->y), c->diameter / 2, c->diameter / 2);
    painter.setPen(Qt::black);
    for (auto* s = vector.strings; s; s = s->next) {
        QFont font(u"DejaVu Sans"_s);
        // A pixel size follows the painter's scale as the bars do, so deviceFont is not needed
        // here. Qt rejects a size of 0, hence the minimum of 1.
        font.setPixelSize(qMax(1, qRound(s->fsize)));
        painter.setFont(font);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length);
        const double width = s->width > 0 ? s->width : painter.fontMetrics().horizontalAdvance(text);
        // x is the left edge for halign 1, the right edge for 2 and the centre otherwise: with x
        // 50 and width 20 the box starts at 50, 30 or 40.
        const double left = s->halign == 1 ? s->x : (s->halign == 2 ? s->x - width : s->x - width / 2);
        painter.drawText(QRectF(left, s->y - s->fsize, width, s->fsize * 1.2),
                         Qt::AlignHCenter | Qt::AlignBottom, text);
    }
    painter.restore();
}

void paintPage(QPainter& painter, const PreparedPage& page)
{
    painter.save();
    // Page coordinates are physical; each text sets its own direction. A painter on a widget of the
    // right-to-left application would otherwise reorder mixed texts a second time.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const auto& object : page.objects) {
        switch (object.kind) {
        case ObjectKind::Text:
            if (object.fill.isValid())
                painter.fillRect(object.rect, object.fill);
            drawText(painter, object);
            drawFrame(painter, object.rect, object.frame);
            break;
        case ObjectKind::Picture:
            if (!object.image.isNull())
                painter.drawImage(object.rect, object.image);
            drawFrame(painter, object.rect, object.frame);
            break;
        case ObjectKind::Line:
            painter.setPen(QPen(object.frame.color, object.frame.width));
            painter.drawLine(object.rect.topLeft(), object.rect.bottomRight());
            break;
        case ObjectKind::Shape: {
            painter.setPen(QPen(object.frame.color, object.frame.width));
            painter.setBrush(object.fill.isValid() ? QBrush(object.fill) : QBrush(Qt::NoBrush));
            // Corners take an eighth of the shorter side: 80 by 40 gives a radius of 5.
            const double radius = qMin(object.rect.width(), object.rect.height()) / 8;
            if (object.shape == ShapeKind::Ellipse)
                painter.drawEllipse(object.rect);
            else if (object.shape == ShapeKind::RoundRectangle)
                painter.drawRoundedRect(object.rect, radius, radius);
            else
                painter.drawRect(object.rect);
            // The brush would otherwise carry over to later objects and fill, for one, the red
            // error box of paintBarcode.
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case ObjectKind::Barcode:
            if (object.fill.isValid())
                painter.fillRect(object.rect, object.fill);
            paintBarcode(painter, object.rect, object.barcodeType, object.text, object.showBarcodeText);
            drawFrame(painter, object.rect, object.frame);
            break;
        }
    }
    painter.restore();
}

QImage renderPage(const PreparedPage& page, double dpi, QImage::Format format)
{
    const double scale = dpi / UnitsPerInch;
    QImage image(qMax(1, qRound(page.size.width() * scale)), qMax(1, qRound(page.size.height() * scale)),
                 format);
    // Set before painting, because deviceFont reads the image's resolution and would otherwise
    // size the texts for Qt's default. 300 dpi makes 11811 dots per metre.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintPage(painter, page);
    painter.end();
    return image;
}

} // namespace report
