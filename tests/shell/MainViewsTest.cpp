#include "MainFormFixture.h"

#include "core/access/UAccess.h"
#include "core/base/SolarDate.h"
#include "core/data/TMSQuery.h"
#include "shell/MainActions.h"
#include "shell/MainViews.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>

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
        {"same day", QDateTime(QDate(2024, 3, 10), QTime(10, 0, 40)), 30, QDate(2024, 3, 10), QStringLiteral("10:30")},
        {"past midnight: the next day", QDateTime(QDate(2024, 3, 10), QTime(23, 50)), 20, QDate(2024, 3, 11),
         QStringLiteral("00:10")},
        {"exactly midnight", QDateTime(QDate(2024, 3, 10), QTime(23, 59)), 1, QDate(2024, 3, 11),
         QStringLiteral("00:00")},
        {"past the year's end", QDateTime(QDate(2024, 12, 31), QTime(23, 30)), 45, QDate(2025, 1, 1),
         QStringLiteral("00:15")},
        {"more than a day", QDateTime(QDate(2024, 2, 28), QTime(12, 0)), 36 * 60, QDate(2024, 3, 1),
         QStringLiteral("00:00")},
        {"no minutes", QDateTime(QDate(2024, 3, 10), QTime(8, 5)), 0, QDate(2024, 3, 10), QStringLiteral("08:05")},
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

    // The reminder table belongs to the task-reminder forms, which are not built yet.
    void createReminders()
    {
        auto& c = FDM1->MSConnection1->engineConnection();
        c.exec(c.dialect().expandTypes(QStringLiteral(R"(
            CREATE TABLE TaskRemider (RowId IDENTITY, TR_Desc TEXT, Tr_Detail TEXT, Tr_Time VARCHAR(5),
                                      Tr_DueDate DATETIME, TR_BeginDate DATETIME, UserCode INT, Tr_Status INT))")));
        c.exec(QStringLiteral(R"(
            INSERT INTO TaskRemider (TR_Desc, Tr_Detail, Tr_Time, Tr_DueDate, TR_BeginDate, UserCode, Tr_Status)
            VALUES ('تماس با بانک', 'پیگیری چک', '23:40', '2024-03-10 00:00:00', '2024-03-10 00:00:00', 5000, 2))"));
    }

    QList<QVariantList> reminders()
    {
        TMSQuery q(*FDM1->MSConnection1);
        q.setSqlText(QStringLiteral(
            "SELECT TR_Desc, Tr_DueDate, TR_BeginDate, Tr_Time, UserCode, Tr_Status FROM TaskRemider ORDER BY RowId"));
        q.open();
        QList<QVariantList> out;
        for (q.first(); !q.eof(); q.next())
            out << QVariantList{q.fieldByName(QStringLiteral("TR_Desc")).asString(),
                                q.fieldByName(QStringLiteral("Tr_DueDate")).asString(),
                                q.fieldByName(QStringLiteral("TR_BeginDate")).asString(),
                                q.fieldByName(QStringLiteral("Tr_Time")).asString(),
                                q.fieldByName(QStringLiteral("UserCode")).asInteger(),
                                q.fieldByName(QStringLiteral("Tr_Status")).asInteger()};
        return out;
    }

    MainFormFixture f{GetParam()};
    QDateTime now = QDateTime(QDate(2024, 3, 10), QTime(23, 50));
    std::function<QDateTime()> savedClock;
};

TEST_P(MainViewsTest, SnoozeAfterElevenFiftyIsDueTomorrow)
{
    createReminders();
    f.registerDialog(QStringLiteral("TF_ViewReminder"));
    QVariantMap shown;
    f.dialogs.answer([&](QDialog& d) {
        for (const char* p : {"TR_Desc", "Tr_Detail", "Tr_Time"})
            shown.insert(QString::fromLatin1(p), d.property(p));
        d.setProperty("Minutes", 20);
        return int(QDialog::Accepted);
    });
    shell::ViewReminder(*f.form, 1);
    EXPECT_EQ(shown.value(QStringLiteral("TR_Desc")).toString(), QStringLiteral("تماس با بانک"));
    EXPECT_EQ(shown.value(QStringLiteral("Tr_Time")).toString(), QStringLiteral("23:40"));
    const QList<QVariantList> rows = reminders();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], (QVariantList{QStringLiteral("تماس با بانک"), QStringLiteral("2024-03-11 00:00:00"),
                                     QStringLiteral("2024-03-11 00:00:00"), QStringLiteral("00:10"), 5000, 2}));

    // Closed without snoozing: no new reminder.
    f.dialogs.answer(QDialog::Rejected);
    shell::ViewReminder(*f.form, 1);
    EXPECT_EQ(reminders().size(), 2);
}

TEST_P(MainViewsTest, ViewsRefusedOrWithoutASubjectOpenNothing)
{
    f.registerDialog(QStringLiteral("TFSanad"));
    f.registerMdiForm(QStringLiteral("TFRepSoratHesabGugs"));
    f.registerMdiForm(QStringLiteral("TFCheqePardakhty"));
    // Silently: no voucher rights, and a statement without a party.
    CurrentAccess.FR_Bill_G = true;
    shell::ShowSanad(*f.form, 12);
    shell::ViewGuysBill(*f.form, QString(), QStringLiteral("علی"));
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_EQ(f.created.value(QStringLiteral("TFSanad")), 0);
    EXPECT_EQ(f.created.value(QStringLiteral("TFRepSoratHesabGugs")), 0);
    // With the refusal of the right.
    f.dialogs.answer(MrClose);
    shell::ShowPCheqe(*f.form, 3);
    EXPECT_EQ(f.texts(), QStringList{NoAccessText()});
    EXPECT_EQ(f.created.value(QStringLiteral("TFCheqePardakhty")), 0);
}

TEST_P(MainViewsTest, ViewsCarryTheirSubjectIntoTheForm)
{
    f.registerMdiForm(QStringLiteral("TFRepSoratHesabGugs"));
    f.registerMdiForm(QStringLiteral("TFCheqePardakhty"));
    f.registerDialog(QStringLiteral("TFSanad"));
    CurrentAccess.FR_Bill_G = CurrentAccess.F_P_Cheqe = true;
    CurrentAccess.FSanad = TAccessForms::ReadOnly;
    shell::ViewGuysBill(*f.form, QStringLiteral("1001"), QStringLiteral("علی"));
    QWidget* bill = f.form->FindMdiForm(QStringLiteral("FRepSoratHesabGugs"));
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->property("GuyCode").toString(), QStringLiteral("1001"));
    shell::ShowPCheqe(*f.form, 3);
    QWidget* cheques = f.form->FindMdiForm(QStringLiteral("FCheqePardakhty"));
    ASSERT_NE(cheques, nullptr);
    EXPECT_EQ(cheques->property("ToDate").toString(), DateToSolarStr(QDate(2024, 3, 13)));
    // The voucher is viewed modally, marked as a view while its dialog runs.
    QString markDuringDialog;
    f.dialogs.answer([&](QDialog&) {
        markDuringDialog = f.form->Act_Type_Mosh;
        return int(QDialog::Rejected);
    });
    shell::ShowSanad(*f.form, 12);
    EXPECT_EQ(markDuringDialog, QStringLiteral("View"));
    EXPECT_TRUE(f.form->Act_Type_Mosh.isEmpty());
}

TEST_P(MainViewsTest, MinMaxViewSwitchesTheOpenViewToTheAskedKind)
{
    f.registerMdiForm(QStringLiteral("TFMinMaxMojodi"));
    shell::ShowKalaMoreThanMax(*f.form);
    QWidget* view = f.form->FindMdiForm(QStringLiteral("FMinMaxMojodi"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("TypRep").toString(), QStringLiteral("TMax"));
    shell::ShowKalaLessFromMin(*f.form);
    EXPECT_EQ(f.form->FindMdiForm(QStringLiteral("FMinMaxMojodi")), view);
    EXPECT_EQ(view->property("TypRep").toString(), QStringLiteral("TMin"));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("گزارش كالاهايي با موجودي كمتر از حداقل"));
    EXPECT_EQ(f.created.value(QStringLiteral("TFMinMaxMojodi")), 1);
    EXPECT_TRUE(f.dialogs.shown().empty());
}

TEST_P(MainViewsTest, WarehouseNoteEntriesSetTheirKindOnlyForANewForm)
{
    Type_EditGhbazAnbar atCreation = ED_Non_selected;
    RegisterFormClass(QStringLiteral("TFEditGhabzAnbar"), [&](QWidget* owner) -> QWidget* {
        atCreation = FDM1->Selected_EditGhabzKala;
        return new QWidget(owner);
    });
    f.dialogs.answer(MrClose);
    f.form->action(QStringLiteral("mniViewHavaleh"))->trigger();
    EXPECT_EQ(f.texts(), QStringList{NoAccessText()});
    CurrentAccess.F_HavalehAnbar.insert(TypeAmaliat::FA_View);
    CurrentAccess.F_ResidAnbar.insert(TypeAmaliat::FA_View);
    f.form->action(QStringLiteral("mniViewHavaleh"))->trigger();
    EXPECT_EQ(atCreation, ED_Havaleh_Kala);
    f.dialogs.answer(MrClose);
    f.form->action(QStringLiteral("mniViewResid"))->trigger();
    EXPECT_EQ(FDM1->Selected_EditGhabzKala, ED_Havaleh_Kala);
    EXPECT_EQ(f.texts().last(),
              QStringLiteral("در آن واحد شما نميتوانيد از 2 نوع اصلاح قبض انبار بطور همزمان استفاده نماييد"));
    UnregisterForm(QStringLiteral("TFEditGhabzAnbar"));
}

TEST_P(MainViewsTest, PublishedViewsRunOnTheLivingMainForm)
{
    f.registerMdiForm(QStringLiteral("TFRepSoratHesabGugs"));
    CurrentAccess.FR_Bill_G = true;
    CallFormOperation(QStringLiteral("ViewGuysBill"), {QStringLiteral("1001"), QStringLiteral("علی")});
    EXPECT_EQ(f.created.value(QStringLiteral("TFRepSoratHesabGugs")), 1);
}

OUTLET_ON_ALL_ENGINES(MainViewsTest);

} // namespace
