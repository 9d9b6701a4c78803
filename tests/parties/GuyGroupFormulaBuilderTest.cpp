// The price-formula builder's commands on the stored form: numbers, operators, price buttons, the rounding
// suffix and the two selection commands.

#include "parties/GuyGroupFormulaBuilder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace parties::formulabuilder;
using priceformula::PriceToken;

namespace
{

// One row of the command table: applying command to before must give after. What names the row in
// a failure.
struct BuilderCase {
    const char* what;
    QString before;
    // Commands with different arguments are brought to this one shape, formula in and formula out,
    // by the small makers in the test, so one loop can run them together.
    std::function<QString(const QString&)> command;
    QString after;
};

// Each row is a single button press on a formula in its stored form. Where a button must do
// nothing, before and after are equal.
TEST(GuyGroupFormulaBuilder, CommandsChangeTheFormulaAsTheButtonsSay)
{
    // The makers capture by value because the returned function outlives the maker's own
    // parameters; a captured reference would dangle.
    const auto price = [](PriceToken t) { return [t](const QString& f) { return applyPriceToken(f, t); }; };
    const auto op = [](QChar c) { return [c](const QString& f) { return applyOperator(f, c); }; };
    const auto number = [](const QString& n) { return [n](const QString& f) { return appendNumber(f, n); }; };
    // The flag picks the sign of the suffix: true with 2 gives $2, false with 3 gives ^3. Zero
    // digits give $0 even with false. The whole formula is wrapped in a new pair of parentheses.
    const auto round = [](int digits, bool positive) {
        return [digits, positive](const QString& f) { return applyRounding(f, digits, positive); };
    };
    const BuilderCase cases[] = {
        {"a price button after a token replaces it", u"{PKH}"_s, price(priceformula::PRE), u"{PRE}"_s},
        {"only the last token is replaced", u"{PKH}*{PFO1}"_s, price(priceformula::PFO5), u"{PKH}*{PFO5}"_s},
        {"a price button after digits does nothing", u"12"_s, price(priceformula::PKH), u"12"_s},
        {"a price button after 12+ appends", u"12+"_s, price(priceformula::PKH), u"12+{PKH}"_s},
        {"a price button on an empty formula", u""_s, price(priceformula::PFO2), u"{PFO2}"_s},
        {"a lone closing brace is replaced alone", u"12+3}"_s, price(priceformula::PKH), u"12+3{PKH}"_s},
        {"an operator replaces an operator", u"{PKH}*"_s, op(u'+'), u"{PKH}+"_s},
        {"an operator after a token is appended", u"{PKH}"_s, op(u'%'), u"{PKH}%"_s},
        {"an operator on an empty formula", u""_s, op(u'-'), u"-"_s},
        {"a number after an operator", u"{PKH}*"_s, number(u"1.1"_s), u"{PKH}*1.1"_s},
        {"no number right after a token", u"{PKH}"_s, number(u"5"_s), u"{PKH}"_s},
        {"rounding to two decimals", u"({PFO1}*1.1)"_s, round(2, true), u"(({PFO1}*1.1)$2)"_s},
        {"rounding to thousands", u"({PFO1}*1.1)"_s, round(3, false), u"(({PFO1}*1.1)^3)"_s},
        {"rounding with no digits", u"({PFO1}*1.1)"_s, round(0, false), u"(({PFO1}*1.1)$0)"_s},
        {"no rounding without a closing parenthesis", u"{PFO1}*1.1"_s, round(2, true), u"{PFO1}*1.1"_s},
    };
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.command(c.before), c.after);
    }
}

TEST(GuyGroupFormulaBuilder, SelectionCommandsUndoWhatLeavesAnUnreadableToken)
{
    // The numbers are start and length. "{PKH}*" takes positions 0 to 5, so 6 and 3 select "2+3".
    SelectionEdit e = encloseSelection(u"{PKH}*2+3"_s, 6, 3);
    EXPECT_TRUE(e.changed);
    EXPECT_EQ(e.formula, u"{PKH}*(2+3)"_s);

    e = encloseSelection(u"{PKH}*2"_s, 0, 3); // cuts the token
    EXPECT_FALSE(e.changed);
    EXPECT_EQ(e.formula, u"{PKH}*2"_s);
    EXPECT_EQ(e.message, u"بخش انتخابي صحيح نمي باشد"_s);

    // An empty selection is refused without a message, unlike a wrong one.
    e = encloseSelection(u"{PKH}*2"_s, 2, 0); // nothing selected
    EXPECT_FALSE(e.changed);
    EXPECT_TRUE(e.message.isEmpty());

    // Position 4 is the closing brace. Deleting it would leave "{PKH*2", a token that opens and
    // does not close, so the formula is refused.
    e = deleteSelection(u"{PKH}*2"_s, 4, 1);
    EXPECT_FALSE(e.changed);
    EXPECT_EQ(e.message, u"بخش انتخابي براي حذف صحيح نمي باشد"_s);

    // A cut that leaves only a lone "}" passes the display rebuild, as the dialog's rules allow.
    e = deleteSelection(u"{PKH}*2"_s, 0, 2);
    EXPECT_TRUE(e.changed);
    EXPECT_EQ(e.formula, u"KH}*2"_s);

    // Positions 5 and 6 are "*2", so the cut falls between tokens and both stay whole.
    e = deleteSelection(u"{PKH}*2+{PRE}"_s, 5, 2);
    EXPECT_TRUE(e.changed);
    EXPECT_EQ(e.formula, u"{PKH}+{PRE}"_s);
}

} // namespace
