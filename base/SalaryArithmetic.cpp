/*
 * Turns a month's contract, work summary and elements into pay and insurance figures, proposes the
 * salary for a leaving month, and converts posted elements to and from text. computeSalary runs in
 * a fixed order (days, base salary, overtime, elements, insurance, net), and later steps read
 * result fields filled by earlier ones. Money is scaled by ratios of integers, which is why
 * percentages arrive as basis points.
 */
#include "SalaryArithmetic.h"

#include "PayrollArithmetic.h"
#include "SolarDate.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

Currency rounded(Currency amount)
{
    return scaleToRial(amount, 1, 1);
}

Currency sumOf(const std::vector<PostedElement>& elements)
{
    Currency sum;
    for (const PostedElement& e : elements)
        sum += e.value;
    return sum;
}

// The value is rounded before it is scaled: a daily element of 1,000,000 with 24 of 30 days
// subject posts 800,000. A zero element stays in the list. `days` is a divisor, so computeSalary
// passes its corrected month length.
std::vector<PostedElement> posted(const std::vector<SalaryElement>& elements, int daysSubject, int days)
{
    std::vector<PostedElement> out;
    out.reserve(elements.size());
    for (const SalaryElement& e : elements) {
        Currency v = rounded(e.value);
        if (!v.isZero() && e.dailyWork)
            v = scaleToRial(v, daysSubject, days);
        out.push_back({e.agentId, v, e.name.trimmed()});
    }
    return out;
}

} // namespace

int basisPointsOf(double percent)
{
    // Rounds instead of truncating because a binary fraction can land just under the whole number:
    // 0.29 * 100.0 is slightly below 29, and a plain cast would give 28.
    return int(std::llround(percent * 100.0));
}

SalaryFigures computeSalary(const SalaryMonth& m)
{
    SalaryFigures f;
    const int n = m.daysInMonth > 0 ? m.daysInMonth : 30;
    const SalaryContract& c = m.contract;
    const QChar kind = c.kind;
    if (m.work) {
        const SalaryWork& w = *m.work;
        f.dutyDays = n - (w.holidays + w.fridays);
        // Leave, holidays and Fridays are paid days: 22 present, 1 leave, 2 holidays and 4 Fridays
        // in a 31-day month give 29 days subject, against 25 duty days.
        f.daysSubject = w.presentDays + w.leaveDays + w.holidays + w.fridays;
    } else {
        f.dutyDays = n;
        f.daysSubject = n;
    }
    f.hourlyPay = rounded(c.hourly);
    // The monthly day pay is shown to the rial; the base salary multiplies the exact wage / 30.
    if (kind == u'M')
        f.dayPay = scaleToRial(c.wage, 1, kBaseMonthDays);
    else if (kind == u'D')
        f.dayPay = c.wage;

    // The monthly divisor does not follow the month's length, so 31 subject days pay more than the
    // wage. Without a work summary a daily contract is paid for the whole month and an hourly one
    // gets nothing.
    if (kind == u'M')
        f.baseSalary = scaleToRial(c.wage, f.daysSubject, kBaseMonthDays);
    else if (kind == u'D')
        f.baseSalary = scaleToRial(c.wage, m.work ? m.work->presentDays : n, 1);
    else
        f.baseSalary = scaleToRial(c.wage, m.work ? m.work->wholeMinutes : 0, 60);

    if (m.workCounts && m.work) {
        // Minutes in, rials out, at 1.4 times the hourly pay: overtime, holiday work and the deficit alike.
        f.overtime = scaleToRial(f.hourlyPay, qint64(m.work->overtimeMinutes) * 14, 600);
        // 14/600 is 1.4/60 kept in integers: 90 minutes at 100,000 an hour give 210,000. The cast
        // comes before the product, so the multiplication is not done in int.
        f.holidayWork = scaleToRial(f.hourlyPay, qint64(m.work->holidayWorkMinutes) * 14, 600);
        f.deficit = scaleToRial(f.hourlyPay, qint64(m.work->deficitMinutes) * 14, 600);
    }

    for (const SalaryElement& e : m.additions)
        f.fullAdditions += e.value;
    for (const SalaryElement& e : m.deductions)
        f.fullDeductions += e.value;
    // A cleared box zeroes the full total and leaves the posted list empty, so the subject total
    // summed from that list is zero as well.
    if (m.additionsCount)
        f.postedAdditions = posted(m.additions, f.daysSubject, n);
    else
        f.fullAdditions = Currency();
    if (m.deductionsCount)
        f.postedDeductions = posted(m.deductions, f.daysSubject, n);
    else
        f.fullDeductions = Currency();
    f.subjectAdditions = sumOf(f.postedAdditions);
    f.subjectDeductions = sumOf(f.postedDeductions);

    // Insurance.
    int employee = c.employeeBasisPoints;
    int employer = c.employerBasisPoints;
    const Currency b = c.insuranceBase;
    if (!c.insured) {
        employee = 0;
        employer = 0;
    } else if (b.raw() > 0) {
        f.insuranceUnit = kind == u'M' ? scaleToRial(b, 1, n) : b;
    } else {
        f.insuranceUnit = kind == u'H'
                              ? f.hourlyPay
                              : (kind == u'M' ? scaleToRial(c.wage, 1, kBaseMonthDays) : rounded(c.wage));
    }
    if (!m.work)
        f.insuranceUnits = n;
    else
        f.insuranceUnits = kind == u'M' ? f.daysSubject : m.work->presentDays;
    Currency insurable;
    if (m.additionsCount)
        for (const SalaryElement& e : m.additions)
            if (e.insurable)
                insurable += e.value;
    const Currency work = f.overtime + f.holidayWork - f.deficit;
    if (c.insured) {
        const Currency units = scaleToRial(f.insuranceUnit, f.insuranceUnits, 1);
        if (insurable.raw() > 0) {
            // The insurable additions also enter insuranceBase below, so employeeInsurance already
            // contains this amount and net must not subtract it again.
            f.additionsInsurance =
                scaleToRial(insurable, qint64(f.insuranceUnits) * employee, qint64(n) * 10000);
            f.insuranceBase = units + scaleToRial(insurable, f.insuranceUnits, n);
            if (b.raw() == 0)
                f.insuranceBase += work;
        } else {
            // A declared base replaces the pay, so overtime, holiday work and the deficit count
            // toward insurance only when that base is zero.
            f.insuranceBase = b.raw() != 0 ? units : f.baseSalary + work;
        }
    }
    f.employeeInsurance = scaleToRial(f.insuranceBase, employee, 10000);
    f.employerInsurance = scaleToRial(f.insuranceBase, employer, 10000);
    f.net = f.baseSalary + work - f.subjectDeductions + f.subjectAdditions - f.employeeInsurance;
    return f;
}

SettlementProposal settlementProposal(const QString& contractStart, const QString& leavingDate, Currency rate,
                                      bool leavingMonthPaid)
{
    SettlementProposal p;
    const QString s = contractStart.trimmed(), l = leavingDate.trimmed();
    // An invalid date gives zero days and zero salary; the fixed yyyy/mm/dd positions are cut only
    // after this test.
    if (!IsValidSolarDate(s) || !IsValidSolarDate(l))
        return p;
    const int year = l.left(4).toInt(), month = l.mid(5, 2).toInt(), day = l.mid(8, 2).toInt();
    const int days = CalDaysInMonth(CalendarKind::Solar, quint16(year), quint16(month));
    // A paid leaving month proposes nothing, also in the contract's first month: that month's salary
    // would otherwise be proposed a second time.
    if (leavingMonthPaid)
        p.days = 0;
    else if (s.left(7) == l.left(7))
        p.days = day - s.mid(8, 2).toInt() + 1;
    else
        p.days = day;
    // Start day 10 and leaving day 25 of one month count both ends, 16 days. A leaving day before
    // the start day would go negative and is held at zero.
    if (p.days < 0)
        p.days = 0;
    p.salary = scaleToRial(rate, p.days, days);
    return p;
}

QString elementString(const std::vector<PostedElement>& elements)
{
    QString out;
    for (const PostedElement& e : elements)
        out += u'&' + QString::number(e.agentId) + u'|' + QString::number(e.value.truncatedUnits()) + u'|' +
               e.name.trimmed();
    return out;
}

std::optional<std::vector<PostedElement>> parseElementString(const QString& text)
{
    std::vector<PostedElement> out;
    // elementString gives empty text for no elements, so this is a valid empty list and not a
    // failure.
    if (text.isEmpty())
        return out;
    static const QRegularExpression record(u"&(\\d{1,9})\\|(\\d{1,15})\\|"_s);
    QRegularExpressionMatchIterator it = record.globalMatch(text);
    qsizetype expected = 0;
    struct Start {
        qsizetype begin, end;
        int id;
        qint64 value;
    };
    std::vector<Start> starts;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (starts.empty() && match.capturedStart() != expected)
            return std::nullopt; // text before the first record
        starts.push_back({match.capturedStart(), match.capturedEnd(), match.captured(1).toInt(),
                          match.captured(2).toLongLong()});
    }
    if (starts.empty())
        return std::nullopt;
    for (size_t i = 0; i < starts.size(); ++i) {
        // A name runs to the start of the next record: "&5|100|A&B&7|200|C" gives element 5 named
        // A&B and element 7 named C.
        const qsizetype nameEnd = i + 1 < starts.size() ? starts[i + 1].begin : text.size();
        if (starts[i].id <= 0)
            return std::nullopt;
        out.push_back({starts[i].id, Currency::fromUnits(starts[i].value),
                       text.mid(starts[i].end, nameEnd - starts[i].end)});
    }
    return out;
}

} // namespace payroll
