/*
 * Enciphers bytes and texts and turns them back, with two separate ciphers that take their default
 * keys from one process-wide CipherSettings. The byte cipher masks data with a running 16-bit key.
 * The text cipher sends UTF-8 text through an AES-128 built here from field arithmetic, block by
 * block, behind a length header. Settings are read from QSettings or generated at random, and take
 * effect once setCipherSettings() stores them; until then, enciphering or deciphering with the
 * stored keys throws CipherError.
 */
#include "ByteCipher.h"

#include "TextUtils.h"

#include <QSettings>

#include <sodium.h>

#include <array>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

// ---- the byte cipher ----

QByteArray CipherEncode(const QByteArray& bytes, quint16 startKey, quint16 multiplier, quint16 addend)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    quint16 k = startKey;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The high byte of k masks the data. With startKey 0x1234, multiplier 3 and addend 5, byte
        // 0x41 gives 0x41 ^ 0x12 = 0x53, and k becomes (0x53 + 0x1234) * 3 + 5 = 0x379A, so the
        // next byte is masked with 0x37.
        const quint8 c = quint8(bytes[i]) ^ quint8(k >> 8);
        out[i] = char(c);
        k = quint16((c + k) * multiplier + addend);
    }
    return out;
}

QByteArray CipherDecode(const QByteArray& bytes, quint16 startKey, quint16 multiplier, quint16 addend)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    quint16 k = startKey;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 c = quint8(bytes[i]);
        out[i] = char(c ^ quint8(k >> 8));
        // The key must advance on the enciphered byte, as it does in CipherEncode. Feeding it the
        // decoded byte would let the two key sequences part after the first byte.
        k = quint16((c + k) * multiplier + addend);
    }
    return out;
}

namespace
{

std::mutex g_cipherMutex;
// Hands out a reference to the shared settings without locking, so callers hold g_cipherMutex
// while they use it.
CipherSettings& current()
{
    static CipherSettings settings;
    return settings;
}

ByteCipherKey requireByteKey()
{
    const CipherSettings s = cipherSettings();
    if (!s.byteKey)
        throw CipherError("the byte cipher's constants are not set (settings group [Cipher])");
    return *s.byteKey;
}

} // namespace

QByteArray CipherEncode(const QByteArray& bytes)
{
    const ByteCipherKey k = requireByteKey();
    return CipherEncode(bytes, k.startKey, k.multiplier, k.addend);
}

QByteArray CipherDecode(const QByteArray& bytes)
{
    const ByteCipherKey k = requireByteKey();
    return CipherDecode(bytes, k.startKey, k.multiplier, k.addend);
}

// ---- AES-128 ----

namespace
{

using Block = std::array<quint8, 16>;
using RoundKeys = std::array<quint8, 176>;

// Doubles x in the AES field. When the top bit is shifted out, 0x1b is folded in: 0x80 gives 0x1b,
// while 0x40 gives plain 0x80.
quint8 xtime(quint8 x)
{
    return quint8((x << 1) ^ ((x & 0x80) ? 0x1b : 0));
}

// Multiplies by shift and add, where adding is XOR: a is doubled at each step and joins p when the
// current low bit of b is set. For 0x80 times 3, p takes 0x80, then 0x1b, and ends as 0x9b.
quint8 gmul(quint8 a, quint8 b)
{
    quint8 p = 0;
    while (b) {
        if (b & 1)
            p ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return p;
}

// The S-box: the multiplicative inverse in GF(2^8) followed by the affine map of the standard.
struct SBoxes {
    std::array<quint8, 256> forward{};
    std::array<quint8, 256> inverse{};
    SBoxes()
    {
        for (int x = 0; x < 256; ++x) {
            quint8 inv = 0;
            for (int y = 1; y < 256 && x != 0; ++y)
                if (gmul(quint8(x), quint8(y)) == 1) {
                    inv = quint8(y);
                    break;
                }
            quint8 s = inv;
            // XORs in the inverse rotated left by 1 to 4 bits. For x = 1 the inverse is 1, the
            // rotations make 1 ^ 2 ^ 4 ^ 8 ^ 16 = 0x1f, and 0x63 turns that into 0x7c. Zero has no
            // inverse and keeps 0, so it maps to 0x63.
            for (int r = 1; r <= 4; ++r)
                s ^= quint8((inv << r) | (inv >> (8 - r)));
            s ^= 0x63;
            forward[x] = s;
            inverse[s] = quint8(x);
        }
    }
};

const SBoxes& sboxes()
{
    static const SBoxes boxes;
    return boxes;
}

RoundKeys expandKey(const quint8* key)
{
    const auto& sb = sboxes().forward;
    RoundKeys w{};
    std::copy(key, key + 16, w.begin());
    quint8 rcon = 1;
    for (int i = 16; i < 176; i += 4) {
        quint8 t[4] = {w[i - 4], w[i - 3], w[i - 2], w[i - 1]};
        if (i % 16 == 0) {
            // t[0] is overwritten before t[3] needs its old value, hence the copy. Rotation,
            // substitution and round constant apply to the first word of a round key; its other
            // three words are plain XORs.
            const quint8 first = t[0];
            t[0] = quint8(sb[t[1]] ^ rcon);
            t[1] = sb[t[2]];
            t[2] = sb[t[3]];
            t[3] = sb[first];
            rcon = xtime(rcon);
        }
        for (int j = 0; j < 4; ++j)
            w[i + j] = quint8(w[i - 16 + j] ^ t[j]);
    }
    return w;
}

void addRoundKey(Block& s, const RoundKeys& w, int round)
{
    for (int i = 0; i < 16; ++i)
        s[i] ^= w[round * 16 + i];
}

// The state is column-major: byte r + 4c is row r of column c.
void shiftRows(Block& s, bool inverse)
{
    Block t = s;
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Encryption moves row r left by r columns and decryption moves it back: forward, s[1]
            // takes t[5]; inverse, s[5] takes t[1]. The + 4 keeps the index from going negative.
            const int from = inverse ? (c - r + 4) % 4 : (c + r) % 4;
            s[r + 4 * c] = t[r + 4 * from];
        }
}

void mixColumns(Block& s, bool inverse)
{
    const quint8 m[4] = {quint8(inverse ? 14 : 2), quint8(inverse ? 11 : 3), quint8(inverse ? 13 : 1),
                         quint8(inverse ? 9 : 1)};
    for (int c = 0; c < 4; ++c) {
        const quint8 a[4] = {s[4 * c], s[4 * c + 1], s[4 * c + 2], s[4 * c + 3]};
        for (int r = 0; r < 4; ++r)
            s[4 * c + r] = quint8(gmul(a[r], m[0]) ^ gmul(a[(r + 1) % 4], m[1]) ^ gmul(a[(r + 2) % 4], m[2]) ^
                                  gmul(a[(r + 3) % 4], m[3]));
    }
}

void encryptBlock(Block& s, const RoundKeys& w)
{
    const auto& sb = sboxes().forward;
    addRoundKey(s, w, 0);
    for (int round = 1; round <= 10; ++round) {
        for (quint8& b : s)
            b = sb[b];
        shiftRows(s, false);
        if (round != 10)
            mixColumns(s, false);
        addRoundKey(s, w, round);
    }
}

void decryptBlock(Block& s, const RoundKeys& w)
{
    const auto& inv = sboxes().inverse;
    addRoundKey(s, w, 10);
    for (int round = 9; round >= 0; --round) {
        shiftRows(s, true);
        for (quint8& b : s)
            b = inv[b];
        // The steps run in the reverse order of encryptBlock: the round key comes off before the
        // columns are unmixed, because encryption mixed first and added the key afterwards.
        addRoundKey(s, w, round);
        if (round != 0)
            mixColumns(s, true);
    }
}

// Bytes past the end stay zero, which pads both a short last block of text and a short key.
Block toBlock(const QByteArray& bytes, qsizetype at)
{
    Block b{};
    for (int i = 0; i < 16 && at + i < bytes.size(); ++i)
        b[i] = quint8(bytes[at + i]);
    return b;
}

RoundKeys keyFor(const QString& keyText)
{
    QString text = keyText;
    if (text.isEmpty()) {
        text = cipherSettings().textKey;
        if (text.isEmpty())
            throw CipherError("the text cipher's default key is not set (settings group [Cipher], TextKey)");
    }
    const QByteArray key = text.toUtf8().left(16);
    const Block k = toBlock(key, 0);
    return expandKey(k.data());
}

QByteArray checkedBlock(const QByteArray& bytes, const char* what)
{
    if (bytes.size() != 16)
        throw CipherError(std::string("an AES-128 ") + what + " must have 16 bytes");
    return bytes;
}

} // namespace

QByteArray aes128EncryptBlock(const QByteArray& block16, const QByteArray& key16)
{
    Block s = toBlock(checkedBlock(block16, "block"), 0);
    const Block k = toBlock(checkedBlock(key16, "key"), 0);
    encryptBlock(s, expandKey(k.data()));
    return QByteArray(reinterpret_cast<const char*>(s.data()), 16);
}

QByteArray aes128DecryptBlock(const QByteArray& block16, const QByteArray& key16)
{
    Block s = toBlock(checkedBlock(block16, "block"), 0);
    const Block k = toBlock(checkedBlock(key16, "key"), 0);
    decryptBlock(s, expandKey(k.data()));
    return QByteArray(reinterpret_cast<const char*>(s.data()), 16);
}

QString EncryptText(const QString& text, const QString& keyText)
{
    const RoundKeys w = keyFor(keyText);
    const QByteArray plain = text.toUtf8();
    QByteArray out;
    // Five bytes of text give the header 05 00 00 00 and one block, 20 bytes before the
    // hexadecimal step. An empty text gives the header alone.
    const quint32 length = quint32(plain.size());
    for (int i = 0; i < 4; ++i)
        out += char((length >> (8 * i)) & 0xff);
    for (qsizetype at = 0; at < plain.size(); at += 16) {
        Block b = toBlock(plain, at);
        encryptBlock(b, w);
        out.append(reinterpret_cast<const char*>(b.data()), 16);
    }
    return BytesToHex(out);
}

QString DecryptText(const QString& hex, const QString& keyText)
{
    const RoundKeys w = keyFor(keyText);
    QByteArray bytes;
    try {
        bytes = HexToBytes(hex);
    } catch (const TextConversionError&) {
        throw CipherError("the cipher text is not hexadecimal");
    }
    if (bytes.size() < 4 || (bytes.size() - 4) % 16 != 0)
        throw CipherError("the cipher text is not a length header followed by whole blocks");
    quint32 length = 0;
    for (int i = 0; i < 4; ++i)
        length |= quint32(quint8(bytes[i])) << (8 * i);
    // The first test keeps the unsigned subtraction in the second from wrapping. Two blocks hold
    // 32 bytes, so lengths 17 to 32 pass; 16 would have needed just one block.
    if (length > quint32(bytes.size() - 4) || quint32(bytes.size() - 4) - length >= 16)
        throw CipherError("the cipher text's length header does not match its blocks");
    QByteArray plain;
    for (qsizetype at = 4; at < bytes.size(); at += 16) {
        Block b = toBlock(bytes, at);
        decryptBlock(b, w);
        plain.append(reinterpret_cast<const char*>(b.data()), 16);
    }
    plain.truncate(length);
    return QString::fromUtf8(plain);
}

bool IsEncryptedText(const QString& hex, const QString& text)
{
    const CipherSettings keys = cipherSettings();
    // Equal text and key give equal output, so enciphering again and comparing is enough. Empty
    // keys are skipped because EncryptText would take an empty key text as a request for the
    // default key.
    for (const QString& key : {keys.textKey, keys.legacyTextKey})
        if (!key.isEmpty() && EncryptText(text, key).compare(hex, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---- settings ----

namespace
{

const QString kGroup = u"Cipher"_s;

std::optional<quint16> readConstant(const QSettings& settings, const QString& name)
{
    const QString key = kGroup + u'/' + name;
    if (!settings.contains(key))
        return std::nullopt;
    bool ok = false;
    const uint v = settings.value(key).toString().trimmed().toUInt(&ok);
    if (!ok || v > 65535)
        throw CipherError("setting " + key.toStdString() + " is not a whole number 0..65535");
    return quint16(v);
}

} // namespace

CipherSettings readCipherSettings(const QSettings& settings)
{
    CipherSettings out;
    const auto start = readConstant(settings, u"StartKey"_s);
    const auto multiplier = readConstant(settings, u"Multiplier"_s);
    const auto addend = readConstant(settings, u"Addend"_s);
    // Tests presence, not value, so a constant of 0 counts as given.
    if (start && multiplier && addend)
        out.byteKey = ByteCipherKey{*start, *multiplier, *addend};
    else if (start || multiplier || addend)
        throw CipherError("settings group [Cipher] must give StartKey, Multiplier and Addend together");
    out.textKey = settings.value(kGroup + u"/TextKey"_s).toString();
    // Measured in UTF-8 bytes, the unit in which keyFor cuts the key: nine Persian letters take 18
    // bytes and are refused.
    if (out.textKey.toUtf8().size() > 16)
        throw CipherError("setting Cipher/TextKey has more than 16 bytes");
    return out;
}

// Unset parts are skipped, so entries already in the settings stay as they were; legacyTextKey is
// not written.
void writeCipherSettings(QSettings& settings, const CipherSettings& cipher)
{
    settings.beginGroup(kGroup);
    if (cipher.byteKey) {
        settings.setValue(u"StartKey"_s, QString::number(cipher.byteKey->startKey));
        settings.setValue(u"Multiplier"_s, QString::number(cipher.byteKey->multiplier));
        settings.setValue(u"Addend"_s, QString::number(cipher.byteKey->addend));
    }
    if (!cipher.textKey.isEmpty())
        settings.setValue(u"TextKey"_s, cipher.textKey);
    settings.endGroup();
}

CipherSettings generateCipherSettings()
{
    if (sodium_init() < 0)
        throw CipherError("the random source cannot be initialised");
    const auto random16 = [] { return quint16(randombytes_uniform(65536)); };
    CipherSettings out;
    // An even multiplier would let the key lose its low bits step by step; an odd one keeps all 16.
    out.byteKey = ByteCipherKey{random16(), quint16(random16() | 1), random16()};
    // Leaves out I, O, l, 0 and 1. The characters are ASCII, so 16 of them make exactly the 16
    // bytes an AES-128 key takes.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    for (int i = 0; i < 16; ++i)
        out.textKey += QLatin1Char(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]);
    return out;
}

void setCipherSettings(const CipherSettings& cipher)
{
    std::lock_guard lock(g_cipherMutex);
    current() = cipher;
}

// The copy is made while the lock is held. The mutex is not recursive, so calling this with the
// lock already held would deadlock.
CipherSettings cipherSettings()
{
    std::lock_guard lock(g_cipherMutex);
    return current();
}
