#pragma once

// The goods the outlet's form suites show: unit 1, group 10 with section 10001, and active items of
// that section, written straight into a year database.

#include "server/engine/Connection.h"

#include <QString>
#include <utility>
#include <vector>

namespace outlettest
{

inline void addGoods(engine::Connection& db, const std::vector<std::pair<QString, QString>>& codesAndNames)
{
    db.exec(QStringLiteral("INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (1, 'عدد', 0)"));
    db.exec(QStringLiteral(
        "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly) VALUES ('10', 'گروه', '0', 1, 0)"));
    db.exec(QStringLiteral(
        "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly) VALUES ('10001', 'بخش', '10', 2, 0)"));
    for (const auto& [code, name] : codesAndNames)
        db.exec(QStringLiteral(
                    "INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Active) VALUES (:K, :N, '10001', 1, 1)"),
                {{QStringLiteral("K"), code}, {QStringLiteral("N"), name}});
}

} // namespace outlettest
