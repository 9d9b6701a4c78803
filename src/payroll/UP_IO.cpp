/*
 * Builds a modal dialog that adds up one day's presence from four in and out times. The
 * constructor makes the widgets, connects their signals and then fills the contract box, so that
 * contractChanged shows the chosen contract's kind and dates. Editing a time box runs recompute,
 * which writes the result of totalMinutes to the label, and editing the date runs dateChanged for
 * the day's name. registerAttendanceForms publishes the dialog under an operation name, so a
 * caller needs only that name and two arguments.
 */
#include "UP_IO.h"

#include "PayrollData.h"

#include "base/SolarDate.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/UShareForm.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

// The order is fixed: the constructor makes one pair of boxes per caption, and totalMinutes reads
// pairs 0 and 1 as the morning, 2 and 3 as the afternoon.
const QStringList kAttendanceCaptions{u"ساعت ورود صبح:"_s, u"ساعت خروج صبح:"_s, u"ساعت ورود عصر:"_s,
                                      u"ساعت خروج عصر:"_s};

} // namespace

TFP_IO::TFP_IO(const QString& personelCode, const QString& name, QWidget* parent)
    : QDialog(parent), PersonelCode(personelCode)
{
    setObjectName(u"FP_IO"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"ثبت حضور روزانه"_s);
    auto* form = new QFormLayout;
    const auto readOnly = [this](const QString& objectName) {
        auto* box = new QLineEdit(this);
        box->setObjectName(objectName);
        box->setReadOnly(true);
        return box;
    };
    EdName = readOnly(u"EdName"_s);
    EdName->setText(name);
    form->addRow(u"نام پرسنل :"_s, EdName);
    CbContract = new QComboBox(this);
    CbContract->setObjectName(u"CbContract"_s);
    form->addRow(u"قراردادها :"_s, CbContract);
    EdKind = readOnly(u"EdKind"_s);
    EdStart = readOnly(u"EdStart"_s);
    EdEnd = readOnly(u"EdEnd"_s);
    form->addRow(u"نوع قرارداد :"_s, EdKind);
    form->addRow(u"شروع قرارداد :"_s, EdStart);
    form->addRow(u"پايان قرارداد :"_s, EdEnd);
    EdDate = new ShareDateEdit(this);
    EdDate->setObjectName(u"EdDate"_s);
    EdDate->setText(DateToSolarStr(QDate::currentDate()));
    LbDayName = new QLabel(this);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(EdDate);
    dateRow->addWidget(LbDayName, 1);
    form->addRow(u"تاريخ: "_s, dateRow);
    for (int i = 0; i < kAttendanceCaptions.size(); ++i) {
        Hours << numberBox(this, u"SpHours%1"_s.arg(i), 23);
        Minutes << numberBox(this, u"SpMinutes%1"_s.arg(i), 59);
        form->addRow(kAttendanceCaptions[i], timePair(Hours.last(), Minutes.last()));
        // editingFinished comes when the box loses focus or Enter is pressed, so the total does
        // not follow single keystrokes.
        for (QSpinBox* box : {Hours.last(), Minutes.last()})
            connect(box, &QSpinBox::editingFinished, this, &TFP_IO::recompute);
    }
    LbTotal = new QLabel(this);
    LbTotal->setObjectName(u"LbTotal"_s);
    form->addRow(u"مجموع ساعات حضور:"_s, LbTotal);
    CbDayKind = new QComboBox(this);
    CbDayKind->addItems({u"روز عادي هفته"_s, u"روز تعطيل کاري"_s});
    form->addRow(u" نوع روز "_s, CbDayKind);
    BtnOk = new QPushButton(u"تاييد"_s, this);
    BtnCancel = new QPushButton(u"انصراف"_s, this);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);

    connect(EdDate, &QLineEdit::editingFinished, this, &TFP_IO::dateChanged);
    // Connected before the box is filled: the first addItem makes index 0 current, and with a
    // single contract that is the only change signal there will be.
    connect(CbContract, &QComboBox::currentIndexChanged, this, &TFP_IO::contractChanged);
    // The employee's contracts, the newest last and chosen.
    const engine::ResultSet contracts =
        fetchRows(uR"sql(SELECT AgreeID, Ag_Num, BaseSalaryKind, StartDate, EndDate FROM P_Agreement
        WHERE P_Code = :C ORDER BY StartDate, AgreeID)sql"_s,
                  {{u"C"_s, PersonelCode}});
    // The item's data holds kind, start and end at 0, 1 and 2, the order contractChanged reads
    // them in.
    for (const engine::Row& r : contracts.rows)
        CbContract->addItem(r.value(1).toString(), QVariantList{r.value(2), r.value(3), r.value(4)});
    // Without contracts this is index -1, and the kind and date boxes stay empty.
    CbContract->setCurrentIndex(CbContract->count() - 1);
    // Setting the date by code does not emit editingFinished, so the day name and the first total
    // are filled by hand.
    dateChanged();
    recompute();
}

int TFP_IO::totalMinutes() const
{
    // Minutes since midnight: 12 and 30 in the boxes give 12 * 60 + 30 = 750.
    const auto at = [this](int i) { return Hours[i]->value() * 60 + Minutes[i]->value(); };
    return attendanceMinutes(at(0), at(1)) + attendanceMinutes(at(2), at(3));
}

void TFP_IO::recompute()
{
    const int total = totalMinutes();
    LbTotal->setText(clockText(total));
}

void TFP_IO::dateChanged()
{
    const QString text = EdDate->dateText().trimmed();
    // The text is converted only after it passes the validity test; an invalid or empty date
    // clears the day name.
    LbDayName->setText(IsValidSolarDate(text) ? formatDateTimeWith(u"dddd"_s, SolarStrToDate(text),
                                                                   SolarFormatSettings(), CalendarKind::Solar)
                                              : QString());
}

void TFP_IO::contractChanged()
{
    const QVariantList c = CbContract->currentData().toList();
    EdKind->setText(c.isEmpty() ? QString() : contractKindText(c.value(0).toString().trimmed()));
    EdStart->setText(c.value(1).toString());
    EdEnd->setText(c.value(2).toString());
}

void registerAttendanceForms()
{
    // The register's current employee (code, name); the dialog keeps nothing.
    RegisterFormOperation(u"DailyAttendance"_s, [](const QVariantList& args) -> QVariant {
        // Code first, then name; a missing argument becomes an empty string. The caller gets true
        // only when the dialog was accepted.
        TFP_IO form(args.value(0).toString(), args.value(1).toString());
        return ModalRunner::exec(form) == QDialog::Accepted;
    });
}

} // namespace payroll
