// A warehouse note entered by hand loaded into the invoice form through its menu, on both engines: the
// picker asked for the kind's notes, the real procedure's lines, the source and the names the note brings,
// the two success texts by whether an account was already chosen, and a refusal's text; an issued invoice
// copied in by number and kind.
#include "InvoiceFormsFixture.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/ui/InvoiceSourcePicker.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "invoices/FactorDrafts.h"
#include "invoices/UFactor.h"
#include "server/stock/StockMovement.h"
#include "tests/support/GoodsThroughProcedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace factor_note_load_test
{

// One account serves as the party on the notes, in the picker's answer and on the issued sale.
// SetUp creates it before the first note names it.
const QString kNoteParty = u"1002000100001"_s;

// SetUp fills a real year database with one good, one warehouse, one party account, a receipt and
// an issue note. A test then opens a form of some kind, publishes the picker's answer with pick(),
// scripts the dialogs and triggers a menu action. The requests that the picker received are
// gathered in asked, and the lines are read back from the temporary invoice's table, not from the
// form.
class FactorNoteLoadTest : public InvoiceFormsFixture
{
protected:
    void SetUp() override
    {
        InvoiceFormsFixture::SetUp();
        CurrentAccess = TAccess{};
        // New invoices are allowed for all four kinds, since the tests open sale, purchase and
        // sales return forms.
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access,
                                   &CurrentAccess.F_BFO_Access, &CurrentAccess.F_BKH_Access})
            r->insert(TypeAmaliat::FA_New);
        FactorCall = TPropertyFactor{};
        UserAnbarVisibility = u"ALL"_s;
        engine::Connection& db = *y->year;
        // The three calls all run, in this order, while the list is being built, before the loop
        // looks at the first result. The first failure found is the one reported.
        for (const auto& f : {testsupport::addGoodsCatalogue(db), testsupport::addWarehouse(db),
                              testsupport::addGood(db, u"100"_s, u"شير"_s)})
            ASSERT_FALSE(f) << f.text();
        // The good's code is read back, not assumed; with a single good added, MIN gives that one.
        item = scalar(u"SELECT MIN(K_Code) FROM KalaId"_s).toString();
        ASSERT_GE(db.call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                {u"L_Bestan"_s, 0},
                                                {u"Can_Child"_s, false},
                                                {u"ReadOnly"_s, false},
                                                {u"Acc_Code"_s, kNoteParty},
                                                {u"Acc_Name"_s, u"طرف حواله"_s},
                                                {u"Status"_s, QVariant()},
                                                {u"Acc_Type"_s, QVariant()}})
                      .returnValue,
                  0);
        FDM1->ConnectFDM1DataSet();
        // The receipt comes first so that there is stock to issue: 10 in, 4 out, which leaves 6,
        // more than the 3 sold in the copying test.
        ASSERT_GT(note(server::stock::NoteType::Receipt, 10), 0);
        issueNote = note(server::stock::NoteType::Issue, 4);
        ASSERT_GT(issueNote, 0);
    }
    void TearDown() override
    {
        form.reset();
        // The published handler holds a pointer to this fixture, so it must be withdrawn before
        // the fixture object is gone.
        InvoiceSourcePickerHook.withdraw();
        CurrentAccess = TAccess{};
        FactorCall = TPropertyFactor{};
        UserAnbarVisibility.clear();
        InvoiceFormsFixture::TearDown();
    }

    // A note entered by hand of `qty` of the item in warehouse 100, with its names and text.
    qint64 note(server::stock::NoteType type, double qty)
    {
        engine::Connection& db = *y->year;
        const qint64 tmp = newHeader();
        // EXPECT is used because googletest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_EQ(db.call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, tmp},
                                                    {u"A_Code"_s, u"100"_s},
                                                    {u"K_Code"_s, item},
                                                    {u"K_Desc"_s, QVariant()},
                                                    {u"K_Qty"_s, qty},
                                                    {u"K_Qty2"_s, 0},
                                                    {u"Price"_s, money(0)},
                                                    {u"Takhfif"_s, money(0)},
                                                    {u"K_Profit"_s, money(0)},
                                                    {u"K_Tax"_s, money(0)},
                                                    {u"K_Duty"_s, money(0)},
                                                    {u"Hazineh"_s, money(0)},
                                                    {u"K_Kind"_s, QVariant()},
                                                    {u"K_Width"_s, 0},
                                                    {u"K_Height"_s, 0},
                                                    {u"K_Num"_s, 0},
                                                    {u"K_Weight"_s, 0},
                                                    {u"KAward_PId"_s, QVariant()},
                                                    {u"Id_NIR"_s, 0.0}})
                      .returnValue,
                  1);
        server::stock::NoteRequest r;
        r.type = type;
        // The kind has to agree with the direction, so an issue and a receipt each get their own
        // by-hand code.
        r.ghKind = type == server::stock::NoteType::Issue ? server::stock::GhIssueByHand
                                                          : server::stock::GhReceiptByHand;
        r.tmpId = tmp;
        r.cost = server::stock::CostBasis::Average;
        r.sender = u"احمد"_s;
        r.receiver = u"رضا"_s;
        r.note = u"حواله دستي"_s;
        r.tarafAcc = kNoteParty;
        engine::Transaction t(db);
        const server::stock::NoteResult n = server::stock::writeNote(db, r);
        // A refusal leaves before the commit, and the 0 it returns fails the ASSERT_GT in SetUp.
        if (!n.ok())
            return 0;
        t.commit();
        return n.number;
    }
    TFFactor& open(Type_Factors kind)
    {
        // The old form is destroyed before the kind changes and the new one is built, so two forms
        // do not exist side by side. The returned reference is good until the next open() or
        // TearDown.
        form.reset();
        FDM1->Selected_Factor_Kind = kind;
        form = std::make_unique<TFFactor>();
        return *form;
    }
    // The picker answers the note `number` as its list gives it.
    void pick(qint64 number)
    {
        // The handler runs later, when the form asks, so the number is captured by value. It
        // answers with that number whatever was requested, which lets a test hand a form a note of
        // the wrong type.
        InvoiceSourcePickerHook.publish(
            [this, number](const InvoiceSourceRequest& r, InvoiceSourceAnswer& a) {
                asked.push_back(r);
                a.chosen = true;
                // These names, text and party repeat what note() wrote, so the form gets a row
                // that agrees with the stored note.
                a.row = {{u"NuGhabz"_s, number},         {u"Sh_Date"_s, u"1403/01/10"_s},
                         {u"SenderName"_s, u"احمد"_s},   {u"ReceiverName"_s, u"رضا"_s},
                         {u"Note"_s, u"حواله دستي"_s},   {u"Taraf_AccCode"_s, kNoteParty},
                         {u"Acc_Name"_s, u"طرف حواله"_s}};
            });
    }
    // Gives one string per dialog, its labels joined by line breaks. Carriage returns are dropped
    // here and in plain(), so both sides of a comparison are in the same form.
    QStringList messages(const ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown())
            out << s.labels.join(u'\n').remove(u'\r');
        return out;
    }
    static QString plain(const QString& text) { return QString(text).remove(u'\r'); }
    QStringList linesOf(qint64 id)
    {
        QStringList out;
        // Ordering by RowID makes the result repeatable. The code is trimmed and the quantity goes
        // through a double, so padding or trailing zeros from an engine do not matter: a quantity
        // of 4 reads as the code, a space and 4.
        for (const engine::Row& r :
             y->year
                 ->query(u"SELECT K_Code, K_Qty1 FROM TmpDFactor WHERE Id = :Id ORDER BY RowID"_s,
                         {{u"Id"_s, id}})
                 .rows)
            out << r.value(0).toString().trimmed() + u' ' + QString::number(r.value(1).toDouble());
        return out;
    }

    QString item;
    qint64 issueNote = 0;
    std::unique_ptr<TFFactor> form;
    std::vector<InvoiceSourceRequest> asked;
};

TEST_P(FactorNoteLoadTest, ASaleLoadsAnIssueNoteWithoutAnAccountAndTakesTheNotesParty)
{
    TFFactor& f = open(F_Fo);
    // Typed in before the load, to show below that loading adds to this box and does not overwrite
    // it.
    f.CX_Anbar->setText(u"انبار مرکزي"_s);
    pick(issueNote);
    ScriptedDialogs shown;
    shown.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N22"_s)->trigger();
    EXPECT_EQ(messages(shown), QStringList{plain(invoices::NoteLoadedText(false))});
    ASSERT_EQ(asked.size(), 1u);
    // A sale sends goods out, so the picker must be asked for issue notes; with no account chosen,
    // its party filter is empty.
    EXPECT_EQ(asked[0].source, TCDF::CDF_Havaleh);
    EXPECT_TRUE(asked[0].partyAccount.isEmpty());
    EXPECT_EQ(linesOf(f.TmpFaktorID), QStringList{item + u" 4"_s});
    // Kind, number and date together record which note the invoice came from.
    EXPECT_EQ(f.Source_Kind, SK_OnHavalehFactor);
    EXPECT_EQ(f.Source_NU, issueNote);
    EXPECT_EQ(f.Source_Date, u"1403/01/10"_s);
    EXPECT_FALSE(f.Del_SourceAfterSave);
    // The receiver typed before is kept and the note's appended.
    EXPECT_EQ(f.CX_Anbar->text(), u"انبار مرکزي- تحويل شد به رضا"_s);
    EXPECT_EQ(f.CX_Ranande->text(), u"احمد"_s);
    EXPECT_EQ(f.cxTextEdit2->text(), u"حواله دستي"_s);
    // The note's party has to reach the account field, the label holding the code and the label
    // showing the name.
    EXPECT_EQ(f.AccCodeTarafHesab, kNoteParty);
    EXPECT_EQ(f.Label27, kNoteParty);
    EXPECT_EQ(f.Label12->text(), u"طرف حواله"_s);
}

TEST_P(FactorNoteLoadTest, WithAnAccountChosenThePickerIsFilteredAndThePricedTextShown)
{
    TFFactor& f = open(F_Fo);
    // Both members are set because both carry the party's code once one is chosen, as the load
    // without an account shows.
    f.AccCodeTarafHesab = f.Label27 = kNoteParty;
    pick(issueNote);
    ScriptedDialogs shown;
    shown.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N22"_s)->trigger();
    EXPECT_EQ(messages(shown), QStringList{plain(invoices::NoteLoadedText(true))});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].partyAccount, kNoteParty);
    // The box was empty this time, so there is no dash before the added text, but its leading
    // space remains.
    EXPECT_EQ(f.CX_Anbar->text(), u" تحويل شد به رضا"_s);
    EXPECT_EQ(linesOf(f.TmpFaktorID).size(), 1);
}

// The picker's answer is not taken on trust: the number comes back as chosen, and the load itself
// must find that it is no receipt.
TEST_P(FactorNoteLoadTest, APurchaseAsksForReceiptNotesAndAWrongNumberIsRefused)
{
    TFFactor& f = open(F_KH);
    // The issue note's number is no receipt.
    pick(issueNote);
    ScriptedDialogs shown;
    shown.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N22"_s)->trigger();
    EXPECT_EQ(messages(shown), QStringList{u"شماره رسيد انتخابي اشتباه است"_s});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].source, TCDF::CDF_Resid);
    // A refused load must leave the form as it was, with no lines and no receipt recorded as its
    // source.
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_NE(f.Source_Kind, SK_OnResidFactor);
}

// N30: the number and kind asked in the shared input dialog, the issued sale's item lines copied into a new
// temporary invoice of the form's kind; a number with no invoice is refused with its text.
TEST_P(FactorNoteLoadTest, AnIssuedSaleIsCopiedIntoASalesReturn)
{
    const qint64 sale = newHeader();
    ASSERT_EQ(y->year
                  ->call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, sale},
                                                   {u"A_Code"_s, u"100"_s},
                                                   {u"K_Code"_s, item},
                                                   {u"K_Desc"_s, QVariant()},
                                                   {u"K_Qty"_s, 3},
                                                   {u"K_Qty2"_s, 0},
                                                   {u"Price"_s, money(1200)},
                                                   {u"Takhfif"_s, money(0)},
                                                   {u"K_Profit"_s, money(0)},
                                                   {u"K_Tax"_s, money(0)},
                                                   {u"K_Duty"_s, money(0)},
                                                   {u"Hazineh"_s, money(0)},
                                                   {u"K_Kind"_s, QVariant()},
                                                   {u"K_Width"_s, 0},
                                                   {u"K_Height"_s, 0},
                                                   {u"K_Num"_s, 0},
                                                   {u"K_Weight"_s, 0},
                                                   {u"KAward_PId"_s, QVariant()},
                                                   {u"Id_NIR"_s, 0.0}})
                  .returnValue,
              1);
    // The sale is issued as number 5, the number asked for later; a result above 0 means that it
    // was issued.
    ASSERT_GT(y->year
                  ->call(u"Sodore_F_FO;1"_s, {{u"TmpId"_s, sale},
                                              {u"NuFO"_s, 5},
                                              {u"Debit_Acc"_s, kNoteParty},
                                              {u"NuSanad"_s, 0},
                                              {u"NuGhabz"_s, QVariant()}})
                  .returnValue,
              0);
    TFFactor& f = open(F_BFO);
    // Kept so that both outcomes can be told apart: a failed copy leaves this id in place, a
    // successful one replaces it.
    const qint64 empty = f.TmpFaktorID;
    // Builds the answer for the input dialog. The number is captured by value because the answer
    // runs later, when the dialog opens.
    const auto choose = [](const QString& number) {
        return [number](QDialog& d) {
            auto& page = *static_cast<TFShareForm&>(d).page<TB_SelectFactor>();
            EXPECT_EQ(d.windowTitle(), u"انتخاب شماره فاکتور"_s);
            page.NuFactor->setText(number);
            // The sale kind is picked although the form is a sales return: the choice names the
            // invoice to copy from, not the one being made.
            page.Rz_Fo->setChecked(true);
            return int(MrShareAccept);
        };
    };
    ScriptedDialogs missing;
    missing.answer(choose(u"6"_s));
    missing.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N30"_s)->trigger();
    // Two dialogs are recorded, the input dialog at index 0 and the resulting text at index 1. The
    // assertion guards the indexing that follows.
    ASSERT_EQ(messages(missing).size(), 2u);
    EXPECT_EQ(messages(missing)[1], plain(invoices::InvoiceCopyMissingText()));
    EXPECT_EQ(f.TmpFaktorID, empty);

    ScriptedDialogs copied;
    copied.answer(choose(u"5"_s));
    copied.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N30"_s)->trigger();
    ASSERT_EQ(messages(copied).size(), 2u);
    EXPECT_EQ(messages(copied)[1], plain(invoices::DraftLoadedText()));
    EXPECT_NE(f.TmpFaktorID, empty);
    EXPECT_EQ(f.LSerry->text(), QString::number(f.TmpFaktorID));
    // The single line with quantity 3 matches the sale, read under the new id that the form has
    // moved to.
    EXPECT_EQ(linesOf(f.TmpFaktorID), QStringList{item + u" 3"_s});
    EXPECT_EQ(f.lineCount(), 1);
    // The empty invoice it replaced is gone.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, empty}}).toInt(), 0);
}

OUTLET_ON_FORM_ENGINES(FactorNoteLoadTest);

} // namespace factor_note_load_test
