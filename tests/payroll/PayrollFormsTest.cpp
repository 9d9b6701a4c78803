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
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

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
        for (auto right : {TypePersonnelForm::P_Create, TypePersonnelForm::P_Edit, TypePersonnelForm::P_Delete})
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
};

TEST_P(PayrollFormsTest, TheListShowsActiveEmployeesAndSearchesNamesInAnyCase)
{
    payroll::TFPersonnel reg;
    EXPECT_EQ(reg.Rows->rowCount(), 2);
    reg.RbAll->setChecked(true);
    reg.RadioGroup1Click();
    EXPECT_EQ(reg.Rows->rowCount(), 3);
    reg.EdSearch->setText(u" karimi "_s);
    ASSERT_EQ(reg.Rows->rowCount(), 1);
    EXPECT_EQ(reg.currentCode(), u"100001"_s);
    reg.EdSearch->setText(u"   "_s);
    EXPECT_EQ(reg.Rows->rowCount(), 3);
}

TEST_P(PayrollFormsTest, InAClosedYearTheEntriesAreDisabledAndTheKeysDoNothing)
{
    dm0->ThisYearIsActive = false;
    payroll::TFPersonnel reg;
    for (const char* caption : {"ايجاد پرسنل جديد", "اصلاح مشخصات پرسنل", "حذف پرسنل", "ثبت ورود و خروج (تردد)",
                                "تعريف عوامل حقوقي پرسنل", "ليست انواع مرخصي"})
        EXPECT_FALSE(reg.entry(QString::fromUtf8(caption))->isEnabled()) << caption;
    for (const char* caption : {"مشاهده صورتحساب پرسنل", "مشاهده پورسانت پرسنل"})
        EXPECT_TRUE(reg.entry(QString::fromUtf8(caption))->isEnabled()) << caption;
    ScriptedDialogs dialogs; // any dialog shown fails the test
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        EXPECT_TRUE(reg.handleKey(key, {}));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Personnel)sql"_s).toInt(), 3);
}

TEST_P(PayrollFormsTest, ARefusedDeletionShowsItsTextAndKeepsTheEmployee)
{
    year->exec(uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode,
        PCode_Messenger) VALUES (1, 1, 1, '2024-04-20', '1403/02/01', 0, '1', '100002'))sql"_s);
    payroll::TFPersonnel reg;
    ASSERT_TRUE(reg.selectCode(u"100002"_s));
    ScriptedDialogs dialogs;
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
    EXPECT_EQ(texts(dialogs).value(2), NoPermissionText());
}

TEST_P(PayrollFormsTest, AListCreatesRefusesATakenNameOnCorrectionAndDeletes)
{
    payroll::TFLeave list(payroll::PayrollList::LeaveTypes);
    ScriptedDialogs dialogs;
    const auto typed = [](const QString& name) {
        return [name](QDialog& d) {
            auto& entry = static_cast<payroll::TFNewLeave&>(d);
            entry.EdName->setText(name);
            entry.OkClick();
            return entry.result();
        };
    };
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
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    list.DeleteClick();
    EXPECT_EQ(texts(dialogs).back(), u"عمليات حذف با موفقيت انجام شد"_s);
    EXPECT_EQ(list.Rows->rowCount(), 1);
}

OUTLET_ON_ALL_ENGINES(PayrollFormsTest);

} // namespace
