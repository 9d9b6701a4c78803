#pragma once

// The background run: on a thread of its own, with its own connection to the year database, its own
// engine and its own proxy, it checks the connection and the outlet's standing, sends the day's summary
// and the stock list, and stamps the run. It shows nothing: its texts go to the error log as
// "OutletThread", and those a user must read are handed to the main thread through `message`.

#include "server/engine/Engine.h"

#include <QDate>
#include <QThread>
#include <atomic>
#include <functional>

class TOutletSyncData;

// Where the run connects: the year connection's engine, database and session, taken on the main thread.
struct OutletRunTarget {
    engine::Engine* engine = nullptr;
    QString database;
    engine::SessionInfo session;
};

class TOutletThread : public QThread
{
    Q_OBJECT
public:
    explicit TOutletThread(OutletRunTarget target, QObject* parent = nullptr);
    ~TOutletThread() override;

    // Ends a running call at once and lets the run stop after it; wait() then returns soon.
    void Cancel();

    // The date whose summary the run sends: the database server's date, read at the start of the run.
    QDate ServerDate;
    // True once the run sent its summary and stamped the time.
    bool Succeeded() const { return m_succeeded; }

    // The program's version and the workstation's clock (tests set them before start()).
    QString ProgramVersion;
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

signals:
    // A text for the information dialog, already in the error log.
    void message(const QString& text);

protected:
    void run() override;

private:
    bool OutletThreadCheck(TOutletSyncData& sync);
    bool RefreshOutletState(TOutletSyncData& sync);
    void log(const QString& text);
    void deliver(const QString& text);

    OutletRunTarget m_target;
    std::atomic<bool> m_succeeded = false;
    std::atomic<bool> m_cancelled = false;

    // Values of the run, filled by its check.
    QString m_serverDate, m_serverTime, m_state, m_stateReason;
    bool m_canTransData = false;

    friend class OutletThreadReport;
};
