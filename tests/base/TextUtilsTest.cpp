/*
 * Checks the text helpers with tables of inputs and expected outputs: search words turned into a
 * filter, numeric and IP address texts, check digits, hexadecimal, Persian ordering and file
 * names. Several helpers rewrite their argument and report success separately, so those rows hold
 * both the returned flag and the text left behind. The ordering tests compare pairs of words,
 * which shows the sign of the comparison without fixing the form of the sort key.
 */
#include "base/TextUtils.h"
#include "base/PersianOrder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{
using testsupport::u8;

TEST(TextUtilsTest, WordFilterNeedsEveryWordInAnyOrderAndCase)
{
    // Blanks, "-" and "+" separate words, but not inside quotes, and the quotes stay part of the
    // word. In the filter a single quote is doubled, as SQL requires: o'brien becomes
    // '*o''brien*'.
    const struct {
        const char* search;
        QStringList words;
        const char* filter;
    } cases[] = {
        {"   ", {}, ""},
        {"milk", {"milk"}, "K_Name1 LIKE '*milk*'"},
        {"a-b+c", {"a", "b", "c"}, "K_Name1 LIKE '*a*' AND K_Name1 LIKE '*b*' AND K_Name1 LIKE '*c*'"},
        {"  low   fat ", {"low", "fat"}, "K_Name1 LIKE '*low*' AND K_Name1 LIKE '*fat*'"},
        {"o'brien", {"o'brien"}, "K_Name1 LIKE '*o''brien*'"},
        {"\"red wine\" box",
         {"\"red wine\"", "box"},
         "K_Name1 LIKE '*\"red wine\"*' AND K_Name1 LIKE '*box*'"},
        {"'a-b' c", {"'a-b'", "c"}, "K_Name1 LIKE '*''a-b''*' AND K_Name1 LIKE '*c*'"},
    };
    for (const auto& c : cases) {
        const WordFilter f = MakeWordFilter(QString::fromLatin1(c.search), u"K_Name1"_s);
        EXPECT_EQ(f.words, c.words) << c.search;
        EXPECT_EQ(f.filterText(), QString::fromLatin1(c.filter)) << c.search;
        EXPECT_EQ(f.isEmpty(), c.words.isEmpty());
    }

    const WordFilter f = MakeWordFilter(u8("شير پاك"), u"K_Name1"_s);
    // Both words are present in the other order and with more text around them, which is enough;
    // the next text has only one of the two and fails.
    EXPECT_TRUE(f.matches(u8("پاك شير كم چرب")));
    EXPECT_FALSE(f.matches(u8("شير كاكائو")));
    const WordFilter latin = MakeWordFilter(u"FAT+low"_s, u"K_Name1"_s);
    EXPECT_TRUE(latin.matches(u"Low fat milk"_s));
    // A search without words sets no condition, so it matches any text instead of none.
    EXPECT_TRUE(MakeWordFilter(u" "_s, u"K_Name1"_s).matches(u"anything"_s));
}

TEST(TextUtilsTest, TellsNumericTexts)
{
    // Only the characters are judged: digits, "-" and at most one point. A lone "-" or "."
    // therefore counts as numeric, and a true result does not promise that the text converts to a
    // number.
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {{"123", true}, {"-", true},      {"1.5", true},  {"-1.5", true}, {"1.2.3", false},
                 {"", false},   {"1,000", false}, {"12a", false}, {" 1", false},  {".", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsNumericText(QString::fromLatin1(c.text)), c.numeric) << c.text;
    EXPECT_EQ(ReplaceChar(u"a/b/c"_s, u'/', u'-'), u"a-b-c"_s);
}

TEST(TextUtilsTest, NormalizesIPAddresses)
{
    const struct {
        const char* in;
        const char* out;
        bool ok;
    } cases[] = {
        {"192.168.001.010", "192.168.1.10", true},
        {"300.001.001.001", ".1.1.1", false},
        {"010.000.000.001", "10.0.0.1", true},
        {"192.168.   .010", "192.168.10", true}, // a blank group is skipped
        {"192.168.001.256", "192.168.1", false},
    };
    for (const auto& c : cases) {
        QString address = QString::fromLatin1(c.in);
        EXPECT_EQ(NormalizeIPAddress(address), c.ok) << c.in;
        EXPECT_EQ(address, QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(TextUtilsTest, PutsTheEan13CheckDigitInPlace)
{
    // The thirteenth character is overwritten whatever it was, and text after it is kept. For
    // 400638133393 the odd places sum to 20 and the even ones to 23; 20 + 3 * 23 = 89, so the
    // digit is 1.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"4006381333930", "4006381333931"},
        {"590123412345X", "5901234123457"},
        {"0000000000000", "0000000000000"},
        {"9780306406150xyz", "9780306406157xyz"},
    };
    for (const auto& c : cases) {
        QString code = QString::fromLatin1(c.in);
        EXPECT_TRUE(CheckEan13Digit(code)) << c.in;
        EXPECT_EQ(code, QString::fromLatin1(c.out));
    }
    // Twelve characters leave no place to write the digit to: the result is false and the text is
    // unchanged.
    QString shortCode = u"400638133393"_s;
    EXPECT_FALSE(CheckEan13Digit(shortCode));
    EXPECT_EQ(shortCode, u"400638133393"_s);
    // A letter among the first twelve characters throws, whereas the X in thirteenth place above
    // is simply replaced.
    QString bad = u"40063813339A0"_s;
    EXPECT_THROW(CheckEan13Digit(bad), TextConversionError);
}

TEST(TextUtilsTest, ConvertsHexadecimalTexts)
{
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(HexToBytes(u"00ff7Fa0"_s), QByteArray("\x00\xff\x7f\xa0", 4));
    // With an odd number of digits the last one makes a byte of its own: "ABC" is AB and 0C.
    EXPECT_EQ(HexToBytes(u"ABC"_s), QByteArray("\xab\x0c", 2));
    EXPECT_EQ(HexToBytes(QString()), QByteArray());
    EXPECT_THROW(HexToBytes(u"0g"_s), TextConversionError);
    EXPECT_EQ(BytesToHex(QByteArray("\x00\xff\x0a", 3)), u"00FF0A"_s);
    // Blanks and hyphens are skipped and each remaining digit gives four bits: A, 5 and F become
    // 1010, 0101 and 1111.
    EXPECT_EQ(HexToBinaryText(u"a-5 F"_s), u"101001011111"_s);
}

} // namespace

TEST(PersianOrder, FollowsTheAlphabetNotTheCodePoints)
{
    // Code-point order would put پ, چ, گ and ی after the Arabic letters; the Arabic ي and ك fold.
    struct Case {
        // Each pair must compare strictly below zero, so words that merely tie fail as well.
        const char* before;
        const char* after;
    } const cases[] = {
        {"پنیر", "تخم مرغ"},      // پ before ت
        {"چای", "حلوا"},          // چ before ح
        {"ژله", "سس"},            // ژ before س
        {"کره", "گز"},            // ک before گ
        {"گز", "لوبیا"},          // گ before ل
        {"نان", "یخ"},            // ن before ی
        {"آب", "بستنی"},          // آ among the alefs, before ب
        {"شیر", "شیر کاکائو"},    // a prefix first
        {"شیر کاکائو", "شیرینی"}, // a blank before any letter
        {"روغن 1", "روغن 2"},
    };
    for (const Case& c : cases)
        EXPECT_LT(ComparePersian(QString::fromUtf8(c.before), QString::fromUtf8(c.after)), 0)
            << c.before << " / " << c.after;
    // The words differ only in Arabic and Persian letter forms, so the first three positions of
    // their keys, one for each letter, must be equal. Any difference has to come after them.
    EXPECT_EQ(PersianSortKey(QString::fromUtf8("كيك")).left(3),
              PersianSortKey(QString::fromUtf8("کیک")).left(3));
    EXPECT_NE(ComparePersian(QString::fromUtf8("كيك"), QString::fromUtf8("کیک")), 0); // still a fixed order
    EXPECT_EQ(ComparePersian(QString::fromUtf8("ماست"), QString::fromUtf8("ماست")), 0);
}

TEST(SafeFileNameText, DataBecomesOneFileNameInTheChosenFolder)
{
    // Separators, reserved characters and control characters each become an underscore, while
    // blanks and dots at the start are dropped. In the path row the leading ".." disappears, but
    // the inner one stays as ordinary text between underscores.
    const struct {
        const char* data;
        const char* name;
    } cases[] = {
        {"صندوق مرکزی", "صندوق مرکزی"},
        {"بانک ملت/شعبه 2", "بانک ملت_شعبه 2"},
        {"..\\..\\etc\\passwd", "_.._etc_passwd"},
        {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"  .hidden  ", "hidden"},
        {"line\nbreak\ttab", "line_break_tab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileNameText(QString::fromUtf8(c.data)), QString::fromUtf8(c.name)) << c.data;
}
