#pragma once

// Award lines of a sale: an item sold under an active award rule (Kala_AwardH, Kala_AwardD) brings free
// items as lines of kind "A" under their parent line, priced at the award item's unit cost.

#include "core/data/AwardRules.h"

#include <QString>

class TFFactor;

namespace invoices
{

// The rule for the item and quantity on the invoice's date; 0 when none. Sets the form's AwardTargetQty.
qint64 FindKalaAward(TFFactor& form, const QString& kCode, double quantity);
// Adds the award lines of the rule for the parent line; answers how many were added. A row whose stock
// is short in a controlled warehouse (internal supply) or whose unit cost is 0 is told and skipped.
int AddKalaAwardLines(TFFactor& form, qint64 rule, double quantity, double parentRowId);
void DeleteAwardLines(TFFactor& form, double parentRowId);
// On a sale with award lines on: the rule of the line's item and quantity, and its award lines.
void AwardLinesForLine(TFFactor& form, const QString& kCode, double quantity, double rowId);
// Every item line of the invoice is given its award lines again.
void CalcAwardKalaFromDraftFactor(TFFactor& form);
// The award grid's buttons on its current line: "اصلاح" (a new quantity) and "حذف".
bool EditAwardLine(TFFactor& form);
// Puts the buttons "حذف" and "اصلاح" into the award grid's last column, one pair per award line.
void ShowAwardCommands(TFFactor& form);
bool DeleteAwardLine(TFFactor& form);

using lineentry::AwardStockShortText;
using lineentry::AwardZeroCostText;

} // namespace invoices
