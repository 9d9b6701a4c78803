/*
 * Takes the assistant and the task reminders of the TFDM2 data module from database rows to what
 * the user sees and clicks. Alerts start from the switches in the Xman row, become topics in
 * CreateXmanJoblist, and a click on one calls a registered form operation. Reminders start in
 * TaskRemider and Task_Recu: FindReminderJob fills the day's list, SyncTime waits for a full
 * minute, and TaskShowTimer then pops up what is due. The tests set the clock themselves, call the
 * timer handlers directly, and record sounds and form calls instead of playing or opening
 * anything.
 */
#include "TestWorkstation.h"

#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/platform/AssistantCharacter.h"
#include "core/ui/FormRegistry.h"
#include "server/company/CompanyOptionTables.h"
#include "server/company/YearOptionTables.h"
#include "server/parties/TaskReminders.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::TestWorkstation;

namespace udm2_assistant_test
{

// A year holding the assistant's row and the reminder tables but none of the documents' tables, and a
// data module on it whose reminder clock and sound player the test drives.
class AssistantFixture : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // Registered before the year is connected, since the tests use Xman, TaskRemider and
        // Task_Recu without creating them.
        server::company::registerCompanyOptionTables();
        server::company::registerYearOptionTables();
        server::parties::registerTaskReminders();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = u"outlet"_s;
        coId = ws->addCompany(u"فروشگاه نمونه"_s);
        y = ws->connectYear(coId, testsupport::kYearDb);
        year = y->year.get();
        // The same user as the UserCode 1 that addReminder writes.
        CurrentUserCode = u"1"_s;
        // A backup made just now keeps the backup alert quiet until a test moves this date back.
        LastManBakupDate = QDateTime::currentDateTime();
        dm = std::make_unique<TFDM2>();
        // The lambda reads the member at each call, so assigning now moves the module's time at
        // once. It starts as a null date, so a reminder test must set it before FindReminderJob.
        dm->setReminderClock([this] { return now; });
        dm->setReminderSoundPlayer([this](const QString& file) { played << file; });
    }
    void TearDown() override
    {
        // The registry outlives the test, while the operations write into lists local to the test
        // body. Left registered, a later call would write to a list that no longer exists.
        for (const QString& name : registered)
            UnregisterForm(name);
        // The module's clock and sound player use now and played. Those members are declared after
        // dm and would be destroyed before it, so the module is released here while both still
        // exist.
        dm.reset();
        SetUnhandledExceptionHandler({});
        CurrentUserCode.clear();
        LastManBakupDate = QDateTime();
        y.reset();
        ws.reset();
    }

    // Replaces a form operation by one that records its first argument. QList::value gives an
    // invalid QVariant when there is none, so a call without arguments is recorded as well. The
    // list must live as long as the operation may be called.
    void fake(const QString& name, QVariantList* calls)
    {
        RegisterFormOperation(name, [calls](const QVariantList& a) {
            calls->push_back(a.value(0));
            return QVariant();
        });
        registered << name;
    }

    // A reminder of user 1 from `begin` to `due` at `time`; a repetition when kind is given.
    qint64 addReminder(const QDate& begin, const QDate& due, const QString& time, const QString& alarm = {},
                       const QString& kind = {}, int every = 0, int everyWeeks = 0, bool sunday = false)
    {
        year->exec(uR"sql(
            INSERT INTO TaskRemider (UserCode, TR_Desc, TR_BeginDate, TR_DueDate, TR_Time, TR_RiminderAlarm)
            VALUES (1, 'تماس با بانک', :B, :D, :T, :A))sql"_s,
                   {{u"B"_s, begin.toString(u"yyyy-MM-dd 00:00:00"_s)},
                    {u"D"_s, due.toString(u"yyyy-MM-dd 00:00:00"_s)},
                    {u"T"_s, time},
                    {u"A"_s, alarm}});
        // The highest RowId is taken as that of the row just inserted, which holds as long as
        // nothing else inserts into the year meanwhile.
        const qint64 id = year->scalar(uR"sql(SELECT MAX(RowId) FROM TaskRemider)sql"_s).toLongLong();
        // A Task_Recu row is written only for a repetition; without it the reminder counts on its
        // begin and due days alone. Of the weekday columns only Sunday is filled, the others keep
        // what the table gives them.
        if (!kind.isEmpty())
            year->exec(uR"sql(
                INSERT INTO Task_Recu (TR_ID, Rc_IsActive, Rc_Kind, Rc_Every, Rc_EveryDay, Rc_Day_Sun)
                VALUES (:Id, 1, :K, :E, :W, :Sun))sql"_s,
                       {{u"Id"_s, id},
                        {u"K"_s, kind},
                        {u"E"_s, every},
                        {u"W"_s, everyWeeks},
                        {u"Sun"_s, sunday ? 1 : 0}});
        return id;
    }

    // Assistant1 may still be null, which counts as an empty list; a 0 therefore does not tell
    // whether the list was ever created.
    int dayListCount() const { return dm->Assistant1 ? int(dm->Assistant1->topics().size()) : 0; }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    engine::Connection* year = nullptr;
    int coId = 0;
    std::unique_ptr<TFDM2> dm;
    QDateTime now;
    QStringList played;
    QStringList registered;
};

TEST_P(AssistantFixture, AlertsOverTablesTheYearLacksAreSkippedAndTopicOneOpensTheVoucherCounted)
{
    // Every switch on over a year whose documents' tables are missing or empty: only the backup, which
    // needs no table, is listed, and nothing fails.
    year->exec(uR"sql(
        UPDATE Xman SET Activate = 1, A_Fix_Sanad = 1, A_PCheqe = 1, A_DCheqe = 1, A_Inflow = 1, A_BackUp = 1,
                        A_AlertKalaMaxMin = 1, NotBalanceSanadIsExists = 1, A_NotLiquiFactor = 1, A_GHest = 1,
                        A_Loan = 1, A_FutureCommiment = 1, A_SmsOnBD = 1, BackUpDate = 3)sql"_s);
    // Ten days without a backup exceed the 3 days set in BackUpDate, so this alert must appear.
    LastManBakupDate = QDateTime::currentDateTime().addDays(-10);
    dm->DataModuleCreate();
    ASSERT_EQ(dm->XmanTopicCount, 1);
    EXPECT_EQ(dm->XmanTopics.front().id, 4);
    EXPECT_EQ(dm->Alert_Backup_Date, 3);
    // The UPDATE above sets no loan period, so this 5 does not come from the test's own values.
    EXPECT_EQ(dm->Alter_LoanDate, 5);

    // The year gets its vouchers: voucher 7, yesterday's, is the last one and unfixed.
    if (!ws->inst->engine().tableNames(testsupport::kYearDb).contains(u"HeadS"_s, Qt::CaseInsensitive))
        year->exec(uR"sql(
            CREATE TABLE HeadS (A_Num INT, M_Num INT, User_Date TEXT, Fiexd INT, Balance INT, T_BEDEH BIGINT,
                                T_BESTAN BIGINT))sql"_s);
    // Days are counted from the module's ServerDate, so "yesterday" means the same to the test and
    // to the alert.
    const QDate today = dm->ServerDate.date();
    // Voucher 5 is fixed and 7 is not. Both carry Balance 1 and equal sums of 100, so the
    // unbalanced alert has nothing to report and only topic 1 joins the backup.
    for (const auto& [m, day, fixed] :
         {std::tuple{5, today.addDays(-3), 1}, std::tuple{7, today.addDays(-1), 0}})
        year->exec(uR"sql(
            INSERT INTO HeadS (A_Num, M_Num, User_Date, Fiexd, Balance, T_BEDEH, T_BESTAN)
            VALUES (:M, :M, :D, :F, 1, 100, 100))sql"_s,
                   {{u"M"_s, m}, {u"D"_s, day.toString(u"yyyy-MM-dd 00:00:00"_s)}, {u"F"_s, fixed}});
    // The first list was built before HeadS had these rows, so it has to be built again.
    dm->CreateXmanJoblist();
    QWidget site; // the main form's work area
    site.resize(900, 600);
    site.show();
    ASSERT_TRUE(dm->CreateAssistant(&site));
    // In the bottom-right corner of the site, wholly inside it.
    const QRect area(site.mapToGlobal(QPoint(0, 0)), site.size());
    EXPECT_TRUE(area.contains(dm->Assistant->geometry()));
    // QRect::right() is left + width - 1 for both rectangles, so 10 is the exact gap: an area 900
    // wide starting at 0 ends at 899, and the character at 889.
    EXPECT_EQ(dm->Assistant->geometry().right(), area.right() - 10);
    EXPECT_EQ(dm->Assistant->geometry().bottom(), area.bottom() - 10);
    ASSERT_EQ(dm->Assistant->topics().size(), 2);
    EXPECT_EQ(dm->Assistant->topics().front().id, 1);
    EXPECT_EQ(dm->Assistant->topics().front().text, u"آخرين سند شما (سند شماره 7 ) قطعي نشده است "_s);

    // A voucher dated later is added meanwhile: the click still opens the voucher the alert announced.
    year->exec(uR"sql(
        INSERT INTO HeadS (A_Num, M_Num, User_Date, Fiexd, Balance, T_BEDEH, T_BESTAN)
        VALUES (8, 8, :D, 0, 1, 10, 10))sql"_s,
               {{u"D"_s, today.addDays(2).toString(u"yyyy-MM-dd 00:00:00"_s)}});
    QVariantList sanad, cheques, ghest;
    fake(u"ShowSanad"_s, &sanad);
    fake(u"ShowPCheqe"_s, &cheques);
    fake(u"ShowNotPayGhest"_s, &ghest);
    dm->Assistant->clickTopic(1);
    // The list was not rebuilt after the insert. Looking up the last voucher at click time would
    // give 8, so the 7 has to be kept from when the alert was made.
    EXPECT_EQ(sanad, QVariantList{7});
    // Topics 2 and 12 are not among the two listed, so their clicks go straight to the handler.
    dm->AssistantHintTopicClick(2);
    dm->AssistantHintTopicClick(12);
    EXPECT_EQ(cheques, QVariantList{5});
    EXPECT_EQ(ghest, QVariantList{3});

    // The menu hides the character and shows the list again.
    dm->ShowXmanList();
    EXPECT_TRUE(dm->Assistant->balloonShown());
    EXPECT_TRUE(dm->Assistant->triggerMenuEntry(u"X خاموش کردن آقاي "_s));
    EXPECT_FALSE(dm->Assistant->isVisible());
    EXPECT_TRUE(dm->Assistant->triggerMenuEntry(u"نمايش دوباره تذکرات"_s));
    EXPECT_TRUE(dm->Assistant->balloonShown());

    // Activate off: nothing, whatever the switches say.
    year->exec(uR"sql(UPDATE Xman SET Activate = 0)sql"_s);
    // The character already exists and still holds the earlier topics, so the rebuild must empty
    // its list too, not just set the count to 0.
    dm->CreateXmanJoblist();
    EXPECT_EQ(dm->XmanTopicCount, 0);
    EXPECT_TRUE(dm->Assistant->topics().isEmpty());
}

TEST_P(AssistantFixture, AReminderOfThisMinuteIsListedAndPopsUpOnEachTickOfItsMinute)
{
    // The melody is an existing but empty file, removed with the directory when the test ends.
    // Only its path matters, as the sound player set in SetUp just records it.
    QTemporaryDir sounds;
    const QString melody = sounds.filePath(u"ring.wav"_s);
    QFile(melody).open(QIODevice::WriteOnly);
    const QDate today(2025, 3, 12);
    const qint64 id = addReminder(today, today, u"10:15"_s, melody);
    dm->TaskReminderIsActive = true;

    // Seen at 10:20 at activation: already past, not listed, no timer.
    now = QDateTime(today, QTime(10, 20));
    dm->FindReminderJob();
    EXPECT_EQ(dayListCount(), 0);
    EXPECT_FALSE(dm->SyncTime->isActive());
    // The flag tells that reminders were looked up, not that any was found: it is true here with
    // an empty list, and false when the lookup runs with reminders off.
    EXPECT_TRUE(dm->AssisLoad);

    // Seen at 10:10: listed with its time, and the minute alignment starts.
    now = QDateTime(today, QTime(10, 10, 17));
    dm->FindReminderJob();
    ASSERT_EQ(dayListCount(), 1);
    // The topic's id is the reminder's RowId, which is how a click can later name the reminder to
    // open.
    EXPECT_EQ(dm->Assistant1->topics().front(),
              (platform::AssistantTopic{int(id), u"ساعت 10:15 تماس با بانک"_s}));
    EXPECT_EQ(dm->Assistant1->title(), u"يادتان باشد امروز بايد به موارد زير رسيدگي نماييد!!!"_s);
    EXPECT_TRUE(dm->SyncTime->isActive());
    // SyncTime runs only until the clock shows second 0, then hands over to TaskShowTimer, so that
    // the ticks start on a minute boundary. At second 17 it goes on; at 10:11:00 it stops and the
    // other timer starts.
    dm->SyncTimeTimer(); // 10:10:17: not yet a full minute
    EXPECT_TRUE(dm->SyncTime->isActive());
    now = QDateTime(today, QTime(10, 11, 0));
    dm->SyncTimeTimer();
    EXPECT_FALSE(dm->SyncTime->isActive());
    EXPECT_TRUE(dm->TaskShowTimer->isActive());

    dm->TaskShowTimerTimer(); // 10:11: nothing due
    EXPECT_FALSE(dm->TaskAssis->isVisible());
    EXPECT_TRUE(played.isEmpty());
    // Only hour and minute are compared, so 10:15:00, 10:15:20 and 10:15:40 all match the
    // reminder's 10:15. Each tick fills the balloon anew, which keeps it at one topic instead of
    // three.
    for (const int second : {0, 20, 40}) {
        SCOPED_TRACE(second);
        now = QDateTime(today, QTime(10, 15, second));
        dm->TaskShowTimerTimer();
        EXPECT_TRUE(dm->TaskAssis->balloonShown());
        ASSERT_EQ(dm->TaskAssis->topics().size(), 1);
        EXPECT_EQ(dm->TaskAssis->topics().front().id, int(id));
        EXPECT_TRUE(dm->TaskHideTimer->isActive());
    }
    // The sound is not limited to once per reminder: three ticks in its minute play it three
    // times.
    EXPECT_EQ(played, QStringList(3, melody));
    QVariantList viewed;
    fake(u"ViewReminder"_s, &viewed);
    dm->TaskAssis->clickTopic(int(id));
    EXPECT_EQ(viewed, QVariantList{int(id)});

    // The next minute: nothing is due any more and nothing is left for the day, so the ticks stop.
    now = QDateTime(today, QTime(10, 16, 0));
    dm->TaskShowTimerTimer();
    EXPECT_TRUE(dm->TaskAssis->topics().isEmpty());
    EXPECT_FALSE(dm->TaskShowTimer->isActive());
    // The character outlasts the reminder's minute. It is this handler that hides it, and the
    // timer then stops itself.
    dm->TaskHideTimerTimer();
    EXPECT_FALSE(dm->TaskAssis->isVisible());
    EXPECT_FALSE(dm->TaskHideTimer->isActive());

    // Seen at 10:15 exactly at activation: listed.
    now = QDateTime(today, QTime(10, 15, 30));
    // 10:15:30 is past 10:15:00, but the seconds do not count, so the reminder is still current;
    // at 10:20 it was not.
    dm->FindReminderJob();
    EXPECT_EQ(dayListCount(), 1);
}

TEST_P(AssistantFixture, RepetitionsFallOnTheirDaysAndAWeekIntervalOfZeroIsEveryWeek)
{
    dm->TaskReminderIsActive = true;
    const QDate sunday(2025, 3, 2);
    ASSERT_EQ(sunday.dayOfWeek(), Qt::Sunday);
    // Sixty days leave room for the largest offset used, 15, so the due date cuts off no
    // repetition.
    const QDate far = sunday.addDays(60);
    // With an interval of 2 weeks, day 7 is one week on and skipped, day 14 is two weeks on and
    // listed, and day 15 is a Monday without a flag. Every 3 days, day 4 leaves a remainder of 1.
    // A week interval of 0 counts as 1, so day 7 is listed.
    const struct {
        const char* what;
        const char* kind;
        int every, everyWeeks;
        bool onSunday;
        std::vector<std::pair<int, bool>> days; // offset from the first Sunday, listed
    } cases[] = {
        {"every 2 weeks from a Sunday", "w", 0, 2, true, {{0, true}, {7, false}, {14, true}, {15, false}}},
        {"every 3 days", "d", 3, 0, false, {{0, true}, {1, false}, {3, true}, {4, false}, {6, true}}},
        {"week interval 0", "w", 0, 0, true, {{0, true}, {7, true}, {8, false}}},
        {"unknown kind", "x", 0, 0, true, {{0, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so that a single reminder is left and the count can only be 0 or
        // 1. The repetitions, which refer to reminders by TR_ID, go first.
        year->exec(uR"sql(DELETE FROM Task_Recu)sql"_s);
        year->exec(uR"sql(DELETE FROM TaskRemider)sql"_s);
        addReminder(sunday, far, u"18:00"_s, {}, QString::fromLatin1(c.kind), c.every, c.everyWeeks,
                    c.onSunday);
        for (const auto& [offset, listed] : c.days) {
            SCOPED_TRACE(offset);
            // Nine o'clock is before the reminder's 18:00, so only the day can keep it off the
            // list.
            now = QDateTime(sunday.addDays(offset), QTime(9, 0));
            dm->FindReminderJob();
            // FindReminderJob has to rebuild the list on each call; a topic left from a listed day
            // would make the following unlisted day count 1.
            EXPECT_EQ(dayListCount(), listed ? 1 : 0);
        }
    }
    // A reminder without repetition is listed on its begin and its due day only.
    year->exec(uR"sql(DELETE FROM Task_Recu)sql"_s);
    year->exec(uR"sql(DELETE FROM TaskRemider)sql"_s);
    addReminder(sunday, sunday.addDays(2), u"18:00"_s);
    // Day 1 lies between begin and due but is not listed: the two dates are separate days, not a
    // span.
    for (const auto& [offset, listed] : {std::pair{0, true}, std::pair{1, false}, std::pair{2, true}}) {
        now = QDateTime(sunday.addDays(offset), QTime(9, 0));
        dm->FindReminderJob();
        EXPECT_EQ(dayListCount(), listed ? 1 : 0) << offset;
    }
    // Reminders off: nothing is looked up.
    dm->TaskReminderIsActive = false;
    // The last pass listed a reminder, so the list and the timer are reset by hand. The date then
    // goes back to the begin day, where the reminder would be listed if reminders were on, so the
    // 0 shows that the lookup was skipped.
    dm->Assistant1->clearTopics();
    dm->SyncTime->stop();
    now = QDateTime(sunday, QTime(9, 0));
    dm->FindReminderJob();
    EXPECT_EQ(dayListCount(), 0);
    EXPECT_FALSE(dm->SyncTime->isActive());
    EXPECT_FALSE(dm->AssisLoad);
}

OUTLET_ON_FORM_ENGINES(AssistantFixture);

} // namespace udm2_assistant_test
