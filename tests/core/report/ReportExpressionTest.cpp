/*
 * Tests the expression language of reports, the text templates built on it, number formats and the
 * function registry. An expression is parsed first and then evaluated against a scope, which
 * supplies fields, variables, functions and the rows that aggregates run over. FixtureScope is
 * such a scope with two fixed rows, so the expected values in the tables follow from its data.
 * Errors arrive as ReportError from either step.
 */
#include "core/report/ReportExpression.h"
#include "base/Currency.h"
#include "server/engine/ResultSet.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace report;

namespace
{

// Two rows of "Goods" and a few variables; aggregates run over both rows.
class FixtureScope : public ExpressionScope
{
public:
    FixtureScope()
    {
        m_rows.columns = {u"Name"_s, u"Price"_s, u"Qty"_s, u"Amount"_s};
        // A raw Currency counts ten-thousandths: 12'345'000 is 1234.5 and 5 is 0.0005. Their sum,
        // 1234.5005, shows that no digit is lost on the way through SUM.
        m_rows.rows = {
            {u"قند"_s, QVariant::fromValue<qint64>(1200), 2.5,
             QVariant::fromValue(Currency::fromRaw(12'345'000))},
            {u"Tea"_s, QVariant::fromValue<qint64>(800), 1.0, QVariant::fromValue(Currency::fromRaw(5))},
        };
        m_functions.add(u"Twice"_s, [](const QVariantList& args) {
            return QVariant(args.value(0).toString() + args.value(0).toString());
        });
        // Throws a standard exception, not a ReportError, to test that the evaluator turns it into
        // one and puts the function's name in front: "Refuse: not a number".
        m_functions.add(u"Refuse"_s,
                        [](const QVariantList&) -> QVariant { throw std::invalid_argument("not a number"); });
    }

    // Reads from the current row, which is the first one unless an aggregate is running. Unknown
    // names throw instead of giving an empty value, so a misspelt field cannot print as a blank.
    QVariant field(const QString& dataSet, const QString& name) const override
    {
        if (dataSet.compare(QLatin1String("Goods"), Qt::CaseInsensitive) != 0)
            throw ReportError(u"Dataset \"%1\" is not bound"_s.arg(dataSet));
        const int column = m_rows.columnIndex(name);
        if (column < 0)
            throw ReportError(u"Unknown field \"%1\" of dataset \"%2\""_s.arg(name, dataSet));
        return m_rows.rows[m_row][column];
    }
    // An empty optional means that the name is unknown and ends in an error, while a null QVariant
    // is a known variable without a value. That is why "Nothing + 1" gives 1 and "NoSuchThing" is
    // refused.
    std::optional<QVariant> variable(const QString& name) const override
    {
        if (name.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
            return QVariant(u"Sales"_s);
        if (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0)
            return QVariant::fromValue<qint64>(3);
        if (name.compare(QLatin1String("Nothing"), Qt::CaseInsensitive) == 0)
            return QVariant();
        return std::nullopt;
    }
    const FunctionInfo* function(const QString& name) const override { return m_functions.find(name); }
    // Moves the current row while the callback runs, so field() returns the value of each row in
    // turn. Restoring it afterwards matters in an expression that mixes an aggregate with a plain
    // field, which has to read its original row again.
    void forEachAggregateRow(const std::function<void()>& each) const override
    {
        const int saved = m_row;
        for (m_row = 0; m_row < m_rows.rowCount(); ++m_row)
            each();
        m_row = saved;
    }

private:
    engine::ResultSet m_rows;
    FunctionRegistry m_functions;
    // Mutable because evaluation sees the scope as const, yet aggregates have to move the row.
    mutable int m_row = 0;
};

struct ExpressionCase {
    const char* expression;
    const char* expected; // the value's printed text, or a part of the error's message
    bool isError = false;
};

// GoogleTest finds this by its name and argument type and shows the expression in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ExpressionCase& c, std::ostream* out)
{
    *out << c.expression;
}

class ExpressionCases : public ::testing::TestWithParam<ExpressionCase>
{
};

TEST_P(ExpressionCases, EvaluatesOrRefusesClearly)
{
    const ExpressionCase& c = GetParam();
    FixtureScope scope;
    const QString expected = QString::fromUtf8(c.expected);
    try {
        // Parsing is inside the try block too: "1 +" already fails there, whereas "1 div 0" parses
        // and fails on evaluation.
        const QVariant value = Expression::parse(QString::fromUtf8(c.expression)).evaluate(scope);
        ASSERT_FALSE(c.isError) << "expected an error containing " << c.expected << ", got "
                                << valueText(value).toStdString();
        EXPECT_EQ(valueText(value), expected);
    } catch (const ReportError& error) {
        ASSERT_TRUE(c.isError) << "unexpected error: " << error.what();
        EXPECT_TRUE(error.message().contains(expected, Qt::CaseInsensitive)) << error.what();
    }
}

// Some cases fix less obvious rules. "/" gives 3.5 for 7 and 2 where div gives 3; "+" joins as
// soon as one side is text; IIF evaluates just the branch it takes, so the 1 div 0 in the other
// does no harm; an integer overflow is an error and does not wrap. MIN of the names is "Tea"
// because Latin letters sort before Persian ones. Tests are named by index, as an expression is
// not a valid test name.
INSTANTIATE_TEST_SUITE_P(
    Language, ExpressionCases,
    ::testing::Values(
        ExpressionCase{"1 + 2 * 3", "7"}, ExpressionCase{"(1 + 2) * 3", "9"}, ExpressionCase{"7 div 2", "3"},
        ExpressionCase{"7 mod 2", "1"}, ExpressionCase{"7 / 2", "3.5"}, ExpressionCase{"-3 + 1", "-2"},
        ExpressionCase{"0.1 + 0.2", "0.3"}, ExpressionCase{"'a' + 'b'", "ab"},
        ExpressionCase{"'It''s'", "It's"}, ExpressionCase{"'Total: ' + 12", "Total: 12"},
        ExpressionCase{"Goods.\"Name\"", "قند"}, ExpressionCase{"Goods.Price * 2", "2400"},
        ExpressionCase{"<Goods.\"Price\"> + 1", "1201"},
        ExpressionCase{"Goods.\"Qty\" * Goods.\"Price\"", "3000"},
        ExpressionCase{"Goods.\"Amount\" + Goods.\"Amount\"", "2469"},
        ExpressionCase{"SUM(Goods.\"Amount\")", "1234.5005"}, ExpressionCase{"SUM(Goods.\"Price\")", "2000"},
        ExpressionCase{"COUNT()", "2"}, ExpressionCase{"AVG(Goods.\"Price\")", "1000"},
        ExpressionCase{"MAX(Goods.\"Price\")", "1200"}, ExpressionCase{"MIN(Goods.\"Name\")", "Tea"},
        ExpressionCase{"Title + ' ' + Page", "Sales 3"}, ExpressionCase{"<title>", "Sales"},
        ExpressionCase{"Nothing + 1", "1"}, ExpressionCase{"1 < 2", "True"},
        ExpressionCase{"2 <= 1", "False"}, ExpressionCase{"'b' > 'a'", "True"},
        ExpressionCase{"1 = 1 and not (2 <> 2)", "True"}, ExpressionCase{"1 = 2 or 3 >= 3", "True"},
        ExpressionCase{"IIF(Goods.\"Price\" > 1000, 'high', 'low')", "high"},
        ExpressionCase{"IIF(True, 'ok', 1 div 0)", "ok"}, ExpressionCase{"twice('ab')", "abab"},
        ExpressionCase{"FormatFloat('#,##0.00', 1234567.891)", "1,234,567.89"},
        ExpressionCase{"Copy('abcdef', 2, 3)", "bcd"}, ExpressionCase{"Length('abc') + 1", "4"},
        ExpressionCase{"UpperCase(Trim('  ab '))", "AB"}, ExpressionCase{"Round(2.5)", "3"},
        ExpressionCase{"Abs(-4)", "4"}, ExpressionCase{"9223372036854775807 + 1", "overflow", true},
        ExpressionCase{"Goods.\"Missing\"", "Unknown field \"Missing\" of dataset \"Goods\"", true},
        ExpressionCase{"Other.\"Name\"", "Dataset \"Other\" is not bound", true},
        ExpressionCase{"NoSuchThing", "Unknown variable \"NoSuchThing\"", true},
        ExpressionCase{"NoSuchFunc(1)", "Unknown function \"NoSuchFunc\"", true},
        ExpressionCase{"Refuse(1)", "Refuse: not a number", true},
        ExpressionCase{"1 div 0", "Division by zero", true},
        ExpressionCase{"1 / 0", "Division by zero", true}, ExpressionCase{"'a' * 2", "needs numbers", true},
        ExpressionCase{"IIF(1, 2)", "IIF takes 3", true}, ExpressionCase{"1 +", "unexpected end", true},
        ExpressionCase{"(1 + 2", "expected ')'", true}, ExpressionCase{"'open", "unclosed quotation", true},
        ExpressionCase{"1 # 2", "unexpected character '#'", true},
        ExpressionCase{"", "empty expression", true}),
    [](const ::testing::TestParamInfo<ExpressionCase>& info) { return "Case" + std::to_string(info.index); });

struct TextCase {
    const char* text;
    const char* format;
    const char* expected;
};

TEST(TextTemplateTest, ExpandsBracketsAndKeepsLiterals)
{
    // The format changes numbers inside brackets and leaves the literal text alone, so 1200
    // becomes 1,200. A bracket within a quoted string does not end the expression, and a result
    // such as "[big]" is not expanded again.
    const TextCase cases[] = {
        {"No brackets", "", "No brackets"},
        {"[Goods.\"Name\"] x [Goods.\"Qty\"]", "", "قند x 2.5"},
        {"Price: [Goods.\"Price\"] Rials", "#,##0", "Price: 1,200 Rials"},
        {"[IIF(Goods.\"Price\" > 5, '[big]', 'small')]", "", "[big]"},
        {"[Page]/[Title]", "", "3/Sales"},
        {"", "", ""},
    };
    FixtureScope scope;
    for (const auto& c : cases)
        EXPECT_EQ(TextTemplate::parse(QString::fromUtf8(c.text)).expand(scope, QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.expected))
            << c.text;
}

TEST(TextTemplateTest, RefusesUnclosedBracket)
{
    // Both fail in parse, with no scope involved, so a broken template can be reported before
    // there is any data.
    EXPECT_THROW(TextTemplate::parse(u"Total [SUM(Goods.\"Price\")"_s), ReportError);
    EXPECT_THROW(TextTemplate::parse(u"Bad [1 +]"_s), ReportError);
}

TEST(FormatNumberTest, FollowsTheFormatDigits)
{
    // A 0 prints a digit even when it is not needed, so 7 under "000" is 007; a # drops it, and
    // with no decimals left the point goes too, so 2.0 under "0.##" is 2. Decimals beyond the
    // format are rounded, 2.456 to 2.46. Other text in the format is kept, and a null value prints
    // as nothing, not as 0.
    const struct {
        const char* format;
        QVariant value;
        const char* expected;
    } cases[] = {
        {"#,##0", QVariant::fromValue<qint64>(1234567), "1,234,567"},
        {"#,##0", QVariant::fromValue<qint64>(-1234), "-1,234"},
        {"#,##0.00", 0.5, "0.50"},
        {"0.##", 2.0, "2"},
        {"0.##", 2.456, "2.46"},
        {"#,##0.##", QVariant::fromValue(Currency::fromRaw(12'345'678'900)), "1,234,567.89"},
        {"000", QVariant::fromValue<qint64>(7), "007"},
        {"#,##0 ريال", QVariant::fromValue<qint64>(1500), "1,500 ريال"},
        {"#,##0", QVariant(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected))
            << c.format;
}

TEST(FunctionRegistryTest, FindsWithoutRegardToCaseAndReplaces)
{
    FunctionRegistry registry;
    registry.add(u"FarsiDate"_s, [](const QVariantList&) { return QVariant(1); });
    // The same name in other letter case replaces the first function, so the lookup returns 2 and
    // one name is left. Removal ignores case as well.
    registry.add(u"FARSIDATE"_s, [](const QVariantList&) { return QVariant(2); });
    ASSERT_NE(registry.find(u"farsidate"_s), nullptr);
    EXPECT_EQ(registry.find(u"farsidate"_s)->function({}).toInt(), 2);
    EXPECT_EQ(registry.names().size(), 1);
    registry.remove(u"FarsiDate"_s);
    EXPECT_EQ(registry.find(u"FarsiDate"_s), nullptr);
}

} // namespace
