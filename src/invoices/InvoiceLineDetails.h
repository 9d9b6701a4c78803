#pragma once

// The item-details dialog as the invoice form opens it on a recorded line ("InvoiceLineDetails"): the
// dialog is filled the way every opener fills it, and after OK the line takes the dialog's values.

#include "core/data/DocumentKinds.h"

#include <QString>

class TFSelectKala;
class TFFactor;

namespace invoices
{

// The opener's first steps of the dialog's contract: the kind, the panels of a sale or a purchase and
// the captions of the last-trade sections with the party's name.
void PrepareSelectKala(TFSelectKala& dialog, SF_kind kind, const QString& partyName);

// Fills the item of a warehouse into the dialog (name, stock, prices, variant sections, decimals);
// false when the item has no stock row in the warehouse.
bool FillSelectKalaItem(TFSelectKala& dialog, const QString& aCode, const QString& aName,
                        const QString& kCode);

// Opens the dialog on the invoice form's current line (the form's warehouse follows the line's); after OK
// the line is written again with the dialog's warehouse, quantity, price, discount, description and
// dimensions, its tax, profit and award lines follow, and the form shows it on the same row. An item of a
// sale or a purchase return tracked by variant cannot be edited without stock, nor change warehouse.
// True after OK.
bool EditInvoiceLine(TFFactor& form);
QString TrackedWithoutStockText();

SF_kind DocumentKindOf(Type_Factors kind);

// What the form says when no line is chosen.
QString NoLineChosenText();

} // namespace invoices
