/*
 * Works out what a money voucher says and whether it may be issued, from plain values alone. The
 * wording of the two directions sits in one table that residVajhDirection picks from. Balances are
 * computed as signed differences and handed back as a side with an unsigned amount. Each check
 * returns a problem code that a separate function turns into the message, so a caller can test
 * first and decide later whether to speak. Nothing but constants is shared, so the functions can
 * be called in any order.
 */
#include "MoneyVoucherRules.h"

#include "base/SolarDate.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace payments
{

namespace
{

// The order of the rows matters: residVajhDirection picks them by position, receipt first and
// payment second, without looking at `kind`. Within a row `kindItems` and `kinds` run in parallel,
// so the third item of a receipt belongs to u'2'.
const ResidVajhDirection kDirections[] = {
    {R_DV,
     "ثبت دريافت وجه",
     "مشخصات پرداخت کننده:",
     "پرداخت کننده  Ctrl+F3",
     "پرداخت کننده",
     "انتخاب نوع وجه دريافتي :",
     "وجــــه نـــــقد|وجه مدتي (چک) |عودت اسناد پرداختي|کسر از کارت",
     "تخفيف در هنگام دريافت وجه (F7):",
     "مبلغ نهايي که از حساب شخص کسر مي شود :",
     "مبلغ خالص وجه دريافتي :",
     "عودت اسناد پرداختي",
     "دريافت به",
     "New_TmpH_Daryaft_Vajh;1",
     "دريافت وجه",
     "Acc_Bestan",
     "Acc_Bedeh",
     171310,
     {u'0', u'1', u'2', u'4'}},
    {R_PV,
     "ثبت پرداخت وجه",
     "مشخصات دريافت کننده:",
     "دريافت کننده  Ctrl+F3",
     "دريافت کننده",
     "انتخاب نوع وجه پرداختي :",
     "وجــــه نـــــقد|وجه مدتي (چک) |عودت اسناد دريافتي|واگذاري اسناد دريافتي",
     "تخفيف در هنگام پرداخت وجه (F7):",
     "مبلغ نهايي که به حساب شخص اضافه مي شود :",
     "مبلغ خالص وجه پرداختي :",
     "عودت اسناد دريافتي",
     "پرداخت از",
     "New_TmpH_Pardakhte_Vajh;1",
     "پرداخت وجه",
     "Acc_Bedeh",
     "Acc_Bestan",
     171311,
     {u'0', u'1', u'2', u'3'}},
};

const QString kDebtor = u"بد"_s;
const QString kCreditor = u"بس"_s;

// ASCII digits only; QChar::isDigit would let Persian digits through as well. Empty text fails,
// which is how a lone "-" is refused in CheckVoucherNumberText.
bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

Currency abs(Currency c)
{
    return c.isNegative() ? -c : c;
}

// The side of a difference d that is positive on `positiveSide`.
SideBalance sideOf(Currency d, const QString& positiveSide, const QString& negativeSide)
{
    // Zero belongs to neither side. Otherwise the sign moves into the side and the amount stays
    // unsigned.
    if (d.isZero())
        return {QString(), Currency()};
    return {d.isNegative() ? negativeSide : positiveSide, abs(d)};
}

} // namespace

const ResidVajhDirection& residVajhDirection(Type_ResidVajh kind)
{
    // Any kind other than R_PV gets the receipt row, so the index stays inside the table.
    return kDirections[kind == R_PV ? 1 : 0];
}

QStringList kindItemsOf(const ResidVajhDirection& d)
{
    return QString::fromUtf8(d.kindItems).split(u'|');
}

// Debit 500 and credit 700 differ by -200, which comes back as kCreditor with 200.
SideBalance BalanceOfSums(Currency debit, Currency credit)
{
    return sideOf(debit - credit, kDebtor, kCreditor);
}

// Only a total that works against the current side can cross zero, so only that case goes through
// sideOf: a debtor of 300 who pays 500 leaves -200, a creditor of 200. A settled party, whose side
// is empty, falls through to the debtor's formula with amount 0.
SideBalance FinalBalance(Type_ResidVajh kind, const SideBalance& current, Currency total)
{
    // A receipt lowers what the party owes (or adds to what the outlet owes it); a payment the reverse.
    if (kind == R_DV) {
        if (current.side == kCreditor)
            return {kCreditor, current.amount + total};
        return sideOf(current.amount - total, kDebtor, kCreditor);
    }
    if (current.side == kCreditor)
        return sideOf(current.amount - total, kCreditor, kDebtor);
    return {kDebtor, current.amount + total};
}

// The minus is split off first so that "-5" is reported as NotPositive with -5 rather than as no
// number. "0" is NotPositive too, while "5.5" and "2147483648" are NotANumber.
NumberCheck CheckVoucherNumberText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {NumberProblem::Empty, 0};
    const bool negative = t.startsWith(u'-');
    const QString digits = negative ? t.mid(1) : t;
    bool ok = false;
    // toLongLong accepts a leading plus, so the text itself is still checked below; `ok` covers
    // digits that overflow 64 bits.
    const qint64 n = digits.toLongLong(&ok);
    // Digits only (no sign, point or blank inside), and the number parameter is a 32-bit integer.
    if (!allDigits(digits) || !ok || n > std::numeric_limits<qint32>::max())
        return {NumberProblem::NotANumber, 0};
    if (negative || n <= 0)
        return {NumberProblem::NotPositive, negative ? -n : n};
    return {NumberProblem::None, n};
}

QString NumberProblemText(NumberProblem problem)
{
    switch (problem) {
    case NumberProblem::None:
        return {};
    case NumberProblem::Empty:
        return u"لطفا\" شماره رسيد وجه را وارد نماييد"_s;
    case NumberProblem::NotANumber:
        return u"لطفا از یک عدد منطقی استفاده نمایید\r\nاین عدد نمی توان بیش از سی و دو میلیارد باشد"_s;
    case NumberProblem::NotPositive:
        return u"همينطوريش هم دو ميليارد و خرده اي شماره رسيد وجه مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره کوچکتر از صفر بشين"_s;
    }
    return {};
}

// Reports the first problem found, and converts the text only once it is known to be valid. The
// year's bounds compare calendar days, so both the first and the last day are accepted whatever
// the hour; an invalid bound is not checked.
DateProblem CheckVoucherDate(const QString& solarText, const QDateTime& now, const QDateTime& yearBegin,
                             const QDateTime& yearEnd, bool futureAccepted)
{
    if (!IsValidSolarDate(solarText.trimmed()))
        return DateProblem::Invalid;
    const QDateTime date = SolarStrToDate(solarText.trimmed());
    if (!futureAccepted && date > now.addDays(2))
        return DateProblem::Future;
    if (yearBegin.isValid() && date.date() < yearBegin.date())
        return DateProblem::BeforeYear;
    if (yearEnd.isValid() && date.date() > yearEnd.date())
        return DateProblem::AfterYear;
    return DateProblem::None;
}

QString DateProblemText(DateProblem problem)
{
    switch (problem) {
    case DateProblem::None:
        return {};
    case DateProblem::Invalid:
        return u"تاريخ را بصورت صحيح وارد نمائيد"_s;
    case DateProblem::Future:
        return u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s;
    case DateProblem::BeforeYear:
        return u"تاريخ رسيد وجه نميتوان قبل از تاريخ شروع سال مالي باشد"_s;
    case DateProblem::AfterYear:
        return u"تاريخ رسيد وجه نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s;
    }
    return {};
}

QString CashAutoDescription(Type_ResidVajh kind, const QString& partyName, const QString& depositNumber,
                            const QString& solarDate, const QString& accountName)
{
    const QString number = depositNumber.trimmed();
    // Begins with a space so that it can follow the name directly; the variants without a name
    // trim it away.
    const QString datePart = number.isEmpty()
                                 ? u" "_s + u"در تاريخ ("_s + solarDate + u")"_s
                                 : u" طي فيش {"_s + number + u"} در تاريخ ("_s + solarDate + u")"_s;
    const QString name = partyName.trimmed();
    if (kind == R_DV) {
        if (!name.isEmpty())
            return u"دريافت از "_s + name + datePart + u" به "_s + accountName;
        return (datePart + u" دريافت به "_s + accountName).trimmed();
    }
    if (!name.isEmpty())
        return u"پرداخت به "_s + name + datePart + u" از "_s + accountName;
    return (datePart + u" پرداخت از "_s + accountName).trimmed();
}

QString ChequeAutoDescription(const QString& number, const QString& solarDate, qint64 endorsement)
{
    QString text = u"چ "_s + u"ش [ "_s + number + u" ] به تاريخ ("_s + solarDate + u")"_s;
    if (endorsement > 0)
        text += u" - پشت نويس "_s + QString::number(endorsement);
    return text;
}

// "7" gives "8", "99" gives "100" and "AB009" gives "AB010": the tail is padded back to three
// digits so the leading zeros survive.
QString NextChequeNumber(const QString& number)
{
    if (number.size() < 3 && allDigits(number))
        return QString::number(number.toLongLong() + 1);
    const QString tail = number.right(3);
    if (number.size() < 3 || !allDigits(tail))
        return {};
    return number.left(number.size() - 3) + QString::number(tail.toInt() + 1).rightJustified(3, u'0');
}

// Text that is not a valid date comes back unchanged. 1402/06/31 becomes 1402/07/30, because the
// seventh month has 30 days, and month 12 rolls over to month 1 of the next year.
QString NextSolarMonth(const QString& solarDate)
{
    quint16 y = 0, m = 0, d = 0;
    if (!SplitDateText(solarDate.trimmed(), y, m, d) || !IsValidDateIn(CalendarKind::Solar, y, m, d))
        return solarDate;
    if (++m > 12) {
        m = 1;
        ++y;
    }
    d = std::min(d, DaysInMonthOf(CalendarKind::Solar, y, m));
    return u"%1/%2/%3"_s.arg(y, 4, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0'));
}

Currency TimesThousand(Currency amount)
{
    return amount * 1000;
}

// "1,250,000" is read as 1250000. Text that cannot be parsed gives zero, the same as an empty
// field.
Currency AmountOfText(const QString& text)
{
    const QString t = text.trimmed().remove(u',');
    if (t.isEmpty())
        return {};
    return Currency::parse(t).value_or(Currency());
}

} // namespace payments
