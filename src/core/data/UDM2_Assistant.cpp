// The service data module's assistant: the alert list of Xman and the task reminders of the day.

#include "UDM0.h"
#include "UDM1.h"
#include "UDM1_Login.h"
#include "UDM2.h"

#include "base/ErrorLog.h"
#include "core/platform/AssistantCharacter.h"
#include "core/ui/FormRegistry.h"
#include "server/parties/TaskReminders.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kModule = u"TFDM2"_s;
const QString kShowAgain = u"نمايش دوباره تذکرات"_s;
const QString kHideAssistant = u"X خاموش کردن آقاي "_s;
const QString kHideReminders = u"خاموش کردن يادآوري ها"_s;
const QString kDayListTitle = u"يادتان باشد امروز بايد به موارد زير رسيدگي نماييد!!!"_s;
const QString kDueTitle = u"شما اين ساعت ياداوري داريد"_s;

bool yearConnected()
{
    return FDM1 && FDM1->MSConnection1 && FDM1->MSConnection1->connected();
}

QDate storedDate(const QVariant& v)
{
    return QDate::fromString(v.toString().left(10), u"yyyy-MM-dd"_s);
}

// A reminder's time "HH:MM" as a minute of the day; invalid when it does not read.
QTime reminderTime(const QVariant& v)
{
    const QString text = v.toString().trimmed();
    QTime t = QTime::fromString(text, u"HH:mm"_s);
    if (!t.isValid())
        t = QTime::fromString(text, u"H:mm"_s);
    return t;
}

QTime minuteOf(const QDateTime& at)
{
    return QTime(at.time().hour(), at.time().minute());
}

} // namespace

void TFDM2::setReminderClock(ReminderClock clock)
{
    m_reminderClock = std::move(clock);
}

void TFDM2::setReminderSoundPlayer(ReminderSoundPlayer player)
{
    m_soundPlayer = std::move(player);
}

QDateTime TFDM2::reminderNow() const
{
    return m_reminderClock ? m_reminderClock() : QDateTime::currentDateTime();
}

QDateTime TFDM2::serverNow() const
{
    return QDateTime(ServerDate.date(), QTime::fromString(ServerTime, u"HH:mm:ss"_s));
}

void TFDM2::RefreshXman()
{
    server::company::XmanSettings s;
    if (yearConnected())
        FDM1->MSConnection1->run(engine::Phase::Open,
                                 [&s](engine::Connection& c) { s = server::company::readXmanSettings(c); });
    XmanOptions = s;
    Alert_PCheqe_Date = qint16(s.PCheqeDate);
    Alert_InFlow_Date = qint16(s.InFlowDate);
    Alert_Backup_Date = qint16(s.BackUpDate);
    Alert_DCheqe_Date = qint16(s.DCheqeDate);
    Alert_Ghest_Date = qint16(s.GhestDate);
    Alert_FutureCommiment_Date = qint16(s.FutureCommimentDate);
    Alter_LoanDate = qint16(s.LoanDate);
    Alter_BrDayDate = qint16(s.SmsOnBDDate);
    Alter_TaxFactor = qint16(s.NotSendToTax_DayNum);
}

void TFDM2::PostXman(const server::company::XmanSettings& settings)
{
    if (!yearConnected())
        throw std::runtime_error("the assistant's settings need the year connection");
    FDM1->MSConnection1->run(engine::Phase::Apply, [&settings](engine::Connection& c) {
        server::company::writeXmanSettings(c, settings);
    });
    RefreshXman();
}

void TFDM2::CreateXmanJoblist()
{
    XmanTopics.clear();
    XmanTopicCount = 0;
    if (Assistant)
        Assistant->clearTopics();
    if (!yearConnected())
        return;
    try {
        RefreshXman();
        if (!XmanOptions.Activate)
            return;
        ReadServerDateTime();
        const server::company::AlertClock clock{serverNow(), LastManBakupDate};
        FDM1->MSConnection1->run(engine::Phase::Open, [this, &clock](engine::Connection& c) {
            XmanTopics = server::company::countAlerts(c, XmanOptions, clock);
        });
    } catch (const std::exception& e) {
        XmanTopics.clear();
        LogFormError(kModule, e);
    }
    XmanTopicCount = int(XmanTopics.size());
    if (Assistant)
        for (const auto& t : XmanTopics)
            Assistant->addTopic(t.id, t.text);
}

bool TFDM2::CreateAssistant(QWidget* dockSite)
{
    if (!Assistant) {
        Assistant = std::make_unique<platform::AssistantCharacter>(u"Assistant"_s);
        Assistant->setTitle(u"آقاي ايکس"_s);
        Assistant->addMenuEntry(kShowAgain, [this] { Assistant->showList(); });
        Assistant->addMenuEntry(kHideAssistant, [this] { Assistant->hideCharacter(); });
        connect(Assistant.get(), &platform::AssistantCharacter::topicClicked, this,
                &TFDM2::AssistantHintTopicClick);
        for (const auto& t : XmanTopics)
            Assistant->addTopic(t.id, t.text);
    }
    Assistant->placeAtCorner(dockSite ? dockSite : Assistant->site(), Qt::BottomRightCorner, 10);
    return true;
}

void TFDM2::ShowXmanList()
{
    if (Assistant && XmanTopicCount > 0)
        Assistant->showList();
}

void TFDM2::AssistantHintTopicClick(int topicId)
{
    try {
        switch (topicId) {
        case 1:
            // The voucher the alert announced: the one its count found, not another found by a second rule.
            for (const auto& t : XmanTopics)
                if (t.id == 1 && t.voucher > 0)
                    CallFormOperation(u"ShowSanad"_s, {t.voucher});
            return;
        case 2:
            CallFormOperation(u"ShowPCheqe"_s, {int(Alert_PCheqe_Date)});
            return;
        case 3:
            CallFormOperation(u"ShowInFlow"_s, {0});
            return;
        case 4:
            CallFormOperation(u"RunMainAction"_s, {u"backup"_s});
            return;
        case 5:
            CallFormOperation(u"ShowDCheqe"_s, {int(Alert_DCheqe_Date)});
            return;
        case 8:
            CallFormOperation(u"ShowKalaLessFromMin"_s);
            return;
        case 9:
            CallFormOperation(u"ShowKalaMoreThanMax"_s);
            return;
        case 10:
            CallFormOperation(u"ShowNotBalanceSanad"_s);
            return;
        case 11:
            CallFormOperation(u"ShowNotLiquidFactor"_s);
            return;
        case 12:
            CallFormOperation(u"ShowNotPayGhest"_s, {int(Alert_Ghest_Date)});
            return;
        case 13:
            CallFormOperation(u"ShowFutureCommiment"_s, {int(Alert_FutureCommiment_Date)});
            return;
        case 14:
            CallFormOperation(u"ShowNotPayLoan"_s, {int(Alter_LoanDate)});
            return;
        case 15:
            CallFormOperation(u"ShowTelephone"_s, {int(Alter_BrDayDate)});
            return;
        default:
            return;
        }
    } catch (const std::exception& e) {
        AppEventsException(e);
    }
}

void TFDM2::addReminderMenu(platform::AssistantCharacter& character)
{
    platform::AssistantCharacter* c = &character;
    c->addMenuEntry(kShowAgain, [c] { c->showList(); });
    c->addMenuEntry(kHideReminders, [c] { c->hideCharacter(); });
    connect(c, &platform::AssistantCharacter::topicClicked, this,
            [](int rowId) { CallFormOperation(u"ViewReminder"_s, {rowId}); });
}

bool TFDM2::CreateTaskAssis(QWidget* dockSite)
{
    if (!TaskAssis) {
        TaskAssis = std::make_unique<platform::AssistantCharacter>(u"TaskAssis"_s);
        TaskAssis->setTitle(kDueTitle);
        addReminderMenu(*TaskAssis);
    }
    // Beside the alert character (in its site, the main form's work area), further from the corner.
    TaskAssis->placeAtCorner(dockSite ? dockSite : (Assistant ? Assistant->site() : nullptr),
                             Qt::BottomRightCorner, 160);
    return true;
}

void TFDM2::MSQReminderRefresh()
{
    MsqReminder = {};
    if (!yearConnected() || !YearHasTable(u"TaskRemider"_s))
        return;
    const QDateTime now = reminderNow();
    engine::ResultSet rows;
    FDM1->MSConnection1->run(engine::Phase::Open, [&rows, &now](engine::Connection& c) {
        rows = c.query(uR"sql(
            SELECT R.RowId, R.TR_BeginDate, R.TR_DueDate, R.TR_Time, R.TR_Desc, R.TR_RiminderAlarm,
                   C.TR_ID AS Rc_Row, C.Rc_Kind, C.Rc_Every, C.Rc_EveryDay, C.Rc_Day_Sa, C.Rc_Day_Sun,
                   C.Rc_Day_Mo, C.Rc_Day_Tu, C.Rc_Day_We, C.Rc_Day_Th, C.Rc_Day_Fr
            FROM TaskRemider R LEFT JOIN Task_Recu C ON C.TR_ID = R.RowId
            WHERE R.UserCode = :UserCode AND R.TR_BeginDate <= :Today AND R.TR_DueDate >= :Today
            ORDER BY R.TR_Time, R.RowId)sql"_s,
                       {{u"UserCode"_s, CurrentUserCode.toInt()},
                        {u"Today"_s, now.date().toString(u"yyyy-MM-dd 00:00:00"_s)}});
    });
    // The begin date has come and the due date and time have not passed.
    MsqReminder.columns = rows.columns;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QDate due = storedDate(rows.value(i, u"TR_DueDate"_s));
        const QTime at = reminderTime(rows.value(i, u"TR_Time"_s));
        if (due > now.date() || (at.isValid() && QDateTime(due, at) >= QDateTime(now.date(), minuteOf(now))))
            MsqReminder.rows.push_back(rows.rows[i]);
    }
}

bool TFDM2::ExistsTask() const
{
    const QTime now = minuteOf(reminderNow());
    for (int i = 0; i < MsqReminder.rowCount(); ++i)
        if (const QTime t = reminderTime(MsqReminder.value(i, u"TR_Time"_s)); t.isValid() && t >= now)
            return true;
    return false;
}

bool TFDM2::CheckDayHaveTask()
{
    namespace sp = server::parties;
    static const char* const kDayColumns[] = {"Rc_Day_Sa", "Rc_Day_Sun", "Rc_Day_Mo", "Rc_Day_Tu",
                                              "Rc_Day_We", "Rc_Day_Th",  "Rc_Day_Fr"};
    const QDateTime now = reminderNow();
    const QTime minute = minuteOf(now);
    const QDate today = now.date();
    TaskMelody.clear();
    bool melodyTaken = false;
    bool found = false;
    platform::AssistantCharacter* list = AssisLoad ? TaskAssis.get() : Assistant1.get();
    for (int i = 0; i < MsqReminder.rowCount(); ++i) {
        const auto value = [&](const char* column) { return MsqReminder.value(i, QLatin1String(column)); };
        const QTime at = reminderTime(value("TR_Time"));
        if (!at.isValid() || (AssisLoad ? at != minute : at < minute))
            continue;
        if (!melodyTaken) {
            TaskMelody = value("TR_RiminderAlarm").toString();
            melodyTaken = true;
        }
        sp::ReminderDays days{storedDate(value("TR_BeginDate")), storedDate(value("TR_DueDate")), {}};
        if (!value("Rc_Row").isNull()) {
            sp::ReminderRepetition rep;
            rep.kind = value("Rc_Kind").toString().trimmed();
            rep.every = value("Rc_Every").toInt();
            rep.everyWeeks = value("Rc_EveryDay").toInt();
            for (int d = 0; d < 7; ++d)
                rep.days[std::size_t(d)] = value(kDayColumns[d]).toInt() == 1;
            days.repetition = rep;
        }
        // Dates compare as dates, whatever the workstation's date format.
        if (!sp::ReminderFallsOn(days, today, today))
            continue;
        const int rowId = value("RowId").toInt();
        Taskid = rowId;
        if (list)
            list->addTopic(rowId, u"ساعت "_s + value("TR_Time").toString().trimmed() + u" "_s +
                                      value("TR_Desc").toString());
        found = true;
    }
    return found;
}

void TFDM2::FindReminderJob()
{
    AssisLoad = false;
    if (!TaskReminderIsActive)
        return;
    MSQReminderRefresh();
    if (!Assistant1) {
        Assistant1 = std::make_unique<platform::AssistantCharacter>(u"Assistant1"_s);
        addReminderMenu(*Assistant1);
    }
    Assistant1->clearTopics();
    if (CheckDayHaveTask() && CreateTaskAssis()) {
        Assistant1->setTitle(kDayListTitle);
        Assistant1->placeAtCorner((Assistant ? Assistant->site() : nullptr), Qt::BottomLeftCorner, 10);
        Assistant1->showList();
        SyncTime->start();
    }
    AssisLoad = true;
}

void TFDM2::SyncTimeTimer()
{
    if (reminderNow().time().second() != 0)
        return;
    SyncTime->stop();
    TaskShowTimer->start();
}

void TFDM2::TaskShowTimerTimer()
{
    CreateTaskAssis();
    TaskAssis->clearTopics();
    if (!TaskReminderIsActive)
        return;
    if (CheckDayHaveTask()) {
        if (!TaskAssis->balloonShown())
            TaskAssis->showList();
        if (!TaskMelody.isEmpty() && QFileInfo(TaskMelody).isFile()) {
            if (m_soundPlayer)
                m_soundPlayer(TaskMelody);
            else
                QApplication::beep();
        }
        TaskHideTimer->start();
    }
    if (!ExistsTask())
        TaskShowTimer->stop();
}

void TFDM2::TaskHideTimerTimer()
{
    TaskHideTimer->stop();
    if (TaskAssis)
        TaskAssis->hideCharacter();
}
