// The distribution edition's discount procedure: with no rule of its own it leaves a temporary invoice's
// line discounts and totals as they were, and refuses a header that does not exist.
#include "InvoicesFixture.h"

#include "server/invoices/RoutesaleDiscount.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::invoices;

namespace
{

class RoutesaleDiscountTest : public InvoicesFixture
{
};

TEST_P(RoutesaleDiscountTest, LeavesTheDiscountsAndRefusesAMissingHeader)
{
    const qint64 header = newHeader();
    Line a;
    a.kala = kA;
    a.qty = 2;
    a.price = 1500;
    a.takhfif = 250;
    addLine(header, a);
    const Totals before = totals(header);
    const auto call = [&](const QVariant& id) {
        return db->call(u"CalcRoutesaleDiscount;1"_s, {{u"TmpHID"_s, id}, {u"GAccCode"_s, u"10020001"_s}})
            .returnValue;
    };
    EXPECT_EQ(call(header), RoutesaleDiscountsKept);
    EXPECT_EQ(totals(header), before);
    EXPECT_EQ(db->scalar(uR"sql(SELECT Takhfif FROM TmpDFactor WHERE Id = :H)sql"_s, {{u"H"_s, header}})
                  .toLongLong(),
              2500000);
    EXPECT_EQ(call(header + 1000), RoutesaleHeaderNotFound);
}

OUTLET_ON_ALL_ENGINES(RoutesaleDiscountTest);

} // namespace
