/*
 * Builds and takes apart goods codes and works out the next free number, barcode or technical code
 * from values the caller passes in. Nothing here reads the database or keeps state, so a proposal
 * is only as fresh as the numbers handed over. Unusable input is answered by a return value, such
 * as an empty text, nullopt or -1.
 */
#include "GoodsCodes.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace
{

// Accepts ASCII digits only; QChar::isDigit would also pass Persian and Arabic ones, which the
// arithmetic on u'0' below could not read.
bool allDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Adds one to a run of decimal digits of any length (technical codes may be longer than 64 bits).
QString incrementDigits(QString digits)
{
    // Trailing nines turn to 0 and carry left: 199 becomes 200, while 99 runs off the front and
    // becomes 100.
    int i = digits.size() - 1;
    while (i >= 0 && digits[i] == u'9')
        digits[i--] = u'0';
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}

} // namespace

QString serialText(qint64 serial)
{
    return u"%1"_s.arg(serial, 8, 10, QLatin1Char('0'));
}

QString kalaCodePrefix(const QString& section)
{
    if (section.size() != 5 || !allDigits(section))
        return {};
    return section.left(2) + u'-' + section.mid(2) + u'-';
}

QString kalaCode(const QString& section, qint64 serial)
{
    const QString prefix = kalaCodePrefix(section);
    if (prefix.isEmpty() || serial < 1 || serial > kLastKalaSerial)
        return {};
    return prefix + serialText(serial);
}

QString sectionOfKalaCode(const QString& code)
{
    if (code.size() < 6)
        return {};
    return code.left(2) + code.mid(3, 3);
}

QString groupOfKalaCode(const QString& code)
{
    return code.size() < 2 ? QString() : code.left(2);
}

QString kalaCodeMask(const QString& section)
{
    static const QString serial = uR"(\d\d\d\d\d\d\d\d)"_s;
    const QString prefix = kalaCodePrefix(section);
    return prefix.isEmpty() ? uR"(\d\d-\d\d\d-)"_s + serial : prefix + serial;
}

bool isCompleteKalaCode(const QString& code)
{
    return code.size() == kKalaCodeLength;
}

std::optional<qint64> nextFreeNumber(std::vector<qint64> used, qint64 first, qint64 last)
{
    if (first > last)
        return std::nullopt;
    // Has to come before the maximum is read: for 10 to 99 a stray 120 would otherwise look as if
    // the range's end were taken.
    used.erase(std::remove_if(used.begin(), used.end(), [&](qint64 n) { return n < first || n > last; }),
               used.end());
    if (used.empty())
        return first;
    std::sort(used.begin(), used.end());
    // The scan for a hole steps once per entry, so a duplicate would look like a hole: 1, 1, 2
    // would answer 2, a used number.
    used.erase(std::unique(used.begin(), used.end()), used.end());
    if (used.back() < last)
        return used.back() + 1;
    // The range's end is taken: the first hole from the bottom.
    qint64 expected = first;
    // For 10 to 99 with 10, 11, 13 and 99 used, the entry 13 meets the expected 12, and 12 is the
    // answer.
    for (qint64 n : used) {
        if (n != expected)
            return expected;
        ++expected;
    }
    return std::nullopt;
}

int ean13CheckDigit(const QString& twelveDigits)
{
    if (twelveDigits.size() != 12 || !allDigits(twelveDigits))
        return -1;
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelveDigits[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    // The sum is at most 54 + 162 = 216, so the subtraction stays positive. For 400000000001 it is
    // 4 + 3 = 7, and 993 gives check digit 3.
    return (1000 - sum) % 10;
}

QString proposeBarcode(const QString& makerCode, const QString& greatestBarcode)
{
    if (makerCode.size() != 8 || !allDigits(makerCode))
        return {};
    QString twelve;
    if (greatestBarcode.isEmpty()) {
        twelve = makerCode + u"0001"_s;
    } else {
        const QStringView serial = QStringView(greatestBarcode).mid(8, 4);
        if (greatestBarcode.size() < 12 || !allDigits(greatestBarcode.left(8)) || !allDigits(serial))
            return {};
        const int next = serial.toInt() + 1;
        if (next > 9999)
            return {};
        // 123456780041 becomes 123456780042, to which the last line adds the check digit 4.
        twelve = greatestBarcode.left(8) + u"%1"_s.arg(next, 4, 10, QLatin1Char('0'));
    }
    return twelve + QString::number(ean13CheckDigit(twelve));
}

bool isNumericText(const QString& text)
{
    if (text.isEmpty() || text.count(u'.') > 1)
        return false;
    bool digit = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c != u'.')
            return false;
    }
    return digit;
}

QString proposeCodeFani(const QString& greatestCodeFani)
{
    const QString text = greatestCodeFani.trimmed();
    if (!isNumericText(text))
        return u"10001"_s;
    // The number plus one as the number's own text would show it: no leading zeros, no trailing
    // fraction zeros, no bare point.
    QString whole = text.section(u'.', 0, 0);
    QString fraction = text.contains(u'.') ? text.section(u'.', 1) : QString();
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = u"0"_s;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    // By here 007.50 has become 7 and 5, giving 8.5; .5 has become 0 and 5, giving 1.5.
    const QString next = incrementDigits(whole);
    return fraction.isEmpty() ? next : next + u'.' + fraction;
}

double unitRatio(double nuInBox)
{
    if (nuInBox == 0)
        return 0;
    return std::round(1000.0 / nuInBox) / 1000.0;
}

} // namespace server::goods
