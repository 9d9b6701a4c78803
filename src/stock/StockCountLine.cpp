#include "StockCountLine.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

// A number as the code and weight boxes take it: digits with an optional sign and one decimal point.
bool countNumberText(const QString& text, double* value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || text.contains(u'e', Qt::CaseInsensitive))
        return false;
    if (value)
        *value = v;
    return true;
}

} // namespace

CountLine CheckCountLine(const QString& text, bool pdtReader)
{
    CountLine line;
    for (const QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'#' && c != u'-' && c != u'.') {
            line.refusal = u"کاراکتر نا معتبر در کد کالا"_s;
            return line;
        }
    const qsizetype hashes = text.count(u'#');
    if (hashes >= 2) {
        line.refusal = u"بیش از یک علامت # در کد کالا"_s;
        return line;
    }
    if (hashes == 1) {
        const qsizetype at = text.indexOf(u'#');
        line.code = text.left(at);
        line.withQty = true;
        if (!countNumberText(line.code, nullptr)) {
            line.refusal = u"کد کالا اشتباه است"_s;
            return line;
        }
        if (!countNumberText(text.mid(at + 1), &line.qty)) {
            line.refusal = u"وزن کالا اشتباه است"_s;
            return line;
        }
        return line;
    }
    line.code = text;
    if (pdtReader)
        line.refusal = u"وزن کالا وارد نشده است"_s;
    return line;
}

} // namespace stock
