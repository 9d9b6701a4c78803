#pragma once

// Attaching an earlier fiscal year to a company from a backup set of that year's database.

namespace server::company
{

// Answers of _AttachOldAccDB, the refusals in the order they are checked. Every refusal leaves neither a
// database nor a master row behind.
enum AttachOldYearResult {
    kOldYearAttached = 1,
    kAttachBadYear = -15,       // no such company, a year outside 1300..1499, or none of its years follows it
    kAttachDamagedFile = -60,   // the file is missing, no backup of this program, or damaged
    kAttachOtherDatabase = -30, // the set is not of <Co_DbName>_<Year_Sall>, or not of a year database
    kAttachYearTaken = -3,      // the company has that year, or a database of that name exists
    kAttachNoSpace = -120,      // the data folder lacks the room a new year database needs
    kAttachRestoreFailed = -7,  // the set could not be restored or the year not registered
};

// Registers _AttachOldAccDB (`OldY_Db_Path`, `Co_Id`, `Year_Desc`, `Year_Sall`; `Base_Db_Path` is not
// read: databases come from the schema registry) on the master connection (called by
// registerCompanyServer).
void registerEarlierYears();

} // namespace server::company
