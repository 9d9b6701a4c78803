#include "UUsersMobile.h"

#include "UGroupUser_NE.h"

#include "core/base/ErrorLog.h"
#include "core/base/SolarDate.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/Connection.h"
#include "server/engine/EngineError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace
{

const QString kUntouchedMobile = QStringLiteral("09000000000");

QLineEdit* expiryDateBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setInputMask(QStringLiteral("9999/99/99"));
    box->setText(QStringLiteral("14"));
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

} // namespace

TFUsersMobile::TFUsersMobile(TMSConnection* year, QWidget* owner) : QDialog(owner), m_year(year)
{
    setObjectName(QStringLiteral("FUsersMobile"));
    setWindowTitle(QStringLiteral("ایجاد دسترسی به نرم افزار ثبت سفارش"));
    setLayoutDirection(Qt::RightToLeft);
    L_Caption = new QLabel(this);
    CB_Active = new QCheckBox(QStringLiteral("فعال جهت دسترسی"), this);
    CB_Active->setChecked(true);
    E_BDate = expiryDateBox(this);
    E_EDate = expiryDateBox(this);
    E_Mobile = new QLineEdit(this);
    E_Mobile->setInputMask(QStringLiteral("99999999999"));
    E_Mobile->setText(kUntouchedMobile);
    E_Mobile->setLayoutDirection(Qt::LeftToRight);
    E_Ime = new QLineEdit(this);
    E_Ime->setMaxLength(30);
    E_Ime->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), E_Ime));
    E_Ime->setLayoutDirection(Qt::LeftToRight);
    CB_Kind = new QComboBox(this);
    CB_Kind->addItems({QStringLiteral("صدور درخواست فروش"), QStringLiteral("صدور فــاکتور فــــروش")});
    CB_Kind->setCurrentIndex(-1);

    auto* form = new QFormLayout;
    form->addRow(L_Caption);
    form->addRow(CB_Active);
    form->addRow(QStringLiteral("از تاريخ:"), E_BDate);
    form->addRow(QStringLiteral("تا تاريخ:"), E_EDate);
    form->addRow(QStringLiteral("شماره همراه :"), E_Mobile);
    form->addRow(QStringLiteral("کد IME دستگاه:"), E_Ime);
    form->addRow(QStringLiteral("              نوع عملکرد "), CB_Kind);

    auto* ok = new QPushButton(QStringLiteral("تایید  Ctrl+S"), this);
    ok->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    auto* cancel = new QPushButton(QStringLiteral("انصراف    Esc"), this);
    B_Delete = new QPushButton(QStringLiteral("حذف دسترسی"), this);
    B_Delete->setEnabled(false);
    connect(ok, &QPushButton::clicked, this, &TFUsersMobile::B_OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_Delete, &QPushButton::clicked, this, &TFUsersMobile::B_DeleteClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(B_Delete);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Enter walks the boxes; it must not press a button on the way.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    const std::pair<QLineEdit*, QWidget*> next[] = {
        {E_BDate, E_EDate}, {E_EDate, E_Mobile}, {E_Mobile, E_Ime}, {E_Ime, CB_Kind}};
    for (const auto& [from, to] : next)
        connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
    connect(E_Ime, &QLineEdit::returnPressed, CB_Kind, [this] {
        if (CB_Kind->currentIndex() < 0)
            CB_Kind->setCurrentIndex(0);
    });
    connect(CB_Kind, &QComboBox::activated, ok, [ok] { ok->setFocus(); });
}

void TFUsersMobile::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CB_Active->setFocus();
}

void TFUsersMobile::LoadUser(const QString& userCode, const QString& famil)
{
    UCode = userCode;
    L_Caption->setText(QStringLiteral("دسترسی به صدور فاکتور عمده جهت کاربر : %1").arg(famil));
    const auto rows = m_year->engineConnection().query(
        QStringLiteral(
            "SELECT AU_BDate, AU_EDate, AU_Active, AU_Mobile, AU_ImeCode, AU_ActionKind FROM Apk_AppUser "
            "WHERE AU_UCode = :User"),
        {{QStringLiteral("User"), userCode.toInt()}});
    m_editing = !rows.isEmpty();
    B_Delete->setEnabled(m_editing);
    if (!m_editing)
        return;
    CB_Active->setChecked(rows.value(0, QStringLiteral("AU_Active")).toInt() != 0);
    E_BDate->setText(shell::SolarOfIso(rows.value(0, QStringLiteral("AU_BDate"))));
    E_EDate->setText(shell::SolarOfIso(rows.value(0, QStringLiteral("AU_EDate"))));
    E_Mobile->setText(rows.value(0, QStringLiteral("AU_Mobile")).toString());
    E_Ime->setText(rows.value(0, QStringLiteral("AU_ImeCode")).toString());
    const QString kind = rows.value(0, QStringLiteral("AU_ActionKind")).toString().trimmed();
    CB_Kind->setCurrentIndex(kind == u"F" ? 1 : kind == u"D" ? 0 : -1);
}

void TFUsersMobile::B_OkClick()
{
    if (!IsValidSolarDate(E_BDate->text()))
        return ShowInfoAndFocus(QStringLiteral("تاریخ شروع دسترسی را صحیح وارد نمایید"), E_BDate);
    if (!IsValidSolarDate(E_EDate->text()))
        return ShowInfoAndFocus(QStringLiteral("تاریخ پایان دسترسی را درست وارد نمایید."), E_EDate);
    // Both are "yyyy/mm/dd": text order is date order. An access must last beyond its first day.
    if (E_BDate->text() >= E_EDate->text())
        return ShowInfoAndFocus(QStringLiteral("تاریخ شروع دسترسی باید پیش از تاریخ پایان آن باشد."),
                                E_BDate);
    const QString mobile = E_Mobile->text().trimmed();
    if (mobile.isEmpty() || mobile == kUntouchedMobile)
        return ShowInfoAndFocus(QStringLiteral("شماره همراه مورد نظر را وارد نمایید"), E_Mobile);
    const QString device = E_Ime->text().trimmed();
    if (device.isEmpty() || device == u"0" || device.size() < 10)
        return ShowInfoAndFocus(QStringLiteral("کد IME دستگاه را وارد نمایید"), E_Ime);
    if (CB_Kind->currentIndex() < 0) {
        ShowInfoAndFocus(QStringLiteral("لطفاً نوع عملکرد نزم افزار را مشخص نمایید"), CB_Kind);
        CB_Kind->setCurrentIndex(0);
        return;
    }
    accept();
}

void TFUsersMobile::B_DeleteClick()
{
    if (AskMessage(QStringLiteral("آیا مطمئن به حذف دسترسی هستید؟"), MsgConfirmation, MbYesNo) != MrYes)
        return;
    try {
        m_year->engineConnection().exec(QStringLiteral("DELETE FROM Apk_AppUser WHERE AU_UCode = :User"),
                                        {{QStringLiteral("User"), UCode.toInt()}});
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(DbDeleteErrorText());
        return;
    }
    ShowInfoMessage(QStringLiteral("دسترسی کاربر مورد نظر حذف شد"));
    // Cancelled, so that nothing is written after the deletion.
    reject();
}

int TFUsersMobile::WriteAccess()
{
    int result = 0;
    try {
        result =
            m_year->engineConnection()
                .call(m_editing ? QStringLiteral("Edit_APKAppUser;1") : QStringLiteral("New_APKAppUser;1"),
                      {{QStringLiteral("AU_UCode"), UCode.toInt()},
                       {QStringLiteral("AU_HostKind"), QStringLiteral("A")},
                       {QStringLiteral("AU_BDate"), shell::IsoOfSolar(E_BDate->text())},
                       {QStringLiteral("AU_EDate"), shell::IsoOfSolar(E_EDate->text())},
                       {QStringLiteral("AU_Active"), CB_Active->isChecked()},
                       {QStringLiteral("AU_Mobile"), E_Mobile->text().trimmed()},
                       {QStringLiteral("AU_ImeCode"), E_Ime->text().trimmed()},
                       {QStringLiteral("AU_ActionKind"),
                        CB_Kind->currentIndex() == 1 ? QStringLiteral("F") : QStringLiteral("D")}})
                .returnValue;
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(DbInsertErrorText());
        return 0;
    }
    switch (result) {
    case -10:
        ShowInfoMessage(QStringLiteral("در ایجاد دسترسی اشکال بوجود آمده است."));
        break;
    case -4:
        ShowInfoMessage(QStringLiteral("شماره موبایل وارد شده قبلا استفاده شده است"));
        break;
    case -3:
        ShowInfoMessage(QStringLiteral("کد دستگاه انتخاب شده قبلا استفاده شده است"));
        break;
    case -2:
        ShowInfoMessage(QStringLiteral("کد شخص انتخاب شده قبلا استفاده شده است"));
        break;
    default:
        ShowInfoMessage(QStringLiteral("عملیات با موفقیت انجام شد"));
        break;
    }
    return result;
}

void TFUsersMobile::RunForUser(TMSConnection* year, const QString& userCode, const QString& famil,
                               QWidget* owner)
{
    TFUsersMobile dialog(year, owner);
    dialog.LoadUser(userCode, famil);
    if (ModalRunner::exec(dialog) == QDialog::Accepted)
        dialog.WriteAccess();
}
