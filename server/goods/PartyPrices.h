#pragma once

// CalcPriceForGuy;1 (GuyCode, KalaCode; out RetValue): the price of an item for a party of a price group.
//
// The group's formula for all goods, or else its one line that covers the item (an item line before a
// section line before a goods-group line; among lines of one scope the one entered last), evaluated
// exactly over the item's list prices ({PKH} K_PrKH, {PFO1} K_PrFo, {PRE} K_PrRe, {PFO2}..{PFO5}
// P_Fo2..P_Fo5), made an amount, then rounded after calculation when the group or line says so.
// RetValue is 0 (no price) for a party without a price group, an item no line covers, a division by
// zero, a formula that no longer parses, and a result not above 0. RETURN_VALUE 1.

#include "server/engine/ProcedureRegistry.h"

#include "base/Currency.h"

namespace server::goods
{

// The price, or 0 when the party gets none (the procedure's body).
Currency partyPrice(engine::Connection& db, const QString& guyCode, const QString& kalaCode);

int calcPriceForGuy(engine::ProcedureContext& ctx);

} // namespace server::goods
