#pragma once

#include "TMSQuery.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

class QTimer;

// Outlet document kinds an opener sets for the next outlet form.
enum Type_OzFactors { SendToOz, GetAzOz, Oz_BYM, Oz_EYM };
enum Type_OzDraft { OZ_KHRequest, Oz_BKHRequest };

// Process-wide outlet values, set at creation and rewritten by the head office's configuration.
inline QString OutletServiceURL;
inline qint16 OutletAutoSyncMinute = 0; // -1 when the row has none
inline bool OutletCanTransData = false;
inline QString OutletLastState;
inline QString OutletLastStateReason;
// The head office's date ("yyyy-mm-dd") and time as the console's connection last read them.
inline QString OutletCenterDate;
inline QString OutletCenterTime;
// Minutes between automatic synchronisations; zero or less: none.
inline int OutletTimerMinutes = 0;

// The head office's service address from the stored address (four zero-padded three-digit groups,
// "192.168.001.010") and port (empty: 80). Throws std::invalid_argument when a group is not a number.
QString OutletServiceUrlFor(const QString& crStaticIP, const QString& crPort);

// The timer interval in ms for the minutes set; 0 when there is no automatic synchronisation.
int OutletTimerIntervalFor(const QVariant& autoSyncMinutes);

// The outlet settings module: the outlet's settings row of the year database, the head office's
// service address, and the timer that decides when a background synchronisation is due.
class TFDM_Outlet : public QObject
{
    Q_OBJECT
public:
    explicit TFDM_Outlet(QObject* parent = nullptr);
    ~TFDM_Outlet() override;

    // Reads the settings row when FDM1's year connection is up and sets the timer. A bad address is
    // logged and shown, and leaves the timer as designed.
    void DataModuleCreate();
    // Due when the last automatic synchronisation (none counts as long ago) is older than the
    // interval. Records that it is due; starting the run is the synchronisation's own business.
    void OutletTimerTimer();

    // The outlet's password at the head-office service, opened from its protected form with the
    // installation's key. Empty when none is stored; a value stored unsealed (by an earlier version) is
    // the password itself. Throws platform::DataProtectionError when a sealed value does not open; the
    // message never holds the value.
    QString OutletPassword() const;

    TMSQuery* MsOZOption = nullptr;
    TMSQuery* TmpQuery = nullptr;
    QTimer* OutletTimer = nullptr;

    Type_OzFactors Selected_OzFactor_Kind = SendToOz;
    Type_OzDraft Selected_OzDraft_Kind = OZ_KHRequest;

    // Set by a tick that found a synchronisation due; cleared by whoever starts it.
    bool SynchronisationDue = false;
    // The local clock (tests set it).
    std::function<QDateTime()> currentTime = [] { return QDateTime::currentDateTime(); };

signals:
    void synchronisationDue();

private:
    void readSettingsRow();
};

// The one instance, created after FDM_Tillery by the start-up.
inline TFDM_Outlet* FDM_Outlet = nullptr;
