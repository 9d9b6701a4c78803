#include "core/platform/KeyboardLayout.h"
#include "support/ScriptedModalRunner.h"

#include <gtest/gtest.h>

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

TEST_F(KeyboardLayoutTest, LayoutIdsAreLanguageAndShiftedSublanguageInHex)
{
    EXPECT_EQ(KeyboardLayoutId(0x29, 1), QStringLiteral("00000429"));
    EXPECT_EQ(KeyboardLayoutId(9, 1), QStringLiteral("00000409"));
    EXPECT_EQ(KeyboardLayoutId(0x0c, 2), QStringLiteral("0000080C"));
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
    EXPECT_EQ(s.shortDateFormat, QStringLiteral("YYYY/MM/DD"));
    EXPECT_EQ(s.dateSeparator, u'/');
    EXPECT_EQ(s.decimalSeparator, u'.');
    EXPECT_EQ(s.thousandSeparator, u',');
    EXPECT_TRUE(s.currencyString.isEmpty());
    EXPECT_EQ(s.currencyFormat, 3);
    EXPECT_EQ(s.currencyDecimals, 0);
    EXPECT_EQ(s.timeAMString, QStringLiteral("پيش از ظهر"));
    EXPECT_EQ(s.timePMString, QStringLiteral("بعد از ظهر"));
    EXPECT_EQ(formatDateTimeWith(QStringLiteral("ddddd"), QDateTime(QDate(2024, 3, 20), QTime(9, 0)), s,
                                 CalendarKind::Gregorian),
              QStringLiteral("2024/03/20"));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(KeyboardLayoutTest, AFailedPersianLayoutIsReportedAndTheFormatsAreStillSet)
{
    platform::KeyboardLayout::setActivator([](const QString& id) { return id != kPersianKeyboardLayout; });
    SetEnglishInput();
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(8);
    SetPersianInput();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.contains(QStringLiteral("ErrMsgfarsiKeyboard")));
    EXPECT_EQ(platform::KeyboardLayout::requested(), kEnglishKeyboardLayout);
    EXPECT_EQ(processFormatSettings().shortDateFormat, QStringLiteral("YYYY/MM/DD"));

    // English fails silently.
    platform::KeyboardLayout::setActivator([](const QString&) { return false; });
    SetEnglishInput();
}

} // namespace
