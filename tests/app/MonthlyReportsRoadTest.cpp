// The roads to the VAT declaration and the monthly comparisons in the running program, on a company made
// from the seed chart alone: "اظهارنامه مالياتي" from the menu with a year and season, F5 over an issued
// sale, a typed export amount and print; "مقايسه ماهيانه حسابها" with months ticked and its export; the
// account comparison with an account, a range, print and export.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/ReportPreview.h"
#include "core/ui/GridExport.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/PickerRows.h"
#include "finreports/AccountPanel.h"
#include "finreports/ReportFrame.h"
#include "finreports/UCompareMonthForAcc.h"
#include "finreports/UDeclaration.h"
#include "finreports/UMonthRep.h"
#include "shell/UMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Named: the program tests build as one unit.
namespace monthly_reports_road
{

class MonthlyReportsRoad : public roadtest::ProgramRoad
{
protected:
    MonthlyReportsRoad() : ProgramRoad(u"monthly-reports-road"_s) {}

    static QString fileText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(MonthlyReportsRoad, DeclarationMonthlyComparisonAndAccountComparisonFromTheMenu)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه ماهانه"_s, u"Mahane"_s, u"Panjom_1404"_s, messages);
    ASSERT_NE(main, nullptr);
    messages.clear();

    // A sale of today with one taxed line, and a voucher of today on the cash box.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    const QDateTime now = QDateTime(QDate::currentDate(), QTime(9, 0));
    const QString today = DateToSolarStr(now);
    year.exec(u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('77', 'گروه راه', 1)"_s);
    year.exec(u"INSERT INTO Unit1 (U_Code1, Name) VALUES (77, 'عدد')"_s);
    year.exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES ('777', 'انبار راه')"_s);
    year.exec(u"INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('RK1', 'کالاي راه', '77', 77)"_s);
    year.exec(u"INSERT INTO H_FO (Id_FO, NuFO, FO_Date) VALUES (97001, 97001, :D)"_s, {{u"D"_s, today}});
    year.exec(uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Sum_FO, Tax, Duty)
                     VALUES (97001, 97001, '777', 'RK1', 1, 20000000000, 1800000000, 200000000))sql"_s);
    year.exec(uR"sql(
        INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Balance, T_BEDEH, T_BESTAN)
        VALUES (9301, 9301, :D, :F, 1, 31000000, 31000000))sql"_s,
              {{u"D"_s, now}, {u"F"_s, today}});
    year.exec(uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES
        (9301, '10010001', 0, 31000000, 0), (9301, '20010001', 1, 0, 31000000))sql"_s);
    const int solarYear = today.left(4).toInt();
    const int season = (today.mid(5, 2).toInt() - 1) / 3;

    // ---- The declaration: a modal window the handler works in, then closes.
    bool declared = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* decl = qobject_cast<TFDeclaration*>(&d)) {
            declared = true;
            decl->FormShow();
            decl->EdYear->setText(QString::number(solarYear));
            decl->cxComboBox1->setCurrentIndex(season);
            EXPECT_TRUE(decl->RecomputePeriod());
            EXPECT_TRUE(decl->Compute());
            EXPECT_EQ(decl->CXFO->value(), Currency::fromUnits(2000000));
            decl->CxFO2->setValue(Currency::fromUnits(12345));
            decl->salesChanged();
            EXPECT_EQ(decl->SumFO->value(), Currency::fromUnits(2012345));
            decl->Print();
            return QDialog::Rejected;
        }
        if (auto* save = qobject_cast<QFileDialog*>(&d)) {
            save->selectFile(scratch.filePath(u"monthly.txt"_s));
            return QDialog::Accepted;
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    main->action(u"Declaration"_s)->trigger();
    EXPECT_TRUE(declared);
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();

    // ---- The monthly comparison: months ticked, computed, exported.
    messages.clear();
    main->action(u"MonthlyCompare"_s)->trigger();
    auto* months = qobject_cast<TFMonthRep*>(main->FindMdiForm(u"FMonthRep"_s));
    ASSERT_NE(months, nullptr);
    const int month = today.mid(5, 2).toInt();
    months->ComboBox1->setCurrentIndex(1);
    months->Months[month - 1]->setChecked(true);
    months->Compute();
    const QString debitField = u"%1Deb"_s.arg(month, 2, 10, QLatin1Char('0'));
    bool found = false;
    for (int r = 0; r < months->MsMonthLyRep->rowCount(); ++r)
        if (months->MsMonthLyRep->value(r, u"Acc_Code"_s).toString() == u"10010001"_s) {
            found = true;
            EXPECT_EQ(months->MsMonthLyRep->value(r, debitField).toLongLong(), 31000000);
        }
    EXPECT_TRUE(found);
    ASSERT_TRUE(months->ExportGrid(gridkit::GridExportFormat::Text) || !messages.isEmpty())
        << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(fileText(scratch.filePath(u"monthly.txt"_s)).contains(u"3,100"_s));

    // ---- The account comparison: the list, an account, a range, print and export.
    messages.clear();
    main->action(u"CompareMonthForAcc"_s)->trigger();
    auto* compare = qobject_cast<TFCompareMonthForAcc*>(main->FindMdiForm(u"FCompareMonthForAcc"_s));
    ASSERT_NE(compare, nullptr);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return compare->P_Code->isVisible(); }));
    const int row = compare->P_Code->rows()->findRow(u"Acc_Code"_s, u"10010001"_s);
    ASSERT_GE(row, 0);
    compare->P_Code->List->setCurrentIndex(compare->P_Code->rows()->index(row, 0));
    compare->dxButton2->click();
    ASSERT_TRUE(compare->PSearchOption->isVisible());
    compare->AzEdit->setText(DateToSolarStr(now.addDays(-40)));
    compare->TaEdit->setText(today);
    compare->BitBtn1->click();
    ASSERT_GE(compare->rows()->rowCount(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    compare->Print();
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->findChild<report::ReportPreview*>() != nullptr; }))
        << "the grid's preview";
    QFile::remove(scratch.filePath(u"monthly.txt"_s));
    ASSERT_TRUE(compare->ExportGrid(gridkit::GridExportFormat::Text) || !messages.isEmpty());
    EXPECT_TRUE(fileText(scratch.filePath(u"monthly.txt"_s)).contains(u"10010001"_s));
}

} // namespace monthly_reports_road
