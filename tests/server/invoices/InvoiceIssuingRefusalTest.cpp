#include "IssuingFixture.h"

#include "server/accounts/AccountTotals.h"
#include "server/accounts/ChartOfAccounts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace server::invoices;

namespace
{

class InvoiceIssuingRefusalTest : public IssuingFixture
{
};

struct Attempt {
    InvoiceKind kind = InvoiceKind::Sale;
    qint64 tmpId = 0;
    qint64 number = 9;
    QVariant voucher = 0;
};

} // namespace

// Each refusal answers its code and leaves nothing: no invoice, note, voucher, link, account or number,
// the stock as it was and the temporary invoice still there to correct.
TEST_P(InvoiceIssuingRefusalTest, EachRefusalAnswersItsCodeAndWritesNothing)
{
    setSummary(true);
    // An invoice numbered 9 of each kind exists already.
    for (InvoiceKind kind : {InvoiceKind::Sale, InvoiceKind::Purchase})
        ASSERT_GT(issue(kind, doc({at(kA, 1, 1500)}).header, 9).returnValue, 0);
    struct Case {
        const char* what;
        std::function<Attempt()> prepare;
        int code;
    };
    const auto sale = [this](const std::vector<Line>& lines) {
        return Attempt{InvoiceKind::Sale, doc(lines).header, 10};
    };
    const std::vector<Case> cases = {
        {"no such header",
         [&]() {
             return Attempt{InvoiceKind::Sale, 999999, 10};
         },
         IssueNoHeader},
        {"no lines",
         [&]() {
             return Attempt{InvoiceKind::Sale, newHeader(), 10};
         },
         IssueNoLines},
        {"number taken",
         [&]() {
             return Attempt{InvoiceKind::Sale, doc({at(kA, 1, 1500)}).header, 9};
         },
         IssueNumberTaken},
        {"number taken, no voucher: -1 would read as success",
         [&]() {
             return Attempt{InvoiceKind::Purchase, doc({at(kA, 1, 1500)}).header, 9, kNoVoucher};
         },
         IssueFailed},
        {"a number of 0",
         [&]() {
             return Attempt{InvoiceKind::Sale, doc({at(kA, 1, 1500)}).header, 0};
         },
         IssueFailed},
        {"an item line without a price",
         [&]() {
             return sale({at(kA, 1, 1500), at(kB, 1, 0)});
         },
         IssueBadLine},
        {"party account not postable",
         [&]() {
             Attempt a = sale({at(kA, 1, 1500)});
             db->exec(u"UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Code = :A"_s, {{u"A"_s, kDebtor}});
             return a;
         },
         IssueFailed},
        {"no summary sales account",
         [&]() {
             db->exec(u"UPDATE AutoHesab SET Acc_Fo_Kolly = NULL"_s);
             return sale({at(kA, 1, 1500)});
         },
         IssueAccountsMissing},
        {"no item account can be made under the heading",
         [&]() {
             setSummary(false);
             db->exec(u"UPDATE Accounting_Code SET Can_Child = 0 WHERE Acc_Code = '40010001'"_s);
             return sale({at(kA, 1, 1500)});
         },
         IssueAccountsMissing},
        {"no invoice discount account",
         [&]() {
             db->exec(u"UPDATE AutoHesab SET Acc_Fo_T_Kolly = NULL"_s);
             Attempt a = sale({at(kA, 1, 1500)});
             setHeader(a.tmpId, u"Un_Takhfif"_s, money(100));
             return a;
         },
         IssueDiscountAccountMissing},
        {"no freight account",
         [&]() {
             db->exec(u"UPDATE AutoHesab SET Acc_Fo_H_Kolly = NULL"_s);
             Attempt a = sale({at(kA, 1, 1500)});
             setHeader(a.tmpId, u"Pr_Haz_Haml"_s, money(100));
             return a;
         },
         IssueFreightAccountMissing},
        {"no freight counter-account",
         [&]() {
             db->exec(u"UPDATE AutoHesab SET Acc_Tarafe_H_FO = NULL"_s);
             Attempt a = sale({at(kA, 1, 1500)});
             setHeader(a.tmpId, u"Pr_Haz_Haml"_s, money(100));
             return a;
         },
         IssueFreightCounterMissing},
        {"freight with a fraction of a rial spread into a purchase",
         [&]() {
             Attempt a{InvoiceKind::Purchase, doc({at(kA, 1, 1500), at(kB, 2, 700)}).header, 10};
             setHeader(a.tmpId, u"Pr_Haz_Haml"_s, money(100.5));
             setHeader(a.tmpId, u"Divided_Kind_Haz_Haml"_s, 1);
             return a;
         },
         IssueFreightNotSpread},
        {"more than the stock",
         [&]() {
             return sale({at(kA, 6, 1500), at(kA, 5, 1500)});
         },
         IssueGoodsShort},
        {"a purchase return beyond the stock",
         [&]() {
             return Attempt{InvoiceKind::PurchaseReturn, doc({at(kB, 6, 100)}).header, 10};
         },
         IssueGoodsShort},
        {"a voucher that does not exist",
         [&]() {
             Attempt a = sale({at(kA, 1, 1500)});
             a.voucher = 999;
             return a;
         },
         IssueFailed},
        {"a finalised voucher",
         [&]() {
             Attempt a = sale({at(kA, 1, 1500)});
             a.voucher = db->scalar(u"SELECT MAX(M_Num) FROM HeadS"_s).toLongLong();
             db->exec(u"UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M"_s, {{u"M"_s, a.voucher}});
             return a;
         },
         IssueFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transaction undo(*db);
        const Attempt a = c.prepare();
        const Written before = written();
        const auto r = issue(a.kind, a.tmpId, a.number, a.voucher);
        EXPECT_EQ(r.returnValue, c.code);
        EXPECT_EQ(written(), before);
    }
}

// A failure after the note and before the voucher takes the note back with everything else; the next
// issue gets the number the failed one would have had.
TEST_P(InvoiceIssuingRefusalTest, FailureBetweenNoteAndVoucherLeavesNothing)
{
    for (IssueStage stage : {IssueStage::NoteWritten, IssueStage::VoucherPosted}) {
        const Doc d = fixtureInvoice();
        const Written before = written();
        setIssueStageHook([stage](IssueStage at) {
            if (at == stage)
                throw std::runtime_error("stopped");
        });
        const qint64 number = 5 + int(stage);
        EXPECT_THROW(issue(InvoiceKind::Sale, d.header, number), std::exception);
        setIssueStageHook({});
        EXPECT_EQ(written(), before);
        const auto r = issue(InvoiceKind::Sale, d.header, number);
        ASSERT_GT(r.returnValue, 0);
        EXPECT_EQ(r.output(u"NuGhabz"_s).toLongLong(), before.noteNumber + 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FO WHERE NuFO = %1"_s.arg(number)), 1);
    }
}

// A process killed in the middle of an issue, its voucher written but not committed, leaves no half
// document behind.
TEST_P(InvoiceIssuingRefusalTest, KilledMidIssueLeavesNoHalfDocument)
{
    const Doc d = fixtureInvoice();
    // Let go, so the other process may take it up (one another live workstation holds is refused).
    ASSERT_EQ(db->call(u"Hold_TmpHFactor;1"_s, {{u"Id"_s, d.header}, {u"Hold"_s, 0}}).returnValue,
              TmpFactorReleased);
    const Written before = written();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto c = inst->connect(u"Shop_1403"_s);
        setIssueStageHook([](IssueStage at) {
            if (at == IssueStage::VoucherPosted)
                _exit(0);
        });
        issue(InvoiceKind::Sale, d.header, 5, 0, c.get());
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child stopped inside the issue";
    EXPECT_EQ(written(), before);
    ASSERT_GT(issue(InvoiceKind::Sale, d.header, 5).returnValue, 0) << "the invoice can still be issued";
}

// Two workstations taking the last units, or typing one number, at once: one issue succeeds, the other is
// refused and writes nothing.
TEST_P(InvoiceIssuingRefusalTest, TwoWorkstationsRaceForTheLastUnitsOrOneNumber)
{
    struct Race {
        const char* what;
        double qty;
        qint64 secondNumber;
        int refusal;
    };
    for (const Race& race :
         {Race{"the last units", 5, 2, IssueGoodsShort}, Race{"one number", 1, 1, IssueNumberTaken}}) {
        SCOPED_TRACE(race.what);
        ASSERT_EQ(stock(kB), 5);
        const Doc first = doc({at(kB, race.qty, 2500)});
        const Doc second = doc({at(kB, race.qty, 2500)});
        const qint64 invoicesBefore = count(u"SELECT COUNT(*) FROM H_FO"_s);
        int codes[2] = {0, 0};
        std::string errors[2];
        auto station = [&](int i, qint64 tmp, qint64 number) {
            try {
                auto c = inst->connect(u"Shop_1403"_s);
                codes[i] = issue(InvoiceKind::Sale, tmp, number, 0, c.get()).returnValue;
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        };
        const qint64 number = 10 * (invoicesBefore + 1);
        std::thread t1(station, 0, first.header, number);
        std::thread t2(station, 1, second.header, race.secondNumber == 1 ? number : number + 1);
        t1.join();
        t2.join();
        ASSERT_EQ(errors[0], "");
        ASSERT_EQ(errors[1], "");
        std::multiset<int> got{codes[0] > 0 ? 1 : codes[0], codes[1] > 0 ? 1 : codes[1]};
        EXPECT_EQ(got, (std::multiset<int>{1, race.refusal}));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FO"_s), invoicesBefore + 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id IN (%1, %2)"_s.arg(first.header)
                            .arg(second.header)),
                  1)
            << "the refused invoice is still there";
        expectConsistent();
        // Back to five for the next race.
        ASSERT_TRUE(receive(doc({at(kB, race.qty, 2000)})).ok());
    }
}

// Workstations issuing at once get unique, gap-free note and voucher numbers.
TEST_P(InvoiceIssuingRefusalTest, ConcurrentIssuersGetGapFreeNoteAndVoucherNumbers)
{
    setCompany(QVariant(), true); // a voucher of its own for each invoice
    setSummary(true);
    constexpr int perStation = 5;
    std::vector<qint64> tmp[2];
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < perStation; ++i)
            tmp[s].push_back(doc({at(kA, 1, 1500)}).header);
    QList<qint64> notes[2], vouchers[2];
    std::string errors[2];
    auto station = [&](int s) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            for (int i = 0; i < perStation; ++i) {
                const auto r = issue(InvoiceKind::Sale, tmp[s][i], 100 * (s + 1) + i, 0, c.get());
                if (r.returnValue <= 0)
                    throw std::runtime_error("refused " + std::to_string(r.returnValue));
                notes[s] << r.output(u"NuGhabz"_s).toLongLong();
                vouchers[s] << r.returnValue;
            }
        } catch (const std::exception& e) {
            errors[s] = e.what();
        }
    };
    std::thread t1(station, 0);
    std::thread t2(station, 1);
    t1.join();
    t2.join();
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    for (auto* list : {notes, vouchers}) {
        std::set<qint64> all(list[0].begin(), list[0].end());
        all.insert(list[1].begin(), list[1].end());
        ASSERT_EQ(all.size(), size_t(2 * perStation));
        EXPECT_EQ(*all.rbegin() - *all.begin(), 2 * perStation - 1) << "no gap";
    }
    EXPECT_EQ(*std::min_element(notes[0].begin(), notes[0].end()) == 2 ||
                  *std::min_element(notes[1].begin(), notes[1].end()) == 2,
              true)
        << "numbered on after the opening stock's note";
}

// Workstations issuing into one shared voucher at once, one of them refused at the end of its issue (its
// invoice number taken meanwhile): every note number once and without a gap, each invoice naming its
// note, and the shared rows every sale moves exact: the voucher's totals, the accounts' totals and the
// monthly turnover equal to the lines.
TEST_P(InvoiceIssuingRefusalTest, ConcurrentIssuersIntoOneVoucherKeepNumbersAndTotalsExact)
{
    setSummary(true);
    ASSERT_TRUE(receive(doc({at(kA, 40, 1000), at(kB, 40, 2000)})).ok());
    constexpr int kStations = 4;
    constexpr int kPerStation = 4;
    const auto sums = [&](const QString& sql) {
        std::map<QString, std::pair<qint64, qint64>> out;
        for (const engine::Row& r : db->query(sql).rows)
            out[r[0].toString().trimmed()] = {r[1].toLongLong(), r[2].toLongLong()};
        return out;
    };
    const QString accountTotals = u"SELECT Acc_Code, Bedeh, Bestan FROM Accounting_Code"_s;
    const QString lineTotals = u"SELECT Acc_Code, SUM(BEDEH), SUM(BESTAN) FROM Sanad GROUP BY Acc_Code"_s;
    const auto totalsBefore = sums(accountTotals);
    const auto linesBefore = sums(lineTotals);

    std::vector<qint64> tmp[kStations];
    for (int s = 0; s < kStations; ++s)
        for (int i = 0; i < kPerStation; ++i)
            // Both goods on every sale, in opposite orders on alternate stations.
            tmp[s].push_back(s % 2 ? doc({at(kA, 1, 1500 + i), at(kB, 1, 2500)}).header
                                   : doc({at(kB, 1, 2600), at(kA, 1, 1600 + s)}).header);
    // The last sale of station 1 takes the number station 0's first sale takes.
    const auto numberOf = [](int s, int i) {
        return s == 1 && i == kPerStation - 1 ? 1000 : 1000 + 10 * s + i;
    };
    int codes[kStations][kPerStation] = {};
    std::string errors[kStations];
    auto station = [&](int s) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            for (int i = 0; i < kPerStation; ++i)
                codes[s][i] = issue(InvoiceKind::Sale, tmp[s][i], numberOf(s, i), 0, c.get()).returnValue;
        } catch (const std::exception& e) {
            errors[s] = e.what();
        }
    };
    std::vector<std::thread> threads;
    for (int s = 0; s < kStations; ++s)
        threads.emplace_back(station, s);
    for (std::thread& t : threads)
        t.join();
    std::set<int> vouchers;
    int issued = 0;
    int refused = 0;
    for (int s = 0; s < kStations; ++s) {
        ASSERT_EQ(errors[s], "") << "station " << s;
        for (int i = 0; i < kPerStation; ++i) {
            // Of the two sales of one number, whichever comes second is refused.
            if (numberOf(s, i) == 1000 && codes[s][i] == int(IssueNumberTaken)) {
                ++refused;
                continue;
            }
            EXPECT_GT(codes[s][i], 0) << "station " << s << " sale " << i;
            vouchers.insert(codes[s][i]);
            ++issued;
        }
    }
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(vouchers.size(), 1u) << "one shared voucher";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FO"_s), issued);

    const engine::ResultSet notes = db->query(u"SELECT NuGhabz FROM H_Ghabz ORDER BY NuGhabz"_s);
    for (int i = 0; i < notes.rowCount(); ++i)
        ASSERT_EQ(notes.rows[i][0].toLongLong(), i + 1) << "note numbers once each, without a gap";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FO F JOIN H_Ghabz G ON G.NuGhabz = F.Nu_Havaleh "
                    "AND G.IdLinkNumber = F.IdLinkNumber"_s),
              issued);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM HeadS H WHERE T_BEDEH <> (SELECT COALESCE(SUM(BEDEH), 0) FROM Sanad "
              "WHERE Num = H.A_Num) OR T_BESTAN <> (SELECT COALESCE(SUM(BESTAN), 0) FROM Sanad "
              "WHERE Num = H.A_Num) OR Balance <> 1"_s),
        0)
        << "the voucher's totals are its lines'";
    EXPECT_EQ(
        sums(u"SELECT Acc_Code, SUM(Bedeh), SUM(Bestan) FROM Taraz_Month GROUP BY Acc_Code"_s),
        sums(u"SELECT S.Acc_Code, SUM(S.BEDEH), SUM(S.BESTAN) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num "
             "WHERE H.User_Date IS NOT NULL GROUP BY S.Acc_Code"_s))
        << "the monthly turnover is the lines'";
    if (server::accounts::accountTotalsKept(*db)) {
        auto totalsAfter = sums(accountTotals);
        const auto linesAfter = sums(lineTotals);
        for (const auto& [acc, moved] : linesAfter) {
            const auto before = linesBefore.count(acc) ? linesBefore.at(acc) : std::pair<qint64, qint64>{};
            const auto kept = totalsBefore.count(acc) ? totalsBefore.at(acc) : std::pair<qint64, qint64>{};
            EXPECT_EQ(totalsAfter[acc].first - kept.first, moved.first - before.first) << acc.toStdString();
            EXPECT_EQ(totalsAfter[acc].second - kept.second, moved.second - before.second)
                << acc.toStdString();
        }
    }
    expectConsistent();
}

// A split sale whose item is sold for the first time under line posting makes the item's account, under
// the chart's lock, before it locks any stock row, as every other writer does. While another workstation
// holds the chart's lock, the split sale waits for it holding nothing, so an ordinary sale of its goods
// goes through; locked the other way round, that sale waited on the split sale's stock rows (and with the
// chart's holder selling them, the two deadlocked).
TEST_P(InvoiceIssuingRefusalTest, ASplitSaleMakesItsItemAccountsBeforeItLocksItsStock)
{
    if (GetParam() != engine::EngineKind::Postgres)
        GTEST_SKIP() << "one writer at a time";
    setSummary(false);
    // A's accounts exist after one sale; B has never been sold.
    ASSERT_GT(issue(InvoiceKind::Sale, doc({at(kA, 1, 1500)}).header, 500).returnValue, 0);
    const qint64 split = doc({at(kA, 1, 1500), at(kB, 1, 2500)}).header;
    const qint64 plain = doc({at(kA, 1, 1600)}).header;

    auto chartHolder = inst->connect(u"Shop_1403"_s);
    chartHolder->begin();
    server::accounts::lockChart(*chartHolder);
    std::atomic<qint64> backend{0};
    int splitCode = 0;
    std::string splitError;
    std::thread splitter([&] {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            backend = c->scalar(u"SELECT pg_backend_pid()"_s).toLongLong();
            splitCode = c->call(u"SodoreMultipleFactor;1"_s, {{u"TmpId"_s, split},
                                                              {u"NuFO"_s, 501},
                                                              {u"Debit_Acc"_s, kDebtor},
                                                              {u"NuSanad"_s, 0},
                                                              {u"Nu_Havaleh"_s, QVariant()},
                                                              {u"OutPutNUFO"_s, QVariant()}})
                            .returnValue;
        } catch (const std::exception& e) {
            splitError = e.what();
        }
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until &&
           (backend.load() == 0 || db->scalar(uR"sql(SELECT COUNT(*) FROM pg_stat_activity
                                      WHERE pid = :P AND wait_event_type = 'Lock')sql"_s,
                                              {{u"P"_s, backend.load()}})
                                           .toLongLong() == 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto seller = inst->connect(u"Shop_1403"_s);
    seller->exec(u"SET lock_timeout = '3s'"_s);
    int plainCode = 0;
    std::string plainError;
    try {
        plainCode = issue(InvoiceKind::Sale, plain, 502, 0, seller.get()).returnValue;
    } catch (const std::exception& e) {
        plainError = e.what();
    }
    chartHolder->rollback();
    splitter.join();
    EXPECT_EQ(plainError, "") << "the plain sale waited on the split sale's stock rows";
    EXPECT_GT(plainCode, 0);
    ASSERT_EQ(splitError, "");
    EXPECT_GT(splitCode, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaAcc WHERE K_Code = '%1'"_s.arg(kB)), 1);
    expectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceIssuingRefusalTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));
