/*
 * Lets the user pick one accounting code from a tree or from a flat list with word filters, and
 * keeps its code, name and description for the caller. The two views are pages of one stacked
 * widget, and both end alike: the choosing method fills AccCode, AccName and AccDesc, then closes
 * the dialog with MrOk. The tree is read by OpenMsFind, which has to run before the dialog is
 * shown; the list is read on showing and again on a switch to it. Keys for the search boxes and
 * both views pass through one event filter. pickAccount at the end runs the whole sequence for
 * other callers.
 */
#include "UFindCode.h"

#include "AccountTreeModel.h"

#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/accounts/AccountPickerLists.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace
{

const QString kNothingToSearch = u"هيچ موردي براي جستجو وجود ندارد"_s;
// Shown when a search from the top finds nothing; a search that continued from an earlier hit
// shows kNoMore instead.
const QString kNotFound = u"آيتم مورد نظر يافت نشد"_s;
const QString kNoMore = u"آيتم مورد نظر ديگر يافت نشد"_s;

// The event type is tested before the cast because eventFilter passes in events of many kinds, and
// only a key event may be read as a QKeyEvent. Key releases give false, so one stroke acts once.
bool isKey(QEvent* event, std::initializer_list<int> keys)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    for (int k : keys)
        if (key == k)
            return true;
    return false;
}

} // namespace

TFFindCode::TFFindCode(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QDialog(owner), m_connection(connection), m_userCode(userCode)
{
    setObjectName(u"FFindCode"_s);
    setWindowTitle(u"انتخاب کد"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Read once per dialog; treeCurrentChanged cuts the current code into its level prefixes with
    // these lengths.
    m_lengths = sa::readLevelLengths(m_connection->engineConnection());
    MsFind = new TMSQuery(*m_connection, this);
    MsFind->setObjectName(u"MsFind"_s);
    MSAll = new TMSQuery(*m_connection, this);
    MSAll->setObjectName(u"MSAll"_s);
    m_tree = new accounts::AccountTreeModel(this);
    // Each pair is a caption and its field. Desc_In_Sanad has no column here, though
    // chooseFromList reads it from the same rows.
    m_list = new gridkit::PickerRows(
        {{u"حساب والد"_s, u"P_Name"_s}, {u"نام حساب"_s, u"Acc_Name"_s}, {u"کد حساب"_s, u"Acc_Code"_s}}, this);

    auto* root = new QVBoxLayout(this);
    Panel4 = new QWidget(this);
    auto* choice = new QHBoxLayout(Panel4);
    RzRadioGroup2Item0 = new QRadioButton(u"انتخاب بصورت درختي Ctrl+T"_s, Panel4);
    RzRadioGroup2Item1 = new QRadioButton(u"انتخاب از تمام کدهاي حسابداري Ctrl+A"_s, Panel4);
    RzRadioGroup2Item0->setChecked(true);
    choice->addWidget(RzRadioGroup2Item0);
    choice->addWidget(RzRadioGroup2Item1);
    root->addWidget(Panel4);
    // Connected to clicked, not toggled: setActiveView checks these buttons from code, which emits
    // no clicked, so it cannot run the handler again.
    connect(RzRadioGroup2Item0, &QRadioButton::clicked, this, [this] { RzRadioGroup2Click(0); });
    connect(RzRadioGroup2Item1, &QRadioButton::clicked, this, [this] { RzRadioGroup2Click(1); });

    CXPage_Acounting = new QStackedWidget(this);
    root->addWidget(CXPage_Acounting);

    // The tree view.
    auto* treePage = new QWidget(CXPage_Acounting);
    auto* treeLayout = new QVBoxLayout(treePage);
    auto* searches = new QHBoxLayout;
    SEdit1 = new QLineEdit(treePage);
    RH_SEdit1 = new QLineEdit(treePage);
    SpeedButton1 = new QPushButton(u"F6"_s, treePage);
    SpeedButton1->setToolTip(u"فيلتر گذاري = F6"_s);
    searches->addWidget(new QLabel(u" جستجو در کد :"_s, treePage));
    searches->addWidget(SEdit1);
    searches->addWidget(new QLabel(u" جستجو در نام :"_s, treePage));
    searches->addWidget(RH_SEdit1);
    searches->addWidget(SpeedButton1);
    treeLayout->addLayout(searches);
    cxDBTreeList1 = new QTreeView(treePage);
    cxDBTreeList1->setModel(m_tree);
    cxDBTreeList1->setUniformRowHeights(true); // keeps a large chart fast to lay out
    cxDBTreeList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeLayout->addWidget(cxDBTreeList1);
    auto* path = new QGroupBox(u"  درختواره ی حساب :  "_s, treePage);
    auto* pathLayout = new QHBoxLayout(path);
    const char* marks[4] = {"گ", "ک", "م", "ت"};
    for (int i = 0; i < 4; ++i) {
        pathLayout->addWidget(new QLabel(QString::fromUtf8(marks[i]), path));
        PathLabel[i] = new QLabel(path);
        pathLayout->addWidget(PathLabel[i], 1);
    }
    treeLayout->addWidget(path);
    CXPage_Acounting->addWidget(treePage);

    // The list view.
    auto* listPage = new QWidget(CXPage_Acounting);
    auto* listLayout = new QVBoxLayout(listPage);
    auto* filters = new QHBoxLayout;
    cxTextEdit2 = new QLineEdit(listPage);
    cxTextEdit3 = new QLineEdit(listPage);
    cxTextEdit3->setLayoutDirection(Qt::LeftToRight);
    filters->addWidget(new QLabel(u"نام حساب (F6):"_s, listPage));
    filters->addWidget(cxTextEdit2);
    filters->addWidget(new QLabel(u"کد حساب :"_s, listPage));
    filters->addWidget(cxTextEdit3);
    listLayout->addLayout(filters);
    Cx_AllGrid = new QTableView(listPage);
    Cx_AllGrid->setModel(m_list);
    Cx_AllGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Cx_AllGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Cx_AllGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    Cx_AllGrid->horizontalHeader()->setStretchLastSection(true);
    listLayout->addWidget(Cx_AllGrid);
    cxButton1 = new QPushButton(u"بازگشت  Esc"_s, listPage);
    listLayout->addWidget(cxButton1);
    CXPage_Acounting->addWidget(listPage);

    connect(cxButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFFindCode::SpeedButton1Click);
    // textEdited comes from typing only, while textChanged below also comes from setText. That is
    // why filter texts seeded by pickAccount reach listFilterChanged, and why a name put in by
    // code also restarts the F6 search.
    connect(SEdit1, &QLineEdit::textEdited, this, &TFFindCode::SEdit1KeyUp);
    connect(RH_SEdit1, &QLineEdit::textEdited, this, &TFFindCode::RH_SEdit1KeyUp);
    connect(RH_SEdit1, &QLineEdit::textChanged, this, [this] { NewSearch = true; });
    connect(cxTextEdit2, &QLineEdit::textChanged, this, [this] { listFilterChanged(cxTextEdit2); });
    connect(cxTextEdit3, &QLineEdit::textChanged, this, [this] { listFilterChanged(cxTextEdit3); });
    connect(cxDBTreeList1, &QTreeView::doubleClicked, this, [this] { chooseTreeCurrent(); });
    connect(Cx_AllGrid, &QTableView::doubleClicked, this, [this] { chooseListCurrent(); });
    // The selection model is created by setModel, so this connection has to come after the model
    // is set.
    connect(cxDBTreeList1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFFindCode::treeCurrentChanged);
    for (QWidget* w : {static_cast<QWidget*>(SEdit1), static_cast<QWidget*>(RH_SEdit1),
                       static_cast<QWidget*>(cxDBTreeList1), static_cast<QWidget*>(Cx_AllGrid),
                       static_cast<QWidget*>(cxTextEdit2), static_cast<QWidget*>(cxTextEdit3)})
        w->installEventFilter(this);

    auto* toTree = new QAction(this);
    toTree->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(toTree, &QAction::triggered, this, [this] {
        // A hidden panel means the opener fixed the view, so the shortcut must do nothing either.
        // isVisibleTo tells whether the panel itself was hidden, even while the dialog is not on
        // screen yet.
        if (Panel4->isVisibleTo(this))
            RzRadioGroup2Click(0);
    });
    auto* toList = new QAction(this);
    toList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(toList, &QAction::triggered, this, [this] {
        if (Panel4->isVisibleTo(this))
            RzRadioGroup2Click(1);
    });
    for (QAction* a : {toTree, toList}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    gridkit::applyCurrentGridStyle(*this);
}

TFFindCode::~TFFindCode() = default;

// Fills the tree for the user and the opener's parent limits. ShowModal reads the list but not the
// tree, so without this call the tree stays empty. Moving to the first row also fills the path
// labels through treeCurrentChanged, and the next F6 starts from the top.
void TFFindCode::OpenMsFind(const QStringList& parentFirstDigits, const QString& parentCode,
                            const QString& parentPrefix)
{
    const sa::PickerStatement s =
        sa::accountTreeStatement(m_userCode, parentFirstDigits, parentCode, parentPrefix);
    m_tree->setRows(gridkit::openPickerStatement(*MsFind, s.sql, s.params));
    NewSearch = true;
    if (m_tree->displayCount() > 0)
        moveTreeTo(m_tree->indexAtDisplay(0));
}

void TFFindCode::setViewChoiceVisible(bool visible)
{
    Panel4->setVisible(visible);
}

// Switches the page and the radio button together but reads no rows. It also works when the choice
// panel is hidden, which is how a locked view gets set.
void TFFindCode::setActiveView(AccountPickView view)
{
    CXPage_Acounting->setCurrentIndex(view == AccountPickView::List ? 1 : 0);
    (view == AccountPickView::List ? RzRadioGroup2Item1 : RzRadioGroup2Item0)->setChecked(true);
}

AccountPickView TFFindCode::activeView() const
{
    return CXPage_Acounting->currentIndex() == 1 ? AccountPickView::List : AccountPickView::Tree;
}

// The rows are read before the focus is placed. The list is read even when the tree is the active
// view.
int TFFindCode::ShowModal()
{
    FormShow();
    FormActivate();
    return ModalRunner::exec(*this);
}

void TFFindCode::FormShow()
{
    openMsAll();
}

// Reads the list afresh each time, leaving out the accounts that listExclusions returns for this
// database's accounting kind.
void TFFindCode::openMsAll()
{
    engine::Connection& db = m_connection->engineConnection();
    const int kind = sa::accountingKind(db, m_connection->database());
    const sa::PickerStatement s = sa::accountListStatement(m_userCode, sa::listExclusions(db, kind));
    m_list->setRows(gridkit::openPickerStatement(*MSAll, s.sql, s.params));
    m_listRead = true;
    // A search text put in before the rows were read narrows them now; the box changed last wins.
    if (!cxTextEdit3->text().isEmpty())
        listFilterChanged(cxTextEdit3);
    if (!cxTextEdit2->text().isEmpty())
        listFilterChanged(cxTextEdit2);
    // A current row lets Enter in the grid choose at once.
    if (m_list->rowCount() > 0)
        setListCurrentRow(0);
}

// Puts the focus where typing should go on: the name search in the tree view, or in the list view
// the filter box that has text, the name box first. With only a code filter of "12" seeded, the
// code box gets the focus with the cursor at 2, so further digits extend the filter.
void TFFindCode::FormActivate()
{
    SEdit1->setLayoutDirection(FindType == QLatin1String("FindName") ? Qt::RightToLeft : Qt::LeftToRight);
    if (activeView() == AccountPickView::Tree) {
        RH_SEdit1->setFocus();
        return;
    }
    QLineEdit* box = !cxTextEdit2->text().isEmpty()   ? cxTextEdit2
                     : !cxTextEdit3->text().isEmpty() ? cxTextEdit3
                                                      : cxTextEdit2;
    box->setFocus();
    box->setCursorPosition(int(box->text().size()));
}

// Going to the list reads its rows again and reapplies the filter texts; going back to the tree
// keeps the rows OpenMsFind read.
void TFFindCode::RzRadioGroup2Click(int item)
{
    if (item == 0) {
        setActiveView(AccountPickView::Tree);
        RH_SEdit1->setFocus();
        return;
    }
    setActiveView(AccountPickView::List);
    openMsAll();
    cxTextEdit2->setFocus();
}

// An invalid index is ignored, so a search without a match leaves the user on the current account.
void TFFindCode::moveTreeTo(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    cxDBTreeList1->setCurrentIndex(index);
    cxDBTreeList1->scrollTo(index);
}

// Jumps on each typed character, but only in "FindCode" mode; the name search below works in
// either mode.
void TFFindCode::SEdit1KeyUp()
{
    if (FindType != QLatin1String("FindCode"))
        return;
    moveTreeTo(m_tree->firstCodeStartingWith(SEdit1->text().trimmed()));
}

void TFFindCode::RH_SEdit1KeyUp()
{
    moveTreeTo(m_tree->firstNameStartingWith(RH_SEdit1->text().trimmed()));
}

// Finds the next name containing the text. NewSearch decides whether to start from the top or go
// on from the current row, so moving in the tree between two presses changes where the search
// resumes. After a miss the flag is set again, and the next press starts over from the top.
void TFFindCode::SpeedButton1Click()
{
    if (m_tree->displayCount() == 0) {
        ShowInfoMessage(kNothingToSearch);
        return;
    }
    // Kept in a local because NewSearch is overwritten below before the message is picked.
    const bool fromFirst = NewSearch;
    const int after = fromFirst ? -1 : m_tree->displayPosition(cxDBTreeList1->currentIndex());
    const QModelIndex found = m_tree->nextNameContaining(RH_SEdit1->text().trimmed(), after);
    if (found.isValid()) {
        moveTreeTo(found);
        // With the focus in the tree, Enter chooses the account found and F6 goes on to the next
        // one.
        cxDBTreeList1->setFocus();
        NewSearch = false;
        return;
    }
    NewSearch = true;
    ShowInfoMessage(fromFirst ? kNotFound : kNoMore);
    RH_SEdit1->setFocus();
    RH_SEdit1->selectAll();
}

// Returns false and leaves the dialog open when the current account is not postable. Otherwise the
// three results are set before done(), since the caller reads them once the modal run ends.
bool TFFindCode::chooseTreeCurrent()
{
    const QModelIndex current = cxDBTreeList1->currentIndex();
    // A heading cannot carry a line: choosing it does nothing.
    if (!m_tree->postable(current))
        return false;
    AccCode = m_tree->code(current);
    AccName = m_tree->name(current);
    AccDesc = m_tree->description(current);
    done(MrOk);
    return true;
}

bool TFFindCode::chooseFromList(int row)
{
    // An invalid current index has row -1, so choosing with no current row ends here and the
    // dialog stays open.
    if (row < 0 || row >= m_list->rowCount())
        return false;
    AccCode = m_list->value(row, u"Acc_Code"_s).toString().trimmed();
    AccName = m_list->value(row, u"Acc_Name"_s).toString().trimmed();
    AccDesc = m_list->value(row, u"Desc_In_Sanad"_s).toString();
    done(MrOk);
    return true;
}

bool TFFindCode::chooseListCurrent()
{
    return chooseFromList(Cx_AllGrid->currentIndex().row());
}

// The box that changed decides which field is filtered. The first remaining row becomes current,
// so Enter can choose it right after filtering.
void TFFindCode::listFilterChanged(QLineEdit* box)
{
    m_list->setWordFilter(box == cxTextEdit3 ? u"Acc_Code"_s : u"Acc_Name"_s, box->text());
    if (m_list->rowCount() > 0)
        setListCurrentRow(0);
}

QString TFFindCode::treeCurrentCode() const
{
    return m_tree->code(cxDBTreeList1->currentIndex());
}

// Returns false when the code is not in the tree; the current account then stays as it was.
bool TFFindCode::setTreeCurrentCode(const QString& code)
{
    const QModelIndex index = m_tree->indexOfCode(code);
    moveTreeTo(index);
    return index.isValid();
}

int TFFindCode::listRowCount() const
{
    return m_list->rowCount();
}

QString TFFindCode::listCode(int row) const
{
    return m_list->value(row, u"Acc_Code"_s).toString();
}

void TFFindCode::setListCurrentRow(int row)
{
    Cx_AllGrid->setCurrentIndex(m_list->index(row, 0));
}

// Runs on each move in the tree and names the ancestors of the current account, one label per
// level. With no current account the query is skipped and the labels are cleared.
void TFFindCode::treeCurrentChanged()
{
    // ShowAccountPath: the name of each level's prefix of the current code, in one keyed query.
    const QString code = treeCurrentCode();
    QString prefixes[4];
    engine::Params p;
    for (int i = 0; i < 4; ++i) {
        const int len = m_lengths.of(i + 1);
        // With level lengths of 1, 3, 5 and 8, for example, code 10203 gives 1, 102, 10203 and an
        // empty fourth prefix. The size test is needed because left() would return the whole short
        // code for a deeper level.
        prefixes[i] = len > 0 && code.size() >= len ? code.left(len) : QString();
        // All four are bound, empty or not, because the statement names all four.
        p.insert(u"P%1"_s.arg(i), prefixes[i]);
    }
    // IN returns rows in no promised order, so the names are looked up by code instead of by
    // position. A prefix without a row gives an empty label.
    QHash<QString, QString> names;
    if (!code.isEmpty()) {
        const engine::ResultSet rows = m_connection->engineConnection().query(uR"sql(
                SELECT Acc_Code, Acc_Name FROM Accounting_Code
                WHERE Acc_Code IN (:P0, :P1, :P2, :P3))sql"_s,
                                                                              p);
        for (const engine::Row& r : rows.rows)
            names.insert(r[0].toString(), r[1].toString().trimmed());
    }
    for (int i = 0; i < 4; ++i)
        PathLabel[i]->setText(prefixes[i].isEmpty() ? QString() : names.value(prefixes[i]));
}

// Returning true consumes the key before the widget sees it. An Enter left to a line edit would
// travel on to QDialog, which may press a default button.
bool TFFindCode::eventFilter(QObject* watched, QEvent* event)
{
    const bool enter = isKey(event, {Qt::Key_Return, Qt::Key_Enter});
    if (watched == SEdit1 && enter) {
        cxDBTreeList1->setFocus();
        return true;
    }
    if (watched == RH_SEdit1) {
        if (enter) {
            cxDBTreeList1->setFocus();
            return true;
        }
        if (isKey(event, {Qt::Key_Down})) {
            SEdit1->setFocus();
            return true;
        }
        if (isKey(event, {Qt::Key_F6})) {
            SpeedButton1Click();
            return true;
        }
    }
    if (watched == cxDBTreeList1) {
        if (isKey(event, {Qt::Key_F6})) {
            SpeedButton1Click();
            return true;
        }
        if (enter) {
            // The result is ignored: Enter on a heading is consumed as well, and the dialog stays
            // open.
            chooseTreeCurrent();
            return true;
        }
    }
    if (watched == cxTextEdit2 || watched == cxTextEdit3) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Delete empties the whole box instead of one character, and the resulting textChanged
        // filters the list again.
        if (isKey(event, {Qt::Key_Delete})) {
            box->clear();
            return true;
        }
        if (watched == cxTextEdit2 && isKey(event, {Qt::Key_Down})) {
            cxTextEdit3->setFocus();
            return true;
        }
        if (watched == cxTextEdit3 && isKey(event, {Qt::Key_Up})) {
            cxTextEdit2->setFocus();
            return true;
        }
        if (enter || (watched == cxTextEdit3 && isKey(event, {Qt::Key_Down}))) {
            Cx_AllGrid->setFocus();
            return true;
        }
    }
    // With no rows left by the filter, Enter goes on to the base class.
    if (watched == Cx_AllGrid && enter && m_list->rowCount() > 0) {
        chooseListCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace accounts
{

// Runs the picker once. The filters are set before any list rows exist and take effect when
// ShowModal reads them. On cancel only `chosen` is written; the answer's texts keep what the
// caller had in them.
void pickAccount(TMSConnection* connection, const QString& userCode, const AccountPickRequest& request,
                 AccountPickAnswer& answer)
{
    TFFindCode picker(connection, userCode, request.owner);
    picker.OpenMsFind(request.parentFirstDigits, request.parentCode, request.parentPrefix);
    picker.FindType = u"FindCode"_s;
    if (request.lockView)
        picker.setViewChoiceVisible(false);
    picker.setActiveView(request.view);
    if (!request.listNameFilter.isEmpty())
        picker.cxTextEdit2->setText(request.listNameFilter);
    if (!request.listCodeFilter.isEmpty())
        picker.cxTextEdit3->setText(request.listCodeFilter);
    answer.chosen = picker.ShowModal() == MrOk;
    if (answer.chosen) {
        answer.accCode = picker.AccCode;
        answer.accName = picker.AccName;
        answer.accDesc = picker.AccDesc;
    }
}

} // namespace accounts
