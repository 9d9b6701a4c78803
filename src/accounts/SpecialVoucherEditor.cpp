/*
 * Builds the working parts a voucher editor form is made of: a table model over one result set,
 * tables that turn server codes into messages, and a pane with the grid, its filter, footer and
 * search, quick entry, account path and totals. A form constructs the pane and then calls refresh
 * with its own statement. The rows replace those in the model, the current line is restored, and
 * that line drives the account path labels. Grid rows and model rows are numbered separately, so a
 * grid position goes through the filter row before a value is read. The debit and credit totals
 * are handed in by the caller.
 */
#include "SpecialVoucherEditor.h"

#include "USanad.h"
#include "VoucherLineChecks.h"

#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "server/accounts/OpeningGrade2Procedures.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/accounts/VoucherProcedures.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace accounts
{

// ---- Lines model

VoucherLinesModel::VoucherLinesModel(QVector<std::pair<QString, QString>> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

// Replaces the whole set inside a model reset, which makes the attached view drop its current
// index. Anything that depends on the current line has to be read before this call.
void VoucherLinesModel::setRows(engine::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// The row is a position in the loaded result set, not in the grid; a grid position must first pass
// through filterRow->sourceRow.
QVariant VoucherLinesModel::value(int row, const QString& field) const
{
    return lineValue(m_rows, row, field);
}

int VoucherLinesModel::rowOfId(qint64 id) const
{
    return rowOfLineId(m_rows, id);
}

int VoucherLinesModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a cell has no children, so a valid parent gets zero rows, as Qt expects
    // of table models.
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int VoucherLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant VoucherLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.rowCount())
        return {};
    const QString& key = m_columns[index.column()].first;
    return voucherLineCell(key, value(index.row(), key), role);
}

QVariant VoucherLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and sections outside the column list fall through to Qt's
    // default.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns[section].second;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- Rules and refusals

QWidget* newVoucherSectionBar(QWidget* owner, QPushButton** sections, const QList<const char*>& captions,
                              const std::function<void(int)>& click)
{
    auto* holder = new QWidget(owner);
    auto* bar = new QHBoxLayout(holder);
    bar->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < captions.size(); ++i) {
        // The caller's array needs room for at least as many pointers as there are captions; the
        // buttons themselves belong to the holder.
        sections[i] = new QPushButton(QString::fromUtf8(captions[i]), holder);
        sections[i]->setFlat(true);
        // Without focus, a click on a section leaves the keyboard where it was, in the grid or in
        // an entry field.
        sections[i]->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(sections[i]);
        // The callback is captured by value because the reference parameter is gone by the time of
        // a click. With owner as context, the connection ends when the form is destroyed.
        QObject::connect(sections[i], &QPushButton::clicked, owner, [click, i] { click(i); });
    }
    return holder;
}

// An active year turns read-only only when both closing flags are set: with Create_Next_Year alone
// the result is still false. It is also false when FDM0 does not exist.
bool voucherYearIsReadOnly()
{
    return FDM0 &&
           (!FDM0->ThisYearIsActive || (ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year) &&
                                        ActiveYearCloseFlags.testFlag(YearCloseFlag::Trans_Hesab)));
}

// Built on the first call and kept, so the texts are fetched once and the returned reference stays
// valid.
const Refusals<>& newLineRefusals()
{
    static const Refusals<> refusals{{
        {sa::VoucherYearClosed, ClosedYearText()},
        {sa::LineNoVoucher, TFSanad::NotFoundText()},
        {sa::LineVoucherFinal, TFSanad::FinalisedText()},
        {sa::LineNotPostable, NotPostableAccountText()},
        {sa::LineBadSide, MissingSideText()},
        {sa::LineBadAmount, MissingAmountText()},
        {sa::CapitalAccountMissing, u"حساب سرمايه افتتاحيه شرکت تعريف نشده است\r\nهيچ آرتيکلي ثبت نشد"_s},
        {sa::CapitalLineRefused,
         u"طرف دوم سند در حساب سرمايه افتتاحيه شرکت قابل ثبت نمي باشد\r\nهيچ آرتيکلي ثبت نشد"_s},
    }};
    return refusals;
}

const Refusals<>& deleteLineRefusals()
{
    static const Refusals<> refusals{
        {
            {sa::VoucherYearClosed, ClosedYearText()},
            {sa::LineMissing, u"رکورد مورد نظر در سيستم بانک اطلاعاتي وجود ندارد\r\nاين رکورد توسط "
                              "سيستم ديگري در شبکه حذف شده است"_s},
            {sa::LineInFinalVoucher,
             u"سندي که رکورد مورد نظر در آن وجود دارد قطعي شده و شما نمي توانيد اين رکورد را حذف نماييد"_s},
            {sa::LineMadeBySystem, u"رکورد مورد نظر توسط سيستم ايجاد شده و قابل حذف نمي باشد"_s},
            {sa::LineReconciled, u"رکورد مورد نظر در رفع مغايرت بانک تيک خورده است\r\nابتدا بايد "
                                 "رفع مغايرت را از رکورد خود حذف نماييد"_s},
            {sa::LineDeleteError, u"خطا در حذف اطلاعات از بانک اطلاعاتي"_s},
        },
        {},
        [](int code) { return code == sa::LineDeleted; },
    };
    return refusals;
}

// Two codes pass the closing predicate, because an edit may end with the line changed in place or
// with it replaced.
const Refusals<>& editLineRefusals()
{
    static const Refusals<> refusals{
        {
            {sa::EditLineMissing, u"رکورد مورد نظر در سيستم بانک اطلاعاتي وجود ندارد\r\nاين رکورد توسط سيستم "
                                  "ديگري در شبکه حذف شده است"_s},
            {sa::EditLineInFinalVoucher, TFSanad::FinalisedText()},
            {sa::EditLineMadeBySystem, u"اين رکورد بصورت خودکار صادر شده و قابل تغيير نمي باشد"_s},
            {sa::EditLineReconciled, u"رکورد مورد نظر در رفع مغايرت بانک تيک خورده است\r\nابتدا بايد رفع "
                                     "مغايرت را از رکورد خود حذف نماييد"_s},
            {sa::EditLineYearClosed, ClosedYearText()},
            {sa::EditLineNotPostable, NotPostableAccountText()},
            {sa::EditLineBadSide, MissingSideText()},
            {sa::EditLineBadAmount, MissingAmountText()},
        },
        {},
        [](int code) { return code == sa::LineEditedInPlace || code == sa::LineReplaced; },
    };
    return refusals;
}

// Returned by value, unlike the static tables above, because criticalText changes with the caller;
// a static would keep the first text for good.
Refusals<> finaliseRefusals(const QString& criticalText)
{
    return {
        {
            {sa::VoucherYearClosed, ClosedYearText()},
            {sa::FinaliseEmpty, u"سند مورد نظر خالي مي باشد"_s},
            {sa::FinaliseUnbalanced, u"سند مورد نظر تراز نمي باشد"_s},
            {sa::FinaliseCritical, criticalText},
        },
        {},
        [](int code) { return code == sa::Finalised; },
    };
}

// ---- The pane

VoucherLinesPane::VoucherLinesPane(QWidget& form, TMSConnection* connection, const QString& userCode,
                                   Setup setup)
    : QObject(&form), gridForm(setup.gridForm), m_connection(connection), m_userCode(userCode)
{
    // Read once per pane and reused by every account path lookup.
    m_lengths = sa::readLevelLengths(connection->engineConnection());
    grid = new QTableView(&form);
    grid->setObjectName(setup.gridName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // A few lines stay in sight above the quick-entry panel at 1366x768.
    grid->setMinimumHeight(140);
    lines = new VoucherLinesModel(setup.columns, this);
    grid->setModel(lines);
    QStringList keys;
    for (const auto& [key, caption] : setup.columns)
        keys << key;
    // The keys follow the order of setup.columns, the same order the model uses for its sections,
    // so a key and its column number agree.
    gridkit::setColumnKeys(*grid, keys);
    filterRow = new gridkit::GridFilterRow(*grid, &form);
    footer = new gridkit::GridFooter(*grid, &form);
    footer->addSum(u"BEDEH"_s, gridkit::SumKind::Money);
    footer->addSum(u"BESTAN"_s, gridkit::SumKind::Money);
    for (const QString& hidden : setup.hiddenKeys)
        gridkit::lockHidden(*grid, hidden);
    search = new VoucherLineSearch(grid, &form);
    connect(search->EdSearch, &QLineEdit::textChanged, this, [this] { search->FindVlaueInRecord = false; });

    pages = new QTabWidget(&form);
    quickEntry = new VoucherQuickEntry(connection, setup.entry, pages);
    quickEntry->UserCode = userCode;
    pages->addTab(quickEntry, u"جدید"_s);
    auto* path = new QWidget(pages);
    path->setObjectName(u"Tb_Hesab"_s);
    auto* pathRow = new QGridLayout(path);
    // Pointers to the label members, so the loop can fill them in. The order, top level first,
    // must match the one in showCurrentLinePath.
    QLabel** labels[4] = {&LbGrohName, &LbKollName, &LbMoeinName, &LbTafzilName};
    const char* marks[4] = {"گ", "ک", "م", "ت"};
    for (int i = 0; i < 4; ++i) {
        pathRow->addWidget(new QLabel(QString::fromUtf8(marks[i]), path), i, 0);
        *labels[i] = new QLabel(path);
        pathRow->addWidget(*labels[i], i, 1);
    }
    pages->addTab(path, u"درختواره "_s);

    totals = new QWidget(&form);
    auto* row = new QHBoxLayout(totals);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(u"جمع بدهکار"_s, totals));
    EdBedeh = new AmountEdit(totals);
    row->addWidget(EdBedeh);
    row->addWidget(new QLabel(u"جمع بستانکار"_s, totals));
    EdBestan = new AmountEdit(totals);
    row->addWidget(EdBestan);
    Label8 = new QLabel(u"مانده تا تراز سند :"_s, totals);
    row->addWidget(Label8);
    cxCurrencyEdit1 = new AmountEdit(totals);
    row->addWidget(cxCurrencyEdit1);
    cxLabel1 = new QLabel(u"تــــــــراز اسـت"_s, totals);
    cxLabel3 = new QLabel(u"بدهکار +"_s, totals);
    cxLabel4 = new QLabel(u"بستانکار +"_s, totals);
    for (QLabel* l : {cxLabel1, cxLabel3, cxLabel4})
        row->addWidget(l);
    for (AmountEdit* amount : {EdBedeh, EdBestan, cxCurrencyEdit1}) {
        amount->setReadOnly(true);
        amount->setLayoutDirection(Qt::LeftToRight);
    }
    // No totals are known yet, so the balance part stays hidden until it is asked for through
    // showBalance.
    hideBalance();

    installVoucherLinesGrid(form, *grid, gridForm);
    // A view gets a new selection model whenever its model is set, so this connection has to come
    // after the grid is fully set up.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrentLinePath(); });
    // A selection model emits nothing when it is reset, so without this the labels could keep the
    // path of a line that is gone.
    connect(lines, &QAbstractItemModel::modelReset, this, [this] { showCurrentLinePath(); });
}

void VoucherLinesPane::refresh(const QString& statement, qint64 aNum, const QString& order,
                               qint64 positionOnId)
{
    // Read before setRows, whose reset loses the current line. With positionOnId 0 and the current
    // line's ID 57, keep is 57; with no current line it is 0.
    const qint64 keep = positionOnId ? positionOnId : currentLine(u"ID"_s).toLongLong();
    TMSQuery q(*m_connection);
    q.setSqlText(statement);
    q.setParam(u"NuSanad"_s, aNum);
    // A macro rather than a parameter, since a whole ORDER BY clause cannot be bound as a value.
    // The text becomes part of the statement, so it must come from code and not from typed input.
    q.setMacro(u"S_Order"_s, order);
    q.open();
    // Painting is held back so that the moment without a current line is not seen.
    grid->setUpdatesEnabled(false);
    lines->setRows(q.rows());
    // Falls back to the first row when there is nothing to keep, or when the kept line was deleted
    // or the filter leaves it out. An empty voucher gets no current line.
    if ((!keep || !setCurrentLineId(keep)) && lineCount() > 0)
        setCurrentRow(0);
    grid->setUpdatesEnabled(true);
    showCurrentLinePath();
}

int VoucherLinesPane::lineCount() const
{
    return grid->model() ? grid->model()->rowCount() : 0;
}

// Without a current line the result is an invalid QVariant, which callers read as ID 0 or as an
// empty code.
QVariant VoucherLinesPane::currentLine(const QString& field) const
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return {};
    return lines->value(filterRow->sourceRow(current.row()), field);
}

bool VoucherLinesPane::setCurrentLineId(qint64 id)
{
    const int source = lines->rowOfId(id);
    if (source < 0)
        return false;
    // Looks for the grid row that shows the model row: if model row 7 is displayed third, the loop
    // stops at r = 2. A loaded line that no grid row maps to gives false and leaves the current
    // line alone.
    for (int r = 0; r < lineCount(); ++r)
        if (filterRow->sourceRow(r) == source) {
            setCurrentRow(r);
            return true;
        }
    return false;
}

void VoucherLinesPane::setCurrentRow(int viewRow)
{
    // Must come before the clamp, whose upper bound would be -1 for an empty grid.
    if (lineCount() == 0)
        return;
    // With five lines, a request for row 9 lands on 4 and one for -1 on 0, so an old position can
    // be reused after a deletion.
    viewRow = qBound(0, viewRow, lineCount() - 1);
    // The fallback to column 0 keeps the index valid when the account column is not found; an
    // invalid index would clear the current line.
    grid->setCurrentIndex(grid->model()->index(viewRow, qMax(0, gridkit::columnOfKey(*grid, u"Acc_Code"_s))));
}

int VoucherLinesPane::currentRow() const
{
    return grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
}

void VoucherLinesPane::showCurrentLinePath()
{
    QLabel* const labels[4] = {LbGrohName, LbKollName, LbMoeinName, LbTafzilName};
    const QString code = currentLine(u"Acc_Code"_s).toString().trimmed();
    std::array<QString, 4> path;
    // With no current line or a blank code the four entries stay empty, so the labels are cleared
    // without a lookup.
    if (!code.isEmpty())
        path = lookupTypedAccount(m_connection->engineConnection(), m_lengths, code, m_userCode).path;
    ShowAccountPath(labels, path);
}

void VoucherLinesPane::showBalance(Currency debit, Currency credit)
{
    EdBedeh->setValue(debit);
    EdBestan->setValue(credit);
    ShowVoucherBalance({Label8, cxCurrencyEdit1, cxLabel1, cxLabel3, cxLabel4}, debit, credit);
}

void VoucherLinesPane::hideBalance()
{
    // The same five widgets that showBalance hands to ShowVoucherBalance; the debit and credit
    // sums stay visible.
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, cxCurrencyEdit1, cxLabel1, cxLabel3, cxLabel4})
        w->hide();
}

} // namespace accounts
