// The stock lists' road in the running program, on a company made from the seed chart: the warehouse
// columns and the stock by group from the main menu, the negative-stock panel under the latter, the minimum
// list, a shelf chosen in the warehouse-part picker, and Ctrl+P on each. Pictures are kept.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/report/ReportPreview.h"
#include "core/report/UReportPrint.h"
#include "goods/U_AnbarPart.h"
#include "shell/UMain.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/Pictures.h"
#include "tradereports/UMinMaxMojodi.h"
#include "tradereports/URepStockFigures.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace stock_lists_road
{

// Seeds a small stock directly in the year's database, then opens four stock reports from the main
// menu, one after another, and checks their rows and their printed output. Each form is found by
// its object name after its action is triggered, and refreshed, searched or printed as a user
// would do it. Dialogs that appear on the way are answered by one handler, which picks the shelf
// in the part picker and collects the text of the others in messages, also used to explain
// failures. The seed rows must be in place before the first report opens, since the expected
// counts are worked out from them.
class StockListsRoad : public roadtest::ProgramRoad
{
protected:
    StockListsRoad() : ProgramRoad(u"stock-lists-road"_s) {}

    // A form shown in the MDI area sits inside a QMdiSubWindow, so the frame is closed and not
    // just its content. A form without such a parent is closed directly.
    static void close(QWidget* form)
    {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            frame->close();
        else
            form->close();
    }
    // The preview Ctrl+P left, with the text on its first page.
    static bool printed(const QString& text)
    {
        auto* preview = qobject_cast<report::ReportPreview*>(FDM1->Reports->lastPreview.data());
        if (!preview)
            return false;
        // The text is looked up before the delete, because the report is reached through the
        // preview. The check uses the preview up, so it can be made once for each print.
        const bool found = preview->report().pages.value(0).containsText(text);
        delete preview;
        return found;
    }
};

TEST_F(StockListsRoad, WarehouseColumnsStockByGroupMinimumAndAShelfFromTheMenu)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه ليستها"_s, u"Listha"_s, u"Hashtom-1404"_s, messages);
    ASSERT_NE(main, nullptr);
    messages.clear();
    // Declared ahead of the handler, which captures it by reference; it gets its value only once
    // the shelf has been inserted, well before the picker opens.
    QVariant shelf;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* parts = qobject_cast<goods::TF_AnbarPart*>(&d)) {
            EXPECT_TRUE(parts->Tree->locate(u"AP_ID"_s, shelf)) << "the shelf in the picker";
            parts->SelectClick();
            // SelectClick sets the dialog's result, and the handler passes that on, so a refused
            // selection is not reported as accepted.
            return parts->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };

    // Two goods in two warehouses of their own, one short of stock after a sale, one shelved.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    year.exec(
        u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl, GI_PCode) VALUES ('77', 'گروه راه', 1, '0')"_s);
    year.exec(u"INSERT INTO Unit1 (U_Code1, Name) VALUES (77, 'عدد')"_s);
    year.exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES ('777', 'انبار راه'), ('778', 'انبار دوم')"_s);
    year.exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Active) VALUES
        ('RK1', 'شير راه', '77', 77, 1), ('RK2', 'ماست راه', '77', 77, 1))sql"_s);
    // Three stock records for two goods: RK1 is at -2 in 777 and at 4 in 778, RK2 at 3 in 777 with
    // a minimum of 5. The row counts expected below follow from these.
    year.exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi, Kala_Min) VALUES
        ('777', 'RK1', -2, 0), ('777', 'RK2', 3, 5), ('778', 'RK1', 4, 0))sql"_s);
    const QString today = DateToSolarStr(QDateTime::currentDateTime());
    year.exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, FO_Time, Debit_AccCode)
        VALUES (97001, 41, :D, '2025-01-01 09:00:00', '1002000100001'))sql"_s,
              {{u"D"_s, today}});
    // The sale that goes with the -2: two of RK1 from warehouse 777, on the document numbered 41.
    year.exec(uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Sum_FO)
        VALUES (97001, 97001, '777', 'RK1', 2, 10000000, 20000000))sql"_s);
    year.exec(u"INSERT INTO AnbarPart (A_Code, AP_Name, AP_HasChild) VALUES ('777', 'بخش راه', 1)"_s);
    // The insert names no AP_ID, so the key is read back by name; the shelf needs it for AP_Under.
    const QVariant section = year.scalar(u"SELECT AP_ID FROM AnbarPart WHERE AP_Name = 'بخش راه'"_s);
    year.exec(uR"sql(INSERT INTO AnbarPart (A_Code, AP_Name, AP_Under, AP_HasChild)
        VALUES ('777', 'قفسه راه', :S, 0))sql"_s,
              {{u"S"_s, section}});
    shelf = year.scalar(u"SELECT AP_ID FROM AnbarPart WHERE AP_Name = 'قفسه راه'"_s);
    // Only RK2 in 777 is put on the shelf, so the shelf report has exactly one row to find.
    year.exec(u"UPDATE Inventory SET AP_ID = :P WHERE A_Code = '777' AND K_Code = 'RK2'"_s,
              {{u"P"_s, shelf}});
    // Set before the first Ctrl+P, since the checks below look for a ReportPreview and not for
    // paper.
    CoOptions.PrintOutputKind = POK_Screen;

    // The warehouse columns: one column per warehouse, Ctrl+P over pages.
    main->action(u"RepCrossAnbar"_s)->trigger();
    auto* cross = qobject_cast<tradereports::TFRepCrossAnbar*>(main->FindMdiForm(u"FRepCrossAnbar"_s));
    ASSERT_NE(cross, nullptr) << messages.join(u" | "_s).toStdString();
    testsupport::activateShortcut(*cross, QKeySequence(Qt::Key_F5));
    EXPECT_EQ(cross->warehouseCodes(), (QStringList{u"100"_s, u"777"_s, u"778"_s}))
        << "with the installation's own";
    // One row for each good, not for each stock record: RK1's -2 and 4 share a row, so three
    // records make two rows.
    EXPECT_EQ(cross->rows().rowCount(), 2) << messages.join(u" | "_s).toStdString();
    // The condition never holds, so events run for the whole wait and the form can finish painting
    // before the picture is taken.
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"warehouse-columns.png"_s)));
    // Previews are counted before and after, so one left open earlier cannot pass for the new one.
    const int before = main->findChildren<report::ReportPreview*>().size();
    testsupport::activateShortcut(*cross, QKeySequence(u"Ctrl+P"_s));
    EXPECT_EQ(main->findChildren<report::ReportPreview*>().size(), before + 1)
        << messages.join(u" | "_s).toStdString();
    close(cross);

    // The stock by group: the negative row's sale in the panel below, Ctrl+P.
    main->action(u"Rep_KalaMinMax"_s)->trigger();
    auto* byGroup = qobject_cast<tradereports::TFRepKalaMinMax*>(main->FindMdiForm(u"FRepKalaMinMax"_s));
    ASSERT_NE(byGroup, nullptr) << messages.join(u" | "_s).toStdString();
    testsupport::activateShortcut(*byGroup, QKeySequence(Qt::Key_F5));
    // Here each stock record has its own row, RK1 appearing once for 777 and once for 778.
    ASSERT_EQ(byGroup->rows().rowCount(), 3) << messages.join(u" | "_s).toStdString();
    byGroup->cxCheckBox1->setChecked(true);
    int negative = -1;
    for (int r = 0; r < byGroup->rows().rowCount(); ++r)
        if (byGroup->rows().value(r, u"Mojodi"_s).toDouble() < 0)
            negative = r;
    // Stops the test when no row is below zero, before -1 could be used as a row number.
    ASSERT_GE(negative, 0);
    // The row number was found in rows() but is used on the grid's model, so both must keep the
    // same order.
    byGroup->cxGrid1->setCurrentIndex(byGroup->cxGrid1->model()->index(negative, 0));
    ASSERT_EQ(byGroup->detailRows()->rowCount(), 1);
    EXPECT_EQ(byGroup->detailRows()->value(0, u"NuFo"_s).toLongLong(), 41);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"stock-by-group.png"_s)));
    messages.clear();
    testsupport::activateShortcut(*byGroup, QKeySequence(u"Ctrl+P"_s));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(printed(u"ماست راه"_s));
    close(byGroup);

    // The minimum list: RK2 at 3 under its 5, RK1 below 0 under its 0.
    main->action(u"RepMinMojodi"_s)->trigger();
    auto* minimum = qobject_cast<tradereports::TFMinMaxMojodi*>(main->FindMdiForm(u"FMinMaxMojodi"_s));
    ASSERT_NE(minimum, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(minimum->kind(), tradereports::TFMinMaxMojodi::TMin);
    // No F5 is pressed here: the list is expected to be filled on opening. RK1 in 778, at 4 over a
    // minimum of 0, stays out.
    EXPECT_EQ(minimum->rows().rowCount(), 2) << messages.join(u" | "_s).toStdString();
    testsupport::activateShortcut(*minimum, QKeySequence(u"Ctrl+P"_s));
    EXPECT_TRUE(printed(u"ماست راه"_s)) << messages.join(u" | "_s).toStdString();
    // The maximum switches the same form.
    main->action(u"RepMaxMojodi"_s)->trigger();
    // Checked through the old pointer, so the action has to reuse the open form and not replace
    // it.
    EXPECT_EQ(minimum->kind(), tradereports::TFMinMaxMojodi::TMax);
    // The seeded stock records name no maximum, and the list is expected to be empty.
    EXPECT_EQ(minimum->rows().rowCount(), 0);
    close(minimum);

    // A shelf chosen in the part picker after the warehouse.
    main->action(u"Rep_PartKala"_s)->trigger();
    auto* part = qobject_cast<tradereports::TFRepPartKala*>(main->FindMdiForm(u"FRepPartKala"_s));
    ASSERT_NE(part, nullptr) << messages.join(u" | "_s).toStdString();
    // The warehouse panel may appear only after events have run; the wait ends early once it is
    // visible, and the next line decides.
    roadtest::eventsUntil([&] { return part->P_Anbar->isVisible(); }, 500);
    ASSERT_TRUE(part->P_Anbar->isVisible());
    int ours = -1;
    for (int r = 0; r < part->anbarRows()->rowCount(); ++r)
        if (part->anbarRows()->value(r, u"A_Code"_s).toString() == u"777")
            ours = r;
    ASSERT_GE(ours, 0);
    // The index comes from anbarRows itself, and Qt indexes belong to one model, so the grid must
    // show that model directly.
    part->AnbarGrid->setCurrentIndex(part->anbarRows()->index(ours, 0));
    // The shelf picker opens during this call and is answered by the handler, so the labels can be
    // checked straight afterwards.
    part->chooseWarehouse();
    EXPECT_EQ(part->LCode_Anbar->text(), u"777"_s);
    EXPECT_EQ(part->LName_Part->text(), u"قفسه راه"_s) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(part->rows().rowCount(), 1);
    // The shelf was inserted with AP_HasChild 0, unlike the section above it.
    EXPECT_FALSE(part->partHasChild());
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"shelf.png"_s)));
    testsupport::activateShortcut(*part, QKeySequence(u"Ctrl+P"_s));
    EXPECT_TRUE(printed(u"ماست راه"_s)) << messages.join(u" | "_s).toStdString();
}

} // namespace stock_lists_road
