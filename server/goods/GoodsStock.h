#pragma once

// An item's stock over all its warehouses, as the goods lists and pickers show it ("آخرين موجودي",
// "موجودي تمام انبارها"), for the goods row of alias K (KalaId) of the statement: the goods row's own
// All_Inventory, which the stock service moves by the same note lines, in the same transaction, as it
// moves the item's Inventory rows (the consistency check recomputes both). Summing the stock rows for
// every item instead cost a list of 60,000 goods most of its time.
namespace server::goods
{

inline constexpr const char* kAllInventorySql =
    "COALESCE(K.All_Inventory, 0)";

} // namespace server::goods
