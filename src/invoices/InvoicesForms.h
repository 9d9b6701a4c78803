#pragma once

// The invoices folder's registrations: the additions-and-deductions picker (OuPickerHook, "TFSearchOu")
// the unfinished-documents dialog (UnfinishedDocumentsHook, "TFNCAction") and the invoice form
// ("TFFactor", instance "FFactor").

namespace invoices
{

void registerInvoicesForms();

} // namespace invoices
