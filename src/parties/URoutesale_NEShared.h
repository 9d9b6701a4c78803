#pragma once

// Small pieces every page of the distribution network dialog uses: lookups filled from a statement, their
// kept keys, Solar date boxes and amount boxes.

#include "base/Currency.h"
#include "server/engine/Connection.h"

#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace parties::routesale
{

// Fills a lookup with the rows of `sql` (bound `params`): shown text `textColumn`, kept key `keyColumn`;
// nothing chosen afterwards.
void fillLookup(QComboBox* box, const QString& sql, int keyColumn, int textColumn, const engine::Params& params = {});
// The kept key of the chosen row; empty when none.
QString keyOf(const QComboBox* box);
// Chooses the row keeping `key` (none for an empty key); false when there is none.
bool chooseKey(QComboBox* box, const QString& key);
// A Solar date box with the mask "9999/99/00", left to right.
QLineEdit* solarDateBox(QWidget* parent, const QString& name);
// False when the box holds no text or only the mask's separators.
bool dateEntered(const QLineEdit* box);
// The box's text without the mask's blanks ("1403/02/01").
QString dateText(const QLineEdit* box);
// An amount box: left to right, thousand separators as the user leaves it.
QLineEdit* amountBox(QWidget* parent, const QString& name);
// The amount typed (separators allowed); nullopt when empty or unreadable.
std::optional<Currency> amountOf(const QLineEdit* box);
// Shows the amount with thousand separators and no fraction when it has none.
void setAmount(QLineEdit* box, Currency amount);
// Shows the message and puts the focus on the box (a lookup drops its list down).
bool refuse(const QString& message, QWidget* box);

} // namespace parties::routesale
