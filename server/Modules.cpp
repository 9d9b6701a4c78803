#include "Modules.h"

#include "server/company/Companies.h"
#include "server/company/YearTables.h"
#include "server/core/ConnectionProcedures.h"
#include "server/core/Installation.h"
#include "server/core/SolarFunctions.h"

namespace server {

void registerServerModules()
{
    core::registerCoreServer();
    company::registerCompanyServer();
    company::registerYearTables();
    core::registerConnectionProcedures();
    core::registerSolarFunctions();
}

} // namespace server
