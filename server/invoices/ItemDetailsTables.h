#pragma once

// Tables the item-details dialog reads that no other module of the tree owns: the production formulas and
// numbers (ManfFormula, ManFKala), and the draft documents (H_Draft, H_PreFactor, D_Draft, D_Draft_OU)
// whose procedures live in server/documents. The module of production takes its two over.

namespace server::invoices
{

void registerItemDetailsTables();

} // namespace server::invoices
