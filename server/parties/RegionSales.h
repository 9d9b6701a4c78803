#pragma once

// The sales and the sales returns of a region's customers between two Solar dates.
//
// RegionFO;1 and RegionBFO;1 (RegID, WithChild, AzDate, TaDate): one result set of the issued sales
//   (H_FO) or sales returns (H_BFO) of the parties whose G_Region is the region or, with WithChild 1, one
//   of its sub-regions at any depth (one recursive query; a loop in the tree ends it). A party's invoice is
//   found through the account it names (Guys_Acc). Columns NuFO, Nu_Havaleh, FO_ShDate, G_Name, SumPrice,
//   STakhfif (line discounts and the invoice's own), Sum_Tax, Tot_Af, Tot_Ka, KollPrice, FO_Desc; ordered
//   by date and number. A date that is no Solar date gives no rows.

namespace server::parties
{

void registerRegionSales();

enum RegionSalesResult {
    RegionSalesListed = 1,
    RegionSalesBadInput = -1, // no such region or a date that is no Solar date
};

} // namespace server::parties
