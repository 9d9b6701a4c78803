#pragma once

// The payments folder's registrations: the money voucher form ("TFResidVajh", instance "FResidVajh") that
// the main form's receipt and payment actions open, and the money-headings check they run first
// ("CheckMoneyAccounts").

namespace payments
{

void registerPaymentsForms();

} // namespace payments
