// The payroll road in the running program: a fixed pay element with an account is created and assigned
// to the register's employee; the contracts page makes a monthly contract that takes it, its value edited
// through "+"; "ثبت ورود و خروج (تردد)" enters a month of that contract; a job group gets a weekday's
// in and out pattern; a formula element made in the formula editor (an if/else on a list agent and a pay
// element, tested and confirmed) loads unchanged when it is opened again.

#include "ProgramRoad.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "payroll/PayrollData.h"
#include "payroll/UAgreeNew.h"
#include "payroll/UAssign_Agent.h"
#include "payroll/UNewFormula.h"
#include "payroll/UPTaskSchedul.h"
#include "payroll/UPersonnel.h"
#include "payroll/USalaryAgent.h"
#include "payroll/USum_Work.h"
#include "shell/UMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Drives the payroll forms from the register's own entries and keys, then checks each step both in
// the messages shown and in the company's database. One handler passed at start-up answers the
// modal dialogs, nested ones included, while the test body clicks, reads the collected messages
// and queries the tables. The steps build on each other: the formula refers to the first element,
// the contract takes the element assigned before it, and the month's work needs that contract.
// Company, employee and job group are therefore made first, and their order matters.
class PayrollRoad : public roadtest::ProgramRoad
{
};

// Messages are cleared before most steps, so a text found afterwards belongs to that step. ASSERT
// guards what later lines depend on, such as a pointer, a row or the employee's code; EXPECT lets
// the remaining steps run.
TEST_F(PayrollRoad, AnElementAContractTakingItAndAMonthsWork)
{
    QStringList messages;
    // Last year: every month of it is before this one, so the monthly work offers them.
    const payroll::SolarMonth now = payroll::currentSolarMonth();
    const int year = now.year - 1;
    // The stored text uses CRLF line ends. 00006 is picked from the system list and 10001 is the
    // code the first element receives, so this script is only valid once that element exists.
    const QString script = u"if({00006}='فروشنده')then\r\nresult:={10001}\r\nelse\r\nresult:=0"_s;
    const QString persian =
        u"اگر({نوع شغل}برابر است با'فروشنده')بنابراين\r\nنتيجه={حق مسکن}\r\nوگرنه\r\nنتيجه=0"_s;
    // A plain text edit returns its text with bare LF, so the stored CRLF text is converted before
    // it is compared with a memo. The parameter is a copy because replace changes the string in
    // place.
    const auto shown = [](QString text) { return text.replace(u"\r\n"_s, u"\n"_s); };
    // Searches top-level items only, by the code kept in the user role. When no item matches, the
    // tree's current item stays as it was, and the wrong agent would then show up as a different
    // script.
    const auto pick = [](QTreeWidget* tree, const QString& code) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == code)
                tree->setCurrentItem(tree->topLevelItem(i));
    };
    // The same dialog class opens several times with a different job each time, so these counts
    // select the answer. Element dialogs: 1 makes the fixed element, 2 the formula element, 3
    // reopens it. Formula dialogs: 1 builds the script, 2 reopens it from the third element
    // dialog.
    int elementDialogs = 0, formulaDialogs = 0;
    // Runs again inside itself whenever a click here opens another dialog, for example agent list,
    // then element, then formula. It holds the counters and the year by reference, so they must
    // outlive the running dialogs. An empty result means this script has no answer for that
    // dialog.
    const auto forms = [&](QDialog& d) -> std::optional<int> {
        if (auto* f = qobject_cast<payroll::TFNewFormula*>(&d)) {
            if (++formulaDialogs == 2) {
                // Opened again: both memos as they were stored.
                EXPECT_EQ(f->memoEnglish->toPlainText(), shown(script));
                EXPECT_EQ(f->memoFarsi->toPlainText(), shown(persian));
                EXPECT_EQ(f->scriptText(), script);
                return int(QDialog::Rejected);
            }
            // The clicks follow the script from left to right: condition, agent, equals sign,
            // text, then the value for a true condition. Triggering the same action a second time
            // moves on to the else part, which receives 0.
            f->ActIfElse->trigger();
            pick(f->treesysagent, u"{00006}"_s);
            f->BtnInsertSystem->click();
            f->RbOperators[0]->click();
            // The same word is the job name created in the test body; findText gives -1 if the
            // list lacks it, and no text would then be selected.
            f->CbTextValues->setCurrentIndex(f->CbTextValues->findText(u"فروشنده"_s));
            f->BtnAddText->click();
            f->BtnTestCondition->click();
            f->BtnConfirmCondition->click();
            pick(f->TreeAllAgent, u"{10001}"_s);
            f->BtnInsertAgent->click();
            f->ActIfElse->trigger();
            f->EdNumber->setText(u"0"_s);
            f->BtnInsertNumber->click();
            EXPECT_FALSE(f->BtnConfirm->isEnabled()) << "confirmed only after a test";
            f->BtnTest->click();
            f->BtnConfirm->click();
            // The dialog's own result is passed on, so a confirmation it refused is not reported
            // as accepted.
            return f->result();
        }
        // The count rises only for this dialog class, because the pointer is tested first. On the
        // first opening the condition is false and control falls to the next branch, which fills
        // in the fixed element.
        if (auto* element = qobject_cast<payroll::TFAgent_New*>(&d); element && ++elementDialogs > 1) {
            if (elementDialogs == 2) {
                element->EdName->setText(u"پاداش فروشنده"_s);
                element->CbKind->setCurrentIndex(1);
                element->BtnFormula->click();
                element->OkClick();
                return element->result();
            }
            // The third opening must show the Persian wording from storage; the click then opens
            // the formula editor for its second, comparing pass.
            EXPECT_EQ(element->MemoFormula->toPlainText(), shown(persian));
            element->BtnFormula->click();
            return int(QDialog::Rejected);
        }
        if (auto* element = qobject_cast<payroll::TFAgent_New*>(&d)) {
            element->EdName->setText(u"حق مسکن"_s);
            element->EdAmount->setText(u"2500000"_s);
            element->ChAccounting->setChecked(true);
            element->CbAccount->setCurrentIndex(0);
            element->OkClick();
            return element->result();
        }
        // One visit to this dialog covers four steps: create the fixed element, assign it, create
        // the formula element, reopen it. Page 0 is restored after assigning so that New and Edit
        // work from the list. Edit relies on the formula element just made being the current row.
        if (auto* agents = qobject_cast<payroll::TFSalaryAgent*>(&d)) {
            agents->NewClick();
            agents->BtnAssign->click();
            agents->AssignClick();
            // A formula element, then opened again from the list.
            agents->Pages->setCurrentIndex(0);
            agents->NewClick();
            agents->EditClick();
            return int(QDialog::Rejected);
        }
        if (auto* list = qobject_cast<payroll::TFAssign_Agent*>(&d)) {
            EXPECT_EQ(list->Rows->rowCount(), 1) << "the employee's element came into the draft";
            list->Grid->setCurrentIndex(list->Rows->index(0, 0));
            list->EditValueClick();
            return 2;
        }
        // Recognised by its child names, not its class. It stands before the contract, work and
        // pattern branches, so a dialog of those kinds that had both children would be caught here
        // instead.
        if (auto* edit = d.findChild<QLineEdit*>(u"Edit"_s);
            edit && d.findChild<QPushButton*>(u"OKButton"_s)) {
            edit->setText(u"3000000"_s);
            d.findChild<QPushButton*>(u"OKButton"_s)->click();
            return d.result();
        }
        if (auto* contract = qobject_cast<payroll::TFAgreementNew*>(&d)) {
            contract->CbType->setCurrentIndex(contract->CbType->findData(1002));
            contract->CbJob->setCurrentIndex(0);
            contract->EdLocation->setText(u"فروشگاه مرکزي"_s);
            contract->EdStart->setText(payroll::solarDateText(year, 1, 1));
            contract->EdEnd->setText(payroll::solarDateText(year, 6, 31));
            contract->EdMWage->setText(u"11000000"_s);
            // setText does not emit textEdited, which Qt reserves for typing, so the signal is
            // raised by hand to make the form react to the wage.
            contract->EdMWage->textEdited(contract->EdMWage->text());
            contract->GbInsurance->setChecked(true);
            contract->SpLeaveDays->setValue(30);
            // From a monthly 11,000,000: 220 hours give 50,000 an hour, and 30 days give
            // 366,666.67, shown rounded as 366,667. The two insurance shares below are also never
            // typed here; the form supplies them.
            EXPECT_EQ(contract->EdMHourly->text(), u"50,000"_s);
            EXPECT_EQ(contract->EdMDaily->text(), u"366,667"_s);
            EXPECT_EQ(contract->SpShare->value(), 7);
            EXPECT_EQ(contract->SpEmployerShare->value(), 23);
            // Opens the element list, whose answer above changes the value from 2,500,000 to
            // 3,000,000. With one element, the total equals that value.
            contract->BtnAdditions->click();
            EXPECT_EQ(contract->EdAdditions->text(), u"3,000,000"_s);
            contract->OkClick();
            return contract->result();
        }
        if (auto* work = qobject_cast<payroll::TFSum_Work*>(&d)) {
            // The contract runs from the first day of month 1 to day 31 of month 6, hence six
            // months to choose from.
            EXPECT_EQ(work->LbMonths->count(), 6);
            work->LbMonths->setCurrentRow(0);
            // NewClick has two roles: from browsing it starts a new entry, and in New mode it
            // tries to save. A refused save keeps the mode, an accepted one returns to browsing.
            work->NewClick();
            EXPECT_EQ(work->mode(), payroll::TFSum_Work::Mode::New);
            work->SpHolidays->setValue(1);
            // Read after the holiday is set, and taken from the form because the figure depends on
            // the month. With a duty of 26, for example, 21 present + 2 leave + 2 absent = 25 is
            // refused, and 3 absent makes 26.
            const int duty = work->LbDutyDays->text().toInt();
            work->SpPresent->setValue(duty - 5);
            work->SpLeave->setValue(2);
            work->SpAbsent->setValue(2);
            work->NewClick(); // one day short of the duty: refused, still creating
            EXPECT_EQ(work->mode(), payroll::TFSum_Work::Mode::New);
            work->SpAbsent->setValue(3);
            work->NewClick();
            EXPECT_EQ(work->mode(), payroll::TFSum_Work::Mode::Browsing);
            return int(QDialog::Rejected);
        }
        if (auto* pattern = qobject_cast<payroll::TFPTaskSchedul_NE*>(&d)) {
            pattern->CbDay->setCurrentIndex(0);
            // Times are minutes after midnight: 480 is 8:00 and 750 is 12:30, which the pattern
            // list later shows as AmIn and AmOut.
            pattern->setMinutes(1, 8 * 60);
            pattern->setMinutes(2, 12 * 60 + 30);
            pattern->SpAdd->setValue(1.4);
            pattern->OkClick();
            return pattern->result();
        }
        return std::nullopt;
    };
    TMainForm* main =
        startWithNewCompany(u"فروشگاه حقوق"_s, u"Hoghoogh"_s, u"Hoghoogh-1405"_s, messages, forms);
    ASSERT_NE(main, nullptr);
    engine::Connection& db = FDM1->MSConnection1->engineConnection();
    // The employee and a job group, as their own dialogs and lists make them.
    const auto made = db.call(u"New_Personnel;1"_s, {{u"P_CODE"_s, u"1"_s},
                                                     {u"P_NAME"_s, u"کريمي"_s},
                                                     {u"P_EDATE"_s, payroll::solarDateText(year - 1, 1, 1)},
                                                     {u"P_S_TAAHOL"_s, 1},
                                                     {u"P_Sex"_s, 1},
                                                     {u"P_S_TIMESHIFT"_s, false},
                                                     {u"P_IsActive"_s, true},
                                                     {u"P_LastWorkStatus"_s, 1000},
                                                     {u"P_ChildNo"_s, 0},
                                                     {u"P_IsMarketMan"_s, false},
                                                     {u"P_IsMessenger"_s, false}});
    ASSERT_EQ(made.returnValue, 1);
    ASSERT_EQ(db.call(u"New_JobType;1"_s, {{u"Job_Name"_s, u"فروشنده"_s}, {u"baseSalary"_s, 1}}).returnValue,
              1);

    main->action(u"NewPersonell"_s)->trigger();
    QCoreApplication::processEvents();
    auto* reg = qobject_cast<payroll::TFPersonnel*>(main->FindMdiForm(u"FPersonnel"_s));
    ASSERT_NE(reg, nullptr) << messages.join(u" | "_s).toStdString();
    // The code is read back from the only employee row instead of assuming that the value passed
    // in was kept.
    const QString code = db.scalar(uR"sql(SELECT P_Code FROM Personnel)sql"_s).toString();
    ASSERT_TRUE(reg->selectCode(code));

    // Without a contract the month's work is refused.
    messages.clear();
    reg->entry(u"ثبت ورود و خروج (تردد)"_s)->click();
    // Comparing the whole list, not just looking for the text, also proves that no other message
    // followed the refusal.
    EXPECT_EQ(messages, QStringList{u"هيچ قراردادي براي اين پرسنل ثبت نشده است."_s});

    // The element, with its account, assigned to the employee.
    messages.clear();
    // The click returns only after the whole chain of nested dialogs has been answered, so
    // everything below checks finished work.
    reg->entry(u"تعريف عوامل حقوقي پرسنل"_s)->click();
    EXPECT_TRUE(messages.contains(u"عامل جديدي به درستي ثبت شد"_s)) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.contains(u"عامل به درستي به پرسنل مورد نظر نسبت داده شد"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_FALSE(db.scalar(uR"sql(SELECT Ag_AccCode FROM SalaryAgent WHERE AgentID = 10001)sql"_s).isNull());
    // The table keeps the CRLF text unchanged, so here the strings are compared without
    // conversion, unlike in the memos.
    const auto formula = db.query(uR"sql(SELECT Ag_Kind, Ag_Formula, Ag_PersianFormula FROM SalaryAgent
        WHERE AgentID = 10002)sql"_s);
    ASSERT_EQ(formula.rowCount(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(formula.rows[0].value(0).toInt(), 1);
    EXPECT_EQ(formula.rows[0].value(1).toString(), script);
    EXPECT_EQ(formula.rows[0].value(2).toString(), persian);
    // Without this count, a formula that never reopened would pass unnoticed, since the
    // comparisons in that branch would simply not run.
    EXPECT_EQ(formulaDialogs, 2);
    EXPECT_TRUE(messages.contains(u"فرمول صحيح است"_s)) << messages.join(u" | "_s).toStdString();
    // Two elements exist by now but only the fixed one was assigned.
    EXPECT_EQ(db.scalar(uR"sql(SELECT COUNT(*) FROM PersonnelAgent WHERE P_Code = :C)sql"_s, {{u"C"_s, code}})
                  .toInt(),
              1);

    // The contract, its element's value edited through "+".
    reg->handleKey(Qt::Key_2, Qt::ControlModifier);
    messages.clear();
    reg->handleKey(Qt::Key_F2, {});
    EXPECT_TRUE(messages.contains(u"ثبت قرارداد با موفقيت انجام شد."_s))
        << messages.join(u" | "_s).toStdString();
    const auto contract =
        db.query(uR"sql(SELECT AgreeID, PayForOneHour, InsurancePercentKarfarma FROM P_Agreement
        WHERE P_Code = :C)sql"_s,
                 {{u"C"_s, code}});
    ASSERT_EQ(contract.rowCount(), 1);
    EXPECT_EQ(Currency::fromRaw(contract.rows[0].value(1).toLongLong()), Currency::fromUnits(50'000));
    EXPECT_EQ(contract.rows[0].value(2).toInt(), 23);
    // The contract keeps its own value for the element, 3,000,000, while the element was defined
    // with 2,500,000. The raw amount is read as a 64-bit number because it can exceed 32 bits.
    EXPECT_EQ(db.scalar(uR"sql(SELECT Agent_Value FROM P_AgreeAgent WHERE AgreeID = :A)sql"_s,
                        {{u"A"_s, contract.rows[0].value(0)}})
                  .toLongLong(),
              Currency::fromUnits(3'000'000).raw());
    // Saving the contract must leave no rows in this table.
    EXPECT_EQ(db.scalar(uR"sql(SELECT COUNT(*) FROM TmpH_Agreement)sql"_s).toInt(), 0);

    // A month of it.
    reg->handleKey(Qt::Key_1, Qt::ControlModifier);
    messages.clear();
    reg->entry(u"ثبت ورود و خروج (تردد)"_s)->click();
    EXPECT_TRUE(messages.contains(u"ثبت خلاصه عملکرد به درستي انجام شد."_s))
        << messages.join(u" | "_s).toStdString();
    // The refusal came from the first save attempt, one day short; both it and the success message
    // are in the list. The text holds a bare carriage return between its sentences and has to
    // match exactly.
    EXPECT_TRUE(messages.contains(
        u"جمع کل ساعات عملکرد پرسنل با تعداد ساعات موظفي تعيين شده در قرارداد هماهنگي ندارد.\rلطفا در وارد کردن ساعات عملکرد دقت کنيد"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(
        db.scalar(
              uR"sql(SELECT Leave_D FROM P_Summery_Work WHERE P_Code = :C AND PS_Year = :Y AND PS_Mount = 1)sql"_s,
              {{u"C"_s, code}, {u"Y"_s, year}})
            .toInt(),
        2);

    // A group's Saturday pattern; a second one for the same day is refused.
    reg->entry(u"الگوهاي ورود و خروج پرسنل"_s)->click();
    // This form is not modal, so the handler never sees it and the click returns with it open. It
    // is looked up among the visible top-level windows.
    payroll::TFPTaskSchedul* schedules = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<payroll::TFPTaskSchedul*>(w); found && found->isVisible())
            schedules = found;
    ASSERT_NE(schedules, nullptr);
    ASSERT_EQ(schedules->Groups->rowCount(), 1);
    messages.clear();
    schedules->NewClick();
    EXPECT_EQ(messages, QStringList{u"ثبت الگو با موفقيت انجام شد"_s});
    ASSERT_EQ(schedules->Patterns->rowCount(), 1);
    EXPECT_EQ(schedules->Patterns->value(0, u"AmIn"_s).toString(), u"8:00"_s);
    EXPECT_EQ(schedules->Patterns->value(0, u"AmOut"_s).toString(), u"12:30"_s);
    messages.clear();
    // The handler fills in the same day and times again, which makes this a duplicate; only the
    // failure message may appear.
    schedules->NewClick();
    EXPECT_EQ(messages, QStringList{u"ثبت الگو با مشکل مواجه شد."_s});
    schedules->close();
    reg->handleKey(Qt::Key_Escape, {});
}

} // namespace
