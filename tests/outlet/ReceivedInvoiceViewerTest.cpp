// The viewer of documents booked from the head office's sendings, on a year database (SQLite, as the form
// suites run, and PostgreSQL): a refused number, a missing one, the totals and the tax column, browsing from
// a number that does not exist, the item search with F6, each line's buttons and the properties by business
// kind, the shipped prints of both kinds and the voucher's print.
#include "OutletGoodsRows.h"

#include "core/TestWorkstation.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/report/UReportPrint.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridRowButtons.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/ReportRows.h"
#include "outlet/forms/UOzViewResidKala.h"
#include "server/Modules.h"
#include "server/core/DefaultTemplates.h"
#include "support/KeyTyping.h"
#include "support/MouseClick.h"
#include "support/ScriptedModalRunner.h"
#include "support/ShippedPrint.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class ReceivedInvoiceViewerTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        y = ws->connectYear(0, testsupport::kYearDb);
        auto& db = *y->year;
        db.exec(u"INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'انبار شعبه', 1)"_s);
        outlettest::addGoods(db, {{u"10-001-00000001"_s, u"شير"_s},
                                  {u"10-001-00000002"_s, u"پنير سفيد"_s},
                                  {u"10-001-00000003"_s, u"ماست"_s},
                                  {u"10-001-00000004"_s, u"پنير خامه اي"_s}});
        // Invoices 3, 5 and 9 (amounts in ten-thousandths of a rial); number 5 has four lines and tax.
        int row = 0;
        for (auto [id, nu, tax] : {std::tuple{30, 3, 0}, std::tuple{50, 5, 40000}, std::tuple{90, 9, 0}}) {
            db.exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date)
                           VALUES (:Id, :Nu, 1, 1, '1404/01/10'))sql"_s,
                    {{u"Id"_s, id}, {u"Nu"_s, 700 + nu}});
            db.exec(
                uR"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date, SumPrice, SumTakhfif, UnTakhfif, Tot_Ka, Tot_Af,
                               Sum_Tax, Note, Nu_Resid)
                           VALUES (:Id, :Nu, '1404/01/10', 10000000000, 500000000, 100000000, 200000000, 300000000, :T, 'از مرکز',
                                   :G))sql"_s,
                {{u"Id"_s, id}, {u"Nu"_s, nu}, {u"T"_s, qint64(tax) * 10000}, {u"G"_s, 700 + nu}});
            if (nu != 5)
                continue;
            for (int i = 0; i < 4; ++i) {
                ++row;
                db.exec(
                    uR"sql(INSERT INTO D_KH (RowID, Id_KH, A_Code, K_Code, K_Qty1, Price_KH, Price_Takhfif, Tax)
                               VALUES (:R, :Id, '100', :K, 2, 250000000, 50000000, 10000000))sql"_s,
                    {{u"R"_s, row}, {u"Id"_s, id}, {u"K"_s, u"10-001-0000000%1"_s.arg(i + 1)}});
                db.exec(uR"sql(INSERT INTO D_Resid (RowID, Id_Resid, A_Code, K_Code, K_Qty1, K_Desc)
                               VALUES (:R, :Id, '100', :K, 2, 'رسيد'))sql"_s,
                        {{u"R"_s, row}, {u"Id"_s, id}, {u"K"_s, u"10-001-0000000%1"_s.arg(i + 1)}});
            }
        }
    }
    void TearDown() override
    {
        LineDetailsViewerHook.withdraw();
        BusinessKind = 8;
        y.reset();
        ws.reset();
    }
    std::unique_ptr<outlet::TFOzViewResidKala> viewer(const QString& kind = u"TEB_OZKH"_s)
    {
        auto f = std::make_unique<outlet::TFOzViewResidKala>(*FDM1->MSConnection1);
        f->setProperty("Ed_OzBill_Kind", kind);
        return f;
    }
    // A click on a row's button where the grid draws it.
    static void clickRowButton(QTableView& grid, int row, int button)
    {
        const QRect at = gridkit::rowButtonRect(grid, row, u"KalaDetail"_s, button);
        ASSERT_FALSE(at.isEmpty());
        testsupport::clickAt(grid.viewport(), at.center());
    }
    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

TEST_P(ReceivedInvoiceViewerTest, ANumberIsRefusedMissingOrShownWithItsTotals)
{
    auto f = viewer();
    f->Edit1->setText(u"5"_s);
    f->LoadNumber();
    ASSERT_EQ(f->lines().rowCount(), 4);
    EXPECT_EQ(f->LSumPrice->text(), u"1,000,000"_s);
    EXPECT_EQ(f->LSumTakhfif->text(), u"60,000"_s);
    // 1,000,000 − 60,000 − 20,000 + 30,000 + 40,000
    EXPECT_EQ(f->LPayable->text(), u"990,000"_s);
    // 2 × 25,000 − 5,000 + 1,000 tax
    EXPECT_EQ(Currency::fromRaw(f->lines().value(0, u"Sum_Price"_s).toLongLong()),
              Currency::fromUnits(46000));
    EXPECT_EQ(f->lines().value(0, u"DTakhfif"_s).toDouble(), 10.0);
    EXPECT_FALSE(f->cxGrid1->isColumnHidden(int(f->lines().fields().indexOf(u"K_Tax"_s))));

    testsupport::ScriptedDialogs d;
    d.answer(1);
    d.answer(1);
    f->Edit1->setText(u"0"_s);
    f->LoadNumber();
    EXPECT_EQ(f->lines().rowCount(), 4); // the shown document stays
    f->Edit1->setText(u"4"_s);
    f->LoadNumber();
    EXPECT_EQ(f->lines().rowCount(), 0);
    EXPECT_EQ(f->EdDate->text(), u"1300/00/00"_s);
    const QStringList texts = testsupport::shownTexts(d);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(u"کوچکتر از صفر"_s));
    EXPECT_TRUE(texts[1].startsWith(u"فاکتور دریافتی از مرکز با اين شماره ثبت نگرديده است."_s));
}

TEST_P(ReceivedInvoiceViewerTest, BrowsingFromAMissingNumberAndTheTaxColumn)
{
    auto f = viewer();
    f->Edit1->setText(u"4"_s);
    f->Browse(2); // next from a number that does not exist: the second document
    EXPECT_EQ(f->Edit1->text(), u"5"_s);
    f->Browse(2);
    EXPECT_EQ(f->Edit1->text(), u"9"_s);
    // A document without tax hides the column.
    EXPECT_TRUE(f->cxGrid1->isColumnHidden(int(f->lines().fields().indexOf(u"K_Tax"_s))));
    f->Browse(2); // next on the last stays
    EXPECT_EQ(f->Edit1->text(), u"9"_s);
    f->Edit1->setText(u"4"_s);
    f->Browse(1); // prior from a missing number: the first
    EXPECT_EQ(f->Edit1->text(), u"3"_s);
    f->Browse(3);
    EXPECT_EQ(f->Edit1->text(), u"9"_s);
}

TEST_P(ReceivedInvoiceViewerTest, F6FindsTheNextLineAndThenStartsAgain)
{
    auto f = viewer();
    f->Edit1->setText(u"5"_s);
    f->LoadNumber();
    f->Find(u"پنير"_s, true);
    EXPECT_EQ(f->cxGrid1->currentIndex().row(), 1);
    f->Find(u"پنير"_s, false);
    EXPECT_EQ(f->cxGrid1->currentIndex().row(), 3);
    testsupport::ScriptedDialogs d;
    d.answer(1);
    f->Find(u"پنير"_s, false);
    EXPECT_EQ(testsupport::shownTexts(d), QStringList{u"آيتم مورد نظر ديگر يافت نشد"_s});
}

TEST_P(ReceivedInvoiceViewerTest, AnItemWithoutModelsOpensNothing)
{
    auto f = viewer();
    f->Edit1->setText(u"5"_s);
    f->LoadNumber();
    f->cxGrid1->setCurrentIndex(f->cxGrid1->model()->index(0, 0));
    testsupport::ScriptedDialogs d;
    d.answer(1);
    f->ShowDetails(0);
    // The model test's own message, and no viewer after it.
    ASSERT_EQ(d.shown().size(), 1u);
    EXPECT_EQ(d.shown()[0].className, u"TMsgDlgForm"_s);
}

// Each line's buttons act on their own line: the model button of the third line makes it current and tests
// that item; the properties are offered (a fourth button and Shift+F5) only for the businesses 2 to 6.
TEST_P(ReceivedInvoiceViewerTest, EachLinesButtonsActOnThatLineAndThePropertiesFollowTheBusiness)
{
    std::vector<LineDetailsRequest> shown;
    LineDetailsViewerHook.publish([&shown](const LineDetailsRequest& r) { shown.push_back(r); });
    auto f = viewer();
    EXPECT_EQ(f->detailButtons(), (QStringList{u"طرح"_s, u"انقضا"_s, u"سريال"_s}));
    f->resize(1300, 600);
    f->show();
    f->Edit1->setText(u"5"_s);
    f->LoadNumber();
    ASSERT_EQ(f->lines().rowCount(), 4);
    {
        testsupport::ScriptedDialogs d;
        d.answer(1);
        clickRowButton(*f->cxGrid1, 2, 0);
        EXPECT_EQ(f->cxGrid1->currentIndex().row(), 2);
        ASSERT_EQ(d.shown().size(), 1u) << "the model test's own message";
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(gridkit::rowButtonRect(*f->cxGrid1, 0, u"KalaDetail"_s, 3).isEmpty())
        << "no properties button";
    EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(u"Shift+F5"_s)), 0);
    f->ShowDetails(3);
    EXPECT_TRUE(shown.empty()) << "a business without properties shows none";
    f.reset();

    BusinessKind = 3;
    f = viewer();
    EXPECT_EQ(f->detailButtons().value(3), u"جزئيات"_s);
    f->resize(1300, 600);
    f->show();
    f->Edit1->setText(u"5"_s);
    f->LoadNumber();
    clickRowButton(*f->cxGrid1, 1, 3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].properties);
    EXPECT_EQ(shown[0].kalaCode, u"10-001-00000002"_s);
    EXPECT_EQ(shown[0].anbarName, u"انبار شعبه"_s);
    EXPECT_EQ(shown[0].quantity, 2.0);
    // Shift+F5 on the current line.
    f->cxGrid1->setCurrentIndex(f->cxGrid1->model()->index(3, 0));
    EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(u"Shift+F5"_s)), 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kalaCode, u"10-001-00000004"_s);
    // Under the filter row a button acts on the line it is drawn on, not on that position of every line.
    f->FilterRow->setFilterText(u"K_Name1"_s, u"پنير"_s);
    ASSERT_EQ(f->cxGrid1->model()->rowCount(), 2);
    clickRowButton(*f->cxGrid1, 1, 3);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].kalaCode, u"10-001-00000004"_s);
}

// The shipped prints of both kinds come out with the document's header and lines; only the fax command's
// print is faxed.
TEST_P(ReceivedInvoiceViewerTest, BothKindsPrintThroughTheirShippedTemplates)
{
    auto& db = *y->year;
    db.exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date)
                   VALUES (60, 806, 1, 2, '1404/01/12'))sql"_s);
    db.exec(
        uR"sql(INSERT INTO H_BKH (Id_BKH, NuBKH, BKH_Date, SumPrice, SumTakhfif, UnTakhfif, Tot_Ka, Tot_Af,
                       Sum_Tax, Note, Nu_Havaleh)
                   VALUES (60, 6, '1404/01/12', 5000000000, 0, 0, 0, 0, 0, 'برگشت به مرکز', 806))sql"_s);
    db.exec(uR"sql(INSERT INTO D_BKH (RowID, Id_BKH, A_Code, K_Code, K_Qty1, Price_BKH, Price_Takhfif)
                   VALUES (900, 60, '100', '10-001-00000003', 4, 1250000000, 0))sql"_s);
    db.exec(uR"sql(INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1)
                   VALUES (900, 60, '100', '10-001-00000003', 4))sql"_s);

    auto f = viewer();
    f->Edit1->setText(u"5"_s);
    f->LoadNumber();
    const report::TemplatePrintJob fax = f->printJob(true);
    EXPECT_TRUE(fax.sendFax);
    const report::TemplatePrintJob job = f->printJob(false);
    EXPECT_FALSE(job.sendFax) << "a print after the fax is not faxed";
    EXPECT_EQ(job.baseReport, u"FOzResid"_s);
    EXPECT_EQ(job.variables.value(u"NuFactor"_s).toLongLong(), 5);
    EXPECT_EQ(job.variables.value(u"azghablvisible"_s).toString(), u"False"_s);
    testsupport::expectShippedPrint(
        job, {u"فاکتور دریافتی از مرکز"_s, u"پنير خامه اي"_s, u"990,000"_s, u"از مرکز"_s});

    auto back = viewer(u"TEB_OZBKH"_s);
    back->Edit1->setText(u"6"_s);
    back->LoadNumber();
    ASSERT_EQ(back->lines().rowCount(), 1);
    const report::TemplatePrintJob returned = back->printJob(false);
    EXPECT_EQ(returned.baseReport, u"FOzHavale"_s);
    testsupport::expectShippedPrint(
        returned, {u"فاکتور برگشتی از مرکز"_s, u"ماست"_s, u"500,000"_s, u"برگشت به مرکز"_s});
}

// The voucher's print names the document and its voucher with the purchase's report kind; a document
// without a voucher prints nothing.
TEST_P(ReceivedInvoiceViewerTest, TheVoucherPrintsWithItsNumberAndTheKindsReportKind)
{
    auto& db = *y->year;
    db.exec(u"UPDATE H_KH SET S_A_Num = 41, IdLinkNumber = 7005 WHERE NuKH = 5"_s);
    db.exec(u"INSERT INTO HeadS (A_Num, M_Num) VALUES (41, 12)"_s);
    QTemporaryDir folder;
    FDM1->Reports->ReportFolder = folder.path();
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == u"FactorSanad"_s) {
            QFile file(QDir(folder.path()).filePath(t.fileName + u".fr3"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(t.data);
        }
    CoOptions.PrintOutputKind = POK_Screen;
    report::Report& rep = FDM1->Reports->frxReport1;

    auto f = viewer();
    f->Edit1->setText(u"3"_s);
    f->LoadNumber();
    EXPECT_TRUE(f->LSanad->text().isEmpty());
    f->BtnSanadPrint->click();
    EXPECT_FALSE(rep.variable(u"Num"_s).isValid()) << "no voucher, no print";

    f->Edit1->setText(u"5"_s);
    f->LoadNumber();
    EXPECT_EQ(f->LSanad->text(), u"12"_s);
    f->BtnSanadPrint->click();
    EXPECT_EQ(rep.variable(u"Num"_s).toString(), u"12"_s);
    EXPECT_EQ(rep.variable(u"ActionNu"_s).toString(), u"5"_s);
    EXPECT_EQ(rep.variable(u"ActionKind"_s).toInt(), 0);
    EXPECT_EQ(rep.variable(u"LinkId"_s).toDouble(), 7005.0);
}

// Its lines statement is its own and once failed on PostgreSQL alone: both engines always.
OUTLET_ON_ALL_ENGINES(ReceivedInvoiceViewerTest);

} // namespace
