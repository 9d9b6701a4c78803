#include "CounterSaleFixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A counter sale's statements (round trips on a server) do not grow with its lines, goods or warehouses:
// a sale of two lines of two goods and one of twelve lines of three goods in two warehouses, each paid in
// cash and posted at once or by the settlement, send the same number of statements.
class CounterSaleStatementsTest : public CounterSaleFixture
{
protected:
    void SetUp() override
    {
        CounterSaleFixture::SetUp();
        if (HasFatalFailure())
            return;
        receiveInTwoWarehouses();
    }

    quint64 statementsOfSale(bool large, bool postNow)
    {
        const Doc d = tillSale(smallOrLargeLines(large));
        const qint64 total =
            db->scalar(u"SELECT Tot_Price FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, d.header}})
                .toLongLong();
        const qint64 receipt = newReceipt();
        addMoney(receipt, {u"0"_s, double(total) / 10000.0, kCashBox, {}});
        const quint64 before = db->statementsSent();
        const engine::ProcResult r = sell(d.header, receipt, int(postNow));
        const quint64 sent = db->statementsSent() - before;
        EXPECT_GE(r.returnValue, 0) << (large ? "large" : "small");
        return sent;
    }
};

TEST_P(CounterSaleStatementsTest, ASalesStatementsDoNotGrowWithItsLines)
{
    for (const bool postNow : {true, false}) {
        SCOPED_TRACE(postNow ? "posted when issued" : "posted by the settlement");
        statementsOfSale(true, postNow); // the counters and accounts a first sale makes
        const quint64 small = statementsOfSale(false, postNow);
        const quint64 large = statementsOfSale(true, postNow);
        EXPECT_EQ(large, small);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CounterSaleStatementsTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
