// The road of a backup in the running program: after the first start and the administrator's login, the
// management menu's backup action writes the active year's set, a sale-sized change follows, and the
// restore action's page puts the year back from that set, with the program on the year afterwards.

#include "ProgramRoad.h"

#include "company/UBackRes.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kBackupRoadPassword = u"Panjom_1404"_s;

class BackupRoad : public roadtest::ProgramRoad
{
};

TEST_F(BackupRoad, BackupFromTheMenuRestoresFromTheRestorePage)
{
    const QString folder = scratch.filePath(u"backups"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList messages;
    // Empty until the backup has been made. The dialog handler below captures it by reference, so
    // the restore page sees the name filled in between the two menu actions.
    QString setFile;
    int pagesShown = 0;
    // Stands in for the user at each dialog. The backup form is driven directly, the two advisory
    // questions are noted and answered yes, and anything else gets no answer from here.
    const auto answers = [&](QDialog& d) -> std::optional<int> {
        if (auto* form = qobject_cast<TFBackRes*>(&d)) {
            ++pagesShown;
            // One form class serves both actions, so the page it opens on decides whether to back
            // up or restore.
            if (form->currentPage() == TFBackRes::BackupPage) {
                form->ShellPath->setText(folder);
                form->Zip_Check->setChecked(false);
                form->StartBackup();
            } else {
                form->UseBackupFile(setFile);
                form->StartRestore();
            }
            return form->result();
        }
        const QString text = roadtest::dialogMessage(d);
        if (text.startsWith(u"بهتر است براي اينکه عمل پشتيباني"_s) || text.startsWith(u"جهت انجام صحيح عمليات بازيابي"_s)) {
            messages << text;
            return MrYes;
        }
        return std::nullopt;
    };
    TMainForm* main = startWithNewCompany(u"فروشگاه پشتيبان"_s, u"Poshti"_s, kBackupRoadPassword, messages, answers);
    ASSERT_NE(main, nullptr);
    // Kept before the restore so the connection can be compared with it afterwards.
    const QString year = FDM0->AcitveDbName;
    ASSERT_FALSE(year.isEmpty());

    main->action(u"backup"_s)->trigger();
    const QStringList sets = QDir(folder).entryList({u"*.Bak"_s}, QDir::Files);
    // Exactly one set is required before front() is read; an empty list would make that call
    // invalid.
    ASSERT_EQ(sets.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(sets.front().startsWith(year + u"("_s)) << sets.front().toStdString();
    setFile = QDir(folder).filePath(sets.front());
    EXPECT_TRUE(messages.contains(u"عمل پشتيبان گيري با موفقيت انجام شد "_s)) << messages.join(u" | "_s).toStdString();

    // This row is newer than the backup. It can only vanish if the restore really replaced the
    // data, which the final count of 0 checks.
    FDM1->MSConnection1->engineConnection().exec(
        uR"sql(INSERT INTO VX_Counter (Name, LastNo) VALUES ('AfterBackup', 1))sql"_s);
    // Drops the backup's messages so the success text looked for next belongs to the restore.
    messages.clear();
    main->action(u"Restore"_s)->trigger();
    EXPECT_EQ(pagesShown, 2);
    EXPECT_TRUE(messages.contains(u"فايل پشتيبان به درستي جايگزين اطلاعات موجود در سيستم شما گرديد."_s))
        << messages.join(u" | "_s).toStdString();
    // Checked before the query below, which needs the program to be connected to the year again.
    ASSERT_TRUE(FDM1->MSConnection1->connected());
    EXPECT_EQ(FDM1->MSConnection1->database(), year);
    EXPECT_EQ(FDM1->MSConnection1->engineConnection()
                  .scalar(uR"sql(SELECT COUNT(*) FROM VX_Counter WHERE Name = 'AfterBackup')sql"_s)
                  .toInt(),
              0);
}

} // namespace
