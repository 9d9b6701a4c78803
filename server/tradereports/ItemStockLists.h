#pragma once

// The stock lists of the item cards and stock reports (ours), every value bound:
// - TradeItemShelf (ACode, KCode): AP_Name, the shelf of the item in the warehouse (no row: none);
// - TradeWarehouses (User): A_Code, A_Name of the warehouses below "900" the user's Vi_Anbar shows;
// - TradeItemWarehouses (KCode): Mojodi, A_Name, A_Code of the item in each warehouse coded below "900";
// - TradeItemWarehousePicker (KCode, User): A_Name, A_Code of every warehouse with a stock row of the item
//   that the user's Vi_Anbar shows, by code;
// - TradeItemStock (KCode, Positive 1: only stock above 0):
//   one row per warehouse below "900" holding the item: A_Code, A_Name, AP_Name, Mojodi, Kala_Min, Kala_Max,
//   L_P_Kharid, L_P_Forosh, K_NuInBox;
// - TradeWarehouseStock (ACode, NonZero 1: only stock other than 0, User, CodeKind, NameKind): one row per
//   active item (Active 1 or null) of the warehouse that the user's Vi_Kala shows: K_Code, K_UserCode,
//   K_Name1, Mojodi, Kala_Min, Kala_Max, L_P_Kharid, L_P_Forosh, BYearMojodi, K_NuInBox, ordered by name;
// - TradeStockModels, TradeStockBatches, TradeStockSerials (KCode or ACode): the item's (or warehouse's)
//   stock by model and colour (A_Code, K_Code, M_Name, C_Name, M_Mojodi, C_Mojodi, T_Qty: the colour's
//   stock where it has colour rows, else the model's), by expiry batch (A_Code, K_Code, BatchNo, Exp_Date,
//   Exp_ShDate, Mojodi) and by serial (A_Code, K_Code, SerialNu, BWar, EWar, Mojodi); the model and batch
//   lists leave out warehouses from "900", the serial list does not;
// - TradeLineSerials (NuGhabz, LineRow): the serials issued with one trade line, from the issue note of that
//   number and its line of that RowID: RowID, A_Code, K_Code, SerialNu, BWar, EWar, NuGhabz, LineRow.

namespace server::tradereports
{

void registerItemStockLists();

} // namespace server::tradereports
