#pragma once

// The salary formula language: the check that the formula editor's tests and every writer of a pay
// element's formula share. A formula is a program of the script language the editor writes ("result :=
// expr;", if/then/else over line breaks, agents as "{" five digits "}"); before the check every agent code
// becomes the declared integer "a" or text "b" and every "%" a division by 100.
//
// This is a checker, not an evaluator: nothing here computes a salary (a salary takes its values from the
// contract). It accepts the programs the editor can build and refuses, with a Persian message naming the
// line and the column, what the script language refuses: an unknown word, a type mismatch ("b > 5",
// "result := b"), a chained comparison ("a>5 and a<10", where "and" binds tighter than ">"), an
// unclosed text.
//
// The language: "var" declarations (integer, string, double, boolean), "begin" statements "end.";
// statements are empty, assignments to a declared name, "if expr then stmt [else stmt]" and
// "begin ... end"; expressions have the comparisons = <> < > <= >= (not chained), then + - or xor, then
// * / div mod and, then unary - + not, numbers, quoted texts ('' inside), true and false. Words are read
// in any case.

#include <QSet>
#include <QString>

#include <functional>

namespace salaryformula
{

struct CheckResult {
    bool ok = true;
    int line = 0;    // 1-based line of the refused token in the checked text
    int column = 0;  // 1-based column
    QString message; // "خطا در سطر 3 ستون 7: ..." when refused
};

// Checks a whole program text.
CheckResult checkProgram(const QString& program);

// Whether an agent number (the five digits of its code) is a system agent with a value list.
using HasValueList = std::function<bool(int agentNumber)>;

// The rewriting before a test: each "{ddddd}" becomes "b" for an agent with a value list, "a" for any
// other; each "%" becomes "/100".
QString checkIF(const QString& script, const HasValueList& hasValueList);

// The test texts of the editor, before checkIF: the whole formula, and one condition ("if (...)") with
// " THEN" after it.
QString formulaTestText(const QString& script);
QString conditionTestText(const QString& condition);

// The formula test: formulaTestText, checkIF, checkProgram.
CheckResult checkFormula(const QString& script, const HasValueList& hasValueList);

// What every writer of a formula element's formula or an employee's formula accepts: what the formula
// test accepts. `message` takes the refusal's text.
bool IsAcceptedSalaryFormula(const QString& script, const HasValueList& hasValueList,
                             QString* message = nullptr);

} // namespace salaryformula
