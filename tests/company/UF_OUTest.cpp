// The definition page of the dialog of one invoice addition or deduction.
#include "company/UF_OU.h"

#include "core/TestWorkstation.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/FormRegistry.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Ends in a vowel mark that belongs to the word. A description written without the mark does not
// match it as a prefix.
const QString kReturnWord = u"برگشتِ"_s;

// The dialog gets its accounts from a fixed list, and the account picker is replaced by a function
// that counts its calls, notes the request and answers from the pick fields. A test sets those
// fields before it triggers the picker and reads the noted request afterwards.
class UF_OUTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        AccountPickerHook.publish([this](const AccountPickRequest& request, AccountPickAnswer& answer) {
            ++pickerCalls;
            digits = request.parentFirstDigits;
            view = request.view;
            // An empty pickCode plays the user who cancels the picker.
            answer.chosen = !pickCode.isEmpty();
            answer.accCode = pickCode;
            answer.accName = pickName;
            answer.accDesc = pickDesc;
        });
    }
    void TearDown() override
    {
        // The published function holds this fixture's address, so it is withdrawn before the
        // fixture ends.
        AccountPickerHook.withdraw();
        y.reset();
        ws.reset();
    }

    // Index 0 is the account 40020001 and index 1 is 40010004. CODE differs from Acc_CODE in both
    // rows, so a dialog that took the wrong column would give a wrong answer.
    static engine::ResultSet accounts()
    {
        engine::ResultSet r;
        r.columns = {u"CODE"_s, u"Acc_CODE"_s, u"Acc_Name"_s};
        r.rows = {{u"30001"_s, u"40020001"_s, u"سود سپرده"_s}, {u"30002"_s, u"40010004"_s, u"کرايه"_s}};
        return r;
    }

    // Sets the kind before handing over the accounts, the same order for all tests here.
    std::unique_ptr<TF_OU> dialog(TF_OU::TForm_OU_Type kind)
    {
        auto d = std::make_unique<TF_OU>();
        d->SetForm_OU_Type(kind);
        d->SetAccountList(accounts());
        return d;
    }

    static void chooseAccount(TF_OU& d, int index)
    {
        // No popup opens in the test, so the close-up handler is called by hand after the index is
        // set. The tests rely on that handler to write the code and extend the description.
        d.LU_AccName->setCurrentIndex(index);
        d.LU_AccNameCloseUp(index);
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    // Counts across the whole fixture, so a test with several cases has to reset it.
    int pickerCalls = 0;
    QStringList digits;
    // Starts as List, so that finding Tree later shows that the request really asked for it.
    AccountPickView view = AccountPickView::List;
    QString pickCode;
    QString pickName;
    QString pickDesc;
};

struct LayoutCase {
    TF_OU::TForm_OU_Type kind;
    const char* label;
};

// The titles are compared exactly. The two sales returns write the return word without its final
// vowel mark and the two purchase returns write it with the mark, so the texts must not be made
// uniform here alone.
const LayoutCase kLayouts[] = {
    {TF_OU::Ezafe_FO, "تعريف مواردِ اضافه شونده بر مبلغ فاکتور فروش"},
    {TF_OU::Ezafe_KH, "تعريف مواردِ اضافه شونده بر مبلغ فاکتور خريد"},
    {TF_OU::Kasre_FO, "تعريف مواردِ کسر شونده از مبلغ فاکتور فروش"},
    {TF_OU::Kasre_KH, "تعريف مواردِ کسر شونده از مبلغ فاکتور خريد"},
    {TF_OU::Ezafe_BFo, "تعريف برگشت مواردِ اضافه شونده بر مبلغ فاکتور فروش"},
    {TF_OU::Ezafe_BKh, "تعريف برگشتِ مواردِ اضافه شونده بر مبلغ فاکتور خريد"},
    {TF_OU::Kasre_BFo, "تعريف برگشت مواردِ کسر شونده از مبلغ فاکتور فروش"},
    {TF_OU::Kasre_BKh, "تعريف برگشتِ مواردِ کسر شونده از مبلغ فاکتور خريد"},
};

TEST_P(UF_OUTest, TheKindDecidesTitlesDescriptionRuleAndAutomaticCalculation)
{
    for (const LayoutCase& c : kLayouts) {
        auto d = dialog(c.kind);
        EXPECT_EQ(d->Label5->text(), QString::fromUtf8(c.label));
        // Additions to a sale and deductions from a purchase use the income list, the other two
        // the expense list. A return keeps the list of the kind it reverses: Ezafe_FO and
        // Ezafe_BFo both use income.
        const bool income = c.kind == TF_OU::Ezafe_FO || c.kind == TF_OU::Kasre_KH ||
                            c.kind == TF_OU::Ezafe_BFo || c.kind == TF_OU::Kasre_BKh;
        EXPECT_EQ(d->GroupBox1->title(),
                  income ? u" ليست درآمد هاي تعريف شده : "_s : u" ليست هزينه هاي تعريف شده : "_s)
            << c.label;
        const bool sales = c.kind == TF_OU::Ezafe_FO || c.kind == TF_OU::Kasre_FO;
        // isHidden() reads the widget's own setting. isVisible() would be false for all kinds,
        // because the dialog itself is never shown.
        EXPECT_EQ(d->PAuto->isHidden(), !sales) << c.label;
        EXPECT_EQ(d->Ch_Auto->isHidden(), !sales) << c.label;
        // Relies on the enum listing the four return kinds last, from Ezafe_BFo on. A new kind
        // added after them would be treated as a return.
        const bool isReturn = c.kind >= TF_OU::Ezafe_BFo;
        EXPECT_EQ(d->EdDesc->text().startsWith(kReturnWord), isReturn) << c.label;
        // The return word stays in front of the account name the lookup adds.
        chooseAccount(*d, 1);
        // The account name is added with a space behind it. On a return it also follows the return
        // word and a space, so the word remains the start of the text.
        EXPECT_EQ(d->EdDesc->text(), isReturn ? kReturnWord + u" کرايه "_s : u"کرايه "_s) << c.label;
        EXPECT_TRUE(d->cxRadioButton1->isChecked());
    }
}

// One attempt to accept the dialog. The fill function brings the dialog into the state under test,
// and pickerCalls counts the openings of the picker during both the filling and the accepting.
struct AcceptCase {
    const char* what;
    TF_OU::TForm_OU_Type kind;
    std::function<void(TF_OU&)> fill;
    const char* message; // null: accepted
    int pickerCalls;
};

TEST_P(UF_OUTest, AcceptChecksRunInOrder)
{
    const auto account = [](TF_OU& d) { chooseAccount(d, 0); };
    // The account is chosen first, because choosing it adds its name to the description. Setting
    // the text afterwards leaves exactly the text the case asks for.
    const auto withDesc = [](const char* text) {
        return [text](TF_OU& d) {
            chooseAccount(d, 0);
            d.EdDesc->setText(QString::fromUtf8(text));
        };
    };
    const auto automatic = [](bool percent, const char* value) {
        return [percent, value](TF_OU& d) {
            chooseAccount(d, 0);
            // Ticked before an option is chosen, since the options are disabled while the box is
            // clear.
            d.Ch_Auto->setChecked(true);
            (percent ? d.CXR1 : d.CXR2)->setChecked(true);
            if (percent)
                d.Cx_Percent->setValue(QString::fromLatin1(value).toDouble());
            else
                d.Cx_Price->setText(QString::fromLatin1(value));
        };
    };
    const auto permanent = [this](const char* code) {
        return [this, code](TF_OU& d) {
            d.cxPageControl2->setCurrentWidget(d.cxTabSheet2);
            // Set before the click, as the replaced picker answers from these fields during the
            // call.
            pickCode = QString::fromLatin1(code);
            pickName = pickCode.isEmpty() ? QString() : u"صندوق"_s;
            d.BtnTarafHesabClick();
        };
    };
    // Each case meets one refusal or none. The second leaves both the account and the description
    // empty and expects the account message, which fixes that the account is checked first. The
    // case without a permanent account counts two picker calls: one from its own click, and one
    // that accepting makes after the refusal.
    const AcceptCase cases[] = {
        {"no income chosen", TF_OU::Ezafe_FO, [](TF_OU& d) { d.EdDesc->setText(u"حمل"_s); },
         "لطفاً حساب مربوط به درآمد را انتخاب نماييد", 0},
        {"no expense chosen", TF_OU::Kasre_FO, [](TF_OU&) {}, "لطفاً حساب مربوط به هزينه را انتخاب نماييد", 0},
        {"a lookup whose code was cleared by opening it", TF_OU::Ezafe_KH,
         [](TF_OU& d) {
             chooseAccount(d, 0);
             // Opening the list clears the code while the box still has index 0 selected, so
             // accepting must go by the code and not by the selection.
             d.LU_AccNameDropDown();
         },
         "لطفاً حساب مربوط به هزينه را انتخاب نماييد", 0},
        {"no permanent account: the picker opens again", TF_OU::Ezafe_KH, permanent(""),
         "لطفاً حساب مربوط به آيتم کسر يا اضافه شونده را انتخاب نماييد", 2},
        {"no description of an addition", TF_OU::Ezafe_FO, withDesc("   "),
         "شرح پيش فرض سند مربوط به اين آيتم اضافات را وارد کنيد", 0},
        {"no description of a deduction", TF_OU::Kasre_KH, withDesc(""),
         "شرح پيش فرض سند مربوط به اين آيتم کسورات را وارد کنيد", 0},
        {"only the return word", TF_OU::Kasre_BFo, withDesc("برگشتِ "),
         "شرح پيش فرض سند مربوط به اين آيتم کسورات را وارد کنيد", 0},
        {"a return description without the return word", TF_OU::Ezafe_BKh, withDesc("حمل"),
         "شرح موارد برگشتي بايد با کلمه \"برگشتِ\" شروع شود", 0},
        {"automatic without a percent", TF_OU::Ezafe_FO, automatic(true, "0"), "درصد پيش فرض را مشخص نمائيد.",
         0},
        {"automatic without an amount", TF_OU::Kasre_FO, automatic(false, ""), "مبلغ پيش فرض را مشخص نمائيد",
         0},
        {"automatic with a negative amount", TF_OU::Kasre_FO, automatic(false, "-5"),
         "مبلغ پيش فرض را مشخص نمائيد", 0},
        {"automatic with neither option", TF_OU::Ezafe_FO,
         [](TF_OU& d) {
             chooseAccount(d, 0);
             d.Ch_Auto->setChecked(true);
             // An exclusive radio button cannot be unchecked by itself. Exclusivity is lifted for
             // the one line that clears it and then restored.
             d.CXR1->setAutoExclusive(false);
             d.CXR1->setChecked(false);
             d.CXR1->setAutoExclusive(true);
         },
         "مقدار پيش فرض را معين نمائيد.", 0},
        {"a sales addition of 12.5 percent", TF_OU::Ezafe_FO, automatic(true, "12.5"), nullptr, 0},
        {"a sales deduction of an amount", TF_OU::Kasre_FO, automatic(false, "1,500"), nullptr, 0},
        {"a return with its word", TF_OU::Ezafe_BFo, account, nullptr, 0},
        {"a permanent account", TF_OU::Kasre_KH, permanent("10010001"), nullptr, 1},
    };
    for (const AcceptCase& c : cases) {
        pickerCalls = 0;
        auto d = dialog(c.kind);
        c.fill(*d);
        ScriptedDialogs dialogs;
        // Only a refusal shows a message, so an accepted case gets no scripted answer and must end
        // with an empty list.
        if (c.message)
            dialogs.answer(MrOk);
        d->BtnOKClick();
        QStringList shown;
        for (const auto& s : dialogs.shown())
            shown << s.labels.join(u" | "_s);
        EXPECT_EQ(shown, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.what;
        // The handler is called without exec(), so a refused dialog still has its starting result
        // 0.
        EXPECT_EQ(d->result(), c.message ? 0 : int(MrOk)) << c.what;
        EXPECT_EQ(pickerCalls, c.pickerCalls) << c.what;
    }
}

TEST_P(UF_OUTest, TheAnswersAreTheActiveTabsAccountAndTheChosenDefault)
{
    auto d = dialog(TF_OU::Ezafe_FO);
    chooseAccount(*d, 1);
    // The outer spaces are there to show that Description() trims them.
    d->EdDesc->setText(u"  کرايه حمل  "_s);
    d->cxRadioButton2->setChecked(true);
    d->Ch_Auto->setChecked(true);
    d->Cx_Percent->setValue(12.5);
    EXPECT_EQ(d->ChosenAccountCode(), u"40010004"_s);
    EXPECT_EQ(d->Description(), u"کرايه حمل"_s);
    d->EdDesc->setText(QString(150, QLatin1Char('x')));
    EXPECT_EQ(d->Description().size(), 100); // the column's length
    EXPECT_FALSE(d->IsActiveChosen());
    EXPECT_TRUE(d->AutoCalcChosen());
    EXPECT_TRUE(d->PercentChosen());
    // The raw value counts ten-thousandths: 12.5 x 10000 = 125000.
    EXPECT_EQ(d->DefaultPercent(), Currency::fromRaw(125000));
    // A percent above 100 cannot be entered.
    d->Cx_Percent->setValue(150);
    // The spin box limits 150 to its maximum, so the answer is 100 and not the percent set before.
    EXPECT_EQ(d->DefaultPercent(), Currency::fromUnits(100));
    // Choosing the amount forgets the percent, and the amount is exact.
    d->CXR2->setChecked(true);
    EXPECT_TRUE(d->DefaultPercent().isZero());
    // Persian digits, a grouping comma and a decimal point all have to be understood: 12,500.75 x
    // 10000 gives the raw value 125007500.
    d->Cx_Price->setText(u"۱۲,۵۰۰.۷۵"_s);
    EXPECT_EQ(d->DefaultPrice(), Currency::fromRaw(125007500));
    // Unticking clears both and the options are no longer open.
    d->Ch_Auto->setChecked(false);
    // The amount is emptied and not just disabled, so ticking the box again does not bring the old
    // value back.
    EXPECT_TRUE(d->Cx_Price->text().isEmpty());
    EXPECT_FALSE(d->CXR1->isEnabled());
    EXPECT_FALSE(d->AutoCalcChosen());
    // The other tab's account: switching tabs forgets both choices and the description.
    d->cxPageControl2->setCurrentWidget(d->cxTabSheet2);
    EXPECT_EQ(d->LU_AccName->currentIndex(), -1);
    EXPECT_TRUE(d->LbAccCode->text().isEmpty());
    EXPECT_TRUE(d->EdDesc->text().isEmpty());
    // The active tab has no account yet, and the code chosen on the tab just left must not be
    // returned in its place.
    EXPECT_TRUE(d->ChosenAccountCode().isEmpty());
}

TEST_P(UF_OUTest, TheLookupWritesItsCodeAndAppendsTheNameToTheDescription)
{
    auto d = dialog(TF_OU::Kasre_KH);
    d->EdDesc->setText(u"تخفيف"_s);
    chooseAccount(*d, 0);
    EXPECT_EQ(d->LbAccCode->text(), u"40020001"_s);
    // Text typed earlier is kept, and the name follows it after a space: the typed word, the
    // account name, a closing space.
    EXPECT_EQ(d->EdDesc->text(), u"تخفيف سود سپرده "_s);
    d->LU_AccNameDropDown();
    EXPECT_TRUE(d->LbAccCode->text().isEmpty());
    // Leaving the lookup writes the code it holds, or none.
    d->LU_AccNameExit();
    EXPECT_EQ(d->LbAccCode->text(), u"40020001"_s);
    d->LU_AccName->setCurrentIndex(-1);
    d->LU_AccNameExit();
    EXPECT_TRUE(d->LbAccCode->text().isEmpty());
}

TEST_P(UF_OUTest, ThePermanentAccountPickerIsLimitedByTheCompanysInventoryKind)
{
    // The option is SQL text placed directly in the INSERT, so "NULL" becomes a real NULL. "none"
    // is a marker that skips the INSERT.
    struct Case {
        const char* what;
        const char* option; // Co_Options.Accountingkind; "none": no row
        QStringList digits;
    };
    // The first digits of the accounts the picker may offer. The limit to 1 and 2 also applies
    // when the option is NULL or its row is absent; only the value 0 adds 3 and 4.
    const QStringList periodic{u"1"_s, u"2"_s};
    const QStringList perpetual{u"1"_s, u"2"_s, u"3"_s, u"4"_s};
    const Case cases[] = {
        {"periodic", "1", periodic},
        {"perpetual", "0", perpetual},
        {"not set", "NULL", periodic},
        {"no option row", "none", periodic},
    };
    // Spaces around the code and the name show that the dialog trims what the picker returns.
    pickCode = u" 10010001 "_s;
    pickName = u" صندوق "_s;
    for (const Case& c : cases) {
        // The option is kept in the master database and not in the year's. The old row goes first,
        // so each case has at most one row, and the dialog is built after the change.
        y->master->exec(uR"sql(DELETE FROM Co_Options)sql"_s);
        if (QByteArray(c.option) != "none")
            y->master->exec(uR"sql(INSERT INTO Co_Options (Co_Id, Accountingkind) VALUES (1, %1))sql"_s.arg(
                QLatin1String(c.option)));
        auto d = dialog(TF_OU::Kasre_KH);
        d->cxPageControl2->setCurrentWidget(d->cxTabSheet2);
        d->BtnTarafHesabClick();
        EXPECT_EQ(digits, c.digits) << c.what;
        EXPECT_EQ(view, AccountPickView::Tree) << c.what;
        EXPECT_EQ(d->LbCodeTarafHesab->text(), u"10010001"_s) << c.what;
        EXPECT_EQ(d->LbNameTarafHesab->text(), u"صندوق"_s) << c.what;
        // pickDesc is still empty in this loop, so the name is used. Unlike the lookup, the picker
        // leaves no space behind it.
        EXPECT_EQ(d->EdDesc->text(), u"صندوق"_s) << c.what;
        EXPECT_EQ(d->ChosenAccountCode(), u"10010001"_s) << c.what;
    }
    // The account's voucher description is preferred to its name; a cancelled pick leaves nothing.
    pickDesc = u"وجه نقد"_s;
    auto d = dialog(TF_OU::Kasre_BKh);
    d->cxPageControl2->setCurrentWidget(d->cxTabSheet2);
    d->BtnTarafHesabClick();
    // The kind is a return, so the description taken from the picker is placed behind the return
    // word.
    EXPECT_EQ(d->EdDesc->text(), kReturnWord + u" وجه نقد"_s);
    pickCode.clear();
    // The label still holds the code of the first pick. The cancelled one must clear it, or
    // ChosenAccountCode() would go on returning 10010001.
    d->BtnTarafHesabClick();
    EXPECT_TRUE(d->LbCodeTarafHesab->text().isEmpty());
    EXPECT_TRUE(d->ChosenAccountCode().isEmpty());
}

TEST_P(UF_OUTest, WithoutAPickerTheUserIsToldItIsNotAvailable)
{
    // Removes the replacement that SetUp published, so the click finds no picker at all.
    AccountPickerHook.withdraw();
    auto d = dialog(TF_OU::Kasre_KH);
    d->cxPageControl2->setCurrentWidget(d->cxTabSheet2);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d->BtnTarafHesabClick();
    // Guards the access to the first message on the next line.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.join(u" "_s).contains(FunctionNotAvailableText()));
    EXPECT_TRUE(d->LbCodeTarafHesab->text().isEmpty());
}

OUTLET_ON_FORM_ENGINES(UF_OUTest);

} // namespace
