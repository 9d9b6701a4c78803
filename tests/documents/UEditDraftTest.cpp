// The draft editor on both engines: loading a typed number, another number while a correction is open,
// voiding refused for a converted draft, correction mode's tax box, the save's checks and its answers, the
// change of party, the date change within the year, the fax flag and the average due date of the lines.
#include "EditBillFixture.h"

#include "core/ui/CounterPartyPicker.h"
#include "documents/UEditDraft.h"
#include "server/documents/DraftProcedures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
using namespace editbilltest;
using testsupport::ScriptedDialogs;
namespace docs = server::documents;

namespace
{

// Holds one editor form and the helpers that drive it. Documents are stored through the server
// procedures and the form's handlers are called directly, so a test starts from a known row and
// needs no focus or key events.
class UEditDraftTest : public EditBillFixture
{
protected:
    void SetUp() override
    {
        EditBillFixture::SetUp();
        for (TypeAmaliat a : {TypeAmaliat::FA_View, TypeAmaliat::FA_Edit, TypeAmaliat::FA_Del})
            CurrentAccess.F_Fo_PishFactor.insert(a);
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down, so its destructor still finds
        // whatever the base set up.
        draft.reset();
        EditBillFixture::TearDown();
    }

    // A sale proforma saved by the server: lines of (item, quantity, price); answers its number.
    qint64 saveProforma(const std::vector<ServerLine>& lines, const QString& account = kPartyAcc)
    {
        // The return value is the id of a new temporary header. The lines below are attached to it
        // by Tmp_Id, and Sabte_Draft then turns header and lines into a draft.
        const qint64 tmp = y->year->call(u"New_TmpHFactor;1"_s, {}).returnValue;
        for (const ServerLine& l : lines)
            EXPECT_EQ(y->year
                          ->call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, tmp},
                                                           {u"A_Code"_s, u"100"_s},
                                                           {u"K_Code"_s, l.kala},
                                                           {u"K_Desc"_s, QString()},
                                                           {u"K_Qty"_s, l.qty},
                                                           {u"K_Qty2"_s, 0},
                                                           {u"Price"_s, raw(l.price)},
                                                           {u"Takhfif"_s, 0},
                                                           {u"K_Profit"_s, 0},
                                                           {u"K_Tax"_s, 0},
                                                           {u"K_Duty"_s, 0},
                                                           {u"Hazineh"_s, 0},
                                                           {u"Id_NIR"_s, QVariant()},
                                                           {u"K_Kind"_s, u"F"_s},
                                                           {u"K_Width"_s, 0},
                                                           {u"K_Height"_s, 0},
                                                           {u"K_Num"_s, 0},
                                                           {u"K_Weight"_s, 0},
                                                           {u"KAward_PId"_s, QVariant()}})
                          .returnValue,
                      1);
        // The date is written straight into the temporary header before the save, so the draft
        // carries 1403/05/10 whatever today is. The tests on loading, due dates and the date
        // change count on that day.
        exec(u"UPDATE TmpHFactor SET Tarikh_faktor = '1403/05/10' WHERE Id = :Id"_s, {{u"Id"_s, tmp}});
        // NuDraft goes in as 0 and the number is read back from the same parameter. The customer
        // title differs on purpose from the name the form shows for the party, so the correction
        // test can tell which of the two a later save wrote.
        const engine::ProcResult r =
            y->year->call(u"Sabte_Draft;1"_s, {{u"NuDraft"_s, 0},
                                               {u"TmpId"_s, tmp},
                                               {u"D_Kind"_s, u"1"_s},
                                               {u"D_Type"_s, u"1"_s},
                                               {u"D_TarafAccCode"_s, account},
                                               {u"Customer_Title"_s, u"مشتري قبلي"_s},
                                               {u"Exporter"_s, u"APP"_s},
                                               {u"IDDraft"_s, 0}});
        // An EXPECT, because googletest's ASSERT macros cannot be used in a function that returns
        // a value. After a failed save the caller still goes on with whatever number came back.
        EXPECT_EQ(r.returnValue, docs::DraftSaved);
        return r.output(u"NuDraft"_s).toLongLong();
    }
    TFEditDraft& openDraft()
    {
        // Without this reset make_unique would build the new form while the old one is still
        // alive, and the assignment would destroy the old one only afterwards.
        draft.reset();
        draft = std::make_unique<TFEditDraft>();
        // The kind and the party caption are set as properties before the two calls below, which
        // bring the form into its starting state without a document.
        draft->setProperty("Ed_Bill_Kind", 1);
        draft->setProperty("Label13", u"مشخصات خريدار:"_s);
        draft->Edit1Change();
        draft->SetFactorAccess();
        return *draft;
    }
    void loadDraft(const QString& number)
    {
        // The change handler and the load are called by hand after the text is set, in the order
        // typing a number and leaving the box would need. Callers that expect a message must have
        // a ScriptedDialogs alive before this.
        draft->Edit1->setText(number);
        draft->Edit1Change();
        draft->LoadTypedNumber();
    }
    // Enters correction mode on the loaded draft (its message answered).
    void correct()
    {
        // The script lives only for this click, so its answer cannot be used up by a later dialog.
        // The ASSERT below leaves only this helper; the calling test runs on even if correction
        // mode was not entered.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        draft->dxButton3Click();
        ASSERT_TRUE(draft->correcting());
    }
    // Counts temporary headers of the whole database, not just the form's own, so 0 means that no
    // copy was left behind by anyone.
    qint64 temps() { return scalar(u"SELECT COUNT(*) FROM TmpHFactor"_s).toLongLong(); }

    std::unique_ptr<TFEditDraft> draft;
};

TEST_P(UEditDraftTest, LoadingATypedNumber)
{
    const qint64 nu = saveProforma({{kA, 2, 1500}});
    // An empty message marks the case that loads. The number with blanks around it is refused like
    // text, so the input is not trimmed; 0 and -4 are numbers but out of range; 99 is a proper
    // number without a draft.
    const struct Case {
        QString typed;
        QString message;
        qint64 shown;
    } cases[] = {
        {u" %1 "_s.arg(nu), TFEditDraft::NotNumericText(), 0},
        {u"0"_s, TFEditDraft::BadNumberText(), 0},
        {u"-4"_s, TFEditDraft::BadNumberText(), 0},
        {u"1ab"_s, TFEditDraft::NotNumericText(), 0},
        {u"99"_s, TFEditDraft::NotOnFileText(), 0},
        {QString::number(nu), {}, nu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A fresh form for each case, so a FID of 0 is the result of this input and not a leftover
        // of the one before.
        openDraft();
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        loadDraft(c.typed);
        EXPECT_EQ(messages(dialogs),
                  c.message.isEmpty() ? QStringList() : QStringList{normalised(c.message)});
        EXPECT_EQ(draft->FID, c.shown);
        EXPECT_EQ(draft->LineRows().rowCount(), c.shown ? 1 : 0);
        // Correction is offered only once a draft is shown; after a refused number the button
        // stays disabled.
        EXPECT_EQ(draft->dxButton3->isEnabled(), c.shown != 0);
        EXPECT_EQ(draft->Label27->text(), c.shown ? kPartyAcc : QString());
    }
    // A saved draft has no variant rows to show.
    for (QPushButton* b : draft->VariantButtons)
        EXPECT_FALSE(b->isEnabled());
    // These checks read the form of the last case, so the case that loads has to stay at the end
    // of the table. The sum is 2 x 1500 = 3000.
    EXPECT_EQ(draft->Label12->text(), u"شرکت نمونه"_s);
    EXPECT_EQ(draft->Label9->text(), u"1403/05/10"_s);
    EXPECT_EQ(draft->cxSumPrice->text(), grouped(3000));
}

TEST_P(UEditDraftTest, BrowsingMovesAmongTheDraftsOfTheKindOnly)
{
    const qint64 a = saveProforma({{kA, 1, 1000}});
    const qint64 b = saveProforma({{kA, 2, 1000}});
    const qint64 c = saveProforma({{kA, 3, 1000}});
    // A purchase proforma numbered after them is another kind.
    exec(u"INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft) VALUES (900, '1', '0', 50)"_s);
    openDraft();
    loadDraft(QString::number(b));
    // Section 0 goes to the first draft, 1 back, 2 forward and 3 to the last. Starting on b:
    // forward gives c, forward again stays on c, back gives b, first gives a, back stays on a,
    // last gives c. Were the kinds mixed, forward from c would land on number 50.
    const struct Step {
        int section;
        qint64 shown;
    } steps[] = {{2, c}, {2, c}, {1, b}, {0, a}, {1, a}, {3, c}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.section);
        draft->cxHeader2SectionClick(s.section);
        EXPECT_EQ(draft->FID, s.shown);
        EXPECT_EQ(draft->Edit1->text(), QString::number(s.shown));
    }
    // The drafts differ only in quantity, so the 3 in column 5 proves that the lines followed the
    // number to c and not just the number box.
    EXPECT_EQ(draft->LineRows().rows.value(0).value(5).toDouble(), 3);
}

TEST_P(UEditDraftTest, AnotherNumberWhileACorrectionIsOpen)
{
    const qint64 first = saveProforma({{kA, 2, 1500}});
    // Two lines against one in the first draft, so the row count alone tells which document is on
    // the form.
    const qint64 second = saveProforma({{kB, 1, 2500}, {kA, 1, 1000}});
    openDraft();
    loadDraft(QString::number(first));
    correct();
    // Kept apart from the form because the form's own number drops to 0 once the copy is
    // discarded, and the row must still be looked up by its id.
    const qint64 tmp = draft->TmpNumber;
    {
        // No keeps the correction as it stands.
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        draft->Edit1->setReadOnly(false); // the number is read-only while correcting; typed all the same
        loadDraft(QString::number(second));
        EXPECT_EQ(messages(dialogs), QStringList{normalised(TFEditDraft::DiscardCorrectionQuestion())});
        // Both sides are checked: the form still points at the copy and the first draft, and the
        // copy's row still exists on the server. Saving stays disabled because nothing in the copy
        // was changed.
        EXPECT_EQ(draft->TmpNumber, tmp);
        EXPECT_EQ(draft->FID, first);
        EXPECT_FALSE(draft->dxButton5->isEnabled());
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}).toInt(), 1);
    }
    {
        // Yes drops the copy and shows the other document.
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        // The No above left the correction open, so the box is unlocked again before the second
        // number is typed.
        draft->Edit1->setReadOnly(false);
        loadDraft(QString::number(second));
        EXPECT_EQ(draft->TmpNumber, 0);
        EXPECT_EQ(draft->FID, second);
        EXPECT_EQ(draft->LineRows().rowCount(), 2);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}).toInt(), 0);
    }
}

TEST_P(UEditDraftTest, VoidingAConvertedDraftIsRefusedAndTheFormStays)
{
    const qint64 nu = saveProforma({{kA, 2, 1500}});
    // The converted mark is written directly, which gives the state of a converted draft without
    // running a conversion.
    exec(u"UPDATE H_Draft SET NextStatusKind = 'F' WHERE NuDraft = :N"_s, {{u"N"_s, nu}});
    openDraft();
    loadDraft(QString::number(nu));
    ScriptedDialogs dialogs;
    // Yes confirms the question and OK closes the refusal, so the converted mark is tested only
    // after the user has confirmed.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    draft->dxButton2Click();
    EXPECT_EQ(messages(dialogs),
              (QStringList{u"آيا مطمئن به ابطال فاکتور هستيد ؟"_s,
                           u"اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد"_s}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Draft"_s).toInt(), 1);
    EXPECT_EQ(draft->FID, nu);
    // The global pointer still names this form, so the refusal neither closed nor replaced it.
    EXPECT_EQ(FEditDraft, draft.get());
    // Without the converted mark it goes, with its lines.
    exec(u"UPDATE H_Draft SET NextStatusKind = NULL"_s);
    ScriptedDialogs again;
    again.answer(MrYes);
    again.answer(MrOk);
    draft->dxButton2Click();
    // Entry 0 is the question again; entry 1 is the outcome.
    EXPECT_EQ(messages(again).value(1), u"فاکتور مورد نظر به درستي حذف شد"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Draft"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM D_Draft"_s).toInt(), 0);
}

TEST_P(UEditDraftTest, ATemporaryTaxOfZeroLeavesTheTaxBoxUntickedWhateverTheDefault)
{
    // Switched on before the form opens, so the default would tick the box. The line was saved
    // with K_Tax 0, and the copy's zero tax must win over that default.
    CoOptions.TaxIsActive = true;
    const qint64 nu = saveProforma({{kA, 2, 1500}});
    openDraft();
    loadDraft(QString::number(nu));
    correct();
    EXPECT_TRUE(draft->Chk_AutoCalcTax->isEnabled());
    EXPECT_FALSE(draft->Chk_AutoCalcTax->isChecked());
    EXPECT_TRUE(draft->Edit1->isReadOnly());
    // Entering correction mode is not yet a change, so there is nothing to save. The number box is
    // locked because the form now works on the copy, whose number Label4 shows.
    EXPECT_FALSE(draft->dxButton5->isEnabled());
    EXPECT_EQ(draft->Label4->text(), QString::number(draft->TmpNumber));
    EXPECT_EQ(draft->dxButton4->text(), u"ذخيره و چاپ"_s);
    // The copy's variant rows can be shown.
    for (QPushButton* b : draft->VariantButtons)
        EXPECT_TRUE(b->isEnabled());
}

TEST_P(UEditDraftTest, ACorrectionSavedReplacesTheLinesKeepsTheNumberAndCloses)
{
    const qint64 nu = saveProforma({{kA, 2, 1500}});
    // Read before the correction, so the comparison below proves that the header row was kept and
    // not deleted and inserted anew under the same number.
    const QVariant id = scalar(u"SELECT Id FROM H_Draft"_s);
    openDraft();
    loadDraft(QString::number(nu));
    correct();
    // The quantity is changed in the table behind the form's back, so ShowTempDraft has to read
    // the copy again before the save. The saved header sum then becomes 5 x 1500 = 7500 instead of
    // 3000.
    exec(u"UPDATE TmpDFactor SET K_Qty1 = 5 WHERE Id = :T"_s, {{u"T"_s, draft->TmpNumber}});
    draft->ShowTempDraft();
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog&) { return 1; }); // the header dialog as preset
    dialogs.answer(MrOk);
    EXPECT_TRUE(draft->dxButton5Click(false));
    // The header dialog is answered but does not appear in this list, which holds message boxes
    // only. That is why two scripted answers leave one text here and in the tests below.
    EXPECT_EQ(messages(dialogs), QStringList{u"فاکتور مورد نظر اصلاح شد"_s});
    EXPECT_EQ(scalar(u"SELECT Id FROM H_Draft WHERE NuDraft = :N"_s, {{u"N"_s, nu}}), id);
    EXPECT_EQ(scalar(u"SELECT K_Qty1 FROM D_Draft"_s).toDouble(), 5);
    EXPECT_EQ(scalar(u"SELECT Sum_Price FROM H_Draft"_s).toLongLong(), raw(7500));
    // The customer fields come from the dialog, preset with the shown party, not the earlier ones.
    EXPECT_EQ(scalar(u"SELECT Customer_Title FROM H_PreFactor"_s).toString(), u"شرکت نمونه"_s);
    EXPECT_EQ(temps(), 0);
    EXPECT_EQ(draft->TmpNumber, 0);
}

TEST_P(UEditDraftTest, TheSaveChecksAndARefusalKeepsTheTemporaryDocument)
{
    const qint64 nu = saveProforma({{kA, 2, 1500}});
    openDraft();
    loadDraft(QString::number(nu));
    correct();
    const qint64 tmp = draft->TmpNumber;
    {
        // A discount equal to the goods sum.
        exec(u"UPDATE TmpDFactor SET Takhfif = Sum_Price WHERE Id = :T"_s, {{u"T"_s, tmp}});
        // This is the boundary: a discount of 3000 on goods of 3000 is already refused. Only one
        // answer is scripted, since the check comes before the header dialog.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(draft->dxButton5Click(false));
        EXPECT_EQ(messages(dialogs),
                  QStringList{u"مبلغ تخفيف نمي توان برابر يا بيشتر از مبلغ کالاها باشد"_s});
        EXPECT_EQ(draft->Pages->currentIndex(), 1);
        // The discount is taken back so that the next save gets past this check and reaches the
        // converted one.
        exec(u"UPDATE TmpDFactor SET Takhfif = 0 WHERE Id = :T"_s, {{u"T"_s, tmp}});
    }
    {
        // Converted meanwhile: refused, the copy stays and the party can no longer change.
        exec(u"UPDATE H_Draft SET NextStatusKind = 'F'"_s);
        ScriptedDialogs dialogs;
        // The header dialog still opens here; the refusal follows after it has been accepted. Only
        // the first 30 characters of that refusal are compared.
        dialogs.answer([](QDialog&) { return 1; });
        dialogs.answer(MrOk);
        EXPECT_FALSE(draft->dxButton5Click(false));
        EXPECT_EQ(messages(dialogs).value(0).left(30),
                  normalised(u"برگه اي را که شما مي خواهيد آن را اصلاح کنيد"_s).left(30));
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}).toInt(), 1);
        EXPECT_FALSE(draft->CanSelectGuy);
        EXPECT_EQ(draft->TmpNumber, tmp);
    }
}

TEST_P(UEditDraftTest, TheVisitorIsChosenOnlyForADocumentWithGoods)
{
    const qint64 nu = saveProforma({{kA, 2, 1500}});
    openDraft();
    loadDraft(QString::number(nu));
    correct();
    // DeleteLine works on the current item, so the only line is selected first. The ASSERT stops
    // the test if it remains, as both checks below need an empty document.
    draft->GvKala->setCurrentItem(draft->GvKala->topLevelItem(0));
    draft->DeleteLine();
    ASSERT_TRUE(draft->LineRows().isEmpty());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the press at once, so the message has been answered and recorded when the
    // next line reads it. The press itself is enough to bring the refusal.
    QApplication::sendEvent(draft->cxLoockUpVisitor, &press);
    EXPECT_EQ(messages(dialogs), QStringList{u"در ابتدا کالاهاي فاکتور خود را انتخاب نماييد"_s});
    // With no line left the save refuses and points at voiding instead.
    ScriptedDialogs save;
    save.answer(MrOk);
    EXPECT_FALSE(draft->dxButton5Click(false));
    EXPECT_TRUE(messages(save).value(0).startsWith(u"هيچ مقداري براي صدور وجود ندارد"_s));
}

TEST_P(UEditDraftTest, TheSamePartyAgainDoesNotEnableSavingAnotherAccountDoes)
{
    const qint64 nu = saveProforma({{kA, 2, 1500}});
    openDraft();
    loadDraft(QString::number(nu));
    correct();
    TTarafHesabValue same;
    same.TH_SelectedKind = SK_AccCode;
    same.TH_Dem_AccCode = kPartyAcc;
    // The name differs from the one the form shows for this account, yet saving stays disabled:
    // the account code decides, not the name. The second value changes nothing but the code, and
    // that enables saving.
    same.TH_Name = u"حساب طرف"_s;
    draft->ApplyChosenParty(same);
    EXPECT_FALSE(draft->dxButton5->isEnabled());
    TTarafHesabValue other = same;
    other.TH_Dem_AccCode = kBareAcc;
    draft->ApplyChosenParty(other);
    EXPECT_TRUE(draft->dxButton5->isEnabled());
    EXPECT_EQ(draft->AccCode, kBareAcc);
}

TEST_P(UEditDraftTest, TheDateChangeInsideBeforeAndAfterTheYear)
{
    const qint64 nu = saveProforma({{kA, 2, 1500}});
    openDraft();
    loadDraft(QString::number(nu));
    // The first two dates are the days right before and right after the year 1403. They come
    // before the valid date, so the stored date is still 1403/05/10 when they are checked.
    const struct Case {
        QString date;
        QString message;
        QString stored;
    } cases[] = {
        {u"1402/12/29"_s, u"تاريخ پيش فاكتور فروش نميتوان قبل از تاريخ شروع سال مالي باشد"_s,
         u"1403/05/10"_s},
        {u"1404/01/01"_s, u"تاريخ پيش فاكتور فروش نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s,
         u"1403/05/10"_s},
        {u"1403/06/01"_s, u"اصلاح تاريخ فاکتور بدرستي انجام شد."_s, u"1403/06/01"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        ScriptedDialogs dialogs;
        dialogs.answer([date = c.date](QDialog& d) {
            // The text goes into whatever edit boxes the dialog has, so the test does not depend
            // on their names. The 1 returned accepts the dialog.
            for (QLineEdit* e : d.findChildren<QLineEdit*>())
                e->setText(date);
            return 1;
        });
        dialogs.answer(MrOk);
        draft->ChangeDate_BtnClick();
        EXPECT_EQ(messages(dialogs), QStringList{c.message});
        EXPECT_EQ(scalar(u"SELECT Draft_ShDate FROM H_Draft"_s).toString(), c.stored);
        EXPECT_EQ(draft->Label9->text(), c.stored);
    }
    // The header holds the date in two columns. They must still agree after the change, or one row
    // would carry two different days.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Draft WHERE Tarikh_Draft = D_Tarikh"_s).toInt(), 1);
}

TEST_P(UEditDraftTest, AfterAFaxThePrintButtonPrintsNormally)
{
    const qint64 nu = saveProforma({{kA, 2, 1500}});
    openDraft();
    loadDraft(QString::number(nu));
    ScriptedDialogs dialogs;
    // Without a printing desk each print says so; the fax flag lasts one print.
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    draft->N5Click();
    EXPECT_FALSE(draft->SendFax);
    draft->dxButton4Click();
    EXPECT_FALSE(draft->SendFax);
}

TEST_P(UEditDraftTest, TheAverageDueDateOfTheLines)
{
    // The sale periods split the lines: item A with 0 days is cash, 2 x 1500 = 3000, and item B
    // with 30 days is on term, 1 x 2500 = 2500.
    exec(u"UPDATE KalaId SET K_SalePeriod = 0 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    exec(u"UPDATE KalaId SET K_SalePeriod = 30 WHERE K_Code = :K"_s, {{u"K"_s, kB}});
    const qint64 nu = saveProforma({{kA, 2, 1500}, {kB, 1, 2500}});
    openDraft();
    loadDraft(QString::number(nu));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // the averaging form is not available yet
    draft->N2Click();
    const TFEditDraft::Averaging& a = draft->LastAveraging();
    EXPECT_EQ(a.cash.raw(), raw(3000));
    EXPECT_EQ(a.term.raw(), raw(2500));
    // An ASSERT because the next line indexes the list. Only the term line gives a row; the cash
    // line has no due date to average.
    ASSERT_EQ(a.rows.size(), 1);
    const QVariantMap row = a.rows[0].toMap();
    // 30 days after 1403/05/10: month 5 has 31 days, so day 40 becomes day 9 of month 6.
    EXPECT_EQ(row.value(u"DATE_CH"_s).toString(), u"1403/06/09"_s);
    EXPECT_EQ(row.value(u"PRICE_CH"_s).value<Currency>().raw(), raw(2500));
}

// Tests written with TEST_P run only through an instantiation; this one supplies the engines as
// the parameter.
OUTLET_ON_FORM_ENGINES(UEditDraftTest);

} // namespace
