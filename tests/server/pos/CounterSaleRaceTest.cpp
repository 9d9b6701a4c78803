// Two tills at once and a till that dies inside a sale, on both engines: distinct gap-free numbers with the
// day's numbers starting again on the next day, one of two sales of the last units refused, and an issue
// stopped or killed between its steps leaving nothing, after which the sale issues once.

#include "CounterSaleFixture.h"

#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

class CounterSaleRaceTest : public CounterSaleFixture
{
protected:
    // A one-line cash sale of A at the till, ready to issue.
    std::pair<qint64, qint64> cashSale(double qty = 1, const QString& kala = {})
    {
        const Doc d = tillSale({at(kala.isEmpty() ? kA : kala, qty, 1500)});
        const qint64 receipt = newReceipt();
        addMoney(receipt, {u"0"_s, 1500 * qty, kCashBox, {}});
        return {d.header, receipt};
    }
};

TEST_P(CounterSaleRaceTest, TwoTillsGetDistinctGapFreeNumbersAndTheDayNumberStartsAgain)
{
    constexpr int perTill = 3;
    std::vector<std::pair<qint64, qint64>> sales[2];
    for (auto& till : sales)
        for (int i = 0; i < perTill; ++i)
            till.push_back(cashSale());
    std::set<qint64> numbers, dayNumbers;
    std::mutex m;
    std::string errors[2];
    auto till = [&](int t) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            for (const auto& [tmp, receipt] : sales[t]) {
                const auto r = sell(tmp, receipt, 1, c.get());
                if (r.returnValue < 0)
                    throw std::runtime_error("refused " + std::to_string(r.returnValue));
                std::lock_guard lock(m);
                numbers.insert(r.output(u"R_Nu"_s).toLongLong());
                dayNumbers.insert(r.output(u"R_NuOnDAte"_s).toLongLong());
            }
        } catch (const std::exception& e) {
            errors[t] = e.what();
        }
    };
    std::thread t1(till, 0);
    std::thread t2(till, 1);
    t1.join();
    t2.join();
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    EXPECT_EQ(numbers, (std::set<qint64>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(dayNumbers, numbers);

    // The next day starts at the store's first number of a day.
    db->exec(u"UPDATE Options_Store SET NuTilleryDailyRefrence = 100"_s);
    for (const auto& [day, expected] : {std::pair{u"1404/01/02"_s, 100}, {u"1404/01/02"_s, 101}}) {
        const auto [tmp, receipt] = cashSale();
        db->exec(u"UPDATE TmpHFactor SET Tarikh_faktor = :D WHERE Id = :T"_s, {{u"D"_s, day}, {u"T"_s, tmp}});
        const auto r = sell(tmp, receipt, 1);
        ASSERT_GE(r.returnValue, 0);
        EXPECT_EQ(r.output(u"R_NuOnDAte"_s).toLongLong(), expected);
        EXPECT_EQ(r.output(u"R_Nu"_s).toLongLong(), 7 + expected - 100);
    }
}

TEST_P(CounterSaleRaceTest, TwoTillsSellingTheLastUnitsOneIsShort)
{
    ASSERT_EQ(stock(kB), 5);
    const auto first = cashSale(5, kB);
    const auto second = cashSale(5, kB);
    int codes[2] = {0, 0};
    std::string errors[2];
    auto till = [&](int t, std::pair<qint64, qint64> sale) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            codes[t] = sell(sale.first, sale.second, 0, c.get()).returnValue;
        } catch (const std::exception& e) {
            errors[t] = e.what();
        }
    };
    std::thread t1(till, 0, first);
    std::thread t2(till, 1, second);
    t1.join();
    t2.join();
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    EXPECT_EQ((std::multiset<int>{codes[0], codes[1]}), (std::multiset<int>{0, SaleGoodsShort}));
    EXPECT_EQ(stock(kB), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Pos_Vajh"_s), 1);
    expectConsistent();
}

TEST_P(CounterSaleRaceTest, StoppedBetweenItsStepsTheIssueLeavesNothing)
{
    for (const SaleStage stage : {SaleStage::NoteWritten, SaleStage::SaleWritten}) {
        const Doc d = fixtureSale();
        const qint64 receipt = fixtureReceipt();
        const SaleState before = saleState();
        const qint64 numbers = counter(u"H_Tillery.R_Nu"_s);
        setSaleStage([stage](SaleStage at) {
            if (at == stage)
                throw std::runtime_error("stopped");
        });
        EXPECT_THROW(sell(d.header, receipt, 1), std::exception);
        setSaleStage({});
        EXPECT_EQ(saleState(), before);
        EXPECT_EQ(counter(u"H_Tillery.R_Nu"_s), numbers);
        const auto r = sell(d.header, receipt, 1);
        ASSERT_GT(r.returnValue, 0);
        EXPECT_EQ(r.output(u"R_Nu"_s).toLongLong(), numbers + 1);
    }
}

// A till process killed inside the issue, the sale written but not committed, leaves nothing; the
// temporary sale then issues once.
TEST_P(CounterSaleRaceTest, KilledInsideTheIssueLeavesNothingAndTheSaleThenIssuesOnce)
{
    const Doc d = fixtureSale();
    const qint64 receipt = fixtureReceipt();
    // Let go, so the other process may take it up (one another live workstation holds is refused).
    ASSERT_EQ(db->call(u"Hold_TmpHFactor;1"_s, {{u"Id"_s, d.header}, {u"Hold"_s, 0}}).returnValue,
              server::invoices::TmpFactorReleased);
    const SaleState before = saleState();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setSaleStage([](SaleStage at) {
            if (at == SaleStage::SaleWritten)
                _exit(0);
        });
        // On a thread of its own, the child opens a server connection of its own rather than one the
        // parent's engine kept idle (the parent holds that socket too, so the server would not see it die).
        std::thread([&] {
            auto c = inst->connect(u"Shop_1403"_s);
            sell(d.header, receipt, 1, c.get());
        }).join();
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child stopped inside the issue";
    EXPECT_EQ(saleState(), before);
    const auto r = sell(d.header, receipt, 1);
    ASSERT_GT(r.returnValue, 0);
    EXPECT_EQ(r.output(u"R_Nu"_s).toLongLong(), 1);
    EXPECT_EQ(sell(d.header, receipt, 1).returnValue, SaleNothingToIssue);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, CounterSaleRaceTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
