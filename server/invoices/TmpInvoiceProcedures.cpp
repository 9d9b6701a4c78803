/*
 * Creates temporary invoice headers, adds lines and their sub-rows, and guards a header against
 * use from two places. A header comes first; N_TmpBill_Record then packs its parameters into a
 * NewTmpLine, and insertTmpBillLine checks and stores it. Sub-rows may be recorded before their
 * line exists, with parent 0, and are attached afterwards by the procedures that setParent makes.
 * Holder_Session on the header is the shared state of holding and deleting: both ask heldElsewhere
 * whether the session named there is still alive and belongs to another program.
 */
#include "TmpInvoiceProcedures.h"

#include "InvoiceIds.h"
#include "InvoiceTotals.h"

#include "server/core/ServerClock.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

// Packages are kept to thousandths: 30 pieces at 12 to a box give 2.5. An item without a box size
// counts 0 packages instead of dividing by zero.
double packageCount(double quantity, double boxSize)
{
    if (boxSize == 0)
        return 0;
    return double(milliQuantity(quantity / boxSize)) / 1000.0;
}

// Returns a code instead of failing, so the caller decides what a refusal means; rowId stays 0
// unless the answer is TmpLineAdded. The checks come before the insert, so a refused line leaves
// no row behind. The kind must already be a capital F or A.
int insertTmpBillLine(engine::Connection& db, const NewTmpLine& line, qint64& rowId)
{
    rowId = 0;
    if (db.query(uR"sql(SELECT 1 FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, line.header}}).isEmpty() ||
        (line.kind != u"F" && line.kind != u"A"))
        return TmpLineRefused;
    // The two tables need no condition between them, since each is narrowed to one code: a row
    // comes back only when both the item and the warehouse exist, so one query checks both.
    const engine::ResultSet item = db.query(uR"sql(
        SELECT K.K_NuInBox, A.CtrlMojodi FROM KalaId K, AnbarId A
        WHERE K.K_Code = :K AND A.A_Code = :A)sql"_s,
                                            {{u"K"_s, line.kala}, {u"A"_s, line.anbar}});
    if (item.isEmpty())
        return TmpLineRefused;
    // A typed null, so an item line stores NULL as its award parent and not 0.
    QVariant awardParent(QMetaType::fromType<qlonglong>());
    if (line.kind == u"A") {
        // An award belongs to an item line of the same invoice.
        if (db.query(uR"sql(SELECT 1 FROM TmpDFactor WHERE RowID = :P AND Id = :Id AND K_Kind = 'F')sql"_s,
                     {{u"P"_s, qint64(line.awardParent)}, {u"Id"_s, line.header}})
                .isEmpty())
            return TmpLineRefused;
        awardParent = qint64(line.awardParent);
    }
    // No line may carry a negative discount, tax or cost share, nor a discount above its gross; a gross
    // past 64 bits would wrap on one engine and fail on the other.
    const std::optional<qint64> gross = checkedLineGross(line.qty, line.price);
    // Finite here: checkedLineGross refused the rest.
    const double qty = gross ? keptQuantity(line.qty) : 0;
    // A discount equal to the gross passes and brings the line to nothing. The comparison with the
    // gross is made for item lines alone, not for award lines.
    if (!gross || line.takhfif < 0 || line.tax < 0 || line.duty < 0 || line.hazineh < 0 ||
        (line.kind == u"F" && line.takhfif > *gross))
        return TmpLineRefused;
    const qint64 id = newLineRowId(db);
    // A line beyond the limit could never carry its sub-rows: refuse it whole.
    if (lineRowIdBeyondLimit(double(id)))
        return TmpLineIdExhausted;
    // The package count is worked out from the kept quantity, not from the one passed in, so that
    // the two stored columns agree. CtrMojodi copies the warehouse's setting as it is at this
    // moment, reduced to 0 or 1.
    db.exec(uR"sql(
        INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Desc, K_Qty1, K_Qty2, Price, Takhfif,
            Sum_Price, K_Profit, K_Tax, K_Duty, Hazineh, CtrMojodi, K_Width, K_Height, K_Num, K_Weight,
            KAward_PId)
        VALUES (:RowID, :Id, :Kind, :A, :K, :Desc, :Qty, :Qty2, :Price, :Takhfif, :Gross, :Profit, :Tax,
            :Duty, :Hazineh, :Ctr, :W, :H, :N, :Weight, :Parent))sql"_s,
            {{u"RowID"_s, id},
             {u"Id"_s, line.header},
             {u"Kind"_s, line.kind},
             {u"A"_s, line.anbar},
             {u"K"_s, line.kala},
             {u"Desc"_s, line.desc},
             {u"Qty"_s, qty},
             {u"Qty2"_s, packageCount(qty, item.rows[0][0].toDouble())},
             {u"Price"_s, line.price},
             {u"Takhfif"_s, line.takhfif},
             {u"Gross"_s, *gross},
             {u"Profit"_s, line.profit},
             {u"Tax"_s, line.tax},
             {u"Duty"_s, line.duty},
             {u"Hazineh"_s, line.hazineh},
             {u"Ctr"_s, item.rows[0][1].toInt() ? 1 : 0},
             {u"W"_s, line.width},
             {u"H"_s, line.height},
             {u"N"_s, line.num},
             {u"Weight"_s, line.weight},
             {u"Parent"_s, awardParent}});
    rowId = id;
    return TmpLineAdded;
}

// The creating session is written as holder too, so a new header is held from the start and needs
// no separate Hold_TmpHFactor call.
qint64 createTmpHeader(engine::Connection& db)
{
    const qint64 id = newTmpHeaderId(db);
    const core::ServerNow now = core::serverNow();
    const QVariant user = db.scalar(uR"sql(SELECT UserCode FROM VX_MDB.VX_Session WHERE SessionId = :S)sql"_s,
                                    {{u"S"_s, db.sessionId()}});
    // Dated today (Solar text) so the start-up clean-up of another day finds it.
    db.exec(uR"sql(
        INSERT INTO TmpHFactor (Id, Tarikh_faktor, TmpH_Time, Creator_User, Creator_Session, Holder_Session)
        VALUES (:Id, :Date, :Time, :User, :S, :S))sql"_s,
            {{u"Id"_s, id},
             {u"Date"_s, now.solarDate},
             {u"Time"_s, now.iso},
             {u"User"_s, engine::args::textOrNull(user)},
             {u"S"_s, db.sessionId()}});
    return id;
}

namespace
{

int New_TmpHFactor(engine::ProcedureContext& ctx)
{
    return int(createTmpHeader(ctx.db));
}

bool headerExists(engine::Connection& db, qint64 id)
{
    return !db.query(uR"sql(SELECT 1 FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, id}}).isEmpty();
}

int N_TmpBill_Record(engine::ProcedureContext& ctx)
{
    NewTmpLine line;
    line.header = ctx.param(u"Tmp_Id"_s).toLongLong();
    line.anbar = engine::args::text(ctx, u"A_Code"_s);
    line.kala = engine::args::text(ctx, u"K_Code"_s);
    // Callers that leave the kind out mean an item line.
    line.kind = ctx.param(u"K_Kind"_s).isNull() || engine::args::text(ctx, u"K_Kind"_s).isEmpty()
                    ? u"F"_s
                    : engine::args::text(ctx, u"K_Kind"_s).toUpper();
    line.desc = engine::args::optionalText(ctx, u"K_Desc"_s);
    // An amount or number that cannot be read is refused with the same code as a line that fails
    // the checks, so a caller sees one answer for both.
    const auto money = [&ctx](const char* name) {
        return engine::args::money(ctx, QLatin1String(name), TmpLineRefused);
    };
    const auto real = [&ctx](const char* name) {
        return engine::args::real(ctx, QLatin1String(name), TmpLineRefused);
    };
    line.qty = real("K_Qty");
    line.price = money("Price");
    line.takhfif = money("Takhfif");
    line.profit = money("K_Profit");
    line.tax = money("K_Tax");
    line.duty = money("K_Duty");
    line.hazineh = money("Hazineh");
    line.width = real("K_Width");
    line.height = real("K_Height");
    line.num = real("K_Num");
    line.weight = real("K_Weight");
    line.awardParent = real("KAward_PId");
    qint64 rowId = 0;
    const int code = insertTmpBillLine(ctx.db, line, rowId);
    if (code != TmpLineAdded)
        ctx.fail(code);
    // Row ids leave as double, which holds whole numbers exactly up to 2 to the power 53.
    ctx.setOutput(u"Id_NIR"_s, double(rowId));
    return TmpLineAdded;
}

// Sub-rows recorded before their line existed (parent 0) for the header, warehouse and item get the line.
engine::Procedure setParent(QString update)
{
    return [update](engine::ProcedureContext& ctx) {
        const engine::Params key{{u"H"_s, ctx.param(u"TmpHeader_id"_s).toLongLong()},
                                 {u"A"_s, engine::args::text(ctx, u"A_Code"_s)},
                                 {u"K"_s, engine::args::text(ctx, u"K_Code"_s)}};
        const double parent = ctx.param(u"Parent_RowId"_s).toDouble();
        engine::Params withParent = key;
        withParent.insert(u"P"_s, qint64(parent));
        // Zero marks a sub-row without a line, so it cannot be a parent. The line must also match
        // in header, warehouse and item, or it would collect sub-rows that do not describe it.
        if (parent <= 0 || lineRowIdBeyondLimit(parent) ||
            ctx.db
                .query(uR"sql(
                    SELECT 1 FROM TmpDFactor WHERE RowID = :P AND Id = :H AND A_Code = :A AND K_Code = :K)sql"_s,
                       withParent)
                .isEmpty())
            ctx.fail(ParentLineNotFound);
        // Rows may be 0, which still counts as success: nothing was waiting for this line.
        ctx.setOutput(u"Rows"_s, ctx.db.exec(update, withParent));
        return int(SubRowsAttached);
    };
}

engine::Procedure deleteNotSelected(QStringList statements)
{
    return [statements](engine::ProcedureContext& ctx) {
        // A row id of 0 addresses the sub-rows not yet attached to a line, so a selection given up
        // before its line was recorded can be cleared as well.
        const engine::Params key{{u"H"_s, ctx.param(u"TmpHeader_id"_s).toLongLong()},
                                 {u"R"_s, qint64(ctx.param(u"TmpDetail_RowId"_s).toDouble())},
                                 {u"A"_s, engine::args::text(ctx, u"A_Code"_s)},
                                 {u"K"_s, engine::args::text(ctx, u"K_Code"_s)}};
        qint64 rows = 0;
        // Each count overwrites the one before: with 5 colours and 2 models deleted, Rows reports
        // 2. Colours must go first, because their statement finds them through the models that the
        // second one deletes.
        for (const QString& s : statements)
            rows = ctx.db.exec(s, key); // the last statement removes the table's own rows
        ctx.setOutput(u"Rows"_s, rows);
        return 1;
    };
}

int N_TmpBill_OU(engine::ProcedureContext& ctx)
{
    const qint64 header = ctx.param(u"Tmp_Id"_s).toLongLong();
    const qint64 ou = ctx.param(u"OU_Id"_s).toLongLong();
    const QString desc = engine::args::text(ctx, u"OU_SanadDesc"_s);
    const qint64 price = engine::args::money(ctx, u"OU_Price"_s);
    // A price of 0 is accepted. An entry that exists but is not active is refused like an unknown
    // one.
    if (!headerExists(ctx.db, header) || desc.isEmpty() || price < 0 ||
        ctx.db.query(uR"sql(SELECT 1 FROM OU WHERE OU_Id = :Ou AND OU_IsActive = 1)sql"_s, {{u"Ou"_s, ou}})
            .isEmpty())
        ctx.fail(TmpOuRefused);
    // The same item with the same description twice is refused by IX_TmpFOU_1, named in the error.
    ctx.db.exec(uR"sql(
        INSERT INTO TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc) VALUES (:H, :Ou, :Price, :Desc))sql"_s,
                {{u"H"_s, header}, {u"Ou"_s, ou}, {u"Price"_s, price}, {u"Desc"_s, desc}});
    return TmpOuAdded;
}

} // namespace

// An empty row, with spid 0, means the header is free for this session; a filled one tells who has
// it. No holder, or this session as holder, is settled without looking at the session list.
engine::SessionRow heldElsewhere(engine::Connection& db, const QVariant& holder)
{
    if (holder.isNull() || holder.toInt() == db.sessionId())
        return {};
    engine::SessionRow self, held;
    for (const engine::SessionRow& s : db.engine().sessions()) {
        if (s.spid == db.sessionId())
            self = s;
        if (s.spid == holder.toInt())
            held = s;
    }
    // A holder missing from the list has ended, so its mark no longer binds. Another session of
    // the same process on the same host counts as this one, so a program can use its own header
    // over a second connection. If this session is itself not listed, a live holder counts as
    // elsewhere.
    if (held.spid == 0 || (self.spid != 0 && held.host == self.host && held.pid == self.pid))
        return {};
    return held;
}

engine::SessionRow tmpHeaderHeldElsewhere(engine::Connection& db, const QString& table, qint64 id,
                                          const QString& idColumn)
{
    // Table and column names cannot be bound as parameters, so they are put into the text and must
    // be fixed names from the calling code. A missing header also gives the empty row, so
    // existence has to be checked separately.
    const engine::ResultSet row =
        db.query(u"SELECT Holder_Session FROM %1 WHERE %2 = :Id"_s.arg(table, idColumn), {{u"Id"_s, id}});
    return row.isEmpty() ? engine::SessionRow{} : heldElsewhere(db, row.rows[0][0]);
}

void refuseHeld(engine::ProcedureContext& ctx, const engine::SessionRow& held, int code)
{
    // The outputs are set ahead of fail, since control does not come back from it.
    ctx.setOutput(u"Host"_s, held.host);
    ctx.setOutput(u"UserCode"_s, held.userCode);
    ctx.fail(code);
}

namespace
{

int Hold_TmpHFactor(engine::ProcedureContext& ctx)
{
    const engine::Params key{{u"Id"_s, ctx.param(u"Id"_s).toLongLong()}, {u"S"_s, ctx.db.sessionId()}};
    const engine::ResultSet row =
        ctx.db.query(uR"sql(SELECT Holder_Session FROM TmpHFactor WHERE Id = :Id)sql"_s, key);
    if (row.isEmpty())
        ctx.fail(TmpFactorNotFound);
    if (!ctx.param(u"Hold"_s).toBool()) {
        // Clears the mark only where this session set it, so a late release cannot take the header
        // from a newer holder. TmpFactorReleased is answered either way.
        ctx.db.exec(
            uR"sql(UPDATE TmpHFactor SET Holder_Session = NULL WHERE Id = :Id AND Holder_Session = :S)sql"_s,
            key);
        return TmpFactorReleased;
    }
    if (const engine::SessionRow held = heldElsewhere(ctx.db, row.rows[0][0]); held.spid != 0)
        refuseHeld(ctx, held, TmpFactorHeldElsewhere);
    ctx.db.exec(uR"sql(UPDATE TmpHFactor SET Holder_Session = :S WHERE Id = :Id)sql"_s, key);
    return TmpFactorHeld;
}

int Del_TmpHFactor(engine::ProcedureContext& ctx)
{
    const engine::Params key{{u"Id"_s, ctx.param(u"Id"_s).toLongLong()}};
    const engine::ResultSet row =
        ctx.db.query(uR"sql(SELECT Holder_Session FROM TmpHFactor WHERE Id = :Id)sql"_s, key);
    if (row.isEmpty())
        ctx.fail(TmpFactorDeleteNotFound);
    // This program's own hold is no obstacle to deleting; a hold by another live program is.
    // Removal starts after both checks.
    if (const engine::SessionRow held = heldElsewhere(ctx.db, row.rows[0][0]); held.spid != 0)
        refuseHeld(ctx, held, TmpFactorDeleteHeldElsewhere);
    removeTmpInvoice(ctx.db, key.value(u"Id"_s).toLongLong());
    return TmpFactorDeleted;
}

} // namespace

void registerTmpInvoiceProcedures()
{
    // The parameter names in the SQL texts below must match those that setParent and
    // deleteNotSelected bind.
    auto& reg = engine::procedures();
    reg.add(u"New_TmpHFactor"_s, New_TmpHFactor);
    reg.add(u"N_TmpBill_Record"_s, N_TmpBill_Record);
    // The condition TmpDetail_RowId = 0 in these four updates leaves the sub-rows of an earlier
    // line with the same item and warehouse where they are. Two lines of one item must therefore
    // be attached in turn, the first before sub-rows for the second are recorded.
    reg.add(u"Set_TmpModelRowId_ToParent"_s, setParent(uR"sql(
        UPDATE Tmp_Model SET TmpDetail_RowId = :P
        WHERE TmpHeader_id = :H AND A_Code = :A AND K_Code = :K AND TmpDetail_RowId = 0)sql"_s));
    reg.add(u"Set_TmpExpRowId_ToParent"_s, setParent(uR"sql(
        UPDATE Tmp_Exp SET TmpDetail_RowId = :P
        WHERE TmpHeader_id = :H AND A_Code = :A AND K_Code = :K AND TmpDetail_RowId = 0)sql"_s));
    reg.add(u"Set_TmpSerialRowId_ToParent"_s, setParent(uR"sql(
        UPDATE Tmp_Serial SET TmpDetail_RowId = :P
        WHERE TmpHeader_id = :H AND A_Code = :A AND K_Code = :K AND TmpDetail_RowId = 0)sql"_s));
    reg.add(u"Set_TmpGhabzErsalRowId_ToParent"_s, setParent(uR"sql(
        UPDATE TmpGhabzErsal SET TmpDetail_RowID = :P
        WHERE TmpHeader_ID = :H AND A_Code = :A AND K_Code = :K AND TmpDetail_RowID = 0)sql"_s));
    // A model's colours go with it.
    reg.add(u"Del_Non_Selected_Model"_s, deleteNotSelected({uR"sql(
        DELETE FROM Tmp_Color WHERE Model_RowId IN (SELECT AutoId FROM Tmp_Model
            WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R AND A_Code = :A AND K_Code = :K))sql"_s,
                                                            uR"sql(
        DELETE FROM Tmp_Model
        WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R AND A_Code = :A AND K_Code = :K)sql"_s}));
    reg.add(u"Del_Non_Selected_Exp"_s, deleteNotSelected({uR"sql(
        DELETE FROM Tmp_Exp WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R AND A_Code = :A AND K_Code = :K)sql"_s}));
    reg.add(u"Del_Non_Selected_Serial"_s, deleteNotSelected({uR"sql(
        DELETE FROM Tmp_Serial
        WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R AND A_Code = :A AND K_Code = :K)sql"_s}));
    reg.add(u"N_TmpBill_OU"_s, N_TmpBill_OU);
    reg.add(u"Hold_TmpHFactor"_s, Hold_TmpHFactor);
    reg.add(u"Del_TmpHFactor"_s, Del_TmpHFactor);
}

} // namespace server::invoices
