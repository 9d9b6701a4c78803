/*
 * Turns an issued counter sale back into temporary rows, so that it can be changed and issued
 * again in its own place. One procedure copies the sale's stock note, prices and additions into a
 * temporary invoice; the other copies its money lines into a temporary receipt. The receipt finds
 * its sale through the Src_R_ID stored on the invoice copy, so the invoice has to be copied first.
 * Issuing the copy replaces the sale later; the statements here read the issued rows and change
 * temporary ones.
 */
#include "CounterSales.h"

#include "server/engine/ProcedureRegistry.h"
#include "server/payments/TmpMoneyVoucher.h"
#include "server/stock/WarehouseNoteProcedures.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace server::pos
{

namespace
{

// A temporary copy of an issued sale for its correction: the note's lines and variant rows (new RowIDs,
// as another copy of the same sale may hold the old ones), each line's price, discount, tax and award
// parent from its sale line, the additions and deductions, and the sale it was made from (Src_R_ID),
// which Correction_F_Store requires.
int Create_View_Tillery(engine::ProcedureContext& ctx)
{
    const engine::ResultSet sale = ctx.db.query(uR"sql(
        SELECT R_ID, Nu_Havaleh, Is_Paid, R_FDate, PSh_ID, Cash_Code, Cashier_Code, UnTakhfif, R_Note,
            PCode_MarketMan, MarketManPrice, MarketManDesc, PCode_Messenger, IdLinkNumber
        FROM H_Tillery WHERE R_Nu = :Nu)sql"_s,
                                                {{u"Nu"_s, ctx.param(u"R_Nu"_s).toLongLong()}});
    // The code relies on ctx.fail not coming back: the next line reads rows[0] without another
    // check.
    if (sale.isEmpty())
        ctx.fail(ViewSaleNotFound);
    const engine::Row& s = sale.rows[0];
    const engine::Params r{{u"R"_s, s[0]}};
    const engine::ResultSet lines = ctx.db.query(uR"sql(
        SELECT RowID, Price_Tillery, Sum_Takhfif, Tax, Duty, K_Profit, KAward_PId FROM D_Tillery WHERE Id_R = :R)sql"_s,
                                                 r);
    if (lines.isEmpty())
        ctx.fail(ViewSaleEmpty);
    // Tested after the lines, so a settled sale without lines answers ViewSaleEmpty.
    if (s[2].toInt() == 1)
        ctx.fail(ViewSaleSettled);
    // Maps a note line's RowID to the RowID of its copy. A sale line is stored under the RowID of
    // its note line, so D_Tillery.RowID finds its copy here too.
    QHash<qint64, qint64> rowOf;
    const qint64 tmpId =
        stock::copyNoteToTemporary(ctx.db, stock::NoteType::Issue, s[1].toLongLong(), &rowOf);
    // The id goes back as an int, so one past that range is refused instead of being cut.
    if (tmpId <= 0 || tmpId > std::numeric_limits<int>::max())
        ctx.fail(ViewSaleFailed);
    // The station and cashier given by the caller win over the sale's. A null or blank value falls
    // back: " 7 " gives "7", "  " gives what the sale holds.
    const auto orSale = [&ctx](const QString& name, const QVariant& fallback) {
        const QVariant v = ctx.param(name);
        return v.isNull() || v.toString().trimmed().isEmpty() ? fallback : QVariant(v.toString().trimmed());
    };
    // The shift stays that of the sale even when another station or cashier is given.
    ctx.db.exec(uR"sql(
        UPDATE TmpHFactor SET Tarikh_faktor = :Date, PSh_ID = :Shift, Ch_Code = :Ch, Chr_Code = :Chr,
            Un_Takhfif = :Di, Note = :Note, PCode_MarketMan = :MM, MarketManPrice = :MMPrice,
            MarketManDesc = :MMDesc, PCode_Messenger = :Messenger, Src_R_ID = :R, NuGhabz = NULL
        WHERE Id = :T)sql"_s,
                {{u"Date"_s, s[3]},
                 {u"Shift"_s, s[4]},
                 {u"Ch"_s, orSale(u"Ch_Code"_s, s[5])},
                 {u"Chr"_s, orSale(u"Chr_Code"_s, s[6])},
                 {u"Di"_s, s[7]},
                 {u"Note"_s, s[8]},
                 {u"MM"_s, s[9]},
                 {u"MMPrice"_s, s[10]},
                 {u"MMDesc"_s, s[11]},
                 {u"Messenger"_s, s[12]},
                 {u"R"_s, s[0]},
                 {u"T"_s, tmpId}});
    for (const engine::Row& l : lines.rows) {
        // QHash::value gives 0 for a key it lacks, so 0 means that the sale line has no copied
        // note line to take its price.
        const qint64 row = rowOf.value(l[0].toLongLong());
        if (row == 0)
            ctx.fail(ViewSaleFailed);
        ctx.db.exec(uR"sql(
            UPDATE TmpDFactor SET Price = :Price, Takhfif = :Dl, K_Tax = :Tax, K_Duty = :Duty, K_Profit = :Profit,
                KAward_PId = :Parent
            WHERE RowID = :Row)sql"_s,
                    {{u"Price"_s, l[1]},
                     {u"Dl"_s, l[2]},
                     {u"Tax"_s, l[3]},
                     {u"Duty"_s, l[4]},
                     {u"Profit"_s, l[5]},
                     {u"Parent"_s, l[6].isNull() ? l[6] : QVariant(rowOf.value(l[6].toLongLong()))},
                     {u"Row"_s, row}});
    }
    ctx.db.exec(uR"sql(
        INSERT INTO TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc, OU_DefKind, OU_DefValue, OU_Kind)
        SELECT :T, OU_Id, OU_Price, COALESCE(OU_SanadDesc, ''), OU_DefKind, OU_DefValue, OU_Kind
        FROM D_OU_F WHERE F_LinkID = :L ORDER BY RowID)sql"_s,
                {{u"T"_s, tmpId}, {u"L"_s, s[13]}});
    return int(tmpId);
}

// The temporary receipt of a correction's copy: the money lines of the sale it was made from, each as the
// line of its kind it was taken as, so that the payment may be taken again or kept.
int New_TmpH_Daryaft_VajhPOS(engine::ProcedureContext& ctx)
{
    // Finds nothing for a temporary invoice that is no copy, and nothing once the sale has been
    // corrected, because a correction gives the sale a new R_ID.
    const engine::ResultSet sale = ctx.db.query(uR"sql(
        SELECT H.R_ID, H.Debit_AccCode, H.R_Date, H.R_Nu FROM TmpHFactor T JOIN H_Tillery H ON H.R_ID = T.Src_R_ID
        WHERE T.Id = :T)sql"_s,
                                                {{u"T"_s, ctx.param(u"TmpHFoID"_s).toLongLong()}});
    if (sale.isEmpty())
        ctx.fail(-1);
    const engine::Row& s = sale.rows[0];
    // Type_Vajh 0 is the type issueSale demands of a receipt, and the party stored here is the one
    // it falls back on when none is given.
    const qint64 id = ctx.db
                          .scalar(uR"sql(
        INSERT INTO TmpHVajh (Type_Vajh, Acc_TarafHesab, Tarikh_Vajh, Note_Vajh, Holder_Session)
        VALUES (0, :Party, :Date, :Note, :S) RETURNING Id_Vajh)sql"_s,
                                  {{u"S"_s, ctx.db.sessionId()},
                                   {u"Party"_s, s[1]},
                                   {u"Date"_s, s[2]},
                                   {u"Note"_s, u"وجه فاکتور خرده فروشي شماره %1"_s.arg(s[3].toLongLong())}})
                          .toLongLong();
    // The reverse of the Pos_Vajh insert made at issue. A line that had no date then was stored
    // with the sale's, so its copy now carries that date as its own.
    ctx.db.exec(uR"sql(
        INSERT INTO TmpDVajh (V_Id, V_kind, V_Price, V_Date, V_Desc, V_No, Se_Acc, Dt_Acc, Ch_Jary, Ch_Place,
            Ch_City, Ch_Sayad, Ch_UserCode, Term_Answer)
        SELECT :V, CAST(PV_kind AS VARCHAR(1)), PV_Price, PV_Date, PV_Desc, PV_Serial, PV_SeAcc, PV_DtAcc, PV_Jary,
            PV_Place, PV_City, PV_Sayad, PV_UserCode, PV_TermAnswer
        FROM Pos_Vajh WHERE R_Id = :R ORDER BY PV_RowID)sql"_s,
                {{u"V"_s, id}, {u"R"_s, s[0]}});
    // Has to follow the insert, since the sums are taken from the lines.
    payments::refreshTmpVoucherSums(ctx.db, id);
    return int(id);
}

} // namespace

// One call registers the tables, the issue procedures and the two copy procedures above.
void registerCounterSales()
{
    registerCounterSaleTables();
    registerCounterSaleIssue();
    auto& reg = engine::procedures();
    reg.add(u"Create_View_Tillery"_s, Create_View_Tillery);
    reg.add(u"New_TmpH_Daryaft_VajhPOS"_s, New_TmpH_Daryaft_VajhPOS);
}

} // namespace server::pos
