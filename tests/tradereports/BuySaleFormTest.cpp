// The purchase, sales and return reports on the trade-report frame: the mode rights of the four members,
// the lines with the counter sales and their totals, the computed column, the date and time checks, the
// search, the drill-down of a counter sale and a voucher, the averaging without sale periods and one layout
// file per view.
#include "server/stock/TradeLinesFixture.h"

#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/report/PreparedReport.h"
#include "core/report/Report.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "server/core/DefaultTemplates.h"
#include "support/ScriptedModalRunner.h"
#include "tradereports/URepBuySale.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace tradereports;

namespace buy_sale_form_test
{

// The counter-sale viewer as the drill-down meets it: the number it was given.
class FakeCounterSaleViewer : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    // Static because the form creates the viewer through the registered factory and the test never
    // holds the object; a test sets it to 0 before opening one.
    static inline int opened = 0;
    // Invokable by name through the meta-object, so a caller needs no knowledge of this class.
    Q_INVOKABLE void OpenInvoice(int rNu) { opened = rNu; }
};

// Runs the real report form against a year database with two invoices, which give three sale
// lines: wholesale invoice 5 with item kA, and counter sale 3 with kA and kB, all for one party.
// Tests fill the form's own labels and edits, call Compute and read back rows, boxes and messages.
// Stored amounts are rials times 10,000, so 10000000 is 1,000 rials.
class BuySaleFormTest : public TradeLinesFixture
{
protected:
    void SetUp() override
    {
        TradeLinesFixture::SetUp();
        // A fatal failure in the base set-up only leaves that function; without this check the
        // code below would go on with an installation that may not be there.
        if (HasFatalFailure())
            return;
        conn.setEngine(&inst->engine());
        conn.setDatabase(u"Shop_1403"_s);
        conn.connect();
        allRights(true);
        Invoice wholesale;
        wholesale.number = 5;
        wholesale.party = kDebtor;
        wholesale.items = {kA};
        wholesale.price = 10000000; // 1,000 rials
        wholesale.tax = 900000;     // 90 rials
        // 2 rials; with the counter sale's 1 rial it makes the 30000 the discount box must show.
        wholesale.invoiceDiscount = 20000;
        wholesale.note = u"فاکتور عمده"_s;
        sale(wholesale);
        Invoice counter;
        counter.number = 3;
        counter.party = kDebtor;
        counter.items = {kA, kB};
        // The time filter test relies on this being after noon.
        counter.time = u"15:00:00"_s;
        counter.price = 20000000;
        counter.invoiceDiscount = 10000;
        counterSale(counter);
    }
    void TearDown() override
    {
        // Access rights are global, so they are reset here and do not carry over into another
        // test.
        CurrentAccess = TAccess();
        UnregisterForm(u"TFReviewTillery"_s);
        // The drill-down test registers a lambda that refers to a local variable; it must not stay
        // registered once that test has ended.
        UnregisterForm(u"OpenVoucherFromReport"_s);
        TradeLinesFixture::TearDown();
    }

    static void allRights(bool on)
    {
        for (const BuySaleKind kind :
             {BuySaleKind::Purchase, BuySaleKind::Sale, BuySaleKind::PurchaseReturn, BuySaleKind::SaleReturn})
            for (bool TAccess::*right : buySaleMember(kind).modeRights)
                CurrentAccess.*right = on;
        CurrentAccess.FSanad = TAccessForms::FullAccess;
    }

    // Gives a shown form with a date range over the whole of 1403, which holds the seeded
    // invoices; a test narrows it where it needs to.
    std::unique_ptr<TFRepBuySale> form(BuySaleKind kind = BuySaleKind::Sale)
    {
        auto f = std::make_unique<TFRepBuySale>(&conn, u"5001"_s, kind, nullptr);
        f->resize(1200, 700);
        f->show();
        f->AzEdit->setText(u"1403/01/01"_s);
        f->TaEdit->setText(u"1403/12/29"_s);
        return f;
    }
    // Keeps the order of the rows, so comparing the list checks the sorting as well as the values.
    static QStringList column(const TFRepBuySale& f, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < f.rows().rowCount(); ++r)
            out << f.rows().value(r, field).toString();
        return out;
    }
    static QStringList messages(const testsupport::ScriptedDialogs& d) { return testsupport::shownTexts(d); }

    TMSConnection conn;
};

// Sixteen cases, four kinds by four modes. In each, one right alone is missing, so a refusal shows
// that the form looked at exactly that right, and the second Compute shows that it was the only
// thing in the way.
TEST_P(BuySaleFormTest, EachModeNeedsItsOwnRightOnEveryMember)
{
    const BuySaleKind kinds[] = {BuySaleKind::Purchase, BuySaleKind::Sale, BuySaleKind::PurchaseReturn,
                                 BuySaleKind::SaleReturn};
    // The mode is not set directly: it follows from which of the two codes, party and item, is
    // filled in.
    const struct {
        const char* what;
        bool party, item;
        BuySaleMode mode;
    } modes[] = {{"one item, one party", true, true, ModeOneItemOneParty},
                 {"one item, every party", false, true, ModeOneItemAllParties},
                 {"every item, one party", true, false, ModeAllItemsOneParty},
                 {"every item, every party", false, false, ModeAll}};
    for (const BuySaleKind kind : kinds)
        for (const auto& m : modes) {
            const BuySaleMember& member = buySaleMember(kind);
            SCOPED_TRACE(std::string(member.className) + ": " + m.what);
            auto f = form(kind);
            f->Label2->setText(m.party ? kDebtor : QString());
            f->Label11->setText(m.item ? kA : QString());
            ASSERT_EQ(f->mode(), m.mode);
            // One index serves the member's rights, refusals and captions, which are parallel
            // lists.
            const int index = buySaleModeIndex(m.mode);
            // Grants everything first, so the right taken away on the previous round is back.
            allRights(true);
            CurrentAccess.*(member.modeRights[index]) = false;
            {
                // The block ends the scripted dialogs before the permitted Compute, which must
                // show none.
                testsupport::ScriptedDialogs dialogs;
                dialogs.answer(1);
                EXPECT_FALSE(f->Compute());
                EXPECT_EQ(messages(dialogs), QStringList{member.modeRefusals[index]});
            }
            allRights(true);
            EXPECT_TRUE(f->Compute());
            EXPECT_EQ(f->windowTitle(), member.modeCaptions[index]);
        }
}

TEST_P(BuySaleFormTest, TheSalesReportListsTheCounterSalesWithTheComputedColumnAndTotals)
{
    auto f = form();
    ASSERT_TRUE(f->Compute());
    // The wholesale invoice's note has no number here: it sorts first.
    EXPECT_EQ(column(*f, u"F_Kind"_s), (QStringList{u"ف.عمده"_s, u"ف.خرده"_s, u"ف.خرده"_s}))
        << "ordered by date, then note number";
    EXPECT_EQ(column(*f, u"NuFactor"_s), (QStringList{u"5"_s, u"3"_s, u"3"_s}));
    // 10000000 plus 900000 tax; the invoice discount is not taken off in this column.
    EXPECT_EQ(f->rows().value(0, u"SumFO"_s).toLongLong(), 10900000) << "1,000 and 90 tax make 1,090";
    // 20000 + 10000 = 30000. Invoice 3 fills two rows, and adding its discount per row would give
    // 40000.
    EXPECT_EQ(f->Ed_FactorTakhfif->text(), Currency::fromRaw(30000).formatGrouped())
        << "both invoices' discounts, each once";
    // An item: only the lines of that item, the invoices holding it once.
    f->Label11->setText(kB);
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(column(*f, u"NuFactor"_s), QStringList{u"3"_s});
    EXPECT_EQ(f->Ed_FactorTakhfif->text(), Currency::fromRaw(10000).formatGrouped());
    // Totals: one row per party, item and warehouse.
    f->Label11->clear();
    f->setTotalsView(true);
    // The three lines become two rows: kA from both invoices, and kB.
    EXPECT_EQ(f->rows().rowCount(), 2);
    EXPECT_EQ(f->printBase(), u"FO_AKAT_Tot"_s);
    // One party and one item: the totals view still lists the lines and prints "_1K1T".
    f->Label2->setText(kDebtor);
    f->Label11->setText(kA);
    ASSERT_TRUE(f->Compute());
    // Totals would make this one row; the two are kA's lines in invoices 5 and 3.
    EXPECT_EQ(f->rows().rowCount(), 2);
    EXPECT_EQ(f->printBase(), u"FO_1K1T"_s);
    // The return reports have no expenses box.
    auto returns = form(BuySaleKind::SaleReturn);
    EXPECT_EQ(returns->Ed_Hazine, nullptr);
    EXPECT_NE(f->Ed_Hazine, nullptr);
}

// A column starts as wide as a date; a sum of tens of billions of rials is wider, in its cells and in its
// footer: each grows to show its figures whole, and the user's wider widths stay.
TEST_P(BuySaleFormTest, EachColumnGrowsToItsWidestFigureAndItsSum)
{
    Invoice big;
    big.number = 6;
    big.party = kDebtor;
    big.items = {kA};
    // 98,765,432,100 rials in stored form, about 9.9e14, which needs 64 bits.
    big.price = qint64(98765432100) * 10000;
    sale(big);
    auto f = form();
    const int sum = int(f->rows().fields().indexOf(u"SumFO"_s));
    const int note = int(f->rows().fields().indexOf(u"F_Kind"_s));
    ASSERT_GE(sum, 0);
    ASSERT_GE(note, 0);
    // Set before Compute, so the automatic widening that follows has the chance to spoil it; the
    // last check shows that it does not.
    f->cxGrid1->setColumnWidth(note, 400); // chosen by the user
    ASSERT_TRUE(f->Compute());
    const QFontMetrics metrics = f->cxGrid1->fontMetrics();
    int widest = 0;
    // Measures the text the grid displays, not the raw number.
    for (int r = 0; r < f->rows().rowCount(); ++r)
        widest =
            std::max(widest, metrics.horizontalAdvance(f->rows().data(f->rows().index(r, sum)).toString()));
    // Guards the test itself: if the figure fitted the first width, the checks below would pass
    // without any growth.
    EXPECT_GT(widest, metrics.horizontalAdvance(u"0000/00/00"_s) + 12) << "wider than the first width";
    EXPECT_GE(f->cxGrid1->columnWidth(sum), widest);
    // The footer's sum can be longer than the widest cell, so it is measured separately.
    EXPECT_GE(f->cxGrid1->columnWidth(sum), metrics.horizontalAdvance(f->Footer->text(sum)));
    EXPECT_EQ(f->cxGrid1->columnWidth(note), 400);
}

TEST_P(BuySaleFormTest, DatesAndTimesAreCheckedBeforeTheServerIsAsked)
{
    auto f = form();
    // Each case breaks one rule and satisfies those before it: the last has two valid dates, so
    // only the range of two days can stop it.
    const struct {
        const char* what;
        QString from, to, fromTime;
        QString message;
    } cases[] = {
        {"a from-date of only the mask", u""_s, u"1403/12/29"_s, u""_s, u"تاريخ شروع را درست وارد کنيد"_s},
        {"an impossible to-date", u"1403/01/01"_s, u"1403/13/40"_s, u""_s,
         u"تاريخ نهايي را درست وارد کنيد"_s},
        {"a time over two days", u"1403/02/01"_s, u"1403/02/02"_s, u"09:00:00"_s,
         u"برای فیلتر گذاری بر اساس زمان ، بازه تاریخی باید برای یک روز تعیین شود."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f->AzEdit->setText(c.from);
        f->TaEdit->setText(c.to);
        f->AzTime->setText(c.fromTime);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(f->Compute());
        EXPECT_EQ(messages(dialogs), QStringList{c.message});
    }
    // One day with a from-time: the counter sale at 15:00 alone.
    f->AzEdit->setText(u"1403/02/01"_s);
    f->TaEdit->setText(u"1403/02/01"_s);
    f->AzTime->setText(u"12:00:00"_s);
    ASSERT_TRUE(f->Compute());
    // Invoice 3 appears twice because it has two lines; invoice 5 is dropped by the time.
    EXPECT_EQ(column(*f, u"NuFactor"_s), (QStringList{u"3"_s, u"3"_s}));
    // With no expenses the box shows a formatted zero rather than staying blank.
    EXPECT_EQ(f->Ed_Hazine->text(), Currency().formatGrouped());
}

TEST_P(BuySaleFormTest, SearchGoesOnWithF6AndStartsAgainAfterTheLastMatch)
{
    auto f = form();
    ASSERT_TRUE(f->Compute());
    const QString name = f->rows().value(0, u"K_Name"_s).toString();
    ASSERT_FALSE(name.isEmpty());
    // Counted from the rows, so the number of steps below follows the data.
    int matches = 0;
    for (int r = 0; r < f->rows().rowCount(); ++r)
        matches += f->rows().value(r, u"K_Name"_s).toString() == name;
    // Search stops on the first match itself, so FindNext is called only for the others, which is
    // why the loop starts at 1.
    f->Search(name);
    EXPECT_FALSE(f->NewSearch);
    for (int i = 1; i < matches; ++i)
        f->FindNext();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        // Going past the last match gives a message and sets NewSearch, which makes the next
        // FindNext start from the top.
        f->FindNext();
        EXPECT_EQ(messages(dialogs), QStringList{SearchNoFurtherText()});
    }
    EXPECT_TRUE(f->NewSearch);
    f->FindNext();
    EXPECT_EQ(f->cxGrid1->currentIndex().row(), 0) << "the next search starts at the first row";
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(1);
    f->Search(u"کالايي که نيست"_s);
    EXPECT_EQ(messages(dialogs), QStringList{SearchNotFoundText()});
}

TEST_P(BuySaleFormTest, DrillDownOpensTheCounterSaleViewerAndTheVoucher)
{
    RegisterFormClass(u"TFReviewTillery"_s, [](QWidget* owner) { return new FakeCounterSaleViewer(owner); });
    QVariantList voucher;
    // The lambda records the arguments in place of opening a voucher.
    RegisterFormOperation(u"OpenVoucherFromReport"_s, [&](const QVariantList& a) {
        voucher = a;
        return QVariant();
    });
    auto f = form();
    ASSERT_TRUE(f->Compute());
    // Columns are found by key, so the test does not depend on their order in the grid.
    const int invoice = gridkit::columnOfKey(*f->cxGrid1, u"NuFactor"_s);
    const int voucherColumn = gridkit::columnOfKey(*f->cxGrid1, u"NuSanad"_s);
    FakeCounterSaleViewer::opened = 0;
    // Row 1 is a line of the counter sale; row 0 is the wholesale invoice.
    f->cxGrid1->setCurrentIndex(f->cxGrid1->model()->index(1, invoice));
    {
        testsupport::ScriptedDialogs dialogs;
        // The viewer runs as a modal dialog and needs an answer to close.
        dialogs.answer(QDialog::Accepted);
        f->View_Cell();
    }
    EXPECT_EQ(FakeCounterSaleViewer::opened, 3) << "a counter sale's number opens the viewer";
    f->cxGrid1->setCurrentIndex(f->cxGrid1->model()->index(1, voucherColumn));
    f->View_Cell();
    EXPECT_EQ(voucher, (QVariantList{1, 6003}));
    // Without the voucher right nothing opens, and no message.
    voucher.clear();
    CurrentAccess.FSanad = TAccessForms::NoAccess;
    // The cell is the same as before; only the right has changed, and no dialog is scripted
    // because none may appear.
    f->View_Cell();
    EXPECT_TRUE(voucher.isEmpty());
    // The wholesale invoice needs the view right of its kind.
    f->cxGrid1->setCurrentIndex(f->cxGrid1->model()->index(0, invoice));
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(1);
    f->View_Cell();
    EXPECT_EQ(messages(dialogs), QStringList{NoAccessText()});
}

TEST_P(BuySaleFormTest, AveragingOfGoodsWithoutSalePeriodsFillsOnlyTheCashTotal)
{
    auto f = form();
    ASSERT_TRUE(f->Compute());
    const int sel = gridkit::columnOfKey(*f->cxGrid1, u"Sel"_s);
    // Ticks the kA lines of both invoices and leaves kB, row 1, out.
    for (const int r : {0, 2})
        ASSERT_TRUE(f->rows().setData(f->rows().index(r, sel), Qt::Checked, Qt::CheckStateRole));
    const TFRepBuySale::AveragingInput in = f->averagingInput();
    EXPECT_TRUE(in.dated.isEmpty());
    // 10000000 from row 0 and 20000000 from row 2; neither the tax nor the invoice discounts are
    // in it.
    EXPECT_EQ(in.cash, 20000000 + 10000000);
    EXPECT_EQ(in.credit, 0);
    // A sale period dates the line: its invoice date plus the days.
    db->exec(u"UPDATE KalaId SET K_SalePeriod = 10 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    // No Compute in between: the sale period is read from the database when the input is built,
    // not taken from the rows on screen.
    const TFRepBuySale::AveragingInput dated = f->averagingInput();
    ASSERT_EQ(dated.dated.size(), 2);
    // 1403/02/01 plus 10 days.
    EXPECT_EQ(dated.dated[0].toList().value(0).toString(), u"1403/02/11"_s);
    // The same 30000000 as before, now counted as credit because both lines have a due date.
    EXPECT_EQ(dated.credit, 30000000);
}

TEST_P(BuySaleFormTest, EachViewKeepsItsOwnLayoutFile)
{
    QTemporaryDir folder;
    const QString previous = RepositoryFolder;
    // Redirects the global folder to a temporary one; the layout paths below are built from it, so
    // this has to come first.
    RepositoryFolder = folder.path();
    auto f = form();
    ASSERT_TRUE(f->Compute());
    const QString all = gridkit::gridLayoutFile(u"FRepForosh"_s, u"All"_s);
    const QString sum = gridkit::gridLayoutFile(u"FRepForosh"_s, u"Sum"_s);
    f->storeLayout();
    EXPECT_TRUE(QFile::exists(all));
    // Storing writes the file of the current view and leaves the other view's alone.
    EXPECT_FALSE(QFile::exists(sum));
    f->setTotalsView(true);
    EXPECT_EQ(f->layoutSuffix(), u"Sum"_s);
    f->storeLayout();
    EXPECT_TRUE(QFile::exists(sum));
    RepositoryFolder = previous;
}

// Every base name and view of the four members has its shipped template, which prepares over the rows the
// form binds; the chart templates draw a bar per row; mode 11 has no chart.
TEST_P(BuySaleFormTest, ShippedTemplatesPrepareOverTheRowsTheFormBinds)
{
    // Gives an empty array when no template has that name.
    const auto shipped = [](const QString& file) {
        for (const auto& t : server::core::defaultTemplates())
            if (t.fileName == file)
                return t.data;
        return QByteArray();
    };
    auto f = form();
    for (const bool totals : {false, true})
        for (const auto& [party, item] : {std::pair{true, true}, std::pair{false, true},
                                          std::pair{true, false}, std::pair{false, false}}) {
            f->Label2->setText(party ? kDebtor : QString());
            f->Label11->setText(item ? kA : QString());
            // Button 1 is the totals view and button 0 the lines; Compute runs afterwards so that
            // rows and base name match the choice.
            f->RadioGroup1->button(totals ? 1 : 0)->setChecked(true);
            ASSERT_TRUE(f->Compute());
            const QString base = f->printBase();
            SCOPED_TRACE(base.toStdString());
            report::TemplatePrintJob job;
            // The form fills the job with its data sets and memo texts, and the test hands them to
            // the report as printing would.
            f->callPreparePrint(job);
            report::Report rep;
            rep.loadFromXml(shipped(base));
            // The tables and texts are bound after loading and before prepare, which builds the
            // pages from them.
            for (const auto& set : job.dataSets)
                rep.bindTable(set.name, set.rows, set.moneyFields);
            for (auto it = job.objectTexts.begin(); it != job.objectTexts.end(); ++it)
                rep.setObjectText(it.key(), it.value().toString());
            ASSERT_NO_THROW(rep.prepare());
            ASSERT_GE(rep.prepared().pageCount(), 1);
            EXPECT_TRUE(rep.prepared().pages[0].containsText(u"1403/01/01"_s)) << "the from-date memo";
            const QString amount = gridkit::ReportRows::wholeAmountText(f->rows().value(0, u"PriceKoll"_s));
            // The first row's amount on the page shows that the bound rows were really printed,
            // not just the headings.
            EXPECT_TRUE(rep.prepared().pages[0].containsText(amount)) << amount.toStdString();
        }
    for (const BuySaleKind kind :
         {BuySaleKind::Purchase, BuySaleKind::Sale, BuySaleKind::PurchaseReturn, BuySaleKind::SaleReturn})
        for (const QString& file : buySaleMember(kind).chartTemplates) {
            SCOPED_TRACE(file.toStdString());
            // The lists give file names with a four-character ending, which the shipped names do
            // not have.
            const QByteArray xml = shipped(file.chopped(4));
            ASSERT_FALSE(xml.isEmpty());
            report::Report rep;
            rep.loadFromXml(xml);
            engine::ResultSet rows;
            rows.columns = {u"T_Name"_s, u"K_Name"_s, u"PriceKoll"_s};
            // 800 and 200 rials in stored form; the digit separator stands where the four decimal
            // places begin.
            rows.rows = {{u"علي"_s, u"شير"_s, 800'0000LL}, {u"رضا"_s, u"ماست"_s, 200'0000LL}};
            rep.bindTable(QLatin1String(buySaleMember(kind).kindCode),
                          report::chartRows(rows, u"PriceKoll"_s), {u"PriceKoll"_s});
            ASSERT_NO_THROW(rep.prepare());
            QVector<double> bars;
            // The bars are the only shapes expected on the page, so collecting the shapes' widths
            // gives one number per row.
            for (const auto& o : rep.prepared().pages[0].objects)
                if (o.kind == report::ObjectKind::Shape)
                    bars << o.rect.width();
            ASSERT_EQ(bars.size(), 2);
            // 200 is a quarter of 800, so the second bar must be a quarter as wide.
            EXPECT_NEAR(bars[1], bars[0] / 4, 0.01);
        }
    f->Label2->setText(kDebtor);
    f->Label11->setText(kA);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(1);
    // One party and one item are set, the mode that has no chart: the user gets a message and no
    // template is looked for.
    f->PrintChart();
    EXPECT_EQ(messages(dialogs), QStringList{NoChartMeaningText()}) << "no empty template path";
}

// Walks one form through its chart states in order, each step building on the one before: no
// selection, one party, both, one item, none, no rows, and leaving the view. A chart needs exactly
// one of party and item, so that the other can supply the categories.
TEST_P(BuySaleFormTest, TheTotalsViewChartsTheItemsOfOnePartyOrThePartiesOfOneItem)
{
    auto f = form();
    ASSERT_NE(f->Charts, nullptr);
    TradeCharts& charts = *f->Charts;
    EXPECT_TRUE(charts.StatusBar->isHidden()) << "the status bar belongs to the totals view";
    f->setTotalsView(true);
    EXPECT_FALSE(charts.StatusBar->isHidden());
    EXPECT_EQ(charts.txtCountCategory->value(), 50);
    EXPECT_EQ(charts.txtCountCategory->maximum(), 100);
    EXPECT_TRUE(charts.BtnChart->isEnabled());
    EXPECT_FALSE(charts.BtnRows->isEnabled());
    EXPECT_FALSE(charts.txtCountCategory->isEnabled());
    EXPECT_EQ(charts.TextPanel->text(), NoChartMeaningText());
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        // The button is enabled although there is nothing to chart; the click explains why
        // instead.
        charts.BtnChart->click();
        EXPECT_EQ(messages(dialogs), QStringList{NoChartMeaningText()}) << "every item of every party";
        EXPECT_FALSE(charts.chartShown());
    }
    // Every item of one party: a column per item, its total in whole rials.
    f->Label2->setText(kDebtor);
    f->Label4->setText(u"علي"_s);
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(charts.TextPanel->text(),
              u"گزارش فروش  بصورت سرجمع از تاریخ 1403/01/01 تا تاریخ 1403/12/29 با نام شخص علي"_s);
    ASSERT_TRUE(charts.showChart());
    EXPECT_EQ(f->Levels->currentIndex(), 1);
    // One category per row and in row order, so the values below can be compared by position.
    EXPECT_EQ(charts.shownCategories(), column(*f, u"K_Name"_s));
    QList<double> amounts;
    for (int r = 0; r < f->rows().rowCount(); ++r)
        amounts << f->rows().value(r, u"PriceKoll"_s).toLongLong() / 10000.0;
    EXPECT_EQ(charts.shownValues(), amounts);
    EXPECT_FALSE(charts.BtnChart->isEnabled());
    EXPECT_TRUE(charts.BtnRows->isEnabled());
    EXPECT_TRUE(charts.txtCountCategory->isEnabled());
    // The categories per page apply at once; the rest are a scroll away.
    ASSERT_EQ(f->rows().rowCount(), 2);
    // Two rows at one per page make two pages, so the scroll bar appears.
    charts.setCategoriesPerPage(1);
    EXPECT_EQ(charts.shownCategories().size(), 1);
    EXPECT_FALSE(charts.Pages->isHidden());
    // Position 1 is the second category, as positions count from 0.
    charts.Pages->setValue(1);
    EXPECT_EQ(charts.shownCategories(), QStringList{column(*f, u"K_Name"_s).at(1)});
    // Paging must hold in every diagram type; the list ends with Column, which the later steps go
    // on with.
    for (const TradeDiagram d :
         {TradeDiagram::Bar, TradeDiagram::Line, TradeDiagram::Pie, TradeDiagram::Column}) {
        charts.setDiagram(d);
        EXPECT_EQ(charts.shownCategories().size(), 1);
    }
    // Both a party and an item: back to the rows.
    f->Label11->setText(kA);
    f->Label9->setText(u"شير"_s);
    // With both set, Compute closes the chart by itself and shows level 0, the rows.
    ASSERT_TRUE(f->Compute());
    EXPECT_FALSE(charts.chartShown());
    EXPECT_EQ(f->Levels->currentIndex(), 0);
    EXPECT_EQ(charts.TextPanel->text(), NoChartMeaningText());
    // One item of every party: a column per party.
    f->removeParty();
    EXPECT_EQ(charts.TextPanel->text(),
              u"گزارش فروش بصورت سرجمع از تاریخ 1403/01/01 تا تاریخ 1403/12/29 با نام کالای شير"_s);
    // Undoes the one per page set earlier, so that all parties fit on one page.
    charts.setCategoriesPerPage(50);
    ASSERT_TRUE(charts.showChart());
    EXPECT_EQ(charts.shownCategories(), column(*f, u"T_Name"_s));
    // Removing the item too leaves nothing to chart.
    f->removeItem();
    EXPECT_FALSE(charts.chartShown());
    // No rows: told, no chart.
    f->Label2->setText(kDebtor);
    // Later than both invoices, so the result is empty although the selection could be charted.
    f->AzEdit->setText(u"1403/12/28"_s);
    ASSERT_TRUE(f->Compute());
    ASSERT_EQ(f->rows().rowCount(), 0);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(charts.showChart());
        EXPECT_EQ(messages(dialogs), QStringList{NoChartRowsText()});
    }
    // Leaving the totals view hides the bar and returns to the rows.
    f->AzEdit->setText(u"1403/01/01"_s);
    ASSERT_TRUE(f->Compute());
    // Shown again first, so that the switch below has an open chart to close.
    ASSERT_TRUE(charts.showChart());
    f->setTotalsView(false);
    EXPECT_FALSE(charts.chartShown());
    EXPECT_TRUE(charts.StatusBar->isHidden());
}

// Parameterised tests run only when instantiated; this does it for the form engines.
OUTLET_ON_FORM_ENGINES(BuySaleFormTest);

} // namespace buy_sale_form_test

#include "BuySaleFormTest.moc"
