#pragma once

#include <QString>

namespace platform
{

// This computer's name on the network (its host name).
QString computerName();

} // namespace platform
