#pragma once

// The synchronisation engine: every exchange with the head office goes through one TOutletSyncData on
// one connection to the year database. No widgets: what it has to say goes to a TOutletSyncReport, which
// a form turns into dialogs and message lists and the background run into the error log and a queue.
//
//   TOutletSyncData sync(*FDM1->MSConnection1, report);   // reads the settings row; contacts nobody
//   if (sync.SendSummaryDataToCenter(serverDate)) ...       // each operation checks the connection first
//
// The rules every operation keeps so that nothing reaches the books twice are in docs/design/outlet.md
// ("Synchronisation engine").

#include "outlet/soap/Service.h"
#include "outlet/soap/TextFormats.h"

#include "server/engine/Connection.h"

#include <QDate>
#include <QMetaType>
#include <QString>
#include <functional>
#include <optional>

class TMSConnection;

namespace engine
{
class Connection;
}

class TOutletSyncData;

// What the engine reports. Each default does nothing.
class TOutletSyncReport
{
public:
    virtual ~TOutletSyncReport() = default;
    virtual void OnProgress(TOutletSyncData& sender, qint16 processed);
    virtual void OnGoodMessage(TOutletSyncData& sender, const QString& msg);
    virtual void OnBadMessage(TOutletSyncData& sender, const QString& msg);
    // A text the user must read (the information dialog on the main thread; queued by the background run).
    virtual void Message(TOutletSyncData& sender, const QString& msg);
};

// The head office's address from the settings row: the four groups of CrStaticIP without their leading
// zeros, the port (empty: 80). Empty when no address is set; nullopt when a group is not a number.
std::optional<QString> OutletDescriptionUrl(const QString& crStaticIP, const QString& crPort);

// The refusal texts of ChkOzLogin (-1..-8) as a form shows them and as the background run logs them;
// empty for any other result.
QString OzLoginRefusalText(qint64 result, bool backgroundRun);

// The message of a workstation date that differs from the head office's, both dates as Solar Hijri
// texts; `lineBreak` is "\r\n" for the dialog and "\r" for the background run's log.
QString ServerDateMismatchText(const QDate& today, const QString& centerDate, const QString& lineBreak);

// The texts of the connection check, as they stand.
namespace synctexts
{
inline const QString kNotFound = QStringLiteral("وب سرور مورد نظر یافت نشد.");
inline const QString kSettingsMissing =
    QStringLiteral("تنظیمات مربوط به اتصال شعبه به مرکز بصورت درست مقدار دهی نشده است\r\nلطفا در ابتدا این "
                   "تنظیمات را انجام دهید");
inline const QString kConnected = QStringLiteral("ارتباط با مرکز به درستی برقرار است");
inline const QString kNoCenter =
    QStringLiteral("ارتباط با مرکز وجود ندارد و دسترسی به مرکز امکان پذیر نمی باشد");
inline const QString kServiceCallFailed = QStringLiteral(" خطا در اجرای تابع وب سرویس \r\n");
inline const QString kNoConnection = QStringLiteral("ارتباط با مرکز برقرار نمی باشد");
inline const QString kVersionMismatch =
    QStringLiteral("ویرایش نرم افزار شما با وب سرویس یکسان نمی باشد\r\nتا بر طرف کردن این ایراد نمی توانید "
                   "با مرکز ارتباط داشته باشید");
inline const QString kConfigMissing = QStringLiteral("بروز خطا در دریافت تنظیمات خاص شعبه از مرکز");
} // namespace synctexts

// The streamed line batches of one customer's sales (or, with `returns`, returns) of a closing record,
// the lines grouped by item, price and unit discount in one query, in the order they are sent.
QList<soap::LineBatch> ShiftDocumentBatches(engine::Connection& c, qint32 shift, const QString& station,
                                            const QString& cashier, const QString& account, bool returns);

class TOutletSyncData
{
public:
    // On `connection` (FDM1's for a form, the background run's own): reads the settings row and builds
    // the description's address. An address group that is not a number leaves the address empty and
    // makes every operation answer false with the settings message.
    TOutletSyncData(TMSConnection& connection, TOutletSyncReport& report);
    ~TOutletSyncData();
    TOutletSyncData(const TOutletSyncData&) = delete;
    TOutletSyncData& operator=(const TOutletSyncData&) = delete;

    // The connection check every operation runs first.
    bool ConnectToCenter();
    // False when the outlet's settings name no head office at all (no address): nothing can be sent, and
    // nothing failed. A malformed address counts as named (its send says the settings are wrong).
    bool HeadOfficeNamed() const { return !WSDL_VexaCnt.isEmpty() || m_badAddress; }

    // The day's summary per shift, station and cashier of `serverDate`.
    bool SendSummaryDataToCenter(const QDate& serverDate);
    // Sends the stock list; runs no connection check of its own (its caller ran one).
    bool PutStockInCenter(const QString& strLstOzMojodi);
    // "code#quantity&" for every row of the stock, read in one read transaction so that a sale saved
    // meanwhile is either wholly in it or not at all.
    QString BuildStockList();

    // The closed shifts (ShiftUpload.cpp). A closing record is the triple (shift, station, cashier); it
    // reaches the head office once: every attempt first has the head office forget what an earlier one
    // left, and the record is marked only after its sales and returns were both issued.
    bool SendCloseAllShiftDataToCenter();
    bool SendCloseOneShiftDataToCenter(qint32 shiftId, bool& sendShift);
    // `shiftDate` is accepted and not used: the date comes from the shift's header.
    bool SendClosedShiftDataToCenter(qint32 shiftId, const QString& chCode, const QString& chrCode,
                                     const QString& shiftDate);
    // The record's cash-count summary; `shiftDate` travels as given.
    bool SendMiniShiftDataToCenter(qint32 shiftId, const QString& chCode, const QString& chrCode,
                                   const QString& shiftDate);
    // The head office's operation ids of the last upload's sales and returns (-1: none).
    qint32 ActFOID = -1;
    qint32 ActBFOID = -1;

    // The other uploads (OtherUploads.cpp): account balances, automatic postings, outlet requests and
    // payment notices; each row marked right after the head office accepted it.
    bool SendMandeHesabToCenter();
    bool SendDirectInSanadToCenter();
    bool SendDraftDataToCenter();
    bool SendPVajhListToCenter();

    // The documents the head office sends (ReceivedDocuments.cpp): goods sent (purchases or opening
    // stock), goods taken back (purchase returns) and price decrees. Each is booked once, by one call of
    // ours with its journal row, and acknowledged after; one the journal holds is only acknowledged again.
    bool GetResidListFromCenter();
    bool GetHavalehListFromCenter();
    bool GetListApprovedChangePrice();

    // The stock-count exchange (StockCountExchange.cpp): a closed count sent for approval, and the head
    // office's verdict settled locally (both difference invoices, the tag's result, the outlet state) in one
    // transaction and reported.
    bool SendStockTackingToCenter(qint32 STNumInOz, const QString& OzStkDesc);
    bool chkOzStockTackingResult(qint32 NuStockNumber);

    // The change-list announcement (the master-data passes use them).
    bool ClearExcludeID();
    qint32 AppendExcludeID(const QString& ids);

    // The error log: one row of the exchange log and OnBadMessage with the texts joined.
    void LogBadMessage(const QString& prcName, const QString& resultDec = {},
                       const QString& errParamList = {});
    void LogGoodMessage(const QString& a, const QString& b = {}, const QString& c = {});

    // For the operations of the other exchange files: the proxy of the last check, a request of it with
    // the three common fields set, one call (nullopt when it failed, `failure` its Persian text), and one
    // call whose failure is logged under `logName` with the parameter text, the password as "***".
    soap::Record Request(const QString& operation) const;
    std::optional<soap::Record> Call(const soap::Record& request, QString* failure = nullptr);
    std::optional<soap::Record> CallLogged(const soap::Record& request, const QString& logName);
    // The kind of the last failed call: OutcomeUnknown is never a refusal (docs/design/outlet.md).
    std::optional<soap::FailureKind> LastFailure() const { return m_lastFailure; }
    void ReportProgressStart() { FDoProcessed = 0; }
    void ReportProgressStep(int count);

    // The engine's connection, for the statements of the operations.
    engine::Connection& db() const;
    TMSConnection& connection() const { return m_connection; }
    TOutletSyncReport& report() const { return m_report; }

    // The program's version that SrvVer must match, and the workstation's clock (tests set both).
    QString ProgramVersion;
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // The call time-out; from the settings file's [HeadOffice] CallTimeoutSeconds by default.
    int CallTimeoutMs = 60000;
    QString TargetNamespace, DataNamespace;

    qint16 FOzCode = 0;
    QString FOzUser;
    QString FOzAnbar;
    bool OzConnectingIsOK = false;
    QString WSDL_VexaCnt;
    QString CntServerDate;
    QString CntServerTime;
    qint32 SOzAutoSyncMinute = 0;
    bool SOzCanTransData = false;
    double FDoProcessed = 0;
    std::optional<soap::Service> OutletService;

    // Parts of the check that the background run's own check shares. LoadOutletOptions shows the
    // settings message when the row is not complete; MakeService reads the description.
    bool AddressIsBad() const { return m_badAddress; }
    bool LoadOutletOptions();
    bool MakeService(QString* failure);

    // One temporary invoice's lines sent as streamed batches: true when every batch was answered 1; the
    // sums of the accepted batches are added to `s1`..`s3`. `otherNegative` is the text of a refusal code
    // the contract does not name.
    struct BatchTotals {
        Currency s1, s2, s3;
    };
    // Sabte_OzDraft of an outlet request (its kind, the outlet's number) from the temporary invoice tmpId.
    std::optional<soap::Record> RecordDraftAtCenter(qint64 tmpId, int type, qint64 number, QString* failure);
    bool SendLineBatches(qint64 tmpId, const QList<soap::LineBatch>& batches, BatchTotals& totals,
                         const QString& otherNegative);

private:
    struct ReceivedChannel;
    bool ReceiveDocuments(const ReceivedChannel& channel);
    struct Booked;
    Booked BookReceived(const ReceivedChannel& channel, const soap::Record& header);
    void AcknowledgeReceived(const ReceivedChannel& channel, const soap::Record& header,
                             const Booked& booked);
    enum class DecreeLines { Stored, None, Failed };
    DecreeLines StoreDecreeLines(qint64 decree, qint64& tmpId);
    bool ApplyDecree(qint64 decree, qint64 tmpId, const QString& desc, qint64& actId);
    void UndoDecree(qint64 decree);
    bool ReportDecree(qint64 decree, qint64 actId);
    qint64 OpenCenterTempInvoice();
    bool IssueReportedStockCount(qint32 tag, const soap::Record& verdict);
    // One procedure of ours on the engine's connection; a database error is thrown.
    engine::ProcResult CallLocal(const QString& procedure, const engine::Params& params);

    // One mark procedure of ours: its answer (1 marked), or 0 with `failure` set when the call failed.
    int CallMark(const QString& procedure, const engine::Params& params, QString& failure);
    struct ShiftRecord;
    bool UploadShiftDocuments(const ShiftRecord& record, bool returns, QList<QVariantList>& acts);
    bool CleanShiftAtCenter(const ShiftRecord& record);
    bool ShiftDataCall(qint32 shiftId, const QString& chCode, const QString& chrCode,
                       const QString& shiftDate, bool showRefusal);
    void SendDueShiftData();
    bool m_dueShiftDataSent = false;

    bool CheckServiceVer();
    bool CheckServerDate();
    bool ReadOutletConfig();
    soap::Identity identity() const;

    TMSConnection& m_connection;
    TOutletSyncReport& m_report;
    bool m_badAddress = false;
    std::optional<soap::FailureKind> m_lastFailure;
    QString FOzPass; // opened from its protected form only to fill the requests
};

// The operations of the documents received from the head office are reached through the form registry
// under their own names ("GetListApprovedChangePrice", "GetResidListFromCenter",
// "GetHavalehListFromCenter"): the one argument is the engine that runs them (a TOutletSyncData*), the
// answer the operation's flag.
Q_DECLARE_METATYPE(TOutletSyncData*)
