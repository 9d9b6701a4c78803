#include "AccountBookMarks.h"

#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

void dropVerifyMarks(engine::Connection& db)
{
    db.exec(db.dialect().kind() == engine::EngineKind::Sqlite
                ? uR"sql(DROP TABLE IF EXISTS temp.VerifyMarks)sql"_s
                : uR"sql(DROP TABLE IF EXISTS pg_temp.VerifyMarks)sql"_s);
}

// The keys as one JSON array of integers: a bound text, never part of the statement.
QString keyList(const QVector<VerifyMark>& marks, bool mark)
{
    QString out;
    out.reserve(marks.size() * 8 + 2);
    out += u'[';
    bool first = true;
    for (const VerifyMark& m : marks) {
        if (m.mark != mark)
            continue;
        if (!first)
            out += u',';
        out += QString::number(m.lineId);
        first = false;
    }
    out += u']';
    return out;
}

// The marks sit in a temporary table of the connection for the one update that applies them. They
// arrive as two bound lists (the keys marked and those unmarked) that the engine unpacks itself:
// binding two values per key, a few hundred keys a statement, was half of the call on SQLite.
void fillVerifyMarks(engine::Connection& db, const QVector<VerifyMark>& marks)
{
    db.exec(uR"sql(
        CREATE TEMPORARY TABLE IF NOT EXISTS VerifyMarks (ID BIGINT NOT NULL PRIMARY KEY, Mark INT NOT NULL))sql"_s);
    db.exec(uR"sql(DELETE FROM VerifyMarks)sql"_s);
    const bool sqlite = db.dialect().kind() == engine::EngineKind::Sqlite;
    const QString keys =
        sqlite
            ? u"SELECT CAST(value AS BIGINT) AS ID FROM json_each(:Keys)"_s
            : u"SELECT CAST(value AS BIGINT) AS ID FROM json_array_elements_text(CAST(:Keys AS json)) AS value"_s;
    for (const bool mark : {true, false}) {
        const QString list = keyList(marks, mark);
        if (list.size() <= 2)
            continue;
        db.exec(uR"sql(INSERT INTO VerifyMarks (ID, Mark) SELECT K.ID, :Mark FROM ()sql"_s + keys + u") K"_s,
                {{u"Keys"_s, list}, {u"Mark"_s, mark ? 1 : 0}});
    }
}

// The marks of the parameter, one per key, the last one given winning.
QVector<VerifyMark> marksOf(const engine::ResultSet& table)
{
    const int id = table.columnIndex(u"ID"_s);
    const int mark = table.columnIndex(u"RecVerify"_s);
    QVector<VerifyMark> out;
    if (id < 0 || mark < 0)
        return out;
    QHash<qint64, qsizetype> at;
    out.reserve(table.rowCount());
    for (const engine::Row& row : table.rows) {
        const VerifyMark m{row.value(id).toLongLong(), row.value(mark).toBool()};
        const auto seen = at.constFind(m.lineId);
        if (seen != at.cend()) {
            out[*seen].mark = m.mark;
            continue;
        }
        at.insert(m.lineId, out.size());
        out << m;
    }
    return out;
}

} // namespace

engine::ResultSet verifyMarksParam(const QVector<VerifyMark>& marks)
{
    engine::ResultSet table;
    table.columns = {u"ID"_s, u"RecVerify"_s};
    table.rows.reserve(marks.size());
    for (const VerifyMark& m : marks)
        table.rows << engine::Row{m.lineId, m.mark ? 1 : 0};
    return table;
}

void registerAccountBookMarks()
{
    // PostgreSQL writes a new version of every line a mark changes. With room left on each page the new
    // version stays on its page and no index is touched (RecVerify is in none); full pages cost an entry
    // in each of the lines' five indexes per line marked, several times the work.
    engine::SchemaModule room;
    room.name = u"account-book-marks"_s;
    room.kind = engine::DatabaseKind::Year;
    room.order = 60;
    room.sql = uR"sql(
ALTER TABLE Sanad SET (fillfactor = 90);
ALTER TABLE Sanad2 SET (fillfactor = 90);
)sql"_s;
    room.onlyOn = engine::EngineKind::Postgres;
    engine::schemas().add(room);

    engine::procedures().add(u"usp_SaveRecVerify"_s, [](engine::ProcedureContext& ctx) {
        const QVector<VerifyMark> marks = marksOf(ctx.table(u"Marks"_s));
        ctx.setOutput(u"Changed"_s, 0);
        if (marks.isEmpty())
            return int(RecVerifySaved);
        engine::Connection& db = ctx.db;
        struct DropOnExit {
            engine::Connection& db;
            ~DropOnExit() { dropVerifyMarks(db); }
        } drop{db};
        fillVerifyMarks(db, marks);
        const qint64 gone = db.scalar(uR"sql(
            SELECT COUNT(*) FROM VerifyMarks T WHERE NOT EXISTS (SELECT 1 FROM Sanad S WHERE S.ID = T.ID))sql"_s)
                                .toLongLong();
        if (gone > 0)
            ctx.fail(RecVerifyLineGone);
        const qint64 changed = db.exec(uR"sql(
            UPDATE Sanad SET RecVerify = T.Mark FROM VerifyMarks T
            WHERE T.ID = Sanad.ID AND T.Mark <> Sanad.RecVerify)sql"_s);
        ctx.setOutput(u"Changed"_s, changed);
        return int(RecVerifySaved);
    });
}

} // namespace server::finreports
