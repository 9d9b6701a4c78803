// The road to the store back office in the running program, on a company made from the seed chart alone:
// the administrator's action "تعريف پارامترهاي سيستم فروشگاهي" opens the store-system hub, where this
// computer becomes a sale station, a cashier group gets its capabilities, a cashier is defined under it
// (with his two accounts), and a work schedule gets two turns; then a bank terminal is bound to this
// computer's station, the cashier is given the morning turn at it, a basket is put on Ctrl+Shift+a letter,
// and the main form's touch-key action fills a key of a new group.

#include "ProgramRoad.h"

#include "base/UserNames.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/ComputerName.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/PickerRows.h"
#include "pos/UBasket_NE.h"
#include "pos/UPos_NE.h"
#include "pos/UPos_NE_CashP2P.h"
#include "pos/UTouchKey.h"
#include "pos/UTouchKey_NE.h"
#include "pos/U_WorkShift_NE.h"
#include "pos/U_market.h"
#include "server/engine/Passwords.h"
#include "tests/support/GoodsThroughProcedures.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Sets up a store through the program's own forms and checks what each step leaves in the
// database. A step installs a runner->handler that plays the user in the dialog about to open,
// triggers the form's action, then compares the collected messages and the stored rows. The stages
// build on one another: the work shift needs the station, the cashier and the schedule made before
// it, so their order matters. The messages list is shared by all handlers and is cleared between
// stages, so that a stage judges only its own notices.
class StoreHubRoad : public roadtest::ProgramRoad
{
protected:
    // Makes the first row whose field holds the value current, as a click in the grid would. The
    // cast is unchecked, so the grid's model must be a PickerRows. A missing row gives a negative
    // index and a recorded failure, but ASSERT_GE leaves only this helper: the caller carries on
    // with whatever row was current.
    static void choose(QTableView* grid, const QString& field, const QVariant& value)
    {
        auto* rows = static_cast<gridkit::PickerRows*>(grid->model());
        const int r = rows->findRow(field, value);
        ASSERT_GE(r, 0) << field.toStdString() << " " << value.toString().toStdString();
        grid->setCurrentIndex(rows->index(r, 0));
    }
};

// One long test rather than several, because each stage works on the rows the earlier ones saved.
TEST_F(StoreHubRoad, TheAdministratorSetsUpAStationAGroupACashierAndASchedule)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه صندوق"_s, u"Sandogh"_s, u"Chaharom_1404"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    // Lets the events queued by the closing windows be handled before the set-up goes on.
    QCoreApplication::processEvents();

    // The two cashier headings, as the store settings choose them.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    // Both headings are made with Can_Child on, because the cashier's own two accounts are later
    // expected beneath them. This procedure reports success with 0. The names are narrow literals
    // holding Persian text, hence fromUtf8, while the digits of the codes need only fromLatin1.
    for (const auto& [code, name] :
         {std::pair{"10020009", "صندوقداران"}, std::pair{"20010011", "کسورات صندوقداران"}})
        ASSERT_EQ(year.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, QString::fromLatin1(code)},
                                                {u"Acc_Name"_s, QString::fromUtf8(name)},
                                                {u"Can_Child"_s, true},
                                                {u"ReadOnly"_s, false},
                                                {u"L_Bedeh"_s, 0},
                                                {u"L_Bestan"_s, 0}})
                      .returnValue,
                  0);
    // Has to come before the cashier is defined: the query after that step expects his accounts to
    // have exactly these two parents.
    year.exec(uR"sql(UPDATE AutoCode SET Acc_Cashier = '10020009', Acc_CashierSubAdd = '20010011')sql"_s);

    // Answers OK to whatever opens and keeps its text. Opening the hub should raise no dialog, so
    // the list must still be empty afterwards, and if the hub fails to open the texts explain why.
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    QAction* store = main->action(u"Store"_s);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->text(), u"تعريف پارامترهاي سيستم فروشگاهي"_s);
    store->trigger();
    auto* hub = qobject_cast<TFMarket*>(main->FindMdiForm(u"FMarket"_s));
    ASSERT_NE(hub, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(hub->windowTitle(), u"سيستم فروشگاهي"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();

    // ---- This computer as a station.
    const QString pc = platform::computerName();
    // The handler receives the edit form and the plain notices alike, so the cast tells them
    // apart. For the edit form it returns the result that StationCheck left on it, so a refused
    // entry is not reported as accepted.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFPos_NE*>(&d)) {
            e->E_ChName->setText(u"صندوق يک"_s);
            e->E_PCName->setText(pc);
            e->E_chIp->setText(u"192.168.001.010"_s);
            e->StationCheck();
            return e->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    hub->NewClick();
    // Comparing the whole list, not just looking for the text, also fails on an extra warning or
    // question.
    EXPECT_EQ(messages, QStringList{u"ثبت صندوق فروشگاهي با موفقيت انجام شد"_s});
    EXPECT_EQ(
        year.scalar(uR"sql(SELECT Ch_Ip FROM Cash WHERE Ch_PcName = :P)sql"_s, {{u"P"_s, pc}}).toString(),
        u"192.168.1.10"_s);
    messages.clear();

    // ---- A cashier group with its capabilities, then a cashier in it.
    hub->selectPage(TFMarket::Page::Groups);
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFPos_NE*>(&d)) {
            e->E_LevelName->setText(u"صندوقداران صبح"_s);
            // The numbers count from 1 and the list's rows from 0, so 1, 2 and 9 tick rows 0, 1
            // and 8. They return below as a string of 20 digits with ones in the first, second and
            // ninth places.
            for (int item : {1, 2, 9})
                e->CH_Emkan->item(item - 1)->setCheckState(Qt::Checked);
            e->GroupCheck();
            return e->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    hub->NewClick();
    EXPECT_EQ(messages, QStringList{u"عمل ايجاد گروه كاري با موفقيت انجام شد"_s});
    messages.clear();
    hub->selectPage(TFMarket::Page::Cashiers);
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFPos_NE*>(&d)) {
            e->E_ChrFamil->setText(u"رضايي"_s);
            e->E_ChrName->setText(u"علي"_s);
            e->E_ChrUser->setText(u"ali"_s);
            e->E_ChrPass->setText(u"sesame"_s);
            e->E_ChrRPas->setText(u"sesame"_s);
            // Index 1 must be the group made in the previous stage; the capability string read
            // back through the cashier's group confirms it.
            e->L_Level->setCurrentIndex(1);
            e->CHR_Active->setChecked(true);
            e->CashierCheck();
            return e->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    hub->NewClick();
    EXPECT_EQ(messages, QStringList{u"ثبت صندوقدار با موفقيت انجام شد"_s});
    messages.clear();
    // Inner joins, so a cashier lacking his group or either account would drop out and the row
    // count would be 0. Accounting_Code is joined twice, once for the main account and once for
    // the deductions account, to read the parent of each.
    const auto cashier = year.query(uR"sql(
        SELECT c.Chr_Username, c.Chr_Pass, g.ChrG_Capability, a.P_Code, s.P_Code
        FROM Cashier c JOIN CashierGroup g ON g.ChrG_Id = c.Chr_GroupId
        JOIN Accounting_Code a ON a.Acc_Code = c.Chr_AccCode
        JOIN Accounting_Code s ON s.Acc_Code = c.Chr_SubAddAccCode)sql"_s);
    ASSERT_EQ(cashier.rowCount(), 1);
    // The user name is stored enciphered and has to be deciphered before it can be compared; the
    // password is checked against its stored form through pwdCompare.
    EXPECT_EQ(DecipherUserName(cashier.rows[0][0].toString()), u"ali"_s);
    EXPECT_TRUE(engine::pwdCompare(u"sesame"_s, cashier.rows[0][1].toString()));
    EXPECT_EQ(cashier.rows[0][2].toString(), u"11000000100000000000"_s);
    EXPECT_EQ(cashier.rows[0][3].toString(), u"10020009"_s);
    EXPECT_EQ(cashier.rows[0][4].toString(), u"20010011"_s);

    // ---- A schedule with two turns.
    hub->selectPage(TFMarket::Page::Schedules);
    // Both turns are entered before ScheduleCheck, so one save carries the header and its two
    // lines. The evening turn starts at 14:00:01, one second after the morning turn ends, so the
    // two do not share a moment.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFPos_NE*>(&d)) {
            e->E_SHName->setText(u"بهار"_s);
            e->E_Azdate->setText(u"1404/01/01"_s);
            e->E_Tadate->setText(u"1404/03/31"_s);
            for (const auto& [name, from, to] : {std::tuple{u"صبح"_s, u"08:00:00"_s, u"14:00:00"_s},
                                                 std::tuple{u"عصر"_s, u"14:00:01"_s, u"22:00:00"_s}}) {
                e->E_NobatName->setText(name);
                e->E_AzTime->setText(from);
                e->E_TaTime->setText(to);
                e->BitBtn2Click();
            }
            e->ScheduleCheck();
            return e->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    hub->NewClick();
    EXPECT_EQ(messages, QStringList{u"ثبت زمانبندي با موفقيت انجام شد"_s});
    // One schedule in the header list and its two turns in the detail list, as the hub itself
    // shows them after the save.
    EXPECT_EQ(hub->MsHSchadule->rowCount(), 1);
    EXPECT_EQ(hub->MsDSchadule->rowCount(), 2);
    EXPECT_EQ(hub->MsHSchadule->value(0, u"PS_AzDate"_s).toString(), u"1404/01/01"_s);
    messages.clear();

    // ---- A bank's card terminal bound to this computer's station.
    year.exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Acc_Code)
        VALUES ('1', 'ملت', 'مرکزي', '7001', '10020009'))sql"_s);
    // Returns to the stations page first, since the card terminal is bound to a station; the
    // station's name shown on the dialog's page confirms which one was taken.
    hub->selectPage(TFMarket::Page::Stations);
    runner->handler = [&](QDialog& d) -> int {
        // Here the page is a child inside a general dialog, so it is looked up by object name
        // instead of casting the dialog itself. AddClick does the saving, and the dialog is then
        // left with MrCancel: the notice and the stored row show that the save does not hang on
        // the dialog's result.
        if (auto* page = d.findChild<TCashP2PPage*>(u"Tb_CashP2P"_s)) {
            EXPECT_EQ(page->L_ChName->text(), u"صندوق يک"_s);
            page->Cx_Kind->setCurrentIndex(page->Cx_Kind->findData(u"MI"_s));
            page->Cx_Type->setCurrentIndex(0);
            page->Cx_Port->setText(u"10.0.0.7"_s);
            page->AddClick();
            return int(MrCancel);
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    hub->CardTerminalClick();
    EXPECT_EQ(messages, QStringList{u"ثبت با موفقیت انجام شد."_s});
    EXPECT_EQ(year.scalar(uR"sql(
        SELECT COUNT(*) FROM Cash_P2P P JOIN Cash C ON C.Ch_Code = P.Ch_Code WHERE C.Ch_PcName = :P)sql"_s,
                          {{u"P"_s, pc}})
                  .toInt(),
              1);
    messages.clear();

    // ---- The cashier in the morning turn at the station.
    hub->selectPage(TFMarket::Page::WorkShifts);
    // activate() comes before the choices because the grids must hold their rows when choose()
    // searches them. The turn, cashier and station are found by the names given in earlier stages.
    // Escape closes the form after the save; sendEvent delivers it at once, so the event may live
    // on the stack and result() is read after it was handled.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TF_WorkShift_NE*>(&d)) {
            e->activate();
            e->L_Schedule->setCurrentIndex(0);
            choose(e->GridTurn, u"PS_DName"_s, u"صبح"_s);
            choose(e->GridCashier, u"Chr_Famil"_s, u"رضايي"_s);
            choose(e->GridCash, u"Ch_Name"_s, u"صندوق يک"_s);
            e->BitBtn4Click();
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(e, &esc);
            return e->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    hub->NewClick();
    // Only asks that the notice be among the messages, so other notices during this form are
    // tolerated; the row count below shows that a single shift was stored.
    EXPECT_TRUE(messages.contains(u"ثبت شيفت كاري  با موفقيت انجام شد"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM Pos_WorkShift)sql"_s).toInt(), 1);
    messages.clear();

    // ---- A basket of one good on Ctrl+Shift+a letter: the counter-sale edition's page (the outlet's hub has
    // none).
    const QString edition = EditionName;
    // EditionName is shared by the whole program, so the old value must come back however the test
    // ends. The guard declared next restores it even when a failed ASSERT returns early.
    EditionName = u"tillery"_s;
    struct RestoreEdition {
        QString name;
        ~RestoreEdition() { EditionName = name; }
    } restore{edition};
    const auto catalogue = testsupport::addGoodsCatalogue(year, u"لبنيات"_s, u"شير"_s);
    // The helper's result is true when something went wrong, so false means success and text()
    // holds the reason.
    ASSERT_FALSE(catalogue) << catalogue.text();
    const QString warehouse = year.scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    const auto good = testsupport::addGood(year, warehouse, u"شير پرچرب"_s);
    ASSERT_FALSE(good) << good.text();
    // MIN serves to fetch the code of the good just added; this test adds no other.
    const QString goodCode = year.scalar(uR"sql(SELECT MIN(K_Code) FROM KalaId)sql"_s).toString();
    hub->selectPage(TFMarket::Page::Baskets);
    // The order matters: the good is chosen and taken with BitBtn1Click, then its quantity and
    // price are set, and PanelOkClick confirms that line before OkClick saves the basket. Key row
    // 1 is the one that comes back below with the title "a".
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFBasket_NE*>(&d)) {
            e->E_BName->setText(u"صبحانه"_s);
            e->setKeyRow(1);
            choose(e->GridKala, u"K_Code"_s, goodCode);
            e->BitBtn1Click();
            e->E_Qty->setValue(2);
            e->E_Price->setValue(Currency::fromUnits(45000));
            e->PanelOkClick();
            e->OkClick();
            return e->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    hub->NewClick();
    EXPECT_TRUE(messages.contains(u"عمل ثبت سبد با موفقيت انجام شد"_s))
        << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(hub->MSHBasket->rowCount(), 1);
    EXPECT_EQ(hub->MSHBasket->value(0, u"Pos_KeyTitle"_s).toString(), u"a"_s);
    // Put back here already, because the touch-key stage is to run under the original edition; the
    // guard later just assigns the same value again.
    EditionName = edition;
    hub->close();
    messages.clear();

    // ---- The touch-key action: a group, and the good on its first key.
    main->action(u"New_TouchKey"_s)->trigger();
    auto* touch = qobject_cast<TFTouchKey*>(main->FindMdiForm(u"FTouchKey"_s));
    ASSERT_NE(touch, nullptr) << messages.join(u" | "_s).toStdString();
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFTouchKey_NE*>(&d)) {
            e->Cx_Name->setText(u"لبنيات"_s);
            e->OkClick();
            return e->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    touch->NewGroupClick();
    ASSERT_EQ(touch->MsGroup->rowCount(), 1) << messages.join(u" | "_s).toStdString();
    // The group is made current before a key is chosen, and the key before the good is added. The
    // picker opens inside the form, not as a dialog, so pickerShown() is checked and the good is
    // chosen directly instead of through the handler.
    choose(touch->GridGroup, u"tkg_GName"_s, u"لبنيات"_s);
    touch->GridKeys->setCurrentIndex(touch->MsKeys->index(0, 0));
    touch->AddKalaClick();
    ASSERT_TRUE(touch->pickerShown());
    choose(touch->GridKala, u"K_Code"_s, goodCode);
    touch->ChooseKalaClick();
    EXPECT_TRUE(messages.contains(u"کالا بدرستی اضافه شد."_s)) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(
        year.scalar(uR"sql(SELECT COUNT(*) FROM TouchKeyKala WHERE K_Code = :K)sql"_s, {{u"K"_s, goodCode}})
            .toInt(),
        1);
    touch->close();
}

} // namespace
