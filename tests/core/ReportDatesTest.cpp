// The date rules every report shares: default dates by the family's options, the dates sent, the date
// boxes' check.
#include "support/TestInstallation.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/ReportDateOptions.h"

using namespace Qt::Literals::StringLiterals;

using namespace reports;

namespace
{

// Runs the rule on fixed dates, with no global options involved. BY starts at the year's start and
// ignores the day count; the other kinds here start that many days before today, so DA with 30
// days on 2025-06-01 gives 2025-05-02. The end is the given report end in each case.
TEST(ReportDates, DefaultsFollowTheOptionAndTheReportEnd)
{
    const QDateTime yearStart(QDate(2025, 3, 21), QTime());
    const QDateTime yearEnd(QDate(2026, 3, 20), QTime());
    const QDate today(2025, 6, 1);
    const struct {
        const char* kind;
        int days;
        // Carries a time of day, while the expected texts hold dates only: 2026-05-01 08:00 plus
        // 720 hours is 2026-05-31 08:00, shown as that day.
        QDateTime reportEnd;
        QString from;
        QString to;
    } cases[] = {
        {"BY", 30, yearEnd, DateToSolarStr(yearStart), DateToSolarStr(yearEnd)},
        {" by ", 30, yearEnd, DateToSolarStr(yearStart), DateToSolarStr(yearEnd)},
        {"DA", 30, yearEnd, DateToSolarStr(today.addDays(-30)), DateToSolarStr(yearEnd)},
        {"", 0, yearEnd, DateToSolarStr(today), DateToSolarStr(yearEnd)},
        // A connection opened after the year's end reports up to 720 hours after it opened.
        {"BY", 0, QDateTime(QDate(2026, 5, 1), QTime(8, 0)).addSecs(720 * 3600), DateToSolarStr(yearStart),
         DateToSolarStr(QDate(2026, 5, 31))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const ReportDates d =
            defaultReportDates(QString::fromLatin1(c.kind), c.days, today, yearStart, c.reportEnd);
        EXPECT_EQ(d.from, c.from);
        EXPECT_EQ(d.to, c.to);
    }
}

// Text that is no date never stops a report from being sent: the start falls back to 1970-01-01
// and the end to 2050-01-01. Telling the user about the bad box is the separate job of
// checkReportDates.
TEST(ReportDates, InvalidLabelsSendTheWidestRangeAndThePanelNamesTheBadBox)
{
    EXPECT_EQ(reportStartDate(u"1404/01/01"_s), QDate(2025, 3, 21));
    EXPECT_EQ(reportEndDate(u" 1404/01/01 "_s), QDate(2025, 3, 21));
    // The bad texts are an empty one, a month 13, a date with blank month and day, and plain
    // letters.
    for (const QString& bad : {u""_s, u"1404/13/01"_s, u"1404/  /  "_s, u"abc"_s}) {
        EXPECT_EQ(reportStartDate(bad), QDate(1970, 1, 1)) << bad.toStdString();
        EXPECT_EQ(reportEndDate(bad), QDate(2050, 1, 1)) << bad.toStdString();
    }
    EXPECT_EQ(dayStartParam(QDate(2025, 3, 21)), u"2025-03-21 00:00:00"_s);

    // 1404/12/29 is the last day of that year, so this is a full year's range.
    EXPECT_EQ(checkReportDates(u"1404/01/01"_s, u"1404/12/29"_s).failed, DateBox::None);
    // A start after the end is no error: the report is empty.
    EXPECT_EQ(checkReportDates(u"1404/12/01"_s, u"1404/01/01"_s).failed, DateBox::None);
    // Both boxes are bad here, and the start is the one reported.
    const DateCheck start = checkReportDates(u"1404/00/01"_s, u"bad"_s);
    EXPECT_EQ(start.failed, DateBox::Start);
    EXPECT_EQ(start.message, u"تاريخ شروع را درست وارد کنيد"_s);
    // The first month has 31 days, so day 32 fails although the text has the right shape.
    const DateCheck end = checkReportDates(u"1404/01/01"_s, u"1404/01/32"_s);
    EXPECT_EQ(end.failed, DateBox::End);
    EXPECT_EQ(end.message, u"تاريخ نهايي را درست وارد کنيد"_s);
}

// Each family gets a day count of its own (1, 2, 0 and 4), so reading another family's pair would
// give a wrong start date.
TEST(ReportDates, EachFamilyReadsItsOwnPairOfOptions)
{
    // CoOptions is shared by the whole program, so the test keeps a copy and puts it back at the
    // end. The checks in between are EXPECT, because a failing ASSERT would return before the
    // restore.
    const CompanyOptions saved = CoOptions;
    CoOptions.RepAccount_BdateKind = u"DA"_s;
    CoOptions.RepAccount_DayAgo = 1;
    CoOptions.RepFinance_BdateKind = u"DA"_s;
    CoOptions.RepFinance_DayAgo = 2;
    CoOptions.RepBuySale_BdateKind = u"DA"_s;
    CoOptions.RepBuySale_DayAgo = 0;
    CoOptions.RepInventory_BdateKind = u"DA"_s;
    CoOptions.RepInventory_DayAgo = 4;
    const QDate today = QDate::currentDate();
    const struct {
        const char* what;
        ReportOptions options;
        int days;
    } cases[] = {
        {"accounting", ReportOptions::Accounting, 1},
        {"financial", ReportOptions::Financial, 2},
        {"purchases and sales, days 0: today", ReportOptions::BuySale, 0},
        {"stock", ReportOptions::Inventory, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(defaultReportDates(c.options).from, DateToSolarStr(today.addDays(-c.days)));
    }
    CoOptions = saved;
}

} // namespace
