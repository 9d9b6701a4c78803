#pragma once

// The invoice form's keyboard beyond line entry and issuing, and the views it opens without changing the
// invoice: the party statement (F9), the profit view ("*"), the party's reminder balloon, the stock of an
// item in every warehouse, the page keys and the basket keys.

#include "core/base/Currency.h"

#include <QString>

class QWidget;
class TFFactor;

namespace invoices
{

void InstallFactorKeys(TFFactor& form);

// Shift+F5: the current line's details when the line tool bar is enabled and the section takes clicks;
// otherwise, on a sale with the tool bar enabled, the barcode-reader box shown and focused.
void DetailsOrBarcodeBox(TFFactor& form);
// F9: the party's or employee's statement; nothing for other counter-parties.
void ShowCounterPartyStatement(TFFactor& form);
// The sale's profit: the lines' profit less the invoice costs and the whole discount, the lines' own
// discounts given back (they are in the lines' profit already).
Currency CalcInvoiceProfit(TFFactor& form);
// "*": the profit view, for a sale and a user who may see profit; false when it did not open.
bool ShowProfitView(TFFactor& form);
// The reminder balloon (at most one), anchored under `anchor`; `FreeAssistant` closes it.
void ShowGuyReminder(TFFactor& form, const QString& description, const QString& title, QWidget* anchor);
void FreeAssistant(TFFactor& form);
QWidget* FactorAssistant(const TFFactor& form);
// The current line's item in every warehouse (numeric-pad plus on the lines); needs the stock right.
void ShowItemStock(TFFactor& form);
// Ctrl+Shift with a letter: the basket bound to that key, once.
bool AddBasketOfKey(TFFactor& form, int key, Qt::KeyboardModifiers modifiers);

QString ReminderTitle();
QString NoStockRightText();

} // namespace invoices
