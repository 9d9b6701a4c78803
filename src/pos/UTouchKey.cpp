/*
 * Lets the user manage groups of touch keys and assign an item with a default quantity to each
 * key. The main panel lists the groups and the current group's keys, and changing the current
 * group rereads the keys. A second panel picks the item: AddKalaClick opens it and locks the main
 * panel, ChooseKalaClick writes the item to the key that is still current, and closePicker puts
 * both panels back. Writes go through CallServer with a result code turned into a text by shown(),
 * and the lists are then read again from the database instead of being patched in memory.
 */
#include "UTouchKey.h"

#include "PosGrids.h"
#include "UTouchKey_NE.h"

#include "core/data/ItemLists.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/core/Visibility.h"
#include "server/goods/ItemListViews.h"
#include "server/pos/PosSetupLists.h"
#include "server/pos/PosSetupProcedures.h"

#include <QDoubleSpinBox>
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

const QString kTouchKeyForm = u"FTouchKey"_s;

// Restores the current row after a list has been read again. The row is found by the value of its
// key field, not by its old position, which may have shifted. A null or vanished value falls back
// to the first row, and an empty list gets no current row.
void keepOrFirst(QTableView* grid, gridkit::PickerRows* rows, const QString& key, const QVariant& keep)
{
    const int row = keep.isNull() ? -1 : rows->findRow(key, keep);
    if (row >= 0)
        grid->setCurrentIndex(rows->index(row, 0));
    else if (rows->rowCount() > 0)
        grid->setCurrentIndex(rows->index(0, 0));
}

// Makes the handler that words a server error for one call. The base text is captured by value
// because the returned function is used after this one has ended.
ErrorPhrase phrased(const QString& base)
{
    return [base](const engine::EngineError& e) { return ServerErrorText(base, e); };
}

// The call's text shown, when it has one; answers whether it succeeded.
bool shown(const CallOutcome& outcome)
{
    // A failure without a text stays silent here, so callers must go by the returned answer and
    // not by whether a message appeared.
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    return outcome.succeeded();
}

// Used twice for a new group: by the check before the name dialog and for the server's own
// refusal, so the user reads the same words in both cases.
const QString kGroupLimitText = u"حداکثر می توانید 6 گروه برای کلید های لمسی ایجاد نمایید"_s;

} // namespace

TFTouchKey::TFTouchKey(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"FTouchKey"_s);
    setWindowTitle(u"انتساب کالا به کلید های صفحه Touch"_s);
    // Closing destroys the form, so nothing may use it once close() has been followed by a return
    // to the event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    Pnl_Main = new QWidget(this);
    auto* layout = new QVBoxLayout(Pnl_Main);
    auto* bar = new QHBoxLayout;
    // Each button pairs its caption with the method it runs. The key named in a caption is only
    // text; keyPressEvent does the matching and has to be changed along with it.
    const struct {
        const char* caption;
        void (TFTouchKey::*action)();
    } actions[] = {
        {"گروه جديد   F2", &TFTouchKey::NewGroupClick},
        {"حذف گروه    F3", &TFTouchKey::DeleteGroupClick},
        {" اصلاح گروه     F4", &TFTouchKey::EditGroupClick},
        {"Ctrl+2 = اضافه کردن کالا ", &TFTouchKey::AddKalaClick},
        {"Ctrl+3 = حذف کالا ", &TFTouchKey::EmptyKeyClick},
        {"Ctrl+4 = اصلاح تعداد ", &TFTouchKey::QuantityClick},
    };
    for (const auto& a : actions) {
        auto* b = new QPushButton(QString::fromUtf8(a.caption), Pnl_Main);
        connect(b, &QPushButton::clicked, this, a.action);
        bar->addWidget(b);
    }
    auto* exit = new QPushButton(u"بازگشت    Esc"_s, Pnl_Main);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    bar->addWidget(exit);
    layout->addLayout(bar);

    auto* body = new QHBoxLayout;
    auto* groups = new QVBoxLayout;
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"جستجوي نام :"_s, Pnl_Main));
    E_SearchGroup = new QLineEdit(Pnl_Main);
    E_SearchGroup->setObjectName(u"E_SearchGroup"_s);
    E_SearchGroup->installEventFilter(this);
    search->addWidget(E_SearchGroup);
    groups->addLayout(search);
    MsGroup = new gridkit::PickerRows({{u"نام گروه"_s, u"tkg_GName"_s}, {u"کد گروه"_s, u"tkg_GID"_s}}, this);
    GridGroup = makeGrid(Pnl_Main, u"GridGroup"_s, MsGroup);
    groups->addWidget(GridGroup, 1);
    groups->addWidget(
        new QLabel(u"* تنها امکان تعریف 6 سرگروه برای کلیدهای لمسی ذیل فاکتور وجود دارد"_s, Pnl_Main));
    body->addLayout(groups, 1);
    MsKeys = new gridkit::PickerRows({{u"نام کالا"_s, u"K_Name1"_s}, {u"تعداد"_s, u"K_Qty"_s}}, this);
    GridKeys = makeGrid(Pnl_Main, u"GridKeys"_s, MsKeys);
    body->addWidget(GridKeys, 2);
    layout->addLayout(body, 1);
    outer->addWidget(Pnl_Main, 1);

    Pnl_Picker = new QWidget(this);
    Pnl_Picker->setObjectName(u"Pnl_Picker"_s);
    auto* picker = new QVBoxLayout(Pnl_Picker);
    auto* searches = new QHBoxLayout;
    E_SearchCode = new QLineEdit(Pnl_Picker);
    E_SearchCode->setObjectName(u"E_SearchCode"_s);
    E_SearchName = new QLineEdit(Pnl_Picker);
    E_SearchName->setObjectName(u"E_SearchName"_s);
    for (QLineEdit* box : {E_SearchCode, E_SearchName})
        box->installEventFilter(this);
    searches->addWidget(new QLabel(u"کد کالا :"_s, Pnl_Picker));
    searches->addWidget(E_SearchCode);
    searches->addWidget(new QLabel(u"نام کالا :"_s, Pnl_Picker));
    searches->addWidget(E_SearchName);
    picker->addLayout(searches);
    MsKala = new gridkit::PickerRows({{u"نام کالا"_s, u"K_Name1"_s}, {u"کد کالا"_s, u"K_UserCode"_s}}, this);
    GridKala = makeGrid(Pnl_Picker, u"GridKala"_s, MsKala);
    GridKala->installEventFilter(this);
    picker->addWidget(GridKala, 1);
    auto* qty = new QHBoxLayout;
    qty->addWidget(new QLabel(u"تعداد پیش فرض برای ثبت در فاکتور :"_s, Pnl_Picker));
    CxQuantity = new QDoubleSpinBox(Pnl_Picker);
    CxQuantity->setObjectName(u"CxQuantity"_s);
    // Whole numbers are the starting state; the handler on GridKala's current row below switches
    // the decimals as items are visited.
    CxQuantity->setRange(0, 2147483647.0);
    CxQuantity->setDecimals(0);
    CxQuantity->setValue(1);
    CxQuantity->installEventFilter(this);
    qty->addWidget(CxQuantity);
    BtnChoose = new QPushButton(u"انتخاب"_s, Pnl_Picker);
    BtnChoose->setObjectName(u"BtnChoose"_s);
    BtnBack = new QPushButton(u"بازگشت"_s, Pnl_Picker);
    BtnBack->setObjectName(u"BtnBack"_s);
    qty->addWidget(BtnChoose);
    qty->addWidget(BtnBack);
    picker->addLayout(qty);
    Pnl_Picker->hide();
    outer->addWidget(Pnl_Picker, 1);

    connect(BtnChoose, &QPushButton::clicked, this, &TFTouchKey::ChooseKalaClick);
    connect(BtnBack, &QPushButton::clicked, this, &TFTouchKey::PickerBackClick);
    connect(GridKala, &QTableView::doubleClicked, this, &TFTouchKey::ChooseKalaClick);
    connect(E_SearchGroup, &QLineEdit::textChanged, this, &TFTouchKey::searchGroups);
    connect(E_SearchCode, &QLineEdit::textChanged, this, &TFTouchKey::searchItems);
    connect(E_SearchName, &QLineEdit::textChanged, this, &TFTouchKey::searchItems);
    // The selection model belongs to the model the grid holds now. Giving a grid another model
    // later would replace it and silence these connections, so the lists are refilled through
    // setRows instead.
    connect(GridGroup->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFTouchKey::refreshKeys);
    // A weighed item's default quantity may have decimals.
    connect(GridKala->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Lowering the decimals also rounds a quantity already typed: 1.25 entered on a weighed
        // item becomes 1 when the current row moves to an item sold whole.
        CxQuantity->setDecimals(posgrid::currentValue(GridKala, u"Point_Flag"_s).toInt() == 1 ? 2 : 0);
    });

    // Without a connection the form still opens, with its lists empty. The reads come last because
    // they need the grids and the signals to be in place.
    if (FDM1 && FDM1->MSConnection1) {
        // The picker's items are read once, for the logged-in user.
        MsKala->setRows(
            posgrid::openList(touchItemsSql(posgrid::itemPropertyCount()), posgrid::itemInputs()));
        refreshGroups();
    }
}

QVariant TFTouchKey::currentGroup(const QString& field) const
{
    return posgrid::currentValue(GridGroup, field);
}

QVariant TFTouchKey::currentKey(const QString& field) const
{
    return posgrid::currentValue(GridKeys, field);
}

bool TFTouchKey::pickerShown() const
{
    // Asks for the explicit hidden flag, not isVisible(), which would also be false while the form
    // itself is not on screen.
    return !Pnl_Picker->isHidden();
}

// Reads the groups again and keeps the current one where possible. Its id must be taken before
// setRows replaces the rows. The search text is applied before the row is looked up, so the
// position found fits the filtered list.
void TFTouchKey::refreshGroups()
{
    const QVariant keep = currentGroup(u"tkg_GID"_s);
    TMSQuery q(ActiveYearConnection());
    MsGroup->setRows(gridkit::openPickerStatement(q, touchGroupsSql(), {}));
    searchGroups();
    keepOrFirst(GridGroup, MsGroup, u"tkg_GID"_s, keep);
    // Called directly because currentRowChanged may not fire when the same row stays current, and
    // the keys would then be left as they were.
    refreshKeys();
}

// Reads the keys of the current group. With no current group the list is emptied, so that no key
// of an earlier group can be edited by mistake.
void TFTouchKey::refreshKeys()
{
    const QVariant group = currentGroup(u"tkg_GID"_s);
    if (group.isNull()) {
        MsKeys->clear();
        return;
    }
    // After a write in the same group this leaves the user on the key just changed. After a move
    // to another group the old id is not among the new rows, and the first key becomes current.
    const QVariant keep = currentKey(u"tkk_RID"_s);
    TMSQuery q(ActiveYearConnection());
    MsKeys->setRows(gridkit::openPickerStatement(q, touchKeysSql(), {{u"Group_ID"_s, group}}));
    keepOrFirst(GridKeys, MsKeys, u"tkk_RID"_s, keep);
}

void TFTouchKey::searchGroups()
{
    MsGroup->setPatternFilter(u"tkg_GName"_s, E_SearchGroup->text());
}

void TFTouchKey::searchItems()
{
    // Both boxes narrow the one list: the code box by the shown code, the name box by the name.
    MsKala->clearFilter();
    // The boxes are not combined: a code wins, and the name is used only while the code box is
    // blank. With "12" as code and any name, the list is filtered by "12" alone.
    const QString code = E_SearchCode->text().trimmed();
    const QString name = E_SearchName->text().trimmed();
    if (!code.isEmpty())
        MsKala->setPatternFilter(u"K_UserCode"_s, code);
    else if (!name.isEmpty())
        MsKala->setPatternFilter(u"K_Name1"_s, name);
    // The first match becomes current, so that Enter through the grid and the quantity box chooses
    // it without a further move.
    if (MsKala->rowCount() > 0)
        GridKala->setCurrentIndex(MsKala->index(0, 0));
}

void TFTouchKey::NewGroupClick()
{
    // The groups are read again first, so that the limit is tested against what is stored now,
    // including groups added from another station.
    refreshGroups();
    if (MsGroup->rows().rows.size() >= kTouchGroupLimit)
        return ShowInfoMessage(kGroupLimitText);
    TFTouchKey_NE d(this);
    if (ModalRunner::exec(d) != MrOk)
        return;
    // The id goes as a null typed as qint64, since none is chosen here. The limit and the blank
    // name have result codes as well, because the stored groups can change while the dialog is
    // open.
    const auto outcome = CallServer<>({kTouchKeyForm,
                                       u"New_TouchGroup;1"_s,
                                       {{u"Group_ID"_s, QVariant(QMetaType::fromType<qint64>())},
                                        {u"Group_Name"_s, d.Cx_Name->text().trimmed()}},
                                       phrased(DbInsertErrorText())},
                                      {{{TouchGroupIdTaken, u"کد گروه تکراری می باشد."_s},
                                        {TouchGroupsAtLimit, kGroupLimitText},
                                        {TouchGroupNoName, u"لطفا نام گروه را وارد نمایید."_s}},
                                       DbInsertErrorText(),
                                       [](int code) { return code == TouchGroupCreated; }});
    if (!shown(outcome))
        return;
    ShowInfoMessage(u"گروه بدرستی انجام شد."_s);
    // The group that was current before stays current; the new one is not selected.
    refreshGroups();
}

void TFTouchKey::EditGroupClick()
{
    const QVariant group = currentGroup(u"tkg_GID"_s);
    if (group.isNull())
        return;
    TFTouchKey_NE d(this);
    d.Cx_Name->setText(currentGroup(u"tkg_GName"_s).toString());
    if (ModalRunner::exec(d) != MrOk)
        return;
    const QString updateError = u"خطا در تغيير دادها در بانک اطلاعاتي"_s;
    const auto outcome =
        CallServer<>({kTouchKeyForm,
                      u"Edit_TouchGroup;1"_s,
                      {{u"Group_ID"_s, group}, {u"Group_Name"_s, d.Cx_Name->text().trimmed()}},
                      phrased(updateError)},
                     {{{TouchGroupMissing, u"داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"_s}},
                      updateError,
                      [](int code) { return code == TouchGroupRenamed; }});
    shown(outcome);
    // Done after a failure too: a group reported as missing means the list on screen is out of
    // date.
    refreshGroups();
}

void TFTouchKey::DeleteGroupClick()
{
    const QVariant group = currentGroup(u"tkg_GID"_s);
    // The null test comes first, so the question is not asked when there is no group to delete.
    if (group.isNull() || AskMessage(u"آیا مطمئن به حذف هستید؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    const auto outcome = CallServer<>(
        {kTouchKeyForm, u"Del_TouchGroup;1"_s, {{u"Group_ID"_s, group}}, phrased(DbDeleteErrorText())},
        {{}, DbDeleteErrorText(), [](int code) { return code == TouchGroupDeleted; }});
    // Refreshed before the message, so the deleted group is already gone behind it. Its id is no
    // longer found, and the first remaining group becomes current.
    refreshGroups();
    if (shown(outcome))
        ShowInfoMessage(u"حذف گروه بدرستی انجام شد."_s);
}

void TFTouchKey::AddKalaClick()
{
    if (MsGroup->rows().rows.isEmpty())
        return ShowInfoMessage(u"در ابتدا باید گروه کلید ها را ایجاد نمایید"_s);
    if (MsKala->rows().rows.isEmpty())
        return ShowInfoMessage(
            u"در ابتدا باید کالاهای خود را در قسمت تعاریف مربوط به کالا و انبار تعریف نمایید"_s);
    // The picker needs a target key. One that already holds an item is accepted, and the choice is
    // then sent for that same key.
    if (currentKey(u"tkk_RID"_s).isNull())
        return;
    // Locking the main panel keeps the current key from being changed by mouse, which matters
    // because ChooseKalaClick reads it only when saving.
    Pnl_Main->setEnabled(false);
    Pnl_Picker->show();
    E_SearchCode->setFocus();
}

// Reached from the button, a double click on an item and Enter in the quantity box.
void TFTouchKey::ChooseKalaClick()
{
    const QVariant item = posgrid::currentValue(GridKala, u"K_Code"_s);
    if (!pickerShown() || item.isNull())
        return;
    // An item may sit on one key of a group. The current key is left out of the comparison, so
    // choosing its own item again with another quantity passes, while the same item on a second
    // key is refused. Codes are compared as text because they come from two different queries.
    for (int r = 0; r < MsKeys->rowCount(); ++r)
        if (MsKeys->value(r, u"K_Code"_s).toString() == item.toString() &&
            MsKeys->value(r, u"tkk_RID"_s) != currentKey(u"tkk_RID"_s))
            return ShowInfoMessage(u"این کالا قبلا برای این گروه انتخاب شده است."_s);
    const auto outcome = CallServer<>(
        {kTouchKeyForm,
         u"Set_TouchKey;1"_s,
         {{u"tkk_RID"_s, currentKey(u"tkk_RID"_s)}, {u"K_Code"_s, item}, {u"K_Qty"_s, CxQuantity->value()}},
         phrased(u"خطا در تغيير دادها در بانک اطلاعاتي"_s)},
        {{{TouchKeyItemInGroup, u"این کالا قبلا برای این گروه انتخاب شده است."_s},
          {TouchKeyFailed, u"تعداد وارد شده صحيح نمي باشد"_s}},
         u"خطا در تغيير دادها در بانک اطلاعاتي"_s,
         [](int code) { return code == TouchKeySet; }});
    if (!shown(outcome))
        return; // the panel stays open
    ShowInfoMessage(u"کالا بدرستی اضافه شد."_s);
    refreshKeys();
    closePicker();
}

void TFTouchKey::PickerBackClick()
{
    closePicker();
}

// Returns the picker to its starting state for the next key. Clearing the search boxes runs
// searchItems through textChanged, which removes the filter.
void TFTouchKey::closePicker()
{
    CxQuantity->setValue(1);
    E_SearchCode->clear();
    E_SearchName->clear();
    Pnl_Picker->hide();
    // Must come before setFocus, since a grid inside a disabled panel cannot take the focus.
    Pnl_Main->setEnabled(true);
    GridKeys->setFocus();
}

void TFTouchKey::EmptyKeyClick()
{
    const QVariant key = currentKey(u"tkk_RID"_s);
    if (key.isNull() || currentKey(u"K_Code"_s).toString().isEmpty())
        return;
    if (AskMessage(u"آیا مطمئن به حذف هستید؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // Emptying is a write, not a delete: the same Set_TouchKey gets the key with no item and
    // quantity 0.
    shown(CallServer<>(
        {kTouchKeyForm,
         u"Set_TouchKey;1"_s,
         {{u"tkk_RID"_s, key}, {u"K_Code"_s, QVariant()}, {u"K_Qty"_s, 0}},
         phrased(u"خطا در تغيير دادها در بانک اطلاعاتي"_s)},
        {{}, u"خطا در تغيير دادها در بانک اطلاعاتي"_s, [](int code) { return code == TouchKeySet; }}));
    refreshKeys();
}

void TFTouchKey::QuantityClick()
{
    const QVariant key = currentKey(u"tkk_RID"_s);
    if (key.isNull() || currentKey(u"K_Code"_s).toString().isEmpty())
        return;
    // Two decimals for a weighed item, whole numbers for any other.
    const bool weighed = currentKey(u"Point_Flag"_s).toInt() == 1;
    double qty = 0;
    if (!InputRealBox(font(), windowTitle(), u"تعداد پیش فرض برای ثبت در فاکتور :"_s,
                      currentKey(u"K_Qty"_s).toDouble(), weighed ? 2 : 0, 0, 2147483647.0, qty))
        return;
    // Set_TouchKey takes item and quantity together, so the present item code is sent back
    // unchanged; leaving it null would be the call that empties the key.
    shown(CallServer<>({kTouchKeyForm,
                        u"Set_TouchKey;1"_s,
                        {{u"tkk_RID"_s, key}, {u"K_Code"_s, currentKey(u"K_Code"_s)}, {u"K_Qty"_s, qty}},
                        phrased(u"خطا در تغيير دادها در بانک اطلاعاتي"_s)},
                       {{{TouchKeyFailed, u"تعداد وارد شده صحيح نمي باشد"_s}},
                        u"خطا در تغيير دادها در بانک اطلاعاتي"_s,
                        [](int code) { return code == TouchKeySet; }}));
    refreshKeys();
}

void TFTouchKey::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    // Keys of the numeric keypad carry KeypadModifier, so that alone still counts as no modifier.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && plain) {
        // Esc steps back one level: it closes the picker first, and only the next press closes the
        // form.
        if (pickerShown())
            return PickerBackClick();
        close();
        return;
    }
    // Disabling the main panel does not stop keys that reach the form itself, so the shortcuts for
    // groups and keys are cut off here while the picker is open.
    if (pickerShown())
        return QWidget::keyPressEvent(event);
    if (plain && event->key() == Qt::Key_F2)
        return NewGroupClick();
    if (plain && event->key() == Qt::Key_F3)
        return DeleteGroupClick();
    if (plain && event->key() == Qt::Key_F4)
        return EditGroupClick();
    // Ctrl with 2, 3, 4 of the main keys or of the numeric keypad.
    if (ctrl && event->key() == Qt::Key_2)
        return AddKalaClick();
    if (ctrl && event->key() == Qt::Key_3)
        return EmptyKeyClick();
    if (ctrl && event->key() == Qt::Key_4)
        return QuantityClick();
    QWidget::keyPressEvent(event);
}

// Gives the picker a path by keyboard alone: Enter or Down in a search box goes to the items,
// Enter there to the quantity, and Enter there saves. Returning true keeps the widget from
// handling the key as well.
bool TFTouchKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Delete empties the whole search box instead of removing one character. The quantity box is
    // not a QLineEdit, so Delete keeps its normal effect there.
    if (box && key == Qt::Key_Delete) {
        box->clear();
        return true;
    }
    if ((watched == E_SearchCode || watched == E_SearchName) && (enter || key == Qt::Key_Down)) {
        GridKala->setFocus();
        return true;
    }
    if (watched == GridKala && enter) {
        CxQuantity->setFocus();
        return true;
    }
    if (watched == CxQuantity && enter) {
        ChooseKalaClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
