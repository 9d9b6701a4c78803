#pragma once

// The stock reports' server side: the stock on a date, its value, the comparison of the methods and the cost
// list, the order suggestion and the purchase and sales book. Arguments are taken by name; an argument not
// given (or null) is no condition. Dates are Solar texts, dates or ISO texts.
//
// D_Mojodi_OnDate (A_Code, K_Code, Requested_Date, Today, K_Group, K_GroupItem, K_Sazandeh, K_Prop1 ..
//   K_Prop4, ProKind, ExhRID): A_Code, K_Code, Mojodi_Qty, one row per Inventory row that passes, its stock
//   at the end of the date from the note lines. ProKind "I" the outlet's own goods, "E" an outside
//   supplier's; with ExhRID the supplier's goods (K_ProviderCode holds its ExhCode). Today is accepted and
//   not read.
// Arzesh_Kala (A_Code, K_Code, InDate, Arzesh_Kind, Today, K_Group, K_GroupItem, K_Sazandeh, K_Prop1 ..
//   K_Prop4): K_Code, Mojodi, Arzesh; each item's stock over all warehouses at the end of the date valued by
//   the method letter ("A", "F", "L", "P"; none: the company's); with a warehouse, its stock there at the
//   item's unit value over all warehouses.
// Arzesh_List (Arzesh_Kind): K_Code, Mojodi, Ave, Fifo, Lifo: every item's present stock valued by the
//   three methods in one pass; the kind is accepted and changes nothing.
// usp_KalaCostList: K_Code, K_Name1, FixInventory, arzesh: the stock the vouchers know of at the moving
//   average (which holds the purchases' costs less their discounts).
// Guess_Order (G_Code, K_Code, AzDate, TaDate, K_Group, K_GroupItem, K_Sazandeh, RequestParam): K_Code,
//   K_Name, (T_Name with a party,) _Sum, All_Inventory, Request: per item sold in the range, the net quantity
//   sold (sales and counter sales less sales returns; of the party's account G_Code when given), its stock,
//   and the larger of 0 and _Sum x RequestParam - stock.
// usp_RepDaftar_KhFo (Kind, A_Code, K_Code, AzDate, TaDate, K_Sazandeh, K_Group, K_GroupItem, ViewKind): per
//   warehouse and item with a stock row, the start and end quantity and value (every movement, opening notes
//   included, valued at what the note lines carried), and what the range moved: purchases, sales and their
//   returns (quantities, amounts of their invoice lines less the discounts), counter sales, consumption,
//   production (quantities and the values moved), and the other receipt and issue notes (quantities), so that
//   start + what came in - what went out = end in every row. Kind and ViewKind are accepted: the view chooses
//   only the columns the form shows.

#include "server/engine/Connection.h"

namespace engine
{
class ProcedureContext;
}

namespace server::tradereports
{

// The conditions of the goods filters over the goods row K, with the values they bind.
struct GoodsConditions {
    QString sql;
    engine::Params params;
    bool any() const { return !sql.isEmpty(); }
    void add(const QString& condition, const QString& name, const QVariant& value)
    {
        sql += QStringLiteral("\n  AND ") + condition;
        params.insert(name, value);
    }
};

// The named goods filters of a call: K_Group (the section's parent), K_GroupItem, K_Sazandeh, K_Prop1 ..
// K_Prop4.
GoodsConditions goodsConditionsOf(engine::ProcedureContext& ctx);
// The supplier filters: ProKind "I" / "E", ExhRID the supplier whose ExhCode the goods carry.
void addSupplierConditions(engine::ProcedureContext& ctx, GoodsConditions& c);

// D_Mojodi_OnDate's rows with the note lines summed in memory (where the engine reads rows itself, far
// cheaper than the server's grouping of a year's lines): `lineConditions` over the lines L, `stockConditions`
// over the stock rows I and goods K, `params` binding both and the date :D.
engine::ResultSet stockOnDateInMemory(engine::Connection& db, const QString& lineConditions,
                                      const QString& stockConditions, const engine::Params& params);

// Refusals of Guess_Order, in the order they are checked.
enum GuessOrderResult { GuessOrderComputed = 0, GuessOrderBadFactor = -1 };

void registerStockReports();

} // namespace server::tradereports
