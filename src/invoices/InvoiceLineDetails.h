#pragma once

// The item-details dialog as the invoice form opens it on a recorded line ("InvoiceLineDetails"): the
// dialog is filled the way every opener fills it, and after OK the line takes the dialog's values.

#include "LineEntry.h"

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;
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

// The dialog on one line of a temporary document, for any form: after OK the line is written again with the
// dialog's warehouse, quantity, price, discount, description, dimensions and (when computed) tax and profit.
// An item of a sale or a purchase return tracked by variant cannot be edited without stock, nor change
// warehouse. True after OK; `edited` then holds the line's item and quantity.
struct TmpLineEdit {
    QWidget* owner = nullptr;
    SF_kind kind = SF_FO;
    QString partyName, partyAccount, partyCode;
    int groupId = 0;
    qint64 tmpId = 0;
    qint64 rowId = 0;
    bool computeTax = true;
    bool hideDiscount = false;
    // The line stays in its warehouse (the dialog's warehouse choice is off).
    bool keepWarehouse = false;
    // The line came from a warehouse issue note: its quantity is already out of the stock shown.
    bool fromIssueNote = false;
    // What the stock shown gets back (an issued invoice's own quantity); none: a return's own line.
    std::optional<double> stockBack;
    // The line's tax, duty and profit, when the caller computes them (the invoice form); otherwise tax by
    // computeTax and the profit left as it was.
    std::function<LineTaxProfit(const QString& kCode, Currency discount, Currency price, double quantity)>
        taxAndProfit;
};
struct TmpLineEdited {
    QString kCode;
    double quantity = 0;
};
bool EditTmpLine(const TmpLineEdit& request, TmpLineEdited* edited = nullptr);

// Opens the dialog on the invoice form's current line (the form's warehouse follows the line's); after OK
// the line is written again, its tax, profit and award lines follow, and the form shows it on the same row.
// True after OK.
bool EditInvoiceLine(TFFactor& form);
QString TrackedWithoutStockText();

SF_kind DocumentKindOf(Type_Factors kind);

// What the form says when no line is chosen.
QString NoLineChosenText();

} // namespace invoices
