/*
 * Converts between program values and the 16-byte blocks of a card, and holds the rules on
 * sectors, keys and value blocks. Encoding and decoding are pairs: DecodeBlock first tries
 * ValueOfBlock, the inverse of EncodeValueBlock, and then reads the tagged text that
 * EncodeTextBlock writes. SectorTrailer builds on ParseKey. Bad input is answered with an empty
 * optional or a '-' kind, not an exception.
 */
#include "CardLayout.h"

#include "base/UserNames.h"

using namespace Qt::Literals::StringLiterals;

namespace devices
{

int SectorOfBlock(int block)
{
    // Every fourth block is a trailer: 7 % 4 is 3, so block 7 is refused, while block 6 gives
    // sector 1.
    if (block < 0 || block > 14 || block % 4 == 3)
        return kNoSector;
    return block / 4;
}

QChar KeyKindFor(CardOperation operation, int sector)
{
    if (sector < 0 || sector > 3)
        return u'-';
    if (operation == CardOperation::Read)
        return sector <= 1 ? u'B' : u'A';
    return sector == 0 ? u'-' : u'B';
}

QString SectorAccessBytes(int sector)
{
    switch (sector) {
    case 0:
        return u"60F0F969"_s;
    case 1:
        return u"70F69869"_s;
    case 2:
        return u"22D78D69"_s;
    case 3:
        return u"6693C969"_s;
    }
    // An unknown sector yields no bytes, which SectorTrailer then refuses because it needs exactly
    // four.
    return {};
}

std::optional<Block> EncodeTextBlock(QChar tag, const QString& value)
{
    if (value.size() > 15)
        return std::nullopt;
    const QChar pad = tag == u'S' ? u'!' : u'0';
    // The length is checked again in bytes, since the code page decides how many bytes a character
    // takes.
    const QByteArray bytes = ToAnsiBytes(QString(tag) + value.rightJustified(15, pad));
    if (bytes.size() != 16)
        return std::nullopt;
    Block block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

Block EncodeValueBlock(qint32 value, int address)
{
    Block block{};
    // Unsigned shifts take the two's complement bytes, low byte first: 1000 is stored as E8 03 00
    // 00, inverted as 17 FC FF FF, then as E8 03 00 00 again. Address 8 ends the block as 08 F7 08
    // F7.
    const auto v = quint32(value);
    for (int i = 0; i < 4; ++i) {
        const auto byte = quint8(v >> (8 * i));
        block[size_t(i)] = byte;
        block[size_t(i + 4)] = quint8(~byte);
        block[size_t(i + 8)] = byte;
    }
    block[12] = block[14] = quint8(address);
    block[13] = block[15] = quint8(~quint8(address));
    return block;
}

std::optional<qint32> ValueOfBlock(const Block& data, int address)
{
    // All three copies must agree; one differing bit makes the block no value.
    for (size_t i = 0; i < 4; ++i)
        if (data[i] != data[i + 8] || data[i] != quint8(~data[i + 4]))
            return std::nullopt;
    if (data[12] != quint8(address) || data[14] != quint8(address) || data[13] != quint8(~quint8(address)) ||
        data[15] != quint8(~quint8(address)))
        return std::nullopt;
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v |= quint32(data[size_t(i)]) << (8 * i);
    return qint32(v);
}

DecodedBlock DecodeBlock(const Block& data, int address)
{
    if (const auto value = ValueOfBlock(data, address))
        return {u'V', *value};
    const QString text =
        FromAnsiBytes(QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())));
    if (text.size() != 16)
        return {};
    const QChar tag = text.at(0);
    const QString body = text.mid(1);
    if (tag == u'D')
        return {u'D', text.right(10)};
    if (tag == u'N') {
        bool ok = false;
        // Zero padding vanishes here: "000000000001250" becomes 1250. A minus sign behind the
        // padding makes the text unreadable as a number.
        const qint64 number = body.toLongLong(&ok);
        if (!ok)
            return {};
        return {u'N', number};
    }
    if (tag == u'S') {
        qsizetype first = 0;
        while (first < body.size() && body.at(first) == u'!')
            ++first;
        return {u'S', body.mid(first)};
    }
    return {};
}

std::optional<KeyBytes> ParseKey(const QString& text)
{
    if (text.trimmed().isEmpty())
        return kFactoryKey;
    QString digits = text;
    digits.remove(u' ');
    if (digits.size() % 2 != 0)
        return std::nullopt;
    // fromHex silently skips characters that are not hex, so they must be refused beforehand or a
    // mistyped key would shift its digits.
    for (const QChar c : digits)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7F)
            return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(digits.toLatin1());
    if (bytes.size() < 6)
        return std::nullopt;
    KeyBytes key{};
    // Bytes beyond the sixth are ignored.
    std::copy(bytes.begin(), bytes.begin() + 6, key.begin());
    return key;
}

std::optional<Block> SectorTrailer(const QString& keyA, const QString& accessBytes, const QString& keyB)
{
    // An empty key text would be the factory key: a trailer never carries it by accident.
    if (keyA.trimmed().isEmpty() || keyB.trimmed().isEmpty())
        return std::nullopt;
    const auto a = ParseKey(keyA);
    const auto b = ParseKey(keyB);
    const QByteArray access = QByteArray::fromHex(accessBytes.toLatin1());
    if (!a || !b || access.size() != 4)
        return std::nullopt;
    Block trailer{};
    // Key A fills bytes 0 to 5, the access bytes 6 to 9 and key B 10 to 15.
    std::copy(a->begin(), a->end(), trailer.begin());
    std::copy(access.begin(), access.end(), trailer.begin() + 6);
    std::copy(b->begin(), b->end(), trailer.begin() + 10);
    return trailer;
}

QString IdentityText(const Serial& serial, const CardTypeBytes& cardType)
{
    QString text;
    // Numbers are joined without padding or separator: bytes 4, 17, 0, 255, 1, 2 with card type 8
    // give "4170255128".
    for (const quint8 byte : serial)
        text += QString::number(byte);
    return text + QString::number(cardType[0]);
}

int ValueBlockOf(TCardKind kind)
{
    switch (kind) {
    case CK_Credit:
        return 8;
    case CK_Loyalty:
        return 9;
    case CK_Gift:
    case CK_Discount:
        return 10;
    }
    return 10;
}

} // namespace devices
