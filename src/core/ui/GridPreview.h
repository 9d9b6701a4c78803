#pragma once

// The preview line of a grid: under each row, across the row's whole width, the text of one column (an
// invoice's description) in at most four wrapped lines, in a colour of its own; the column itself may stay
// hidden. Rows grow by the lines their text needs, measured only for the rows on screen, so a grid of a
// year's lines costs no more to show than its first page. Exports and sums see the model as it is.

#include <QString>

class QTableView;

namespace gridkit
{

// Shows `key`'s text (a column key of setColumnKeys) under each row of `view`, up to `maxLines` lines.
void installPreviewLine(QTableView& view, const QString& key, int maxLines = 4);
void setPreviewLineShown(QTableView& view, bool shown);
bool previewLineShown(const QTableView& view);
// The preview text of a view row ("" without a preview line or when hidden).
QString previewTextOf(const QTableView& view, int row);

} // namespace gridkit
