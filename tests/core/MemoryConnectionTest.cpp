/*
 * Checks that the in-memory connection is one shared object, and that a table made through one
 * query is seen by later queries and by a second connection of the same engine.
 */
#include "core/data/MemoryConnection.h"
#include "core/data/TMSQuery.h"

#include <gtest/gtest.h>

namespace
{

TEST(MemoryConnectionTest, TablesMadeThereAreSeenByEveryQueryOnIt)
{
    TMSConnection& memory = memoryConnection();
    // Equal addresses show that both calls return the same connection; the later queries depend on
    // this to find the table.
    EXPECT_EQ(&memory, &memoryConnection());
    EXPECT_TRUE(memory.connected());
    EXPECT_EQ(memory.database(), "MEMORY");
    EXPECT_EQ(memory.sessionId(), 0);

    TMSQuery make(memory);
    make.setSqlText(R"sql(CREATE TABLE MemScratch (Code TEXT, Qty REAL))sql");
    make.execSql();
    TMSQuery fill(memory);
    fill.setSqlText(R"sql(INSERT INTO MemScratch (Code, Qty) VALUES (:Code, :Qty))sql");
    // One query object runs the insert twice with new parameter values, giving two rows whose
    // quantities add up to 3.5.
    for (const auto& [code, qty] : {std::pair{"A", 1.5}, std::pair{"B", 2.0}}) {
        fill.setParam("Code", code);
        fill.setParam("Qty", qty);
        fill.execSql();
    }
    TMSQuery read(memoryConnection());
    read.setSqlText(R"sql(SELECT SUM(Qty) AS Total, COUNT(*) AS N FROM MemScratch)sql");
    read.open();
    EXPECT_DOUBLE_EQ(read.fieldByName("Total").asFloat(), 3.5);
    EXPECT_EQ(read.fieldByName("N").asInteger(), 2);

    // Every connection of the in-memory engine sees the same database.
    auto second = memory.engine()->connect("MEMORY");
    EXPECT_EQ(second->scalar(R"sql(SELECT COUNT(*) FROM MemScratch)sql").toInt(), 2);
}

} // namespace
