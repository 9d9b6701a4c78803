/*
 * Runs the bank reconciliation screen: it lists the ledger lines of one bank account, lets the
 * user mark lines as reconciled under a temporary server header, and then issues those marks for
 * good. The constructor opens the header and keeps its id in m_tmpId, which the list, mark and
 * issue calls depend on. Choosing a bank or a mode leads through listLines into the BankVerifyRows
 * model. A cell edit travels the other way: the delegate hands it to the model, the model emits a
 * request, and the form settles it with the server before the cell changes. Totals are read back
 * from the header, and m_price decides whether anything is pending.
 */
#include "UBankVerify.h"

#include "UVerifyBank_NE.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "finreports/ReportFrame.h"
#include "server/core/Visibility.h"
#include "server/finreports/BankReconciliation.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

using namespace server::finreports;

// Serves both as the widget's object name and as the first field of each server call made here, so
// changing it changes both.
const QString kBankVerifyForm = u"FBankVerify"_s;
const QString kNoBankText = u"ابتدا بانک خود را انتخاب نماييد"_s;
const QString kBadDateText = u"لطفاً يک تاريخ صحيح وارد نماييد"_s;
const QString kLineSaveFailedText = u"خطا در ثبت حالت جديد براي رکورد انتخاب شده"_s;
const QString kLinesChangedText = u"برخي از انتخابهاي شما در شبکه دچار تغيير وضعيت شده اند "_s;
const QString kFutureDateText =
    u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s;
// The delegate and the model's display text share these two strings, so an open editor and a
// closed cell read the same.
const QString kNoStateText = u"بدون تغيير"_s;
const QString kReconcileText = u"رفع مغايرت شدن"_s;
// A caption's position is cast straight to DisplayMode when the user picks it, so the order here
// must follow the values of that enum.
const QStringList kModeCaptions{u"نمايش تمامي عمليات بانکي"_s, u"نمايش عمليات مغايرت گيري نشده"_s,
                                u"نمايش عمليات مغايرت گيري شده"_s};

// The form runs right to left, so date boxes are turned back to left to right to keep
// year/month/day in order. With a mask set, text() keeps the slashes even when no digit has been
// typed, so an unfilled box has to be caught by date validation and not by an empty-string test.
QLineEdit* rangeDateBox(QWidget* parent, const QString& name, const QString& mask)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setInputMask(mask);
    return box;
}

// The new-state editor: "بدون تغيير" (2) and "رفع مغايرت شدن" (1).
class NewStateDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Each entry carries its numeric state as item data, and setModelData passes on that number,
    // not the text. There is no entry for None, so an editor can't return a row to the untouched
    // state.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItem(kNoStateText, int(BankLineState::NoChange));
        box->addItem(kReconcileText, int(BankLineState::Reconcile));
        return box;
    }
    // An untouched row gives a null edit value, which matches no entry; the box then opens on the
    // first one, no change.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        const int at = box->findData(index.data(Qt::EditRole));
        box->setCurrentIndex(at < 0 ? 0 : at);
    }
    // The model doesn't store what it gets here. It turns the number into a request, and the cell
    // changes once the form has dealt with it.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentData(), Qt::EditRole);
    }
};

// Gives an invalid QDate for text that is no solar date, so callers can test isValid() instead of
// catching a bad conversion.
QDate solarDay(const QString& text)
{
    return IsValidSolarDate(text.trimmed()) ? SolarStrToDate(text.trimmed()).date() : QDate();
}

} // namespace

// ---- The rows ----------------------------------------------------------------------------------------

const QVector<BankVerifyRows::Column>& BankVerifyRows::columns()
{
    // The last number is the band: 0 for the marking columns, 1 for the system's entries, 2 for
    // the bank's. applyMode shows and hides columns by it. NewState has to stay first, because the
    // delegate is installed on column 0 and setState announces changes for column 0.
    static const QVector<Column> c{
        {u"NewState"_s, u"وضعيت جديد"_s, 0},   {u"Verified"_s, u"رفع مغايرت"_s, 0},
        {u"Nu_M_Sanad"_s, u"ش.سند"_s, 1},      {u"Note_Sanad"_s, u"شرح سند"_s, 1},
        {u"Fa_Type"_s, u"نوع"_s, 1},           {u"Price_Sanad"_s, u"مبلغ"_s, 1},
        {u"ShDate"_s, u"تاريخ موثر"_s, 1},     {u"AutoId"_s, u"AutoId"_s, 1},
        {u"Acc_Bank"_s, u"Acc_Bank"_s, 1},     {u"Sanad_RowID"_s, u"Sanad_RowID"_s, 1},
        {u"Type_Sanad"_s, u"Type_Sanad"_s, 1}, {u"Bank_Desc"_s, u"شرح"_s, 2},
        {u"Bank_Sanad_Nu"_s, u"ش.سند"_s, 2},   {u"Bank_ShDate"_s, u"تاريخ"_s, 2},
    };
    return c;
}

BankVerifyRows::BankVerifyRows(QObject* parent) : QAbstractTableModel(parent) {}

// Replaces the rows and throws away the marks held for the old ones. Columns are looked up by
// field name once, so the result set may return them in any order; a field it lacks gets -1 and
// shows as empty.
void BankVerifyRows::setRows(engine::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_index.clear();
    for (const Column& c : columns())
        m_index << m_rows.columnIndex(c.field);
    m_states.fill(BankLineState::None, m_rows.rowCount());
    // A row that arrives with 1 in NewState starts as marked, so a fresh list can bring back marks
    // known to the server. Any other value, null included, leaves the row at None, as does a
    // result without that column.
    const int state = m_rows.columnIndex(u"NewState"_s);
    for (int r = 0; r < m_rows.rowCount() && state >= 0; ++r)
        if (m_rows.rows[r].value(state).toInt() == 1)
            m_states[r] = BankLineState::Reconcile;
    endResetModel();
}

// Takes a row number of the loaded rows, not of the grid as filtered. A bad row or an unknown
// field gives a null value, which reads as 0 through toInt().
QVariant BankVerifyRows::value(int row, const QString& field) const
{
    const int c = m_rows.columnIndex(field);
    return row >= 0 && row < m_rows.rowCount() && c >= 0 ? m_rows.rows[row].value(c) : QVariant();
}

// Changes the displayed state and nothing else; no server call is made. Callers first record or
// remove the line on the server, then call this.
void BankVerifyRows::setState(int row, BankLineState state)
{
    if (row < 0 || row >= m_states.size())
        return;
    m_states[row] = state;
    emit dataChanged(index(row, 0), index(row, 0));
}

int BankVerifyRows::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so Qt expects 0 for a valid parent.
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int BankVerifyRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

QVariant BankVerifyRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.rowCount())
        return {};
    const Column& c = columns()[index.column()];
    // The new state comes from m_states and not from the result set, because it changes while the
    // rows stay as loaded.
    if (c.field == u"NewState") {
        const BankLineState s = m_states.value(index.row());
        if (role == Qt::EditRole)
            return s == BankLineState::None ? QVariant() : QVariant(int(s));
        if (role == Qt::DisplayRole)
            return s == BankLineState::Reconcile  ? kReconcileText
                   : s == BankLineState::NoChange ? kNoStateText
                                                  : QString();
        return {};
    }
    const int at = m_index.value(index.column(), -1);
    const QVariant v = at >= 0 ? m_rows.rows[index.row()].value(at) : QVariant();
    // Shown as a check box without text. flags() doesn't make it user-checkable, so a click can't
    // alter it.
    if (c.field == u"Verified") {
        if (role == Qt::CheckStateRole)
            return v.toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // The raw amount goes out under MoneyRole and the formatted text under DisplayRole, so code
    // that needs the number doesn't have to parse the text.
    if (c.field == u"Price_Sanad") {
        if (role == gridkit::MoneyRole)
            return v;
        if (role == Qt::DisplayRole)
            return ReportRows::wholeAmountText(v);
        return {};
    }
    return role == Qt::DisplayRole ? v : QVariant();
}

QVariant BankVerifyRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns().size())
        return columns()[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// NewState is the one editable column, and just while m_stateEditable is set. setData asks this
// method too, so both follow the same rule.
Qt::ItemFlags BankVerifyRows::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && columns()[index.column()].field == u"NewState" && m_stateEditable)
        f |= Qt::ItemIsEditable;
    return f;
}

// Returns true without storing anything. Picking "reconcile" on row 4 emits stateRequested(4, 1);
// the form's handler runs within that emit, dialog included, and sets the state itself. A null
// value is turned down, so it can't be read as state 0.
bool BankVerifyRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || value.isNull())
        return false;
    emit stateRequested(index.row(), value.toInt());
    return true;
}

// ---- The form ----------------------------------------------------------------------------------------

TFBankVerify::TFBankVerify(TMSConnection* connection, QWidget* owner)
    : QWidget(owner), m_connection(connection)
{
    setObjectName(kBankVerifyForm);
    setWindowTitle(u"عملیات رفع مغایرت بانکی"_s);
    // Closing destroys the form, so closeEvent is followed by the destructor; dropTmpHeader is
    // written to be called from both.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(760, 560);
    auto* root = new QVBoxLayout(this);

    auto* bankRow = new QHBoxLayout;
    LookupAccCode = new QComboBox(this);
    LookupAccCode->setObjectName(u"LookupAccCode"_s);
    LookupAccCode->setMinimumWidth(160);
    EdAccCode = new QLineEdit(this);
    EdAccCode->setReadOnly(true);
    EdAccCode->setLayoutDirection(Qt::LeftToRight);
    EdMandeh = new QLineEdit(this);
    EdMandeh->setReadOnly(true);
    LbTmpNumber = new QLabel(this);
    R_MOGH = new QComboBox(this);
    R_MOGH->setObjectName(u"R_MOGH"_s);
    R_MOGH->addItems(kModeCaptions);
    R_MOGH->setToolTip(u"انتخاب نوع نمايش"_s);
    bankRow->addWidget(new QLabel(u"نام بانک"_s, this));
    bankRow->addWidget(LookupAccCode);
    bankRow->addWidget(new QLabel(u"شماره حساب بانک :"_s, this));
    bankRow->addWidget(EdAccCode);
    bankRow->addWidget(new QLabel(u"مانده  :"_s, this));
    bankRow->addWidget(EdMandeh);
    bankRow->addWidget(new QLabel(u"شماره :"_s, this));
    bankRow->addWidget(LbTmpNumber);
    bankRow->addStretch();
    bankRow->addWidget(R_MOGH);
    root->addLayout(bankRow);

    auto* range = new QGroupBox(this);
    auto* rangeRows = new QVBoxLayout(range);
    auto* rangeRow = new QHBoxLayout;
    auto* rangeRow2 = new QHBoxLayout;
    rangeRows->addLayout(rangeRow);
    rangeRows->addLayout(rangeRow2);
    cxMaskEdit1 = rangeDateBox(range, u"cxMaskEdit1"_s, u"9999/99/99;_"_s);
    cxMaskEdit2 = rangeDateBox(range, u"cxMaskEdit2"_s, u"9999/99/99;_"_s);
    R_TYPE_Deposit = new QCheckBox(u"واريز به بانک"_s, range);
    R_TYPE_Withdrawal = new QCheckBox(u"برداشت از بانک"_s, range);
    EdPrice = new AmountEdit(range);
    EdNoteFilter = new QLineEdit(range);
    BtnFilter = new QToolButton(range);
    BtnFilter->setText(u"فيلتر"_s);
    BtnClearFilter = new QToolButton(range);
    BtnClearFilter->setText(u"حذف فيلتر"_s);
    BtnRun = new QPushButton(u"اجراي محدوده  F5"_s, range);
    rangeRow->addWidget(new QLabel(u"از تاريخ :"_s, range));
    rangeRow->addWidget(cxMaskEdit1);
    rangeRow->addWidget(new QLabel(u"تا تاريخ :"_s, range));
    rangeRow->addWidget(cxMaskEdit2);
    rangeRow->addWidget(R_TYPE_Deposit);
    rangeRow->addWidget(R_TYPE_Withdrawal);
    rangeRow2->addWidget(new QLabel(u"مبلغ :"_s, range));
    rangeRow2->addWidget(EdPrice);
    rangeRow2->addWidget(new QLabel(u"شماره :"_s, range));
    rangeRow2->addWidget(EdNoteFilter, 1);
    rangeRow2->addWidget(BtnFilter);
    rangeRow2->addWidget(BtnClearFilter);
    rangeRow2->addWidget(BtnRun);
    root->addWidget(range);

    // The three labels act as headings over the column bands. applyMode hides the first or the
    // last together with its columns.
    auto* bands = new QHBoxLayout;
    Band0 = new QLabel(u"رفع مغايرت"_s, this);
    Band1 = new QLabel(u"ثبت هاي مربوط به سيستم"_s, this);
    Band2 = new QLabel(u"ثبت هاي مربوط به بانک"_s, this);
    for (QLabel* band : {Band0, Band1, Band2}) {
        band->setAlignment(Qt::AlignCenter);
        band->setFrameShape(QFrame::StyledPanel);
        bands->addWidget(band, 1);
    }
    root->addLayout(bands);
    m_rows = new BankVerifyRows(this);
    TvVirifyBank = new QTableView(this);
    TvVirifyBank->setObjectName(u"TvVirifyBank"_s);
    TvVirifyBank->setModel(m_rows);
    TvVirifyBank->setItemDelegateForColumn(0, new NewStateDelegate(TvVirifyBank));
    TvVirifyBank->setSelectionBehavior(QAbstractItemView::SelectRows);
    TvVirifyBank->setSelectionMode(QAbstractItemView::SingleSelection);
    TvVirifyBank->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::EditKeyPressed);
    // Keys are given in the model's column order, so that later gridkit calls can name a column by
    // its field instead of its position.
    QStringList keys;
    for (const BankVerifyRows::Column& c : BankVerifyRows::columns())
        keys << c.field;
    gridkit::setColumnKeys(*TvVirifyBank, keys);
    // These columns stay in the model although they are hidden: AutoId is what the mark, unmark
    // and mark-all calls send to identify lines. They belong to band 1, which applyMode leaves
    // alone, so a mode change doesn't bring them back.
    for (const QString& hidden : {u"AutoId"_s, u"Acc_Bank"_s, u"Sanad_RowID"_s, u"Type_Sanad"_s})
        gridkit::lockHidden(*TvVirifyBank, hidden);
    // The filter row narrows what is shown; every loaded row still counts for marking all.
    m_filterRow = new gridkit::GridFilterRow(*TvVirifyBank, this);
    root->addWidget(m_filterRow);
    root->addWidget(TvVirifyBank, 1);

    auto* searchRow = new QHBoxLayout;
    EdSearch = new QLineEdit(this);
    BtnSearch = new QToolButton(this);
    BtnSearch->setText(u"جستجو"_s);
    BtnSearch->setToolTip(u"شروع به جستجو از محل فعلي"_s);
    LbItems = new QLabel(u"0"_s, this);
    LbPrice = new QLabel(u"0"_s, this);
    searchRow->addWidget(new QLabel(u"جستجو در شرح :"_s, this));
    searchRow->addWidget(EdSearch);
    searchRow->addWidget(BtnSearch);
    searchRow->addStretch();
    searchRow->addWidget(new QLabel(u"تعداد چکهاي انتخاي شده :"_s, this));
    searchRow->addWidget(LbItems);
    searchRow->addWidget(new QLabel(u"مبلغ چکهاي انتخاب شده :"_s, this));
    searchRow->addWidget(LbPrice);
    root->addLayout(searchRow);

    auto* bottom = new QHBoxLayout;
    // In a Qt mask 9 demands a digit and 0 merely allows one, so this box accepts a one-digit day
    // where the two range boxes want two digits.
    cxMaskEdit3 = rangeDateBox(this, u"cxMaskEdit3"_s, u"9999/99/00;_"_s);
    cxMaskEdit3->setText(DateToSolarStr(QDate::currentDate()));
    cxMaskEdit3->setMinimumWidth(90);
    EdDesc = new QLineEdit(this);
    EdDesc->setMaxLength(250);
    BtnMarkAll = new QPushButton(u"تيک کردن تمام موارد  F4"_s, this);
    BtnUnmarkAll = new QPushButton(u"حذف تيک تمام موارد  F3"_s, this);
    BtnFinalise = new QPushButton(u"قطعي کردن تغييرات  Ctrl+S"_s, this);
    BtnReturn = new QPushButton(u"بازگشت  Esc"_s, this);
    bottom->addWidget(new QLabel(u"تاريخ رفع مغايرت :"_s, this));
    bottom->addWidget(cxMaskEdit3);
    bottom->addWidget(new QLabel(u"توضيحات :"_s, this));
    bottom->addWidget(EdDesc, 1);
    for (QPushButton* b : {BtnMarkAll, BtnUnmarkAll, BtnFinalise})
        bottom->addWidget(b);
    bottom->addWidget(BtnReturn);
    root->addLayout(bottom);

    connect(m_rows, &BankVerifyRows::stateRequested, this,
            [this](int row, int state) { setNewState(row, BankLineState(state)); });
    // activated fires for a choice made by the user and not for setCurrentIndex, so chooseBank can
    // set the box itself without being called again.
    connect(LookupAccCode, &QComboBox::activated, this,
            [this](int at) { chooseBank(LookupAccCode->itemData(at).toString()); });
    // The box has already moved when this runs. If the user declines to lose pending marks, it is
    // put back to the mode still in force.
    connect(R_MOGH, &QComboBox::activated, this, [this](int at) {
        if (!setDisplayMode(DisplayMode(at)))
            R_MOGH->setCurrentIndex(m_mode);
    });
    connect(BtnRun, &QPushButton::clicked, this, [this] { RunList(); });
    connect(BtnFilter, &QToolButton::clicked, this, [this] { RunFilter(); });
    connect(BtnClearFilter, &QToolButton::clicked, this, [this] { ClearFilter(); });
    connect(BtnSearch, &QToolButton::clicked, this, [this] { SearchNext(); });
    connect(EdSearch, &QLineEdit::returnPressed, this, [this] { SearchNext(); });
    connect(BtnMarkAll, &QPushButton::clicked, this, [this] { MarkAll(); });
    connect(BtnUnmarkAll, &QPushButton::clicked, this, [this] { UnmarkAll(); });
    connect(BtnFinalise, &QPushButton::clicked, this, [this] { Finalise(); });
    // In an MDI area the form sits inside a frame window, and it is the frame that has to be
    // closed; standing alone, the form closes itself.
    connect(BtnReturn, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    // The pointer is captured by value because the returned lambda outlives this helper's
    // parameter. F4 and F3 then follow the enabled state that applyMode gives their buttons.
    const auto whenEnabled = [](QPushButton* b) {
        return [b] {
            if (b->isEnabled())
                b->click();
        };
    };
    addFormShortcut(this, Qt::Key_F5, [this] { RunList(); });
    addFormShortcut(this, Qt::Key_F4, whenEnabled(BtnMarkAll));
    addFormShortcut(this, Qt::Key_F3, whenEnabled(BtnUnmarkAll));
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { BtnFinalise->click(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { BtnReturn->click(); });

    // applyMode is called directly because setDisplayMode returns early when the mode is already
    // current, which would leave columns and buttons without their setup.
    R_MOGH->setCurrentIndex(Unreconciled);
    applyMode(Unreconciled);
    // The header has to exist before the first list, since listLines sends its id as H_ID.
    NewTmpVBHeader();
    // What the Part does when the form is shown: the year's range, both kinds, the banks.
    ClearFilter();
    // While the bank box is still empty hasBank() is false, so the ClearFilter call above fills in
    // the fields without starting a list. The blank first entry added here keeps it that way until
    // the user chooses.
    loadBanks();
    gridkit::applyCurrentGridStyle(*this);
    LookupAccCode->setFocus();
}

// Covers a form that is destroyed without a close event, for instance together with its owner. The
// connection must still be alive at this point.
TFBankVerify::~TFBankVerify()
{
    dropTmpHeader();
}

void TFBankVerify::closeEvent(QCloseEvent* event)
{
    dropTmpHeader();
    QWidget::closeEvent(event);
}

// An id of zero or less means there is no header to delete. The id is cleared after the call
// whatever its outcome, so the destructor doesn't repeat the deletion already sent by closeEvent.
void TFBankVerify::dropTmpHeader()
{
    if (m_tmpId <= 0)
        return;
    // Its lines go with it, in the same call.
    RunServerCall({kBankVerifyForm,
                   u"Del_TmpHVB;1"_s,
                   {{u"Id_BankVerify"_s, m_tmpId}},
                   OperationErrorText,
                   m_connection});
    m_tmpId = 0;
}

// Fills the bank box with the accounts the current user may see. The blank entry at index 0 stands
// for no bank, and bankCode() reads it as an empty string.
void TFBankVerify::loadBanks()
{
    LookupAccCode->clear();
    LookupAccCode->addItem(QString(), QString());
    // MAX makes the subquery yield a single value even if AutoCode has several rows; if it has
    // none, the comparison is with NULL and no bank is listed. BMandeh is Bedeh less Bestan, so
    // 500 and 120 give 380. The visibility condition is spliced into the text, and its parameters
    // are passed separately.
    const engine::ResultSet banks = m_connection->engineConnection().query(
        uR"sql(
        SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, A.Bedeh - A.Bestan AS BMandeh
        FROM Bank B JOIN Accounting_Code A ON A.Acc_Code = B.B_Acc_Code
        WHERE A.P_Code = (SELECT MAX(Acc_Bank_Jary) FROM AutoCode) AND )sql"_s +
            server::core::visibleListCondition(u"Vi_Bank"_s, u"B.B_Code"_s) +
            uR"sql( ORDER BY A.Acc_Code)sql"_s,
        server::core::visibilityParams(CurrentUserCode));
    for (const engine::Row& r : banks.rows) {
        LookupAccCode->addItem(r.value(1).toString() + u"  ("_s + r.value(0).toString() + u")"_s, r.value(0));
        // addItem has room for one data value, the account code. The balance goes under the next
        // role, where chooseBank reads it.
        LookupAccCode->setItemData(LookupAccCode->count() - 1, r.value(2), Qt::UserRole + 1);
    }
}

QString TFBankVerify::bankCode() const
{
    return LookupAccCode->currentData().toString();
}

bool TFBankVerify::hasBank() const
{
    return !bankCode().isEmpty();
}

// The list is dropped down just when the form is on screen; a call made while it is hidden stops
// at the message and the focus.
void TFBankVerify::askForBank()
{
    ShowInfoMessage(kNoBankText);
    LookupAccCode->setFocus();
    if (isVisible())
        LookupAccCode->showPopup();
}

// An empty or unknown code falls back to index 0, the blank entry. The grid is emptied before
// anything else, so the former bank's lines don't remain under the new name if no list follows.
void TFBankVerify::chooseBank(const QString& accCode)
{
    const int at = accCode.isEmpty() ? 0 : LookupAccCode->findData(accCode);
    LookupAccCode->setCurrentIndex(at < 0 ? 0 : at);
    m_rows->setRows({});
    if (!hasBank()) {
        EdAccCode->clear();
        EdMandeh->clear();
        return;
    }
    EdAccCode->setText(bankCode());
    EdMandeh->setText(ReportRows::wholeAmountText(LookupAccCode->currentData(Qt::UserRole + 1)));
    RunList();
}

// Starts a fresh temporary header and empties the grid, whose marks belonged to the earlier one.
// m_tmpId is overwritten without deleting the old header, so a caller that wants that one gone
// must call dropTmpHeader first.
void TFBankVerify::NewTmpVBHeader()
{
    m_rows->setRows({});
    const CallOutcome made =
        RunServerCall({kBankVerifyForm,
                       u"NewHeadTemp;1"_s,
                       {{u"KindofTmp"_s, kBankVerifyTmpKind}, {u"TypeTemp"_s, kBankVerifyTmpType}},
                       OperationErrorText,
                       m_connection});
    // A positive return value is the new id. Anything else sets m_tmpId to 0, which dropTmpHeader
    // takes as nothing to delete.
    if (!made.succeeded() || made.returnValue() <= 0) {
        if (!made.text.isEmpty())
            ShowInfoMessage(made.text);
        m_tmpId = 0;
    } else {
        m_tmpId = made.returnValue();
    }
    LbTmpNumber->setText(QString::number(m_tmpId));
    RefreshTmpVBTotals();
}

// Reads the totals from the server's header row instead of adding up the grid, so they don't
// depend on which lines are listed. setDisplayMode and CheckVerifyDate test m_price for pending
// work, so call this after each change to the temporary lines. Without a header row both totals
// are 0.
void TFBankVerify::RefreshTmpVBTotals()
{
    const engine::ResultSet h = m_connection->engineConnection().query(
        uR"sql(SELECT Items_BankVerify, Price_BankVerify FROM TmpH_VB WHERE Id_BankVerify = :H)sql"_s,
        {{u"H"_s, m_tmpId}});
    m_items = h.isEmpty() ? 0 : h.rows[0].value(0).toInt();
    m_price = h.isEmpty() ? 0 : h.rows[0].value(1).toLongLong();
    LbItems->setText(QString::number(m_items));
    LbPrice->setText(ReportRows::wholeAmountText(m_price));
}

// Lists the account in the current mode without the range, price and note boxes; RunFilter is the
// one that applies them.
void TFBankVerify::RunList()
{
    if (!hasBank()) {
        askForBank();
        return;
    }
    listLines(false);
}

// Stops at the first bad box and puts the focus there. A price of zero passes, because listLines
// takes it as no price filter; a negative one is refused.
bool TFBankVerify::CheckFilterInput()
{
    for (QLineEdit* box : {cxMaskEdit1, cxMaskEdit2})
        if (!solarDay(box->text()).isValid()) {
            ShowInfoAndFocus(kBadDateText, box);
            return false;
        }
    if (EdPrice->value() < Currency()) {
        ShowInfoAndFocus(u"جستجو براي مبلغ زير صفر امکان پذير نيست"_s, EdPrice);
        return false;
    }
    return true;
}

void TFBankVerify::RunFilter()
{
    if (!CheckFilterInput())
        return;
    if (!hasBank()) {
        askForBank();
        return;
    }
    listLines(true);
}

// Resets the boxes to the financial year, falling back to today where FDM0 or its dates aren't
// available. Both kinds ticked and a zero price mean no restriction. The list is then run again if
// a bank is chosen.
void TFBankVerify::ClearFilter()
{
    cxMaskEdit1->setText(FDM0 && FDM0->BeginYearDate.isValid() ? DateToSolarStr(FDM0->BeginYearDate)
                                                               : DateToSolarStr(QDate::currentDate()));
    cxMaskEdit2->setText(FDM0 && FDM0->EndYearDate.isValid() ? DateToSolarStr(FDM0->EndYearDate)
                                                             : DateToSolarStr(QDate::currentDate()));
    R_TYPE_Deposit->setChecked(true);
    R_TYPE_Withdrawal->setChecked(true);
    EdNoteFilter->clear();
    EdPrice->setValue(Currency());
    if (hasBank())
        RunList();
}

// Asks the server for the lines and loads the grid. VerifyKind is 2 for all lines, 0 for
// unreconciled and 1 for reconciled ones. The filter branch relies on CheckFilterInput having
// passed, since it converts the dates without testing them.
void TFBankVerify::listLines(bool withFilter)
{
    engine::Params p{{u"Acc_Bank"_s, bankCode()},
                     {u"H_ID"_s, m_tmpId},
                     {u"VerifyKind"_s, m_mode == AllLines       ? 2
                                       : m_mode == Unreconciled ? 0
                                                                : 1}};
    if (withFilter) {
        p.insert(u"AzDate"_s, solarDay(cxMaskEdit1->text()));
        p.insert(u"TaDate"_s, solarDay(cxMaskEdit2->text()));
        // R_Type is sent when exactly one box is ticked: 0 for deposits, 1 for withdrawals. Both
        // ticked or both empty count as no choice, and the parameter is left out.
        if (R_TYPE_Deposit->isChecked() != R_TYPE_Withdrawal->isChecked())
            p.insert(u"R_Type"_s, R_TYPE_Deposit->isChecked() ? 0 : 1);
        if (EdPrice->value() > Currency())
            p.insert(u"Price"_s, QVariant::fromValue(EdPrice->value()));
        p.insert(u"Note"_s, EdNoteFilter->text().trimmed());
    }
    // Kept so that listedRows can give the server the same selection later, even if the user has
    // edited the filter boxes since.
    m_listChoice = p;
    const CallOutcome listed =
        RunServerCall({kBankVerifyForm, u"usp_BankVerifyList;1"_s, p, OperationErrorText, m_connection});
    // On failure the grid is emptied, so it can't go on showing rows that don't belong to the
    // choice just stored.
    if (!listed.succeeded()) {
        m_rows->setRows({});
        if (!listed.text.isEmpty())
            ShowInfoMessage(listed.text);
        return;
    }
    m_rows->setRows(listed.rows());
    // The index comes from the view's own model, because the grid's rows may differ from those of
    // m_rows once the filter row is in use.
    if (m_rows->rowCount() > 0)
        TvVirifyBank->setCurrentIndex(TvVirifyBank->model()->index(0, 0));
    RefreshTmpVBTotals();
}

// Saves one line with its bank details under the temporary header and returns true when the server
// reports it done. The grid isn't touched; setNewState does that after a true result.
bool TFBankVerify::SaveTmpVBLine(qint64 autoId, const QString& bankDate, const QString& bankDesc,
                                 const QString& bankNumber, const QString& note)
{
    const CallOutcome saved = RunServerCall({kBankVerifyForm,
                                             u"N_TmpVB_Record;1"_s,
                                             {{u"H_ID"_s, m_tmpId},
                                              {u"AutoID_ItemVB"_s, double(autoId)},
                                              {u"Bank_shDate"_s, bankDate},
                                              {u"Bank_Desc"_s, bankDesc},
                                              {u"Bank_Sanad_Nu"_s, bankNumber},
                                              {u"Verify_Desc"_s, note}},
                                             OperationErrorText,
                                             m_connection});
    // A refusal is let through here because its return value still selects the message below.
    // Other failures show the call's own text and stop.
    if (!saved.succeeded() && !saved.refused) {
        if (!saved.text.isEmpty())
            ShowInfoMessage(saved.text);
        return false;
    }
    if (saved.returnValue() == TmpBankVerifyDone) {
        RefreshTmpVBTotals();
        return true;
    }
    if (saved.returnValue() == TmpBankVerifyRefused)
        ShowInfoMessage(kLineSaveFailedText);
    return false;
}

// Also called for lines that may not be under the header, as when the dialog is cancelled for an
// unmarked row. The totals are read again whatever the outcome.
void TFBankVerify::RemoveTmpVBLine(qint64 autoId)
{
    const CallOutcome removed = RunServerCall({kBankVerifyForm,
                                               u"Del_TmpVB_Record;1"_s,
                                               {{u"H_ID"_s, m_tmpId}, {u"AutoID_ItemVB"_s, double(autoId)}},
                                               OperationErrorText,
                                               m_connection});
    if (!removed.text.isEmpty())
        ShowInfoMessage(removed.text);
    RefreshTmpVBTotals();
}

// Settles a request from the grid. Any state but Reconcile takes the line out of the temporary
// header; Reconcile asks for the bank details and saves them. Rows can't be changed in the
// Reconciled mode.
void TFBankVerify::setNewState(int row, BankLineState state)
{
    if (row < 0 || row >= m_rows->rowCount() || m_mode == Reconciled)
        return;
    const qint64 autoId = m_rows->value(row, u"AutoId"_s).toLongLong();
    if (state != BankLineState::Reconcile) {
        RemoveTmpVBLine(autoId);
        m_rows->setState(row, BankLineState::NoChange);
        return;
    }
    // The all-lines mode also lists lines that are already final, and those can't be marked again.
    if (m_rows->value(row, u"Verified"_s).toInt() == 1) {
        ShowInfoMessage(
            u"اين رکورد به حالت قطعي غير قابل تغيير درآمده و شما نمي توانيد وضعيت آن را تغيير دهيد"_s);
        m_rows->setState(row, BankLineState::NoChange);
        return;
    }
    TFVerifyBank_NE dialog(this);
    dialog.EdNote->setText(u"رفع مغايرت شماره "_s + QString::number(m_tmpId) + u" در تاريخ "_s +
                           DateToSolarStr(QDate::currentDate()));
    // The save runs only if the dialog was accepted, because && stops at the first false.
    if (ModalRunner::exec(dialog) == QDialog::Accepted &&
        SaveTmpVBLine(autoId, dialog.bankDate(), dialog.bankDescription(), dialog.bankNumber(),
                      dialog.note())) {
        m_rows->setState(row, BankLineState::Reconcile);
        return;
    }
    // Reached on cancel and on a failed save. Removing the line keeps server and grid in step,
    // which also means that cancelling the dialog on a line already marked takes its mark away.
    RemoveTmpVBLine(autoId);
    m_rows->setState(row, BankLineState::NoChange);
}

// Marks the whole list in one server call instead of one call per row. The answer decides the
// grid: on success the rows are marked in place, on changed lines the list is loaded again,
// otherwise an error is shown and the states stay as they were.
void TFBankVerify::MarkAll()
{
    if (m_mode != Unreconciled || m_rows->rowCount() == 0)
        return;
    if (AskMessage(
            u"در صورت استفاده از اين کليد ، تمامي آيتهاي موجود با تاريخ امروز به حالت رفع مغايرت تبديل "
            u"ميشوند\rآيا مايل به انجام اين عمليات مي باشيد؟\r\rپس از انجام عمليات بايد براي قطعي شدن "
            u"عمليات از کليد مربوطه استفاده نماييد"_s,
            MsgConfirmation, MbYesNo) != MrYes)
        return;
    // Rows already final are left out. With 40 rows loaded and 3 of them Verified, 37 are
    // collected, and Lines_Count is sent as 37.
    QVector<int> marked;
    for (int r = 0; r < m_rows->rowCount(); ++r)
        if (m_rows->value(r, u"Verified"_s).toInt() != 1)
            marked << r;
    const QString day = cxMaskEdit3->text();
    engine::Params p = listedRows();
    p.insert(u"Mark"_s, 1);
    p.insert(u"Bank_shDate"_s, day);
    p.insert(u"Verify_Desc"_s, u"رفع مغاير در تاريخ "_s + day);
    p.insert(u"Lines_Count"_s, qint64(marked.size()));
    const CallOutcome done =
        RunServerCall({kBankVerifyForm, u"usp_TmpVB_MarkAll;1"_s, p, OperationErrorText, m_connection});
    if (done.succeeded() && done.returnValue() == TmpBankVerifyDone) {
        for (int r : marked)
            m_rows->setState(r, BankLineState::Reconcile);
        RefreshTmpVBTotals();
        return;
    }
    // The code for changed lines is believed only if the call itself didn't fail; a failed call
    // goes on to the general message.
    if (done.returnValue() == TmpBankVerifyLinesChanged && !done.failed()) {
        ShowInfoMessage(kLinesChangedText);
        RunList();
        return;
    }
    ShowInfoMessage(done.text.isEmpty() ? kLineSaveFailedText : done.text);
}

// Clears the marks of the listed rows through the same procedure as MarkAll, with Mark set to 0.
// Nothing is sent if no listed row is marked. The mode isn't checked here, so setDisplayMode can
// use it from the all-lines view as well.
void TFBankVerify::UnmarkAll()
{
    QVector<int> marked;
    for (int r = 0; r < m_rows->rowCount(); ++r)
        if (m_rows->state(r) == BankLineState::Reconcile)
            marked << r;
    if (marked.isEmpty())
        return;
    engine::Params p = listedRows();
    p.insert(u"Mark"_s, 0);
    const CallOutcome done =
        RunServerCall({kBankVerifyForm, u"usp_TmpVB_MarkAll;1"_s, p, OperationErrorText, m_connection});
    if (!done.succeeded()) {
        ShowInfoMessage(done.text.isEmpty() ? kLineSaveFailedText : done.text);
        return;
    }
    for (int r : marked)
        m_rows->setState(r, BankLineState::NoChange);
    RefreshTmpVBTotals();
}

engine::Params TFBankVerify::listedRows() const
{
    // The rows listed: the list's own choice up to its largest key.
    engine::Params p = m_listChoice;
    // Rows with keys 12, 40 and 31 give 40, so a line entered after the list was loaded, with a
    // higher key, falls outside the selection. An empty list gives 0.
    qint64 last = 0;
    for (int r = 0; r < m_rows->rowCount(); ++r)
        last = std::max(last, m_rows->value(r, u"AutoId"_s).toLongLong());
    p.insert(u"H_ID"_s, m_tmpId);
    p.insert(u"Last_AutoId"_s, last);
    return p;
}

// Returns whether the requested mode is in force afterwards; false means the user chose to keep
// the pending marks. Asking for the current mode succeeds without a reload.
bool TFBankVerify::setDisplayMode(DisplayMode mode)
{
    if (mode == m_mode)
        return true;
    if (m_price != 0) {
        if (AskMessage(
                u"شما تغييراتي انجام داده ايد که هنوز قطعي نشده اند \rو با جابجايي بين نحوه نمايش ، تغييرات "
                u"شما حذف خواهند شد!!\r\rآيا مايل به حذف تغييرات و تغيير نحوه نمايش مي باشيد ؟"_s,
                MsgConfirmation, MbYesNo) != MrYes)
            return false;
        // Must come before RunList, which replaces both the rows and the stored choice that
        // UnmarkAll works from.
        UnmarkAll();
    }
    R_MOGH->setCurrentIndex(mode);
    applyMode(mode);
    if (hasBank())
        RunList();
    return true;
}

// Sets columns, buttons and editing for a mode, but neither lists lines nor drops marks;
// setDisplayMode takes care of those.
void TFBankVerify::applyMode(DisplayMode mode)
{
    m_mode = mode;
    // All lines shows bands 0 and 2, Unreconciled just band 0, Reconciled just band 2. Band 1
    // stays as it is in each mode.
    const bool band0 = mode != Reconciled, band2 = mode != Unreconciled;
    Band0->setVisible(band0);
    Band2->setVisible(band2);
    for (const BankVerifyRows::Column& c : BankVerifyRows::columns()) {
        // Verified appears in the all-lines view alone, since in the other two modes the mode
        // itself already tells whether a line is final.
        if (c.band == 0)
            gridkit::setColumnShown(*TvVirifyBank, c.field,
                                    band0 && (c.field != u"Verified" || mode == AllLines));
        else if (c.band == 2)
            gridkit::setColumnShown(*TvVirifyBank, c.field, band2);
    }
    TvVirifyBank->horizontalHeader()->setSectionResizeMode(mode == AllLines ? QHeaderView::Interactive
                                                                            : QHeaderView::Stretch);
    m_rows->setStateEditable(mode != Reconciled);
    BtnMarkAll->setEnabled(mode == Unreconciled);
    BtnUnmarkAll->setEnabled(mode == Unreconciled);
}

// Looks for the text in Note_Sanad from the row after the current one, so repeated presses move
// from match to match. With no current row it starts at row 0. It doesn't wrap round: past the
// last row it reports nothing found.
void TFBankVerify::SearchNext()
{
    const QString text = EdSearch->text().trimmed();
    if (m_rows->rowCount() == 0 || text.isEmpty())
        return;
    // In the order shown, the filter row applied.
    const QAbstractItemModel* shown = TvVirifyBank->model();
    const QModelIndex current = TvVirifyBank->currentIndex();
    // r counts rows as displayed, while m_rows->value expects a loaded row, hence the translation
    // through sourceRow. Without it a filtered grid would be searched in the wrong lines.
    for (int r = (current.isValid() ? current.row() : -1) + 1; r < shown->rowCount(); ++r)
        if (m_rows->value(m_filterRow->sourceRow(r), u"Note_Sanad"_s)
                .toString()
                .contains(text, Qt::CaseInsensitive)) {
            TvVirifyBank->setCurrentIndex(shown->index(r, current.isValid() ? current.column() : 0));
            TvVirifyBank->setFocus();
            return;
        }
    ShowInfoMessage(u"شماره مورد نظر يافت نشد"_s);
    EdSearch->setFocus();
    EdSearch->selectAll();
}

// Checks the date first and pending work last; each refusal moves the focus to where the user can
// act.
bool TFBankVerify::CheckVerifyDate()
{
    const QString text = cxMaskEdit3->text().trimmed();
    if (!IsValidSolarDate(text)) {
        ShowInfoAndFocus(kBadDateText, cxMaskEdit3);
        return false;
    }
    const QDateTime at = SolarStrToDate(text);
    // The question is whether to correct the date, so Yes stops here and No carries on. A date
    // five days ahead brings it up; today's doesn't.
    if (at > QDateTime::currentDateTime().addDays(2) &&
        AskMessage(kFutureDateText, MsgWarning, MbYesNo) == MrYes) {
        cxMaskEdit3->setFocus();
        return false;
    }
    // Compared by day without the time, so the first day of the year is accepted, and likewise the
    // last day in the next check.
    if (FDM0 && FDM0->BeginYearDate.isValid() && at.date() < FDM0->BeginYearDate.date()) {
        ShowInfoAndFocus(u"تاريخ ثبت تغييرات اسناد نميتوان قبل از تاريخ شروع سال مالي باشد"_s, cxMaskEdit3);
        return false;
    }
    if (FDM0 && FDM0->EndYearDate.isValid() && at.date() > FDM0->EndYearDate.date()) {
        ShowInfoAndFocus(u"تاريخ ثبت تغييرات اسناد نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s,
                         cxMaskEdit3);
        return false;
    }
    // Read again from the server so that the decision rests on what is stored there, not on an
    // older figure.
    RefreshTmpVBTotals();
    if (m_price == 0) {
        ShowInfoAndFocus(u"هيچ تغييري براي اعمال ايجاد نشده است"_s, BtnReturn);
        return false;
    }
    return true;
}

// Issues the marks in a fixed order: write the date and description to the header, read its
// number, then issue under that number. A failure in the first or last step returns early with
// m_tmpId unchanged, so the user can try again with the same header.
void TFBankVerify::Finalise()
{
    if (m_rows->rowCount() == 0 || !CheckVerifyDate())
        return;
    const QString desc = EdDesc->text().trimmed();
    const CallOutcome dated = RunServerCall(
        {kBankVerifyForm,
         u"Set_TmpHVB;1"_s,
         {{u"Id_BankVerify"_s, m_tmpId},
          {u"Date_BankVerify"_s, SolarStrToDate(cxMaskEdit3->text().trimmed()).date()},
          {u"Desc_BankVerify"_s, desc.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : desc}},
         OperationErrorText,
         m_connection});
    if (!dated.succeeded()) {
        ShowInfoMessage(dated.text.isEmpty() ? u"خطا در صدور رفع مغايرت"_s : dated.text);
        return;
    }
    // Sodore_VB is given the header's Nu_BankVerify and not m_tmpId, so that number has to be
    // fetched first.
    const qint64 proposal =
        m_connection->engineConnection()
            .scalar(uR"sql(SELECT Nu_BankVerify FROM TmpH_VB WHERE Id_BankVerify = :H)sql"_s,
                    {{u"H"_s, m_tmpId}})
            .toLongLong();
    // Pairs return codes with the messages for them; the lambda accepts BankVerifyIssued alone as
    // success.
    const Refusals<> refusals{
        {{BankVerifyError, u"خطا در صدور رفع مغايرت"_s},
         {BankVerifyNothing, u"هيچ موردي براي صدور وجود ندارد"_s},
         {BankVerifyNumberTaken, u"شماره پيشنهاد براي رفع مغايرتها تکراري است"_s},
         {BankVerifyLinesChanged, kLinesChangedText},
         {BankVerifyNoHeader, u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s}},
        u"خطا در صدور رفع مغايرت"_s,
        [](int code) { return code == BankVerifyIssued; }};
    // Nu_VB goes in as 0 and is read back after success as the number shown to the user.
    const auto issued = CallServer({kBankVerifyForm,
                                    u"Sodore_VB;1"_s,
                                    {{u"TmpNU_BankVerify"_s, proposal}, {u"Nu_VB"_s, 0}},
                                    OperationErrorText,
                                    m_connection},
                                   refusals);
    if (!issued.succeeded()) {
        if (!issued.text.isEmpty())
            ShowInfoMessage(issued.text);
        BtnReturn->setFocus();
        return;
    }
    ShowInfoMessage(u"ثبت بدون مغايرت بودن اقلام انتخاب شده به درستي انحام پذيرفت\rشماره رفع مغايرت  = "_s +
                    issued.output(u"Nu_VB"_s).toString());
    // A new header comes first because RunList sends m_tmpId; in the opposite order the list would
    // be requested under the header just issued.
    NewTmpVBHeader();
    RunList();
}

} // namespace finreports
