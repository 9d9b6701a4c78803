#include "Modules.h"

#include "server/accounts/AccountsServer.h"
#include "server/company/Companies.h"
#include "server/company/YearTables2.h"
#include "server/outlet/OutletTables.h"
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
    company::registerYearTables2();
    outlet::registerOutletTables();
    accounts::registerAccountsServer();
    core::registerConnectionProcedures();
    core::registerSolarFunctions();
}

} // namespace server
