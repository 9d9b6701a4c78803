// The road of the contacts and settings forms in the running program: after the first start and the
// administrator's login, the main form's actions open the phone book, the SMS settings, the web-shop
// settings and the reminders; a reminder stored through its list comes back through the main form's
// ViewReminder, whose "remind me again" stores its repeat copy for today.

#include "ProgramRoad.h"

#include "base/ErrorLog.h"
#include "company/UCo_NE.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "parties/UOption_Sms.h"
#include "parties/UOption_WebStore.h"
#include "parties/UTelPhone.h"
#include "parties/U_TaskReminder.h"
#include "shell/ULogin.h"
#include "shell/UMain.h"
#include "shell/UMainStartup.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Follows one reminder from its editor into the tables and back through the due-reminder dialog,
// then checks the assistant's birthday filter on the phone book. A single callback, handed over at
// the start, answers the dialogs it knows by type, and opened records the order in which they
// came. The reminder's row id links the two halves: it is passed to ViewReminder, and rows above
// it are the copies made afterwards.
const QString kContactsRoadPassword = u"Sevvom_1404"_s;

class ContactsRoad : public roadtest::ProgramRoad
{
protected:
    ContactsRoad() = default;
};

TEST_F(ContactsRoad, MainActionsOpenTheFormsAndAReminderComesBackAsARepeatCopy)
{
    QStringList messages;
    QStringList opened;
    // An empty optional means the dialog is not one of these and is left to the road's general
    // handling.
    const auto forms = [&](QDialog& d) -> std::optional<int> {
        // Both settings dialogs are only noted and rejected, so their options are not saved.
        if (qobject_cast<parties::TFOption_Sms*>(&d) || qobject_cast<parties::TFOption_WebStore*>(&d)) {
            opened << QString::fromLatin1(d.metaObject()->className());
            return QDialog::Rejected;
        }
        if (auto* list = qobject_cast<parties::TF_TaskReminder*>(&d)) {
            opened << QString::fromLatin1(d.metaObject()->className());
            // NewClick raises the editor from inside this dialog, so the callback is entered again
            // for TF_TaskReminder_NE before this branch returns.
            list->NewClick();
            return QDialog::Rejected;
        }
        if (auto* editor = qobject_cast<parties::TF_TaskReminder_NE*>(&d)) {
            editor->T_Des->setText(u"تماس با بانک"_s);
            // Choice 0 is the one-time reminder, which the check on its inactive repetition row
            // relies on.
            editor->ChooseRepeat(0);
            editor->B_SaveClick();
            return editor->result();
        }
        if (auto* due = qobject_cast<parties::TF_ViewReminder*>(&d)) {
            // The description is recorded with the class name, so the later check proves that this
            // very reminder came back.
            opened << QString::fromLatin1(d.metaObject()->className()) + u":"_s + due->E_Desc->text();
            due->RbAgain->setChecked(true);
            due->E_Count->setText(u"10"_s);
            due->B_OkClick();
            return due->result();
        }
        return std::nullopt;
    };
    TMainForm* main = startWithNewCompany(u"فروشگاه دفترچه"_s, u"Daftar"_s, kContactsRoadPassword, messages, forms);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(CurrentUserCode, u"5000"_s);

    main->action(u"Tele"_s)->trigger();
    QCoreApplication::processEvents();
    // The phone book is a window inside the main form and not a modal dialog, so it is looked up
    // by name and does not appear in opened.
    EXPECT_NE(qobject_cast<parties::TFTelPhone*>(main->FindMdiForm(u"FTelPhone"_s)), nullptr);
    main->action(u"Option_SendSMS"_s)->trigger();
    main->action(u"Option_WebStore"_s)->trigger();
    main->action(u"TaskReminder"_s)->trigger();
    EXPECT_EQ(opened, (QStringList{u"parties::TFOption_Sms"_s, u"parties::TFOption_WebStore"_s,
                                   u"parties::TF_TaskReminder"_s}));
    EXPECT_TRUE(messages.contains(u"عمل درج يادآوري بدرستي انجام شد."_s))
        << messages.join(u" | "_s).toStdString();

    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    // The newest row is the reminder just saved. On an empty table MAX gives null, which becomes 0
    // and stops the test at the next line.
    const qint64 id = year.scalar(uR"sql(SELECT MAX(RowId) FROM TaskRemider)sql"_s).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM Task_Recu WHERE TR_ID = :Id AND Rc_IsActive = 0)sql"_s,
                          {{u"Id"_s, id}})
                  .toInt(),
              1)
        << "a one-time reminder keeps an inactive repetition row";
    CallFormOperation(u"ViewReminder"_s, {int(id)});
    EXPECT_TRUE(opened.contains(u"parties::TF_ViewReminder:تماس با بانک"_s));
    // The left join keeps a copy that has no repetition row and shows its TR_ID as null; an inner
    // join would drop the copy altogether.
    const auto copies = year.query(uR"sql(
        SELECT R.TR_Status, C.TR_ID FROM TaskRemider R LEFT JOIN Task_Recu C ON C.TR_ID = R.RowId
        WHERE R.RowId > :Id)sql"_s,
                                   {{u"Id"_s, id}});
    // Exactly one copy is expected, and rows[0] may be read only after this.
    ASSERT_EQ(copies.rows.size(), 1);
    EXPECT_EQ(copies.rows[0][0].toString(), u"N"_s) << "the copy keeps the state letter";
    EXPECT_TRUE(copies.rows[0][1].isNull()) << "a repeat copy has no repetition row";

    // The assistant's birthday alert opens the phone book on the contacts whose birthday is near.
    if (QWidget* book = main->FindMdiForm(u"FTelPhone"_s))
        book->close();
    // The old phone book has to be gone, so that the one found after the birthday topic is the one
    // that topic opened.
    QCoreApplication::processEvents();
    const QDate today = QDate::currentDate();
    // With a window of 5 days, the birthday 2 days ahead falls inside and the one 60 days ahead
    // outside. The day is moved before the year; a 29 February becomes the 28th thirty years
    // earlier, which is still inside the window.
    const struct {
        const char* name;
        QDate birthday;
    } contacts[] = {{"تولد نزديک", today.addDays(2).addYears(-30)},
                    {"تولد دور", today.addDays(60).addYears(-30)}};
    for (const auto& c : contacts)
        year.exec(
            uR"sql(INSERT INTO TelePhone (Name, BierthDate) VALUES (:N, :B))sql"_s,
            {{u"N"_s, QString::fromUtf8(c.name)}, {u"B"_s, c.birthday.toString(u"yyyy-MM-dd 00:00:00"_s)}});
    ASSERT_NE(FDM2, nullptr);
    // Set before the topic is called, as it is the number of days the filter looks ahead.
    FDM2->Alter_BrDayDate = 5;
    messages.clear();
    FDM2->AssistantHintTopicClick(15);
    QCoreApplication::processEvents();
    auto* book = qobject_cast<parties::TFTelPhone*>(main->FindMdiForm(u"FTelPhone"_s));
    ASSERT_NE(book, nullptr) << messages.join(u" | "_s).toStdString();
    // The topic should open the book straight away, without any message.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    if (today.addDays(5).year() == today.year()) { // a window across the year's end is the filter's own case
        ASSERT_EQ(book->shownCount(), 1);
        EXPECT_EQ(book->shownValue(0, u"Name"_s).toString(), u"تولد نزديک"_s);
    }
    book->RemoveFilterClick();
    // With the filter off both new contacts are back; the book may hold others too, hence at least
    // 2.
    EXPECT_GE(book->shownCount(), 2);
}

} // namespace
