/*
 * Exercises a byte cipher whose 16-bit key changes with each byte, AES-128 on single blocks, and a
 * text cipher that writes hex from a length header and AES blocks. Calls that pass no key take it
 * from cipher settings shared by the whole process, so the fixture saves them before each test and
 * restores them afterwards. Fixed expected bytes pin the formats, round trips cover keys and texts
 * of many shapes, and damaged text or bad settings must end in CipherError. The settings are also
 * written to an ini file, read back and generated afresh.
 */
#include "base/ByteCipher.h"
#include "base/TextUtils.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace
{

// QByteArray::fromHex skips characters that are not hex digits, so a mistyped literal gives
// shorter bytes instead of an error.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Puts the process's cipher settings back after each test.
class ByteCipherTest : public ::testing::Test
{
protected:
    void SetUp() override { saved = cipherSettings(); }
    void TearDown() override { setCipherSettings(saved); }
    CipherSettings saved;
};

TEST_F(ByteCipherTest, ByteCipherFeedsTheEncipheredByteIntoTheKey)
{
    // k = 0x1234: 'A' ^ 0x12 = 0x53; k = (0x53 + 0x1234) * 3 + 5 = 0x379A; 'B' ^ 0x37 = 0x75.
    EXPECT_EQ(CipherEncode(QByteArray("AB"), 0x1234, 3, 5), hex("5375"));
    EXPECT_EQ(CipherDecode(hex("5375"), 0x1234, 3, 5), QByteArray("AB"));

    const QByteArray name = u"مدير سيستم admin"_s.toUtf8();
    // With the all-zero key k stays 0 and the bytes come out unchanged, so only size and round
    // trip are checked here. The 65535 key drives the product far past 16 bits, where both
    // directions must wrap alike.
    for (const ByteCipherKey k :
         {ByteCipherKey{0, 0, 0}, ByteCipherKey{52845, 22719, 5381}, ByteCipherKey{65535, 65535, 65535}}) {
        const QByteArray enciphered = CipherEncode(name, k.startKey, k.multiplier, k.addend);
        EXPECT_EQ(enciphered.size(), name.size());
        EXPECT_EQ(CipherDecode(enciphered, k.startKey, k.multiplier, k.addend), name);
    }
    // 52845 is 0xCE6D and 52846 is 0xCE6E. Both have the high byte 0xCE, so the first enciphered
    // byte is the same, and the outputs part only from the second byte on.
    EXPECT_NE(CipherEncode(name, 52845, 22719, 5381), CipherEncode(name, 52846, 22719, 5381));
}

TEST_F(ByteCipherTest, ByteCipherWithoutInstallationConstantsRefuses)
{
    setCipherSettings({});
    EXPECT_THROW(CipherEncode(QByteArray("x")), CipherError);
    // Only the byte key is set; the text key stays empty, and the byte cipher works without it.
    setCipherSettings({ByteCipherKey{0x1234, 3, 5}, {}});
    EXPECT_EQ(CipherEncode(QByteArray("AB")), hex("5375"));
    EXPECT_EQ(CipherDecode(hex("5375")), QByteArray("AB"));
}

TEST_F(ByteCipherTest, AesMatchesThePublishedVectors)
{
    const struct {
        const char *key, *plain, *cipher;
    } vectors[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
    };
    // Each direction is held against fixed bytes, since a round trip alone would also pass if both
    // shared the same mistake.
    for (const auto& v : vectors) {
        EXPECT_EQ(aes128EncryptBlock(hex(v.plain), hex(v.key)), hex(v.cipher)) << v.plain;
        EXPECT_EQ(aes128DecryptBlock(hex(v.cipher), hex(v.key)), hex(v.plain)) << v.cipher;
    }
}

TEST_F(ByteCipherTest, TextCipherWritesLengthThenZeroFilledBlocks)
{
    const QString key = u"0123456789abcdef"_s;
    const QString out = EncryptText(u"hello"_s, key);
    const QByteArray bytes = HexToBytes(out);
    // "hello" is 5 bytes: a 4-byte length, lowest byte first (05 00 00 00), then one block of 5
    // text bytes and 11 zeros. The length tells the text from its filling.
    ASSERT_EQ(bytes.size(), 4 + 16);
    EXPECT_EQ(bytes.left(4), hex("05000000"));
    QByteArray block("hello");
    block.append(QByteArray(11, '\0'));
    EXPECT_EQ(bytes.mid(4), aes128EncryptBlock(block, key.toLatin1()));
    EXPECT_EQ(out, out.toUpper());

    // 16 characters fill one block exactly, 33 run one byte into a third, and the Persian text
    // takes more bytes than it has characters.
    for (const QString& text :
         {QString(), u"  spaces kept  "_s, u"رمز عبور ۱۲۳"_s, QString(16, u'x'), QString(33, u'y')})
        EXPECT_EQ(DecryptText(EncryptText(text, key), key), text);
    // A key longer than 16 bytes counts by its first 16; a shorter one is zero-filled.
    EXPECT_EQ(EncryptText(u"a"_s, key + u"tail"_s), EncryptText(u"a"_s, key));
    EXPECT_EQ(EncryptText(u"a"_s, u"k"_s),
              BytesToHex(hex("01000000") + aes128EncryptBlock(QByteArray("a").append(QByteArray(15, '\0')),
                                                              QByteArray("k").append(QByteArray(15, '\0')))));
}

TEST_F(ByteCipherTest, TextCipherUsesTheInstallationKeyForAnEmptyKey)
{
    setCipherSettings({});
    EXPECT_THROW(EncryptText(u"x"_s), CipherError);
    // "installation-key" is exactly 16 bytes, so it is used whole, neither cut nor filled.
    setCipherSettings({std::nullopt, u"installation-key"_s});
    const QString out = EncryptText(u"secret"_s);
    EXPECT_EQ(out, EncryptText(u"secret"_s, u"installation-key"_s));
    EXPECT_EQ(DecryptText(out), u"secret"_s);
}

TEST_F(ByteCipherTest, TextCipherRefusesDamagedText)
{
    const QString key = u"k"_s;
    // These are 40 hex digits: 4 header bytes and one block of 16.
    const QString good = EncryptText(u"hello"_s, key);
    EXPECT_THROW(DecryptText(good.left(good.size() - 2), key), CipherError); // not whole blocks
    EXPECT_THROW(DecryptText(u"zz"_s + good.mid(2), key), CipherError);
    // FF000000 reads as a length of 255, while only 16 bytes follow. The "01" below is one byte,
    // too short even for the header.
    EXPECT_THROW(DecryptText(u"FF000000"_s + good.mid(8), key), CipherError); // header too long
    EXPECT_THROW(DecryptText(u"01"_s, key), CipherError);
}

TEST_F(ByteCipherTest, ReadsAndWritesTheCipherSettings)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"wini.ini"_s);
    {
        // The inner block matters: QSettings writes its pending changes to the file when it is
        // destroyed.
        QSettings s(file, QSettings::IniFormat);
        writeCipherSettings(s, {ByteCipherKey{1, 2, 65535}, u"text-key"_s});
    }
    {
        QSettings s(file, QSettings::IniFormat);
        const CipherSettings read = readCipherSettings(s);
        ASSERT_TRUE(read.byteKey);
        EXPECT_EQ(read.byteKey->startKey, 1);
        EXPECT_EQ(read.byteKey->multiplier, 2);
        EXPECT_EQ(read.byteKey->addend, 65535);
        EXPECT_EQ(read.textKey, u"text-key"_s);
    }
    // 65536 is one past the 16-bit range, and the text key is 17 bytes long. An explicit key of
    // that length is cut to 16, but one in the settings is refused.
    const struct {
        const char* key;
        const char* value;
    } bad[] = {{"Cipher/Addend", "65536"},
               {"Cipher/Addend", "-1"},
               {"Cipher/Addend", "x"},
               {"Cipher/TextKey", "seventeen-bytes!!"}};
    for (const auto& b : bad) {
        QSettings s(file, QSettings::IniFormat);
        const QVariant old = s.value(QString::fromLatin1(b.key));
        s.setValue(QString::fromLatin1(b.key), QString::fromLatin1(b.value));
        EXPECT_THROW(readCipherSettings(s), CipherError) << b.key << "=" << b.value;
        // The good value goes back before the next case, so each throw is caused by one bad entry
        // alone.
        s.setValue(QString::fromLatin1(b.key), old);
    }
    {
        QSettings s(file, QSettings::IniFormat);
        s.remove(u"Cipher/Multiplier"_s);
        EXPECT_THROW(readCipherSettings(s), CipherError); // a key given in part
        // Removing the whole group is not an error: no keys at all reads as empty settings,
        // whereas a partial key throws.
        s.remove(u"Cipher"_s);
        const CipherSettings none = readCipherSettings(s);
        EXPECT_FALSE(none.byteKey);
        EXPECT_TRUE(none.textKey.isEmpty());
    }
}

TEST_F(ByteCipherTest, GeneratesFreshSettingsForANewInstallation)
{
    const CipherSettings a = generateCipherSettings();
    const CipherSettings b = generateCipherSettings();
    ASSERT_TRUE(a.byteKey && b.byteKey);
    // Multiplying by an odd number is one-to-one modulo 65536, so no key bits are lost from step
    // to step; an even multiplier would drop some.
    EXPECT_EQ(a.byteKey->multiplier % 2, 1);
    EXPECT_EQ(a.textKey.size(), 16);
    EXPECT_NE(a.textKey, b.textKey);
}

} // namespace
