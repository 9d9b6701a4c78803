// The money voucher form's rules as tables: the final balance, the number and date checks before an
// issue, the automatic descriptions of cash and cheque lines, the next cheque's number and due date.

#include "payments/MoneyVoucherRules.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace payments;

namespace
{

// Currency keeps ten-thousandths, so r(100) has the raw value 1000000.
Currency r(qint64 rials)
{
    return Currency::fromRaw(rials * 10000);
}

TEST(MoneyVoucherRulesTest, DirectionTableNamesWhatEachDirectionOffers)
{
    // The four kind codes and the four captions correspond by position. The directions differ in
    // the last code: a receipt ends with 4 for card deductions, a payment with 3 for assignments.
    struct Case {
        const char* what;
        Type_ResidVajh kind;
        QString caption, procedure;
        QString kinds;
        QStringList items;
    } cases[] = {
        {"a receipt takes cash, cheques, returns of its own cheques and card deductions",
         R_DV,
         u"ثبت دريافت وجه"_s,
         u"New_TmpH_Daryaft_Vajh;1"_s,
         u"0124"_s,
         {u"وجــــه نـــــقد"_s, u"وجه مدتي (چک) "_s, u"عودت اسناد پرداختي"_s, u"کسر از کارت"_s}},
        {"a payment takes cash, cheques, returns of received cheques and assignments",
         R_PV,
         u"ثبت پرداخت وجه"_s,
         u"New_TmpH_Pardakhte_Vajh;1"_s,
         u"0123"_s,
         {u"وجــــه نـــــقد"_s, u"وجه مدتي (چک) "_s, u"عودت اسناد دريافتي"_s, u"واگذاري اسناد دريافتي"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ResidVajhDirection& d = residVajhDirection(c.kind);
        EXPECT_EQ(QString::fromUtf8(d.caption), c.caption);
        EXPECT_EQ(QString::fromUtf8(d.creatingProc), c.procedure);
        // The codes are read with an explicit length of four, one for each caption.
        EXPECT_EQ(QString(d.kinds, 4), c.kinds);
        EXPECT_EQ(kindItemsOf(d), c.items);
    }
}

TEST(MoneyVoucherRulesTest, FinalBalanceTable)
{
    const QString bed = u"بد"_s, bes = u"بس"_s;
    // A receipt moves the balance towards the creditor side and a payment towards the debtor side.
    // The amount itself is never negative: when the total exceeds an opposite balance, the side
    // flips and the rest remains, so a debt of 100 with a receipt of 130 becomes 30 creditor. An
    // exact settlement leaves an empty side, not a side with zero.
    struct Case {
        const char* what;
        Type_ResidVajh kind;
        SideBalance current;
        qint64 total;
        SideBalance expected;
    } cases[] = {
        {"receipt from a creditor party adds", R_DV, {bes, r(100)}, 40, {bes, r(140)}},
        {"receipt from a debtor lowers the debt", R_DV, {bed, r(100)}, 40, {bed, r(60)}},
        {"receipt settling the debt exactly", R_DV, {bed, r(100)}, 100, {QString(), r(0)}},
        {"receipt beyond the debt turns creditor", R_DV, {bed, r(100)}, 130, {bes, r(30)}},
        {"receipt from a settled party", R_DV, {QString(), r(0)}, 25, {bes, r(25)}},
        {"payment to a creditor lowers what is owed", R_PV, {bes, r(100)}, 40, {bes, r(60)}},
        {"payment settling a creditor", R_PV, {bes, r(100)}, 100, {QString(), r(0)}},
        {"payment beyond what is owed turns debtor", R_PV, {bes, r(100)}, 150, {bed, r(50)}},
        {"payment to a debtor adds", R_PV, {bed, r(100)}, 40, {bed, r(140)}},
        {"payment to a settled party", R_PV, {QString(), r(0)}, 40, {bed, r(40)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FinalBalance(c.kind, c.current, r(c.total)), c.expected);
    }
    // The first sum is the debtor side and the second the creditor side: 70 against 100 leaves 30
    // creditor. Equal sums give the empty side again.
    EXPECT_EQ(BalanceOfSums(r(70), r(100)), (SideBalance{bes, r(30)}));
    EXPECT_EQ(BalanceOfSums(r(100), r(70)), (SideBalance{bed, r(30)}));
    EXPECT_EQ(BalanceOfSums(r(70), r(70)), (SideBalance{QString(), r(0)}));
}

TEST(MoneyVoucherRulesTest, NumberChecksTable)
{
    // The text is trimmed first, so " 42 " is accepted and blanks alone count as empty. The limit
    // is the signed 32-bit range: 2147483647 passes, while one more is reported as not a number.
    // Zero and -5 do parse, so they get a different problem from letters or a fraction.
    struct Case {
        const char* what;
        QString text;
        NumberProblem problem;
        qint64 number;
    } cases[] = {
        {"empty", u""_s, NumberProblem::Empty, 0},
        {"blanks only", u"   "_s, NumberProblem::Empty, 0},
        {"letters", u"abc"_s, NumberProblem::NotANumber, 0},
        {"a lone minus", u"-"_s, NumberProblem::NotANumber, 0},
        {"a fraction", u"1.5"_s, NumberProblem::NotANumber, 0},
        {"beyond the 32-bit range", u"2147483648"_s, NumberProblem::NotANumber, 0},
        {"zero", u"0"_s, NumberProblem::NotPositive, 0},
        {"negative", u"-5"_s, NumberProblem::NotPositive, 5},
        {"the largest number", u"2147483647"_s, NumberProblem::None, 2147483647},
        {"an ordinary number", u" 42 "_s, NumberProblem::None, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NumberCheck check = CheckVoucherNumberText(c.text);
        EXPECT_EQ(check.problem, c.problem);
        // The number has a meaning only when no problem was found, so it is not compared for the
        // refused texts.
        if (c.problem == NumberProblem::None) {
            EXPECT_EQ(check.number, c.number);
        }
    }
    EXPECT_EQ(NumberProblemText(NumberProblem::NotANumber),
              u"لطفا از یک عدد منطقی استفاده نمایید\r\nاین عدد نمی توان بیش از سی و دو میلیارد باشد"_s);
}

TEST(MoneyVoucherRulesTest, DateChecksTable)
{
    // 1403/06/15 is 2024-09-05.
    const QDateTime now(QDate(2024, 9, 5), QTime(10, 0));
    const QDateTime begin(QDate(2024, 3, 20), QTime(0, 0)); // 1403/01/01
    // 1403 is a leap year in the solar calendar, so its last day is the 30th of the twelfth month
    // and not the 29th.
    const QDateTime end(QDate(2025, 3, 20), QTime(0, 0));   // 1403/12/30
    // Up to two days ahead passes silently; from the third day the date is questioned, unless
    // futureAccepted says the user has agreed. The future question comes before the year's end:
    // 1404/01/01 fails both, so it first gives Future and only after acceptance AfterYear.
    // Acceptance therefore never lets a date past the year.
    struct Case {
        const char* what;
        QString date;
        bool futureAccepted;
        DateProblem problem;
    } cases[] = {
        {"today", u"1403/06/15"_s, false, DateProblem::None},
        {"two days ahead passes without a question", u"1403/06/17"_s, false, DateProblem::None},
        {"three days ahead asks", u"1403/06/18"_s, false, DateProblem::Future},
        {"three days ahead once accepted", u"1403/06/18"_s, true, DateProblem::None},
        {"the year's first day", u"1403/01/01"_s, false, DateProblem::None},
        {"before the year", u"1402/12/29"_s, false, DateProblem::BeforeYear},
        {"after the year, once the question is answered", u"1404/01/01"_s, true, DateProblem::AfterYear},
        {"after the year asks first about the future", u"1404/01/01"_s, false, DateProblem::Future},
        {"not a date", u"1403/13/01"_s, false, DateProblem::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckVoucherDate(c.date, now, begin, end, c.futureAccepted), c.problem);
    }
}

TEST(MoneyVoucherRulesTest, CashAutomaticDescriptionTable)
{
    // With a party the sentence opens with the direction and the name. Without one the direction
    // word moves behind the date, so no gap is left where the name would be. The slip part appears
    // only when there is a number.
    struct Case {
        const char* what;
        Type_ResidVajh kind;
        QString party, number, expected;
    } cases[] = {
        {"receipt from a party with a slip", R_DV, u"علي"_s, u"77"_s,
         u"دريافت از علي طي فيش {77} در تاريخ (1403/06/15) به صندوق"_s},
        {"receipt from a party without a slip", R_DV, u"علي"_s, u""_s,
         u"دريافت از علي در تاريخ (1403/06/15) به صندوق"_s},
        {"receipt without a party", R_DV, u""_s, u""_s, u"در تاريخ (1403/06/15) دريافت به صندوق"_s},
        {"payment to a party with a slip", R_PV, u"علي"_s, u"9"_s,
         u"پرداخت به علي طي فيش {9} در تاريخ (1403/06/15) از صندوق"_s},
        {"payment without a party", R_PV, u""_s, u"9"_s,
         u"طي فيش {9} در تاريخ (1403/06/15) پرداخت از صندوق"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CashAutoDescription(c.kind, c.party, c.number, u"1403/06/15"_s, u"صندوق"_s), c.expected);
    }
    // An endorsement of 0 means none and adds nothing to the text; 5 adds the closing part.
    EXPECT_EQ(ChequeAutoDescription(u"12"_s, u"1403/07/01"_s, 0), u"چ ش [ 12 ] به تاريخ (1403/07/01)"_s);
    EXPECT_EQ(ChequeAutoDescription(u"12"_s, u"1403/07/01"_s, 5),
              u"چ ش [ 12 ] به تاريخ (1403/07/01) - پشت نويس 5"_s);
}

TEST(MoneyVoucherRulesTest, NextChequeTable)
{
    // A short number is increased as a whole, so 99 becomes 100. In a longer one only the last
    // three characters count up and the rest is kept as text: A0099 splits into A0 and 099 and
    // gives A0100. Nothing is carried into the kept part, so 000999 becomes 000 followed by 1000,
    // one character longer. If the end is not numeric, as in 12AB, the result is empty and no
    // number is suggested.
    struct Case {
        const char* what;
        QString number, expected;
    } numbers[] = {
        {"a short number", u"12"_s, u"13"_s},
        {"a short number that grows", u"99"_s, u"100"_s},
        {"letters before three digits", u"A0099"_s, u"A0100"_s},
        {"three digits that reach a thousand", u"000999"_s, u"0001000"_s},
        {"letters at the end", u"12AB"_s, u""_s},
        {"empty", u""_s, u""_s},
    };
    for (const Case& c : numbers) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NextChequeNumber(c.number), c.expected);
    }
    // The day is kept where the next month has it and otherwise lowered to that month's last day:
    // the 31st of month 6 becomes the 30th of month 7. In 1402, which is not a leap year, the 30th
    // of month 11 becomes the 29th of month 12. Month 12 goes on to month 1 of the next year.
    struct DateCase {
        const char* what;
        QString date, expected;
    } dates[] = {
        {"the day clamped to a 30-day month", u"1402/06/31"_s, u"1402/07/30"_s},
        {"an ordinary month", u"1402/03/10"_s, u"1402/04/10"_s},
        {"the year's last month", u"1402/12/15"_s, u"1403/01/15"_s},
        {"into a short last month", u"1402/11/30"_s, u"1402/12/29"_s},
    };
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NextSolarMonth(c.date), c.expected);
    }
    // The factor applies to the amount and not to its raw form alone: raw 250000 becomes raw
    // 250000000, which is 25000 rials.
    EXPECT_EQ(TimesThousand(r(25)), r(25000));
}

} // namespace
