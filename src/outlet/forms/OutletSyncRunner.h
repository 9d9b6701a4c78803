#pragma once

// Starts the background run when the outlet module says one is due, one at a time, and shows what the
// run hands back once no dialog is open. Made as a child of the outlet module: destroying it (the
// program's exit) ends a running call and waits for the run.

#include "outlet/sync/OutletThread.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

class QTimer;
class TFDM_Outlet;

class OutletSyncRunner : public QObject
{
    Q_OBJECT
public:
    explicit OutletSyncRunner(TFDM_Outlet& module);
    ~OutletSyncRunner() override;

    // Starts a run unless one is going (a tick during a run is dropped). False when none was started.
    bool StartRun();
    bool Running() const { return m_thread != nullptr; }
    // Ends the running call and waits for the run.
    void Stop();

    // Called with each run just before it starts (tests set the clock and the version there).
    std::function<void(TOutletThread&)> BeforeStart;
    // Whether a dialog is open now (tests replace it).
    std::function<bool()> DialogOpen;

signals:
    void runFinished(bool succeeded);

private:
    void finished();
    void queue(const QString& text);
    void showPending();

    TFDM_Outlet& m_module;
    std::unique_ptr<TOutletThread> m_thread;
    QStringList m_pending;
    // A text shown is not shown again until a run succeeds: a head office that stays away would
    // otherwise put the same dialog up at every tick.
    QSet<QString> m_shown;
    QTimer* m_retry = nullptr;
};
