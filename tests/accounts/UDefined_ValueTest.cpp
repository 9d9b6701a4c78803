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

namespace
{

const QString kDuplicate = QStringLiteral("نام نمي توان تکراري باشد");
const QString kReadOnly =
    QStringLiteral("بخاطر صحت عملکرد سيستم شما قادر به حذف يا تغيير خصوصيات اين کد نمي باشيد");

class UDefined_ValueTest : public AccountPickersFixture
{
protected:
    std::unique_ptr<TFDefined_Value> picker(TDefined_Value_Type type, const QString& search = {})
    {
        auto p = std::make_unique<TFDefined_Value>(&conn);
        p->Defined_Value_Type = type;
        p->cxTextEdit1->setText(search);
        p->FormShow();
        return p;
    }
    void value(const QString& note, int kind, int typ, int num, bool readOnly = false)
    {
        db().exec(
            QStringLiteral(
                "INSERT INTO Defined_Value (Num, Note, Kind, Typ, ReadOnly) VALUES (:Num, :N, :K, :T, :R)"),
            {{QStringLiteral("Num"), num},
             {QStringLiteral("N"), note},
             {QStringLiteral("K"), kind},
             {QStringLiteral("T"), typ},
             {QStringLiteral("R"), readOnly ? 1 : 0}});
    }
    static QStringList shown(const TFDefined_Value& p) { return column(*p.Grid1->model()); }
    // Adds through the edit panel.
    static void addThroughPanel(TFDefined_Value& p, const QString& name)
    {
        p.btnAddClick();
        p.cxTextEdit2->setText(name);
        p.dxButton3Click();
    }
    QStringList stored(int kind, int typ)
    {
        QStringList out;
        for (const auto& r :
             db().query(QStringLiteral("SELECT Note FROM Defined_Value WHERE Kind = :K AND Typ = :T "
                                       "ORDER BY Num"),
                        {{QStringLiteral("K"), kind}, {QStringLiteral("T"), typ}})
                 .rows)
            out << r[0].toString();
        return out;
    }
};

TEST(DefinedValueKinds, EveryKindHasItsOwnPairAndTexts)
{
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < kDefinedValueTypeCount; ++i) {
        const DefinedValueKind& k = DefinedValueKindOf(TDefined_Value_Type(i));
        EXPECT_EQ(int(k.type), i);
        EXPECT_TRUE(pairs.insert({k.Kind, k.Typ}).second) << "pair used twice: " << i;
        EXPECT_TRUE(*k.caption && *k.adding && *k.renaming) << i;
    }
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
    value(QStringLiteral("ملت"), 0, 0, 2);
    value(QStringLiteral("ملي"), 0, 0, 1);
    value(QStringLiteral("صادرات"), 0, 0, 3);
    value(QStringLiteral("ملت يادآوري"), 7, 0, 1); // another kind
    auto p = picker(DFT_Bank);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("معرفي يا جستجوي بانک"));
    EXPECT_EQ(shown(*p), list({"ملي", "ملت", "صادرات"}));
    p->cxTextEdit1->setText(QStringLiteral(" مل "));
    EXPECT_EQ(shown(*p), list({"ملي", "ملت"}));
    p->cxTextEdit1->setText(QStringLiteral("   "));
    EXPECT_EQ(p->cxTextEdit1->text(), QString()) << "a blank search is cleared";
    EXPECT_EQ(shown(*p), list({"ملي", "ملت", "صادرات"}));

    auto seeded = picker(DFT_Bank, QStringLiteral("صاد"));
    EXPECT_EQ(shown(*seeded), list({"صادرات"}));
    seeded->setCurrentRow(0);
    EXPECT_TRUE(seeded->btnSetClick());
    EXPECT_EQ(seeded->result(), MrOk);
    EXPECT_EQ(seeded->GetSelectedNote(), QStringLiteral("صادرات"));
}

TEST_P(UDefined_ValueTest, ChoosingFromAnEmptyListIsRefusedAndThePickerStays)
{
    value(QStringLiteral("ملت"), 0, 0, 1);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    auto p = picker(DFT_Bank, QStringLiteral("ناموجود"));
    EXPECT_EQ(p->visibleRowCount(), 0);
    EXPECT_FALSE(p->btnSetClick());
    EXPECT_EQ(p->result(), 0);
    EXPECT_EQ(p->GetSelectedNote(), QString());
    EXPECT_EQ(texts(dialogs), QStringList{QStringLiteral("هيچ داده اي انتخاب نشده است")});
}

TEST_P(UDefined_ValueTest, AddingRefusesABlankNameAndADuplicateAndAcceptsTheTextInAnotherKind)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    auto p = picker(DFT_Article, QStringLiteral("متن"));
    addThroughPanel(*p, QStringLiteral("  پرداخت قسط  "));
    EXPECT_EQ(p->cxTextEdit1->text(), QString()) << "adding clears the search";
    EXPECT_EQ(shown(*p), list({"پرداخت قسط"}));
    EXPECT_FALSE(p->editPanelShown());

    p->btnAddClick();
    EXPECT_EQ(p->Label2->text(), QStringLiteral("ايجاد شرح پيش فرض  آرتيكل هاي حسابداري "));
    p->cxTextEdit2->setText(QStringLiteral("   "));
    p->dxButton3Click();
    EXPECT_TRUE(p->editPanelShown()) << "a blank name keeps the panel";
    p->cxTextEdit2->setText(QStringLiteral("پرداخت قسط"));
    p->dxButton3Click();
    EXPECT_EQ(texts(dialogs), (QStringList{QStringLiteral("نام را وارد نماييد"), kDuplicate}));
    EXPECT_EQ(stored(12, 0), list({"پرداخت قسط"}));

    auto other = picker(DFT_Reminder);
    addThroughPanel(*other, QStringLiteral("پرداخت قسط"));
    EXPECT_EQ(stored(7, 0), list({"پرداخت قسط"}));
}

TEST_P(UDefined_ValueTest, RenamingRefusesADuplicateAndAReadOnlyRow)
{
    value(QStringLiteral("الف"), 16, 0, 1);
    value(QStringLiteral("ب"), 16, 0, 2);
    value(QStringLiteral("سيستمي"), 16, 0, 3, true);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    auto p = picker(DFT_ReasonOfReturn);
    p->setCurrentRow(0);
    p->btnEditClick();
    ASSERT_TRUE(p->editPanelShown());
    EXPECT_EQ(p->cxTextEdit2->text(), QStringLiteral("الف"));
    EXPECT_EQ(p->Label2->text(), QStringLiteral("اصلاح دلايل برگشت"));
    p->cxTextEdit2->setText(QStringLiteral("ب"));
    p->dxButton3Click();
    EXPECT_EQ(stored(16, 0), list({"الف", "ب", "سيستمي"}));

    p->setCurrentRow(2);
    p->btnEditClick();
    EXPECT_FALSE(p->editPanelShown());
    EXPECT_EQ(texts(dialogs), (QStringList{kDuplicate, kReadOnly}));

    p->setCurrentRow(0);
    p->btnEditClick();
    p->cxTextEdit2->setText(QStringLiteral("ج"));
    p->dxButton3Click();
    EXPECT_EQ(stored(16, 0), list({"ج", "ب", "سيستمي"}));
    EXPECT_EQ(shown(*p), list({"ج", "ب", "سيستمي"}));
}

TEST_P(UDefined_ValueTest, RenamingAnEmptyListShowsNoPanel)
{
    auto p = picker(DFT_City);
    p->btnEditClick();
    EXPECT_FALSE(p->editPanelShown());
    EXPECT_EQ(p->ActionType(), TFDefined_Value::EditValue);
}

TEST_P(UDefined_ValueTest, DeletingAsksAndKeepsAReadOnlyRow)
{
    value(QStringLiteral("حذفي"), 14, 0, 1);
    value(QStringLiteral("ماندني"), 14, 0, 2);
    value(QStringLiteral("ثابت"), 14, 0, 3, true);
    testsupport::ScriptedDialogs dialogs;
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
    p->setCurrentRow(1);
    p->BtnDelClick();
    EXPECT_EQ(stored(14, 0), list({"ماندني", "ثابت"}));
    EXPECT_EQ(texts(dialogs).value(2), kReadOnly);
    EXPECT_EQ(texts(dialogs).value(0), QStringLiteral("آيا مطمئن هستيد؟"));
}

TEST_P(UDefined_ValueTest, NothingChangesWhileTheYearIsClosed)
{
    value(QStringLiteral("ملت"), 0, 0, 1);
    testsupport::ScriptedDialogs dialogs;
    for (int i = 0; i < 3; ++i)
        dialogs.answer(MrOk);
    auto p = std::make_unique<TFDefined_Value>(&conn);
    p->YearIsEditable = false;
    p->FormShow();
    EXPECT_FALSE(p->btnAdd->isEnabled());
    EXPECT_FALSE(p->BtnDel->isEnabled());
    p->btnAddClick();
    p->setCurrentRow(0);
    p->btnEditClick();
    p->BtnDelClick();
    EXPECT_FALSE(p->editPanelShown());
    EXPECT_EQ(texts(dialogs).size(), 3);
    EXPECT_TRUE(
        texts(dialogs).value(0).startsWith(QStringLiteral("کاربر محترم ، براي سال مالي جاري سند اختتاميه")));
    EXPECT_EQ(stored(0, 0), list({"ملت"}));
    EXPECT_TRUE(p->btnSetClick()) << "choosing still works";
}

TEST_P(UDefined_ValueTest, OtherSubsystemsPickAValueThroughTheRegistry)
{
    value(QStringLiteral("كالا معيوب"), 16, 0, 1);
    value(QStringLiteral("انصراف مشتري"), 16, 0, 2);
    accounts::registerAccountsForms();
    TFDM1 dm;
    dm.MSConnection1->setEngine(&inst->engine());
    dm.MSConnection1->setDatabase(QStringLiteral("Shop_1403"));
    dm.MSConnection1->connect();
    FDM1 = &dm;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& shown) {
        auto& p = dynamic_cast<TFDefined_Value&>(shown);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("نمايش دلايل برگشت"));
        EXPECT_EQ(p.visibleRowCount(), 1) << "the opener's text filters the list";
        return p.btnSetClick() ? MrOk : MrCancel;
    });
    dialogs.answer(MrCancel);
    const QVariant chosen = CallFormOperation(accounts::kPickDefinedValueOperation,
                                              {int(DFT_ReasonOfReturn), QStringLiteral("مشتري")});
    const QVariant cancelled =
        CallFormOperation(accounts::kPickDefinedValueOperation, {int(DFT_ReasonOfReturn), QString()});
    FDM1 = nullptr;
    EXPECT_EQ(chosen.toString(), QStringLiteral("انصراف مشتري"));
    EXPECT_TRUE(cancelled.isNull());
}

} // namespace

OUTLET_ON_ALL_ENGINES(UDefined_ValueTest);
