// What the goods forms give the shared input dialog's label page, on both engines: the model editor
// behind its edit button, which refuses the name of another model and saves a change, and the operation
// "ChapBarcode" of the goods list's label column.

#include "GoodsFormFixture.h"

#include "goods/GoodsForms.h"
#include "goods/U_PrintLabel_NE.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/UShareFormLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace goodstest;
using goods::TF_PrintLabel_NE;

namespace
{

class ShareFormLabelsTest : public GoodsFormTest
{
protected:
    // The id is read back by name, so a test must give each of its models a different name.
    qint64 addModel(const QString& name, int perRow)
    {
        year->exec(
            uR"sql(INSERT INTO LabelPrint (L_Name, L_WPage, L_HPage, L_Witdh, L_Height, L_ColumnNo, L_ColumnGap)
            VALUES (:N, 100, 150, 30, 20, :C, 3))sql"_s,
            {{u"N"_s, name}, {u"C"_s, perRow}});
        return scalar(uR"sql(SELECT Row_Id FROM LabelPrint WHERE L_Name = :N)sql"_s, {{u"N"_s, name}})
            .toLongLong();
    }
    // Answers the model editor: its caption and name as shown, then the name typed and confirmed.
    void editTo(ScriptedDialogs& dialogs, const QString& name, QString& caption, QString& shown)
    {
        // The answer runs later, inside the hook call, so the name is copied in. The caption and
        // shown text are written through references to variables that must still be alive then.
        dialogs.answer([&caption, &shown, name](QDialog& d) {
            auto& editor = dynamic_cast<TF_PrintLabel_NE&>(d);
            caption = editor.windowTitle();
            shown = editor.name->text();
            editor.name->setText(name);
            // The result starts from 0, so the value returned is the one confirmClick leaves
            // behind.
            editor.setResult(0);
            editor.confirmClick();
            return editor.result();
        });
    }
};

TEST_P(ShareFormLabelsTest, TheModelEditorRefusesAnotherModelsNameAndSavesAChange)
{
    // Registration comes before the hook is called: the test expects the hook to report itself
    // available, not merely to return false.
    goods::registerGoodsForms();
    const qint64 sheet = addModel(u"برگ"_s, 3);
    addModel(u"رول"_s, 1);
    ScriptedDialogs dialogs;
    QString caption, shown;
    editTo(dialogs, u"رول"_s, caption, shown);
    dialogs.answer(MrOk);
    bool available = false;
    // False here means that no change was saved. The flag passed by reference tells this apart
    // from a hook with nothing behind it.
    EXPECT_FALSE(LabelModelEditHook.call(available, sheet, nullptr));
    EXPECT_TRUE(available);
    EXPECT_EQ(caption, u"مشخصات چاپ برچسب"_s);
    EXPECT_EQ(shown, u"برگ"_s);
    EXPECT_EQ(lastText(dialogs), u"نام وارد شده تکراري مي باشد"_s);
    EXPECT_EQ(
        scalar(uR"sql(SELECT L_Name FROM LabelPrint WHERE Row_Id = :R)sql"_s, {{u"R"_s, sheet}}).toString(),
        u"برگ"_s);

    // Same model, now with a name no other model has: the hook returns true and the row carries
    // the new name.
    editTo(dialogs, u"برگ A4"_s, caption, shown);
    dialogs.answer(MrOk);
    EXPECT_TRUE(LabelModelEditHook.call(available, sheet, nullptr));
    EXPECT_EQ(lastText(dialogs), u"اصلاح با موفقيت انجام شد"_s);
    EXPECT_EQ(
        scalar(uR"sql(SELECT L_Name FROM LabelPrint WHERE Row_Id = :R)sql"_s, {{u"R"_s, sheet}}).toString(),
        u"برگ A4"_s);
}

TEST_P(ShareFormLabelsTest, TheLabelColumnsOperationOpensThePageOnTheItemWithTheFirstModel)
{
    goods::registerGoodsForms();
    // Two models are stored, so the preselected one is a real choice; the test expects the sheet,
    // which was added first.
    addModel(u"برگ"_s, 3);
    addModel(u"رول"_s, 1);
    ScriptedDialogs dialogs;
    QString caption, name, model, code;
    dialogs.answer([&](QDialog& d) {
        caption = d.windowTitle();
        // Without the label page the strings stay empty and the checks below fail, instead of the
        // test reading through a null page.
        if (auto* page = static_cast<TFShareForm&>(d).page<Tb_ChapBarcode>()) {
            name = page->Lb_KalaName->text();
            model = page->C_Model->currentText();
            code = page->K_Code;
        }
        return MrShareCancel;
    });
    bool ok = false;
    // The arguments go by position: the item code first, which the page keeps in K_Code, then the
    // name it shows.
    CallFormOperation(u"ChapBarcode"_s, {u"10-001-00000009"_s, u"شير"_s}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(caption, u"چاپ باركد"_s);
    EXPECT_EQ(name, u"شير"_s);
    EXPECT_EQ(code, u"10-001-00000009"_s);
    EXPECT_EQ(model, u"برگ"_s);
}

// Tests written with TEST_P run only through an instantiation like this one.
OUTLET_ON_FORM_ENGINES(ShareFormLabelsTest);

} // namespace
