#pragma once

// How lines reach the invoice form: through the goods picker and the item-details dialog, from the code
// box (a code, a code with "#" and a quantity, a scale label), and how a line is deleted. Every item is
// read by its key (warehouse and code), never by reading the warehouse's goods list.

#include "base/Currency.h"
#include "core/data/LineEntryCodes.h"
#include "core/data/LinePricing.h"
#include "core/data/TmpInvoiceStore.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class TFFactor;
class TFSelectKala;

namespace invoices
{

// The line-entry routines the invoice form shares with the invoice editor (core).
using lineentry::AddTmpBillRecord;
using lineentry::BadQuantityText;
using lineentry::CurrentPriceSettings;
using lineentry::FindInvoiceLine;
using lineentry::FindKalaByTechnicalCode;
using lineentry::InvoiceLine;
using lineentry::ItemPrices;
using lineentry::LastRate;
using lineentry::LineItem;
using lineentry::LineTaxOf;
using lineentry::LineTaxProfit;
using lineentry::NoScalePriceText;
using lineentry::NotFoundCountText;
using lineentry::PriceSettings;
using lineentry::ProposedKalaPrice;
using lineentry::ReadLineItem;
using lineentry::TmpBillAdded;
using lineentry::TmpBillLine;

// The form's chosen warehouse; empty when none.
QString FormWarehouse(const TFFactor& form);
// False (told, the warehouse box focused) when no warehouse is chosen.
bool CheckAnbarSelected(TFFactor& form);
QString NoWarehouseText();

// The party's price of a sale to a party in a price group; 0 otherwise.
Currency FormPartyPrice(const TFFactor& form, const QString& kCode);
// The proposed price without a dialog (0 when the settings name no source).
Currency DefaultKalaPrice(const TFFactor& form, const LineItem& item);

// The dialog filled for a new line of the item, with its proposed price and the repeated-item rule;
// answers RepeatKala (true: the dialog's line is a new one).
bool PrepareSelectKalaLine(TFFactor& form, TFSelectKala& dialog, const LineItem& item);
// Writes the confirmed dialog as a new line, or into the line it showed; false when nothing was written.
bool SaveSelectedKala(TFFactor& form, TFSelectKala& dialog, bool repeatKala);
// The dialog path for one item of the warehouse; true when a line was written.
bool EnterItemWithDialog(TFFactor& form, const QString& aCode, const QString& kCode);
// F2 (and a letter or an unknown code in the code box): the goods picker, then the dialog.
bool AddKalaFromPicker(TFFactor& form, const QString& firstTyped = {});

// Enter in the code box.
void CodeEntered(TFFactor& form);
// The "#" entry of the item: the quantity after "#" added to its line, or a new line at the default
// price; false (told) for a quantity that is not a positive number.
bool AddQuickEntryLine(TFFactor& form, const LineItem& item, const QString& text);
// The scale label of the item: its weight added to the item's line, or a new line; false (told) when
// the label carries no price and the item has none, or a field is not a number.
bool InsertbaBValueToTmp(TFFactor& form, const LineItem& item, const QString& text);

// F3: the current item line and its award lines, after the question.
bool DeleteInvoiceLine(TFFactor& form);

// Tax and duty (when the form computes tax) and the sale's profit (when the company computes it) of a
// line of the item at that price, discount and quantity.
LineTaxProfit LineTaxAndProfit(const TFFactor& form, const QString& kCode, Currency discount, Currency price,
                               double quantity);

// The repeated-item rule of the company on a dialog filled for a new line of the item in the temporary
// document `tmpId`: the existing line is shown (and, by the rule or the user's answer, edited: false) or a
// new line is entered (true). Every document form that enters lines through the dialog applies it.
bool ApplyRepeatedItemRule(TFSelectKala& dialog, qint64 tmpId, const LineItem& item);
struct WrittenLine {
    double rowId = 0;
    bool added = false; // a new line; false: the item's existing line was rewritten
    QString kCode;
    double qty = 0;
};
// Writes the confirmed dialog into the temporary document as a new line (when `repeatKala` or the rule
// allows repeats) or into the item's existing line, taxed by `taxOf`; none when nothing was written.
std::optional<WrittenLine> WriteSelectedKalaLine(TFSelectKala& dialog, qint64 tmpId, bool repeatKala,
                                                 const LineTaxOf& taxOf, const QString& formName);

} // namespace invoices
