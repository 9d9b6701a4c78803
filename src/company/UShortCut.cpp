/*
 * Lists the stored menu shortcuts and lets the user change or clear the key of one row at a time.
 * ReadList loads the ShortCut table into Rows, which the grid shows through a proxy that
 * highlights read-only rows. Sp_EditClick both starts an edit and confirms it, with m_editing
 * telling the two apart; SaveShortcut checks and writes the new key. After a write the list is
 * read again and endEdit returns the controls to their resting state. The constructor loads the
 * list only when FDM1 exists and is connected.
 */
#include "UShortCut.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace company
{

namespace
{

// Used as the dialog's object name.
const QString kShortCutForm = u"FShortCut"_s;

// Read-only rows in the shared highlight.
class ShortcutRowsStyle : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Overrides the two colour roles for rows whose IsReadOnly is 1 and passes everything else
    // through. The cast requires the source model to be a gridkit::ListRows, so setSourceModel
    // must not be given another kind. The row number needs no mapping, as an identity proxy keeps
    // the source's order.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
            const auto* rows = static_cast<const gridkit::ListRows*>(sourceModel());
            if (rows->value(index.row(), u"IsReadOnly"_s).toInt() == 1)
                return gridkit::highlightRole(role);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The table stores its modifier columns as 0 or 1, and the same form is bound in the duplicate
// check and the update.
int shortcutFlag(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

// The letters on offer: 22 of the 26, without B, F, P and S. A stored key outside this set has no
// entry in the combo box.
const QString& TFShortCut::Letters()
{
    static const QString letters = u"ACDEGHIJKLMNOQRTUVWXYZ"_s;
    return letters;
}

QString TFShortCut::SavedText()
{
    return u"کليد ميانبر بدرستي اصلاح شد.\rبراي اعمال تغييرات بايد از برنامه خارج و مجددا وارد شويد"_s;
}

QString TFShortCut::DuplicateText()
{
    return u"کليد ميانبر انتخاب شده قبلا استفاده شده است."_s;
}

QString TFShortCut::NeedsModifierText()
{
    return u"انتخاب يک کاراکتر به عنوان کليد ميانبر صحيح نمي باشد.از کليدهاي ترکيبي استفاده کنيد."_s;
}

QString TFShortCut::NoLetterText()
{
    return u"حرف کليد ميانبر را انتخاب نماييد."_s;
}

QString TFShortCut::ReadOnlyEditText()
{
    return u"امکان اصلاح کليد ميانبر اين منو وجود ندارد"_s;
}

QString TFShortCut::ReadOnlyDeleteText()
{
    return u"امکان حذف کليد ميانبر اين منو وجود ندارد"_s;
}

QString TFShortCut::ClearedText()
{
    return u"حذف کليد ميانبر بدرستي انجام شد."_s;
}

QString TFShortCut::RestartNoticeText()
{
    return u"توجه نماييد : \r\nبراي عمل نمودن کليد هاي ميانبر قرارداده شده بر روي نرم افزار\r\nبايد يکبار از نرم افزار خود خارج شده و مجددا وارد نرم افزار شويد"_s;
}

TFShortCut::TFShortCut(QWidget* parent) : QDialog(parent)
{
    setObjectName(kShortCutForm);
    setWindowTitle(u"کليدهاي ميانبر"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(560, 520);
    auto* root = new QVBoxLayout(this);

    // The second column, ShortKey, is not a table column but is composed by the query in ReadList;
    // the two names must match.
    Rows =
        new gridkit::ListRows({{u"نام فرم"_s, u"MenuName"_s}, {u"کليد ميانبر"_s, u"ShortKey"_s}}, {}, this);
    auto* style = new ShortcutRowsStyle(this);
    style->setSourceModel(Rows);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setModel(style);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    root->addWidget(cxGrid1, 1);

    Panel = new QWidget(this);
    Panel->setObjectName(u"Panel"_s);
    auto* panel = new QHBoxLayout(Panel);
    Chk_Ctrl = new QCheckBox(u"CTRL"_s, Panel);
    Chk_Shift = new QCheckBox(u"Shift"_s, Panel);
    Chk_Ctrl->setObjectName(u"Chk_Ctrl"_s);
    Chk_Shift->setObjectName(u"Chk_Shift"_s);
    Co_Char = new QComboBox(Panel);
    Co_Char->setObjectName(u"Co_Char"_s);
    for (const QChar letter : Letters())
        Co_Char->addItem(QString(letter), int(letter.unicode()));
    // Adding the first item to an empty combo box selects it, so the selection is removed to start
    // with no letter.
    Co_Char->setCurrentIndex(-1);
    panel->addWidget(Chk_Ctrl);
    panel->addWidget(Chk_Shift);
    panel->addWidget(new QLabel(u"حرف :"_s, Panel));
    panel->addWidget(Co_Char);
    panel->addStretch();
    Panel->setEnabled(false);
    root->addWidget(Panel);

    auto* buttons = new QHBoxLayout;
    Sp_Edit = new QPushButton(u"اصلاح کليد ميانبر  F4"_s, this);
    Sp_Del = new QPushButton(u"حذف کليد ميانبر  F3"_s, this);
    Sp_Cancel = new QPushButton(u"انصراف"_s, this);
    Sp_Back = new QPushButton(u"بازگشت  Esc"_s, this);
    Sp_Cancel->setEnabled(false);
    for (QPushButton* b : {Sp_Edit, Sp_Del, Sp_Cancel, Sp_Back}) {
        // Without this, Enter in the dialog could press one of the buttons, as auto-default is on
        // for push buttons in a QDialog.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    root->addLayout(buttons);

    connect(Sp_Edit, &QPushButton::clicked, this, &TFShortCut::Sp_EditClick);
    connect(Sp_Del, &QPushButton::clicked, this, &TFShortCut::Sp_DelClick);
    connect(Sp_Cancel, &QPushButton::clicked, this, &TFShortCut::Sp_CancelClick);
    connect(Sp_Back, &QPushButton::clicked, this, &QDialog::reject);
    addFormShortcut(this, Qt::Key_F4, [this] { Sp_EditClick(); });
    addFormShortcut(this, Qt::Key_F3, [this] { Sp_DelClick(); });
    // Esc first leaves an edit in progress and closes the dialog only when there is none.
    addFormShortcut(this, Qt::Key_Escape, [this] {
        if (m_editing)
            Sp_CancelClick();
        else
            reject();
    });

    gridkit::applyCurrentGridStyle(*this);
    if (FDM1 && FDM1->MSConnection1->connected())
        ReadList();
}

// Notes the current ShortID before the rows are replaced and selects that record again afterwards,
// so the selection follows the record and not its position. If it is gone, or nothing was
// selected, the first row is taken.
void TFShortCut::ReadList()
{
    const int keep = currentShortId();
    TMSQuery q(*FDM1->MSConnection1);
    // ShortKey joins the letter and its modifiers: K with IsCtrl and IsShift set gives
    // K+Ctrl+Shift. For a cleared row KeyChar is NULL, and joining text to NULL gives NULL, so no
    // stray modifier text appears.
    q.setSqlText(uR"sql(
        SELECT S.*,
               TRIM(S.KeyChar) || CASE WHEN S.IsCtrl = 1 THEN '+Ctrl' ELSE '' END
                               || CASE WHEN S.IsAlt = 1 THEN '+Alt' ELSE '' END
                               || CASE WHEN S.IsShift = 1 THEN '+Shift' ELSE '' END AS ShortKey
        FROM ShortCut S ORDER BY S.ShortID)sql"_s);
    q.open();
    Rows->setRows(q.rows());
    const int row = rowOfShortId(keep);
    selectRow(row >= 0 ? row : 0);
}

// The range check also covers an empty list, where ReadList asks for row 0 and gets false.
bool TFShortCut::selectRow(int row)
{
    if (row < 0 || row >= Rows->rowCount())
        return false;
    // The index must come from the view's own model, the proxy; one made by Rows would belong to a
    // different model.
    cxGrid1->setCurrentIndex(cxGrid1->model()->index(row, 0));
    return true;
}

// Returns -1 for an id of 0, which is what currentShortId gives when no row is current, without
// searching.
int TFShortCut::rowOfShortId(int shortId) const
{
    return shortId > 0 ? Rows->findRow(u"ShortID"_s, QString::number(shortId)) : -1;
}

QVariant TFShortCut::rowValue(int row, const QString& field) const
{
    return Rows->value(row, field);
}

// The view's index belongs to the proxy, but its row number is valid for Rows as well, since the
// proxy keeps rows one to one.
int TFShortCut::currentRow() const
{
    const QModelIndex index = cxGrid1->currentIndex();
    return index.isValid() ? index.row() : -1;
}

int TFShortCut::currentShortId() const
{
    const int row = currentRow();
    return row < 0 ? 0 : Rows->value(row, u"ShortID"_s).toInt();
}

bool TFShortCut::currentIsReadOnly() const
{
    const int row = currentRow();
    return row >= 0 && Rows->value(row, u"IsReadOnly"_s).toInt() == 1;
}

// While editing, a click or F4 means confirm and goes to SaveShortcut, which keeps the edit open
// if it refuses. Otherwise the current row's values are loaded into the panel, unless the row is
// read-only.
void TFShortCut::Sp_EditClick()
{
    if (m_editing) {
        SaveShortcut();
        return;
    }
    const int row = currentRow();
    if (row < 0)
        return;
    if (currentIsReadOnly()) {
        ShowInfoMessage(ReadOnlyEditText());
        return;
    }
    Chk_Ctrl->setChecked(Rows->value(row, u"IsCtrl"_s).toInt() == 1);
    Chk_Shift->setChecked(Rows->value(row, u"IsShift"_s).toInt() == 1);
    // The item data are character codes, so a KeyValue of 75 selects K. A NULL reads as 0 and is
    // not found; findData then returns -1, the box stays empty, and SaveShortcut demands a letter.
    Co_Char->setCurrentIndex(Co_Char->findData(Rows->value(row, u"KeyValue"_s).toInt()));
    m_editing = true;
    Panel->setEnabled(true);
    Sp_Del->setEnabled(false);
    Sp_Cancel->setEnabled(true);
    Sp_Edit->setText(u"تائيد"_s);
    Co_Char->setFocus();
}

// Returns true only after the row has been written. Each refusal shows its message and leaves
// m_editing set, so the user can correct the choice and confirm again.
bool TFShortCut::SaveShortcut()
{
    const int id = currentShortId();
    if (!m_editing || id <= 0)
        return false;
    // Confirming without a letter would store an empty key: refused before the Part's two checks.
    if (Co_Char->currentIndex() < 0) {
        ShowInfoAndFocus(NoLetterText(), Co_Char);
        return false;
    }
    const QString letter = Co_Char->currentText().trimmed();
    TMSQuery taken(*FDM1->MSConnection1);
    // The row's own ShortID is excluded, so confirming an unchanged key is not taken for a
    // duplicate. Cleared rows do not match either, because NULL never equals a letter.
    taken.setSqlText(uR"sql(
        SELECT ShortID FROM ShortCut
        WHERE KeyChar = :Char AND IsShift = :IsShift AND IsCtrl = :IsCtrl AND ShortID <> :ID)sql"_s);
    taken.setParam(u"Char"_s, letter);
    taken.setParam(u"IsShift"_s, shortcutFlag(Chk_Shift));
    taken.setParam(u"IsCtrl"_s, shortcutFlag(Chk_Ctrl));
    taken.setParam(u"ID"_s, id);
    taken.open();
    if (!taken.eof()) {
        ShowInfoAndFocus(DuplicateText(), Co_Char);
        return false;
    }
    // Tested after the duplicate check, so a bare letter that another row already holds is
    // reported as a duplicate first.
    if (!Chk_Shift->isChecked() && !Chk_Ctrl->isChecked()) {
        ShowInfoAndFocus(NeedsModifierText(), Chk_Shift);
        return false;
    }
    TMSQuery update(*FDM1->MSConnection1);
    update.setSqlText(uR"sql(
        UPDATE ShortCut SET KeyChar = :Char, KeyValue = :Value, IsShift = :IsShift, IsCtrl = :IsCtrl
        WHERE ShortID = :ID)sql"_s);
    update.setParam(u"Char"_s, letter);
    // Stores the same code as the combo box's item data (K gives 75), which lets Sp_EditClick find
    // the letter next time. The index check above ensures there is a first character.
    update.setParam(u"Value"_s, int(letter.at(0).unicode()));
    update.setParam(u"IsShift"_s, shortcutFlag(Chk_Shift));
    update.setParam(u"IsCtrl"_s, shortcutFlag(Chk_Ctrl));
    update.setParam(u"ID"_s, id);
    update.execSql();
    ShowInfoMessage(SavedText());
    ReadList();
    endEdit();
    return true;
}

void TFShortCut::Sp_DelClick()
{
    ClearShortcut();
}

// Empties the key but keeps the row, so the menu entry stays listed and can be given a new
// shortcut later. Read-only rows are refused here just as they are for editing.
void TFShortCut::ClearShortcut()
{
    const int id = currentShortId();
    if (id <= 0)
        return;
    if (currentIsReadOnly()) {
        ShowInfoMessage(ReadOnlyDeleteText());
        return;
    }
    TMSQuery update(*FDM1->MSConnection1);
    update.setSqlText(uR"sql(
        UPDATE ShortCut SET KeyChar = NULL, KeyValue = NULL, IsCtrl = 0, IsShift = 0
        WHERE ShortID = :ID)sql"_s);
    update.setParam(u"ID"_s, id);
    update.execSql();
    ShowInfoMessage(ClearedText());
    ReadList();
    endEdit();
}

void TFShortCut::Sp_CancelClick()
{
    endEdit();
}

// Common end for saving, clearing and cancelling. Calling it with no edit open is fine, as it just
// sets the resting state again. The caption must stay equal to the one given in the constructor,
// since Sp_EditClick replaces it.
void TFShortCut::endEdit()
{
    m_editing = false;
    Panel->setEnabled(false);
    Sp_Edit->setEnabled(true);
    Sp_Del->setEnabled(true);
    Sp_Cancel->setEnabled(false);
    Sp_Edit->setText(u"اصلاح کليد ميانبر  F4"_s);
    Chk_Ctrl->setChecked(false);
    Chk_Shift->setChecked(false);
    Co_Char->setCurrentIndex(-1);
}

// QDialog's accept and reject both end here, so the restart notice appears at closing whether or
// not a shortcut was changed.
void TFShortCut::done(int result)
{
    ShowInfoMessage(RestartNoticeText());
    QDialog::done(result);
}

} // namespace company
