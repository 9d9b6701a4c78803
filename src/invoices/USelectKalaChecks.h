#pragma once

// What the item-details dialog's acceptance tells the user, for the tests and for the callers that
// explain a refusal: the message of a numbered check (`variant` picks among the messages one number
// carries, as the three of the negative dimensions) and the message of a variant selection that does not
// match the quantity.

#include "USelectKala.h"

#include <QString>

namespace invoices
{

QString AcceptanceStepText(int number, int variant = 0);
QString VariantMismatchText(KalaSection section);

} // namespace invoices
