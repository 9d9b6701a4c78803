// Issuing expense invoices on both engines: each kind's invoice, note, stock and voucher row by row in both
// inventory methods and posting modes, every refusal with nothing written and no number used, and two
// workstations typing one number.
#include "ExpenseInvoiceFixture.h"

#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::documents;
using namespace expense_fixture;

namespace
{

class ExpenseInvoicesTest : public ExpenseInvoiceFixture
{
};

struct KindCase {
    const char* what;
    ExpenseKind kind;
    bool perpetual;
    bool summary;
    QString goodsAccount; // periodic inventory's credit
};

} // namespace

// Each kind writes its invoice, its issue note at the average, the stock and batch stock it lowers and its
// voucher: the expense (with the centre) against the kind's goods account at the invoice's value under
// periodic inventory, against the inventory at the note's value under perpetual inventory.
TEST_P(ExpenseInvoicesTest, EachKindIsIssuedWithItsNoteStockAndVoucher)
{
    const KindCase cases[] = {
        {"internal use, periodic, summary", ExpenseKind::InternalUse, false, true, kGoodsUse},
        {"internal use, perpetual, lines", ExpenseKind::InternalUse, true, false, kGoodsUse},
        {"waste, perpetual, summary", ExpenseKind::Waste, true, true, kGoodsWaste},
        {"waste, periodic, lines", ExpenseKind::Waste, false, false, kGoodsWaste},
        {"missing goods, periodic, lines", ExpenseKind::Missing, false, false, kGoodsMissing},
        {"missing goods, perpetual, summary", ExpenseKind::Missing, true, true, kGoodsMissing},
    };
    const char* const defaults[] = {"60010002", "60010003", "60010004"};
    const char* const names[] = {"هزينه مصرف داخلي کالا", "هزينه ضايعات کالا", "هزينه کسري کالا"};
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The company lives in the master database, outside the case's transaction.
        setCompany(c.perpetual ? 0 : 1);
        engine::Transaction undo(*db);
        setSummary(c.summary);
        const Doc d = expenseDoc();
        const qint64 notesBefore = counter(u"H_Ghabz.NuGhabz"_s);
        const engine::ProcResult r =
            issueExpense(ExpenseKind(c.kind), d.header, u" 7 "_s, 0, QVariant(), kCentre);
        ASSERT_GT(r.returnValue, 0) << r.returnValue;
        EXPECT_EQ(r.output(u"NuSanad"_s).toLongLong(), r.returnValue);
        EXPECT_EQ(r.output(u"NuGhabz"_s).toLongLong(), notesBefore + 1);
        const QString account = QLatin1String(defaults[int(c.kind) - 1]);
        // The line keeps the item's own unit ratio.
        const QString unitRatioOfC =
            db->scalar(u"SELECT R_Unit1_2 FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, kC}}).toString();
        const QString text = QString::fromUtf8(expenseKindInfo(c.kind).name) + u" شماره 7"_s;
        QStringList expected{
            u"header: 7|%1|%2|C1|%3|1403/02/01|مصرف آبدارخانه|linked"_s.arg(int(c.kind))
                .arg(account, raw(5200)),
            u"line: 100|%1|2|0|%2|%3"_s.arg(kA, raw(1100), raw(2200)),
            u"line: 100|%1|1|%2|%3|%4"_s.arg(kC, unitRatioOfC, raw(3000), raw(3000)),
            u"note: 1|12|1403/02/01|2|ثبت کننده|%1|%2"_s.arg(QString::fromUtf8(names[int(c.kind) - 1]),
                                                             account),
            u"note line: %1|2|%2"_s.arg(kA, raw(2000)),
            u"note line: %1|1|%2"_s.arg(kC, raw(3000)),
            u"stock: %1|8"_s.arg(kA),
            u"stock: %1|5"_s.arg(kB),
            u"stock: %1|3"_s.arg(kC),
            u"batch: %1|L1|3"_s.arg(kC),
        };
        // Periodic: the invoice's value (5,200); perpetual: what the goods were worth (5,000).
        const qint64 a = c.perpetual ? 2000 : 2200, cc = 3000;
        if (c.summary) {
            const QString credit = c.perpetual ? u"50010007"_s : c.goodsAccount;
            expected << u"article: %1|%2|0|C1|%3"_s.arg(account, raw(a + cc), text)
                     << u"article: %1|0|%2|∅|%3"_s.arg(credit, raw(a + cc), text);
        } else {
            // Line by line under perpetual inventory each item leaves by its own account under purchases.
            const auto itemAccount = [&](const QString& kala) {
                return db
                    ->scalar(
                        uR"sql(SELECT Acc_Code FROM KalaAcc WHERE P_Code = '50010001' AND K_Code = :K)sql"_s,
                        {{u"K"_s, kala}})
                    .toString();
            };
            const QString creditA = c.perpetual ? itemAccount(kA) : c.goodsAccount;
            const QString creditC = c.perpetual ? itemAccount(kC) : c.goodsAccount;
            if (c.perpetual) {
                EXPECT_TRUE(creditA.startsWith(u"50010001"_s)) << creditA.toStdString();
                EXPECT_TRUE(creditC.startsWith(u"50010001"_s)) << creditC.toStdString();
                EXPECT_NE(creditA, creditC);
            }
            expected << u"article: %1|%2|0|C1|%3"_s.arg(account, raw(a), text)
                     << u"article: %1|%2|0|C1|%3"_s.arg(account, raw(cc), text)
                     << u"article: %1|0|%2|∅|%3"_s.arg(creditA, raw(a), text)
                     << u"article: %1|0|%2|∅|%3"_s.arg(creditC, raw(cc), text);
        }
        expected.sort();
        EXPECT_EQ(content(c.kind, 7), expected);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = %1"_s.arg(d.header)), 0);
        expectConsistent();
    }
}

// A chosen expense account is charged instead of the kind's default; 0 follows the company's
// SaveEachActionAtSelfSanad as invoices do; a chosen voucher takes the lines; two kinds may share a number.
TEST_P(ExpenseInvoicesTest, ChosenAccountVoucherRuleAndNumbersPerKind)
{
    setSummary(true);
    const auto first = issueExpense(ExpenseKind::Waste, expenseDoc().header, 3, 0, u"60010004"_s);
    ASSERT_GT(first.returnValue, 0);
    EXPECT_EQ(db->scalar(u"SELECT Acc_Hazineh FROM H_FZ WHERE Fz_Kind = 2 AND NuFZ = 3"_s).toString(),
              u"60010004"_s);
    // The company's rule off: the next one of the same date joins the last open voucher.
    const Doc sameDay = doc({at(kA, 1, 1000)});
    setHeader(sameDay.header, u"Tarikh_faktor"_s, u"1403/02/01"_s);
    const auto second = issueExpense(ExpenseKind::InternalUse, sameDay.header, 3);
    ASSERT_GT(second.returnValue, 0) << "another kind may use the same number";
    EXPECT_EQ(second.returnValue, first.returnValue);
    // On: a voucher of its own.
    setCompany(1, true);
    const auto third = issueExpense(ExpenseKind::Missing, doc({at(kA, 1, 1000)}).header, 3);
    ASSERT_GT(third.returnValue, 0);
    EXPECT_NE(third.returnValue, first.returnValue);
    // A chosen voucher takes the lines whatever the rule.
    const auto fourth =
        issueExpense(ExpenseKind::Missing, doc({at(kA, 1, 1000)}).header, 4, first.returnValue);
    EXPECT_EQ(fourth.returnValue, first.returnValue);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FZ"_s), 4);
}

// The proposal is one above the largest number of all kinds together, 1 when there is none.
TEST_P(ExpenseInvoicesTest, TheNextNumberIsOneAboveTheLargestOfAllKinds)
{
    EXPECT_EQ(nextExpenseInvoiceNumber(*db), 1);
    ASSERT_GT(issueExpense(ExpenseKind::Waste, doc({at(kA, 1, 1000)}).header, 12).returnValue, 0);
    ASSERT_GT(issueExpense(ExpenseKind::InternalUse, doc({at(kA, 1, 1000)}).header, 5).returnValue, 0);
    EXPECT_EQ(nextExpenseInvoiceNumber(*db), 13);
}

// Each refusal answers its code and leaves nothing written, no number used, the temporary invoice intact.
TEST_P(ExpenseInvoicesTest, EachRefusalAnswersItsCodeAndWritesNothing)
{
    setSummary(true);
    ASSERT_GT(issueExpense(ExpenseKind::InternalUse, doc({at(kA, 1, 1000)}).header, 9).returnValue, 0);
    const qint64 openVoucher = db->scalar(u"SELECT MAX(M_Num) FROM HeadS"_s).toLongLong();
    struct Attempt {
        qint64 tmpId;
        QVariant number = 10;
        QVariant voucher = 0;
        QVariant account = QVariant();
        QVariant centre = QVariant();
        ExpenseKind kind = ExpenseKind::InternalUse;
    };
    struct Case {
        const char* what;
        std::function<Attempt()> prepare;
        int code;
    };
    const auto of = [this](const std::vector<Line>& lines) { return Attempt{doc(lines).header}; };
    const std::vector<Case> cases = {
        {"no such header", [&] { return Attempt{999999}; }, ExpenseNoHeader},
        {"no lines", [&] { return Attempt{newHeader()}; }, ExpenseNoLines},
        {"the number taken in its kind",
         [&] {
             Attempt a = of({at(kA, 1, 1000)});
             a.number = 9;
             return a;
         },
         ExpenseNumberTaken},
        {"a number of 0",
         [&] {
             Attempt a = of({at(kA, 1, 1000)});
             a.number = 0;
             return a;
         },
         ExpenseFailed},
        {"a negative number",
         [&] {
             Attempt a = of({at(kA, 1, 1000)});
             a.number = -5;
             return a;
         },
         ExpenseFailed},
        {"a number that is no number",
         [&] {
             Attempt a = of({at(kA, 1, 1000)});
             a.number = u"abc"_s;
             return a;
         },
         ExpenseFailed},
        {"a zero quantity",
         [&] {
             Attempt a = of({at(kA, 1, 1000), at(kB, 1, 2000)});
             db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 0 WHERE Id = :T AND K_Code = :K"_s,
                      {{u"T"_s, a.tmpId}, {u"K"_s, kB}});
             return a;
         },
         ExpenseBadLine},
        {"a zero value",
         [&] {
             return of({at(kA, 1, 1000), at(kB, 1, 0)});
         },
         ExpenseBadLine},
        {"a voucher that does not exist",
         [&] {
             Attempt a = of({at(kA, 1, 1000)});
             a.voucher = 999;
             return a;
         },
         ExpenseVoucherInvalid},
        {"a finalised voucher",
         [&] {
             Attempt a = of({at(kA, 1, 1000)});
             a.voucher = openVoucher;
             db->exec(u"UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M"_s, {{u"M"_s, openVoucher}});
             return a;
         },
         ExpenseVoucherInvalid},
        {"an unknown expense centre",
         [&] {
             Attempt a = of({at(kA, 1, 1000)});
             a.centre = u"ZZ"_s;
             return a;
         },
         ExpenseFailed},
        {"no default expense account",
         [&] {
             db->exec(u"UPDATE AutoHesab SET Acc_KMasraf_Hazineh = NULL"_s);
             return of({at(kA, 1, 1000)});
         },
         ExpenseAccountMissing},
        {"a chosen account that is not postable",
         [&] {
             Attempt a = of({at(kA, 1, 1000)});
             a.account = u"6001"_s;
             return a;
         },
         ExpenseAccountMissing},
        {"no goods account of the kind",
         [&] {
             db->exec(u"UPDATE AutoHesab SET Acc_Hesabe_Zayeat = NULL"_s);
             Attempt a = of({at(kA, 1, 1000)});
             a.kind = ExpenseKind::Waste;
             return a;
         },
         ExpenseAccountMissing},
        {"no profit-and-loss summary",
         [&] {
             db->exec(u"UPDATE AutoCode SET AccCodeLAP = NULL"_s);
             return of({at(kA, 1, 1000)});
         },
         ExpenseSummaryMissing},
        {"more than the stock",
         [&] {
             return of({at(kA, 6, 1000), at(kA, 5, 1000)});
         },
         ExpenseGoodsShort},
        {"models that do not add up",
         [&] {
             setFlags(kA, true, false, false);
             return of({at(kA, 1, 1000)});
         },
         ExpenseModelMismatch},
        {"a model not in stock",
         [&] {
             setFlags(kA, true, false, false);
             Doc d = doc({at(kA, 1, 1000)});
             addModel(d, 0, u"100"_s, kA, u"M9"_s, 1);
             return Attempt{d.header};
         },
         ExpenseModelShort},
        {"a colour not in stock",
         [&] {
             setFlags(kB, true, false, false);
             Doc in = doc({at(kB, 2, 2000)});
             addModel(in, 0, u"100"_s, kB, u"M1"_s, 2, {{u"R"_s, 2}});
             EXPECT_TRUE(receive(in).ok());
             Doc d = doc({at(kB, 1, 2000)});
             addModel(d, 0, u"100"_s, kB, u"M1"_s, 1, {{u"G"_s, 1}});
             return Attempt{d.header};
         },
         ExpenseColorShort},
        {"batches that do not add up", [&] { return of({at(kC, 1, 3000)}); }, ExpenseExpiryMismatch},
        {"a batch not in stock",
         [&] {
             Doc d = doc({at(kC, 1, 3000)});
             addBatch(d, 0, u"100"_s, kC, u"L9"_s, 1);
             return Attempt{d.header};
         },
         ExpenseExpiryShort},
        {"serials that do not add up",
         [&] {
             setFlags(kB, false, false, true);
             return of({at(kB, 1, 2000)});
         },
         ExpenseSerialMismatch},
        {"a serial not in stock",
         [&] {
             setFlags(kB, false, false, true);
             Doc d = doc({at(kB, 1, 2000)});
             addSerials(d, 0, u"100"_s, kB, {u"S9"_s});
             return Attempt{d.header};
         },
         ExpenseSerialShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transaction undo(*db);
        const Attempt a = c.prepare();
        const ExpenseWritten before = expenseWritten();
        const auto r = issueExpense(a.kind, a.tmpId, a.number, a.voucher, a.account, a.centre);
        EXPECT_EQ(r.returnValue, c.code);
        EXPECT_EQ(expenseWritten(), before);
    }
}

// Two workstations typing one number at once: one issue succeeds, the other is refused with -1 and writes
// nothing.
TEST_P(ExpenseInvoicesTest, TwoWorkstationsIssuingOneNumber)
{
    setSummary(true);
    const Doc first = doc({at(kA, 1, 1000)});
    const Doc second = doc({at(kA, 1, 1000)});
    int codes[2] = {0, 0};
    std::string errors[2];
    auto station = [&](int i, qint64 tmp) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            codes[i] =
                issueExpense(ExpenseKind::Waste, tmp, 21, 0, QVariant(), QVariant(), c.get()).returnValue;
        } catch (const std::exception& e) {
            errors[i] = e.what();
        }
    };
    std::thread t1(station, 0, first.header);
    std::thread t2(station, 1, second.header);
    t1.join();
    t2.join();
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    std::multiset<int> got{codes[0] > 0 ? 1 : codes[0], codes[1] > 0 ? 1 : codes[1]};
    EXPECT_EQ(got, (std::multiset<int>{1, ExpenseNumberTaken}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FZ"_s), 1);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id IN (%1, %2)"_s.arg(first.header).arg(second.header)),
        1);
    EXPECT_EQ(stock(kA), 9);
    expectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Engines, ExpenseInvoicesTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));
