// The defined-values picker: the kinds' table, search, choosing, adding, renaming and deleting with
// their refusals, and a closed year.
#include "AccountPickersFixture.h"

#include "accounts/AccountsForms.h"
#include "accounts/UDefined_Value.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <set>

using namespace Qt::Literals::StringLiterals;

namespace
{

// One text serves both adding and renaming; the tests below expect it from either path.
const QString kDuplicate = u"نام نمي توان تکراري باشد"_s;
const QString kReadOnly = u"بخاطر صحت عملکرد سيستم شما قادر به حذف يا تغيير خصوصيات اين کد نمي باشيد"_s;

class UDefined_ValueTest : public AccountPickersFixture
{
protected:
    // Calls FormShow directly, so no window has to be run. Kind and search text are set before it
    // because it opens the list for them: a search passed here is already applied when the picker
    // is returned.
    std::unique_ptr<TFDefined_Value> picker(TDefined_Value_Type type, const QString& search = {})
    {
        auto p = std::make_unique<TFDefined_Value>(&conn);
        p->Defined_Value_Type = type;
        p->cxTextEdit1->setText(search);
        p->FormShow();
        return p;
    }
    // Writes a row past the form, which is how the tests get read-only values and numbers out of
    // insertion order. The caller picks num and has to keep it apart from the others of the same
    // kind.
    void value(const QString& note, int kind, int typ, int num, bool readOnly = false)
    {
        db().exec(
            uR"sql(
                INSERT INTO Defined_Value (Num, Note, Kind, Typ, ReadOnly)
                VALUES (:Num, :N, :K, :T, :R))sql"_s,
            {{u"Num"_s, num}, {u"N"_s, note}, {u"K"_s, kind}, {u"T"_s, typ}, {u"R"_s, readOnly ? 1 : 0}});
    }
    // Reads the grid's model, so the search filter counts here. stored() below reads the table and
    // ignores the filter.
    static QStringList shown(const TFDefined_Value& p) { return column(*p.Grid1->model()); }
    // Adds through the edit panel.
    static void addThroughPanel(TFDefined_Value& p, const QString& name)
    {
        p.btnAddClick();
        p.cxTextEdit2->setText(name);
        p.dxButton3Click();
    }
    // Ordering by Num lets a test see that a rename keeps the row's place and that a deletion
    // leaves the others in order.
    QStringList stored(int kind, int typ)
    {
        QStringList out;
        for (const auto& r : db().query(uR"sql(
            SELECT Note FROM Defined_Value WHERE Kind = :K AND Typ = :T
            ORDER BY Num)sql"_s,
                                        {{u"K"_s, kind}, {u"T"_s, typ}})
                                 .rows)
            out << r[0].toString();
        return out;
    }
};

// A plain TEST: it checks the constant table of kinds and needs neither a form nor a database
// engine.
TEST(DefinedValueKinds, EveryKindHasItsOwnPairAndTexts)
{
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < kDefinedValueTypeCount; ++i) {
        const DefinedValueKind& k = DefinedValueKindOf(TDefined_Value_Type(i));
        // The table is looked up with the enum's value, so an entry out of enum order would hand a
        // picker another kind's pair and texts.
        EXPECT_EQ(int(k.type), i);
        // Kind and Typ together are what separates the values in Defined_Value. Two types with the
        // same pair would share one list; insert reports such a repeat by returning false in
        // second.
        EXPECT_TRUE(pairs.insert({k.Kind, k.Typ}).second) << "pair used twice: " << i;
        // Dereferencing looks at the first character, so an empty text fails.
        EXPECT_TRUE(*k.caption && *k.adding && *k.renaming) << i;
    }
    // Samples with fixed numbers, since the loop above would still pass if two types had swapped
    // pairs. Stored values depend on these numbers. Captions are compared character by character,
    // doubled blanks included.
    const struct {
        TDefined_Value_Type type;
        int kind, typ;
        const char* caption;
    } known[] = {
        {DFT_Bank, 0, 0, "معرفي يا جستجوي بانک"},
        {DFT_PVajhAzSandogh, 4, 2, "نمايش شرح هاي پيش فرض براي ثبت مستقيم پرداخت وجه از صندوق"},
        {DFT_BKh_Factor, 6, 4, "نمايش شرح هاي پيش فرض براي فاكتور برگشت از خريد"},
        {DFT_Article, 12, 0, "نمايش شرح هاي پيش فرض  آرتيكل هاي حسابداري "},
        {DFT_ReasonOfReturn, 16, 0, "نمايش دلايل برگشت"},
    };
    for (const auto& k : known) {
        EXPECT_EQ(DefinedValueKindOf(k.type).Kind, k.kind);
        EXPECT_EQ(DefinedValueKindOf(k.type).Typ, k.typ);
        EXPECT_STREQ(DefinedValueKindOf(k.type).caption, k.caption);
    }
}

TEST_P(UDefined_ValueTest, ShowsTheKindsValuesInNumberOrderFilteredByTheSearchText)
{
    // Inserted with numbers 2, 1, 3, so the expected order can come only from Num. The row of kind
    // 7 also contains the search text used below and must stay out by its kind alone.
    value(u"ملت"_s, 0, 0, 2);
    value(u"ملي"_s, 0, 0, 1);
    value(u"صادرات"_s, 0, 0, 3);
    value(u"ملت يادآوري"_s, 7, 0, 1); // another kind
    auto p = picker(DFT_Bank);
    EXPECT_EQ(p->windowTitle(), u"معرفي يا جستجوي بانک"_s);
    EXPECT_EQ(shown(*p), list({"ملي", "ملت", "صادرات"}));
    // The blanks around the text must not take part in the match: two of the three names contain
    // the bare text, none contains it with both blanks.
    p->cxTextEdit1->setText(u" مل "_s);
    EXPECT_EQ(shown(*p), list({"ملي", "ملت"}));
    p->cxTextEdit1->setText(u"   "_s);
    EXPECT_EQ(p->cxTextEdit1->text(), QString()) << "a blank search is cleared";
    EXPECT_EQ(shown(*p), list({"ملي", "ملت", "صادرات"}));

    auto seeded = picker(DFT_Bank, u"صاد"_s);
    EXPECT_EQ(shown(*seeded), list({"صادرات"}));
    seeded->setCurrentRow(0);
    EXPECT_TRUE(seeded->btnSetClick());
    EXPECT_EQ(seeded->result(), MrOk);
    EXPECT_EQ(seeded->GetSelectedNote(), u"صادرات"_s);
}

TEST_P(UDefined_ValueTest, ChoosingFromAnEmptyListIsRefusedAndThePickerStays)
{
    value(u"ملت"_s, 0, 0, 1);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // The table holds a value, but the search matches none. The refusal therefore depends on what
    // is listed, not on what is stored.
    auto p = picker(DFT_Bank, u"ناموجود"_s);
    EXPECT_EQ(p->visibleRowCount(), 0);
    EXPECT_FALSE(p->btnSetClick());
    EXPECT_EQ(p->result(), 0);
    EXPECT_EQ(p->GetSelectedNote(), QString());
    EXPECT_EQ(texts(dialogs), QStringList{u"هيچ داده اي انتخاب نشده است"_s});
}

TEST_P(UDefined_ValueTest, AddingRefusesABlankNameAndADuplicateAndAcceptsTheTextInAnotherKind)
{
    testsupport::ScriptedDialogs dialogs;
    // Two answers for two refusals, the blank name and then the duplicate. The successful
    // additions show no message.
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    auto p = picker(DFT_Article, u"متن"_s);
    // The search text does not occur in the new name, so the addition would stay hidden if the
    // search were not cleared. The name is stored without its outer blanks.
    addThroughPanel(*p, u"  پرداخت قسط  "_s);
    EXPECT_EQ(p->cxTextEdit1->text(), QString()) << "adding clears the search";
    EXPECT_EQ(shown(*p), list({"پرداخت قسط"}));
    EXPECT_FALSE(p->editPanelShown());

    p->btnAddClick();
    EXPECT_EQ(p->Label2->text(), u"ايجاد شرح پيش فرض  آرتيكل هاي حسابداري "_s);
    p->cxTextEdit2->setText(u"   "_s);
    p->dxButton3Click();
    EXPECT_TRUE(p->editPanelShown()) << "a blank name keeps the panel";
    // Typed into the panel that the blank name left open, without a second btnAddClick.
    p->cxTextEdit2->setText(u"پرداخت قسط"_s);
    p->dxButton3Click();
    EXPECT_EQ(texts(dialogs), (QStringList{u"نام را وارد نماييد"_s, kDuplicate}));
    EXPECT_EQ(stored(12, 0), list({"پرداخت قسط"}));

    // Kind 7 does not hold the text yet. Uniqueness is thus tested within a kind, not over the
    // whole table.
    auto other = picker(DFT_Reminder);
    addThroughPanel(*other, u"پرداخت قسط"_s);
    EXPECT_EQ(stored(7, 0), list({"پرداخت قسط"}));
}

TEST_P(UDefined_ValueTest, RenamingRefusesADuplicateAndAReadOnlyRow)
{
    value(u"الف"_s, 16, 0, 1);
    value(u"ب"_s, 16, 0, 2);
    value(u"سيستمي"_s, 16, 0, 3, true);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    auto p = picker(DFT_ReasonOfReturn);
    p->setCurrentRow(0);
    p->btnEditClick();
    ASSERT_TRUE(p->editPanelShown());
    EXPECT_EQ(p->cxTextEdit2->text(), u"الف"_s);
    EXPECT_EQ(p->Label2->text(), u"اصلاح دلايل برگشت"_s);
    // The name of the second row, so the rename collides with another row and not with the row
    // being edited.
    p->cxTextEdit2->setText(u"ب"_s);
    p->dxButton3Click();
    EXPECT_EQ(stored(16, 0), list({"الف", "ب", "سيستمي"}));

    p->setCurrentRow(2);
    p->btnEditClick();
    EXPECT_FALSE(p->editPanelShown());
    EXPECT_EQ(texts(dialogs), (QStringList{kDuplicate, kReadOnly}));

    // A rename changes the text but keeps Num: the new name stands first in the table and in the
    // grid although it sorts after the second one.
    p->setCurrentRow(0);
    p->btnEditClick();
    p->cxTextEdit2->setText(u"ج"_s);
    p->dxButton3Click();
    EXPECT_EQ(stored(16, 0), list({"ج", "ب", "سيستمي"}));
    EXPECT_EQ(shown(*p), list({"ج", "ب", "سيستمي"}));
}

TEST_P(UDefined_ValueTest, RenamingAnEmptyListShowsNoPanel)
{
    auto p = picker(DFT_City);
    p->btnEditClick();
    EXPECT_FALSE(p->editPanelShown());
    // The action is left at EditValue even though there is no row to edit, so the action alone
    // does not tell that the panel is open.
    EXPECT_EQ(p->ActionType(), TFDefined_Value::EditValue);
}

TEST_P(UDefined_ValueTest, DeletingAsksAndKeepsAReadOnlyRow)
{
    value(u"حذفي"_s, 14, 0, 1);
    value(u"ماندني"_s, 14, 0, 2);
    value(u"ثابت"_s, 14, 0, 3, true);
    testsupport::ScriptedDialogs dialogs;
    // Two answers go to the question, the third to the read-only refusal. The read-only row is
    // refused without being asked about, otherwise the third text would be the question again.
    dialogs.answer(MrNo);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    auto p = picker(DFT_Guys_Asnaf);
    p->setCurrentRow(0);
    p->BtnDelClick(); // No
    EXPECT_EQ(stored(14, 0), list({"حذفي", "ماندني", "ثابت"}));
    p->setCurrentRow(0);
    p->BtnDelClick(); // Yes
    EXPECT_EQ(stored(14, 0), list({"ماندني", "ثابت"}));
    EXPECT_EQ(shown(*p), list({"ماندني", "ثابت"}));
    // After the deletion two rows are left, and index 1 is now the read-only one.
    p->setCurrentRow(1);
    p->BtnDelClick();
    EXPECT_EQ(stored(14, 0), list({"ماندني", "ثابت"}));
    EXPECT_EQ(texts(dialogs).value(2), kReadOnly);
    EXPECT_EQ(texts(dialogs).value(0), u"آيا مطمئن هستيد؟"_s);
}

TEST_P(UDefined_ValueTest, NothingChangesWhileTheYearIsClosed)
{
    value(u"ملت"_s, 0, 0, 1);
    testsupport::ScriptedDialogs dialogs;
    for (int i = 0; i < 3; ++i)
        dialogs.answer(MrOk);
    // Built here and not through picker(), which calls FormShow at once. YearIsEditable has to be
    // false before that call, because showing the form sets the buttons.
    auto p = std::make_unique<TFDefined_Value>(&conn);
    p->YearIsEditable = false;
    p->FormShow();
    EXPECT_FALSE(p->btnAdd->isEnabled());
    EXPECT_FALSE(p->BtnDel->isEnabled());
    // The handlers are called directly and so get past the disabled buttons. Each of the three
    // must refuse by itself, which accounts for the three messages.
    p->btnAddClick();
    p->setCurrentRow(0);
    p->btnEditClick();
    p->BtnDelClick();
    EXPECT_FALSE(p->editPanelShown());
    EXPECT_EQ(texts(dialogs).size(), 3);
    EXPECT_TRUE(texts(dialogs).value(0).startsWith(u"کاربر محترم ، براي سال مالي جاري سند اختتاميه"_s));
    EXPECT_EQ(stored(0, 0), list({"ملت"}));
    EXPECT_TRUE(p->btnSetClick()) << "choosing still works";
}

TEST_P(UDefined_ValueTest, OtherSubsystemsPickAValueThroughTheRegistry)
{
    value(u"كالا معيوب"_s, 16, 0, 1);
    value(u"انصراف مشتري"_s, 16, 0, 2);
    accounts::registerAccountsForms();
    // The registered operation gets no connection from its caller. It works through the global
    // data module, so a local one is connected to the shop's database and put in FDM1.
    TFDM1 dm;
    dm.MSConnection1->setEngine(&inst->engine());
    dm.MSConnection1->setDatabase(u"Shop_1403"_s);
    dm.MSConnection1->connect();
    FDM1 = &dm;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& shown) {
        // A cast to a reference throws when another dialog comes up, so the script cannot go on
        // with the wrong form. The callback chooses the only row and hands back the matching modal
        // result.
        auto& p = dynamic_cast<TFDefined_Value&>(shown);
        EXPECT_EQ(p.windowTitle(), u"نمايش دلايل برگشت"_s);
        EXPECT_EQ(p.visibleRowCount(), 1) << "the opener's text filters the list";
        return p.btnSetClick() ? MrOk : MrCancel;
    });
    dialogs.answer(MrCancel);
    const QVariant chosen =
        CallFormOperation(accounts::kPickDefinedValueOperation, {int(DFT_ReasonOfReturn), u"مشتري"_s});
    const QVariant cancelled =
        CallFormOperation(accounts::kPickDefinedValueOperation, {int(DFT_ReasonOfReturn), QString()});
    // Cleared before the checks, as dm is local and FDM1 must not point at it after the test.
    FDM1 = nullptr;
    EXPECT_EQ(chosen.toString(), u"انصراف مشتري"_s);
    // A cancelled pick is a null variant and not an empty string, so the opener can tell it from a
    // choice and leave its own text alone.
    EXPECT_TRUE(cancelled.isNull());
}

} // namespace

OUTLET_ON_FORM_ENGINES(UDefined_ValueTest);
