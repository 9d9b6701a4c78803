#pragma once

#include "Connection.h"

#include <QHash>

#include <functional>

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
// The same, `startAfter` asked for only when the counter is seen for the first time (a caller that finds
// it by reading its table reads nothing once the counter stands).
qint64 allocateNumber(Connection& c, const QString& counter, const std::function<qint64()>& startAfter);

// The last number handed out (startAfter-less counters that were never used give 0).
qint64 currentNumber(Connection& c, const QString& counter);

// Sets a counter, e.g. after renumbering; inside the caller's transaction.
void setNumber(Connection& c, const QString& counter, qint64 last);

// `count` consecutive ids of `counter` (the first returned); see allocateNumber and IdSequence.
qint64 allocateIds(Connection& c, const QString& counter, qint64 count);

// Ids are keys nothing reads as a series (a note's, an invoice's row id). On PostgreSQL the counters
// registered here take them from a sequence of the year database: outside the caller's transaction, so an
// issue never waits for another's commit to take one; unique, but a rolled-back document leaves its ids
// unused. allocateNumber, allocateIds, currentNumber and setNumber of such a counter use the sequence
// there; SQLite has one writer at a time and keeps the counter row.
struct IdSequence {
    QString counter; // the counter's name, as the callers of allocateNumber give it
    QString table;   // the table and column its ids go into, so a sequence can be put after them
    QString column;
    QString sequence; // a plain identifier
};
void addIdSequence(const IdSequence& s);
QVector<IdSequence> idSequences();
// The statements that make the registered sequences and the function that hands out their ids.
QString idSequencesSchema(const QVector<IdSequence>& sequences);
// The function alone (PostgreSQL): ids of a block are consecutive, so a block's taking and a single
// id's meet at a lock held only while the sequence moves.
extern const char* const kTakeIdsFunction;
// Puts every registered sequence after its table's largest id, its counter's last number and its own
// value (PostgreSQL; after a restore or a step that made them). Nothing on SQLite.
void syncIdSequences(Connection& c, const QVector<IdSequence>& sequences);

// Rows that name ids of a table or counter without a key the database checks: a record of what a
// temporary document became names the temporary header's id after the header is gone. After a restore
// every identity (`of` Identity: `name` is its table) and every id counter (`of` Counter: `name` is the
// counter's name) is put past the largest id such rows name, so a new document never takes an id that an
// old record still speaks of. `largestSql` answers that id (NULL: none); it reads `source`, and is not run
// in a database without that table.
struct IdNames {
    enum Of { Identity, Counter } of = Identity;
    QString name;
    QString source;
    QString largestSql;
};
void addIdNames(const IdNames& names);
QVector<IdNames> idNames();

// The last id each id counter handed out (registered sequences included), for a backup's header.
QHash<QString, qint64> counterMarks(Connection& c);

// After a restore's rows are in, inside its transaction: every counter raised to its mark and past the
// ids that rows name (addIdNames), then every identity and registered sequence past its table's ids,
// its mark and those names. Marks come from the backup's header (empty for a file of an earlier build).
void settleRestoredIds(Connection& c, const QHash<QString, qint64>& identityMarks,
                       const QHash<QString, qint64>& counterMarks);

// A lock of one name (a document number typed by the user) held to the end of the caller's transaction,
// which only another taker of the same name waits for: on PostgreSQL a transaction-level advisory lock
// keyed by the name's hash; nothing on SQLite, where one writer works at a time.
void lockName(Connection& c, const QString& name);

// Takes the counter row's lock without advancing it (created after `startAfter` when new), for a document
// that takes a number the user typed: checking and taking it is then one step across connections.
void lockNumber(Connection& c, const QString& counter, qint64 startAfter = 0);

} // namespace engine
