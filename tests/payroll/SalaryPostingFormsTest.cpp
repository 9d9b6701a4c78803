// The salary dialog and the register's postings on a small year: the month list and the figures of the
// dialog, a cleared box, the earlier-voucher question (Cancel posts nothing), the posting and its deletion
// from the salaries page, the advance, the settlement's proposal and the insurance balance.

#include "parties/PartiesFormFixture.h"

#include "payroll/PayrollData.h"
#include "payroll/PayrollForms.h"
#include "payroll/UP_Finish.h"
#include "payroll/UP_Hoghogh_Mosaede.h"
#include "payroll/UPersonnel.h"

#include "base/SalaryArithmetic.h"
#include "core/access/UAccess.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/PickerRows.h"
#include "support/ScriptedModalRunner.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

class SalaryPostingFormsTest : public partiestest::PartiesFormTest
{
protected:
    void SetUp() override
    {
        PartiesFormTest::SetUp();
        payroll::registerPayrollForms();
        year->exec(
            uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_EDate, P_IsActice, P_SalaryRate, P_LastAgreeID)
            VALUES ('100001', 'Ali Karimi', '1403/01/01', 1, :Rate, 1))sql"_s,
            {{u"Rate"_s, Currency::fromUnits(31'000'000).raw()}});
        year->exec(
            uR"sql(INSERT INTO P_JobType (Job_ID, Job_Name, baseSalary) VALUES (1000, 'فروشنده', 0))sql"_s);
        year->exec(
            uR"sql(INSERT INTO P_Agreement (AgreeID, Ag_Num, P_Code, Ag_Type, StartDate, EndDate, JobType,
                PaySalaryType, BaseSalaryKind, PaySalaryInKind, WorkTimeInKind, PayForOneHour, InsuranceAble,
                InsurancePercent, InsurancePercentKarfarma)
            VALUES (1, 100001, '100001', 1002, '1403/07/01', '1403/12/30', 1000, 1000, 'M', :W, 440, :H, 1, 7, 23))sql"_s,
            {{u"W"_s, Currency::fromUnits(9'000'000).raw()}, {u"H"_s, Currency::fromUnits(50'000).raw()}});
        year->exec(uR"sql(INSERT INTO SalaryAgent (AgentID, Ag_Name, Ag_LName, Ag_Type, EffectedByIssiue)
            VALUES (10001, 'حق مسکن', '{10001}', 0, 1))sql"_s);
        year->exec(
            uR"sql(INSERT INTO P_AgreeAgent (AgreeID, AgentID, Agent_Value) VALUES (1, 10001, :V))sql"_s,
            {{u"V"_s, Currency::fromUnits(1'000'000).raw()}});
        // Mehr's work: 26 days present, 4 Fridays, 90 minutes of overtime.
        year->exec(
            uR"sql(INSERT INTO P_Summery_Work (P_Code, PS_Year, PS_Mount, AgreeID, WholeWork_D, NuFridayInMount,
                OverWork_H) VALUES ('100001', 1403, 7, 1, 26, 4, 90))sql"_s);
        CurrentAccess = ResetAccessRecord();
        for (auto right : {TypePersonnelForm::P_SabteHoghogh, TypePersonnelForm::P_SabteMosaede,
                           TypePersonnelForm::P_DelLastHoghogh, TypePersonnelForm::P_DetailHoghogh,
                           TypePersonnelForm::P_PayaneKar})
            CurrentAccess.F_Personnel.insert(right);
        dm0->ThisYearIsActive = true;
    }
    void TearDown() override
    {
        CurrentAccess = ResetAccessRecord();
        PartiesFormTest::TearDown();
    }
    static QStringList texts(const ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown())
            out << s.labels.join(u" "_s);
        return out;
    }
    qint64 count(const QString& table)
    {
        return year->scalar(u"SELECT COUNT(*) FROM "_s + table).toLongLong();
    }
    // Answers the salary dialog with "ثبت" on the month of that row.
    static testsupport::ScriptedModalRunner::Answer saveMonth(int row)
    {
        return [row](QDialog& d) {
            auto& dialog = static_cast<payroll::TFP_Hoghogh_Mosaede&>(d);
            dialog.checkMonth(row);
            dialog.SaveClick();
            return dialog.result();
        };
    }
};

TEST_P(SalaryPostingFormsTest, TheDialogOffersTheUnpaidMonthsAndComputesTheFirst)
{
    payroll::TFP_Hoghogh_Mosaede dialog(u"100001"_s, payroll::TFP_Hoghogh_Mosaede::Mode::Salary);
    ASSERT_EQ(dialog.LbMonths->count(), 6);
    EXPECT_EQ(dialog.LbMonths->item(0)->text(), payroll::monthLabel({1403, 7}));
    EXPECT_EQ(dialog.LbMonths->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.SelectedMount, 7);
    const payroll::SalaryFigures& f = dialog.figures();
    EXPECT_EQ(f.baseSalary, Currency::fromUnits(9'000'000));
    EXPECT_EQ(f.overtime, Currency::fromUnits(105'000));
    // The insurance base: 300,000 x 30 + the addition + the overtime; 7% of it.
    EXPECT_EQ(f.insuranceBase, Currency::fromUnits(10'105'000));
    EXPECT_EQ(f.employeeInsurance, Currency::fromUnits(707'350));
    EXPECT_EQ(dialog.Values.value(u"خالص پرداختي:"_s)->text(), (f.net).formatGrouped());
    EXPECT_EQ(dialog.EdNote->text(),
              u"ثبت حقوق مربوط به "_s + payroll::monthLabel({1403, 7}) + u" Ali Karimi"_s);

    // A cleared additions box posts none of them and leaves them out of the insurance.
    dialog.ChAdditions->setChecked(false);
    EXPECT_TRUE(dialog.figures().postedAdditions.empty());
    EXPECT_EQ(dialog.figures().insuranceBase, Currency::fromUnits(9'105'000));
    // Checking another month unchecks the first.
    dialog.checkMonth(2);
    EXPECT_EQ(dialog.LbMonths->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog.SelectedMount, 9);
    EXPECT_EQ(dialog.figures().overtime, Currency());
}

TEST_P(SalaryPostingFormsTest, TheRegisterPostsTheSalaryAndDeletesIt)
{
    payroll::TFPersonnel reg;
    ASSERT_TRUE(reg.selectCode(u"100001"_s));
    ScriptedDialogs dialogs;
    // An earlier year asks which voucher: Cancel posts nothing.
    dialogs.answer(saveMonth(0));
    dialogs.answer(MrCancel);
    reg.entry(u"محاسبه و ثبت حقوق ماهيانه"_s)->click();
    EXPECT_EQ(count(u"P_Detail"_s), 0);
    EXPECT_EQ(count(u"HeadS"_s), 0);

    dialogs.answer(saveMonth(0));
    dialogs.answer(MrNo);
    dialogs.answer(MrOk);
    reg.entry(u"محاسبه و ثبت حقوق ماهيانه"_s)->click();
    EXPECT_EQ(texts(dialogs).back(), u"ثبت اطلاعات به درستي انجام شد"_s);
    ASSERT_EQ(count(u"P_Detail"_s), 1);
    EXPECT_EQ(year->scalar(u"SELECT Sum_Hoghog FROM P_Detail"_s).toLongLong(),
              Currency::fromUnits(9'000'000 + 105'000 + 1'000'000 - 707'350).raw());

    // The salaries page shows it; its deletion takes the voucher's lines back.
    reg.PageControl1->setCurrentIndex(2);
    ASSERT_EQ(reg.Salaries->rowCount(), 1);
    reg.cxGridSalaries->setCurrentIndex(reg.cxGridSalaries->model()->index(0, 0));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    reg.DeleteSalaryClick();
    EXPECT_EQ(texts(dialogs).back(), u" حقوق پرسنل به درستي حذف شد"_s);
    EXPECT_EQ(count(u"P_Detail"_s), 0);
    EXPECT_EQ(count(u"Sanad"_s), 0);
    EXPECT_EQ(reg.Salaries->rowCount(), 0);
}

// A settlement that comes to nothing posts nothing and says no success: the work still ends.
TEST_P(SalaryPostingFormsTest, ASettlementOfNothingEndsTheWorkWithoutASuccessMessage)
{
    payroll::TFPersonnel reg;
    ASSERT_TRUE(reg.selectCode(u"100001"_s));
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& f = static_cast<payroll::TFP_Finish&>(d);
        f.M_FINISH->setText(u"1403/07/15"_s);
        f.E_Hogh_Aval->setValue(Currency());
        f.E_Kas->setValue(Currency());
        f.E_Padash->setValue(Currency());
        f.Ch_NotActive->setChecked(true);
        f.SaveClick();
        return f.result();
    });
    dialogs.answer(MrYes);
    reg.entry(u"پايان قرارداد پرسنل"_s)->click();
    // The settlement dialog and the question, nothing after them.
    ASSERT_EQ(texts(dialogs).size(), 2);
    EXPECT_EQ(texts(dialogs).back(), u"آيا شما مطمئن به اتمام کار اين پرسنل هستيد؟"_s);
    EXPECT_EQ(count(u"Sanad"_s), 0);
    EXPECT_EQ(year->scalar(u"SELECT P_FWDATE FROM Personnel WHERE P_Code = '100001'"_s).toString(),
              u"1403/07/15"_s);
}

// A loan instalment whose element has no account: the register refuses the posting and names the element;
// nothing reaches the books.
TEST_P(SalaryPostingFormsTest, ADeductionWithoutAnAccountIsNamedAndNothingIsPosted)
{
    year->exec(uR"sql(INSERT INTO SalaryAgent (AgentID, Ag_Name, Ag_LName, Ag_Type, EffectedByIssiue)
        VALUES (10002, 'قسط وام', '{10002}', 1, 0))sql"_s);
    year->exec(uR"sql(INSERT INTO P_AgreeAgent (AgreeID, AgentID, Agent_Value) VALUES (1, 10002, :V))sql"_s,
               {{u"V"_s, Currency::fromUnits(200'000).raw()}});
    payroll::TFPersonnel reg;
    ASSERT_TRUE(reg.selectCode(u"100001"_s));
    ScriptedDialogs dialogs;
    dialogs.answer(saveMonth(0));
    dialogs.answer(MrNo);
    dialogs.answer(MrOk);
    reg.entry(u"محاسبه و ثبت حقوق ماهيانه"_s)->click();
    ASSERT_FALSE(texts(dialogs).isEmpty());
    const QString shown = texts(dialogs).back();
    // The element by name, and where its account is set.
    EXPECT_TRUE(shown.contains(u"عوامل حقوقي"_s)) << texts(dialogs).join(u" | "_s).toStdString();
    EXPECT_TRUE(shown.contains(u"«قسط وام»"_s));
    EXPECT_EQ(count(u"P_Detail"_s), 0);
    EXPECT_EQ(count(u"Sanad"_s), 0);
}

TEST_P(SalaryPostingFormsTest, AnAdvanceOfZeroIsRefusedAndTheSettingIsNamed)
{
    payroll::TFPersonnel reg;
    ASSERT_TRUE(reg.selectCode(u"100001"_s));
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& dialog = static_cast<payroll::TFP_Hoghogh_Mosaede&>(d);
        dialog.SaveClick(); // an empty amount: refused, the monthly rate proposed
        EXPECT_EQ(dialog.advance(), Currency::fromUnits(31'000'000));
        dialog.EdAdvance->setValue(Currency::fromUnits(2'000'000));
        dialog.SaveClick();
        return dialog.result();
    });
    dialogs.answer(MrOk); // the zero refusal
    dialogs.answer(MrOk); // the server's: no paying account set
    reg.entry(u"پرداخت مساعده به پرسنل"_s)->click();
    EXPECT_TRUE(texts(dialogs).contains(u"مساعده صفر قابل قبول نمي باشد"_s));
    EXPECT_TRUE(texts(dialogs).contains(u"کد حساب پرداخت کننده طرف مساعده در جدول تنظيمات تنطيم نشده است"_s));
    EXPECT_EQ(count(u"H_Vajh"_s), 0);
}

TEST_P(SalaryPostingFormsTest, TheInsurancePaymentShowsTheBalanceUnderItsRight)
{
    year->exec(
        uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN)
        VALUES (1, '20020003', 0, :D, 0), (1, '20020003', 1, 0, :C))sql"_s,
        {{u"D"_s, Currency::fromUnits(1'000'000).raw()}, {u"C"_s, Currency::fromUnits(1'500'000).raw()}});
    payroll::TFPersonnel reg;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    reg.entry(u"پرداخت مبلغ حق بيمه ماهيانه"_s)->click();
    EXPECT_EQ(texts(dialogs).back(), NoAccessText()) << "the right is tested whatever the entry";

    CurrentAccess.F_PayInsurance = true;
    QString amount, side, account;
    dialogs.answer([&](QDialog& d) {
        amount = d.findChild<QLineEdit*>(u"Cx_Mande"_s)->text();
        side = d.findChild<QLineEdit*>(u"Cx_Tash"_s)->text();
        account = d.findChild<QLineEdit*>(u"Cx_AccCode"_s)->text();
        return 2;
    });
    reg.entry(u"پرداخت مبلغ حق بيمه ماهيانه"_s)->click();
    EXPECT_EQ(account, u"20020003"_s);
    EXPECT_EQ(amount, Currency::fromUnits(500'000).formatGrouped());
    EXPECT_EQ(side, u"بس"_s);
}

TEST_P(SalaryPostingFormsTest, TheSalaryPaymentWantsTheEmployeesPayableAccount)
{
    CurrentAccess.F_Personnel.insert(TypePersonnelForm::P_PardakhteHoghogh);
    FDM2->RefReshSarfaslCode();
    ASSERT_FALSE(FDM2->Acc_HoghooghPardakti.trimmed().isEmpty());
    payroll::TFPersonnel reg;
    ASSERT_TRUE(reg.selectCode(u"100001"_s));
    // Made before the heading was set: no account under it, and no voucher form.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    reg.entry(u"پرداخت وجه (پرداخت حقوق)"_s)->click();
    EXPECT_EQ(texts(dialogs).back(),
              u"براي پرسنل مورد نظر کد حسابداري در سرفصل هزينه حقوق پرسنل تعريف نشده است"_s);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST(SalaryPostingFormsArithmetic, SettlementProposalsAndTheInsuranceBalance)
{
    const struct {
        const char* what;
        QString start, leaving;
        qint64 rate;
        bool paid;
        int days;
        qint64 salary;
    } cases[] = {
        {"10 days of Mordad at 31,000,000", u"1403/01/01"_s, u"1403/05/10"_s, 31'000'000, false, 10,
         10'000'000},
        {"the contract's first month from the 1st", u"1403/07/01"_s, u"1403/07/15"_s, 30'000'000, false, 15,
         15'000'000},
        {"a paid month left on its last day", u"1403/01/01"_s, u"1403/06/31"_s, 31'000'000, true, 0, 0},
        {"the contract's first month, paid, left on its last day", u"1403/07/01"_s, u"1403/07/30"_s,
         30'000'000, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const payroll::SettlementProposal p =
            payroll::settlementProposal(c.start, c.leaving, Currency::fromUnits(c.rate), c.paid);
        EXPECT_EQ(p.days, c.days);
        EXPECT_EQ(p.salary, Currency::fromUnits(c.salary));
    }
    const payroll::AccountBalance credit =
        payroll::balanceOf(Currency::fromUnits(1'000'000), Currency::fromUnits(1'500'000));
    EXPECT_EQ(credit.amount, Currency::fromUnits(500'000));
    EXPECT_EQ(credit.side, u"بس"_s);
    EXPECT_EQ(payroll::balanceOf(Currency::fromUnits(7), Currency::fromUnits(7)).side, u"ندارد"_s);
    EXPECT_EQ(payroll::balanceOf(Currency::fromUnits(9), Currency::fromUnits(7)).side, u"بد"_s);
}

OUTLET_ON_FORM_ENGINES(SalaryPostingFormsTest);

} // namespace
