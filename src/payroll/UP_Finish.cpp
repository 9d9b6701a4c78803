/*
 * Collects and checks what is needed to settle an employee's account when a contract ends. The
 * constructor loads the name, monthly rate, contract start and paid months once, and the later
 * checks and the proposal work from those copies. Entering the salary box runs check(), and only
 * if it passes does propose() fill in the unsettled days and the salary; changes in the three
 * amount boxes refresh the total. Saving repeats the checks and accepts the dialog without posting
 * anything itself; params() hands the entries over.
 */
#include "UP_Finish.h"

#include "PayrollData.h"

#include "base/SalaryArithmetic.h"
#include "base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

TFP_Finish::TFP_Finish(const QString& code, QWidget* parent) : QDialog(parent), m_code(code)
{
    setObjectName(u"FP_Finish"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"تسويه حساب و پايان قرارداد"_s);
    // The LEFT JOIN keeps the employee's name and rate when P_LastAgreeID matches no contract;
    // m_start is then empty.
    const engine::ResultSet p = fetchRows(uR"sql(SELECT P.P_Name, P.P_SalaryRate, A.StartDate FROM Personnel P
        LEFT JOIN P_Agreement A ON A.AgreeID = P.P_LastAgreeID WHERE P.P_Code = :C)sql"_s,
                                          {{u"C"_s, code}});
    m_name = p.rows.value(0).value(0).toString();
    m_rate = Currency::fromRaw(p.rows.value(0).value(1).toLongLong());
    m_start = p.rows.value(0).value(2).toString().trimmed();
    // Year and month become one number, 1403 and 7 giving 140307, so that a larger key is a later
    // month and check() can compare keys directly.
    for (const engine::Row& r :
         fetchRows(uR"sql(SELECT R.PayRoll_Year, R.Payroll_Month FROM P_Detail D
            JOIN PayRoll R ON R.Payroll_ID = D.P_ID WHERE D.P_Code = :C AND R.Year_DbName = :Db)sql"_s,
                   {{u"C"_s, code},
                    {u"Db"_s, FDM1 && FDM1->MSConnection1 ? FDM1->MSConnection1->database() : QString()}})
             .rows)
        m_paid.insert(r.value(0).toInt() * 100 + r.value(1).toInt());

    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto readOnly = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(true);
        return e;
    };
    form->addRow(new QLabel(u"نام پرسنل:"_s, this), new QLabel(m_name, this));
    form->addRow(new QLabel(u"حقوق ماهيانه:"_s, this), new QLabel(m_rate.formatGrouped(), this));
    M_DATE = readOnly(u"M_DATE"_s);
    BAgreeDate = readOnly(u"BAgreeDate"_s);
    M_FINISH = new QLineEdit(this);
    M_FINISH->setObjectName(u"M_FINISH"_s);
    // The mask keeps the slashes in text() even when no digit is typed, which is why check()
    // strips them before testing for an empty date.
    M_FINISH->setInputMask(u"9999/99/99"_s);
    M_FINISH->setLayoutDirection(Qt::LeftToRight);
    E_MANDE = readOnly(u"E_MANDE"_s);
    E_Hogh_Aval = new AmountEdit(this);
    E_Kas = new AmountEdit(this);
    E_Padash = new AmountEdit(this);
    E_Hogh_KOL = readOnly(u"E_Hogh_KOL"_s);
    E_Note = new QLineEdit(this);
    E_Note->setObjectName(u"E_Note"_s);
    E_Note->setMaxLength(235);
    Ch_NotActive = new QCheckBox(u"ثبت پايان کار پرسنل"_s, this);
    form->addRow(new QLabel(u"تاريخ امروز:"_s, this), M_DATE);
    form->addRow(new QLabel(u"تاريخ شروع قرارداد:"_s, this), BAgreeDate);
    form->addRow(new QLabel(u"تاريخ پايان قرارداد:"_s, this), M_FINISH);
    form->addRow(new QLabel(u"تعداد روزهاي تسويه نشده:"_s, this), E_MANDE);
    form->addRow(new QLabel(u"حقوق:"_s, this), E_Hogh_Aval);
    form->addRow(new QLabel(u"کسورات:"_s, this), E_Kas);
    form->addRow(new QLabel(u"پاداش:"_s, this), E_Padash);
    form->addRow(new QLabel(u"جمع کل:"_s, this), E_Hogh_KOL);
    form->addRow(new QLabel(u"شرح:"_s, this), E_Note);
    form->addRow(Ch_NotActive);
    top->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BtnSave = new QPushButton(u"ثبت حقوق و پايان قرارداد  Ctrl+S"_s, this);
    BtnBack = new QPushButton(u"بازگشت  Esc"_s, this);
    BtnPrint = new QPushButton(u"چاپ  Ctrl+P"_s, this);
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnBack);
    top->addLayout(buttons);
    connect(BtnSave, &QPushButton::clicked, this, &TFP_Finish::SaveClick);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    for (AmountEdit* e : {E_Hogh_Aval, E_Kas, E_Padash})
        connect(e, &QLineEdit::textChanged, this, [this] { showTotal(); });

    const QString today = DateToSolarStr(QDate::currentDate());
    M_DATE->setText(today);
    M_FINISH->setText(today);
    BAgreeDate->setText(m_start);
    E_Hogh_Aval->installEventFilter(this);
    E_Note->installEventFilter(this);
    M_FINISH->setFocus();
    showTotal();
}

bool TFP_Finish::check()
{
    QString leaving = M_FINISH->text().trimmed();
    const auto refuse = [this](const QString& text) {
        ShowInfoAndFocus(text, M_FINISH);
        return false;
    };
    if (leaving.remove(u'/').trimmed().isEmpty())
        return refuse(u"تاريخ پايان به قرارداد پرسنل را وارد کنيد؟"_s);
    const QString date = M_FINISH->text().trimmed();
    if (!IsValidSolarDate(date))
        return refuse(u"يک تاريخ منطقي وارد کنيد؟"_s);
    // Dates are compared as text. That gives calendar order only while years have four digits and
    // months and days two: "1403/09/30" sorts before "1403/10/01".
    if (date > M_DATE->text())
        return refuse(u"تاريخ اتمام قرارداد نمي تواند بعد از امروز باشد"_s);
    if (date < m_start)
        return refuse(u"تاريخ اتمام قرارداد نمي تواند قبل از تاريخ شروع قرارداد باشد"_s);
    const int year = date.left(4).toInt(), month = date.mid(5, 2).toInt(), day = date.mid(8, 2).toInt();
    const int key = year * 100 + month;
    // A month that is already paid can be left only on its last day: with 140301 in m_paid,
    // 1403/01/31 passes and 1403/01/20 is refused.
    if (m_paid.contains(key) && day != DaysInMonthOf(CalendarKind::Solar, quint16(year), quint16(month)))
        return refuse(u"براي اين ماه حقوق ثبت شده است"_s);
    for (const int paid : m_paid)
        if (paid > key)
            return refuse(u"براي ماههاي بعد از تاريخ اتمام قرارداد حقوق ثبت گرديده است"_s);
    const SolarMonth leavingMonth{year, month};
    const SolarMonth start{m_start.left(4).toInt(), m_start.mid(5, 2).toInt()};
    // Each month from the start up to, but not including, the leaving month must be paid. A
    // contract begun on 1402/11/05 and left on 1403/02/10 needs 1402/11, 1402/12 and 1403/01;
    // stepping by index carries the loop over the year's end.
    for (int i = start.index(); i < leavingMonth.index(); ++i) {
        const SolarMonth m = SolarMonth::ofIndex(i);
        if (!m_paid.contains(m.year * 100 + m.month))
            return refuse(u"تمام حقوق اين پرسنل قبل از اتمام قرارداد بايد ثبت شود"_s);
    }
    // A zero salary is accepted by itself, but not together with a bonus.
    if (E_Hogh_Aval->value().isZero() && E_Padash->value() > Currency{})
        return refuse(u"بدون ثبت حقوق نمی توان پاداش ثبت کرد."_s);
    return true;
}

// Relies on check() having passed, since year and month are cut from fixed positions of the date.
// The salary box is overwritten each time, so an amount typed earlier is replaced when the box is
// entered again.
void TFP_Finish::propose()
{
    const QString date = M_FINISH->text().trimmed();
    const bool paid = m_paid.contains(date.left(4).toInt() * 100 + date.mid(5, 2).toInt());
    const SettlementProposal p = settlementProposal(m_start, date, m_rate, paid);
    E_MANDE->setText(QString::number(p.days));
    E_Hogh_Aval->setValue(p.salary);
    showTotal();
}

Currency TFP_Finish::total() const
{
    // A salary of 50,000,000 with deductions of 2,000,000 and a bonus of 1,000,000 gives
    // 49,000,000.
    return E_Hogh_Aval->value() - E_Kas->value() + E_Padash->value();
}

void TFP_Finish::showTotal()
{
    E_Hogh_KOL->setText(total().formatGrouped());
}

void TFP_Finish::SaveClick()
{
    if (!check())
        return;
    accept();
}

// The three amounts go out separately and the total is not among them. Year, month and end date
// come from the same text: 1403/07/15 gives 1403, 7 and the whole date.
engine::Params TFP_Finish::params() const
{
    const QString date = M_FINISH->text().trimmed();
    return {{u"Sg_Nu_Sanad"_s, 0},
            {u"P_CODE"_s, m_code},
            {u"First_Hoghog"_s, QVariant::fromValue(E_Hogh_Aval->value())},
            {u"Kosorat"_s, QVariant::fromValue(E_Kas->value())},
            {u"Ezafat"_s, QVariant::fromValue(E_Padash->value())},
            {u"P_Year"_s, date.left(4).toInt()},
            {u"P_Month"_s, date.mid(5, 2).toInt()},
            {u"Note"_s, E_Note->text().trimmed()},
            // Each reason names what it is the reason of.
            {u"ReasonOfKosorat"_s, u"کسر از کارمزد در هنگام ثبت پايان کار پرسنل"_s},
            {u"ReasonOfEzafat"_s, u"پرداخت اضافه بر کارمزد در هنگام پايان کار"_s},
            {u"EndDate"_s, date},
            {u"EndWork"_s, Ch_NotActive->isChecked()}};
}

// Focus events are acted on but still passed on, so the box receives its focus as usual; Ctrl+S is
// consumed. A failed check() has already shown its message and moved the focus to the date, and no
// salary is proposed.
bool TFP_Finish::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == E_Hogh_Aval && check())
            propose();
        else if (watched == E_Note)
            E_Note->setText(u"تسويه حساب "_s + m_name + u" و پايان قرارداد در تاريخ"_s +
                            M_FINISH->text().trimmed());
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_S && key->modifiers() & Qt::ControlModifier) {
            SaveClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace payroll
