/*
 * Runs the salary formula dialog as a view over formula::FormulaEditor, which holds the texts, the
 * carets and the state of the controls. The constructor reads elements and system agents from the
 * database, gives them to the editor as a dictionary and builds the widgets. An edit reads the
 * memos' carets into the editor where they matter, calls an editor method and ends in sync(),
 * which redraws everything from the editor. The memos are read-only, so the formula changes
 * through the editor alone. Confirming stores an employee's formula on the server, or leaves an
 * element's texts for the opener to fetch.
 */
#include "UNewFormula.h"

#include "PayrollData.h"

#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/ModalRunner.h"
#include "server/payroll/AgentProcedures.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

namespace s = server::payroll;

// Data roles on column 0 of a tree row. addAgentRow writes them and agentOf reads them back, so a
// new role needs a change in both.
enum Role { CodeRole = Qt::UserRole, KindRole, SystemRole, ListRole };

// The memo's text: a line break one character.
QString displayText(const QString& logical)
{
    // The editor's texts break lines with CR LF, while a plain text document counts a break as one
    // position. Positions can be matched with the memo only on this shortened form.
    QString out = logical;
    out.replace(u"\r\n"_s, u"\n"_s);
    return out;
}

// Turns a position in the editor's text into one in the memo by taking off one for each CR LF pair
// before it. In the text a, CR, LF, b, position 3 (before b) has one pair to its left and becomes
// 2. Position 2, between CR and LF, has no whole pair to its left and stays 2, which in the memo
// is just after the break.
int displayPosition(const QString& logical, int position)
{
    return position - int(logical.left(position).count(u"\r\n"_s));
}

// Makes an agent list that is a drag source. FormulaMemo accepts a drag by testing that its source
// is a QTreeWidget, so a list built on another widget type could not be dropped on the memos.
QTreeWidget* agentTree(QWidget* parent, const QString& name)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setColumnCount(2);
    tree->setHeaderLabels({u"کد عامل"_s, u"نام عامل"_s});
    tree->setRootIsDecorated(false);
    tree->setDragEnabled(true);
    // A tree's nodes are dragged onto the memos, never moved within it.
    tree->setDragDropMode(QAbstractItemView::DragOnly);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return tree;
}

// Stores with the row what agentOf needs to rebuild the agent. The id is only shown in the first
// column: the editor is given the code, not the id.
void addAgentRow(QTreeWidget* tree, const QVariant& id, const QString& name, const QString& code, int kind,
                 bool system, const QString& list)
{
    auto* item = new QTreeWidgetItem(tree, {id.toString(), name});
    item->setData(0, CodeRole, code);
    item->setData(0, KindRole, kind);
    item->setData(0, SystemRole, system);
    item->setData(0, ListRole, list);
}

} // namespace

FormulaMemo::FormulaMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    // setReadOnly sets the interaction flags itself, so the wider set below has to come after it.
    // Keyboard selection lets the caret be moved with the keys, and readCarets takes the insert
    // position from that caret.
    setReadOnly(true);
    setAcceptDrops(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// None of the three drag handlers calls the base class, so the text edit's own drop handling never
// puts dragged text into the memo. A drag from another program has a null source and is not
// accepted.
void FormulaMemo::dragEnterEvent(QDragEnterEvent* event)
{
    if (qobject_cast<QTreeWidget*>(event->source()))
        event->acceptProposedAction();
}

// Qt asks again while the drag moves over the memo, so the test of dragEnterEvent is repeated to
// keep the drag accepted.
void FormulaMemo::dragMoveEvent(QDragMoveEvent* event)
{
    if (qobject_cast<QTreeWidget*>(event->source()))
        event->acceptProposedAction();
}

// Passes on the source tree, not the dropped data or the drop point. Pressing a row to drag it
// makes it the current one, and insertFromTree takes the current row. Without an onDrop handler
// the drop is not accepted.
void FormulaMemo::dropEvent(QDropEvent* event)
{
    if (auto* tree = qobject_cast<QTreeWidget*>(event->source()); tree && onDrop) {
        event->acceptProposedAction();
        onDrop(tree);
    }
}

// The order of the steps matters: the dictionary is built first because the editor takes it over,
// and sync() comes last because it touches widgets from every section in between. agentId names
// the element under edit and keeps it out of the element trees; employee decides which of the two
// element trees is filled and shown.
TFNewFormula::TFNewFormula(int agentId, const QString& employee, QWidget* parent)
    : QDialog(parent), m_agentId(agentId), m_employee(employee)
{
    setObjectName(u"FNewFormula"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"ايجاد فرمول"_s);

    // ---- The sources and the dictionary.
    QList<formula::Agent> elements, systemAgents;
    for (const engine::Row& r : fetchRows(uR"sql(SELECT AgentID, Ag_Name, Ag_LName, Ag_Kind FROM SalaryAgent
        ORDER BY Ag_RowOrder, AgentID)sql"_s)
                                    .rows) {
        // Agent's fields run code, name, kind, so column 2 goes before column 1. The edited
        // element enters the dictionary too, although the trees leave it out.
        elements.append({r.value(2).toString(), r.value(1).toString(), r.value(3).toInt()});
        // Remembered for the server's uses check below. With no matching row the code stays empty,
        // and that stands for a new element.
        if (r.value(0).toInt() == agentId)
            m_editedCode = r.value(2).toString();
    }
    // Column 1 is the caption, the same column that fillValueList shows in CbTextValues. The
    // captions of these four lists go into the dictionary beside the agents.
    QStringList textValues;
    for (const char* list : {s::kJobTypesList, s::kWorkStatusesList, s::kLeaveTypesList, s::kPayPeriodsList})
        for (const engine::Row& r : fetchRows(s::systemAgentListSql(QString::fromLatin1(list))).rows)
            textValues << r.value(1).toString();
    // Maps sysAgentID to its list key, for rows whose sysResult is not null. The editor's last
    // callback only asks whether a number is present, and holds its own copy because this local
    // ends with the constructor.
    QHash<int, QString> lists;
    const engine::ResultSet system = fetchRows(
        uR"sql(SELECT sysAgentID, sysAgentName, sysLName, sysResult FROM SyS_SalaryAgent ORDER BY sysAgentID)sql"_s);
    for (const engine::Row& r : system.rows) {
        systemAgents.append({r.value(2).toString(), r.value(1).toString(), 0, true, r.value(3).toString()});
        if (!r.value(3).isNull())
            lists.insert(r.value(0).toInt(), r.value(3).toString());
    }
    formula::Dictionary dictionary;
    dictionary.build(elements, systemAgents, textValues);
    // The editor reaches outside through three callbacks: one shows a message, one asks the server
    // about a picked element, one tells whether a system agent's number has a value list. The
    // second captures this, which holds because the dialog owns the editor.
    m_editor = std::make_unique<formula::FormulaEditor>(
        std::move(dictionary), [](const QString& text) { ShowInfoMessage(text); },
        [this](const formula::Agent& picked) {
            // A new element is used by no formula yet.
            if (m_editedCode.isEmpty())
                return false;
            // The editor knows the picked element by its code while the procedure takes an id, so
            // the id is looked up first.
            const QVariant id = fetchRows(uR"sql(SELECT AgentID FROM SalaryAgent WHERE Ag_LName = :L)sql"_s,
                                          {{u"L"_s, picked.code}})
                                    .rows.value(0)
                                    .value(0);
            const CallOutcome outcome = RunServerCall(
                {objectName(),
                 u"Formula_UsesAgent;1"_s,
                 {{u"AgentID"_s, id}, {u"Ag_LName"_s, m_editedCode}, {u"P_Code"_s, m_employee}}});
            // A call that did not succeed answers true, the same as a use that was found, so the
            // editor never takes a missing answer for a no.
            return !outcome.succeeded() || outcome.returnValue() == s::FormulaUsesAgent;
        },
        [lists](int number) { return lists.contains(number); });

    // ---- The trees.
    auto* trees = new QVBoxLayout;
    // Frames a tree with its insert button and hands the button back through the reference
    // parameter, which is how the dialog's member gets set. The slots copy the tree pointer, since
    // the references captured here end with the constructor. Button and double click lead to the
    // same insertFromTree as a drop.
    const auto group = [&](const QString& caption, QTreeWidget* tree, QPushButton*& insert) {
        auto* box = new QGroupBox(caption, this);
        auto* l = new QVBoxLayout(box);
        l->addWidget(tree);
        insert = new QPushButton(u"درج در فرمول"_s, box);
        l->addWidget(insert);
        connect(insert, &QPushButton::clicked, this, [this, tree] { insertFromTree(tree); });
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, tree] { insertFromTree(tree); });
        trees->addWidget(box, 1);
        return box;
    };
    TreeAllAgent = agentTree(this, u"TreeAllAgent"_s);
    TreepersonelAgent = agentTree(this, u"TreepersonelAgent"_s);
    treesysagent = agentTree(this, u"treesysagent"_s);
    // Only one of the two element trees is filled: with all other elements for an element's own
    // formula, or with those assigned to the employee in PersonnelAgent. Both queries leave out
    // the edited element, so it cannot be picked into its own formula. The other tree is still
    // created, because sync() sets the state of all three.
    if (employee.isEmpty()) {
        for (const engine::Row& r :
             fetchRows(uR"sql(SELECT AgentID, Ag_Name, Ag_LName, Ag_Kind FROM SalaryAgent
            WHERE AgentID <> :Id ORDER BY Ag_RowOrder, AgentID)sql"_s,
                       {{u"Id"_s, agentId}})
                 .rows)
            addAgentRow(TreeAllAgent, r.value(0), r.value(1).toString(), r.value(2).toString(),
                        r.value(3).toInt(), false, {});
    } else {
        for (const engine::Row& r :
             fetchRows(uR"sql(SELECT PA.AgentID, S.Ag_Name, S.Ag_LName, S.Ag_Kind FROM PersonnelAgent PA
            JOIN SalaryAgent S ON S.AgentID = PA.AgentID WHERE PA.P_Code = :C AND PA.AgentID <> :Id
            ORDER BY PA.PA_RowOrder, PA.AgentID)sql"_s,
                       {{u"C"_s, employee}, {u"Id"_s, agentId}})
                 .rows)
            addAgentRow(TreepersonelAgent, r.value(0), r.value(1).toString(), r.value(2).toString(),
                        r.value(3).toInt(), false, {});
    }
    // The rows read for the dictionary serve again here without a second query. The kind is a
    // fixed 0, and sysResult is the key that fillValueList receives later.
    for (const engine::Row& r : system.rows)
        addAgentRow(treesysagent, r.value(0), r.value(1).toString(), r.value(2).toString(), 0, true,
                    r.value(3).toString());
    QGroupBox* elementsBox = group(u"عوامل حقوقي"_s, TreeAllAgent, BtnInsertAgent);
    QGroupBox* personnelBox = group(u"عوامل پرسنل"_s, TreepersonelAgent, BtnInsertPersonnel);
    group(u"عوامل سيستمي"_s, treesysagent, BtnInsertSystem);
    elementsBox->setVisible(employee.isEmpty());
    personnelBox->setVisible(!employee.isEmpty());

    // ---- The memos and their menus.
    memoEnglish = new FormulaMemo(this);
    memoEnglish->setObjectName(u"memoEnglish"_s);
    memoEnglish->setLayoutDirection(Qt::LeftToRight);
    memoFarsi = new FormulaMemo(this);
    memoFarsi->setObjectName(u"memoFarsi"_s);
    memoshart = new FormulaMemo(this);
    memoshart->setObjectName(u"memoshart"_s);
    memoshart->setMaximumHeight(70);
    // Room for an if/else-if formula's lines without scrolling.
    memoEnglish->setMinimumHeight(120);
    memoFarsi->setMinimumHeight(120);
    // All three memos take drops, but the handler does not learn which one was hit. Which text the
    // agent goes into is left to the editor.
    for (FormulaMemo* m : {memoEnglish, memoFarsi, memoshart})
        m->onDrop = [this](QTreeWidget* tree) { insertFromTree(tree); };
    // The Persian memos read from the right, the script memo from the left.
    for (FormulaMemo* m : {memoFarsi, memoshart}) {
        // The option is set on the document, not on its blocks, so it stays in force when sync()
        // replaces the whole text.
        QTextOption option = m->document()->defaultTextOption();
        option.setTextDirection(Qt::RightToLeft);
        option.setAlignment(Qt::AlignRight);
        m->document()->setDefaultTextOption(option);
    }
    // One menu serves both formula memos, so its actions cannot tell which one was clicked;
    // onSelection works it out from the selections.
    auto* formulaMenu = new QMenu(u"عمليات ويژه "_s, this);
    ActParentheses = formulaMenu->addAction(u"محصور کردن عبارت در پرانتز"_s, this, [this] {
        onSelection(
            [this](bool script, int start, int length) { m_editor->parenthesise(script, start, length); });
    });
    ActDeleteSelection = formulaMenu->addAction(u"حذف  بخش انتخاب شده"_s, this, [this] {
        onSelection(
            [this](bool script, int start, int length) { m_editor->deleteSelection(script, start, length); });
    });
    // A number typed on the keypad but not yet inserted goes away together with the formula.
    ActDeleteAll = formulaMenu->addAction(u"حذف فرمول"_s, this, [this] {
        m_editor->deleteAll();
        EdNumber->clear();
        sync();
    });
    for (FormulaMemo* m : {memoEnglish, memoFarsi}) {
        m->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m, &QWidget::customContextMenuRequested, this,
                [formulaMenu, m](const QPoint& at) { formulaMenu->popup(m->mapToGlobal(at)); });
    }
    auto* conditionMenu = new QMenu(u"عمليات ويژه "_s, this);
    // The selected part of the condition, as start and length in the editor's text. Both ends are
    // converted before subtracting, because a line break is one position longer there than in the
    // memo: a, CR, LF, b selected whole runs from 0 to 3 in the memo but has length 4 in the
    // editor.
    const auto conditionSelection = [this] {
        const QTextCursor c = memoshart->textCursor();
        const QString text = m_editor->conditionText();
        const int start = formula::FormulaEditor::logicalPosition(text, c.selectionStart());
        return std::pair{start, formula::FormulaEditor::logicalPosition(text, c.selectionEnd()) - start};
    };
    // conditionSelection is a local of the constructor, so the action keeps its own copy of it.
    ActConditionParentheses = conditionMenu->addAction(u"محصور کردن عبارت در پرانتز"_s, this, [=, this] {
        const auto [start, length] = conditionSelection();
        m_editor->parenthesiseCondition(start, length);
        sync();
    });
    ActConditionDeleteSelection = conditionMenu->addAction(u"حذف  بخش انتخاب شده"_s, this, [=, this] {
        const auto [start, length] = conditionSelection();
        m_editor->deleteConditionElement(start, length);
        sync();
    });
    ActConditionDelete = conditionMenu->addAction(u"حذف شرط"_s, this, [this] {
        m_editor->deleteCondition();
        EdValue->clear();
        sync();
    });
    memoshart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memoshart, &QWidget::customContextMenuRequested, this,
            [conditionMenu, this](const QPoint& at) { conditionMenu->popup(memoshart->mapToGlobal(at)); });

    // ---- The numbers page.
    Pages = new QStackedWidget(this);
    auto* numbers = new QWidget(Pages);
    // The keypad as keypads stand, 7 8 9 from the left.
    numbers->setLayoutDirection(Qt::LeftToRight);
    auto* nl = new QGridLayout(numbers);
    EdNumber = new QLineEdit(numbers);
    EdNumber->setObjectName(u"EdNumber"_s);
    // Typing is off, so the number is built from the keypad's digits and point alone.
    EdNumber->setReadOnly(true);
    EdNumber->setLayoutDirection(Qt::LeftToRight);
    nl->addWidget(EdNumber, 0, 0, 1, 4);
    const QStringList keys{u"7"_s, u"8"_s, u"9"_s, u"4"_s, u"5"_s, u"6"_s,
                           u"1"_s, u"2"_s, u"3"_s, u"0"_s, u"."_s, u"C"_s};
    // Three keys to a row below the display, which takes row 0. The key 5 has index 4 and lands in
    // row 2, column 1; C has index 11 and lands in row 4, column 2.
    for (int i = 0; i < keys.size(); ++i) {
        auto* key = new QPushButton(keys[i], numbers);
        nl->addWidget(key, 1 + i / 3, i % 3);
        connect(key, &QPushButton::clicked, this, [this, k = keys[i]] {
            if (k == u"C"_s)
                EdNumber->clear();
            else
                EdNumber->setText(EdNumber->text() + k);
        });
    }
    BtnInsertNumber = new QPushButton(u"درج عدد"_s, numbers);
    nl->addWidget(BtnInsertNumber, 5, 0, 1, 3);
    // The insert handlers share this order. The carets are read first, because the editor is not
    // told when the user moves them; then the editor changes its text, and sync() shows the
    // result. Without readCarets() the insert would miss the user's last click in a memo.
    connect(BtnInsertNumber, &QPushButton::clicked, this, [this] {
        readCarets();
        m_editor->insertNumber(EdNumber->text());
        EdNumber->clear();
        sync();
    });
    // The signs fill column 3 beside the keys, one to a row from 1 to 5, so the last sign stands
    // next to the insert button in row 5.
    int row = 1;
    for (const QString& sign : {u"+"_s, u"-"_s, u"*"_s, u"/"_s, u"%"_s}) {
        auto* b = new QPushButton(sign, numbers);
        OperatorButtons << b;
        nl->addWidget(b, row++, 3);
        connect(b, &QPushButton::clicked, this, [this, sign] {
            readCarets();
            m_editor->insertOperator(sign);
            sync();
        });
    }
    Pages->addWidget(numbers);

    // ---- The conditions page.
    auto* conditions = new QWidget(Pages);
    auto* cl = new QVBoxLayout(conditions);
    GbOperators = new QGroupBox(u"ليست عملگر هاي منطقي"_s, conditions);
    auto* ol = new QGridLayout(GbOperators);
    // The order is binding: a button's index is cast to formula::Comparison, so index 3 has to be
    // the not-equal choice. Moving a caption alone would make its button choose another operator.
    const QStringList operatorCaptions{u"برابر با"_s, u"کوچکتر از"_s,    u"بزرگتر از"_s,
                                       u"مخالف با"_s, u"کوچکتر مساوي"_s, u"بزرگتر مساوي"_s};
    for (int i = 0; i < operatorCaptions.size(); ++i) {
        auto* rb = new QRadioButton(operatorCaptions[i], GbOperators);
        RbOperators << rb;
        ol->addWidget(rb, i / 3, i % 3);
        // Connected to clicked, not toggled: sync() unticks these buttons, and that must not run
        // the handler again.
        connect(rb, &QRadioButton::clicked, this, [this, i] {
            m_editor->chooseOperator(formula::Comparison(i));
            sync();
        });
    }
    cl->addWidget(GbOperators);
    auto* constants = new QGroupBox(u"مقادير ثابت"_s, conditions);
    auto* kl = new QGridLayout(constants);
    EdValue = new QLineEdit(constants);
    EdValue->setObjectName(u"EdValue"_s);
    EdValue->setLayoutDirection(Qt::LeftToRight);
    BtnAddValue = new QPushButton(u"+"_s, constants);
    BtnAddValue->setToolTip(u"اضافه کردن شرط"_s);
    kl->addWidget(new QLabel(u"مقدار:"_s), 0, 0);
    kl->addWidget(EdValue, 0, 1);
    kl->addWidget(BtnAddValue, 0, 2);
    CbTextValues = new QComboBox(constants);
    CbTextValues->setObjectName(u"CbTextValues"_s);
    CbTextValues->setToolTip(u"انواع پرداخت حقوق"_s);
    BtnAddText = new QPushButton(u"+"_s, constants);
    kl->addWidget(new QLabel(u"مقادير کاراکتري:"_s), 1, 0);
    kl->addWidget(CbTextValues, 1, 1);
    kl->addWidget(BtnAddText, 1, 2);
    cl->addWidget(constants);
    // The box takes free text, and only the outer blanks are removed before it goes to the editor.
    connect(BtnAddValue, &QPushButton::clicked, this, [this] {
        readCarets();
        m_editor->addConditionNumber(EdValue->text().trimmed());
        EdValue->clear();
        sync();
    });
    // An empty list has index -1 and adds nothing. The list is emptied after use, and only
    // fillValueList fills it, so a further value needs another insert of an agent with a list.
    connect(BtnAddText, &QPushButton::clicked, this, [this] {
        if (CbTextValues->currentIndex() < 0)
            return;
        readCarets();
        m_editor->addConditionValue(CbTextValues->currentText());
        CbTextValues->clear();
        sync();
    });
    GbYesNo = new QGroupBox(conditions);
    auto* yl = new QHBoxLayout(GbYesNo);
    RbYes = new QRadioButton(u"بله"_s, GbYesNo);
    RbNo = new QRadioButton(u"خير"_s, GbYesNo);
    yl->addWidget(RbYes);
    yl->addWidget(RbNo);
    cl->addWidget(GbYesNo);
    // One handler serves both answers; comparing the clicked button with RbYes gives the truth
    // value.
    for (QRadioButton* rb : {RbYes, RbNo})
        connect(rb, &QRadioButton::clicked, this, [this, rb] {
            readCarets();
            m_editor->addYesNo(rb == RbYes);
            sync();
        });
    auto* cb = new QHBoxLayout;
    BtnAnd = new QPushButton(u"و"_s, conditions);
    BtnOr = new QPushButton(u"يا"_s, conditions);
    BtnTestCondition = new QPushButton(u"آزمايش"_s, conditions);
    BtnTestCondition->setToolTip(u"آزمايش شرط"_s);
    BtnConfirmCondition = new QPushButton(u"تاييد شرط"_s, conditions);
    BtnCancelCondition = new QPushButton(u"انصراف"_s, conditions);
    for (QPushButton* b : {BtnAnd, BtnOr, BtnTestCondition, BtnConfirmCondition, BtnCancelCondition})
        cb->addWidget(b);
    cl->addLayout(cb);
    cl->addWidget(new QLabel(u"شرط:"_s));
    // The layout moves memoshart from the dialog to this page, so the condition is seen only while
    // the conditions page is up.
    cl->addWidget(memoshart);
    connect(BtnAnd, &QPushButton::clicked, this, [this] {
        readCarets();
        m_editor->addAndOr(true);
        sync();
    });
    connect(BtnOr, &QPushButton::clicked, this, [this] {
        readCarets();
        m_editor->addAndOr(false);
        sync();
    });
    connect(BtnTestCondition, &QPushButton::clicked, this, [this] {
        m_editor->testCondition();
        sync();
    });
    connect(BtnConfirmCondition, &QPushButton::clicked, this, [this] {
        m_editor->confirmCondition();
        EdValue->clear();
        sync();
    });
    // Cancelling drops the typed value and the offered list as well, while confirming empties only
    // EdValue.
    connect(BtnCancelCondition, &QPushButton::clicked, this, [this] {
        m_editor->cancelCondition();
        EdValue->clear();
        CbTextValues->clear();
        sync();
    });
    Pages->addWidget(conditions);

    // ---- The formula's buttons.
    BtnCondition = new QToolButton(this);
    BtnCondition->setText(u"درج شرط"_s);
    BtnCondition->setPopupMode(QToolButton::InstantPopup);
    auto* structures = new QMenu(BtnCondition);
    // The two structure actions are made without a caption, because their texts follow the
    // editor's state and are set in sync().
    ActIfElse = structures->addAction(QString(), this, [this] {
        m_editor->startIfElse();
        sync();
    });
    ActIfElseIf = structures->addAction(QString(), this, [this] {
        m_editor->startIfElseIf();
        sync();
    });
    BtnCondition->setMenu(structures);
    gridkit::makeRoomForMenuArrow(*BtnCondition);
    BtnTest = new QPushButton(u"آزمايش فرمول"_s, this);
    BtnConfirm = new QPushButton(u"تاييد فرمول"_s, this);
    BtnConfirm->setObjectName(u"BtnConfirm"_s);
    BtnBack = new QPushButton(u"بازگشت"_s, this);
    connect(BtnTest, &QPushButton::clicked, this, [this] {
        m_editor->testFormula();
        sync();
    });
    connect(BtnConfirm, &QPushButton::clicked, this, &TFNewFormula::ConfirmClick);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"فرمول:"_s));
    right->addWidget(memoFarsi, 2);
    right->addWidget(memoEnglish, 2);
    right->addWidget(Pages, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnCondition);
    buttons->addWidget(BtnTest);
    buttons->addStretch();
    buttons->addWidget(BtnConfirm);
    buttons->addWidget(BtnBack);
    right->addLayout(buttons);
    auto* root = new QHBoxLayout(this);
    root->addLayout(trees, 2);
    root->addLayout(right, 3);
    resize(900, 600);
    // Gives the widgets their first state, which comes from the editor and not from the code
    // above.
    sync();
}

TFNewFormula::~TFNewFormula() = default;

void TFNewFormula::loadFormula(const QString& stored)
{
    // Only the editor changes here; sync() then brings the texts and the control states to the
    // dialog.
    m_editor->load(stored);
    sync();
}

// The reverse of addAgentRow, in Agent's field order: code, name, kind, system, list. The name
// comes from the visible second column, the rest from the roles.
formula::Agent TFNewFormula::agentOf(QTreeWidget* tree, QTreeWidgetItem* item) const
{
    Q_UNUSED(tree);
    return {item->data(0, CodeRole).toString(), item->text(1), item->data(0, KindRole).toInt(),
            item->data(0, SystemRole).toBool(), item->data(0, ListRole).toString()};
}

void TFNewFormula::fillValueList(const QString& key)
{
    // Cleared before the key is looked at, so an agent without a list also removes the values of
    // the one before it.
    CbTextValues->clear();
    // The list's statement is the program's own: a key names it, no statement is read from the table.
    const QString sql = s::systemAgentListSql(key);
    if (sql.isEmpty())
        return;
    // Column 1 is shown and column 0 is kept as item data. BtnAddText passes the shown text to the
    // condition, not the data.
    for (const engine::Row& r : fetchRows(sql).rows)
        CbTextValues->addItem(r.value(1).toString(), r.value(0));
}

// The common end of the insert button, the double click and the drop. It does nothing without a
// current row or while the editor has the agent groups switched off.
void TFNewFormula::insertFromTree(QTreeWidget* tree)
{
    QTreeWidgetItem* item = tree->currentItem();
    if (!item || !m_editor->controls().agentGroups)
        return;
    const formula::Agent agent = agentOf(tree, item);
    readCarets();
    m_editor->insertAgent(agent);
    // The flags are read after insertAgent, as the insert may change them. When both are set, the
    // box offers the values that belong to the agent just inserted.
    if (m_editor->flagshart && m_editor->flagAddChar)
        fillValueList(agent.valueList);
    sync();
}

// Copies each memo's caret into the editor, measured against that memo's own text. It has to run
// before the editor call and not after it: by then the text has changed, and the memo's caret
// still belongs to the old one.
void TFNewFormula::readCarets()
{
    m_editor->persianCaret =
        formula::FormulaEditor::logicalPosition(m_editor->persianText(), memoFarsi->textCursor().position());
    m_editor->scriptCaret =
        formula::FormulaEditor::logicalPosition(m_editor->scriptText(), memoEnglish->textCursor().position());
    m_editor->conditionCaret = formula::FormulaEditor::logicalPosition(m_editor->conditionText(),
                                                                       memoshart->textCursor().position());
}

// Runs the action on the selection in the script memo or, if nothing is selected there, on the one
// in the Persian memo; the first argument tells which. If both have a selection, the script's
// counts. Without any selection the action is skipped.
void TFNewFormula::onSelection(const std::function<void(bool script, int start, int length)>& action)
{
    const auto range = [](FormulaMemo* memo, const QString& logical) {
        const QTextCursor c = memo->textCursor();
        const int start = formula::FormulaEditor::logicalPosition(logical, c.selectionStart());
        return std::pair{start, formula::FormulaEditor::logicalPosition(logical, c.selectionEnd()) - start};
    };
    const auto [enStart, enLength] = range(memoEnglish, m_editor->scriptText());
    if (enLength > 0) {
        action(true, enStart, enLength);
    } else {
        const auto [faStart, faLength] = range(memoFarsi, m_editor->persianText());
        if (faLength > 0)
            action(false, faStart, faLength);
    }
    sync();
}

// Redraws the dialog from the editor and takes nothing back from the widgets, so each handler can
// end with it. Replacing the texts drops the memos' selections, so a selection has to be read
// before this runs.
void TFNewFormula::sync()
{
    const formula::Controls& c = m_editor->controls();
    const auto show = [](FormulaMemo* memo, const QString& logical, int caret) {
        // setPlainText sends the caret to the start, so the editor's caret is set afterwards.
        // QTextCursor refuses a position outside the text, hence the clamp to its length.
        memo->setPlainText(displayText(logical));
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(std::clamp(displayPosition(logical, caret), 0, int(memo->toPlainText().size())));
        memo->setTextCursor(cursor);
    };
    show(memoEnglish, m_editor->scriptText(), m_editor->scriptCaret);
    show(memoFarsi, m_editor->persianText(), m_editor->persianCaret);
    show(memoshart, m_editor->conditionText(), m_editor->conditionCaret);
    // The indexes follow the order of addWidget in the constructor: numbers is 0, conditions is 1.
    Pages->setCurrentIndex(c.conditionPage ? 1 : 0);
    memoEnglish->setEnabled(c.formulaMemos);
    memoFarsi->setEnabled(c.formulaMemos);
    Pages->widget(0)->setEnabled(c.numbersPage);
    for (QTreeWidget* t : {TreeAllAgent, TreepersonelAgent, treesysagent})
        t->setEnabled(c.agentGroups);
    // The same buttons insert into the condition or into the formula, and the caption tells the
    // user which it will be.
    const QString insertCaption = c.insertIntoCondition ? u"درج در شرط"_s : u"درج در فرمول"_s;
    for (QPushButton* b : {BtnInsertAgent, BtnInsertPersonnel, BtnInsertSystem}) {
        b->setEnabled(c.agentGroups);
        b->setText(insertCaption);
    }
    ActParentheses->setEnabled(c.formulaParentheses);
    ActDeleteSelection->setEnabled(c.formulaDeleteSelection);
    ActDeleteAll->setEnabled(c.formulaDeleteAll);
    BtnTest->setEnabled(c.formulaTest);
    BtnConfirm->setEnabled(c.confirmFormula);
    ActIfElse->setEnabled(c.ifElse);
    ActIfElse->setText(c.ifElseCaption);
    ActIfElseIf->setEnabled(c.ifElseIf);
    ActIfElseIf->setText(c.ifElseIfCaption);
    GbOperators->setEnabled(c.operatorGroup);
    for (QRadioButton* rb : RbOperators + QList<QRadioButton*>{RbYes, RbNo}) {
        // Every choice is taken at once: the buttons stand unticked again.
        rb->setAutoExclusive(false);
        // Qt will not untick the ticked button of an exclusive group, so exclusivity is lifted
        // just for this call.
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
    EdValue->setEnabled(c.numberBox);
    BtnAddValue->setEnabled(c.numberBox);
    CbTextValues->setEnabled(c.valueList);
    BtnAddText->setEnabled(c.valueList);
    GbYesNo->setEnabled(c.yesNo);
    BtnAnd->setEnabled(c.andOr);
    BtnOr->setEnabled(c.andOr);
    BtnTestCondition->setEnabled(c.conditionTest);
    BtnConfirmCondition->setEnabled(c.confirmCondition);
    // Once the condition can be confirmed its parts are no longer edited, but it can still be
    // deleted whole.
    ActConditionParentheses->setEnabled(c.conditionPopup && !c.confirmCondition);
    ActConditionDeleteSelection->setEnabled(c.conditionPopup && !c.confirmCondition);
    ActConditionDelete->setEnabled(c.conditionPopup);
}

// Ends with Accepted only when nothing was refused. For an element's own formula nothing is
// written here: the opener reads both texts after the dialog closes. For an employee the server
// has to store the value first, and a refusal leaves the dialog open with the formula as it was.
void TFNewFormula::ConfirmClick()
{
    if (!m_editor->controls().confirmFormula)
        return;
    if (!m_employee.isEmpty()) {
        // The employee's formula of the element, through the server's check.
        const Refusals<> refusals{
            {{s::AgentValueNotAssigned, u"کد عامل اشتباه است"_s}, {s::AgentFormulaRefused, QString()}},
            {},
            [](int code) { return code == s::AgentValueSet; }};
        // Both texts are sent, the script as the value and the Persian text as its description.
        const auto outcome = CallServer({objectName(),
                                         u"Set_PersonnelAgentValue;1"_s,
                                         {{u"P_Code"_s, m_employee},
                                          {u"AgentID"_s, m_agentId},
                                          {u"PA_Vlu"_s, scriptText()},
                                          {u"PA_Desc"_s, persianText()}},
                                         [](const engine::EngineError&) { return u"DB_Insert_Err"_s; }},
                                        refusals);
        // AgentFormulaRefused has an empty text in the table above because its reason comes with
        // the answer, in the Message output. The return value is looked at only if the call itself
        // did not fail; otherwise the outcome's own text is shown, if it has one.
        if (!outcome.succeeded()) {
            if (!outcome.failed() && outcome.returnValue() == s::AgentFormulaRefused)
                ShowInfoMessage(outcome.output(u"Message"_s).toString());
            else if (!outcome.text.isEmpty())
                ShowInfoMessage(outcome.text);
            return;
        }
        ShowInfoMessage(u"مقدار مورد نظر به درستي ثبت شد"_s);
    }
    accept();
}

// Makes the dialog reachable by operation name. The arguments are matched by position, so callers
// depend on their order.
void registerFormulaEditorForms()
{
    // The element dialog's formula (stored script text, the element corrected or 0): the Persian and the
    // script text when confirmed.
    RegisterFormOperation(u"EditSalaryFormula"_s, [](const QVariantList& args) -> QVariant {
        // A missing argument reads as element 0 or as an empty stored text, which together mean a
        // new formula.
        TFNewFormula form(args.value(1).toInt(), QString());
        if (const QString stored = args.value(0).toString(); !stored.isEmpty())
            form.loadFormula(stored);
        // Cancelling gives an invalid QVariant, which the caller can tell from the two texts of a
        // confirmed formula.
        if (ModalRunner::exec(form) != QDialog::Accepted)
            return {};
        return QStringList{form.persianText(), form.scriptText()};
    });
    // An employee's value of a formula element (employee code, element): written when confirmed.
    RegisterFormOperation(u"EditPersonnelFormula"_s, [](const QVariantList& args) -> QVariant {
        const QString employee = args.value(0).toString();
        const int agent = args.value(1).toInt();
        TFNewFormula form(agent, employee);
        // A null or missing value becomes an empty string, and the dialog then opens without a
        // formula.
        const QString stored = fetchRows(uR"sql(SELECT PA_Vlu FROM PersonnelAgent WHERE P_Code = :C
            AND AgentID = :A)sql"_s,
                                         {{u"C"_s, employee}, {u"A"_s, agent}})
                                   .rows.value(0)
                                   .value(0)
                                   .toString();
        if (!stored.isEmpty())
            form.loadFormula(stored);
        // A yes or no is enough for the caller, since ConfirmClick has already written the value.
        return ModalRunner::exec(form) == QDialog::Accepted;
    });
}

} // namespace payroll
