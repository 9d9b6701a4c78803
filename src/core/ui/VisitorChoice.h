#pragma once

// The visitor box of document forms: an empty first row, then the active visitors whose agreement runs
// today (an 'OT' agreement with a wage kind, or an 'OC' one; none before the distribution network's tables
// exist). With a region, only the visitor that region names. Shared by the draft entry form and editor.

#include <optional>

class QComboBox;

void FillActiveVisitors(QComboBox& box, std::optional<int> region = std::nullopt);
