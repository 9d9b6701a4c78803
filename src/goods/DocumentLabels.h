#pragma once

// The barcode labels of a document, as its openers ask for them: the label dialog "TFPrintBarcode" is
// made through the form registry with the caption "چاپ باركد" and shown modally, for a purchase invoice
// (its lines read by the dialog) or for lines the opener hands over (a price decision's goods). Published
// as the operations "PrintFactorBarcodes" (invoice number) and "PrintDecreeBarcodes" (decision number, an
// engine::ResultSet of K_Code and K_Qty1), so the invoice forms and the outlet's price-decision report
// reach them by name.

#include "server/engine/ResultSet.h"

#include <QtGlobal>

class QWidget;

namespace goods
{

// The labels of the purchase invoice `invoiceNumber`. False when the dialog is not available.
bool PrintFactorBarcodes(int invoiceNumber, QWidget* owner = nullptr);

// The printed code of each line by the company's code kind (lines whose goods have none are left out),
// as TFPrintBarcode's "Lines": K_Code, usercode, K_Qty1.
engine::ResultSet labelLinesOf(const engine::ResultSet& goodsAndCounts);

// The labels of a price decision's lines (K_Code, K_Qty1: the goods and the count of labels); the
// decision's number is the dialog's document number. False when the dialog is not available.
bool PrintDecreeBarcodes(qint64 recipeId, const engine::ResultSet& goodsAndCounts, QWidget* owner = nullptr);

void registerDocumentLabelOperations();

} // namespace goods
