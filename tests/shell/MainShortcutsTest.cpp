#include "MainFormFixture.h"

#include "core/access/UAccess.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM_Outlet.h"
#include "shell/MainActions.h"
#include "shell/MainShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;

using testsupport::MainFormFixture;

namespace
{

constexpr int kF5 = 0x74;

class MainShortcutsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        f.addActiveCompany();
        f.connectFDM1();
        FDM_Outlet = outlet.get();
        f.createForm();
        shell::InstallMainActions(*f.form);
        for (const char* form : {"TFGuys", "TFBank", "TFSandogh"})
            RegisterFormClass(QString::fromLatin1(form), [this, form](QWidget* owner) -> QWidget* {
                order << QString::fromLatin1(form);
                return new QWidget(owner);
            });
        f.registerDialog(u"TFOption_App"_s);
        CurrentAccess = ResetAccessRecord();
        IsAdminGroup = 0;
    }

    void TearDown() override
    {
        for (const char* form : {"TFGuys", "TFBank", "TFSandogh"})
            UnregisterForm(QString::fromLatin1(form));
        f.form->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CurrentAccess = ResetAccessRecord();
        IsAdminGroup = 0;
        FDM_Outlet = nullptr;
    }

    // A row of the user's shortcut table; the table is reopened so the key handler reads it.
    void addShortcut(const QString& shortId, int key, bool ctrl = false, bool alt = false, bool shift = false)
    {
        TMSQuery q(*FDM1->MSConnection1);
        q.setSqlText(uR"(INSERT INTO ShortCut (ShortID, SC_Key, SC_Ctrl, SC_Alt, SC_Shift)
                                       VALUES (:ShortID, :SC_Key, :SC_Ctrl, :SC_Alt, :SC_Shift))"_s);
        q.setParam(u"ShortID"_s, shortId);
        q.setParam(u"SC_Key"_s, key);
        q.setParam(u"SC_Ctrl"_s, ctrl ? 1 : 0);
        q.setParam(u"SC_Alt"_s, alt ? 1 : 0);
        q.setParam(u"SC_Shift"_s, shift ? 1 : 0);
        q.execSql();
        FDM1->TShortCut->close();
        FDM1->TShortCut->open();
    }

    void grantDefinitions()
    {
        CurrentAccess.F_Guys.insert(TypeItem::TI_View);
        CurrentAccess.F_Bank.insert(TypeItem::TI_View);
        CurrentAccess.F_Sandogh.insert(TypeItem::TI_View);
    }

    MainFormFixture f{GetParam()};
    std::unique_ptr<TFDM_Outlet> outlet = std::make_unique<TFDM_Outlet>();
    QStringList order;
};

TEST_P(MainShortcutsTest, RowMatchesItsKeyAndTheModifiersItAsksFor)
{
    grantDefinitions();
    addShortcut(u"10"_s, kF5);                    // plain F5: NewGuys
    addShortcut(u"11"_s, kF5 + 1, /*ctrl*/ true); // Ctrl+F6: NewBank
    const struct {
        const char* what;
        int key;
        bool ctrl, alt, shift;
        bool handled;
        QStringList opened;
    } cases[] = {
        {"plain F5", kF5, false, false, false, true, {u"TFGuys"_s}},
        {"Ctrl+F5 matches the plain row", kF5, true, false, false, true, {u"TFGuys"_s}},
        {"F6 without the Ctrl its row asks for", kF5 + 1, false, false, true, false, {}},
        {"Ctrl+F6", kF5 + 1, true, false, false, true, {u"TFBank"_s}},
        {"a key of no row", 0x41, true, false, false, false, {}},
        {"only the low 8 bits of the key count", kF5 + 0x100, false, false, false, true, {u"TFGuys"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        order.clear();
        f.form->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shell::RunShortcutKey(*f.form, c.key, c.ctrl, c.alt, c.shift), c.handled);
        EXPECT_EQ(order, c.opened);
    }
}

TEST_P(MainShortcutsTest, EveryMatchingRowRunsInTableOrder)
{
    grantDefinitions();
    addShortcut(u"12"_s, kF5); // NewCash
    addShortcut(u"10"_s, kF5); // NewGuys
    addShortcut(u"99"_s, kF5); // no operation: handled, runs nothing
    EXPECT_TRUE(shell::RunShortcutKey(*f.form, kF5, false, false, false));
    EXPECT_EQ(order, (QStringList{u"TFSandogh"_s, u"TFGuys"_s}));
}

TEST_P(MainShortcutsTest, KeyNeverOpensWhatTheMenuWouldRefuse)
{
    addShortcut(u"10"_s, kF5);
    addShortcut(u"41"_s, kF5 + 1);
    // No right: the action's own refusal, as from the menu.
    f.dialogs.answer(MrClose);
    EXPECT_TRUE(shell::RunShortcutKey(*f.form, kF5, false, false, false));
    EXPECT_EQ(f.texts(), QStringList{NoAccessText()});
    EXPECT_TRUE(order.isEmpty());

    // The program settings are the administrators'.
    f.dialogs.runner().clearShown();
    f.dialogs.answer(MrClose);
    shell::RunShortcutKey(*f.form, kF5 + 1, false, false, false);
    EXPECT_EQ(f.texts(), QStringList{NoAccessText()});
    EXPECT_EQ(f.created.value(u"TFOption_App"_s), 0);

    // With the right, but the entry disabled (a closed year) or hidden by the rights: nothing runs.
    grantDefinitions();
    QAction* guys = f.form->action(u"NewGuys"_s);
    guys->setEnabled(false);
    shell::RunShortcutKey(*f.form, kF5, false, false, false);
    guys->setEnabled(true);
    guys->setVisible(false);
    shell::RunShortcutKey(*f.form, kF5, false, false, false);
    guys->setVisible(true);
    EXPECT_TRUE(order.isEmpty());

    // A menu above the entry hidden as a whole: the program options for a group that may not see them.
    IsAdminGroup = 1;
    QMenu* options = f.form->menuBar()->findChild<QMenu*>(u"ProgramOptionsMenu"_s);
    ASSERT_NE(options, nullptr);
    options->menuAction()->setVisible(false);
    shell::RunShortcutKey(*f.form, kF5 + 1, false, false, false);
    EXPECT_EQ(f.created.value(u"TFOption_App"_s), 0);
    options->menuAction()->setVisible(true);
    f.recordNextDialog(QDialog::Rejected);
    shell::RunShortcutKey(*f.form, kF5 + 1, false, false, false);
    EXPECT_EQ(f.created.value(u"TFOption_App"_s), 1);
}

TEST_P(MainShortcutsTest, KeysReachTheHandlerOnlyWhileTheTableIsOpen)
{
    grantDefinitions();
    shell::InstallMainShortcuts(*f.form);
    addShortcut(u"10"_s, kF5);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(f.form->mdiArea(), &press);
    EXPECT_EQ(order, QStringList{u"TFGuys"_s});

    FDM1->TShortCut->close();
    order.clear();
    f.form->mdiArea()->closeAllSubWindows();
    EXPECT_FALSE(shell::RunShortcutKey(*f.form, kF5, false, false, false));
    QKeyEvent again(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(f.form->mdiArea(), &again);
    EXPECT_TRUE(order.isEmpty());
}

TEST_P(MainShortcutsTest, CtrlKeysActByTheirPlaceUnderThePersianLayout)
{
    grantDefinitions();
    shell::InstallMainShortcuts(*f.form);
    addShortcut(u"10"_s, 0x47 /* G */, /*ctrl=*/true);
    // Ctrl with the key that gives "ل" under the Persian layout is Ctrl+G.
    QKeyEvent press(QEvent::KeyPress, 0x0644, Qt::ControlModifier, u"ل"_s);
    QApplication::sendEvent(f.form->mdiArea(), &press);
    EXPECT_EQ(order, QStringList{u"TFGuys"_s});
}

TEST(MainShortcutKeys, QtKeysBecomeTheStoredKeyCodes)
{
    const struct {
        int qtKey;
        int vk;
    } cases[] = {{Qt::Key_F1, 0x70},     {Qt::Key_F12, 0x7B},    {Qt::Key_A, 0x41}, {Qt::Key_7, 0x37},
                 {Qt::Key_Delete, 0x2E}, {Qt::Key_Return, 0x0D}, {Qt::Key_Shift, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(shell::VirtualKeyOf(c.qtKey), c.vk) << c.qtKey;
    // Every operation number names an action of the table or one of the main form's own.
    for (int id = 0; id < 70; ++id) {
        const QString name = shell::ShortcutActionName(id);
        if (name.isEmpty())
            continue;
        const bool own = QStringList{u"ExitApp"_s, u"backup"_s, u"About"_s, u"LockApp"_s}.contains(name);
        EXPECT_TRUE(own || shell::FindMainAction(name)) << id;
    }
}

OUTLET_ON_ALL_ENGINES(MainShortcutsTest);

} // namespace
