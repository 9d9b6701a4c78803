#pragma once

// The visitor box of document forms: an empty first row, then the active visitors whose agreement runs
// today (none before the distribution network's tables exist). Shared by the draft entry form and editor.

class QComboBox;

void FillActiveVisitors(QComboBox& box);
