#pragma once

namespace server::documents
{

// The year schema of the invoice correction folder and its procedures (once).
void registerDocumentsServer();

} // namespace server::documents
