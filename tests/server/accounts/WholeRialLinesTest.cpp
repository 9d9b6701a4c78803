// A document's voucher lines in whole rials: each line to the rial (halves to even), a line of nothing left
// out, and what the rounding leaves between the sides on the largest line of the lighter side.
#include "server/accounts/DocumentPosting.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using server::accounts::PostingLine;

namespace
{

struct Side {
    bool credit;
    qint64 raw; // ten-thousandths
    bool operator==(const Side&) const = default;
};

std::vector<Side> rounded(const std::vector<Side>& in)
{
    QVector<PostingLine> lines;
    for (const Side& s : in)
        lines << PostingLine{u"1001"_s, s.credit, s.raw, {}, {}};
    std::vector<Side> out;
    for (const PostingLine& l : server::accounts::inWholeRials(lines))
        out.push_back({l.credit, l.amount});
    return out;
}

TEST(WholeRialLinesTest, EachLineToTheRialAndTheVoucherBalanced)
{
    constexpr bool D = false, C = true;
    const struct {
        const char* what;
        std::vector<Side> in, out;
    } cases[] = {
        {"halves to even", {{D, 1005000}, {C, 1005000}}, {{D, 1000000}, {C, 1000000}}},
        {"a sale's cost of a third of a rial",
         {{D, 67000000004}, {C, 51500000002}, {C, 15500000002}},
         {{D, 67000000000}, {C, 51500000000}, {C, 15500000000}}},
        {"two halves that meet", {{D, 15000}, {D, 25000}, {C, 40000}}, {{D, 20000}, {D, 20000}, {C, 40000}}},
        {"the difference on the largest line of the lighter side",
         {{D, 6000}, {D, 6000}, {C, 2000}, {C, 10000}},
         {{D, 10000}, {D, 10000}, {C, 20000}}},
        {"a line of less than half a rial goes",
         {{D, 3000}, {D, 100000}, {C, 103000}},
         {{D, 100000}, {C, 100000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Side> got = rounded(c.in);
        EXPECT_EQ(got, c.out);
        qint64 debit = 0, credit = 0;
        for (const Side& s : got) {
            EXPECT_EQ(s.raw % 10000, 0);
            (s.credit ? credit : debit) += s.raw;
        }
        EXPECT_EQ(debit, credit);
    }
}

} // namespace
