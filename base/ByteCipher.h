#pragma once

// The two text ciphers: the byte cipher of short texts stored in the databases (user names, station
// settings) and the text cipher (AES-128, hexadecimal output).
//
// Neither has a built-in key. The byte cipher's three constants and the text cipher's default key are
// the installation's, kept in its master database, so that every workstation reads what another
// enciphered. In a settings file (QSettings) they may be given as the group [Cipher] (tests, and the
// text key of a settings file written before the key moved to the installation):
//   StartKey, Multiplier, Addend   whole numbers 0..65535 (only the low 16 bits take part)
//   TextKey                        at most 16 bytes of UTF-8
// readCipherSettings() loads them into the process; generateCipherSettings() makes new random ones for a
// new installation.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <stdexcept>

class QSettings;

// A cipher used without its settings, settings out of range, or a cipher text that is damaged.
class CipherError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ByteCipherKey {
    quint16 startKey = 0;
    quint16 multiplier = 0;
    quint16 addend = 0;
};

// A running-key cipher: each byte b gives b XOR (k >> 8), then k becomes (c + k) x multiplier + addend
// in 16 bits, where c is the enciphered byte (the output when encoding, the input when decoding). The
// result has the input's length.
QByteArray CipherEncode(const QByteArray& bytes, quint16 startKey, quint16 multiplier, quint16 addend);
QByteArray CipherDecode(const QByteArray& bytes, quint16 startKey, quint16 multiplier, quint16 addend);
// With the installation's constants; throws CipherError when none were loaded.
QByteArray CipherEncode(const QByteArray& bytes);
QByteArray CipherDecode(const QByteArray& bytes);

// AES-128 (FIPS-197) in ECB mode. The key is the key text's UTF-8 bytes, at most 16 of them, zero-filled;
// an empty key text selects the installation's default key (CipherError when none was loaded). The
// output, as upper-case hexadecimal: the plaintext's UTF-8 byte count as 4 bytes little-endian, then the
// plaintext in 16-byte blocks, the last one filled up with zero bytes.
QString EncryptText(const QString& text, const QString& keyText = {});
// The plaintext of EncryptText, exactly as long as its header says. Throws CipherError for a text that
// is not hexadecimal, not whole blocks, or whose header claims more bytes than it holds.
QString DecryptText(const QString& hex, const QString& keyText = {});

// One AES-128 block, for the cipher's own check against the published test vectors.
QByteArray aes128EncryptBlock(const QByteArray& block16, const QByteArray& key16);
QByteArray aes128DecryptBlock(const QByteArray& block16, const QByteArray& key16);

struct CipherSettings {
    std::optional<ByteCipherKey> byteKey;
    QString textKey; // empty: none
    // A settings file's own text key from before the key became the installation's: texts enciphered
    // with it are still recognised (IsEncryptedText), never written with it again.
    QString legacyTextKey;
};

// True when `hex` is `text` enciphered with the installation's text key or with the legacy key.
bool IsEncryptedText(const QString& hex, const QString& text);

// Reads group [Cipher]; throws CipherError for a value that is present but out of range or not a number,
// or for a byte key given only in part. Missing values stay unset.
CipherSettings readCipherSettings(const QSettings& settings);
void writeCipherSettings(QSettings& settings, const CipherSettings& cipher);
// New random constants and a random 16-character text key.
CipherSettings generateCipherSettings();

// The settings the process's ciphers use (loaded at start-up from the installation's settings).
void setCipherSettings(const CipherSettings& cipher);
CipherSettings cipherSettings();
