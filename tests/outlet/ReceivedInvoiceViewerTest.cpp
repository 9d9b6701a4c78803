// The viewer of documents booked from the head office's sendings, on a year database (SQLite, as the form
// suites run): a refused number, a missing one, the totals and the tax column, browsing from a number that
// does not exist, and the item search with F6.
#include "OutletGoodsRows.h"

#include "core/TestWorkstation.h"
#include "core/ui/ReportRows.h"
#include "outlet/forms/UOzViewResidKala.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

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
            db.exec(uR"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date, SumPrice, SumTakhfif, UnTakhfif, Tot_Ka, Tot_Af,
                               Sum_Tax, Note, Nu_Resid)
                           VALUES (:Id, :Nu, '1404/01/10', 10000000000, 500000000, 100000000, 200000000, 300000000, :T, 'از مرکز',
                                   :G))sql"_s,
                    {{u"Id"_s, id}, {u"Nu"_s, nu}, {u"T"_s, qint64(tax) * 10000}, {u"G"_s, 700 + nu}});
            if (nu != 5)
                continue;
            for (int i = 0; i < 4; ++i) {
                ++row;
                db.exec(uR"sql(INSERT INTO D_KH (RowID, Id_KH, A_Code, K_Code, K_Qty1, Price_KH, Price_Takhfif, Tax)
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
        y.reset();
        ws.reset();
    }
    std::unique_ptr<outlet::TFOzViewResidKala> viewer()
    {
        auto f = std::make_unique<outlet::TFOzViewResidKala>(*FDM1->MSConnection1);
        f->setProperty("Ed_OzBill_Kind", u"TEB_OZKH"_s);
        return f;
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
    EXPECT_EQ(Currency::fromRaw(f->lines().value(0, u"Sum_Price"_s).toLongLong()), Currency::fromUnits(46000));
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
    f->cxGrid1->setCurrentIndex(f->lines().index(0, 0));
    testsupport::ScriptedDialogs d;
    d.answer(1);
    f->ShowDetails(0);
    // The model test's own message, and no viewer after it.
    ASSERT_EQ(d.shown().size(), 1u);
    EXPECT_EQ(d.shown()[0].className, u"TMsgDlgForm"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivedInvoiceViewerTest, ::testing::Values(engine::EngineKind::Sqlite));

} // namespace
