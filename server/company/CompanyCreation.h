#pragma once

#include "server/engine/Engine.h"

#include <QString>
#include <QtGlobal>

namespace server::company
{

// Answers of _CreateOfficeAccDB, the refusals in the order they are checked (a used database name is
// found after the template). Every refusal leaves neither a database nor a master row behind.
enum CreateOfficeAccDBResult {
    kCompanyCreated = 1,
    kCreateBadDatabase = -30,  // bad or used database name, or the year database could not be made
    kCreateBadCompany = -15,   // the Company row or the administrator cannot be written
    kCreateBadMasterRows = -7, // the fiscal-year, active or option rows cannot be written
    kCreateNoSpace = -120,     // the data folder lacks the room a new year database needs
    kCreateBadTemplate = -60,  // the program holds no usable year schema (none, or another patch)
};

// The longest database name a company may take; the year database adds "_" and the Solar year.
constexpr int kMaxCompanyDbNameLength = 10;

// A company's database name: 1 to 10 Latin letters A-Z, a-z, nothing else. The name becomes a file
// name (SQLite) or a schema name (PostgreSQL), so this is checked before it is used as either.
bool isValidCompanyDbName(const QString& name);

// The first fiscal year's database of a company: the company's database name, "_" and the year.
QString yearDatabaseName(const QString& companyDbName, int solarYear);

// Free bytes the SQLite data folder must have before a company is created (PostgreSQL keeps its own
// space). Installations with tight disks may lower it; the default is 64 MiB.
void setMinimumFreeSpaceForNewCompany(qint64 bytes);
qint64 minimumFreeSpaceForNewCompany();
// Whether the data folder has that room (always on PostgreSQL; a disk that cannot be measured passes).
bool enoughSpaceForNewDatabase(engine::Engine& server);

// Registers _CreateOfficeAccDB (called by registerCompanyServer).
void registerCompanyCreation();

} // namespace server::company
