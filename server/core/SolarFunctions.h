#pragma once

#include <QString>
#include <QVariant>

namespace server::core
{

// Registers the database function PDate on both engines, in master and year databases:
//   PDate(date-time text) -> the Solar text "yyyy/mm/dd" of its day
// The argument is a stored date-time "yyyy-mm-dd", optionally followed by " " or "T" and a time
// "hh:mm[:ss[.fraction]]"; blanks around it are ignored. Null or blank text, and days before Solar year
// 1, give null; any other text, or no such Gregorian day, is an error of the statement. SQLite runs the
// program's own calendar code; PostgreSQL a PL/pgSQL function of the same day count. Safe to call more
// than once; must run before connections open.
void registerSolarFunctions();

// What PDate answers for a value, as the SQLite function computes it. Throws std::invalid_argument for
// text that is no date-time.
QVariant solarDateOfStored(const QVariant& value);

} // namespace server::core
