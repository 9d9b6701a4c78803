#pragma once

// The payments folder's registrations: the money voucher form ("TFResidVajh", instance "FResidVajh") that
// the main form's receipt and payment actions open.

namespace payments
{

void registerPaymentsForms();

} // namespace payments
