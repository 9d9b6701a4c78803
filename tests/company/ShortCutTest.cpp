// The shortcut-key dialog on a new year's seeded table: the duplicate test (Ctrl and Shift states, Alt
// ignored and kept), the two refusals and their focus, read-only rows, removal during an edit, and the
// notice every close shows.
#include "company/UShortCut.h"

#include "core/TestWorkstation.h"
#include "core/data/UDM1.h"
#include "core/ui/ListRows.h"
#include "server/Modules.h"
#include "server/company/ShortcutOperations.h"
#include "support/ScriptedModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Each test runs against its own freshly connected year, which SetUp opens and TearDown drops.
// Tests put rows into the state they need with setKey, drive the dialog through its public
// handlers and widgets, then read the table back with keyOf, so a result is judged by what was
// stored and not only by what the form shows.
class ShortCutTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
    }
    void TearDown() override
    {
        // The connected year came from the workstation, so it is released first.
        y.reset();
        ws.reset();
    }

    // Writes the key straight to the table, past the dialog's checks, so a test can start from
    // states such as a read-only row or a stored Alt. The tests call it before they build the
    // form, which then finds the row already changed. KeyValue is the character code of the first
    // letter: "K" stores 75.
    void setKey(int shortId, const char* letter, bool ctrl, bool shift, bool alt = false,
                bool readOnly = false)
    {
        y->year->exec(uR"sql(
            UPDATE ShortCut SET KeyChar = :Char, KeyValue = :Value, IsCtrl = :Ctrl, IsShift = :Shift,
                                IsAlt = :Alt, IsReadOnly = :ReadOnly
            WHERE ShortID = :Id)sql"_s,
                      {{u"Char"_s, QString::fromLatin1(letter)},
                       {u"Value"_s, int(letter[0])},
                       {u"Ctrl"_s, ctrl ? 1 : 0},
                       {u"Shift"_s, shift ? 1 : 0},
                       {u"Alt"_s, alt ? 1 : 0},
                       {u"ReadOnly"_s, readOnly ? 1 : 0},
                       {u"Id"_s, shortId}});
    }

    // The stored part of a row that a save or removal may change. The two QVariants keep a NULL
    // column apart from an empty text or a zero, and the flags are compared as the 0 or 1 held in
    // the table.
    struct Key {
        QVariant keyChar, keyValue;
        int ctrl, shift, alt;
        bool operator==(const Key&) const = default;
    };
    // The row must exist, since at(0) is taken without a check. NULL becomes an invalid QVariant
    // to match the expected QVariant(), and the letter is trimmed so that padding in the column
    // cannot fail a comparison.
    Key keyOf(int shortId)
    {
        const engine::ResultSet r = y->year->query(
            uR"sql(SELECT KeyChar, KeyValue, IsCtrl, IsShift, IsAlt FROM ShortCut WHERE ShortID = :Id)sql"_s,
            {{u"Id"_s, shortId}});
        const engine::Row& row = r.rows.at(0);
        return {row.value(0).isNull() ? QVariant() : QVariant(row.value(0).toString().trimmed()),
                row.value(1).isNull() ? QVariant() : QVariant(row.value(1).toInt()), row.value(2).toInt(),
                row.value(3).toInt(), row.value(4).toInt()};
    }

    // The dialog with its cursor on the operation's row and an edit started.
    std::unique_ptr<company::TFShortCut> editing(int shortId)
    {
        auto form = std::make_unique<company::TFShortCut>();
        // EXPECT is used here because an ASSERT macro returns without a value and so does not
        // compile in a function that returns one.
        EXPECT_TRUE(form->selectRow(form->rowOfShortId(shortId)));
        form->Sp_EditClick();
        EXPECT_TRUE(form->editing());
        return form;
    }
    static void choose(company::TFShortCut& f, const char* letter, bool ctrl, bool shift)
    {
        // findText gives -1 for a letter the list lacks, which would leave the box with no
        // selection. A test that passes such a letter would be checking the missing-letter refusal
        // instead of its own case.
        f.Co_Char->setCurrentIndex(f.Co_Char->findText(QString::fromLatin1(letter)));
        f.Chk_Ctrl->setChecked(ctrl);
        f.Chk_Shift->setChecked(shift);
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

TEST_P(ShortCutTest, NewYearHasOneKeylessRowPerOperation)
{
    const engine::ResultSet rows = y->year->query(uR"sql(
        SELECT ShortID, MenuName, KeyChar, KeyValue, IsCtrl, IsShift, IsAlt, IsReadOnly
        FROM ShortCut ORDER BY ShortID)sql"_s);
    const auto ops = server::company::ShortcutOperations();
    // Stops the test on a different count, because the loop uses the same index for both lists.
    // The pairing also needs the operations to be listed by ascending shortId, as the query sorts
    // by it.
    ASSERT_EQ(rows.rowCount(), int(ops.size()));
    for (int i = 0; i < rows.rowCount(); ++i) {
        const engine::Row& r = rows.rows.at(i);
        SCOPED_TRACE(ops[i].action);
        EXPECT_EQ(r.value(0).toInt(), ops[i].shortId);
        EXPECT_EQ(r.value(1).toString(), QString::fromUtf8(ops[i].menuName));
        EXPECT_TRUE(r.value(2).isNull());
        EXPECT_TRUE(r.value(3).isNull());
        // Columns 4 to 7 of the select are IsCtrl, IsShift, IsAlt and IsReadOnly.
        for (int flag = 4; flag <= 7; ++flag)
            EXPECT_EQ(r.value(flag).toInt(), 0);
    }
}

TEST_P(ShortCutTest, ConfirmingChecksTheKeyAndStoresIt)
{
    setKey(10, "K", /*ctrl*/ true, /*shift*/ false);
    // Row 12 holds Ctrl+Alt+M, so that a plain Ctrl+M on another row can show whether Alt counts
    // in the comparison.
    setKey(12, "M", /*ctrl*/ true, /*shift*/ false, /*alt*/ true);
    // The seeded state of a row without a key, which a refused save must leave in place.
    const Key unchanged{QVariant(), QVariant(), 0, 0, 0};
    // The cases share one table and run in order, so a saved case changes what later ones meet.
    // Row 11 holds Ctrl+Shift+K after the second case and row 13 holds Shift+Q after the fifth.
    // The last case moves row 12 from M to N, so it has to stay behind the case that needs row 12
    // to hold M.
    const struct {
        const char* what;
        int shortId;
        const char* letter;
        bool ctrl, shift;
        QString message; // empty: saved
        const char* focus;
        Key stored;
    } cases[] = {
        {"Ctrl+K held by another row", 11, "K", true, false, company::TFShortCut::DuplicateText(), "Co_Char",
         unchanged},
        {"Ctrl+Shift+K is another key", 11, "K", true, true, {}, nullptr, {u"K"_s, 75, 1, 1, 0}},
        {"Alt is not part of the duplicate test", 13, "M", true, false, company::TFShortCut::DuplicateText(),
         "Co_Char", unchanged},
        {"a letter alone", 13, "Q", false, false, company::TFShortCut::NeedsModifierText(), "Chk_Shift",
         unchanged},
        {"Shift alone with a letter", 13, "Q", false, true, {}, nullptr, {u"Q"_s, 81, 0, 1, 0}},
        {"the row may keep its own key", 10, "K", true, false, {}, nullptr, {u"K"_s, 75, 1, 0, 0}},
        {"an edit keeps the row's Alt", 12, "N", true, false, {}, nullptr, {u"N"_s, 78, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = editing(c.shortId);
        choose(*form, c.letter, c.ctrl, c.shift);
        ScriptedDialogs dialogs;
        // One answer is enough for either outcome, since a save and a refusal each show a single
        // message.
        dialogs.answer(MrOk);
        EXPECT_EQ(form->SaveShortcut(), c.message.isEmpty());
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  QStringList{c.message.isEmpty() ? company::TFShortCut::SavedText() : c.message});
        if (c.message.isEmpty()) {
            EXPECT_FALSE(form->editing());
            EXPECT_TRUE(keyOf(c.shortId) == c.stored);
        } else {
            EXPECT_TRUE(form->editing());
            // focusWidget() reports the child that last asked for focus even though the form is
            // never shown. hasFocus() would be false here.
            EXPECT_EQ(form->focusWidget() ? form->focusWidget()->objectName() : QString(),
                      QString::fromLatin1(c.focus));
            EXPECT_TRUE(keyOf(c.shortId) == c.stored);
        }
    }
}

TEST_P(ShortCutTest, ReadOnlyRowsRefuseEditAndRemoval)
{
    setKey(10, "K", true, false, false, /*readOnly*/ true);
    company::TFShortCut form;
    ASSERT_TRUE(form.selectRow(form.rowOfShortId(10)));
    ScriptedDialogs dialogs;
    // Two answers, one for the refused edit and one for the refused removal. The texts are
    // compared as a list, so their order is checked too.
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    form.Sp_EditClick();
    EXPECT_FALSE(form.editing());
    form.Sp_DelClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs), (QStringList{company::TFShortCut::ReadOnlyEditText(),
                                                            company::TFShortCut::ReadOnlyDeleteText()}));
    EXPECT_TRUE(keyOf(10) == (Key{u"K"_s, 75, 1, 0, 0}));
    // The highlight marks the row.
    const QModelIndex cell = form.cxGrid1->model()->index(form.rowOfShortId(10), 0);
    // Row 11 is the counter-check: it is not read-only and has no background, so the colour does
    // not come from a style that covers the whole list.
    EXPECT_TRUE(cell.data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(form.cxGrid1->model()->index(form.rowOfShortId(11), 0).data(Qt::BackgroundRole).isValid());
}

TEST_P(ShortCutTest, RemovalDuringAnEditClearsTheKeyAndKeepsAlt)
{
    setKey(12, "M", true, true, /*alt*/ true);
    auto form = editing(12);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    form->ClearShortcut(); // F3, although the delete button is disabled during the edit
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{company::TFShortCut::ClearedText()});
    EXPECT_FALSE(form->editing());
    EXPECT_TRUE(form->Sp_Del->isEnabled());
    // Ctrl and Shift were both 1 and go to 0 with the letter, while Alt stays 1.
    EXPECT_TRUE(keyOf(12) == (Key{QVariant(), QVariant(), 0, 0, 1}));
    // The list shows no text for the row although its Alt flag is still stored.
    EXPECT_EQ(form->rowValue(form->rowOfShortId(12), u"ShortKey"_s).toString(), QString());
}

TEST_P(ShortCutTest, ConfirmingWithoutALetterIsRefused)
{
    auto form = editing(15);
    // Ctrl is ticked so that the missing letter is the one reason left to refuse. Without it the
    // modifier rule could also apply.
    form->Chk_Ctrl->setChecked(true);
    form->Co_Char->setCurrentIndex(-1);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(form->SaveShortcut());
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{company::TFShortCut::NoLetterText()});
    EXPECT_TRUE(keyOf(15) == (Key{QVariant(), QVariant(), 0, 0, 0}));
}

TEST_P(ShortCutTest, ListShowsTheKeyAndEveryCloseTellsToRestart)
{
    // All three modifiers are set to fix the order in which the list writes them: letter, Ctrl,
    // Alt, Shift.
    setKey(10, "K", true, true, true);
    company::TFShortCut form;
    EXPECT_EQ(form.rowValue(form.rowOfShortId(10), u"ShortKey"_s).toString(), u"K+Ctrl+Alt+Shift"_s);
    // 22 matches the 26 Latin letters less the four looked up below.
    EXPECT_EQ(form.Co_Char->count(), 22);
    for (const char* missing : {"B", "F", "P", "S"})
        EXPECT_EQ(form.Co_Char->findText(QString::fromLatin1(missing)), -1) << missing;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // Nothing was edited before this close, so the notice does not depend on a change.
    form.reject();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{company::TFShortCut::RestartNoticeText()});
}

// Supplies the engines that GetParam() returns. The TEST_P bodies above are only patterns until
// their suite is instantiated.
OUTLET_ON_FORM_ENGINES(ShortCutTest);

} // namespace
