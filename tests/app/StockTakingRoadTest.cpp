// The road of a stock count in the running program, on a company made from the seed chart: four goods
// received at a price; the main form's "عمليات انبارگرداني" opens the form, a tag is made for the warehouse
// through the shared input dialog, one good is counted by a count line ("code#qty"), one typed by its code
// with its count and repetition, a third read from a workbook, the fourth left to the zero fill; the count
// is closed on the report page; the list to count prints to a preview from the default template.
// The count is sent from the report page to the head office's stand-in (the send's own notice, then the
// form's one line); the stand-in's verdict "AC", asked for from the same page, goes through the booking
// routine: the shortage and the surplus are issued once and the form shows the tag settled.

#include "HeadOfficePeer.h"
#include "MoneyRoad.h"
#include "StockRoad.h"
#include "outlet/OutletOptionsRow.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "server/documents/StockCountBooking.h"
#include "shell/UMain.h"
#include "stock/UOZStockTaking.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class StockTakingRoad : public roadtest::ProgramRoad
{
protected:
    StockTakingRoad() : ProgramRoad(u"stock-taking-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    double stock(const QString& item) { return roadtest::stockOf(year(), warehouse, item); }

    QString warehouse;
};

TEST_F(StockTakingRoad, ATagCountedByLineByCodeAndByTheZeroFillIsClosedAndBookedOnce)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه شمارش"_s, u"Shomaresh"_s, u"Shomaresh_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString().trimmed();
    QStringList goods;
    for (const QString& name : {u"شير پرچرب"_s, u"ماست"_s, u"کره"_s, u"دوغ"_s}) {
        const auto good = testsupport::addGood(year(), warehouse, name);
        ASSERT_FALSE(good) << good.text();
        goods << roadtest::goodsCodeByName(year(), name);
    }
    year().exec(u"UPDATE KalaId SET Barcode = '1234' WHERE K_Code = :K"_s, {{u"K"_s, goods[0]}});
    year().exec(u"UPDATE KalaId SET Barcode = '5678' WHERE K_Code = :K"_s, {{u"K"_s, goods[1]}});
    year().exec(u"UPDATE KalaId SET Barcode = '9012' WHERE K_Code = :K"_s, {{u"K"_s, goods[3]}});
    roadtest::receiveAtPrice(
        year(), warehouse,
        {{goods[0], 10, 1000}, {goods[1], 10, 2500}, {goods[2], 10, 400}, {goods[3], 10, 700}});
    // The profit-and-loss summary a missing-goods invoice needs, as the accounting settings name it.
    EXPECT_EQ(roadtest::newPostableAccount(year(), u"30010002"_s, u"خلاصه سود و زيان"_s), 0);
    year().exec(u"UPDATE AutoCode SET AccCodeLAP = '30010002'"_s);

    // ---- The main form's action opens the form; F2's dialog makes tag 1000 for the warehouse.
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    main->action(u"StockTaking"_s)->trigger();
    auto* form = qobject_cast<stock::TFOZStockTaking*>(main->FindMdiForm(u"FOZStockTaking"_s));
    ASSERT_NE(form, nullptr) << messages.join(u" | "_s).toStdString();
    runner->handler = [&messages, this](QDialog& d) -> int {
        if (auto* page = d.findChild<Tb_StockTacking*>()) {
            EXPECT_EQ(page->Cx_StockNum->text(), u"1000"_s);
            page->LookupAnbar->setCurrentIndex(page->LookupAnbar->findData(warehouse));
            page->Cx_WareHouseman1->setText(u"انباردار"_s);
            return MrShareAccept;
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    messages.clear();
    form->NewTagClick();
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"تگ انبار گرداني جديد به درستي ايجاد شد"_s))
        << messages[0].toStdString();
    EXPECT_EQ(form->Active_StockNum, 1000);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"stock-tags.png"_s)));

    // ---- The list to count prints from the template every company starts with, to a preview.
    form->showPrintPage();
    EXPECT_EQ(form->GridPrint->model()->rowCount(), 4);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"stock-print-list.png"_s)));
    messages.clear();
    CoOptions.PrintOutputKind = POK_Screen;
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();
    form->PrintListClick();
    EXPECT_TRUE(FDM1->Reports->lastPreview) << messages.join(u" | "_s).toStdString();
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();

    // ---- Counts: milk 8 by a count line, yoghurt 11 typed by its code, the drink's 10 from a workbook,
    // butter left to the zero fill.
    QTemporaryDir dir;
    const QString workbook = dir.filePath(u"counts.xlsx"_s);
    lxw_workbook* wb = workbook_new(QFile::encodeName(workbook).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(sheet, 0, 0, "9012", nullptr);
    worksheet_write_number(sheet, 0, 1, 10, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrYes;
    };
    form->showCountPage();
    form->ChkPrinted->setChecked(true);
    messages.clear();
    form->EdBarcode->setText(u"1234#8"_s);
    form->BarcodeEnter();
    form->EdBarcode->setText(u"5678"_s);
    form->BarcodeEnter();
    form->EdCount->setValue(11);
    form->EdCountRepeat->setValue(11);
    form->ConfirmCountClick();
    form->ReadWorkbook(workbook);
    form->FillWithZeroClick();
    // Saved; the workbook read; the fill's question.
    EXPECT_EQ(messages.size(), 3) << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"stock-counts.png"_s)));

    // ---- The report page closes the count; it is not sent now.
    form->showReportPage();
    EXPECT_TRUE(form->BtnFinish->isEnabled());
    int asked = 0;
    runner->handler = [&messages, &asked](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return ++asked == 1 ? MrYes : MrNo;
    };
    messages.clear();
    form->FinishCountClick();
    EXPECT_EQ(asked, 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(form->Actite_State, stock::StockTackingState::FixNotSendToCnt);
    EXPECT_TRUE(form->BtnSend->isEnabled());
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"stock-report.png"_s)));

    // ---- Sent to the head office's stand-in: its notice once, then the form's one line.
    headoffice::PeerThread headOffice;
    outlettest::pointAtStandIn(year(), headOffice);
    year().exec(u"UPDATE Oz_Option SET Oz_AnbarID = :A"_s, {{u"A"_s, warehouse}});
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrYes;
    };
    messages.clear();
    ASSERT_TRUE(form->BtnSend->isEnabled());
    form->BtnSend->click();
    ASSERT_EQ(messages.size(), 3) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"با ارسال مقادیر انبار گردانی جهت مرکز"_s))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[1].startsWith(u"مقادیر انبار گردانی شما به  درستی جهت تایید برای مرکز ارسال شد"_s))
        << messages[1].toStdString();
    EXPECT_EQ(messages[2], u"اطلاعات انبار گردانی به درستی برای مرکز ارسال شد."_s);
    EXPECT_EQ(form->Actite_State, stock::StockTackingState::SendToCntNotAnswer);
    EXPECT_TRUE(form->BtnResult->isEnabled());
    EXPECT_EQ(year().scalar(u"SELECT OzLastState FROM Oz_Option"_s).toString().trimmed(), u"C"_s);

    // ---- The head office's stand-in accepts: both invoices, once.
    headOffice->withState([](headoffice::State& s) {
        soap::Record row = soap::Record::row(u"Oz_StockTackingStatus"_s);
        row.setInteger(u"OzCode"_s, 1).setText(u"OzStkState"_s, u"AC"_s).setText(u"OzStkDesc"_s, u"تاييد"_s);
        s.verdicts.insert({1, 1000}, row);
    });
    messages.clear();
    form->BtnResult->click();
    EXPECT_EQ(form->Actite_State, stock::StockTackingState::FullFinish)
        << messages.join(u" | "_s).toStdString();
    EXPECT_GT(year().scalar(u"SELECT NuFactorMiss FROM H_StockTaking WHERE ST_Num = 1000"_s).toLongLong(), 0);
    EXPECT_GT(year().scalar(u"SELECT NuFactorAdd FROM H_StockTaking WHERE ST_Num = 1000"_s).toLongLong(), 0);
    EXPECT_EQ(year().scalar(u"SELECT OzLastState FROM Oz_Option"_s).toString().trimmed(), u"N"_s);
    EXPECT_EQ(server::documents::bookStockCount(year(), {1000, u"AC"_s, {}, 0, 0}).code,
              server::documents::BookSettledBefore);
    EXPECT_EQ(stock(goods[0]), 8);
    EXPECT_EQ(stock(goods[1]), 11);
    EXPECT_EQ(stock(goods[2]), 0);
    EXPECT_EQ(stock(goods[3]), 10);
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM H_FZ WHERE Fz_Kind = 3"_s).toInt(), 1);
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM H_KH"_s).toInt(), 1);
    form->refreshTags();
    form->loadActiveTag();
    EXPECT_EQ(form->Actite_State, stock::StockTackingState::FullFinish);
    EXPECT_FALSE(form->BtnResult->isEnabled());
    EXPECT_FALSE(form->BtnDelTag->isEnabled());
}

} // namespace
