/*
 * Totals chosen columns of a table view and paints the totals, or fixed texts, in cells aligned
 * under the view's header sections. A signal from the view's model sets a stale flag and requests
 * a repaint. Reading a sum or painting runs the summing pass when that flag is set. Header and
 * scroll signals only repaint, since moving a column changes no value. Sums and texts are stored
 * by logical column index, and a text hides a sum in the same column without removing it.
 */
#include "GridFooter.h"

#include "GridKit.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace gridkit
{

namespace
{
const char* kFooter = "gridkitFooter";

// The exact amount of a money cell; nullopt when the cell holds nothing the footer may read exactly.
std::optional<Currency> moneyOf(const QModelIndex& index)
{
    // The model's exact value comes first; the displayed text is parsed only when this role yields
    // nothing or a null.
    const QVariant exact = index.data(MoneyRole);
    if (exact.isValid() && !exact.isNull()) {
        // The type must be Currency itself: canConvert alone would also admit values that merely
        // convert to it.
        if (exact.canConvert<Currency>() && exact.metaType() == QMetaType::fromType<Currency>())
            return exact.value<Currency>();
        switch (exact.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
            // A stored integer of 15002500 therefore reads as 1,500.25.
            return Currency::fromRaw(exact.toLongLong()); // ten-thousandths, as stored
        default:
            // Other types, a double among them, are refused without trying the shown text, which
            // makes the whole column's sum invalid.
            return std::nullopt;
        }
    }
    const QString shown = index.data(Qt::DisplayRole).toString().trimmed();
    if (shown.isEmpty())
        return Currency(); // an empty cell adds nothing
    return Currency::parse(shown);
}
} // namespace

GridFooter::GridFooter(QTableView& view, QWidget* parent) : QWidget(parent), m_view(&view)
{
    // This property is how of() finds the footer from the view alone.
    view.setProperty(kFooter, QVariant::fromValue(static_cast<QObject*>(this)));
    setLayoutDirection(view.layoutDirection());
    fitHeight();
    QHeaderView* header = view.horizontalHeader();
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    watchModel();
}

// Must run again after each setModel on the view, as the filter row does once its proxy is in
// place; the connections belong to one model object, not to the view.
void GridFooter::watchModel()
{
    // Without this, a replaced model that is still alive would keep marking the sums stale.
    for (const auto& c : m_modelConnections)
        disconnect(c);
    m_modelConnections.clear();
    if (!m_view || !m_view->model()) {
        recompute();
        return;
    }
    QAbstractItemModel* model = m_view->model();
    auto again = [this] { markStale(); };
    m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, again)
                       << connect(model, &QAbstractItemModel::rowsInserted, this, again)
                       << connect(model, &QAbstractItemModel::rowsRemoved, this, again)
                       << connect(model, &QAbstractItemModel::dataChanged, this, again)
                       << connect(model, &QAbstractItemModel::layoutChanged, this, again)
                       << connect(model, &QAbstractItemModel::columnsInserted, this, again)
                       << connect(model, &QAbstractItemModel::columnsRemoved, this, again);
    recompute();
}

void GridFooter::addSum(const QString& key, SumKind kind)
{
    if (m_view)
        addSum(columnOfKey(*m_view, key), kind);
}

void GridFooter::addSum(int column, SumKind kind)
{
    if (column < 0)
        return;
    // A column has at most one sum, so adding it again changes its kind instead of creating a
    // second entry.
    for (Sum& s : m_sums)
        if (s.column == column) {
            s.kind = kind;
            recompute();
            return;
        }
    Sum s;
    s.column = column;
    s.kind = kind;
    m_sums << s;
    recompute();
}

void GridFooter::removeSums()
{
    m_sums.clear();
    update();
}

void GridFooter::setText(const QString& key, const QString& text)
{
    if (m_view)
        setText(columnOfKey(*m_view, key), text);
}

void GridFooter::setText(int column, const QString& text)
{
    if (column < 0)
        return;
    if (text.isEmpty())
        m_texts.remove(column);
    else
        m_texts.insert(column, text);
    fitHeight();
    update();
}

void GridFooter::fitHeight()
{
    // The tallest text sets the height of the whole row: "a\nb" holds one line break, so two lines
    // of font height plus 8 pixels. Removing that text shrinks the row again.
    qsizetype lines = 1;
    for (const QString& t : std::as_const(m_texts))
        lines = std::max(lines, t.count(u'\n') + 1);
    setFixedHeight(int(lines) * fontMetrics().height() + 8);
}

void GridFooter::markStale()
{
    m_stale = true;
    update();
}

void GridFooter::ensureCurrent() const
{
    // Const readers can come here first after a model change, so the cast lets them refresh the
    // cached sums.
    if (m_stale)
        const_cast<GridFooter*>(this)->recompute();
}

// The pointer refers into m_sums and holds only until sums are added or removed.
const GridFooter::Sum* GridFooter::sumOf(int column) const
{
    ensureCurrent();
    for (const Sum& s : m_sums)
        if (s.column == column)
            return &s;
    return nullptr;
}

std::optional<Currency> GridFooter::money(const QString& key) const
{
    const Sum* s = m_view ? sumOf(columnOfKey(*m_view, key)) : nullptr;
    if (!s || s->kind != SumKind::Money || !s->valid)
        return std::nullopt;
    return s->money;
}

std::optional<double> GridFooter::quantity(const QString& key) const
{
    const Sum* s = m_view ? sumOf(columnOfKey(*m_view, key)) : nullptr;
    // Serves Quantity and Count alike, as a row count is also kept in the double.
    if (!s || s->kind == SumKind::Money || !s->valid)
        return std::nullopt;
    return s->quantity;
}

QString GridFooter::text(int column) const
{
    // A fixed text wins and returns before the sums are brought up to date.
    if (const auto fixed = m_texts.constFind(column); fixed != m_texts.constEnd())
        return *fixed;
    const Sum* s = sumOf(column);
    if (!s || !s->valid)
        return QString();
    switch (s->kind) {
    case SumKind::Money:
        return s->money ? s->money->formatGrouped() : QString();
    case SumKind::Quantity:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
        return QString::number(s->quantity, 'g', 15);
    case SumKind::Count:
        return QString::number(qint64(s->quantity));
    }
    return QString();
}

QStringList GridFooter::texts() const
{
    // One entry per logical column, hidden ones included, so positions match model columns and not
    // the display order.
    QStringList out;
    const int columns = m_view && m_view->model() ? m_view->model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c)
        out << text(c);
    return out;
}

void GridFooter::recompute()
{
    m_stale = false;
    const QAbstractItemModel* model = m_view ? m_view->model() : nullptr;
    const int rows = model ? model->rowCount() : 0;
    for (Sum& s : m_sums) {
        // Each pass starts from zero and valid, so a sum that was blank returns once its bad cell
        // is corrected.
        s.valid = true;
        s.money = Currency();
        s.quantity = 0;
        // The entry stays in the list when the model has too few columns, and it is summed again
        // if the column comes back.
        if (!model || s.column >= model->columnCount()) {
            s.valid = false;
            continue;
        }
        if (s.kind == SumKind::Count) {
            s.quantity = rows;
            continue;
        }
        for (int r = 0; r < rows && s.valid; ++r) {
            const QModelIndex index = model->index(r, s.column);
            if (s.kind == SumKind::Money) {
                const std::optional<Currency> v = moneyOf(index);
                // One unreadable cell voids the total, because a partial sum would look like a
                // real one.
                if (!v) {
                    s.valid = false;
                    break;
                }
                try {
                    *s.money += *v;
                } catch (const CurrencyOverflow&) {
                    s.valid = false; // an overflowing sum is shown as none, never wrapped
                }
            } else {
                bool ok = false;
                const QVariant v = index.data(Qt::EditRole);
                // A null cell counts as zero and leaves ok false, hence the second null test
                // below.
                const double q = v.isNull() ? 0.0 : v.toDouble(&ok);
                if (!v.isNull() && !ok) {
                    QString shown = index.data(Qt::DisplayRole).toString();
                    shown.remove(u',');
                    s.quantity += shown.trimmed().isEmpty() ? 0.0 : shown.toDouble(&ok);
                    s.valid = ok || shown.trimmed().isEmpty();
                } else {
                    s.quantity += q;
                }
            }
        }
    }
    update();
}

GridFooter::~GridFooter()
{
    // The view may outlive this widget: it must not keep pointing at it.
    if (m_view && GridFooter::of(*m_view) == this)
        m_view->setProperty(kFooter, QVariant());
}

GridFooter* GridFooter::of(const QTableView& view)
{
    return qobject_cast<GridFooter*>(view.property(kFooter).value<QObject*>());
}

void GridFooter::paintEvent(QPaintEvent*)
{
    if (!m_view)
        return;
    ensureCurrent();
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QHeaderView* header = m_view->horizontalHeader();
    // Section positions count from the header's viewport, which can start further in than this
    // widget. If the viewport begins at global x 130 and the footer at 100, each cell shifts by
    // 30.
    const int offset = header->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    QList<int> columns;
    for (const Sum& s : m_sums)
        columns << s.column;
    // Columns that have both a sum and a text are already listed, so each cell is drawn once.
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        if (!columns.contains(it.key()))
            columns << it.key();
    for (int column : std::as_const(columns)) {
        if (header->isSectionHidden(column))
            continue;
        const QRect cell(offset + header->sectionViewportPosition(column), 0, header->sectionSize(column),
                         height());
        painter.setPen(palette().color(QPalette::Mid));
        // A one-pixel outline extends one pixel beyond its rectangle's width and height, so the
        // reduction keeps it inside the cell.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        // Amounts read left to right whatever the form's direction; texts follow it.
        const bool fixed = m_texts.contains(column);
        const Qt::Alignment align =
            Qt::AlignVCenter |
            (fixed ? (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft)
                   : Qt::AlignRight);
        painter.drawText(cell.adjusted(4, 0, -4, 0), int(align), text(column));
    }
}

} // namespace gridkit
