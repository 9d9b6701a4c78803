#pragma once

namespace documents
{

// Registers the invoice correction forms ("TFEditBill").
void registerDocumentsForms();

} // namespace documents
