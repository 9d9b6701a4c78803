// The goods picker over the shared item lists of a fixture year: pages by kind, column rights, the choosing
// rule, the filter panel's bound condition, the word filters and the calling contract.
#include "GoodsFormFixture.h"

#include "base/Currency.h"
#include "core/data/ItemListFilter.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/GridKit.h"
#include "goods/GoodsRights.h"
#include "goods/USearchKala.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/Pictures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

using namespace goodstest;
using goods::TFSearchKala;

// Fixture with four goods in two warehouses and a picker list opened on warehouse 100. The goods
// differ in group, word order of the name, stock and supplier, so that a filter, a colour or a
// sort keeps or moves a known few of them. Tests change globals such as BusinessKind, the column
// rights and the receipt or issue choice, which the picker reads when it is built or used, so
// SetUp gives the main ones known values and TearDown puts several back.
class USearchKalaTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        savedKind = BusinessKind;
        BusinessKind = 1;
        CoOptions.ItemSearchKind = 1;
        RepositoryFolder = ws->appFolder + u"/RepositoryPath"_s;
        QDir().mkpath(RepositoryFolder);
        CurrentUserCode = u"5001"_s;
        // Without these rights the invoice pages hide price and stock columns, and the tests start
        // from the full set.
        grantInvoiceRights();
        addWarehouse(u"100"_s, u"انبار مرکزی"_s);
        addWarehouse(u"101"_s, u"انبار دوم"_s);
        addGroup(u"11"_s, u"لبنیات"_s);
        addSection(u"11003"_s, u"شیر"_s);
        addItem(u"10-001-00000001"_s, u"شیر کاکائو کم چرب"_s);
        // This name and the one before hold the same two words in opposite order, and this is the
        // one that begins with the cocoa word; the searches below depend on that.
        addGoods(u"11-003-00000002"_s, u"کاکائو شیر دار"_s, false);
        addGoods(u"11-003-00000003"_s, u"شیر ساده"_s, false);
        addGoods(u"11-003-00000004"_s, u"پنير"_s, true); // Arabic yeh
        stock(u"10-001-00000001"_s, 4);
        stock(u"11-003-00000002"_s, 5);
        stock(u"11-003-00000003"_s, 0);
        stock(u"11-003-00000004"_s, 2);
        // Set before ConnectFDM1DataSet, which reads the warehouses this user may see; a test that
        // changes it connects again.
        UserAnbarVisibility = u"ALL"_s;
        fdm1->ConnectFDM1DataSet();
        lists = std::make_unique<TItemLists>(*fdm1->MSConnection1, BusinessKind);
        list = lists->MsKalaExits;
        // Warehouse and user come first, since openList reads the rows for them.
        lists->chooseWarehouse(list, u"100"_s);
        lists->setVisibilityUser(list, u"ALL"_s);
        lists->openList(list);
        goods::registerSearchKala();
    }
    void TearDown() override
    {
        // Takes back the hook that registerSearchKala set, so no later test reaches this picker
        // through PickGoods.
        GoodsPickerHook.withdraw();
        BusinessKind = savedKind;
        CoOptions.ItemSearchKind = 1;
        // The receipt or issue choice lives in the shared FDM1 and would carry over into the next
        // test.
        if (FDM1) {
            FDM1->Selected_GhabzKala = Non_selected;
            FDM1->Selected_EditGhabzKala = ED_Non_selected;
        }
        lists.reset();
        GoodsFormTest::TearDown();
    }

    static void grantInvoiceRights()
    {
        for (bool TAccess::*r : allColumnRights())
            CurrentAccess.*r = true;
    }
    // Listed as member pointers so that granting is one loop; a new column right has to be added
    // here, or nothing in this class grants it.
    static std::vector<bool TAccess::*> allColumnRights()
    {
        return {&TAccess::User_CanSeePriceKH_InFo,          &TAccess::User_CanSeeKalaMojodi_InFo,
                &TAccess::User_CanSeeMojodiInAllAnbar_InFo, &TAccess::User_CanSeePriceFo_InKH,
                &TAccess::User_CanSeeKalaMojodi_InKH,       &TAccess::User_CanSeeMojodiInAllAnbar_InKh,
                &TAccess::User_CanSeePriceKH_InBFO,         &TAccess::User_CanSeePriceFo_InBFO,
                &TAccess::User_CanSeeKalaMojodi_InBFO,      &TAccess::User_CanSeeMojodiInAllAnbar_InBFo,
                &TAccess::User_CanSeePriceKH_InBKH,         &TAccess::User_CanSeePriceFo_InBKH,
                &TAccess::User_CanSeeKalaMojodi_InBKH,      &TAccess::User_CanSeeMojodiInAllAnbar_InBKh};
    }

    // An item of section 11003; an external supplier's goods are of kind "EG".
    void addGoods(const QString& kCode, const QString& name, bool external)
    {
        // An external item gets kind EG and supplier mark E, another one GO and I. The choosing
        // rule goes by the mark E.
        year->exec(uR"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_Type, K_ProviderKind)
            VALUES (:K, :N, '11003', 1, :T, :P))sql"_s,
                   {{u"K"_s, kCode},
                    {u"N"_s, name},
                    {u"T"_s, external ? u"EG"_s : u"GO"_s},
                    {u"P"_s, external ? u"E"_s : u"I"_s}});
    }
    void stock(const QString& kCode, double qty)
    {
        // The same quantity goes into both warehouses: 5 here means 5 in warehouse 100 and 10 over
        // the two.
        for (const char* a : {"100", "101"})
            year->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES (:A, :K, :Q))sql"_s,
                       {{u"A"_s, QLatin1String(a)}, {u"K"_s, kCode}, {u"Q"_s, qty}});
    }

    std::unique_ptr<TFSearchKala> picker(F_kind kind)
    {
        auto p = std::make_unique<TFSearchKala>();
        // FormShow binds the page by kind and list, so both are set before it.
        p->Factor_Kind = kind;
        p->DsKala = list;
        p->FormShow();
        return p;
    }
    static QStringList shownKeys(const QTableView& view)
    {
        QStringList keys;
        // Keys come in the model's column order, not in the order on screen, so the expected lists
        // follow the model.
        const QStringList all = gridkit::columnKeys(view);
        for (int c = 0; c < all.size(); ++c)
            if (!view.isColumnHidden(c))
                keys << all[c];
        return keys;
    }
    static QStringList names(const TFSearchKala& p)
    {
        QStringList n;
        goods::PickerModel* m = p.activeModel();
        // Reads the names through the picker's own model, so rows dropped by a filter are missing
        // here. The result is sorted by code point, and expected lists must be in that order too.
        const int col = gridkit::columnOfKey(*p.activeGrid(), u"K_Name1"_s);
        for (int r = 0; r < m->rowCount(); ++r)
            n << m->index(r, col).data().toString();
        n.sort();
        return n;
    }

    int savedKind = 0;
    std::unique_ptr<TItemLists> lists;
    TMSQuery* list = nullptr;
};

// With the column rights granted, the four invoice kinds give the same page 0 and the same
// columns. Counter sale uses page 0 as well but shows other columns, and the award kind has no
// grid at all. The other kinds have a page of their own, from 1 to 6.
TEST_P(USearchKalaTest, EachKindShowsItsPageBoundToTheListWithItsColumns)
{
    // Business kind 1 shows no property column.
    const struct {
        F_kind kind;
        int page; // -1: no grid
        const char* grid;
        QStringList shown;
    } cases[] = {
        {F_kind::FK_FO,
         0,
         "G_Factor",
         {"L_P_Forosh", "L_P_Kharid", "Mojodi", "All_Inventory", "K_Name1", "K_UserCode"}},
        {F_kind::FK_KH,
         0,
         "G_Factor",
         {"L_P_Forosh", "L_P_Kharid", "Mojodi", "All_Inventory", "K_Name1", "K_UserCode"}},
        {F_kind::FK_BFO,
         0,
         "G_Factor",
         {"L_P_Forosh", "L_P_Kharid", "Mojodi", "All_Inventory", "K_Name1", "K_UserCode"}},
        {F_kind::FK_BKH,
         0,
         "G_Factor",
         {"L_P_Forosh", "L_P_Kharid", "Mojodi", "All_Inventory", "K_Name1", "K_UserCode"}},
        {F_kind::FK_GhabzAnbar, 1, "G_GhabzAnbar", {"Mojodi", "K_Name1", "K_UserCode", "A_Code"}},
        {F_kind::FK_TransKala, 2, "G_TransKala", {"D_Mojodi", "S_Mojodi", "K_Name1", "K_UserCode"}},
        {F_kind::FK_Trans_MC, 3, "G_Trans_MC", {"Mojodi", "K_Name1", "K_UserCode", "A_Name"}},
        // No counter-sale user rights exist yet: stock, all-warehouses stock and purchase price hidden.
        {F_kind::FK_Tillery, 0, "G_Factor", {"L_P_Omdeh", "K_Name1", "K_UserCode"}},
        {F_kind::Rep_KalaList, 4, "G_Rep", {"All_Inventory", "Barcode", "K_Name1", "K_UserCode"}},
        {F_kind::FK_ManuFact, 5, "G_ManuFact", {"Mojodi", "All_Inventory", "K_Name1", "K_UserCode"}},
        {F_kind::FK_Award, -1, "", {}},
        {F_kind::FK_OzFactor, 6, "G_OzFactor", {"Mojodi", "Stock", "K_Name1", "K_UserCode"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        auto p = picker(c.kind);
        if (c.page < 0) {
            EXPECT_FALSE(p->page().has_value());
            continue;
        }
        ASSERT_TRUE(p->page().has_value());
        EXPECT_EQ(p->PageControl->currentIndex(), c.page);
        EXPECT_EQ(p->activeGrid()->objectName(), QLatin1String(c.grid));
        EXPECT_EQ(p->activeModel()->rowCount(), list->recordCount());
        EXPECT_EQ(shownKeys(*p->activeGrid()), c.shown);
        // Only the kind's page is bound.
        for (int other = 0; other < goods::kPickerPageCount; ++other)
            if (other != c.page) {
                EXPECT_EQ(p->modelOf(goods::PickerPage(other))->rowCount(), 0);
            }
    }
}

// Counts the columns whose key starts with KPr_Name. The count depends on the business kind and
// the invoice kind together: business 7 shows five of them to an invoice and none to a warehouse
// note, while business 6 shows five to the note.
TEST_P(USearchKalaTest, PropertyColumnsFollowTheBusinessKind)
{
    const struct {
        int businessKind;
        F_kind kind;
        int shown;
    } cases[] = {{2, F_kind::FK_FO, 5},         {6, F_kind::FK_GhabzAnbar, 5}, {7, F_kind::FK_FO, 5},
                 {7, F_kind::FK_GhabzAnbar, 0}, {12, F_kind::FK_FO, 5},        {3, F_kind::FK_FO, 2},
                 {4, F_kind::FK_ManuFact, 1},   {8, F_kind::FK_FO, 0}};
    for (const auto& c : cases) {
        // The picker decides its columns while it is built and shown, so the business kind is set
        // first.
        BusinessKind = c.businessKind;
        auto p = picker(c.kind);
        int shown = 0;
        for (const QString& k : shownKeys(*p->activeGrid()))
            shown += k.startsWith(QLatin1String("KPr_Name"));
        EXPECT_EQ(shown, c.shown) << c.businessKind << " kind " << int(c.kind);
    }
}

// A right must win over a saved layout. The layout is stored while the column is allowed and
// shown; then the right is taken away and a new picker restores that layout, which still says
// shown.
TEST_P(USearchKalaTest, ColumnRightsHideColumnsEvenAfterAStoredLayoutIsRestored)
{
    const struct {
        F_kind kind;
        bool TAccess::*right;
        const char* hidden;
    } cases[] = {
        {F_kind::FK_FO, &TAccess::User_CanSeePriceKH_InFo, "L_P_Kharid"},
        {F_kind::FK_FO, &TAccess::User_CanSeeKalaMojodi_InFo, "Mojodi"},
        {F_kind::FK_FO, &TAccess::User_CanSeeMojodiInAllAnbar_InFo, "All_Inventory"},
        {F_kind::FK_KH, &TAccess::User_CanSeePriceFo_InKH, "L_P_Forosh"},
        {F_kind::FK_KH, &TAccess::User_CanSeeKalaMojodi_InKH, "Mojodi"},
        {F_kind::FK_KH, &TAccess::User_CanSeeMojodiInAllAnbar_InKh, "All_Inventory"},
        {F_kind::FK_BFO, &TAccess::User_CanSeePriceKH_InBFO, "L_P_Kharid"},
        {F_kind::FK_BFO, &TAccess::User_CanSeePriceFo_InBFO, "L_P_Forosh"},
        {F_kind::FK_BFO, &TAccess::User_CanSeeKalaMojodi_InBFO, "Mojodi"},
        {F_kind::FK_BFO, &TAccess::User_CanSeeMojodiInAllAnbar_InBFo, "All_Inventory"},
        {F_kind::FK_BKH, &TAccess::User_CanSeePriceKH_InBKH, "L_P_Kharid"},
        {F_kind::FK_BKH, &TAccess::User_CanSeePriceFo_InBKH, "L_P_Forosh"},
        {F_kind::FK_BKH, &TAccess::User_CanSeeKalaMojodi_InBKH, "Mojodi"},
        {F_kind::FK_BKH, &TAccess::User_CanSeeMojodiInAllAnbar_InBKh, "All_Inventory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hidden);
        grantInvoiceRights();
        {
            // With every right, the user shows every column of the page and stores that layout.
            auto p = picker(c.kind);
            for (const QString& k : gridkit::columnKeys(*p->activeGrid()))
                gridkit::setColumnShown(*p->activeGrid(), k, true);
            p->SaveLayout();
        }
        CurrentAccess.*(c.right) = false;
        auto p = picker(c.kind);
        const QTableView& v = *p->activeGrid();
        EXPECT_TRUE(v.isColumnHidden(gridkit::columnOfKey(v, QLatin1String(c.hidden))));
        // K_Code is not among the columns an invoice page shows on its own, so seeing it proves
        // that the layout was read and that the hidden column is the work of the right.
        EXPECT_FALSE(v.isColumnHidden(gridkit::columnOfKey(v, u"K_Code"_s))); // the layout applied
        p->FormActivate(); // every activation restores again
        EXPECT_TRUE(v.isColumnHidden(gridkit::columnOfKey(v, QLatin1String(c.hidden))));
        // Nor does the column chooser of the grid's menu offer it.
        QMenu* chooser = nullptr;
        for (QAction* a : p->activeGrid()->actions())
            if (a->menu())
                chooser = a->menu();
        ASSERT_NE(chooser, nullptr);
        // The chooser fills its entries on aboutToShow, so the signal is sent by hand in place of
        // opening the menu.
        emit chooser->aboutToShow();
        // The menu's entries carry captions, not keys, so the column's header text is what to look
        // for.
        const QString caption =
            v.model()
                ->headerData(gridkit::columnOfKey(v, QLatin1String(c.hidden)), Qt::Horizontal)
                .toString();
        for (QAction* a : chooser->actions())
            EXPECT_NE(a->text(), caption);
        // An unfilled menu would pass the loop above without checking a thing.
        EXPECT_FALSE(chooser->actions().isEmpty());
    }
}

TEST_P(USearchKalaTest, AllWarehousesColumnHiddenForAUserWhoSeesOneWarehouse)
{
    UserAnbarVisibility = u"100"_s;
    // Connecting again rereads the warehouses under the new visibility; the next line makes sure
    // that one is left.
    fdm1->ConnectFDM1DataSet();
    ASSERT_EQ(fdm1->TAnbarID->recordCount(), 1);
    for (F_kind kind : {F_kind::FK_FO, F_kind::FK_KH, F_kind::FK_BFO, F_kind::FK_BKH}) {
        auto p = picker(kind);
        EXPECT_FALSE(shownKeys(*p->activeGrid()).contains(u"All_Inventory"_s)) << int(kind);
    }
    // Not an invoice kind: the production page keeps it.
    auto p = picker(F_kind::FK_ManuFact);
    EXPECT_TRUE(shownKeys(*p->activeGrid()).contains(u"All_Inventory"_s));
}

// chooseVerdict takes plain values, so this runs without a form or a database. Refusal needs three
// things together: supplier mark E, business kind 8, and either FK_KH, FK_BKH or a receipt note.
// An empty list is reported first: with E, 8 and FK_KH the verdict is still EmptyList.
TEST(SearchKalaRulesTest, ChooseRuleRefusesExternalSupplyOnlyForPurchasesAndReceiptsInALargeStore)
{
    using goods::ChooseVerdict;
    const struct {
        F_kind kind;
        int businessKind;
        const char* provider;
        bool receipt;
        bool empty;
        ChooseVerdict verdict;
    } cases[] = {
        {F_kind::FK_KH, 8, "E", false, false, ChooseVerdict::ExternalSupplyRefused},
        {F_kind::FK_BKH, 8, "E", false, false, ChooseVerdict::ExternalSupplyRefused},
        {F_kind::FK_GhabzAnbar, 8, "E", true, false, ChooseVerdict::ExternalSupplyRefused},
        {F_kind::FK_GhabzAnbar, 8, "E", false, false, ChooseVerdict::Choose}, // an issue note
        {F_kind::FK_FO, 8, "E", false, false, ChooseVerdict::Choose},
        {F_kind::FK_BFO, 8, "E", false, false, ChooseVerdict::Choose},
        {F_kind::FK_KH, 1, "E", false, false, ChooseVerdict::Choose}, // only coloured
        {F_kind::FK_KH, 8, "I", false, false, ChooseVerdict::Choose},
        {F_kind::FK_KH, 8, "E", false, true, ChooseVerdict::EmptyList},
        {F_kind::FK_FO, 1, "", false, true, ChooseVerdict::EmptyList},
    };
    for (const auto& c : cases) {
        goods::ChooseContext ctx{c.kind, c.businessKind, c.empty, QLatin1String(c.provider), c.receipt};
        EXPECT_EQ(goods::chooseVerdict(ctx), c.verdict) << int(c.kind) << " " << c.businessKind << c.provider;
    }
}

TEST_P(USearchKalaTest, ExternalSupplyRefusedInAReceiptNoteKeepsThePickerOpenOnTheRow)
{
    BusinessKind = 8;
    CoOptions.ItemSearchKind = 3; // a name start would move the list to its first row
    FDM1->Selected_GhabzKala = Resid_Kala;
    auto p = picker(F_kind::FK_GhabzAnbar);
    ASSERT_TRUE(list->locate(u"K_Code"_s, u"11-003-00000004"_s));
    p->FormActivate();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // A result of 0 after Choose means that the picker was not closed; 1 below means that the item
    // was taken.
    p->setResult(0);
    p->Choose();
    EXPECT_EQ(lastText(dialogs), goods::kExternalSupplyText);
    EXPECT_EQ(p->result(), 0);
    EXPECT_EQ(list->fieldByName(u"K_Code"_s).asString(), u"11-003-00000004"_s);

    FDM1->Selected_GhabzKala = Havaleh_Kala; // an issue note takes it
    p->Choose();
    EXPECT_EQ(p->result(), 1);
}

// One item of the four is external, so one coloured row is expected on the invoice and warehouse
// note pages and none on the production page. Rows without a colour give an invalid BackgroundRole
// value.
TEST_P(USearchKalaTest, RowsOfExternalSupplyAreColouredOnInvoiceAndNotePages)
{
    for (F_kind kind : {F_kind::FK_FO, F_kind::FK_GhabzAnbar, F_kind::FK_ManuFact}) {
        auto p = picker(kind);
        goods::PickerModel* m = p->activeModel();
        int coloured = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QVariant bg = m->index(r, 0).data(Qt::BackgroundRole);
            if (bg.isValid()) {
                EXPECT_EQ(bg.value<QColor>(), QColor(255, 179, 217));
                ++coloured;
            }
        }
        EXPECT_EQ(coloured, kind == F_kind::FK_ManuFact ? 0 : 1) << int(kind);
    }
}

// The codes and the number travel as bound parameters, and the text holds just their names. The
// group is compared with the first two characters of the section code: 11003 gives 11. A value of
// 0 is bound like another number and does not mean that no comparison was asked for. The text
// starts with AND, ready to follow an existing condition.
TEST(ItemListFilterTest, GroupSectionAndGreaterThanZeroReachTheServerAsThreeBoundValues)
{
    ItemListCondition c;
    c.group = u"11"_s;
    c.section = u"11003"_s;
    c.compare = ItemListCompare::Greater;
    c.value = 0;
    const ItemListConditionSql sql = buildItemListCondition(c);
    EXPECT_EQ(sql.text, u" AND (SUBSTR(K.K_GI, 1, 2) = :GIF_Group) AND (K.K_GI = :GIF_Section)"
                        " AND (I.Mojodi > :GIF_Value)"_s);
    ASSERT_EQ(sql.params.size(), 3);
    EXPECT_EQ(sql.params.value(u"GIF_Group"_s).toString(), u"11"_s);
    EXPECT_EQ(sql.params.value(u"GIF_Section"_s).toString(), u"11003"_s);
    EXPECT_EQ(sql.params.value(u"GIF_Value"_s).toDouble(), 0.0);
    // A quote in a code cannot reach the text.
    c.maker = u"1') OR (1=1"_s;
    EXPECT_FALSE(buildItemListCondition(c).text.contains(QLatin1Char('\'')));
}

// propertyKeys counts from 0 and the SQL names from 1, so index 1 with key 7 becomes Kpr2_ID and
// GIF_Prop2. The maker code is bound as text, which keeps the leading zeros of 0012.
TEST(ItemListFilterTest, PropertyKeysAndMakerAreBound)
{
    ItemListCondition c;
    c.maker = u"0012"_s;
    c.propertyKeys[1] = 7;
    const ItemListConditionSql sql = buildItemListCondition(c);
    EXPECT_EQ(sql.text, u" AND (K.M_Code = :GIF_Maker) AND (KPrp2.Kpr2_ID = :GIF_Prop2)"_s);
    EXPECT_EQ(sql.params.value(u"GIF_Maker"_s).toString(), u"0012"_s);
    EXPECT_EQ(sql.params.value(u"GIF_Prop2"_s).toInt(), 7);
    EXPECT_FALSE(c.isEmpty());
    EXPECT_TRUE(ItemListCondition{}.isEmpty());
}

// Prices are compared as whole numbers of ten-thousandths: 12500.5 times 10000 is 125005000. That
// way no floating-point rounding enters the comparison on the server.
TEST(ItemListFilterTest, PriceComparisonIsExactInTenThousandths)
{
    ItemListCondition c;
    c.column = ItemListColumn::SalePrice;
    c.compare = ItemListCompare::Less;
    c.value = 12500.5;
    const ItemListConditionSql sql = buildItemListCondition(c);
    EXPECT_EQ(sql.text, u" AND (K.K_PrFo < :GIF_Value)"_s);
    EXPECT_EQ(sql.params.value(u"GIF_Value"_s).toLongLong(), 125005000LL);
}

TEST_P(USearchKalaTest, FilterPanelKeepsGroupSectionAndStockAboveZero)
{
    auto p = picker(F_kind::FK_FO);
    p->CxGroup->setCurrentIndex(p->CxGroup->findData(u"11"_s));
    // The section box is enabled by the choice of a group, so the group has to come first.
    ASSERT_TRUE(p->CxItem->isEnabled());
    p->CxItem->setCurrentIndex(p->CxItem->findData(u"11003"_s));
    p->RZ_B->click();
    p->ED_Mojodi->setText(u"0"_s);
    p->SB_FilterClick();
    // Group 11 holds stocks of 5, 0 and 2; above zero leaves the items with 5 and 2.
    EXPECT_EQ(names(*p), (QStringList{u"پنير"_s, u"کاکائو شیر دار"_s}));
    EXPECT_FALSE(list->expandedSql().contains(u"11003"_s));

    p->SB_DelClick();
    EXPECT_EQ(p->activeModel()->rowCount(), 4);
    EXPECT_FALSE(p->RZ_B->isChecked());
    EXPECT_EQ(p->filterCondition().isEmpty(), true);
}

TEST_P(USearchKalaTest, PriceBasisRefusedForWarehouseNotes)
{
    // RzRadioGroup1Change tells whether the basis of comparison was taken. For a warehouse note
    // the choices 1 and 2 are turned down and the group goes back to button 0, which compares
    // stock.
    auto note = picker(F_kind::FK_GhabzAnbar);
    EXPECT_FALSE(note->RzRadioGroup1Change(1));
    EXPECT_FALSE(note->RzRadioGroup1Change(2));
    EXPECT_TRUE(note->RzRadioGroup1[0]->isChecked());
    EXPECT_EQ(note->filterCondition().column, ItemListColumn::Stock);

    auto purchase = picker(F_kind::FK_BKH);
    EXPECT_TRUE(purchase->RzRadioGroup1Change(1));
    EXPECT_EQ(purchase->filterCondition().column, ItemListColumn::PurchasePrice);
}

TEST_P(USearchKalaTest, NameWordFilterKeepsNamesHoldingEveryWordWithoutFoldingLetters)
{
    auto p = picker(F_kind::FK_FO);
    // Blank, plus and minus all separate words, and a name stays when it holds each word, in
    // whatever order. An empty text keeps the four names.
    const struct {
        const char* text;
        QStringList kept;
    } cases[] = {
        {"شیر کاکائو", {"شیر کاکائو کم چرب", "کاکائو شیر دار"}},
        {"شیر+کاکائو", {"شیر کاکائو کم چرب", "کاکائو شیر دار"}},
        {"کاکائو-شیر", {"شیر کاکائو کم چرب", "کاکائو شیر دار"}},
        {"ساده", {"شیر ساده"}},
        {"پنير", {"پنير"}}, // Arabic yeh as stored
        {"پنیر", {}},       // Persian yeh is another letter
        {"", {"پنير", "شیر ساده", "شیر کاکائو کم چرب", "کاکائو شیر دار"}},
    };
    for (const auto& c : cases) {
        p->Ed_Filter->setText(QString::fromUtf8(c.text));
        QStringList kept = c.kept;
        kept.sort();
        EXPECT_EQ(names(*p), kept) << c.text;
    }
}

TEST(ItemListFilterTest, WordFilterIgnoresLetterCase)
{
    EXPECT_TRUE(wordFilterMatches(u"Milk COCOA 1L"_s, wordFilterWords(u"cocoa milk"_s)));
    // Case is folded, digits are not: the Persian digit one is not the typed 1.
    EXPECT_FALSE(wordFilterMatches(u"Milk ۱L"_s, wordFilterWords(u"1l"_s)));
}

TEST_P(USearchKalaTest, NameFilterKeepsFilteringNamesAfterAHeaderClick)
{
    auto p = picker(F_kind::FK_FO);
    const int code = gridkit::columnOfKey(*p->activeGrid(), u"K_UserCode"_s);
    // A click on the code column's header changes the label, Filter_Cel and the writing direction
    // of the box, but the typed text is still matched against names, as the last line shows with a
    // word from a name.
    p->HeaderClick(code);
    EXPECT_EQ(p->Label1->text(), u"بارکد کالا :"_s);
    EXPECT_EQ(p->Filter_Cel, u"K.Barcode"_s);
    EXPECT_EQ(p->Ed_Filter->layoutDirection(), Qt::LeftToRight);
    p->Ed_Filter->setText(u"ساده"_s);
    EXPECT_EQ(names(*p), QStringList{u"شیر ساده"_s});
}

TEST_P(USearchKalaTest, IncrementalSearchMovesToTheFirstNameStartingWithTheTextAndFiltersNothing)
{
    auto p = picker(F_kind::FK_FO);
    p->Edit1->setText(u"کاکا"_s);
    // The item whose name has this text in the middle comes first by code and must not be chosen:
    // the search takes the beginning of a name, so کاکا leads to the name that starts with it.
    p->Edit1Change();
    EXPECT_EQ(list->fieldByName(u"K_Name1"_s).asString(), u"کاکائو شیر دار"_s);
    EXPECT_EQ(p->activeModel()->rowCount(), 4);
}

// The letter typed into an invoice or the till opens the picker with it; the picker's activation selects
// its search box's text, and the next letters typed replaced the first ("گ" then "ردو" searched "ردو").
// They now follow it, in the name box and in the filter box alike.
TEST_P(USearchKalaTest, TheLetterThatOpenedThePickerIsKeptWhenTheNextLettersAreTyped)
{
    const auto options = CoOptions;
    for (const quint8 option : {quint8(1), quint8(3)}) {
        SCOPED_TRACE(int(option));
        CoOptions.ItemSearchKind = option;
        auto p = picker(F_kind::FK_FO);
        p->SeedFirstTyped(u"ک"_s);
        p->show();
        p->FormActivate();
        QLineEdit* box = option == 1 ? p->Edit1 : p->Ed_Filter;
        EXPECT_EQ(box->text(), u"ک"_s);
        testsupport::typeKeys(box, u"اکا"_s);
        EXPECT_EQ(box->text(), u"کاکا"_s);
    }
    CoOptions = options;
}

// The option decides the box that gets the focus, the field to sort by and whether the filter
// panel starts open: 2 is the one that sorts by code, 0 the one that opens the panel.
TEST_P(USearchKalaTest, FirstFocusFollowsTheSearchKindOption)
{
    const struct {
        quint8 option;
        const char* focus;
        const char* sort;
        bool panelOpen;
    } cases[] = {{0, "CxGroup", "K_Name1", true},
                 {1, "Edit1", "K_Name1", false},
                 {2, "Edit2", "K_Code", false},
                 {3, "Ed_Filter", "K_Name1", false}};
    for (const auto& c : cases) {
        CoOptions.ItemSearchKind = c.option;
        auto p = picker(F_kind::FK_FO);
        // The picker has to be on screen, as isVisible is false for a child of a hidden window.
        p->show();
        p->FormActivate();
        EXPECT_EQ(p->focusWidget() ? p->focusWidget()->objectName() : QString(), QLatin1String(c.focus))
            << int(c.option);
        EXPECT_EQ(p->activeModel()->sortField(), QLatin1String(c.sort)) << int(c.option);
        EXPECT_EQ(p->RzSizePanel1->isVisible(), c.panelOpen) << int(c.option);
    }
}

TEST_P(USearchKalaTest, SortKeysOrderByCodeAndByName)
{
    auto p = picker(F_kind::FK_FO);
    p->handleKey(Qt::Key_1, Qt::ControlModifier, p->activeGrid());
    EXPECT_EQ(p->activeModel()->sortField(), u"K_Code"_s);
    const int code = gridkit::columnOfKey(*p->activeGrid(), u"K_Code"_s);
    EXPECT_EQ(p->activeModel()->index(0, code).data().toString(), u"10-001-00000001"_s);
    p->handleKey(Qt::Key_2, Qt::ControlModifier, p->activeGrid());
    EXPECT_EQ(p->activeModel()->sortField(), u"K_Name1"_s);
    // Names follow the Persian alphabet: پ before ش before ک (code points put پ after ش).
    const int name = gridkit::columnOfKey(*p->activeGrid(), u"K_Name1"_s);
    QStringList shown;
    for (int r = 0; r < p->activeModel()->rowCount(); ++r)
        shown << p->activeModel()->index(r, name).data().toString();
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.first(), u"پنير"_s);
    EXPECT_EQ(shown.last(), u"کاکائو شیر دار"_s);
    EXPECT_LT(shown.indexOf(u"شیر ساده"_s), shown.indexOf(u"شیر کاکائو کم چرب"_s));
}

TEST_P(USearchKalaTest, MaintenanceKeysWithoutTheirRightsSaySoAndOpenNothing)
{
    const struct {
        int key;
        TypeKalaForm right;
    } cases[] = {{Qt::Key_F2, TypeKalaForm::K_Create},
                 {Qt::Key_F3, TypeKalaForm::K_Delete},
                 {Qt::Key_F4, TypeKalaForm::K_Edit}};
    auto p = picker(F_kind::FK_FO);
    for (const auto& c : cases) {
        // Each round takes one right from a full set, so the refusal can be put down to that
        // right.
        grantGoodsRights();
        CurrentAccess.F_Kala.remove(c.right);
        // Only the message is answered: an entry dialog or a question would find no answer.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_TRUE(p->handleKey(c.key, {}, p->activeGrid()));
        EXPECT_EQ(texts(dialogs), QStringList{goods::noRightText()});
    }
    EXPECT_EQ(count(u"KalaId"_s), 4);
}

TEST_P(USearchKalaTest, ChoosingLeavesTheListOnTheChosenRowThroughTheRegistry)
{
    ScriptedDialogs dialogs;
    // PickGoods builds the picker and runs it; this lambda acts inside that run, which is when
    // FSearchKala points to the open picker. Its return value becomes the dialog's result.
    dialogs.answer([](QDialog& d) {
        auto& p = dynamic_cast<TFSearchKala&>(d);
        EXPECT_EQ(goods::FSearchKala, &p);
        // The typed character seeded the name search.
        EXPECT_EQ(p.Edit1->text(), u"ک"_s);
        p.setResult(0);
        p.Choose();
        return p.result();
    });
    GoodsPickRequest request;
    request.kind = F_kind::FK_FO;
    request.list = list;
    request.firstTyped = u"ک"_s;
    const GoodsPickAnswer answer = PickGoods(request);
    EXPECT_TRUE(answer.chosen());
    // The first letter moved the list to the name that starts with it, and the chosen row stays
    // current in the shared list after the picker is gone. That is how the caller gets the item.
    EXPECT_EQ(list->fieldByName(u"K_Name1"_s).asString(), u"کاکائو شیر دار"_s);
    EXPECT_EQ(answer.recNo, list->recNo());
    EXPECT_EQ(goods::FSearchKala, nullptr);
}

TEST_P(USearchKalaTest, ChoosingOnAnEmptyListSaysSoAndCancels)
{
    // No Inventory row belongs to warehouse 999, so the reopened list is empty.
    lists->chooseWarehouse(list, u"999"_s);
    lists->setVisibilityUser(list, u"ALL"_s);
    lists->openList(list);
    ASSERT_TRUE(list->isEmpty());
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& p = dynamic_cast<TFSearchKala&>(d);
        p.handleKey(Qt::Key_Return, {}, p.activeGrid()); // Enter in the grid
        return p.result();
    });
    // Queued second, because the picker itself takes the first answer and the message opens while
    // that answer is running.
    dialogs.answer(MrOk);
    GoodsPickRequest request;
    request.list = list;
    const GoodsPickAnswer answer = PickGoods(request);
    EXPECT_FALSE(answer.chosen());
    EXPECT_EQ(answer.recNo, 0);
    // The message is answered inside the picker, so it is recorded first.
    EXPECT_EQ(texts(dialogs).value(0), goods::kEmptyListText);
}

TEST_P(USearchKalaTest, WithoutAPickerTheCallSaysNotAvailable)
{
    GoodsPickerHook.withdraw();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    GoodsPickRequest request;
    request.list = list;
    const GoodsPickAnswer answer = PickGoods(request);
    // available tells a picker that is not registered from one that was closed without a choice;
    // chosen() is false in both cases.
    EXPECT_FALSE(answer.available);
    EXPECT_FALSE(answer.chosen());
    EXPECT_EQ(lastText(dialogs), FunctionNotAvailableText());
}

TEST_P(USearchKalaTest, AltKeysOpenThePanelAndSelectOneComparison)
{
    auto p = picker(F_kind::FK_FO);
    const struct {
        int key;
        QRadioButton* TFSearchKala::*selected;
    } cases[] = {{Qt::Key_Period, &TFSearchKala::Rz_S},
                 {Qt::Key_Comma, &TFSearchKala::RZ_B},
                 {Qt::Key_Equal, &TFSearchKala::Rz_E}};
    for (const auto& c : cases) {
        // The panel must be closed when a round starts: at first the search option leaves it so,
        // later the Ctrl+F that ends the round before.
        ASSERT_TRUE(p->RzSizePanel1->isHidden());
        EXPECT_TRUE(p->handleKey(c.key, Qt::AltModifier, p->activeGrid()));
        EXPECT_FALSE(p->RzSizePanel1->isHidden());
        for (QRadioButton* b : {p->RZ_B, p->Rz_E, p->Rz_S})
            EXPECT_EQ(b->isChecked(), b == p.get()->*c.selected) << c.key;
        p->handleKey(Qt::Key_F, Qt::ControlModifier, p->activeGrid()); // Ctrl+F collapses it again
    }
    p->SB_DelClick(); // F5 clears the three buttons
    for (QRadioButton* b : {p->RZ_B, p->Rz_E, p->Rz_S})
        EXPECT_FALSE(b->isChecked());
}

TEST_P(USearchKalaTest, AltKeysActByTheirPlaceUnderThePersianLayout)
{
    auto p = picker(F_kind::FK_FO);
    ASSERT_TRUE(p->RzSizePanel1->isHidden());
    // Alt with the key that gives "م" under the Persian layout is Alt+L: the panel opens on the stock box.
    QKeyEvent alt(QEvent::KeyPress, 0x0645, Qt::AltModifier, u"م"_s);
    // The event is sent to the search box and not through handleKey, so the translation of the key
    // by its place is tested too. The key code here is 0x0645, the letter م itself, and not
    // Qt::Key_L.
    QCoreApplication::sendEvent(p->Edit1, &alt);
    EXPECT_FALSE(p->RzSizePanel1->isHidden());
    // Without Alt the letter is typed as it is.
    QKeyEvent plain(QEvent::KeyPress, 0x0645, Qt::NoModifier, u"م"_s);
    QCoreApplication::sendEvent(p->Edit1, &plain);
    EXPECT_EQ(p->Edit1->text(), u"م"_s);
}

TEST_P(USearchKalaTest, PricesShowAsAmounts)
{
    year->exec(uR"sql(
        UPDATE Inventory SET L_P_Forosh = 1250000
        WHERE K_Code = '11-003-00000003')sql"_s);
    // The list holds rows read before the update, so it is closed and read again.
    list->close();
    lists->openList(list);
    auto p = picker(F_kind::FK_FO);
    ASSERT_TRUE(list->locate(u"K_Code"_s, u"11-003-00000003"_s));
    goods::PickerModel* m = p->activeModel();
    // recNo counts from 1 and the model's source rows from 0; viewRow then gives the row where the
    // picker's order puts it.
    const int row = m->viewRow(list->recNo() - 1);
    const int col = gridkit::columnOfKey(*p->activeGrid(), u"L_P_Forosh"_s);
    // 1250000 ten-thousandths are 125 units, and the cell must show the grouped amount, not the
    // raw number.
    EXPECT_EQ(m->index(row, col).data().toString(), Currency::fromUnits(125).formatGrouped());
}

TEST_P(USearchKalaTest, CounterSaleEditionsKeepTheirOwnLayoutFile)
{
    auto p = picker(F_kind::FK_FO);
    EditionName = u"Tillery"_s;
    // layoutFile reads EditionName at each call, so one picker serves both checks: the
    // counter-sale edition has an extra R before the grid's name.
    EXPECT_TRUE(p->layoutFile().endsWith(u"/FSearchKalaRG_Factor.ini"_s));
    EditionName = u"orvantis"_s;
    EXPECT_TRUE(p->layoutFile().endsWith(u"/FSearchKalaG_Factor.ini"_s));
}

TEST_P(USearchKalaTest, InvoicePageScreenshot)
{
    if (GetParam() != EngineKind::Sqlite)
        GTEST_SKIP() << "one picture is enough";
    auto p = picker(F_kind::FK_FO);
    p->show();
    p->FormActivate();
    const QString file = QCoreApplication::applicationDirPath() + u"/../picker-invoice.png"_s;
    ASSERT_TRUE(testsupport::savePicture(*p, file));
}

OUTLET_ON_FORM_ENGINES(USearchKalaTest);

} // namespace
