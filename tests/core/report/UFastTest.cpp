/*
 * Evaluates expression texts through the parser and the function registry, and calls some of the
 * same functions directly, to pin the Persian wording of amounts and dates and the conversion of
 * Gregorian dates. run() registers the functions, parses the text and evaluates it in a scope
 * without fields or variables, so only the expression itself and the registered functions shape
 * the result. The registry is global to the process, so each path that reads it registers first
 * instead of counting on an earlier test.
 */
#include "core/report/UFast.h"
#include "core/report/ReportExpression.h"

#include "base/Currency.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Reads only the global functions, as a template's expression does when it calls one.
class GlobalFunctions : public report::ExpressionScope
{
public:
    QVariant field(const QString&, const QString&) const override { return {}; }
    std::optional<QVariant> variable(const QString&) const override { return std::nullopt; }
    const report::FunctionInfo* function(const QString& name) const override
    {
        return report::FunctionRegistry::global().find(name);
    }
};

QString run(const QString& expression)
{
    // Runs again for each expression, so the registry has to accept the same functions more than
    // once.
    report::registerReportScriptFunctions();
    return report::Expression::parse(expression).evaluate(GlobalFunctions()).toString();
}

struct WordsCase {
    const char* expression;
    const char* expected;
};

class ScriptFunctionWords : public ::testing::TestWithParam<WordsCase>
{
};

TEST_P(ScriptFunctionWords, GiveTheWordsOfAmountsAndDates)
{
    EXPECT_EQ(run(QString::fromUtf8(GetParam().expression)), QString::fromUtf8(GetParam().expected));
}

// The match is exact: 1005 and 2000010 end in a blank, 1250000 does not. Names are found in any
// case, and an amount may come as text. A date that does not exist, such as 2023-02-30, gives an
// empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptFunctionWords,
    ::testing::Values(
        WordsCase{"SayNumberAtPersian(0)", "صفر"}, WordsCase{"SayNumberAtPersian(1000)", "يک هزار"},
        WordsCase{"SayNumberAtPersian(1000000)", "يک ميليون"},
        WordsCase{"saynumberatpersian(1250000)", "يک ميليون و دويست و پنجاه هزار"},
        WordsCase{"SayNumberAtPersian(1005)", "يک هزار و پنج "},
        WordsCase{"SayNumberAtPersian('2000010')", "دو ميليون و ده "},
        WordsCase{"SayFarsiDateAtPersian('1402/05/03')", "سوم مرداد يک هزار و چهارصد و دو"},
        WordsCase{"SayFarsiDateAtPersian('1402/05/23')", "بيست و سوم مرداد يک هزار و چهارصد و دو"},
        WordsCase{"SayFarsiDateAtPersian('1402/05/30')", "سي ام مرداد يک هزار و چهارصد و دو"},
        WordsCase{"SayFarsiDateAtPersian('1403/01/03')", "سوم فروردين يک هزار و چهارصد و سه"},
        WordsCase{"FarsiDate('2024-03-20')", "1403/01/01"}, WordsCase{"FarsiDate('not a date')", ""},
        WordsCase{"SayEnglishDateAtPersian('2023-07-25')", "سوم مرداد يک هزار و چهارصد و دو"},
        WordsCase{"SayEnglishDateAtPersian('2023-02-30')", ""}));

TEST(ScriptFunctions, AmountWithAFractionOrASignIsAScriptError)
{
    EXPECT_THROW(run(u"SayNumberAtPersian(12.5)"_s), std::exception);
    EXPECT_THROW(run(u"SayNumberAtPersian(-5)"_s), std::exception);
    EXPECT_THROW(run(u"SayFarsiDateAtPersian('1402-05-03')"_s), std::exception);
}

TEST(ScriptFunctions, AcceptDatesAndAmountsInEveryForm)
{
    // 2024-03-20 opens the Persian year 1403, so a slip of one day back would show 1402/12/29.
    EXPECT_EQ(report::FarsiDate(QDate(2024, 3, 20)), u"1403/01/01"_s);
    EXPECT_EQ(report::FarsiDate(QDateTime(QDate(2024, 3, 20), QTime(23, 59))), u"1403/01/01"_s);
    EXPECT_EQ(report::FarsiDate(45371.5), u"1403/01/01"_s); // day number of 2024-03-20, noon
    EXPECT_EQ(report::FarsiDate(QVariant()), QString());
    EXPECT_EQ(report::SayNumberAtPersian(QVariant::fromValue(Currency::fromUnits(1000))),
              QString::fromUtf8("يک هزار"));
}

TEST(ScriptFunctions, AreRegisteredWithSyntaxAndDescriptionForTheDesigner)
{
    report::registerReportScriptFunctions();
    // The registry keeps the function; the pointer is only borrowed, and the upper-case name finds
    // it too.
    const report::FunctionInfo* f = report::FunctionRegistry::global().find(u"FARSIDATE"_s);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->syntax, u"function FarsiDate(InDate:TDateTime): String"_s);
    EXPECT_EQ(f->category, u"Vexaloom"_s);
}

} // namespace
