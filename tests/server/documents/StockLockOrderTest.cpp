// Writers of stock at once on both engines: sales listing the same goods in opposite orders and over two
// warehouses, a purchase and cancellations of earlier sales. The stock rows are locked in one order by
// every writer, so none waits on another in a circle (on PostgreSQL one of them would be ended with a
// deadlock error); every call stands and the note numbers have no gap.
#include "InvoiceEditFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using Kind = server::invoices::InvoiceKind;

namespace
{

class StockLockOrderTest : public InvoiceEditFixture
{
};

TEST_P(StockLockOrderTest, WritersOfOverlappingGoodsInOppositeOrdersAllStand)
{
    setSummary(true);
    ASSERT_TRUE(receive(doc({at(kA, 100, 1000), at(kB, 100, 2000), at(kC, 100, 500),
                             at(kA, 100, 1000, u"101"_s), at(kC, 100, 500, u"101"_s)}))
                    .ok());
    constexpr int kRounds = 4;
    const double a100 = stock(kA), b100 = stock(kB), c100 = stock(kC), a101 = stock(kA, u"101"_s),
                 c101 = stock(kC, u"101"_s);
    // The sales the cancelling workstation takes back, issued before the others start.
    std::vector<qint64> cancelled;
    for (int i = 0; i < kRounds; ++i) {
        const Doc d = doc({at(kC, 1, 900), at(kA, 1, 1500, u"101"_s), at(kB, 1, 2500)});
        ASSERT_GT(issue(Kind::Sale, d.header, 900 + i).returnValue, 0);
        cancelled.push_back(900 + i);
    }
    const std::vector<std::vector<Line>> orders = {
        {at(kA, 1, 1500), at(kB, 1, 2500), at(kC, 1, 900)},
        {at(kC, 1, 900), at(kB, 1, 2500), at(kA, 1, 1500)},
        {at(kC, 1, 900, u"101"_s), at(kA, 1, 1500), at(kA, 1, 1500, u"101"_s), at(kB, 1, 2500)},
    };
    // Each selling workstation's temporary sales, and the purchase's, written before they start.
    std::vector<std::vector<qint64>> tmp(orders.size() + 1);
    for (size_t s = 0; s < orders.size(); ++s)
        for (int i = 0; i < kRounds; ++i)
            tmp[s].push_back(doc(orders[s]).header);
    for (int i = 0; i < kRounds; ++i)
        tmp.back().push_back(doc({at(kB, 2, 1800), at(kC, 2, 400, u"101"_s), at(kA, 2, 900)}).header);

    const size_t stations = tmp.size() + 1;
    std::vector<std::string> errors(stations);
    std::vector<std::vector<qint64>> notes(stations);
    auto station = [&](size_t s) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            for (int i = 0; i < kRounds; ++i) {
                engine::ProcResult r;
                if (s < orders.size())
                    r = issue(Kind::Sale, tmp[s][i], 100 * (int(s) + 1) + i, 0, c.get());
                else if (s == orders.size())
                    r = issue(Kind::Purchase, tmp[s][i], 500 + i, 0, c.get());
                else
                    r = c->call(u"Del_F_FO;1"_s, {{u"NuFO"_s, cancelled[i]},
                                                  {u"SaveDelFactor"_s, true},
                                                  {u"CHK_Ctrl"_s, true},
                                                  {u"DraftID_DeletedFactor"_s, QVariant()}});
                if (r.returnValue < 0 || (s <= orders.size() && r.returnValue == 0))
                    throw std::runtime_error("refused " + std::to_string(r.returnValue));
                if (s <= orders.size())
                    notes[s].push_back(r.output(u"NuGhabz"_s).toLongLong());
            }
        } catch (const std::exception& e) {
            errors[s] = e.what();
        }
    };
    std::vector<std::thread> threads;
    for (size_t s = 0; s < stations; ++s)
        threads.emplace_back(station, s);
    for (std::thread& t : threads)
        t.join();
    for (size_t s = 0; s < stations; ++s)
        EXPECT_EQ(errors[s], "") << "workstation " << s;

    std::set<qint64> all;
    for (const auto& n : notes)
        all.insert(n.begin(), n.end());
    ASSERT_EQ(all.size(), size_t((orders.size() + 1) * kRounds));
    EXPECT_EQ(*all.rbegin() - *all.begin(), qint64(all.size()) - 1) << "no gap";
    // What every writer moved: each selling workstation one of each line a round, the purchase two, and
    // the cancelled sales are back.
    EXPECT_DOUBLE_EQ(stock(kA), a100 - 3 * kRounds + 2 * kRounds);
    EXPECT_DOUBLE_EQ(stock(kB), b100 - 3 * kRounds + 2 * kRounds);
    EXPECT_DOUBLE_EQ(stock(kC), c100 - 2 * kRounds);
    EXPECT_DOUBLE_EQ(stock(kA, u"101"_s), a101 - kRounds);
    EXPECT_DOUBLE_EQ(stock(kC, u"101"_s), c101 - kRounds + 2 * kRounds);
    expectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Engines, StockLockOrderTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
