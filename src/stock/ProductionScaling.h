#pragma once

// The arithmetic of the production editor when the produced quantity changes: the batch ratio, each
// formula material's new quantity and the price a raised line carries. Pure, so the rules are tested
// as tables and the editor only applies them.
#include "base/Currency.h"

#include <optional>

namespace stock::production
{

// The new quantity over the formula's batch (CountOfProduct), kept as a currency value (four decimals,
// halves to even). A formula without material rows has no batch: nullopt, and the editor refuses the
// change instead of setting every material to 1 and every cost to 0.
std::optional<double> batchRatio(double newQuantity, double countOfProduct);

// A material's quantity for a need of sectorRate × ratio: four decimals for an item that takes decimals,
// otherwise a whole number with halves to even; a need that rounds to nothing gives 1.
double scaledMaterialQuantity(double sectorRate, double ratio, bool pointFlag);

// The price of a line raised from `oldQty` at `oldPrice` to `newQty` when the added units are valued at
// `addedUnitValue`: the mixed average (four decimals, halves to even). Lowering or keeping keeps the price.
Currency raisedLinePrice(double oldQty, Currency oldPrice, double newQty, Currency addedUnitValue);

// A formula cost line of share `ratioPercent` in a unit cost: share × unit / 100.
Currency formulaCostLine(double ratioPercent, Currency unit);

} // namespace stock::production
