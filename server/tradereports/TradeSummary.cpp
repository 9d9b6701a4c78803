/*
 * Answers the invoice-level sums of one trade kind as a single row. The kind number is mapped
 * first, then the kind and the call's line filters go to stock::tradeInvoiceSums, which does the
 * summing.
 */
#include "TradeSummary.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

std::optional<stock::TradeKind> summaryTradeKind(int kind)
{
    switch (kind) {
    case 1:
        return stock::TradeKind::Sale;
    case 2:
        return stock::TradeKind::Purchase;
    case 3:
        return stock::TradeKind::SaleReturn;
    case 4:
        return stock::TradeKind::PurchaseReturn;
    default:
        return std::nullopt;
    }
}

void registerTradeSummary()
{
    engine::procedures().add(u"Summary_Rep_Factor"_s, [](engine::ProcedureContext& ctx) {
        const auto kind = summaryTradeKind(engine::args::optionalInt(ctx, u"Kind"_s).toInt());
        // The kind is checked before the sums are queried; 0 or 5, for example, maps to no kind.
        if (!kind)
            ctx.fail(SummaryUnknownKind);
        const stock::TradeInvoiceSums s = stock::tradeInvoiceSums(ctx.db, *kind, stock::tradeFilterOf(ctx));
        engine::ResultSet out;
        // Names and values are matched by position, so both lists must keep the same order.
        out.columns = {u"S_FactorTaKhfif"_s, u"S_Tax"_s, u"S_Af"_s, u"S_Ka"_s, u"S_Hazine"_s};
        out.rows.push_back({s.invoiceDiscount, s.tax, s.additions, s.deductions, s.expenses});
        ctx.addResultSet(std::move(out));
        return int(SummaryComputed);
    });
}

} // namespace server::tradereports
