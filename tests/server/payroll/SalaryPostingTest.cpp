// The salary, advance and settlement postings on both engines: the voucher of a salary against a hand
// table, every refusal leaving nothing written, a second workstation posting the same month, a deletion
// giving the books back, the advance's money voucher and the settlement's contract end.

#include "server/payments/PaymentsFixture.h"

#include "base/SalaryArithmetic.h"
#include "server/payroll/PayrollServer.h"
#include "server/payroll/SalaryPosting.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::payroll;

namespace
{

// The books as a list of every account's turnover, the vouchers and the payroll rows.
struct Books {
    // One entry per row read, its cells joined by a bar after a label for the query, so two
    // snapshots are equal only when the same rows come in the same order.
    QStringList lines;
    bool operator==(const Books&) const = default;
};

// A test usually takes month(), lets computeSalary turn it into figures, packs those with
// salaryParams() and sends them with postSalary(); books() before and after shows what the server
// wrote. The contract is described twice, as a row by addContract() and as a struct by month(),
// and the two must stay in step: the posting refuses a base salary that is not the contract's. A
// change of wage, rates or insurance in one place has to be made in the other.
class SalaryPostingTest : public PaymentsFixture
{
public:
    static inline const QString kEmployee = u"100001"_s;
    static inline const QString kDeductionAccount = u"20010009"_s;

    // The base SetUp comes first because the inserts below use db. The employee comes before the
    // contract, since addContract() also updates the employee's row, and job type 1000 is the one
    // the contract refers to.
    void SetUp() override
    {
        PaymentsFixture::SetUp();
        addEmployee(kEmployee);
        db->exec(
            uR"sql(INSERT INTO P_JobType (Job_ID, Job_Name, baseSalary) VALUES (1000, 'فروشنده', 0))sql"_s);
        // Contract number 1 is also the default agreement of salaryParams(), so a changed number
        // here would make the default postings name a contract that is not there.
        contractId = addContract(kEmployee, 1);
        // The name contains an ampersand, the character that also opens an element in a string
        // such as "&10002|1000000|x", so postings of the fixture's month cover a name with that
        // character in it.
        addition = addAgent(u"حق مسکن & خواربار"_s, 0, {}, true);
        deduction = addAgent(u"قسط وام"_s, 1, kDeductionAccount, false);
    }

    // The code is made part of the name because names must be unique as well as codes; a second
    // employee with a fixed name would hit the index on names.
    void addEmployee(const QString& code)
    {
        db->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_EDate, P_IsActice, P_SalaryRate)
            VALUES (:C, :N, '1403/01/01', 1, 31000000))sql"_s,
                 {{u"C"_s, code}, {u"N"_s, u"کارمند "_s + code}});
    }
    // The number serves as AgreeID and, raised by 100000, as Ag_Num: 1 gives 100001. It must
    // therefore differ for each contract a test adds. The default dates run from the first day of
    // month 7 to the end of month 12, which decides the months a test may post.
    qint64 addContract(const QString& code, int number, const QString& start = u"1403/07/01"_s,
                       const QString& end = u"1403/12/30"_s, int insured = 1)
    {
        db->exec(
            uR"sql(INSERT INTO P_Agreement (AgreeID, Ag_Num, P_Code, Ag_Type, StartDate, EndDate, JobType,
                PaySalaryType, BaseSalaryKind, PaySalaryInKind, WorkTimeInKind, PayForOneHour,
                InsuranceAble, InsurancePercent, InsurancePercentKarfarma)
            VALUES (:Id, :Num, :C, 1002, :S, :E, 1000, 1000, 'M', :W, 440, :H, :I, 7, 23))sql"_s,
            {{u"Id"_s, number},
             {u"Num"_s, 100000 + number},
             {u"C"_s, code},
             {u"S"_s, start},
             {u"E"_s, end},
             {u"W"_s, units(9'000'000)},
             {u"H"_s, units(40'909)},
             {u"I"_s, insured}});
        // The employee's row points at the contract added last, so a second contract for the same
        // employee would replace the first as the current one.
        db->exec(uR"sql(UPDATE Personnel SET P_LastAgreeID = :A WHERE P_Code = :C)sql"_s,
                 {{u"A"_s, number}, {u"C"_s, code}});
        return number;
    }
    // Type 0 is an addition and 1 a deduction. Ids count up from 10001, so SetUp's addition is
    // 10001 and its deduction 10002. An empty account is stored as NULL, not as an empty string.
    int addAgent(const QString& name, int type, const QString& account, bool insurable)
    {
        const int id = 10001 + agents++;
        db->exec(
            uR"sql(INSERT INTO SalaryAgent (AgentID, Ag_Name, Ag_LName, Ag_Type, Ag_AccCode, EffectedByIssiue)
            VALUES (:Id, :N, :L, :T, :A, :I))sql"_s,
            {{u"Id"_s, id},
             {u"N"_s, name},
             {u"L"_s, u"{%1}"_s.arg(id)},
             {u"T"_s, type},
             {u"A"_s, account.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(account)},
             {u"I"_s, insurable ? 1 : 0}});
        return id;
    }

    // The month of the fixture's contract as the dialog computes it: a 9,000,000 monthly wage, an
    // insurable addition of 1,000,000 and a deduction of 500,000, no work row.
    payroll::SalaryMonth month(int m = 7) const
    {
        // Must describe the same contract as the row of addContract(): the 700 and 2300 basis
        // points here are the 7 and 23 percent there.
        payroll::SalaryMonth s;
        s.contract.kind = u'M';
        s.contract.wage = Currency::fromUnits(9'000'000);
        s.contract.hourly = Currency::fromUnits(40'909);
        s.contract.insured = true;
        s.contract.employeeBasisPoints = 700;
        s.contract.employerBasisPoints = 2300;
        // Months 1 to 6 of the Solar Hijri year have 31 days. The later ones count 30 here, which
        // fits the twelfth month too in a leap year such as 1403.
        s.daysInMonth = m <= 6 ? 31 : 30;
        s.additions = {{addition, Currency::fromUnits(1'000'000), u"حق مسکن & خواربار"_s, false, true}};
        s.deductions = {{deduction, Currency::fromUnits(500'000), u"قسط وام"_s, false, false}};
        return s;
    }
    // A voucher of 0 asks the server to open a new one; another number posts into that voucher.
    // The sums travel beside the element strings they belong to, and the server refuses the call
    // when the two disagree, so a test that changes one without the other gets SalaryBadInput.
    engine::Params salaryParams(const payroll::SalaryFigures& f, int m = 7, qint64 voucher = 0,
                                const QString& code = kEmployee, qint64 agreement = 1) const
    {
        const auto money = [](Currency c) { return QVariant::fromValue(c); };
        return {{u"Sg_Nu_Sanad"_s, voucher},
                {u"P_CODE"_s, code},
                {u"P_Year"_s, 1403},
                {u"P_Month"_s, m},
                {u"Note"_s, u"ثبت حقوق مهر 1403"_s},
                {u"First_Hoghog"_s, money(f.baseSalary)},
                {u"Sum_Kosorat"_s, money(f.subjectDeductions)},
                {u"Sum_Ezafat"_s, money(f.subjectAdditions)},
                {u"StringOfEzafat"_s, payroll::elementString(f.postedAdditions)},
                {u"StringOfKosorat"_s, payroll::elementString(f.postedDeductions)},
                {u"SumPardakhtiForCalcInsurance"_s, money(f.insuranceBase)},
                {u"Pr_OverWork"_s, money(f.overtime)},
                {u"Pr_HolidayWork"_s, money(f.holidayWork)},
                {u"Pr_NShiftWork"_s, 0},
                {u"Pr_Absence"_s, 0},
                {u"PR_Deficit"_s, money(f.deficit)},
                {u"AgreeID"_s, agreement}};
    }
    engine::ProcResult postSalary(const engine::Params& p, engine::Connection* on = nullptr)
    {
        return (on ? *on : *db).call(u"Sabte_Hoghogh_Dastmozd;1"_s, p);
    }

    // In Personnel_Acc the employee is in Personnel_Code, while P_Code holds the heading the
    // account was opened under. The result is empty when the employee has no account there, which
    // the tests use to show that a refusal opened none.
    QString employeeAccount(const QString& heading, const QString& code = kEmployee)
    {
        return db
            ->scalar(
                uR"sql(SELECT Acc_Code FROM Personnel_Acc WHERE Personnel_Code = :C AND P_Code = :H)sql"_s,
                {{u"C"_s, code}, {u"H"_s, heading}})
            .toString();
    }

    // Each query has a full enough ORDER BY to make snapshots comparable, and its label keeps rows
    // of different tables apart, as in "payroll|1|7". Two things stay outside: accounts without
    // turnover, so a newly opened account does not show, and the H_Vajh table. Tests that care
    // about those check them separately.
    Books books()
    {
        Books b;
        for (const auto& [sql, what] :
             {std::pair{uR"sql(SELECT Acc_Code, Bedeh, Bestan FROM Accounting_Code
                               WHERE Bedeh <> 0 OR Bestan <> 0 ORDER BY Acc_Code)sql"_s,
                        "turnover"},
              std::pair{uR"sql(SELECT A_Num, T_BEDEH, T_BESTAN FROM HeadS ORDER BY A_Num)sql"_s, "vouchers"},
              std::pair{
                  uR"sql(SELECT Num, Acc_Code, Bedeh, Bestan FROM Sanad ORDER BY Num, Acc_Code, Bedeh)sql"_s,
                  "lines"},
              std::pair{uR"sql(SELECT Payroll_ID, Payroll_Month FROM PayRoll ORDER BY Payroll_ID)sql"_s,
                        "payroll"},
              std::pair{uR"sql(SELECT Id_P_Hoghogh, Sum_Hoghog FROM P_Detail ORDER BY Id_P_Hoghogh)sql"_s,
                        "details"},
              std::pair{uR"sql(SELECT Id_P_Hoghogh, AgentID FROM P_Detail_Agent ORDER BY 1, 2)sql"_s,
                        "elements"},
              std::pair{uR"sql(SELECT COUNT(*) FROM LinkNumber WHERE ID_P_Hoghogh IS NOT NULL)sql"_s,
                        "links"},
              std::pair{uR"sql(SELECT AgreeID, EndDate FROM P_Agreement ORDER BY AgreeID)sql"_s, "contracts"},
              std::pair{uR"sql(SELECT P_Code, P_FWDate, P_IsActice FROM Personnel ORDER BY P_Code)sql"_s,
                        "personnel"}})
            for (const engine::Row& r : db->query(sql).rows) {
                QStringList cells{QString::fromLatin1(what)};
                for (const QVariant& v : r)
                    cells << v.toString();
                b.lines << cells.join(u'|');
            }
        return b;
    }

    // Reads the first value as an integer, with NULL as 0. Money columns come back in the scaled
    // form that units() yields, so amounts are compared with units(8'800'000) and not with the
    // bare number.
    qint64 scalar(const QString& sql, const engine::Params& p = {})
    {
        return db->scalar(sql, p).toLongLong();
    }

    qint64 contractId = 0;
    // The first two hold element ids given out by addAgent(), not amounts; agents counts the
    // elements added so far and produces the next id.
    int addition = 0, deduction = 0, agents = 0;
};

TEST_P(SalaryPostingTest, TheVoucherOfASalaryIsTheHandTable)
{
    const payroll::SalaryFigures f = payroll::computeSalary(month());
    // By hand: 30 days of 300,000; insurance base 300,000 x 30 + 1,000,000 = 10,000,000 (7% and 23%).
    EXPECT_EQ(f.baseSalary, Currency::fromUnits(9'000'000));
    EXPECT_EQ(f.insuranceBase, Currency::fromUnits(10'000'000));
    EXPECT_EQ(f.employeeInsurance, Currency::fromUnits(700'000));
    // The additions raise the pay and both the employee's share and the deduction lower it:
    // 9,000,000 + 1,000,000 - 700,000 - 500,000 = 8,800,000.
    EXPECT_EQ(f.net, Currency::fromUnits(8'800'000));

    const engine::ProcResult r = postSalary(salaryParams(f));
    // A positive return value is the id of the new payroll row, used below to find its details and
    // links. A refusal gives one of the Salary codes instead, so the test stops here when there is
    // no id to follow.
    ASSERT_GT(r.returnValue, 0);
    const qint64 id = r.returnValue;
    // These accounts are opened for the employee by the posting itself, so they can be looked up
    // only after it.
    const QString expense = employeeAccount(u"60010007"_s);
    const QString employer = employeeAccount(u"60010008"_s);
    const QString payable = employeeAccount(u"20020001"_s);
    ASSERT_FALSE(expense.isEmpty());
    ASSERT_FALSE(employer.isEmpty()) << "the employer's heading gets the employee's account on first use";
    // The voucher lines carry no payroll id of their own; LinkNumber ties the salary to them
    // through LinkId and Act_Code.
    const engine::ResultSet lines = db->query(uR"sql(
        SELECT S.Acc_Code, S.Bedeh, S.Bestan FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
        WHERE L.ID_P_Hoghogh = :Id ORDER BY S.Acc_Code)sql"_s,
                                              {{u"Id"_s, id}});
    // Keyed by account, so the comparison does not depend on line order, and an account that is
    // missing or not expected fails it as surely as a wrong amount.
    QMap<QString, std::pair<qint64, qint64>> got;
    for (const engine::Row& row : lines.rows)
        got[row[0].toString()] = {row[1].toLongLong(), row[2].toLongLong()};
    // Both sides add up to 12,300,000: debits of 10,000,000 + 2,300,000 against credits of
    // 3,000,000 + 500,000 + 8,800,000. The 3,000,000 is the employee's 700,000 together with the
    // employer's 2,300,000.
    const QMap<QString, std::pair<qint64, qint64>> hand{
        {expense, {units(10'000'000), 0}},        // net + employee's share + the deduction with an account
        {employer, {units(2'300'000), 0}},        // the employer's share
        {u"20020003"_s, {0, units(3'000'000)}},   // both shares payable
        {kDeductionAccount, {0, units(500'000)}}, // the deduction on its own account
        {payable, {0, units(8'800'000)}}};        // the net owed to the employee
    EXPECT_EQ(got, hand);
    // The history agrees with the payslip: the elements as posted and the net.
    EXPECT_EQ(scalar(uR"sql(SELECT Sum_Hoghog FROM P_Detail WHERE Id_P_Hoghogh = :Id)sql"_s, {{u"Id"_s, id}}),
              units(8'800'000));
    // P_Detail carries the payroll id in P_ID as well, the column the settlement test joins on.
    EXPECT_EQ(db->scalar(uR"sql(SELECT P_ID FROM P_Detail WHERE Id_P_Hoghogh = :Id)sql"_s, {{u"Id"_s, id}})
                  .toLongLong(),
              id);
    EXPECT_EQ(
        scalar(
            uR"sql(SELECT Calc_Value FROM P_Detail_Agent WHERE Id_P_Hoghogh = :Id AND AgentShape = 0)sql"_s,
            {{u"Id"_s, id}}),
        units(1'000'000));
    EXPECT_GT(
        scalar(uR"sql(SELECT Payroll_S_A_Num FROM PayRoll WHERE Payroll_ID = :Id)sql"_s, {{u"Id"_s, id}}), 0);
    // Posting into that voucher again, another month: the same voucher gets the lines.
    const qint64 voucher = r.output(u"Sg_Nu_Sanad"_s).toLongLong();
    // Month 8 is used because month 7 is already paid and would be refused whatever the voucher.
    const engine::ProcResult second = postSalary(salaryParams(payroll::computeSalary(month(8)), 8, voucher));
    ASSERT_GT(second.returnValue, id);
    EXPECT_EQ(second.output(u"Sg_Nu_Sanad"_s).toLongLong(), voucher);
    // Counts the vouchers whose two totals differ; after two postings into one header its totals
    // must still balance.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE T_BEDEH <> T_BESTAN)sql"_s), 0);
}

// A deduction is never netted into the expense: without an account the posting is refused with the
// element named, and once the element has one the voucher credits it the whole instalment.
TEST_P(SalaryPostingTest, ADeductionWithoutAnAccountIsRefusedByName)
{
    const payroll::SalaryFigures f = payroll::computeSalary(month());
    // Only the account is taken away. The figures sent stay the same in both attempts, so the
    // account alone decides between refusal and posting.
    db->exec(uR"sql(UPDATE SalaryAgent SET Ag_AccCode = NULL WHERE AgentID = :A)sql"_s,
             {{u"A"_s, deduction}});
    const Books before = books();
    const engine::ProcResult refused = postSalary(salaryParams(f));
    EXPECT_EQ(refused.returnValue, SalaryDeductionNoAccount);
    EXPECT_EQ(refused.output(u"Agent_Name"_s).toString(), u"قسط وام"_s);
    EXPECT_TRUE(books() == before);

    db->exec(uR"sql(UPDATE SalaryAgent SET Ag_AccCode = :C WHERE AgentID = :A)sql"_s,
             {{u"C"_s, kDeductionAccount}, {u"A"_s, deduction}});
    const engine::ProcResult r = postSalary(salaryParams(f));
    ASSERT_GT(r.returnValue, 0);
    // Sums one side of one account over the lines of this salary, with 0 when it has none. The
    // column name is put into the text with arg() because SQL parameters can stand for values but
    // not for column names.
    const auto side = [&](const QString& account, const char* column) {
        return scalar(
            uR"sql(SELECT COALESCE(SUM(S.%1), 0) FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
            WHERE L.ID_P_Hoghogh = :Id AND S.Acc_Code = :A)sql"_s.arg(QLatin1String(column)),
            {{u"Id"_s, r.returnValue}, {u"A"_s, account}});
    };
    // The expense is the whole pay before the deduction: net 8,800,000 + the employee's 700,000 + 500,000.
    EXPECT_EQ(side(employeeAccount(u"60010007"_s), "Bedeh"), units(10'000'000));
    EXPECT_EQ(side(kDeductionAccount, "Bestan"), units(500'000));
}

TEST_P(SalaryPostingTest, EveryRefusalWritesNothing)
{
    const payroll::SalaryFigures f = payroll::computeSalary(month());
    // The second employee gives contract 2 a real owner, so the first case is refused for naming
    // someone else's contract and not for naming one that does not exist.
    addEmployee(u"100002"_s);
    addContract(u"100002"_s, 2);
    // A case spoils either the call's parameters through change or the stored settings through
    // setting. The one left empty tests as false in the loop and is skipped.
    struct Case {
        const char* what;
        std::function<void(engine::Params&)> change;
        std::function<void(engine::Connection&)> setting;
        int code;
    };
    // The returned lambda keeps only the pointer, which is enough because the cases pass string
    // literals, and those live as long as the program.
    const auto set = [](const char* sql) {
        return [sql](engine::Connection& c) { c.exec(QString::fromUtf8(sql)); };
    };
    // Each case departs from a valid posting in one respect, so its code can be traced to one
    // cause. Month 6 ends before the contract starts on 1403/07/01. The sum of 999,999 goes with
    // an element string that still says 1,000,000. The deduction sent as an addition keeps the
    // amount of 1,000,000, which leaves only the kind of element wrong.
    const Case cases[] = {
        {"another employee's contract", [](engine::Params& p) { p[u"AgreeID"_s] = 2; }, {}, SalaryBadInput},
        {"a month outside the contract", [](engine::Params& p) { p[u"P_Month"_s] = 6; }, {}, SalaryBadInput},
        {"sums that are not the elements'",
         [](engine::Params& p) { p[u"Sum_Ezafat"_s] = QVariant::fromValue(Currency::fromUnits(999'999)); },
         {},
         SalaryBadInput},
        {"a base salary not the contract's",
         [](engine::Params& p) {
             // The contract's wage for the full month gives 9,000,000, so the server must compare
             // the amount sent with its own contract row.
             p[u"First_Hoghog"_s] = QVariant::fromValue(Currency::fromUnits(19'000'000));
         },
         {},
         SalaryBadInput},
        {"an element string that is not one",
         [](engine::Params& p) { p[u"StringOfEzafat"_s] = u"&x|1|a"_s; },
         {},
         SalaryBadInput},
        {"a deduction sent as an addition",
         [this](engine::Params& p) { p[u"StringOfEzafat"_s] = u"&%1|1000000|x"_s.arg(deduction); },
         {},
         SalaryBadInput},
        {"no expense heading",
         {},
         set("UPDATE AutoCode SET Acc_HoghoghPersonnel = NULL"),
         SalaryNoExpenseHeading},
        {"no salaries payable heading",
         {},
         set("UPDATE AutoCode SET Acc_HoghooghPardakti = NULL"),
         SalaryNoPayableHeading},
        {"no insurance payable",
         {},
         set("UPDATE AutoHesab SET Acc_BimePardakhti = NULL"),
         SalaryNoInsurancePayable},
        {"no employer's heading",
         {},
         set("UPDATE AutoCode SET Acc_SalaryInsurance = NULL"),
         SalaryNoEmployerHeading},
        {"a chosen voucher that does not exist",
         [](engine::Params& p) { p[u"Sg_Nu_Sanad"_s] = 777; },
         {},
         SalaryVoucherUnavailable},
        {"a deduction whose element has no account",
         {},
         set("UPDATE SalaryAgent SET Ag_AccCode = NULL WHERE Ag_Type = 1"),
         SalaryDeductionNoAccount},
        {"a deduction whose account takes no lines",
         {},
         set("UPDATE SalaryAgent SET Ag_AccCode = '2001' WHERE Ag_Type = 1"),
         SalaryDeductionNoAccount},
    };
    // Taken once for all cases: anything a refused posting wrote would stay and show in every
    // later comparison too.
    const Books before = books();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so a changed parameter does not carry over to the next one.
        engine::Params p = salaryParams(f);
        if (c.change)
            c.change(p);
        if (c.setting)
            c.setting(*db);
        EXPECT_EQ(postSalary(p).returnValue, c.code);
        EXPECT_TRUE(books() == before);
        // Needed beside the snapshot, which lists only accounts with turnover and would not show
        // an account that was opened and left empty.
        EXPECT_TRUE(employeeAccount(u"60010007"_s).isEmpty()) << "no account is left opened";
        // The settings back for the next case.
        db->exec(
            uR"sql(UPDATE AutoCode SET Acc_HoghoghPersonnel = '60010007', Acc_HoghooghPardakti = '20020001',
            Acc_SalaryInsurance = '60010008')sql"_s);
        db->exec(uR"sql(UPDATE AutoHesab SET Acc_BimePardakhti = '20020003')sql"_s);
        // Restores every deduction element by type, matching the cases above that change them by
        // type. The checks in the loop are EXPECT, not ASSERT, so this point is reached even after
        // a failed case.
        db->exec(uR"sql(UPDATE SalaryAgent SET Ag_AccCode = :A WHERE Ag_Type = 1)sql"_s,
                 {{u"A"_s, kDeductionAccount}});
    }
    // A finalised voucher is refused as a missing one.
    const engine::ProcResult first = postSalary(salaryParams(f));
    ASSERT_GT(first.returnValue, 0);
    const qint64 voucher = first.output(u"Sg_Nu_Sanad"_s).toLongLong();
    // M_Num holds the number that the posting hands back as Sg_Nu_Sanad.
    db->exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M)sql"_s, {{u"M"_s, voucher}});
    // A second baseline, because the successful posting has changed the books for good reason. The
    // two refusals that follow are both measured against it.
    const Books posted = books();
    // Month 8 is still unpaid, so the finalised voucher is the only ground for this refusal.
    EXPECT_EQ(postSalary(salaryParams(payroll::computeSalary(month(8)), 8, voucher)).returnValue,
              SalaryVoucherUnavailable);
    // The month is paid now.
    EXPECT_EQ(postSalary(salaryParams(f)).returnValue, SalaryMonthPaid);
    EXPECT_TRUE(books() == posted);
}

// Both calls carry identical parameters with voucher 0, so each would open a voucher of its own if
// the server did not let one of them win.
TEST_P(SalaryPostingTest, TwoWorkstationsPostingOneMonthPostItOnce)
{
    const engine::Params p = salaryParams(payroll::computeSalary(month()));
    const QString name = db->database();
    // Each thread opens its own connection inside the closure, as a second workstation would, and
    // db is left to the main thread. The name and parameters are copied in.
    const auto post = [this, name, p] {
        auto c = inst->connect(name);
        return c->call(u"Sabte_Hoghogh_Dastmozd;1"_s, p).returnValue;
    };
    // Each thread writes its own variable, and both are read only after the joins, so no lock is
    // needed.
    int ra = 0, rb = 0;
    std::thread a([&] { ra = post(); });
    std::thread b([&] { rb = post(); });
    a.join();
    b.join();
    // Which thread wins is not fixed. The lower result must be the refusal and the higher one the
    // winner's payroll id, in whichever variable they landed.
    EXPECT_EQ(std::min(ra, rb), SalaryMonthPaid);
    EXPECT_GT(std::max(ra, rb), 0);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM P_Detail)sql"_s), 1);
    // The loser must not leave an empty voucher header behind either.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM HeadS)sql"_s), 1);
}

// The deletion is refused three times before it is allowed, and each obstacle is removed again
// first; otherwise the next check would meet the earlier reason.
TEST_P(SalaryPostingTest, ADeletionGivesTheBooksBack)
{
    const Books before = books();
    const engine::ProcResult r = postSalary(salaryParams(payroll::computeSalary(month())));
    ASSERT_GT(r.returnValue, 0);
    const qint64 id = r.returnValue;
    // Not the employee's, or not this year's database: none.
    EXPECT_EQ(
        db->call(u"Del_L_Hoghogh;1"_s, {{u"Per_Code"_s, u"100002"_s}, {u"ID_P_Hoghogh"_s, id}}).returnValue,
        SalaryNotFound);
    // The payroll row records the database of its year. With another name there the salary counts
    // as not found, although its id and employee are right.
    db->exec(uR"sql(UPDATE PayRoll SET Year_DbName = 'Shop_1402')sql"_s);
    EXPECT_EQ(
        db->call(u"Del_L_Hoghogh;1"_s, {{u"Per_Code"_s, kEmployee}, {u"ID_P_Hoghogh"_s, id}}).returnValue,
        SalaryNotFound);
    db->exec(uR"sql(UPDATE PayRoll SET Year_DbName = :Db)sql"_s, {{u"Db"_s, db->database()}});
    // A finalised voucher keeps it and names itself.
    const qint64 voucher = r.output(u"Sg_Nu_Sanad"_s).toLongLong();
    db->exec(uR"sql(UPDATE HeadS SET Fiexd = 1)sql"_s);
    const engine::ProcResult final =
        db->call(u"Del_L_Hoghogh;1"_s, {{u"Per_Code"_s, kEmployee}, {u"ID_P_Hoghogh"_s, id}});
    // The voucher number comes back in M_Num only as an output of the call, so a caller can tell
    // the user which voucher blocks the deletion.
    EXPECT_EQ(final.returnValue, SalaryInFinalVoucher);
    EXPECT_EQ(final.output(u"M_Num"_s).toLongLong(), voucher);
    db->exec(uR"sql(UPDATE HeadS SET Fiexd = 0)sql"_s);

    // The deletion takes the salary's amounts off the voucher but leaves its header with both
    // totals at 0. The snapshot lists headers, so that one has to go before the books can match.
    EXPECT_EQ(
        db->call(u"Del_L_Hoghogh;1"_s, {{u"Per_Code"_s, kEmployee}, {u"ID_P_Hoghogh"_s, id}}).returnValue,
        SalaryDeleted);
    // The books as before, less the empty voucher the salary opened.
    db->exec(uR"sql(DELETE FROM HeadS WHERE T_BEDEH = 0 AND T_BESTAN = 0)sql"_s);
    Books after = books();
    EXPECT_EQ(after.lines, before.lines);
    // And the month may be posted again.
    EXPECT_GT(postSalary(salaryParams(payroll::computeSalary(month()))).returnValue, 0);
}

// The refusals run in the order in which setting up a till would clear them: no account chosen,
// then an account without money, then an amount of zero.
TEST_P(SalaryPostingTest, AnAdvanceIsPaidFromTheSettingsAccount)
{
    const engine::Params p{{u"Sg_Nu_Sanad"_s, 0},
                           {u"P_CODE"_s, kEmployee},
                           {u"Price_mosaede"_s, QVariant::fromValue(Currency::fromUnits(2'000'000))},
                           {u"Note_Mosaede"_s, u"مساعده مهر"_s}};
    const Books before = books();
    EXPECT_EQ(db->call(u"Sabte_Mosaede_Personnel;1"_s, p).returnValue, AdvanceNoPayingAccount);
    db->exec(uR"sql(UPDATE AutoHesab SET Acc_PayMosaede = :A)sql"_s, {{u"A"_s, kBox}});
    // The box is now the paying account but has not been funded, so 2,000,000 is more than it
    // holds.
    EXPECT_EQ(db->call(u"Sabte_Mosaede_Personnel;1"_s, p).returnValue, AdvanceOverdraws);
    engine::Params zero = p;
    zero[u"Price_mosaede"_s] = 0;
    EXPECT_EQ(db->call(u"Sabte_Mosaede_Personnel;1"_s, zero).returnValue, AdvanceBadInput);
    EXPECT_TRUE(books() == before);
    // Money vouchers are not part of the snapshot, so their absence after the refusals is checked
    // here.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 0);

    fund(kBox, 5'000'000);
    const engine::ProcResult r = db->call(u"Sabte_Mosaede_Personnel;1"_s, p);
    ASSERT_GT(r.returnValue, 0);
    EXPECT_GT(r.output(u"Sg_Nu_Sanad"_s).toLongLong(), 0);
    // The advance is debited to the employee's account under the salaries payable heading, the
    // same account a salary credits, so it counts against what is owed. The box is credited with
    // the same 2,000,000.
    const QString payable = employeeAccount(u"20020001"_s);
    EXPECT_EQ(
        scalar(uR"sql(SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, {{u"A"_s, payable}}),
        units(2'000'000));
    EXPECT_EQ(scalar(uR"sql(SELECT Bestan FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, {{u"A"_s, kBox}}),
              units(2'000'000));
    // The return value is the number of the money voucher; the number of the accounting voucher
    // comes back separately in Sg_Nu_Sanad.
    EXPECT_EQ(scalar(uR"sql(SELECT Nu_Vajh FROM H_Vajh)sql"_s), r.returnValue);
}

TEST_P(SalaryPostingTest, TheSettlementPostsShortensAndEndsTheWork)
{
    // Mehr to Bahman paid, leaving on the 10th of Esfand 1403 (the clock stands at 1404/01/01).
    for (int m = 7; m <= 11; ++m)
        ASSERT_GT(postSalary(salaryParams(payroll::computeSalary(month(m)), m)).returnValue, 0) << m;
    // The settlement pays 10,333,333 + 1,000,000 - 333,333 = 11,000,000. Year and month must be
    // those of EndDate, here month 12 for 1403/12/10.
    engine::Params p{{u"Sg_Nu_Sanad"_s, 0},
                     {u"P_CODE"_s, kEmployee},
                     {u"First_Hoghog"_s, QVariant::fromValue(Currency::fromUnits(10'333'333))},
                     {u"Kosorat"_s, QVariant::fromValue(Currency::fromUnits(333'333))},
                     {u"Ezafat"_s, QVariant::fromValue(Currency::fromUnits(1'000'000))},
                     {u"P_Year"_s, 1403},
                     {u"P_Month"_s, 12},
                     {u"Note"_s, u"تسويه حساب"_s},
                     {u"ReasonOfKosorat"_s, u"کسر از کارمزد در هنگام ثبت پايان کار پرسنل"_s},
                     {u"ReasonOfEzafat"_s, u"پرداخت اضافه بر کارمزد در هنگام پايان کار"_s},
                     {u"EndDate"_s, u"1403/12/10"_s},
                     {u"EndWork"_s, true}};
    // Taken after the five salaries, so it holds their postings. It also covers the contract's end
    // date and the employee's leaving date and active flag, which the settlement is about to
    // change.
    const Books before = books();
    for (const auto& [what, column, value] :
         {std::tuple{"a leaving date before the contract", u"EndDate"_s, QVariant(u"1403/06/30"_s)},
          std::tuple{"a leaving date after today", u"EndDate"_s, QVariant(u"1404/01/02"_s)},
          std::tuple{"a month not the leaving date's", u"P_Month"_s, QVariant(11)},
          std::tuple{"a bonus without a salary", u"First_Hoghog"_s, QVariant(0)}}) {
        SCOPED_TRACE(what);
        engine::Params bad = p;
        bad[column] = value;
        // The month follows the date into month 6. Left at 12, the call would be refused for the
        // mismatch and say nothing about a date before the contract.
        if (column == u"EndDate"_s && value.toString() == u"1403/06/30"_s)
            bad[u"P_Month"_s] = 6;
        EXPECT_EQ(db->call(u"Sabte_Hoghogh_Personnel;1"_s, bad).returnValue, SettlementBadInput);
        EXPECT_TRUE(books() == before) << "nothing shortened on a refusal";
    }
    // An unpaid earlier month refuses too.
    db->exec(uR"sql(UPDATE PayRoll SET Payroll_S_A_Num = -1 WHERE Payroll_Month = 9)sql"_s);
    // Month 9 was just marked unpaid with -1, while the months around it are paid, so a gap in the
    // middle is enough to refuse the settlement, and P_liquidate reports 0 for the same reason.
    EXPECT_EQ(db->call(u"Sabte_Hoghogh_Personnel;1"_s, p).returnValue, SettlementBadInput);
    EXPECT_EQ(
        db->call(u"P_liquidate;1"_s, {{u"P_Code"_s, kEmployee}, {u"FDate"_s, u"1403/12/30"_s}}).returnValue,
        0);
    db->exec(uR"sql(UPDATE PayRoll SET Payroll_S_A_Num = 1 WHERE Payroll_Month = 9)sql"_s);

    // Unlike a salary, the settlement returns a fixed code and no payroll id, so its payroll row
    // is found below by month 12.
    ASSERT_EQ(db->call(u"Sabte_Hoghogh_Personnel;1"_s, p).returnValue, SettlementPosted);
    EXPECT_EQ(db->scalar(uR"sql(SELECT EndDate FROM P_Agreement WHERE AgreeID = 1)sql"_s).toString(),
              u"1403/12/10"_s);
    EXPECT_EQ(
        db->scalar(uR"sql(SELECT P_FWDate FROM Personnel WHERE P_Code = :C)sql"_s, {{u"C"_s, kEmployee}})
            .toString(),
        u"1403/12/10"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT P_IsActice FROM Personnel WHERE P_Code = :C)sql"_s, {{u"C"_s, kEmployee}}),
              0);
    EXPECT_EQ(scalar(uR"sql(SELECT Sum_Hoghog FROM P_Detail D JOIN PayRoll R ON R.Payroll_ID = D.P_ID
                            WHERE R.Payroll_Month = 12)sql"_s),
              units(11'000'000));
    // Five salaries of 8,800,000 and the settlement's 11,000,000 make 55,000,000 credited to the
    // employee's payable account.
    EXPECT_EQ(scalar(uR"sql(SELECT Bestan FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                     {{u"A"_s, employeeAccount(u"20020001"_s)}}),
              units(5 * 8'800'000 + 11'000'000));
    // Every month up to the contract's new end is paid.
    EXPECT_EQ(
        db->call(u"P_liquidate;1"_s, {{u"P_Code"_s, kEmployee}, {u"FDate"_s, u"1403/12/30"_s}}).returnValue,
        1);
}

TEST_P(SalaryPostingTest, UnpaidContractsEndAtTheirLastSalary)
{
    // This employee has a contract but never gets a salary, the second of the two situations that
    // ending contracts has to deal with.
    addEmployee(u"100002"_s);
    addContract(u"100002"_s, 2);
    ASSERT_GT(postSalary(salaryParams(payroll::computeSalary(month(7)), 7)).returnValue, 0);
    ASSERT_GT(postSalary(salaryParams(payroll::computeSalary(month(8)), 8)).returnValue, 0);
    const engine::ProcResult listed = db->call(u"P_UnsettledPersonnel;1"_s, {{u"FDate"_s, u"1403/12/30"_s}});
    // An ASSERT, because the next line indexes the first result set.
    ASSERT_EQ(listed.resultSets.size(), 1);
    ASSERT_EQ(listed.resultSets[0].rows.size(), 2);
    // Mid-month the month itself is not due yet.
    EXPECT_EQ(
        db->call(u"P_liquidate;1"_s, {{u"P_Code"_s, kEmployee}, {u"FDate"_s, u"1403/09/15"_s}}).returnValue,
        1);
    // Months 7 and 8 are paid and 9 is not. On 1403/09/15 nothing is missing yet; on the 30th, the
    // last day of the month, its salary is due and the answer turns to 0.
    EXPECT_EQ(
        db->call(u"P_liquidate;1"_s, {{u"P_Code"_s, kEmployee}, {u"FDate"_s, u"1403/09/30"_s}}).returnValue,
        0);

    // The return value is the number of contracts that were ended, here one for each employee.
    EXPECT_EQ(db->call(u"P_EndContractsAtLastSalary;1"_s, {{u"FDate"_s, u"1403/12/30"_s}}).returnValue, 2);
    // The last paid month is 8, so the end moves from 1403/12/30 to the last day of that month.
    EXPECT_EQ(db->scalar(uR"sql(SELECT EndDate FROM P_Agreement WHERE AgreeID = 1)sql"_s).toString(),
              u"1403/08/30"_s);
    // Without any salary there is no month to end at, and the contract ends on its own start date,
    // so the end never falls before the start.
    EXPECT_EQ(db->scalar(uR"sql(SELECT EndDate FROM P_Agreement WHERE AgreeID = 2)sql"_s).toString(),
              u"1403/07/01"_s);
    // With the ends moved back, no contract has an unpaid month left, so the same question that
    // listed two employees now gives a result set without rows.
    EXPECT_TRUE(
        db->call(u"P_UnsettledPersonnel;1"_s, {{u"FDate"_s, u"1403/12/30"_s}}).resultSets[0].rows.isEmpty());
}

OUTLET_ON_ALL_ENGINES(SalaryPostingTest);

} // namespace
