#pragma once

// An item's stock over all its warehouses, as the goods lists and pickers show it ("آخرين موجودي",
// "موجودي تمام انبارها"): the sum of its Inventory rows, which every stock movement writes, for the goods
// row of alias K (KalaId) of the statement. The goods row's own All_Inventory is not written by the
// movements, so no list reads it.
namespace server::goods
{

inline constexpr const char* kAllInventorySql =
    "(SELECT COALESCE(SUM(IA.Mojodi), 0) FROM Inventory IA WHERE IA.K_Code = K.K_Code)";

} // namespace server::goods
