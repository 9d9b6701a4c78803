// The road of party and employee entry in the running program, on a company made from the seed chart
// alone: the receipt action's counter-party picker creates a party with F2 in the party dialog, changes its
// name with F4 and deletes it with F3 after the question; on its employees page it creates and deletes an
// employee the same way; and the warehouse list's new warehouse creates its keeper through the employee
// dialog and takes it from the keepers' list.

#include "MoneyRoad.h"

#include "goods/UAnbarId.h"
#include "goods/UAnbarId_NE.h"
#include "parties/UGuys_NE.h"
#include "parties/UPersonnel_NE.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class PartyEntryRoad : public roadtest::ProgramRoad
{
protected:
    PartyEntryRoad() : ProgramRoad(u"party-entry-road"_s) {}

    static void press(QWidget* w, int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &down);
    }
    static int count(const QString& sql, const engine::Params& p = {})
    {
        return roadtest::yearConnection().scalar(sql, p).toInt();
    }
    static void typeEmployee(parties::TFPersonnel_NE& d, const QString& name)
    {
        d.txtname->setText(name);
        d.txtBDate->setText(u"1370/01/01"_s);
        d.txttell->setText(u"0211234"_s);
        d.cboLSWork->setCurrentIndex(0);
        d.txtEDate->setText(u"1404/01/01"_s);
        d.txtFwDate->setText(u"1406/01/01"_s);
    }
};

TEST_F(PartyEntryRoad, ThePickerCreatesChangesAndDeletesAndTheWarehouseCreatesItsKeeper)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه اشخاص"_s, u"Ashkhas"_s, u"Ashkhas_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();

    // ---- In the picker of a receipt: F2, F4 and F3 on the parties page, then on the employees page.
    QStringList steps;
    bool walked = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* guy = qobject_cast<parties::TFGuys_NE*>(&d)) {
            guy->prepare();
            if (steps.last() == u"create"_s) {
                guy->EdGName->setText(u"پخش نوشابه"_s);
                guy->RzTabbedListBox1->setCurrentRow(1);
                guy->Cx_Kind->setCurrentIndex(guy->Cx_Kind->findData(5));
            } else {
                EXPECT_EQ(guy->EdGName->text().trimmed(), u"پخش نوشابه"_s) << "the edit shows the party";
                guy->EdGName->setText(u"پخش نوشابه شمال"_s);
            }
            guy->confirmClick();
            return guy->result();
        }
        if (auto* employee = qobject_cast<parties::TFPersonnel_NE*>(&d)) {
            typeEmployee(*employee, u"انباردار يکم"_s);
            employee->confirmClick();
            return employee->result();
        }
        if (auto* picker = qobject_cast<TFSelectTarafHesab*>(&d)) {
            if (walked)
                return CPR_Cancel;
            walked = true;
            picker->RzRadioGroup1->setItemIndex(PKF_All);
            QWidget* grid = picker->G1Tv1;
            steps << u"create"_s;
            press(grid, Qt::Key_F2);
            const int created = picker->MsGuys->findRow(u"G_Name"_s, u"پخش نوشابه"_s);
            EXPECT_GE(created, 0) << "the new party is listed";
            EXPECT_EQ(picker->G1Tv1->currentIndex().row(), created) << "and current";
            steps << u"edit"_s;
            press(grid, Qt::Key_F4);
            EXPECT_GE(picker->MsGuys->findRow(u"G_Name"_s, u"پخش نوشابه شمال"_s), 0);
            steps << u"delete"_s;
            press(grid, Qt::Key_F3);
            EXPECT_EQ(picker->MsGuys->findRow(u"G_Name"_s, u"پخش نوشابه شمال"_s), -1);

            picker->cxPageControl1->setCurrentIndex(picker->cxPageControl1->indexOf(picker->TabPersonnel));
            picker->cxPageControl1Change();
            QWidget* people = picker->cxGridDBPersonnel;
            steps << u"employee"_s;
            press(people, Qt::Key_F2);
            EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Personnel WHERE P_Name = 'انباردار يکم')sql"_s), 1);
            steps << u"employee delete"_s;
            press(people, Qt::Key_F3);
            EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Personnel WHERE P_Name = 'انباردار يکم')sql"_s), 0);
            return CPR_Cancel;
        }
        const QString text = roadtest::dialogMessage(d);
        // The deletion questions are answered yes and the confirmations closed; anything else is a finding.
        if (text.contains(u"آيا"_s) || text.contains(u"حذف"_s)) {
            steps << u"asked: "_s + text;
            return MrYes;
        }
        if (text.contains(u"به درستي"_s)) {
            steps << u"told: "_s + text;
            return MrOk;
        }
        messages << text;
        return MrClose;
    };
    main->action(u"New_DaryafteVajh"_s)->trigger();
    ASSERT_TRUE(roadtest::eventsUntil([&] { return walked; })) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE G_Name LIKE 'پخش نوشابه%')sql"_s), 0);
    EXPECT_GE(steps.filter(u"asked: "_s).size(), 2) << steps.join(u" | "_s).toStdString();
    if (QWidget* receipt = main->FindMdiForm(u"FResidVajh"_s))
        receipt->close();
    QCoreApplication::processEvents();

    // ---- The warehouse list: a new warehouse whose keeper is created in the employee dialog.
    bool listShown = false, keeperMade = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* list = qobject_cast<goods::TFAnbarId*>(&d)) {
            listShown = true;
            list->NewClick();
            return MrClose;
        }
        if (auto* employee = qobject_cast<parties::TFPersonnel_NE*>(&d)) {
            typeEmployee(*employee, u"انباردار دوم"_s);
            employee->confirmClick();
            keeperMade = employee->result() == 1;
            return employee->result();
        }
        if (auto* warehouse = qobject_cast<goods::TFAnbarId_NE*>(&d)) {
            warehouse->Edit1->setText(u"انبار دوم"_s);
            warehouse->RbControl->setChecked(true);
            warehouse->NewPersonnelClick();
            // The keepers' list drops down with the new employee in it, for the clerk to take.
            const int keeper = warehouse->LookupPersonnel->findText(u"انباردار دوم"_s, Qt::MatchContains);
            EXPECT_GE(keeper, 0) << "the new employee is among the keepers";
            warehouse->LookupPersonnel->hidePopup();
            warehouse->LookupPersonnel->setCurrentIndex(keeper);
            EXPECT_FALSE(warehouse->keeperCode().isEmpty());
            warehouse->confirmClick();
            return warehouse->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"NewAnbar"_s)->trigger();
    ASSERT_TRUE(roadtest::eventsUntil([&] { return listShown; })) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(keeperMade) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(count(uR"sql(
        SELECT COUNT(*) FROM AnbarId A JOIN Personnel P ON P.P_Code = A.M_PCode
        WHERE A.A_Name = 'انبار دوم' AND P.P_Name = 'انباردار دوم')sql"_s),
              1)
        << messages.join(u" | "_s).toStdString();
}

} // namespace
