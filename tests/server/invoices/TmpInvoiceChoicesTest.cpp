// The payment step's choices on a temporary invoice, on both engines: the tax switch over a table of
// lines (an untaxed item, an award line, truncation to the rial) with the header following, and the
// overall discount with its refusals.
#include "InvoicesFixture.h"

#include "server/invoices/TmpInvoiceChoices.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::invoices;

namespace tmpinvoicechoicestest
{

class TmpInvoiceChoicesTest : public InvoicesFixture
{
protected:
    int setTax(qint64 header, bool taxed)
    {
        return call(u"Set_TmpFactorTax;1"_s, {{u"Id"_s, header}, {u"Taxed"_s, taxed ? 1 : 0}});
    }
    int setDiscount(qint64 header, double rials)
    {
        return call(u"Set_TmpFactorDiscount;1"_s, {{u"Id"_s, header}, {u"Un_Takhfif"_s, money(rials)}});
    }
    double lineValue(qint64 header, qint64 row, const char* column)
    {
        return double(db->scalar(QStringLiteral("SELECT %1 FROM TmpDFactor WHERE Id = :H AND RowID = :R")
                                     .arg(QLatin1String(column)),
                                 {{u"H"_s, header}, {u"R"_s, row}})
                          .toLongLong()) /
               10000.0;
    }
};

TEST(TmpInvoiceChoicesRules, ALinesTaxIsTruncatedToTheRial)
{
    const auto r = [](qint64 v) { return Currency::fromRaw(v * 10000); };
    EXPECT_EQ(lineTaxOf(r(1999), 9), r(179));
    EXPECT_EQ(lineTaxOf(r(1999), 3), r(59));
    EXPECT_EQ(lineTaxOf(Currency::fromRaw(19999999), 10), r(199)) << "1,999.9999 at 10 %";
    EXPECT_EQ(lineTaxOf(r(1000), 0), Currency());
}

TEST_P(TmpInvoiceChoicesTest, TheTaxSwitchSetsEveryLineAndTheHeaderFollows)
{
    db->exec(u"UPDATE KalaId SET HasTax = 1, TaxRate = 9, DutyRate = 3 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    db->exec(u"UPDATE KalaId SET HasTax = 0, TaxRate = 0, DutyRate = 0 WHERE K_Code = :K"_s, {{u"K"_s, kB}});
    db->exec(u"UPDATE KalaId SET HasTax = 1, TaxRate = 10, DutyRate = 0 WHERE K_Code = :K"_s, {{u"K"_s, kC}});
    const qint64 h = newHeader();
    const qint64 other = newHeader();
    // The line's amount after its discount is the base: 2,100 - 101 = 1,999.
    const qint64 taxed = addLine(h, {kA, 3, 700, 101, 5, 5});
    const qint64 untaxed = addLine(h, {kB, 1, 1000, 0, 7, 7});
    const qint64 award = addLine(h, {kC, 1, 500, 0, 0, 0, 0, u"A"_s, double(taxed)});
    const qint64 second = addLine(h, {kC, 1.5, 333});
    const qint64 elsewhere = addLine(other, {kA, 1, 1000, 0, 1, 1});
    ASSERT_EQ(setTax(h, true), TmpChoiceSet);
    const struct {
        qint64 row;
        double tax, duty;
    } expected[] = {
        {taxed, 179, 59},
        {untaxed, 0, 0}, // no HasTax: the tax it had is gone
        {award, 0, 0},   // an award line carries none
        {second, 49, 0}, // 499 at 10 %
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(lineValue(h, e.row, "K_Tax"), e.tax);
        EXPECT_EQ(lineValue(h, e.row, "K_Duty"), e.duty);
    }
    EXPECT_EQ(totals(h).sumTax, 179 + 59 + 49);
    EXPECT_EQ(totals(h).totPrice, totals(h).sumPrice - 101 + 287);
    EXPECT_EQ(lineValue(other, elsewhere, "K_Tax"), 1) << "another invoice is untouched";

    ASSERT_EQ(setTax(h, false), TmpChoiceSet);
    for (const auto& e : expected) {
        EXPECT_EQ(lineValue(h, e.row, "K_Tax"), 0);
        EXPECT_EQ(lineValue(h, e.row, "K_Duty"), 0);
    }
    EXPECT_EQ(totals(h).sumTax, 0);
    EXPECT_EQ(setTax(987654, true), TmpChoiceNoHeader);
}

TEST_P(TmpInvoiceChoicesTest, TheOverallDiscountIsTheHeadersAndMovesItsTotal)
{
    const qint64 h = newHeader();
    addLine(h, {kA, 1, 1000, 50});
    ASSERT_EQ(setDiscount(h, 100), TmpChoiceSet);
    EXPECT_EQ(totals(h).unTakhfif, 100);
    EXPECT_EQ(totals(h).totTakhfif, 150);
    EXPECT_EQ(totals(h).totPrice, 850);
    EXPECT_EQ(setDiscount(h, -1), TmpChoiceNegativeDiscount);
    EXPECT_EQ(totals(h).unTakhfif, 100) << "a refusal changes nothing";
    EXPECT_EQ(setDiscount(987654, 10), TmpChoiceNoHeader);
    ASSERT_EQ(setDiscount(h, 0), TmpChoiceSet);
    EXPECT_EQ(totals(h).totPrice, 950);
}

OUTLET_ON_ALL_ENGINES(TmpInvoiceChoicesTest);

} // namespace tmpinvoicechoicestest
