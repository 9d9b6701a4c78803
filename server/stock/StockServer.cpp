/*
 * Plugs the stock service into the engine's registries: the yearly schema, table classes, a reset
 * step, procedures, functions and the usage checks that look for records still named by documents.
 * registerStockServer is the entry point and does its work once per process, bringing up the goods
 * and invoices modules before its own parts. That order matters, because usp_SK_Arzesh is wrapped
 * here and its earlier registration is kept as a fallback. The handlers in the unnamed namespace
 * hold no state of their own; each works on the connection of the context it is called with.
 */
#include "StockServer.h"

#include "ItemCard.h"
#include "ModelLineProcedures.h"
#include "ModelProcedures.h"
#include "MovementCost.h"
#include "OpeningStock.h"
#include "ProductionDocuments.h"
#include "PurchaseLayers.h"
#include "StockMovement.h"
#include "StockShortage.h"
#include "StockTaking.h"
#include "StockValuation.h"
#include "TradeLines.h"
#include "VariantLineProcedures.h"
#include "VariantTree.h"
#include "WarehouseNoteProcedures.h"

#include "server/company/OuProcedures.h"
#include "server/core/ServerClock.h"
#include "server/core/UsageChecks.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/goods/GoodsServer.h"
#include "server/goods/GoodsUsage.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/invoices/InvoicesServer.h"
#include "server/parties/PartyProcedures.h"
#include "server/payroll/PersonnelProcedures.h"

#include "base/Currency.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

// Declared outside server::stock because the name lives in the global namespace. A const at
// namespace scope is private to its source file by default, so extern is what lets this one be
// linked from elsewhere.
extern const char* const kStockYearSchema;

namespace server::stock
{

namespace
{

// Check_StockConsistency;1: one row per difference (Tbl, KeyText, Stored, Computed); RETURN_VALUE the
// number of differences.
int checkConsistencyProc(engine::ProcedureContext& ctx)
{
    const QVector<StockDifference> found = checkStockConsistency(ctx.db);
    engine::ResultSet r;
    // Rows are filled by position, so this order must match the order of the values in the loop
    // below: table, key, stored, computed.
    r.columns = QStringList{u"Tbl"_s, u"KeyText"_s, u"Stored"_s, u"Computed"_s};
    for (const StockDifference& d : found)
        r.rows << engine::Row{d.table, d.key, d.stored, d.computed};
    ctx.addResultSet(r);
    // The result set is added even when nothing differs, so a consistent stock answers with the
    // four column names, no rows and 0.
    return int(found.size());
}

// Kala_ArzeshAtDate (InDate, K_Code empty for every item, Arzesh_Kind null for the company's): K_Code,
// Qty, Arzesh.
engine::ResultSet valueAtDateFunction(engine::ProcedureContext& ctx)
{
    // A null parameter turns into an empty string and a blank one is trimmed to it, so both lead
    // to the company's method.
    const QString kind = ctx.param(u"Arzesh_Kind"_s).toString().trimmed();
    // Only the first character counts: "  AB" is trimmed to "AB" and selects method 'A'. The empty
    // test must come first, since at(0) needs at least one character.
    const QChar method = kind.isEmpty() ? companyValuationMethod(ctx.db) : kind.at(0);
    engine::ResultSet r;
    r.columns = QStringList{u"K_Code"_s, u"Qty"_s, u"Arzesh"_s};
    for (const StockValue& v :
         stockValueAt(ctx.db, ctx.param(u"InDate"_s).toString(), method, ctx.param(u"K_Code"_s).toString()))
        r.rows << engine::Row{v.kCode, v.qty, v.value};
    return r;
}

// Two kinds of check are registered. Those given to core stop at the first matching row and bind
// the record as :Key; those given to goods count rows and bind :K_Code, :A_Code or both. The
// placeholder names are part of the contract with whoever runs the SQL.
void registerUsageChecks()
{
    // An employee named as the marketer of an issued sales invoice is not deleted.
    core::registerUsageCheck({QLatin1String(payroll::kPersonnelUsageSubject),
                              payroll::kPersonnelMarketerOrder + 1, payroll::PersonnelIsMarketer,
                              uR"sql(SELECT 1 FROM H_FO WHERE PCode_MarketMan = :Key LIMIT 1)sql"_s,
                              u"H_FO"_s});
    // Carries the same answer code as the H_FO check above, so a caller sees one reason for both
    // tables; only the order and the table name differ.
    core::registerUsageCheck({QLatin1String(payroll::kPersonnelUsageSubject),
                              payroll::kPersonnelMarketerOrder + 7, payroll::PersonnelIsMarketer,
                              uR"sql(SELECT 1 FROM H_BFO WHERE PCode_MarketMan = :Key LIMIT 1)sql"_s,
                              u"H_BFO"_s});
    using goods::Usage;
    const QString kala = QLatin1String(goods::kKalaUsageSubject);
    // The order is derived from the answer code itself, so the two cannot drift apart. Issue and
    // receipt notes have separate codes, which lets the answer tell them apart.
    core::registerUsageCheck({kala, goods::kalaUsageOrder(goods::KalaOnIssueNote), goods::KalaOnIssueNote,
                              uR"sql(SELECT 1 FROM D_Havaleh WHERE K_Code = :Key LIMIT 1)sql"_s,
                              u"D_Havaleh"_s});
    core::registerUsageCheck({kala, goods::kalaUsageOrder(goods::KalaOnReceiptNote), goods::KalaOnReceiptNote,
                              uR"sql(SELECT 1 FROM D_Resid WHERE K_Code = :Key LIMIT 1)sql"_s, u"D_Resid"_s});
    // Six line tables with three questions each give 18 checks. A table name cannot be a bound
    // parameter, so it is put into the text through %1, and only from this fixed list; D_FO, for
    // instance, gives "SELECT COUNT(*) FROM D_FO WHERE K_Code = :K_Code".
    for (const char* table : {"D_FO", "D_KH", "D_BFO", "D_BKH", "D_Resid", "D_Havaleh"}) {
        goods::addUsageCheck(
            Usage::KalaMovement,
            uR"sql(SELECT COUNT(*) FROM %1 WHERE K_Code = :K_Code)sql"_s.arg(QLatin1String(table)));
        // Needs both codes to match on the same line: an item moved only in another warehouse does
        // not count here, though the check above counts it.
        goods::addUsageCheck(
            Usage::KalaInAnbarMovement,
            uR"sql(SELECT COUNT(*) FROM %1 WHERE K_Code = :K_Code AND A_Code = :A_Code)sql"_s.arg(
                QLatin1String(table)));
        goods::addUsageCheck(
            Usage::AnbarMovement,
            uR"sql(SELECT COUNT(*) FROM %1 WHERE A_Code = :A_Code)sql"_s.arg(QLatin1String(table)));
    }
    // The issued documents' own rows join the flag the definitions kept so far; one check at the order
    // of "used by an issued document".
    core::registerUsageCheck({QLatin1String(company::kOuUsageSubject), company::kOuIssuedOrder,
                              company::OuUsedInIssued, uR"sql(
                                  SELECT 1 FROM OU WHERE OU_Id = :Key AND OU_Amalkard = 1
                                  UNION ALL SELECT 1 FROM D_OU_F WHERE OU_Id = :Key)sql"_s,
                              u"D_OU_F"_s});
    // Document headers name accounts, not parties, so the party's code is first turned into its
    // accounts through Guys_Acc. One account on one header is enough. The column changes with the
    // document: the debit account in H_FO and H_BKH, the credit account in H_KH and H_BFO,
    // Taraf_AccCode in H_Ghabz.
    core::registerUsageCheck({QLatin1String(parties::kPartyUsageSubject), kGuyDocumentsOrder,
                              parties::DelGuyUsed, uR"sql(
                                  SELECT 1 FROM Guys_Acc GA WHERE GA.G_Code = :Key AND (
                                  EXISTS (SELECT 1 FROM H_FO H WHERE H.Debit_AccCode = GA.Acc_Code)
                                  OR EXISTS (SELECT 1 FROM H_KH H WHERE H.Credit_AccCode = GA.Acc_Code)
                                  OR EXISTS (SELECT 1 FROM H_BFO H WHERE H.Credit_AccCode = GA.Acc_Code)
                                  OR EXISTS (SELECT 1 FROM H_BKH H WHERE H.Debit_AccCode = GA.Acc_Code)
                                  OR EXISTS (SELECT 1 FROM H_Ghabz H WHERE H.Taraf_AccCode = GA.Acc_Code)))sql"_s,
                              u"H_FO"_s});
}

// usp_SK_Arzesh: the cost the company's method gives that quantity on Fo_Date (today without one); an
// item no movement has valued yet keeps the opening-stock answer of the goods module.
void registerQuantityValue()
{
    // Must run before the add below, which registers under the same name; afterwards the lookup
    // could no longer find the goods module's procedure.
    const engine::Procedure* opening = engine::procedures().procedure(u"usp_SK_Arzesh"_s);
    // Copied by value, so the lambda does not depend on a pointer into a registry that is about to
    // change. With no earlier registration the copy is empty, which the handler tests before
    // calling it.
    engine::Procedure fallback = opening ? *opening : engine::Procedure{};
    engine::procedures().add(u"usp_SK_Arzesh"_s, [fallback](engine::ProcedureContext& ctx) {
        const QString kCode = engine::args::text(ctx, u"K_Code"_s);
        const QHash<QString, ItemHistory> histories = itemHistories(ctx.db, u":K"_s, {{u"K"_s, kCode}});
        const std::optional<qint64> booked = averageUnitValue(ctx.db, kCode);
        // The fallback answers only when the item has neither a history nor a booked average. If
        // there is no fallback either, the calculation goes on with an empty history and a booked
        // value of 0.
        if (!histories.contains(kCode) && !booked && fallback)
            return fallback(ctx);
        // A missing Fo_Date and one that yields no day both end up empty here, and the server's
        // solar date then takes their place.
        QString day = ctx.hasParam(u"Fo_Date"_s) ? solarDayOfParam(ctx.param(u"Fo_Date"_s)) : QString();
        if (day.isEmpty())
            day = core::serverNow().solarDate;
        // value() gives an empty history for an item that has none, so an item with only a booked
        // average is still costed, with that average passed in.
        const qint64 value = movementCost(histories.value(kCode), day, ctx.param(u"K_Qty"_s).toDouble(), -1,
                                          companyValuationMethod(ctx.db), booked.value_or(0));
        ctx.setOutput(u"K_Arzesh"_s, QVariant(value));
        // The amount leaves through the output parameter K_Arzesh; the returned 1 is the same for
        // every quantity and says nothing about the value.
        return 1;
    });
}

} // namespace

void registerStockServer()
{
    // Repeated calls do nothing and concurrent ones wait for the first to finish. Nothing called
    // inside the lambda may call registerStockServer again, as it would wait on itself.
    static std::once_flag once;
    std::call_once(once, [] {
        // Has to come before registerQuantityValue, which captures the usp_SK_Arzesh registered by
        // then.
        goods::registerGoodsServer();
        invoices::registerInvoicesServer();
        // After the temporary store (72), whose line and sub-row counters the notes share.
        engine::schemas().add({u"stock"_s,
                               engine::DatabaseKind::Year,
                               80,
                               QString::fromUtf8(kStockYearSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"H_Ghabz"_s,
                                                                         u"D_Resid"_s,
                                                                         u"D_Havaleh"_s,
                                                                         u"Model_Inventory"_s,
                                                                         u"Color_Model_Inventory"_s,
                                                                         u"Exp_Inventory"_s,
                                                                         u"S_Inventory"_s,
                                                                         u"M_Resid"_s,
                                                                         u"C_Resid"_s,
                                                                         u"Exp_Resid"_s,
                                                                         u"S_Resid"_s,
                                                                         u"M_Havaleh"_s,
                                                                         u"C_Havaleh"_s,
                                                                         u"Exp_Havaleh"_s,
                                                                         u"S_Havaleh"_s,
                                                                         u"H_FO"_s,
                                                                         u"D_FO"_s,
                                                                         u"H_KH"_s,
                                                                         u"D_KH"_s,
                                                                         u"H_BFO"_s,
                                                                         u"D_BFO"_s,
                                                                         u"H_BKH"_s,
                                                                         u"D_BKH"_s,
                                                                         u"D_OU_F"_s,
                                                                         u"GhabzErsal"_s,
                                                                         u"M_StockTaking"_s,
                                                                         u"C_StockTaking"_s,
                                                                         u"S_StockTaking"_s,
                                                                         u"Exp_StockTaking"_s,
                                                                         u"H_StockTaking"_s,
                                                                         u"D_StockTaking"_s,
                                                                         u"AnbarExit_D"_s,
                                                                         u"TransAnbar"_s});
        // Kala_Arzesh is classed apart from the document tables because its row also holds the
        // last unit value; the reset step below clears its two running totals with an UPDATE.
        engine::schemas().classifyTables(engine::TableClass::Definitions,
                                         {u"Kala_Arzesh"_s, u"Model"_s, u"Color"_s});
        // The moving average keeps its last unit value; the quantity and value held are nothing.
        engine::schemas().addResetStep(
            [](engine::Connection& c) { c.exec(u"UPDATE Kala_Arzesh SET Qty = 0, Arzesh = 0"_s); });
        registerShortageFunctions();
        // A procedure adds its result sets to the context and returns a number, while a function,
        // as on the next line, returns its single result set directly.
        engine::procedures().add(u"Check_StockConsistency"_s, checkConsistencyProc);
        engine::procedures().addFunction(u"Kala_ArzeshAtDate"_s, valueAtDateFunction);
        registerQuantityValue();
        // Only SQL text is stored at this point; no connection is involved, so no table is read
        // during registration.
        registerUsageChecks();
        registerModelProcedures();
        registerModelLineProcedures();
        registerTradeLineFunctions();
        registerItemCardFunctions();
        registerPurchaseLayerFunction();
        registerVariantLineProcedures();
        registerVariantTree();
        registerWarehouseNoteProcedures();
        registerOpeningStockProcedures();
        registerStockTakingProcedures();
        registerProductionDocuments();
    });
}

} // namespace server::stock
