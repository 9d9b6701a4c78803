// The draft entry form's line commands: the goods picker on a typed letter and F2, the item dialog on a
// recorded line (F4), the views of what a line holds below the item (F7, F8, Ctrl+F7 and the detail
// column), the item's stock in every warehouse, and the keys of the search box, the grid and the
// additions buttons.

#include "UPishFactor.h"

#include "InvoiceLineDetails.h"

#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GoodsPicker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A letter of any script opens the goods picker; digits and signs are codes.
bool draftSearchLetter(const QString& text)
{
    // The size test runs first, because keys such as arrows and function keys send empty text, on
    // which at(0) would be out of range.
    return text.size() == 1 && text.at(0).isLetter();
}

// Signs the search box never takes from the keyboard ("#" reaches it only as pasted text).
bool draftSearchIgnored(const QString& text)
{
    return text.size() == 1 && QStringView(u"!#$%()*+/@\\^|~").contains(text.at(0));
}

// Qt reports the main Return key and the keypad Enter as two different keys, so both are tested.
bool draftEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// Must run after the header buttons, the grid and the search box exist. The grid is listed twice
// because a scroll area gets its key presses itself, while mouse events arrive at its viewport.
void TFPishFactor::installLineEntry()
{
    connect(cxHeader1[0], &QPushButton::clicked, this,
            [this] { ViewLineVariant(LineDetailsKind::TmpSerial); });
    connect(cxHeader1[1], &QPushButton::clicked, this, [this] { ViewLineVariant(LineDetailsKind::TmpExp); });
    connect(cxHeader1[2], &QPushButton::clicked, this,
            [this] { ViewLineVariant(LineDetailsKind::TmpModel); });
    connect(cxHeader1[3], &QPushButton::clicked, this, &TFPishFactor::EditLine);
    connect(cxHeader1[4], &QPushButton::clicked, this, &TFPishFactor::DeleteLine);
    // The lambda drops the bool that clicked sends, so the picker opens with the default for
    // firstTyped instead of a letter.
    connect(cxHeader1[5], &QPushButton::clicked, this, [this] { SearchGoods(); });
    for (QObject* o :
         std::initializer_list<QObject*>{cxTextEdit1, TvKala, TvKala->viewport(), B_E_AZAFE, B_E_KASR})
        o->installEventFilter(this);
}

// Returning true swallows the event before the watched widget sees it; returning false lets the
// widget handle it as usual.
bool TFPishFactor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label12)
            ShowReminder();
        else if (watched == TvKala->viewport())
            ShowItemStock();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == cxTextEdit1) {
        // Shortcuts such as Ctrl+A stay with the box; without this test their key could be taken
        // for a search letter.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (key->key() == Qt::Key_Up) {
            TvKala->setFocus();
            return true;
        }
        const QString text = key->text();
        // The letter is swallowed here and handed over as firstTyped, so it starts the search in
        // the picker and is not also typed into the box.
        if (draftSearchLetter(text)) {
            SearchGoods(text);
            return true;
        }
        return draftSearchIgnored(text);
    }
    if (watched == TvKala) {
        if (key->key() == Qt::Key_Plus) {
            ShowItemStock();
            return true;
        }
        return false;
    }
    if (watched == B_E_AZAFE || watched == B_E_KASR) {
        // Enter walks from B_E_AZAFE to B_E_KASR and from there to the grid. The cast gives both
        // branches of the conditional a common pointer type.
        const bool additions = watched == B_E_AZAFE;
        if (draftEnterKey(key)) {
            (additions ? static_cast<QWidget*>(B_E_KASR) : TvKala)->setFocus();
            return true;
        }
        // On layouts where plus is typed as Shift with the equals key, the press may arrive as
        // Key_Equal, so both forms open the additions.
        if (key->key() == Qt::Key_Plus ||
            (key->key() == Qt::Key_Equal && (key->modifiers() & Qt::ShiftModifier))) {
            OpenAdditions(additions);
            return true;
        }
    }
    return false;
}

// Finds the record behind the current grid item by comparing RowID, not by position. Gives -1 when
// nothing is current or the record is no longer in m_lines, and callers must test for that before
// reading a value.
int TFPishFactor::currentLineIndex() const
{
    const QTreeWidgetItem* current = TvKala->currentItem();
    if (!current)
        return -1;
    // Column 0 of a grid item has to carry the line's RowID under UserRole; without it no line
    // command finds its record.
    const QVariant rowId = current->data(0, Qt::UserRole);
    for (int i = 0; i < m_lines.rowCount(); ++i)
        if (m_lines.value(i, u"RowID"_s) == rowId)
            return i;
    return -1;
}

// Puts the three detail buttons into the last column of a line. The row must already belong to
// TvKala, and the buttons keep its pointer, so they must not outlive it; the grid owns the cell
// widget.
void TFPishFactor::addDetailButtons(QTreeWidgetItem* row)
{
    auto* cell = new QWidget(TvKala);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const std::pair<const char16_t*, LineDetailsKind> buttons[] = {{u"طرح", LineDetailsKind::TmpModel},
                                                                   {u"انقضا", LineDetailsKind::TmpExp},
                                                                   {u"سريال", LineDetailsKind::TmpSerial}};
    for (const auto& [caption, kind] : buttons) {
        auto* b = new QToolButton(cell);
        b->setText(QString::fromUtf16(caption));
        // Without focus of their own, the buttons leave the keyboard where it was when they are
        // clicked.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        // A click on a cell widget does not itself make the row current, and ViewLineVariant works
        // on the current line, so the row is selected first.
        connect(b, &QToolButton::clicked, this, [this, row, kind] {
            TvKala->setCurrentItem(row);
            ViewLineVariant(kind);
        });
    }
    TvKala->setItemWidget(row, TvKala->columnCount() - 1, cell);
}

bool TFPishFactor::CheckWarehouseChosen()
{
    if (!Warehouse().isEmpty())
        return true;
    ShowInfoMessage(u"لطفا\" انبار را انتخاب نماييد."_s);
    cxLookupAnbar->setFocus();
    cxLookupAnbar->showPopup();
    return false;
}

// Returns true only when a picked item was also written by EnterItem; a cancelled pick or a
// refused item gives false.
bool TFPishFactor::SearchGoods(const QString& firstTyped)
{
    if (!CheckWarehouseChosen())
        return false;
    if (!FDM1 || !FDM1->ItemLists) {
        SayFunctionNotAvailable();
        return false;
    }
    // The shared list of the warehouse's items, reopened for it (the warehouse a bound value).
    TItemLists& lists = *FDM1->ItemLists;
    TMSQuery* list = lists.MsKalaExits;
    // An open list that already belongs to this warehouse is used as it stands; a closed one, or
    // one left on another warehouse, is switched first and then opened.
    if (TItemLists::chosenWarehouse(list) != Warehouse() || !list->active()) {
        lists.chooseWarehouse(list, Warehouse());
        lists.openList(list);
    }
    GoodsPickRequest request;
    request.kind = saleSide() ? F_kind::FK_FO : F_kind::FK_KH;
    request.list = list;
    request.firstTyped = firstTyped;
    request.owner = this;
    const GoodsPickAnswer answer = PickGoods(request);
    bool written = false;
    // The code is read from the list's current record, so the list must still stand on the picked
    // item at this point.
    if (answer.chosen())
        written = EnterItem(list->fieldByName(u"K_Code"_s).asString());
    // Runs after a cancelled pick too, so the box is ready for the next code or letter either way.
    cxTextEdit1->clear();
    cxTextEdit1->setFocus();
    return written;
}

bool TFPishFactor::EditLine()
{
    const int row = currentLineIndex();
    if (row < 0)
        return false;
    // The form follows the line's warehouse.
    const QString aCode = m_lines.value(row, u"A_Code"_s).toString();
    // A line without a warehouse code leaves the form's warehouse as it is.
    if (!aCode.isEmpty() && aCode != Warehouse())
        SelectWarehouse(aCode);
    invoices::TmpLineEdit r;
    r.owner = this;
    r.kind = saleSide() ? SF_PishFactor_Fo : SF_PishFactor_KH;
    r.partyName = GuyName;
    r.partyAccount = AccCodeTarafHesab;
    r.partyCode = GuyCodeTarafHesab;
    r.groupId = GroupId;
    r.tmpId = TmpDraftID;
    r.rowId = m_lines.value(row, u"RowID"_s).toLongLong();
    r.computeTax = lineTaxed();
    r.keepWarehouse = true;
    if (!invoices::EditTmpLine(r))
        return false;
    // The lines are reloaded before the row is selected again by its position; the count is tested
    // because the list may have become shorter.
    afterLinesChanged();
    if (row < TvKala->topLevelItemCount())
        TvKala->setCurrentItem(TvKala->topLevelItem(row));
    TvKala->setFocus();
    return true;
}

void TFPishFactor::ViewLineVariant(LineDetailsKind kind)
{
    const int row = currentLineIndex();
    if (row < 0)
        return;
    const QString kCode = m_lines.value(row, u"K_Code"_s).toString();
    // A kind other than TmpModel and TmpExp falls through to the serial check, so a new kind needs
    // its own branch here.
    const bool has = kind == LineDetailsKind::TmpModel ? KalaHasModel(kCode, true)
                     : kind == LineDetailsKind::TmpExp ? KalaHasExpDate(kCode, true)
                                                       : KalaHasSerial(kCode, true);
    // An item that does not keep this kind of detail is passed over without a message.
    if (!has)
        return;
    LineDetailsRequest r;
    r.kind = kind;
    r.header = TmpDraftID;
    // A double holds whole numbers exactly up to 2 to the power 53, which bounds the RowID values
    // that survive this conversion.
    r.lineRowId = m_lines.value(row, u"RowID"_s).toDouble();
    r.kalaCode = kCode;
    r.kalaName = m_lines.value(row, u"K_Name1"_s).toString();
    r.anbarName = m_lines.value(row, u"A_Name"_s).toString();
    r.quantity = m_lines.value(row, u"K_Qty1"_s).toDouble();
    r.owner = this;
    ShowLineDetails(r);
}

// With no current line nothing happens at all; the access right is checked only after that, so the
// refusal appears just when there is something to show.
void TFPishFactor::ShowItemStock()
{
    if (currentLineIndex() < 0)
        return;
    if (!CurrentAccess.FR_Anbar) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // The trade reports own the stock report: it opens by its name with the line's item code and name.
    const int row = currentLineIndex();
    if (IsFormOperationRegistered(u"TFRepKala"_s))
        CallFormOperation(u"TFRepKala"_s,
                          {m_lines.value(row, u"K_Code"_s), m_lines.value(row, u"K_Name1"_s)});
    else
        SayFunctionNotAvailable();
}
