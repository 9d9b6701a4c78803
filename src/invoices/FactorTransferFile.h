#pragma once

// The invoice form's load from a transfer file (the issued-invoice editor's export): the lines of the file
// into the empty temporary invoice, each row's warehouse and item checked against what the user may use,
// the tax and profit recomputed afterwards as for every load.

#include "core/data/DocumentKinds.h"

#include <QString>

namespace invoices
{

// The open dialog's filter: only the files of the form's kind.
QString TransferFileFilter(Type_Factors kind);
QString TransferFileNotEmptyText();
QString TransferFileUnreadableText();
// A row refused before it reaches the store: its warehouse (`warehouse`) or its item is unknown or not
// the user's to use. `row` counts from 1.
QString TransferRowRefusedText(int row, bool warehouse, const QString& code);

} // namespace invoices
