/*
 * Drives the label forms with scripted answers and checks what they store, queue and print. A
 * model holds the page geometry and a pattern the goods with their label counts. Printing joins
 * the two: preparePrint queues the lines in TmpPrintLabel and sets the variables of the shared
 * frxReport1, after which the report is prepared and its pages can be read. Document lines take a
 * shorter way through TFPrintBarcode, which rounds counts up to whole rows.
 * FDM1->ItemLists->WhichKalaCode decides which code is printed and has to be set before a dialog
 * is built.
 */
#include "GoodsFormFixture.h"

#include "goods/DocumentLabels.h"
#include "goods/GoodsForms.h"
#include "goods/LabelSheet.h"
#include "goods/UPrintBarcode.h"
#include "goods/U_Label.h"
#include "goods/U_PatternLabel_NE.h"
#include "goods/U_PrintLabel_NE.h"

#include "core/data/ItemLists.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1_Login.h"
#include "core/report/UReportPrint.h"
#include "core/ui/FormRegistry.h"
#include "server/core/DefaultTemplates.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;
using namespace goodstest;
using goods::LabelRangeEdit;
using goods::TF_Label;
using goods::TF_PatternLabel_NE;
using goods::TF_PrintLabel_NE;
using goods::TFPrintBarcode;
using server::goods::LabelModelCheck;

namespace
{

// The three items differ in the codes SetUp gives them: milk has a barcode and a user code, cheese
// a barcode only, and the third has neither. Which of them a test expects to see depends on this.
const QString kMilk = u"10-001-00000001"_s;
const QString kCheese = u"10-001-00000002"_s;
const QString kNoCode = u"10-001-00000003"_s;

// Prepares the goods, a user allowed to see them and a report folder with the label template. No
// model is created here, because some tests depend on there being just one or on the count of
// models.
class LabelFormsTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        year->exec(uR"sql(INSERT INTO Users (User_Code, User_Name, Vi_Kala) VALUES (1, 'u', 'ALL'))sql"_s);
        CurrentUserCode = u"1"_s;
        // K_PrFo holds the price in ten-thousandths, so 125,000,000 stands for 12,500, the figure
        // the printed label is expected to show.
        addItem(kMilk, u"شير"_s,
                {{u"Barcode"_s, u"6260000000019"_s}, {u"K_CodeUser"_s, u"U-1"_s}, {u"K_PrFo"_s, 125000000}});
        addItem(kCheese, u"پنير"_s, {{u"Barcode"_s, u"CH-2"_s}, {u"K_PrFo"_s, 300000000}});
        addItem(kNoCode, u"کره"_s);
        const QString folder = ws->appFolder + u"/Reports"_s;
        QDir().mkpath(folder);
        // Both places that hold a report folder are pointed at the test's own folder, so that the
        // forms and the report object look for the template in the same place.
        fdm1->ReportFolder = folder;
        fdm1->Reports->ReportFolder = folder;
        for (const auto& t : server::core::defaultTemplates())
            if (t.fileName == u"LabelPrint") {
                // The template is written out from the built-in set because the report is loaded
                // from a file. One test deletes this copy to see the run stop.
                QFile file(folder + u"/LabelPrint.fr3"_s);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(t.data);
            }
    }

    // A model of 30 x 20 mm labels, three to a row with gaps of 3, 2 from the left and 5 from the top.
    qint64 addModel(const QString& name, int pageHeight = 150)
    {
        // A page height of -1 makes the model a roll. The row gap is 4 mm, so rows start every 24
        // mm and columns every 33 mm, which the position checks below rely on.
        year->exec(uR"sql(
            INSERT INTO LabelPrint (L_Name, L_WPage, L_HPage, L_Witdh, L_Height, L_FTop, L_FLeft, L_ColumnNo,
                L_ColumnGap, L_RowGap, L_KNFont, L_KNSize)
            VALUES (:N, 100, :H, 30, 20, 5, 2, 3, 3, 4, 'Nazli', 11))sql"_s,
                   {{u"N"_s, name}, {u"H"_s, pageHeight}});
        // The new key is found by name, so a test must give each of its models a different name.
        return scalar(uR"sql(SELECT Row_Id FROM LabelPrint WHERE L_Name = :N)sql"_s, {{u"N"_s, name}})
            .toLongLong();
    }

    static void fill(TF_PrintLabel_NE& d, const server::goods::LabelModel& m) { d.setModel(m); }

    static server::goods::LabelModel sheet(const QString& name)
    {
        // Three labels of 30 mm with two gaps of 3 take 96 mm and fit the page of 100; a fourth
        // would need 129. The row gap is 0, which the checks accept, while a column gap of 0 is
        // refused.
        return {name, 100, 150, 30, 20, 5, 2, 3, 3, 0};
    }

    // Answers the count box of the pattern dialog.
    static testsupport::ScriptedModalRunner::Answer countAnswer(int n)
    {
        // The count is captured by value because the answer runs after this function has returned.
        // The 1 at the end accepts the box.
        return [n](QDialog& d) {
            auto* spin = d.findChild<QSpinBox*>();
            EXPECT_NE(spin, nullptr);
            if (spin)
                spin->setValue(n);
            return 1;
        };
    }

    // The prepared label page's barcodes: data, symbology and the top-left corner in millimetres.
    struct Placed {
        QString data;
        QString type;
        QPointF mm;
    };
    // Converts report units to millimetres, so that tests can compare with the model's own
    // numbers. The order of the page's objects is kept, and the position test matches labels by
    // that order.
    static QVector<Placed> barcodes(const report::PreparedPage& page)
    {
        QVector<Placed> out;
        for (const auto& o : page.objects)
            if (o.kind == report::ObjectKind::Barcode)
                out.append({o.text, o.barcodeType,
                            QPointF(report::mmFromUnits(o.rect.left()), report::mmFromUnits(o.rect.top()))});
        return out;
    }
};

// The checks run in a fixed order and stop at the first failure. The first two cases break two
// fields at once to show which one is reported; most of the others change a single value of a
// valid sheet.
TEST_P(LabelFormsTest, ModelDialogChecksInOrderWithTheirMessagesAndFocus)
{
    using M = server::goods::LabelModel;
    const struct {
        const char* what;
        std::function<void(M&)> change;
        LabelModelCheck check;
        const char* focus;
    } cases[] = {
        {"no name",
         [](M& m) {
             // Name and page width are both wrong, and the message must be about the name.
             m.name.clear();
             m.pageWidth = 0;
         },
         LabelModelCheck::NoName, "name"},
        {"no page width",
         [](M& m) {
             m.pageWidth = 0;
             m.pageHeight = 0;
         },
         LabelModelCheck::NoPageWidth, "W_Page"},
        {"no page height", [](M& m) { m.pageHeight = 0; }, LabelModelCheck::NoPageHeight, "H_Page"},
        {"no labels a row", [](M& m) { m.perRow = 0; }, LabelModelCheck::NoPerRow, "Num_Row"},
        {"a column gap of 0", [](M& m) { m.columnGap = 0; }, LabelModelCheck::NoColumnGap, "Dis_Col"},
        {"no label width", [](M& m) { m.labelWidth = 0; }, LabelModelCheck::NoLabelWidth, "W_Label"},
        {"no label height", [](M& m) { m.labelHeight = 0; }, LabelModelCheck::NoLabelHeight, "H_Label"},
        {"label wider than the page",
         [](M& m) {
             // One label of 120 mm on a page of 100 is refused for its own width. With three a row
             // the case would also have the number of labels as a cause.
             m.labelWidth = 120;
             m.perRow = 1;
         },
         LabelModelCheck::LabelWiderThanPage, "W_Label"},
        {"label taller than the page", [](M& m) { m.labelHeight = 160; },
         LabelModelCheck::LabelTallerThanPage, "H_Label"},
        {"four a row do not fit", [](M& m) { m.perRow = 4; }, LabelModelCheck::RowTooWide, "Num_Row"},
        {"three a row fit, a row gap of 0", [](M&) {}, LabelModelCheck::Valid, nullptr},
        {"one a row", [](M& m) { m.perRow = 1; }, LabelModelCheck::Valid, nullptr},
        {"a roll with a label of 500",
         [](M& m) {
             // A roll has no fixed height, so a label of 500 mm cannot be too tall for it.
             m.pageHeight = -1;
             m.labelHeight = 500;
         },
         LabelModelCheck::Valid, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        M m = sheet(u"برگ"_s);
        c.change(m);
        TF_PrintLabel_NE dialog;
        fill(dialog, m);
        ScriptedDialogs dialogs;
        // An answer is queued only where a message is expected. A valid model closes the dialog
        // without asking anything.
        if (c.check != LabelModelCheck::Valid)
            dialogs.answer(MrClose);
        // Starting from 0 makes the outcome readable: an accepted model sets 1, and a refused one
        // must leave the 0 untouched.
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), c.check == LabelModelCheck::Valid ? 1 : 0);
        if (c.check != LabelModelCheck::Valid) {
            EXPECT_EQ(lastText(dialogs), TF_PrintLabel_NE::checkText(c.check));
            ASSERT_NE(dialog.checkFocus(c.check), nullptr);
            // A refusal also names the box to correct. For a row that is too wide this is Num_Row,
            // not the label width.
            EXPECT_EQ(dialog.checkFocus(c.check)->objectName(), QString::fromLatin1(c.focus));
        }
    }
    // The comparison is exact, and the text ends in a space that has to be kept.
    EXPECT_EQ(TF_PrintLabel_NE::checkText(LabelModelCheck::RowTooWide),
              u"در وارد كردن اعداد دقت كنيد . تعداد و طول برچسب ها با پهناي صفحه هماهنگي ندارد "_s);
}

// Two guards protect the number boxes. checkRange corrects a value after it was typed, and the key
// handling stops a minus sign from being typed where a negative number has no meaning.
TEST_P(LabelFormsTest, RangeGuardHoldsOneHundredAndTheMinusKeyOnlyWhereNegativeMakesSense)
{
    TF_PrintLabel_NE dialog;
    for (LabelRangeEdit* box : {dialog.W_Page, dialog.H_Page, dialog.Num_Row, dialog.Dis_Col, dialog.Dis_Row,
                                dialog.W_Label, dialog.H_Label, dialog.T_Label, dialog.L_Label}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setText(u"1500"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        // A value above the range is not just refused: the message appears and the box is set to
        // 100, so 1500 does not remain in it.
        EXPECT_FALSE(box->checkRange());
        EXPECT_EQ(lastText(dialogs), LabelRangeEdit::rangeText());
        EXPECT_EQ(box->text(), u"100"_s);
    }
    // The page height accepts -1, the value that marks a roll.
    dialog.H_Page->setText(u"-1"_s);
    EXPECT_TRUE(dialog.H_Page->checkRange());
    // Sends the key directly to the box, which needs no window focus. The box is emptied first, so
    // the text returned is just what the minus key left.
    const auto typeMinus = [](QLineEdit* box) {
        box->clear();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, u"-"_s);
        QCoreApplication::sendEvent(box, &press);
        return box->text();
    };
    // The label width and the column gap swallow the minus key. The page height lets it through
    // for rolls, and so does L_Label.
    EXPECT_EQ(typeMinus(dialog.W_Label), QString());
    EXPECT_EQ(typeMinus(dialog.Dis_Col), QString());
    EXPECT_EQ(typeMinus(dialog.H_Page), u"-"_s);
    EXPECT_EQ(typeMinus(dialog.L_Label), u"-"_s);

    // Esc with a name asks; the cancel button does not.
    dialog.name->setText(u"برگ"_s);
    ScriptedDialogs dialogs;
    // Answering no to the question keeps the dialog open, which pressEscape reports as false.
    dialogs.answer(MrNo);
    EXPECT_FALSE(dialog.pressEscape());
    EXPECT_EQ(dialogs.shown().size(), 1u);
    dialog.cancelClick();
    EXPECT_EQ(dialog.result(), 2);
    // The count is still 1, so the cancel button closed the dialog with 2 and asked nothing.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_P(LabelFormsTest, ModelsAreStoredWholeAndRenamingToAnotherModelsNameIsRefused)
{
    TF_Label form;
    ASSERT_EQ(form.page(), TF_Label::ModelsPage);
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TF_PrintLabel_NE>([](TF_PrintLabel_NE& d) {
        auto m = sheet(u"برگ A"_s);
        // The page is widened because three labels of 37.5 mm with two gaps of 3 need 118.5 mm,
        // and the usual 100 mm would be refused.
        m.pageWidth = 150;
        m.labelWidth = 37.5;
        d.setModel(m);
    }));
    dialogs.answer(MrClose);
    form.NewClick();
    EXPECT_EQ(lastText(dialogs), u"ايجاد مدل صفحه چاپ برچسب با موفقيت انجام شد"_s);
    // The column holds whole millimetres, so 37.5 is stored as 38.
    EXPECT_EQ(scalar(uR"sql(SELECT L_Witdh FROM LabelPrint WHERE L_Name = 'برگ A')sql"_s).toInt(), 38);
    // This model is written behind the form's back, so the grid must be refreshed before the row
    // can be located.
    addModel(u"برگ B"_s);
    form.refreshModels();
    ASSERT_TRUE(form.ModelGrid->locate(u"L_Name"_s, u"برگ B"_s));

    // The cases run one after another on the same row. The last one really renames it, so a case
    // added after it would start from the new name. Keeping its own name must not count as a
    // duplicate, and the quotes must be stored as typed.
    const struct {
        const char* what;
        const char* name;
        const char* message;
        const char* stored; // the name the model has after
    } cases[] = {
        {"another model's name", "برگ A", "نام وارد شده تکراري مي باشد", "برگ B"},
        {"its own name", "برگ B", "اصلاح با موفقيت انجام شد", "برگ B"},
        {"a name with a quote", "برگ 'C'", "اصلاح با موفقيت انجام شد", "برگ 'C'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs edit;
        edit.answer(confirmWith<TF_PrintLabel_NE>([&](TF_PrintLabel_NE& d) {
            EXPECT_EQ(d.W_Label->value(), 30); // filled from the row
            d.name->setText(QString::fromUtf8(c.name));
        }));
        edit.answer(MrClose);
        // The key is read before the edit and used to find the row again, since the name may be
        // different afterwards.
        const QVariant row = form.ModelGrid->currentValue(u"Row_Id"_s);
        form.EditClick();
        EXPECT_EQ(lastText(edit), QString::fromUtf8(c.message));
        EXPECT_EQ(
            scalar(uR"sql(SELECT L_Name FROM LabelPrint WHERE Row_Id = :R)sql"_s, {{u"R"_s, row}}).toString(),
            QString::fromUtf8(c.stored));
    }
    EXPECT_EQ(count(u"LabelPrint"_s), 2);

    ScriptedDialogs del;
    del.answer(MrYes);
    del.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(del), u"عمل حذف با موفقيت انجام شد"_s);
    // One of the two models is left, so the deletion took the current row alone.
    EXPECT_EQ(count(u"LabelPrint"_s), 1);
}

TEST_P(LabelFormsTest, PatternDialogListsPrintableCodesAndChecksInOrder)
{
    // The dialog reads the kind of code when it fills its goods grid, so it must be set before the
    // dialog is built.
    FDM1->ItemLists->WhichKalaCode = u"AC"_s;
    TF_PatternLabel_NE dialog;
    // The item without a barcode is never listed; "AC" lists barcodes.
    ASSERT_EQ(dialog.Grid1->shownCount(), 2);
    ASSERT_TRUE(dialog.Grid1->locate(u"K_Code"_s, kMilk));
    EXPECT_EQ(dialog.Grid1->currentValue(u"barcode"_s).toString(), u"6260000000019"_s);
    ScriptedDialogs dialogs;
    // The count box starts at 0 and confirming that brings a message, which takes the second
    // answer. The goods stay where they were and no line is made.
    dialogs.answer(countAnswer(0)); // the starting 0 is out of range: nothing added
    dialogs.answer(MrClose);
    dialog.addClick();
    EXPECT_TRUE(dialog.lines().isEmpty());
    dialogs.answer(countAnswer(5));
    dialog.addClick();
    ASSERT_EQ(dialog.lines().rowCount(), 1);
    EXPECT_EQ(dialog.lines().value(0, u"Barcode"_s).toString(), u"6260000000019"_s);
    // An added item moves from the goods to the lines, so it cannot be added twice. Removing it
    // moves it back.
    EXPECT_EQ(dialog.Grid1->shownCount(), 1); // the added code left the goods

    // The cases share one dialog and keep its state, so each one sets the boxes it needs. The
    // first has an empty name and an empty top text together, which shows that the name is checked
    // before the texts.
    const struct {
        const char* what;
        std::function<void(TF_PatternLabel_NE&)> set;
        const char* message;
    } cases[] = {
        {"no name",
         [](TF_PatternLabel_NE& d) {
             d.E_Name->clear();
             d.CH_DescT->setChecked(true);
         },
         "لطفا نام الگو را وارد كنيد "},
        {"top text on and empty",
         [](TF_PatternLabel_NE& d) {
             d.E_Name->setText(u"الگو"_s);
             d.CH_DescT->setChecked(true);
         },
         "لطفا توضيح بالاي برچسب را وارد كنيد "},
        {"bottom text on and empty",
         [](TF_PatternLabel_NE& d) {
             d.E_Name->setText(u"الگو"_s);
             // The top text is switched off again; left on and empty, it would be reported before
             // the bottom text.
             d.CH_DescT->setChecked(false);
             d.Ch_DescB->setChecked(true);
         },
         "لطفا توضيح پائين برچسب را وارد كنيد "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(dialog);
        ScriptedDialogs refused;
        refused.answer(MrClose);
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(lastText(refused), QString::fromUtf8(c.message));
    }
    dialog.Ch_DescB->setChecked(false);
    EXPECT_FALSE(dialog.E_DescB->isEnabled());
    // Grid2 shows the pattern's lines. Its current row is the one removeClick takes out.
    dialog.Grid2->moveFirst();
    dialog.removeClick();
    EXPECT_EQ(dialog.Grid1->shownCount(), 2); // back among the goods
    ScriptedDialogs empty;
    empty.answer(MrClose);
    dialog.setResult(0);
    // The name from the last case is still in place and both texts are off, so the check reaches
    // the empty list of goods, the one thing left to refuse.
    dialog.confirmClick();
    EXPECT_EQ(lastText(empty), u"هيچ كالايي براي چاپ انتخاب نشده است "_s);
}

// Editing a pattern does not update it in place. A new head with all its lines is stored and the
// old one removed, so a Row_Id kept from before the edit no longer finds the pattern.
TEST_P(LabelFormsTest, EditedPatternIsReplacedUnderANewKey)
{
    TF_Label form;
    form.setPage(TF_Label::PatternsPage);
    ScriptedDialogs create;
    create.answer([](QDialog& d) {
        auto& p = dynamic_cast<TF_PatternLabel_NE&>(d);
        EXPECT_EQ(p.dxButton8->text(), u"ثبت"_s);
        p.E_Name->setText(u"لبنيات"_s);
        p.Grid1->locate(u"K_Code"_s, kCheese);
        // addClick opens the count box while the pattern dialog is itself being answered. An inner
        // script takes that box, so the outer script's next answer is still there for the closing
        // message.
        ScriptedDialogs box;
        box.answer(countAnswer(3));
        p.addClick();
        p.setResult(0);
        p.confirmClick();
        return p.result();
    });
    create.answer(MrClose);
    form.NewClick();
    EXPECT_EQ(lastText(create), u"عمل ثبت با موفقيت انجام شد"_s);
    const qint64 oldKey = scalar(uR"sql(SELECT Row_Id FROM H_Patternlabel)sql"_s).toLongLong();
    EXPECT_EQ(form.PatternLinesGrid->shownCount(), 1);

    ScriptedDialogs edit;
    edit.answer([](QDialog& d) {
        auto& p = dynamic_cast<TF_PatternLabel_NE&>(d);
        EXPECT_EQ(p.E_Name->text(), u"لبنيات"_s);
        // The edit starts with the stored line already loaded. Milk is added to it, so the two
        // lines expected at the end are the old cheese and the new milk.
        EXPECT_EQ(p.lines().rowCount(), 1); // the stored lines
        p.Grid1->locate(u"K_Code"_s, kMilk);
        ScriptedDialogs box;
        box.answer(countAnswer(2));
        p.addClick();
        p.setResult(0);
        p.confirmClick();
        return p.result();
    });
    edit.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(edit), u"عمل اصلاح با موفقيت انجام شد"_s);
    EXPECT_EQ(count(u"H_Patternlabel"_s), 1);
    // The head found now is not the one remembered in oldKey. Together with the single head and
    // two lines it shows that nothing of the old pattern remained beside the new one.
    EXPECT_EQ(count(u"H_Patternlabel"_s, u"Row_Id = :R"_s, {{u"R"_s, oldKey}}), 0);
    EXPECT_EQ(count(u"D_PatternLabel"_s), 2);
}

// Follows a print that uses a pattern made for the occasion, from the dialog to the position of
// each barcode on the page.
TEST_P(LabelFormsTest, OneOffPatternPrintsWithoutSavingAndPlacesTheLabelsByTheModel)
{
    FDM1->ItemLists->WhichKalaCode = u"AC"_s;
    const qint64 model = addModel(u"برگ"_s);
    TF_Label form;
    form.setPage(TF_Label::PrintPage);
    EXPECT_TRUE(form.R_New->isChecked());
    ScriptedDialogs refused;
    refused.answer(MrClose);
    // The missing model is reported before the pattern dialog opens, so nobody fills in a pattern
    // that cannot be printed.
    EXPECT_FALSE(form.preparePrint());
    EXPECT_EQ(lastText(refused), u"لطفا مدل صفحه چاپ باركد را انتخاب كنيد"_s);
    // The model is selected by its key and not by its place in the list.
    form.C_Model->setCurrentIndex(form.C_Model->findData(model));

    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& p = dynamic_cast<TF_PatternLabel_NE&>(d);
        p.E_Name->setText(u"يک بار"_s);
        p.CH_DescT->setChecked(true);
        p.E_DescT->setText(u"حراج"_s);
        for (const auto& [code, n] : {std::pair{kMilk, 4}, std::pair{kCheese, 1}}) {
            p.Grid1->locate(u"K_Code"_s, code);
            ScriptedDialogs box;
            box.answer(countAnswer(n));
            p.addClick();
        }
        p.setResult(0);
        p.confirmClick();
        return p.result();
    });
    // After the pattern dialog comes the question whether to save the pattern. With no as the
    // answer the print goes on, and H_Patternlabel stays empty.
    dialogs.answer(MrNo); // not saved
    ASSERT_TRUE(form.preparePrint());
    EXPECT_EQ(count(u"H_Patternlabel"_s), 0);
    // Queued rows belong to a database session, so the sum is limited to this one: 4 of milk and 1
    // of cheese make 5.
    EXPECT_EQ(scalar(uR"sql(SELECT SUM(L_Num) FROM TmpPrintLabel WHERE SessionId = :S)sql"_s,
                     {{u"S"_s, ActiveYearConnection().engineConnection().sessionId()}})
                  .toInt(),
              5);

    report::Report& rep = FDM1->Reports->frxReport1;
    // An unsaved pattern has no key. kOwnOptions takes its place, and the texts and switches reach
    // the report as variables such as TopDesc_V.
    EXPECT_EQ(rep.variable(u"Olgo"_s).toLongLong(), goods::kOwnOptions);
    EXPECT_EQ(rep.variable(u"Model"_s).toLongLong(), model);
    EXPECT_EQ(rep.variable(u"TopDesc_V"_s).toInt(), 1);
    rep.prepare();
    ASSERT_EQ(rep.prepared().pageCount(), 1);
    const auto& page = rep.prepared().pages[0];
    EXPECT_NEAR(report::mmFromUnits(page.size.width()), 100, 0.01);
    EXPECT_NEAR(report::mmFromUnits(page.size.height()), 150, 0.01);
    const auto placed = barcodes(page);
    ASSERT_EQ(placed.size(), 5);
    // Cells of 30 mm with 3 between them from 2 mm; rows of 20 mm with 4 between them from 5 mm. The
    // barcode sits where the template puts it in its cell, scaled to the label.
    const double bx = 8.0 / 189 * 30, by = 52.0 / 113 * 20;
    // Columns start at 2, 2 + 33 = 35 and 68 mm, and the second row at 5 + 24 = 29. The cheese
    // label follows the fourth milk label directly in the same row instead of starting a new one.
    // The offsets bx and by come to about 1.27 and 9.20 mm. The 13-digit code is drawn as EAN13
    // and the text code as Code128.
    const struct {
        const char* data;
        const char* type;
        double x, y;
    } expected[] = {
        {"6260000000019", "EAN13", 2, 5},  {"6260000000019", "EAN13", 35, 5},
        {"6260000000019", "EAN13", 68, 5}, {"6260000000019", "EAN13", 2, 29},
        {"CH-2", "Code128", 35, 29},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].data, QString::fromLatin1(expected[i].data));
        EXPECT_EQ(placed[i].type, QString::fromLatin1(expected[i].type));
        EXPECT_NEAR(placed[i].mm.x(), expected[i].x + bx, 0.01);
        EXPECT_NEAR(placed[i].mm.y(), expected[i].y + by, 0.01);
    }
    EXPECT_TRUE(page.containsText(u"حراج"_s));
    EXPECT_TRUE(page.containsText(u"شير"_s));
    EXPECT_TRUE(page.containsText(u"12,500"_s)); // the sale price, whole rials
    for (const auto& o : page.objects) {
        if (o.name == u"MKName") {
            // The size comes from L_KNSize, which addModel sets to 11, and so overrides whatever
            // the template has.
            EXPECT_EQ(o.font.pointSize(), 11); // the model's name font
        }
    }
}

// A saved pattern brings its own switches. Here the item's name is off and the bottom text on, so
// the page must show the text but not the name.
TEST_P(LabelFormsTest, SavedPatternPrintsItsLinesAndItsOwnOptions)
{
    const qint64 model = addModel(u"رول"_s, -1);
    year->exec(uR"sql(INSERT INTO H_Patternlabel (Pat_Name, Act_Name, Act_DescT, Act_DescB, Pat_DescB)
                      VALUES ('الگو', 0, 0, 1, 'پايين'))sql"_s);
    const qint64 pattern = scalar(uR"sql(SELECT Row_Id FROM H_Patternlabel)sql"_s).toLongLong();
    year->exec(
        uR"sql(INSERT INTO D_PatternLabel (P_ID, L_KCode, L_Barcode, L_Num) VALUES (:P, :K, 'CH-2', 7))sql"_s,
        {{u"P"_s, pattern}, {u"K"_s, kCheese}});
    TF_Label form;
    form.setPage(TF_Label::PrintPage);
    form.R_Use->setChecked(true);
    ScriptedDialogs refused;
    refused.answer(MrClose);
    // Neither a pattern nor a model is chosen yet, and the pattern is the one asked for first.
    EXPECT_FALSE(form.preparePrint());
    EXPECT_EQ(lastText(refused),
              u"شما مي خواهيد از الگوهاي از پيش تعريف شده استفاده كنيد. لطفا نام آن را انتخاب كنيد"_s);
    form.C_Pattern->setCurrentIndex(0);
    form.C_Model->setCurrentIndex(form.C_Model->findData(model));
    ASSERT_TRUE(form.preparePrint());
    report::Report& rep = FDM1->Reports->frxReport1;
    // This time the variable holds the stored pattern's key, from which its options are taken.
    EXPECT_EQ(rep.variable(u"Olgo"_s).toLongLong(), pattern);
    rep.prepare();
    ASSERT_EQ(rep.prepared().pageCount(), 1);
    const auto& page = rep.prepared().pages[0];
    // Seven labels at three to a row need a third row with one label in it. The page then grows to
    // 5 + 60 + 8 = 73 mm.
    EXPECT_EQ(barcodes(page).size(), 7);
    // A roll: three rows of 20 mm with two gaps of 4 below the 5 mm top.
    EXPECT_NEAR(report::mmFromUnits(page.size.height()), 5 + 3 * 20 + 2 * 4, 0.01);
    EXPECT_TRUE(page.containsText(u"پايين"_s));
    EXPECT_FALSE(page.containsText(u"پنير"_s)); // the pattern shows no name
}

TEST_P(LabelFormsTest, DocumentLinesPrintAsWholeRowsOfTheOnlyModel)
{
    addModel(u"چهارتايي"_s);
    // Four labels of 20 mm with three gaps of 3 take 89 mm, so they fit the 100 mm page. No WHERE
    // is needed because this is the only model.
    year->exec(uR"sql(UPDATE LabelPrint SET L_ColumnNo = 4, L_Witdh = 20)sql"_s);
    TFPrintBarcode dialog;
    EXPECT_EQ(dialog.CxModel->currentIndex(), 0); // the one model is chosen
    // Choosing the model also sets the label count to one full row, here 4.
    EXPECT_EQ(dialog.EdCount->text(), u"4"_s);
    // The lines reach the dialog as a result set in its Lines property, with the printed code in
    // usercode. A null code marks goods that cannot be printed.
    engine::ResultSet lines;
    lines.columns = {u"K_Code"_s, u"usercode"_s, u"K_Qty1"_s};
    lines.rows = {{kMilk, u"6260000000019"_s, 10.0},
                  {kCheese, u"CH-2"_s, 4.0},
                  {kNoCode, QVariant(), 3.0},
                  {kMilk, u"6260000000019"_s, 2.0}};
    dialog.setProperty("Lines", QVariant::fromValue(lines));
    dialog.ChTop->setChecked(true);
    ScriptedDialogs refused;
    refused.answer(MrClose);
    EXPECT_FALSE(dialog.preparePrint());
    EXPECT_EQ(lastText(refused), u"توضيح بالاي برچسب را وارد كنيد"_s);
    dialog.ChTop->setChecked(false);
    ASSERT_TRUE(dialog.preparePrint());
    const auto queued = year->query(uR"sql(SELECT L_Barcode, L_Num FROM TmpPrintLabel ORDER BY L_Row)sql"_s);
    ASSERT_EQ(queued.rowCount(), 3);          // the line without a code is left out
    EXPECT_EQ(queued.rows[0][1].toInt(), 12); // 10 on rows of 4: 3 copies
    EXPECT_EQ(queued.rows[1][1].toInt(), 4);
    // Quantity 2 still fills a row of four. Milk occurs twice in the document and gives two queued
    // rows, 12 and 4, so equal goods are not added together before rounding: 12 in all would have
    // been enough for both.
    EXPECT_EQ(queued.rows[2][1].toInt(), 4);
    FDM1->Reports->frxReport1.prepare();
    // Labels are summed over all pages, so the check does not depend on how many fit on one: 12 +
    // 4 + 4 = 20.
    int labels = 0;
    for (const auto& page : FDM1->Reports->frxReport1.prepared().pages)
        labels += barcodes(page).size();
    EXPECT_EQ(labels, 20);
}

TEST_P(LabelFormsTest, APurchaseInvoicesLinesPrintTheCodeOfTheCompanysKind)
{
    addModel(u"برگ"_s);
    addWarehouse(u"100"_s, u"انبار"_s);
    // The invoice numbers 7 and 8 differ from the keys 1 and 2. The dialog is given the number and
    // has to find the key through H_KH.
    year->exec(uR"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date) VALUES (1, 7, '1403/01/15'))sql"_s);
    year->exec(uR"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date) VALUES (2, 8, '1403/01/16'))sql"_s);
    const struct {
        int row, head;
        QString code;
        double qty;
    } lines[] = {{1, 1, kMilk, 10}, {2, 1, kCheese, 2}, {3, 1, kNoCode, 4}, {4, 2, kCheese, 9}};
    for (const auto& l : lines)
        year->exec(
            uR"sql(INSERT INTO D_KH (RowID, Id_KH, A_Code, K_Code, K_Qty1) VALUES (:R, :H, '100', :K, :Q))sql"_s,
            {{u"R"_s, l.row}, {u"H"_s, l.head}, {u"K"_s, l.code}, {u"Q"_s, l.qty}});
    const struct {
        const char* kind;
        QStringList printed; // code and labels of each queued line
    } cases[] = {
        {"AC", {u"6260000000019:12"_s, u"CH-2:3"_s}}, // 10 on rows of 3: 4 copies
        {"UC", {u"U-1:12"_s}},                        // only the milk has a user code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FDM1->ItemLists->WhichKalaCode = QString::fromLatin1(c.kind);
        TFPrintBarcode dialog;
        dialog.setProperty("FactorNum", 7);
        ASSERT_TRUE(dialog.preparePrint());
        // The table is read without a filter, and the second case expects a single row.
        // preparePrint therefore has to clear what the previous run queued.
        QStringList queued;
        for (const auto& r :
             year->query(uR"sql(SELECT L_Barcode, L_Num FROM TmpPrintLabel ORDER BY L_Row)sql"_s).rows)
            queued << r[0].toString() + u':' + r[1].toString();
        EXPECT_EQ(queued, c.printed);
    }
}

TEST_P(LabelFormsTest, ThePrintedCodeFollowsTheCompanysCodeKind)
{
    // AC and BC both print the barcode, UC the user code and FC the K_CodeFani column. None of the
    // test goods was given a K_CodeFani, so under FC nothing is listed at all.
    const struct {
        const char* kind;
        const char* milk; // null: not listed
        const char* cheese;
    } cases[] = {{"AC", "6260000000019", "CH-2"},
                 {"BC", "6260000000019", "CH-2"},
                 {"UC", "U-1", nullptr},
                 {"FC", nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FDM1->ItemLists->WhichKalaCode = QString::fromLatin1(c.kind);
        // The kinds are C strings, so one side is made a std::string; comparing the two pointers
        // would not compare the text.
        EXPECT_EQ(goods::labelCodeColumn(QString::fromLatin1(c.kind)),
                  c.kind == std::string("UC")   ? u"K_CodeUser"_s
                  : c.kind == std::string("FC") ? u"K_CodeFani"_s
                                                : u"Barcode"_s);
        TF_PatternLabel_NE dialog;
        // locate reports whether the row was found, which serves here as the test for being
        // listed.
        EXPECT_EQ(dialog.Grid1->locate(u"K_Code"_s, kMilk), c.milk != nullptr);
        if (c.milk) {
            EXPECT_EQ(dialog.Grid1->currentValue(u"barcode"_s).toString(), QString::fromLatin1(c.milk));
        }
        EXPECT_EQ(dialog.Grid1->locate(u"K_Code"_s, kCheese), c.cheese != nullptr);
    }
}

TEST_P(LabelFormsTest, TheDialogsAreRegisteredByName)
{
    goods::registerGoodsForms();
    for (const char* name : {"TF_Label", "TF_PrintLabel_NE", "TF_PatternLabel_NE", "TFPrintBarcode"}) {
        // The forms are created without a parent, so the unique_ptr is their owner and deletes
        // them.
        const std::unique_ptr<QWidget> form(CreateFormOrSayUnavailable(QString::fromLatin1(name), nullptr));
        ASSERT_NE(form, nullptr) << name;
    }
    const std::unique_ptr<QWidget> model(CreateFormOrSayUnavailable(u"TF_PrintLabel_NE"_s, nullptr));
    EXPECT_NE(qobject_cast<TF_PrintLabel_NE*>(model.get()), nullptr);
}

// The openers' way in: the operations made by name show the registered dialog, captioned, with the
// invoice's number or the decision's lines, and what they queue is that document's.
TEST_P(LabelFormsTest, DocumentOpenersReachTheDialogByName)
{
    goods::registerGoodsForms();
    addModel(u"برگ"_s);
    addWarehouse(u"100"_s, u"انبار"_s);
    year->exec(uR"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date) VALUES (1, 7, '1403/01/15'))sql"_s);
    year->exec(
        uR"sql(INSERT INTO D_KH (RowID, Id_KH, A_Code, K_Code, K_Qty1) VALUES (1, 1, '100', :K, 5))sql"_s,
        {{u"K"_s, kCheese}});
    FDM1->ItemLists->WhichKalaCode = u"AC"_s;
    // The decision's lines arrive without a code column. The codes have to be looked up on the way
    // to the dialog, according to the kind set above.
    engine::ResultSet decree;
    decree.columns = {u"K_Code"_s, u"K_Qty1"_s};
    decree.rows = {{kMilk, 2.0}, {kNoCode, 6.0}, {kCheese, 4.0}};
    const struct {
        const char* operation;
        QVariantList args;
        int number;
        QStringList queued; // code and labels of each queued line, three labels to a row
    } cases[] = {
        {"PrintFactorBarcodes", {7}, 7, {u"CH-2:6"_s}},
        {"PrintDecreeBarcodes", {31, QVariant::fromValue(decree)}, 31, {u"6260000000019:3"_s, u"CH-2:6"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        ScriptedDialogs dialogs;
        // Set inside the answer, so it proves that the dialog really opened and that its checks
        // were run.
        bool shown = false;
        dialogs.answer([&](QDialog& d) {
            auto* labels = qobject_cast<TFPrintBarcode*>(&d);
            EXPECT_NE(labels, nullptr);
            if (!labels)
                return 0;
            shown = true;
            EXPECT_EQ(labels->windowTitle(), u"چاپ باركد"_s);
            EXPECT_EQ(labels->FactorNum, c.number);
            EXPECT_EQ(labels->CxModel->currentIndex(), 0) << "the one model is chosen";
            EXPECT_TRUE(labels->preparePrint());
            // Closing with 2 does not make the operation fail: the call below still returns true.
            // Its result tells that the dialog was reached, not that labels were printed.
            return 2;
        });
        bool ok = false;
        EXPECT_TRUE(CallFormOperation(QString::fromLatin1(c.operation), c.args, &ok).toBool());
        EXPECT_TRUE(ok);
        EXPECT_TRUE(shown);
        QStringList queued;
        for (const auto& r :
             year->query(uR"sql(SELECT L_Barcode, L_Num FROM TmpPrintLabel ORDER BY L_Row)sql"_s).rows)
            queued << r[0].toString() + u':' + r[1].toString();
        EXPECT_EQ(queued, c.queued);
    }
}

// A decision's goods get the printed code of the company's kind; goods without one are left out.
TEST_P(LabelFormsTest, DecisionLinesTakeThePrintedCodeOfTheCompanysKind)
{
    // Covers the step before the dialog by itself. Here the quantities pass through unrounded, 2
    // and 4, because filling up rows is left to preparePrint, which knows the model.
    engine::ResultSet decree;
    decree.columns = {u"K_Code"_s, u"K_Qty1"_s};
    decree.rows = {{kMilk, 2.0}, {kNoCode, 6.0}, {kCheese, 4.0}};
    const struct {
        const char* kind;
        QStringList lines; // goods:code:count
    } cases[] = {
        {"AC", {kMilk + u":6260000000019:2"_s, kCheese + u":CH-2:4"_s}},
        {"UC", {kMilk + u":U-1:2"_s}},
        {"FC", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FDM1->ItemLists->WhichKalaCode = QString::fromLatin1(c.kind);
        const engine::ResultSet lines = goods::labelLinesOf(decree);
        // The three columns must be there even when no line is left, as under FC, since the dialog
        // reads the lines by these names.
        EXPECT_EQ(lines.columns, (QStringList{u"K_Code"_s, u"usercode"_s, u"K_Qty1"_s}));
        QStringList got;
        for (const auto& r : lines.rows)
            got << r[0].toString() + u':' + r[1].toString() + u':' + r[2].toString();
        EXPECT_EQ(got, c.lines);
    }
}

TEST_P(LabelFormsTest, OpenersSayTheDialogIsNotAvailableWithoutIt)
{
    goods::registerGoodsForms();
    // Takes out just this dialog, so the opener finds no form under the name. It must then show
    // the general message and return false.
    UnregisterForm(u"TFPrintBarcode"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    EXPECT_FALSE(goods::PrintFactorBarcodes(7));
    EXPECT_EQ(lastText(dialogs), FunctionNotAvailableText());
    // The form registry is shared, so the dialog is put back for whatever test runs next.
    goods::registerGoodsForms();
}

TEST_P(LabelFormsTest, AMissingTemplateStopsTheRun)
{
    const qint64 model = addModel(u"برگ"_s);
    // Removes the copy that SetUp wrote. The run must end with a message and false before anything
    // is prepared.
    QFile::remove(fdm1->Reports->ReportFolder + u"/LabelPrint.fr3"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    EXPECT_FALSE(goods::prepareLabelReport(model, goods::kOwnOptions, {}));
    EXPECT_TRUE(lastText(dialogs).startsWith(u"فايل گزارش در مسير گزارشات يافت نشد"_s));
}

// The label form as the main form's action opens it, by name: a model and a pattern defined, and a page
// printed to the PDF printer, kept among the test artefacts.
TEST_P(LabelFormsTest, TheRegisteredLabelFormPrintsAPageToThePdfPrinter)
{
    FDM1->ItemLists->WhichKalaCode = u"AC"_s;
    goods::registerGoodsForms();
    const std::unique_ptr<QWidget> widget(CreateFormOrSayUnavailable(u"TF_Label"_s, nullptr));
    auto* form = qobject_cast<TF_Label*>(widget.get());
    ASSERT_NE(form, nullptr);
    // The unique_ptr owns the form. If closing also deleted it, the form would be destroyed twice.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TF_PrintLabel_NE>([](TF_PrintLabel_NE& d) {
        // Three labels of 50 mm with gaps of 15, starting 5 mm from the left, end at 185 mm and
        // fit the width of 210.
        d.setModel(
            {u"برگ A4"_s, 210, 297, 50, 30, 10, 5, 3, 15, 5, u"Nazli"_s, 9, u"Nazli"_s, 8, u"Nazli"_s, 10});
    }));
    dialogs.answer(MrClose);
    form->NewClick();
    EXPECT_EQ(lastText(dialogs), u"ايجاد مدل صفحه چاپ برچسب با موفقيت انجام شد"_s);
    form->setPage(TF_Label::PatternsPage);
    dialogs.answer([](QDialog& d) {
        auto& p = dynamic_cast<TF_PatternLabel_NE&>(d);
        p.E_Name->setText(u"لبنيات"_s);
        p.CH_DescT->setChecked(true);
        p.E_DescT->setText(u"فروش ويژه"_s);
        // Twelve labels make four rows. With a top of 10, rows of 30 and gaps of 5 they end at 145
        // mm, well within 297, so a single page is expected.
        for (const auto& [code, n] : {std::pair{kMilk, 7}, std::pair{kCheese, 5}}) {
            p.Grid1->locate(u"K_Code"_s, code);
            ScriptedDialogs box;
            box.answer(countAnswer(n));
            p.addClick();
        }
        p.setResult(0);
        p.confirmClick();
        return p.result();
    });
    dialogs.answer(MrClose);
    form->NewClick();
    EXPECT_EQ(lastText(dialogs), u"عمل ثبت با موفقيت انجام شد"_s);
    form->setPage(TF_Label::PrintPage);
    form->R_Use->setChecked(true);
    // There is one pattern and one model, both made above, so index 0 selects them. The lists must
    // have picked them up without the form being reopened.
    form->C_Pattern->setCurrentIndex(0);
    form->C_Model->setCurrentIndex(0);
    ASSERT_TRUE(form->preparePrint());

    const QString folder = QDir(QStringLiteral(OUTLET_TEST_ARTEFACTS)).filePath(u"labels"_s);
    QDir().mkpath(folder);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The engine's name is part of the file name, so a run on one engine does not overwrite the
    // page of another.
    printer.setOutputFileName(QDir(folder).filePath(u"label-sheet-%1.pdf"_s.arg(QString::fromStdString(
        testsupport::engineName(::testing::TestParamInfo<engine::EngineKind>(GetParam(), 0))))));
    report::Report& rep = FDM1->Reports->frxReport1;
    const report::PrintResult printed = rep.print(&printer);
    EXPECT_TRUE(printed.printed) << printed.error.toStdString();
    // prepare was not called here: print has prepared the pages itself, and they can still be read
    // afterwards.
    ASSERT_EQ(rep.prepared().pageCount(), 1);
    EXPECT_EQ(barcodes(rep.prepared().pages[0]).size(), 12);
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF begins with these five bytes, so the printer wrote a document in that format and not
    // just any file.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 1000);
}

} // namespace

// Instantiates the suite for the database engines; GetParam in the PDF test returns the engine of
// the current run.
OUTLET_ON_FORM_ENGINES(LabelFormsTest);
