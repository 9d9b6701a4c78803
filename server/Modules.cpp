#include "Modules.h"

#include "server/core/Installation.h"

namespace server {

void registerServerModules()
{
    core::registerCoreServer();
}

} // namespace server
