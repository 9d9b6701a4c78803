/*
 * Moves one goods item in and out of warehouses through a modal dialog with two lists that mirror
 * each other. The caller sets Selected_KCode before showing the dialog; the first show fills the
 * heading and both lists from the active year's database. Buttons and grid keys lead to the same
 * click methods, which pass one warehouse code at a time to defineIn or removeFrom, while shelf
 * changes update Inventory directly. The grids' loaded rows are the working state: row numbers
 * stay valid only until reloadLists reads them again, so loops over rows reload after the loop and
 * not inside it.
 */
#include "UKala_Anbar.h"

#include "U_AnbarPart.h"

#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "server/core/Visibility.h"
#include "server/goods/WarehouseProcedures.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kKalaAnbarForm = u"TFKala_Anbar"_s;
// Positions in the column list given to Grid2 in the constructor, counted from 0: Mojodi 0,
// AP_Name 1, A_Name 2, A_Code 3, then the two button columns. Inserting or moving a column there
// means changing these too.
constexpr int kShelfColumn = 4;
constexpr int kClearShelfColumn = 5;

const Refusals<>& assignKalaToAnbarRefusals()
{
    using namespace server::goods;
    // Built once, on the first call, and then handed out by reference. The lambda accepts
    // KalaAssigned alone, the same code defineIn tests for.
    static const Refusals<> refusals{
        {
            {AssignNoAnbar, u"انباري با شماره مورد نظر در سيستم وجود ندارد"_s},
            {AssignNoKala, u"کالايي با شماره مورد نظر در سيستم وجود ندارد"_s},
            {AssignAlready, u"کالا قبلاً براي اين انبار تعريف شده است"_s},
            {AssignError, u"خطا در ذخيره داده در پايگاه داده"_s},
        },
        {},
        [](int code) { return code == KalaAssigned; },
    };
    return refusals;
}

const Refusals<>& removeKalaFromAnbarRefusals()
{
    using namespace server::goods;
    // Each refusal code has its own text, except that -2 shares the one of RemoveMovementsInAnbar.
    // KalaRemoved is the only code the lambda accepts.
    static const Refusals<> refusals{
        {
            {RemoveMovementsInAnbar, u"کالاي در اين انبار در سيستم دراراي کارکرد است"_s},
            {-2, u"کالاي در اين انبار در سيستم دراراي کارکرد است"_s},
            {RemoveKalaHasMovements, u"کالاي مورد نظر داراي کارکرد است"_s},
            {RemoveKalaHasStock, u"کالاي مورد نظر داراي موجودي است"_s},
            {RemoveError, u"خطا در ذخيره داده در پايگاه داده"_s},
        },
        {},
        [](int code) { return code == KalaRemoved; },
    };
    return refusals;
}

// Warehouses below "900" that the logged-in user may see.
QString visibleAnbarCondition()
{
    // A fragment and not a full condition: the caller's text must end in AND before it, and the
    // query must give AnbarId the alias A. The bound '900' is a quoted literal and is itself
    // excluded.
    return uR"sql( A.A_Code < '900' AND )sql"_s +
           server::core::visibleListCondition(u"Vi_Anbar"_s, u"A.A_Code"_s);
}

// Runs one of the two list queries. The SQL must contain :K_Code; visibilityParams adds to it what
// the visibility condition needs for the current user, and all of them are bound by name in the
// loop.
engine::ResultSet kalaAnbarRows(const QString& sql, const QString& kCode)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    const engine::Params p = server::core::visibilityParams(CurrentUserCode, {{u"K_Code"_s, kCode}});
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows();
}

} // namespace

// Only builds and connects the widgets. Nothing is read here, because Selected_KCode is still
// empty until the caller sets it; showEvent does the loading.
TFKala_Anbar::TFKala_Anbar(QWidget* parent) : QDialog(parent)
{
    setObjectName(kKalaAnbarForm);
    setWindowTitle(u"ارتباط کالا و انبار"_s);
    // Mirrors the horizontal layouts, so what is added first stands on the right of the screen.
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    LbHeading = new QLabel(this);
    layout->addWidget(LbHeading);
    auto* item = new QHBoxLayout;
    item->addWidget(new QLabel(u"کد کالا :"_s, this));
    LbKalaCode = new QLabel(this);
    item->addWidget(LbKalaCode);
    item->addWidget(new QLabel(u"نام کالا :"_s, this));
    LbKalaName = new QLabel(this);
    item->addWidget(LbKalaName, 1);
    layout->addLayout(item);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    Grid1 = new GoodsGrid(this);
    Grid1->setObjectName(u"Grid1"_s);
    Grid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // CtrlMojodi must stay the first column: reloadLists turns the cells of column 0 into tick
    // boxes.
    Grid1->setColumns(
        {{u"CtrlMojodi"_s, u"کنترل موجودي"_s}, {u"A_Name"_s, u"نام انبار"_s}, {u"A_Code"_s, u"کد انبار"_s}});
    left->addWidget(Grid1, 1);
    auto* addRow = new QHBoxLayout;
    BtnAdd = new QPushButton(u"ثبت کالا در انبار +"_s, this);
    BtnAddAll = new QPushButton(u"Ctrl ,+"_s, this);
    addRow->addWidget(BtnAdd);
    addRow->addWidget(BtnAddAll);
    left->addLayout(addRow);
    // The names left and right follow the order of adding. In the mirrored layout this box, with
    // Grid1, appears on the right and Grid2 on the left.
    lists->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    Grid2 = new GoodsGrid(this);
    Grid2->setObjectName(u"Grid2"_s);
    // The last two columns have no field behind them; reloadLists writes their captions and a
    // click on them is handled by column number.
    Grid2->setColumns({{u"Mojodi"_s, u"موجودي در انبار"_s},
                       {u"AP_Name"_s, u"نام قفسه"_s},
                       {u"A_Name"_s, u"نام انبار"_s},
                       {u"A_Code"_s, u"کد انبار"_s},
                       {QString(), u"اختصاص قفسه"_s},
                       {QString(), u"حذف قفسه"_s}});
    right->addWidget(Grid2, 1);
    auto* removeRow = new QHBoxLayout;
    BtnRemove = new QPushButton(u"کسر کالا ار انبار -"_s, this);
    BtnRemoveAll = new QPushButton(u"Ctrl,-"_s, this);
    removeRow->addWidget(BtnRemove);
    removeRow->addWidget(BtnRemoveAll);
    right->addLayout(removeRow);
    lists->addLayout(right, 1);
    layout->addLayout(lists, 1);

    BtnBack = new QPushButton(u"بازگشت  Esc"_s, this);
    layout->addWidget(BtnBack, 0, Qt::AlignLeft);

    connect(BtnAdd, &QPushButton::clicked, this, &TFKala_Anbar::AddClick);
    connect(BtnAddAll, &QPushButton::clicked, this, &TFKala_Anbar::AddAllClick);
    connect(BtnRemove, &QPushButton::clicked, this, &TFKala_Anbar::RemoveClick);
    connect(BtnRemoveAll, &QPushButton::clicked, this, &TFKala_Anbar::RemoveAllClick);
    // Closes with 2, which differs from both QDialog::Accepted (1) and QDialog::Rejected (0).
    connect(BtnBack, &QPushButton::clicked, this, [this] { done(2); });
    connect(Grid2, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == kShelfColumn)
            AssignShelfClick(row);
        else if (column == kClearShelfColumn)
            ClearShelfClick(row);
    });
    // The focused grid receives the key presses, so the dialog filters them there, before the grid
    // can use the arrows for moving its own cursor.
    Grid1->installEventFilter(this);
    Grid2->installEventFilter(this);
    resize(780, 460);
    gridkit::applyCurrentGridStyle(*this);
}

void TFKala_Anbar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden or minimised window returns. The flag keeps that
    // from reloading the lists and moving the focus.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFKala_Anbar::FormShow()
{
    LbHeading->setText(u"انتخاب انبار هايي که کالا "_s + Selected_KCode + u" بايد در آنها ايجاد شود"_s);
    LbKalaCode->setText(Selected_KCode);
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT K_Name1 FROM KalaId WHERE K_Code = :K)sql"_s);
    q.setParam(u"K"_s, Selected_KCode);
    q.open();
    // An unknown code gives no row, and then the name stays blank instead of a field being read
    // from an empty result.
    LbKalaName->setText(q.isEmpty() ? QString() : q.fieldByName(u"K_Name1"_s).asString());
    reloadLists();
    Grid1->setFocus();
}

// Rereads both lists together, since a warehouse leaving one appears in the other. Every row
// number taken before this call is out of date after it.
void TFKala_Anbar::reloadLists()
{
    // The current warehouses are remembered by code and not by row, and before load replaces the
    // rows, because adding or removing a warehouse shifts the rows below it.
    const QVariant current1 = Grid1->currentValue(u"A_Code"_s);
    const QVariant current2 = Grid2->currentValue(u"A_Code"_s);
    Grid1->load(kalaAnbarRows(uR"sql(
        SELECT A.A_Code, A.A_Name, A.CtrlMojodi FROM AnbarId A
        WHERE A.A_Code NOT IN (SELECT I.A_Code FROM Inventory I WHERE I.K_Code = :K_Code) AND)sql"_s +
                                  visibleAnbarCondition() + u" ORDER BY A.A_Code"_s,
                              Selected_KCode));
    for (int r = 0; r < Grid1->rowCount(); ++r) {
        QTableWidgetItem* tick = Grid1->item(r, 0);
        // The cell shows a tick box in place of the field's text.
        tick->setText(QString());
        tick->setCheckState(Grid1->data().value(r, u"CtrlMojodi"_s).toBool() ? Qt::Checked : Qt::Unchecked);
        // The tick only displays the warehouse's setting; without this the user could change it on
        // screen with nothing being saved.
        tick->setFlags(tick->flags() & ~Qt::ItemIsUserCheckable);
    }
    // The left join keeps warehouses where the item has no shelf: AP_ID is then null and the shelf
    // name is empty. An inner join would hide them from the list.
    Grid2->load(kalaAnbarRows(uR"sql(
        SELECT I.A_Code, A.A_Name, I.Mojodi, I.AP_ID, P.AP_Name FROM Inventory I
        JOIN AnbarId A ON A.A_Code = I.A_Code
        LEFT JOIN AnbarPart P ON P.AP_ID = I.AP_ID
        WHERE I.K_Code = :K_Code AND)sql"_s +
                                  visibleAnbarCondition() + u" ORDER BY I.A_Code"_s,
                              Selected_KCode));
    for (int r = 0; r < Grid2->rowCount(); ++r) {
        Grid2->item(r, kShelfColumn)->setText(u"..."_s);
        Grid2->item(r, kClearShelfColumn)->setText(u"X"_s);
    }
    // Null means the list had no current row before. A warehouse that has just moved to the other
    // list is no longer here to be found.
    if (!current1.isNull())
        Grid1->locate(u"A_Code"_s, current1);
    if (!current2.isNull())
        Grid2->locate(u"A_Code"_s, current2);
    enableButtons();
}

// Both buttons of a side follow that side's row count, so an empty list offers nothing to add or
// remove.
void TFKala_Anbar::enableButtons()
{
    const bool free = Grid1->rowCount() > 0;
    const bool held = Grid2->rowCount() > 0;
    BtnAdd->setEnabled(free);
    BtnAddAll->setEnabled(free);
    BtnRemove->setEnabled(held);
    BtnRemoveAll->setEnabled(held);
}

// Returns true only if the server answered KalaAssigned. It does not reload, so callers can loop
// over row numbers and reload once at the end.
bool TFKala_Anbar::defineIn(const QString& anbar, bool single)
{
    const auto outcome = CallServer(
        {kKalaAnbarForm, u"AssignKalaToAnbar;1"_s, {{u"A_Code"_s, anbar}, {u"K_Code"_s, Selected_KCode}}},
        assignKalaToAnbarRefusals());
    // An abandoned call ends without any message from here.
    if (outcome.abandoned)
        return false;
    // Refusals are shown even when single is false; in a run over several warehouses the user sees
    // one message for each warehouse refused.
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    const bool done = outcome.succeeded() && outcome.returnValue() == server::goods::KalaAssigned;
    if (done && single)
        ShowInfoMessage(u"ايجاد کالا در انبار انجام شد."_s);
    return done;
}

// The counterpart of defineIn, with the same rules: no reload, refusals always shown, the success
// message only for a single removal.
bool TFKala_Anbar::removeFrom(const QString& anbar, bool single)
{
    const auto outcome = CallServer(
        {kKalaAnbarForm, u"RemoveKalaFromAnbar;1"_s, {{u"A_Code"_s, anbar}, {u"K_Code"_s, Selected_KCode}}},
        removeKalaFromAnbarRefusals());
    if (outcome.abandoned)
        return false;
    if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    const bool done = outcome.succeeded() && outcome.returnValue() == server::goods::KalaRemoved;
    if (done && single)
        ShowInfoMessage(u"عمل حذف از انبار انجام شد."_s);
    return done;
}

void TFKala_Anbar::AddClick()
{
    if (Selected_KCode.isEmpty()) {
        ShowInfoMessage(u"خطا"_s);
        return;
    }
    if (Grid1->rowCount() == 0)
        return;
    // Row numbers are sorted because the selection model does not promise an order. Rows selected
    // as 4, 1, 2 become 1, 2, 4 and are handled as 4, 2, 1.
    QList<int> chosen;
    for (const QModelIndex& index : Grid1->selectionModel()->selectedRows())
        chosen << index.row();
    std::sort(chosen.begin(), chosen.end());
    // With none or one row selected, the code below takes the current row instead of the
    // selection.
    if (chosen.size() > 1) {
        // From the last to the first, each without its own success message.
        for (auto it = chosen.crbegin(); it != chosen.crend(); ++it) {
            defineIn(Grid1->data().value(*it, u"A_Code"_s).toString(), false);
            // Each handled row loses its highlight, so the selection shrinks as the run goes on.
            // The rows themselves stay in place until reloadLists.
            Grid1->selectionModel()->select(Grid1->model()->index(*it, 0),
                                            QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
        ShowInfoMessage(u"کالاي مورد نظر در انبار هاي انتخاب شده ايجاد شد."_s);
        reloadLists();
        return;
    }
    if (!Grid1->hasCurrent())
        return;
    // After a refused or abandoned call the database is taken as unchanged, and the list keeps its
    // place without a reload.
    if (defineIn(Grid1->currentValue(u"A_Code"_s).toString(), true))
        reloadLists();
}

void TFKala_Anbar::AddAllClick()
{
    if (Selected_KCode.isEmpty()) {
        ShowInfoMessage(u"خطا"_s);
        return;
    }
    QList<int> chosen;
    for (const QModelIndex& index : Grid1->selectionModel()->selectedRows())
        chosen << index.row();
    // A single selected row needs no step of its own, as the loop below reaches it anyway.
    if (chosen.size() > 1)
        AddClick();
    // Drops the warehouses just defined. With five in the list and two selected and accepted, the
    // loop below calls the server for the other three.
    reloadLists();
    // The list as it stands now: only warehouses the user may see, below "900".
    const engine::ResultSet rows = Grid1->data();
    for (int r = 0; r < rows.rowCount(); ++r)
        defineIn(rows.value(r, u"A_Code"_s).toString(), false);
    ShowInfoMessage(u"کالاي مورد نظر در انبار هاي انتخاب شده ايجاد شد."_s);
    reloadLists();
}

void TFKala_Anbar::RemoveClick()
{
    if (Selected_KCode.isEmpty()) {
        ShowInfoMessage(u"خطا"_s);
        return;
    }
    if (!Grid2->hasCurrent())
        return;
    // Works on the current row alone, whatever is selected, and reloads only when the server
    // confirmed the removal.
    if (removeFrom(Grid2->currentValue(u"A_Code"_s).toString(), true))
        reloadLists();
}

void TFKala_Anbar::RemoveAllClick()
{
    if (Selected_KCode.isEmpty()) {
        ShowInfoMessage(u"خطا"_s);
        return;
    }
    // The current warehouse goes first. If it is refused, it is still listed after the reload and
    // the loop tries it again.
    if (Grid2->hasCurrent())
        removeFrom(Grid2->currentValue(u"A_Code"_s).toString(), false);
    reloadLists();
    // A copy of the rows read by the reload just above; the loop changes the database but not this
    // list.
    const engine::ResultSet rows = Grid2->data();
    for (int r = 0; r < rows.rowCount(); ++r)
        removeFrom(rows.value(r, u"A_Code"_s).toString(), false);
    ShowInfoMessage(u"کالاي مورد نظر از انبار هاي انتخاب شده حذف شد."_s);
    reloadLists();
}

void TFKala_Anbar::AssignShelfClick(int row)
{
    // The row comes from a click on the grid and is checked against the loaded data before it is
    // used as an index.
    if (row < 0 || row >= Grid2->data().rowCount())
        return;
    // The code is taken before the shelf dialog opens, and the same value serves both the dialog
    // and the update.
    const QString anbar = Grid2->data().value(row, u"A_Code"_s).toString();
    TF_AnbarPart parts(this);
    parts.AnbarId = anbar;
    parts.AnbarName = Grid2->data().value(row, u"A_Name"_s).toString();
    parts.KindForm = K_Assign;
    parts.SelectionBar = true;
    // Only result 1 counts as a choice; any other way of closing leaves the shelf as it was.
    if (parts.showModal() != 1)
        return;
    // The dialog object is still alive after closing, so its tree can be asked for the chosen
    // shelf. Null means no row was current.
    const QVariant part = parts.Tree->currentValue(u"AP_ID"_s);
    if (part.isNull())
        return;
    TMSQuery q(ActiveYearConnection());
    // Warehouse and item together pick the Inventory row; leaving out either condition would give
    // the shelf to other items or other warehouses.
    q.setSqlText(uR"sql(UPDATE Inventory SET AP_ID = :AP WHERE A_Code = :A AND K_Code = :K)sql"_s);
    q.setParam(u"AP"_s, part.toLongLong());
    q.setParam(u"A"_s, anbar);
    q.setParam(u"K"_s, Selected_KCode);
    q.execSql();
    ShowInfoMessage(u"قفسه به كالا اختصاص داده شد."_s);
    reloadLists();
}

void TFKala_Anbar::ClearShelfClick(int row)
{
    if (row < 0 || row >= Grid2->data().rowCount())
        return;
    // Any answer but Yes leaves the shelf assigned.
    if (AskMessage(u"آيا مطمئن به حذف قفسه هستيد ?"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    TMSQuery q(ActiveYearConnection());
    // Only the link to the shelf is cleared. The Inventory row stays, so the warehouse remains in
    // list 2 with an empty shelf name.
    q.setSqlText(uR"sql(UPDATE Inventory SET AP_ID = NULL WHERE A_Code = :A AND K_Code = :K)sql"_s);
    q.setParam(u"A"_s, Grid2->data().value(row, u"A_Code"_s).toString());
    q.setParam(u"K"_s, Selected_KCode);
    q.execSql();
    ShowInfoMessage(u"اختصاص قفسه براي كالا حذف شد."_s);
    reloadLists();
}

// Returning true consumes the key, so the grid does not act on it as well; other keys pass on to
// QDialog.
bool TFKala_Anbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The plus and minus of the main keyboard lack this modifier and go on to the grid as
        // ordinary keys.
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (watched == Grid1) {
            if (keypad && key->key() == Qt::Key_Plus) {
                ctrl ? AddAllClick() : AddClick();
                return true;
            }
            // Right to left: the right arrow goes to the list on the left.
            if (key->key() == Qt::Key_Right) {
                Grid2->setFocus();
                return true;
            }
        } else if (watched == Grid2) {
            if (keypad && key->key() == Qt::Key_Minus) {
                ctrl ? RemoveAllClick() : RemoveClick();
                return true;
            }
            if (key->key() == Qt::Key_Left) {
                Grid1->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace goods
