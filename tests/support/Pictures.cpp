/*
 * Grabs a widget and writes the PNG bytes by hand: the signature, then the IHDR, IDAT and IEND
 * chunks, each framed by one helper. The image is reduced to 8-bit RGB first, so one fixed header
 * layout fits. An empty grab, a failed compression or an incomplete write gives false.
 */
#include "Pictures.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QtEndian>
#include <zlib.h>

namespace testsupport
{

namespace
{

void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    quint32 be = qToBigEndian(quint32(data.size()));
    png.append(reinterpret_cast<const char*>(&be), 4);
    // The checksum covers the type and the data but not the length, so its start is marked after
    // the length is in.
    const int start = png.size();
    png.append(type, 4);
    png.append(data);
    be = qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(png.constData() + start),
                                   uInt(png.size() - start))));
    png.append(reinterpret_cast<const char*>(&be), 4);
}

} // namespace

bool savePicture(QWidget& widget, const QString& path)
{
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB888);
    if (image.isNull())
        return false;
    // Qt pads scan lines to four bytes, so rows are copied one at a time without padding: 5 pixels
    // give 15 bytes out of a 16-byte line.
    const int rowBytes = image.width() * 3;
    QByteArray rows;
    rows.reserve((rowBytes + 1) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        rows.append('\0'); // filter type None
        rows.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    QByteArray packed(int(compressBound(uLong(rows.size()))), Qt::Uninitialized);
    // Goes in as the buffer's capacity and comes back as the size used.
    uLongf packedSize = uLongf(packed.size());
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(rows.constData()), uLong(rows.size()), 1) != Z_OK)
        return false;
    packed.truncate(int(packedSize));

    QByteArray header(13, '\0');
    qToBigEndian(quint32(image.width()), header.data());
    qToBigEndian(quint32(image.height()), header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // truecolour
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.flush();
}

} // namespace testsupport
