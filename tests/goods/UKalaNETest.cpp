#include "GoodsFormFixture.h"

#include "goods/UAnbarId_NE.h"
#include "goods/UKala_NE.h"

#include "core/data/UDM2.h"
#include "core/platform/KeyboardLayout.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareFormEntry.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/ConsignmentSchema.h"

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

using namespace goodstest;
using goods::TFKala_NE;

namespace
{

const QString kMilkSection = QStringLiteral("10001");

class KalaNETest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        server::goods::registerConsignmentSchema(); // before the year database is made
        GoodsFormTest::SetUp();
        BusinessKind = 8;
        ActiveYearCloseFlags = {};
        addGroup(QStringLiteral("10"), QStringLiteral("لبنیات"));
        addSection(kMilkSection, QStringLiteral("شیر"));
        addUnit(1, QStringLiteral("عدد"));
        addUnit(2, QStringLiteral("کارتن"));
        addWarehouse(QStringLiteral("001"), QStringLiteral("مرکزی"));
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
        d->CreateKalaContinuous = continuous;
        d->FormInit();
        EXPECT_TRUE(d->selectGroup(QStringLiteral("10")));
        d->groupChosen();
        EXPECT_TRUE(d->selectSection(kMilkSection));
        d->sectionChosen();
        d->cxKalaName->setText(QStringLiteral("شیر کم چرب"));
        EXPECT_TRUE(d->selectUnit1(1));
        return d;
    }

public:
    using GoodsFormTest::addItem;
    // The supplier's and the agreement's keys.
    std::pair<int, int> addAgreement(const QString& kind)
    {
        year->exec(QStringLiteral("INSERT INTO BoExhibitors (ExhCode, ExhName) VALUES (501, 'تامین کننده')"));
        year->exec(
            QStringLiteral("INSERT INTO BoAgree (BoAg_Num, ExhID, ExhCode, AgAzDate, AgTaDate, BoAgKind) "
                           "SELECT 1, MAX(ExhRID), 501, '2000-01-01 00:00:00', '2999-12-31 00:00:00', :K "
                           "FROM BoExhibitors"),
            {{QStringLiteral("K"), kind}});
        return {scalar(QStringLiteral("SELECT MAX(ExhRID) FROM BoExhibitors")).toInt(),
                scalar(QStringLiteral("SELECT MAX(BoAg_Id) FROM BoAgree")).toInt()};
    }
};

// ---- Checks ----

struct CheckCase {
    const char* what;
    std::function<void(KalaNETest&, TFKala_NE&)> change;
    QString message;                           // empty: the checks pass
    std::function<QWidget*(TFKala_NE&)> focus; // where the failure leaves the focus
};

const QString kPriceFoBelow = QStringLiteral("مبلغ فروش عمده کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد.");
const QString kConsumerBelowSingle =
    QStringLiteral("قيمت فروش  مصرف کننده کالا نمي توان از قیمت فروش کالا کمتر باشد");
const QString kShareWrong =
    QStringLiteral("درصد سهم فروشگاه از فروش کالای تامین کننده را به درستی وارد نمایید");
const QString kCodeLength =
    QStringLiteral("براي صحت عملکرد برنامه بايد طول کد کالا 15 کاراکتر در نظر گرفته شود");

void priceKh(TFKala_NE& d, qint64 units)
{
    d.K_PriceKh->setValue(Currency::fromUnits(units));
}

void consignment(KalaNETest& t, TFKala_NE& d, double share)
{
    const auto [supplier, agreement] = t.addAgreement(QStringLiteral("P"));
    d.setExternalSource(true);
    ASSERT_TRUE(d.selectSupplier(supplier));
    d.RzCheckBox1->setChecked(true);
    d.agreementTicked(true);
    ASSERT_TRUE(d.selectAgreement(agreement));
    d.shareKindChosen(0);
    d.Cx_BoothKalaPrice->setValue(share);
}

const CheckCase kChecks[] = {
    {"all given", [](KalaNETest&, TFKala_NE&) {}, {}, {}},
    {"no group", [](KalaNETest&, TFKala_NE& d) { d.LookupGroup->setCurrentIndex(-1); },
     QStringLiteral("گروه کالا را انتخاب نماييد"), [](TFKala_NE& d) { return d.LookupGroup; }},
    {"code of 14", [](KalaNETest&, TFKala_NE& d) { d.cxKalaCode->setText(QStringLiteral("10-001-0000001")); },
     kCodeLength, [](TFKala_NE& d) { return d.cxKalaCode; }},
    {"code of 16",
     [](KalaNETest&, TFKala_NE& d) { d.cxKalaCode->setText(QStringLiteral("10-001-000000011")); },
     kCodeLength, [](TFKala_NE& d) { return d.cxKalaCode; }},
    {"code of 15",
     [](KalaNETest&, TFKala_NE& d) { d.cxKalaCode->setText(QStringLiteral("10-001-00000007")); },
     {},
     {}},
    {"no name", [](KalaNETest&, TFKala_NE& d) { d.cxKalaName->setText(QStringLiteral("  ")); },
     QStringLiteral("نام کالا را وارد نماييد"), [](TFKala_NE& d) { return d.cxKalaName; }},
    {"no unit", [](KalaNETest&, TFKala_NE& d) { d.LookupUnit1->setCurrentIndex(-1); },
     QStringLiteral("واحد کالا را انتخاب نماييد"), [](TFKala_NE& d) { return d.LookupUnit1; }},
    {"models without maker", [](KalaNETest&, TFKala_NE& d) { d.ModelGroup->setYes(true); },
     QStringLiteral(
         "در صورتي که براي کالا طرح هاي مختلف در نظر گرفته ايد  \rحتما بايد توليد کننده کالا را مشخص "
         "نماييد"),
     [](TFKala_NE& d) { return d.LookupSazandeh; }},
    {"no warehouse ticked", [](KalaNETest&, TFKala_NE& d) { d.setAnbarTicked(QStringLiteral("001"), false); },
     QStringLiteral("هيچ انباري براي ساخت کالا در آن انتخاب نشده است"), [](TFKala_NE& d) { return d.Grid2; }},
    {"wholesale equal to purchase",
     [](KalaNETest&, TFKala_NE& d) {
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
         d.K_PriceTillery->setValue(Currency::fromUnits(500));
         d.K_PriceFo2->setValue(Currency::fromUnits(400));
     },
     kConsumerBelowSingle, [](TFKala_NE& d) { return d.K_PriceFo2; }},
    {"consumer 0 never compared",
     [](KalaNETest&, TFKala_NE& d) {
         priceKh(d, 100);
         d.K_PriceTillery->setValue(Currency::fromUnits(500));
         d.K_PriceFo2->setValue(Currency());
     },
     {},
     {}},
    {"barcode already another item's technical code",
     [](KalaNETest& t, TFKala_NE& d) {
         t.addItem(QStringLiteral("10-001-00000050"), QStringLiteral("دیگر"),
                   {{QStringLiteral("K_CodeFani"), QStringLiteral("777")}});
         d.cxBarCode->setText(QStringLiteral("777"));
     },
     QStringLiteral(
         "بارکد وارد شده برای کالایی با کد'10-001-00000050'\r بعنوان بارکد یا کد فنی یا کد کاربر استفاده "
         "شده است."),
     [](TFKala_NE& d) { return d.cxBarCode; }},
    {"tax chosen with both rates 0", [](KalaNETest&, TFKala_NE& d) { d.Ch_KalaHasTax->setChecked(true); },
     QStringLiteral(
         "شما گزينه تعريف درصد عوارض و ماليات را انتخاب كرده ايد . لطفا درصد ماليات و يا عوارض بر روي "
         "كالا را وارد كنيد."),
     [](TFKala_NE& d) { return d.Ed_TaxRate; }},
    {"next year exists",
     [](KalaNETest&, TFKala_NE&) { ActiveYearCloseFlags = YearCloseFlag::Create_Next_Year; },
     QStringLiteral(
         "سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام انتقال اطلاعات به سال "
         "مالي آتي\r\nايجاد حساب در اين سال غير ممکن مي باشد"),
     [](TFKala_NE& d) { return d.cxKalaName; }},
    {"external without supplier", [](KalaNETest&, TFKala_NE& d) { d.setExternalSource(true); },
     QStringLiteral("تامین کننده کالا را مشخص نمایید "), [](TFKala_NE& d) { return d.LookUp_BExh; }},
    {"share 100 percent", [](KalaNETest& t, TFKala_NE& d) { consignment(t, d, 100); }, kShareWrong,
     [](TFKala_NE& d) { return d.Cx_BoothKalaPrice; }},
    {"share 99.9 percent", [](KalaNETest& t, TFKala_NE& d) { consignment(t, d, 99.9); }, {}, {}},
};

TEST_P(KalaNETest, ChecksStopAtTheFirstFailureWithItsMessageAndFocus)
{
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.what);
        year->exec(QStringLiteral("DELETE FROM KalaId"));
        year->exec(QStringLiteral("DELETE FROM BoAgree"));
        year->exec(QStringLiteral("DELETE FROM BoExhibitors"));
        ActiveYearCloseFlags = {};
        auto d = ready();
        c.change(*this, *d);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        const bool passed = d->checkInput();
        EXPECT_EQ(passed, c.message.isEmpty());
        if (c.message.isEmpty())
            continue;
        EXPECT_EQ(lastText(dialogs), c.message);
        EXPECT_EQ(d->focusWidget(), c.focus(*d));
    }
}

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
    year->exec(QStringLiteral("DELETE FROM AnbarId"));
    auto d = ready();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(d->checkInput());
    EXPECT_TRUE(lastText(dialogs).startsWith(QStringLiteral("هيچ انباري براي سيستم تعريف نشده است")));
}

TEST_P(KalaNETest, OneListedWarehouseIsTicked)
{
    auto d = ready();
    EXPECT_EQ(d->anbarList(), QStringLiteral("001"));
    addWarehouse(QStringLiteral("002"), QStringLiteral("فرعی"));
    TFKala_NE two;
    two.FormInit();
    EXPECT_TRUE(two.anbarList().isEmpty());
}

TEST_P(KalaNETest, SingleModeClosesWithOkAndCreatesNothing)
{
    auto d = ready();
    d->confirmClick();
    EXPECT_EQ(d->result(), 1);
    EXPECT_EQ(count(QStringLiteral("KalaId")), 0);
}

// ---- Continuous creation ----

TEST_P(KalaNETest, ContinuousModeCreatesTwoItemsOfOneSectionWithTheNextCode)
{
    auto d = ready(true);
    EXPECT_EQ(d->cxKalaCode->text(), QStringLiteral("10-001-00000001"));
    d->cxBarCode->setText(QStringLiteral("111"));
    d->K_PriceKh->setValue(Currency::fromUnits(10));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d->confirmClick();
        EXPECT_EQ(lastText(dialogs), QStringLiteral("کالاي جديد به درستي ايجاد شد."));
    }
    EXPECT_EQ(d->result(), 0); // stays open
    EXPECT_EQ(d->cxKalaCode->text(), QStringLiteral("10-001-00000002"));
    EXPECT_TRUE(d->cxBarCode->text().isEmpty());
    EXPECT_EQ(d->K_PriceKh->value(), Currency());
    EXPECT_EQ(d->sectionCode(), kMilkSection); // kept
    EXPECT_EQ(d->focusWidget(), d->cxKalaName);
    d->cxKalaName->setText(QStringLiteral("شیر پرچرب"));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d->confirmClick();
    }
    EXPECT_EQ(count(QStringLiteral("KalaId"), QStringLiteral("K_GI = '10001'")), 2);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT K_Name1 FROM KalaId WHERE K_Code = '10-001-00000002'")).toString(),
        QStringLiteral("شیر پرچرب"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Barcode FROM KalaId WHERE K_Code = '10-001-00000001'")).toString(),
        QStringLiteral("111"));
    EXPECT_EQ(count(QStringLiteral("Inventory"), QStringLiteral("A_Code = '001'")), 2);
}

// Stands in for a section whose serials run out after its first item; restores the real procedure.
class FullAfterOneItem
{
public:
    FullAfterOneItem() : m_real(*engine::procedures().procedure(QStringLiteral("Last_Kala_Code")))
    {
        engine::procedures().add(
            QStringLiteral("Last_Kala_Code"), [real = m_real](engine::ProcedureContext& ctx) {
                if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM KalaId")).toInt() == 0)
                    return real(ctx);
                ctx.setOutput(QStringLiteral("RETURN_VALUE"), QStringLiteral("00000000"));
                return 0;
            });
    }
    ~FullAfterOneItem() { engine::procedures().add(QStringLiteral("Last_Kala_Code"), m_real); }

private:
    engine::Procedure m_real;
};

TEST_P(KalaNETest, AFullSectionAfterACreationClearsTheWholeDialog)
{
    FullAfterOneItem full;
    auto d = ready(true);
    ASSERT_EQ(d->cxKalaCode->text(), QStringLiteral("10-001-00000001"));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    d->confirmClick();
    const QStringList t = texts(dialogs);
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[1],
              QStringLiteral("کد کالاي مورد نظر از حد مجاز بيشتر شده است. ديگر نميتوانيد در اين بخش کالايي "
                             "ايجاد کنيد"));
    EXPECT_EQ(count(QStringLiteral("KalaId")), 1);
    EXPECT_TRUE(d->groupCode().isEmpty());
    EXPECT_TRUE(d->sectionCode().isEmpty());
    EXPECT_TRUE(d->cxKalaCode->text().isEmpty());
    EXPECT_TRUE(d->cxKalaName->text().isEmpty());
    EXPECT_EQ(d->unit1Code(), 0);
    EXPECT_EQ(d->focusWidget(), d->LookupGroup);
}

TEST_P(KalaNETest, ANewKalaRefusalMovesTheFocusToItsBox)
{
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("موجود"),
            {{QStringLiteral("K_CodeFani"), QStringLiteral("F1")},
             {QStringLiteral("Barcode"), QStringLiteral("B1")},
             {QStringLiteral("K_CodeUser"), QStringLiteral("U1")}});
    struct Case {
        const char* what;
        std::function<void(TFKala_NE&)> change;
        std::function<QWidget*(TFKala_NE&)> focus;
    } cases[] = {
        {"name", [](TFKala_NE& d) { d.cxKalaName->setText(QStringLiteral("موجود")); },
         [](TFKala_NE& d) { return d.cxKalaName; }},
        {"code", [](TFKala_NE& d) { d.cxKalaCode->setText(QStringLiteral("10-001-00000001")); },
         [](TFKala_NE& d) { return d.cxKalaCode; }},
        {"technical code", [](TFKala_NE& d) { d.CxKalaCodeFani->setText(QStringLiteral("F1")); },
         [](TFKala_NE& d) { return d.CxKalaCodeFani; }},
        {"barcode", [](TFKala_NE& d) { d.cxBarCode->setText(QStringLiteral("B1")); },
         [](TFKala_NE& d) { return d.cxBarCode; }},
        {"user code", [](TFKala_NE& d) { d.CxKalaCodeUser->setText(QStringLiteral("U1")); },
         [](TFKala_NE& d) { return d.CxKalaCodeUser; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = ready(true);
        c.change(*d);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(d->createItem());
        EXPECT_EQ(d->focusWidget(), c.focus(*d));
        EXPECT_FALSE(d->cxKalaName->text().isEmpty()); // values kept
    }
    EXPECT_EQ(count(QStringLiteral("KalaId")), 1);
}

TEST_P(KalaNETest, EscapeAsksOnlyWhileTheCodeBoxHoldsACode)
{
    auto d = ready();
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        EXPECT_FALSE(d->pressEscape());
        EXPECT_EQ(lastText(dialogs),
                  QStringLiteral("تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"));
    }
    d->cxKalaCode->clear();
    EXPECT_TRUE(d->pressEscape()); // nothing asked
}

TEST_P(KalaNETest, EnterInTheSalePeriodConfirmsAndInTheConsumerPriceMovesToConfirm)
{
    auto d = ready();
    d->enterPressed(d->K_PriceFo2);
    EXPECT_EQ(d->focusWidget(), d->dxButton2);
    d->enterPressed(d->Cx_SalePeriod);
    EXPECT_EQ(d->result(), 1);
}

// ---- Proposals ----

TEST_P(KalaNETest, NameProposalCyclesThroughSixFormsStartingAtTheFourth)
{
    auto d = ready();
    const QString g = QStringLiteral("لبنیات");
    const QString s = QStringLiteral("شیر");
    struct Step {
        QString text;
        int caret;
    } steps[] = {
        {g + QStringLiteral("  ") + s, int(g.length()) + 1},
        {s + QStringLiteral("  ") + g, int(s.length()) + 1},
        {s + QStringLiteral(" ") + g + QStringLiteral(" "), int(s.length() + g.length()) + 2},
        {QStringLiteral(" ") + g + QStringLiteral(" ") + s, 0},
        {QStringLiteral(" ") + s + QStringLiteral(" ") + g, 0},
        {g + QStringLiteral(" ") + s + QStringLiteral(" "), int(s.length() + g.length()) + 2},
        {g + QStringLiteral("  ") + s, int(g.length()) + 1},
    };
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
    d->cxKalaName->setText(QStringLiteral(" کم چرب "));
    const QString g = QStringLiteral("لبنیات"), s = QStringLiteral("شیر"), n = QStringLiteral("کم چرب");
    const QString sp = QStringLiteral(" ");
    const QString expected[] = {g + sp + n + sp + s, g + sp + s + sp + n, n + sp + g + sp + s,
                                g + sp + n + sp + s};
    for (const QString& e : expected) {
        d->SChangeKalaNameClick();
        EXPECT_EQ(d->cxKalaDesc->text(), e);
    }
    TFKala_NE typed;
    typed.cxKalaDesc->setText(QStringLiteral("دستی"));
    typed.SChangeKalaNameClick();
    EXPECT_EQ(typed.cxKalaDesc->text(), QStringLiteral("دستی"));
}

TEST_P(KalaNETest, BarcodeProposalNeedsAMakerAndShowsTheMovementMessageWhenTheBoxIsDisabled)
{
    addMaker(QStringLiteral("12345678"), QStringLiteral("سازنده"));
    auto d = ready();
    d->selectMaker(QStringLiteral("12345678"));
    d->dxButton3Click();
    EXPECT_EQ(d->cxBarCode->text(), QStringLiteral("1234567800011"));
    EXPECT_EQ(d->CxKalaCodeUser->text(), QStringLiteral("1234567800011"));
    d->selectMaker(QString());
    d->LookupSazandeh->setEnabled(false);
    d->cxBarCode->clear();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d->dxButton3Click();
    EXPECT_TRUE(lastText(dialogs).startsWith(QStringLiteral("کالاي شما داراي کارکرد است")));
    EXPECT_TRUE(d->cxBarCode->text().isEmpty());
}

// ---- Shaping ----

TEST_P(KalaNETest, BusinessKindShapesPropertiesThicknessCaptionsAndPages)
{
    struct Case {
        int kind;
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
        d.applyBusinessKind(c.kind);
        EXPECT_EQ(!d.PProperty->isHidden(), c.properties > 0);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(!d.PropRow[size_t(i)]->isHidden(), i < c.properties) << i;
        EXPECT_EQ(!d.PThicknes->isHidden(), c.thickness);
        EXPECT_EQ(d.LBarCode->text() == QStringLiteral("شابک :"), c.isbn);
        EXPECT_EQ(d.Pages->isTabVisible(d.Pages->indexOf(d.PageOtherPrices)), c.otherPrices);
        EXPECT_EQ(d.Pages->isTabVisible(d.Pages->indexOf(d.PageSource)), c.source);
    }
}

TEST_P(KalaNETest, PackageUnitSettingOffHidesAndZeroesThePackage)
{
    auto d = ready();
    d->selectUnit2(2);
    d->cxCurrencyEdit1->setValue(12);
    d->applyPackageUnitSetting(false);
    EXPECT_TRUE(d->PPackage->isHidden());
    EXPECT_EQ(d->unit2Code(), 0);
    EXPECT_DOUBLE_EQ(d->cxCurrencyEdit1->value(), 0);
}

TEST_P(KalaNETest, HeadOfficeOutletOffersOnlyOwnGroupsForANewItem)
{
    addGroup(QStringLiteral("95"), QStringLiteral("خودی"));
    TFKala_NE fresh;
    fresh.OutletWithHeadOffice = true;
    fresh.FormInit();
    EXPECT_EQ(fresh.LookupGroup->count(), 1);
    TFKala_NE edit;
    edit.OutletWithHeadOffice = true;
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
        CurrentAccess.F_Unit = {TypeItem::TI_Edit};
        auto d = ready();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d->SP_UnitClick();
        EXPECT_TRUE(
            lastText(dialogs).startsWith(QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد")));
    }
    EXPECT_EQ(count(QStringLiteral("Unit1")), 2);
}

TEST_P(KalaNETest, CreatedUnitIsListed)
{
    auto d = ready();
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& dialog) {
        auto* form = dynamic_cast<TFShareForm*>(&dialog);
        EXPECT_NE(form, nullptr);
        if (!form)
            return 0;
        form->page<Tb_Unit>()->NAME_UNIT->setText(QStringLiteral(" بسته "));
        return MrShareAccept;
    });
    dialogs.answer(MrOk);
    d->SP_UnitClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("واحد جديد با موفقيت ايجاد شد"));
    EXPECT_EQ(count(QStringLiteral("Unit1"), QStringLiteral("Name = 'بسته'")), 1);
    EXPECT_GE(d->LookupUnit1->findText(QStringLiteral("بسته")), 0);
}

TEST_P(KalaNETest, DuplicateUnitNameIsRefused)
{
    auto d = ready();
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& dialog) {
        auto* form = dynamic_cast<TFShareForm*>(&dialog);
        if (!form)
            return 0;
        form->page<Tb_Unit>()->NAME_UNIT->setText(QStringLiteral("عدد"));
        return MrShareAccept;
    });
    dialogs.answer(MrOk);
    d->SP_UnitClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("نام واحد نمي توان تکراري باشد"));
    EXPECT_EQ(count(QStringLiteral("Unit1")), 2);
}

// ---- Warehouses ----

auto warehouseAnswer(const QString& name, int control, const QString& keeper = {})
{
    return confirmWith<goods::TFAnbarId_NE>([=](goods::TFAnbarId_NE& d) {
        d.Edit1->setText(name);
        d.setControlIndex(control);
        if (!keeper.isEmpty())
            d.setKeeper(keeper);
    });
}

TEST_P(KalaNETest, WarehouseCreatedWithGoodsAsksAndTicksEveryWarehouse)
{
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("موجود"));
    addPersonnel(QStringLiteral("100001"), QStringLiteral("رضايي"));
    auto d = ready();
    addWarehouse(QStringLiteral("002"), QStringLiteral("فرعی"));
    d->openAnbarList();
    d->setAnbarTicked(QStringLiteral("001"), false);
    ScriptedDialogs dialogs;
    dialogs.answer(warehouseAnswer(QStringLiteral("جدید"), 0, QStringLiteral("100001")));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    d->NewAnbarClick();
    const QStringList t = texts(dialogs);
    ASSERT_GE(t.size(), 3);
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("انبار جديد به درستي ايجاد شد\rآيا")));
    EXPECT_EQ(count(QStringLiteral("Inventory")), 1);
    EXPECT_EQ(d->anbarCount(), 3);
    EXPECT_EQ(d->anbarList().count(QLatin1Char(',')), 2); // all three ticked, also the unticked one
}

TEST_P(KalaNETest, WarehouseCreatedWithoutGoodsOnlyTellsSo)
{
    addPersonnel(QStringLiteral("100001"), QStringLiteral("رضايي"));
    auto d = ready();
    ScriptedDialogs dialogs;
    dialogs.answer(warehouseAnswer(QStringLiteral("جدید"), 0, QStringLiteral("100001")));
    dialogs.answer(MrOk);
    d->NewAnbarClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("انبار جديد به درستي ايجاد شد"));
    EXPECT_EQ(d->anbarCount(), 2);
}

TEST_P(KalaNETest, StockControlOverANegativeStockRowIsRefused)
{
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("موجود"));
    year->exec(QStringLiteral(
        "INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('001', '10-001-00000001', -1)"));
    addPersonnel(QStringLiteral("100001"), QStringLiteral("رضايي"));
    auto d = ready();
    ASSERT_TRUE(d->locateAnbar(QStringLiteral("001")));
    ScriptedDialogs dialogs;
    dialogs.answer(warehouseAnswer(QStringLiteral("مرکزی"), 1, QStringLiteral("100001")));
    dialogs.answer(MrOk);
    d->EditAnbarClick();
    EXPECT_TRUE(
        lastText(dialogs).startsWith(QStringLiteral("اين انبار حاوي کالايي با موجودي منفي مي باشد.")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CtrlMojodi FROM AnbarId WHERE A_Code = '001'")).toInt(), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT M_PCode FROM AnbarId WHERE A_Code = '001'")).isNull());
}

TEST_P(KalaNETest, KeeperChangeIsKeptTogetherWithAControlChange)
{
    addPersonnel(QStringLiteral("100001"), QStringLiteral("رضايي"));
    addPersonnel(QStringLiteral("100002"), QStringLiteral("کريمي"));
    year->exec(QStringLiteral("UPDATE AnbarId SET M_PCode = '100001' WHERE A_Code = '001'"));
    auto d = ready();
    ASSERT_TRUE(d->locateAnbar(QStringLiteral("001")));
    ScriptedDialogs dialogs;
    dialogs.answer(warehouseAnswer(QStringLiteral("مرکزی نو"), 1, QStringLiteral("100002")));
    dialogs.answer(MrOk);
    d->EditAnbarClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("مشخصات انبار عوض شد"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CtrlMojodi FROM AnbarId WHERE A_Code = '001'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT M_PCode FROM AnbarId WHERE A_Code = '001'")).toString(),
              QStringLiteral("100002"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT A_Name FROM AnbarId WHERE A_Code = '001'")).toString(),
              QStringLiteral("مرکزی نو"));
    EXPECT_TRUE(d->anbarTicked(QStringLiteral("001")));
}

// ---- Tax catalogue ----

TEST_P(KalaNETest, TaxCatalogueFiltersByEveryWordAndChoosingTakesIdNameAndRate)
{
    TFDM2 dm2;
    dm2.OpenLocalStore();
    ASSERT_TRUE(dm2.LocalStoreOpen());
    FDM2 = &dm2;
    QSqlQuery q(dm2.FDConnection1());
    ASSERT_TRUE(
        q.exec(QStringLiteral("INSERT INTO TaxKalaExcel (ID, Taxable, Tax, \"Desc\") VALUES "
                              "('2710000001', 1, 10, 'Milk Low Fat'), ('2710000002', 0, 0, 'milk full'), "
                              "('2710000003', 1, 9, 'Bread')")));
    auto d = ready();
    d->Ed_TaxRate->setEnabled(true);
    d->openTaxCatalogue();
    EXPECT_FALSE(d->PTax->isHidden());
    struct Case {
        const char* typed;
        int shown;
    } cases[] = {{"", 3}, {"MILK", 2}, {"fat milk", 1}, {"tea", 0}};
    for (const Case& c : cases) {
        d->Cx_TKala->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(d->taxCatalogueShown(), c.shown) << c.typed;
    }
    d->Cx_TKala->setText(QStringLiteral("fat"));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_TRUE(d->chooseTaxRow(0));
    FDM2 = nullptr;
    EXPECT_EQ(lastText(dialogs), QStringLiteral("انتساب شناسه کالا بدرستی انجام شد ."));
    EXPECT_EQ(d->Cx_TaxCode->text(), QStringLiteral("2710000001"));
    EXPECT_EQ(d->Cx_TaxName->text(), QStringLiteral("Milk Low Fat"));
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
    const QString path = ws->appFolder + QStringLiteral("/big.png");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(51201, 'x'));
    f.close();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(d->loadPicture(path));
    EXPECT_EQ(lastText(dialogs), QStringLiteral("حجم فایل انتخابی باید کمتر از 50 K باشد"));
    EXPECT_TRUE(d->Image1->isEmpty());
}

TEST_P(KalaNETest, WebShopSizesLimitThePictureOnlyWhenTheShopHasSettings)
{
    auto d = ready();
    const QString path = ws->appFolder + QStringLiteral("/shop.png");
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::white); // a new image's pixels are whatever the memory held: the file's size would vary
    picture.save(path);
    ScriptedDialogs dialogs;
    EXPECT_TRUE(d->loadPicture(path)); // no web-shop settings row: any size
    EXPECT_FALSE(d->Image1->isEmpty());
    const struct {
        int height, width;
        bool accepted;
    } cases[] = {{200, 300, true}, {199, 300, false}, {200, 299, false}, {0, 100, false}, {0, 0, true}};
    for (const auto& c : cases) {
        year->exec(QStringLiteral("DELETE FROM Options_WebStore"));
        year->exec(QStringLiteral("INSERT INTO Options_WebStore (ws_KalaHeight, ws_KalaWidth) VALUES (:H, :W)"),
                       {{QStringLiteral("H"), c.height}, {QStringLiteral("W"), c.width}});
        if (!c.accepted)
            dialogs.answer(MrOk);
        EXPECT_EQ(d->loadPicture(path), c.accepted) << c.height << "x" << c.width;
        EXPECT_EQ(d->Image1->isEmpty(), !c.accepted) << c.height << "x" << c.width;
        if (!c.accepted)
            EXPECT_EQ(lastText(dialogs), QStringLiteral("سايز تصوير انتخابي با اندازه هاي تعيين شده در تنظيمات وب "
                                                         "سايت فروشگاهي مطابقت ندارد"));
    }
}

TEST_P(KalaNETest, LatinBoxesAskForTheEnglishLayoutWhileTheyHaveTheFocus)
{
    auto d = ready();
    for (QWidget* box : {static_cast<QWidget*>(d->CxKalaName2), static_cast<QWidget*>(d->CxKalaCodeFani)}) {
        platform::KeyboardLayout::activate(kPersianKeyboardLayout);
        QFocusEvent in(QEvent::FocusIn);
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
    if (GetParam() != EngineKind::Sqlite)
        GTEST_SKIP() << "one screenshot is enough";
    auto d = ready();
    d->resize(1000, 720);
    d->show();
    // Beside the test program, in the build folder (the fixture's current folder is temporary).
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("TFKala_NE.png"));
    EXPECT_TRUE(d->grab().save(file));
    d->hide();
    EXPECT_TRUE(QFile::exists(file));
}

OUTLET_ON_ALL_ENGINES(KalaNETest);

} // namespace
