/*
 * Turns digits, whole amounts and Solar dates into Persian words, and groups digits with commas.
 * Amounts and date parts both pass through NumberToPersianWords, which cuts the digits into groups
 * of three, has ThreeDigitsToPersianWords word each non-zero group and adds the scale word. Pieces
 * are appended with the joining word behind them, and the surplus one is chopped off at the end.
 * Input that cannot be worded leaves through fail as a PersianWordsError.
 */
#include "PersianWords.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kAnd = u" و "_s;

const std::array<QString, 10>& units()
{
    static const std::array<QString, 10> t = {
        u"صفر"_s, u"يک"_s, u"دو"_s, u"سه"_s, u"چهار"_s, u"پنج"_s, u"شش"_s, u"هفت"_s, u"هشت"_s, u"نه"_s,
    };
    return t;
}

const std::array<QString, 10>& tenToNineteen()
{
    static const std::array<QString, 10> t = {
        u"ده"_s,     u"يازده"_s,  u"دوازده"_s, u"سيزده"_s, u"چهارده"_s,
        u"پانزده"_s, u"شانزده"_s, u"هفده"_s,   u"هجده"_s,  u"نوزده"_s,
    };
    return t;
}

const std::array<QString, 10>& tens()
{
    // Slots 0 and 1 are never read: a zero ten adds no word, and 10 to 19 come whole from
    // tenToNineteen.
    static const std::array<QString, 10> t = {
        QString(),  QString(), u"بيست"_s,  u"سي"_s,    u"چهل"_s,
        u"پنجاه"_s, u"شصت"_s,  u"هفتاد"_s, u"هشتاد"_s, u"نود"_s,
    };
    return t;
}

const std::array<QString, 10>& hundreds()
{
    static const std::array<QString, 10> t = {
        QString(),  u"يکصد"_s, u"دويست"_s, u"سيصد"_s,  u"چهارصد"_s,
        u"پانصد"_s, u"ششصد"_s, u"هفتصد"_s, u"هشتصد"_s, u"نهصد"_s,
    };
    return t;
}

// By group of three digits counted from the right.
const std::array<QString, 5>& scales()
{
    static const std::array<QString, 5> t = {
        QString(), u"هزار"_s, u"ميليون"_s, u"ميليارد"_s, u"تریليون"_s,
    };
    return t;
}

// Month names of dates in words (not the tatweel forms of the calendar).
const std::array<QString, 12>& monthNames()
{
    static const std::array<QString, 12> t = {
        u"فروردين"_s, u"ارديبهشت"_s, u"خرداد"_s, u"تير"_s, u"مرداد"_s, u"شهريور"_s,
        u"مهر"_s,     u"ابان"_s,     u"آذر"_s,   u"دي"_s,  u"بهمن"_s,  u"اسفند"_s,
    };
    return t;
}

// True for an empty text as well, so callers for whom a missing part is an error test isEmpty
// first. Only the Latin digits 0-9 count.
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
    if (part.isEmpty() || !allDigits(part))
        fail(u"'%1' is not a number"_s.arg(part));
    return NumberToPersianWords(part).trimmed();
}

} // namespace

QString ThreeDigitsToPersianWords(int value)
{
    if (value < 0 || value > 999)
        fail(u"%1 is not a number of three digits"_s.arg(value));
    QString out;
    const int h = value / 100;
    if (h > 0)
        out += hundreds()[h] + kAnd;
    const int r = value % 100;
    // 10 to 19 are one word and end the number, so this returns before there is a joining word to
    // cut: 115 is "يکصد و " plus "پانزده".
    if (r >= 10 && r <= 19)
        return out + tenToNineteen()[r - 10];
    const int t = r / 10;
    if (t > 0)
        out += tens()[t] + kAnd;
    const int u = r % 10;
    if (u > 0)
        out += units()[u] + kAnd;
    // For 0 nothing was appended, and chopping an empty text leaves it empty.
    out.chop(kAnd.size());
    return out;
}

QString NumberToPersianWords(const QString& digits)
{
    if (!allDigits(digits))
        fail(u"'%1' is not a text of digits"_s.arg(digits));
    QString padded = digits;
    while (padded.size() > 1 && padded.startsWith(u'0'))
        padded.remove(0, 1);
    if (padded.isEmpty())
        return {};
    if (padded == u"0")
        return units()[0];
    // 1402 has four digits, so (4 + 2) / 3 = 2 groups; it is padded to "001402" and read as 1
    // thousand and 402.
    const qsizetype groups = (padded.size() + 2) / 3;
    if (groups > qsizetype(scales().size()))
        fail(u"'%1' has more digits than the words can say"_s.arg(digits));
    padded = padded.rightJustified(groups * 3, u'0');
    QString out;
    for (qsizetype i = 0; i < groups; ++i) {
        // A group of zeros is skipped together with its scale word. The last group's scale word is
        // empty but the blank before it stays, which is the trailing blank of the result.
        const int v = padded.mid(i * 3, 3).toInt();
        if (v > 0)
            out += ThreeDigitsToPersianWords(v) + u' ' + scales()[groups - 1 - i] + kAnd;
    }
    out.chop(kAnd.size());
    return out;
}

QString AmountToPersianWords(Currency amount)
{
    if (amount.isNegative())
        fail(u"%1 is negative: amounts in words have no sign"_s.arg(amount.toString()));
    if (amount.raw() % Currency::Scale != 0)
        fail(u"%1 is not a whole amount"_s.arg(amount.toString()));
    return NumberToPersianWords(amount.toString());
}

QString DateToPersianWords(const QString& solarDate)
{
    const QStringList parts = solarDate.split(u'/');
    if (parts.size() != 3)
        fail(u"'%1' is not a date written year/month/day"_s.arg(solarDate));
    const QString& dayText = parts[2];
    const QString year = partWords(parts[0]);
    if (parts[1].isEmpty() || !allDigits(parts[1]))
        fail(u"'%1' is not a month number"_s.arg(parts[1]));
    // toInt gives 0 for digits too long for an int, and the range test then refuses them.
    const int month = parts[1].toInt();
    if (month < 1 || month > 12)
        fail(u"%1 is not a month"_s.arg(parts[1]));
    // The ordinal ending: "م", and " ام" after thirty ("سي ام"); "سهم" is spoken "سوم". The year's
    // words are cardinal and keep their "سه".
    const QString day = partWords(dayText) + (dayText == u"30" ? u" ام"_s : u"م"_s);
    QString out = day + u' ' + monthNames()[month - 1] + u' ' + year;
    // The replacement must fall inside the day's words, which come first: day 23 gives "بيست و
    // سهم" and becomes "بيست و سوم".
    const qsizetype third = out.indexOf(u"سهم"_s);
    if (third >= 0 && third < day.size())
        out.replace(third, 3, u"سوم"_s);
    return out;
}

QString InsertThousandSeparators(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 3);
    int counted = 0;
    // The comma goes in only when one more character follows, so "123" stays bare and "1234"
    // becomes "1,234".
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
