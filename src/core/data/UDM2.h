#pragma once

#include "TMSQuery.h"

#include "base/SolarDate.h"
#include "server/company/AssistantAlerts.h"
#include "server/engine/ResultSet.h"

#include <QApplication>
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
namespace platform
{
class AssistantCharacter;
}

// The program's own format settings: the process's settings with dates "yyyy/MM/dd", times
// "HH:mm:ss", "." and ",", no currency symbol and no currency decimals, whatever the locale says.
FormatSettings MakeMyFormat();

// The handler of every exception no code caught: logs it under the source of 29 hyphens, then shows
// its message. The application goes on.
void AppEventsException(const std::exception& e);
void AppEventsException(const QString& message);

// The application-wide handler of exceptions that leave an event handler (TFDM2 installs
// AppEventsException); none installed: the exception goes on.
using UnhandledExceptionHandler = std::function<void(const QString& message)>;
void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);
bool HasUnhandledExceptionHandler();
// Runs one event delivery; an exception it throws goes to the installed handler and the delivery
// answers false. TApplication delivers every event through it.
bool RunGuarded(const std::function<bool()>& delivery);

// The program's application object: Qt must not see an exception leave an event handler, so every
// event is delivered through RunGuarded.
class TApplication : public QApplication
{
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// A report template as the company's template store holds it.
struct ReportTemplateFile {
    QString RepFileName; // without ".fr3"
    QByteArray RepFileData;
};

// True when `name` + ".fr3" names a file directly inside the report folder: no folder part, no "..",
// not absolute, not empty. The names come from the database, so a name that would write elsewhere is
// refused rather than trusted.
bool IsSafeReportFileName(const QString& name);

// Writes the templates into `reportFolder` when it holds no file or folder; into a folder in use, only
// the templates it has no file of (the files it has stay as they are). Each file is written whole or not
// at all. Refused names are logged and left out; their names are returned (an empty folder's only).
QStringList WriteReportTemplates(const QString& reportFolder, const std::vector<ReportTemplateFile>& items);

// The scale's item barcode layout (Options_BAB).
struct ScaleBarcodeLayout {
    bool BAB_IsActive = false, BAB_HaveDiscountPrice = false, BAB_HaveTaxPrice = false,
         BAB_WeightHaveDecimalChar = false, BAB_KPriceIsRial = false, BAB_HaveSumPrice = false;
    qint16 BAB_BarLen = 0, BAB_KCodeLen = 0, BAB_KCodeSP = 0, BAB_WeightLen = 0, BAB_WeightSP = 0,
           BAB_IntLen = 0, BAB_IntSP = 0, BAB_DecLen = 0, BAB_DecSP = 0, BAB_WeightDecimalPoint = 0,
           BAB_KPriceLen = 0, BAB_KPriceSP = 0, BAB_SumPriceLen = 0, BAB_SumPriceSP = 0,
           BAB_DiscountPriceLen = 0, BAB_DiscountPriceSP = 0, BAB_TaxPriceLen = 0, BAB_TaxPriceSP = 0;
    QString BAB_ScalePerfix; // the integer's decimal text
};

// The scale's receipt barcode layout (Options_TScope); read and kept, split by no form.
struct ReceiptScaleLayout {
    bool BABT_IsActive = false;
    qint16 BABT_BarLen = 0, BABT_ReceiptSP = 0, BABT_ReceiptLen = 0, BABT_NuFactorSP = 0,
           BABT_NuFactorLen = 0, BABT_DeviceNuSP = 0, BABT_DeviceNuLen = 0, BABT_BoothNuSP = 0,
           BABT_BoothNuLen = 0;
    QString BABT_ScopKind;
};

// The local store's file name in the program folder.
inline const QString kLocalStoreFileName = QStringLiteral("upd.db");

// The service data module: the exception handler, the program's format settings, the company's
// alert switches, the scale barcode layout and the local store of update lists and tax imports.
class TFDM2 : public QObject
{
    Q_OBJECT
public:
    explicit TFDM2(QObject* parent = nullptr);
    ~TFDM2() override;

    // Run at start-up and after every reconnection of FDM1. Without a year connection nothing is
    // loaded.
    void DataModuleCreate();
    void DataModuleDestroy();

    // Opens (closes) the users and rights tables, the defined values and the scale layout.
    void ConnectFDM2DataSet();
    void DisConnectFDM2DataSet();

    // The Note of a user-defined value of list Kind/Typ: Find "Name" the first (by Num) whose Note
    // begins with SFind (case counts), Find "Num" the one whose Num is the numeric SFind. Empty when
    // SFind is empty or nothing matches.
    QString Search(const QString& SFind, int Kind, int Typ, const QString& Find);
    // The heading accounts from FDM1's AutoCode row (refreshed first).
    void RefReshSarfaslCode();
    // VisUserIsActive and the visibility defaults of new records from Options row 1.
    void RefVisibilityDef();
    // Whether invoices send a payment link and through which active gateway account.
    void GetGetWayLinkOption();
    // Company alert switches from Co_Options of the active company (FDM0's MSQuery1).
    void GetAlertOption();
    void RefreshOptionBAB();
    // Re-reads the receipt barcode layout into BABT (all zero without the table or its row).
    void RefreshOPtionBABFactor();
    // The server's clock: ServerDate, its Solar date ServerSHDate and ServerTime "hh:mm:ss".
    void ReadServerDateTime();

    // The assistant's settings row (Xman) into XmanOptions and the lead-day fields; the defaults when the
    // year has no row.
    void RefreshXman();
    // Stores the settings form's row and reads it again.
    void PostXman(const server::company::XmanSettings& settings);
    // Rebuilds the alert list (XmanTopics, XmanTopicCount and the Assistant's topics) from Xman on the
    // server's clock. Run by DataModuleCreate and after every unlock. A failure is logged and leaves the
    // list empty: the alerts must not stop the program from starting.
    void CreateXmanJoblist();
    // Makes the alert character when missing and places it at the bottom-right corner of the dock site
    // (the screen without one). The character is drawn, so it is always there.
    bool CreateAssistant(QWidget* dockSite = nullptr);
    // Shows the alert list when it holds a topic.
    void ShowXmanList();
    // A click on alert `topicId`: the main form's view of what the alert counted.
    void AssistantHintTopicClick(int topicId);

    // Task reminders of the logged-in user. FindReminderJob (at the main form's activation) lists the day's
    // reminders still to come on Assistant1 and, when there are some, aligns SyncTime to the next full
    // minute; TaskShowTimer then pops up TaskAssis on each 20-second tick of a reminder's minute, with its
    // sound, and TaskHideTimer hides it a minute later. All on the main thread, on the reminder clock.
    void FindReminderJob();
    void MSQReminderRefresh();
    // The due test: lists the reminders of this minute (or, before the day's list is built, of this
    // minute and later) that fall on today. True when it listed one.
    bool CheckDayHaveTask();
    // True when a reminder of the list is due this minute or later.
    bool ExistsTask() const;
    bool CreateTaskAssis(QWidget* dockSite = nullptr);
    void SyncTimeTimer();
    void TaskShowTimerTimer();
    void TaskHideTimerTimer();

    // The reminders' clock (the workstation's by default); tests set their own.
    using ReminderClock = std::function<QDateTime()>;
    void setReminderClock(ReminderClock clock);
    // Plays a reminder's sound file; by default the desktop's bell, as no sound library is part of the
    // program.
    using ReminderSoundPlayer = std::function<void(const QString& file)>;
    void setReminderSoundPlayer(ReminderSoundPlayer player);

    // ORVANTIS and OUTLET editions: opens AppFolder/upd.db, creating it and its tables when missing,
    // and empties the update list. A failure is logged and leaves the store closed.
    void OpenLocalStore();
    bool LocalStoreOpen() const;
    // The store's connection (invalid while it is closed).
    QSqlDatabase FDConnection1() const;

    TMSQuery* TmpQuery = nullptr;
    TMSQuery* Ms_OptionsBAB = nullptr;
    TMSQuery* TUsers = nullptr; // not deleted users
    TMSQuery* TGroupWorks = nullptr;
    TMSQuery* TGroup_Access = nullptr;
    TMSQuery* MsDefinedValue = nullptr;
    // The counter back office's shared lists, open when the year holds their tables: the stations with
    // their default warehouse's and buyer's names, the counter-sale cashiers, the schedules as stored and
    // with their dates as Solar texts.
    TMSQuery* MSCash = nullptr;
    TMSQuery* TCashier = nullptr;
    TMSQuery* TPosShift = nullptr;
    TMSQuery* MsHSchadule = nullptr;

    // Heading accounts (AutoCode).
    QString Acc_Bedeh, Acc_Bestan, Acc_Hazine, Acc_Bank_Jary, Acc_Bank_Inflow, Acc_Sandogh, Acc_Bank_Hazineh,
        Acc_AsnadDaryafty, Acc_AsnadPardakhty, Acc_Daramad, Acc_HoghooghPardakti;

    // Visibility defaults for new records: "A" every user, "N" the creating user, "Q" ask.
    bool VisUserIsActive = false;
    QString VGuysDef = QStringLiteral("A"), VKalaDef = QStringLiteral("A"), VAccDef = QStringLiteral("A"),
            VAnbarDef = QStringLiteral("A"), VBankDef = QStringLiteral("A"),
            VSandoghDef = QStringLiteral("A"), VHazinehDef = QStringLiteral("A"),
            VDaramadDef = QStringLiteral("A");

    // The payment link of invoices.
    bool Send_PGatewayLink = false;
    int PGetWayActiveID = 0;
    bool PGetWayWithKala = false;
    QString PayLinkName;
    QString UserName;
    QString Pass; // a secret of the gateway account: never logged or shown

    QString BuyerKind_DefShow;
    bool SodoreWithSanad = false; // VXPOS edition only

    FormatSettings MyFormat;
    bool AutoLock = false;
    bool CanBeLock = false;

    bool AlertOnEtebar = false;
    bool AlertOnRepeririveCheqe = false;
    bool AlertOnNegativeChash = false;
    bool AlertOnNegativeBank = false;
    bool TaskReminderIsActive = false;
    bool CanRepeatBNCheqe = false;

    ScaleBarcodeLayout BAB;
    ReceiptScaleLayout BABT;

    QString ServerSHDate;
    QDateTime ServerDate;
    QString ServerTime;

    server::company::XmanSettings XmanOptions;
    qint16 Alert_PCheqe_Date = 5, Alert_InFlow_Date = 25, Alert_Backup_Date = 3, Alert_DCheqe_Date = 5,
           Alert_Ghest_Date = 3, Alert_FutureCommiment_Date = 5, Alter_LoanDate = 5, Alter_BrDayDate = 5,
           Alter_TaxFactor = 4;
    std::vector<server::company::AlertTopic> XmanTopics;
    int XmanTopicCount = 0;
    std::unique_ptr<platform::AssistantCharacter> Assistant;  // the alert list
    std::unique_ptr<platform::AssistantCharacter> Assistant1; // the day's reminders
    std::unique_ptr<platform::AssistantCharacter> TaskAssis;  // the reminder due this minute
    engine::ResultSet MsqReminder;
    int Taskid = 0;
    QString TaskMelody;
    bool AssisLoad = false;
    QTimer* SyncTime = nullptr;
    QTimer* TaskShowTimer = nullptr;
    QTimer* TaskHideTimer = nullptr;

private:
    void closeLocalStore();
    // FDM1's report templates into its empty report folder.
    void ExtractReportTemplates();
    void ReadBuyerKind();
    bool YearHasTable(const QString& table) const;

    QDateTime reminderNow() const;
    QDateTime serverNow() const;
    void addReminderMenu(platform::AssistantCharacter& character);

    ReminderClock m_reminderClock;
    ReminderSoundPlayer m_soundPlayer;
    int PreKind = -1;
    int PreType = -1;
    QString m_storeConnection; // Qt SQL connection name of this instance's store
};

// The one instance, created after FDM1 by the start-up.
inline TFDM2* FDM2 = nullptr;
