#include "PayrollServer.h"

#include "PersonnelProcedures.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kPayrollYearSchema;

namespace server::payroll
{

namespace
{

// A new year can take its first employee: the employee dialog requires a work status, and the end of
// work gives the system's status 1003. Further statuses are the users' own.
void seedPayroll(engine::Connection& c)
{
    c.exec(
        uR"sql(INSERT INTO P_LastStatusWork (LS_ID, LS_Name) VALUES (:Working, :WorkingName), (:Left, :LeftName))sql"_s,
        {{u"Working"_s, kWorkStatusWorking},
         {u"WorkingName"_s, u"شاغل"_s},
         {u"Left"_s, kWorkStatusLeft},
         {u"LeftName"_s, u"پايان کار"_s}});
}

} // namespace

void registerPayrollServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({u"payroll"_s, engine::DatabaseKind::Year, 30,
                               QString::fromUtf8(kPayrollYearSchema), seedPayroll, std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Definitions,
                                         {u"Personnel"_s, u"Personnel_Acc"_s, u"P_LastStatusWork"_s});
        engine::schemas().refillWithSeed(u"payroll"_s);
        registerPersonnelProcedures();
    });
}

} // namespace server::payroll
