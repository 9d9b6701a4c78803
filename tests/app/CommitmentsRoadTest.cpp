// The road to the party statement's marks and commitments in the running program: a statement of three
// lines, ticks, F5 and the question whose Yes stores them, the commitments tab (add, edit, delete), the
// register opened by the assistant's reminder operation, and the SMS handed to the SMS service or "not
// available yet".

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "finreports/PartyStatementTabs.h"
#include "finreports/PartyStatementTools.h"
#include "finreports/UFutureCommiment.h"
#include "finreports/UFutureCommiment_NE.h"
#include "finreports/URepSoratHesabGuys.h"
#include "shell/UMain.h"

#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Named: the program tests build as one unit.
namespace commitments_road
{

// Writes three voucher lines straight into the year database, shows them in the party statement,
// and then works the statement and its tabs through their methods. One dialog handler serves the
// whole test: it fills in the commitment editor, and answers Yes to other dialogs while noting
// their text in asked. That list is emptied between stages because the checks look at all of it.
// The commitment added after the delete is left in place so that the register has a row to show.
const QString kCommitmentsRoadPassword = u"Tahod_1404"_s;

class CommitmentsRoad : public roadtest::ProgramRoad
{
protected:
    CommitmentsRoad() : ProgramRoad(u"commitments-road"_s) {}
};

TEST_F(CommitmentsRoad, TicksF5TheQuestionTheCommitmentsTabTheRegisterAndTheSms)
{
    QStringList messages;
    TMainForm* main =
        startWithNewCompany(u"فروشگاه تعهدات"_s, u"Tahod"_s, kCommitmentsRoadPassword, messages);
    ASSERT_NE(main, nullptr);
    messages.clear();
    // The rights are switched on in the shared CurrentAccess in memory; no rights are written to
    // the database.
    CurrentAccess.F_VerifyHesab = true;
    for (TypeItem right : {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete, TypeItem::TI_View})
        CurrentAccess.F_FutureCommiment.insert(right);

    // Three lines of the head-office party today.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    // A party may have more than one account; MIN picks the same one each time.
    const QString partyAccount =
        year.scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(partyAccount.isEmpty());
    const QDateTime now = QDateTime(QDate::currentDate(), QTime(9, 0));
    for (int i = 0; i < 3; ++i) {
        // Numbers 9201 to 9203 let the later count select these lines with Num >= 9201.
        const int number = 9201 + i;
        year.exec(uR"sql(
            INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Balance, T_BEDEH, T_BESTAN)
            VALUES (:N, :N, :D, :F, 0, 10000000, 0))sql"_s,
                  {{u"N"_s, number}, {u"D"_s, now}, {u"F"_s, DateToSolarStr(now)}});
        // Money is stored with four decimal places, so 10000000 is 1000, and the three debit lines
        // add up to a balance of 3000.
        year.exec(uR"sql(
            INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES (:N, :A, 0, 10000000, 0, 'ok'))sql"_s,
                  {{u"N"_s, number}, {u"A"_s, partyAccount}});
    }

    main->action(u"Bill_Guy"_s)->trigger();
    auto* statement =
        qobject_cast<finreports::TFRepSoratHesabGugs*>(main->FindMdiForm(u"FRepSoratHesabGugs"_s));
    ASSERT_NE(statement, nullptr);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return statement->PGuys->isVisible(); }));
    // All kinds of party are shown first, so that locate does not depend on the kind of party
    // 1000.
    statement->PGuys->RzRadioGroup1->button(int(finreports::PickerPartyKind::All))->click();
    ASSERT_TRUE(statement->PGuys->locate(u"1000"_s));
    ASSERT_TRUE(statement->PGuys->choose());
    // The period runs from three days ago to today, in solar dates, and so takes in the three
    // lines dated today.
    statement->AzEdit->setText(DateToSolarStr(now.addDays(-3)));
    statement->TaEdit->setText(DateToSolarStr(now));
    statement->BtnOk->click();
    ASSERT_EQ(statement->rows().rowCount(), 3);
    finreports::PartyStatementTabs& tabs = *statement->Tabs;

    // ---- Ticks, F5 and the question: Yes stores them.
    QStringList asked;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* editor = qobject_cast<finreports::TFFutureCommiment_NE*>(&d)) {
            editor->Cx_RunDate->setText(DateToSolarStr(now.addDays(10)));
            // A commitment that fails validation is rejected, which would show up as a missing row
            // or message below.
            return editor->ValidateCommitment() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        asked << roadtest::dialogMessage(d);
        return MrYes;
    };
    // The ticks are set through the model as a click would do; they reach the database only when
    // Rebuild asks and the handler says Yes.
    for (int r = 0; r < 3; ++r)
        ASSERT_TRUE(
            statement->rows().setData(statement->rows().index(r, 0), Qt::Checked, Qt::CheckStateRole));
    statement->Rebuild();
    EXPECT_EQ(asked, QStringList{u"شما تغییراتی در ستون چک داده اید آیا مایل به ذخیره آن هستید ؟"_s});
    EXPECT_EQ(year.scalar(u"SELECT COUNT(*) FROM Sanad WHERE Num >= 9201 AND RecVerify = 1"_s).toInt(), 3);

    // ---- The commitments tab: add, edit, delete.
    asked.clear();
    tabs.addCommitment();
    ASSERT_EQ(tabs.MSFC().rowCount(), 1);
    // No row is chosen first, as the tab holds just the one commitment.
    tabs.editCommitment();
    tabs.deleteCommitment();
    EXPECT_EQ(tabs.MSFC().rowCount(), 0);
    // The order of the texts matters: one for the add, one for the edit, then the delete's
    // question and its result.
    EXPECT_EQ(asked, (QStringList{u"عمل ثبت با موفقيت انجام شد"_s, u"عمل اصلاح با موفقيت انجام شد"_s,
                                  u"آيا مطمئن به حذف اين تعهد مي باشيد؟"_s, u"حذف تعهد بدرستي انجام شد."_s}));

    // ---- The register from the assistant's reminder operation.
    tabs.addCommitment();
    // The call goes by name through the form registry, so the operation's registration is tested
    // along with the register itself.
    CallFormOperation(u"ShowFutureCommiment"_s, {30});
    auto* reg = qobject_cast<finreports::TFFutureCommiment*>(main->FindMdiForm(u"FFutureCommiment"_s));
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->rows().rowCount(), 1);

    // ---- The SMS: handed to the SMS service, or "not available yet" without it.
    year.exec(uR"sql(INSERT INTO Options_SMS_AutoSend (F_Fo_AutoSend) SELECT 0
                     WHERE NOT EXISTS (SELECT 1 FROM Options_SMS_AutoSend))sql"_s);
    // The insert before this makes sure there is a row to update. {Mandeh} stands last in the
    // template, so the text has to end with the balance, 3 × 1000 = 3000.
    year.exec(u"UPDATE Options_SMS_AutoSend SET Rpt_BillGuys_SmsText = '{GName}{Note}{Mandeh}'"_s);
    statement->GMobile = u"09121234567"_s;
    asked.clear();
    QString sent;
    const bool serviceThere = IsFormOperationRegistered(finreports::kSendSingleSmsOperation);
    if (!serviceThere)
        RegisterFormOperation(finreports::kSendSingleSmsOperation, [&sent](const QVariantList& a) {
            // The second argument is the message text, and the true returned reports a successful
            // sending.
            sent = a.value(1).toString();
            return QVariant(true);
        });
    tabs.SendStatementSms();
    if (!serviceThere) {
        EXPECT_TRUE(sent.endsWith(u"3000"_s)) << sent.toStdString();
        EXPECT_EQ(asked, QStringList{u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s});
        UnregisterForm(finreports::kSendSingleSmsOperation);
        asked.clear();
        tabs.SendStatementSms();
        EXPECT_EQ(asked.size(), 1) << "the function is not available yet";
    }
}

} // namespace commitments_road
