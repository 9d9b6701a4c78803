#pragma once

// Reading the workbooks users choose for an import: the first worksheet's used rows, row 1 being data,
// each cell as text. An empty cell is empty text; a number is its plain decimal text (the shortest text
// that reads back as the same number, without exponent or grouping, so 6260000000000 stays whole); a
// formula gives its cached value; a boolean "TRUE" or "FALSE". .xlsx files are read with libzip and the
// XML stream reader, .xls files with freexl. A file that is neither, or encrypted, or damaged, is refused
// with a Persian message that names it, and so is a sheet above the size or row ceilings.

#include "base/Currency.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct WorkbookSheet {
    QVector<QStringList> rows; // rows[0] is row 1; a row's list ends at its last filled cell

    int rowCount() const { return int(rows.size()); }
    // The text of a cell, rows and columns counted from 1; empty outside the used range.
    QString cell(int row, int column) const;
};

struct WorkbookRead {
    std::optional<WorkbookSheet> sheet;
    QString error; // what the user is told when the sheet could not be read
    bool ok() const { return sheet.has_value(); }
};

// Ceilings of what is read: the unpacked size of a worksheet and the number of rows.
inline constexpr qint64 kWorkbookMaxUnpackedBytes = 200LL * 1024 * 1024;
inline constexpr int kWorkbookMaxRows = 1000000;

WorkbookRead readWorkbook(const QString& path);

// The plain decimal text of a number as the sheet holds it (no exponent, no grouping, shortest round trip).
QString workbookNumberText(double value);

// A cell's text as an amount (digits, an optional sign and decimal point; surrounding spaces ignored); an
// empty text is 0. Nothing when the text is no amount.
std::optional<Currency> workbookAmount(const QString& text);
// A cell's text as a whole number; an empty text is 0. Nothing when it is not one.
std::optional<qint64> workbookWholeNumber(const QString& text);
// True when the text is empty or an amount.
bool isWorkbookAmountOrEmpty(const QString& text);

// A column's letters for the user ("A" for 1, "AA" for 27).
QString workbookColumnName(int column);
