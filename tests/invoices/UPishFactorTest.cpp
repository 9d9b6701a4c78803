// The draft entry form on both engines: the save checks as one table, a cancelled header dialog writes
// nothing, a save numbers the document and starts the next, "#" entries add to the item's line, the
// repeated-item rule "N" rewrites the line, the tax box through the one tax routine, an inquiry without
// additions, and closing with lines (the question of each kind, the idle lock). The line commands: F4 on a
// recorded line, the views below the item by key and detail button, the goods picker on a typed letter;
// the party's balance and reminder, the visitors of the party's region, and the payment link.
#include "ItemDetailsFixture.h"

#include "core/access/LoginState.h"
#include "core/data/UDM2.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/InvoiceEditorOperations.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/StatusPanel.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "invoices/UPishFactor.h"
#include "server/documents/DraftKinds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
namespace docs = server::documents;

namespace
{

// Runs TFPishFactor against a real year database, calling its methods or sending it key events,
// and then reads the temporary and saved draft tables. The form learns its document kind from
// FDM1->Selected_DraftKind, so open() sets that before building it. Modal dialogs take scripted
// answers in the order queued, and the pickers, viewers and the payment link sender are replaced
// through global hooks that TearDown withdraws. Amounts read from the database are raw integers,
// 10000 to the rial.
class UPishFactorTest : public ItemDetailsFixture
{
protected:
    void SetUp() override
    {
        ItemDetailsFixture::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // lines below would go on with whatever it had not created.
        if (HasFatalFailure())
            return;
        // The global points at a member of this fixture, so TearDown must clear it before the
        // object goes.
        FDM2 = &dm2;
        savedBegin = FDM0->BeginYearDate;
        savedEnd = FDM0->EndYearDate;
        // The year runs from 100 days before today to 200 days after. Counting from today keeps
        // the date cases of SaveChecks valid on whatever day the tests run.
        FDM0->BeginYearDate = QDateTime(QDate::currentDate().addDays(-100), QTime());
        FDM0->EndYearDate = QDateTime(QDate::currentDate().addDays(200), QTime());
        exec(
            uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES (:C, 'خريدار', 4, '103'))sql"_s,
            {{u"C"_s, kParty}});
    }
    void TearDown() override
    {
        // The form goes first, while the hooks, FDM2 and the year dates it may still use are in
        // place.
        form.reset();
        // The published handlers capture locals of the test body by reference. Those locals are
        // gone by now, so a handler left behind would write to dead memory in a later test.
        GoodsPickerHook.withdraw();
        LineDetailsViewerHook.withdraw();
        StatusPanelHook.withdraw();
        CounterPartyPickerHook.withdraw();
        UnregisterForm(QLatin1String(kSendPaymentLinkOperation));
        // TearDown runs even after a fatal failure in SetUp, when FDM0 may be null.
        if (FDM0) {
            FDM0->BeginYearDate = savedBegin;
            FDM0->EndYearDate = savedEnd;
        }
        FDM2 = nullptr;
        ItemDetailsFixture::TearDown();
    }

    TFPishFactor& open(docs::Type_Draft kind = docs::SDK_PishFactorForosh)
    {
        // Destroys the previous form before the new one is built; assignment alone would have both
        // alive for a moment. A reference kept from an earlier open() dangles from here on.
        form.reset();
        FDM1->Selected_DraftKind = ::Type_Draft(int(kind));
        form = std::make_unique<TFPishFactor>();
        form->SelectWarehouse(kCtrl);
        return *form;
    }
    // A party with no mobile, note, credit or region set here; a test that needs one of them fills
    // it in on its own copy.
    static TTarafHesabValue party()
    {
        TTarafHesabValue th;
        th.TH_SelectedKind = SK_GuyCode;
        th.TH_Code = u"77"_s;
        th.TH_Name = u"خريدار نمونه"_s;
        th.TH_Tell = u"021-1"_s;
        th.TH_Addr = u"تهران"_s;
        th.TH_Dem_AccCode = kParty;
        return th;
    }
    void entry(const QString& text)
    {
        // Sets the text and runs the search step directly, without key events, so the key filter
        // of the box plays no part.
        form->cxTextEdit1->setText(text);
        form->SearchEntered();
    }
    double lineQty(const QString& kCode)
    {
        // Sums over all lines of the item, so a quantity split over two lines looks the same as
        // one line; tests that care count the rows too. An item without lines gives 0.
        return scalar(u"SELECT SUM(K_Qty1) FROM TmpDFactor WHERE Id = :Id AND K_Code = :K"_s,
                      {{u"Id"_s, form->TmpDraftID}, {u"K"_s, kCode}})
            .toDouble();
    }
    qint64 count(const QString& sql, const engine::Params& p = {}) { return scalar(sql, p).toLongLong(); }
    void priceLines(double rials)
    {
        // Writes the price on all lines of the draft in the table itself, behind the form's back.
        // It uses the current TmpDraftID, so it belongs between entering the lines and saving.
        exec(u"UPDATE TmpDFactor SET Price = :P WHERE Id = :Id"_s,
             {{u"P"_s, money(rials)}, {u"Id"_s, form->TmpDraftID}});
    }

    // A party with its account and voucher lines of those totals.
    void addParty(const QString& code, double debit, double credit)
    {
        exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES (:C, 'خريدار نمونه'))sql"_s, {{u"C"_s, code}});
        exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:C, :A))sql"_s,
             {{u"C"_s, code}, {u"A"_s, kParty}});
        // The voucher number is fixed, so a test that calls this more than once must empty these
        // tables in between, as PartyBalanceAndReminder does.
        exec(uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_FDate) VALUES (7100, 7100, '1403/01/05'))sql"_s);
        // Type 0 goes to BEDEH and type 1 to BESTAN, with the other column 0. A total of 0 gets no
        // row.
        for (const auto& [type, amount] : {std::pair{0, debit}, std::pair{1, credit}})
            if (amount > 0)
                exec(
                    uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (7100, :A, :T, :D, :C))sql"_s,
                    {{u"A"_s, kParty},
                     {u"T"_s, type},
                     {u"D"_s, money(type == 0 ? amount : 0)},
                     {u"C"_s, money(type == 1 ? amount : 0)}});
    }
    static void press(QWidget* target, int key, Qt::KeyboardModifiers m = Qt::NoModifier,
                      const QString& text = {})
    {
        QKeyEvent e(QEvent::KeyPress, key, m, text);
        // sendEvent returns after the handler has finished, including any modal dialog it opened,
        // so answers must be queued before the key is pressed.
        QApplication::sendEvent(target, &e);
    }
    // The item dialog, confirmed with a quantity.
    static testsupport::ScriptedModalRunner::Answer confirmQuantity(double qty)
    {
        // The quantity is captured by value because the answer runs long after this function has
        // returned. The static_cast checks nothing, so queue it where the item dialog is the next
        // one to open.
        return [qty](QDialog& d) {
            static_cast<TFSelectKala&>(d).CxQuantity->setValue(qty);
            return int(QDialog::Accepted);
        };
    }
    qint64 rowIdOf(const QString& kCode)
    {
        // Meant for an item with a single line in the draft; with more, the row returned would be
        // arbitrary.
        return scalar(u"SELECT RowID FROM TmpDFactor WHERE Id = :Id AND K_Code = :K"_s,
                      {{u"Id"_s, form->TmpDraftID}, {u"K"_s, kCode}})
            .toLongLong();
    }
    void selectLine(const QString& kCode)
    {
        // Compares the code in column 1. With several matches the last one ends up current, and
        // with none the selection stays as it was.
        for (int i = 0; i < form->TvKala->topLevelItemCount(); ++i)
            if (form->TvKala->topLevelItem(i)->text(1) == kCode)
                form->TvKala->setCurrentItem(form->TvKala->topLevelItem(i));
    }

    // Declared before the form, so it is destroyed after it.
    TFDM2 dm2;
    QDateTime savedBegin, savedEnd;
    std::unique_ptr<TFPishFactor> form;
};

// Each case gets a fresh form and a scripted set of answers, then the check's verdict and its
// first message are compared. Nothing is saved.
TEST_P(UPishFactorTest, SaveChecks)
{
    const QString name = u"پيش فاكتور فروش"_s;
    const auto day = [](int offset) { return DateToSolarStr(QDate::currentDate().addDays(offset)); };
    struct Case {
        const char* what;
        QString date;
        bool line, withParty;
        QString number;
        std::vector<int> answers; // the question and messages, in order
        bool passes;
        QString firstMessage; // empty: nothing shown
    };
    const QString future =
        u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s;
    const QString notNumber =
        u"لطفا از یک عدد منطقی استفاده نمایید\nاین عدد نمی توان بیش از سی و دو میلیارد باشد"_s;
    const QString notPositive =
        u"همينطوريش هم دو ميليارد و خرده اي شماره فاکتور مثبت براي انتخاب وجود دارد\nميشه بي خيال شماره فاکتور کوچکتر از صفر بشين"_s;
    // The dates sit on the limits: two days ahead passes silently and three asks, while -101 and
    // 201 are the first days outside the year. A late date first meets the future question, so
    // that case needs the answer No before the year check can refuse it. The number 3000000000 is
    // above 2147483647, the largest signed 32-bit value.
    const std::vector<Case> cases{
        {"two days ahead, silent", day(2), true, true, u"5"_s, {}, true, {}},
        {"three days ahead, correct it", day(3), true, true, u"5"_s, {MrYes}, false, future},
        {"three days ahead, keep it", day(3), true, true, u"5"_s, {MrNo}, true, future},
        {"before the year",
         day(-101),
         true,
         true,
         u"5"_s,
         {MrOk},
         false,
         u"تاريخ "_s + name + u" نميتوان قبل از تاريخ شروع سال مالي باشد"_s},
        {"after the year", day(201), true, true, u"5"_s, {MrNo, MrOk}, false, future},
        {"no line", day(0), false, true, u"5"_s, {MrOk}, false, u"هيچ مقداري براي صدور وجود ندارد"_s},
        {"no party",
         day(0),
         true,
         false,
         u"5"_s,
         {MrOk, MrOk},
         false,
         u"لطفا\" طرف حساب "_s + name + u" را انتخاب نماييد"_s},
        {"empty number",
         day(0),
         true,
         true,
         u""_s,
         {MrOk},
         false,
         u"لطفا\" شماره "_s + name + u" را وارد نماييد"_s},
        {"a word", day(0), true, true, u"abc"_s, {MrOk}, false, notNumber},
        {"zero", day(0), true, true, u"0"_s, {MrOk}, false, notPositive},
        {"negative", day(0), true, true, u"-5"_s, {MrOk}, false, notPositive},
        {"beyond 32 bits", day(0), true, true, u"3000000000"_s, {MrOk}, false, notNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFPishFactor& f = open();
        if (c.line)
            ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 1));
        if (c.withParty)
            f.SetParty(party());
        f.EdTarikh->setText(c.date);
        f.Edit1->setText(c.number);
        ScriptedDialogs dialogs;
        // The dialogs run inside CheckDraftBeforeSave, so their answers have to be waiting before
        // the call.
        for (int a : c.answers)
            dialogs.answer(a);
        EXPECT_EQ(f.CheckDraftBeforeSave(), c.passes);
        const QStringList shown = messages(dialogs);
        if (c.firstMessage.isEmpty())
            EXPECT_TRUE(shown.isEmpty());
        else {
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_EQ(shown[0], c.firstMessage);
        }
        // The one case where the second message matters: the first is the question about a future
        // date, the refusal comes after it.
        if (std::string(c.what) == "after the year")
            EXPECT_EQ(shown.value(1), u"تاريخ "_s + name + u" نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s);
    }
}

TEST_P(UPishFactorTest, CancelledHeaderDialogWritesNothing)
{
    TFPishFactor& f = open();
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 2));
    priceLines(1000);
    f.SetParty(party());
    ScriptedDialogs dialogs;
    dialogs.answer(2); // the header dialog's cancel
    f.Save(false);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft"_s), 0);
    // The temporary line survives the cancel, so the user can go on with the same draft.
    EXPECT_EQ(lineQty(kUnit), 2);
}

TEST_P(UPishFactorTest, SaveNumbersTheDocumentAndStartsTheNext)
{
    TFPishFactor& f = open();
    ASSERT_EQ(f.Edit1->text(), u"1"_s);
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 2));
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kBoxed, 1));
    priceLines(1000);
    f.SetParty(party());
    // Kept now because a successful save gives the form a new temporary draft and changes
    // TmpDraftID.
    const qint64 first = f.TmpDraftID;
    ScriptedDialogs dialogs;
    // Stands for the user in the header dialog: reads the preset title, types the warranty terms
    // and confirms with 1, where the cancel test answers 2.
    dialogs.answer([](QDialog& d) {
        auto& page = *static_cast<TFShareForm&>(d).page<Tb_PreFactor>();
        EXPECT_EQ(page.cxTextEdit1->text(), u"خريدار نمونه"_s); // preset from the party
        page.cxTextEdit3->setText(u"شش ماه"_s);
        return 1;
    });
    dialogs.answer(MrOk); // the saved message
    f.Save(false);
    // The header dialog is entry 0 and the saved message entry 1.
    ASSERT_EQ(messages(dialogs).size(), 2u);
    EXPECT_EQ(messages(dialogs)[1], plain(TFPishFactor::SavedText(f.kindInfo(), 1)));
    // One query checks the header and its extension row together, so a count of 1 means that a
    // single document carries all these values. The balance kind was not touched in the dialog and
    // is therefore the preset one.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Draft H JOIN H_PreFactor P ON P.D_Id = H.Id
                           WHERE H.D_Kind = '1' AND H.D_Type = '1' AND H.NuDraft = 1 AND H.Items = 2
                             AND P.Customer_Title = 'خريدار نمونه' AND P.GarantySharayet = 'شش ماه'
                             AND P.KindOfBalance = 'بصورت نقدي' AND H.Exporter = 'APP')sql"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, first}}), 0);
    EXPECT_NE(f.TmpDraftID, first);
    EXPECT_EQ(f.Edit1->text(), u"2"_s);
    EXPECT_EQ(f.Warehouse(), kCtrl); // the warehouse stays
    // Unlike the warehouse, the party is not carried over to the next document.
    EXPECT_EQ(f.CodeTarafHesabType, Ct_NonSelected);
}

TEST_P(UPishFactorTest, HashEntryAddsToTheItemsLine)
{
    TFPishFactor& f = open();
    // The number after the sign is the quantity: 3 and then 2 give one line of 5, not two lines.
    entry(kUnit + u"#3"_s);
    entry(kUnit + u"#2"_s);
    EXPECT_EQ(lineQty(kUnit), 5);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id"_s, {{u"Id"_s, f.TmpDraftID}}), 1);
}

TEST_P(UPishFactorTest, RepeatedItemRuleNRewritesTheLine)
{
    // Set before open(), so the rule is in force for the form's whole life.
    CoOptions.RepeatedItemAction = 1; // "N"
    TFPishFactor& f = open();
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 3));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // "already chosen: change the values"
    dialogs.answer([](QDialog& d) {
        auto& picker = static_cast<TFSelectKala&>(d);
        EXPECT_EQ(picker.CxQuantity->value(), 3); // the existing line's values
        picker.CxQuantity->setValue(7);
        // Raw 25000000 is 2,500 rials.
        picker.CxUnitPrice->setValue(Currency::fromRaw(25000000));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(f.EnterItem(kUnit));
    // The new quantity replaces the old one: 7, where adding would have given 10.
    EXPECT_EQ(lineQty(kUnit), 7);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id"_s, {{u"Id"_s, f.TmpDraftID}}), 1);
}

TEST_P(UPishFactorTest, TaxBoxUsesTheOneTaxRoutine)
{
    // Only kUnit is made taxable; kBoxed gets the same price below and shows that the tick alone
    // does not tax an item.
    exec(u"UPDATE KalaId SET HasTax = 1, TaxRate = 9 WHERE K_Code = :K"_s, {{u"K"_s, kUnit}});
    TFPishFactor& f = open();
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 1));
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kBoxed, 1));
    priceLines(1111);
    const auto tax = [&](const QString& k) {
        return scalar(u"SELECT K_Tax FROM TmpDFactor WHERE Id = :Id AND K_Code = :K"_s,
                      {{u"Id"_s, f.TmpDraftID}, {u"K"_s, k}})
            .toLongLong();
    };
    f.Chk_AutoCalcTax->setChecked(true);
    // Called by hand after each change of the box, so the check rests on the routine itself.
    f.ApplyTaxChoice();
    EXPECT_EQ(tax(kUnit), 99 * 10000); // 9% of 1,111 is 99.99, truncated
    EXPECT_EQ(tax(kBoxed), 0);         // not a taxable item
    f.Chk_AutoCalcTax->setChecked(false);
    f.ApplyTaxChoice();
    EXPECT_EQ(tax(kUnit), 0);
    // The header's sum must follow the lines back to 0, otherwise the total would keep a tax that
    // no line has.
    EXPECT_EQ(
        scalar(u"SELECT Sum_Tax FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, f.TmpDraftID}}).toLongLong(),
        0);
}

// The draft's taxes are the issued invoice's: the invoice's rule on each line's amount after its discount,
// truncated, award lines untaxed, the document's additions leaving the lines' taxes alone.
TEST_P(UPishFactorTest, DraftTaxesFollowTheInvoicesRuleForAwardsDiscountsAndAdditions)
{
    exec(u"UPDATE KalaId SET HasTax = 1, TaxRate = 9, DutyRate = 3 WHERE K_Code = :K"_s, {{u"K"_s, kUnit}});
    TFPishFactor& f = open();
    // Expected values are whole rials with the fraction dropped for tax and duty separately. For
    // the fractional quantity, 1.5 x 333 is 499.5; 9% is 44.955 and gives 44, 3% is 14.985 and
    // gives 14.
    const struct Line {
        const char* what;
        QString item;
        char kind;
        double qty;
        double price;     // rials; the store makes the line's amount of it
        qint64 discount;  // rials
        qint64 tax, duty; // rials expected
    } lines[] = {
        {"a plain line", kUnit, 'F', 2, 1000, 0, 180, 60},
        // 3 x 370 less 111: 999, whose 9% and 3% are truncated.
        {"a discounted line", kUnit, 'F', 3, 370, 111, 89, 29},
        {"a fractional quantity", kUnit, 'F', 1.5, 333, 0, 44, 14},
        {"an award line", kUnit, 'A', 1, 5000, 0, 0, 0},
        {"an item without taxes", kBoxed, 'F', 1, 7000, 0, 0, 0},
    };
    // Row ids are given explicitly, 950001 to 950005. The checking loop restarts the same counter
    // and finds the rows by it, so both loops must walk the table in the same order.
    qint64 row = 950000;
    // The lines are inserted directly because the test needs exact kinds, fractions and discounts,
    // which the barcode entry does not take.
    for (const Line& l : lines)
        exec(uR"sql(INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif)
                    VALUES (:R, :H, :Kind, '201', :K, :Q, :P, :D))sql"_s,
             {{u"R"_s, ++row},
              {u"H"_s, f.TmpDraftID},
              {u"Kind"_s, QString(QChar::fromLatin1(l.kind))},
              {u"K"_s, l.item},
              {u"Q"_s, l.qty},
              {u"P"_s, money(l.price)},
              {u"D"_s, money(double(l.discount))}});
    // An addition of 500 rials on the document. If it were spread over the lines, the taxes below
    // would differ from the table.
    exec(
        uR"sql(INSERT INTO TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc, OU_Kind) VALUES (:H, 1, :P, 'حمل', 1))sql"_s,
        {{u"H"_s, f.TmpDraftID}, {u"P"_s, money(500)}});
    f.Chk_AutoCalcTax->setChecked(true);
    f.ApplyTaxChoice();
    qint64 totalTax = 0, totalDuty = 0;
    row = 950000;
    for (const Line& l : lines) {
        SCOPED_TRACE(l.what);
        const engine::ResultSet r =
            y->year->query(u"SELECT K_Tax, K_Duty FROM TmpDFactor WHERE RowID = :R"_s, {{u"R"_s, ++row}});
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_EQ(r.rows[0][0].toLongLong(), l.tax * 10000);
        EXPECT_EQ(r.rows[0][1].toLongLong(), l.duty * 10000);
        totalTax += l.tax * 10000;
        totalDuty += l.duty * 10000;
    }
    // The invoice's payment step over the same lines changes none of them.
    const auto taxes = [&](qint64 id) {
        // A text snapshot of row, tax and duty. The order by RowID makes two snapshots comparable
        // as plain strings.
        QStringList out;
        for (const engine::Row& r :
             y->year
                 ->query(u"SELECT RowID, K_Tax, K_Duty FROM TmpDFactor WHERE Id = :Id ORDER BY RowID"_s,
                         {{u"Id"_s, id}})
                 .rows)
            out << r[0].toString() + u":"_s + r[1].toString() + u"/"_s + r[2].toString();
        return out.join(u' ');
    };
    const QString before = taxes(f.TmpDraftID);
    // Runs the stored procedure on the draft's own temporary rows; a return value of 1 is expected
    // before the snapshots are compared.
    ASSERT_EQ(y->year->call(u"Set_TmpFactorTax;1"_s, {{u"Id"_s, f.TmpDraftID}, {u"Taxed"_s, 1}}).returnValue,
              1);
    EXPECT_EQ(taxes(f.TmpDraftID), before);
    // Keeps the table from becoming meaningless: with all expected taxes 0, the unchanged snapshot
    // would prove nothing. Here the sum is 313 + 103 = 416 rials.
    EXPECT_GT(totalTax + totalDuty, 0);
}

TEST_P(UPishFactorTest, InquiryOpensNoAdditionsList)
{
    TFPishFactor& inquiry = open(docs::SDK_EstelameKharid);
    inquiry.SetParty(party());
    {
        // The inner block ends this script before the next one is created. With no answers queued,
        // neither call may open a dialog.
        ScriptedDialogs dialogs;
        inquiry.OpenAdditions(true);
        inquiry.OpenAdditions(false);
        EXPECT_TRUE(dialogs.shown().empty());
    }
    // Opening the proforma destroys the inquiry form, so the inquiry reference must not be used
    // after this.
    TFPishFactor& proforma = open(docs::SDK_PishFactorForosh);
    proforma.SetParty(party());
    ScriptedDialogs dialogs;
    dialogs.answer(2);
    proforma.OpenAdditions(true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].className, u"TFSearchOu"_s);
}

TEST_P(UPishFactorTest, ClosingWithLines)
{
    struct Case {
        docs::Type_Draft kind;
        QString start;
    };
    // The opening words of each kind's question are spelled out here. Comparing with
    // ClosingQuestion alone would test the function against itself.
    const std::vector<Case> cases{{docs::SDK_PishFactorForosh, u"پيش فاكتور فروش شما"_s},
                                  {docs::SDK_PishFactorKharid, u"پيش فاكتور خريد شما"_s},
                                  {docs::SDK_SefaresheForosh, u"سفارش فروش شما"_s},
                                  {docs::SDK_EstelameKharid, u"استعلام خريد شما"_s},
                                  {docs::SDK_RequestKhaid, u"درخواست خريدشما"_s}}; // joined without a blank
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        TFPishFactor& f = open(c.kind);
        ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 1));
        // The closing deletes this header, so its id is taken while the draft is open.
        const qint64 tmp = f.TmpDraftID;
        // Set to true so that the form's change to false is visible after the question.
        dm2.CanBeLock = true;
        {
            ScriptedDialogs dialogs;
            dialogs.answer(MrNo);
            // Answering No keeps the form open with its draft, and the second half of the case
            // closes that same form.
            EXPECT_FALSE(f.FormClose());
            ASSERT_EQ(messages(dialogs).size(), 1u);
            EXPECT_TRUE(messages(dialogs)[0].startsWith(c.start));
            EXPECT_EQ(messages(dialogs)[0], plain(TFPishFactor::ClosingQuestion(f.kindInfo())));
            EXPECT_FALSE(dm2.CanBeLock);
        }
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        EXPECT_TRUE(f.FormClose());
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, tmp}}), 0);
    }
}

TEST_P(UPishFactorTest, IdleLockCloseKeepsTheTemporaryRows)
{
    TFPishFactor& f = open();
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 1));
    // With AutoLock on, the close must succeed without the question that ClosingWithLines expects,
    // and the rows must stay so the draft can be taken up again.
    dm2.AutoLock = true;
    ScriptedDialogs dialogs;
    EXPECT_TRUE(f.FormClose());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(lineQty(kUnit), 1);
    dm2.AutoLock = false;
}

TEST_P(UPishFactorTest, F4RewritesTheCurrentLineInItsWarehouse)
{
    exec(u"UPDATE KalaId SET HasTax = 1, TaxRate = 9 WHERE K_Code = :K"_s, {{u"K"_s, kUnit}});
    TFPishFactor& f = open();
    f.Chk_AutoCalcTax->setChecked(true);
    // The line is recorded in kFree and the form then moved to kCtrl, so F4 has to bring the form
    // back to the line's warehouse. If both were the same, the check after the key would pass
    // without any change.
    f.SelectWarehouse(kFree);
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 3));
    f.SelectWarehouse(kCtrl);
    {
        ScriptedDialogs dialogs;
        EXPECT_FALSE(f.EditLine()) << "no current line: nothing opens";
        EXPECT_TRUE(dialogs.shown().empty());
    }
    selectLine(kUnit);
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& picker = static_cast<TFSelectKala&>(d);
        EXPECT_EQ(picker.CxQuantity->value(), 3); // the line's values
        EXPECT_FALSE(picker.Co_Anbar->isEnabled()) << "the line keeps its warehouse";
        picker.CxQuantity->setValue(5);
        picker.CxUnitPrice->setValue(Currency::fromRaw(11110000)); // 1,111
        return int(QDialog::Accepted);
    });
    press(&f, Qt::Key_F4);
    EXPECT_EQ(f.Warehouse(), kFree) << "the form follows the line's warehouse";
    const engine::ResultSet line = y->year->query(
        u"SELECT A_Code, K_Qty1, Price, K_Tax FROM TmpDFactor WHERE Id = :Id"_s, {{u"Id"_s, f.TmpDraftID}});
    ASSERT_EQ(line.rowCount(), 1);
    EXPECT_EQ(line.value(0, u"A_Code"_s).toString(), kFree);
    EXPECT_EQ(line.value(0, u"K_Qty1"_s).toDouble(), 5);
    EXPECT_EQ(line.value(0, u"Price"_s).toLongLong(), 11110000);
    // The tax is worked out anew from the edited values, 5 x 1,111 = 5,555 rials, not from the old
    // quantity of 3.
    EXPECT_EQ(line.value(0, u"K_Tax"_s).toLongLong(), 499 * 10000); // 9% of 5,555 is 499.95, truncated
    EXPECT_EQ(f.cxSumPrice->text(), Currency::fromRaw(55550000).formatGrouped());
}

TEST_P(UPishFactorTest, VariantViewsByKeyAndDetailButton)
{
    // The item already has models; expiry and serial are switched on as well so that all three
    // views apply to one line.
    exec(u"UPDATE KalaId SET Exp_Flag = 1, Serial_flag = 1 WHERE K_Code = :K"_s, {{u"K"_s, kModel}});
    std::vector<LineDetailsRequest> seen;
    // The handler just records the requests, so no viewer opens and the calls can be compared at
    // the end.
    LineDetailsViewerHook.publish([&seen](const LineDetailsRequest& r) { seen.push_back(r); });
    TFPishFactor& f = open();
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 1));
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kModel, 2));
    selectLine(kModel);
    ASSERT_NE(f.TvKala->currentItem(), nullptr);
    press(&f, Qt::Key_F7);
    press(&f, Qt::Key_F8);
    press(&f, Qt::Key_F7, Qt::ControlModifier);
    // The detail column's buttons on the line: model, expiry, serial.
    auto buttons = f.TvKala->itemWidget(f.TvKala->currentItem(), f.TvKala->columnCount() - 1)
                       ->findChildren<QToolButton*>();
    // One button for each feature of the item. The loop below clicks them in the order found, and
    // the expected list relies on it.
    ASSERT_EQ(buttons.size(), 3);
    for (QToolButton* b : buttons)
        b->click();
    // The first three come from F7, F8 and Ctrl+F7, the last three from the buttons; both ways
    // must ask for the same views in the same order.
    const std::vector<LineDetailsKind> expected{LineDetailsKind::TmpModel,  LineDetailsKind::TmpExp,
                                                LineDetailsKind::TmpSerial, LineDetailsKind::TmpModel,
                                                LineDetailsKind::TmpExp,    LineDetailsKind::TmpSerial};
    // Fatal on purpose: the loop below indexes expected by the size of seen.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].kind, expected[i]);
        EXPECT_EQ(seen[i].header, f.TmpDraftID);
        EXPECT_EQ(qint64(seen[i].lineRowId), rowIdOf(kModel));
        EXPECT_EQ(seen[i].kalaName, u"کالاي طرح دار"_s);
        EXPECT_EQ(seen[i].anbarName, u"انبار کنترلي"_s);
        EXPECT_EQ(seen[i].quantity, 2);
    }
    // An item without the feature says so and opens nothing.
    seen.clear();
    selectLine(kUnit);
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F7, Qt::NoModifier}, std::pair{Qt::Key_F8, Qt::NoModifier},
          std::pair{Qt::Key_F7, Qt::ControlModifier}}) {
        // A new script for each key, so one message is expected every time and none is left over
        // from the key before.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        press(&f, key, modifiers);
        EXPECT_EQ(messages(dialogs).size(), 1u);
    }
    EXPECT_TRUE(seen.empty());
}

TEST_P(UPishFactorTest, TypedLetterOpensTheGoodsPicker)
{
    // The visibility is a global shared with other tests, so its value is put back at the end.
    const QString visibleGoods = UserKalaVisibility;
    UserKalaVisibility = u"ALL"_s;
    struct Case {
        docs::Type_Draft kind;
        F_kind pickerKind;
    };
    // The same letter must open the picker in its sale form for a sale proforma and in its
    // purchase form for a purchase proforma.
    for (const Case& c :
         {Case{docs::SDK_PishFactorForosh, F_kind::FK_FO}, Case{docs::SDK_PishFactorKharid, F_kind::FK_KH}}) {
        SCOPED_TRACE(int(c.kind));
        std::vector<GoodsPickRequest> seen;
        // Plays a user who picks kBoxed: it moves the list's current row there and reports Chosen.
        // The form then takes the item from that row, as the request has no field filled in here
        // for the answer.
        GoodsPickerHook.publish([&](const GoodsPickRequest& r) {
            seen.push_back(r);
            // The chosen goods is the list's current row.
            EXPECT_TRUE(r.list->locate(u"K_Code"_s, kBoxed));
            return GoodsPickResult::Chosen;
        });
        TFPishFactor& f = open(c.kind);
        ScriptedDialogs dialogs;
        // Queued for the item dialog, which opens after the picker has returned Chosen.
        dialogs.answer(confirmQuantity(4));
        // The key code is 0 and the letter is carried by the text, so the form has to recognise it
        // by the text.
        press(f.cxTextEdit1, 0, Qt::NoModifier, u"ش"_s);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].kind, c.pickerKind);
        EXPECT_EQ(seen[0].firstTyped, u"ش"_s);
        EXPECT_EQ(lineQty(kBoxed), 4);
        EXPECT_TRUE(f.cxTextEdit1->text().isEmpty());
        // Signs are kept out of the box; digits reach it.
        press(f.cxTextEdit1, Qt::Key_NumberSign, Qt::NoModifier, u"#"_s);
        press(f.cxTextEdit1, Qt::Key_5, Qt::NoModifier, u"5"_s);
        EXPECT_EQ(f.cxTextEdit1->text(), u"5"_s);
        // A code that names no goods opens the picker too.
        GoodsPickerHook.publish([&](const GoodsPickRequest& r) {
            seen.push_back(r);
            return GoodsPickResult::Cancelled;
        });
        f.cxTextEdit1->setText(u"no-such-goods"_s);
        f.SearchEntered();
        EXPECT_EQ(seen.size(), 2u);
        // Here the picker is opened by the failed search and not by a key, so there is no first
        // letter to hand over.
        EXPECT_TRUE(seen[1].firstTyped.isEmpty());
    }
    // Without a warehouse the letter is refused before any picker.
    int picked = 0;
    GoodsPickerHook.publish([&](const GoodsPickRequest&) {
        ++picked;
        return GoodsPickResult::Cancelled;
    });
    TFPishFactor& f = open();
    // open() has just selected a warehouse, so it is taken away again to reach the refusal.
    f.SelectWarehouse(QString());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    press(f.cxTextEdit1, 0, Qt::NoModifier, u"ش"_s);
    EXPECT_EQ(picked, 0);
    ASSERT_EQ(messages(dialogs).size(), 1u);
    EXPECT_EQ(messages(dialogs)[0], u"لطفا\" انبار را انتخاب نماييد."_s);
    // Closes the warehouse list in case the refusal has dropped it down.
    f.cxLookupAnbar->hidePopup();
    UserKalaVisibility = visibleGoods;
}

TEST_P(UPishFactorTest, PartyBalanceAndReminder)
{
    struct Case {
        const char* what;
        double debit, credit;
        QString mark;
        Currency amount;
    };
    // The amount is shown without a sign and the mark tells the side: 3,000 against 1,000 and the
    // reverse both show 2,000. A settled account has an empty mark and a zero amount.
    const Case cases[] = {
        {"owes the outlet", 3000, 1000, u"بد"_s, rials(2000)},
        {"the outlet owes", 1000, 3000, u"بس"_s, rials(2000)},
        {"settled", 500, 500, QString(), Currency()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case, since addParty inserts the same party and voucher number
        // again. Lines go before their headers and account links before the parties.
        exec(u"DELETE FROM Sanad"_s);
        exec(u"DELETE FROM HeadS"_s);
        exec(u"DELETE FROM Guys_Acc"_s);
        exec(u"DELETE FROM Guys"_s);
        addParty(u"77"_s, c.debit, c.credit);
        TFPishFactor& f = open();
        TTarafHesabValue th = party();
        // The credit is shown as it stands in the party value; the balance comes from the voucher
        // lines.
        th.TH_Credit = u"5000"_s;
        f.SetParty(th);
        EXPECT_EQ(f.Tashkhis->text(), c.mark);
        EXPECT_EQ(f.L_SH_MANDE->text(), c.amount.formatGrouped());
        EXPECT_EQ(f.Label23->text(), u"5000"_s);
    }
    // A party's note: the name is marked and a double-click shows the note in a balloon.
    TFPishFactor& f = open();
    TTarafHesabValue th = party();
    th.Th_Desc = u"فقط نقدي"_s;
    f.SetParty(th);
    EXPECT_EQ(f.Label12->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f.ReminderText(), u"يادآوري :\nفقط نقدي"_s);
    f.show();
    // A double-click built by hand, two pixels inside the label, so no real pointer is needed.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(f.Label12, &dbl);
    // QToolTip::text() is empty while no tip is visible, so equality also proves that the balloon
    // appeared.
    EXPECT_EQ(QToolTip::text(), f.ReminderText());
    // Without a note the name is plain again.
    f.SetParty(party());
    // The same label is reused for the next party, so the hand cursor must be taken back or it
    // would promise a note that is not there.
    EXPECT_EQ(f.Label12->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(f.ReminderText().isEmpty());
    f.hide();
}

TEST_P(UPishFactorTest, ShiftF4ShowsThePartysStatement)
{
    std::vector<StatusPanelRequest> panels;
    StatusPanelHook.publish([&panels](const StatusPanelRequest& r) {
        panels.push_back(r);
        return StatusPanelAnswer{};
    });
    int pickers = 0;
    // Cancels at once, so the form stays without a party and the first key press must end without
    // a statement.
    CounterPartyPickerHook.publish([&pickers](const CounterPartyPickRequest&, CounterPartyPickAnswer& a) {
        ++pickers;
        a.modalResult = CPR_Cancel;
    });
    TFPishFactor& f = open();
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // Without a party the key leads to one message and then to the party picker.
        press(&f, Qt::Key_F4, Qt::ShiftModifier);
        ASSERT_EQ(messages(dialogs).size(), 1u);
        EXPECT_EQ(messages(dialogs)[0], u"لطفا\" طرف حساب فاکتور را انتخاب نماييد"_s);
        EXPECT_EQ(pickers, 1) << "the party picker follows";
        EXPECT_TRUE(panels.empty());
    }
    TTarafHesabValue th = party();
    th.TH_Credit = u"5000"_s;
    f.SetParty(th);
    // With the party set, the same key goes straight to the panel, and the request carries the
    // party's code, name, account and credit.
    press(&f, Qt::Key_F4, Qt::ShiftModifier);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].page, StatusPanelPage::Party);
    EXPECT_EQ(panels[0].party.code, u"77"_s);
    EXPECT_EQ(panels[0].party.name, u"خريدار نمونه"_s);
    EXPECT_EQ(panels[0].party.accountCode, kParty);
    EXPECT_EQ(panels[0].party.credit, u"5000"_s);
}

TEST_P(UPishFactorTest, VisitorsOfThePartysRegion)
{
    const QString today = DateToSolarStr(QDate::currentDate());
    const QString from = DateToSolarStr(QDate::currentDate().addDays(-10));
    const QString until = DateToSolarStr(QDate::currentDate().addDays(10));
    struct Visitor {
        const char* code;
        const char* name;
        int active;
        const char* calcType;
        QVariant wageKind;
        QString azDate, taDate;
    };
    // Just V1 and V2 may be listed. V2's agreement ends today, which shows that the last day still
    // counts; V5's begins in ten days. V3 has a valid agreement but is inactive, and V4 differs
    // from V1 by the missing wage kind alone.
    const Visitor visitors[] = {
        {"V1", "بازارياب يک", 1, "OT", 1, from, until},            // serves region 5
        {"V2", "بازارياب دو", 1, "OC", QVariant(), from, today},   // another region's
        {"V3", "بازارياب سه", 0, "OC", QVariant(), from, until},   // idle
        {"V4", "بازارياب چهار", 1, "OT", QVariant(), from, until}, // an 'OT' agreement without its wage kind
        {"V5", "بازارياب پنج", 1, "OC", QVariant(), until, until}, // not yet in force
    };
    int id = 0;
    for (const Visitor& v : visitors) {
        exec(
            u"INSERT INTO Visitor (V_Code, V_Name, V_IsActive) VALUES (:C, :N, :A)"_s,
            {{u"C"_s, QString::fromLatin1(v.code)}, {u"N"_s, QString::fromUtf8(v.name)}, {u"A"_s, v.active}});
        // A missing wage kind is bound as a null that still has the type int, where an invalid
        // QVariant would carry no type at all.
        exec(uR"sql(INSERT INTO Visitor_Agreement (AgreeID, V_Code, AzDate, TaDate, V_KindOfWageID, CalcType)
                    VALUES (:Id, :C, :Az, :Ta, :W, :T))sql"_s,
             {{u"Id"_s, ++id},
              {u"C"_s, QString::fromLatin1(v.code)},
              {u"Az"_s, v.azDate},
              {u"Ta"_s, v.taDate},
              {u"W"_s, v.wageKind.isValid() ? v.wageKind : QVariant(QMetaType::fromType<int>())},
              {u"T"_s, QString::fromLatin1(v.calcType)}});
    }
    // Region 5 belongs to V1 and region 6 to V2, so the region filter can tell the two apart.
    exec(
        u"INSERT INTO Guy_Region (GR_Id, GR_Name, GR_Visitor) VALUES (5, 'شمال', 'V1'), (6, 'جنوب', 'V2')"_s);
    const auto listed = [](const TFPishFactor& f) {
        QStringList codes;
        // Starts at 1 because entry 0 is not one of the visitors. The codes are sorted, so the
        // comparison does not depend on the order in the list.
        for (int i = 1; i < f.L_Visitor->count(); ++i)
            codes << f.L_Visitor->itemData(i).toString();
        codes.sort();
        return codes;
    };
    TFPishFactor& f = open();
    EXPECT_TRUE(f.cxCheckBox1->isChecked());
    // While the box is ticked the region does not matter, and both valid visitors are offered.
    EXPECT_EQ(listed(f), (QStringList{u"V1"_s, u"V2"_s}));
    TTarafHesabValue th = party();
    th.TH_Region = 5;
    f.SetParty(th);
    // Unticking narrows the list to the visitor of the party's region, which was set just before.
    f.cxCheckBox1->setChecked(false);
    EXPECT_EQ(listed(f), QStringList{u"V1"_s});
    th.TH_Region = 6;
    // The box is still unticked, so the change of party alone has to rebuild the list.
    f.SetParty(th); // a party of another region filters again
    EXPECT_EQ(listed(f), QStringList{u"V2"_s});
    f.cxCheckBox1->setChecked(true);
    EXPECT_EQ(listed(f), (QStringList{u"V1"_s, u"V2"_s}));
}

TEST_P(UPishFactorTest, PaymentLinkForSaleProformasAndOrdersOnly)
{
    dm2.Send_PGatewayLink = true;
    dm2.PGetWayActiveID = 3;
    std::vector<QVariantList> sent;
    QVariantList reply{true, u"1"_s};
    // Registered once for all cases. It captures reply by reference, so each case sets its own
    // outcome without registering again.
    RegisterFormOperation(QLatin1String(kSendPaymentLinkOperation), [&](const QVariantList& args) {
        sent.push_back(args);
        return QVariant(reply);
    });
    const QString question = u"آیا مایل به ارسال پیامک لینک پرداخت هستید ؟"_s;
    struct Case {
        const char* what;
        docs::Type_Draft kind;
        QString mobile;
        bool switchOn;
        QVariantList reply;
        bool asked, sends;
        QString last; // the last message; empty: the saved message is the last
    };
    // The question is asked for a sale proforma or a sales order with the switch on. A blank
    // mobile is still asked about and refused only afterwards, so nothing is sent. The reply holds
    // success and a text: on failure the text is shown as it is, except "0", which gives the
    // general error message.
    const std::vector<Case> cases{
        {"sale proforma",
         docs::SDK_PishFactorForosh,
         u"0912"_s,
         true,
         {true, u"1"_s},
         true,
         true,
         u"لینک پرداخت مستقیم ارسال شد . "_s},
        {"sales order",
         docs::SDK_SefaresheForosh,
         u"0912"_s,
         true,
         {true, u"1"_s},
         true,
         true,
         u"لینک پرداخت مستقیم ارسال شد . "_s},
        {"the service's text",
         docs::SDK_PishFactorForosh,
         u"0912"_s,
         true,
         {false, u"اعتبار کافي نيست"_s},
         true,
         true,
         u"اعتبار کافي نيست"_s},
        {"failed",
         docs::SDK_PishFactorForosh,
         u"0912"_s,
         true,
         {false, u"0"_s},
         true,
         true,
         u"ارسال پیامک لینک پرداخت با خطا مواجه شد "_s},
        {"no mobile",
         docs::SDK_PishFactorForosh,
         u" "_s,
         true,
         {},
         true,
         false,
         u"شماره موبایل صحیح نمی باشد ."_s},
        {"the switch off", docs::SDK_PishFactorForosh, u"0912"_s, false, {}, false, false, {}},
        {"purchase proforma", docs::SDK_PishFactorKharid, u"0912"_s, true, {}, false, false, {}},
        {"purchase inquiry", docs::SDK_EstelameKharid, u"0912"_s, true, {}, false, false, {}},
        {"purchase request", docs::SDK_RequestKhaid, u"0912"_s, true, {}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        reply = c.reply;
        dm2.Send_PGatewayLink = c.switchOn;
        TFPishFactor& f = open(c.kind);
        ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 1));
        priceLines(1000);
        TTarafHesabValue th = party();
        th.TH_Mobile = c.mobile;
        th.TH_PrintTiltel = u"فروشگاه نمونه"_s;
        f.SetParty(th);
        // Read before the save, because afterwards the box already shows the number of the next
        // document.
        const QString number = f.Edit1->text();
        ScriptedDialogs dialogs;
        dialogs.answer(1);    // the header dialog
        dialogs.answer(MrOk); // saved
        // The question and the closing message exist only in these cases, so their answers are
        // queued only then.
        if (c.asked) {
            dialogs.answer(MrYes);
            dialogs.answer(MrOk);
        }
        f.Save(false);
        const QStringList shown = messages(dialogs);
        EXPECT_EQ(shown.contains(question), c.asked);
        if (!c.last.isEmpty())
            EXPECT_EQ(shown.value(shown.size() - 1), c.last);
        // Fatal because the checks below read sent[0]; the list was cleared at the start of the
        // case.
        ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
        if (c.sends) {
            EXPECT_EQ(sent[0].value(0).toInt(), 3);
            EXPECT_EQ(sent[0].value(1).toString(), number);
            EXPECT_EQ(sent[0].value(2).toString(), u"فروشگاه نمونه"_s);
            EXPECT_EQ(sent[0].value(3).toString(), c.mobile);
            // One piece at 1,000 rials, raw 1000 x 10000 = 10000000.
            EXPECT_EQ(sent[0].value(4).toLongLong(), 10000000) << "the payable total";
        }
        EXPECT_EQ(f.LastSavedNumber, number.toLongLong()) << "the save stands whatever the link did";
    }
    // No sender yet: the user is told and the save stands.
    UnregisterForm(QLatin1String(kSendPaymentLinkOperation));
    dm2.Send_PGatewayLink = true;
    TFPishFactor& f = open();
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 1));
    priceLines(1000);
    TTarafHesabValue th = party();
    th.TH_Mobile = u"0912"_s;
    f.SetParty(th);
    ScriptedDialogs dialogs;
    dialogs.answer(1);
    dialogs.answer(MrOk);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f.Save(false);
    // Entry 3 follows the header dialog, the saved message and the question.
    EXPECT_EQ(messages(dialogs).value(3), FunctionNotAvailableText());
    // All nine cases above saved a document, whatever became of the link, and this one makes ten.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft"_s), qint64(cases.size()) + 1);
}

OUTLET_ON_FORM_ENGINES(UPishFactorTest);

} // namespace
