#pragma once

// The list pieces the scale forms share: a read-only grid over a row model, a list read on the year
// connection, and the grid's current row.

#include "server/engine/ResultSet.h"

#include <QVariantMap>

class QTableView;
class QWidget;

namespace gridkit
{
class PickerRows;
}

namespace devices
{

QTableView* makeScaleGrid(QWidget* parent, const QString& name, gridkit::PickerRows* rows);
engine::ResultSet openScaleList(const QString& sql, const QVariantMap& params = {});
// The current row, -1 without one.
int currentGridRow(const QTableView* grid);

} // namespace devices
