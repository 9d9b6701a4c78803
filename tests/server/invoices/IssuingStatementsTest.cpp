#include "IssuingFixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using server::invoices::InvoiceKind;

namespace
{

// What one issue costs in statements sent to the engine (on a server, round trips) does not grow with its
// lines, its goods or its warehouses: the rows of a table go in one statement and the reads are batched.
// An invoice of two lines of two goods and one of twelve lines of three goods in two warehouses issue in
// the same number of statements; a change that sends a statement per line, per item or per stock row
// shows here as the difference.
class IssuingStatementsTest : public IssuingFixture
{
protected:
    void SetUp() override
    {
        IssuingFixture::SetUp();
        if (HasFatalFailure())
            return;
        receiveInTwoWarehouses();
    }

    quint64 statementsOfIssue(InvoiceKind kind, bool large, qint64 number)
    {
        const Doc d = doc(smallOrLargeLines(large));
        const quint64 before = db->statementsSent();
        const engine::ProcResult r = issue(kind, d.header, number);
        const quint64 sent = db->statementsSent() - before;
        EXPECT_GT(r.returnValue, 0) << (large ? "large" : "small");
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
        statementsOfIssue(c.kind, true, ++number);
        const quint64 small = statementsOfIssue(c.kind, false, ++number);
        const quint64 large = statementsOfIssue(c.kind, true, ++number);
        EXPECT_EQ(large, small);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, IssuingStatementsTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
