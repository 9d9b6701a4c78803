// The profit-and-loss statement form: the derived boxes in exact money and the net result's caption, the
// computation over the server's figures with the layout's income and expense lines, the panels hidden under
// a goods filter, the dates' checks, printing computing first, and the drill-down by code length.
#include "TrialBalanceFormFixture.h"

#include "finreports/ULap_business.h"

#include <QTableWidget>
#include <QTreeWidget>

namespace
{

using namespace trialbalanceforms;

// The expected values follow from one another: 300 + 500 = 800 comes off 10000 for net sales of
// 9200; 300 + 100 = 400 comes off 6000 + 200 for net purchases of 5800. Adding 3000 gives 8800,
// less 2500 gives 6300, and 9200 − 6300 = 2900. A wrong early box therefore shows up in the later
// ones too.
TEST(LapBusinessDerivation, TheBoxesFollowTheirOrderAndTheNetResultItsSign)
{
    ProfitBoxes b;
    b.Fo = Currency::fromUnits(10000);
    b.Bfo = Currency::fromUnits(300);
    b.Fo_T = Currency::fromUnits(500);
    b.Kh = Currency::fromUnits(6000);
    b.Kh_H = Currency::fromUnits(200);
    b.Bkh = Currency::fromUnits(300);
    b.T_Kh = Currency::fromUnits(100);
    b.BYM = Currency::fromUnits(3000);
    b.EYM = Currency::fromUnits(2500);
    deriveProfitBoxes(b);
    EXPECT_EQ(b.S_Bfo_T_Fo, Currency::fromUnits(800));
    EXPECT_EQ(b.Fo_Khales, Currency::fromUnits(9200));
    EXPECT_EQ(b.Sum_Bkh_TKh, Currency::fromUnits(400));
    EXPECT_EQ(b.Kh_Khales, Currency::fromUnits(5800));
    EXPECT_EQ(b.Kalaye_Amade_Be_Forosh, Currency::fromUnits(8800));
    EXPECT_EQ(b.Kalaye_Forosh_Rafte, Currency::fromUnits(6300));
    EXPECT_EQ(b.Soode_Na_Vijeh, Currency::fromUnits(2900));
    // Transfers to outlets add to sales, returns from them take away; fractions stay exact.
    b.ErsalToOz = Currency::fromRaw(5);
    // The same struct is derived a second time, so the boxes have to be rebuilt from the inputs
    // and not added to their previous values. The change is 5 − 2 = 3 raw units, far below one
    // whole unit, which a rounding step would lose.
    b.ReturnAzOz = Currency::fromRaw(2);
    deriveProfitBoxes(b);
    EXPECT_EQ(b.Fo_Khales, Currency::fromUnits(9200) + Currency::fromRaw(3));

    // One case for each sign. The first sums to 2900 − 1200 + 300 = 2000; the negative one is
    // shown as 1250 because the caption and colour carry the sign; zero has a caption of its own
    // and counts as neither profit nor loss.
    const struct {
        Currency result;
        QString caption, colour;
        Currency shown;
    } cases[] = {
        {Currency::fromUnits(2900) - Currency::fromUnits(1200) + Currency::fromUnits(300), u"سود ويژه"_s,
         u"blue"_s, Currency::fromUnits(2000)},
        {Currency::fromUnits(-1250), u"زيان ويژه"_s, u"red"_s, Currency::fromUnits(1250)},
        {Currency(), u"بدون عملکرد"_s, u"black"_s, Currency()},
    };
    for (const auto& c : cases) {
        const NetResult n = netResultOf(c.result);
        EXPECT_EQ(n.caption, c.caption);
        EXPECT_EQ(n.colour, c.colour);
        EXPECT_EQ(n.shown, c.shown);
    }
}

// Adds one expense voucher and the form's access right to the trial balance data, so that the
// income and expense panels both have a line to show.
class LapBusinessFormTest : public TrialBalanceFormFixture
{
protected:
    void SetUp() override
    {
        TrialBalanceFormFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // test the voucher would be added to a half-built fixture.
        if (HasFatalFailure())
            return;
        CurrentAccess.FR_Lap_Beusiness = true;
        // An expense of 300 in the range beside the fixture's income of 180 (4001).
        addVoucher(7, solarDay(1403, 4, 1), {{u"60010001"_s, 300, 0}, {u"10010011"_s, 0, 300}});
    }
    // The default range covers the expense dated 1403/04/01. The dates are typed after the form is
    // shown, so these are the values the edits hold when a test computes.
    std::unique_ptr<TFLap_business> open(const QString& from = u"1403/02/01"_s,
                                         const QString& to = u"1403/12/29"_s)
    {
        auto f = std::make_unique<TFLap_business>(FDM1->MSConnection1, u"5001"_s, nullptr);
        // The unique_ptr owns the form; if closing also deleted it, it would be destroyed twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        f->MaskEdit1->setText(from);
        f->MaskEdit2->setText(to);
        return f;
    }
    // Reads the top-level lines alone, joining the code kept in the item's user data with the
    // visible text, which gives entries such as "4001 180".
    static QStringList lines(const QTreeWidget* tree)
    {
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out << tree->topLevelItem(i)->data(0, Qt::UserRole).toString() + u" "_s +
                       tree->topLevelItem(i)->text(0);
        return out;
    }
};

TEST_P(LapBusinessFormTest, TheComputationShowsTheFiguresThePanelsAndTheNetResult)
{
    testsupport::ScriptedDialogs dialogs;
    // The group is inserted before the form opens so that the later search for "10" has an entry
    // to find; a miss would give index -1 and select no group.
    db().exec(u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'گروه', '0', 1)"_s);
    auto f = open();
    // TEST_MOD is true while the figures still need computing, and a successful Compute clears it.
    // Print relies on this to decide whether to compute first.
    EXPECT_TRUE(f->TEST_MOD);
    // Each completed computation writes one activity record, so the tests count computations by
    // comparing with this starting value.
    const int before = activities(u"گزارش سود و زیان"_s);
    ASSERT_TRUE(f->Compute());
    EXPECT_FALSE(f->TEST_MOD);
    EXPECT_EQ(activities(u"گزارش سود و زیان"_s), before + 1);
    EXPECT_FALSE(f->P_DARAMAD->isHidden());
    EXPECT_FALSE(f->P_HAZINEH->isHidden());
    EXPECT_TRUE(lines(f->TreeView_Dar).contains(u"4001 180"_s))
        << lines(f->TreeView_Dar).join(u", "_s).toStdString();
    EXPECT_TRUE(lines(f->TreeView_Haz).contains(u"6001 300"_s))
        << lines(f->TreeView_Haz).join(u", "_s).toStdString();
    EXPECT_EQ(f->Daramad_NotAction, Currency::fromUnits(180));
    EXPECT_EQ(f->Hazineh_NotAction, Currency::fromUnits(300));
    // No trade: the gross result is 0, so the net is 180 − 300, a loss of 120 shown unsigned.
    EXPECT_EQ(f->L_SOD_ZIAN->text(), u"زيان ويژه"_s);
    EXPECT_EQ(f->EdMandeh_SOD_ZIAN->text(), u"120"_s);

    // A goods group: both panels go and the net result is the gross one.
    f->CxGroup->setCurrentIndex(f->CxGroup->findData(u"10"_s));
    EXPECT_TRUE(f->CxItem->isEnabled());
    // Choosing the group is followed by an explicit Compute. The 180 and 300 then stay out of the
    // result, so it moves from a loss of 120 to the zero caption.
    ASSERT_TRUE(f->Compute());
    EXPECT_TRUE(f->P_DARAMAD->isHidden());
    EXPECT_TRUE(f->P_HAZINEH->isHidden());
    EXPECT_EQ(f->L_SOD_ZIAN->text(), u"بدون عملکرد"_s);
    EXPECT_EQ(f->EdMandeh_SOD_ZIAN->text(), u"0"_s);
    EXPECT_TRUE(dialogs.shown().empty()) << texts(dialogs).join(u", "_s).toStdString();
}

TEST_P(LapBusinessFormTest, TheDatesAreCheckedBeforeAnythingIsComputed)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = open(u"1403/05/01"_s, u"1403/04/01"_s);
    const int before = activities(u"گزارش سود و زیان"_s);
    // The answer is queued before the call because the dialog is answered while Compute is still
    // running.
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->Compute());
    EXPECT_EQ(texts(dialogs).value(0), u"تاريخ شروع محاسبه سود و زيان بايد کوچکتر از تاريخ پايان باشد"_s);
    f->MaskEdit1->setText(u"1403/13/40"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->Compute());
    // The message list accumulates over the whole test, so the impossible month 13 and day 40 add
    // the second entry and the equal-dates warning further down is read at index 2.
    EXPECT_EQ(texts(dialogs).size(), 2);
    // A refused range leaves no activity record and the figures still count as not computed.
    EXPECT_EQ(activities(u"گزارش سود و زیان"_s), before);
    EXPECT_TRUE(f->TEST_MOD);

    // Equal dates warn and compute all the same.
    f->MaskEdit1->setText(u"1403/03/01"_s);
    f->MaskEdit2->setText(u"1403/03/01"_s);
    dialogs.answer(MrOk);
    EXPECT_TRUE(f->Compute());
    EXPECT_TRUE(texts(dialogs).value(2).startsWith(u"کاربر محترم :"_s));
    // The one-day range still finds the 180, so both ends of the range are inclusive.
    EXPECT_EQ(f->Daramad_NotAction, Currency::fromUnits(180));
}

TEST_P(LapBusinessFormTest, PrintingComputesFirstOnceAndTheDrillDownGoesByCodeLength)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = open();
    QTemporaryDir folder;
    // An empty folder makes each print stop at the missing template message, which comes after the
    // computing that this test counts.
    FDM1->Reports->ReportFolder = folder.path();
    const int before = activities(u"گزارش سود و زیان"_s);
    dialogs.answer(MrOk); // the template is not in the folder
    f->Print();
    EXPECT_EQ(activities(u"گزارش سود و زیان"_s), before + 1);
    dialogs.answer(MrOk);
    f->Print();
    EXPECT_EQ(activities(u"گزارش سود و زیان"_s), before + 1) << "unchanged figures are not computed again";
    ASSERT_EQ(texts(dialogs).size(), 2);
    EXPECT_TRUE(texts(dialogs)[0].startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s));

    QVector<QVariantList> calls;
    // The operation records its arguments in place of opening a ledger book, so the test can check
    // what the drill-down passes on.
    RegisterFormOperation(u"OpenLedgerBook"_s, [&calls](const QVariantList& a) {
        calls << a;
        return QVariant();
    });
    // Finds a top-level line by its stored code and not by position; returns null when the tree
    // has no such line.
    const auto lineOf = [](QTreeWidget* tree, const QString& code) -> QTreeWidgetItem* {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == code)
                return tree->topLevelItem(i);
        return nullptr;
    };
    f->DrillDown(false, lineOf(f->TreeView_Haz, u"6001"_s));
    EXPECT_TRUE(calls.isEmpty()) << "a general expense line opens nothing";
    f->DrillDown(true, lineOf(f->TreeView_Dar, u"4001"_s));
    ASSERT_EQ(calls.size(), 1);
    // The account code and the two dates typed into the form travel with the call, so the ledger
    // book opens over the same range as the statement.
    EXPECT_EQ(calls[0], (QVariantList{2, u"4001"_s, u"1403/02/01"_s, u"1403/12/29"_s, 1, true}));
    // With the right withdrawn the same line gives the refusal message, and the call count stays
    // at 1.
    CurrentAccess.FR_Koll = false;
    dialogs.answer(MrOk);
    f->DrillDown(true, lineOf(f->TreeView_Dar, u"4001"_s));
    EXPECT_EQ(calls.size(), 1);
    EXPECT_EQ(texts(dialogs).last(), NoAccessText());
}

TEST_P(LapBusinessFormTest, TheItemChoiceListsTheVisibleGoodsAndRefusesAnEmptyList)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = open();
    f->OpenItemChoice();
    EXPECT_TRUE(f->PKala->isVisible());
    // BitBtn1 is disabled while the item panel is open and enabled again once ChooseItem closes
    // it, even when nothing could be chosen.
    EXPECT_FALSE(f->BitBtn1->isEnabled());
    EXPECT_EQ(f->KalaGrid->rowCount(), 0);
    dialogs.answer(MrOk);
    f->ChooseItem();
    EXPECT_TRUE(texts(dialogs).value(0).startsWith(u"هيچ کالايي براي انتخاب وجود ندارد"_s));
    EXPECT_FALSE(f->PKala->isVisible());
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    EXPECT_TRUE(f->L_CODE_KALA->text().isEmpty());
}

// TEST_P only defines the test bodies; this line supplies the engines they run on, so it has to
// name the fixture class exactly.
OUTLET_ON_FORM_ENGINES(LapBusinessFormTest);

} // namespace
