#pragma once

// The discount kind and value boxes the rule editor and the rule goods dialog share: "مبلغ" takes whole
// rials, "درصد" up to three decimals between 0 and 100.

#include "base/Currency.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace tillerydiscount
{

// "ميزان درصد نمي تواند بزرگتر از 100 باشد"
QString PercentTooLargeText();

// The kind list (0 "مبلغ", 1 "درصد"), nothing chosen.
QComboBox* newKindBox(QWidget* parent, const QString& name);
QLineEdit* newValueBox(QWidget* parent, const QString& name);
// The value box takes the kind's digits (the text typed so far is kept when it fits).
void setValueKind(QLineEdit* value, int kind);
// The value typed, nullopt when empty or no amount. A percent above 100 shows PercentTooLargeText(
// terminated by `stop`), becomes 1 and answers nullopt.
std::optional<Currency> valueOf(QLineEdit* value, int kind, const QString& stop = {});

} // namespace tillerydiscount
