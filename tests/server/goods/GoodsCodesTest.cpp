// The goods code scheme and the proposals of the entry dialog, as tables of cases.

#include "server/goods/GoodsCodes.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace server::goods;

namespace
{

// A five-digit section splits into two and three digits, and the serial is padded to eight: 10023
// and 41 give 10-023-00000041. Bad input yields an empty string, not a shortened code.
TEST(GoodsCodesTest, ItemCodeJoinsGroupSectionAndSerial)
{
    struct Case {
        const char* section;
        qint64 serial;
        const char* code;
    } cases[] = {
        {"10023", 41, "10-023-00000041"},
        {"95001", 1, "95-001-00000001"},
        {"10023", 99999999, "10-023-99999999"},
        {"10023", 0, ""},         // serial 0 is the "none left" answer, never a code
        {"10023", 100000000, ""}, // nine digits do not fit
        {"1002", 1, ""},
        {"10a23", 1, ""},
    };
    for (const Case& c : cases) {
        const QString code = kalaCode(QString::fromLatin1(c.section), c.serial);
        EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.section << " " << c.serial;
        // Only accepted codes can be taken apart again; for these, splitting must return the very
        // section and group they were built from.
        if (!code.isEmpty()) {
            EXPECT_TRUE(isCompleteKalaCode(code));
            EXPECT_EQ(sectionOfKalaCode(code), QString::fromLatin1(c.section));
            EXPECT_EQ(groupOfKalaCode(code), QString::fromLatin1(c.section).left(2));
        }
    }
}

TEST(GoodsCodesTest, MovedItemKeepsTheSectionItsCodeNames)
{
    // The code, not K_GI, tells the section a screen recovers.
    EXPECT_EQ(sectionOfKalaCode(u"10-023-00000041"_s), u"10023"_s);
    EXPECT_EQ(groupOfKalaCode(u"10-023-00000041"_s), u"10"_s);
    // An incomplete code names no section, so the result is empty rather than the digits found so
    // far.
    EXPECT_EQ(sectionOfKalaCode(u"10-02"_s), QString());
}

// The mask is a regular expression. Without a section, the group and section digits become free as
// well, but the dashes stay fixed.
TEST(GoodsCodesTest, CodeMaskFixesAllButTheSerial)
{
    EXPECT_EQ(kalaCodeMask(u"10023"_s), uR"(10-023-\d\d\d\d\d\d\d\d)"_s);
    EXPECT_EQ(kalaCodeMask(QString()), uR"(\d\d-\d\d\d-\d\d\d\d\d\d\d\d)"_s);
}

// A complete code has exactly 15 characters: 2 + 3 + 8 digits and two dashes.
TEST(GoodsCodesTest, CodesOfFourteenOrSixteenCharactersAreRefused)
{
    EXPECT_FALSE(isCompleteKalaCode(u"10-023-0000004"_s));
    EXPECT_FALSE(isCompleteKalaCode(u"10-023-000000041"_s));
    EXPECT_TRUE(isCompleteKalaCode(u"10-023-00000041"_s));
}

// The result is one past the greatest number used within the range, even when there are gaps. Only
// when the range's last number is taken does the search go back to the lowest hole: 100, 101 and
// 899 in 100 to 899 give 102. A full range gives nullopt.
TEST(GoodsCodesTest, NextFreeNumberFollowsTheGreatestThenFillsHoles)
{
    struct Case {
        std::vector<qint64> used;
        qint64 first, last;
        std::optional<qint64> next;
        const char* what;
    } cases[] = {
        {{}, 1, 99999999, 1, "empty section"},
        {{1, 2, 5}, 1, 99999999, 6, "after gaps: one past the greatest"},
        {{5, 2, 1, 2}, 1, 99999999, 6, "unordered, repeated"},
        {{1, 2, 5, 99999999}, 1, 99999999, 3, "greatest at the range's end: lowest hole"},
        {{2, 99999999}, 1, 99999999, 1, "hole at the bottom"},
        {{1, 2, 3}, 1, 3, std::nullopt, "range full"},
        {{0, 950, 1000}, 100, 899, 100, "numbers outside the range ignored"},
        {{100, 101, 899}, 100, 899, 102, "warehouses: the end taken"},
        {{10, 11}, 10, 99, 12, "groups"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextFreeNumber(c.used, c.first, c.last), c.next) << c.what;
}

// Digits weigh 1 and 3 in turn. For 123456780001 the sum is 16 + 3 * 21 = 79, and 1 more reaches a
// multiple of ten. A sum already on a multiple gives 0, not 10. Anything but twelve digits gives
// -1.
TEST(GoodsCodesTest, Ean13CheckDigits)
{
    struct Case {
        const char* twelve;
        int check;
    } cases[] = {
        {"400638133393", 1}, {"590123412345", 7},  {"123456780001", 1},
        {"123456780002", 8}, {"000000000000", 0},  {"978020137962", 4},
        {"12345678000", -1}, {"12345678000a", -1}, {"1234567800011", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ean13CheckDigit(QString::fromLatin1(c.twelve)), c.check) << c.twelve;
}

// A barcode is the eight-digit maker code, a four-digit serial and the check digit. After
// 1234567800417 the serial 0041 becomes 0042, and the check digit is worked out anew as 4. With no
// earlier barcode the serial starts at 0001.
TEST(GoodsCodesTest, BarcodeProposalFollowsTheMakersGreatestBarcode)
{
    struct Case {
        const char* maker;
        const char* greatest;
        const char* proposal;
    } cases[] = {
        {"12345678", "", "1234567800011"},
        {"12345678", "1234567800011", "1234567800028"},
        {"12345678", "1234567800417", "1234567800424"},
        {"35227862", "", "3522786200018"},
        {"12345678", "1234567899990", ""}, // serial 9999 reached: no proposal
        {"12345678", "12345678ab120", ""}, // characters 9 to 12 are not digits
        {"12345678", "1234567", ""},
        {"1234567", "", ""}, // not a maker code
    };
    for (const Case& c : cases) {
        const QString p = proposeBarcode(QString::fromLatin1(c.maker), QString::fromLatin1(c.greatest));
        EXPECT_EQ(p, QString::fromLatin1(c.proposal)) << c.maker << " " << c.greatest;
        if (!p.isEmpty()) {
            EXPECT_EQ(ean13CheckDigit(p.left(12)), p.right(1).toInt());
        }
    }
}

// Text that is not a plain number falls back to 10001. Leading zeros and trailing decimal zeros
// are dropped: 0099 gives 100, 12.50 gives 13.5. The twenty-digit case is beyond a 64-bit integer,
// so the sum must not go through one.
TEST(GoodsCodesTest, TechnicalCodeProposalIsTheGreatestNumberPlusOne)
{
    struct Case {
        const char* greatest;
        const char* proposal;
    } cases[] = {
        {"", "10001"},      {"abc", "10001"},
        {"12-7", "10001"},  {"1.2.3", "10001"},
        {"10007", "10008"}, {"99", "100"},
        {"0099", "100"},    {"12.5", "13.5"},
        {"12.50", "13.5"},  {"99999999999999999999", "100000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proposeCodeFani(QString::fromLatin1(c.greatest)), QString::fromLatin1(c.proposal))
            << c.greatest;
}

TEST(GoodsCodesTest, PackageRatioHasThreeDecimals)
{
    struct Case {
        double nuInBox, ratio;
    } cases[] = {{12, 0.083}, {3, 0.333}, {8, 0.125}, {1, 1}, {0, 0}, {2000, 0.001}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(unitRatio(c.nuInBox), c.ratio) << c.nuInBox;
}

} // namespace
