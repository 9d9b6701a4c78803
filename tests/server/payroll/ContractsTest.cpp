// Contracts from the dialog's draft, monthly work, work schedules and pay elements on both engines: the
// codes of each procedure, the values the server derives whatever the caller sent, and a refusal leaving
// everything as it was.

#include "support/TestInstallation.h"

#include "base/Currency.h"
#include "server/payroll/AgentProcedures.h"
#include "server/payroll/AgreementProcedures.h"
#include "server/payroll/PayrollServer.h"
#include "server/payroll/WorkProcedures.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::payroll;

namespace
{

qint64 rials(qint64 units)
{
    return Currency::fromUnits(units).raw();
}

// The terms of a contract as the dialog sends them; a case changes what it tests.
struct Terms {
    QString start = u"1403/07/01"_s;
    QString end = u"1403/12/30"_s;
    int type = kContractMonthly;
    QString kind = u"M"_s;
    qint64 wage = rials(11'000'000);
    int minutesPerDay = 440;
    int payPeriod = kPayPeriodMonthly;
    QString number = u"100001"_s;
    int insured = 1;
    int share = 7;
    int employerShare = 23;
    qint64 sentHourly = rials(1); // what a careless caller computed
};

class ContractsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    static void SetUpTestSuite() { registerPayrollServer(); }
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        addEmployee(u"1"_s);
        db->exec(
            uR"sql(INSERT INTO P_JobType (Job_ID, Job_Name, baseSalary) VALUES (1000, 'فروشنده', 0))sql"_s);
    }
    void addEmployee(const QString& code)
    {
        db->exec(
            uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_EDate, P_IsActice) VALUES (:C, :N, '1403/01/01', 1))sql"_s,
            {{u"C"_s, code}, {u"N"_s, u"کارمند "_s + code}});
    }
    int call(const QString& proc, const engine::Params& p) { return db->call(proc, p).returnValue; }
    qint64 scalar(const QString& sql, const engine::Params& p = {})
    {
        return db->scalar(sql, p).toLongLong();
    }

    // A draft of the employee filled as the dialog fills it.
    qint64 draft(const Terms& t, const QString& employee = u"1"_s, qint64 correcting = 0)
    {
        engine::Params p{{u"P_Code"_s, employee}};
        if (correcting)
            p.insert(u"AgreeID"_s, correcting);
        const qint64 id = call(u"New_TmpHAgreeMent;1"_s, p);
        EXPECT_GT(id, 0);
        db->exec(uR"sql(UPDATE TmpH_Agreement SET StartDate = :S, EndDate = :E, PaySalaryType = :P,
            BaseSalaryKind = :K, PaySalaryInKind = :W, WorkTimeInKind = :T, PayForOneHour = :H
            WHERE TmpAG_ID = :Id)sql"_s,
                 {{u"S"_s, t.start},
                  {u"E"_s, t.end},
                  {u"P"_s, t.payPeriod},
                  {u"K"_s, t.kind},
                  {u"W"_s, t.wage},
                  {u"T"_s, t.minutesPerDay},
                  {u"H"_s, t.sentHourly},
                  {u"Id"_s, id}});
        return id;
    }
    engine::ProcResult post(qint64 draftId, const Terms& t, qint64 correcting = 0)
    {
        engine::Params p{{u"TmpAg_ID"_s, draftId},
                         {u"Ag_Num"_s, t.number},
                         {u"Ag_Type"_s, t.type},
                         {u"CreateDate"_s, u"1403/06/20"_s},
                         {u"JobType"_s, 1000},
                         {u"JobLocation"_s, u"فروشگاه مرکزي"_s},
                         {u"InsuranceAble"_s, t.insured},
                         {u"InsurancePercent"_s, t.share},
                         {u"InsurancePercent_Karfarma"_s, t.employerShare},
                         {u"BasePriceInsurance"_s, 0.0},
                         {u"InsuranceTakhfif"_s, false},
                         {u"TaxAble"_s, true},
                         {u"NuOfDayWorkInMount"_s, 30},
                         {u"NuOfHourForCalcOverTime"_s, 220},
                         {u"MaxLeaveInAgree_D"_s, 30},
                         {u"MaxLeaveInAgree_H"_s, 30 * 440}};
        if (correcting)
            p.insert(u"AgreeID"_s, correcting);
        return db->call(u"New_Agreement;1"_s, p);
    }
    qint64 contract(const Terms& t = {}, const QString& employee = u"1"_s)
    {
        const auto r = post(draft(t, employee), t);
        EXPECT_EQ(r.returnValue, AgreementSaved);
        return r.output(u"AgreeID"_s).toLongLong();
    }
    int newAgent(const QString& name, int kind = 0, const QString& formula = {}, int shape = 1)
    {
        const auto r = db->call(u"New_SalaryAgent;1"_s, {{u"AgentID"_s, 0},
                                                         {u"Ag_Name"_s, name},
                                                         {u"Ag_Type"_s, 0},
                                                         {u"Ag_Kind"_s, kind},
                                                         {u"Ag_Formula"_s, formula},
                                                         {u"Ag_PersianFormula"_s, formula},
                                                         {u"Ag_Shape"_s, shape},
                                                         {u"Ag_IsReadOnly"_s, 1}});
        EXPECT_EQ(r.returnValue, AgentCreated) << name.toStdString();
        return r.output(u"AgentID"_s).toInt();
    }
    int assign(int agent, const QString& employee = u"1"_s)
    {
        return call(u"AssignPersonnelAgent;1"_s, {{u"P_Code"_s, employee}, {u"AgentID"_s, agent}});
    }
    // A posted salary of the employee's month under the contract.
    void paySalary(qint64 agree, int year, int month, int id)
    {
        db->exec(
            uR"sql(INSERT INTO PayRoll (Payroll_ID, PayRoll_Year, Payroll_Month, Year_DbName, Payroll_S_A_Num)
            VALUES (:Id, :Y, :M, 'Shop_1403', 5))sql"_s,
            {{u"Id"_s, id}, {u"Y"_s, year}, {u"M"_s, month}});
        db->exec(
            uR"sql(INSERT INTO P_Detail (Id_P_Hoghogh, P_ID, P_Code, AgreeID) VALUES (:Id, :Id, '1', :A))sql"_s,
            {{u"Id"_s, id}, {u"A"_s, agree}});
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(ContractsTest, NumbersAreProposedFrom100001AndTheServerDerivesTheRate)
{
    EXPECT_EQ(proposedAgreementNumber(*db), kFirstAgreementNumber);
    const int bonus = newAgent(u"حق مسکن"_s, 0, u"2500000"_s);
    const int idle = newAgent(u"حق اولاد"_s, 0, u"1000000"_s);
    ASSERT_EQ(assign(bonus), AgentAssignedToEmployee);
    ASSERT_EQ(assign(idle), AgentAssignedToEmployee);
    db->exec(uR"sql(UPDATE PersonnelAgent SET IsActive = 0 WHERE AgentID = :A)sql"_s, {{u"A"_s, idle}});

    const qint64 id = contract();
    EXPECT_EQ(scalar(uR"sql(SELECT PayForOneHour FROM P_Agreement WHERE AgreeID = :A)sql"_s, {{u"A"_s, id}}),
              rials(50'000));
    EXPECT_EQ(scalar(uR"sql(SELECT P_LastAgreeID FROM Personnel WHERE P_Code = '1')sql"_s), id);
    // The employee's active element came with its value; the draft is gone.
    EXPECT_EQ(scalar(uR"sql(SELECT Agent_Value FROM P_AgreeAgent WHERE AgreeID = :A AND AgentID = :G)sql"_s,
                     {{u"A"_s, id}, {u"G"_s, bonus}}),
              rials(2'500'000));
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM P_AgreeAgent)sql"_s), 1);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM TmpH_Agreement)sql"_s), 0);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM TmpD_Agreement)sql"_s), 0);

    // With 100001..100007 taken the next is 100008.
    for (int n = 2; n <= 7; ++n) {
        const QString code = QString::number(n);
        addEmployee(code);
        Terms t;
        t.number = QString::number(100000 + n);
        contract(t, code);
    }
    EXPECT_EQ(db->call(u"Next_AgreeNum;1"_s, {}).output(u"Ag_Num"_s).toLongLong(), 100008);

    // A daily contract of 7:20 and 1,100,000 a day: 150,068 an hour; an hourly one pays its wage.
    addEmployee(u"8"_s);
    Terms daily;
    daily.type = kContractDaily;
    daily.kind = u"D"_s;
    daily.wage = rials(1'100'000);
    daily.number = u"200000"_s;
    const qint64 d = contract(daily, u"8"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT PayForOneHour FROM P_Agreement WHERE AgreeID = :A)sql"_s, {{u"A"_s, d}}),
              rials(150'068));
}

TEST_P(ContractsTest, RefusalsOfANewContractWriteNothing)
{
    const auto with = [](auto change) {
        Terms t;
        change(t);
        return t;
    };
    const struct {
        const char* what;
        Terms terms;
        int code;
    } cases[] = {
        {"start on the 15th", with([](Terms& t) { t.start = u"1403/07/15"_s; }), AgreementFailed},
        {"end before the month's last day", with([](Terms& t) { t.end = u"1403/12/29"_s; }), AgreementFailed},
        {"start after end", with([](Terms& t) { t.start = u"1404/01/01"_s; }), AgreementFailed},
        {"before the employment", with([](Terms& t) { t.start = u"1402/12/01"_s; }), AgreementFailed},
        {"shares 8 + 23", with([](Terms& t) { t.share = 8; }), AgreementFailed},
        {"employer's share missing", with([](Terms& t) { t.employerShare = 0; }), AgreementFailed},
        {"no wage", with([](Terms& t) { t.wage = 0; }), AgreementFailed},
        {"kind not the type's", with([](Terms& t) { t.kind = u"D"_s; }), AgreementFailed},
        {"no working day", with([](Terms& t) { t.minutesPerDay = 0; }), AgreementFailed},
        {"number not a number", with([](Terms& t) { t.number = u"12a"_s; }), AgreementFailed},
        {"unknown pay period", with([](Terms& t) { t.payPeriod = 77; }), AgreementBadPayPeriod},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 id = draft(c.terms);
        EXPECT_EQ(post(id, c.terms).returnValue, c.code);
        EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM P_Agreement)sql"_s), 0);
        EXPECT_EQ(
            scalar(uR"sql(SELECT COUNT(*) FROM TmpH_Agreement WHERE TmpAG_ID = :Id)sql"_s, {{u"Id"_s, id}}),
            1);
    }
    EXPECT_EQ(post(987654, Terms{}).returnValue, AgreementNoDraft);
    // Esfand 1403 has 30 days (a leap year): its 30th ends a contract. Uninsured pay keeps no shares.
    Terms leap;
    leap.insured = 0;
    const qint64 id = contract(leap);
    EXPECT_EQ(
        scalar(uR"sql(SELECT InsurancePercent FROM P_Agreement WHERE AgreeID = :A)sql"_s, {{u"A"_s, id}}), 0);
}

TEST_P(ContractsTest, NumbersAndPeriodsAreTakenOnce)
{
    const qint64 first = contract();
    // The same number for another employee.
    addEmployee(u"2"_s);
    Terms same;
    EXPECT_EQ(post(draft(same, u"2"_s), same).returnValue, AgreementNumberTaken);
    // One day shared with the first contract: refused; starting the day after its end: accepted once
    // the first contract's months are paid.
    Terms overlap;
    overlap.number = u"100002"_s;
    overlap.start = u"1403/12/01"_s;
    overlap.end = u"1404/02/31"_s;
    for (int m = 7; m <= 12; ++m)
        paySalary(first, 1403, m, m);
    EXPECT_EQ(post(draft(overlap), overlap).returnValue, AgreementOverlaps);
    overlap.start = u"1404/01/01"_s;
    EXPECT_EQ(post(draft(overlap), overlap).returnValue, AgreementSaved);
}

TEST_P(ContractsTest, ANewContractWaitsForTheLatestOnesMonthsAndAnActiveEmployee)
{
    const qint64 first = contract();
    for (int m = 7; m <= 11; ++m)
        paySalary(first, 1403, m, m);
    Terms next;
    next.number = u"100002"_s;
    next.start = u"1404/01/01"_s;
    next.end = u"1404/06/31"_s;
    const qint64 d = draft(next);
    EXPECT_EQ(post(d, next).returnValue, AgreementLatestUnpaid);
    paySalary(first, 1403, 12, 12);
    db->exec(uR"sql(UPDATE Personnel SET P_FWDate = '1403/12/30')sql"_s);
    EXPECT_EQ(post(d, next).returnValue, AgreementEmployeeLeft);
    db->exec(uR"sql(UPDATE Personnel SET P_FWDate = NULL)sql"_s);
    EXPECT_EQ(post(d, next).returnValue, AgreementSaved);
}

TEST_P(ContractsTest, ACorrectionRewritesInPlaceAndAFailedOneKeepsTheContract)
{
    const int bonus = newAgent(u"حق مسکن"_s, 0, u"2500000"_s);
    ASSERT_EQ(assign(bonus), AgentAssignedToEmployee);
    const qint64 id = contract();
    // A salary under terms never completed (no hourly rate) stays linked through the correction.
    db->exec(uR"sql(UPDATE P_Agreement SET PayForOneHour = 0 WHERE AgreeID = :A)sql"_s, {{u"A"_s, id}});
    paySalary(id, 1403, 7, 1);

    Terms corrected;
    corrected.wage = rials(13'200'000);
    const qint64 d = draft(corrected, u"1"_s, id);
    // The draft is held by this connection, so that another workstation's start-up clean-up spares it.
    EXPECT_EQ(
        scalar(uR"sql(SELECT Holder_Session FROM TmpH_Agreement WHERE TmpAG_ID = :T)sql"_s, {{u"T"_s, d}}),
        db->sessionId());
    // The draft holds the contract's elements; the dialog changes the value.
    EXPECT_EQ(
        scalar(uR"sql(SELECT AgentValues FROM TmpD_Agreement WHERE TmpH_AgreeID = :T)sql"_s, {{u"T"_s, d}}),
        rials(2'500'000));
    db->exec(uR"sql(UPDATE TmpD_Agreement SET AgentValues = :V WHERE TmpH_AgreeID = :T)sql"_s,
             {{u"V"_s, rials(3'000'000)}, {u"T"_s, d}});

    // A failure part-way (the period now overlaps another contract) leaves the contract as it was.
    addEmployee(u"2"_s);
    db->exec(uR"sql(INSERT INTO P_Agreement (AgreeID, Ag_Num, P_Code, Ag_Type, StartDate, EndDate, JobType,
        PaySalaryType) VALUES (50, 500, '1', 1002, '1404/01/01', '1404/06/31', 1000, 1000))sql"_s);
    Terms overlapping = corrected;
    overlapping.end = u"1404/01/31"_s;
    db->exec(uR"sql(UPDATE TmpH_Agreement SET EndDate = '1404/01/31' WHERE TmpAG_ID = :T)sql"_s,
             {{u"T"_s, d}});
    EXPECT_EQ(post(d, overlapping, id).returnValue, AgreementOverlaps);
    EXPECT_EQ(
        scalar(uR"sql(SELECT PaySalaryInKind FROM P_Agreement WHERE AgreeID = :A)sql"_s, {{u"A"_s, id}}),
        rials(11'000'000));
    EXPECT_EQ(scalar(uR"sql(SELECT Agent_Value FROM P_AgreeAgent WHERE AgreeID = :A)sql"_s, {{u"A"_s, id}}),
              rials(2'500'000));

    db->exec(uR"sql(UPDATE TmpH_Agreement SET EndDate = '1403/12/30' WHERE TmpAG_ID = :T)sql"_s,
             {{u"T"_s, d}});
    corrected.number = u"999"_s; // ignored: a contract keeps its number
    const auto r = post(d, corrected, id);
    ASSERT_EQ(r.returnValue, AgreementSaved);
    EXPECT_EQ(r.output(u"AgreeID"_s).toLongLong(), id);
    EXPECT_EQ(scalar(uR"sql(SELECT Ag_Num FROM P_Agreement WHERE AgreeID = :A)sql"_s, {{u"A"_s, id}}),
              100001);
    EXPECT_EQ(scalar(uR"sql(SELECT PayForOneHour FROM P_Agreement WHERE AgreeID = :A)sql"_s, {{u"A"_s, id}}),
              rials(60'000));
    EXPECT_EQ(scalar(uR"sql(SELECT Agent_Value FROM P_AgreeAgent WHERE AgreeID = :A)sql"_s, {{u"A"_s, id}}),
              rials(3'000'000));
    EXPECT_EQ(scalar(uR"sql(SELECT AgreeID FROM P_Detail WHERE Id_P_Hoghogh = 1)sql"_s), id);

    // Now complete, with a salary under it: no more corrections; nor with a month's work.
    EXPECT_EQ(post(draft(corrected, u"1"_s, id), corrected, id).returnValue, AgreementCorrectionHasSalaries);
    db->exec(uR"sql(DELETE FROM P_Detail)sql"_s);
    db->exec(
        uR"sql(INSERT INTO P_Summery_Work (P_Code, PS_Year, PS_Mount, AgreeID) VALUES ('1', 1403, 8, :A))sql"_s,
        {{u"A"_s, id}});
    EXPECT_EQ(post(draft(corrected, u"1"_s, id), corrected, id).returnValue, AgreementCorrectionHasWork);
    // Another employee's contract is not this draft's to correct.
    EXPECT_EQ(post(draft(corrected, u"2"_s), corrected, id).returnValue, AgreementFailed);
}

TEST_P(ContractsTest, DraftElementsAreAddedAllOrNone)
{
    const int a = newAgent(u"حق مسکن"_s, 0, u"2500000"_s);
    const int b = newAgent(u"حق اولاد"_s, 0, u"1000000"_s);
    const int notMine = newAgent(u"بن"_s, 0, u"10"_s);
    ASSERT_EQ(assign(a), AgentAssignedToEmployee);
    ASSERT_EQ(assign(b), AgentAssignedToEmployee);
    db->exec(uR"sql(UPDATE PersonnelAgent SET IsActive = 0)sql"_s);
    const qint64 d = draft(Terms{});
    ASSERT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM TmpD_Agreement)sql"_s), 0);
    EXPECT_EQ(
        scalar(uR"sql(SELECT Holder_Session FROM TmpH_Agreement WHERE TmpAG_ID = :T)sql"_s, {{u"T"_s, d}}),
        db->sessionId());
    const auto add = [&](const QString& ids) {
        return call(u"N_Tmp_DAgreement;1"_s, {{u"TmpH_AgreeID"_s, d}, {u"AgentIDs"_s, ids}});
    };
    EXPECT_EQ(add(u"%1,%2"_s.arg(a).arg(notMine)), DraftElementsFailed);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM TmpD_Agreement)sql"_s), 0);
    EXPECT_EQ(add(u"%1,%2"_s.arg(a).arg(b)), DraftElementsAdded);
    EXPECT_EQ(scalar(uR"sql(SELECT SUM(AgentValues) FROM TmpD_Agreement)sql"_s), rials(3'500'000));
    EXPECT_EQ(add(QString::number(a)), DraftElementsFailed); // already there
    EXPECT_EQ(call(u"Del_TmpHAgreeMent;1"_s, {{u"TmpAG_ID"_s, d}}), 1);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM TmpD_Agreement)sql"_s), 0);
}

TEST_P(ContractsTest, PayElementsNumbersCodesAndRefusals)
{
    const int rent = newAgent(u"حق مسکن"_s, 0, u"2500000"_s);
    EXPECT_EQ(rent, 10001);
    EXPECT_EQ(db->scalar(uR"sql(SELECT Ag_LName FROM SalaryAgent WHERE AgentID = 10001)sql"_s).toString(),
              u"{10001}"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT IsReadOnly FROM SalaryAgent WHERE AgentID = 10001)sql"_s), 0);
    const int onRent = newAgent(u"ده درصد مسکن"_s, 1, u"result:={10001}*0.1+{00003}"_s);
    EXPECT_EQ(onRent, 10002);
    const int once = newAgent(u"عيدي"_s, 0, u"100"_s, 0);
    EXPECT_EQ(call(u"New_SalaryAgent;1"_s, {{u"Ag_Name"_s, u" حق مسکن "_s}}), AgentNameTaken);
    EXPECT_EQ(call(u"New_SalaryAgent;1"_s, {{u"Ag_Name"_s, u"مبلغ بد"_s}, {u"Ag_Formula"_s, u"abc"_s}}),
              AgentFailed);
    EXPECT_EQ(call(u"New_SalaryAgent;1"_s, {{u"Ag_Name"_s, u"نوع بد"_s}, {u"Ag_Type"_s, 2}}), AgentFailed);

    // Assignment: a non-continuous element is not offered; a formula needs its elements first.
    EXPECT_EQ(assign(once), AssignBadAgent);
    EXPECT_EQ(assign(rent, u"99"_s), AssignBadEmployee);
    const auto needs = db->call(u"AssignPersonnelAgent;1"_s, {{u"P_Code"_s, u"1"_s}, {u"AgentID"_s, onRent}});
    EXPECT_EQ(needs.returnValue, AssignNeedsAgents);
    EXPECT_EQ(needs.output(u"Missing"_s).toString(), u"{10001}"_s);
    EXPECT_EQ(assign(rent), AgentAssignedToEmployee);
    EXPECT_EQ(assign(rent), AssignAlready);
    EXPECT_EQ(assign(onRent), AgentAssignedToEmployee);
    EXPECT_EQ(db->scalar(uR"sql(SELECT PA_Vlu FROM PersonnelAgent WHERE AgentID = :A)sql"_s, {{u"A"_s, rent}})
                  .toString(),
              u"2500000"_s);

    // Removal and deletion while something names the element.
    EXPECT_EQ(call(u"RemoveAssignAgent;1"_s, {{u"AgentID"_s, rent}, {u"P_Code"_s, u"1"_s}}),
              RemoveUsedByFormula);
    EXPECT_EQ(call(u"Del_SalaryAgent;1"_s, {{u"AgentID"_s, rent}}), AgentAssigned);
    EXPECT_EQ(call(u"RemoveAssignAgent;1"_s, {{u"AgentID"_s, onRent}, {u"P_Code"_s, u"1"_s}}), AgentRemoved);
    const qint64 agree = contract();
    EXPECT_EQ(call(u"RemoveAssignAgent;1"_s, {{u"AgentID"_s, rent}, {u"P_Code"_s, u"1"_s}}),
              RemoveInContract);
    EXPECT_EQ(call(u"Del_SalaryAgent;1"_s, {{u"AgentID"_s, onRent}}), AgentDeleted);
    db->exec(uR"sql(DELETE FROM PersonnelAgent)sql"_s);
    EXPECT_EQ(call(u"Del_SalaryAgent;1"_s, {{u"AgentID"_s, rent}}), AgentInContract);
    db->exec(uR"sql(DELETE FROM P_AgreeAgent WHERE AgreeID = :A)sql"_s, {{u"A"_s, agree}});
    db->exec(uR"sql(UPDATE SalaryAgent SET IsReadOnly = 1 WHERE AgentID = :A)sql"_s, {{u"A"_s, rent}});
    EXPECT_EQ(call(u"Del_SalaryAgent;1"_s, {{u"AgentID"_s, rent}}), AgentDeleteFailed);

    // A correction keeps name, type and kind whatever is sent.
    EXPECT_EQ(call(u"Edit_SalaryAgent;1"_s, {{u"AgentID"_s, once},
                                             {u"Ag_Name"_s, u"نام ديگر"_s},
                                             {u"Ag_Type"_s, 1},
                                             {u"Ag_Formula"_s, u"250"_s},
                                             {u"Ag_Shape"_s, 1}}),
              AgentEdited);
    const auto row = db->query(uR"sql(SELECT Ag_Name, Ag_Type, Ag_Formula, Ag_Shape FROM SalaryAgent
        WHERE AgentID = :A)sql"_s,
                               {{u"A"_s, once}});
    EXPECT_EQ(row.rows.front().value(0).toString(), u"عيدي"_s);
    EXPECT_EQ(row.rows.front().value(1).toInt(), 0);
    EXPECT_EQ(row.rows.front().value(2).toString(), u"250"_s);
    EXPECT_EQ(row.rows.front().value(3).toInt(), 1);
    EXPECT_EQ(call(u"Edit_SalaryAgent;1"_s, {{u"AgentID"_s, 4242}}), AgentEditMissing);
}

TEST_P(ContractsTest, EveryWriterOfAFormulaRefusesWhatTheFormulaTestRefuses)
{
    const int rent = newAgent(u"حق مسکن"_s, 0, u"2500000"_s);
    const int share = newAgent(u"سهم مسکن"_s, 1, u"result:=({10001}%)"_s);
    // A text agent (the job type) assigned to the result, and a comparison chained through "and".
    for (const QString& refused :
         {u"result:={00006}"_s, u"if {10001}>5 and {10001}<10 then\r\nresult:=1"_s, u"result:=salary"_s}) {
        const auto r = db->call(u"New_SalaryAgent;1"_s, {{u"Ag_Name"_s, u"رد شده"_s},
                                                         {u"Ag_Kind"_s, 1},
                                                         {u"Ag_Formula"_s, refused},
                                                         {u"Ag_PersianFormula"_s, refused}});
        EXPECT_EQ(r.returnValue, AgentFormulaRefused) << refused.toStdString();
        EXPECT_TRUE(r.output(u"Message"_s).toString().startsWith(u"خطا در سطر 6"_s))
            << r.output(u"Message"_s).toString().toStdString();
    }
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM SalaryAgent)sql"_s), 2);
    EXPECT_EQ(call(u"Edit_SalaryAgent;1"_s, {{u"AgentID"_s, share}, {u"Ag_Formula"_s, u"result:={00006}"_s}}),
              AgentFormulaRefused);
    EXPECT_EQ(
        db->scalar(uR"sql(SELECT Ag_Formula FROM SalaryAgent WHERE AgentID = :A)sql"_s, {{u"A"_s, share}})
            .toString(),
        u"result:=({10001}%)"_s);
    const QString ifElse = u"if({00006}='فروشنده')then\r\nresult:={10001}\r\nelse\r\nresult:=0"_s;
    EXPECT_EQ(call(u"Edit_SalaryAgent;1"_s, {{u"AgentID"_s, share}, {u"Ag_Formula"_s, ifElse}}), AgentEdited);

    // The employee's value: an amount for a fixed element, a checked formula for a formula element.
    ASSERT_EQ(assign(rent), AgentAssignedToEmployee);
    ASSERT_EQ(assign(share), AgentAssignedToEmployee);
    const auto value = [&](int agent, const QString& v, const QString& desc = {}) {
        return call(u"Set_PersonnelAgentValue;1"_s,
                    {{u"P_Code"_s, u"1"_s}, {u"AgentID"_s, agent}, {u"PA_Vlu"_s, v}, {u"PA_Desc"_s, desc}});
    };
    const auto stored = [&](int agent) {
        return db
            ->query(
                uR"sql(SELECT PA_Vlu, PA_Desc FROM PersonnelAgent WHERE P_Code = '1' AND AgentID = :A)sql"_s,
                {{u"A"_s, agent}})
            .rows.front();
    };
    EXPECT_EQ(value(rent, u"abc"_s), AgentValueNotAnAmount);
    EXPECT_EQ(value(rent, u"3,000,000"_s), AgentValueSet);
    EXPECT_EQ(stored(rent).value(0).toString(), u"3000000"_s);
    EXPECT_EQ(value(share, u"result:={00006}"_s, u"نتيجه={نوع شغل}"_s), AgentFormulaRefused);
    EXPECT_EQ(stored(share).value(0).toString(), ifElse);
    EXPECT_EQ(value(share, u"result:={10001}/2"_s, u"نتيجه={حق مسکن}/2"_s), AgentValueSet);
    EXPECT_EQ(stored(share).value(0).toString(), u"result:={10001}/2"_s);
    EXPECT_EQ(stored(share).value(1).toString(), u"نتيجه={حق مسکن}/2"_s);
    addEmployee(u"2"_s);
    EXPECT_EQ(call(u"Set_PersonnelAgentValue;1"_s,
                   {{u"P_Code"_s, u"2"_s}, {u"AgentID"_s, rent}, {u"PA_Vlu"_s, u"1"_s}}),
              AgentValueNotAssigned);
}

TEST_P(ContractsTest, TheDependencyCheckIsOneMatchOfTheWholeCode)
{
    const int rent = newAgent(u"حق مسکن"_s, 0, u"2500000"_s);
    const int share = newAgent(u"سهم مسکن"_s, 1, u"result:={10001}*2"_s);
    const int other = newAgent(u"ديگر"_s, 1, u"result:={00001}"_s);
    const auto uses = [&](int picked, const QString& code, const QString& employee = {}) {
        return call(u"Formula_UsesAgent;1"_s,
                    {{u"AgentID"_s, picked}, {u"Ag_LName"_s, code}, {u"P_Code"_s, employee}});
    };
    EXPECT_EQ(uses(share, u"{10001}"_s), FormulaUsesAgent);
    EXPECT_EQ(uses(other, u"{10001}"_s), FormulaDoesNotUseAgent);
    EXPECT_EQ(uses(share, u"{1000"_s), FormulaDoesNotUseAgent) << "only a whole code is looked for";
    EXPECT_EQ(uses(share, u"%"_s), FormulaDoesNotUseAgent);
    // The employee's own formula of the element is what counts in employee mode.
    ASSERT_EQ(assign(rent), AgentAssignedToEmployee);
    ASSERT_EQ(assign(other), AgentAssignedToEmployee);
    EXPECT_EQ(uses(other, u"{10001}"_s, u"1"_s), FormulaDoesNotUseAgent);
    ASSERT_EQ(call(u"Set_PersonnelAgentValue;1"_s,
                   {{u"P_Code"_s, u"1"_s}, {u"AgentID"_s, other}, {u"PA_Vlu"_s, u"result:={10001}+1"_s}}),
              AgentValueSet);
    EXPECT_EQ(uses(other, u"{10001}"_s, u"1"_s), FormulaUsesAgent);
    EXPECT_EQ(uses(other, u"{10001}"_s), FormulaDoesNotUseAgent) << "the element's own formula is unchanged";
}

TEST_P(ContractsTest, TheSystemAgentsAndTheirListsAreTheProgramsOwn)
{
    const auto agents = db->query(
        uR"sql(SELECT sysAgentID, sysLName, sysResult FROM SyS_SalaryAgent ORDER BY sysAgentID)sql"_s);
    ASSERT_EQ(agents.rowCount(), 9);
    QStringList lists;
    for (const engine::Row& r : agents.rows) {
        EXPECT_LT(r.value(0).toInt(), kLastSystemAgentId);
        EXPECT_EQ(r.value(1).toString(), agentCode(r.value(0).toInt()));
        if (r.value(2).isNull())
            continue;
        lists << r.value(2).toString();
        // Each key names a statement of the program's, which reads the list's ID and Name.
        const auto values = db->query(systemAgentListSql(r.value(2).toString()));
        EXPECT_GE(values.columnIndex(u"ID"_s), 0);
        EXPECT_GE(values.columnIndex(u"Name"_s), 0);
    }
    EXPECT_EQ(lists, (QStringList{u"JobTypes"_s, u"WorkStatuses"_s, u"LeaveTypes"_s, u"PayPeriods"_s}));
    EXPECT_EQ(db->query(systemAgentListSql(u"JobTypes"_s)).rows.value(0).value(1).toString(), u"فروشنده"_s);
    EXPECT_TRUE(systemAgentListSql(u"SELECT 1"_s).isEmpty()) << "a statement in the table is never run";
}

// A month's work as the monthly page sends it.
engine::Params monthly(int present, int leave, int absent, int deficit = 0)
{
    return {{u"P_Code"_s, u"1"_s},
            {u"PS_Year"_s, 1404},
            {u"PS_Mount"_s, 1},
            {u"WholeWork_D"_s, present},
            {u"WholeWork_H"_s, present * 440},
            {u"Absence_D"_s, absent},
            {u"Leave_D"_s, leave},
            {u"Leave_H"_s, 0},
            {u"OverWork_H"_s, 90},
            {u"DeficitWork_H"_s, deficit},
            {u"HolidayWork_H"_s, 880},
            {u"NuHolidayInMount"_s, 1},
            {u"NuFridayInMount"_s, 0},
            {u"NuDayInMount"_s, 0}};
}

TEST_P(ContractsTest, AMonthOfAMonthlyContractIsCheckedAndItsCalendarIsTheServers)
{
    Terms t;
    t.start = u"1404/01/01"_s;
    t.end = u"1404/06/31"_s;
    engine::Params p = monthly(20, 2, 3);
    p.insert(u"AgreeID"_s, contract(t));
    // Farvardin 1404: 31 days, 5 Fridays, 1 holiday: duty 11,000 minutes over 25 days.
    const auto withDays = [&](int present, int leave, int absent, int deficit) {
        engine::Params q = monthly(present, leave, absent, deficit);
        q.insert(u"AgreeID"_s, p.value(u"AgreeID"_s));
        return q;
    };
    EXPECT_EQ(call(u"New_PSummery;1"_s, withDays(20, 2, 2, 0)), SummaryDaysDoNotMatch);
    EXPECT_EQ(call(u"New_PSummery;1"_s, withDays(20, 2, 3, 440)), SummaryDeficitOfADay);
    EXPECT_EQ(call(u"New_PSummery;1"_s, withDays(20, 2, 3, 0)), SummarySaved);
    const auto row =
        db->query(uR"sql(SELECT NuDayInMount, NuFridayInMount, DutyWork_H, DutyWork_D, HolidayWork_D,
        SumH_HolidayInMount, NuNormalDayInMount, MinutOfDayworkInAgree FROM P_Summery_Work)sql"_s);
    ASSERT_EQ(row.rowCount(), 1);
    const std::vector<int> expected{31, 5, 11000, 25, 2, 2640, 25, 440};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(row.rows.front().value(i).toInt(), expected[size_t(i)]) << i;
    EXPECT_EQ(call(u"New_PSummery;1"_s, withDays(20, 2, 3, 0)), SummaryFailed); // the month has its row
    EXPECT_EQ(call(u"Edit_PSummery;1"_s, withDays(19, 3, 3, 0)), SummarySaved);
    EXPECT_EQ(scalar(uR"sql(SELECT Leave_D FROM P_Summery_Work)sql"_s), 3);
    // The month's own 3 saved days count once against the 25 allowed: 25 in this month are accepted.
    db->exec(uR"sql(UPDATE P_Agreement SET MaxLeaveInAgree_H = 25 * 440)sql"_s);
    EXPECT_EQ(call(u"Edit_PSummery;1"_s, withDays(0, 25, 0, 0)), SummarySaved);
    EXPECT_EQ(call(u"Edit_PSummery;1"_s, withDays(0, 24, 1, 0)), SummarySaved);
    engine::Params over = withDays(0, 25, 0, 0);
    over.insert(u"Leave_H"_s, 1);
    EXPECT_EQ(call(u"Edit_PSummery;1"_s, over), SummaryLeaveOverAllowance);
    // A month outside the contract, or one already paid, is not offered.
    engine::Params outside = withDays(20, 2, 3, 0);
    outside.insert(u"PS_Mount"_s, 7);
    EXPECT_EQ(call(u"New_PSummery;1"_s, outside), SummaryFailed);
}

TEST_P(ContractsTest, DailyAndHourlyMonthsAreCheckedToo)
{
    Terms t;
    t.type = kContractDaily;
    t.kind = u"D"_s;
    t.wage = rials(1'100'000);
    t.start = u"1404/01/01"_s;
    t.end = u"1404/06/31"_s;
    const qint64 agree = contract(t);
    const auto month = [&](int days, int minutes) {
        return engine::Params{{u"P_Code"_s, u"1"_s},       {u"PS_Year"_s, 1404},
                              {u"PS_Mount"_s, 2},          {u"WholeWork_D"_s, days},
                              {u"WholeWork_H"_s, minutes}, {u"NuHolidayInMount"_s, 0},
                              {u"AgreeID"_s, agree}};
    };
    EXPECT_EQ(call(u"New_PSummery;1"_s, month(32, 0)), SummaryBadValue);
    EXPECT_EQ(call(u"New_PSummery;1"_s, month(20, -5)), SummaryBadValue);
    EXPECT_EQ(call(u"New_PSummery;1"_s, month(20, 7)), SummarySaved);
    // The daily page's minutes are the days at the contract's day.
    EXPECT_EQ(scalar(uR"sql(SELECT WholeWork_H FROM P_Summery_Work)sql"_s), 20 * 440);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM P_Summery_Work)sql"_s), 1);
}

TEST_P(ContractsTest, OnePatternPerGroupAndWeekday)
{
    const auto pattern = [](int day, int amIn) {
        return engine::Params{
            {u"Job_id"_s, 1000},       {u"Day_ID"_s, day},        {u"TaskTime"_s, 0},
            {u"AmIn"_s, amIn},         {u"AmOut"_s, 750},         {u"PmIn"_s, 810},
            {u"PmOut"_s, 1020},        {u"StartDay"_s, 480},      {u"ValidTask"_s, 440},
            {u"ValidDelay"_s, 15},     {u"LunchTime"_s, 60},      {u"MaxTaskTime"_s, 600},
            {u"AddWorkFactor"_s, 1.4}, {u"SubWorkFactor"_s, 1.0}, {u"NormalWorkFactor"_s, 1.0}};
    };
    EXPECT_EQ(call(u"New_PTaskSchedul;1"_s, pattern(1, 480)), ScheduleSaved);
    EXPECT_EQ(call(u"New_PTaskSchedul;1"_s, pattern(1, 490)), ScheduleFailed);
    EXPECT_EQ(call(u"New_PTaskSchedul;1"_s, pattern(2, 300 * 60 + 60)), ScheduleFailed);
    EXPECT_EQ(call(u"New_PTaskSchedul;1"_s, pattern(9, 480)), ScheduleFailed);
    EXPECT_EQ(call(u"Edit_PTaskSchedul;1"_s, pattern(1, 500)), ScheduleSaved);
    EXPECT_EQ(scalar(uR"sql(SELECT AmIn FROM P_TaskSchedul WHERE Day_ID = 1)sql"_s), 500);
    EXPECT_EQ(call(u"Edit_PTaskSchedul;1"_s, pattern(2, 500)), ScheduleMissing);
    EXPECT_EQ(call(u"Del_PTaskSchedul;1"_s, {{u"Job_id"_s, 1000}, {u"Day_ID"_s, 1}}), ScheduleSaved);
    EXPECT_EQ(call(u"Del_PTaskSchedul;1"_s, {{u"Job_id"_s, 1000}, {u"Day_ID"_s, 1}}), ScheduleMissing);
}

} // namespace

OUTLET_ON_ALL_ENGINES(ContractsTest);
