#include "MainFormFixture.h"

#include "core/data/UDM2.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using testsupport::MainFormFixture;
using testsupport::RefusingForm;

namespace
{

const QString kLockRefused = u"براي قفل کردن برنامه ، بايد تمامي فرم ها را ببنديد."_s;
const QString kExitFromClosedYear =
    u"برای خروج از برنامه ، ابتدا به سال مالی فعال رفته و از محیط برنامه خارج شوید"_s;
const QString kBackupQuestion = u"آيا مي خواهيد از اطلاعات پشتيبان بگيريد ؟"_s;
const QString kCloseFormsForCompany = u"    براي تغيير دادن شرکت فعال برنامه بايد \r\n"
                                      "ابتدا تمام پنجره هاي فعال برنامه را ببنديد!!!"_s;
const QString kCloseFormsForYear = u"براي تغيير دادن سال مالي شرکت برنامه بايد \r\n"
                                   "ابتدا تمام پنجره هاي فعال برنامه را ببنديد!!!"_s;

TEST(IdleLockTrigger, LocksOnceTheIdleTimeReachedTheMinutesAndOncePerIdlePeriod)
{
    const struct {
        quint32 idle;
        int minutes;
        bool due;
    } ticks[] = {
        {0, 5, false},   {299, 5, false},  {300, 5, true}, // reached
        {301, 5, false}, {900, 5, false},                  // the same idle period: not again
        {3, 5, false},   {310, 5, true},                   // back, idle again, a late tick still locks
        {400, 0, false}, {400, -2, false},                 // switched off
        {400, 5, true},                                    // switched on again while idle
        {59, 1, false},  {60, 1, true},
    };
    IdleLockTrigger trigger;
    int i = 0;
    for (const auto& t : ticks)
        EXPECT_EQ(trigger.due(t.idle, t.minutes), t.due) << "tick " << i++ << " idle " << t.idle;
}

class LockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.addActiveCompany();
        f.createFDM0();
        f.connectFDM1();
        f.createForm();
        FDM2 = &fdm2;
        CoOptions.TimeToLock = 5;
        f.form->LockTimer->start();
    }
    void TearDown() override { FDM2 = nullptr; }

    RefusingForm* openForm(const QString& className, bool refuse)
    {
        f.registerMdiForm(className, refuse);
        return static_cast<RefusingForm*>(f.form->OpenForm({className}));
    }

    MainFormFixture f;
    TFDM2 fdm2;
};

TEST_F(LockTest, IdleTimeNotReachedDoesNothing)
{
    f.idleSeconds = 299;
    f.form->LockTimerTimer();
    EXPECT_TRUE(f.logins.isEmpty());
    EXPECT_TRUE(FDM1->MSConnection1->connected());
}

TEST_F(LockTest, ReachedIdleTimeClosesTheFormsDropsTheYearConnectionAndAsksForALogin)
{
    QPointer<QWidget> kala = openForm(u"TFKala"_s, false);
    f.idleSeconds = 302; // the tick of the 300th second came late
    f.form->LockTimerTimer();
    ASSERT_EQ(f.logins.size(), 1);
    EXPECT_EQ(f.logins.first(), -1);              // the lock's login is not placed by the main form
    EXPECT_FALSE(f.yearConnectedAtLogin.first()); // dropped before the login
    EXPECT_TRUE(f.form->MdiForms().isEmpty());
    EXPECT_FALSE(FDM2->AutoLock);
    EXPECT_TRUE(f.form->LockTimer->isActive()); // working again after the login
    EXPECT_TRUE(f.dialogs.shown().empty());
    // Still idle: no second lock in the same idle period.
    f.idleSeconds = 400;
    f.form->LockTimerTimer();
    EXPECT_EQ(f.logins.size(), 1);
}

TEST_F(LockTest, FormThatWillNotCloseRefusesTheLockAndTheClosedOnesStayClosed)
{
    QPointer<QWidget> kala = openForm(u"TFKala"_s, false);
    QPointer<QWidget> invoice = openForm(u"TFFactor"_s, true);
    f.idleSeconds = 300;
    f.dialogs.answer(MrClose);
    f.form->LockTimerTimer();
    EXPECT_EQ(f.texts(), QStringList{kLockRefused});
    EXPECT_TRUE(f.logins.isEmpty());
    EXPECT_TRUE(FDM1->MSConnection1->connected());
    EXPECT_EQ(f.form->MdiForms(), QList<QWidget*>{invoice.data()});
    EXPECT_FALSE(FDM2->AutoLock);
    // The message is not repeated every second while the user stays away.
    f.idleSeconds = 301;
    f.form->LockTimerTimer();
    EXPECT_EQ(f.dialogs.shown().size(), 1u);
}

TEST_F(LockTest, FormThatSaysItCannotBeLockedRefusesTheLock)
{
    // A form may also answer through FDM2's flag while it closes.
    RefusingForm* kala = openForm(u"TFKala"_s, false);
    struct Flagging : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close && FDM2)
                FDM2->CanBeLock = false;
            return false;
        }
    } flagging;
    kala->installEventFilter(&flagging);
    f.dialogs.answer(MrClose);
    EXPECT_FALSE(f.form->LockAppExecute());
    EXPECT_EQ(f.texts(), QStringList{kLockRefused});
    EXPECT_TRUE(f.logins.isEmpty());
}

TEST_F(LockTest, LoginLeftAfterALockEndsTheProgram)
{
    f.loginSucceeds = false;
    EXPECT_FALSE(f.form->LockAppExecute());
    EXPECT_EQ(f.terminated, 1);
    EXPECT_FALSE(f.form->LockTimer->isActive());
}

class ExitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.addActiveCompany();
        f.createFDM0();
        f.connectFDM1(true);
        f.registerDialog(u"TFBackRes"_s);
        f.rights.insert(int(ShellRight::BackUp));
        f.createForm();
        previousTemp = TempFolder;
        TempFolder = temp.path() + QLatin1Char('/');
    }
    void TearDown() override { TempFolder = previousTemp; }

    MainFormFixture f;
    QTemporaryDir temp;
    QString previousTemp;
};

TEST_F(ExitTest, RefusedFromAYearThatCannotBeEdited)
{
    FDM1->YearIsEditable = false;
    f.dialogs.answer(MrClose);
    EXPECT_FALSE(f.form->ExitAppExecute());
    EXPECT_EQ(f.texts(), QStringList{kExitFromClosedYear});
    EXPECT_EQ(f.terminated, 0);
}

TEST_F(ExitTest, EachAnswerOfTheBackupQuestion)
{
    const struct {
        const char* what;
        int answer;
        bool backedUp;
        bool ends;
    } cases[] = {
        {"Yes: back up, then exit", MrYes, true, true},
        {"No: exit", MrNo, false, true},
        {"Cancel: stay", MrCancel, false, false},
        {"question closed: stay", MrClose, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.opened.clear();
        f.dialogs.runner().clearShown();
        f.terminated = 0;
        f.registerMdiForm(u"TFKala"_s);
        QPointer<QWidget> kala = f.form->OpenForm({u"TFKala"_s});
        QFile junk(temp.filePath(u"report.tmp"_s));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.close();

        f.dialogs.answer(c.answer);
        if (c.backedUp)
            f.recordNextDialog();
        EXPECT_EQ(f.form->ExitAppExecute(), c.ends);
        EXPECT_EQ(f.texts().value(0), kBackupQuestion);
        ASSERT_EQ(f.opened.size(), c.backedUp ? 1u : 0u);
        if (c.backedUp) {
            EXPECT_EQ(f.opened[0].className, u"FBackRes"_s);
            EXPECT_EQ(f.opened[0].properties.value(u"PageIndex"_s), QVariant(1));
        }
        EXPECT_EQ(f.terminated, c.ends ? 1 : 0);
        EXPECT_EQ(f.form->MdiForms().isEmpty(), c.ends);
        EXPECT_EQ(QFile::exists(junk.fileName()), !c.ends); // temporary report files go with the exit
        if (c.ends) {                                       // a fresh main form for the next case
            f.createForm();
        } else {
            kala->parentWidget()->close();
        }
    }
}

TEST_F(ExitTest, FormThatRefusesToCloseStopsTheExit)
{
    f.registerMdiForm(u"TFFactor"_s, true);
    f.form->OpenForm({u"TFFactor"_s});
    f.dialogs.answer(MrNo);
    EXPECT_FALSE(f.form->ExitAppExecute());
    EXPECT_EQ(f.terminated, 0);
    EXPECT_EQ(f.form->MdiForms().size(), 1);
}

TEST_F(ExitTest, ClosingTheWindowRunsTheExitAndCancelKeepsItOpen)
{
    f.form->show();
    f.dialogs.answer(MrCancel);
    EXPECT_FALSE(f.form->close());
    EXPECT_TRUE(f.form->isVisible());
    f.dialogs.answer(MrNo);
    EXPECT_TRUE(f.form->close());
    EXPECT_EQ(f.terminated, 1);
}

TEST_F(ExitTest, DownloadedUpdateStartsOnlyWhenVerifiedAndInTheProgramFolder)
{
    const QString inFolder = QDir(AppFolder).filePath(u"OutletSetup.run"_s);
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(u"OutletSetup.run"_s);
    for (const QString& file : {inFolder, outside}) {
        QFile w(file);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* what;
        bool pending;
        bool verifierRegistered;
        QString verified; // what the update subsystem answers
        bool started;
    } cases[] = {
        {"verified installer in the program folder", true, true, inFolder, true},
        {"no update waiting", false, true, inFolder, false},
        {"no integrity check available", true, false, {}, false},
        {"integrity check failed", true, true, {}, false},
        {"installer outside the program folder", true, true, outside, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.started.clear();
        UnregisterForm(u"VerifiedUpdateInstaller"_s);
        if (c.verifierRegistered)
            f.registerOperation(u"VerifiedUpdateInstaller"_s,
                                [&](const QVariantList&) { return QVariant(c.verified); });
        f.createForm();
        f.form->CloseForUpdate = c.pending;
        f.dialogs.answer(MrNo);
        EXPECT_TRUE(f.form->ExitAppExecute());
        EXPECT_EQ(f.started, c.started ? QStringList{QFileInfo(inFolder).absoluteFilePath()} : QStringList{});
    }
}

TEST(ExitWithoutCompany, IsNotRefusedForWantOfAYear)
{
    MainFormFixture f;
    f.createFDM0();
    ASSERT_TRUE(FDM0->AcitveDbName.isEmpty());
    f.createForm();
    f.dialogs.answer(MrNo);
    EXPECT_TRUE(f.form->ExitAppExecute());
    EXPECT_EQ(f.terminated, 1);
}

TEST(AdministrativeActions, BackupAndRestoreTestTheirRightThenOpenTheDialogOnTheirPage)
{
    using Props = QVariantMap;
    const struct {
        const char* action;
        ShellRight right;
        Props properties;
    } cases[] = {
        {"backup", ShellRight::BackUp, Props{{"PageIndex", 1}, {"HelpContext", 1910}}},
        {"Restore", ShellRight::Restore, Props{{"PageIndex", 0}, {"HelpContext", 191014}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        MainFormFixture f;
        f.addActiveCompany();
        f.createFDM0();
        f.connectFDM1(true);
        f.registerDialog(u"TFBackRes"_s);
        f.createForm();
        QAction* action = f.form->action(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr);

        f.dialogs.answer(MrClose);
        action->trigger();
        EXPECT_EQ(f.texts(), QStringList{NoAccessText()});
        EXPECT_TRUE(f.opened.empty());

        f.rights.insert(int(c.right));
        f.recordNextDialog();
        action->trigger();
        ASSERT_EQ(f.opened.size(), 1u);
        EXPECT_EQ(f.opened[0].className, u"FBackRes"_s);
        EXPECT_EQ(f.opened[0].properties, c.properties);
    }
}

// The company and year choosers and the company creation belong to the companies' forms.
const struct CompanyActionCase {
    const char* action;
    ShellRight right;
    const char* operation;
    QString openFormsMessage;
} kCompanyActions[] = {
    {"Change_Company", ShellRight::ChangeCompany, "ChangeCompany", kCloseFormsForCompany},
    {"change_Year", ShellRight::ChangeYear, "ChangeYear", kCloseFormsForYear},
    {"CreateNewCompany", ShellRight::CreateCompany, "CreateNewCompany", kCloseFormsForCompany},
};

TEST(CompanyChange, TestsTheRightThenRunsTheCompaniesOperation)
{
    for (const auto& c : kCompanyActions) {
        SCOPED_TRACE(c.action);
        MainFormFixture f;
        int calls = 0;
        f.registerOperation(QString::fromLatin1(c.operation), [&](const QVariantList&) {
            ++calls;
            return QVariant(true);
        });
        f.createForm();
        QAction* action = f.form->action(QString::fromLatin1(c.action));
        f.dialogs.answer(MrClose);
        action->trigger();
        EXPECT_EQ(f.texts(), QStringList{NoAccessText()});
        EXPECT_EQ(calls, 0);
        f.rights.insert(int(c.right));
        action->trigger();
        EXPECT_EQ(calls, 1);
    }
}

TEST(CompanyChange, RefusedWhileAnyFormIsOpen)
{
    for (const auto& c : kCompanyActions) {
        SCOPED_TRACE(c.action);
        MainFormFixture f;
        int calls = 0;
        f.registerOperation(QString::fromLatin1(c.operation), [&](const QVariantList&) {
            ++calls;
            return QVariant(true);
        });
        f.registerMdiForm(u"TFKala"_s);
        f.rights.insert(int(c.right));
        f.createForm();
        f.form->OpenForm({u"TFKala"_s});
        f.dialogs.answer(MrClose);
        f.form->action(QString::fromLatin1(c.action))->trigger();
        EXPECT_EQ(f.texts(), QStringList{c.openFormsMessage});
        EXPECT_EQ(calls, 0);
    }
}

TEST(CompanyDisplay, EditableActionsFollowTheYearAndTheNextYearFreezesStoreDefinitions)
{
    const struct {
        const char* what;
        bool editable;
        bool nextYearExists;
        bool restore, lockButton, storeDefinitions;
    } cases[] = {
        {"editable year", true, false, true, true, true},
        {"closed year", false, false, false, false, false},
        {"editable, next year made", true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainFormFixture f;
        f.addActiveCompany();
        f.createFDM0();
        f.connectFDM1(c.editable);
        f.createForm();
        f.form->AddAction(u"Store1"_s, u"تعاريف فروشگاه"_s, {}, [] {});
        ActiveYearCloseFlags =
            c.nextYearExists ? YearCloseFlags(YearCloseFlag::Create_Next_Year) : YearCloseFlags();
        f.form->SetCompanyProp();
        EXPECT_EQ(f.form->RzLabel1->text(), FDM0->Co_Name);
        EXPECT_EQ(f.form->RzLabel2->text(), FDM0->Co_A_Year);
        EXPECT_EQ(f.form->action(u"Restore"_s)->isEnabled(), c.restore);
        EXPECT_EQ(f.form->action(u"dxBarLargeButton10"_s)->isEnabled(), c.lockButton);
        EXPECT_EQ(f.form->action(u"Store1"_s)->isEnabled(), c.storeDefinitions);
        // Actions of later subsystems stay disabled until they have a handler.
        EXPECT_FALSE(f.form->action(u"NewSanad"_s)->isEnabled());
    }
}

TEST(MainFormOperations, OtherSubsystemsReachTheMainFormByName)
{
    MainFormFixture f;
    f.addActiveCompany();
    f.createFDM0();
    f.createForm();
    FDM0->Co_Name = u"شرکت دیگر"_s;
    bool ran = false;
    CallFormOperation(u"SetCompanyProp"_s, {}, &ran);
    EXPECT_TRUE(ran);
    EXPECT_EQ(f.form->RzLabel1->text(), u"شرکت دیگر"_s);
    EXPECT_TRUE(CallFormOperation(u"LockAppExecute"_s).toBool());
    EXPECT_EQ(f.logins.size(), 1);
    f.form.reset();
    EXPECT_FALSE(IsFormOperationRegistered(u"LockAppExecute"_s));
}

} // namespace
