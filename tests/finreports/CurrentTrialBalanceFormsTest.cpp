// The current trial balances and the six-column trial balance on a connected year: the balance columns
// and totals, what the computations send, the voucher choice of each form, the name filter, printing,
// the picker chain of InitForm and the drill-downs with their rights.
#include "TrialBalanceFormFixture.h"

#include "core/report/ReportTemplate.h"
#include "finreports/UTarazSix.h"

#include <QGroupBox>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace
{

using trialbalanceforms::solarDay;

class CurrentTrialBalanceFormsTest : public trialbalanceforms::TrialBalanceFormFixture
{
protected:
    // A current form as an opener makes it: codes set, shown, InitForm.
    TFRepTarazJari* openCurrent(CurrentMember member, const QString& g, const QString& k = {},
                                const QString& m = {})
    {
        // The opener's result is read back by member, since one open form is kept for each. The
        // pointer is null when no form is open, so callers check it before use.
        OpenCurrentForm(nullptr, member, 1, g, k, m);
        return FindCurrentForm(member);
    }
    // The shipped template in a report folder of its own, printing in design mode (bound, not shown).
    void shipTemplate(const QString& name)
    {
        // The folder and the design mode set below are shared by all code that prints, not held by
        // this fixture. A name that matches no template writes no file, and a later Print then
        // finds nothing to load.
        FDM1->Reports->ReportFolder = m_reports.path();
        for (const auto& t : server::core::defaultTemplates())
            if (t.fileName == name) {
                // The file object closes at the end of this block, so the bytes are on disk before
                // Print reads them.
                QFile file(QDir(m_reports.path()).filePath(name + u".fr3"_s));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(t.data);
            }
        // In this mode Print ends in a message box, so a test has to queue an answer before it
        // calls Print.
        report::ReportDesignMode = true;
    }
    static QString objectText(const QString& name)
    {
        report::ReportObject* o = FDM1->Reports->frxReport1.design().findObject(name);
        return o ? o->text : u"<none>"_s;
    }

    QTemporaryDir m_reports;
};

// Needs no database, hence a plain TEST. The amount is never negative and the side carries the
// direction: 1000 against 1500 gives 500 on the credit side. Equal sums, zero or not, give 0 and
// an empty side.
TEST(CurrentTrialBalance, TheBalanceUnderTheTotalsTakesTheLargerSide)
{
    struct Case {
        qint64 debit, credit, amount;
        QString side;
    } cases[] = {
        {1000, 1500, 500, u"بستانکار"_s},
        {1500, 1000, 500, u"بدهکار"_s},
        {700, 700, 0, QString()},
        {0, 0, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.debit << " / " << c.credit);
        const CurrentBalance b = currentBalance(Currency::fromUnits(c.debit), Currency::fromUnits(c.credit));
        EXPECT_EQ(b.amount, Currency::fromUnits(c.amount));
        EXPECT_EQ(b.side, c.side);
    }
}

TEST_P(CurrentTrialBalanceFormsTest, BalanceColumnsPerRowAndTheServersTotalsUnderTheGrid)
{
    testsupport::ScriptedDialogs dialogs;
    // 500/200 on 10010013, after the period fixture's range: no date limits the books to date.
    addVoucher(5, solarDay(1403, 11, 1), {{u"10010013"_s, 500, 0}, {u"20010001"_s, 0, 500}});
    addVoucher(6, solarDay(1403, 11, 2), {{u"10010013"_s, 0, 200}, {u"20010001"_s, 200, 0}});
    TFRepTarazJari* f = openCurrent(CurrentMember::GeneralSubsidiary, u"1"_s, u"1001"_s);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u"تراز جاري کل - معين"_s);
    EXPECT_EQ(f->chosenCode(), u"1001"_s);
    EXPECT_FALSE(f->P_Code->isVisible());
    // The balance goes into one column only, the other staying 0: 150 debit against 200 credit
    // gives M_Bestan 50 and M_Bedeh 0. The account without any voucher still has its row.
    struct Row {
        QString code;
        qint64 debit, credit, mDebit, mCredit; // whole units
    } expected[] = {
        {u"10010011"_s, 150, 200, 0, 50},
        {u"10010012"_s, 300, 120, 180, 0},
        {u"10010013"_s, 500, 200, 300, 0},
        {u"10010001"_s, 0, 0, 0, 0},
    };
    for (const Row& r : expected) {
        SCOPED_TRACE(r.code.toStdString());
        // Raw cells hold ten-thousandths, so whole units are multiplied by 10000 before they are
        // compared.
        EXPECT_EQ(rawAt(f->rows(), r.code, u"Bedeh"_s), r.debit * 10000);
        EXPECT_EQ(rawAt(f->rows(), r.code, u"Bestan"_s), r.credit * 10000);
        EXPECT_EQ(rawAt(f->rows(), r.code, u"M_Bedeh"_s), r.mDebit * 10000);
        EXPECT_EQ(rawAt(f->rows(), r.code, u"M_Bestan"_s), r.mCredit * 10000);
    }
    // The totals are the sums of the four rows: 150 + 300 + 500 = 950 and 200 + 120 + 200 = 520.
    // The box under them shows the difference, 430, and its side.
    EXPECT_EQ(f->debitTotal(), Currency::fromUnits(950));
    EXPECT_EQ(f->creditTotal(), Currency::fromUnits(520));
    EXPECT_EQ(f->EdBedeh->text(), u"950"_s);
    EXPECT_EQ(f->EdBestan->text(), u"520"_s);
    EXPECT_EQ(f->EdMandeh->text(), u"430"_s);
    EXPECT_EQ(f->Label22->text(), u"بدهکار"_s);
    EXPECT_EQ(activities(u"تراز جاری کل-معین"_s), 1);
    EXPECT_EQ(db().scalar(uR"sql(SELECT Ref_Nu FROM UsersActivity WHERE Ac_Desc = 'تراز جاری کل-معین')sql"_s)
                  .toString(),
              u"0"_s);

    // With a balance only: the equal and empty accounts go, and the totals follow the rows answered.
    f->RzRadioButton2->setChecked(true);
    f->Compute();
    // 10010001 has neither debit nor credit and drops out; the other three each have a balance.
    EXPECT_EQ(codes(f->rows()), (QStringList{u"10010011"_s, u"10010012"_s, u"10010013"_s}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(CurrentTrialBalanceFormsTest, InitFormChainsTheMembersAndStopsAtACodeNotUnderItsParent)
{
    testsupport::ScriptedDialogs dialogs;
    // A detail account under 10010011, so that the subsidiary - detail case has a row to show.
    db().exec(uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                     VALUES ('1001001100001', 'تفصيل', 4, '10010011'))sql"_s);
    // The codes are checked from the top down and the first that does not fit leaves the picker
    // open at its level. Group 1 is accepted but 2001 is not under it, so level 2 stays open;
    // group 7 is unknown, so level 1 does. In both cases nothing is computed or logged.
    struct Case {
        const char* what;
        CurrentMember member;
        QString g, k, m;
        QString sent;    // empty: nothing computed
        int pickerLevel; // the level left open when nothing is computed
    } cases[] = {
        {"general - subsidiary", CurrentMember::GeneralSubsidiary, u"1"_s, u"1001"_s, {}, u"1001"_s, 0},
        {"subsidiary - detail", CurrentMember::SubsidiaryDetail, u"1"_s, u"1001"_s, u"10010011"_s,
         u"10010011"_s, 0},
        {"a general not under the group",
         CurrentMember::SubsidiaryDetail,
         u"1"_s,
         u"2001"_s,
         u"20010001"_s,
         {},
         2},
        {"an unknown group", CurrentMember::GeneralSubsidiary, u"7"_s, u"1001"_s, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log grows over the cases, so each one measures its own increase instead of an
        // absolute count.
        const int before = activities(currentMemberValues(c.member).activity);
        TFRepTarazJari* f = openCurrent(c.member, c.g, c.k, c.m);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->chosenCode(), c.sent);
        EXPECT_EQ(f->computations(), c.sent.isEmpty() ? 0 : 1);
        EXPECT_EQ(activities(currentMemberValues(c.member).activity), before + (c.sent.isEmpty() ? 0 : 1));
        if (c.sent.isEmpty()) {
            EXPECT_EQ(f->rows().rowCount(), 0);
            EXPECT_TRUE(f->P_Code->isVisible());
            EXPECT_EQ(f->P_Code->level(), c.pickerLevel);
        } else {
            EXPECT_GT(f->rows().rowCount(), 0);
            // Child codes begin with their parent's code, so a row from another branch shows up by
            // its prefix.
            for (const QString& code : codes(f->rows()))
                EXPECT_TRUE(code.startsWith(c.sent)) << code.toStdString();
        }
        // An open form of the same member would come forward with its old account, so each case
        // has to remove its own before the next one opens.
        delete f;
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(CurrentTrialBalanceFormsTest, TheComputationSendsWhatTheLabelsAndChoicesShow)
{
    testsupport::ScriptedDialogs dialogs;
    // Built directly instead of through openCurrent, so no codes are handed over and the form
    // starts with the picker at the top level.
    TFRepTarazJari f(FDM1->MSConnection1, u"5001"_s, CurrentMember::GeneralSubsidiary, nullptr);
    f.show();
    ASSERT_TRUE(f.P_Code->isVisible());
    EXPECT_EQ(f.P_Code->level(), 1);

    // The compute command before any account: the empty code, every subsidiary, and the picker.
    f.Compute();
    engine::Params p = f.computeParams();
    EXPECT_EQ(p.value(u"Acc_Code"_s).toString(), QString());
    EXPECT_EQ(p.value(u"RowLevel"_s).toInt(), 3);
    // Counted from the table, so the check keeps up with the chart of accounts the fixture sets
    // up.
    const qint64 subsidiaries =
        db().scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Level = 3)sql"_s).toLongLong();
    EXPECT_EQ(f.rows().rowCount(), subsidiaries);
    // With no account to narrow the rows both sides come to the same 650. Under 1001 alone they
    // differ: the name filter test sees 450 and 320.
    EXPECT_EQ(f.debitTotal(), Currency::fromUnits(650)) << "every line of the chart's subsidiaries";
    EXPECT_EQ(f.creditTotal(), Currency::fromUnits(650));
    EXPECT_TRUE(f.P_Code->isVisible());
    // With the picker open Back takes away the picker only. The form has to stay on screen, or the
    // voucher panel could not be visible below.
    f.Back();

    struct Case {
        const char* what;
        bool selected, boxTicked;
        int withClose;
    } cases[] = {
        {"every voucher, box ticked", false, true, 1},
        {"every voucher, box unticked", false, false, 0},
        {"chosen vouchers", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.selected) {
            f.chooseSelectedVouchers();
            EXPECT_TRUE(f.S_Panel->isVisible());
            // Closing the panel without confirming keeps the form on chosen vouchers, so the
            // closing-voucher box stays disabled and 0 is sent for it.
            f.closeVoucherPanel();
            EXPECT_FALSE(f.chkWithCloseAcc->isEnabled());
        } else {
            f.chooseAllVouchers();
            f.chkWithCloseAcc->setChecked(c.boxTicked);
        }
        EXPECT_EQ(f.chkWithCloseAcc->isChecked(), c.boxTicked);
        p = f.computeParams();
        EXPECT_EQ(p.value(u"WithCloseVoucher"_s).toInt(), c.withClose);
        // Chosen but nothing confirmed: the empty list.
        const auto list = p.value(u"SanadNums"_s).value<engine::ResultSet>();
        // Even without rows the list keeps its one column, so the computation receives a table of
        // the expected shape.
        EXPECT_EQ(list.columns, QStringList{u"NuSanad"_s});
        EXPECT_TRUE(list.isEmpty());
    }
    f.chooseAllVouchers();
    EXPECT_TRUE(f.chkWithCloseAcc->isEnabled());
    EXPECT_FALSE(f.chkWithCloseAcc->isChecked()) << "it stays unticked until the user ticks it";
    // RepKind is 0 for all accounts and 1 for those with a balance only.
    EXPECT_EQ(f.computeParams().value(u"RepKind"_s).toInt(), 0);
    f.RzRadioButton2->setChecked(true);
    EXPECT_EQ(f.computeParams().value(u"RepKind"_s).toInt(), 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(CurrentTrialBalanceFormsTest, TheVoucherPanelListsEveryVoucherWhenItOpensAndEachFormKeepsItsChoice)
{
    testsupport::ScriptedDialogs dialogs;
    TFRepTarazJari* km = openCurrent(CurrentMember::GeneralSubsidiary, u"1"_s, u"1001"_s);
    ASSERT_NE(km, nullptr);
    // Made after the form opened, dated a year later: the panel reads the vouchers when it opens.
    addVoucher(7, solarDay(1404, 6, 1), {{u"10010013"_s, 40, 0}, {u"20010001"_s, 0, 40}});
    km->chooseSelectedVouchers();
    // The four vouchers of the fixture and the one just added. The row with key 7 answers to the
    // number 107 in jumpTo.
    ASSERT_EQ(km->S_Panel->rowCount(), 5);
    EXPECT_TRUE(km->S_Panel->jumpTo(107));
    EXPECT_EQ(km->S_Panel->Tv_Sanad->currentRow(), 0) << "newest first";

    const int before = km->computations();
    // The answer is queued before the call because the message box appears inside it. Refusing
    // must leave the panel open and the figures as they were.
    dialogs.answer(MrOk);
    EXPECT_FALSE(km->confirmVouchers());
    EXPECT_EQ(texts(dialogs), QStringList{u"هیچ سندی انتخاب نشده است."_s});
    EXPECT_TRUE(km->S_Panel->isVisible());
    EXPECT_EQ(km->computations(), before);

    // The panel runs from newest to oldest, so row 0 is the voucher just added and row 4 the
    // oldest.
    km->S_Panel->setTicked(0, true); // key 7
    km->S_Panel->setTicked(4, true); // key 1
    ASSERT_TRUE(km->confirmVouchers());
    // The keys come in the panel's order, newest first.
    EXPECT_EQ(km->voucherSelection(), (QVector<qint64>{7, 1}));
    // Voucher 1 brings 100 and voucher 7 brings 40, which makes the total of 140. 10010012 is in
    // neither: its row stays, with 0.
    EXPECT_EQ(rawAt(km->rows(), u"10010011"_s, u"Bedeh"_s), 100 * 10000);
    EXPECT_EQ(rawAt(km->rows(), u"10010013"_s, u"Bedeh"_s), 40 * 10000);
    EXPECT_EQ(rawAt(km->rows(), u"10010012"_s, u"Bedeh"_s), 0);
    EXPECT_EQ(km->debitTotal(), Currency::fromUnits(140));
    // Opened again, the panel shows this form's confirmed vouchers ticked.
    km->openVoucherPanel();
    EXPECT_EQ(km->S_Panel->tickedKeys(), (QVector<qint64>{7, 1}));
    km->closeVoucherPanel();

    // Another trial balance made and given its own choice leaves this one's as it was.
    TFRepTarazDovree* period = openPeriod(PeriodMember::GroupGeneral, u"1"_s);
    ASSERT_NE(period, nullptr);
    TFRepTarazJari gk(FDM1->MSConnection1, u"5001"_s, CurrentMember::GroupGeneral, nullptr);
    gk.show();
    gk.chooseSelectedVouchers();
    // Row 1 is the next newest after key 7, which is key 4.
    gk.S_Panel->setTicked(1, true); // key 4
    ASSERT_TRUE(gk.confirmVouchers());
    EXPECT_EQ(gk.voucherSelection(), QVector<qint64>{4});
    EXPECT_EQ(km->voucherSelection(), (QVector<qint64>{7, 1}));
    // Computed again after the other form confirmed its own choice: a selection shared between
    // forms would change the 140 here.
    km->Compute();
    EXPECT_EQ(km->debitTotal(), Currency::fromUnits(140));
    EXPECT_EQ(texts(dialogs).size(), 1);
}

TEST_P(CurrentTrialBalanceFormsTest, TheNameFilterNarrowsGridAndPrintButNotTheTotals)
{
    testsupport::ScriptedDialogs dialogs;
    TFRepTarazJari* f = openCurrent(CurrentMember::GeneralSubsidiary, u"1"_s, u"1001"_s);
    ASSERT_NE(f, nullptr);
    // Kept from before the filter, to show below that the totals still cover all the rows.
    const Currency debit = f->debitTotal(), credit = f->creditTotal();
    f->openNameFilter();
    EXPECT_TRUE(f->PSearchOption->isVisible());
    // The upper controls are locked while the filter panel is open and freed when the filter is
    // accepted.
    EXPECT_FALSE(f->TopPanel->isEnabled());
    // Matches anywhere in the name and in either case: both "ABC store" and "xabcx" remain.
    f->ED_Desc->setText(u"ABC"_s);
    f->acceptNameFilter();
    EXPECT_TRUE(f->TopPanel->isEnabled());
    EXPECT_EQ(codes(f->rows()), (QStringList{u"10010011"_s, u"10010012"_s}));
    EXPECT_EQ(f->debitTotal(), debit);
    EXPECT_EQ(f->EdBestan->text(), credit.toString(0, true));
    // The filter stays through later computations.
    f->Compute();
    EXPECT_EQ(f->rows().rowCount(), 2);
    // allRows holds the full answer and rows the filtered view of it, so the filter can be taken
    // off without asking the server again.
    EXPECT_GT(f->allRows().rowCount(), 2);

    shipTemplate(u"RepTarazJ"_s);
    dialogs.answer(MrOk); // the template's outline in design mode
    f->Print();
    report::Report& rep = FDM1->Reports->frxReport1;
    ASSERT_TRUE(rep.isBound(u"FrxTaraz"_s));
    EXPECT_EQ(objectText(u"STash"_s), u"بدهکار"_s);
    // The report's totals are those of the account: 150 + 300 = 450 and 200 + 120 = 320, leaving
    // 130 on the debit side.
    EXPECT_EQ(rep.variable(u"SBedKol"_s).value<Currency>(), Currency::fromUnits(450));
    EXPECT_EQ(rep.variable(u"SBesKol"_s).value<Currency>(), Currency::fromUnits(320));
    EXPECT_EQ(rep.variable(u"SMande"_s).value<Currency>(), Currency::fromUnits(130));
    // The type is checked besides the text: a code turned into a number would read the same here
    // but could not keep a leading zero.
    EXPECT_EQ(rep.variable(u"AccCode"_s).typeId(), QMetaType::QString);
    EXPECT_EQ(rep.variable(u"AccCode"_s).toString(), u"1001"_s);
    EXPECT_EQ(rep.variable(u"Accname"_s).toString(), f->LbNameKoll->text());
    // Design mode only binds the data, so the test has to build the pages itself before it can
    // read them.
    rep.prepare();
    ASSERT_GE(rep.prepared().pageCount(), 1);
    const auto& page = rep.prepared().pages[0];
    EXPECT_TRUE(page.containsText(u"ABC store"_s));
    EXPECT_TRUE(page.containsText(u"xabcx"_s));
    EXPECT_FALSE(page.containsText(u"حساب دیگر"_s));

    f->removeNameFilter();
    EXPECT_EQ(f->rows().rowCount(), f->allRows().rowCount());
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_P(CurrentTrialBalanceFormsTest, PrintingRightAfterAComputationComputesOnceMoreAndTwiceInARowOnlyOnce)
{
    testsupport::ScriptedDialogs dialogs;
    TFRepTarazJari* f = openCurrent(CurrentMember::GeneralSubsidiary, u"1"_s, u"1001"_s);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->computations(), 1);
    // The flag says that the choices may have changed since the last print. Print computes again
    // while it is set and then clears it.
    EXPECT_TRUE(f->TEST_MOD);
    // Added after the first computation, so the 70 can reach the grid only if Print really
    // computes again.
    addVoucher(8, solarDay(1403, 9, 9), {{u"10010013"_s, 70, 0}, {u"20010001"_s, 0, 70}});
    QTemporaryDir empty;
    // An empty folder makes Print end in its message. The computation comes before the template is
    // looked for, so it counts even though nothing is printed.
    FDM1->Reports->ReportFolder = empty.path();
    dialogs.answer(MrOk); // the template is not there
    f->Print();
    EXPECT_EQ(f->computations(), 2);
    EXPECT_FALSE(f->TEST_MOD);
    EXPECT_EQ(rawAt(f->rows(), u"10010013"_s, u"M_Bedeh"_s), 70 * 10000);
    dialogs.answer(MrOk);
    f->Print();
    EXPECT_EQ(f->computations(), 2);
    ASSERT_EQ(texts(dialogs).size(), 2);
    EXPECT_TRUE(texts(dialogs)[1].startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s));
    // The picker opening marks the choices changed again.
    f->openPicker(2);
    f->Back();
    dialogs.answer(MrOk);
    f->Print();
    EXPECT_EQ(f->computations(), 3);
}

TEST_P(CurrentTrialBalanceFormsTest, EnterOpensTheMemberBelowOncePlusOpensTheLedgerAndRightsRefuse)
{
    testsupport::ScriptedDialogs dialogs;
    // The rights are shared state that the forms read at the moment of the action, so changing
    // them further down affects forms already open.
    CurrentAccess.FR_TarazJari_KM = CurrentAccess.FR_TarazJari_MT = true;
    db().exec(uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                     VALUES ('1001001100001', 'تفصيل', 4, '10010011'))sql"_s);
    TFRepTarazJari gk(FDM1->MSConnection1, u"5001"_s, CurrentMember::GroupGeneral, nullptr);
    gk.show();
    // Finds the row by its code instead of a fixed position; select then accepts the account and
    // computes once.
    gk.P_Code->List->setCurrentIndex(
        gk.P_Code->rows()->index(gk.P_Code->rows()->findRow(u"Acc_Code"_s, u"1"_s), 0));
    gk.P_Code->select();
    ASSERT_EQ(gk.chosenCode(), u"1"_s);
    ASSERT_EQ(gk.computations(), 1);
    gk.View1->setCurrentIndex(gk.rows().index(codes(gk.rows()).indexOf(u"1001"_s), 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent to the grid directly, so the key handling itself is tested. The call returns after the
    // key has been handled, which is why the new form can be looked up at once.
    QApplication::sendEvent(gk.View1, &enter);
    TFRepTarazJari* km = FindCurrentForm(CurrentMember::GeneralSubsidiary);
    ASSERT_NE(km, nullptr);
    // The form opened from the row receives the upper form's account as its parent, besides the
    // row's own code.
    EXPECT_EQ(km->GAccCode, u"1"_s);
    EXPECT_EQ(km->chosenCode(), u"1001"_s);
    EXPECT_EQ(rawAt(km->rows(), u"10010011"_s, u"M_Bestan"_s), 50 * 10000);

    // Open already: it comes forward with the message and keeps its account.
    gk.View1->setCurrentIndex(gk.rows().index(codes(gk.rows()).indexOf(u"1002"_s), 0));
    // Account 1002 is asked for, but the member is already open: the message appears and the form
    // stays on 1001.
    dialogs.answer(MrOk);
    gk.DrillDown();
    ASSERT_EQ(texts(dialogs).size(), 1);
    EXPECT_EQ(texts(dialogs)[0], CurrentFormOpenText());
    EXPECT_EQ(km->chosenCode(), u"1001"_s);

    // "+": the row's book over its own default range; without the right nothing.
    QVector<QVariantList> calls;
    // Stands in for the ledger book and records what it is called with. It holds the list by
    // reference, so the list has to outlive the calls.
    RegisterFormOperation(u"OpenLedgerBook"_s, [&calls](const QVariantList& a) {
        calls << a;
        return QVariant();
    });
    km->View1->setCurrentIndex(km->rows().index(codes(km->rows()).indexOf(u"10010012"_s), 0));
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, u"+"_s);
    QApplication::sendEvent(km->View1, &plus);
    ASSERT_EQ(calls.size(), 1);
    // The first value is the level of the account, 3 for a subsidiary; the detail form below sends
    // 4. The two empty strings are the dates.
    EXPECT_EQ(calls[0], (QVariantList{3, u"10010012"_s, QString(), QString(), 1}));
    CurrentAccess.FR_Moein = false;
    dialogs.answer(MrOk);
    km->OpenLedger();
    EXPECT_EQ(calls.size(), 1);
    EXPECT_EQ(texts(dialogs).last(), NoAccessText());

    // Enter to the detail member, refused without its right; Enter there does nothing.
    CurrentAccess.FR_TarazJari_MT = false;
    km->View1->setCurrentIndex(km->rows().index(codes(km->rows()).indexOf(u"10010011"_s), 0));
    dialogs.answer(MrOk);
    km->DrillDown();
    EXPECT_EQ(texts(dialogs).last(), NoAccessText());
    EXPECT_EQ(FindCurrentForm(CurrentMember::SubsidiaryDetail), nullptr);
    // The same row and the same call now succeed, which shows that the missing right alone caused
    // the refusal.
    CurrentAccess.FR_TarazJari_MT = true;
    km->DrillDown();
    TFRepTarazJari* mt = FindCurrentForm(CurrentMember::SubsidiaryDetail);
    ASSERT_NE(mt, nullptr);
    EXPECT_EQ(mt->chosenCode(), u"10010011"_s);
    mt->View1->setCurrentIndex(mt->rows().index(0, 0));
    // Enter on the lowest level must open no message either, so the dialogs are counted before and
    // after.
    const int shown = int(dialogs.shown().size());
    QApplication::sendEvent(mt->View1, &enter);
    EXPECT_EQ(int(dialogs.shown().size()), shown);
    QApplication::sendEvent(mt->View1, &plus);
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].value(0).toInt(), 4);
}

// ---- The six columns --------------------------------------------------------------------------------

TEST_P(CurrentTrialBalanceFormsTest, SixColumnsComputeALevelOverTheRangeAndEnterThePeriodForm)
{
    testsupport::ScriptedDialogs dialogs;
    TFTarazSix t(FDM1->MSConnection1, u"5001"_s, nullptr);
    t.show();
    EXPECT_TRUE(t.PSearchOption->isVisible());
    EXPECT_TRUE(t.AzLb->text().isEmpty());
    EXPECT_FALSE(t.RadioGroup2->isEnabled());
    // The list is counted from 0 and the level from 1: index 2 sends Level 3, and index 3 further
    // down sends 4.
    t.ComboBox1->setCurrentIndex(2);
    // Setting the index in code does not close the drop-down list, so its handler is called by
    // hand.
    t.LevelListClosed();
    t.RadioGroup1->setCurrentIndex(2);
    t.AzEdit->setText(u"1403/02/01"_s);
    t.TaEdit->setText(u"1403/12/29"_s);
    ASSERT_TRUE(t.SearchOptionOk());
    EXPECT_EQ(t.computeParams().value(u"Level"_s).toInt(), 3);
    EXPECT_EQ(t.computeParams().value(u"S_Kind"_s).toInt(), 2);
    EXPECT_EQ(t.windowTitle(), u"تراز شش ستوني در سطح معين از تاريخ 1403/02/01 تا تاريخ 1403/12/29"_s);
    // 100 before the range, 50 and 200 inside it: a credit of 50 at the end.
    EXPECT_EQ(rawAt(t.rows(), u"10010011"_s, u"G_Bedeh"_s), 100 * 10000);
    EXPECT_EQ(rawAt(t.rows(), u"10010011"_s, u"D_Bedeh"_s), 50 * 10000);
    EXPECT_EQ(rawAt(t.rows(), u"10010011"_s, u"D_Bestan"_s), 200 * 10000);
    EXPECT_EQ(rawAt(t.rows(), u"10010011"_s, u"M_Bedeh"_s), 0);
    EXPECT_EQ(rawAt(t.rows(), u"10010011"_s, u"M_Bestan"_s), 50 * 10000);
    EXPECT_EQ(t.Footer->money(u"G_Bedeh"_s), Currency::fromUnits(100));
    // Together with the 100 from before the range this makes 650, the whole of the books. The
    // closing balances are 230 on both sides, as they must be when each voucher balances.
    EXPECT_EQ(t.Footer->money(u"D_Bedeh"_s), Currency::fromUnits(550));
    EXPECT_EQ(t.Footer->money(u"M_Bedeh"_s), Currency::fromUnits(230));
    EXPECT_EQ(t.Footer->money(u"M_Bestan"_s), Currency::fromUnits(230));
    EXPECT_EQ(db().scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity WHERE Ac_Kind = 4
                                 AND Ac_Desc = 'گزارش تراز دوره ای' AND Ref_Nu = 'معین')sql"_s)
                  .toInt(),
              1);
    // The state choice stays when the panel opens again; the labels are emptied.
    t.OpenDatePanel();
    EXPECT_EQ(t.RadioGroup1->currentIndex(), 2);
    EXPECT_TRUE(t.TaLb->text().isEmpty());
    // Accepted again without new input: only the labels were emptied, while the boxes kept the
    // dates.
    ASSERT_TRUE(t.SearchOptionOk());

    // The print binds the computed rows with the choices as variables and the dates as text objects.
    shipTemplate(u"RepTarazS"_s);
    dialogs.answer(MrOk);
    t.Print();
    report::Report& rep = FDM1->Reports->frxReport1;
    ASSERT_TRUE(rep.isBound(u"Taraz"_s));
    EXPECT_EQ(rep.variable(u"S_Kind"_s).toInt(), 2);
    EXPECT_EQ(rep.variable(u"Level"_s).toInt(), 3);
    // The date reaches the report twice: as a real date in the variable and as solar text in the
    // text objects.
    EXPECT_EQ(rep.variable(u"TaDate"_s).toDate(), solarDay(1403, 12, 29));
    EXPECT_EQ(objectText(u"azdate"_s), u"1403/02/01"_s);
    EXPECT_EQ(objectText(u"TAdate"_s), u"1403/12/29"_s);

    // Enter: a subsidiary opens the subsidiary - detail form with its parents.
    t.cxGrid1->setCurrentIndex(t.rows().index(codes(t.rows()).indexOf(u"10010011"_s), 0));
    t.EnterRow();
    TFRepTarazDovree* mt = FindPeriodForm(PeriodMember::SubsidiaryDetail);
    ASSERT_NE(mt, nullptr);
    // The six columns have no chosen account of their own, so the parents 1 and 1001 have to be
    // found from the row's code.
    EXPECT_EQ(mt->GAccCode, u"1"_s);
    EXPECT_EQ(mt->KAccCode, u"1001"_s);
    EXPECT_EQ(mt->MAccCode, u"10010011"_s);
    EXPECT_EQ(mt->LB_AzDate->text(), u"1403/02/01"_s);
    // Removed so that the lookup at the end of the test can show that Enter on a detail row opened
    // nothing.
    delete mt;

    // The detail level sends 4 and Enter opens nothing.
    t.LevelListOpened();
    EXPECT_EQ(t.rows().rowCount(), 0);
    t.ComboBox1->setCurrentIndex(3);
    t.LevelListClosed();
    ASSERT_TRUE(t.SearchOptionOk());
    EXPECT_EQ(t.computeParams().value(u"Level"_s).toInt(), 4);
    // The fixture's books may have no detail accounts, so Enter is tried only when there is a row
    // to stand on.
    if (t.rows().rowCount() > 0) {
        t.cxGrid1->setCurrentIndex(t.rows().index(0, 0));
        t.EnterRow();
    }
    EXPECT_EQ(FindPeriodForm(PeriodMember::SubsidiaryDetail), nullptr);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_P(CurrentTrialBalanceFormsTest, SixColumnsKeepTheirVoucherChoiceOnScreenAndOnPaper)
{
    testsupport::ScriptedDialogs dialogs;
    TFTarazSix t(FDM1->MSConnection1, u"5001"_s, nullptr);
    t.show();
    // Before the first accept the list is empty, so confirming refuses.
    t.chooseSelectedVouchers();
    EXPECT_FALSE(t.CheckBox1->isChecked());
    EXPECT_FALSE(t.CheckBox1->isEnabled());
    EXPECT_EQ(t.S_Panel->rowCount(), 0);
    dialogs.answer(MrOk);
    EXPECT_FALSE(t.confirmVouchers());
    EXPECT_EQ(texts(dialogs), QStringList{u"هیچ سندی انتخاب نشده است."_s});
    t.closeVoucherPanel();

    t.ComboBox1->setCurrentIndex(2);
    t.AzEdit->setText(u"1403/02/01"_s);
    t.TaEdit->setText(u"1403/12/29"_s);
    ASSERT_TRUE(t.SearchOptionOk());
    ASSERT_EQ(t.S_Panel->rowCount(), 3) << "the range's vouchers";
    EXPECT_EQ(t.computeParams().value(u"WithCloseVoucher"_s).toInt(), 0);
    t.openVoucherPanel();
    // Newest first again, so the last of the three rows is the oldest voucher of the range.
    t.S_Panel->setTicked(2, true); // key 2: 50 on 10010011
    ASSERT_TRUE(t.confirmVouchers());
    EXPECT_EQ(t.voucherSelection(), QVector<qint64>{2});
    // The chosen voucher carries only the debit of 50. The credit of 200 on the same account
    // belongs to another voucher and has to disappear.
    EXPECT_EQ(rawAt(t.rows(), u"10010011"_s, u"D_Bedeh"_s), 50 * 10000);
    EXPECT_EQ(rawAt(t.rows(), u"10010011"_s, u"D_Bestan"_s), 0);
    EXPECT_EQ(rawAt(t.rows(), u"10010012"_s, u"D_Bedeh"_s), 0);

    // Paper and screen agree: the printed rows are the chosen vouchers' too.
    shipTemplate(u"RepTarazS"_s);
    dialogs.answer(MrOk);
    t.Print();
    report::Report& rep = FDM1->Reports->frxReport1;
    ASSERT_TRUE(rep.isBound(u"Taraz"_s));
    // The printed page is built from the bound rows, so it shows whether Print kept the voucher
    // choice when it passed them on.
    rep.prepare();
    ASSERT_GE(rep.prepared().pageCount(), 1);
    EXPECT_TRUE(rep.prepared().pages[0].containsText(u"ABC store"_s));
    // Every voucher of the range would sum to 550 in the turnover column.
    EXPECT_FALSE(rep.prepared().pages[0].containsText(u"550"_s));

    // "بازگشت" leaves the labels empty; the next print accepts the panel from its boxes first.
    t.OpenDatePanel();
    t.BtnPanelBack->click();
    EXPECT_TRUE(t.AzLb->text().isEmpty());
    dialogs.answer(MrOk);
    // With the labels empty there is no accepted range, so Print takes the dates still in the
    // boxes and fills the labels from them.
    t.Print();
    EXPECT_EQ(t.AzLb->text(), u"1403/02/01"_s);
    EXPECT_EQ(objectText(u"azdate"_s), u"1403/02/01"_s);

    // Esc closes the form even with the date panel open.
    t.OpenDatePanel();
    // Unlike the current forms, where Back first closes the picker, this form leaves at once.
    t.Back();
    EXPECT_FALSE(t.isVisible());
    // The refusal with nothing ticked and one message for each of the two prints.
    EXPECT_EQ(texts(dialogs).size(), 3);
}

// The TEST_P cases above run only with the parameters supplied here, so each of them is repeated
// for each engine; the plain TEST runs once.
OUTLET_ON_FORM_ENGINES(CurrentTrialBalanceFormsTest);

} // namespace
