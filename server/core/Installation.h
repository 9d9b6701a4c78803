#pragma once

#include "server/engine/Backup.h"
#include "server/engine/Engine.h"

namespace server::core
{

// The program's version text; equal to the executable's file version and to AppVer in the databases.
using engine::kProgramVersion;
// Patch numbers the program expects of a new master and year database.
constexpr int kMasterPatchNumber = 1;
constexpr int kYearPatchNumber = 315;

// Registers the master tables of the data-access core (versions) and the patch numbers.
void registerCoreServer();

// Creates the master database with its version rows when the installation has none. True when it was
// created now.
bool ensureInstallation(engine::Engine& engine);

} // namespace server::core
