// The SMS reminder of a received cheque: every token, unknown and unclosed ones, and the amount's rounding.

#include "treasury/ChequeReminders.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace treasury;

namespace
{

TEST(ChequeReminderText, TokensAreReplacedAndOthersDropped)
{
    const ChequeReminderRow row{u"A"_s, u"1404/02/10"_s, u"5001"_s, u"ملت"_s, *Currency::parse(u"1234"_s)};
    struct Case {
        const char* name;
        QString pattern;
        QString expected;
    };
    // In the first case {GName} gives A, the dash is copied, {Price} gives 1234, {CoName} gives a
    // carriage return and C, and {Zzz} gives nothing. The return comes with the company tokens;
    // the patterns hold none.
    const Case cases[] = {
        {"the example", u"{GName}-{Price}{CoName}{Zzz}"_s, u"A-1234\rC"_s},
        {"every token", u"{NuCheqe} {Tarikh} {Bank}{CoTel}"_s, u"5001 1404/02/10 ملت\rT"_s},
        {"plain text", u"چک شما سررسيد شده است"_s, u"چک شما سررسيد شده است"_s},
        {"an empty token", u"a{}b"_s, u"ab"_s},
        {"an unclosed brace drops the rest", u"a{GName"_s, u"a"_s},
        {"a closing brace alone is copied", u"a}b"_s, u"a}b"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChequeReminderText(c.pattern, row, u"C"_s, u"T"_s), c.expected);
    }
}

TEST(ChequeReminderText, TheAmountGoesToTheWholeRialHalvesToEven)
{
    // The two exact halves go to the even neighbour, 1234.5 down to 1234 and 1235.5 up to 1236.
    // The other two lie one ten-thousandth to either side of a half and go to the nearest rial, so
    // the fraction must not be cut before rounding.
    const struct {
        const char* amount;
        const char* shown;
    } cases[] = {{"1234.5", "1234"}, {"1235.5", "1236"}, {"1234.4999", "1234"}, {"1234.5001", "1235"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        ChequeReminderRow row;
        row.price = *Currency::parse(QString::fromLatin1(c.amount));
        EXPECT_EQ(ChequeReminderText(u"{Price}"_s, row, {}, {}), QString::fromLatin1(c.shown));
    }
}

} // namespace
