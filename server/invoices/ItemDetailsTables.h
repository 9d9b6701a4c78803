#pragma once

// Tables the item-details dialog reads that no module of the tree owns yet: the production formulas and
// numbers (ManfFormula, ManFKala) and the saved drafts and orders (H_Draft, D_Draft), with the columns the
// dialog reads. The modules of production and of drafts take them over.

namespace server::invoices
{

void registerItemDetailsTables();

} // namespace server::invoices
