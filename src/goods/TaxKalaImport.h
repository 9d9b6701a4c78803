#pragma once

// The import of the tax authority's goods list (a CSV file) into TaxKalaExcel of the local store: one
// transaction, so a failed import leaves the table as it was. Columns read (1-based): 1 the identifier,
// 5 the tax status ("مشمول" is taxable), 6 the tax percent, 8 the description. Rows are read from the
// last to the first, so of two rows with one identifier the later one is kept; an identifier already in
// the table is skipped. A row whose tax cell is not a number (a header, a title) is skipped and counted.

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace goods
{

struct TaxImportResult {
    bool ok = false;      // the file was read and the rows written
    QString error;        // why not, for the log
    int added = 0;        // rows appended
    int existing = 0;     // rows whose identifier the table already held
    int notANumber = 0;   // rows whose tax cell is not a number
    int noIdentifier = 0; // rows without an identifier
};

// Called with the rows done and the rows of the file; false stops the import (nothing is written).
using TaxImportProgress = std::function<bool(int done, int total)>;

// The tax cell as a number: digits in Latin, Persian or Arabic-Indic form, "." or the Arabic decimal
// separator, an optional trailing "%". False for anything else (an empty cell included).
bool parseTaxPercent(const QString& text, double* value);

// Imports the file into the store's TaxKalaExcel; `replace` empties the table first (in the same
// transaction).
TaxImportResult importTaxKalaFile(QSqlDatabase store, const QString& path, bool replace,
                                  const TaxImportProgress& progress = {});

} // namespace goods
