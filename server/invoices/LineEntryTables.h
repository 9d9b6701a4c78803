#pragma once

// Year module "line-entry" (order 75): the tables the invoice form's line entry reads beside the store:
// award rules (Kala_AwardH, Kala_AwardD: no form enters them yet), the counter-sale baskets
// (Pos_Key_Redifinition, Pos_Basket) and discount rules (TilleryDiscount_H, TilleryDiscount_D) with the
// columns their own forms will use; those subsystems take the tables over. Dates are Solar texts.

namespace server::invoices
{

void registerLineEntryTables();

} // namespace server::invoices
