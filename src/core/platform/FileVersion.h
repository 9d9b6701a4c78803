#pragma once

#include <QString>

namespace platform
{

// The executable's file version, "major.minor.release.build", compiled in from the project version of
// the build. A build that passed none answers "0.0.0.0", which no program version equals.
QString executableFileVersion();

} // namespace platform
