#pragma once

// A year ready for production and conversion documents: the work-in-process, materials-to-production and
// products-from-production headings made and named in the settings, and items valued as the books carry
// them (their stock and moving average written directly, as a purchase would have left them).

#include "server/engine/Connection.h"

#include <QStringList>

namespace testsupport
{

inline const QStringList kProductionHeadings{QStringLiteral("50010030"), QStringLiteral("50010031"),
                                             QStringLiteral("50010032")};

inline bool setUpProductionBooks(engine::Connection& db)
{
    for (const QString& code : kProductionHeadings)
        if (db.call(QStringLiteral("New_Acc_Code;1"),
                    {{QStringLiteral("L_Bedeh"), 0},
                     {QStringLiteral("L_Bestan"), 0},
                     {QStringLiteral("Can_Child"), true},
                     {QStringLiteral("ReadOnly"), false},
                     {QStringLiteral("Acc_Code"), code},
                     {QStringLiteral("Acc_Name"), QStringLiteral("توليد ") + code},
                     {QStringLiteral("Status"), QVariant()},
                     {QStringLiteral("Acc_Type"), QVariant()}})
                .output(QStringLiteral("Message"))
                .toInt() != 0)
            return false;
    db.exec(QStringLiteral("UPDATE AutoCode SET Acc_InManuf_Mojodi = :W, Acc_ManuF_H = :H, Acc_ManuF_R = :R"),
            {{QStringLiteral("W"), kProductionHeadings[0]},
             {QStringLiteral("H"), kProductionHeadings[1]},
             {QStringLiteral("R"), kProductionHeadings[2]}});
    return true;
}

// `qty` of the item in the warehouse, at `unitRials` a unit.
inline void valuedStock(engine::Connection& db, const QString& a, const QString& k, double qty,
                        qint64 unitRials)
{
    db.exec(QStringLiteral("UPDATE Inventory SET Mojodi = :Q WHERE A_Code = :A AND K_Code = :K"),
            {{QStringLiteral("Q"), qty}, {QStringLiteral("A"), a}, {QStringLiteral("K"), k}});
    db.exec(QStringLiteral("DELETE FROM Kala_Arzesh WHERE K_Code = :K"), {{QStringLiteral("K"), k}});
    db.exec(
        QStringLiteral("INSERT INTO Kala_Arzesh (K_Code, Qty, Arzesh, Avg_Price) VALUES (:K, :Q, :V, :U)"),
        {{QStringLiteral("K"), k},
         {QStringLiteral("Q"), qty},
         {QStringLiteral("V"), qint64(qty * unitRials * 10000)},
         {QStringLiteral("U"), unitRials * 10000}});
}

} // namespace testsupport
