/*
 * Keeps a table of texts behind a filter row and tells listeners which row's id has the focus.
 * Filling and painting address the item model by filled row, while counting, reading and focusing
 * go through the view's model, the filter's proxy, by shown row; the two numberings differ as soon
 * as a filter hides something. Focus is remembered by id, not by row number, so it survives a
 * refill and is announced when the id changes.
 */
#include "FilteredList.h"

#include "LoyaltyCommon.h"

#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace loyalty
{

FilteredList::FilteredList(QWidget* parent, const QStringList& headers, const QString& formName,
                           const QString& gridSuffix)
    : QWidget(parent)
{
    m_view = new QTableView(this);
    m_model = new QStandardItemModel(0, int(headers.size()), m_view);
    m_model->setHorizontalHeaderLabels(headers);
    // The model must be set before the filter row is built, as that puts its proxy on top of it.
    m_view->setModel(m_model);
    SetUpListView(*m_view);
    gridkit::fitColumnsToCaptions(*m_view); // no caption cut; a stored layout still has the last word
    m_filter = new gridkit::GridFilterRow(*m_view, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filter);
    layout->addWidget(m_view, 1);
    if (!formName.isEmpty()) {
        // The title is fetched through a callback, since the widget may not yet sit in its final
        // window while being constructed.
        gridkit::installGridMenu(*m_view, {formName, gridSuffix, [this] { return window()->windowTitle(); }});
        gridkit::restoreGridLayout(*m_view, formName, gridSuffix);
    }
    // The proxy the filter row put in is the view's model from here on.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Connected after the filter row on purpose: a view gets a new selection model with each
        // new model. While filling, fill itself does the telling.
        if (m_filling)
            return;
        m_shownFocus = focusedId();
        emit currentRowChanged();
    });
    // A filter that takes the focused row away focuses the first row left (or none), so what follows the
    // focus never shows a row the list no longer does.
    for (auto signal : {&QAbstractItemModel::rowsRemoved, &QAbstractItemModel::rowsInserted})
        connect(m_view->model(), signal, this, &FilteredList::keepFocusShown);
    // A layout change can hide or move rows without inserting or removing any.
    connect(m_view->model(), &QAbstractItemModel::layoutChanged, this, &FilteredList::keepFocusShown);
    connect(m_view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
}

void FilteredList::fill(const QVector<QStringList>& cells, const QVector<QVariant>& ids)
{
    // Taken before the rows are cleared, which would lose it.
    const QVariant focused = focusedId();
    {
        m_filling = true;
        // The blocker silences only the selection model. The proxy still reports rows going and
        // coming, and m_filling makes keepFocusShown ignore those.
        const QSignalBlocker block(m_view->selectionModel());
        m_model->setRowCount(0);
        m_model->setRowCount(int(cells.size()));
        for (int r = 0; r < cells.size(); ++r)
            for (int c = 0; c < m_model->columnCount(); ++c) {
                // value() tolerates short input: a missing text becomes an empty cell, a missing
                // id an invalid one.
                auto* item = new QStandardItem(cells[r].value(c));
                // The id sits on column 0 alone, where id() looks for it.
                if (c == 0)
                    item->setData(ids.value(r), Qt::UserRole);
                m_model->setItem(r, c, item);
            }
        // Searches the shown rows, so a remembered row that the filter hides falls back to the
        // first. With duplicate ids the last match wins: ids 7, 8, 8 and focus 8 give row 2.
        int focus = rowCount() > 0 ? 0 : -1;
        if (focused.isValid())
            for (int r = 0; r < rowCount(); ++r)
                if (id(r) == focused)
                    focus = r;
        m_view->setCurrentIndex(focus >= 0 ? m_view->model()->index(focus, 0) : QModelIndex());
        m_filling = false;
    }
    m_shownFocus = focusedId();
    emit currentRowChanged();
}

// Blocks the selection signal while refocusing, then compares ids, so a change is told once here.
// If the focused id only moved from row 4 to row 1, nothing is emitted.
void FilteredList::keepFocusShown()
{
    if (m_filling)
        return;
    if (!m_view->currentIndex().isValid() && rowCount() > 0) {
        const QSignalBlocker block(m_view->selectionModel());
        setCurrentRow(0);
    }
    const QVariant focused = focusedId();
    if (focused != m_shownFocus) {
        m_shownFocus = focused;
        emit currentRowChanged();
    }
}

void FilteredList::paintRow(int filledRow, const QColor& background, const QColor& text)
{
    // Colours belong to the items, so a new fill removes them and the caller has to paint again.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (QStandardItem* item = m_model->item(filledRow, c)) {
            item->setBackground(background);
            item->setForeground(text);
        }
}

int FilteredList::rowCount() const
{
    return m_view->model()->rowCount();
}

int FilteredList::columnCount() const
{
    return m_view->model()->columnCount();
}

QString FilteredList::text(int row, int column) const
{
    // A row or column out of range gives an invalid index and thus an empty text.
    return m_view->model()->index(row, column).data(Qt::DisplayRole).toString();
}

QVariant FilteredList::id(int row) const
{
    return m_view->model()->index(row, 0).data(Qt::UserRole);
}

QVariant FilteredList::focusedId() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? id(current.row()) : QVariant();
}

void FilteredList::setCurrentRow(int row)
{
    m_view->setCurrentIndex(m_view->model()->index(row, 0));
}

void FilteredList::setColumnHidden(int column, bool hidden)
{
    m_view->setColumnHidden(column, hidden);
}

} // namespace loyalty
