#pragma once

// The commands of the price-formula builder of TF_GuyGroup_NE, on the stored form as text. Each answers
// the new formula; a command that does nothing answers the formula unchanged.

#include "base/PriceFormula.h"

#include <QString>

namespace parties::formulabuilder
{

// "تائيد و درج عدد": the number is appended unless the formula ends with "}".
QString appendNumber(const QString& formula, const QString& number);
// An operator replaces an operator at the end, else it is appended.
QString applyOperator(const QString& formula, QChar op);
// A price button: nothing after a digit; after "}" the last token (from its "{") is replaced, and a lone
// "}" at the end that closes no token is replaced itself; otherwise the token is appended.
QString applyPriceToken(const QString& formula, priceformula::PriceToken token);
// The rounding suffix of the ROUND panel: "$n" positive, "^n" otherwise, "$0" for 0 digits.
QString roundingSuffix(int digits, bool positive);
// The suffix applied: "(" formula suffix ")" when the formula ends with ")", else unchanged.
QString applyRounding(const QString& formula, int digits, bool positive);

struct SelectionEdit {
    bool changed = false; // false: the formula stays (nothing selected, or the result had to be undone)
    QString formula;
    QString message; // shown when the edit was undone
};
// "محصور کردن عبارت در پرانتز": the selection becomes "(" selection ")"; undone when the display form
// cannot be rebuilt ("بخش انتخابي صحيح نمي باشد").
SelectionEdit encloseSelection(const QString& formula, int start, int length);
// "حذف بخش انتخاب شده": undone likewise ("بخش انتخابي براي حذف صحيح نمي باشد").
SelectionEdit deleteSelection(const QString& formula, int start, int length);

} // namespace parties::formulabuilder
