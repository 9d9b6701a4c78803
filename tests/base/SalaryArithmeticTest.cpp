// The month's salary as the posting dialog and the posting procedure compute it, and the element string
// between them.

#include "base/SalaryArithmetic.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace payroll;

namespace
{

// Amounts in these tests are whole rials; a fraction has to be built with Currency::fromRaw, which
// counts ten-thousandths.
Currency salaryRials(qint64 units)
{
    return Currency::fromUnits(units);
}

// A month paid by the monthly wage with no work row: m.work stays empty until a test assigns it,
// and the code then goes by daysInMonth. The hourly rate of 50,000 is there for overtime and
// deficit.
SalaryMonth monthly(qint64 wage, int days = 30)
{
    SalaryMonth m;
    m.contract.kind = u'M';
    m.contract.wage = salaryRials(wage);
    m.contract.hourly = salaryRials(50'000);
    m.daysInMonth = days;
    return m;
}

// Fills in days only. Tests that need overtime, deficit or hours worked set the minutes on the
// returned value.
SalaryWork work(int present, int leave, int fridays, int holidays = 0)
{
    SalaryWork w;
    w.presentDays = present;
    w.leaveDays = leave;
    w.fridays = fridays;
    w.holidays = holidays;
    return w;
}

TEST(SalaryArithmeticTest, BaseSalaryAndMonthlyWorkByKind)
{
    // Holds the month by value, so a block can push a row, change its month and push it again
    // without touching the earlier row.
    struct Case {
        const char* what;
        SalaryMonth month;
        qint64 base, overtime, deficit;
        int daysSubject;
    };
    std::vector<Case> cases;
    {
        // 25 days present, 3 leave days, 2 Fridays of a 30-day month: 30 days of 300,000.
        SalaryMonth m = monthly(9'000'000);
        m.work = work(25, 3, 2);
        cases.push_back({"monthly, the whole month subject", m, 9'000'000, 0, 0, 30});
    }
    {
        // Without a work row the month's own days: 31 days of Mehr... of the first half of the year.
        SalaryMonth m = monthly(9'000'000, 31);
        // The day's pay is the wage over a fixed 30, not over the length of the month: 9,000,000 /
        // 30 x 31 = 9,300,000.
        cases.push_back({"monthly, no work row, 31 days", m, 9'300'000, 0, 0, 31});
    }
    {
        // The day pay stays exact: 10,000,000 / 30 x 29 = 9,666,666.67, rounded once.
        SalaryMonth m = monthly(10'000'000);
        m.work = work(25, 0, 4);
        cases.push_back({"monthly, the day pay kept exact", m, 9'666'667, 0, 0, 29});
    }
    {
        // 90 minutes of overtime and of deficit at 50,000 an hour, factor 1.4: 105,000 each.
        SalaryMonth m = monthly(9'000'000);
        SalaryWork w = work(26, 0, 4);
        w.overtimeMinutes = 90;
        w.deficitMinutes = 90;
        m.work = w;
        cases.push_back({"overtime and deficit", m, 9'000'000, 105'000, 105'000, 30});
        // Switching the monthly work off clears overtime and deficit, but the 30 days subject
        // still come from the work row.
        m.workCounts = false;
        cases.push_back({"monthly work not counted", m, 9'000'000, 0, 0, 30});
    }
    {
        SalaryMonth m = monthly(1'100'000);
        // For this kind the wage is the pay of one day, and only days present are paid: 20 x
        // 1,100,000 = 22,000,000. Leave days and Fridays still count as days subject, 20 + 2 + 4 =
        // 26.
        m.contract.kind = u'D';
        m.work = work(20, 2, 4);
        cases.push_back({"daily: the days present", m, 22'000'000, 0, 0, 26});
        m.work.reset();
        cases.push_back({"daily, no work row: the month's days", m, 33'000'000, 0, 0, 30});
    }
    {
        SalaryMonth m = monthly(150'000);
        // Here the wage is the pay of one hour: 100 hours 30 minutes x 150,000 = 15,075,000. The
        // contract's separate hourly rate of 50,000 plays no part in it.
        m.contract.kind = u'H';
        SalaryWork w = work(20, 0, 0);
        w.wholeMinutes = 100 * 60 + 30;
        m.work = w;
        cases.push_back({"hourly: hours and minutes present", m, 15'075'000, 0, 0, 20});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SalaryFigures f = computeSalary(c.month);
        EXPECT_EQ(f.baseSalary, salaryRials(c.base));
        EXPECT_EQ(f.overtime, salaryRials(c.overtime));
        EXPECT_EQ(f.deficit, salaryRials(c.deficit));
        EXPECT_EQ(f.daysSubject, c.daysSubject);
    }
}

// Follows elements from the contract's full values to the posted ones, then to the sums and the
// element string. Each posted value is rounded to whole rials before it is added up, so the order
// of rounding and summing matters.
TEST(SalaryArithmeticTest, ElementsAsPostedMakeTheSubjectSums)
{
    SalaryMonth m = monthly(9'000'000);
    m.work = work(13, 0, 2); // 15 days subject of 30
    // The first flag makes an element follow the days subject, 15 of 30 here; the third addition
    // has it off and is posted whole.
    m.additions = {{1, salaryRials(1'000'001), u"حق مسکن"_s, true, false},
                   {2, Currency::fromRaw(4'000), u"کسري"_s, true, false}, // 0.4 rials
                   {3, salaryRials(200'000), u"اياب و ذهاب"_s, false, false}};
    m.deductions = {{4, salaryRials(300'001), u"وام"_s, true, false}};
    const SalaryFigures f = computeSalary(m);
    // Stops the test before the indexing below if an element is missing; one that rounds to 0 is
    // still posted.
    ASSERT_EQ(f.postedAdditions.size(), 3u);
    // An exact half goes to the even neighbour: 1,000,001 x 15 / 30 = 500,000.5 -> 500,000.
    EXPECT_EQ(f.postedAdditions[0].value, salaryRials(500'000));
    // 0.4 x 15 / 30 = 0.2, which rounds to 0.
    EXPECT_EQ(f.postedAdditions[1].value, salaryRials(0));
    EXPECT_EQ(f.postedAdditions[2].value, salaryRials(200'000));
    // 300,001 x 15 / 30 = 150,000.5 -> 150,000.
    EXPECT_EQ(f.postedDeductions[0].value, salaryRials(150'000));
    // The subject sums are the sums of what is posted, so payslip, history and net agree.
    EXPECT_EQ(f.subjectAdditions, salaryRials(700'000));
    EXPECT_EQ(f.subjectDeductions, salaryRials(150'000));
    // With the numbers of this month: 4,500,000 + 700,000 - 150,000 = 5,050,000.
    EXPECT_EQ(f.net, f.baseSalary + f.subjectAdditions - f.subjectDeductions);
    EXPECT_EQ(elementString(f.postedAdditions), u"&1|500000|حق مسکن&2|0|کسري&3|200000|اياب و ذهاب"_s);

    // A cleared box posts none of its elements.
    m.additionsCount = false;
    const SalaryFigures cleared = computeSalary(m);
    EXPECT_TRUE(cleared.postedAdditions.empty());
    EXPECT_EQ(cleared.subjectAdditions, salaryRials(0));
    // The full sum is cleared along with the posted one, so it cannot be used to show what was
    // left out.
    EXPECT_EQ(cleared.fullAdditions, salaryRials(0));
}

// Rates are in basis points, so 700 is 7 percent: 9,000,000 x 700 / 10,000 = 630,000. Only the
// employee's share lowers the net pay; the employer's 2,070,000 is worked out beside it.
TEST(SalaryArithmeticTest, InsuranceByKindAndBase)
{
    struct Case {
        const char* what;
        SalaryMonth month;
        qint64 base, employee, employer, net;
    };
    std::vector<Case> cases;
    SalaryMonth m = monthly(9'000'000);
    m.contract.insured = true;
    m.contract.employeeBasisPoints = 700;
    m.contract.employerBasisPoints = 2300;
    cases.push_back({"the pay as the base", m, 9'000'000, 630'000, 2'070'000, 8'370'000});
    {
        SalaryMonth c = m;
        // The last flag makes an addition insurable, which raises the base to 10,000,000. When
        // additions are not counted, it leaves both the base and the net pay.
        c.additions = {{1, salaryRials(1'000'000), u"مزايا"_s, false, true}};
        cases.push_back({"an insurable addition", c, 10'000'000, 700'000, 2'300'000, 9'300'000});
        c.additionsCount = false;
        cases.push_back({"an insurable addition left out", c, 9'000'000, 630'000, 2'070'000, 8'370'000});
    }
    {
        SalaryMonth c = m;
        // An own base replaces the pay as the base and follows the days subject. The pay itself is
        // still 24 x 300,000 = 7,200,000, and one hour of overtime adds 50,000 x 1.4 = 70,000 to
        // the net only.
        c.contract.insuranceBase = salaryRials(6'000'000); // per month: 200,000 a day
        SalaryWork w = work(20, 0, 4);
        w.overtimeMinutes = 60;
        c.work = w;
        // 24 days subject: 200,000 x 24; the overtime does not count with a base of its own.
        cases.push_back(
            {"a base of the contract's own", c, 4'800'000, 336'000, 1'104'000, 7'200'000 + 70'000 - 336'000});
    }
    {
        SalaryMonth c = m;
        // The rates are still set on this copy; the flag alone brings base and both shares to 0.
        c.contract.insured = false;
        cases.push_back({"not insured", c, 0, 0, 0, 9'000'000});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SalaryFigures f = computeSalary(c.month);
        EXPECT_EQ(f.insuranceBase, salaryRials(c.base));
        EXPECT_EQ(f.employeeInsurance, salaryRials(c.employee));
        EXPECT_EQ(f.employerInsurance, salaryRials(c.employer));
        EXPECT_EQ(f.net, salaryRials(c.net));
    }
}

TEST(SalaryArithmeticTest, ElementStringsReadBack)
{
    // The first name contains the "&" that also begins each element, so reading back must not
    // split at every "&".
    const std::vector<PostedElement> elements{{10001, salaryRials(500'000), u"حق مسکن & خواربار"_s},
                                              {10002, salaryRials(0), u"بن"_s}};
    const auto back = parseElementString(elementString(elements));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].name, u"حق مسکن & خواربار"_s);
    EXPECT_EQ((*back)[0].value, salaryRials(500'000));
    EXPECT_EQ((*back)[1].agentId, 10002);
    // An empty string is a valid list without elements, not a failure.
    EXPECT_TRUE(parseElementString(QString())->empty());
    // Refused in turn: no leading "&", text before the first "&", an agent number of 0, a negative
    // value, and a missing name.
    for (const QString& bad : {u"10001|5|x"_s, u"x&10001|5|a"_s, u"&0|5|a"_s, u"&1|-5|a"_s, u"&1|5"_s}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(parseElementString(bad).has_value());
    }
}

} // namespace
