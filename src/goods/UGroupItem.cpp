/*
 * Shows the GI_Kala table as a tree of groups and their sections, and creates, renames and deletes
 * them through server procedures. The two selected codes and their labels are the shared state:
 * they follow the tree's current row, and the click methods work on them and not on the tree
 * directly. Each click method checks the user's right, settles what to act on, calls the server
 * and then reloads the tree. Reloading happens with the tree's signals blocked, so the caller has
 * to set or clear the selection itself afterwards.
 */
#include "UGroupItem.h"

#include "GoodsRights.h"
#include "UGroupItem_NE.h"

#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "server/goods/GroupProcedures.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

// Serves both as the object name of the dialog and as the form name passed with each server call
// made from here.
const QString kGroupItemForm = u"FGroupItem"_s;
const QString kReadOnlyRow = u"بخاطر صحت عملکرد سيستم شما قادر به حذف يا تغيير خصوصيات اين کد نمي باشيد"_s;

QString groupDeleteErrorText(const engine::EngineError& e)
{
    return ServerErrorText(DbDeleteErrorText(), e);
}

// Only a duplicate name is told.
QString groupEditErrorText(const engine::EngineError& e)
{
    // Any other error yields an empty text, which EditClick takes as "show nothing"; the rename
    // then ends without a message.
    if (!ErrorNames(e, u"IX_GI_Kala"_s))
        return {};
    // The second line of the message carries the server's native error code, or 0 when the error
    // has none.
    return u"نام گروه يا بخش نمي توان تکراري باشد!\n"_s +
           (e.nativeCode().isEmpty() ? u"0"_s : e.nativeCode());
}

// Codes no table lists show nothing.
const Refusals<>& groupDeleteRefusals()
{
    using namespace server::goods;
    // Built once, on the first call, and shared by later ones. The lambda names the one return
    // code that counts as success; the listed codes are refusals, each with its text.
    static const Refusals<> refusals{
        {
            {GroupHasSections, u"گروه مورد نظر داراي بخش است ابتدا بايد بخشهاي گروه را حذف نماييد"_s},
            {GroupInUse, u"گروه يا بخش مورد نظر داراي کارکرد است"_s},
            {GroupDeleteError, DbDeleteErrorText()},
        },
        {},
        [](int code) { return code == GroupDeleted; },
    };
    return refusals;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

TFGroupItem::TFGroupItem(QWidget* parent) : QDialog(parent)
{
    setObjectName(kGroupItemForm);
    setWindowTitle(u"ايجاد گروه و بخش کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    EdSearchName = new QLineEdit(this);
    EdSearchName->setObjectName(u"EdSearchName"_s);
    EdSearchCode = new QLineEdit(this);
    EdSearchCode->setObjectName(u"EdSearchCode"_s);
    EdSearchCode->setLayoutDirection(Qt::LeftToRight);
    search->addWidget(new QLabel(u"جستجوي نام"_s, this));
    search->addWidget(EdSearchName);
    search->addWidget(new QLabel(u"جستجوي کد"_s, this));
    search->addWidget(EdSearchCode);
    cxDBTreeList1 = new GoodsTree(this);
    cxDBTreeList1->setObjectName(u"cxDBTreeList1"_s);
    // The "level" column is not stored in the table; the query in refreshTree computes it as a
    // caption.
    cxDBTreeList1->setColumns({{u"GI_Code"_s, u"کد"_s}, {u"GI_Name"_s, u"نام"_s}, {u"level"_s, u"سطح"_s}});
    auto* selection = new QFormLayout;
    LbGroupName = new QLabel(this);
    LbGroupName->setObjectName(u"LbGroupName"_s);
    LbSectionName = new QLabel(this);
    LbSectionName->setObjectName(u"LbSectionName"_s);
    selection->addRow(new QLabel(u"نام گروه :"_s, this), LbGroupName);
    selection->addRow(new QLabel(u"نام بخش :"_s, this), LbSectionName);
    auto* buttons = new QHBoxLayout;
    auto* newGroup = button(this, u"BtnNewGroup"_s, u"گروه جديد F2"_s);
    auto* newSection = button(this, u"BtnNewSection"_s, u"بخش جديد Ctrl+F2"_s);
    auto* del = button(this, u"BtnDelete"_s, u"حذف F3"_s);
    auto* edit = button(this, u"BtnEdit"_s, u"اصلاح نام F4"_s);
    auto* print = button(this, u"BtnPrint"_s, u"چاپ لیست گروه ها"_s);
    auto* exportButton = button(this, u"BtnExport"_s, u"استخراج داده ها"_s);
    auto* back = button(this, u"BtnBack"_s, u"بازگشت Esc"_s);
    for (QPushButton* b : {newGroup, newSection, del, edit, print, exportButton, back})
        buttons->addWidget(b);
    layout->addLayout(search);
    layout->addWidget(cxDBTreeList1, 1);
    layout->addLayout(selection);
    layout->addLayout(buttons);

    connect(newGroup, &QPushButton::clicked, this, &TFGroupItem::NewGroupClick);
    connect(newSection, &QPushButton::clicked, this, &TFGroupItem::NewSectionClick);
    connect(del, &QPushButton::clicked, this, &TFGroupItem::DeleteClick);
    connect(edit, &QPushButton::clicked, this, &TFGroupItem::EditClick);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    addFormShortcut(this, QKeySequence(Qt::Key_F2), [this] { NewGroupClick(); });
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { NewSectionClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F3), [this] { DeleteClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F4), [this] { EditClick(); });
    // Clicking the row that is already current emits no currentItemChanged. After clearSelection
    // the double click is therefore the way to select that same row again.
    connect(cxDBTreeList1, &QTreeWidget::currentItemChanged, this, [this] { selectCurrentRow(); });
    connect(cxDBTreeList1, &QTreeWidget::itemDoubleClicked, this, [this] { selectCurrentRow(); });
    // The textEdited signal reacts to typing only, so setting the search text from code would not
    // move the tree.
    connect(EdSearchName, &QLineEdit::textEdited, this,
            [this](const QString& t) { cxDBTreeList1->locatePrefix(u"GI_Name"_s, t); });
    connect(EdSearchCode, &QLineEdit::textEdited, this,
            [this](const QString& t) { cxDBTreeList1->locatePrefix(u"GI_Code"_s, t); });
    connect(EdSearchName, &QLineEdit::returnPressed, cxDBTreeList1, qOverload<>(&QWidget::setFocus));
    connect(EdSearchCode, &QLineEdit::returnPressed, cxDBTreeList1, qOverload<>(&QWidget::setFocus));
    EdSearchName->installEventFilter(this);
    EdSearchCode->installEventFilter(this);
    // The reload blocks the tree's signals, so the first selection has to be taken over
    // explicitly, after the rows are there.
    refreshTree();
    selectCurrentRow();
}

bool TFGroupItem::eventFilter(QObject* watched, QEvent* event)
{
    // Down walks from the name search to the code search and from there to the tree.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        if (watched == EdSearchName) {
            EdSearchCode->setFocus();
            return true;
        }
        if (watched == EdSearchCode) {
            cxDBTreeList1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFGroupItem::refreshTree()
{
    TMSQuery q(ActiveYearConnection());
    // GI_Lvl is the number the code tests, while "level" is only its caption. ReadOnly and the
    // picture columns are not shown, but currentIsReadOnly and EditClick read them from the loaded
    // rows, so they must stay in the query.
    q.setSqlText(uR"sql(
        SELECT GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly, GI_Pic, GI_PicType,
        CASE WHEN GI_Lvl = 1 THEN 'گروه' ELSE 'بخش' END AS level FROM GI_Kala ORDER BY GI_Code)sql"_s);
    q.open();
    // Without the blocker, rebuilding the tree could emit currentItemChanged and run
    // selectCurrentRow against half-loaded rows. It lasts until the method returns, so the
    // selected codes stay as they were before the reload.
    const QSignalBlocker block(cxDBTreeList1);
    cxDBTreeList1->load(q.rows(), u"GI_Code"_s, u"GI_PCode"_s);
}

QString TFGroupItem::groupNameOf(const QString& code) const
{
    // Looks among the rows already loaded, without a query; a code that is not in the tree gives
    // an empty name.
    const int r = cxDBTreeList1->rowOfKey(code);
    return r < 0 ? QString() : cxDBTreeList1->data().value(r, u"GI_Name"_s).toString();
}

void TFGroupItem::selectCurrentRow()
{
    // With no current row the previous selection is left alone; clearing it is the job of
    // clearSelection.
    if (!cxDBTreeList1->hasCurrent())
        return;
    const QString code = cxDBTreeList1->currentValue(u"GI_Code"_s).toString();
    const QString name = cxDBTreeList1->currentValue(u"GI_Name"_s).toString();
    // A group row fills the group and empties the section. A section row fills both: with parent
    // code 12, the section code is its own and the group code becomes 12. An empty section code
    // therefore means that a group is selected, which DeleteClick and EditClick rely on.
    if (cxDBTreeList1->currentValue(u"GI_Lvl"_s).toInt() == 1) {
        SelectedGroupCode = code;
        LbGroupName->setText(name);
        SelectedSectionCode.clear();
        LbSectionName->clear();
    } else {
        SelectedSectionCode = code;
        LbSectionName->setText(name);
        SelectedGroupCode = cxDBTreeList1->currentValue(u"GI_PCode"_s).toString();
        LbGroupName->setText(groupNameOf(SelectedGroupCode));
    }
}

void TFGroupItem::clearSelection()
{
    // Touches the codes and the labels but not the tree, whose current row stays highlighted. The
    // next delete or rename then asks the user to choose again.
    SelectedGroupCode.clear();
    SelectedSectionCode.clear();
    LbGroupName->clear();
    LbSectionName->clear();
}

bool TFGroupItem::currentIsReadOnly() const
{
    // The flag comes from the tree's current row and not from the selected codes, so it relies on
    // the selection following that row.
    return cxDBTreeList1->currentValue(u"ReadOnly"_s).toBool();
}

void TFGroupItem::NewGroupClick()
{
    if (!checkGoodsRight(GoodsOperation::GroupCreate))
        return;
    TFGroupItem_NE dialog(this);
    dialog.FormType = ft_NewGroup;
    dialog.NewGCode.clear();
    // The value 1 is what the dialog's confirmClick passes to done; any other result means the
    // user backed out.
    if (dialog.showModal() != 1)
        return;
    // The last argument lets a code proposed in the dialog through to the procedure. After a
    // database error the user has already been told, and the tree is left as it was.
    const GroupSaveResult saved = saveNewGroup(dialog, kGroupItemForm, true);
    if (saved.databaseError)
        return;
    // The reload comes before locate, since the new row is not in the tree until then. A refused
    // creation reloads as well, but leaves the selection unchanged.
    refreshTree();
    if (saved.returnValue == server::goods::GroupCreated) {
        cxDBTreeList1->setFocus();
        cxDBTreeList1->locate(u"GI_Code"_s, saved.newCode);
        selectCurrentRow();
    }
}

void TFGroupItem::NewSectionClick()
{
    if (!checkGoodsRight(GoodsOperation::GroupCreate))
        return;
    TFGroupItem_NE dialog(this);
    dialog.FormType = ft_NewItem;
    // Presets the parent group from the current selection. With nothing selected the combo box
    // falls back to its blank entry, and the dialog opens the list so that the user can choose.
    dialog.selectGroup(SelectedGroupCode);
    if (dialog.showModal() != 1)
        return;
    const GroupSaveResult saved = saveNewSection(dialog, kGroupItemForm);
    if (saved.databaseError) {
        cxDBTreeList1->setFocus();
        return;
    }
    refreshTree();
    if (saved.returnValue == server::goods::SectionCreated) {
        cxDBTreeList1->setFocus();
        cxDBTreeList1->locate(u"GI_Code"_s, saved.newCode);
        selectCurrentRow();
    }
}

void TFGroupItem::DeleteClick()
{
    if (!checkGoodsRight(GoodsOperation::GroupDelete))
        return;
    // After clearSelection both labels are empty, so this also stops a second delete that would
    // otherwise start without a fresh choice.
    if (LbGroupName->text().isEmpty() && LbSectionName->text().isEmpty()) {
        ShowInfoMessage(
            u"گروه يا بخشي را که مايل به حذف آن هستيد با 2 با کليک بر روي جدول بالا مشخص نماييد"_s);
        cxDBTreeList1->setFocus();
        refreshTree();
        return;
    }
    // With a section selected both codes are filled, so the section must be looked at first;
    // taking the group code would aim the deletion at the whole group. EditClick chooses in the
    // same way.
    const QString code = SelectedSectionCode.isEmpty() ? SelectedGroupCode : SelectedSectionCode;
    if (code.isEmpty()) {
        ShowInfoMessage(
            u"گروه يا بخشي را که مايل به حذف آن هستيد با 2 با کليک بر روس جدول بالا مشخص نماييد"_s);
        cxDBTreeList1->setFocus();
        refreshTree();
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف اين گروه يا بخش کالا هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    if (currentIsReadOnly()) {
        ShowInfoMessage(kReadOnlyRow);
        clearSelection();
        cxDBTreeList1->setFocus();
        return;
    }
    const auto outcome =
        CallServer({kGroupItemForm, u"Del_GI_Kala;1"_s, {{u"GI_Code"_s, code}}, groupDeleteErrorText},
                   groupDeleteRefusals());
    // A database error leaves both the tree and the selection in place, so the same deletion can
    // be tried again.
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    if (outcome.succeeded())
        ShowInfoMessage(u"گروه / بخش مورد نظر به درستي حذف شد"_s);
    else if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    // This is reached after a success, after a refusal and after a code without a text. The reload
    // does not touch the selection, so without clearSelection the code of a deleted row would
    // remain selected.
    refreshTree();
    clearSelection();
    cxDBTreeList1->setFocus();
}

void TFGroupItem::EditClick()
{
    if (!checkGoodsRight(GoodsOperation::GroupEdit))
        return;
    if (LbGroupName->text().isEmpty() && LbSectionName->text().isEmpty()) {
        ShowInfoMessage(
            u"گروه يا بخشي را که مايل به تغيير نام آن هستيد با 2 با کليک بر روي جدول بالا مشخص نماييد"_s);
        cxDBTreeList1->setFocus();
        return;
    }
    const QString code = SelectedSectionCode.isEmpty() ? SelectedGroupCode : SelectedSectionCode;
    if (code.isEmpty())
        return;
    if (currentIsReadOnly()) {
        ShowInfoMessage(kReadOnlyRow);
        clearSelection();
        cxDBTreeList1->setFocus();
        return;
    }
    const int row = cxDBTreeList1->rowOfKey(code);
    // The selected code may no longer be among the loaded rows; the rename then ends without a
    // message.
    if (row < 0)
        return;
    // A reference into the tree's own data, not a copy. It is last used while the dialog is being
    // filled, before refreshTree loads new rows.
    const engine::ResultSet& rows = cxDBTreeList1->data();
    TFGroupItem_NE dialog(this);
    // Renaming borrows the form types made for creation, because they decide which fields show and
    // which checks run. The level is taken from the row being renamed.
    if (rows.value(row, u"GI_Lvl"_s).toInt() == 1) {
        dialog.FormType = ft_NewGroup;
        dialog.cxGIName->setText(LbGroupName->text());
    } else {
        dialog.FormType = ft_NewItem;
        dialog.selectGroup(SelectedGroupCode);
        // A rename cannot move a section to another group: the call below sends no group code. The
        // disabled box also makes FormShow put the cursor in the name instead of opening the list.
        dialog.LookupGroup->setEnabled(false);
        dialog.cxGIName->setText(LbSectionName->text());
    }
    // The stored picture goes back unchanged unless the user replaces it.
    dialog.Image1->setStored(rows.value(row, u"GI_Pic"_s).toByteArray(),
                             rows.value(row, u"GI_PicType"_s).toString());
    if (dialog.showModal() != 1)
        return;
    // The procedure's return value is not read: only a server error stops the form.
    const auto outcome = RunServerCall({kGroupItemForm,
                                        u"Edit_Kala_Group;1"_s,
                                        {{u"GI_Code"_s, code},
                                         {u"GI_Name"_s, dialog.cxGIName->text().trimmed()},
                                         {u"GI_Pic"_s, dialog.Image1->blobParam()},
                                         {u"GI_PicType"_s, dialog.Image1->typeParam()}},
                                        groupEditErrorText});
    if (outcome.failed()) {
        // The text is empty for errors other than a duplicate name. In either case the tree and
        // the selection stay, so the user can start the rename again.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    refreshTree();
    clearSelection();
    cxDBTreeList1->setFocus();
}

} // namespace goods
