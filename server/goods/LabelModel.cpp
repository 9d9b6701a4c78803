/*
 * Does the arithmetic of a label page: rounds a model to whole millimetres, measures a row of
 * labels, checks the model and turns a quantity into printed rows. checkLabelModel doesn't round
 * by itself, so its verdict holds for the stored values only when it gets what rounded() returned.
 */
#include "LabelModel.h"

#include <cmath>

namespace server::goods
{

namespace
{

// Half away from zero, as the stored whole millimetres are rounded.
double whole(double v)
{
    return std::round(v);
}

} // namespace

LabelModel LabelModel::rounded() const
{
    LabelModel r = *this;
    for (double* v : {&r.pageWidth, &r.pageHeight, &r.labelWidth, &r.labelHeight, &r.top, &r.left, &r.perRow,
                      &r.columnGap, &r.rowGap})
        *v = whole(*v);
    return r;
}

// A gap follows each label but the last. Labels of 38 with gaps of 3, five in a row and 4 from the
// left: step 41, gaps 164, then 164 + 38 + 4 = 206.
long long labelRowWidth(const LabelModel& m)
{
    const double step = whole(m.labelWidth + m.columnGap);
    const double gaps = whole(step * (m.perRow - 1));
    return static_cast<long long>(whole(gaps + m.labelWidth + m.left));
}

LabelModelCheck checkLabelModel(const LabelModel& m)
{
    using C = LabelModelCheck;
    if (m.name.trimmed().isEmpty())
        return C::NoName;
    if (m.pageWidth <= 0)
        return C::NoPageWidth;
    if (m.pageHeight <= 0 && !m.isRoll())
        return C::NoPageHeight;
    if (m.perRow <= 0)
        return C::NoPerRow;
    if (m.rowGap < 0)
        return C::NegativeRowGap;
    if (m.columnGap <= 0)
        return C::NoColumnGap;
    if (m.labelWidth <= 0)
        return C::NoLabelWidth;
    if (m.labelHeight <= 0)
        return C::NoLabelHeight;
    if (m.top < 0)
        return C::NegativeTop;
    if (m.left < 0)
        return C::NegativeLeft;
    if (m.labelWidth > m.pageWidth)
        return C::LabelWiderThanPage;
    if (!m.isRoll() && m.labelHeight > m.pageHeight)
        return C::LabelTallerThanPage;
    if (labelRowWidth(m) > m.pageWidth)
        return C::RowTooWide;
    return C::Valid;
}

int labelCopies(double quantity, int perRow)
{
    const long long q = std::llround(quantity);
    // Zero and negative quantities also print once, and a row of 0 never reaches the division
    // below.
    if (perRow <= 0 || q <= perRow)
        return 1;
    return static_cast<int>((q + perRow - 1) / perRow);
}

} // namespace server::goods
