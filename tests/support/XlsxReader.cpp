/*
 * Pulls cell texts back out of a workbook by walking the zip directory by hand and parsing two of
 * the XML parts inside. xlsxCells drives the rest: it fetches the sheet and the shared strings
 * through zipEntry, then xlsxSheetCells swaps string indexes for the texts xlsxSharedStrings
 * gathered. Nothing is kept between calls, so the archive is opened and read anew for each part.
 */
#include "XlsxReader.h"

#include <QFile>
#include <QXmlStreamReader>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace testsupport
{

namespace
{
quint32 le32(const QByteArray& b, qsizetype at)
{
    // The casts to quint8 matter: where char is signed, a byte from 0x80 up would spread its sign
    // over the higher bits. Bytes 10 02 00 00 (hex) give 0x0210 = 528.
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}
quint16 le16(const QByteArray& b, qsizetype at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}
} // namespace

std::optional<QByteArray> zipEntry(const QString& archive, const QString& name)
{
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray zip = file.readAll();
    // The central directory's end record names where the entries are listed.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return std::nullopt;
    qsizetype at = le32(zip, end + 16);
    const int entries = le16(zip, end + 10);
    for (int i = 0; i < entries && zip.mid(at, 4) == QByteArray("PK\x01\x02", 4); ++i) {
        const int method = le16(zip, at + 10);
        const quint32 packed = le32(zip, at + 20), size = le32(zip, at + 24);
        const int nameLength = le16(zip, at + 28), extra = le16(zip, at + 30), comment = le16(zip, at + 32);
        const quint32 local = le32(zip, at + 42);
        const QString entryName = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // Moves on before the name is compared, so that the continue below lands on the next
        // directory record.
        at += 46 + nameLength + extra + comment;
        if (entryName != name)
            continue;
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the directory's. With the header at 0, a 19-byte name and no extra, the data starts at
        // 49.
        const qsizetype data = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
        const QByteArray raw = zip.mid(data, packed);
        if (method == 0)
            return raw;
        QByteArray out(qsizetype(size), '\0');
        z_stream z{};
        // Negative window bits select raw deflate: a zip entry has no zlib header or trailer.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return std::nullopt;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
        z.avail_in = uInt(raw.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        // One call is enough because out already has the full unpacked size.
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (rc != Z_STREAM_END)
            return std::nullopt;
        return out;
    }
    return std::nullopt;
}

QStringList xlsxSharedStrings(const QByteArray& sharedStringsXml)
{
    QStringList strings;
    QXmlStreamReader xml(sharedStringsXml);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
            strings << xml.readElementText();
    return strings;
}

QMap<QString, QString> xlsxSheetCells(const QByteArray& sheetXml, const QStringList& shared)
{
    QMap<QString, QString> cells;
    QXmlStreamReader xml(sheetXml);
    QString ref, type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(u"r"_s).toString();
            type = xml.attributes().value(u"t"_s).toString();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
            const QString value = xml.readElementText();
            // For type "s" the value is an index: "1" picks the second shared string, and one out
            // of range gives an empty text.
            cells.insert(ref, type == QLatin1String("s") ? shared.value(value.toInt()) : value);
        }
    }
    return cells;
}

QMap<QString, QString> xlsxCells(const QString& workbook)
{
    const auto sheet = zipEntry(workbook, u"xl/worksheets/sheet1.xml"_s);
    if (!sheet)
        return {};
    const auto strings = zipEntry(workbook, u"xl/sharedStrings.xml"_s);
    return xlsxSheetCells(*sheet, strings ? xlsxSharedStrings(*strings) : QStringList());
}

} // namespace testsupport
