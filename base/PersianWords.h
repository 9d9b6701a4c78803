#pragma once

// Numbers, amounts and Solar dates in Persian words, and thousands grouping, for printed amounts and
// cheques. The texts are the system's own: Arabic yeh and keheh as the printed forms have always had
// them.

#include "Currency.h"

#include <QString>

#include <stdexcept>

// A digit group or date part that is not a number, or a number the words cannot say.
class PersianWordsError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// Words of 0..999; empty for 0. Throws PersianWordsError outside 0..999.
QString ThreeDigitsToPersianWords(int value);

// Words of a text of decimal digits (at most fifteen, "تریليون" the largest scale word). A text of
// zeros gives "صفر". The words of a number whose last three digits are not all zero end with one blank,
// which printed amounts have always carried; callers that join words trim it. Throws PersianWordsError
// for any character other than 0-9 and for more than fifteen digits.
QString NumberToPersianWords(const QString& digits);

// NumberToPersianWords of a whole, non-negative amount; throws PersianWordsError for a fraction or a
// negative amount.
QString AmountToPersianWords(Currency amount);

// A Solar date "yyyy/mm/dd" in words, day first: "سوم مرداد يک هزار و چهارصد و دو". Unpadded parts are
// accepted. Throws PersianWordsError when the text has no two "/", a part is no number or the month is
// outside 1..12.
QString DateToPersianWords(const QString& solarDate);

// "," before every fourth, seventh... character counted from the right; the text is taken as plain
// characters (callers pass the digits of whole amounts).
QString InsertThousandSeparators(const QString& text);

// The amount with its whole part grouped by ",": "1,234,567", "-1,000", "1,234.5".
QString CurrToGroupedStr(Currency amount);
