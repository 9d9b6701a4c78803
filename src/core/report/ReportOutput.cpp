#include "ReportOutput.h"

#include "ReportBarcode.h"

#include "core/ui/ModalRunner.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

// 0-based indexes of the pages a 1-based range covers.
QVector<int> pageIndexes(const PreparedReport& report, int fromPage, int toPage)
{
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    const int last = toPage > 0 ? qMin(toPage, report.pageCount()) - 1 : report.pageCount() - 1;
    QVector<int> indexes;
    for (int i = first; i <= last; ++i)
        indexes.append(i);
    return indexes;
}

QVector<int> requirePages(const PreparedReport& report, const ExportOptions& options)
{
    QVector<int> indexes = pageIndexes(report, options.fromPage, options.toPage);
    if (indexes.isEmpty())
        throw ReportError(u"No page to export"_s);
    return indexes;
}

QPageLayout paperLayout(const QSizeF& pageUnits)
{
    const QSizeF mm(mmFromUnits(pageUnits.width()), mmFromUnits(pageUnits.height()));
    // QPageSize takes the portrait form; a wider page is that size turned.
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void commit(QSaveFile& file, const QString& filePath)
{
    if (!file.commit())
        throw ReportError(u"Cannot write %1: %2"_s.arg(filePath, file.errorString()));
}

void openForWriting(QSaveFile& file, const QString& filePath)
{
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(u"Cannot write %1: %2"_s.arg(filePath, file.errorString()));
}

QSizeF sheetUnits(int windowsPaper)
{
    if (windowsPaper <= 0)
        return {};
    const QSizeF mm = QPageSize(QPageSize::id(windowsPaper)).size(QPageSize::Millimeter);
    return {unitsFromMm(mm.width()), unitsFromMm(mm.height())};
}

} // namespace

QVector<QVector<SheetPlacement>> planSheets(const QVector<QSizeF>& pageSizes, PrintMode mode,
                                            const QSizeF& sheet)
{
    QVector<QVector<SheetPlacement>> sheets;
    const auto fits = [](const QSizeF& page, const QSizeF& paper) {
        return page.width() <= paper.width() + 0.5 && page.height() <= paper.height() + 0.5;
    };
    for (int i = 0; i < pageSizes.size(); ++i) {
        const QSizeF page = pageSizes[i];
        const QSizeF paper = sheet.isEmpty() ? page : sheet;
        switch (mode) {
        case PrintMode::Scale:
            sheets.push_back(
                {{i, {0, 0}, qMin(paper.width() / page.width(), paper.height() / page.height())}});
            break;
        case PrintMode::Split: {
            // A page larger than the sheet goes onto as many sheets as it covers, row by row.
            const int across = qMax(1, int(std::ceil(page.width() / paper.width() - 0.001)));
            const int down = qMax(1, int(std::ceil(page.height() / paper.height() - 0.001)));
            for (int r = 0; r < down; ++r)
                for (int c = 0; c < across; ++c)
                    sheets.push_back({{i, {-c * paper.width(), -r * paper.height()}, 1.0}});
            break;
        }
        case PrintMode::Join: {
            // Pages smaller than the sheet share it, left to right and top to bottom, while they fit.
            if (!fits(page, paper)) {
                sheets.push_back(
                    {{i, {0, 0}, qMin(paper.width() / page.width(), paper.height() / page.height())}});
                break;
            }
            const int across = qMax(1, int(paper.width() / page.width() + 0.001));
            const int down = qMax(1, int(paper.height() / page.height() + 0.001));
            const bool startNew = sheets.isEmpty() || sheets.last().size() >= across * down ||
                                  pageSizes[sheets.last().last().page] != page;
            if (startNew)
                sheets.push_back({});
            const int slot = int(sheets.last().size());
            sheets.last().push_back(
                {i, {(slot % across) * page.width(), (slot / across) * page.height()}, 1.0});
            break;
        }
        case PrintMode::Default:
            sheets.push_back({{i, {0, 0}, 1.0}});
            break;
        }
    }
    return sheets;
}

QStringList installedPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

PrintResult printReport(const PreparedReport& report, const PrintOptions& options, QPrinter* givenPrinter,
                        QWidget* dialogParent)
{
    PrintResult result;
    result.options = options;
    if (report.isEmpty()) {
        result.error = u"The report has no page"_s;
        return result;
    }
    std::unique_ptr<QPrinter> ownPrinter;
    QPrinter* printer = givenPrinter;
    if (!printer) {
        ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = ownPrinter.get();
        if (!options.printerName.isEmpty() && options.printerName != QLatin1String("Default"))
            printer->setPrinterName(options.printerName);
    }
    printer->setFullPage(true);
    // Split, Join and Scale print on the workstation's sheet; Default on each page's own paper.
    const QSizeF sheet = options.mode == PrintMode::Default ? QSizeF() : sheetUnits(options.printOnSheet);
    printer->setPageLayout(paperLayout(sheet.isEmpty() ? report.pages.first().size : sheet));
    printer->setCopyCount(qMax(1, options.copies));
    printer->setFromTo(options.fromPage > 0 ? options.fromPage : 0, options.toPage > 0 ? options.toPage : 0);

    if (options.showDialog) {
        QPrintDialog dialog(printer, dialogParent);
        dialog.setMinMax(1, report.pageCount());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        result.dialogShown = true;
        if (ModalRunner::exec(dialog) != QDialog::Accepted) {
            result.cancelled = true;
            return result;
        }
        result.options.copies = printer->copyCount();
        result.options.fromPage = printer->fromPage();
        result.options.toPage = printer->toPage();
        result.options.printerName = printer->printerName();
    }

    const QVector<int> pages = pageIndexes(report, result.options.fromPage, result.options.toPage);
    if (pages.isEmpty()) {
        result.error = u"The page range holds no page"_s;
        return result;
    }
    // Where the print system cannot make copies itself, the pages are sent as often as asked.
    int rounds = 1;
    if (!printer->supportsMultipleCopies() && result.options.copies > 1) {
        rounds = result.options.copies;
        printer->setCopyCount(1);
    }
    QPainter painter;
    if (!painter.begin(printer)) {
        result.error = u"The printer %1 cannot be opened"_s.arg(printer->printerName());
        return result;
    }
    QVector<QSizeF> sizes;
    for (int index : pages)
        sizes << report.pages[index].size;
    const QVector<QVector<SheetPlacement>> sheets = planSheets(sizes, options.mode, sheet);
    const double deviceScale = printer->resolution() / UnitsPerInch;
    bool first = true;
    for (int round = 0; round < rounds; ++round) {
        for (const QVector<SheetPlacement>& onSheet : sheets) {
            if (!first) {
                if (sheet.isEmpty())
                    printer->setPageLayout(paperLayout(report.pages[pages[onSheet.first().page]].size));
                if (!printer->newPage()) {
                    result.error = u"The printer refused a new page"_s;
                    return result;
                }
            }
            first = false;
            for (const SheetPlacement& part : onSheet) {
                painter.save();
                painter.scale(deviceScale, deviceScale);
                if (!sheet.isEmpty()) // the parts of a split page stay on their sheet
                    painter.setClipRect(QRectF(QPointF(0, 0), sheet));
                painter.translate(part.offset);
                painter.scale(part.scale, part.scale);
                paintPage(painter, report.pages[pages[part.page]]);
                painter.restore();
            }
        }
    }
    result.printed = painter.end();
    result.printerName = printer->printerName().isEmpty()
                             ? (options.printerName.isEmpty() ? u"Default"_s : options.printerName)
                             : printer->printerName();
    if (!result.printed)
        result.error = u"Printing did not finish"_s;
    return result;
}

void exportPdf(const PreparedReport& report, const QString& filePath, const ExportOptions& options)
{
    const QVector<int> pages = requirePages(report, options);
    QSaveFile file(filePath);
    openForWriting(file, filePath);
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setCreator(u"Outlet"_s);
        writer.setTitle(report.name);
        writer.setPageLayout(paperLayout(report.pages[pages.first()].size));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(u"Cannot write %1"_s.arg(filePath));
        bool first = true;
        for (int index : pages) {
            if (!first) {
                writer.setPageLayout(paperLayout(report.pages[index].size));
                writer.newPage();
            }
            first = false;
            painter.save();
            painter.scale(writer.resolution() / UnitsPerInch, writer.resolution() / UnitsPerInch);
            paintPage(painter, report.pages[index]);
            painter.restore();
        }
        painter.end();
    }
    commit(file, filePath);
}

namespace
{

QString css(double units)
{
    return QString::number(units, 'f', 1) + u"px"_s;
}

QString imageDataUrl(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return u"data:image/png;base64,"_s + QString::fromLatin1(bytes.toBase64());
}

QString frameCss(const Frame& frame)
{
    QString style;
    const QString line = css(frame.width) + u" solid "_s + frame.color.name();
    if (frame.left)
        style += u"border-left:"_s + line + u';';
    if (frame.top)
        style += u"border-top:"_s + line + u';';
    if (frame.right)
        style += u"border-right:"_s + line + u';';
    if (frame.bottom)
        style += u"border-bottom:"_s + line + u';';
    return style;
}

QString htmlObject(const PreparedObject& object)
{
    QString style = u"position:absolute;box-sizing:border-box;left:%1;top:%2;width:%3;height:%4;"_s.arg(
        css(object.rect.left()), css(object.rect.top()), css(object.rect.width()), css(object.rect.height()));
    switch (object.kind) {
    case ObjectKind::Text: {
        style += frameCss(object.frame);
        if (object.fill.isValid())
            style += u"background:%1;"_s.arg(object.fill.name());
        const Qt::Alignment a = object.alignment;
        style += u"display:flex;padding:0 2px;color:%1;font-family:'%2';font-size:%3pt;"_s
                     .arg(object.textColor.name(), object.font.family())
                     .arg(object.font.pointSizeF());
        if (object.font.bold())
            style += u"font-weight:bold;"_s;
        if (object.font.italic())
            style += u"font-style:italic;"_s;
        if (object.font.underline())
            style += u"text-decoration:underline;"_s;
        style += u"align-items:%1;"_s.arg(a & Qt::AlignTop      ? u"flex-start"_s
                                          : a & Qt::AlignBottom ? u"flex-end"_s
                                                                : u"center"_s);
        const QString textAlign = a & Qt::AlignLeft      ? u"left"_s
                                  : a & Qt::AlignHCenter ? u"center"_s
                                  : a & Qt::AlignJustify ? u"justify"_s
                                                         : u"right"_s;
        if (!object.wordWrap)
            style += u"white-space:pre;overflow:hidden;"_s;
        else
            style += u"white-space:pre-wrap;overflow:hidden;"_s;
        if (object.rotation)
            style += u"transform:rotate(-%1deg);"_s.arg(object.rotation);
        return u"<div style=\"%1\"><div dir=\"%2\" style=\"width:100%;text-align:%3\">%4</div></div>\n"_s.arg(
            style, object.rightToLeft ? u"rtl"_s : u"ltr"_s, textAlign, object.text.toHtmlEscaped());
    }
    case ObjectKind::Picture:
        if (object.image.isNull())
            return {};
        return u"<img style=\"%1%2\" src=\"%3\">\n"_s.arg(style, frameCss(object.frame),
                                                          imageDataUrl(object.image));
    case ObjectKind::Barcode: {
        PreparedPage page;
        PreparedObject moved = object;
        moved.rect.moveTopLeft(QPointF(0, 0));
        page.size = object.rect.size();
        page.objects.append(moved);
        return u"<img style=\"%1\" alt=\"%2\" src=\"%3\">\n"_s.arg(style, object.text.toHtmlEscaped(),
                                                                   imageDataUrl(renderPage(page, 192)));
    }
    case ObjectKind::Line: {
        const QRectF r = object.rect.normalized();
        return u"<svg style=\"position:absolute;left:%1;top:%2;overflow:visible\" width=\"%3\" "
               "height=\"%4\"><line x1=\"%5\" y1=\"%6\" x2=\"%7\" y2=\"%8\" stroke=\"%9\" "
               "stroke-width=\"%10\"/></svg>\n"_s.arg(css(r.left()), css(r.top()))
                   .arg(qMax(1.0, r.width()))
                   .arg(qMax(1.0, r.height()))
                   .arg(object.rect.left() - r.left())
                   .arg(object.rect.top() - r.top())
                   .arg(object.rect.right() - r.left())
                   .arg(object.rect.bottom() - r.top())
                   .arg(object.frame.color.name())
                   .arg(object.frame.width);
    }
    case ObjectKind::Shape:
        style += u"border:%1 solid %2;"_s.arg(css(object.frame.width), object.frame.color.name());
        if (object.fill.isValid())
            style += u"background:%1;"_s.arg(object.fill.name());
        if (object.shape == ShapeKind::Ellipse)
            style += u"border-radius:50%;"_s;
        else if (object.shape == ShapeKind::RoundRectangle)
            style += u"border-radius:%1;"_s.arg(css(qMin(object.rect.width(), object.rect.height()) / 8));
        return u"<div style=\"%1\"></div>\n"_s.arg(style);
    }
    return {};
}

} // namespace

void exportHtml(const PreparedReport& report, const QString& filePath, const ExportOptions& options)
{
    const QVector<int> pages = requirePages(report, options);
    QString html = u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                   "<style>body{background:#888;margin:0}.page{position:relative;background:#fff;"
                   "margin:16px auto;overflow:hidden;box-shadow:0 0 4px #000}"
                   "@media print{body{background:none}.page{margin:0;box-shadow:none;"
                   "page-break-after:always}}</style></head><body>\n"_s.arg(report.name.toHtmlEscaped());
    for (int index : pages) {
        const PreparedPage& page = report.pages[index];
        html += u"<div class=\"page\" style=\"width:%1;height:%2\">\n"_s.arg(css(page.size.width()),
                                                                             css(page.size.height()));
        for (const auto& object : page.objects)
            html += htmlObject(object);
        html += u"</div>\n"_s;
    }
    html += u"</body></html>\n"_s;
    QSaveFile file(filePath);
    openForWriting(file, filePath);
    file.write(html.toUtf8());
    commit(file, filePath);
}

QStringList exportImages(const PreparedReport& report, const QString& filePath, ExportFormat format,
                         const ExportOptions& options)
{
    if (format != ExportFormat::Png && format != ExportFormat::Jpeg)
        throw ReportError(u"Images are PNG or JPEG"_s);
    const QVector<int> pages = requirePages(report, options);
    const QFileInfo info(filePath);
    const QString base = info.dir().filePath(info.completeBaseName());
    const QString suffix = info.suffix().isEmpty() ? exportFormatSuffix(format) : info.suffix();
    // Every page is written before any file takes its name, so a failure leaves none of them.
    QStringList written;
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (int index : pages) {
        const QString name =
            pages.size() == 1 ? base + u'.' + suffix : u"%1_%2.%3"_s.arg(base).arg(index + 1).arg(suffix);
        auto& file = files.emplace_back(std::make_unique<QSaveFile>(name));
        openForWriting(*file, name);
        QImageWriter writer(file.get(), format == ExportFormat::Png ? "png" : "jpeg");
        if (format == ExportFormat::Jpeg)
            writer.setQuality(options.jpegQuality);
        if (!writer.write(renderPage(report.pages[index], options.dpi)))
            throw ReportError(u"Cannot write %1: %2"_s.arg(name, writer.errorString()));
        written.append(name);
    }
    for (qsizetype i = 0; i < written.size(); ++i)
        commit(*files[size_t(i)], written[i]);
    return written;
}

namespace
{

// PackBits run-length coding of one row (TIFF compression 32773).
void packBits(const uchar* data, int length, QByteArray& out)
{
    int i = 0;
    while (i < length) {
        int run = 1;
        while (i + run < length && run < 128 && data[i + run] == data[i])
            ++run;
        if (run >= 2) {
            out.append(char(1 - run));
            out.append(char(data[i]));
            i += run;
            continue;
        }
        int literal = 1;
        while (i + literal < length && literal < 128 &&
               !(i + literal + 1 < length && data[i + literal] == data[i + literal + 1]))
            ++literal;
        out.append(char(literal - 1));
        out.append(reinterpret_cast<const char*>(data + i), literal);
        i += literal;
    }
}

class TiffWriter
{
public:
    explicit TiffWriter(QIODevice& device) : m_device(device)
    {
        m_data.append("II", 2);
        put16(42);
        m_nextIfdPatch = m_data.size();
        put32(0);
    }

    void addPage(const QImage& source, double dpi, int pageNumber, int pageCount)
    {
        const QImage image = source.convertToFormat(QImage::Format_RGB888);
        const int width = image.width(), height = image.height();
        const int rowsPerStrip = 32;
        QVector<quint32> offsets, counts;
        for (int top = 0; top < height; top += rowsPerStrip) {
            QByteArray strip;
            for (int y = top; y < qMin(height, top + rowsPerStrip); ++y)
                packBits(image.constScanLine(y), width * 3, strip);
            align();
            offsets.append(quint32(m_data.size()));
            counts.append(quint32(strip.size()));
            m_data.append(strip);
        }
        align();
        const quint32 bitsOffset = quint32(m_data.size());
        put16(8), put16(8), put16(8);
        align();
        const quint32 resolutionOffset = quint32(m_data.size());
        put32(quint32(qRound(dpi))), put32(1);
        const quint32 offsetsOffset = quint32(m_data.size());
        for (quint32 v : offsets)
            put32(v);
        const quint32 countsOffset = quint32(m_data.size());
        for (quint32 v : counts)
            put32(v);
        const bool single = offsets.size() == 1;

        align();
        const quint32 ifd = quint32(m_data.size());
        patch32(m_nextIfdPatch, ifd);
        struct Entry {
            quint16 tag, type;
            quint32 count, value;
        };
        enum : quint16 { Short = 3, Long = 4, Rational = 5 };
        const Entry entries[] = {
            {254, Long, 1, 2}, // a page of a multi-page document
            {256, Long, 1, quint32(width)},
            {257, Long, 1, quint32(height)},
            {258, Short, 3, bitsOffset},
            {259, Short, 1, 32773},
            {262, Short, 1, 2},
            {273, Long, quint32(offsets.size()), single ? offsets.first() : offsetsOffset},
            {277, Short, 1, 3},
            {278, Long, 1, quint32(rowsPerStrip)},
            {279, Long, quint32(counts.size()), single ? counts.first() : countsOffset},
            {282, Rational, 1, resolutionOffset},
            {283, Rational, 1, resolutionOffset},
            {284, Short, 1, 1},
            {296, Short, 1, 2},
            {297, Short, 2, quint32(pageNumber) | (quint32(pageCount) << 16)},
        };
        put16(quint16(std::size(entries)));
        for (const Entry& e : entries) {
            put16(e.tag), put16(e.type), put32(e.count);
            if (e.type == Short && e.count == 1)
                put16(quint16(e.value)), put16(0);
            else
                put32(e.value);
        }
        m_nextIfdPatch = m_data.size();
        put32(0);
    }

    bool finish() { return m_device.write(m_data) == m_data.size(); }

private:
    void put16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_data.append(b, 2);
    }
    void put32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_data.append(b, 4);
    }
    void patch32(qsizetype at, quint32 v) { qToLittleEndian(v, m_data.data() + at); }
    void align()
    {
        if (m_data.size() % 2)
            m_data.append('\0');
    }

    QIODevice& m_device;
    QByteArray m_data;
    qsizetype m_nextIfdPatch = 0;
};

} // namespace

void exportTiff(const PreparedReport& report, const QString& filePath, const ExportOptions& options)
{
    const QVector<int> pages = requirePages(report, options);
    QSaveFile file(filePath);
    openForWriting(file, filePath);
    TiffWriter writer(file);
    int number = 0;
    for (int index : pages)
        writer.addPage(renderPage(report.pages[index], options.dpi), options.dpi, number++,
                       int(pages.size()));
    if (!writer.finish())
        throw ReportError(u"Cannot write %1: %2"_s.arg(filePath, file.errorString()));
    commit(file, filePath);
}

void exportReport(const PreparedReport& report, ExportFormat format, const QString& filePath,
                  const ExportOptions& options)
{
    switch (format) {
    case ExportFormat::Pdf:
        exportPdf(report, filePath, options);
        break;
    case ExportFormat::Html:
        exportHtml(report, filePath, options);
        break;
    case ExportFormat::Xlsx:
        exportXlsx(report, filePath, options);
        break;
    case ExportFormat::ExcelXml:
        exportExcelXml(report, filePath, options);
        break;
    case ExportFormat::Png:
    case ExportFormat::Jpeg:
        exportImages(report, filePath, format, options);
        break;
    case ExportFormat::Tiff:
        exportTiff(report, filePath, options);
        break;
    }
}

QString exportFormatSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf:
        return u"pdf"_s;
    case ExportFormat::Html:
        return u"html"_s;
    case ExportFormat::Xlsx:
        return u"xlsx"_s;
    case ExportFormat::ExcelXml:
        return u"xml"_s;
    case ExportFormat::Png:
        return u"png"_s;
    case ExportFormat::Jpeg:
        return u"jpg"_s;
    case ExportFormat::Tiff:
        return u"tif"_s;
    }
    return {};
}

QString exportFormatFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf:
        return u"PDF (*.pdf)"_s;
    case ExportFormat::Html:
        return u"HTML (*.html *.htm)"_s;
    case ExportFormat::Xlsx:
        return u"Excel (*.xlsx)"_s;
    case ExportFormat::ExcelXml:
        return u"Excel XML (*.xml)"_s;
    case ExportFormat::Png:
        return u"PNG (*.png)"_s;
    case ExportFormat::Jpeg:
        return u"JPEG (*.jpg *.jpeg)"_s;
    case ExportFormat::Tiff:
        return u"TIFF (*.tif *.tiff)"_s;
    }
    return {};
}

} // namespace report
