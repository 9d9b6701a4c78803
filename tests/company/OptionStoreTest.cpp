// The store settings on a year with the seed chart: each page applied and read back, the print page's
// refusal before any write, the daily number's range, the customer-display box, the cash boxes offered
// and registered, deleted through the usage checks, and the outlet edition's disabled choices.
#include "company/UOption_Store.h"

#include "core/TestWorkstation.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormDevices.h"
#include "server/Modules.h"
#include "server/company/StoreOptionProcedures.h"
#include "server/core/UsageChecks.h"
#include "support/ScriptedModalRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Each case works on a fresh workstation whose year holds two banks and two cash boxes, each tied
// to its own account. The form under test reads shared state through the global FDM2, EditionName
// and CurrentUserCode, so SetUp fills all three before a form is built and TearDown puts them
// back.
class OptionStoreTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        y->year->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Acc, Vi_Bank, Vi_sandogh)
            VALUES (1, 'a', 'ALL', 'ALL', '1'))sql"_s);
        CurrentUserCode = u"1"_s;
        // Takes the four lowest account codes that have no children and lie at level 3 or deeper.
        // The ORDER BY keeps the choice the same from run to run.
        for (const engine::Row& r : y->year
                                        ->query(uR"sql(
                SELECT Acc_Code FROM Accounting_Code WHERE Acc_Level >= 3 AND Has_Child = 0
                ORDER BY Acc_Code LIMIT 4)sql"_s)
                                        .rows)
            postable << r.value(0).toString();
        // A fatal failure here ends SetUp and googletest skips the test body, so the indexes 0 to
        // 3 used below are known to exist.
        ASSERT_EQ(postable.size(), 4);
        // The lowest level 2 account serves as the heading. The accounting case picks it in
        // Cb_Cashier through findData, which would give -1 and clear the combo if the heading were
        // not offered.
        heading = y->year->scalar(uR"sql(SELECT MIN(Acc_Code) FROM Accounting_Code WHERE Acc_Level = 2)sql"_s)
                      .toString();
        y->year->exec(uR"sql(INSERT INTO Jary (E_Code, J_Code) VALUES (108, :Code))sql"_s,
                      {{u"Code"_s, heading}});
        y->year->exec(uR"sql(
            INSERT INTO Bank (B_Code, B_Name, B_Acc_Code) VALUES ('1', 'ملت', :A), ('2', 'ملي', :B))sql"_s,
                      {{u"A"_s, postable[0]}, {u"B"_s, postable[1]}});
        // The user sees cash box 1 only.
        y->year->exec(uR"sql(
            INSERT INTO Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('1', 'صندوق يک', :C), ('2', 'صندوق دو', :D))sql"_s,
                      {{u"C"_s, postable[2]}, {u"D"_s, postable[3]}});
        // The module is created after the rows above are in place. A test that changes account
        // headings later has to call RefReshSarfaslCode itself.
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        dm2->DataModuleCreate();
        // The outlet edition disables Cb_PosFactorPrice, so the cases run under the other edition
        // unless they set their own.
        EditionName = u"orvantis"_s;
    }
    // The globals outlive the fixture, so the edition and user are put back for the tests that
    // follow, and FDM2 is cleared before its object goes.
    void TearDown() override
    {
        EditionName = u"outlet"_s;
        CurrentUserCode.clear();
        FDM2 = nullptr;
        dm2.reset();
        y.reset();
        ws.reset();
    }
    // The column and table names are spliced into the SQL text, since identifiers cannot be bound
    // as parameters. The result stays a QVariant so that callers can tell NULL from 0 or an empty
    // text.
    QVariant stored(const QString& column, const QString& table = u"Options_Store"_s)
    {
        return y->year->scalar(uR"sql(SELECT %1 FROM %2)sql"_s.arg(column, table));
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    std::unique_ptr<TFDM2> dm2;
    // Entries 0 and 1 are the accounts of banks 1 and 2, entries 2 and 3 those of cash boxes 1 and
    // 2. The tests rely on this order when they insert into CashSandogh.
    QStringList postable;
    QString heading;
};

TEST_P(OptionStoreTest, EachPageStoresWhatItShowsAndReadsItBack)
{
    // Both columns start with a text, so the NULL expected by the invoice case has to come from
    // the save and not from an untouched row.
    y->year->exec(uR"sql(UPDATE Options_Store SET D_Bon = 'x', D_Credit = 'y' WHERE R_ID = 1)sql"_s);
    // One row per page: how to fill it, which columns to expect and how many messages Apply shows.
    // All rows run on the same year, so what one case stores is still there for the later ones and
    // for the reading back at the end.
    const struct {
        const char* what;
        TFOption_Store::Page page;
        std::function<void(TFOption_Store&)> fill;
        std::vector<std::pair<const char*, QVariant>> columns; // Options_Store unless "Table.Column"
        int messages;
    } cases[] = {
        {"accounting",
         TFOption_Store::PgAccounting,
         [this](TFOption_Store& f) {
             f.Cb_Cashier->setCurrentIndex(f.Cb_Cashier->findData(heading));
             f.Chk_SodoreWithSanad->setChecked(true);
             f.Rb_AutoGetYes->setChecked(true);
         },
         {{"AutoCode.Acc_Cashier", heading},
          {"AutoCode.Acc_CashierSubAdd", QVariant()},
          {"SodoreWithSanad", 1},
          {"CalcTaxIsEnable", 0},
          {"AutoGetCashierMoneyAfterCloseCash", 1}},
         2},
        {"invoice",
         TFOption_Store::PgInvoice,
         [](TFOption_Store& f) {
             // This is the highest number accepted; 1000001 is refused in
             // DailyNumberOutsideItsRangeIsRefused.
             f.Ed_NuDaily->setText(u"1000000"_s);
             f.Ed_CoEnName->setText(u"SHOP_1"_s);
             f.Rb_TmpServer->setChecked(true);
             f.Chk_Touch->setChecked(true);
         },
         {{"NuTilleryDailyRefrence", 1000000},
          {"CoEnNameDispaly", u"SHOP_1"_s},
          {"TmpDBKind", u"S"_s},
          {"IsVisibleTouchOnPOS", 1},
          {"D_Bon", QVariant()},
          {"D_Credit", QVariant()},
          {"D_Sandogh", QVariant()}},
         2},
        {"print",
         TFOption_Store::PgPrint,
         [](TFOption_Store& f) {
             f.Ed_TMotto->setText(u"خوش آمديد"_s);
             f.Chk_TMotto->setChecked(true);
             f.Chk_PrintTitle->setChecked(true);
         },
         {{"S_T_Motto", u"خوش آمديد"_s},
          {"T_Motto_IV", 1},
          {"S_B_Motto", QVariant()},
          {"PrintTitleVisible", 1}},
         2},
        {"defaults: below 1000, rounded down",
         TFOption_Store::PgDefaults,
         [](TFOption_Store& f) {
             // The index itself is stored as AutoTakhfifRndValue: index 3 gives 3 with
             // RndAfterCalcAutoTakhfif at 1. The next case picks index 0, which stores 0 in both
             // columns.
             f.Cb_Round->setCurrentIndex(3);
             f.Rb_RoundDown->setChecked(true);
             f.Cb_PosFactorPrice->setCurrentIndex(f.Cb_PosFactorPrice->findData(u"F3"_s));
             f.Rb_CreditWarn->setChecked(true);
             f.Chk_AlertOnPrice->setChecked(true);
             f.Rb_BarcodeList->setChecked(true);
         },
         {{"RndAfterCalcAutoTakhfif", 1},
          {"AutoTakhfifRndValue", 3},
          {"AutoTakhfifRndKind", u"D"_s},
          {"PosFactorPrice", u"F3"_s},
          {"P_ActionOnIllegalCreadit", u"A"_s},
          {"Options.RPBarcode_AlertOnPrice", 1},
          {"Options.RP_SingleErrorOnNotFindBarcode", 1}},
         2},
        {"defaults: no rounding",
         TFOption_Store::PgDefaults,
         [](TFOption_Store& f) { f.Cb_Round->setCurrentIndex(0); },
         {{"RndAfterCalcAutoTakhfif", 0}, {"AutoTakhfifRndValue", 0}},
         2},
        {"receipt barcode always stores the kind RD",
         TFOption_Store::PgReceipt,
         [this](TFOption_Store& f) {
             // The other kind is written after the form has loaded its page. A save that skipped
             // the column would leave XX, so RD can only come from Apply.
             y->year->exec(uR"sql(UPDATE Options_TScope SET BABT_ScopKind = 'XX')sql"_s);
             f.Chk_BabtActive->setChecked(true);
             f.BabtNumbers.value(u"BABT_BarLen"_s)->setValue(20);
             f.BabtNumbers.value(u"BABT_NuFactorLen"_s)->setValue(6);
         },
         {{"Options_TScope.BABT_ScopKind", u"RD"_s},
          {"Options_TScope.BABT_IsActive", 1},
          {"Options_TScope.BABT_BarLen", 20},
          {"Options_TScope.BABT_NuFactorLen", 6}},
         1},
        {"item barcode: values kept while reading is off",
         TFOption_Store::PgScale,
         [](TFOption_Store& f) {
             // Reading is switched off first, which disables the layout panel. setValue still
             // works on disabled widgets, and the save must store those numbers along with the 0
             // for BAB_IsActive.
             f.Chk_BabActive->setChecked(false);
             f.BabNumbers.value(u"BAB_BarLen"_s)->setValue(13);
             f.BabNumbers.value(u"BAB_KCodeSP"_s)->setValue(3);
             f.BabNumbers.value(u"BAB_KCodeLen"_s)->setValue(5);
             f.Ed_ScalePrefix->setValue(21);
             f.BabFlags.value(u"BAB_KPriceIsRial"_s)->setChecked(true);
         },
         {{"Options_BAB.BAB_IsActive", 0},
          {"Options_BAB.BAB_BarLen", 13},
          {"Options_BAB.BAB_KCodeSP", 3},
          {"Options_BAB.BAB_KCodeLen", 5},
          {"Options_BAB.BAB_ScalePerfix", 21},
          {"Options_BAB.BAB_KPriceIsRial", 1},
          {"Options_BAB.BAB_TaxPriceLen", 0}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // A form of its own for each case, destroyed before the columns are read, so no widget
            // state carries over between pages.
            TFOption_Store form;
            form.showPage(c.page);
            c.fill(form);
            ScriptedDialogs dialogs;
            // The answers are queued before Apply because its messages are modal and must be
            // closed while the call is still running. The count checked afterwards catches a
            // message that did not appear.
            for (int i = 0; i < c.messages; ++i)
                dialogs.answer(MrOk);
            EXPECT_TRUE(form.Apply(c.page));
            EXPECT_EQ(int(dialogs.shown().size()), c.messages);
        }
        for (const auto& [column, expected] : c.columns) {
            // A dotted name is split into table and column: "Options_BAB.BAB_BarLen" reads
            // BAB_BarLen from Options_BAB, while a plain "D_Bon" reads from Options_Store.
            const QString name = QString::fromLatin1(column);
            const QVariant v =
                name.contains(u'.') ? stored(name.section(u'.', 1), name.section(u'.', 0, 0)) : stored(name);
            SCOPED_TRACE(column);
            // An empty QVariant in the table stands for NULL, and an empty string in the column
            // does not satisfy it. Other values are compared as trimmed text, so an integer 1
            // matches whatever numeric type the engine returns, and padding does not count.
            if (expected.isNull())
                EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
            else
                EXPECT_EQ(v.toString().trimmed(), expected.toString());
        }
    }
    // Read back: a new form shows what was stored.
    TFOption_Store form;
    // The accounting page is read without a showPage call, so the constructor alone must have
    // filled it. The other pages are shown first and then checked.
    EXPECT_EQ(form.Cb_Cashier->currentData().toString(), heading);
    EXPECT_TRUE(form.Rb_AutoGetYes->isChecked());
    form.showPage(TFOption_Store::PgInvoice);
    EXPECT_EQ(form.Ed_NuDaily->text(), u"1000000"_s);
    EXPECT_TRUE(form.Rb_TmpServer->isChecked());
    form.showPage(TFOption_Store::PgDefaults);
    EXPECT_EQ(form.Cb_PosFactorPrice->currentData().toString(), u"F3"_s);
    EXPECT_TRUE(form.Rb_BarcodeList->isChecked());
    form.showPage(TFOption_Store::PgScale);
    EXPECT_EQ(form.BabNumbers.value(u"BAB_KCodeLen"_s)->value(), 5);
    // The item barcode case left reading off, so the panel is disabled even though it shows the
    // stored numbers.
    EXPECT_FALSE(form.Pn_BabLayout->isEnabled());
    // The prefix was entered as the number 21 but is kept in FDM2 as text.
    EXPECT_EQ(FDM2->BAB.BAB_ScalePerfix, u"21"_s);
    form.showPage(TFOption_Store::PgReceipt);
    EXPECT_EQ(FDM2->BABT.BABT_ScopKind, u"RD"_s);
    EXPECT_EQ(form.BabtNumbers.value(u"BABT_BarLen"_s)->value(), 20);
}

// Both mottos are marked as shown and both are empty, yet only one message is expected: the check
// stops at the top motto. The filled Ed_Motto1 is there to reveal a partial write.
TEST_P(OptionStoreTest, PrintPageRefusesAShownEmptyTextBeforeWriting)
{
    TFOption_Store form;
    form.showPage(TFOption_Store::PgPrint);
    form.Chk_TMotto->setChecked(true);
    form.Chk_BMotto->setChecked(true);
    form.Ed_Motto1->setText(u"متن"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(form.Apply(TFOption_Store::PgPrint));
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"لطفا شعار بالاي صفحه را وارد كنيد."_s});
    // focusWidget names the child that last received setFocus, so this works although the form is
    // never put on the screen.
    EXPECT_EQ(form.focusWidget(), form.Ed_TMotto);
    // Motto1 was valid on its own. Its column is still NULL because the whole page is checked
    // before the first write.
    EXPECT_TRUE(stored(u"S_Motto1"_s).isNull());
    EXPECT_EQ(stored(u"T_Motto_IV"_s).toInt(), 0);
}

TEST_P(OptionStoreTest, DailyNumberOutsideItsRangeIsRefused)
{
    // One above the upper limit, one below zero, a text that is no number and an empty box. All
    // four end in the same message.
    for (const char* text : {"1000001", "-1", "abc", ""}) {
        SCOPED_TRACE(text);
        TFOption_Store form;
        form.showPage(TFOption_Store::PgInvoice);
        form.Ed_NuDaily->setText(QString::fromLatin1(text));
        // The touch switch is a valid change on the same page, so a 1 in IsVisibleTouchOnPOS would
        // show that Apply wrote something before refusing the number.
        form.Chk_Touch->setChecked(true);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(form.Apply(TFOption_Store::PgInvoice));
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{TFOption_Store::BadDailyNumberText()});
        EXPECT_EQ(stored(u"IsVisibleTouchOnPOS"_s).toInt(), 0);
    }
}

TEST_P(OptionStoreTest, CustomerDisplayTakesNoSpaceNorPersianLetter)
{
    TFOption_Store form;
    form.showPage(TFOption_Store::PgInvoice);
    // The keys go straight to the edit box one by one. The space and the Persian letter are
    // dropped, while the rest arrive in order, which leaves A#7_.
    for (const QString& typed : {u"A"_s, u" "_s, u"ب"_s, u"#"_s, u"7"_s, u"_"_s}) {
        // The key code is 0 and only the text is filled, so the box has to decide by the typed
        // character and not by the key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(form.Ed_CoEnName, &press);
    }
    EXPECT_EQ(form.Ed_CoEnName->text(), u"A#7_"_s);
}

TEST_P(OptionStoreTest, CashBoxesOfferedRegisteredAndDeleted)
{
    // Bank 1's account is registered beforehand, which leaves bank 2 as the only bank that can
    // still be offered.
    y->year->exec(
        uR"sql(INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias, Cs_IsActive) VALUES (:A, 'ملت', 1))sql"_s,
        {{u"A"_s, postable[0]}});
    TFOption_Store form;
    form.showPage(TFOption_Store::PgCash);
    ASSERT_EQ(form.cashRowCount(), 1);
    form.CashAddClick();
    ASSERT_TRUE(form.cashPanelOpen());
    // The bank already offered is not listed; the second cash box is outside the user's list.
    ASSERT_EQ(form.selectionCount(), 1);
    EXPECT_EQ(form.selectionValue(0, u"Code"_s).toString(), u"2"_s);
    // The panel opens on the banks; false switches the list to the cash boxes and true back to the
    // banks. Cash box 1 is listed because the user's Vi_sandogh is '1', and that same value hides
    // box 2.
    form.ShowCashSelection(false);
    ASSERT_EQ(form.selectionCount(), 1);
    EXPECT_EQ(form.selectionValue(0, u"Code"_s).toString(), u"1"_s);
    form.ShowCashSelection(true);
    ASSERT_TRUE(form.selectSelectionRow(0));
    // Choosing a row proposes the bank's own name as the alias, which the user may then overwrite.
    EXPECT_EQ(form.Ed_BankAlias->text(), u"ملي"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // An alias of blanks counts as empty. The refusal keeps the panel and the chosen row, so
        // the next attempt only needs a new alias.
        form.Ed_BankAlias->setText(u"  "_s);
        EXPECT_FALSE(form.CashRegisterClick());
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  QStringList{u"نام مستعار حساب مورد نظر را وارد نمائيد."_s});
    }
    form.Ed_BankAlias->setText(u"کارتخوان ملي"_s);
    form.Rb_SelInactive->setChecked(true);
    EXPECT_TRUE(form.CashRegisterClick());
    EXPECT_FALSE(form.cashPanelOpen());
    ASSERT_EQ(form.cashRowCount(), 2);
    // The new account comes after the one already there, so row 0 is still bank 1 and row 1 is
    // bank 2. The deletions below depend on that order.
    EXPECT_EQ(form.cashValue(1, u"Cs_Alias"_s).toString(), u"کارتخوان ملي"_s);
    EXPECT_EQ(form.cashValue(1, u"Cs_IsActive"_s).toInt(), 0);

    // A use the counter sale registers keeps the row.
    server::core::registerUsageCheck(
        {QLatin1String(server::company::kCashSandoghUsageSubject), 900, server::company::CashSandoghInUse,
         uR"sql(SELECT 1 FROM Bank WHERE B_Acc_Code = :Key AND B_Code = '1')sql"_s, u"Bank"_s});
    ASSERT_TRUE(form.selectCashRow(0));
    {
        ScriptedDialogs dialogs;
        // Deleting opens two dialogs, the question and then the outcome, so the text wanted is at
        // index 1. QStringList::value gives an empty string if the second one is absent, which
        // fails the comparison without a crash.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        form.CashDeleteClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1),
                  u"حساب مورد نظر در حال استفاده است . امکان حذف وجود ندارد."_s);
    }
    EXPECT_EQ(form.cashRowCount(), 2);
    ASSERT_TRUE(form.selectCashRow(1));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        form.CashDeleteClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"حذف حساب با موفقيت انجام شد."_s);
    }
    EXPECT_EQ(form.cashRowCount(), 1);
    // The registration lasts beyond this test. The same subject and number are registered again
    // with a query that never finds a row, so that later deletions are not refused on its account.
    server::core::registerUsageCheck({QLatin1String(server::company::kCashSandoghUsageSubject), 900,
                                      server::company::CashSandoghInUse, uR"sql(SELECT 1 WHERE 1 = 0)sql"_s,
                                      u"Bank"_s});
}

TEST_P(OptionStoreTest, CashBoxEditWritesTheAliasAndTheSwitch)
{
    // Makes the first account the bank heading. Row 0 then belongs to it and shows the terminal
    // controls, while row 1, a cash box account, does not.
    y->year->exec(uR"sql(UPDATE AutoCode SET Acc_Bank_Jary = :H)sql"_s, {{u"H"_s, postable[0]}});
    // The module already ran DataModuleCreate in SetUp, before the UPDATE above, so the headings
    // have to be read again.
    FDM2->RefReshSarfaslCode();
    y->year->exec(uR"sql(
        INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias, Cs_IsActive) VALUES (:A, 'ملت', 1), (:C, 'صندوق', 1))sql"_s,
                  {{u"A"_s, postable[0]}, {u"C"_s, postable[2]}});
    TFOption_Store form;
    form.showPage(TFOption_Store::PgCash);
    // Both rows receive the same edits. Row 0 is accepted and takes the new alias and 0; row 1 is
    // cancelled and must keep its old alias and 1. The apostrophe in the alias checks that it
    // reaches the database intact.
    const struct {
        int row;
        bool cancelled;
        bool terminalShown; // the bank heading's accounts show the terminal controls
        const char* alias;
        int active;
    } cases[] = {{0, false, true, "کارتخوان'ملت", 0}, {1, true, false, "صندوق", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(form.selectCashRow(c.row));
        ScriptedDialogs dialogs;
        // This runs while CashEditClick is still waiting on the modal dialog. Its return value
        // becomes the dialog's result and decides between saving and cancelling.
        dialogs.answer([&c](QDialog& dialog) {
            auto* share = dynamic_cast<TFShareForm*>(&dialog);
            EXPECT_NE(share, nullptr);
            if (!share)
                return 0;
            auto* page = share->page<Tb_PosCash>();
            EXPECT_EQ(share->windowTitle(), u"اصلاح صندوق هاي فروشگاه"_s);
            // isHidden reads the panel's own flag, while isVisible would also depend on its
            // parents being on the screen.
            EXPECT_EQ(!page->Panel1->isHidden(), c.terminalShown);
            page->Cx_Name->setText(u"کارتخوان'ملت"_s);
            page->Rz_NotActive->setChecked(true);
            return c.cancelled ? MrShareCancel : MrShareAccept;
        });
        // Only an accepted edit is followed by a message, so a cancelled one gets no second
        // answer.
        if (!c.cancelled)
            dialogs.answer(MrOk);
        form.CashEditClick();
        EXPECT_EQ(form.cashValue(c.row, u"Cs_Alias"_s).toString(), QString::fromUtf8(c.alias));
        EXPECT_EQ(form.cashValue(c.row, u"Cs_IsActive"_s).toInt(), c.active);
    }
}

TEST_P(OptionStoreTest, CashBoxEditKeepsTheTerminalOnTheAccountsBank)
{
    y->year->exec(uR"sql(UPDATE AutoCode SET Acc_Bank_Jary = :H)sql"_s, {{u"H"_s, postable[0]}});
    FDM2->RefReshSarfaslCode();
    y->year->exec(
        uR"sql(INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias, Cs_IsActive) VALUES (:A, 'ملت', 1))sql"_s,
        {{u"A"_s, postable[0]}});
    // Bank 91 shares its account with bank 1 from SetUp. The Bank_Acc row below ties that account
    // to 91, and that is the bank where the terminal settings are expected.
    y->year->exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Acc_Code) VALUES
        ('91', 'ملت کارتخوان', 'مرکزی', '9911', :A))sql"_s,
                  {{u"A"_s, postable[0]}});
    y->year->exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code) VALUES (:A, '91'))sql"_s,
                  {{u"A"_s, postable[0]}});
    TFOption_Store form;
    form.showPage(TFOption_Store::PgCash);
    // Joins the four terminal columns into one text, such as "1|PA|C|COM3", with NULL written out
    // as null so that it cannot be mistaken for an empty string.
    const auto bank = [&] {
        const auto r = y->year->query(uR"sql(SELECT TB_IsPos2PCActive, TB_Pos2PcKind, TB_Pos2PCPortKind,
            TB_Pos2PCAddr FROM Bank WHERE B_Code = '91')sql"_s);
        QStringList out;
        for (const QVariant& v : r.rows.first())
            out << (v.isNull() ? u"null"_s : v.toString().trimmed());
        return out.join(u"|"_s);
    };
    // Switched on: kind, link and address stored on the bank; the next edit shows them; switched off: none.
    const struct {
        bool on;
        const char* expected;
    } cases[] = {{true, "1|PA|C|COM3"}, {false, "0|null|null|null"}};
    // The order of the rounds matters: the second one first checks that the dialog shows what the
    // first one stored, and only then switches the terminal off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ASSERT_TRUE(form.selectCashRow(0));
        ScriptedDialogs dialogs;
        dialogs.answer([&c](QDialog& dialog) {
            auto* page = dynamic_cast<TFShareForm&>(dialog).page<Tb_PosCash>();
            if (!c.on) {
                EXPECT_TRUE(page->Rz_Pos2PCActive->isChecked());
                EXPECT_EQ(page->terminalKind(), u"PA"_s);
                EXPECT_EQ(page->Cx_PcPort->text(), u"COM3"_s);
            }
            page->Rz_Pos2PCActive->setChecked(c.on);
            // When switching off, the kind and port boxes are left as they were loaded, so the
            // NULLs in the bank row have to come from the save.
            if (c.on) {
                page->setTerminalKind(u"PA"_s);
                page->setConnectionType(u"C"_s);
                page->Cx_PcPort->setText(u"COM3"_s);
            }
            return MrShareAccept;
        });
        dialogs.answer(MrOk);
        form.CashEditClick();
        EXPECT_EQ(bank(), QString::fromUtf8(c.expected));
    }
}

TEST_P(OptionStoreTest, DelCashSandoghAnswersItsCodes)
{
    y->year->exec(uR"sql(INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias) VALUES (:A, 'x'))sql"_s,
                  {{u"A"_s, postable[0]}});
    const qint64 id = y->year->scalar(uR"sql(SELECT Cs_RowID FROM CashSandogh)sql"_s).toLongLong();
    const auto call = [&](qint64 row) {
        return y->year->call(u"Del_CashSandogh;1"_s, {{u"Cs_RowID"_s, row}}).returnValue;
    };
    // The unknown row is tried first, while the real one still exists. This shows that a missing
    // Cs_RowID is answered with the failure code and does not depend on the table being empty.
    EXPECT_EQ(call(id + 100), server::company::CashSandoghDeleteFailed);
    EXPECT_EQ(call(id), server::company::CashSandoghDeleted);
    EXPECT_EQ(y->year->scalar(uR"sql(SELECT COUNT(*) FROM CashSandogh)sql"_s).toInt(), 0);
}

// A form takes the edition while it is being built, so the second half needs a new form after
// EditionName changes.
TEST_P(OptionStoreTest, OutletEditionDisablesThePriceLevelAndTheSaleAdditions)
{
    EditionName = u"outlet"_s;
    TFOption_Store form;
    EXPECT_FALSE(form.Cb_PosFactorPrice->isEnabled());
    EXPECT_FALSE(form.PageControl->widget(TFOption_Store::PgOu)->isEnabled());
    EditionName = u"orvantis"_s;
    TFOption_Store other;
    EXPECT_TRUE(other.Cb_PosFactorPrice->isEnabled());
}

TEST_P(OptionStoreTest, SaleAdditionsListOnlyOnceAGroupIsChosen)
{
    // Three rows that differ in use type and kind. True lists the one with OU_Use_Type 1 and
    // OU_Kind 1, false the one with 1 and 0; the third has OU_Use_Type 0 and shows up in neither
    // list.
    y->year->exec(uR"sql(
        INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive, OU_AutoCalc,
                        OU_DefPercent, OU_DefPrice)
        VALUES (1, 1, :A, 'حمل', 1, 0, 0, 0), (1, 0, :A, 'تخفيف', 1, 0, 0, 0), (0, 1, :A, 'خريد', 1, 0, 0, 0))sql"_s,
                  {{u"A"_s, postable[0]}});
    TFOption_Store form;
    form.showPage(TFOption_Store::PgOu);
    // 0 means that no group has been chosen yet, and the grid stays empty until ChooseOuList is
    // called.
    EXPECT_EQ(form.ouList(), 0);
    EXPECT_EQ(form.ouRowCount(), 0);
    form.OuDeleteClick(); // nothing chosen: nothing asked
    form.ChooseOuList(true);
    ASSERT_EQ(form.ouRowCount(), 1);
    EXPECT_EQ(form.Grid_Ou->item(0, 0)->text(), u"حمل"_s);
    form.ChooseOuList(false);
    ASSERT_EQ(form.ouRowCount(), 1);
    EXPECT_EQ(form.Grid_Ou->item(0, 0)->text(), u"تخفيف"_s);
}

OUTLET_ON_FORM_ENGINES(OptionStoreTest);

} // namespace
