#include "UGroupItem.h"

#include "GoodsRights.h"
#include "UGroupItem_NE.h"

#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace goods
{

namespace
{

const QString kGroupItemForm = QStringLiteral("FGroupItem");
const QString kReadOnlyRow =
    QStringLiteral("بخاطر صحت عملکرد سيستم شما قادر به حذف يا تغيير خصوصيات اين کد نمي باشيد");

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
    setWindowTitle(QStringLiteral("ايجاد گروه و بخش کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    EdSearchName = new QLineEdit(this);
    EdSearchName->setObjectName(QStringLiteral("EdSearchName"));
    EdSearchCode = new QLineEdit(this);
    EdSearchCode->setObjectName(QStringLiteral("EdSearchCode"));
    EdSearchCode->setLayoutDirection(Qt::LeftToRight);
    search->addWidget(new QLabel(QStringLiteral("جستجوي نام"), this));
    search->addWidget(EdSearchName);
    search->addWidget(new QLabel(QStringLiteral("جستجوي کد"), this));
    search->addWidget(EdSearchCode);
    cxDBTreeList1 = new GoodsTree(this);
    cxDBTreeList1->setObjectName(QStringLiteral("cxDBTreeList1"));
    cxDBTreeList1->setColumns({{QStringLiteral("GI_Code"), QStringLiteral("کد")},
                               {QStringLiteral("GI_Name"), QStringLiteral("نام")},
                               {QStringLiteral("level"), QStringLiteral("سطح")}});
    auto* selection = new QFormLayout;
    LbGroupName = new QLabel(this);
    LbGroupName->setObjectName(QStringLiteral("LbGroupName"));
    LbSectionName = new QLabel(this);
    LbSectionName->setObjectName(QStringLiteral("LbSectionName"));
    selection->addRow(new QLabel(QStringLiteral("نام گروه :"), this), LbGroupName);
    selection->addRow(new QLabel(QStringLiteral("نام بخش :"), this), LbSectionName);
    auto* buttons = new QHBoxLayout;
    auto* newGroup = button(this, QStringLiteral("BtnNewGroup"), QStringLiteral("گروه جديد F2"));
    auto* newSection = button(this, QStringLiteral("BtnNewSection"), QStringLiteral("بخش جديد Ctrl+F2"));
    auto* del = button(this, QStringLiteral("BtnDelete"), QStringLiteral("حذف F3"));
    auto* edit = button(this, QStringLiteral("BtnEdit"), QStringLiteral("اصلاح نام F4"));
    auto* print = button(this, QStringLiteral("BtnPrint"), QStringLiteral("چاپ لیست گروه ها"));
    auto* exportButton = button(this, QStringLiteral("BtnExport"), QStringLiteral("استخراج داده ها"));
    auto* back = button(this, QStringLiteral("BtnBack"), QStringLiteral("بازگشت Esc"));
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
    connect(cxDBTreeList1, &QTreeWidget::currentItemChanged, this, [this] { selectCurrentRow(); });
    connect(cxDBTreeList1, &QTreeWidget::itemDoubleClicked, this, [this] { selectCurrentRow(); });
    connect(EdSearchName, &QLineEdit::textEdited, this,
            [this](const QString& t) { cxDBTreeList1->locatePrefix(QStringLiteral("GI_Name"), t); });
    connect(EdSearchCode, &QLineEdit::textEdited, this,
            [this](const QString& t) { cxDBTreeList1->locatePrefix(QStringLiteral("GI_Code"), t); });
    connect(EdSearchName, &QLineEdit::returnPressed, cxDBTreeList1, qOverload<>(&QWidget::setFocus));
    connect(EdSearchCode, &QLineEdit::returnPressed, cxDBTreeList1, qOverload<>(&QWidget::setFocus));
    EdSearchName->installEventFilter(this);
    EdSearchCode->installEventFilter(this);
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
    TMSQuery q(yearConnection());
    q.setSqlText(QStringLiteral(
        "SELECT GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly, GI_Pic, GI_PicType, "
        "CASE WHEN GI_Lvl = 1 THEN 'گروه' ELSE 'بخش' END AS level FROM GI_Kala ORDER BY GI_Code"));
    q.open();
    const QSignalBlocker block(cxDBTreeList1);
    cxDBTreeList1->load(q.rows(), QStringLiteral("GI_Code"), QStringLiteral("GI_PCode"));
}

QString TFGroupItem::groupNameOf(const QString& code) const
{
    const int r = cxDBTreeList1->rowOfKey(code);
    return r < 0 ? QString() : cxDBTreeList1->data().value(r, QStringLiteral("GI_Name")).toString();
}

void TFGroupItem::selectCurrentRow()
{
    if (!cxDBTreeList1->hasCurrent())
        return;
    const QString code = cxDBTreeList1->currentValue(QStringLiteral("GI_Code")).toString();
    const QString name = cxDBTreeList1->currentValue(QStringLiteral("GI_Name")).toString();
    if (cxDBTreeList1->currentValue(QStringLiteral("GI_Lvl")).toInt() == 1) {
        SelectedGroupCode = code;
        LbGroupName->setText(name);
        SelectedSectionCode.clear();
        LbSectionName->clear();
    } else {
        SelectedSectionCode = code;
        LbSectionName->setText(name);
        SelectedGroupCode = cxDBTreeList1->currentValue(QStringLiteral("GI_PCode")).toString();
        LbGroupName->setText(groupNameOf(SelectedGroupCode));
    }
}

void TFGroupItem::clearSelection()
{
    SelectedGroupCode.clear();
    SelectedSectionCode.clear();
    LbGroupName->clear();
    LbSectionName->clear();
}

bool TFGroupItem::currentIsReadOnly() const
{
    return cxDBTreeList1->currentValue(QStringLiteral("ReadOnly")).toBool();
}

void TFGroupItem::NewGroupClick()
{
    if (!checkGoodsRight(GoodsOperation::GroupCreate))
        return;
    TFGroupItem_NE dialog(this);
    dialog.FormType = ft_NewGroup;
    dialog.NewGCode.clear();
    if (dialog.showModal() != 1)
        return;
    const GroupSaveResult saved = saveNewGroup(dialog, kGroupItemForm, true);
    if (saved.databaseError)
        return;
    refreshTree();
    if (saved.returnValue == 1) {
        cxDBTreeList1->setFocus();
        cxDBTreeList1->locate(QStringLiteral("GI_Code"), saved.newCode);
        selectCurrentRow();
    }
}

void TFGroupItem::NewSectionClick()
{
    if (!checkGoodsRight(GoodsOperation::GroupCreate))
        return;
    TFGroupItem_NE dialog(this);
    dialog.FormType = ft_NewItem;
    dialog.selectGroup(SelectedGroupCode);
    if (dialog.showModal() != 1)
        return;
    const GroupSaveResult saved = saveNewSection(dialog, kGroupItemForm);
    if (saved.databaseError) {
        cxDBTreeList1->setFocus();
        return;
    }
    refreshTree();
    if (saved.returnValue == 1) {
        cxDBTreeList1->setFocus();
        cxDBTreeList1->locate(QStringLiteral("GI_Code"), saved.newCode);
        selectCurrentRow();
    }
}

void TFGroupItem::DeleteClick()
{
    if (!checkGoodsRight(GoodsOperation::GroupDelete))
        return;
    if (LbGroupName->text().isEmpty() && LbSectionName->text().isEmpty()) {
        ShowInfoMessage(QStringLiteral(
            "گروه يا بخشي را که مايل به حذف آن هستيد با 2 با کليک بر روي جدول بالا مشخص نماييد"));
        cxDBTreeList1->setFocus();
        refreshTree();
        return;
    }
    const QString code = SelectedSectionCode.isEmpty() ? SelectedGroupCode : SelectedSectionCode;
    if (code.isEmpty()) {
        ShowInfoMessage(QStringLiteral(
            "گروه يا بخشي را که مايل به حذف آن هستيد با 2 با کليک بر روس جدول بالا مشخص نماييد"));
        cxDBTreeList1->setFocus();
        refreshTree();
        return;
    }
    if (AskMessage(QStringLiteral("آيا مطمئن به حذف اين گروه يا بخش کالا هستيد؟"), MsgWarning, MbYesNo) !=
        MrYes)
        return;
    if (currentIsReadOnly()) {
        ShowInfoMessage(kReadOnlyRow);
        clearSelection();
        cxDBTreeList1->setFocus();
        return;
    }
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Del_GI_Kala;1"));
    sp.setParam(QStringLiteral("GI_Code"), code);
    try {
        sp.execProc();
        switch (sp.returnValue()) {
        case 1:
            ShowInfoMessage(QStringLiteral("گروه / بخش مورد نظر به درستي حذف شد"));
            break;
        case -1:
            ShowInfoMessage(
                QStringLiteral("گروه مورد نظر داراي بخش است ابتدا بايد بخشهاي گروه را حذف نماييد"));
            break;
        case -2:
            ShowInfoMessage(QStringLiteral("گروه يا بخش مورد نظر داراي کارکرد است"));
            break;
        case -5:
            ShowInfoMessage(DbDeleteErrorText());
            break;
        default:
            break;
        }
    } catch (const engine::EngineError& e) {
        LogFormError(kGroupItemForm, e);
        ShowInfoMessage(ServerErrorText(DbDeleteErrorText(), e));
        return;
    }
    refreshTree();
    clearSelection();
    cxDBTreeList1->setFocus();
}

void TFGroupItem::EditClick()
{
    if (!checkGoodsRight(GoodsOperation::GroupEdit))
        return;
    if (LbGroupName->text().isEmpty() && LbSectionName->text().isEmpty()) {
        ShowInfoMessage(QStringLiteral(
            "گروه يا بخشي را که مايل به تغيير نام آن هستيد با 2 با کليک بر روي جدول بالا مشخص نماييد"));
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
    if (row < 0)
        return;
    const engine::ResultSet& rows = cxDBTreeList1->data();
    TFGroupItem_NE dialog(this);
    if (rows.value(row, QStringLiteral("GI_Lvl")).toInt() == 1) {
        dialog.FormType = ft_NewGroup;
        dialog.cxGIName->setText(LbGroupName->text());
    } else {
        dialog.FormType = ft_NewItem;
        dialog.selectGroup(SelectedGroupCode);
        dialog.LookupGroup->setEnabled(false);
        dialog.cxGIName->setText(LbSectionName->text());
    }
    // The stored picture goes back unchanged unless the user replaces it.
    dialog.Image1->setStored(rows.value(row, QStringLiteral("GI_Pic")).toByteArray(),
                             rows.value(row, QStringLiteral("GI_PicType")).toString());
    if (dialog.showModal() != 1)
        return;
    TMSStoredProc sp(yearConnection());
    sp.setStoredProcName(QStringLiteral("Edit_Kala_Group;1"));
    sp.setParam(QStringLiteral("GI_Code"), code);
    sp.setParam(QStringLiteral("GI_Name"), dialog.cxGIName->text().trimmed());
    sp.setParam(QStringLiteral("GI_Pic"), dialog.Image1->blobParam());
    sp.setParam(QStringLiteral("GI_PicType"), dialog.Image1->typeParam());
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        LogFormError(kGroupItemForm, e);
        if (ErrorNames(e, QStringLiteral("IX_GI_Kala")))
            ShowInfoMessage(QStringLiteral("نام گروه يا بخش نمي توان تکراري باشد!\n") +
                            (e.nativeCode().isEmpty() ? QStringLiteral("0") : e.nativeCode()));
        return;
    }
    refreshTree();
    clearSelection();
    cxDBTreeList1->setFocus();
}

} // namespace goods
