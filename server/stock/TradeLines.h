#pragma once

// The trade lines of the issued invoices: one row per invoice line of a kind (sales, purchases, sales
// returns, purchase returns), or per party, item and warehouse with Tot = 1, filtered by what the caller
// gives. The sales are the wholesale invoices (F_Kind "ف.عمده") and the counter sales (F_Kind "ف.خرده",
// NuFactor the sale's R_Nu, Note its R_Note, its time of day HR_Time). The table functions Rep_Forosh,
// Rep_KHarid, Rep_BForosh and Rep_BKHarid take their arguments by name, in this order; an argument not given
// (or null) is no condition:
//   Tot ("1" totals), TCode (party account), KCode (item), AzDate, TaDate (Solar dates, or ISO
//   "yyyy-mm-dd" texts), on Rep_Forosh also AzTime, TaTime ("hh:mm:ss", the invoice's time of day),
//   K_Sazandeh (maker), K_Group (group), K_GroupItem (section), K_Prop1 .. K_Prop4 (property ids),
//   ProKind ('I' / 'E' supplier kind), ProCode (supplier code), GG_ID (the party's marketing group);
// and ours: Top (> 0: only the Top lines of the invoices with the highest numbers, newest first), Club (1:
// only the invoices whose party account belongs to a party with a club card).
//
// Columns: F_Kind, ProKind, NuGhabz, NuFactor, NuSanad, T_Code, T_Name, K_Code, K_GI, M_Code, ProCode,
// K_Name, Note, shdate, A_Name, Qty, Price, Takhfif, PriceKoll (the line less its discount), Tax,
// RefNu, RefNote, RefShDate, KDesc, and ours A_Code, RowID (the line), IdLinkNumber (the invoice's link).
// Lines come newest first (day, number, line). NuSanad is looked up once per invoice, not per line.
// Totals leave the invoice columns null and give Price as PriceKoll / Qty.
//
// A filter on the item seeks the lines' (K_Code, header) index: the last trades of an item read only
// that item's lines, however many lines the year holds.

#include "server/engine/Connection.h"

#include <array>
#include <optional>
#include <utility>

namespace engine
{
class ProcedureContext;
}

namespace server::stock
{

enum class TradeKind { Sale, Purchase, SaleReturn, PurchaseReturn };

struct TradeFilter {
    bool totals = false;
    std::optional<QString> party, item;
    std::optional<QString> fromDate, toDate; // Solar
    std::optional<QString> fromTime, toTime; // sales only
    std::optional<QString> maker, group, section;
    std::array<std::optional<int>, 4> props;
    std::optional<QString> providerKind, providerCode;
    std::optional<int> partyGroup;
    bool clubMembers = false; // only parties with a club card
    int top = 0;              // 0: every line
    // Of the sales, the wholesale invoices only or the counter sales only (the other kinds have one source).
    enum class Sales { Both, Wholesale, Counter } sales = Sales::Both;
};

// The function's name of a kind ("Rep_Forosh", ...).
QString tradeFunctionName(TradeKind kind);

engine::ResultSet tradeLines(engine::Connection& db, TradeKind kind, const TradeFilter& filter);
// The statement tradeLines runs, with its values.
std::pair<QString, engine::Params> tradeLinesStatement(TradeKind kind, const TradeFilter& filter);

// The passing lines for grouping, lean: K_Code, K_GI, M_Code, T_Code, shdate, Qty, Gross (the line before its
// discount), Takhfif and PriceKoll (the line less its discount), one SELECT per source joined by UNION ALL,
// unordered; totals and Top are not read.
std::pair<QString, engine::Params> tradeLineAmountsStatement(TradeKind kind, const TradeFilter& filter);

// A date argument as the line functions read it: a Solar text as given, an ISO date "yyyy-mm-dd" (with or
// without a time) or a date as its Solar text; none for null or blank.
std::optional<QString> tradeSolarDateOf(const QVariant& v);

// The filter of a call's named arguments, as the line functions read them.
TradeFilter tradeFilterOf(engine::ProcedureContext& ctx);

// The invoice-level amounts of the invoices holding a line that passes the filter, each invoice once (on
// sales the counter sales too): the invoice discounts (UnTakhfif), tax, additions, deductions and the
// expenses (the freight of sales and purchases; none on returns and counter sales). Totals and the
// paging argument Top are not read.
struct TradeInvoiceSums {
    qint64 invoiceDiscount = 0, tax = 0, additions = 0, deductions = 0, expenses = 0; // ten-thousandths
};
TradeInvoiceSums tradeInvoiceSums(engine::Connection& db, TradeKind kind, const TradeFilter& filter);

void registerTradeLineFunctions();

} // namespace server::stock
