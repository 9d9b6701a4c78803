#pragma once

// The console from which an outlet user exchanges data with the head office by hand: connect (the
// service, the account, the version, the date and the outlet's standing at the head office), then the
// engine's operations one at a time or all in their fixed order, with the engine's progress, good
// messages and errors shown. Everything runs on the interface's thread: while an operation runs the
// window takes no input, repaints its bar at each step, and can be neither closed nor locked.

#include "outlet/soap/Service.h"
#include "outlet/sync/OutletSyncData.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QLineEdit;
class QPushButton;

namespace outlet
{

class TFGetDataFromCenter : public QDialog, public TOutletSyncReport
{
    Q_OBJECT
public:
    explicit TFGetDataFromCenter(QWidget* parent = nullptr);
    ~TFGetDataFromCenter() override;

    // The connect button: every check; true when the outlet may exchange (the exchange-all enabled).
    bool Connect();
    // The exchange-all chain, stopping at the first operation that answers false.
    bool SyncAll();
    // The manual mode's check box.
    void SetManual(bool manual);
    bool OperationRunning() const { return m_running; }

    // The version SrvVer must match and the workstation's clock (tests set both).
    QString ProgramVersion;
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // The server date the summary is sent for (the year database's clock by default).
    std::function<QDate()> SummaryDate;
    TOutletSyncData& Engine() { return *MyOutletSyncData; }

    qint16 LOzCode = 0;
    QString LUser, LPass, OZAnbar;

    QLineEdit* CxName = nullptr;
    QLineEdit* CxUser = nullptr;
    QPushButton* BEtesal = nullptr;
    QProgressBar* cxProgressBar1 = nullptr;
    QPlainTextEdit* memMessageLog = nullptr;
    QPlainTextEdit* memErr = nullptr;
    QCheckBox* Rz_Auto = nullptr;
    QPushButton* btnSyncAllData = nullptr;
    QPushButton* btnGetKalaList = nullptr;
    QPushButton* btnGetTakhfifList = nullptr;
    QPushButton* btnGetKalaPrice = nullptr;
    QPushButton* btnGetResidList = nullptr;
    QPushButton* btnGetHavalehList = nullptr;
    QPushButton* btnGetGuyList = nullptr;
    QPushButton* btnSendDarkhast = nullptr;
    QPushButton* btnSendMandehHesab = nullptr;
    QPushButton* betSendAutoHesab = nullptr;
    QPushButton* btnSendCloseShift = nullptr;
    QPushButton* btnSendPVajhList = nullptr;
    QPushButton* btnSendSummeryToCnt = nullptr;
    QPushButton* btnExit = nullptr;

    // Esc and the exit button; refused while an operation runs.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void readOptions();
    void disableAll();
    bool checkVersion();
    bool checkDate();
    bool readConfiguration();
    void logFailure(const QString& operation, const QString& error);
    // Runs one operation with the lists cleared (unless `keepLists`), the window held, and the engine's
    // messages shown; its flag.
    bool run(const std::function<bool()>& operation, bool keepLists = false);
    bool received(const QString& operationName);
    QList<std::pair<const char*, std::function<bool()>>> chain();

    void OnProgress(TOutletSyncData&, qint16 processed) override;
    void OnGoodMessage(TOutletSyncData&, const QString& msg) override;
    void OnBadMessage(TOutletSyncData&, const QString& msg) override;
    void Message(TOutletSyncData&, const QString& msg) override;

    std::optional<soap::Service> MyService;
    std::unique_ptr<TOutletSyncData> MyOutletSyncData;
    bool m_running = false;
    bool m_accountOk = false;
    QList<QWidget*> m_held; // what an operation disabled, enabled again after it
};

void registerGetDataFromCenterForm();

} // namespace outlet
