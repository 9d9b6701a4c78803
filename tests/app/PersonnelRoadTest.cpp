// The personnel register's road in the running program: the main form's "امور مربوط به پرسنل و کارکنان"
// opens the register; F2 creates an employee through the entry dialog, F4 corrects it, the list prints and
// exports, the statement opens for the selected employee, an entry whose form is not there yet says so,
// and F3 deletes the employee. In a year that is not the active one the entries and the F-keys stay idle.

#include "ProgramRoad.h"

#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/PickerRows.h"
#include "parties/UPersonnel_NE.h"
#include "payroll/UPersonnel.h"
#include "shell/UMain.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class PersonnelRoad : public roadtest::ProgramRoad
{
};

TEST_F(PersonnelRoad, TheRegisterCreatesCorrectsPrintsExportsAndDeletesAnEmployee)
{
    QStringList messages;
    QTemporaryDir out;
    QString newName = u"کاظمي"_s;
    const auto forms = [&](QDialog& d) -> std::optional<int> {
        if (auto* entry = qobject_cast<parties::TFPersonnel_NE*>(&d)) {
            entry->txtname->setText(newName);
            if (entry->txtBDate->isEnabled())
                entry->txtBDate->setText(u"1370/01/01"_s);
            entry->txtmob->setText(u"09121112233"_s);
            // An active employee's end-of-work box is filled but not a date: no end of work is sent.
            if (entry->txtFwDate->isEnabled())
                entry->txtFwDate->setText(u"0000/00/00"_s);
            if (entry->cboLSWork->currentIndex() < 0)
                entry->cboLSWork->setCurrentIndex(0);
            entry->confirmClick();
            return entry->result();
        }
        if (auto* save = qobject_cast<QFileDialog*>(&d)) {
            save->selectFile(out.filePath(u"list.txt"_s));
            return QDialog::Accepted;
        }
        const QString text = roadtest::dialogMessage(d);
        if (text.contains(u"مطمئن به حذف اين پرسنل هستيد؟"_s)) {
            messages << text;
            return MrYes;
        }
        return std::nullopt;
    };
    TMainForm* main =
        startWithNewCompany(u"فروشگاه کارکنان"_s, u"Karkonan"_s, u"Karkon-1404"_s, messages, forms);
    ASSERT_NE(main, nullptr);
    CoOptions.PrintOutputKind = POK_Screen;
    engine::Connection& year = FDM1->MSConnection1->engineConnection();

    main->action(u"NewPersonell"_s)->trigger();
    QCoreApplication::processEvents();
    auto* reg = qobject_cast<payroll::TFPersonnel*>(main->FindMdiForm(u"FPersonnel"_s));
    ASSERT_NE(reg, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(reg->entry(u"ايجاد پرسنل جديد"_s)->isEnabled());

    // F2: a new employee, with its accounts, selected in the list.
    messages.clear();
    reg->handleKey(Qt::Key_F2, {});
    EXPECT_TRUE(messages.contains(u"پرسنل جديد به درستي ايجاد شد"_s))
        << messages.join(u" | "_s).toStdString();
    const QString code = reg->currentCode();
    ASSERT_EQ(code, u"100001"_s) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(FDM1->TPersonnel->fieldByName(u"P_Code"_s).asString().trimmed(), code)
        << "the dialogs read the shared table's current row";
    EXPECT_GE(year.scalar(uR"sql(SELECT COUNT(*) FROM Personnel_Acc WHERE Personnel_Code = :C AND P_Code =
                  (SELECT Acc_HoghooghPardakti FROM AutoCode ORDER BY R_ID LIMIT 1))sql"_s,
                          {{u"C"_s, code}})
                  .toInt(),
              1)
        << "the salary is paid from the employee's account under the salaries payable heading";

    // F4: the correction writes the row.
    newName = u"کاظمي نژاد"_s;
    messages.clear();
    reg->handleKey(Qt::Key_F4, {});
    EXPECT_TRUE(messages.contains(u"اطلاعات پرسنل مورد نظر اصلاح گرديد"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(reg->currentName(), newName);

    // The search narrows the list in any case; blanks show everyone.
    reg->EdSearch->setText(u"  "_s);
    EXPECT_EQ(reg->Rows->rowCount(), 1);
    reg->EdSearch->setText(u"ناشناس"_s);
    EXPECT_EQ(reg->Rows->rowCount(), 0);
    reg->EdSearch->clear();
    ASSERT_TRUE(reg->selectCode(code));

    // Print and export show the list as it stands.
    messages.clear();
    reg->BtnPrint->click();
    EXPECT_TRUE(FDM1->Reports->lastPreview) << messages.join(u" | "_s).toStdString();
    delete FDM1->Reports->lastPreview.data();
    reg->ExportGrid(gridkit::GridExportFormat::Text);
    QFile exported(out.filePath(u"list.txt"_s));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly)) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(QString::fromUtf8(exported.readAll()).contains(newName));

    // The statement opens for the employee; the salary posting wants a contract first.
    reg->entry(u"مشاهده صورتحساب پرسنل"_s)->click();
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FRepSoratHesabPersonnel"_s); }))
        << messages.join(u" | "_s).toStdString();
    reg->entry(u"مشاهده پورسانت پرسنل"_s)->click();
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FPersonelPorsant"_s); }))
        << messages.join(u" | "_s).toStdString();
    // The contracts page of the selected employee.
    ASSERT_TRUE(reg->selectCode(code));
    reg->handleKey(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(reg->PageControl1->currentIndex(), 1);
    EXPECT_EQ(reg->headerText(0, u"P_Code"_s), code);
    reg->handleKey(Qt::Key_1, Qt::ControlModifier);
    ASSERT_TRUE(reg->selectCode(code));
    messages.clear();
    reg->entry(u"محاسبه و ثبت حقوق ماهيانه"_s)->click();
    EXPECT_TRUE(messages.contains(u"هيچ قراردادي براي اين پرسنل ثبت نشده است."_s))
        << messages.join(u" | "_s).toStdString();

    // F3: asked, then deleted.
    ASSERT_TRUE(reg->selectCode(code));
    messages.clear();
    reg->handleKey(Qt::Key_F3, {});
    EXPECT_TRUE(messages.contains(u"پرسنل مورد نظر به درستي حذف شد"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM Personnel)sql"_s).toInt(), 0);
    reg->handleKey(Qt::Key_Escape, {});
    ASSERT_TRUE(roadtest::eventsUntil([&] { return !main->FindMdiForm(u"FPersonnel"_s); }));

    // A year that is not the active one: reports only; the F-keys do nothing.
    FDM0->ThisYearIsActive = false;
    main->action(u"NewPersonell"_s)->trigger();
    QCoreApplication::processEvents();
    auto* closed = qobject_cast<payroll::TFPersonnel*>(main->FindMdiForm(u"FPersonnel"_s));
    ASSERT_NE(closed, nullptr);
    for (const char* caption : {"ايجاد پرسنل جديد", "اصلاح مشخصات پرسنل", "حذف پرسنل",
                                "محاسبه و ثبت حقوق ماهيانه", "تعريف عوامل حقوقي پرسنل"})
        EXPECT_FALSE(closed->entry(QString::fromUtf8(caption))->isEnabled()) << caption;
    EXPECT_TRUE(closed->entry(u"مشاهده صورتحساب پرسنل"_s)->isEnabled());
    messages.clear();
    closed->handleKey(Qt::Key_F2, {});
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM Personnel)sql"_s).toInt(), 0);
    FDM0->ThisYearIsActive = true;
    closed->handleKey(Qt::Key_Escape, {});
}

} // namespace
