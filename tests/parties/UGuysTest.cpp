// The party list: its commands' rights and the year's state, the searches over the shared list, the list
// kept current by key, the create/edit/delete sequence through the modal seam, the card search, the
// phone-book copy, printing and the details page.

#include "PartiesFormFixture.h"

#include "parties/UGuys.h"
#include "parties/UGuys_NE.h"

#include "core/access/UAccess.h"
#include "core/data/CardReader.h"
#include "core/data/OptionReaders.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "imports/UImportExcel.h"
#include "support/SimulatedCard.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QApplication>
#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;
using testsupport::ShownDialog;
using testsupport::TestWorkstation;

namespace
{

// Each test opens its own form over the party list held in dm1->TGuys and works it through
// runAction, the search boxes or key events. Modal dialogs are answered from a script queued
// beforehand, in the order they appear. Rights, the year's state and the report folder are global,
// so SetUp and TearDown put the rights back around each test.
class UGuysTest : public partiestest::PartiesFormTest
{
protected:
    // The base class runs first because the year database and the data modules used below come
    // from it.
    void SetUp() override
    {
        PartiesFormTest::SetUp();
        dm0->ThisYearIsActive = true;
        ResetAccess();
        CurrentAccess.F_Guys = {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete, TypeItem::TI_View};
        // The region goes in before party 1, which refers to it by number 7.
        year->exec(uR"sql(INSERT INTO Guy_Region (GR_Id, GR_Name, PGR_Id) VALUES (7, 'شمال', 0))sql"_s);
        // Each row serves a purpose. Party 1 has a region, office data and a card code; 3 has a
        // balance of 50000 with kind 1 and no office; 5 has kind 7, which the list does not know.
        // Together with parties 2 and 40 the table then holds five rows.
        year->exec(uR"sql(
            INSERT INTO Guys (Guy_Code, G_Name, G_Kind, Tel, Office_Name, Office_Tel1, Office_Adr, G_Region,
                              G_RFIDCode, BYPrice, BYKind) VALUES
            ('1', 'علي رضايي', 1, '0211', 'فروشگاه الف', '0219', 'خيابان يک', 7, '121715255004', 0, 0),
            ('3', 'رضا احمدي', 2, '0213', NULL, NULL, NULL, NULL, NULL, 50000, 1),
            ('5', 'مريم رضوي', 7, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0))sql"_s);
        // The rows were written straight to the database, so the shared list has to be read again
        // before a form can show them.
        dm1->TGuys->refresh();
        // The folder is one where no report template is found, which the printing test relies on.
        // The report object keeps its own copy of the path, so both are set.
        dm1->ReportFolder = ws->appFolder + u"/NoReports"_s;
        dm1->Reports->ReportFolder = dm1->ReportFolder;
    }
    void TearDown() override
    {
        // The rights are global and would otherwise reach the next test.
        ResetAccess();
        PartiesFormTest::TearDown();
    }
    std::unique_ptr<parties::TFGuys> openForm()
    {
        auto f = std::make_unique<parties::TFGuys>();
        // The unique_ptr owns the form. With WA_DeleteOnClose left on, closing it would delete it
        // a second time, and the details test closes the form and then still asks it whether it is
        // visible.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        return f;
    }
    static QStringList shownCodes(const parties::TFGuys& f)
    {
        QStringList codes;
        // Codes are read from column 0 of the grid's own model, so they come in display order and
        // with the searches applied.
        auto* model = f.cxGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            codes << model->index(r, 0).data().toString();
        return codes;
    }
    static void key(QWidget* target, int k)
    {
        // sendEvent delivers the key at once and to this widget, whether or not its window is
        // active.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    static QString lastText(const ScriptedDialogs& d)
    {
        // An empty string means that no dialog appeared, so a test can compare it directly with an
        // empty expected message.
        return d.shown().empty() ? QString() : d.shown().back().labels.join(u" | "_s);
    }
};

TEST_P(UGuysTest, ListHoldsTheVisiblePartiesWithTheirLookedUpColumns)
{
    auto f = openForm();
    // Party 40 lies outside the user's list.
    EXPECT_EQ(shownCodes(*f), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"5"_s}));
    // Region 7 is shown by its name and kind 1 as فروشنده. Both are looked up and not stored with
    // the party.
    ASSERT_TRUE(f->locate(u"1"_s));
    EXPECT_EQ(f->currentValue(u"GR_Name"_s).toString(), u"شمال"_s);
    EXPECT_EQ(f->currentValue(u"Guy_Kind"_s).toString(), u"فروشنده"_s);
    ASSERT_TRUE(f->locate(u"5"_s));
    EXPECT_EQ(f->currentValue(u"Guy_Kind"_s).toString(), u"خـریدار"_s); // an unknown kind reads as buyer
    EXPECT_TRUE(f->currentValue(u"GR_Name"_s).isNull());
    const engine::ResultSet printed = f->Model->shownRows();
    // The rows for printing follow the list: row 2 is party 3, whose kind 2 reads همکــار, and
    // party 40 is left out here too.
    ASSERT_EQ(printed.rowCount(), 4);
    EXPECT_EQ(printed.value(2, u"Guy_Kind"_s).toString(), u"همکــار"_s);
    EXPECT_EQ(printed.value(0, u"GR_Name"_s).toString(), u"شمال"_s);
}

// Each command is tried without its right, where the refusal must be the first thing shown, and
// most are tried with it, where their own dialog must come up. The granted side of printing is
// covered by the printing test.
TEST_P(UGuysTest, CommandsTestTheirRightBeforeTheyAct)
{
    const QString kAsk = u"آيا مطمئن هستيد؟"_s;
    const struct {
        const char* action;
        bool granted;
        QString shownClass; // the first dialog's class
        QString shown;      // its title (party dialog) or text (message)
    } cases[] = {
        {"New", false, u"TMsgDlgForm"_s, NoPermissionText()},
        {"New", true, u"parties::TFGuys_NE"_s, u"ايجاد اشخاص"_s},
        {"Continuous", false, u"TMsgDlgForm"_s, NoPermissionText()},
        {"Continuous", true, u"parties::TFGuys_NE"_s, u"ايجاد اشخاص"_s},
        {"Edit", false, u"TMsgDlgForm"_s, NoPermissionText()},
        {"Edit", true, u"parties::TFGuys_NE"_s, u"اصلاح اشخاص"_s},
        {"Delete", false, u"TMsgDlgForm"_s, NoPermissionText()},
        {"Delete", true, u"TMsgDlgForm"_s, kAsk},
        {"Import", false, u"TMsgDlgForm"_s, NoPermissionText()},
        {"Import", true, u"TFImportExcel"_s, u"ورود اطلاعات از فايل اکسل"_s},
        {"Print", false, u"TMsgDlgForm"_s, NoPermissionText()},
    };
    // The import window is opened by its registered name, so it is registered for this test and
    // removed again at the end.
    registerWorkbookImport();
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.action);
        ResetAccess();
        if (c.granted) {
            CurrentAccess.F_Guys = {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete};
            CurrentAccess.Guy_ImportFromExcel = true;
            // Printing the party list is ruled by K_Print in F_Kala, not by a right in F_Guys.
            CurrentAccess.F_Kala = {TypeKalaForm::K_Print};
        } else {
            // Every other right is held: only the command's own one is missing.
            CurrentAccess.F_Guys = {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete};
            CurrentAccess.Guy_ImportFromExcel = true;
            CurrentAccess.F_Kala = {TypeKalaForm::K_Print};
            // Taking away one right while the others stay shows that a command asks for its own.
            // Had all been missing, a command testing the wrong right would pass unnoticed. The
            // last branch is Print.
            if (name == u"New" || name == u"Continuous")
                CurrentAccess.F_Guys.remove(TypeItem::TI_Create);
            else if (name == u"Edit")
                CurrentAccess.F_Guys.remove(TypeItem::TI_Edit);
            else if (name == u"Delete")
                CurrentAccess.F_Guys.remove(TypeItem::TI_Delete);
            else if (name == u"Import")
                CurrentAccess.Guy_ImportFromExcel = false;
            else
                CurrentAccess.F_Kala = {};
        }
        auto f = openForm();
        ScriptedDialogs dialogs;
        // Every dialog is declined: MrNo to a message, MrCancel to a window. That is why the count
        // below must still be five, even for a permitted Delete.
        dialogs.answer(c.shownClass == u"TMsgDlgForm" ? MrNo : MrCancel);
        f->runAction(name);
        ASSERT_GE(dialogs.shown().size(), 1u) << c.action;
        const ShownDialog& shown = dialogs.shown()[0];
        EXPECT_EQ(shown.className, c.shownClass) << c.action << c.granted;
        // Message boxes are compared by their text and other windows by their title, because the
        // shown column holds one or the other.
        EXPECT_EQ(shown.className == u"TMsgDlgForm" ? shown.labels.join(u" | "_s) : shown.title, c.shown)
            << c.action << c.granted;
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys)sql"_s), 5) << c.action;
    }
    UnregisterForm(u"TFImportExcel"_s);
}

TEST_P(UGuysTest, ClosedOrContinuedYearDisablesTheWritingCommandsSoTheirKeysDoNothing)
{
    // Writing needs both an active year and no following year. The last case shows that an active
    // year is still closed to writing once the next one has been made.
    const struct {
        bool active;
        bool nextYear;
        bool writable;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    const char* writing[] = {"New", "Continuous", "Edit", "Delete", "Tafzil", "Import"};
    CurrentAccess.Guy_ImportFromExcel = true;
    for (const auto& c : cases) {
        // The year's state is set before the form is opened, so the buttons are checked as the
        // form first shows them.
        dm0->ThisYearIsActive = c.active;
        ActiveYearCloseFlags = c.nextYear ? YearCloseFlags(YearCloseFlag::Create_Next_Year) : YearCloseFlags();
        auto f = openForm();
        EXPECT_EQ(f->BtnNew->isEnabled(), c.writable);
        EXPECT_EQ(f->BtnImport->isEnabled(), c.writable);
        EXPECT_TRUE(f->BtnPrint->isEnabled());
        if (c.writable)
            continue;
        ScriptedDialogs dialogs; // any dialog shown fails the test
        // Two ways in are tried: runAction by name must return false, and the action itself, which
        // a shortcut would trigger, must be disabled.
        for (const char* a : writing)
            EXPECT_FALSE(f->runAction(QString::fromLatin1(a))) << a;
        // The keys' actions are disabled: triggering them does nothing.
        for (const char* a : writing) {
            EXPECT_FALSE(f->action(QString::fromLatin1(a))->isEnabled()) << a;
            f->action(QString::fromLatin1(a))->trigger();
        }
        EXPECT_TRUE(dialogs.shown().empty());
    }
    // The flags are global. Left set, they would disable the writing commands in later tests.
    ActiveYearCloseFlags = {};
}

TEST_P(UGuysTest, SearchesNarrowTheHeldRowsAndDeleteEmptiesTheBox)
{
    auto f = openForm();
    f->show();
    // The two searches work together: مريم is party 5, so adding code 1 leaves nothing. A plus
    // sign joins parts that must both occur: رض+ي finds 1, 3 and 5 but not موجود. Spaces alone
    // count as no search.
    const struct {
        QString name, code;
        QStringList shown;
    } cases[] = {
        {u"رضا"_s, {}, {u"1"_s, u"3"_s}}, // contained anywhere in the name
        {u"رض+ي"_s, {}, {u"1"_s, u"3"_s, u"5"_s}},
        {{}, u"3"_s, {u"3"_s}},
        {u"  "_s, {}, {u"1"_s, u"2"_s, u"3"_s, u"5"_s}},
        {u"مريم"_s, u"1"_s, {}},
    };
    for (const auto& c : cases) {
        // Both boxes are set in every round, so nothing remains from the case before.
        f->setNameSearch(c.name);
        f->setCodeSearch(c.code);
        EXPECT_EQ(shownCodes(*f), c.shown) << c.name.toStdString() << c.code.toStdString();
    }
    f->setCodeSearch({});
    f->setNameSearch(u"رضا"_s);
    f->EdName->setFocus();
    // Delete empties the whole box and not just one character, which brings back all four parties.
    // The focus stays there until Down moves it to the list.
    key(f->EdName, Qt::Key_Delete);
    EXPECT_TRUE(f->EdName->text().isEmpty());
    EXPECT_EQ(f->shownCount(), 4);
    EXPECT_EQ(f->focusWidget(), f->EdName);
    key(f->EdName, Qt::Key_Down);
    EXPECT_EQ(f->focusWidget(), f->cxGrid1);
}

TEST_P(UGuysTest, ListFollowsTheSharedListByKey)
{
    auto f = openForm();
    ASSERT_EQ(f->shownCount(), 4);
    year->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind) VALUES ('4', 'تازه', 0))sql"_s);
    year->exec(uR"sql(UPDATE Guys SET G_Name = 'نام نو' WHERE Guy_Code = '1')sql"_s);
    // Nothing is read again until a party is refreshed by its code.
    EXPECT_EQ(f->shownCount(), 4);
    // refreshSharedGuy reads one party by its key and the open form follows. Party 4 is new and
    // goes to the end, which is why the expected order is 1, 2, 3, 5, 4; party 1 changes in its
    // place.
    parties::refreshSharedGuy(u"4"_s);
    parties::refreshSharedGuy(u"1"_s);
    EXPECT_EQ(shownCodes(*f), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"4"_s}));
    ASSERT_TRUE(f->locate(u"1"_s));
    EXPECT_EQ(f->currentValue(u"G_Name"_s).toString(), u"نام نو"_s);
    year->exec(uR"sql(DELETE FROM Guys WHERE Guy_Code = '3')sql"_s);
    // The same call serves for a deletion: when the code is no longer in the table, its row leaves
    // the list.
    parties::refreshSharedGuy(u"3"_s);
    EXPECT_FALSE(shownCodes(*f).contains(u"3"_s));
    // Under a search, a change moves a party into or out of the rows shown.
    f->setNameSearch(u"رضا"_s);
    // Party 1 has been renamed and 3 deleted by now, and رضوي does not contain رضا, so this list
    // is empty. Renaming party 4 to رضا تازه brings it in, and renaming it again takes it out.
    const QStringList before = shownCodes(*f);
    year->exec(uR"sql(UPDATE Guys SET G_Name = 'رضا تازه' WHERE Guy_Code = '4')sql"_s);
    parties::refreshSharedGuy(u"4"_s);
    EXPECT_EQ(shownCodes(*f), before + QStringList{u"4"_s});
    year->exec(uR"sql(UPDATE Guys SET G_Name = 'ديگر' WHERE Guy_Code = '4')sql"_s);
    parties::refreshSharedGuy(u"4"_s);
    EXPECT_EQ(shownCodes(*f), before);
    f->setNameSearch({});
    // A party outside the user's list never enters.
    year->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind) VALUES ('41', 'بيرون', 0))sql"_s);
    parties::refreshSharedGuy(u"41"_s);
    EXPECT_FALSE(shownCodes(*f).contains(u"41"_s));
}

// The three commands build on each other: Edit and Delete act on the current row, which is party 4
// because Create leaves the list standing on it.
TEST_P(UGuysTest, CreateEditAndDeleteRunTheirSequencesThroughTheModalSeam)
{
    auto f = openForm();
    ScriptedDialogs dialogs;
    // This function plays the user in the party dialog. It calls prepare() itself before typing,
    // then confirms and hands the dialog's result back to the command.
    dialogs.answer([](QDialog& shown) {
        auto& g = dynamic_cast<parties::TFGuys_NE&>(shown);
        g.prepare();
        g.EdGCode->setText(u"4"_s);
        g.EdGName->setText(u"فروشنده تازه"_s);
        g.RzTabbedListBox1->setCurrentRow(1); // seller
        g.EdHomeTel->setText(u"02155"_s);
        g.Cx_Kind->setCurrentIndex(g.Cx_Kind->findData(5));
        g.confirmClick();
        return g.result();
    });
    // The answers are used up in the order they are queued, so the order here is itself part of
    // what is tested: created, phone book, maker.
    dialogs.answer(MrOk); // created
    dialogs.answer(MrYes); // into the phone book
    dialogs.answer(MrNo);  // not as a maker
    ASSERT_TRUE(f->runAction(u"New"_s));
    const auto t = TestWorkstation::texts(dialogs);
    // Four texts are expected because the party dialog itself is the first, so the messages start
    // at t[1].
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[1], u"شخص يا شرکت مورد نظر به درستي ايجاد شد"_s);
    EXPECT_EQ(t[2], u"آيا مي خواهيد اطلاعات شخص فوق به دفتر تلفن اضافه شود"_s);
    EXPECT_EQ(t[3], u"آيا مي خواهيد شخص مورد نظر به عنوان توليد کننده نيز به سيستم معرفي شود"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = '4' AND G_Kind = 1)sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TelePhone WHERE Guys_Code = '4')sql"_s), 1);
    // The new party is found and made current without a search, and the list page is in front.
    EXPECT_EQ(f->currentCode(), u"4"_s);
    EXPECT_EQ(f->Pages->currentWidget(), f->PageList);

    dialogs.answer([](QDialog& shown) {
        auto& g = dynamic_cast<parties::TFGuys_NE&>(shown);
        EXPECT_EQ(g.T_CODE->text(), u"4"_s);
        EXPECT_EQ(g.EdGName->text(), u"فروشنده تازه"_s);
        g.EdGName->setText(u"نام ديگر"_s);
        g.confirmClick();
        return g.result();
    });
    dialogs.answer(MrOk); // changed
    ASSERT_TRUE(f->runAction(u"Edit"_s));
    // The table and the open list are checked separately, since a change can be saved without the
    // list having read it again.
    EXPECT_EQ(year->scalar(uR"sql(SELECT G_Name FROM Guys WHERE Guy_Code = '4')sql"_s).toString(), u"نام ديگر"_s);
    EXPECT_EQ(f->currentValue(u"G_Name"_s).toString(), u"نام ديگر"_s);

    // Refusing the question must leave the party in the table. After MrYes a second dialog reports
    // the deletion and needs its own answer.
    dialogs.answer(MrNo);
    ASSERT_TRUE(f->runAction(u"Delete"_s));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = '4')sql"_s), 1);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk); // deleted
    ASSERT_TRUE(f->runAction(u"Delete"_s));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = '4')sql"_s), 0);
    EXPECT_FALSE(shownCodes(*f).contains(u"4"_s));
}

TEST_P(UGuysTest, CardSearchHasThreeOutcomesAndNothingWithoutAReader)
{
    auto f = openForm();
    // Only party 5 is shown now. Finding the card's owner, party 1, therefore has to clear the
    // name search, which the last lines confirm.
    f->setNameSearch(u"مريم"_s); // the card's party is narrowed away
    {
        ScriptedDialogs none;
        ASSERT_TRUE(f->runAction(u"CardSearch"_s));
        EXPECT_TRUE(none.shown().empty());
    }
    // The workstation's reader, made as the data module makes it, with a card of the list, a stranger's card
    // and none on it.
    testsupport::SimulatedCard member(QByteArray::fromHex("0CAB05FF"));
    testsupport::SimulatedCard stranger(QByteArray::fromHex("09090909"));
    testsupport::WorkstationCardReader held(*dm1, &member);
    // The reader belongs to held and is only borrowed here. The cards are declared before held, so
    // they outlive it.
    testsupport::SimulatedCardReader* reader = held.reader;
    ASSERT_TRUE(reader);
    // The successful case comes last because the checks after the loop look at the row and the
    // search box it leaves behind. With no card two dialogs appear, and lastText compares the
    // second.
    const struct {
        testsupport::SimulatedCard* card;
        int dialogs;
        QString message; // empty: found
    } cases[] = {
        {nullptr, 2, u"کارت پيدا نشد"_s}, // the reader's own message first
        {&stranger, 1, u"کارت نامعتبر است"_s},
        {&member, 0, {}},
    };
    for (const auto& c : cases) {
        // Whether a card is present and which card it is are set separately, so both are changed
        // for each case.
        reader->present = c.card != nullptr;
        reader->setCard(c.card);
        ScriptedDialogs dialogs;
        for (int i = 0; i < c.dialogs; ++i)
            dialogs.answer(MrOk);
        f->runAction(u"CardSearch"_s);
        EXPECT_EQ(lastText(dialogs), c.message) << c.dialogs;
    }
    EXPECT_EQ(f->currentCode(), u"1"_s);
    EXPECT_TRUE(f->EdName->text().isEmpty());
}

// Party 1 is used because its phone and office columns are filled. Its 0219 arrives twice, as the
// second phone and as the company's phone.
TEST_P(UGuysTest, PhoneBookCopySendsTheListsColumnsAndReportsARefusal)
{
    auto f = openForm();
    ASSERT_TRUE(f->locate(u"1"_s));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->runAction(u"PhoneBook"_s));
    EXPECT_EQ(lastText(dialogs), u"اطلاعات مورد نظر به درستي در دفترچه تلفن ثبت شد"_s);
    const auto row = year->query(uR"sql(
        SELECT Name, Tel_1, Tel_2, Company, Tel_Comany, Company_Add, Mobile, Home_Add
        FROM TelePhone WHERE Guys_Code = '1')sql"_s);
    // The values below are read from row 0, so the test stops here unless there is exactly one.
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, u"Name"_s).toString(), u"علي رضايي"_s);
    EXPECT_EQ(row.value(0, u"Tel_1"_s).toString(), u"0211"_s);
    EXPECT_EQ(row.value(0, u"Tel_2"_s).toString(), u"0219"_s);
    EXPECT_EQ(row.value(0, u"Company"_s).toString(), u"فروشگاه الف"_s);
    EXPECT_EQ(row.value(0, u"Tel_Comany"_s).toString(), u"0219"_s);
    EXPECT_EQ(row.value(0, u"Company_Add"_s).toString(), u"خيابان يک"_s);
    // Party 1 has no mobile number, and the copy must keep that as null and not turn it into an
    // empty text.
    EXPECT_TRUE(row.value(0, u"Mobile"_s).isNull());
    EXPECT_TRUE(row.value(0, u"Home_Add"_s).isNull()); // not one of the copy's parameters
    // The same name and phone again: refused, nothing added.
    dialogs.answer(MrOk);
    f->runAction(u"PhoneBook"_s);
    EXPECT_EQ(lastText(dialogs), u"خطا در ثبت اطلاعات در دفترچه تلفن"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TelePhone)sql"_s), 1);
}

TEST_P(UGuysTest, PrintingNeedsRowsAndItsTemplate)
{
    // The right is granted so that the commands get past their permission test to the checks meant
    // here.
    CurrentAccess.F_Kala = {TypeKalaForm::K_Print};
    auto f = openForm();
    for (const char* a : {"Print", "PrintAddress"}) {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f->runAction(QString::fromLatin1(a)));
        // Only the beginning is compared, so whatever follows it in the message does not matter.
        EXPECT_TRUE(lastText(dialogs).startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s)) << a;
    }
    // Now there are no rows and still no template. Getting the message about missing data shows
    // that the rows are checked before the template is looked for.
    f->setNameSearch(u"هيچ کس"_s);
    for (const char* a : {"Print", "PrintAddress"}) {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f->runAction(QString::fromLatin1(a)));
        EXPECT_EQ(lastText(dialogs), u"اطلاعاتي براي چاپ وجود ندارد"_s) << a;
    }
}

TEST_P(UGuysTest, ExportWritesTheRowsTheSearchesShowAndNeedsTheGroupsFlag)
{
    auto f = openForm();
    f->setNameSearch(u"رضا"_s);
    // The flags are global, so the old value is kept and put back right after the second export,
    // before the first ASSERT that could leave the test early.
    const std::uint8_t previous = GroupWorkFlags;
    GroupWorkFlags = 0;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f->exportClick(u"Text"_s);
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{NoPermissionText()});
    }
    GroupWorkFlags = std::uint8_t(GroupWorkFlag::GW_CanExporteport);
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(u"guys.txt"_s);
    ScriptedDialogs dialogs;
    // The export proposes a file name, which is checked by its ending because a folder precedes
    // it. The function then selects a path in the temporary folder, which is removed along with
    // its object.
    dialogs.answer([&](QDialog& d) {
        auto& save = dynamic_cast<QFileDialog&>(d);
        EXPECT_TRUE(save.selectedFiles().value(0).endsWith(u"ليست اشخاص و شرکت ها.txt"_s))
            << save.selectedFiles().value(0).toStdString();
        save.selectFile(file);
        return int(QDialog::Accepted);
    });
    f->exportClick(u"Text"_s);
    GroupWorkFlags = previous;
    QFile written(file);
    // Reading makes sense only if the export really wrote the file, so the test stops here when it
    // cannot be opened.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(u"علي رضايي"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"رضا احمدي"_s));
    EXPECT_FALSE(text.contains(u"مريم"_s)); // narrowed away by the search
}

TEST_P(UGuysTest, DetailsPageShowsTheCurrentPartyAndEscReturnsToTheList)
{
    auto f = openForm();
    f->show();
    // Party 3 has 50000 with balance kind 1 and reads بستانکار. Party 1 has a balance of zero and
    // shows dashes in place of a side.
    const struct {
        QString code;
        QString side;
    } cases[] = {{u"3"_s, u"بستانکار"_s}, {u"1"_s, u"---"_s}};
    for (const auto& c : cases) {
        ASSERT_TRUE(f->locate(c.code));
        f->cxGrid1->setFocus();
        // Return on the list opens the details of the current row, so locate() must come first.
        key(f->cxGrid1, Qt::Key_Return);
        ASSERT_EQ(f->Pages->currentWidget(), f->PageDetails);
        EXPECT_EQ(f->DetailBoxes.value(u"Guy_Code"_s)->text(), c.code);
        EXPECT_EQ(f->LbSide->text(), c.side);
        f->runAction(u"Back"_s);
        EXPECT_EQ(f->Pages->currentWidget(), f->PageList);
    }
    EXPECT_TRUE(f->isVisible());
    // Back depends on the page: from the details it returns to the list, and from the list it
    // closes the form.
    f->runAction(u"Back"_s);
    EXPECT_FALSE(f->isVisible());
}

OUTLET_ON_FORM_ENGINES(UGuysTest);

} // namespace
