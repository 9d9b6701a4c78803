#pragma once

// CalcRoutesaleDiscount;1 (TmpHID, GAccCode): the distribution edition's line discounts of a temporary
// invoice for its party. No rule for them is given yet, so the procedure leaves every discount as it is
// and answers RoutesaleDiscountsKept; a header that does not exist is refused.

namespace server::invoices
{

enum RoutesaleDiscountResult {
    RoutesaleDiscountsKept = 0,
    RoutesaleHeaderNotFound = -1,
};

void registerRoutesaleDiscount();

} // namespace server::invoices
