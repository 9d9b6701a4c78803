#include "UtreeListOfKala.h"

#include "GoodsCommon.h"

#include "core/data/ItemLists.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/core/Visibility.h"
#include "server/goods/InventoryProcedures.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kTreeListForm = u"TFtreeListOfKala"_s;
const QString kNoGoodsInAnbar = u"هيچ کالايي براي اين انبار تعريف نشده است. لطفا انبار ديگري انتخاب نماييد"_s;

QString listKindOf(TCanSelectedType kind)
{
    switch (kind) {
    case TCanSelectedType::Kala_Model:
        return u"Kala_Model"_s;
    case TCanSelectedType::Kala_Exp:
        return u"Kala_Exp"_s;
    case TCanSelectedType::Kala_Serial:
        return u"Kala_Serial"_s;
    case TCanSelectedType::Kala_Only:
        break;
    }
    return u"Kala_Only"_s;
}

QVariantMap rowMap(const engine::ResultSet& rows, int row)
{
    QVariantMap m;
    if (row < 0 || row >= rows.rowCount())
        return m;
    for (int c = 0; c < rows.columns.size(); ++c)
        m.insert(rows.columns[c], rows.rows[row][c]);
    return m;
}

// A node's column in any case: one engine answers the column names lower-cased.
QVariant nodeField(const QVariantMap& node, const QString& field)
{
    for (auto it = node.cbegin(); it != node.cend(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

QString cellOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Moves to the first shown warehouse whose field begins with the text.
void locatePrefixIn(GoodsGrid& grid, const QString& field, const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return;
    for (int r : grid.shownRows())
        if (grid.data().value(r, field).toString().startsWith(typed, Qt::CaseInsensitive)) {
            grid.setCurrentCell(r, 0);
            return;
        }
}

} // namespace

TFtreeListOfKala::TFtreeListOfKala(QWidget* parent) : QDialog(parent)
{
    setObjectName(kTreeListForm);
    setWindowTitle(u"انتخاب"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages, 1);

    // Warehouses.
    auto* anbar = new QWidget(Pages);
    auto* anbarLayout = new QVBoxLayout(anbar);
    auto* anbarSearch = new QHBoxLayout;
    anbarSearch->addWidget(new QLabel(u"کد  :"_s, anbar));
    EdAnbarCode = new QLineEdit(anbar);
    EdAnbarCode->setLayoutDirection(Qt::LeftToRight);
    anbarSearch->addWidget(EdAnbarCode);
    anbarSearch->addWidget(new QLabel(u"نام  :"_s, anbar));
    EdAnbarName = new QLineEdit(anbar);
    anbarSearch->addWidget(EdAnbarName, 1);
    anbarLayout->addLayout(anbarSearch);
    AnbarGrid = new GoodsGrid(anbar);
    AnbarGrid->setObjectName(u"AnbarGrid"_s);
    AnbarGrid->setColumns({{u"A_Name"_s, u"نام انبار"_s}, {u"A_Code"_s, u"کد انبار"_s}});
    anbarLayout->addWidget(AnbarGrid, 1);
    auto* anbarButtons = new QHBoxLayout;
    auto* chooseAnbar = new QPushButton(u"انتخاب"_s, anbar);
    auto* backAnbar = new QPushButton(u"بازگشت"_s, anbar);
    anbarButtons->addWidget(chooseAnbar);
    anbarButtons->addWidget(backAnbar);
    anbarLayout->addLayout(anbarButtons);
    Pages->addWidget(anbar);

    // Goods: one header for the flat list and the tree.
    auto* goods = new QWidget(Pages);
    auto* goodsLayout = new QVBoxLayout(goods);
    auto* head = new QHBoxLayout;
    LbACode = new QLabel(goods);
    LbAName = new QLabel(goods);
    LbACode->installEventFilter(this);
    LbAName->installEventFilter(this);
    head->addWidget(LbACode);
    head->addWidget(LbAName, 1);
    auto* chooseWarehouse = new QPushButton(u"انتخاب انبار"_s, goods);
    head->addWidget(chooseWarehouse);
    RgActive = new QButtonGroup(this);
    auto* active = new QRadioButton(u"کالاهاي فعال"_s, goods);
    auto* all = new QRadioButton(u"همه کالاها"_s, goods);
    RgActive->addButton(active, 1);
    RgActive->addButton(all, 2);
    active->setChecked(true);
    head->addWidget(active);
    head->addWidget(all);
    goodsLayout->addLayout(head);
    auto* goodsSearch = new QHBoxLayout;
    goodsSearch->addWidget(new QLabel(u"کد  :"_s, goods));
    EdKalaCode = new QLineEdit(goods);
    EdKalaCode->setLayoutDirection(Qt::LeftToRight);
    goodsSearch->addWidget(EdKalaCode);
    goodsSearch->addWidget(new QLabel(u"نام  :"_s, goods));
    EdKalaName = new QLineEdit(goods);
    goodsSearch->addWidget(EdKalaName, 1);
    goodsLayout->addLayout(goodsSearch);
    KalaRows = new gridkit::PickerRows(
        {{u"کد"_s, u"K_UserCode"_s}, {u"نام کالا"_s, u"Name"_s}, {u"موجودي"_s, u"Mojodi"_s}}, this);
    KalaGrid = new QTableView(goods);
    KalaGrid->setObjectName(u"KalaGrid"_s);
    KalaGrid->setModel(KalaRows);
    KalaGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    KalaGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    KalaGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KalaGrid->verticalHeader()->hide();
    KalaGrid->horizontalHeader()->setStretchLastSection(true);
    goodsLayout->addWidget(KalaGrid, 1);
    KalaTree = new QTreeWidget(goods);
    KalaTree->setObjectName(u"KalaTree"_s);
    KalaTree->setHeaderLabels({u"نام"_s, u"کد"_s, u"موجودي"_s});
    goodsLayout->addWidget(KalaTree, 1);
    auto* goodsButtons = new QHBoxLayout;
    auto* chooseKala = new QPushButton(u"انتخاب"_s, goods);
    auto* backKala = new QPushButton(u"بازگشت"_s, goods);
    goodsButtons->addWidget(chooseKala);
    goodsButtons->addWidget(backKala);
    goodsLayout->addLayout(goodsButtons);
    Pages->addWidget(goods);

    connect(chooseAnbar, &QPushButton::clicked, this, &TFtreeListOfKala::ChooseAnbarClick);
    connect(chooseKala, &QPushButton::clicked, this, &TFtreeListOfKala::ChooseKalaClick);
    connect(backAnbar, &QPushButton::clicked, this, [this] { done(2); });
    connect(backKala, &QPushButton::clicked, this, [this] { done(2); });
    connect(chooseWarehouse, &QPushButton::clicked, this, &TFtreeListOfKala::BackToAnbarClick);
    connect(AnbarGrid, &QTableWidget::cellDoubleClicked, this, [this] { ChooseAnbarClick(); });
    connect(KalaGrid, &QTableView::doubleClicked, this, [this] { ChooseKalaClick(); });
    connect(KalaTree, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseKalaClick(); });
    connect(EdAnbarCode, &QLineEdit::textEdited, this,
            [this](const QString& t) { locatePrefixIn(*AnbarGrid, u"A_Code"_s, t); });
    connect(EdAnbarName, &QLineEdit::textEdited, this,
            [this](const QString& t) { locatePrefixIn(*AnbarGrid, u"A_Name"_s, t); });
    connect(EdKalaCode, &QLineEdit::textChanged, this, &TFtreeListOfKala::codeSearchChanged);
    connect(EdKalaName, &QLineEdit::textChanged, this, &TFtreeListOfKala::nameSearchChanged);
    connect(RgActive, &QButtonGroup::idClicked, this, [this](int id) { setActiveOnly(id == 1); });
    for (QWidget* w :
         {static_cast<QWidget*>(AnbarGrid), static_cast<QWidget*>(KalaGrid), static_cast<QWidget*>(KalaTree),
          static_cast<QWidget*>(EdKalaCode), static_cast<QWidget*>(EdKalaName)})
        w->installEventFilter(this);
    resize(640, 520);
    gridkit::applyCurrentGridStyle(*this);
}

void TFtreeListOfKala::showPage(const QString& name)
{
    const QString page = name.toUpper();
    if (page == u"ANBAR") {
        Pages->setCurrentIndex(0);
        setProperty("page", page);
        EdAnbarName->setFocus();
        return;
    }
    Pages->setCurrentIndex(1);
    setProperty("page", page);
    const bool tree = page != u"KALA_ONLY";
    KalaGrid->setVisible(!tree);
    KalaTree->setVisible(tree);
    EdKalaName->setFocus();
}

QString TFtreeListOfKala::currentPage() const
{
    return property("page").toString();
}

QString TFtreeListOfKala::goodsPageName() const
{
    switch (ShowFormType.CanSelectedType) {
    case TCanSelectedType::Kala_Model:
        return u"KALA_MODEL"_s;
    case TCanSelectedType::Kala_Exp:
        return u"KALA_EXP"_s;
    case TCanSelectedType::Kala_Serial:
        return u"KALA_SERIAL"_s;
    case TCanSelectedType::Kala_Only:
        break;
    }
    return u"KALA_ONLY"_s;
}

bool TFtreeListOfKala::treeKind() const
{
    return ShowFormType.CanSelectedType != TCanSelectedType::Kala_Only;
}

void TFtreeListOfKala::loadAnbars()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(u"SELECT A.A_Code, A.A_Name FROM AnbarId A WHERE A.A_Code < '900' AND "_s +
                 server::core::visibleListCondition(u"Vi_Anbar"_s, u"A.A_Code"_s) + u" ORDER BY A.A_Code"_s);
    const engine::Params p = server::core::visibilityParams(CurrentUserCode);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    AnbarGrid->load(q.rows());
}

bool TFtreeListOfKala::loadGoods(const QString& aCode, const QString& aName)
{
    const auto outcome = RunServerCall(
        {kTreeListForm,
         u"TreeListOfKala;1"_s,
         {{u"List_Kind"_s, listKindOf(ShowFormType.CanSelectedType)},
          {u"A_Code"_s, aCode.isEmpty() ? QVariant() : QVariant(aCode)},
          {u"kind"_s, ShowFormType.CanSelectedType == TCanSelectedType::Kala_Model},
          {u"Active_Kala"_s, RgActive->checkedId() == 2 ? 2 : 1},
          {u"UserCode"_s, CurrentUserCode},
          {u"CodeKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s}}});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    if (outcome.returnValue() == server::goods::TreeListKindNotAvailable) {
        SayFunctionNotAvailable();
        return false;
    }
    ACode = aCode;
    m_aName = aName;
    LbACode->setText(aCode);
    LbAName->setText(aName.isEmpty() && aCode.isEmpty() ? u"همه انبارها"_s : aName);
    m_goods = outcome.rows();
    if (treeKind())
        fillTree();
    else
        KalaRows->setRows(m_goods);
    return true;
}

void TFtreeListOfKala::fillTree()
{
    KalaTree->clear();
    QHash<QString, QTreeWidgetItem*> byKey;
    const int key = m_goods.columnIndex(u"Child_Code"_s);
    const int parent = m_goods.columnIndex(u"Parent_Code"_s);
    for (int r = 0; r < m_goods.rowCount(); ++r) {
        auto* item = new QTreeWidgetItem({cellOf(m_goods.value(r, u"Name"_s)),
                                          cellOf(m_goods.value(r, u"K_UserCode"_s)),
                                          cellOf(m_goods.value(r, u"Mojodi"_s))});
        item->setData(0, Qt::UserRole, r);
        if (key >= 0)
            byKey.insert(m_goods.rows[r][key].toString(), item);
    }
    for (int r = 0; r < m_goods.rowCount(); ++r) {
        QTreeWidgetItem* item = key >= 0 ? byKey.value(m_goods.rows[r][key].toString()) : nullptr;
        if (!item)
            continue;
        QTreeWidgetItem* up = parent >= 0 ? byKey.value(m_goods.rows[r][parent].toString()) : nullptr;
        if (up && up != item)
            up->addChild(item);
        else
            KalaTree->addTopLevelItem(item);
    }
    KalaTree->collapseAll();
}

void TFtreeListOfKala::positionTree()
{
    if (ShowFormType.CanSelectedType != TCanSelectedType::Kala_Model || KalaTree->topLevelItemCount() == 0)
        return;
    KalaTree->setCurrentItem(KalaTree->topLevelItem(KalaTree->topLevelItemCount() - 1));
    const auto find = ShowFormType.Kala_Model_FindType;
    if (find != TKalaModelFindType::KMFT_Kala && find != TKalaModelFindType::KMFT_Model)
        return;
    for (int i = 0; i < KalaTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = KalaTree->topLevelItem(i);
        const int r = item->data(0, Qt::UserRole).toInt();
        if (m_goods.value(r, u"K_Code"_s).toString() == ShowFormType.K_code &&
            cellOf(m_goods.value(r, u"M_Code"_s)).isEmpty()) {
            KalaTree->setCurrentItem(item);
            item->setExpanded(find == TKalaModelFindType::KMFT_Model);
            return;
        }
    }
}

int TFtreeListOfKala::showModal(bool startOnAnbarPage)
{
    if (startOnAnbarPage) {
        loadAnbars();
        if (AnbarGrid->data().rowCount() == 0) {
            ShowInfoMessage(u"هنوز هيچ انبار و کالايي براي برنامه تعريف نشده است"_s);
            return 2;
        }
        showPage(u"ANBAR"_s);
    } else {
        if (!loadGoods(ShowFormType.A_code, ShowFormType.A_Name))
            return 2;
        showPage(goodsPageName());
        positionTree();
    }
    return ModalRunner::exec(*this);
}

void TFtreeListOfKala::ChooseAnbarClick()
{
    if (AnbarGrid->data().rowCount() == 0) {
        ShowInfoMessage(u"هنوز هيچ انبار و کالايي براي برنامه تعريف نشده است"_s);
        done(2);
        return;
    }
    if (!AnbarGrid->hasCurrent())
        return;
    const QString code = AnbarGrid->currentValue(u"A_Code"_s).toString();
    if (!loadGoods(code, AnbarGrid->currentValue(u"A_Name"_s).toString()))
        return;
    if (m_goods.rowCount() == 0) {
        ShowInfoMessage(kNoGoodsInAnbar);
        EdAnbarName->setFocus();
        return;
    }
    showPage(goodsPageName());
    if (ShowFormType.CanSelectedType == TCanSelectedType::Kala_Only && !DefKalaCode.isEmpty()) {
        EdKalaCode->setText(DefKalaCode);
        done(1);
    }
}

void TFtreeListOfKala::ChooseKalaClick()
{
    const bool empty = treeKind() ? KalaTree->topLevelItemCount() == 0 : KalaRows->rowCount() == 0;
    if (empty) {
        ShowInfoMessage(kNoGoodsInAnbar);
        EdKalaCode->clear();
        EdKalaName->clear();
        KalaRows->clearFilter();
        if (AnbarGrid->data().rowCount() == 0)
            loadAnbars();
        showPage(u"ANBAR"_s);
        return;
    }
    const QVariantMap node = currentNode(nullptr, nullptr);
    if (node.isEmpty())
        return;
    if (ShowFormType.CanSelectedType == TCanSelectedType::Kala_Exp &&
        cellOf(nodeField(node, u"Exp_Date"_s)).isEmpty()) {
        ShowInfoMessage(
            u"براي مشاهده کاردکس کالا در يک تاريخ انقضاي خاص ، حتماً بايد يک تاريخ خاص را انتخاب نماييد"_s);
        KalaTree->setFocus();
        if (KalaTree->currentItem())
            KalaTree->currentItem()->setExpanded(true);
        return;
    }
    if (ShowFormType.CanSelectedType == TCanSelectedType::Kala_Serial &&
        cellOf(nodeField(node, u"SerialNu"_s)).isEmpty()) {
        ShowInfoMessage(u"براي مشاهده کاردکس سريال يک کالا ، حتماً بايد يک سريال خاص را انتخاب نماييد"_s);
        KalaTree->setFocus();
        if (KalaTree->currentItem())
            KalaTree->currentItem()->setExpanded(true);
        return;
    }
    done(1);
}

void TFtreeListOfKala::BackToAnbarClick()
{
    if (AnbarGrid->data().rowCount() == 0)
        loadAnbars();
    showPage(u"ANBAR"_s);
}

void TFtreeListOfKala::codeSearchChanged(const QString& text)
{
    if (!treeKind())
        KalaRows->setWordFilter(u"K_UserCode"_s, text);
}

void TFtreeListOfKala::nameSearchChanged(const QString& text)
{
    if (!treeKind()) {
        KalaRows->setWordFilter(u"Name"_s, text);
        return;
    }
    // The tree moves to the first node whose name begins with the text.
    const QList<QTreeWidgetItem*> found =
        KalaTree->findItems(text.trimmed(), Qt::MatchStartsWith | Qt::MatchRecursive, 0);
    if (!found.isEmpty())
        KalaTree->setCurrentItem(found.constFirst());
}

void TFtreeListOfKala::setActiveOnly(bool activeOnly)
{
    RgActive->button(activeOnly ? 1 : 2)->setChecked(true);
    loadGoods(ACode, m_aName);
}

QVariantMap TFtreeListOfKala::currentNode(QString* parentName, QString* grandParentName) const
{
    if (!treeKind()) {
        const QModelIndex index = KalaGrid->currentIndex();
        const int row = index.isValid() ? index.row() : (KalaRows->rowCount() > 0 ? 0 : -1);
        if (row < 0)
            return {};
        QVariantMap m;
        for (const QString& column : m_goods.columns)
            m.insert(column, KalaRows->value(row, column));
        return m;
    }
    const QTreeWidgetItem* item = KalaTree->currentItem();
    if (!item)
        return {};
    const QTreeWidgetItem* up = item->parent();
    if (parentName)
        *parentName = up ? up->text(0) : QString();
    if (grandParentName)
        *grandParentName = up && up->parent() ? up->parent()->text(0) : QString();
    return rowMap(m_goods, item->data(0, Qt::UserRole).toInt());
}

KalaTreeChoice TFtreeListOfKala::choice() const
{
    KalaTreeChoice c;
    c.chosen = result() == 1;
    c.A_code = ACode;
    c.A_Name = m_aName;
    c.node = currentNode(&c.parentName, &c.grandParentName);
    c.DefKalaCode = DefKalaCode;
    c.DefKalaName = DefKalaName;
    return c;
}

bool TFtreeListOfKala::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == LbACode || watched == LbAName)) {
        BackToAnbarClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == AnbarGrid && enter) {
            ChooseAnbarClick();
            return true;
        }
        if ((watched == KalaGrid || watched == KalaTree) && enter) {
            ChooseKalaClick();
            return true;
        }
        if ((watched == EdKalaCode || watched == EdKalaName) && key == Qt::Key_Delete &&
            ShowFormType.CanSelectedType == TCanSelectedType::Kala_Only) {
            static_cast<QLineEdit*>(watched)->clear();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace goods
