#include "ULogin.h"

#include "base/ErrorLog.h"
#include "base/UserNames.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/SettingsFile.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/platform/KeyboardLayout.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "server/engine/Engine.h"
#include "server/shell/LoginProcedures.h"
#include "server/shell/Users.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

const QString kNoAdministratorLeft =
    u"با غير فعال شدن اين کاربر، هيچ مدير فعالي براي اين شرکت باقي نمانده است."_s + u'\n' +
    u"برنامه بسته مي شود؛ براي فعال سازي مجدد مدير با پشتيبان نرم افزار تماس بگيريد."_s;

namespace
{

const QString kLoginForm = u"TFLogin"_s;

const QString kEnterName = u"نام کاربر وارد کنيد"_s;
const QString kEnterPassword = u"رمز ورود کاربر وارد کنيد"_s;
const QString kWrongData = u"اطلاعات داده شده اشتباه مي باشد!!!"_s;
const QString kBadConnectionData = u"اطلاعات داده شده براي اتصال به پايگاه داده معتبر نمي باشد"_s;
const QString kNameAttackWarning =
    u"سعي بر ورود غير مجاز به سيستم!\n\rدر صورتي که مجدداً سعي نماييد به صورت غير مجاز به سيستم "
    "دسترسي پيدا نماييد\r\nنرم افزار غير فعال گشته و براي فعال سازي مجدد بايد از متخصصين شرکت کمک "
    "بگيريد"_s;
const QString kWrongPassword = u"رمز عبور وارد شده اشتباه مي باشد!!"_s;
const QString kDeactivated = u"کد کاربري شما عير فعال شد"_s;
const QString kSecondSession =
    u"اخطار!!!\r\nهم اكنون كاربر ديگري با نام كاربري و كلمه عبور شما به سيستم وارد شده است.\r\n"
    "امكان ورود به سيستم با اين نام كاربري براي شما وجود ندارد."_s;
const QString kInactiveUser = u"کاربر محترم شما در حال حاضر در سيستم به صورت غير فعال معرفي شده ايد!!!"_s;
const QString kNoGroup = u"کاربر محترم ، شما به هيچ قسمت از برنامه دسترسي نداريد!!!"_s;
const QString kOutOfDates = u"کاربر محترم شما در حال حاضر شرايط استفاده از برنامه را دارا نمي باشيد!!!"_s;

QString passwordAttackWarning(const QString& name)
{
    return u"سعي بر ورود غير مجاز به سيستم با نام کاربري  "_s + name + u" !!! "_s + u"\n"_s + u"\r"_s +
           u"در صورتي که مجدداً سعي نماييد به صورت غير مجاز به سيستم دسترسي پيدا نماييد"_s + u"\r"_s +
           u"\n"_s +
           u"کد کاربري مورد نطر غير فعال گشته و امکان فعال سازي مجدد تنها توسط مدير نرم افرار "
           "وجود دارد"_s;
}

// CU_MaxValueToConfirm is money in ten-thousandths; the login keeps it rounded to a whole amount, half
// to even as the program's Round does.
qint64 roundedAmount(qint64 tenThousandths)
{
    qint64 whole = tenThousandths / 10000;
    const qint64 rest = tenThousandths % 10000;
    if (rest > 5000 || (rest == 5000 && (whole % 2) != 0))
        ++whole;
    else if (rest < -5000 || (rest == -5000 && (whole % 2) != 0))
        --whole;
    return whole;
}

// The picture beside the boxes: a padlock in the palette's colours.
QPixmap loginPicture(int size, const QPalette& palette)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = size / 16.0;
    p.setPen(QPen(palette.color(QPalette::Mid), 1.6 * u));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4.5 * u, 1.5 * u, 7 * u, 9 * u), 3.5 * u, 3.5 * u); // the shackle
    p.setPen(Qt::NoPen);
    p.setBrush(palette.color(QPalette::Highlight));
    p.drawRoundedRect(QRectF(2.5 * u, 6.5 * u, 11 * u, 8.5 * u), 1.2 * u, 1.2 * u); // the body
    p.setBrush(palette.color(QPalette::HighlightedText));
    p.drawEllipse(QPointF(8 * u, 10 * u), 1.2 * u, 1.2 * u); // the keyhole
    p.drawRect(QRectF(7.5 * u, 10.5 * u, 1 * u, 2.5 * u));
    return picture;
}

LoginMainFormHooks defaultHooks()
{
    LoginMainFormHooks h;
    h.showUserName = [](const QString& text) {
        if (IsFormOperationRegistered(u"ShowUserName"_s))
            CallFormOperation(u"ShowUserName"_s, {text});
    };
    h.setBackgroundVisible = [](bool visible) {
        if (IsFormOperationRegistered(u"SetBackgroundVisible"_s))
            CallFormOperation(u"SetBackgroundVisible"_s, {visible});
    };
    h.companyChanged = [] {
        if (IsFormOperationRegistered(u"SetCompanyProp"_s))
            CallFormOperation(u"SetCompanyProp"_s);
    };
    return h;
}

} // namespace

TFLogin::TFLogin(QWidget* parent) : QDialog(parent), Hooks(defaultHooks())
{
    setObjectName(u"FLogin"_s);
    setWindowTitle(u"ورود اطلاعات کاربر"_s);
    setLayoutDirection(Qt::RightToLeft);

    const auto makeBox = [&](const QString& name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setMaxLength(50);
        GuardLoginBox(box);
        box->setAlignment(Qt::AlignLeft);
        return box;
    };
    E_UserName = makeBox(u"E_UserName"_s);
    E_Password = makeBox(u"E_Password"_s);
    E_Password->setEchoMode(QLineEdit::Password);
    E_Password->setStyleSheet(u"lineedit-password-character: 35;"_s); // "#"

    B_Vorod = new QPushButton(u"ورود"_s, this);
    B_KHoroj = new QPushButton(u"خروج"_s, this);
    // Enter belongs to the boxes' own rules, never to a default button.
    for (QPushButton* b : {B_Vorod, B_KHoroj}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    Picture = new QLabel(this);
    Picture->setObjectName(u"Picture"_s);
    Picture->setPixmap(loginPicture(112, palette()));
    Picture->setFixedSize(128, 128);
    Picture->setAlignment(Qt::AlignCenter);
    CompanyGrid = new QTableWidget(0, 3, this);
    CompanyGrid->setObjectName(u"CompanyGrid"_s);
    CompanyGrid->setHorizontalHeaderLabels({u"نام شركت"_s, u"مدير مالي"_s, u"سال مالي"_s});
    CompanyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CompanyGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CompanyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CompanyGrid->horizontalHeader()->setStretchLastSection(true);
    CompanyGrid->verticalHeader()->hide();
    CompanyGrid->setMinimumSize(340, 128);
    CompanyGrid->hide(); // the picture until more than one company is found

    // Right to left: the picture or the company list on the right, the boxes with their captions beside
    // it, the two buttons under the boxes.
    E_UserName->setMinimumWidth(200);
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"نام کاربر :"_s, this), 0, 0);
    boxes->addWidget(E_UserName, 0, 1);
    boxes->addWidget(new QLabel(u"رمز ورود :"_s, this), 1, 0);
    boxes->addWidget(E_Password, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_Vorod);
    buttons->addWidget(B_KHoroj);
    boxes->addLayout(buttons, 2, 0, 1, 2);
    auto* column = new QVBoxLayout;
    column->addStretch();
    column->addLayout(boxes);
    column->addStretch();
    auto* main = new QHBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize); // the size of what is shown, picture or list
    main->setSpacing(16);
    main->addWidget(Picture);
    main->addWidget(CompanyGrid);
    main->addLayout(column);

    connect(E_UserName, &QLineEdit::returnPressed, this, [this] { E_Password->setFocus(); });
    connect(E_Password, &QLineEdit::returnPressed, this, [this] { B_VorodClick(); });
    connect(E_UserName, &QLineEdit::textChanged, this, [this] { ErrPass = 0; });
    connect(B_Vorod, &QPushButton::clicked, this, [this] { B_VorodClick(); });
    connect(B_KHoroj, &QPushButton::clicked, this, [this] { B_KHorojClick(); });
}

TFLogin::~TFLogin() = default;

void TFLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
        centreOverMainWindow();
    }
}

void TFLogin::centreOverMainWindow()
{
    adjustSize(); // the picture or the company list decides the width
    QRect area;
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) && w->isVisible())
                owner = w;
    if (owner && owner != this)
        area = owner->frameGeometry();
    else if (const QScreen* on = screen())
        area = on->availableGeometry();
    if (!area.isValid())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void TFLogin::done(int result)
{
    // FormClose: back to the Persian layout and the program's formats.
    SetPersianInput();
    QDialog::done(result);
}

bool TFLogin::CompanyListShown() const
{
    return !CompanyGrid->isHidden();
}

bool TFLogin::SelectCompany(int coId)
{
    for (int r = 0; r < CompanyGrid->rowCount(); ++r)
        if (CompanyGrid->item(r, 0)->data(Qt::UserRole).toInt() == coId) {
            CompanyGrid->selectRow(r);
            CompanyGrid->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TFLogin::FillCompanyList()
{
    TMSQuery q(*FDM0->MDB_Connection);
    // Each company with its latest fiscal year.
    q.setSqlText(uR"(SELECT c.Co_Id, c.Co_Name, c.Co_Manager, y.Year_Sall AS sal, y.Year_Id
FROM Company c JOIN Years y ON y.Co_Id = c.Co_Id
WHERE y.Year_Sall = (SELECT MAX(y2.Year_Sall) FROM Years y2 WHERE y2.Co_Id = c.Co_Id)
ORDER BY c.Co_Id)"_s);
    q.open();
    CompanyGrid->setRowCount(0);
    for (q.first(); !q.eof(); q.next()) {
        const int r = CompanyGrid->rowCount();
        CompanyGrid->insertRow(r);
        auto* name = new QTableWidgetItem(q.fieldByName(u"Co_Name"_s).asString());
        name->setData(Qt::UserRole, q.fieldByName(u"Co_Id"_s).asInteger());
        name->setData(Qt::UserRole + 1, q.fieldByName(u"Year_Id"_s).asInteger());
        CompanyGrid->setItem(r, 0, name);
        CompanyGrid->setItem(r, 1, new QTableWidgetItem(q.fieldByName(u"Co_Manager"_s).asString()));
        CompanyGrid->setItem(r, 2, new QTableWidgetItem(q.fieldByName(u"sal"_s).asString()));
    }
}

std::unique_ptr<engine::Connection> TFLogin::CheckConnection() const
{
    // The installation's own connection, without a session: nobody is logged in through it.
    return FDM0->server()->connectWithoutSession(FDM0->AcitveDbName);
}

void TFLogin::FormShow()
{
    SetEnglishInput();
    try {
        TMSQuery count(*FDM0->MDB_Connection);
        count.setSqlText(uR"sql(SELECT COUNT(*) AS CountCompany FROM Company)sql"_s);
        count.open();
        if (count.fieldByName(u"CountCompany"_s).asInteger() > 1) {
            FillCompanyList();
            SelectCompany(FDM0->Active_Co_Id);
            Picture->hide();
            CompanyGrid->show();
        } else {
            CompanyGrid->hide();
            Picture->show();
        }

        // First run: only the reserved users exist and the default user still has the default password.
        const auto ini = OpenSettingsFile();
        const QString defaultName =
            ReadIniSetting(*ini, loginsettings::Section, loginsettings::DefaultUserName);
        const QString defaultPassword =
            ReadProtectedIniSetting(*ini, loginsettings::Section, loginsettings::DefaultUserPassword);
        bool prefill = false;
        if (!defaultName.isEmpty() && !defaultPassword.isEmpty() && !FDM0->AcitveDbName.isEmpty()) {
            const auto c = CheckConnection();
            prefill = c->call(u"VX_DefaultLoginApplies;1"_s, {{u"User_Name"_s, EncipherUserName(defaultName)},
                                                              {u"EnteredPass"_s, defaultPassword}})
                          .returnValue == server::shell::DefaultLoginApplies;
        }
        if (prefill) {
            E_UserName->setText(defaultName);
            E_Password->setText(defaultPassword);
            B_Vorod->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        // The boxes start empty; the login itself reports what is wrong with the server.
        LogFormError(kLoginForm, e);
    }
    ClearBoxes();
}

void TFLogin::ClearBoxes()
{
    E_UserName->clear();
    E_Password->clear();
    E_UserName->setFocus();
}

void TFLogin::EndApplication(const QString& reason)
{
    EndReason = reason;
    done(QDialog::Rejected);
}

void TFLogin::B_KHorojClick()
{
    EndReason.clear();
    done(QDialog::Rejected);
}

void TFLogin::NameFailure(const QString& message)
{
    ShowInfoMessage(message);
    ClearBoxes();
    if (ErrName == 2) {
        AskMessage(kNameAttackWarning, MsgWarning, MbOK);
        ++ErrName;
        EndApplication(u"three failed identifications"_s);
        return;
    }
    ++ErrName;
}

void TFLogin::WrongPassword(const QString& storedName)
{
    ShowInfoMessage(kWrongPassword);
    E_Password->clear();
    E_Password->setFocus();
    E_Password->selectAll();
    if (ErrPass == 2) {
        AskMessage(passwordAttackWarning(E_UserName->text().trimmed()), MsgWarning, MbOK);
    } else if (ErrPass == 3) {
        AskMessage(kDeactivated, MsgError, MbOK);
        const engine::ProcResult off =
            CheckConnection()->call(u"VX_DeactivateUser;1"_s, {{u"User_Name"_s, storedName}});
        // With no active administrator left nobody can make the user active again from the program.
        if (off.output(u"ActiveAdministrators"_s).toInt() == 0)
            AskMessage(kNoAdministratorLeft, MsgError, MbOK);
        ++ErrPass;
        EndApplication(u"user deactivated after four wrong passwords"_s);
        return;
    }
    ++ErrPass;
}

void TFLogin::StateRefused(const QString& message)
{
    ShowInfoMessage(message);
    ClearBoxes();
}

void TFLogin::EndConnection()
{
    // The refused session must not stay on the server.
    if (CurrentUserSpid != 0)
        FDM0->server()->kill(CurrentUserSpid);
    FDM1->MSConnection1->disconnect();
    CurrentUserSpid = 0;
}

bool TFLogin::ConnectAsUser(const QString& userCode)
{
    TMSConnection& year = *FDM1->MSConnection1;
    year.disconnect();
    engine::SessionInfo session = FDM0->MDB_Connection->sessionInfo();
    session.userCode = userCode;
    year.setEngine(FDM0->server());
    year.setSessionInfo(session);
    year.setDatabase(FDM0->AcitveDbName);
    try {
        year.connect();
    } catch (const engine::EngineError& e) {
        if (e.phase() != engine::Phase::Connect)
            throw;
        LogFormError(kLoginForm, e);
        year.disconnect();
        NameFailure(kBadConnectionData);
        return false;
    }
    if (!year.connected()) {
        NameFailure(kBadConnectionData);
        return false;
    }
    CurrentUserSpid = year.sessionId();

    // One session per user and year database. Checked after this session exists, so two workstations
    // logging the same user in at once see each other and neither gets in.
    for (const engine::SessionRow& s : FDM0->server()->sessions())
        if (s.spid != CurrentUserSpid && s.userCode == userCode &&
            s.database.compare(FDM0->AcitveDbName, Qt::CaseInsensitive) == 0) {
            EndConnection();
            AskMessage(kSecondSession, MsgError, MbOK);
            EndApplication(u"the user has a session on the year database already"_s);
            return false;
        }
    return true;
}

void TFLogin::B_VorodClick()
{
    if (E_UserName->text().trimmed().isEmpty()) {
        ShowInfoMessage(kEnterName);
        E_UserName->setFocus();
        return;
    }
    if (E_Password->text().trimmed().isEmpty()) {
        ShowInfoMessage(kEnterPassword);
        E_Password->setFocus();
        return;
    }
    try {
        if (CompanyListShown() && CompanyGrid->currentRow() >= 0) {
            const QTableWidgetItem* row = CompanyGrid->item(CompanyGrid->currentRow(), 0);
            const int coId = row->data(Qt::UserRole).toInt();
            if (coId != FDM0->Active_Co_Id) {
                TMSQuery q(*FDM0->MDB_Connection);
                q.setSqlText(uR"sql(UPDATE Active_Co SET Co_Id = :NewCoID)sql"_s);
                q.setParam(u"NewCoID"_s, coId);
                q.execSql();
                Fdm0DbConnection(true, coId, row->data(Qt::UserRole + 1).toInt());
                Fdm1DbConnection(true);
                Fdm2DbConnection(true);
                if (Hooks.companyChanged)
                    Hooks.companyChanged();
            }
        }

        // The name as typed, not trimmed: a name with blanks around it is another name.
        const QString storedName = EncipherUserName(E_UserName->text());
        const engine::ProcResult check = CheckConnection()->call(
            u"VX_CheckUserLogin;1"_s,
            {{u"User_Name"_s, storedName}, {u"EnteredPass"_s, E_Password->text().trimmed()}});
        switch (check.returnValue) {
        case server::shell::LoginUnknownName:
            NameFailure(kWrongData);
            return;
        case server::shell::LoginWrongPassword:
            ErrName = 0;
            WrongPassword(storedName);
            return;
        case server::shell::LoginUserInactive:
            ErrName = 0;
            StateRefused(kInactiveUser);
            return;
        case server::shell::LoginGroupNotFound:
            ErrName = 0;
            StateRefused(kNoGroup);
            return;
        case server::shell::LoginGroupOutOfDates:
            ErrName = 0;
            StateRefused(kOutOfDates);
            return;
        case server::shell::LoginAccepted:
            break;
        default:
            throw std::runtime_error("unexpected answer of VX_CheckUserLogin: " +
                                     std::to_string(check.returnValue));
        }
        ErrName = 0;

        const QString userCode = check.output(u"User_code"_s).toString();
        ClearLoginState();
        ResetAccess();
        if (!ConnectAsUser(userCode))
            return;

        // Success.
        CurrentUserCode = userCode;
        UserMaxValueToConfirm = roundedAmount(check.output(u"CU_MaxValueToConfirm"_s).toLongLong());
        if (EditionIs(u"ORVANTIS"_s) || EditionIs(u"OUTLET"_s)) {
            const bool reserved = userCode == QString::number(server::shell::kFirstUserCode) ||
                                  userCode == QString::number(server::shell::kSecondReservedUserCode);
            if (Hooks.setBackgroundVisible)
                Hooks.setBackgroundVisible(!reserved);
        }
        Login(check.output(u"Gw_Code"_s).toString(), check.output(u"User_famil"_s).toString());
        SetPersianInput();
        WriteSetting(SettingKind::Date, u"LastDateOfRunApp"_s, QDateTime::currentDateTime());
        done(QDialog::Accepted);
        FDM1->ConnectFDM1DataSet();
        if (FDM2)
            FDM2->ConnectFDM2DataSet();
    } catch (const std::exception& e) {
        // A server error leaves nobody logged in and goes to the application's handler.
        if (!CurrentUserCode.isEmpty() || CurrentUserSpid != 0) {
            try {
                EndConnection();
            } catch (const std::exception& inner) {
                LogFormError(kLoginForm, inner);
            }
            ClearLoginState();
            ResetAccess();
        }
        AppEventsException(e);
    }
}

void TFLogin::Login(const QString& Gw_Code, const QString& famil_karbar)
{
    CurrentUserFullName = famil_karbar;
    if (Hooks.showUserName)
        Hooks.showUserName(u"نام کاربر: "_s + famil_karbar);
    // Every login rebuilds the rights whole, a group without right rows included, so that nothing of
    // an earlier user (rights, flags, administration menus) stays behind.
    LoadGroupRights(Gw_Code);

    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(
        SELECT Vi_Kala, Vi_Guys, Vi_Anbar, Vi_Acc, Vi_Bank, Vi_Hazineh, Vi_sandogh,
        Vi_Daramad FROM Users WHERE User_code = :UCode)sql"_s);
    q.setParam(u"UCode"_s, CurrentUserCode.toInt());
    q.open();
    // The goods, party and account lists read their lists on the server by user code.
    UserKalaVisibility = CurrentUserCode;
    UserGuysVisibility = CurrentUserCode;
    UserAccVisibility = CurrentUserCode;
    UserAnbarVisibility = q.fieldByName(u"Vi_Anbar"_s).asString();
    UserSandoghVisibility = q.fieldByName(u"Vi_sandogh"_s).asString();
    UserHazinehVisibility = q.fieldByName(u"Vi_Hazineh"_s).asString();
    UserBankVisibility = q.fieldByName(u"Vi_Bank"_s).asString();
    UserDaramadVisibility = q.fieldByName(u"Vi_Daramad"_s).asString();
}

void TFLogin::Fdm0DbConnection(bool Connect, int WitchCo, int WitchYear)
{
    if (Connect)
        FDM0->ReadActiveCoProp(WitchCo, WitchYear);
}

void TFLogin::Fdm1DbConnection(bool Connect)
{
    if (Connect)
        FDM1->DataModuleCreate();
}

void TFLogin::Fdm2DbConnection(bool Connect)
{
    if (Connect && FDM2)
        FDM2->DataModuleCreate();
}

void registerLoginForm()
{
    RegisterFormClass(u"TFLogin"_s, [](QWidget* owner) { return new TFLogin(owner); });
}
