/*
 * Creates or corrects one employee contract in a modal dialog and posts it through a draft on the
 * server. createContract and correctContract test the permission and the stored state, then
 * runDialog builds the dialog and has prepare open the draft, whose id stays in TmpID. OK checks
 * the boxes and writes dates, pay kind and wage into the draft; the other values travel with the
 * posting call, made after the dialog has closed. A rejected dialog or a refused posting deletes
 * the draft. The current page of the stack stands for the pay kind in checking, writing and
 * posting.
 */
#include "UAgreeNew.h"

#include "PayrollData.h"
#include "ULeave.h"

#include "base/PayrollArithmetic.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/payroll/AgreementProcedures.h"
#include "server/payroll/PayrollServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

const QString kInvalidDate = u"تاريخ نا معتبر است"_s;
// The id has to come first and the name second in these three statements, because
// fillContractCombo reads the columns by position.
const QString kTypesSql = u"SELECT Type_ID, Type_Name FROM P_Ag_Type ORDER BY Type_ID"_s;
const QString kJobsSql = u"SELECT Job_ID, Job_Name FROM P_JobType ORDER BY Job_ID"_s;
const QString kPeriodsSql = u"SELECT PS_ID, PS_Name FROM PaySalaryType ORDER BY PS_ID"_s;

// Text that typedRials cannot read comes back as zero, so the wage tests in check refuse letters
// and decimals along with an empty box.
Currency typedBox(const QLineEdit* box)
{
    return payroll::typedRials(box->text());
}

// Rounds to whole rials, halves to the even neighbour: 1250.5 is shown as 1250 and 1251.5 as 1252.
// For the contract's hourly rate writeDraft calculates again and does not read the shown text
// back.
void showContractRials(QLineEdit* box, Currency amount)
{
    box->setText(amount.round(0, Rounding::HalfEven).toString(0, true));
}

// The boxes of a working day's length (hours and minutes, "prefix" + "Hours" / "Minutes") in one row,
// holding the default day.
QHBoxLayout* dayLengthRow(QWidget* parent, const QString& prefix, QSpinBox*& hours, QSpinBox*& minutes)
{
    // The two pointers are the caller's members, assigned here. The constructor connects them to
    // the rate calculations later, so these first values start none.
    hours = numberBox(parent, prefix + u"Hours"_s, 24, kDefaultMinutesPerDay / 60);
    minutes = numberBox(parent, prefix + u"Minutes"_s, 59, kDefaultMinutesPerDay % 60);
    auto* row = new QHBoxLayout;
    row->addWidget(hours);
    row->addWidget(new QLabel(u"ساعت و"_s));
    row->addWidget(minutes);
    row->addWidget(new QLabel(u"دقيقه"_s));
    return row;
}

// The form makes a box read-only when it works out the amount itself, as for the element sums and
// the derived rates.
QLineEdit* contractMoneyBox(QWidget* parent, const QString& name, bool readOnly = false)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignLeft);
    box->setReadOnly(readOnly);
    return box;
}

// The mask leaves its two slashes in the text even when nothing is typed, which is why checkDate
// removes slashes before it tests for an empty box.
QLineEdit* contractDateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setInputMask(u"9999/99/99"_s);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

void fillContractCombo(QComboBox* box, const QString& sql)
{
    box->clear();
    const engine::ResultSet rows = fetchRows(sql);
    for (int r = 0; r < rows.rowCount(); ++r)
        box->addItem(rows.rows[r].value(1).toString(), rows.rows[r].value(0));
    // Qt selects the first item added to an empty combo box. Clearing the choice makes the user
    // pick one, and check refuses a list whose index is below zero.
    box->setCurrentIndex(-1);
}

// An id that is not in the list, or an invalid one, gives index -1 and leaves the box without a
// choice.
void selectData(QComboBox* box, const QVariant& id)
{
    box->setCurrentIndex(box->findData(id));
}

// A date box checked: empty, invalid, or (with `day` set) not that day of its month, which it is then set to.
bool checkDate(QLineEdit* box, const QString& emptyText, const QString& wrongDayText, bool firstDay)
{
    QString text = box->text().trimmed();
    // The slashes are removed from a copy; the validity test and the split below read the box's
    // own text with the slashes in place.
    if (text.remove(u'/').trimmed().isEmpty()) {
        ShowInfoMessage(emptyText);
        box->setFocus();
        return false;
    }
    if (!IsValidSolarDate(box->text())) {
        ShowInfoMessage(kInvalidDate);
        box->setFocus();
        return false;
    }
    // An empty text switches the day rule off; the date on which the contract was drawn up may be
    // any valid day.
    if (wrongDayText.isEmpty())
        return true;
    quint16 y = 0, m = 0, d = 0;
    SplitDateText(box->text(), y, m, d);
    // The month's length comes from the Solar calendar. With firstDay false, day 15 of month 7 is
    // replaced by day 30; with firstDay true it becomes day 1.
    const int wanted = firstDay ? 1 : DaysInMonthOf(CalendarKind::Solar, y, m);
    if (d != wanted) {
        ShowInfoMessage(wrongDayText);
        box->setText(solarDateText(y, m, wanted));
        box->setFocus();
        // The date is refused although the box now holds the wanted day, so the user sees the
        // changed date and has to press OK again.
        return false;
    }
    return true;
}

} // namespace

// Builds the widgets, connects them, and then fills them from the stored contract or the defaults.
// It opens no draft: prepare has to succeed before the dialog is shown, since the element sums and
// the final writing need TmpID.
TFAgreementNew::TFAgreementNew(const ContractEmployee& employee, qint64 agreeId, QWidget* parent)
    : QDialog(parent), AgreeID(agreeId), m_employee(employee)
{
    setObjectName(u"FAgreementNew"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(agreeId ? u"اصلاح مشخصات"_s : u"قرارداد جديد"_s);

    auto* head = new QGridLayout;
    const auto put = [head](int row, int col, const QString& label, QWidget* w) {
        head->addWidget(new QLabel(label), row, col * 2);
        head->addWidget(w, row, col * 2 + 1);
    };
    auto* code = new QLineEdit(employee.code, this);
    code->setReadOnly(true);
    auto* name = new QLineEdit(employee.name, this);
    name->setReadOnly(true);
    put(0, 0, u"کد پرسنل:"_s, code);
    put(0, 1, u"نام پرسنل:"_s, name);
    EdNumber = new QLineEdit(this);
    EdNumber->setObjectName(u"EdNumber"_s);
    // A contract's number can be typed for a new contract and stays fixed in a correction.
    EdNumber->setEnabled(agreeId == 0);
    CbType = new QComboBox(this);
    CbType->setObjectName(u"CbType"_s);
    // A lookup with the button that opens its list; the lookup is reloaded when the list closes.
    const auto withList = [this](QComboBox* box, PayrollList list, const QString& caption,
                                 const QString& sql) {
        auto* row = new QWidget(this);
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        auto* open = new QToolButton(row);
        open->setText(u"..."_s);
        open->setToolTip(caption);
        l->addWidget(box, 1);
        l->addWidget(open);
        connect(open, &QToolButton::clicked, this, [this, box, list, caption, sql] {
            CallFormOperation(u"OpenPayrollList"_s, {static_cast<int>(list), caption});
            // The choice is kept by id and not by row, because the list may have gained or lost
            // rows while it was open. If the chosen row is gone, the box ends up without a choice.
            const QVariant keep = box->currentData();
            fillContractCombo(box, sql);
            selectData(box, keep);
            box->setFocus();
        });
        // The job box opens its list on F2 as well.
        if (list == PayrollList::JobTypes)
            connect(new QShortcut(QKeySequence(Qt::Key_F2), box, nullptr, nullptr, Qt::WidgetShortcut),
                    &QShortcut::activated, open, &QToolButton::click);
        return row;
    };
    put(1, 0, u"شماره قرارداد:"_s, EdNumber);
    put(1, 1, u"نوع قرارداد:"_s,
        withList(CbType, PayrollList::ContractTypes, u"ليست انواع قرارداد"_s, kTypesSql));
    EdStart = contractDateBox(this, u"EdStart"_s);
    EdEnd = contractDateBox(this, u"EdEnd"_s);
    EdCreateDate = contractDateBox(this, u"EdCreateDate"_s);
    put(2, 0, u"تاريخ شروع:"_s, EdStart);
    put(2, 1, u"تاريخ پايان:"_s, EdEnd);
    put(3, 0, u"تاريخ تنظيم:"_s, EdCreateDate);
    CbJob = new QComboBox(this);
    CbJob->setObjectName(u"CbJob"_s);
    put(3, 1, u"نوع شغل:"_s, withList(CbJob, PayrollList::JobTypes, u"ليست انواع شغل"_s, kJobsSql));
    EdLocation = new QLineEdit(this);
    EdLocation->setObjectName(u"EdLocation"_s);
    CbPayPeriod = new QComboBox(this);
    CbPayPeriod->setObjectName(u"CbPayPeriod"_s);
    put(4, 0, u"محل کار:"_s, EdLocation);
    put(4, 1, u"دوره پرداخت حقوق:"_s,
        withList(CbPayPeriod, PayrollList::PayPeriods, u"تعريف انواع دوره پرداخت"_s, kPeriodsSql));

    GbInsurance = new QGroupBox(u"حقوق مشمول بيمه پرسنل است؟"_s, this);
    GbInsurance->setObjectName(u"GbInsurance"_s);
    GbInsurance->setCheckable(true);
    auto* ins = new QFormLayout(GbInsurance);
    // Each share's range ends at the maximum for both together; check tests their sum.
    SpShare = numberBox(GbInsurance, u"SpShare"_s, kInsuranceMaxPercent);
    SpEmployerShare = numberBox(GbInsurance, u"SpEmployerShare"_s, kInsuranceMaxPercent);
    EdInsuranceBase = contractMoneyBox(GbInsurance, u"EdInsuranceBase"_s);
    ins->addRow(u"درصد بيمه اجتماعي (سهم پرسنل):"_s, SpShare);
    ins->addRow(u"درصد بيمه اجتماعي (سهم کارفرما):"_s, SpEmployerShare);
    ins->addRow(u"مبلغ مبنا براي محاسبه بيمه :"_s, EdInsuranceBase);
    ChTax = new QCheckBox(u"حقوق مشمول ماليات است؟"_s, this);
    ChTax->setObjectName(u"ChTax"_s);

    auto* elements = new QGroupBox(this);
    auto* el = new QFormLayout(elements);
    // Type 0 stands for additions and 1 for deductions, the same numbers that refreshElementSums
    // compares with the pay element's Ag_Type. The box and button are references to members, so
    // they are set by this call.
    const auto sumRow = [&](const QString& label, QLineEdit*& box, QPushButton*& plus, const QString& objName,
                            int type) {
        box = contractMoneyBox(elements, objName, true);
        plus = new QPushButton(u"+"_s, elements);
        plus->setObjectName(objName + u"Plus"_s);
        plus->setFixedWidth(32);
        connect(plus, &QPushButton::clicked, this, [this, type] { editElements(type); });
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(plus);
        el->addRow(label, row);
    };
    sumRow(u"عوامل اضافه شونده :"_s, EdAdditions, BtnAdditions, u"EdAdditions"_s, 0);
    sumRow(u"عوامـل كسر شونده :"_s, EdDeductions, BtnDeductions, u"EdDeductions"_s, 1);

    // One page per pay kind.
    Pages = new QStackedWidget(this);
    // The order of the pages is relied on elsewhere: 0 monthly, 1 daily, 2 hourly, 3 no pay kind.
    // typeChanged, check, writeDraft and agreementParams go by these indexes, so a page added in
    // between would change what is saved.
    auto* monthly = new QGroupBox(u"ماهانه"_s, Pages);
    auto* ml = new QFormLayout(monthly);
    ml->addRow(u"ساعت کار عادي در روز:"_s, dayLengthRow(monthly, u"SpM"_s, SpMHours, SpMMinutes));
    EdMWage = contractMoneyBox(monthly, u"EdMWage"_s);
    ml->addRow(u"مزد مبنا (ماهانه):"_s, EdMWage);
    SpBaseHours = numberBox(monthly, u"SpBaseHours"_s, 744, overtimeBaseHours(kDefaultMinutesPerDay));
    // Read-only stops the user but not setValue: monthlyChanged fills this box from the day's
    // length, and loadContract from the stored contract.
    SpBaseHours->setReadOnly(true);
    ml->addRow(u"ساعت مبناي محاسبه اضافه کاري:"_s, SpBaseHours);
    SpWorkingDays = numberBox(monthly, u"SpWorkingDays"_s, 31, kDefaultWorkingDays);
    SpWorkingDays->setReadOnly(true);
    ml->addRow(u"تعداد روز کاري در ماه:"_s, SpWorkingDays);
    EdMHourly = contractMoneyBox(monthly, u"EdMHourly"_s, true);
    EdMDaily = contractMoneyBox(monthly, u"EdMDaily"_s, true);
    ml->addRow(u"نرخ هر ساعت کاري:"_s, EdMHourly);
    ml->addRow(u"نرخ هر روز کاري:"_s, EdMDaily);
    SpLeaveDays = new QDoubleSpinBox(monthly);
    SpLeaveDays->setObjectName(u"SpLeaveDays"_s);
    // Two decimals match leaveChanged, which turns the days into whole hundredths.
    SpLeaveDays->setDecimals(2);
    SpLeaveDays->setRange(0, 366);
    EdLeaveTime = new QLabel(monthly);
    EdLeaveTime->setObjectName(u"LbLeaveTime"_s);
    auto* lv = new QHBoxLayout;
    lv->addWidget(SpLeaveDays);
    lv->addWidget(new QLabel(u"روز ="_s));
    lv->addWidget(EdLeaveTime);
    ml->addRow(u"مرخصي مجاز در قرارداد:"_s, lv);
    Pages->addWidget(monthly);

    auto* daily = new QGroupBox(u"روزانه"_s, Pages);
    auto* dl = new QFormLayout(daily);
    dl->addRow(u"ساعت کار در روز:"_s, dayLengthRow(daily, u"SpD"_s, SpDHours, SpDMinutes));
    EdDWage = contractMoneyBox(daily, u"EdDWage"_s);
    EdDHourly = contractMoneyBox(daily, u"EdDHourly"_s, true);
    dl->addRow(u"مزد روزانه:"_s, EdDWage);
    dl->addRow(u"نرخ هر ساعت کاري:"_s, EdDHourly);
    Pages->addWidget(daily);

    auto* hourly = new QGroupBox(u"ساعتي"_s, Pages);
    auto* hl = new QFormLayout(hourly);
    EdHWage = contractMoneyBox(hourly, u"EdHWage"_s);
    hl->addRow(u"مزد هر ساعت:"_s, EdHWage);
    Pages->addWidget(hourly);
    Pages->addWidget(new QWidget(Pages)); // a type of the users' own: no pay kind chosen yet
    Pages->setCurrentIndex(3);

    BtnOk = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancel = new QPushButton(u"انصراف  Esc"_s, this);
    BtnCancel->setObjectName(u"BtnCancel"_s);
    connect(BtnOk, &QPushButton::clicked, this, &TFAgreementNew::OkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFAgreementNew::CancelClick);
    auto* save = new QShortcut(QKeySequence(u"Ctrl+S"_s), this);
    connect(save, &QShortcut::activated, this, &TFAgreementNew::OkClick);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(GbInsurance);
    left->addWidget(ChTax);
    left->addWidget(elements);
    left->addStretch();
    middle->addLayout(left, 1);
    middle->addWidget(Pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(head);
    root->addLayout(middle, 1);
    root->addLayout(buttons);

    connect(CbType, &QComboBox::currentIndexChanged, this, &TFAgreementNew::typeChanged);
    connect(GbInsurance, &QGroupBox::toggled, this, &TFAgreementNew::insuranceToggled);
    // A spin box's valueChanged also fires when code sets the value, while textEdited, used for
    // the wage boxes, fires on the user's typing alone. Filling a wage box from code therefore
    // starts no calculation.
    for (QSpinBox* s : {SpMHours, SpMMinutes, SpBaseHours})
        connect(s, &QSpinBox::valueChanged, this, &TFAgreementNew::monthlyChanged);
    connect(EdMWage, &QLineEdit::textEdited, this, &TFAgreementNew::monthlyChanged);
    for (QSpinBox* s : {SpDHours, SpDMinutes})
        connect(s, &QSpinBox::valueChanged, this, &TFAgreementNew::dailyChanged);
    connect(EdDWage, &QLineEdit::textEdited, this, &TFAgreementNew::dailyChanged);
    connect(SpLeaveDays, &QDoubleSpinBox::valueChanged, this, &TFAgreementNew::leaveChanged);

    // The lists are filled after the connections are made, so choosing a contract type from here
    // on also turns the page through typeChanged.
    loadLists();
    // A checkable group box starts out checked; insurance is switched off before the stored
    // contract or the defaults are applied.
    GbInsurance->setChecked(false);
    insuranceToggled(false);
    if (agreeId)
        loadContract();
    else
        setDefaults();
    // The rates are worked out here because monthlyChanged returns early during loading and wages
    // set by code fire no textEdited. Called directly, monthlyChanged has no day-length box as its
    // sender, so the overtime hours loaded from the contract are kept.
    monthlyChanged();
    dailyChanged();
    leaveChanged();
}

TFAgreementNew::~TFAgreementNew() = default;

void TFAgreementNew::loadLists()
{
    fillContractCombo(CbType, kTypesSql);
    fillContractCombo(CbJob, kJobsSql);
    fillContractCombo(CbPayPeriod, kPeriodsSql);
    // With a single pay period there is nothing to choose, so it is selected at once; otherwise
    // the box stays empty until the user or loadContract selects one.
    if (CbPayPeriod->count() == 1)
        CbPayPeriod->setCurrentIndex(0);
}

void TFAgreementNew::setDefaults()
{
    const QString today = DateToSolarStr(QDate::currentDate());
    quint16 y = 0, m = 0, d = 0;
    SplitDateText(today, y, m, d);
    EdCreateDate->setText(today);
    // The proposed dates already meet the rules of check: opened on day 15 of month 7, the form
    // offers day 1 of month 7 to the last day of month 12, which is 29 or 30 by the year.
    EdStart->setText(solarDateText(y, m, 1));
    EdEnd->setText(solarDateText(y, 12, DaysInMonthOf(CalendarKind::Solar, y, 12)));
    // The number shown is a proposal: the server takes the one sent under its lock.
    const auto outcome = RunServerCall({objectName(), u"Next_AgreeNum;1"_s, {}});
    // If the call fails the number stays empty, and check asks for one before the contract can be
    // saved.
    if (outcome.succeeded())
        EdNumber->setText(outcome.output(u"Ag_Num"_s).toString());
}

void TFAgreementNew::loadContract()
{
    const engine::ResultSet c =
        fetchRows(uR"sql(SELECT * FROM P_Agreement WHERE AgreeID = :A)sql"_s, {{u"A"_s, AgreeID}});
    if (c.isEmpty())
        return;
    // While this is set, monthlyChanged and insuranceToggled return at once; otherwise they would
    // put calculated hours and default shares over the stored values. typeChanged does not look at
    // it, so selecting the type still turns the page.
    m_loading = true;
    const auto v = [&c](const char* column) { return c.value(0, QString::fromLatin1(column)); };
    EdNumber->setText(v("Ag_Num").toString());
    selectData(CbType, v("Ag_Type"));
    EdCreateDate->setText(v("CreateDate").toString());
    EdStart->setText(v("StartDate").toString());
    EdEnd->setText(v("EndDate").toString());
    selectData(CbJob, v("JobType"));
    EdLocation->setText(v("JobLocation").toString());
    selectData(CbPayPeriod, v("PaySalaryType"));
    const QString kind = v("BaseSalaryKind").toString().trimmed();
    // The working day is stored in minutes and split over two boxes: 440 gives 7 hours and 20
    // minutes.
    const int minutes = v("WorkTimeInKind").toInt();
    const Currency wage = Currency::fromRaw(v("PaySalaryInKind").toLongLong());
    if (kind == u"M"_s) {
        SpMHours->setValue(minutes / 60);
        SpMMinutes->setValue(minutes % 60);
        showContractRials(EdMWage, wage);
        SpBaseHours->setValue(v("NuOfHourForCalcOverTime").toInt());
        SpWorkingDays->setValue(v("NuOfDayWorkInMount").toInt());
        // A stored day length of zero would make the division below fail to give a usable number,
        // so at least one minute is used. The leave column holds minutes despite its ending: 1100
        // over a day of 440 shows 2.5 days.
        const int dayMinutes = std::max(minutes, 1);
        SpLeaveDays->setValue(double(v("MaxLeaveInAgree_H").toInt()) / dayMinutes);
    } else if (kind == u"D"_s) {
        SpDHours->setValue(minutes / 60);
        SpDMinutes->setValue(minutes % 60);
        showContractRials(EdDWage, wage);
    } else {
        showContractRials(EdHWage, wage);
    }
    // The insurance switch is set under m_loading, so the shares assigned next come from the
    // contract and not from insuranceToggled.
    GbInsurance->setChecked(v("InsuranceAble").toInt() != 0);
    SpShare->setValue(int(v("InsurancePercent").toDouble()));
    SpEmployerShare->setValue(int(v("InsurancePercentKarfarma").toDouble()));
    showContractRials(EdInsuranceBase, Currency::fromRaw(v("BasePriceInsurance").toLongLong()));
    ChTax->setChecked(v("TaxAble").toInt() != 0);
    m_loading = false;
}

// Opens the draft that the rest of the dialog works on. The contract's id goes along only for a
// correction, and a positive return value is the draft's id.
bool TFAgreementNew::prepare()
{
    QVariantMap p{{u"P_Code"_s, m_employee.code}};
    if (AgreeID)
        p.insert(u"AgreeID"_s, AgreeID);
    const auto outcome = RunServerCall({objectName(), u"New_TmpHAgreeMent;1"_s, p});
    if (!outcome.succeeded() || outcome.returnValue() <= 0) {
        // An abandoned call ends without this message; the other failures show it.
        if (!outcome.abandoned)
            ShowInfoMessage(u"DB_Insert_Err"_s);
        return false;
    }
    TmpID = outcome.returnValue();
    // The sums are read from the draft's rows, so they can be filled only once TmpID is known.
    refreshElementSums();
    return true;
}

// The type's id, not its name, picks the page. An id without a pay kind leads to the empty page,
// and from there check refuses to save.
void TFAgreementNew::typeChanged()
{
    switch (CbType->currentData().toInt()) {
    case server::payroll::kContractMonthly:
        Pages->setCurrentIndex(0);
        break;
    case server::payroll::kContractDaily:
        Pages->setCurrentIndex(1);
        break;
    case server::payroll::kContractHourly:
        Pages->setCurrentIndex(2);
        break;
    default:
        Pages->setCurrentIndex(3);
    }
}

void TFAgreementNew::monthlyChanged()
{
    if (m_loading)
        return;
    // Only a change of the day's length resets the overtime hours. The setValue call fires
    // valueChanged and runs this slot once more inside itself, but the sender is then SpBaseHours,
    // so it goes no deeper.
    if (sender() == SpMHours || sender() == SpMMinutes)
        SpBaseHours->setValue(overtimeBaseHours(SpMHours->value() * 60 + SpMMinutes->value()));
    const Currency wage = typedBox(EdMWage);
    const auto hourly = monthlyHourlyRate(wage, SpBaseHours->value());
    const auto daily = monthlyDailyRate(wage, SpWorkingDays->value());
    // The rate functions may give no value; the box is then emptied, so that no rate from earlier
    // input stays on show.
    hourly ? showContractRials(EdMHourly, *hourly) : EdMHourly->clear();
    daily ? showContractRials(EdMDaily, *daily) : EdMDaily->clear();
    // The leave allowance in minutes depends on the length of the day, so it has to follow a
    // change of hours or minutes.
    leaveChanged();
}

// The daily kind has its own day-length boxes, separate from the monthly page, and the hourly rate
// follows from the daily wage and those minutes.
void TFAgreementNew::dailyChanged()
{
    const auto hourly = dailyHourlyRate(typedBox(EdDWage), SpDHours->value() * 60 + SpDMinutes->value());
    hourly ? showContractRials(EdDHourly, *hourly) : EdDHourly->clear();
}

void TFAgreementNew::leaveChanged()
{
    // Rounding before the cast matters: 0.29 times 100 is slightly below 29 in floating point, and
    // a plain cast would give 28. The minutes are kept in m_leaveMinutes, which agreementParams
    // sends.
    m_leaveMinutes = leaveMinutesOfDays(int(std::lround(SpLeaveDays->value() * 100)),
                                        SpMHours->value() * 60 + SpMMinutes->value());
    // The allowance is shown in clock hours: 1100 minutes read as 18 hours and 20 minutes.
    EdLeaveTime->setText(u"%1 ساعت و %2 دقيقه"_s.arg(m_leaveMinutes / 60).arg(m_leaveMinutes % 60));
}

// Switching insurance on puts the default shares in and switching it off sets both to zero, so
// shares typed earlier are replaced when the user switches it off and on again.
void TFAgreementNew::insuranceToggled(bool on)
{
    if (m_loading)
        return;
    SpShare->setValue(on ? kInsuranceEmployeePercent : 0);
    SpEmployerShare->setValue(on ? kInsuranceEmployerPercent : 0);
}

void TFAgreementNew::refreshElementSums()
{
    // One query per kind adds up the draft's element values. The Ag_Type compared here belongs to
    // the pay element and is not the contract's type. COALESCE turns the sum of no rows into zero,
    // so an empty list shows 0.
    for (const auto& [box, type] : {std::pair{EdAdditions, 0}, std::pair{EdDeductions, 1}}) {
        const engine::ResultSet s =
            fetchRows(uR"sql(SELECT COALESCE(SUM(D.AgentValues), 0) FROM TmpD_Agreement D
            JOIN SalaryAgent A ON A.AgentID = D.AgentID WHERE D.TmpH_AgreeID = :T AND A.Ag_Type = :K)sql"_s,
                      {{u"T"_s, TmpID}, {u"K"_s, type}});
        showContractRials(box, Currency::fromRaw(s.isEmpty() ? 0 : s.rows[0].value(0).toLongLong()));
    }
}

void TFAgreementNew::editElements(int type)
{
    // The contract's element list is the pay elements' form.
    CallFormOperation(u"EditContractElements"_s, {TmpID, type, m_employee.code, m_employee.name});
    // The sums are read again however the element list ended, because they come from the database
    // and are not passed back by the call.
    refreshElementSums();
}

// Stops at the first rule broken, shows its message and moves the focus to the box concerned. The
// order matters for the dates: they are proved valid before they are compared as texts and bound
// to the overlap query.
bool TFAgreementNew::check()
{
    const auto refuse = [](const QString& text, QWidget* focus) {
        ShowInfoMessage(text);
        focus->setFocus();
        return false;
    };
    if (!checkDate(EdCreateDate, u"تاريخ تنظيم قرارداد را مشخص نماييد"_s, {}, false))
        return false;
    if (EdNumber->text().trimmed().isEmpty())
        return refuse(u"شماره قرارداد را مشخص نماييد"_s, EdNumber);
    if (CbType->currentIndex() < 0)
        return refuse(u"نوع قرارداد را مشخص نماييد"_s, CbType);
    if (!checkDate(EdStart, u"تاريخ شروع قرارداد را مشخص نماييد"_s,
                   u"تاريخ شروع قرارداد حتما بايد از اولين روز ماه شروع شود"_s, true))
        return false;
    if (!checkDate(EdEnd, u"تاريخ پايان قرارداد را مشخص نماييد"_s,
                   u"تاريخ پايان قرارداد حتما بايد برابر با آخرين روز از ماه مود نظر شما باشد"_s, false))
        return false;
    const QString start = EdStart->text(), end = EdEnd->text();
    // Both texts are valid dates in the form yyyy/mm/dd, so comparing them as texts orders them by
    // time. Equal dates are refused too.
    if (start >= end)
        return refuse(u"تاريخ شروع قرارداد بايد کوچکتر از تاريخ پايان قرارداد باشد"_s, EdStart);
    // Only a new contract is held to the employment date, and an employee without a recorded one
    // passes.
    if (!AgreeID && !m_employee.employmentDate.trimmed().isEmpty() &&
        start < m_employee.employmentDate.trimmed())
        return refuse(u"تاريخ شروع قرارداد نمي تواند کوچکتر از تاريخ شروع کار پرسنل باشد."_s, EdStart);
    // The overlap is the server's rule too, for corrections as well.
    const engine::ResultSet overlap =
        fetchRows(uR"sql(SELECT Ag_Num FROM P_Agreement WHERE P_Code = :C
        AND AgreeID <> :A AND StartDate <= :E AND EndDate >= :S ORDER BY StartDate)sql"_s,
                  {{u"C"_s, m_employee.code}, {u"A"_s, AgreeID}, {u"S"_s, start}, {u"E"_s, end}});
    // Two periods overlap when each starts no later than the other ends: months 1 to 6 and months
    // 6 to 12 share month 6. AgreeID keeps a corrected contract from clashing with itself. The
    // message names the overlapping contract that starts first.
    if (!overlap.isEmpty())
        return refuse(
            u"تاريخ هايي که براي قرارداد جديد درخواست شده است با تاريخ هاي قرارداد %1  تلاقي دارد."_s.arg(
                overlap.rows[0].value(0).toString()) +
                u"\r\n"_s + u"لطفاً تاريخ قرارداد را اصلاح نماييد."_s,
            EdStart);
    if (CbJob->currentIndex() < 0)
        return refuse(u"نوع شغل را مشخص کنيد"_s, CbJob);
    if (EdLocation->text().trimmed().isEmpty())
        return refuse(u"محل کار را مشخص نماييد"_s, EdLocation);
    // With insurance on, each share must be above zero and their sum within the maximum; with it
    // off, the shares are not tested.
    if (GbInsurance->isChecked()) {
        if (SpShare->value() == 0)
            return refuse(u"سهم بيمه پرسنل را مشخص نماييد"_s, SpShare);
        if (SpEmployerShare->value() == 0)
            return refuse(u"سهم بيمه کارفرما را مشخص نماييد"_s, SpEmployerShare);
        if (SpShare->value() + SpEmployerShare->value() > kInsuranceMaxPercent)
            return refuse(
                u"مقادير سهيه سهم بيمه را مشخص نماييد ، اين مقادير نمي توانند بيش از 30 درصد باشند"_s,
                SpShare);
    }
    if (CbPayPeriod->currentIndex() < 0)
        return refuse(u"نوع دوره پرداخت حقوق را مشخص نماييد"_s, CbPayPeriod);
    // Only the boxes of the chosen pay kind are tested, so values left on another page cannot
    // block saving.
    switch (Pages->currentIndex()) {
    case 0:
        // The hours alone are tested, so a day of 0 hours and 45 minutes is refused.
        if (SpMHours->value() <= 0)
            return refuse(u"تعداد ساعت کار عادري را وارد کنيد."_s, SpMHours);
        if (typedBox(EdMWage).raw() <= 0)
            return refuse(u"مزد مبنا را مشخص نماييد"_s, EdMWage);
        if (SpBaseHours->value() <= 0)
            return refuse(u"تعداد ساعت مبناي محاسبه اضافه کاري را تعيين کنيد."_s, SpBaseHours);
        break;
    case 1:
        if (SpDHours->value() <= 0)
            return refuse(u"تعداد ساعت کاري را مشخص نماييد"_s, SpDHours);
        if (typedBox(EdDWage).raw() <= 0)
            return refuse(u"مزد مبنا را مشخص نماييد"_s, EdDWage);
        break;
    case 2:
        if (typedBox(EdHWage).raw() <= 0)
            return refuse(u"مزد مبنا را مشخص نماييد"_s, EdHWage);
        break;
    default:
        return refuse(u"نوع قرارداد را مشخص نماييد"_s, CbType);
    }
    return true;
}

// Stores in the draft the values that agreementParams leaves out: the two dates, the pay period,
// the pay kind with its wage and day length, and the hourly rate. It relies on check having
// passed, since it validates nothing and takes any page after the second as hourly.
bool TFAgreementNew::writeDraft()
{
    QString kind;
    Currency wage, hourly;
    int minutes = 0;
    switch (Pages->currentIndex()) {
    case 0:
        kind = u"M"_s;
        wage = typedBox(EdMWage);
        minutes = SpMHours->value() * 60 + SpMMinutes->value();
        // The rate is calculated from the typed wage again, and a missing result is stored as
        // zero.
        hourly = monthlyHourlyRate(wage, SpBaseHours->value()).value_or(Currency());
        break;
    case 1:
        kind = u"D"_s;
        wage = typedBox(EdDWage);
        minutes = SpDHours->value() * 60 + SpDMinutes->value();
        hourly = dailyHourlyRate(wage, minutes).value_or(Currency());
        break;
    default:
        kind = u"H"_s;
        // An hourly wage is its own hourly rate. The day length is written as 1 and not 0, since
        // correctContract regards a contract with a zero WorkTimeInKind as incomplete.
        wage = hourly = typedBox(EdHWage);
        minutes = 1;
    }
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(UPDATE TmpH_Agreement SET StartDate = :S, EndDate = :E, PaySalaryType = :P,
        BaseSalaryKind = :K, PaySalaryInKind = :W, WorkTimeInKind = :T, PayForOneHour = :H, Ag_Desc = ''
        WHERE TmpAG_ID = :Id AND P_Code = :C)sql"_s);
    const QVariantMap values{{u"S"_s, EdStart->text()},
                             {u"E"_s, EdEnd->text()},
                             {u"P"_s, CbPayPeriod->currentData()},
                             {u"K"_s, kind},
                             {u"W"_s, QVariant::fromValue(wage)},
                             {u"T"_s, minutes},
                             {u"H"_s, QVariant::fromValue(hourly)},
                             {u"Id"_s, TmpID},
                             {u"C"_s, m_employee.code}};
    for (auto it = values.begin(); it != values.end(); ++it)
        q.setParam(it.key(), it.value());
    try {
        // A database error ends as a message and a false result, so OkClick does not accept and
        // the user keeps what was typed.
        q.execSql();
    } catch (const engine::EngineError&) {
        ShowInfoMessage(u"DB_Insert_Err"_s);
        return false;
    }
    return true;
}

QVariantMap TFAgreementNew::agreementParams() const
{
    // Working days, overtime hours and leave belong to the monthly kind; for the others zeros are
    // sent, although the hidden page still holds its defaults. An allowance of 2.5 days goes as 2
    // whole days in one value and as the full minutes in the other.
    const bool monthly = Pages->currentIndex() == 0;
    QVariantMap p{{u"TmpAg_ID"_s, TmpID},
                  {u"Ag_Num"_s, EdNumber->text().trimmed()},
                  {u"Ag_Type"_s, CbType->currentData()},
                  {u"CreateDate"_s, EdCreateDate->text()},
                  {u"JobType"_s, CbJob->currentData()},
                  {u"JobLocation"_s, EdLocation->text().trimmed()},
                  {u"InsuranceAble"_s, GbInsurance->isChecked() ? 1 : 0},
                  {u"InsurancePercent"_s, SpShare->value()},
                  {u"InsurancePercent_Karfarma"_s, SpEmployerShare->value()},
                  {u"BasePriceInsurance"_s, QVariant::fromValue(typedBox(EdInsuranceBase))},
                  {u"InsuranceTakhfif"_s, false},
                  {u"TaxAble"_s, ChTax->isChecked()},
                  {u"NuOfDayWorkInMount"_s, monthly ? SpWorkingDays->value() : 0},
                  {u"NuOfHourForCalcOverTime"_s, monthly ? SpBaseHours->value() : 0},
                  {u"MaxLeaveInAgree_D"_s, monthly ? int(SpLeaveDays->value()) : 0},
                  {u"MaxLeaveInAgree_H"_s, monthly ? m_leaveMinutes : 0}};
    // The id is present only for a correction; a new contract is posted without that parameter.
    if (AgreeID)
        p.insert(u"AgreeID"_s, AgreeID);
    return p;
}

// The draft is written only after the checks pass, and accept runs only after the writing
// succeeds. Accepting does not post the contract: runDialog does that once the dialog has closed.
void TFAgreementNew::OkClick()
{
    if (check() && writeDraft())
        accept();
}

// Clearing TmpID makes a second call do nothing. The result of the deletion is not looked at, so
// closing the dialog does not depend on it.
void TFAgreementNew::dropDraft()
{
    if (TmpID)
        RunServerCall({objectName(), u"Del_TmpHAgreeMent;1"_s, {{u"TmpAG_ID"_s, TmpID}}});
    TmpID = 0;
}

void TFAgreementNew::CancelClick()
{
    reject();
}

// Esc and the window's close button also end in reject, so overriding it covers them as well as
// the cancel button. Accepting takes another path and leaves the draft in place for the posting.
void TFAgreementNew::reject()
{
    dropDraft();
    QDialog::reject();
}

namespace
{

// What the register tests before the dialog opens (both for a new contract and a correction).
struct EmployeeState {
    // Stays false when no employee has the code; the other fields then hold their defaults and
    // must not be read as facts.
    bool found = false;
    bool active = false;
    // Trimmed text; empty when no end of work is recorded, and createContract refuses a new
    // contract for anything else.
    QString endOfWork;
    // The id of the employee's last contract as stored, which latestContractPaid looks up.
    QVariant latest;
    QString employmentDate;
};

EmployeeState employeeState(const QString& code)
{
    EmployeeState s;
    const engine::ResultSet r = fetchRows(
        uR"sql(SELECT P_IsActice, P_FWDate, P_LastAgreeID, P_EDate FROM Personnel WHERE P_Code = :C)sql"_s,
        {{u"C"_s, code}});
    if (r.isEmpty())
        return s;
    s.found = true;
    s.active = r.rows[0].value(0).toInt() != 0;
    s.endOfWork = r.rows[0].value(1).toString().trimmed();
    s.latest = r.rows[0].value(2);
    s.employmentDate = r.rows[0].value(3).toString().trimmed();
    return s;
}

// Tells whether the last contract leaves no month open before a new one may be made. The employee
// code is matched as well as the id, so a contract of another employee is not taken.
bool latestContractPaid(const QString& code, const QVariant& latest)
{
    const engine::ResultSet c =
        fetchRows(uR"sql(SELECT StartDate, EndDate FROM P_Agreement WHERE AgreeID = :A AND P_Code = :C)sql"_s,
                  {{u"A"_s, latest}, {u"C"_s, code}});
    // No last contract means that nothing is left to pay, which lets an employee have a first one.
    if (c.isEmpty())
        return true;
    QSet<int> paid;
    const engine::ResultSet rows = fetchRows(uR"sql(SELECT R.PayRoll_Year, R.Payroll_Month FROM P_Detail D
        JOIN PayRoll R ON R.Payroll_ID = D.P_ID WHERE D.P_Code = :C AND R.Payroll_S_A_Num > -1)sql"_s,
                                             {{u"C"_s, code}});
    // Year and month are packed into one number, so year 1400 and month 7 give 140007. The month
    // stays below 100, so two different months cannot share a number.
    for (const engine::Row& r : rows.rows)
        paid.insert(r.value(0).toInt() * 100 + r.value(1).toInt());
    // The contract's two dates and the paid months go in together; an empty list back means that
    // no month is left open.
    return contractMonths(c.rows[0].value(0).toString(), c.rows[0].value(1).toString(), {9999, 12}, paid)
        .empty();
}

// Runs the whole exchange: open the draft, show the dialog, post, and report the outcome. True
// means that the server has saved the contract, not merely that the user pressed OK.
bool runDialog(QWidget* owner, const ContractEmployee& employee, qint64 agreeId)
{
    // The dialog lives until this function returns, so agreementParams and TmpID can still be read
    // from it after it has closed.
    TFAgreementNew dialog(employee, agreeId, owner);
    if (!dialog.prepare())
        return false;
    // A rejected dialog has already deleted its draft in reject, so nothing is left to clear here.
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return false;
    namespace s = server::payroll;
    // Pairs the server's refusal codes with the messages for the user; the function at the end
    // marks the one code that counts as success.
    const Refusals<> refusals{
        {{s::AgreementFailed, u"ثبت قرارداد با مشکل مواجه شد."_s},
         {s::AgreementBadEmployee, u"کد پرسنل اشتباه مي باشد."_s},
         {s::AgreementNoDraft, u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد."_s},
         {s::AgreementBadPayPeriod, u"کد دوره پرداخت حقوق نادرست است"_s},
         {s::AgreementNumberTaken, u"شماره قرارداد وارد شده تکراري مي باشد."_s},
         {s::AgreementOverlaps, u"در بازه زماني تعيين شده براي پرسنل قرارداد تعريف شده است"_s},
         {s::AgreementCorrectionHasWork,
          u"به دليل اينکه با توجه به اطلاعات قرارداد ؛ براي اين پرسنل در بعضي از ماهها اطلاعات تردد ثبت شده نمي توان قرارداد را اصلاح نمود."_s},
         {s::AgreementCorrectionHasSalaries,
          u"به دليل اينکه با توجه به اطلاعات اين قرارداد ؛ براي اين پرسنل در بعضي از ماهها حقوق ثبت شده نمي توان قرارداد را اصلاح نمود."_s},
         {s::AgreementEmployeeLeft, u"اين فرد جزء پرسنل فعال نمي باشد"_s},
         {s::AgreementLatestUnpaid,
          u"براي آخرين قرارداد پرسنل، حقوق ثبت نشده وجود دارد . امکان ثبت قرارداد جديد وجود ندارد"_s}},
        {},
        [](int code) { return code == s::AgreementSaved; }};
    // A refused posting keeps the draft for nothing: it goes, as a cancelled dialog's does.
    const auto outcome =
        CallServer({u"FPersonnel"_s, u"New_Agreement;1"_s, dialog.agreementParams()}, refusals);
    if (!outcome.succeeded()) {
        RunServerCall({u"FPersonnel"_s, u"Del_TmpHAgreeMent;1"_s, {{u"TmpAG_ID"_s, dialog.TmpID}}});
        // The text can be empty, and then no blank message box is shown.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    ShowInfoMessage(u"ثبت قرارداد با موفقيت انجام شد."_s);
    return true;
}

} // namespace

bool createContract(QWidget* owner, const QString& code, const QString& name)
{
    // Without an employee selected there is nothing to do, and the function returns without a
    // message.
    if (code.isEmpty())
        return false;
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_AgreeNew)) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    // The employee is read from the database at this moment and not taken from the caller's list,
    // apart from the name. An unknown code ends silently.
    const EmployeeState s = employeeState(code);
    if (!s.found)
        return false;
    const ContractEmployee employee{code, name, s.employmentDate};
    if (!s.endOfWork.isEmpty()) {
        ShowInfoMessage(u"اين پرسنل داراي تاريخ پايان کار است"_s);
        return false;
    }
    if (!s.active) {
        ShowInfoMessage(u"اين فرد جزء پرسنل فعال نمي باشد"_s);
        return false;
    }
    // The posting can still be refused for the same reason through AgreementLatestUnpaid; testing
    // it here spares the user from filling in a form that would be turned down.
    if (!latestContractPaid(employee.code, s.latest)) {
        ShowInfoMessage(
            u"براي آخرين قرارداد پرسنل، حقوق ثبت نشده وجود دارد . امکان ثبت قرارداد جديد وجود ندارد"_s);
        return false;
    }
    return runDialog(owner, employee, 0);
}

bool correctContract(QWidget* owner, const QString& code, const QString& name, qint64 agreeId)
{
    // A correction needs the id of an existing contract; zero means a new one to the dialog and
    // must not reach it from here.
    if (code.isEmpty() || agreeId <= 0)
        return false;
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_AgreeEdit)) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    const QVariantMap a{{u"A"_s, agreeId}};
    // One attendance row on this contract is enough to refuse the correction, so the query stops
    // at the first.
    if (!fetchRows(uR"sql(SELECT 1 FROM P_Summery_Work WHERE AgreeID = :A LIMIT 1)sql"_s, a).isEmpty()) {
        ShowInfoMessage(
            u"به دليل اينکه با توجه به اطلاعات قرارداد ؛ براي اين پرسنل در بعضي از ماهها اطلاعات تردد ثبت شده نمي توان قرارداد را اصلاح نمود."_s);
        return false;
    }
    const engine::ResultSet c =
        fetchRows(uR"sql(SELECT WorkTimeInKind, PayForOneHour FROM P_Agreement WHERE AgreeID = :A)sql"_s, a);
    if (c.isEmpty())
        return false;
    // Paid salaries block a correction only when both the day length and the hourly rate are set.
    // A contract with either at zero may still be opened and completed.
    const bool complete = c.rows[0].value(0).toLongLong() != 0 && c.rows[0].value(1).toLongLong() != 0;
    if (complete &&
        !fetchRows(uR"sql(SELECT 1 FROM P_Detail WHERE AgreeID = :A LIMIT 1)sql"_s, a).isEmpty()) {
        ShowInfoMessage(
            u"به دليل اينکه با توجه به اطلاعات اين قرارداد ؛ براي اين پرسنل در بعضي از ماهها حقوق ثبت شده نمي توان قرارداد را اصلاح نمود."_s);
        return false;
    }
    // A correction does not test the employment date.
    return runDialog(owner, {code, name, QString()}, agreeId);
}

} // namespace payroll
