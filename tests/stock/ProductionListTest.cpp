// The production and conversion document list on a year with both kinds of documents: a conversion (no
// formula, no ordering party) is listed beside a production, the pages follow the mode, deletion asks both
// rights, takes the document back or tells why not, and a split cannot be edited.
#include "StockFormsFixture.h"

#include "core/data/UDM0.h"
#include "stock/UView_ConvertUnit.h"
#include "support/ProductionBooks.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using stock::TFView_ConvertUnit;
using testsupport::ScriptedDialogs;

namespace
{

const QString kBox = u"10-001-00000011"_s;
const QString kPiece = u"10-001-00000012"_s;

// Shared ground for the tests: one box code and one piece code, ten boxes in stock, and helpers
// that book a conversion and open the list on it.
class ProductionListTest : public StockFormsFixture
{
protected:
    // Rights and the active-year flag are assigned again before each test, so the right that the
    // deletion test empties doesn't carry over.
    void SetUp() override
    {
        StockFormsFixture::SetUp();
        ASSERT_TRUE(testsupport::setUpProductionBooks(*y->year));
        for (const auto& [code, name] : {std::pair{kBox, u"جعبه"_s}, {kPiece, u"دانه"_s}}) {
            exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code, Model_Flag, CtrMojodi)
                        VALUES (:K, :N, '10001', 1, :M, 0, 1))sql"_s,
                 {{u"K"_s, code}, {u"N"_s, name}, {u"M"_s, kMaker}});
            exec(u"INSERT INTO Inventory (A_Code, K_Code) VALUES ('100', :K)"_s, {{u"K"_s, code}});
        }
        // One box is four pieces, which is why convert() turns 2 boxes into 2 x 4 = 8.
        exec(
            uR"sql(INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind) VALUES (:B, :P, 4, 'SE'))sql"_s,
            {{u"B"_s, kBox}, {u"P"_s, kPiece}});
        // Ten boxes at 400 each cover the two conversions of the listing test, which use four, and
        // give the material cost checked there.
        testsupport::valuedStock(*y->year, u"100"_s, kBox, 10, 400);
        CurrentAccess.F_ViewProduction = {TypeAmaliat::FA_View, TypeAmaliat::FA_Del, TypeAmaliat::FA_Edit};
        CurrentAccess.F_ConvertKala = {TypeAmaliat::FA_Del};
        FDM0->ThisYearIsActive = true;
    }

    // Two boxes into eight pieces: its number.
    qint64 convert()
    {
        // The value balances on both sides: 2 boxes at 400 are 800, and so are 8 pieces at 100.
        // The price is passed as an integer scaled by 10000.
        engine::ResultSet parts;
        parts.columns = QStringList{u"K_Code"_s, u"A_Code"_s, u"K_Qty"_s, u"Price"_s};
        parts.rows << engine::Row{kPiece, u"100"_s, 8.0, qint64(100 * 10000)};
        // Sg_Nu_ManF goes in as 0 and comes back under the same name as the number of the new
        // document.
        const engine::ProcResult r =
            y->year->call(u"Sabte_ConvertUnit;1"_s, {{u"K_Code"_s, kBox},
                                                     {u"A_Code"_s, u"100"_s},
                                                     {u"K_Qty"_s, 2.0},
                                                     {u"Parts"_s, QVariant::fromValue(parts)},
                                                     {u"Sg_Nu_ManF"_s, 0},
                                                     {u"Manf_ShDate"_s, u"1403/02/01"_s},
                                                     {u"Order_Note"_s, u"تبديل"_s}});
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(r.returnValue, 1);
        return r.output(u"Sg_Nu_ManF"_s).toLongLong();
    }
    std::unique_ptr<TFView_ConvertUnit> list(TFView_ConvertUnit::FType type)
    {
        // FormType has to be set before FormInit() so that the mode is known while the form
        // initialises.
        auto form = std::make_unique<TFView_ConvertUnit>();
        form->FormType = type;
        form->FormInit();
        return form;
    }
};

TEST_P(ProductionListTest, AConversionIsListedWithItsPartsAndTheModeSetsThePages)
{
    const qint64 first = convert();
    const qint64 second = convert();
    auto form = list(TFView_ConvertUnit::FT_Tabdil);
    EXPECT_EQ(form->windowTitle(), u"مشاهده و حذف اسناد تبديل كالا"_s);
    ASSERT_EQ(form->Documents->rowCount(), 2);
    // Newest first, named by kind; the current one's parts, materials and costs.
    EXPECT_EQ(form->Documents->value(0, u"Nu_ManF"_s).toLongLong(), second);
    // The text is compared exactly, and it has a stretching character after its first letter that
    // the window title lacks.
    EXPECT_EQ(form->Documents->value(0, u"F_Kind"_s).toString(), u"تـبديل كالا"_s);
    EXPECT_EQ(form->Products->rowCount(), 1);
    EXPECT_EQ(form->Products->value(0, u"K_Qty1"_s).toDouble(), 8);
    EXPECT_EQ(form->Materials->value(0, u"K_Qty1"_s).toDouble(), 2);
    // Two boxes at 400 each.
    EXPECT_EQ(form->LbMaterialsCost->text(), u"800"_s);
    EXPECT_FALSE(form->Pages->isTabVisible(1));
    EXPECT_FALSE(form->Pages->isTabVisible(2));
    EXPECT_TRUE(form->LocateDocument(first));
    // The filter is on the product's name.
    form->EdFilter->setText(u"دان"_s);
    // The typed text is only the beginning of the piece's name, so a partial match is enough, and
    // both documents yield that piece.
    EXPECT_EQ(form->Documents->rowCount(), 2);
    form->EdFilter->setText(u"ناموجود"_s);
    EXPECT_EQ(form->Documents->rowCount(), 0);

    auto production = list(TFView_ConvertUnit::FT_Tolid);
    EXPECT_EQ(production->windowTitle(), u"مشاهده و حذف اسناد توليد كالا"_s);
    EXPECT_TRUE(production->Pages->isTabVisible(1));
}

TEST_P(ProductionListTest, DeletionAsksBothRightsAndTakesTheDocumentBack)
{
    const qint64 number = convert();
    auto form = list(TFView_ConvertUnit::FT_Tabdil);
    {
        // The right is withdrawn after the form is open, so deletion must look at the rights when
        // it is called. A single dialog shows that the refusal comes without a confirmation
        // question.
        CurrentAccess.F_ConvertKala = {};
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        form->DeleteDocument();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.shown()[0].labels.join(u' ').contains(u"شما اختيار انجام اين عمل را نداريد"_s));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManFKala"_s), 1);
    }
    CurrentAccess.F_ConvertKala = {TypeAmaliat::FA_Del};
    {
        // The pieces were sold since: taking them back would leave a shortage.
        exec(u"UPDATE Inventory SET Mojodi = 0 WHERE K_Code = :K"_s, {{u"K"_s, kPiece}});
        // Yes answers the question, Ok closes the refusal. The enclosing block ends this script
        // before the next one starts.
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        form->DeleteDocument();
        ASSERT_EQ(dialogs.shown().size(), 2u) << dialogs.shown()[0].labels.join(u' ').toStdString();
        const QString told = dialogs.shown()[1].labels.join(u' ');
        EXPECT_TRUE(
            told.contains(u"با حذف سند تبديل  كالاي مورد نظر ، موجودي برخي از كالاي هاي شما منفي ميگردند"_s))
            << told.toStdString();
        EXPECT_TRUE(told.contains(u"شما نمي توانيد سند تبديل كالاي مورد نظر را حذف نماييد"_s));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManFKala"_s), 1);
        // Back to the eight pieces the conversion made, so taking them out again leaves exactly 0
        // and the next attempt can succeed.
        exec(u"UPDATE Inventory SET Mojodi = 8 WHERE K_Code = :K"_s, {{u"K"_s, kPiece}});
    }
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    form->DeleteDocument();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManFKala WHERE Nu_ManF = :N"_s, {{u"N"_s, number}}), 0);
    // The whole table is counted, not just this document's rows, so nothing may remain there after
    // the deletion.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Ghabz"_s), 0);
    EXPECT_EQ(form->Documents->rowCount(), 0);
    // With the list empty nothing happens.
    form->DeleteDocument();
}

TEST_P(ProductionListTest, ASplitCannotBeEdited)
{
    convert();
    // A converted document is relabelled as a split in the table, before the form opens and reads
    // it.
    exec(u"UPDATE ManFKala SET Manf_Kind = 'TO'"_s);
    auto form = list(TFView_ConvertUnit::FT_Tolid);
    ASSERT_EQ(form->Documents->rowCount(), 1);
    // This kind has no display name. An empty and a null string compare equal here.
    EXPECT_EQ(form->Documents->value(0, u"F_Kind"_s).toString(), QString());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // SetUp() grants the edit right, so the refusal comes from the kind of document, as the
    // message says.
    form->EditDocument();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].labels.join(u' '), u"عمليات تجزيه امکان اصلاح ندارد."_s);
}

OUTLET_ON_FORM_ENGINES(ProductionListTest);

} // namespace
