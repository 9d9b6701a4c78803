#pragma once

// The invoices folder's registrations: the additions-and-deductions picker (OuPickerHook, "TFSearchOu")
// and the unfinished-documents dialog (UnfinishedDocumentsHook, "TFNCAction").

namespace invoices
{

void registerInvoicesForms();

} // namespace invoices
