#pragma once

// The season's figures of the value-added tax declaration, from the issued invoices' own lines.

namespace server::finreports
{

// Rep_CalcVAT;1 (RepKind, AzDate, TaDate): over the item lines of the invoices dated in the range (their
// Solar dates, both ends included), the money outputs
//   PriceFO_BaVat / PriceFO_BiVat  sales lines carrying tax or duty / carrying none, at their net value
//                                  (gross less the line's discount), sales returns taken off;
//   PriceKh_BaVat / PriceKh_BiVat  the same for purchases, purchase returns taken off;
//   Tax_TFO, Tax_AFO, Tax_TKH, Tax_AKH  the lines' own tax and duty on each side, returns taken off.
// RepKind 1 counts only the invoices that carry tax or duty on some line. Reads only; answers 0.
void registerVatDeclaration();

} // namespace server::finreports
