/*
 * Shows the discount rules in two lists, one for whole invoices and one for goods, with the items
 * of the current goods rule below. Rules are added and edited in TFTilleryDiscount_NE, and deleted
 * or moved in priority by server calls; each of these ends in refreshLists, so the window shows
 * what the server holds. m_list remembers which of the two rule lists had the focus last, and edit
 * and delete work on its current row. Moving and printing read the goods rules list directly.
 */
#include "UTilleryDiscount.h"

#include "PosGrids.h"
#include "UTilleryDiscount_NE.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/pos/TilleryDiscountLists.h"
#include "server/pos/TilleryDiscountProcedures.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

const QString kTilleryDiscountForm = u"FTilleryDiscount"_s;

// The gate in front of new, edit and delete: it shows the refusal itself, so callers just return
// on false.
bool discountAllowed(TypeAmaliat action)
{
    if (CurrentAccess.F_PosTakhfif.contains(action))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

// Invoice rules carry their own kind and amount; goods rules hold these per item, in the GridLKala
// list. RD_ID is not shown, yet posgrid::currentValue reads it from the row by name, so the list
// queries must return it.
std::vector<gridkit::PickerRows::Column> ruleColumns(bool invoice)
{
    std::vector<gridkit::PickerRows::Column> c{{u"شرح"_s, u"Dis_Note"_s},
                                               {u"از تاريخ"_s, u"AzDate"_s},
                                               {u"از ساعت"_s, u"Dis_FromTime"_s},
                                               {u"تا تاريخ"_s, u"TaDate"_s},
                                               {u"تا ساعت"_s, u"Dis_ToTime"_s}};
    if (invoice) {
        c.push_back({u"نوع تخفيف"_s, u"FreeKind"_s});
        c.push_back({u"مقدار تخفيف"_s, u"FreeQty"_s, gridkit::PickerRows::Kind::Money});
    }
    c.push_back({u"جزئيات"_s, u"ActiveText"_s});
    return c;
}

} // namespace

TFTilleryDiscount::TFTilleryDiscount(QWidget* parent) : QWidget(parent)
{
    setObjectName(kTilleryDiscountForm);
    setWindowTitle(u"اعمال تخفيفات كالا"_s);
    // close() deletes the window, so it must be created with new, and no pointer to it may be used
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    dxButton3 = new QPushButton(u"جديد    F2"_s, this);
    dxButton3->setObjectName(u"dxButton3"_s);
    cxButton1 = new QPushButton(u"چاپ لیست کالاها"_s, this);
    cxButton1->setObjectName(u"cxButton1"_s);
    dxButton7 = new QPushButton(u"بازگشت   Esc"_s, this);
    dxButton7->setObjectName(u"dxButton7"_s);
    bar->addWidget(dxButton3);
    bar->addWidget(cxButton1);
    bar->addStretch();
    bar->addWidget(dxButton7);
    layout->addLayout(bar);

    const auto keysLine = [this] {
        auto* keys = new QHBoxLayout;
        keys->addStretch();
        keys->addWidget(new QLabel(u"F3 = حذف "_s, this));
        keys->addWidget(new QLabel(u"F4 =  اصلاح"_s, this));
        return keys;
    };
    auto* invoiceBox = new QGroupBox(u"تخفيف بر روي فاکتور"_s, this);
    auto* invoice = new QVBoxLayout(invoiceBox);
    invoice->addLayout(keysLine());
    MSInvoice = new gridkit::PickerRows(ruleColumns(true), this);
    GridA = posgrid::makeGrid(invoiceBox, u"GridA"_s, MSInvoice);
    invoice->addWidget(GridA);
    layout->addWidget(invoiceBox, 2);

    auto* goodsBox = new QGroupBox(u"تخفيف بر روي کالا"_s, this);
    auto* goods = new QVBoxLayout(goodsBox);
    goods->addLayout(keysLine());
    auto* rulesRow = new QHBoxLayout;
    MSGoodsRules = new gridkit::PickerRows(ruleColumns(false), this);
    GridL = posgrid::makeGrid(goodsBox, u"GridL"_s, MSGoodsRules);
    rulesRow->addWidget(GridL, 1);
    auto* order = new QVBoxLayout;
    order->addWidget(new QLabel(u"تغيير اولويت"_s, goodsBox));
    BtnUp = new QPushButton(u"▲"_s, goodsBox);
    BtnUp->setObjectName(u"BtnUp"_s);
    BtnUp->setToolTip(u"افزايش اولويت"_s);
    BtnDown = new QPushButton(u"▼"_s, goodsBox);
    BtnDown->setObjectName(u"BtnDown"_s);
    BtnDown->setToolTip(u"کاهش اولويت"_s);
    order->addWidget(BtnUp);
    order->addWidget(BtnDown);
    order->addStretch();
    rulesRow->addLayout(order);
    goods->addLayout(rulesRow, 1);
    MSRuleGoods =
        new gridkit::PickerRows({{u"كد كالا"_s, u"K_Code"_s},
                                 {u"نام كالا"_s, u"K_Name1"_s},
                                 {u"نوع تخفيف"_s, u"FreeKind"_s},
                                 {u"مقدار تخفيف"_s, u"RD_FreeQty"_s, gridkit::PickerRows::Kind::Money}},
                                this);
    GridLKala = posgrid::makeGrid(goodsBox, u"GridLKala"_s, MSRuleGoods);
    goods->addWidget(GridLKala, 1);
    layout->addWidget(goodsBox, 3);

    connect(dxButton3, &QPushButton::clicked, this, &TFTilleryDiscount::NewClick);
    connect(cxButton1, &QPushButton::clicked, this, &TFTilleryDiscount::PrintClick);
    connect(dxButton7, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnUp, &QPushButton::clicked, this, [this] { MoveClick(true); });
    connect(BtnDown, &QPushButton::clicked, this, [this] { MoveClick(false); });
    // The selection model goes with the model makeGrid was given; setting another model on GridL
    // would replace it, and the goods would stop following the current rule.
    connect(GridL->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFTilleryDiscount::refreshGoods);
    for (QTableView* grid : {GridA, GridL}) {
        grid->installEventFilter(this);
        connect(grid, &QTableView::doubleClicked, this, [this, grid] {
            focusList(grid);
            EditClick();
        });
    }
    for (auto [grid, suffix] :
         {std::pair{GridA, u"cxGrid1"_s}, std::pair{GridL, u"cxGrid2"_s}, std::pair{GridLKala, u"cxGrid3"_s}})
        gridkit::installGridMenu(*grid, {kTilleryDiscountForm, suffix, [this] { return windowTitle(); }});
    gridkit::applyCurrentGridStyle(*this);
    // Gives F3 and F4 a list to work on before a grid has had the focus.
    m_list = GridA;
    refreshLists();
}

// The choice stays when the focus goes to a button or to GridLKala, whose focus is not watched.
void TFTilleryDiscount::focusList(QTableView* grid)
{
    m_list = grid;
}

void TFTilleryDiscount::refreshLists()
{
    if (!FDM1 || !FDM1->MSConnection1)
        return;
    posgrid::reload(GridA, MSInvoice, u"RD_ID"_s, posgrid::openList(invoiceRulesSql()));
    posgrid::reload(GridL, MSGoodsRules, u"RD_ID"_s, posgrid::openList(goodsRulesSql()));
    // Called outright because currentRowChanged need not fire when the current row is the same
    // after the reload, while the goods under it may have changed.
    refreshGoods();
}

void TFTilleryDiscount::refreshGoods()
{
    const QVariant id = posgrid::currentValue(GridL, u"RD_ID"_s);
    // No current rule, or no connection, empties the goods, so that those of an earlier rule don't
    // stay on screen.
    if (id.isNull() || !FDM1 || !FDM1->MSConnection1)
        return MSRuleGoods->clear();
    MSRuleGoods->setRows(posgrid::openList(ruleGoodsSql(), {{u"RD_ID"_s, id}}));
}

void TFTilleryDiscount::NewClick()
{
    if (!discountAllowed(TypeAmaliat::FA_New))
        return;
    TFTilleryDiscount_NE editor(this);
    editor.ActionType = 1;
    editor.setKind(0);
    const bool stored = ModalRunner::exec(editor) == QDialog::Accepted;
    // Done after a cancel too. It must come before findRow, which can't find the new rule until
    // the list has been read again.
    refreshLists();
    if (stored) {
        // The new rule is the current row of its list.
        QTableView* grid = editor.kind() == 0 ? GridA : GridL;
        auto* rows = static_cast<gridkit::PickerRows*>(grid->model());
        const int row = rows->findRow(u"RD_ID"_s, editor.HeaderId);
        // A negative row means the rule is not in the list; the current row then stays as it is.
        if (row >= 0)
            grid->setCurrentIndex(rows->index(row, 0));
        refreshGoods();
    }
}

void TFTilleryDiscount::EditClick()
{
    if (!discountAllowed(TypeAmaliat::FA_Edit))
        return;
    const QVariant id = posgrid::currentValue(m_list, u"RD_ID"_s);
    if (id.isNull())
        return ShowInfoMessage(u"داده اي براي اصلاح وجود ندارد."_s);
    TFTilleryDiscount_NE editor(this);
    editor.loadRule(id.toLongLong());
    // The editor's result is not looked at: the lists are reloaded either way.
    ModalRunner::exec(editor);
    refreshLists();
}

void TFTilleryDiscount::DeleteClick()
{
    if (!discountAllowed(TypeAmaliat::FA_Del))
        return;
    const QVariant id = posgrid::currentValue(m_list, u"RD_ID"_s);
    if (id.isNull())
        return ShowInfoMessage(u"داده اي براي حذف وجود ندارد."_s);
    if (AskMessage(u"آيا مطمئن به حذف هستيد ؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // No code has a text of its own here, so a return code other than TilleryDiscountDeleted gets
    // the general one.
    const Refusals<> refusals{
        {}, u"حذف تخفيفات كالا با مشكل مواجه شد."_s, [](int code) { return code == TilleryDiscountDeleted; }};
    const auto outcome =
        CallServer({kTilleryDiscountForm, u"Del_TilleryDiscount;1"_s, {{u"RD_ID"_s, id}}}, refusals);
    if (outcome.succeeded())
        ShowInfoMessage(u"حذف تخفيفات كالا با موفقيت انجام شد."_s);
    else if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // Also after a refusal, so a list that was out of date shows what the server holds now.
    refreshLists();
}

void TFTilleryDiscount::MoveClick(bool up)
{
    // The order buttons belong to the goods rules, so this reads GridL whatever m_list holds.
    const QVariant id = posgrid::currentValue(GridL, u"RD_ID"_s);
    if (id.isNull())
        return;
    const auto outcome =
        RunServerCall({kTilleryDiscountForm, u"Move_TilleryDiscount;1"_s, {{u"RD_ID"_s, id}, {u"Up"_s, up}}});
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    refreshLists();
    // Brings the focus back from the arrow button, so the keys go on with the same list; through
    // the event filter m_list becomes GridL as well.
    GridL->setFocus();
}

void TFTilleryDiscount::PrintClick()
{
    // Printing is governed by the goods form's right, not by the discount rights tested for new,
    // edit and delete.
    if (!CurrentAccess.F_Kala.contains(TypeKalaForm::K_Print))
        return ShowInfoMessage(NoPermissionText());
    const QVariant id = posgrid::currentValue(GridL, u"RD_ID"_s);
    if (MSGoodsRules->rowCount() == 0 || id.isNull())
        return ShowInfoMessage(report::NothingToPrintText());
    // A one-row set built from the grid's current row. The loop follows the order of columns, so
    // names and cells stay aligned when a column is added there.
    engine::ResultSet rule;
    rule.columns = {u"RD_ID"_s, u"Dis_Note"_s, u"AzDate"_s, u"TaDate"_s, u"Dis_FromTime"_s, u"Dis_ToTime"_s};
    QVariantList row;
    for (const QString& c : rule.columns)
        row << posgrid::currentValue(GridL, c);
    rule.rows.push_back(row);
    // The goods are read from the server again for the print, not taken from the grid.
    report::PrintWithTemplate(
        {u"POS_Takhfif"_s,
         {{u"Rule"_s, rule, {}},
          {u"Goods"_s, posgrid::openList(ruleGoodsSql(), {{u"RD_ID"_s, id}}), {u"RD_FreeQty"_s}}},
         {},
         {{u"TCode"_s, id}}});
}

void TFTilleryDiscount::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        return NewClick();
    case Qt::Key_F3:
        return DeleteClick();
    case Qt::Key_F4:
        return EditClick();
    // A plain QWidget does not close on Escape as a QDialog does.
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool TFTilleryDiscount::eventFilter(QObject* watched, QEvent* event)
{
    // The event is noted and passed on, so the grid still handles its focus. The cast holds
    // because watched has just been compared with the two grids.
    if (event->type() == QEvent::FocusIn && (watched == GridA || watched == GridL))
        focusList(static_cast<QTableView*>(watched));
    return QWidget::eventFilter(watched, event);
}
