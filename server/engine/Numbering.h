#pragma once

#include "Connection.h"

namespace engine
{

// A document number typed by the user above this is refused by every issue: the forms propose the
// greatest number + 1, which must stay a number every engine and every number column holds.
inline constexpr qint64 kMaxDocumentNumber = 1'000'000'000'000;

// Gap-free document numbers. The counter row of `counter` in the connection's database is locked and
// advanced inside the caller's transaction, so a rolled-back document gives its number back and two
// workstations never receive the same number. A counter seen for the first time starts after
// `startAfter`. Throws std::logic_error outside a transaction.
qint64 allocateNumber(Connection& c, const QString& counter, qint64 startAfter = 0);

// The last number handed out (startAfter-less counters that were never used give 0).
qint64 currentNumber(Connection& c, const QString& counter);

// Sets a counter, e.g. after renumbering; inside the caller's transaction.
void setNumber(Connection& c, const QString& counter, qint64 last);

// Takes the counter row's lock without advancing it (created after `startAfter` when new), for a document
// that takes a number the user typed: checking and taking it is then one step across connections.
void lockNumber(Connection& c, const QString& counter, qint64 startAfter = 0);

} // namespace engine
