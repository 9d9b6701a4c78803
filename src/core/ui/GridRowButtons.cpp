/*
 * Draws push buttons inside the cells of one column and turns left-button releases on them into a
 * callback. setRowButtons installs a delegate on the column; painting, hit testing and
 * rowButtonRect take their rectangles from the same buttonRect, so a button reacts where it is
 * drawn. Nothing is kept per row: the row filter is asked again at each paint, click and lookup.
 */
#include "GridRowButtons.h"

#include "GridKit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace gridkit
{

namespace
{

class RowButtonsDelegate : public QStyledItemDelegate
{
public:
    RowButtonsDelegate(QTableView& view, QStringList captions, std::function<void(int, int)> onClick,
                       std::function<bool(int)> shownOnRow)
        : QStyledItemDelegate(&view), m_view(view), m_captions(std::move(captions)),
          m_onClick(std::move(onClick)), m_shownOnRow(std::move(shownOnRow))
    {
    }

    // Without a filter every row has buttons. The filter runs on each paint of a cell, so it
    // should be quick.
    bool shownOn(int row) const { return !m_shownOnRow || m_shownOnRow(row); }

    // The button's part of the cell: equal parts from the reading edge, none wider than the widest caption
    // needs, so that a stretched column does not stretch its buttons.
    QRect buttonRect(const QRect& cell, int button, Qt::LayoutDirection direction) const
    {
        const int n = int(m_captions.size());
        if (n == 0 || button < 0 || button >= n)
            return {};
        int widest = 0;
        for (const QString& c : m_captions)
            widest = qMax(widest, m_view.fontMetrics().horizontalAdvance(c));
        // With two captions, the widest 50 pixels, a 200-pixel cell gives min(100, 74) = 74 per
        // button; a 120-pixel cell gives 60.
        const int width = qMin(cell.width() / n, widest + 24);
        // QRect::right() is the last pixel inside the cell, hence the + 1. In a 200-pixel cell
        // starting at 0, with 74-pixel buttons, button 1 starts at 74 left to right and at 200 -
        // 148 = 52 right to left.
        const int left = direction == Qt::RightToLeft ? cell.right() + 1 - (button + 1) * width
                                                      : cell.left() + button * width;
        return QRect(left, cell.top(), width, cell.height()).adjusted(1, 1, -1, -1);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class draws the cell's background, selection and text first, as the buttons go
        // on top.
        QStyledItemDelegate::paint(painter, option, index);
        if (!shownOn(index.row()))
            return;
        QStyle* style = m_view.style() ? m_view.style() : QApplication::style();
        for (int b = 0; b < m_captions.size(); ++b) {
            QStyleOptionButton button;
            button.rect = buttonRect(option.rect, b, option.direction);
            button.text = m_captions[b];
            button.direction = option.direction;
            button.fontMetrics = option.fontMetrics;
            button.palette = option.palette;
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            style->drawControl(QStyle::CE_PushButton, &button, painter, &m_view);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        int width = 0;
        for (const QString& c : m_captions)
            width += option.fontMetrics.horizontalAdvance(c) + 16;
        hint.setWidth(qMax(hint.width(), width));
        return hint;
    }

    // Returning false leaves the event to the view's usual handling, as for a click beside the
    // buttons or on a row without them.
    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !shownOn(index.row()))
            return false;
        for (int b = 0; b < m_captions.size(); ++b)
            if (buttonRect(option.rect, b, option.direction).contains(mouse->position().toPoint())) {
                // A press or a double click on a button is the button's, not the grid's.
                if (event->type() == QEvent::MouseButtonRelease) {
                    m_view.setCurrentIndex(m_view.model()->index(index.row(), 0));
                    m_onClick(index.row(), b);
                }
                return true;
            }
        return false;
    }

private:
    // Valid for the delegate's whole life, because the view is also its parent and deletes it.
    QTableView& m_view;
    QStringList m_captions;
    std::function<void(int, int)> m_onClick;
    std::function<bool(int)> m_shownOnRow;
};

} // namespace

void setRowButtons(QTableView& view, const QString& key, const QStringList& captions,
                   const std::function<void(int row, int button)>& onClick,
                   const std::function<bool(int row)>& shownOnRow)
{
    const int column = columnOfKey(view, key);
    if (column < 0)
        return;
    // deleteLater rather than delete: a click handler may call setRowButtons again while the old
    // delegate's editorEvent is still on the stack. A delegate of another type is replaced on the
    // column but not deleted.
    if (auto* old = view.itemDelegateForColumn(column))
        if (dynamic_cast<RowButtonsDelegate*>(old))
            old->deleteLater();
    auto* delegate = new RowButtonsDelegate(view, captions, onClick, shownOnRow);
    view.setItemDelegateForColumn(column, delegate);
    int width = 0;
    for (const QString& c : captions)
        width += view.fontMetrics().horizontalAdvance(c) + 16;
    // The column only grows: a section already wide enough keeps its width.
    view.horizontalHeader()->resizeSection(column, qMax(view.horizontalHeader()->sectionSize(column), width));
}

QRect rowButtonRect(const QTableView& view, int row, const QString& key, int button)
{
    const int column = columnOfKey(view, key);
    if (column < 0 || !view.model() || view.isColumnHidden(column))
        return {};
    auto* delegate = dynamic_cast<RowButtonsDelegate*>(view.itemDelegateForColumn(column));
    if (!delegate || !delegate->shownOn(row))
        return {};
    // A row outside the model gives an invalid index, and so an empty rectangle.
    const QRect cell = view.visualRect(view.model()->index(row, column));
    if (cell.isEmpty())
        return {};
    return delegate->buttonRect(cell, button, view.layoutDirection());
}

} // namespace gridkit
