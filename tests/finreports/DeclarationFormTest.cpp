// The VAT declaration form: the season's period from the Solar leap rule, the tax of an amount rounded to
// the even unit, the derived boxes on both sides and the balance, the invoices' own tax when asked for,
// and printing what is on screen.
#include "core/TestWorkstation.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "finreports/UDeclaration.h"
#include "server/accounts/AccountsServer.h"
#include "server/core/DefaultTemplates.h"
#include "server/finreports/FinreportsServer.h"
#include "support/ScriptedModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace declaration_form_test
{

// Drives the declaration form against a temporary company and its 1403 year on the engine kind
// that GetParam names. SetUp builds the workstation and fills the globals the form depends on: the
// active company and year on FDM0, the connection on FDM1 and the default rates in CoOptions. A
// test then opens the form through shownForm, types amounts or seeds invoices, calls the form's
// own change or compute methods, and reads the boxes back in whole units. Boxes that are derived
// have to be read after the method that derives them has run.
class DeclarationFormTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    // The ids go into FDM0 only after the company and year rows exist, and every test opens its
    // form after SetUp, so the form finds them at FormShow.
    void SetUp() override
    {
        // Message sounds are silenced for the run. The player that was installed before is kept in
        // m_sounds, and TearDown puts it back because the player is shared by the whole process.
        m_sounds = installMessageSoundPlayer([](MessageSound) {});
        server::accounts::registerAccountsServer();
        server::finreports::registerFinreportsServer();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        const int co = ws->addCompany(u"فروشگاه"_s);
        const int yearId = ws->addYear(co, 1403, u"Shop_1403"_s, false);
        year = ws->connectYear(co, u"Shop_1403"_s);
        FDM0->Active_Co_Id = co;
        FDM0->Active_Year_Id = yearId;
        // Tax code and city are written straight to the company row. The form must show both when
        // it opens, and the tax code must also reach the printed page.
        FDM0->MDB_Connection->engineConnection().exec(
            uR"sql(UPDATE Company SET Co_TaxCode = '4111-22', Co_CityNAme = 'تهران' WHERE Co_Id = :Co)sql"_s,
            {{u"Co"_s, co}});
        // The rates behind the expected figures: 9 percent of 1,000,000 is a tax of 90,000, and 1
        // percent is a duty of 10,000. A change here breaks the numbers in most tests below.
        CoOptions.VDefTax = 9;
        CoOptions.VDefAvarez = 1;
    }
    // The connected year is released before the workstation it was made from. ReportDesignMode is
    // a global that the printing test turns on, so it is cleared here even when that test stops
    // early at an ASSERT.
    void TearDown() override
    {
        report::ReportDesignMode = false;
        year.reset();
        ws.reset();
        installMessageSoundPlayer(std::move(m_sounds));
    }
    // The same connection object the form is given, so rows written through it are the ones
    // Compute reads.
    engine::Connection& db() { return FDM1->MSConnection1->engineConnection(); }

    // FormShow is called directly and no window is opened. It fills the year, the company and the
    // rates, so a test that skipped it would compute with boxes not yet filled.
    std::unique_ptr<TFDeclaration> shownForm()
    {
        auto f = std::make_unique<TFDeclaration>(FDM1->MSConnection1);
        f->FormShow();
        return f;
    }
    // Drops what lies below the unit. A tax left at 90,013.5 would read as 90013, which is why the
    // rounding test expects 90014 for it.
    static qint64 units(const AmountEdit* box) { return box->value().truncatedUnits(); }

    // A season's sale with one taxed line (tax and duty as the invoice carries them) and a purchase.
    void summerInvoices()
    {
        // Amounts are stored multiplied by 10,000. The sale's 10000000000 reads as 1,000,000 with
        // tax 50,000 and duty 7,000; the purchase's 2000000000 reads as 200,000 with tax 10,000
        // and duty 1,000.
        db().exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        db().exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
        db().exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('100', 'انبار'))sql"_s);
        db().exec(
            uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('K1', 'شير', '10', 1))sql"_s);
        // Both invoices are dated in month 05, which belongs to the season at index 1 (04/01 to
        // 06/31). Tests that use them choose that index first, since the form opens on spring.
        db().exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date) VALUES (1, 1, '1403/05/01'))sql"_s);
        db().exec(uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Sum_FO, Tax, Duty)
                         VALUES (1, 1, '100', 'K1', 1, 10000000000, 500000000, 70000000))sql"_s);
        db().exec(uR"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date) VALUES (2, 2, '1403/05/02'))sql"_s);
        db().exec(uR"sql(INSERT INTO D_KH (RowID, Id_KH, A_Code, K_Code, K_Qty1, Sum_KH, Tax, Duty)
                         VALUES (2, 2, '100', 'K1', 1, 2000000000, 100000000, 10000000))sql"_s);
    }

    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> year;

private:
    MessageSoundPlayer m_sounds;
};

TEST_P(DeclarationFormTest, ShowingFillsTheYearTheCompanyAndTheRates)
{
    auto f = shownForm();
    EXPECT_EQ(f->EdYear->text(), u"1403"_s);
    // Without a choice the form stands on the first season of the active year.
    EXPECT_EQ(f->E_Azdate->text(), u"1403/01/01"_s);
    EXPECT_EQ(f->E_TaDate->text(), u"1403/03/31"_s);
    EXPECT_EQ(f->Edcn->text(), u"4111-22"_s);
    EXPECT_EQ(f->EDname->text(), u"فروشگاه"_s);
    EXPECT_EQ(f->EdCity->text(), u"تهران"_s);
    EXPECT_EQ(f->Ed_TaxRate->value(), 9);
    EXPECT_EQ(f->Ed_DutyRate->value(), 1);
}

TEST_P(DeclarationFormTest, TheSeasonsPeriodFollowsTheLeapRule)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = shownForm();
    // Season i covers months 3i+1 to 3i+3, so index 2 gives 07 to 09. Months 1 to 6 have 31 days
    // and 7 to 11 have 30; only the last month depends on the leap rule, 30 days in 1403 and 29 in
    // 1402.
    const struct {
        const char* what;
        const char* year;
        int season;
        const char* from;
        const char* to;
    } cases[] = {
        {"a leap year's winter", "1403", 3, "1403/10/01", "1403/12/30"},
        {"a common year's winter", "1402", 3, "1402/10/01", "1402/12/29"},
        {"summer", "1402", 1, "1402/04/01", "1402/06/31"},
        {"autumn", "1403", 2, "1403/07/01", "1403/09/30"},
        {"spring", "1399", 0, "1399/01/01", "1399/03/31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f->EdYear->setText(QString::fromLatin1(c.year));
        f->cxComboBox1->setCurrentIndex(c.season);
        EXPECT_TRUE(f->RecomputePeriod());
        EXPECT_EQ(f->E_Azdate->text(), QString::fromLatin1(c.from));
        EXPECT_EQ(f->E_TaDate->text(), QString::fromLatin1(c.to));
    }
    // No valid year may raise a message. It also means the count of one further down is the
    // refusal alone.
    EXPECT_TRUE(dialogs.shown().empty());

    // A year that is not a number is refused and the period stays.
    f->EdYear->setText(u"14x3"_s);
    // The answer is queued before the key is sent, because sendEvent is synchronous and the
    // message opens and closes inside it.
    dialogs.answer(MrOk);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f->EdYear, &enter);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.contains(u"سال عملکرد را درست وارد کنيد"_s));
    // These are the dates of the last case, spring 1399, so a refused year must leave both ends of
    // the period alone.
    EXPECT_EQ(f->E_Azdate->text(), u"1399/01/01"_s);
    EXPECT_EQ(f->E_TaDate->text(), u"1399/03/31"_s);
    // Compute meets the same bad year, so it gets an answer of its own for a second message.
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->Compute()) << "nothing is computed for that year";
}

TEST_P(DeclarationFormTest, TaxesRoundToTheEvenUnitAndZeroRatesGiveNone)
{
    auto f = shownForm();
    // The two halves together pin the rule down: rounding half up would turn 90,004.5 into 90005,
    // and cutting off would turn 90,013.5 into 90013.
    const struct {
        const char* what;
        double rate;
        qint64 amount, tax;
    } cases[] = {
        {"90,000.45 goes down", 9, 1000005, 90000},
        {"90,004.5 goes to the even unit", 9, 1000050, 90004},
        {"90,013.5 goes up to the even unit", 9, 1000150, 90014},
        {"a rate with a half", 9.5, 1000, 95},
        {"no rate, no tax", 0, 1000050, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Tax and duty get the same rate, so all six derived boxes must hold one expected number.
        f->Ed_TaxRate->setValue(c.rate);
        f->Ed_DutyRate->setValue(c.rate);
        f->CXFO->setValue(Currency::fromUnits(c.amount));
        // The handlers are called after the rates and amounts are in place, since the taxes are
        // worked out from what the boxes hold at that moment.
        f->salesChanged();
        f->CXKH->setValue(Currency::fromUnits(c.amount));
        f->CxKh2->setValue(Currency::fromUnits(c.amount));
        f->purchasesChanged();
        for (const AmountEdit* box : {f->CxFOT, f->CxFOA, f->CxKHT, f->CxKHA, f->CxKH2T, f->CxKh2A})
            EXPECT_EQ(units(box), c.tax) << box->objectName().toStdString();
    }
}

TEST_P(DeclarationFormTest, TheBalanceIsTheSalesTaxLessThePurchaseTax)
{
    auto f = shownForm();
    // Only the first amount is taxed: 9 percent of 1,000,000 is 90,000, while 200,000 and 30,000
    // enter the total of 1,230,000 and add no tax.
    f->CXFO->setValue(Currency::fromUnits(1000000));
    f->CXFO1->setValue(Currency::fromUnits(200000));
    f->CxFO2->setValue(Currency::fromUnits(30000));
    f->salesChanged();
    EXPECT_EQ(units(f->SumFO), 1230000);
    EXPECT_EQ(units(f->SumFOT), 90000);
    EXPECT_EQ(units(f->P_SumT), 90000);
    EXPECT_EQ(units(f->P_SumA), 10000);
    // No purchases: the balance is what is due on sales.
    EXPECT_EQ(units(f->SumT), 90000);
    EXPECT_EQ(units(f->SumA), 10000);

    // Purchase tax above the sales tax: a credit.
    f->CXKH->setValue(Currency::fromUnits(1500000));
    // The first two purchase amounts carry tax, 135,000 and 9,000, which makes 144,000. The third,
    // 5, shows up in the total of 1,600,005 only.
    f->CxKh2->setValue(Currency::fromUnits(100000));
    f->CxKh3->setValue(Currency::fromUnits(5));
    f->purchasesChanged();
    EXPECT_EQ(units(f->SumKH), 1600005);
    EXPECT_EQ(units(f->K_SumT), 135000 + 9000);
    EXPECT_EQ(units(f->PT), 144000);
    // The balance keeps its sign: 90,000 less 144,000 is -54,000, and the duty gives -6,000. It
    // must not be held at zero.
    EXPECT_EQ(units(f->SumT), 90000 - 144000);
    EXPECT_EQ(units(f->SumA), 10000 - 16000);

    // KT is taken off the tax side alone: 144,000 less 4,000 is 140,000, while the duty stays at
    // 16,000. The totals are enough here because no purchase amount changed.
    f->KT->setValue(Currency::fromUnits(4000));
    f->purchaseTotals();
    EXPECT_EQ(units(f->MT), 140000);
    EXPECT_EQ(units(f->MA), 16000);
}

TEST_P(DeclarationFormTest, FromTheProgramsDataTheTaxIsTheInvoicesOwn)
{
    summerInvoices();
    auto f = shownForm();
    f->cxComboBox1->setCurrentIndex(1);
    f->CxFO2->setValue(Currency::fromUnits(777)); // typed exports keep their value
    // With the box checked the tax comes from the invoice lines, so the rate no longer counts and
    // its box is locked.
    f->Ch_Data->setChecked(true);
    EXPECT_FALSE(f->Ed_TaxRate->isEnabled());
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(units(f->CXFO), 1000000);
    EXPECT_EQ(units(f->CxFO2), 777);
    EXPECT_EQ(units(f->CxFOT), 50000) << "the invoice's 5 percent, not the rate's 9";
    EXPECT_EQ(units(f->CxFOA), 7000);
    EXPECT_EQ(units(f->CxKHT), 10000);
    // Sale tax 50,000 less purchase tax 10,000. The duty works the same way, 7,000 less 1,000.
    EXPECT_EQ(units(f->SumT), 40000);
    EXPECT_EQ(units(f->SumA), 6000);

    // At the rates shown instead.
    f->Ch_Data->setChecked(false);
    // The same invoices at 9 percent: 90,000 on 1,000,000 and 18,000 on 200,000, a balance of
    // 72,000.
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(units(f->CxFOT), 90000);
    EXPECT_EQ(units(f->CxKHT), 18000);
    EXPECT_EQ(units(f->SumT), 72000);
}

TEST_P(DeclarationFormTest, EnterInTheDutyRateComputes)
{
    summerInvoices();
    auto f = shownForm();
    f->cxComboBox1->setCurrentIndex(1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f->Ed_DutyRate, &enter);
    // No amount was typed and Compute was not called by the test, so these figures can only come
    // from the Enter key.
    EXPECT_EQ(units(f->CXFO), 1000000);
    EXPECT_EQ(units(f->CXKH), 200000);
}

TEST_P(DeclarationFormTest, PrintingShowsWhatIsOnScreenWithoutComputing)
{
    summerInvoices();
    testsupport::ScriptedDialogs dialogs;
    auto f = shownForm();
    f->cxComboBox1->setCurrentIndex(1);
    f->CxFO2->setValue(Currency::fromUnits(4321));
    f->salesChanged();
    f->EdFName->setText(u"رضا"_s);

    QTemporaryDir folder;
    // Reports are looked up in this temporary folder, which is deleted with its contents when the
    // test ends.
    FDM1->Reports->ReportFolder = folder.path();
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == u"ezharname"_s) {
            // The file object lives inside this block, so its destructor has closed and flushed
            // the template before Print opens it.
            QFile file(QDir(folder.path()).filePath(u"ezharname.fr3"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(t.data);
        }
    report::ReportDesignMode = true;
    dialogs.answer(MrOk);
    f->Print();
    // The summer invoices are in the database and the season is chosen, so a Print that computed
    // would show 1,000,000 here.
    EXPECT_EQ(units(f->CXFO), 0) << "nothing was computed";
    report::Report& rep = FDM1->Reports->frxReport1;
    rep.prepare();
    // An ASSERT and not an EXPECT, since the next line takes the first page and needs one to
    // exist.
    ASSERT_GE(rep.prepared().pageCount(), 1);
    const auto& page = rep.prepared().pages[0];
    EXPECT_TRUE(page.containsText(u"4321"_s)) << "the typed exports, as a plain number";
    EXPECT_TRUE(page.containsText(u"رضا"_s));
    EXPECT_TRUE(page.containsText(u"1403/06/31"_s));
    EXPECT_TRUE(page.containsText(u"4111-22"_s));
}

// Supplies the engine kinds that GetParam returns.
OUTLET_ON_FORM_ENGINES(DeclarationFormTest);

} // namespace declaration_form_test
