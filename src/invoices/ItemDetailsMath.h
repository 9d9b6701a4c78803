#pragma once

// The arithmetic of the item-details dialog, exact: every quantity is taken at its three decimals (from
// its 15-digit decimal text, as the store's line gross takes it) and every product and quotient is
// integer arithmetic on those thousandths and on money's ten-thousandths, so 2 x 10.75 is 21.5 before
// it is truncated, never 21.4999.

#include "base/Currency.h"

#include <QtGlobal>

// The unit the quantity is typed in.
enum TSKala_Packing { SP_None, SP_Kala, SP_Pack };

namespace invoices::itemdetails
{

// The requested quantity in main units: 0, the quantity, or the quantity x the units per package.
double requestedQuantity(TSKala_Packing packing, double quantity, double inBox);

// The line sum: requested quantity x unit price - discount, truncated to whole rials.
Currency lineSum(TSKala_Packing packing, double quantity, double inBox, Currency unitPrice,
                 Currency discount);

// The discount of a percent (two decimals) of the line's value (unit price x requested quantity),
// rounded to whole rials with halves to the even neighbour.
Currency percentDiscount(double percent, Currency unitPrice, double requested);

// The percent a discount is of the line's value, to two decimals (halves to even); 0 when the value is 0.
double discountPercent(Currency discount, Currency unitPrice, double requested);

// length x width x count x (thickness, or 1 when it is 0): rounded to a whole number (halves to even)
// unless the quantity takes three decimals, then to three decimals.
double dimensionQuantity(double length, double width, double count, double thickness, int decimals);

// The line total typed in: the unit price is the next whole amount at or above total / requested (so
// the excess is the smallest that keeps the price whole) and the excess is price x requested - total,
// rounded to whole rials.
struct TotalSplit {
    Currency unitPrice;
    Currency excess;
};
TotalSplit splitTotal(Currency total, double requested);

// A quantity rounded to `decimals` (0 or 3) with halves to even, from its decimal text.
double roundQuantity(double quantity, int decimals);

// The materials one production needs: rate x shortfall / master rate, to four decimals for an item
// that takes decimals, else to a whole number (halves to even); a need that rounds to 0 is 1.
double materialNeed(double sectorRate, double shortfall, double masterRate, bool pointFlag);

} // namespace invoices::itemdetails
