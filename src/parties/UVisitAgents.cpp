/*
 * Keeps three linked lists on one tabbed form: distribution agents, the tasks for agent types, and
 * the dated visit plan that joins an agent, a task and a customer. The buttons and keys act on the
 * open tab: after a check of the user's right they open TFRoutesale_NE on the matching page or
 * hand the row to a delete procedure. A confirmed dialog goes through saveDistribution to the
 * server, and readLists then reloads the three lists together, because the visit plan also shows
 * agent and task names. The Tab values index the id and procedure tables, so they must keep the
 * order in which the pages are added.
 */
#include "UVisitAgents.h"

#include "RowCommands.h"
#include "URoutesale_NE.h"
#include "URoutesale_NEShared.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ReadOnlyList.h"
#include "server/parties/DistributionProcedures.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

namespace sp = server::parties;
using AgentKind = gridkit::ListRows::Kind;

// Serves as the object name, which saveDistribution passes on with its server call, and as the
// form name of the grid menus, so the two stay equal.
const QString kVisitAgentsForm = u"FVisitAgents"_s;

// Shows the refusal itself, so a caller just returns on false.
bool agentRight(TypeItem item)
{
    if (CurrentAccess.F_Agent.contains(item))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

// Pairs the procedure's answer codes with their messages, followed by the text for other failures
// and the test that tells a saved row from a refusal.
const Refusals<> kSaveDistributionRefusals{
    {{sp::DistributionMissing, u"داده ي مورد نظر در سيستم وجود ندارد"_s},
     {sp::DistributionIncomplete, u"اطلاعات وارد شده کامل نيست."_s},
     {sp::DistributionMismatch, u"وظيفه انتخاب شده مربوط به نوع اين عامل نيست."_s}},
    u"ثبت با مشكل مواجه شد"_s,
    [](int code) { return code == sp::DistributionSaved; },
};

// The in-use answer has its own message, telling the user that the entry is still part of a visit
// plan and so cannot be deleted.
const Refusals<> kDelDistributionRefusals{
    {{sp::DistributionDeleteMissing, u"عمل حذف با مشكل مواجه شد"_s},
     {sp::DistributionInUse, u"اين مورد در برنامه ويزيت استفاده شده است . امكان حذف وجود ندارد"_s}},
    u"عمل حذف با مشكل مواجه شد"_s,
    [](int code) { return code == sp::DistributionDeleted; },
};

QTableView* agentGrid(QWidget* parent, const QString& name, gridkit::ListRows* rows, const QString& title)
{
    QTableView* view = gridkit::newReadOnlyList(parent, name, rows);
    // The title is captured by value, since the menu asks for it long after this function has
    // returned.
    gridkit::installGridMenu(*view, {kVisitAgentsForm, name, [title] { return title; }});
    return view;
}

// The stored code is trimmed first, so "A " reads as "A". Other values, an empty one included,
// show the text for human staff.
QString natureText(const QVariant& v)
{
    return v.toString().trimmed() == u"A" ? u"ملزومات"_s : u"نيروي انساني"_s;
}

// Saves and, on success, re-reads the lists and finds the row again by the id the procedure answers.
bool saveDistribution(TFVisitAgents& form, TFVisitAgents::Tab tab, const QString& procedure,
                      const engine::Params& params, const QString& idName)
{
    // The order matters: a new row can be located only once the lists have been read again. For a
    // changed row the same path brings the cursor back to it.
    return TakeNewRow(
        CallServer({form.objectName(), procedure, params}, kSaveDistributionRefusals), idName,
        [&form] { form.readLists(); }, [&form, tab](qint64 id) { form.locate(tab, id); });
}

} // namespace

TFVisitAgents::TFVisitAgents(QWidget* parent) : QWidget(parent)
{
    setObjectName(kVisitAgentsForm);
    setWindowTitle(u"تعريف عوامل توزيع، وظايف و برنامه ويزيت"_s);
    // Closing by the button or Esc deletes the form, so it must be created with new, and a pointer
    // to it is no longer valid after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    // The columns name fields of the query in readLists and have to match its aliases. The query
    // also brings fields without a column, such as VAGK_ID, which the edit dialogs read from the
    // row.
    AgentRows = new gridkit::ListRows({{u"کد"_s, u"VA_ID"_s},
                                       {u"نام عامل"_s, u"VA_Name"_s},
                                       {u"ماهيت"_s, u"VAGK_Kind"_s, AgentKind::Text, natureText},
                                       {u"نوع عامل"_s, u"VAGK_Name"_s},
                                       {u"کد ملي / پلاک"_s, u"VA_NCode"_s},
                                       {u"قرارداد / بدنه"_s, u"VA_ShCode"_s},
                                       {u"تلفن"_s, u"VA_Tel"_s},
                                       {u"همراه"_s, u"VA_Mob"_s},
                                       {u"آدرس / توضيحات"_s, u"VA_Desc"_s}},
                                      {}, this);
    GridAgents = agentGrid(Pages, u"cxGrid1"_s, AgentRows, u"عوامل توزيع"_s);
    Pages->addTab(GridAgents, u"عوامل"_s);
    TaskRows = new gridkit::ListRows({{u"کد"_s, u"Task_ID"_s},
                                      {u"نام وظيفه"_s, u"Task_Name"_s},
                                      {u"نوع عامل"_s, u"VAGK_Name"_s},
                                      {u"توضيحات"_s, u"Task_Desc"_s}},
                                     {}, this);
    GridTasks = agentGrid(Pages, u"cxGrid2"_s, TaskRows, u"وظايف عوامل"_s);
    Pages->addTab(GridTasks, u"وظايف"_s);
    VisitRows = new gridkit::ListRows({{u"تاريخ"_s, u"TS_Date"_s},
                                       {u"عامل"_s, u"VA_Name"_s},
                                       {u"وظيفه"_s, u"Task_Name"_s},
                                       {u"مشتري"_s, u"G_Name"_s},
                                       {u"توضيحات"_s, u"TS_Desc"_s}},
                                      {}, this);
    GridVisits = agentGrid(Pages, u"cxGrid3"_s, VisitRows, u"برنامه ويزيت"_s);
    Pages->addTab(GridVisits, u"برنامه ويزيت"_s);
    layout->addWidget(Pages, 1);
    auto* bar = new QHBoxLayout;
    auto* add = new QPushButton(u"جديد    F2"_s, this);
    auto* edit = new QPushButton(u"اصلاح    F4"_s, this);
    auto* del = new QPushButton(u"حذف    F3"_s, this);
    auto* back = new QPushButton(u"بازگشت    Esc"_s, this);
    for (QPushButton* b : {add, edit, del, back})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);
    connect(add, &QPushButton::clicked, this, &TFVisitAgents::NewClick);
    connect(edit, &QPushButton::clicked, this, &TFVisitAgents::EditClick);
    connect(del, &QPushButton::clicked, this, &TFVisitAgents::DeleteClick);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    addFormShortcut(this, Qt::Key_F2, [this] { NewClick(); });
    addFormShortcut(this, Qt::Key_F4, [this] { EditClick(); });
    addFormShortcut(this, Qt::Key_F3, [this] { DeleteClick(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { close(); });
    // Comes last because it fills the row models and moves the cursors of the grids made above.
    readLists();
}

// A value that is neither agents nor tasks means the visits, here and in rows(), so the two give a
// matching grid and row model.
QTableView* TFVisitAgents::grid(Tab tab) const
{
    return tab == AgentsTab ? GridAgents : tab == TasksTab ? GridTasks : GridVisits;
}

gridkit::ListRows* TFVisitAgents::rows(Tab tab) const
{
    return tab == AgentsTab ? AgentRows : tab == TasksTab ? TaskRows : VisitRows;
}

// Reloads the three lists and keeps the cursor of each on its entry by id, since row numbers can
// shift after a change. In the visit query the customer is outer-joined: a visit whose customer is
// not found stays listed with an empty name, while one without its agent or task would drop out.
void TFVisitAgents::readLists()
{
    const struct {
        Tab tab;
        QString sql;
    } lists[] = {
        {AgentsTab, uR"sql(
            SELECT A.VA_ID, A.VA_Name, K.VAGK_Kind, K.VAGK_Name, A.VA_NCode, A.VA_ShCode, A.VA_Tel, A.VA_Mob,
                   A.VA_Desc, A.VAGK_ID
            FROM VisitAgent A JOIN VA_Kind K ON K.VAGK_ID = A.VAGK_ID ORDER BY A.VA_ID)sql"_s},
        {TasksTab, uR"sql(
            SELECT T.Task_ID, T.Task_Name, K.VAGK_Name, T.Task_Desc, T.VAGK_ID
            FROM VA_Task T JOIN VA_Kind K ON K.VAGK_ID = T.VAGK_ID ORDER BY T.Task_ID)sql"_s},
        {VisitsTab, uR"sql(
            SELECT S.TS_Date, A.VA_Name, T.Task_Name, G.G_Name, S.TS_Desc, S.TS_ID, S.VA_ID, S.Task_ID, S.Guy_Code,
                   A.VAGK_ID, K.VAGK_Kind
            FROM VA_TaskSch S JOIN VisitAgent A ON A.VA_ID = S.VA_ID JOIN VA_Task T ON T.Task_ID = S.Task_ID
            JOIN VA_Kind K ON K.VAGK_ID = A.VAGK_ID LEFT JOIN Guys G ON G.Guy_Code = S.Guy_Code
            ORDER BY S.TS_Date, S.TS_ID)sql"_s},
    };
    for (const auto& l : lists) {
        // Has to be read before setRows, because it takes the id from the rows that are about to
        // be replaced.
        const qint64 kept = currentId(l.tab);
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(l.sql);
        q.open();
        rows(l.tab)->setRows(q.rows());
        // When the kept entry is gone, or none was current, the cursor goes to the first row.
        // After deleting the current agent 7, for example, locate fails and row 0 is chosen; an
        // empty list is left without a cursor.
        if (!locate(l.tab, kept) && rows(l.tab)->rowCount() > 0)
            grid(l.tab)->setCurrentIndex(rows(l.tab)->index(0, 0));
    }
}

// Answers 0 when the grid has no current row. The grid's row number is used directly in the row
// model, so a sorting or filtering model put between them would give the wrong entry.
qint64 TFVisitAgents::currentId(Tab tab) const
{
    static const QString ids[] = {u"VA_ID"_s, u"Task_ID"_s, u"TS_ID"_s};
    const QModelIndex current = grid(tab)->currentIndex();
    return current.isValid() ? rows(tab)->value(current.row(), ids[tab]).toLongLong() : 0;
}

bool TFVisitAgents::locate(Tab tab, qint64 id)
{
    static const QString ids[] = {u"VA_ID"_s, u"Task_ID"_s, u"TS_ID"_s};
    // The id 0 stands for no entry and is turned away without a search. Other ids are compared as
    // text, the form in which findRow is given its value.
    const int row = id == 0 ? -1 : rows(tab)->findRow(ids[tab], QString::number(id));
    if (row < 0)
        return false;
    grid(tab)->setCurrentIndex(rows(tab)->index(row, 0));
    return true;
}

void TFVisitAgents::NewClick()
{
    // The right is tested before a dialog opens, so a user without it does not fill in an entry in
    // vain.
    if (!agentRight(TypeItem::TI_Create))
        return;
    switch (Pages->currentIndex()) {
    case AgentsTab:
        editAgent(false);
        break;
    case TasksTab:
        editTask(false);
        break;
    // The default branch is the visit page, the last of the three.
    default:
        editVisit(false);
    }
}

void TFVisitAgents::EditClick()
{
    if (!agentRight(TypeItem::TI_Edit))
        return;
    // The edit methods read the current row without testing it, so a list with no current entry
    // must be stopped here.
    if (currentId(static_cast<Tab>(Pages->currentIndex())) == 0) {
        ShowInfoMessage(nothingToEditText());
        return;
    }
    switch (Pages->currentIndex()) {
    case AgentsTab:
        editAgent(true);
        break;
    case TasksTab:
        editTask(true);
        break;
    default:
        editVisit(true);
    }
}

void TFVisitAgents::DeleteClick()
{
    if (!agentRight(TypeItem::TI_Delete))
        return;
    // The page number is used as a Tab value. A page inserted between the others needs the same
    // place in the enum and in the tables of this and the other methods.
    const auto tab = static_cast<Tab>(Pages->currentIndex());
    // This table and the next run in parallel: page 1, the tasks, takes VX_Del_VATask and Task_ID.
    static const QString procedures[] = {u"VX_Del_VisitAgent;1"_s, u"VX_Del_VATask;1"_s, u"VX_Del_VATaskSch;1"_s};
    static const QString ids[] = {u"VA_ID"_s, u"Task_ID"_s, u"TS_ID"_s};
    DeleteCurrentRow(this, currentId(tab), procedures[tab], ids[tab], kDelDistributionRefusals,
                     [this] { readLists(); });
}

// Opens the agent page, filled from the current row for a change and blank for a new agent, and
// saves what was confirmed. Cancelling leaves lists and database as they were.
void TFVisitAgents::editAgent(bool change)
{
    TFRoutesale_NE dialog(this);
    dialog.setPage(TFRoutesale_NE::TB_Agent);
    dialog.setWindowTitle(change ? u"اصلاح عامل توزيع"_s : u"ايجاد عامل توزيع"_s);
    const int row = change ? GridAgents->currentIndex().row() : -1;
    if (change) {
        auto field = [&](const char* name) { return AgentRows->value(row, QString::fromLatin1(name)).toString(); };
        // Trimmed because the value is compared with a bare "H" below.
        const QString kind = field("VAGK_Kind").trimmed();
        // The nature is set before the type, since a type belongs to one nature through its
        // VA_Kind row.
        dialog.setAgentKind(kind);
        dialog.setAgentTypeId(field("VAGK_ID").toLongLong());
        // The page has two sets of boxes, one for persons and one for the other nature, and the
        // same four fields go into the set that fits. Phone and mobile have a single box and are
        // filled in both cases.
        const bool person = kind == u"H";
        (person ? dialog.Cx_HName : dialog.Cx_MName)->setText(field("VA_Name"));
        (person ? dialog.Cx_HNCode : dialog.Cx_MNCode)->setText(field("VA_NCode"));
        (person ? dialog.Cx_HShCode : dialog.Cx_MShCode)->setText(field("VA_ShCode"));
        (person ? dialog.Cx_HAdd : dialog.Cx_MDesc)->setText(field("VA_Desc"));
        dialog.Cx_Htel->setText(field("VA_Tel"));
        dialog.Cx_HMobile->setText(field("VA_Mob"));
        // An agent keeps its nature; its type may change within it.
        dialog.L_Kind->setEnabled(false);
    }
    // 1 is the accepted result of a Qt dialog; anything else leaves without saving.
    if (ModalRunner::exec(dialog) != 1)
        return;
    // A new agent sends id 0, a changed one the id of the current row, read again after the dialog
    // has closed. VA_ID is also the name under which the answered id is looked up.
    saveDistribution(*this, AgentsTab, u"VX_Save_VisitAgent;1"_s,
                     {{u"VA_ID"_s, change ? currentId(AgentsTab) : 0},
                      {u"VAGK_ID"_s, dialog.agentTypeId()},
                      {u"VA_Name"_s, dialog.Ag_Name},
                      {u"VA_NCode"_s, dialog.Ag_NCode},
                      {u"VA_ShCode"_s, dialog.Ag_ShCode},
                      {u"VA_Tel"_s, dialog.Ag_Tel},
                      {u"VA_Mob"_s, dialog.Ag_Mob},
                      {u"VA_Desc"_s, dialog.Ag_Desc}},
                     u"VA_ID"_s);
}

void TFVisitAgents::editTask(bool change)
{
    TFRoutesale_NE dialog(this);
    dialog.setPage(TFRoutesale_NE::TB_Task);
    dialog.setWindowTitle(change ? u"اصلاح وظيفه"_s : u"ايجاد وظيفه"_s);
    // Opened for new and changed tasks alike, and before the agent type of an existing task is set
    // below.
    dialog.openTaskLookups();
    if (change) {
        const int row = GridTasks->currentIndex().row();
        dialog.Cx_TName->setText(TaskRows->value(row, u"Task_Name"_s).toString());
        dialog.setTaskAgentTypeId(TaskRows->value(row, u"VAGK_ID"_s).toLongLong());
        dialog.Cx_TDesc->setText(TaskRows->value(row, u"Task_Desc"_s).toString());
    }
    if (ModalRunner::exec(dialog) != 1)
        return;
    // Name and description are trimmed on the way out, so blanks around the text do not reach the
    // table.
    saveDistribution(*this, TasksTab, u"VX_Save_VATask;1"_s,
                     {{u"Task_ID"_s, change ? currentId(TasksTab) : 0},
                      {u"VAGK_ID"_s, dialog.taskAgentTypeId()},
                      {u"Task_Name"_s, dialog.Cx_TName->text().trimmed()},
                      {u"Task_Desc"_s, dialog.Cx_TDesc->text().trimmed()}},
                     u"Task_ID"_s);
}

void TFVisitAgents::editVisit(bool change)
{
    TFRoutesale_NE dialog(this);
    dialog.setPage(TFRoutesale_NE::TB_TaskSh);
    dialog.setWindowTitle(change ? u"اصلاح برنامه ويزيت"_s : u"ايجاد برنامه ويزيت"_s);
    // The dialog gets its mode along with its page, and the same field decides at saving which id
    // is sent.
    dialog.KindActionOfTaskSch = change ? TFRoutesale_NE::TSc_Edit : TFRoutesale_NE::TSc_Insert;
    if (change) {
        const int row = GridVisits->currentIndex().row();
        auto field = [&](const char* name) { return VisitRows->value(row, QString::fromLatin1(name)); };
        dialog.cxMaskEdit1->setText(field("TS_Date").toString());
        // Set from the general to the particular: nature, agent type, agent, then task. The row
        // carries these ids without showing them as columns.
        dialog.setVisitTaskKind(field("VAGK_Kind").toString().trimmed());
        dialog.setVisitAgentTypeId(field("VAGK_ID").toLongLong());
        dialog.setVisitAgentId(field("VA_ID").toLongLong());
        dialog.setVisitTaskId(field("Task_ID").toLongLong());
        dialog.CX_Guy->setText(field("G_Name").toString());
        // The label holds the customer's code next to the name in CX_Guy. When the customer is not
        // found in Guys, the name is empty but the code still shows.
        dialog.Label40->setText(field("Guy_Code").toString());
        dialog.cxMemo1->setText(field("TS_Desc").toString());
    }
    if (ModalRunner::exec(dialog) != 1)
        return;
    // The id follows the mode the dialog holds after closing, not the argument: in edit mode the
    // current visit is changed, otherwise 0 is sent as for a new one.
    saveDistribution(*this, VisitsTab, u"VX_Save_VATaskSch;1"_s,
                     {{u"TS_ID"_s, dialog.KindActionOfTaskSch == TFRoutesale_NE::TSc_Edit ? currentId(VisitsTab) : 0},
                      {u"TS_Date"_s, routesale::dateText(dialog.cxMaskEdit1)},
                      {u"VA_ID"_s, dialog.visitAgentId()},
                      {u"Task_ID"_s, dialog.visitTaskId()},
                      {u"Guy_Code"_s, dialog.visitCustomerCode()},
                      {u"TS_Desc"_s, dialog.cxMemo1->text().trimmed()}},
                     u"TS_ID"_s);
}

void registerVisitAgentForms()
{
    // Makes a new form at each call, which fits a form that deletes itself on closing.
    RegisterFormClass(u"TFVisitAgents"_s, [](QWidget* owner) { return new TFVisitAgents(owner); });
}

} // namespace parties
