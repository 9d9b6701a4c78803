// The frame of the ledger-type reports: the date panel, computing and its failures, printing's order,
// the back key, the selected-rows sums and the drill-down, on a probe report.
#include "accounts/AccountsFormFixture.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/GridFooter.h"
#include "core/ui/PickerRows.h"
#include "finreports/AccountPanel.h"
#include "finreports/ReportFormFrame.h"
#include "server/finreports/StatementRows.h"

#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace
{

// Lines of a probe table with their running balance; `fail` makes the next computation throw.
class ProbeReport : public TReportFormFrame
{
public:
    // spec() is static because it is called while the base class is still being constructed, when
    // no member of ProbeReport exists yet.
    ProbeReport(TMSConnection* c, const QString& user) : TReportFormFrame(c, user, spec(), nullptr) {}
    static ReportFormSpec spec()
    {
        ReportFormSpec s;
        s.formName = u"FRepProbe"_s;
        s.caption = u"گزارش آزمایشی"_s;
        s.exportName = u"دفتر/معین"_s;
        s.baseReport = u"Rep_Probe"_s;
        // The tests address these columns by position: 3 is NOTE, 4 the running balance Mandeh, 5
        // the side Tash. The query in computeRows selects only the first four, and the last two
        // are filled on the way through statementRows. Moving a column means changing the indexes
        // in the tests.
        s.columns = {{u"M_Num"_s, u"شماره سند"_s, ReportRows::Kind::Integer},
                     {u"S_Bedeh"_s, u"بدهکار"_s, ReportRows::Kind::Money},
                     {u"S_Bestan"_s, u"بستانکار"_s, ReportRows::Kind::Money},
                     {u"NOTE"_s, u"شرح"_s},
                     {u"Mandeh"_s, u"مانده"_s, ReportRows::Kind::Money},
                     {u"Tash"_s, u"تشخیص"_s}};
        // The columns that the tests read back as totals from the footer.
        s.summedMoney = {u"S_Bedeh"_s, u"S_Bestan"_s};
        return s;
    }
    // Runs once for each computation the frame really does, so a test can tell a fresh result from
    // a reused one.
    engine::ResultSet computeRows() override
    {
        // Counted before the throw, so a failed attempt counts too.
        ++computations;
        if (fail)
            throw std::runtime_error("probe failure");
        // The SELECT has no ORDER BY. A running balance depends on the order of the rows, so that
        // order is given here.
        server::finreports::StatementShape shape;
        shape.order = u"M_Num"_s;
        return server::finreports::statementRows(
            m_connection->engineConnection(),
            u"SELECT M_Num, S_Bedeh, S_Bestan, NOTE FROM ReportProbe WHERE M_Num BETWEEN :From AND :To"_s,
            {{u"From"_s, from}, {u"To"_s, to}}, shape, {});
    }
    using TReportFormFrame::markChanged;

    int computations = 0;
    bool fail = false;
    // Bounds on M_Num, both inclusive, and not dates: the dates typed in the panel do not change
    // which rows come back. The default 0 to 100 takes in all three lines, and a from of 50 takes
    // in none.
    int from = 0;
    int to = 100;
};

class ReportFormFrameTest : public AccountsFormFixture
{
protected:
    // The base comes first because the probe table needs db() and the form needs conn. The form is
    // really shown, since Qt reports a child as visible only while its parents are visible.
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        db().exec(uR"sql(
            CREATE TABLE ReportProbe (M_Num INT NOT NULL PRIMARY KEY, S_Bedeh BIGINT, S_Bestan BIGINT,
                                      NOTE VARCHAR(240)))sql"_s);
        // Whole units, stored times 10000 below. The balance runs 1000, then 1000 - 250 = 750,
        // then 750 + 5000 = 5750.
        const struct {
            int num;
            qint64 debit;
            qint64 credit;
        } lines[] = {{1, 1000, 0}, {2, 0, 250}, {3, 5000, 0}};
        for (const auto& l : lines)
            db().exec(uR"sql(INSERT INTO ReportProbe VALUES (:N, :D, :C, 'شرح'))sql"_s,
                      {{u"N"_s, l.num}, {u"D"_s, l.debit * 10000}, {u"C"_s, l.credit * 10000}});
        f = std::make_unique<ProbeReport>(&conn, u"5001"_s);
        f->resize(900, 650);
        f->show();
    }
    // The form goes before the base fixture because it was given a pointer to conn. The operation
    // is unregistered here and not in the test that registers it, because its handler captures a
    // local of that test and must not stay registered after it, even when an assertion ends the
    // test early.
    void TearDown() override
    {
        f.reset();
        UnregisterForm(u"OpenVoucherFromReport"_s);
        AccountsFormFixture::TearDown();
    }
    // Takes the display text of each cell, so the thousands separators are checked along with the
    // values.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < f->rows().rowCount(); ++r)
            out << f->rows().index(r, c).data().toString();
        return out;
    }

    // An answer is queued before the call that is expected to show a message.
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<ProbeReport> f;
};

// The start date is checked before the end date, and a refusal keeps the panel open without
// computing. Only an accepted pair reaches the labels and the rows.
TEST_P(ReportFormFrameTest, TheDatePanelChecksBothBoxesThenCopiesThemAndComputes)
{
    f->openDatePanel();
    EXPECT_TRUE(f->PSearchOption->isVisible());
    EXPECT_TRUE(f->TEST_MOD);
    f->AzEdit->setText(u"1404/13/01"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->SearchOptionOk());
    EXPECT_EQ(texts(dialogs), QStringList{u"تاريخ شروع را درست وارد کنيد"_s});
    EXPECT_TRUE(f->PSearchOption->isVisible());
    EXPECT_EQ(f->computations, 0);

    f->AzEdit->setText(u"1404/01/01"_s);
    // The second solar month has 31 days, so day 32 is refused here and day 31 is accepted below.
    f->TaEdit->setText(u"1404/02/32"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->SearchOptionOk());
    EXPECT_EQ(texts(dialogs).last(), u"تاريخ نهايي را درست وارد کنيد"_s);

    f->TaEdit->setText(u"1404/02/31"_s);
    ASSERT_TRUE(f->SearchOptionOk());
    EXPECT_FALSE(f->PSearchOption->isVisible());
    EXPECT_EQ(f->AzLb->text(), u"1404/01/01"_s);
    EXPECT_EQ(f->TaLb->text(), u"1404/02/31"_s);
    EXPECT_EQ(f->fromDate(), QDate(2025, 3, 21));
    // TEST_MOD was true from the opening of the panel and drops once the rows have been computed.
    EXPECT_FALSE(f->TEST_MOD);
    EXPECT_EQ(column(4), (QStringList{u"1,000"_s, u"750"_s, u"5,750"_s}));
    EXPECT_EQ(column(5), (QStringList{u"بد"_s, u"بد"_s, u"بد"_s}));
    EXPECT_EQ(f->Footer->money(u"S_Bedeh"_s), Currency::fromUnits(6000));
    EXPECT_EQ(f->Footer->money(u"S_Bestan"_s), Currency::fromUnits(250));
    EXPECT_EQ(f->cxGrid1->currentIndex().row(), 2) << "the cursor stands on the last row";

    // Back leaves the labels and the rows as they were.
    f->openDatePanel();
    // A valid date, so it is Back and not a failed check that keeps it out of the label.
    f->AzEdit->setText(u"1404/05/05"_s);
    f->Back();
    EXPECT_FALSE(f->PSearchOption->isVisible());
    EXPECT_EQ(f->AzLb->text(), u"1404/01/01"_s);
    EXPECT_EQ(f->rows().rowCount(), 3);
}

// A good report of three rows is computed first, so the empty grid and the zero footer prove that
// the failure removed the old rows and totals. The text of the exception becomes the message.
TEST_P(ReportFormFrameTest, AFailedComputationLeavesNoPartialReport)
{
    ASSERT_TRUE(f->Compute());
    ASSERT_EQ(f->rows().rowCount(), 3);
    f->fail = true;
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->Compute());
    EXPECT_EQ(texts(dialogs), QStringList{u"probe failure"_s});
    EXPECT_EQ(f->rows().rowCount(), 0);
    EXPECT_EQ(f->Footer->money(u"S_Bedeh"_s), Currency());
}

TEST_P(ReportFormFrameTest, PrintingComputesFirstWhenTheChoicesChangedAndRefusesAnEmptyReport)
{
    f->from = 50; // no lines in range
    // Setting the field alone tells the frame nothing; markChanged is what makes Print compute
    // first.
    f->markChanged();
    dialogs.answer(MrOk);
    f->Print();
    EXPECT_EQ(f->computations, 1);
    EXPECT_FALSE(f->TEST_MOD);
    EXPECT_EQ(texts(dialogs), QStringList{u"اطلاعاتي براي چاپ وجود ندارد"_s});
    dialogs.answer(MrOk);
    f->Print(); // nothing changed: not computed again
    EXPECT_EQ(f->computations, 1);
}

// Each call of Back closes one panel, so two calls are needed when both are open.
TEST_P(ReportFormFrameTest, BackClosesTheAccountPanelFirstThenTheDatePanel)
{
    f->P_code->open(1, {}, u"2"_s);
    ASSERT_TRUE(f->P_code->isVisible());
    f->openDatePanel();
    f->P_code->open(1, {}, {});
    f->Back();
    EXPECT_FALSE(f->P_code->isVisible());
    EXPECT_TRUE(f->PSearchOption->isVisible());
    f->Back();
    EXPECT_FALSE(f->PSearchOption->isVisible());
}

TEST_P(ReportFormFrameTest, SelectedRowsAreSummedAndADoubleClickOpensTheirVoucher)
{
    ASSERT_TRUE(f->Compute());
    auto* selection = f->cxGrid1->selectionModel();
    // Drops whatever Compute left selected, so the sums cover rows 0 and 1 only: debit 1000,
    // credit 250, difference 750.
    selection->clearSelection();
    for (int r : {0, 1})
        selection->select(f->rows().index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(f->SelectedSums->text(),
              u"رديف هاي انتخاب شده  بدهکار : 1,000   بستانکار : 250   تفاوت : 750"_s);

    QVariantList asked;
    RegisterFormOperation(u"OpenVoucherFromReport"_s, [&](const QVariantList& a) {
        asked = a;
        return QVariant();
    });
    f->Sanad_Kind = 2;
    // Column 3 is the note, so the voucher number has to come from the row and not from the
    // current cell. Row 1 holds M_Num 2.
    f->cxGrid1->setCurrentIndex(f->rows().index(1, 3));
    f->DrillDown();
    EXPECT_EQ(asked, (QVariantList{2, 2}));
}

TEST_P(ReportFormFrameTest, TheAccountPanelListsOneLevelTheUserSeesAndNarrowsByNameAndCode)
{
    // One entry for each accountChosen signal, written as code/level.
    QStringList chosen;
    QObject::connect(f->P_code, &AccountPanel::accountChosen, f.get(),
                     [&](const QString& code, const QString&, int level) {
                         chosen << code + u"/"_s + QString::number(level);
                     });
    f->P_code->open(2, u"1"_s, {});
    const int all = f->P_code->rows()->rowCount();
    // At least two rows are needed, because the code in row 1 is used as the filter below.
    ASSERT_GT(all, 1);
    for (int r = 0; r < all; ++r)
        EXPECT_TRUE(f->P_code->rows()->value(r, u"Acc_Code"_s).toString().startsWith(u"1"_s));
    const QString second = f->P_code->rows()->value(1, u"Acc_Code"_s).toString();
    f->P_code->SEdit3->setText(second);
    ASSERT_EQ(f->P_code->rows()->rowCount(), 1);
    f->P_code->select();
    f->P_code->SEdit3->clear();
    EXPECT_EQ(f->P_code->rows()->rowCount(), all);

    // A user who sees only the groups gets no level-2 account: the empty list answers level 0.
    auto narrow = std::make_unique<ProbeReport>(&conn, u"5003"_s);
    QObject::connect(narrow->P_code, &AccountPanel::accountChosen, narrow.get(),
                     [&](const QString& code, const QString&, int level) {
                         chosen << code + u"/"_s + QString::number(level);
                     });
    narrow->P_code->open(2, u"1"_s, {});
    EXPECT_EQ(narrow->P_code->rows()->rowCount(), 0);
    // Choosing from an empty list still emits the signal, with an empty code and level 0, which is
    // recorded as "/0".
    narrow->P_code->select();
    EXPECT_EQ(chosen, (QStringList{second + u"/2"_s, u"/0"_s}));
}

OUTLET_ON_FORM_ENGINES(ReportFormFrameTest);

} // namespace
