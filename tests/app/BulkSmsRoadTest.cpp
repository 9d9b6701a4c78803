// The road to the bulk SMS form in the running program: the main form's action, the advertising group's
// parties filtered, ticked, a message with the party's name sent with Ctrl+S, and the loopback gateway
// receiving one personalised text per party; then from the price-group form two parties picked and
// assigned, and the form gone back to the price-group form.

#include "ProgramRoad.h"
#include "SmsPeer.h"
#include "SmsRoad.h"

#include "core/data/SettingsFile.h"
#include "core/data/StoredSecrets.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "parties/U_GuyGroup.h"
#include "shell/UMain.h"
#include "sms/USendSms.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bulk_sms_road
{

// Exercises sms::TFSendSms from both of its entries: opened from the main form to text a group,
// and opened from the price-group dialog to assign parties. One test seeds the parties and groups
// with SQL, steers the forms through shortcuts and public members, then checks the gateway's
// recorded request and the year database. Modal dialogs are answered by runner->handler, which has
// to be in place before the step that raises them and is replaced for the second half. The first
// form must be destroyed before the second half, which looks for the picker among the
// application's widgets.
class BulkSmsRoad : public roadtest::ProgramRoad
{
protected:
    BulkSmsRoad() : ProgramRoad(u"bulk-sms-road"_s) {}

    // Messages are collected; the confirmation is answered yes.
    void answer(QStringList& messages)
    {
        // The list is captured by reference, so it has to live as long as this handler can be
        // called.
        runner->handler = [&messages](QDialog& d) -> int {
            const QString text = roadtest::dialogMessage(d);
            messages << text;
            return text.contains(u"مطمئن"_s) ? MrYes : MrOk;
        };
    }
    // Emits the shortcut's signal directly, so neither focus nor an active window is needed. The
    // first match wins; a missing key records a failure but lets the test go on.
    static void pressShortcut(QWidget& form, const QKeySequence& keys)
    {
        for (QShortcut* s : form.findChildren<QShortcut*>())
            if (s->key() == keys) {
                emit s->activated();
                return;
            }
        ADD_FAILURE() << "no such key on the form";
    }
    // Pending events run first so that a form opened by a queued step is registered. The result is
    // null when the name is unknown or the form is of another type.
    template <class Form> Form* openedForm(const QString& name)
    {
        QCoreApplication::processEvents();
        return qobject_cast<Form*>(mainForm->FindMdiForm(name));
    }
    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    // Null until the test has started the program; openedForm dereferences it, so it must be set
    // first.
    TMainForm* mainForm = nullptr;
};

TEST_F(BulkSmsRoad, AGroupGetsItsTextsAndTwoPartiesJoinAPriceGroup)
{
    smspeer::Peer gateway;
    ASSERT_TRUE(gateway.listen());
    QStringList messages;
    mainForm = startWithNewCompany(u"فروشگاه پيامک گروهي"_s, u"Goruhi"_s, u"Goruhi_1405"_s, messages);
    ASSERT_NE(mainForm, nullptr);
    roadtest::useSmsGateway(gateway, year());
    FDM1->GetSmsOptions();
    year().exec(uR"sql(INSERT INTO Guy_Group (GG_Id, GG_Name, GG_IsPriceGroup) VALUES
        (901, 'مشتريان ويژه', 0), (902, 'عمده فروشي', 1))sql"_s);
    // 7001 has a Print_Title and 7002 has none, which covers both sources of the name in the text.
    // 7003 is in no group, so the filter must leave it out while the picker must still list it.
    year().exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, Print_Title, mobile) VALUES
        ('7001', 'مريم احمدي', 'خانم احمدي', '09121110001'), ('7002', 'حسن كريمي', NULL, '09121110002'),
        ('7003', 'بدون گروه', NULL, '09121110003'))sql"_s);
    year().exec(
        uR"sql(INSERT INTO Guy_Group_Member (GG_ID, Guy_Code) VALUES (901, '7001'), (901, '7002'))sql"_s);
    messages.clear();
    answer(messages);

    // ---- The main form's action, the group chosen, F6.
    mainForm->action(u"SendSmsToGroup"_s)->trigger();
    auto* form = openedForm<sms::TFSendSms>(u"FSendSms"_s);
    ASSERT_NE(form, nullptr) << messages.join(u" | "_s).toStdString();
    // The group is found by its id, not by its place in the list.
    form->CoAdvGroup->setCurrentIndex(form->CoAdvGroup->findData(901));
    pressShortcut(*form, QKeySequence(Qt::Key_F6));
    ASSERT_EQ(form->shownCount(), 2) << messages.join(u" | "_s).toStdString();
    // F4 does the ticking here: both parties are expected in the request although no row is ticked
    // by hand.
    pressShortcut(*form, QKeySequence(Qt::Key_F4));
    EXPECT_TRUE(testsupport::savePicture(*mainForm, QDir(artefacts).filePath(u"bulk-sms-list.png"_s)));
    // The first Ctrl+S opens the message panel; the second one, below, sends.
    pressShortcut(*form, QKeySequence(Qt::ControlModifier | Qt::Key_S));
    ASSERT_TRUE(form->MessagePanel->isVisible());
    form->MemoSms->setPlainText(u"سلام"_s);
    form->AddNameClick();
    // setPlainText replaces the whole memo, so the current text is read back first; otherwise what
    // AddNameClick inserted would be lost.
    form->MemoSms->setPlainText(form->MemoSms->toPlainText() + u"عيد مبارك"_s);
    EXPECT_TRUE(testsupport::savePicture(*mainForm, QDir(artefacts).filePath(u"bulk-sms.png"_s)));
    pressShortcut(*form, QKeySequence(Qt::ControlModifier | Qt::Key_S));
    EXPECT_TRUE(messages.contains(u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s))
        << messages.join(u" | "_s).toStdString();
    const QList<smspeer::SoapRequest> asked = gateway.soapRequests();
    ASSERT_FALSE(asked.isEmpty());
    const smspeer::SoapRequest& sent = asked.last();
    EXPECT_EQ(sent.operation, u"SendSms"_s);
    // The two lists run in parallel: the text at index 0 belongs to the number at index 0.
    EXPECT_EQ(sent.lists.value(u"MobileNumber"_s), (QStringList{u"09121110001"_s, u"09121110002"_s}));
    EXPECT_EQ(sent.lists.value(u"SmsText"_s),
              (QStringList{u"سلام خانم احمدي عيد مبارك"_s, u"سلام حسن كريمي عيد مبارك"_s}));
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM SendSms"_s).toInt(), 2);
    EXPECT_FALSE(form->MessagePanel->isVisible());
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->close();
    QCoreApplication::processEvents();
    // processEvents alone may leave deleteLater objects alive. A surviving form could be mistaken
    // for the picker in the search of all widgets below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // ---- The price-group form (a dialog): its Ctrl+2 opens the picker on the group; two parties join it.
    bool sawGroups = false, pickerClosed = false;
    QStringList codes;
    // An ASSERT in this lambda leaves the lambda alone, not the test; the checks after the trigger
    // still run.
    const auto inGroups = [&](parties::TF_GuyGroup& groups) {
        sawGroups = true;
        groups.readGroups();
        ASSERT_GT(groups.GroupGrid->model()->rowCount(), 0);
        // The group's row must be current before the picker is opened; the count on 902 at the end
        // confirms that row 0 was that group.
        groups.GroupGrid->setCurrentIndex(groups.GroupGrid->model()->index(0, 2));
        groups.SendSmsClick();
        QCoreApplication::processEvents();
        sms::TFSendSms* picker = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<sms::TFSendSms*>(w))
                picker = f;
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->ActKind, sms::TFSendSms::K_AssignGuy);
        // Codes are gathered in row order, so an index in the list is also the row to tick: with
        // 7001, 7002, 7003 shown, the rows would be 0 and 2.
        for (int r = 0; r < picker->shownCount(); ++r)
            codes << picker->shownValue(r, u"Guy_Code"_s).toString();
        ASSERT_TRUE(codes.contains(u"7001"_s) && codes.contains(u"7003"_s))
            << codes.join(u","_s).toStdString();
        picker->setShownTicked(int(codes.indexOf(u"7001"_s)), true);
        picker->setShownTicked(int(codes.indexOf(u"7003"_s)), true);
        const QPointer<sms::TFSendSms> alive(picker);
        picker->BtnMain->click();
        QCoreApplication::processEvents();
        // Flushes deferred deletion before the QPointer is read; a form merely closed would still
        // count as alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pickerClosed = alive.isNull();
    };
    messages.clear();
    // The handler is re-entered: while inGroups runs for the group dialog, the messages raised by
    // the picker come through here too.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* groups = qobject_cast<parties::TF_GuyGroup*>(&d)) {
            inGroups(*groups);
            return QDialog::Rejected;
        }
        const QString text = roadtest::dialogMessage(d);
        messages << text;
        return text.contains(u"مطمئن"_s) ? MrYes : MrOk;
    };
    mainForm->action(u"NewGuyGroup"_s)->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(sawGroups) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.contains(u"انتساب بدرستی انجام شد"_s)) << messages.join(u" | "_s).toStdString();
    // The assignment is stored in Guys.G_Group, not in Guy_Group_Member. The seed leaves that
    // column unset, so the two rows are 7001 and 7003.
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM Guys WHERE G_Group = 902"_s).toInt(), 2);
    EXPECT_TRUE(pickerClosed) << "the picker closes after the assignment";
}

} // namespace bulk_sms_road
