#include "IssuingFixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using server::invoices::InvoiceKind;

namespace
{

// What one issue costs in statements sent to the engine (on a server, round trips) does not grow with its
// lines: the rows of a table go in one statement and the reads of the lines are batched. An invoice of two
// lines and one of twelve lines over the same goods issue in the same number of statements; a change that
// sends a statement per line, or per line and item, shows here as the difference.
class IssuingStatementsTest : public IssuingFixture
{
protected:
    quint64 statementsOfIssue(InvoiceKind kind, int lines, qint64 number)
    {
        std::vector<Line> rows;
        for (int i = 0; i < lines; ++i)
            rows.push_back(at(i % 2 == 0 ? kA : kB, 0.25, 1000 + i));
        const Doc d = doc(rows);
        const quint64 before = db->statementsSent();
        const engine::ProcResult r = issue(kind, d.header, number);
        const quint64 sent = db->statementsSent() - before;
        EXPECT_GT(r.returnValue, 0) << lines << " lines";
        return sent;
    }
};

struct StatementsCase {
    const char* what;
    InvoiceKind kind;
    bool summary;
};

TEST_P(IssuingStatementsTest, AnIssuesStatementsDoNotGrowWithItsLines)
{
    const StatementsCase cases[] = {
        {"sale, summary", InvoiceKind::Sale, true},
        {"sale, an article a line", InvoiceKind::Sale, false},
        {"purchase, summary", InvoiceKind::Purchase, true},
        {"purchase, an article a line", InvoiceKind::Purchase, false},
        {"sales return, summary", InvoiceKind::SaleReturn, true},
        {"purchase return, an article a line", InvoiceKind::PurchaseReturn, false}};
    qint64 number = 100;
    for (const StatementsCase& c : cases) {
        SCOPED_TRACE(c.what);
        setSummary(c.summary);
        // A first issue of the kind makes its counters and accounts (the item accounts of line mode
        // among them): statements of a first time, not of each issue.
        statementsOfIssue(c.kind, 2, ++number);
        const quint64 small = statementsOfIssue(c.kind, 2, ++number);
        const quint64 large = statementsOfIssue(c.kind, 12, ++number);
        EXPECT_EQ(large, small);
        std::printf("%s: %llu statements\n", c.what, (unsigned long long)small);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, IssuingStatementsTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
