#include "DeclarationRules.h"

#include "base/SolarDate.h"

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

std::optional<DeclarationPeriod> declarationPeriod(const QString& yearText, int season)
{
    bool ok = false;
    const int year = yearText.trimmed().toInt(&ok);
    if (!ok || year < 1 || year > 9999 || season < 0 || season > 3)
        return std::nullopt;
    const QString y = u"%1"_s.arg(year, 4, 10, QLatin1Char('0'));
    static const char* const kStarts[] = {"/01/01", "/04/01", "/07/01", "/10/01"};
    static const char* const kEnds[] = {"/03/31", "/06/31", "/09/30", nullptr};
    const QString end =
        season == 3 ? (IsLeapInCalendar(CalendarKind::Solar, quint16(year)) ? u"/12/30"_s : u"/12/29"_s)
                    : QString::fromLatin1(kEnds[season]);
    return DeclarationPeriod{y + QString::fromLatin1(kStarts[season]), y + end};
}

Currency declarationTax(Currency amount, double rate)
{
    // The amounts are whole and the rate has one decimal, so amount × rate / 100 is exact at the
    // ten-thousandth: only the last step rounds.
    return amount.multiplied(rate / 100.0, Rounding::HalfEven).round(0, Rounding::HalfEven);
}

QString DeclarationYearText()
{
    return u"سال عملکرد را درست وارد کنيد"_s;
}

} // namespace finreports
