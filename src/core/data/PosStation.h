#pragma once

// The sale station this computer works as, for the parts that do not belong to the counter-sale forms
// (the card-terminal drivers pick the station's terminal binding by it).

#include <QString>

// Cash.Ch_Code of this computer's station: set when a cashier signs in here and kept for the run; empty
// before any sign-in.
inline QString ThisPosStationCode;
