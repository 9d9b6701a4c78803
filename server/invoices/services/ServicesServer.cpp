/*
 * Registers everything the service invoice module offers: its yearly tables, their classes, usage
 * checks, totals, procedures, report functions and a print template. The modules it builds on are
 * registered first. The work runs once per process, however often the entry point is called.
 */
#include "ServicesServer.h"

#include "ServiceLines.h"

#include "ServiceInvoices.h"
#include "ServiceItems.h"
#include "ServiceTotals.h"

#include "server/core/DefaultTemplates.h"
#include "server/core/UsageChecks.h"
#include "server/engine/SchemaRegistry.h"
#include "server/goods/GoodsUsage.h"
#include "server/invoices/InvoicesServer.h"
#include "server/invoices/issuing/InvoiceIssuing.h"
#include "server/payroll/PersonnelProcedures.h"

#include <mutex>

// Declared outside the namespace because the constant is defined at global scope, and extern
// because a namespace-scope const otherwise has internal linkage in C++.
extern const char* const kFactorSTemplate;

using namespace Qt::Literals::StringLiterals;

extern const char* const kServiceInvoicesYearSchema;

namespace server::invoices
{

void registerServiceInvoicesServer()
{
    // call_once also makes concurrent first callers wait until the registration is complete.
    static std::once_flag once;
    std::call_once(once, [] {
        registerInvoicesServer();
        registerInvoiceIssuing();
        // After the units (goods, 60), the links and vouchers (accounts) and the store's LineGross (73).
        engine::schemas().add({u"service-invoices"_s,
                               engine::DatabaseKind::Year,
                               86,
                               QString::fromUtf8(kServiceInvoicesYearSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"KalaS"_s, u"Ks_Group"_s});
        // The issued invoices are documents, while their Tmp correction copies are classed as
        // scratch.
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"H_FS"_s, u"D_FS"_s});
        engine::schemas().classifyTables(engine::TableClass::Scratch, {u"TmpH_FS"_s, u"TmpD_FS"_s});
        // Counts the service items that use a unit, bound by the name U_Code1.
        goods::addUsageCheck(goods::Usage::UnitService,
                             uR"sql(SELECT COUNT(*) FROM KalaS WHERE Ks_UCode = :U_Code1)sql"_s);
        // An employee named as the marketer of a service invoice is not deleted.
        const QString personnel = QLatin1String(payroll::kPersonnelUsageSubject);
        // Two checks are needed, one for issued invoices and one for correction copies, since a
        // marketer may be named in just one of them. The offsets 5 and 6 give them distinct
        // places.
        core::registerUsageCheck(
            {personnel, payroll::kPersonnelMarketerOrder + 5, payroll::PersonnelIsMarketer,
             uR"sql(SELECT 1 FROM H_FS WHERE PCode_MarketMan = :Key LIMIT 1)sql"_s, u"H_FS"_s});
        core::registerUsageCheck(
            {personnel, payroll::kPersonnelMarketerOrder + 6, payroll::PersonnelIsMarketer,
             uR"sql(SELECT 1 FROM TmpH_FS WHERE PCode_MarketMan = :Key LIMIT 1)sql"_s, u"TmpH_FS"_s});
        registerServiceTotals();
        registerServiceItems();
        registerServiceInvoices();
        registerServiceLineFunctions();
        // The editor's invoice print, fed the dataset "H_Draft" (header columns on every line).
        core::registerDefaultTemplate(
            {u"Factor_S"_s, u"فاکتور خدمات"_s, u"فاکتور"_s, QByteArray(kFactorSTemplate)});
    });
}

} // namespace server::invoices
