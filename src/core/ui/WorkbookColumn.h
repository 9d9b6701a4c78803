#pragma once

// Reading one column of a workbook the user picks: the spreadsheet-import subsystem publishes the hook;
// until it does, a call tells the user the function is not available yet. The answer holds the texts of
// the first worksheet's used rows, row 1 first, of the column asked for (1 for column A).

#include "FormRegistry.h"

#include <QStringList>

class QWidget;

struct WorkbookColumnAnswer {
    bool read = false; // false when the user chose no file or the workbook could not be opened
    QStringList rows;
};

inline FormHook<WorkbookColumnAnswer(QWidget* owner, int column)> WorkbookColumnHook;
