#pragma once

#include "server/engine/Backup.h"
#include "server/engine/Engine.h"

namespace server::core
{

// The program's version text; equal to the executable's file version and to AppVer in the databases.
using engine::kProgramVersion;
// The levels the program makes and expects of its master and year databases: the newest steps of their
// lists (SchemaSteps.h).
int masterLevel();
int yearLevel();

// Registers the master tables of the data-access core (versions) and the patch numbers.
void registerCoreServer();

// Creates the master database with its version rows when the installation has none. True when it was
// created now.
bool ensureInstallation(engine::Engine& engine);

} // namespace server::core
