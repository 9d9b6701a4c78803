#include "DueDateAverage.h"

#include "SolarDate.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// q = a / b to the nearest whole number, a half to the even neighbour; b > 0.
qint64 quotientHalfEven(qint64 a, qint64 b)
{
    qint64 q = a / b;
    const qint64 r = a % b;
    if (r == 0)
        return q;
    // Compare twice the remainder's magnitude with the divisor without overflow.
    const quint64 rm = r < 0 ? 0 - quint64(r) : quint64(r);
    const quint64 twice = rm * 2;
    const bool negative = r < 0;
    if (twice > quint64(b) || (twice == quint64(b) && (q % 2) != 0))
        q += negative ? -1 : 1;
    return q;
}

} // namespace

DueDateAverage AverageDueDate(const QVector<DatedAmount>& amounts, const QString& baseDate,
                              const QString& emptyDate)
{
    DueDateAverage out;
    out.date = emptyDate;
    if (!IsValidSolarDate(baseDate.trimmed()))
        return out;
    const QDate base = SolarStrToDate(baseDate).date();
    for (const DatedAmount& a : amounts) {
        if (!IsValidSolarDate(a.date.trimmed()))
            continue;
        // Whole days between the two days, negative when the line falls before the base.
        const qint64 d = base.daysTo(SolarStrToDate(a.date).date());
        out.weighted += a.amount * d;
        out.total += a.amount;
        ++out.count;
    }
    if (!out.any()) {
        // A zero total has no average: the result is the empty one.
        out.weighted = out.total = Currency();
        out.count = 0;
        return out;
    }
    qint64 w = out.weighted.raw(), t = out.total.raw();
    if (t < 0) {
        w = -w;
        t = -t;
    }
    out.days = int(quotientHalfEven(w, t));
    out.daysText = QString::number(out.days);
    out.date = DateToSolarStr(base.addDays(out.days));
    return out;
}

QString SolarDatePlusDays(const QString& date, int days)
{
    if (!IsValidSolarDate(date.trimmed()))
        return {};
    return DateToSolarStr(SolarStrToDate(date).date().addDays(days));
}

CreditPeriodSplit SplitByCreditPeriod(const QVector<CreditPeriodLine>& lines, const QString& invoiceDate)
{
    CreditPeriodSplit out;
    for (const CreditPeriodLine& l : lines) {
        if (l.period < 1) {
            out.cash += l.sum;
            continue;
        }
        out.rows.append({SolarDatePlusDays(invoiceDate, l.period), l.sum, l.name});
        out.credit += l.sum;
    }
    return out;
}
