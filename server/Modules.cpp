#include "Modules.h"

#include "server/company/Companies.h"
#include "server/core/Installation.h"
#include "server/core/SolarFunctions.h"

namespace server {

void registerServerModules()
{
    core::registerCoreServer();
    company::registerCompanyServer();
    core::registerSolarFunctions();
}

} // namespace server
