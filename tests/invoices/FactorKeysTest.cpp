// The invoice form's key table and command table on SQLite (neither touches the engine): each key and the
// action it reaches in the form's states, every entry reached by its own key, a press matching two groups
// running both, the line keys resting on the award lines; every command in its place, order and caption.
#include "ItemDetailsFixture.h"

#include "core/data/UDM1.h"
#include "core/ui/ListRows.h"
#include "invoices/FactorKeys.h"
#include "invoices/FactorSideCommands.h"
#include "invoices/UFactor.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace factor_keys_test
{

using invoices::FactorKeyAction;
using Actions = QVector<FactorKeyAction>;

// Tests here work at two levels. matched() asks the key table which entries a press would reach
// and runs nothing, while press() and HandleFactorKey carry the action out on the form. Both work
// on the same form, which SetUp builds on a temporary sales invoice with two lines and which
// TearDown destroys. The rights, the pending call and the selected kind are globals, so they are
// set before the form is constructed.
class FactorKeysTest : public ItemDetailsFixture
{
protected:
    void SetUp() override
    {
        ItemDetailsFixture::SetUp();
        CurrentAccess.F_FO_Access.insert(TypeAmaliat::FA_New);
        // An empty call replaces whatever an earlier test left in this global.
        FactorCall = TPropertyFactor{};
        // Both flags go on the one item that the two lines share, so either line can serve the
        // expiry key and the serial key.
        exec(uR"sql(UPDATE KalaId SET Exp_Flag = 1, Serial_flag = 1 WHERE K_Code = :K)sql"_s,
             {{u"K"_s, kModel}});
        // The kind is chosen before the data sets are connected and the form is built, since this
        // suite expects a sales form.
        FDM1->Selected_Factor_Kind = F_Fo;
        FDM1->ConnectFDM1DataSet();
        form = std::make_unique<TFFactor>();
        form->cxLookupAnbar->setCurrentIndex(form->cxLookupAnbar->findData(kFree));
        // Two lines of the tracked item, the second named for the search.
        exec(uR"sql(UPDATE KalaId SET K_Name1 = 'کالاي طرح دار' WHERE K_Code = :K)sql"_s, {{u"K"_s, kModel}});
        // The rows hang on the form's own TmpFaktorID, so they can be inserted only once the form
        // exists. They are written straight to the table, past the form, which is why RefreshLines
        // has to follow.
        for (int row : {701, 702})
            exec(uR"sql(INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif)
                        VALUES (:R, :H, 'F', :A, :K, 1, 10000000, 0))sql"_s,
                 {{u"R"_s, row}, {u"H"_s, form->TmpFaktorID}, {u"A"_s, kFree}, {u"K"_s, kModel}});
        form->RefreshLines();
        // Row 0 is made current so that the search test can tell a move: it expects to end on row
        // 1.
        form->TvKala->setCurrentIndex(form->lineRows()->index(0, 0));
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down, because it works on the data that
        // fixture set up.
        form.reset();
        ItemDetailsFixture::TearDown();
    }
    // Every section of the line tool bar enabled and in its place, whatever this business shows.
    void sectionsTakeClicks(bool on)
    {
        auto* bar = form->findChild<QToolBar*>(u"LineSections"_s);
        // Actions whose widget is not a tool button are passed over by the cast. The button is
        // enabled or disabled itself, but shown or hidden through its action, because a QToolBar
        // governs its widgets' visibility that way. With false, a section is both disabled and out
        // of sight.
        for (QAction* a : bar->actions())
            if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
                b->setEnabled(on);
                a->setVisible(on);
            }
    }
    // Keeps the order in which MatchFactorKeys returns the entries. QVector compares element by
    // element, so a case expecting two actions also fixes which of them comes first.
    Actions matched(const QObject* focus, int key, Qt::KeyboardModifiers mods) const
    {
        Actions out;
        for (const invoices::FactorKeyEntry* e : invoices::MatchFactorKeys(*form, focus, key, mods))
            out << e->action;
        return out;
    }
    // A key of the form, as its shortcut runs it.
    void press(const QKeySequence& key)
    {
        int found = 0;
        // findChildren goes down the whole widget tree, so the parent check leaves out shortcuts
        // that belong to child widgets with the same key.
        for (QShortcut* s : form->findChildren<QShortcut*>())
            if (s->key() == key && s->parent() == form.get()) {
                ++found;
                // Emitting the signal runs the connected slots at once, with no need for the
                // window to be active or to hold the focus.
                emit s->activated();
            }
        // Exactly one shortcut must carry the key: 0 means it was not installed on the form, and 2
        // means the action has just run twice.
        EXPECT_EQ(found, 1) << key.toString().toStdString();
    }

    std::unique_ptr<TFFactor> form;
};

// Looks keys up without running them, so no dialog has to be scripted. An empty expected list
// means that the press reaches no entry at all.
TEST_P(FactorKeysTest, EachKeyReachesItsActionInTheFormsState)
{
    enum class At { Form, CodeBox, Lines };
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        Actions expected;
        // The defaults describe the commonest state: focus on the lines, the item page in front,
        // no proforma, sections on. A row that stops after its expected actions is tried in that
        // state.
        At at = At::Lines;
        bool awards = false, proforma = false, sections = true;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                                alt = Qt::AltModifier;
    using A = FactorKeyAction;
    // The trailing values are read in the order of the fields. In "Ctrl+P issuing proformas",
    // At::Lines, false, true gives awards = false and proforma = true, and sections stays true.
    // Modifiers have to match as a set, so Ctrl+Shift+Q reaches BasketOfKey but adding Alt reaches
    // nothing; the keypad modifier is the exception and makes no difference to Ctrl+1.
    const Case cases[] = {
        {"Esc", Qt::Key_Escape, none, {A::Close}},
        {"Ctrl+S", Qt::Key_S, ctrl, {A::Issue}},
        {"Ctrl+S issuing proformas", Qt::Key_S, ctrl, {}, At::Lines, false, true},
        {"Ctrl+P", Qt::Key_P, ctrl, {A::IssuePrint}},
        {"Ctrl+P issuing proformas", Qt::Key_P, ctrl, {}, At::Lines, false, true},
        {"Shift+P on the lines", Qt::Key_P, shift, {A::IssuePrintSpecial}},
        {"Shift+P in the code box", Qt::Key_P, shift, {}, At::CodeBox},
        {"Alt+Shift+S", Qt::Key_S, alt | shift, {A::IssueFax}},
        {"Shift+S on the lines", Qt::Key_S, shift, {A::IssueIntoVoucher}},
        {"Shift+S in the code box", Qt::Key_S, shift, {}, At::CodeBox},
        {"Alt+S", Qt::Key_S, alt, {A::KindMenu}},
        {"Ctrl+F3", Qt::Key_F3, ctrl, {A::CounterParty}},
        {"F3", Qt::Key_F3, none, {A::DeleteLine}},
        {"Shift+F4", Qt::Key_F4, shift, {A::OtherMenu}},
        {"F4", Qt::Key_F4, none, {A::EditLine}},
        {"Ctrl+F2", Qt::Key_F2, ctrl, {A::FocusWarehouse}},
        {"Shift+F2", Qt::Key_F2, shift, {A::AddBasket}},
        {"Shift+F2 on the award lines", Qt::Key_F2, shift, {}, At::Lines, true},
        {"F2", Qt::Key_F2, none, {A::AddItem}},
        {"F2 on the award lines", Qt::Key_F2, none, {}, At::Lines, true},
        {"F9", Qt::Key_F9, none, {A::Statement}},
        {"Shift+F5", Qt::Key_F5, shift, {A::DetailsOrBarcode}},
        {"Shift+F5 on the award lines", Qt::Key_F5, shift, {}, At::Lines, true},
        {"Shift+F8", Qt::Key_F8, shift, {A::SerialRows}},
        {"Shift+F8 without its section", Qt::Key_F8, shift, {}, At::Lines, false, false, false},
        {"Shift+F6", Qt::Key_F6, shift, {A::ModelRows}},
        {"Shift+F6 without its section is F6",
         Qt::Key_F6,
         shift,
         {A::FocusDescription},
         At::Lines,
         false,
         false,
         false},
        {"F6", Qt::Key_F6, none, {A::FocusDescription}},
        {"Shift+F7: two groups", Qt::Key_F7, shift, {A::ExpiryRows, A::SearchLines}},
        {"Shift+F7 on the award lines", Qt::Key_F7, shift, {A::SearchLines}, At::Lines, true},
        {"F7", Qt::Key_F7, none, {A::SearchLines}},
        {"F7 in the code box", Qt::Key_F7, none, {A::SearchLines}, At::CodeBox},
        {"Ctrl+1", Qt::Key_1, ctrl, {A::SearchPage}},
        {"Ctrl with numeric-pad 1", Qt::Key_1, ctrl | Qt::KeypadModifier, {A::SearchPage}},
        {"Ctrl+2", Qt::Key_2, ctrl, {A::DetailPage}},
        {"Ctrl+Shift+Q", Qt::Key_Q, ctrl | shift, {A::BasketOfKey}},
        {"Ctrl+Shift with a Persian letter", 0x0628, ctrl | shift, {A::BasketOfKey}},
        {"Ctrl+Shift+Alt+Q", Qt::Key_Q, ctrl | shift | alt, {}},
        {"Ctrl+Shift+1", Qt::Key_1, ctrl | shift, {}},
        {"Ctrl+Q", Qt::Key_Q, ctrl, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Page, mode and sections are set anew for each case, so a case does not depend on the one
        // before it and rows can be added or moved freely.
        form->PageLines->setCurrentIndex(c.awards ? form->PageLines->indexOf(form->TbAward) : 0);
        form->ProformaMode = c.proforma;
        sectionsTakeClicks(c.sections);
        const QObject* at = c.at == At::CodeBox ? static_cast<QObject*>(form->EdCode)
                            : c.at == At::Lines ? static_cast<QObject*>(form->TvKala)
                                                : form.get();
        EXPECT_EQ(matched(at, c.key, c.mods), c.expected);
    }
    form->ProformaMode = false;
}

// No entry is shadowed: with every condition met, each entry's own key reaches it in its group.
TEST_P(FactorKeysTest, EveryEntryIsReachedByItsOwnKey)
{
    sectionsTakeClicks(true);
    int lastGroup = 0;
    // Entries are taken by reference because the last check compares addresses; a copy would never
    // equal the pointer that the match returns.
    for (const invoices::FactorKeyEntry& e : invoices::FactorKeyTable()) {
        // An entry whose key is 0 is not tied to one key, so Q is used as its sample, here for the
        // trace and below for the match.
        SCOPED_TRACE(QKeySequence(QKeyCombination(e.modifiers, Qt::Key(e.key ? e.key : Qt::Key_Q)))
                         .toString()
                         .toStdString());
        // Group numbers may repeat or rise but not fall back. A table running 0, 0, 1, 3 passes,
        // while 0, 1, 0 fails at its third entry because 0 is less than 1.
        EXPECT_GE(e.group, lastGroup) << "a group's entries stand together";
        EXPECT_LE(e.group, 4);
        lastGroup = e.group;
        const auto found =
            invoices::MatchFactorKeys(*form, form->TvKala, e.key ? e.key : Qt::Key_Q, e.modifiers);
        // A press can match entries of several groups, as Shift+F7 does, so the result is narrowed
        // to this entry's group before the comparison.
        const auto mine = std::find_if(found.begin(), found.end(), [&e](const invoices::FactorKeyEntry* m) {
            return m->group == e.group;
        });
        // Has to stop the test here, because the next line dereferences the iterator.
        ASSERT_NE(mine, found.end());
        // Compares identity, not content: if an earlier entry of the group took the same press,
        // its address would turn up here instead.
        EXPECT_EQ(*mine, &e);
    }
}

TEST_P(FactorKeysTest, ShiftF7RunsTheExpiryRowsAndTheSearchOfTheNextGroup)
{
    sectionsTakeClicks(true);
    // Both lines are of the same item, so the text fits either of them. It is the flag set next
    // that sends the search past row 0.
    form->Edsearch->setText(u"طرح"_s);
    form->FindVlaueInRecord = true; // the first line was found before
    ScriptedDialogs dialogs;
    // Rejecting the dialog leaves the expiry rows alone, and the second group's action is still
    // expected to run afterwards.
    dialogs.answer(int(QDialog::Rejected)); // the expiry rows of the current line
    press(QKeySequence(Qt::SHIFT | Qt::Key_F7));
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(form->TvKala->currentIndex().row(), 1) << "the search went on to the second line";
}

// Shift+P opens the print settings of the issue; accepted, the settings stay on the form and the issue
// with printing runs (here refused by the invoice's checks: it has no party).
TEST_P(FactorKeysTest, ShiftPIssuesWithTheChosenPrintSettings)
{
    // The answers are used in the order they are given, one for each dialog that opens.
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"تنظيمات چاپ فاکتور"_s);
        return int(MrShareAccept);
    });
    dialogs.answer(MrOk); // the invoice's check
    dialogs.answer(MrOk); // the counter-party choice it then offers, not published in this fixture
    form->TvKala->setFocus();
    // The focus widget is passed explicitly because Shift+P depends on it: on the lines it issues,
    // in the code box it matches nothing. The true result says that the press was taken.
    EXPECT_TRUE(invoices::HandleFactorKey(*form, form->TvKala, Qt::Key_P, Qt::ShiftModifier));
    // At least two, since the counter-party choice may or may not show as a third dialog. The
    // assertion also guards the indexing of entries 0 and 1 below.
    ASSERT_GE(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, u"تنظيمات چاپ فاکتور"_s);
    EXPECT_EQ(dialogs.shown()[1].labels.value(0), u"لطفا\" طرف حساب فاکتور را انتخاب نماييد"_s)
        << "the issue with printing ran after the settings";
    EXPECT_TRUE(form->PrintOption.specialSettings);
    EXPECT_GE(form->PrintOption.copies, 1);
}

TEST_P(FactorKeysTest, F2AndShiftF2RestOnTheAwardLines)
{
    form->PageLines->setCurrentWidget(form->TbAward);
    {
        ScriptedDialogs none; // a picker would fail the test
        press(QKeySequence(Qt::Key_F2));
        press(QKeySequence(Qt::SHIFT | Qt::Key_F2));
        EXPECT_TRUE(none.shown().empty());
    }
    // Still the two lines from SetUp, so neither key added an item or a basket.
    EXPECT_EQ(form->lineCount(), 2);
    // On the item lines F2 opens the goods picker.
    form->PageLines->setCurrentIndex(0);
    ScriptedDialogs picker;
    picker.answer(int(QDialog::Rejected));
    press(QKeySequence(Qt::Key_F2));
    EXPECT_EQ(picker.shown().size(), 1u);
}

// One pass over the command table checks each action's caption and builds the expected content of
// each place; the menus actually built are then compared with those lists.
TEST_P(FactorKeysTest, TheButtonsAndMenusAreBuiltFromTheCommandTable)
{
    using invoices::CommandPlace;
    // What each place shows, in order, a separator as "-".
    QMap<CommandPlace, QStringList> expected;
    // The two submenus are found through the actions that open them. If one is missing, its
    // pointer stays null and shown() gives an empty list, which then differs from the expected
    // one.
    QMenu* sub[2] = {nullptr, nullptr};
    for (const invoices::FactorCommandEntry& e : invoices::FactorCommandTable()) {
        SCOPED_TRACE(e.name);
        auto* a = form->findChild<QAction*>(QString::fromLatin1(e.name));
        ASSERT_NE(a, nullptr);
        if (e.command != invoices::FactorCommand::LoadFromNote) // its caption is the kind's
            EXPECT_EQ(a->text(), QString::fromUtf8(e.caption));
        expected[e.place] << QString::fromLatin1(e.name);
        // The separator belongs after its entry: A, B with separatorAfter, then C is expected as
        // A, B, -, C.
        if (e.separatorAfter)
            expected[e.place] << u"-"_s;
        if (e.command == invoices::FactorCommand::ProformaSubMenu)
            sub[0] = a->menu();
        if (e.command == invoices::FactorCommand::OrderSubMenu)
            sub[1] = a->menu();
    }
    const auto shown = [](const QMenu* m) {
        QStringList out;
        for (const QAction* a : m ? m->actions() : QList<QAction*>{})
            out << (a->isSeparator() ? u"-"_s : a->objectName());
        return out;
    };
    EXPECT_EQ(shown(form->IssueMenu), expected[CommandPlace::IssueDropDown]);
    EXPECT_EQ(shown(form->IssuePrintMenu), expected[CommandPlace::PrintDropDown]);
    EXPECT_EQ(shown(form->OtherMenu), expected[CommandPlace::OtherMenu]);
    EXPECT_EQ(shown(sub[0]), expected[CommandPlace::ProformaMenu]);
    EXPECT_EQ(shown(sub[1]), expected[CommandPlace::OrderMenu]);
    // The drop-down arrows beside the two buttons must offer the same lists as the form's own
    // menus.
    EXPECT_EQ(shown(form->BtnIssueMenu->menu()), expected[CommandPlace::IssueDropDown]);
    EXPECT_EQ(shown(form->BtnIssuePrintMenu->menu()), expected[CommandPlace::PrintDropDown]);
    EXPECT_EQ(form->BtnIssue->text(), u"صدور Ctrl+S"_s);
    EXPECT_EQ(form->BtnIssuePrint->text(), u"صدور و چاپ Ctrl+P"_s);

    // The buttons' clicks are their commands: on an empty invoice each is refused by its first check.
    exec(u"DELETE FROM TmpDFactor WHERE Id = :H"_s, {{u"H"_s, form->TmpFaktorID}});
    // The rows were deleted behind the form's back, so it has to reload before it can see that the
    // invoice is empty.
    form->RefreshLines();
    for (const auto& [button, name] :
         {std::pair{form->BtnIssue, "Sodor_Factor"}, std::pair{form->BtnIssuePrint, "Sodor_Chap"}}) {
        SCOPED_TRACE(name);
        int ran = 0;
        QObject::connect(form->findChild<QAction*>(QString::fromLatin1(name)), &QAction::triggered,
                         form.get(), [&ran] { ++ran; });
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        button->click();
        // The click has to pass through the action exactly once; the message alone would not show
        // that the button and the menu entry share one path.
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(messages(dialogs), QStringList{u"هيچ مقداري براي صدور وجود ندارد"_s});
    }
    // The settlement-period save keeps its place, running nothing; the proforma toggle is the mode.
    EXPECT_FALSE(form->findChild<QAction*>(u"N32"_s)->isEnabled());
    form->findChild<QAction*>(u"N28"_s)->trigger();
    EXPECT_TRUE(form->ProformaMode);
    // isHidden tells the button's own state, whereas isVisible would also be false whenever the
    // form itself is not on screen.
    EXPECT_TRUE(form->BtnIssuePrint->isHidden()) << "a proforma is issued by the issue button";
    form->findChild<QAction*>(u"N28"_s)->trigger();
    EXPECT_FALSE(form->ProformaMode);
    EXPECT_FALSE(form->BtnIssuePrint->isHidden());
}

// TEST_P bodies run only for the parameters listed here, so each test above runs once, on SQLite.
INSTANTIATE_TEST_SUITE_P(Sqlite, FactorKeysTest, ::testing::Values(engine::EngineKind::Sqlite));

} // namespace factor_keys_test
