/*
 * Carries out the maintenance procedures on company databases and registers them by name. Thin
 * wrappers read the call's parameters and pass its connection to functions that other server code
 * can call directly. Most work stays inside the call's transaction, so a refusal can undo it;
 * index work steps outside it, and dropped year databases do not come back. Which tables are
 * emptied, refilled or protected is decided by the shared schema registry, so the modules must be
 * registered before these procedures run.
 */
#include "DbMaintenance.h"

#include "server/engine/EngineError.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/engine/SqlText.h"

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

// Index work runs on the engine's own connections, which on SQLite could not write while the call's
// transaction holds the database: the call's transaction, empty so far, is ended for it and begun again
// for the call's own commit.
void outsideCallTransaction(engine::ProcedureContext& ctx, const std::function<void()>& work)
{
    // Depth 1 means that only the call's own transaction is open. At depth 2 the rollback below
    // would undo a caller's work or leave the outer transaction holding the database.
    if (ctx.db.transactionDepth() != 1)
        throw engine::EngineError(engine::Phase::Execute,
                                  u"Index maintenance cannot run inside another transaction."_s);
    // Loses nothing only because both callers write nothing beforehand; a procedure that had
    // already written would lose those rows here.
    ctx.db.rollback();
    try {
        work();
    } catch (...) {
        // The transaction is reopened before the error travels on, so that whoever ends the call
        // still finds one to end.
        ctx.db.begin();
        throw;
    }
    ctx.db.begin();
}

int rebuildIndex(engine::ProcedureContext& ctx)
{
    outsideCallTransaction(ctx, [&] { ctx.db.engine().rebuildIndexes(ctx.db.database()); });
    return 0;
}

int defragIndex(engine::ProcedureContext& ctx)
{
    outsideCallTransaction(ctx, [&] { ctx.db.engine().analyze(ctx.db.database()); });
    return 0;
}

// The answer is a count of tables, from 0 to the 7 entries of temporaryLineKeys, and not a status
// code.
int reseedTmpLines(engine::ProcedureContext& ctx)
{
    return reseedTemporaryLines(ctx.db);
}

int convertLettersCall(engine::ProcedureContext& ctx)
{
    convertLetters(ctx.db, engine::args::flag(ctx, u"ToPersian"_s) != 0);
    return 0;
}

// Names are compared without regard to case because PostgreSQL folds unquoted names to lower case:
// TmpDFactor may be listed as tmpdfactor.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// _Del_OfficeAccDB: removes a company: ends the other sessions of its year databases, drops them, and
// removes its master rows. The rows go only once every database is gone, so a company is never listed
// without the databases it names being tried first.
int deleteOfficeAccDB(engine::ProcedureContext& ctx)
{
    engine::Engine& server = ctx.db.engine();
    const QVariant coId = ctx.param(u"Co_Id"_s).toInt();
    if (ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM Company WHERE Co_Id = :Co)sql"_s, {{u"Co"_s, coId}})
            .toInt() == 0)
        ctx.fail(kDeleteNoCompany);
    // Only plain identifiers are kept, since these names go on to the engine as databases to drop.
    QStringList years;
    for (const engine::Row& row :
         ctx.db
             .query(uR"sql(SELECT Year_DbNAme FROM Years WHERE Co_Id = :Co ORDER BY Year_Id)sql"_s,
                    {{u"Co"_s, coId}})
             .rows)
        if (const QString name = row[0].toString().trimmed(); engine::sqltext::isPlainIdentifier(name))
            years << name;

    const int self = ctx.db.sessionId();
    // The call's own session is left out, as ending it would end this call. One session that
    // cannot be ended refuses the removal before any database is dropped.
    for (const engine::SessionRow& s : server.sessions()) {
        const bool onYear = std::any_of(years.begin(), years.end(),
                                        [&](const QString& y) { return sameName(y, s.database); });
        if (onYear && s.spid != self && !server.kill(s.spid))
            ctx.fail(kDeleteSessionsLeft);
    }
    for (const QString& year : years) {
        // Lets a removal that stopped halfway be repeated. With three years and a failure at the
        // second, the call answers -3 with the first gone; the next call skips the first and goes
        // on from the second.
        if (!server.databaseExists(year))
            continue;
        try {
            server.dropDatabase(year);
        } catch (const engine::EngineError&) {
            ctx.fail(kDeleteDropFailed);
        }
    }

    const engine::Params co{{u"Co"_s, coId}};
    // Dependent rows go before the rows they belong to: items before groups, years before the
    // company, which comes last.
    ctx.db.exec(uR"sql(DELETE FROM RepItem WHERE Co_ID = :Co)sql"_s, co);
    ctx.db.exec(uR"sql(DELETE FROM RepGroup WHERE Co_Id = :Co)sql"_s, co);
    ctx.db.exec(uR"sql(DELETE FROM PHeader WHERE Co_Id = :Co)sql"_s, co);
    ctx.db.exec(uR"sql(DELETE FROM TaxMemory WHERE Co_Id = :Co)sql"_s, co);
    ctx.db.exec(uR"sql(DELETE FROM Co_POptions WHERE Co_Id = :Co)sql"_s, co);
    ctx.db.exec(uR"sql(DELETE FROM Co_Options WHERE Co_Id = :Co)sql"_s, co);
    ctx.db.exec(uR"sql(DELETE FROM Active_Year WHERE Co_Id = :Co)sql"_s, co);
    ctx.db.exec(uR"sql(DELETE FROM Active_Co WHERE Co_Id = :Co)sql"_s, co);
    ctx.db.exec(uR"sql(DELETE FROM Years WHERE Co_Id = :Co)sql"_s, co);
    ctx.db.exec(uR"sql(DELETE FROM Company WHERE Co_Id = :Co)sql"_s, co);
    return kCompanyRemoved;
}

bool hasTable(const QStringList& tables, const QString& table)
{
    return std::any_of(tables.begin(), tables.end(), [&](const QString& t) { return sameName(t, table); });
}

// The caller must name the year it means to empty, so a call sent on the wrong year's connection
// is refused before any row is touched.
int deleteYearDataCall(engine::ProcedureContext& ctx, bool definitionsToo)
{
    if (!sameName(engine::args::text(ctx, u"DbName"_s), ctx.db.database()))
        ctx.fail(kDeleteOtherYear);
    const int answer = deleteYearData(ctx.db, definitionsToo);
    // Rows may already be deleted when a later stage fails, so the answer goes out through fail
    // and not as a plain return.
    if (answer != kYearDataDeleted)
        ctx.fail(answer);
    return answer;
}

} // namespace

int deleteYearData(engine::Connection& db, bool definitionsToo)
{
    const engine::SchemaRegistry& registry = engine::schemas();
    QStringList emptied;
    QStringList derived;
    // Tables without a class are left alone. The derived test comes first, so a derived table that
    // is also classed as Documents is emptied once, in the later pass. The list must come in
    // creation order for the reversed loop below to work.
    for (const QString& table : db.engine().tableNames(db.database())) {
        const auto tableClass = registry.tableClass(table);
        if (!engine::sqltext::isPlainIdentifier(table) || !tableClass)
            continue;
        if (registry.isDerivedTable(table))
            derived << table;
        else if (*tableClass == engine::TableClass::Documents || *tableClass == engine::TableClass::Scratch ||
                 (definitionsToo && *tableClass == engine::TableClass::Definitions))
            emptied << table;
    }
    try {
        // Newest first: a table is created after the tables it refers to. The derived summaries go last,
        // since the triggers of the rows deleted before them write into them.
        for (auto it = emptied.crbegin(); it != emptied.crend(); ++it)
            db.exec(u"DELETE FROM %1"_s.arg(*it));
        for (const QString& table : derived)
            db.exec(u"DELETE FROM %1"_s.arg(table));
    } catch (const engine::EngineError&) {
        return kDeleteRowsFailed;
    }
    if (definitionsToo) {
        // Seeding must follow the emptying, or the new rows would be deleted too. A module without
        // onlyOn is seeded on every engine, one with it only on the engine it names.
        try {
            for (const engine::SchemaModule& m : registry.refillModules(engine::DatabaseKind::Year))
                if (!m.onlyOn || *m.onlyOn == db.engine().kind())
                    m.seed(db);
        } catch (const engine::EngineError&) {
            return kDeleteRefillFailed;
        }
    }
    // Runs in both modes and last, after the deletions and seeds that could still change the
    // totals.
    try {
        for (const auto& step : registry.resetSteps())
            step(db);
    } catch (const engine::EngineError&) {
        return kDeleteResetFailed;
    }
    return kYearDataDeleted;
}

QStringList checkDatabase(engine::Engine& server, const QString& database, CheckRepair repair)
{
    // Taken before any repair, so the answer describes the database as it was found, even if the
    // rebuild has since cured a fault.
    const QStringList faults = server.checkIntegrity(database);
    if (repair != CheckRepair::None)
        server.rebuildIndexes(database);
    if (repair == CheckRepair::ReindexAndShrink)
        server.vacuum(database);
    return faults;
}

// Built on first use and kept for the life of the program, so the reference stays valid. P_Detail
// is its own permanent table and has no counter: with a highest id of 40 its next key is 42.
const QVector<TemporaryLineKeys>& temporaryLineKeys()
{
    static const QVector<TemporaryLineKeys> keys{
        {u"TmpDFactor"_s,
         u"RowID"_s,
         u"InvoiceLine.RowID"_s,
         {u"D_Havaleh"_s, u"D_Resid"_s, u"D_Draft"_s},
         u"RowID"_s},
        {u"Tmp_Serial"_s, u"AutoID"_s, u"SerialRow.RowID"_s, {u"S_Havaleh"_s, u"S_Resid"_s}, u"RowID"_s},
        {u"Tmp_Exp"_s, u"AutoId"_s, u"ExpRow.RowID"_s, {u"Exp_Havaleh"_s, u"Exp_Resid"_s}, u"RowID"_s},
        {u"TmpD_FS"_s, u"D_FS_RowId"_s, u"InvoiceLine.RowID"_s, {u"D_FS"_s}, u"De_FS_RowID"_s},
        {u"P_Detail"_s, u"Id_P_Hoghogh"_s, {}, {u"P_Detail"_s}, u"Id_P_Hoghogh"_s},
        {u"Tmp_Color"_s, u"RowId"_s, u"ColorRow.RowID"_s, {u"C_Havaleh"_s, u"C_Resid"_s}, u"RowID"_s},
        {u"Tmp_Model"_s, u"AutoId"_s, u"ModelRow.RowID"_s, {u"M_Havaleh"_s, u"M_Resid"_s}, u"RowID"_s},
    };
    return keys;
}

int reseedTemporaryLines(engine::Connection& db)
{
    const QStringList tables = db.engine().tableNames(db.database());
    int set = 0;
    for (const TemporaryLineKeys& k : temporaryLineKeys()) {
        if (!hasTable(tables, k.table))
            continue;
        // Stays 0 when the permanent tables are absent or empty, which makes the lowest possible
        // next key 2.
        qint64 highest = 0;
        for (const QString& permanent : k.permanents)
            if (hasTable(tables, permanent))
                highest =
                    qMax(highest,
                         db.scalar(u"SELECT COALESCE(MAX(%1), 0) FROM %2"_s.arg(k.permanentColumn, permanent))
                             .toLongLong());
        const qint64 own =
            db.scalar(u"SELECT COALESCE(MAX(%1), 0) FROM %2"_s.arg(k.column, k.table)).toLongLong();
        // Above every permanent id by two, as the old server's repair did, and never on a row in use.
        const qint64 next = qMax(highest + 2, own + 1);
        // The counter holds the number before the next one. With a permanent maximum of 120 and an
        // own maximum of 118, next is 122 and the counter is set to 121; a counter already at 130
        // stays. The lock comes before the read so that no other session moves the counter in
        // between.
        if (!k.counter.isEmpty()) {
            engine::lockNumber(db, k.counter);
            if (engine::currentNumber(db, k.counter) < next - 1)
                engine::setNumber(db, k.counter, next - 1);
            ++set;
        } else if (db.engine().setNextIdentity(db, k.table, next)) {
            ++set;
        }
    }
    return set;
}

// Converting back is no exact undo: it changes every letter of the target kind, including those
// that were Persian before the first conversion.
void convertLetters(engine::Connection& db, bool toPersian)
{
    const QString arabicYeh = QString(QChar(0x064A));
    const QString persianYeh = QString(QChar(0x06CC));
    const QString arabicKaf = QString(QChar(0x0643));
    const QString persianKaf = QString(QChar(0x06A9));
    const engine::Params letters{{u"FromYeh"_s, toPersian ? arabicYeh : persianYeh},
                                 {u"ToYeh"_s, toPersian ? persianYeh : arabicYeh},
                                 {u"FromKaf"_s, toPersian ? arabicKaf : persianKaf},
                                 {u"ToKaf"_s, toPersian ? persianKaf : arabicKaf}};
    engine::Engine& server = db.engine();
    const engine::SchemaRegistry& registry = engine::schemas();
    for (const QString& table : server.tableNames(db.database())) {
        if (!engine::sqltext::isPlainIdentifier(table) || table.startsWith(u"VX_"_s, Qt::CaseInsensitive))
            continue;
        for (const QString& column : server.textColumns(db, table)) {
            // Protected columns must keep their exact characters. Both names are also checked as
            // plain identifiers because they are pasted into the statement, while the letters are
            // bound as parameters.
            if (!engine::sqltext::isPlainIdentifier(column) || registry.isProtectedColumn(table, column))
                continue;
            // Only the rows that hold a letter to replace are written: the second run writes nothing.
            db.exec(uR"sql(
                UPDATE %1 SET %2 = REPLACE(REPLACE(%2, :FromYeh, :ToYeh), :FromKaf, :ToKaf)
                WHERE %2 LIKE '%' || :FromYeh || '%' OR %2 LIKE '%' || :FromKaf || '%')sql"_s.arg(table,
                                                                                                  column),
                    letters);
        }
    }
}

void registerDbMaintenance()
{
    // Both names share one function; the flag alone decides whether the definitions are emptied
    // and seeded again as well.
    engine::procedures().add(u"_Del_All_Amalkard"_s,
                             [](engine::ProcedureContext& ctx) { return deleteYearDataCall(ctx, false); });
    engine::procedures().add(u"_Del_All_Data"_s,
                             [](engine::ProcedureContext& ctx) { return deleteYearDataCall(ctx, true); });
    engine::procedures().add(u"usp_RebuildIndex"_s, rebuildIndex);
    engine::procedures().add(u"usp_DefragIndex"_s, defragIndex);
    engine::procedures().add(u"usp_ReseedTmpLines"_s, reseedTmpLines);
    engine::procedures().add(u"usp_ConvertLetters"_s, convertLettersCall);
    engine::procedures().add(u"_Del_OfficeAccDB"_s, deleteOfficeAccDB);
}

} // namespace server::company
