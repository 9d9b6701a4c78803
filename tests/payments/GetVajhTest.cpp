// The invoice payment step: its direction by invoice kind, the party's final balance, what each ending
// answers, and the form: the voucher it makes, a cash and a cheque line with their totals, confirming with
// no money, dropping all money, the overdraft refusal and the published step.

#include "GetVajhFixture.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/UDM1.h"
#include "core/ui/InvoicePaymentStep.h"
#include "payments/GetVajhRules.h"
#include "payments/UGetVajh.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace getvajhtest
{

// One row is both what DirectionOfInvoice must return and what the opened form must show. The
// rules test and the form test read the same table, so a changed caption or page is altered here
// once.
struct KindCase {
    Type_Factors invoice;
    GetVajh_VajhKind vajh;
    Type_ResidVajh resid;
    QString caption, partyLabel, moneyLabel;
    bool assignment, card;
};

// The rows fall into two groups. F_Fo and F_BKH bring money in, so they expect R_DV and the card
// page; F_KH and F_BFO send money out, so they expect R_PV and the assignment page. In each row
// exactly one of the two flags is true.
const KindCase kKinds[] = {
    {F_Fo, GetVajh_VajhKind::VK_R_DV, R_DV, u"ثبت دريافت وجه"_s, u"پرداخت کننده :"_s, u"کسر مي شود :"_s,
     false, true},
    {F_KH, GetVajh_VajhKind::VK_R_PV, R_PV, u"ثبت پرداخت وجه"_s, u"دريافت کننده :"_s, u"اضافه مي شود :"_s,
     true, false},
    {F_BFO, GetVajh_VajhKind::VK_R_PV, R_PV, u"ثبت پرداخت وجه"_s, u"دريافت کننده :"_s, u"اضافه مي شود :"_s,
     true, false},
    {F_BKH, GetVajh_VajhKind::VK_R_DV, R_DV, u"ثبت دريافت وجه"_s, u"پرداخت کننده :"_s, u"کسر مي شود :"_s,
     false, true},
};

TEST(GetVajhRules, EachInvoiceKindHasItsDirectionCaptionsAndParts)
{
    for (const KindCase& c : kKinds) {
        // Adds the invoice kind to a failure's output. The checks are EXPECT, so one bad row does
        // not hide the rows after it.
        SCOPED_TRACE(int(c.invoice));
        const payments::GetVajhDirection d = payments::DirectionOfInvoice(c.invoice);
        EXPECT_EQ(d.vajhKind, c.vajh);
        EXPECT_EQ(d.residKind, c.resid);
        EXPECT_EQ(d.caption, c.caption);
        EXPECT_EQ(d.partyLabel, c.partyLabel);
        EXPECT_EQ(d.moneyLabel, c.moneyLabel);
        EXPECT_EQ(d.assignment, c.assignment);
        EXPECT_EQ(d.card, c.card);
    }
}

// Whole rials through fromUnits, in contrast to fromRaw, which takes ten-thousandths of a rial.
Currency r(qint64 rials)
{
    return Currency::fromUnits(rials);
}

TEST(GetVajhRules, FinalBalanceFollowsTheDirectionAndTheSideBefore)
{
    // The side texts as the form shows them: debtor, then creditor. An empty string is the third
    // state, no side.
    const QString bd = u"بد"_s, bs = u"بس"_s;
    using K = GetVajh_VajhKind;
    // One signed rule explains the rows: count a creditor balance as positive and a debtor one as
    // negative. A receipt gives before - factor + money, a payment before + factor - money, and
    // the sign of the outcome picks the side while the amount stays positive. In the second row
    // 100 - 500 + 100 = -300, so the answer is 300 on the debtor side.
    const struct {
        K kind;
        QString side;
        qint64 prev, factor, money;
        QString sideAfter;
        qint64 after;
    } cases[] = {
        // receipt, creditor before: prev - F + P
        {K::VK_R_DV, bs, 1000, 300, 100, bs, 800},
        {K::VK_R_DV, bs, 100, 500, 100, bd, 300},
        // receipt, debtor or no side: prev + F - P
        {K::VK_R_DV, bd, 100, 500, 200, bd, 400},
        {K::VK_R_DV, QString(), 0, 500, 700, bs, 200},
        // payment, creditor before: prev + F - P
        {K::VK_R_PV, bs, 100, 500, 200, bs, 400},
        {K::VK_R_PV, bs, 0, 500, 700, bd, 200},
        // payment, debtor or no side: prev - F + P
        {K::VK_R_PV, bd, 1000, 300, 100, bd, 800},
        {K::VK_R_PV, QString(), 0, 300, 500, bd, 200},
        {K::VK_R_PV, QString(), 0, 500, 300, bs, 200},
        // settled exactly: 0 without a side, and nothing on either side
        {K::VK_R_DV, bd, 200, 300, 500, QString(), 0},
        {K::VK_R_PV, bs, 0, 0, 0, QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side.toStdString() + " " + std::to_string(c.prev));
        const payments::SideBalance b =
            payments::StepFinalBalance(c.kind, {c.side, r(c.prev)}, r(c.factor), r(c.money));
        EXPECT_EQ(b.side, c.sideAfter);
        EXPECT_EQ(b.amount, r(c.after));
    }
    // Amounts keep their four decimals.
    const payments::SideBalance fine = payments::StepFinalBalance(K::VK_R_DV, {bd, Currency::fromRaw(12345)},
                                                                  Currency::fromRaw(1), Currency());
    // In raw units 12345 + 1 - 0 = 12346, which is 1.2345 + 0.0001 = 1.2346 rials. Rounding to
    // whole rials anywhere in the sum would lose the last digits.
    EXPECT_EQ(fine.amount, Currency::fromRaw(12346));
}

TEST(GetVajhRules, ThePercentDiscountIsWholeRialsHalvesToEven)
{
    // 10% is 100000.5, and the half goes down to the even 100000. Rounding halves up would give
    // 100001 here, so this row tells the two apart.
    EXPECT_EQ(payments::DiscountOfPercent(10, r(1000005), Currency()), r(100000));
    // 10% is 100001.5, and this time the even neighbour is the upper one, 100002.
    EXPECT_EQ(payments::DiscountOfPercent(10, r(1000015), Currency()), r(100002));
    // The lines' discounts come off before the percent is taken: 1000015 - 15 = 1000000, of which
    // 10% is exactly 100000.
    EXPECT_EQ(payments::DiscountOfPercent(10, r(1000015), r(15)), r(100000)) << "after the lines' discounts";
    // A percent of zero is still an answer, a discount of 0. It differs from the next case, where
    // there is no amount to take a percent of and the result holds no value.
    EXPECT_EQ(payments::DiscountOfPercent(0, r(1000), Currency()), Currency());
    EXPECT_FALSE(payments::DiscountOfPercent(5, Currency(), Currency()).has_value());
}

TEST(GetVajhRules, ReferenceDatesAreEmptyOrValid)
{
    // The all-zero text counts as a date left empty, so it passes without being a calendar day.
    EXPECT_TRUE(payments::ReferenceDateAccepted(u"0000/00/00"_s));
    // The last day of the twelfth month in a common year; the next case fails on its month, 13.
    EXPECT_TRUE(payments::ReferenceDateAccepted(u"1402/12/29"_s));
    EXPECT_FALSE(payments::ReferenceDateAccepted(u"1402/13/01"_s));
}

TEST(GetVajhRules, EachEndingAnswersWhatTheInvoiceFormTakesBack)
{
    // The entries are filled by hand and no form is opened, so what is tested is the mapping from
    // entries to answer alone.
    payments::GetVajhEntries e;
    e.tmpVajhId = 42;
    e.vajhDesc = u"بابت فاکتور"_s;
    e.costAccount = u"2001"_s;
    e.calcTax = true;
    e.refDate = u"0000/00/00"_s;
    e.tasvieDate = u"1403/05/10"_s;
    e.refNu = u" 12 "_s;
    e.rzType = 0;

    // Back with small costs and no percent keeps the remembered ones.
    e.costs = r(5000);
    // Costs of exactly 5000 and a percent of 0 are both taken as nothing to hand back, so the two
    // optionals stay empty.
    e.takhfifPercent = 0;
    InvoicePaymentAnswer back = payments::AnswerOfEnding(PaymentStepEnding::Back, e);
    EXPECT_FALSE(back.confirmed());
    EXPECT_EQ(back.tmpFactorVajhId, 42);
    EXPECT_FALSE(back.hazine.has_value());
    EXPECT_FALSE(back.takhfifPercent.has_value());
    EXPECT_EQ(back.noteVajh, e.vajhDesc);
    EXPECT_EQ(back.hazineAccCode, u"2001"_s);
    EXPECT_EQ(back.calcTaxEnable, true);

    // One rial above the 5000 of the case before, and this is already handed back: the limit
    // itself belongs to the small side.
    e.costs = r(5001);
    e.takhfifPercent = 2.5;
    back = payments::AnswerOfEnding(PaymentStepEnding::Back, e);
    EXPECT_EQ(back.hazine, r(5001));
    EXPECT_EQ(back.takhfifPercent, 2.5);

    // Confirming always clears the percents and costs it remembered, and hands over the invoice's fields.
    const InvoicePaymentAnswer ok = payments::AnswerOfEnding(PaymentStepEnding::Confirmed, e);
    EXPECT_TRUE(ok.confirmed());
    EXPECT_EQ(ok.tmpFactorVajhId, 42);
    // A zero here is a value that overwrites, unlike the empty optional of the Back answer, which
    // leaves the caller's value alone.
    EXPECT_EQ(ok.takhfifPercent, 0.0);
    EXPECT_EQ(ok.porsantPercent, 0.0);
    EXPECT_EQ(ok.hazine, Currency());
    // The costs are not lost by the clearing above: the 5001 moves from hazine to hazHamlValue.
    EXPECT_EQ(ok.hazHamlValue, r(5001));
    // The answer counts from 1 where the entry counts from 0, so rzType 0 comes out as 1.
    EXPECT_EQ(ok.invoiceKind, 1);
    EXPECT_EQ(ok.refNu, u"12"_s);
    EXPECT_TRUE(ok.refShDate.isEmpty()) << "an empty date is no date";
    EXPECT_EQ(ok.tasvieDate, u"1403/05/10"_s);
    EXPECT_FALSE(ok.calcTaxEnable.has_value());

    // Deleting all money forgets the voucher and nothing else.
    const InvoicePaymentAnswer gone = payments::AnswerOfEnding(PaymentStepEnding::DeleteAll, e);
    EXPECT_FALSE(gone.confirmed());
    // The entries still carry voucher 42; the ending alone turns the number into 0.
    EXPECT_EQ(gone.tmpFactorVajhId, 0);
    EXPECT_FALSE(gone.noteVajh.has_value());
    EXPECT_FALSE(gone.hazine.has_value());
}

TEST_F(GetVajhStepTest, EachKindMakesItsVoucherBookedAgainstTheParty)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(int(c.invoice));
        TFGetVajh& f = open(request(c.invoice));
        // A fatal check, because the queries below look the voucher up by this number.
        ASSERT_GT(f.TmpVajhID, 0);
        EXPECT_EQ(f.windowTitle(), c.caption);
        EXPECT_EQ(f.Label1->text(), c.partyLabel);
        EXPECT_EQ(f.Label7->text(), c.moneyLabel);
        // The pages are addressed by position, 2 for the assignment and 3 for the card. Reordering
        // the tabs breaks these two lines.
        EXPECT_EQ(f.Pages->isTabVisible(2), c.assignment);
        EXPECT_EQ(f.Pages->isTabVisible(3), c.card);
        EXPECT_EQ(
            count(uR"sql(SELECT Type_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, f.TmpVajhID}}),
            int(c.resid));
        // Trimmed, so that padding in the stored account code does not count as a difference.
        EXPECT_EQ(text(uR"sql(SELECT Acc_TarafHesab FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                       {{u"Id"_s, f.TmpVajhID}})
                      .trimmed(),
                  request(c.invoice).partyAccount);
        EXPECT_TRUE(f.RzPanel4->isEnabled());
    }
}

TEST_F(GetVajhStepTest, ACashAndAChequeLineMakeTheTotalsAndTheFinalBalance)
{
    InvoicePaymentRequest q = request(F_Fo);
    // The balance goes into the request before the form opens. Together with the side it is the
    // starting point of finalBalance.
    q.balance = rials(300);
    q.balanceSide = u"بد"_s;
    TFGetVajh& f = open(q);
    ASSERT_TRUE(cash(f, 500));
    ASSERT_TRUE(cheque(f, 700, u"1001"_s));
    // The lines are summed by a kind character: '0' picks the cash line of 500 and '1' the cheque
    // of 700.
    EXPECT_EQ(f.sumOfKind(u'0'), rials(500));
    EXPECT_EQ(f.sumOfKind(u'1'), rials(700));
    EXPECT_EQ(f.total(), rials(1200));
    // The fields hold formatted text, so the expected value goes through the same formatter
    // instead of a typed-out number.
    EXPECT_EQ(f.ED_SumNaghd->text(), rials(500).formatGrouped());
    EXPECT_EQ(f.Ed_SumModati->text(), rials(700).formatGrouped());
    EXPECT_EQ(f.Ed_TotPrice->text(), rials(1200).formatGrouped());
    EXPECT_EQ(f.Grids[0]->rowCount(), 1);
    EXPECT_EQ(f.Grids[1]->rowCount(), 1);
    // 300 owed + 1,200 invoiced - 1,200 received.
    EXPECT_EQ(f.finalBalance(), (payments::SideBalance{u"بد"_s, rials(300)}));
    EXPECT_EQ(f.LastTash->text(), u"بد"_s);
    // The lines are booked from the party to the box and the received cheques.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :Id AND Se_Acc = :P
                           AND Dt_Acc IN (:Box, :Ch))sql"_s,
                    {{u"Id"_s, f.TmpVajhID},
                     {u"P"_s, buyer},
                     {u"Box"_s, MoneyFormsYear::kBox},
                     {u"Ch"_s, MoneyFormsYear::kChequesIn}}),
              2);
}

TEST_F(GetVajhStepTest, ConfirmingWithNoMoneyLineAnswersTheEmptyVoucher)
{
    TFGetVajh& f = open(request(F_Fo));
    f.Cx_VajhDesc->setText(u"نسيه"_s);
    f.ConfirmClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.answer().confirmed());
    // With no money line the answer still carries the voucher's number and not 0, which is what
    // deleting all money answers.
    EXPECT_EQ(f.answer().tmpFactorVajhId, f.TmpVajhID);
    EXPECT_EQ(f.answer().noteVajh, u"نسيه"_s);
    EXPECT_EQ(vouchers(f.TmpVajhID), 1) << "the invoice form drops the empty voucher when it issues";
}

TEST_F(GetVajhStepTest, TheReferencePanelChecksItsDatesAndGoesIntoTheAnswer)
{
    // The right belongs to sales alone and is set before the form opens. The purchase opened at
    // the end of the test shows that it does not reach other kinds.
    CurrentAccess.User_CanSeeSource_InFo = true;
    TFGetVajh& f = open(request(F_Fo));
    // isVisibleTo asks whether the panel would show if the form did, so the result does not depend
    // on the form being on screen.
    EXPECT_TRUE(f.P_Refrence->isVisibleTo(&f));
    EXPECT_TRUE(f.cx_MTasvie->isVisibleTo(&f)) << "a sale has its settlement date";
    EXPECT_FALSE(f.P_TaxRef->isVisibleTo(&f));
    {
        ScriptedDialogs dialogs;
        f.cx_RefDate->setText(u"0000/00/00"_s);
        EXPECT_TRUE(f.CheckReferenceDate(f.cx_RefDate));
        f.cx_MTasvie->setText(u"1402/13/01"_s);
        dialogs.answer(MrOk);
        EXPECT_FALSE(f.CheckReferenceDate(f.cx_MTasvie));
        // One message for two checks: the empty date passed silently and the thirteenth month was
        // reported.
        EXPECT_EQ(messages(dialogs), QStringList{TFGetVajh::BadDateText()});
    }
    // Replaces the refused date before confirming. Day 31 of the second month exists in the solar
    // calendar, though a Gregorian check would reject it.
    f.cx_MTasvie->setText(u"1403/02/31"_s);
    f.cx_RefNu->setText(u"  88 "_s);
    f.Rz_Type->setCurrentIndex(0);
    f.ConfirmClick();
    ASSERT_TRUE(f.answer().confirmed());
    EXPECT_EQ(f.answer().refNu, u"88"_s);
    EXPECT_EQ(f.answer().tasvieDate, u"1403/02/31"_s);
    // The reference date still holds the zeros typed in the block above, and they leave the form
    // as an empty string.
    EXPECT_TRUE(f.answer().refShDate.isEmpty());
    EXPECT_EQ(f.answer().invoiceKind, 1);

    // Another kind's rights: a purchase hides the panel from a user who may only see a sale's.
    TFGetVajh& p = open(request(F_KH));
    EXPECT_FALSE(p.P_Refrence->isVisibleTo(&p));
}

TEST_F(GetVajhStepTest, DeletingAllMoneyDropsTheVoucherAfterAsking)
{
    TFGetVajh& f = open(request(F_KH));
    ASSERT_TRUE(cash(f, 100));
    // Copied while the voucher exists, so the rows can be looked up after the deletion whatever
    // number the form holds by then.
    const qint64 id = f.TmpVajhID;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        f.DeleteAllClick();
    }
    // Answering No leaves the voucher in place, and the same form can be asked again.
    EXPECT_EQ(vouchers(id), 1);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        f.DeleteAllClick();
    }
    EXPECT_EQ(vouchers(id), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :Id)sql"_s, {{u"Id"_s, id}}), 0);
    EXPECT_EQ(f.answer().ending, PaymentStepEnding::DeleteAll);
    EXPECT_EQ(f.answer().tmpFactorVajhId, 0);
}

TEST_F(GetVajhStepTest, APaymentBeyondTheCashBoxIsNotConfirmed)
{
    TFGetVajh& f = open(request(F_KH));
    // prepareMoneyYear puts 1,000,000 rials in the box, so 2,000,000 overdraws it. The line itself
    // is accepted; the refusal comes at confirming. Raising that opening amount to 2,000,000 or
    // more would empty this test of its point.
    ASSERT_TRUE(cash(f, 2000000));
    ScriptedDialogs dialogs;
    // Two dialogs are expected in this order: the notice about the accounts, closed with OK, then
    // a question answered No.
    dialogs.answer(MrOk);
    dialogs.answer(MrNo);
    f.ConfirmClick();
    ASSERT_EQ(messages(dialogs).size(), 2);
    EXPECT_TRUE(messages(dialogs)[0].startsWith(u"موجودي بعضي از حسابهاي شما"_s));
    EXPECT_FALSE(f.answer().confirmed());
    EXPECT_NE(f.result(), QDialog::Accepted);
}

TEST_F(GetVajhStepTest, ThePublishedStepKeepsTheVoucherAcrossAttemptsAndRestoresTheDirection)
{
    payments::registerInvoicePaymentStep();
    // Deliberately the opposite of a sale's R_DV. Starting from R_DV, neither the switch during
    // the step nor the restoring after it could be seen.
    FDM1->Selected_ResidVajh_Kind = R_PV;
    InvoicePaymentRequest q = request(F_Fo);
    // Starts at the value that must not be found, so the check fails as well if the callback below
    // never runs.
    Type_ResidVajh during = R_PV;
    qint64 first = 0;
    {
        ScriptedDialogs dialogs;
        // Runs while the step's dialog is open, inside RunInvoicePaymentStep. That is the one
        // moment when the switched direction can be sampled.
        dialogs.answer([&](QDialog& d) {
            auto& step = dynamic_cast<TFGetVajh&>(d);
            during = FDM1->Selected_ResidVajh_Kind;
            EXPECT_TRUE(cash(step, 400));
            step.BackClick();
            return int(QDialog::Rejected);
        });
        const InvoicePaymentAnswer a = RunInvoicePaymentStep(q);
        EXPECT_TRUE(a.available);
        EXPECT_FALSE(a.confirmed());
        first = a.tmpFactorVajhId;
    }
    EXPECT_EQ(during, R_DV);
    EXPECT_EQ(FDM1->Selected_ResidVajh_Kind, R_PV);
    ASSERT_GT(first, 0);
    // The next attempt goes on with the same voucher and its line.
    q.tmpVajhId = first;
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        auto& step = dynamic_cast<TFGetVajh&>(d);
        // No line is added in this attempt: the 400 can come only from the voucher the first
        // attempt left behind.
        EXPECT_EQ(step.total(), rials(400));
        step.ConfirmClick();
        return int(QDialog::Accepted);
    });
    const InvoicePaymentAnswer a = RunInvoicePaymentStep(q);
    EXPECT_TRUE(a.confirmed());
    EXPECT_EQ(a.tmpFactorVajhId, first);
}

} // namespace getvajhtest
