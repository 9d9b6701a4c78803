#include "UBasket_NE.h"

#include "PosGrids.h"
#include "base/Currency.h"
#include "core/data/ItemLists.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/PickerRows.h"
#include "server/core/Visibility.h"
#include "server/goods/ItemListViews.h"
#include "server/pos/PosSetupLists.h"
#include "server/pos/PosSetupProcedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;
using posgrid::makeGrid;

namespace
{

void firstRow(QTableView* grid)
{
    if (grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(0, 0));
}

} // namespace

TFBasket_NE::TFBasket_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FBasket_NE"_s);
    setWindowTitle(u"تعريف سبد كالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    if (FDM1 && FDM1->MSConnection1)
        prepareTmpSabad(ActiveYearConnection().engineConnection());

    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    E_BName = new QLineEdit(this);
    E_BName->setObjectName(u"E_BName"_s);
    E_BName->setMaxLength(50);
    E_BName->installEventFilter(this);
    L_BKeyName = new QComboBox(this);
    L_BKeyName->setObjectName(u"L_BKeyName"_s);
    L_BKeyName->installEventFilter(this);
    head->addRow(u"نام سبد :"_s, E_BName);
    head->addRow(u"نام كليد "_s, L_BKeyName);
    Ch_Takhfif = new QCheckBox(u"تخفیف کالا بر روی قیمت فروش  سبد کالا اعمال شود "_s, this);
    Ch_Takhfif->setObjectName(u"Ch_Takhfif"_s);
    Ch_Formul = new QCheckBox(u"قیمت فروش سبد کالا بر اساس فرمول گروه بندی محاسبه شود"_s, this);
    Ch_Formul->setObjectName(u"Ch_Formul"_s);
    head->addRow(Ch_Takhfif);
    head->addRow(Ch_Formul);
    layout->addLayout(head);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"کالاهاي موجود "_s, this));
    E_SearchKala = new QLineEdit(this);
    E_SearchKala->setObjectName(u"E_SearchKala"_s);
    E_SearchKala->installEventFilter(this);
    left->addWidget(E_SearchKala);
    MsKala = new gridkit::PickerRows({{u"كد كالا"_s, u"K_UserCode"_s}, {u"نام كالا"_s, u"K_Name1"_s}}, this);
    GridKala = makeGrid(this, u"GridKala"_s, MsKala);
    GridKala->installEventFilter(this);
    left->addWidget(GridKala, 1);
    BitBtn1 = new QPushButton(u"انتخاب"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    left->addWidget(BitBtn1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"کالاهاي تعريف شده براي سبد"_s, this));
    E_SearchSabad = new QLineEdit(this);
    E_SearchSabad->setObjectName(u"E_SearchSabad"_s);
    E_SearchSabad->installEventFilter(this);
    right->addWidget(E_SearchSabad);
    MsSabad = new gridkit::PickerRows({{u"كد كالا"_s, u"K_UserCode"_s},
                                       {u"نام كالا"_s, u"K_Name"_s},
                                       {u"تعداد كالا"_s, u"K_Qty"_s},
                                       {u"فی فروش"_s, u"K_Price"_s, gridkit::PickerRows::Kind::Money}},
                                      this);
    GridSabad = makeGrid(this, u"GridSabad"_s, MsSabad);
    right->addWidget(GridSabad, 1);
    BitBtn2 = new QPushButton(u"حذف"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    right->addWidget(BitBtn2);
    lists->addLayout(left, 1);
    lists->addLayout(right, 1);
    layout->addLayout(lists, 1);

    Pnl_Line = new QWidget(this);
    Pnl_Line->setObjectName(u"Pnl_Line"_s);
    auto* panel = new QFormLayout(Pnl_Line);
    L_KalaName = new QLabel(Pnl_Line);
    L_KalaName->setObjectName(u"L_KalaName"_s);
    panel->addRow(L_KalaName);
    L_PrRe = new QLabel(Pnl_Line);
    L_PrRe->setObjectName(u"L_PrRe"_s);
    panel->addRow(u"قیمت فروش :"_s, L_PrRe);
    E_Qty = new QDoubleSpinBox(Pnl_Line);
    E_Qty->setObjectName(u"E_Qty"_s);
    E_Qty->setRange(0, 100);
    E_Qty->setSingleStep(0.5);
    E_Qty->setDecimals(0);
    panel->addRow(u"تعداد :"_s, E_Qty);
    E_Price = new AmountEdit(Pnl_Line);
    E_Price->setObjectName(u"E_Price"_s);
    E_Price->installEventFilter(this);
    panel->addRow(u"مبلغ :"_s, E_Price);
    auto* panelButtons = new QHBoxLayout;
    BtnPanelOk = new QPushButton(u"تائيد"_s, Pnl_Line);
    BtnPanelOk->setObjectName(u"BtnPanelOk"_s);
    BtnPanelCancel = new QPushButton(u"انصراف"_s, Pnl_Line);
    BtnPanelCancel->setObjectName(u"BtnPanelCancel"_s);
    panelButtons->addWidget(BtnPanelOk);
    panelButtons->addWidget(BtnPanelCancel);
    panel->addRow(panelButtons);
    Pnl_Line->hide();
    layout->addWidget(Pnl_Line);

    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"ثبت كالاها    Ctrl+S"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancel = new QPushButton(u"انصراف    Esc"_s, this);
    BtnCancel->setObjectName(u"BtnCancel"_s);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFBasket_NE::BitBtn1Click);
    connect(GridKala, &QTableView::doubleClicked, this, &TFBasket_NE::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFBasket_NE::BitBtn2Click);
    connect(GridSabad, &QTableView::doubleClicked, this, &TFBasket_NE::BitBtn2Click);
    connect(BtnPanelOk, &QPushButton::clicked, this, &TFBasket_NE::PanelOkClick);
    connect(BtnPanelCancel, &QPushButton::clicked, this, &TFBasket_NE::PanelCancelClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFBasket_NE::OkClick);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(E_SearchKala, &QLineEdit::textChanged, this, &TFBasket_NE::searchItems);
    connect(E_SearchSabad, &QLineEdit::textChanged, this, &TFBasket_NE::searchLines);
    E_BName->setFocus();
}

void TFBasket_NE::setKeys(bool freeOnly)
{
    L_BKeyName->clear();
    if (!FDM1 || !FDM1->MSConnection1)
        return;
    TMSQuery q(ActiveYearConnection());
    for (const auto& row : gridkit::openPickerStatement(q, basketKeysSql(freeOnly), {}).rows)
        L_BKeyName->addItem(row[1].toString(), row[0]);
    L_BKeyName->setCurrentIndex(-1);
}

QVariant TFBasket_NE::keyRow() const
{
    return L_BKeyName->currentIndex() < 0 ? QVariant() : L_BKeyName->currentData();
}

void TFBasket_NE::setKeyRow(const QVariant& row)
{
    L_BKeyName->setCurrentIndex(L_BKeyName->findData(row));
}

QVariant TFBasket_NE::currentItem(const QString& field) const
{
    return posgrid::currentValue(GridKala, field);
}

QVariant TFBasket_NE::currentLine(const QString& field) const
{
    return posgrid::currentValue(GridSabad, field);
}

void TFBasket_NE::refreshLists()
{
    if (!FDM1 || !FDM1->MSConnection1)
        return;
    MsKala->setRows(posgrid::openList(basketItemsSql(posgrid::itemPropertyCount()), posgrid::itemInputs()));
    MsSabad->setRows(posgrid::openList(basketLinesSql(), posgrid::visibilityInputs()));
    searchItems();
    searchLines();
}

void TFBasket_NE::searchItems()
{
    const QString text = E_SearchKala->text().trimmed();
    if (text.isEmpty())
        MsKala->clearFilter();
    else
        MsKala->setContainsFilter(u"K_Name1"_s, text);
    firstRow(GridKala);
}

void TFBasket_NE::searchLines()
{
    const QString text = E_SearchSabad->text().trimmed();
    if (text.isEmpty())
        MsSabad->clearFilter();
    else
        MsSabad->setContainsFilter(u"K_Name"_s, text);
    firstRow(GridSabad);
}

void TFBasket_NE::BitBtn1Click()
{
    if (MsKala->rowCount() == 0 || currentItem(u"K_Code"_s).isNull())
        return ShowInfoMessage(u"داده اي براي انتخاب وجود ندارد"_s);
    m_panelCode = currentItem(u"K_Code"_s).toString();
    m_panelUserCode = currentItem(u"K_UserCode"_s).toString();
    m_panelName = currentItem(u"K_Name1"_s).toString();
    L_KalaName->setText(m_panelName);
    L_PrRe->setText(Currency::fromRaw(currentItem(u"K_PrRe"_s).toLongLong()).toString());
    // A weighed item takes three decimals, any other whole numbers.
    E_Qty->setDecimals(currentItem(u"Point_Flag"_s).toInt() == 1 ? 3 : 0);
    E_Qty->setValue(0);
    E_Price->setValue(Currency());
    Pnl_Line->show();
    E_Qty->setFocus();
}

void TFBasket_NE::PanelOkClick()
{
    if (m_panelCode.isEmpty())
        return;
    if (E_Qty->value() == 0)
        return ShowInfoAndFocus(u"تعداد موردنظر را وارد نمائید."_s, E_Qty);
    if (E_Price->value().isZero() || E_Price->value().isNegative())
        return ShowInfoAndFocus(u"قیمت فروش مورد نظر را وارد نمائید."_s, E_Price);
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        INSERT INTO TmpSabad (K_Code, K_UserCode, K_Name, K_Price, K_Qty) VALUES (:C, :U, :N, :P, :Q))sql"_s);
    q.setParam(u"C"_s, m_panelCode);
    q.setParam(u"U"_s, m_panelUserCode);
    q.setParam(u"N"_s, m_panelName);
    q.setParam(u"P"_s, QVariant::fromValue(E_Price->value()));
    q.setParam(u"Q"_s, E_Qty->value());
    q.execSql();
    refreshLists();
    closePanel();
}

void TFBasket_NE::PanelCancelClick()
{
    closePanel();
}

void TFBasket_NE::closePanel()
{
    m_panelCode.clear();
    L_PrRe->clear();
    E_Qty->setValue(0);
    E_Price->setValue(Currency());
    Pnl_Line->hide();
    GridKala->setFocus();
}

void TFBasket_NE::BitBtn2Click()
{
    const QVariant code = currentLine(u"K_Code"_s);
    if (MsSabad->rowCount() == 0 || code.isNull())
        return ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
    // By the item's own code: the display code of another kind may be empty or shared.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(DELETE FROM TmpSabad WHERE K_Code = :C)sql"_s);
    q.setParam(u"C"_s, code);
    q.execSql();
    refreshLists();
}

void TFBasket_NE::OkClick()
{
    if (E_BName->text().trimmed().isEmpty())
        return ShowInfoAndFocus(u"لطفا نام سبد را انتخاب كنيد"_s, E_BName);
    if (keyRow().isNull())
        return ShowInfoAndFocus(u"لطفا نام كليد را وارد كنيد "_s, L_BKeyName);
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM TmpSabad)sql"_s);
    q.open();
    if (q.rows().rows.value(0).value(0).toLongLong() == 0)
        return ShowInfoMessage(u"هيچ كالايي انتخاب نشده است"_s);
    done(1);
}

void TFBasket_NE::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_S && event->modifiers().testFlag(Qt::ControlModifier))
        return OkClick();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return done(2);
    QDialog::keyPressEvent(event);
}

bool TFBasket_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == E_BName && enter) {
        if (!E_BName->text().trimmed().isEmpty())
            L_BKeyName->setFocus();
        return true;
    }
    if (watched == L_BKeyName && enter) {
        if (!keyRow().isNull())
            E_SearchKala->setFocus();
        return true;
    }
    if ((watched == E_SearchKala || watched == E_SearchSabad) && (enter || key == Qt::Key_Down)) {
        (watched == E_SearchKala ? GridKala : GridSabad)->setFocus();
        return true;
    }
    if ((watched == E_SearchKala || watched == E_SearchSabad) && key == Qt::Key_Delete) {
        static_cast<QLineEdit*>(watched)->clear();
        return true;
    }
    if (watched == GridKala && enter) {
        BitBtn1Click();
        return true;
    }
    if (watched == E_Price && enter) {
        PanelOkClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
