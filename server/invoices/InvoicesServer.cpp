/*
 * Assembles the invoice part of the server: it registers the year schema and its table class, the
 * total-keeping triggers, the procedures, the checks that block deleting records still in use, and
 * the default print templates. Everything hangs on one function that runs its body once per
 * process. Goods and addition definitions are registered first because the invoice tables and
 * triggers build on them.
 */
#include "InvoicesServer.h"

#include "CompositeBarcode.h"
#include "InvoiceCommission.h"
#include "InvoiceTotals.h"
#include "ItemDetailsTables.h"
#include "LineEntryTables.h"
#include "PartyCredit.h"
#include "RoutesaleDiscount.h"
#include "TmpInvoiceChoices.h"
#include "TmpInvoiceProcedures.h"
#include "VisitorWage.h"

#include "server/company/OuProcedures.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/UsageChecks.h"
#include "server/engine/SchemaRegistry.h"
#include "server/goods/GoodsServer.h"
#include "server/payroll/PersonnelProcedures.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

// Declared at global scope because the texts are defined there; inside server::invoices these
// names would mean different symbols and fail to link.
extern const char* const kInvoicesYearSchema;
extern const char* const kRasTemplate;
extern const char* const kRasKalaTemplate;
extern const char* const kPFoPosA5Template;

namespace server::invoices
{

void registerInvoicesServer()
{
    // Later calls return without registering anything twice. If a registration throws, call_once
    // leaves the flag unset and the next call runs the whole body again.
    static std::once_flag once;
    std::call_once(once, [] {
        goods::registerGoodsServer();
        company::registerOuProcedures();
        // After the definitions (55), goods and warehouses (60) and parties (70).
        engine::schemas().add({u"invoices"_s,
                               engine::DatabaseKind::Year,
                               72,
                               QString::fromUtf8(kInvoicesYearSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Scratch,
                                         {u"TmpHFactor"_s, u"TmpDFactor"_s, u"Tmp_Model"_s, u"Tmp_Color"_s,
                                          u"Tmp_Exp"_s, u"Tmp_Serial"_s, u"TmpGhabzErsal"_s, u"TmpFOU"_s,
                                          u"TmpFKarmozd"_s, u"TmpTotalsDeferred"_s});
        // Its triggers go in at order 73, right after the tables at 72 that they are attached to.
        registerInvoiceTotals();
        registerTmpInvoiceProcedures();
        registerTmpInvoiceChoices();
        // The header totals join TmpFOU to OU, so an addition whose definition had been deleted
        // would silently drop out of Sum_Afzayandeh or Sum_Kahandeh.
        core::registerUsageCheck({QLatin1String(company::kOuUsageSubject), company::kOuTemporaryOrder,
                                  company::OuUsedInTemporary,
                                  uR"sql(SELECT 1 FROM TmpFOU WHERE OU_Id = :Key)sql"_s, u"TmpFOU"_s});
        // An employee named as the marketer or the courier of an invoice being written or of a draft is
        // not deleted.
        const QString personnel = QLatin1String(payroll::kPersonnelUsageSubject);
        // One matching row is enough to refuse, hence LIMIT 1. The offsets 2 and 3 give the two
        // tables their own places after the marketer base order, and both answer with the same
        // result.
        core::registerUsageCheck(
            {personnel, payroll::kPersonnelMarketerOrder + 2, payroll::PersonnelIsMarketer,
             uR"sql(SELECT 1 FROM TmpHFactor WHERE PCode_MarketMan = :Key LIMIT 1)sql"_s, u"TmpHFactor"_s});
        core::registerUsageCheck(
            {personnel, payroll::kPersonnelMarketerOrder + 3, payroll::PersonnelIsMarketer,
             uR"sql(SELECT 1 FROM H_Draft WHERE PCode_MarketMan = :Key LIMIT 1)sql"_s, u"H_Draft"_s});
        // The same two tables are searched again through PCode_Messenger, with the courier's own
        // result, so the answer tells which role holds the employee.
        core::registerUsageCheck({personnel, payroll::kPersonnelCourierOrder + 2, payroll::PersonnelIsCourier,
                                  uR"sql(SELECT 1 FROM TmpHFactor WHERE PCode_Messenger = :Key LIMIT 1)sql"_s,
                                  u"TmpHFactor"_s});
        core::registerUsageCheck({personnel, payroll::kPersonnelCourierOrder + 3, payroll::PersonnelIsCourier,
                                  uR"sql(SELECT 1 FROM H_Draft WHERE PCode_Messenger = :Key LIMIT 1)sql"_s,
                                  u"H_Draft"_s});
        registerRoutesaleDiscount();
        registerItemDetailsTables();
        registerLineEntryTables();
        registerCompositeBarcode();
        registerInvoiceCommission();
        registerPartyCredit();
        registerVisitorWage();
        // The due-date averaging prints: the cheque page and the goods page.
        core::registerDefaultTemplate({u"Ras"_s, u"راس گيري چک ها"_s, u"فاکتور"_s, QByteArray(kRasTemplate)});
        // QByteArray copies the text up to its first zero byte, so a template has to be plain text
        // without one.
        core::registerDefaultTemplate(
            {u"RasKala"_s, u"راس گيري کالاها"_s, u"فاکتور"_s, QByteArray(kRasKalaTemplate)});
        // The A5 reprint of a counter sale from its viewer.
        core::registerDefaultTemplate(
            {u"P_Fo_Pos_a5"_s, u"فاکتور فروش خرده فروشي A5"_s, u"فاکتور"_s, QByteArray(kPFoPosA5Template)});
    });
}

} // namespace server::invoices
