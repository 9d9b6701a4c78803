#include "UStartup.h"

#include "ProgramIcon.h"
#include "UPropertis.h"
#include "USplash.h"

#include "core/data/UDM0.h"
#include "core/platform/ScreenMetrics.h"
#include "core/platform/SingleInstance.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kMutexName = u"Outlet"_s;

// The main window until the main form is built: the application's title over an empty client area.
std::unique_ptr<QWidget> emptyMainWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->setObjectName(u"MainForm"_s);
    window->setWindowTitle(ApplicationTitle);
    window->setCentralWidget(new QWidget(window.get()));
    return window;
}

// For the smoke run: every dialog is written to standard error and answered at once as closed, so
// that an unattended start never waits for a user.
class UnattendedModalRunner : public ModalRunner
{
protected:
    int run(QDialog& dialog) override
    {
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        std::fprintf(stderr, "dialog %s \"%s\": %s\n", dialog.metaObject()->className(),
                     qPrintable(dialog.windowTitle()), qPrintable(texts.join(QLatin1String(" | "))));
        return QDialog::Rejected;
    }
};

} // namespace

bool CheckScreenResolution(QSize screen)
{
    return !(screen.width() == 800 && screen.height() == 600);
}

bool CheckScreenResolution()
{
    return CheckScreenResolution(platform::primaryScreenSize());
}

bool IsAppAlreadyRunning(const QString& mutexName, std::unique_ptr<platform::SingleInstanceLock>& handle,
                         const QString& folder)
{
    handle = platform::SingleInstanceLock::tryAcquire(mutexName, folder);
    return handle == nullptr;
}

OutletStartup::OutletStartup(StartupModules modules) : m_modules(std::move(modules)) {}

OutletStartup::~OutletStartup()
{
    // Reverse order of creation: everything after FDM0 reads its connection.
    m_mainForm.reset();
    if (m_modulesCreated && m_modules.freeModules)
        m_modules.freeModules();
    m_fdm0.reset();
    freeSplash();
}

void OutletStartup::progress(int position)
{
    if (m_splash)
        m_splash->setPosition(position);
    if (onProgress)
        onProgress(position);
}

void OutletStartup::freeSplash()
{
    if (m_splash)
        m_splash->hide();
    m_splash.reset();
}

int OutletStartup::start()
{
    if (!CheckScreenResolution(screenSize.isEmpty() ? platform::primaryScreenSize() : screenSize)) {
        ShowInfoMessage(u"رزولوشن سیستم مناسب اجرای برنامه نمی باشد."_s);
        return 5;
    }
    if (IsAppAlreadyRunning(kMutexName, m_mutex, lockFolder)) {
        ShowInfoMessage(u"نرم افزار شما يک بار اجرا شده است."_s);
        return 0;
    }

    const QString exe = executablePath.isEmpty() ? QCoreApplication::arguments().value(0) : executablePath;
    ApplicationTitle = EditionNameFromPath(exe);
    QApplication::setWindowIcon(ProgramIcon());
    m_splash = std::make_unique<TFSpalsh>(ApplicationTitle);
    m_splash->show();
    progress(10);

    QApplication::setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::setApplicationName(ApplicationTitle);
    progress(30);

    m_fdm0 = std::make_unique<TFDM0>();
    FDM0 = m_fdm0.get();
    if (!executablePath.isEmpty())
        m_fdm0->ExecutablePath = executablePath;
    if (!screenSize.isEmpty())
        m_fdm0->ScreenSize = screenSize;
    m_fdm0->OpenConnectionSettings = [] {
        TFPropertis form;
        ModalRunner::exec(form);
    };
    m_fdm0->DataModuleCreate();
    if (!m_fdm0->MDB_Connection->connected() || m_fdm0->terminating()) {
        freeSplash();
        m_fdm0.reset();
        return 0;
    }

    ApplicationTitle = kBranchApplicationTitle;
    progress(50);

    m_modulesCreated = true;
    if (m_modules.createFDM1 && !m_modules.createFDM1() && !m_fdm0->AcitveDbName.isEmpty()) {
        // A year is named but its database is not reachable: nothing can work without it.
        freeSplash();
        if (m_modules.freeFDM1)
            m_modules.freeFDM1();
        m_modulesCreated = false;
        m_fdm0->MDB_Connection->disconnect();
        m_fdm0.reset();
        return 0;
    }
    progress(70);
    if (m_modules.createFDM2)
        m_modules.createFDM2();
    progress(80);
    if (m_modules.createFDM_Tillery)
        m_modules.createFDM_Tillery();
    progress(90);
    if (m_modules.createFDM_Outlet)
        m_modules.createFDM_Outlet();
    progress(100);
    m_mainForm = m_modules.createMainForm ? m_modules.createMainForm() : emptyMainWindow();
    m_mainForm->showMaximized();

    freeSplash();
    return -1;
}

int RunOutlet(StartupModules modules)
{
    const bool smoke = qEnvironmentVariableIsSet("OUTLET_SMOKE_EXIT");
    const bool unattended = smoke || qEnvironmentVariableIsSet("OUTLET_UNATTENDED");
    std::unique_ptr<ScopedModalRunner> runner;
    if (unattended)
        runner = std::make_unique<ScopedModalRunner>(std::make_unique<UnattendedModalRunner>());

    OutletStartup startup(std::move(modules));
    const int code = startup.start();
    if (code >= 0)
        return code;
    // The year closing or a restore may tell the program to end; the message loop then stops.
    QObject::connect(startup.fdm0(), &TFDM0::terminateRequested, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (unattended) {
        std::fprintf(stderr, "main window shown: \"%s\" (edition %s)\n",
                     qPrintable(startup.mainForm()->windowTitle()), qPrintable(EditionName));
        std::fflush(stderr);
    }
    // The smoke run ends once the main window has shown, before its first activation asks anything.
    if (smoke)
        return 0;
    return QApplication::exec();
}
