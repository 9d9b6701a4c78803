#pragma once

// The stock lists over the current stock and the goods' kept totals (ours), every value bound. Display
// kinds: CodeKind "AC" K_Code, "UC" K_CodeUser, "FC" K_CodeFani, "BC" Barcode; NameKind "KN" K_Name1,
// "FN" the name with its property values. User: the code whose visibility lists apply.
//
// - TradeSaleRatio (N): K_Code, K_Name1, Vorodi (purchases, sales returns, opening, production received),
//   Khorojo (sales, purchase returns, production issued), FixInventory, Nesbat = Khorojo / Vorodi rounded
//   half away from zero to three decimals; only goods whose both figures are above 0, the highest ratio
//   first, equal ratios by goods code, the first N rows (N below 1 is 1).
// - TradeChosenStock (Codes: the warehouse codes, a list or a comma text; Positive 1; User, CodeKind,
//   NameKind): K_Code, K_NuInBox, K_Name1, K_UserCode, mojodi, one row per active item (Active 1) the user's
//   Vi_Kala shows with stock rows in those of the warehouses the user's Vi_Anbar shows, its stock summed
//   over them; with Positive only sums above 0. Each code is bound on its own.
// - TradeChosenModelStock (Codes, Name, User): A_Code, A_Name, K_Code, K_Name1, M_Name, Mojodi: the stock by
//   model of the same goods in the same warehouses, the name containing Name when one is given.
// - CrossAnbarMojodi;1 (K_Group, K_Item: a section code; User): the first result set holds K_Code,
//   K_UserCode, K_Name1 and one column per warehouse below "900" the user's Vi_Anbar shows, named by the
//   warehouse and ordered by code, one row per item with a stock row there (0 where it has none); the
//   second result set holds the A_Code and A_Name of those columns in their order, so that a caller keys
//   the columns by code.
// - TradeMinMaxStock (Kind 0 below the minimum, 1 above a maximum that is set; ACode; WithPrice 1; User,
//   CodeKind, NameKind): A_Code, K_Code, K_UserCode, K_Name1, Barcode, A_Name, K_CodeUser, kala_Min,
//   Kala_Max, Saghf_Forosh, Mojodi, L_P_Omdeh, Point_Flag, L_P_Kharid: the warehouse rows of active goods the
//   user's Vi_Kala shows; L_P_Kharid is the item's last purchase price (NULL without WithPrice).
// - RPT_Mojodi;1 (A_Code, KalaGroup, KalaItem: the section's last three characters, KalaMaker, K_Prop1 ..
//   K_Prop4, MeghdarKind "M" / "E" / "L" with Meghdar): A_Code, K_Code, K_UserCode, K_Name1, Mojodi,
//   L_P_Omdeh, L_P_Forosh, L_P_Kharid, KP1_Name .. KP4_Name per warehouse and active item; a kind without an
//   amount compares with 0. RETURN_VALUE 1; -1 for another kind.
// - fn_NegativebalanceSource (A_Code, K_Code, K_Request: the stock, below 0): Credit_AccCode, G_Name,
//   K_Qty1, Fo_ShDate, _Sum, NuFo, F_Kind: the item's latest sales and counter-sale lines in the warehouse,
//   newest first, until _Sum, their running quantity, covers the shortage.
// - TradeAllInventory (Name, User, CodeKind, NameKind): K_Code, K_UserCode, K_Name1, All_Inventory (the
//   goods row's kept total), K_NuInBox of the active goods (Active 1 or null) the user's Vi_Kala shows, the
//   name containing Name when one is given; TradeAllInventoryStock (the same filters): K_Code, A_Code,
//   A_Name, Mojodi of their warehouse rows.
// - TradePartStock (ApId, CodeKind, NameKind): Mojodi, K_Name1, K_UserCode, AP_Name, A_Name, A_Code, K_Code
//   of the stock rows on the part or on a shelf directly under it.

#include <QtGlobal>

namespace server::tradereports
{

// The ratio's rounding: three decimals, halves away from zero.
double saleRatio(double out, double in);

void registerStockLists();

} // namespace server::tradereports
