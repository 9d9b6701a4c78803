// The roads of the maintenance dialog in the running program: the administrator opens it from the main
// form's special-operations action, runs the data check on the active year, is told the data is sound,
// and the program ends, as it does after every check; or runs a loaded update script once, sees it
// refused the second time, and attaches last year's backup, which the year chooser then lists.

#include "ProgramRoad.h"

#include "company/BackupSets.h"
#include "company/UDbMainTenance.h"
#include "company/USelect_Company.h"
#include "core/data/OptionReaders.h"
#include "server/engine/Backup.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

class MaintenanceRoad : public roadtest::ProgramRoad
{
};

TEST_F(MaintenanceRoad, TheActionOpensTheDialogWhoseCheckFindsTheYearSoundAndEndsTheProgram)
{
    QStringList messages;
    bool opened = false;
    bool deleteGroupShown = false;
    const auto answers = [&](QDialog& d) -> std::optional<int> {
        if (auto* form = qobject_cast<TFDbMaintenance*>(&d)) {
            opened = true;
            deleteGroupShown = !form->group(u"حذف اطلاعات"_s)->isHidden();
            form->NavItemClick(TFDbMaintenance::Item::Check);
            form->B_TestClick();
            return form->result();
        }
        const QString text = roadtest::dialogMessage(d);
        if (text.contains(u"آيا مايل به انجام عمليات تست هستيد؟"_s)) {
            messages << text;
            return MrYes;
        }
        return std::nullopt;
    };
    TMainForm* main =
        startWithNewCompany(u"فروشگاه نگهداري"_s, u"Negah"_s, u"Haftom_1404"_s, messages, answers);
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(FDM0->terminating());

    main->action(u"DataBaseMaintenance"_s)->trigger();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(deleteGroupShown); // the administrator's group sees the delete group
    EXPECT_TRUE(messages.contains(u"اطلاعات شما هيچ اشکالي ندارد"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(FDM0->terminating());
}

TEST_F(MaintenanceRoad, AScriptRunsOnceAndLastYearIsAttachedAndListedInTheChooser)
{
    QStringList messages;
    QStringList years;
    QString script;
    QString lastYearSet;
    int lastYear = 0;
    const auto answers = [&](QDialog& d) -> std::optional<int> {
        if (qobject_cast<QFileDialog*>(&d))
            return QDialog::Rejected; // the script page opens the file dialog again after each run
        if (auto* form = qobject_cast<TFDbMaintenance*>(&d)) {
            form->NavItemClick(TFDbMaintenance::Item::Scripts);
            for (int attempt = 0; attempt < 2; ++attempt) {
                form->LoadScriptFile(script);
                form->B_ExecuteClick();
            }
            form->NavItemClick(TFDbMaintenance::Item::EarlierYear);
            form->EdOldYear->setText(QString::number(lastYear));
            form->UseOldBackupFile(lastYearSet);
            form->B_AttachClick();
            form->reject();
            return form->result();
        }
        if (auto* chooser = qobject_cast<TFSelect_Company*>(&d)) {
            chooser->B_NEX_YEARClick();
            for (int row = 0; row < chooser->YearGrid->rowCount(); ++row)
                years << chooser->YearGrid->item(row, 1)->text();
            chooser->YearGrid->setCurrentCell(0, 0); // back to the open year
            chooser->ConnectYearClick();
            return chooser->result();
        }
        return std::nullopt;
    };
    TMainForm* main =
        startWithNewCompany(u"فروشگاه اسکريپت"_s, u"Skript"_s, u"Haftom_1404"_s, messages, answers);
    ASSERT_NE(main, nullptr);
    const QString openYear = FDM0->AcitveDbName;
    lastYear = openYear.section(u'_', 1).toInt() - 1;

    script = QDir(scratch.path()).filePath(u"0400_Road.sql"_s);
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("CREATE TABLE Road_Upd (A INT);\nINSERT INTO Road_Upd (A) VALUES (1);\n");
    }
    // Last year's set, as last year's backup would have written it.
    {
        engine::Engine& server = *FDM0->server();
        const QString db = u"Skript_%1"_s.arg(lastYear);
        server.createDatabase(db, engine::DatabaseKind::Year);
        lastYearSet = QDir(scratch.path()).filePath(db + u".Bak"_s);
        engine::backupfile::write(server, db, lastYearSet, {{}, backupsets::SetName(CoOptions.DB_Ver), {}});
        server.dropDatabase(db);
    }
    messages.clear();
    main->action(u"DataBaseMaintenance"_s)->trigger();
    EXPECT_TRUE(messages.contains(u"0400"_s)) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.contains(u"درخواست شما به درستي اجرا شد"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.contains(u"اسکريپت مورد نظر قبلاً بر روي بانک اطلاعاتي اجرا شده است"_s));
    EXPECT_TRUE(messages.contains(u"اتصال پايگاه داده سال مالي قبل با موفقيت انجام شد."_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(FDM0->server()->connect(openYear)->scalar(u"SELECT COUNT(*) FROM Road_Upd"_s).toInt(), 1);

    main->action(u"change_Year"_s)->trigger();
    EXPECT_TRUE(years.contains(QString::number(lastYear))) << years.join(u' ').toStdString();
    EXPECT_EQ(FDM0->AcitveDbName, openYear);
}

} // namespace
