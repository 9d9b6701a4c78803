/*
 * Runs a modal account search. The constructor executes one statement and puts its rows in a
 * PickerRows model; from then on the two edit boxes only narrow that model, without a new query.
 * ShowModal writes the typed prefix into the code box before the modal loop starts, so the list
 * opens already narrowed by it. An event filter on the boxes and the grid turns keys into focus
 * moves or acceptance. Accepting ends in done(MrOk), and Selected then reads the grid's current
 * row, so the dialog must still exist when the caller asks for the choice.
 */
#include "USearchCode.h"

#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/accounts/AccountPickerLists.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Turns the search type into the level number the statement takes: SGoroh gives 1, STafzil gives
// 4, and AllCode leaves the switch and gives 0, meaning no single level.
int levelOf(TSearchType type)
{
    switch (type) {
    case SGoroh:
        return 1;
    case SKoll:
        return 2;
    case SMoein:
        return 3;
    case STafzil:
        return 4;
    case AllCode:
        break;
    }
    return 0;
}

// Zero stands for "not a key press", which lets eventFilter pass other events on with one test.
// The cast is valid only after the type check.
int keyOf(QEvent* event)
{
    return event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
}

} // namespace

TFSearchCode::TFSearchCode(TMSConnection* connection, const QString& userCode, TSearchType searchType,
                           const QString& searchFilter, QWidget* owner)
    : QDialog(owner), m_searchType(searchType), m_searchFilter(searchFilter)
{
    setObjectName(u"FSearchCode"_s);
    setWindowTitle(u"جستجو"_s);
    setLayoutDirection(Qt::RightToLeft);
    m_model = new gridkit::PickerRows(
        {{u"کد حساب"_s, u"Acc_Code"_s}, {u"نام حساب"_s, u"Acc_Name"_s}, {u"حساب والد"_s, u"P_Name"_s}}, this);

    auto* root = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setLayoutDirection(Qt::LeftToRight);
    Edit2 = new QLineEdit(this);
    Edit2->setLayoutDirection(Qt::RightToLeft);
    filters->addWidget(new QLabel(u"جستجو در کد :"_s, this));
    filters->addWidget(Edit1);
    filters->addWidget(new QLabel(u"جستجو در نام :"_s, this));
    filters->addWidget(Edit2);
    root->addLayout(filters);
    CRDBGrid1 = new QTableView(this);
    CRDBGrid1->setModel(m_model);
    CRDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CRDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    CRDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    CRDBGrid1->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(CRDBGrid1);
    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    dxButton1 = new QPushButton(u"بازگشت  Esc"_s, this);
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    root->addLayout(buttons);

    connect(dxButton2, &QPushButton::clicked, this, [this] { dxButton2Click(); });
    connect(dxButton1, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before FormActivate runs, so the prefix written there goes through the same filter
    // as typed text.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { applyFilter(Edit1); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { applyFilter(Edit2); });
    connect(CRDBGrid1, &QTableView::doubleClicked, this, [this] {
        if (m_model->rowCount() > 0)
            done(MrOk);
    });
    // The focused child gets a key before the dialog does, so the keys have to be caught on the
    // children themselves.
    for (QWidget* w :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(CRDBGrid1)})
        w->installEventFilter(this);
    auto* save = new QAction(this);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Ctrl+S works whichever child has the focus, but not from another window.
    save->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QAction::triggered, this, [this] { dxButton2Click(); });
    addAction(save);

    // Creation: the list of the level under the prefix, read once.
    auto* query = new TMSQuery(*connection, this);
    query->setObjectName(u"MSQuery1"_s);
    const server::accounts::PickerStatement s =
        server::accounts::levelSearchStatement(userCode, levelOf(searchType), searchFilter);
    m_model->setRows(gridkit::openPickerStatement(*query, s.sql, s.params));
    // Gives Selected a row to read from the start; on an empty list this does nothing.
    setCurrentRow(0);
    gridkit::applyCurrentGridStyle(*this);
}

TFSearchCode::~TFSearchCode() = default;

int TFSearchCode::ShowModal()
{
    // Must come before exec, which does not return until the dialog is closed.
    FormActivate();
    return ModalRunner::exec(*this);
}

void TFSearchCode::FormActivate()
{
    // An empty prefix leaves the empty box unchanged, so textChanged is not emitted and the full
    // list stays.
    Edit1->setText(m_searchFilter);
    Edit1->setCursorPosition(int(m_searchFilter.size()));
    Edit2->setFocus();
}

SearchCodeChoice TFSearchCode::Selected() const
{
    // Without a current row, currentIndex gives row -1 and the default choice is returned: empty
    // texts, level 0, no child. Acc_Level and Has_Child are read from the model although the grid
    // has no column for them.
    SearchCodeChoice c;
    const int row = CRDBGrid1->currentIndex().row();
    if (row < 0 || row >= m_model->rowCount())
        return c;
    c.Acc_Code = m_model->value(row, u"Acc_Code"_s).toString().trimmed();
    c.Acc_Name = m_model->value(row, u"Acc_Name"_s).toString();
    c.Acc_Level = m_model->value(row, u"Acc_Level"_s).toInt();
    c.Has_Child = m_model->value(row, u"Has_Child"_s).toInt() != 0;
    return c;
}

int TFSearchCode::visibleRowCount() const
{
    return m_model->rowCount();
}

void TFSearchCode::setCurrentRow(int row)
{
    // A row outside the filtered list is ignored and the current row stays as it was.
    if (row >= 0 && row < m_model->rowCount())
        CRDBGrid1->setCurrentIndex(m_model->index(row, 0));
}

bool TFSearchCode::dxButton2Click()
{
    // Counts the rows left after filtering, so a pattern that matches nothing also brings the
    // message and keeps the dialog open.
    if (m_model->rowCount() == 0) {
        ShowInfoMessage(u"سطح حسابداري مورد نظر شما حاوي هيچ حسابي نمي باشد."_s);
        return false;
    }
    done(MrOk);
    return true;
}

void TFSearchCode::applyFilter(QLineEdit* box)
{
    // The two boxes set the same filter: the one changed last wins.
    m_model->setPatternFilter(box == Edit1 ? u"Acc_Code"_s : u"Acc_Name"_s, box->text());
    // After filtering, a row number can mean another account, so the first match becomes current.
    setCurrentRow(0);
}

bool TFSearchCode::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true below consumes the key; whatever is not handled goes on to QDialog, which
    // closes on Esc.
    const int key = keyOf(event);
    if (!key)
        return QDialog::eventFilter(watched, event);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == Edit1 || watched == Edit2) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Delete empties the whole box instead of removing one character; clear() emits
        // textChanged, so the list is refiltered too.
        if (key == Qt::Key_Delete) {
            box->clear();
            return true;
        }
        // Down walks from the name box to the code box to the grid, while Enter goes straight to
        // the grid from either box. Enter is consumed because QDialog would otherwise press its
        // default button.
        if (enter || (watched == Edit1 && key == Qt::Key_Down)) {
            CRDBGrid1->setFocus();
            return true;
        }
        if (watched == Edit1 && key == Qt::Key_Up) {
            Edit2->setFocus();
            return true;
        }
        if (watched == Edit2 && key == Qt::Key_Down) {
            Edit1->setFocus();
            return true;
        }
    }
    // Enter accepts only when a row is shown, but it is consumed on an empty list as well, so it
    // never reaches the default button.
    if (watched == CRDBGrid1 && enter) {
        if (m_model->rowCount() > 0)
            done(MrOk);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
