#include "MainFormFixture.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/TMSQuery.h"
#include "shell/MainActions.h"
#include "shell/MainViews.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>

using namespace Qt::Literals::StringLiterals;

using testsupport::MainFormFixture;

namespace
{

TEST(ReminderSnooze, DueTimeFollowsTheClockAcrossMidnight)
{
    const struct {
        const char* what;
        QDateTime now;
        int minutes;
        QDate dueDate;
        QString time;
    } cases[] = {
        {"same day", QDateTime(QDate(2024, 3, 10), QTime(10, 0, 40)), 30, QDate(2024, 3, 10), u"10:30"_s},
        {"past midnight: the next day", QDateTime(QDate(2024, 3, 10), QTime(23, 50)), 20, QDate(2024, 3, 11),
         u"00:10"_s},
        {"exactly midnight", QDateTime(QDate(2024, 3, 10), QTime(23, 59)), 1, QDate(2024, 3, 11), u"00:00"_s},
        {"past the year's end", QDateTime(QDate(2024, 12, 31), QTime(23, 30)), 45, QDate(2025, 1, 1),
         u"00:15"_s},
        {"more than a day", QDateTime(QDate(2024, 2, 28), QTime(12, 0)), 36 * 60, QDate(2024, 3, 1),
         u"00:00"_s},
        {"no minutes", QDateTime(QDate(2024, 3, 10), QTime(8, 5)), 0, QDate(2024, 3, 10), u"08:05"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const shell::SnoozeTime at = shell::SnoozeReminderTime(c.now, c.minutes);
        EXPECT_EQ(at.dueDate, c.dueDate);
        EXPECT_EQ(at.time, c.time);
    }
}

class MainViewsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        f.addActiveCompany();
        f.connectFDM1();
        f.createForm();
        shell::InstallMainViews(*f.form);
        CurrentAccess = ResetAccessRecord();
        savedClock = shell::ViewsServerClock;
        shell::ViewsServerClock = [this] { return now; };
    }

    void TearDown() override
    {
        shell::ViewsServerClock = savedClock;
        shell::UninstallMainViewOperations();
        f.form->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CurrentAccess = ResetAccessRecord();
    }

    void createReminders()
    {
        auto& c = FDM1->MSConnection1->engineConnection();
        c.exec(uR"(
            INSERT INTO TaskRemider (TR_Desc, TR_Detail, TR_Time, TR_DueDate, TR_BeginDate, UserCode, TR_Status)
            VALUES ('تماس با بانک', 'پیگیری چک', '23:40', '2024-03-10 00:00:00', '2024-03-10 00:00:00', 5000, 'I'))"_s);
    }

    QList<QVariantList> reminders()
    {
        TMSQuery q(*FDM1->MSConnection1);
        q.setSqlText(uR"sql(
                SELECT TR_Desc, Tr_DueDate, TR_BeginDate, Tr_Time, UserCode, Tr_Status
                FROM TaskRemider ORDER BY RowId)sql"_s);
        q.open();
        QList<QVariantList> out;
        for (q.first(); !q.eof(); q.next())
            out << QVariantList{
                q.fieldByName(u"TR_Desc"_s).asString(),      q.fieldByName(u"Tr_DueDate"_s).asString(),
                q.fieldByName(u"TR_BeginDate"_s).asString(), q.fieldByName(u"Tr_Time"_s).asString(),
                q.fieldByName(u"UserCode"_s).asInteger(),    q.fieldByName(u"Tr_Status"_s).asString()};
        return out;
    }

    MainFormFixture f{GetParam()};
    QDateTime now = QDateTime(QDate(2024, 3, 10), QTime(23, 50));
    std::function<QDateTime()> savedClock;
};

TEST_P(MainViewsTest, SnoozeAfterElevenFiftyIsDueTomorrow)
{
    createReminders();
    f.registerDialog(u"TF_ViewReminder"_s);
    QVariantMap shown;
    f.dialogs.answer([&](QDialog& d) {
        for (const char* p : {"TR_Desc", "Tr_Detail", "Tr_Time"})
            shown.insert(QString::fromLatin1(p), d.property(p));
        d.setProperty("Minutes", 20);
        return int(QDialog::Accepted);
    });
    shell::ViewReminder(*f.form, 1);
    EXPECT_EQ(shown.value(u"TR_Desc"_s).toString(), u"تماس با بانک"_s);
    EXPECT_EQ(shown.value(u"Tr_Time"_s).toString(), u"23:40"_s);
    const QList<QVariantList> rows = reminders();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], (QVariantList{u"تماس با بانک"_s, u"2024-03-11 00:00:00"_s, u"2024-03-11 00:00:00"_s,
                                     u"00:10"_s, 5000, u"I"_s}));

    // Closed without snoozing: no new reminder.
    f.dialogs.answer(QDialog::Rejected);
    shell::ViewReminder(*f.form, 1);
    EXPECT_EQ(reminders().size(), 2);
    // OK with "no repetition needed" (no minutes): no new reminder either.
    f.dialogs.answer([](QDialog& d) {
        d.setProperty("Minutes", 0);
        return int(QDialog::Accepted);
    });
    shell::ViewReminder(*f.form, 1);
    EXPECT_EQ(reminders().size(), 2);
}

TEST_P(MainViewsTest, ViewsRefusedOrWithoutASubjectOpenNothing)
{
    f.registerDialog(u"TFSanad"_s);
    f.registerMdiForm(u"TFRepSoratHesabGugs"_s);
    f.registerMdiForm(u"TFCheqePardakhty"_s);
    // Silently: no voucher rights, and a statement without a party.
    CurrentAccess.FR_Bill_G = true;
    shell::ShowSanad(*f.form, 12);
    shell::ViewGuysBill(*f.form, QString(), u"علی"_s);
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_EQ(f.created.value(u"TFSanad"_s), 0);
    EXPECT_EQ(f.created.value(u"TFRepSoratHesabGugs"_s), 0);
    // With the refusal of the right.
    f.dialogs.answer(MrClose);
    shell::ShowPCheqe(*f.form, 3);
    EXPECT_EQ(f.texts(), QStringList{NoAccessText()});
    EXPECT_EQ(f.created.value(u"TFCheqePardakhty"_s), 0);
}

TEST_P(MainViewsTest, ViewsCarryTheirSubjectIntoTheForm)
{
    f.registerMdiForm(u"TFRepSoratHesabGugs"_s);
    f.registerMdiForm(u"TFCheqePardakhty"_s);
    f.registerDialog(u"TFSanad"_s);
    CurrentAccess.FR_Bill_G = CurrentAccess.F_P_Cheqe = true;
    CurrentAccess.FSanad = TAccessForms::ReadOnly;
    shell::ViewGuysBill(*f.form, u"1001"_s, u"علی"_s);
    QWidget* bill = f.form->FindMdiForm(u"FRepSoratHesabGugs"_s);
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->property("GuyCode").toString(), u"1001"_s);
    shell::ShowPCheqe(*f.form, 3);
    QWidget* cheques = f.form->FindMdiForm(u"FCheqePardakhty"_s);
    ASSERT_NE(cheques, nullptr);
    EXPECT_EQ(cheques->property("ToDate").toString(), DateToSolarStr(QDate(2024, 3, 13)));
    // The voucher is viewed modally, marked as a view while its dialog runs.
    QString markDuringDialog;
    f.dialogs.answer([&](QDialog&) {
        markDuringDialog = f.form->Act_Type_Mosh;
        return int(QDialog::Rejected);
    });
    shell::ShowSanad(*f.form, 12);
    EXPECT_EQ(markDuringDialog, u"View"_s);
    EXPECT_TRUE(f.form->Act_Type_Mosh.isEmpty());
}

TEST_P(MainViewsTest, MinMaxViewSwitchesTheOpenViewToTheAskedKind)
{
    f.registerMdiForm(u"TFMinMaxMojodi"_s);
    shell::ShowKalaMoreThanMax(*f.form);
    QWidget* view = f.form->FindMdiForm(u"FMinMaxMojodi"_s);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("TypRep").toString(), u"TMax"_s);
    shell::ShowKalaLessFromMin(*f.form);
    EXPECT_EQ(f.form->FindMdiForm(u"FMinMaxMojodi"_s), view);
    EXPECT_EQ(view->property("TypRep").toString(), u"TMin"_s);
    EXPECT_EQ(view->windowTitle(), u"گزارش كالاهايي با موجودي كمتر از حداقل"_s);
    EXPECT_EQ(f.created.value(u"TFMinMaxMojodi"_s), 1);
    EXPECT_TRUE(f.dialogs.shown().empty());
}

TEST_P(MainViewsTest, WarehouseNoteEntriesSetTheirKindOnlyForANewForm)
{
    Type_EditGhbazAnbar atCreation = ED_Non_selected;
    RegisterFormClass(u"TFEditGhabzAnbar"_s, [&](QWidget* owner) -> QWidget* {
        atCreation = FDM1->Selected_EditGhabzKala;
        return new QWidget(owner);
    });
    f.dialogs.answer(MrClose);
    f.form->action(u"mniViewHavaleh"_s)->trigger();
    EXPECT_EQ(f.texts(), QStringList{NoAccessText()});
    CurrentAccess.F_HavalehAnbar.insert(TypeAmaliat::FA_View);
    CurrentAccess.F_ResidAnbar.insert(TypeAmaliat::FA_View);
    f.form->action(u"mniViewHavaleh"_s)->trigger();
    EXPECT_EQ(atCreation, ED_Havaleh_Kala);
    f.dialogs.answer(MrClose);
    f.form->action(u"mniViewResid"_s)->trigger();
    EXPECT_EQ(FDM1->Selected_EditGhabzKala, ED_Havaleh_Kala);
    EXPECT_EQ(f.texts().last(),
              u"در آن واحد شما نميتوانيد از 2 نوع اصلاح قبض انبار بطور همزمان استفاده نماييد"_s);
    UnregisterForm(u"TFEditGhabzAnbar"_s);
}

TEST_P(MainViewsTest, PublishedViewsRunOnTheLivingMainForm)
{
    f.registerMdiForm(u"TFRepSoratHesabGugs"_s);
    CurrentAccess.FR_Bill_G = true;
    CallFormOperation(u"ViewGuysBill"_s, {u"1001"_s, u"علی"_s});
    EXPECT_EQ(f.created.value(u"TFRepSoratHesabGugs"_s), 1);
}

OUTLET_ON_FORM_ENGINES(MainViewsTest);

} // namespace
