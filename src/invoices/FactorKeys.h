#pragma once

// The invoice form's keyboard beyond line entry and issuing, and the views it opens without changing the
// invoice: the party statement (F9), the profit view ("*"), the party's reminder balloon, the stock of an
// item in every warehouse, the page keys and the basket keys.

#include "base/Currency.h"

#include <QString>
#include <QVector>

#include <span>

class QObject;
class QWidget;
class TFFactor;

namespace invoices
{

// The form's keys. The table's four groups are independent: one press runs the first entry of each group
// that it matches (its key, its modifiers, and its condition on the form and the focused control).
enum class FactorKeyAction {
    Close,
    Issue,
    IssuePrint,
    IssuePrintSpecial,
    IssueFax,
    IssueIntoVoucher,
    KindMenu,
    CounterParty,
    DeleteLine,
    OtherMenu,
    EditLine,
    FocusWarehouse,
    AddBasket,
    AddItem,
    Statement,
    DetailsOrBarcode,
    SerialRows,
    ModelRows,
    ExpiryRows,
    FocusDescription,
    SearchLines,
    SearchPage,
    DetailPage,
    BasketOfKey,
};

struct FactorKeyEntry {
    int group; // 1 to 4
    int key;   // 0: a basket key (a letter, with Ctrl+Shift)
    Qt::KeyboardModifiers modifiers;
    bool shiftOptional; // with or without Shift
    bool keypadToo;     // the numeric pad's key as well (Ctrl+1 and Ctrl with numeric-pad 1)
    FactorKeyAction action;
    // Part of the match: a press whose condition fails goes on to the group's next entries.
    bool (*applies)(const TFFactor& form, const QObject* focus);
};

std::span<const FactorKeyEntry> FactorKeyTable();
// The entries a press matches, at most one of each group, in the groups' order (the numeric-pad
// modifier does not count: Ctrl with numeric-pad 1 is Ctrl+1).
QVector<const FactorKeyEntry*> MatchFactorKeys(const TFFactor& form, const QObject* focus, int key,
                                               Qt::KeyboardModifiers modifiers);
void RunFactorKeyAction(TFFactor& form, FactorKeyAction action, int key, Qt::KeyboardModifiers modifiers);
// Matches and runs; false when the press matched no entry.
bool HandleFactorKey(TFFactor& form, const QObject* focus, int key, Qt::KeyboardModifiers modifiers);

// The form's key handling, built from the table: a key preview on the form and its controls, and one
// form-wide shortcut per key of the table (both end in HandleFactorKey, a press runs once).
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
