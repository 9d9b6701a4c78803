#include "IssuingFixture.h"

#include "server/core/TmpIssued.h"
#include "server/engine/CommitHook.h"
#include "server/engine/EngineError.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/invoices/TmpInvoiceQueries.h"
#include "support/LostCommit.h"

#include <gtest/gtest.h>

#include <optional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using server::invoices::InvoiceKind;

namespace
{

class InvoiceIssuingTest : public IssuingFixture
{
};

struct PostingCase {
    const char* what;
    InvoiceKind kind;
    bool summary;
    bool perpetual;
    std::vector<IssuingFixture::Article> articles;
};

const QString kParty = u"party"_s; // replaced by the kind's party account

// The hand-written posting table of the fixture invoice (G 5,500, line discount 300, invoice discount 200,
// tax 100, addition 50, P 5,150; the note moves A 3 at 1,000 and B 1 at 2,000; a purchase receives A at
// 2,700 and B at 2,500). Item accounts: the first child of a heading is item A's, the second B's.
const std::vector<PostingCase> kPostingCases = {
    {"sale, summary, periodic",
     InvoiceKind::Sale,
     true,
     false,
     {{kParty, 5150, 0},
      {u"40030001"_s, 0, 5500},
      {u"40030003"_s, 300, 0},
      {u"40030003"_s, 200, 0},
      {u"20010008"_s, 0, 100},
      {u"40020001"_s, 0, 50}}},
    {"sale, summary, perpetual",
     InvoiceKind::Sale,
     true,
     true,
     {{kParty, 5150, 0},
      {u"40030001"_s, 0, 5500},
      {u"40030003"_s, 300, 0},
      {u"40030003"_s, 200, 0},
      {u"20010008"_s, 0, 100},
      {u"40020001"_s, 0, 50},
      {u"50010006"_s, 5000, 0},
      {u"50010007"_s, 0, 5000}}},
    {"sale, lines, periodic",
     InvoiceKind::Sale,
     false,
     false,
     {{kParty, 5150, 0},
      {u"4001000100001"_s, 0, 3000},
      {u"4001000300001"_s, 300, 0},
      {u"4001000100002"_s, 0, 2500},
      {u"40030003"_s, 200, 0},
      {u"20010008"_s, 0, 100},
      {u"40020001"_s, 0, 50}}},
    {"sale, lines, perpetual",
     InvoiceKind::Sale,
     false,
     true,
     {{kParty, 5150, 0},
      {u"4001000100001"_s, 0, 3000},
      {u"4001000300001"_s, 300, 0},
      {u"4001000100002"_s, 0, 2500},
      {u"40030003"_s, 200, 0},
      {u"20010008"_s, 0, 100},
      {u"40020001"_s, 0, 50},
      {u"50010006"_s, 5000, 0},
      {u"5001000100001"_s, 0, 2000},
      {u"5001000100002"_s, 0, 2000},
      {u"5001000100001"_s, 0, 1000}}},
    {"purchase, summary, periodic",
     InvoiceKind::Purchase,
     true,
     false,
     {{kParty, 0, 5150},
      {u"50010007"_s, 5500, 0},
      {u"50010008"_s, 0, 300},
      {u"50010008"_s, 0, 200},
      {u"10020004"_s, 100, 0},
      {u"40020001"_s, 50, 0}}},
    {"purchase, summary, perpetual",
     InvoiceKind::Purchase,
     true,
     true,
     {{kParty, 0, 5150},
      {u"50010007"_s, 5200, 0},
      {u"50010008"_s, 0, 200},
      {u"10020004"_s, 100, 0},
      {u"40020001"_s, 50, 0}}},
    {"purchase, lines, periodic",
     InvoiceKind::Purchase,
     false,
     false,
     {{kParty, 0, 5150},
      {u"5001000100001"_s, 3000, 0},
      {u"5001000300001"_s, 0, 300},
      {u"5001000100002"_s, 2500, 0},
      {u"50010008"_s, 0, 200},
      {u"10020004"_s, 100, 0},
      {u"40020001"_s, 50, 0}}},
    {"purchase, lines, perpetual",
     InvoiceKind::Purchase,
     false,
     true,
     {{kParty, 0, 5150},
      {u"5001000100001"_s, 2700, 0},
      {u"5001000100002"_s, 2500, 0},
      {u"50010008"_s, 0, 200},
      {u"10020004"_s, 100, 0},
      {u"40020001"_s, 50, 0}}},
    {"sales return, summary, periodic",
     InvoiceKind::SaleReturn,
     true,
     false,
     {{kParty, 0, 5150},
      {u"40030002"_s, 5500, 0},
      {u"40030004"_s, 0, 300},
      {u"40030004"_s, 0, 200},
      {u"20010008"_s, 100, 0},
      {u"40020001"_s, 50, 0}}},
    {"sales return, summary, perpetual",
     InvoiceKind::SaleReturn,
     true,
     true,
     {{kParty, 0, 5150},
      {u"40030002"_s, 5500, 0},
      {u"40030004"_s, 0, 300},
      {u"40030004"_s, 0, 200},
      {u"20010008"_s, 100, 0},
      {u"40020001"_s, 50, 0},
      {u"50010007"_s, 5000, 0},
      {u"50010006"_s, 0, 5000}}},
    {"sales return, lines, periodic",
     InvoiceKind::SaleReturn,
     false,
     false,
     {{kParty, 0, 5150},
      {u"4001000200001"_s, 3000, 0},
      {u"4001000300001"_s, 0, 300},
      {u"4001000200002"_s, 2500, 0},
      {u"40030004"_s, 0, 200},
      {u"20010008"_s, 100, 0},
      {u"40020001"_s, 50, 0}}},
    {"sales return, lines, perpetual",
     InvoiceKind::SaleReturn,
     false,
     true,
     {{kParty, 0, 5150},
      {u"4001000200001"_s, 3000, 0},
      {u"4001000300001"_s, 0, 300},
      {u"4001000200002"_s, 2500, 0},
      {u"40030004"_s, 0, 200},
      {u"20010008"_s, 100, 0},
      {u"40020001"_s, 50, 0},
      {u"50010006"_s, 0, 5000},
      {u"5001000100001"_s, 2000, 0},
      {u"5001000100002"_s, 2000, 0},
      {u"5001000100001"_s, 1000, 0}}},
    {"purchase return, summary, periodic",
     InvoiceKind::PurchaseReturn,
     true,
     false,
     {{kParty, 5150, 0},
      {u"50010009"_s, 0, 5500},
      {u"50010010"_s, 300, 0},
      {u"50010010"_s, 200, 0},
      {u"10020004"_s, 0, 100},
      {u"40020001"_s, 0, 50}}},
    {"purchase return, summary, perpetual",
     InvoiceKind::PurchaseReturn,
     true,
     true,
     {{kParty, 5150, 0},
      {u"50010007"_s, 0, 5000},
      {u"50010009"_s, 0, 200},
      {u"50010010"_s, 200, 0},
      {u"10020004"_s, 0, 100},
      {u"40020001"_s, 0, 50}}},
    {"purchase return, lines, periodic",
     InvoiceKind::PurchaseReturn,
     false,
     false,
     {{kParty, 5150, 0},
      {u"5001000200001"_s, 0, 3000},
      {u"5001000300001"_s, 300, 0},
      {u"5001000200002"_s, 0, 2500},
      {u"50010010"_s, 200, 0},
      {u"10020004"_s, 0, 100},
      {u"40020001"_s, 0, 50}}},
    {"purchase return, lines, perpetual",
     InvoiceKind::PurchaseReturn,
     false,
     true,
     {{kParty, 5150, 0},
      {u"5001000100001"_s, 0, 2000},
      {u"5001000200001"_s, 0, 700},
      {u"5001000100002"_s, 0, 2000},
      {u"5001000200002"_s, 0, 500},
      {u"5001000100001"_s, 0, 1000},
      {u"5001000200001"_s, 1000, 0},
      {u"50010010"_s, 200, 0},
      {u"10020004"_s, 0, 100},
      {u"40020001"_s, 0, 50}}},
};

struct KindTables {
    const char* header;
    const char* lines;
    const char* id;
    const char* number;
    int noteType;
    int ghKind;
    double stockA, stockB; // after the issue (10 and 5 before)
};
KindTables tablesOf(InvoiceKind kind)
{
    switch (kind) {
    case InvoiceKind::Sale:
        return {"H_FO", "D_FO", "Id_FO", "NuFO", 1, 1, 7, 4};
    case InvoiceKind::Purchase:
        return {"H_KH", "D_KH", "Id_KH", "NuKH", 0, 2, 13, 6};
    case InvoiceKind::SaleReturn:
        return {"H_BFO", "D_BFO", "Id_BFO", "NuBFO", 0, 3, 13, 6};
    case InvoiceKind::PurchaseReturn:
        return {"H_BKH", "D_BKH", "Id_BKH", "NuBKH", 1, 4, 7, 4};
    }
    return {};
}

} // namespace

// Every kind in both posting modes and both inventory methods: the voucher's articles row by row against
// the table, the header's amounts, the lines keeping their temporary RowIDs and their cost, the note, the
// stock, and the temporary invoice gone. Each case is rolled back before the next.
TEST_P(InvoiceIssuingTest, EachKindPostsItsTableInBothModesAndBothMethods)
{
    for (const PostingCase& c : kPostingCases) {
        SCOPED_TRACE(c.what);
        setCompany(c.perpetual ? QVariant(0) : QVariant());
        engine::Transaction undo(*db);
        setSummary(c.summary);
        const Doc d = fixtureInvoice();
        const auto r = issue(c.kind, d.header, 41);
        ASSERT_GT(r.returnValue, 0) << r.returnValue;
        EXPECT_EQ(r.output(u"NuSanad"_s).toLongLong(), r.returnValue);

        std::vector<Article> expected = c.articles;
        for (Article& a : expected)
            if (std::get<0>(a) == kParty)
                std::get<0>(a) = partyOf(c.kind);
        EXPECT_EQ(voucherLines(r.returnValue), sorted(expected));

        const KindTables t = tablesOf(c.kind);
        const auto head =
            db->query(u"SELECT %1, SumPrice, SumTakhfif, UnTakhfif, Tot_Af, Sum_Tax, Tot_Price, %2, "
                      u"IdLinkNumber, S_A_Num FROM %3"_s.arg(QLatin1String(t.number), QLatin1String(t.id),
                                                             QLatin1String(t.header)));
        ASSERT_EQ(head.rowCount(), 1);
        const auto money = [&](int col) { return double(head.rows[0][col].toLongLong()) / 10000.0; };
        EXPECT_EQ(head.rows[0][0].toLongLong(), 41);
        EXPECT_EQ((std::vector<double>{money(1), money(2), money(3), money(4), money(5), money(6)}),
                  (std::vector<double>{5500, 300, 200, 50, 100, 5150}));
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Sanad WHERE Act_Code = :L"_s, {{u"L"_s, head.rows[0][8]}})
                      .toLongLong(),
                  qint64(expected.size()))
            << "every article linked to the invoice";

        const auto lines =
            db->query(u"SELECT RowID, K_Kind, Unit_Cost FROM %1 WHERE %2 = :Id ORDER BY RowID"_s.arg(
                          QLatin1String(t.lines), QLatin1String(t.id)),
                      {{u"Id"_s, head.rows[0][7]}});
        ASSERT_EQ(lines.rowCount(), 3);
        std::vector<qint64> rowIds;
        std::vector<double> costs;
        for (const auto& l : lines.rows) {
            rowIds.push_back(l[0].toLongLong());
            costs.push_back(double(l[2].toLongLong()) / 10000.0);
        }
        EXPECT_EQ(rowIds, d.rows);
        const bool priced = c.kind == InvoiceKind::Purchase;
        EXPECT_EQ(costs,
                  priced ? (std::vector<double>{1350, 2500, 0}) : (std::vector<double>{1000, 2000, 1000}));

        const auto note = db->query(
            uR"sql(SELECT NuGhabz, Type_ghabz, GH_Kind, Taraf_AccCode, IdLinkNumber FROM H_Ghabz WHERE NuGhabz = :N)sql"_s,
            {{u"N"_s, r.output(u"NuGhabz"_s)}});
        ASSERT_EQ(note.rowCount(), 1);
        EXPECT_EQ(note.rows[0][0].toLongLong(), 2) << "the note numbered after the opening stock's";
        EXPECT_EQ(note.rows[0][1].toInt(), t.noteType);
        EXPECT_EQ(note.rows[0][2].toInt(), t.ghKind);
        EXPECT_EQ(note.rows[0][3].toString(), partyOf(c.kind));
        EXPECT_EQ(note.rows[0][4].toLongLong(), head.rows[0][8].toLongLong());
        EXPECT_EQ(stock(kA), t.stockA);
        EXPECT_EQ(stock(kB), t.stockB);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_OU_F"_s), 1);
        // A sale opens its settlement row at its net amount, nothing settled yet; the others none.
        const auto settlement = db->query(uR"sql(SELECT Nu_Fo, Fo_Pure, Fo_Vajh FROM H_Fo_Liqui)sql"_s);
        if (c.kind == InvoiceKind::Sale) {
            // The sale's profit: each line's from its own amounts and its note line's cost (the award line
            // its cost lost), and the header's the sum of the lines'.
            const auto profit = db->query(uR"sql(
                SELECT (SELECT Sum_Profit FROM H_FO),
                       (SELECT SUM(K_Profit) FROM D_FO),
                       (SELECT SUM(CASE WHEN D.K_Kind = 'F' THEN D.Sum_FO - D.Price_Takhfif ELSE 0 END)
                               - SUM(N.Arzesh)
                        FROM D_FO D JOIN D_Havaleh N ON N.RowID = D.RowID))sql"_s);
            EXPECT_EQ(profit.rows[0][0].toLongLong(), profit.rows[0][1].toLongLong());
            EXPECT_EQ(profit.rows[0][1].toLongLong(), profit.rows[0][2].toLongLong());
            EXPECT_NE(profit.rows[0][1].toLongLong(), 0);
            ASSERT_EQ(settlement.rowCount(), 1);
            EXPECT_EQ(settlement.rows[0][0].toLongLong(), 41);
            EXPECT_EQ(settlement.rows[0][1].toLongLong(), head.rows[0][6].toLongLong());
            EXPECT_EQ(settlement.rows[0][2].toLongLong(), 0);
        } else {
            EXPECT_EQ(settlement.rowCount(), 0);
        }
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = %1"_s.arg(d.header)), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = %1"_s.arg(d.header)), 0);
        expectConsistent();
    }
}

// Line-by-line posting makes an item's account once: the second invoice posts to the same account.
TEST_P(InvoiceIssuingTest, LineModeMakesAnItemsAccountOnceUnderItsHeading)
{
    setSummary(false);
    for (qint64 number : {1, 2}) {
        const Doc d = doc({at(kA, 1, 1500)});
        ASSERT_GT(issue(InvoiceKind::Sale, d.header, number).returnValue, 0);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaAcc"_s), 1);
    const auto acc = db->query(uR"sql(SELECT A.Acc_Code, A.Acc_Name, A.P_Code, A.Bestan FROM KalaAcc K
            JOIN Accounting_Code A ON A.Acc_Code = K.Acc_Code)sql"_s);
    ASSERT_EQ(acc.rowCount(), 1);
    EXPECT_EQ(acc.rows[0][0].toString(), u"4001000100001"_s);
    EXPECT_EQ(acc.rows[0][1].toString(), u"کالا الف"_s);
    EXPECT_EQ(acc.rows[0][2].toString(), u"40010001"_s);
    EXPECT_EQ(acc.rows[0][3].toLongLong(), 3000 * 10000) << "both invoices' sales on it";
}

// NuSanad 0 joins the last open voucher unless every document takes its own; a chosen voucher takes the
// lines; -1 posts none and answers -1.
TEST_P(InvoiceIssuingTest, VoucherTargetFollowsTheNumberAndTheCompanyOption)
{
    setSummary(true);
    const auto sale = [&](qint64 number, QVariant voucher) {
        return issue(InvoiceKind::Sale, doc({at(kA, 1, 1500)}).header, number, voucher);
    };
    const int first = sale(1, 0).returnValue;
    ASSERT_GT(first, 0);
    EXPECT_EQ(sale(2, 0).returnValue, first) << "the last open voucher";
    setCompany(QVariant(), true);
    const int own = sale(3, 0).returnValue;
    EXPECT_GT(own, first) << "a voucher of its own";
    EXPECT_EQ(sale(4, first).returnValue, first) << "the chosen voucher";
    const Written before = written();
    const auto none = sale(5, server::invoices::kNoVoucher);
    EXPECT_EQ(none.returnValue, server::invoices::kNoVoucher);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FO WHERE NuFO = 5 AND S_A_Num IS NULL AND IdLinkNumber > 0"_s),
              1);
    EXPECT_EQ(written().voucherLines, before.voucherLines);
    EXPECT_EQ(voucherLines(first).size(), size_t(3 * 2));
}

// A workstation that lost an issue's answer learns the truth from the temporary invoice's id, for each
// kind: the connection cut right after the commit, right before it, and not at all. Sent again, an issued
// invoice answers "issued already" with the first answer's numbers and writes nothing.
TEST_P(InvoiceIssuingTest, TheOutcomeOfAnIssueWhoseAnswerWasLostIsReadByItsTemporaryInvoice)
{
    using namespace server::invoices;
    enum class Cut { None, BeforeCommit, AfterCommit };
    const auto outcome = [this](qint64 tmp) {
        return db->selectFunction(u"TmpInvoiceOutcome"_s, {{u"TmpId"_s, tmp}});
    };
    qint64 number = 100;
    for (const InvoiceKind kind :
         {InvoiceKind::Sale, InvoiceKind::Purchase, InvoiceKind::SaleReturn, InvoiceKind::PurchaseReturn})
        for (const Cut cut : {Cut::None, Cut::BeforeCommit, Cut::AfterCommit}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", cut " << int(cut));
            ++number;
            const Doc d = doc({at(kA, 1, 1500)});
            const Written before = written();
            std::optional<testsupport::LostCommit> cutter;
            if (cut != Cut::None)
                cutter.emplace(cut == Cut::AfterCommit);
            bool lost = false;
            int answered = 0;
            try {
                answered = issue(kind, d.header, number).returnValue;
            } catch (const engine::EngineError& e) {
                lost = e.connectionLost();
            }
            cutter.reset();
            EXPECT_EQ(lost, cut != Cut::None);
            engine::ResultSet o = outcome(d.header);
            ASSERT_EQ(o.rowCount(), 1);
            if (cut == Cut::BeforeCommit) {
                EXPECT_EQ(o.value(0, u"State"_s).toInt(), server::core::TmpOutcomeTemporary);
                EXPECT_EQ(written(), before);
                // Nothing happened: sent again, it issues.
                answered = issue(kind, d.header, number).returnValue;
                ASSERT_GT(answered, 0);
                o = outcome(d.header);
            }
            EXPECT_EQ(o.value(0, u"State"_s).toInt(), server::core::TmpOutcomeIssued);
            EXPECT_EQ(o.value(0, u"Doc_Kind"_s).toInt(), int(kind));
            EXPECT_EQ(o.value(0, u"Numbers"_s).toString(), QString::number(number));
            EXPECT_GT(o.value(0, u"Nu_Sanad"_s).toLongLong(), 0);
            EXPECT_GT(o.value(0, u"Nu_Ghabz"_s).toLongLong(), 0);
            if (cut != Cut::AfterCommit) {
                EXPECT_EQ(o.value(0, u"Nu_Sanad"_s).toInt(), answered);
            }
            const Written issued = written();
            const engine::ProcResult again = issue(kind, d.header, number);
            EXPECT_EQ(again.returnValue, IssueIssuedAlready);
            EXPECT_EQ(again.output(u"NuSanad"_s).toLongLong(), o.value(0, u"Nu_Sanad"_s).toLongLong());
            EXPECT_EQ(again.output(u"NuGhabz"_s).toLongLong(), o.value(0, u"Nu_Ghabz"_s).toLongLong());
            EXPECT_EQ(written(), issued) << "nothing issued twice";
            EXPECT_EQ(written().invoices, before.invoices + 1);
        }
    EXPECT_EQ(outcome(987654).value(0, u"State"_s).toInt(), server::core::TmpOutcomeGone);
}

// On SQLite a workstation killed between the issue's commit and its answer: the restarted workstation
// finds the invoice issued under its numbers, its temporary invoice no longer among the unfinished ones,
// and sending the issue again issues nothing.
TEST_P(InvoiceIssuingTest, AWorkstationKilledAfterTheCommitFindsTheInvoiceIssuedWhenItStartsAgain)
{
    if (GetParam() != engine::EngineKind::Sqlite)
        GTEST_SKIP() << "a killed process of the embedded engine";
    const Doc d = doc({at(kA, 1, 1500)});
    // Let go, as a workstation leaves its invoice for the other process to issue.
    ASSERT_EQ(db->call(u"Hold_TmpHFactor;1"_s, {{u"Id"_s, d.header}, {u"Hold"_s, 0}}).returnValue,
              server::invoices::TmpFactorReleased);
    const Written before = written();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto c = inst->connect(db->database());
        engine::setCommitHook([](engine::Connection&, bool committed) {
            if (committed)
                ::kill(getpid(), SIGKILL);
        });
        issue(InvoiceKind::Sale, d.header, 31, 0, c.get());
        _exit(1); // not killed: the issue did not commit
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was to be killed at the commit";

    auto restarted = inst->connect(db->database());
    const engine::ResultSet o = restarted->selectFunction(u"TmpInvoiceOutcome"_s, {{u"TmpId"_s, d.header}});
    EXPECT_EQ(o.value(0, u"State"_s).toInt(), server::core::TmpOutcomeIssued);
    EXPECT_EQ(o.value(0, u"Numbers"_s).toString(), u"31"_s);
    EXPECT_GT(o.value(0, u"Nu_Sanad"_s).toLongLong(), 0);
    for (const engine::Row& row : restarted->query(server::invoices::unfinishedInvoicesStatement()).rows)
        EXPECT_NE(row[0].toLongLong(), d.header) << "offered again";
    EXPECT_EQ(written().invoices, before.invoices + 1);
    const Written issued = written();
    EXPECT_EQ(issue(InvoiceKind::Sale, d.header, 31, 0, restarted.get()).returnValue,
              server::invoices::IssueIssuedAlready);
    EXPECT_EQ(written(), issued);
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceIssuingTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));
