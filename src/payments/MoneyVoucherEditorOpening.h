#pragma once

// Opening the editor of issued money vouchers by number, the one routine of every opener (the voucher
// drill-down, the status panel, the turnover lists, the receivables form, the statements). Other folders
// reach it through the form operation "OpenMoneyVoucherEditor" (direction 0 receipt / 1 payment, the number
// as text, true to replace an open editor, the opener to disable while the editor is open or null).

#include "core/data/DocumentKinds.h"

#include <QString>

class QWidget;

namespace payments
{

struct MoneyVoucherEditorOpening {
    Type_EditResidVajh kind = E_R_DV;
    QString number;           // empty: the editor opens empty (the main form's rows)
    bool replaceOpen = false; // an open editor is closed first; otherwise it comes forward and says so
    QWidget* disabledOpener = nullptr; // the receivables form: disabled until the editor closes
};

// In order: an open editor (refused or replaced), the direction, the editor made through the registry owned
// by the main form and placed, the caption, the number with Edit1Change and Enter, shown. The editor, or null
// when none was opened (the user was told).
QWidget* OpenMoneyVoucherEditor(const MoneyVoucherEditorOpening& opening);

// "در آن واحد شما نميتوانيد 2 نوع رسيد وجه را بطور همزمان ويرايش نماييد"
QString TwoMoneyVoucherEditorsText();

} // namespace payments
