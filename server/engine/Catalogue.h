#pragma once

#include "Connection.h"

#include <QStringList>

namespace engine
{

// A database's schema as its engine's catalogue describes it, one sorted line per object: tables,
// columns with their types, nullability and defaults, indexes, constraints, triggers, views and (on
// PostgreSQL) functions. Two databases of the same engine whose lines are equal have the same schema,
// whatever statements made them; names are lower-cased and the database's own name is left out.
QStringList describeSchema(Connection& c);

// The "table.column" names (lower case) of the connection's database, sorted.
QStringList columnNames(Connection& c);

} // namespace engine
