#include "UReporter.h"

#include "UReportDesigner.h"
#include "UReportPrint.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/Connection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

enum ItemRole { KeyRole = Qt::UserRole, ParentRole, IdRole, BaseRole, GroupRole, DescRole, SizeRole };

} // namespace

TFReporter::TFReporter(TReportService& desk, engine::Connection& master, int companyId, QWidget* owner)
    : QDialog(owner), m_desk(desk), m_master(master), m_companyId(companyId)
{
    setObjectName(u"FReporter"_s);
    setWindowTitle(u"ايجاد گزارشات شخصي"_s);
    setLayoutDirection(Qt::RightToLeft);

    GroupHeader = new QWidget(this);
    GroupHeader->setObjectName(u"GroupHeader"_s);
    auto* header = new QHBoxLayout(GroupHeader);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    m_newGroup = new QPushButton(u"Ctlr+F2 = ايجاد گروه جديد "_s, GroupHeader);
    auto* renameGroup = new QPushButton(u"Ctrl+F4 = اصلاح گروه  "_s, GroupHeader);
    auto* deleteGroup = new QPushButton(u"Ctlr+F3 = حذف گروه"_s, GroupHeader);
    for (QPushButton* b : {m_newGroup, renameGroup, deleteGroup}) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        header->addWidget(b, 1);
    }
    connect(m_newGroup, &QPushButton::clicked, this, [this] { NewGroup(); });
    connect(renameGroup, &QPushButton::clicked, this, [this] { RenameGroup(); });
    connect(deleteGroup, &QPushButton::clicked, this, [this] { DeleteGroup(); });

    Tree = new QTreeWidget(this);
    Tree->setObjectName(u"cxDBTreeList1"_s);
    Tree->setHeaderLabels({u"نام گزارش"_s, u"کد گزارش"_s, u"کد گروه"_s});
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    Tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Tree->header()->setStretchLastSection(false);
    Tree->installEventFilter(this);
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this] { currentChanged(); });

    DescLabel = new QLabel(this);
    DescLabel->setObjectName(u"DescLabel"_s);
    DescLabel->setWordWrap(true);
    SizeLabel = new QLabel(this);
    SizeLabel->setObjectName(u"SizeLabel"_s);
    auto* details = new QGridLayout;
    details->addWidget(new QLabel(u"توضيح گزارش :"_s, this), 0, 0);
    details->addWidget(DescLabel, 0, 1);
    details->addWidget(new QLabel(u"سايز گزارش  :"_s, this), 1, 0);
    details->addWidget(SizeLabel, 1, 1);
    details->setColumnStretch(1, 1);

    auto* buttons = new QVBoxLayout;
    const struct {
        QString caption;
        void (TFReporter::*command)();
    } commands[] = {
        {u"ايجاد گزارش جديد F2"_s, &TFReporter::NewTemplate},
        {u"حذف گزارش    F3"_s, &TFReporter::DeleteTemplate},
        {u"اصلاح گزارش   F4"_s, &TFReporter::EditTemplate},
        {u"اجراي گزارش    F5"_s, &TFReporter::RunTemplate},
    };
    for (const auto& c : commands) {
        auto* b = new QPushButton(c.caption, this);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, c.command);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* back = new QPushButton(u"بازگشت    Esc"_s, this);
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(back);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(u"PopupMenu1"_s);
    connect(Tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu->clear();
        if (current().isGroup) {
            PopupMenu->addAction(u"ايجاد گروه جديد"_s, this, &TFReporter::NewGroup);
            PopupMenu->addAction(u"اصلاح گروه"_s, this, &TFReporter::RenameGroup);
            PopupMenu->addAction(u"حذف گروه"_s, this, &TFReporter::DeleteGroup);
        } else {
            PopupMenu->addAction(u"ايجاد گزارش جديد"_s, this, &TFReporter::NewTemplate);
            PopupMenu->addAction(u"حذف گزارش "_s, this, &TFReporter::DeleteTemplate);
            PopupMenu->addAction(u"اصلاح گزارش "_s, this, &TFReporter::EditTemplate);
            PopupMenu->addAction(u"اجراي گزارش"_s, this, &TFReporter::RunTemplate);
        }
        PopupMenu->popup(Tree->viewport()->mapToGlobal(at));
    });

    // Each key runs its one command: F2 and Ctrl+F2 are different keys.
    const struct {
        QKeySequence key;
        void (TFReporter::*command)();
        bool group;
    } keys[] = {
        {QKeySequence(Qt::Key_F2), &TFReporter::NewTemplate, false},
        {QKeySequence(Qt::Key_F3), &TFReporter::DeleteTemplate, false},
        {QKeySequence(Qt::Key_F4), &TFReporter::EditTemplate, false},
        {QKeySequence(Qt::Key_F5), &TFReporter::RunTemplate, false},
        {QKeySequence(Qt::CTRL | Qt::Key_F2), &TFReporter::NewGroup, true},
        {QKeySequence(Qt::CTRL | Qt::Key_F4), &TFReporter::RenameGroup, true},
        {QKeySequence(Qt::CTRL | Qt::Key_F3), &TFReporter::DeleteGroup, true},
    };
    for (const auto& k : keys) {
        auto* shortcut = new QShortcut(k.key, this);
        const auto command = k.command;
        const bool group = k.group;
        connect(shortcut, &QShortcut::activated, this, [this, command, group] {
            if (!group || GroupHeader->isEnabled())
                (this->*command)();
        });
    }

    auto* left = new QVBoxLayout;
    left->addWidget(GroupHeader);
    left->addWidget(Tree, 1);
    left->addLayout(details);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(640, 480);
    Refresh();
}

void TFReporter::Refresh()
{
    const QString keep = currentKey();
    engine::Params params{{u"Co_Id"_s, m_companyId}};
    const engine::ProcResult result = m_master.call(u"_TreeListOfReport;1"_s, params);
    Tree->clear();
    QHash<QString, QTreeWidgetItem*> byKey;
    if (!result.resultSets.isEmpty()) {
        const engine::ResultSet& rows = result.resultSets.first();
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = rows.value(r, u"TreeKey"_s).toString();
            const QString parentKey = rows.value(r, u"TreeParent"_s).toString();
            QTreeWidgetItem* parent = byKey.value(parentKey);
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree);
            item->setText(0, rows.value(r, u"Name"_s).toString());
            item->setText(1, rows.value(r, u"Rep_ID"_s).toString());
            item->setText(2, rows.value(r, u"Parent_Id"_s).toString());
            item->setData(0, KeyRole, key);
            item->setData(0, ParentRole, rows.value(r, u"Parent_Id"_s).toInt());
            item->setData(0, IdRole, rows.value(r, u"Rep_ID"_s).toInt());
            item->setData(0, BaseRole, rows.value(r, u"BaseOnID"_s).toString());
            item->setData(0, GroupRole, rows.value(r, u"RowKind"_s).toString() == u"G"_s);
            item->setData(0, DescRole, rows.value(r, u"RepUserDesc"_s).toString());
            item->setData(0, SizeRole, rows.value(r, u"RepFileSize"_s).toString());
            byKey.insert(key, item);
        }
    }
    Tree->expandAll();
    if (!selectKey(keep) && Tree->topLevelItemCount() > 0)
        Tree->setCurrentItem(Tree->topLevelItem(0));
    currentChanged();
}

bool TFReporter::selectKey(const QString& treeKey)
{
    if (treeKey.isEmpty())
        return false;
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == treeKey) {
            Tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

QString TFReporter::currentKey() const
{
    return Tree->currentItem() ? Tree->currentItem()->data(0, KeyRole).toString() : QString();
}

TFReporter::Row TFReporter::current() const
{
    Row row;
    const QTreeWidgetItem* item = Tree->currentItem();
    if (!item)
        return row;
    row.parentId = item->data(0, ParentRole).toInt();
    row.repId = item->data(0, IdRole).toInt();
    row.name = item->text(0);
    row.baseOnId = item->data(0, BaseRole).toString();
    row.isGroup = item->data(0, GroupRole).toBool();
    return row;
}

void TFReporter::currentChanged()
{
    const QTreeWidgetItem* item = Tree->currentItem();
    DescLabel->setText(item ? item->data(0, DescRole).toString() : QString());
    SizeLabel->setText(item ? item->data(0, SizeRole).toString() : QString());
    // The group commands act on a group row; a company without groups may still make its first.
    GroupHeader->setEnabled(!item || current().isGroup);
}

QString TFReporter::templatePath(const QString& name) const
{
    return QDir(m_desk.ReportFolder).filePath(name + u".fr3"_s);
}

void TFReporter::openDesigner()
{
    TFReportDesigner designer(m_desk.frxReport1, &m_desk.designerSave(), this);
    ModalRunner::exec(designer);
    Refresh();
}

void TFReporter::NewTemplate()
{
    const Row row = current();
    TReportDesignerSave& save = m_desk.designerSave();
    save.DesignerState = DS_New;
    save.RepGroupId = row.isGroup ? row.repId : row.parentId;
    save.BaseRepFileName.clear();
    m_desk.frxReport1.clear();
    m_desk.frxReport1.setFileName(QString());
    openDesigner();
}

void TFReporter::EditTemplate()
{
    const Row row = current();
    if (row.isGroup || row.repId == 0)
        return;
    if (!IsSafeReportFileName(row.name)) {
        ShowInfoMessage(u"نام فايل گزارش معتبر نمي باشد ."_s);
        return;
    }
    TReportDesignerSave& save = m_desk.designerSave();
    save.DesignerState = DS_Edit;
    save.RepGroupId = row.parentId;
    save.BaseRepFileName = row.name;
    m_desk.frxReport1.clear();
    try {
        m_desk.frxReport1.loadFromFile(templatePath(row.name));
    } catch (const ReportError&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + m_desk.ReportFolder + row.name +
                        u".fr3"_s);
        return;
    }
    openDesigner();
}

void TFReporter::DeleteTemplate()
{
    const Row row = current();
    if (row.isGroup || row.repId == 0)
        return;
    if (AskMessage(u"آيا مطمئن به حذف گزارش مي باشيد ؟"_s, 3, MbYesNo) != MrYes)
        return;
    if (!IsSafeReportFileName(row.name))
        return;
    const QString path = templatePath(row.name);
    if (!QFile::exists(path))
        return;
    // Row and file go together: the row's delete is committed only once the file is gone.
    engine::Transaction tx(m_master);
    m_master.exec(uR"sql(DELETE FROM RepItem WHERE Co_ID = :Co AND RepId = :Id)sql"_s,
                  {{u"Co"_s, m_companyId}, {u"Id"_s, row.repId}});
    if (!QFile::remove(path)) {
        ShowInfoMessage(u"فايل گزارش حذف نشد .\r\n"_s + QDir::toNativeSeparators(path));
        return;
    }
    tx.commit();
    Refresh();
    ShowInfoMessage(u"گزارش مورد نظر حذف شد"_s);
}

void TFReporter::RunTemplate()
{
    const Row row = current();
    if (row.isGroup || row.repId == 0)
        return;
    if (!row.baseOnId.isEmpty()) {
        ShowInfoMessage(u"اين گزارش در اين فرم قابل اجرا نمي باشد."_s);
        return;
    }
    Report& report = m_desk.frxReport1;
    report.clear();
    try {
        if (!IsSafeReportFileName(row.name))
            throw ReportError(row.name);
        report.loadFromFile(templatePath(row.name));
    } catch (const ReportError&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + m_desk.ReportFolder + row.name +
                        u".fr3"_s);
        return;
    }
    m_desk.AddHeadrToReport(report);
    ShowPreviewModal(report, this);
}

bool TFReporter::startGroupCommand()
{
    const Row row = current();
    if (!row.isGroup || row.parentId != 0)
        return false;
    FolderId = row.repId;
    IsSystemGroup =
        m_master
            .scalar(uR"sql(SELECT IsSystemGroup FROM RepGroup WHERE RG_RowID = :Id AND Co_Id = :Co)sql"_s,
                    {{u"Id"_s, FolderId}, {u"Co"_s, m_companyId}})
            .toInt() != 0;
    return true;
}

int TFReporter::rootUserGroups() const
{
    return m_master
        .scalar(uR"sql(SELECT COUNT(*) FROM RepGroup WHERE Co_Id = :Co AND RG_ParentId IS NULL
                       AND IsSystemGroup = 0)sql"_s,
                {{u"Co"_s, m_companyId}})
        .toInt();
}

void TFReporter::NewGroup()
{
    // A company without any group yet still makes its first one.
    if (Tree->topLevelItemCount() > 0 && !startGroupCommand())
        return;
    QString name;
    if (!InputTextBox(QApplication::font(), u"ورود نام  "_s, u"نام گروه را وارد نمائيد ."_s, QString(), name))
        return;
    name = name.trimmed();
    if (name.isEmpty())
        return;
    m_master.exec(uR"sql(INSERT INTO RepGroup (Co_Id, RG_Name, RG_ParentId, IsSystemGroup)
                         VALUES (:Co, :Name, NULL, 0))sql"_s,
                  {{u"Co"_s, m_companyId}, {u"Name"_s, name.left(100)}});
    Refresh();
}

void TFReporter::RenameGroup()
{
    if (!startGroupCommand())
        return;
    if (IsSystemGroup) {
        ShowInfoMessage(u"شما قادر به اصلاح گروه گزارشات کاربري سيستمي نمي باشيد."_s);
        return;
    }
    if (rootUserGroups() == 1) {
        ShowInfoMessage(u"شما فقط داراي يک گروه کاربر هستيد . امکان اصلاح وجود ندارد."_s);
        return;
    }
    QString name;
    if (!InputTextBox(QApplication::font(), u"ورود نام  "_s, u"نام جديد گروه را وارد نمائيد ."_s,
                      current().name, name))
        return;
    name = name.trimmed();
    if (name.isEmpty())
        return;
    m_master.exec(uR"sql(UPDATE RepGroup SET RG_Name = :Name WHERE RG_RowID = :Id AND Co_Id = :Co)sql"_s,
                  {{u"Name"_s, name.left(100)}, {u"Id"_s, FolderId}, {u"Co"_s, m_companyId}});
    ShowInfoMessage(u"عمل اصلاح انجام شد."_s);
    Refresh();
}

void TFReporter::DeleteGroup()
{
    if (!startGroupCommand())
        return;
    if (IsSystemGroup) {
        ShowInfoMessage(u"شما قادر به حذف گروه گزارشات کاربري سيستمي نمي باشيد."_s);
        return;
    }
    if (rootUserGroups() == 1) {
        ShowInfoMessage(u"شما فقط داراي يک گروه کاربر هستيد . امکان حذف وجود ندارد."_s);
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف گروه مي باشيد ؟"_s, 3, MbYesNo) != MrYes)
        return;
    // The check and the delete in one transaction: a template saved into the group meanwhile keeps it.
    engine::Transaction tx(m_master);
    if (m_master
            .scalar(uR"sql(SELECT COUNT(*) FROM RepItem WHERE Co_ID = :Co AND GroupID = :Id)sql"_s,
                    {{u"Co"_s, m_companyId}, {u"Id"_s, FolderId}})
            .toInt() > 0) {
        ShowInfoMessage(u"گروه مورد نظر داراي گزارش مي باشد . امکان حذف وجود ندارد"_s);
        return;
    }
    m_master.exec(uR"sql(DELETE FROM RepGroup WHERE RG_RowID = :Id AND Co_Id = :Co)sql"_s,
                  {{u"Id"_s, FolderId}, {u"Co"_s, m_companyId}});
    tx.commit();
    Refresh();
    ShowInfoMessage(u"گروه مورد نظر بدرستي حذف شد"_s);
}

bool TFReporter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void registerReporterForm()
{
    RegisterFormClass(u"TFReporter"_s, [](QWidget* owner) -> QWidget* {
        if (!FDM1 || !FDM1->Reports || !FDM0 || !FDM0->MDB_Connection || !FDM0->MDB_Connection->connected())
            return nullptr;
        return new TFReporter(*FDM1->Reports, FDM0->MDB_Connection->engineConnection(), FDM0->Active_Co_Id,
                              owner);
    });
}

} // namespace report
