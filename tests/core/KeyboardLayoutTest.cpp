/*
 * Covers typing in Persian: finding the Latin key for a Persian letter, building keyboard layout
 * ids, and switching the input language together with the program's date, number and time formats.
 * The activator, the requested layout and the formats are process-wide, so the fixture saves the
 * formats and afterwards restores them and removes any activator. LatinKeyOf is tested without the
 * fixture because its result depends on its argument alone.
 */
#include "core/platform/KeyboardLayout.h"
#include "support/ScriptedModalRunner.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class KeyboardLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { saved = processFormatSettings(); }
    void TearDown() override
    {
        platform::KeyboardLayout::setActivator({});
        setProcessFormatSettings(saved);
    }
    FormatSettings saved;
};

TEST(LatinKeyOf, PersianLettersGiveTheKeyAtTheirPlace)
{
    // Both forms of yeh, Persian U+06CC and Arabic U+064A, must give the D key, as either may
    // arrive from a keyboard.
    const struct {
        char16_t letter;
        int key;
    } cases[] = {{u'ش', Qt::Key_A}, {u'ل', Qt::Key_G}, {u'س', Qt::Key_S},          {u'م', Qt::Key_L},
                 {u'ی', Qt::Key_D}, {u'ي', Qt::Key_D}, {u'گ', Qt::Key_Apostrophe}, {u'ک', Qt::Key_Semicolon},
                 {u'پ', Qt::Key_M}, {u'ض', Qt::Key_Q}, {u'ظ', Qt::Key_Z},          {u'و', Qt::Key_Comma}};
    for (const auto& c : cases)
        EXPECT_EQ(LatinKeyOf(int(c.letter)), c.key) << int(c.letter);
    // Latin keys, digits and function keys pass unchanged.
    for (int key : {int(Qt::Key_A), int(Qt::Key_5), int(Qt::Key_F2), int(Qt::Key_Period), 0x06F1 /* ۱ */})
        EXPECT_EQ(LatinKeyOf(key), key);
}

TEST_F(KeyboardLayoutTest, LayoutIdsAreLanguageAndShiftedSublanguageInHex)
{
    // The sublanguage is shifted left by 10 bits: 1 gives 0x400, and with 0x29 makes 0x429; 2
    // gives 0x800, and with 0x0C makes 0x80C. The result is padded to eight upper-case hex digits.
    EXPECT_EQ(KeyboardLayoutId(0x29, 1), u"00000429"_s);
    EXPECT_EQ(KeyboardLayoutId(9, 1), u"00000409"_s);
    EXPECT_EQ(KeyboardLayoutId(0x0c, 2), u"0000080C"_s);
}

TEST_F(KeyboardLayoutTest, PersianInputRecordsTheLayoutAndSetsTheProgramsFormats)
{
    testsupport::ScriptedDialogs dialogs;
    SetEnglishInput();
    EXPECT_EQ(platform::KeyboardLayout::requested(), kEnglishKeyboardLayout);
    EXPECT_EQ(processFormatSettings().shortDateFormat, saved.shortDateFormat); // English leaves the formats

    SetPersianInput();
    EXPECT_EQ(platform::KeyboardLayout::requested(), kPersianKeyboardLayout);
    const FormatSettings s = processFormatSettings();
    EXPECT_EQ(s.shortDateFormat, u"YYYY/MM/DD"_s);
    EXPECT_EQ(s.dateSeparator, u'/');
    EXPECT_EQ(s.decimalSeparator, u'.');
    EXPECT_EQ(s.thousandSeparator, u',');
    EXPECT_TRUE(s.currencyString.isEmpty());
    EXPECT_EQ(s.currencyFormat, 3);
    EXPECT_EQ(s.currencyDecimals, 0);
    EXPECT_EQ(s.timeAMString, u"پيش از ظهر"_s);
    EXPECT_EQ(s.timePMString, u"بعد از ظهر"_s);
    // "ddddd" stands for the short date format, so this shows that the new pattern and separator
    // are really used in formatting.
    EXPECT_EQ(formatDateTimeWith(u"ddddd"_s, QDateTime(QDate(2024, 3, 20), QTime(9, 0)), s,
                                 CalendarKind::Gregorian),
              u"2024/03/20"_s);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(KeyboardLayoutTest, AFailedPersianLayoutIsReportedAndTheFormatsAreStillSet)
{
    // Refuses the Persian layout alone, so English succeeds first and gives requested() a known
    // value that the failed switch must leave unchanged.
    platform::KeyboardLayout::setActivator([](const QString& id) { return id != kPersianKeyboardLayout; });
    SetEnglishInput();
    testsupport::ScriptedDialogs dialogs;
    // The answer is supplied before SetPersianInput, which opens the dialog and waits for it.
    dialogs.answer(8);
    SetPersianInput();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.contains(u"ErrMsgfarsiKeyboard"_s));
    EXPECT_EQ(platform::KeyboardLayout::requested(), kEnglishKeyboardLayout);
    EXPECT_EQ(processFormatSettings().shortDateFormat, u"YYYY/MM/DD"_s);

    // English fails silently.
    platform::KeyboardLayout::setActivator([](const QString&) { return false; });
    SetEnglishInput();
}

} // namespace
