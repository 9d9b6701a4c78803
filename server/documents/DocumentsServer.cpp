#include "DocumentsServer.h"

#include "DraftProcedures.h"
#include "EditBillProcedures.h"

#include "server/invoices/issuing/InvoiceIssuing.h"
#include "server/payments/PaymentsServer.h"

#include <mutex>

namespace server::documents
{

void registerDocumentsServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        invoices::registerInvoiceIssuing();
        payments::registerPaymentsServer();
        registerEditBillProcedures();
        registerDraftProcedures();
    });
}

} // namespace server::documents
