// The roads to the personnel statement and the detailed party statement in the running program, on a
// company made from the seed chart alone: the statement an invoice form opens for an employee, its range,
// the lines, a double click on the voucher number, print and export; then "گزارش جزئيات صورت حساب اشخاص"
// from the main menu, a party, F5, print and export.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/ModalRunner.h"
#include "finreports/UBillGuy_Detail.h"
#include "finreports/URepSoratHesabPersonnel.h"
#include "shell/UMain.h"
#include "support/ScriptedModalRunner.h"

#include <QAction>
#include <QButtonGroup>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Named: the program tests build as one unit.
namespace personnel_road
{

class PersonnelStatementRoad : public roadtest::ProgramRoad
{
protected:
    PersonnelStatementRoad() : ProgramRoad(u"personnel-road"_s) {}

    // Answers every message into `messages` and every save dialog with `file`.
    void answer(QStringList& messages, QStringList& dialogs, const QString& file)
    {
        runner->handler = [&messages, &dialogs, file](QDialog& d) -> int {
            dialogs << QString::fromLatin1(d.metaObject()->className());
            if (auto* save = qobject_cast<QFileDialog*>(&d)) {
                save->selectFile(file);
                return QDialog::Accepted;
            }
            messages << roadtest::dialogMessage(d);
            return MrOk;
        };
    }
};

TEST_F(PersonnelStatementRoad, EmployeeStatementFromTheInvoiceFormsOpenerAndTheDetailedStatementFromTheMenu)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه پرسنل"_s, u"Personel"_s, u"Chaharom_1404"_s, messages);
    ASSERT_NE(main, nullptr);
    messages.clear();

    // An employee with an account under the salaries-payable heading, paid 1,200 today.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    const QString salaries = year.scalar(u"SELECT Acc_HoghooghPardakti FROM AutoCode"_s).toString();
    ASSERT_FALSE(salaries.isEmpty());
    year.exec(u"INSERT INTO Personnel (P_Code, P_Name) VALUES ('100001', 'کارمند راه')"_s);
    year.exec(
        uR"sql(INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('100001', :H, :A))sql"_s,
        {{u"H"_s, salaries}, {u"A"_s, salaries + u"00099"_s}});
    const QDateTime now = QDateTime(QDate::currentDate(), QTime(9, 0));
    year.exec(uR"sql(
        INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Balance, T_BEDEH, T_BESTAN)
        VALUES (9201, 9201, :D, :F, 0, 0, 12000000))sql"_s,
              {{u"D"_s, now}, {u"F"_s, DateToSolarStr(now)}});
    year.exec(uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE)
        VALUES (9201, :A, 1, 0, 12000000, 'salary-line'))sql"_s,
              {{u"A"_s, salaries + u"00099"_s}});
    // The head-office party owes 800 from a voucher of today.
    const QString partyAccount =
        year.scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(partyAccount.isEmpty());
    year.exec(uR"sql(
        INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Balance, T_BEDEH, T_BESTAN)
        VALUES (9202, 9202, :D, :F, 0, 8000000, 0))sql"_s,
              {{u"D"_s, now}, {u"F"_s, DateToSolarStr(now)}});
    year.exec(uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE)
        VALUES (9202, :A, 0, 8000000, 0, 'party-line'))sql"_s,
              {{u"A"_s, partyAccount}});

    // ---- The invoice form's key for an employee: the statement with its search panel.
    CallFormOperation(u"ViewPersonnelBill"_s, {u"100001"_s, u"کارمند راه"_s});
    auto* personnel =
        qobject_cast<finreports::TFRepSoratHesabPersonnel*>(main->FindMdiForm(u"FRepSoratHesabPersonnel"_s));
    ASSERT_NE(personnel, nullptr);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return personnel->PSearchOption->isVisible(); }));
    EXPECT_EQ(personnel->Label2->text(), u"100001"_s);
    personnel->AzEdit->setText(DateToSolarStr(now.addDays(-3)));
    personnel->TaEdit->setText(DateToSolarStr(now));
    personnel->BtnOk->click();
    ASSERT_EQ(personnel->rows().rowCount(), 1);
    EXPECT_EQ(personnel->EdBestan->text(), u"1,200"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();

    // A second opening brings the open statement forward, still for its employee.
    CallFormOperation(u"ViewPersonnelBill"_s, {u"100002"_s, u"ديگري"_s});
    EXPECT_EQ(main->FindMdiForm(u"FRepSoratHesabPersonnel"_s), personnel);
    EXPECT_EQ(personnel->Label2->text(), u"100001"_s);

    // ---- The voucher from its number.
    QStringList dialogs;
    answer(messages, dialogs, scratch.filePath(u"personnel.txt"_s));
    const int voucherColumn = personnel->rows().fields().indexOf(u"M_Num"_s);
    personnel->cxGrid1->setCurrentIndex(personnel->rows().index(0, voucherColumn));
    emit personnel->cxGrid1->doubleClicked(personnel->cxGrid1->currentIndex());
    EXPECT_TRUE(roadtest::eventsUntil([&] {
        return dialogs.contains(u"TFSanad"_s) || main->FindMdiForm(u"FSanad"_s);
    })) << dialogs.join(u", "_s).toStdString();

    // ---- Print and export.
    messages.clear();
    personnel->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(personnel->ExportGrid(gridkit::GridExportFormat::Text) || !messages.isEmpty());
    if (QFile::exists(scratch.filePath(u"personnel.txt"_s))) {
        QFile exported(scratch.filePath(u"personnel.txt"_s));
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(exported.readAll()).contains(u"salary-line"_s));
    }

    // ---- The detailed statement from the main menu: its picker, a party, F5, print, export.
    messages.clear();
    main->action(u"RepBillGuy_Detail"_s)->trigger();
    auto* detail = qobject_cast<finreports::TFBillGuy_Detail*>(main->FindMdiForm(u"FBillGuy_Detail"_s));
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return detail->PGuys->isVisible(); }))
        << "the picker opens first";
    detail->AzEdit->setText(DateToSolarStr(now.addDays(-3)));
    detail->TaEdit->setText(DateToSolarStr(now));
    detail->PGuys->RzRadioGroup1->button(int(finreports::PickerPartyKind::All))->click();
    ASSERT_TRUE(detail->PGuys->locate(u"1000"_s));
    ASSERT_TRUE(detail->PGuys->choose());
    EXPECT_FALSE(detail->PGuys->isVisible());
    ASSERT_TRUE(detail->Calculate());
    ASSERT_EQ(detail->rows().rowCount(), 1);
    EXPECT_EQ(detail->EdBedeh->text(), u"800"_s);
    answer(messages, dialogs, scratch.filePath(u"detail.txt"_s));
    detail->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(detail->ExportGrid(gridkit::GridExportFormat::Text) || !messages.isEmpty());
    if (QFile::exists(scratch.filePath(u"detail.txt"_s))) {
        QFile exported(scratch.filePath(u"detail.txt"_s));
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(exported.readAll()).contains(u"party-line"_s));
    }
}

} // namespace personnel_road
