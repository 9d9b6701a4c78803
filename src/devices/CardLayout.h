#pragma once

// The system's layout of a MIFARE Classic card, sectors 0 to 3: what each block holds, how a text, a
// number or a value is stored in 16 bytes, the sector trailers and which key each operation uses. Pure:
// no reader is involved.

#include "core/data/CardReader.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace devices
{

using Block = std::array<quint8, 16>;
using Serial = std::array<quint8, 6>;
using KeyBytes = std::array<quint8, 6>;
using CardTypeBytes = std::array<quint8, 3>;

inline constexpr int kNoSector = 255;
inline constexpr qint64 kLargestValue = 2147483647;
inline constexpr KeyBytes kFactoryKey{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The sector of a data block (0-2, 4-6, 8-10, 12-14); kNoSector for trailers and blocks above 14.
int SectorOfBlock(int block);

enum class CardOperation { Read, Write };
// 'A' or 'B', or '-' where the operation is not allowed (writing in sector 0), or for no sector.
QChar KeyKindFor(CardOperation operation, int sector);

// The four access bytes of a sector (the three access-condition bytes and the general-purpose byte) as
// 8 hex digits.
QString SectorAccessBytes(int sector);

// A text block: the tag ('S', 'N' or 'D'), then the value left-padded to 15 characters ('!' for S, '0'
// for N and D), as bytes of the workstation's code page; nothing when the value does not fit.
std::optional<Block> EncodeTextBlock(QChar tag, const QString& value);
// The value block of `value` at the absolute block number `address`.
Block EncodeValueBlock(qint32 value, int address);
// The value of a valid value block for its own address.
std::optional<qint32> ValueOfBlock(const Block& data, int address);

struct DecodedBlock {
    QChar kind = u'-'; // 'V', 'S', 'N', 'D', or '-' when it cannot be decoded
    QVariant value = -1;
};
// A block read at `address`: a value block, else a text read back through the code page it was written in.
DecodedBlock DecodeBlock(const Block& data, int address);

// A key text of hex digits, blanks allowed between bytes; empty is the factory key. Nothing when it holds
// fewer than six bytes or a character that is not a hex digit.
std::optional<KeyBytes> ParseKey(const QString& text);
// Key A, the access bytes and key B of a sector as 16 bytes; nothing when a key text is not a key.
std::optional<Block> SectorTrailer(const QString& keyA, const QString& accessBytes, const QString& keyB);

// The identity of a card: the decimal numbers of the six serial bytes and of the first card-type byte, one
// after another.
QString IdentityText(const Serial& serial, const CardTypeBytes& cardType);

// The value block of a card kind: 8 credit, 9 loyalty, 10 gift and discount.
int ValueBlockOf(TCardKind kind);

} // namespace devices
