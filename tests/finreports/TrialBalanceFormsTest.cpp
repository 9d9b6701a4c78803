// The period trial balances and the trial balance on a connected year: what they send, the picker chain
// of InitForm, the voucher selection of each form, the drill-downs with their rights, printing and the
// name search.
#include "TrialBalanceFormFixture.h"

#include <QAbstractItemView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace
{

using trialbalanceforms::solarDay;

// Drives the period trial balance forms and the plain trial balance through their public methods
// and widgets, then checks rows, sent parameters, logged activities and recorded dialog texts. A
// typical test opens a form with openPeriod or by constructing it, lets the code picker and the
// date panel settle the account and the period, computes, and reads rows() or computeParams().
// Drill-down tests go on from the current row to the next form, which FindPeriodForm looks up by
// its member. Raw cell amounts are units times 10000. ScriptedDialogs answers have to be queued
// before the call that shows the message.
class TrialBalanceFormsTest : public trialbalanceforms::TrialBalanceFormFixture
{
};

TEST_P(TrialBalanceFormsTest, InitFormChoosesTheOpenersAccountsAndComputesTheClosingSides)
{
    testsupport::ScriptedDialogs dialogs;
    TFRepTarazDovree* f = openPeriod(PeriodMember::GeneralSubsidiary, u"1"_s, u"1001"_s);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u"تراز دوره اي کل - معين"_s);
    EXPECT_EQ(f->LbCodeGroup->text(), u"1"_s);
    EXPECT_EQ(f->LbCodeKoll->text(), u"1001"_s);
    EXPECT_FALSE(f->P_Code->isVisible());
    EXPECT_FALSE(f->PSearchOption->isVisible());
    EXPECT_TRUE(f->TopPanel->isEnabled());
    EXPECT_TRUE(codes(f->rows()).contains(u"10010011"_s));
    for (const QString& c : codes(f->rows()))
        EXPECT_TRUE(c.startsWith(u"1001"_s) && c.size() == 8) << c.toStdString();
    // The account opens with a debit of 100 and closes with a credit of 50. The closing balance is
    // netted to one side, so M_Bedeh is 0 while M_Bestan holds 50 * 10000.
    EXPECT_EQ(rawAt(f->rows(), u"10010011"_s, u"G_Bedeh"_s), 100 * 10000);
    EXPECT_EQ(rawAt(f->rows(), u"10010011"_s, u"M_Bedeh"_s), 0);
    EXPECT_EQ(rawAt(f->rows(), u"10010011"_s, u"M_Bestan"_s), 50 * 10000);
    EXPECT_EQ(rawAt(f->rows(), u"10010012"_s, u"M_Bedeh"_s), 180 * 10000);
    // The footer hands out Currency values, so 50 units here equal the raw 50 * 10000 of the cell
    // above.
    EXPECT_EQ(f->Footer->money(u"M_Bestan"_s), Currency::fromUnits(50));
    EXPECT_EQ(f->Footer->money(u"D_Bedeh"_s), Currency::fromUnits(350));
    EXPECT_EQ(activities(u"تراز دوره ای کل-معین"_s), 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The codes are checked from the group downwards, and the first one that does not fit stops the
// chain. 2001 does not begin with group 1, so the picker stays open at level 2 although 20010001
// does lie under 2001. An unknown group 7 stops at level 1 already.
TEST_P(TrialBalanceFormsTest, InitFormChainsEveryMemberAndStopsAtACodeNotUnderItsParent)
{
    testsupport::ScriptedDialogs dialogs;
    struct Case {
        const char* what;
        PeriodMember member;
        QString g, k, m;
        QString sent;    // empty: nothing computed
        int pickerLevel; // the level left open when nothing is computed
    } cases[] = {
        {"group - general", PeriodMember::GroupGeneral, u"1"_s, {}, {}, u"1"_s, 0},
        {"subsidiary - detail", PeriodMember::SubsidiaryDetail, u"1"_s, u"1001"_s, u"10010011"_s,
         u"10010011"_s, 0},
        {"a general not under the group",
         PeriodMember::SubsidiaryDetail,
         u"1"_s,
         u"2001"_s,
         u"20010001"_s,
         {},
         2},
        {"an unknown group", PeriodMember::GeneralSubsidiary, u"7"_s, u"1001"_s, {}, {}, 1},
    };
    // Gives 10010011 a detail account below it, so that the subsidiary - detail case has a row to
    // show.
    db().exec(uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                     VALUES ('1001001100001', 'تفصيل', 4, '10010011'))sql"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases share the activity text of the subsidiary - detail member, so the log is
        // compared with its count before each case and not with a fixed number.
        const int before = activities(periodMemberValues(c.member).activity);
        TFRepTarazDovree* f = openPeriod(c.member, c.g, c.k, c.m);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->chosenCode(), c.sent);
        EXPECT_EQ(activities(periodMemberValues(c.member).activity), before + (c.sent.isEmpty() ? 0 : 1));
        // A stopped chain must leave no trace of a computation: no rows, no logged activity, and
        // the picker visible at the level that still needs a choice.
        if (c.sent.isEmpty()) {
            EXPECT_EQ(f->rows().rowCount(), 0);
            EXPECT_TRUE(f->P_Code->isVisible());
            EXPECT_EQ(f->P_Code->level(), c.pickerLevel);
        } else {
            EXPECT_GT(f->rows().rowCount(), 0);
        }
        // Two of the cases use the same member, and a form left open would still be there when the
        // later one opens its own.
        delete f;
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(TrialBalanceFormsTest, TheComputationSendsWhatTheLabelsAndChoicesShow)
{
    // The form is neither shown nor given codes, so what computeParams returns comes from the
    // labels and check boxes set here.
    TFRepTarazDovree f(FDM1->MSConnection1, u"5001"_s, PeriodMember::GeneralSubsidiary, nullptr);
    f.LbCodeKoll->setText(u"1001"_s);
    // Month 13 is not a date and the end label is empty. Neither is an error: an unreadable start
    // becomes 1970-01-01 and a missing end 2050-01-01, which leaves the period open on both sides.
    f.LB_AzDate->setText(u"1403/13/01"_s);
    f.LB_TaDate->clear();
    engine::Params p = f.computeParams();
    EXPECT_EQ(p.value(u"Acc_Code"_s).toString(), u"1001"_s);
    EXPECT_EQ(p.value(u"AzDate"_s).toDate(), QDate(1970, 1, 1));
    EXPECT_EQ(p.value(u"TaDate"_s).toDate(), QDate(2050, 1, 1));
    EXPECT_EQ(p.value(u"RepKind"_s).toInt(), 0);
    EXPECT_EQ(p.value(u"WithCloseVoucher"_s).toInt(), 1);
    EXPECT_TRUE(p.value(u"SanadNums"_s).value<engine::ResultSet>().isEmpty());

    f.RzRadioButton2->setChecked(true);
    f.LB_AzDate->setText(u"1403/02/01"_s);
    // Choosing vouchers by hand also unticks and locks the closing-voucher box, so
    // WithCloseVoucher goes from 1 to 0 without the user touching it.
    f.chooseSelectedVouchers();
    EXPECT_FALSE(f.chkWithCloseAcc->isChecked());
    EXPECT_FALSE(f.chkWithCloseAcc->isEnabled());
    EXPECT_TRUE(f.SpeedButton1->isEnabled());
    p = f.computeParams();
    EXPECT_EQ(p.value(u"AzDate"_s).toDate(), solarDay(1403, 2, 1));
    EXPECT_EQ(p.value(u"RepKind"_s).toInt(), 1);
    EXPECT_EQ(p.value(u"WithCloseVoucher"_s).toInt(), 0);
    // Chosen but nothing confirmed: the empty list.
    const auto list = p.value(u"SanadNums"_s).value<engine::ResultSet>();
    // The list keeps its NuSanad column even with no rows, so the parameter has the same shape
    // whether or not a voucher has been confirmed.
    EXPECT_EQ(list.columns, QStringList{u"NuSanad"_s});
    EXPECT_TRUE(list.isEmpty());

    // Going back to all vouchers unlocks the box but does not restore its tick, so a round trip
    // through the selection changes the state the form started with.
    f.chooseAllVouchers();
    EXPECT_TRUE(f.chkWithCloseAcc->isEnabled());
    EXPECT_FALSE(f.chkWithCloseAcc->isChecked()) << "it stays unticked until the user ticks it";
    EXPECT_FALSE(f.SpeedButton1->isEnabled());
}

TEST_P(TrialBalanceFormsTest, EachFormKeepsItsOwnConfirmedVouchers)
{
    testsupport::ScriptedDialogs dialogs;
    TFRepTarazDovree* km = openPeriod(PeriodMember::GeneralSubsidiary, u"1"_s, u"1001"_s);
    ASSERT_NE(km, nullptr);
    // The list comes with the date panel's accept.
    km->openDatePanel();
    km->AzEdit->setText(u"1403/01/01"_s);
    km->TaEdit->setText(u"1403/12/29"_s);
    // Accepting the dates fills S_Panel with the vouchers of the period, four of them here.
    // Without this step there would be no rows to tick below.
    ASSERT_TRUE(km->SearchOptionOk());
    ASSERT_EQ(km->S_Panel->rowCount(), 4);
    km->chooseSelectedVouchers();
    EXPECT_TRUE(km->S_Panel->isVisible());

    // Nothing ticked: the message, the panel stays and nothing is computed.
    const int before = activities(u"تراز دوره ای کل-معین"_s);
    // The answer has to be queued first, because confirmVouchers shows its message before it
    // returns false.
    dialogs.answer(MrOk);
    EXPECT_FALSE(km->confirmVouchers());
    EXPECT_EQ(texts(dialogs), QStringList{u"هیچ سندی انتخاب نشده است."_s});
    EXPECT_TRUE(km->S_Panel->isVisible());
    EXPECT_EQ(activities(u"تراز دوره ای کل-معین"_s), before);

    // Newest first: row 0 is voucher 104 (key 4); row 3 is 101 (key 1).
    EXPECT_TRUE(km->S_Panel->jumpTo(101));
    // Ticking goes by row and jumpTo by voucher number, while the confirmed selection holds keys:
    // row 3, number 101 and key 1 are the same voucher.
    km->S_Panel->setTicked(3, true);
    ASSERT_TRUE(km->confirmVouchers());
    EXPECT_EQ(km->voucherSelection(), QVector<qint64>{1});
    // The period now starts on 1403/01/01, so the 100 counts as turnover in D_Bedeh. Voucher 101
    // does not touch 10010012, which therefore shows 0.
    EXPECT_EQ(rawAt(km->rows(), u"10010011"_s, u"D_Bedeh"_s), 100 * 10000);
    EXPECT_EQ(rawAt(km->rows(), u"10010012"_s, u"D_Bedeh"_s), 0);

    // Another form opened and given its own choice leaves this one's as it was.
    TFRepTarazDovree* gk = openPeriod(PeriodMember::GroupGeneral, u"1"_s);
    ASSERT_NE(gk, nullptr);
    gk->openDatePanel();
    gk->AzEdit->setText(u"1403/01/01"_s);
    gk->TaEdit->setText(u"1403/12/29"_s);
    ASSERT_TRUE(gk->SearchOptionOk());
    gk->chooseSelectedVouchers();
    gk->S_Panel->setTicked(0, true);
    ASSERT_TRUE(gk->confirmVouchers());
    EXPECT_EQ(gk->voucherSelection(), QVector<qint64>{4});
    EXPECT_EQ(km->voucherSelection(), QVector<qint64>{1});
    // Computed again after the other form has confirmed key 4. If the two forms shared one
    // selection, this result would follow voucher 104 and the 100 would be lost.
    ASSERT_TRUE(km->Compute());
    EXPECT_EQ(rawAt(km->rows(), u"10010011"_s, u"D_Bedeh"_s), 100 * 10000);
    EXPECT_EQ(km->computeParams().value(u"SanadNums"_s).value<engine::ResultSet>().rowCount(), 1);
    EXPECT_EQ(rawAt(gk->rows(), u"1001"_s, u"D_Bedeh"_s), 300 * 10000);
}

TEST_P(TrialBalanceFormsTest, TheNameSearchFiltersWhatIsShownAndPrinted)
{
    testsupport::ScriptedDialogs dialogs;
    TFRepTarazDovree* f = openPeriod(PeriodMember::GeneralSubsidiary, u"1"_s, u"1001"_s);
    ASSERT_NE(f, nullptr);
    f->openDatePanel();
    f->AzEdit->setText(u"1403/02/01"_s);
    f->TaEdit->setText(u"1403/12/29"_s);
    // The search ignores case and matches inside the name: the two rows it keeps are printed below
    // as "ABC store" and "xabcx".
    f->ED_Desc->setText(u"abc"_s);
    ASSERT_TRUE(f->SearchOptionOk());
    EXPECT_EQ(codes(f->rows()), (QStringList{u"10010011"_s, u"10010012"_s}));
    EXPECT_EQ(f->Footer->money(u"M_Bedeh"_s), Currency::fromUnits(180));
    // The filter stays through later computations.
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(f->rows().rowCount(), 2);
    // The filter narrows rows() while allRows() keeps the full result, which is how removing the
    // filter can bring the rows back without a new computation.
    EXPECT_GT(f->allRows().rowCount(), 2);

    QTemporaryDir folder;
    FDM1->Reports->ReportFolder = folder.path();
    // Print reads its template from ReportFolder, so the built-in RepTaraz_D is written there
    // under the name the form asks for. The temporary folder has to live until printing is done.
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == u"RepTaraz_D"_s) {
            QFile file(QDir(folder.path()).filePath(u"RepTaraz_D.fr3"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(t.data);
        }
    report::ReportDesignMode = true;
    dialogs.answer(MrOk);
    f->Print();
    report::Report& rep = FDM1->Reports->frxReport1;
    // Print leaves the shared report bound to the form's rows under the name FrxTaraz. That lets
    // the test prepare it again and read the text of the page.
    ASSERT_TRUE(rep.isBound(u"FrxTaraz"_s));
    rep.prepare();
    ASSERT_GE(rep.prepared().pageCount(), 1);
    const auto& page = rep.prepared().pages[0];
    EXPECT_TRUE(page.containsText(u"ABC store"_s));
    EXPECT_TRUE(page.containsText(u"xabcx"_s));
    // A name outside the filter must be missing from the page, which shows that the report takes
    // rows() and not allRows().
    EXPECT_FALSE(page.containsText(u"حساب دیگر"_s));
    EXPECT_TRUE(page.containsText(u"1403/02/01"_s));

    f->removeNameFilter();
    EXPECT_EQ(f->rows().rowCount(), f->allRows().rowCount());
}

TEST_P(TrialBalanceFormsTest, PrintingRightAfterThePickerComputesFirst)
{
    testsupport::ScriptedDialogs dialogs;
    TFRepTarazDovree* f = openPeriod(PeriodMember::GeneralSubsidiary, u"1"_s, u"1001"_s);
    ASSERT_NE(f, nullptr);
    // Posted after the form has computed, so the rows on screen are out of date and lack these 70
    // until something computes again.
    addVoucher(9, solarDay(1403, 5, 5), {{u"10010013"_s, 70, 0}, {u"20010001"_s, 0, 70}});
    // Opening the picker sets TEST_MOD. The flag outlives the picker's closing and makes the next
    // Print compute before it prints, even though the account is unchanged.
    f->openPicker(2);
    EXPECT_TRUE(f->TEST_MOD);
    f->Back(); // the picker closed on the same account
    // Counted after Back, so the one extra activity expected below is the computation that Print
    // itself starts.
    const int before = activities(u"تراز دوره ای کل-معین"_s);
    QTemporaryDir folder;
    FDM1->Reports->ReportFolder = folder.path();
    dialogs.answer(MrOk); // the template is not there
    f->Print();
    // The computation comes before the search for the template, so the rows are renewed and
    // TEST_MOD is cleared even though the printing ends with the missing-file message.
    EXPECT_EQ(activities(u"تراز دوره ای کل-معین"_s), before + 1);
    EXPECT_EQ(rawAt(f->rows(), u"10010013"_s, u"M_Bedeh"_s), 70 * 10000);
    EXPECT_FALSE(f->TEST_MOD);
    ASSERT_EQ(texts(dialogs).size(), 1);
    EXPECT_TRUE(texts(dialogs)[0].startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s));
}

TEST_P(TrialBalanceFormsTest, TheFirstCancelOfThePickerDependsOnTheMember)
{
    testsupport::ScriptedDialogs dialogs;
    // No codes are given, so showing the form opens the picker by itself.
    TFRepTarazDovree gk(FDM1->MSConnection1, u"5001"_s, PeriodMember::GroupGeneral, nullptr);
    gk.show();
    ASSERT_TRUE(gk.P_Code->isVisible());
    gk.Back();
    EXPECT_TRUE(gk.PSearchOption->isVisible()) << "the group form goes on to its dates";
    gk.AzEdit->setText(u"1403/01/01"_s);
    gk.TaEdit->setText(u"1403/12/29"_s);
    ASSERT_TRUE(gk.SearchOptionOk());
    // For the group form an empty account code is a valid choice meaning all groups, which is why
    // cancelling its picker can go straight on to the dates.
    EXPECT_EQ(gk.computeParams().value(u"Acc_Code"_s).toString(), QString());
    EXPECT_EQ(rawAt(gk.rows(), u"2001"_s, u"M_Bedeh"_s), 50 * 10000); // credits 100 and 50, a debit of 200
    EXPECT_GE(codes(gk.rows()).indexOf(u"4001"_s), 0) << "every general account";

    TFRepTarazDovree km(FDM1->MSConnection1, u"5001"_s, PeriodMember::GeneralSubsidiary, nullptr);
    // This member cannot work without a general account, so the same cancel leads to no date panel
    // here.
    km.show();
    km.Back();
    EXPECT_FALSE(km.P_Code->isVisible());
    EXPECT_FALSE(km.TopPanel->isEnabled()) << "the first cancel leaves the form disabled";
    // F5 with no general chosen opens the picker and computes nothing.
    EXPECT_FALSE(km.Compute());
    // Compute returns false and reopens the picker instead of sending an empty code, which the
    // group form above uses for all groups.
    EXPECT_TRUE(km.P_Code->isVisible());
    km.Back();
    EXPECT_TRUE(km.TopPanel->isEnabled()) << "a later cancel enables the form";
    // Accepting the dates with no general chosen computes nothing of another level either.
    km.openDatePanel();
    km.AzEdit->setText(u"1403/01/01"_s);
    km.TaEdit->setText(u"1403/12/29"_s);
    // The dates themselves are fine. The accept still fails because the general account is
    // missing, and it leads back to the picker with no rows and no message.
    EXPECT_FALSE(km.SearchOptionOk());
    EXPECT_EQ(km.rows().rowCount(), 0);
    EXPECT_TRUE(km.P_Code->isVisible());
    km.Back();
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(TrialBalanceFormsTest, PlusOpensTheLedgerBookOfTheRowWithItsRight)
{
    testsupport::ScriptedDialogs dialogs;
    TFRepTarazDovree* f = openPeriod(PeriodMember::GeneralSubsidiary, u"1"_s, u"1001"_s);
    ASSERT_NE(f, nullptr);
    // OpenLedger works on the current row of the grid, so the row is found by its code and does
    // not depend on the sort order.
    f->View1->setCurrentIndex(f->rows().index(codes(f->rows()).indexOf(u"10010011"_s), 0));

    // No OpenLedgerBook operation is registered at this point, so the form can only say that the
    // function is not available.
    dialogs.answer(MrOk);
    f->OpenLedger();
    EXPECT_EQ(texts(dialogs).value(0), FunctionNotAvailableText());

    QVector<QVariantList> calls;
    RegisterFormOperation(u"OpenLedgerBook"_s, [&calls](const QVariantList& a) {
        calls << a;
        return QVariant();
    });
    f->OpenLedger();
    // The form does not remember that it has opened a book. It calls the operation again with the
    // same arguments and leaves it to the operation to deal with a book already open.
    f->OpenLedger(); // an open book: the operation brings it forward with its own account
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], (QVariantList{3, u"10010011"_s, u"1403/02/01"_s, u"1403/12/29"_s, 1}));

    // The operation is registered by now, so the refusal comes from the right alone. The call
    // count staying at 2 shows that the check comes before the call.
    CurrentAccess.FR_Moein = false;
    dialogs.answer(MrOk);
    f->OpenLedger();
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(texts(dialogs).last(), NoAccessText());
}

TEST_P(TrialBalanceFormsTest, EnterOpensTheNextMemberOnceAndRefusesWithoutTheRight)
{
    testsupport::ScriptedDialogs dialogs;
    TFRepTarazDovree* gk = openPeriod(PeriodMember::GroupGeneral, u"1"_s);
    ASSERT_NE(gk, nullptr);
    gk->View1->setCurrentIndex(gk->rows().index(codes(gk->rows()).indexOf(u"1001"_s), 0));
    // The row's code becomes the general account of the next member, and the period is taken over
    // from this form, so the new form computes without asking for either.
    gk->DrillDown();
    TFRepTarazDovree* km = FindPeriodForm(PeriodMember::GeneralSubsidiary);
    ASSERT_NE(km, nullptr);
    EXPECT_EQ(km->KAccCode, u"1001"_s);
    EXPECT_EQ(km->chosenCode(), u"1001"_s);
    EXPECT_EQ(km->LB_AzDate->text(), gk->LB_AzDate->text());

    // Open already: it comes forward with the message and keeps its account.
    gk->View1->setCurrentIndex(gk->rows().index(codes(gk->rows()).indexOf(u"1002"_s), 0));
    dialogs.answer(MrOk);
    gk->DrillDown();
    ASSERT_EQ(texts(dialogs).size(), 1);
    EXPECT_TRUE(texts(dialogs)[0].contains(u"در آن واحد شما نميتوانيد 2 نوع گزارش تراز دوره اي"_s));
    EXPECT_TRUE(texts(dialogs)[0].contains(u"ابتدا از فرم مربوط به نمايش اين گزارش خارج گشته"_s));
    // Each member has one open form at a time. Entering row 1002 must not switch the open form
    // away from 1001, as its user may still be working with it.
    EXPECT_EQ(km->chosenCode(), u"1001"_s);

    CurrentAccess.FR_TarazDovree_MT = false;
    km->View1->setCurrentIndex(km->rows().index(0, 0));
    dialogs.answer(MrOk);
    km->DrillDown();
    EXPECT_EQ(texts(dialogs).last(), NoAccessText());
    // The right is checked before the form is created, so a refusal leaves no empty form behind.
    EXPECT_EQ(FindPeriodForm(PeriodMember::SubsidiaryDetail), nullptr);
}

TEST_P(TrialBalanceFormsTest, TheTrialBalanceComputesALevelAndEntersThePeriodFormThroughParentLength)
{
    testsupport::ScriptedDialogs dialogs;
    TFTarazAzmayesh t(FDM1->MSConnection1, u"5001"_s, nullptr);
    t.show();
    EXPECT_TRUE(t.PSearchOption->isVisible());
    EXPECT_TRUE(t.AzLb->text().isEmpty());
    // The levels count from 1 and the list from 0, so index 1 is sent as Level 2. Setting the
    // index from code closes no list, hence the explicit LevelListClosed call.
    t.ComboBox1->setCurrentIndex(1);
    t.LevelListClosed();
    t.RadioGroup1->setCurrentIndex(2);
    t.AzEdit->setText(u"1403/02/01"_s);
    t.TaEdit->setText(u"1403/12/29"_s);
    ASSERT_TRUE(t.SearchOptionOk());
    EXPECT_EQ(t.computeParams().value(u"S_Kind"_s).toInt(), 2);
    EXPECT_EQ(t.computeParams().value(u"Level"_s).toInt(), 2);
    EXPECT_EQ(t.windowTitle(), u"تراز آزمايشي در سطح کل از تاريخ 1403/02/01 تا تاريخ 1403/12/29"_s);
    // The export name is the title without its dates.
    EXPECT_EQ(t.spec().exportName, u"تراز آزمايشي در سطح کل"_s);
    // Debit 350 less credit 320 leaves 30 on the debit side, and the credit balance of the same
    // row is then 0.
    EXPECT_EQ(rawAt(t.rows(), u"1001"_s, u"Bedeh"_s), 350 * 10000);
    EXPECT_EQ(rawAt(t.rows(), u"1001"_s, u"Bestan"_s), 320 * 10000);
    EXPECT_EQ(rawAt(t.rows(), u"1001"_s, u"Mandeh_Bedeh"_s), 30 * 10000);
    EXPECT_EQ(rawAt(t.rows(), u"1001"_s, u"Mandeh_bestan"_s), 0);
    // One row although computeParams was called twice above: building the parameters logs nothing,
    // the computation does. Ref_Nu holds the name of the level.
    EXPECT_EQ(db().scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity WHERE Ac_Kind = 4
                                 AND Ac_Desc = 'گزارش تراز آزمایشی' AND Ref_Nu = 'کل')sql"_s)
                  .toInt(),
              1);
    // The state choice stays when the panel opens again; the labels are emptied.
    t.OpenDatePanel();
    EXPECT_EQ(t.RadioGroup1->currentIndex(), 2);
    EXPECT_TRUE(t.TaLb->text().isEmpty());
    ASSERT_TRUE(t.SearchOptionOk());

    // A general code of four characters whose level has parent length 2.
    db().exec(uR"sql(UPDATE Accounting_Lvl SET Parent_len = 2 WHERE Lvl_Len = 4)sql"_s);
    t.cxGrid1->setCurrentIndex(t.rows().index(codes(t.rows()).indexOf(u"1001"_s), 0));
    t.EnterRow();
    TFRepTarazDovree* km = FindPeriodForm(PeriodMember::GeneralSubsidiary);
    ASSERT_NE(km, nullptr);
    // The group is cut from the row's own code with the Parent_len of its level. With length 2,
    // 1001 gives "10"; a fixed length of 1 would give "1".
    EXPECT_EQ(km->GAccCode, u"10"_s);
    EXPECT_EQ(km->KAccCode, u"1001"_s);
    delete km;

    // The detail level opens nothing.
    t.LevelListOpened();
    // Opening the level list already empties the grid, so rows of the old level cannot be entered
    // while a new one is being chosen.
    EXPECT_EQ(t.rows().rowCount(), 0);
    t.ComboBox1->setCurrentIndex(3);
    t.LevelListClosed();
    ASSERT_TRUE(t.SearchOptionOk());
    // The detail level may have no rows here, and row 0 can be made current only if there is one.
    // The check for an opened form below holds in both cases.
    if (t.rows().rowCount() > 0) {
        t.cxGrid1->setCurrentIndex(t.rows().index(0, 0));
        t.EnterRow();
    }
    EXPECT_EQ(FindPeriodForm(PeriodMember::SubsidiaryDetail), nullptr);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The road through the program's MDI area: the trial balance, Enter into the group - general form, Enter
// into the general - subsidiary form, "+" to the subsidiary ledger.
TEST_P(TrialBalanceFormsTest, TheDrillDownRoadRunsInsideTheMdiArea)
{
    testsupport::ScriptedDialogs dialogs;
    auto* area = new QMdiArea;
    area->resize(1200, 800);
    area->show();
    auto* t = new TFTarazAzmayesh(FDM1->MSConnection1, u"5001"_s, nullptr);
    // addSubWindow wraps the form in a QMdiSubWindow. The forms opened from it must land in the
    // same area, which the parentWidget checks below confirm.
    QMdiSubWindow* sub = area->addSubWindow(t);
    sub->show();
    t->AzEdit->setText(u"1403/02/01"_s);
    t->TaEdit->setText(u"1403/12/29"_s);
    ASSERT_TRUE(t->SearchOptionOk());
    // No level was chosen, so the first one applies and the rows are groups, found by a code such
    // as "1".
    t->cxGrid1->setCurrentIndex(t->rows().index(codes(t->rows()).indexOf(u"1"_s), 0));
    t->EnterRow();
    TFRepTarazDovree* gk = FindPeriodForm(PeriodMember::GroupGeneral);
    ASSERT_NE(gk, nullptr);
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(gk->parentWidget())->mdiArea(), area);
    EXPECT_EQ(gk->chosenCode(), u"1"_s);
    gk->View1->setCurrentIndex(gk->rows().index(codes(gk->rows()).indexOf(u"1001"_s), 0));
    gk->DrillDown();
    TFRepTarazDovree* km = FindPeriodForm(PeriodMember::GeneralSubsidiary);
    ASSERT_NE(km, nullptr);
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(km->parentWidget())->mdiArea(), area);
    // The same closing credit as in the form opened directly with these dates, so the period has
    // survived two drill-downs.
    EXPECT_EQ(rawAt(km->rows(), u"10010011"_s, u"M_Bestan"_s), 50 * 10000);
    QVector<QVariantList> calls;
    RegisterFormOperation(u"OpenLedgerBook"_s, [&calls](const QVariantList& a) {
        calls << a;
        return QVariant();
    });
    km->View1->setCurrentIndex(km->rows().index(codes(km->rows()).indexOf(u"10010012"_s), 0));
    // A real key event goes to the grid instead of a call to OpenLedger, so the binding of "+" is
    // covered too.
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, u"+"_s);
    QApplication::sendEvent(km->View1, &plus);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].value(1).toString(), u"10010012"_s);
    EXPECT_TRUE(dialogs.shown().empty());
}

// TEST_P bodies run only for an instantiated suite. GoogleTest expands the instances at start-up,
// so the test below this line is included as well.
OUTLET_ON_FORM_ENGINES(TrialBalanceFormsTest);

TEST_P(TrialBalanceFormsTest, OnlyClosingTheOpenLevelListCountsAsAChoiceNotHidingTheForm)
{
    TFTarazAzmayesh t(FDM1->MSConnection1, u"5001"_s, nullptr);
    t.show();
    int closings = 0;
    QObject::connect(t.ComboBox1, &LevelBox::listClosed, &t, [&closings] { ++closings; });
    // QComboBox may call hidePopup while no list is open. That must not be reported as a choice,
    // so the count stays at 0.
    t.ComboBox1->hidePopup();
    EXPECT_EQ(closings, 0);
    t.ComboBox1->showPopup();
    ASSERT_TRUE(t.ComboBox1->view()->isVisible());
    t.ComboBox1->hidePopup();
    EXPECT_EQ(closings, 1);
    t.ComboBox1->showPopup();
    // QComboBox hides its popup when it is hidden itself, so this ends in hidePopup with the list
    // open. Leaving the form is still not a choice, and the count stays at 1.
    t.hide();
    EXPECT_EQ(closings, 1);
}

} // namespace
