// The texts carried inside string fields: id batches, line batches and their sums under both rules, the
// stock list and the cash-count detail.
#include "outlet/soap/TextFormats.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace soap_text_test
{

// The parse result is dereferenced unchecked, so pass only literals that parse as a Currency.
Currency dec(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

} // namespace soap_text_test

using namespace soap_text_test;

// The limit counts ids, not characters, so 201 ids is the smallest list that needs a second batch.
// An empty list gives no batch at all, rather than one empty text.
TEST(SoapTextFormatsTest, IdListsGoInBatchesOfTwoHundredEachIdFollowedByAComma)
{
    EXPECT_EQ(soap::excludeIdBatches({17, 18, 25}), QStringList{u"17,18,25,"_s});
    EXPECT_TRUE(soap::excludeIdBatches({}).isEmpty());
    QList<qint64> ids;
    for (int i = 1; i <= 201; ++i)
        ids << i;
    const QStringList batches = soap::excludeIdBatches(ids);
    // Asserted rather than expected, because the lines below index both batches.
    ASSERT_EQ(batches.size(), 2);
    // Since the last id also has its comma, counting commas counts ids.
    EXPECT_EQ(batches[0].count(u','), 200);
    EXPECT_TRUE(batches[0].startsWith(u"1,2,"_s));
    EXPECT_TRUE(batches[0].endsWith(u",200,"_s));
    EXPECT_EQ(batches[1], u"201,"_s);
    EXPECT_EQ(soap::paymentNoticeIds({4, 9}), u"4,9,"_s);
}

// Each expected text opens with a header of line count, sum of a, sum of the a x b products and a
// third sum, then gives every line as #code,a,b,c.
TEST(SoapTextFormatsTest, LineBatchesAndTheirSums)
{
    using soap::ProductRule;
    struct Case {
        const char* what;
        QList<soap::BatchLine> lines;
        // Decides how a x b becomes whole: Truncate drops the fraction toward zero, so -1.5 gives
        // -1 and not -2, while HalfUp takes 0.5 up to 1 and 0.4 down to 0.
        ProductRule rule;
        // C adds up the c values as they are; AtimesC weights each by its a, so 2 x 1.25 + 3 x 0.5
        // gives 4.
        soap::ThirdSum third;
        QString text;
    };
    // The 0.9999 x 0.5 case guards against rounding twice: the product is 0.49995, which rounded
    // to four places would become 0.5 and then 1, whereas the expected sum is 0.
    const Case cases[] = {
        {"1.5 x 1001 truncated is 1501",
         {soap::batchLine(u"A1"_s, dec("1.5"), dec("1001"), dec("3"))},
         ProductRule::Truncate,
         soap::ThirdSum::C,
         u"1,1.5,1501,3#A1,1.5,1001,3"_s},
        {"-0.5 x 3 truncated toward zero is -1",
         {soap::batchLine(u"A1"_s, dec("-0.5"), dec("3"), dec("0"))},
         ProductRule::Truncate,
         soap::ThirdSum::C,
         u"1,-0.5,-1,0#A1,-0.5,3,0"_s},
        {"a request line 2 x 1250.5 travels with b 1250500",
         {soap::batchLine(u"R9"_s, dec("2"), dec("1250.5") * 1000, dec("100"))},
         ProductRule::Truncate,
         soap::ThirdSum::C,
         u"1,2,2501000,100#R9,2,1250500,100"_s},
        {"a count of 0.0005 x 1000 goes up to 1",
         {soap::batchLine(u"C1"_s, dec("0.0005"), dec("1000"), dec("3"))},
         ProductRule::HalfUp,
         soap::ThirdSum::C,
         u"1,0.0005,1,3#C1,0.0005,1000,3"_s},
        {"a count of 0.0004 x 1000 is dropped",
         {soap::batchLine(u"C1"_s, dec("0.0004"), dec("1000"), dec("3"))},
         ProductRule::HalfUp,
         soap::ThirdSum::C,
         u"1,0.0004,0,3#C1,0.0004,1000,3"_s},
        {"a count of 2.5 adds 2500",
         {soap::batchLine(u"C2"_s, dec("2.5"), dec("1000"), dec("3"))},
         ProductRule::HalfUp,
         soap::ThirdSum::C,
         u"1,2.5,2500,3#C2,2.5,1000,3"_s},
        {"a product just under a half is not rounded up by its four-place cut",
         {soap::batchLine(u"C3"_s, dec("0.9999"), dec("0.5"), dec("0"))},
         ProductRule::HalfUp,
         soap::ThirdSum::C,
         u"1,0.9999,0,0#C3,0.9999,0.5,0"_s},
        {"returns sum a x c in the third place",
         {soap::batchLine(u"B1"_s, dec("2"), dec("100"), dec("1.25")),
          soap::batchLine(u"B2"_s, dec("3"), dec("10"), dec("0.5"))},
         ProductRule::Truncate,
         soap::ThirdSum::AtimesC,
         u"2,5,230,4#B1,2,100,1.25#B2,3,10,0.5"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<soap::LineBatch> b = soap::lineBatches(c.lines, c.rule, c.third);
        ASSERT_EQ(b.size(), 1);
        EXPECT_EQ(b[0].text, c.text);
        EXPECT_EQ(b[0].count, c.lines.size());
    }
}

// Headers cover only their own batch: K1 to K20 sum to 210, K21 to K40 to 610, and K41 stands
// alone with 41.
TEST(SoapTextFormatsTest, FortyOneLinesGoInTwentyTwentyAndOneEachWithItsHeader)
{
    QList<soap::BatchLine> lines;
    // With a fixed at 1 and b equal to i, the product sum shows which lines landed in a batch.
    for (int i = 1; i <= 41; ++i)
        lines << soap::batchLine(u"K%1"_s.arg(i), Currency::fromUnits(1), Currency::fromUnits(i), Currency());
    const QList<soap::LineBatch> b = soap::lineBatches(lines, soap::ProductRule::Truncate);
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0].count, 20);
    EXPECT_EQ(b[1].count, 20);
    EXPECT_EQ(b[2].count, 1);
    EXPECT_TRUE(b[0].text.startsWith(u"20,20,210,0#K1,"_s)) << b[0].text.toStdString();
    EXPECT_TRUE(b[1].text.startsWith(u"20,20,610,0#K21,"_s)) << b[1].text.toStdString();
    EXPECT_EQ(b[2].text, u"1,1,41,0#K41,1,41,0"_s);
    EXPECT_FALSE(b[0].text.endsWith(u'#'));
    // One # precedes each line and none closes the text, so twenty lines give exactly twenty.
    EXPECT_EQ(b[0].text.count(u'#'), 20);
    EXPECT_TRUE(soap::lineBatches({}, soap::ProductRule::Truncate).isEmpty());
    // The line values travel as the caller read them.
    soap::BatchLine raw = soap::batchLine(u"X"_s, dec("2"), dec("3"), dec("0"));
    // Only the text of a is replaced; the header still sums the number and shows 2, while the line
    // shows 2.0000.
    raw.aText = u"2.0000"_s;
    EXPECT_EQ(soap::lineBatches({raw}, soap::ProductRule::Truncate)[0].text, u"1,2,6,0#X,2.0000,3,0"_s);
}

// The two formats end differently: the stock list puts & after every entry, the last included,
// while the cash-count detail puts # only between entries.
TEST(SoapTextFormatsTest, StockListAndCashCountDetail)
{
    EXPECT_EQ(soap::stockList({{u"A1"_s, dec("5")}, {u"B2"_s, dec("0.5")}}), u"A1#5&B2#0.5&"_s);
    EXPECT_EQ(soap::stockList({}), QString());
    EXPECT_EQ(soap::cashCountDetail({{u"1101"_s, u"صندوق"_s, dec("100"), dec("90.5"), dec("100")},
                                     {u"1102"_s, u"بانک"_s, dec("0"), dec("0"), dec("-2")}}),
              u"1101,صندوق,100,90.5,100#1102,بانک,0,0,-2"_s);
    EXPECT_EQ(soap::cashCountDetail({}), QString());
}
