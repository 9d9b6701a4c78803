// The documents' reports' road in the running program, on a company made from the seed chart: "گزارشات
// فاکتورها" from the main menu, the sales kind, a party through the picker (Ctrl+F3), F5 over a wholesale
// invoice and a counter sale of today, a double click into the invoice and into the counter sale, Ctrl+P
// to the preview; the sales profit with a party search printed; the consumption report by one item through
// the item panel (Ctrl+1). Pictures of the reports are kept.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/report/ReportPreview.h"
#include "core/report/UReportPrint.h"
#include "core/ui/GridKit.h"
#include "invoices/UReviewTillery.h"
#include "parties/USelectTarafHesab.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"
#include "tradereports/URepPassingFactor.h"
#include "tradereports/URepProfitFactor.h"
#include "tradereports/URepUseKala.h"

#include <QAction>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace document_reports_road
{

class DocumentReportsRoad : public roadtest::ProgramRoad
{
protected:
    DocumentReportsRoad() : ProgramRoad(u"document-reports-road"_s) {}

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
    static report::ReportPreview* takePreview()
    {
        return qobject_cast<report::ReportPreview*>(FDM1->Reports->lastPreview.data());
    }
};

TEST_F(DocumentReportsRoad, InvoiceListProfitAndConsumptionFromTheMenu)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه فاکتورها"_s, u"Factorha"_s, u"Haftom-1404"_s, messages);
    ASSERT_NE(main, nullptr);
    messages.clear();

    int viewed = 0;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* picker = qobject_cast<TFSelectTarafHesab*>(&d)) {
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
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };

    main->action(u"RepPassingFactor"_s)->trigger();
    auto* list = qobject_cast<tradereports::TFRepPassingFactor*>(main->FindMdiForm(u"FRepPassingFactor"_s));
    ASSERT_NE(list, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(list->windowTitle(), u"گزارشات فاکتورها"_s);
    ASSERT_TRUE(list->KindGroup->button(tradereports::TFRepPassingFactor::Sale)->isChecked());

    // Ctrl+F3: the party through the picker, under the debtors' heading.
    key(list->AzEdit, Qt::Key_F3, Qt::ControlModifier);
    const QString party = list->Label2->text();
    ASSERT_FALSE(party.isEmpty()) << messages.join(u" | "_s).toStdString();

    // A wholesale invoice and a counter sale of today for that party, an expense invoice of an item.
    const QString today = DateToSolarStr(QDateTime::currentDateTime());
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    year.exec(u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('77', 'گروه راه', 1)"_s);
    year.exec(u"INSERT INTO Unit1 (U_Code1, Name) VALUES (77, 'عدد')"_s);
    year.exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES ('777', 'انبار راه')"_s);
    year.exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Active) VALUES
        ('RK1', 'شير راه', '77', 77, 1), ('RK2', 'ماست راه', '77', 77, 1))sql"_s);
    year.exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, FO_Time, Debit_AccCode, Note, SumPrice, Sum_Tax,
            Sum_Profit)
        VALUES (97001, 41, :D, '2025-01-01 09:00:00', :P, 'فاکتور راه', 20000000, 1800000, 2500000))sql"_s,
              {{u"D"_s, today}, {u"P"_s, party}});
    year.exec(uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Sum_FO, Tax)
        VALUES (97001, 97001, '777', 'RK1', 2, 10000000, 20000000, 1800000))sql"_s);
    year.exec(uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, HR_Time, Tmp_Id,
            Debit_AccCode, R_Note, SumPrice)
        VALUES (97002, 7, 1, '2025-01-01 16:00:00', :D, '16:00:00', 97002, :P, 'صندوق راه', 50000000))sql"_s,
              {{u"D"_s, today}, {u"P"_s, party}});
    year.exec(uR"sql(INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Tillery, Sum_Price)
        VALUES (97002, 97002, '777', 'RK2', 1, 50000000, 50000000))sql"_s);
    year.exec(uR"sql(INSERT INTO H_FZ (Id_FZ, NuFZ, Fz_Kind, Acc_Hazineh, FZ_Date, FZ_ShDate, Nu_Havaleh)
        VALUES (97003, 3, 1, :P, '2025-01-01 00:00:00', :D, 0))sql"_s,
              {{u"D"_s, today}, {u"P"_s, party}});
    year.exec(uR"sql(INSERT INTO D_FZ (RowID, Id_FZ, A_Code, K_Code, K_Qty1, Price_Vahed, Sum_Price) VALUES
        (97003, 97003, '777', 'RK1', 4, 10000000, 40000000), (97004, 97003, '777', 'RK2', 1, 5000000, 5000000))sql"_s);

    // F5: both of today's sales, the dates left open.
    key(list->AzEdit, Qt::Key_F5);
    ASSERT_EQ(list->rows().rowCount(), 2) << messages.join(u" | "_s).toStdString();
    // By date and number: the counter sale, then the invoice with its tax.
    EXPECT_EQ(list->rows().value(0, u"KolPrice"_s).toLongLong(), 50000000);
    EXPECT_EQ(list->rows().value(1, u"KolPrice"_s).toLongLong(), 21800000);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"invoice-list.png"_s)));

    // A double click into the counter sale opens its viewer, into the invoice the invoice editor.
    const int partyColumn = gridkit::columnOfKey(*list->cxGrid1, u"TarafFactor"_s);
    for (int r = 0; r < 2; ++r) {
        list->cxGrid1->setCurrentIndex(list->cxGrid1->model()->index(r, partyColumn));
        emit list->cxGrid1->doubleClicked(list->cxGrid1->currentIndex());
    }
    EXPECT_EQ(viewed, 1) << "the counter-sale viewer";
    QWidget* editor = main->FindMdiForm(u"FEditBill"_s);
    EXPECT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
    if (auto* sub = editor ? qobject_cast<QMdiSubWindow*>(editor->parentWidget()) : nullptr)
        sub->close();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(list->parentWidget()))
        sub->mdiArea()->setActiveSubWindow(sub);

    // Ctrl+P to the preview.
    messages.clear();
    CoOptions.PrintOutputKind = POK_Screen;
    list->raise();
    key(list->AzEdit, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    auto* preview = takePreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->report().pages.value(0).containsText(u"2,180"_s));
    delete preview;

    // The profit list: computed at once, the party searched, printed.
    main->action(u"RepProfitFactor"_s)->trigger();
    auto* profit = qobject_cast<tradereports::TFRepProfitFactor*>(main->FindMdiForm(u"FRepProfitFactor"_s));
    ASSERT_NE(profit, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(profit->rows().rowCount(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(profit->rows().value(0, u"Percent"_s).toLongLong(), 12); // 250 on 2,000 is 12.5
    type(profit->Cx_GuyName, list->Label4->text());
    EXPECT_EQ(profit->cxGrid1->model()->rowCount(), 1);
    key(profit->AzEdit, Qt::Key_P, Qt::ControlModifier);
    preview = takePreview();
    ASSERT_NE(preview, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(preview->report().pages.value(0).containsText(u"250"_s));
    delete preview;

    // The consumption of one item, chosen in the item panel.
    main->action(u"RepFz"_s)->trigger();
    auto* use = qobject_cast<tradereports::TFRepUseKala*>(main->FindMdiForm(u"FRepUseKala"_s));
    ASSERT_NE(use, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(use->rows().rowCount(), 2) << messages.join(u" | "_s).toStdString();
    key(use->AzEdit, Qt::Key_1, Qt::ControlModifier);
    ASSERT_TRUE(use->Pkala->isVisible());
    type(use->Pkala->EdName, u"شير"_s);
    key(use->Pkala->EdName, Qt::Key_Return);
    key(use->Pkala->DBGrid, Qt::Key_Return);
    EXPECT_EQ(use->Label11->text(), u"RK1"_s);
    ASSERT_EQ(use->rows().rowCount(), 1);
    EXPECT_EQ(use->rows().value(0, u"Qty"_s).toDouble(), 4);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"consumption.png"_s)));

    // The totals by party and the pending drafts open from their actions and compute at once.
    for (const auto& [action, form, picture] :
         {std::tuple{u"RepSummeryFactor"_s, u"FSummeryFactor"_s, u"totals-by-party.png"_s},
          std::tuple{u"RepDraft"_s, u"FRepDraft"_s, u"pending-drafts.png"_s}}) {
        main->action(action)->trigger();
        auto* opened = qobject_cast<tradereports::TTradeReportFrame*>(main->FindMdiForm(form));
        ASSERT_NE(opened, nullptr) << messages.join(u" | "_s).toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        roadtest::eventsUntil([] { return false; }, 50);
        EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(picture)));
    }
}

} // namespace document_reports_road
