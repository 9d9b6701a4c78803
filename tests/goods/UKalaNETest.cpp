/*
 * Drives the item dialog TFKala_NE without a user: a test fills its widgets, calls its handlers
 * directly, then reads widgets, focus, the dialog result or rows of the year database. ready()
 * gives a dialog that passes checkInput, so a test can change one value and see what that value
 * alone does. Message boxes and sub-dialogs are answered in advance through ScriptedDialogs, in
 * the order queued, and lastText or texts reads back what was shown. Global state such as
 * ActiveYearCloseFlags, CurrentAccess, EditionName and FDM2 also steers the dialog, so it has to
 * be set before the step that reads it.
 */
#include "GoodsFormFixture.h"

#include "goods/UAnbarId_NE.h"
#include "goods/UKala_NE.h"

#include "core/data/UDM2.h"
#include "core/platform/KeyboardLayout.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareFormEntry.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/ConsignmentSchema.h"
#include "tests/support/Pictures.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>

using namespace Qt::Literals::StringLiterals;

using namespace goodstest;
using goods::TFKala_NE;

namespace
{

// Group 10 followed by section 001. Item codes spell the same two parts with dashes, as in
// 10-001-00000001.
const QString kMilkSection = u"10001"_s;

// Each test starts with one group, one section in it, two units and one warehouse. Tests count on
// these numbers: adding a second warehouse here, for example, would stop FormInit from ticking one
// by itself and make ready() fail checkInput.
class KalaNETest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        server::goods::registerConsignmentSchema(); // before the year database is made
        GoodsFormTest::SetUp();
        BusinessKind = 8;
        // Cleared here and again in TearDown because the flags are global: the "next year exists"
        // case sets one, and left standing it would make checkInput refuse in later tests.
        ActiveYearCloseFlags = {};
        addGroup(u"10"_s, u"لبنیات"_s);
        addSection(kMilkSection, u"شیر"_s);
        addUnit(1, u"عدد"_s);
        addUnit(2, u"کارتن"_s);
        addWarehouse(u"001"_s, u"مرکزی"_s);
    }
    void TearDown() override
    {
        ActiveYearCloseFlags = {};
        GoodsFormTest::TearDown();
    }

    // A dialog whose values pass every check: group, section and its code, a name, the unit, the
    // only warehouse ticked.
    std::unique_ptr<TFKala_NE> ready(bool continuous = false)
    {
        auto d = std::make_unique<TFKala_NE>();
        // Set before FormInit and the choices that follow, so the dialog is in its final mode from
        // the start.
        d->CreateKalaContinuous = continuous;
        d->FormInit();
        // selectGroup only moves the combo box. groupChosen must follow, since it fills the
        // section list, and selectSection has nothing to find before that. sectionChosen in turn
        // puts the proposed item code into cxKalaCode.
        EXPECT_TRUE(d->selectGroup(u"10"_s));
        d->groupChosen();
        EXPECT_TRUE(d->selectSection(kMilkSection));
        d->sectionChosen();
        d->cxKalaName->setText(u"شیر کم چرب"_s);
        EXPECT_TRUE(d->selectUnit1(1));
        return d;
    }

public:
    using GoodsFormTest::addItem;
    // The supplier's and the agreement's keys.
    std::pair<int, int> addAgreement(const QString& kind)
    {
        // The supplier code is fixed at 501, so a caller that needs this more than once empties
        // both tables in between, as the loop over kChecks does.
        year->exec(uR"sql(INSERT INTO BoExhibitors (ExhCode, ExhName) VALUES (501, 'تامین کننده'))sql"_s);
        // The span from 2000 to 2999 keeps the agreement in force whatever day the test runs. The
        // supplier's key is read from the row inserted just before.
        year->exec(uR"sql(
            INSERT INTO BoAgree (BoAg_Num, ExhID, ExhCode, AgAzDate, AgTaDate, BoAgKind)
            SELECT 1, MAX(ExhRID), 501, '2000-01-01 00:00:00', '2999-12-31 00:00:00', :K
            FROM BoExhibitors)sql"_s,
                   {{u"K"_s, kind}});
        // With the tables emptied beforehand each holds one row, so MAX is simply that row's key.
        return {scalar(uR"sql(SELECT MAX(ExhRID) FROM BoExhibitors)sql"_s).toInt(),
                scalar(uR"sql(SELECT MAX(BoAg_Id) FROM BoAgree)sql"_s).toInt()};
    }
};

// ---- Checks ----

struct CheckCase {
    // Shown by SCOPED_TRACE, so a failure inside the loop names its row.
    const char* what;
    // Gets the fixture as well as the dialog, because some rows must add an item or an agreement
    // to the database. That is why addItem and addAgreement are public.
    std::function<void(KalaNETest&, TFKala_NE&)> change;
    QString message;                           // empty: the checks pass
    // Left empty in rows that pass. The loop must not call it then: calling an empty std::function
    // throws.
    std::function<QWidget*(TFKala_NE&)> focus; // where the failure leaves the focus
};

// The messages are compared whole, so double spaces and the mix of Arabic and Persian letter forms
// have to stay exactly as the dialog writes them.
const QString kPriceFoBelow = u"مبلغ فروش عمده کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."_s;
const QString kConsumerBelowSingle = u"قيمت فروش  مصرف کننده کالا نمي توان از قیمت فروش کالا کمتر باشد"_s;
const QString kShareWrong = u"درصد سهم فروشگاه از فروش کالای تامین کننده را به درستی وارد نمایید"_s;
const QString kCodeLength = u"براي صحت عملکرد برنامه بايد طول کد کالا 15 کاراکتر در نظر گرفته شود"_s;

// Sets the purchase price that the wholesale price is compared with.
void priceKh(TFKala_NE& d, qint64 units)
{
    d.K_PriceKh->setValue(Currency::fromUnits(units));
}

// Brings the dialog to the point where the share is checked: external source, supplier, agreement,
// share kind, share. Returns void because the ASSERT macros need it. A failed one leaves only this
// helper, not the calling test.
void consignment(KalaNETest& t, TFKala_NE& d, double share)
{
    const auto [supplier, agreement] = t.addAgreement(u"P"_s);
    d.setExternalSource(true);
    ASSERT_TRUE(d.selectSupplier(supplier));
    // setChecked alone is not relied on to run the dialog's handler, so agreementTicked is called
    // as well before an agreement is chosen.
    d.RzCheckBox1->setChecked(true);
    d.agreementTicked(true);
    ASSERT_TRUE(d.selectAgreement(agreement));
    d.shareKindChosen(0);
    d.Cx_BoothKalaPrice->setValue(share);
}

// One change per row, with values on both sides of a limit where there is one: codes of 14 and 16
// characters fail and 15 passes, a share of 100 fails and 99.9 passes. The code 10-001-00000007
// also shows that a typed code need not be the proposed one.
const CheckCase kChecks[] = {
    {"all given", [](KalaNETest&, TFKala_NE&) {}, {}, {}},
    {"no group", [](KalaNETest&, TFKala_NE& d) { d.LookupGroup->setCurrentIndex(-1); },
     u"گروه کالا را انتخاب نماييد"_s, [](TFKala_NE& d) { return d.LookupGroup; }},
    {"code of 14", [](KalaNETest&, TFKala_NE& d) { d.cxKalaCode->setText(u"10-001-0000001"_s); }, kCodeLength,
     [](TFKala_NE& d) { return d.cxKalaCode; }},
    {"code of 16", [](KalaNETest&, TFKala_NE& d) { d.cxKalaCode->setText(u"10-001-000000011"_s); },
     kCodeLength, [](TFKala_NE& d) { return d.cxKalaCode; }},
    {"code of 15", [](KalaNETest&, TFKala_NE& d) { d.cxKalaCode->setText(u"10-001-00000007"_s); }, {}, {}},
    {"no name", [](KalaNETest&, TFKala_NE& d) { d.cxKalaName->setText(u"  "_s); },
     u"نام کالا را وارد نماييد"_s, [](TFKala_NE& d) { return d.cxKalaName; }},
    {"no unit", [](KalaNETest&, TFKala_NE& d) { d.LookupUnit1->setCurrentIndex(-1); },
     u"واحد کالا را انتخاب نماييد"_s, [](TFKala_NE& d) { return d.LookupUnit1; }},
    {"models without maker", [](KalaNETest&, TFKala_NE& d) { d.ModelGroup->setYes(true); },
     u"در صورتي که براي کالا طرح هاي مختلف در نظر گرفته ايد  \rحتما بايد توليد کننده کالا را مشخص "
     "نماييد"_s,
     [](TFKala_NE& d) { return d.LookupSazandeh; }},
    {"no warehouse ticked", [](KalaNETest&, TFKala_NE& d) { d.setAnbarTicked(u"001"_s, false); },
     u"هيچ انباري براي ساخت کالا در آن انتخاب نشده است"_s, [](TFKala_NE& d) { return d.Grid2; }},
    {"wholesale equal to purchase",
     [](KalaNETest&, TFKala_NE& d) {
         // Equal prices are the edge of the rule: 1000 against 1000 passes, and the next row's 999
         // against 1000 fails.
         priceKh(d, 1000);
         d.K_PriceFo->setValue(Currency::fromUnits(1000));
     },
     {},
     {}},
    {"wholesale one below purchase",
     [](KalaNETest&, TFKala_NE& d) {
         priceKh(d, 1000);
         d.K_PriceFo->setValue(Currency::fromUnits(999));
     },
     kPriceFoBelow, [](TFKala_NE& d) { return d.K_PriceFo; }},
    {"consumer below single",
     [](KalaNETest&, TFKala_NE& d) {
         // 400 for the consumer against 500 for the single unit. The purchase price is not
         // touched, so the wholesale comparison does not come into it.
         d.K_PriceTillery->setValue(Currency::fromUnits(500));
         d.K_PriceFo2->setValue(Currency::fromUnits(400));
     },
     kConsumerBelowSingle, [](TFKala_NE& d) { return d.K_PriceFo2; }},
    {"consumer 0 never compared",
     [](KalaNETest&, TFKala_NE& d) {
         // A zero consumer price counts as not given: 0 is below 500, yet the row passes.
         // K_PriceFo is left untouched beside a purchase price of 100, and that passes too.
         priceKh(d, 100);
         d.K_PriceTillery->setValue(Currency::fromUnits(500));
         d.K_PriceFo2->setValue(Currency());
     },
     {},
     {}},
    {"barcode already another item's technical code",
     [](KalaNETest& t, TFKala_NE& d) {
         // The clash is between different columns: 777 is a technical code on the other item and a
         // barcode here. The message must name the other item's code.
         t.addItem(u"10-001-00000050"_s, u"دیگر"_s, {{u"K_CodeFani"_s, u"777"_s}});
         d.cxBarCode->setText(u"777"_s);
     },
     u"بارکد وارد شده برای کالایی با کد'10-001-00000050'\r بعنوان بارکد یا کد فنی یا کد کاربر استفاده "
     "شده است."_s,
     [](TFKala_NE& d) { return d.cxBarCode; }},
    {"tax chosen with both rates 0", [](KalaNETest&, TFKala_NE& d) { d.Ch_KalaHasTax->setChecked(true); },
     u"شما گزينه تعريف درصد عوارض و ماليات را انتخاب كرده ايد . لطفا درصد ماليات و يا عوارض بر روي "
     "كالا را وارد كنيد."_s,
     [](TFKala_NE& d) { return d.Ed_TaxRate; }},
    {"next year exists",
     [](KalaNETest&, TFKala_NE&) { ActiveYearCloseFlags = YearCloseFlag::Create_Next_Year; },
     u"سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام انتقال اطلاعات به سال "
     "مالي آتي\r\nايجاد حساب در اين سال غير ممکن مي باشد"_s,
     [](TFKala_NE& d) { return d.cxKalaName; }},
    {"external without supplier", [](KalaNETest&, TFKala_NE& d) { d.setExternalSource(true); },
     u"تامین کننده کالا را مشخص نمایید "_s, [](TFKala_NE& d) { return d.LookUp_BExh; }},
    {"share 100 percent", [](KalaNETest& t, TFKala_NE& d) { consignment(t, d, 100); }, kShareWrong,
     [](TFKala_NE& d) { return d.Cx_BoothKalaPrice; }},
    {"share 99.9 percent", [](KalaNETest& t, TFKala_NE& d) { consignment(t, d, 99.9); }, {}, {}},
};

// Runs the whole table in one test. Every row gets a new dialog and emptied tables, so no row
// depends on an earlier one.
TEST_P(KalaNETest, ChecksStopAtTheFirstFailureWithItsMessageAndFocus)
{
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.what);
        // The barcode row leaves an item with technical code 777, and the share rows leave
        // supplier 501 with an agreement. Agreements go before the suppliers they refer to.
        year->exec(uR"sql(DELETE FROM KalaId)sql"_s);
        year->exec(uR"sql(DELETE FROM BoAgree)sql"_s);
        year->exec(uR"sql(DELETE FROM BoExhibitors)sql"_s);
        ActiveYearCloseFlags = {};
        auto d = ready();
        c.change(*this, *d);
        // Made after ready(), so that it covers just the boxes checkInput shows.
        ScriptedDialogs dialogs;
        // An answer is queued just for rows that expect a message. Passing rows expect no box at
        // all.
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        const bool passed = d->checkInput();
        EXPECT_EQ(passed, c.message.isEmpty());
        if (c.message.isEmpty())
            continue;
        EXPECT_EQ(lastText(dialogs), c.message);
        // QWidget::focusWidget remembers the child that last asked for the focus, so this works
        // although the dialog is never shown.
        EXPECT_EQ(d->focusWidget(), c.focus(*d));
    }
}

// The refusal also changes the box: 499 is below 500, so the price goes back to 0. By the zero
// rule in kChecks a second try would no longer stop at this comparison.
TEST_P(KalaNETest, ConsumerPriceBelowSingleUnitPriceIsResetToZero)
{
    auto d = ready();
    d->K_PriceTillery->setValue(Currency::fromUnits(500));
    d->K_PriceFo2->setValue(Currency::fromUnits(499));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(d->checkInput());
    EXPECT_EQ(d->K_PriceFo2->value(), Currency());
}

TEST_P(KalaNETest, NoWarehouseListedStopsAtTheWarehouseCheck)
{
    // Must come before ready(), since FormInit reads the warehouse list.
    year->exec(uR"sql(DELETE FROM AnbarId)sql"_s);
    auto d = ready();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(d->checkInput());
    EXPECT_TRUE(lastText(dialogs).startsWith(u"هيچ انباري براي سيستم تعريف نشده است"_s));
}

// With a single warehouse there is nothing to choose, so FormInit ticks it. With two it ticks
// neither and leaves the choice to the user.
TEST_P(KalaNETest, OneListedWarehouseIsTicked)
{
    auto d = ready();
    EXPECT_EQ(d->anbarList(), u"001"_s);
    addWarehouse(u"002"_s, u"فرعی"_s);
    // A second dialog is needed because the first one built its list before warehouse 002 was
    // added.
    TFKala_NE two;
    two.FormInit();
    EXPECT_TRUE(two.anbarList().isEmpty());
}

// Without CreateKalaContinuous the dialog just collects and checks values: confirming ends it with
// result 1, the value of QDialog::Accepted, and writes no item.
TEST_P(KalaNETest, SingleModeClosesWithOkAndCreatesNothing)
{
    auto d = ready();
    d->confirmClick();
    EXPECT_EQ(d->result(), 1);
    EXPECT_EQ(count(u"KalaId"_s), 0);
}

// ---- Continuous creation ----

TEST_P(KalaNETest, ContinuousModeCreatesTwoItemsOfOneSectionWithTheNextCode)
{
    auto d = ready(true);
    // The first serial of an empty section. Two digits, three digits and eight digits with two
    // dashes make the 15 characters that checkInput demands.
    EXPECT_EQ(d->cxKalaCode->text(), u"10-001-00000001"_s);
    // Barcode and price are filled just to show below that they are cleared for the next item,
    // while the section stays.
    d->cxBarCode->setText(u"111"_s);
    d->K_PriceKh->setValue(Currency::fromUnits(10));
    {
        // Each confirmation gets its own ScriptedDialogs in its own block, so the first one's
        // answers and texts are gone before the second click.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d->confirmClick();
        EXPECT_EQ(lastText(dialogs), u"کالاي جديد به درستي ايجاد شد."_s);
    }
    EXPECT_EQ(d->result(), 0); // stays open
    EXPECT_EQ(d->cxKalaCode->text(), u"10-001-00000002"_s);
    EXPECT_TRUE(d->cxBarCode->text().isEmpty());
    EXPECT_EQ(d->K_PriceKh->value(), Currency());
    EXPECT_EQ(d->sectionCode(), kMilkSection); // kept
    EXPECT_EQ(d->focusWidget(), d->cxKalaName);
    // The second item needs another name, since a name already in use is refused.
    d->cxKalaName->setText(u"شیر پرچرب"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d->confirmClick();
    }
    // K_GI holds the section code without dashes.
    EXPECT_EQ(count(u"KalaId"_s, u"K_GI = '10001'"_s), 2);
    EXPECT_EQ(scalar(uR"sql(SELECT K_Name1 FROM KalaId WHERE K_Code = '10-001-00000002')sql"_s).toString(),
              u"شیر پرچرب"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT Barcode FROM KalaId WHERE K_Code = '10-001-00000001')sql"_s).toString(),
              u"111"_s);
    // One stock row for each item in each ticked warehouse: two items in one warehouse make 2.
    EXPECT_EQ(count(u"Inventory"_s, u"A_Code = '001'"_s), 2);
}

// Stands in for a section whose serials run out after its first item; restores the real procedure.
class FullAfterOneItem
{
public:
    // Copies the registered procedure, because add() in the body replaces the entry under the same
    // name.
    FullAfterOneItem() : m_real(*engine::procedures().procedure(u"Last_Kala_Code"_s))
    {
        // The lambda carries its own copy of the real procedure, so what the registry holds does
        // not refer back to this object.
        engine::procedures().add(u"Last_Kala_Code"_s, [real = m_real](engine::ProcedureContext& ctx) {
            // With no items the real procedure answers, so the first code is a normal 00000001.
            // Once an item exists, each call takes the other path.
            if (ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM KalaId)sql"_s).toInt() == 0)
                return real(ctx);
            // A serial of zeros is the answer that the dialog takes to mean the section is full.
            ctx.setOutput(u"RETURN_VALUE"_s, u"00000000"_s);
            return 0;
        });
    }
    // The registry is shared by the tests of this program. Restoring in the destructor also covers
    // a test that leaves early on a failed ASSERT.
    ~FullAfterOneItem() { engine::procedures().add(u"Last_Kala_Code"_s, m_real); }

private:
    // The procedure as it was registered before this object was made.
    engine::Procedure m_real;
};

TEST_P(KalaNETest, AFullSectionAfterACreationClearsTheWholeDialog)
{
    // Declared before the dialog, because choosing the section already asks for a code.
    FullAfterOneItem full;
    auto d = ready(true);
    ASSERT_EQ(d->cxKalaCode->text(), u"10-001-00000001"_s);
    ScriptedDialogs dialogs;
    // Two boxes are expected from one click: the item was created, then no further code can be
    // given.
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    d->confirmClick();
    const QStringList t = texts(dialogs);
    // ASSERT rather than EXPECT, since t[1] is read next and must exist.
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[1], u"کد کالاي مورد نظر از حد مجاز بيشتر شده است. ديگر نميتوانيد در اين بخش کالايي "
                    "ايجاد کنيد"_s);
    // The first item stays stored. What fails is only the preparation for another one, so the
    // dialog drops group, section and the rest instead of keeping the section as usual.
    EXPECT_EQ(count(u"KalaId"_s), 1);
    EXPECT_TRUE(d->groupCode().isEmpty());
    EXPECT_TRUE(d->sectionCode().isEmpty());
    EXPECT_TRUE(d->cxKalaCode->text().isEmpty());
    EXPECT_TRUE(d->cxKalaName->text().isEmpty());
    EXPECT_EQ(d->unit1Code(), 0);
    EXPECT_EQ(d->focusWidget(), d->LookupGroup);
}

TEST_P(KalaNETest, ANewKalaRefusalMovesTheFocusToItsBox)
{
    // One item that holds a value in each field that must be unique. Each case below collides with
    // exactly one of them.
    addItem(u"10-001-00000001"_s, u"موجود"_s,
            {{u"K_CodeFani"_s, u"F1"_s}, {u"Barcode"_s, u"B1"_s}, {u"K_CodeUser"_s, u"U1"_s}});
    struct Case {
        const char* what;
        std::function<void(TFKala_NE&)> change;
        std::function<QWidget*(TFKala_NE&)> focus;
    } cases[] = {
        {"name", [](TFKala_NE& d) { d.cxKalaName->setText(u"موجود"_s); },
         [](TFKala_NE& d) { return d.cxKalaName; }},
        {"code", [](TFKala_NE& d) { d.cxKalaCode->setText(u"10-001-00000001"_s); },
         [](TFKala_NE& d) { return d.cxKalaCode; }},
        {"technical code", [](TFKala_NE& d) { d.CxKalaCodeFani->setText(u"F1"_s); },
         [](TFKala_NE& d) { return d.CxKalaCodeFani; }},
        {"barcode", [](TFKala_NE& d) { d.cxBarCode->setText(u"B1"_s); },
         [](TFKala_NE& d) { return d.cxBarCode; }},
        {"user code", [](TFKala_NE& d) { d.CxKalaCodeUser->setText(u"U1"_s); },
         [](TFKala_NE& d) { return d.CxKalaCodeUser; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case. Its proposed code is the next free one, so the code clashes
        // only where a case sets it.
        auto d = ready(true);
        c.change(*d);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // Called directly rather than through confirmClick, so that the refusal can be read from
        // the return value.
        EXPECT_FALSE(d->createItem());
        EXPECT_EQ(d->focusWidget(), c.focus(*d));
        EXPECT_FALSE(d->cxKalaName->text().isEmpty()); // values kept
    }
    // Still just the item added at the start: no refused case left a row behind.
    EXPECT_EQ(count(u"KalaId"_s), 1);
}

// A filled code box stands for unsaved work. ready() leaves one, so Escape asks first, and a No
// keeps the dialog open. With the box cleared Escape closes without a question.
TEST_P(KalaNETest, EscapeAsksOnlyWhileTheCodeBoxHoldsACode)
{
    auto d = ready();
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        EXPECT_FALSE(d->pressEscape());
        EXPECT_EQ(lastText(dialogs),
                  u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s);
    }
    d->cxKalaCode->clear();
    EXPECT_TRUE(d->pressEscape()); // nothing asked
}

TEST_P(KalaNETest, EnterInTheSalePeriodConfirmsAndInTheConsumerPriceMovesToConfirm)
{
    auto d = ready();
    // enterPressed takes the box in which Enter was pressed and acts by it: the consumer price
    // passes the focus on to the confirm button, the sale period confirms at once.
    d->enterPressed(d->K_PriceFo2);
    EXPECT_EQ(d->focusWidget(), d->dxButton2);
    d->enterPressed(d->Cx_SalePeriod);
    EXPECT_EQ(d->result(), 1);
}

// ---- Proposals ----

// A group chosen before any section of it exists drops no empty list down: an open drop-down takes the next
// click for itself, and the button then pressed (a save, a "+") did nothing. A group with sections drops its
// list down for the choice; the typed name stays through both.
TEST_P(KalaNETest, AGroupWithoutSectionsDropsNoEmptyListDownAndTheTypedNameStays)
{
    addGroup(u"20"_s, u"خشکبار"_s);
    TFKala_NE d;
    d.FormInit();
    // Shown for real, unlike in most tests here, because the visibility of the drop-down is what
    // is being checked.
    d.show();
    d.cxKalaName->setText(u"گردو"_s);
    ASSERT_TRUE(d.selectGroup(u"20"_s));
    d.groupChosen();
    // Group 20 has no sections, so groupChosen leaves the list empty and must not open it.
    EXPECT_EQ(d.LookupItem->count(), 0);
    EXPECT_FALSE(d.LookupItem->view()->isVisible()) << "an empty drop-down is open";
    EXPECT_EQ(d.cxKalaName->text(), u"گردو"_s);
    ASSERT_TRUE(d.selectGroup(u"10"_s));
    d.groupChosen();
    EXPECT_GT(d.LookupItem->count(), 0);
    EXPECT_TRUE(d.LookupItem->view()->isVisible()) << "the sections are offered";
    // Closes the open drop-down, so that no popup is left when the dialog is destroyed.
    d.LookupItem->hidePopup();
    EXPECT_EQ(d.cxKalaName->text(), u"گردو"_s);
}

TEST_P(KalaNETest, NameProposalCyclesThroughSixFormsStartingAtTheFourth)
{
    auto d = ready();
    const QString g = u"لبنیات"_s;
    const QString s = u"شیر"_s;
    // The caret marks the place left for the user's own word. With a group of 6 letters and a
    // section of 3, the first form puts it at 7, between the two spaces, the third at 3 + 6 + 2 =
    // 11, the end of the text, and the fourth at 0, before the leading space.
    struct Step {
        QString text;
        int caret;
    } steps[] = {
        {g + u"  "_s + s, int(g.length()) + 1},
        {s + u"  "_s + g, int(s.length()) + 1},
        {s + u" "_s + g + u" "_s, int(s.length() + g.length()) + 2},
        {u" "_s + g + u" "_s + s, 0},
        {u" "_s + s + u" "_s + g, 0},
        {g + u" "_s + s + u" "_s, int(s.length() + g.length()) + 2},
        {g + u"  "_s + s, int(g.length()) + 1},
    };
    // Seven clicks for six forms: the last step expects the first text again, which proves the
    // wrap-around.
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(i++);
        d->Sp_KalaNameClick();
        EXPECT_EQ(d->cxKalaName->text(), step.text);
        EXPECT_EQ(d->cxKalaName->cursorPosition(), step.caret);
    }
}

TEST_P(KalaNETest, PrintNameCycleRotatesAndLeavesATypedPrintNameAlone)
{
    auto d = ready();
    // The spaces around the name must not reach the print name, so the expected texts use the
    // trimmed word.
    d->cxKalaName->setText(u" کم چرب "_s);
    const QString g = u"لبنیات"_s, s = u"شیر"_s, n = u"کم چرب"_s;
    const QString sp = u" "_s;
    // Three orders of group, name and section, then the first once more. Each click may replace
    // the text because the dialog proposed it itself.
    const QString expected[] = {g + sp + n + sp + s, g + sp + s + sp + n, n + sp + g + sp + s,
                                g + sp + n + sp + s};
    for (const QString& e : expected) {
        d->SChangeKalaNameClick();
        EXPECT_EQ(d->cxKalaDesc->text(), e);
    }
    // A print name that is none of the dialog's own proposals counts as typed by hand, and the
    // click leaves it.
    TFKala_NE typed;
    typed.cxKalaDesc->setText(u"دستی"_s);
    typed.SChangeKalaNameClick();
    EXPECT_EQ(typed.cxKalaDesc->text(), u"دستی"_s);
}

TEST_P(KalaNETest, BarcodeProposalNeedsAMakerAndShowsTheMovementMessageWhenTheBoxIsDisabled)
{
    addMaker(u"12345678"_s, u"سازنده"_s);
    auto d = ready();
    d->selectMaker(u"12345678"_s);
    d->dxButton3Click();
    // The eight digits of the maker are followed by 0001 and a last digit that agrees with the
    // EAN-13 check sum: the odd places add up to 16, the even ones to 21, and 16 + 3 * 21 = 79
    // needs 1 more to reach 80.
    EXPECT_EQ(d->cxBarCode->text(), u"1234567800011"_s);
    EXPECT_EQ(d->CxKalaCodeUser->text(), u"1234567800011"_s);
    d->selectMaker(QString());
    // With no maker chosen and the box disabled the user could not pick one, so the message speaks
    // of the item's movements instead.
    d->LookupSazandeh->setEnabled(false);
    // Emptied so that the last check can tell that no barcode was proposed.
    d->cxBarCode->clear();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d->dxButton3Click();
    EXPECT_TRUE(lastText(dialogs).startsWith(u"کالاي شما داراي کارکرد است"_s));
    EXPECT_TRUE(d->cxBarCode->text().isEmpty());
}

// ---- Shaping ----

TEST_P(KalaNETest, BusinessKindShapesPropertiesThicknessCaptionsAndPages)
{
    struct Case {
        int kind;
        // How many of the five property rows are shown, counted from the first: kind 3 with 2
        // shows rows 0 and 1.
        int properties;
        bool thickness;
        bool isbn;
        bool otherPrices;
        bool source;
    } cases[] = {
        {0, 0, false, false, false, false}, {1, 0, false, false, true, false},
        {3, 2, false, false, true, true},   {4, 1, true, false, true, true},
        {5, 1, true, false, true, true},    {6, 5, false, true, true, true},
        {7, 5, false, false, true, true},   {8, 0, false, false, true, true},
        {11, 0, false, false, true, true},  {12, 5, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TFKala_NE d;
        // Called directly with each kind, without FormInit, so the global BusinessKind from SetUp
        // plays no part.
        d.applyBusinessKind(c.kind);
        // isHidden is used because the dialog is never shown: isVisible would be false for any
        // child, whether or not the dialog hid it.
        EXPECT_EQ(!d.PProperty->isHidden(), c.properties > 0);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(!d.PropRow[size_t(i)]->isHidden(), i < c.properties) << i;
        EXPECT_EQ(!d.PThicknes->isHidden(), c.thickness);
        EXPECT_EQ(d.LBarCode->text() == u"شابک :"_s, c.isbn);
        EXPECT_EQ(d.Pages->isTabVisible(d.Pages->indexOf(d.PageOtherPrices)), c.otherPrices);
        EXPECT_EQ(d.Pages->isTabVisible(d.Pages->indexOf(d.PageSource)), c.source);
    }
}

TEST_P(KalaNETest, PackageUnitSettingOffHidesAndZeroesThePackage)
{
    auto d = ready();
    // A unit and a quantity of 12 are set first, so that the zeros below come from switching the
    // setting off.
    d->selectUnit2(2);
    d->cxCurrencyEdit1->setValue(12);
    d->applyPackageUnitSetting(false);
    EXPECT_TRUE(d->PPackage->isHidden());
    EXPECT_EQ(d->unit2Code(), 0);
    EXPECT_DOUBLE_EQ(d->cxCurrencyEdit1->value(), 0);
}

TEST_P(KalaNETest, HeadOfficeOutletOffersOnlyOwnGroupsForANewItem)
{
    // Makes two groups, 10 and 95. A new item is offered one of them and an edited item both, so
    // an existing item's group can still be displayed.
    addGroup(u"95"_s, u"خودی"_s);
    TFKala_NE fresh;
    fresh.OutletWithHeadOffice = true;
    fresh.FormInit();
    EXPECT_EQ(fresh.LookupGroup->count(), 1);
    TFKala_NE edit;
    edit.OutletWithHeadOffice = true;
    // Must be set before FormInit, which fills the group list by it.
    edit.FormKind = 2;
    edit.FormInit();
    EXPECT_EQ(edit.LookupGroup->count(), 2);
}

// ---- Units ----

TEST_P(KalaNETest, CreatingAUnitNeedsTheUnitCreateRightInEveryEdition)
{
    for (const char* edition : {"orvantis", "tillery", "vxpos"}) {
        SCOPED_TRACE(edition);
        EditionName = QString::fromLatin1(edition);
        // Edit is granted but create is not, so having some right on units is not enough.
        CurrentAccess.F_Unit = {TypeItem::TI_Edit};
        auto d = ready();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d->SP_UnitClick();
        EXPECT_TRUE(lastText(dialogs).startsWith(u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد"_s));
    }
    EXPECT_EQ(count(u"Unit1"_s), 2);
}

TEST_P(KalaNETest, CreatedUnitIsListed)
{
    auto d = ready();
    ScriptedDialogs dialogs;
    // Plays the user inside the unit form: fills the name and returns the result the form ends
    // with.
    dialogs.answer([](QDialog& dialog) {
        auto* form = dynamic_cast<TFShareForm*>(&dialog);
        // EXPECT with a separate return, because ASSERT cannot be used in a lambda that returns a
        // value.
        EXPECT_NE(form, nullptr);
        if (!form)
            return 0;
        // The spaces are there on purpose: the row counted below has the name without them.
        form->page<Tb_Unit>()->NAME_UNIT->setText(u" بسته "_s);
        return MrShareAccept;
    });
    dialogs.answer(MrOk);
    d->SP_UnitClick();
    EXPECT_EQ(lastText(dialogs), u"واحد جديد با موفقيت ايجاد شد"_s);
    EXPECT_EQ(count(u"Unit1"_s, u"Name = 'بسته'"_s), 1);
    // The new unit must appear in the open dialog's list without building the dialog again.
    EXPECT_GE(d->LookupUnit1->findText(u"بسته"_s), 0);
}

TEST_P(KalaNETest, DuplicateUnitNameIsRefused)
{
    auto d = ready();
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& dialog) {
        auto* form = dynamic_cast<TFShareForm*>(&dialog);
        if (!form)
            return 0;
        // The name SetUp already gave to unit 1.
        form->page<Tb_Unit>()->NAME_UNIT->setText(u"عدد"_s);
        return MrShareAccept;
    });
    dialogs.answer(MrOk);
    d->SP_UnitClick();
    EXPECT_EQ(lastText(dialogs), u"نام واحد نمي توان تکراري باشد"_s);
    EXPECT_EQ(count(u"Unit1"_s), 2);
}

// ---- Warehouses ----

auto warehouseAnswer(const QString& name, int control, const QString& keeper = {})
{
    // Name, control and keeper are captured by value, since the lambda runs later, when the
    // warehouse form opens, and the arguments may be gone by then. An empty keeper leaves the
    // form's own choice.
    return confirmWith<goods::TFAnbarId_NE>([=](goods::TFAnbarId_NE& d) {
        d.Edit1->setText(name);
        d.setControlIndex(control);
        if (!keeper.isEmpty())
            d.setKeeper(keeper);
    });
}

TEST_P(KalaNETest, WarehouseCreatedWithGoodsAsksAndTicksEveryWarehouse)
{
    addItem(u"10-001-00000001"_s, u"موجود"_s);
    addPersonnel(u"100001"_s, u"رضايي"_s);
    auto d = ready();
    // Added after ready(), so the dialog does not know it until openAnbarList reads the warehouses
    // again.
    addWarehouse(u"002"_s, u"فرعی"_s);
    d->openAnbarList();
    d->setAnbarTicked(u"001"_s, false);
    ScriptedDialogs dialogs;
    // The answers follow the order of events: the warehouse form, the question about the existing
    // goods, the closing message.
    dialogs.answer(warehouseAnswer(u"جدید"_s, 0, u"100001"_s));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    d->NewAnbarClick();
    const QStringList t = texts(dialogs);
    ASSERT_GE(t.size(), 3);
    // t[0] belongs to the warehouse form itself, so the question is the second entry.
    EXPECT_TRUE(t[1].startsWith(u"انبار جديد به درستي ايجاد شد\rآيا"_s));
    // One item and one new warehouse make one row. The Yes does not add rows for warehouses 001
    // and 002.
    EXPECT_EQ(count(u"Inventory"_s), 1);
    EXPECT_EQ(d->anbarCount(), 3);
    EXPECT_EQ(d->anbarList().count(QLatin1Char(',')), 2); // all three ticked, also the unticked one
}

TEST_P(KalaNETest, WarehouseCreatedWithoutGoodsOnlyTellsSo)
{
    addPersonnel(u"100001"_s, u"رضايي"_s);
    auto d = ready();
    ScriptedDialogs dialogs;
    dialogs.answer(warehouseAnswer(u"جدید"_s, 0, u"100001"_s));
    // With no items there is nothing to put into the new warehouse, so the plain message comes
    // without the question.
    dialogs.answer(MrOk);
    d->NewAnbarClick();
    EXPECT_EQ(lastText(dialogs), u"انبار جديد به درستي ايجاد شد"_s);
    EXPECT_EQ(d->anbarCount(), 2);
}

TEST_P(KalaNETest, StockControlOverANegativeStockRowIsRefused)
{
    addItem(u"10-001-00000001"_s, u"موجود"_s);
    // A single item at -1 is enough to block stock control for its warehouse.
    year->exec(uR"sql(
        INSERT INTO Inventory (A_Code, K_Code, Mojodi)
        VALUES ('001', '10-001-00000001', -1))sql"_s);
    addPersonnel(u"100001"_s, u"رضايي"_s);
    auto d = ready();
    // EditAnbarClick works on the current row of the list, so the warehouse is located first.
    ASSERT_TRUE(d->locateAnbar(u"001"_s));
    ScriptedDialogs dialogs;
    dialogs.answer(warehouseAnswer(u"مرکزی"_s, 1, u"100001"_s));
    dialogs.answer(MrOk);
    d->EditAnbarClick();
    EXPECT_TRUE(lastText(dialogs).startsWith(u"اين انبار حاوي کالايي با موجودي منفي مي باشد."_s));
    // The refusal drops the edit as a whole: control stays off, and the keeper entered in the same
    // form is not stored either.
    EXPECT_EQ(scalar(uR"sql(SELECT CtrlMojodi FROM AnbarId WHERE A_Code = '001')sql"_s).toInt(), 0);
    EXPECT_TRUE(scalar(uR"sql(SELECT M_PCode FROM AnbarId WHERE A_Code = '001')sql"_s).isNull());
}

TEST_P(KalaNETest, KeeperChangeIsKeptTogetherWithAControlChange)
{
    addPersonnel(u"100001"_s, u"رضايي"_s);
    addPersonnel(u"100002"_s, u"کريمي"_s);
    // Starts with another keeper, so the stored 100002 can only come from this edit.
    year->exec(uR"sql(UPDATE AnbarId SET M_PCode = '100001' WHERE A_Code = '001')sql"_s);
    auto d = ready();
    ASSERT_TRUE(d->locateAnbar(u"001"_s));
    ScriptedDialogs dialogs;
    dialogs.answer(warehouseAnswer(u"مرکزی نو"_s, 1, u"100002"_s));
    dialogs.answer(MrOk);
    d->EditAnbarClick();
    EXPECT_EQ(lastText(dialogs), u"مشخصات انبار عوض شد"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT CtrlMojodi FROM AnbarId WHERE A_Code = '001')sql"_s).toInt(), 1);
    EXPECT_EQ(scalar(uR"sql(SELECT M_PCode FROM AnbarId WHERE A_Code = '001')sql"_s).toString(), u"100002"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT A_Name FROM AnbarId WHERE A_Code = '001')sql"_s).toString(),
              u"مرکزی نو"_s);
    // The tick from before the edit has to survive the change of the warehouse's row.
    EXPECT_TRUE(d->anbarTicked(u"001"_s));
}

// ---- Tax catalogue ----

TEST_P(KalaNETest, TaxCatalogueFiltersByEveryWordAndChoosingTakesIdNameAndRate)
{
    TFDM2 dm2;
    dm2.OpenLocalStore();
    ASSERT_TRUE(dm2.LocalStoreOpen());
    // The dialog reaches the catalogue through this global. dm2 lives only as long as this test,
    // so the pointer is set back to nullptr after the choice.
    FDM2 = &dm2;
    QSqlQuery q(dm2.FDConnection1());
    // Desc is quoted because it is an SQL keyword.
    ASSERT_TRUE(q.exec(uR"sql(
        INSERT INTO TaxKalaExcel (ID, Taxable, Tax, "Desc") VALUES
        ('2710000001', 1, 10, 'Milk Low Fat'), ('2710000002', 0, 0, 'milk full'),
        ('2710000003', 1, 9, 'Bread'))sql"_s));
    auto d = ready();
    d->Ed_TaxRate->setEnabled(true);
    d->openTaxCatalogue();
    EXPECT_FALSE(d->PTax->isHidden());
    // The typed words may stand in any order and case, but each must occur: "fat milk" finds 'Milk
    // Low Fat' and leaves out 'milk full', which has no fat.
    struct Case {
        const char* typed;
        int shown;
    } cases[] = {{"", 3}, {"MILK", 2}, {"fat milk", 1}, {"tea", 0}};
    for (const Case& c : cases) {
        d->Cx_TKala->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(d->taxCatalogueShown(), c.shown) << c.typed;
    }
    d->Cx_TKala->setText(u"fat"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // Row 0 counts within the filtered list. After "fat" just the first catalogue row is left, so
    // its key, name and rate of 10 are expected.
    EXPECT_TRUE(d->chooseTaxRow(0));
    FDM2 = nullptr;
    EXPECT_EQ(lastText(dialogs), u"انتساب شناسه کالا بدرستی انجام شد ."_s);
    EXPECT_EQ(d->Cx_TaxCode->text(), u"2710000001"_s);
    EXPECT_EQ(d->Cx_TaxName->text(), u"Milk Low Fat"_s);
    EXPECT_TRUE(d->Ch_KalaHasTax->isChecked());
    EXPECT_DOUBLE_EQ(d->Ed_TaxRate->value(), 10);
    EXPECT_DOUBLE_EQ(d->Ed_DutyRate->value(), 0);
    EXPECT_TRUE(d->PTax->isHidden());
    EXPECT_FALSE(d->PRates->isEnabled());
}

// ---- Picture and screenshot ----

TEST_P(KalaNETest, PictureOverFiftyKilobytesIsRefused)
{
    auto d = ready();
    const QString path = ws->appFolder + u"/big.png"_s;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 50 * 1024 = 51200, so this is the first size over the limit. The bytes are no valid image,
    // yet the size message is what must appear.
    f.write(QByteArray(51201, 'x'));
    // Closed before loading, so that the full size is on the disk.
    f.close();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(d->loadPicture(path));
    EXPECT_EQ(lastText(dialogs), u"حجم فایل انتخابی باید کمتر از 50 K باشد"_s);
    EXPECT_TRUE(d->Image1->isEmpty());
}

TEST_P(KalaNETest, WebShopSizesLimitThePictureOnlyWhenTheShopHasSettings)
{
    auto d = ready();
    const QString path = ws->appFolder + u"/shop.png"_s;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::white); // a new image's pixels are whatever the memory held: the file's size would vary
    picture.save(path);
    ScriptedDialogs dialogs;
    EXPECT_TRUE(d->loadPicture(path)); // no web-shop settings row: any size
    EXPECT_FALSE(d->Image1->isEmpty());
    // Height comes before width, so the picture of 300 by 200 fits {200, 300}, and one pixel off
    // on either side is refused. {0, 0} sets no limit, but {0, 100} still refuses: a zero height
    // does not switch off the width.
    const struct {
        int height, width;
        bool accepted;
    } cases[] = {{200, 300, true}, {199, 300, false}, {200, 299, false}, {0, 100, false}, {0, 0, true}};
    for (const auto& c : cases) {
        // Keeps one settings row at a time, that of the present case.
        year->exec(uR"sql(DELETE FROM Options_WebStore)sql"_s);
        year->exec(uR"sql(
            INSERT INTO Options_WebStore (ws_KalaHeight, ws_KalaWidth)
            VALUES (:H, :W))sql"_s,
                   {{u"H"_s, c.height}, {u"W"_s, c.width}});
        if (!c.accepted)
            dialogs.answer(MrOk);
        EXPECT_EQ(d->loadPicture(path), c.accepted) << c.height << "x" << c.width;
        // A refusal also empties the box: the second case fails right after the first has loaded a
        // picture.
        EXPECT_EQ(d->Image1->isEmpty(), !c.accepted) << c.height << "x" << c.width;
        if (!c.accepted) {
            EXPECT_EQ(lastText(dialogs), u"سايز تصوير انتخابي با اندازه هاي تعيين شده در تنظيمات وب "
                                         "سايت فروشگاهي مطابقت ندارد"_s);
        }
    }
}

TEST_P(KalaNETest, LatinBoxesAskForTheEnglishLayoutWhileTheyHaveTheFocus)
{
    auto d = ready();
    // The casts give both boxes one type, which the braced list needs.
    for (QWidget* box : {static_cast<QWidget*>(d->CxKalaName2), static_cast<QWidget*>(d->CxKalaCodeFani)}) {
        // Starts from Persian, so that the English request can only come from the box gaining the
        // focus.
        platform::KeyboardLayout::activate(kPersianKeyboardLayout);
        QFocusEvent in(QEvent::FocusIn);
        // The focus events are sent by hand, because real ones depend on an active window.
        QCoreApplication::sendEvent(box, &in);
        EXPECT_EQ(platform::KeyboardLayout::requested(), kEnglishKeyboardLayout);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
        EXPECT_EQ(platform::KeyboardLayout::requested(), kPersianKeyboardLayout);
    }
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(d->cxKalaName, &in); // the Persian name leaves the layout alone
    EXPECT_EQ(platform::KeyboardLayout::requested(), kPersianKeyboardLayout);
}

TEST_P(KalaNETest, OffscreenScreenshotIsSaved)
{
    // The look does not depend on the database engine, so the other engines skip this.
    if (GetParam() != EngineKind::Sqlite)
        GTEST_SKIP() << "one screenshot is enough";
    auto d = ready();
    d->resize(1000, 720);
    d->show();
    // Beside the test program, in the build folder (the fixture's current folder is temporary).
    const QString file = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(u"TFKala_NE.png"_s);
    EXPECT_TRUE(testsupport::savePicture(*d, file));
    d->hide();
    EXPECT_TRUE(QFile::exists(file));
}

// Tests written with TEST_P do not run until the suite is given its parameters, here the engines.
OUTLET_ON_FORM_ENGINES(KalaNETest);

} // namespace
