/*
 * Leaves a record when a temporary document is issued and reads it back for a caller that lost the
 * answer. The issuing call writes through recordTmpIssued; a repeated call asks
 * answerIssuedBefore, which goes through issuedBefore, while tmpOutcomeFunction gives the same
 * facts as a table. All of them meet in Tmp_Issued, keyed by header table and id, and a record
 * counts only while no header of that id stands. keepTmpIdsPastRecords registers the recorded ids
 * so that a restore does not hand them out again.
 */
#include "TmpIssued.h"

#include "server/engine/Numbering.h"

using namespace Qt::Literals::StringLiterals;

namespace server::core
{

namespace
{

struct FamilyTable {
    QString table, idColumn;
};

// The names returned here are spliced into SQL text, so they must stay constants of the program.
// Invoice leaves the switch and takes the last return.
FamilyTable tableOf(TmpFamily family)
{
    switch (family) {
    case TmpFamily::MoneyVoucher:
        return {u"TmpHVajh"_s, u"Id_Vajh"_s};
    case TmpFamily::Service:
        return {u"TmpH_FS"_s, u"FS_Id"_s};
    case TmpFamily::Invoice:
        break;
    }
    return {u"TmpHFactor"_s, u"Id"_s};
}

// A null gets the qint64 type, so the bound parameter is still typed as an integer when there is
// no voucher, note or money number.
QVariant orNull(const QVariant& v)
{
    return v.isNull() ? QVariant(QMetaType::fromType<qint64>()) : v;
}

} // namespace

void recordTmpIssued(engine::Connection& db, const TmpIssued& issued)
{
    // The call issues a temporary document that stands, so a record of its id can only be of another
    // document that once had the id (a database restored by an earlier build restarted its ids): that
    // record has long been answered, and this issue must not fail on it.
    db.exec(uR"sql(DELETE FROM Tmp_Issued WHERE Tmp_Table = :Tb AND Tmp_Id = :T)sql"_s,
            {{u"Tb"_s, tableOf(issued.family).table}, {u"T"_s, issued.tmpId}});
    // The delete has freed the primary key (Tmp_Table, Tmp_Id); without it an old record of the id
    // would make this insert fail and undo the whole issue.
    db.exec(uR"sql(
        INSERT INTO Tmp_Issued (Tmp_Table, Tmp_Id, Holder_Session, Doc_Kind, Numbers, Nu_Sanad, Nu_Ghabz, Nu_Vajh)
        VALUES (:Tb, :T, :S, :K, :Nu, :Sanad, :G, :V))sql"_s,
            {{u"Tb"_s, tableOf(issued.family).table},
             {u"T"_s, issued.tmpId},
             {u"S"_s, db.sessionId()},
             {u"K"_s, issued.kind},
             {u"Nu"_s, issued.numbers},
             {u"Sanad"_s, orNull(issued.voucher)},
             {u"G"_s, orNull(issued.note)},
             {u"V"_s, orNull(issued.money)}});
}

std::optional<TmpIssued> issuedBefore(engine::Connection& db, TmpFamily family, qint64 tmpId)
{
    const FamilyTable t = tableOf(family);
    const engine::ResultSet r = db.query(uR"sql(
        SELECT I.Doc_Kind, I.Numbers, I.Nu_Sanad, I.Nu_Ghabz, I.Nu_Vajh FROM Tmp_Issued I
        WHERE I.Tmp_Table = :Tb AND I.Tmp_Id = :T
            AND NOT EXISTS (SELECT 1 FROM %1 H WHERE H.%2 = :T))sql"_s.arg(t.table, t.idColumn),
                                         {{u"Tb"_s, t.table}, {u"T"_s, tmpId}});
    if (r.isEmpty())
        return std::nullopt;
    const engine::Row& row = r.rows[0];
    // Columns are read by position: the select list, these indexes and the field order of
    // TmpIssued must change together.
    return TmpIssued{family, tmpId, row[0].toInt(), row[1].toString(), row[2], row[3], row[4]};
}

bool answerIssuedBefore(engine::ProcedureContext& ctx, TmpFamily family, qint64 tmpId, int kind,
                        const TmpAnswerOutputs& outputs)
{
    const std::optional<TmpIssued> done = issuedBefore(ctx.db, family, tmpId);
    // A record of another kind is no answer: id 57 recorded as TmpBecameSale (0) and asked for as
    // TmpBecamePurchase (1) gives false, with no output set.
    if (!done || done->kind != kind)
        return false;
    const auto answer = [&](const QString& name, const QVariant& value) {
        if (!name.isEmpty())
            ctx.setOutput(name, value);
    };
    answer(outputs.numbers, done->numbers);
    answer(outputs.voucher, done->voucher);
    answer(outputs.note, done->note);
    answer(outputs.money, done->money);
    return true;
}

void keepTmpIdsPastRecords(TmpFamily family, const QString& counter)
{
    const FamilyTable t = tableOf(family);
    engine::IdNames names;
    // Without a counter name the ids belong to the header table's identity column, so the table
    // itself is named; otherwise the counter is.
    names.of = counter.isEmpty() ? engine::IdNames::Identity : engine::IdNames::Counter;
    names.name = counter.isEmpty() ? t.table : counter;
    names.source = u"Tmp_Issued"_s;
    // The family's table name is ours, never input.
    names.largestSql = u"SELECT MAX(Tmp_Id) FROM Tmp_Issued WHERE Tmp_Table = '%1'"_s.arg(t.table);
    engine::addIdNames(names);
}

engine::TableFunction tmpOutcomeFunction(TmpFamily family)
{
    return [family](engine::ProcedureContext& ctx) {
        const FamilyTable t = tableOf(family);
        const QVariant session = ctx.param(u"Session"_s);
        // The one-row subquery with a LEFT JOIN yields a row even when nothing is recorded. For a
        // record of session 7, asking as 7 or with null gives 1 and asking as 9 gives 2; a record
        // without a session gives 1 to anyone.
        return ctx.db.query(
            uR"sql(
            SELECT CASE WHEN I.Tmp_Id IS NOT NULL
                            THEN CASE WHEN CAST(:S AS INT) IS NULL OR I.Holder_Session IS NULL
                                          OR I.Holder_Session = CAST(:S AS INT)
                                      THEN 1 ELSE 2 END
                        WHEN EXISTS (SELECT 1 FROM %1 H WHERE H.%2 = :T) THEN 0
                        ELSE -1 END AS State,
                I.Doc_Kind, I.Numbers, I.Nu_Sanad, I.Nu_Ghabz, I.Nu_Vajh, I.Holder_Session
            FROM (SELECT 1 AS One) O
            -- A standing temporary document is not issued, whatever a record of its id says: an issue
            -- takes the header away in its own transaction, so such a record is of an older document.
            LEFT JOIN Tmp_Issued I ON I.Tmp_Table = :Tb AND I.Tmp_Id = :T
                AND NOT EXISTS (SELECT 1 FROM %1 H WHERE H.%2 = :T))sql"_s.arg(
                t.table, t.idColumn),
            {{u"Tb"_s, t.table},
             {u"T"_s, ctx.param(u"TmpId"_s).toLongLong()},
             {u"S"_s, session.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(session.toInt())}});
    };
}

} // namespace server::core
