#include "AccountBookMarks.h"

#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// The keys of one mark value as one bound text, never part of the statement, in the form the engine
// unpacks itself: a JSON array on SQLite, an array literal on PostgreSQL. Binding a value per key, a few
// hundred keys a statement, was half of the call on SQLite.
struct KeyList {
    int mark = 0;
    qsizetype count = 0;
    QString text;
};

KeyList keyList(const QVector<VerifyMark>& marks, bool mark, bool sqlite)
{
    KeyList out{mark ? 1 : 0, 0, {}};
    out.text.reserve(marks.size() * 8 + 2);
    out.text += sqlite ? u'[' : u'{';
    for (const VerifyMark& m : marks) {
        if (m.mark != mark)
            continue;
        if (out.count++ > 0)
            out.text += u',';
        out.text += QString::number(m.lineId);
    }
    out.text += sqlite ? u']' : u'}';
    return out;
}

// The lines of the bound keys, reached by their key. PostgreSQL walks the key index once over the sorted
// array; the same keys as rows joined to the lines were hashed (spilling at 100,000) and probed one by
// one, twice the time.
QString keyCondition(bool sqlite)
{
    return sqlite ? u"ID IN (SELECT CAST(value AS BIGINT) FROM json_each(:Keys))"_s
                  : u"ID = ANY (CAST(:Keys AS BIGINT[]))"_s;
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
        const bool sqlite = db.dialect().kind() == engine::EngineKind::Sqlite;
        const QString lines = keyCondition(sqlite);
        QVector<KeyList> lists;
        for (const bool mark : {true, false}) {
            KeyList list = keyList(marks, mark, sqlite);
            if (list.count > 0)
                lists.push_back(std::move(list));
        }
        // One update per mark value, each reaching its lines by their key: as a join with the keys,
        // SQLite's planner walked all of the year's lines and probed the keys for each. The keys are
        // distinct, so when fewer lines changed than there are keys, the lines found are counted: a key
        // that is no line any more leaves the count short, and the refusal takes the call's updates back.
        // A bulk marking, where every line changes, reads its keys once.
        qint64 changed = 0;
        for (const KeyList& list : lists) {
            const engine::Params p{{u"Keys"_s, list.text}, {u"Mark"_s, list.mark}};
            const qint64 updated =
                db.exec(u"UPDATE Sanad SET RecVerify = :Mark WHERE RecVerify <> :Mark AND "_s + lines, p);
            if (updated < list.count &&
                db.scalar(u"SELECT COUNT(*) FROM Sanad WHERE "_s + lines, p).toLongLong() != list.count)
                ctx.fail(RecVerifyLineGone);
            changed += updated;
        }
        ctx.setOutput(u"Changed"_s, changed);
        return int(RecVerifySaved);
    });
}

} // namespace server::finreports
