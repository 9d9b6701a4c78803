// The goods picker's F2, F4 and F3: creating, editing and deleting goods through the goods list's routines,
// with only the item's rows of the shared lists refreshed, so the picker's filters stay.
#include "GoodsFormFixture.h"

#include "base/Currency.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/ui/InputBoxes.h"
#include "goods/GoodsCreation.h"
#include "goods/UKala.h"
#include "goods/UKala_NE.h"
#include "goods/USearchKala.h"
#include "server/goods/KalaEditProcedures.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

using namespace goodstest;
using goods::TFSearchKala;

const QString kPickMilk = u"10-001-00000001"_s;
const QString kPickCheese = u"11-003-00000002"_s;
const QString kPickYogurt = u"11-003-00000003"_s;

// The lists the picker under test is bound to, refreshed as the program refreshes FDM1's.
TItemLists* gPickerLists = nullptr;

// Records the parameters of every Edit_Kala call (the names Edit_Kala is sent, the contract's included),
// then runs the real procedure; restores it at the end.
class EditKalaRecorder
{
public:
    // Swaps the registered Edit_Kala for a wrapper. The names to record come from editKalaParams,
    // asked with external goods and a contract so that the contract's parameters are on the list
    // too; m_real keeps the procedure that was registered before.
    EditKalaRecorder() : m_real(*engine::procedures().procedure(u"Edit_Kala"_s))
    {
        goods::NewKalaValues external;
        external.external = true;
        goods::KalaContract contract{u"501"_s, 1, u"P"_s, Currency::fromUnits(1)};
        const QStringList names = goods::editKalaParams(external, contract, u"1"_s).keys();
        // The wrapper captures this, so the recorder must outlive the calls it records; its
        // destructor registers the real procedure again.
        engine::procedures().add(u"Edit_Kala"_s, [this, names](engine::ProcedureContext& ctx) {
            QVariantMap sent;
            // A parameter that was not sent is recorded with a marker text, which sets it apart
            // from one sent as NULL.
            for (const QString& n : names)
                sent.insert(n, ctx.hasParam(n) ? ctx.param(n) : QVariant(u"<absent>"_s));
            calls.append(sent);
            return m_real(ctx);
        });
    }
    ~EditKalaRecorder() { engine::procedures().add(u"Edit_Kala"_s, m_real); }
    QList<QVariantMap> calls;

private:
    engine::Procedure m_real;
};

// Stands in for Del_Kala with a fixed answer; restores the real procedure.
class DelKalaAnswers
{
public:
    explicit DelKalaAnswers(int code) : m_real(*engine::procedures().procedure(u"Del_Kala"_s))
    {
        engine::procedures().add(u"Del_Kala"_s, [code](engine::ProcedureContext&) { return code; });
    }
    ~DelKalaAnswers() { engine::procedures().add(u"Del_Kala"_s, m_real); }

private:
    engine::Procedure m_real;
};

class PickerGoodsTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        // BusinessKind is a global, so its old value is kept for TearDown to put back.
        savedKind = BusinessKind;
        BusinessKind = 1;
        CoOptions.ItemSearchKind = 1;
        dm0->ThisYearIsActive = true;
        dm0->ThisYearIsFirst = false;
        CurrentUserCode = u"5001"_s;
        // A NULL visibility list: the user sees every item (the goods list reads it).
        year->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (5001, 'u', NULL))sql"_s);
        addWarehouse(u"100"_s, u"انبار مرکزی"_s);
        addGroup(u"11"_s, u"لبنیات"_s);
        addSection(u"11003"_s, u"پنیر"_s);
        addItem(kPickMilk, u"شیر کم چرب"_s,
                {{u"Barcode"_s, u"6260001"_s},
                 {u"K_CodeUser"_s, u"U-1"_s},
                 {u"K_PrFo"_s, Currency::fromUnits(1200).raw()},
                 {u"K_PrRe"_s, Currency::fromUnits(1500).raw()},
                 {u"HasTax"_s, 1},
                 {u"TaxRate"_s, 9},
                 {u"K_Class"_s, u"P"_s}});
        for (const auto& [code, name] :
             {std::pair{kPickCheese, u"پنير"_s}, std::pair{kPickYogurt, u"ماست"_s}})
            year->exec(
                uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, :N, '11003', 1))sql"_s,
                {{u"K"_s, code}, {u"N"_s, name}});
        // The list is read for one warehouse, so an item without an Inventory row in warehouse 100
        // would not appear in the picker.
        for (const QString& code : {kPickMilk, kPickCheese, kPickYogurt})
            year->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code) VALUES ('100', :K))sql"_s,
                       {{u"K"_s, code}});
        fdm1->ConnectFDM1DataSet();
        lists = std::make_unique<TItemLists>(*fdm1->MSConnection1, BusinessKind);
        list = lists->MsKalaExits;
        // The warehouse and the user are set before openList, because the opened rows depend on
        // both.
        lists->chooseWarehouse(list, u"100"_s);
        lists->setVisibilityUser(list, u"ALL"_s);
        lists->openList(list);
        gPickerLists = lists.get();
        // The refresher captures nothing and reads gPickerLists at call time, so once TearDown has
        // cleared the pointer a call does nothing.
        goods::setItemListRefresher([](const QString& code) {
            if (gPickerLists)
                gPickerLists->RefreshItem(code);
        });
    }
    void TearDown() override
    {
        // The refresher and its pointer go first and the lists after them; the lists hold on to
        // the fixture's connection, so they are released before the base class tears down.
        goods::setItemListRefresher(nullptr);
        gPickerLists = nullptr;
        BusinessKind = savedKind;
        lists.reset();
        GoodsFormTest::TearDown();
    }

    std::unique_ptr<TFSearchKala> picker()
    {
        auto p = std::make_unique<TFSearchKala>();
        // The kind and the list must be set before FormShow, which picks the page and binds it to
        // the list. The list stays owned by the fixture.
        p->Factor_Kind = F_kind::FK_FO;
        p->DsKala = list;
        p->FormShow();
        return p;
    }
    // Makes the item the picker's current row.
    static void pickRow(TFSearchKala& p, const QString& code)
    {
        // When the item is not in the list, ASSERT returns from this helper and not from the
        // calling test.
        ASSERT_TRUE(p.DsKala->locate(u"K_Code"_s, code));
    }
    static QStringList shownCodes(const TFSearchKala& p)
    {
        QStringList out;
        goods::PickerModel* m = p.activeModel();
        const engine::ResultSet& rs = p.DsKala->rows();
        const int col = rs.columnIndex(u"K_Code"_s);
        // Walks the rows as filtered and sorted by the picker and maps each back to the list's own
        // row, so the code is read even where its column is hidden. The result is sorted to make
        // the comparison independent of the display order.
        for (int r = 0; r < m->rowCount(); ++r)
            out << rs.rows[m->sourceRow(r)][col].toString();
        out.sort();
        return out;
    }
    // Reads the activity log's text for one goods code; the tests here use kind 1 for creation, 2
    // for editing and 3 for deletion.
    QString activity(int kind, const QString& ref)
    {
        return scalar(uR"sql(SELECT Ac_Desc FROM UsersActivity WHERE Ac_Kind = :A AND Ref_Nu = :R)sql"_s,
                      {{u"A"_s, kind}, {u"R"_s, ref}})
            .toString();
    }

    int savedKind = 0;
    std::unique_ptr<TItemLists> lists;
    // Points into lists and is invalid once lists is reset.
    TMSQuery* list = nullptr;
};

// One edit of the fixture item: a new name and wholesale price.
auto fixtureEdit()
{
    return confirmWith<goods::TFKala_NE>([](goods::TFKala_NE& d) {
        d.cxKalaName->setText(u"شیر کم چرب پاستوریزه"_s);
        d.K_PriceFo->setValue(Currency::fromUnits(1300));
    });
}

TEST_P(PickerGoodsTest, PickerAndListSendEditKalaTheSameParametersForOneEdit)
{
    // One recorder spans both halves, so its first call comes from the picker and its second from
    // the goods list.
    EditKalaRecorder recorder;
    {
        auto p = picker();
        pickRow(*p, kPickMilk);
        ScriptedDialogs dialogs;
        dialogs.answer(fixtureEdit());
        dialogs.answer(MrOk);
        EXPECT_TRUE(p->handleKey(Qt::Key_F4, {}, p->activeGrid()));
        EXPECT_EQ(lastText(dialogs), u"اصلاح شما انجام شد"_s);
        // The picker's list shows the edit without being read again.
        ASSERT_TRUE(list->locate(u"K_Code"_s, kPickMilk));
        EXPECT_EQ(list->fieldByName(u"K_Name1"_s).asString(), u"شیر کم چرب پاستوریزه"_s);
    }
    // The wholesale price is labelled as such.
    EXPECT_EQ(activity(2, kPickMilk),
              u"اصلاح مشخصات کالا : شیر کم چرب پاستوریزه \r\nNewRE=1500 \r\nNewFO=1300"_s);

    // Name and wholesale price go back to the starting values, so the second edit begins from the
    // same row and the two calls can be compared.
    year->exec(uR"sql(UPDATE KalaId SET K_Name1 = 'شیر کم چرب', K_PrFo = :P WHERE K_Code = :K)sql"_s,
               {{u"P"_s, Currency::fromUnits(1200).raw()}, {u"K"_s, kPickMilk}});
    {
        auto f = std::make_unique<goods::TFKala>();
        // The unique_ptr owns the form; with WA_DeleteOnClose left on, closing it would delete it
        // a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->FormActivate();
        ASSERT_TRUE(f->locate(kPickMilk));
        ScriptedDialogs dialogs;
        dialogs.answer(fixtureEdit());
        dialogs.answer(MrOk);
        ASSERT_TRUE(f->runAction(u"Edit"_s));
        EXPECT_EQ(lastText(dialogs), u"اصلاح شما انجام شد"_s);
    }
    ASSERT_EQ(recorder.calls.size(), 2);
    // Fixed values are checked first, since two calls that were wrong in the same way would pass
    // the comparison below.
    EXPECT_EQ(recorder.calls[0].value(u"K_Name1"_s).toString(), u"شیر کم چرب پاستوریزه"_s);
    EXPECT_EQ(recorder.calls[0].value(u"K_Class"_s).toString(), u"P"_s);
    EXPECT_EQ(recorder.calls[0].value(u"Barcode"_s).toString(), u"6260001"_s);
    for (auto it = recorder.calls[0].cbegin(); it != recorder.calls[0].cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(it.value(), recorder.calls[1].value(it.key()));
    }
}

TEST_P(PickerGoodsTest, CreationKeepsThePickersFiltersAndAServiceItemIsShownAsServiceAgain)
{
    auto p = picker();
    // The filter panel narrows the list to group 10, the word filter to names holding "شیر".
    p->CxGroup->setCurrentIndex(p->CxGroup->findData(u"10"_s));
    p->SB_FilterClick();
    p->Ed_Filter->setText(u"شیر"_s);
    ASSERT_EQ(shownCodes(*p), QStringList{kPickMilk});

    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<goods::TFKala_NE>([](goods::TFKala_NE& d) {
        // The section is chosen after groupChosen has run for its group, and the warehouse tick
        // gives the new item its place in the list of warehouse 100.
        d.selectGroup(u"10"_s);
        d.groupChosen();
        d.selectSection(u"10001"_s);
        d.sectionChosen();
        d.cxKalaName->setText(u"شیر آبمیوه خدماتی"_s);
        d.selectUnit1(1);
        d.R_Kind->button(3)->setChecked(true);
        d.setAnbarTicked(u"100"_s, true);
    }));
    EXPECT_TRUE(p->handleKey(Qt::Key_F2, {}, p->activeGrid()));
    // Group 10, section 001: the item with number 00000001 exists, so the new one gets 00000002.
    const QString made = u"10-001-00000002"_s;
    EXPECT_EQ(scalar(uR"sql(SELECT K_Type FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, made}}).toString(),
              u"SE"_s);
    EXPECT_EQ(activity(1, made), u"ایجاد کالا"_s);
    // Both filters stand: the new item is listed, the other group's goods still are not.
    EXPECT_EQ(p->Ed_Filter->text(), u"شیر"_s);
    EXPECT_EQ(shownCodes(*p), (QStringList{kPickMilk, made}));
    EXPECT_EQ(list->fieldByName(u"K_Code"_s).asString(), made);
    // The group filter narrows the list itself, so locate fails there; the word filter just hides
    // rows in the view.
    EXPECT_FALSE(list->locate(u"K_Code"_s, kPickCheese));

    // Edited again, the stored service kind shows as the service choice.
    ASSERT_TRUE(list->locate(u"K_Code"_s, made));
    int shownKind = -1;
    dialogs.answer([&shownKind](QDialog& d) {
        shownKind = dynamic_cast<goods::TFKala_NE&>(d).R_Kind->checkedId();
        // Returns 2 and not the accepting 1, so the dialog is left without storing.
        return 2;
    });
    EXPECT_TRUE(p->handleKey(Qt::Key_F4, {}, p->activeGrid()));
    EXPECT_EQ(shownKind, 3);
}

TEST_P(PickerGoodsTest, DeletionTellsEveryRefusalAndKeepsTheItem)
{
    using namespace server::goods;
    // The first four codes have a text of their own; -77 has none and gets the general message
    // with the number appended.
    const struct {
        const char* what;
        int code;
        QString expected;
    } cases[] = {
        {"stock in a warehouse", KalaHasStockInAnbar, u"کالاي مورد نظر در بعضي انبار ها داراي موجودي است"_s},
        {"an issue note", KalaOnIssueNote, u"با اين کد يک حواله ثبت شده است"_s},
        {"a stocktaking tag", KalaOnStocktakeTag, u"این کد کالا در تگ انبارگردانی استفاده شده است."_s},
        {"a supplier's contract", KalaHasContract, u"این کالا دارای قرارداد تامین کننده می باشد"_s},
        {"a code no table lists", -77, u"خطای مدیریت نشده در حذف کالا \r\nError Code is Equal : -77"_s},
    };
    auto p = picker();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Its destructor registers the real Del_Kala again at the end of each round.
        DelKalaAnswers answer(c.code);
        pickRow(*p, kPickCheese);
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        EXPECT_TRUE(p->handleKey(Qt::Key_F3, {}, p->activeGrid()));
        EXPECT_EQ(lastText(dialogs), c.expected);
        EXPECT_TRUE(list->locate(u"K_Code"_s, kPickCheese));
    }
    EXPECT_EQ(count(u"UsersActivity"_s, u"Ac_Kind = 3"_s), 0);
}

TEST_P(PickerGoodsTest, DeletingTheLastRowOfAFilteredListKeepsTheFilter)
{
    auto p = picker();
    p->Ed_Filter->setText(u"پنير"_s);
    ASSERT_EQ(shownCodes(*p), QStringList{kPickCheese});
    pickRow(*p, kPickCheese);
    ScriptedDialogs dialogs;
    // Declining the question ends the deletion: no message follows and the row stays.
    dialogs.answer(MrNo);
    EXPECT_TRUE(p->handleKey(Qt::Key_F3, {}, p->activeGrid()));
    EXPECT_EQ(count(u"KalaId"_s, u"K_Code = :K"_s, {{u"K"_s, kPickCheese}}), 1);

    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_TRUE(p->handleKey(Qt::Key_F3, {}, p->activeGrid()));
    EXPECT_EQ(lastText(dialogs), u"کالاي مورد نظر به درستي حذف شد"_s);
    EXPECT_EQ(count(u"KalaId"_s, u"K_Code = :K"_s, {{u"K"_s, kPickCheese}}), 0);
    EXPECT_EQ(activity(3, kPickCheese), u"حذف کالا"_s);
    // The word filter stays: nothing is shown, the other goods are still in the list.
    EXPECT_EQ(p->Ed_Filter->text(), u"پنير"_s);
    EXPECT_TRUE(shownCodes(*p).isEmpty());
    // Three goods less the deleted one.
    EXPECT_EQ(list->recordCount(), 2);
}

} // namespace

OUTLET_ON_FORM_ENGINES(PickerGoodsTest);
