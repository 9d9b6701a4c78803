/*
 * Works out which purchases an item's remaining stock comes from, by replaying its receipts and
 * issues up to a date, first in, first out. Nothing is stored: each call reads the movements again
 * and builds the layers in memory. The WidgetInventory function returns the same layers as a
 * table.
 */
#include "PurchaseLayers.h"

#include "StockMovement.h"

#include "base/SolarDate.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

// Quantities are doubles and repeated subtraction leaves tiny remainders, so anything up to this
// size counts as zero.
constexpr double kLayerEps = 0.0005;

// Spreads a line total over its quantity, rounded to a whole amount: 1000 over 3 gives 333. A
// quantity of zero gives 0 instead of a division by zero.
qint64 layerPerUnit(qint64 amount, double qty)
{
    return qty > kLayerEps ? std::llround(double(amount) / qty) : 0;
}

} // namespace

// An empty aCode means all warehouses. The rows come back by date, then note id, then row id, and
// the replay depends on that order. The invoice columns are null on receipts that are not
// purchases.
QVector<PurchaseLayer> purchaseLayers(engine::Connection& db, const QString& kCode, const QString& solarDate,
                                      const QString& aCode)
{
    // Over every warehouse a transfer's two notes cancel out; in one warehouse they move its stock.
    const engine::ResultSet moves = db.query(uR"sql(
        SELECT 1, L.K_Qty1, H.GH_Kind, H.Id_Ghabz, L.RowID, P.NuKH, P.KH_Date, PL.Price_KH, PL.Price_Takhfif,
            PL.Hazineh, PL.K_Qty1, H.GH_Date
        FROM D_Resid L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Resid
        LEFT JOIN D_KH PL ON PL.RowID = L.RowID AND H.GH_Kind = :Purchase
        LEFT JOIN H_KH P ON P.Id_KH = PL.Id_KH
        WHERE L.K_Code = :K AND H.GH_Date <= :D AND (:All = 1 OR L.A_Code = :A)
            AND (:All = 0 OR H.GH_Kind <> :Transfer)
        UNION ALL
        SELECT -1, L.K_Qty1, H.GH_Kind, H.Id_Ghabz, L.RowID, NULL, NULL, NULL, NULL, NULL, NULL, H.GH_Date
        FROM D_Havaleh L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Havaleh
        WHERE L.K_Code = :K AND H.GH_Date <= :D AND (:All = 1 OR L.A_Code = :A)
            AND (:All = 0 OR H.GH_Kind <> :Transfer)
        ORDER BY 12, 4, 5)sql"_s,
                                             {{u"K"_s, kCode},
                                              {u"D"_s, solarDate},
                                              {u"A"_s, aCode},
                                              {u"All"_s, aCode.isEmpty() ? 1 : 0},
                                              {u"Purchase"_s, int(GhPurchase)},
                                              {u"Transfer"_s, int(GhTransfer)}});
    // Receipts of other kinds need a layer too, because issues use them up in their turn; the flag
    // keeps them out of the result.
    struct Layer {
        PurchaseLayer shown;
        bool purchase = false;
    };
    QVector<Layer> layers;
    // Index of the first layer not yet used up; it only moves forward.
    int oldest = 0;
    for (const engine::Row& r : moves.rows) {
        const double qty = r[1].toDouble();
        if (r[0].toInt() > 0) {
            Layer l;
            l.shown.left = qty;
            l.purchase = !r[5].isNull();
            if (l.purchase) {
                // Discount and expense are totals of the invoice line, so they are divided by the
                // invoice's quantity and not by what the receipt brought in.
                const double invoiceQty = r[10].toDouble();
                l.shown.invoiceNumber = r[5].toLongLong();
                l.shown.solarDate = r[6].toString();
                l.shown.unitPrice = r[7].toLongLong();
                l.shown.unitDiscount = layerPerUnit(r[8].toLongLong(), invoiceQty);
                l.shown.unitExpense = layerPerUnit(r[9].toLongLong(), invoiceQty);
            }
            layers << l;
            continue;
        }
        double take = qty;
        // With layers of 10 and 5, an issue of 12 empties the first and leaves 3 in the second.
        while (take > kLayerEps && oldest < layers.size()) {
            PurchaseLayer& l = layers[oldest].shown;
            const double q = std::min(take, l.left);
            l.left -= q;
            take -= q;
            if (l.left <= kLayerEps)
                ++oldest;
        }
    }
    QVector<PurchaseLayer> out;
    // What is left of other receipts is skipped, so the quantities returned can add up to less
    // than the stock.
    for (int i = oldest; i < layers.size(); ++i)
        if (layers[i].purchase && layers[i].shown.left > kLayerEps)
            out << layers[i].shown;
    return out;
}

void registerPurchaseLayerFunction()
{
    engine::procedures().addFunction(u"WidgetInventory"_s, [](engine::ProcedureContext& ctx) {
        engine::ResultSet r;
        // The columns are set before the early returns, so another Kind or an invalid date yields
        // an empty table that still has its headings.
        r.columns = QStringList{u"receipt_nbr"_s, u"purchase_date"_s, u"qty_on_hand"_s,
                                u"unit_price"_s,  u"unit_DisCount"_s, u"unit_Expense"_s};
        if (engine::args::text(ctx, u"Kind"_s).compare(u"BF"_s, Qt::CaseInsensitive) != 0)
            return r;
        const QString date = engine::args::text(ctx, u"InDate"_s);
        if (!IsValidSolarDate(date))
            return r;
        // Values follow the order of the columns above, and the solar purchase date goes out as a
        // Gregorian ISO date.
        for (const PurchaseLayer& l : purchaseLayers(ctx.db, engine::args::text(ctx, u"K_Code"_s), date,
                                                     engine::args::text(ctx, u"A_Code"_s)))
            r.rows << engine::Row{l.invoiceNumber, SolarStrToDate(l.solarDate).date().toString(Qt::ISODate),
                                  l.left,          l.unitPrice,
                                  l.unitDiscount,  l.unitExpense};
        return r;
    });
}

} // namespace server::stock
