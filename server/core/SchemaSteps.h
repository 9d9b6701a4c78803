#pragma once

#include "server/engine/SchemaRegistry.h"

namespace server::core
{

// The step lists of the two database kinds (MasterSteps.cpp, YearSteps.cpp): the first level, the
// statements of that level as its build ran them (baseline/), and every step after it.
engine::SchemaLevels masterLevels();
engine::SchemaLevels yearLevels();

} // namespace server::core
