#pragma once

// The goods lists of the goods lists form (ours), one function over a table of lists, every value bound:
// GoodsListRows (List, and what the list names of ExpDay, Until, KCode, ACode, MCode, GICode, with User,
// CodeKind, NameKind for the display code K_UserCode and name K_Name1 and the user's goods visibility).
//
// Expiry lists over Exp_Inventory E with its warehouse and active item (no visibility, as the item card's
// batch lists): E.A_Code, E.K_Code, K_UserCode, E.BatchNo, E.Manu_Date, E.Manu_ShDate, E.Exp_Date,
// E.Exp_ShDate, E.Mojodi, A.A_Name, K_Name1, by expiry date. A batch expires at the start of its date (a
// stored time of day is not read), so "before now" is on or before today:
//   ExpOnDate (ExpDay "yyyy-mm-dd"), ExpPast (Until: today), ExpNear (Until: today plus the days, the
//   expired batches included), ExpInStock (KCode: the item's batches with stock); ACode narrows to one
//   warehouse.
// The makers', group, section and model lists, only goods the user may see (Vi_Kala) and active:
//   MakerGoods, MakerStock (MCode): K_Code, K_UserCode, K_Name1, Barcode, M_Code, All_Inventory;
//   MakerByWarehouse (MCode): the same with Mojodi, A_Code, A_Name, a row per warehouse below "900";
//   MakerInWarehouse (MCode, ACode): the same rows of the one warehouse (no "900" limit);
//   GroupGoods, GroupStock (GICode: a group, the goods of all its sections), SectionGoods, SectionStock
//   (GICode: a section): K_Code, K_UserCode, K_Name1, Barcode, All_Inventory, K_NuInBox, by K_Code;
//   MakerModels (MCode): K_Code, K_UserCode, M_Code, All_Mojodi (the model's stock summed over all
//   warehouses), M_Name, K_Name1, a row per item and model with stock rows.
// An unknown list is refused.

#include <QString>

namespace server::tradereports
{

void registerGoodsLists();
// The default print and chart templates of the goods lists form, one per base name.
void registerGoodsListTemplates();

} // namespace server::tradereports
