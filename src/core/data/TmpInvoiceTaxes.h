#pragma once

// The tax choice of a temporary document, by the invoice's own rule on the server (Set_TmpFactorTax, one
// transaction): every line loses its tax and duty; with taxes on, each item line of a taxable item (never
// an award line) gets them again from its amount after discount, truncated. So a draft's taxes are those the
// invoice issued from it carries, and writing a document again never changes its tax by itself. Shared by
// the draft entry form and the draft editor. False when the document is gone.

#include "ServerCall.h"

#include "base/Currency.h"
#include "server/engine/Connection.h"

#include <optional>

class TMSConnection;

bool RecomputeTmpTaxes(engine::Connection& db, qint64 tmpId, bool taxed);

// The invoice discount of a temporary document goes through the server (Set_TmpFactorDiscount), which
// refuses a negative amount and one above what the invoice comes to and leaves the discount as it was.
// The refusals' texts, for a form that reads the call's outcome itself:
Refusals<> TmpInvoiceDiscountRefusals();
// Nothing when the discount is set; otherwise what the user is to be told (a server error already logged
// under `form`; empty when the connection's handler abandoned the call and told the user itself). On the
// active year when `connection` is null.
std::optional<QString> SetTmpInvoiceDiscount(const QString& form, qint64 tmpId, Currency amount,
                                             TMSConnection* connection = nullptr);
