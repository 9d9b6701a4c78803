#include "IssuingFixture.h"

#include <gtest/gtest.h>

#include <functional>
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

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceIssuingRefusalTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));
