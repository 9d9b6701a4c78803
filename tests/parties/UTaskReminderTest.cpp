// Task reminders through their forms: the editor's checks in order, a reminder created and changed
// through the list, the day list by the repetition rule with the repeat copies of today, and the due
// reminder's dialog.

#include "PartiesFormFixture.h"

#include "parties/U_TaskReminder.h"

#include "base/SolarDate.h"
#include "core/ui/Dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Handed to the forms as their clock, so today stays 1403/01/06 on whatever day the tests run. The
// rows the list test inserts by hand carry the same day, 2024-03-25, and have to move with it.
const QDateTime kNow(QDate(2024, 3, 25), QTime(10, 15, 30)); // 1403/01/06, a Monday

class UTaskReminderTest : public partiestest::PartiesFormTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the next statement already works on the year database. The
        // name given to user 1 is the one the list form's user label is compared with.
        PartiesFormTest::SetUp();
        year->exec(uR"sql(UPDATE Users SET User_famil = 'کاربر اول' WHERE User_code = 1)sql"_s);
    }
    // Fills the editor with a reminder that passes every check: each 3 days from 1403/01/01 to
    // 1403/01/30. The check cases spoil one part of it, and the list test saves it as it is, so a
    // change to these values moves the expected days there too.
    static void fillPeriodic(parties::TF_TaskReminder_NE& d)
    {
        d.SetDefaultTimes(kNow);
        d.T_Des->setText(u"تماس با بانک"_s);
        d.ChooseRepeat(1);
        d.T_BDate->setText(u"1403/01/01"_s);
        d.T_EDate->setText(u"1403/01/30"_s);
        d.RbEveryN->setChecked(true);
        d.t_day->setValue(3);
    }
};

// Every case starts from the valid periodic reminder and changes a little of it. A refused case
// must show exactly one message, so the check has to stop at the first rule broken.
TEST_P(UTaskReminderTest, EditorChecksInOrder)
{
    const struct {
        const char* what;
        std::function<void(parties::TF_TaskReminder_NE&)> change;
        QString message; // empty: accepted
    } cases[] = {
        {"a periodic reminder every 3 days", [](auto&) {}, {}},
        {"no description", [](auto& d) { d.T_Des->setText(u"  "_s); }, u"لطفاً شرح يادآوري را وارد كنيد."_s},
        {"one time on an empty date",
         [](auto& d) {
             // Switching to one time makes the due date the value that counts; the period boxes
             // keep their valid dates and must not save the reminder from being refused.
             d.ChooseRepeat(0);
             d.T_DueDate->clear();
         },
         u"لطفاً موعد مقرر را وارد كنيد."_s},
        {"one time at hour 25",
         [](auto& d) {
             d.ChooseRepeat(0);
             d.T_DueTime->setText(u"25:00:00"_s);
         },
         u"لطفاً ساعت نمايش پيام يادآوري را انتخاب نماييد."_s},
        {"an invalid start date", [](auto& d) { d.T_BDate->setText(u"1403/13/01"_s); },
         u"لطفاً تاريخ يادآوري را به درستي وارد كنيد."_s},
        {"an end before the start", [](auto& d) { d.T_EDate->setText(u"1402/12/29"_s); },
         u"تاريخ پايان نمي تواند قبل از تاريخ شروع يادآوري باشد."_s},
        {"an end equal to the start", [](auto& d) { d.T_EDate->setText(u"1403/01/01"_s); }, {}},
        {"every 1 day", [](auto& d) { d.t_day->setValue(1); },
         u"لطفاً تعداد هر چند روز يك بار را وارد كنيد.\r\nاين مقدار مي توان بين 2 تا 100 باشد."_s},
        {"weekly without a weekday", [](auto& d) { d.RbWeekly->setChecked(true); },
         u"حداقل يك روز از هفته را براي تكرار يادآوري مشخص كنيد."_s},
        {"weekly every 0 weeks",
         [](auto& d) {
             d.RbWeekly->setChecked(true);
             // No weekday is ticked here either, yet the message asked for is the one about the
             // number of weeks. The week count is therefore checked before the weekdays.
             d.t_week->setValue(0);
         },
         u"لطفاً تعداد هر چند هفته يك بار را وارد كنيد."_s},
        {"an alarm without its file", [](auto& d) { d.ChkAlarm->setChecked(true); },
         u"لطفاً فايل زنگ هشدار را مشخص كنيد."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new editor for each case, so that nothing changed by one case is carried into the
        // next.
        parties::TF_TaskReminder_NE d;
        fillPeriodic(d);
        c.change(d);
        ScriptedDialogs dialogs;
        // An answer is lined up only where a message is due; the comparison of the texts below
        // also catches a message shown for an accepted case.
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        EXPECT_EQ(d.CheckReminder(), c.message.isEmpty());
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // The refusal also corrects the box: the 1 typed becomes 2, the lowest number the message
        // allows.
        if (QString::fromLatin1(c.what) == u"every 1 day")
            EXPECT_EQ(d.t_day->value(), 2);
    }

    {
        // No repeat choice made yet.
        parties::TF_TaskReminder_NE d;
        // Default times and a description alone, without ChooseRepeat, so the missing choice is
        // the only thing left to refuse.
        d.SetDefaultTimes(kNow);
        d.T_Des->setText(u"تماس"_s);
        EXPECT_FALSE(d.T_BDate->isEnabled()) << "both choices' boxes wait for the choice";
        EXPECT_FALSE(d.T_DueDate->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(d.CheckReminder());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"لطفاً زمان يادآوري را نتظيم نماييد."_s});
    }

    // An empty time box gets the current time with the message.
    parties::TF_TaskReminder_NE d;
    // The check itself writes the time into the empty box, so the clock must be the fixed one for
    // the text to be known beforehand.
    d.clock = [] { return kNow; };
    fillPeriodic(d);
    d.T_BTime->clear();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // Still refused although the box is filled by now: the user gets to see the time put in before
    // saving again.
    EXPECT_FALSE(d.CheckReminder());
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              QStringList{u"لطفاً ساعت نمايش پيام يادآوري را انتخاب نماييد."_s});
    EXPECT_EQ(d.T_BTime->text(), u"10:15:30"_s);
}

// Follows one reminder from its creation through the day filter to a change of its repetition,
// with both the list and the Task_Recu rows looked at on the way.
TEST_P(UTaskReminderTest, ListShowsTheDaysReminderByItsRepetition)
{
    parties::TF_TaskReminder f;
    f.clock = [] { return kNow; };
    EXPECT_EQ(f.LbUser->text(), u"کاربر اول"_s);
    ScriptedDialogs dialogs;
    // Runs while NewClick has the editor open: it fills the form and presses its own save button,
    // so the checks and the storing take their normal path. The reference cast throws if another
    // dialog turns up.
    dialogs.answer([](QDialog& shown) {
        auto& d = dynamic_cast<parties::TF_TaskReminder_NE&>(shown);
        fillPeriodic(d);
        d.B_SaveClick();
        return d.result();
    });
    // Answers are used up in the order they are given, so this one belongs to the success message
    // that follows the editor.
    dialogs.answer(MrOk);
    f.NewClick();
    EXPECT_TRUE(TestWorkstation::texts(dialogs).contains(u"عمل درج يادآوري بدرستي انجام شد."_s));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Task_Recu WHERE Rc_Kind = 'd' AND Rc_Every = 3)sql"_s), 1);
    // Another user's reminder and a repeat copy of today (no repetition row).
    year->exec(uR"sql(
        INSERT INTO TaskRemider (UserCode, TR_Desc, TR_Status, TR_BeginDate, TR_DueDate, TR_Time)
        VALUES (2, 'ديگري', 'N', '2024-03-25 00:00:00', '2024-03-25 00:00:00', '10:00'),
               (1, 'تکرار', 'I', '2024-03-25 00:00:00', '2024-03-25 00:00:00', '10:30'))sql"_s);
    // Days are counted from the start, 1403/01/01, as day 0. The 4th is day 3 and the 7th is day
    // 6, both multiples of 3, so the reminder shows; the 5th is day 4 and stays empty. The other
    // user's row also falls on the 6th and must not appear there.
    const struct {
        const char* day;
        QStringList shown;
    } cases[] = {
        {"1403/01/04", {u"تماس با بانک"_s}}, {"1403/01/05", {}},
        {"1403/01/06", {u"تکرار"_s}}, // today: the copy; day 5 of the period is not a multiple of 3
        {"1403/01/07", {u"تماس با بانک"_s}}, {"1403/02/01", {}}, // after the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        f.T_Filter->setText(QString::fromLatin1(c.day));
        f.FilterClick();
        QStringList shown;
        for (int r = 0; r < f.shownCount(); ++r)
            shown << f.shownValue(r, u"TR_Desc"_s).toString();
        EXPECT_EQ(shown, c.shown);
    }
    f.ShowAllClick();
    EXPECT_EQ(f.shownCount(), 2) << "every reminder of the user, not the other user's";

    // A change keeps the repetition with the reminder.
    ASSERT_TRUE(f.selectRow(f.shownValue(0, u"TR_Desc"_s).toString() == u"تماس با بانک" ? 0 : 1));
    dialogs.answer([](QDialog& shown) {
        auto& d = dynamic_cast<parties::TF_TaskReminder_NE&>(shown);
        // The editor has to come back with the stored repetition before anything is changed;
        // otherwise saving would overwrite it with defaults.
        EXPECT_TRUE(d.RbPeriodic->isChecked());
        EXPECT_TRUE(d.RbEveryN->isChecked());
        EXPECT_EQ(d.t_day->value(), 3);
        EXPECT_EQ(d.T_BDate->text(), u"1403/01/01"_s);
        d.RbWeekly->setChecked(true);
        d.t_week->setValue(2);
        d.Days[2]->setChecked(true); // Monday
        // The start moves to a Monday, the weekday just ticked, so the two-week steps below count
        // from that very day.
        d.T_BDate->setText(u"1403/01/06"_s);
        d.B_SaveClick();
        return d.result();
    });
    dialogs.answer(MrOk);
    f.EditClick();
    EXPECT_TRUE(TestWorkstation::texts(dialogs).contains(u"اصلاح با موفقيت انجام شد."_s));
    EXPECT_EQ(
        count(
            uR"sql(SELECT COUNT(*) FROM Task_Recu WHERE Rc_Kind = 'w' AND Rc_EveryDay = 2 AND Rc_Day_Mo = 1)sql"_s),
        1);
    // Both days are Mondays. 1403/01/13 is one week after the start and falls in the week left
    // out; 1403/01/20 is two weeks after it and shows the reminder.
    for (const auto& [day, shown] : {std::pair{"1403/01/13", 0}, std::pair{"1403/01/20", 1}}) {
        f.T_Filter->setText(QString::fromLatin1(day));
        f.FilterClick();
        EXPECT_EQ(f.shownCount(), shown) << day;
    }

    // A bad filter date is refused.
    f.T_Filter->setText(u"1403/13/40"_s);
    // The same script has served the whole test and still holds the earlier messages, which is why
    // the text is looked for among them and not compared with the full list.
    dialogs.answer(MrOk);
    f.FilterClick();
    EXPECT_TRUE(TestWorkstation::texts(dialogs).contains(u"لطفا تاريخ را بدرستي وارد کنيد"_s));
}

TEST_P(UTaskReminderTest, DueDialogAnswersTheMinutesAskedFor)
{
    parties::TF_ViewReminder d;
    // The due reminder's data goes in through Qt properties set by name, and each one must reach
    // its box at once.
    d.setProperty("TR_Desc", u"تماس با بانک"_s);
    d.setProperty("Tr_Time", u"10:00"_s);
    EXPECT_EQ(d.E_Desc->text(), u"تماس با بانک"_s);
    EXPECT_EQ(d.E_Time->text(), u"10:00"_s);
    // With the repeat choice left alone, OK answers 0 minutes, which stands for not showing the
    // reminder again.
    d.B_OkClick();
    EXPECT_EQ(d.property("Minutes").toInt(), 0) << "no repetition needed";
    d.RbAgain->setChecked(true);
    // Once a repeat is chosen the number of minutes becomes compulsory, so an empty box brings the
    // message. The same dialog then accepts 10 and hands it back in Minutes.
    d.E_Count->clear();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d.B_OkClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"لطفا ظرف زمان را به دقيقه وارد کنيد"_s});
    d.E_Count->setText(u"10"_s);
    d.B_OkClick();
    EXPECT_EQ(d.property("Minutes").toInt(), 10);
}

OUTLET_ON_FORM_ENGINES(UTaskReminderTest);

} // namespace
