#include "DatabaseUpgrade.h"
#include "ServerCall.h"
#include "UDM0.h"
#include "UDM1.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/ui/Dialogs.h"
#include "server/core/InstallationKeys.h"
#include "server/engine/Engine.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kLogSource = u"FDM1.MsConnection1"_s;
const QString kReconnectQuestion =
    u"ارتباط شما با سرور قطع شده است \r\nآیا می خواهید برای اتصال مجدد تلاش شود"_s;
const QString kCannotWork = u"در این حالت شما نمی توانید از نرم افزار خود استفاده نمایید\r\n"
                            "بهتر است از نرم افزار خارج شده و در ابتدا ایراد را بر طرف نمایید"_s;

QString stamp(QString FormatSettings::*part)
{
    const FormatSettings settings = processFormatSettings();
    return formatDateTimeWith(settings.*part, QDateTime::currentDateTime(), settings,
                              CalendarKind::Gregorian);
}

} // namespace

QString ReportFolderFor(const QString& appFolder, const QString& databaseName)
{
    const QString name = databaseName.trimmed();
    bool numericTail = name.size() >= 4;
    for (int i = name.size() - 4; numericTail && i < name.size(); ++i)
        numericTail = name.at(i).isDigit();
    const QString company = !numericTail      ? name
                            : name.size() > 5 ? name.left(name.size() - 5).trimmed()
                                              : QString();
    const QString reports = QDir(appFolder).filePath(u"Report"_s) + u'/';
    if (!company.isEmpty() && QDir(reports + company).exists())
        return reports + company + u'/';
    return QDir(reports).exists() ? reports : QString();
}

QString ConnectionLossPhaseText(engine::Phase phase)
{
    switch (phase) {
    case engine::Phase::Unknown:
        return u" UnKown Cause."_s;
    case engine::Phase::Execute:
        return u" On Execute "_s;
    case engine::Phase::Open:
        return u" On OPen; "_s;
    case engine::Phase::Refresh:
        return u" On Refresh "_s;
    case engine::Phase::Apply:
        return u" On Apply "_s;
    case engine::Phase::ServiceQuery:
        return u" On Service Query "_s;
    case engine::Phase::TransactionStart:
        return u" On TransAction Start "_s;
    case engine::Phase::ConnectionApply:
        return u" On Connection Apply "_s;
    case engine::Phase::Connect:
        return u" On Connect "_s;
    }
    return u" UnKown Cause."_s;
}

void TFDM1::Refuse(const QString& message)
{
    ShowInfoMessage(message);
    MSConnection1->disconnect();
}

void TFDM1::DataModuleCreate()
{
    FRetriesConnectDB = 3;
    ReleaseCardReader();
    MSConnection1->disconnect();
    DisConnectFDM1DataSet();
    FirstTimeExecute = true;
    LastAutoBackupFile.clear();
    MSConnection1->AfterConnect = [this](TMSConnection&) { CRTemp_MSConnection1AfterConnect(); };
    MSConnection1->OnConnectionLost = [this](TMSConnection&, engine::Phase cause, RetryMode& mode) {
        MSConnection1ConnectionLost(cause, mode);
    };
    MSConnection1->OnError = [this](TMSConnection&, const engine::EngineError& e, bool& fail) {
        MSConnection1Error(e, fail);
    };
    if (!FDM0 || FDM0->AcitveDbName.isEmpty())
        return;

    QString updateHost;
    if (const auto ini = OpenSettingsFile()) {
        const MifareSettings m = ReadMifareSettings(*ini);
        MifareReaderKind = m.DKind;
        MifarePort = m.DPort;
        MifareBaudRate = m.BRate;
        MifareAddress = m.DAddr;
        updateHost = ini->value(u"Update/ServiceHost"_s).toString();
    }

    if (!ConnectYearDatabase() || !CheckYearVersion())
        return;
    if (HeadOfficeSettingsPresent()) {
        Refuse(u"برنامه شما نسخه شعبه می باشد . ولی در جدول داده ها برای مرکز تنظیمات انجام شده است\r"
               "لطفا با پشتیبانی شرکت تماس بگیرید"_s);
        return;
    }

    FDM0->SetAppKitt();
    YearIsEditable = FDM0->ThisYearIsActive;
    ConnectFDM1DataSet();
    ReportFolder = ReportFolderFor(AppFolder, MSConnection1->database());
    DesignerSaveFolder = DesignerOpenFolder = DesignerTemplateFolder = ReportFolder;
    ConfigureReports();
    URLQuorelWsdl = UpdateServiceWsdlUrl(updateHost);
    // A goods file the scale export left behind would be sent to the scale again.
    if (QFileInfo(PluFilePath()).isFile() && !QFile::remove(PluFilePath()))
        LogError(objectName(), u"cannot delete %1"_s.arg(PluFilePath()));

    CreateCardReader();

    if (EditionIs(u"VXPOS"_s))
        return;
    OpenReportTemplates();
    if (StartupCleanupAllowed())
        CleanTemporaryRows();
}

bool TFDM1::YearHasTable(const QString& table) const
{
    const QStringList tables = MSConnection1->engine()->tableNames(MSConnection1->database());
    return tables.contains(table, Qt::CaseInsensitive);
}

bool TFDM1::HeadOfficeSettingsPresent()
{
    // The outlet's own table; a database without it holds no head-office settings.
    if (!YearHasTable(u"Cr_Option"_s))
        return false;
    TmpQuery->close();
    TmpQuery->setSqlText(u"select * from Cr_Option"_s);
    TmpQuery->open();
    const bool found = !TmpQuery->isEmpty();
    TmpQuery->close();
    TmpQuery->sql().clear();
    return found;
}

void TFDM1::CreateCardReader()
{
    ReleaseCardReader();
    if (!CoOptions.DoCheckMifareDevice)
        return;
    try {
        // The card keys are the installation's: a card formatted here is read on every workstation.
        const server::core::InstallationKeys keys =
            server::core::ensureInstallationKeys(FDM0->MDB_Connection->engineConnection());
        const CardReaderSettings settings{MifarePort, MifareBaudRate, MifareAddress, keys.cardKeyA,
                                          keys.cardKeyB};
        bool published = false;
        MyCreditCard = CardReaderHook.call(published, settings, MifareCreatedCorrectly);
    } catch (const std::exception& e) {
        MyCreditCard.reset();
        ShowInfoMessage(QString::fromLocal8Bit(e.what()));
    }
    if (!MyCreditCard)
        return;
    RegisterFormOperation(kCardGetIdOperation, [this](const QVariantList&) -> QVariant {
        return MyCreditCard ? MyCreditCard->GetCardID() : QString();
    });
    RegisterFormOperation(kCardRandomStringOperation, [](const QVariantList& args) -> QVariant {
        return TCard::GetRandomstring(args.value(0).toInt());
    });
}

void TFDM1::ReleaseCardReader()
{
    if (!MyCreditCard)
        return;
    UnregisterForm(kCardGetIdOperation);
    UnregisterForm(kCardRandomStringOperation);
    MyCreditCard.reset();
    MifareCreatedCorrectly = false;
}

void TFDM1::ExecTemp(const QString& sql, const engine::Params& params)
{
    TmpQuery->close();
    TmpQuery->clearParams();
    TmpQuery->setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        TmpQuery->setParam(it.key(), it.value());
    TmpQuery->execSql();
    TmpQuery->sql().clear();
    TmpQuery->clearParams();
}

namespace
{

// A kind of temporary document: its header table and key, and the tables of its lines by their column
// naming the header.
struct TemporaryKind {
    const char* header;
    const char* key;
    std::initializer_list<std::pair<const char*, const char*>> lines;
};

// Every kind keeps the connection that holds it open in Holder_Session.
const TemporaryKind kTemporaryKinds[] = {
    {"TmpHFactor", "Id", {{"TmpDFactor", "Id"}, {"TmpFKarmozd", "H_Id"}}},
    {"TmpHVajh", "Id_Vajh", {{"TmpDVajh", "V_Id"}}},
    {"TmpHCsc", "Id_Csc", {{"TmpDCsc", "CscID"}, {"TmpDInFlow", "CscID"}}},
    {"TmpH_VB", "Id_BankVerify", {{"TmpD_VB", "H_ID"}}},
    {"TmpH_FS", "FS_Id", {{"TmpD_FS", "D_FS_Id"}}},
    {"TmpH_Agreement", "TmpAG_ID", {{"TmpD_Agreement", "TmpH_AgreeID"}}},
};

} // namespace

void TFDM1::CleanTemporaryRows()
{
    // A copy another live session holds open (a correction or a voucher in progress on a workstation
    // that may be on another database now) stays, whatever its kind: its holder still saves or drops it.
    engine::Params held;
    QStringList holders;
    for (const engine::SessionRow& s : MSConnection1->engine()->sessions())
        if (s.spid != MSConnection1->sessionId()) {
            holders << u":S%1"_s.arg(holders.size());
            held.insert(holders.last().mid(1), s.spid);
        }
    const QString unheld =
        holders.isEmpty()
            ? u"1 = 1"_s
            : u"(Holder_Session IS NULL OR Holder_Session NOT IN (%1))"_s.arg(holders.join(u", "_s));
    MSConnection1->startTransaction();
    try {
        for (const TemporaryKind& k : kTemporaryKinds) {
            if (!YearHasTable(QLatin1String(k.header)))
                continue;
            engine::Params p = held;
            QString where = unheld;
            // Invoices keep today's copies: dates are Solar text "yyyy/mm/dd", so text order is date order.
            if (QLatin1String(k.header) == QLatin1String("TmpHFactor")) {
                where += u" AND Tarikh_faktor < :Today"_s;
                p.insert(u"Today"_s, DateToSolarStr(QDate::currentDate()));
            }
            const QString stale =
                u"SELECT %1 FROM %2 WHERE %3"_s.arg(QLatin1String(k.key), QLatin1String(k.header), where);
            for (const auto& [table, column] : k.lines)
                if (YearHasTable(QLatin1String(table)))
                    ExecTemp(u"DELETE FROM %1 WHERE %2 IN (%3)"_s.arg(QLatin1String(table),
                                                                      QLatin1String(column), stale),
                             p);
            ExecTemp(u"DELETE FROM %1 WHERE %2"_s.arg(QLatin1String(k.header), where), p);
        }
        MSConnection1->commit();
    } catch (...) {
        if (MSConnection1->inTransaction())
            MSConnection1->rollback();
        throw;
    }
    for (const char* table : {"TmpD_Porsant", "TmpFSKarmozd", "TmpH_Porsant"})
        if (YearHasTable(QLatin1String(table)))
            ExecTemp(uR"sql(DELETE FROM )sql"_s + QLatin1String(table));
    if (YearHasTable(u"ReceiptHeader"_s)) {
        // More than three calendar days before today.
        const QDateTime cutoff(QDate::currentDate().addDays(-3), QTime(0, 0));
        ExecTemp(uR"sql(DELETE FROM ReceiptHeader WHERE Receipt_time < :Cutoff)sql"_s,
                 {{u"Cutoff"_s, cutoff.toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    }
}

bool TFDM1::ConnectYearDatabase()
{
    MSConnection1->setEngine(FDM0->server());
    MSConnection1->setSessionInfo(FDM0->MDB_Connection->sessionInfo());
    MSConnection1->setDatabase(FDM0->AcitveDbName);
    // Before anything reads the year: a database of an older level is brought to the program's, one of
    // a newer level is refused with nothing written.
    QString refusal;
    try {
        if (!BringDatabaseToProgramLevel(*FDM0->server(), FDM0->AcitveDbName, engine::DatabaseKind::Year,
                                         AutoBackupFolder, &refusal)) {
            Refuse(refusal);
            return false;
        }
    } catch (const engine::EngineError& e) {
        Refuse(u"550)خطا در برقراري ارتباط با بانک اطلاعاتی نرم افزار.\r\n"_s + e.serverMessage());
        return false;
    }
    FConnecting = true;
    try {
        MSConnection1->connect();
    } catch (const std::exception& e) {
        FConnecting = false;
        MSConnection1->disconnect();
        const auto* engineError = dynamic_cast<const engine::EngineError*>(&e);
        Refuse(u"550)خطا در برقراري ارتباط با بانک اطلاعاتی نرم افزار.\r\n"_s +
               (engineError ? engineError->serverMessage() : QString::fromUtf8(e.what())));
        return false;
    }
    FConnecting = false;
    return MSConnection1->connected();
}

bool TFDM1::CheckYearVersion()
{
    TmpQuery->close();
    TmpQuery->sql().clear();
    TmpQuery->sql().add(u"select LastPatchID, PatchNu from VerUpdH H INNER JOIN"_s);
    TmpQuery->sql().add(u" VerUpdD D on H.UpdID = D.UpdHID "_s);
    TmpQuery->sql().add(u" Where AppVer = &AppVer "_s);
    TmpQuery->sql().add(u" Order By D.RID desc LIMIT 1"_s);
    TmpQuery->setMacroQuoted(u"AppVer"_s, kProgramVersion);
    TmpQuery->open();
    const QString patch = TmpQuery->fieldByName(u"PatchNu"_s).asString().trimmed();
    TmpQuery->close();
    TmpQuery->sql().clear();
    if (patch.isEmpty()) {
        Refuse(u"جدول مربوط به ویرایش های نرم افزار در بانک اطلاعاتی App خالی می باشد."_s);
        return false;
    }
    if (patch != QString::number(YearDbPatchNumber())) {
        Refuse(u"ورژن فایل اجرایی برنامه با ورژن پایگاه داده نرم افزار APP یکسان نیست"_s);
        return false;
    }
    return true;
}

void TFDM1::CRTemp_MSConnection1AfterConnect()
{
    if (!FirstTimeExecute)
        return;
    FirstTimeExecute = false;
    WorkDateFrom = FDM0->BeginYearDate;
    WorkDateTo = FDM0->EndYearDate;
    GetBackupOption();

    // A year that has ended still takes documents up to 30 days after today, so late papers of the
    // year can be recorded; the user is told, as these dates lie past the year's last day.
    const QDateTime now = QDateTime::currentDateTime();
    WorkDatePastYearEnd = WorkDateTo.isValid() && now > WorkDateTo;
    if (WorkDatePastYearEnd) {
        const QDateTime yearEnd = WorkDateTo;
        WorkDateTo = now.addSecs(720 * 3600);
        ShowInfoMessage(
            u"سال مالی در تاریخ %1 به پایان رسیده است.\r\n"
            "تا تاریخ %2 (30 روز پس از امروز) اسناد با تاریخ پس از پایان سال پذیرفته می شوند."_s.arg(
                DateToSolarStr(yearEnd), DateToSolarStr(WorkDateTo)));
    }

    // The general options come first: the backup's name carries DB_Ver.
    GetGeneralOption();
    if (AutoBackUp && CoOptions.LastAutoBackDate.addDays(AutoBackDay) <= now)
        RunAutomaticBackup();

    ReadYearOptions();
    ReadAccountLevels();

    GetV_RegulationOption();
    GetDesktopOption();
    GetPrinterOption();
    GetSmsOptions();
    GetWebOption();

    // Numbers the year's last vouchers as the company chose; a failure is logged and the connect goes
    // on (the procedure belongs to the accounting subsystem).
    RunScratchProc(u"SetFixLastSanad;1"_s, {{u"ActionType"_s, CoOptions.AutoFixSanad}});
}

void TFDM1::RunAutomaticBackup()
{
    const QString database = MSConnection1->database();
    const QString edition = EditionName.isEmpty() ? u"outlet"_s : EditionName;
    const QDateTime now = QDateTime::currentDateTime();
    // One file per backup (the server's device appended sets to one file instead).
    const QString file =
        QDir(AutoBackupFolder)
            .filePath(u"%1AutoBKP_%2_%3.dat"_s.arg(edition, database, now.toString(u"yyyyMMdd-HHmmsszzz"_s)));
    try {
        QDir().mkpath(AutoBackupFolder);
        engine::BackupOptions options;
        options.description = u"Auto Back up @"_s + DateToSolarStr(now);
        options.name = CoOptions.DB_Ver + u'b';
        MSConnection1->engine()->backup(database, file, options);
        LastAutoBackupFile = file;
    } catch (const engine::EngineError&) {
        ShowInfoMessage(u"خطا در تهيه پشتيباني خودكار\r\nجهت رفع اشكال با شركت Vexaloom تماس حاصل نماييد"_s);
    }
    // Also after a failed attempt: the next try waits for the next period.
    TMSQuery& q = *FDM0->MSQuery1;
    q.close();
    q.sql().clear();
    q.sql().add(u"Update dbo.Co_Options Set LastAutoBackDate = :NewDate where Co_Id = :Co_ID"_s);
    q.setParam(u"NewDate"_s, QDateTime(now.date(), QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s));
    q.setParam(u"Co_ID"_s, FDM0->Active_Co_Id);
    q.execSql();
    q.sql().clear();
    q.clearParams();
    CoOptions.LastAutoBackDate = QDateTime(now.date(), QTime(0, 0));
}

bool TFDM1::OfferReconnection()
{
    if (FRetriesConnectDB <= 0 || AskMessage(kReconnectQuestion, MsgConfirmation, MbYes | MbNo) != MrYes)
        return false;
    // Every attempt uses the budget, so a connection that keeps dropping stops being offered.
    --FRetriesConnectDB;
    MSConnection1->disconnect();
    DisConnectFDM1DataSet();
    try {
        MSConnection1->connect();
        ConnectFDM1DataSet();
        ModuleRefresh();
        if (FDM0 && FDM0->MDB_Connection) {
            FDM0->MDB_Connection->disconnect();
            FDM0->MDB_Connection->connect();
        }
    } catch (const engine::EngineError&) {
        return false;
    }
    return MSConnection1->connected();
}

void TFDM1::MSConnection1ConnectionLost(engine::Phase cause, RetryMode& mode)
{
    LogError(kLogSource, u"your connectin lost.\r\nReason is : %1 \r\n On Component is : %2 \r\nDate is : "
                         "%3\r\nTims is : %4"_s.arg(ConnectionLossPhaseText(cause),
                                                    u"TMSConnection"_s + MSConnection1->objectName(),
                                                    stamp(&FormatSettings::shortDateFormat),
                                                    stamp(&FormatSettings::longTimeFormat)));
    if (OfferReconnection()) {
        mode = RetryMode::ReconnectExecute;
        return;
    }
    ShowInfoMessage(kCannotWork);
    mode = RetryMode::Raise;
}

void TFDM1::MSConnection1Error(const engine::EngineError& error, bool& fail)
{
    LogError(kLogSource,
             u"your connectin lost.\r\nSql Server Message is : %1 \r\nServer Error Code : %2 \r\n"
             "Date is : %3\r\nTims is : %4"_s.arg(
                 error.serverMessage(), error.nativeCode().isEmpty() ? u"0"_s : error.nativeCode(),
                 stamp(&FormatSettings::shortDateFormat), stamp(&FormatSettings::longTimeFormat)));
    if (FConnecting || error.phase() == engine::Phase::Connect)
        return; // the connect operation shows its own refusal
    const QString message = error.serverMessage();
    // Our engines word a syntax error "syntax error" where the server said "Incorrect syntax near".
    if (message.contains(u"Incorrect syntax near"_s) ||
        message.contains(u"syntax error"_s, Qt::CaseInsensitive)) {
        ShowInfoMessage(u"خطا در نوع داده ارسال شده برای سرور\r\nلطفا در ورود داده ها دقت نمایید"_s);
        return;
    }
    if (error.connectionLost()) {
        if (OfferReconnection())
            fail = false;
        else
            ShowInfoMessage(kCannotWork);
    }
}

bool IsProcessRunning(const QString& name)
{
    const QDir proc(u"/proc"_s);
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QString exe = QFileInfo(proc.filePath(pid + u"/exe"_s)).symLinkTarget();
        QFile comm(proc.filePath(pid + u"/comm"_s));
        const QString shortName =
            comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
        for (const QString& candidate : {exe, QFileInfo(exe).fileName(), shortName})
            if (!candidate.isEmpty() && candidate.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

bool TFDM1::StartupCleanupAllowed()
{
    if (EditionIs(u"TILLERY"_s) || IsProcessRunning(u"Tillery"_s) || IsProcessRunning(u"Tillery.exe"_s))
        return false;
    // Only this workstation on the year: a server error counts as others being there.
    const CallOutcome outcome =
        RunServerCall({objectName(),
                       u"usp_DBConnectedUserCount;1"_s,
                       {{u"dbname"_s, FDM0 ? FDM0->AcitveDbName : MSConnection1->database()}},
                       {},
                       MSConnection1});
    return !outcome.failed() && outcome.returnValue() == 1;
}
