// The party entry dialog on a small year: its checks in order with their messages and focus, continuous
// entry, and the shared code taken from an employee and dropped again.

#include "PartiesFormFixture.h"

#include "parties/UFindRegion.h"
#include "support/TestFiles.h"

#include "parties/PartiesForms.h"
#include "parties/UGuys_NE.h"
#include "parties/UPGS_Code.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/PickerRows.h"
#include "server/Modules.h"
#include "server/parties/PartyProcedures.h"
#include "support/SimulatedCard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using parties::TFGuys_NE;
using parties::TFPGS_Code;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

// Messages in these tests are compared character by character. The texts mix the Arabic ي with the
// Persian ی, so an editor that normalises the letters would break the comparisons.
const QString kGuyDialogCreated = u"شخص يا شرکت مورد نظر به درستي ايجاد شد"_s;

// The tests drive the dialog's methods and widgets directly and read back its fields, its scripted
// messages and the year's tables. Two parties are there beforehand: code 2, named موجود, which the
// user sees, and code 40, which lies outside the user's list. Many cases rest on that difference.
class UGuysNETest : public partiestest::PartiesFormTest
{
protected:
    // A dialog on the "CREATE" page, prepared as when shown, with a valid new party typed.
    std::unique_ptr<TFGuys_NE> validNewParty(const QString& code, const QString& name)
    {
        // The party is built to pass CheckEntries as it stands, so a test needs to spoil just the
        // one entry it is about. The dialog stays hidden unless the test shows it.
        auto d = std::make_unique<TFGuys_NE>();
        d->setCreating();
        d->prepare();
        d->EdGCode->setText(code);
        d->EdGName->setText(name);
        // Row 1 comes back from values() as kind 1.
        d->RzTabbedListBox1->setCurrentRow(1);
        // The combo is set by its item data, not by position. Kind 5 with no trade chosen passes
        // without a tax code, which keeps the party valid.
        d->Cx_Kind->setCurrentIndex(d->Cx_Kind->findData(5));
        return d;
    }

};

// Each refused case expects CheckEntries to return false, show exactly one message and move the
// focus to the widget concerned. The passing cases mark the limits of the rules, for example that
// trade 8 needs no tax code under kind 1 while trade 5 does.
TEST_P(UGuysNETest, ChecksRefuseInOrderWithTheirMessageAndFocus)
{
    using Setup = std::function<void(TFGuys_NE&)>;
    using Focus = std::function<QWidget*(TFGuys_NE&)>;
    // A negative trade leaves the trade combo with nothing chosen. findData also gives -1 for a
    // value the combo does not hold, so a mistyped number would quietly turn into the "no trade"
    // case.
    const auto taxKind = [](TFGuys_NE& d, int kind, int trade) {
        d.Cx_Kind->setCurrentIndex(d.Cx_Kind->findData(kind));
        d.Cx_Type->setCurrentIndex(trade < 0 ? -1 : d.Cx_Type->findData(trade));
    };
    // The duplicate-code message proposes 41, one above party 40, although the user cannot see 40.
    const struct {
        const char* what;
        Setup setup;
        QString message; // empty: the checks pass
        // Left empty in the passing cases. Calling an empty std::function throws
        // std::bad_function_call, so the loop calls it only where a message is expected.
        Focus focus;
    } cases[] = {
        {"empty code", [](TFGuys_NE& d) { d.EdGCode->clear(); }, u"کد شرکت را مشخص نماييد"_s,
         [](TFGuys_NE& d) { return d.EdGCode; }},
        {"empty name", [](TFGuys_NE& d) { d.EdGName->setText(u"  "_s); }, u"نام شرکت را مشخص نماييد"_s,
         [](TFGuys_NE& d) { return d.EdGName; }},
        {"visible code taken", [](TFGuys_NE& d) { d.EdGCode->setText(u"2"_s); },
         u"کد شرکت نمي توان تکراري باشد\rکد پيشنهادي براي اين شخص : 41"_s,
         [](TFGuys_NE& d) { return d.EdGCode; }},
        {"invisible code passes", [](TFGuys_NE& d) { d.EdGCode->setText(u"40"_s); }, {}, {}},
        {"visible name taken", [](TFGuys_NE& d) { d.EdGName->setText(u"موجود"_s); },
         u"نام شرکت نمي توان تکراري باشد"_s, [](TFGuys_NE& d) { return d.EdGName; }},
        {"opening without side",
         [](TFGuys_NE& d) {
             // An opening amount of 500 with no row chosen in RzListBox1 does not say on which
             // side the balance falls, and that is what the check refuses.
             d.cxCheckBox2->setChecked(true);
             d.EdMandeh->setValue(Currency::fromUnits(500));
         },
         u"لطفاً نوع مانده حساب شرکت جديد را مشخص نماييد"_s, [](TFGuys_NE& d) { return d.RzListBox1; }},
        {"no kind", [](TFGuys_NE& d) { d.RzTabbedListBox1->setCurrentRow(-1); },
         u"لطفاً نوع ماهيت شخص جديد را انتخاب نماييد"_s, [](TFGuys_NE& d) { return d.RzTabbedListBox1; }},
        {"code 99999 passes", [](TFGuys_NE& d) { d.EdGCode->setText(u"99999"_s); }, {}, {}},
        {"membership without code",
         [](TFGuys_NE& d) {
             // The code box is cleared after membership is ticked, so the case holds whether or
             // not ticking puts something into it.
             d.Ch_Loyalty->setChecked(true);
             d.CX_RFIDCode->clear();
         },
         u"کد عضويت را وارد نمائيد"_s, [](TFGuys_NE& d) { return d.CX_RFIDCode; }},
        {"no tax kind", [](TFGuys_NE& d) { d.Cx_Kind->setCurrentIndex(-1); },
         u"لطفا نوع شخص را مشخص نمایید."_s, [](TFGuys_NE& d) { return d.Cx_Kind; }},
        {"tax kind 5 trade 5 needs no code", [&](TFGuys_NE& d) { taxKind(d, 5, 5); }, {}, {}},
        {"tax kind 1 trade 8 needs no code", [&](TFGuys_NE& d) { taxKind(d, 1, 8); }, {}, {}},
        {"tax kind 1 trade 5 needs a code", [&](TFGuys_NE& d) { taxKind(d, 1, 5); },
         u"لطفا کد اقتصادی را وارد نمایید."_s, [](TFGuys_NE& d) { return d.EdTaxCode; }},
        {"tax kind 1 no trade needs a code", [&](TFGuys_NE& d) { taxKind(d, 1, -1); },
         u"لطفا کد اقتصادی را وارد نمایید."_s, [](TFGuys_NE& d) { return d.EdTaxCode; }},
        {"next year made after the tax rules pass",
         [&](TFGuys_NE& d) {
             // Kind 1 with trade 5 asks for a tax code, as an earlier case shows. Filling in 123
             // leaves the next-year flag as the one reason to refuse.
             taxKind(d, 1, 5);
             d.EdTaxCode->setText(u"123"_s);
             ActiveYearCloseFlags = YearCloseFlag::Create_Next_Year;
         },
         u"سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام انتقال اطلاعات به "
         "سال مالي آتي\r\nايجاد حساب در اين سال غير ممکن مي باشد"_s,
         [](TFGuys_NE& d) { return d.EdGName; }},
    };
    for (const auto& c : cases) {
        // The flags are global and one case sets them, so they are cleared before the next dialog
        // is built. The dialog itself is new for each case, and no typed value carries over.
        ActiveYearCloseFlags = {};
        auto d = validNewParty(u"7"_s, u"تازه"_s);
        c.setup(*d);
        ScriptedDialogs dialogs;
        // An answer is queued only when a message is due. A dialog that appears with no answer
        // waiting fails the test, which guards the passing cases as well.
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        EXPECT_EQ(d->CheckEntries(), c.message.isEmpty()) << c.what;
        const QStringList shown = TestWorkstation::texts(dialogs);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << c.what;
        } else {
            // This has to be an ASSERT: the next line reads shown[0], which must exist.
            ASSERT_EQ(shown.size(), 1) << c.what;
            EXPECT_EQ(shown[0], c.message) << c.what;
            // focusWidget() gives the child that last took the focus within the dialog, so it
            // works although the dialog is never shown or activated here.
            EXPECT_EQ(d->focusWidget(), c.focus(*d)) << c.what;
        }
    }
}

// The dialog compares the code with the parties the user can see, so 40 gets through. The server
// compares it with the whole table and refuses, and the dialog must then keep what was typed.
TEST_P(UGuysNETest, AnInvisibleCodePassesTheChecksAndTheServerRefusesIt)
{
    auto d = validNewParty(u"40"_s, u"تازه"_s);
    // With this flag confirmClick saves the party itself. Without it the dialog would close and no
    // refusal could come.
    d->CreateGuysContinuous = true;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d->confirmClick();
    const QStringList shown = TestWorkstation::texts(dialogs);
    ASSERT_EQ(shown.size(), 1);
    // This wording differs from the dialog's own duplicate-code message, which shows that the
    // refusal came from the save and not from CheckEntries.
    EXPECT_EQ(shown[0], u"کد شخص يا شرکت تکراري ميباشد"_s);
    EXPECT_EQ(d->focusWidget(), d->EdGCode);
    EXPECT_EQ(d->EdGName->text(), u"تازه"_s); // left as typed
    // Counted by name, since a count by code 40 would find the party that was there before.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE G_Name = 'تازه')sql"_s), 0);
}

TEST_P(UGuysNETest, ContinuousEntrySavesEachPartyAndProposesAFreshCodeAsMembershipCode)
{
    auto d = validNewParty(u"41"_s, u"اول"_s);
    d->CreateGuysContinuous = true;
    // The two group rows belong to the prepared data. Ticking row 1 must store GG_ID 2, which is
    // checked below.
    ASSERT_EQ(d->MarketingGroups->rowCount(), 2);
    d->MarketingGroups->item(1, 0)->setCheckState(Qt::Checked);
    d->EdMobile->setText(u"0912"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d->confirmClick();
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = '41' AND G_Name = 'اول')sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guy_Group_Member WHERE Guy_Code = '41' AND GG_ID = 2)sql"_s),
              1);
    // After 41 is saved the dialog proposes 42, and the membership code box receives the same
    // value.
    EXPECT_EQ(d->EdGCode->text(), u"42"_s);
    EXPECT_EQ(d->CX_RFIDCode->text(), u"42"_s);
    EXPECT_TRUE(d->EdGName->text().isEmpty());
    EXPECT_TRUE(d->EdMobile->text().isEmpty());
    EXPECT_EQ(d->MarketingGroups->item(1, 0)->checkState(), Qt::Unchecked);
    // The code is already proposed, so the focus goes to the name, the next thing to type.
    EXPECT_EQ(d->focusWidget(), d->EdGName);

    // The kind and the tax kind are chosen again, so the second party passes the checks whatever
    // the reset cleared. The code is left alone: the proposed 42 must be good enough to save.
    d->EdGName->setText(u"دوم"_s);
    d->RzTabbedListBox1->setCurrentRow(0);
    d->Cx_Kind->setCurrentIndex(d->Cx_Kind->findData(5));
    dialogs.answer(MrOk);
    d->confirmClick();
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = '42' AND G_Name = 'دوم')sql"_s), 1);
    EXPECT_EQ(d->EdGCode->text(), u"43"_s);
    // One script object serves both rounds and keeps its record, so the success message appears in
    // it twice.
    const QStringList shown = TestWorkstation::texts(dialogs);
    EXPECT_EQ(shown, (QStringList{kGuyDialogCreated, kGuyDialogCreated}));
}

// In single entry the dialog closes with MrOk and writes nothing. Whoever opened it reads values()
// and does the saving.
TEST_P(UGuysNETest, OutsideContinuousEntryTheDialogOnlyClosesWithOk)
{
    auto d = validNewParty(u"41"_s, u"اول"_s);
    d->confirmClick();
    EXPECT_EQ(d->result(), MrOk);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = '41')sql"_s), 0);
    const parties::GuyValues v = d->values();
    EXPECT_EQ(v.code, u"41"_s);
    EXPECT_EQ(v.kind, 1);
    EXPECT_EQ(v.taxGKind, 5);
    // -1 stands for no trade chosen, which is how validNewParty leaves that combo.
    EXPECT_EQ(v.taxSKind, -1);
}

TEST_P(UGuysNETest, TheDialogWithItsButtonsFitsTheSmallestScreen)
{
    // 768 pixels less the title bar a window manager adds and the panel's strip.
    auto d = validNewParty(u"42"_s, u"دوم"_s);
    // The dialog has not been shown yet, so adjustSize() gives it the size its layout asks for.
    // The height may be at most 768 - 60 = 708 pixels.
    d->adjustSize();
    EXPECT_LE(d->height(), 768 - 60);
    EXPECT_LE(d->width(), 1366);
    // Every page's tab whole in the bar, none scrolled out of sight.
    d->show();
    // The tab rectangles are read after show(), when the bar has its final width. A tab that is
    // even partly cut off fails the contains() test.
    QTabBar* tabs = d->Pages->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << tabs->tabText(i).toStdString();
}

// The shared kind and code live in variables of the parties namespace, outside the dialog.
// Clearing the form's fields is therefore not enough: a code left there could go along with the
// next party.
TEST_P(UGuysNETest, AnEmployeePickedThenF5LeavesNoSharedCode)
{
    auto d = validNewParty(u"41"_s, u"x"_s);
    // The name ends in U+200F, an invisible mark that would make it differ from the same name
    // typed by hand.
    parties::SharedPerson person{u"PERSONNEL"_s, u"100001"_s, u"کارمند\u200F"_s, u"0912"_s,
                                 u"021"_s,       u"تهران"_s,  u"123"_s,          Currency::fromUnits(900)};
    d->applySharedPerson(person);
    EXPECT_EQ(parties::SharedCodeKind, u"PERSONNEL"_s);
    EXPECT_EQ(parties::SharedCode, u"100001"_s);
    EXPECT_EQ(d->EdGName->text(), u"کارمند"_s); // the right-to-left mark dropped
    EXPECT_EQ(d->EdMobile->text(), u"0912"_s);
    EXPECT_EQ(d->EdMeliCode->text(), u"123"_s);
    EXPECT_EQ(d->EdEtebar->value(), Currency::fromUnits(900));
    EXPECT_EQ(d->focusWidget(), d->EdGName);

    d->newEntryClick();
    EXPECT_TRUE(parties::SharedCodeKind.isEmpty());
    EXPECT_TRUE(parties::SharedCode.isEmpty());
    EXPECT_TRUE(d->EdGName->text().isEmpty());
    EXPECT_TRUE(d->EdMobile->text().isEmpty());
    EXPECT_EQ(d->focusWidget(), d->EdGCode);
    // The parameters built for a new party are checked too, not just the two shared variables.
    const engine::Params sent = parties::newGuyParams(d->values());
    EXPECT_TRUE(sent.value(u"D_P_Code"_s).isNull());
    EXPECT_TRUE(sent.value(u"D_SH_Code"_s).isNull());
}

// Choosing row 0 opens Rz_KindGUy and choosing row 1 closes it and puts it back to M. Unticking
// the opening balance clears both its amount and its side.
TEST_P(UGuysNETest, KindAndOpeningChoicesResetWhatDependsOnThem)
{
    auto d = validNewParty(u"41"_s, u"x"_s);
    d->RzTabbedListBox1->setCurrentRow(0);
    EXPECT_TRUE(d->Rz_KindGUy->isEnabled());
    d->Rz_KindGUy->setCurrentIndex(1);
    d->RzTabbedListBox1->setCurrentRow(1);
    EXPECT_FALSE(d->Rz_KindGUy->isEnabled());
    EXPECT_EQ(d->Rz_KindGUy->currentData().toString(), u"M"_s);

    ASSERT_TRUE(d->cxCheckBox2->isEnabled()); // the company's first year
    // An amount of 70 and a side are entered first, so the zero and the -1 read afterwards can
    // only come from unticking the box.
    d->cxCheckBox2->setChecked(true);
    d->EdMandeh->setValue(Currency::fromUnits(70));
    d->RzListBox1->setCurrentRow(1);
    d->cxCheckBox2->setChecked(false);
    EXPECT_TRUE(d->EdMandeh->value().isZero());
    EXPECT_EQ(d->RzListBox1->currentRow(), -1);
}

// reject() is what QDialog calls for Esc. With no name typed it aborts at once; with a name it
// asks, and MrNo keeps the dialog open.
TEST_P(UGuysNETest, EscapeAsksWhenANameIsTyped)
{
    const struct {
        const char* name;
        int answer; // 0: nothing asked
        int result;
    } cases[] = {{"", 0, MrAbort}, {"کسي", MrYes, MrAbort}, {"کسي", MrNo, 0}};
    for (const auto& c : cases) {
        auto d = validNewParty(u"41"_s, QString::fromUtf8(c.name));
        // Starting from 0 shows the MrNo case clearly: a result still at 0 means the dialog was
        // not closed.
        d->setResult(0);
        ScriptedDialogs dialogs;
        if (c.answer)
            dialogs.answer(c.answer);
        d->reject();
        EXPECT_EQ(d->result(), c.result) << c.name;
        EXPECT_EQ(dialogs.shown().size(), c.answer ? 1u : 0u) << c.name;
    }
}

// The kind being created is hidden in the picker, and the window title follows from that: with
// Personnel hidden it speaks of new personnel, with Guys hidden of a new party.
TEST_P(UGuysNETest, SharedCodePickerNamesTheKindMadeAndListsDormantParties)
{
    year->exec(uR"sql(UPDATE Guys SET G_Active = 0 WHERE Guy_Code = '2')sql"_s);
    year->exec(uR"sql(INSERT INTO SahamDaran (Sh_Code, Sh_Name) VALUES ('5', 'سهامدار يک'))sql"_s);
    TFPGS_Code d;
    d.setLevelVisible(TFPGS_Code::Personnel, false);
    d.prepare();
    EXPECT_EQ(d.windowTitle(), u"برداشت اطلاعات براي ايجاد پرسنل جديد"_s);
    EXPECT_TRUE(d.LabelExplain->text().contains(u"مشترک في مابين پرسنل و شخص يا سهامدار"_s));
    // The party the user cannot see is not listed; the dormant visible one is, and can be picked.
    ASSERT_EQ(d.Ms_Guys.rowCount(), 1);
    d.Levels->setCurrentWidget(d.G1L_Guys);
    d.choose();
    EXPECT_EQ(d.result(), 1);
    // The caller learns the choice from this pair of kind and code. pickedRow() holds the rest of
    // the record.
    EXPECT_EQ(d.PGS_Kind, u"GUYS"_s);
    EXPECT_EQ(d.PGS_Code, u"2"_s);
    EXPECT_EQ(d.pickedRow().value(u"Name"_s).toString(), u"موجود"_s);
}

TEST_P(UGuysNETest, SharedCodePickerStaysOnAnEmptyListAndSearchesFromTheNamesStart)
{
    // No shareholder is added, so the Saham level, where the picker opens once Guys is hidden, is
    // empty.
    year->exec(uR"sql(
        INSERT INTO Personnel (P_Code, P_Name) VALUES ('100001', 'علي رضايي'), ('100002', 'رضا احمدي'))sql"_s);
    TFPGS_Code d;
    d.setLevelVisible(TFPGS_Code::Guys, false);
    d.prepare();
    EXPECT_EQ(d.windowTitle(), u"برداشت اطلاعات براي ايجاد شخص جديد"_s);
    ASSERT_EQ(d.currentLevel(), TFPGS_Code::Saham);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // With the result set to 0 beforehand, a 0 after choose() shows that the picker stayed
        // open.
        d.setResult(0);
        d.choose();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"سهامداري وجود ندارد"_s});
        EXPECT_EQ(d.result(), 0);
        EXPECT_TRUE(d.PGS_Kind.isEmpty());
    }
    d.Levels->setCurrentWidget(d.G1L_Personnel);
    // رضا begins the second name and also stands inside the first, علي رضايي. Landing on row 1
    // shows that only the start of a name counts.
    d.searchName(u"رضا"_s);
    EXPECT_EQ(d.G1L_Personnel->currentRow(), 1);
    d.G1L_Personnel->setCurrentCell(0, 0);
    d.searchName(u"رضايي"_s); // the middle of a name only
    EXPECT_EQ(d.G1L_Personnel->currentRow(), 0);
}

TEST_P(UGuysNETest, F6FillsThePartyFromThePickedEmployee)
{
    year->exec(uR"sql(
        INSERT INTO Personnel (P_Code, P_Name, P_Mobile, P_NCode, P_SalaryRate)
        VALUES ('100001', 'علي رضايي', '0935', '0011', 2500000))sql"_s);
    auto d = validNewParty(u"41"_s, u""_s);
    ScriptedDialogs dialogs;
    // The function runs on the picker that sharedCodeClick opens and its return value becomes the
    // modal result. The cast to a reference throws std::bad_cast if another dialog turns up.
    dialogs.answer([](QDialog& shown) {
        auto& picker = dynamic_cast<TFPGS_Code&>(shown);
        EXPECT_EQ(picker.windowTitle(), u"برداشت اطلاعات براي ايجاد شخص جديد"_s);
        picker.Levels->setCurrentWidget(picker.G1L_Personnel);
        picker.choose();
        return picker.result();
    });
    d->sharedCodeClick();
    EXPECT_EQ(parties::SharedCodeKind, u"PERSONNEL"_s);
    EXPECT_EQ(parties::SharedCode, u"100001"_s);
    EXPECT_EQ(d->EdGName->text(), u"علي رضايي"_s);
    EXPECT_EQ(d->EdMobile->text(), u"0935"_s);
    EXPECT_EQ(d->EdMeliCode->text(), u"0011"_s);
    // The rate written by SQL is the currency's raw value, hence fromRaw and not fromUnits.
    EXPECT_EQ(d->EdEtebar->value(), Currency::fromRaw(2500000));
}

TEST_P(UGuysNETest, RecommenderPanelListsActivePartiesFiltersAndTakesOne)
{
    // With these two the table holds 2, 3, 4 and 40. Three of them are active, which gives the row
    // count expected below.
    year->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind, G_Active) VALUES ('3', 'راکد', 1, 0),
                      ('4', 'Alef Co', 2, 1))sql"_s);
    auto d = validNewParty(u"9"_s, u"تازه"_s);
    d->Ch_Loyalty->setChecked(true);
    d->showRecommenderPanel();
    EXPECT_FALSE(d->RecommenderPanel->isHidden());
    // While the panel is open the entry fields behind it are disabled. Taking a recommender
    // enables them again.
    EXPECT_FALSE(d->EdGName->isEnabled());
    ASSERT_EQ(d->MsRecommenders->rowCount(), 3); // dormant 3 is not offered
    d->RecName->setText(u"alef"_s);              // in any case, anywhere in the name
    ASSERT_EQ(d->MsRecommenders->rowCount(), 1);
    EXPECT_EQ(d->MsRecommenders->value(0, u"Kind_Label"_s).toString(), u"خريدار / فروشنده"_s);
    EXPECT_TRUE(d->takeRecommender());
    EXPECT_EQ(d->Cx_RecommenderID->text(), u"4"_s);
    EXPECT_EQ(d->Cx_LName->text(), u"Alef Co"_s);
    EXPECT_TRUE(d->RecommenderPanel->isHidden());
    EXPECT_TRUE(d->EdGName->isEnabled());
    // What was disabled before stays so.
    EXPECT_FALSE(d->GuyIsActiveGroup->isEnabled());

    d->showRecommenderPanel();
    // No party has code 999, so nothing can be taken: the call returns false and a message is
    // shown.
    d->RecCode->setText(u"999"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(d->takeRecommender());
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              QStringList{u"هنوز هيچ شخص يا شرکتي براي مشاهده صورتحسابش ساخته نشده است"_s});
}

TEST_P(UGuysNETest, RegionButtonGoesThroughTheRegistry)
{
    auto d = validNewParty(u"9"_s, u"تازه"_s);
    // The registry is shared by the whole program, so the picker is removed first to make sure
    // that the button finds none.
    UnregisterForm(u"FindRegion"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d->regionClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{FunctionNotAvailableText()});
        EXPECT_EQ(d->values().region, 0);
    }
    // The real picker: a region chosen there comes back into the dialog.
    parties::registerRegionPicker();
    year->exec(uR"sql(INSERT INTO Guy_Region (GR_Id, GR_Name, PGR_Id) VALUES (11, 'جنوب', 0), (12, 'شمال', 0))sql"_s);
    ScriptedDialogs dialogs;
    // locateRegion(12) makes شمال the current row, and returning 1 accepts it. The second answer,
    // 2, cancels, and the dialog must then keep region 12.
    dialogs.answer([](QDialog& shown) {
        auto& picker = dynamic_cast<parties::TFFindRegion&>(shown);
        EXPECT_TRUE(picker.locateRegion(12));
        return 1;
    });
    d->regionClick();
    EXPECT_EQ(d->values().region, 12);
    EXPECT_EQ(d->L_RegionName->text(), u"شمال"_s);
    // Cancelled: the choice stays.
    dialogs.answer(2);
    d->regionClick();
    EXPECT_EQ(d->values().region, 12);
}

// Tests written with TEST_P run only for the parameters an instantiation supplies. GoogleTest
// joins the two when it starts up, so the test that follows this line is covered as well.
OUTLET_ON_FORM_ENGINES(UGuysNETest);

} // namespace

TEST_P(UGuysNETest, MembershipTakesANineCharacterSitePasswordFromTheReader)
{
    {
        testsupport::SimulatedCard card;
        // The simulated reader is in place only while this object lives, so the block must end
        // before the part without a reader. The card is declared first and therefore outlives it.
        testsupport::WorkstationCardReader held(*dm1, &card);
        auto d = validNewParty(u"8"_s, u"عضو باشگاه"_s);
        d->Ch_Loyalty->setChecked(true);
        const QString site = d->cx_LoyaltySitePass->text();
        EXPECT_EQ(site.size(), 9);
        // The pattern allows Latin letters and digits only. On failure the password itself is
        // printed, as it is not a fixed value.
        EXPECT_TRUE(QRegularExpression(u"^[A-Za-z0-9]{9}$"_s).match(site).hasMatch()) << site.toStdString();
    }

    // Without a reader the box stays as typed.
    auto plain = validNewParty(u"9"_s, u"بدون کارتخوان"_s);
    plain->Ch_Loyalty->setChecked(true);
    EXPECT_TRUE(plain->cx_LoyaltySitePass->text().isEmpty());
}
