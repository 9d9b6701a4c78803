/*
 * Decides whether a scanned text is a scale label and cuts its fields out by the positions a
 * ScaleBarcodeLayout gives. The functions keep no state: a caller tests the text with
 * IsScaleLabel, then takes the item code from ExtractScaleKalaCode and the numbers from
 * ReadScaleLabel. Each trims the text first, so positions count from the first non-blank
 * character.
 */
#include "ScaleLabel.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

QString piece(const QString& text, qint16 start, qint16 length)
{
    // Layout positions are 1-based, so a start of 0 names no place in the text. Past the end, mid
    // shortens the piece without reporting it.
    if (length <= 0 || start <= 0)
        return {};
    return text.mid(start - 1, length);
}

// A numeric piece the layout names: inside the text and digits only; none otherwise, and then the text is
// no scale label (the caller reads it as an ordinary code). An absent piece (length 0) is empty.
std::optional<QString> digitsPiece(const QString& text, qint16 start, qint16 length)
{
    if (length <= 0)
        return QString();
    if (start <= 0 || start - 1 + length > text.size())
        return std::nullopt;
    const QString digits = text.mid(start - 1, length);
    // Comparing with '0' to '9' rather than asking QChar for a digit also refuses Persian and
    // Arabic digits.
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return digits;
}

// A whole number of digits only (the scale prints no signs), as money in rials.
std::optional<Currency> wholeRials(const std::optional<QString>& digits)
{
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const qint64 v = digits->toLongLong(&ok);
    if (!ok || v < 0)
        return std::nullopt;
    // The raw value counts ten-thousandths: "12500" becomes raw 125000000, which is 12500 rials.
    return Currency::fromRaw(v * 10000);
}

} // namespace

ScaleBarcodeLayout CurrentScaleLayout()
{
    return FDM2 ? FDM2->BAB : ScaleBarcodeLayout{};
}

bool IsScaleLabel(const ScaleBarcodeLayout& layout, const QString& text)
{
    const QString t = text.trimmed();
    return layout.BAB_IsActive && layout.BAB_BarLen > 0 &&
           (layout.BAB_ScalePerfix == u"255" || t.startsWith(layout.BAB_ScalePerfix)) &&
           t.size() == layout.BAB_BarLen;
}

QString ExtractScaleKalaCode(const ScaleBarcodeLayout& layout, const QString& text)
{
    return piece(text.trimmed(), layout.BAB_KCodeSP, layout.BAB_KCodeLen);
}

std::optional<ScaleLabelValues> ReadScaleLabel(const ScaleBarcodeLayout& layout, const QString& text)
{
    const QString t = text.trimmed();
    ScaleLabelValues v;
    v.hasWeight = layout.BAB_WeightLen != 0;
    // ExtractScaleKalaCode would return a shortened code without complaint, so a code reaching
    // past the end is refused here.
    if (layout.BAB_KCodeLen > 0 &&
        (layout.BAB_KCodeSP <= 0 || layout.BAB_KCodeSP - 1 + layout.BAB_KCodeLen > t.size()))
        return std::nullopt;
    const std::optional<QString> whole = digitsPiece(t, layout.BAB_IntSP, layout.BAB_IntLen);
    const std::optional<QString> fraction = digitsPiece(t, layout.BAB_DecSP, layout.BAB_DecLen);
    if (!whole || !fraction)
        return std::nullopt;
    QString weight = *whole;
    // Pieces "01" and "250" give "01.250", a weight of 1.25.
    if (layout.BAB_DecLen > 0)
        weight += u'.' + *fraction;
    if (weight.isEmpty())
        weight = u"1"_s;
    bool ok = false;
    v.weight = weight.toDouble(&ok);
    if (!ok || v.weight < 0)
        return std::nullopt;
    if (layout.BAB_KPriceLen > 0) {
        auto price = wholeRials(digitsPiece(t, layout.BAB_KPriceSP, layout.BAB_KPriceLen));
        if (!price)
            return std::nullopt;
        // A price not printed in rials is worth ten times its digits: 12500 becomes 125000 rials.
        v.price = layout.BAB_KPriceIsRial ? *price : *price * 10;
    }
    if (layout.BAB_DiscountPriceLen > 0) {
        auto d = wholeRials(digitsPiece(t, layout.BAB_DiscountPriceSP, layout.BAB_DiscountPriceLen));
        if (!d)
            return std::nullopt;
        v.discount = *d;
    }
    if (layout.BAB_TaxPriceLen > 0) {
        auto x = wholeRials(digitsPiece(t, layout.BAB_TaxPriceSP, layout.BAB_TaxPriceLen));
        if (!x)
            return std::nullopt;
        v.tax = *x;
    }
    return v;
}
