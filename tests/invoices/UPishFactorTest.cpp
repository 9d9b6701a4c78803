// The draft entry form on both engines: the save checks as one table, a cancelled header dialog writes
// nothing, a save numbers the document and starts the next, "#" entries add to the item's line, the
// repeated-item rule "N" rewrites the line, the tax box through the one tax routine, an inquiry without
// additions, and closing with lines (the question of each kind, the idle lock).
#include "ItemDetailsFixture.h"

#include "core/data/UDM2.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "invoices/UPishFactor.h"
#include "server/documents/DraftKinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
namespace docs = server::documents;

namespace
{

class UPishFactorTest : public ItemDetailsFixture
{
protected:
    void SetUp() override
    {
        ItemDetailsFixture::SetUp();
        if (HasFatalFailure())
            return;
        FDM2 = &dm2;
        savedBegin = FDM0->BeginYearDate;
        savedEnd = FDM0->EndYearDate;
        FDM0->BeginYearDate = QDateTime(QDate::currentDate().addDays(-100), QTime());
        FDM0->EndYearDate = QDateTime(QDate::currentDate().addDays(200), QTime());
        exec(
            uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES (:C, 'خريدار', 4, '103'))sql"_s,
            {{u"C"_s, kParty}});
    }
    void TearDown() override
    {
        form.reset();
        if (FDM0) {
            FDM0->BeginYearDate = savedBegin;
            FDM0->EndYearDate = savedEnd;
        }
        FDM2 = nullptr;
        ItemDetailsFixture::TearDown();
    }

    TFPishFactor& open(docs::Type_Draft kind = docs::SDK_PishFactorForosh)
    {
        form.reset();
        FDM1->Selected_DraftKind = ::Type_Draft(int(kind));
        form = std::make_unique<TFPishFactor>();
        form->SelectWarehouse(kCtrl);
        return *form;
    }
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
        form->cxTextEdit1->setText(text);
        form->SearchEntered();
    }
    double lineQty(const QString& kCode)
    {
        return scalar(u"SELECT SUM(K_Qty1) FROM TmpDFactor WHERE Id = :Id AND K_Code = :K"_s,
                      {{u"Id"_s, form->TmpDraftID}, {u"K"_s, kCode}})
            .toDouble();
    }
    qint64 count(const QString& sql, const engine::Params& p = {}) { return scalar(sql, p).toLongLong(); }
    void priceLines(double rials)
    {
        exec(u"UPDATE TmpDFactor SET Price = :P WHERE Id = :Id"_s,
             {{u"P"_s, money(rials)}, {u"Id"_s, form->TmpDraftID}});
    }

    TFDM2 dm2;
    QDateTime savedBegin, savedEnd;
    std::unique_ptr<TFPishFactor> form;
};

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
    const qint64 first = f.TmpDraftID;
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& page = *static_cast<TFShareForm&>(d).page<Tb_PreFactor>();
        EXPECT_EQ(page.cxTextEdit1->text(), u"خريدار نمونه"_s); // preset from the party
        page.cxTextEdit3->setText(u"شش ماه"_s);
        return 1;
    });
    dialogs.answer(MrOk); // the saved message
    f.Save(false);
    ASSERT_EQ(messages(dialogs).size(), 2u);
    EXPECT_EQ(messages(dialogs)[1], plain(TFPishFactor::SavedText(f.kindInfo(), 1)));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Draft H JOIN H_PreFactor P ON P.D_Id = H.Id
                           WHERE H.D_Kind = '1' AND H.D_Type = '1' AND H.NuDraft = 1 AND H.Items = 2
                             AND P.Customer_Title = 'خريدار نمونه' AND P.GarantySharayet = 'شش ماه'
                             AND P.KindOfBalance = 'بصورت نقدي' AND H.Exporter = 'APP')sql"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, first}}), 0);
    EXPECT_NE(f.TmpDraftID, first);
    EXPECT_EQ(f.Edit1->text(), u"2"_s);
    EXPECT_EQ(f.Warehouse(), kCtrl); // the warehouse stays
    EXPECT_EQ(f.CodeTarafHesabType, Ct_NonSelected);
}

TEST_P(UPishFactorTest, HashEntryAddsToTheItemsLine)
{
    TFPishFactor& f = open();
    entry(kUnit + u"#3"_s);
    entry(kUnit + u"#2"_s);
    EXPECT_EQ(lineQty(kUnit), 5);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id"_s, {{u"Id"_s, f.TmpDraftID}}), 1);
}

TEST_P(UPishFactorTest, RepeatedItemRuleNRewritesTheLine)
{
    CoOptions.RepeatedItemAction = 1; // "N"
    TFPishFactor& f = open();
    ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 3));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // "already chosen: change the values"
    dialogs.answer([](QDialog& d) {
        auto& picker = static_cast<TFSelectKala&>(d);
        EXPECT_EQ(picker.CxQuantity->value(), 3); // the existing line's values
        picker.CxQuantity->setValue(7);
        picker.CxUnitPrice->setValue(Currency::fromRaw(25000000));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(f.EnterItem(kUnit));
    EXPECT_EQ(lineQty(kUnit), 7);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id"_s, {{u"Id"_s, f.TmpDraftID}}), 1);
}

TEST_P(UPishFactorTest, TaxBoxUsesTheOneTaxRoutine)
{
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
    f.ApplyTaxChoice();
    EXPECT_EQ(tax(kUnit), 99 * 10000); // 9% of 1,111 is 99.99, truncated
    EXPECT_EQ(tax(kBoxed), 0);         // not a taxable item
    f.Chk_AutoCalcTax->setChecked(false);
    f.ApplyTaxChoice();
    EXPECT_EQ(tax(kUnit), 0);
    EXPECT_EQ(
        scalar(u"SELECT Sum_Tax FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, f.TmpDraftID}}).toLongLong(),
        0);
}

TEST_P(UPishFactorTest, InquiryOpensNoAdditionsList)
{
    TFPishFactor& inquiry = open(docs::SDK_EstelameKharid);
    inquiry.SetParty(party());
    {
        ScriptedDialogs dialogs;
        inquiry.OpenAdditions(true);
        inquiry.OpenAdditions(false);
        EXPECT_TRUE(dialogs.shown().empty());
    }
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
    const std::vector<Case> cases{{docs::SDK_PishFactorForosh, u"پيش فاكتور فروش شما"_s},
                                  {docs::SDK_PishFactorKharid, u"پيش فاكتور خريد شما"_s},
                                  {docs::SDK_SefaresheForosh, u"سفارش فروش شما"_s},
                                  {docs::SDK_EstelameKharid, u"استعلام خريد شما"_s},
                                  {docs::SDK_RequestKhaid, u"درخواست خريدشما"_s}}; // joined without a blank
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        TFPishFactor& f = open(c.kind);
        ASSERT_TRUE(f.InsertBarcodeReaderValueIntoTemp(kUnit, 1));
        const qint64 tmp = f.TmpDraftID;
        dm2.CanBeLock = true;
        {
            ScriptedDialogs dialogs;
            dialogs.answer(MrNo);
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
    dm2.AutoLock = true;
    ScriptedDialogs dialogs;
    EXPECT_TRUE(f.FormClose());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(lineQty(kUnit), 1);
    dm2.AutoLock = false;
}

INSTANTIATE_TEST_SUITE_P(Engines, UPishFactorTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
