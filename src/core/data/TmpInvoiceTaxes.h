#pragma once

// The tax choice of a temporary document, by the invoice's own rule on the server (Set_TmpFactorTax, one
// transaction): every line loses its tax and duty; with taxes on, each item line of a taxable item (never
// an award line) gets them again from its amount after discount, truncated. So a draft's taxes are those the
// invoice issued from it carries, and writing a document again never changes its tax by itself. Shared by
// the draft entry form and the draft editor. False when the document is gone.

#include "server/engine/Connection.h"

bool RecomputeTmpTaxes(engine::Connection& db, qint64 tmpId, bool taxed);
