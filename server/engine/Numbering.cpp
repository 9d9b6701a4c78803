/*
 * Hands out document numbers and row ids from one of two stores: a row of VX_Counter, or on
 * PostgreSQL a sequence registered for that counter. The allocating, reading and setting functions
 * ask sequenceOf() first and use the row when it answers nothing. After a restore,
 * settleRestoredIds() raises the rows and then lets the engine move identities and sequences past
 * them. The two registries are process-wide lists behind one mutex and are copied out to readers.
 */
#include "Numbering.h"

#include "Engine.h"
#include "SqlText.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace engine
{

// The body is a quoted text (it holds no quote), so a script split at each ";" keeps it whole.
const char* const kTakeIdsFunction = R"sql(CREATE FUNCTION vx_take_ids(seq TEXT, n BIGINT) RETURNS BIGINT
LANGUAGE plpgsql AS '
DECLARE
    first_id BIGINT;
    lock_key BIGINT := 7300000000000 + seq::regclass::oid::bigint;
BEGIN
    PERFORM pg_advisory_lock(lock_key);
    first_id := nextval(seq::regclass);
    IF n > 1 THEN
        PERFORM setval(seq::regclass, first_id + n - 1);
    END IF;
    PERFORM pg_advisory_unlock(lock_key);
    RETURN first_id;
END')sql";

namespace
{

// Guards both registries. As a function-local static it exists from its first use, so a
// registration made during another file's static initialisation finds it ready.
std::mutex& sequencesMutex()
{
    static std::mutex m;
    return m;
}

// The list is returned by reference, so a caller holds sequencesMutex() for as long as it touches
// it.
QVector<IdSequence>& registered()
{
    static QVector<IdSequence> list;
    return list;
}

// An empty answer means that the counter lives in its VX_Counter row. The entry is returned as a
// copy, which lets the lock go before a statement runs on the server.
std::optional<IdSequence> sequenceOf(Connection& c, const QString& counter)
{
    if (c.dialect().kind() != EngineKind::Postgres)
        return std::nullopt;
    const std::lock_guard lock(sequencesMutex());
    for (const IdSequence& s : registered())
        if (s.counter == counter)
            return s;
    return std::nullopt;
}

// Returns the first id of the block: with count 5 and nextval giving 41, the function sets the
// sequence to 45, the caller owns 41 to 45 and the next taker gets 46.
qint64 takeFromSequence(Connection& c, const IdSequence& s, qint64 count)
{
    return c
        .scalar(uR"sql(SELECT vx_take_ids(CAST(:Seq AS TEXT), CAST(:N AS BIGINT)))sql"_s,
                {{u"Seq"_s, s.sequence}, {u"N"_s, count}})
        .toLongLong();
}

} // namespace

void addIdSequence(const IdSequence& s)
{
    // These names are put into statement text with arg(), where a bound value cannot stand, so
    // anything but a plain identifier is refused at registration.
    if (!sqltext::isPlainIdentifier(s.sequence) || !sqltext::isPlainIdentifier(s.table) ||
        !sqltext::isPlainIdentifier(s.column))
        throw std::logic_error("an id sequence is named by plain identifiers");
    const std::lock_guard lock(sequencesMutex());
    // The first registration of a counter wins; a later one under the same name is ignored, even
    // if it names another table or sequence.
    for (const IdSequence& r : registered())
        if (r.counter == s.counter)
            return;
    registered() << s;
}

QVector<IdSequence> idSequences()
{
    const std::lock_guard lock(sequencesMutex());
    return registered();
}

QString idSequencesSchema(const QVector<IdSequence>& sequences)
{
    QString sql;
    for (const IdSequence& s : sequences)
        sql += u"CREATE SEQUENCE %1 AS BIGINT;\n"_s.arg(s.sequence);
    // The function's text has no closing semicolon of its own, so it is added here. The function
    // is part of the script even when the list of sequences is empty.
    return sql + QString::fromUtf8(kTakeIdsFunction) + u";\n"_s;
}

void syncIdSequences(Connection& c, const QVector<IdSequence>& sequences)
{
    if (c.dialect().kind() != EngineKind::Postgres)
        return;
    for (const IdSequence& s : sequences) {
        // A database of another kind, or one whose tables are not made yet, has no such sequence.
        if (c.scalar(uR"sql(SELECT to_regclass(CAST(:Seq AS TEXT)))sql"_s, {{u"Seq"_s, s.sequence}})
                .isNull() ||
            c.scalar(uR"sql(SELECT to_regclass(CAST(:T AS TEXT)))sql"_s, {{u"T"_s, s.table.toLower()}})
                .isNull())
            continue;
        const ResultSet own = c.query(u"SELECT last_value, is_called FROM %1"_s.arg(s.sequence));
        // While is_called is false, last_value is the value still to be handed out, not one
        // already used, so such a sequence counts as 0.
        const qint64 ownLast =
            !own.isEmpty() && own.rows[0][1].toBool() ? own.rows[0][0].toLongLong() : qint64(0);
        const qint64 largest =
            c.scalar(u"SELECT COALESCE(MAX(%1), 0) FROM %2"_s.arg(s.column, s.table)).toLongLong();
        const qint64 counted =
            c.scalar(uR"sql(SELECT COALESCE(MAX(LastNo), 0) FROM VX_Counter WHERE Name = :Name)sql"_s,
                     {{u"Name"_s, s.counter}})
                .toLongLong();
        // With the sequence at 40, the largest id in the table 57 and the counter row at 50, last
        // is 57 and the next id is 58.
        const qint64 last = std::max({ownLast, largest, counted});
        // A sequence made with the default minimum refuses 0. When nothing was used yet it is
        // therefore set to 1 with the called flag false, which makes 1 the next id.
        c.query(
            uR"sql(SELECT setval(CAST(CAST(:Seq AS TEXT) AS REGCLASS), CAST(:Last AS BIGINT), CAST(:Called AS INT) = 1))sql"_s,
            {{u"Seq"_s, s.sequence},
             {u"Last"_s, std::max<qint64>(last, 1)},
             {u"Called"_s, last > 0 ? 1 : 0}});
    }
}

qint64 allocateIds(Connection& c, const QString& counter, qint64 count)
{
    // A count of zero or less is taken as one, so the returned id always belongs to the caller.
    count = std::max<qint64>(count, 1);
    if (const std::optional<IdSequence> s = sequenceOf(c, counter))
        return takeFromSequence(c, *s, count);
    // On this path the update inside allocateNumber() holds the row's lock until the transaction
    // ends, so no other connection gets between it and setNumber(). If first is 11 and count is 5,
    // the row ends at 15.
    const qint64 first = allocateNumber(c, counter);
    if (count > 1)
        setNumber(c, counter, first + count - 1);
    return first;
}

qint64 allocateNumber(Connection& c, const QString& counter, qint64 startAfter)
{
    return allocateNumber(c, counter, [startAfter] { return startAfter; });
}

qint64 allocateNumber(Connection& c, const QString& counter, const std::function<qint64()>& startAfter)
{
    // Checked before the store is chosen, so a counter with a sequence needs a transaction here
    // too, while allocateIds() reaches such a sequence without one.
    if (!c.inTransaction())
        throw std::logic_error(
            "a document number is allocated inside the transaction that writes the document");
    // A sequence is put in its place by syncIdSequences(), so startAfter is not asked for here.
    if (const std::optional<IdSequence> s = sequenceOf(c, counter))
        return takeFromSequence(c, *s, 1);
    // The update locks the counter row until the caller's transaction ends, so numbers are handed out one
    // at a time across connections, and a rollback gives the number back. A standing counter (every call
    // but a counter's first) takes this one statement.
    const QString advance = uR"sql(
            UPDATE VX_Counter SET LastNo = LastNo + 1 WHERE Name = :Name
            RETURNING LastNo)sql"_s;
    // A null answer means that the update matched no row, so the counter has not been created yet.
    const QVariant next = c.scalar(advance, {{u"Name"_s, counter}});
    if (!next.isNull())
        return next.toLongLong();
    // The first writer of a counter creates its row; a concurrent one waits on it and then finds it.
    c.exec(uR"sql(
        INSERT INTO VX_Counter (Name, LastNo) VALUES (:Name, :Start)
        ON CONFLICT (Name) DO NOTHING)sql"_s,
           {{u"Name"_s, counter}, {u"Start"_s, startAfter()}});
    // Advances the row whoever inserted it: if startAfter() gave 100 and this insert won, the
    // result is 101; if another writer's row stood first, the result is one past its number.
    return c.scalar(advance, {{u"Name"_s, counter}}).toLongLong();
}

namespace
{

QVector<IdNames>& namesRegistered()
{
    static QVector<IdNames> list;
    return list;
}

// PostgreSQL lists unquoted table names folded to lower case, while a registration may spell them
// in mixed case.
bool hasTable(const QStringList& tables, const QString& table)
{
    return tables.contains(table, Qt::CaseInsensitive);
}

// Raises a counter row to `last` (never lowers it), creating it when missing.
void raiseCounter(Connection& c, const QString& counter, qint64 last)
{
    // MAX over an empty table is null and arrives here as 0, so a counter with nothing behind it
    // gets no row.
    if (last <= 0)
        return;
    c.exec(uR"sql(
        INSERT INTO VX_Counter (Name, LastNo) VALUES (:Name, :Last)
        ON CONFLICT (Name) DO UPDATE SET LastNo =
            CASE WHEN excluded.LastNo > VX_Counter.LastNo THEN excluded.LastNo ELSE VX_Counter.LastNo END)sql"_s,
           {{u"Name"_s, counter}, {u"Last"_s, last}});
}

} // namespace

void addIdNames(const IdNames& names)
{
    if (!sqltext::isPlainIdentifier(names.source))
        throw std::logic_error("the rows that name ids are read from a table of a plain name");
    const std::lock_guard lock(sequencesMutex());
    // The source is not compared. Several entries may name the same counter or table with
    // different queries, and settleRestoredIds() then takes the largest of their answers.
    for (const IdNames& r : namesRegistered())
        if (r.of == names.of && r.name == names.name && r.largestSql == names.largestSql)
            return;
    namesRegistered() << names;
}

QVector<IdNames> idNames()
{
    const std::lock_guard lock(sequencesMutex());
    return namesRegistered();
}

QHash<QString, qint64> counterMarks(Connection& c)
{
    QHash<QString, qint64> marks;
    for (const IdSequence& s : idSequences()) {
        // A database of another kind has no such sequence.
        if (c.dialect().kind() == EngineKind::Postgres &&
            c.scalar(uR"sql(SELECT to_regclass(CAST(:Seq AS TEXT)))sql"_s, {{u"Seq"_s, s.sequence}}).isNull())
            continue;
        // currentNumber() selects from the sequence itself, which fails where the sequence is
        // missing, hence the check before it. Counters that handed out nothing are left out of the
        // marks.
        if (const qint64 last = currentNumber(c, s.counter); last > 0)
            marks.insert(s.counter, last);
    }
    return marks;
}

void settleRestoredIds(Connection& c, const QHash<QString, qint64>& identityMarks,
                       const QHash<QString, qint64>& counterMarks)
{
    // The order matters from here on: counter rows are raised first, because resetIdentities()
    // ends by synchronising the sequences, which read those rows.
    const QStringList tables = c.engine().tableNames(c.database());
    for (auto it = counterMarks.cbegin(); it != counterMarks.cend(); ++it)
        raiseCounter(c, it.key(), it.value());
    // A counter a sequence stands for elsewhere (a set from a server restored into an embedded database)
    // was not kept up in its row there: it goes past the ids its table holds.
    for (const IdSequence& s : idSequences())
        if (hasTable(tables, s.table))
            raiseCounter(c, s.counter,
                         c.scalar(u"SELECT MAX(%1) FROM %2"_s.arg(s.column, s.table)).toLongLong());
    // Keys are lowered so that a mark and a registered name spelled in different case meet in one
    // entry.
    QHash<QString, qint64> floors;
    for (auto it = identityMarks.cbegin(); it != identityMarks.cend(); ++it)
        floors.insert(it.key().toLower(), it.value());
    for (const IdNames& names : idNames()) {
        if (!hasTable(tables, names.source))
            continue;
        // Null, when no row names an id, becomes 0 and so raises nothing.
        const qint64 largest = c.scalar(names.largestSql).toLongLong();
        if (names.of == IdNames::Counter) {
            raiseCounter(c, names.name, largest);
        } else {
            // A table without a mark gets a new entry at 0 here. With a mark of 120 and a largest
            // named id of 135 the floor becomes 135.
            qint64& floor = floors[names.name.toLower()];
            floor = std::max(floor, largest);
        }
    }
    // Registered sequences (PostgreSQL) follow their counter rows, raised above.
    c.engine().resetIdentities(c, floors);
}

void lockName(Connection& c, const QString& name)
{
    if (!c.inTransaction())
        throw std::logic_error("a name is locked inside the transaction that writes the document");
    if (c.dialect().kind() != EngineKind::Postgres)
        return;
    // No unlock is needed, as commit or rollback releases the lock. Two names with the same 64-bit
    // hash would merely wait for each other.
    c.query(uR"sql(SELECT pg_advisory_xact_lock(hashtextextended(CAST(:Name AS TEXT), 0)))sql"_s,
            {{u"Name"_s, name}});
}

qint64 currentNumber(Connection& c, const QString& counter)
{
    if (const std::optional<IdSequence> s = sequenceOf(c, counter)) {
        const ResultSet r = c.query(u"SELECT last_value, is_called FROM %1"_s.arg(s->sequence));
        // Zero stands for a sequence that has handed out nothing, the same answer as a missing
        // counter row gives below.
        return !r.isEmpty() && r.rows[0][1].toBool() ? r.rows[0][0].toLongLong() : 0;
    }
    return c.scalar(uR"sql(SELECT LastNo FROM VX_Counter WHERE Name = :Name)sql"_s, {{u"Name"_s, counter}})
        .toLongLong();
}

// Unlike raiseCounter(), this may also lower the counter.
void setNumber(Connection& c, const QString& counter, qint64 last)
{
    if (const std::optional<IdSequence> s = sequenceOf(c, counter)) {
        // A last of 7 makes 8 the next id; 0 becomes the value 1 with the called flag false, so
        // the next id is 1.
        c.query(
            uR"sql(SELECT setval(CAST(CAST(:Seq AS TEXT) AS REGCLASS), CAST(:Last AS BIGINT), CAST(:Called AS INT) = 1))sql"_s,
            {{u"Seq"_s, s->sequence},
             {u"Last"_s, std::max<qint64>(last, 1)},
             {u"Called"_s, last > 0 ? 1 : 0}});
        return;
    }
    c.exec(uR"sql(
        INSERT INTO VX_Counter (Name, LastNo) VALUES (:Name, :Last)
        ON CONFLICT (Name) DO UPDATE SET LastNo = excluded.LastNo)sql"_s,
           {{u"Name"_s, counter}, {u"Last"_s, last}});
}

void lockNumber(Connection& c, const QString& counter, qint64 startAfter)
{
    if (!c.inTransaction())
        throw std::logic_error("a counter is locked inside the transaction that writes the document");
    // A lock needs a row to hold. When the row exists already, this insert does nothing and locks
    // nothing, so the update below is still required.
    c.exec(uR"sql(
        INSERT INTO VX_Counter (Name, LastNo) VALUES (:Name, :Start)
        ON CONFLICT (Name) DO NOTHING)sql"_s,
           {{u"Name"_s, counter}, {u"Start"_s, startAfter}});
    // Writing the value back unchanged takes the row's lock, which makes other writers of this
    // counter wait until the transaction ends.
    c.exec(uR"sql(UPDATE VX_Counter SET LastNo = LastNo WHERE Name = :Name)sql"_s, {{u"Name"_s, counter}});
}

} // namespace engine
