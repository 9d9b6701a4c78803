#pragma once

namespace stock
{

// Publishes the expense line dialog (core/ui/ExpenseLineDialog.h) over TFSelectKalaToGhabz.
void publishExpenseLineDialog();

} // namespace stock
