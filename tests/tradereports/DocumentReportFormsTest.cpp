// The invoice list, the sales profit, the totals by party, the goods consumption and the pending drafts on
// the trade-report frame: the kind columns and the grand total, the optional dates, the party picker's
// heading and a cancelled pick, the drill-down by kind, the profit percentage, the party searches (a
// quote included) narrowing what prints, the date check keeping the rows, and what each print binds over
// the shipped templates.
#include "server/tradereports/TradeSummariesFixture.h"

#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM2.h"
#include "core/report/PreparedReport.h"
#include "core/report/Report.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "server/core/DefaultTemplates.h"
#include "support/ScriptedModalRunner.h"
#include "support/ShippedPrint.h"
#include "tradereports/URepDraft.h"
#include "tradereports/URepPassingFactor.h"
#include "tradereports/URepProfitFactor.h"
#include "tradereports/URepUseKala.h"
#include "tradereports/USummeryFactor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace tradereports;

namespace document_report_forms_test
{

// Stands in for the form that shows a counter sale. The code under test creates the viewer through
// the form registry, so the test holds no pointer to it and the number asked for is kept in a
// static instead. OpenInvoice is Q_INVOKABLE so that it can be reached by name through the
// meta-object.
class FakeCounterSaleViewer : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    // Outlives the dialog and the test, so a run on a second engine would still see the number of
    // the first. Set it to 0 before the opening that is to be checked.
    static inline int opened = 0;
    Q_INVOKABLE void OpenInvoice(int rNu) { opened = rNu; }
};

// Seeds four documents for every test here: sales 1 and 2, counter sale 7 and sales return 3, with
// header amounts small enough to add up by hand. The forms also read globals (the accounts in
// FDM2, the picker hook, the access rights), so what is set in them must be undone in TearDown.
class DocumentReportFormsTest : public TradeSummariesFixture
{
protected:
    void SetUp() override
    {
        TradeSummariesFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // test the seeding would go on over an instance that may not exist.
        if (HasFatalFailure())
            return;
        conn.setEngine(&inst->engine());
        conn.setDatabase(u"Shop_1403"_s);
        conn.connect();
        dm2.Acc_Bedeh = u"1002"_s;
        dm2.Acc_Bestan = u"2001"_s;
        // The global points into this fixture object and must not outlive it; TearDown clears it.
        // The two accounts above are the headings the party picker is later expected to be asked
        // for, 1002 for a sale and 2001 for a purchase or a sales return.
        FDM2 = &dm2;
        Invoice v;
        v.number = 1;
        v.party = kDebtor;
        v.items = {kA};
        v.date = u"1403/02/01"_s;
        sale(v);
        // The same Invoice is reused, so sale 2 keeps item kA from sale 1 and differs in number,
        // party and date.
        v.number = 2;
        v.party = kCreditor;
        v.date = u"1403/02/10"_s;
        sale(v);
        Invoice counter;
        counter.number = 7;
        counter.party = kDebtor;
        counter.items = {kC};
        // The date lies between those of sales 1 and 2, so a list in date order reads 1, 7, 2
        // while one in number order would read 1, 2, 7.
        counter.date = u"1403/02/05"_s;
        counterSale(counter);
        Invoice back;
        back.number = 3;
        back.party = kCreditor;
        back.items = {kA};
        back.date = u"1403/02/12"_s;
        saleReturn(back);
        // The headers' own amounts in rials: amount, line discounts, invoice discounts, tax, deductions,
        // additions.
        amounts("H_FO", "NuFO", 1, {1000, 100, 0, 90, 10, 20});
        amounts("H_FO", "NuFO", 2, {1000, 0, 0, 0, 0, 0});
        amounts("H_Tillery", "R_Nu", 7, {300, 0, 0, 27, 0, 0});
        amounts("H_BFO", "NuBFO", 3, {200, 0, 0, 0, 0, 0});
    }
    // Puts the globals back before the base tears down its part. A hook or an access right left
    // behind would change the outcome of whichever test runs next in the same process.
    void TearDown() override
    {
        FDM2 = nullptr;
        CounterPartyPickerHook.withdraw();
        CurrentAccess = TAccess();
        TradeSummariesFixture::TearDown();
    }

    // Overwrites the six amount columns of one header, so the expected totals depend on these
    // figures and not on what the seeding worked out. The amounts come in rials and are stored
    // times kUnit. Table and column names are put into the text because SQL cannot bind
    // identifiers; the values are bound.
    void amounts(const char* table, const char* number, qint64 nu, std::array<qint64, 6> rials)
    {
        db->exec(uR"sql(UPDATE %1 SET SumPrice = :S, SumTakhfif = :Tk, UnTakhfif = :Un, Sum_Tax = :Tx,
                Tot_Ka = :Ka, Tot_Af = :Af WHERE %2 = :Nu)sql"_s.arg(QLatin1String(table),
                                                                     QLatin1String(number)),
                 {{u"S"_s, rials[0] * kUnit},
                  {u"Tk"_s, rials[1] * kUnit},
                  {u"Un"_s, rials[2] * kUnit},
                  {u"Tx"_s, rials[3] * kUnit},
                  {u"Ka"_s, rials[4] * kUnit},
                  {u"Af"_s, rials[5] * kUnit},
                  {u"Nu"_s, nu}});
    }

    // Reads the row set the frame computed, in its order. The party search is checked on the
    // grid's model instead, since that is where the narrowing shows.
    static QStringList column(const TTradeReportFrame& f, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < f.rows().rowCount(); ++r)
            out << f.rows().value(r, field).toString();
        return out;
    }
    static QStringList columnOf(const engine::ResultSet& rows, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, field).toString();
        return out;
    }
    // Gives one string per dialog shown, its non-empty labels joined. Comparing the result with a
    // list of one therefore checks the wording and also that no second message appeared.
    static QStringList messages(const testsupport::ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown()) {
            QStringList labels = s.labels;
            labels.removeAll(QString());
            out << labels.join(u" | "_s);
        }
        return out;
    }
    static bool shown(const TTradeReportFrame& f, const char* field)
    {
        return !f.cxGrid1->isColumnHidden(gridkit::columnOfKey(*f.cxGrid1, QLatin1String(field)));
    }
    // The shipped template prepared over what a job binds; the first page's texts checked.
    static void expectPrepared(const QString& file, const report::TemplatePrintJob& job,
                               const QStringList& texts)
    {
        testsupport::expectShippedPrint(file, job, texts);
    }
    // Builds the form without showing it, because some of these forms compute as soon as they are
    // shown and a test may have to fill in the dates first. There is no parent, so the returned
    // pointer owns the form.
    template <typename Form> std::unique_ptr<Form> form()
    {
        auto f = std::make_unique<Form>(&conn, u"5001"_s, nullptr);
        f->resize(1200, 700);
        return f;
    }

    // Being fixture members, the connection and the data module outlive the forms, which are
    // locals of the test bodies and keep using them.
    TMSConnection conn;
    TFDM2 dm2;
};

TEST_P(DocumentReportFormsTest, InvoiceListOfEachKindWithOptionalDatesAndTheGrandTotal)
{
    auto f = form<TFRepPassingFactor>();
    f->show();
    // The slashes are dropped so that a date box holding nothing but its separators counts as
    // empty.
    EXPECT_TRUE(f->AzEdit->text().trimmed().remove(u'/').isEmpty()) << "the dates open empty";
    ASSERT_TRUE(f->Compute());
    // The sales with the counter sale among them; both dates and the party left open.
    EXPECT_EQ(column(*f, u"NuFactor"_s), (QStringList{u"1"_s, u"7"_s, u"2"_s}));
    EXPECT_EQ(column(*f, u"kind"_s), (QStringList{WholesaleSaleKind(), u"ف.خرده"_s, WholesaleSaleKind()}));
    // 1000 - 100 - 10 + 90 + 20.
    EXPECT_EQ(f->rows().value(0, u"KolPrice"_s).toLongLong(), 1000 * kUnit);
    // The counter sale's total is its amount plus tax, 300 + 27, the other four figures being 0.
    EXPECT_EQ(f->rows().value(1, u"KolPrice"_s).toLongLong(), 327 * kUnit);
    EXPECT_TRUE(shown(*f, "kind"));
    EXPECT_TRUE(shown(*f, "Pr_Haz_Haml_FO"));
    // A from-date alone bounds one side.
    f->AzEdit->setText(u"1403/02/05"_s);
    ASSERT_TRUE(f->Compute());
    // The from-date is inclusive: counter sale 7 is dated exactly 1403/02/05 and stays, while sale
    // 1 of 1403/02/01 drops out.
    EXPECT_EQ(column(*f, u"NuFactor"_s), (QStringList{u"7"_s, u"2"_s}));
    // A typed date that is not one is refused and the rows stay.
    f->TaEdit->setText(u"1403/13/01"_s);
    {
        // The message is modal, so the answer has to be scripted before Compute is called. The
        // inner scope ends the scripting before the next step.
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(f->Compute());
        EXPECT_EQ(messages(dialogs), QStringList{u"تاريخ نهايي را درست وارد کنيد"_s});
    }
    EXPECT_EQ(f->rows().rowCount(), 2);
    // Changing the kind computes again, and the invalid to-date would make that computation be
    // refused too. The from-date is left in place; return 3, dated 1403/02/12, lies after it.
    f->TaEdit->clear();
    // A return kind hides the kind and the costs.
    f->setKind(TFRepPassingFactor::SaleReturn);
    EXPECT_EQ(column(*f, u"NuFactor"_s), QStringList{u"3"_s});
    EXPECT_FALSE(shown(*f, "kind"));
    EXPECT_FALSE(shown(*f, "Pr_Haz_Haml_FO"));
    // The print binds the rows, the kind typed, the dates given.
    report::TemplatePrintJob job;
    f->printJobOf(job);
    // Fatal on purpose, since the lines below index the first data set.
    ASSERT_EQ(job.dataSets.size(), 1);
    EXPECT_EQ(job.dataSets[0].name, u"Factor"_s);
    EXPECT_EQ(job.variables.value(u"F_Kind"_s), QVariant(3));
    // The Solar date typed in the box is bound as a real date value, not as text. The cleared
    // to-date is left out of the variables altogether, rather than bound as null.
    EXPECT_EQ(job.variables.value(u"AzDate"_s).toDate(), SolarStrToDate(u"1403/02/05"_s).date());
    EXPECT_FALSE(job.variables.contains(u"taDate"_s));
    EXPECT_EQ(f->printBase(), u"Rep_PassingFactor"_s);
    expectPrepared(f->printBase(), job, {u"1403/02/05"_s, u"200"_s});
}

TEST_P(DocumentReportFormsTest, InvoiceListPartyByTheKindsHeadingAndACancelEmptiesIt)
{
    auto f = form<TFRepPassingFactor>();
    f->show();
    QStringList headings;
    bool ok = true;
    // Takes the place of the picker dialog. The lambda refers to the locals headings and ok, so no
    // pick may happen once the test body has ended; TearDown withdraws the hook.
    CounterPartyPickerHook.publish([&](const CounterPartyPickRequest& r, CounterPartyPickAnswer& a) {
        headings << r.Demand_Code_On;
        EXPECT_EQ(r.PartyKindFilter, PKF_All);
        // The selection below is filled in even when the result is a cancel. The form must go by
        // modalResult alone and not take over a party that happens to be in the answer.
        a.modalResult = ok ? CPR_OK : CPR_Cancel;
        a.Selected_TH.TH_SelectedKind = SK_GuyCode;
        a.Selected_TH.TH_Dem_AccCode = kCreditor;
        a.Selected_TH.TH_Name = u"طرف دوم"_s;
    });
    f->Select_Guys();
    EXPECT_EQ(f->Label2->text(), kCreditor);
    // Sales 1 and 7 belong to the debtor, so the creditor leaves sale 2.
    EXPECT_EQ(column(*f, u"NuFactor"_s), QStringList{u"2"_s});
    f->setKind(TFRepPassingFactor::Purchase);
    f->Select_Guys();
    f->setKind(TFRepPassingFactor::SaleReturn);
    ok = false;
    f->Select_Guys();
    EXPECT_EQ(headings, (QStringList{u"1002"_s, u"2001"_s, u"2001"_s}));
    // Return 3 is the creditor's own and would be listed with that party still chosen, so the
    // emptied labels are what tell a cancelled pick from a kept one.
    EXPECT_TRUE(f->Label2->text().isEmpty()) << "a cancelled pick is every party";
    EXPECT_TRUE(f->Label4->text().isEmpty());
    EXPECT_EQ(column(*f, u"NuFactor"_s), QStringList{u"3"_s});
}

TEST_P(DocumentReportFormsTest, InvoiceListOpensByKindAndAReturnNeedsItsOwnRight)
{
    // The list asks the registry for this name when it opens a counter sale. The registration is
    // global and is removed again below.
    RegisterFormClass(u"TFReviewTillery"_s, [](QWidget* owner) { return new FakeCounterSaleViewer(owner); });
    auto f = form<TFRepPassingFactor>();
    f->show();
    ASSERT_TRUE(f->Compute());
    const int party = gridkit::columnOfKey(*f->cxGrid1, u"TarafFactor"_s);
    FakeCounterSaleViewer::opened = 0;
    // Row 1 is counter sale 7 in the order 1, 7, 2. The cell is the party's, not the number's,
    // which shows that the whole row leads to the viewer.
    f->cxGrid1->setCurrentIndex(f->cxGrid1->model()->index(1, party));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(QDialog::Accepted);
        f->View_Cell();
    }
    EXPECT_EQ(FakeCounterSaleViewer::opened, 7) << "any cell of a counter sale's row opens its viewer";
    UnregisterForm(u"TFReviewTillery"_s);
    // The sales right does not open a sales return.
    CurrentAccess.F_FO_Access = AccessToAmaliat{TypeAmaliat::FA_View};
    f->setKind(TFRepPassingFactor::SaleReturn);
    // The change of kind has replaced the rows, so the current cell must be chosen anew; row 0 is
    // now return 3.
    f->cxGrid1->setCurrentIndex(f->cxGrid1->model()->index(0, party));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        f->View_Cell();
        EXPECT_EQ(messages(dialogs), QStringList{NoAccessText()});
    }
    // With the return's own right the opening goes past the refusal, on to the heading accounts (which
    // need a year connection this fixture does not make).
    CurrentAccess = TAccess();
    // The rights were reset first, so the return's right stands alone and the sales right cannot
    // be what lets the opening through.
    CurrentAccess.F_BFO_Access = AccessToAmaliat{TypeAmaliat::FA_View};
    testsupport::ScriptedDialogs dialogs;
    EXPECT_ANY_THROW(f->View_Cell());
    EXPECT_TRUE(dialogs.shown().empty());
}

// Checks the rounding without a database. 125 of 1000 is 12.5 and goes to the even 12, 135 gives
// 13.5 and goes to 14, and losses mirror this with -12 and -14. An amount of zero or below gives 0
// instead of a division.
TEST(ProfitPercentTest, RoundsHalvesToEven)
{
    const struct {
        qint64 profit, amount, percent;
    } cases[] = {{125, 1000, 12}, {135, 1000, 14},   {126, 1000, 13},   {50, 0, 0},
                 {50, -10, 0},    {-125, 1000, -12}, {-135, 1000, -14}, {1, 3, 33}};
    // Both sides are scaled by the same 10000, which leaves the ratio as it stands in the table.
    for (const auto& c : cases)
        EXPECT_EQ(profitPercent(c.profit * 10000, c.amount * 10000), c.percent)
            << c.profit << "/" << c.amount;
}

TEST_P(DocumentReportFormsTest, ProfitListSearchesThePartyAndPrintsWhatItKeeps)
{
    db->exec(u"UPDATE H_FO SET Sum_Profit = :P WHERE NuFO = 1"_s, {{u"P"_s, 125 * kUnit}});
    db->exec(u"UPDATE H_FO SET Sum_Profit = :P WHERE NuFO = 2"_s, {{u"P"_s, 135 * kUnit}});
    db->exec(u"UPDATE Accounting_Code SET Acc_Name = :N WHERE Acc_Code = :C"_s,
             {{u"N"_s, u"فروشگاه اُ'برايان"_s}, {u"C"_s, kCreditor}});
    // A header without amounts, dated one day after the first to-date used below. It stays out of
    // the first computation, and once the range is widened it checks that an invoice with no total
    // gets 0 percent.
    db->exec(
        u"INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, Sum_Profit) VALUES (999, 9, :D, :P, 0)"_s,
        {{u"D"_s, u"1403/02/11"_s}, {u"P"_s, kDebtor}});
    auto f = form<TFRepProfitFactor>();
    // The dates must be in place before show(), which computes with them.
    f->AzEdit->setText(u"1403/01/01"_s);
    f->TaEdit->setText(u"1403/02/10"_s);
    f->show();
    // Shown: computed at once, the counter sale not among the invoices, the to-date included.
    EXPECT_EQ(column(*f, u"NuFO"_s), (QStringList{u"1"_s, u"2"_s}));
    // 1000 - 100 + 20 - 10 = 910 on the first: 125 / 910 is 13.7 %.
    EXPECT_EQ(f->rows().value(0, u"TotPrice"_s).toLongLong(), 910 * kUnit);
    // The 910 of the first leaves out the tax of 90 that the invoice list counts in KolPrice. The
    // second is 135 / 1000 = 13.5, a half that rounds to the even 14.
    EXPECT_EQ(column(*f, u"Percent"_s), (QStringList{u"14"_s, u"14"_s}));
    // A valid date, as the second Solar month has 31 days; it brings in invoice 9 of 1403/02/11.
    f->TaEdit->setText(u"1403/02/31"_s);
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(column(*f, u"Percent"_s), (QStringList{u"14"_s, u"14"_s, u"0"_s}));
    // The party search with a quote narrows the grid, and the print takes only those rows.
    f->Cx_GuyName->setText(u"اُ'برايان"_s);
    EXPECT_EQ(f->cxGrid1->model()->rowCount(), 1);
    report::TemplatePrintJob job;
    f->printJobOf(job);
    EXPECT_EQ(columnOf(job.dataSets[0].rows, u"NuFO"_s), QStringList{u"2"_s});
    // The search travels to the template as the text typed, its quote unchanged.
    EXPECT_EQ(job.variables.value(u"GuyName"_s).toString(), u"اُ'برايان"_s);
    EXPECT_FALSE(job.variables.contains(u"Condition"_s));
    expectPrepared(f->printBase(), job, {u"فروشگاه اُ'برايان"_s, u"1403/02/31"_s});
    f->Cx_GuyName->setText(u"نيست"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(1);
    f->Print();
    EXPECT_EQ(messages(dialogs), QStringList{ProfitNothingToPrintText()});
    // Delete in the search box empties it and every row is back.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Sent straight to the box, so no keyboard focus is needed. setText leaves the cursor at the
    // end, where an ordinary Delete would remove nothing; the emptied text therefore comes from
    // the form's own handling of the key.
    QCoreApplication::sendEvent(f->Cx_GuyName, &del);
    EXPECT_TRUE(f->Cx_GuyName->text().isEmpty());
    EXPECT_EQ(f->cxGrid1->model()->rowCount(), 3);
}

TEST_P(DocumentReportFormsTest, TotalsByPartyJoinTheAccountsAndTheCities)
{
    // One table holds both levels: row 1 has no OstanCode, and row 11 names row 1 as its own.
    db->exec(
        u"INSERT INTO TaxCity (CityCode, CityName, OstanCode) VALUES (1, 'استان يک', NULL), (11, 'شهر يک', 1)"_s);
    db->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, Tax_OstanCode, Tax_CityCode)
                    VALUES ('G1', 'شخص اُ''برايان', 1, 11), ('G2', 'شخص بي شهر', NULL, NULL))sql"_s);
    // G1 owns both seeded accounts, which is why that party comes out twice. G2 has account 999
    // and no city codes; the update below moves the return to that account, so G2 appears under
    // kind 3.
    db->exec(
        uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('G1', :A), ('G1', :B), ('G2', '999'))sql"_s,
        {{u"A"_s, kDebtor}, {u"B"_s, kCreditor}});
    db->exec(u"UPDATE H_BFO SET Credit_AccCode = '999'"_s);
    auto f = form<TFSummeryFactor>();
    f->AzEdit->setText(u"1403/01/01"_s);
    f->TaEdit->setText(u"1403/12/29"_s);
    f->show();
    // One row per account with totals: the party of two accounts twice.
    EXPECT_EQ(column(*f, u"Acc_Code"_s), (QStringList{kDebtor, kCreditor}));
    EXPECT_EQ(column(*f, u"OsName"_s), (QStringList{u"استان يک"_s, u"استان يک"_s}));
    EXPECT_EQ(column(*f, u"CtName"_s), (QStringList{u"شهر يک"_s, u"شهر يک"_s}));
    // The debtor's: 1000 + 300 (the counter sale) + tax 117 + additions 20 - discounts 100 - deductions 10.
    EXPECT_EQ(f->rows().value(0, u"Khales"_s).toLongLong(), 1327 * kUnit);
    // Sale 2 alone, with no tax, discounts or additions.
    EXPECT_EQ(f->rows().value(1, u"Khales"_s).toLongLong(), 1000 * kUnit);
    f->setKind(3);
    EXPECT_EQ(column(*f, u"G_Name"_s), QStringList{u"شخص بي شهر"_s});
    // A party without city codes must keep its row with an empty name, where a strict join to the
    // cities would lose it.
    EXPECT_TRUE(f->rows().value(0, u"OsName"_s).toString().isEmpty());
    // A date not valid: refused before anything is emptied.
    f->TaEdit->setText(u"1403/00/00"_s);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(f->Compute());
        EXPECT_EQ(messages(dialogs), QStringList{u"تاريخ نهايي را درست وارد کنيد"_s});
    }
    EXPECT_EQ(f->rows().rowCount(), 1);
    // The valid date goes back before the kind changes, because that change computes again and
    // would be refused otherwise.
    f->TaEdit->setText(u"1403/12/29"_s);
    f->setKind(1);
    f->cxTextEdit1->setText(u"اُ'برايان"_s);
    EXPECT_EQ(f->cxGrid1->model()->rowCount(), 2);
    f->cxTextEdit1->setText(u"بي شهر"_s);
    // G2 has totals under kind 3 but none under kind 1, so its name matches nothing here.
    EXPECT_EQ(f->cxGrid1->model()->rowCount(), 0);
    f->cxTextEdit1->setText(u"اُ'برايان"_s);
    report::TemplatePrintJob job;
    f->printJobOf(job);
    EXPECT_EQ(job.dataSets[0].name, u"Summery"_s);
    EXPECT_EQ(job.dataSets[0].rows.rowCount(), 2);
    EXPECT_EQ(job.variables.value(u"Kind"_s), QVariant(1));
    EXPECT_FALSE(job.variables.contains(u"FilterStr"_s));
    EXPECT_EQ(f->fixedPrintFile(), u"RepSummaryFactor.fr3"_s);
    expectPrepared(u"RepSummaryFactor"_s, job, {u"شخص اُ'برايان"_s, u"1,327"_s});
}

TEST_P(DocumentReportFormsTest, ConsumptionByKindAndTotalsWithItsPrintVariables)
{
    db->exec(uR"sql(INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('قرمز'))sql"_s);
    db->exec(uR"sql(INSERT INTO Kala_Prop3 (KPr_Name) VALUES ('فلزي'))sql"_s);
    // Takes the rows just inserted to have id 1 in their tables. Item kA gets properties 1 and 3
    // while kB gets neither, so a filter on both drops document 3.
    db->exec(u"UPDATE KalaId SET K_PropID1 = 1, K_PropID3 = 1 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    int line = 0;
    // Number, kind, item and quantity of four one-line documents, priced at 10 a unit. Item kA
    // comes to 2 + 3 + 1 = 6 units and 60 in money, the two figures expected further down.
    for (const auto& [nu, kind, item, qty] :
         {std::tuple{1, 1, kA, 2.0}, {2, 2, kA, 3.0}, {3, 3, kB, 4.0}, {4, 3, kA, 1.0}}) {
        db->exec(uR"sql(INSERT INTO H_FZ (Id_FZ, NuFZ, Fz_Kind, Acc_Hazineh, FZ_Date, FZ_ShDate, Nu_Havaleh)
                VALUES (:Id, :Nu, :K, :A, '2024-04-20 00:00:00', '1403/02/01', 0))sql"_s,
                 {{u"Id"_s, nu}, {u"Nu"_s, nu}, {u"K"_s, kind}, {u"A"_s, kDebtor}});
        db->exec(uR"sql(INSERT INTO D_FZ (RowID, Id_FZ, A_Code, K_Code, K_Qty1, Price_Vahed, Sum_Price)
                VALUES (:R, :Id, '100', :K, :Q, 0, :S))sql"_s,
                 {{u"R"_s, 100 + ++line},
                  {u"Id"_s, nu},
                  {u"K"_s, item},
                  {u"Q"_s, qty},
                  {u"S"_s, qint64(qty * 10) * kUnit}});
    }
    auto f = form<TFRepUseKala>();
    f->AzEdit->setText(u"1403/01/01"_s);
    f->TaEdit->setText(u"1403/12/29"_s);
    f->show();
    EXPECT_EQ(f->rows().rowCount(), 4);
    f->FzKindGroup->button(3)->click();
    EXPECT_EQ(column(*f, u"NuFactor"_s), (QStringList{u"3"_s, u"4"_s}));
    EXPECT_EQ(column(*f, u"FzKind"_s), (QStringList{u"کسري کالا"_s, u"کسري کالا"_s}));
    // Two properties: the ids reach the function and the print, with their names.
    f->Props.CoProp[0]->setCurrentIndex(1);
    f->Props.CoProp[2]->setCurrentIndex(1);
    // Setting the property boxes is followed by this click, which computes with them; button 0
    // takes in every kind. CoProp counts from 0, so the boxes used are properties 1 and 3, and
    // K_Prop2 stays unbound.
    f->FzKindGroup->button(0)->click();
    EXPECT_EQ(column(*f, u"NuFactor"_s), (QStringList{u"1"_s, u"2"_s, u"4"_s}));
    f->RadioGroup1->button(1)->click();
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(column(*f, u"Qty"_s), QStringList{u"6"_s});
    // A total merges several documents in one row, so the columns that describe a single document
    // have no value to show.
    for (const char* detail : {"Price", "A_Name", "shdate", "NuGhabz", "NuFactor", "FzKind"})
        EXPECT_FALSE(shown(*f, detail)) << detail;
    EXPECT_TRUE(shown(*f, "T_Name"));
    // A global, set just for the binding of this job and put back to 8 right after it so that
    // later tests are not affected.
    BusinessKind = 5;
    report::TemplatePrintJob job;
    f->printJobOf(job);
    BusinessKind = 8;
    EXPECT_EQ(job.dataSets[0].name, u"Fz"_s);
    EXPECT_EQ(job.variables.value(u"Tot"_s), QVariant(1));
    EXPECT_EQ(job.variables.value(u"Kind"_s), QVariant(0));
    EXPECT_EQ(job.variables.value(u"Number"_s), QVariant(4));
    EXPECT_EQ(job.variables.value(u"K_Prop1"_s), QVariant(1));
    EXPECT_EQ(job.variables.value(u"K_Prop3"_s), QVariant(1));
    EXPECT_FALSE(job.variables.contains(u"K_Prop2"_s));
    EXPECT_EQ(job.objectTexts.value(u"Prop1"_s).toString(), u"قرمز"_s);
    EXPECT_EQ(job.objectTexts.value(u"Prop3"_s).toString(), u"فلزي"_s);
    expectPrepared(f->printBase(), job, {u"60"_s});
    // Kinds 0 and 1 share number 1, and kind 6 gives 5. Kind 7 has no number, which the empty
    // optional states without using up an integer.
    const std::pair<int, std::optional<int>> numbers[] = {{0, 1}, {1, 1}, {2, 2},           {3, 3},
                                                          {4, 4}, {6, 5}, {7, std::nullopt}};
    for (const auto& [kind, number] : numbers)
        EXPECT_EQ(consumptionNumberOf(kind), number) << kind;
    // An outside supplier must be named.
    f->Supplier.RzRadioGroup1->button(1)->click();
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(1);
    EXPECT_FALSE(f->Compute());
    EXPECT_EQ(messages(dialogs), QStringList{u"تامین کننده را انتخاب نمایید"_s});
}

TEST_P(DocumentReportFormsTest, PendingDraftsWithTheStockAndThePrintOfTheComputedFilters)
{
    // One id serves as header key, draft number and line key, so the numbers expected below are
    // the ids passed here. A null in converted marks a draft as still pending.
    const auto draft = [&](qint64 id, const char* kind, const char* type, const QVariant& converted,
                           const QString& item, double qty) {
        db->exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Draft_ShDate, Draftt_AccCode,
                NextStatusKind) VALUES (:Id, :K, :T, :Id, '1403/02/01', :P, :C))sql"_s,
                 {{u"Id"_s, id},
                  {u"K"_s, QLatin1String(kind)},
                  {u"T"_s, QLatin1String(type)},
                  {u"P"_s, kCreditor},
                  {u"C"_s, converted}});
        db->exec(uR"sql(INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code, K_Qty1, Price, Sum_Price)
                VALUES (:Id, :Id, '100', :K, :Q, 0, 0))sql"_s,
                 {{u"Id"_s, id}, {u"K"_s, item}, {u"Q"_s, qty}});
    };
    draft(1, "1", "0", {}, kA, 2);
    // Already converted, so its quantity of 5 must be missing from both the lines and the totals.
    draft(2, "1", "0", u"KH"_s, kA, 5);
    draft(3, "1", "0", {}, kA, 3);
    draft(4, "2", "0", {}, kB, 6);
    auto f = form<TFRepDraft>();
    f->show();
    // Opened: every pending purchase proforma of every date, line by line.
    EXPECT_EQ(column(*f, u"NuDraft"_s), (QStringList{u"1"_s, u"3"_s}));
    EXPECT_FALSE(shown(*f, "RealInventory"));
    f->RadioGroup1->button(1)->click();
    // Drafts 1 and 3 merge into 2 + 3 = 5; with the converted draft counted it would be 10.
    EXPECT_EQ(column(*f, u"Qty"_s), QStringList{u"5"_s});
    EXPECT_TRUE(shown(*f, "RealInventory"));
    EXPECT_FALSE(shown(*f, "NuDraft"));
    // Read from the table rather than written as a number, because the seeded documents decide the
    // stock. The check that it is above 0 rules out a match between two empty values.
    const double stock =
        db->scalar(u"SELECT RealInventory FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, kA}}).toDouble();
    EXPECT_EQ(f->rows().value(0, u"RealInventory"_s).toDouble(), stock);
    EXPECT_GT(stock, 0);
    // An order is a sale's: the type is forced and sent as none.
    f->R_Kind->button(1)->click();
    EXPECT_TRUE(f->R_Type->button(1)->isChecked());
    EXPECT_FALSE(f->R_Type->button(0)->isEnabled());
    // Draft 4 is the one draft of kind 2. The totals view is still on, so the row shows its item.
    EXPECT_EQ(column(*f, u"K_Code"_s), QStringList{kB});
    // A month of 13 is refused, the rows stay.
    f->TaEdit->setText(u"1403/13/01"_s);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(f->Compute());
        EXPECT_EQ(messages(dialogs), QStringList{u"تاريخ نهايي را درست وارد کنيد"_s});
    }
    EXPECT_EQ(f->rows().rowCount(), 1);
    // The print heads the rows with what they were computed with, not with the boxes since.
    report::TemplatePrintJob job;
    f->printJobOf(job);
    EXPECT_EQ(job.variables.value(u"Kind"_s), QVariant(2));
    EXPECT_FALSE(job.variables.contains(u"Type"_s));
    // The box still holds 1403/13/01, but that computation was refused, so the print goes by the
    // last one that succeeded, which had no to-date.
    EXPECT_FALSE(job.variables.contains(u"TaDate"_s));
    EXPECT_EQ(job.variables.value(u"Tot"_s), QVariant(1));
    EXPECT_EQ(job.dataSets[0].name, u"Draft"_s);
    // Must come before the click on the kind, which computes again and would stop at the invalid
    // month.
    f->TaEdit->setText(u"1403/02/31"_s);
    f->R_Kind->button(0)->click();
    report::TemplatePrintJob proforma;
    f->printJobOf(proforma);
    EXPECT_EQ(proforma.variables.value(u"Kind"_s), QVariant(1));
    // The order had forced the second type button, and it stays checked after the switch back; now
    // that a type applies again, it is bound.
    EXPECT_EQ(proforma.variables.value(u"Type"_s), QVariant(1));
    EXPECT_EQ(proforma.objectTexts.value(u"TaDate"_s).toString(), u"1403/02/31"_s);
    // Changed without a computation, so the rows still belong to 1403/02/31 and the heading has to
    // say so.
    f->TaEdit->setText(u"1403/03/31"_s);
    report::TemplatePrintJob later;
    f->printJobOf(later);
    EXPECT_EQ(later.objectTexts.value(u"TaDate"_s).toString(), u"1403/02/31"_s);
    expectPrepared(f->printBase(), later, {u"1403/02/31"_s});
}

// Supplies the engines the TEST_P bodies run on; without an instantiation none of them would run.
// ProfitPercentTest is a plain TEST and does not depend on it.
OUTLET_ON_FORM_ENGINES(DocumentReportFormsTest);

} // namespace document_report_forms_test

#include "DocumentReportFormsTest.moc"
