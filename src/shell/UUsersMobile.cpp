#include "UUsersMobile.h"

#include "UGroupUser_NE.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/Connection.h"
#include "server/shell/AppUserProcedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kUntouchedMobile = u"09000000000"_s;

// Any code no refusal lists is told as done, as the page always told it.
const Refusals<> kAppUserRefusals{
    {{server::shell::AppUserFailed, u"در ایجاد دسترسی اشکال بوجود آمده است."_s},
     {server::shell::AppUserMobileUsed, u"شماره موبایل وارد شده قبلا استفاده شده است"_s},
     {server::shell::AppUserDeviceUsed, u"کد دستگاه انتخاب شده قبلا استفاده شده است"_s},
     {server::shell::AppUserUserUsed, u"کد شخص انتخاب شده قبلا استفاده شده است"_s}},
    {},
    [](int) { return true; },
};

QString appUserErrorText(const engine::EngineError&)
{
    return DbInsertErrorText();
}

QLineEdit* expiryDateBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setInputMask(u"9999/99/99"_s);
    box->setText(u"14"_s);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

} // namespace

TFUsersMobile::TFUsersMobile(TMSConnection* year, QWidget* owner) : QDialog(owner), m_year(year)
{
    setObjectName(u"FUsersMobile"_s);
    setWindowTitle(u"ایجاد دسترسی به نرم افزار ثبت سفارش"_s);
    setLayoutDirection(Qt::RightToLeft);
    L_Caption = new QLabel(this);
    CB_Active = new QCheckBox(u"فعال جهت دسترسی"_s, this);
    CB_Active->setChecked(true);
    E_BDate = expiryDateBox(this);
    E_EDate = expiryDateBox(this);
    E_Mobile = new QLineEdit(this);
    E_Mobile->setInputMask(u"99999999999"_s);
    E_Mobile->setText(kUntouchedMobile);
    E_Mobile->setLayoutDirection(Qt::LeftToRight);
    E_Ime = new QLineEdit(this);
    E_Ime->setMaxLength(30);
    E_Ime->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9A-Za-z]*"_s), E_Ime));
    E_Ime->setLayoutDirection(Qt::LeftToRight);
    CB_Kind = new QComboBox(this);
    CB_Kind->addItems({u"صدور درخواست فروش"_s, u"صدور فــاکتور فــــروش"_s});
    CB_Kind->setCurrentIndex(-1);

    auto* form = new QFormLayout;
    form->addRow(L_Caption);
    form->addRow(CB_Active);
    form->addRow(u"از تاريخ:"_s, E_BDate);
    form->addRow(u"تا تاريخ:"_s, E_EDate);
    form->addRow(u"شماره همراه :"_s, E_Mobile);
    form->addRow(u"کد IME دستگاه:"_s, E_Ime);
    form->addRow(u"              نوع عملکرد "_s, CB_Kind);

    auto* ok = new QPushButton(u"تایید  Ctrl+S"_s, this);
    ok->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    auto* cancel = new QPushButton(u"انصراف    Esc"_s, this);
    B_Delete = new QPushButton(u"حذف دسترسی"_s, this);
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
    L_Caption->setText(u"دسترسی به صدور فاکتور عمده جهت کاربر : %1"_s.arg(famil));
    const auto rows = m_year->engineConnection().query(uR"sql(
            SELECT AU_BDate, AU_EDate, AU_Active, AU_Mobile, AU_ImeCode, AU_ActionKind FROM Apk_AppUser
            WHERE AU_UCode = :User)sql"_s,
                                                       {{u"User"_s, userCode.toInt()}});
    m_editing = !rows.isEmpty();
    B_Delete->setEnabled(m_editing);
    if (!m_editing)
        return;
    CB_Active->setChecked(rows.value(0, u"AU_Active"_s).toInt() != 0);
    E_BDate->setText(shell::SolarOfIso(rows.value(0, u"AU_BDate"_s)));
    E_EDate->setText(shell::SolarOfIso(rows.value(0, u"AU_EDate"_s)));
    E_Mobile->setText(rows.value(0, u"AU_Mobile"_s).toString());
    E_Ime->setText(rows.value(0, u"AU_ImeCode"_s).toString());
    const QString kind = rows.value(0, u"AU_ActionKind"_s).toString().trimmed();
    CB_Kind->setCurrentIndex(kind == u"F" ? 1 : kind == u"D" ? 0 : -1);
}

void TFUsersMobile::B_OkClick()
{
    if (!IsValidSolarDate(E_BDate->text()))
        return ShowInfoAndFocus(u"تاریخ شروع دسترسی را صحیح وارد نمایید"_s, E_BDate);
    if (!IsValidSolarDate(E_EDate->text()))
        return ShowInfoAndFocus(u"تاریخ پایان دسترسی را درست وارد نمایید."_s, E_EDate);
    // Both are "yyyy/mm/dd": text order is date order. An access must last beyond its first day.
    if (E_BDate->text() >= E_EDate->text())
        return ShowInfoAndFocus(u"تاریخ شروع دسترسی باید پیش از تاریخ پایان آن باشد."_s, E_BDate);
    const QString mobile = E_Mobile->text().trimmed();
    if (mobile.isEmpty() || mobile == kUntouchedMobile)
        return ShowInfoAndFocus(u"شماره همراه مورد نظر را وارد نمایید"_s, E_Mobile);
    const QString device = E_Ime->text().trimmed();
    if (device.isEmpty() || device == u"0" || device.size() < 10)
        return ShowInfoAndFocus(u"کد IME دستگاه را وارد نمایید"_s, E_Ime);
    if (CB_Kind->currentIndex() < 0) {
        ShowInfoAndFocus(u"لطفاً نوع عملکرد نزم افزار را مشخص نمایید"_s, CB_Kind);
        CB_Kind->setCurrentIndex(0);
        return;
    }
    accept();
}

void TFUsersMobile::B_DeleteClick()
{
    if (AskMessage(u"آیا مطمئن به حذف دسترسی هستید؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    try {
        m_year->engineConnection().exec(uR"sql(DELETE FROM Apk_AppUser WHERE AU_UCode = :User)sql"_s,
                                        {{u"User"_s, UCode.toInt()}});
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(DbDeleteErrorText());
        return;
    }
    ShowInfoMessage(u"دسترسی کاربر مورد نظر حذف شد"_s);
    // Cancelled, so that nothing is written after the deletion.
    reject();
}

int TFUsersMobile::WriteAccess()
{
    const auto outcome = CallServer({objectName(),
                                     m_editing ? u"Edit_APKAppUser;1"_s : u"New_APKAppUser;1"_s,
                                     {{u"AU_UCode"_s, UCode.toInt()},
                                      {u"AU_HostKind"_s, u"A"_s},
                                      {u"AU_BDate"_s, shell::IsoOfSolar(E_BDate->text())},
                                      {u"AU_EDate"_s, shell::IsoOfSolar(E_EDate->text())},
                                      {u"AU_Active"_s, CB_Active->isChecked()},
                                      {u"AU_Mobile"_s, E_Mobile->text().trimmed()},
                                      {u"AU_ImeCode"_s, E_Ime->text().trimmed()},
                                      {u"AU_ActionKind"_s, CB_Kind->currentIndex() == 1 ? u"F"_s : u"D"_s}},
                                     appUserErrorText,
                                     m_year},
                                    kAppUserRefusals);
    if (outcome.failed() || outcome.abandoned) {
        if (outcome.failed())
            ShowInfoMessage(outcome.text);
        return 0;
    }
    ShowInfoMessage(outcome.succeeded() ? u"عملیات با موفقیت انجام شد"_s : outcome.text);
    return outcome.returnValue();
}

void TFUsersMobile::RunForUser(TMSConnection* year, const QString& userCode, const QString& famil,
                               QWidget* owner)
{
    TFUsersMobile dialog(year, owner);
    dialog.LoadUser(userCode, famil);
    if (ModalRunner::exec(dialog) == QDialog::Accepted)
        dialog.WriteAccess();
}
