#include "PayrollServer.h"

#include "AgentProcedures.h"
#include "AgreementProcedures.h"
#include "ContractProcedures.h"
#include "PayrollLists.h"
#include "PersonnelProcedures.h"
#include "SalaryPosting.h"
#include "WorkProcedures.h"

#include "server/core/DefaultTemplates.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kPayrollYearSchema;
extern const char* const kPersonelTemplate;
extern const char* const kGharardadTemplate;
extern const char* const kPDetailTemplate;
extern const char* const kTaradodAllTemplate;
extern const char* const kRepPersonelPorsantTemplate;
extern const char* const kRepMessangerTemplate;
extern const char* const kFishHoghughTemplate;

namespace server::payroll
{

namespace
{

// A new year can take its first employee and contract: the employee dialog requires a work status, the
// end of work gives the system's status 1003, a contract needs a type (the three pay kinds) and a pay
// period; the work schedules name the weekdays. Further rows are the users' own.
void seedPayroll(engine::Connection& c)
{
    c.exec(
        uR"sql(INSERT INTO P_LastStatusWork (LS_ID, LS_Name) VALUES (:Working, :WorkingName), (:Left, :LeftName))sql"_s,
        {{u"Working"_s, kWorkStatusWorking},
         {u"WorkingName"_s, u"شاغل"_s},
         {u"Left"_s, kWorkStatusLeft},
         {u"LeftName"_s, u"پايان کار"_s}});
    c.exec(
        uR"sql(INSERT INTO P_Ag_Type (Type_ID, Type_Name) VALUES (:H, :HName), (:D, :DName), (:M, :MName))sql"_s,
        {{u"H"_s, kContractHourly},
         {u"HName"_s, u"ساعتي"_s},
         {u"D"_s, kContractDaily},
         {u"DName"_s, u"روزانه"_s},
         {u"M"_s, kContractMonthly},
         {u"MName"_s, u"ماهانه"_s}});
    c.exec(uR"sql(INSERT INTO PaySalaryType (PS_ID, PS_Name, PS_Unit) VALUES (:Id, :Name, :Unit))sql"_s,
           {{u"Id"_s, kPayPeriodMonthly}, {u"Name"_s, u"ماهيانه"_s}, {u"Unit"_s, u"ماه"_s}});
    const QStringList days{u"جمعه"_s,    u"شنبه"_s,     u"يکشنبه"_s, u"دوشنبه"_s,
                           u"سه شنبه"_s, u"چهارشنبه"_s, u"پنجشنبه"_s};
    for (int day = 0; day < days.size(); ++day)
        c.exec(uR"sql(INSERT INTO P_DayName (Day_ID, Day_Name) VALUES (:Id, :Name))sql"_s,
               {{u"Id"_s, day}, {u"Name"_s, days[day]}});
    // The system agents formulas may use besides the pay elements: numbers below the elements', a
    // numeric value or a text of one of the program's lists (sysResult names the list; its statement is
    // the program's own, never read from the table).
    const std::pair<const char*, const char*> agents[] = {{"حقوق پايه", nullptr},
                                                          {"روزهاي کارکرد", nullptr},
                                                          {"روزهاي ماه", nullptr},
                                                          {"ساعات اضافه کار", nullptr},
                                                          {"تعداد فرزندان", nullptr},
                                                          {"نوع شغل", kJobTypesList},
                                                          {"وضعيت کاري", kWorkStatusesList},
                                                          {"نوع مرخصي", kLeaveTypesList},
                                                          {"دوره پرداخت", kPayPeriodsList}};
    for (int i = 0; i < int(std::size(agents)); ++i)
        c.exec(uR"sql(INSERT INTO SyS_SalaryAgent (sysAgentID, sysAgentName, sysLName, sysResult)
            VALUES (:Id, :Name, :Code, :List))sql"_s,
               {{u"Id"_s, i + 1},
                {u"Name"_s, QString::fromUtf8(agents[i].first)},
                {u"Code"_s, agentCode(i + 1)},
                {u"List"_s, agents[i].second ? QVariant(QString::fromLatin1(agents[i].second))
                                             : QVariant(QMetaType::fromType<QString>())}});
}

} // namespace

void registerPayrollServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({u"payroll"_s, engine::DatabaseKind::Year, 30,
                               QString::fromUtf8(kPayrollYearSchema), seedPayroll, std::nullopt});
        // The year closing carries the whole payroll: a contract crosses Farvardin and its paid months stay
        // paid; PayRoll.Year_DbName keeps each salary on its own year's pages.
        engine::schemas().classifyTables(
            engine::TableClass::Definitions,
            {u"Personnel"_s, u"Personnel_Acc"_s, u"P_LastStatusWork"_s, u"P_LeaveType"_s, u"P_JobType"_s,
             u"PaySalaryType"_s, u"P_Ag_Type"_s, u"P_Rates"_s, u"P_DayName"_s, u"SalaryAgent"_s,
             u"SyS_SalaryAgent"_s, u"PersonnelAgent"_s, u"P_Agreement"_s, u"P_AgreeAgent"_s,
             u"P_Summery_Work"_s, u"P_TaskSchedul"_s, u"PayRoll"_s, u"P_Detail"_s, u"P_Detail_Agent"_s});
        engine::schemas().classifyTables(engine::TableClass::Scratch,
                                         {u"TmpH_Agreement"_s, u"TmpD_Agreement"_s});
        engine::schemas().refillWithSeed(u"payroll"_s);
        registerPersonnelProcedures();
        registerPayrollLists();
        registerContractProcedures();
        registerAgreementProcedures();
        registerAgentProcedures();
        registerWorkProcedures();
        registerSalaryPosting();
        // The register's list print, fed the dataset "Personnel" (the rows the list shows).
        core::registerDefaultTemplate(
            {u"Personel"_s, u"ليست پرسنل"_s, u"پرسنل"_s, QByteArray(kPersonelTemplate)});
        // The history pages' prints, fed "Agreement", "personnel" and "Taradod".
        core::registerDefaultTemplate(
            {u"Gharardad"_s, u"قرارداد پرسنل"_s, u"پرسنل"_s, QByteArray(kGharardadTemplate)});
        core::registerDefaultTemplate(
            {u"P_detail"_s, u"جزئيات حقوق هاي پرداختي"_s, u"پرسنل"_s, QByteArray(kPDetailTemplate)});
        core::registerDefaultTemplate(
            {u"Taradod_All"_s, u"جزئيات تردد پرسنل"_s, u"پرسنل"_s, QByteArray(kTaradodAllTemplate)});
        // The commission view's and the courier report's prints, fed "Porsant" and "Rep".
        core::registerDefaultTemplate({u"RepPersonelPorsant"_s, u"پورسانت پرسنل"_s, u"پرسنل"_s,
                                       QByteArray(kRepPersonelPorsantTemplate)});
        // The payslip, fed "personnel" (the salary with the employee) and "Ms_Detail" (its elements).
        core::registerDefaultTemplate(
            {u"fishhoghugh"_s, u"فيش حقوقي"_s, u"پرسنل"_s, QByteArray(kFishHoghughTemplate)});
        core::registerDefaultTemplate({u"RepMessanger"_s, u"فاکتور هاي ارسالي توسط پيک"_s, u"پرسنل"_s,
                                       QByteArray(kRepMessangerTemplate)});
    });
}

} // namespace server::payroll
