#pragma once

// The arithmetic of the value-added tax declaration: a season's period of a Solar year and the tax of an
// amount at a rate.

#include "base/Currency.h"

#include <QString>

#include <optional>

namespace finreports
{

struct DeclarationPeriod {
    QString from; // Solar "yyyy/mm/dd"
    QString to;
};

// The season (0 spring ... 3 winter) of the year typed: winter ends on the 30th of the last month in a
// Solar leap year, the 29th otherwise. Nothing when the text is not a year (a whole number 1..9999).
std::optional<DeclarationPeriod> declarationPeriod(const QString& yearText, int season);

// amount × rate / 100 to the whole unit, a half going to the even unit.
Currency declarationTax(Currency amount, double rate);

// "سال عملکرد را درست وارد کنيد"
QString DeclarationYearText();

} // namespace finreports
