#pragma once

namespace server::stock
{

// The year module "stock" (issued invoices, warehouse notes, the stock below the item and the moving
// average), the shortage functions, the valuation and consistency procedures, usp_SK_Arzesh at the
// moving average, and the in-use checks these tables answer for goods, warehouses, invoice additions and
// deductions and parties.
void registerStockServer();

// The in-use codes Del_Guy answers while a document names the party.
inline constexpr int kGuyDocumentsOrder = 500;

} // namespace server::stock
