#include "GridFilterRow.h"

#include "GridFooter.h"
#include "GridKit.h"

#include "core/data/ItemListFilter.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace gridkit
{

namespace
{
const char* kFilterRow = "gridkitFilterRow";
} // namespace

GridFilterProxy::GridFilterProxy(QObject* parent) : QSortFilterProxyModel(parent) {}

void GridFilterProxy::setColumnFilter(int column, const QString& text)
{
    // The same word filter as the list forms' search boxes, so a grid narrows as they do.
    const QStringList words = wordFilterWords(text);
    if (m_texts.value(column) == text)
        return;
    m_texts.insert(column, text);
    if (words.isEmpty())
        m_words.remove(column);
    else
        m_words.insert(column, words);
    invalidateFilter();
}

QString GridFilterProxy::columnFilter(int column) const
{
    return m_texts.value(column);
}

void GridFilterProxy::clearFilters()
{
    m_texts.clear();
    m_words.clear();
    invalidateFilter();
}

bool GridFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    for (auto it = m_words.cbegin(); it != m_words.cend(); ++it) {
        const QString shown =
            source->index(sourceRow, it.key(), sourceParent).data(Qt::DisplayRole).toString();
        if (!wordFilterMatches(shown, it.value()))
            return false;
    }
    return true;
}

GridFilterRow::GridFilterRow(QTableView& view, QWidget* parent) : QWidget(parent), m_view(&view)
{
    m_proxy = new GridFilterProxy(&view);
    m_proxy->setSourceModel(view.model());
    view.setModel(m_proxy);
    view.setProperty(kFilterRow, QVariant::fromValue(static_cast<QObject*>(this)));
    // A footer built before the row follows the proxy from now on.
    if (GridFooter* footer = GridFooter::of(view))
        footer->watchModel();

    setLayoutDirection(view.layoutDirection());
    QHeaderView* header = view.horizontalHeader();
    // A header may tell of a resize before it has laid its sections out anew (a stretched last section
    // does, as rows come and go): the boxes are placed at once and again once the events are processed.
    for (auto signal : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
        connect(header, signal, this, &GridFilterRow::placeBoxesNowAndLater);
    connect(header, &QHeaderView::geometriesChanged, this, &GridFilterRow::placeBoxesNowAndLater);
    connect(header, &QHeaderView::sectionCountChanged, this, &GridFilterRow::rebuildBoxes);
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFilterRow::placeBoxes);
    rebuildBoxes();
}

QLineEdit* GridFilterRow::box(int column) const
{
    return column >= 0 && column < m_boxes.size() ? m_boxes[column] : nullptr;
}

void GridFilterRow::setFilterText(const QString& key, const QString& text)
{
    if (m_view)
        setFilterText(columnOfKey(*m_view, key), text);
}

void GridFilterRow::setFilterText(int column, const QString& text)
{
    if (QLineEdit* b = box(column))
        b->setText(text); // textChanged applies it, as typing does
}

void GridFilterRow::clear()
{
    for (QLineEdit* b : m_boxes) {
        const QSignalBlocker block(b);
        b->clear();
    }
    m_proxy->clearFilters();
}

int GridFilterRow::sourceRow(int viewRow) const
{
    return m_proxy->mapToSource(m_proxy->index(viewRow, 0)).row();
}

GridFilterRow::~GridFilterRow()
{
    // The view may outlive this widget: it must not keep pointing at it.
    if (m_view && GridFilterRow::of(*m_view) == this)
        m_view->setProperty(kFilterRow, QVariant());
}

GridFilterRow* GridFilterRow::of(const QTableView& view)
{
    return qobject_cast<GridFilterRow*>(view.property(kFilterRow).value<QObject*>());
}

void GridFilterRow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeBoxes();
}

void GridFilterRow::rebuildBoxes()
{
    const int count = m_proxy->columnCount();
    while (m_boxes.size() > count)
        delete m_boxes.takeLast();
    while (m_boxes.size() < count) {
        const int column = int(m_boxes.size());
        auto* b = new QLineEdit(this);
        b->setObjectName(u"Filter%1"_s.arg(column));
        b->setClearButtonEnabled(true);
        connect(b, &QLineEdit::textChanged, this,
                [this, column](const QString& text) { m_proxy->setColumnFilter(column, text); });
        m_boxes << b;
    }
    if (!m_boxes.isEmpty())
        setFixedHeight(m_boxes.first()->sizeHint().height());
    placeBoxes();
}

void GridFilterRow::placeBoxesNowAndLater()
{
    placeBoxes();
    if (m_placeQueued)
        return;
    m_placeQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_placeQueued = false;
            placeBoxes();
        },
        Qt::QueuedConnection);
}

void GridFilterRow::placeBoxes()
{
    if (!m_view)
        return;
    const QHeaderView* header = m_view->horizontalHeader();
    // Section positions are in the header's viewport (already mirrored right to left); the boxes are
    // placed in this row's coordinates.
    const int offset = header->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    for (int c = 0; c < m_boxes.size(); ++c) {
        QLineEdit* b = m_boxes[c];
        if (header->isSectionHidden(c) || header->sectionSize(c) <= 0) {
            b->hide();
            continue;
        }
        b->setGeometry(offset + header->sectionViewportPosition(c), 0, header->sectionSize(c), height());
        b->show();
    }
}

} // namespace gridkit
