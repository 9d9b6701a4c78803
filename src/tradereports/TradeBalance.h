#pragma once

// The running stock balance every item card shows: from the opening stock, each row adds what came in and
// takes what went out; the sum is carried unrounded and each row shows it rounded to three decimals, half
// away from zero, on the decimal value of the sum (7.5004 shows 7.5, a further 0.0004 shows 7.501).

#include "server/engine/ResultSet.h"

namespace tradereports
{

// `value` at three decimals, half away from zero, read at its shortest round-trip decimal (so 2.0005 is
// two and five ten-thousandths, not the binary fraction just below it).
double roundQuantity3(double value);

// Writes the balance after each row into `balanceField` (added when the rows lack it), in row order.
void fillRunningBalance(engine::ResultSet& rows, double opening, const QString& inField,
                        const QString& outField, const QString& balanceField);

} // namespace tradereports
