/*
 * Keeps the register of future commitments: its table and the four procedures that insert, edit,
 * delete and carry out a row. Insert and edit share commitmentValues, which checks and names the
 * values for the SQL; delete and carry-out share pendingCommitment, which lets through only an
 * existing row not yet carried out. A row starts in state 'N' and moves to 'D' through
 * recordCommitment, and no procedure here moves it back. Refusals leave through ctx.fail with a
 * code of FutureCommitmentResult, and the code after each check relies on that call not returning.
 */
#include "FutureCommitments.h"

#include "base/SolarDate.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

namespace args = engine::args;

// DoState 'N' not carried out, 'D' carried out; CommimentKind 'TU' the party's commitment to us, 'TO'
// ours to the party. The dates are Solar texts, so a range compares them as texts.
const char* const kFutureCommitmentSchema = R"sql(
CREATE TABLE FutureCommiment (
    FC_RowID               IDENTITY,
    FC_RagDate             SDATE NOT NULL,
    FC_GCode               VARCHAR(5) NOT NULL DEFAULT '',
    FC_GName               NVARCHAR(60) NOT NULL,
    CommimentKind          CHAR(2) NOT NULL DEFAULT 'TU',
    CommimentType_DefValue INT,
    CommimentDesc          NVARCHAR(1000),
    CommimentDate          SDATE NOT NULL,
    CommimentPrice         MONEY NOT NULL DEFAULT 0,
    DoState                CHAR(1) NOT NULL DEFAULT 'N',
    DoDate                 SDATE,
    DoDesc                 NVARCHAR(1000)
);
CREATE INDEX IX_FutureCommiment_Date ON FutureCommiment (CommimentDate);
CREATE INDEX IX_FutureCommiment_Party ON FutureCommiment (FC_GCode, FC_RagDate);
)sql";

// A padded Solar date ("1403/1/5" is refused as the forms' masks never give it).
bool solarDate(const QString& text)
{
    // A bad text can show itself in two ways, an exception or an invalid date, and both become a
    // plain false so that each caller can answer with its own code.
    try {
        return SolarStrToDate(text).isValid();
    } catch (const SolarDateError&) {
        return false;
    }
}

// The values of an insert or an update, checked in the order of the codes.
engine::Params commitmentValues(engine::ProcedureContext& ctx)
{
    const QString registered = args::text(ctx, u"FC_RagDate"_s);
    if (!solarDate(registered))
        ctx.fail(CommitmentDateInvalid);
    const QString name = args::text(ctx, u"FC_GName"_s);
    if (name.isEmpty())
        ctx.fail(CommitmentNameMissing);
    // Upper-casing comes before the check and the stored value is the upper-cased one: "to" is
    // accepted and saved as "TO", while "TX" is refused with -4.
    const QString kind = args::text(ctx, u"CommimentKind"_s).toUpper();
    if (kind != u"TU"_s && kind != u"TO"_s)
        ctx.fail(CommitmentKindUnknown);
    const QString due = args::text(ctx, u"CommimentDate"_s);
    if (!solarDate(due))
        ctx.fail(CommitmentRunDateInvalid);
    // The keys are the placeholder names of both the INSERT and the UPDATE, so renaming one means
    // changing both statements.
    return {{u"RagDate"_s, registered},
            {u"GCode"_s, args::text(ctx, u"FC_GCode"_s)},
            {u"GName"_s, name},
            {u"Kind"_s, kind},
            {u"Type"_s, args::optionalInt(ctx, u"CommimentType_DefValue"_s)},
            {u"Desc"_s, args::optionalText(ctx, u"CommimentDesc"_s)},
            {u"Due"_s, due},
            {u"Price"_s, args::money(ctx, u"CommimentPrice"_s)}};
}

// The state of a row, empty when there is none.
QString stateOf(engine::ProcedureContext& ctx, qint64 id)
{
    const engine::ResultSet r =
        ctx.db.query(uR"sql(SELECT DoState FROM FutureCommiment WHERE FC_RowID = :Id)sql"_s, {{u"Id"_s, id}});
    // DoState is NOT NULL, so an empty answer can stand for a missing row. Trimming and
    // upper-casing let callers compare with a plain "D".
    return r.isEmpty() ? QString() : r.rows[0][0].toString().trimmed().toUpper();
}

int newCommitment(engine::ProcedureContext& ctx)
{
    const engine::Params p = commitmentValues(ctx);
    // RETURNING hands back the key from the insert itself, so no second query has to find the new
    // row. The state is fixed to 'N' here and is not taken from the caller.
    const qint64 id = ctx.db
                          .scalar(uR"sql(
        INSERT INTO FutureCommiment (FC_RagDate, FC_GCode, FC_GName, CommimentKind, CommimentType_DefValue,
                                     CommimentDesc, CommimentDate, CommimentPrice, DoState)
        VALUES (:RagDate, COALESCE(:GCode, ''), :GName, :Kind, :Type, :Desc, :Due, :Price, 'N')
        RETURNING FC_RowID)sql"_s,
                                  p)
                          .toLongLong();
    ctx.setOutput(u"FC_RowID"_s, id);
    return int(id);
}

// The commitment the call names, refused when there is none or it is carried out already.
qint64 pendingCommitment(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"FC_RowID"_s).toLongLong();
    const QString state = stateOf(ctx, id);
    if (state.isEmpty())
        ctx.fail(CommitmentMissing);
    if (state == u"D"_s)
        ctx.fail(CommitmentCarriedOut);
    return id;
}

// Existence is checked before the values, so a missing row answers -1 even when the dates are
// wrong too. DoState, DoDate and DoDesc are not in the UPDATE: editing a carried-out row leaves
// its execution as recorded.
int editCommitment(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"FC_RowID"_s).toLongLong();
    if (stateOf(ctx, id).isEmpty())
        ctx.fail(CommitmentMissing);
    engine::Params p = commitmentValues(ctx);
    p.insert(u"Id"_s, id);
    ctx.db.exec(uR"sql(
        UPDATE FutureCommiment SET FC_RagDate = :RagDate, FC_GCode = COALESCE(:GCode, ''), FC_GName = :GName,
            CommimentKind = :Kind, CommimentType_DefValue = :Type, CommimentDesc = :Desc,
            CommimentDate = :Due, CommimentPrice = :Price
        WHERE FC_RowID = :Id)sql"_s,
                p);
    return CommitmentDone;
}

int deleteCommitment(engine::ProcedureContext& ctx)
{
    const qint64 id = pendingCommitment(ctx);
    // The state is repeated in the WHERE, so the statement by itself cannot remove a carried-out
    // row; recordCommitment guards its UPDATE in the same way.
    ctx.db.exec(uR"sql(DELETE FROM FutureCommiment WHERE FC_RowID = :Id AND DoState = 'N')sql"_s,
                {{u"Id"_s, id}});
    return CommitmentDone;
}

int recordCommitment(engine::ProcedureContext& ctx)
{
    const qint64 id = pendingCommitment(ctx);
    // The execution date is looked at only after the row's state: a row already carried out
    // answers -6 whatever date comes with it, and a pending row with a bad date answers -7.
    const QString done = args::text(ctx, u"DoDate"_s);
    if (!solarDate(done))
        ctx.fail(CommitmentDoDateInvalid);
    ctx.db.exec(uR"sql(
        UPDATE FutureCommiment SET DoState = 'D', DoDate = :Done, DoDesc = :Desc
        WHERE FC_RowID = :Id AND DoState = 'N')sql"_s,
                {{u"Id"_s, id}, {u"Done"_s, done}, {u"Desc"_s, args::optionalText(ctx, u"DoDesc"_s)}});
    return CommitmentDone;
}

} // namespace

void registerFutureCommitments()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The table belongs to the fiscal-year kind of database, and classifyTables files it with
        // the documents. A table added to the schema text needs its name in that list too if it is
        // to be classed alike.
        engine::schemas().add({u"finreports_commitments"_s,
                               engine::DatabaseKind::Year,
                               61,
                               QString::fromUtf8(kFutureCommitmentSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"FutureCommiment"_s});
        engine::procedures().add(u"new_FutureCommiment"_s, newCommitment);
        engine::procedures().add(u"usp_EditFutureCommiment"_s, editCommitment);
        engine::procedures().add(u"usp_DelFutureCommiment"_s, deleteCommitment);
        engine::procedures().add(u"usp_DoFutureCommiment"_s, recordCommitment);
    });
}

} // namespace server::finreports
