/*
 * Shows the price list of the goods as a table or as picture cards and prints, exports or opens
 * single items for price changes. One model feeds both views: applyFilters reads rows from the
 * database through query and filters, and the model then narrows them in memory by the words typed
 * for name and code. Changing the price mode or the picture option goes through rebuild, which
 * sets the columns before the read, while the other filters need only the read. Printing does its
 * own read with the words inside the query. The radio buttons, boxes and edits hold the state of
 * the form, so query, filters and currentRow ask the widgets each time.
 */
#include "UPriceList.h"

#include "BulkPriceChange.h"
#include "GoodsCommon.h"
#include "UEditPrice.h"

#include "core/access/UAccess.h"
#include "core/data/ItemListFilter.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/MdiHost.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMetaObject>
#include <QPixmap>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

// Serves as the object name and as the key under which the grid layout is stored and restored.
// Changing it would make the form look for the layout under another key.
const QString kPriceListForm = u"FPriceList"_s;

struct PriceColumn {
    // The column name in the rows read and also the key of the grid column, so locking, sums and
    // lookups by key all depend on the same spelling.
    const char* field;
    QString caption;
    // When true, data turns the cell into a Currency, shown grouped and offered as an amount under
    // MoneyRole.
    bool money;
    bool shown;
};

// In the column order of the table view; the last column is the card of the card view.
const PriceColumn kPriceColumns[] = {
    {"K_Pic", u"تصویر کالا"_s, false, false},
    {"KArzesh", u"ارزش ريالي کالا"_s, true, true},
    {"P_Fo5", u"قيمت فروش پنجم"_s, true, false},
    {"P_Fo4", u"قيمت فروش چهارم"_s, true, false},
    {"P_Fo3", u"قيمت فروش سوم"_s, true, false},
    {"P_Fo2", u"قيمت مصرف کننده"_s, true, false},
    {"K_PrRe", u"قيمت فروش خرده"_s, true, true},
    {"L_P_Forosh", u"قيمت فروش عمده"_s, true, true},
    {"L_P_Kharid", u"قيمت خريد كالا"_s, true, false},
    {"K_NuInBox", u"تعداد در کارتن"_s, false, false},
    {"All_Inventory", u"موجودي "_s, false, true},
    {"K_Name1", u"نام كالا"_s, false, true},
    {"K_UserCode", u"كد کاربر"_s, false, true},
    {"K_Code", u"کد کالا"_s, false, false},
    {"IName", u"بخش کالا"_s, false, false},
    {"GName", u"گروه کالا"_s, false, false},
    {"Card", QString(), false, false},
};
// Taken from the table, so a new row there widens the model by itself: the 17 entries now give
// columns 0 to 16.
constexpr int kPriceColumnCount = int(std::size(kPriceColumns));
// Assumes that Card stays the last entry; with 17 entries it is column 16. An entry added after it
// would make the card view show the wrong column.
constexpr int kCardColumn = kPriceColumnCount - 1;

// The rows read, narrowed by the two word filters together; money cells as amounts, pictures decoded.
class PriceListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the rows and applies the words already set. The model reset makes the views drop
    // their current index, so a caller that wants to keep the current item must remember its code
    // beforehand, as applyFilters does.
    void setRows(engine::ResultSet rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_index.clear();
        for (const PriceColumn& c : kPriceColumns)
            m_index << m_rows.columnIndex(QLatin1String(c.field));
        // The cached pictures are keyed by the row number in the rows read, which means another
        // item after a new read.
        m_pictures.clear();
        refilter();
        endResetModel();
    }
    // Takes both texts each time and replaces both word lists. The rows and the cached pictures
    // stay, as neither depends on the words, so typing causes no read from the database.
    void setWords(const QString& nameText, const QString& codeText)
    {
        beginResetModel();
        m_nameWords = wordFilterWords(nameText);
        m_codeWords = wordFilterWords(codeText);
        refilter();
        endResetModel();
    }
    // Here row is a shown row, which m_shown maps to the row read: with m_shown holding 2, 5, 7,
    // row 1 gives the cells of read row 5. A row out of range, such as the -1 of currentRow, or an
    // unknown field gives an empty QVariant, so callers need not check first.
    QVariant value(int row, const QString& field) const
    {
        const int col = m_rows.columnIndex(field);
        return row < 0 || row >= m_shown.size() || col < 0 ? QVariant() : m_rows.rows[m_shown[row]][col];
    }
    // Searches only the shown rows, so an item hidden by the words gives -1. If a code occurs
    // twice, the first shown row is returned.
    int find(const QString& kCode) const
    {
        for (int r = 0; r < m_shown.size(); ++r)
            if (value(r, u"K_Code"_s).toString() == kCode)
                return r;
        return -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A table has no rows below a cell, so a valid parent must give 0.
        return parent.isValid() ? 0 : int(m_shown.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : kPriceColumnCount;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < kPriceColumnCount)
            return kPriceColumns[section].caption;
        return {};
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_shown.size())
            return {};
        const int c = index.column();
        const QString field = QLatin1String(kPriceColumns[c].field);
        // The card is built from other fields and has no value of its own, so it is handled before
        // any lookup by field.
        if (c == kCardColumn)
            return role == Qt::DisplayRole      ? cardText(index.row())
                   : role == Qt::DecorationRole ? picture(index.row())
                                                : QVariant();
        // The picture is given only as a decoration; the raw bytes are not handed out as text.
        if (field == u"K_Pic")
            return role == Qt::DecorationRole ? picture(index.row()) : QVariant();
        const QVariant v = value(index.row(), field);
        if (kPriceColumns[c].money) {
            const Currency amount = gridkit::moneyValueOf(v);
            if (role == Qt::DisplayRole)
                return amount.formatGrouped();
            if (role == gridkit::MoneyRole)
                return QVariant::fromValue(amount);
            return {};
        }
        return role == Qt::DisplayRole ? v : QVariant();
    }

private:
    // Rebuilds the map from shown rows to read rows in the order read. A row must pass both word
    // lists, and an empty list lets every row pass. Callers wrap it in a model reset, because the
    // row count can change.
    void refilter()
    {
        m_shown.clear();
        const int name = m_rows.columnIndex(u"K_Name1"_s), code = m_rows.columnIndex(u"K_UserCode"_s);
        for (int r = 0; r < m_rows.rowCount(); ++r) {
            if (!m_nameWords.isEmpty() &&
                !wordFilterMatches(m_rows.rows[r].value(name).toString(), m_nameWords))
                continue;
            if (!m_codeWords.isEmpty() &&
                !wordFilterMatches(m_rows.rows[r].value(code).toString(), m_codeWords))
                continue;
            m_shown << r;
        }
    }
    // Decodes a picture the first time a view asks for it and keeps the scaled copy. The size fits
    // within 96 by 96 with the proportions kept, so 400 by 200 becomes 96 by 48.
    QVariant picture(int row) const
    {
        const QByteArray bytes = value(row, u"K_Pic"_s).toByteArray();
        // This also covers a row out of range, since value then gives no bytes; m_shown[row] below
        // is therefore reached only with a valid row.
        if (bytes.isEmpty())
            return {};
        auto it = m_pictures.find(m_shown[row]);
        if (it == m_pictures.end()) {
            QPixmap p;
            p.loadFromData(bytes);
            // Bytes that cannot be decoded leave a null pixmap in the cache, so they are not
            // decoded again at each repaint.
            it = m_pictures.insert(m_shown[row], p.scaled(96, 96, Qt::KeepAspectRatio));
        }
        return *it;
    }
    QString cardText(int row) const
    {
        const auto money = [&](const char* f) {
            return gridkit::moneyValueOf(value(row, QLatin1String(f))).formatGrouped();
        };
        return u"کد کالا : "_s + value(row, u"K_Code"_s).toString() + u"\nکد کاربر : "_s +
               value(row, u"K_UserCode"_s).toString() + u"\nنام  : "_s + value(row, u"K_Name1"_s).toString() +
               u"\nموجودی : "_s + value(row, u"All_Inventory"_s).toString() + u"\nتعداد در کارتن : "_s +
               value(row, u"K_NuInBox"_s).toString() + u"\nفی خرید : "_s + money("L_P_Kharid") +
               u"\nقیمت فروش : "_s + money("L_P_Forosh") + u"\nقیمت فروش خرده : "_s + money("K_PrRe") +
               u"\nارزش ریالی : "_s + money("KArzesh");
    }

    engine::ResultSet m_rows;
    QVector<int> m_index;
    // Numbers of the rows read that pass the words, in display order. It must be rebuilt whenever
    // m_rows or a word list changes.
    QVector<int> m_shown;
    QStringList m_nameWords, m_codeWords;
    // Keyed by read row, not shown row, so it stays valid while only the words change. It is
    // mutable because data is const and fills it while painting.
    mutable QHash<int, QPixmap> m_pictures;
};

// The cast is unchecked and relies on the constructor putting a PriceListModel into m_rows.
PriceListModel* model(QAbstractTableModel* rows)
{
    return static_cast<PriceListModel*>(rows);
}

} // namespace

TFPriceList::TFPriceList(QWidget* parent) : QWidget(parent)
{
    setObjectName(kPriceListForm);
    setWindowTitle(u"ليست قيمت كالاهاي تمامي انبارها"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Closing the form, by Escape or by its button, also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* words = new QHBoxLayout;
    ED_Filter = new QLineEdit(this);
    ED_Filter->setObjectName(u"ED_Filter"_s);
    ED_CodeFilter = new QLineEdit(this);
    ED_CodeFilter->setObjectName(u"ED_CodeFilter"_s);
    words->addWidget(new QLabel(u"نام کالا :"_s, this));
    words->addWidget(ED_Filter, 2);
    words->addWidget(new QLabel(u" كد کالا :"_s, this));
    words->addWidget(ED_CodeFilter, 1);
    layout->addLayout(words);
    auto* filters = new QHBoxLayout;
    m_boxes = addGoodsFilterBoxes(this, filters, u"سازنده كالا :"_s);
    CxGroup = m_boxes.group;
    CxItem = m_boxes.section;
    CxSazande = m_boxes.maker;
    addFilterButtons(
        this, filters, u"×"_s, u"حذف فيلتر = Delete"_s, [this] { applyFilters(); },
        [this] { clearFilters(); });
    layout->addLayout(filters);

    // Properties: which of the four the business kind uses.
    PProperty = new QWidget(this);
    auto* props = new QHBoxLayout(PProperty);
    // Kind 3 uses two property boxes, kinds 4 and 5 one, and the others four, unless the whole
    // panel is hidden for the kind further down. All four boxes are created and filled in any
    // case, so loops over CoProp meet no null pointer.
    int shownProps = 4;
    if (BusinessKind == 3)
        shownProps = 2;
    else if (BusinessKind == 4 || BusinessKind == 5)
        shownProps = 1;
    for (int i = 0; i < 4; ++i) {
        CoProp[i] = new QComboBox(PProperty);
        CoProp[i]->setObjectName(u"CoProp%1"_s.arg(i + 1));
        const QString caption = FDM0 ? FDM0->KalaPropertyCaptions[size_t(i)] : QString();
        auto* label = new QLabel(caption + u" :"_s, PProperty);
        props->addWidget(label);
        props->addWidget(CoProp[i]);
        label->setVisible(i < shownProps);
        CoProp[i]->setVisible(i < shownProps);
        // The loop number goes into both the column and the table: the first pass reads KPr1_ID
        // from Kala_Prop1. The box shows the name and keeps the ID as item data, which filters
        // picks up.
        const engine::ResultSet values =
            yearRows(u"SELECT KPr%1_ID, KPr_Name FROM Kala_Prop%1 ORDER BY KPr_Name"_s.arg(i + 1), {});
        for (const auto& row : values.rows)
            CoProp[i]->addItem(row.value(1).toString(), row.value(0));
        // A combo box selects its first item when it is filled; -1 undoes that, so that no
        // property filter applies at the start.
        CoProp[i]->setCurrentIndex(-1);
    }
    const QList<int> noProperties{0, 1, 8, 9, 10, 11};
    PProperty->setVisible(!noProperties.contains(BusinessKind));
    layout->addWidget(PProperty);

    auto* choices = new QHBoxLayout;
    RbAllGoods = new QRadioButton(u" همه کالاها"_s, this);
    RbNonZero = new QRadioButton(u"مخالف صفر"_s, this);
    // The radio buttons share one parent, where Qt would make them a single exclusive set. The
    // three groups let stock, price mode and view be chosen independently.
    auto* stock = new QButtonGroup(this);
    stock->addButton(RbAllGoods);
    stock->addButton(RbNonZero);
    // Checked before the toggled signals are connected, so nothing tries to read while the model
    // and the views do not exist yet.
    RbAllGoods->setChecked(true);
    RbLastPrices = new QRadioButton(u"آخرين قيمت ها"_s, this);
    RbListPrices = new QRadioButton(u"طبق ليست"_s, this);
    auto* mode = new QButtonGroup(this);
    mode->addButton(RbLastPrices);
    mode->addButton(RbListPrices);
    RzViewPic = new QCheckBox(u"نمایش تصویر کالا"_s, this);
    RbTable = new QRadioButton(u"بصورت جدول"_s, this);
    RbCards = new QRadioButton(u"بصورت کارت"_s, this);
    auto* view = new QButtonGroup(this);
    view->addButton(RbTable);
    view->addButton(RbCards);
    RbTable->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             RbAllGoods, RbNonZero, new QLabel(u"نمايش قيمت :"_s, this), RbLastPrices, RbListPrices,
             RzViewPic, new QLabel(u" نمایش کالاها :"_s, this), RbTable, RbCards})
        choices->addWidget(w);
    choices->addStretch(1);
    layout->addLayout(choices);
    // Listening to one button is enough: the group is exclusive, so choosing either one toggles
    // RbNonZero.
    connect(RbNonZero, &QRadioButton::toggled, this, [this] { applyFilters(); });
    // Uses clicked because setLastPrices checks the buttons itself; setChecked does not emit
    // clicked, so the list is not rebuilt a second time.
    connect(RbLastPrices, &QRadioButton::clicked, this, [this] { setLastPrices(true); });
    connect(RbListPrices, &QRadioButton::clicked, this, [this] { setLastPrices(false); });
    connect(RzViewPic, &QCheckBox::clicked, this, &TFPriceList::setPictures);
    // Here toggled is harmless although setCardView sets the buttons again: checking a button that
    // is already checked emits nothing.
    connect(RbCards, &QRadioButton::toggled, this, &TFPriceList::setCardView);

    auto* rows = new PriceListModel(this);
    m_rows = rows;
    Pages = new QStackedWidget(this);
    auto* tablePage = new QWidget(Pages);
    auto* tableLayout = new QVBoxLayout(tablePage);
    View1 = new QTableView(tablePage);
    View1->setObjectName(u"View1"_s);
    View1->setModel(rows);
    View1->setSelectionBehavior(QAbstractItemView::SelectRows);
    View1->setSelectionMode(QAbstractItemView::SingleSelection);
    View1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View1->verticalHeader()->hide();
    QStringList keys;
    for (const PriceColumn& c : kPriceColumns)
        keys << QLatin1String(c.field);
    // From here on columns are addressed by key, whatever their position. The keys must follow the
    // order of the model's columns.
    gridkit::setColumnKeys(*View1, keys);
    // The model has the card as a column, but only the card view should show it.
    gridkit::lockHidden(*View1, u"Card"_s);
    tableLayout->addWidget(View1, 1);
    Footer = new gridkit::GridFooter(*View1, tablePage);
    Footer->addSum(u"All_Inventory"_s, gridkit::SumKind::Quantity);
    Footer->addSum(u"L_P_Kharid"_s, gridkit::SumKind::Money);
    Footer->addSum(u"KArzesh"_s, gridkit::SumKind::Money);
    tableLayout->addWidget(Footer);
    Pages->addWidget(tablePage);
    View2 = new QListView(Pages);
    View2->setObjectName(u"View2"_s);
    View2->setModel(rows);
    // A list view shows one column of the model; locate must use the same column for its index.
    View2->setModelColumn(kCardColumn);
    View2->setViewMode(QListView::IconMode);
    View2->setResizeMode(QListView::Adjust);
    View2->setWordWrap(true);
    View2->setGridSize(QSize(260, 200));
    View2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Pages->addWidget(View2);
    layout->addWidget(Pages, 1);
    connect(View1, &QTableView::doubleClicked, this, &TFPriceList::openLedgerCard);
    View1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position given is relative to the viewport of the table, so the menu is placed through
    // the viewport and not through the view.
    connect(View1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, this,
                       [this] { gridkit::storeGridLayout(*View1, kPriceListForm, u"cxGrid1"_s); });
        menu.exec(View1->viewport()->mapToGlobal(at));
    });

    auto* foot = new QHBoxLayout;
    cxHeader1 = new QLabel(u" F4 = اصلاح قيمت کالا"_s, this);
    foot->addWidget(cxHeader1);
    foot->addStretch(1);
    auto* calc = new QToolButton(this);
    calc->setText(u"محاسبه مقادیر  F5"_s);
    connect(calc, &QToolButton::clicked, this, &TFPriceList::applyFilters);
    BitBtn4 = new QToolButton(this);
    BitBtn4->setText(u"چاپ گزارش   Ctrl+P"_s);
    // The button itself prints, and its arrow opens the export menu.
    BitBtn4->setPopupMode(QToolButton::MenuButtonPopup);
    auto* exports = new QMenu(BitBtn4);
    for (const char* kind : {"Excel", "Html", "Text", "Xml"}) {
        const auto format = gridkit::gridExportFormatOf(QLatin1String(kind));
        // The lambda may keep the bare pointer, since it points to a string literal that lives as
        // long as the program.
        exports->addAction(gridkit::gridExportCaption(*format), this,
                           [this, kind] { exportTo(QLatin1String(kind)); });
    }
    BitBtn4->setMenu(exports);
    connect(BitBtn4, &QToolButton::clicked, this, &TFPriceList::print);
    auto* back = new QToolButton(this);
    back->setText(u"بازگشت  Esc"_s);
    connect(back, &QToolButton::clicked, this, &QWidget::close);
    for (QWidget* w : std::initializer_list<QWidget*>{calc, BitBtn4, back})
        foot->addWidget(w);
    layout->addLayout(foot);

    // The form sees its keys first, so Delete clears the filters even in a filter box.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Ctrl+P needs a shortcut of its own because eventFilter passes on keys pressed with Ctrl or
    // Alt.
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_P), [this] { print(); });
    connect(ED_Filter, &QLineEdit::textChanged, this, &TFPriceList::setNameFilter);
    connect(ED_CodeFilter, &QLineEdit::textChanged, this, &TFPriceList::setCodeFilter);

    // The price mode from the option, then the list in it.
    const bool last = CoOptions.PriceList_Def.trimmed().toUpper() == u"LA";
    (last ? RbLastPrices : RbListPrices)->setChecked(true);
    // Checking a button from code emits no clicked signal, so the first read is asked for here,
    // when all widgets exist. The option is compared after trimming and upper-casing: " la "
    // selects the last prices, and anything but LA the list prices.
    rebuild();
}

TFPriceList::~TFPriceList() = default;

bool TFPriceList::lastPrices() const
{
    return RbLastPrices->isChecked();
}

void TFPriceList::setLastPrices(bool last)
{
    (last ? RbLastPrices : RbListPrices)->setChecked(true);
    rebuild();
}

void TFPriceList::setPictures(bool on)
{
    RzViewPic->setChecked(on);
    rebuild();
}

// Switches the page without reading again, as both views share the model. Page 0 is the table and
// page 1 the cards, in the order the constructor added them.
void TFPriceList::setCardView(bool cards)
{
    (cards ? RbCards : RbTable)->setChecked(true);
    Pages->setCurrentIndex(cards ? 1 : 0);
}

void TFPriceList::setNonZeroStock(bool on)
{
    (on ? RbNonZero : RbAllGoods)->setChecked(true);
    applyFilters();
}

server::goods::PriceGoodsQuery TFPriceList::query() const
{
    server::goods::PriceGoodsQuery q;
    q.lastPrices = lastPrices();
    q.pictures = RzViewPic->isChecked();
    // Set only when the tables D_FO and D_KH both exist in the year's data; one of them alone is
    // not enough.
    q.tradeLines = yearHasTable(u"D_FO"_s) && yearHasTable(u"D_KH"_s);
    return q;
}

// Builds the filter for two uses. With withWords false, for the list, the properties go in and the
// words stay out, since the model applies them. With true, for printing, the words go into the
// query because the print bypasses the model. A property box without a choice counts as 0.
server::goods::PriceGoodsFilter TFPriceList::filters(bool withWords) const
{
    server::goods::PriceGoodsFilter f = m_boxes.picked();
    // Property filters are not printed.
    if (PProperty->isVisibleTo(this) && !withWords)
        for (int i = 0; i < 4; ++i)
            f.properties[i] = CoProp[i]->currentIndex() < 0 ? 0 : CoProp[i]->currentData().toInt();
    f.nonZeroStock = RbNonZero->isChecked();
    if (withWords) {
        f.nameWords = ED_Filter->text();
        f.codeWords = ED_CodeFilter->text();
    }
    return f;
}

void TFPriceList::rebuild()
{
    applyColumns();
    applyFilters();
}

// Brings the columns in line with price mode, picture option and business kind. Single columns are
// released only through unlockAll, which frees the others too, so after each such call the ones
// that must stay hidden are locked again.
void TFPriceList::applyColumns()
{
    const bool last = lastPrices(), pictures = RzViewPic->isChecked();
    // Besides being a hint, this label tells editPrice whether F4 may work, so its visibility must
    // follow the price mode.
    cxHeader1->setVisible(!last);
    for (const char* further : {"P_Fo2", "P_Fo3", "P_Fo4", "P_Fo5"}) {
        const QString key = QLatin1String(further);
        // Business kind 0 never shows them; last-price mode hides them.
        if (BusinessKind == 0 || last) {
            gridkit::lockHidden(*View1, key);
        } else if (gridkit::isLockedHidden(*View1, key)) {
            gridkit::unlockAll(*View1);
            // unlockAll has just released the card and picture columns as well. The card is locked
            // again here, the picture column below if pictures are off.
            gridkit::lockHidden(*View1, u"Card"_s);
        }
    }
    if (!pictures)
        gridkit::lockHidden(*View1, u"K_Pic"_s);
    else if (gridkit::isLockedHidden(*View1, u"K_Pic"_s)) {
        gridkit::unlockAll(*View1);
        gridkit::lockHidden(*View1, u"Card"_s);
        // The loop above may have locked these price columns, and unlockAll has just undone it.
        // Without this, turning pictures on in last-price mode would release the further prices.
        if (BusinessKind == 0 || last)
            for (const char* further : {"P_Fo2", "P_Fo3", "P_Fo4", "P_Fo5"})
                gridkit::lockHidden(*View1, QLatin1String(further));
    }
    gridkit::setColumnShown(*View1, u"K_Pic"_s, pictures);
    // 100 leaves room for pictures up to 96 high; 18 is enough for a line of text.
    View1->verticalHeader()->setDefaultSectionSize(pictures ? 100 : 18);
}

// Reads the list again with the current choices and tries to return to the same item by its code,
// since its row number may have changed. If the item is no longer shown, no row is made current.
void TFPriceList::applyFilters()
{
    const QString current = model(m_rows)->value(currentRow(), u"K_Code"_s).toString();
    model(m_rows)->setRows(readPriceGoods(query(), filters(false)));
    // The words are not part of the list query, so they are applied to the fresh rows here.
    model(m_rows)->setWords(ED_Filter->text(), ED_CodeFilter->text());
    if (!current.isEmpty())
        locate(current);
    (RbCards->isChecked() ? static_cast<QWidget*>(View2) : View1)->setFocus();
}

void TFPriceList::clearFilters()
{
    m_boxes.clear();
    for (QComboBox* p : CoProp)
        p->setCurrentIndex(-1);
    // Clearing a box that holds text already narrows the old rows again through textChanged; the
    // read below then brings the full list.
    ED_Filter->clear();
    ED_CodeFilter->clear();
    applyFilters();
    // applyFilters leaves the focus in the list, so it is moved back to the name box last.
    ED_Filter->setFocus();
}

void TFPriceList::setNameFilter(const QString&)
{
    // Passes both boxes, because setWords replaces both word lists; giving only the changed text
    // would lose the other filter.
    model(m_rows)->setWords(ED_Filter->text(), ED_CodeFilter->text());
}

void TFPriceList::setCodeFilter(const QString&)
{
    model(m_rows)->setWords(ED_Filter->text(), ED_CodeFilter->text());
}

int TFPriceList::shownCount() const
{
    return model(m_rows)->rowCount();
}

QVariant TFPriceList::shownValue(int row, const QString& field) const
{
    return model(m_rows)->value(row, field);
}

// Makes the item current in both views, so it is also found after switching between table and
// cards. When it is not among the shown rows, both keep their position and the result is false.
bool TFPriceList::locate(const QString& kCode)
{
    const int row = model(m_rows)->find(kCode);
    if (row < 0)
        return false;
    View1->setCurrentIndex(model(m_rows)->index(row, gridkit::columnOfKey(*View1, u"K_Name1"_s)));
    View2->setCurrentIndex(model(m_rows)->index(row, kCardColumn));
    return true;
}

// Asks the view in use, since each view keeps its own current index. Gives -1 when there is none,
// for instance after a reset.
int TFPriceList::currentRow() const
{
    const QModelIndex i = RbCards->isChecked() ? View2->currentIndex() : View1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Works only while list prices are shown, then needs the access right and an active year, and
// finally a current row. A wrong mode or a missing row ends it silently, a missing right with a
// message.
void TFPriceList::editPrice()
{
    if (!cxHeader1->isVisibleTo(this))
        return;
    if (!CurrentAccess.FR_EditInPriceList || !FDM0 || !FDM0->ThisYearIsActive) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    const int row = currentRow();
    if (row < 0)
        return;
    // Reads the amounts from the model, not from the grid, so hidden price columns are passed on
    // too.
    const auto money = [&](const char* f) {
        return gridkit::moneyValueOf(shownValue(row, QLatin1String(f)));
    };
    const QString code = shownValue(row, u"K_Code"_s).toString();
    if (!editItemPrices(this, code, shownValue(row, u"K_Name1"_s).toString(),
                        {money("L_P_Kharid"), money("L_P_Forosh"), money("K_PrRe"), money("P_Fo2"),
                         money("P_Fo3"), money("P_Fo4"), money("P_Fo5")}))
        return;
    ShowInfoMessage(u"اصلاح شما انجام شد"_s);
    // Reads again to show the new prices; the edited item becomes current again if it still passes
    // the filters.
    applyFilters();
}

// Works on the current row of the view in use and opens the card inside the main window; without a
// host for it nothing happens.
void TFPriceList::openLedgerCard()
{
    if (!CurrentAccess.FR_KardexKala) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    const int row = currentRow();
    if (row < 0)
        return;
    bool hosted = false;
    MdiHost* host = MdiHostHook.call(hosted);
    if (!hosted || !host)
        return;
    // One card at a time: an open one gives way to the new one.
    if (QWidget* open = host->find(u"FRepKardexKala"_s))
        open->close();
    QWidget* card = CreateFormOrSayUnavailable(u"TFRepKardexKala"_s, host->mainForm());
    if (!card)
        return;
    // The card is known here only as a QWidget, so it gets the item through properties and
    // Select_Anbar is called by name. The properties must be set before that call. The code handed
    // over is K_UserCode, not the K_Code used elsewhere in this form.
    card->setProperty("DefKalaCode", shownValue(row, u"K_UserCode"_s));
    card->setProperty("DefKalaName", shownValue(row, u"K_Name1"_s));
    host->add(card);
    QMetaObject::invokeMethod(card, "Select_Anbar");
    host->show(card);
}

// Reads afresh instead of copying the shown rows, so the print reflects the database at that
// moment.
engine::ResultSet TFPriceList::printRows() const
{
    return readPriceGoods(query(), filters(true));
}

bool TFPriceList::print()
{
    report::TemplatePrintJob job;
    job.baseReport = u"Rep_Pricelist"_s;
    job.dataSets.push_back({u"Price"_s,
                            printRows(),
                            {u"L_P_Forosh"_s, u"L_P_Kharid"_s, u"K_PrKH"_s, u"K_PrFo"_s, u"K_PrRe"_s,
                             u"P_Fo2"_s, u"P_Fo3"_s, u"P_Fo4"_s, u"P_Fo5"_s, u"KArzesh"_s}});
    // A box without a choice prints a text meaning all makers, sections or groups instead of an
    // empty heading.
    const auto chosen = [](const QComboBox* box, const QString& none) {
        return box->currentIndex() < 0 ? none : box->currentText();
    };
    job.objectTexts.insert(u"SKala"_s, chosen(CxSazande, u"تمامي سازندگان"_s));
    job.objectTexts.insert(u"BKala"_s, chosen(CxItem, u"تمامي بخش ها"_s));
    job.objectTexts.insert(u"GKala"_s, chosen(CxGroup, u"تمامي گروه ها"_s));
    return report::PrintWithTemplate(job);
}

// A kind without a known format does nothing. The table is what gets exported, even while the
// cards are shown.
void TFPriceList::exportTo(const QString& kind)
{
    if (const auto format = gridkit::gridExportFormatOf(kind))
        gridkit::exportGridInteractive(*View1, *format, u"ليست قيمت کالاها"_s, kPriceListForm, this);
}

// Restores the stored layout at the first showing only; later ones keep what the user has changed
// since. The name cxGrid1 must match the one used when storing.
void TFPriceList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        gridkit::restoreGridLayout(*View1, kPriceListForm, u"cxGrid1"_s);
        ED_Filter->setFocus();
    }
}

// Sees the keys of the child widgets before they do; returning true keeps the key from the widget.
// Everything not handled here goes on as usual.
bool TFPriceList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys with Ctrl or Alt are left alone, so Ctrl+Delete still deletes a word in a filter box.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QWidget::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_F5:
    case Qt::Key_F6:
        applyFilters();
        return true;
    case Qt::Key_Delete:
        clearFilters();
        return true;
    case Qt::Key_F4:
        editPrice();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves to the list only from the two word boxes; elsewhere it keeps its normal
        // effect.
        if (watched == ED_Filter || watched == ED_CodeFilter) {
            (RbCards->isChecked() ? static_cast<QWidget*>(View2) : View1)->setFocus();
            return true;
        }
        break;
    case Qt::Key_Down:
        // Down walks from the name box to the code box and on to the group box. In the lists it
        // falls through and moves the row.
        if (watched == ED_Filter) {
            ED_CodeFilter->setFocus();
            return true;
        }
        if (watched == ED_CodeFilter) {
            CxGroup->setFocus();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Must run before the form is opened by name; the registry then creates it through this function
// with the given owner.
void registerPriceList()
{
    RegisterFormClass(u"TFPriceList"_s, [](QWidget* owner) -> QWidget* { return new TFPriceList(owner); });
}

} // namespace goods
