/*
 * Keeps a user's reminders: a list filtered by day, an editor for one reminder, and the dialog
 * that shows a due one and asks whether to repeat it. The list reads rows from the database,
 * narrows them to a day with ReminderFallsOn, and passes the chosen row to the editor as a field
 * map. The editor checks its boxes before it accepts, and taskParams then turns them into
 * parameters for the server call that the list makes. After a stored change the list is read again
 * for the same view and the alert timers are asked to refresh.
 */
#include "U_TaskReminder.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "server/parties/TaskReminders.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

namespace sp = server::parties;

const QString kReminderListForm = u"F_TaskReminder"_s;
const QString kTimeMessage = u"لطفاً ساعت نمايش پيام يادآوري را انتخاب نماييد."_s;

// The index is shared: entry i here belongs to caption i, to the check box Days[i] and to days[i]
// of the repetition. Reordering one of them alone would move reminders to other weekdays.
const char* const kDayColumns[] = {"Rc_Day_Sa", "Rc_Day_Sun", "Rc_Day_Mo", "Rc_Day_Tu",
                                   "Rc_Day_We", "Rc_Day_Th",  "Rc_Day_Fr"};
const char* const kDayCaptions[] = {"شنبه", "يکشنبه", "دوشنبه", "سه شنبه", "چهارشنبه", "پنجشنبه", "جمعه"};

// Codes are trimmed because a fixed-width column may pad them. Anything other than I, C or D, null
// included, reads as not started.
QString statusText(const QVariant& v)
{
    const QString s = v.toString().trimmed();
    return s == u"I"   ? u"در حال اجرا"_s
           : s == u"C" ? u"تكميل شده"_s
           : s == u"D" ? u"به تعويق افتاده"_s
                       : u"شروع نشده"_s;
}

// L and H have their own captions; N, null and unknown codes read as medium.
QString priorityText(const QVariant& v)
{
    const QString s = v.toString().trimmed();
    return s == u"L" ? u"پايين"_s : s == u"H" ? u"بالا"_s : u"متوسط"_s;
}

// Takes the first ten characters, so a time part after the day is ignored. Null or malformed text
// gives an invalid QDate.
QDate storedDate(const QVariant& v)
{
    return QDate::fromString(v.toString().left(10), u"yyyy-MM-dd"_s);
}

// With this mask, text() keeps the slashes but drops the blanks, so an untouched box returns "//"
// and not an empty string. ValidReminderDate relies on that.
QLineEdit* dateBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setInputMask(u"9999/99/99;_"_s);
    // The dialogs run right to left; without this the year, month and day would be laid out for
    // that direction.
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

// An unfilled position is missing from text(), so a complete time has exactly 8 characters and a
// partial one fewer.
QLineEdit* timeBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setInputMask(u"99:99:99;_"_s);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

void refreshReminderTimers()
{
    // The due reminders are announced by the alerts subsystem, which registers the refresh.
    if (IsFormOperationRegistered(u"RefreshReminders"_s))
        CallFormOperation(u"RefreshReminders"_s);
}

} // namespace

// Expects hh:mm:ss and reads the digits at positions 0, 3 and 6. "08:30:00" gives 8, 30 and 0 and
// passes; "25:00:00" has the right length but fails in QTime::isValid.
bool ValidReminderTime(const QString& text)
{
    // A blank digit shortens the text and shifts the rest: "1:30:00" has 7 characters, so the
    // fixed positions below would read the wrong parts.
    if (text.size() < 8)
        return false;
    bool okH = false, okM = false, okS = false;
    const int h = text.mid(0, 2).toInt(&okH);
    const int m = text.mid(3, 2).toInt(&okM);
    const int s = text.mid(6, 2).toInt(&okS);
    return okH && okM && okS && QTime::isValid(h, m, s);
}

// Refuses an untouched box, whose text is just the slashes, and the text 1300/00/00 before asking
// IsValidSolarDate about the rest.
bool ValidReminderDate(const QString& text)
{
    QString digits = text;
    digits.remove(u'/');
    if (digits.trimmed().isEmpty() || text == u"1300/00/00")
        return false;
    return IsValidSolarDate(text);
}

// ---- Editor ---------------------------------------------------------------------------------------

TF_TaskReminder_NE::TF_TaskReminder_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"F_TaskReminder_NE"_s);
    setWindowTitle(u"ايجاد و ويرايش يادآوري ها"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Replaceable source of the current time. The list hands its own clock to the editor, so both
    // work from the same now; checkTime reads it here.
    clock = [] { return QDateTime::currentDateTime(); };
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    T_Des = new QLineEdit(this);
    T_Des->setMaxLength(100);
    auto* descRow = new QHBoxLayout;
    descRow->addWidget(T_Des, 1);
    auto* descPick = new QPushButton(u"..."_s, this);
    descRow->addWidget(descPick);
    f->addRow(u"شرح يادآوري :"_s, descRow);
    ChkAlarm = new QCheckBox(this);
    t_alarm = new QLineEdit(this);
    // Matches the unchecked ChkAlarm: toggled fires on a change, so the connection below does not
    // set the first state.
    t_alarm->setEnabled(false);
    auto* alarmRow = new QHBoxLayout;
    alarmRow->addWidget(ChkAlarm);
    alarmRow->addWidget(t_alarm, 1);
    f->addRow(u"پخش ملودي هشدار :"_s, alarmRow);
    co_state = new QComboBox(this);
    // The one-letter code is the item's data and the caption is just for display. taskParams sends
    // the data and LoadReminder finds the item by it, so captions can change freely but codes
    // cannot.
    for (auto [code, caption] : {std::pair{"N", "شروع نشده"}, std::pair{"I", "در حال اجرا"},
                                 std::pair{"C", "تكميل شده"}, std::pair{"D", "به تعويق افتاده"}})
        co_state->addItem(QString::fromUtf8(caption), QString::fromLatin1(code));
    co_priority = new QComboBox(this);
    for (auto [code, caption] : {std::pair{"L", "پائين"}, std::pair{"N", "متوسط"}, std::pair{"H", "بالا"}})
        co_priority->addItem(QString::fromUtf8(caption), QString::fromLatin1(code));
    f->addRow(u"وضعيت :"_s, co_state);
    f->addRow(u"اولويت کاري :"_s, co_priority);
    T_Detail = new QPlainTextEdit(this);
    f->addRow(u"جزئيات :"_s, T_Detail);
    v->addLayout(f);

    auto* repeat = new QGroupBox(u"  تنظيم تکرار يادآوري "_s, this);
    auto* rv = new QVBoxLayout(repeat);
    RbOnce = new QRadioButton(u"اين يادآوري فقط يکبار و در تاريخ و ساعت خاصي به من تذکر داده شود"_s, repeat);
    rv->addWidget(RbOnce);
    auto* onceRow = new QFormLayout;
    T_DueDate = dateBox(repeat);
    T_DueTime = timeBox(repeat);
    onceRow->addRow(u"تاريخ يادآوري:"_s, T_DueDate);
    onceRow->addRow(u"ساعت :"_s, T_DueTime);
    rv->addLayout(onceRow);
    RbPeriodic =
        new QRadioButton(u"اين يادآوري بصورت دوره اي در تاريخ و زمانهاي خاص به من تذکر داده شود"_s, repeat);
    rv->addWidget(RbPeriodic);
    auto* periodRow = new QFormLayout;
    T_BDate = dateBox(repeat);
    T_EDate = dateBox(repeat);
    T_BTime = timeBox(repeat);
    periodRow->addRow(u"تاريخ شروع :"_s, T_BDate);
    periodRow->addRow(u"تاريخ پايان :"_s, T_EDate);
    periodRow->addRow(u"ساعت :"_s, T_BTime);
    rv->addLayout(periodRow);
    // The ids are the values of repeatChoice: 0 for once, 1 for periodic. Neither button is
    // checked at first, which makes the user pick one before CheckReminder passes.
    auto* repeatGroup = new QButtonGroup(this);
    repeatGroup->addButton(RbOnce, 0);
    repeatGroup->addButton(RbPeriodic, 1);
    auto* pattern = new QGroupBox(u" الگوي  تكرار ياد آوري   "_s, repeat);
    auto* pv = new QVBoxLayout(pattern);
    auto* kinds = new QHBoxLayout;
    // Radio buttons exclude each other within one parent, so daily/weekly under pattern and every
    // day/every N under the daily page form separate choices.
    RbDaily = new QRadioButton(u"روزانه"_s, pattern);
    RbWeekly = new QRadioButton(u"هفتگي"_s, pattern);
    RbDaily->setChecked(true);
    kinds->addWidget(RbDaily);
    kinds->addWidget(RbWeekly);
    pv->addLayout(kinds);
    // The pages are picked by position: daily has to be added first as 0 and weekly second as 1,
    // as the RbWeekly connection expects.
    Pattern = new QStackedWidget(pattern);
    auto* daily = new QWidget(Pattern);
    auto* dl = new QHBoxLayout(daily);
    RbEveryDay = new QRadioButton(u"هر روز"_s, daily);
    RbEveryN = new QRadioButton(u"هر"_s, daily);
    RbEveryDay->setChecked(true);
    t_day = new QSpinBox(daily);
    // Values 0 and 1 are allowed in the box, since LoadReminder writes 0 for an every-day
    // reminder. CheckReminder demands at least 2 when RbEveryN is chosen.
    t_day->setRange(0, 100);
    dl->addWidget(RbEveryDay);
    dl->addWidget(RbEveryN);
    dl->addWidget(t_day);
    dl->addWidget(new QLabel(u"روز يكبار"_s, daily));
    Pattern->addWidget(daily);
    auto* weekly = new QWidget(Pattern);
    auto* wl = new QVBoxLayout(weekly);
    auto* weeks = new QHBoxLayout;
    t_week = new QSpinBox(weekly);
    t_week->setRange(0, 52);
    t_week->setValue(1);
    weeks->addWidget(t_week);
    weeks->addWidget(new QLabel(u"هفته يكبار"_s, weekly));
    wl->addLayout(weeks);
    auto* days = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        Days[std::size_t(i)] = new QCheckBox(QString::fromUtf8(kDayCaptions[i]), weekly);
        days->addWidget(Days[std::size_t(i)]);
    }
    wl->addLayout(days);
    Pattern->addWidget(weekly);
    pv->addWidget(Pattern);
    rv->addWidget(pattern);
    v->addWidget(repeat);

    auto* bar = new QHBoxLayout;
    auto* save = new QPushButton(u"ثبت  Ctrl+S"_s, this);
    auto* cancel = new QPushButton(u"انصراف   Esc"_s, this);
    bar->addStretch();
    bar->addWidget(save);
    bar->addWidget(cancel);
    v->addLayout(bar);

    connect(repeatGroup, &QButtonGroup::idClicked, this, &TF_TaskReminder_NE::ChooseRepeat);
    // One signal is enough for both pages: choosing RbDaily unchecks RbWeekly, which toggles it
    // off and brings back page 0.
    connect(RbWeekly, &QRadioButton::toggled, this,
            [this](bool on) { Pattern->setCurrentIndex(on ? 1 : 0); });
    connect(ChkAlarm, &QCheckBox::toggled, t_alarm, &QWidget::setEnabled);
    connect(save, &QPushButton::clicked, this, &TF_TaskReminder_NE::B_SaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The picker gets the present text and this dialog as its owner. A null result leaves the
    // description as it was.
    connect(descPick, &QPushButton::clicked, this, [this] {
        constexpr int kDftReminder = 12; // the reminder texts' kind in the defined-values picker
        const QVariant chosen =
            CallFormOperation(kPickDefinedValueOperation, {kDftReminder, T_Des->text(),
                                                           QVariant::fromValue(static_cast<QObject*>(this))});
        if (!chosen.isNull())
            T_Des->setText(chosen.toString());
    });
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_S), [this] { B_SaveClick(); });
    // Comes last because it touches boxes from both repeat sections. With no choice made yet, it
    // disables both.
    enableChoice();
}

// Brings the enabled state in line with repeatChoice. For -1 neither comparison holds, so the once
// boxes and the periodic boxes are both off.
void TF_TaskReminder_NE::enableChoice()
{
    const int choice = repeatChoice();
    for (QWidget* w : {T_DueDate, T_DueTime})
        w->setEnabled(choice == 0);
    for (QWidget* w :
         {static_cast<QWidget*>(T_BDate), static_cast<QWidget*>(T_EDate), static_cast<QWidget*>(T_BTime),
          static_cast<QWidget*>(Pattern), static_cast<QWidget*>(RbDaily), static_cast<QWidget*>(RbWeekly)})
        w->setEnabled(choice == 1);
}

// Used for the user's click and by LoadReminder. A value other than 0 selects periodic.
void TF_TaskReminder_NE::ChooseRepeat(int choice)
{
    (choice == 0 ? RbOnce : RbPeriodic)->setChecked(true);
    // setChecked does not emit idClicked, so a choice made from code would otherwise leave the
    // boxes in their old enabled state.
    enableChoice();
}

// Returns 0 for once, 1 for periodic and -1 while nothing is chosen.
int TF_TaskReminder_NE::repeatChoice() const
{
    return RbOnce->isChecked() ? 0 : RbPeriodic->isChecked() ? 1 : -1;
}

// Prepares a new reminder with medium priority, not started, and both sections filled from now. It
// leaves the repeat choice open, so the user still has to pick once or periodic.
void TF_TaskReminder_NE::SetDefaultTimes(const QDateTime& now)
{
    co_priority->setCurrentIndex(co_priority->findData(u"N"_s));
    co_state->setCurrentIndex(co_state->findData(u"N"_s));
    const QString time = now.time().toString(u"hh:mm:ss"_s);
    T_DueDate->setText(DateToSolarStr(now.date()));
    T_DueTime->setText(time);
    T_BTime->setText(time);
    T_BDate->setText(DateToSolarStr(now.date()));
    // The suggested period covers three calendar days, today and the next two, because the end day
    // counts as well.
    T_EDate->setText(DateToSolarStr(now.date().addDays(2)));
}

// Returns false after any bad time, even one it has just replaced, so the user sees the new value
// before saving again.
bool TF_TaskReminder_NE::checkTime(QLineEdit* box)
{
    if (ValidReminderTime(box->text()))
        return true;
    // An incomplete time is replaced by the current one and the next save can pass. A full but
    // impossible one such as 25:00:00 stays in the box to be corrected.
    if (box->text().size() < 8)
        box->setText(clock().time().toString(u"hh:mm:ss"_s));
    ShowInfoAndFocus(kTimeMessage, box);
    return false;
}

// Stops at the first problem, with a message and mostly with the focus on the box at fault. Only
// the chosen repeat section is checked, so leftovers in the disabled one do not block saving.
// taskParams relies on these checks having passed.
bool TF_TaskReminder_NE::CheckReminder()
{
    if (T_Des->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"لطفاً شرح يادآوري را وارد كنيد."_s, T_Des);
        return false;
    }
    const int choice = repeatChoice();
    // Without this, taskParams would treat the missing choice as periodic, since it tests for 0
    // alone.
    if (choice < 0) {
        ShowInfoMessage(u"لطفاً زمان يادآوري را نتظيم نماييد."_s);
        return false;
    }
    if (choice == 0) {
        if (!ValidReminderDate(T_DueDate->text())) {
            ShowInfoAndFocus(u"لطفاً موعد مقرر را وارد كنيد."_s, T_DueDate);
            return false;
        }
        if (!checkTime(T_DueTime))
            return false;
    } else {
        if (!ValidReminderDate(T_BDate->text())) {
            ShowInfoAndFocus(u"لطفاً تاريخ يادآوري را به درستي وارد كنيد."_s, T_BDate);
            return false;
        }
        if (!ValidReminderDate(T_EDate->text())) {
            ShowInfoAndFocus(u"لطفاً تاريخ شروع را به درستي وارد كنيد."_s, T_EDate);
            return false;
        }
        // Comparing text works because both dates are written year first, then month, then day:
        // within one year, month 02 sorts before month 10. Equal dates are accepted, giving a
        // one-day period.
        if (T_EDate->text() < T_BDate->text()) {
            ShowInfoAndFocus(u"تاريخ پايان نمي تواند قبل از تاريخ شروع يادآوري باشد."_s, T_EDate);
            return false;
        }
        // Every 1 day is what RbEveryDay already means, so N starts at 2. The box is raised to 2
        // before the message, and a second save then passes with that value.
        if (RbDaily->isChecked() && RbEveryN->isChecked() && t_day->value() < 2) {
            t_day->setValue(2);
            ShowInfoAndFocus(
                u"لطفاً تعداد هر چند روز يك بار را وارد كنيد.\r\nاين مقدار مي توان بين 2 تا 100 باشد."_s,
                t_day);
            return false;
        }
        // The weekly page needs both a step of at least one week and a weekday; without a checked
        // day the pattern would name no day to fall on.
        if (RbWeekly->isChecked()) {
            if (t_week->value() < 1) {
                t_week->setValue(1);
                ShowInfoAndFocus(u"لطفاً تعداد هر چند هفته يك بار را وارد كنيد."_s, t_week);
                return false;
            }
            if (std::none_of(Days.begin(), Days.end(), [](const QCheckBox* c) { return c->isChecked(); })) {
                ShowInfoMessage(u"حداقل يك روز از هفته را براي تكرار يادآوري مشخص كنيد."_s);
                return false;
            }
        }
        if (!checkTime(T_BTime))
            return false;
    }
    // The alarm file applies to both repeat kinds, so it is checked after the branches. The text
    // just has to be non-blank; whether the file exists is not tested.
    if (ChkAlarm->isChecked() && t_alarm->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"لطفاً فايل زنگ هشدار را مشخص كنيد."_s, t_alarm);
        return false;
    }
    return true;
}

// Shared by the button and Ctrl+S. A refused check keeps the dialog open with its input intact.
void TF_TaskReminder_NE::B_SaveClick()
{
    if (CheckReminder())
        accept();
}

// Turns the boxes into parameters for NewTask;1 and, with UserCode exchanged for TaskId,
// Edit_Task;1. Call it after the dialog was accepted: it repeats no checks. The keys are not
// spelled like the columns LoadReminder reads, for example TR_EduDate here and TR_DueDate there,
// so the two sets cannot be merged.
engine::Params TF_TaskReminder_NE::taskParams() const
{
    // At most one of once, weekly and everyDay is true. When none is, the reminder repeats every N
    // days.
    const bool once = repeatChoice() == 0;
    const bool weekly = !once && RbWeekly->isChecked();
    const bool everyDay = !once && !weekly && RbEveryDay->isChecked();
    // A once reminder has one date box, so its begin and due dates are the same day. That makes
    // the day range in readReminders match exactly that day.
    const QDate begin = SolarStrToDate(once ? T_DueDate->text() : T_BDate->text()).date();
    const QDate due = SolarStrToDate(once ? T_DueDate->text() : T_EDate->text()).date();
    // Rc_EveryDay carries the number of weeks and Rc_Every the number of days. Every 3 days gives
    // kind d, Rc_Every 3, Rc_EveryDay 0 and seven zero day flags; every 2 weeks gives kind w,
    // Rc_EveryDay 2, Rc_Every 0 and the checked days. A once reminder also has kind d, but
    // Rc_IsActive 0. The time is cut to hh:mm, so 08:30:45 is sent as 08:30. With the alarm off,
    // the path is a null of string type.
    engine::Params p{{u"UserCode"_s, CurrentUserCode.toInt()},
                     {u"TR_Desc"_s, T_Des->text().trimmed()},
                     {u"TR_Status"_s, co_state->currentData().toString()},
                     {u"TR_Priority"_s, co_priority->currentData().toString()},
                     {u"TR_Reminder"_s, ChkAlarm->isChecked() ? 1 : 0},
                     {u"TR_AlaramPAth"_s, ChkAlarm->isChecked() ? QVariant(t_alarm->text().trimmed())
                                                                : QVariant(QMetaType::fromType<QString>())},
                     {u"TR_Detail"_s, T_Detail->toPlainText()},
                     {u"TR_BeginDate"_s, begin},
                     {u"TR_EduDate"_s, due},
                     {u"TR_Time"_s, (once ? T_DueTime : T_BTime)->text().left(5)},
                     {u"Rc_IsActive"_s, once ? 0 : 1},
                     {u"Rc_Kind"_s, weekly ? u"w"_s : u"d"_s},
                     {u"Rc_EveryDay"_s, weekly ? t_week->value() : 0},
                     {u"Rc_Every"_s, !once && !weekly && !everyDay ? t_day->value() : 0}};
    // Every day is expressed as seven ones. Zeros with kind d mean every N days or once, and
    // LoadReminder tells the patterns apart by these flags.
    for (int i = 0; i < 7; ++i)
        p.insert(QLatin1String(kDayColumns[i]), weekly     ? (Days[std::size_t(i)]->isChecked() ? 1 : 0)
                                                : everyDay ? 1
                                                           : 0);
    return p;
}

// Reverses taskParams for a stored row. It expects a freshly built editor, as it fills just the
// section that applies and leaves the other one's boxes alone.
void TF_TaskReminder_NE::LoadReminder(const QVariantMap& fields)
{
    // Keys in any case: PostgreSQL gives the column names in lower case.
    QVariantMap row;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        row.insert(it.key().toLower(), it.value());
    T_Des->setText(row.value(u"tr_desc"_s).toString());
    T_Detail->setPlainText(row.value(u"tr_detail"_s).toString());
    t_alarm->setText(row.value(u"tr_riminderalarm"_s).toString());
    // Checking the box also enables t_alarm through the toggled connection.
    ChkAlarm->setChecked(row.value(u"tr_riminder"_s).toInt() == 1);
    // findData returns -1 for an unknown code; raising that to 0 selects N, the same fallback that
    // statusText shows in the list.
    co_state->setCurrentIndex(
        std::max(0, co_state->findData(row.value(u"tr_status"_s).toString().trimmed())));
    co_priority->setCurrentIndex(
        std::max(0, co_priority->findData(row.value(u"tr_priority"_s).toString().trimmed())));
    // Restores the seconds that taskParams cut off, as the mask and ValidReminderTime want eight
    // characters: 08:30 becomes 08:30:00.
    const QString time = row.value(u"tr_time"_s).toString() + u":00"_s;
    const QString begin = DateToSolarStr(storedDate(row.value(u"tr_begindate"_s)));
    const QString due = DateToSolarStr(storedDate(row.value(u"tr_duedate"_s)));
    // A reminder without a repetition row has null here, which converts to 0 and loads as a once
    // reminder.
    if (row.value(u"rc_isactive"_s).toInt() == 1) {
        ChooseRepeat(1);
        T_BDate->setText(begin);
        T_EDate->setText(due);
        T_BTime->setText(time);
        const bool weekly = row.value(u"rc_kind"_s).toString().trimmed() == u"w";
        (weekly ? RbWeekly : RbDaily)->setChecked(true);
        bool all = true;
        // Gathers whether all seven flags are set while filling the boxes. For a daily reminder
        // the boxes stay clear, so switching it to weekly starts with no days chosen.
        for (int i = 0; i < 7; ++i) {
            const bool on = row.value(QString::fromLatin1(kDayColumns[i]).toLower()).toInt() == 1;
            all = all && on;
            Days[std::size_t(i)]->setChecked(weekly && on);
        }
        // For weekly, Rc_EveryDay is the week step. For daily, seven set flags mean every day;
        // otherwise Rc_Every holds the day step, so 3 with zero flags loads as every 3 days.
        if (weekly) {
            t_week->setValue(row.value(u"rc_everyday"_s).toInt());
        } else if (all) {
            RbEveryDay->setChecked(true);
            t_day->setValue(0);
        } else {
            RbEveryN->setChecked(true);
            t_day->setValue(row.value(u"rc_every"_s).toInt());
        }
    } else {
        // Begin and due are stored equal for a once reminder, so the begin date alone fills the
        // box.
        ChooseRepeat(0);
        T_DueDate->setText(begin);
        T_DueTime->setText(time);
    }
}

// ---- List ------------------------------------------------------------------------------------------

TF_TaskReminder::TF_TaskReminder(QWidget* parent) : QDialog(parent)
{
    setObjectName(kReminderListForm);
    setWindowTitle(u"يادآوري ها"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Has to be set before the first fill below, which asks it for today. Replacing it afterwards
    // affects later fills and new editors, not the rows already shown.
    clock = [] { return QDateTime::currentDateTime(); };
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(
        u"   توجه : موارد يادآوري بر حسب هر کاربر تنظيم مي گردد و هر يادآوري فقط به کاربر خودش تذکر داده مي شود        "_s,
        this));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"نام كاربر :"_s, this));
    LbUser = new QLabel(this);
    top->addWidget(LbUser);
    top->addWidget(new QLabel(u"فيلتر بر حسب تاريخ:"_s, this));
    T_Filter = dateBox(this);
    top->addWidget(T_Filter);
    auto* filter = new QPushButton(u"فيلتر"_s, this);
    auto* all = new QPushButton(u"همه"_s, this);
    top->addWidget(filter);
    top->addWidget(all);
    top->addStretch();
    v->addLayout(top);
    // Each column names the result field it shows; the first two turn the stored code into a
    // caption. The other fields of the query stay in the rows, where EditClick and DeleteClick
    // find them.
    Rows =
        new gridkit::ListRows({{u"اولويت"_s, u"TR_Priority"_s, gridkit::ListRows::Kind::Text, priorityText},
                               {u"وضعيت"_s, u"TR_Status"_s, gridkit::ListRows::Kind::Text, statusText},
                               {u"ساعت"_s, u"TR_Time"_s},
                               {u"تاريخ مقرر"_s, u"F_DDate"_s},
                               {u"تاريخ شروع"_s, u"F_BDate"_s},
                               {u"شرح"_s, u"TR_Desc"_s}},
                              {}, this);
    Grid = new QTableView(this);
    // The model is attached directly, with no sorting proxy, so a grid row number is also the
    // index into Rows. EditClick and DeleteClick depend on this.
    Grid->setModel(Rows);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(Grid, 1);
    auto* bar = new QHBoxLayout;
    auto* bNew = new QPushButton(u"ايجاد  F2"_s, this);
    auto* bEdit = new QPushButton(u"اصلاح  F4"_s, this);
    auto* bDel = new QPushButton(u"حذف  F3"_s, this);
    auto* bBack = new QPushButton(u"بازگشت  Esc"_s, this);
    for (QPushButton* b : {bNew, bEdit, bDel, bBack})
        bar->addWidget(b);
    v->addLayout(bar);
    connect(filter, &QPushButton::clicked, this, &TF_TaskReminder::FilterClick);
    connect(all, &QPushButton::clicked, this, &TF_TaskReminder::ShowAllClick);
    connect(bNew, &QPushButton::clicked, this, &TF_TaskReminder::NewClick);
    connect(bEdit, &QPushButton::clicked, this, &TF_TaskReminder::EditClick);
    connect(bDel, &QPushButton::clicked, this, &TF_TaskReminder::DeleteClick);
    connect(bBack, &QPushButton::clicked, this, &QDialog::reject);
    addFormShortcut(this, Qt::Key_F6, [this] { FilterClick(); });
    // Delete clears the filter here and removes nothing; deleting a reminder is on F3.
    addFormShortcut(this, Qt::Key_Delete, [this] { ShowAllClick(); });
    addFormShortcut(this, Qt::Key_F2, [this] { NewClick(); });
    addFormShortcut(this, Qt::Key_F4, [this] { EditClick(); });
    addFormShortcut(this, Qt::Key_F3, [this] { DeleteClick(); });
    // Without a connection the window still opens, with an empty user name and an empty grid. With
    // one, it starts on today's reminders and shows today in the filter box.
    if (FDM1 && FDM1->MSConnection1 && FDM1->MSConnection1->connected()) {
        TMSQuery q(*FDM1->MSConnection1);
        q.setSqlText(uR"sql(SELECT User_famil, User_code FROM Users WHERE User_code = :UserCode)sql"_s);
        q.setParam(u"UserCode"_s, CurrentUserCode.toInt());
        q.open();
        LbUser->setText(q.isEmpty() ? QString() : q.fieldByName(u"User_famil"_s).asString());
        const QDate today = clock().date();
        T_Filter->setText(DateToSolarStr(today));
        FillDayReminders(today);
        gridkit::applyCurrentGridStyle(*this);
    }
}

// Returns the current user's reminders, those whose period includes the day, or all of them when
// no day is given. It does not look at the repetition pattern, which FillDayReminders applies
// afterwards. The left join keeps reminders that have no Task_Recu row; their Rc_Row is null.
engine::ResultSet TF_TaskReminder::readReminders(const std::optional<QDate>& day) const
{
    TMSQuery q(*FDM1->MSConnection1);
    // The day and the user travel as bound values, never as text in the workstation's date format.
    q.setSqlText(uR"sql(
        SELECT R.RowId, R.UserCode, R.TR_Desc, PDate(R.TR_BeginDate) AS F_BDate, PDate(R.TR_DueDate) AS F_DDate,
               R.TR_BeginDate, R.TR_DueDate, R.TR_Time, R.TR_Status, R.TR_Priority, R.TR_Riminder, R.TR_Detail,
               R.TR_RiminderAlarm, C.TR_ID AS Rc_Row, C.Rc_IsActive, C.Rc_Kind, C.Rc_Every, C.Rc_EveryDay,
               C.Rc_Day_Sa, C.Rc_Day_Sun, C.Rc_Day_Mo, C.Rc_Day_Tu, C.Rc_Day_We, C.Rc_Day_Th, C.Rc_Day_Fr
        FROM TaskRemider R LEFT JOIN Task_Recu C ON C.TR_ID = R.RowId
        WHERE R.UserCode = :UserCode AND (:AnyDay = 1 OR (R.TR_BeginDate <= :Day AND R.TR_DueDate >= :Day))
        ORDER BY R.TR_Time, R.RowId)sql"_s);
    q.setParam(u"UserCode"_s, CurrentUserCode.toInt());
    // A value of 1 makes the OR true for each row and so switches the day condition off.
    q.setParam(u"AnyDay"_s, day ? 0 : 1);
    // Midnight of the day is compared with both ends inclusively, so a reminder that begins or
    // ends on that day is found.
    q.setParam(u"Day"_s, day ? day->toString(u"yyyy-MM-dd 00:00:00"_s) : QString());
    q.open();
    return q.rows();
}

// Shows the reminders that really fall on the day. The query limits them by period, and
// ReminderFallsOn then applies the repetition: a weekly reminder running all month passes the
// query on each day but is kept on its matching days. The day is remembered first so that refill
// can repeat the same view.
void TF_TaskReminder::FillDayReminders(const QDate& day)
{
    m_day = day;
    engine::ResultSet all = readReminders(day);
    engine::ResultSet shown;
    // The columns are copied even if no row is kept, because the fields are looked up by name.
    shown.columns = all.columns;
    // PostgreSQL gives the column names in lower case.
    const auto col = [&all](const char* name) {
        for (int i = 0; i < all.columns.size(); ++i)
            if (all.columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // Read once before the loop, so that all rows are judged against the same today even around
    // midnight.
    const QDate today = clock().date();
    for (const auto& r : all.rows) {
        sp::ReminderDays days{
            storedDate(r.value(col("TR_BeginDate"))), storedDate(r.value(col("TR_DueDate"))), {}};
        // Rc_Row is the joined table's own key, so null means there is no repetition row. The
        // repetition is then left unset, which differs from one that is present but inactive.
        if (!r.value(col("Rc_Row")).isNull()) {
            sp::ReminderRepetition rep;
            rep.active = r.value(col("Rc_IsActive")).toInt() == 1;
            rep.kind = r.value(col("Rc_Kind")).toString().trimmed();
            rep.every = r.value(col("Rc_Every")).toInt();
            // As in taskParams, Rc_EveryDay is the step in weeks and Rc_Every the step in days.
            rep.everyWeeks = r.value(col("Rc_EveryDay")).toInt();
            for (int i = 0; i < 7; ++i)
                rep.days[std::size_t(i)] = r.value(col(kDayColumns[i])).toInt() == 1;
            days.repetition = rep;
        }
        if (sp::ReminderFallsOn(days, day, today))
            shown.rows.push_back(r);
    }
    Rows->setRows(std::move(shown));
}

// Forgetting the day makes refill come back to the full list. Reminders are shown here whatever
// their period or pattern.
void TF_TaskReminder::ShowAllClick()
{
    m_day.reset();
    Rows->setRows(readReminders(std::nullopt));
}

// A refused date leaves both the rows and the remembered day unchanged, and selects the text for
// retyping.
void TF_TaskReminder::FilterClick()
{
    const QString text = T_Filter->text();
    if (!ValidReminderDate(text)) {
        ShowInfoAndFocus(u"لطفا تاريخ را بدرستي وارد کنيد"_s, T_Filter);
        T_Filter->selectAll();
        return;
    }
    FillDayReminders(SolarStrToDate(text).date());
}

// Repeats the last view from the remembered day, not from T_Filter, whose text may have been
// edited without pressing the filter button.
void TF_TaskReminder::refill()
{
    if (m_day)
        FillDayReminders(*m_day);
    else
        ShowAllClick();
}

void TF_TaskReminder::afterChange()
{
    refreshReminderTimers();
}

int TF_TaskReminder::shownCount() const
{
    return Rows->rowCount();
}

QVariant TF_TaskReminder::shownValue(int row, const QString& field) const
{
    return Rows->value(row, field);
}

// Makes the row current, which is what EditClick and DeleteClick act on. Rows run from 0 to the
// row count less one; outside that the selection is kept and false returned.
bool TF_TaskReminder::selectRow(int row)
{
    if (row < 0 || row >= Rows->rowCount())
        return false;
    Grid->setCurrentIndex(Rows->index(row, 0));
    return true;
}

// Cancelling the editor ends here with no server call, refill or timer refresh.
void TF_TaskReminder::NewClick()
{
    TF_TaskReminder_NE editor(this);
    editor.clock = clock;
    editor.SetDefaultTimes(clock());
    if (ModalRunner::exec(editor) != QDialog::Accepted)
        return;
    // Just TaskCreated counts as success; the refusal code and the fallback share one text.
    const auto outcome = CallServer({kReminderListForm, u"NewTask;1"_s, editor.taskParams()},
                                    Refusals<>{{{sp::TaskRefused, u"رويکرد خطا در ثبت داده ها."_s}},
                                               u"رويکرد خطا در ثبت داده ها."_s,
                                               [](int code) { return code == sp::TaskCreated; }});
    if (outcome.succeeded()) {
        // The view keeps its day, so a new reminder that does not fall on it is stored but not
        // visible until the filter changes.
        refill();
        ShowInfoMessage(u"عمل درج يادآوري بدرستي انجام شد."_s);
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
    afterChange();
}

void TF_TaskReminder::EditClick()
{
    const QModelIndex current = Grid->currentIndex();
    if (Rows->rowCount() == 0 || !current.isValid()) {
        ShowInfoMessage(u"داده اي براي اصلاح وجود ندارد."_s);
        return;
    }
    // Taken before the editor opens, so the call goes to the reminder that was loaded, whatever
    // happens to the grid's selection.
    SelectTaskID = Rows->value(current.row(), u"RowId"_s).toLongLong();
    QVariantMap row;
    // Copies the whole row, hidden fields included, because the editor needs the repetition
    // columns that the grid does not show.
    for (int c = 0; c < Rows->rows().columns.size(); ++c)
        row.insert(Rows->rows().columns[c].toLower(), Rows->rows().rows[current.row()].value(c));
    TF_TaskReminder_NE editor(this);
    editor.clock = clock;
    editor.LoadReminder(row);
    if (ModalRunner::exec(editor) != QDialog::Accepted)
        return;
    engine::Params p = editor.taskParams();
    // The edit call identifies the reminder by TaskId, so the user code that taskParams adds for
    // new reminders is taken out.
    p.remove(u"UserCode"_s);
    p.insert(u"TaskId"_s, SelectTaskID);
    // The reminder and its repetition change together; one deleted elsewhere stores nothing.
    const auto outcome = CallServer({kReminderListForm, u"Edit_Task;1"_s, p},
                                    Refusals<>{{{sp::TaskMissing, u"يادآوري مورد نظر در شبکه حذف شده است."_s},
                                                {sp::TaskRefused, u"رويکرد خطا در ثبت داده ها."_s}},
                                               u"رويکرد خطا در ثبت داده ها."_s,
                                               [](int code) { return code == sp::TaskEdited; }});
    // Runs after a refusal too: if the reminder was deleted elsewhere, its row has to leave the
    // grid.
    refill();
    if (outcome.succeeded())
        ShowInfoMessage(u"اصلاح با موفقيت انجام شد."_s);
    else if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    afterChange();
}

// Deletes the current row's reminder after a yes; any other answer changes nothing.
void TF_TaskReminder::DeleteClick()
{
    const QModelIndex current = Grid->currentIndex();
    if (Rows->rowCount() == 0 || !current.isValid()) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد."_s);
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف هستيد ؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const auto outcome =
        RunServerCall({kReminderListForm,
                       u"Del_Task;1"_s,
                       {{u"TaskId"_s, Rows->value(current.row(), u"RowId"_s).toLongLong()}}});
    // Any text from the call is shown first, then the list is read again whatever the outcome, so
    // the grid shows what is stored now.
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    refill();
    afterChange();
}

// ---- Due reminder dialog ---------------------------------------------------------------------------

TF_ViewReminder::TF_ViewReminder(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"F_ViewReminder"_s);
    setWindowTitle(u"يادآوري"_s);
    setLayoutDirection(Qt::RightToLeft);
    // The result the opener reads: minutes until the next reminder, 0 for none. Starting at 0
    // makes a cancelled dialog count as no repeat.
    setProperty("Minutes", 0);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    E_Desc = new QLineEdit(this);
    E_Detail = new QPlainTextEdit(this);
    E_Time = new QLineEdit(this);
    for (QWidget* w : {static_cast<QWidget*>(E_Desc), static_cast<QWidget*>(E_Time)})
        static_cast<QLineEdit*>(w)->setReadOnly(true);
    E_Detail->setReadOnly(true);
    f->addRow(u"شرح :"_s, E_Desc);
    f->addRow(u"توضيحات :"_s, E_Detail);
    f->addRow(u"زمان :"_s, E_Time);
    v->addLayout(f);
    auto* group = new QGroupBox(u" تنظيم تکرار يادآوري "_s, this);
    auto* gv = new QVBoxLayout(group);
    RbRemember = new QRadioButton(u"زمان يادآوري را بخاطر مي سپارم.  بنابراين تکرار لازم نيست."_s, group);
    RbRemember->setChecked(true);
    RbAgain = new QRadioButton(
        u"لطفاً ظرف زمان                   دقيقه ديگر مجدداً اين مطلب را به من يادآوري کن."_s, group);
    E_Count = new QLineEdit(u"1"_s, group);
    // Limits typing to whole numbers from 0 to 100000. An empty box can still be submitted, so
    // B_OkClick tests for it.
    E_Count->setValidator(new QIntValidator(0, 100000, E_Count));
    gv->addWidget(RbRemember);
    auto* again = new QHBoxLayout;
    again->addWidget(RbAgain, 1);
    again->addWidget(E_Count);
    gv->addLayout(again);
    v->addWidget(group);
    auto* bar = new QHBoxLayout;
    auto* ok = new QPushButton(u"تائيد"_s, this);
    auto* cancel = new QPushButton(u"انصراف"_s, this);
    bar->addStretch();
    bar->addWidget(ok);
    bar->addWidget(cancel);
    v->addLayout(bar);
    connect(ok, &QPushButton::clicked, this, &TF_ViewReminder::B_OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies a preset into its box as soon as the property is set, so the order of the presets does
// not matter. Names are compared with exact case: TR_Desc, but Tr_Detail and Tr_Time. Other names,
// such as Minutes, pass through to QDialog.
bool TF_ViewReminder::event(QEvent* e)
{
    // The opener presets the reminder as properties of the dialog.
    if (e->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
        if (name == "TR_Desc")
            E_Desc->setText(property(name).toString());
        else if (name == "Tr_Detail")
            E_Detail->setPlainText(property(name).toString());
        else if (name == "Tr_Time")
            E_Time->setText(property(name).toString());
    }
    return QDialog::event(e);
}

// The count matters only with RbAgain. With 15 in the box, RbAgain gives Minutes 15, while
// RbRemember gives 0 whatever the box holds.
void TF_ViewReminder::B_OkClick()
{
    if (RbAgain->isChecked() && E_Count->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"لطفا ظرف زمان را به دقيقه وارد کنيد"_s, E_Count);
        return;
    }
    // Set before accept, so the value is in place when the opener gets control back.
    setProperty("Minutes", RbAgain->isChecked() ? E_Count->text().toInt() : 0);
    accept();
}

// Makes the three dialogs available by class name. Each factory passes the owner on as the parent,
// which then deletes the dialog with itself.
void registerTaskReminderForms()
{
    RegisterFormClass(u"TF_TaskReminder"_s, [](QWidget* owner) { return new TF_TaskReminder(owner); });
    RegisterFormClass(u"TF_TaskReminder_NE"_s, [](QWidget* owner) { return new TF_TaskReminder_NE(owner); });
    RegisterFormClass(u"TF_ViewReminder"_s, [](QWidget* owner) { return new TF_ViewReminder(owner); });
}

} // namespace parties
