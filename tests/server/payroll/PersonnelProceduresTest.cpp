// New_Personnel and del_personnel on both engines: their codes, the employee's accounts under the
// personnel headings, accounts shared with a party or a shareholder, and two workstations at once.

#include "server/parties/PartiesFixture.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/core/UsageChecks.h"
#include "server/goods/GoodsServer.h"
#include "server/parties/PartyProcedures.h"
#include "server/payroll/PersonnelProcedures.h"
#include "server/pos/PosServer.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;

using namespace server::payroll;

namespace
{

// Creates and deletes employees through the two personnel procedures and checks the return code
// together with the rows left in Personnel, Personnel_Acc and Accounting_Code. SetUp points two
// headings in AutoCode at kWages and kCommission, and a new employee then gets or shares one
// account under each heading that is set. employee() builds a complete parameter set that tests
// vary by name or extend with a party or shareholder code. The table-driven tests run their cases
// in one database, so rows and headings set by one case are still there for the next.
class PersonnelProceduresTest : public PartiesFixture
{
public:
    // An account code is its heading plus five digits: 20020001 and 00001 make 2002000100001. The
    // members are public because the case callbacks reach them through a fixture reference, which
    // C++ would refuse for protected members inside a test's derived class.
    static inline const QString kWages = u"20020001"_s;
    static inline const QString kCommission = u"20020002"_s;

    void SetUp() override
    {
        // The warehouses' keeper check is registered with the warehouses.
        server::goods::registerGoodsServer();
        // The invoice headers' marketer and courier checks are registered with them.
        server::pos::registerPosServer();
        // The update below needs the connection that the base prepares, so it can only follow this
        // call.
        PartiesFixture::SetUp();
        db->exec(uR"sql(UPDATE AutoCode SET Acc_HoghoghPersonnel = :W, Acc_KarmozdPersonnel = :C)sql"_s,
                 {{u"W"_s, kWages}, {u"C"_s, kCommission}});
    }
    static engine::Params employee(const QString& name)
    {
        // The blanks around the name and the national code are deliberate, as the first test
        // expects both stored without them. The code sent here is expected to be replaced by the
        // server's own.
        return {{u"P_CODE"_s, u"1"_s},
                {u"P_NAME"_s, u"  "_s + name + u" "_s},
                {u"P_FNAME"_s, QString()},
                {u"P_NCode"_s, u" 0012345678 "_s},
                {u"P_TEL"_s, QString()},
                {u"P_MOBILe"_s, u"09120000000"_s},
                {u"P_ADD"_s, QString()},
                {u"P_BDATE"_s, u"1370/01/01"_s},
                {u"P_EDATE"_s, u"1403/01/01"_s},
                {u"P_S_TAAHOL"_s, 1},
                {u"P_Sex"_s, 1},
                {u"P_S_TIMESHIFT"_s, false},
                {u"P_IsActive"_s, true},
                {u"P_LastWorkStatus"_s, 1},
                {u"P_ChildNo"_s, 0},
                {u"P_IsMarketMan"_s, false},
                {u"P_IsMessenger"_s, false}};
    }
    // Returns the whole result, since the generated code comes back as an output and not as the
    // return value.
    engine::ProcResult newPersonnel(const engine::Params& p) { return db->call(u"New_Personnel;1"_s, p); }
    int delPersonnel(const QString& code) { return call(u"del_personnel;1"_s, {{u"P_CODE"_s, code}}); }
    QStringList accountsOfEmployee(const QString& code)
    {
        // The order makes positions dependable: with the default headings the wages account comes
        // first and the commission account second.
        return column(uR"sql(
            SELECT Acc_Code FROM Personnel_Acc WHERE Personnel_Code = :C ORDER BY Acc_Code)sql"_s,
                      {{u"C"_s, code}});
    }
};

TEST_P(PersonnelProceduresTest, CodesComeFromTheServerFirst100001ThenTheGreatestPlusOne)
{
    const auto first = newPersonnel(employee(u"رضايي"_s));
    ASSERT_EQ(first.returnValue, PersonnelCreated);
    // The code the caller sent is not used.
    EXPECT_EQ(first.output(u"P_CODE"_s).toString(), u"100001"_s);
    EXPECT_EQ(db->scalar(uR"sql(SELECT P_Name FROM Personnel WHERE P_Code = '100001')sql"_s).toString(),
              u"رضايي"_s);
    EXPECT_EQ(db->scalar(uR"sql(SELECT P_NCode FROM Personnel WHERE P_Code = '100001')sql"_s).toString(),
              u"0012345678"_s);
    // Inserted past the procedure to leave a gap from 100002 to 100006. The next code must be
    // 100008, so gaps are not filled.
    db->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name) VALUES ('100007', 'کريمي'))sql"_s);
    EXPECT_EQ(newPersonnel(employee(u"احمدي"_s)).output(u"P_CODE"_s).toString(), u"100008"_s);
}

TEST_P(PersonnelProceduresTest, EmployeeGetsAnAccountUnderEachPersonnelHeading)
{
    ASSERT_EQ(newPersonnel(employee(u"رضايي"_s)).returnValue, PersonnelCreated);
    // Numbering starts at 00001 separately under each heading, so both accounts end in the same
    // digits.
    EXPECT_EQ(accountsOfEmployee(u"100001"_s), (QStringList{u"2002000100001"_s, u"2002000200001"_s}));
    EXPECT_EQ(server::accounts::accountName(*db, u"2002000100001"_s), u"رضايي"_s);
    // An unset heading is skipped.
    db->exec(uR"sql(UPDATE AutoCode SET Acc_KarmozdPersonnel = NULL)sql"_s);
    ASSERT_EQ(newPersonnel(employee(u"احمدي"_s)).returnValue, PersonnelCreated);
    // Only the wages heading is left, and its next child after 00001 is 00002. The unset heading
    // does not stop the creation.
    EXPECT_EQ(accountsOfEmployee(u"100002"_s), QStringList{u"2002000100002"_s});
}

TEST_P(PersonnelProceduresTest, NewPersonnelAnswersEachCodeAndARefusalWritesNothing)
{
    // Takes the name that the first case tries again.
    ASSERT_EQ(newPersonnel(employee(u"رضايي"_s)).returnValue, PersonnelCreated);
    struct Case {
        const char* what;
        std::function<void(PersonnelProceduresTest&)> before;
        QString name;
        int expected;
    };
    // The cases build on each other: the commission heading set to 40020001 by the second is still
    // in force in the third. The third nevertheless expects PersonnelAccountFailed, so the failure
    // under the wages heading has to be answered ahead of the posted commission heading.
    const Case cases[] = {
        {"a name in use (trimmed)", {}, u"رضايي"_s, PersonnelNameTaken},
        {"a heading with lines of its own",
         [](PersonnelProceduresTest& t) {
             // The lines are posted before the account is made a heading, so New_Personnel meets a
             // heading that already carries amounts.
             t.post(u"40020001"_s, PartiesFixture::kCapital, 1000);
             t.db->exec(uR"sql(UPDATE AutoCode SET Acc_KarmozdPersonnel = '40020001')sql"_s);
         },
         u"کريمي"_s, PersonnelHeadingPosted},
        {"a heading whose children are full",
         [](PersonnelProceduresTest& t) {
             // 99999 is the last five-digit ending, so there is no next child after the greatest
             // one, even though lower endings are free.
             t.db->exec(uR"sql(
                 INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                 VALUES ('2002000199999', 'آخر', 4, '20020001'))sql"_s);
         },
         u"احمدي"_s, PersonnelAccountFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty std::function tests false, and calling it would throw std::bad_function_call.
        if (c.before)
            c.before(*this);
        // Counted after the case's own setup, which may add accounts, so that any difference below
        // comes from the procedure alone.
        const qint64 employees = count(uR"sql(SELECT COUNT(*) FROM Personnel)sql"_s);
        const qint64 accounts = count(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s);
        EXPECT_EQ(newPersonnel(employee(c.name)).returnValue, c.expected);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Personnel)sql"_s), employees);
        // An account made under one heading before the other heading caused the refusal would show
        // up here.
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s), accounts);
    }
}

TEST_P(PersonnelProceduresTest, SharedCodeLinksThePartysOrShareholdersAccountUnderTheSameHeading)
{
    // A party holding an account under the wages heading (an extra account) and a shareholder under the
    // commission heading.
    ASSERT_EQ(newGuy(guy(u"5"_s, u"فروشنده"_s, 1)), server::parties::GuyCreated);
    // The ending 00050 also moves the numbering on: the next new account under the wages heading
    // is 00051.
    db->exec(uR"sql(
        INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
        VALUES ('2002000100050', 'فروشنده', 4, '20020001'))sql"_s);
    db->exec(
        uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('5', '2002000100050', '20020001'))sql"_s);
    db->exec(uR"sql(INSERT INTO SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'سهامدار'))sql"_s);
    // The ending 00070 does the same for the commission heading, where the next new account is
    // 00071.
    db->exec(uR"sql(
        INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
        VALUES ('2002000200070', 'سهامدار', 4, '20020002'))sql"_s);
    db->exec(uR"sql(
        INSERT INTO Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code) VALUES ('1', '20020002', '2002000200070'))sql"_s);

    // The party has no account under the commission heading, so one is made there: greatest child
    // 00070 plus one is 00071.
    ASSERT_EQ(newPersonnel(with(employee(u"فروشنده"_s), {{u"D_G_Code"_s, u"5"_s}})).returnValue,
              PersonnelCreated);
    // The party's account under the wages heading, a new one under the commission heading.
    EXPECT_EQ(accountsOfEmployee(u"100001"_s), (QStringList{u"2002000100050"_s, u"2002000200071"_s}));
    ASSERT_EQ(newPersonnel(with(employee(u"سهامدار"_s), {{u"D_Sh_Code"_s, u"1"_s}})).returnValue,
              PersonnelCreated);
    // The mirror case: the wages account is new, 00050 plus one, and the shareholder's 00070 is
    // linked although 00071 is now the greatest.
    EXPECT_EQ(accountsOfEmployee(u"100002"_s), (QStringList{u"2002000100051"_s, u"2002000200070"_s}));
    // An account another employee holds is refused by its index, and nothing stays.
    EXPECT_EQ(violated([&] {
                  // Party 5's wages account already belongs to employee 100001. This refusal
                  // arrives as an index violation and not as a return code, so it is caught
                  // through violated().
                  newPersonnel(with(employee(u"دوباره"_s), {{u"D_G_Code"_s, u"5"_s}}));
              }),
              u"IX_Personnel_Acc"_s);
    // The two earlier employees only, so the failed call left no Personnel row behind.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Personnel)sql"_s), 2);

    // Deleting the employee keeps the shared accounts and removes its own.
    ASSERT_EQ(delPersonnel(u"100001"_s), PersonnelDeleted);
    const auto exists = [&](const char* code) {
        return count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                     {{u"A"_s, QString::fromLatin1(code)}});
    };
    // Still held by party 5 through Guys_Acc, while 2002000200071 was made for the employee alone
    // and goes with it.
    EXPECT_EQ(exists("2002000100050"), 1);
    EXPECT_EQ(exists("2002000200071"), 0);
    // The links go in both cases, also the one to the account that stays.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Personnel_Acc WHERE Personnel_Code = '100001')sql"_s), 0);
    ASSERT_EQ(delPersonnel(u"100002"_s), PersonnelDeleted);
    EXPECT_EQ(exists("2002000200070"), 1);
    EXPECT_EQ(exists("2002000100051"), 0);
}

TEST_P(PersonnelProceduresTest, DelPersonnelAnswersEachCodeAndARefusalKeepsTheEmployee)
{
    // Rows of every module that names an employee, each inserted with what the table requires.
    const auto exec = [](PersonnelProceduresTest& t, const char* sql, const QString& code) {
        // The literals hold Persian text, so they are decoded as UTF-8. The employee's code is
        // bound as :C.
        t.db->exec(QString::fromUtf8(sql), {{u"C"_s, code}});
    };
    // Several cases call this in the same database, so the job type is inserted only when it is
    // not there yet.
    const auto contract = [exec](PersonnelProceduresTest& t, const QString& code) {
        exec(t, R"sql(
            INSERT INTO P_JobType (Job_ID, Job_Name, baseSalary)
            SELECT 1, 'فروشنده', 1000 WHERE NOT EXISTS (SELECT 1 FROM P_JobType WHERE Job_ID = 1))sql",
             code);
        // MAX over an empty table is NULL, which COALESCE turns into 0, so the first contract gets
        // 1 and later ones the next number.
        exec(t, R"sql(
            INSERT INTO P_Agreement (AgreeID, Ag_Num, P_Code, Ag_Type, StartDate, EndDate, JobType, PaySalaryType)
            SELECT COALESCE(MAX(AgreeID), 0) + 1, COALESCE(MAX(AgreeID), 0) + 1, :C, 1002, '1403/01/01',
            '1403/12/29', 1, 1000 FROM P_Agreement)sql",
             code);
    };
    struct Case {
        const char* what;
        // The code is passed in because it is known only once the loop has created the employee.
        std::function<void(PersonnelProceduresTest&, const QString& code)> before;
        int expected;
    };
    // Each case gets an employee of its own, so rows from earlier cases name other codes. Where a
    // case adds several rows, the expected code shows which check wins: a work summary or a posted
    // salary is answered before the contract that both need.
    const Case cases[] = {
        {"its account carries lines",
         [](PersonnelProceduresTest& t, const QString& code) {
             // Position 0 is the wages account, the lowest code. The employee's accounts exist by
             // now, because the loop creates the employee before it runs this callback.
             t.post(t.accountsOfEmployee(code).value(0), PartiesFixture::kCapital, 500);
         },
         PersonnelUsed},
        {"a month's work summary names it",
         [exec, contract](PersonnelProceduresTest& t, const QString& code) {
             // The contract has to come first, since the summary takes MAX(AgreeID), which is then
             // this employee's contract.
             contract(t, code);
             exec(t, R"sql(INSERT INTO P_Summery_Work (P_Code, PS_Year, PS_Mount, AgreeID)
                 SELECT :C, 1403, 1, MAX(AgreeID) FROM P_Agreement)sql",
                  code);
         },
         PersonnelUsed},
        {"a salary was posted",
         [exec, contract](PersonnelProceduresTest& t, const QString& code) {
             contract(t, code);
             // The PayRoll row precedes its detail, which finds it as MAX(Payroll_ID). Swapped,
             // the detail would point to an older payroll or to none.
             exec(t, R"sql(INSERT INTO PayRoll (Payroll_ID, PayRoll_Year, Payroll_Month, Year_DbName,
                 Payroll_S_A_Num) SELECT COALESCE(MAX(Payroll_ID), 0) + 1, 1403, 1, 'Shop_1403', 5
                 FROM PayRoll)sql",
                  code);
             exec(t, R"sql(INSERT INTO P_Detail (Id_P_Hoghogh, P_ID, P_Code, AgreeID)
                 SELECT (SELECT MAX(Payroll_ID) FROM PayRoll), (SELECT MAX(Payroll_ID) FROM PayRoll), :C,
                 MAX(AgreeID) FROM P_Agreement)sql",
                  code);
         },
         PersonnelPaid},
        {"a contract names it", contract, PersonnelHasContract},
        {"a party names it",
         [exec](PersonnelProceduresTest& t, const QString& code) {
             exec(t,
                  R"sql(INSERT INTO Guys (Guy_Code, G_Name, PersonelCode) VALUES ('77777', 'مشتري', :C))sql",
                  code);
         },
         PersonnelLinkedToParty},
        {"it keeps a warehouse",
         [exec](PersonnelProceduresTest& t, const QString& code) {
             // Answered by the keeper check that SetUp registers with the goods server.
             exec(t, R"sql(INSERT INTO AnbarId (A_Code, A_Name, M_PCode) VALUES ('101', 'مرکزي', :C))sql",
                  code);
         },
         PersonnelIsKeeper},
        {"it manages a region's marketers",
         [exec](PersonnelProceduresTest& t, const QString& code) {
             exec(
                 t,
                 R"sql(INSERT INTO Guy_Region (GR_Id, GR_Name, GR_ManageOfVisit) VALUES (71, 'شمال', :C))sql",
                 code);
         },
         PersonnelManagesRegion},
        {"an issued sales invoice names its marketer",
         [exec](PersonnelProceduresTest& t, const QString& code) {
             // This case and the courier case below depend on the checks registered with the pos
             // server in SetUp.
             exec(t, R"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, PCode_MarketMan)
                 VALUES (9001, 9001, '1403/02/01', :C))sql",
                  code);
         },
         PersonnelIsMarketer},
        {"a counter sale names its courier",
         [exec](PersonnelProceduresTest& t, const QString& code) {
             exec(t,
                  R"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode,
                 PCode_Messenger) VALUES (9002, 9002, 1, '2024-04-20', '1403/02/01', 0, '1', :C))sql",
                  code);
         },
         PersonnelIsCourier},
        {"nothing names it", {}, PersonnelDeleted},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The number keeps the names distinct, because a name already in use is refused and the
        // refused employees stay in the table.
        const auto made = newPersonnel(employee(u"کارمند %1"_s.arg(++n)));
        ASSERT_EQ(made.returnValue, PersonnelCreated);
        const QString code = made.output(u"P_CODE"_s).toString();
        if (c.before)
            c.before(*this, code);
        EXPECT_EQ(delPersonnel(code), c.expected);
        // One value drives both checks: a refusal leaves 1 employee and 2 account links, a
        // deletion leaves 0 of each.
        const qint64 left = c.expected == PersonnelDeleted ? 0 : 1;
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Personnel WHERE P_Code = :C)sql"_s, {{u"C"_s, code}}),
                  left);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Personnel_Acc WHERE Personnel_Code = :C)sql"_s,
                        {{u"C"_s, code}}),
                  2 * left);
    }
    // An employee already gone: the aim holds.
    EXPECT_EQ(delPersonnel(u"999999"_s), PersonnelDeleted);
}

TEST_P(PersonnelProceduresTest, TheSalariesPayableHeadingGetsTheEmployeesAccountToo)
{
    // Salaries are paid from the account under the salaries payable heading.
    db->exec(uR"sql(UPDATE AutoCode SET Acc_HoghoghPersonnel = NULL, Acc_HoghooghPardakti = :W)sql"_s,
             {{u"W"_s, kWages}});
    const auto made = newPersonnel(employee(u"پرداختني"_s));
    ASSERT_EQ(made.returnValue, PersonnelCreated);
    // Personnel_Acc also stores the heading in P_Code, so the link can be found without taking the
    // account code apart.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM Personnel_Acc WHERE Personnel_Code = :C AND P_Code = :W)sql"_s,
              {{u"C"_s, made.output(u"P_CODE"_s)}, {u"W"_s, kWages}}),
        1);
    // One account comes from the salaries payable heading and one from the commission heading,
    // which SetUp had set and this test leaves alone.
    EXPECT_EQ(accountsOfEmployee(made.output(u"P_CODE"_s).toString()).size(), 2);
}

TEST_P(PersonnelProceduresTest, TwoConnectionsCreatingEmployeesAtOnceGetDistinctCodesAndAccounts)
{
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed.
    std::vector<QString> codes(2);
    std::vector<std::string> errors(2);
    // Each station opens its own connection, so the two calls can overlap in the server. An
    // exception leaving a thread function would end the whole program, so its text is kept for the
    // main thread to check.
    auto station = [this, &codes, &errors](int which) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            const auto r = c->call(u"New_Personnel;1"_s, employee(u"ايستگاه %1"_s.arg(which)));
            // A refusal is stored as "-", which the comparison with the expected codes then
            // reports.
            codes[size_t(which)] =
                r.returnValue == PersonnelCreated ? r.output(u"P_CODE"_s).toString() : u"-"_s;
        } catch (const std::exception& e) {
            errors[size_t(which)] = e.what();
        }
    };
    std::thread t1(station, 0);
    std::thread t2(station, 1);
    // Both joins come before the first assertion: a failed ASSERT returns at once, and destroying
    // a thread that is still joinable terminates the program.
    t1.join();
    t2.join();
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    // Either station may win the first code, so only the set of codes is compared, not who got
    // which.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<QString>{u"100001"_s, u"100002"_s}));
    // Two employees with one account under each of the two headings make 4. Fewer would mean a
    // shared account or a missing one.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(DISTINCT Acc_Code) FROM Personnel_Acc)sql"_s), 4);
}

OUTLET_ON_ALL_ENGINES(PersonnelProceduresTest);

} // namespace
