/*
 * Implements a two-step choice: pick an owner on page 0, then one of its accounts on page 1. Each
 * page has its own query, model and grid, while the two filter boxes are shared and act on the
 * page shown. ShowModal calls FormShow, which loads the owners; chooseOwner loads the accounts for
 * the owner's code and turns the page; chooseAccount closes with MrOk. Derived classes supply the
 * field names through Design and the statements through two virtual methods. The result is read
 * from the second grid's current row, so the picker must outlive the modal call.
 */
#include "USearchTafzil.h"

#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Captions are decoded as UTF-8 because they hold Persian text; field names are plain Latin-1.
std::vector<gridkit::PickerRows::Column>
columnsOf(const std::vector<std::pair<const char*, const char*>>& list)
{
    std::vector<gridkit::PickerRows::Column> out;
    for (const auto& [caption, field] : list)
        out.push_back({QString::fromUtf8(caption), QLatin1String(field)});
    return out;
}

// Gives both pages the same read-only grid with single-row selection. A view does not own its
// model; the models here belong to the dialog.
QTableView* makeGrid(QWidget* parent, QAbstractItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// A label that answers a double click (the owner's name above the second page).
class ClickLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // May stay empty, in which case a double click does nothing.
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        if (onDoubleClick)
            onDoubleClick();
    }
};

} // namespace

// Builds the widgets but loads no list: the statement methods are pure virtual here, and a derived
// class's overrides cannot be reached from a base constructor. Design holds bare char pointers
// that are read again during filtering and choosing, so the texts must live as long as the picker,
// as string literals do.
DetailAccountPicker::DetailAccountPicker(TMSConnection* connection, Design design, QWidget* owner)
    : QDialog(owner), m_connection(connection), m_design(std::move(design))
{
    // From here on only m_design is read, since the design parameter has been moved from.
    setObjectName(QLatin1String(m_design.objectName));
    setWindowTitle(QString::fromUtf8(m_design.caption));
    setLayoutDirection(Qt::RightToLeft);
    m_firstQuery = new TMSQuery(*connection, this);
    m_secondQuery = new TMSQuery(*connection, this);
    m_secondQuery->setObjectName(u"MSTafzil"_s);
    m_owners = new gridkit::PickerRows(columnsOf(m_design.firstColumns), this);
    m_accounts = new gridkit::PickerRows(columnsOf(m_design.secondColumns), this);

    auto* root = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    Edit2 = new QLineEdit(this);
    Edit1 = new QLineEdit(this);
    Edit1->setLayoutDirection(Qt::LeftToRight);
    filters->addWidget(new QLabel(QString::fromUtf8(m_design.nameBoxCaption), this));
    filters->addWidget(Edit2);
    filters->addWidget(new QLabel(u"جستجو در کد :"_s, this));
    filters->addWidget(Edit1);
    root->addLayout(filters);

    Page1 = new QStackedWidget(this);
    root->addWidget(Page1);
    auto* first = new QWidget(Page1);
    auto* firstLayout = new QVBoxLayout(first);
    FirstGrid = makeGrid(first, m_owners);
    firstLayout->addWidget(FirstGrid);
    auto* firstButtons = new QHBoxLayout;
    ChooseOwnerButton = new QPushButton(u"تاييد  ctrl+S"_s, first);
    auto* cancel1 = new QPushButton(u"انصراف  Esc"_s, first);
    firstButtons->addWidget(ChooseOwnerButton);
    firstButtons->addWidget(cancel1);
    firstLayout->addLayout(firstButtons);
    // The order of addWidget fixes the page numbers: this one is 0, the next is 1, and
    // onSecondPage relies on that.
    Page1->addWidget(first);

    auto* second = new QWidget(Page1);
    auto* secondLayout = new QVBoxLayout(second);
    auto* label = new ClickLabel(second);
    label->setCursor(Qt::PointingHandCursor);
    label->onDoubleClick = [this] { backToFirst(); };
    Label2 = label;
    secondLayout->addWidget(Label2);
    SecondGrid = makeGrid(second, m_accounts);
    secondLayout->addWidget(SecondGrid);
    auto* secondButtons = new QHBoxLayout;
    ChooseAccountButton = new QPushButton(u"تاييد  Ctrl+S"_s, second);
    auto* cancel2 = new QPushButton(u"انصراف  Esc"_s, second);
    BackButton = new QPushButton(QString::fromUtf8(m_design.backCaption), second);
    secondButtons->addWidget(ChooseAccountButton);
    secondButtons->addWidget(cancel2);
    secondButtons->addWidget(BackButton);
    secondLayout->addLayout(secondButtons);
    Page1->addWidget(second);

    connect(ChooseOwnerButton, &QPushButton::clicked, this, &DetailAccountPicker::chooseOwner);
    connect(ChooseAccountButton, &QPushButton::clicked, this, [this] { chooseAccount(); });
    connect(BackButton, &QPushButton::clicked, this, &DetailAccountPicker::backToFirst);
    connect(cancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(cancel2, &QPushButton::clicked, this, &QDialog::reject);
    connect(FirstGrid, &QTableView::doubleClicked, this, &DetailAccountPicker::chooseOwner);
    connect(SecondGrid, &QTableView::doubleClicked, this, [this] { chooseAccount(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { applyFilter(Edit1); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { applyFilter(Edit2); });
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(FirstGrid), static_cast<QWidget*>(SecondGrid)})
        w->installEventFilter(this);

    auto* save = new QAction(this);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // One action serves both pages and picks the handler by the page shown. Two active actions
    // with the same key would be ambiguous to Qt, and neither would be triggered.
    connect(save, &QAction::triggered, this, [this] {
        if (onSecondPage())
            chooseAccount();
        else
            chooseOwner();
    });
    auto* back = new QAction(this);
    back->setShortcut(QKeySequence(Qt::Key_F2));
    // F2 has no effect on the first page, so filters typed there are not lost by pressing it.
    connect(back, &QAction::triggered, this, [this] {
        if (onSecondPage())
            backToFirst();
    });
    for (QAction* a : {save, back}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    // The company's grid style sheet, when one is chosen.
    gridkit::applyCurrentGridStyle(*this);
}

DetailAccountPicker::~DetailAccountPicker() = default;

void DetailAccountPicker::FormShow()
{
    // Runs at each showing, so UserCode must be set before this point wherever the statement
    // depends on it.
    const server::accounts::PickerStatement s = ownersStatement();
    m_owners->setRows(gridkit::openPickerStatement(*m_firstQuery, s.sql, s.params));
    // Comes before clearFilters and setCurrentRow, because both move the current row of whichever
    // page is shown. A picker shown again after a choice would otherwise still be on page 1.
    Page1->setCurrentIndex(0);
    clearFilters();
    setCurrentRow(0);
    Edit2->setFocus();
}

int DetailAccountPicker::ShowModal()
{
    FormShow();
    return ModalRunner::exec(*this);
}

bool DetailAccountPicker::onSecondPage() const
{
    return Page1->currentIndex() == 1;
}

QTableView* DetailAccountPicker::gridShown() const
{
    return onSecondPage() ? SecondGrid : FirstGrid;
}

gridkit::PickerRows* DetailAccountPicker::modelShown() const
{
    return onSecondPage() ? m_accounts : m_owners;
}

int DetailAccountPicker::visibleRowCount() const
{
    return modelShown()->rowCount();
}

void DetailAccountPicker::setCurrentRow(int row)
{
    // Grid and model are both taken from the page shown, so the index always belongs to the grid's
    // own model. Rows out of range are ignored.
    if (row >= 0 && row < modelShown()->rowCount())
        gridShown()->setCurrentIndex(modelShown()->index(row, 0));
}

QString DetailAccountPicker::Acc_Code() const
{
    // Reads the second page's model directly, so the answer does not depend on the page shown.
    // With no current row the lookup uses row -1, and an empty result then rests on
    // PickerRows::value.
    return m_accounts->value(SecondGrid->currentIndex().row(), u"Acc_Code"_s).toString().trimmed();
}

QString DetailAccountPicker::Acc_Name() const
{
    return m_accounts->value(SecondGrid->currentIndex().row(), u"Acc_Name"_s).toString().trimmed();
}

void DetailAccountPicker::chooseOwner()
{
    const int row = FirstGrid->currentIndex().row();
    if (m_owners->rowCount() == 0 || row < 0) {
        ShowInfoMessage(u"هيچ داده اي براي انتخاب وجود ندارد."_s);
        return;
    }
    // The code and name must be read before clearFilters. If the filter leaves one owner out of
    // ten, it sits at row 0, and once the filter is gone row 0 may be another owner.
    const QString code = m_owners->value(row, QLatin1String(m_design.ownerCodeField)).toString();
    Label2->setText(m_owners->value(row, QLatin1String(m_design.ownerNameField)).toString());
    // Turning the page first makes clearFilters and setCurrentRow act on the accounts grid. Until
    // setRows below, that model still holds the accounts of an owner chosen earlier, if there was
    // one.
    Page1->setCurrentIndex(1);
    clearFilters();
    const server::accounts::PickerStatement s = accountsStatement(code);
    m_accounts->setRows(gridkit::openPickerStatement(*m_secondQuery, s.sql, s.params));
    // The rows have just been replaced, so the selection made inside clearFilters no longer
    // counts.
    setCurrentRow(0);
    Edit2->setFocus();
}

bool DetailAccountPicker::chooseAccount()
{
    // With no row to take, the picker stays open after the message, and false tells the caller so.
    if (m_accounts->rowCount() == 0 || SecondGrid->currentIndex().row() < 0) {
        ShowInfoMessage(u"هيچ تفصيل يگانه اي براي انتخاب وجود ندارد."_s);
        return false;
    }
    done(MrOk);
    return true;
}

void DetailAccountPicker::backToFirst()
{
    // The owners are not queried again; the list loaded by FormShow returns unfiltered with its
    // first row current.
    Page1->setCurrentIndex(0);
    clearFilters();
    Edit2->setFocus();
}

void DetailAccountPicker::clearFilters()
{
    for (QLineEdit* box : {Edit1, Edit2}) {
        // Without the blocker, each clear() would emit textChanged and run applyFilter on the page
        // shown. The filters are removed from the models directly below.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    // Both models are cleared because the boxes serve both pages: a pattern left on the hidden
    // page would still narrow its list while the boxes look empty.
    m_owners->clearFilter();
    m_accounts->clearFilter();
    setCurrentRow(0);
}

void DetailAccountPicker::applyFilter(QLineEdit* box)
{
    const bool second = onSecondPage();
    // The box chooses name or code, the page chooses the owner or account field. In the party
    // picker, Edit1 searches Guy_Code on the first page and Acc_Code on the second.
    const char* field = box == Edit2 ? (second ? m_design.secondNameField : m_design.firstNameField)
                                     : (second ? m_design.secondCodeField : m_design.firstCodeField);
    modelShown()->setPatternFilter(QLatin1String(field), box->text());
    setCurrentRow(0);
}

bool DetailAccountPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == Edit1 || watched == Edit2) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Delete clears the whole box; the signal is not blocked here, so the list is refiltered
        // at once.
        if (key == Qt::Key_Delete) {
            box->clear();
            return true;
        }
        // With the flag set, Down goes from name to code and only then to the grid. Without it,
        // Down falls to the next test and goes straight to the grid, as Enter does in both cases.
        if (watched == Edit2 && key == Qt::Key_Down && m_design.downInNameMovesToCodeBox) {
            Edit1->setFocus();
            return true;
        }
        if (enter || key == Qt::Key_Down) {
            gridShown()->setFocus();
            return true;
        }
    }
    // Enter is consumed on both grids even when the handler only shows its message, so QDialog
    // does not also press a default button.
    if (watched == FirstGrid && enter) {
        chooseOwner();
        return true;
    }
    if (watched == SecondGrid && enter) {
        chooseAccount();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
