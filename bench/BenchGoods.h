#pragma once

// The goods the goods benchmarks list: two groups with a section each, one unit, and items whose names mix a
// few common words so that word filters keep a realistic share of the rows.

#include "server/engine/Connection.h"

#include <QString>

namespace bench
{

inline QString goodsCode(int i)
{
    const int group = 10 + i % 2;
    return QStringLiteral("%1-003-%2").arg(group).arg(i, 8, 10, QLatin1Char('0'));
}

inline QString goodsSection(int i)
{
    return goodsCode(i).left(2) + QStringLiteral("003");
}

inline QString goodsName(int i)
{
    static const char* words[] = {"شیر", "کاکائو", "پنیر", "ماست", "کره", "دوغ", "خامه", "بستنی"};
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromUtf8(words[i % 8]), QString::fromUtf8(words[(i / 8) % 8]))
        .arg((i * 7919) % 100003);
}

// Groups 10 and 11, their sections 10003 and 11003, and unit 1.
inline void addGoodsGroups(engine::Connection& conn)
{
    for (const char* sql : {R"sql(
             INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
             VALUES ('10', 'G', '0', 1))sql",
                            R"sql(
              INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
              VALUES ('11', 'H', '0', 1))sql",
                            R"sql(
              INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
              VALUES ('10003', 'S', '10', 2))sql",
                            R"sql(
              INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
              VALUES ('11003', 'T', '11', 2))sql",
                            R"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'U'))sql"})
        conn.exec(QString::fromUtf8(sql));
}

} // namespace bench
