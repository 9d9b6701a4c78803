#pragma once

// List prices of many goods at once, each call one transaction and one set-based statement per table.
//
// UpdateKPriceByOne;1 (UserCode, K_Code, NewPrKh, NewPrFo, NewPrRe, NewPrF2..NewPrF5): writes the seven
//   list prices of one item; a level sent as -1 keeps its price. With a table parameter `Kalas` (column
//   K_Code) instead of K_Code the same prices go to every listed item, and the old prices of each are kept
//   in Pr_HistoryLog and one activity row is written, all in the same transaction. RETURN_VALUE the count of
//   goods written (1 for one item); -1 no such item (none of the list), -2 a negative price other than -1.
// UpdateKPriceByGroup;1 (FilterKid, FilterValue, PriceKind, OPKind, RoundNum, RoundKind, RValue_Percent,
//   RValue_Price, UserCode): raises or lowers the levels PriceKind names ("KH", "Fo", "Re", "F3", "F4",
//   "F5", separated by commas and blanks) of the goods the scope names and the user may see: "AL" all,
//   "KG" a group (FilterValue its code), "KI" a section, "KN" a part of the name, "KC" goods codes
//   (FilterValue a code or a comma list, or the table parameter `Kalas`). The new price is the old one plus
//   or minus RValue_Percent percent of it (half a ten-thousandth away from zero) or RValue_Price, taken to 0
//   when it falls below, then rounded up ("UP") or down ("DN") to a multiple of 10^RoundNum rials
//   (RoundNum 1 to 4; 0 leaves it). No price history is kept. RETURN_VALUE the count of goods changed;
//   -1 scope or levels missing, -2 a value out of range, -10 the scope names no goods.
namespace server::goods
{

enum BulkPriceReturn {
    BulkPriceMissing = -1,
    BulkPriceBadValue = -2,
    BulkPriceNoGoods = -10,
};

// The list-price columns of the levels a PriceKind text names, in the table order; an unknown token
// answers an empty list.
QStringList priceKindColumns(const QString& priceKind);

void registerBulkPriceProcedures();

} // namespace server::goods
