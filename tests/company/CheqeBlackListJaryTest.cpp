// The bad-debtor current accounts: the entry panel's checks and writes, deletion and its empty-list
// message, the bank-name filter, and the bank-name box: completion to the first listed bank by number, a
// deletion never completed again, Insert on a bank number or to the picker, the account box's length.
#include "company/UCheqeBlackListJary.h"

#include "core/TestWorkstation.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/FormRegistry.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using company::TFCheqeBlackListJary;
using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Delivers the events straight to the widget and waits for their handlers, so the window need not
// be shown or active.
void press(QWidget* w, int key, const QString& text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
}

// Sends one key at a time so that completion runs after each character, which setText would not
// imitate. Digits are mapped from Key_0, so '5' becomes Key_0 + 5; other characters use their code
// point as the key.
void type(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        press(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.unicode()), QString(c));
}

// Gives each test a workstation connected to year Shop_1403, with four defined values and an empty
// list of accounts.
class CheqeBlackListJaryTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        // The defined values are inserted out of number order, so a completion that followed
        // insertion order would offer ملت before ملي. The fourth has another kind and must stay
        // out of the bank names.
        y = ws->connectYear(1, u"Shop_1403"_s);
        // Banks of the defined values: "ملي" has the lower number, so it comes first.
        y->year->exec(uR"sql(
            INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES
            (2, 'ملت', 0, 0), (1, 'ملي', 0, 0), (3, 'سپه', 0, 0), (4, 'ملاحظه', 5, 0))sql"_s);
        // Comes after the year is connected and its banks are stored; the global pointer is set
        // before DataModuleCreate runs.
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        dm2->DataModuleCreate();
    }
    void TearDown() override
    {
        // The picker registered by one test refers to that test's local variables, so it must not
        // outlive it; doing this here covers a test that stopped early as well. The rest is
        // released in reverse order of creation, with the global pointer cleared before its object
        // goes.
        UnregisterForm(kPickDefinedValueOperation);
        FDM2 = nullptr;
        dm2.reset();
        y.reset();
        ws.reset();
    }
    // Writes straight to the table, past the form, so tests call it before they build the form
    // that lists the rows.
    void addRows()
    {
        y->year->exec(uR"sql(
            INSERT INTO CheqeBlackListJary (JaryCode, Ch_BankName) VALUES
            ('1001', 'ملي'), ('2002', 'صادرات'), ('3003', 'ملت'))sql"_s);
    }
    // Insertion order shows that an edited row keeps its place and a new one goes to the end.
    QStringList stored()
    {
        QStringList out;
        for (const engine::Row& r :
             y->year->query(uR"sql(SELECT JaryCode, Ch_BankName FROM CheqeBlackListJary ORDER BY RowID)sql"_s)
                 .rows)
            out << r.value(0).toString() + u'/' + r.value(1).toString();
        return out;
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    std::unique_ptr<TFDM2> dm2;
};

TEST_P(CheqeBlackListJaryTest, EntryPanelChecksThenWritesNewAndChangedRows)
{
    addRows();
    // The cases run in order on the same table, so each `after` includes what earlier cases wrote:
    // the last list still has 1001/سپه from the third. That third case also settles that an
    // account may be listed twice.
    const struct {
        const char* what;
        bool edit; // of the second row
        const char* bank;
        const char* jary;
        QString message; // empty: written
        QStringList after;
    } cases[] = {
        {"no bank name",
         false,
         "  ",
         "4004",
         TFCheqeBlackListJary::NoBankNameText(),
         {u"1001/ملي"_s, u"2002/صادرات"_s, u"3003/ملت"_s}},
        {"no account",
         false,
         "سپه",
         " ",
         TFCheqeBlackListJary::NoJaryText(),
         {u"1001/ملي"_s, u"2002/صادرات"_s, u"3003/ملت"_s}},
        {"a new row, an account listed already",
         false,
         "سپه",
         "1001",
         {},
         {u"1001/ملي"_s, u"2002/صادرات"_s, u"3003/ملت"_s, u"1001/سپه"_s}},
        {"the current row changed",
         true,
         "تجارت",
         "2020",
         {},
         {u"1001/ملي"_s, u"2020/تجارت"_s, u"3003/ملت"_s, u"1001/سپه"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFCheqeBlackListJary form;
        ScriptedDialogs dialogs;
        if (c.edit) {
            // Rows count from 0, so this is the account 2002, whose values must appear in the
            // boxes before they are changed.
            ASSERT_TRUE(form.selectShownRow(1));
            form.EditClick();
            EXPECT_EQ(form.EdJary->text(), u"2002"_s);
            EXPECT_EQ(form.EdBankName->text(), u"صادرات"_s);
        } else {
            form.NewClick();
        }
        ASSERT_TRUE(form.entryOpen());
        // The list is locked while the panel is open, so the current row cannot change under an
        // edit.
        EXPECT_FALSE(form.PnList->isEnabled());
        form.EdBankName->setText(QString::fromUtf8(c.bank));
        form.EdJary->setText(QString::fromUtf8(c.jary));
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        EXPECT_EQ(form.ConfirmClick(), c.message.isEmpty());
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // A refused entry keeps the panel open for correction; an accepted one closes it.
        EXPECT_EQ(form.entryOpen(), !c.message.isEmpty());
        EXPECT_EQ(stored(), c.after);
        if (c.message.isEmpty()) {
            // The form has to show the written row without being opened again.
            EXPECT_EQ(form.shownCount(), int(c.after.size()));
        }
    }
}

TEST_P(CheqeBlackListJaryTest, CancelWritesNothing)
{
    TFCheqeBlackListJary form;
    form.NewClick();
    form.EdBankName->setText(u"ملي"_s);
    form.EdJary->setText(u"9"_s);
    form.CancelClick();
    EXPECT_FALSE(form.entryOpen());
    EXPECT_TRUE(form.PnList->isEnabled());
    EXPECT_TRUE(stored().isEmpty());
    // Opens the panel once more to show that the cancelled text is not offered again.
    form.NewClick();
    EXPECT_TRUE(form.EdBankName->text().isEmpty());
}

TEST_P(CheqeBlackListJaryTest, EmptyListAndDeletion)
{
    {
        // This form is built while the table is empty and is gone before rows are added, so
        // neither button has a row to work on.
        TFCheqeBlackListJary form;
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        dialogs.answer(MrOk);
        form.DeleteClick();
        form.EditClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs), (QStringList{TFCheqeBlackListJary::NothingToDeleteText(),
                                                                TFCheqeBlackListJary::NothingToEditText()}));
        EXPECT_FALSE(form.entryOpen());
    }
    addRows();
    TFCheqeBlackListJary form;
    ASSERT_TRUE(form.selectShownRow(1));
    ScriptedDialogs dialogs;
    // Declining has to leave all three rows; the same row is still selected for the second try.
    dialogs.answer(MrNo);
    form.DeleteClick();
    EXPECT_EQ(stored().size(), 3);
    dialogs.answer(MrYes);
    form.DeleteClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              (QStringList{TFCheqeBlackListJary::AskDeleteText(), TFCheqeBlackListJary::AskDeleteText()}));
    EXPECT_EQ(stored(), (QStringList{u"1001/ملي"_s, u"3003/ملت"_s}));
    EXPECT_EQ(form.shownCount(), 2);
}

TEST_P(CheqeBlackListJaryTest, FilterNarrowsTheRowsReadByBankName)
{
    addRows();
    TFCheqeBlackListJary form;
    // One form goes through all cases, so the filter has to widen again as well as narrow. "مل" is
    // found in ملي and ملت but not in صادرات, and a text of blanks counts as no filter.
    const struct {
        const char* text;
        QStringList jary;
    } cases[] = {
        {"مل", {u"1001"_s, u"3003"_s}},
        {"صادر", {u"2002"_s}},
        {"  ", {u"1001"_s, u"2002"_s, u"3003"_s}},
        {"پارسيان", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        form.EdFilter->setText(QString::fromUtf8(c.text));
        QStringList shown;
        for (int r = 0; r < form.shownCount(); ++r)
            shown << form.shownValue(r, u"JaryCode"_s).toString();
        EXPECT_EQ(shown, c.jary);
    }
    // Delete in the filter box empties it.
    form.EdFilter->setText(u"مل"_s);
    press(form.EdFilter, Qt::Key_Delete);
    EXPECT_TRUE(form.EdFilter->text().isEmpty());
    EXPECT_EQ(form.shownCount(), 3);
}

TEST_P(CheqeBlackListJaryTest, BankNameCompletesAndBackspaceDoesNotCompleteAgain)
{
    TFCheqeBlackListJary form;
    form.NewClick();
    type(form.EdBankName, u"مل"_s);
    EXPECT_EQ(form.EdBankName->text(), u"ملي"_s); // the first by number, not "ملت"
    // The added part stays selected, so the next key overwrites it: that is how typing gets past a
    // completion that was not wanted.
    EXPECT_EQ(form.EdBankName->selectedText(), u"ي"_s);
    // Removes the selected ي. Were the box to complete again here, the user could not shorten the
    // name.
    press(form.EdBankName, Qt::Key_Backspace);
    EXPECT_EQ(form.EdBankName->text(), u"مل"_s);
    type(form.EdBankName, u"ت"_s);
    EXPECT_EQ(form.EdBankName->text(), u"ملت"_s);
    // A name of another kind of defined value is never offered.
    form.EdBankName->clear();
    // ملاحظه begins this way but belongs to kind 5, so the typed text has to stay as it is.
    type(form.EdBankName, u"ملا"_s);
    EXPECT_EQ(form.EdBankName->text(), u"ملا"_s);
}

TEST_P(CheqeBlackListJaryTest, InsertLooksUpABankNumberOrOpensThePicker)
{
    QVariantList pickerArgs;
    // Stands in for the picker window: it records what it was given and returns a bank name at
    // once.
    RegisterFormOperation(kPickDefinedValueOperation, [&](const QVariantList& args) -> QVariant {
        pickerArgs = args;
        return u"سپه"_s;
    });
    TFCheqeBlackListJary form;
    form.NewClick();
    // A number is looked up directly: 2 is the number of ملت, and the recorded arguments stay
    // empty because the picker was not called.
    form.EdBankName->setText(u"2"_s);
    press(form.EdBankName, Qt::Key_Insert);
    EXPECT_EQ(form.EdBankName->text(), u"ملت"_s);
    EXPECT_TRUE(pickerArgs.isEmpty());

    form.EdBankName->setText(u"سپ"_s);
    press(form.EdBankName, Qt::Key_Insert);
    // Stops the test on a different count, because reading the list past its end would abort the
    // program.
    ASSERT_EQ(pickerArgs.size(), 3);
    EXPECT_EQ(pickerArgs.at(0).toInt(), 0); // the bank list
    EXPECT_EQ(pickerArgs.at(1).toString(), u"سپ"_s);
    EXPECT_EQ(form.EdBankName->text(), u"سپه"_s);
    // After a pick the focus moves on to the account box.
    EXPECT_EQ(form.focusWidget(), form.EdJary);
}

TEST_P(CheqeBlackListJaryTest, AccountBoxStopsAtTwentyTwoCharacters)
{
    TFCheqeBlackListJary form;
    form.NewClick();
    // Types 23 digits; the last one, 3, has to be dropped.
    type(form.EdJary, u"12345678901234567890123"_s);
    EXPECT_EQ(form.EdJary->text(), u"1234567890123456789012"_s);
    EXPECT_EQ(form.EdBankName->maxLength(), 20);
}

OUTLET_ON_FORM_ENGINES(CheqeBlackListJaryTest);

} // namespace
