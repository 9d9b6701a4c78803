/*
 * Checks whether an employee's contract allows work to be entered, and runs the dialog that
 * records one month's work under one contract. Choosing a contract loads its terms and month list;
 * choosing a month loads its stored row into the number boxes, and a change in a box recalculates
 * the duty and time labels. The create and correct buttons each work in two clicks: the first
 * opens the boxes, the second validates, sends the values to the server and returns to browsing.
 * Times are held and stored in minutes and split into hours and minutes only for the boxes and
 * labels.
 */
#include "USum_Work.h"

#include "PayrollData.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "server/payroll/WorkProcedures.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

// These captions are used when the buttons are built and again by setEditing, which swaps the
// active button to the save caption and puts its own caption back afterwards.
const QString kWorkCreate = u"ايجاد"_s;
const QString kCorrect = u"اصلاح"_s;
const QString kSave = u"ثبت"_s;

// Days as hours:minutes of the contract's day.
QString daysAsTime(int days, int minutesPerDay)
{
    // The factor is minutes, not hours: 3 days of a 440-minute day give 1320 minutes, which is 22
    // hours.
    return clockText(days * minutesPerDay);
}

} // namespace

// Runs the checks in a fixed order and stops at the first that fails, so the user sees one message
// at a time. The contract is checked first, then the caller's own condition, then the person's end
// date and active flag.
bool checkContractOpening(const QString& code, const std::function<bool()>& rightBetween)
{
    const engine::ResultSet p =
        fetchRows(uR"sql(SELECT P_IsActice, P_FWDate, P_LastAgreeID FROM Personnel WHERE P_Code = :C)sql"_s,
                  {{u"C"_s, code}});
    // An unknown code is refused without a message; the later refusals made here do explain
    // themselves.
    if (p.isEmpty())
        return false;
    // Descending AgreeID puts the contract with the highest number in row 0, and only that one is
    // examined, even if the employee has older complete contracts.
    const engine::ResultSet c = fetchRows(uR"sql(SELECT WorkTimeInKind, PaySalaryInKind FROM P_Agreement
        WHERE P_Code = :C ORDER BY AgreeID DESC)sql"_s,
                                          {{u"C"_s, code}});
    if (c.isEmpty()) {
        ShowInfoMessage(u"هيچ قراردادي براي اين پرسنل ثبت نشده است."_s);
        return false;
    }
    // A NULL column converts to 0 as well, so a work time that was never filled in is refused just
    // like an explicit zero. The base wage below is tested the same way.
    if (c.rows[0].value(0).toLongLong() == 0) {
        ShowInfoMessage(
            u"در قرارداد پرسنل، ساعت کاري او مشخص نشده است\r\nدر ابتدا مشخصات قراداد را تکميل نماييد"_s);
        return false;
    }
    if (c.rows[0].value(1).toLongLong() == 0) {
        ShowInfoMessage(
            u"در قرارداد پرسنل، مزد مبناي او مشخص نشده است\r\nدر ابتدا مشخصات قراداد را تکميل نماييد"_s);
        return false;
    }
    // An empty function skips this step. When the callback returns false nothing is shown here, so
    // a callback that wants the user to know the reason must show it itself.
    if (rightBetween && !rightBetween())
        return false;
    // The end date is not compared with today: any text other than blanks refuses the employee,
    // including a date still to come.
    if (!p.rows[0].value(1).toString().trimmed().isEmpty()) {
        ShowInfoMessage(u"اين پرسنل داراي تاريخ پايان کار است"_s);
        return false;
    }
    if (p.rows[0].value(0).toInt() == 0) {
        ShowInfoMessage(u"اين فرد جزء پرسنل فعال نمي باشد"_s);
        return false;
    }
    return true;
}

bool canEnterMonthlyWork(const QString& code)
{
    // The empty braces make an empty std::function, so only the built-in checks run, with no extra
    // condition between the contract and the person.
    return checkContractOpening(code, {});
}

// Collects the employee's payroll months as year * 100 + month, so year 1402 and month 7 become
// 140207. contractChanged passes the set to contractMonths in this form, so the two must keep the
// same encoding.
QSet<int> paidMonths(const QString& code)
{
    QSet<int> paid;
    // A row whose Payroll_S_A_Num is NULL is left out too, because the comparison is then not
    // true. Several payrolls for the same month collapse into one entry of the set.
    for (const engine::Row& p : fetchRows(uR"sql(SELECT R.PayRoll_Year, R.Payroll_Month FROM P_Detail D
            JOIN PayRoll R ON R.Payroll_ID = D.P_ID WHERE D.P_Code = :C AND R.Payroll_S_A_Num > -1)sql"_s,
                                          {{u"C"_s, code}})
                                    .rows)
        paid.insert(p.value(0).toInt() * 100 + p.value(1).toInt());
    return paid;
}

TFSum_Work::TFSum_Work(const QString& code, const QString& name, QWidget* parent)
    : QDialog(parent), m_code(code)
{
    setObjectName(u"FSum_Work"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"ورود عملکرد ماهيانه پرسنل"_s);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(u"نام پرسنل: "_s + name), 0, 0);
    head->addWidget(new QLabel(u"تاريخ امروز: "_s + DateToSolarStr(QDate::currentDate())), 0, 1);
    head->addWidget(new QLabel(u"قراردادها :"_s), 1, 0);
    CbContract = new QComboBox(this);
    CbContract->setObjectName(u"CbContract"_s);
    head->addWidget(CbContract, 1, 1);
    LbKind = new QLabel(this);
    LbStart = new QLabel(this);
    LbEnd = new QLabel(this);
    head->addWidget(new QLabel(u"نوع قرارداد :"_s), 2, 0);
    head->addWidget(LbKind, 2, 1);
    head->addWidget(new QLabel(u"شروع قرارداد :"_s), 3, 0);
    head->addWidget(LbStart, 3, 1);
    head->addWidget(new QLabel(u"پايان قرارداد :"_s), 4, 0);
    head->addWidget(LbEnd, 4, 1);

    auto* months = new QGroupBox(u"ليست ماههاي مربوطه"_s, this);
    auto* ml = new QVBoxLayout(months);
    LbMonths = new QListWidget(months);
    LbMonths->setObjectName(u"LbMonths"_s);
    ml->addWidget(LbMonths, 1);
    auto* mf = new QFormLayout;
    LbMonthStart = new QLabel(months);
    LbMonthEnd = new QLabel(months);
    LbDays = new QLabel(months);
    LbFridays = new QLabel(months);
    mf->addRow(u"شروع ماه :"_s, LbMonthStart);
    mf->addRow(u"پــايان ماه :"_s, LbMonthEnd);
    mf->addRow(u"تعداد روزهاي اين ماه :"_s, LbDays);
    mf->addRow(u"تعداد روزهاي جمعه اين ماه :"_s, LbFridays);
    ml->addLayout(mf);

    Pages = new QStackedWidget(this);
    auto* monthly = new QWidget(Pages);
    auto* mp = new QFormLayout(monthly);
    SpHolidays = numberBox(monthly, u"SpHolidays"_s, 31);
    mp->addRow(u"تعداد روزهاي تعطيل رسمي (غير از جمعه) : "_s, SpHolidays);
    LbDutyDays = new QLabel(monthly);
    LbDutyDays->setObjectName(u"LbDutyDays"_s);
    LbDutyTime = new QLabel(monthly);
    LbDutyTime->setObjectName(u"LbDutyTime"_s);
    mp->addRow(u"تعداد روز موظفي در ماه :"_s, LbDutyDays);
    mp->addRow(u"حضور موظفي در ماه :"_s, LbDutyTime);
    // The box and label pointers are taken by reference because the lambda creates the widgets and
    // stores them in the dialog's members. Passing them by value would leave the members unset.
    const auto daysRow = [&](const QString& label, QSpinBox*& box, QLabel*& time, const QString& objName) {
        box = numberBox(monthly, objName, 31);
        time = new QLabel(monthly);
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(time);
        row->addStretch();
        mp->addRow(label, row);
    };
    daysRow(u"تعداد  روز حضور:"_s, SpPresent, LbPresentTime, u"SpPresent"_s);
    daysRow(u"تعداد روز غيبت:"_s, SpAbsent, LbAbsentTime, u"SpAbsent"_s);
    daysRow(u"تعداد روز مرخصي :"_s, SpLeave, LbLeaveTime, u"SpLeave"_s);
    // One duration is split over two boxes whose object names are the base name plus H and M, for
    // example SpOverH and SpOverM. The minutes limit is 59, so larger amounts have to be carried
    // into the hours.
    const auto timeRow = [&](const QString& label, QSpinBox*& h, QSpinBox*& m, const QString& objName) {
        h = numberBox(monthly, objName + u"H"_s, 999);
        m = numberBox(monthly, objName + u"M"_s, 59);
        mp->addRow(label, timePair(h, m));
    };
    timeRow(u"اضافه کار ساعتي :"_s, SpOverH, SpOverM, u"SpOver"_s);
    timeRow(u"کسر کار ساعتي :"_s, SpDeficitH, SpDeficitM, u"SpDeficit"_s);
    timeRow(u"مرخصي ساعتي :"_s, SpLeaveH, SpLeaveM, u"SpHourlyLeave"_s);
    timeRow(u"تعطيل کاري ساعتي:"_s, SpHolidayWorkH, SpHolidayWorkM, u"SpHolidayWork"_s);
    Pages->addWidget(monthly);

    auto* daily = new QWidget(Pages);
    auto* dp = new QFormLayout(daily);
    SpDPresent = numberBox(daily, u"SpDPresent"_s, 31);
    LbDayDuty = new QLabel(daily);
    dp->addRow(u"تعداد روز حضور :"_s, SpDPresent);
    dp->addRow(u"حضور موظفي در روز:"_s, LbDayDuty);
    // The order in which pages are added matters: monthly is 0, daily is 1 and hourly is 2, and
    // contractChanged and setEditing rely on these numbers.
    Pages->addWidget(daily);

    auto* hourly = new QWidget(Pages);
    auto* hp = new QFormLayout(hourly);
    SpHDays = numberBox(hourly, u"SpHDays"_s, 31);
    SpHHours = numberBox(hourly, u"SpHHours"_s, 744);
    SpHMinutes = numberBox(hourly, u"SpHMinutes"_s, 59);
    hp->addRow(u"تعداد روز مشمول بيمه:"_s, SpHDays);
    hp->addRow(u"تعداد ساعات حضور :"_s, timePair(SpHHours, SpHMinutes));
    Pages->addWidget(hourly);

    BtnNew = new QPushButton(kWorkCreate, this);
    BtnNew->setObjectName(u"BtnNew"_s);
    BtnEdit = new QPushButton(kCorrect, this);
    BtnEdit->setObjectName(u"BtnEdit"_s);
    BtnBack = new QPushButton(u"بازگشت  Esc"_s, this);
    auto* help = new QPushButton(u"راهنما"_s, this);
    connect(BtnNew, &QPushButton::clicked, this, &TFSum_Work::NewClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TFSum_Work::EditClick);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    // The help text explains how Fridays are entered. Its example keeps the total equal to the
    // duty days: with 26 duty days and one absence, the Friday of that week is also entered as
    // absent, giving 24 present and 2 absent.
    connect(help, &QPushButton::clicked, this, [] {
        ShowInfoMessage(
            u"جمعه هر هفته فقط وقتي پرداخت مي شود که پرسنل شش روز کاري آن هفته را حاضر يا در مرخصي باشد؛ در هفته اي که روز غيبت دارد جمعه را نيز غيبت وارد کنيد (مثلا 26 روز موظفي با يک روز غيبت: 24 روز حضور و 2 روز غيبت).\r\nجمعه اي که ميان روزهاي مرخصي باشد روز مرخصي است (مرخصي چهارشنبه تا يکشنبه 4 روز است)."_s);
    });

    auto* body = new QHBoxLayout;
    body->addWidget(months, 1);
    body->addWidget(Pages, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(BtnNew);
    buttons->addWidget(BtnEdit);
    buttons->addWidget(BtnBack);
    auto* root = new QVBoxLayout(this);
    root->addLayout(head);
    root->addLayout(body, 1);
    root->addLayout(buttons);

    // The connections come after all widgets exist, since the slots write to them, and before
    // loadContracts, since the first month is loaded through the list's currentRowChanged signal.
    connect(CbContract, &QComboBox::currentIndexChanged, this, &TFSum_Work::contractChanged);
    connect(LbMonths, &QListWidget::currentRowChanged, this, &TFSum_Work::monthChanged);
    for (QSpinBox* s : entryBoxes())
        connect(s, &QSpinBox::valueChanged, this, &TFSum_Work::recompute);
    loadContracts();
}

// The one list of number boxes across all three pages. Clearing, signal blocking, enabling and the
// link to recompute all loop over it, so a new box must be added here or it will keep old values
// and stay out of the edit mode.
QList<QSpinBox*> TFSum_Work::entryBoxes() const
{
    return {SpHolidays, SpPresent,  SpAbsent, SpLeave,   SpOverH,        SpOverM,
            SpDeficitH, SpDeficitM, SpLeaveH, SpLeaveM,  SpHolidayWorkH, SpHolidayWorkM,
            SpDPresent, SpHDays,    SpHHours, SpHMinutes};
}

void TFSum_Work::loadContracts()
{
    // The employee's last contract first, as the register names it.
    const engine::ResultSet latest =
        fetchRows(uR"sql(SELECT P_LastAgreeID FROM Personnel WHERE P_Code = :C)sql"_s, {{u"C"_s, m_code}});
    loadContractChoices(CbContract, m_code, latest.isEmpty() ? QVariant() : latest.rows[0].value(0));
    // Called directly so that the dialog is also set up when filling the box emits no index
    // change, as with an employee who has no contract. A repeated run only rebuilds the same
    // state.
    contractChanged();
}

// Reads the chosen contract's terms into members that recompute, validate and values use later,
// then rebuilds the month list. These members must belong to the selected contract before a month
// is loaded, so the row is selected last.
void TFSum_Work::contractChanged()
{
    // With no contract selected the data is an invalid QVariant and gives 0, which matches the
    // m_agreeId <= 0 test in NewClick.
    m_agreeId = CbContract->currentData().toLongLong();
    const engine::ResultSet c = fetchRows(uR"sql(SELECT StartDate, EndDate, BaseSalaryKind, WorkTimeInKind,
        NuOfHourForCalcOverTime, NuOfDayWorkInMount, MaxLeaveInAgree_H FROM P_Agreement WHERE AgreeID = :A)sql"_s,
                                          {{u"A"_s, m_agreeId}});
    LbMonths->clear();
    if (c.isEmpty()) {
        BtnNew->setEnabled(false);
        BtnEdit->setEnabled(false);
        return;
    }
    const engine::Row& r = c.rows[0];
    m_kind = r.value(2).toString().trimmed();
    m_minutesPerDay = r.value(3).toInt();
    m_baseHours = r.value(4).toInt();
    m_workingDays = r.value(5).toInt();
    m_maxLeave = r.value(6).toInt();
    LbStart->setText(r.value(0).toString());
    LbEnd->setText(r.value(1).toString());
    LbKind->setText(contractKindText(m_kind));
    // D opens the daily page, H the hourly one, and any other kind falls to the monthly page.
    Pages->setCurrentIndex(m_kind == u"D"_s ? 1 : m_kind == u"H"_s ? 2 : 0);
    LbDayDuty->setText(clockText(m_minutesPerDay));
    // The salary posting's month list: the contract's months before this one, less the paid.
    const QSet<int> paid = paidMonths(m_code);
    for (const SolarMonth& m :
         contractMonths(r.value(0).toString(), r.value(1).toString(), currentSolarMonth(), paid)) {
        auto* item = new QListWidgetItem(monthLabel(m), LbMonths);
        // The item carries the month as a single number, which monthChanged turns back with
        // SolarMonth::ofIndex. The visible label is never parsed.
        item->setData(Qt::UserRole, m.index());
    }
    const bool any = LbMonths->count() > 0;
    BtnNew->setEnabled(any);
    BtnEdit->setEnabled(any);
    // Selecting row 0 triggers monthChanged through the signal. An empty list has no row to
    // select, so monthChanged is called directly to clear the boxes and the month.
    if (any)
        LbMonths->setCurrentRow(0);
    else
        monthChanged();
}

// Empties and locks all boxes first, then fills them from the stored row if there is one. A month
// without a row therefore shows zeros rather than the figures of the month seen before.
void TFSum_Work::monthChanged()
{
    for (QSpinBox* s : entryBoxes()) {
        // Without blocking, each setValue that changes a box would run recompute on a half-cleared
        // form. One call at the end replaces them.
        s->blockSignals(true);
        s->setValue(0);
        s->setEnabled(false);
        s->blockSignals(false);
    }
    const QListWidgetItem* item = LbMonths->currentItem();
    // No selection happens with an empty list and also for a moment in save, which deselects the
    // row on purpose.
    if (!item) {
        m_month = {};
        return;
    }
    m_month = SolarMonth::ofIndex(item->data(Qt::UserRole).toInt());
    // The day and Friday counts are kept in members because recompute and validate both need them
    // for the duty calculation.
    m_days = DaysInMonthOf(CalendarKind::Solar, quint16(m_month.year), quint16(m_month.month));
    m_fridays = fridaysInSolarMonth(m_month.year, m_month.month);
    LbMonthStart->setText(solarDateText(m_month.year, m_month.month, 1));
    LbMonthEnd->setText(solarDateText(m_month.year, m_month.month, m_days));
    LbDays->setText(QString::number(m_days));
    LbFridays->setText(QString::number(m_fridays));
    const engine::ResultSet row =
        fetchRows(uR"sql(SELECT * FROM P_Summery_Work WHERE P_Code = :C AND PS_Year = :Y
        AND PS_Mount = :M AND AgreeID = :A)sql"_s,
                  {{u"C"_s, m_code}, {u"Y"_s, m_month.year}, {u"M"_s, m_month.month}, {u"A"_s, m_agreeId}});
    if (!row.isEmpty()) {
        const auto v = [&row](const char* c) { return row.value(0, QString::fromLatin1(c)).toInt(); };
        // Turns stored minutes back into two boxes: 150 becomes 2 hours and 30 minutes. It is the
        // reverse of the hours * 60 + minutes sums in values.
        const auto split = [](int minutes, QSpinBox* h, QSpinBox* m) {
            h->setValue(minutes / 60);
            m->setValue(minutes % 60);
        };
        for (QSpinBox* s : entryBoxes())
            s->blockSignals(true);
        // WholeWork_D goes into the day box of each of the three pages, because the column is
        // shared by all contract kinds. Only the page of the current kind is visible, so the other
        // copies do no harm.
        SpHolidays->setValue(v("NuHolidayInMount"));
        SpPresent->setValue(v("WholeWork_D"));
        SpAbsent->setValue(v("Absence_D"));
        SpLeave->setValue(v("Leave_D"));
        split(v("OverWork_H"), SpOverH, SpOverM);
        split(v("DeficitWork_H"), SpDeficitH, SpDeficitM);
        split(v("Leave_H"), SpLeaveH, SpLeaveM);
        split(v("HolidayWork_H"), SpHolidayWorkH, SpHolidayWorkM);
        SpDPresent->setValue(v("WholeWork_D"));
        SpHDays->setValue(v("WholeWork_D"));
        split(v("WholeWork_H"), SpHHours, SpHMinutes);
        for (QSpinBox* s : entryBoxes())
            s->blockSignals(false);
    }
    recompute();
}

// Refreshes the calculated labels of the monthly page. The official holidays feed into the duty,
// so changing that box alters the duty days and time as well, while the other three labels are
// simply days times the contract's day length.
void TFSum_Work::recompute()
{
    const MonthDuty duty = monthlyDuty(m_minutesPerDay, m_baseHours, m_days, m_fridays, SpHolidays->value());
    LbDutyDays->setText(QString::number(duty.dutyDays));
    LbDutyTime->setText(clockText(duty.dutyMinutes));
    LbPresentTime->setText(daysAsTime(SpPresent->value(), m_minutesPerDay));
    LbAbsentTime->setText(daysAsTime(SpAbsent->value(), m_minutesPerDay));
    LbLeaveTime->setText(daysAsTime(SpLeave->value(), m_minutesPerDay));
}

// Looks for a row by employee, year, month and contract together. The same month under another
// contract of this employee does not count.
bool TFSum_Work::monthHasRow() const
{
    return !fetchRows(
                uR"sql(SELECT 1 FROM P_Summery_Work WHERE P_Code = :C AND PS_Year = :Y AND PS_Mount = :M
        AND AgreeID = :A)sql"_s,
                {{u"C"_s, m_code}, {u"Y"_s, m_month.year}, {u"M"_s, m_month.month}, {u"A"_s, m_agreeId}})
                .isEmpty();
}

// The single place that switches between browsing, creating and correcting. It keeps the boxes,
// both captions and the locks in step, so m_mode should not be changed elsewhere.
void TFSum_Work::setEditing(Mode mode)
{
    m_mode = mode;
    const bool editing = mode != Mode::Browsing;
    const int page = Pages->currentIndex();
    for (QSpinBox* s : entryBoxes()) {
        // A box is recognised as belonging to the open page by its direct parent. One placed
        // inside an extra container widget would fail this test and never be enabled.
        const QWidget* owner = s->parentWidget();
        s->setEnabled(editing && owner == Pages->widget(page));
    }
    BtnNew->setText(mode == Mode::New ? kSave : kWorkCreate);
    BtnEdit->setText(mode == Mode::Edit ? kSave : kCorrect);
    // While one action is open the other button is locked, so the second click can only reach the
    // action that was started.
    BtnNew->setEnabled(mode != Mode::Edit);
    BtnEdit->setEnabled(mode != Mode::New);
    // The contract and month stay locked during editing, because m_agreeId and m_month identify
    // the row to be written and changing either would also replace the figures being typed.
    CbContract->setEnabled(!editing);
    LbMonths->setEnabled(!editing);
    if (editing) {
        QSpinBox* first = page == 0 ? SpHolidays : page == 1 ? SpDPresent : SpHDays;
        first->setFocus();
    }
}

// The first click checks the permission, the selection and that the month has no row yet, then
// opens the boxes. The second click arrives with the mode already New and goes straight to
// validating and saving.
void TFSum_Work::NewClick()
{
    if (m_mode == Mode::New) {
        if (validate() && save())
            ShowInfoMessage(u"ثبت خلاصه عملکرد به درستي انجام شد."_s);
        return;
    }
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_SumWorkNew)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (!LbMonths->currentItem()) {
        ShowInfoMessage(u"هيچ ماهي براي ثبت اطالاعت ورود و خروج انتخاب نشده است"_s);
        return;
    }
    // Creating is only for months without a row; an existing one has to go through EditClick,
    // which makes the opposite check.
    if (monthHasRow()) {
        ShowInfoMessage(u"براي اين ماه اطلاعات عملکرد ثبت شده است."_s);
        return;
    }
    if (m_agreeId <= 0) {
        ShowInfoMessage(u"قراردادي براي اين ماه تنظيم نشده است."_s);
        return;
    }
    setEditing(Mode::New);
}

// Works in two clicks like NewClick, with its own permission and the condition that a row already
// exists. If validating or saving fails, the mode stays Edit and the typed values remain in the
// boxes.
void TFSum_Work::EditClick()
{
    if (m_mode == Mode::Edit) {
        if (validate() && save())
            ShowInfoMessage(u"ويرايش خلاصه عملکرد به درستي انجام شد."_s);
        return;
    }
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_SumWorkEdit)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (!LbMonths->currentItem()) {
        ShowInfoMessage(u"هيچ ماهي براي ثبت اطالاعت ورود و خروج انتخاب نشده است"_s);
        return;
    }
    if (!monthHasRow()) {
        ShowInfoMessage(u"هيچ داده اي براي اصلاح وجود ندارد"_s);
        return;
    }
    setEditing(Mode::Edit);
}

bool TFSum_Work::validate()
{
    if (m_kind != u"M"_s)
        return true; // the server checks the days and times of the other kinds
    // The duty is calculated again from the current holidays box with the same inputs as
    // recompute, so the check uses the figure the user sees on the label.
    const MonthDuty duty = monthlyDuty(m_minutesPerDay, m_baseHours, m_days, m_fridays, SpHolidays->value());
    MonthlyWork w;
    w.minutesPerDay = m_minutesPerDay;
    w.baseHours = m_baseHours;
    w.workingDays = m_workingDays;
    w.maxLeaveMinutes = m_maxLeave;
    w.dutyDays = duty.dutyDays;
    w.presentDays = SpPresent->value();
    w.absentDays = SpAbsent->value();
    w.leaveDays = SpLeave->value();
    w.leaveMinutes = SpLeaveH->value() * 60 + SpLeaveM->value();
    w.deficitMinutes = SpDeficitH->value() * 60 + SpDeficitM->value();
    // Sums the leave of all months recorded under the contract, in days and in minutes separately.
    // COALESCE turns the NULL that SUM gives for no rows into 0.
    const engine::ResultSet used =
        fetchRows(uR"sql(SELECT COALESCE(SUM(Leave_D), 0), COALESCE(SUM(Leave_H), 0)
        FROM P_Summery_Work WHERE AgreeID = :A)sql"_s,
                  {{u"A"_s, m_agreeId}});
    if (!used.isEmpty()) {
        w.contractLeaveDays = used.rows[0].value(0).toInt();
        w.contractLeaveMinutes = used.rows[0].value(1).toInt();
    }
    // When correcting, the sum above already contains this month's stored leave, so that part is
    // passed along separately. With stored months of 2 and 3 leave days and the second being
    // corrected, contractLeaveDays is 5 and savedLeaveDays is 3.
    if (m_mode == Mode::Edit) {
        const engine::ResultSet saved = fetchRows(
            uR"sql(SELECT Leave_D, Leave_H FROM P_Summery_Work
            WHERE P_Code = :C AND PS_Year = :Y AND PS_Mount = :M AND AgreeID = :A)sql"_s,
            {{u"C"_s, m_code}, {u"Y"_s, m_month.year}, {u"M"_s, m_month.month}, {u"A"_s, m_agreeId}});
        if (!saved.isEmpty()) {
            w.savedLeaveDays = saved.rows[0].value(0).toInt();
            w.savedLeaveMinutes = saved.rows[0].value(1).toInt();
        }
    }
    // Each refusal shows its message, moves the focus to the box to correct and returns false,
    // which makes the caller skip save.
    switch (checkMonthlyWork(w)) {
    case MonthlyWorkCheck::DeficitOfADay:
        ShowInfoMessage(
            u"تعداد ساعت کسر کار با تعداد ساعات يک روز کاري برابر و يا بيشتر است .\rدر صورتي که اين تعداد ساعت درست است شما بايد به عنوان غيبت کاري وارد نمائيد."_s);
        SpDeficitH->setFocus();
        return false;
    case MonthlyWorkCheck::LeaveOverAllowance:
        ShowInfoMessage(
            u"با احتساب تعداد روز يا ساعت وارد شده براي مرخصي،\r تعداد روزهاي مرخصي از حد مجاز بالاتر مي رود\rلطفا ساعات وارد شده را اصلاح نمائيد. \rحد مجاز مرخصي = "_s +
            leaveAllowanceDays(w) + u" روز "_s + u"\r"_s);
        SpLeave->setFocus();
        return false;
    case MonthlyWorkCheck::DaysDoNotMatchDuty:
        ShowInfoMessage(
            u"جمع کل ساعات عملکرد پرسنل با تعداد ساعات موظفي تعيين شده در قرارداد هماهنگي ندارد.\rلطفا در وارد کردن ساعات عملکرد دقت کنيد"_s);
        SpPresent->setFocus();
        return false;
    case MonthlyWorkCheck::Ok:
        break;
    }
    return true;
}

// Builds the parameters shared by the create and the correct procedure. Four fields identify the
// row; the rest depends on the contract kind, and the daily and hourly kinds send no absence,
// leave, overtime or deficit fields.
QVariantMap TFSum_Work::values() const
{
    QVariantMap p{{u"P_Code"_s, m_code},
                  {u"PS_Year"_s, m_month.year},
                  {u"PS_Mount"_s, m_month.month},
                  {u"AgreeID"_s, m_agreeId},
                  {u"NuHolidayInMount"_s, 0}};
    if (m_kind == u"M"_s) {
        // Replaces the 0 set above, since inserting an existing key into the map overwrites its
        // value.
        p.insert(u"NuHolidayInMount"_s, SpHolidays->value());
        p.insert(u"WholeWork_D"_s, SpPresent->value());
        // The time is derived from the days rather than typed: 20 days of 440 minutes are stored
        // as 8800.
        p.insert(u"WholeWork_H"_s, SpPresent->value() * m_minutesPerDay);
        p.insert(u"Absence_D"_s, SpAbsent->value());
        p.insert(u"Leave_D"_s, SpLeave->value());
        p.insert(u"Leave_H"_s, SpLeaveH->value() * 60 + SpLeaveM->value());
        p.insert(u"OverWork_H"_s, SpOverH->value() * 60 + SpOverM->value());
        p.insert(u"DeficitWork_H"_s, SpDeficitH->value() * 60 + SpDeficitM->value());
        p.insert(u"HolidayWork_H"_s, SpHolidayWorkH->value() * 60 + SpHolidayWorkM->value());
    } else if (m_kind == u"D"_s) {
        p.insert(u"WholeWork_D"_s, SpDPresent->value());
        p.insert(u"WholeWork_H"_s, SpDPresent->value() * m_minutesPerDay);
    } else {
        // For this kind the days and the time are independent entries, so neither is calculated
        // from the other.
        p.insert(u"WholeWork_D"_s, SpHDays->value());
        p.insert(u"WholeWork_H"_s, SpHHours->value() * 60 + SpHMinutes->value());
    }
    return p;
}

bool TFSum_Work::save()
{
    namespace s = server::payroll;
    const bool creating = m_mode == Mode::New;
    const QString failed =
        creating ? u"ثبت خلاصه عملکرد با مشکل مواجه شد."_s : u"ويرايش خلاصه عملکرد با مشکل مواجه شد."_s;
    // Maps the server's refusal codes to texts, and the last function tells which code means
    // success. A wrong value gets its own text, while the other listed codes share the general one
    // for the current action.
    const Refusals<> refusals{{{s::SummaryFailed, failed},
                               {s::SummaryBadValue, u"تعداد روز يا ساعت وارد شده نادرست است"_s},
                               {s::SummaryDeficitOfADay, failed},
                               {s::SummaryLeaveOverAllowance, failed},
                               {s::SummaryDaysDoNotMatch, failed}},
                              {},
                              [](int code) { return code == s::SummarySaved; }};
    const auto outcome =
        CallServer({objectName(), creating ? u"New_PSummery;1"_s : u"Edit_PSummery;1"_s, values()}, refusals);
    // A failed call and a refusal by the procedure are handled apart. Both return false before
    // setEditing, so the form stays open for another attempt.
    if (outcome.failed()) {
        ShowInfoMessage(creating ? u"Error_In_Insert"_s : u"Error_In_Update"_s);
        return false;
    }
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    setEditing(Mode::Browsing);
    const int row = LbMonths->currentRow();
    // Selecting the row that is already current would emit nothing. Going through -1 forces
    // monthChanged to run again and show what the database now holds.
    LbMonths->setCurrentRow(-1);
    LbMonths->setCurrentRow(row);
    return true;
}

} // namespace payroll
