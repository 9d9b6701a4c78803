#include "DocumentsServer.h"

#include "CancelProcedures.h"
#include "CorrectionProcedures.h"
#include "DraftEditProcedures.h"
#include "DraftProcedures.h"
#include "EditBillProcedures.h"
#include "ExpenseInvoiceEdit.h"
#include "ExpenseInvoices.h"
#include "InvoiceDraftProcedures.h"
#include "OutletRequests.h"
#include "ReceivedDocuments.h"
#include "StockCountBooking.h"

#include "server/core/DefaultTemplates.h"
#include "server/engine/SchemaRegistry.h"
#include "server/invoices/issuing/InvoiceIssuing.h"
#include "server/payments/PaymentsServer.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kPreFactorTemplate;
extern const char* const kFOzResidTemplate;
extern const char* const kFOzHavaleTemplate;
extern const char* const kDocumentsYearSchema;

namespace server::documents
{

void registerDocumentsServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        invoices::registerInvoiceIssuing();
        payments::registerPaymentsServer();
        // After the issued documents (80) and issuing (85).
        engine::schemas().add({u"documents"_s,
                               engine::DatabaseKind::Year,
                               88,
                               QString::fromUtf8(kDocumentsYearSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"Invoice_Version"_s});
        engine::schemas().classifyTables(engine::TableClass::Scratch, {u"Tmp_Correction"_s});
        registerEditBillProcedures();
        registerCorrectionProcedures();
        registerCancelProcedures();
        registerDraftProcedures();
        registerExpenseInvoices();
        registerStockCountBooking();
        registerReceivedDocuments();
        registerDraftEditProcedures();
        registerOutletRequestProcedures();
        registerInvoiceDraftProcedures();
        registerExpenseInvoiceEdit();
        // The printed draft binds datasets "Header" and "Lines" and the variables of its kind and number.
        core::registerDefaultTemplate(
            {u"PreFactor_S"_s, u"پيش فاکتور فروش"_s, u"فاکتور"_s, QByteArray(kPreFactorTemplate)});
        // The outlet's request to its head office prints on the same layout under its own base report.
        core::registerDefaultTemplate(
            {u"OZPreFactor"_s, u"درخواست از مرکز"_s, u"فاکتور"_s, QByteArray(kPreFactorTemplate)});
        // The viewer of documents booked from the head office binds "Header" as the invoice prints read it
        // and its own lines as "Lines".
        core::registerDefaultTemplate(
            {u"FOzResid"_s, u"فاکتور دریافتی از مرکز"_s, u"فاکتورها"_s, QByteArray(kFOzResidTemplate)});
        core::registerDefaultTemplate(
            {u"FOzHavale"_s, u"فاکتور برگشتی از مرکز"_s, u"فاکتورها"_s, QByteArray(kFOzHavaleTemplate)});
    });
}

} // namespace server::documents
