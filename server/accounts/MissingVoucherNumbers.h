#pragma once

#include "server/engine/Connection.h"

namespace server::accounts
{

// At most this many missing numbers are listed: a series that jumps far ahead would otherwise answer
// millions of rows to a drop-down list.
inline constexpr int kMissingVoucherNumbersLimit = 10000;

// The numbers 1..MAX(M_Num) that no ordinary voucher (HeadS) carries, ascending, found from the gaps
// between neighbouring numbers rather than by listing every number.
QVector<qint64> missingVoucherNumbers(engine::Connection& c, int limit = kMissingVoucherNumbersLimit);

// Registers FindMissSanad: one result set, column tid.
void registerFindMissSanad();

} // namespace server::accounts
