#include "FileVersion.h"

// The build defines OUTLET_FILE_VERSION from the CMake project version.
#ifndef OUTLET_FILE_VERSION
#define OUTLET_FILE_VERSION "0.0.0.0"
#endif

namespace platform
{

QString executableFileVersion()
{
    return QStringLiteral(OUTLET_FILE_VERSION);
}

} // namespace platform
