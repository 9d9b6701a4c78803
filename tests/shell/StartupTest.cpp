/*
 * Takes OutletStartup through whole runs on a test workstation, after two small checks of the
 * screen-size rule and the splash caption. The fixture swaps module creation for lambdas that
 * append a name to a list, while FDM0 and its master connection are real. A run is judged by that
 * list, the progress positions, the dialogs shown and the code from start(): -1 with the main form
 * up, 5 for the refused screen, 0 for the other early ends. Dialog answers and changed settings
 * must be in place before start(), which uses them as it goes.
 */
#include "core/TestWorkstation.h"

#include "core/platform/SingleInstance.h"
#include "shell/USplash.h"
#include "shell/UStartup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QIcon>
#include <QMainWindow>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

const QString kResolutionRefused = u"رزولوشن سیستم مناسب اجرای برنامه نمی باشد."_s;
const QString kAlreadyRunning = u"نرم افزار شما يک بار اجرا شده است."_s;

TEST(StartupScreen, OnlyExactly800By600IsRefused)
{
    // The rule is equality, not a minimum: 640x480 is smaller and passes, and so does 800x601, one
    // pixel off. Turned to 600x800 it passes too, so width and height are compared each with its
    // own value.
    const std::pair<QSize, bool> cases[] = {
        {{800, 600}, false}, {{640, 480}, true}, {{1024, 768}, true}, {{800, 601}, true},
        {{801, 600}, true},  {{600, 800}, true}, {{1366, 768}, true}, {{0, 0}, true},
    };
    for (const auto& [size, passes] : cases)
        EXPECT_EQ(CheckScreenResolution(size), passes) << size.width() << "x" << size.height();
}

TEST(StartupSplash, CaptionNamesTheExecutableAndTheProcessInHex)
{
    EXPECT_EQ(TFSpalsh::captionFor("vxpos", 0x1a2b), "vxpos (1A2B) 111004");
    TFSpalsh splash("outlet");
    EXPECT_EQ(splash.windowTitle(), TFSpalsh::captionFor("outlet", QCoreApplication::applicationPid()));
    EXPECT_EQ(splash.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(splash.PBar1->maximum(), 100);
    // The constructor puts the splash in this global; a finished start-up must have set it back to
    // null.
    EXPECT_EQ(FSpalsh, &splash);
}

// A start-up on a test workstation, with every module after FDM0 recorded in the order it is made.
class StartupTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    OutletStartup& startup(StartupModules modules = {})
    {
        // Only createFDM1 can be chosen by a test; the other steps are overwritten whatever the
        // argument holds. The comma expression records the step and then returns true, meaning
        // that the year connection was made.
        if (!modules.createFDM1)
            modules.createFDM1 = [this] { return record("FDM1"), true; };
        modules.freeFDM1 = [this] { record("free FDM1"); };
        modules.createFDM2 = [this] { record("FDM2"); };
        modules.createFDM_Tillery = [this] { record("FDM_Tillery"); };
        modules.createFDM_Outlet = [this] { record("FDM_Outlet"); };
        modules.freeModules = [this] {
            // Everything after FDM0 goes while the master connection is still there.
            record(FDM0 && FDM0->MDB_Connection->connected() ? "free modules, master open"
                                                             : "free modules, no master");
        };
        m_startup = std::make_unique<OutletStartup>(std::move(modules));
        // Fixed here so that the real monitor has no say. A test that wants another size sets it
        // after startup() and before start().
        m_startup->screenSize = QSize(1366, 768);
        // A folder of its own for each test keeps the lock apart from that of a running program or
        // another test.
        m_startup->lockFolder = lockDir.path();
        m_startup->executablePath = ws.appFolder + "/outlet";
        m_startup->onProgress = [this](int p) { positions.push_back(p); };
        return *m_startup;
    }

    void record(const char* step) { steps << step; }

    TestWorkstation ws{GetParam()};
    QTemporaryDir lockDir;
    QStringList steps;
    std::vector<int> positions;
    // Declared last so that it is destroyed first: its freeModules lambda still writes to steps
    // and looks at FDM0, and the workstation must outlive both.
    std::unique_ptr<OutletStartup> m_startup;
};

TEST_P(StartupTest, RunsTheStepsInOrderUpToTheMainWindow)
{
    ScriptedDialogs dialogs;
    OutletStartup& s = startup();
    ASSERT_EQ(s.start(), -1);
    EXPECT_TRUE(dialogs.shown().empty()) << TestWorkstation::texts(dialogs).join("\n").toStdString();
    EXPECT_EQ(positions, (std::vector<int>{10, 30, 50, 70, 80, 90, 100}));
    EXPECT_EQ(steps, (QStringList{"FDM1", "FDM2", "FDM_Tillery", "FDM_Outlet"}));
    ASSERT_NE(FDM0, nullptr);
    EXPECT_EQ(FDM0, s.fdm0());
    EXPECT_TRUE(FDM0->MDB_Connection->connected());
    EXPECT_FALSE(s.splashAlive());
    EXPECT_EQ(FSpalsh, nullptr);
    ASSERT_NE(s.mainForm(), nullptr);
    EXPECT_TRUE(s.mainForm()->isVisible());
    EXPECT_EQ(s.mainForm()->windowTitle(), kBranchApplicationTitle);
    // Every window carries the program's own icon, in each of its sizes, not the toolkit's logo.
    const QIcon icon = s.mainForm()->windowIcon();
    EXPECT_FALSE(icon.isNull());
    // Equal cache keys mean the same icon data, so the form shares the application's icon and does
    // not merely have one that looks like it.
    EXPECT_EQ(icon.cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    EXPECT_EQ(QDialog().windowIcon().cacheKey(), icon.cacheKey());

    // Destroying the start-up runs freeModules first and drops FDM0 after it; the recorded text
    // shows which of the two came first.
    m_startup.reset();
    EXPECT_EQ(steps.last(), "free modules, master open");
    EXPECT_EQ(FDM0, nullptr);
}

TEST_P(StartupTest, ScreenOfExactly800By600EndsWithCodeFiveBeforeAnythingElse)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    OutletStartup& s = startup();
    s.screenSize = QSize(800, 600);
    EXPECT_EQ(s.start(), 5);
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{kResolutionRefused});
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(FDM0, nullptr);
    EXPECT_TRUE(QDir(lockDir.path()).isEmpty()); // not even the lock was taken
}

TEST_P(StartupTest, SecondInstanceIsRefusedAndTheFirstKeepsItsLock)
{
    // The lock is known by name and folder, so holding it from this same process is enough to play
    // the first instance.
    auto first = platform::SingleInstanceLock::tryAcquire("Outlet", lockDir.path());
    ASSERT_NE(first, nullptr);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    OutletStartup& s = startup();
    EXPECT_EQ(s.start(), 0);
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{kAlreadyRunning});
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(FDM0, nullptr);
    // Still refused after the second start-up gave up: its way out must not release or delete the
    // lock it failed to get.
    EXPECT_EQ(platform::SingleInstanceLock::tryAcquire("Outlet", lockDir.path()), nullptr);
}

TEST_P(StartupTest, MasterConnectionFailureEndsAfterFDM0ShowedWhy)
{
    // Replaces the workstation's settings, whatever engine the test runs on, with a loopback port
    // where no server is expected. The file is closed before start() so that the text is on disk
    // when it is read.
    QFile f(ws.settingsPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Server]\nEngine=PostgreSQL\nServerName=127.0.0.1\nServerPort=1\n");
    f.close();
    ScriptedDialogs dialogs;
    dialogs.answer(MrNo);
    OutletStartup& s = startup();
    EXPECT_EQ(s.start(), 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(TestWorkstation::texts(dialogs)[0].startsWith("1)خطا در برقراري ارتباط با سرور."));
    // The stop after 30 places the master connection between 30 and 50; a failing FDM1 gets as far
    // as 50.
    EXPECT_EQ(positions, (std::vector<int>{10, 30}));
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(FDM0, nullptr);
    EXPECT_FALSE(s.splashAlive());
    EXPECT_EQ(s.mainForm(), nullptr);
}

TEST_P(StartupTest, YearConnectionFailureEndsWhenAYearIsNamed)
{
    const int co = ws.addCompany("شرکت");
    const int year = ws.addYear(co, 1402, "Shop_1402");
    // With an active year set, a false from createFDM1 is fatal: FDM1 is freed again and FDM2 is
    // not reached. Without one the same false is let through, as the next test shows.
    ws.setActive(co, year, year, year);
    StartupModules modules;
    modules.createFDM1 = [this] { return record("FDM1 failed"), false; };
    ScriptedDialogs dialogs;
    OutletStartup& s = startup(modules);
    EXPECT_EQ(s.start(), 0);
    EXPECT_EQ(steps, (QStringList{"FDM1 failed", "free FDM1"}));
    EXPECT_EQ(positions, (std::vector<int>{10, 30, 50}));
    EXPECT_EQ(FDM0, nullptr);
    EXPECT_EQ(s.mainForm(), nullptr);
    EXPECT_FALSE(s.splashAlive());
}

// No company yet: FDM1 has no year to connect to, and the main form comes up to create one.
TEST_P(StartupTest, NoCompanyYetGoesOnToTheMainWindow)
{
    StartupModules modules;
    modules.createFDM1 = [this] { return record("FDM1 without year"), false; };
    ScriptedDialogs dialogs;
    OutletStartup& s = startup(modules);
    EXPECT_EQ(s.start(), -1);
    // The empty name is what tells this run from the fatal one; FDM1 is not freed here, and the
    // later modules are made as usual.
    EXPECT_EQ(FDM0->AcitveDbName, "");
    EXPECT_EQ(steps, (QStringList{"FDM1 without year", "FDM2", "FDM_Tillery", "FDM_Outlet"}));
    EXPECT_NE(s.mainForm(), nullptr);
}

// A named year whose database is nowhere: FDM0 tells the program to end, and the start-up does.
TEST_P(StartupTest, MissingYearDatabaseEndsTheStartup)
{
    const int co = ws.addCompany("شرکت");
    // The final false registers the year without making its database.
    const int year = ws.addYear(co, 1402, "Shop_1402", false);
    ws.setActive(co, year, year, year);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    dialogs.answer(int(QDialog::Rejected));
    dialogs.answer(MrClose);
    OutletStartup& s = startup();
    EXPECT_EQ(s.start(), 0);
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(FDM0, nullptr);
}

OUTLET_ON_ALL_ENGINES(StartupTest);

} // namespace
