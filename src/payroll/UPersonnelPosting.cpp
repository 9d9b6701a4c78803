// The register's payroll postings: a month's salary and an advance through their dialog, the settlement
// at the contract's end, the payslip, a posted salary's deletion, and the salary and insurance payments
// through the money payment voucher form.

#include "UP_Finish.h"
#include "UP_Hoghogh_Mosaede.h"
#include "UPersonnel.h"

#include "PayrollData.h"

#include "core/access/UAccess.h"
#include "core/data/DocumentKinds.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/UShareFormEntry.h"
#include "core/ui/UShareFormPrint.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/payroll/SalaryPosting.h"

#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

// Names the register in each server call made here, both through post() and in
// DeleteSalaryClick().
const QString kRegisterForm = u"TFPersonnel"_s;

// Needs an outcome whose failed() is true, since error is read without a test. The native code is
// filled in first and the server's message last, so a percent mark inside the message can't be
// taken for a place still to be filled.
QString databaseErrorText(const CallOutcome& outcome)
{
    return u"خطا در هنگام انجام عمليات در بانک اطلاعاتي\r\n%1\r\n%2"_s.arg(outcome.error->nativeCode())
        .arg(outcome.error->serverMessage());
}

// Messages for the negative answers of the salary posting, with one general text for a code the
// table doesn't hold. The last member decides success: a return value above zero is the number of
// the new payroll, so 57 means payroll 57 was posted. A refusal code must therefore be zero or
// less, or it would be taken for a payroll number. SalaryDeductionNoAccount has no entry because
// post() builds its text from the name of the element.
const Refusals<> kSalaryRefusals{
    {{server::payroll::SalaryNoEmployerHeading, u"حساب هزينه بيمه سهم کارفرما براي سيستم تعريف نشده است"_s},
     {server::payroll::SalaryNoInsurancePayable, u"حساب بيمه اجتماعي پرداختني براي سيستم تعريف نشده است"_s},
     // The net is owed on the salaries payable heading: its texts name that heading.
     {server::payroll::SalaryNoPayableHeading, u"سرفصل حقوق پرداختني براي سيستم تعريف نشده است"_s},
     {server::payroll::SalaryNoExpenseHeading, u"سرفصل هزينه حقوق براي سيستم تعريف نشده است"_s},
     {server::payroll::SalaryNoPayableAccount, u"براي اين پرسنل در سرفصل حقوق پرداختني کد ايجاد نشده است"_s},
     {server::payroll::SalaryNoExpenseAccount, u"براي اين پرسنل در سرفصل هزينه حقوق کد ايجاد نشده است"_s},
     {server::payroll::SalaryBadInput, u"خطاي ثبت در سند حسابداري"_s},
     {server::payroll::SalaryMonthPaid, u"براي اين ماه حقوق ثبت شده است"_s},
     {server::payroll::SalaryVoucherUnavailable, u"سند حسابداري انتخاب شده وجود ندارد يا قطعي شده است"_s},
     {server::payroll::SalaryYearClosed, u"سال مالي بسته شده است و امکان ثبت وجود ندارد"_s}},
    u"خطاي ثبت در سند حسابداري"_s,
    [](int code) { return code > 0; }};

// As with the salary, a value above zero is success; here it is the number of the payment receipt
// that advancePosting() shows. The closed year shares its code with the salary posting.
const Refusals<> kAdvanceRefusals{
    {{server::payroll::AdvanceOverdraws,
      u"مقدار درخواست براي برداشت از صندوق بيشتر از موجودي صندوق مي باشد"_s},
     {server::payroll::AdvanceNoPayableHeading, u"سرفصل حقوق پرداختني براي سيستم تعريف نشده است"_s},
     {server::payroll::AdvanceNoPayingAccount,
      u"کد حساب پرداخت کننده طرف مساعده در جدول تنظيمات تنطيم نشده است"_s},
     {server::payroll::AdvanceNoPayableAccount, u"براي اين پرسنل در سرفصل حقوق پرداختني کد ايجاد نشده است"_s},
     {server::payroll::AdvanceBadInput, u"خطاي ثبت در سند حسابداري"_s},
     {server::payroll::SalaryYearClosed, u"سال مالي بسته شده است و امکان ثبت وجود ندارد"_s}},
    u"خطاي ثبت در سند حسابداري"_s,
    [](int code) { return code > 0; }};

// Runs a posting; false with the refusal or the database error shown.
bool post(const QString& procedure, const engine::Params& params, const Refusals<>& refusals,
          CallOutcome* result = nullptr)
{
    // The procedure's answer is judged by the caller's own refusals table, so the same function
    // serves the salary, the advance and the settlement.
    const auto outcome = CallServer({kRegisterForm, procedure, params}, refusals);
    // A database error comes first: then there is no return value to interpret, only the error to
    // show.
    if (outcome.failed()) {
        ShowInfoMessage(databaseErrorText(outcome));
        return false;
    }
    if (!outcome.succeeded()) {
        // This refusal has to say which deduction lacks its account, so the name is taken from the
        // Agent_Name output of the procedure instead of a fixed text.
        if (outcome.returnValue() == server::payroll::SalaryDeductionNoAccount)
            ShowInfoMessage(SalaryDeductionNoAccountText(outcome.output(u"Agent_Name"_s).toString()));
        else if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // Filled only on success, so a caller may read the return value and the outputs once post()
    // has returned true. The settlement needs neither and leaves the pointer null.
    if (result)
        *result = outcome;
    return true;
}

// The earlier-voucher question of a salary of an earlier month: Yes a chosen open voucher, No a new
// one; nullopt when nothing is to be posted.
std::optional<qint64> voucherOfEarlierMonth()
{
    // The three buttons lead to three results that the caller must keep apart: a voucher number,
    // 0, and nullopt.
    const int answer = AskMessage(
        u"                    اين حقوق مربوط به ماههاي قبل مي باشد\r\n            در صورت استفاده از سندهاي حسابداري قبل کليد بله\r\nو در صورت استفاده از سند حسابداري جاري کليد خير را فشار دهيد"_s,
        MsgConfirmation, MbYesNoCancel);
    if (answer == MrYes) {
        // The picker answers with text. Empty or non-numeric text converts to 0, so the test below
        // also catches a picker closed without a choice, and the salary is then dropped rather
        // than posted to voucher 0.
        const QString picked = CallFormOperation(kPickOpenVoucherOperation, {1}).toString();
        if (picked.toLongLong() <= 0) {
            ShowInfoMessage(u"شما هيچ سندي را انتخاب نکرديد و اين حقوق ثبت نگرديد"_s);
            return std::nullopt;
        }
        return picked.toLongLong();
    }
    if (answer == MrNo)
        return 0;
    // Cancel posts nothing, on either question: the user stopped the posting.
    return std::nullopt;
}

// Gate shared by the advance, the deletion and the settlement: the employee must exist, have no
// end-of-work date and be marked active. It tells the user the reason itself, so callers just
// return on false.
bool employeeMayBeChanged(const QString& code)
{
    // Read from the database at the moment of the action, not from the grid, whose rows may be
    // older than a change made elsewhere.
    const engine::ResultSet p = fetchRows(
        uR"sql(SELECT P_FWDate, P_IsActice FROM Personnel WHERE P_Code = :C)sql"_s, {{u"C"_s, code}});
    // An unknown code is refused without a message.
    if (p.isEmpty())
        return false;
    // Trimmed because a date of blanks counts as no date; a null reads as empty text and passes
    // too.
    if (!p.rows[0].value(0).toString().trimmed().isEmpty()) {
        ShowInfoMessage(u"اين پرسنل داراي تاريخ پايان کار است"_s);
        return false;
    }
    // A null flag converts to 0 and so counts as inactive.
    if (p.rows[0].value(1).toInt() == 0) {
        ShowInfoMessage(u"اين فرد جزء پرسنل فعال نمي باشد"_s);
        return false;
    }
    return true;
}

// Returns null when no main window has published itself through the hook; openPaymentVoucher()
// then shows its form without a host.
MdiHost* mdiHost()
{
    bool ok = false;
    return MdiHostHook.published() ? MdiHostHook.call(ok) : nullptr;
}

} // namespace

// Kept outside the unnamed namespace, so code beyond this unit can use the same wording. The name
// is trimmed so that padding doesn't end up between the quotation marks.
QString SalaryDeductionNoAccountText(const QString& element)
{
    return u"براي عامل کسر شونده از حقوق «%1» حسابي تعيين نشده است\rحساب اين عامل را در عوامل حقوقي تعيين کنيد تا حقوق ثبت شود"_s
        .arg(element.trimmed());
}

// Runs from the dialog to the posting in one pass: the dialog gathers month and figures, the
// voucher is settled next, and only then is the server called. Leaving at an earlier step posts
// nothing.
void TFPersonnel::salaryPosting()
{
    const QString code = currentCode();
    if (code.isEmpty() || !canPostSalary(code))
        return;
    TFP_Hoghogh_Mosaede dialog(code, TFP_Hoghogh_Mosaede::Mode::Salary, this);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    // Today's solar month is the measure for whether the chosen month is old enough to ask about
    // its voucher.
    const SolarMonth today = currentSolarMonth();
    // A voucher already chosen in the dialog is used as it is; 0 means none was chosen, and only
    // then may the question about earlier months come up.
    qint64 voucher = dialog.SelectedSanadNu;
    if (voucher == 0) {
        // Starts as a present 0, so a recent month goes on without a question.
        std::optional<qint64> chosen = 0;
        // The previous month of the same year isn't asked about, as salaries are commonly posted
        // just after the month ends. With today in month 5, month 4 gives 5 < 5 and goes straight
        // on, while month 3 gives 4 < 5 and asks. A month of an earlier year is asked about
        // whatever its number, even month 12 when today is in month 1.
        if (dialog.SelectedYear < today.year)
            chosen = voucherOfEarlierMonth();
        else if (dialog.SelectedYear == today.year && dialog.SelectedMount + 1 < today.month)
            chosen = voucherOfEarlierMonth();
        // Tests whether a value is present, not whether it is zero: 0 is a valid answer and goes
        // on to the posting, nullopt ends it.
        if (!chosen)
            return;
        voucher = *chosen;
    }
    const SalaryFigures& f = dialog.figures();
    // Wraps an amount as a Currency inside the QVariant, so it reaches the parameters without
    // passing through a floating-point number.
    const auto money = [](Currency c) { return QVariant::fromValue(c); };
    CallOutcome outcome;
    // The parameters are matched by name, so their spelling must follow the procedure. The
    // additions and deductions travel twice: as sums and as strings listing the single elements.
    // Night shift and absence are sent as 0.
    if (!post(u"Sabte_Hoghogh_Dastmozd;1"_s,
              {{u"Sg_Nu_Sanad"_s, voucher},
               {u"P_CODE"_s, code},
               {u"P_Year"_s, dialog.SelectedYear},
               {u"P_Month"_s, dialog.SelectedMount},
               {u"Note"_s, dialog.salaryNote()},
               {u"First_Hoghog"_s, money(f.baseSalary)},
               {u"Sum_Kosorat"_s, money(f.subjectDeductions)},
               {u"Sum_Ezafat"_s, money(f.subjectAdditions)},
               {u"StringOfEzafat"_s, elementString(f.postedAdditions)},
               {u"StringOfKosorat"_s, elementString(f.postedDeductions)},
               {u"SumPardakhtiForCalcInsurance"_s, money(f.insuranceBase)},
               {u"Pr_OverWork"_s, money(f.overtime)},
               {u"Pr_HolidayWork"_s, money(f.holidayWork)},
               {u"Pr_NShiftWork"_s, 0},
               {u"Pr_Absence"_s, 0},
               {u"PR_Deficit"_s, money(f.deficit)},
               {u"AgreeID"_s, dialog.AgrementId}},
              kSalaryRefusals, &outcome))
        return;
    // The list is reloaded before the message, so the new salary already stands behind it.
    loadSalaries();
    ShowInfoMessage(u"ثبت اطلاعات به درستي انجام شد"_s);
    // The return value of a successful posting is the payroll number, which is the P_ID that the
    // payslip query looks for.
    if (dialog.WithPrint)
        printPayslip(code, outcome.returnValue());
}

// Checks the permission before anything is read or shown, then the employee, then runs the dialog
// in its advance mode.
void TFPersonnel::advancePosting()
{
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_SabteMosaede)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const QString code = currentCode();
    if (code.isEmpty() || !employeeMayBeChanged(code))
        return;
    TFP_Hoghogh_Mosaede dialog(code, TFP_Hoghogh_Mosaede::Mode::Advance, this);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    CallOutcome outcome;
    // No voucher is chosen for an advance: 0 goes in, and the number of the voucher that took the
    // advance comes back in the output of the same name.
    if (!post(u"Sabte_Mosaede_Personnel;1"_s,
              {{u"Sg_Nu_Sanad"_s, 0},
               {u"P_CODE"_s, code},
               {u"Price_mosaede"_s, QVariant::fromValue(dialog.advance())},
               {u"Note_Mosaede"_s, dialog.advanceNote()}},
              kAdvanceRefusals, &outcome))
        return;
    // Tells the user both numbers, the receipt from the return value and the voucher from the
    // output, since neither was known before the posting.
    ShowInfoMessage(
        u"ثبت پرداخت مساعده به پرسنل به درستي انجام شد\r\rاين مساعده در رسيد پرداخت وجه شماره "_s +
        QString::number(outcome.returnValue()) + u"\r"_s + u"و در سند شماره "_s +
        outcome.output(u"Sg_Nu_Sanad"_s).toString() + u" ثبت شد"_s);
    refreshList();
}

// Prints one employee's part of one payroll. Both keys are needed: a payroll number alone could
// match the details of other employees, and the employee code alone every month.
void TFPersonnel::printPayslip(const QString& code, qint64 payrollId)
{
    // The inner joins give a row only when employee, detail and payroll all exist, so an empty
    // result means there is no payslip and nothing is printed.
    const engine::ResultSet person = fetchRows(uR"sql(
        SELECT P.P_Code, P.P_Name, P.P_FName, P.P_Title, D.Base_Hoghog, D.PR_OverWork, D.PR_HolidayWork,
               D.PR_Deficit, D.NM_Ezafat, D.NM_Kosorat, D.Sum_Hoghog, D.Note_Detail, R.PayRoll_Year, R.Payroll_Month
        FROM Personnel P JOIN P_Detail D ON D.P_Code = P.P_Code JOIN PayRoll R ON R.Payroll_ID = D.P_ID
        WHERE P.P_Code = :P_Code AND D.P_ID = :P_ID)sql"_s,
                                               {{u"P_Code"_s, code}, {u"P_ID"_s, payrollId}});
    if (person.isEmpty()) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    // The single elements of the salary, additions (AgentShape 0) before deductions. Having none
    // doesn't stop the print, because the heading row holds the salary itself.
    const engine::ResultSet lines = fetchRows(uR"sql(
        SELECT A.AgentID, S.Ag_Name, A.Calc_Value, A.AgentShape,
               CASE WHEN A.AgentShape = 0 THEN 'مزايا' ELSE 'کسورات' END AS Shape_Name
        FROM P_Detail_Agent A JOIN P_Detail D ON D.Id_P_Hoghogh = A.Id_P_Hoghogh
        JOIN SalaryAgent S ON S.AgentID = A.AgentID
        WHERE A.P_Code = :P_Code AND D.P_ID = :P_ID ORDER BY A.AgentShape, A.AgentID)sql"_s,
                                              {{u"P_Code"_s, code}, {u"P_ID"_s, payrollId}});
    // Each set is handed over with its name, its rows and the list of its columns that hold
    // amounts. The names must match those the template uses.
    report::PrintWithTemplate({u"fishhoghugh"_s,
                               {{u"personnel"_s,
                                 person,
                                 {u"Base_Hoghog"_s, u"PR_OverWork"_s, u"PR_HolidayWork"_s, u"PR_Deficit"_s,
                                  u"NM_Ezafat"_s, u"NM_Kosorat"_s, u"Sum_Hoghog"_s}},
                                {u"Ms_Detail"_s, lines, {u"Calc_Value"_s}}}});
}

// Reprints from the selected salary row, reading the employee from the register's header and the
// payroll number from the row.
void TFPersonnel::PrintPayslipAgainClick()
{
    const int row = selectedRow(cxGridSalaries);
    if (row < 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    printPayslip(headerText(1, u"P_Code"_s), Salaries->value(row, u"P_ID"_s).toLongLong());
}

void TFPersonnel::DeleteSalaryClick()
{
    // Deletion has a permission of its own, separate from those for posting and paying.
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_DelLastHoghogh)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const int row = selectedRow(cxGridSalaries);
    if (row < 0)
        return;
    // Taken before refreshList(), so the deletion keeps to the employee the user was looking at
    // when clicking.
    const QString code = headerText(1, u"P_Code"_s);
    refreshList();
    if (!employeeMayBeChanged(code))
        return;
    if (AskMessage(u"آيا واقعاً مايل به حذف  حقوق انتخاب شده براي شخص مورد نظر مي با شيد؟"_s, MsgWarning,
                   MbYesNo) != MrYes)
        return;
    // The predicate accepts every code, so no refusal text is produced and the switch below
    // chooses the message. Only a database error still counts as a failure. The salary is named by
    // Id_P_Hoghogh, the key that ties P_Detail to its elements, not by the P_ID used for printing.
    const auto outcome =
        CallServer({kRegisterForm,
                    u"Del_L_Hoghogh;1"_s,
                    {{u"Per_Code"_s, code}, {u"ID_P_Hoghogh"_s, Salaries->value(row, u"Id_P_Hoghogh"_s)}}},
                   Refusals<>{{}, {}, [](int) { return true; }});
    if (outcome.failed()) {
        ShowInfoMessage(databaseErrorText(outcome));
        return;
    }
    switch (outcome.returnValue()) {
    case server::payroll::SalaryDeleted:
        refreshList();
        ShowInfoMessage(u" حقوق پرسنل به درستي حذف شد"_s);
        break;
    // A final voucher keeps its salary; the procedure returns the voucher's number in M_Num so the
    // user can find it.
    case server::payroll::SalaryInFinalVoucher:
        ShowInfoMessage(
            u"سندي كه حقوق پرسنل در آن ثبت شده است قطعي شده و  حقوق پرسنل قابل حذف نمي باشد\rشماره سند :"_s +
            outcome.output(u"M_Num"_s).toString());
        break;
    case server::payroll::SalaryNotFound:
        ShowInfoMessage(u"هيچ حقوقي براي پرسنل ثبت نشده است"_s);
        break;
    case server::payroll::SalaryYearClosed:
        ShowInfoMessage(u"سال مالي بسته شده است و امکان حذف وجود ندارد"_s);
        break;
    default:
        ShowInfoMessage(u"خطا در حذف  حقوق پرسنل"_s);
        break;
    }
    // Reached after every answer of the procedure, refusals too, so the list shows what the
    // database now holds.
    loadSalaries();
}

// Ends an employee's work. The checks run from the cheapest to the most final: permission,
// contract, state of the employee, the dialog and last an explicit confirmation.
void TFPersonnel::settlement()
{
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_PayaneKar)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    const engine::ResultSet p =
        fetchRows(uR"sql(SELECT P_LastAgreeID FROM Personnel WHERE P_Code = :C)sql"_s, {{u"C"_s, code}});
    // Without a last contract there is nothing to settle or shorten, so the user is pointed to
    // deleting the employee's record instead. This comes before employeeMayBeChanged(), so its
    // message wins when both would apply.
    if (p.isEmpty() || p.rows[0].value(0).isNull()) {
        ShowInfoMessage(u"براي پرسنل مورد نظر قراردادي ثبت نشده است. بهتر است اطلاعات او را حذف نماييد"_s);
        return;
    }
    if (!employeeMayBeChanged(code))
        return;
    TFP_Finish dialog(code, this);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    if (AskMessage(u"آيا شما مطمئن به اتمام کار اين پرسنل هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // Success here is exactly SettlementPosted, unlike the other postings, where a number above
    // zero is returned. Any other code is a refusal, with the general text if the table doesn't
    // list it.
    const Refusals<> refusals{
        {{server::payroll::SettlementNoPayableHeading, u"سرفصل حقوق پرداختني براي سيستم تعريف نشده است"_s},
         {server::payroll::SettlementNoExpenseHeading, u"سرفصل هزينه حقوق براي سيستم تعريف نشده است"_s},
         {server::payroll::SettlementNoPayableAccount,
          u"براي اين پرسنل در سرفصل حقوق پرداختني کد ايجاد نشده است"_s},
         {server::payroll::SettlementNoExpenseAccount,
          u"براي اين پرسنل در سرفصل هزينه حقوق کد ايجاد نشده است"_s},
         {server::payroll::SettlementBadInput, u"خطاي ثبت در سند حسابداري"_s}},
        u"خطاي ثبت در سند حسابداري"_s,
        [](int code) { return code == server::payroll::SettlementPosted; }};
    // One transaction posts the total, shortens the contract and ends the work: a refusal changes nothing.
    if (!post(u"Sabte_Hoghogh_Personnel;1"_s, dialog.params(), refusals))
        return;
    // The settlement touches salaries, the contract and the employee, so all three views are read
    // again.
    loadSalaries();
    loadContracts();
    refreshList();
    // Only a total posts anything: a settlement of nothing shortens the contract without a message.
    if (dialog.total() > Currency())
        ShowInfoMessage(u"ثبت اطلاعات به درستي انجام شد"_s);
}

// Opens the payment voucher form with the given account as the other side. True means the form was
// shown, not that a payment was saved: the form isn't modal and the user goes on working in it.
bool TFPersonnel::openPaymentVoucher(const QString& account)
{
    if (!CheckMoneyAccounts())
        return false;
    MdiHost* host = mdiHost();
    // Only one voucher form may be open, because its call settings lie in the single shared
    // ResidVajhCall. An open one is brought forward and the settings are left untouched, as this
    // test comes before they are written.
    if (host) {
        if (QWidget* open = host->find(u"FResidVajh"_s)) {
            host->bringForward(open);
            ShowInfoMessage(u"در آن واحد شما نميتوانيد بطور همزمان از دريافت و پرداخت وجه استفاده نماييد"_s);
            return false;
        }
    }
    // The form is created by class name and gets no arguments besides its parent, so the kind of
    // voucher and the account travel through shared state, which must be filled before the form is
    // created.
    if (FDM1)
        FDM1->Selected_ResidVajh_Kind = R_PV;
    ResidVajhCall.Nu_CalledForm = -1;
    ResidVajhCall.TmpSerry_CallForm = -1;
    ResidVajhCall.RV_CFAF = A_Yes;
    ResidVajhCall.RV_CFK = CF_Another;
    ResidVajhCall.RV_TK = CRT_AccCode;
    ResidVajhCall.TRV_AccCode = account;
    // Cleared so that a value left by an earlier call doesn't go along with this account.
    ResidVajhCall.TRV_GuyCode.clear();
    ResidVajhCall.Nu_SavedVajh = 0;
    QWidget* form = CreateFormOrSayUnavailable(u"TFResidVajh"_s, host ? host->mainForm() : nullptr);
    if (!form)
        return false;
    // The voucher form belongs to the register: it closes with it.
    connect(this, &QObject::destroyed, form, &QWidget::close);
    if (host) {
        host->add(form);
        host->show(form);
    } else {
        form->show();
    }
    return true;
}

// Finds the employee's own account under the salaries payable heading and opens the voucher form
// on it. The payment itself is entered there.
void TFPersonnel::salaryPayment()
{
    if (!CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_PardakhteHoghogh)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    // A missing data module and a blank setting end alike in an empty heading and the same
    // message.
    const QString heading = FDM2 ? FDM2->Acc_HoghooghPardakti.trimmed() : QString();
    if (heading.isEmpty()) {
        ShowInfoMessage(
            u"براي استفاده از اين قسمت ابندا بايد سرفصل هزينه حقوق پرسنل را ايجاد و به ييتم معرفي نماييد\r\rبراي ايجاد سرفصلها از قسمت تعريف و اصلاح کدهاي حسابداري استفاده نماييد\rدر قسمت تنظيمات ، سرفصلهاي ايجاد شده را به سيستم معرفي نماييد"_s);
        return;
    }
    // value(0) on an empty list gives an empty row and then a null value, so an employee without
    // an account under this heading yields empty text, not an access out of range.
    const QString account =
        fetchRows(uR"sql(SELECT Acc_Code FROM Personnel_Acc WHERE Personnel_Code = :C AND P_Code = :H)sql"_s,
                  {{u"C"_s, code}, {u"H"_s, heading}})
            .rows.value(0)
            .value(0)
            .toString()
            .trimmed();
    if (account.isEmpty()) {
        ShowInfoMessage(u"براي پرسنل مورد نظر کد حسابداري در سرفصل هزينه حقوق پرسنل تعريف نشده است"_s);
        return;
    }
    openPaymentVoucher(account);
}

// Shows the insurance account with its balance first, and opens the voucher form only when the
// user accepts.
void TFPersonnel::insurancePayment()
{
    if (!CurrentAccess.F_PayInsurance) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    TFShareForm form(FDM1 ? FDM1->MSConnection1 : nullptr, this);
    form.setWindowTitle(u"پرداخت مبلغ حق بيمه"_s);
    auto& page = form.selectPage<Tb_PayInsurance>();
    // The left join keeps the account code even when the chart of accounts has no name for it.
    const engine::ResultSet account = fetchRows(uR"sql(
        SELECT H.Acc_BimePardakhti, A.Acc_Name FROM AutoHesab H
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Acc_BimePardakhti)sql"_s);
    const QString code = account.rows.value(0).value(0).toString().trimmed();
    // COALESCE turns the sums of an account without entries into 0 instead of null, so the balance
    // is zero.
    const engine::ResultSet sums = fetchRows(uR"sql(
        SELECT COALESCE(SUM(Bedeh), 0), COALESCE(SUM(Bestan), 0) FROM Sanad WHERE Acc_Code = :A)sql"_s,
                                             {{u"A"_s, code}});
    const Currency debit = Currency::fromRaw(sums.rows.value(0).value(0).toLongLong());
    const Currency credit = Currency::fromRaw(sums.rows.value(0).value(1).toLongLong());
    // Debits and credits are netted into one amount and the side it stands on, shown in separate
    // boxes.
    const AccountBalance balance = balanceOf(debit, credit);
    page.Cx_AccCode->setText(code);
    page.Cx_AccName->setText(account.rows.value(0).value(1).toString());
    page.Cx_Mande->setText(balance.amount.formatGrouped());
    page.Cx_Tash->setText(balance.side);
    if (form.showModal() != MrShareAccept)
        return;
    openPaymentVoucher(code);
}

void TFPersonnel::insuranceBook()
{
    // The account book opener tests FR_BillInsurace and takes the insurance-payable account.
    CallFormOperation(u"OpenAccountBook"_s, {QString(), 1});
}

} // namespace payroll
