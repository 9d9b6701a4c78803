#pragma once

// The texts of the invoice form's draft commands: keeping the invoice as a temporary invoice, proforma or
// sales order, and loading one back.

#include <QString>

namespace invoices
{

// The message after a save, by D_Kind ("0" temporary, "1" proforma, "2" sales order).
QString DraftKeptText(const QString& dKind, qint64 number);
QString DraftLoadedText();
QString EnsureEmptyQuestionText();
QString OrderShortGoodsQuestionText();
QString NoGoodsLeftText();
QString NewOrderText(qint64 number);
QString ProformaIntoReturnText();
// After a warehouse note's load; `priced` when an account was already chosen (its last prices were taken).
QString NoteLoadedText(bool priced);
QString InvoiceCopyFailedText();
QString InvoiceCopyMissingText();

} // namespace invoices
