#include "MainFormFixture.h"

#include "core/access/UAccess.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM_Outlet.h"
#include "server/company/ShortcutOperations.h"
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

    // The key of an operation's row (a new row for a number the year has none of); the table is reopened
    // so the key handler reads it.
    void addShortcut(int shortId, int key, bool ctrl = false, bool alt = false, bool shift = false)
    {
        const engine::Params params{{u"Id"_s, shortId},
                                    {u"Key"_s, key},
                                    {u"Ctrl"_s, ctrl ? 1 : 0},
                                    {u"Alt"_s, alt ? 1 : 0},
                                    {u"Shift"_s, shift ? 1 : 0}};
        engine::Connection& c = FDM1->MSConnection1->engineConnection();
        if (c.scalar(uR"sql(SELECT COUNT(*) FROM ShortCut WHERE ShortID = :Id)sql"_s, {{u"Id"_s, shortId}})
                .toInt() == 0)
            c.exec(uR"sql(INSERT INTO ShortCut (ShortID) VALUES (:Id))sql"_s, {{u"Id"_s, shortId}});
        c.exec(uR"sql(
            UPDATE ShortCut SET KeyValue = :Key, IsCtrl = :Ctrl, IsAlt = :Alt, IsShift = :Shift
            WHERE ShortID = :Id)sql"_s,
               params);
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
    addShortcut(10, kF5);                    // plain F5: NewGuys
    addShortcut(11, kF5 + 1, /*ctrl*/ true); // Ctrl+F6: NewBank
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

TEST_P(MainShortcutsTest, EveryMatchingRowRunsInNumberOrder)
{
    grantDefinitions();
    addShortcut(12, kF5); // NewCash
    addShortcut(10, kF5); // NewGuys
    addShortcut(99, kF5); // no operation: handled, runs nothing
    EXPECT_TRUE(shell::RunShortcutKey(*f.form, kF5, false, false, false));
    EXPECT_EQ(order, (QStringList{u"TFGuys"_s, u"TFSandogh"_s}));
}

TEST_P(MainShortcutsTest, KeyNeverOpensWhatTheMenuWouldRefuse)
{
    addShortcut(10, kF5);
    addShortcut(41, kF5 + 1);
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
    addShortcut(10, kF5);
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
    addShortcut(10, 0x47 /* G */, /*ctrl=*/true);
    // Ctrl with the key that gives "ل" under the Persian layout is Ctrl+G.
    QKeyEvent press(QEvent::KeyPress, 0x0644, Qt::ControlModifier, u"ل"_s);
    QApplication::sendEvent(f.form->mdiArea(), &press);
    EXPECT_EQ(order, QStringList{u"TFGuys"_s});
}

TEST_P(MainShortcutsTest, EveryOperationRunsAnActionItsSeededRowIsNamedAfter)
{
    const engine::ResultSet rows = FDM1->MSConnection1->engineConnection().query(
        uR"sql(SELECT ShortID, MenuName FROM ShortCut ORDER BY ShortID)sql"_s);
    QHash<int, QString> names;
    for (const engine::Row& r : rows.rows)
        names.insert(r.value(0).toInt(), r.value(1).toString());
    for (const server::company::ShortcutOperation& op : server::company::ShortcutOperations()) {
        SCOPED_TRACE(op.action);
        QAction* action = f.form->action(QString::fromLatin1(op.action));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(names.contains(op.shortId));
        // Actions without a caption of their own (opened only by their keys) keep the form's title.
        if (!action->text().isEmpty()) {
            EXPECT_EQ(names.value(op.shortId), action->text().remove(u'&').trimmed());
        }
    }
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

OUTLET_ON_FORM_ENGINES(MainShortcutsTest);

} // namespace
