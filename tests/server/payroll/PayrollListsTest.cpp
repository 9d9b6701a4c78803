// The payroll base lists' procedures on both engines: ids from the list's counter, the seeds, the
// refusals of a create, a correction and a delete, and a refusal leaving the row as it was.

#include "support/TestInstallation.h"

#include "base/Currency.h"
#include "server/payroll/PayrollLists.h"
#include "server/payroll/PayrollServer.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::payroll;

namespace
{

// Runs the payroll list procedures by name over a database connection and checks them by return
// code and by reading the tables with plain SQL. SetUp makes a new installation with one year
// database for every test, on the engine kind given as the test parameter, so the ids can be
// written as constants: a test sees the seeds and its own rows, nothing from another test. The
// procedures are registered once, before the first of these databases is created.
class PayrollListsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    static void SetUpTestSuite() { registerPayrollServer(); }
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
    }
    int call(const QString& proc, const engine::Params& p) { return db->call(proc, p).returnValue; }
    // The scalar is read as a 64-bit integer, so the helper serves COUNT queries and also a plain
    // id lookup.
    qint64 count(const QString& sql, const engine::Params& p = {}) { return db->scalar(sql, p).toLongLong(); }
    // A contract of a new employee with the job type.
    void contract(const QString& code, bool active, int job)
    {
        db->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_IsActice) VALUES (:C, :N, :A))sql"_s,
                 {{u"C"_s, code}, {u"N"_s, u"کارمند "_s + code}, {u"A"_s, active ? 1 : 0}});
        // The employee's code doubles as AgreeID and Ag_Num, so it must be numeric and fit an int:
        // '100001' gives contract 100001. A second contract for the same code would repeat that
        // id.
        db->exec(
            uR"sql(INSERT INTO P_Agreement (AgreeID, Ag_Num, P_Code, Ag_Type, StartDate, EndDate, JobType,
            PaySalaryType) VALUES (:Id, :Id, :C, 1002, '1403/01/01', '1403/12/29', :Job, 1000))sql"_s,
            {{u"Id"_s, code.toInt()}, {u"C"_s, code}, {u"Job"_s, job}});
    }

    // Members are destroyed in reverse order, so the connection declared after this one goes
    // before the installation it belongs to.
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(PayrollListsTest, SeedsCarryThePayKindsAPayPeriodAndTheWeekdays)
{
    // This count is limited to three ids, while the next two take the whole table and so also fail
    // on a surplus row.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM P_Ag_Type WHERE Type_ID IN (1000, 1001, 1002))sql"_s), 3);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM PaySalaryType)sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM P_DayName)sql"_s), 7);
    EXPECT_EQ(count(uR"sql(SELECT Day_ID FROM P_DayName WHERE Day_Name = 'جمعه')sql"_s), 0);
}

TEST_P(PayrollListsTest, EachListCreatesWithANewIdAndRefusesATakenOrMissingName)
{
    // firstId is the id the first create must return. It lies above the seeds: contract types hold
    // 1000 to 1002, so the next is 1003.
    const struct {
        const char* create;
        const char* table;
        const char* idColumn;
        const char* nameParam;
        engine::Params values;
        qint64 firstId;
    } cases[] = {
        {"New_LeaveType;1",
         "P_LeaveType",
         "L_ID",
         "L_Name",
         {{u"L_Name"_s, u"استحقاقي"_s}, {u"L_Desc"_s, QString()}},
         1000},
        {"New_JobType;1",
         "P_JobType",
         "Job_ID",
         "Job_Name",
         {{u"Job_Name"_s, u"انباردار"_s},
          {u"baseSalary"_s, QVariant::fromValue(Currency::fromUnits(5000000))}},
         1000},
        {"New_LastWork;1",
         "P_LastStatusWork",
         "LS_ID",
         "_LastWorkName",
         {{u"_LastWorkName"_s, u"مرخصي بدون حقوق"_s}, {u"_LastWorkDesc"_s, u"  "_s}},
         1004},
        {"New_PaySalary;1",
         "PaySalaryType",
         "PS_ID",
         "Name",
         {{u"Name"_s, u"هفتگي"_s}, {u"PS_Desc"_s, QString()}, {u"PS_Unit"_s, u"هفته"_s}},
         1001},
        {"New_AgType;1",
         "P_Ag_Type",
         "Type_ID",
         "Type_Name",
         {{u"Type_Name"_s, u"پاره وقت"_s}, {u"Type_Desc"_s, QString()}},
         1003},
        {"New_Rate;1",
         "P_Rates",
         "Rates_ID",
         "Rates_Name",
         {{u"Rates_Name"_s, u"ضريب شب کاري"_s}, {u"Rates_Desc"_s, QString()}},
         1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.create);
        // Called on the connection directly, because call() keeps the return code and drops the
        // output that carries the new id.
        const auto made = db->call(QString::fromLatin1(c.create), c.values);
        ASSERT_EQ(made.returnValue, ListItemSaved);
        EXPECT_EQ(made.output(QString::fromLatin1(c.idColumn)).toLongLong(), c.firstId);
        // The same name again, and a blank name: nothing more is written.
        EXPECT_EQ(call(QString::fromLatin1(c.create), c.values), ListItemNameTaken);
        // A copy with only the name changed, so the refusal can be put down to the blank name.
        engine::Params blank = c.values;
        blank.insert(QString::fromLatin1(c.nameParam), u"   "_s);
        EXPECT_EQ(call(QString::fromLatin1(c.create), blank), ListItemFailed);
        // Table and column names cannot be bound as parameters, so they are put into the text:
        // SELECT COUNT(*) FROM P_Ag_Type WHERE Type_ID >= 1003. Seeds fall below the limit, so 1
        // means that the first create wrote a row and the two refused ones did not.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1 WHERE %2 >= %3"_s
                            .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.idColumn))
                            .arg(c.firstId)),
                  1);
    }
    // A job needs a base salary; a pay period its unit.
    EXPECT_EQ(call(u"New_JobType;1"_s, {{u"Job_Name"_s, u"نگهبان"_s}, {u"baseSalary"_s, 0}}), ListItemFailed);
    // The name is new and not blank, which leaves the unit of one space as the reason for the
    // refusal.
    EXPECT_EQ(call(u"New_PaySalary;1"_s, {{u"Name"_s, u"روزانه"_s}, {u"PS_Unit"_s, u" "_s}}), ListItemFailed);
}

TEST_P(PayrollListsTest, ACorrectionRefusesAnotherRowsNameAndKeepsTheRow)
{
    // Creation order fixes the ids used below: this row becomes 1000 and the next one 1001.
    ASSERT_EQ(call(u"New_LeaveType;1"_s, {{u"L_Name"_s, u"استعلاجي"_s}}), ListItemSaved);
    ASSERT_EQ(call(u"New_LeaveType;1"_s, {{u"L_Name"_s, u"استحقاقي"_s}}), ListItemSaved);
    EXPECT_EQ(call(u"Edit_LeaveType;1"_s, {{u"L_ID"_s, 1001}, {u"L_Name"_s, u"استعلاجي"_s}}),
              ListItemNameTaken);
    EXPECT_EQ(db->scalar(uR"sql(SELECT L_Name FROM P_LeaveType WHERE L_ID = 1001)sql"_s).toString(),
              u"استحقاقي"_s);
    // Its own name again with a new description is a correction.
    EXPECT_EQ(call(u"Edit_LeaveType;1"_s,
                   {{u"L_ID"_s, 1001}, {u"L_Name"_s, u"استحقاقي"_s}, {u"L_Desc"_s, u"سالانه"_s}}),
              ListItemSaved);
    EXPECT_EQ(db->scalar(uR"sql(SELECT L_Desc FROM P_LeaveType WHERE L_ID = 1001)sql"_s).toString(),
              u"سالانه"_s);
    // Ids start at 1000 here, so 999 matches no row. The name is unused, which keeps this apart
    // from the name-taken answer.
    EXPECT_EQ(call(u"Edit_LeaveType;1"_s, {{u"L_ID"_s, 999}, {u"L_Name"_s, u"ديگر"_s}}), ListItemFailed);
}

TEST_P(PayrollListsTest, DeletesAnswerTheirListsCodes)
{
    // The three jobs get 1000, 1001 and 1002 in this order. The first two receive a contract below
    // and the third stays free, so only that one can be deleted.
    ASSERT_EQ(call(u"New_JobType;1"_s, {{u"Job_Name"_s, u"فروشنده"_s}, {u"baseSalary"_s, 100}}),
              ListItemSaved);
    ASSERT_EQ(call(u"New_JobType;1"_s, {{u"Job_Name"_s, u"راننده"_s}, {u"baseSalary"_s, 100}}),
              ListItemSaved);
    ASSERT_EQ(call(u"New_JobType;1"_s, {{u"Job_Name"_s, u"صندوقدار"_s}, {u"baseSalary"_s, 100}}),
              ListItemSaved);
    contract(u"100001"_s, true, 1000);
    contract(u"100002"_s, false, 1001);
    db->exec(uR"sql(UPDATE Personnel SET P_LastWorkStatus = 1000 WHERE P_Code = '100001')sql"_s);
    // Gets id 1004, the first one this list hands out, and no employee is given it, so its delete
    // succeeds.
    ASSERT_EQ(call(u"New_LastWork;1"_s, {{u"_LastWorkName"_s, u"مأمور"_s}}), ListItemSaved);
    // The cases share one database and run in order, so a successful delete stays in effect for
    // the later cases and for the counts after the loop.
    const struct {
        const char* procedure;
        const char* param;
        int id;
        int expected;
    } cases[] = {
        {"Del_JobType;1", "Job_ID", 1000, JobTypeHasActiveEmployees},
        {"Del_JobType;1", "Job_ID", 1001, JobTypeDeleteFailed}, // a contract of an employee who left
        {"Del_JobType;1", "Job_ID", 1002, JobTypeDeleted},
        {"Del_LastStatuesWork;1", "LSW_ID", kWorkStatusLeft, WorkStatusDeleteFailed},
        {"Del_LastStatuesWork;1", "LSW_ID", 1004, WorkStatusDeleted},
        {"Del_PaySalary;1", "PS_ID", kPayPeriodMonthly, PayPeriodInUse},
        {"Del_AgType;1", "Type_ID", kContractMonthly, ContractTypeDeleteFailed},
        {"Del_LeaveType;1", "L_ID", 1000, LeaveTypeDeleteFailed}, // no such row
        {"Del_Rate;1", "Rates_ID", 1000, RateDeleteFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        EXPECT_EQ(call(QString::fromLatin1(c.procedure), {{QString::fromLatin1(c.param), c.id}}), c.expected);
    }
    // Three jobs were created and only 1002 was deleted.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM P_JobType)sql"_s), 2);
    // The created status 1004 is gone again, so these two are seeded rows, the refused one among
    // them.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM P_LastStatusWork)sql"_s), 2);
}

// TEST_P bodies run only through an instantiation, which supplies the engine kind that SetUp reads
// with GetParam.
OUTLET_ON_ALL_ENGINES(PayrollListsTest);

} // namespace
