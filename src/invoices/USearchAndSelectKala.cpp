/*
 * Lets the user gather several items with quantities into a scratch table of the memory database,
 * which the caller reads afterwards. The upper grid shows an item list through SelectKalaRows,
 * which filters and sorts row positions without touching the list; the side panel instead puts a
 * condition on the list and opens it again. An accepted item goes through dxButton4Click and
 * AddSelectedKala into the scratch table, and reloadSelected brings the table back to the lower
 * grid and the counter. Each show event starts with an empty table. AccCode and Kind have to be
 * set before the form is shown, because column rights and prices depend on them.
 */
#include "USearchAndSelectKala.h"

#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemListFilter.h"
#include "core/data/ItemLists.h"
#include "core/data/MemoryConnection.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

// Storing and restoring the column layout both use this key together with the form's object name;
// a change in one place alone would lose the saved layout.
const QString kPickerGrid = u"G_Factor"_s;

// Holds the scratch table of chosen items. It is separate from the year's data, so dropping and
// filling the table leaves the invoices alone.
engine::Connection& pickerMemory()
{
    return memoryConnection().engineConnection();
}

// Source of the groups and makers for the side panel, looked up at each call so that it follows
// the active year.
engine::Connection& pickerYear()
{
    return ActiveYearConnection().engineConnection();
}

// A price column added to the grid has to be named here as well, or data() shows its raw value.
bool isPickerMoney(const QString& field)
{
    return field == u"L_P_Kharid"_s || field == u"L_P_Forosh"_s || field == u"L_P_Omdeh"_s;
}

QString pickerMoneyText(const QVariant& v)
{
    return gridkit::moneyValueOf(v).formatGrouped();
}

} // namespace

SelectKalaRows::SelectKalaRows(QVector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

// The list is borrowed, not owned, and has to outlive the model or be replaced by another bind. A
// null list gives an empty model.
void SelectKalaRows::bind(TMSQuery* list)
{
    m_list = list;
    reload();
}

// m_rows holds positions in the list's current result, so this has to run after the list is opened
// again; old positions would point at other rows or past the end. The reset also drops the view's
// current row.
void SelectKalaRows::reload()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

// Builds the map from grid row to list row: first the rows that pass the filter, then their order.
// Example: names C, A, B in list rows 0, 1, 2 sorted by name give m_rows = 1, 2, 0, so grid row 0
// reads list row 1.
void SelectKalaRows::rebuild()
{
    m_rows.clear();
    if (!m_list || !m_list->active())
        return;
    const engine::ResultSet& rs = m_list->rows();
    // With a pattern set and a field the list does not have, no row passes. Without a pattern the
    // field is not looked at and every row passes.
    const int filterCol = m_pattern.isEmpty() ? -1 : rs.columnIndex(m_filterField);
    for (int r = 0; r < rs.rowCount(); ++r)
        if (m_pattern.isEmpty() ||
            (filterCol >= 0 && gridkit::wildcardMatches(rs.rows[r][filterCol].toString(), m_pattern)))
            m_rows << r;
    // An unknown sort field is no error: the rows stay in the list's own order.
    const int sortCol = m_sortField.isEmpty() ? -1 : rs.columnIndex(m_sortField);
    if (sortCol < 0)
        return;
    // The stable sort leaves items with equal values in the order in which the list delivered
    // them.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
        return QVariant::compare(rs.rows[a][sortCol], rs.rows[b][sortCol]) == QPartialOrdering::Less;
    });
}

// There is one filter at a time. The name and code boxes both end here, so the box typed in last
// replaces the other's filter, even while the other still shows its text.
void SelectKalaRows::setPatternFilter(const QString& field, const QString& pattern)
{
    m_filterField = field;
    m_pattern = pattern;
    reload();
}

void SelectKalaRows::sortByField(const QString& field)
{
    m_sortField = field;
    reload();
}

// Finds the first row, in grid order, whose field begins with the text, and returns its grid row
// or -1. The comparison is case-sensitive, and an empty text matches the first row.
int SelectKalaRows::locate(const QString& field, const QString& text) const
{
    if (!m_list || !m_list->active())
        return -1;
    const int col = m_list->rows().columnIndex(field);
    if (col < 0)
        return -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_list->rows().rows[m_rows[i]][col].toString().startsWith(text))
            return i;
    return -1;
}

// Takes a grid row and goes through m_rows to the list. A row outside the range, such as the -1 of
// CurrentItemRow, or an unknown field gives an invalid QVariant that reads as 0 or an empty text,
// so callers need no check of their own.
QVariant SelectKalaRows::value(int row, const QString& field) const
{
    if (!m_list || row < 0 || row >= m_rows.size())
        return {};
    const int col = m_list->rows().columnIndex(field);
    return col < 0 ? QVariant() : m_list->rows().rows[m_rows[row]][col];
}

int SelectKalaRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SelectKalaRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SelectKalaRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole) {
        const QString& field = m_columns[index.column()].field;
        const QVariant v = value(index.row(), field);
        // A missing price stays blank; without the null check it would go through the money format
        // like an amount.
        return isPickerMoney(field) && !v.isNull() ? QVariant(pickerMoneyText(v)) : v;
    }
    // Goods of an outside supplier stand out.
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) &&
        value(index.row(), u"K_ProviderKind"_s).toString() == u"E"_s)
        return gridkit::highlightRole(role);
    return {};
}

QVariant SelectKalaRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace invoices

TFSearchAndSelectKala::TFSearchAndSelectKala(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FSearchAndSelectKala"_s);
    setWindowTitle(u"انتخاب کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QHBoxLayout(this);

    PFilter = new QWidget(this);
    PFilter->setObjectName(u"PFilter"_s);
    auto* side = new QVBoxLayout(PFilter);
    side->addWidget(new QLabel(u"فيلتر گذاري كالا"_s, PFilter));
    CxGroup = new QComboBox(PFilter);
    CxGroup->setObjectName(u"CxGroup"_s);
    CxItem = new QComboBox(PFilter);
    CxItem->setObjectName(u"CxItem"_s);
    CxItem->setEnabled(false);
    cxSazande = new QComboBox(PFilter);
    cxSazande->setObjectName(u"cxSazande"_s);
    ED_Mojodi = new QLineEdit(PFilter);
    ED_Mojodi->setObjectName(u"ED_Mojodi"_s);
    RZ_B = new QCheckBox(u"بــزرگتر از ( > )"_s, PFilter);
    Rz_E = new QCheckBox(u"مــساوي ( = )"_s, PFilter);
    Rz_S = new QCheckBox(u"كوچكتر از ( < )"_s, PFilter);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CxGroup, CxItem, cxSazande, ED_Mojodi, RZ_B, Rz_E, Rz_S})
        side->addWidget(w);
    auto* sideButtons = new QHBoxLayout;
    auto* filterButton = new QPushButton(u"فيلتر گذاري = F6"_s, PFilter);
    filterButton->setObjectName(u"SB_Filter"_s);
    auto* clearButton = new QPushButton(u"حذف فيلتر = F5"_s, PFilter);
    clearButton->setObjectName(u"SB_Del"_s);
    sideButtons->addWidget(filterButton);
    sideButtons->addWidget(clearButton);
    side->addLayout(sideButtons);
    side->addStretch();
    root->addWidget(PFilter);

    auto* main = new QVBoxLayout;
    auto* searches = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setLayoutDirection(Qt::RightToLeft);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->setLayoutDirection(Qt::LeftToRight);
    Ed_Filter = new QLineEdit(this);
    Ed_Filter->setObjectName(u"Ed_Filter"_s);
    Ed_Filter->setLayoutDirection(Qt::RightToLeft);
    ED_CodeFilter = new QLineEdit(this);
    ED_CodeFilter->setObjectName(u"ED_CodeFilter"_s);
    ED_CodeFilter->setLayoutDirection(Qt::LeftToRight);
    searches->addWidget(new QLabel(u"نام كالا :"_s, this));
    searches->addWidget(Edit1);
    searches->addWidget(new QLabel(u"كد كالا :"_s, this));
    searches->addWidget(Edit2);
    searches->addWidget(new QLabel(u"فيلتر نام :"_s, this));
    searches->addWidget(Ed_Filter);
    searches->addWidget(new QLabel(u"فيلتر كد :"_s, this));
    searches->addWidget(ED_CodeFilter);
    main->addLayout(searches);

    P_Factor = new QWidget(this);
    P_Factor->setObjectName(u"P_Factor"_s);
    auto* itemsBox = new QVBoxLayout(P_Factor);
    itemsBox->setContentsMargins(0, 0, 0, 0);
    // The position matters: SetCurrentItemRow makes column 1, the item name, the current cell.
    // K_ProviderKind has to be in the list's rows for the highlight in data(), which reads it by
    // field and not by column.
    QVector<invoices::SelectKalaRows::Column> columns{{u"K_UserCode"_s, u"Ctrl+1 کد کالا  "_s},
                                                      {u"K_Name1"_s, u"Ctrl+2      نام کالا"_s},
                                                      {u"Mojodi"_s, u"موجودي"_s},
                                                      {u"L_P_Kharid"_s, u"في خريد"_s},
                                                      {u"L_P_Forosh"_s, u"في فروش"_s},
                                                      {u"L_P_Omdeh"_s, u"في فروش"_s},
                                                      {u"Barcode"_s, u"Barcode"_s},
                                                      {u"A_Code"_s, u"A_Code"_s},
                                                      {u"Ctrl"_s, u"Ctrl"_s},
                                                      {u"K_ProviderKind"_s, u"K_ProviderKind"_s}};
    // All five property columns are created here; FormShow later decides how many of them the line
    // of business shows. The captions stay empty without FDM0.
    for (int i = 0; i < 5; ++i)
        columns.append(
            {u"KPr_Name%1"_s.arg(i + 1), FDM0 ? FDM0->KalaPropertyCaptions[size_t(i)] : QString()});
    m_items = new invoices::SelectKalaRows(columns, this);
    // The sort field is remembered although no list is bound yet, so the first bind already comes
    // out sorted by name.
    m_items->sortByField(u"K_Name1"_s);
    TvKala = new QTableView(P_Factor);
    TvKala->setObjectName(u"TvKala"_s);
    TvKala->setModel(m_items);
    TvKala->setSelectionBehavior(QAbstractItemView::SelectRows);
    TvKala->setSelectionMode(QAbstractItemView::SingleSelection);
    TvKala->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TvKala->verticalHeader()->hide();
    TvKala->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view gets its selection model with setModel, so this connection has to come after it.
    // Each move to another row resets the quantity box.
    connect(TvKala->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { CurrentItemChanged(); });
    QStringList keys;
    for (const auto& c : columns)
        keys << c.field;
    gridkit::setColumnKeys(*TvKala, keys);
    for (const QString& hidden : {u"Barcode"_s, u"A_Code"_s, u"Ctrl"_s, u"K_ProviderKind"_s})
        gridkit::lockHidden(*TvKala, hidden);
    itemsBox->addWidget(TvKala);
    main->addWidget(P_Factor, 3);

    auto* chooseRow = new QHBoxLayout;
    chooseRow->addWidget(new QLabel(u"تعداد پيش فرض :"_s, this));
    DefualtNum = new QDoubleSpinBox(this);
    DefualtNum->setObjectName(u"DefualtNum"_s);
    DefualtNum->setLayoutDirection(Qt::LeftToRight);
    DefualtNum->setMaximum(1e9);
    DefualtNum->setDecimals(0);
    DefualtNum->setMinimum(1);
    DefualtNum->setValue(1);
    chooseRow->addWidget(DefualtNum);
    dxButton4 = new QPushButton(u"انتخاب"_s, this);
    dxButton4->setObjectName(u"dxButton4"_s);
    chooseRow->addWidget(dxButton4);
    chooseRow->addStretch();
    Label16 = new QLabel(u"0"_s, this);
    Label16->setObjectName(u"Label16"_s);
    chooseRow->addWidget(Label16);
    main->addLayout(chooseRow);

    m_selected = new gridkit::ListRows({{u"قيمت"_s, u"Price"_s, gridkit::ListRows::Kind::Money},
                                        {u"تعداد"_s, u"Num"_s},
                                        {u"نام كالا"_s, u"K_Name"_s},
                                        {u"كد كالا"_s, u"KalaId"_s},
                                        {u"كد انبار"_s, u"ACode"_s}},
                                       {}, this);
    TvSelected = new QTableView(this);
    TvSelected->setObjectName(u"TvSelected"_s);
    TvSelected->setModel(m_selected);
    TvSelected->setSelectionBehavior(QAbstractItemView::SelectRows);
    TvSelected->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TvSelected->verticalHeader()->hide();
    main->addWidget(TvSelected, 2);

    auto* buttons = new QHBoxLayout;
    dxButton5 = new QPushButton(u"ثبت    Ctrl+S"_s, this);
    dxButton5->setObjectName(u"dxButton5"_s);
    dxButton3 = new QPushButton(u"انصراف   Esc"_s, this);
    dxButton3->setObjectName(u"dxButton3"_s);
    buttons->addWidget(dxButton5);
    buttons->addWidget(dxButton3);
    main->addLayout(buttons);
    root->addLayout(main, 1);

    connect(dxButton4, &QPushButton::clicked, this, [this] { dxButton4Click(); });
    connect(dxButton5, &QPushButton::clicked, this, [this] { dxButton5Click(); });
    connect(dxButton3, &QPushButton::clicked, this, [this] { reject(); });
    connect(filterButton, &QPushButton::clicked, this, [this] { SB_FilterClick(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { SB_DelClick(); });
    connect(TvKala, &QTableView::doubleClicked, this, [this] { dxButton4Click(); });
    connect(TvSelected, &QTableView::doubleClicked, this, [this] { DeleteSelectedRow(); });
    connect(Ed_Filter, &QLineEdit::textChanged, this, [this] { NameFilterChanged(); });
    connect(ED_CodeFilter, &QLineEdit::textChanged, this, [this] { CodeFilterChanged(); });
    // activated fires for a choice of the user only. Setting the index from code, as SB_DelClick
    // does, does not run groupChosen, which is why SB_DelClick resets the section box itself.
    connect(CxGroup, &QComboBox::activated, this, [this] { groupChosen(); });
    // clicked, unlike toggled, is not sent by setChecked, so setCompare can change the boxes
    // without calling itself again. A click on the box that is already on arrives with false and
    // turns all three off.
    for (QCheckBox* b : {RZ_B, Rz_E, Rz_S})
        connect(b, &QCheckBox::clicked, this, [this, b](bool on) { setCompare(on ? b : nullptr); });
    // For an item view the position is given in the coordinates of its viewport, so it is mapped
    // from there and not from the view.
    connect(TvKala, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* store = menu.addAction(u"ذخيره تنظيمات نمايش اطلاعات"_s);
        if (menu.exec(TvKala->viewport()->mapToGlobal(at)) == store)
            gridkit::storeGridLayout(*TvKala, objectName(), invoices::kPickerGrid);
    });
    const auto key = [this](const QString& seq, std::function<void()> f) {
        connect(new QShortcut(QKeySequence(seq), this), &QShortcut::activated, this, std::move(f));
    };
    key(u"Ctrl+S"_s, [this] { dxButton5Click(); });
    key(u"F5"_s, [this] { SB_DelClick(); });
    key(u"F6"_s, [this] { SB_FilterClick(); });
    key(u"F7"_s, [this] {
        Ed_Filter->setFocus();
        Ed_Filter->selectAll();
    });
    key(u"F8"_s, [this] {
        Edit1->setFocus();
        Edit1->selectAll();
    });
    key(u"Ctrl+F"_s, [this] { setPanelOpen(!PFilter->isVisible()); });
    key(u"Ctrl+1"_s, [this] { m_items->sortByField(u"K_UserCode"_s); });
    key(u"Ctrl+2"_s, [this] { m_items->sortByField(u"K_Name1"_s); });
    key(u"Alt+'"_s, [this] {
        setPanelOpen(true);
        CxGroup->setFocus();
        CxGroup->showPopup();
    });
    key(u"Alt+S"_s, [this] {
        setPanelOpen(true);
        cxSazande->setFocus();
        cxSazande->showPopup();
    });
    key(u"Alt+L"_s, [this] {
        setPanelOpen(true);
        ED_Mojodi->setFocus();
    });
    // The section box is offered only when a group is chosen; index 0 is the blank entry, and then
    // the group box opens instead.
    key(u"Alt+F"_s, [this] {
        setPanelOpen(true);
        QComboBox* box = CxItem->isEnabled() && CxGroup->currentIndex() > 0 ? CxItem : CxGroup;
        box->setFocus();
        box->showPopup();
    });
    const std::pair<QString, QCheckBox*> compares[] = {
        {u"Alt+,"_s, RZ_B}, {u"Alt+="_s, Rz_E}, {u"Alt+."_s, Rz_S}};
    // Unlike a mouse click, the key does not toggle: it turns its comparison on even if it is on
    // already. The pointer is copied into the lambda because the array it comes from ends with the
    // constructor.
    for (const auto& [seq, box] : compares)
        key(seq, [this, b = box] {
            setPanelOpen(true);
            setCompare(b);
            ED_Mojodi->setFocus();
        });
    // Leads from the name search to the code search, and from anywhere else to the code filter.
    key(u"Alt+;"_s, [this] { (Edit1->hasFocus() ? Edit2 : ED_CodeFilter)->setFocus(); });

    // Only the widgets named here send their keys through eventFilter; a branch there for another
    // widget would not be reached.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Ed_Filter, ED_CodeFilter, DefualtNum,
                                                      TvSelected, ED_Mojodi})
        w->installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
    fillFilterLists();
    // Comes last because binding selects the first row, which writes to the quantity box and so
    // needs the finished form.
    if (FDM1 && FDM1->ItemLists)
        BindItemList(FDM1->ItemLists->MsKalaExits);
    resize(980, 620);
}

QString TFSearchAndSelectKala::TrackedItemText()
{
    return u"استفاده از اين فرم فقط براي كالاهايي كه ويژگي خاص از قبل تاريخ انقضا و يا طرح و رنگ ندارند امكان  پذير است"_s;
}
QString TFSearchAndSelectKala::RepeatQuestionText()
{
    return u"اين كالا قبلا انتخاب شده . آيا مايل به اضافه كردن اين مقدار به مقدار قبلي هستيد ?"_s;
}
QString TFSearchAndSelectKala::CancelQuestionText()
{
    return u"کالاهاي شما هنوز وارد فاکتور نشده اند. آيا مطمئن هستيد که از انتخاب اين کالاها منصرف شده ايد؟"_s;
}
QString TFSearchAndSelectKala::EmptyText()
{
    return u"هيچ کالايي براي انتخاب وجود ندارد"_s;
}

// Binds the list as it stands, without opening it: a closed list shows no rows until it is opened
// and the model reloaded. With rows, the first becomes current so that an item can be added at
// once.
void TFSearchAndSelectKala::BindItemList(TMSQuery* list)
{
    m_list = list;
    m_items->bind(list);
    if (m_items->rowCount() > 0)
        SetCurrentItemRow(0);
}

// Each box shows the name and keeps the code as its data. The blank first entry carries an empty
// code, which SB_FilterClick passes on as no choice.
void TFSearchAndSelectKala::fillFilterLists()
{
    if (!FDM1)
        return;
    engine::Connection& db = invoices::pickerYear();
    CxGroup->clear();
    CxGroup->addItem(QString(), QString());
    for (const engine::Row& r :
         db.query(u"SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code"_s).rows)
        CxGroup->addItem(r.value(1).toString(), r.value(0).toString());
    cxSazande->clear();
    cxSazande->addItem(QString(), QString());
    for (const engine::Row& r : db.query(u"SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY M_Code"_s).rows)
        cxSazande->addItem(r.value(1).toString(), r.value(0).toString());
    CxItem->clear();
}

// The sections are those level 2 records whose parent is the chosen group. The blank group empties
// and disables the section box and moves on to the maker, so a section of an earlier group cannot
// stay chosen.
void TFSearchAndSelectKala::groupChosen()
{
    CxItem->clear();
    const QString group = CxGroup->currentData().toString();
    if (group.isEmpty()) {
        CxItem->setEnabled(false);
        cxSazande->setFocus();
        return;
    }
    CxItem->addItem(QString(), QString());
    for (const engine::Row& r : invoices::pickerYear()
                                    .query(uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala
                                        WHERE GI_Lvl = 2 AND GI_PCode = :G ORDER BY GI_Code)sql"_s,
                                           {{u"G"_s, group}})
                                    .rows)
        CxItem->addItem(r.value(1).toString(), r.value(0).toString());
    CxItem->setEnabled(true);
    CxItem->setFocus();
}

// Keeps at most one comparison on: Rz_E turns the other two off, and a null pointer turns off all
// three.
void TFSearchAndSelectKala::setCompare(QCheckBox* box)
{
    for (QCheckBox* b : {RZ_B, Rz_E, Rz_S})
        b->setChecked(b == box);
}

void TFSearchAndSelectKala::setPanelOpen(bool open)
{
    PFilter->setVisible(open);
}

// Run once, at the first show, so Kind has to be set by then; a later change of Kind does not
// alter the columns.
void TFSearchAndSelectKala::FormShow()
{
    setPanelOpen(false);
    Edit1->setCursorPosition(Edit1->text().size());
    const TAccess& a = CurrentAccess;
    const auto lock = [this](const QString& key, bool hide) {
        if (hide)
            gridkit::lockHidden(*TvKala, key);
    };
    // For TSK_BFO the purchase price, the sale price and the stock each depend on a right of their
    // own. For TSK_FO only the purchase price and the stock do.
    if (Kind == TSK_BFO) {
        lock(u"L_P_Kharid"_s, !a.User_CanSeePriceKH_InBFO);
        lock(u"L_P_Forosh"_s, !a.User_CanSeePriceFo_InBFO);
        lock(u"Mojodi"_s, !a.User_CanSeeKalaMojodi_InBFO);
    } else if (Kind == TSK_FO) {
        lock(u"L_P_Kharid"_s, !a.User_CanSeePriceKH_InFo);
        lock(u"Mojodi"_s, !a.User_CanSeeKalaMojodi_InFo);
    }
    if (Kind == TSK_BFO || Kind == TSK_FO)
        gridkit::lockHidden(*TvKala, u"L_P_Omdeh"_s);
    // Number of property columns to show, counted from the first. BusinessKind 3 gives 2, so
    // KPr_Name1 and KPr_Name2 are shown and KPr_Name3 to KPr_Name5 are locked; a value not listed
    // locks all five.
    int properties = 0;
    switch (BusinessKind) {
    case 2:
    case 6:
    case 7:
    case 12:
        properties = 5;
        break;
    case 3:
        properties = 2;
        break;
    case 4:
    case 5:
        properties = 1;
        break;
    default:
        break;
    }
    for (int i = 0; i < 5; ++i) {
        const QString key = u"KPr_Name%1"_s.arg(i + 1);
        if (i < properties)
            gridkit::setColumnShown(*TvKala, key, true);
        else
            gridkit::lockHidden(*TvKala, key);
    }
    // The user's saved layout is applied last, when the columns for this Kind and line of business
    // have been settled.
    gridkit::restoreGridLayout(*TvKala, objectName(), invoices::kPickerGrid);
}

// The table name depends on EditionName alone, so it can be asked for before the form is shown, as
// the hook does for its answer.
QString TFSearchAndSelectKala::SelectedTable() const
{
    return SelectedKalaTable(EditionName);
}

// Drops what an earlier use left and starts empty. Closing the form does not drop the table: the
// caller still has to read it. The name is put into the SQL text because a table name cannot be a
// bound parameter.
void TFSearchAndSelectKala::createSelectedTable()
{
    const QString table = SelectedTable();
    engine::Connection& m = invoices::pickerMemory();
    m.exec(u"DROP TABLE IF EXISTS %1"_s.arg(table));
    // Price in ten-thousandths, exact like every amount of the program.
    m.exec(uR"sql(CREATE TABLE %1 (
        RID INTEGER PRIMARY KEY AUTOINCREMENT,
        KalaId VARCHAR(15),
        K_Name VARCHAR(120),
        Num REAL,
        Price BIGINT,
        ACode VARCHAR(5),
        K_NuInBox REAL))sql"_s.arg(table));
    reloadSelected();
}

// SelectedCount reads the grid's model and not the table, so every change of the table has to be
// followed by this call, or confirming and cancelling would decide on an old count. RID is read
// along without being a column, for DeleteSelectedRow.
void TFSearchAndSelectKala::reloadSelected()
{
    m_selected->setRows(invoices::pickerMemory().query(
        u"SELECT RID, KalaId, K_Name, Num, Price, ACode, K_NuInBox FROM %1 ORDER BY RID"_s.arg(
            SelectedTable())));
    Label16->setText(QString::number(m_selected->rowCount()));
}

int TFSearchAndSelectKala::SelectedCount() const
{
    return m_selected->rowCount();
}

// Empties the choices and puts the focus where the option ItemSearchKind wants it: 0 the group box
// with the panel open, 2 the code search, 3 the name filter, any other value the name search.
void TFSearchAndSelectKala::Activate()
{
    createSelectedTable();
    P_Factor->show();
    switch (CoOptions.ItemSearchKind) {
    case 0:
        setPanelOpen(true);
        CxGroup->setFocus();
        // The list can drop down only from a form on the screen; a call without showing the form
        // just sets the focus.
        if (isVisible())
            CxGroup->showPopup();
        break;
    case 2:
        Edit2->setFocus();
        break;
    case 3:
        Ed_Filter->setFocus();
        Ed_Filter->setCursorPosition(Ed_Filter->text().size());
        break;
    default:
        Edit1->setFocus();
        break;
    }
}

// FormShow comes before Activate because it closes the side panel, which Activate opens again when
// the search starts with the group.
void TFSearchAndSelectKala::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    Activate();
}

int TFSearchAndSelectKala::CurrentItemRow() const
{
    const QModelIndex i = TvKala->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// CurrentItemChanged is called directly as well, since the view sends no signal when the row is
// already current or the number is out of range; the quantity box is reset in those cases too.
void TFSearchAndSelectKala::SetCurrentItemRow(int row)
{
    if (row >= 0 && row < m_items->rowCount())
        TvKala->setCurrentIndex(m_items->index(row, 1));
    CurrentItemChanged();
}

// An item with Point_Flag takes three decimals from 0.001 up, so 0.250 can be entered; other items
// take whole numbers from 1. The quantity goes back to 1 so that the one typed for the last item
// is not carried over. Without a current row the flag reads as 0 and whole numbers apply.
void TFSearchAndSelectKala::CurrentItemChanged()
{
    const bool fraction = m_items->value(CurrentItemRow(), u"Point_Flag"_s).toInt() != 0;
    DefualtNum->setDecimals(fraction ? 3 : 0);
    DefualtNum->setMinimum(fraction ? 0.001 : 1);
    DefualtNum->setValue(1);
}

// Adds the current item unless one of its three flags is set: the scratch table has no columns for
// such details. True means that the item passed these checks; it is returned even if the user then
// declines to add to a repeated item.
bool TFSearchAndSelectKala::dxButton4Click()
{
    const int row = CurrentItemRow();
    if (row < 0)
        return false;
    for (const QString& flag : {u"Exp_Flag"_s, u"Model_Flag"_s, u"Serial_flag"_s})
        if (m_items->value(row, flag).toInt() != 0) {
            ShowInfoMessage(TrackedItemText());
            return false;
        }
    AddSelectedKala(row);
    TvKala->setFocus();
    return true;
}

// Keeps one row per KalaId. A repeated item only raises Num, so 3 chosen and 2 more make 5, while
// the price and warehouse of the first choice stay. A new item gets its own row with all its
// values.
void TFSearchAndSelectKala::AddSelectedKala(int row)
{
    KalaId = m_items->value(row, u"K_Code"_s).toString();
    engine::Connection& m = invoices::pickerMemory();
    const QString table = SelectedTable();
    const double quantity = DefualtNum->value();
    const QVariant found = m.scalar(u"SELECT RID FROM %1 WHERE KalaId = :K ORDER BY RID LIMIT 1"_s.arg(table),
                                    {{u"K"_s, KalaId}});
    if (found.isValid() && !found.isNull()) {
        // "A" adds at once; "N" and "Q" ask first.
        if (CoOptions.RepeatedItemAction != 0 &&
            AskMessage(RepeatQuestionText(), MsgWarning, MbYesNo) != MrYes)
            return;
        m.exec(u"UPDATE %1 SET Num = Num + :Q WHERE RID = :R"_s.arg(table),
               {{u"Q"_s, quantity}, {u"R"_s, found}});
    } else {
        // The rate for this account and kind of invoice comes first; if it is zero, the sale price
        // of the list is used. raw() stores the amount in ten-thousandths, so 12,500 is written as
        // 125,000,000 and the reader has to scale it back.
        Currency price = GetKalaRate(KalaId, AccCode, Kind == TSK_BFO ? F_BFO : F_Fo);
        if (price == Currency())
            price = gridkit::moneyValueOf(m_items->value(row, u"L_P_Forosh"_s));
        m.exec(uR"sql(INSERT INTO %1 (KalaId, K_Name, Num, Price, ACode, K_NuInBox)
            VALUES (:K, :N, :Q, :P, :A, :B))sql"_s.arg(table),
               {{u"K"_s, KalaId},
                {u"N"_s, m_items->value(row, u"K_Name1"_s).toString().left(120)},
                {u"Q"_s, quantity == 0 ? 1.0 : quantity},
                {u"P"_s, price.raw()},
                {u"A"_s, m_items->value(row, u"A_Code"_s).toString()},
                {u"B"_s, m_items->value(row, u"K_NuInBox"_s).toDouble()}});
    }
    reloadSelected();
}

// Calls done() and not reject(), so the question about lost choices does not come up. With nothing
// chosen the form closes as rejected after the message.
void TFSearchAndSelectKala::dxButton5Click()
{
    if (SelectedCount() > 0) {
        done(QDialog::Accepted);
        return;
    }
    ShowInfoMessage(EmptyText());
    done(QDialog::Rejected);
}

// Esc, the cancel button and the window's close button all end here, so each asks before choices
// are given up. The rows stay in the table after a cancel; the caller has to go by the dialog's
// result.
void TFSearchAndSelectKala::reject()
{
    if (SelectedCount() > 0 && AskMessage(CancelQuestionText(), MsgConfirmation, MbYesNo) != MrYes)
        return;
    QDialog::reject();
}

// Deletes by RID, which stays the same for a row, while its position in the grid shifts with each
// deletion.
void TFSearchAndSelectKala::DeleteSelectedRow()
{
    const QModelIndex i = TvSelected->currentIndex();
    const int row = i.isValid() ? i.row() : -1;
    if (row < 0)
        return;
    invoices::pickerMemory().exec(u"DELETE FROM %1 WHERE RID = :R"_s.arg(SelectedTable()),
                                  {{u"R"_s, m_selected->value(row, u"RID"_s)}});
    reloadSelected();
}

// Opens the list through ItemLists when that exists, else directly. The model has to be reloaded
// afterwards because its positions belong to the previous result.
void TFSearchAndSelectKala::reopenList()
{
    if (!m_list)
        return;
    if (FDM1 && FDM1->ItemLists)
        FDM1->ItemLists->openList(m_list);
    else
        m_list->open();
    m_items->reload();
}

// The condition goes to the list itself, while the name and code patterns work on the rows the
// list returns; the two therefore combine. An empty condition is removed rather than set.
void TFSearchAndSelectKala::SB_FilterClick()
{
    if (!m_list)
        return;
    ItemListCondition c;
    c.group = CxGroup->currentData().toString();
    // A disabled section box means that no group is chosen, so no section is passed.
    c.section = CxItem->isEnabled() ? CxItem->currentData().toString() : QString();
    c.maker = cxSazande->currentData().toString();
    c.column = ItemListColumn::Stock;
    c.compare = RZ_B->isChecked()   ? ItemListCompare::Greater
                : Rz_E->isChecked() ? ItemListCompare::Equal
                : Rz_S->isChecked() ? ItemListCompare::Less
                                    : ItemListCompare::None;
    // Text that is not a number counts as 0, so the greater-than box with an empty value asks for
    // stock above 0; with 10 it asks for stock above 10.
    c.value = ED_Mojodi->text().trimmed().toDouble();
    if (c.isEmpty())
        clearItemListCondition(*m_list);
    else
        setItemListCondition(*m_list, c);
    reopenList();
}

// Resets the panel and the list's condition only; a text in the name or code filter box stays in
// force.
void TFSearchAndSelectKala::SB_DelClick()
{
    CxGroup->setCurrentIndex(0);
    CxItem->clear();
    CxItem->setEnabled(false);
    cxSazande->setCurrentIndex(0);
    ED_Mojodi->clear();
    setCompare(nullptr);
    if (m_list) {
        clearItemListCondition(*m_list);
        reopenList();
    }
}

// The stars let the text match anywhere in the name. An empty box passes an empty pattern, which
// removes the filter, including one set from the code box.
void TFSearchAndSelectKala::NameFilterChanged()
{
    const QString text = Ed_Filter->text().trimmed();
    m_items->setPatternFilter(u"K_Name1"_s,
                              text.isEmpty() ? QString() : u"*"_s + MakeFilterPattern(text) + u"*"_s);
}

// The text is used as typed, without MakeFilterPattern: 12 becomes *12* and finds each code that
// contains 12.
void TFSearchAndSelectKala::CodeFilterChanged()
{
    Filter_Cel = u"K_UserCode"_s;
    const QString text = ED_CodeFilter->text().trimmed();
    m_items->setPatternFilter(Filter_Cel, text.isEmpty() ? QString() : u"*"_s + text + u"*"_s);
}

// Gives the watched boxes their keys. Returning true consumes a key; without that, Enter would go
// on to the dialog and could press its default button.
bool TFSearchAndSelectKala::eventFilter(QObject* watched, QEvent* event)
{
    // The search runs on release because the box holds the new character only after the press was
    // handled. Without a match the current row stays where it is.
    if (event->type() == QEvent::KeyRelease && (watched == Edit1 || watched == Edit2)) {
        const int row = m_items->locate(watched == Edit1 ? u"K_Name1"_s : u"K_Code"_s,
                                        static_cast<QLineEdit*>(watched)->text());
        if (row >= 0)
            SetCurrentItemRow(row);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Swallowed so that no minus sign can be typed; quantities are positive.
    if (watched == DefualtNum && key->key() == Qt::Key_Minus)
        return true;
    if (watched == DefualtNum && enter) {
        dxButton4Click();
        return true;
    }
    if (watched == TvSelected && enter) {
        dxButton5Click();
        return true;
    }
    // Only the minus of the number pad deletes; the one on the main keyboard is left to the grid.
    if (watched == TvSelected && key->key() == Qt::Key_Minus && key->modifiers() & Qt::KeypadModifier) {
        DeleteSelectedRow();
        return true;
    }
    if (watched == ED_Mojodi && enter) {
        SB_FilterClick();
        return true;
    }
    // Down leads from the name search to the code search and from there to the grid; Enter goes
    // straight to the grid from either.
    if ((watched == Edit1 || watched == Edit2) && (enter || key->key() == Qt::Key_Down)) {
        if (watched == Edit1 && key->key() == Qt::Key_Down)
            Edit2->setFocus();
        else
            TvKala->setFocus();
        return true;
    }
    // Delete empties the whole box, not one character, and also lifts the list's in-stock
    // restriction. Clearing the text first removes the pattern through textChanged; then the list
    // is closed, changed and opened again, which reloads the model.
    if ((watched == Ed_Filter || watched == ED_CodeFilter) && key->key() == Qt::Key_Delete) {
        auto* box = static_cast<QLineEdit*>(watched);
        box->clear();
        if (m_list) {
            m_list->close();
            TItemLists::setOnlyInStock(m_list, false);
            reopenList();
        }
        return true;
    }
    if (watched == Ed_Filter && enter) {
        // If the code box holds text, its filter may have replaced the name filter, so the name
        // filter is applied again before moving to the grid.
        if (!Ed_Filter->text().trimmed().isEmpty() && !ED_CodeFilter->text().isEmpty())
            NameFilterChanged();
        TvKala->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace invoices
{

// Publishes the picker as a function, so callers need only the request and answer types and not
// this form.
void registerSearchAndSelectKala()
{
    MultiItemPickerHook.publish([](const MultiItemPickRequest& request) {
        // The picker lives only for this call, but the table named in the answer is in the memory
        // database and is still there for the caller.
        TFSearchAndSelectKala picker(request.owner);
        picker.AccCode = request.accCode;
        picker.Kind = request.kind;
        MultiItemPickAnswer answer;
        answer.table = picker.SelectedTable();
        // The count is read after the dialog has ended; only an accepted dialog with at least one
        // row counts as chosen.
        answer.chosen = ModalRunner::exec(picker) == QDialog::Accepted && picker.SelectedCount() > 0;
        return answer;
    });
}

} // namespace invoices
