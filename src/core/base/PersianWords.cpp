/*
 * Spells whole numbers, amounts and Solar dates in Persian words, and groups digits with commas.
 * Numbers are handled as text: NumberToPersianWords cuts the digits into groups of three,
 * ThreeDigitsToPersianWords words one group from the tables, and the group's scale word follows.
 * Amounts and date parts go through the same path after checks of their own. Input that cannot be
 * worded ends in a PersianWordsError, so callers get either the full words or an exception.
 */
#include "PersianWords.h"

#include <array>

namespace
{

// Both blanks belong to the joiner. Parts are appended with it behind them, and one chop of its
// length takes the last one off.
const QString kAnd = QStringLiteral(" و ");

const std::array<QString, 10>& units()
{
    static const std::array<QString, 10> t = {
        QStringLiteral("صفر"),  QStringLiteral("يک"),  QStringLiteral("دو"), QStringLiteral("سه"),
        QStringLiteral("چهار"), QStringLiteral("پنج"), QStringLiteral("شش"), QStringLiteral("هفت"),
        QStringLiteral("هشت"),  QStringLiteral("نه"),
    };
    return t;
}

const std::array<QString, 10>& tenToNineteen()
{
    static const std::array<QString, 10> t = {
        QStringLiteral("ده"),     QStringLiteral("يازده"),  QStringLiteral("دوازده"), QStringLiteral("سيزده"),
        QStringLiteral("چهارده"), QStringLiteral("پانزده"), QStringLiteral("شانزده"), QStringLiteral("هفده"),
        QStringLiteral("هجده"),   QStringLiteral("نوزده"),
    };
    return t;
}

const std::array<QString, 10>& tens()
{
    // Entries 0 and 1 only keep the index equal to the tens digit; 10 to 19 are worded by
    // tenToNineteen().
    static const std::array<QString, 10> t = {
        QString(),
        QString(),
        QStringLiteral("بيست"),
        QStringLiteral("سي"),
        QStringLiteral("چهل"),
        QStringLiteral("پنجاه"),
        QStringLiteral("شصت"),
        QStringLiteral("هفتاد"),
        QStringLiteral("هشتاد"),
        QStringLiteral("نود"),
    };
    return t;
}

const std::array<QString, 10>& hundreds()
{
    static const std::array<QString, 10> t = {
        QString(),
        QStringLiteral("يکصد"),
        QStringLiteral("دويست"),
        QStringLiteral("سيصد"),
        QStringLiteral("چهارصد"),
        QStringLiteral("پانصد"),
        QStringLiteral("ششصد"),
        QStringLiteral("هفتصد"),
        QStringLiteral("هشتصد"),
        QStringLiteral("نهصد"),
    };
    return t;
}

// By group of three digits counted from the right.
const std::array<QString, 5>& scales()
{
    // Five entries limit a number to fifteen digits. The lowest group has no scale word.
    static const std::array<QString, 5> t = {
        QString(),
        QStringLiteral("هزار"),
        QStringLiteral("ميليون"),
        QStringLiteral("ميليارد"),
        QStringLiteral("تریليون"),
    };
    return t;
}

// Month names of dates in words (not the tatweel forms of the calendar).
const std::array<QString, 12>& monthNames()
{
    static const std::array<QString, 12> t = {
        QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"),
        QStringLiteral("تير"),     QStringLiteral("مرداد"),    QStringLiteral("شهريور"),
        QStringLiteral("مهر"),     QStringLiteral("ابان"),     QStringLiteral("آذر"),
        QStringLiteral("دي"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند"),
    };
    return t;
}

// Only the ASCII digits pass. An empty text passes too, so a caller that needs a number must test
// for emptiness itself.
bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

[[noreturn]] void fail(const QString& why)
{
    throw PersianWordsError(why.toStdString());
}

// A date part as a number; the words of a date never carry the amounts' trailing blank.
QString partWords(const QString& part)
{
    // Without the emptiness test a date like "/5/12" would come out with no year.
    if (part.isEmpty() || !allDigits(part))
        fail(QStringLiteral("'%1' is not a number").arg(part));
    return NumberToPersianWords(part).trimmed();
}

} // namespace

// Words 0 to 999, where 0 gives an empty text. For 345 the words for 300, 40 and 5 are each added
// with the joiner, then the last joiner is chopped.
QString ThreeDigitsToPersianWords(int value)
{
    if (value < 0 || value > 999)
        fail(QStringLiteral("%1 is not a number of three digits").arg(value));
    QString out;
    const int h = value / 100;
    if (h > 0)
        out += hundreds()[h] + kAnd;
    const int r = value % 100;
    // 10 to 19 are single words, so they end the text here. The joiner after the hundreds must
    // stay, and there is none at the end to chop.
    if (r >= 10 && r <= 19)
        return out + tenToNineteen()[r - 10];
    const int t = r / 10;
    if (t > 0)
        out += tens()[t] + kAnd;
    const int u = r % 10;
    if (u > 0)
        out += units()[u] + kAnd;
    out.chop(kAnd.size());
    return out;
}

// An empty text gives an empty result. When the last group is not zero the result ends in a blank,
// because its scale word is empty: "12" ends in one, "1000" does not.
QString NumberToPersianWords(const QString& digits)
{
    if (!allDigits(digits))
        fail(QStringLiteral("'%1' is not a text of digits").arg(digits));
    QString padded = digits;
    // Leading zeros must not count towards the limit on groups. One digit is kept, so "000"
    // becomes "0" and "007" becomes "7".
    while (padded.size() > 1 && padded.startsWith(u'0'))
        padded.remove(0, 1);
    if (padded.isEmpty())
        return {};
    if (padded == u"0")
        return units()[0];
    const qsizetype groups = (padded.size() + 2) / 3;
    if (groups > qsizetype(scales().size()))
        fail(QStringLiteral("'%1' has more digits than the words can say").arg(digits));
    // Padding makes the cuts fall on whole groups: "12345" has two, becomes "012345" and is read
    // as 12 thousands and 345.
    padded = padded.rightJustified(groups * 3, u'0');
    QString out;
    for (qsizetype i = 0; i < groups; ++i) {
        const int v = padded.mid(i * 3, 3).toInt();
        // A zero group is skipped along with its scale word: "1000005" is worded as one million
        // and five, with no thousands.
        if (v > 0)
            out += ThreeDigitsToPersianWords(v) + u' ' + scales()[groups - 1 - i] + kAnd;
    }
    out.chop(kAnd.size());
    return out;
}

QString AmountToPersianWords(Currency amount)
{
    if (amount.isNegative())
        fail(QStringLiteral("%1 is negative: amounts in words have no sign").arg(amount.toString()));
    // The raw value counts fractions of 1/Scale, so a remainder means a fractional part, which the
    // words cannot express.
    if (amount.raw() % Currency::Scale != 0)
        fail(QStringLiteral("%1 is not a whole amount").arg(amount.toString()));
    return NumberToPersianWords(amount.toString());
}

QString DateToPersianWords(const QString& solarDate)
{
    const QStringList parts = solarDate.split(u'/');
    if (parts.size() != 3)
        fail(QStringLiteral("'%1' is not a date written year/month/day").arg(solarDate));
    const QString& dayText = parts[2];
    const QString year = partWords(parts[0]);
    if (parts[1].isEmpty() || !allDigits(parts[1]))
        fail(QStringLiteral("'%1' is not a month number").arg(parts[1]));
    const int month = parts[1].toInt();
    // toInt() gives 0 for a number too large for an int, so this range check refuses that as well.
    if (month < 1 || month > 12)
        fail(QStringLiteral("%1 is not a month").arg(parts[1]));
    // The ordinal ending: "م", and " ام" after thirty ("سي ام"); "سهم" is spoken "سوم". The year's
    // words are cardinal and keep their "سه".
    const QString day = partWords(dayText) + (dayText == u"30" ? QStringLiteral(" ام") : QStringLiteral("م"));
    QString out = day + u' ' + monthNames()[month - 1] + u' ' + year;
    // The day stands first in the text, so a match that starts within its length belongs to the
    // day. Both 3 and 23 end this way.
    const qsizetype third = out.indexOf(QStringLiteral("سهم"));
    if (third >= 0 && third < day.size())
        out.replace(third, 3, QStringLiteral("سوم"));
    return out;
}

QString InsertThousandSeparators(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 3);
    int counted = 0;
    // Walks from the right, putting a comma before every further group of three: "1234567" becomes
    // "1,234,567". The test for 0 keeps a comma off the right end.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (counted > 0 && counted % 3 == 0)
            out.prepend(u',');
        out.prepend(text[i]);
        ++counted;
    }
    return out;
}

QString CurrToGroupedStr(Currency amount)
{
    return amount.formatGrouped();
}
