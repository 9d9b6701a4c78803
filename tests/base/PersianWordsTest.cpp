/*
 * Pins down how numbers, amounts and Solar dates become Persian words, and how digits are grouped
 * with commas. The expected strings are compared exactly, blanks included, so a change in spacing
 * fails here just as a wrong word does. Most tests walk a table and print the input on failure,
 * and refused input must throw PersianWordsError rather than return a partial text. Amounts and
 * dates are held to the same wording as plain digit strings, apart from the ordinal day.
 */
#include "base/PersianWords.h"

#include "support/TestFiles.h"
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{
using testsupport::u8;

TEST(PersianWordsTest, SaysNumbersWithScaleWordsAndJoiningVav)
{
    // The digits are read in groups of three from the right, and a group of 000 adds neither words
    // nor a scale word: 2000010 is 2, 000, 010, so no thousands are said. Leading zeros fall away
    // the same way, which makes 001000 read as 1000.
    const struct {
        const char* digits;
        const char* words; // as given: a last group other than 000 leaves one trailing blank
    } cases[] = {
        {"0", "صفر"},
        {"000", "صفر"},
        {"7", "هفت "},
        {"10", "ده "},
        {"19", "نوزده "},
        {"20", "بيست "},
        {"21", "بيست و يک "},
        {"100", "يکصد "},
        {"115", "يکصد و پانزده "},
        {"999", "نهصد و نود و نه "},
        {"1000", "يک هزار"},
        {"1001", "يک هزار و يک "},
        {"1005", "يک هزار و پنج "},
        {"001000", "يک هزار"},
        {"1000000", "يک ميليون"},
        {"1250000", "يک ميليون و دويست و پنجاه هزار"},
        {"2000010", "دو ميليون و ده "},
        {"1000000001", "يک ميليارد و يک "},
        {"999999999999999", "نهصد و نود و نه تریليون و نهصد و نود و نه ميليارد و نهصد و نود و نه ميليون و "
                            "نهصد و نود و نه هزار و نهصد و نود و نه "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberToPersianWords(QString::fromLatin1(c.digits)), u8(c.words)) << c.digits;
}

TEST(PersianWordsTest, RefusesWhatIsNoNumber)
{
    // The last text has sixteen digits, one more than the fifteen of the longest number in the
    // table above.
    for (const char* text : {"12.5", "-5", "1 000", "12a", "1000000000000000"})
        EXPECT_THROW(NumberToPersianWords(QString::fromLatin1(text)), PersianWordsError) << text;
    EXPECT_THROW(ThreeDigitsToPersianWords(1000), PersianWordsError);
    // Zero is an empty string at this level, unlike the word that the whole number "0" gets, so an
    // empty group can be skipped.
    EXPECT_EQ(ThreeDigitsToPersianWords(0), QString());
    // No trailing blank here, although NumberToPersianWords ends the same group with one.
    EXPECT_EQ(ThreeDigitsToPersianWords(110), u8("يکصد و ده"));
}

TEST(PersianWordsTest, SaysWholeAmountsOnly)
{
    EXPECT_EQ(AmountToPersianWords(Currency::fromUnits(0)), u8("صفر"));
    EXPECT_EQ(AmountToPersianWords(Currency::fromUnits(1250000)), u8("يک ميليون و دويست و پنجاه هزار"));
    EXPECT_EQ(AmountToPersianWords(Currency::fromUnits(2000010)), u8("دو ميليون و ده "));
    // Raw values count ten-thousandths, so 125000 is 12.5 and has a fraction that cannot be said.
    EXPECT_THROW(AmountToPersianWords(Currency::fromRaw(125000)), PersianWordsError); // 12.5
    EXPECT_THROW(AmountToPersianWords(Currency::fromUnits(-5)), PersianWordsError);
    // The largest amount there is has fifteen whole digits.
    EXPECT_NO_THROW(AmountToPersianWords(Currency::fromUnits(922337203685477)));
}

TEST(PersianWordsTest, SaysSolarDatesDayFirst)
{
    // The day is an ordinal and the year a plain number without the trailing blank. Month and day
    // may come without a leading zero, as in 1403/7/2.
    const struct {
        const char* date;
        const char* words;
    } cases[] = {
        {"1402/05/03", "سوم مرداد يک هزار و چهارصد و دو"},
        {"1402/05/23", "بيست و سوم مرداد يک هزار و چهارصد و دو"},
        {"1402/05/30", "سي ام مرداد يک هزار و چهارصد و دو"},
        {"1402/01/30", "سي ام فروردين يک هزار و چهارصد و دو"},
        {"1402/01/23", "بيست و سوم فروردين يک هزار و چهارصد و دو"},
        {"1403/01/03", "سوم فروردين يک هزار و چهارصد و سه"},
        {"1403/08/01", "يکم ابان يک هزار و چهارصد و سه"},
        {"1400/12/13", "سيزدهم اسفند يک هزار و چهارصد"},
        {"1403/7/2", "دوم مهر يک هزار و چهارصد و سه"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateToPersianWords(QString::fromLatin1(c.date)), u8(c.words)) << c.date;
    // Refused are a month past 12, a missing or a fourth part, and letters in a part.
    for (const char* bad : {"1402/13/01", "1402/05", "1402/ab/01", "1402/05/x3", "1402/05/03/1"})
        EXPECT_THROW(DateToPersianWords(QString::fromLatin1(bad)), PersianWordsError) << bad;
}

TEST(PersianWordsTest, GroupsThousands)
{
    EXPECT_EQ(InsertThousandSeparators(u"1234567"_s), u"1,234,567"_s);
    EXPECT_EQ(InsertThousandSeparators(u"123"_s), u"123"_s);
    EXPECT_EQ(InsertThousandSeparators(u"1000"_s), u"1,000"_s);
    EXPECT_EQ(InsertThousandSeparators(QString()), QString());
    EXPECT_EQ(CurrToGroupedStr(Currency::fromUnits(1234567)), u"1,234,567"_s);
    // A sign or a fraction is not a digit to be grouped.
    EXPECT_EQ(CurrToGroupedStr(Currency::fromUnits(-123)), u"-123"_s);
    // 12345000 ten-thousandths are 1234.5: only the whole part is grouped, and the zeros after the
    // 5 are not shown.
    EXPECT_EQ(CurrToGroupedStr(Currency::fromRaw(12345000)), u"1,234.5"_s);
}

} // namespace
