/*
 * Draws the text of one column as a wrapped line beneath the cells of its row, across the row's
 * whole width. A delegate set on the view both measures the text and paints it, and row heights
 * are adjusted for the rows on screen rather than for the whole model. Scrolling and model changes
 * trigger the measuring again. The delegate is kept in a property of the view, where the free
 * functions find it to switch the line or read its text.
 */
#include "GridPreview.h"

#include "GridKit.h"

#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace gridkit
{

namespace
{

constexpr char kPreviewProperty[] = "gridkitPreviewLine";

class PreviewLineDelegate : public QStyledItemDelegate
{
public:
    // The view is the parent and so frees the delegate; the plain m_view pointer relies on that.
    PreviewLineDelegate(QTableView& view, QString key, int maxLines)
        : QStyledItemDelegate(&view), m_view(&view), m_key(std::move(key)), m_maxLines(maxLines)
    {
    }

    // Read by textOf, so clearing it makes the preview height 0, and painting and measuring fall
    // back to plain rows together.
    bool shown = true;

    // Looks the column up by key on each call and reads the model directly, so the previewed
    // column may be hidden in the grid.
    QString textOf(int row) const
    {
        const int column = columnOfKey(*m_view, m_key);
        if (!shown || column < 0 || !m_view->model())
            return {};
        return m_view->model()->index(row, column).data().toString().trimmed();
    }

    // The height the preview of a row takes: its wrapped lines, at most maxLines.
    int previewHeight(int row) const
    {
        const QString text = textOf(row);
        if (text.isEmpty())
            return 0;
        const QFontMetrics fm(m_view->font());
        // The 8 pixels are the margins of 4 on both sides that paint also leaves; the two must
        // agree or the text wraps differently than measured.
        const int width = std::max(50, m_view->viewport()->width() - 8);
        const int height = fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height();
        // With a line spacing of 16 and at most 3 lines, a text of 5 lines (80) is cut to 48 and
        // the result is 50.
        return std::min(height, fm.lineSpacing() * m_maxLines) + 2;
    }

    int baseHeight() const { return m_view->verticalHeader()->defaultSectionSize(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int preview = previewHeight(index.row());
        QStyleOptionViewItem top = option;
        // The ordinary cell is confined to the upper part of the row, so its text and selection do
        // not run under the preview.
        top.rect.setHeight(option.rect.height() - preview);
        QStyledItemDelegate::paint(painter, top, index);
        if (preview <= 0)
            return;
        // The row's whole width, each cell painting its own slice of it.
        const QRect line(4, option.rect.bottom() - preview + 1, m_view->viewport()->width() - 8, preview);
        painter->save();
        // All cells of the row draw the same long text; the clip limits each to its own columns'
        // width, so the slices join without being drawn over one another.
        painter->setClipRect(QRect(option.rect.left(), line.top(), option.rect.width(), preview));
        painter->setPen(QColor(0, 0, 160));
        // The line starts where the row does: at the right edge of a right-to-left grid. Without
        // AlignAbsolute a right-to-left painter reads AlignRight as the line's end, the left edge.
        const Qt::Alignment start = m_view->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
        painter->drawText(line, Qt::TextWordWrap | Qt::AlignAbsolute | start | Qt::AlignTop,
                          textOf(index.row()));
        painter->restore();
    }

    // Sizes the rows on screen by their previews.
    void fitVisibleRows() const
    {
        if (!m_view->model())
            return;
        QHeaderView* rows = m_view->verticalHeader();
        const int first = std::max(0, m_view->rowAt(0));
        int last = m_view->rowAt(m_view->viewport()->height());
        // rowAt gives -1 when the rows end above the viewport's bottom. The range then runs to the
        // last row, at most 60 beyond the first; an empty model gives -1 and no pass.
        if (last < 0)
            last = std::min(m_view->model()->rowCount() - 1, first + 60);
        for (int r = first; r <= last; ++r) {
            const int wanted = baseHeight() + previewHeight(r);
            if (rows->sectionSize(r) != wanted)
                rows->resizeSection(r, wanted);
        }
    }

    void resetRows() const
    {
        QHeaderView* rows = m_view->verticalHeader();
        // A new model or result starts from the plain height; the rows on screen are measured again.
        rows->setDefaultSectionSize(rows->defaultSectionSize());
        fitVisibleRows();
    }

private:
    QTableView* m_view;
    QString m_key;
    int m_maxLines;
};

// Null when no preview line was installed on the view.
PreviewLineDelegate* previewOf(const QTableView& view)
{
    return dynamic_cast<PreviewLineDelegate*>(view.property(kPreviewProperty).value<QObject*>());
}

} // namespace

// Set the view's model first: the signals connected below are those of the model it has at this
// moment.
void installPreviewLine(QTableView& view, const QString& key, int maxLines)
{
    auto* delegate = new PreviewLineDelegate(view, key, maxLines);
    view.setItemDelegate(delegate);
    view.setProperty(kPreviewProperty, QVariant::fromValue<QObject*>(delegate));
    // Content-sized or fixed rows would not take the heights set by fitVisibleRows.
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QPointer<QTableView> guard(&view);
    const auto refit = [guard, delegate] {
        // Deferred to the event loop, so the measuring runs after the scroll or model change has
        // been handled. With the delegate as context, a pending call is dropped when the delegate
        // goes.
        if (guard)
            QTimer::singleShot(0, delegate, [guard, delegate] {
                if (guard)
                    delegate->fitVisibleRows();
            });
    };
    QObject::connect(view.verticalScrollBar(), &QScrollBar::valueChanged, delegate, refit);
    if (view.model()) {
        QObject::connect(view.model(), &QAbstractItemModel::modelReset, delegate,
                         [delegate] { delegate->resetRows(); });
        QObject::connect(view.model(), &QAbstractItemModel::layoutChanged, delegate, refit);
        QObject::connect(view.model(), &QAbstractItemModel::rowsInserted, delegate, refit);
    }
}

void setPreviewLineShown(QTableView& view, bool shown)
{
    PreviewLineDelegate* delegate = previewOf(view);
    if (!delegate)
        return;
    // Must precede resetRows, which measures through this flag.
    delegate->shown = shown;
    delegate->resetRows();
    // Goes through the whole model, because rows scrolled past earlier may have been enlarged and
    // fitVisibleRows looks only at those on screen.
    if (!shown)
        for (int r = 0; view.model() && r < view.model()->rowCount(); ++r)
            if (view.verticalHeader()->sectionSize(r) != delegate->baseHeight())
                view.verticalHeader()->resizeSection(r, delegate->baseHeight());
    view.viewport()->update();
}

bool previewLineShown(const QTableView& view)
{
    const PreviewLineDelegate* delegate = previewOf(view);
    return delegate && delegate->shown;
}

QString previewTextOf(const QTableView& view, int row)
{
    const PreviewLineDelegate* delegate = previewOf(view);
    return delegate ? delegate->textOf(row) : QString();
}

} // namespace gridkit
