// The instalment reminder's text and recipients, the name filter, the returned cheque's place and the money
// report's choices: what the lists' forms hand to the SMS service and to the server.

#include "finreports/MoneyListRules.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace finreports;

namespace
{

// Checks the rules behind the money lists as plain functions, with no form and no database. This
// helper builds the instalment row that the reminder tests feed first to the text filler and then
// to the batch builder; its amount is 1500000 units, held as raw ten-thousandths. The other tests
// compare name filtering, cheque places, report arguments and date ranges with fixed expected
// values.
GhestSmsRow instalment(bool ticked, const QVariant& mobile, const QString& name = u"خريدار"_s)
{
    return {ticked, mobile, name, u"1404/02/01"_s, u"3"_s, Currency::fromRaw(1500000LL * 10000)};
}

TEST(MoneyListRules, ReminderTextFillsThePlaceholdersWithTheirCase)
{
    const GhestSmsRow row = instalment(true, u"09121234567"_s);
    struct Case {
        QString smsTemplate, expected;
    };
    // Placeholders match by exact case: {gname} is not {GName} and is replaced by nothing, as is
    // the unknown {Other}. The company values each start with a carriage return. A brace that is
    // never closed, as in {Price, stays in the text as typed.
    const std::vector<Case> cases{
        {u"{GName} {Tarikh} {Price}"_s, u"خريدار 1404/02/01 1500000"_s},
        {u"{gname}قسط {NuAction}"_s, u"قسط 3"_s},
        {u"{CoName}{CoTel}"_s, u"\rفروشگاه\r021-1"_s},
        {u"{Other}x{Price"_s, u"x{Price"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillGhestSmsText(c.smsTemplate, row, u"فروشگاه"_s, u"021-1"_s), c.expected)
            << c.smsTemplate.toStdString();
}

TEST(MoneyListRules, ReminderGoesOnlyToTickedRowsWithAUsableMobile)
{
    // Stands in for the service's number rule: eleven characters starting with 09.
    const auto mobileOk = [](const QString& m) { return m.size() == 11 && m.startsWith(u"09"_s); };
    // Only the first and last rows qualify. The second is not ticked, the third has no number and
    // the fourth has four characters.
    const QVector<GhestSmsRow> rows{instalment(true, u"09121234567"_s, u"الف"_s),
                                    instalment(false, u"09127654321"_s, u"ب"_s),
                                    instalment(true, QVariant(), u"ج"_s), instalment(true, u"0912"_s, u"د"_s),
                                    instalment(true, u"09350000000"_s, u"ه"_s)};
    const SmsBatch batch = GhestSmsBatch(rows, u"{GName}"_s, {}, {}, mobileOk);
    // Mobiles and texts are parallel lists: the text at an index belongs to the number at the same
    // index, so a skipped row must be missing from both.
    EXPECT_EQ(batch.mobiles, (QStringList{u"09121234567"_s, u"09350000000"_s}));
    EXPECT_EQ(batch.texts, (QStringList{u"الف"_s, u"ه"_s}));
    // None usable: nothing to send, which the form reports.
    EXPECT_TRUE(GhestSmsBatch({rows[1], rows[2], rows[3]}, u"{GName}"_s, {}, {}, mobileOk).mobiles.isEmpty());
}

TEST(MoneyListRules, NameFilterAndChequePlace)
{
    // The typed text is trimmed and then searched for anywhere in the name. Blanks alone trim to
    // nothing and match every name.
    EXPECT_TRUE(GhestNameMatches(u"علي رضايي"_s, u"  رضا "_s));
    EXPECT_FALSE(GhestNameMatches(u"علي رضايي"_s, u"حسن"_s));
    EXPECT_TRUE(GhestNameMatches(u"علي"_s, u"   "_s));
    EXPECT_EQ(ReturnedChequePlace(u"U"_s), u"نزد صاحب چک"_s);
    // Only a capital U means the cheque is with its owner; a null, another letter or a small u
    // falls to the other place.
    for (const QString& other : {QString(), u"C"_s, u"u"_s})
        EXPECT_EQ(ReturnedChequePlace(other), u"نزد ما"_s);
}

TEST(MoneyListRules, MoneyReportChoicesGiveTheArguments)
{
    struct Case {
        MoneyReportChoices choices;
        int typeVajh, vKind, priceStatus, dateType;
    };
    // The kind sent is the list index less one, so index 0 gives -1 for all kinds and index 5
    // gives 4. The price status is the index plus four: 0, 1 and 2 give 4, 5 and 6.
    const std::vector<Case> cases{
        {{0, 0, 1, 0}, 0, -1, 5, 0}, // the defaults: all kinds, equal, due date
        {{1, 3, 0, 1}, 1, 2, 4, 1},  // the kind at index 3 is the returned cheques, kind 2
        {{0, 1, 2, 0}, 0, 0, 6, 0},
        {{1, 5, 1, 1}, 1, 4, 5, 1},
    };
    for (const Case& c : cases) {
        const MoneyReportArguments a = moneyReportArguments(c.choices);
        EXPECT_EQ(a.typeVajh, c.typeVajh);
        EXPECT_EQ(a.vKind, c.vKind);
        EXPECT_EQ(a.priceStatus, c.priceStatus);
        EXPECT_EQ(a.dateType, c.dateType);
    }
    // Kinds 4 and 5 exclude each other: the first argument 0 opens 5 and closes 4, and 1 does the
    // reverse.
    EXPECT_FALSE(moneyKindEnabled(0, 4));
    EXPECT_TRUE(moneyKindEnabled(0, 5));
    EXPECT_TRUE(moneyKindEnabled(1, 4));
    EXPECT_FALSE(moneyKindEnabled(1, 5));
    EXPECT_EQ(moneyAccountCaptions(0).at(0), u"حساب دریافت کننده"_s);
    EXPECT_EQ(moneyAccountCaptions(1).at(0), u"حساب پرداخت کننده"_s);
    // The captions swap ends between the two types: the last of one is the first of the other.
    EXPECT_EQ(moneyAccountCaptions(1).at(2), moneyAccountCaptions(0).at(0));
    EXPECT_EQ(moneyKindText(u"3"_s), u"وصولي"_s);
    EXPECT_EQ(moneyKindText(QString()), QString());
    // An unknown code is shown as it came instead of being blanked.
    EXPECT_EQ(moneyKindText(u"7"_s), u"7"_s);
    EXPECT_FALSE(moneyKindShowsCheque(1));
    EXPECT_FALSE(moneyKindShowsCheque(5));
    EXPECT_TRUE(moneyKindShowsCheque(2));
}

TEST(MoneyListRules, MoneyReportRangeIsChecked)
{
    EXPECT_FALSE(checkMoneyReportRange(u"1404/01/01"_s, u"1404/01/01"_s).has_value()); // equal dates
    // Month 13 also sorts after the to date, yet the message is about the start date: validity is
    // checked before order.
    const auto badFrom = checkMoneyReportRange(u"1404/13/01"_s, u"1404/01/01"_s);
    // Ends the test before an empty optional would be dereferenced.
    ASSERT_TRUE(badFrom.has_value());
    EXPECT_EQ(badFrom->message, u"تاريخ شروع را درست وارد کنيد"_s);
    const auto badTo = checkMoneyReportRange(u"1404/01/01"_s, u"0000/00/00"_s);
    ASSERT_TRUE(badTo.has_value());
    EXPECT_EQ(badTo->message, u"تاريخ نهايي را درست وارد کنيد"_s);
    EXPECT_FALSE(badTo->fromBox);
    // Both dates are valid and only one day apart the wrong way round. The fault is then put on
    // the from box, unlike an invalid to date.
    const auto reversed = checkMoneyReportRange(u"1404/02/01"_s, u"1404/01/31"_s);
    ASSERT_TRUE(reversed.has_value());
    EXPECT_TRUE(reversed->fromBox);
    EXPECT_FALSE(reversed->message.isEmpty());
}

} // namespace
