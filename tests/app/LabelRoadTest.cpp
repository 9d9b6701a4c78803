// The road of barcode labels in the running program, on a company made from the seed chart alone: the
// main form's label action opens the label form, where a page model of A4 sheets and a pattern of two
// goods are defined in their dialogs; its print page prints the pattern on the model with its print
// button, and the page goes to the PDF printer, kept among the test artefacts with the labels where the model
// puts them.

#include "ProgramRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/report/UReportPrint.h"
#include "goods/GoodsCommon.h"
#include "goods/U_Label.h"
#include "goods/U_PatternLabel_NE.h"
#include "goods/U_PrintLabel_NE.h"
#include "shell/UMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class LabelRoad : public roadtest::ProgramRoad
{
protected:
    LabelRoad() : ProgramRoad(u"label-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    void call(const QString& procedure, const engine::Params& params)
    {
        EXPECT_GE(year().call(procedure, params).returnValue, 0) << procedure.toStdString();
    }
    // Two goods in the company's warehouse, as the goods forms make them: one with an EAN-13 barcode, one
    // with a code of letters; their goods codes.
    QStringList addGoods()
    {
        const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
        EXPECT_FALSE(catalogue) << catalogue.text();
        const QString warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
        EXPECT_FALSE(warehouse.isEmpty());
        QStringList codes;
        for (const auto& [name, barcode, price] : {std::tuple{u"شير پرچرب"_s, u"6260000000019"_s, 125000},
                                                   std::tuple{u"پنير سفيد"_s, u"CH-2"_s, 300000}}) {
            call(u"New_Kala;1"_s, {{u"AnbarList"_s, warehouse},
                                   {u"K_Code"_s, QVariant()},
                                   {u"Barcode"_s, barcode},
                                   {u"K_Name1"_s, name},
                                   {u"K_Name2"_s, QVariant()},
                                   {u"M_Code"_s, u"12345678"_s},
                                   {u"U_Code1"_s, 1},
                                   {u"K_GI"_s, u"10023"_s},
                                   {u"K_Desc"_s, QVariant()},
                                   {u"U_Code2"_s, QVariant()},
                                   {u"K_NuInBox"_s, 0},
                                   {u"R_Unit1_2"_s, 0},
                                   {u"Point_Flag"_s, false},
                                   {u"CtrMojodi"_s, true},
                                   {u"K_Active"_s, true},
                                   {u"VisibilityOnFactorSearch"_s, true},
                                   {u"K_CodeFani"_s, QVariant()},
                                   {u"K_CodeUser"_s, QVariant()},
                                   {u"K_PriceKh"_s, 0},
                                   {u"K_PriceFo"_s, price},
                                   {u"K_PriceOmdeh"_s, 0},
                                   {u"HasTax"_s, false},
                                   {u"K_Type"_s, u"GO"_s},
                                   {u"K_ProviderKind"_s, u"I"_s},
                                   {u"K_Pic"_s, QVariant()},
                                   {u"ImgType"_s, QVariant()}});
            codes << year()
                         .scalar(uR"sql(SELECT K_Code FROM KalaId WHERE K_Name1 = :N)sql"_s, {{u"N"_s, name}})
                         .toString();
        }
        return codes;
    }
    // The label form's three pages: a model, then a pattern, then the pattern printed on the model with
    // the print button and the page sent to the PDF printer.
    void driveLabelForm(goods::TF_Label& form, QStringList& messages, const QStringList& goods)
    {
        form.setPage(goods::TF_Label::ModelsPage);
        form.NewClick();
        EXPECT_EQ(messages, QStringList{u"ايجاد مدل صفحه چاپ برچسب با موفقيت انجام شد"_s});
        messages.clear();
        form.setPage(goods::TF_Label::PatternsPage);
        form.NewClick();
        EXPECT_EQ(messages, QStringList{u"عمل ثبت با موفقيت انجام شد"_s});
        messages.clear();
        EXPECT_EQ(year().scalar(uR"sql(SELECT SUM(L_Num) FROM D_PatternLabel)sql"_s).toInt(), 12);

        form.setPage(goods::TF_Label::PrintPage);
        form.R_Use->setChecked(true);
        ASSERT_GE(form.C_Pattern->count(), 1);
        ASSERT_GE(form.C_Model->count(), 1);
        form.C_Pattern->setCurrentIndex(0);
        form.C_Model->setCurrentIndex(0);
        form.BtnPrint->click();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        ASSERT_TRUE(FDM1->Reports->lastPreview) << "the labels are previewed";

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(artefacts).filePath(u"label-sheet.pdf"_s));
        report::Report& rep = FDM1->Reports->frxReport1;
        const report::PrintResult printed = rep.print(&printer);
        EXPECT_TRUE(printed.printed) << printed.error.toStdString();
        ASSERT_EQ(rep.prepared().pageCount(), 1);
        const report::PreparedPage& page = rep.prepared().pages[0];
        EXPECT_NEAR(report::mmFromUnits(page.size.width()), 210, 0.01);
        EXPECT_NEAR(report::mmFromUnits(page.size.height()), 297, 0.01);
        struct Placed {
            QString data, type;
            QPointF mm;
        };
        QVector<Placed> placed;
        for (const auto& o : page.objects)
            if (o.kind == report::ObjectKind::Barcode)
                placed.append(
                    {o.text, o.barcodeType,
                     QPointF(report::mmFromUnits(o.rect.left()), report::mmFromUnits(o.rect.top()))});
        ASSERT_EQ(placed.size(), 12);
        // Seven of milk in EAN-13, then five of cheese in Code 128, three to a row.
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(placed[i].data, i < 7 ? u"6260000000019"_s : u"CH-2"_s);
            EXPECT_EQ(placed[i].type, i < 7 ? u"EAN13"_s : u"Code128"_s);
            // Cells 50 + 15 apart across, 30 + 5 down, from the first label's place.
            EXPECT_NEAR(placed[i].mm.x() - placed[0].mm.x(), (i % 3) * 65.0, 0.01);
            EXPECT_NEAR(placed[i].mm.y() - placed[0].mm.y(), (i / 3) * 35.0, 0.01);
        }
        EXPECT_GE(placed[0].mm.x(), 5.0);
        EXPECT_LT(placed[0].mm.x(), 5.0 + 50);
        EXPECT_GE(placed[0].mm.y(), 10.0);
        EXPECT_LT(placed[0].mm.y(), 10.0 + 30);
        EXPECT_TRUE(page.containsText(u"فروش ويژه"_s));
        EXPECT_TRUE(page.containsText(u"شير پرچرب"_s));
        QFile pdf(printer.outputFileName());
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        EXPECT_GT(pdf.size(), 1000);
        delete FDM1->Reports->lastPreview.data();
        QCoreApplication::processEvents();
    }
};

TEST_F(LabelRoad, MainFormsLabelFormDefinesAModelAndAPatternAndPrintsAPageToThePdfPrinter)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه برچسب"_s, u"Label"_s, u"Barchasb_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    const QStringList goods = addGoods();
    ASSERT_EQ(goods.size(), 2);
    ASSERT_FALSE(goods[0].isEmpty());
    ASSERT_FALSE(goods[1].isEmpty());
    CoOptions.PrintOutputKind = POK_Screen; // the print goes to a preview first

    // ---- The main form's action (right B_ChapBarcode) opens the label form, a dialog of its own; the
    // clerk works in it while it is open.
    int nextCount = 0;
    bool driven = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* form = qobject_cast<goods::TF_Label*>(&d)) {
            driven = true;
            driveLabelForm(*form, messages, goods);
            return MrClose;
        }
        if (auto* model = qobject_cast<goods::TF_PrintLabel_NE*>(&d)) {
            // A4 sheets: three labels of 50 x 30 mm to a row, 15 between them, rows 5 apart, the first
            // 5 from the left and 10 from the top.
            model->setModel({u"برگ A4"_s, 210, 297, 50, 30, 10, 5, 3, 15, 5, u"Nazli"_s, 9, u"Nazli"_s, 8,
                             u"Nazli"_s, 10});
            model->setResult(0);
            model->confirmClick();
            return model->result();
        }
        if (auto* pattern = qobject_cast<goods::TF_PatternLabel_NE*>(&d)) {
            // 7 labels of milk and 5 of cheese with a text above each.
            pattern->E_Name->setText(u"لبنيات"_s);
            pattern->CH_DescT->setChecked(true);
            pattern->E_DescT->setText(u"فروش ويژه"_s);
            for (const auto& [code, n] : {std::pair{goods[0], 7}, std::pair{goods[1], 5}}) {
                EXPECT_TRUE(pattern->Grid1->locate(u"K_Code"_s, code)) << code.toStdString();
                nextCount = n;
                pattern->addClick();
            }
            pattern->setResult(0);
            pattern->confirmClick();
            return pattern->result();
        }
        if (auto* count = d.findChild<QSpinBox*>()) {
            count->setValue(nextCount); // the count box of the pattern dialog
            return 1;
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"BarCodePrint"_s)->trigger();
    EXPECT_TRUE(driven) << messages.join(u" | "_s).toStdString();
}

} // namespace
