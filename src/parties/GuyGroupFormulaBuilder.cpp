/*
 * Edits a stored price formula as plain text; each function returns a new text, and no state is
 * kept between calls. Appending a number, operator, price token or rounding is decided by the last
 * characters alone. Enclosing or deleting a selection can touch the middle, so that result is kept
 * only if priceformula::BuildPFormula accepts it.
 */
#include "GuyGroupFormulaBuilder.h"

using namespace Qt::Literals::StringLiterals;

namespace parties::formulabuilder
{

QString appendNumber(const QString& formula, const QString& number)
{
    if (number.isEmpty() || formula.endsWith(u'}'))
        return formula;
    return formula + number;
}

QString applyOperator(const QString& formula, QChar op)
{
    if (!formula.isEmpty() && priceformula::isFormulaOperator(formula.back()))
        return formula.left(formula.size() - 1) + op;
    return formula + op;
}

QString applyPriceToken(const QString& formula, priceformula::PriceToken token)
{
    const QString text = priceformula::tokenText(token);
    if (!formula.isEmpty() && formula.back().isDigit())
        return formula;
    if (formula.endsWith(u'}')) {
        const qsizetype open = formula.lastIndexOf(u'{');
        // A "}" left by a deletion that cut a token is no token's end: only that "}" goes.
        const bool token = open >= 0 && formula.indexOf(u'}', open) == formula.size() - 1;
        // With "{1}+}" open is 0 but the first "}" after it is at 2, not 4, so from is 4 and
        // "{1}+" stays in front of the new token.
        const qsizetype from = token ? open : formula.size() - 1;
        return formula.left(from) + text;
    }
    return formula + text;
}

QString roundingSuffix(int digits, bool positive)
{
    if (digits == 0)
        return u"$0"_s;
    return (positive ? u"$"_s : u"^"_s) + QString::number(digits);
}

QString applyRounding(const QString& formula, int digits, bool positive)
{
    if (!formula.endsWith(u')'))
        return formula;
    // "(a)" with 2 positive digits becomes "((a)$2)". The result again ends with ")", so a second
    // rounding wraps the first.
    return u"("_s + formula + roundingSuffix(digits, positive) + u")"_s;
}

namespace
{

SelectionEdit editedSelection(const QString& formula, const QString& edited, const QString& refusal)
{
    if (!priceformula::BuildPFormula(edited))
        return {false, formula, refusal};
    return {true, edited, {}};
}

} // namespace

SelectionEdit encloseSelection(const QString& formula, int start, int length)
{
    // An empty or out-of-range selection answers with no message, which sets it apart from an edit
    // that was tried and refused.
    if (length <= 0 || start < 0 || start + length > formula.size())
        return {false, formula, {}};
    const QString edited =
        formula.left(start) + u"("_s + formula.mid(start, length) + u")"_s + formula.mid(start + length);
    return editedSelection(formula, edited, u"بخش انتخابي صحيح نمي باشد"_s);
}

SelectionEdit deleteSelection(const QString& formula, int start, int length)
{
    if (length <= 0 || start < 0 || start + length > formula.size())
        return {false, formula, {}};
    const QString edited = formula.left(start) + formula.mid(start + length);
    return editedSelection(formula, edited, u"بخش انتخابي براي حذف صحيح نمي باشد"_s);
}

} // namespace parties::formulabuilder
