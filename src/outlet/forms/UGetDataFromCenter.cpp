/*
 * Drives the console through which an outlet connects to the head office and exchanges data with
 * it. Connect checks the saved account, the service, the login, the version and the date, then
 * stores the configuration received; only a state of "N" opens the transfer controls. Transfers
 * pass through run, which allows one operation at a time and locks the buttons meanwhile. They
 * start either one by one from the manual buttons or as the fixed sequence of chain, played by
 * SyncAll. The sync engine is given the form itself and reports back through OnProgress,
 * OnGoodMessage, OnBadMessage and Message.
 */
#include "UGetDataFromCenter.h"

#include "OutletFormCommon.h"

#include "base/DataProtection.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/data/UDM_Outlet.h"
#include "core/platform/NetUtils.h"
#include "core/ui/BusyOperation.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "outlet/sync/MasterDownload.h"
#include "server/engine/Backup.h"
#include "stock/StockCommon.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

namespace
{

// Serves both as the dialog's object name and as the source given to LogFormError, so log entries
// can be matched to this form.
const QString kConsoleForm = u"FGetDataFromCenter"_s;

// The console's own refusal texts of the login: its -6 differs from the settings form's.
QString consoleRefusal(qint64 code)
{
    // The flag picks a wording and does not mean that the console runs in the background: -6 asks
    // for the background variant, while any other code, such as -5, gets the ordinary text.
    return OzLoginRefusalText(code, /*backgroundRun=*/code == -6);
}

// Makes a button that starts disabled, so a new transfer button stays shut until a connection
// succeeds; build enables the connect and exit buttons itself. Auto-default is off because in a
// QDialog the Enter key would otherwise click a button and could start a transfer.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setEnabled(false);
    return b;
}

} // namespace

// The order matters: build creates the fields that readOptions fills, and the engine is made last
// because its reports write into the progress bar and the message lists.
TFGetDataFromCenter::TFGetDataFromCenter(QWidget* parent)
    : QDialog(parent), ProgramVersion(engine::kProgramVersion)
{
    setObjectName(kConsoleForm);
    setWindowTitle(u"ارتباط با مرکز و بروزرسانی اطلاعات"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(620, 560);
    build();
    readOptions();
    // Its size known before it is shown, so that the opener can centre it.
    adjustSize();
    MyOutletSyncData = std::make_unique<TOutletSyncData>(ActiveYearConnection(), *this);
    // Kept as a replaceable function and evaluated at each use. It prefers the date just read from
    // the server and falls back to this computer's date when FDM2 is absent or its date is
    // invalid.
    SummaryDate = [] {
        if (FDM2) {
            FDM2->ReadServerDateTime();
            if (FDM2->ServerDate.isValid())
                return FDM2->ServerDate.date();
        }
        return QDate::currentDate();
    };
}

TFGetDataFromCenter::~TFGetDataFromCenter()
{
    // The engine goes first: it reports to this form.
    MyOutletSyncData.reset();
}

// Creates the controls first and connects the signals last, so values set while building trigger
// no handler.
void TFGetDataFromCenter::build()
{
    auto* root = new QVBoxLayout(this);
    auto* who = new QFormLayout;
    CxName = new QLineEdit(this);
    CxName->setObjectName(u"CxName"_s);
    CxName->setReadOnly(true);
    CxUser = new QLineEdit(this);
    CxUser->setObjectName(u"CxUser"_s);
    CxUser->setReadOnly(true);
    who->addRow(u"نام شعبه :"_s, CxName);
    who->addRow(u"نام کاربری :"_s, CxUser);
    root->addLayout(who);
    BEtesal = button(this, "BEtesal", u" اتصال به مرکز"_s);
    BEtesal->setEnabled(true);
    root->addWidget(BEtesal);
    cxProgressBar1 = new QProgressBar(this);
    cxProgressBar1->setObjectName(u"cxProgressBar1"_s);
    cxProgressBar1->setRange(0, 100);
    cxProgressBar1->setValue(0);
    root->addWidget(cxProgressBar1);

    auto* all = new QHBoxLayout;
    Rz_Auto = new QCheckBox(u"دریافت و ارسال اتوماتیک همه اطلاعات "_s, this);
    Rz_Auto->setObjectName(u"Rz_Auto"_s);
    // Automatic mode is the starting state. The toggled signal is not connected yet, so SetManual
    // does not run here, before the buttons it touches exist.
    Rz_Auto->setChecked(true);
    Rz_Auto->setEnabled(false);
    btnSyncAllData = button(this, "btnSyncAllData", u"ارسال و دریافت همه اطلاعات"_s);
    all->addWidget(Rz_Auto);
    all->addWidget(btnSyncAllData);
    root->addLayout(all);

    auto* groups = new QHBoxLayout;
    auto* goods = new QGroupBox(u" کالا و انبار "_s, this);
    // The group boxes own their buttons, which makes those grandchildren of the dialog; run still
    // finds them because findChildren searches recursively.
    auto* g = new QVBoxLayout(goods);
    btnGetKalaList = button(goods, "btnGetKalaList", u"لیست کالاها"_s);
    btnGetTakhfifList = button(goods, "btnGetTakhfifList", u"لیست تخفیفات کالا"_s);
    btnGetKalaPrice = button(goods, "btnGetKalaPrice", u"لیست قیمت کالا"_s);
    btnGetResidList = button(goods, "btnGetResidList", u"لیست رسید کالا"_s);
    btnGetHavalehList = button(goods, "btnGetHavalehList", u"لیست برگشت کالا"_s);
    btnGetGuyList = button(goods, "btnGetGuyList", u"لیست اشخاص"_s);
    for (QWidget* w : {btnGetKalaList, btnGetTakhfifList, btnGetKalaPrice, btnGetResidList, btnGetHavalehList,
                       btnGetGuyList})
        g->addWidget(w);
    auto* ops = new QGroupBox(u"عملیات"_s, this);
    auto* o = new QVBoxLayout(ops);
    btnSendDarkhast = button(ops, "btnSendDarkhast", u"ارسال سفارشات به مرکز"_s);
    btnSendMandehHesab = button(ops, "btnSendMandehHesab", u"ارسال آخرین مانده حساب ها"_s);
    betSendAutoHesab = button(ops, "betSendAutoHesab", u"ارسال عملیات  حسابداری خودکار"_s);
    btnSendCloseShift = button(ops, "btnSendCloseShift", u"ارسال شیفت های بسته شده"_s);
    btnSendPVajhList = button(ops, "btnSendPVajhList", u"اعلام وجوه پرداختی به مرکز"_s);
    btnSendSummeryToCnt = button(ops, "btnSendSummeryToCnt", u"اعلام خلاصه عملکرد روزانه"_s);
    for (QWidget* w : {btnSendDarkhast, btnSendMandehHesab, betSendAutoHesab, btnSendCloseShift,
                       btnSendPVajhList, btnSendSummeryToCnt})
        o->addWidget(w);
    groups->addWidget(goods);
    groups->addWidget(ops);
    root->addLayout(groups);

    memMessageLog = new QPlainTextEdit(this);
    memMessageLog->setObjectName(u"memMessageLog"_s);
    memMessageLog->setReadOnly(true);
    memErr = new QPlainTextEdit(this);
    memErr->setObjectName(u"memErr"_s);
    memErr->setReadOnly(true);
    auto* lists = new QHBoxLayout;
    lists->addWidget(memMessageLog);
    lists->addWidget(memErr);
    root->addLayout(lists);
    btnExit = button(this, "btnExit", u"بازگشت   Esc"_s);
    btnExit->setEnabled(true);
    root->addWidget(btnExit);

    connect(BEtesal, &QPushButton::clicked, this, [this] { Connect(); });
    connect(btnExit, &QPushButton::clicked, this, &TFGetDataFromCenter::reject);
    connect(Rz_Auto, &QCheckBox::toggled, this, [this](bool automatic) { SetManual(!automatic); });
    connect(btnSyncAllData, &QPushButton::clicked, this, [this] { SyncAll(); });
    connect(btnGetGuyList, &QPushButton::clicked, this,
            [this] { run([this] { return OutletMasterDownload(Engine()).GetGuysFromCenter(); }); });
    connect(btnGetKalaList, &QPushButton::clicked, this, [this] {
        OutletMasterDownload master(Engine());
        master.UserCode = CurrentUserCode;
        // The next two buttons are opened after run has returned and only on success in manual
        // mode. They were disabled when run took its list, so run itself would not open them.
        if (run([&] { return master.GetKalaListFromCenter(); }) && !Rz_Auto->isChecked()) {
            btnGetKalaPrice->setEnabled(true);
            btnGetTakhfifList->setEnabled(true);
        }
    });
    // The discount rules arrive with the goods download: the button has nothing of its own to do.
    connect(btnGetKalaPrice, &QPushButton::clicked, this, [this] {
        // Makes no call to the centre and so does not need run; the click clears both lists and
        // opens the receipt and return buttons, the last stage of the manual goods order.
        memMessageLog->clear();
        memErr->clear();
        btnGetResidList->setEnabled(true);
        btnGetHavalehList->setEnabled(true);
    });
    connect(btnGetResidList, &QPushButton::clicked, this, [this] {
        run([this] {
            // The approved price changes come first, and && stops there on failure, so receipts
            // are not fetched after a failed price step.
            return received(u"GetListApprovedChangePrice"_s) && received(u"GetResidListFromCenter"_s);
        });
    });
    connect(btnGetHavalehList, &QPushButton::clicked, this,
            [this] { run([this] { return received(u"GetHavalehListFromCenter"_s); }); });
    connect(btnSendDarkhast, &QPushButton::clicked, this,
            [this] { run([this] { return Engine().SendDraftDataToCenter(); }); });
    connect(btnSendMandehHesab, &QPushButton::clicked, this,
            [this] { run([this] { return Engine().SendMandeHesabToCenter(); }); });
    connect(betSendAutoHesab, &QPushButton::clicked, this,
            [this] { run([this] { return Engine().SendDirectInSanadToCenter(); }); });
    connect(btnSendCloseShift, &QPushButton::clicked, this,
            [this] { run([this] { return Engine().SendCloseAllShiftDataToCenter(); }); });
    connect(btnSendPVajhList, &QPushButton::clicked, this,
            [this] { run([this] { return Engine().SendPVajhListToCenter(); }); });
    // The summary of the server's date now: a console left open over midnight sends the new day's.
    connect(btnSendSummeryToCnt, &QPushButton::clicked, this,
            [this] { run([this] { return Engine().SendSummaryDataToCenter(SummaryDate()); }); });
}

// Runs once, from the constructor, so the account fields keep the values found when the console
// was opened. A read error is logged and the dialog still opens.
void TFGetDataFromCenter::readOptions()
{
    try {
        const OutletAccount a = readOutletAccount();
        // Both conditions are needed: a settings row must exist and its code must be usable.
        // Connect refuses to go on without this flag.
        m_accountOk = a.hasRow && a.codeOk;
        LOzCode = a.code;
        LUser = a.user;
        LPass = a.password;
        OZAnbar = a.warehouse;
        CxName->setText(a.name);
        CxUser->setText(a.user);
    } catch (const std::exception& e) {
        LogFormError(kConsoleForm, e);
    }
}

// Shuts the mode box and the transfer buttons but leaves the connect and exit buttons alone, so
// the user can try again or leave.
void TFGetDataFromCenter::disableAll()
{
    Rz_Auto->setEnabled(false);
    for (QPushButton* b :
         {btnSyncAllData, btnGetKalaList, btnGetTakhfifList, btnGetKalaPrice, btnGetResidList,
          btnGetHavalehList, btnGetGuyList, btnSendDarkhast, btnSendMandehHesab, betSendAutoHesab,
          btnSendCloseShift, btnSendPVajhList, btnSendSummeryToCnt})
        b->setEnabled(false);
}

// Records a failed call in the outlet's own database and shows it in the error list. The database
// write has its own catch, so the user still sees the message when that write fails.
void TFGetDataFromCenter::logFailure(const QString& operation, const QString& error)
{
    try {
        ActiveYearConnection().run(engine::Phase::Execute, [&](engine::Connection& c) {
            c.call(u"[Outlet].[OZLogOzAct];1"_s, {{u"PrcName"_s, operation},
                                                  {u"PrcResult"_s, u"N"_s},
                                                  {u"ResultDec"_s, error},
                                                  {u"OzUser"_s, QString()},
                                                  {u"LogDesc"_s, error},
                                                  {u"ErrParamList"_s, QString()}});
        });
    } catch (const std::exception& e) {
        LogFormError(kConsoleForm, e);
    }
    memErr->appendPlainText(synctexts::kServiceCallFailed + error);
}

// Each check runs only if the one before it passed, from the cheapest, the local settings, to the
// configuration that changes the database. Controls are opened at the very end, so a refusal at
// any point leaves the transfers shut.
bool TFGetDataFromCenter::Connect()
{
    // Must come before run: run re-enables what it found enabled, so controls shut here stay shut
    // after a failed attempt even if an earlier connection had opened them.
    disableAll();
    if (m_running)
        return false;
    // Set only by the last step inside the operation, so an early return or an exception leaves it
    // false.
    bool ok = false;
    run(
        [&] {
            // A code the wire cannot carry (written by an earlier version) is settings not done.
            if (!m_accountOk) {
                ShowInfoMessage(synctexts::kSettingsMissing);
                return false;
            }
            // The address the module holds: the saved settings', never one a test typed.
            const QString url = OutletServiceURL;
            // An empty address is refused without a network attempt, since || stops at the first
            // true condition.
            if (url.isEmpty() || !IsUrlReachable(url, Engine().CallTimeoutMs)) {
                ShowInfoMessage(synctexts::kNotFound);
                return false;
            }
            try {
                // Replaces any proxy of an earlier attempt. The check methods below dereference
                // MyService without testing it, so they may be called only after this line.
                MyService.emplace(makeHeadOfficeProxy(url, {LOzCode, LUser, LPass}));
                if (MyService->call(MyService->request(u"ChkServer"_s)).integer(u"ChkServerResult"_s) != 1) {
                    ShowInfoMessage(u"ارتباط با مرکز وجود ندارد و مرکز از دسترس خارج می باشد"_s);
                    return false;
                }
                ShowInfoMessage(u"ارتباط به مرکز به درستی برقرار است"_s);
            } catch (const soap::CallFailure& f) {
                ShowInfoMessage(synctexts::kServiceCallFailed + f.message());
                return false;
            }
            qint64 login = 0;
            // The login has its own try block because a failure here gets a different text from
            // one in the service check above.
            try {
                login = MyService->call(MyService->request(u"ChkOzLogin"_s)).integer(u"ChkOzLoginResult"_s);
            } catch (const soap::CallFailure& f) {
                ShowInfoMessage(synctexts::kNoConnection + f.message());
                return false;
            }
            if (login != 1) {
                const QString refusal = consoleRefusal(login);
                // Some codes may have no text; the login is then refused without a message box.
                if (!refusal.isEmpty())
                    ShowInfoMessage(refusal);
                return false;
            }
            // Both run, so that the user sees both faults at once.
            const bool version = checkVersion();
            const bool date = checkDate();
            if (!(version && date))
                return false;
            // The order of the operands matters: readConfiguration refreshes OutletLastState
            // before it is compared. A state other than "N" is stored and announced, yet the
            // connection still counts as failed and the transfers stay shut.
            ok = readConfiguration() && OutletLastState.trimmed() == u"N"_s;
            return ok;
        },
        /*keepLists=*/true);
    if (ok) {
        // Comes before SetManual, which opens the manual buttons only while this box is enabled.
        Rz_Auto->setEnabled(true);
        btnSyncAllData->setEnabled(true);
        SetManual(!Rz_Auto->isChecked());
    }
    return ok;
}

// Needs the proxy made by Connect. A differing version is told in a message box, while a failed
// call goes to the log and the error list; both return false.
bool TFGetDataFromCenter::checkVersion()
{
    try {
        const QString v = MyService->call(MyService->request(u"SrvVer"_s)).text(u"SrvVerResult"_s);
        // Blanks at the ends and letter case do not count, so " 2.1B" matches "2.1b", but "2.1"
        // does not match "2.1.0".
        if (v.trimmed().toLower() == ProgramVersion.trimmed().toLower())
            return true;
        ShowInfoMessage(synctexts::kVersionMismatch);
    } catch (const soap::CallFailure& f) {
        logFailure(u"CheckServiceVer"_s, f.message());
    }
    return false;
}

// Keeps the centre's date and time in the shared variables even when the check fails; only the
// date is compared here.
bool TFGetDataFromCenter::checkDate()
{
    try {
        const soap::Record r = MyService->call(MyService->request(u"GetServerDate"_s));
        // The rows are a reference into r, so r must stay alive as a named variable while they are
        // read.
        const soap::Rows& rows = r.rows(u"GetServerDateResult"_s);
        // An answer without rows gives empty texts, which cannot match a valid date and so lead to
        // the mismatch message.
        OutletCenterDate = rows.empty() ? QString() : rows.front().text(u"SDate"_s);
        OutletCenterTime = rows.empty() ? QString() : rows.front().text(u"STime"_s);
        const QDate today = Today();
        // Compares text, not dates: the centre must send a four-digit year and two-digit month and
        // day. A month sent as 3 instead of 03 counts as a mismatch.
        if (today.toString(u"yyyy-MM-dd"_s) == OutletCenterDate)
            return true;
        ShowInfoMessage(ServerDateMismatchText(today, OutletCenterDate, u"\r\n"_s));
    } catch (const soap::CallFailure& f) {
        logFailure(u"GetServerDate"_s, f.message());
    }
    return false;
}

// Returns whether the configuration was received and stored, not whether the outlet may work: a
// restricted state also returns true, and Connect judges it.
bool TFGetDataFromCenter::readConfiguration()
{
    try {
        const soap::Record r = MyService->call(MyService->request(u"GetOzConfig"_s));
        const soap::Rows& rows = r.rows(u"GetOzConfigResult"_s);
        if (rows.empty()) {
            logFailure(u"GetOzConfig"_s, synctexts::kConfigMissing);
            return false;
        }
        const soap::Record& c = rows.front();
        // The shared variables change before the table does. If the update below throws, they
        // already hold the new values, but false is returned and the console stays shut.
        OutletLastState = c.text(u"OzActState"_s);
        OutletLastStateReason = c.text(u"CloseActReason"_s);
        OutletAutoSyncMinute = qint16(c.integer(u"OzAutoSyncMinute"_s));
        OutletCanTransData = c.flag(u"OzCanTransData"_s);
        if (OutletLastState.trimmed() != u"N"_s)
            ShowInfoMessage(
                u"از سمت مرکز بر روی عملکرد شما محدودیت اعمال شده است\r\nتا رفع محدودیت شما قادر به ثبت عملیات خرید و فروش نمی باشید"_s);
        // Only the row with the lowest R_ID is updated; on an empty table the statement changes
        // nothing. The texts are cut before storing, the state to 1 character and the reason to
        // 250, so a reason of 300 characters loses its last 50.
        stock::yearExec(uR"sql(
            UPDATE Oz_Option SET OzLastState = :State, OzLStateReason = :Reason, OzAutoSyncMinute = :Minutes,
                OzCanTransData = :Can
            WHERE R_ID = (SELECT MIN(R_ID) FROM Oz_Option))sql"_s,
                        {{u"State"_s, OutletLastState.left(1)},
                         {u"Reason"_s, OutletLastStateReason.left(250)},
                         {u"Minutes"_s, int(OutletAutoSyncMinute)},
                         {u"Can"_s, OutletCanTransData ? 1 : 0}});
        return true;
    } catch (const soap::CallFailure& f) {
        logFailure(u"GetOzConfig"_s, f.message());
    } catch (const std::exception& e) {
        logFailure(u"GetOzConfig"_s, QString::fromUtf8(e.what()));
    }
    return false;
}

// Runs an operation found by its name instead of by a direct call, handing it a pointer to the
// engine that this form goes on owning. Success needs both the call to go through and its answer
// to be true.
bool TFGetDataFromCenter::received(const QString& operationName)
{
    bool ok = false;
    const QVariant answer =
        CallFormOperation(operationName, {QVariant::fromValue(MyOutletSyncData.get())}, &ok);
    return ok && answer.toBool();
}

// Lists the steps of a full exchange in order, downloads before sends. The steps capture this
// form, so the list must not outlive it. The daily summary is not among them and is sent by its
// own button.
QList<std::pair<const char*, std::function<bool()>>> TFGetDataFromCenter::chain()
{
    return {
        {"GetGuysFromCenter", [this] { return OutletMasterDownload(Engine()).GetGuysFromCenter(); }},
        {"GetKalaListFromCenter",
         [this] {
             OutletMasterDownload master(Engine());
             master.UserCode = CurrentUserCode;
             return master.GetKalaListFromCenter();
         }},
        {"GetListApprovedChangePrice", [this] { return received(u"GetListApprovedChangePrice"_s); }},
        {"GetResidListFromCenter", [this] { return received(u"GetResidListFromCenter"_s); }},
        {"GetHavalehListFromCenter", [this] { return received(u"GetHavalehListFromCenter"_s); }},
        {"SendDraftDataToCenter", [this] { return Engine().SendDraftDataToCenter(); }},
        {"SendCloseAllShiftDataToCenter", [this] { return Engine().SendCloseAllShiftDataToCenter(); }},
        {"SendMandeHesabToCenter", [this] { return Engine().SendMandeHesabToCenter(); }},
        {"SendDirectInSanadToCenter", [this] { return Engine().SendDirectInSanadToCenter(); }},
        {"SendPVajhListToCenter", [this] { return Engine().SendPVajhListToCenter(); }},
    };
}

bool TFGetDataFromCenter::SyncAll()
{
    return run([this] {
        // Stops at the first step that returns false and undoes nothing. If the fourth of the ten
        // steps, the receipts, fails, the first three remain done and the last six are not tried.
        // A step that throws skips the cancel message, and run shows the exception's text instead.
        for (const auto& [name, step] : chain())
            if (!step()) {
                ShowInfoMessage(u"به علت بروز خطا در انجام عملیات ، ادامه عملیات لغو می گردد"_s);
                return false;
            }
        memMessageLog->appendPlainText(u"\n\n\nارسال و دریافت تمامی داده ها با موفقیت به پایان رسید"_s);
        return true;
    });
}

// Opens or shuts the single transfers for the chosen mode. The full exchange button is not touched
// and so stays available in both modes.
void TFGetDataFromCenter::SetManual(bool manual)
{
    // The second condition keeps these buttons shut before a successful connection, when the mode
    // box is still disabled.
    for (QPushButton* b : {btnSendMandehHesab, btnGetKalaList, btnGetGuyList, btnSendDarkhast,
                           betSendAutoHesab, btnSendCloseShift, btnSendPVajhList, btnSendSummeryToCnt})
        b->setEnabled(manual && Rz_Auto->isEnabled());
    // The goods steps open one after another in manual mode.
    if (!manual)
        for (QPushButton* b : {btnGetResidList, btnGetKalaPrice, btnGetTakhfifList, btnGetHavalehList})
            b->setEnabled(false);
}

// The single gate for operations: it refuses a second start, locks the controls, turns exceptions
// into a message and a false result, and restores the controls. Pass keepLists to leave earlier
// messages in both lists.
bool TFGetDataFromCenter::run(const std::function<bool()>& operation, bool keepLists)
{
    if (m_running)
        return false;
    if (!keepLists) {
        memMessageLog->clear();
        memErr->clear();
    }
    BusyOperation busy;
    m_running = true;
    m_held.clear();
    for (QWidget* w : findChildren<QWidget*>())
        if ((qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w)) && w->isEnabled()) {
            // Only controls enabled at this moment are noted, so the lock opens nothing new
            // afterwards. Before the first connection these are just the connect and exit buttons.
            m_held << w;
            w->setEnabled(false);
        }
    bool result = false;
    try {
        result = operation();
    } catch (const std::exception& e) {
        LogFormError(kConsoleForm, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
        result = false;
    }
    // Input that came while the operation ran reaches the disabled controls now, and is dropped.
    QCoreApplication::processEvents();
    for (QWidget* w : std::as_const(m_held))
        w->setEnabled(true);
    m_held.clear();
    // Lowered only after the queued input has been handled, so a close request or Esc pressed
    // during the operation is still refused by closeEvent or reject.
    m_running = false;
    return result;
}

void TFGetDataFromCenter::OnProgress(TOutletSyncData&, qint16 processed)
{
    // Zero and negative values leave the bar as it is, and values above 100 are capped, so 250
    // shows as 100.
    if (processed > 0) {
        cxProgressBar1->setValue(std::min<int>(processed, 100));
        // Draws at once; an ordinary update would wait for the event loop, which the running
        // operation may hold up.
        cxProgressBar1->repaint();
    }
}

void TFGetDataFromCenter::OnGoodMessage(TOutletSyncData&, const QString& msg)
{
    if (!msg.isEmpty())
        memMessageLog->appendPlainText(msg);
}

void TFGetDataFromCenter::OnBadMessage(TOutletSyncData&, const QString& msg)
{
    if (!msg.isEmpty())
        memErr->appendPlainText(msg);
}

void TFGetDataFromCenter::Message(TOutletSyncData&, const QString& msg)
{
    ShowInfoMessage(msg);
}

void TFGetDataFromCenter::closeEvent(QCloseEvent* event)
{
    // Closing during an operation would let the form and its engine be destroyed while the call
    // stack still uses them.
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// The exit button and the Esc key arrive here without a close event first, so the test of
// closeEvent is repeated.
void TFGetDataFromCenter::reject()
{
    if (m_running)
        return;
    QDialog::reject();
}

// Makes the dialog available by its class name. Must be called before something asks the registry
// for that name; each request builds a new dialog with the given owner as its parent.
void registerGetDataFromCenterForm()
{
    RegisterFormClass(u"TFGetDataFromCenter"_s,
                      [](QWidget* owner) -> QWidget* { return new TFGetDataFromCenter(owner); });
}

} // namespace outlet
