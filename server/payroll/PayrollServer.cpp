#include "PayrollServer.h"

#include "PersonnelProcedures.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kPayrollYearSchema;

namespace server::payroll
{

void registerPayrollServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({u"payroll"_s,
                               engine::DatabaseKind::Year,
                               30,
                               QString::fromUtf8(kPayrollYearSchema),
                               {},
                               std::nullopt});
        registerPersonnelProcedures();
    });
}

} // namespace server::payroll
