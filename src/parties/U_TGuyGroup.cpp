/*
 * Shows the customer groups that are not price groups as a two-level tree beside the members of
 * the selected node, and lets the user create, edit and delete groups and sections. Shortcuts and
 * actions run by name share one table that pairs each with its access right and handler. Selecting
 * a node reloads the member list. After a change the tree is rebuilt from the database, not
 * patched, so node pointers die at each reload and the selection is carried across by id. Creating
 * and deleting go through server procedures whose result codes are mapped to messages, while an
 * edit is a direct UPDATE.
 */
#include "U_TGuyGroup.h"

#include "RowCommands.h"

#include "UGuy_TGroup.h"
#include "U_TGuyGroup_NE.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/parties/GuyGroupProcedures.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

bool groupRight(TypeAmaliat a)
{
    return CurrentAccess.FTGuyGroup.contains(a);
}

// The last member decides which code counts as success; the first pairs a failure code with the
// text for the user.
const Refusals<> kNewMarketingGroupRefusals{
    {{server::parties::GuyGroupNotCreated, u"ثبت با مشكل مواجه شد"_s}},
    {},
    [](int code) { return code == server::parties::GuyGroupCreated; },
};

// The two discount codes differ but share one text, so the message alone does not tell which
// discount table holds the group.
const Refusals<> kDelMarketingGroupRefusals{
    {{server::parties::GuyGroupDeleteFailed, u"عمل حذف با مشكل مواجه شد"_s},
     {server::parties::GuyGroupUsedByParties,
      u"اين گروه در جدول مشتريان استفاده شده است . امكان حذف وجود ندارد"_s},
     {server::parties::GuyGroupHasSections,
      u"اين گروه بعنوان گروه والد براي گروه هاي ديگري تعريف شده است . امكان حذف وجود ندارد"_s},
     {server::parties::GuyGroupInSettlement,
      u"این کد گروه در جدول نوع تسویه استفاده شده است .امکان حذف وجود ندارد"_s},
     {server::parties::GuyGroupInInvoiceDiscount,
      u"این گروه در جدول تخفیفات پخش تعریف شده است . امکان حذف وجود ندارد."_s},
     {server::parties::GuyGroupInGoodsDiscount,
      u"این گروه در جدول تخفیفات پخش تعریف شده است . امکان حذف وجود ندارد."_s},
     {server::parties::GuyGroupHasMembers,
      u"برای این گروه ، اشخاصی انتساب داده شده اند . امکان حذف وجود ندارد."_s}},
    {},
    [](int code) { return code == server::parties::GuyGroupDeleted; },
};

} // namespace

// The names here must stay equal to those given to the buttons in the constructor and to
// runAction. Rights are stored as functions, not results, because the static table is built once
// and would otherwise freeze the rights of that moment. Back has no right to check.
const QVector<TGuyGroupActionRow>& tGuyGroupActionTable()
{
    using T = TF_TGuyGroup;
    using K = QKeyCombination;
    static const QVector<TGuyGroupActionRow> rows{
        {"New", K(Qt::Key_F2), [] { return groupRight(TypeAmaliat::FA_New); }, false, &T::NewGroup},
        {"NewSection", K(Qt::ControlModifier, Qt::Key_F2), [] { return groupRight(TypeAmaliat::FA_New); },
         false, &T::NewSection},
        {"Edit", K(Qt::Key_F4), [] { return groupRight(TypeAmaliat::FA_Edit); }, false, &T::EditClick},
        {"Delete", K(Qt::Key_F3), [] { return groupRight(TypeAmaliat::FA_Del); }, false, &T::DeleteClick},
        {"Members", K(Qt::Key_F5), [] { return groupRight(TypeAmaliat::FA_View); }, false, &T::MembersClick},
        {"Back", K(Qt::Key_Escape), nullptr, false, &T::BackClick},
    };
    return rows;
}

TF_TGuyGroup::TF_TGuyGroup(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"F_TGuyGroup"_s);
    setWindowTitle(u"گروه بندي مشتريان جهت ارتباط با آنها"_s);
    // Closing the form also deletes it, so it must be created with new and no pointer to it may be
    // used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* panes = new QHBoxLayout;
    cxDBTreeList1 = new QTreeWidget(this);
    cxDBTreeList1->setObjectName(u"cxDBTreeList1"_s);
    cxDBTreeList1->setHeaderLabels({u"کد"_s, u"نام"_s, u"سطح"_s});
    panes->addWidget(cxDBTreeList1, 1);
    auto* members = new QVBoxLayout;
    members->addWidget(new QLabel(u"ليست اشخاص اختصاص داده شده به گروه"_s, this));
    // Each column names the query field it displays, so these names must match the SELECT in
    // readMembers. Tel is selected there but has no column here.
    MsMembers = new gridkit::PickerRows({{u"کد"_s, u"Guy_Code"_s},
                                         {u"نام"_s, u"G_Name"_s},
                                         {u"نام شرکت"_s, u"Office_name"_s},
                                         {u"همراه"_s, u"Mobile"_s}},
                                        this);
    GridMembers = new QTableView(this);
    GridMembers->setObjectName(u"GridMembers"_s);
    GridMembers->setModel(MsMembers);
    GridMembers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridMembers->setSelectionBehavior(QAbstractItemView::SelectRows);
    members->addWidget(GridMembers);
    panes->addLayout(members, 1);
    layout->addLayout(panes, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const QString& caption) {
        return AddFormActionButton(*this, buttons, name, caption);
    };
    BtnNew = button("New", u"ايجاد    F2"_s);
    BtnNewSection = button("NewSection", u"بخش جديد Ctrl+F2"_s);
    BtnEdit = button("Edit", u"اصلاح    F4"_s);
    BtnDelete = button("Delete", u"حذف    F3"_s);
    BtnMembers = button("Members", u"ارتباط اشخاص با گروه ها F5"_s);
    BtnBack = button("Back", u"بازگشت   Esc"_s);
    layout->addLayout(buttons);
    m_actions = AddFormActionKeys(*this, tGuyGroupActionTable());
    // The signal also fires when readTree selects a node by code, so a reload refreshes the
    // members without a click.
    connect(cxDBTreeList1, &QTreeWidget::currentItemChanged, this, &TF_TGuyGroup::readMembers);
    gridkit::applyCurrentGridStyle(*this);
}

void TF_TGuyGroup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; the flag limits the automatic load
    // to the first one. Loading here also keeps the tree query out of the constructor.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    readTree();
}

bool TF_TGuyGroup::runAction(const QString& name)
{
    return RunFormAction(*this, tGuyGroupActionTable(), name);
}

void TF_TGuyGroup::readTree()
{
    // Must be taken before clear(), which deletes the nodes that hold the ids.
    const qint64 keep = currentId();
    cxDBTreeList1->clear();
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT GG_Id, GG_Name, GGP_Id, CASE GGP_Id WHEN 0 THEN 1 ELSE 2 END AS level
        FROM Guy_Group WHERE GG_IsPriceGroup = 0 ORDER BY GGP_Id, GG_Id)sql"_s);
    q.open();
    QHash<qint64, QTreeWidgetItem*> byId;
    // Sections wait for a second pass, so that every possible parent is already in byId whatever
    // the row order. For example, a row with GG_Id 12 and GGP_Id 5 gets level 2 and is hung under
    // node 5 once all rows are read.
    QList<std::pair<qint64, QTreeWidgetItem*>> sections;
    for (const engine::Row& r : q.rows().rows) {
        auto* item = new QTreeWidgetItem({r[0].toString(), r[1].toString(), r[3].toString()});
        item->setData(0, Qt::UserRole, r[0].toLongLong());
        // The level is kept as a number beside its display text, for currentLevel; the id is kept
        // the same way in column 0.
        item->setData(2, Qt::UserRole, r[3].toInt());
        byId.insert(r[0].toLongLong(), item);
        if (r[2].toLongLong() == 0)
            cxDBTreeList1->addTopLevelItem(item);
        else
            sections.append({r[2].toLongLong(), item});
    }
    for (const auto& [parent, item] : sections) {
        if (QTreeWidgetItem* p = byId.value(parent))
            p->addChild(item);
        else
            cxDBTreeList1->addTopLevelItem(item); // a section whose group is gone still shows
    }
    cxDBTreeList1->expandAll();
    // If the old node is gone, or nothing was selected (id 0), the first top-level node is taken.
    // An empty tree leaves no current node.
    if (!locateNode(keep) && cxDBTreeList1->topLevelItemCount() > 0)
        cxDBTreeList1->setCurrentItem(cxDBTreeList1->topLevelItem(0));
    // Needed for the empty tree, where no node is selected here and the list must still be queried
    // again, with id 0.
    readMembers();
}

bool TF_TGuyGroup::locateNode(qint64 id)
{
    // 0 is what currentId returns for no selection, so it never matches a node.
    if (id == 0)
        return false;
    for (QTreeWidgetItemIterator it(cxDBTreeList1); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toLongLong() == id) {
            cxDBTreeList1->setCurrentItem(*it);
            return true;
        }
    return false;
}

qint64 TF_TGuyGroup::currentId() const
{
    const QTreeWidgetItem* item = cxDBTreeList1->currentItem();
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

// Gives 1 for a group, 2 for a section and 0 for no selection. The value comes from the row's
// parent id, not its place in the tree, so a section shown at top level for want of its group
// still gives 2.
int TF_TGuyGroup::currentLevel() const
{
    const QTreeWidgetItem* item = cxDBTreeList1->currentItem();
    return item ? item->data(2, Qt::UserRole).toInt() : 0;
}

void TF_TGuyGroup::readMembers()
{
    TMSQuery q(ActiveYearConnection());
    MsMembers->setRows(gridkit::openPickerStatement(q, uR"sql(
        SELECT G.Guy_Code, G.G_Name, G.Tel, G.Mobile, G.Office_name FROM Guys G
        INNER JOIN Guy_Group_Member M ON M.Guy_Code = G.Guy_Code WHERE M.GG_Id = :Id
        ORDER BY G.Guy_Code)sql"_s,
                                                    {{u"Id"_s, currentId()}}));
}

void TF_TGuyGroup::create(bool section)
{
    TF_TGuyGroup_NE dialog(this);
    dialog.setFormType(section ? TFormTypes::G_Item : TFormTypes::G_Group);
    if (ModalRunner::exec(dialog) != 1)
        return;
    // A typed null, so the formula parameters go out as null strings and not as empty text.
    const QVariant none(QMetaType::fromType<QString>());
    // GG_ID goes in without a value, and the new id is looked up in the outcome under that name.
    // Parent id 0 marks a top-level group, and GG_IsPriceGroup 0 is what makes the new row pass
    // the filter in readTree.
    const auto outcome = CallServer({objectName(),
                                     u"New_GuyGroup;1"_s,
                                     {{u"GG_ID"_s, QVariant()},
                                      {u"GG_Name"_s, dialog.EdName->text().trimmed()},
                                      {u"GG_Desc"_s, dialog.EdDesc->text().trimmed()},
                                      {u"GG_PFUrmula"_s, none},
                                      {u"GG_FOrmula"_s, none},
                                      {u"GGP_Id"_s, section ? dialog.parentId() : 0},
                                      {u"GG_IsPriceGroup"_s, 0},
                                      {u"RndAfterCalcValue"_s, 0},
                                      {u"RndKind"_s, u"U"_s},
                                      {u"RndDigit"_s, 0}}},
                                    kNewMarketingGroupRefusals);
    // The reload has to come before the search, since the new node does not exist until the tree
    // is rebuilt.
    TakeNewRow(
        outcome, u"GG_ID"_s, [this] { readTree(); }, [this](qint64 id) { locateNode(id); });
}

void TF_TGuyGroup::NewGroup()
{
    create(false);
}

void TF_TGuyGroup::NewSection()
{
    create(true);
}

void TF_TGuyGroup::EditClick()
{
    const qint64 id = currentId();
    if (id == 0) {
        ShowInfoMessage(nothingToEditText());
        return;
    }
    // Valid only until the next readTree, which deletes the node; after the dialog the code works
    // with id alone.
    const QTreeWidgetItem* item = cxDBTreeList1->currentItem();
    const bool section = currentLevel() == 2;
    TF_TGuyGroup_NE dialog(this);
    dialog.setFormType(section ? TFormTypes::G_Item : TFormTypes::G_Group);
    dialog.setWindowTitle(u"اصلاح گروه اشخاص و شركت ها "_s);
    dialog.EdName->setText(item->text(1));
    TMSQuery q(ActiveYearConnection());
    // The tree does not hold the description or parent id, so both are read from the table.
    q.setSqlText(uR"sql(SELECT GG_Desc, GGP_Id FROM Guy_Group WHERE GG_Id = :Id)sql"_s);
    q.setParam(u"Id"_s, id);
    q.open();
    dialog.EdDesc->setText(q.fieldByName(u"GG_Desc"_s).asString());
    if (section)
        dialog.setParentId(q.fieldByName(u"GGP_Id"_s).value().toLongLong());
    // The parent is shown but locked, in keeping with the UPDATE below, which writes only name and
    // description.
    dialog.L_Parent->setEnabled(false);
    if (ModalRunner::exec(dialog) != 1)
        return;
    // Rebuilding the tree first makes locateNode a test of whether the row still exists.
    readTree();
    // Deleted meanwhile by another workstation: nothing is written.
    if (!locateNode(id)) {
        ShowInfoMessage(rowGoneText());
        return;
    }
    TMSQuery u(ActiveYearConnection());
    u.setSqlText(uR"sql(
        UPDATE Guy_Group SET GG_Name = :Name, GG_Desc = :Desc WHERE GG_Id = :Id AND GG_IsPriceGroup = 0)sql"_s);
    u.setParam(u"Name"_s, dialog.EdName->text().trimmed());
    u.setParam(u"Desc"_s, dialog.EdDesc->text().trimmed());
    u.setParam(u"Id"_s, id);
    u.execSql();
    readTree();
    ShowInfoMessage(editedText());
}

void TF_TGuyGroup::DeleteClick()
{
    // On the reload after a deletion the old id is no longer found, so the selection falls to the
    // first top-level node.
    DeleteCurrentRow(this, currentId(), u"Del_GuyGroup;1"_s, u"GG_Id"_s, kDelMarketingGroupRefusals,
                     [this] { readTree(); }, {MsgWarning});
}

void TF_TGuyGroup::MembersClick()
{
    TFGuy_TGroup form(this);
    ModalRunner::exec(form);
    // Runs however the dialog was closed, as its result is not looked at; the tree itself is not
    // reloaded.
    readMembers();
}

void TF_TGuyGroup::BackClick()
{
    close();
}

} // namespace parties
