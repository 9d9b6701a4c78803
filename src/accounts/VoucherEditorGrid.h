#pragma once

// The lines grid of the voucher editors: the shared grid style at creation, the saved column settings
// (restored when the form is shown, stored from the context menu) and the four exports, with each form's
// layout suffix and proposed file name. Built on the shared grid kit of core.

#include "core/ui/GridExport.h"

#include <QString>

#include <functional>

class QMenu;
class QObject;
class QTableView;
class QWidget;

namespace accounts
{

struct VoucherGridForm {
    QString formName;   // component name: the layout file and the error log
    QString gridSuffix; // "cxGrid1", "Grid1"
    std::function<QString()> proposedName;
    int firstExportTag = 0; // tag of the spreadsheet item; the others follow
};

// The opening editor: "FSEftetahieh" + "cxGrid1", proposing "سند افتتاحيه", tags 0..3.
VoucherGridForm openingVoucherGrid();
// The grade-2 editor: "FSanadGrade2" + "Grid1", proposing "سند شماره " + the number box's text, tags 1..4.
VoucherGridForm grade2VoucherGrid(std::function<QString()> numberText);
// The voucher editor: "FSanad" + "DBGrid1", proposing "سند شماره " + the number box's text, tags 1..4.
VoucherGridForm voucherEditorGrid(std::function<QString()> numberText);

// At the form's creation: the company's grid style on every table view of `form`, and the lines grid's
// context menu (layout store and exports, tagged as the form numbers them). The summary footer, when the
// grid has one, is part of every export.
gridkit::GridMenu installVoucherLinesGrid(QWidget& form, QTableView& lines, const VoucherGridForm& editor);

// At the form's showing: the user's stored column settings; false when none were stored.
bool restoreVoucherLinesLayout(QTableView& lines, const VoucherGridForm& editor);

// One export of the lines grid, as its menu item does it.
bool exportVoucherLines(QTableView& lines, const VoucherGridForm& editor, gridkit::GridExportFormat format);

// The four exports as items of a form's own menu, tagged as the lines grid's context menu tags them; each
// calls `run` with its format.
void addVoucherExportItems(QMenu* menu, const VoucherGridForm& editor, QObject* context,
                           const std::function<void(gridkit::GridExportFormat)>& run);

} // namespace accounts
