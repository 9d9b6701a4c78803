#pragma once

#include "UStartup.h"

// The program's data modules after FDM0, each created and freed through its global instance, and the
// main form TMainForm.
StartupModules ProgramStartupModules();
