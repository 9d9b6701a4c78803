#pragma once

// A column of push buttons on every row of a list (a line's detail views, a row's approval). The buttons
// are drawn by the column's delegate, so a list of thousands of rows costs no widgets and replacing or
// filtering the rows needs nothing done again. A click makes its row current first, so the handler acts
// on the row the user sees marked.

#include <QRect>
#include <QStringList>

#include <functional>

class QTableView;

namespace gridkit
{

// `onClick(row, button)`: the view's row and the button's position in `captions` (the first one at the
// reading edge). A row for which `shownOnRow` answers false gets no buttons. Nothing happens when the view
// has no column `key`. The column is widened to hold the captions.
void setRowButtons(QTableView& view, const QString& key, const QStringList& captions,
                   const std::function<void(int row, int button)>& onClick,
                   const std::function<bool(int row)>& shownOnRow = {});

// Where a row's button is drawn, in the view's viewport (empty when the row or the button is not shown).
QRect rowButtonRect(const QTableView& view, int row, const QString& key, int button);

} // namespace gridkit
