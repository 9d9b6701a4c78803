#pragma once

// The invoice form's line toolbar, its keys, the code box's keys and the barcode-reader box.

#include <QString>

class TFFactor;

namespace invoices
{

// The line toolbar's sections, in their order.
enum LineSection {
    SecDetailsView = 0, // Shift+F5: the item's properties
    SecSerialView = 1,  // Shift+F8
    SecExpView = 2,     // Shift+F7
    SecModelView = 3,   // Shift+F6
    SecEditLine = 4,    // F4, Enter on the grid
    SecDeleteLine = 5,  // F3
    SecAddBasket = 6,   // Shift+F2
    SecAddKala = 7,     // F2
};

// Whether the line tool bar is enabled (and shown: it belongs to the item lines) and its section takes
// clicks (enabled, and in its place for this kind of business).
bool LineToolBarEnabled(const TFFactor& form);
bool SectionAcceptsClicks(const TFFactor& form, LineSection section);

// The variant column's buttons on every line ("جزئيات", "طرح", "انقضا", "سريال", as the item has them),
// each opening its view of that line.
void ShowVariantButtons(TFFactor& form);

// Runs a section: the edit and the delete always (on the item lines), the others only while the item
// lines are shown.
void RunLineSection(TFFactor& form, LineSection section);
// The keys of the toolbar and the code boxes; called once by the form.
void InstallLineEntry(TFFactor& form);

// F6: the invoice description takes the focus.
void FocusInvoiceDescription(TFFactor& form);
// F7: the next item line whose name holds the search text, after the line the last search found; told
// (the search box focused, the line kept) when no further line holds it.
bool SearchFactorLines(TFFactor& form);
QString SearchNotFoundText();

// Enter in the barcode-reader box: the composite barcode becomes a line on the server.
bool BarcodeReaderEntered(TFFactor& form);
QString CompositeBarcodeText(int code);

} // namespace invoices
