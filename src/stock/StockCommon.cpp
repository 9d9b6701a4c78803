#include "StockCommon.h"

#include "base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/PickerRows.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QShortcut>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

void bindAll(TMSQuery& q, const engine::Params& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
}

} // namespace

engine::ResultSet yearRows(const QString& sql, const engine::Params& params)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    bindAll(q, params);
    q.open();
    return q.rows();
}

QVariant yearScalar(const QString& sql, const engine::Params& params)
{
    const engine::ResultSet r = yearRows(sql, params);
    return r.isEmpty() ? QVariant() : r.rows[0].value(0);
}

void yearExec(const QString& sql, const engine::Params& params)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    bindAll(q, params);
    q.execSql();
}

qint64 yearInsertReturningId(const QString& formName, const QString& insertSql, const engine::Params& params,
                             const QString& attachSql)
{
    TMSConnection& c = ActiveYearConnection();
    try {
        c.startTransaction();
        const engine::ResultSet r = yearRows(insertSql, params);
        const qint64 id = r.isEmpty() ? 0 : r.rows[0].value(0).toLongLong();
        if (!attachSql.isEmpty()) {
            engine::Params p = params;
            p.insert(u"Id"_s, id);
            yearExec(attachSql, p);
        }
        c.commit();
        return id;
    } catch (const engine::EngineError& e) {
        if (c.connected() && c.inTransaction())
            c.rollback();
        LogFormError(formName, e);
        ShowInfoMessage(ServerErrorText(DbInsertErrorText(), e));
        return 0;
    }
}

StockGrid::StockGrid(const QList<StockColumn>& columns, QWidget* parent) : QTableView(parent)
{
    std::vector<gridkit::PickerRows::Column> cols;
    for (const StockColumn& c : columns)
        cols.push_back({c.caption, c.field});
    m_rows = new gridkit::PickerRows(std::move(cols), this);
    setModel(m_rows);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void StockGrid::load(engine::ResultSet rows)
{
    m_rows->setRows(std::move(rows));
    if (!m_filterText.trimmed().isEmpty())
        m_rows->setContainsFilter(m_filterField, m_filterText.trimmed());
    if (m_rows->rowCount() > 0)
        setCurrentIndex(m_rows->index(0, 0));
    // Codes and names shown whole; the last column takes what is left.
    for (int c = 0; m_fitColumns && c + 1 < m_rows->columnCount(); ++c)
        resizeColumnToContents(c);
}

void StockGrid::setFilter(const QString& field, const QString& text)
{
    m_filterField = field;
    m_filterText = text;
    if (text.trimmed().isEmpty())
        m_rows->clearFilter();
    else
        m_rows->setContainsFilter(field, text.trimmed());
    if (m_rows->rowCount() > 0)
        setCurrentIndex(m_rows->index(0, 0));
}

int StockGrid::shownCount() const
{
    return m_rows->rowCount();
}

bool StockGrid::hasCurrent() const
{
    return currentIndex().isValid() && currentIndex().row() < m_rows->rowCount();
}

QVariant StockGrid::currentValue(const QString& field) const
{
    return hasCurrent() ? m_rows->value(currentIndex().row(), field) : QVariant();
}

QVariant StockGrid::value(int shownRow, const QString& field) const
{
    return m_rows->value(shownRow, field);
}

bool StockGrid::locate(const QString& field, const QVariant& value)
{
    const int row = m_rows->findRow(field, value);
    if (row < 0)
        return false;
    setCurrentIndex(m_rows->index(row, 0));
    return true;
}

bool StockGrid::locatePrefix(const QString& field, const QString& text)
{
    for (int r = 0; r < m_rows->rowCount(); ++r)
        if (m_rows->value(r, field).toString().startsWith(text, Qt::CaseInsensitive)) {
            setCurrentIndex(m_rows->index(r, 0));
            return true;
        }
    return false;
}

QList<int> StockGrid::selectedShownRows() const
{
    QList<int> out;
    if (!selectionModel())
        return out;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        out << i.row();
    std::sort(out.begin(), out.end());
    return out;
}

void StockGrid::selectShownRow(int shownRow)
{
    selectionModel()->select(m_rows->index(shownRow, 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

StockEntryDialog::StockEntryDialog(QWidget* parent) : QDialog(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    auto* save = new QShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, [this] { confirmClick(); });
}

bool StockEntryDialog::pressEscape()
{
    if (!closeCheckText().trimmed().isEmpty() &&
        AskMessage(unsavedChangesQuestion(), MsgConfirmation, MbYesNo) != MrYes)
        return false;
    done(2);
    return true;
}

void StockEntryDialog::reject()
{
    pressEscape();
}

void StockEntryDialog::refuse(const QString& message, QWidget* focus)
{
    ShowInfoMessage(message);
    if (focus)
        focus->setFocus();
}

QString unsavedChangesQuestion()
{
    return u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s;
}

QTableView* readOnlyRowsView(QWidget* parent, const QString& name, QAbstractItemModel* rows)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(rows);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->hide();
    return view;
}

} // namespace stock
