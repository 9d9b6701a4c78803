/*
 * Drives the main form through its first activation, the opening and placing of child forms, the
 * ribbon and the status bar. Each test builds a MainFormFixture, prepares the company, data
 * modules and registered forms it needs, and makes the form, whose login, clock and program ending
 * answer from the fixture's members. Messages and dialogs are scripted: a test queues its answers
 * before the call that shows them, then compares the recorded texts or names. Data modules and
 * sizes are globals, so they are set after the fixture step that resets them, and pointers to a
 * test's local modules are cleared before those modules go.
 */
#include "MainFormFixture.h"

#include "core/data/UDM2.h"
#include "core/data/UDM_Outlet.h"
#include "server/outlet/OutletTables.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::MainFormFixture;
using testsupport::RecordedDialog;

namespace
{

// The message texts are compared whole, so the line breaks and the exact Arabic or Persian letter
// forms count.
const QString kNoCompany = u"هيچ شرکتي براي برنامه تعريف نشده است\r\n"
                           "در ابتدا اطلاعات شرکت يا فروشگاه خود را ايجاد نماييد"_s;
const QString kRestartQuestion =
    u"اطلاعات شرکت مورد نظر به درستي ايجاد شد\r\n"
    "براي اجراي محدوديتهاي گروهي کاربر بايد برنامه را مجدداً راه اندازي نماييد\r\n"
    "آيا مايل به خروج از برنامه مي باشيد؟"_s;
const QString kClockWarning = u"در سيستم شما سندي با تاريخ بزرگتر از تاريخ جاري سيستم وجود دارد\r\n"
                              "بنابراين، لطفاً از صحت تاريخ سيستم خود مطمئن شويد."_s;

// The parameter is the database engine, which each test hands to its fixture, so the activation
// runs against the engines listed by the macro after the tests.
class MainFormActivationTest : public ::testing::TestWithParam<EngineKind>
{
};

TEST_P(MainFormActivationTest, WithoutCompanyCreatesOneThenOffersToEndForARestart)
{
    const struct {
        const char* what;
        bool registered;   // the companies subsystem offers the creation
        QVariant answer;   // what the creation answers
        // Doubles as the queued answer and as the flag for whether the restart question is
        // expected, so a row that expects the question needs a non-zero value.
        int restartAnswer; // 0: the question must not be asked
        int terminated;
    } cases[] = {
        {"created, Yes ends the program", true, true, MrYes, 1},
        {"created, No stays", true, true, MrNo, 0},
        {"creation cancelled: no claim that it was made", true, false, 0, 0},
        {"not built yet: says so", false, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainFormFixture f(GetParam());
        f.createFDM0();
        // Guards the premise of the test: no company was added, so the module must have found no
        // active database.
        ASSERT_TRUE(FDM0->AcitveDbName.isEmpty());
        int calls = 0;
        // The operation is registered only for rows where creation is offered. The fixture
        // unregisters it at the end of the pass, so the last row really runs without it.
        if (c.registered)
            f.registerOperation(u"CreateFirstCompany"_s, [&](const QVariantList&) {
                ++calls;
                return c.answer;
            });
        f.createForm();
        // Answers are used in the order the dialogs appear: the missing company first, then either
        // the not-available text or, after a successful creation, the restart question.
        f.dialogs.answer(MrClose);
        if (!c.registered)
            f.dialogs.answer(MrClose);
        if (c.restartAnswer)
            f.dialogs.answer(c.restartAnswer);
        f.form->FormActivate();

        // Built in the same order as the answers. Comparing the whole list also catches a message
        // too many, such as a restart question after a cancelled creation.
        QStringList expected{kNoCompany};
        if (!c.registered)
            expected << FunctionNotAvailableText();
        if (c.restartAnswer)
            expected << kRestartQuestion;
        EXPECT_EQ(f.texts(), expected);
        EXPECT_EQ(calls, c.registered ? 1 : 0);
        EXPECT_EQ(f.terminated, c.terminated);
        // No login while there is no company; the next activation asks again.
        EXPECT_TRUE(f.logins.isEmpty());
        // The pending flag must survive this activation, otherwise a company created later would
        // never lead to a login in the same run.
        EXPECT_TRUE(f.form->firstActivationPending());
        EXPECT_FALSE(f.form->LockTimer->isActive());
    }
}

TEST_P(MainFormActivationTest, WithCompanyLogsInOnceAndStartsTheLockTimer)
{
    MainFormFixture f(GetParam());
    // The company has to exist before FDM0 is created, because the module's start-up is what picks
    // up the active database name checked below.
    f.addActiveCompany();
    f.createFDM0();
    ASSERT_EQ(FDM0->AcitveDbName, u"Shop_1403"_s);
    f.createForm();
    f.form->FormActivate();
    // The fixture records the client width of each login, so the size of this list is the number
    // of logins and its first entry the width passed.
    ASSERT_EQ(f.logins.size(), 1);
    EXPECT_EQ(f.logins.first(), MdiClientWidth); // the login is placed in the client area
    EXPECT_FALSE(f.form->firstActivationPending());
    EXPECT_TRUE(f.form->LockTimer->isActive());
    EXPECT_EQ(f.form->RzLabel1->text(), u"فروشگاه نمونه"_s);
    EXPECT_TRUE(f.dialogs.shown().empty());
    // Later activations do nothing.
    f.form->FormActivate();
    EXPECT_EQ(f.logins.size(), 1);
}

TEST_P(MainFormActivationTest, FailedLoginEndsTheProgramAndRunsNothingAfterIt)
{
    // A login that closes without a user (its exit, three failures, four wrong passwords) leaves no
    // main form open with nobody logged in.
    MainFormFixture f(GetParam());
    f.addActiveCompany();
    f.createFDM0();
    f.loginSucceeds = false;
    // Set after createFDM0, which clears it. A day ahead would bring up the clock warning if the
    // check ran, so the empty dialog list below shows that it did not.
    LastDateOfRunApp = f.now.addDays(1); // nothing after the login may run, the clock check neither
    f.createForm();
    f.form->FormActivate();
    EXPECT_EQ(f.logins.size(), 1);
    EXPECT_EQ(f.terminated, 1);
    EXPECT_FALSE(f.form->LockTimer->isActive());
    EXPECT_TRUE(f.dialogs.shown().empty());
}

OUTLET_ON_FORM_ENGINES(MainFormActivationTest);

TEST(MainFormClock, WarnsOnlyWhenTheClockIsBeforeTheLastRun)
{
    const struct {
        const char* what;
        // An offset of 0 stands for no recorded run, not for a run at this very moment; the loop
        // turns it into an invalid QDateTime.
        qint64 lastRunOffsetSeconds; // last run relative to now
        bool warned;
    } cases[] = {
        {"last run a day ahead", 86400, true},
        {"last run a second ahead", 1, true},
        {"last run a minute ago", -60, false},
        {"no last run recorded", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainFormFixture f;
        f.addActiveCompany();
        f.createFDM0();
        // Both times come from the fixture's fixed clock, so one second ahead stays one second
        // ahead however long the set-up takes. It must follow createFDM0, which clears the value.
        LastDateOfRunApp = c.lastRunOffsetSeconds ? f.now.addSecs(c.lastRunOffsetSeconds) : QDateTime();
        f.createForm();
        if (c.warned)
            f.dialogs.answer(MrClose);
        f.form->FormActivate();
        EXPECT_EQ(f.texts(), c.warned ? QStringList{kClockWarning} : QStringList{});
    }
}

TEST(MainFormAfterLogin, DueRemindersAreLookedUpAndTheUpdateCheckOnlyWritesItsStatus)
{
    MainFormFixture f;
    f.addActiveCompany();
    f.createFDM0();
    // The module lives on the stack and is published through a global pointer, which is why the
    // pointer is cleared right after the activation and before any check.
    TFDM2 fdm2; // its local update store is not open
    FDM2 = &fdm2;
    fdm2.TaskReminderIsActive = true;
    CoOptions.ShowAutoUpdateOnStart = true;
    int reminders = 0;
    // Counts the look-ups and answers with an empty QVariant, so the test covers that the look-up
    // is made, not what happens with a reminder found.
    f.registerOperation(u"FindReminderJob"_s, [&](const QVariantList&) {
        ++reminders;
        return QVariant();
    });
    f.createForm();
    f.form->FormActivate();
    FDM2 = nullptr;
    EXPECT_EQ(reminders, 1);
    EXPECT_EQ(f.form->StatusPanel0->text(), u" پایگاه داده داخلی بروز رسانی یافت نشد "_s);
    EXPECT_TRUE(f.dialogs.shown().empty()); // the update check never stops the start with a message
}

TEST(MainFormOutletStart, OutletWithoutSettingsIsConfiguredAndOneThatAsksExchangesFirst)
{
    server::outlet::registerOutletTables(); // before the year database is made
    const struct {
        const char* what;
        const char* row; // null: no settings row
        const char* opens;
        // The defaults describe the usual case, so rows name these two flags only when they
        // differ.
        bool settingsFormBuilt = true;
        // A first start that goes on without a restart makes the module before the year connects.
        bool moduleBeforeConnection = false;
    } cases[] = {
        {"no settings row", nullptr, "FOutletOption"},
        {"module made before the year connected", nullptr, "FOutletOption", true, true},
        {"no settings row, settings form not built", nullptr, nullptr, false},
        {"exchange on start", "1", "FGetDataFromCenter"},
        {"no exchange on start", "0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainFormFixture f;
        f.addActiveCompany();
        f.createFDM0();
        // Declared after the fixture, so it is destroyed before it. The global pointing to it is
        // therefore cleared by hand below.
        TFDM_Outlet outlet;
        FDM_Outlet = &outlet;
        // DataModuleCreate runs once per row, either here without a connected year or further
        // down, once the connection and any settings row are in place. Both orders must lead to
        // the settings form when the row is missing.
        if (c.moduleBeforeConnection)
            outlet.DataModuleCreate();
        f.connectFDM1();
        // The row is written over a separate connection to the year database that FDM1 also uses.
        // The text of the case, 1 or 0, is bound as an integer and decides whether the exchange
        // opens.
        if (c.row)
            f.ws.inst->connect(u"Shop_1403"_s)
                ->exec(uR"sql(
                    INSERT INTO Oz_Option (OzCode, CrStaticIP, ATrOnStart)
                    VALUES ('12', '192.168.001.010', :On))sql"_s,
                       {{u"On"_s, QString::fromLatin1(c.row).toInt()}});
        if (!c.moduleBeforeConnection)
            outlet.DataModuleCreate();
        // The fixture names a dialog by dropping the first letter of its class, so TFOutletOption
        // is recorded as FOutletOption, the form used in the table.
        if (c.settingsFormBuilt)
            f.registerDialog(u"TFOutletOption"_s);
        else
            UnregisterForm(u"TFOutletOption"_s);
        f.registerDialog(u"TFGetDataFromCenter"_s);
        f.createForm();
        // An answer is queued only where a dialog is expected; the other rows check that nothing
        // was shown at all.
        if (c.opens)
            f.recordNextDialog();
        f.form->FormActivate();
        // Cleared before the checks, because a failed ASSERT leaves the function at once and would
        // otherwise leave the global pointing to a destroyed module.
        FDM_Outlet = nullptr;
        if (c.opens) {
            ASSERT_EQ(f.opened.size(), 1u);
            EXPECT_EQ(f.opened[0].className, QString::fromLatin1(c.opens));
        } else {
            EXPECT_TRUE(f.opened.empty());
            EXPECT_TRUE(f.dialogs.shown().empty());
        }
    }
}

TEST(MainFormOpening, SecondOpeningBringsTheOpenFormForwardAndCreatesNoCopy)
{
    MainFormFixture f;
    f.registerMdiForm(u"TFKala"_s);
    f.createForm();
    f.form->show();
    int prepared = 0;
    FormOpenRequest request{u"TFKala"_s};
    // Counts how often a form is prepared. It belongs to the request, so using the same request
    // again shows whether an already open form is prepared a second time.
    request.prepare = [&](QWidget*) { ++prepared; };
    QWidget* first = f.form->OpenForm(request);
    ASSERT_NE(first, nullptr);
    // The fixture's MDI forms set no object name themselves, so this name must have been given by
    // the opening.
    EXPECT_EQ(first->objectName(), u"FKala"_s);
    f.registerMdiForm(u"TFGuys"_s);
    // A second form takes the front, otherwise the later check that the first one is active would
    // prove nothing.
    QWidget* other = f.form->OpenForm({u"TFGuys"_s});
    EXPECT_EQ(f.form->mdiArea()->activeSubWindow()->widget(), other);

    QWidget* again = f.form->OpenForm(request);
    EXPECT_EQ(again, first);
    EXPECT_EQ(f.created[u"TFKala"_s], 1);
    EXPECT_EQ(prepared, 1); // the kind of the second request is not applied
    EXPECT_EQ(f.form->mdiArea()->activeSubWindow()->widget(), first);
    EXPECT_TRUE(f.dialogs.shown().empty());

    // Once closed, the next opening makes a new form.
    f.form->mdiArea()->activeSubWindow()->close();
    // The form has to count as closed at once, even if the object itself is deleted only later by
    // the event loop.
    EXPECT_EQ(f.form->FindMdiForm(u"FKala"_s), nullptr);
    EXPECT_NE(f.form->OpenForm(request), nullptr);
    EXPECT_EQ(f.created[u"TFKala"_s], 2);
}

// A form that focuses none of its controls on opening takes the focus itself: left with its frame, the
// focus was outside the form and its keys (a list's F2) did nothing until a click inside it. A form that
// focuses a control of its own keeps it.
TEST(MainFormOpening, AnOpenedFormHoldsTheFocusSoItsKeysAct)
{
    MainFormFixture f;
    QLineEdit* own = nullptr;
    // These two classes are registered directly, not through the fixture, so its destructor does
    // not know them and the test removes them itself at the end.
    RegisterFormClass(u"TFPlainList"_s, [](QWidget* owner) -> QWidget* {
        auto* form = new QWidget(owner);
        new QPushButton(u"ايجاد  F2"_s, form);
        return form;
    });
    RegisterFormClass(u"TFSearchList"_s, [&own](QWidget* owner) -> QWidget* {
        auto* form = new QWidget(owner);
        own = new QLineEdit(form);
        // The zero timer fires only when events are processed, after the form was created. With
        // the edit as its context object, the timer is dropped if the edit is destroyed first.
        QTimer::singleShot(0, own, [&own] { own->setFocus(); });
        return form;
    });
    f.createForm();
    f.form->show();
    // QApplication reports a focus widget only for the active window, so the main form is made
    // active before focus is checked.
    QApplication::setActiveWindow(f.form.get());
    QWidget* plain = f.form->OpenForm({u"TFPlainList"_s});
    ASSERT_NE(plain, nullptr);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == plain || plain->isAncestorOf(focus))
        << (focus ? focus->metaObject()->className() : "none");

    QWidget* search = f.form->OpenForm({u"TFSearchList"_s});
    ASSERT_NE(search, nullptr);
    // Lets the zero timer run. The edit must then have the focus, even if the opening first gave
    // it to the form.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), own);
    UnregisterForm(u"TFPlainList"_s);
    UnregisterForm(u"TFSearchList"_s);
}

TEST(MainFormOpening, MultiKindFormRefusesASecondKindWithItsMessage)
{
    const QString o2 = u"در آن واحد شما نميتوانيد 2 نوع فاکتور  را بطور همزمان ويرايش نماييد\r\n"
                       "ابتدا ويرايش فاکتور جاري را صادر و يا از آن خارج گردد"_s;
    MainFormFixture f;
    f.registerMdiForm(u"TFEditFz"_s);
    f.createForm();
    QString kindOfOpenForm;
    // The kind is copied into the prepare function because the request is used after the argument
    // is gone, while the variable it writes to is captured by reference and outlives the requests.
    auto request = [&](const QString& kind) {
        FormOpenRequest r{u"TFEditFz"_s};
        r.alreadyOpenMessage = o2;
        r.prepare = [&kindOfOpenForm, kind](QWidget*) { kindOfOpenForm = kind; };
        return r;
    };
    QWidget* waste = f.form->OpenForm(request(u"Ed_Fz_Zayeat"_s));
    ASSERT_NE(waste, nullptr);
    EXPECT_TRUE(f.dialogs.shown().empty());
    // Another kind, and the same kind too: the open form comes forward with the message, unchanged.
    for (const QString& kind : {u"Ed_Fz_Masraf"_s, u"Ed_Fz_Zayeat"_s}) {
        f.dialogs.answer(MrClose);
        EXPECT_EQ(f.form->OpenForm(request(kind)), waste);
    }
    // One message for each refused request. The kind and the creation count checked next show that
    // neither request prepared the form again or made a copy.
    EXPECT_EQ(f.texts(), (QStringList{o2, o2}));
    EXPECT_EQ(kindOfOpenForm, u"Ed_Fz_Zayeat"_s);
    EXPECT_EQ(f.created[u"TFEditFz"_s], 1);
}

TEST(MainFormOpening, RefusedRightOrFailedCheckOpensNothing)
{
    // An empty refusal text falls back to the general no-access message, a given text replaces it,
    // and the silent flag suppresses both. A failed precondition adds no message of its own.
    const struct {
        const char* what;
        bool allowed;
        bool silent;
        QString refusal;
        bool checkPasses;
        QStringList texts;
    } cases[] = {
        {"no access", false, false, {}, true, {NoAccessText()}},
        {"no permission text", false, false, NoPermissionText(), true, {NoPermissionText()}},
        {"silent refusal", false, true, {}, true, {}},
        {"failed account check", true, false, {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainFormFixture f;
        f.registerMdiForm(u"TFKala"_s);
        f.createForm();
        FormOpenRequest r{u"TFKala"_s};
        r.allowed = [&] { return c.allowed; };
        r.silentRefusal = c.silent;
        r.refusalText = c.refusal;
        r.precondition = [&] { return c.checkPasses; };
        // Queues as many answers as texts are expected, so the silent rows have none waiting.
        for (int i = 0; i < c.texts.size(); ++i)
            f.dialogs.answer(MrClose);
        EXPECT_EQ(f.form->OpenForm(r), nullptr);
        EXPECT_EQ(f.created[u"TFKala"_s], 0);
        EXPECT_EQ(f.texts(), c.texts);
    }
}

TEST(MainFormOpening, UnbuiltFormSaysItIsNotAvailableAndDialogsAreShownModallyAndFreed)
{
    MainFormFixture f;
    f.createForm();
    f.dialogs.answer(MrClose);
    EXPECT_EQ(f.form->OpenForm({u"TFNotBuilt"_s}), nullptr);
    EXPECT_EQ(f.texts(), QStringList{FunctionNotAvailableText()});

    f.registerDialog(u"TFOption_App"_s);
    f.recordNextDialog();
    // A dialog also returns null although it was shown, because it is already closed and freed by
    // then. The recorded opening, not the return value, tells it from the unbuilt form above.
    EXPECT_EQ(f.form->OpenForm({u"TFOption_App"_s}), nullptr);
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0].className, u"FOption_App"_s);
    EXPECT_TRUE(f.form->MdiForms().isEmpty());
    EXPECT_TRUE(f.form->findChildren<QDialog*>().isEmpty()); // freed by its opener
}

TEST(MainFormDisplay, NewFormGetsTheStandardSizeCentredAndBoundedByTheArea)
{
    MainFormFixture f;
    f.createForm();
    // Set after createForm, which resizes the form and runs FormResize, so that the expected
    // positions rest on exactly 1000 by 600.
    MdiClientWidth = 1000;
    MdiClientHeight = 600;
    // The difference is halved, not each side: for 601 by 401 the left edge is (1000 - 601) / 2 =
    // 199 and the top (600 - 401) / 2 = 99, while 500 - 300 would give 200.
    const struct {
        int widthClass, heightClass;
        QRect expected;
    } cases[] = {
        {600, 400, {200, 100, 600, 400}},
        {601, 401, {199, 99, 601, 401}}, // the halves truncate
        {1200, 700, {0, 0, 1000, 600}},  // larger than the area: the area, whose borders stay in sight
        {1200, 500, {0, 50, 1000, 500}}, // wider only
    };
    for (const auto& c : cases) {
        FormWidthClass = c.widthClass;
        FormHeightClass = c.heightClass;
        QWidget form;
        f.form->ManageTheDisplayOfForms(&form);
        EXPECT_EQ(form.geometry(), c.expected) << c.widthClass;
    }
}

// A form whose size the MDI frame must respect: a layout of fixed minimum and a size hint of its own.
class SizedForm : public QWidget
{
public:
    // The two sizes are independent, so a case can ask for a hint below the minimum and show which
    // of them wins.
    SizedForm(QSize minimum, QSize hint) : m_hint(hint) { setMinimumSize(minimum); }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

TEST(MainFormDisplay, MdiFramesNeverClipTheirFormAndStayInsideTheArea)
{
    MainFormFixture f;
    f.createForm();
    MdiClientWidth = 1000;
    MdiClientHeight = 600;
    FormWidthClass = 600;
    FormHeightClass = 400;
    // The frame's title bar and borders around its form.
    QMdiSubWindow* probe = f.form->AddMdiForm(new QWidget);
    // The margins are measured on a real sub-window, since they depend on the style in use; the
    // expected sizes are built from them instead of fixed numbers.
    const QMargins m = probe->contentsMargins();
    const int bw = m.left() + m.right(), bh = m.top() + m.bottom();
    probe->close();
    // Deleted outright so that the probe is gone before the cases start, without waiting for the
    // event loop.
    delete probe;
    ASSERT_GT(bh, 0);
    // The standard size is that of the whole frame: 600 by 400 includes the borders. The form's
    // minimum and its size hint are inner sizes, so the borders are added: a minimum width of 800
    // gives 800 + bw, while the height stays 400. The area limits everything, so a minimum of 1200
    // still ends at 1000.
    const struct {
        const char* what;
        QSize minimum, hint;
        bool ownSize;
        QSize frame;
    } cases[] = {
        {"standard size, the form fits", {100, 100}, {300, 200}, false, {600, 400}},
        {"standard size below the form's minimum width", {800, 100}, {800, 200}, false, {800 + bw, 400}},
        {"own size: the form's size hint", {100, 100}, {700, 450}, true, {700 + bw, 450 + bh}},
        {"own size below the form's minimum", {750, 500}, {300, 200}, true, {750 + bw, 500 + bh}},
        {"own size past the area", {100, 100}, {1500, 900}, true, {1000, 600}},
        {"a minimum past the area", {1200, 100}, {1200, 200}, false, {1000, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* form = new SizedForm(c.minimum, c.hint);
        QMdiSubWindow* sub = f.form->AddMdiForm(form);
        if (c.ownSize)
            f.form->PlaceAtOwnSize(form);
        else
            f.form->ManageTheDisplayOfForms(form);
        // Every frame is centred: 600 by 400 sits at (1000 - 600) / 2 = 200 and (600 - 400) / 2 =
        // 100, and one that fills the area starts at 0.
        EXPECT_EQ(sub->geometry(),
                  QRect(QPoint((1000 - c.frame.width()) / 2, (600 - c.frame.height()) / 2), c.frame));
        // Both need the flag: the form may be closed by itself or through its frame, and neither
        // object should stay behind.
        EXPECT_TRUE(form->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_TRUE(sub->testAttribute(Qt::WA_DeleteOnClose));
        sub->close();
        delete sub;
    }
}

TEST(MainFormDisplay, FormOpenedWhileTheActiveChildIsMaximisedIsLeftAlone)
{
    MainFormFixture f;
    f.registerMdiForm(u"TFKala"_s);
    f.registerMdiForm(u"TFGuys"_s);
    f.createForm();
    f.form->show();
    QWidget* kala = f.form->OpenForm({u"TFKala"_s});
    auto* kalaFrame = qobject_cast<QMdiSubWindow*>(kala->parentWidget());
    kalaFrame->showMaximized();
    f.form->mdiArea()->setActiveSubWindow(kalaFrame);
    // An unusual size that would be easy to recognise if the standard placing were applied to the
    // second form.
    FormWidthClass = 321;
    FormHeightClass = 123;
    QWidget* guys = f.form->OpenForm({u"TFGuys"_s});
    EXPECT_NE(guys->parentWidget()->size(), QSize(321, 123));
    // The new child takes over the maximised state of the active one. Giving it a size of its own
    // would end that state.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(guys->parentWidget())->isMaximized());
}

TEST(MainFormRibbon, TabsHoldThePartsGroupsAndTheMenuHoldsTheShellActions)
{
    MainFormFixture f;
    f.createForm();
    QTabWidget* ribbon = f.form->ribbon();
    QStringList tabs;
    for (int i = 0; i < ribbon->count(); ++i)
        tabs << ribbon->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"تعاریف", "اسناد حسابداری", "انبارداری", "وجه نقد و بانک", "گزارشات",
                                 "اعمال ویژه", "ملزومات"}));
    // The accounting tab: three groups, separated.
    auto* bar = qobject_cast<QToolBar*>(ribbon->widget(1));
    ASSERT_NE(bar, nullptr);
    QStringList entries;
    // Separators become a bar in the list, so one comparison checks the order of the actions and
    // the borders of the groups.
    for (QAction* a : bar->actions())
        entries << (a->isSeparator() ? u"|"_s : a->objectName());
    EXPECT_EQ(entries, (QStringList{"EditSanad", "NewSanad", "FixSanad", "|", "NOtBalancSanad",
                                    "EstandardSanad", "|", "SortSanad"}));
    // Actions without a handler yet are disabled; the shell's own have theirs.
    EXPECT_FALSE(f.form->action(u"NewSanad"_s)->isEnabled());
    for (const char* name : {"LockApp", "ExitApp", "backup", "change_Year", "Change_Company", "About"})
        EXPECT_TRUE(f.form->action(QString::fromLatin1(name))->isEnabled()) << name;
    int ran = 0;
    // Triggering a disabled QAction does nothing, so the count of 1 also shows that setting a
    // handler enables the action.
    f.form->SetActionHandler(u"NewSanad"_s, [&] { ++ran; });
    f.form->action(u"NewSanad"_s)->trigger();
    EXPECT_EQ(ran, 1);
}

TEST(MainFormStatus, StatusBarShowsTodaysSolarDateAndTheCaptionTheVersion)
{
    MainFormFixture f;
    // Set before the form is made, because the date is checked without any further update. In 2025
    // the solar year 1404 began on 21 March, so 25 March is its fifth day, 1404/01/05.
    f.now = QDateTime(QDate(2025, 3, 25), QTime(10, 0));
    f.createForm();
    EXPECT_EQ(f.form->StatusPanel1->text(), u"1404/01/05"_s);
    EXPECT_EQ(f.form->StatusPanel1->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(f.form->windowTitle().endsWith(u"4.0.4.6  2025/03/25"_s));
}

// Renders the main window on a fixture and keeps the picture beside the test program, for a person to
// look at: build-main/tests/artifacts/MainForm.png.
TEST(MainFormScreenshot, RendersTheMainWindowOnAFixture)
{
    MainFormFixture f;
    f.addActiveCompany();
    f.createFDM0();
    f.registerMdiForm(u"TFKala"_s);
    f.createForm();
    // Clears any maximised state so that the size set next is the one the window is shown with.
    f.form->setWindowState(Qt::WindowNoState);
    f.form->resize(1280, 800);
    f.form->show();
    // Called directly so that the picture shows the state after login; the fixture's login
    // succeeds by default.
    f.form->FormActivate();
    QWidget* kala = f.form->OpenForm({u"TFKala"_s});
    kala->setWindowTitle(u"تعريف کالاها"_s);
    QCoreApplication::processEvents();
    const QImage shot = f.form->grab().toImage();
    // The picture is measured in device pixels and the form in logical ones, hence the factor on
    // scaled screens.
    EXPECT_EQ(shot.size(), f.form->size() * f.form->devicePixelRatio());
    const QString folder = QCoreApplication::applicationDirPath() + u"/artifacts"_s;
    // Creates the folder with any missing parents and does no harm if it exists. If it cannot be
    // written, the assertion on saving fails.
    QDir().mkpath(folder);
    ASSERT_TRUE(shot.save(folder + u"/MainForm.png"_s));
    // Not a blank picture: the ribbon and the status bar drew something.
    QSet<QRgb> colours;
    // Sampling every seventh pixel in both directions is enough and keeps the loop short: 1280 by
    // 800 gives 183 * 115 = 21045 samples at scale 1.
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 3);
}

} // namespace
