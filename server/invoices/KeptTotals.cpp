/*
 * Builds SQLite trigger statements as text and registers kept totals for both engines. A change to
 * a row touches its header, the touch fires the header's own update trigger, and that trigger runs
 * the recompute, so row triggers need not know the sums. Line gross is settled on the line itself
 * by a separate pair of triggers. The builders return finished statements and run none.
 */
#include "KeptTotals.h"

#include "server/engine/Connection.h"
#include "server/engine/SchemaRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

// The body must end in its own semicolon, since END follows directly; a WHEN clause travels at the
// end of the event text.
QString sqliteTrigger(const QString& name, const QString& event, const QString& body)
{
    return u"CREATE TRIGGER "_s + name + u' ' + event + u" BEGIN "_s + body + u" END"_s;
}

// SQLite fires an AFTER UPDATE trigger even when the new value equals the old, which is what makes
// this self-assignment work.
QString touchHeader(const KeptHeader& header, const QString& id)
{
    return u"UPDATE "_s + header.table + u" SET "_s + header.touched + u" = "_s + header.touched +
           u" WHERE "_s + header.key + u" = "_s + id + u";"_s;
}

QStringList sqliteHeaderTotals(const KeptHeader& header, const QString& sums)
{
    return {sqliteTrigger(header.table + u"_Totals_Ins"_s, u"AFTER INSERT ON "_s + header.table, sums),
            sqliteTrigger(header.table + u"_Totals_Upd"_s, u"AFTER UPDATE ON "_s + header.table, sums)};
}

QStringList sqliteLineGross(const QString& table, const QString& rowKey, const QString& quantity,
                            const QString& price, const QString& gross)
{
    const QString lineGross = u"LineGross(NEW."_s + quantity + u", NEW."_s + price + u')';
    const QString set = u"\n        UPDATE "_s + table + u" SET "_s + gross + u" = "_s + lineGross +
                        u" WHERE "_s + rowKey + u" = NEW."_s + rowKey + u';';
    // IS NOT also counts a NULL gross as different, where <> would yield NULL and skip the row.
    // Once the gross matches, the condition is false, so the correcting update cannot go on firing
    // itself.
    const QString differs = u"WHEN NEW."_s + gross + u" IS NOT "_s + lineGross;
    return {sqliteTrigger(table + u"_Gross_Ins"_s, u"AFTER INSERT ON "_s + table + u' ' + differs, set),
            sqliteTrigger(table + u"_Gross_Upd"_s,
                          u"AFTER UPDATE OF "_s + quantity + u", "_s + price + u", "_s + gross + u" ON "_s +
                              table + u' ' + differs,
                          set)};
}

QStringList sqliteTouchingRows(const KeptHeader& header, const QString& table, const QString& headerRef,
                               const QString& onDelete, const QString& insertWhen)
{
    const QString inserted =
        u"AFTER INSERT ON "_s + table + (insertWhen.isEmpty() ? QString() : u" WHEN "_s + insertWhen);
    const QString oldHeader = touchHeader(header, u"OLD."_s + headerRef);
    const QString newHeader = touchHeader(header, u"NEW."_s + headerRef);
    // An update touches both headers, so a row moved from header 1 to header 2 leaves neither with
    // stale sums. The onDelete text runs before the touch and needs its own closing semicolon.
    return {sqliteTrigger(table + u"_Changed_Ins"_s, inserted, newHeader),
            sqliteTrigger(table + u"_Changed_Upd"_s, u"AFTER UPDATE ON "_s + table, oldHeader + newHeader),
            sqliteTrigger(table + u"_Changed_Del"_s, u"AFTER DELETE ON "_s + table, onDelete + oldHeader)};
}

void registerKeptTotals(const QString& name, int order, const char* postgres,
                        void (*sqlite)(engine::Connection&))
{
    engine::SchemaModule onPostgres;
    onPostgres.name = name;
    onPostgres.kind = engine::DatabaseKind::Year;
    onPostgres.order = order;
    onPostgres.sql = QString::fromUtf8(postgres);
    onPostgres.onlyOn = engine::EngineKind::Postgres;
    engine::schemas().add(onPostgres);

    // Both modules share an order since just one of them applies to a given engine; the suffix
    // keeps their names apart.
    engine::SchemaModule onSqlite;
    onSqlite.name = name + u"-sqlite"_s;
    onSqlite.kind = engine::DatabaseKind::Year;
    onSqlite.order = order;
    onSqlite.seed = sqlite;
    onSqlite.onlyOn = engine::EngineKind::Sqlite;
    engine::schemas().add(onSqlite);
}

} // namespace server::invoices
