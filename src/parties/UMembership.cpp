/*
 * Shows a list of containers and, for the current one, the parties outside it and the parties
 * inside it, and moves parties between the two. A MembershipKind supplies the SQL, procedures and
 * texts, so the form itself knows no particular kind of container. Selected_GID links the parts:
 * containerChanged sets it from the container grid, readParties fills both party lists for it, and
 * change sends it with the party codes to a server procedure. After a procedure call the lists are
 * read again, so the screen follows the database and not a local guess.
 */
#include "UMembership.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/PickerRows.h"
#include "server/core/Visibility.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

// With many set, the user can select several rows with Ctrl or Shift; the list of parties outside
// uses this, the other two grids allow one row at a time. setModel also creates the selection
// model, which the constructor connects to later, so the model has to be given here.
QTableView* membershipGrid(QWidget* parent, const QString& name, gridkit::PickerRows* model, bool many)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(many ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(22);
    return view;
}

// Both party lists share these columns, so outsideSql and insideSql must both deliver these four
// fields. Guy_Code is what codesOf sends to the procedures and G_Name is what the party search
// filters on; renaming either one here breaks those lookups.
std::vector<gridkit::PickerRows::Column> partyColumns()
{
    return {{u"کد"_s, u"Guy_Code"_s}, {u"نام"_s, u"G_Name"_s}, {u"نام شرکت"_s, u"Office_name"_s}, {u"تلفن"_s, u"Tel"_s}};
}

// Answers -1 for an empty list and row 0 when the list has rows but none is current, for example
// just after a model reset. Callers therefore need to test only for a negative row.
int currentRow(const QTableView* view)
{
    if (view->model()->rowCount() == 0)
        return -1;
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// A row outside the list is ignored, so callers may ask for row 0 without checking whether the
// list is empty. With select false any selection is dropped and the row becomes current without
// being highlighted.
void setCurrent(QTableView* view, int row, bool select = true)
{
    if (row < 0 || row >= view->model()->rowCount())
        return;
    // The party lists get a current row only: what is selected is what the user selected.
    view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                            select ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                   : QItemSelectionModel::Clear);
}

// Codes come in list order and trimmed, so padding in the stored code does not reach the
// procedures. The rows are those the model shows at this moment, which is why a party search
// narrows what addAllClick sends.
QStringList codesOf(const gridkit::PickerRows* rows)
{
    QStringList codes;
    for (int r = 0; r < rows->rowCount(); ++r)
        codes << rows->value(r, u"Guy_Code"_s).toString().trimmed();
    return codes;
}

} // namespace

// Builds the widgets and connects them but reads no data; that waits for the first show. The
// selection model and the three row models must exist before the connections are made, and
// updateButtons comes last so that the four move buttons start disabled over empty lists.
TFMembership::TFMembership(MembershipKind kind, QWidget* parent) : QDialog(parent), m_kind(std::move(kind))
{
    setWindowTitle(m_kind.caption);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGroupBox(m_kind.searchCaption, this);
    auto* topLayout = new QVBoxLayout(top);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(m_kind.codeLabel, top));
    EdCode = new QLineEdit(top);
    EdCode->setObjectName(u"EdCode"_s);
    EdCode->setLayoutDirection(Qt::LeftToRight);
    search->addWidget(EdCode);
    search->addWidget(new QLabel(m_kind.nameLabel, top));
    EdName = new QLineEdit(top);
    EdName->setObjectName(u"EdName"_s);
    search->addWidget(EdName, 1);
    BtnFilter = new QPushButton(u"F6"_s, top);
    BtnFilter->setToolTip(u"فيلتر گذاري = F6"_s);
    BtnRemoveFilter = new QPushButton(u"Del"_s, top);
    BtnRemoveFilter->setToolTip(u"حذف فيلتر = Delete"_s);
    search->addWidget(BtnFilter);
    search->addWidget(BtnRemoveFilter);
    topLayout->addLayout(search);
    std::vector<gridkit::PickerRows::Column> cols;
    for (const auto& [caption, field] : m_kind.containerColumns)
        cols.push_back({caption, field});
    MsContainers = new gridkit::PickerRows(cols, this);
    GridContainers = membershipGrid(top, u"GridContainers"_s, MsContainers, false);
    topLayout->addWidget(GridContainers);
    layout->addWidget(top, 1);

    auto* lists = new QHBoxLayout;
    auto* outside = new QGroupBox(m_kind.outsideCaption, this);
    auto* outsideLayout = new QVBoxLayout(outside);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(u"جستجو :"_s, outside));
    EdSearch = new QLineEdit(outside);
    EdSearch->setObjectName(u"EdSearch"_s);
    searchRow->addWidget(EdSearch, 1);
    outsideLayout->addLayout(searchRow);
    MsOutside = new gridkit::PickerRows(partyColumns(), this);
    GridOutside = membershipGrid(outside, u"GridOutside"_s, MsOutside, true);
    outsideLayout->addWidget(GridOutside);
    lists->addWidget(outside, 1);

    auto* buttons = new QVBoxLayout;
    // The parties outside lie on the right, the members on the left: the arrows point where parties go.
    BtnAdd = new QPushButton(u"<"_s, this);
    BtnAdd->setToolTip(u"افزودن"_s);
    BtnAddAll = new QPushButton(u"<<"_s, this);
    BtnAddAll->setToolTip(u"افزودن همه"_s);
    BtnRemove = new QPushButton(u">"_s, this);
    BtnRemove->setToolTip(u"حذف"_s);
    BtnRemoveAll = new QPushButton(u">>"_s, this);
    BtnRemoveAll->setToolTip(u"حذف همه"_s);
    for (QPushButton* b : {BtnAdd, BtnAddAll, BtnRemove, BtnRemoveAll})
        buttons->addWidget(b);
    buttons->addStretch();
    lists->addLayout(buttons);

    auto* inside = new QGroupBox(m_kind.insideCaption, this);
    auto* insideLayout = new QVBoxLayout(inside);
    MsInside = new gridkit::PickerRows(partyColumns(), this);
    GridInside = membershipGrid(inside, u"GridInside"_s, MsInside, false);
    insideLayout->addWidget(GridInside);
    lists->addWidget(inside, 1);
    layout->addLayout(lists, 2);

    BtnBack = new QPushButton(u"بازگشت  Esc"_s, this);
    layout->addWidget(BtnBack, 0, Qt::AlignLeft);

    connect(BtnAdd, &QPushButton::clicked, this, &TFMembership::addClick);
    connect(BtnAddAll, &QPushButton::clicked, this, &TFMembership::addAllClick);
    connect(BtnRemove, &QPushButton::clicked, this, &TFMembership::removeClick);
    connect(BtnRemoveAll, &QPushButton::clicked, this, &TFMembership::removeAllClick);
    connect(BtnFilter, &QPushButton::clicked, this, &TFMembership::filterContainers);
    connect(BtnRemoveFilter, &QPushButton::clicked, this, &TFMembership::removeFilter);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires for the user's typing only, so clearing EdName from code starts no search.
    // EdSearch below uses textChanged instead, because the Delete key clears that box from code
    // and the list has to follow.
    connect(EdName, &QLineEdit::textEdited, this, [this] { findByName(false); });
    connect(EdSearch, &QLineEdit::textChanged, this, &TFMembership::partySearch);
    connect(GridContainers->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFMembership::containerChanged);
    // A reset can leave the grid without a current row change to report, so the reset itself is
    // also taken as a possible change of container.
    connect(MsContainers, &QAbstractItemModel::modelReset, this, &TFMembership::containerChanged);
    for (QWidget* w : std::initializer_list<QWidget*>{EdCode, EdName, EdSearch, GridContainers, GridOutside, GridInside})
        w->installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
    updateButtons();
}

// Qt sends a show event each time the dialog appears again, for instance after being hidden. The
// flag limits the first read to the first show, so a later show keeps the current container and
// the lists as they were.
void TFMembership::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    readContainers();
}

// Reads the container list with the name filter, if there is one, and tries to stay on the same
// container. The condition and its :Name parameter are added together, and the order comes last
// because it must end the statement.
void TFMembership::readContainers()
{
    // Remembered before the rows are replaced: the model reset runs containerChanged, which may
    // set Selected_GID to the first row's id. With container 7 current in the fifth row, the reset
    // could otherwise lose the 7 before it is looked up.
    const qint64 keep = Selected_GID;
    QString sql = m_kind.containerSql;
    QVariantMap params;
    if (!FilterStr.isEmpty()) {
        sql += m_kind.containerNameCondition;
        params.insert(u"Name"_s, FilterStr);
    }
    sql += m_kind.containerOrder;
    TMSQuery q(ActiveYearConnection());
    MsContainers->setRows(gridkit::openPickerStatement(q, sql, params));
    if (!locateContainer(keep))
        setCurrent(GridContainers, 0);
    // Needed when no row change was signalled, above all when the filter leaves no container:
    // setCurrent then does nothing, and this call sets Selected_GID to 0 and empties the party
    // lists.
    containerChanged();
}

// Looks among the containers now loaded, so one hidden by the name filter is not found. Id 0
// stands for no container and is never searched. Making the row current triggers containerChanged,
// which reads the parties.
bool TFMembership::locateContainer(qint64 id)
{
    if (id == 0)
        return false;
    const int row = MsContainers->findRow(m_kind.containerIdField, id);
    if (row < 0)
        return false;
    setCurrent(GridContainers, row);
    return true;
}

// Several signals and a direct call from readContainers can arrive for one change. When the id is
// the same and at least one party is shown, the read is skipped; with both lists empty it is done
// again, since empty lists may simply not have been read yet.
void TFMembership::containerChanged()
{
    const int row = currentRow(GridContainers);
    const qint64 id = row < 0 ? 0 : MsContainers->value(row, m_kind.containerIdField).toLongLong();
    if (id == Selected_GID && MsOutside->rowCount() + MsInside->rowCount() > 0)
        return;
    Selected_GID = id;
    readParties();
}

// Fills both lists with the same bound values, the container id and those of the visibility
// condition. The condition is joined with AND, so outsideSql and insideSql must each end inside a
// WHERE clause, and neither may carry its own ORDER BY.
void TFMembership::readParties()
{
    if (Selected_GID == 0) {
        MsOutside->clear();
        MsInside->clear();
        updateButtons();
        return;
    }
    const QString visible =
        u" AND "_s + server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s, /*nullMeansAll=*/true);
    const engine::Params p = server::core::visibilityParams(CurrentUserCode, {{u"Container"_s, Selected_GID}});
    const QString order = u" ORDER BY G.Guy_Code"_s;
    TMSQuery q(ActiveYearConnection());
    MsOutside->setRows(gridkit::openPickerStatement(q, m_kind.outsideSql + visible + order, p));
    MsInside->setRows(gridkit::openPickerStatement(q, m_kind.insideSql + visible + order, p));
    // The party search stays as typed.
    if (!EdSearch->text().trimmed().isEmpty())
        MsOutside->setPatternFilter(u"G_Name"_s, EdSearch->text());
    // No party outside is selected after a read, only made current, so a plain add takes the first
    // row unless the user moves. The buttons are set last because the search filter may have
    // emptied the list.
    setCurrent(GridOutside, 0, false);
    setCurrent(GridInside, 0);
    updateButtons();
}

// The keyboard commands in eventFilter test these same enabled states, so this must run after each
// change of either list, including a change made by the party search.
void TFMembership::updateButtons()
{
    const bool outside = MsOutside->rowCount() > 0;
    const bool inside = MsInside->rowCount() > 0;
    BtnAdd->setEnabled(outside);
    BtnAddAll->setEnabled(outside);
    BtnRemove->setEnabled(inside);
    BtnRemoveAll->setEnabled(inside);
}

// Sends all codes in one call, as a one-column result set in the Guys parameter beside the
// container id and the user's code. Without a container or without codes it answers false and
// shows no message. A failed or refused call shows its text if it has one.
bool TFMembership::change(const QString& procedure, const Refusals<>& refusals, const QStringList& codes)
{
    if (Selected_GID == 0 || codes.isEmpty())
        return false;
    engine::ResultSet list;
    list.columns << u"Guy_Code"_s;
    for (const QString& c : codes)
        list.rows << engine::Row{c};
    // Many parties take a moment: the user sees that the program is at work.
    std::unique_ptr<QProgressDialog> progress;
    // Exactly 500 codes go without a dialog, 501 bring it up. The range 0 to 0 gives a busy bar
    // without a percentage, and the null button text leaves out the cancel button, since the call
    // cannot be stopped halfway.
    if (codes.size() > 500) {
        progress = std::make_unique<QProgressDialog>(u"در حال انجام عمليات ..."_s, QString(), 0, 0, this);
        TitleAfterOwner(*progress, this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->show();
        // CallServer blocks the event loop, so the dialog must be painted before it starts. User
        // input is held back here so that a click or key cannot start a second change in between.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const auto outcome = CallServer({objectName(),
                                     procedure,
                                     {{m_kind.containerParam, Selected_GID},
                                      {u"Guys"_s, QVariant::fromValue(list)},
                                      {u"User_Code"_s, CurrentUserCode.toInt()}}},
                                    refusals);
    // The progress window is modal and goes away before a message is shown, so that the two do not
    // stand over each other.
    progress.reset();
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    return outcome.succeeded();
}

// With two or more rows selected, all of them are added; with fewer, the current row is taken, so
// the command works without any selection. Three selected rows send three codes and show
// addedMany, otherwise one code is sent and addedOne is shown. The lists are read again even after
// a failure, as another user may have changed them.
bool TFMembership::addClick()
{
    QStringList codes;
    const QModelIndexList selected = GridOutside->selectionModel()->selectedRows();
    for (const QModelIndex& i : selected)
        codes << MsOutside->value(i.row(), u"Guy_Code"_s).toString().trimmed();
    const bool many = codes.size() > 1;
    if (!many) {
        const int row = currentRow(GridOutside);
        if (row < 0)
            return false;
        codes = {MsOutside->value(row, u"Guy_Code"_s).toString().trimmed()};
    }
    const bool ok = change(m_kind.addProcedure, m_kind.addRefusals, codes);
    if (ok) {
        GridOutside->clearSelection();
        const QString text = many ? m_kind.addedMany : m_kind.addedOne;
        if (!text.isEmpty())
            ShowInfoMessage(text);
    }
    readParties();
    return ok;
}

// Reads twice: first so that the codes sent are fresh, then to show the result. If the search
// leaves 3 of 40 parties in the list, 3 codes are sent. An empty list makes change answer false,
// and then no message of success appears.
bool TFMembership::addAllClick()
{
    // The list as it is now on the server, narrowed by the party search as the user sees it.
    readParties();
    const bool ok = change(m_kind.addProcedure, m_kind.addRefusals, codesOf(MsOutside));
    if (ok)
        ShowInfoMessage(m_kind.addedAll);
    readParties();
    return ok;
}

// The list of members allows one selected row, so the current row alone decides which party leaves
// the container.
bool TFMembership::removeClick()
{
    const int row = currentRow(GridInside);
    if (row < 0)
        return false;
    const bool ok = change(m_kind.removeProcedure, m_kind.removeRefusals,
                           {MsInside->value(row, u"Guy_Code"_s).toString().trimmed()});
    if (ok && !m_kind.removedOne.isEmpty())
        ShowInfoMessage(m_kind.removedOne);
    readParties();
    return ok;
}

// No search narrows the list of members, so all parties it holds are sent. Members outside the
// user's visibility are not in that list and their codes are not sent.
bool TFMembership::removeAllClick()
{
    readParties();
    const bool ok = change(m_kind.removeProcedure, m_kind.removeRefusals, codesOf(MsInside));
    if (ok)
        ShowInfoMessage(m_kind.removedAll);
    readParties();
    return ok;
}

// Only a whole number is accepted: "12" is looked up, "12a" gives the not-found message like an
// unknown id. On success the box is emptied and the grid takes the focus; on failure the text is
// selected, so the next typing replaces it.
bool TFMembership::findByCode()
{
    bool number = false;
    const qint64 id = EdCode->text().trimmed().toLongLong(&number);
    if (number && locateContainer(id)) {
        GridContainers->setFocus();
        EdCode->clear();
        return true;
    }
    ShowInfoMessage(m_kind.codeNotFound);
    EdCode->selectAll();
    return false;
}

// Finds the first container whose name starts with the typed text, ignoring case: with "Arak",
// "Tabriz" and "Tehran" loaded, "te" stops at "Tehran". While typing, enter is false and a miss
// stays silent. With Enter a miss shows a message, an empty box counting as a miss, and a hit
// moves the focus to the grid.
bool TFMembership::findByName(bool enter)
{
    const QString text = EdName->text().trimmed();
    int found = -1;
    for (int r = 0; r < MsContainers->rowCount() && found < 0 && !text.isEmpty(); ++r)
        if (MsContainers->value(r, m_kind.containerNameField).toString().startsWith(text, Qt::CaseInsensitive))
            found = r;
    if (found >= 0)
        setCurrent(GridContainers, found);
    if (!enter)
        return found >= 0;
    if (found < 0) {
        ShowInfoMessage(m_kind.nameNotFound);
        return false;
    }
    GridContainers->setFocus();
    EdName->clear();
    return true;
}

// A typed name becomes the new filter. An empty name box lifts an existing filter, but only if the
// code box is empty too; with a code typed there, nothing happens.
void TFMembership::filterContainers()
{
    const QString text = EdName->text().trimmed();
    if (!text.isEmpty()) {
        FilterStr = text;
        readContainers();
    } else if (EdCode->text().trimmed().isEmpty() && !FilterStr.isEmpty()) {
        FilterStr.clear();
        readContainers();
    }
}

void TFMembership::removeFilter()
{
    FilterStr.clear();
    EdName->clear();
    readContainers();
    EdName->setFocus();
}

// Works on the rows already loaded, without asking the server. The former selection is dropped, so
// parties selected before the search are not added by mistake afterwards, and the buttons follow
// because the search may leave no rows.
void TFMembership::partySearch(const QString& text)
{
    MsOutside->setPatternFilter(u"G_Name"_s, text);
    setCurrent(GridOutside, 0, false);
    updateButtons();
}

QStringList TFMembership::outsideCodes() const
{
    return codesOf(MsOutside);
}

QStringList TFMembership::insideCodes() const
{
    return codesOf(MsInside);
}

// Replaces the selection with the given codes; a code not in the list is passed over. Each row is
// added to the selection with Select, and the current row stays where it was.
void TFMembership::selectOutside(const QStringList& codes)
{
    GridOutside->clearSelection();
    for (const QString& c : codes) {
        const int row = MsOutside->findRow(u"Guy_Code"_s, c);
        if (row >= 0)
            GridOutside->selectionModel()->select(MsOutside->index(row, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Gives the keys a meaning that depends on the widget with the focus. Answering true ends the
// key's handling, which matters for Enter: a QDialog would otherwise press its default button.
// Keys not taken here go on as usual.
bool TFMembership::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool keypad = k->modifiers().testFlag(Qt::KeypadModifier);
    const bool ctrl = k->modifiers().testFlag(Qt::ControlModifier);
    if (watched == EdCode) {
        if (enter) {
            findByCode();
            return true;
        }
        if (key == Qt::Key_Down) {
            GridContainers->setFocus();
            return true;
        }
    } else if (watched == EdName) {
        if (enter) {
            findByName(true);
            return true;
        }
        if (key == Qt::Key_F6) {
            filterContainers();
            return true;
        }
        if (key == Qt::Key_Delete) {
            removeFilter();
            return true;
        }
        if (key == Qt::Key_Down) {
            GridContainers->setFocus();
            return true;
        }
    } else if (watched == EdSearch) {
        if (enter || key == Qt::Key_Down) {
            GridOutside->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            // clear fires textChanged, so partySearch runs and the full list returns without a
            // further call.
            EdSearch->clear();
            return true;
        }
    } else if (watched == GridContainers && enter) {
        GridOutside->setFocus();
        return true;
    } else if (watched == GridOutside) {
        if (keypad && key == Qt::Key_Plus) {
            if (ctrl) {
                // Ctrl with "+": what is selected first, then every party the list still shows.
                if (BtnAdd->isEnabled())
                    addClick();
                // addClick has read the lists again and set the buttons by now, so this tests the
                // new state: if the selected parties were the last ones, the second step is
                // skipped.
                if (BtnAddAll->isEnabled())
                    addAllClick();
            } else if (BtnAdd->isEnabled()) {
                addClick();
            }
            return true;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            GridInside->setFocus();
            return true;
        }
    } else if (watched == GridInside) {
        // Mirrors the plus key, on the numeric keypad only: minus removes the current member, and
        // with Ctrl the remaining members follow if any are left after that.
        if (keypad && key == Qt::Key_Minus) {
            if (BtnRemove->isEnabled())
                removeClick();
            if (ctrl && BtnRemoveAll->isEnabled())
                removeAllClick();
            return true;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            GridOutside->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace parties
