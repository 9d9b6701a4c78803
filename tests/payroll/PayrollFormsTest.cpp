// The register of personnel and the base lists on a small year: the entries of a closed year, the refusals
// of del_personnel as the register shows them, the search, and a list's create, duplicate correction and
// delete.

#include "parties/PartiesFormFixture.h"

#include "payroll/PayrollForms.h"
#include "payroll/ULeave.h"
#include "payroll/UPersonnel.h"

#include "core/access/UAccess.h"
#include "core/ui/Dialogs.h"
#include "core/ui/PickerRows.h"
#include "server/payroll/PersonnelProcedures.h"
#include "support/ScriptedModalRunner.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Two active employees and an inactive one; the row counts in the tests below rest on that split.
// PayrollPagesTest builds on the same data and adds contracts and salaries.
class PayrollFormsTest : public partiestest::PartiesFormTest
{
protected:
    void SetUp() override
    {
        PartiesFormTest::SetUp();
        payroll::registerPayrollForms();
        year->exec(uR"sql(
            INSERT INTO Personnel (P_Code, P_Name, P_EDate, P_IsActice) VALUES ('100001', 'Ali Karimi', '1403/01/01', 1),
            ('100002', 'رضا احمدي', '1403/01/01', 1), ('100003', 'مريم رضايي', '1402/01/01', 0))sql"_s);
        CurrentAccess = ResetAccessRecord();
        // Only create, edit and delete are granted. Tests of other rights add theirs, and tests of
        // a refusal take one away again.
        for (auto right :
             {TypePersonnelForm::P_Create, TypePersonnelForm::P_Edit, TypePersonnelForm::P_Delete})
            CurrentAccess.F_Personnel.insert(right);
        dm0->ThisYearIsActive = true;
    }
    void TearDown() override
    {
        CurrentAccess = ResetAccessRecord();
        PartiesFormTest::TearDown();
    }
    // One string per dialog in the order shown, so value(1) is the second dialog of the test and
    // back() the latest.
    static QStringList texts(const ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown())
            out << s.labels.join(u" "_s);
        return out;
    }
};

TEST_P(PayrollFormsTest, TheListShowsActiveEmployeesAndSearchesNamesInAnyCase)
{
    payroll::TFPersonnel reg;
    // The register opens on the active employees, so 100003 is missing until all are asked for.
    EXPECT_EQ(reg.Rows->rowCount(), 2);
    reg.RbAll->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand.
    reg.RadioGroup1Click();
    EXPECT_EQ(reg.Rows->rowCount(), 3);
    // The search drops the blanks at the ends and ignores case: " karimi " finds 'Ali Karimi'.
    reg.EdSearch->setText(u" karimi "_s);
    ASSERT_EQ(reg.Rows->rowCount(), 1);
    EXPECT_EQ(reg.currentCode(), u"100001"_s);
    // Blanks alone count as no search. All three come back, not two, because the choice of all
    // employees still stands.
    reg.EdSearch->setText(u"   "_s);
    EXPECT_EQ(reg.Rows->rowCount(), 3);
}

TEST_P(PayrollFormsTest, ThePrintHasTheRowsTheListShows)
{
    // Whatever case the engine answers the column names in, the print finds each shown row by its code.
    payroll::TFPersonnel reg;
    reg.EdSearch->setText(u"karimi"_s);
    ASSERT_EQ(reg.Rows->rowCount(), 1);
    report::TemplatePrintJob job = reg.listPrintJob();
    ASSERT_EQ(job.dataSets.size(), 1);
    ASSERT_EQ(job.dataSets[0].rows.rowCount(), 1);
    // The column is asked for in one spelling, which must work on every engine the test runs on.
    EXPECT_EQ(job.dataSets[0].rows.value(0, u"P_Code"_s).toString(), u"100001"_s);
    reg.EdSearch->clear();
    job = reg.listPrintJob();
    EXPECT_EQ(job.dataSets[0].rows.rowCount(), reg.Rows->rowCount());
    // The fixed number keeps the comparison above from passing when the list and the print are
    // both empty.
    EXPECT_EQ(job.dataSets[0].rows.rowCount(), 2);
}

TEST_P(PayrollFormsTest, InAClosedYearTheEntriesAreDisabledAndTheKeysDoNothing)
{
    // Set before the form is built, so the form finds the year closed from the start.
    dm0->ThisYearIsActive = false;
    payroll::TFPersonnel reg;
    for (const char* caption : {"ايجاد پرسنل جديد", "اصلاح مشخصات پرسنل", "حذف پرسنل",
                                "ثبت ورود و خروج (تردد)", "تعريف عوامل حقوقي پرسنل", "ليست انواع مرخصي"})
        EXPECT_FALSE(reg.entry(QString::fromUtf8(caption))->isEnabled()) << caption;
    // Entries that only show data stay usable in a closed year.
    for (const char* caption : {"مشاهده صورتحساب پرسنل", "مشاهده پورسانت پرسنل"})
        EXPECT_TRUE(reg.entry(QString::fromUtf8(caption))->isEnabled()) << caption;
    ScriptedDialogs dialogs; // any dialog shown fails the test
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        EXPECT_TRUE(reg.handleKey(key, {}));
    EXPECT_TRUE(dialogs.shown().empty());
    // Counts the table and not the list, so the inactive employee is included.
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Personnel)sql"_s).toInt(), 3);
}

TEST_P(PayrollFormsTest, ARefusedDeletionShowsItsTextAndKeepsTheEmployee)
{
    // This delivery names 100002 as its messenger, and that reference is what blocks the deletion.
    year->exec(uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode,
        PCode_Messenger) VALUES (1, 1, 1, '2024-04-20', '1403/02/01', 0, '1', '100002'))sql"_s);
    payroll::TFPersonnel reg;
    ASSERT_TRUE(reg.selectCode(u"100002"_s));
    ScriptedDialogs dialogs;
    // Two dialogs follow: the question, answered with yes, and then the refusal. The refusal is
    // therefore number 1 in the list and the question number 0.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    reg.handleKey(Qt::Key_F3, {});
    EXPECT_EQ(texts(dialogs).value(1),
              u"پرسنل مورد نظر بعنوان مامور پيک در سيستم بکار رفته است.امکان حذف وجود ندارد."_s);
    EXPECT_EQ(reg.Rows->rowCount(), 2);
    // Without the right nothing is asked.
    CurrentAccess.F_Personnel.remove(TypePersonnelForm::P_Delete);
    dialogs.answer(MrOk);
    reg.handleKey(Qt::Key_F3, {});
    // The third dialog is already the permission text. Had the question come first, it would stand
    // here instead.
    EXPECT_EQ(texts(dialogs).value(2), NoPermissionText());
}

TEST_P(PayrollFormsTest, AListCreatesRefusesATakenNameOnCorrectionAndDeletes)
{
    payroll::TFLeave list(payroll::PayrollList::LeaveTypes);
    ScriptedDialogs dialogs;
    // Gives an answer that fills in the entry dialog and presses OK. The inner lambda copies the
    // name, as the parameter is gone by the time the dialog opens. The cast is unchecked, so use
    // it only where the next dialog is a TFNewLeave.
    const auto typed = [](const QString& name) {
        return [name](QDialog& d) {
            auto& entry = static_cast<payroll::TFNewLeave&>(d);
            entry.EdName->setText(name);
            entry.OkClick();
            return entry.result();
        };
    };
    // Each create takes two answers: the entry dialog and the message after it. The order in which
    // they are queued is the order in which the dialogs come.
    dialogs.answer(typed(u"استحقاقي"_s));
    dialogs.answer(MrOk);
    list.NewClick();
    dialogs.answer(typed(u"استعلاجي"_s));
    dialogs.answer(MrOk);
    list.NewClick();
    ASSERT_EQ(list.Rows->rowCount(), 2);
    // Renaming the second to the first's name is refused with the create's text.
    list.cxGrid1->setCurrentIndex(list.Rows->index(1, 0));
    dialogs.answer(typed(u"استحقاقي"_s));
    dialogs.answer(MrOk);
    list.EditClick();
    EXPECT_EQ(texts(dialogs).back(), u"مرخصي با اين نام موجود است"_s);
    EXPECT_EQ(list.Rows->value(1, u"L_Name"_s).toString(), u"استعلاجي"_s);
    // A blank name is the dialog's to refuse.
    payroll::TFNewLeave empty(payroll::PayrollList::JobTypes);
    empty.EdName->setText(u"انباردار"_s);
    empty.EdSecond->setText(u"0"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(empty.CheckEntries());
    EXPECT_EQ(texts(dialogs).back(), u"مبناي حقوق در اين شغل را مشخص نماييد"_s);
    // Deleting asks first.
    list.cxGrid1->setCurrentIndex(list.Rows->index(0, 0));
    // The yes answers the question, the OK the message that the deletion is done.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    list.DeleteClick();
    EXPECT_EQ(texts(dialogs).back(), u"عمليات حذف با موفقيت انجام شد"_s);
    EXPECT_EQ(list.Rows->rowCount(), 1);
}

// Only the pay-period dialog has "راهنما", which shows its hint.
TEST_P(PayrollFormsTest, OnlyThePayPeriodDialogOffersItsHint)
{
    for (const auto list : {payroll::PayrollList::LeaveTypes, payroll::PayrollList::JobTypes,
                            payroll::PayrollList::WorkStatuses, payroll::PayrollList::ContractTypes,
                            payroll::PayrollList::Rates}) {
        payroll::TFNewLeave dialog(list);
        // The button is not created at all for these lists, so code using BtnHelp has to allow for
        // a null pointer.
        EXPECT_EQ(dialog.BtnHelp, nullptr) << int(list);
    }
    payroll::TFNewLeave periods(payroll::PayrollList::PayPeriods);
    ASSERT_NE(periods.BtnHelp, nullptr);
    EXPECT_EQ(periods.BtnHelp->text(), u"راهنما"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    periods.BtnHelp->click();
    ASSERT_EQ(texts(dialogs).size(), 1);
    EXPECT_EQ(texts(dialogs).back(), payroll::PayPeriodHintText());
    EXPECT_EQ(periods.result(), 0) << "the hint leaves the dialog open";
}

// Two contracts of employee 100002, a salary of the first posted in this year and one in the previous
// year's database, and 125 minutes of overtime in a month of the second.
class PayrollPagesTest : public PayrollFormsTest
{
protected:
    void SetUp() override
    {
        // The employees and the basic rights come from the base fixture and must exist before
        // contracts are added to them.
        PayrollFormsTest::SetUp();
        year->exec(
            uR"sql(INSERT INTO P_JobType (Job_ID, Job_Name, baseSalary) VALUES (1000, 'فروشنده', 10000))sql"_s);
        // The same bound number serves as contract id and contract number, giving contracts 1 and
        // 2.
        for (int id : {1, 2})
            year->exec(
                uR"sql(INSERT INTO P_Agreement (AgreeID, Ag_Num, P_Code, Ag_Type, StartDate, EndDate, JobType,
                PaySalaryType) VALUES (:Id, :Id, '100002', 1002, '1403/01/01', '1403/12/30', 1000, 1000))sql"_s,
                {{u"Id"_s, id}});
        // Contract 2 starts as the latest, so a deletion test can see this field fall back to 1.
        year->exec(uR"sql(UPDATE Personnel SET P_LastAgreeID = 2 WHERE P_Code = '100002')sql"_s);
        year->exec(
            uR"sql(INSERT INTO PayRoll (Payroll_ID, PayRoll_Year, Payroll_Month, Year_DbName, Payroll_S_A_Num)
            VALUES (1, 1403, 1, :Db, 7), (2, 1402, 12, 'Shop_1402', 3))sql"_s,
            {{u"Db"_s, testsupport::kYearDb}});
        // Both salaries belong to contract 1, which therefore cannot be deleted, while contract 2
        // has none and can. The second salary hangs on the payroll of the other database.
        year->exec(uR"sql(INSERT INTO P_Detail (Id_P_Hoghogh, P_ID, P_Code, AgreeID, Sum_Hoghog)
            VALUES (1, 1, '100002', 1, 5000000), (2, 2, '100002', 1, 4000000))sql"_s);
        // Month 2 is inserted before month 1, so the order on the page is the page's own and not
        // that of the inserts.
        year->exec(
            uR"sql(INSERT INTO P_Summery_Work (P_Code, PS_Year, PS_Mount, AgreeID, OverWork_H, NuDayInMount)
            VALUES ('100002', 1403, 2, 2, 125, 31), ('100002', 1403, 1, 1, 0, 31))sql"_s);
        CurrentAccess.F_Personnel.insert(TypePersonnelForm::P_DetailHoghogh);
        CurrentAccess.F_Personnel.insert(TypePersonnelForm::P_AgreeDel);
        CurrentAccess.FH_DelTaradod = true;
    }
};

TEST_P(PayrollPagesTest, ThePagesShowTheEmployeesHistoryOfThisYear)
{
    year->exec(uR"sql(UPDATE P_Agreement SET InsuranceAble = 1 WHERE AgreeID = 1)sql"_s);
    payroll::TFPersonnel reg;
    ASSERT_TRUE(reg.selectCode(u"100002"_s));
    // Changing the tab shows that page for the employee selected on the first one.
    reg.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(reg.headerText(0, u"P_Name"_s), u"رضا احمدي"_s);
    ASSERT_EQ(reg.Contracts->rowCount(), 2);
    EXPECT_EQ(reg.Contracts->value(0, u"InsuredText"_s).toString(), u"بلي"_s);
    // Contract 2 never had InsuranceAble set, and an unset value reads as no.
    EXPECT_EQ(reg.Contracts->value(1, u"InsuredText"_s).toString(), u"خير"_s);
    reg.PageControl1->setCurrentIndex(2);
    ASSERT_EQ(reg.Salaries->rowCount(), 1) << "a salary of another year's database is not shown";
    EXPECT_EQ(reg.Salaries->value(0, u"PayRoll_Year"_s).toInt(), 1403);
    reg.PageControl1->setCurrentIndex(3);
    ASSERT_EQ(reg.Work->rowCount(), 2);
    // 125 minutes are 2 hours and 5 minutes, written "2:5" without a leading zero. Month 1 comes
    // first, so the overtime of month 2 is in row 1.
    EXPECT_EQ(reg.Work->value(1, u"ساعت اضافه کار"_s).toString(), u"2:5"_s);
    EXPECT_EQ(reg.Work->value(0, u"ساعت اضافه کار"_s).toString(), u"0:0"_s);
    // An employee with no contract: an empty page and its messages.
    reg.PageControl1->setCurrentIndex(0);
    ASSERT_TRUE(reg.selectCode(u"100001"_s));
    reg.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(reg.Contracts->rowCount(), 0);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    // The keys act on the open page: here F3 means a contract, not the employee. With no contract
    // the message comes at once, without a question, which the comparison of the whole list below
    // proves.
    reg.handleKey(Qt::Key_F3, {});
    reg.handleKey(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(texts(dialogs),
              (QStringList{u"قراردادي براي حذف وجود ندارد."_s, u"اطلاعاتي براي چاپ وجود ندارد"_s}));
}

TEST_P(PayrollPagesTest, WithoutTheSalaryRightThePageShowsNoSalaries)
{
    CurrentAccess.F_Personnel.remove(TypePersonnelForm::P_DetailHoghogh);
    payroll::TFPersonnel reg;
    ASSERT_TRUE(reg.selectCode(u"100002"_s));
    reg.PageControl1->setCurrentIndex(2);
    // Without the right the grid is given no model at all, and the rows are not loaded either.
    EXPECT_EQ(reg.cxGridSalaries->model(), nullptr);
    EXPECT_EQ(reg.Salaries->rowCount(), 0);
}

TEST_P(PayrollPagesTest, AContractWithSalariesStaysAndOneWithoutGoesWithItsSummaries)
{
    payroll::TFPersonnel reg;
    ASSERT_TRUE(reg.selectCode(u"100002"_s));
    reg.PageControl1->setCurrentIndex(1);
    ScriptedDialogs dialogs;
    // Row 0 is contract 1, the one with salaries. The question is asked before the refusal, so two
    // answers are needed here too.
    reg.cxGridContracts->setCurrentIndex(reg.Contracts->index(0, 0));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    reg.DeleteContractClick();
    EXPECT_EQ(texts(dialogs).back(),
              u"براساس اين قرارداد،حقوقي براي پرسنل ثبت شده است.امکان حذف وجود ندارد."_s);
    reg.cxGridContracts->setCurrentIndex(reg.Contracts->index(1, 0));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    reg.DeleteContractClick();
    EXPECT_EQ(texts(dialogs).back(), u"حذف قرارداد بدرستي انجام شد."_s);
    EXPECT_EQ(reg.Contracts->rowCount(), 1);
    // The work summary of the contract goes with it, so no summary is left pointing to a deleted
    // contract.
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM P_Summery_Work WHERE AgreeID = 2)sql"_s).toInt(), 0);
    EXPECT_EQ(year->scalar(uR"sql(SELECT P_LastAgreeID FROM Personnel WHERE P_Code = '100002')sql"_s).toInt(),
              1)
        << "the latest contract follows";
}

TEST_P(PayrollPagesTest, APaidMonthsSummaryStaysAndAnotherIsDeleted)
{
    payroll::TFPersonnel reg;
    ASSERT_TRUE(reg.selectCode(u"100002"_s));
    reg.PageControl1->setCurrentIndex(3);
    ScriptedDialogs dialogs;
    // Month 1 of contract 1 is paid.
    reg.cxGridWork->setCurrentIndex(reg.Work->index(0, 0));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    reg.handleKey(Qt::Key_F3, {});
    EXPECT_EQ(texts(dialogs).back(),
              u"براي اين ماه حقوق ثبت شده است. امکان حذف اطلاعات تردد آن وجود ندارد."_s);
    reg.cxGridWork->setCurrentIndex(reg.Work->index(1, 0));
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    reg.handleKey(Qt::Key_F3, {});
    EXPECT_EQ(texts(dialogs).back(), u"حذف با موفقيت انجام شد"_s);
    EXPECT_EQ(reg.Work->rowCount(), 1);
    // Without the right nothing is asked.
    CurrentAccess.FH_DelTaradod = false;
    dialogs.answer(MrOk);
    reg.handleKey(Qt::Key_F3, {});
    // This right is a flag of its own, and its refusal uses another text than the deletion of an
    // employee.
    EXPECT_EQ(texts(dialogs).back(), NoAccessText());
}

OUTLET_ON_ALL_ENGINES(PayrollFormsTest);
// The derived fixture is a suite of its own and needs its own line; the tests of the base fixture
// are not repeated for it.
OUTLET_ON_ALL_ENGINES(PayrollPagesTest);

} // namespace
