#pragma once

// The receipt of a customer-card action ("ResidGCard", shipped in the group "فروشگاه"), printed after a
// deduction by the payment forms and after a charge by the charge dialog: dataset "Tranc" is the action's
// row of GCard_TAction (TA_NU bound), variable "Type" 0 for a deduction, 1 for a charge; no letterhead.

#include "TemplatePrint.h"

namespace engine
{
class Connection;
}

namespace report
{

inline constexpr const char* kCardReceiptFile = "ResidGCard";

TemplatePrintJob CardReceiptJob(engine::Connection& db, qint64 taNu, int type);
// `copies` prints (at least one); a database error is shown and prints nothing.
void PrintCardReceipt(engine::Connection& db, qint64 taNu, int type, int copies);

} // namespace report
