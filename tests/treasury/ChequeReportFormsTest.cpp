// The received and issued cheque reports on a connected year: the range checks as a table, the status and
// amount filters over fixture cheques with the server's sums, clearing the ranges then printing recomputes,
// a search that fails once starts again from the top, the SMS reminders of the chosen rows, the issued
// report's bank filter and the shipped templates holding the datasets the forms bind.

#include "IssuedChequesFixture.h"

#include "treasury/ChequeYearsPanel.h"
#include "treasury/URepCHaqe.h"

#include "core/report/ReportTemplate.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FiscalYearBox.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/PickerRows.h"
#include "core/ui/SmsServices.h"
#include "server/core/DefaultTemplates.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using namespace treasury;

namespace
{

// Ch_Price carries four implied decimals, so a stored 400000 comes back as 40. Sorting makes the
// expectations independent of the order in which the report lists its rows.
QList<qint64> listedPrices(const ChequeReportForm& f)
{
    QList<qint64> out;
    for (int r = 0; r < f.List->rowCount(); ++r)
        out << f.List->value(r, u"Ch_Price"_s).toLongLong() / 10000;
    std::sort(out.begin(), out.end());
    return out;
}

// A side counts as open when it is empty or holds the zero date, and an open side is never
// compared with the other one.
TEST(ChequeReportRangeTest, RefusalsAndOpenSides)
{
    struct Case {
        const char* name;
        QString from, to;
        QString refusal; // empty: accepted
        // Which date box the refusal points at, 0 for the start and 1 for the end. It is compared
        // for refused ranges alone; a reversed range points at the start.
        int box;
    };
    const QString badFrom = u"تاريخ شروع سررسيد را درست وارد کنيد"_s;
    const QString badTo = u"تاريخ نهايي سررسيد را درست وارد کنيد"_s;
    const QString reversed =
        u"تاريخ انتهاي سررسيد از تاريخ ابتداي سررسيد بيشتر است و اين باعث گزارش اشتباه مي گردد"_s;
    const std::vector<Case> cases{
        {"both open", u"0000/00/00"_s, u"0000/00/00"_s, {}, 0},
        {"empty boxes", {}, {}, {}, 0},
        {"one day", u"1402/01/01"_s, u"1402/01/01"_s, {}, 0},
        {"only the start", u"1402/01/01"_s, u"0000/00/00"_s, {}, 0},
        {"a bad start", u"1402/13/01"_s, u"0000/00/00"_s, badFrom, 0},
        {"a bad end", u"0000/00/00"_s, u"1402/01/32"_s, badTo, 1},
        {"reversed", u"1402/12/01"_s, u"1402/01/01"_s, reversed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = ChequeReportRange{c.from, c.to}.check();
        // An accepted range returns no refusal, which is turned into an empty text so that both
        // outcomes compare in one line.
        EXPECT_EQ(refusal ? refusal->text : QString(), c.refusal);
        if (refusal)
            EXPECT_EQ(refusal->box, c.box);
    }
    // An open side becomes a null value, while a real date passes through unchanged.
    EXPECT_TRUE(ChequeReportRange::bound(u"0000/00/00"_s).isNull());
    EXPECT_EQ(ChequeReportRange::bound(u"1402/01/01"_s).toString(), u"1402/01/01"_s);
}

// Starts with three received cheques: 40 and 60 in hand and 25 already in collection. Row counts
// of 3, 2 and 1 in the tests follow from these.
class ChequeReportFormsTest : public IssuedChequesFixture
{
protected:
    void SetUp() override
    {
        IssuedChequesFixture::SetUp();
        receivedCheque(40, u"5001"_s);
        receivedCheque(60, u"5002"_s);
        // The cheque is received like the others and then moved on the server, so the status
        // filter has something to tell apart.
        moveOnServer(receivedCheque(25, u"5003"_s), st_inCollection(), kInFlow, true);
    }
    static int st_inCollection() { return server::treasury::ChequeInCollection; }
    static QString today() { return DateToSolarStr(QDate::currentDate()); }
};

// One form serves all the cases, so a filter that kept something from an earlier search would show
// up here.
TEST_P(ChequeReportFormsTest, StatusAndAmountFiltersListWithTheServersSums)
{
    ScriptedDialogs dialogs;
    TFRepCHaqeDaryaftee f;
    struct Case {
        const char* name;
        int status; // index of the status choice
        QString amount;
        int compare; // index of the comparison
        QList<qint64> prices;
    };
    // Status 0 takes all cheques, 1 those in hand, 2 those in collection and 3 the bounced ones.
    // Comparison 0 is equal, 1 greater and 2 smaller, and has no effect while the amount is empty.
    // In the last case the separator is dropped, so 6,0 is read as 60.
    const std::vector<Case> cases{
        {"every cheque", 0, {}, 0, {25, 40, 60}},
        {"in hand", 1, {}, 0, {40, 60}},
        {"in collection", 2, {}, 0, {25}},
        {"bounced", 3, {}, 0, {}},
        {"equal", 0, u"40"_s, 0, {40}},
        {"greater", 0, u"40"_s, 1, {60}},
        {"smaller, in hand", 1, u"60"_s, 2, {40}},
        {"grouped digits", 0, u"6,0"_s, 0, {60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass sets all three controls, because the values of the previous case are still in
        // the form.
        f.CbStatus->setCurrentIndex(c.status);
        f.EdAmount->setText(c.amount);
        f.CbCompare->setCurrentIndex(c.compare);
        ASSERT_TRUE(f.Compute());
        // The flag is down once the list matches the filters; clearing the ranges or changing the
        // year raises it.
        EXPECT_FALSE(f.TEST_MOD);
        EXPECT_EQ(listedPrices(f), c.prices);
        // The expected sum is taken from the expected prices: smaller than 60 and in hand leaves
        // 40, so the sum is 40 and the count 1.
        qint64 total = 0;
        for (qint64 p : c.prices)
            total += p;
        EXPECT_EQ(f.shownSum(), Currency::fromUnits(total));
        EXPECT_EQ(f.shownCount(), c.prices.size());
    }
    // The due date is today's: a range around it lists, one after it does not, a reversed one is refused
    // and keeps the list.
    f.EdAmount->clear();
    f.CbStatus->setCurrentIndex(0);
    f.EdFromDate->setText(today());
    f.EdToDate->setText(today());
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(f.List->rowCount(), 3);
    // Starting tomorrow with an open end leaves out the cheques due today.
    f.EdFromDate->setText(DateToSolarStr(QDate::currentDate().addDays(1)));
    f.EdToDate->setText(u"0000/00/00"_s);
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(f.List->rowCount(), 0);
    // From today to yesterday is reversed by one day, the smallest range that must be refused.
    f.EdFromDate->setText(today());
    f.EdToDate->setText(DateToSolarStr(QDate::currentDate().addDays(-1)));
    // The answer is queued before the call, because the message is shown and answered while
    // Compute is still running.
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.Compute());
    EXPECT_EQ(f.List->rowCount(), 0);
    EXPECT_EQ(messages(dialogs).last(),
              u"تاريخ انتهاي سررسيد از تاريخ ابتداي سررسيد بيشتر است و اين باعث گزارش اشتباه مي گردد"_s);
}

TEST_P(ChequeReportFormsTest, ClearingTheRangesThenPrintingRecomputes)
{
    ScriptedDialogs dialogs;
    TFRepCHaqeDaryaftee f;
    // Narrowing to one row first makes the later check telling: a refused range that emptied the
    // list or recomputed it without the filter would not leave one row.
    f.EdAmount->setText(u"40"_s);
    ASSERT_TRUE(f.Compute());
    ASSERT_EQ(f.List->rowCount(), 1);
    // A reversed range is refused and the list stays as it was.
    f.EdFromDate->setText(u"1402/12/01"_s);
    f.EdToDate->setText(u"1402/01/01"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.Compute());
    EXPECT_EQ(f.List->rowCount(), 1);
    // Clearing resets the filters but does not search. It raises TEST_MOD, which tells Print that
    // the list no longer matches the filters.
    f.ClearRanges();
    EXPECT_TRUE(f.TEST_MOD);
    EXPECT_EQ(f.CbStatus->currentIndex(), 0);
    EXPECT_EQ(f.EdFromDate->displayText(), u"0000/00/00"_s);
    // With all filters open no argument is sent at all.
    EXPECT_TRUE(f.arguments().isEmpty());
    dialogs.answer(MrOk);
    f.Print(); // no printing desk in the test: it says so, after computing
    EXPECT_FALSE(f.TEST_MOD);
    // All three cheques are back, so Print searched again with the cleared filters and did not use
    // the single row left from before.
    EXPECT_EQ(listedPrices(f), (QList<qint64>{25, 40, 60}));
    const report::TemplatePrintJob job = f.printJob();
    EXPECT_EQ(job.baseReport, u"D_CHeqe"_s);
    ASSERT_EQ(job.dataSets.size(), 1);
    // This name has to equal the dataset named in the template's MasterData1 band; the last test
    // of this file checks the template's side.
    EXPECT_EQ(job.dataSets[0].name, u"Cheqe"_s);
    EXPECT_EQ(job.dataSets[0].rows.rowCount(), 3);
    // Dates go to the template as Solar text; an open side hides its caption.
    const int due = job.dataSets[0].rows.columns.indexOf(u"shdate"_s);
    // A missing column gives -1, which must not be used as an index below.
    ASSERT_GE(due, 0);
    EXPECT_EQ(job.dataSets[0].rows.rows[0].value(due).toString(), today());
    // Both sides of the range are open here, so the job carries a text for each of the two
    // captions.
    EXPECT_TRUE(job.objectTexts.contains(u"Memo34"_s));
    EXPECT_TRUE(job.objectTexts.contains(u"Memo35"_s));
}

// Of the numbers beginning with 500, 5003 is in collection and filtered out. Two hits remain, so
// the third search is the one that fails.
TEST_P(ChequeReportFormsTest, ASearchThatFailedStartsAgainFromTheTop)
{
    ScriptedDialogs dialogs;
    TFRepCHaqeDaryaftee f;
    f.CbStatus->setCurrentIndex(1); // the two in hand
    ASSERT_TRUE(f.Compute());
    ASSERT_EQ(f.List->rowCount(), 2);
    f.EdSearch->setText(u"500"_s);
    EXPECT_TRUE(f.Search());
    // The row is remembered instead of assumed, since the test does not rely on the order of the
    // list.
    const int first = f.Grid->currentIndex().row();
    EXPECT_TRUE(f.Search());
    EXPECT_NE(f.Grid->currentIndex().row(), first);
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.Search());
    EXPECT_EQ(messages(dialogs).last(), u"شماره مورد نظر ديگر يافت نشد"_s);
    // The failed search sets the flag that sends the next one back to the top. Without it the
    // fourth search would go on from the last hit and fail again.
    EXPECT_TRUE(f.NewSearch);
    EXPECT_TRUE(f.Search());
    EXPECT_EQ(f.Grid->currentIndex().row(), first);
    f.EdSearch->setText(u"9999"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.Search());
    // A number with no hit at all gets a different message from one whose hits have run out.
    EXPECT_EQ(messages(dialogs).last(), u"شماره مورد نظر يافت نشد"_s);
}

// Statuses 0 to 6 have words, and any other value tried, negative or not even a number, is shown
// as its own text. The lengthening strokes inside the words are part of the expected text.
TEST(ChequeYearsPanelTest, StatusWords)
{
    const struct {
        QVariant status;
        QString words;
    } cases[] = {
        {0, u"وصـــول نشـده"_s}, {1, u"در جريان وصول"_s}, {2, u"برگـــشت شده"_s},  {3, u"وصــــول شـده"_s},
        {4, u"عــودت شـــده"_s}, {5, u"نـــقد شـــده"_s}, {6, u"خــــرج شــده"_s}, {7, u"7"_s},
        {-1, u"-1"_s},           {u"x"_s, u"x"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.toString().toStdString());
        EXPECT_EQ(YearsSearchStatusText(c.status), c.words);
    }
}

TEST_P(ChequeReportFormsTest, F8SearchesTheYearsAndF7HandsTheSelectedRowsToTheAveraging)
{
    // This year and an earlier one of the company, without cheques.
    const QString earlier = u"Year1404_Cheques"_s;
    ws->inst->engine().createDatabase(earlier, engine::DatabaseKind::Year);
    auto master = ws->inst->connect();
    // Registers both years for the active company: 1405 points at the fixture's database and 1404
    // at the empty one just created.
    for (const auto& [sall, db] : {std::pair{1405, QString(testsupport::kYearDb)}, std::pair{1404, earlier}})
        master->exec(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_Sall, Year_DbNAme) VALUES (:Co, :Name, :Sall, :Db))sql"_s,
                     {{u"Co"_s, dm0->Active_Co_Id},
                      {u"Name"_s, QString::number(sall)},
                      {u"Sall"_s, sall},
                      {u"Db"_s, db}});
    const auto yearIds =
        master->query(uR"sql(SELECT Year_Id FROM Years WHERE Co_Id = :Co ORDER BY Year_Sall DESC)sql"_s,
                      {{u"Co"_s, dm0->Active_Co_Id}});
    ASSERT_EQ(yearIds.rowCount(), 2);
    // The years come newest first, so row 0 is 1405 and row 1 is 1404. The active year is set
    // before the form is built, because the year box is filled and positioned on it at that
    // moment.
    dm0->Active_Year_Id = yearIds.rows[0][0].toInt();
    ScriptedDialogs dialogs;
    TFRepCHaqeDaryaftee f;
    EXPECT_TRUE(f.CX_Years->isEnabled());
    EXPECT_EQ(f.CX_Years->count(), 2);
    EXPECT_EQ(f.CX_Years->currentData().toInt(), dm0->Active_Year_Id);
    // The leading spaces belong to the item's text, so the comparison includes them.
    EXPECT_EQ(f.CX_Years->itemText(1), u"      1404"_s);
    f.CbStatus->setCurrentIndex(0);
    ASSERT_TRUE(f.Compute());
    // The panel takes over from the report: the grid stays disabled until hideBack gives it back.
    f.ShowYearsSearch();
    EXPECT_FALSE(f.PanelYears->isHidden());
    EXPECT_FALSE(f.Grid->isEnabled());
    f.PanelYears->EdNumber->setText(u"5002"_s);
    f.PanelYears->Search();
    ASSERT_EQ(f.PanelYears->Rows->rowCount(), 1);
    // The panel's price is in the stored scale, so the expected value is the raw one and not 60.
    EXPECT_EQ(f.PanelYears->Rows->value(0, u"ChPrice"_s).toLongLong(), Currency::fromUnits(60).raw());
    EXPECT_EQ(f.PanelYears->Rows->value(0, u"Chstatus"_s).toString(), u"وصـــول نشـده"_s);
    // Only the 1405 database holds cheques, so the one hit must name that year.
    EXPECT_EQ(f.PanelYears->Rows->value(0, u"dbyear"_s).toString(), u"1405"_s);
    f.PanelYears->hideBack();
    EXPECT_TRUE(f.PanelYears->isHidden());
    EXPECT_TRUE(f.Grid->isEnabled());

    // Until the averaging form is published the user is told; then it gets the selected rows.
    dialogs.answer(MrOk);
    f.OpenAveraging();
    EXPECT_EQ(messages(dialogs).size(), 1);
    QVariantList handed;
    // The operation writes into a local of this test, so it is unregistered before the test ends.
    // The selected rows arrive as the second argument.
    RegisterFormOperation(u"TFPurchasep"_s, [&](const QVariantList& args) -> QVariant {
        handed = args.value(1).toList();
        return true;
    });
    const int row60 = f.List->findRow(u"Ch_No"_s, u"5002"_s);
    ASSERT_GE(row60, 0);
    // The selection is replaced by whole rows, so exactly one cheque is handed over.
    f.Grid->selectionModel()->select(f.List->index(row60, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    f.OpenAveraging();
    ASSERT_EQ(handed.size(), 1);
    // Each row travels as a map, with the due date as Solar text and the price as a Currency
    // value.
    EXPECT_EQ(handed[0].toMap().value(u"DATE_CH"_s).toString(), today());
    EXPECT_EQ(handed[0].toMap().value(u"PRICE_CH"_s).value<Currency>(), Currency::fromUnits(60));
    UnregisterForm(u"TFPurchasep"_s);

    // A year that cannot be opened is refused and the report stays on the active year.
    dialogs.answer(MrOk);
    // No year with this id was registered. After the refusal the selected year must still be the
    // active one.
    EXPECT_FALSE(f.ChooseYear(987654));
    EXPECT_EQ(messages(dialogs).last(), OtherYearUnavailableText());
    EXPECT_EQ(f.SelectedYearsForReport, dm0->Active_Year_Id);
    // The earlier year is read through a connection of its own.
    ASSERT_TRUE(f.ChooseYear(yearIds.rows[1][0].toInt()));
    // Choosing a year does not search by itself; it marks the list as out of date and Compute then
    // reads the chosen year.
    EXPECT_TRUE(f.TEST_MOD);
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(f.List->rowCount(), 0);
    // Going back has to restore the active year's data: 0 rows in 1404, then 3 again.
    ASSERT_TRUE(f.ChooseYear(dm0->Active_Year_Id));
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(f.List->rowCount(), 3);
}

TEST_P(ChequeReportFormsTest, RemindersGoToTheChosenRowsWithAValidMobile)
{
    year->exec(u"UPDATE Guys SET Mobile = '09121234567' WHERE Guy_Code = '00001'"_s);
    dm0->Co_Name = u"C"_s;
    QStringList sentTo, sentTexts;
    // Stands in for the real number check: eleven characters beginning with 09.
    RegisterFormOperation(kCheckMobileNumberOperation, [](const QVariantList& args) -> QVariant {
        return args.value(0).toString().startsWith(u"09"_s) && args.value(0).toString().size() == 11;
    });
    // Numbers and texts come as two parallel lists, the text at a position belonging to the number
    // at the same position.
    RegisterFormOperation(kSendAllToAllSmsOperation, [&](const QVariantList& args) -> QVariant {
        sentTo = args.value(0).toStringList();
        sentTexts = args.value(1).toStringList();
        return true;
    });
    ScriptedDialogs dialogs;
    TFRepCHaqeDaryaftee f;
    f.CbStatus->setCurrentIndex(1); // in hand
    ASSERT_TRUE(f.Compute());
    EXPECT_TRUE(f.SmsAction->isVisible());
    // No pattern is stored yet, and that is reported before the choice of rows matters.
    dialogs.answer(MrOk);
    f.SendReminders();
    EXPECT_EQ(messages(dialogs).last(), u"هيچ الگويي براي ارسال پيامک تعريف نشده است."_s);
    // With the pattern stored but no row selected the refusal changes to the one about having
    // nothing to send.
    f.Grid->clearSelection();
    year->exec(u"INSERT INTO Options_SMS_AutoSend (Rpt_DCheqe_SmsText) VALUES ('{GName}-{Price}{CoName}{Zzz}')"_s);
    dialogs.answer(MrOk);
    f.SendReminders();
    EXPECT_EQ(messages(dialogs).last(), u"موردي براي ارسال پيامک وجود ندارد!!"_s);
    // The two cheques in hand are the only rows, so if row 0 is not 5002 then row 1 is.
    const int row60 = f.List->value(0, u"Ch_No"_s).toString() == u"5002"_s ? 0 : 1;
    f.Grid->selectionModel()->select(f.List->index(row60, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    dialogs.answer(MrOk);
    f.SendReminders();
    EXPECT_EQ(messages(dialogs).last(), u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s);
    EXPECT_EQ(sentTo, QStringList{u"09121234567"_s});
    // The pattern gives the payer's name, a dash, 60, then a return and the company name C; the
    // unknown token at its end leaves nothing.
    EXPECT_EQ(sentTexts, QStringList{f.List->value(row60, u"Daryaft_Az"_s).toString() + u"-60\rC"_s});
    // The command is offered for cheques in hand only.
    f.CbStatus->setCurrentIndex(0);
    EXPECT_FALSE(f.SmsAction->isVisible());
    // Both operations outlive the form, and the sending one refers to locals of this test, so they
    // are removed here.
    UnregisterForm(kCheckMobileNumberOperation);
    UnregisterForm(kSendAllToAllSmsOperation);
}

TEST_P(ChequeReportFormsTest, IssuedReportByStatusAndBankAndItsTemplate)
{
    ScriptedDialogs dialogs;
    fund(kBank, 100);
    issuedCheque(30, u"7001"_s);
    // Clearing one of the two cheques gives the status choice one row on each side.
    moveOnServer(issuedCheque(35, u"7002"_s), server::treasury::ChequeIssuedCleared, kBank, false);
    TFRepCHaqePardakhty f;
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(listedPrices(f), (QList<qint64>{30, 35}));
    // chooseStatus runs the search itself, so the list is read without calling Compute.
    f.chooseStatus(1); // open
    EXPECT_EQ(listedPrices(f), (QList<qint64>{30}));
    f.chooseStatus(2); // cleared
    EXPECT_EQ(listedPrices(f), (QList<qint64>{35}));
    f.chooseStatus(0);
    // The bank must stand after the first entry; a bank missing from the box would give -1.
    ASSERT_EQ(f.CbBank->findData(kBank) > 0, true);
    f.CbBank->setCurrentIndex(f.CbBank->findData(kBank));
    EXPECT_EQ(f.arguments().value(u"BankCode"_s).toString(), kBank);
    // Unlike the status, the bank choice is followed by an explicit Compute. Both cheques are
    // drawn on this bank, so both stay listed.
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(listedPrices(f), (QList<qint64>{30, 35}));
    const report::TemplatePrintJob job = f.printJob();
    EXPECT_EQ(job.baseReport, u"P_CHeqe"_s);
    EXPECT_TRUE(job.objectTexts.contains(u"memo34"_s));
    // The shipped templates load and read the datasets the forms bind.
    int shipped = 0;
    // Other shipped templates are skipped. Counting the matches makes a missing template fail the
    // test, where the loop alone would pass without checking anything.
    for (const auto& t : server::core::defaultTemplates()) {
        if (t.fileName != u"D_CHeqe"_s && t.fileName != u"P_CHeqe"_s)
            continue;
        ++shipped;
        report::ReportTemplate design = report::ReportTemplate::fromXml(t.data);
        const report::Band* data = design.findBand(u"MasterData1"_s);
        ASSERT_NE(data, nullptr) << t.fileName.toStdString();
        // The two dataset names differ only in the case of one letter, and each must match its
        // template exactly.
        EXPECT_EQ(data->dataSet, t.fileName == u"D_CHeqe"_s ? u"Cheqe"_s : u"CHeqe"_s);
        EXPECT_NE(design.findObject(u"azDate"_s), nullptr);
    }
    EXPECT_EQ(shipped, 2);
}

OUTLET_ON_FORM_ENGINES(ChequeReportFormsTest);

} // namespace
