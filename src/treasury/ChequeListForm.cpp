/*
 * Runs a form on which the user lists cheques, gives some of them an action and issues those
 * changes together as one document. RunRange and ResetStatusChangeDocument fill ChequeListModel; a
 * choice in its drop-down cell travels through setData and the queued actionPicked signal to
 * ActionChanged, and pickAction records a choice in m_document or removes it. The model holds what
 * the grid shows, while the count, the sum and the issue come from m_document. After construction
 * finishLayout must run before the form is used, and a successful issue starts a fresh document.
 */
#include "ChequeListForm.h"

#include "ChequeQueries.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormVoucher.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

namespace
{

// The action column's drop-down over the lookup of the list shown.
class ChequeActionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Each item carries the action's number as its data; the other two methods work with that
    // number and not with the caption or the position.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        auto* box = new QComboBox(parent);
        // The cast needs the grid to sit directly on a ChequeListModel; with a proxy model in
        // between, index.model() would be another type.
        const auto* model = static_cast<const ChequeListModel*>(index.model());
        for (const auto& [value, caption] : model->actions())
            box->addItem(caption, value);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        // findData gives -1 for an action that is not in the lookup, and the box then shows no
        // selection.
        box->setCurrentIndex(box->findData(index.data(Qt::EditRole)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentData(), Qt::EditRole);
    }
};

} // namespace

// Keeps the delegate class local to this file while letting other code put it on a grid; the
// parent owns the result.
QStyledItemDelegate* NewChequeActionDelegate(QObject* parent)
{
    return new ChequeActionDelegate(parent);
}

ChequeListModel::ChequeListModel(QObject* parent) : QAbstractTableModel(parent) {}

// Replaces the list and forgets every choice: actions go back to 0 and names to blank. The choices
// are sized from m_rows and not from rows, which has been moved from by then.
void ChequeListModel::setRows(engine::ResultSet rows, QVector<Column> columns,
                              QVector<QPair<int, QString>> lookup)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_actions = QVector<int>(m_rows.rowCount(), 0);
    m_names = QVector<QString>(m_rows.rowCount());
    m_columns = std::move(columns);
    m_lookup = std::move(lookup);
    m_actionColumn = kActionColumn;
    // The first column without a field becomes the action column, and the one right after it shows
    // the name. With the fields "Ch_No", "", "" the action column is 1 and the name column 2;
    // kActionColumn applies only when every column has a field.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field.isEmpty()) {
            m_actionColumn = c;
            break;
        }
    endResetModel();
}

// An unknown field or a row out of range gives an invalid QVariant, which callers then read as
// empty text or 0.
QVariant ChequeListModel::value(int row, const QString& field) const
{
    const int c = m_rows.columnIndex(field);
    return row >= 0 && row < m_rows.rowCount() && c >= 0 ? m_rows.rows[row][c] : QVariant();
}

// Writes a choice without emitting actionPicked, unlike setData, so the form can put its result
// back into the grid without starting the action again.
void ChequeListModel::setChoice(int row, int action, const QString& name)
{
    if (row < 0 || row >= m_actions.size())
        return;
    m_actions[row] = action;
    m_names[row] = name;
    emit dataChanged(index(row, m_actionColumn), index(row, m_actionColumn + 1));
}

QString ChequeListModel::actionCaption(int action) const
{
    for (const auto& [value, caption] : m_lookup)
        if (value == action)
            return caption;
    return QString();
}

// Returns the first row whose text equals the value once both are trimmed, or -1. An unknown field
// never enters the loop, because c is negative.
int ChequeListModel::findRow(const QString& field, const QVariant& value) const
{
    const int c = m_rows.columnIndex(field);
    for (int r = 0; c >= 0 && r < m_rows.rowCount(); ++r)
        if (m_rows.rows[r][c].toString().trimmed() == value.toString().trimmed())
            return r;
    return -1;
}

int ChequeListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int ChequeListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ChequeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int row = index.row();
    // The action and name columns are answered before a field is looked up, since their content
    // lives in m_actions and m_names and not in the result set. The drop-down gets the number
    // through EditRole, while the cell shows its caption.
    if (index.column() == m_actionColumn)
        return role == Qt::EditRole ? QVariant(m_actions.value(row))
                                    : QVariant(actionCaption(m_actions.value(row)));
    if (index.column() == m_actionColumn + 1)
        return m_names.value(row);
    const QString& field = m_columns[index.column()].field;
    const QVariant v = value(row, field);
    // Formatting applies to the display text; EditRole and value() keep the raw number.
    if (field == u"Ch_Price"_s && role == Qt::DisplayRole)
        return Currency::fromRaw(v.toLongLong()).toString(0, true);
    return v;
}

bool ChequeListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != m_actionColumn || role != Qt::EditRole)
        return false;
    const int action = value.toInt();
    // Stopping on an unchanged action keeps a drop-down that was merely opened and closed from
    // starting the action again. After a real change the old name stays in its column until
    // setChoice replaces it.
    if (action == m_actions.value(index.row()))
        return false;
    m_actions[index.row()] = action;
    emit dataChanged(index, index);
    emit actionPicked(index.row(), action);
    return true;
}

Qt::ItemFlags ChequeListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The form's grid uses AllEditTriggers, so it is this flag that limits editing to the
    // drop-down column.
    if (index.column() == m_actionColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ChequeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return {};
    return m_columns[section].caption;
}

// Finds the next row whose field contains the text. newSearch belongs to the caller and carries
// the state between calls: a hit clears it, so after a hit on row 4 the next call starts at row 5,
// and a miss sets it, so the call after that starts at the top again. A continued search follows
// the grid's current row, so moving the selection moves the search too.
bool SearchChequeRows(ChequeListModel& list, QTableView& grid, QLineEdit& box, bool byNumber, bool& newSearch)
{
    if (list.rowCount() == 0) {
        ShowInfoMessage(
            u"هيچ موردي براي جستجو وجود ندارد\r\nدر ابتدا با استفاده از کليد \"اجراي محدوده\" ،چکهاي خود را انتخاب نماييد"_s);
        return false;
    }
    const QString field = byNumber ? u"Ch_No"_s : u"Ch_UserCode"_s;
    const QString text = box.text().trimmed();
    const int start = newSearch ? 0 : grid.currentIndex().row() + 1;
    for (int r = qMax(start, 0); r < list.rowCount(); ++r)
        if (list.value(r, field).toString().contains(text, Qt::CaseSensitive)) {
            grid.selectionModel()->setCurrentIndex(list.index(r, 0), QItemSelectionModel::ClearAndSelect |
                                                                         QItemSelectionModel::Rows);
            grid.setFocus();
            newSearch = false;
            return true;
        }
    // Remembered before the reset below, because the message differs between no match at all and
    // no further match.
    const bool first = newSearch;
    newSearch = true;
    if (byNumber)
        ShowInfoMessage(first ? u"شماره مورد نظر يافت نشد"_s : u"شماره مورد نظر ديگر يافت نشد"_s);
    else
        ShowInfoMessage(first ? u"پشت نمره مورد نظر يافت نشد"_s : u"پشت نمره مورد نظر ديگر يافت نشد"_s);
    box.selectAll();
    return false;
}

// Fills note, ok and cancel for the caller; the dialog owns the widgets. confirm is copied into
// both connections, so whatever it captures by reference must live as long as the dialog.
void AddChequeActionFoot(QDialog* dialog, QVBoxLayout* layout, QLineEdit*& note, QPushButton*& ok,
                         QPushButton*& cancel, const std::function<void()>& confirm)
{
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(new QLabel(u"شرح در سند:"_s, dialog));
    note = new QLineEdit(dialog);
    noteRow->addWidget(note);
    layout->addLayout(noteRow);
    QObject::connect(note, &QLineEdit::returnPressed, dialog, confirm);
    auto* buttons = new QHBoxLayout;
    ok = new QPushButton(u"تاييد"_s, dialog);
    cancel = new QPushButton(u"انصراف"_s, dialog);
    // An auto-default button can be pressed by the dialog on Enter, which would run confirm a
    // second time after the note's returnPressed.
    ok->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, dialog, confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(MrCancel); });
}

// Gives the account code and then the name, or two empty strings. The available flag lets the
// caller tell a picker that was not available from a pick that was cancelled or came back empty.
std::pair<QString, QString> PickChequeGiver(QWidget* owner, bool& available)
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = chequeHeadingOf(u"Acc_Bestan"_s);
    request.PartyKindFilter = PKF_All;
    request.owner = owner;
    if (FDM1 && FDM1->TOptions && FDM1->TOptions->active())
        FDM1->TOptions->refresh();
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    available = answer.available;
    if (!answer.available || answer.modalResult != CPR_OK)
        return {};
    if (!answer.chosen()) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        return {};
    }
    return {answer.Selected_TH.TH_Dem_AccCode, answer.Selected_TH.TH_Name};
}

// m_document is built from m_settings and not from the parameter, which has been moved from by
// then; m_settings must therefore be declared before it. The run button is created here but put in
// no row, and the list has no columns, until finishLayout.
ChequeListForm::ChequeListForm(ChequeListFormSettings settings, QWidget* parent)
    : QWidget(parent), m_settings(std::move(settings)), m_document(m_settings.document)
{
    setObjectName(m_settings.name);
    setWindowTitle(m_settings.caption);
    // An accepted close destroys the form, so nothing may go on using a plain pointer to it after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    FormLayout = new QVBoxLayout(this);
    TopRow = new QHBoxLayout;
    FormLayout->addLayout(TopRow);

    RangeRow = new QHBoxLayout;
    if (!m_settings.rangeHeading.isEmpty())
        RangeRow->addWidget(new QLabel(m_settings.rangeHeading, this));
    RangeRow->addWidget(new QLabel(m_settings.fromCaption, this));
    EdFromDate = new QLineEdit(m_settings.datePreset, this);
    RangeRow->addWidget(EdFromDate);
    RangeRow->addWidget(new QLabel(m_settings.toCaption, this));
    EdToDate = new QLineEdit(m_settings.datePreset, this);
    RangeRow->addWidget(EdToDate);
    for (QLineEdit* date : {EdFromDate, EdToDate}) {
        date->setLayoutDirection(Qt::LeftToRight);
        // Sized by a full date in the current font: a text 70 pixels wide gives a minimum of 86
        // and a maximum of 110.
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 16);
        date->setMaximumWidth(date->minimumWidth() + 24);
    }
    BtRun = new QPushButton(u"اجراي محدوده  "_s, this);
    connect(BtRun, &QPushButton::clicked, this, [this] { RunRange(); });
    connect(EdFromDate, &QLineEdit::returnPressed, EdToDate, qOverload<>(&QWidget::setFocus));
    connect(EdToDate, &QLineEdit::returnPressed, BtRun, qOverload<>(&QWidget::setFocus));
    FormLayout->addLayout(RangeRow);
    FilterRow = new QHBoxLayout;
    FormLayout->addLayout(FilterRow);

    ListPage = new QWidget(this);
    auto* listLayout = new QVBoxLayout(ListPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    SearchRow = new QHBoxLayout;
    SearchRow->addWidget(new QLabel(m_settings.searchCaption, ListPage));
    EdSearch = new QLineEdit(ListPage);
    EdSearch->setLayoutDirection(Qt::LeftToRight);
    SearchRow->addWidget(EdSearch);
    listLayout->addLayout(SearchRow);

    List = new ChequeListModel(this);
    Grid = new QTableView(ListPage);
    Grid->setModel(List);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setWordWrap(false);
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* storeLayout = new QAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, Grid);
    // finishLayout restores the layout under the same two names; changing them on one side alone
    // would lose the stored layout.
    connect(storeLayout, &QAction::triggered, this,
            [this] { gridkit::storeGridLayout(*Grid, m_settings.name, u"Grid"_s); });
    Grid->addAction(storeLayout);
    listLayout->addWidget(Grid);
    FormLayout->addWidget(ListPage);
    // Queued: the dialog of the action runs after the grid has committed its edit.
    connect(List, &ChequeListModel::actionPicked, this, &ChequeListForm::ActionChanged, Qt::QueuedConnection);

    auto* foot = new QGridLayout;
    int column = 0;
    if (m_settings.registrationDate) {
        foot->addWidget(new QLabel(u" تاريخ ثبت:"_s, this), 0, column++);
        EdSabtDate = new QLineEdit(this);
        EdSabtDate->setLayoutDirection(Qt::LeftToRight);
        EdSabtDate->setMaximumWidth(EdSabtDate->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 24);
        foot->addWidget(EdSabtDate, 0, column++);
    }
    foot->addWidget(new QLabel(u"توضيحــات :"_s, this), 0, column++);
    EdDesc = new QLineEdit(this);
    EdDesc->setMaxLength(250);
    // The box takes what remains of six columns: with a registration date it starts at column 3
    // and spans 3, without one it starts at 1 and spans 5.
    foot->addWidget(EdDesc, 0, column, 1, 6 - column);
    foot->setColumnStretch(5, 1);
    foot->addWidget(new QLabel(u"سري تغيير حالت چک :"_s, this), 1, 0);
    LbTmpId = new QLabel(this);
    foot->addWidget(LbTmpId, 1, 1);
    foot->addWidget(new QLabel(u"تعداد چکهاي انتخاي شده :"_s, this), 1, 2);
    LbCount = new QLabel(this);
    foot->addWidget(LbCount, 1, 3);
    foot->addWidget(new QLabel(u"مبلغ چکهاي انتخاب شده :"_s, this), 1, 4);
    LbSum = new QLabel(this);
    foot->addWidget(LbSum, 1, 5);
    auto* issueButton = new QToolButton(this);
    // The key named in the caption is plain text here; keyPressEvent does the work for Ctrl+S.
    issueButton->setText(u"صدور تغييرات  Ctrl+S"_s);
    issueButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(issueButton);
    menu->addAction(u"صدور تغييرات در سند مورد نظر"_s, QKeySequence(u"Ctrl+Shift+S"_s), this,
                    &ChequeListForm::IssueIntoVoucherClick);
    issueButton->setMenu(menu);
    connect(issueButton, &QToolButton::clicked, this, [this] { IssueClick(); });
    foot->addWidget(issueButton, 2, 0, 1, 2);
    auto* printButton = new QPushButton(u"صدور تغييرات با چاپ  Ctrl+P"_s, this);
    connect(printButton, &QPushButton::clicked, this, &ChequeListForm::IssuePrintClick);
    foot->addWidget(printButton, 2, 2, 1, 2);
    BtBack = new QPushButton(u"بازگشت  Esc"_s, this);
    connect(BtBack, &QPushButton::clicked, this, &QWidget::close);
    foot->addWidget(BtBack, 2, 4, 1, 2);
    FormLayout->addLayout(foot);

    connect(EdSearch, &QLineEdit::returnPressed, this, [this] {
        if (EdSearch->text().trimmed().isEmpty())
            Grid->setFocus();
        else
            SearchEnter();
    });
}

// Covers a form that is destroyed without a close event. After an accepted close Drop has already
// run in closeEvent, so it must tolerate a second call.
ChequeListForm::~ChequeListForm()
{
    m_document.Drop();
}

// To be called once, after the filter controls have been added to their rows: the run button and
// the stretches go behind whatever is there by then.
void ChequeListForm::finishLayout()
{
    RangeRow->addWidget(BtRun);
    RangeRow->addStretch();
    FilterRow->addStretch();
    SearchRow->addStretch();
    // This empty list sets the action column, which the next line reads. The delegate is not moved
    // later, so listColumns() has to keep the action column in the same place on later reads.
    List->setRows({}, listColumns(), listActions());
    Grid->setItemDelegateForColumn(List->actionColumn(), NewChequeActionDelegate(Grid));
    gridkit::applyCurrentGridStyle(*this); // every caption whole before the stored layout
    gridkit::restoreGridLayout(*Grid, m_settings.name, u"Grid"_s);
    ResetStatusChangeDocument();
    EdSearch->setFocus();
}

QString ChequeListForm::fromDate() const
{
    return EdFromDate->text();
}

void ChequeListForm::setFromDate(const QString& text)
{
    EdFromDate->setText(text);
}

QString ChequeListForm::toDate() const
{
    return EdToDate->text();
}

void ChequeListForm::setToDate(const QString& text)
{
    EdToDate->setText(text);
}

// With the date box the text goes out as typed; without it the form registers under today's date.
QString ChequeListForm::registrationDate() const
{
    return EdSabtDate ? EdSabtDate->text() : DateToSolarStr(QDate::currentDate());
}

// Runs when the form is finished and after each successful issue. Reading the list again clears
// the choices in the grid, and Start follows so that grid and document begin together. The id is
// taken after Start because it is the new document's id that the label has to show.
void ChequeListForm::ResetStatusChangeDocument()
{
    EdSearch->clear();
    if (EdSabtDate)
        EdSabtDate->setText(DateToSolarStr(QDate::currentDate()));
    openList();
    m_document.Start();
    ID_TmsCsc = m_document.id();
    LbTmpId->setText(QString::number(ID_TmsCsc));
    showTotals();
}

void ChequeListForm::openList()
{
    List->setRows(readList(), listColumns(), listActions());
}

// Appends to a WHERE clause that already has a condition. Both ends are inclusive: the same date
// in both boxes covers that day from 00:00:00 to 23:59:59. A blank or invalid date leaves its side
// open.
void ChequeListForm::addDueDateRange(QString& sql, engine::Params& params, const QString& column) const
{
    const auto day = [](const QString& solar, bool end) {
        return QDateTime(SolarStrToDate(solar).date(), end ? QTime(23, 59, 59) : QTime(0, 0))
            .toString(u"yyyy-MM-dd HH:mm:ss"_s);
    };
    // The column is the program's own ("C.Ch_Date"); the dates are bound.
    if (IsValidSolarDate(EdFromDate->text().trimmed())) {
        sql += u" AND "_s + column + u" >= :FromDate"_s;
        params.insert(u"FromDate"_s, day(EdFromDate->text().trimmed(), false));
    }
    if (IsValidSolarDate(EdToDate->text().trimmed())) {
        sql += u" AND "_s + column + u" <= :ToDate"_s;
        params.insert(u"ToDate"_s, day(EdToDate->text().trimmed(), true));
    }
}

// This part of the form is optional: LbParty and EdAmount are created here, which is why
// ChooseParty and addPartyAndAmount test them before use.
void ChequeListForm::addPartyFilter(QBoxLayout* row, ChequePartyFilter filter)
{
    m_partyFilter = std::move(filter);
    PartyGroup = new QWidget(this);
    auto* party = new QHBoxLayout(PartyGroup);
    party->setContentsMargins(0, 0, 0, 0);
    party->addWidget(new QLabel(m_partyFilter.caption, PartyGroup));
    LbParty = new QLabel(PartyGroup);
    LbParty->setMinimumWidth(LbParty->fontMetrics().horizontalAdvance(u"0"_s) * 24);
    party->addWidget(LbParty);
    auto* pick = new QPushButton(u"..."_s, PartyGroup);
    party->addWidget(pick);
    connect(pick, &QPushButton::clicked, this, &ChequeListForm::ChooseParty);
    party->addWidget(new QLabel(u"به مبلغ :"_s, PartyGroup));
    EdAmount = new QLineEdit(PartyGroup);
    EdAmount->setMinimumWidth(EdAmount->fontMetrics().horizontalAdvance(u"0"_s) * 16);
    party->addWidget(EdAmount);
    connect(EdAmount, &QLineEdit::returnPressed, this, [this] { RunRange(); });
    row->addWidget(PartyGroup);
}

void ChequeListForm::addPartyAndAmount(QString& sql, engine::Params& params, const QString& partyColumn,
                                       const QString& amountColumn) const
{
    // The columns are the program's own; the values are bound. The party's name and code go together.
    if (!CodeHesab.isEmpty()) {
        sql += u" AND "_s + partyColumn + u" = :Party"_s;
        params.insert(u"Party"_s, CodeHesab);
    }
    const auto amount = EdAmount ? Currency::parse(EdAmount->text().trimmed()) : std::nullopt;
    // Text that parses to nothing or to zero sets no filter. The raw form is bound, just as
    // ChequeListModel::data reads Ch_Price through fromRaw.
    if (amount && !amount->isZero()) {
        sql += u" AND "_s + amountColumn + u" = :Amount"_s;
        params.insert(u"Amount"_s, amount->raw());
    }
}

void ChequeListForm::ChooseParty()
{
    if (!LbParty)
        return;
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = chequeHeadingOf(m_partyFilter.heading);
    request.PartyKindFilter = m_partyFilter.kinds;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    // An unavailable picker leaves the previous party in force. Past this point the old party is
    // gone, even when the user cancels, and the list follows at the next run.
    if (!answer.available)
        return;
    CodeHesab.clear();
    LbParty->clear();
    if (answer.modalResult != CPR_OK)
        return;
    if (!answer.chosen()) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        return;
    }
    CodeHesab = answer.Selected_TH.TH_Dem_AccCode;
    LbParty->setText(answer.Selected_TH.TH_Name);
    RunRange();
}

// Turns the action picked in a row into a line of m_document. For a non-zero action ask collects
// the details; when it returns nullopt the pick is handled like action 0, so the cheque leaves the
// document and the row goes back to no action and no name. The signal behind a pick is queued, so
// the row is checked against the list as it is now.
void ChequeListForm::pickAction(int row, int action,
                                const std::function<std::optional<TCSCFormValue>(qint64)>& ask)
{
    if (row < 0 || row >= List->rowCount())
        return;
    const qint64 cheque = List->value(row, u"Ch_AutoId"_s).toLongLong();
    const std::optional<TCSCFormValue> answer = action == 0 ? std::nullopt : ask(cheque);
    if (answer) {
        // A refused line keeps what the user picked visible; the totals show only recorded lines.
        List->setChoice(row, action, answer->NameDest);
        m_document.AddChequeToDocument(answer->NewCheqeStatus, answer->DestAccCode, answer->NoteInSanad,
                                       cheque);
    } else {
        m_document.RemoveChequeFromDocument(cheque);
        List->setChoice(row, 0, QString());
    }
    showTotals();
    EdSearch->setFocus();
}

void ChequeListForm::goToRow(int row)
{
    if (row < 0 || row >= List->rowCount())
        return;
    Grid->selectionModel()->setCurrentIndex(List->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ChequeListForm::showTotals()
{
    LbCount->setText(QString::number(m_document.items()));
    LbSum->setText(m_document.sumPrice().toString(0, true));
}

// A new range replaces the rows and their choices, so m_document is asked first; when it declines,
// the list stays as it is. The totals are refreshed in both cases, in case the question changed
// the document.
void ChequeListForm::RunRange()
{
    if (!m_document.ConfirmNewRange()) {
        showTotals();
        return;
    }
    showTotals();
    openList();
    if (!EdSearch->text().trimmed().isEmpty())
        LocateNumber();
}

// Matches the whole cheque number, unlike SearchChequeRows, which accepts a part of it. Success
// clears the box, so the next RunRange does not look for the same number again; failure keeps the
// text and selects it for retyping.
bool ChequeListForm::LocateNumber()
{
    const QString wanted = EdSearch->text().trimmed();
    const int row = wanted.isEmpty() ? -1 : List->findRow(u"Ch_No"_s, wanted);
    if (row < 0) {
        ShowInfoMessage(u"چکي با شماره مورد نظر يافت نشد"_s);
        EdSearch->setFocus();
        EdSearch->selectAll();
        return false;
    }
    EdSearch->clear();
    goToRow(row);
    Grid->setFocus();
    return true;
}

// Date on a form without the date box, and values other than Date and Back, leave the focus where
// it is.
void ChequeListForm::focusAfter(StatusChangeFocus focus)
{
    if (focus == StatusChangeFocus::Date && EdSabtDate)
        EdSabtDate->setFocus();
    else if (focus == StatusChangeFocus::Back)
        BtBack->setFocus();
}

// Common end of the three issue commands. The description is cleared and a new document started
// only on success, so a refusal keeps the typed description for another try.
bool ChequeListForm::issue(bool print, qint64 voucher, bool keepRow)
{
    // Read before the reset, which rebuilds the model and drops the current index.
    const int current = Grid->currentIndex().row();
    const auto issued =
        m_document.IssueStatusChange(print, voucher, registrationDate(), EdDesc->text(), listKind());
    if (!issued.issued) {
        issueRefused(issued);
        focusAfter(m_document.focus());
        showTotals();
        return false;
    }
    EdDesc->clear();
    ResetStatusChangeDocument();
    // The new list may be shorter: with 6 rows left, row 9 becomes row 5, and no current row (-1)
    // becomes row 0.
    if (keepRow && List->rowCount() > 0)
        goToRow(qMin(qMax(current, 0), List->rowCount() - 1));
    return true;
}

void ChequeListForm::IssueClick()
{
    // Some registration date texts ask for a chosen voucher; those go through the voucher dialog
    // instead of being issued with voucher 0.
    if (EdSabtDate && ChequeStatusDocument::WantsChosenVoucher(EdSabtDate->text())) {
        IssueIntoVoucherClick();
        return;
    }
    issue(false, 0, true);
}

void ChequeListForm::IssuePrintClick()
{
    issue(true, 0, false);
}

void ChequeListForm::IssueIntoVoucherClick()
{
    // Checked before the dialog, so that the user does not choose a voucher for an issue that
    // would be refused anyway.
    if (!m_document.ValidateStatusChangeIssue(registrationDate())) {
        focusAfter(m_document.focus());
        return;
    }
    TFShareForm form(&ActiveYearConnection(), this);
    form.setWindowTitle(u"انتخاب شماره سند"_s);
    // The page belongs to form, so its number has to be read while form is still in scope.
    auto& page = form.selectPage<Tb_GetSanadNumber>();
    if (form.showModal() != MrShareAccept)
        return;
    issue(false, page.CxNuSanad->number(), true);
}

bool ChequeListForm::CloseQuery()
{
    return m_document.CanClose();
}

// Esc, the back button and the window's own close button all end here. A refusal keeps both form
// and document; otherwise the document is dropped before Qt deletes the form.
void ChequeListForm::closeEvent(QCloseEvent* event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    m_document.Drop();
    event->accept();
}

// Above stretchWidth the columns share the whole width and cannot be dragged; at or below it they
// have widths of their own, which the user can change.
void ChequeListForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Grid->horizontalHeader()->setSectionResizeMode(
        width() > m_settings.stretchWidth ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void ChequeListForm::keyPressEvent(QKeyEvent* event)
{
    // formKey goes first and can take any key away from the shortcuts below.
    if (formKey(event))
        return;
    const auto mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_S:
        if ((mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier))
            return IssueIntoVoucherClick();
        // Shift has to be tested before Ctrl alone, otherwise Ctrl+Shift+S would match the Ctrl
        // branch and issue without the voucher dialog.
        if (mods & Qt::ShiftModifier)
            return IssueIntoVoucherClick();
        if (mods & Qt::ControlModifier)
            return IssueClick();
        break;
    case Qt::Key_P:
        if (mods & Qt::ControlModifier)
            return IssuePrintClick();
        break;
    case Qt::Key_F:
        if (mods & Qt::ControlModifier)
            return RunRange();
        break;
    case Qt::Key_F5:
        EdSearch->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace treasury
