// Quick entry into a correction of the invoice editor on SQLite (the SQL is the invoice form's, tested on
// both engines there): the goods search box with codes, "code#qty" and scale labels, award lines of a
// sale's lines and their rule order, and the counter-sale keys and baskets.
#include "EditBillFixture.h"

#include "core/access/LoginState.h"
#include "core/data/AwardRules.h"
#include "core/data/BasketRules.h"
#include "core/data/GeneralUnit.h"
#include "core/data/LineEntryCodes.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/BasketPicker.h"
#include "core/ui/CorrectionLinePicker.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "server/engine/ProcedureRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace quickentrytest
{

using editbilltest::EditBillFixture;
using editbilltest::messages;
using testsupport::ScriptedDialogs;

// Replaces a server procedure for a test and puts the real one back.
class ReplacedProcedure
{
public:
    // The copy in m_real is taken before add overwrites the entry, so the body must stay after the
    // initialisers. The lookup result is dereferenced at once, so the name must already be
    // registered.
    ReplacedProcedure(const QString& name, engine::Procedure fake)
        : m_name(name), m_real(*engine::procedures().procedure(name))
    {
        engine::procedures().add(name, std::move(fake));
    }
    // Runs even when a failed ASSERT leaves the test early, so the fake does not stay in the
    // registry, which later tests share.
    ~ReplacedProcedure() { engine::procedures().add(m_name, m_real); }

private:
    QString m_name;
    engine::Procedure m_real;
};

// Starts each test from sale invoice 1, which holds 2 of kA at 1500. Tests change the data first,
// then call correcting() and enter(), and read the result back with lines(), so the expected
// quantities start from those 2.
class UEditBillQuickEntryTest : public EditBillFixture
{
protected:
    // The item that scale labels find: its technical code 12345 is the one printed in the test
    // barcodes.
    static inline const QString kC = u"10-023-00000003"_s;

    void SetUp() override
    {
        EditBillFixture::SetUp();
        exec(
            u"INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeFani) VALUES (:K, 'پنير', '10023', 1, '12345')"_s,
            {{u"K"_s, kC}});
        for (const QString& k : {kA, kB, kC})
            exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 20)"_s, {{u"K"_s, k}});
        // The list price of 1200 differs from the invoice's 1500 on purpose, so a kept price and a
        // default price cannot be confused.
        exec(u"UPDATE KalaId SET K_PrRe = :P"_s, {{u"P"_s, raw(1200)}});
        // Only kA carries tax and duty. Tax checks therefore use kA, while kB and kC add nothing
        // to the tax.
        exec(u"UPDATE KalaId SET HasTax = 1, TaxRate = 9, DutyRate = 1 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access,
                                   &CurrentAccess.F_BFO_Access, &CurrentAccess.F_BKH_Access})
            r->insert(TypeAmaliat::FA_Edit);
        CoOptions.RepeatedItemAction = 0;
        // With these two defaults a new line takes K_PrRe as its price, the 1200 set above.
        CoOptions.Fo_DefKindKalaPrice = u"LI"_s;
        CoOptions.Fo_DefValueKalaPrice = u"RE"_s;
        issueByServer(TEB_FO, 1, {{kA, 2, 1500}});
        // The shared warehouse list, read again now that the fixture's warehouse exists.
        savedVisibility = {UserAnbarVisibility, UserKalaVisibility};
        // These are globals shared by the whole test program; TearDown puts back the pair saved
        // just before.
        UserAnbarVisibility = UserKalaVisibility = u"ALL"_s;
        FDM1->ConnectFDM1DataSet();
    }
    void TearDown() override
    {
        // The published callbacks refer to locals of the test body, which are gone by now, so they
        // are withdrawn before anything else runs.
        CorrectionLineHook.withdraw();
        BasketPickerHook.withdraw();
        // The global pointer is cleared before its owner dm2 is destroyed, and the editor goes
        // before the data module, so neither is left with a dangling pointer.
        FDM2 = nullptr;
        editor.reset();
        dm2.reset();
        UserAnbarVisibility = savedVisibility.first;
        UserKalaVisibility = savedVisibility.second;
        EditBillFixture::TearDown();
    }

    // The editor of the kind on the number, with the correction open and its automatic tax on.
    TFEditBill& correcting(Type_EBill kind = TEB_FO, qint64 number = 1)
    {
        TFEditBill& e = open(kind);
        load(QString::number(number));
        ScriptedDialogs dialogs;
        // The answer must be queued before the click, because the message is shown and answered
        // inside it.
        dialogs.answer(MrOk); // the correction-mode message
        e.dxButton3Click();
        // A nonzero TmpNumber means the correction is open, and lines() selects by it. EXPECT is
        // used because ASSERT cannot stand in a function that returns a value.
        EXPECT_NE(e.TmpNumber, 0);
        // Warehouse 100 is the one SetUp stocked; entries are looked up in the chosen warehouse.
        e.cxLookupAnbar->setCurrentIndex(e.cxLookupAnbar->findData(u"100"_s));
        e.Chk_AutoCalcTax->setChecked(true);
        return e;
    }
    void enter(TFEditBill& e, const QString& text)
    {
        // Replaces whatever an earlier entry left in the box, such as a rejected code, and then
        // requires that the box handles Enter itself.
        e.cxTextEdit2->setText(text);
        EXPECT_TRUE(e.cxTextEdit2KeyDown(Qt::Key_Return));
    }
    engine::ResultSet lines(const TFEditBill& e, const QString& kind = u"F"_s)
    {
        // Reads the correction's working rows, not the saved invoice. Kind F is a sold line and A
        // an award line, and a null kind counts as sold. Ordering by RowID puts the invoice's own
        // line at row 0 and newly added lines after it.
        return y->year->query(uR"sql(
            SELECT RowID, K_Code, K_Qty1, Price, Takhfif, K_Tax, K_Duty, KAward_PId FROM TmpDFactor
            WHERE Id = :T AND COALESCE(K_Kind, 'F') = :Kind ORDER BY RowID)sql"_s,
                              {{u"T"_s, e.TmpNumber}, {u"Kind"_s, kind}});
    }
    static double qty(const engine::ResultSet& r, int row) { return r.value(row, u"K_Qty1"_s).toDouble(); }
    static Currency money(const engine::ResultSet& r, int row, const QString& column)
    {
        return gridkit::moneyValueOf(r.value(row, column));
    }
    // Uses the same raw scale as the prices written by SQL, so amounts are compared exactly and
    // not as floating point.
    static Currency rials(double r) { return Currency::fromRaw(raw(r)); }

    // The defaults describe a 17-digit label: 2 + 5 + 2 + 3 + 5. A discount field comes on top, so
    // a discountLen of 3 needs a barLen of 20.
    struct Layout {
        QString prefix = u"21"_s;
        int barLen = 17;
        // weightLen is the sum of the other two, 2 whole digits and 3 decimals; a length of 0 for
        // both leaves no weight to read.
        int weightLen = 5, intLen = 2, decLen = 3;
        int priceLen = 5;
        // When false, the printed price is in tomans and becomes ten times as many rials on the
        // line.
        bool rial = false;
        int discountLen = 0;
    };
    // Barcode: prefix (2), technical code (5), whole weight (2), its fraction (3), price (5), discount.
    void scaleLayout(const Layout& l)
    {
        // Leaves the new row as the only layout, so one case cannot be read with the layout of the
        // case before.
        exec(u"DELETE FROM Options_BAB"_s);
        // Start positions count from 1 and stay fixed whatever the lengths. 21123450150012500
        // splits into 21, 12345, 01, 500 and 12500: item 12345, weight 1.5, price 12500.
        exec(uR"sql(
            INSERT INTO Options_BAB (BAB_IsActive, BAB_ScalePerfix, BAB_BarLen, BAB_KCodeSP, BAB_KCodeLen,
                BAB_WeightLen, BAB_IntSP, BAB_IntLen, BAB_DecSP, BAB_DecLen, BAB_KPriceSP, BAB_KPriceLen,
                BAB_KPriceIsRial, BAB_DiscountPriceSP, BAB_DiscountPriceLen)
            VALUES (1, :Pre, :Len, 3, 5, :W, 8, :I, 10, :D, 13, :P, :R, 18, :Disc))sql"_s,
             {{u"Pre"_s, l.prefix.toInt()},
              {u"Len"_s, l.barLen},
              {u"W"_s, l.weightLen},
              {u"I"_s, l.intLen},
              {u"D"_s, l.decLen},
              {u"P"_s, l.priceLen},
              {u"R"_s, l.rial ? 1 : 0},
              {u"Disc"_s, l.discountLen}});
        // The module is created once and serves all later layouts of the test.
        if (!dm2) {
            dm2 = std::make_unique<TFDM2>();
            dm2->Ms_OptionsBAB->setConnection(FDM1->MSConnection1);
        }
        // Must follow the insert, since the module reads the layout table here; without it a
        // second call would leave the previous layout in force.
        dm2->RefreshOptionBAB();
        FDM2 = dm2.get();
    }
    void openingValue(const QString& kCode, double quantity, double value)
    {
        // The value is per unit: 10 pieces with 300 give an award line a price of 300, not 30. The
        // Inventory row must exist already, as an update of a missing row changes nothing.
        exec(u"UPDATE Inventory SET BYearMojodi = :Q, BYearArzesh = :V WHERE K_Code = :K"_s,
             {{u"Q"_s, quantity}, {u"V"_s, raw(value)}, {u"K"_s, kCode}});
    }
    void awardRule(int id, const QString& item, double target, const QString& from = u"1300/01/01"_s,
                   const QString& to = u"1499/12/29"_s)
    {
        // Rules made here are active sale rules. A target of 0 marks a rule that works by quantity
        // ranges, whose bounds stand in its items.
        exec(uR"sql(
            INSERT INTO Kala_AwardH (Awh_RowID, Awh_K_Code, Awh_Fo_Target, Awh_AzDate, Awh_TaDate, Awh_IsActive, Awh_FoKind)
            VALUES (:Id, :K, :T, :F, :To, 1, 'fo'))sql"_s,
             {{u"Id"_s, id}, {u"K"_s, item}, {u"T"_s, target}, {u"F"_s, from}, {u"To"_s, to}});
    }
    void awardItem(int rule, const QString& item, double quantity, double from = 0, double to = 0)
    {
        // The range bounds matter for a rule with target 0; rules with a target leave them at 0.
        exec(uR"sql(
            INSERT INTO Kala_AwardD (Awd_HRowID, Awd_K_Code, Awd_A_Code, Awd_Qty, Awh_BOFRange, Awh_EOFRange)
            VALUES (:H, :K, NULL, :Q, :F, :T))sql"_s,
             {{u"H"_s, rule}, {u"K"_s, item}, {u"Q"_s, quantity}, {u"F"_s, from}, {u"T"_s, to}});
    }

    std::unique_ptr<TFDM2> dm2;
    std::pair<QString, QString> savedVisibility;
};

TEST_P(UEditBillQuickEntryTest, TheSearchBoxTakesCodesWithQuantitiesAsTheInvoiceFormDoes)
{
    TFEditBill& e = correcting();
    ASSERT_TRUE(e.cxTextEdit2->isEnabled());
    // "#" goes into the box; the fourteen signs do not.
    EXPECT_FALSE(e.cxTextEdit2KeyPress(u"#"_s));
    // False leaves the character to the box, true means the key was swallowed.
    EXPECT_FALSE(e.cxTextEdit2KeyPress(u"7"_s));
    for (const QString& sign : {u"!"_s, u"$"_s, u"("_s, u"*"_s, u"@"_s, u"\\"_s, u"~"_s})
        EXPECT_TRUE(e.cxTextEdit2KeyPress(sign)) << sign.toStdString();

    // An item on the invoice: "#3" adds 3, its price kept, its tax for the new quantity.
    enter(e, kA + u"#3"_s);
    // The 3 are added to the invoice's 2 on the same line, so there is still one row and its
    // quantity is 5.
    auto r = lines(e);
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(qty(r, 0), 5);
    EXPECT_EQ(money(r, 0, u"Price"_s), rials(1500));
    // The expected tax is worked out for all 5 at 1500, so taxing just the added 3 would fail.
    const TaxDuty five = CalcKalaTaxDuty(kA, {}, rials(1500), 5);
    // Guards the comparisons below: with no tax set up, zero would equal zero and prove nothing.
    EXPECT_NE(five.tax, Currency());
    EXPECT_EQ(money(r, 0, u"K_Tax"_s), five.tax);
    EXPECT_EQ(money(r, 0, u"K_Duty"_s), five.duty);
    EXPECT_TRUE(e.cxTextEdit2->text().isEmpty());
    EXPECT_TRUE(e.SaveEnabled());
    EXPECT_EQ(e.lineRows()->rowCount(), 1);
    EXPECT_EQ(e.lineRows()->value(0, u"K_Qty1"_s).toDouble(), 5); // the grid and totals read again

    // A new item: a new line at the default price (list price "RE"), taxed for its quantity (none here).
    enter(e, u"  "_s + kB + u"#2"_s);
    // The blanks typed before the code do not keep it from being found.
    r = lines(e);
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(1, u"K_Code"_s).toString(), kB);
    EXPECT_EQ(qty(r, 1), 2);
    EXPECT_EQ(money(r, 1, u"Price"_s), rials(1200));
    // 7500 for kA and 2400 for kB make 9900.
    EXPECT_EQ(e.cxSumPrice->text(), grouped(5 * 1500 + 2 * 1200));

    struct Case {
        const char* what;
        QString typed;
        // The exact messages in order; its length also sets how many answers are queued.
        QStringList told;
        bool pickerOpened;
    };
    const Case cases[] = {
        {"unknown code", u"NO-SUCH"_s, {lineentry::ItemNotFoundText()}, false},
        {"not a quantity", kB + u"#abc"_s, {lineentry::BadQuantityText(u"abc"_s)}, false},
        {"a quantity of 0", kB + u"#0"_s, {lineentry::BadQuantityText(u"0"_s)}, false},
        {"a plain code opens the line picker", kB, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int picked = 0;
        // The empty answer adds no line, so the row count can stay at 2 in all four cases. The
        // request names row 0 although kB already has a line on the invoice.
        CorrectionLineHook.publish([&](const CorrectionLineRequest& request) {
            ++picked;
            EXPECT_EQ(request.kCode, kB);
            EXPECT_EQ(request.rowId, 0);
            return CorrectionLineAnswer{};
        });
        ScriptedDialogs dialogs;
        for (int i = 0; i < c.told.size(); ++i)
            dialogs.answer(MrOk);
        enter(e, c.typed);
        // Compares the whole list, so an extra message fails the case as well as a missing one.
        EXPECT_EQ(messages(dialogs), c.told);
        EXPECT_EQ(picked, c.pickerOpened ? 1 : 0);
        EXPECT_EQ(lines(e).rowCount(), 2);
    }
    // An unknown code stays in the box, selected, for the next try.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    enter(e, u"NO-SUCH"_s);
    EXPECT_EQ(e.cxTextEdit2->text(), u"NO-SUCH"_s);
    EXPECT_EQ(e.cxTextEdit2->selectedText(), u"NO-SUCH"_s);
}

// The tax kind box on the tax tab answers keys as the search box does: a letter opens the goods search with
// it, Enter enters the search box's code, the signs are dropped, and its own text never changes.
TEST_P(UEditBillQuickEntryTest, TheTaxKindBoxTakesTheSearchBoxsKeys)
{
    TFEditBill& e = correcting();
    e.Cx_VKind->setText(u"اصلی"_s);
    // Sends a real key event to the widget instead of calling the handler, so the routing from
    // this box to the search box is tested too. The event is delivered at once and its effects are
    // visible on return.
    const auto press = [&](int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(e.Cx_VKind, &down);
        return down.isAccepted();
    };
    QStringList typed;
    GoodsPickerHook.publish([&](const GoodsPickRequest& r) {
        typed << r.firstTyped;
        EXPECT_EQ(r.kind, F_kind::FK_FO);
        // Cancelling leaves the lines alone, which the single row expected after Enter depends on.
        return GoodsPickResult::Cancelled;
    });
    press(Qt::Key_A, u"a"_s);
    GoodsPickerHook.withdraw();
    EXPECT_EQ(typed, QStringList{u"a"_s});
    EXPECT_EQ(e.Cx_VKind->text(), u"اصلی"_s);

    // Enter takes the search box's code with its quantity, as Enter in the search box does.
    e.cxTextEdit2->setText(kA + u"#3"_s);
    press(Qt::Key_Return, u"\r"_s);
    const auto r = lines(e);
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(qty(r, 0), 5);
    EXPECT_TRUE(e.cxTextEdit2->text().isEmpty());
    EXPECT_EQ(e.Cx_VKind->text(), u"اصلی"_s);

    // Without a correction the box is only shown: a letter opens nothing.
    TFEditBill& shown = open(TEB_FO);
    load(u"1"_s);
    // Loading without the correction button leaves no working number. If one were open, the check
    // that nothing opens would be testing the wrong state.
    ASSERT_EQ(shown.TmpNumber, 0);
    int opened = 0;
    GoodsPickerHook.publish([&](const GoodsPickRequest&) {
        ++opened;
        return GoodsPickResult::Cancelled;
    });
    // A separate event is needed because press is bound to the first editor's box.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, u"b"_s);
    QCoreApplication::sendEvent(shown.Cx_VKind, &letter);
    GoodsPickerHook.withdraw();
    EXPECT_EQ(opened, 0);
}

TEST_P(UEditBillQuickEntryTest, ScaleLabelsByTheLayout)
{
    exec(u"UPDATE Inventory SET Mojodi = 100 WHERE K_Code = :K"_s, {{u"K"_s, kC}});
    struct Case {
        const char* what;
        Layout layout;
        QStringList scans;
        double qty;       // 0: no line
        double price;     // the line's unit price
        double discount;  // the line's discount
        QStringList told; // messages
    };
    // 21123450150012500100 gives weight 1.5, price 12500 and discount 100; the second label gives
    // 2.5, 13000 and 100. Together they make 4.0 at 12500 with a discount of 200.
    const Layout rialsWithDiscount{u"21"_s, 20, 5, 2, 3, 5, true, 3};
    const Layout anyPrefix{u"255"_s};
    const Layout noWeightText{u"21"_s, 17, 5, 0, 0};
    // The label carries no price field here, so the price has to come from somewhere else.
    const Layout noPrice{u"21"_s, 17, 5, 2, 3, 0};
    const Case cases[] = {
        {"a price in tomans times ten", Layout{}, {u"21123450150012500"_s}, 1.5, 125000, 0, {}},
        {"prefix 255 accepts any beginning", anyPrefix, {u"99123450150012500"_s}, 1.5, 125000, 0, {}},
        {"an empty weight counts as 1", noWeightText, {u"21123450150012500"_s}, 1, 125000, 0, {}},
        {"no price anywhere", noPrice, {u"21123450150000000"_s}, 0, 0, 0, {lineentry::NoScalePriceText()}},
        {"the same label twice: one line, weights and discounts summed, the first price",
         rialsWithDiscount,
         {u"21123450150012500100"_s, u"21123450250013000100"_s},
         4.0,
         12500,
         200,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case that expects a message also loses its list price, so neither label nor goods
        // table has one. The others get 1200 back, which shows that the label's price wins over
        // the list price.
        exec(u"UPDATE KalaId SET K_PrRe = :P WHERE K_Code = :K"_s,
             {{u"P"_s, c.told.isEmpty() ? raw(1200) : 0}, {u"K"_s, kC}});
        scaleLayout(c.layout);
        // A new correction for each case starts again from the invoice's own line, so a scanned
        // item is expected at row 1.
        TFEditBill& e = correcting();
        ScriptedDialogs dialogs;
        for (int i = 0; i < c.told.size(); ++i)
            dialogs.answer(MrOk);
        for (const QString& scan : c.scans)
            enter(e, scan);
        EXPECT_EQ(messages(dialogs), c.told);
        const engine::ResultSet r = lines(e);
        // The label was refused, so just the invoice's own line remains.
        if (c.qty == 0) {
            EXPECT_EQ(r.rowCount(), 1);
            continue;
        }
        ASSERT_EQ(r.rowCount(), 2);
        EXPECT_EQ(r.value(1, u"K_Code"_s).toString(), kC);
        EXPECT_DOUBLE_EQ(qty(r, 1), c.qty);
        EXPECT_EQ(money(r, 1, u"Price"_s), rials(c.price));
        EXPECT_EQ(money(r, 1, u"Takhfif"_s), rials(c.discount));
        // An item without models (or batches or serials) attaches no variant rows.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM Tmp_Model WHERE TmpDetail_RowId = :R"_s,
                         {{u"R"_s, r.value(1, u"RowID"_s)}})
                      .toInt(),
                  0);
    }
}

TEST_P(UEditBillQuickEntryTest, OfSeveralAwardRulesTheLargestTargetThenTheLatestStartThenTheLowestId)
{
    awardRule(1, kB, 10, u"1403/01/01"_s);
    awardRule(2, kB, 20, u"1403/01/01"_s);
    // Rules 4 and 3 tie on target and start and are inserted in reverse, so insertion order cannot
    // pass for the lowest id.
    awardRule(4, kB, 20, u"1403/02/01"_s);
    awardRule(3, kB, 20, u"1403/02/01"_s);
    awardRule(5, kB, 30, u"1403/01/01"_s);
    awardRule(6, kB, 0, u"1403/01/01"_s);                  // by ranges: below every step
    awardRule(7, kC, 0, u"1403/05/10"_s, u"1403/05/10"_s); // one day, both ends inclusive
    // Written out because awardRule makes active rules. With a target of 40 it would win for 45
    // sold if the active flag were ignored.
    exec(u"INSERT INTO Kala_AwardH (Awh_RowID, Awh_K_Code, Awh_Fo_Target, Awh_AzDate, Awh_TaDate, "
         u"Awh_IsActive, "
         u"Awh_FoKind) VALUES (8, :K, 40, '1403/01/01', '1499/01/01', 0, 'fo')"_s,
         {{u"K"_s, kB}}); // inactive
    struct Case {
        QString kala;
        double qty;
        QString date;
        qint64 rule; // 0: none
        double target;
    };
    // For 25 on 1403/05/10 the targets up to 25 leave 20 as the largest, the later start leaves
    // rules 3 and 4, and the lower id gives 3. On 1403/01/15 those two have not begun, so rule 2
    // wins.
    for (const Case& c : {Case{kB, 25, u"1403/05/10"_s, 3, 20}, Case{kB, 45, u"1403/05/10"_s, 5, 30},
                          Case{kB, 15, u"1403/05/10"_s, 1, 10}, Case{kB, 5, u"1403/05/10"_s, 6, 0},
                          Case{kB, 25, u"1403/01/15"_s, 2, 20}, Case{kC, 5, u"1403/05/10"_s, 7, 0},
                          Case{kC, 5, u"1403/05/09"_s, 0, 0}, Case{kC, 5, u"1403/05/11"_s, 0, 0}}) {
        SCOPED_TRACE(c.kala.toStdString() + " " + std::to_string(c.qty) + " " + c.date.toStdString());
        const auto rule = lineentry::FindAwardRule(c.kala, c.qty, c.date);
        EXPECT_EQ(rule ? rule->id : 0, c.rule);
        if (rule)
            EXPECT_EQ(rule->target, c.target);
    }
}

TEST_P(UEditBillQuickEntryTest, AwardLinesFollowTheirSoldLineInASaleOnly)
{
    openingValue(kB, 10, 300); // unit cost 300
    awardRule(1, kA, 10);
    awardItem(1, kB, 1);
    awardRule(2, kC, 0);
    // Gives 4 of kB when between 1 and 10 of kC are sold.
    awardItem(2, kB, 4, 1, 10);
    TFEditBill& e = correcting();
    // Target 10, award 1: 25 sold gives 2.
    enter(e, kA + u"#23"_s);
    auto a = lines(e, u"A"_s);
    ASSERT_EQ(a.rowCount(), 1);
    EXPECT_EQ(qty(a, 0), 2);
    EXPECT_EQ(money(a, 0, u"Price"_s), rials(300));
    // The award row points to the sold line's RowID; that link is what ties it to its sale.
    EXPECT_EQ(a.value(0, u"KAward_PId"_s).toLongLong(), lines(e).value(0, u"RowID"_s).toLongLong());
    EXPECT_EQ(e.AwardTargetQty, 10);
    EXPECT_EQ(e.awardRows()->rowCount(), 1);
    // The changed sold line replaces its awards.
    enter(e, kA + u"#5"_s);
    // Now 30 are sold, which earns 3. Adding to the old award instead of replacing it would give
    // 5.
    a = lines(e, u"A"_s);
    ASSERT_EQ(a.rowCount(), 1);
    EXPECT_EQ(qty(a, 0), 3);
    // A range rule: inside its range, outside every range.
    enter(e, kC + u"#5"_s);
    EXPECT_EQ(lines(e, u"A"_s).rowCount(), 2);
    // The kC line grows from 5 to 25, past the range's end of 10, so its award goes and kA's 3
    // stay.
    enter(e, kC + u"#20"_s);
    a = lines(e, u"A"_s);
    ASSERT_EQ(a.rowCount(), 1);
    EXPECT_EQ(qty(a, 0), 3);

    // The award grid's delete, after its question.
    {
        ScriptedDialogs dialogs;
        // The first answer confirms the question, the second closes the success message, which is
        // why the text is looked up at position 1.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        e.ViewAwardColumn1ButtonClick(0, 0);
        EXPECT_EQ(messages(dialogs).value(1), u"جايزه مورد نظر بدرستي حذف شد"_s);
    }
    EXPECT_EQ(lines(e, u"A"_s).rowCount(), 0);
    EXPECT_EQ(e.awardRows()->rowCount(), 0);
    // Deleting the sold line takes its awards with it.
    enter(e, kA + u"#1"_s);
    // The changed sold line works out its awards anew, even though they had just been deleted by
    // hand.
    ASSERT_EQ(lines(e, u"A"_s).rowCount(), 1);
    // The delete acts on the current row, so the kA line at row 0 has to be selected before the
    // header click.
    e.GvKala->setCurrentIndex(e.lineRows()->index(0, 0));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        e.cxHeader1SectionClick(5);
    }
    EXPECT_EQ(lines(e, u"A"_s).rowCount(), 0);

    // Without award lines shown, and on a sales return, none are made.
    e.ShowLAward = false;
    enter(e, kB + u"#1"_s);
    enter(e, kA + u"#30"_s);
    EXPECT_EQ(lines(e, u"A"_s).rowCount(), 0);
    issueByServer(TEB_BFO, 2, {{kA, 30, 1500}});
    TFEditBill& back = correcting(TEB_BFO, 2);
    enter(back, kA + u"#5"_s);
    // 30 returned plus 5 make 35, enough for the target three times over, yet a return earns no
    // award.
    EXPECT_EQ(qty(lines(back), 0), 35);
    EXPECT_EQ(lines(back, u"A"_s).rowCount(), 0);
}

TEST_P(UEditBillQuickEntryTest, AwardStockAndCostDecideEachAwardRow)
{
    awardRule(1, kA, 1);
    // One kB for each kA sold: the invoice's 2 and the 1 entered call for 3, which a stock of 0
    // cannot cover.
    awardItem(1, kB, 1);
    struct Case {
        const char* what;
        bool controlled;
        double stock;
        double cost;
        QString told;
    };
    for (const Case& c :
         {Case{"a warehouse without stock control, no stock", false, 0, 3000, {}},
          Case{"short in a controlled warehouse", true, 0, 3000, lineentry::AwardStockShortText()},
          Case{"a zero cost", true, 20, 0, lineentry::AwardZeroCostText()}}) {
        SCOPED_TRACE(c.what);
        exec(u"UPDATE AnbarId SET CtrlMojodi = :C"_s, {{u"C"_s, c.controlled ? 1 : 0}});
        // Keeps the item settings equal in all cases, so the warehouse's flag alone decides
        // whether stock is controlled.
        exec(u"UPDATE KalaId SET CtrMojodi = 0, K_ProviderKind = 'I'"_s);
        exec(u"UPDATE Inventory SET Mojodi = :M WHERE K_Code = :K"_s, {{u"M"_s, c.stock}, {u"K"_s, kB}});
        // The case's cost is for 10 pieces, so 3000 becomes 300 a unit; the zero case clears both
        // quantity and value.
        openingValue(kB, c.cost == 0 ? 0 : 10, c.cost / 10);
        TFEditBill& e = correcting();
        ScriptedDialogs dialogs;
        if (!c.told.isEmpty())
            dialogs.answer(MrOk);
        enter(e, kA + u"#1"_s);
        EXPECT_EQ(messages(dialogs), c.told.isEmpty() ? QStringList{} : QStringList{c.told});
        // A refused award row is left out, with the message as its only trace.
        EXPECT_EQ(lines(e, u"A"_s).rowCount(), c.told.isEmpty() ? 1 : 0);
    }
}

TEST_P(UEditBillQuickEntryTest, KeysAndBasketsAddTheirItemsAndNameTheMissingOnes)
{
    exec(u"DELETE FROM Pos_Key_Redifinition"_s);
    exec(uR"sql(
        INSERT INTO Pos_Key_Redifinition (Row_Id, Pos_KeyTitle, Pos_KeyCode, P_BasketName, Pos_IsBasket)
        VALUES (1, 'a', 'A', 'سبد صبحانه', 1))sql"_s);
    // An item the warehouse does not hold.
    const QString elsewhere = u"10-023-00000009"_s;
    exec(u"INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, 'کره', '10023', 1)"_s,
         {{u"K"_s, elsewhere}});
    // Of the four rows two cannot be added: one item has no Inventory row, and kC has a quantity
    // of 0. They stand between and after the good rows, so the basket must go on past a failure.
    for (const auto& [k, q, p] :
         {std::tuple{kA, 2.0, 1000.0}, {elsewhere, 1.0, 700.0}, {kB, 1.0, 5000.0}, {kC, 0.0, 900.0}})
        exec(uR"sql(INSERT INTO Pos_Basket (Pr_Row_Id, K_Code, K_Qty, K_Price) VALUES (1, :K, :Q, :P))sql"_s,
             {{u"K"_s, k}, {u"Q"_s, q}, {u"P"_s, raw(p)}});
    TFEditBill& e = correcting();
    // Without a party group the basket's own prices apply; the second half sets a group to see
    // them overridden.
    e.GroupId = 0;
    // Ctrl+Shift+A: the key titled "a"; the missing and the empty rows named once, after the others.
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // With Ctrl held the key's text is a control character and not a letter, so the title must
        // be matched by the key code.
        const QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, u"\x01"_s);
        EXPECT_TRUE(e.handleBasketKey(key));
        EXPECT_EQ(messages(dialogs), QStringList{lineentry::BasketItemsMissingMessage({elsewhere, kC})});
    }
    auto r = lines(e);
    // Unlike the search box, the basket puts kA on a line of its own with its own price and does
    // not add to the invoice's kA line.
    ASSERT_EQ(r.rowCount(), 3); // the invoice's own line, then A and B
    EXPECT_EQ(r.value(1, u"K_Code"_s).toString(), kA);
    EXPECT_EQ(qty(r, 1), 2);
    EXPECT_EQ(money(r, 1, u"Price"_s), rials(1000));
    EXPECT_EQ(r.value(2, u"K_Code"_s).toString(), kB);
    EXPECT_EQ(money(r, 2, u"Price"_s), rials(5000));
    EXPECT_EQ(e.lineRows()->rowCount(), 3);

    // Shift+F2: the picker's basket three times, taxed for the whole line; a party's group price
    // overrides the basket's.
    exec(u"DELETE FROM Pos_Basket WHERE K_Code <> :K"_s, {{u"K"_s, kA}});
    // Picks basket 1 three times over; its one remaining row of 2 kA becomes a single line of 6.
    BasketPickerHook.publish([](QWidget*) { return BasketPick{true, 1, 3}; });
    e.GroupId = 3;
    // Stands in for the party price calculation and returns 800, different from the basket's 1000,
    // the list's 1200 and the invoice's 1500, so the source of the price is certain.
    ReplacedProcedure price(u"CalcPriceForGuy"_s, [](engine::ProcedureContext& ctx) {
        ctx.setOutput(u"RetValue"_s, QVariant::fromValue(Currency::fromRaw(raw(800))));
        return 0;
    });
    ASSERT_TRUE(e.handleKey(QKeyCombination(Qt::ShiftModifier, Qt::Key_F2)));
    r = lines(e);
    ASSERT_EQ(r.rowCount(), 4);
    EXPECT_EQ(qty(r, 3), 6);
    EXPECT_EQ(money(r, 3, u"Price"_s), rials(800));
    // Tax is expected on the full 6 at 800, not on the basket's 2.
    const TaxDuty six = CalcKalaTaxDuty(kA, {}, rials(800), 6);
    EXPECT_NE(six.tax, Currency());
    EXPECT_EQ(money(r, 3, u"K_Tax"_s), six.tax);
    EXPECT_EQ(money(r, 3, u"K_Duty"_s), six.duty);

    // A key without items adds nothing and says nothing.
    ScriptedDialogs quiet;
    const QKeyEvent other(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, u"Z"_s);
    // The key counts as handled even when no basket answers to it.
    EXPECT_TRUE(e.handleBasketKey(other));
    EXPECT_EQ(lines(e).rowCount(), 4);
    EXPECT_TRUE(messages(quiet).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, UEditBillQuickEntryTest, ::testing::Values(engine::EngineKind::Sqlite));

} // namespace quickentrytest
