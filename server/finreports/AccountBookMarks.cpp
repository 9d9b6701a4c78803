#include "AccountBookMarks.h"

#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <QHash>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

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

// The keys of one bound list as rows of ID, unpacked by the engine itself: binding a value per key, a
// few hundred keys a statement, was half of the call on SQLite.
QString keysOf(const engine::Connection& db)
{
    return db.dialect().kind() == engine::EngineKind::Sqlite
               ? u"SELECT CAST(value AS BIGINT) AS ID FROM json_each(:Keys)"_s
               : u"SELECT CAST(value AS BIGINT) AS ID FROM json_array_elements_text(CAST(:Keys AS json)) AS value"_s;
}

// The marks of the parameter, one per key, the last one given winning, in key order.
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
    // In key order the lines are reached page after page; in the book's order each key is a page of
    // its own, three times the time over a year's lines.
    std::sort(out.begin(), out.end(),
              [](const VerifyMark& a, const VerifyMark& b) { return a.lineId < b.lineId; });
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
        const QString keys = keysOf(db);
        QVector<std::pair<int, QString>> lists;
        for (const bool mark : {true, false}) {
            QString list = keyList(marks, mark);
            if (list.size() > 2)
                lists.push_back({mark ? 1 : 0, std::move(list)});
        }
        for (const auto& [mark, list] : lists) {
            const qint64 gone = db.scalar(u"SELECT COUNT(*) FROM ("_s + keys + uR"sql() K
                WHERE NOT EXISTS (SELECT 1 FROM Sanad S WHERE S.ID = K.ID))sql"_s,
                                          {{u"Keys"_s, list}})
                                    .toLongLong();
            if (gone > 0)
                ctx.fail(RecVerifyLineGone);
        }
        // One update per mark value, each reaching its lines by their key: as a join with the keys,
        // SQLite's planner walked all of the year's lines and probed the keys for each.
        qint64 changed = 0;
        for (const auto& [mark, list] : lists)
            changed += db.exec(u"UPDATE Sanad SET RecVerify = :Mark WHERE RecVerify <> :Mark AND ID IN ("_s +
                                   keys + u")"_s,
                               {{u"Keys"_s, list}, {u"Mark"_s, mark}});
        ctx.setOutput(u"Changed"_s, changed);
        return int(RecVerifySaved);
    });
}

} // namespace server::finreports
