/*
 * Keeps label page models and named label lists in the database and queues the labels of a print
 * run for each connection. The model procedures build a rounded LabelModel from the call's
 * parameters, check it and bind it through one shared value list; readLabelModel turns a stored
 * row back into the same type. A saved pattern is a header row with its lines, which
 * Queue_PrintLabel can copy into the session's queue in place of lines sent by the caller. The
 * code relies on ctx.fail to leave the procedure, since the statements after a failed check assume
 * that it passed. registerLabelProcedures adds the tables and makes the procedures callable by
 * name.
 */
#include "LabelProcedures.h"

#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <QSet>

#include <cmath>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace
{

// The column names, L_Witdh included, are repeated in the statements and parameter names below, so
// a change here has to be made there too. P_ID ties each pattern line to its header's Row_Id. The
// checks on L_Num make the insert of a line with a quantity of 0 fail, as the procedures don't
// test quantities themselves.
const char* const kLabelSchema = R"sql(
-- Label-sheet page models; lengths in whole millimetres, a page height of -1 for a roll.
CREATE TABLE LabelPrint (
    Row_Id       IDENTITY,
    L_Name       NVARCHAR(50) NOT NULL,
    L_WPage      INT NOT NULL,
    L_HPage      INT NOT NULL,
    L_Witdh      INT NOT NULL,
    L_Height     INT NOT NULL,
    L_FTop       INT NOT NULL DEFAULT 0,
    L_FLeft      INT NOT NULL DEFAULT 0,
    L_ColumnNo   INT NOT NULL,
    L_ColumnGap  INT NOT NULL DEFAULT 0,
    L_RowGap     INT NOT NULL DEFAULT 0,
    L_DecTFont   NVARCHAR(50),
    L_DecTSize   INT NOT NULL DEFAULT 0,
    L_DecBFont   NVARCHAR(50),
    L_DecBSize   INT NOT NULL DEFAULT 0,
    L_KNFont     NVARCHAR(50),
    L_KNSize     INT NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_LabelPrint ON LabelPrint (L_Name);

-- Named lists of labels to print again, with their print options.
CREATE TABLE H_Patternlabel (
    Row_Id     IDENTITY,
    Pat_Name   NVARCHAR(50) NOT NULL,
    Act_Name   FLAG NOT NULL DEFAULT 0,
    Act_DescT  FLAG NOT NULL DEFAULT 0,
    Act_DescB  FLAG NOT NULL DEFAULT 0,
    Pat_DescT  NVARCHAR(100),
    Pat_DescB  NVARCHAR(100)
);
CREATE TABLE D_PatternLabel (
    D_RowId    IDENTITY,
    P_ID       INT NOT NULL REFERENCES H_Patternlabel (Row_Id),
    L_KCode    VARCHAR(15) NOT NULL,
    L_Barcode  VARCHAR(30) NOT NULL,
    L_Num      INT NOT NULL,
    CHECK (L_Num > 0)
);
CREATE INDEX IX_D_PatternLabel ON D_PatternLabel (P_ID);

-- The labels of the print run of each connection: its session id keeps workstations apart.
CREATE TABLE TmpPrintLabel (
    SessionId  INT NOT NULL,
    L_Row      INT NOT NULL,
    L_KCode    VARCHAR(15) NOT NULL,
    L_Barcode  VARCHAR(30) NOT NULL,
    L_Num      INT NOT NULL,
    CONSTRAINT PK_TmpPrintLabel PRIMARY KEY (SessionId, L_Row),
    CHECK (L_Num > 0)
);
)sql";

// Rounds halves away from zero, so a font size of 9.5 becomes 10. A value that is not a number
// reads as 0.
int wholeParam(const engine::ProcedureContext& ctx, const QString& name)
{
    return static_cast<int>(std::lround(ctx.param(name).toDouble()));
}

// Collects the L_ parameters into a model, shared by creating and editing. Nothing is refused
// here; the callers pass the result to checkLabelModel.
LabelModel modelFromParams(const engine::ProcedureContext& ctx)
{
    LabelModel m;
    m.name = engine::args::text(ctx, u"L_Name"_s);
    m.pageWidth = ctx.param(u"L_WPage"_s).toDouble();
    m.pageHeight = ctx.param(u"L_HPage"_s).toDouble();
    m.labelWidth = ctx.param(u"L_Witdh"_s).toDouble();
    m.labelHeight = ctx.param(u"L_Height"_s).toDouble();
    m.top = ctx.param(u"L_FTop"_s).toDouble();
    m.left = ctx.param(u"L_FLeft"_s).toDouble();
    m.perRow = ctx.param(u"L_ColumnNo"_s).toDouble();
    m.columnGap = ctx.param(u"L_ColumnGap"_s).toDouble();
    m.rowGap = ctx.param(u"L_RowGap"_s).toDouble();
    m.topFont = engine::args::text(ctx, u"L_DecTFont"_s);
    m.topSize = wholeParam(ctx, u"L_DecTSize"_s);
    m.bottomFont = engine::args::text(ctx, u"L_DecBFont"_s);
    m.bottomSize = wholeParam(ctx, u"L_DecBSize"_s);
    m.nameFont = engine::args::text(ctx, u"L_KNFont"_s);
    m.nameSize = wholeParam(ctx, u"L_KNSize"_s);
    // Rounding comes before the checks so that they judge what will be stored: a label width of
    // 0.4 becomes 0 and is refused, and a page height of -0.6 becomes -1 and counts as a roll.
    return m.rounded();
}

// Binds a model under the placeholder names that both the insert and the update use. The casts to
// qint64 cut off fractions, so the model has to be rounded already: 37.5 would be stored as 37
// instead of 38.
engine::Params modelValues(const LabelModel& m)
{
    const auto font = [](const QString& f) { return engine::args::textOrNull(f); };
    return {{u"L_Name"_s, m.name},
            {u"L_WPage"_s, qint64(m.pageWidth)},
            {u"L_HPage"_s, qint64(m.pageHeight)},
            {u"L_Witdh"_s, qint64(m.labelWidth)},
            {u"L_Height"_s, qint64(m.labelHeight)},
            {u"L_FTop"_s, qint64(m.top)},
            {u"L_FLeft"_s, qint64(m.left)},
            {u"L_ColumnNo"_s, qint64(m.perRow)},
            {u"L_ColumnGap"_s, qint64(m.columnGap)},
            {u"L_RowGap"_s, qint64(m.rowGap)},
            {u"L_DecTFont"_s, font(m.topFont)},
            {u"L_DecTSize"_s, qMax(0, m.topSize)},
            {u"L_DecBFont"_s, font(m.bottomFont)},
            {u"L_DecBSize"_s, qMax(0, m.bottomSize)},
            {u"L_KNFont"_s, font(m.nameFont)},
            {u"L_KNSize"_s, qMax(0, m.nameSize)}};
}

// Looks for the name on rows other than exceptRow. An edit passes its own row, so saving a model
// under its unchanged name is no clash; a new model has no row yet and passes 0.
bool nameTaken(engine::Connection& db, const QString& name, qint64 exceptRow)
{
    return engine::args::countRows(db, uR"sql(
        SELECT COUNT(*) FROM LabelPrint WHERE L_Name = :N AND Row_Id <> :R)sql"_s,
                                   {{u"N"_s, name}, {u"R"_s, exceptRow}}) > 0;
}

int New_LabelPrint(engine::ProcedureContext& ctx)
{
    const LabelModel m = modelFromParams(ctx);
    // Whichever check fails, the caller gets the same code. Validity is tested before the name, so
    // an invalid model with a taken name is answered as invalid.
    if (checkLabelModel(m) != LabelModelCheck::Valid)
        ctx.fail(LabelModelInvalid);
    if (nameTaken(ctx.db, m.name, 0))
        ctx.fail(LabelModelNameTaken);
    ctx.db.exec(uR"sql(
        INSERT INTO LabelPrint (L_Name, L_WPage, L_HPage, L_Witdh, L_Height, L_FTop, L_FLeft, L_ColumnNo,
            L_ColumnGap, L_RowGap, L_DecTFont, L_DecTSize, L_DecBFont, L_DecBSize, L_KNFont, L_KNSize)
        VALUES (:L_Name, :L_WPage, :L_HPage, :L_Witdh, :L_Height, :L_FTop, :L_FLeft, :L_ColumnNo,
            :L_ColumnGap, :L_RowGap, :L_DecTFont, :L_DecTSize, :L_DecBFont, :L_DecBSize, :L_KNFont,
            :L_KNSize))sql"_s,
                modelValues(m));
    return LabelModelCreated;
}

// Overwrites the whole model, not just the parameters that changed, so the caller sends all of
// them. A missing row is noticed only by the update, after the other checks: a taken name is
// reported first even when the row does not exist.
int Edit_LabelPrint(engine::ProcedureContext& ctx)
{
    const qint64 row = ctx.param(u"Row"_s).toLongLong();
    const LabelModel m = modelFromParams(ctx);
    if (checkLabelModel(m) != LabelModelCheck::Valid)
        ctx.fail(LabelModelEditInvalid);
    if (nameTaken(ctx.db, m.name, row))
        ctx.fail(LabelModelEditNameTaken);
    engine::Params values = modelValues(m);
    // modelValues knows nothing of the row, so the key of the WHERE clause is added here.
    values.insert(u"Row"_s, row);
    const qint64 changed = ctx.db.exec(uR"sql(
        UPDATE LabelPrint SET L_Name = :L_Name, L_WPage = :L_WPage, L_HPage = :L_HPage, L_Witdh = :L_Witdh,
            L_Height = :L_Height, L_FTop = :L_FTop, L_FLeft = :L_FLeft, L_ColumnNo = :L_ColumnNo,
            L_ColumnGap = :L_ColumnGap, L_RowGap = :L_RowGap, L_DecTFont = :L_DecTFont,
            L_DecTSize = :L_DecTSize, L_DecBFont = :L_DecBFont, L_DecBSize = :L_DecBSize,
            L_KNFont = :L_KNFont, L_KNSize = :L_KNSize
        WHERE Row_Id = :Row)sql"_s,
                                       values);
    // No row updated means that none has this Row_Id.
    if (changed == 0)
        ctx.fail(LabelModelEditMissing);
    return LabelModelEdited;
}

int Del_LabelPrint(engine::ProcedureContext& ctx)
{
    // The number of deleted rows doubles as the existence test. No table of the schema above
    // refers to LabelPrint, so nothing has to be removed before it.
    if (ctx.db.exec(uR"sql(DELETE FROM LabelPrint WHERE Row_Id = :R)sql"_s,
                    {{u"R"_s, ctx.param(u"Row"_s).toLongLong()}}) == 0)
        ctx.fail(LabelDeleteMissing);
    return LabelDeleted;
}

// Removes a pattern with its lines and tells whether it existed. The answer comes from the header
// alone, so a pattern without lines still counts as found.
bool deletePattern(engine::Connection& db, qint64 row)
{
    // The lines go first because their P_ID references the header row.
    db.exec(uR"sql(DELETE FROM D_PatternLabel WHERE P_ID = :R)sql"_s, {{u"R"_s, row}});
    return db.exec(uR"sql(DELETE FROM H_Patternlabel WHERE Row_Id = :R)sql"_s, {{u"R"_s, row}}) > 0;
}

// Shares deletePattern with the replacing branch of New_PatternLabel, and its result codes with
// Del_LabelPrint.
int Del_ParrentLabel(engine::ProcedureContext& ctx)
{
    if (!deletePattern(ctx.db, ctx.param(u"Row"_s).toLongLong()))
        ctx.fail(LabelDeleteMissing);
    return LabelDeleted;
}

// Saves a pattern, replacing the one named by Row when that is given. The replacement is a new
// header row and not an update, so its id comes from the insert and the caller has to go on with
// the output Row_Id.
int New_PatternLabel(engine::ProcedureContext& ctx)
{
    const QString name = engine::args::text(ctx, u"Pat_Name"_s);
    const engine::ResultSet lines = ctx.table(u"Lines"_s);
    // The caller's table uses the names K_Code, Barcode and Num here, whereas Queue_PrintLabel
    // expects the L_ names of the stored columns.
    const int code = lines.columnIndex(u"K_Code"_s);
    const int barcode = lines.columnIndex(u"Barcode"_s);
    const int num = lines.columnIndex(u"Num"_s);
    // A negative index means that the column is absent. This is settled before anything is
    // deleted, and a pattern with no lines is not saved.
    if (name.isEmpty() || lines.isEmpty() || code < 0 || barcode < 0 || num < 0)
        ctx.fail(PatternInvalid);
    // Replacing deletes first, in this transaction: a save that fails after it gives the old pattern back.
    if (ctx.hasParam(u"Row"_s) && !ctx.param(u"Row"_s).isNull() &&
        !deletePattern(ctx.db, ctx.param(u"Row"_s).toLongLong()))
        ctx.fail(PatternReplaceMissing);
    // RETURNING hands back the new header's id in the same statement; the lines below need it as
    // their P_ID.
    const qint64 rowId = ctx.db
                             .scalar(uR"sql(
        INSERT INTO H_Patternlabel (Pat_Name, Act_Name, Act_DescT, Act_DescB, Pat_DescT, Pat_DescB)
        VALUES (:N, :AN, :AT, :AB, :DT, :DB) RETURNING Row_Id)sql"_s,
                                     {{u"N"_s, name},
                                      {u"AN"_s, engine::args::flag(ctx, u"Act_Name"_s)},
                                      {u"AT"_s, engine::args::flag(ctx, u"Act_DescT"_s)},
                                      {u"AB"_s, engine::args::flag(ctx, u"Act_DescB"_s)},
                                      {u"DT"_s, engine::args::optionalText(ctx, u"Pat_DescT"_s)},
                                      {u"DB"_s, engine::args::optionalText(ctx, u"Pat_DescB"_s)}})
                             .toLongLong();
    // Lines are inserted in the caller's order, and queueing later sorts them by D_RowId to print
    // them in that order.
    for (const auto& line : lines.rows)
        ctx.db.exec(uR"sql(
            INSERT INTO D_PatternLabel (P_ID, L_KCode, L_Barcode, L_Num) VALUES (:P, :K, :B, :Q))sql"_s,
                    {{u"P"_s, rowId},
                     {u"K"_s, line.value(code).toString().trimmed()},
                     {u"B"_s, line.value(barcode).toString().trimmed()},
                     {u"Q"_s, line.value(num).toLongLong()}});
    ctx.setOutput(u"Row_Id"_s, rowId);
    return PatternSaved;
}

// Rows of connections that ended without printing would stay for ever otherwise.
void clearEndedSessions(engine::ProcedureContext& ctx)
{
    // The ids of the sessions the engine currently lists, as a set for quick lookup below.
    QSet<int> live;
    for (const engine::SessionRow& s : ctx.db.engine().sessions())
        live.insert(s.spid);
    const auto held = ctx.db.query(uR"sql(SELECT DISTINCT SessionId FROM TmpPrintLabel)sql"_s);
    for (const auto& row : held.rows) {
        const int session = row[0].toInt();
        // The caller's own session is spared whether or not it is listed. With rows held for 3, 5
        // and 8, the caller being 5 and only 8 listed besides it, just the rows of 3 are deleted.
        if (session != ctx.db.sessionId() && !live.contains(session))
            ctx.db.exec(uR"sql(DELETE FROM TmpPrintLabel WHERE SessionId = :S)sql"_s, {{u"S"_s, session}});
    }
}

// Fills the calling session's queue afresh, from pattern P_ID when it is given and otherwise from
// the table Lines. It returns the number of queued lines, which is at least 1 because an empty
// source is refused.
int Queue_PrintLabel(engine::ProcedureContext& ctx)
{
    const int session = ctx.db.sessionId();
    // Numbering restarts at 1 on every call, so rows left from the session's previous run would
    // collide with the new ones on the primary key.
    ctx.db.exec(uR"sql(DELETE FROM TmpPrintLabel WHERE SessionId = :S)sql"_s, {{u"S"_s, session}});
    clearEndedSessions(ctx);
    engine::ResultSet lines;
    // A pattern takes precedence: Lines is not read when P_ID has a value.
    if (ctx.hasParam(u"P_ID"_s) && !ctx.param(u"P_ID"_s).isNull()) {
        const engine::Params key{{u"P"_s, ctx.param(u"P_ID"_s).toLongLong()}};
        // Tells an unknown pattern from one that exists without lines, which ends in QueueNothing
        // below.
        if (engine::args::countRows(
                ctx.db, uR"sql(SELECT COUNT(*) FROM H_Patternlabel WHERE Row_Id = :P)sql"_s, key) == 0)
            ctx.fail(QueuePatternMissing);
        lines = ctx.db.query(uR"sql(
            SELECT L_KCode, L_Barcode, L_Num FROM D_PatternLabel WHERE P_ID = :P ORDER BY D_RowId)sql"_s,
                             key);
    } else {
        lines = ctx.table(u"Lines"_s);
    }
    // Both sources carry the same L_ column names, so from here on they are handled alike.
    const int code = lines.columnIndex(u"L_KCode"_s);
    const int barcode = lines.columnIndex(u"L_Barcode"_s);
    const int num = lines.columnIndex(u"L_Num"_s);
    if (lines.isEmpty() || code < 0 || barcode < 0 || num < 0)
        ctx.fail(QueueNothing);
    // Serves as the row number within the session and, after the loop, as the result: three lines
    // take L_Row 1, 2 and 3 and the procedure answers 3.
    int n = 0;
    for (const auto& line : lines.rows)
        ctx.db.exec(uR"sql(
            INSERT INTO TmpPrintLabel (SessionId, L_Row, L_KCode, L_Barcode, L_Num)
            VALUES (:S, :R, :K, :B, :Q))sql"_s,
                    {{u"S"_s, session},
                     {u"R"_s, ++n},
                     {u"K"_s, line.value(code).toString().trimmed()},
                     {u"B"_s, line.value(barcode).toString().trimmed()},
                     {u"Q"_s, line.value(num).toLongLong()}});
    return n;
}

} // namespace

// Loads one stored model, or nullopt when no row has the id. The values are whole numbers already,
// so no rounding is needed, and a stored page height of -1 still satisfies isRoll.
std::optional<LabelModel> readLabelModel(engine::Connection& db, qint64 rowId)
{
    const auto rows = db.query(uR"sql(
        SELECT L_Name, L_WPage, L_HPage, L_Witdh, L_Height, L_FTop, L_FLeft, L_ColumnNo, L_ColumnGap,
            L_RowGap, L_DecTFont, L_DecTSize, L_DecBFont, L_DecBSize, L_KNFont, L_KNSize
        FROM LabelPrint WHERE Row_Id = :R)sql"_s,
                               {{u"R"_s, rowId}});
    if (rows.isEmpty())
        return std::nullopt;
    // Fields are read by position, so the order of the SELECT list and the indexes below have to
    // change together. A font stored as NULL comes back as an empty string.
    const auto& r = rows.rows[0];
    LabelModel m;
    m.name = r[0].toString();
    m.pageWidth = r[1].toDouble();
    m.pageHeight = r[2].toDouble();
    m.labelWidth = r[3].toDouble();
    m.labelHeight = r[4].toDouble();
    m.top = r[5].toDouble();
    m.left = r[6].toDouble();
    m.perRow = r[7].toDouble();
    m.columnGap = r[8].toDouble();
    m.rowGap = r[9].toDouble();
    m.topFont = r[10].toString();
    m.topSize = r[11].toInt();
    m.bottomFont = r[12].toString();
    m.bottomSize = r[13].toInt();
    m.nameFont = r[14].toString();
    m.nameSize = r[15].toInt();
    return m;
}

void registerLabelProcedures()
{
    // Makes repeated calls harmless, also from several threads: the schema and the procedures are
    // registered by the first one only.
    static std::once_flag once;
    std::call_once(once, [] {
        // After the goods module (order 60): the labels name goods.
        engine::schemas().add({u"goods-labels"_s,
                               engine::DatabaseKind::Year,
                               62,
                               QString::fromUtf8(kLabelSchema),
                               {},
                               std::nullopt});
        // The tables are classed by the life of their rows: models and patterns are kept
        // definitions, while the print queue is scratch data that each run rebuilds. The names
        // have to match those in kLabelSchema.
        engine::schemas().classifyTables(engine::TableClass::Definitions,
                                         {u"LabelPrint"_s, u"H_Patternlabel"_s, u"D_PatternLabel"_s});
        engine::schemas().classifyTables(engine::TableClass::Scratch, {u"TmpPrintLabel"_s});
        // Callers reach the procedures by these strings, so a spelling such as Del_ParrentLabel is
        // part of the interface.
        engine::procedures().add(u"New_LabelPrint"_s, New_LabelPrint);
        engine::procedures().add(u"Edit_LabelPrint"_s, Edit_LabelPrint);
        engine::procedures().add(u"Del_LabelPrint"_s, Del_LabelPrint);
        engine::procedures().add(u"New_PatternLabel"_s, New_PatternLabel);
        engine::procedures().add(u"Del_ParrentLabel"_s, Del_ParrentLabel);
        engine::procedures().add(u"Queue_PrintLabel"_s, Queue_PrintLabel);
    });
}

} // namespace server::goods
