#include "UUsers.h"

#include "CodeListForm.h"
#include "ULogin.h"
#include "UUsersMobile.h"

#include "base/UserNames.h"
#include "core/access/LoginState.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "server/shell/UserProcedures.h"
#include "server/shell/Users.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::shell;
using namespace shell;

namespace
{

QLineEdit* latinBox(QWidget* parent, int maxLength, bool masked)
{
    auto* box = new QLineEdit(parent);
    GuardLoginBox(box);
    box->setMaxLength(maxLength);
    if (masked)
        box->setEchoMode(QLineEdit::Password);
    return box;
}

// A code no refusal lists goes on as the form always did: these procedures' other codes are no failure.
bool anyCode(int)
{
    return true;
}

// Codes the form does not list show nothing (and leave the list as it is).
const Refusals<> kNewUserRefusals{
    {{NewUserDuplicateCode, u"کد کاربر نمي توان تکراري باشد"_s},
     {NewUserDuplicateName, u"نام کاربر نمي توان تکراري باشد"_s},
     {NewUserInvalidName, u"نام كاربر مورد نظر، از نظر سيستم معتبر نمي باشد\r\n"
                          "لطفاً كلمه ديگري را به عنوان نام كاربر وارد نماييد."_s},
     {NewUserFailed, u"در ايجاد کاربر جديد اشکالي بوجود آمده است"_s}},
    {},
    [](int code) { return code == NewUserCreated; },
};

QString newUserErrorText(const engine::EngineError& e)
{
    return ErrorNames(e, u"PK_Users"_s) ? u"کد کاربر نمي توان تکراري باشد"_s : DbInsertErrorText();
}

// Renaming onto another user's name would make two users one login; any other code is taken as done.
const Refusals<> kEditUserRefusals{
    {{EditUserInvalid, u"نام كاربر و كلمه عبور را به درستي وارد نماييد"_s},
     {EditUserDuplicateName, u"نام كاربر پيشنهادي شما تكراري است."_s},
     {EditUserNotFound, u"كاربر مورد نظر يافت نشد"_s}},
};

// A server error of the change is shown as its own words, as the application's handler shows it.
QString editUserErrorText(const engine::EngineError& e)
{
    return QString::fromUtf8(e.what());
}

const Refusals<> kDelUserRefusals{
    {{DelUserFailed, u"خطا در حذف كاربر از بانک اطلاعاتي"_s}},
    {},
    anyCode,
};

QString delUserErrorText(const engine::EngineError& e)
{
    return u"خطا در حذف اطلاعات از بانک اطلاعاتي\r\n"_s + e.nativeCode() + u"\r\n"_s + e.serverMessage();
}

} // namespace

// ---- Entry dialog --------------------------------------------------------------------------------------

TFUsers_NE::TFUsers_NE(TMSConnection* year, QWidget* owner) : QDialog(owner), m_year(year)
{
    setObjectName(u"FUsers_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح مشخصات کاربران"_s);
    setLayoutDirection(Qt::RightToLeft);
    E_Code = new QLineEdit(this);
    E_Code->setReadOnly(true);
    E_Famil = new QLineEdit(this);
    E_Famil->setMaxLength(50);
    E_UserName = latinBox(this, 50, false);
    E_Pass = latinBox(this, 20, true);
    E_Pass2 = latinBox(this, 20, true);
    CB_ShowPass = new QCheckBox(u"!  مشاهده رمز عبور"_s, this);
    connect(CB_ShowPass, &QCheckBox::toggled, this, &TFUsers_NE::showPasswords);
    CB_Group = new QComboBox(this);
    CB_State = new QComboBox(this);
    CB_State->addItems({u"کاربر فعال"_s, u"کاربر غير فعال"_s});
    E_Note = new QLineEdit(this);
    E_Note->setMaxLength(254);

    auto* form = new QFormLayout;
    form->addRow(u"کد کاربر :"_s, E_Code);
    form->addRow(u"نام و نام خانوادگي کاربر :"_s, E_Famil);
    form->addRow(u"نام کاربر : * انگليسي"_s, E_UserName);
    form->addRow(u"رمز عبور : * انگليسي"_s, E_Pass);
    form->addRow(u"تکرار رمز عبور : * انگليسي"_s, E_Pass2);
    form->addRow(CB_ShowPass);
    form->addRow(u"انتخاب نام گروه کاري"_s, CB_Group);
    form->addRow(u"وضعيت کاربر : "_s, CB_State);
    form->addRow(u"توضيحات :"_s, E_Note);
    auto* ok = new QPushButton(u"تأييد    Ctrl+S"_s, this);
    auto* cancel = new QPushButton(u"انصراف    Esc"_s, this);
    connect(ok, &QPushButton::clicked, this, &TFUsers_NE::B_OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ok->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    LoadGroups();
}

void TFUsers_NE::LoadGroups()
{
    CB_Group->clear();
    if (!m_year)
        return;
    const auto rows = m_year->engineConnection().query(
        uR"sql(SELECT GW_CODE, GW_NAME FROM GroupWorks ORDER BY GW_NAME)sql"_s);
    for (int r = 0; r < rows.rowCount(); ++r)
        CB_Group->addItem(rows.value(r, u"GW_NAME"_s).toString(), rows.value(r, u"GW_CODE"_s));
    CB_Group->setCurrentIndex(-1);
}

QVariant TFUsers_NE::groupCode() const
{
    return CB_Group->currentIndex() < 0 ? QVariant() : CB_Group->currentData();
}

void TFUsers_NE::setGroupCode(const QVariant& code)
{
    CB_Group->setCurrentIndex(code.isNull() ? -1 : CB_Group->findData(code));
}

void TFUsers_NE::showPasswords(bool shown)
{
    E_Pass->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    E_Pass2->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

void TFUsers_NE::B_OkClick()
{
    if (E_Famil->text().trimmed().isEmpty())
        return ShowInfoAndFocus(u"نام و نام خانوادگي کاربر جديد را وارد کنيد؟"_s, E_Famil);
    if (E_UserName->text().trimmed().isEmpty())
        return ShowInfoAndFocus(u"نام کاربر وارد کنيد"_s, E_UserName);
    if (E_UserName->text().trimmed().toLower() == u"admin")
        return ShowInfoAndFocus(u"Cant use this user name. Please select another!"_s, E_UserName);
    if (E_Pass->text().trimmed().isEmpty())
        return ShowInfoAndFocus(u"رمز ورود کاربر وارد کنيد"_s, E_Pass);
    if (E_Pass2->text().trimmed().isEmpty())
        return ShowInfoAndFocus(u"تکرار مجدد رمز ورود را جهت تاييد درستي آن وارد نماييد"_s, E_Pass2);
    if (E_Pass->text() != E_Pass2->text()) {
        AskMessage(u"رمزهاي عبوري را که وارد نموده ايد برابر نيستند ، لطفاً آنها را مجدداً وارد نماييد"_s,
                   MsgWarning, MbOK);
        E_Pass->clear();
        E_Pass2->clear();
        E_Pass->setFocus();
        return;
    }
    if (CB_Group->currentIndex() < 0) {
        ShowInfoAndFocus(u"گروه کاری کاربر را مشخص نمایید."_s, CB_Group);
        CB_Group->showPopup();
        return;
    }
    accept();
}

// ---- List form --------------------------------------------------------------------------------------------

// Ends the message loop, as the main form's own end does.
std::function<void()> TFUsers::EndProgram = [] { QCoreApplication::exit(0); };

TFUsers::TFUsers(TMSConnection* year, QWidget* owner) : QDialog(owner), m_year(year)
{
    setObjectName(u"FUsers"_s);
    setWindowTitle(u"تعريف کاربران"_s);
    setLayoutDirection(Qt::RightToLeft);

    const CodeListPage list =
        BuildCodeListPage(this, {u"حذف شده"_s, u"نام گروه"_s, u"نام و نام خانوادگي کاربر"_s, u"کد کاربر"_s},
                          u"جستجوي نام و نام خانوادگي کاربر:"_s);
    E_Search = list.search;
    Grid = list.grid;
    connect(E_Search, &QLineEdit::textEdited, this, &TFUsers::SearchChanged);

    auto* detailPage = new QWidget(this);
    auto* details = new QFormLayout(detailPage);
    L_State = new QLabel(detailPage);
    L_UserName = new QLabel(detailPage);
    L_Group = new QLabel(detailPage);
    details->addRow(u"وضعيت :"_s, L_State);
    details->addRow(u"نام کاربر :"_s, L_UserName);
    details->addRow(u"نام گروه :"_s, L_Group);

    Tabs = FinishCodeListForm(
        this, list, detailPage, u"جزئيات کاربر"_s, [this] { FillDetails(); },
        {{u"ايجاد   F2"_s, [this] { B_NewClick(); }},
         {u"اصلاح   F4"_s, [this] { B_EditClick(); }},
         {u"حذف   F3"_s, [this] { B_DeleteClick(); }},
         {u"دسترسی اندروید"_s, [this] { B_AndroidClick(); }}},
        u"بازگشت   Esc"_s, QSize(640, 420));
    RefreshList();
}

void TFUsers::RefreshList()
{
    const QString keep = SelectedCode();
    m_rows.clear();
    const auto rows = m_year->engineConnection().query(
        u"SELECT u.User_code, u.User_famil, u.User_Name, u.Gw_Code, g.GW_NAME, u.User_Active, "
        u"u.User_IsDelete, u.User_Note "
        "FROM Users u JOIN GroupWorks g ON g.GW_CODE = u.Gw_Code WHERE u.User_code NOT IN (4999, 5000) ORDER BY u.User_code"_s);
    for (int r = 0; r < rows.rowCount(); ++r) {
        Row row;
        row.code = rows.value(r, u"User_code"_s).toString();
        row.famil = rows.value(r, u"User_famil"_s).toString();
        row.storedName = rows.value(r, u"User_Name"_s).toString();
        row.group = rows.value(r, u"Gw_Code"_s);
        row.groupName = rows.value(r, u"GW_NAME"_s).toString();
        row.active = rows.value(r, u"User_Active"_s).toBool();
        row.deleted = rows.value(r, u"User_IsDelete"_s).toBool();
        row.note = rows.value(r, u"User_Note"_s).toString();
        m_rows << row;
    }
    Grid->setRowCount(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r) {
        const Row& row = m_rows.at(r);
        const QStringList cells = {row.deleted ? u"✓"_s : QString(), row.groupName, row.famil, row.code};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (row.deleted) {
                item->setForeground(QColor(128, 0, 0));
                item->setBackground(QColor(255, 202, 228));
            }
            Grid->setItem(r, c, item);
        }
    }
    selectCode(keep);
}

void TFUsers::selectCode(const QString& code)
{
    SelectCodeRow(Grid, m_rows, code);
}

const TFUsers::Row* TFUsers::selected() const
{
    return SelectedRow(Grid, m_rows);
}

QString TFUsers::SelectedCode() const
{
    const Row* row = selected();
    return row ? row->code : QString();
}

QString TFUsers::NextUserCode() const
{
    const QVariant greatest = m_year->engineConnection().scalar(
        uR"sql(SELECT MAX(User_code) FROM Users WHERE User_code <> 5000)sql"_s);
    return QString::number(std::max<qint64>(5000, greatest.isNull() ? 5000 : greatest.toLongLong()) + 1);
}

void TFUsers::SearchChanged(const QString& text)
{
    SelectRowStarting(Grid, m_rows, &Row::famil, text);
}

void TFUsers::FillDetails()
{
    const Row* row = selected();
    if (!row)
        return;
    L_State->setText(row->active ? u"فعال"_s : u"غير فعال"_s);
    L_UserName->setText(DecipherUserName(row->storedName));
    L_Group->setText(row->groupName);
}

bool TFUsers::ensureFreeName(TFUsers_NE& dialog)
{
    for (;;) {
        RefreshList();
        const QString stored = EncipherUserName(dialog.E_UserName->text().trimmed());
        const QVariant deleted = m_year->engineConnection().scalar(
            uR"sql(SELECT User_IsDelete FROM Users WHERE User_Name = :Name)sql"_s, {{u"Name"_s, stored}});
        if (deleted.isNull())
            return true;
        ShowInfoMessage(
            deleted.toBool()
                ? u"قبلاً كاربري با اين نام در سيستم شما وجود داشته كه براي آن فعاليت ثبت شده است\r\n"
                  "شما نمي توانيد از اين نام كاربري براي ايجاد كاربر جديد استفاده نماييد."_s
                : u"نام كاربر پيشنهادي شما تكراري است."_s);
        if (ModalRunner::exec(dialog) != QDialog::Accepted)
            return false;
    }
}

void TFUsers::B_NewClick()
{
    TFUsers_NE dialog(m_year, this);
    dialog.setWindowTitle(u"ايجاد کاربران"_s);
    QString code = NextUserCode();
    dialog.E_Code->setText(code);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || !ensureFreeName(dialog))
        return;
    // Another workstation may have taken the code meanwhile.
    if (!TakeFreeCode(
            RowCodes(m_rows), code, [this] { return NextUserCode(); },
            u"کد کاربر تکراري مي باشد.آيا مايل مي باشيد که اين کاربر با کد %1 ايجاد شود؟"_s))
        return;

    const QString note = dialog.E_Note->text().trimmed();
    const auto outcome = CallServer({objectName(),
                                     u"New_User;1"_s,
                                     {{u"User_code"_s, code.toInt()},
                                      {u"User_famil"_s, dialog.E_Famil->text().trimmed()},
                                      {u"User_Name"_s, EncipherUserName(dialog.E_UserName->text().trimmed())},
                                      {u"User_Pass"_s, dialog.E_Pass->text().trimmed()},
                                      {u"Gw_Code"_s, dialog.groupCode()},
                                      {u"User_Note"_s, note.isEmpty() ? QVariant() : QVariant(note)},
                                      {u"User_Active"_s, dialog.CB_State->currentIndex() == 0}},
                                     newUserErrorText,
                                     m_year},
                                    kNewUserRefusals);
    if (outcome.failed() || outcome.abandoned) {
        if (outcome.failed())
            ShowInfoMessage(outcome.text);
        RefreshList();
        return;
    }
    if (outcome.succeeded()) {
        RefreshList();
        selectCode(code);
        ShowInfoMessage(u"کاربر جديد به درستي ايجاد شد"_s);
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
    E_Search->clear();
    E_Search->setFocus();
}

void TFUsers::B_EditClick()
{
    const Row* row = selected();
    if (!row || row->deleted)
        return;
    const Row current = *row;
    TFUsers_NE dialog(m_year, this);
    dialog.setWindowTitle(u"اصلاح کاربران"_s);
    dialog.E_Code->setText(current.code);
    dialog.E_Famil->setText(current.famil);
    dialog.E_UserName->setText(DecipherUserName(current.storedName));
    dialog.CB_State->setCurrentIndex(current.active ? 0 : 1);
    dialog.E_Note->setText(current.note);
    dialog.setGroupCode(current.group);
    for (;;) {
        if (ModalRunner::exec(dialog) != QDialog::Accepted)
            return;
        const QString note = dialog.E_Note->text().trimmed();
        const auto outcome =
            CallServer({objectName(),
                        u"Edit_User"_s,
                        {{u"User_code"_s, current.code.toInt()},
                         {u"User_famil"_s, dialog.E_Famil->text().trimmed()},
                         {u"User_Name"_s, EncipherUserName(dialog.E_UserName->text().trimmed())},
                         {u"User_Pass"_s, dialog.E_Pass->text().trimmed()},
                         {u"Gw_Code"_s, dialog.groupCode()},
                         {u"User_Active"_s, dialog.CB_State->currentIndex() == 0},
                         {u"User_Note"_s, note.isEmpty() ? QVariant() : QVariant(note)}},
                        editUserErrorText,
                        m_year},
                       kEditUserRefusals);
        if (outcome.failed() || outcome.abandoned) {
            if (outcome.failed())
                ShowInfoMessage(outcome.text);
            return;
        }
        if (outcome.succeeded())
            break;
        ShowInfoMessage(outcome.text);
    }
    RefreshList();
    FillDetails();
    ShowInfoMessage(u"اطلاعات به درستي اصلاح گرديد"_s);
    // The edit may have taken the last active administrator out of office (deactivated or moved to
    // another group): as after the login's fourth failure, the program says so and ends.
    const QVariant administrators =
        m_year->engineConnection().scalar(uR"sql(
            SELECT COUNT(*) FROM Users WHERE Gw_Code = :G AND User_Active = 1 AND User_IsDelete = 0)sql"_s,
                                          {{u"G"_s, server::shell::kAdministratorsGroup}});
    if (administrators.toInt() == 0) {
        AskMessage(kNoAdministratorLeft, MsgError, MbOK);
        if (EndProgram)
            EndProgram();
    }
}

void TFUsers::B_DeleteClick()
{
    const Row* row = selected();
    if (!row || row->deleted)
        return;
    const QString code = row->code;
    if (AskMessage(u"مطمئن به حذف اين کاربر هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (code == CurrentUserCode) {
        ShowInfoMessage(u"شما در حال حاضر در حال استفاده از برنامه هستيد و قابل حذف نمي باشيد"_s);
        return;
    }
    const auto outcome = CallServer(
        {objectName(), u"Del_User;1"_s, {{u"User_Code"_s, code.toInt()}}, delUserErrorText, m_year},
        kDelUserRefusals);
    if (outcome.failed() || outcome.abandoned) {
        if (outcome.failed())
            ShowInfoMessage(outcome.text);
        return;
    }
    if (outcome.refused) {
        ShowInfoMessage(outcome.text);
    } else {
        if (outcome.returnValue() == DelUserDone) {
            ShowInfoMessage(u"دسترسي هاي كاربر به درستي از بانك اطلاعاتي حذف گرديد"_s);
            RefreshList();
        }
        ShowInfoMessage(u" کاربر مورد نظر به درستي حذف شد"_s);
        FillDetails();
    }
    RefreshList();
}

void TFUsers::B_AndroidClick()
{
    const Row* row = selected();
    if (!row)
        return;
    TFUsersMobile::RunForUser(m_year, row->code, row->famil, this);
}

void TFUsers::keyPressEvent(QKeyEvent* event)
{
    if (!RunCodeListKey(
            event, [this] { B_NewClick(); }, [this] { B_EditClick(); }, [this] { B_DeleteClick(); }))
        QDialog::keyPressEvent(event);
}
