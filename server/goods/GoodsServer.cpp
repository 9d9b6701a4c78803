#include "GoodsServer.h"

#include "ConsignmentSchema.h"
#include "GoodsLookup.h"
#include "GoodsUsage.h"
#include "GroupProcedures.h"
#include "KalaEditProcedures.h"
#include "KalaProcedures.h"
#include "KalaPropertyProcedures.h"
#include "MakerUnitProcedures.h"
#include "PriceProcedures.h"
#include "WarehouseProcedures.h"

#include "server/engine/SchemaRegistry.h"
#include "server/payroll/PayrollServer.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kGoodsYearSchema;

namespace server::goods
{

void registerGoodsServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Warehouses name their keepers: the personnel table comes first.
        payroll::registerPayrollServer();
        engine::schemas().add({u"goods"_s,
                               engine::DatabaseKind::Year,
                               60,
                               QString::fromUtf8(kGoodsYearSchema),
                               {},
                               std::nullopt});
        registerConsignmentSchema();
        registerKalaProcedures();
        registerKalaEditProcedures();
        registerKalaUsageChecks();
        registerGroupProcedures();
        registerMakerUnitProcedures();
        registerWarehouseProcedures();
        registerPriceProcedures();
        registerGoodsLookup();
        registerKalaPropertyProcedures();
        // The counter-sale system's default warehouse stays while it is the default (Options_Tillery is a
        // table of every year database).
        addUsageCheck(Usage::AnbarDefault,
                      uR"sql(SELECT COUNT(*) FROM Options_Tillery WHERE A_DefCode = :A_Code)sql"_s);
    });
}

} // namespace server::goods
