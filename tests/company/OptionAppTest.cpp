// The program settings form on a connected year: apply then reopen, cancel, the readers after apply, the
// bulk goods buttons and the renumbering buttons.
#include "company/UOption_App.h"
#include "core/data/TaxReporting.h"

#include "core/TestWorkstation.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

constexpr int kOptionAppCo = 3;

class OptionAppTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        ws->master()->exec(uR"sql(INSERT INTO Co_Options (Co_Id, MenuFontName, MenuFontSize, MenuFontStyle)
                                  VALUES (:Co, 'DejaVu Sans', 13, 'I'))sql"_s,
                           {{u"Co"_s, kOptionAppCo}});
        ws->master()->exec(uR"sql(INSERT INTO TaxMemory (uMemID, Mem_Name) VALUES ('M-1', 'حافظه يک'))sql"_s);
        y = ws->connectYear(kOptionAppCo, u"Shop_1403"_s);
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        // The payment-link reader runs on the year connection, as after FDM2's start.
        dm2->TmpQuery->setConnection(y->dm1->MSConnection1);
    }
    void TearDown() override
    {
        form.reset();
        FDM2 = nullptr;
        dm2.reset();
        y.reset();
        ws.reset();
        CoOptions = CompanyOptions{};
    }

    TFOption_App& reopen()
    {
        form.reset();
        form = std::make_unique<TFOption_App>();
        return *form;
    }
    // Applies a page, answering its messages; the texts shown.
    QStringList apply(const QString& page, int messages = 1)
    {
        ScriptedDialogs dialogs;
        for (int i = 0; i < messages; ++i)
            dialogs.answer(MrOk);
        form->ApplyPage(page);
        QStringList shown;
        for (const auto& d : dialogs.shown())
            shown << d.labels.join(u" "_s);
        return shown;
    }
    QVariant co(const QString& column)
    {
        return y->master->scalar(uR"sql(SELECT %1 FROM Co_Options WHERE Co_Id = :Co)sql"_s.arg(column),
                                 {{u"Co"_s, kOptionAppCo}});
    }
    QVariant opt(const QString& column)
    {
        return y->year->scalar(uR"sql(SELECT %1 FROM Options WHERE rowID = 1)sql"_s.arg(column));
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<TFOption_App> form;
};

bool savedMessage(const QStringList& shown)
{
    return shown.size() == 1 && shown[0].contains(u"تغييرات مورد نظر اعمال شد."_s) &&
           shown[0].contains(u"مديريت محترم"_s);
}

// Each case: what the user does on the form, the page applied, what the tables hold and what the
// reopened form shows.
struct OptionAppCase {
    const char* name;
    const char* page;
    std::function<void(TFOption_App&)> edit;
    std::vector<std::tuple<bool, const char*, QVariant>> stored; // Co_Options (true) or Options
    std::function<void(TFOption_App&)> reopened;
};

TEST_P(OptionAppTest, ApplyThenReopen)
{
    const QVariant null;
    const std::vector<OptionAppCase> cases = {
        {"preview output stores no print dialog",
         "PgPrint",
         [](TFOption_App& f) {
             f.RbOutPrint->setChecked(true);
             f.RbShowPrintOption->setChecked(true);
             f.RbOutScreen->setChecked(true);
         },
         {{true, "P_PrinterOutPut", u"s"_s}, {true, "P_ShowPrintOption", 0}},
         [](TFOption_App& f) {
             EXPECT_TRUE(f.RbOutScreen->isChecked());
             EXPECT_TRUE(f.GbPrintOption->isHidden());
         }},
        {"an unticked lock stores 0",
         "PgGeneral",
         [](TFOption_App& f) {
             f.CbLock->setChecked(true);
             f.SpLockMinutes->setValue(45);
             f.CbLock->setChecked(false);
         },
         {{true, "TimeToLock", 0}},
         [](TFOption_App& f) {
             EXPECT_FALSE(f.CbLock->isChecked());
             EXPECT_EQ(f.SpLockMinutes->value(), 0);
             EXPECT_FALSE(f.SpLockMinutes->isEnabled());
         }},
        {"a ticked lock stores its minutes",
         "PgGeneral",
         [](TFOption_App& f) {
             f.CbLock->setChecked(true);
             f.SpLockMinutes->setValue(45);
             f.EdBackupPath->setText(u"  "_s);
         },
         {{true, "TimeToLock", 45}, {true, "BackupDefaultPath", null}},
         [](TFOption_App& f) {
             EXPECT_TRUE(f.CbLock->isChecked());
             EXPECT_EQ(f.SpLockMinutes->value(), 45);
         }},
        {"the year start stores 0 days after a number was typed",
         "PgReport",
         [](TFOption_App& f) {
             f.ReportGroups[2].daysBack->setChecked(true);
             f.ReportGroups[2].days->setValue(40);
             f.ReportGroups[2].yearStart->setChecked(true);
             f.ReportGroups[3].daysBack->setChecked(true);
             f.ReportGroups[3].days->setValue(12);
         },
         {{false, "RepInventory_BdateKind", u"BY"_s},
          {false, "RepInventory_DayAgo", 0},
          {false, "RepBuySale_BdateKind", u"BT"_s},
          {false, "RepBuySale_DayAgo", 12}},
         [](TFOption_App& f) {
             EXPECT_TRUE(f.ReportGroups[2].yearStart->isChecked());
             EXPECT_FALSE(f.ReportGroups[2].days->isEnabled());
             EXPECT_EQ(f.ReportGroups[3].days->value(), 12);
         }},
        {"only the credit warning",
         "PgAlert",
         [](TFOption_App& f) {
             for (QCheckBox* c : {f.CbAlertOnRepeatCheqe, f.CbAlertOnNegativeBank, f.CbAlertOnNegativeCash})
                 c->setChecked(false);
             f.CbAlertOnEtebar->setChecked(true);
         },
         {{true, "AlertOnEtebar", 1}, {true, "AlertOnRepeririveCheqe", 0}, {true, "AlertOnNegativeChash", 0}},
         [](TFOption_App& f) {
             EXPECT_TRUE(f.CbAlertOnEtebar->isChecked());
             EXPECT_FALSE(f.CbAlertOnRepeatCheqe->isChecked());
         }},
        {"the last sale price stores FO and disables the level",
         "PgDesktop",
         [](TFOption_App& f) {
             f.CmbFoPriceKind->setCurrentIndex(f.CmbFoPriceKind->findData(u"LI"_s));
             f.CmbFoPriceLevel->setCurrentIndex(f.CmbFoPriceLevel->findData(u"04"_s));
             f.CmbFoPriceKind->setCurrentIndex(f.CmbFoPriceKind->findData(u"LA"_s));
         },
         {{true, "Fo_DefKindKalaPrice", u"LA"_s}, {true, "Fo_DefValueKalaPrice", u"FO"_s}},
         [](TFOption_App& f) { EXPECT_FALSE(f.CmbFoPriceLevel->isEnabled()); }},
        {"both discounts with percent first",
         "PgDesktop",
         [](TFOption_App& f) {
             f.RbDiscBoth->setChecked(true);
             f.RbDefDiscPercent->setChecked(true);
         },
         {{true, "KindOfKalaTakhfif", u"PD"_s}, {true, "DefaultKalaTakhfif", u"D"_s}},
         [](TFOption_App& f) {
             EXPECT_TRUE(f.RbDiscBoth->isChecked());
             EXPECT_TRUE(f.RbDefDiscPercent->isChecked());
             EXPECT_FALSE(f.GbDefaultDiscount->isHidden());
         }},
        {"rounding off stores 0, 2, U",
         "PgDesktop",
         [](TFOption_App& f) {
             f.CbRound->setChecked(true);
             f.SpRoundDigits->setValue(4);
             f.RbRoundDown->setChecked(true);
             f.CbRound->setChecked(false);
         },
         {{true, "CalcFormulaIsRound", 0},
          {true, "CalcFormulaRoundChar", 2},
          {true, "CalcFormulaRoundKind", u"U"_s}},
         [](TFOption_App& f) {
             EXPECT_FALSE(f.CbRound->isChecked());
             EXPECT_FALSE(f.SpRoundDigits->isEnabled());
         }},
        {"an untouched menu font keeps name, size and style",
         "PgDesktop",
         [](TFOption_App&) {},
         {{true, "MenuFontName", u"DejaVu Sans"_s},
          {true, "MenuFontSize", 13},
          {true, "MenuFontStyle", u"I"_s}},
         [](TFOption_App& f) { EXPECT_EQ(f.EdMenuFont->text(), u"DejaVu Sans"_s); }},
        {"a plain font after an italic one stores an empty style",
         "PgDesktop",
         [](TFOption_App& f) { f.MenuFontChosen(QFont(u"DejaVu Serif"_s)); },
         {{true, "MenuFontName", u"DejaVu Serif"_s},
          {true, "MenuFontSize", 13},
          {true, "MenuFontStyle", u""_s}},
         [](TFOption_App& f) { EXPECT_TRUE(f.MenuFontStyle.isEmpty()); }},
        {"a cleared tax memory stores NULL, 0, 0",
         "PgTaxSystem",
         [](TFOption_App& f) {
             f.CmbTaxMemory->setCurrentIndex(f.CmbTaxMemory->findData(u"M-1"_s));
             f.CbTaxAutoSend->setChecked(true);
             f.CbTaxAutoSendAsk->setChecked(true);
             f.CmbTaxMemory->setCurrentIndex(0);
         },
         {{true, "TaxSys_ActiveMemID", null},
          {true, "TaxSys_AutoSendAfterInvoice", 0},
          {true, "TaxSys_AutoSendWithAlarm", 0}},
         [](TFOption_App& f) {
             EXPECT_FALSE(f.CbTaxAutoSend->isEnabled());
             EXPECT_FALSE(f.CbTaxAutoSend->isChecked());
         }},
        {"a chosen tax memory with automatic sending",
         "PgTaxSystem",
         [](TFOption_App& f) {
             f.CmbTaxMemory->setCurrentIndex(f.CmbTaxMemory->findData(u"M-1"_s));
             f.CbTaxAutoSend->setChecked(true);
         },
         {{true, "TaxSys_ActiveMemID", u"M-1"_s}, {true, "TaxSys_AutoSendAfterInvoice", 1}},
         [](TFOption_App& f) { EXPECT_TRUE(f.CbTaxAutoSendAsk->isEnabled()); }},
        {"the price checker's level round trip",
         "PgPriceChecker",
         [](TFOption_App& f) {
             f.CmbCheckerPrice->setCurrentIndex(f.CmbCheckerPrice->findData(u"LI"_s));
             f.CmbCheckerLevel->setCurrentIndex(f.CmbCheckerLevel->findData(u"P3"_s));
         },
         {{false, "PriceChecker_Pr1", u"LI"_s}, {false, "PriceChecker_Pr2", u"P3"_s}},
         [](TFOption_App& f) {
             EXPECT_EQ(f.CmbCheckerLevel->currentData().toString(), u"P3"_s);
             EXPECT_TRUE(f.CmbCheckerLevel->isEnabled());
         }},
        {"a cleared card switch stores no copies",
         "PgCardReceipt",
         [](TFOption_App& f) {
             f.CbChargeReceipt->setChecked(true);
             f.SpChargeCopies->setValue(3);
             f.CbChargeReceipt->setChecked(false);
             f.CbFractionReceipt->setChecked(true);
             f.SpFractionCopies->setValue(2);
         },
         {{false, "DoRepGActionCharge", 0},
          {false, "GActionChargeNuPrint", 0},
          {false, "GActionFractionNuPrint", 2}},
         [](TFOption_App& f) { EXPECT_FALSE(f.SpChargeCopies->isEnabled()); }},
    };
    reopen();
    for (const OptionAppCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(*form);
        const QStringList shown = apply(QLatin1String(c.page));
        EXPECT_EQ(shown.size(), 1);
        for (const auto& [inCompany, column, value] : c.stored) {
            const QVariant got = inCompany ? co(QLatin1String(column)) : opt(QLatin1String(column));
            if (value.isNull())
                EXPECT_TRUE(got.isNull()) << column << " = " << got.toString().toStdString();
            else
                EXPECT_EQ(got.toString(), value.toString()) << column;
        }
        c.reopened(reopen());
    }
}

TEST_P(OptionAppTest, SavedMessageAndDesktopLeavesPostingModeAlone)
{
    y->year->exec(uR"sql(UPDATE Options SET Collaps = 0, RP_SendAutoSms = 0)sql"_s);
    int mainFormReads = 0;
    RegisterFormOperation(u"ApplyMenuFontAndBackground"_s, [&](const QVariantList&) {
        ++mainFormReads;
        return QVariant();
    });
    reopen().CmbBackground->setCurrentIndex(5);
    EXPECT_FALSE(form->ImgBackground->isHidden());
    EXPECT_FALSE(form->ImgBackground->pixmap().isNull());
    EXPECT_TRUE(savedMessage(apply(u"PgDesktop"_s)));
    UnregisterForm(u"ApplyMenuFontAndBackground"_s);
    EXPECT_EQ(mainFormReads, 1);
    EXPECT_EQ(co(u"BG_Index"_s).toInt(), 5);
    EXPECT_EQ(opt(u"Collaps"_s).toInt(), 0);
    EXPECT_EQ(opt(u"RP_SendAutoSms"_s).toInt(), 0);
    EXPECT_EQ(co(u"PriceStatusOfP2toP1"_s).toString(), u"EQ"_s);
}

TEST_P(OptionAppTest, StoredPickerCodesLoadAsTheStationsLevels)
{
    y->year->exec(uR"sql(UPDATE Options SET PriceChecker_Pr1 = 'LI', PriceChecker_Pr2 = '04')sql"_s);
    EXPECT_EQ(reopen().CmbCheckerLevel->currentData().toString(), u"P4"_s);
    apply(u"PgPriceChecker"_s);
    EXPECT_EQ(opt(u"PriceChecker_Pr2"_s).toString(), u"P4"_s);
}

TEST_P(OptionAppTest, CancelDiscardsUnsavedEditsOnEveryPage)
{
    TFOption_App& f = reopen();
    f.RbOutFile->setChecked(true);
    f.RbRepSummary->setChecked(true);
    f.CbAutoBackUp->setChecked(true);
    f.EdAutoBackDay->setText(u"7"_s);
    f.CbAlertOnNegativeBank->setChecked(true);
    f.RbDiscPercent->setChecked(true);
    f.CmbSearchKind->setCurrentIndex(f.CmbSearchKind->findData(u"C"_s));
    f.CbTaxIsActive->setChecked(true);
    f.SpDuty->setValue(12.5);
    f.CbChargeReceipt->setChecked(true);
    f.CmbCheckerPrice->setCurrentIndex(f.CmbCheckerPrice->findData(u"LI"_s));
    f.CmbTaxMemory->setCurrentIndex(1);
    f.LoadAll();
    EXPECT_TRUE(f.RbOutPrint->isChecked());
    EXPECT_TRUE(f.RbRepDetail->isChecked());
    EXPECT_FALSE(f.CbAutoBackUp->isChecked());
    EXPECT_FALSE(f.EdAutoBackDay->isEnabled());
    EXPECT_FALSE(f.CbAlertOnNegativeBank->isChecked());
    EXPECT_TRUE(f.RbDiscAmount->isChecked());
    EXPECT_EQ(f.CmbSearchKind->currentData().toString(), u"G"_s);
    EXPECT_FALSE(f.CbTaxIsActive->isChecked());
    EXPECT_DOUBLE_EQ(f.SpDuty->value(), 0);
    EXPECT_FALSE(f.CbChargeReceipt->isChecked());
    EXPECT_EQ(f.CmbCheckerPrice->currentData().toString(), u"ZE"_s);
    EXPECT_EQ(f.CmbTaxMemory->currentIndex(), 0);
    // Nothing was written.
    EXPECT_TRUE(co(u"P_PrinterOutPut"_s).isNull());
    EXPECT_TRUE(co(u"KindOfKalaTakhfif"_s).isNull());
}

TEST_P(OptionAppTest, ReadersSeeTheValueRightAfterApply)
{
    TFOption_App& f = reopen();
    f.RbOutScreen->setChecked(true);
    apply(u"PgPrint"_s);
    EXPECT_EQ(CoOptions.PrintOutputKind, POK_Screen);

    f.CmbSearchKind->setCurrentIndex(f.CmbSearchKind->findData(u"C"_s));
    f.RbDiscBoth->setChecked(true);
    apply(u"PgDesktop"_s);
    EXPECT_EQ(CoOptions.ItemSearchKind, 2);
    EXPECT_EQ(CoOptions.LineDiscountKind, 2);

    form->CbLock->setChecked(true);
    form->SpLockMinutes->setValue(20);
    form->CbAutoBackUp->setChecked(true);
    form->EdAutoBackDay->setText(u"3"_s);
    apply(u"PgGeneral"_s);
    EXPECT_EQ(CoOptions.TimeToLock, 20);
    EXPECT_TRUE(FDM1->AutoBackUp);
    EXPECT_EQ(FDM1->AutoBackDay, 3);

    form->CbTaxIsActive->setChecked(true);
    form->SpTax->setValue(9);
    apply(u"PgAccounting"_s);
    EXPECT_TRUE(CoOptions.TaxIsActive);
    EXPECT_DOUBLE_EQ(CoOptions.VDefTax, 9);

    form->RbPriceLatest->setChecked(true);
    apply(u"PgReport"_s);
    EXPECT_EQ(CoOptions.PriceList_Def, u"LA"_s);
}

TEST_P(OptionAppTest, EmptyBackupIntervalIsRefusedWhileAutomaticBackupIsOn)
{
    TFOption_App& f = reopen();
    f.CbAutoBackUp->setChecked(true);
    f.EdAutoBackDay->clear();
    f.CbLock->setChecked(true);
    f.SpLockMinutes->setValue(30);
    const QStringList shown = apply(u"PgGeneral"_s);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(u"پشتيبان گيري خودکار"_s)) << shown[0].toStdString();
    EXPECT_TRUE(co(u"TimeToLock"_s).isNull());
    // Without automatic backup the empty box stores 0.
    f.CbAutoBackUp->setChecked(false);
    EXPECT_TRUE(savedMessage(apply(u"PgGeneral"_s)));
    EXPECT_EQ(co(u"AutoBackDay"_s).toInt(), 0);
    EXPECT_EQ(co(u"TimeToLock"_s).toInt(), 30);
}

TEST_P(OptionAppTest, ReportDaysAboveTheYearAreCut)
{
    TFOption_App& f = reopen();
    f.ReportGroups[0].daysBack->setChecked(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.ReportGroups[0].days->setValue(400);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.join(QString()).contains(u"365"_s));
    EXPECT_EQ(f.ReportGroups[0].days->value(), 365);
}

TEST_P(OptionAppTest, BulkButtonAsksThenChangesTheGoods)
{
    ASSERT_EQ(y->year
                  ->call(u"New_Unit;1"_s, {{u"Sn_UnitID"_s, 0},
                                           {u"U_Name"_s, u"عدد"_s},
                                           {u"U_PointFlag"_s, false},
                                           {u"Tax_UnitID"_s, QString()}})
                  .returnValue,
              1);
    ASSERT_EQ(y->year
                  ->call(u"New_Kala_Group;1"_s, {{u"GI_Name"_s, u"لبنيات"_s},
                                                 {u"Readonly"_s, false},
                                                 {u"NewCode"_s, u"10"_s},
                                                 {u"GI_Pic"_s, QVariant()},
                                                 {u"GI_PicType"_s, QVariant()}})
                  .returnValue,
              1);
    ASSERT_EQ(y->year
                  ->call(u"New_Kala_Item;1"_s, {{u"KG_Code"_s, u"10"_s},
                                                {u"KI_Name"_s, u"شير"_s},
                                                {u"NewCode"_s, u"10023"_s},
                                                {u"KI_Pic"_s, QVariant()},
                                                {u"KI_PicType"_s, QVariant()}})
                  .returnValue,
              1);
    y->year->exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, CtrMojodi)
                         VALUES ('10-023-00000001', 'کالا', '10023', 1, 0))sql"_s);
    TFOption_App& f = reopen();
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        f.BulkGoods(u"StockControlOn"_s);
        EXPECT_EQ(dialogs.shown().size(), 1u);
    }
    EXPECT_EQ(y->year->scalar(uR"sql(SELECT CtrMojodi FROM KalaId)sql"_s).toInt(), 0);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        f.BulkGoods(u"StockControlOn"_s);
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_TRUE(dialogs.shown()[1].labels.join(QString()).contains(u"تغييرات مورد نظر اعمال شد."_s));
    }
    EXPECT_EQ(y->year->scalar(uR"sql(SELECT CtrMojodi FROM KalaId)sql"_s).toInt(), 1);
}

TEST_P(OptionAppTest, RenumberingButtonSaysItIsDone)
{
    TFOption_App& f = reopen();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.SortInvoices(u"SortNuFo"_s);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.join(QString()).contains(u"عملیات با موفقیت انجام شد ."_s));
}

TEST_P(OptionAppTest, TaxSwitchEnablesTheRatesAndTheirButtons)
{
    TFOption_App& f = reopen();
    f.CbTaxIsActive->setChecked(false);
    EXPECT_FALSE(f.SpDuty->isEnabled());
    EXPECT_FALSE(f.BulkButtons.value(u"Taxable"_s)->isEnabled());
    EXPECT_TRUE(f.BulkButtons.value(u"DecimalOn"_s)->isEnabled());
    f.CbTaxIsActive->setChecked(true);
    EXPECT_TRUE(f.SpTax->isEnabled());
    EXPECT_TRUE(f.BulkButtons.value(u"Duty"_s)->isEnabled());
    // Item lists in payment links are never offered.
    f.CbSendPayLink->setChecked(true);
    EXPECT_TRUE(f.CmbGateway->isEnabled());
    EXPECT_FALSE(f.CbPayLinkWithKala->isEnabled());
}

TEST_P(OptionAppTest, TheTaxPageTurnsReportingOnWithAnAddressAndAMemory)
{
    TaxReportingActive = false;
    TFOption_App& f = reopen();
    f.EdNewMemId->setText(u"M-2"_s);
    f.EdNewMemName->setText(u"شعبه دو"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.AddTaxMemoryClick();
        EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{u"حافظه مالياتي افزوده شد"_s});
    }
    EXPECT_EQ(f.CmbTaxMemory->currentData().toString(), u"M-2"_s);
    f.EdNewMemId->setText(u"M-1"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.AddTaxMemoryClick();
        EXPECT_EQ(testsupport::shownTexts(dialogs),
                  QStringList{u"حافظه مالياتي با اين شناسه قبلاً تعريف شده است"_s});
    }
    EXPECT_EQ(y->master->scalar(u"SELECT COUNT(*) FROM TaxMemory"_s).toInt(), 2);

    // An address with a path is refused and nothing is turned on.
    f.EdTaxHost->setText(u"tax/api"_s);
    f.EdTaxPort->setText(u"8087"_s);
    // Told by the box's caption, not by the table's column name.
    EXPECT_EQ(apply(u"PgTaxSystem"_s),
              QStringList{u"مقدار وارد شده براي «آدرس سرويس سامانه مودیان» معتبر نيست"_s});
    EXPECT_FALSE(TaxReportingActive);
    f.EdTaxHost->setText(u"127.0.0.1"_s);
    f.EdTaxPort->setText(u"70000"_s);
    EXPECT_EQ(apply(u"PgTaxSystem"_s), QStringList{u"مقدار وارد شده براي «پورت سرويس» معتبر نيست"_s});
    EXPECT_FALSE(TaxReportingActive);
    f.EdTaxPort->setText(u"8087"_s);
    f.EdTaxHost->setText(u"127.0.0.1"_s);
    apply(u"PgTaxSystem"_s);
    EXPECT_EQ(FDM0->VexaTaxServiceURL, u"127.0.0.1"_s);
    EXPECT_EQ(FDM0->VexaTaxServicePort, u"8087"_s);
    EXPECT_EQ(CoOptions.TaxSys_ActiveMemID, u"M-2"_s);
    EXPECT_TRUE(TaxReportingActive);
    // Without a memory the address alone reports nothing.
    f.CmbTaxMemory->setCurrentIndex(0);
    apply(u"PgTaxSystem"_s);
    EXPECT_FALSE(TaxReportingActive);
    TFOption_App& again = reopen();
    EXPECT_EQ(again.EdTaxHost->text(), u"127.0.0.1"_s);
    EXPECT_EQ(again.EdTaxPort->text(), u"8087"_s);
}

OUTLET_ON_FORM_ENGINES(OptionAppTest);

} // namespace
