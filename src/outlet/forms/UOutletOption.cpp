#include "UOutletOption.h"

#include "OutletFormCommon.h"

#include "base/ErrorLog.h"
#include "core/data/StoredSecrets.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM_Outlet.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EnterMoves.h"
#include "core/ui/FormRegistry.h"
#include "outlet/sync/OutletSyncData.h"
#include "server/core/Visibility.h"
#include "stock/StockCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

namespace
{

const QString kOptionForm = u"FOutletOption"_s;
const QString kMismatch = u"کلمه عبور وارد شده با تکرار آن همخوانی ندارد"_s;

QLineEdit* leftToRight(QLineEdit* e)
{
    e->setLayoutDirection(Qt::LeftToRight);
    e->setAlignment(Qt::AlignLeft);
    return e;
}

} // namespace

TFOutletOption::TFOutletOption(QWidget* parent) : QDialog(parent)
{
    setObjectName(kOptionForm);
    setWindowTitle(u"تنظیمات شعبه"_s);
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumWidth(480);
    build();
    try {
        openLists();
        readRow();
        lockWhenPosted();
    } catch (const std::exception& e) {
        LogFormError(kOptionForm, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
    // Its size known before it is shown, so that the opener can centre it.
    adjustSize();
}

TFOutletOption::~TFOutletOption() = default;

void TFOutletOption::build()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    Ed_Code = leftToRight(new QLineEdit(this));
    Ed_Code->setObjectName(u"Ed_Code"_s);
    Ed_Code->setMaxLength(100);
    Ed_Name = new QLineEdit(this);
    Ed_Name->setObjectName(u"Ed_Name"_s);
    Ed_Name->setMaxLength(62);
    top->addRow(u"کد شعبه :"_s, Ed_Code);
    top->addRow(u"نام شعبه :"_s, Ed_Name);
    root->addLayout(top);

    auto* frame = new QGroupBox(u"تنظیمات اتصال به مرکز"_s, this);
    auto* conn = new QFormLayout(frame);
    Ed_CIp = leftToRight(new QLineEdit(this));
    Ed_CIp->setObjectName(u"Ed_CIp"_s);
    // Four groups of three digits, the dots fixed and kept with the text.
    Ed_CIp->setInputMask(u"999.999.999.999;_"_s);
    Ed_Port = leftToRight(new QLineEdit(this));
    Ed_Port->setObjectName(u"Ed_Port"_s);
    Ed_Port->setMaxLength(10);
    cx_User = leftToRight(new QLineEdit(this));
    cx_User->setObjectName(u"cx_User"_s);
    cx_User->setMaxLength(50);
    Cx_Pass = leftToRight(new QLineEdit(this));
    Cx_Pass->setObjectName(u"Cx_Pass"_s);
    Cx_Pass->setEchoMode(QLineEdit::Password);
    Cx_RePass = leftToRight(new QLineEdit(this));
    Cx_RePass->setObjectName(u"Cx_RePass"_s);
    Cx_RePass->setEchoMode(QLineEdit::Password);
    conn->addRow(u"آدرس IP مرکز:"_s, Ed_CIp);
    conn->addRow(u"پورت ارتباطی مرکز:"_s, Ed_Port);
    conn->addRow(u"نام کاربری :"_s, cx_User);
    conn->addRow(u"رمز ورود :"_s, Cx_Pass);
    conn->addRow(u"تکرار رمز ورود :"_s, Cx_RePass);
    cxButton1 = new QPushButton(u"تست  اتصال به مرکز"_s, frame);
    cxButton1->setObjectName(u"cxButton1"_s);
    conn->addRow(cxButton1);
    root->addWidget(frame);

    auto* books = new QFormLayout;
    L_Anbar = new QComboBox(this);
    L_Anbar->setObjectName(u"L_Anbar"_s);
    L_Coustomer = new QComboBox(this);
    L_Coustomer->setObjectName(u"L_Coustomer"_s);
    books->addRow(u" انبــــار شعبه :"_s, L_Anbar);
    books->addRow(u"انتخاب مرکز :"_s, L_Coustomer);
    root->addLayout(books);
    Ch_EFTime = new QCheckBox(u"ارسال اطلاعات به مرکز زمان ورود به برنامه"_s, this);
    Ch_EFTime->setObjectName(u"Ch_EFTime"_s);
    Ch_EETime = new QCheckBox(u"ارسال اطلاعات به مرکز زمان خروج از برنامه"_s, this);
    Ch_EETime->setObjectName(u"Ch_EETime"_s);
    root->addWidget(Ch_EFTime);
    root->addWidget(Ch_EETime);

    auto* buttons = new QHBoxLayout;
    BitBtn2 = new QPushButton(u"  تاييد      Ctrl+S"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn1 = new QPushButton(u"  انصراف    Esc"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2->setAutoDefault(false);
    BitBtn1->setAutoDefault(false);
    cxButton1->setAutoDefault(false);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    root->addLayout(buttons);

    connect(BitBtn2, &QPushButton::clicked, this, [this] { Save(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(cxButton1, &QPushButton::clicked, this, [this] { TestConnection(); });

    const QList<QWidget*> order{Ed_Code,   Ed_Name, Ed_CIp,      Ed_Port,   cx_User,  Cx_Pass,
                                Cx_RePass, L_Anbar, L_Coustomer, Ch_EFTime, Ch_EETime};
    auto* moves = new EnterMoves(this, [this, order](QWidget* from) -> QWidget* {
        if (from == Ch_EETime) {
            Save();
            return nullptr;
        }
        const auto at = order.indexOf(from);
        return at >= 0 && at + 1 < order.size() ? order[at + 1] : nullptr;
    });
    for (QWidget* w : order)
        moves->watch({w});
}

void TFOutletOption::openLists()
{
    const engine::ResultSet anbars = stock::yearRows(uR"sql(SELECT A_Code, A_Name FROM AnbarId
        WHERE :Vis = 'ALL' OR (',' || REPLACE(:Vis, ' ', '') || ',') LIKE ('%,' || A_Code || ',%')
        ORDER BY A_Code)sql"_s,
                                                     {{u"Vis"_s, UserAnbarVisibility.trimmed().toUpper()}});
    L_Anbar->addItem(QString(), QString());
    for (const engine::Row& r : anbars.rows)
        L_Anbar->addItem(r[1].toString() + u" ("_s + r[0].toString().trimmed() + u")"_s,
                         r[0].toString().trimmed());
    const engine::ResultSet guys = stock::yearRows(
        u"SELECT G.Guy_Code, G.G_Name FROM Guys G WHERE "_s +
            server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s, /*nullMeansAll=*/true) +
            u" ORDER BY G.Guy_Code"_s,
        server::core::visibilityParams(CurrentUserCode));
    L_Coustomer->addItem(QString(), QString());
    for (const engine::Row& r : guys.rows)
        L_Coustomer->addItem(r[1].toString() + u" ("_s + r[0].toString().trimmed() + u")"_s,
                             r[0].toString().trimmed());
}

void TFOutletOption::readRow()
{
    const engine::ResultSet r = stock::yearRows(uR"sql(
        SELECT OzCode, OzName, CrPort, CrStaticIP, OzUser, OzPass, Oz_AnbarID, Oz_CntCode, ATrOnStart,
               ATrOnFinish
        FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s);
    m_hasRow = !r.isEmpty();
    if (!m_hasRow)
        return;
    const auto text = [&](const char* c) { return r.value(0, QString::fromLatin1(c)).toString(); };
    Ed_Code->setText(text("OzCode"));
    Ed_Name->setText(text("OzName"));
    Ed_Port->setText(text("CrPort"));
    Ed_CIp->setText(text("CrStaticIP"));
    cx_User->setText(text("OzUser"));
    Ch_EFTime->setChecked(r.value(0, u"ATrOnStart"_s).toInt() != 0);
    Ch_EETime->setChecked(r.value(0, u"ATrOnFinish"_s).toInt() != 0);
    L_Anbar->setCurrentIndex(std::max(0, L_Anbar->findData(text("Oz_AnbarID").trimmed())));
    L_Coustomer->setCurrentIndex(std::max(0, L_Coustomer->findData(text("Oz_CntCode").trimmed())));
    const QString stored = text("OzPass");
    // A value an earlier version stored unsealed is the password itself; the next save seals it.
    const QString password =
        platform::DataProtection::isProtected(stored) ? OpenedDatabaseSecret(stored) : stored;
    Cx_Pass->setText(password);
    Cx_RePass->setText(password);
}

void TFOutletOption::lockWhenPosted()
{
    const QString party = L_Coustomer->currentData().toString();
    if (party.isEmpty())
        return;
    const engine::ResultSet r = stock::yearRows(uR"sql(
        SELECT COALESCE(SUM(S.BEDEH), 0), COALESCE(SUM(S.BESTAN), 0) FROM Sanad S
        WHERE S.Acc_Code IN (SELECT A.Acc_Code FROM Guys_Acc A WHERE A.G_Code = :G))sql"_s,
                                                {{u"G"_s, party}});
    if (r.isEmpty())
        return;
    // Once the head office's party has postings, the books hang on it and on the warehouse.
    if (r.rows[0][0].toDouble() > 0 || r.rows[0][1].toDouble() > 0) {
        L_Anbar->setEnabled(false);
        L_Coustomer->setEnabled(false);
    }
}

bool TFOutletOption::passwordsDiffer()
{
    if (Cx_Pass->text().trimmed() == Cx_RePass->text().trimmed())
        return false;
    ShowInfoMessage(kMismatch);
    Cx_Pass->clear();
    Cx_RePass->clear();
    Cx_Pass->setFocus();
    return true;
}

bool TFOutletOption::Save()
{
    const auto refuse = [](const QString& text, QWidget* focus) {
        ShowInfoAndFocus(text, focus);
        return false;
    };
    const std::optional<QList<int>> groups = addressGroups(Ed_CIp->text());
    if (Ed_Code->text().trimmed().isEmpty())
        return refuse(u"کد شعبه را وارد نمایید."_s, Ed_Code);
    // The code travels to the head office as a 16-bit number: letters would make every exchange fail.
    if (!outletCodeOf(Ed_Code->text()))
        return refuse(u"کد شعبه باید عددی صحیح از 1 تا 32767 باشد."_s, Ed_Code);
    if (Ed_Name->text().trimmed().isEmpty())
        return refuse(u"نام شعبه را وارد نمایید."_s, Ed_Name);
    if (groups && groups->isEmpty())
        return refuse(u"آدرس شبکه مرکز را وارد نمایید."_s, Ed_CIp);
    if (!groups)
        return refuse(u"آدرس شبکه مرکز درست نیست: چهار عدد از 0 تا 255 وارد نمایید."_s, Ed_CIp);
    if (Ed_Port->text().trimmed().isEmpty())
        return refuse(u"پورت ارتباطی مرکز را وارد نمایید"_s, Ed_Port);
    if (cx_User->text().trimmed().isEmpty())
        return refuse(u"نام کاربر را وارد نمایید"_s, cx_User);
    if (Cx_Pass->text().trimmed().isEmpty())
        return refuse(u"رمز عبور را وارد نمایید."_s, Cx_Pass);
    if (Cx_RePass->text().trimmed().isEmpty())
        return refuse(u"تکرار رمز را وارد نمایید"_s, Cx_RePass);
    if (passwordsDiffer())
        return false;
    if (L_Anbar->currentData().toString().isEmpty())
        return refuse(u"نام انبار را انتخاب نمایید"_s, L_Anbar);
    if (L_Coustomer->currentData().toString().isEmpty())
        return refuse(u"نام خریدار را انتخاب نمایید"_s, L_Coustomer);

    try {
        const engine::Params p{{u"OzCode"_s, Ed_Code->text().trimmed()},
                               {u"OzName"_s, Ed_Name->text().trimmed()},
                               {u"OzUser"_s, cx_User->text().trimmed()},
                               {u"OzPass"_s, ProtectedDatabaseSecret(Cx_Pass->text().trimmed())},
                               {u"CrStaticIP"_s, paddedAddress(*groups)},
                               {u"CrPort"_s, Ed_Port->text().trimmed()},
                               {u"ATrOnStart"_s, Ch_EFTime->isChecked() ? 1 : 0},
                               {u"ATrOnFinish"_s, Ch_EETime->isChecked() ? 1 : 0},
                               {u"Oz_AnbarID"_s, L_Anbar->currentData().toString()},
                               {u"Oz_CntCode"_s, L_Coustomer->currentData().toString()}};
        if (m_hasRow)
            stock::yearExec(uR"sql(
                UPDATE Oz_Option SET OzCode = :OzCode, OzName = :OzName, OzUser = :OzUser, OzPass = :OzPass,
                    CrStaticIP = :CrStaticIP, CrPort = :CrPort, ATrOnStart = :ATrOnStart,
                    ATrOnFinish = :ATrOnFinish, Oz_AnbarID = :Oz_AnbarID, Oz_CntCode = :Oz_CntCode
                WHERE R_ID = (SELECT MIN(R_ID) FROM Oz_Option))sql"_s,
                            p);
        else
            stock::yearExec(uR"sql(
                INSERT INTO Oz_Option (OzCode, OzName, OzUser, OzPass, CrStaticIP, CrPort, ATrOnStart,
                    ATrOnFinish, Oz_AnbarID, Oz_CntCode, OzLastState, OzLStateReason)
                VALUES (:OzCode, :OzName, :OzUser, :OzPass, :CrStaticIP, :CrPort, :ATrOnStart, :ATrOnFinish,
                    :Oz_AnbarID, :Oz_CntCode, 'N', NULL))sql"_s,
                            p);
    } catch (const std::exception& e) {
        LogFormError(kOptionForm, e);
        ShowInfoMessage(u"ثبت با خطا مواجه شد"_s);
        return false;
    }
    m_hasRow = true;
    // The module's address and timer follow what was saved (and only that).
    if (FDM_Outlet)
        FDM_Outlet->DataModuleCreate();
    ShowInfoMessage(u"ثبت با موفقیت انجام شد."_s);
    accept();
    return true;
}

void TFOutletOption::TestConnection()
{
    const std::optional<QList<int>> groups = addressGroups(Ed_CIp->text());
    if (groups && groups->isEmpty()) {
        ShowInfoMessage(u"در ابتدا اطلاعات مرکز را وارد نمایید."_s);
        return;
    }
    if (!groups) {
        ShowInfoAndFocus(u"آدرس شبکه مرکز درست نیست: چهار عدد از 0 تا 255 وارد نمایید."_s, Ed_CIp);
        return;
    }
    // The typed address serves this test only: the module keeps the saved one until a save.
    m_testedUrl = descriptionUrlOf(*groups, Ed_Port->text());
    bool reachable = false;
    try {
        m_service.emplace(makeHeadOfficeProxy(m_testedUrl, {}));
        const soap::Record r = m_service->call(m_service->request(u"ChkServer"_s));
        reachable = r.integer(u"ChkServerResult"_s) == 1;
        if (!reachable)
            ShowInfoMessage(u"ارتباط با مرکز وجود ندارد و مرکز قطع است"_s);
    } catch (const soap::CallFailure&) {
        ShowInfoMessage(
            u"ارتباط با مرکز برقرار نمی باشد\rممکن است اطلاعات ورودی اشتباه باشد یا مرکز خاموش باشد."_s);
    }
    if (!reachable) {
        ShowInfoMessage(
            u"ارتباط با مرکز وجود ندارد و مرکز قطع است\r\nلطفا پس از طی مدت زمانی محدود ، مجددا سعی نمایید"_s);
        return;
    }
    const QString code = Ed_Code->text().trimmed(), user = cx_User->text().trimmed(),
                  pass = Cx_Pass->text().trimmed();
    if (code.isEmpty() || user.isEmpty() || pass.isEmpty()) {
        ShowInfoMessage(u"اطلاعات کاربر و کلمه عبور وارد شده صحیح نمی باشد"_s);
        for (QLineEdit* e : {Ed_Code, cx_User, Cx_Pass})
            if (e->text().trimmed().isEmpty())
                e->setFocus();
        passwordsDiffer();
        return;
    }
    if (AskMessage(
            u"امکان اتصال به مرکز برقرار است.\r\nآیا می خواهید با استفاده از اطلاعات موجود یکبار اتصال برقرار شود؟"_s,
            MsgConfirmation, MbYes | MbNo) != MrYes)
        return;
    const std::optional<qint16> number = outletCodeOf(code);
    if (!number) {
        // A code that is not a 16-bit number cannot be sent.
        ShowInfoMessage(synctexts::kNoConnection);
        return;
    }
    qint64 result = 0;
    try {
        m_service->setIdentity({*number, user, pass});
        result = m_service->call(m_service->request(u"ChkOzLogin"_s)).integer(u"ChkOzLoginResult"_s);
    } catch (const soap::CallFailure&) {
        ShowInfoMessage(synctexts::kNoConnection);
        return;
    }
    if (result == 1) {
        if (AskMessage(
                u"ارتباط رایانه شما با مرکز برقرار شد و تمامی تنظیمات شما صحیح می باشد\r\nآبا می خواهید تنظیمات ذخیره شوند؟"_s,
                MsgConfirmation, MbYes | MbNo) == MrYes)
            Save();
        return;
    }
    const QString refusal = OzLoginRefusalText(result, false);
    if (!refusal.isEmpty())
        ShowInfoMessage(refusal);
}

void TFOutletOption::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
        Save();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFOutletOption::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Ed_Code->setFocus();
}

void registerOutletOptionForm()
{
    RegisterFormClass(u"TFOutletOption"_s,
                      [](QWidget* owner) -> QWidget* { return new TFOutletOption(owner); });
}

} // namespace outlet
