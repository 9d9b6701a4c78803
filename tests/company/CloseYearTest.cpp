// The year-closing wizard: the first page's checks, the choices it sends, and a year closed through it,
// after which the program works on in the new year and the old one shows its next year locked.
#include "CompanyFixture.h"

#include "base/SolarDate.h"
#include "company/UCloseYear.h"
#include "core/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

using company::TFCloseYear;
using testsupport::CompanyFixture;
using testsupport::ScriptedDialogs;

namespace
{

// Each test calls start() first; until then form is null and year() has no started program behind
// it.
class CloseYearTest : public CompanyFixture
{
protected:
    // The years are added in the given order and activeIndex counts into them, so start({1401,
    // 1402}, 1) works in 1402. The company is made active before the program starts, and the form
    // is built last, on the running program.
    void start(std::initializer_list<int> years, int activeIndex = 0)
    {
        co = addCompany(u"الف"_s, u"Shop"_s, years);
        makeActive(co, yearIds[u"الف"_s][activeIndex]);
        startProgram();
        form = std::make_unique<TFCloseYear>();
    }
    // The form goes first, while the program it was built on still stands; the base teardown
    // follows.
    void TearDown() override
    {
        form.reset();
        CompanyFixture::TearDown();
    }
    // Asked anew on each call, so the reference comes from the connection dm1 holds now and not
    // from a year the program has left.
    engine::Connection& year() { return dm1->MSConnection1->engineConnection(); }
    void emptyBooks()
    {
        year().exec(u"DELETE FROM Special_Voucher"_s);
        year().exec(u"DELETE FROM Sanad"_s);
        year().exec(u"DELETE FROM HeadS"_s);
    }
    // findText answers -1 for a year that is not listed, and index -1 clears the selection instead
    // of failing, so sall must be a listed year.
    void chooseNextYear(const QString& sall)
    {
        form->cmb_NextYearSal->setCurrentIndex(form->cmb_NextYearSal->findText(sall));
    }
    // Summary and undivided-profit accounts, so the year passes the check.
    void setClosingAccounts()
    {
        // 3002 is made before the two accounts whose codes extend it, and only its four-character
        // code gets Can_Child true. A failed ASSERT leaves just this helper; the calling test goes
        // on.
        for (const auto& [code, name] :
             {std::pair{u"3002"_s, u"سود و زيان"_s}, std::pair{u"30020001"_s, u"خلاصه سود و زيان"_s},
              std::pair{u"30020002"_s, u"سود و زيان تقسيم نشده"_s}})
            ASSERT_EQ(year()
                          .call(u"New_Acc_Code;1"_s, {{u"Acc_Code"_s, code},
                                                      {u"Acc_Name"_s, name},
                                                      {u"Can_Child"_s, code.size() == 4},
                                                      {u"ReadOnly"_s, false},
                                                      {u"L_Bedeh"_s, 0},
                                                      {u"L_Bestan"_s, 0}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        year().exec(u"UPDATE AutoCode SET AccCodeLAP = '30020001'"_s);
        year().exec(u"UPDATE AutoHesab SET Acc_NotDivideSood = '30020002'"_s);
    }

    int co = 0;
    std::unique_ptr<TFCloseYear> form;
};

TEST_P(CloseYearTest, FirstPageSuggestsTheClosingNumberAndRefusesWhatItMust)
{
    start({1402});
    emptyBooks();
    form->FormShow();
    EXPECT_EQ(form->E_SH_SANAD->text(), u"1"_s); // no voucher
    EXPECT_EQ(form->windowTitle(), u"تست صحت اطلاعات در پایان سال مالی"_s);
    EXPECT_EQ(form->edt_NextYear_BegindDate->text(), TFCloseYear::TomorrowText());
    // The eleven years after the active one that the company has not got yet.
    EXPECT_EQ(form->cmb_NextYearSal->count(), 12);
    // Index 0 holds an entry ahead of the years, so the count is 1 + 11 = 12 and the first year,
    // 1403, sits at index 1.
    EXPECT_EQ(form->cmb_NextYearSal->itemText(1), u"1403"_s);
    chooseNextYear(u"1403"_s);
    EXPECT_EQ(form->edt_NextYear_BegindDate->text(), u"1403/01/01"_s);
    // 1403 is a leap year in the Solar calendar, so its last day is 12/30 and not 12/29.
    EXPECT_EQ(form->edt_NextYear_FinalDate->text(), u"1403/12/30"_s);

    // The books now hold voucher 57 alone. Closing takes three vouchers, so the suggestion is 57 +
    // 3 = 60, and the 59 typed below is one too low.
    ASSERT_GT(year().call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 57}}).returnValue, 0);
    form->FormShow();
    EXPECT_EQ(form->E_SH_SANAD->text(), u"60"_s);
    chooseNextYear(u"1403"_s);

    ScriptedDialogs dialogs;
    form->E_SH_SANAD->setText(u"59"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(form->CheckYearInputs());
    EXPECT_EQ(form->E_SH_SANAD->text(), u"60"_s); // reset to the suggestion
    EXPECT_TRUE(dialogs.shown().back().labels.join(u""_s).contains(u"سه سندبراي"_s));

    // Month 13, day 40 is no date. A refusal also puts a valid value back into the box, so the
    // calls after it get past this check without new typing.
    form->edt_CurrentYear_FinalDate->setText(u"1402/13/40"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(form->CheckYearInputs());
    EXPECT_EQ(form->edt_CurrentYear_FinalDate->text(), TFCloseYear::TomorrowText());
    EXPECT_EQ(form->currentPage(), TFCloseYear::FirstPage);

    // Esc on the warning stays; Yes goes on to the options.
    dialogs.answer(MrCancel);
    EXPECT_FALSE(form->CheckYearInputs());
    dialogs.answer(MrYes);
    EXPECT_TRUE(form->CheckYearInputs());
    EXPECT_EQ(form->currentPage(), TFCloseYear::OptionsPage);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_P(CloseYearTest, AnUnclosedPreviousYearBlocks)
{
    start({1401, 1402}, 1);
    // Index 0 is 1401 and index 1 is 1402: the earlier year already points to its successor but
    // carries Close_TmpAcc = 1, the mark of a temporary closing.
    ws->master()->exec(u"UPDATE Years SET Next_Year_Id = :N, Close_TmpAcc = 1 WHERE Year_Id = :Y"_s,
                       {{u"N"_s, yearIds[u"الف"_s][1]}, {u"Y"_s, yearIds[u"الف"_s][0]}});
    form->FormShow();
    chooseNextYear(u"1403"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(form->CheckYearInputs());
    EXPECT_TRUE(dialogs.shown().back().labels.join(u""_s).contains(u"سال مالی قبل بصورت موقت"_s));
    EXPECT_EQ(form->currentPage(), TFCloseYear::FirstPage);
}

TEST_P(CloseYearTest, ChoicesSendTheTransfers)
{
    start({1402});
    // The rows show three rules: without closing nothing is sent; closing with "all" sends the
    // three transfers though their boxes are unticked; closing with "part" sends just what is
    // ticked.
    const struct {
        bool close, part, mandeh, cheqe, mojodi;
        TFCloseYear::Transfers sent;
    } cases[] = {
        {true, false, false, false, false, {true, true, true}},
        {true, true, false, false, false, {false, false, false}},
        {true, true, true, false, true, {true, false, true}},
        {false, false, false, false, false, {false, false, false}},
    };
    for (const auto& c : cases) {
        (c.close ? form->RG2_Close : form->RG2_NoClose)->setChecked(true);
        (c.part ? form->RG1_Part : form->RG1_All)->setChecked(true);
        form->CB_Mandeh->setChecked(c.mandeh);
        form->CB_Cheqe->setChecked(c.cheqe);
        form->CB_Mojodi->setChecked(c.mojodi);
        const TFCloseYear::Transfers t = form->transfers();
        EXPECT_EQ(t.mandeh, c.sent.mandeh);
        EXPECT_EQ(t.cheqe, c.sent.cheqe);
        EXPECT_EQ(t.mojodi, c.sent.mojodi);
    }
    // Choosing to close again resets the second choice to "all".
    form->RG2_NoClose->setChecked(true);
    // "Part" is chosen while not closing, so that checking RG2_Close next is a real change; a
    // button already checked emits no toggled signal.
    form->RG1_Part->setChecked(true);
    form->RG2_Close->setChecked(true);
    EXPECT_TRUE(form->RG1_All->isChecked());
}

TEST_P(CloseYearTest, ClosesTheYearAndWorksOnInTheNextOne)
{
    start({1402});
    setClosingAccounts();
    form->FormShow();
    // The year holding today, so that the new year's connection is an open year.
    const QString sall = DateToSolarStr(QDate::currentDate()).left(4);
    // The list covers the eleven years after 1402, so this holds while today's Solar year lies
    // between 1403 and 1413.
    ASSERT_GE(form->cmb_NextYearSal->findText(sall), 0);
    chooseNextYear(sall);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes); // the warning of the first page
    ASSERT_TRUE(form->CheckYearInputs());
    form->OptionsNext();
    EXPECT_EQ(form->E_LapCode->text(), u"30020001"_s);
    EXPECT_EQ(form->E_CloseCode->text(), u"90010002"_s);
    // Money being entered at a workstation: the check clears it.
    year().exec(u"INSERT INTO TmpHVajh (Type_Vajh) VALUES (0)"_s);
    // CheckYearAccounts returns true for No as well, so its result does not tell whether the
    // checks ran. The page does: AccountsPage after No, BackupPage after Yes.
    dialogs.answer(MrNo); // the check's warning: nothing is checked or cleared
    ASSERT_TRUE(form->CheckYearAccounts());
    EXPECT_EQ(form->currentPage(), TFCloseYear::AccountsPage);
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM TmpHVajh"_s).toInt(), 1);
    dialogs.answer(MrYes);
    ASSERT_TRUE(form->CheckYearAccounts());
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM TmpHVajh"_s).toInt(), 0);
    ASSERT_EQ(form->currentPage(), TFCloseYear::BackupPage) << form->ErrorRows->rowCount();
    form->SkipBackup();
    EXPECT_EQ(form->currentPage(), TFCloseYear::FinalPage);
    // The dialogs open inside CloseFiscalYear, so their four answers are queued beforehand, in the
    // order they are asked.
    for (int answer : {MrYes, MrYes, MrOk, MrOk})
        dialogs.answer(answer);
    const int before = companyPropCalls;
    form->CloseFiscalYear();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_TRUE(dialogs.shown().back().labels.join(u""_s).contains(u"با موفقيت انجام شد"_s));
    EXPECT_EQ(connectedYear(), u"Shop_"_s + sall);
    EXPECT_EQ(dm0->AcitveDbName, u"Shop_"_s + sall);
    EXPECT_GT(companyPropCalls, before);

    // Back on the closed year the next year's inputs are locked on the year that exists.
    makeActive(co, yearIds[u"الف"_s][0]);
    // dm0 keeps details of the active year itself, such as AcitveDbName, so they are read again
    // before a new form is built.
    dm0->ReadActiveCoProp(-1, -1);
    TFCloseYear again;
    again.FormShow();
    EXPECT_TRUE(again.NextYearExists);
    EXPECT_EQ(again.cmb_NextYearSal->count(), 1);
    EXPECT_EQ(again.cmb_NextYearSal->currentText(), sall);
    EXPECT_FALSE(again.cmb_NextYearSal->isEnabled());
    EXPECT_FALSE(again.edt_NextYear_BegindDate->isEnabled());
    EXPECT_EQ(again.edt_NextYear_BegindDate->text(), sall + u"/01/01"_s);
}

OUTLET_ON_ALL_ENGINES(CloseYearTest);

} // namespace
