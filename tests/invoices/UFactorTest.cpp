// The invoice form on both engines: what each kind shows, the proposed number, the warehouse chosen for a
// new invoice, changing the kind of an open invoice, closing with and without lines, the counter-party
// taken through the picker with its balance, the walk-in fields, the owners of account codes, and the
// distribution edition's discount call.
#include "InvoiceFormsFixture.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "invoices/FactorDrafts.h"
#include "invoices/FactorKinds.h"
#include "invoices/InvoiceLineDetails.h"
#include "invoices/UFactor.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/RoutesaleDiscount.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Drives a real TFFactor without a user: open() sets the kind on the shared FDM1 and builds the
// form, the rows a test needs are written by SQL into the temporary invoice the form has created,
// and the picker and message boxes are replaced by scripted answers. Results are read back from
// the form's own widgets and from the database. The kind, access rights, options, warehouse
// visibility and picker hook are globals, so SetUp and TearDown put them into a known state around
// the tests. Lines written by SQL count on the form only after RefreshLines(). The balance
// arithmetic is also checked without a form, in FactorBalanceTest.
class UFactorTest : public InvoiceFormsFixture
{
protected:
    void SetUp() override
    {
        InvoiceFormsFixture::SetUp();
        // Tests overwrite single options such as Def_A_Code and Def_G_Code, so the whole set is
        // copied here and put back in TearDown.
        savedOptions = CoOptions;
        CurrentAccess = TAccess{};
        // The rights start empty and only the right to make a new invoice is granted, for all four
        // kinds. The test of changing the kind takes one of them away again to see the refusal.
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access,
                                   &CurrentAccess.F_BFO_Access, &CurrentAccess.F_BKH_Access})
            r->insert(TypeAmaliat::FA_New);
        // A party passed by another form travels in this global, so it is emptied before the test;
        // otherwise a party left by an earlier test would be taken without the picker.
        FactorCall = TPropertyFactor{};
        exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('101', 'انبار مرکزي'))sql"_s);
        exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('102', 'انبار فروشگاه'))sql"_s);
        showWarehouses(u"ALL"_s);
    }
    void TearDown() override
    {
        // The form goes first, while the database and FDM1 it was built on are still up; the
        // fixture's own TearDown comes last.
        form.reset();
        // The published answer holds a pointer to this test object, so it must not outlive the
        // test.
        CounterPartyPickerHook.withdraw();
        CoOptions = savedOptions;
        CurrentAccess = TAccess{};
        // The discount test sets this to 9; 8 is the value the other tests run with.
        BusinessKind = 8;
        UserAnbarVisibility.clear();
        InvoiceFormsFixture::TearDown();
    }

    void showWarehouses(const QString& visibility)
    {
        // The visibility has to be set before the data sets are connected, so that the connection
        // is made with the new value. A form already open is not rebuilt: call this before open().
        UserAnbarVisibility = visibility;
        FDM1->ConnectFDM1DataSet();
    }
    TFFactor& open(Type_Factors kind)
    {
        // The old form is destroyed before the new one is built; assigning alone would let both
        // live for a moment. It also means that a reference from an earlier open() is dead after
        // the next call.
        form.reset();
        // The constructor takes no kind, so the kind must be in FDM1 before the form is made.
        FDM1->Selected_Factor_Kind = kind;
        form = std::make_unique<TFFactor>();
        return *form;
    }
    // Returns the count of temporary headers with this id: 1 while the invoice is there, 0 once
    // closing has removed it.
    qint64 headerExists(qint64 id)
    {
        return scalar(uR"sql(SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, id}})
            .toLongLong();
    }
    // An item line with a discount, written directly.
    void addLine(qint64 rowId, double price, double discount)
    {
        // Needs an open form, because the line hangs on its TmpFaktorID. The caller picks the
        // RowID and must not use one twice.
        exec(uR"sql(
            INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif)
            VALUES (:R, :H, 'F', '101', 'K', 1, :P, :T))sql"_s,
             {{u"R"_s, rowId},
              {u"H"_s, form->TmpFaktorID},
              {u"P"_s, money(price)},
              {u"T"_s, money(discount)}});
    }
    // An award line has the kind 'A' and no price. It is counted by awardCount() and not by
    // lineCount(), which is how the tests tell the two apart.
    void addAward(qint64 rowId)
    {
        exec(uR"sql(
            INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price) VALUES (:R, :H, 'A', '101', 'K', 1, 0))sql"_s,
             {{u"R"_s, rowId}, {u"H"_s, form->TmpFaktorID}});
    }
    // A party with an account under the debtors' heading and voucher lines of those totals.
    void addParty(const QString& code, const QString& account, double debit, double credit)
    {
        exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES (:C, :N))sql"_s,
             {{u"C"_s, code}, {u"N"_s, u"شخص "_s + code}});
        exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:C, :A))sql"_s,
             {{u"C"_s, code}, {u"A"_s, account}});
        // The voucher number comes from the last three digits of the code: party 2101 gets voucher
        // 7101. Two parties in one test must therefore differ in those digits, and the code must
        // be numeric.
        const int num = 7000 + code.toInt() % 1000;
        exec(uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_FDate) VALUES (:N, :N, '1403/01/05'))sql"_s,
             {{u"N"_s, num}});
        // Type 0 is the debit line and type 1 the credit line. A zero total writes no line, so a
        // party added with 0 and 0 has a voucher header and nothing under it.
        for (const auto& [type, amount] : {std::pair{0, debit}, std::pair{1, credit}})
            if (amount > 0)
                exec(
                    uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:N, :A, :T, :D, :C))sql"_s,
                    {{u"N"_s, num},
                     {u"A"_s, account},
                     {u"T"_s, type},
                     {u"D"_s, money(type == 0 ? amount : 0)},
                     {u"C"_s, money(type == 1 ? amount : 0)}});
    }
    // The picker answers OK with this choice; every request is kept.
    void pickerAnswers(const TTarafHesabValue& choice, CounterPartyPickResult result = CPR_OK)
    {
        // The choice and the result are captured by value because the hook is called long after
        // this function has returned. Publishing again changes the answer for the next request,
        // while the requests already kept stay in the list.
        CounterPartyPickerHook.publish(
            [this, choice, result](const CounterPartyPickRequest& r, CounterPartyPickAnswer& a) {
                requests.push_back(r);
                a.modalResult = result;
                a.Selected_TH = choice;
            });
    }
    // A complete answer of the picker for a party of the Guys kind. The name is built exactly as
    // addParty() writes it, and the credit of 5000 is what the form is expected to show. Nothing
    // here reaches the database.
    static TTarafHesabValue party(const QString& code, const QString& account)
    {
        TTarafHesabValue v;
        v.TH_SelectedKind = SK_GuyCode;
        v.TH_Code = code;
        v.TH_Name = u"شخص "_s + code;
        v.TH_Dem_AccCode = account;
        v.TH_Credit = u"5000"_s;
        return v;
    }
    // One string for each dialog shown, in order, with its labels joined by line feeds. Carriage
    // returns are dropped, so expected texts that may hold them go through plain() before they are
    // compared.
    QStringList messages(const ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown())
            out << s.labels.join(u'\n').remove(u'\r');
        return out;
    }
    static QString plain(const QString& text) { return QString(text).remove(u'\r'); }

    CompanyOptions savedOptions;
    // Owned here and not by a parent widget, so a test that gives the form a parent must take it
    // back before that parent dies.
    std::unique_ptr<TFFactor> form;
    std::vector<CounterPartyPickRequest> requests;
};

TEST_P(UFactorTest, EachKindSetsItsCaptionsNumberSourceHeadingAndItems)
{
    // The two headings are read from the settings row and not written into the test. Sales and
    // purchase returns look under the debit heading, purchases and sales returns under the credit
    // one.
    const QString bedeh =
        scalar(uR"sql(SELECT Acc_Bedeh FROM AutoCode WHERE R_ID = 1)sql"_s).toString().trimmed();
    const QString bestan =
        scalar(uR"sql(SELECT Acc_Bestan FROM AutoCode WHERE R_ID = 1)sql"_s).toString().trimmed();
    ASSERT_FALSE(bedeh.isEmpty());
    // If both headings were the same, a kind using the wrong one would still pass.
    ASSERT_NE(bedeh, bestan);
    // Each kind's table holds one invoice of a number of its own, so the proposal names its source.
    exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date) VALUES (1, 41, '1403/01/10'))sql"_s);
    // With 41, 7 and 3 in the tables the proposals are 42, 8 and 4. The purchase returns get no
    // row, so their proposal is 1.
    exec(uR"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date) VALUES (1, 7, '1403/01/10'))sql"_s);
    exec(uR"sql(INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date) VALUES (1, 3, '1403/01/10'))sql"_s);
    struct Case {
        const char* what;
        Type_Factors kind;
        QString caption, button, label, number, heading;
        bool award, proforma, order, settlement, discounts, agent;
        int filter;
    };
    const Case cases[] = {
        {"sale", F_Fo, u"ثبت فاکتور فروش"_s, u"انتخاب خريدار"_s, u"ف.فروش"_s, u"42"_s, bedeh, true, true,
         true, true, true, true, PKF_Buyers},
        {"purchase", F_KH, u"ثبت و صدور فاکتور خريد"_s, u"انتخاب فروشنده"_s, u"ف.خريد"_s, u"8"_s, bestan,
         false, true, false, false, true, false, PKF_Sellers},
        {"sales return", F_BFO, u"ثبت و صدور فاکتور برگشت از فروش"_s, u"انتخاب خريدار"_s,
         u"ف.برگشت از فروش"_s, u"4"_s, bestan, false, false, false, false, false, false, PKF_Buyers},
        {"purchase return", F_BKH, u"ثبت و صدور فاکتور برگشت از خريد"_s, u"انتخاب فروشنده"_s,
         u"ف.برگشت از خريد"_s, u"1"_s, bedeh, false, false, false, false, false, false, PKF_Sellers},
    };
    // FormShow() below opens the picker; cancelling it leaves the party unselected and records the
    // request all the same.
    pickerAnswers({}, CPR_Cancel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFFactor& f = open(c.kind);
        EXPECT_EQ(f.windowTitle(), c.caption);
        EXPECT_EQ(f.dxButton6->text(), c.button);
        EXPECT_EQ(f.LabelKind->text(), c.label);
        EXPECT_EQ(f.Edit1->text(), c.number);
        EXPECT_EQ(f.PCode_Tarafe_Hesab, c.heading);
        // The constructor must not choose a party: the picker has not been asked yet at this
        // point.
        EXPECT_EQ(f.CodeTarafHesabType, Ct_NonSelected);
        // The temporary header is written when the form is built, before there is any line or
        // party.
        EXPECT_GT(headerExists(f.TmpFaktorID), 0);
        EXPECT_EQ(f.LSerry->text(), QString::number(f.TmpFaktorID));
        EXPECT_EQ(f.PageLines->isTabVisible(f.PageLines->indexOf(f.TbAward)), c.award);
        EXPECT_EQ(f.ActSaveProforma->isVisible(), c.proforma);
        EXPECT_EQ(f.ActIssueProforma->isVisible(), c.proforma);
        EXPECT_EQ(f.ActSaveOrder->isVisible(), c.order);
        EXPECT_EQ(f.ActLoadOrder->isVisible(), c.order);
        EXPECT_EQ(f.ActSettlementIssue->isVisible(), c.settlement);
        // The column is looked up by its key, so the check holds when the columns are put in
        // another order.
        EXPECT_EQ(!f.TvKala->isColumnHidden(gridkit::columnOfKey(*f.TvKala, u"Takhfif"_s)), c.discounts);
        EXPECT_EQ(!f.TvKala->isColumnHidden(gridkit::columnOfKey(*f.TvKala, u"TakhfifPercent"_s)),
                  c.discounts);
        // The form is never shown here, so isVisible() would be false for every widget.
        // isVisibleTo() tells whether the widget would appear with the form. The actions above
        // have a visibility of their own and need no such care.
        EXPECT_EQ(f.Tb_Driver->isVisibleTo(&f), c.agent);
        EXPECT_FALSE(f.KindActions[int(c.kind)]->isVisible()) << "the kind's own entry is hidden";
        EXPECT_EQ(f.ActLoadFromNote->text(),
                  QString::fromUtf8(invoices::factorKind(c.kind).loadFromNoteCaption));
        // The picker opens by itself on a form nobody passed a party to, for the kind's parties.
        requests.clear();
        // Requests from the previous kind are dropped just before, so the single one expected
        // belongs to this form.
        f.FormShow();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Demand_Code_On, c.heading);
        EXPECT_EQ(requests[0].PartyKindFilter, std::optional(TPartyKindFilter(c.filter)));
    }
}

// In a window lower than the side page's groups, each group keeps its own height and the page scrolls:
// the layout squashed the sale's storekeepers and transport agent to slivers with cut labels.
TEST_P(UFactorTest, SidePageGroupsKeepTheirHeightInALowWindow)
{
    pickerAnswers({}, CPR_Cancel);
    TFFactor& f = open(F_Fo);
    // Both groups are made visible whatever the options say, so that all three compete for the low
    // page.
    f.GAgents->setVisible(true);
    f.Tb_Driver->setVisible(true);
    // A child window is laid out at the size it is given, below its minimum too, as in the main window.
    QWidget host;
    f.setParent(&host);
    f.setGeometry(0, 0, 900, 420);
    host.resize(900, 420);
    host.show();
    // The resize and the layout are carried out through events; the heights are final only after
    // these have run.
    QCoreApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(f.GNote), static_cast<QWidget*>(f.GAgents),
                       static_cast<QWidget*>(f.Tb_Driver)}) {
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
    }
    host.hide();
    // The host is a local and would delete its children when it goes, while the form belongs to
    // the fixture's pointer. Taking the form back prevents a second deletion. Only EXPECT checks
    // stand before this line, so a failed one can't skip it.
    f.setParent(nullptr);
}

TEST_P(UFactorTest, ProposedNumberIsOneMoreThanTheKindsHighest)
{
    pickerAnswers({}, CPR_Cancel);
    // The proposal is made while the form is being built, so each expectation opens a new form and
    // reads the field at once.
    EXPECT_EQ(open(F_Fo).Edit1->text(), u"1"_s) << "an empty sales table";
    exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date) VALUES (1, 41, '1403/01/10'))sql"_s);
    EXPECT_EQ(open(F_Fo).Edit1->text(), u"42"_s);
    EXPECT_EQ(open(F_KH).Edit1->text(), u"1"_s) << "purchases are counted apart";
    exec(uR"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date) VALUES (1, 9, '1403/01/10'))sql"_s);
    EXPECT_EQ(open(F_KH).Edit1->text(), u"10"_s);
    // A purchase numbered 9 has been added meanwhile and the sale's proposal has not moved.
    EXPECT_EQ(open(F_Fo).Edit1->text(), u"42"_s);
    // Numbers need not be consecutive: the highest counts, not the count.
    exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date) VALUES (2, 100, '1403/01/11'))sql"_s);
    EXPECT_EQ(open(F_Fo).Edit1->text(), u"101"_s);
    // A cancelled sale keeps its number: the next is proposed after it, and only for its kind.
    exec(
        uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, NuDelFactor) VALUES (1, '4', '1', 120, 120))sql"_s);
    EXPECT_EQ(open(F_Fo).Edit1->text(), u"121"_s);
    EXPECT_EQ(open(F_KH).Edit1->text(), u"10"_s);
}

// The proposal never passes the ceiling every issue holds to: the last number is proposed while it is free,
// and once it is taken nothing is proposed and the user is told the numbers have run out.
TEST_P(UFactorTest, NoNumberIsProposedPastTheCeiling)
{
    pickerAnswers({}, CPR_Cancel);
    exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date) VALUES (1, 999999999999, '1403/01/10'))sql"_s);
    // 999,999,999,999 is taken, so the next is exactly the ceiling and may still be proposed.
    EXPECT_EQ(open(F_Fo).Edit1->text(), u"1000000000000"_s);
    exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date) VALUES (2, 1000000000000, '1403/01/10'))sql"_s);
    {
        ScriptedDialogs dialogs;
        // The message comes up while the form is being built, so its answer must be scripted
        // before open().
        dialogs.answer(MrOk);
        EXPECT_TRUE(open(F_Fo).Edit1->text().isEmpty());
        EXPECT_EQ(messages(dialogs), QStringList{plain(invoices::NumbersRunOutText())});
    }
    EXPECT_EQ(open(F_KH).Edit1->text(), u"1"_s) << "another kind's numbers are its own";
}

TEST_P(UFactorTest, OneVisibleWarehouseIsChosenTwoAreNot)
{
    struct Case {
        const char* what;
        QString visible, defaultCode, chosen;
    };
    // A single visible warehouse is chosen even without a default. With two visible only the
    // default decides, and without one the field stays empty.
    const Case cases[] = {
        {"one warehouse visible", u"101"_s, QString(), u"101"_s},
        {"two visible, no default", u"ALL"_s, QString(), QString()},
        {"two visible, the default", u"ALL"_s, u"102"_s, u"102"_s},
    };
    pickerAnswers({}, CPR_Cancel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The visibility and the default are both read for a new invoice, so they are set before
        // the form is opened.
        showWarehouses(c.visible);
        CoOptions.Def_A_Code = c.defaultCode;
        TFFactor& f = open(F_Fo);
        EXPECT_EQ(f.cxLookupAnbar->currentData().toString(), c.chosen);
        // The shared goods list is set to the warehouse, not read.
        EXPECT_EQ(TItemLists::chosenWarehouse(FDM1->ItemLists->MsKalaExits), c.chosen);
        EXPECT_FALSE(FDM1->ItemLists->MsKalaExits->active());
    }
}

TEST_P(UFactorTest, SaleWithDiscountsTurnedIntoAReturnLosesThemForGood)
{
    pickerAnswers({}, CPR_Cancel);
    TFFactor& f = open(F_Fo);
    addLine(900001, 1000, 100);
    addLine(900002, 2000, 300);
    addAward(900003);
    // The rows were written behind the form's back; without this it would still count no lines and
    // no awards.
    f.RefreshLines();
    ASSERT_EQ(f.awardCount(), 1);
    // Reads the stored sum and not the form's total, because the discounts must be gone from the
    // rows themselves.
    const auto discounts = [&] {
        return scalar(uR"sql(SELECT SUM(Takhfif) FROM TmpDFactor WHERE Id = :Id)sql"_s,
                      {{u"Id"_s, f.TmpFaktorID}})
            .toLongLong();
    };
    // Money is stored as ten-thousandths: 100 + 300 = 400, and 400 x 10,000 = 4,000,000.
    ASSERT_EQ(discounts(), 4000000);
    {
        ScriptedDialogs dialogs;
        // Two answers for two messages: first the loss of the discounts, then the notice that the
        // kind has changed.
        dialogs.answer(MrOk);
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.ChangeKind(F_BFO));
        EXPECT_EQ(messages(dialogs), (QStringList{plain(TFFactor::ReturnDiscountsText()),
                                                  plain(TFFactor::KindChangedText(false))}));
    }
    EXPECT_EQ(discounts(), 0);
    EXPECT_EQ(f.awardCount(), 0) << "award lines go with the change";
    // Three rows were written; the two item lines stay and the award is gone.
    EXPECT_EQ(f.lineCount(), 2);
    EXPECT_EQ(FDM1->Selected_Factor_Kind, F_BFO);
    EXPECT_EQ(f.windowTitle(), u"ثبت و صدور فاکتور برگشت از فروش"_s);
    // After a change of kind the button's caption carries its shortcut, which the caption of a
    // freshly opened form does not have.
    EXPECT_EQ(f.dxButton6->text(), u"انتخاب خريدار   Ctrl+F3"_s);
    EXPECT_EQ(f.cxTotTakhfif->text(), u"0"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.ChangeKind(F_Fo));
        // Turning back brings one message only, with no word about discounts.
        EXPECT_EQ(messages(dialogs), QStringList{plain(TFFactor::KindChangedText(true))});
    }
    EXPECT_EQ(discounts(), 0) << "turning back gives no discount back";
    // Without the target kind's right nothing changes.
    CurrentAccess.F_BKH_Access = {};
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f.ChangeKind(F_BKH));
        EXPECT_EQ(messages(dialogs), QStringList{NoAccessText()});
    }
    // The refused change must leave the shared kind alone too, since other code reads it from
    // FDM1.
    EXPECT_EQ(FDM1->Selected_Factor_Kind, F_Fo);
}

TEST_P(UFactorTest, ClosingWithoutLinesDeletesSilentlyWithLinesByTheAnswer)
{
    pickerAnswers({}, CPR_Cancel);
    {
        ScriptedDialogs dialogs; // nothing is asked
        TFFactor& f = open(F_Fo);
        // The id is kept before closing, as the header is looked up by it afterwards.
        const qint64 id = f.TmpFaktorID;
        EXPECT_TRUE(f.FormClose());
        EXPECT_EQ(headerExists(id), 0);
        EXPECT_TRUE(dialogs.shown().empty());
    }
    struct Case {
        const char* what;
        int answer;
        bool closes, kept;
        QStringList after; // messages after the question
    };
    // The kept flag is about the temporary header. It is false for Yes as well, because the
    // invoice is then moved into the draft tables, which the last check reads; only Cancel leaves
    // the header where it was.
    const Case cases[] = {
        {"No deletes the invoice", MrNo, true, false, {}},
        {"Cancel keeps the form open", MrCancel, false, true, {}},
        {"Yes keeps it as a temporary invoice",
         MrYes,
         true,
         false,
         {plain(invoices::DraftKeptText(u"0"_s, 1))}},
    };
    // Cancel leaves its line in the table for a while, so the row numbers run on through the cases
    // and do not start again.
    qint64 rowId = 910000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFFactor& f = open(F_Fo);
        addLine(++rowId, 1000, 0);
        f.RefreshLines();
        const qint64 id = f.TmpFaktorID;
        ScriptedDialogs dialogs;
        dialogs.answer(c.answer);
        // Only Yes brings a further message, so only that case has a further answer scripted.
        for (int i = 0; i < c.after.size(); ++i)
            dialogs.answer(MrOk);
        // FormClose() returns whether the form may close. The object itself lives on, so its lines
        // can still be counted after Cancel.
        EXPECT_EQ(f.FormClose(), c.closes);
        QStringList expected{plain(TFFactor::KeepInvoiceText())};
        expected << c.after;
        EXPECT_EQ(messages(dialogs), expected);
        EXPECT_EQ(headerExists(id), c.kept ? 1 : 0);
        if (c.kept)
            EXPECT_EQ(f.lineCount(), 1) << "nothing of the invoice is lost";
    }
    // What Yes kept: the sale's temporary invoice 1 with its line.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_Draft H JOIN D_Draft D ON D.D_Id = H.Id
                             WHERE H.D_Kind = '0' AND H.D_Type = '1' AND H.NuDraft = 1)sql"_s)
                  .toInt(),
              1);
}

TEST_P(UFactorTest, PartyTakenShowsItsNameCreditAndBalance)
{
    struct Case {
        const char* what;
        double debit, credit;
        QString mark;
        Currency amount;
    };
    // The mark tells the side and the amount is the difference without a sign: 3000 - 1000 and
    // 1000 - 3000 both show 2,000. Equal totals show neither mark nor amount.
    const Case cases[] = {
        {"owes the outlet", 3000, 1000, u"بد"_s, rials(2000)},
        {"the outlet owes", 1000, 3000, u"بس"_s, rials(2000)},
        {"settled", 500, 500, QString(), Currency()},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first declarator is complete before the second begins, so the code uses the old n
        // and the account the new one: code 2001 goes with account 10030001.
        const QString code = QString::number(2001 + n), account = u"1003000%1"_s.arg(++n);
        // The answer of party() sets no balance; the expected one comes from these voucher lines.
        addParty(code, account, c.debit, c.credit);
        pickerAnswers(party(code, account));
        TFFactor& f = open(F_Fo);
        f.SelectCounterParty();
        EXPECT_EQ(f.CodeTarafHesabType, Ct_GuyCode);
        EXPECT_EQ(f.GuyCodeTarafHesab, code);
        EXPECT_EQ(f.AccCodeTarafHesab, account);
        EXPECT_EQ(f.Label12->text(), u"شخص "_s + code);
        EXPECT_EQ(f.Label23->text(), u"5000"_s);
        EXPECT_EQ(f.CX_Anbar->text(), u"شخص "_s + code) << "a sale names its receiver";
        EXPECT_EQ(f.Tashkhis->text(), c.mark);
        EXPECT_EQ(f.L_SH_MANDE->text(), c.mark.isEmpty() ? QString() : c.amount.formatGrouped());
    }
}

// Plain arithmetic without form or database, so it is not run for each engine.
TEST(FactorBalanceTest, BalanceAndBalanceAfterTheInvoice)
{
    // Currency keeps ten-thousandths in its raw value: 2,000 becomes 20,000,000.
    const auto r = [](double v) { return Currency::fromRaw(std::llround(v * 10000)); };
    struct Case {
        const char* what;
        double debit, credit, payable;
        QString mark;
        double amount;
        QString afterMark;
        double after;
    };
    // A sale moves the balance towards debt. A creditor of 2,000 who buys 500 is left with a
    // credit of 1,500, and a settled party who buys 800 becomes a debtor of 800. A credit used up
    // exactly gives a mark of one space, while a party settled from the start has an empty mark.
    const Case cases[] = {
        {"creditor 2,000", 1000, 3000, 0, u"بس"_s, 2000, u"بس"_s, 2000},
        {"settled", 700, 700, 0, QString(), 0, QString(), 0},
        {"debtor 1,000 buys 500", 1500, 500, 500, u"بد"_s, 1000, u"بد"_s, 1500},
        {"creditor 2,000 buys 500", 0, 2000, 500, u"بس"_s, 2000, u"بس"_s, 1500},
        {"creditor 500 buys 500", 0, 500, 500, u"بس"_s, 500, u" "_s, 0},
        {"settled buys 800", 0, 0, 800, QString(), 0, u"بد"_s, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const invoices::PartyBalance b = invoices::BalanceOfTotals(r(c.debit), r(c.credit));
        EXPECT_EQ(b, (invoices::PartyBalance{c.mark, r(c.amount)}));
        // The rows with nothing payable check the balance alone.
        if (c.payable != 0)
            EXPECT_EQ(invoices::BalanceAfterInvoice(b, r(c.payable)),
                      (invoices::PartyBalance{c.afterMark, r(c.after)}));
    }
}

TEST_P(UFactorTest, BalanceAfterASaleFollowsThePayableTotal)
{
    addParty(u"2101"_s, u"10030101"_s, 1000, 0);
    pickerAnswers(party(u"2101"_s, u"10030101"_s));
    TFFactor& f = open(F_Fo);
    addLine(920001, 500, 0);
    f.RefreshLines();
    {
        ScriptedDialogs dialogs;
        // No leaves the price of 500 as it was, which the total expected below relies on.
        dialogs.answer(MrNo); // the repricing question of a sale with lines
        f.SelectCounterParty();
        EXPECT_EQ(messages(dialogs), QStringList{TFFactor::RepriceText()});
    }
    EXPECT_EQ(f.Tashkhis->text(), u"بد"_s);
    // The party owes 1,000 and the sale adds 500.
    EXPECT_EQ(f.Mandeh, rials(1500));
    EXPECT_EQ(f.last_Tashkhis, u"بد"_s);
    // A purchase keeps no balance after the invoice.
    pickerAnswers(party(u"2101"_s, u"10030101"_s));
    // This destroys the sale's form, so f must not be used from here on.
    TFFactor& p = open(F_KH);
    addLine(920002, 500, 0);
    p.RefreshLines();
    // The purchase has a line too, yet no answer is scripted: the repricing question belongs to
    // the sale.
    p.SelectCounterParty();
    EXPECT_EQ(p.Mandeh, Currency());
    EXPECT_EQ(p.CX_Ranande->text(), u"شخص 2101"_s) << "a purchase names its deliverer";
}

TEST_P(UFactorTest, WalkInFieldsOnlyForTheWalkInPartyOfASale)
{
    // The party with this code is the walk-in party. Its code alone is not enough, as the third
    // case shows: the kind must be a sale.
    CoOptions.Def_G_Code = u"1000"_s;
    struct Case {
        const char* what;
        Type_Factors kind;
        QString code;
        bool walkIn;
    };
    const Case cases[] = {
        {"the walk-in party on a sale", F_Fo, u"1000"_s, true},
        {"another party on a sale", F_Fo, u"2201"_s, false},
        {"the walk-in party on a purchase", F_KH, u"1000"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These parties have no rows in the database; what the picker answers is enough for the
        // fields checked here.
        pickerAnswers(party(c.code, u"1003022%1"_s.arg(c.code)));
        TFFactor& f = open(c.kind);
        // Before a party is chosen the walk-in fields are hidden, so the check after it sees a
        // real change.
        EXPECT_FALSE(f.PAdd->isVisibleTo(&f));
        f.SelectCounterParty();
        EXPECT_EQ(f.PAdd->isVisibleTo(&f), c.walkIn);
        EXPECT_EQ(f.BtnPhoneBook->isVisibleTo(&f), c.walkIn);
        EXPECT_EQ(!f.Label12->isReadOnly(), c.walkIn);
        EXPECT_EQ(f.Label19->isEnabled(), c.walkIn);
    }
}

TEST_P(UFactorTest, ShareholderOrCancelChangesNothing)
{
    TTarafHesabValue holder;
    holder.TH_SelectedKind = Sk_Sahamdaran;
    holder.TH_Code = u"01"_s;
    holder.TH_Name = u"سهامدار"_s;
    holder.TH_Dem_AccCode = u"30010001"_s;
    // The shareholder comes back with OK and complete data, so only its kind can turn it away. The
    // cancelled choice is complete as well, so only the result can.
    for (const auto& [what, choice, result] : {std::tuple{"a shareholder", holder, CPR_OK},
                                               std::tuple{"cancelled", party(u"1"_s, u"1"_s), CPR_Cancel}}) {
        SCOPED_TRACE(what);
        pickerAnswers(choice, result);
        TFFactor& f = open(F_Fo);
        ScriptedDialogs dialogs;
        f.SelectCounterParty();
        EXPECT_EQ(f.CodeTarafHesabType, Ct_NonSelected);
        EXPECT_TRUE(f.AccCodeTarafHesab.isEmpty());
        EXPECT_TRUE(f.Label12->text().isEmpty());
        EXPECT_TRUE(f.CX_Anbar->text().isEmpty());
        // Both cases end without a message, unlike the empty choice below.
        EXPECT_TRUE(dialogs.shown().empty());
    }
    // An empty choice says so and leaves the party unselected.
    pickerAnswers(TTarafHesabValue{});
    TFFactor& f = open(F_Fo);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.SelectCounterParty();
    EXPECT_EQ(messages(dialogs), QStringList{TFFactor::NoPartyText()});
    EXPECT_EQ(f.CodeTarafHesabType, Ct_NonSelected);
}

TEST_P(UFactorTest, AccountCodesResolveToTheirOwners)
{
    addParty(u"2301"_s, u"10030301"_s, 0, 0);
    exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name) VALUES ('501', 'کارمند'))sql"_s);
    exec(
        uR"sql(INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('501', '3002', '30020501'))sql"_s);
    exec(uR"sql(INSERT INTO SahamDaran (Sh_Code, Sh_Name) VALUES ('07', 'سهامدار'))sql"_s);
    exec(
        uR"sql(INSERT INTO Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code) VALUES ('07', '3003', '30030007'))sql"_s);
    struct Case {
        const char* what;
        QString account, owner;
        CT_Type kind;
    };
    const Case cases[] = {
        {"a party's account", u"10030301"_s, u"2301"_s, Ct_GuyCode},
        {"an employee's account", u"30020501"_s, u"501"_s, Ct_PersonnelCode},
        {"a shareholder's account", u"30030007"_s, u"07"_s, CT_Sahamdar},
        {"an account of nobody", u"60010001"_s, QString(), Ct_AccCode},
        {"a code that would break a quoted statement", u"1' OR '1'='1"_s, QString(), Ct_AccCode},
    };
    pickerAnswers({}, CPR_Cancel);
    TFFactor& f = open(F_Fo);
    // One form serves all cases. ResolveTarafHesab() returns the owner's code and sets
    // CodeTarafHesabType on the way, so each call must replace the kind left by the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.ResolveTarafHesab(c.account), c.owner);
        EXPECT_EQ(f.CodeTarafHesabType, c.kind);
    }
}

TEST_P(UFactorTest, PartyPassedByAnotherFormIsTakenWithoutThePicker)
{
    addParty(u"2401"_s, u"10030401"_s, 0, 0);
    // The picker would answer with another party, so if it were opened both the recorded request
    // and the code would show it.
    pickerAnswers(party(u"9"_s, u"9"_s));
    // The passed party must be complete before the form is opened.
    FactorCall.Factor_CFAF = A_Yes;
    FactorCall.G_AccCode = u"10030401"_s;
    FactorCall.G_Code = u"2401"_s;
    FactorCall.G_Name = u"شخص 2401"_s;
    FactorCall.G_Credit = u"1200"_s;
    FactorCall.G_TashKhis = u"بد"_s;
    FactorCall.G_Mandeh = rials(300);
    FactorCall.CanChangeGuy = false;
    TFFactor& f = open(F_Fo);
    f.FormShow();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(f.CodeTarafHesabType, Ct_GuyCode);
    EXPECT_EQ(f.GuyCodeTarafHesab, u"2401"_s);
    EXPECT_EQ(f.Label12->text(), u"شخص 2401"_s);
    EXPECT_EQ(f.Tashkhis->text(), u"بد"_s);
    // CanChangeGuy is false, so the button that opens the picker is disabled.
    EXPECT_FALSE(f.dxButton6->isEnabled());
}

TEST_P(UFactorTest, RoutesaleDiscountRunsForTheDistributionEditionWhateverItsCase)
{
    int calls = 0;
    // Stands in for the real procedure and only counts its calls. It refers to a local variable,
    // so it must be replaced before the test ends.
    engine::procedures().add(u"CalcRoutesaleDiscount"_s, [&calls](engine::ProcedureContext&) {
        ++calls;
        return 0;
    });
    struct Case {
        const char* what;
        int business;
        QString app;
        int calls;
    };
    // Both conditions must hold: business kind 9 and the routesale name, compared without regard
    // to case.
    const Case cases[] = {
        {"the build's routesale", 9, u"routesale"_s, 1},
        {"as the name is written elsewhere", 9, u"Routesale"_s, 1},
        {"another edition", 9, u"outlet"_s, 0},
        {"another business kind", 8, u"routesale"_s, 0},
    };
    pickerAnswers({}, CPR_Cancel);
    TFFactor& f = open(F_Fo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls = 0;
        BusinessKind = c.business;
        f.AppName = c.app;
        f.ApplyRoutesaleDiscount();
        EXPECT_EQ(calls, c.calls);
    }
    // Puts the server's own procedure back into the shared registry.
    server::invoices::registerRoutesaleDiscount();
}

TEST_P(UFactorTest, IssuingCommandsOfAnEmptyInvoiceAreRefusedByItsChecks)
{
    pickerAnswers({}, CPR_Cancel);
    TFFactor& f = open(F_Fo);
    ScriptedDialogs dialogs;
    // One answer for each of the two refusals; the line sections get none because they must not
    // open a dialog.
    for (int i = 0; i < 2; ++i)
        dialogs.answer(MrOk);
    f.BtnIssue->click(); // issuing is here: an invoice without lines is refused by its checks
    f.ActIssueProforma->trigger(); // so is the proforma, by the same checks
    // The line sections act on a line: without one they do nothing.
    for (const char* section : {"SecModel", "SecEdit", "SecDelete"})
        f.findChild<QToolButton*>(QString::fromLatin1(section))->click();
    EXPECT_EQ(messages(dialogs),
              (QStringList{u"هيچ مقداري براي صدور وجود ندارد"_s, u"هيچ مقداري براي صدور وجود ندارد"_s}));
    // A refused issue leaves the temporary invoice in place.
    EXPECT_GT(headerExists(f.TmpFaktorID), 0);
}

// The special print settings come first; their dialog cancelled, nothing is issued.
TEST_P(UFactorTest, IssueWithPrintSettingsAsksForTheSettingsFirst)
{
    pickerAnswers({}, CPR_Cancel);
    TFFactor& f = open(F_Fo);
    ScriptedDialogs dialogs;
    dialogs.answer(int(QDialog::Rejected));
    f.findChild<QAction*>(u"N5"_s)->trigger();
    // A single dialog proves that nothing followed the cancelled settings, not even the check for
    // lines.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, u"تنظيمات چاپ فاکتور"_s);
    EXPECT_FALSE(f.PrintOption.specialSettings);
    EXPECT_GT(headerExists(f.TmpFaktorID), 0);
}

TEST_P(UFactorTest, TheGoodsAveragingGetsTheLinesByTheirCreditPeriods)
{
    pickerAnswers({}, CPR_Cancel);
    TFFactor& f = open(F_Fo);
    exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'لبنيات', '0', 1))sql"_s);
    exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10023', 'شير', '10', 2))sql"_s);
    exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
    // One item has a credit period of 30 days and the other has none, so each of the two lines
    // must go its own way.
    exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_SalePeriod)
                VALUES ('P30', 'برنج', '10023', 1, 30))sql"_s);
    exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_SalePeriod)
                VALUES ('P0', 'نان', '10023', 1, 0))sql"_s);
    int row = 930000;
    for (const auto& [code, price] : {std::pair{u"P30"_s, 2000.0}, {u"P0"_s, 500.0}})
        exec(uR"sql(INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price)
                    VALUES (:R, :H, 'F', '101', :K, 1, :P))sql"_s,
             {{u"R"_s, ++row}, {u"H"_s, f.TmpFaktorID}, {u"K"_s, code}, {u"P"_s, money(price)}});
    // The credit periods are counted from this date.
    f.EdTarikh->setText(u"1403/01/10"_s);
    QVariantList handed;
    // Takes the place of the averaging form and keeps its arguments. It writes into a local
    // variable, so it is unregistered right after the call.
    RegisterFormOperation(u"InvoiceDueDateAverage"_s, [&](const QVariantList& args) {
        handed = args;
        return QVariant(true);
    });
    f.ActDueDate->trigger();
    UnregisterForm(u"InvoiceDueDateAverage"_s);
    // An ASSERT, because the list is indexed below.
    ASSERT_EQ(handed.size(), 4);
    const QVariantList rows = handed[0].toList();
    ASSERT_EQ(rows.size(), 1);
    // The first month has 31 days: 21 days lead from 01/10 to 01/31, and the other 9 to 02/09.
    EXPECT_EQ(rows[0].toList().value(0).toString(), u"1403/02/09"_s);
    EXPECT_EQ(rows[0].toList().value(1).toLongLong(), rials(2000).raw());
    EXPECT_EQ(rows[0].toList().value(2).toString(), u"برنج"_s);
    // The line without a credit period is not among the rows; its 500 is handed over as a sum of
    // its own, followed by the 2,000 of the lines with a period.
    EXPECT_EQ(handed[1].toLongLong(), rials(500).raw());
    EXPECT_EQ(handed[2].toLongLong(), rials(2000).raw());
    EXPECT_EQ(handed[3].value<QObject*>(), &f);
}

OUTLET_ON_FORM_ENGINES(UFactorTest);

} // namespace
