#pragma once

// The goods side of the shared input dialog's label page: the label report laid out by the model, the
// model editor, and the operation "ChapBarcode" (code, name) of the goods list's label column.

namespace goods
{

void registerShareFormLabels();

} // namespace goods
