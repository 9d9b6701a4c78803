#include "ProgramParts.h"

#include "core/data/UDM2.h"
#include "server/engine/MemoryTuning.h"
#include "shell/UMainStartup.h"

int main(int argc, char** argv)
{
    engine::keepFreedHeapForReuse();
    // Its notify() hands an exception escaping an event to the service module's handler.
    TApplication app(argc, argv);
    registerProgramParts();
    return RunOutlet(ProgramStartupModules());
}
