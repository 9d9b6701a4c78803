/*
 * Lets the user work on the salary elements of one type in two dialogs. The first edits a contract
 * draft: each change goes straight to TmpD_Agreement and the grid is then read back from that
 * table, so closing the dialog has nothing left to save. Its second page lists elements the
 * employee has and the draft lacks, and sends the ticked ones in a single server call. The second
 * dialog writes nothing itself and hands one element with its amount back to the caller. Both are
 * opened through named operations, so registerAssignAgentForms has to run before a caller asks for
 * them by name.
 */
#include "UAssign_Agent.h"

#include "PayrollData.h"

#include "base/Currency.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/payroll/AgreementProcedures.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

using Kind = gridkit::PickerRows::Kind;

// A bound write to the draft's elements; false (with the message shown) when the server refused it.
bool writeDraftElements(const QString& sql, const QVariantMap& params)
{
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(sql);
    // The map keys are parameter names without the colon: key "T" fills :T in the statement.
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    // An EngineError becomes a message and a false result, which callers use to skip their refresh
    // and success message. Other exception types pass through to the caller.
    try {
        q.execSql();
    } catch (const engine::EngineError&) {
        ShowInfoMessage(u"خطا در درج مقدار جديد در بانک اطلاعاتي"_s);
        return false;
    }
    return true;
}

} // namespace

// Builds both pages in one stack: index 0 is the draft's element grid, index 1 the tick list. The
// key handling and Ctrl+S decide what to do from that index, so the order in which the pages are
// added matters. refresh() comes last because it uses both Rows and Grid.
TFAssign_Agent::TFAssign_Agent(qint64 tmpHId, int type, const QString& employeeCode, QWidget* parent)
    : QDialog(parent), m_tmpHId(tmpHId), m_type(type), m_code(employeeCode)
{
    setObjectName(u"FAssign_Agent"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"ليست عوامل موجود براي پرسنل"_s);
    Pages = new QStackedWidget(this);

    auto* show = new QWidget(Pages);
    // These are the visible columns. refresh() also fetches Ag_Kind, which EditValueClick reads
    // from the row although the grid has no column for it.
    Rows = new gridkit::PickerRows({{u"کد عامل"_s, u"AgentID"_s},
                                    {u"نام عامل"_s, u"Ag_Name"_s},
                                    {u"ويرايش مقدار عامل"_s, u"AgentValues"_s, Kind::Money}},
                                   this);
    Grid = new QTableView(show);
    Grid->setObjectName(u"Grid"_s);
    Grid->setModel(Rows);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(Grid, &QTableView::doubleClicked, this, &TFAssign_Agent::EditValueClick);
    BtnAdd = new QPushButton(u"F2 =  اختصاص عامل به قرارداد"_s, show);
    BtnRemove = new QPushButton(u"F3 = حذف عامل از قرارداد"_s, show);
    BtnEditValue = new QPushButton(u"ويرايش مقدار عامل"_s, show);
    BtnBack = new QPushButton(u"بازگشت    Esc"_s, show);
    connect(BtnAdd, &QPushButton::clicked, this, &TFAssign_Agent::AddClick);
    connect(BtnRemove, &QPushButton::clicked, this, &TFAssign_Agent::RemoveClick);
    connect(BtnEditValue, &QPushButton::clicked, this, &TFAssign_Agent::EditValueClick);
    // The result 2 carries no decision here: EditContractElements ignores it, and the changes made
    // so far are already in the draft.
    connect(BtnBack, &QPushButton::clicked, this, [this] { done(2); });
    auto* sl = new QVBoxLayout(show);
    auto* top = new QHBoxLayout;
    top->addWidget(BtnAdd);
    top->addWidget(BtnRemove);
    top->addStretch();
    sl->addLayout(top);
    sl->addWidget(Grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BtnEditValue);
    bottom->addStretch();
    bottom->addWidget(BtnBack);
    sl->addLayout(bottom);
    Pages->addWidget(show);

    auto* select = new QWidget(Pages);
    LbSelect = new QListWidget(select);
    LbSelect->setObjectName(u"LbSelect"_s);
    BtnSelectOk = new QPushButton(u"تائيد      Ctrl+S"_s, select);
    BtnSelectCancel = new QPushButton(u"انصراف   Esc"_s, select);
    connect(BtnSelectOk, &QPushButton::clicked, this, &TFAssign_Agent::SelectOkClick);
    connect(BtnSelectCancel, &QPushButton::clicked, this, [this] { Pages->setCurrentIndex(0); });
    BtnAssignEmployee = new QPushButton(u"F2 =  اختصاص عامل به پرسنل"_s, select);
    connect(BtnAssignEmployee, &QPushButton::clicked, this, &TFAssign_Agent::AssignEmployeeClick);
    auto* pl = new QVBoxLayout(select);
    auto* pt = new QHBoxLayout;
    pt->addWidget(BtnAssignEmployee);
    pt->addStretch();
    pl->addLayout(pt);
    pl->addWidget(LbSelect, 1);
    auto* pb = new QHBoxLayout;
    pb->addStretch();
    pb->addWidget(BtnSelectOk);
    pb->addWidget(BtnSelectCancel);
    pl->addLayout(pb);
    Pages->addWidget(select);
    // The shortcut belongs to the whole dialog, so it also fires on the grid page; the index test
    // makes it do nothing there.
    auto* save = new QShortcut(QKeySequence(u"Ctrl+S"_s), this);
    connect(save, &QShortcut::activated, this, [this] {
        if (Pages->currentIndex() == 1)
            SelectOkClick();
    });

    auto* root = new QVBoxLayout(this);
    root->addWidget(Pages);
    resize(560, 420);
    gridkit::applyCurrentGridStyle(*this);
    refresh();
}

// Reloads the grid from the draft after every successful change. The draft may hold elements of
// both types, and the Ag_Type condition keeps those of the other type out of this dialog.
void TFAssign_Agent::refresh()
{
    TMSQuery q(*FDM1->MSConnection1);
    Rows->setRows(gridkit::openPickerStatement(q,
                                               uR"sql(SELECT D.AgentID, D.AgentValues, A.Ag_Name, A.Ag_LName,
        A.Ag_Kind FROM TmpD_Agreement D JOIN SalaryAgent A ON A.AgentID = D.AgentID
        WHERE D.TmpH_AgreeID = :T AND A.Ag_Type = :K ORDER BY A.Ag_RowOrder, D.AgentID)sql"_s,
                                               {{u"T"_s, m_tmpHId}, {u"K"_s, m_type}}));
    // The current row returns to the top after each reload. With no rows there is no current
    // index, its row reads as -1, and the edit and remove handlers return early on that.
    if (Rows->rowCount() > 0)
        Grid->setCurrentIndex(Rows->index(0, 0));
    Grid->setFocus();
}

// Gives the same keys a meaning per page: Esc closes from the grid but steps back from the tick
// list, and F2 adds to the contract on the first page but to the employee on the second. Handled
// keys return without reaching QDialog, whose own Esc handling would close the dialog from either
// page.
void TFAssign_Agent::keyPressEvent(QKeyEvent* event)
{
    const bool onList = Pages->currentIndex() == 0;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (onList)
            done(2);
        else
            Pages->setCurrentIndex(0);
        return;
    case Qt::Key_F2:
        if (onList)
            AddClick();
        else
            AssignEmployeeClick();
        return;
    case Qt::Key_F3:
        if (onList)
            RemoveClick();
        return;
    // Enter is consumed on both pages, so a press that arrives here does not go on to QDialog's
    // default button. It opens the amount box just when the grid has the focus.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (onList && Grid->hasFocus())
            EditValueClick();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFAssign_Agent::EditValueClick()
{
    const int row = Grid->currentIndex().row();
    if (row < 0 || row >= Rows->rowCount())
        return;
    // A formula element's value is the formula's: nothing to type here.
    if (Rows->value(row, u"Ag_Kind"_s).toInt() == 1)
        return;
    const QString name = Rows->value(row, u"Ag_Name"_s).toString();
    Currency amount;
    // The box starts from the value now in the row. A false return leaves the draft untouched.
    if (!InputAmountBox(font(), u"تعيين مبلغ عامل  "_s + name,
                        u"مبلغ اين عامل را براي پرسنل وارد نماييد:\r\n\r\nنام عامل: "_s + name,
                        gridkit::moneyValueOf(Rows->value(row, u"AgentValues"_s)), Currency(), Currency(),
                        amount))
        return;
    // Draft id and element id together pick the row, so the same element in another draft keeps
    // its value.
    if (!writeDraftElements(
            uR"sql(UPDATE TmpD_Agreement SET AgentValues = :V WHERE TmpH_AgreeID = :T AND AgentID = :A)sql"_s,
            {{u"V"_s, QVariant::fromValue(amount)},
             {u"T"_s, m_tmpHId},
             {u"A"_s, Rows->value(row, u"AgentID"_s)}}))
        return;
    refresh();
    ShowInfoMessage(u"مقدار مورد نظر به درستي ثبت شد"_s);
}

void TFAssign_Agent::RemoveClick()
{
    const int row = Grid->currentIndex().row();
    if (row < 0 || row >= Rows->rowCount())
        return;
    // The row leaves the draft alone; PersonnelAgent is not touched, so AddClick can offer the
    // same element again.
    if (!writeDraftElements(uR"sql(DELETE FROM TmpD_Agreement WHERE TmpH_AgreeID = :T AND AgentID = :A)sql"_s,
                            {{u"T"_s, m_tmpHId}, {u"A"_s, Rows->value(row, u"AgentID"_s)}}))
        return;
    refresh();
    ShowInfoMessage(u"تخصيص عامل به قرارداد حذف شد."_s);
}

// Fills the tick list with the employee's elements of this type that the draft does not hold yet.
// If the employee has 3, 5 and 8 and the draft holds 5, the list shows 3 and 8.
void TFAssign_Agent::AddClick()
{
    // Clearing first deletes the old items, which the list owns. AssignEmployeeClick calls this
    // while the page is already open, and without the clear the entries would appear twice.
    LbSelect->clear();
    const engine::ResultSet rows =
        fetchRows(uR"sql(SELECT A.AgentID, A.Ag_Name, A.Ag_LName FROM PersonnelAgent P
        JOIN SalaryAgent A ON A.AgentID = P.AgentID WHERE P.P_Code = :C AND A.Ag_Type = :K
        AND A.AgentID NOT IN (SELECT AgentID FROM TmpD_Agreement WHERE TmpH_AgreeID = :T)
        ORDER BY A.Ag_RowOrder, A.AgentID)sql"_s,
                  {{u"C"_s, m_code}, {u"K"_s, m_type}, {u"T"_s, m_tmpHId}});
    for (const engine::Row& r : rows.rows) {
        auto* item =
            new QListWidgetItem(u"%1   (%2)"_s.arg(r.value(1).toString(), r.value(0).toString()), LbSelect);
        // The id is kept apart from the displayed text, so SelectOkClick need not parse it out of
        // the label.
        item->setData(Qt::UserRole, r.value(0));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a check box once it has a check state, so the unticked state has to be
        // set explicitly.
        item->setCheckState(Qt::Unchecked);
    }
    // The page opens even when the list is empty, because F2 there can give the employee further
    // elements.
    Pages->setCurrentIndex(1);
    LbSelect->setFocus();
}

void TFAssign_Agent::AssignEmployeeClick()
{
    // The employee's own elements are given on the assignment page; the choice is read again after it.
    const QVariant name =
        fetchRows(uR"sql(SELECT P_Name FROM Personnel WHERE P_Code = :C)sql"_s, {{u"C"_s, m_code}})
            .rows.value(0)
            .value(0);
    // The arguments are positional and all text: employee code, name, then the type as a number in
    // text form.
    CallFormOperation(u"AssignEmployeeElements"_s, {m_code, name.toString(), QString::number(m_type)});
    // The list is rebuilt from the database, so ticks made before F2 are lost.
    AddClick();
}

// Sends the ticked elements to the draft and goes back to the grid. With nothing ticked it makes
// no server call and simply returns to the first page.
void TFAssign_Agent::SelectOkClick()
{
    QStringList ids;
    for (int i = 0; i < LbSelect->count(); ++i)
        if (LbSelect->item(i)->checkState() == Qt::Checked)
            ids << LbSelect->item(i)->data(Qt::UserRole).toString();
    if (!ids.isEmpty()) {
        // The ticked elements go in at once, at the employee's values, or none does.
        const Refusals<> refusals{{{server::payroll::DraftElementsFailed, u"خطا در ورود عامل به تمپ"_s}},
                                  {},
                                  [](int code) { return code == server::payroll::DraftElementsAdded; }};
        // The ids travel as one comma separated text, such as "3,8" for two ticked elements. No
        // amounts are sent from here.
        const auto outcome = CallServer(
            {objectName(),
             u"N_Tmp_DAgreement;1"_s,
             {{u"TmpH_AgreeID"_s, m_tmpHId}, {u"AgentIDs"_s, ids.join(u',')}},
             [](const engine::EngineError&) { return u"خطا در درج مقدار جديد در بانک اطلاعاتي"_s; }},
            refusals);
        // The text is tested separately from success, so a message that comes with either outcome
        // is shown.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        // On a refusal the page stays open with its ticks in place, so the user can try again or
        // change the choice.
        if (!outcome.succeeded())
            return;
    }
    refresh();
    Pages->setCurrentIndex(0);
}

// Offers the employee's elements of one type, leaving out those in taken. The rows are read once,
// here, and do not change while the dialog is open.
TFNewAgentToHoghogh::TFNewAgentToHoghogh(const QString& employeeCode, int type, const QList<int>& taken,
                                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"FAssign_Agent"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"ليست عوامل موجود براي پرسنل"_s);
    Rows = new gridkit::PickerRows({{u"نام عامل"_s, u"Ag_Name"_s}, {u"شماره"_s, u"AgentID"_s}}, this);
    Grid = rowsView(this, Rows, u"Grid"_s);
    // The month's elements are a list of numbers, each bound: no table is named by the caller.
    QStringList marks;
    // Each taken id gets its own numbered parameter: taken {4, 9} gives the text ":T0, :T1" with
    // T0 = 4 and T1 = 9.
    QVariantMap params{{u"C"_s, employeeCode}, {u"K"_s, type}};
    for (int i = 0; i < taken.size(); ++i) {
        marks << u":T%1"_s.arg(i);
        params.insert(u"T%1"_s.arg(i), taken[i]);
    }
    // The NOT IN clause is left out when nothing is taken, since an empty list in parentheses is
    // not valid SQL.
    Rows->setRows(fetchRows(
        u"SELECT S.AgentID, S.Ag_Name, S.Ag_LName, S.EffectedByDailyWork FROM PersonnelAgent P "
        u"JOIN SalaryAgent S ON S.AgentID = P.AgentID WHERE P.P_Code = :C AND S.Ag_Type = :K"_s +
            (marks.isEmpty() ? QString() : u" AND S.AgentID NOT IN ("_s + marks.join(u", "_s) + u")"_s) +
            u" ORDER BY S.Ag_RowOrder, S.AgentID"_s,
        params));
    LbName = new QLabel(this);
    EdAgentID = new QLineEdit(this);
    EdAgentID->setEnabled(false);
    Ed_AgentValue = new AmountEdit(this);
    Ed_AgentValue->setObjectName(u"Ed_AgentValue"_s);
    BtnOk = new QPushButton(u"تائید    Ctrl+S"_s, this);
    BtnBack = new QPushButton(u"بازگشت    Esc"_s, this);
    connect(BtnOk, &QPushButton::clicked, this, &TFNewAgentToHoghogh::OkClick);
    connect(BtnBack, &QPushButton::clicked, this, [this] { done(2); });
    connect(new QShortcut(QKeySequence(u"Ctrl+S"_s), this), &QShortcut::activated, this,
            &TFNewAgentToHoghogh::OkClick);
    // A view gets a new selection model whenever a model is set on it, so this connection has to
    // follow the creation of the grid and would be lost if another model were set later.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFNewAgentToHoghogh::rowChanged);
    // A double click moves on to the amount instead of accepting, because an element without an
    // amount cannot be confirmed.
    connect(Grid, &QTableView::doubleClicked, Ed_AgentValue, qOverload<>(&QWidget::setFocus));
    // The filter sees Enter and Esc before the grid and the amount box do, which lets Enter step
    // from the row to the amount and then to OK.
    Grid->installEventFilter(this);
    Ed_AgentValue->installEventFilter(this);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Grid, 1);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(new QLabel(u"نام عامل انتخابي : "_s));
    chosen->addWidget(LbName, 1);
    chosen->addWidget(EdAgentID);
    root->addLayout(chosen);
    auto* amount = new QHBoxLayout;
    amount->addWidget(new QLabel(u"مقدار عامل انتخابي : "_s));
    amount->addWidget(Ed_AgentValue, 1);
    root->addLayout(amount);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);
    resize(460, 380);
    gridkit::applyCurrentGridStyle(*this);
    if (Rows->rowCount() > 0)
        Grid->setCurrentIndex(Rows->index(0, 0));
    // With no rows the current row does not change and no signal comes, so the direct call puts
    // the fields in their empty state.
    rowChanged();
}

void TFNewAgentToHoghogh::rowChanged()
{
    const int row = selectedRow(Grid);
    LbName->setText(row >= 0 ? Rows->value(row, u"Ag_Name"_s).toString() : QString());
    EdAgentID->setText(row >= 0 ? Rows->value(row, u"AgentID"_s).toString() : QString());
    // The amount is reset on every row change, so a figure typed for one element cannot be
    // confirmed for another.
    Ed_AgentValue->setValue(Currency());
}

bool TFNewAgentToHoghogh::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Grid) {
                Ed_AgentValue->setFocus();
                return true;
            }
            if (watched == Ed_AgentValue) {
                // Enter on a zero amount is swallowed without a message; the message comes from
                // OkClick when the button or Ctrl+S is used.
                if (Ed_AgentValue->value() > Currency())
                    OkClick();
                return true;
            }
        }
        // Closes with 2, as the back button does. The caller compares the result with 1, so other
        // results count as abandoned.
        if (key == Qt::Key_Escape) {
            done(2);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Accepts when a row is selected and the amount is above zero; otherwise it says what is missing
// and moves the focus there. This is the one place in the class that closes with 1, so a caller
// seeing 1 can rely on both conditions.
void TFNewAgentToHoghogh::OkClick()
{
    if (selectedRow(Grid) < 0) {
        ShowInfoMessage(u"لطفاً عامل مورد نظر خود را انتخاب نماييد"_s);
        Grid->setFocus();
        return;
    }
    if (Ed_AgentValue->value() <= Currency()) {
        ShowInfoMessage(u"لطفاً مقدار مورد نظر را جهت عامل انتخاب شده وارد نماييد"_s);
        Ed_AgentValue->setFocus();
        return;
    }
    done(1);
}

// Reads the widgets directly, so it must be called while the dialog object still exists, though it
// may already be closed. Without a selected row the map is empty. Amount holds a Currency inside
// the variant, not a number or text.
QVariantMap TFNewAgentToHoghogh::choice() const
{
    const int row = selectedRow(Grid);
    if (row < 0)
        return {};
    return {{u"AgentID"_s, Rows->value(row, u"AgentID"_s)},
            {u"EffectedByDailyWork"_s, Rows->value(row, u"EffectedByDailyWork"_s)},
            {u"Ag_Name"_s, Rows->value(row, u"Ag_Name"_s)},
            {u"Amount"_s, QVariant::fromValue(Ed_AgentValue->value())}};
}

void registerAssignAgentForms()
{
    // The salary posting's picker (employee code, type 0/1, the AgentIDs the month holds): the choice, or
    // nothing when abandoned.
    RegisterFormOperation(u"PickSalaryElement"_s, [](const QVariantList& args) -> QVariant {
        // A missing third argument reads as an empty list, and then no element is excluded.
        QList<int> taken;
        for (const QVariant& v : args.value(2).toList())
            taken << v.toInt();
        TFNewAgentToHoghogh form(args.value(0).toString(), args.value(1).toInt(), taken);
        // The choice is taken before the local form is destroyed at the end of the function. An
        // invalid variant tells the caller that nothing was picked.
        return ModalRunner::exec(form) == 1 ? QVariant(form.choice()) : QVariant();
    });
    RegisterFormOperation(u"EditContractElements"_s, [](const QVariantList& args) -> QVariant {
        TFAssign_Agent form(args.value(0).toLongLong(), args.value(1).toInt(), args.value(2).toString());
        ModalRunner::exec(form);
        // True is returned however the dialog was closed, so it does not tell whether anything
        // changed; the caller has to read the draft again for that.
        return true;
    });
}

} // namespace payroll
