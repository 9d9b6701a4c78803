/*
 * Shows goods reports behind a tree of entries: lists by expiry, maker, group, section and model,
 * and running stock cards for an item, a model and colour, or a batch. One table of entries drives
 * it all: the form makes a page the first time its entry is chosen, and the entry decides the
 * page's boxes, columns, query, templates and chart. A list page turns its boxes into parameters
 * of one database function, while a card page asks for a subject, calls a procedure for the totals
 * and a function for the movements. TEST_MOD marks shown rows as out of date after a filter
 * changes. Printing sends the rows on screen.
 */
#include "URepKalaVarious.h"

#include "StockReportBoxes.h"
#include "TradeBalance.h"
#include "URepKardexKala.h"
#include "URepStockLists.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using K = gridkit::ReportRows::Kind;
using Columns = QVector<gridkit::ReportRows::Column>;

// Both flags matter only together: without the batch columns the userCode flag is ignored and the
// plain K_Code set comes back. So (true, true) gives K_UserCode with batches, (true, false) K_Code
// with batches, and (false, false) K_Code without them. The sets are function statics, so the
// returned reference stays valid.
const Columns& expiryColumns(bool batch, bool userCode)
{
    static const Columns withBatch{
        {u"Mojodi"_s, u"موجودي"_s, K::Quantity},        {u"Exp_ShDate"_s, u"شمسي"_s, K::Code},
        {u"Exp_Date"_s, u"ميلادي"_s, K::GregorianDate}, {u"Manu_ShDate"_s, u"تاريخ توليد"_s, K::Code},
        {u"BatchNo"_s, u"شماره بچ"_s, K::Code},         {u"A_Name"_s, u"نام انبار"_s, K::Text},
        {u"K_Name1"_s, u"نام کالا"_s, K::Text},         {u"K_UserCode"_s, u"کد کالا"_s, K::Code}};
    static const Columns withoutBatch{
        {u"Mojodi"_s, u"موجودي"_s, K::Quantity},        {u"Exp_ShDate"_s, u"شمسي"_s, K::Code},
        {u"Exp_Date"_s, u"ميلادي"_s, K::GregorianDate}, {u"A_Name"_s, u"نام انبار"_s, K::Text},
        {u"K_Name1"_s, u"نام کالا"_s, K::Text},         {u"K_Code"_s, u"کد کالا"_s, K::Code}};
    // Copies withBatch and replaces its last column, so the item code has to stay last in
    // withBatch. It also has to be declared after withBatch, because the copy is made when control
    // first passes here.
    static const Columns withBatchCode = [] {
        Columns c = withBatch;
        c.last() = {u"K_Code"_s, u"کد کالا"_s, K::Code};
        return c;
    }();
    return !batch ? withoutBatch : userCode ? withBatch : withBatchCode;
}

const Columns kBare{{u"Barcode"_s, u"بارکد"_s, K::Code},
                    {u"K_Name1"_s, u"نام کالا"_s, K::Text},
                    {u"K_UserCode"_s, u"کد کالا"_s, K::Code}};

// The packages argument is the key of a column the database function does not deliver.
// TGoodsListPage::computeRows looks for GNuBox or INuBox in the grid and appends the values under
// the same name, so a new key here needs adding to the loops there and in the constructor.
// K_NuInBox, the pieces per package, is carried for that calculation and hidden in the grid.
Columns stockColumns(const QString& packages)
{
    return {{packages, u"تعداد در بسته"_s, K::Quantity}, {u"All_Inventory"_s, u"موجودي"_s, K::Quantity},
            {u"Barcode"_s, u"بارکد"_s, K::Code},         {u"K_Name1"_s, u"نام کالا"_s, K::Text},
            {u"K_UserCode"_s, u"کد کالا"_s, K::Code},    {u"K_NuInBox"_s, u"تعداد در بسته"_s, K::Quantity}};
}

// Shared by the three cards. Mandeh, the balance, is not among the columns copied from the
// database in TGoodsCardPage::computeRows; fillRunningBalance is given that name to fill. The
// document number columns double as links: View_Cell picks the document to open from the key of
// the clicked column.
const Columns kCard{{u"Mandeh"_s, u"مانده"_s, K::Quantity}, {u"Khoroji"_s, u"خروجي"_s, K::Quantity},
                    {u"Vorodi"_s, u"ورودي"_s, K::Quantity}, {u"Note"_s, u"شرح قبض انبار"_s, K::Text},
                    {u"ShDate"_s, u"تاريخ قبض"_s, K::Code}, {u"NubFO"_s, u"ب فروش"_s, K::Integer},
                    {u"NuBKH"_s, u"ب خريد"_s, K::Integer},  {u"NuFO"_s, u"فروش"_s, K::Integer},
                    {u"NuKH"_s, u"خريد"_s, K::Integer},     {u"NuGhabz"_s, u"قبض"_s, K::Integer}};

// The order of the entries is a rule, not a matter of taste: goodsListEntry uses the id's number
// as the index, so each entry has to stand at the position of its GoodsListId. The second value is
// the index of the heading in GoodsListGroups. An empty list name makes the entry a card page, an
// empty chart name means no chart, and an empty sum field means no quantity total.
QVector<GoodsListEntry> makeEntries()
{
    using G = GoodsListId;
    const Columns makerWarehouse{
        {u"Mojodi"_s, u"موجودي"_s, K::Quantity}, {u"Barcode"_s, u"بارکد"_s, K::Code},
        {u"K_Name1"_s, u"نام کالا"_s, K::Text},  {u"K_UserCode"_s, u"کد کالا"_s, K::Code},
        {u"A_Name"_s, u"نام انبار"_s, K::Text},  {u"A_Code"_s, u"کد انبار"_s, K::Code}};
    const Columns makerOne{{u"Mojodi"_s, u"موجودي"_s, K::Quantity},
                           {u"Barcode"_s, u"بارکد"_s, K::Code},
                           {u"K_Name1"_s, u"نام کالا"_s, K::Text},
                           {u"K_UserCode"_s, u"کد کالا"_s, K::Code}};
    const Columns makerTotal{{u"All_Inventory"_s, u"کل موجودي"_s, K::Quantity},
                             {u"Barcode"_s, u"بارکد"_s, K::Code},
                             {u"K_Name1"_s, u"نام کالا"_s, K::Text},
                             {u"K_UserCode"_s, u"کد کالا"_s, K::Code}};
    const Columns models{{u"All_Mojodi"_s, u"موجودي"_s, K::Quantity},
                         {u"M_Name"_s, u"نام طرح"_s, K::Text},
                         {u"M_Code"_s, u"کد طرح"_s, K::Code},
                         {u"K_Name1"_s, u"نام کالا"_s, K::Text},
                         {u"K_UserCode"_s, u"کد کالا"_s, K::Code}};
    return {
        {G::ExpOnDate,
         0,
         u"در تاريخ انقضاي خاص"_s,
         u"PAGE_KHAS"_s,
         u"ليست کالاها در يک تاريخ انقضاي خاص"_s,
         u"ExpOnDate"_s,
         GLB_Date | GLB_Warehouse,
         expiryColumns(true, true),
         u"Grid_Date_KHas"_s,
         u"RepExp_KHas"_s,
         u"exp"_s,
         {},
         {},
         u"Mojodi"_s},
        {G::ExpPast,
         0,
         u"تاريخ انقضاي گذشته"_s,
         u"PAGE_LAST"_s,
         u"ليست کالاهايي که تاريخ انقضاي آنها گذشته "_s,
         u"ExpPast"_s,
         GLB_Warehouse,
         expiryColumns(false, false),
         u"Grid_Date_Last"_s,
         u"RepExp_Last"_s,
         u"exp"_s,
         {},
         {},
         u"Mojodi"_s},
        {G::ExpNear,
         0,
         u"تاريخ انقضاي نزديک"_s,
         u"PAGE_NEAR"_s,
         u"ليست کالاها تا چند روز آينده"_s,
         u"ExpNear"_s,
         GLB_Days | GLB_Warehouse,
         expiryColumns(true, false),
         u"Grid_Date_Near"_s,
         u"RepExp_Near"_s,
         u"exp"_s,
         {},
         {},
         u"Mojodi"_s},
        {G::ExpInStock,
         0,
         u"تاريخ انقضاهاي موجود"_s,
         u"PAGE_MOJOD"_s,
         u"ليست کالاهاي موجود "_s,
         u"ExpInStock"_s,
         GLB_Item | GLB_Warehouse,
         expiryColumns(true, false),
         u"Grid_Date_Mojod"_s,
         u"RepExp_Mojod"_s,
         u"Emojodi"_s,
         {},
         {},
         u"Mojodi"_s},
        {G::MakerGoods,
         1,
         u"ليست کالاهاي سازنده خاص"_s,
         u"PAGE_SAZANDE_ONE"_s,
         u"ليست تمامي کالاهاي يک سارنده خاص"_s,
         u"MakerGoods"_s,
         GLB_Maker,
         kBare,
         u"Grid_SAZANDE"_s,
         u"RepSaz_One"_s,
         u"Sazandeh"_s,
         u"Sazname"_s,
         {},
         {}},
        {G::MakerStock,
         1,
         u"يک سازنده با موجودي کالاها"_s,
         u"PAGE_ONE_ANBAR"_s,
         u"ليست تمامي کالاها با موجودي در تمام انبارها "_s,
         u"MakerStock"_s,
         GLB_Maker,
         makerTotal,
         u"Grid_ONE_ANBAR"_s,
         u"RepSaz_One_Anbar"_s,
         u"Sazandeh"_s,
         u"Sazname"_s,
         {},
         u"All_Inventory"_s},
        {G::MakerByWarehouse, 1, u"يک سازنده با موجودي در هر انبار"_s, u"PAGE_ONE_ONE"_s,
         u"ليست تمامي کالاها با موجودي در هر انبارها "_s, u"MakerByWarehouse"_s, GLB_Maker, makerWarehouse,
         u"Grid_One_One"_s, u"RepSaz_One_One"_s, u"Sazandeh"_s, u"Sazname"_s, u"CH_SazOne_One.fr3"_s,
         u"Mojodi"_s},
        {G::MakerInWarehouse, 1, u"يک سازنده با موجودي در يک انبار"_s, u"PAGE_ALL_ANBAR"_s,
         u"ليست تمامي کالاها با موجودي در هر انبار از يک سازنده "_s, u"MakerInWarehouse"_s,
         GLB_Maker | GLB_Warehouse | GLB_WarehouseNeeded, makerOne, u"Grid_All_Anbar"_s,
         u"RepSaz_All_Anbar"_s, u"Sazandeh"_s, u"Sazname"_s, u"CH_Saz_AllAnbar.fr3"_s, u"Mojodi"_s},
        {G::GroupGoods,
         2,
         u"يک گروه خاص"_s,
         u"PAGE_G_KHAS"_s,
         u"ليست کالاها در يک گروه خاص"_s,
         u"GroupGoods"_s,
         GLB_Group,
         kBare,
         u"Grid_G_KHas"_s,
         u"RepGro_KHas"_s,
         u"GRo_KHas"_s,
         u"Name"_s,
         {},
         {}},
        {G::GroupStock, 2, u"يک گروه خاص با موجودي کالا"_s, u"PAGE_G_MOJODY"_s,
         u"ليست کالاها با موجودي در يک گروه خاص "_s, u"GroupStock"_s, GLB_Group, stockColumns(u"GNuBox"_s),
         u"Grid_G_Mojod"_s, u"RepGro_Mojodi"_s, u"gro_Mojodi"_s, u"name"_s, u"Ch_GroMojodi.fr3"_s,
         u"All_Inventory"_s},
        {G::SectionGoods,
         3,
         u"يک بخش خاص"_s,
         u"PAGE_I_KHAS"_s,
         u"ليست کالاها در يک بخش خاص"_s,
         u"SectionGoods"_s,
         GLB_Group | GLB_Section,
         kBare,
         u"Grid_I_KHAS"_s,
         u"Rep_Item_khas"_s,
         u"Item_Khas"_s,
         u"Name"_s,
         {},
         {}},
        {G::SectionStock, 3, u"يک بخش خاص با موجودي کالاها"_s, u"PAGE_I_MOJODY"_s,
         u"ليست کالاها با موجودي در يک بخش خاص "_s, u"SectionStock"_s, GLB_Group | GLB_Section,
         stockColumns(u"INuBox"_s), u"Grid_I_MOJODY"_s, u"Rep_Item_Mojodi"_s, u"Item_Mojod"_s, u"Name"_s,
         u"Ch_ItemMojodi.fr3"_s, u"All_Inventory"_s},
        {G::MakerModels,
         4,
         u"کل طرحهاي يک سازنده خاص"_s,
         u"PAGE_M_C_KHAS"_s,
         u"ليست تمامي طرحهاي مربوط به يک سازنده"_s,
         u"MakerModels"_s,
         GLB_Maker,
         models,
         u"Grid_M_C_KHas"_s,
         u"Rep_M_C_KHas"_s,
         u"Model"_s,
         u"Name"_s,
         {},
         u"All_Mojodi"_s},
        {G::ItemCard,
         5,
         u"كاردكس كالا"_s,
         u"Tb_KKala"_s,
         u"كاردكس كالا در تمامي انبارها"_s,
         {},
         0,
         kCard,
         u"cxGrid1"_s,
         u"RepKardex_Kala"_s,
         u"Kardex"_s,
         {},
         {},
         {}},
        {G::ModelCard,
         5,
         u"كاردكس طرح و رنگ كالا"_s,
         u"Tb_TKala"_s,
         u"كاردكس طرح و رنگ كالا در تمامي انبارها"_s,
         {},
         0,
         kCard,
         u"cxGrid3_K"_s,
         u"RepKardex_ModelColor"_s,
         u"KardexModel"_s,
         {},
         {},
         {}},
        {G::BatchCard,
         5,
         u"كاردكس تاريخ انقضا كالا"_s,
         u"Tb_EKala"_s,
         u"كاردكس تاريخ انقضاي كالا در تمامي انبارها"_s,
         {},
         0,
         kCard,
         u"cxGrid4"_s,
         u"RepKardex_Kala_Exp"_s,
         u"EXPKardex"_s,
         {},
         {},
         {}},
    };
}

// Translates an entry into what the common report frame needs. It runs in the pages' initializer
// lists, before the page's own members exist, so it may depend on the entry alone.
TradeReportSpec pageSpec(const GoodsListEntry& e)
{
    TradeReportSpec spec;
    spec.formName = u"FRep_KalaVaroius"_s;
    spec.caption = e.title.trimmed();
    spec.exportName = e.title.trimmed();
    spec.dateOptions = reports::ReportOptions::Inventory;
    spec.columns = e.columns;
    // The pages without a stock figure, such as MakerGoods, leave the sum empty and so get no
    // total.
    if (!e.sum.isEmpty())
        spec.quantitySums = {e.sum};
    // The cards have no list name, since they do not read GoodsListRows. That same emptiness makes
    // chooseEntry build a TGoodsCardPage, so the two tests have to agree.
    const bool card = e.list.isEmpty();
    spec.countField = card ? QString() : u"K_Name1"_s;
    spec.previewField = QString();
    spec.searchField = card ? u"Note"_s : u"K_Name1"_s;
    spec.partyChoice = false;
    // ItemCard has no box flags at all (its boxes value is 0), so it is named here to get the
    // frame's item chooser. ModelCard and BatchCard do without it, as they pick their subject from
    // the goods tree.
    spec.itemChoice = (e.boxes & GLB_Item) || e.id == GoodsListId::ItemCard;
    spec.goods = e.id == GoodsListId::ItemCard ? TradeGoodsList::ActiveGoods : TradeGoodsList::ExpiryGoods;
    // Choosing from an empty list says no goods are defined and leaves the panel open.
    spec.noGoodsRefusal = NoGoodsDefinedText();
    spec.noGoodsKeepsPanel = true;
    if (e.boxes & GLB_Date)
        spec.singleDateRefusal = u"لطفاً يک تاريخ منطقي وارد نماييد"_s;
    return spec;
}

QString codeKind()
{
    // Falls back to "AC" when the data module or its item lists do not exist, so a page can still
    // compute without them.
    return FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s;
}

QString nameKind()
{
    // As with the code kind, "KN" stands in when there are no item lists to ask.
    return FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaName : u"KN"_s;
}

// The Gregorian day as the program writes dates (its own format, whatever the machine's locale: "29 Dec
// 2026" in English beside Persian texts is what the locale gave), for the boxes and the templates alike.
QString shortDateText(const QDate& d)
{
    return d.toString(u"yyyy/MM/dd"_s);
}

// The frame's date boxes of a page that reads no dates: hidden, filled so the frame's check passes.
void hideFrameDates(TTradeReportFrame& f, bool keepTo)
{
    // The labels are found by their exact caption, including the space before the colon. A caption
    // changed in the frame would leave its label visible beside a hidden box.
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->text() == u"از تاريخ :" || (!keepTo && l->text() == u"تا تاريخ :"))
            l->hide();
    f.AzEdit->hide();
    // A hidden box still needs a valid date, because the user could not correct a refusal about a
    // box that is not on screen.
    f.AzEdit->setText(DateToSolarStr(QDate::currentDate()));
    // With keepTo the to-date box and its label stay in view, because the ExpOnDate page uses that
    // box as its own date box.
    if (!keepTo) {
        f.TaEdit->hide();
        f.TaEdit->setText(f.AzEdit->text());
    }
}

// Enter in a box moves to the next one (a combo box's list dropped down), or presses the compute button.
class EnterMoves : public QObject
{
public:
    using QObject::QObject;
    // A box has one successor: adding the same box again replaces the target. The widgets are not
    // owned here.
    void add(QWidget* from, QWidget* to)
    {
        m_next.insert(from, to);
        from->installEventFilter(this);
    }
    // Returns true after moving the focus, which swallows the key so that the box does not handle
    // Enter as well. Other keys, and boxes without a successor, return false and go their normal
    // way.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main Enter key and Key_Enter the one on the numeric keypad, so both
        // are needed.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // The cast holds because add() is the one place that installs this filter, and it takes
        // widgets. An unknown widget yields null.
        QWidget* to = m_next.value(static_cast<QWidget*>(watched));
        if (!to)
            return false;
        to->setFocus();
        // A disabled list stays closed: Section, for example, can be disabled when Enter leaves
        // Group.
        if (auto* box = qobject_cast<QComboBox*>(to); box && box->isEnabled())
            box->showPopup();
        return true;
    }

private:
    QHash<QWidget*, QWidget*> m_next;
};

// What every page of the form sets on its frame: its name, its layout store, no preview and no item removal.
void preparePage(TTradeReportFrame& page, const GoodsListEntry& entry)
{
    // The object name and the layout suffix come from the entry, so pages built from the same
    // class stay distinguishable and keep separate grid layouts. The suffix has to be set before
    // restoreLayout, which chooseEntry calls after the page is built.
    page.setObjectName(entry.page);
    page.setLayoutSuffix(entry.layout);
    page.CheckPreview->hide();
    page.SB_DelK->hide();
}

QLabel* subjectLabel(QWidget* parent, int width)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(width);
    return label;
}

} // namespace

const QVector<GoodsListEntry>& GoodsListEntries()
{
    // Built on the first call and kept until the program ends, so references to entries remain
    // valid. No caller may run makeEntries again and expect the same addresses.
    static const QVector<GoodsListEntry> entries = makeEntries();
    return entries;
}

const GoodsListEntry& goodsListEntry(GoodsListId id)
{
    // There is no range check and no search: the id is the position in makeEntries. With ExpOnDate
    // first, its number has to be 0, ExpPast's 1, and so on.
    return GoodsListEntries()[int(id)];
}

QStringList GoodsListGroups()
{
    // The position of a heading is the group number used in the entries: 0 expiry, 1 makers, 2
    // groups, 3 sections, 4 models, 5 cards. Moving a heading moves its entries under another
    // title, and the chart code tests the numbers 1, 2 and 3 directly.
    return {u"گزارشات تاريخ انقضاء"_s, u"گزارشات سازند گان کالا"_s, u"گزارشات گروه کالاها"_s,
            u"گزارشات بخش کالاها"_s,   u"گزارشات طرح و رنگ کالا"_s, u"گزارش كاردكس جامع كالا "_s};
}

QString St_Items(const QString& St_Code)
{
    // Section codes are five characters; a shorter one is answered as it stands.
    if (St_Code.size() < 5)
        return St_Code;
    // "01002" becomes "01-002". Characters after the fifth are dropped, so "0100299" gives the
    // same text.
    return St_Code.left(2) + u'-' + St_Code.mid(2, 3);
}

// ---------------------------------------------------------------------------------------------------------
// The list pages

TGoodsListPage::TGoodsListPage(TMSConnection* connection, const QString& userCode,
                               const GoodsListEntry& entry, QWidget* owner)
    : TTradeReportFrame(connection, userCode, pageSpec(entry), owner), m_entry(entry)
{
    // The base constructor has already built the frame from pageSpec, so its boxes and buttons
    // exist here. The code below adds the boxes the entry's flags ask for. The others stay null,
    // and the rest of the class tests those pointers instead of repeating the flags.
    preparePage(*this, entry);
    // The page's own boxes in a row above the grid, the first at the right.
    auto* strip = new QHBoxLayout;
    // Asking for the index of Levels, rather than using a fixed number, keeps the row directly
    // above the grid whatever the frame has put before it.
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), strip);
    engine::Connection& db = connection->engineConnection();
    // Given to the boxes' change signals. It leaves the old rows on screen and merely marks them,
    // so that PrintChart, for one, computes again before it uses them.
    const auto stale = [this] { TEST_MOD = true; };
    if (has(GLB_Date)) {
        hideFrameDates(*this, true);
        // DarDate is the frame's own to-date box under another name, not a new one, so setting its
        // text also sets the date the frame sees.
        DarDate = TaEdit;
        DarDate->setObjectName(u"DarDate"_s);
        DarDate->setLayoutDirection(Qt::LeftToRight);
        cxDateEdit1 = new QDateEdit(this);
        cxDateEdit1->setObjectName(u"cxDateEdit1"_s);
        cxDateEdit1->setCalendarPopup(true);
        cxDateEdit1->setDisplayFormat(u"yyyy/MM/dd"_s);
        cxDateEdit1->setLayoutDirection(Qt::LeftToRight);
        strip->addWidget(new QLabel(u"تاريخ ميلادي :"_s, this));
        strip->addWidget(cxDateEdit1);
        // The two boxes follow each other; an invalid Solar text is refused at once.
        connect(DarDate, &QLineEdit::editingFinished, this, [this] {
            const QString t = DarDate->text().trimmed();
            if (IsValidSolarDate(t)) {
                // Without the blocker, setting the Gregorian box would fire dateChanged, whose
                // handler writes back into DarDate, the box the user has just finished editing.
                const QSignalBlocker quiet(cxDateEdit1);
                cxDateEdit1->setDate(SolarStrToDate(t).date());
            } else {
                ShowInfoAndFocus(u"لطفاً يک تاريخ منطقي وارد نماييد"_s, DarDate);
            }
        });
        connect(DarDate, &QLineEdit::textChanged, this, stale);
        // The other direction needs no blocker: setText does not emit editingFinished, so the
        // handler above is not entered and the two boxes cannot chase each other.
        connect(cxDateEdit1, &QDateEdit::dateChanged, this, [this](const QDate& d) {
            DarDate->setText(DateToSolarStr(d));
            TEST_MOD = true;
        });
    } else {
        // Pages without a date box hide both frame dates and hold today in them, so neither is a
        // filter the user can see or change.
        hideFrameDates(*this, false);
    }
    if (has(GLB_Days)) {
        T_ROZ = new QSpinBox(this);
        T_ROZ->setObjectName(u"T_ROZ"_s);
        // The box accepts 0, but checkFilters refuses it with a message, so the least number of
        // days that computes is 1. The upper end is about a hundred years.
        T_ROZ->setRange(0, 36500);
        T_ROZ->setValue(1);
        strip->addWidget(new QLabel(u"تعداد روز آينده :"_s, this));
        strip->addWidget(T_ROZ);
        connect(T_ROZ, &QSpinBox::valueChanged, this, stale);
    }
    // These two boxes are read-only and show today in both calendars. They are not filters:
    // computeRows takes the current date itself. preparePrint does use the Solar one as the date
    // memo of the ExpPast sheet.
    if (m_entry.id == GoodsListId::ExpPast || m_entry.id == GoodsListId::ExpNear) {
        cxMaskEdit1 = new QLineEdit(this);
        cxMaskEdit2 = new QLineEdit(this);
        for (QLineEdit* box : {cxMaskEdit1, cxMaskEdit2}) {
            box->setReadOnly(true);
            box->setLayoutDirection(Qt::LeftToRight);
            box->setFixedWidth(90);
        }
        strip->addWidget(new QLabel(u"تاريخ شمسي امروز:"_s, this));
        strip->addWidget(cxMaskEdit1);
        strip->addWidget(new QLabel(u"تاريخ ميلادي امروز:"_s, this));
        strip->addWidget(cxMaskEdit2);
    }
    // The item's code and name are shown in the frame's own labels. Their emptiness is what
    // checkFilters takes as "no item chosen".
    if (has(GLB_Item)) {
        L_CODE = Label11;
        L_NAME = Label9;
        connect(Pkala, &TradeItemPanel::chosen, this, stale);
    }
    if (has(GLB_Maker)) {
        Maker = addChoiceBox(this, strip, u"نام سازنده:"_s);
        loadMakerChoices(Maker, db);
    }
    if (has(GLB_Group)) {
        Group = addChoiceBox(this, strip, u"نام گروه :"_s);
        loadGroupChoices(Group, db);
    }
    // Needs the Group box made just above: an entry with GLB_Section must carry GLB_Group too, as
    // both section entries do, or followGroup would be handed a null box.
    if (has(GLB_Section)) {
        Section = addChoiceBox(this, strip, u"نام بخش :"_s);
        followGroup(Group, Section, BtnCompute, connection, stale);
    }
    if (has(GLB_Warehouse)) {
        Warehouse = addChoiceBox(this, strip, u"نام انبار:"_s);
        loadWarehouseChoices(Warehouse, db, userCode);
    }
    // The loop passes over boxes this page does not have. Connecting after the lists are loaded
    // keeps the loading itself from firing the handler.
    for (QComboBox* box : {Maker, Group, Section, Warehouse})
        if (box)
            connect(box, &QComboBox::currentIndexChanged, this, stale);
    strip->addStretch();
    // Enter walks the boxes in their order to the compute button.
    auto* enter = new EnterMoves(this);
    // Links each existing box to the next one and skips the null ones. SectionStock gets Group,
    // Section, compute button; ExpNear gets T_ROZ, Warehouse, compute button. The date box is not
    // part of the chain.
    QWidget* previous = nullptr;
    for (QWidget* w :
         {static_cast<QWidget*>(T_ROZ), static_cast<QWidget*>(Maker), static_cast<QWidget*>(Group),
          static_cast<QWidget*>(Section), static_cast<QWidget*>(Warehouse)}) {
        if (!w)
            continue;
        if (previous)
            enter->add(previous, w);
        previous = w;
    }
    if (previous)
        enter->add(previous, BtnCompute);
    if (L_CODE)
        onDoubleClicks({L_CODE, L_NAME}, [this] { Select_Kala(); });

    // Package counts only where the company counts packages; the pieces per package and the warehouse
    // code stay hidden.
    for (const char* packages : {"GNuBox", "INuBox"})
        if (const int c = gridkit::columnOfKey(*cxGrid1, QLatin1String(packages)); c >= 0)
            cxGrid1->setColumnHidden(c, !CoOptions.P_WithR2);
    // columnOfKey gives a negative number on pages without the column, so the loop can run for
    // each entry. The columns are hidden rather than left out, so their values are still in the
    // rows.
    for (const char* hidden : {"K_NuInBox", "A_Code"})
        if (const int c = gridkit::columnOfKey(*cxGrid1, QLatin1String(hidden)); c >= 0)
            cxGrid1->setColumnHidden(c, true);

    // Every page of groups 1 to 3 gets the action, even one without a chart of its own, because
    // the group and section pages pass the command on to their stock page. It stays invisible
    // until chooseEntry has opened an entry with a chart. Without a print menu no action is made,
    // so users of ChartAction test it for null.
    if (!m_entry.chart.isEmpty() || m_entry.group == 2 || m_entry.group == 3 || m_entry.group == 1)
        if (QMenu* menu = BtnPrint->menu()) {
            ChartAction = menu->addAction(u"شكل نموداري گزارش"_s);
            ChartAction->setVisible(false);
        }
    // Has to come last, since it fills whichever boxes were created above.
    reset();
}

// Puts the page back to its starting state: no rows, first choices, today's date. It runs at the
// end of the constructor and again whenever the entry is chosen from the tree, so filters from an
// earlier visit do not survive.
void TGoodsListPage::reset()
{
    TEST_MOD = true;
    rows().clear();
    // The totals are recomputed after the rows are cleared, or the footer would go on showing the
    // sums of rows that are gone.
    Footer->recompute();
    // Section is not in this list because followGroup ties its choices to Group.
    for (QComboBox* box : {Maker, Group, Warehouse})
        if (box)
            box->setCurrentIndex(0);
    if (DarDate) {
        DarDate->setText(DateToSolarStr(QDate::currentDate()));
        // DarDate has just been given the same day, so the change handler, which would write it a
        // second time, is kept quiet.
        const QSignalBlocker quiet(cxDateEdit1);
        cxDateEdit1->setDate(QDate::currentDate());
    }
    if (T_ROZ)
        T_ROZ->setValue(1);
    // The two boxes are created together, so one test covers both.
    if (cxMaskEdit1) {
        cxMaskEdit1->setText(DateToSolarStr(QDate::currentDate()));
        cxMaskEdit2->setText(shortDateText(QDate::currentDate()));
    }
    if (L_CODE) {
        L_CODE->clear();
        L_NAME->clear();
    }
    TEST_MOD = true;
}

// Goes from the narrowest box to the widest. A section page has a Group box as well, and asking
// Group first would print the group's name where the section's belongs. Pages without any of the
// three give an empty text.
QString TGoodsListPage::chosenName() const
{
    if (Section)
        return Section->currentText();
    if (Group)
        return Group->currentText();
    if (Maker)
        return Maker->currentText();
    return {};
}

// Stops at the first missing filter, so the user sees one message at a time and the focus lands on
// the box it speaks of. computeRows relies on these checks and inserts the required codes without
// testing them again.
bool TGoodsListPage::checkFilters()
{
    if (T_ROZ && T_ROZ->value() <= 0) {
        ShowInfoAndFocus(u"تعداد روز آينده را وارد کنيد"_s, T_ROZ);
        return false;
    }
    // Opens the item chooser at once, but this computation still ends here: false is returned
    // whatever happens in the chooser.
    if (L_CODE && L_CODE->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"کالاي مورد نظر را انتخاب کنيد"_s);
        Select_Kala();
        return false;
    }
    if (Maker && chosenCode(Maker).isEmpty()) {
        ShowInfoAndFocus(u"نام سازنده مورد نظر را وارد کنيد"_s, Maker);
        return false;
    }
    // The warehouse is compulsory only where the entry says so, as MakerInWarehouse does.
    // Elsewhere an empty choice is allowed, and computeRows then sends no warehouse code.
    if (Warehouse && has(GLB_WarehouseNeeded) && chosenCode(Warehouse).isEmpty()) {
        ShowInfoAndFocus(u"نام انبار مورد نظر را وارد کنيد"_s, Warehouse);
        return false;
    }
    // Tested before the group, because a section code is enough by itself. While Section is
    // disabled it cannot take the focus, so the user is sent to Group, which has to be chosen
    // first.
    if (Section && chosenCode(Section).isEmpty()) {
        const bool stock = m_entry.id == GoodsListId::SectionStock;
        ShowInfoAndFocus(stock ? u"گروه و بخش کالا را وارد کنيد"_s : u"نام بخش مورد نظر را وارد کنيد"_s,
                         Section->isEnabled() ? static_cast<QWidget*>(Section) : Group);
        if (stock && Section->isEnabled())
            Section->showPopup();
        return false;
    }
    // Without the Section test a section page would be asked for its group separately, although
    // the check above has already covered it.
    if (Group && !Section && chosenCode(Group).isEmpty()) {
        ShowInfoAndFocus(u"نام گروه مورد نظر را وارد کنيد"_s, Group);
        return false;
    }
    return true;
}

// All list pages read the same database function; List tells it which report is wanted. A
// parameter is inserted only if the page has the box for it, so the set differs from page to page.
engine::ResultSet TGoodsListPage::computeRows()
{
    engine::Params p{{u"List"_s, m_entry.list},
                     {u"User"_s, m_userCode},
                     {u"CodeKind"_s, codeKind()},
                     {u"NameKind"_s, nameKind()}};
    const QDate today = QDate::currentDate();
    // The database gets the Gregorian day with dashes, such as 2026-12-29, unlike the slashed form
    // of shortDateText used for boxes and templates.
    if (DarDate)
        p.insert(u"ExpDay"_s, SolarStrToDate(DarDate->text().trimmed()).date().toString(u"yyyy-MM-dd"_s));
    if (m_entry.id == GoodsListId::ExpPast)
        p.insert(u"Until"_s, today.toString(u"yyyy-MM-dd"_s));
    // The last day of the span, counted from today: with 3 days on 2026-12-29 it is 2027-01-01.
    // ExpPast sends today under the same name, and since it has no T_ROZ the two never overwrite
    // each other.
    if (T_ROZ)
        p.insert(u"Until"_s, today.addDays(T_ROZ->value()).toString(u"yyyy-MM-dd"_s));
    if (L_CODE)
        p.insert(u"KCode"_s, L_CODE->text().trimmed());
    // Leaving the parameter out is how "no particular warehouse" is expressed; an empty code is
    // not sent.
    if (Warehouse && !chosenCode(Warehouse).isEmpty())
        p.insert(u"ACode"_s, chosenCode(Warehouse));
    if (Maker)
        p.insert(u"MCode"_s, chosenCode(Maker));
    // A section code replaces the group code under the same parameter name. It is sent raw here,
    // without the dash that St_Items adds for print.
    if (Group)
        p.insert(u"GICode"_s, Section ? chosenCode(Section) : chosenCode(Group));
    engine::ResultSet r = m_connection->engineConnection().selectFunction(u"GoodsListRows"_s, p);
    // The package counts are worked out here and not read. The grid's columns tell whether the
    // page wants them, and under which of the two names.
    for (const char* packages : {"GNuBox", "INuBox"})
        if (gridkit::columnOfKey(*cxGrid1, QLatin1String(packages)) >= 0) {
            r.columns << QLatin1String(packages);
            const int units = r.columnIndex(u"All_Inventory"_s), perBox = r.columnIndex(u"K_NuInBox"_s);
            // The column name was appended once above, so every row has to gain exactly one value,
            // or the later columns would no longer match their names.
            for (engine::Row& row : r.rows) {
                const std::optional<double> n =
                    PackageCount(row.value(units).toDouble(), row.value(perBox).toDouble());
                // No count gives a null value, which holds the place in the row without claiming
                // zero packages.
                row << (n ? QVariant(*n) : QVariant());
            }
        }
    return r;
}

void TGoodsListPage::preparePrint(report::TemplatePrintJob& job)
{
    // The rows shown are the rows printed: the templates run no statement of their own.
    job.dataSets.push_back({m_entry.object, rows().rows(), {}});
    // Empty both when the page has no warehouse box and when none is chosen, so the templates get
    // an empty variable in either case.
    const QString warehouse = Warehouse ? chosenCode(Warehouse) : QString();
    const QDate today = QDate::currentDate();
    // Hands each template its parameters under the names it uses, which differ in spelling between
    // sheets, such as M_Code and M_code. Variables are the template's parameters; objectTexts
    // replace the text of the named memo.
    switch (m_entry.id) {
    case GoodsListId::ExpOnDate:
        // Tested again because printing need not follow a change of the box directly, and
        // SolarStrToDate should not be given a text that is no date. The variable then becomes
        // "Default" and the memo keeps its own text.
        if (IsValidSolarDate(DarDate->text().trimmed())) {
            const QString day = shortDateText(SolarStrToDate(DarDate->text().trimmed()).date());
            job.variables.insert(u"ExpDate"_s, day);
            job.objectTexts.insert(u"ExpDate"_s, day);
        } else {
            job.variables.insert(u"ExpDate"_s, u"Default"_s);
        }
        job.variables.insert(u"Anbar"_s, warehouse);
        break;
    case GoodsListId::ExpNear:
        job.variables.insert(u"Date_Near"_s, T_ROZ->value());
        job.variables.insert(u"Anbar"_s, warehouse);
        // The memo is the Solar date whether or not a warehouse is chosen.
        job.objectTexts.insert(u"ExpDate"_s, DateToSolarStr(today.addDays(T_ROZ->value())));
        break;
    case GoodsListId::ExpPast:
        job.variables.insert(u"Anbar"_s, warehouse);
        job.objectTexts.insert(u"ExpDate"_s, cxMaskEdit1->text());
        break;
    case GoodsListId::ExpInStock:
        job.variables.insert(u"K_Code"_s, L_CODE->text().trimmed());
        job.variables.insert(u"A_Code"_s, warehouse);
        break;
    // Adds its warehouse code and then falls through on purpose, as it needs the maker code like
    // the other maker sheets.
    case GoodsListId::MakerInWarehouse:
        job.variables.insert(u"A_Code"_s, warehouse);
        [[fallthrough]];
    case GoodsListId::MakerGoods:
    case GoodsListId::MakerStock:
    case GoodsListId::MakerByWarehouse:
        if (!chosenCode(Maker).isEmpty())
            job.variables.insert(u"M_Code"_s, chosenCode(Maker));
        break;
    case GoodsListId::GroupGoods:
    case GoodsListId::GroupStock:
        job.variables.insert(u"GI_CODE"_s, chosenCode(Group));
        break;
    case GoodsListId::SectionGoods:
    case GoodsListId::SectionStock:
        // The template gets the dashed form, "01-002" for the section "01002", while the query was
        // given the bare code.
        job.variables.insert(u"GI_CODE"_s, St_Items(chosenCode(Section)));
        break;
    case GoodsListId::MakerModels:
        job.variables.insert(u"M_code"_s, chosenCode(Maker));
        break;
    default:
        break;
    }
    // The single quotes are part of the value, so the template receives 'EQ' with its quotes.
    if (m_entry.id == GoodsListId::GroupStock || m_entry.id == GoodsListId::SectionStock)
        job.variables.insert(u"PriceStatus"_s, u"'EQ'"_s);
    if (!m_entry.memo.isEmpty())
        job.objectTexts.insert(m_entry.memo, chosenName());
}

void TGoodsListPage::PrintChart()
{
    // Makes the call harmless on a page without a chart.
    if (m_entry.chart.isEmpty())
        return;
    // No "nothing to print" test: an empty list prints an empty chart. A failed check stops it.
    if (TEST_MOD && !Compute())
        return;
    report::TemplatePrintJob job;
    preparePrint(job);
    job.fixedFile = m_entry.chart;
    // Has to follow preparePrint, which puts the page's rows in as the first data set. They are
    // replaced by what chartRows makes of the same rows and the entry's sum field.
    job.dataSets[0].rows = report::chartRows(rows().rows(), m_entry.sum);
    // The charts' memo is "name" on the group and section charts.
    if (m_entry.group == 2 || m_entry.group == 3) {
        // The section page's memo is "Name" and the chart's is "name", so the old key is taken out
        // before the new one goes in. For GroupStock both are "name", and removing and inserting
        // gives the same result. The makers' charts keep the entry's memo.
        job.objectTexts.remove(m_entry.memo);
        job.objectTexts.insert(u"name"_s, chosenName());
    }
    report::PrintWithTemplate(job);
}

// ---------------------------------------------------------------------------------------------------------
// The cards over all warehouses

ModelCardPage modelCardPageOf(const SKalaModelValue& v)
{
    // The finest code decides, so the tests run from colour to item. Item, model and colour codes
    // together give P_COLOR, item and model give P_MODEL, the item alone gives P_KALA, and no code
    // at all gives None. Codes of blanks count as missing.
    if (!v.C_code.trimmed().isEmpty())
        return ModelCardPage::P_COLOR;
    if (!v.M_code.trimmed().isEmpty())
        return ModelCardPage::P_MODEL;
    if (!v.K_code.trimmed().isEmpty())
        return ModelCardPage::P_KALA;
    return ModelCardPage::None;
}

TGoodsCardPage::TGoodsCardPage(TMSConnection* connection, const QString& userCode,
                               const GoodsListEntry& entry, QWidget* owner)
    : TTradeReportFrame(connection, userCode, pageSpec(entry), owner), m_entry(entry)
{
    preparePage(*this, entry);
    // The item on the frame's strip; the model and colour, or the batch, on a row of their own under it.
    QHBoxLayout* strip = filterStrip();
    auto* variantRow = new QHBoxLayout;
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), variantRow);
    // The subject labels go in front of whatever the frame's strip already holds. Each call uses
    // two positions, so the captions and labels stay in pairs and in the order of the calls.
    int at = 0;
    const auto add = [&](const QString& caption, QLabel* label, int stretch = 0) {
        strip->insertWidget(at++, new QLabel(caption, this));
        strip->insertWidget(at++, label, stretch);
    };
    const auto addVariant = [&](const QString& caption, QLabel* label) {
        variantRow->addWidget(new QLabel(caption, this));
        variantRow->addWidget(label);
    };
    // The item card reuses the frame's item labels, which its item chooser works with. The other
    // two cards have no such chooser and make labels of their own. From here on KCode and KName
    // mean the subject on any of the cards.
    if (kind() == GoodsListId::ItemCard) {
        KCode = Label11;
        KName = Label9;
    } else {
        KCode = subjectLabel(this, 130);
        KName = subjectLabel(this, 200);
        add(u"کد کالا :"_s, KCode);
        add(u"نام کالا :"_s, KName, 1);
    }
    // On the other cards these four labels stay null, which is why subjectParams and preparePrint
    // test them before reading.
    if (kind() == GoodsListId::ModelCard) {
        MCode = subjectLabel(this, 80);
        MName = subjectLabel(this, 160);
        CCode = subjectLabel(this, 80);
        CName = subjectLabel(this, 160);
        addVariant(u"کد طرح :"_s, MCode);
        addVariant(u"نام طرح :"_s, MName);
        addVariant(u"کد رنگ :"_s, CCode);
        addVariant(u"نام رنگ :"_s, CName);
    }
    if (kind() == GoodsListId::BatchCard) {
        LB_BatchNo = subjectLabel(this, 90);
        Lb_ExpDate = subjectLabel(this, 80);
        Lb_ManuDate = subjectLabel(this, 80);
        addVariant(u"بچ :"_s, LB_BatchNo);
        addVariant(u"انقضاء:"_s, Lb_ExpDate);
        addVariant(u"توليد:"_s, Lb_ManuDate);
    }
    variantRow->addStretch();
    if (kind() != GoodsListId::ItemCard) {
        // A double click on any subject label asks for the subject again.
        onDoubleClicks({KCode, KName, MCode, MName, CCode, CName, LB_BatchNo, Lb_ExpDate, Lb_ManuDate},
                       [this] { chooseSubject(); });
        addHeaderSection(u" F2 = انتخاب كالا"_s, [this] { chooseSubject(); });
        // This shortcut survives inside the form: chooseEntry removes the page's F5, Ctrl+P and
        // Escape, but not F2.
        addFormShortcut(this, Qt::Key_F2, [this] { chooseSubject(); });
    }

    auto* totals = new QHBoxLayout;
    // Makes a totals box in the row, named like its member. Such boxes are outputs, written by
    // computeRows.
    const auto box = [&](const QString& caption, const QString& name) {
        QLineEdit* b = addTotalBox(*totals, caption);
        b->setObjectName(name);
        b->setLayoutDirection(Qt::LeftToRight);
        return b;
    };
    E_MandeAzGhabl = box(u"مانده کالا از قبل :"_s, u"E_MandeAzGhabl"_s);
    EdInput = box(u"جمع ورودي :"_s, u"EdInput"_s);
    EdOutPut = box(u"جمع خروجي :"_s, u"EdOutPut"_s);
    EdMandeh = box(u"مانده :"_s, u"EdMandeh"_s);
    totals->addStretch();
    // The index is asked for again because the subject row inserted above has moved Levels down.
    // One further puts the totals directly under it.
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels) + 1, totals);
    cxGrid1->setToolTip(u"جهت نمايش فاکتور ها کليد + را فشار دهيد و يا دوبار روي فيلد کليک کنيد."_s);
    // The batch card opens a document on a single click; the frame's double click would open it twice.
    if (kind() == GoodsListId::BatchCard) {
        // The null slot drops every connection from the grid's double click to this page,
        // including the one made by the base constructor, so this has to run after it.
        disconnect(cxGrid1, &QTableView::doubleClicked, this, nullptr);
        connect(cxGrid1, &QTableView::clicked, this, [this] { View_Cell(); });
    }
    // Changing either date marks the card as out of date without computing it. setSubjectDates
    // triggers this too, which does no harm because its callers compute right afterwards.
    connect(AzEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
    connect(TaEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
    // The item panel closed without a choice leaves the card of no item: its boxes emptied.
    if (kind() == GoodsListId::ItemCard)
        connect(Pkala, &TradeItemPanel::closed, this, [this] {
            if (KCode->text().trimmed().isEmpty())
                Compute();
        });
}

void TGoodsCardPage::setSubjectDates()
{
    // The from-date is the default of the inventory reports and the to-date is today, so a newly
    // chosen subject does not inherit the period of the one before.
    AzEdit->setText(reports::defaultReportDates(reports::ReportOptions::Inventory).from);
    TaEdit->setText(DateToSolarStr(QDate::currentDate()));
}

void TGoodsCardPage::chooseSubject()
{
    // The old rows go before anything is asked, so that cancelling the choice does not leave the
    // previous subject's movements on screen.
    rows().clear();
    if (kind() == GoodsListId::ItemCard) {
        // Clearing the code matters beyond the display: the handler of the panel's closed signal
        // computes an empty card exactly when the code is blank, which also empties the totals.
        KCode->clear();
        KName->clear();
        // A valid from-date stays; the to-date is today.
        if (!IsValidSolarDate(AzEdit->text().trimmed()))
            AzEdit->setText(reports::defaultReportDates(reports::ReportOptions::Inventory).from);
        TaEdit->setText(DateToSolarStr(QDate::currentDate()));
        Select_Kala();
        return;
    }
    // The other two cards choose from the goods tree, restricted to the kind of node that fits the
    // card.
    KalaTreeRequest request;
    request.ShowFormType.CanSelectedType =
        kind() == GoodsListId::ModelCard ? TCanSelectedType::Kala_Model : TCanSelectedType::Kala_Exp;
    request.owner = this;
    if (kind() == GoodsListId::ModelCard)
        for (QLabel* l : {KCode, KName, MCode, MName, CCode, CName})
            l->clear();
    const KalaTreeChoice choice = PickFromKalaTree(request);
    // A cancelled choice ends here, before any new subject is taken over or computed.
    if (!choice.chosen)
        return;
    if (kind() == GoodsListId::ModelCard) {
        SKalaModelValue v;
        GetKalaModelValue(choice, v);
        takeModel(v);
    } else {
        SKalaExpValue v;
        GetKalaExpValue(choice, v);
        takeBatch(v);
    }
}

// Takes over a node picked at item, model or colour level. The order counts: labels and dates are
// set before Compute, which reads the parameters from them, and the layout is in place before the
// rows arrive.
void TGoodsCardPage::takeModel(const SKalaModelValue& v)
{
    TEST_MOD = true;
    m_subPage = modelCardPageOf(v);
    // A node without any code is no subject, so nothing is filled in or computed.
    if (m_subPage == ModelCardPage::None)
        return;
    KCode->setText(v.K_code);
    KName->setText(v.K_Name);
    // Levels below the chosen one are blanked. subjectParams omits blank codes, so a model picked
    // without a colour gives a card over all its colours.
    const bool model = m_subPage != ModelCardPage::P_KALA, colour = m_subPage == ModelCardPage::P_COLOR;
    MCode->setText(model ? v.M_code : QString());
    MName->setText(model ? v.M_Name : QString());
    CCode->setText(colour ? v.C_code : QString());
    CName->setText(colour ? v.C_Name : QString());
    // Indexed by the number of ModelCardPage, so the enumerators have to run None, P_KALA,
    // P_MODEL, P_COLOR. None is turned away above, and its place is there to keep the others
    // aligned. The suffix must be set before restoreLayout, or the layout of the previous level
    // would be loaded.
    static const char* const suffixes[] = {"cxGrid3_K", "cxGrid3_K", "cxGrid3_M", "cxGrid3_C"};
    setLayoutSuffix(QLatin1String(suffixes[int(m_subPage)]));
    restoreLayout();
    setSubjectDates();
    Compute();
    AzEdit->setFocus();
}

// Only the item code and the batch number reach the query. The expiry and production dates are
// shown for the reader.
void TGoodsCardPage::takeBatch(const SKalaExpValue& v)
{
    TEST_MOD = true;
    KCode->setText(v.K_code);
    KName->setText(v.K_Name);
    LB_BatchNo->setText(v.BatchNO);
    Lb_ExpDate->setText(v.Exp_Date);
    Lb_ManuDate->setText(v.Manu_Date);
    setSubjectDates();
    Compute();
    AzEdit->setFocus();
}

bool TGoodsCardPage::checkFilters()
{
    // An empty card (no subject) shows nothing: the item panel closed without a choice computes it.
    return true;
}

// Builds the arguments for both database calls of the card, so that the totals and the rows speak
// of the same subject and period. The flag changes just the spelling of the date names: AzDAte and
// TaDAte for the procedure, AzDate and TaDate for the functions.
engine::Params TGoodsCardPage::subjectParams(bool procedure) const
{
    engine::Params p{{u"KCode"_s, KCode->text().trimmed()}};
    const QString model = MCode ? MCode->text().trimmed() : QString();
    const QString colour = CCode ? CCode->text().trimmed() : QString();
    const QString batch = LB_BatchNo ? LB_BatchNo->text().trimmed() : QString();
    if (!model.isEmpty())
        p.insert(u"MCode"_s, model);
    if (!colour.isEmpty())
        p.insert(u"CCode"_s, colour);
    // Sent even when blank, unlike model and colour: on the batch card a blank number is still
    // part of the subject and does not widen the query to the whole item.
    if (kind() == GoodsListId::BatchCard)
        p.insert(u"BatchNo"_s, batch);
    p.insert(procedure ? u"AzDAte"_s : u"AzDate"_s, fromDate());
    p.insert(procedure ? u"TaDAte"_s : u"TaDate"_s, toDate());
    return p;
}

engine::ResultSet TGoodsCardPage::computeRows()
{
    engine::Connection& db = m_connection->engineConnection();
    // Without a subject the database is not asked. The totals and the opening balance are reset,
    // and a result with the card's column names but no rows is returned, so the grid empties and
    // keeps its columns.
    if (KCode->text().trimmed().isEmpty()) {
        for (QLineEdit* b : {E_MandeAzGhabl, EdInput, EdOutPut, EdMandeh})
            b->clear();
        m_opening = 0;
        engine::ResultSet empty;
        for (const auto& c : m_entry.columns)
            empty.columns << c.field;
        return empty;
    }
    // Runs before the rows are read, because the opening balance it returns is the starting point
    // of the running balance below.
    const engine::ProcResult totals = db.call(u"MandehKala;1"_s, subjectParams(true));
    m_opening = totals.output(u"MandehAzGhabl"_s).toDouble();
    const double in = totals.output(u"Sum_Enter"_s).toDouble(), out = totals.output(u"Sum_Exit"_s).toDouble();
    E_MandeAzGhabl->setText(KardexQuantityText(m_opening));
    EdInput->setText(KardexQuantityText(in));
    EdOutPut->setText(KardexQuantityText(out));
    // Opening plus receipts minus issues: 10 carried over, 5 in and 3 out leave 12.
    EdMandeh->setText(KardexQuantityText((m_opening + in) - out));
    const QString function = kind() == GoodsListId::ItemCard    ? u"Kardex_Kala"_s
                             : kind() == GoodsListId::ModelCard ? u"Kardex_Model_Color"_s
                                                                : u"Kardex_Exp"_s;
    // The function comes from the card's kind, with its dates under the names the functions use.
    const engine::ResultSet read = db.selectFunction(function, subjectParams(false));
    // The card's own table: the columns it shows, in its order, Type copied unchanged.
    engine::ResultSet r;
    r.columns = {u"RID"_s,   u"Khoroji"_s, u"Vorodi"_s, u"Note"_s,    u"ShDate"_s, u"NubFO"_s,
                 u"NuBKH"_s, u"NuFO"_s,    u"NuKH"_s,   u"NuGhabz"_s, u"Type"_s};
    // Finds where each of the card's columns stands in the result read, or a negative number if it
    // is absent. Names are matched by spelling, and the functions' NOTE has to be mapped to the
    // card's Note.
    QVector<int> from;
    for (const QString& c : r.columns)
        from << read.columnIndex(c == u"Note" ? u"NOTE"_s : c);
    int rid = 0;
    for (const engine::Row& row : read.rows) {
        // RID is a count made here, 1, 2, 3 in the order read, so the copying loop starts at 1 and
        // skips that column.
        engine::Row out{++rid};
        // A column the function does not deliver is filled with 0 so that the row keeps its
        // length. View_Cell treats 0 as "no document of this kind".
        for (int i = 1; i < from.size(); ++i)
            out << (from[i] >= 0 ? row.value(from[i]) : QVariant(0));
        r.rows << out;
    }
    fillRunningBalance(r, m_opening, u"Vorodi"_s, u"Khoroji"_s, u"Mandeh"_s);
    return r;
}

void TGoodsCardPage::afterCompute()
{
    // Works on the grid's own model, so the last row is the last one as displayed. Selecting it
    // brings the latest movement into view, where the closing balance stands. An empty card has no
    // row to select.
    QAbstractItemModel* shown = cxGrid1->model();
    if (shown->rowCount() > 0)
        cxGrid1->setCurrentIndex(shown->index(shown->rowCount() - 1, 0));
}

// Opens the document behind the current cell. The column decides which number is passed, and the
// other numbers are "0". A click on NuFO holding 125 passes "125" first and zeros after it, while
// a column that is no document number opens the warehouse receipt instead.
void TGoodsCardPage::View_Cell()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid() || rows().rowCount() == 0)
        return;
    // The test goes by the column's key and not its position, so it still holds after the user has
    // moved columns.
    const QString key = gridkit::columnKeys(*cxGrid1).value(current.column());
    const int row = rowOf(current);
    // Turns a null or blank cell into "0", the same text that is passed for document kinds not
    // asked for.
    const auto number = [&](const QString& field) {
        const QVariant v = rows().value(row, field);
        return v.isNull() || v.toString().trimmed().isEmpty() ? u"0"_s : v.toString().trimmed();
    };
    const QString zero = u"0"_s;
    if (key == u"NubFO")
        OpenKardexDocument(zero, zero, number(key), zero, zero, zero, zero, 0, 0, this);
    else if (key == u"NuBKH")
        OpenKardexDocument(zero, zero, zero, number(key), zero, zero, zero, 0, 0, this);
    else if (key == u"NuFO")
        OpenKardexDocument(number(key), zero, zero, zero, zero, zero, zero, 0, 0, this);
    else if (key == u"NuKH")
        OpenKardexDocument(zero, number(key), zero, zero, zero, zero, zero, 0, 0, this);
    else
        OpenKardexDocument(zero, zero, zero, zero, zero, zero, number(u"NuGhabz"_s),
                           rows().value(row, u"Vorodi"_s).toDouble(),
                           rows().value(row, u"Khoroji"_s).toDouble(), this);
}

void TGoodsCardPage::preparePrint(report::TemplatePrintJob& job)
{
    job.dataSets.push_back({m_entry.object, rows().rows(), {}});
    job.variables.insert(u"KCode"_s, KCode->text().trimmed());
    // The pointer is tested first because only the model card has these labels, and then the text,
    // since the card may be for a whole item or for a model without a colour.
    if (MCode && !MCode->text().trimmed().isEmpty())
        job.variables.insert(u"MCode"_s, MCode->text().trimmed());
    if (CCode && !CCode->text().trimmed().isEmpty())
        job.variables.insert(u"CCode"_s, CCode->text().trimmed());
    if (LB_BatchNo) {
        // The batch number, as the template's parameter and its memo name it.
        job.variables.insert(u"Exp_Date"_s, LB_BatchNo->text());
        job.objectTexts.insert(u"ExpDate"_s, LB_BatchNo->text());
    }
    // Each date goes out twice: the variable gets the Gregorian day, the memo the Solar text as
    // typed in the box. An invalid date is left out of both.
    for (const auto& [box, name] : {std::pair{AzEdit, u"AzDate"_s}, std::pair{TaEdit, u"TaDate"_s}})
        if (IsValidSolarDate(box->text().trimmed())) {
            job.variables.insert(name, shortDateText(SolarStrToDate(box->text().trimmed()).date()));
            job.objectTexts.insert(name, box->text());
        }
    job.objectTexts.insert(u"MGhabl"_s, E_MandeAzGhabl->text());
    job.objectTexts.insert(u"NKala"_s, KName->text());
    // Inserted as empty texts so that these two memos print blank, whatever the template holds in
    // them.
    job.objectTexts.insert(u"memo1"_s, QString());
    job.objectTexts.insert(u"memo8"_s, QString());
}

// ---------------------------------------------------------------------------------------------------------
// The form

TFRep_KalaVaroius::TFRep_KalaVaroius(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userCode(userCode)
{
    setObjectName(u"FRep_KalaVaroius"_s);
    setWindowTitle(u"گزارشات متفاوت مربوط به کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(1000, 560);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(splitter);

    auto* side = new QWidget(splitter);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(2, 2, 2, 2);
    RzGroupBar1 = new QTreeWidget(side);
    RzGroupBar1->setObjectName(u"RzGroupBar1"_s);
    RzGroupBar1->setHeaderHidden(true);
    RzGroupBar1->setRootIsDecorated(true);
    const QStringList groups = GoodsListGroups();
    QVector<QTreeWidgetItem*> groupItems;
    for (int g = 0; g < groups.size(); ++g) {
        auto* item = new QTreeWidgetItem(RzGroupBar1, {groups[g]});
        // A heading is enabled, so it can be opened and closed, but it cannot be selected. It
        // carries no id either, so the click handlers below ignore it.
        item->setFlags(Qt::ItemIsEnabled);
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        groupItems << item;
    }
    for (const GoodsListEntry& e : GoodsListEntries()) {
        // The group number has to be a valid index into the headings made above. The id stored on
        // the item is the only link back from the tree to the entry.
        auto* item = new QTreeWidgetItem(groupItems[e.group], {e.entry});
        item->setData(0, Qt::UserRole, int(e.id));
    }
    // The first two groups open, the others closed.
    for (int g = 0; g < groupItems.size(); ++g)
        groupItems[g]->setExpanded(g < 2);
    sideLayout->addWidget(RzGroupBar1, 1);
    dxButton4 = new QPushButton(u"بازگشت  Esc"_s, side);
    sideLayout->addWidget(dxButton4);
    side->setMinimumWidth(230);

    auto* main = new QWidget(splitter);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    P_ASLY = new QLabel(main);
    P_ASLY->setObjectName(u"P_ASLY"_s);
    P_ASLY->setAlignment(Qt::AlignCenter);
    P_ASLY->setFrameShape(QFrame::Panel);
    P_ASLY->setMinimumHeight(28);
    QFont titleFont = P_ASLY->font();
    titleFont.setBold(true);
    P_ASLY->setFont(titleFont);
    mainLayout->addWidget(P_ASLY);
    PAGE_KOLY = new QStackedWidget(main);
    PAGE_KOLY->setObjectName(u"PAGE_KOLY"_s);
    PAGE_KOLY->addWidget(new QWidget(PAGE_KOLY)); // no page before an entry is chosen
    mainLayout->addWidget(PAGE_KOLY, 1);
    // Both panes were already created as children of the splitter. Adding them again fixes their
    // order, side bar first, and the stretch factor for index 1 relies on that.
    splitter->addWidget(side);
    splitter->addWidget(main);
    splitter->setStretchFactor(1, 1);

    connect(RzGroupBar1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QVariant id = item->data(0, Qt::UserRole);
        if (id.isValid())
            chooseEntry(GoodsListId(id.toInt()));
    });
    // Activation also covers choosing an entry with the keyboard. Headings have no id and fall
    // through both handlers.
    connect(RzGroupBar1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QVariant id = item->data(0, Qt::UserRole);
        if (id.isValid())
            chooseEntry(GoodsListId(id.toInt()));
    });
    connect(dxButton4, &QPushButton::clicked, this, [this] { closeForm(); });
    // The form's keys act on the page shown, wherever the focus is (the pages' own are switched off).
    addFormShortcut(this, Qt::Key_F5, [this] {
        if (TTradeReportFrame* p = currentPage())
            p->Compute();
    });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] {
        if (TTradeReportFrame* p = currentPage())
            p->Print();
    });
    addFormShortcut(this, Qt::Key_Escape, [this] {
        TTradeReportFrame* p = currentPage();
        // Escape works in two steps: an open item panel is closed first, and only the next press
        // closes the form.
        if (p && p->Pkala->isVisible())
            p->Pkala->closePanel();
        else
            closeForm();
    });
}

TTradeReportFrame* TFRep_KalaVaroius::currentPage() const
{
    // Null while the empty first widget is shown, as it is no report frame. The key handlers
    // depend on this before an entry is chosen.
    return qobject_cast<TTradeReportFrame*>(PAGE_KOLY->currentWidget());
}

TTradeReportFrame* TFRep_KalaVaroius::page(GoodsListId id) const
{
    // Null until the entry has been opened once, since pages are made on demand.
    return m_pages.value(int(id), nullptr);
}

void TFRep_KalaVaroius::closeForm()
{
    // Inside an MDI area the surrounding subwindow is closed, so that no empty frame remains.
    // Standing alone, the form closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Shows the entry's page, building it on the first visit and keeping it afterwards. Reused pages
// still start afresh: a list page is reset and a card asks for its subject again.
void TFRep_KalaVaroius::chooseEntry(GoodsListId id)
{
    const GoodsListEntry& e = goodsListEntry(id);
    TTradeReportFrame* p = page(id);
    if (!p) {
        if (e.list.isEmpty())
            p = new TGoodsCardPage(m_connection, m_userCode, e, PAGE_KOLY);
        else
            p = new TGoodsListPage(m_connection, m_userCode, e, PAGE_KOLY);
        // The form has the same three keys. Qt treats two active shortcuts with one key as
        // ambiguous and would trigger neither normally, so the page's own are removed.
        // findChildren returns a separate list, so deleting inside the loop does not disturb it.
        for (QShortcut* s : p->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(Qt::Key_F5) || s->key() == QKeySequence(u"Ctrl+P"_s) ||
                s->key() == QKeySequence(Qt::Key_Escape))
                delete s;
        p->BtnBack->hide();
        // The page fits beside the bar: the frame's own least size is a whole window's.
        p->setMinimumSize(560, 420);
        if (auto* list = qobject_cast<TGoodsListPage*>(p); list && list->ChartAction)
            connect(list->ChartAction, &QAction::triggered, this, [this, group = e.group, list] {
                // The group and section sheets chart their stock page; the makers' the page itself.
                const GoodsListId target = group == 2   ? GoodsListId::GroupStock
                                           : group == 3 ? GoodsListId::SectionStock
                                                        : list->entry().id;
                // The stock page may not have been opened yet. There is then nothing to chart, and
                // the command does nothing.
                if (auto* stock = pageAs<TGoodsListPage>(target))
                    stock->PrintChart();
            });
        // Registered before the loop below, so a page just made also gets the current visibility
        // of the chart action.
        m_pages.insert(int(id), p);
        PAGE_KOLY->addWidget(p);
    }
    P_ASLY->setText(e.title);
    PAGE_KOLY->setCurrentWidget(p);
    // Set but not cleared here: once an entry with a chart has been opened, the action stays
    // visible on every page that has one, pages opened earlier included.
    if (!e.chart.isEmpty())
        m_chartShown = true;
    for (TTradeReportFrame* each : std::as_const(m_pages))
        if (auto* list = qobject_cast<TGoodsListPage*>(each); list && list->ChartAction)
            list->ChartAction->setVisible(m_chartShown);
    p->restoreLayout();
    if (auto* list = qobject_cast<TGoodsListPage*>(p)) {
        list->reset();
        // The focus goes to the page's first filter box in reading order. ExpPast and ExpInStock
        // have none of the first four and start at the warehouse.
        QWidget* first = list->DarDate ? static_cast<QWidget*>(list->DarDate)
                         : list->T_ROZ ? static_cast<QWidget*>(list->T_ROZ)
                         : list->Maker ? static_cast<QWidget*>(list->Maker)
                         : list->Group ? static_cast<QWidget*>(list->Group)
                                       : static_cast<QWidget*>(list->Warehouse);
        if (first)
            first->setFocus();
    } else if (auto* card = qobject_cast<TGoodsCardPage*>(p)) {
        // Opens the chooser right away, as a card has nothing to show without a subject.
        card->chooseSubject();
    }
}

void registerKalaVariousForm()
{
    RegisterFormClass(u"TFRep_KalaVaroius"_s, [](QWidget* owner) -> QWidget* {
        // The connection and the user code are read when the form is created, not at registration,
        // which may therefore happen before login. Without a data module or connection no form is
        // made and null is returned.
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRep_KalaVaroius(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
