#include "UUsers.h"

#include "UUsersMobile.h"

#include "core/access/LoginState.h"
#include "core/base/ErrorLog.h"
#include "core/base/UserNames.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/EngineError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Login names and passwords: only these keys reach the box.
QValidator* latinKeys(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[#%*.0-9@A-Z_a-z]*")), parent);
}

QLineEdit* latinBox(QWidget* parent, int maxLength, bool masked)
{
    auto* box = new QLineEdit(parent);
    box->setValidator(latinKeys(box));
    box->setMaxLength(maxLength);
    box->setLayoutDirection(Qt::LeftToRight);
    if (masked)
        box->setEchoMode(QLineEdit::Password);
    return box;
}

} // namespace

// ---- Entry dialog --------------------------------------------------------------------------------------

TFUsers_NE::TFUsers_NE(TMSConnection* year, QWidget* owner) : QDialog(owner), m_year(year)
{
    setObjectName(QStringLiteral("FUsers_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح مشخصات کاربران"));
    setLayoutDirection(Qt::RightToLeft);
    E_Code = new QLineEdit(this);
    E_Code->setReadOnly(true);
    E_Famil = new QLineEdit(this);
    E_Famil->setMaxLength(50);
    E_UserName = latinBox(this, 50, false);
    E_Pass = latinBox(this, 20, true);
    E_Pass2 = latinBox(this, 20, true);
    CB_ShowPass = new QCheckBox(QStringLiteral("!  مشاهده رمز عبور"), this);
    connect(CB_ShowPass, &QCheckBox::toggled, this, &TFUsers_NE::showPasswords);
    CB_Group = new QComboBox(this);
    CB_State = new QComboBox(this);
    CB_State->addItems({QStringLiteral("کاربر فعال"), QStringLiteral("کاربر غير فعال")});
    E_Note = new QLineEdit(this);
    E_Note->setMaxLength(254);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("کد کاربر :"), E_Code);
    form->addRow(QStringLiteral("نام و نام خانوادگي کاربر :"), E_Famil);
    form->addRow(QStringLiteral("نام کاربر : * انگليسي"), E_UserName);
    form->addRow(QStringLiteral("رمز عبور : * انگليسي"), E_Pass);
    form->addRow(QStringLiteral("تکرار رمز عبور : * انگليسي"), E_Pass2);
    form->addRow(CB_ShowPass);
    form->addRow(QStringLiteral("انتخاب نام گروه کاري"), CB_Group);
    form->addRow(QStringLiteral("وضعيت کاربر : "), CB_State);
    form->addRow(QStringLiteral("توضيحات :"), E_Note);
    auto* ok = new QPushButton(QStringLiteral("تأييد    Ctrl+S"), this);
    auto* cancel = new QPushButton(QStringLiteral("انصراف    Esc"), this);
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
    const auto rows = m_year->engineConnection().query(QStringLiteral("SELECT GW_CODE, GW_NAME FROM GroupWorks ORDER BY GW_NAME"));
    for (int r = 0; r < rows.rowCount(); ++r)
        CB_Group->addItem(rows.value(r, QStringLiteral("GW_NAME")).toString(), rows.value(r, QStringLiteral("GW_CODE")));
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
        return ShowInfoAndFocus(QStringLiteral("نام و نام خانوادگي کاربر جديد را وارد کنيد؟"), E_Famil);
    if (E_UserName->text().trimmed().isEmpty())
        return ShowInfoAndFocus(QStringLiteral("نام کاربر وارد کنيد"), E_UserName);
    if (E_UserName->text().trimmed().toLower() == u"admin")
        return ShowInfoAndFocus(QStringLiteral("Cant use this user name. Please select another!"),
                                E_UserName);
    if (E_Pass->text().trimmed().isEmpty())
        return ShowInfoAndFocus(QStringLiteral("رمز ورود کاربر وارد کنيد"), E_Pass);
    if (E_Pass2->text().trimmed().isEmpty())
        return ShowInfoAndFocus(QStringLiteral("تکرار مجدد رمز ورود را جهت تاييد درستي آن وارد نماييد"),
                                E_Pass2);
    if (E_Pass->text() != E_Pass2->text()) {
        AskMessage(QStringLiteral("رمزهاي عبوري را که وارد نموده ايد برابر نيستند ، لطفاً آنها را مجدداً وارد نماييد"),
                   MsgWarning, MbOK);
        E_Pass->clear();
        E_Pass2->clear();
        E_Pass->setFocus();
        return;
    }
    if (CB_Group->currentIndex() < 0) {
        ShowInfoAndFocus(QStringLiteral("گروه کاری کاربر را مشخص نمایید."), CB_Group);
        CB_Group->showPopup();
        return;
    }
    accept();
}

// ---- List form --------------------------------------------------------------------------------------------

TFUsers::TFUsers(TMSConnection* year, QWidget* owner) : QDialog(owner), m_year(year)
{
    setObjectName(QStringLiteral("FUsers"));
    setWindowTitle(QStringLiteral("تعريف کاربران"));
    setLayoutDirection(Qt::RightToLeft);

    E_Search = new QLineEdit(this);
    connect(E_Search, &QLineEdit::textEdited, this, &TFUsers::SearchChanged);
    Grid = new QTableWidget(0, 4, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("حذف شده"), QStringLiteral("نام گروه"),
                                     QStringLiteral("نام و نام خانوادگي کاربر"), QStringLiteral("کد کاربر")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);

    auto* listPage = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listPage);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجوي نام و نام خانوادگي کاربر:"), listPage));
    search->addWidget(E_Search, 1);
    listLayout->addLayout(search);
    listLayout->addWidget(Grid, 1);

    auto* detailPage = new QWidget(this);
    auto* details = new QFormLayout(detailPage);
    L_State = new QLabel(detailPage);
    L_UserName = new QLabel(detailPage);
    L_Group = new QLabel(detailPage);
    details->addRow(QStringLiteral("وضعيت :"), L_State);
    details->addRow(QStringLiteral("نام کاربر :"), L_UserName);
    details->addRow(QStringLiteral("نام گروه :"), L_Group);

    Tabs = new QTabWidget(this);
    Tabs->addTab(listPage, QStringLiteral("مشاهده اطلاعات"));
    Tabs->addTab(detailPage, QStringLiteral("جزئيات کاربر"));
    connect(Tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1)
            FillDetails();
        else {
            E_Search->clear();
            E_Search->setFocus();
        }
    });

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, void (TFUsers::*)()> actions[] = {
        {"ايجاد   F2", &TFUsers::B_NewClick}, {"اصلاح   F4", &TFUsers::B_EditClick}, {"حذف   F3", &TFUsers::B_DeleteClick}};
    for (const auto& [caption, handler] : actions) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
    }
    auto* android = new QPushButton(QStringLiteral("دسترسی اندروید"), this);
    connect(android, &QPushButton::clicked, this, &TFUsers::B_AndroidClick);
    buttons->addWidget(android);
    auto* close = new QPushButton(QStringLiteral("بازگشت   Esc"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs, 1);
    layout->addLayout(buttons);
    resize(640, 420);
    RefreshList();
}

void TFUsers::RefreshList()
{
    const QString keep = SelectedCode();
    m_rows.clear();
    const auto rows = m_year->engineConnection().query(QStringLiteral(
        "SELECT u.User_code, u.User_famil, u.User_Name, u.Gw_Code, g.GW_NAME, u.User_Active, u.User_IsDelete, u.User_Note "
        "FROM Users u JOIN GroupWorks g ON g.GW_CODE = u.Gw_Code WHERE u.User_code NOT IN (4999, 5000) ORDER BY u.User_code"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        Row row;
        row.code = rows.value(r, QStringLiteral("User_code")).toString();
        row.famil = rows.value(r, QStringLiteral("User_famil")).toString();
        row.storedName = rows.value(r, QStringLiteral("User_Name")).toString();
        row.group = rows.value(r, QStringLiteral("Gw_Code"));
        row.groupName = rows.value(r, QStringLiteral("GW_NAME")).toString();
        row.active = rows.value(r, QStringLiteral("User_Active")).toBool();
        row.deleted = rows.value(r, QStringLiteral("User_IsDelete")).toBool();
        row.note = rows.value(r, QStringLiteral("User_Note")).toString();
        m_rows << row;
    }
    Grid->setRowCount(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r) {
        const Row& row = m_rows.at(r);
        const QStringList cells = {row.deleted ? QStringLiteral("✓") : QString(), row.groupName, row.famil, row.code};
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
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).code == code) {
            Grid->setCurrentCell(r, 0);
            return;
        }
    if (!m_rows.isEmpty() && Grid->currentRow() < 0)
        Grid->setCurrentCell(0, 0);
}

const TFUsers::Row* TFUsers::selected() const
{
    const int r = Grid->currentRow();
    return r >= 0 && r < m_rows.size() ? &m_rows.at(r) : nullptr;
}

QString TFUsers::SelectedCode() const
{
    const Row* row = selected();
    return row ? row->code : QString();
}

QString TFUsers::NextUserCode() const
{
    const QVariant greatest =
        m_year->engineConnection().scalar(QStringLiteral("SELECT MAX(User_code) FROM Users WHERE User_code <> 5000"));
    return QString::number(std::max<qint64>(5000, greatest.isNull() ? 5000 : greatest.toLongLong()) + 1);
}

void TFUsers::SearchChanged(const QString& text)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).famil.startsWith(text)) {
            Grid->setCurrentCell(r, 0);
            return;
        }
}

void TFUsers::FillDetails()
{
    const Row* row = selected();
    if (!row)
        return;
    L_State->setText(row->active ? QStringLiteral("فعال") : QStringLiteral("غير فعال"));
    L_UserName->setText(DecipherUserName(row->storedName));
    L_Group->setText(row->groupName);
}

bool TFUsers::ensureFreeName(TFUsers_NE& dialog)
{
    for (;;) {
        RefreshList();
        const QString stored = EncipherUserName(dialog.E_UserName->text().trimmed());
        const QVariant deleted = m_year->engineConnection().scalar(
            QStringLiteral("SELECT User_IsDelete FROM Users WHERE User_Name = :Name"), {{QStringLiteral("Name"), stored}});
        if (deleted.isNull())
            return true;
        ShowInfoMessage(deleted.toBool()
                            ? QStringLiteral("قبلاً كاربري با اين نام در سيستم شما وجود داشته كه براي آن فعاليت ثبت شده است\r\n"
                                             "شما نمي توانيد از اين نام كاربري براي ايجاد كاربر جديد استفاده نماييد.")
                            : QStringLiteral("نام كاربر پيشنهادي شما تكراري است."));
        if (ModalRunner::exec(dialog) != QDialog::Accepted)
            return false;
    }
}

void TFUsers::B_NewClick()
{
    TFUsers_NE dialog(m_year, this);
    dialog.setWindowTitle(QStringLiteral("ايجاد کاربران"));
    QString code = NextUserCode();
    dialog.E_Code->setText(code);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || !ensureFreeName(dialog))
        return;
    // Another workstation may have taken the code meanwhile.
    for (const Row& row : std::as_const(m_rows))
        if (row.code == code) {
            const QString next = NextUserCode();
            if (AskMessage(QStringLiteral("کد کاربر تکراري مي باشد.آيا مايل مي باشيد که اين کاربر با کد ") + next +
                               QStringLiteral(" ايجاد شود؟"),
                           MsgConfirmation, MbYesNo) != MrYes)
                return;
            code = next;
            break;
        }

    int result = 0;
    try {
        const QString note = dialog.E_Note->text().trimmed();
        result = m_year->engineConnection()
                     .call(QStringLiteral("New_User;1"),
                           {{QStringLiteral("User_code"), code.toInt()},
                            {QStringLiteral("User_famil"), dialog.E_Famil->text().trimmed()},
                            {QStringLiteral("User_Name"), EncipherUserName(dialog.E_UserName->text().trimmed())},
                            {QStringLiteral("User_Pass"), dialog.E_Pass->text().trimmed()},
                            {QStringLiteral("Gw_Code"), dialog.groupCode()},
                            {QStringLiteral("User_Note"), note.isEmpty() ? QVariant() : QVariant(note)},
                            {QStringLiteral("User_Active"), dialog.CB_State->currentIndex() == 0}})
                     .returnValue;
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage((e.constraint() == QStringLiteral("PK_Users") || e.serverMessage().contains(QStringLiteral("PK_Users")))
                            ? QStringLiteral("کد کاربر نمي توان تکراري باشد")
                            : DbInsertErrorText());
        RefreshList();
        return;
    }
    switch (result) {
    case 1:
        RefreshList();
        selectCode(code);
        ShowInfoMessage(QStringLiteral("کاربر جديد به درستي ايجاد شد"));
        break;
    case -1:
        ShowInfoMessage(QStringLiteral("کد کاربر نمي توان تکراري باشد"));
        break;
    case -2:
        ShowInfoMessage(QStringLiteral("نام کاربر نمي توان تکراري باشد"));
        break;
    case -3:
        ShowInfoMessage(QStringLiteral("نام كاربر مورد نظر، از نظر سيستم معتبر نمي باشد\r\n"
                                       "لطفاً كلمه ديگري را به عنوان نام كاربر وارد نماييد."));
        break;
    case -10:
        ShowInfoMessage(QStringLiteral("در ايجاد کاربر جديد اشکالي بوجود آمده است"));
        break;
    default:
        break;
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
    dialog.setWindowTitle(QStringLiteral("اصلاح کاربران"));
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
        const int result = m_year->engineConnection()
                               .call(QStringLiteral("Edit_User"),
                                     {{QStringLiteral("User_code"), current.code.toInt()},
                                      {QStringLiteral("User_famil"), dialog.E_Famil->text().trimmed()},
                                      {QStringLiteral("User_Name"), EncipherUserName(dialog.E_UserName->text().trimmed())},
                                      {QStringLiteral("User_Pass"), dialog.E_Pass->text().trimmed()},
                                      {QStringLiteral("Gw_Code"), dialog.groupCode()},
                                      {QStringLiteral("User_Active"), dialog.CB_State->currentIndex() == 0},
                                      {QStringLiteral("User_Note"), note.isEmpty() ? QVariant() : QVariant(note)}})
                               .returnValue;
        if (result != -2)
            break;
        // Renaming onto another user's name would make two users one login.
        ShowInfoMessage(QStringLiteral("نام كاربر پيشنهادي شما تكراري است."));
    }
    RefreshList();
    FillDetails();
    ShowInfoMessage(QStringLiteral("اطلاعات به درستي اصلاح گرديد"));
}

void TFUsers::B_DeleteClick()
{
    const Row* row = selected();
    if (!row || row->deleted)
        return;
    const QString code = row->code;
    if (AskMessage(QStringLiteral("مطمئن به حذف اين کاربر هستيد؟"), MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (code == CurrentUserCode) {
        ShowInfoMessage(QStringLiteral("شما در حال حاضر در حال استفاده از برنامه هستيد و قابل حذف نمي باشيد"));
        return;
    }
    int result = 0;
    try {
        result = m_year->engineConnection().call(QStringLiteral("Del_User;1"), {{QStringLiteral("User_Code"), code.toInt()}}).returnValue;
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي\r\n") + e.nativeCode() +
                        QStringLiteral("\r\n") + e.serverMessage());
        return;
    }
    if (result == -1) {
        ShowInfoMessage(QStringLiteral("خطا در حذف كاربر از بانک اطلاعاتي"));
    } else {
        if (result == 0) {
            ShowInfoMessage(QStringLiteral("دسترسي هاي كاربر به درستي از بانك اطلاعاتي حذف گرديد"));
            RefreshList();
        }
        ShowInfoMessage(QStringLiteral(" کاربر مورد نظر به درستي حذف شد"));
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
    switch (event->key()) {
    case Qt::Key_F2: B_NewClick(); return;
    case Qt::Key_F4: B_EditClick(); return;
    case Qt::Key_F3: B_DeleteClick(); return;
    default: QDialog::keyPressEvent(event);
    }
}
