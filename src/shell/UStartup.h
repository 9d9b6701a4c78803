#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TFDM0;
class TFSpalsh;
namespace platform
{
class SingleInstanceLock;
}

// The application's title; the executable's base name until the master connection is up.
inline QString ApplicationTitle;
inline const QString kBranchApplicationTitle = QStringLiteral("Orvantis -نسخه شعبه");

// False only for a screen of exactly 800 x 600 pixels; every other size passes, smaller ones too.
bool CheckScreenResolution(QSize screen);
bool CheckScreenResolution();

// Creates the named lock of this instance. True when another instance runs: the lock is held, or it
// cannot be made. `handle` keeps the lock when it was taken. `folder` empty: the user's runtime folder.
bool IsAppAlreadyRunning(const QString& mutexName, std::unique_ptr<platform::SingleInstanceLock>& handle,
                         const QString& folder = {});

// The data modules after TFDM0 and the main form. A module that the program does not have yet is left
// empty and its step is passed over; the sequence and its progress stay as they are.
struct StartupModules {
    // Creates FDM1 and connects the year database; false when the year connection is not open (its
    // message shown).
    std::function<bool()> createFDM1;
    // Frees FDM1 after a failed connection.
    std::function<void()> freeFDM1;
    std::function<void()> createFDM2;
    std::function<void()> createFDM_Tillery;
    std::function<void()> createFDM_Outlet;
    // The main form; the start-up shows it. Empty: an empty main window.
    std::function<std::unique_ptr<QWidget>()> createMainForm;
    // Frees the modules above in reverse order; called once, before FDM0 goes.
    std::function<void()> freeModules;
};

// The program's start-up, in its fixed order: the screen test, the single-instance lock, the splash,
// FDM0 (settings, server, master database, version, active company), FDM1, FDM2, FDM_Tillery,
// FDM_Outlet and the main form. Each refusal ends the start-up with its message and exit code.
//
// The object owns what it created: the modules live as long as it does and go in the reverse order
// of their creation, every later one before the master connection they read.
class OutletStartup
{
public:
    explicit OutletStartup(StartupModules modules = {});
    ~OutletStartup();
    OutletStartup(const OutletStartup&) = delete;
    OutletStartup& operator=(const OutletStartup&) = delete;

    // Runs the start-up up to the main form. -1: the message loop is to run; otherwise the exit code.
    int start();

    // Where the environment comes from; the process's own unless set before start() (tests).
    QSize screenSize;       // empty: the primary screen
    QString lockFolder;     // empty: the user's runtime folder
    QString executablePath; // empty: the program's first argument
    // Told each progress position of the splash as it is set.
    std::function<void(int)> onProgress;

    TFDM0* fdm0() const { return m_fdm0.get(); }
    QWidget* mainForm() const { return m_mainForm.get(); }
    bool splashAlive() const { return m_splash != nullptr; }

private:
    void progress(int position);
    void freeSplash();

    StartupModules m_modules;
    std::unique_ptr<platform::SingleInstanceLock> m_mutex;
    std::unique_ptr<TFSpalsh> m_splash;
    std::unique_ptr<TFDM0> m_fdm0;
    bool m_modulesCreated = false;
    std::unique_ptr<QWidget> m_mainForm;
};

// The program: runs the start-up on the application object and then its message loop. For unattended
// runs (the smoke test): with OUTLET_UNATTENDED set, every dialog is answered at once as closed, its
// title and texts written to standard error, and the main window's showing is written there too;
// OUTLET_SMOKE_EXIT does the same and closes the program right after the main window shows.
// `modules`: the data modules after FDM0 and the main form (ProgramStartupModules() for the program).
int RunOutlet(StartupModules modules = {});
