#pragma once

// What the stock roads share: goods found by name, a warehouse's stock of an item, and goods received at a
// price by the stock service (a receipt note by hand at the year's first day; no form enters it).

#include "base/SolarDate.h"
#include "core/data/UDM0.h"
#include "server/stock/StockMovement.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace roadtest
{

inline QString goodsCodeByName(engine::Connection& year, const QString& name)
{
    return year
        .scalar(QStringLiteral("SELECT K_Code FROM KalaId WHERE K_Name1 = :N"), {{QStringLiteral("N"), name}})
        .toString();
}

inline double stockOf(engine::Connection& year, const QString& warehouse, const QString& item)
{
    return year
        .scalar(QStringLiteral("SELECT Mojodi FROM Inventory WHERE A_Code = :A AND K_Code = :K"),
                {{QStringLiteral("A"), warehouse}, {QStringLiteral("K"), item}})
        .toDouble();
}

// Each (item, quantity, unit price in rials) received into the warehouse, in one note.
inline void receiveAtPrice(engine::Connection& year, const QString& warehouse,
                           const std::vector<std::tuple<QString, double, double>>& goods)
{
    const qint64 tmp = year.call(QStringLiteral("New_TmpHFactor;1")).returnValue;
    for (const auto& [item, qty, price] : goods)
        EXPECT_EQ(
            year.call(QStringLiteral("N_TmpBill_Record;1"), {{QStringLiteral("Tmp_Id"), tmp},
                                                             {QStringLiteral("A_Code"), warehouse},
                                                             {QStringLiteral("K_Code"), item},
                                                             {QStringLiteral("K_Qty"), qty},
                                                             {QStringLiteral("Price"), qint64(price * 10000)},
                                                             {QStringLiteral("Id_NIR"), 0.0}})
                .returnValue,
            1);
    server::stock::NoteRequest r;
    r.type = server::stock::NoteType::Receipt;
    r.ghKind = server::stock::GhReceiptByHand;
    r.tmpId = tmp;
    r.date = DateToSolarStr(FDM0->BeginYearDate.date());
    r.cost = server::stock::CostBasis::Priced;
    engine::Transaction t(year);
    EXPECT_TRUE(server::stock::writeNote(year, r).ok());
    t.commit();
}

} // namespace roadtest
