/*
 * Lets the user tie goods to the numbered memory slots of one label scale and get them to the
 * scale. The combo's scale decides which slots loadPlu lists, and the picker panel supplies the
 * goods that are stored in the current slot. Storing and clearing go through the same server
 * procedure, after which the slots are read again, so the grid shows what the database holds.
 * Sending works from the rows in the grid: either a PLU file is written, or a just chosen slot
 * goes straight through the scale link.
 */
#include "ScaleGrids.h"
#include "ScaleLinks.h"
#include "UScale.h"

#include "core/data/ItemLists.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/PickerRows.h"
#include "core/ui/ReadOnlyList.h"
#include "server/core/Visibility.h"
#include "server/devices/ScaleServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::devices;

namespace devices
{

namespace
{

// Serves both as the dialog's object name and as the first field of the server calls below, so a
// change here reaches those calls too.
const QString kSlotForm = u"FScale_PluList"_s;

} // namespace

// Builds the slot grid on top and the hidden goods picker below it. The combo is filled and set to
// scaleId before its change signal is connected, so loadPlu runs once, at the end, when the grid
// and model it uses exist.
TFScale_PluList::TFScale_PluList(int scaleId, QWidget* parent) : QDialog(parent)
{
    setObjectName(kSlotForm);
    setWindowTitle(u"اختصاص کالا به ترازو"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Room for the slots' three columns and, below them, the goods picker's.
    resize(760, 620);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"انتخاب ترازو :"_s, this));
    CbScale = new QComboBox(this);
    CbScale->setObjectName(u"CbScale"_s);
    for (const engine::Row& r : openScaleList(scaleListSql(), {}).rows)
        CbScale->addItem(r[1].toString(), r[0]);
    // An id that is not in the list gives index -1: no scale is selected, currentData() is null,
    // and the methods below treat that as "no scale".
    CbScale->setCurrentIndex(CbScale->findData(scaleId));
    top->addWidget(CbScale, 1);
    layout->addLayout(top);

    MSlots = new gridkit::PickerRows(
        {{u"شماره حافظه"_s, u"Plu_Num"_s}, {u"کد کالا"_s, u"ItemCode"_s}, {u"نام کالا"_s, u"K_Name1"_s}},
        this);
    GridSlots = makeScaleGrid(this, u"GridSlots"_s, MSlots);
    auto* slotRow = new QHBoxLayout;
    slotRow->addWidget(GridSlots, 1);
    auto* slotActions = new QVBoxLayout;
    slotActions->addWidget(new QLabel(u"انتخاب"_s, this));
    // Shared by the slot actions and the bottom bar. The picker's own buttons are made by hand
    // because their parent is PanelPicker, so that they hide with it.
    const auto button = [this](const QString& caption, const QString& name, auto run) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    slotActions->addWidget(button(u"ايجاد"_s, u"BtnNew"_s, [this] { ShowPicker(); }));
    slotActions->addWidget(button(u"حذف"_s, u"BtnDel"_s, [this] { ClearSlot(); }));
    slotActions->addWidget(button(u"ارسال"_s, u"BtnSend"_s, [this] { WritePlu(true); }));
    slotActions->addStretch();
    slotRow->addLayout(slotActions);
    layout->addLayout(slotRow, 1);

    PanelPicker = new QWidget(this);
    PanelPicker->setObjectName(u"PanelPicker"_s);
    auto* picker = new QVBoxLayout(PanelPicker);
    picker->addWidget(new QLabel(u"انتخاب کالا"_s, PanelPicker));
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"کد کالا :"_s, PanelPicker));
    EdCode = new QLineEdit(PanelPicker);
    EdCode->setObjectName(u"EdCode"_s);
    search->addWidget(EdCode);
    search->addWidget(new QLabel(u"نام کالا :"_s, PanelPicker));
    EdName = new QLineEdit(PanelPicker);
    EdName->setObjectName(u"EdName"_s);
    search->addWidget(EdName);
    // Both boxes pass their keys through eventFilter first, which handles moving between the boxes
    // and the goods grid.
    EdCode->installEventFilter(this);
    EdName->installEventFilter(this);
    picker->addLayout(search);
    MGoods = new gridkit::PickerRows(
        {{u"نام کالا"_s, u"K_Name1"_s}, {u"کد فني"_s, u"K_CodeFani"_s}, {u"کد کالا"_s, u"K_UserCode"_s}},
        this);
    GridGoods = makeScaleGrid(PanelPicker, u"GridGoods"_s, MGoods);
    picker->addWidget(GridGoods, 1);
    auto* pick = new QHBoxLayout;
    auto* choose = new QPushButton(u"انتخاب"_s, PanelPicker);
    choose->setObjectName(u"BtnChoose"_s);
    auto* cancel = new QPushButton(u"انصرلف"_s, PanelPicker);
    cancel->setObjectName(u"BtnCancelPick"_s);
    ChOffline = new QCheckBox(u"ارسال OffLine"_s, PanelPicker);
    ChOffline->setObjectName(u"ChOffline"_s);
    // Ticked from the start, so choosing goods just stores them in the slot; the scale link is
    // tried only after the user unticks this.
    ChOffline->setChecked(true);
    pick->addWidget(choose);
    pick->addWidget(cancel);
    pick->addWidget(ChOffline);
    pick->addStretch();
    picker->addLayout(pick);
    layout->addWidget(PanelPicker, 1);
    PanelPicker->hide();
    connect(choose, &QPushButton::clicked, this, [this] { ChooseGoods(); });
    connect(GridGoods, &QTableView::doubleClicked, this, [this] { ChooseGoods(); });
    // Leaves the slot as it was. Focus has to be moved by hand, as the widget that held it may
    // have just been hidden.
    connect(cancel, &QPushButton::clicked, this, [this] {
        PanelPicker->hide();
        GridSlots->setFocus();
    });
    // Each box filters its own column as the user types, without asking the server again.
    connect(EdName, &QLineEdit::textChanged, this,
            [this](const QString& t) { MGoods->setPatternFilter(u"K_Name1"_s, t); });
    connect(EdCode, &QLineEdit::textChanged, this,
            [this](const QString& t) { MGoods->setPatternFilter(u"K_UserCode"_s, t); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(button(u"ارسال OffLine"_s, u"BtnOffline"_s, [this] { WritePlu(false); }));
    bar->addStretch();
    bar->addWidget(button(u"بازگشت    Esc"_s, u"BtnBack"_s, [this] { reject(); }));
    layout->addLayout(bar);
    connect(CbScale, &QComboBox::currentIndexChanged, this, [this] { loadPlu(); });
    loadPlu();
}

// Reads the slots of the combo's scale again. It runs when the scale changes and after a slot is
// stored or cleared.
void TFScale_PluList::loadPlu()
{
    const QVariant id = CbScale->currentData();
    if (id.isNull()) {
        MSlots->clear();
        return;
    }
    // The row is noted before the rows are replaced and then limited to the new list, so the user
    // stays at the same position. Row 7 with only 5 rows coming back becomes min(7, 4) = 4; no
    // current row counts as 0.
    const int keep = std::max(0, currentGridRow(GridSlots));
    MSlots->setRows(openScaleList(pluViewSql(), {{u"Scale_ID"_s, id}}));
    if (MSlots->rowCount() > 0)
        GridSlots->setCurrentIndex(MSlots->index(std::min(keep, MSlots->rowCount() - 1), 0));
}

// Opens the picker for the current slot and does nothing without a scale or slot. The goods are
// queried on every opening, with the current user's visibility parameters, so the list follows
// that user's rights.
void TFScale_PluList::ShowPicker()
{
    if (CbScale->currentData().isNull() || currentGridRow(GridSlots) < 0)
        return;
    QVariantMap p;
    const engine::Params vis = server::core::visibilityParams(CurrentUserCode);
    for (auto it = vis.begin(); it != vis.end(); ++it)
        p.insert(it.key(), it.value());
    // Tells the query which goods code to use; "AC" stands in while the item lists have not been
    // created.
    p.insert(u"CodeKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s);
    MGoods->setRows(openScaleList(scaleGoodsSql(), p));
    // Emptying a box that still holds text fires textChanged, which also resets the filter left
    // from the previous opening.
    EdCode->clear();
    EdName->clear();
    PanelPicker->show();
    EdName->setFocus();
}

// Stores the current goods in the current slot, then reloads, and with the offline box unticked
// also sends that one slot. The database comes first, so a failed send does not lose the choice.
void TFScale_PluList::ChooseGoods()
{
    const int goods = currentGridRow(GridGoods);
    const int slot = currentGridRow(GridSlots);
    if (goods < 0 || slot < 0)
        return;
    const QString fani = MGoods->value(goods, u"K_CodeFani"_s).toString().trimmed();
    const QString barcode = MGoods->value(goods, u"Barcode"_s).toString().trimmed();
    // The slot names the goods by its barcode, or by its technical code when it has none.
    const QString code = barcode.isEmpty() ? fani : barcode;
    const QVariant scale = CbScale->currentData();
    // Taken before loadPlu replaces the rows; afterwards the slot is found again by this number,
    // not by its old row.
    const QVariant plu = MSlots->value(slot, u"Plu_Num"_s);
    const auto setSlot = [&](const QVariant& value) {
        return RunServerCall({kSlotForm,
                              u"Set_ScalePlu"_s,
                              {{u"Scale_ID"_s, scale}, {u"Plu_Num"_s, plu}, {u"ItemCode"_s, value}}});
    };
    // On a refusal the picker stays open with the goods still selected, so the user can choose
    // again; a refusal without text shows no message.
    const CallOutcome set = setSlot(code);
    if (!set.succeeded()) {
        if (!set.text.isEmpty())
            ShowInfoMessage(set.text);
        return;
    }
    PanelPicker->hide();
    // Must come before the send, because pluSlotsOf reads the grid's rows and would otherwise pass
    // on the slot's former goods.
    loadPlu();
    if (!ChOffline->isChecked()) {
        const int at = MSlots->findRow(u"Plu_Num"_s, plu);
        const QList<PluSlot> one = pluSlotsOf(*MSlots, at);
        // The address and port are read at the moment of sending, since the combo holds just the
        // name and id. If the scale's row is gone, they come out as an empty text and 0.
        const engine::ResultSet scaleRow = openScaleList(
            uR"sql(SELECT Scale_IP, Scale_Port FROM Scale WHERE Scale_ID = :S)sql"_s, {{u"S"_s, scale}});
        const QString ip = scaleRow.rows.value(0).value(0).toString();
        const int port = scaleRow.rows.value(0).value(1).toInt();
        // The choice stays in the slot whatever the scale answered: what did not reach the scale now is
        // sent later from the slot's "ارسال".
        if (!one.isEmpty())
            sendSlotOnline(ip, port, one.first(), SlotKeptText());
    }
    GridSlots->setFocus();
}

QString TFScale_PluList::SlotKeptText()
{
    return u"کالاي انتخاب شده در حافظه ترازو ثبت شد؛ پس از برقراري ارتباط، آن را با «ارسال» به ترازو بفرستيد."_s;
}

// Empties the current slot after a confirmation. The slot itself is not deleted: the procedure
// that stores goods is called with a null ItemCode.
void TFScale_PluList::ClearSlot()
{
    const int slot = currentGridRow(GridSlots);
    if (CbScale->currentData().isNull() || slot < 0)
        return;
    if (AskMessage(u"آیا مطمئن به حذف هستید"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const CallOutcome out = RunServerCall({kSlotForm,
                                           u"Set_ScalePlu"_s,
                                           {{u"Scale_ID"_s, CbScale->currentData()},
                                            {u"Plu_Num"_s, MSlots->value(slot, u"Plu_Num"_s)},
                                            {u"ItemCode"_s, QVariant()}}});
    if (!out.succeeded()) {
        if (!out.text.isEmpty())
            ShowInfoMessage(out.text);
        return;
    }
    ShowInfoMessage(u"ارتباط به درستی حذف شد."_s);
    loadPlu();
}

// Writes the PLU file for the scale from the rows in the grid, either for the current slot or for
// the whole list. The scale link is not used here; success means that the file was made.
void TFScale_PluList::WritePlu(bool currentSlotOnly)
{
    const QVariant scale = CbScale->currentData();
    const int slot = currentGridRow(GridSlots);
    // The slot check matters beyond the message: a row of -1 handed to pluSlotsOf stands for all
    // slots, so a single send without a current row would turn into a full one.
    if (scale.isNull() || (currentSlotOnly && slot < 0)) {
        ShowInfoMessage(u"در ابتدا بابد ترازو را انتخاب نمایید"_s);
        return;
    }
    const QString ip =
        openScaleList(uR"sql(SELECT Scale_IP FROM Scale WHERE Scale_ID = :S)sql"_s, {{u"S"_s, scale}})
            .rows.value(0)
            .value(0)
            .toString();
    QString error;
    if (!WritePluFile(ip, pluSlotsOf(*MSlots, currentSlotOnly ? slot : -1), &error)) {
        ShowInfoMessage(error);
        return;
    }
    ShowInfoMessage(u"ساخت فایل ترازو به درستی به پایان رسید"_s);
}

// Delete clears a search box and its filter; Enter moves to the goods, and Down too except in the name
// box, where it moves on to the code box.
bool TFScale_PluList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Has to precede the shared key handling, which would take Down to the goods grid instead
        // of the code box.
        if (watched == EdName && key->key() == Qt::Key_Down) {
            EdCode->setFocus();
            return true;
        }
        if (watched == EdName && gridkit::takeSearchBoxKey(key, EdName, GridGoods))
            return true;
        if (watched == EdCode && gridkit::takeSearchBoxKey(key, EdCode, GridGoods, true))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Keypad plus opens the picker and keypad minus clears the slot, but only while the picker is
// hidden and there are slots to act on. The same signs on the main keyboard lack the keypad
// modifier and go on to QDialog, as does Esc, which closes the dialog.
void TFScale_PluList::keyPressEvent(QKeyEvent* event)
{
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (keypad && !PanelPicker->isVisible() && !CbScale->currentData().isNull() && MSlots->rowCount() > 0) {
        if (event->key() == Qt::Key_Plus) {
            ShowPicker();
            return;
        }
        if (event->key() == Qt::Key_Minus) {
            ClearSlot();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace devices
