// The additions-and-deductions picker and its amount page on both engines: the eight kinds as data, adding,
// editing and removing chosen rows with the running total, the duplicate refusal and a row deleted at
// another workstation.
#include "InvoiceFormsFixture.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/OuPicker.h"
#include "invoices/OuKinds.h"
#include "invoices/UF_OU_SelectOU.h"
#include "invoices/USearchOu.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

const QString kMessage = u"TMsgDlgForm"_s;

class USearchOuTest : public InvoiceFormsFixture
{
protected:
    void SetUp() override
    {
        InvoiceFormsFixture::SetUp();
        header = newHeader();
        transport = define(1, 1, u"هزينه حمل"_s);
        insurance = define(1, 1, u"بيمه بار"_s);
        define(1, 0, u"تخفيف نقدي"_s);     // a sales deduction
        define(0, 1, u"هزينه حمل خريد"_s); // a purchase addition
        exec(uR"sql(INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive)
            VALUES (1, 1, '40020001', 'غير فعال', 0))sql"_s);
    }
    void TearDown() override
    {
        picker.reset();
        InvoiceFormsFixture::TearDown();
    }

    void open(int nJadval = 111, double documentAmount = 1'000'001, double chosen = 0)
    {
        picker = std::make_unique<TFSearchOu>();
        OuPickRequest r;
        r.tmpFactorId = header;
        r.nJadval = nJadval;
        r.documentAmount = rials(documentAmount);
        r.chosenTotal = rials(chosen);
        r.availableCaption = u"موارد موجود"_s;
        r.chosenCaption = u"موارد انتخاب شده"_s;
        picker->Open(r);
        picker->RefreshChosen();
    }
    // Answers the amount page with a description and an amount typed, accepted by its button.
    static testsupport::ScriptedModalRunner::Answer typed(const QString& desc, const QString& amount,
                                                          QStringList* title = nullptr)
    {
        return [=](QDialog& d) {
            auto& page = dynamic_cast<TF_OU_SelectOU&>(d);
            if (title)
                *title << page.windowTitle() << page.LbNameOu->text() << page.LbAccOu->text()
                       << page.EdDescOu->text();
            if (!desc.isNull())
                page.EdDescOu->setText(desc);
            page.EdPriceOU->setText(amount);
            page.dxButton1Click();
            return page.result();
        };
    }
    qint64 afzayandeh()
    {
        return scalar(uR"sql(SELECT Sum_Afzayandeh FROM TmpHFactor WHERE Id = :H)sql"_s, {{u"H"_s, header}})
            .toLongLong();
    }
    QString lastMessage(ScriptedDialogs& d)
    {
        return d.shown().empty() ? QString() : d.shown().back().labels.join(u'\n');
    }

    qint64 header = 0, transport = 0, insurance = 0;
    std::unique_ptr<TFSearchOu> picker;
};

TEST_P(USearchOuTest, TheEightKindsAreOneTableOfData)
{
    struct Expected {
        int code, useType, kind;
        bool income;
        int formType;
    } expected[] = {{100, 0, 0, true, 3}, {101, 0, 1, false, 1}, {110, 1, 0, false, 2}, {111, 1, 1, true, 0},
                    {120, 2, 0, true, 7}, {121, 2, 1, false, 5}, {130, 3, 0, false, 6}, {131, 3, 1, true, 4}};
    int count = 0;
    invoices::AllOuKinds(&count);
    EXPECT_EQ(count, int(std::size(expected)));
    for (const Expected& e : expected) {
        const invoices::OuKind* k = invoices::FindOuKind(e.code);
        ASSERT_NE(k, nullptr) << e.code;
        EXPECT_EQ(k->useType, e.useType) << e.code;
        EXPECT_EQ(k->kind, e.kind) << e.code;
        EXPECT_EQ(k->income, e.income) << e.code;
        EXPECT_EQ(k->formOuType, e.formType) << e.code;
        EXPECT_EQ(k->nJadval, 100 + 10 * e.useType + e.kind) << e.code;
    }
    // Only the two sales-return edit captions differ from the add captions.
    EXPECT_EQ(invoices::FindOuKind(130)->editCaption, u"برگشتِ مواردِ کسر شونده از مبلغ فاکتور فروش"_s);
    EXPECT_EQ(invoices::FindOuKind(131)->addCaption, u"برگشتِ مواردِ اضافه شونده بر مبلغ فاکتور فروش"_s);
    EXPECT_EQ(invoices::FindOuKind(99), nullptr);
    // The picker lists the active definitions of its kind only.
    for (const auto& [code, listed] : {std::pair{111, 2}, {110, 1}, {101, 1}, {131, 0}}) {
        open(code);
        EXPECT_EQ(picker->AvailableCount(), listed) << code;
    }
}

TEST_P(USearchOuTest, PercentOfTheDocumentRoundsToWholeRialsHalvesToEven)
{
    const struct {
        double amount, percent, expected;
    } cases[] = {
        {1'000'001, 12.5, 125'000}, {5, 50, 2}, {7, 50, 4}, {1'000, 0.5, 5}, {999, 100, 999}, {3, 50, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(invoices::PercentOfAmount(rials(c.amount), c.percent), rials(c.expected))
            << c.amount << " at " << c.percent;
    TF_OU_SelectOU page;
    const struct {
        double factor, percent;
        const char* before;
        const char* after;
    } buttons[] = {{1'000'001, 12.5, "7", "125000"}, {0, 12.5, "7", "7"}, {1'000'001, 0, "7", "7"}};
    for (const auto& b : buttons) {
        page.SetFactorPrice(rials(b.factor));
        page.RzSpinEdit2->setValue(b.percent);
        page.EdPriceOU->setText(QString::fromUtf8(b.before));
        page.SpeedButton2Click();
        EXPECT_EQ(page.Price(), rials(QString::fromUtf8(b.after).toDouble())) << b.factor << " " << b.percent;
    }
}

TEST_P(USearchOuTest, AmountPageAcceptsADescriptionAndAnAmountAboveZero)
{
    const struct {
        const char* desc;
        const char* amount;
        const char* message; // empty: accepted
    } cases[] = {
        {"  ", "500", "شرحي را که ميخواهيد در سند حسابداري ثبت گردد ، وارد نماييد"},
        {"حمل", "0", "مبلغ را وارد کنيد"},
        {"حمل", "abc", "مبلغ را وارد کنيد"},
        {"حمل", "500", ""},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        const bool refused = *c.message != 0;
        if (refused)
            dialogs.answer(1);
        TF_OU_SelectOU page;
        page.EdDescOu->setText(QString::fromUtf8(c.desc));
        page.EdPriceOU->setText(QString::fromUtf8(c.amount));
        page.dxButton1Click();
        EXPECT_EQ(page.result(), refused ? 0 : int(QDialog::Accepted)) << c.desc << c.amount;
        if (refused) {
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].labels.join(u'\n'), QString::fromUtf8(c.message));
        }
    }
}

TEST_P(USearchOuTest, AddingEditingAndRemovingKeepTheRunningTotalAndTheHeader)
{
    open(111, 1'000'001, 100);
    ASSERT_TRUE(picker->LocateAvailable(transport));
    ScriptedDialogs dialogs;
    QStringList shown;
    dialogs.answer(typed(QString(), u"500"_s, &shown));
    dialogs.answer(1); // the message
    picker->AddClick();
    const QString accName =
        scalar(uR"sql(SELECT LTRIM(RTRIM(Acc_Name)) FROM Accounting_Code WHERE Acc_Code = '40020001')sql"_s)
            .toString();
    EXPECT_EQ(shown, (QStringList{u"مواردِ اضافه شونده بر مبلغ فاکتور فروش"_s, accName, u"40020001"_s,
                                  u"هزينه حمل"_s}))
        << shown.join(u" | ").toStdString();
    EXPECT_EQ(lastMessage(dialogs), u"کسري يا اضافي مورد نظر به درستي به فاکتور اضافه شد"_s);
    EXPECT_EQ(picker->M_KOL_ANTEKHB(), rials(600));
    ASSERT_EQ(picker->ChosenCount(), 1);
    EXPECT_EQ(afzayandeh(), 5'000'000);

    // 500 -> 800 raises the total by 300; the header follows.
    const qint64 row =
        scalar(uR"sql(SELECT RowID FROM TmpFOU WHERE H_Id = :H)sql"_s, {{u"H"_s, header}}).toLongLong();
    ASSERT_TRUE(picker->LocateChosen(row));
    dialogs.answer(typed(u"هزينه حمل تا انبار"_s, u"800"_s));
    dialogs.answer(1);
    picker->EditClick();
    EXPECT_EQ(lastMessage(dialogs), u"اطلاعات مورد نظر به درستي اصلاح شد"_s);
    EXPECT_EQ(picker->M_KOL_ANTEKHB(), rials(900));
    EXPECT_EQ(afzayandeh(), 8'000'000);
    EXPECT_EQ(
        scalar(uR"sql(SELECT OU_SanadDesc FROM TmpFOU WHERE RowID = :R)sql"_s, {{u"R"_s, row}}).toString(),
        u"هزينه حمل تا انبار"_s);

    // Removing it lowers the total by 800; No keeps it.
    ASSERT_TRUE(picker->LocateChosen(row));
    dialogs.answer(MrNo);
    picker->RemoveClick();
    EXPECT_EQ(picker->ChosenCount(), 1);
    dialogs.answer(MrYes);
    picker->RemoveClick();
    EXPECT_EQ(picker->ChosenCount(), 0);
    EXPECT_EQ(picker->M_KOL_ANTEKHB(), rials(100));
    EXPECT_EQ(afzayandeh(), 0);
}

TEST_P(USearchOuTest, SameItemWithTheSameDescriptionIsRefusedWithTheErrorNumber)
{
    open();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(picker->LocateAvailable(transport));
    dialogs.answer(typed(QString(), u"500"_s));
    dialogs.answer(1);
    picker->AddClick();
    ASSERT_TRUE(picker->LocateAvailable(transport));
    dialogs.answer(typed(QString(), u"700"_s));
    dialogs.answer(1);
    picker->AddClick();
    EXPECT_TRUE(
        lastMessage(dialogs).startsWith(u"مورد  انتخاب شده با همين شرح  قبلاً يکبار انتخاب شده است\n"_s))
        << lastMessage(dialogs).toStdString();
    EXPECT_EQ(picker->M_KOL_ANTEKHB(), rials(500));
    // Another description of the same item is a second row.
    ASSERT_TRUE(picker->LocateAvailable(transport));
    dialogs.answer(typed(u"هزينه حمل برگشت"_s, u"700"_s));
    dialogs.answer(1);
    picker->AddClick();
    EXPECT_EQ(picker->ChosenCount(), 2);
    EXPECT_EQ(picker->M_KOL_ANTEKHB(), rials(1200));
    EXPECT_EQ(afzayandeh(), 12'000'000);
}

TEST_P(USearchOuTest, RowDeletedMeanwhileIsNotWritten)
{
    open();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(picker->LocateAvailable(insurance));
    dialogs.answer(typed(QString(), u"500"_s));
    dialogs.answer(1);
    picker->AddClick();
    ASSERT_EQ(picker->ChosenCount(), 1);
    // Another workstation removes the row while the amount page is open.
    dialogs.answer([this](QDialog& d) {
        exec(uR"sql(DELETE FROM TmpFOU WHERE H_Id = :H)sql"_s, {{u"H"_s, header}});
        auto& page = dynamic_cast<TF_OU_SelectOU&>(d);
        page.EdPriceOU->setText(u"800"_s);
        page.dxButton1Click();
        return page.result();
    });
    dialogs.answer(1);
    picker->EditClick();
    EXPECT_EQ(lastMessage(dialogs), u"مورد اصلاح شما در شبکه حذف شده است"_s);
    EXPECT_EQ(picker->M_KOL_ANTEKHB(), rials(500));
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM TmpFOU)sql"_s).toInt(), 0);
}

TEST_P(USearchOuTest, EmptyListsDoNothingAndF2DefinesThroughTheCompanyFolder)
{
    open(131); // no definitions of sales-return additions
    ScriptedDialogs dialogs;
    picker->AddClick();
    picker->EditClick();
    picker->RemoveClick();
    EXPECT_TRUE(dialogs.shown().empty());
    QVariantList args;
    RegisterFormOperation(u"NewOUDefinition"_s, [&](const QVariantList& a) {
        args = a;
        define(3, 1, u"برگشتِ هزينه حمل"_s);
        return QVariant(1);
    });
    picker->NewItemClick();
    UnregisterForm(u"NewOUDefinition"_s);
    EXPECT_EQ(args, (QVariantList{131, u"FSearchOu"_s}));
    EXPECT_EQ(picker->AvailableCount(), 1); // listed, not added
    EXPECT_EQ(picker->ChosenCount(), 0);
}

TEST_P(USearchOuTest, OpenersReachThePickerThroughItsContract)
{
    ScriptedDialogs dialogs;
    dialogs.answer([this](QDialog& d) {
        auto& p = dynamic_cast<TFSearchOu&>(d);
        EXPECT_EQ(p.P_T_KOL->text(), u"موجود"_s);
        EXPECT_EQ(p.AvailableCount(), 2);
        p.SetM_KOL_ANTEKHB(p.M_KOL_ANTEKHB() + rials(5));
        return 2;
    });
    OuPickRequest r;
    r.tmpFactorId = header;
    r.nJadval = 111;
    r.chosenTotal = rials(10);
    r.availableCaption = u"موجود"_s;
    const OuPickAnswer a = PickInvoiceAdditions(r);
    EXPECT_TRUE(a.available);
    EXPECT_EQ(a.chosenTotal, rials(15));
}

OUTLET_ON_FORM_ENGINES(USearchOuTest);

} // namespace
