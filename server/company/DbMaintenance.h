#pragma once

// The maintenance dialog's work on a company's databases: the engine's checks and index work, the
// company's removal, the temporary lines' keys and the letter conversion.

#include "server/engine/Engine.h"

#include <QStringList>

namespace server::company
{

// What the data check does after the check itself.
enum class CheckRepair { None, Reindex, ReindexAndShrink };

// Checks the database through; the repairs run after a check, whatever it found, as the repair choices
// of the old server did. Answers the check's faults (empty: sound).
QStringList checkDatabase(engine::Engine& server, const QString& database, CheckRepair repair);

// Answers of _Del_OfficeAccDB, the refusals in the order they are checked.
enum DeleteCompanyResult {
    kCompanyRemoved = 0,
    kDeleteNoCompany = -1,    // no company of that id
    kDeleteSessionsLeft = -2, // another session of one of its years could not be ended
    kDeleteDropFailed = -3,   // a year database could not be removed (those before it are gone)
};

// Answers of _Del_All_Amalkard and _Del_All_Data. Every refusal leaves the year as it was.
enum DeleteYearDataResult {
    kYearDataDeleted = 0,
    kDeleteRowsFailed = -10,   // a table could not be emptied
    kDeleteResetFailed = -11,  // a module's running totals could not be put back to nothing
    kDeleteRefillFailed = -12, // the definitions' seed rows could not be written again
    kDeleteOtherYear = -13,    // DbName is not the year the call runs on
};

// Empties the documents and scratch rows of the connection's year database and runs every module's
// reset step; with `definitionsToo` also empties the definitions and writes their seed rows again.
// Settings stay. Inside the caller's transaction; answers one of DeleteYearDataResult.
int deleteYearData(engine::Connection& db, bool definitionsToo);

// The temporary line tables and the tables whose row ids they must stay above.
struct TemporaryLineKeys {
    QString table;          // temporary table
    QString column;         // its key
    QString counter;        // the counter its keys come from; empty: an identity column
    QStringList permanents; // tables whose `permanentColumn` the next key must exceed
    QString permanentColumn;
};
const QVector<TemporaryLineKeys>& temporaryLineKeys();

// Makes each temporary table's next key at least the highest key of its permanent tables plus 2, and
// above its own rows; a counter is never lowered (others share it). Tables not in the database are
// skipped. Inside the caller's transaction; answers how many tables were set.
int reseedTemporaryLines(engine::Connection& db);

// Replaces the Arabic Yeh and Kaf by the Persian letters (toPersian) or back, in every text column of
// every table of the connection's year database but the protected ones. Inside the caller's transaction.
void convertLetters(engine::Connection& db, bool toPersian);

// Registers _Del_All_Amalkard (`DbName`, `ToCreateNewYear`) and _Del_All_Data (`DbName`) on the year
// connection, and usp_RebuildIndex, usp_DefragIndex (year connection, outside any other transaction),
// usp_ReseedTmpLines, usp_ConvertLetters (`ToPersian` flag) on the year connection and _Del_OfficeAccDB
// (`Co_Id`) on the master connection (called by registerCompanyServer).
void registerDbMaintenance();

} // namespace server::company
