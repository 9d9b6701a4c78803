#include "UserNames.h"

#include "ByteCipher.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace
{

constexpr char16_t kZeroStandIn = u'\u2400';
constexpr const char* kCodePage = "windows-1256";

} // namespace

QByteArray ToAnsiBytes(const QString& text)
{
    QStringEncoder encode(kCodePage, QStringConverter::Flag::Stateless);
    return encode.encode(text);
}

QString FromAnsiBytes(const QByteArray& bytes)
{
    QStringDecoder decode(kCodePage, QStringConverter::Flag::Stateless);
    return decode.decode(bytes);
}

QString EncipherUserName(const QString& name)
{
    const QByteArray cipher = CipherEncode(ToAnsiBytes(name));
    QString out;
    out.reserve(cipher.size());
    // Byte by byte, so a zero byte keeps its place.
    for (char b : cipher)
        out += b == 0 ? QString(QChar(kZeroStandIn)) : FromAnsiBytes(QByteArray(1, b));
    return out;
}

QString DecipherUserName(const QString& stored)
{
    QByteArray bytes;
    bytes.reserve(stored.size());
    for (QChar ch : stored)
        bytes += ch == QChar(kZeroStandIn) ? QByteArray(1, '\0') : ToAnsiBytes(QString(ch));
    return FromAnsiBytes(CipherDecode(bytes));
}
