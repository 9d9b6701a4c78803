// The salary road in the running program: the register's employee with a monthly contract of last year;
// "محاسبه و ثبت حقوق ماهيانه" posts Farvardin with "ثبت و چاپ فيش حقوقي" (a new voucher for an earlier
// year) and the voucher opens in the editor; "پرداخت وجه (پرداخت حقوق)" opens the payment form at the
// employee's salaries-payable account, and the net paid leaves that account at 0; an advance is paid from
// the settings' account; the settlement on Farvardin's last day ends the contract and the work.

#include "ProgramRoad.h"

#include "core/access/UAccess.h"
#include "core/data/DocumentKinds.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "payroll/PayrollData.h"
#include "payroll/UP_Finish.h"
#include "payroll/UP_Hoghogh_Mosaede.h"
#include "payroll/UPersonnel.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/VoucherProcedures.h"
#include "shell/UMain.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Drives one employee from hiring to leaving through the real forms and procedures, and checks the
// ledger between stages. Clicks on the register open modal dialogs, which one callback fills in
// and saves. The other dialogs fall through to the base class's handler, which keeps their texts
// for the checks. The stages share one database and build on each other: the payment clears what
// the salary posted, the advance starts from that zero, and the settlement expects the month to be
// already paid, so their order matters.
class SalaryRoad : public roadtest::ProgramRoad
{
};

TEST_F(SalaryRoad, ASalaryItsPaymentAnAdvanceAndTheSettlement)
{
    QStringList messages;
    const payroll::SolarMonth now = payroll::currentSolarMonth();
    // Last year, so that the contract's six months are over on whatever day the test runs.
    const int year = now.year - 1;
    const auto forms = [&](QDialog& d) -> std::optional<int> {
        if (auto* salary = qobject_cast<payroll::TFP_Hoghogh_Mosaede*>(&d)) {
            // One form class serves both salary and advance, so its mode has to be asked before
            // its fields are filled.
            if (salary->mode() == payroll::TFP_Hoghogh_Mosaede::Mode::Advance) {
                salary->EdAdvance->setText(u"2000000"_s);
                salary->SaveClick();
                return salary->result();
            }
            // The contract runs from month 1 to the end of month 6, all of it past, which gives
            // six months to choose from. Index 0 is Farvardin.
            EXPECT_EQ(salary->LbMonths->count(), 6);
            salary->checkMonth(0);
            salary->SaveAndPrintClick();
            return salary->result();
        }
        if (auto* finish = qobject_cast<payroll::TFP_Finish*>(&d)) {
            finish->M_FINISH->setText(payroll::solarDateText(year, 1, 31));
            // The proposal depends on the finishing date, so it is asked for only after the date
            // is set.
            finish->propose();
            EXPECT_EQ(finish->E_MANDE->text(), u"0"_s) << "Farvardin is paid: nothing proposed";
            finish->Ch_NotActive->setChecked(true);
            finish->SaveClick();
            return finish->result();
        }
        const QString text = roadtest::dialogMessage(d);
        // These two questions are answered here and return early, so their texts never reach
        // `messages`.
        if (text.contains(u"اين حقوق مربوط به ماههاي قبل مي باشد"_s))
            return int(MrNo);
        if (text.contains(u"آيا شما مطمئن به اتمام کار اين پرسنل هستيد؟"_s))
            return int(MrYes);
        // No value means "not mine": the handler in startWithNewCompany then records the dialog's
        // text and closes it. The success messages checked below arrive this way.
        return std::nullopt;
    };
    // The handler installed by this call stays on the runner afterwards, so `forms` also answers
    // the dialogs opened by the later clicks.
    TMainForm* main = startWithNewCompany(u"فروشگاه حقوق"_s, u"Salary"_s, u"Salary-1405"_s, messages, forms);
    ASSERT_NE(main, nullptr);
    engine::Connection& db = FDM1->MSConnection1->engineConnection();
    const auto made =
        db.call(u"New_Personnel;1"_s, {{u"P_CODE"_s, u"1"_s},
                                       {u"P_NAME"_s, u"کريمي"_s},
                                       {u"P_EDATE"_s, payroll::solarDateText(year, 1, 1)},
                                       {u"P_SalaryRate"_s, Currency::fromUnits(9'000'000).raw()},
                                       {u"P_S_TAAHOL"_s, 1},
                                       {u"P_Sex"_s, 1},
                                       {u"P_S_TIMESHIFT"_s, false},
                                       {u"P_IsActive"_s, true},
                                       {u"P_LastWorkStatus"_s, 1000},
                                       {u"P_ChildNo"_s, 0},
                                       {u"P_IsMarketMan"_s, false},
                                       {u"P_IsMessenger"_s, false}});
    ASSERT_EQ(made.returnValue, 1);
    // The code is read back from the procedure's output and used from here on, rather than
    // assuming the "1" that was passed in.
    const QString code = made.output(u"P_CODE"_s).toString();
    db.exec(uR"sql(INSERT INTO P_JobType (Job_ID, Job_Name, baseSalary) VALUES (1000, 'فروشنده', 0))sql"_s);
    // The contract is written straight into its table. It names job 1000, inserted just above, and
    // ends on day 31 because the first six solar months have 31 days.
    db.exec(uR"sql(INSERT INTO P_Agreement (AgreeID, Ag_Num, P_Code, Ag_Type, StartDate, EndDate, JobType,
            PaySalaryType, BaseSalaryKind, PaySalaryInKind, WorkTimeInKind, PayForOneHour, InsuranceAble,
            InsurancePercent, InsurancePercentKarfarma)
        VALUES (1, 100001, :C, 1002, :S, :E, 1000, 1000, 'M', :W, 440, :H, 1, 7, 23))sql"_s,
            {{u"C"_s, code},
             {u"S"_s, payroll::solarDateText(year, 1, 1)},
             {u"E"_s, payroll::solarDateText(year, 6, 31)},
             {u"W"_s, Currency::fromUnits(9'000'000).raw()},
             {u"H"_s, Currency::fromUnits(40'909).raw()}});
    // Points the employee at the contract, which was inserted without going through a form that
    // could do so.
    db.exec(uR"sql(UPDATE Personnel SET P_LastAgreeID = 1 WHERE P_Code = :C)sql"_s, {{u"C"_s, code}});

    main->action(u"NewPersonell"_s)->trigger();
    QCoreApplication::processEvents();
    auto* reg = qobject_cast<payroll::TFPersonnel*>(main->FindMdiForm(u"FPersonnel"_s));
    ASSERT_NE(reg, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(reg->selectCode(code));

    // The salary: 31 days of 300,000 = 9,300,000; insurance 7% of it.
    messages.clear();
    // The click returns only after the dialogs it opened have been answered, so messages and
    // tables can be checked at once.
    reg->entry(u"محاسبه و ثبت حقوق ماهيانه"_s)->click();
    EXPECT_TRUE(messages.contains(u"ثبت اطلاعات به درستي انجام شد"_s))
        << messages.join(u" | "_s).toStdString();
    // 9,300,000 - 651,000 = 8,649,000 units. The raw value is 10,000 times that, 86,490,000,000,
    // too large for 32 bits, hence the 64-bit reads.
    const qint64 net = Currency::fromUnits(9'300'000 - 651'000).raw();
    ASSERT_EQ(db.scalar(uR"sql(SELECT Sum_Hoghog FROM P_Detail)sql"_s).toLongLong(), net)
        << messages.join(u" | "_s).toStdString();
    const QString payable =
        db.scalar(
              uR"sql(SELECT Acc_Code FROM Personnel_Acc WHERE Personnel_Code = :C AND P_Code = '20020001')sql"_s,
              {{u"C"_s, code}})
            .toString();
    ASSERT_FALSE(payable.isEmpty());
    // Debit minus credit in raw currency: negative while the company owes the employee, positive
    // when the employee owes the company.
    const auto balance = [&db](const QString& account) {
        return db
            .scalar(uR"sql(SELECT Bedeh - Bestan FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                    {{u"A"_s, account}})
            .toLongLong();
    };
    EXPECT_EQ(balance(payable), -net);
    // Its voucher in the editor.
    const int voucher =
        db.scalar(uR"sql(SELECT H.M_Num FROM HeadS H JOIN PayRoll R ON R.Payroll_S_A_Num = H.A_Num)sql"_s)
            .toInt();
    ASSERT_GT(voucher, 0);
    CallFormOperation(u"ShowVoucherInEditor"_s, {voucher});
    QCoreApplication::processEvents();
    EXPECT_NE(main->FindMdiForm(u"FSanad"_s), nullptr);

    // The payment form opens at the employee's account; the net paid from a funded cash box.
    CurrentAccess.F_Personnel.insert(TypePersonnelForm::P_PardakhteHoghogh);
    messages.clear();
    reg->entry(u"پرداخت وجه (پرداخت حقوق)"_s)->click();
    QCoreApplication::processEvents();
    QWidget* payment = main->FindMdiForm(u"FResidVajh"_s);
    ASSERT_NE(payment, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(ResidVajhCall.TRV_AccCode, payable);
    // Only the form's opening is checked here; the payment itself is made below through the
    // procedures.
    payment->close();
    // A cash box account with money in it.
    const QString box = u"1001000100001"_s;
    ASSERT_EQ(db.call(u"New_Acc_Code;1"_s, {{u"Acc_Code"_s, box},
                                            {u"Acc_Name"_s, u"صندوق"_s},
                                            {u"Can_Child"_s, false},
                                            {u"ReadOnly"_s, false},
                                            {u"L_Bedeh"_s, 0},
                                            {u"L_Bestan"_s, 0}})
                  .output(u"Message"_s)
                  .toInt(),
              server::accounts::AccountCreated);
    // Two equal lines on opposite sides keep the voucher balanced. The 20,000,000 covers the net
    // pay of 8,649,000 and the later advance of 2,000,000, leaving 9,351,000.
    ASSERT_GT(server::accounts::postVoucher(
                  db, {{box, false, Currency::fromUnits(20'000'000).raw(), u"موجودي"_s},
                       {u"30010001"_s, true, Currency::fromUnits(20'000'000).raw(), u"سرمايه"_s}}),
              0);
    // A payment is first built as a temporary document: this id ties together its line, its header
    // and the final issue, so it must be obtained first.
    const qint64 tmp = db.call(u"New_TmpH_Pardakhte_Vajh;1"_s).returnValue;
    const QString today = QDateTime::currentDateTime().toString(Qt::ISODate);
    ASSERT_EQ(db.call(u"N_TmpVajh_Record;1"_s, {{u"V_Id"_s, tmp},
                                                {u"V_kind"_s, u"0"_s},
                                                {u"V_Price"_s, net},
                                                {u"V_Date"_s, today},
                                                {u"Se_Acc"_s, box},
                                                {u"Dt_Acc"_s, payable}})
                  .returnValue,
              1);
    ASSERT_EQ(db.call(u"Set_TmpHVajh;1"_s,
                      {{u"Id_Vajh"_s, tmp}, {u"Acc_TarafHesab"_s, payable}, {u"Tarikh_Vajh"_s, today}})
                  .returnValue,
              1);
    ASSERT_EQ(
        db.call(u"Sodore_vajh_Pardakhtee;1"_s, {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}})
            .returnValue,
        1);
    // The payment debits the account by exactly what the salary credited: -8,649,000 + 8,649,000 =
    // 0.
    EXPECT_EQ(balance(payable), 0);

    // An advance from the settings' paying account.
    db.exec(uR"sql(UPDATE AutoHesab SET Acc_PayMosaede = :A)sql"_s, {{u"A"_s, box}});
    CurrentAccess.F_Personnel.insert(TypePersonnelForm::P_SabteMosaede);
    messages.clear();
    reg->entry(u"پرداخت مساعده به پرسنل"_s)->click();
    // Searches inside each message, while the list's own `contains`, used for the salary, matches
    // only a whole text.
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const QString& m) {
        return m.contains(u"ثبت پرداخت مساعده به پرسنل به درستي انجام شد"_s);
    })) << messages.join(u" | "_s).toStdString();
    // The account stood at 0, so the advance alone leaves it 2,000,000 in debit.
    EXPECT_EQ(balance(payable), Currency::fromUnits(2'000'000).raw());

    // The settlement on Farvardin's last day: nothing more to pay, so nothing posted and no success told;
    // the contract and the work end.
    CurrentAccess.F_Personnel.insert(TypePersonnelForm::P_PayaneKar);
    messages.clear();
    reg->entry(u"پايان قرارداد پرسنل"_s)->click();
    EXPECT_FALSE(messages.contains(u"ثبت اطلاعات به درستي انجام شد"_s))
        << messages.join(u" | "_s).toStdString();
    // The contract was entered to end on 31 of month 6; the settlement has brought that forward to
    // the finishing date.
    EXPECT_EQ(db.scalar(uR"sql(SELECT EndDate FROM P_Agreement WHERE AgreeID = 1)sql"_s).toString(),
              payroll::solarDateText(year, 1, 31));
    // The employee was created as active, so the 0 comes from the settlement, where Ch_NotActive
    // was ticked.
    EXPECT_EQ(
        db.scalar(uR"sql(SELECT P_IsActice FROM Personnel WHERE P_Code = :C)sql"_s, {{u"C"_s, code}}).toInt(),
        0);
    reg->handleKey(Qt::Key_Escape, {});
}

} // namespace
