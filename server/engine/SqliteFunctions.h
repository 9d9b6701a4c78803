#pragma once

// The scalar functions written in C++ (ScalarFunctions.h) made known to a SQLite connection.

#include <QSqlDatabase>

struct sqlite3;

namespace engine
{

void installScalarFunctions(sqlite3* h);
// The same through the Qt driver's handle; nothing when it is not SQLite's.
void installScalarFunctions(const QSqlDatabase& db);

} // namespace engine
