// The sales report's road in the running program, on a company made from the seed chart: "گزارشات فروش"
// from the main menu, a party through the picker (Ctrl+1), F5 over a wholesale invoice and a counter sale of
// today, a double click into the invoice, an item typed into the item panel (Ctrl+3), the totals view and its
// chart print, Ctrl+P to the preview, the text export, a double click into the counter sale, the chart of the
// totals; pictures of the report and its chart are kept.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/report/ReportOutput.h"
#include "core/report/ReportPreview.h"
#include "core/report/UReportPrint.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "invoices/UReviewTillery.h"
#include "parties/USelectTarafHesab.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"
#include "tradereports/URepBuySale.h"

#include <QAction>
#include <QButtonGroup>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace sales_report_road
{

class SalesReportRoad : public roadtest::ProgramRoad
{
protected:
    SalesReportRoad() : ProgramRoad(u"sales-report-road"_s) {}

    static void key(QWidget* to, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        QCoreApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, k, m, text);
        QCoreApplication::sendEvent(to, &release);
    }
    static void type(QWidget* to, const QString& text)
    {
        for (const QChar c : text)
            key(to, 0, Qt::NoModifier, QString(c));
    }
    static QString fileText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(SalesReportRoad, FromTheMenuThroughPartyItemTotalsPrintExportAndACounterSale)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه گزارش"_s, u"Gozaresh"_s, u"Sheshom-1404"_s, messages);
    ASSERT_NE(main, nullptr);
    messages.clear();

    int viewed = 0;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* picker = qobject_cast<TFSelectTarafHesab*>(&d)) {
            picker->RzRadioGroup1->setItemIndex(PKF_All);
            const int row = picker->MsGuys->findRow(u"Guy_Code"_s, u"1000"_s);
            EXPECT_GE(row, 0);
            if (row < 0)
                return CPR_Cancel;
            picker->G1Tv1->setCurrentIndex(picker->G1Tv1->model()->index(row, 0));
            picker->GuyGridDblClick();
            return picker->result();
        }
        if (qobject_cast<TFReviewTillery*>(&d)) {
            ++viewed;
            return QDialog::Rejected;
        }
        if (auto* save = qobject_cast<QFileDialog*>(&d)) {
            save->selectFile(scratch.filePath(u"sales.txt"_s));
            return QDialog::Accepted;
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };

    main->action(u"Forosh_AtA"_s)->trigger();
    auto* report = qobject_cast<tradereports::TFRepBuySale*>(main->FindMdiForm(u"FRepForosh"_s));
    ASSERT_NE(report, nullptr);
    const QString today = DateToSolarStr(QDateTime::currentDateTime());
    EXPECT_EQ(report->TaEdit->text(), today);

    // Ctrl+1: the party through the picker.
    report->AzEdit->setFocus();
    key(report->AzEdit, Qt::Key_1, Qt::ControlModifier);
    const QString party = report->Label2->text();
    ASSERT_FALSE(party.isEmpty()) << messages.join(u" | "_s).toStdString();

    // A wholesale invoice and a counter sale of today for that party.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    year.exec(u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('77', 'گروه راه', 1)"_s);
    year.exec(u"INSERT INTO Unit1 (U_Code1, Name) VALUES (77, 'عدد')"_s);
    year.exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES ('777', 'انبار راه')"_s);
    year.exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Active) VALUES
        ('RK1', 'شير راه', '77', 77, 1), ('RK2', 'ماست راه', '77', 77, 1))sql"_s);
    year.exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, FO_Time, Debit_AccCode, Note)
        VALUES (97001, 41, :D, '2025-01-01 09:00:00', :P, 'فاکتور راه'))sql"_s,
              {{u"D"_s, today}, {u"P"_s, party}});
    year.exec(uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Sum_FO, Tax)
        VALUES (97001, 97001, '777', 'RK1', 2, 10000000, 20000000, 1800000))sql"_s);
    year.exec(uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, HR_Time, Tmp_Id,
            Debit_AccCode, R_Note)
        VALUES (97002, 7, 1, '2025-01-01 16:00:00', :D, '16:00:00', 97002, :P, 'صندوق راه'))sql"_s,
              {{u"D"_s, today}, {u"P"_s, party}});
    year.exec(uR"sql(INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Tillery, Sum_Price)
        VALUES (97002, 97002, '777', 'RK2', 1, 50000000, 50000000))sql"_s);

    // F5.
    key(report->AzEdit, Qt::Key_F5);
    ASSERT_EQ(report->rows().rowCount(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(report->windowTitle(), u"گزارش  فروش همه کالاها از يک شخص"_s);

    // A double click into the wholesale invoice's number: the invoice editor, on that invoice.
    {
        const int number = gridkit::columnOfKey(*report->cxGrid1, u"NuFactor"_s);
        int wholesale = -1;
        for (int r = 0; r < report->cxGrid1->model()->rowCount(); ++r)
            if (report->rows()
                    .value(report->rowOf(report->cxGrid1->model()->index(r, 0)), u"F_Kind"_s)
                    .toString() == u"ف.عمده"_s)
                wholesale = r;
        ASSERT_GE(wholesale, 0);
        report->cxGrid1->setCurrentIndex(report->cxGrid1->model()->index(wholesale, number));
        emit report->cxGrid1->doubleClicked(report->cxGrid1->currentIndex());
        QWidget* editor = main->FindMdiForm(u"FEditBill"_s);
        ASSERT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
        EXPECT_EQ(editor->property("Edit1").toString(), u"41"_s);
        roadtest::eventsUntil([] { return false; }, 50);
        EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"sales-report-invoice.png"_s)));
        if (auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget()))
            sub->close();
        else
            editor->close();
        roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditBill"_s) == nullptr; });
        // Back to the report, as a click on its frame would.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(report->parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        report->AzEdit->setFocus();
    }

    // Ctrl+3: the item panel, the name typed, Enter twice.
    key(report->AzEdit, Qt::Key_3, Qt::ControlModifier);
    ASSERT_TRUE(report->Pkala->isVisible());
    type(report->Pkala->EdName, u"ماست"_s);
    EXPECT_EQ(report->Pkala->shownRows(), 1);
    key(report->Pkala->EdName, Qt::Key_Return);
    key(report->Pkala->DBGrid, Qt::Key_Return);
    EXPECT_FALSE(report->Pkala->isVisible());
    EXPECT_EQ(report->Label11->text(), u"RK2"_s);
    ASSERT_EQ(report->rows().rowCount(), 1);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"sales-report-item.png"_s)));

    // A double click into the counter sale's number.
    const int invoice = gridkit::columnOfKey(*report->cxGrid1, u"NuFactor"_s);
    report->cxGrid1->setCurrentIndex(report->cxGrid1->model()->index(0, invoice));
    emit report->cxGrid1->doubleClicked(report->cxGrid1->currentIndex());
    EXPECT_GT(viewed, 0) << "the counter-sale viewer";

    // Ctrl+4, the totals view, its chart print and Ctrl+P.
    key(report->AzEdit, Qt::Key_4, Qt::ControlModifier);
    report->RadioGroup1->button(1)->click();
    ASSERT_EQ(report->rows().rowCount(), 2);
    EXPECT_EQ(report->printBase(), u"FO_AK1T_Tot"_s);
    messages.clear();
    CoOptions.PrintOutputKind = POK_Screen; // the prints go to a preview
    report->PrintChart();
    EXPECT_TRUE(FDM1->Reports->lastPreview) << messages.join(u" | "_s).toStdString();
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();
    key(report->AzEdit, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    auto* preview = qobject_cast<report::ReportPreview*>(FDM1->Reports->lastPreview.data());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->report().pages.value(0).containsText(u"ماست راه"_s));
    // The preview's PDF and spreadsheet.
    for (const auto& [format, file] : {std::pair{report::ExportFormat::Pdf, u"sales.pdf"_s},
                                       std::pair{report::ExportFormat::Xlsx, u"sales.xlsx"_s}}) {
        report::exportReport(preview->report(), format, scratch.filePath(file));
        EXPECT_GT(QFileInfo(scratch.filePath(file)).size(), 0) << file.toStdString();
    }
    delete preview;

    // The export, every row.
    ASSERT_TRUE(report->ExportGrid(gridkit::GridExportFormat::Text)) << messages.join(u" | "_s).toStdString();
    const QString exported = fileText(scratch.filePath(u"sales.txt"_s));
    EXPECT_TRUE(exported.contains(u"شير راه"_s) && exported.contains(u"ماست راه"_s))
        << exported.toStdString();
    main->raise();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"sales-report-totals.png"_s)));

    // "نموداری": a column per item of the party, then "سطری" back to the rows.
    ASSERT_FALSE(report->Charts->StatusBar->isHidden());
    report->Charts->BtnChart->click();
    EXPECT_TRUE(report->Charts->chartShown()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(report->Charts->shownCategories().size(), 2);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"sales-report-chart.png"_s)));
    report->Charts->BtnRows->click();
    EXPECT_FALSE(report->Charts->chartShown());
}

} // namespace sales_report_road
