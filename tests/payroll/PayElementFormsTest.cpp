// The pay element forms' keys and smaller pieces on a small year: Enter through the element dialog, the
// element list's export, the contract selection's way to the employee's own elements, the job box's
// list key, the pattern dialog's weekday list and Enter, one day's attendance, and the salary posting's
// element picker.

#include "parties/PartiesFormFixture.h"

#include "payroll/PayrollForms.h"
#include "payroll/UAgreeNew.h"
#include "payroll/UAssign_Agent.h"
#include "payroll/ULeave.h"
#include "payroll/UNewFormula.h"
#include "payroll/UPTaskSchedul.h"
#include "payroll/UP_IO.h"
#include "payroll/USalaryAgent.h"

#include "core/access/UAccess.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "support/ScriptedModalRunner.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// The event goes straight to the widget, without passing through the window system, so the form
// need not be shown or active. sendEvent delivers it before returning and takes no ownership,
// which is why the event can live on the stack and the caller can read the result on its next
// line.
void pressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// Employee 100001 holds elements 10001 and 10002, while 10003 is defined but given to nobody. The
// counts in the tests rest on this: adding an element or an assignment here changes them.
class PayElementFormsTest : public partiestest::PartiesFormTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use the year database and
        // dm0.
        PartiesFormTest::SetUp();
        payroll::registerPayrollForms();
        year->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_EDate, P_IsActice)
            VALUES ('100001', 'Ali Karimi', '1403/01/01', 1))sql"_s);
        // 10001 and 10003 have Ag_Type 0, the additions, and 10002 has type 1. A form opened for
        // type 0 therefore sees one element the employee has and one still free.
        year->exec(uR"sql(INSERT INTO SalaryAgent (AgentID, Ag_Name, Ag_LName, Ag_Type, Ag_Kind, Ag_Shape,
            IsReadOnly, Ag_RowOrder) VALUES (10001, 'حق مسکن', '{10001}', 0, 0, 1, 0, 1),
            (10002, 'بيمه', '{10002}', 1, 0, 1, 0, 2), (10003, 'بن', '{10003}', 0, 0, 1, 0, 3))sql"_s);
        year->exec(uR"sql(INSERT INTO PersonnelAgent (P_Code, AgentID, PA_Vlu, PA_RowOrder, IsActive)
            VALUES ('100001', 10001, '100', 1, 1), ('100001', 10002, '50', 2, 1))sql"_s);
        // The access record is global. It is reset before and after each test so that rights left
        // by one test cannot decide another.
        CurrentAccess = ResetAccessRecord();
        dm0->ThisYearIsActive = true;
    }
    void TearDown() override
    {
        CurrentAccess = ResetAccessRecord();
        PartiesFormTest::TearDown();
    }
    // Gives one string per dialog, in the order shown, with the dialog's labels joined by a space.
    // A ScriptedDialogs keeps its earlier dialogs, so tests that show several look at back() or
    // contains() instead of the whole list.
    static QStringList texts(const ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown())
            out << s.labels.join(u" "_s);
        return out;
    }
};

TEST_P(PayElementFormsTest, EnterWalksTheElementDialogAsItsChecksSay)
{
    payroll::TFAgent_New d;
    // Focus is set anew for each step, so an expectation tests one field's Enter and does not
    // depend on where the step before ended.
    const auto from = [&](QWidget* w) {
        w->setFocus();
        pressEnter(w);
        // focusWidget() names the child that last got setFocus, even in a window that is not
        // active. That lets the walk be checked on a dialog that is never shown.
        return d.focusWidget();
    };
    EXPECT_EQ(from(d.EdName), d.CbType);
    EXPECT_EQ(from(d.CbType), d.EdDesc);
    EXPECT_EQ(from(d.EdDesc), d.ChSlip);
    EXPECT_EQ(from(d.ChSlip), d.ChRoll) << "unticked: on to the payroll check";
    // The tick boxes choose the way. Ticked, the slip box leads to its name field; unticked, it
    // skips that field. The payroll and accounting boxes branch alike, each tried in both states.
    d.ChSlip->setChecked(true);
    EXPECT_EQ(from(d.ChSlip), d.EdSlipName);
    EXPECT_EQ(from(d.EdSlipName), d.ChRoll);
    EXPECT_EQ(from(d.ChRoll), d.ChInsurance);
    d.ChRoll->setChecked(true);
    EXPECT_EQ(from(d.ChRoll), d.EdRollName);
    EXPECT_EQ(from(d.ChAccounting), d.ChInsurance);
    d.ChAccounting->setChecked(true);
    EXPECT_EQ(from(d.ChAccounting), d.CbAccount);
    // The walk is not one straight line: the side box of the accounting part leads back to the
    // slip check.
    EXPECT_EQ(from(d.CbSide), d.ChSlip);
    EXPECT_EQ(from(d.ChInsurance), d.ChTax);
    EXPECT_EQ(from(d.ChTax), d.ChDaily);
    EXPECT_EQ(from(d.ChDaily), d.BtnOk);
    // With the kind still at its first setting, both the kind and the shape lead to the amount.
    // The same two fields are tried again below after the kind changes.
    EXPECT_EQ(from(d.CbKind), d.EdAmount);
    EXPECT_EQ(from(d.CbShape), d.EdAmount);
    EXPECT_EQ(from(d.EdAmount), d.BtnOk);
    EXPECT_EQ(from(d.BtnOk), d.BtnBack);
    // On the formula page the kind leads to the formula button, the shape to OK.
    d.EdName->setText(u"اضافه کار"_s);
    d.CbKind->setCurrentIndex(1);
    EXPECT_EQ(from(d.CbKind), d.BtnFormula);
    EXPECT_EQ(from(d.CbShape), d.BtnOk);
}

TEST_P(PayElementFormsTest, TheElementListExportsUnderTheExportRightOnly)
{
    payroll::TFSalaryAgent form;
    // The action is taken by its place in the menu, so reordering the export menu breaks this
    // test. value() gives a null pointer when there is no third entry, and the ASSERT below stops
    // there.
    QAction* text = form.BtnExport->menu()->actions().value(2);
    ASSERT_NE(text, nullptr);
    // The fixture does not reset this global, so the test puts it back itself. No ASSERT may stand
    // between the change and the restore, since its early return would leave the flag set for
    // later tests.
    const std::uint8_t previous = GroupWorkFlags;
    GroupWorkFlags = 0;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        text->trigger();
        // Comparing with the whole list also proves that no save dialog opened: the refusal is the
        // one thing shown.
        EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()});
    }
    GroupWorkFlags = std::uint8_t(GroupWorkFlag::GW_CanExporteport);
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(u"elements.txt"_s);
    ScriptedDialogs dialogs;
    // A callable answer gets the live dialog. It checks the suggested file name first, then
    // redirects the export to the temporary folder, so nothing is left behind on the disk.
    dialogs.answer([&](QDialog& d) {
        auto& save = dynamic_cast<QFileDialog&>(d);
        EXPECT_TRUE(save.selectedFiles().value(0).endsWith(u"لیست عوامل حقوقی.txt"_s))
            << save.selectedFiles().value(0).toStdString();
        save.selectFile(file);
        return int(QDialog::Accepted);
    });
    text->trigger();
    GroupWorkFlags = previous;
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(content.contains(u"حق مسکن"_s)) << content.toStdString();
    EXPECT_TRUE(content.contains(u"10002"_s)) << content.toStdString();
}

TEST_P(PayElementFormsTest, F2OnTheContractSelectionOpensTheEmployeesOwnElementsOfItsType)
{
    year->exec(uR"sql(INSERT INTO TmpH_Agreement (TmpAG_ID, P_Code) VALUES (7, '100001'))sql"_s);
    // The 7 is the temporary contract inserted above and the 0 asks for additions. Of the
    // employee's two elements only 10001 has type 0, hence one entry after AddClick.
    payroll::TFAssign_Agent list(7, 0, u"100001"_s);
    list.AddClick();
    ASSERT_EQ(list.LbSelect->count(), 1) << "the employee has one addition";
    ScriptedDialogs dialogs;
    // The reference cast throws if F2 opens some other form, so the type of the dialog is checked
    // as well.
    dialogs.answer([&](QDialog& d) {
        auto& agents = dynamic_cast<payroll::TFSalaryAgent&>(d);
        EXPECT_EQ(agents.Pages->currentIndex(), 1);
        EXPECT_EQ(agents.Selected_Personel, u"100001"_s);
        EXPECT_EQ(agents.EdPName->text(), u"Ali Karimi"_s);
        EXPECT_EQ(agents.Assigned->rowCount(), 1) << "additions only";
        // The other addition is given to the employee here.
        EXPECT_EQ(agents.FreeAdditions->rowCount(), 1);
        // Queued from inside the running dialog, since the message it answers is shown by
        // AssignClick before this callable returns.
        dialogs.answer(MrOk);
        agents.AssignClick();
        // The form is left by rejection, yet the list must still show the new element: 10001 plus
        // the newly given 10003 makes two.
        return int(QDialog::Rejected);
    });
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &f2);
    EXPECT_TRUE(texts(dialogs).contains(u"عامل به درستي به پرسنل مورد نظر نسبت داده شد"_s));
    EXPECT_EQ(list.Pages->currentIndex(), 1);
    EXPECT_EQ(list.LbSelect->count(), 2) << "the selection is read again";
}

TEST_P(PayElementFormsTest, F2InTheJobBoxOpensTheJobList)
{
    payroll::TFAgreementNew contract({u"100001"_s, u"Ali Karimi"_s, u"1403/01/01"_s}, 0);
    QShortcut* key = nullptr;
    // The shortcut is found by its key and its signal is emitted directly. Qt fires a QShortcut
    // only for an active window, and the contract form is not shown here, so a sent key event
    // would not reach it.
    for (QShortcut* s : contract.CbJob->findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::Key_F2))
            key = s;
    ASSERT_NE(key, nullptr);
    ScriptedDialogs dialogs;
    bool opened = false;
    dialogs.answer([&](QDialog& d) {
        // opened stays false both when no dialog comes up and when it is another form, so the one
        // flag covers both failures.
        opened = qobject_cast<payroll::TFLeave*>(&d) != nullptr;
        return int(QDialog::Rejected);
    });
    emit key->activated();
    EXPECT_TRUE(opened);
}

TEST_P(PayElementFormsTest, ThePatternDialogDropsItsWeekdaysAndEnterGoesOnToConfirm)
{
    payroll::TFPTaskSchedul_NE d;
    // Unlike the element dialog, this one must really be shown and its events processed, because a
    // combo box's list can only be visible within a shown window.
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(d.CbDay->view()->isVisible()) << "a new pattern starts with the weekday list open";
    d.CbDay->hidePopup();
    const auto from = [&](QWidget* w) {
        w->setFocus();
        pressEnter(w);
        return d.focusWidget();
    };
    // The walk goes hour, minute, next hour, through the times in turn; the last minute leads on
    // to the factors.
    EXPECT_EQ(from(d.CbDay), d.Hours[0]);
    EXPECT_EQ(from(d.Hours[0]), d.Minutes[0]);
    EXPECT_EQ(from(d.Minutes[0]), d.Hours[1]);
    EXPECT_EQ(from(d.Minutes.last()), d.SpNormal);
    EXPECT_EQ(from(d.SpSub), d.SpAdd);
    // Enter in the last factor confirms: without a weekday it is refused.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    from(d.SpAdd);
    EXPECT_EQ(texts(dialogs), QStringList{u"لطفا روز مورد نظر را انتخاب نمائيد."_s});
    // hidePopup does nothing on a closed list, so this holds whether or not the refusal opened the
    // list again.
    d.CbDay->hidePopup();
    d.CbDay->setCurrentIndex(2);
    from(d.SpAdd);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.hide();
}

TEST_P(PayElementFormsTest, ADaysAttendanceCountsNightShiftsAndShowsTheLastContract)
{
    year->exec(uR"sql(INSERT INTO P_JobType (Job_ID, Job_Name) VALUES (1000, 'فروشنده'))sql"_s);
    // The contracts follow each other without overlap. The second is the later one and daily
    // ('D'), the first monthly ('M'), so the kind shown tells which contract the dialog picked.
    year->exec(uR"sql(INSERT INTO P_Agreement (AgreeID, Ag_Num, P_Code, Ag_Type, StartDate, EndDate, JobType,
        PaySalaryType, BaseSalaryKind) VALUES (1, 100001, '100001', 1002, '1403/01/01', '1403/06/31', 1000, 1000, 'M'),
        (2, 100002, '100001', 1001, '1403/07/01', '1403/12/30', 1000, 1000, 'D'))sql"_s);
    payroll::TFP_IO d(u"100001"_s, u"Ali Karimi"_s);
    ASSERT_EQ(d.CbContract->count(), 2);
    EXPECT_EQ(d.CbContract->currentIndex(), 1);
    EXPECT_EQ(d.EdKind->text(), u"روزانه"_s);
    EXPECT_EQ(d.EdStart->text(), u"1403/07/01"_s);
    // The day depends on the clock, so the test can only ask that some name is shown.
    EXPECT_FALSE(d.LbDayName->text().isEmpty()) << "today's weekday";
    // Times are minutes since midnight, in and out for the two halves of the day; shown is the
    // label's text for the total.
    struct Case {
        int amIn, amOut, pmIn, pmOut, minutes;
        const char* shown;
    };
    // First row: 12:30 - 8:00 is 270 and 17:00 - 13:30 is 210, together 480. Second: 6:00 - 22:00
    // is -960, plus 1440 gives 480. Third: 490 - 520 is -30, plus 1440 gives 1410. An in and out
    // both at 0 count as nothing, not as a whole day.
    const Case cases[] = {
        {8 * 60, 12 * 60 + 30, 13 * 60 + 30, 17 * 60, 480, "8:00"},
        {22 * 60, 6 * 60, 0, 0, 480, "8:00"},
        // An out time earlier in minutes within the in time's hour is past midnight too.
        {8 * 60 + 40, 8 * 60 + 10, 0, 0, 1410, "23:30"},
    };
    for (const Case& c : cases) {
        const int times[] = {c.amIn, c.amOut, c.pmIn, c.pmOut};
        // Every case writes all four times, so none is left over from the case before.
        for (int i = 0; i < 4; ++i) {
            d.Hours[i]->setValue(times[i] / 60);
            d.Minutes[i]->setValue(times[i] % 60);
        }
        // setValue does not emit editingFinished, so the signal is sent by hand, once all the
        // boxes are filled.
        emit d.Minutes[3]->editingFinished();
        EXPECT_EQ(d.totalMinutes(), c.minutes);
        EXPECT_EQ(d.LbTotal->text(), QString::fromUtf8(c.shown));
    }
    // There is no month 13, so the weekday found for the earlier date must be cleared and not left
    // standing.
    d.EdDate->setText(u"1403/13/01"_s);
    d.dateChanged();
    EXPECT_TRUE(d.LbDayName->text().isEmpty());
    d.CbContract->setCurrentIndex(0);
    EXPECT_EQ(d.EdKind->text(), u"ماهانه"_s);
    EXPECT_EQ(d.EdEnd->text(), u"1403/06/31"_s);
}

TEST_P(PayElementFormsTest, TheSalaryPickerOffersWhatTheMonthLacksAndWantsAnAmount)
{
    // The value 0 means that 10003 comes to the picker without a usable amount, which the second
    // refusal below needs.
    year->exec(uR"sql(INSERT INTO PersonnelAgent (P_Code, AgentID, PA_Vlu, PA_RowOrder, IsActive)
        VALUES ('100001', 10003, '0', 3, 1))sql"_s);
    year->exec(uR"sql(UPDATE SalaryAgent SET EffectedByDailyWork = 1 WHERE AgentID = 10003)sql"_s);
    // The list holds the elements already in the month. With both additions in it nothing is left,
    // as 10002 is not of type 0; leaving out 10003 below offers just that one.
    payroll::TFNewAgentToHoghogh none(u"100001"_s, 0, {10001, 10003});
    EXPECT_EQ(none.Rows->rowCount(), 0) << "the month holds both additions";
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    none.OkClick();
    EXPECT_EQ(texts(dialogs).back(), u"لطفاً عامل مورد نظر خود را انتخاب نماييد"_s);
    payroll::TFNewAgentToHoghogh picker(u"100001"_s, 0, {10001});
    ASSERT_EQ(picker.Rows->rowCount(), 1);
    EXPECT_EQ(picker.LbName->text(), u"بن"_s);
    EXPECT_EQ(picker.EdAgentID->text(), u"10003"_s);
    dialogs.answer(MrOk);
    picker.OkClick();
    EXPECT_EQ(texts(dialogs).back(), u"لطفاً مقدار مورد نظر را جهت عامل انتخاب شده وارد نماييد"_s);
    // Enter in the amount confirms once it is above 0.
    picker.Ed_AgentValue->setValue(Currency::fromUnits(750'000));
    pressEnter(picker.Ed_AgentValue);
    EXPECT_EQ(picker.result(), 1);
    // The picker hands its result over as a map: the element, its daily work flag as set in the
    // table above, and the amount typed.
    const QVariantMap choice = picker.choice();
    EXPECT_EQ(choice.value(u"AgentID"_s).toInt(), 10003);
    EXPECT_EQ(choice.value(u"EffectedByDailyWork"_s).toInt(), 1);
    EXPECT_EQ(choice.value(u"Amount"_s).value<Currency>(), Currency::fromUnits(750'000));
}

TEST_P(PayElementFormsTest, AnEmployeesFormulaIsEditedAndWrittenThroughTheServersCheck)
{
    year->exec(
        uR"sql(INSERT INTO SalaryAgent (AgentID, Ag_Name, Ag_LName, Ag_Type, Ag_Kind, Ag_Formula, Ag_Shape,
        IsReadOnly, Ag_RowOrder) VALUES (10004, 'پاداش', '{10004}', 0, 1, 'result:={10001}', 1, 0, 4),
        (10005, 'پاداش دوم', '{10005}', 0, 1, 'result:=1', 1, 0, 5))sql"_s);
    // The employee's formula for 10005 differs from the element's own. 'result:=1' uses nothing,
    // whereas the employee's '{10004}*2' uses the element under edit, so the refusal below only
    // comes if the employee's text is read.
    year->exec(uR"sql(INSERT INTO PersonnelAgent (P_Code, AgentID, PA_Vlu, PA_RowOrder, IsActive)
        VALUES ('100001', 10004, 'result:={10001}', 4, 1), ('100001', 10005, 'result:={10004}*2', 5, 1))sql"_s);
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        auto& f = dynamic_cast<payroll::TFNewFormula&>(d);
        EXPECT_EQ(f.scriptText(), u"result:={10001}"_s) << "the employee's own formula";
        // The employee has 10001, 10002, 10004 and 10005; the edited 10004 is not offered for its
        // own formula, which leaves three.
        EXPECT_EQ(f.TreepersonelAgent->topLevelItemCount(), 3) << "the employee's other elements";
        // Selects an element by the code stored in its row, then presses insert. An unknown code
        // would leave the previous row selected and insert that one.
        const auto pick = [&](const QString& code) {
            for (int i = 0; i < f.TreepersonelAgent->topLevelItemCount(); ++i)
                if (f.TreepersonelAgent->topLevelItem(i)->data(0, Qt::UserRole).toString() == code)
                    f.TreepersonelAgent->setCurrentItem(f.TreepersonelAgent->topLevelItem(i));
            f.BtnInsertPersonnel->click();
        };
        // The text is emptied first, so whatever it holds after a pick came from that pick.
        f.ActDeleteAll->trigger();
        // The employee's formula of 10005 uses the element being edited.
        dialogs.answer(MrOk);
        pick(u"{10005}"_s);
        EXPECT_TRUE(f.scriptText().isEmpty());
        pick(u"{10002}"_s);
        for (int i = 0; i < 2; ++i)
            dialogs.answer(MrOk);
        f.BtnTest->click();
        dialogs.answer(MrOk);
        f.BtnConfirm->click();
        return f.result();
    });
    const QVariant done = CallFormOperation(u"EditPersonnelFormula"_s, {u"100001"_s, 10004});
    EXPECT_TRUE(done.toBool());
    const QStringList shown = texts(dialogs);
    EXPECT_TRUE(shown.contains(
        u"در فرمول عامل پاداش دوم از عامل در حال ويرايش استفاده شده است \r\nنمي توانيد از آن استفاده کنيد"_s))
        << shown.join(u" | "_s).toStdString();
    EXPECT_TRUE(shown.contains(u"مقدار مورد نظر به درستي ثبت شد"_s)) << shown.join(u" | "_s).toStdString();
    const auto row = year->query(uR"sql(SELECT PA_Vlu, PA_Desc FROM PersonnelAgent WHERE P_Code = '100001'
        AND AgentID = 10004)sql"_s);
    // Only the element was picked into the emptied text, so the leading result:= was added on the
    // way to the table. The description is the same formula with the element's name in place of
    // its code.
    EXPECT_EQ(row.rows[0].value(0).toString(), u"result:={10002}"_s);
    EXPECT_EQ(row.rows[0].value(1).toString(), u"نتيجه={بيمه}"_s);
}

// TEST_P bodies run only for a suite that is instantiated, so this line is needed for the tests
// above to run.
OUTLET_ON_ALL_ENGINES(PayElementFormsTest);

} // namespace
