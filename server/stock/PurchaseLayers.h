#pragma once

// The purchase layers of an item at a date: which purchases the stock on hand still comes from, first in
// first out. Every receipt up to the date (in the order of the notes' dates, a day's in the order they were
// written) is a layer, every issue takes from the oldest layers; a transfer moves nothing over all
// warehouses and is left out there. The layers of purchase invoices with something left are listed,
// oldest first.
//
// Table function WidgetInventory (K_Code, InDate Solar "yyyy/mm/dd", Kind 'BF', A_Code null for every
// warehouse): receipt_nbr (the purchase invoice number), purchase_date (its Gregorian date,
// "yyyy-mm-dd"), qty_on_hand (what is left of it), unit_price, unit_DisCount, unit_Expense (money, per
// unit); another kind has no layers.

#include "server/engine/Connection.h"

#include <QVector>

namespace server::stock
{

struct PurchaseLayer {
    qint64 invoiceNumber = 0;
    QString solarDate;
    double left = 0;
    qint64 unitPrice = 0, unitDiscount = 0, unitExpense = 0; // ten-thousandths
};

QVector<PurchaseLayer> purchaseLayers(engine::Connection& db, const QString& kCode, const QString& solarDate,
                                      const QString& aCode = {});

void registerPurchaseLayerFunction();

} // namespace server::stock
