#include "USearchKala.h"

#include "GoodsRights.h"

#include "base/Currency.h"
#include "base/ErrorLog.h"
#include "base/PersianOrder.h"
#include "core/access/UAccess.h"
#include "core/data/DocumentKinds.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/platform/KeyboardLayout.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

// ---- PickerModel ----

PickerModel::PickerModel(PickerPage page, QObject* parent)
    : QAbstractTableModel(parent), m_page(page), m_columns(pageColumns(page))
{
}

void PickerModel::bind(TMSQuery* list)
{
    m_list = list;
    reload();
}

void PickerModel::reload()
{
    beginResetModel();
    m_fieldIndex.clear();
    for (const PickerColumn& c : m_columns)
        m_fieldIndex << (m_list && m_list->active() ? m_list->rows().columnIndex(c.field) : -1);
    rebuild();
    endResetModel();
}

void PickerModel::rebuild()
{
    m_rows.clear();
    if (!m_list || !m_list->active())
        return;
    const engine::ResultSet& rs = m_list->rows();
    m_rows =
        m_filterText.trimmed().isEmpty() ? QVector<int>() : wordFilterRows(rs, m_filterField, m_filterText);
    if (m_filterText.trimmed().isEmpty()) {
        m_rows.resize(rs.rowCount());
        std::iota(m_rows.begin(), m_rows.end(), 0);
    }
    const int col = m_sortField.isEmpty() ? -1 : rs.columnIndex(m_sortField);
    if (col < 0)
        return;
    const bool texts = std::any_of(m_rows.cbegin(), m_rows.cend(), [&](int r) {
        return rs.rows[r][col].metaType().id() == QMetaType::QString && !rs.rows[r][col].isNull();
    });
    if (texts) {
        // Names and codes in Persian alphabetical order; each row's key is built once.
        QVector<QString> keys(rs.rowCount());
        for (int r : std::as_const(m_rows))
            keys[r] = PersianSortKey(rs.rows[r][col].toString());
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        return;
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
        return QVariant::compare(rs.rows[a][col], rs.rows[b][col]) == QPartialOrdering::Less;
    });
}

void PickerModel::setWordFilter(const QString& field, const QString& text)
{
    beginResetModel();
    m_filterField = field;
    m_filterText = text;
    rebuild();
    endResetModel();
}

void PickerModel::sortByField(const QString& field)
{
    beginResetModel();
    m_sortField = field;
    rebuild();
    endResetModel();
}

int PickerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PickerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PickerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_list || index.row() >= m_rows.size())
        return {};
    const engine::ResultSet& rs = m_list->rows();
    const int src = m_rows[index.row()];
    if (role == Qt::DisplayRole) {
        const int f = m_fieldIndex.value(index.column(), -1);
        if (f < 0)
            return {};
        const QVariant& v = rs.rows[src][f];
        // Prices are kept in ten-thousandths; the grid shows the amount.
        static const QStringList money{u"L_P_Kharid"_s, u"L_P_Forosh"_s, u"L_P_Omdeh"_s};
        if (!v.isNull() && money.contains(m_columns[index.column()].field))
            return Currency::fromRaw(v.toLongLong()).formatGrouped();
        return v;
    }
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) &&
        (m_page == PickerPage::tb_Factor || m_page == PickerPage::tb_Ghabz)) {
        // Goods of an external supplier stand out wherever they may be refused.
        const int pk = rs.columnIndex(u"K_ProviderKind"_s);
        if (pk >= 0 && rs.rows[src][pk].toString().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0)
            return role == Qt::BackgroundRole ? QVariant(QColor(255, 179, 217)) : QVariant(QColor(145, 0, 0));
    }
    return {};
}

QVariant PickerModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, o, role);
}

void PickerModel::setCaption(int column, const QString& caption)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int PickerModel::sourceRow(int viewRow) const
{
    return viewRow >= 0 && viewRow < m_rows.size() ? m_rows[viewRow] : -1;
}

int PickerModel::viewRow(int sourceRow) const
{
    return int(m_rows.indexOf(sourceRow));
}

// ---- TFSearchKala ----

namespace
{

const QString kFormName = u"FSearchKala"_s;

QLineEdit* lineEdit(QWidget* parent, const char* name, Qt::LayoutDirection dir)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setLayoutDirection(dir);
    return e;
}

QString comboCode(const QComboBox* box)
{
    return box->currentData().toString();
}

} // namespace

TFSearchKala::TFSearchKala(QWidget* owner) : QDialog(owner)
{
    setObjectName(kFormName);
    setWindowTitle(u"انتخاب کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    buildUi();
    fillLookups();
    gridkit::applyCurrentGridStyle(*this);
    // The default width cut the first caption (the last sale price's) by its edge in bold.
    for (int p = 0; p < PageControl->count(); ++p)
        if (auto* view = qobject_cast<QTableView*>(PageControl->widget(p)))
            gridkit::fitColumnsToCaptions(*view);
}

void TFSearchKala::buildUi()
{
    auto* root = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    root->addLayout(main, 1);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(u"جستجو (F8) :"_s, this));
    searchRow->addWidget(new QLabel(u"نام كالا :"_s, this));
    Edit1 = lineEdit(this, "Edit1", Qt::RightToLeft);
    searchRow->addWidget(Edit1, 2);
    searchRow->addWidget(new QLabel(u"كد كالا :"_s, this));
    Edit2 = lineEdit(this, "Edit2", Qt::LeftToRight);
    searchRow->addWidget(Edit2, 1);
    main->addLayout(searchRow);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(u"فیـــلتر (F7) :"_s, this));
    Label1 = new QLabel(u"نام كالا :"_s, this);
    Label1->setObjectName(u"Label1"_s);
    filterRow->addWidget(Label1);
    Ed_Filter = lineEdit(this, "Ed_Filter", Qt::RightToLeft);
    filterRow->addWidget(Ed_Filter, 2);
    filterRow->addWidget(new QLabel(u"كد كالا :"_s, this));
    ED_CodeFilter = lineEdit(this, "ED_CodeFilter", Qt::LeftToRight);
    filterRow->addWidget(ED_CodeFilter, 1);
    main->addLayout(filterRow);

    PageControl = new QStackedWidget(this);
    for (int p = 0; p < kPickerPageCount; ++p) {
        const PickerPage page = PickerPage(p);
        auto* view = new QTableView(PageControl);
        view->setObjectName(gridName(page));
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->hide();
        view->horizontalHeader()->setStretchLastSection(true);
        auto* model = new PickerModel(page, view);
        view->setModel(model);
        QStringList keys;
        const auto& cols = pageColumns(page);
        for (int c = 0; c < cols.size(); ++c) {
            keys << cols[c].key;
            view->setColumnHidden(c, cols[c].hidden);
            if (cols[c].field == QLatin1String("K_Name1"))
                view->setColumnWidth(c, 260); // names are what the user reads first
        }
        gridkit::setColumnKeys(*view, keys);
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* store = new QAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, view);
        store->setObjectName(u"MenuItem1"_s);
        connect(store, &QAction::triggered, this, &TFSearchKala::SaveLayout);
        view->addAction(store);
        // The column chooser; a column the user's rights hide is not offered.
        auto* chooser = new QMenu(view);
        auto* columns = new QAction(u"نمايش ستون ها"_s, view);
        columns->setMenu(chooser);
        connect(chooser, &QMenu::aboutToShow, chooser,
                [view, chooser] { gridkit::fillColumnChooser(*view, *chooser); });
        view->addAction(columns);
        connect(view, &QTableView::doubleClicked, this, [this] { Choose(); });
        connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFSearchKala::HeaderClick);
        connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { syncCurrentRow(); });
        PageControl->addWidget(view);
        m_grids[size_t(p)] = view;
        m_models[size_t(p)] = model;
    }
    main->addWidget(PageControl, 1);

    auto* buttons = new QHBoxLayout;
    auto* choose = new QPushButton(u"انتخاب"_s, this);
    choose->setObjectName(u"dxButton2"_s);
    dxButton3 = new QPushButton(u"انصراف"_s, this);
    dxButton3->setObjectName(u"dxButton3"_s);
    buttons->addWidget(choose);
    buttons->addWidget(dxButton3);
    buttons->addStretch();
    main->addLayout(buttons);
    connect(choose, &QPushButton::clicked, this, &TFSearchKala::Choose);
    connect(dxButton3, &QPushButton::clicked, this, &TFSearchKala::Cancel);

    RzSizePanel1 = new QFrame(this);
    RzSizePanel1->setObjectName(u"RzSizePanel1"_s);
    auto* panelLayout = new QVBoxLayout(RzSizePanel1);
    auto* box = new QGroupBox(u"فيلتر گذاري كالا"_s, RzSizePanel1);
    auto* form = new QVBoxLayout(box);
    auto addCombo = [&](const QString& caption, const char* name) {
        form->addWidget(new QLabel(caption, box));
        auto* c = new QComboBox(box);
        c->setObjectName(QLatin1String(name));
        form->addWidget(c);
        return c;
    };
    CxGroup = addCombo(u"گروه :"_s, "CxGroup");
    CxItem = addCombo(u"بخش :"_s, "CxItem");
    cxSazande = addCombo(u"سازنده :"_s, "cxSazande");
    ED_Mojodi = lineEdit(box, "ED_Mojodi", Qt::LeftToRight);
    ED_Mojodi->setText(u"0"_s);
    form->addWidget(ED_Mojodi);
    RZ_B = new QRadioButton(u"بــزرگتر از ( > )"_s, box);
    Rz_E = new QRadioButton(u"مــساوي ( = )"_s, box);
    Rz_S = new QRadioButton(u"كوچكتر از ( < )"_s, box);
    // Not auto-exclusive: the panel starts and clears with none of the three selected.
    for (QRadioButton* b : {RZ_B, Rz_E, Rz_S}) {
        b->setAutoExclusive(false);
        form->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, b] { setCompare(b); });
    }
    m_basisGroup = new QButtonGroup(this);
    const char* basisCaptions[] = {"&موجودي كالا", "في &خريد", "في &فروش"};
    for (int i = 0; i < 3; ++i) {
        RzRadioGroup1[size_t(i)] = new QRadioButton(QString::fromUtf8(basisCaptions[i]), box);
        m_basisGroup->addButton(RzRadioGroup1[size_t(i)], i);
        form->addWidget(RzRadioGroup1[size_t(i)]);
    }
    RzRadioGroup1[0]->setChecked(true);
    connect(m_basisGroup, &QButtonGroup::idClicked, this, [this](int id) { RzRadioGroup1Change(id); });
    for (int i = 0; i < 5; ++i) {
        LProp[size_t(i)] = new QLabel(box);
        CoProp[size_t(i)] = new QComboBox(box);
        CoProp[size_t(i)]->setObjectName(u"CoProp%1"_s.arg(i + 1));
        form->addWidget(LProp[size_t(i)]);
        form->addWidget(CoProp[size_t(i)]);
    }
    auto* apply = new QPushButton(u"فيلتر"_s, box);
    apply->setToolTip(u"فيلتر گذاري = F6"_s);
    auto* del = new QPushButton(u"حذف"_s, box);
    del->setToolTip(u"حذف فيلتر = F5"_s);
    form->addWidget(apply);
    form->addWidget(del);
    connect(apply, &QPushButton::clicked, this, &TFSearchKala::SB_FilterClick);
    connect(del, &QPushButton::clicked, this, &TFSearchKala::SB_DelClick);
    panelLayout->addWidget(box);
    root->addWidget(RzSizePanel1);
    RzSizePanel1->hide();

    CxItem->setEnabled(false);
    connect(CxGroup, &QComboBox::currentIndexChanged, this, [this] {
        const bool chosen = !comboCode(CxGroup).isEmpty();
        CxItem->setEnabled(chosen);
        (chosen ? static_cast<QWidget*>(CxItem) : cxSazande)->setFocus();
    });
    connect(Ed_Filter, &QLineEdit::textChanged, this, &TFSearchKala::Ed_FilterChange);
    connect(ED_CodeFilter, &QLineEdit::textChanged, this, &TFSearchKala::ED_CodeFilterChange);
    connect(Edit1, &QLineEdit::textEdited, this, &TFSearchKala::Edit1Change);
    connect(Edit2, &QLineEdit::textEdited, this, &TFSearchKala::Edit2Change);

    // Key preview: the form sees every key before the focused control.
    const auto children = findChildren<QWidget*>();
    for (QWidget* w : children)
        w->installEventFilter(this);
    resize(900, 560);
}

void TFSearchKala::fillLookups()
{
    if (!FDM1 || !FDM1->MSConnection1)
        return;
    auto fill = [this](QComboBox* box, const QString& sql) {
        box->clear();
        box->addItem(QString(), QString());
        try {
            TMSQuery q(*FDM1->MSConnection1);
            q.setSqlText(sql);
            q.open();
            for (q.first(); !q.eof(); q.next())
                box->addItem(q.fieldByName(q.fields().at(1)).asString(),
                             q.fieldByName(q.fields().at(0)).value());
        } catch (const std::exception& e) {
            LogFormError(kFormName, e);
        }
    };
    fill(CxGroup, uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code)sql"_s);
    fill(CxItem, uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 ORDER BY GI_Code)sql"_s);
    fill(cxSazande, uR"sql(SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY M_Code)sql"_s);
    const int shown = propertyFiltersShown(BusinessKind);
    for (int i = 0; i < 5; ++i) {
        const bool on = i < shown;
        LProp[size_t(i)]->setVisible(on);
        CoProp[size_t(i)]->setVisible(on);
        if (FDM0)
            LProp[size_t(i)]->setText(FDM0->KalaPropertyCaptions[size_t(i)]);
        if (on)
            fill(CoProp[size_t(i)],
                 uR"sql(SELECT KPr%1_ID, KPr_Name FROM Kala_Prop%1 ORDER BY KPr_Name)sql"_s.arg(i + 1));
    }
}

// ---- showing and activation ----

void TFSearchKala::FormShow()
{
    setPanelOpen(false);
    m_page = pageOfKind(Factor_Kind);
    for (PickerModel* m : m_models)
        m->bind(nullptr);
    if (!m_page)
        return;
    QTableView* view = activeGrid();
    activeModel()->bind(DsKala);
    // The invoice page starts sorted by name.
    activeModel()->sortByField(u"K_Name1"_s);

    gridkit::unlockAll(*view);
    int warehouses = 0;
    // FDM1 keeps the user's warehouses open while a year is connected; closed, none is seen.
    if (FDM1 && FDM1->TAnbarID && FDM1->TAnbarID->active())
        warehouses = FDM1->TAnbarID->recordCount();
    for (const QString& key : columnsHiddenByRights(Factor_Kind, CurrentAccess, warehouses))
        gridkit::lockHidden(*view, key);
    if (Factor_Kind == F_kind::FK_Tillery && !ShowWarehouseStock)
        gridkit::lockHidden(*view, u"Mojodi"_s);
    FormActivate();
}

void TFSearchKala::applyPropertyColumns()
{
    QTableView* view = activeGrid();
    const int shown = propertyColumnsShown(*m_page, BusinessKind);
    const auto& cols = pageColumns(*m_page);
    for (int c = 0; c < cols.size(); ++c) {
        if (cols[c].property == 0)
            continue;
        const bool on = cols[c].property <= shown;
        gridkit::setColumnShown(*view, cols[c].key, on);
        if (on && FDM0)
            activeModel()->setCaption(c, FDM0->KalaPropertyCaptions[size_t(cols[c].property - 1)]);
    }
}

void TFSearchKala::FormActivate()
{
    Ed_Filter->setLayoutDirection(Qt::RightToLeft);
    Filter_Cel = u"K.K_Name1"_s;
    dxButton3->setFocus();
    if (!m_page)
        return;
    PageControl->setCurrentIndex(int(*m_page));
    QTableView* view = activeGrid();
    applyPropertyColumns();
    if (Factor_Kind == F_kind::FK_KH || Factor_Kind == F_kind::FK_BFO)
        gridkit::setColumnShown(*view, u"Ctrl"_s, false);
    if (Factor_Kind == F_kind::FK_Tillery) {
        gridkit::setColumnShown(*view, u"L_P_Forosh"_s, false);
        gridkit::setColumnShown(*view, u"A_Code"_s, false);
        gridkit::setColumnShown(*view, u"L_P_Omdeh"_s, true);
    }
    switch (firstFocusOf(CoOptions.ItemSearchKind)) {
    case FirstFocus::Group:
        setPanelOpen(true);
        dropDown(CxGroup);
        break;
    case FirstFocus::Name:
        Edit1->setFocus();
        Edit1->selectAll();
        SortByName();
        if (DsKala && DsKala->active())
            DsKala->first();
        break;
    case FirstFocus::Code:
        Edit2->setFocus();
        SortByCode();
        if (DsKala && DsKala->active())
            DsKala->first();
        break;
    case FirstFocus::Filter:
        Ed_Filter->setFocus();
        Ed_Filter->selectAll();
        break;
    }
    // Locked columns stay hidden through the restore.
    gridkit::restoreLayout(*view, layoutFile(), CurrentUserCode);
    gridkit::fitColumnsToCaptions(*view);
    if (DsKala && DsKala->active() && !DsKala->isEmpty())
        selectSourceRow(DsKala->recNo() - 1);
}

namespace
{

// Keeps the letter that opened the picker from being selected, and so replaced by the next key: whatever
// selects it (the dialog's activation giving the box its focus again), the first key typed after it finds
// it unselected with the cursor after it. Frees itself at that key, or with the box.
class SeededLetterKeeper : public QObject
{
public:
    explicit SeededLetterKeeper(QLineEdit* box) : QObject(box), m_box(box), m_seed(box->text())
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, this, [this] { keep(); });
        } else if (event->type() == QEvent::KeyPress) {
            keep();
            m_box->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    void keep()
    {
        if (m_box->text() == m_seed && m_box->hasSelectedText()) {
            m_box->deselect();
            m_box->end(false);
        }
    }

    QLineEdit* m_box;
    QString m_seed;
};

} // namespace

void TFSearchKala::SeedFirstTyped(const QString& ch)
{
    if (ch.isEmpty())
        return;
    QLineEdit* box = nullptr;
    switch (firstFocusOf(CoOptions.ItemSearchKind)) {
    case FirstFocus::Name:
        Edit1->setText(ch);
        Edit1Change();
        box = Edit1;
        break;
    case FirstFocus::Filter:
        Ed_Filter->setText(ch);
        box = Ed_Filter;
        break;
    default:
        return;
    }
    // Showing the dialog gives its box the focus again and the text there ends up selected: the next letter
    // typed then replaced the first ("گ" and then "ردو" searched "ردو"). The letter stays, with the cursor
    // after it, until the first key after it is typed.
    box->end(false);
    new SeededLetterKeeper(box);
}

QString TFSearchKala::layoutFile() const
{
    const QString grid = m_page ? gridName(*m_page) : u"G_None"_s;
    return RepositoryFolder + QLatin1Char('/') + gridkit::layoutName(kFormName, EditionName, grid) +
           u".ini"_s;
}

void TFSearchKala::SaveLayout()
{
    if (QTableView* view = activeGrid())
        gridkit::saveLayout(*view, layoutFile(), CurrentUserCode);
}

void TFSearchKala::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// ---- the current row ----

void TFSearchKala::syncCurrentRow()
{
    QTableView* view = activeGrid();
    if (!view || !DsKala || !DsKala->active())
        return;
    const int src = activeModel()->sourceRow(view->currentIndex().row());
    if (src >= 0)
        DsKala->setRecNo(src + 1);
}

void TFSearchKala::selectSourceRow(int sourceRow)
{
    QTableView* view = activeGrid();
    const int r = activeModel()->viewRow(sourceRow);
    if (r < 0)
        return;
    QSignalBlocker block(view->selectionModel());
    view->selectionModel()->setCurrentIndex(activeModel()->index(r, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TFSearchKala::focusGrid()
{
    if (QTableView* view = activeGrid())
        view->setFocus();
}

// ---- choosing ----

void TFSearchKala::Choose()
{
    QTableView* view = activeGrid();
    const bool empty = !view || !DsKala || !DsKala->active() || activeModel()->rowCount() == 0;
    if (!empty) {
        int viewRow = view->currentIndex().row();
        if (viewRow < 0) {
            viewRow = std::max(0, activeModel()->viewRow(DsKala->recNo() - 1));
            selectSourceRow(activeModel()->sourceRow(viewRow));
        }
        DsKala->setRecNo(activeModel()->sourceRow(viewRow) + 1);
    }
    ChooseContext c;
    c.kind = Factor_Kind;
    c.businessKind = BusinessKind;
    c.listEmpty = empty;
    if (!empty && DsKala->hasField(u"K_ProviderKind"_s))
        c.providerKind = DsKala->fieldByName(u"K_ProviderKind"_s).asString();
    c.receiptNote =
        FDM1 && (FDM1->Selected_GhabzKala == Resid_Kala || FDM1->Selected_EditGhabzKala == ED_Resid_Kala);
    switch (chooseVerdict(c)) {
    case ChooseVerdict::EmptyList:
        ShowInfoMessage(kEmptyListText);
        done(2);
        break;
    case ChooseVerdict::ExternalSupplyRefused:
        ShowInfoMessage(kExternalSupplyText);
        break;
    case ChooseVerdict::Choose:
        done(1);
        break;
    }
}

// ---- searching and word filters ----

void TFSearchKala::Edit1Change()
{
    if (!DsKala || !DsKala->active() || Edit1->text().isEmpty())
        return;
    if (DsKala->locate(u"K_Name1"_s, Edit1->text(), {false, true}))
        selectSourceRow(DsKala->recNo() - 1);
}

void TFSearchKala::Edit2Change()
{
    if (!DsKala || !DsKala->active() || Edit2->text().isEmpty())
        return;
    if (DsKala->locate(u"K_UserCode"_s, Edit2->text(), {false, true}))
        selectSourceRow(DsKala->recNo() - 1);
}

void TFSearchKala::Ed_FilterChange()
{
    // The name box filters K_Name1 whatever header was clicked last.
    if (PickerModel* m = activeModel())
        m->setWordFilter(u"K_Name1"_s, Ed_Filter->text());
}

void TFSearchKala::ED_CodeFilterChange()
{
    if (PickerModel* m = activeModel())
        m->setWordFilter(u"K_UserCode"_s, ED_CodeFilter->text());
}

void TFSearchKala::ClearWordFilterBox(QLineEdit* box)
{
    box->clear();
    if (!DsKala)
        return;
    DsKala->close();
    DsKala->setMacro(u"Filter"_s, QString());
    reopenList();
}

void TFSearchKala::SortByCode()
{
    if (!m_page)
        return;
    const bool invoice = *m_page == PickerPage::tb_Factor;
    activeModel()->sortByField(invoice ? u"K_Code"_s : u"K_UserCode"_s);
}

void TFSearchKala::SortByName()
{
    if (!m_page)
        return;
    activeModel()->sortByField(*m_page == PickerPage::tb_OzFActor ? u"K_UserCode"_s : u"K_Name1"_s);
}

void TFSearchKala::HeaderClick(int column)
{
    if (!m_page)
        return;
    const PickerColumn& c = pageColumns(*m_page).at(column);
    const PickerPage p = *m_page;
    const bool nameHeader = c.field == QLatin1String("K_Name1") && p != PickerPage::tb_Rep &&
                            p != PickerPage::tb_ManuFact && p != PickerPage::tb_OzFActor;
    const bool barcodeHeader =
        (c.field == QLatin1String("K_UserCode") && p == PickerPage::tb_Factor) ||
        (c.field == QLatin1String("Barcode") && (p == PickerPage::tb_Ghabz || p == PickerPage::tb_Trans_MC));
    const bool codeHeader = (c.field == QLatin1String("K_Code") && p == PickerPage::tb_Factor) ||
                            (c.field == QLatin1String("K_UserCode") && p != PickerPage::tb_Factor &&
                             p != PickerPage::tb_Rep && p != PickerPage::tb_ManuFact);
    if (nameHeader) {
        Ed_Filter->setLayoutDirection(Qt::RightToLeft);
        Label1->setText(u"نام کالا :"_s);
        Filter_Cel = u"K.K_Name1"_s;
    } else if (barcodeHeader) {
        Ed_Filter->setLayoutDirection(Qt::LeftToRight);
        Label1->setText(u"بارکد کالا :"_s);
        Filter_Cel = u"K.Barcode"_s;
    } else if (codeHeader) {
        Ed_Filter->setLayoutDirection(Qt::LeftToRight);
        Label1->setText(u"کد کالا :"_s);
        Filter_Cel = u"K.K_Code"_s;
    }
}

// ---- the filter panel ----

void TFSearchKala::setPanelOpen(bool open)
{
    RzSizePanel1->setVisible(open);
}

void TFSearchKala::setCompare(QRadioButton* button)
{
    m_compare = button;
    for (QRadioButton* b : {RZ_B, Rz_E, Rz_S})
        b->setChecked(b == button);
}

bool TFSearchKala::RzRadioGroup1Change(int basis)
{
    if (!basisAllowed(Factor_Kind, basis)) {
        RzRadioGroup1[0]->setChecked(true);
        m_basis = 0;
        return false;
    }
    m_basis = basis;
    RzRadioGroup1[size_t(basis)]->setChecked(true);
    return true;
}

ItemListCondition TFSearchKala::filterCondition() const
{
    ItemListCondition c;
    c.group = comboCode(CxGroup);
    if (CxItem->isEnabled())
        c.section = comboCode(CxItem);
    c.maker = comboCode(cxSazande);
    c.column = compareColumnOf(Factor_Kind, m_basis).value_or(ItemListColumn::Stock);
    c.compare = m_compare == RZ_B   ? ItemListCompare::Greater
                : m_compare == Rz_E ? ItemListCompare::Equal
                : m_compare == Rz_S ? ItemListCompare::Less
                                    : ItemListCompare::None;
    c.value = ED_Mojodi->text().trimmed().toDouble();
    for (int i = 0; i < 5; ++i) {
        const QVariant key = CoProp[size_t(i)]->isVisible() || CoProp[size_t(i)]->count() > 1
                                 ? CoProp[size_t(i)]->currentData()
                                 : QVariant();
        if (key.isValid() && !key.toString().isEmpty())
            c.propertyKeys[size_t(i)] = key;
    }
    return c;
}

void TFSearchKala::reopenList()
{
    try {
        DsKala->open();
    } catch (const std::exception& e) {
        LogFormError(kFormName, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
    if (PickerModel* m = activeModel())
        m->reload();
}

void TFSearchKala::SB_FilterClick()
{
    if (!DsKala || !compareColumnOf(Factor_Kind, m_basis))
        return;
    bool numberOk = true;
    const QString value = ED_Mojodi->text().trimmed();
    if (!value.isEmpty())
        value.toDouble(&numberOk);
    if (!numberOk) {
        ShowInfoMessage(u"مقدار وارد شده عدد معتبری نیست"_s);
        ED_Mojodi->setFocus();
        return;
    }
    const ItemListCondition c = filterCondition();
    if (c.isEmpty())
        clearItemListCondition(*DsKala);
    else
        setItemListCondition(*DsKala, c);
    reopenList();
    focusGrid();
}

void TFSearchKala::SB_DelClick()
{
    CxGroup->setCurrentIndex(0);
    CxItem->setCurrentIndex(0);
    CxItem->setEnabled(false);
    cxSazande->setCurrentIndex(0);
    ED_Mojodi->setText(u"0"_s);
    for (QComboBox* p : CoProp)
        p->setCurrentIndex(p->count() ? 0 : -1);
    setCompare(nullptr);
    if (DsKala) {
        clearItemListCondition(*DsKala);
        reopenList();
    }
    focusGrid();
}

// Goods maintenance (F2, F3, F4) is in USearchKala_Goods.cpp.

// ---- keys ----

void TFSearchKala::dropDown(QComboBox* box)
{
    box->setFocus();
    // A list drops down only on screen; an offscreen form keeps the focus on the box.
    if (box->isVisible() && isActiveWindow())
        box->showPopup();
}

bool TFSearchKala::handleKey(int key, Qt::KeyboardModifiers mods, QObject* target)
{
    const bool alt = mods & Qt::AltModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    auto openPanelAnd = [this](QWidget* focus) {
        setPanelOpen(true);
        focus->setFocus();
    };
    if (alt) {
        switch (key) {
        case Qt::Key_Apostrophe:
            setPanelOpen(true);
            dropDown(CxGroup);
            return true;
        case Qt::Key_S:
            setPanelOpen(true);
            dropDown(cxSazande);
            return true;
        case Qt::Key_L:
            openPanelAnd(ED_Mojodi);
            return true;
        case Qt::Key_F:
            setPanelOpen(true);
            dropDown(CxItem->isEnabled() && !comboCode(CxGroup).isEmpty() ? CxItem : CxGroup);
            return true;
        case Qt::Key_Period:
            setCompare(Rz_S);
            openPanelAnd(ED_Mojodi);
            return true;
        case Qt::Key_Comma:
            setCompare(RZ_B);
            openPanelAnd(ED_Mojodi);
            return true;
        case Qt::Key_Equal:
            setCompare(Rz_E);
            openPanelAnd(ED_Mojodi);
            return true;
        case Qt::Key_Semicolon:
            (target == Edit1 ? Edit2 : ED_CodeFilter)->setFocus();
            return true;
        default:
            break;
        }
    }
    if (ctrl) {
        switch (key) {
        case Qt::Key_F:
            setPanelOpen(RzSizePanel1->isHidden());
            return true;
        case Qt::Key_1:
            SortByCode();
            return true;
        case Qt::Key_2:
            SortByName();
            return true;
        default:
            break;
        }
    }
    switch (key) {
    case Qt::Key_Escape:
        Cancel();
        return true;
    case Qt::Key_F5:
        SB_DelClick();
        return true;
    case Qt::Key_F6:
        SB_FilterClick();
        return true;
    case Qt::Key_F7:
        Ed_Filter->setFocus();
        Ed_Filter->selectAll();
        return true;
    case Qt::Key_F8:
        Edit1->setFocus();
        Edit1->selectAll();
        return true;
    case Qt::Key_F2:
        NewKala();
        return true;
    case Qt::Key_F3:
        DeleteKala();
        return true;
    case Qt::Key_F4:
        EditKala();
        return true;
    default:
        break;
    }
    // Keys of single controls.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (qobject_cast<QTableView*>(target) && enter) {
        Choose();
        return true;
    }
    if (target == Edit1 && (enter || key == Qt::Key_Down)) {
        enter ? focusGrid() : Edit2->setFocus();
        return true;
    }
    if (target == Edit2 && (enter || key == Qt::Key_Down || key == Qt::Key_Up)) {
        key == Qt::Key_Up ? Edit1->setFocus() : focusGrid();
        return true;
    }
    if (target == Ed_Filter && (enter || key == Qt::Key_Down)) {
        enter ? focusGrid() : ED_CodeFilter->setFocus();
        return true;
    }
    if (target == ED_CodeFilter && (enter || key == Qt::Key_Down || key == Qt::Key_Up)) {
        key == Qt::Key_Up ? Ed_Filter->setFocus() : focusGrid();
        return true;
    }
    if ((target == Ed_Filter || target == ED_CodeFilter) && key == Qt::Key_Delete) {
        ClearWordFilterBox(static_cast<QLineEdit*>(target));
        return true;
    }
    if (target == ED_Mojodi && enter) {
        SB_FilterClick();
        return true;
    }
    return false;
}

bool TFSearchKala::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        // Alt and Ctrl keys act by their place, also under the Persian layout.
        const int key = mods & (Qt::AltModifier | Qt::ControlModifier) ? LatinKeyOf(k->key()) : k->key();
        if (handleKey(key, mods, watched))
            return true;
    }
    if (event->type() == QEvent::KeyRelease && watched == Ed_Filter) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !Ed_Filter->text().trimmed().isEmpty())
            Ed_FilterChange();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- registration ----

void registerSearchKala()
{
    GoodsPickerHook.publish([](const GoodsPickRequest& request) {
        if (!request.list)
            return GoodsPickResult::Cancelled;
        TFSearchKala picker(request.owner);
        picker.Factor_Kind = request.kind;
        picker.DsKala = request.list;
        picker.ShowWarehouseStock = request.showWarehouseStock;
        picker.FormShow();
        picker.SeedFirstTyped(request.firstTyped);
        FSearchKala = &picker;
        const int result = ModalRunner::exec(picker);
        FSearchKala = nullptr;
        return result == int(GoodsPickResult::Chosen) ? GoodsPickResult::Chosen : GoodsPickResult::Cancelled;
    });
}

} // namespace goods
