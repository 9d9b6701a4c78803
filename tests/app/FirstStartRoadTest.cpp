// The road a new user takes on a fresh installation, through the program's own start-up: the first
// start creates the installation and, with no company, the first company with a typed administrator
// password; the program restarts; "Manager" logs in with that password and opens every command of the
// ribbon whose form the program has (any refusal or error message fails the road), then every tool of the
// voucher editor, each of which answers with a dialog or message of its own. The main window and every form
// opened are kept as pictures under the build tree's test artefacts.

#include "ProgramParts.h"

#include "accounts/UDirectSabteInSanad.h"
#include "accounts/UDirectSabteInSanad_NE.h"
#include "accounts/USanad.h"
#include "accounts/USelect_Vajh.h"
#include "accounts/UView_DirectInsanad.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "company/UCo_NE.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "documents/UEditBill.h"
#include "finreports/AccountPanel.h"
#include "finreports/ULedgerBooks.h"
#include "finreports/URepDaftarHesab.h"
#include "finreports/URepRozname.h"
#include "finreports/URepTarazDovree.h"
#include "finreports/URepTarazJari.h"
#include "finreports/UTarazAzmayesh.h"
#include "finreports/UTarazSix.h"
#include "finreports/VoucherChoicePanel.h"
#include "server/accounts/ChartOfAccounts.h"
#include "shell/MainActions.h"
#include "shell/ULogin.h"
#include "shell/UMain.h"
#include "shell/UMainStartup.h"
#include "support/EventWaits.h"
#include "support/KeyTyping.h"
#include "support/ScriptedModalRunner.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The texts are compared whole with what a message box reports, so the wording, each line break
// and the letter forms must match the program's own: this text has the Arabic yeh (ي) where
// kCreated has the Persian one (ی), and evening them out would break the comparison.
const QString kNoCompany = u"هيچ شرکتي براي برنامه تعريف نشده است\r\n"
                           "در ابتدا اطلاعات شرکت يا فروشگاه خود را ايجاد نماييد"_s;
const QString kCreated = u"اطلاعات شرکت شما به درستی ایجاد شد\r\n"
                         "لطفاً برای ثبت مقادیر اولیه مجدداً نرم افزار را راه اندازی نمایید"_s;
// Besides being an expected message, this one steers the first start: the handler answers it with
// yes, where other messages are just closed, and the test waits for it as the sign that the
// company has been made.
const QString kRestart = u"اطلاعات شرکت مورد نظر به درستي ايجاد شد\r\n"
                         "براي اجراي محدوديتهاي گروهي کاربر بايد برنامه را مجدداً راه اندازي نماييد\r\n"
                         "آيا مايل به خروج از برنامه مي باشيد؟"_s;
// Typed on the page and in the login box as a user on a Persian keyboard would: the hyphen is refused
// (and said) in every box, the Persian digits are the digits, so the password is the same everywhere.
const QString kTypedPassword = u"Avval-۱۴۰۴"_s;
// What a box holds after kTypedPassword has been typed into it: the hyphen is dropped and ۱۴۰۴
// becomes 1404. The login types the raw form again instead of this one, so both boxes have to
// filter alike for the login to succeed.
const QString kAdminPassword = u"Avval1404"_s;

// Every dialog of the road goes to the handler the road has set for its step; each is recorded.
class RoadRunner : public ModalRunner
{
public:
    // Set before any action that may show a dialog. The lambdas of the road capture local
    // variables by reference, so each step needs a handler of its own whose variables are still
    // alive when the dialog comes. With no handler set, a dialog is answered as cancelled.
    std::function<int(QDialog&)> handler;
    std::vector<testsupport::ShownDialog> shown;

protected:
    // Stands in for the modal loop: the dialog is neither shown nor waited for, and a handler that
    // needs it visible must call show() itself. The call returns to the program as soon as the
    // handler does, so everything the user would do in the dialog has to happen inside the
    // handler.
    int run(QDialog& dialog) override
    {
        // Described before the handler runs, since the handler may type into the dialog, close it
        // or otherwise change it.
        shown.push_back(testsupport::ScriptedModalRunner::describe(dialog));
        const int result = handler ? handler(dialog) : int(QDialog::Rejected);
        // The dialog's own result is made equal to the returned value, so program code that reads
        // result() and code that uses the return value see the same answer.
        dialog.setResult(result);
        return result;
    }
};

// Gives an empty string for a dialog that is not a message box. In the first two handlers this
// puts an empty entry into the list of messages, so an unexpected dialog makes the comparison with
// the expected list fail instead of passing unseen.
QString messageOf(const QDialog& d)
{
    const auto* m = qobject_cast<const TMsgDlgForm*>(&d);
    return m ? m->message() : QString();
}

// For places where there is no single condition to wait for, such as a layout before a picture or
// work a command has posted. It reports nothing; where a condition can be named,
// processEventsUntil is used and its result asserted.
void processEventsFor(int ms)
{
    testsupport::eventsFor(ms);
}

// Runs events until the condition holds, at most two seconds.
bool processEventsUntil(const std::function<bool()>& done)
{
    // False means that the time ran out with the condition still unmet; the callers turn that into
    // a fatal failure, because the steps after it depend on the state waited for.
    return testsupport::eventsUntil(done, 2000);
}

// The main menu's and the ribbon's commands in menu, tab and group order, sub-menus included.
QList<QAction*> ribbonCommands(TMainForm& main)
{
    // Filled without duplicates: a command that stands both in the menu and on the ribbon is kept
    // at its first place, the menu, and so is triggered once. The lambda is held in a
    // std::function because it calls itself for sub-menus.
    QList<QAction*> commands;
    std::function<void(QMenu*)> addMenu = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            // An entry that carries a sub-menu is replaced by the entries inside it and is not a
            // command itself; separators are left out.
            if (a->menu())
                addMenu(a->menu());
            else if (!a->isSeparator() && !commands.contains(a))
                commands << a;
        }
    };
    // The main menu's commands first: some reports are reached from the menu alone.
    for (QAction* a : main.menuBar()->actions())
        if (a->menu())
            addMenu(a->menu());
    QTabWidget* ribbon = main.ribbon();
    for (int i = 0; i < ribbon->count(); ++i) {
        // A page of the ribbon counts when it is a tool bar; another kind of widget is passed
        // over.
        auto* bar = qobject_cast<QToolBar*>(ribbon->widget(i));
        if (!bar)
            continue;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator())
                continue;
            // A button with a drop-down menu contributes the entries of that menu in place of its
            // own action. A plain button, or an action whose widget is not a tool button,
            // contributes the action.
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)); button && button->menu())
                addMenu(button->menu());
            else if (!commands.contains(a))
                commands << a;
        }
    }
    return commands;
}

// Whether the program has the form a ribbon command opens. Commands of the action table name their form;
// the main form's own commands reach theirs through a registered operation; the others (the exit, the
// lock, the calculator, help) open no form of the program.
bool formExists(const QString& command)
{
    // Counted as present without asking the registry, so the road does trigger it and then demands
    // that a window or dialog appears.
    if (command == u"About")
        return true;
    // The registered operation has a name of its own: the command change_Year is looked up as
    // ChangeYear, and Change_Company below as ChangeCompany.
    if (command == u"change_Year")
        return IsFormOperationRegistered(u"ChangeYear"_s);
    if (command == u"Change_Company")
        return IsFormOperationRegistered(u"ChangeCompany"_s);
    if (command == u"NOtBalancSanad")
        return IsFormClassRegistered(u"TFFindSanad"_s);
    // A command with no row in the table, or with a row that names no form class, gives false and
    // the road skips it. A new command therefore has to be in the table, or be named above, before
    // the road tests it.
    const shell::MainActionRow* row = shell::FindMainAction(command);
    return row && row->formClass && IsFormClassRegistered(QString::fromLatin1(row->formClass));
}

// Gives each run an installation of its own in a temporary folder and takes over the process-wide
// settings the program reads. What SetUp changes outside the fixture and later tests could feel,
// TearDown puts back.
class FirstStartRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerProgramParts();
        ASSERT_TRUE(scratch.isValid());
        // This folder serves as the current directory and as the place of the executable given to
        // the start-up, and the company's report folder is later expected beneath it. The three
        // must stay the same folder.
        program = scratch.filePath(u"program"_s);
        for (const char* folder : {"program", "etc", "run"})
            ASSERT_TRUE(QDir().mkpath(scratch.filePath(QLatin1String(folder))));
        QFile::setPermissions(scratch.filePath(u"run"_s),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Nothing of the machine's own installation is read: no system settings file, no user settings.
        qputenv("OUTLET_SYSTEM_FOLDER", scratch.filePath(u"etc"_s).toUtf8());
        platform::UserSettings::setFilePath(scratch.filePath(u"user-settings.ini"_s));
        SetErrorLogFileName(scratch.filePath(u"outlet.log"_s));
        // The replacement player makes no sound, so the many messages of the road are silent. The
        // call hands back the player it replaces, which TearDown installs again.
        previousSound = installMessageSoundPlayer([](MessageSound) {});
        // The current directory belongs to the whole process, so it is remembered before the move
        // into the scratch folder.
        previousFolder = QDir::currentPath();
        QDir::setCurrent(program);

        artefacts = QDir(QStringLiteral(OUTLET_TEST_ARTEFACTS)).filePath(u"first-start"_s);
        // Pictures of an earlier run are removed first. The numbering begins again at 1, and a
        // shorter run would otherwise leave old pictures among the new ones. The folder lies
        // outside the scratch folder, so the pictures outlive the test.
        QDir(artefacts).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(artefacts));

        auto owned = std::make_unique<RoadRunner>();
        // The plain pointer is taken before the ownership moves into the scope on the next line;
        // afterwards it is the test's way to set the handler. It stays valid until the scope is
        // reset.
        runner = owned.get();
        scope = std::make_unique<ScopedModalRunner>(std::move(owned));
    }
    void TearDown() override
    {
        // The start-up goes first, while the modal runner and the scratch folder are still in
        // place, so a dialog shown while it is destroyed cannot start a real modal loop and wait
        // for a user.
        startup.reset();
        scope.reset();
        QDir::setCurrent(previousFolder);
        installMessageSoundPlayer(std::move(previousSound));
        qunsetenv("OUTLET_SYSTEM_FOLDER");
        // The login, the access rights and the group flags are globals that outlive the fixture;
        // without this reset a later test in the same process would begin as the logged-in
        // Manager.
        ClearLoginState();
        CurrentAccess = TAccess{};
        IsAdminGroup = 0;
        GroupWorkFlags = 0;
    }

    // The program's start-up up to its main window, as main runs it.
    TMainForm* start()
    {
        // Assignment builds the new object before it destroys the old one. The test therefore
        // resets this pointer before a second start, so that two start-ups never exist side by
        // side.
        startup = std::make_unique<OutletStartup>(ProgramStartupModules());
        // The lock folder and the executable's path are set before start() runs, which keeps the
        // run inside the scratch folder.
        startup->lockFolder = scratch.filePath(u"run"_s);
        startup->executablePath = QDir(program).filePath(u"outlet"_s);
        // A non-fatal check, since a fatal assertion of the test library needs a function that
        // returns nothing. Callers assert on the returned pointer, which is null when the main
        // form is missing or of another class.
        EXPECT_EQ(startup->start(), -1);
        return qobject_cast<TMainForm*>(startup->mainForm());
    }

    void keep(QWidget* w, const QString& name)
    {
        // The running number is padded to two digits, as in 01-new-company.png, so the pictures
        // sort in the order of the road. It also keeps apart pictures with the same name, such as
        // the several called message.
        const QString file =
            QDir(artefacts).filePath(u"%1-%2.png"_s.arg(++pictures, 2, 10, QLatin1Char('0')).arg(name));
        // The layouts a change of text asked for run first: the picture shows what the user would see.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // A picture that cannot be saved fails the test but does not stop the road.
        EXPECT_TRUE(testsupport::savePicture(*w, file)) << file.toStdString();
    }

    // Declared first and so destroyed last: the folder is removed after the members below it are
    // gone, and after TearDown has moved the current directory out of it.
    QTemporaryDir scratch;
    QString program;
    QString artefacts;
    QString previousFolder;
    MessageSoundPlayer previousSound;
    RoadRunner* runner = nullptr;
    std::unique_ptr<ScopedModalRunner> scope;
    // Empty between the reset and the next start(). The test takes the main form's pointer anew
    // from each start and does not use the former one after the reset.
    std::unique_ptr<OutletStartup> startup;
    int pictures = 0;
};

TEST_F(FirstStartRoad, FirstCompanyRestartLoginAndEveryRibbonForm)
{
    // ---- First start: the installation is made; without a company the user makes the first one.
    QStringList messages;
    bool pageAskedForPassword = false;
    // Serves the company page and the messages alike. A message raised while the page is being
    // filled comes back into this same lambda, nested inside the typing, and is recorded at that
    // point; this fixes the order of the messages checked later.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* page = qobject_cast<TFCo_NE*>(&d)) {
            // No administrator password is set for the installation: the page's own is required.
            pageAskedForPassword = page->CB_OwnPass->isChecked() && !page->CB_OwnPass->isEnabled() &&
                                   page->E_Pass->isEnabled() && page->E_PassRepeat->isEnabled();
            page->show();
            // Keys are typed, not text set, so the boxes' own filtering takes part. The Persian
            // name must come through unchanged, while each of the two password entries loses its
            // hyphen and causes one refusal message.
            testsupport::typeKeys(page->E_CoName, u"فروشگاه نمونه"_s);
            testsupport::typeKeys(page->E_DbName, u"Nemooneh"_s);
            testsupport::typeKeys(page->E_Pass, kTypedPassword);
            testsupport::typeKeys(page->E_PassRepeat, kTypedPassword);
            EXPECT_EQ(page->E_CoName->text(), u"فروشگاه نمونه"_s);
            EXPECT_EQ(page->E_Pass->text(), kAdminPassword);
            keep(page, u"new-company"_s);
            // Called after the picture, so the picture shows the filled page. The page settles its
            // own result here, and that result is what the handler returns to the program.
            page->B_CreateClick();
            page->hide();
            return page->result();
        }
        messages << messageOf(d);
        keep(&d, u"message"_s);
        // Yes is the answer to the restart question alone; every other message is closed.
        return messageOf(d) == kRestart ? MrYes : MrClose;
    };
    TMainForm* main = start();
    ASSERT_NE(main, nullptr);
    // The wait covers messages that come from events after start() has returned. All the checks
    // below rely on the last message having arrived.
    ASSERT_TRUE(processEventsUntil([&] { return messages.contains(kRestart); }));
    EXPECT_TRUE(pageAskedForPassword);
    // No other message on the way: in particular none about the report folder's source.
    const QString refused = LoginCharacterRefusedText(u'-');
    // The whole list is compared, order included: no company, one refusal for each of the two
    // password boxes, company created, restart question. One extra message or dialog anywhere
    // would fail it.
    EXPECT_EQ(messages, (QStringList{kNoCompany, refused, refused, kCreated, kRestart}))
        << messages.join(u" | "_s).toStdString();
    // The report folder takes its name from what was typed into the database name box, not from
    // the company's Persian name.
    EXPECT_TRUE(QFileInfo(QDir(program).filePath(u"Report/Nemooneh"_s)).isDir());
    keep(main, u"main-window-first-start"_s);

    // ---- Restart: the administrator logs in as "Manager" with the password typed on the page.
    startup.reset();
    // Cleared after the old start-up is gone, so the list below holds what the second start says
    // and nothing from the first or from its end.
    messages.clear();
    bool loggedIn = false;
    int settingsAsked = 0;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* login = qobject_cast<TFLogin*>(&d)) {
            // Shown and given a moment to lay itself out before the picture; the picture is taken
            // before anything is typed.
            login->show();
            processEventsFor(20);
            keep(login, u"login"_s);
            // Enter in the name box goes on to the password, Enter there logs in.
            testsupport::typeKeys(login->E_UserName, u"Manager"_s);
            testsupport::pressKey(login->E_UserName, Qt::Key_Return);
            testsupport::typeKeys(login->E_Password, kTypedPassword);
            testsupport::pressKey(login->E_Password, Qt::Key_Return);
            // Read directly after Enter, because the key is expected to accept the dialog by
            // itself, with no click on a button.
            loggedIn = login->result() == QDialog::Accepted;
            login->hide();
            return login->result();
        }
        // Counted apart from the messages, so the test can demand exactly one appearance.
        // Cancelling it must not hinder the login: the main window is expected to work with the
        // settings left unanswered.
        if (roadtest::isOutletSettings(d)) {
            ++settingsAsked;
            d.show();
            processEventsFor(20);
            keep(&d, u"outlet-settings"_s);
            d.hide();
            return QDialog::Rejected;
        }
        messages << messageOf(d);
        keep(&d, u"message"_s);
        return MrClose;
    };
    main = start();
    ASSERT_NE(main, nullptr);
    // The login is part of what happens on the main window's first activation, so whether it
    // succeeded is looked at only after that activation is over.
    ASSERT_TRUE(processEventsUntil([&] { return !main->firstActivationPending(); }));
    ASSERT_TRUE(loggedIn);
    EXPECT_EQ(CurrentUserCode, u"5000"_s);
    // The refused hyphen is said once more; the outlet's settings are asked for after the login, and
    // nothing else is said.
    EXPECT_EQ(messages, QStringList{refused}) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(settingsAsked, 1);
    keep(main, u"main-window-logged-in"_s);

    // ---- Every menu and ribbon command whose form the program has: no refusal, no error, a form each.
    int opened = 0;
    for (QAction* command : ribbonCommands(*main)) {
        const QString name = command->objectName();
        // Skipped commands are not triggered at all, which also keeps the exit and the lock from
        // ending or blocking the road.
        if (!formExists(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(command->isEnabled());
        messages.clear();
        int dialogs = 0;
        // Set anew for every command, as it captures this round's name and counter. A message box
        // is taken as a refusal or an error and goes to the list that must stay empty; any other
        // dialog counts as the command's form and is cancelled after its picture.
        runner->handler = [&](QDialog& d) -> int {
            if (qobject_cast<TMsgDlgForm*>(&d)) {
                messages << messageOf(d);
                keep(&d, name + u"-message"_s);
                return MrClose;
            }
            ++dialogs;
            d.show();
            processEventsFor(20);
            keep(&d, name);
            d.hide();
            return QDialog::Rejected;
        };
        // The forms and windows standing before the command are noted, so that what it opened can
        // be found as the difference afterwards. Modal dialogs need no such comparison: the
        // handler has counted them before trigger() returns.
        const QList<QWidget*> before = main->MdiForms();
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();
        command->trigger();
        processEventsFor(30);
        // A form shown as a window of its own (the head-office console).
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!windowsBefore.contains(w) && w->isVisible() && w != main) {
                ++dialogs;
                keep(w, name);
                // Closed at once, so that it is not among the windows noted for the next command.
                w->close();
                processEventsFor(10);
            }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        const QList<QWidget*> after = main->MdiForms();
        for (QWidget* form : after) {
            if (before.contains(form))
                continue;
            ++dialogs;
            // The picture is of the main window with the form inside it, as the user sees a child
            // form.
            keep(main, name);
            // The frame is closed rather than the form inside it, or an empty frame could stay
            // behind. Closing matters for the count as well: a form left open would be in the
            // earlier list next time, and a command that only brings it forward would seem to open
            // nothing.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
                sub->close();
            else
                form->close();
            processEventsFor(10);
        }
        // Checked a second time because closing a form may raise a message of its own, which the
        // check before could not see.
        EXPECT_TRUE(messages.isEmpty()) << "on closing: " << messages.join(u" | "_s).toStdString();
        EXPECT_GE(dialogs, 1) << "no form opened";
        // Adds one for the command, however many windows it opened: a command with two dialogs
        // still counts once.
        opened += dialogs > 0;
    }
    // Goods, parties, vouchers, the price list...: the road reaches the forms the program has.
    EXPECT_GE(opened, 5);

    // ---- The voucher editor's tools act: each item, Ctrl+N and the date button answer with a dialog or a
    // message of their own; the spreadsheet import opens its dialog.
    QAction* editSanad = nullptr;
    for (QAction* command : ribbonCommands(*main))
        if (command->objectName() == u"EditSanad")
            editSanad = command;
    ASSERT_NE(editSanad, nullptr);
    QStringList answered;
    // Puts both kinds of answer into one list of strings: a message by its text, any other dialog
    // by its class name. Later checks can thus name the dialog they expect, as with TFImportExcel.
    runner->handler = [&](QDialog& d) -> int {
        answered << (qobject_cast<TMsgDlgForm*>(&d) ? messageOf(d)
                                                    : QString::fromLatin1(d.metaObject()->className()));
        return qobject_cast<TMsgDlgForm*>(&d) ? int(MrClose) : int(QDialog::Rejected);
    };
    editSanad->trigger();
    processEventsFor(30);
    auto* editor = qobject_cast<TFSanad*>(main->FindMdiForm(u"FSanad"_s));
    ASSERT_NE(editor, nullptr);
    keep(main, u"voucher-editor"_s);
    // The actions are kept as closures, so each runs in its turn with a fresh list of answers.
    // They use the editor through a reference, so it has to stay open until the last one has run.
    const std::pair<const char*, std::function<void()>> tools[] = {
        {"description", [&] { editor->MenuDescription->trigger(); }},
        {"merge", [&] { editor->MenuMerge->trigger(); }},
        {"copy mode", [&] { editor->MenuCopyLines->trigger(); }},
        {"move",
         [&] {
             // The direction is chosen, then the move and the return are pressed. One answer from
             // the three together is enough for the check.
             editor->MenuToGrade2->trigger();
             editor->BtnMoveLines->click();
             editor->BtnMoveReturn->click();
         }},
        {"numbered voucher", [&] { editor->MenuNewNumbered->trigger(); }},
        {"Ctrl+N",
         [&] {
             // Sent straight to the grid, so the result does not depend on which widget or window
             // has the focus.
             QKeyEvent key(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
             QApplication::sendEvent(editor->DBGrid1, &key);
         }},
        {"date", [&] { editor->BtnChangeDate->click(); }},
    };
    for (const auto& [what, run] : tools) {
        SCOPED_TRACE(what);
        answered.clear();
        run();
        EXPECT_FALSE(answered.isEmpty());
        // The general notice that a function is missing would also count as an answer, so it is
        // excluded separately.
        EXPECT_FALSE(answered.contains(FunctionNotAvailableText())) << answered.join(u" | "_s).toStdString();
    }
    answered.clear();
    editor->MenuImport->trigger();
    EXPECT_EQ(answered, QStringList{u"TFImportExcel"_s});

    // ---- The drill-down from the editor's lines: an automatic posting's line opens the postings list on
    // that posting, by a double click and by the keypad '+' (which only brings the open list forward); a
    // manual line opens nothing; an invoice's line says that the function is not available yet.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    // Posts an expense through the stored procedure: 60010005 is debited and 10010002 credited.
    // The voucher number goes in as 0, and the number of the voucher that received the posting is
    // read back from the same parameter.
    const auto posted = year.call(u"Sabte_DirectInSanad;1"_s,
                                  {{u"Sg_Nu_Sanad"_s, 0},
                                   {u"D_Nu_Sg"_s, 0},
                                   {u"D_Kind"_s, u"TH"_s},
                                   {u"AccCode_Bedehkar"_s, u"60010005"_s},
                                   {u"AccCode_Bestankar"_s, u"10010002"_s},
                                   {u"Price_Sanad"_s, QVariant::fromValue(Currency::fromRaw(1250000))},
                                   {u"D_NuBarge"_s, u"1"_s},
                                   {u"D_Date"_s, QDateTime(QDate::currentDate(), QTime(0, 0))},
                                   {u"Note_Sanad"_s, u"هزينه"_s},
                                   {u"Bank_Cost"_s, QVariant()}});
    ASSERT_GT(posted.returnValue, 0);
    const qint64 dsId = posted.output(u"DS_ID"_s).toLongLong();
    const qint64 postingVoucher = posted.output(u"Sg_Nu_Sanad"_s).toLongLong();
    // The posting reports the voucher's M_Num, while adding a line needs its A_Num, so one is
    // looked up from the other. The two numbers need not be equal.
    const qint64 aNum =
        year.scalar(uR"sql(SELECT A_Num FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, postingVoucher}})
            .toLongLong();
    // Adds a line to the voucher that already holds the posting and returns its ID. Posting,
    // manual and invoice lines thus stand in one voucher, and the drill-down can be tried on each
    // without loading another.
    const auto addLine = [&](const QString& note) {
        return year
            .call(u"N_Sanad_Record;1"_s, {{u"Num"_s, aNum},
                                          {u"Acc_Code"_s, u"10010002"_s},
                                          {u"Type"_s, 0},
                                          {u"price"_s, QVariant::fromValue(Currency::fromRaw(10000))},
                                          {u"NOTE"_s, note},
                                          {u"message"_s, 0}})
            .output(u"ID"_s)
            .toLongLong();
    };
    const qint64 manualLine = addLine(u"دستي"_s);
    // A line as an invoice's issue links it.
    const qint64 invoiceLine = addLine(u"فاکتور"_s);
    // The link row and the update below turn an ordinary line into an invoice's line: the line's
    // Act_Code points to a link that carries invoice number 5. No invoice 5 is created, which is
    // why the editor later reports it as not on file.
    const qint64 invoiceLink =
        year.scalar(uR"sql(INSERT INTO LinkNumber (NuFO) VALUES (5) RETURNING LinkId)sql"_s).toLongLong();
    year.exec(uR"sql(UPDATE Sanad SET Act_Code = :L, Auto_Create = 1 WHERE ID = :ID)sql"_s,
              {{u"L"_s, invoiceLink}, {u"ID"_s, invoiceLine}});
    // Goes from the posting to its link and from there to the voucher's lines. The debit and the
    // credit line can share a link, so the lowest ID is taken to get one definite line.
    const qint64 postingLine = year.scalar(uR"sql(
        SELECT MIN(S.ID) FROM Sanad S INNER JOIN LinkNumber L ON L.LinkId = S.Act_Code
        WHERE L.DS_ID = :D)sql"_s,
                                           {{u"D"_s, dsId}})
                                   .toLongLong();
    // Loaded after the lines have been added and linked, so the editor reads them in their final
    // state. The number given is M_Num.
    editor->LoadVoucherNumber(int(postingVoucher));
    ASSERT_TRUE(editor->setCurrentLineId(postingLine));
    answered.clear();
    // The signal is raised directly with the current cell, which takes the same path as a real
    // double click but needs no mouse position.
    emit editor->DBGrid1->doubleClicked(editor->DBGrid1->currentIndex());
    processEventsFor(30);
    EXPECT_TRUE(answered.isEmpty()) << answered.join(u" | "_s).toStdString();
    auto* postings = qobject_cast<TFView_DirectInsanad*>(main->FindMdiForm(u"FView_DirectInsanad"_s));
    ASSERT_NE(postings, nullptr);
    EXPECT_EQ(postings->currentDsId(), dsId);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), postings);
    keep(main, u"voucher-line-posting"_s);
    // The number of open forms with the postings list among them; the next steps compare with it
    // to show whether something new was opened.
    const int children = main->MdiForms().size();
    // The editor is brought forward again first. Otherwise the list would still be in front and
    // the check after the key would prove nothing.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, u"+"_s);
    QApplication::sendEvent(editor->DBGrid1, &plus);
    EXPECT_EQ(main->MdiForms().size(), children) << "the open list only comes forward";
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), postings);
    // A manual line opens nothing; an invoice's line opens the invoice editor on its number, here one that
    // is not on file, which the editor says.
    ASSERT_TRUE(editor->setCurrentLineId(manualLine));
    answered.clear();
    editor->DBGrid1DblClick();
    EXPECT_TRUE(answered.isEmpty()) << answered.join(u" | "_s).toStdString();
    EXPECT_EQ(main->MdiForms().size(), children);
    ASSERT_TRUE(editor->setCurrentLineId(invoiceLine));
    answered.clear();
    editor->DBGrid1DblClick();
    processEventsFor(10);
    // Fatal when it fails, because the first answer is read on the next line.
    ASSERT_EQ(answered.size(), 1);
    EXPECT_TRUE(answered[0].endsWith(TFEditBill::NotOnFileText(QString()))) << answered[0].toStdString();
    auto* bill = qobject_cast<TFEditBill*>(main->FindMdiForm(u"FEditBill"_s));
    ASSERT_NE(bill, nullptr);
    // The invoice editor does open, one form more than before, even though it has no invoice to
    // show.
    EXPECT_EQ(main->MdiForms().size(), children + 1);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(bill->parentWidget()))
        sub->close();
    processEventsFor(10);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(postings->parentWidget()))
        sub->close();
    // The voucher editor is closed so that the one looked for after the book's drill-down must be
    // a newly opened one.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget()))
        sub->close();
    processEventsFor(10);

    // ---- The subsidiary book from its menu entry: general, then subsidiary, the range, the book, a double
    // click to the voucher; then the journal at the general level. The voucher is dated on a day of its
    // own, apart from the postings the road made today.
    const QDate bookDay = QDate::currentDate().addDays(-10);
    // Written straight into the tables, so the header has to agree with the lines by hand: both
    // totals are 50000000, and the two date columns name the same day, one as an ordinary date
    // with a time and one as a solar string.
    year.exec(uR"sql(
        INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
        VALUES (9001, 9001, :Day, :Solar, 1, 1, 50000000, 50000000))sql"_s,
              {{u"Day"_s, bookDay.toString(u"yyyy-MM-dd 09:00:00"_s)}, {u"Solar"_s, DateToSolarStr(bookDay)}});
    for (const auto& [code, type] : {std::pair{u"10010002"_s, 0}, std::pair{u"40010001"_s, 1}})
        year.exec(uR"sql(
            INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES (9001, :Code, :Type, :D, :C, 'فروش نقدي'))sql"_s,
                  {{u"Code"_s, code},
                   {u"Type"_s, type},
                   {u"D"_s, type == 0 ? 50000000 : 0},
                   {u"C"_s, type == 1 ? 50000000 : 0}});
    // Collects the commands anew at every call and returns null when none has the name; the
    // callers assert on that before they trigger.
    const auto commandNamed = [&](const QString& name) -> QAction* {
        for (QAction* command : ribbonCommands(*main))
            if (command->objectName() == name)
                return command;
        return nullptr;
    };
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        messages << (qobject_cast<TMsgDlgForm*>(&d) ? messageOf(d)
                                                    : QString::fromLatin1(d.metaObject()->className()));
        return qobject_cast<TMsgDlgForm*>(&d) ? int(MrClose) : int(QDialog::Rejected);
    };
    QAction* moein = commandNamed(u"RepMoein"_s);
    ASSERT_NE(moein, nullptr);
    moein->trigger();
    processEventsFor(30);
    auto* book = qobject_cast<finreports::TLedgerBook*>(main->FindMdiForm(u"FRepMoein"_s));
    ASSERT_NE(book, nullptr);
    // The choice takes two rounds on the same panel: 1001 is the general account and 10010002 the
    // subsidiary below it, whose code begins with it. The range panel is expected after the second
    // round.
    for (const QString& code : {u"1001"_s, u"10010002"_s}) {
        ASSERT_TRUE(book->P_code->isVisible());
        book->P_code->SEdit3->setText(code);
        book->P_code->select();
    }
    ASSERT_TRUE(book->PSearchOption->isVisible());
    book->AzEdit->setText(DateToSolarStr(bookDay));
    book->TaEdit->setText(DateToSolarStr(bookDay));
    ASSERT_TRUE(book->SearchOptionOk());
    // With the same day at both ends of the range, one line remains: the debit of 10010002 in
    // voucher 9001. The voucher's other line belongs to another account.
    ASSERT_EQ(book->rows().rowCount(), 1);
    processEventsFor(20);
    keep(main, u"subsidiary-book"_s);
    // DrillDown works from the current row, so one is chosen first.
    book->cxGrid1->setCurrentIndex(book->rows().index(0, 0));
    book->DrillDown();
    processEventsFor(30);
    EXPECT_NE(main->FindMdiForm(u"FSanad"_s), nullptr) << "the voucher opened from the book";
    keep(main, u"subsidiary-book-voucher"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();

    QAction* journalKoll = commandNamed(u"Rezname_InKoll"_s);
    ASSERT_NE(journalKoll, nullptr);
    journalKoll->trigger();
    processEventsFor(30);
    auto* journal = qobject_cast<TFRepRozname*>(main->FindMdiForm(u"FRepRozname"_s));
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->kindLetter(), u"k"_s);
    journal->AzEdit->setText(DateToSolarStr(bookDay));
    journal->TaEdit->setText(DateToSolarStr(bookDay));
    ASSERT_TRUE(journal->SearchOptionOk());
    // Unlike the book of one account, the journal shows both lines of voucher 9001, one under each
    // general account.
    EXPECT_EQ(journal->rows().rowCount(), 2);
    processEventsFor(20);
    keep(main, u"journal-general"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    // ---- The money chooser (Ctrl+B) opens the automatic operations form with 6, which posts an expense;
    // the correction chooser (Ctrl+Shift+B) opens the postings list with 4, which lists it.
    for (const auto& [code, name] : {std::pair{u"1001000100001"_s, u"صندوق مرکزی"_s},
                                     std::pair{u"6001000100001"_s, u"هزينه اجاره"_s}})
        ASSERT_EQ(year.call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                  {u"L_Bestan"_s, 0},
                                                  {u"Can_Child"_s, false},
                                                  {u"ReadOnly"_s, false},
                                                  {u"Acc_Code"_s, code},
                                                  {u"Acc_Name"_s, name},
                                                  {u"Status"_s, QVariant()},
                                                  {u"Acc_Type"_s, QVariant()}})
                      .returnValue,
                  server::accounts::AccountCreated);
    // Ties a cash box and an expense to the accounts just created. The codes grow with the level:
    // 1 is the group, 1001 the general account, 10010001 the subsidiary and 1001000100001 the
    // detail. As this is the one cash box on file, the posting form can fill it in without being
    // asked.
    year.exec(uR"sql(INSERT INTO Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('1', 'مرکزی', '1001000100001'))sql"_s);
    year.exec(uR"sql(INSERT INTO Hazineh (H_Code, H_Name, H_Acc_Code) VALUES ('1', 'اجاره', '6001000100001'))sql"_s);
    QStringList told;
    runner->handler = [&](QDialog& d) -> int {
        told << (qobject_cast<TMsgDlgForm*>(&d) ? messageOf(d) : QString::fromLatin1(d.metaObject()->className()));
        return qobject_cast<TMsgDlgForm*>(&d) ? int(MrClose) : int(QDialog::Rejected);
    };
    // The key code is left unknown and the digit is carried in the event's text alone, so the form
    // has to act on the text.
    const auto typeDigit = [](QWidget* w, const QString& digit) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, digit);
        QApplication::sendEvent(w, &key);
    };
    // Counts the open forms by object name, adding one for each match. FindMdiForm could not show
    // that a second copy had been opened.
    const auto copies = [&](const QString& name) {
        int n = 0;
        for (QWidget* w : main->MdiForms())
            n += w->objectName() == name;
        return n;
    };
    main->action(u"VajhSelect"_s)->trigger();
    processEventsFor(10);
    auto* chooser = qobject_cast<TFSelect_Vajh*>(main->FindMdiForm(u"FSelect_Vajh"_s));
    ASSERT_NE(chooser, nullptr);
    // The same digit is typed twice on purpose: the first opens the form, the second must find it
    // open. The count of one below tells the two cases apart.
    typeDigit(chooser, u"6"_s);
    typeDigit(chooser, u"6"_s);
    processEventsFor(10);
    EXPECT_EQ(copies(u"FDirectSabteInSanad"_s), 1) << "an open form comes forward";
    EXPECT_NE(main->FindMdiForm(u"FSelect_Vajh"_s), nullptr) << "the chooser stays open";
    auto* direct = qobject_cast<TFDirectSabteInSanad*>(main->FindMdiForm(u"FDirectSabteInSanad"_s));
    ASSERT_NE(direct, nullptr);
    direct->OpenPage(accounts::Fs_Hazineh);
    ASSERT_TRUE(direct->Tb_HD->LU_MoeinCode->chooseCode(u"6001000100001"_s));
    // Applied after the expense's code has been chosen; the cash box's account is expected to be
    // in place straight after it, before an amount is given.
    direct->Tb_HD->applyListItem(0);
    EXPECT_EQ(direct->Tb_HD->LbCodeTarafHesab->text(), u"1001000100001"_s) << "the one cash box is taken";
    direct->Tb_HD->amountBox()->setValue(Currency::fromRaw(120000));
    direct->Tb_HD->noteBox()->setText(u"اجاره"_s);
    told.clear();
    EXPECT_TRUE(direct->Post());
    // One message and no more, checked before it is read. Its beginning is compared, so what
    // follows the opening words may vary.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(u"ثبت مورد نظر به درستي انجام شد"_s)) << told.join(u" | "_s).toStdString();
    keep(main, u"automatic-operations"_s);
    // The quick creations act: the expense button shows the expense dialog (cancelled here), nothing is made.
    told.clear();
    direct->Tb_HD->SpeedButton2->click();
    EXPECT_EQ(told, QStringList{u"TFShareForm"_s});
    // Still the one expense inserted above, so the cancelled dialog has stored nothing.
    EXPECT_EQ(year.scalar(u"SELECT COUNT(*) FROM Hazineh"_s).toInt(), 1);

    main->action(u"EditVajhSelect"_s)->trigger();
    processEventsFor(10);
    auto* correction = qobject_cast<TFSelect_NEVajh*>(main->FindMdiForm(u"FSelect_NEVajh"_s));
    ASSERT_NE(correction, nullptr);
    typeDigit(correction, u"4"_s);
    processEventsFor(10);
    auto* list = qobject_cast<TFView_DirectInsanad*>(main->FindMdiForm(u"FView_DirectInsanad"_s));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->ChooseKind(TFView_DirectInsanad::Fs_Hazineh));
    // One is the expense posted through the stored procedure for the drill-down, the other the one
    // just posted from the form.
    EXPECT_EQ(list->rowCount(), 2) << "the drill-down's expense and this one";
    keep(main, u"automatic-postings-list"_s);
    // Its edit (F4) opens the posting editor on the current posting, a child of the main form.
    told.clear();
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(list, &f4);
    processEventsFor(10);
    EXPECT_TRUE(told.isEmpty()) << told.join(u" | "_s).toStdString();
    auto* postingEditor =
        qobject_cast<TFDirectSabteInSanad_NE*>(main->FindMdiForm(u"FDirectSabteInSanad_NE"_s));
    ASSERT_NE(postingEditor, nullptr);
    // The editor must stand on the posting that was current in the list, and on the page that fits
    // an expense.
    EXPECT_EQ(postingEditor->DS_ID, list->currentDsId());
    EXPECT_EQ(postingEditor->activePage(), postingEditor->Tb_HD);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), postingEditor);
    keep(main, u"automatic-posting-editor"_s);
    qobject_cast<QMdiSubWindow*>(postingEditor->parentWidget())->close();
    processEventsFor(10);

    // ---- The period trial balance: a group, the range, Enter to the general - subsidiary form, "+" to the
    // subsidiary ledger, the selected vouchers; then the trial balance and Enter into the period form.
    QAction* periodAction = nullptr;
    QAction* trialAction = nullptr;
    for (QAction* command : ribbonCommands(*main)) {
        if (command->objectName() == u"Rep_TarazDovree_GK")
            periodAction = command;
        if (command->objectName() == u"Taraz_Azmayeshi")
            trialAction = command;
    }
    ASSERT_NE(periodAction, nullptr);
    ASSERT_NE(trialAction, nullptr);
    // Set again because the former handler writes into another list; from here on the answers are
    // read from this one.
    runner->handler = [&](QDialog& d) -> int {
        answered << (qobject_cast<TMsgDlgForm*>(&d) ? messageOf(d)
                                                    : QString::fromLatin1(d.metaObject()->className()));
        return qobject_cast<TMsgDlgForm*>(&d) ? int(MrClose) : int(QDialog::Rejected);
    };
    answered.clear();
    periodAction->trigger();
    processEventsFor(30);
    auto* groups = qobject_cast<finreports::TFRepTarazDovree*>(main->FindMdiForm(u"FRepTarazDovree_GK"_s));
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->windowTitle(), u"تراز دوره اي گروه - کل"_s);
    ASSERT_TRUE(groups->P_Code->isVisible());
    // The panel's current row is found by its account code, not by a fixed position, so the order
    // of the groups does not matter.
    groups->P_Code->List->setCurrentIndex(
        groups->P_Code->rows()->index(groups->P_Code->rows()->findRow(u"Acc_Code"_s, u"1"_s), 0));
    groups->P_Code->select();
    ASSERT_TRUE(groups->PSearchOption->isVisible());
    groups->AzEdit->setText(u"1403/01/01"_s);
    groups->TaEdit->setText(u"1403/12/29"_s);
    ASSERT_TRUE(groups->SearchOptionOk());
    keep(main, u"period-trial-balance"_s);
    // Runs once on the spot and gives the row of account 1001, or -1 when the report has none; the
    // assertion below stops the test before that value is used as a row.
    const int general = [&] {
        for (int r = 0; r < groups->rows().rowCount(); ++r)
            if (groups->rows().value(r, u"Acc_Code"_s).toString() == u"1001")
                return r;
        return -1;
    }();
    ASSERT_GE(general, 0);
    groups->View1->setCurrentIndex(groups->rows().index(general, 0));
    // The same key event serves the later reports too, each time sent directly to the list or grid
    // concerned.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(groups->View1, &enter);
    processEventsFor(30);
    auto* generals = qobject_cast<finreports::TFRepTarazDovree*>(main->FindMdiForm(u"FRepTarazDovree_KM"_s));
    ASSERT_NE(generals, nullptr);
    EXPECT_EQ(generals->chosenCode(), u"1001"_s);
    EXPECT_GT(generals->rows().rowCount(), 0);
    keep(main, u"period-trial-balance-general"_s);
    generals->View1->setCurrentIndex(generals->rows().index(0, 0));
    answered.clear();
    generals->OpenLedger();
    processEventsFor(30);
    // Until the ledger books are in the program the road ends at their message.
    EXPECT_TRUE(main->FindMdiForm(u"FRepMoein"_s) != nullptr ||
                answered == QStringList{FunctionNotAvailableText()})
        << answered.join(u" | "_s).toStdString();
    answered.clear();
    // Nothing is ticked in the voucher panel, so the confirmation must be refused with a single
    // message and leave the panel to be closed by hand.
    generals->chooseSelectedVouchers();
    EXPECT_FALSE(generals->confirmVouchers());
    EXPECT_EQ(answered, QStringList{u"هیچ سندی انتخاب نشده است."_s});
    generals->closeVoucherPanel();
    // Closed here so that the form of the same name found after the trial balance is the one
    // opened from there. The pointer is not used again until it has been looked up anew.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(generals->parentWidget()))
        sub->close();
    processEventsFor(10);

    answered.clear();
    trialAction->trigger();
    processEventsFor(30);
    auto* trial = qobject_cast<finreports::TFTarazAzmayesh*>(main->FindMdiForm(u"FTarazAzmayesh"_s));
    ASSERT_NE(trial, nullptr);
    trial->ComboBox1->setCurrentIndex(1);
    // Choosing an index in code does not open or close the drop-down list, so what the form does
    // when the list closes is called here.
    trial->LevelListClosed();
    trial->AzEdit->setText(u"1403/01/01"_s);
    trial->TaEdit->setText(u"1403/12/29"_s);
    ASSERT_TRUE(trial->SearchOptionOk());
    keep(main, u"trial-balance"_s);
    // If no row carries 1001, nothing is selected here; the check of the chosen code further down
    // would then show it.
    for (int r = 0; r < trial->rows().rowCount(); ++r)
        if (trial->rows().value(r, u"Acc_Code"_s).toString() == u"1001")
            trial->cxGrid1->setCurrentIndex(trial->rows().index(r, 0));
    QApplication::sendEvent(trial->cxGrid1, &enter);
    processEventsFor(30);
    generals = qobject_cast<finreports::TFRepTarazDovree*>(main->FindMdiForm(u"FRepTarazDovree_KM"_s));
    ASSERT_NE(generals, nullptr);
    // The group is not given by the user on this way in: for account 1001 the form is expected to
    // have group 1.
    EXPECT_EQ(generals->GAccCode, u"1"_s);
    EXPECT_EQ(generals->chosenCode(), u"1001"_s);
    EXPECT_TRUE(answered.isEmpty()) << answered.join(u" | "_s).toStdString();

    // ---- The current trial balance: a group, Enter down to the subsidiary - detail form, "+" to the
    // detail ledger and a voucher; selected vouchers; print and export. Then the six columns: a level, the
    // range, Enter into the period form.
    QAction* currentAction = nullptr;
    QAction* sixAction = nullptr;
    for (QAction* command : ribbonCommands(*main)) {
        if (command->objectName() == u"Rep_TarazJari_GK")
            currentAction = command;
        if (command->objectName() == u"Taraz_Dovree")
            sixAction = command;
    }
    ASSERT_NE(currentAction, nullptr);
    ASSERT_NE(sixAction, nullptr);
    const QString exported = scratch.filePath(u"current-trial"_s); // the format adds its suffix
    // Accepts a file dialog with the prepared name, so an export can run to its end; other dialogs
    // are recorded and closed or cancelled as before.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* save = qobject_cast<QFileDialog*>(&d)) {
            save->selectFile(exported);
            return QDialog::Accepted;
        }
        answered << (qobject_cast<TMsgDlgForm*>(&d) ? messageOf(d)
                                                    : QString::fromLatin1(d.metaObject()->className()));
        return qobject_cast<TMsgDlgForm*>(&d) ? int(MrClose) : int(QDialog::Rejected);
    };
    // Gives the first row with exactly this account code, or -1. Callers check for a row before
    // they use it, as -1 would give an invalid index.
    const auto rowOfCode = [](const finreports::ReportRows& rows, const QString& code) {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, u"Acc_Code"_s).toString() == code)
                return r;
        return -1;
    };
    answered.clear();
    currentAction->trigger();
    processEventsFor(30);
    auto* currentGroups = qobject_cast<finreports::TFRepTarazJari*>(main->FindMdiForm(u"FRepTarazJari_GK"_s));
    ASSERT_NE(currentGroups, nullptr);
    EXPECT_EQ(currentGroups->windowTitle(), u"تراز جاري گروه - کل"_s);
    ASSERT_TRUE(currentGroups->P_Code->isVisible());
    currentGroups->P_Code->List->setCurrentIndex(currentGroups->P_Code->rows()->index(
        currentGroups->P_Code->rows()->findRow(u"Acc_Code"_s, u"1"_s), 0));
    // Enter is sent to the panel's list here, where the period report called select() directly, so
    // the keyboard way of choosing is covered as well.
    QApplication::sendEvent(currentGroups->P_Code->List, &enter);
    ASSERT_EQ(currentGroups->chosenCode(), u"1"_s);
    keep(main, u"current-trial-balance"_s);
    ASSERT_GE(rowOfCode(currentGroups->rows(), u"1001"_s), 0);
    currentGroups->View1->setCurrentIndex(
        currentGroups->rows().index(rowOfCode(currentGroups->rows(), u"1001"_s), 0));
    QApplication::sendEvent(currentGroups->View1, &enter);
    processEventsFor(30);
    auto* currentGenerals =
        qobject_cast<finreports::TFRepTarazJari*>(main->FindMdiForm(u"FRepTarazJari_KM"_s));
    ASSERT_NE(currentGenerals, nullptr);
    EXPECT_EQ(currentGenerals->chosenCode(), u"1001"_s);
    const int cashRow = rowOfCode(currentGenerals->rows(), u"10010001"_s);
    ASSERT_GE(cashRow, 0);
    // The expense posted from the form credited the cash box 1001000100001, and that amount has to
    // appear in its subsidiary account 10010001.
    EXPECT_GT(currentGenerals->rows().value(cashRow, u"Bestan"_s).toLongLong(), 0)
        << "the expense paid in cash";
    currentGenerals->View1->setCurrentIndex(currentGenerals->rows().index(cashRow, 0));
    QApplication::sendEvent(currentGenerals->View1, &enter);
    processEventsFor(30);
    auto* currentDetails =
        qobject_cast<finreports::TFRepTarazJari*>(main->FindMdiForm(u"FRepTarazJari_MT"_s));
    ASSERT_NE(currentDetails, nullptr);
    EXPECT_EQ(currentDetails->chosenCode(), u"10010001"_s);
    const int cashBox = rowOfCode(currentDetails->rows(), u"1001000100001"_s);
    ASSERT_GE(cashBox, 0);
    keep(main, u"current-trial-balance-detail"_s);
    currentDetails->View1->setCurrentIndex(currentDetails->rows().index(cashBox, 0));
    // The plus of the main keyboard, without the keypad modifier that the voucher editor's test
    // used.
    QKeyEvent plusKey(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, u"+"_s);
    QApplication::sendEvent(currentDetails->View1, &plusKey);
    processEventsFor(30);
    auto* detailBook = qobject_cast<finreports::TLedgerBook*>(main->FindMdiForm(u"FRepTafzil"_s));
    ASSERT_NE(detailBook, nullptr) << answered.join(u" | "_s).toStdString();
    // No range is typed for this book: opened from the report, it must already hold its lines.
    ASSERT_GT(detailBook->rows().rowCount(), 0);
    detailBook->cxGrid1->setCurrentIndex(detailBook->rows().index(0, 0));
    detailBook->DrillDown();
    processEventsFor(30);
    EXPECT_NE(main->FindMdiForm(u"FSanad"_s), nullptr) << answered.join(u" | "_s).toStdString();
    keep(main, u"current-trial-balance-voucher"_s);

    answered.clear();
    currentDetails->chooseSelectedVouchers();
    ASSERT_GT(currentDetails->S_Panel->rowCount(), 0);
    EXPECT_FALSE(currentDetails->confirmVouchers());
    EXPECT_EQ(answered, QStringList{u"هیچ سندی انتخاب نشده است."_s});
    // The same confirmation as before, now with one voucher ticked: it succeeds and leaves a
    // selection behind.
    currentDetails->S_Panel->setTicked(0, true);
    EXPECT_TRUE(currentDetails->confirmVouchers());
    EXPECT_FALSE(currentDetails->voucherSelection().isEmpty());
    answered.clear();
    currentDetails->Print();
    processEventsFor(30);
    // Printing may give other messages here; what is ruled out is the one about a report file that
    // was not found.
    for (const QString& said : answered)
        EXPECT_FALSE(said.startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s)) << said.toStdString();
    EXPECT_TRUE(currentDetails->ExportGrid(gridkit::GridExportFormat::Spreadsheet));
    // The suffix is left open, but exactly one file with the chosen name must have been written.
    EXPECT_EQ(QDir(scratch.path()).entryList({u"current-trial.*"_s}, QDir::Files).size(), 1);

    answered.clear();
    sixAction->trigger();
    processEventsFor(30);
    auto* six = qobject_cast<finreports::TFTarazSix*>(main->FindMdiForm(u"FTarazSix"_s));
    ASSERT_NE(six, nullptr);
    ASSERT_TRUE(six->PSearchOption->isVisible());
    six->ComboBox1->setCurrentIndex(1);
    six->LevelListClosed();
    six->AzEdit->setText(u"1403/01/01"_s);
    six->TaEdit->setText(u"1403/12/29"_s);
    ASSERT_TRUE(six->SearchOptionOk());
    keep(main, u"six-column-trial-balance"_s);
    ASSERT_GE(rowOfCode(six->rows(), u"1001"_s), 0);
    six->cxGrid1->setCurrentIndex(six->rows().index(rowOfCode(six->rows(), u"1001"_s), 0));
    // The period form opened from the trial balance is still there. It is closed first, so that
    // the one found after Enter was opened by the six columns.
    if (QWidget* open = main->FindMdiForm(u"FRepTarazDovree_KM"_s))
        qobject_cast<QMdiSubWindow*>(open->parentWidget())->close();
    processEventsFor(10);
    QApplication::sendEvent(six->cxGrid1, &enter);
    processEventsFor(30);
    generals = qobject_cast<finreports::TFRepTarazDovree*>(main->FindMdiForm(u"FRepTarazDovree_KM"_s));
    ASSERT_NE(generals, nullptr);
    EXPECT_EQ(generals->chosenCode(), u"1001"_s);
    // The range typed in the six columns has to go along to the period form, not just the account.
    EXPECT_EQ(generals->LB_AzDate->text(), u"1403/01/01"_s);
    EXPECT_TRUE(answered.isEmpty()) << answered.join(u" | "_s).toStdString();
    {

    // ---- The account book (Ctrl+F9): the cash box's book over the road's days, a tick stored and seen again
    // after F5, the unreconciled view, a drill-down to the voucher, print and export.
    QAction* accountBook = commandNamed(u"RepDaftarHesab"_s);
    ASSERT_NE(accountBook, nullptr);
    EXPECT_EQ(accountBook->shortcut(), QKeySequence(u"Ctrl+F9"_s));
    answered.clear();
    accountBook->trigger();
    processEventsFor(30);
    auto* daftar = qobject_cast<finreports::TFRepDaftarHesab*>(main->FindMdiForm(u"FRepDaftarHesab"_s));
    ASSERT_NE(daftar, nullptr);
    ASSERT_TRUE(daftar->P_code->isVisible());
    daftar->P_code->SEdit3->setText(u"1001000100001"_s);
    daftar->P_code->select();
    ASSERT_TRUE(daftar->PSearchOption->isVisible());
    // The detail code alone was typed; the subsidiary account above it must have been worked out
    // from it.
    EXPECT_EQ(daftar->LbCodeMoein->text(), u"10010001"_s);
    // From the day of voucher 9001 up to today, so that the cash payment posted by the road falls
    // inside the range.
    daftar->AzEdit->setText(DateToSolarStr(bookDay));
    daftar->TaEdit->setText(DateToSolarStr(QDate::currentDate()));
    ASSERT_TRUE(daftar->SearchOptionOk());
    // Kept as the measure for the unreconciled view, which must show one line fewer once a line
    // has been ticked.
    const int cashLines = daftar->rows().rowCount();
    ASSERT_GE(cashLines, 1);
    EXPECT_TRUE(daftar->cxPageControl1->isTabEnabled(1));
    daftar->cxCheckBox1->setChecked(true);
    ASSERT_TRUE(daftar->reconciling()) << answered.join(u" | "_s).toStdString();
    // The tick is set through the model in the first column, as a click on the check box would do,
    // and this change is what should enable the button that stores it.
    ASSERT_TRUE(daftar->rows().setData(daftar->rows().index(0, 0), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(daftar->Button2->isEnabled());
    daftar->Button2->click();
    // Reads the book anew, so a tick seen afterwards comes from what was stored and not from the
    // grid's memory.
    ASSERT_TRUE(daftar->SearchOptionOk());
    EXPECT_TRUE(daftar->rows().checked(0, u"RecVerify"_s)) << "the stored tick comes back after F5";
    daftar->DisplayKind[1]->setChecked(true);
    // The choice of the view and the refresh are two steps; the row count is read after the
    // second.
    daftar->refreshView();
    EXPECT_EQ(daftar->rows().rowCount(), cashLines - 1) << "the unreconciled view leaves the ticked line out";
    daftar->DisplayKind[0]->setChecked(true);
    daftar->refreshView();
    processEventsFor(20);
    keep(main, u"account-book"_s);
    // The second column is chosen, since the first holds the tick.
    daftar->cxGrid1->setCurrentIndex(daftar->rows().index(0, 1));
    daftar->DrillDown();
    processEventsFor(30);
    EXPECT_NE(main->FindMdiForm(u"FSanad"_s), nullptr) << "the voucher opened from the account book";
    EXPECT_TRUE(answered.isEmpty()) << answered.join(u" | "_s).toStdString();
    daftar->Print();
    processEventsFor(30);
    EXPECT_FALSE(answered.contains(report::NothingToPrintText())) << answered.join(u" | "_s).toStdString();
    const QString exported = scratch.filePath(u"account-book"_s);
    // Replaces the former handler, whose file name belongs to the spreadsheet export. The block
    // around this part lets the new name and the old one exist side by side, and this lambda
    // captures the new one.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* save = qobject_cast<QFileDialog*>(&d)) {
            save->selectFile(exported);
            return int(QDialog::Accepted);
        }
        answered << (qobject_cast<TMsgDlgForm*>(&d) ? messageOf(d)
                                                    : QString::fromLatin1(d.metaObject()->className()));
        return qobject_cast<TMsgDlgForm*>(&d) ? int(MrClose) : int(QDialog::Rejected);
    };
    answered.clear();
    EXPECT_TRUE(daftar->ExportGrid(gridkit::GridExportFormat::Text)) << answered.join(u" | "_s).toStdString();
    // The name was given without a suffix, so the text export must have added .txt itself.
    EXPECT_TRUE(QFile::exists(exported + u".txt"_s));
    }
}

} // namespace
