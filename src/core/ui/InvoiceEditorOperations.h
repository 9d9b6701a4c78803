#pragma once

// Form operations the invoice editor's further commands call, published by the folders that own the forms
// (until then the call says the function is not available yet). Arguments and answers by position.

// The due-date averaging form (TFPurchasep): a QVariantList of rows, each a QVariantList of DATE_CH
// (Solar text), PRICE_CH (money, ten-thousandths) and Name; the cash total and the credit total
// (ten-thousandths); the owner as a QObject*. It computes the average, is shown modally and freed.
inline constexpr const char* kInvoiceDueDateAverageOperation = "InvoiceDueDateAverage";

// The payment link sent to a party's mobile (SendPaymentLink): the active gateway's id (the sender reads
// its name and credentials itself), the invoice number as text, the customer's name, the mobile, the
// amount (ten-thousandths). Answer: a QVariantList of the result (bool) and the result code (text).
inline constexpr const char* kSendPaymentLinkOperation = "SendPaymentLink";
