#pragma once

#include "ReportTemplate.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace report
{

// A function templates may call: arguments already evaluated, result any QVariant. To refuse its
// arguments it throws ReportError (or any std::exception); the report names the object and the call.
using ReportFunction = std::function<QVariant(const QVariantList& arguments)>;

struct FunctionInfo {
    ReportFunction function;
    QString syntax; // "function FarsiDate(InDate:TDateTime): String", shown by the designer
    QString category;
    QString description;
};

// Functions by name, looked up without regard to case. A report looks in its own registry first, then in
// the global one, where the program's script functions are registered once at start-up.
class FunctionRegistry
{
public:
    static FunctionRegistry& global();

    void add(const QString& name, FunctionInfo info); // replaces a function of the same name
    void add(const QString& name, ReportFunction function);
    void remove(const QString& name);
    const FunctionInfo* find(const QString& name) const;
    QStringList names() const; // in the order added

private:
    QHash<QString, FunctionInfo> m_functions; // keyed by the upper-cased name
    QStringList m_names;
};

// What an expression reads. The engine's implementation reads the bound datasets at their current rows,
// the variables and the registered functions; tests may give their own.
class ExpressionScope
{
public:
    virtual ~ExpressionScope();
    // Throws ReportError for an unknown dataset or field.
    virtual QVariant field(const QString& dataSet, const QString& fieldName) const = 0;
    // nullopt for an unknown name (the evaluator then reports it).
    virtual std::optional<QVariant> variable(const QString& name) const = 0;
    virtual const FunctionInfo* function(const QString& name) const = 0;
    // Runs `each` once per row that an aggregate (SUM, COUNT, AVG, MIN, MAX) covers here, with the
    // scope's fields reading that row. The default covers no row.
    virtual void forEachAggregateRow(const std::function<void()>& each) const;
};

struct ExpressionNode;

// A parsed expression. The language, all a template can run:
//   literals     12  3.5  'text' ('' inside for a quote)  True  False  Null
//   fields       Dataset."Field"   Dataset.Field   ."Field" (the dataset with the empty name)
//   variables    Name  or  <Name>  (built in: Page, TotalPages, Line, Date, Time)
//   operators    unary - and Not; * / div mod; + - (+ joins texts); = <> < > <= >=; And; Or
//   calls        Name(arg, ...): registered functions, and built in IIF(c, a, b) (only the chosen
//                branch runs), SUM/COUNT/AVG/MIN/MAX(expr), FormatFloat(format, n), Copy(s, from, n),
//                Length(s), Trim(s), UpperCase(s), LowerCase(s), IntToStr(n), FloatToStr(n),
//                Round(n), Abs(n), Str(x).
// Whole numbers stay 64-bit integers (overflow is an error), money (Currency) stays exact in + and -,
// anything else with a fraction is a double. Names of variables and functions ignore case.
class Expression
{
public:
    // Throws ReportError with the position of the first fault.
    static Expression parse(const QString& text);
    QVariant evaluate(const ExpressionScope& scope) const;
    const QString& text() const { return m_text; }
    // Whether it names the built-in variable (TotalPages needs a second pass).
    bool mentions(const QString& name) const;

private:
    QString m_text;
    std::shared_ptr<const ExpressionNode> m_root;
};

// Text with [expressions] in brackets, split once into its literal and expression parts.
class TextTemplate
{
public:
    // Throws ReportError for an unclosed bracket or a bad expression inside one.
    static TextTemplate parse(const QString& text);
    // Each expression's value in its text form; numbers through `displayFormat` when one is given.
    QString expand(const ExpressionScope& scope, const QString& displayFormat = {}) const;
    bool hasExpressions() const;
    bool mentions(const QString& name) const;

private:
    struct Part {
        QString literal;
        std::optional<Expression> expression;
    };
    QVector<Part> m_parts;
};

// The text a value prints as: numbers plainly (no exponent, no trailing zeros), money as its amount,
// dates as yyyy/mm/dd, booleans True/False, null as "".
QString valueText(const QVariant& value);
// Number format as report designers write it: '#' optional digit, '0' required digit, ',' thousands, '.'
// decimals.
QString formatNumber(const QString& format, const QVariant& value);

} // namespace report
