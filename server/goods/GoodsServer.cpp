#include "GoodsServer.h"

#include "ConsignmentSchema.h"
#include "GoodsLookup.h"
#include "GoodsUsage.h"
#include "GroupProcedures.h"
#include "InventoryProcedures.h"
#include "KalaEditProcedures.h"
#include "KalaProcedures.h"
#include "KalaPropertyProcedures.h"
#include "LabelProcedures.h"
#include "MakerUnitProcedures.h"
#include "PriceProcedures.h"
#include "WarehouseProcedures.h"

#include "server/core/DefaultTemplates.h"
#include "server/engine/SchemaRegistry.h"
#include "server/payroll/PayrollServer.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kGoodsYearSchema;
extern const char* const kRepKalaMinMaxTemplate;
extern const char* const kRepKalaTilleryPriceTemplate;
extern const char* const kLabelPrintTemplate;
extern const char* const kRepPricelistTemplate;
extern const char* const kRepChangePriceTemplate;
extern const char* const kRepOzChangePriceTemplate;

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
        engine::schemas().classifyTables(engine::TableClass::Definitions,
                                         {u"GI_Kala"_s, u"Sazandeh"_s, u"Unit1"_s, u"Kala_Prop1"_s,
                                          u"Kala_Prop2"_s, u"Kala_Prop3"_s, u"Kala_Prop4"_s, u"Kala_Prop5"_s,
                                          u"KalaId"_s, u"KalaOCode"_s, u"Kala_WebProp"_s, u"AnbarId"_s,
                                          u"AnbarPart"_s, u"Inventory"_s, u"KalaSector"_s, u"KalaPrices"_s});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"PHistory_H"_s, u"PHistory_D"_s});
        // With the notes gone no warehouse holds anything, opening stock included.
        engine::schemas().addResetStep([](engine::Connection& c) {
            c.exec(u"UPDATE Inventory SET Mojodi = 0, BYearMojodi = 0, BYearArzesh = 0, Arzesh_FIFO = 0"_s);
            c.exec(uR"sql(UPDATE KalaId SET All_Inventory = 0, RealInventory = 0, FixInventory = 0, Q_BYM = 0,
                Q_KH = 0, Q_BFO = 0, Q_FO = 0, Q_BKH = 0, Q_ManF_R = 0, Q_ManF_H = 0)sql"_s);
        });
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
        registerInventoryProcedures();
        // The counter-sale system's default warehouse stays while it is the default (Options_Tillery is a
        // table of every year database).
        addUsageCheck(Usage::AnbarDefault,
                      uR"sql(SELECT COUNT(*) FROM Options_Tillery WHERE A_DefCode = :A_Code)sql"_s);
        // The stock-limit and counter-sale price lists print the rows the form binds as dataset "Kala".
        core::registerDefaultTemplate({u"RepKala_Min_Max"_s, u"حداقل و حداکثر موجودي کالا"_s,
                                       u"کالا و انبار"_s, QByteArray(kRepKalaMinMaxTemplate)});
        core::registerDefaultTemplate({u"RepKala_TilleryPrice"_s, u"ليست قيمت خرده فروشي کالا"_s,
                                       u"کالا و انبار"_s, QByteArray(kRepKalaTilleryPriceTemplate)});
        // The price list of all warehouses prints the rows the form binds as dataset "Price".
        core::registerDefaultTemplate({u"Rep_Pricelist"_s, u"ليست قيمت كالاهاي تمامي انبارها"_s,
                                       u"کالا و انبار"_s, QByteArray(kRepPricelistTemplate)});
        // The price history prints the lines of the shown changes the form binds as dataset "History".
        core::registerDefaultTemplate({u"RepChangePrice"_s, u"روند تغییر قیمت کالاها"_s, u"کالا و انبار"_s,
                                       QByteArray(kRepChangePriceTemplate)});
        // A received price decree prints its lines the form binds as dataset "Lines".
        core::registerDefaultTemplate({u"RepOzChangePrice"_s, u"مصوبه تغییر قیمت کالاها"_s, u"کالا و انبار"_s,
                                       QByteArray(kRepOzChangePriceTemplate)});
        registerLabelProcedures();
        // The label sheet of the label forms: one label per row of dataset "Labels", laid out by the model.
        core::registerDefaultTemplate(
            {u"LabelPrint"_s, u"چاپ برچسب بارکد"_s, u"کالا و انبار"_s, QByteArray(kLabelPrintTemplate)});
    });
}

} // namespace server::goods
