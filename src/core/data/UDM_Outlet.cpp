/*
 * Loads the outlet's settings row from the year database into process-wide values and runs the
 * timer that decides when a background synchronisation is due. The constructor builds the queries
 * and starts the timer, but the queries have no connection until DataModuleCreate finds the year
 * connection up. From then on the row supplies the service address and the minutes between runs,
 * and each timer tick compares the last run's stored time with the clock. A tick raises a flag and
 * a signal; it does not synchronise anything itself.
 */
#include "UDM_Outlet.h"

#include "SettingsFile.h"
#include "StoredSecrets.h"
#include "UDM0.h"
#include "UDM1.h"

#include "base/DataProtection.h"
#include "base/ErrorLog.h"
#include "core/ui/Dialogs.h"

#include <QTimer>

#include <limits>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace
{
// In milliseconds: 2 hours, 13 minutes and 20 seconds. Ticks at this pace do nothing while
// OutletTimerMinutes is still 0.
constexpr int kDesignInterval = 8'000'000;
constexpr int kMinuteMs = 60'000;
const QString kFormName = u"TFDM_Outlet"_s;

// Null substitutes are the row's meaning when the settings form never wrote a column.
const char* const kOptionSql = R"sql(
SELECT OzCode, OzName, OzUser, CrStaticIP,
       COALESCE(CrPort, '') AS CrPort,
       COALESCE(ATrOnStart, 1) AS ATrOnStart,
       COALESCE(ATrOnFinish, 1) AS ATrOnFinish,
       Oz_AnbarID, Oz_CntCode,
       COALESCE(OzLastState, 'N') AS OzLastState,
       OzLStateReason,
       COALESCE(OzAutoSyncMinute, -1) AS OzAutoSyncMinute,
       COALESCE(OzCanTransData, 1) AS OzCanTransData,
       OzLastAutoSyncTime
FROM Oz_Option
ORDER BY R_ID
LIMIT 1
)sql";
} // namespace

QString OutletServiceUrlFor(const QString& crStaticIP, const QString& crPort)
{
    const QString ip = crStaticIP.trimmed();
    QStringList groups;
    for (int start : {0, 4, 8, 12}) {
        bool ok = false;
        const int n = ip.mid(start, 3).toInt(&ok);
        if (!ok || n < 0)
            throw std::invalid_argument(
                u"نشاني سرور مرکزي «%1» معتبر نيست؛ آن را در تنظيمات شعبه به شکل 000.000.000.000 وارد نماييد"_s
                    .arg(ip)
                    .toStdString());
        // Going through a number drops the padding zeros, which some address parsers would read as
        // octal.
        groups << QString::number(n);
    }
    QString port = crPort.trimmed();
    if (port.isEmpty())
        port = u"80"_s;
    return u"http://%1:%2/Service.svc?wsdl"_s.arg(groups.join(u'.'), port);
}

// 15 minutes give 900,000 ms. The cap starts at 35,792 minutes, since 35,791 minutes are
// 2,147,460,000 ms and still fit in an int. Null, zero, negative and non-numeric values all give
// 0.
int OutletTimerIntervalFor(const QVariant& autoSyncMinutes)
{
    if (autoSyncMinutes.isNull())
        return 0;
    bool ok = false;
    const qlonglong minutes = autoSyncMinutes.toLongLong(&ok);
    if (!ok || minutes <= 0)
        return 0;
    // A QTimer interval is an int: a longer wait is capped, never wrapped.
    const qlonglong ms = minutes * kMinuteMs;
    return ms > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(ms);
}

TFDM_Outlet::TFDM_Outlet(QObject* parent)
    : QObject(parent), MsOZOption(new TMSQuery(this)), TmpQuery(new TMSQuery(this)),
      OutletTimer(new QTimer(this))
{
    MsOZOption->setObjectName(u"MsOZOption"_s);
    MsOZOption->setSqlText(QString::fromUtf8(kOptionSql));
    TmpQuery->setObjectName(u"TmpQuery"_s);
    OutletTimer->setObjectName(u"OutletTimer"_s);
    OutletTimer->setInterval(kDesignInterval);
    OutletTimer->start();
    connect(OutletTimer, &QTimer::timeout, this, &TFDM_Outlet::OutletTimerTimer);
}

TFDM_Outlet::~TFDM_Outlet() = default;

void TFDM_Outlet::DataModuleCreate()
{
    if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
        return;
    if (FDM0)
        FDM0->ThisYearIsFirst = false;
    // Both queries need the connection before readSettingsRow opens them.
    MsOZOption->setConnection(FDM1->MSConnection1);
    TmpQuery->setConnection(FDM1->MSConnection1);
    try {
        readSettingsRow();
    } catch (const std::exception& e) {
        // Besides database errors, this receives the invalid_argument of OutletServiceUrlFor,
        // whose text was stored as UTF-8 and is turned back the same way.
        LogFormError(kFormName, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
}

void TFDM_Outlet::readSettingsRow()
{
    MsOZOption->close();
    MsOZOption->open();
    if (MsOZOption->isEmpty())
        return;
    // An outlet whose head-office address is not typed yet has no service to call; nothing to tell at login.
    const QString address = MsOZOption->fieldByName(u"CrStaticIP"_s).asString();
    // This comes before the other values on purpose of order: when the address is malformed the
    // exception leaves here, so the globals below and the timer keep what they had.
    OutletServiceURL = address.trimmed().isEmpty()
                           ? QString()
                           : OutletServiceUrlFor(address, MsOZOption->fieldByName(u"CrPort"_s).asString());
    OutletAutoSyncMinute = qint16(MsOZOption->fieldByName(u"OzAutoSyncMinute"_s).asInteger());
    OutletCanTransData = MsOZOption->fieldByName(u"OzCanTransData"_s).asBoolean();
    OutletLastState = MsOZOption->fieldByName(u"OzLastState"_s).asString();
    OutletLastStateReason = MsOZOption->fieldByName(u"OzLStateReason"_s).asString();

    // The timer reads the column itself: a null means no automatic synchronisation, not -1.
    TmpQuery->close();
    TmpQuery->setSqlText(uR"sql(SELECT OzAutoSyncMinute FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s);
    TmpQuery->open();
    const QVariant minutes = TmpQuery->fieldByName(u"OzAutoSyncMinute"_s).value();
    TmpQuery->close();
    const int interval = OutletTimerIntervalFor(minutes);
    // Taken from the capped interval rather than the column, so the tick's comparison and the
    // timer use the same wait; the cap gives 35,791 minutes.
    OutletTimerMinutes = interval / kMinuteMs;
    if (interval == 0) {
        OutletTimer->stop();
        return;
    }
    OutletTimer->setInterval(interval);
    OutletTimer->start();
}

void TFDM_Outlet::OutletTimerTimer()
{
    // The minutes stay 0 until a row with a positive interval has been read, which keeps the ticks
    // of the design interval silent.
    if (OutletTimerMinutes <= 0 || !FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
        return;
    try {
        TmpQuery->close();
        TmpQuery->setSqlText(uR"sql(SELECT OzLastAutoSyncTime FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s);
        TmpQuery->open();
        const QString last = TmpQuery->fieldByName(u"OzLastAutoSyncTime"_s).asString();
        TmpQuery->close();
        const QDateTime lastRun = QDateTime::fromString(last, u"yyyy-MM-dd HH:mm:ss"_s);
        // A missing or unreadable time is not valid and so counts as due. With 15 minutes and a
        // last run at 10:00:00, a tick at 10:15:00 still waits and one at 10:15:01 is due.
        if (lastRun.isValid() && currentTime() <= lastRun.addSecs(qint64(OutletTimerMinutes) * 60))
            return;
        // Set before the signal, so a directly connected slot already sees the flag and can clear
        // it.
        SynchronisationDue = true;
        emit synchronisationDue();
    } catch (const std::exception& e) {
        LogFormError(kFormName, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
}

QString TFDM_Outlet::OutletPassword() const
{
    if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
        return {};
    // A query of its own leaves TmpQuery, which the timer and the settings read share,
    // undisturbed.
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(SELECT OzPass FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s);
    q.open();
    const QString stored = q.fieldByName(u"OzPass"_s).asString();
    if (stored.isEmpty())
        return {};
    // A value an earlier version stored before the settings form sealed it is the password itself; the
    // next save of the settings seals it.
    if (!platform::DataProtection::isProtected(stored))
        return stored;
    return OpenedDatabaseSecret(stored);
}
