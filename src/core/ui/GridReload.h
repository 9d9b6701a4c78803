#pragma once

// A list over picker rows read again in place: the row the user stood on stays current when it is still
// there, else the first row is.

#include "server/engine/ResultSet.h"

#include <QVariant>

class QTableView;

namespace gridkit
{

class PickerRows;

// The current row's `field` of a grid over picker rows; null without a current row.
QVariant currentRowValue(const QTableView* grid, const QString& field);

// `fresh` into `rows`, the row whose `key` the current one had made current again (else the first).
void reloadKeepingRow(QTableView* grid, PickerRows* rows, const QString& key, engine::ResultSet fresh);

} // namespace gridkit
