#pragma once

// The trade summaries grouped over the trade lines (server::stock::tradeLineAmountsStatement), each amount
// a line less its own discount, the sales with the counter sales:
// - Rep_CompareFO, Rep_CompareKH, Rep_CompareBFO, Rep_CompareBKH (TCode, AzDate, TaDate, Kind): Code, Name,
//   SumPrice per goods group (Kind "KG"), section ("KI") or maker ("KM") of the kind's lines; lines of an
//   item without a section or maker belong to no row; another Kind answers no rows.
// - Rep_SummerySazandeh (M_Code, AzDate, TaDate): per maker (its brand SZ_B_Name as SB_Code) the sales
//   before their line discounts (SumFo), those discounts (SumTakh) and the sales returns less theirs
//   (SumBFo).
// - rpt_MinMax_Sale (No, AzDate, TADate, RepKind 1 best / 0 worst, RepField "q" quantity / "p" amount,
//   Fo_Kind "FO" wholesale / "RE" counter sales, K_Group, K_GroupItem, K_Sazandeh; ours CodeKind): the No
//   goods sold in the range with the largest or smallest total (Sum_FO), K_Name1, K_UserCode (the display
//   code by CodeKind) and K_Code; goods with equal totals are ranked by item code, so the No-th place
//   takes the lowest code of a tie.

#include <QString>

namespace server::tradereports
{

// The comparison function of a summary kind (1 sales, 2 purchases, 3 sales returns, 4 purchase returns).
QString compareFunctionName(int summaryKind);

// Refusals of rpt_MinMax_Sale, in the order they are checked.
enum MinMaxSaleResult { MinMaxComputed = 0, MinMaxBadCount = -1, MinMaxBadField = -2, MinMaxBadKind = -3 };

void registerTradeComparisons();

} // namespace server::tradereports
