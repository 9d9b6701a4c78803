#pragma once

// The goods' own accounts under a heading (KalaAcc): line-by-line posting debits and credits each item on
// its account under the invoice heading, and the opening stock under perpetual inventory debits the same
// inventory account the issuing credits with the cost of sales.

#include "server/engine/Connection.h"

namespace server::stock
{

// The item's account under `heading`, made on first use (the next child code, the item's name) inside the
// caller's transaction; empty when the heading cannot take it.
QString itemAccountUnder(engine::Connection& db, const QString& heading, const QString& kCode);

} // namespace server::stock
