/*
 * Scales a production formula to a new quantity: batchRatio gives the factor,
 * scaledMaterialQuantity applies it, and the other two price the result.
 */
#include "ProductionScaling.h"

#include <cmath>

namespace stock::production
{

std::optional<double> batchRatio(double newQuantity, double countOfProduct)
{
    // Written as a negation so that NaN is refused along with zero and negative batches.
    if (!(countOfProduct > 0) || !std::isfinite(newQuantity))
        return std::nullopt;
    return Currency::fromDouble(newQuantity / countOfProduct, Rounding::HalfEven).toDouble();
}

double scaledMaterialQuantity(double sectorRate, double ratio, bool pointFlag)
{
    const double need = sectorRate * ratio;
    // 2.5 gives 2 and 3.5 gives 4 without decimals; 0.5 rounds to 0 and so becomes 1.
    const double q =
        pointFlag ? Currency::fromDouble(need, Rounding::HalfEven).toDouble()
                  : Currency::fromDouble(need, Rounding::HalfEven).round(0, Rounding::HalfEven).toDouble();
    return q > 0 ? q : 1;
}

Currency raisedLinePrice(double oldQty, Currency oldPrice, double newQty, Currency addedUnitValue)
{
    // Past this point 10 at 100 raised to 15 with units at 130 gives 1650 / 15 = 110.
    if (!(newQty > oldQty))
        return oldPrice;
    const Currency total = oldPrice.multiplied(oldQty, Rounding::HalfEven) +
                           addedUnitValue.multiplied(newQty - oldQty, Rounding::HalfEven);
    return total.divided(newQty, Rounding::HalfEven);
}

Currency formulaCostLine(double ratioPercent, Currency unit)
{
    return unit.multiplied(ratioPercent / 100.0, Rounding::HalfEven);
}

} // namespace stock::production
