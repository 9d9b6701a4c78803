/*
 * Edits and deletes goods items and writes change rows for the outlets into CntEdObject. An edit
 * runs its checks on names, codes, units and kind first, then writes the price history, the item
 * row, the picture and the consignment contract. A deletion asks the usage checks that
 * registerKalaUsageChecks registers, and only then removes the dependent rows and the item.
 * Neither calls the logOutletKalaEdit functions, so outlet rows need a call of their own. Both
 * register functions have to run before the procedures are used.
 */
#include "KalaEditProcedures.h"

#include "PriceHistory.h"

#include "GoodsCodes.h"
#include "GoodsUsage.h"
#include "KalaProcedures.h"
#include "server/engine/ProcedureArgs.h"

#include "server/core/UsageChecks.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace args = engine::args;

using engine::Params;
using engine::ProcedureContext;

namespace
{

// Tables of subsystems installed later may be missing from a year database.
bool hasTable(engine::Connection& db, const QString& table)
{
    // The engines keep their table catalogues in different places. Both sides are lowered because
    // PostgreSQL folds unquoted names, so "Outlet" still finds outlet; there a table of the same
    // name in another schema does not count.
    const QString sql = db.dialect().kind() == engine::EngineKind::Sqlite ? uR"sql(
                SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'
                AND lower(name) = lower(:T))sql"_s
                                                                          : uR"sql(
                SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema()
                AND lower(table_name) = lower(:T))sql"_s;
    return db.scalar(sql, {{u"T"_s, table}}).toInt() > 0;
}

bool itemExists(engine::Connection& db, const QString& code)
{
    // An empty code is answered without a query, so callers need no check of their own for a
    // missing K_Code.
    return !code.isEmpty() &&
           db.scalar(uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, code}}).toInt() >
               0;
}

// How another item uses the text: 0 not at all, 1 in one of its own code roles, 2 only as a secondary code.
int otherItemUse(engine::Connection& db, const QString& text, const QString& code)
{
    // An item may lack a code; without this, two items with an empty barcode could count as a
    // clash.
    if (text.isEmpty())
        return 0;
    // The item's own rows are left out, so an edit that keeps its codes unchanged passes.
    const auto rows = db.query(uR"sql(SELECT Role FROM KalaCodes WHERE Code = :C AND K_Code <> :K)sql"_s,
                               {{u"C"_s, text}, {u"K"_s, code}});
    int use = 0;
    for (const auto& row : rows.rows) {
        // The rows come in no fixed order, so an OC row only notes 2 and the search goes on: OC
        // followed by another role gives 1, OC alone gives 2.
        if (row[0].toString() != u"OC")
            return 1;
        use = 2;
    }
    return use;
}

// Edit_Kala: changes an item's record (never its code or section). The picture (K_Pic, ImgType) and the
// consignment contract (ExhCode, BoAg_Id, K_ShareKind, K_Share) are written in the same transaction, so a
// refused edit leaves both as they were.
int editKala(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    // Comes before the first check, because the writes below rely on the answers about free codes
    // still holding.
    lockKalaCodes(db);

    const QString code = args::text(ctx, u"K_Code"_s);
    if (!itemExists(db, code))
        ctx.fail(KalaEditMissing);
    const QString name = args::text(ctx, u"K_Name1"_s);
    const QVariant barcode = args::optionalText(ctx, u"Barcode"_s);
    const QVariant codeUser = args::optionalText(ctx, u"K_CodeUser"_s);
    const QVariant codeFani = args::optionalText(ctx, u"K_CodeFani"_s);
    const QVariant unit1 = args::optionalInt(ctx, u"U_Code1"_s);
    QVariant unit2 = args::optionalInt(ctx, u"U_Code2"_s);
    double nuInBox = ctx.param(u"K_NuInBox"_s).toDouble();
    // The second unit and the quantity in a box are kept as a pair: unit 3 with quantity 0, or
    // quantity 12 without a unit, is stored as NULL and 0. Text that is no number reads as 0 and
    // so drops the unit too.
    if (unit2.isNull() || nuInBox <= 0) {
        unit2 = QVariant();
        nuInBox = 0;
    }
    if (name.isEmpty() || unit1.isNull())
        ctx.fail(KalaEditError);
    // Serves twice: it proves that the first unit exists, and its PointFlag goes into the item's
    // record. A unit whose PointFlag is NULL is refused like a missing one.
    const QVariant unitPoint =
        db.scalar(uR"sql(SELECT PointFlag FROM Unit1 WHERE U_Code1 = :U)sql"_s, {{u"U"_s, unit1}});
    if (unitPoint.isNull())
        ctx.fail(KalaEditError);

    // Checks in the order of the return codes: names, then the codes other items hold in their own roles,
    // then the secondary codes of other items.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Name1 = :N AND K_Code <> :K)sql"_s,
                  {{u"N"_s, name}, {u"K"_s, code}})
            .toInt() > 0)
        ctx.fail(KalaEditNameTaken);
    // One code text of the item with the return codes for its two kinds of clash.
    struct Role {
        QVariant text;
        int taken;
        int secondary;
    };
    const Role roles[] = {{barcode, KalaEditBarcodeTaken, KalaEditBarcodeIsSecondary},
                          {codeUser, KalaEditCodeUserTaken, KalaEditCodeUserIsSecondary},
                          {codeFani, KalaEditCodeFaniTaken, KalaEditCodeFaniIsSecondary}};
    // Two passes, so that a code taken in another item's own role outranks a secondary one: if the
    // barcode is someone's secondary code and K_CodeFani is taken, the answer is
    // KalaEditCodeFaniTaken.
    int uses[3] = {};
    for (int i = 0; i < 3; ++i) {
        uses[i] = otherItemUse(db, roles[i].text.toString(), code);
        if (uses[i] == 1)
            ctx.fail(roles[i].taken);
    }
    for (int i = 0; i < 3; ++i)
        if (uses[i] == 2)
            ctx.fail(roles[i].secondary);

    const KalaKind kind = kalaKind(ctx);
    if (!kind.ok)
        ctx.fail(KalaEditError);
    // Read before the first write, even though it is stored only after the item row.
    QVariant pic, picType;
    if (!args::picture(ctx, u"K_Pic"_s, u"ImgType"_s, &pic, &picType))
        ctx.fail(KalaEditError);

    // The price history and the UPDATE share these parameters, so both get the same new prices.
    // The history call has to come first, while KalaId still holds the old prices.
    Params p = kalaRecordParams(ctx, {code, name, barcode, codeUser, codeFani, unit1, unit2, nuInBox,
                                      unitPoint, kind, u"K_PrKH"_s, u"K_PrFo"_s, u"K_PrRe"_s});
    p.insert(u"Active"_s, args::flag(ctx, u"Active"_s));
    // The goods editor writes the list prices too: its changes join the price history.
    recordPriceChange(db, ctx.param(u"UserCode"_s).toString(),
                      {{u"KH"_s, u"K_PrKH"_s, u"PrKh"_s},
                       {u"FO"_s, u"K_PrFo"_s, u"PrFo"_s},
                       {u"RE"_s, u"K_PrRe"_s, u"PrRe"_s},
                       {u"F2"_s, u"P_Fo2"_s, u"P_Fo2"_s},
                       {u"F3"_s, u"P_Fo3"_s, u"P_Fo3"_s},
                       {u"F4"_s, u"P_Fo4"_s, u"P_Fo4"_s},
                       {u"F5"_s, u"P_Fo5"_s, u"P_Fo5"_s}},
                      u"KalaId.K_Code = :K_Code"_s, p);
    // Columns not in the SET list, such as All_Inventory, keep their values.
    db.exec(uR"(
        UPDATE KalaId SET K_Name1 = :K_Name1, K_Name2 = :K_Name2, K_Desc = :K_Desc, M_Code = :M_Code, Barcode = :Barcode,
            K_CodeFani = :K_CodeFani, K_CodeUser = :K_CodeUser, U_Code1 = :U_Code1, U_Code2 = :U_Code2,
            K_NuInBox = :K_NuInBox, R_Unit1_2 = :R_Unit1_2, Point_Flag = :Point_Flag, CtrMojodi = :CtrMojodi,
            Exp_Flag = :Exp_Flag, Model_Flag = :Model_Flag, Serial_flag = :Serial_flag, Active = :Active,
            K_PrKH = :PrKh, K_PrFo = :PrFo, K_PrRe = :PrRe, P_Fo2 = :P_Fo2, P_Fo3 = :P_Fo3, P_Fo4 = :P_Fo4,
            P_Fo5 = :P_Fo5, Price2Percent = :Price2Percent, HasTax = :HasTax, TaxRate = :TaxRate, DutyRate = :DutyRate,
            K_Type = :K_Type, K_ProviderKind = :K_ProviderKind, K_ProviderCode = :K_ProviderCode,
            K_PropID1 = :K_PropID1, K_PropID2 = :K_PropID2, K_PropID3 = :K_PropID3, K_PropID4 = :K_PropID4,
            K_PropID5 = :K_PropID5, K_Thickness = :K_Thickness, K_HasDimension = :K_HasDimension,
            K_SalePeriod = :K_SalePeriod, K_Weight = :K_Weight, Karmozd_Per = :Karmozd_Per, K_WebView = :K_WebView,
            K_Note = :K_Note, K_Class = :K_Class, K_TaxCode = :K_TaxCode, K_TaxName = :K_TaxName
        WHERE K_Code = :K_Code
    )"_s,
            p);

    // The picture lives with the web properties; an item that has no row of them gets one, so the
    // picture is kept.
    if (ctx.hasParam(u"K_Pic"_s)) {
        // A call that does not name K_Pic leaves the picture alone. A NULL picture clears an
        // existing row, but adds none where the item has no row.
        const Params pp{{u"K"_s, code}, {u"Pic"_s, pic}, {u"Type"_s, picType}};
        if (db.exec(uR"sql(
            UPDATE Kala_WebProp SET K_Pic = :Pic, K__PicImgType = :Type
            WHERE K_Code = :K)sql"_s,
                    pp) == 0 &&
            !pic.isNull())
            db.exec(uR"sql(
                INSERT INTO Kala_WebProp (K_Code, K_Pic, K__PicImgType)
                VALUES (:K, :Pic, :Type))sql"_s,
                    pp);
    }

    // The consignment contract of the chosen supplier and agreement is replaced.
    const QVariant agreement = args::optionalInt(ctx, u"BoAg_Id"_s);
    const QVariant exhCode = args::optionalInt(ctx, u"ExhCode"_s);
    // For another provider kind, or without both numbers, the rows in BoKala stay as they are.
    if (kind.provider == u"E" && !agreement.isNull() && !exhCode.isNull()) {
        const QVariant exhRid =
            db.scalar(uR"sql(SELECT ExhRID FROM BoExhibitors WHERE ExhCode = :C)sql"_s, {{u"C"_s, exhCode}});
        // The item row is already written here, so this refusal depends on the transaction being
        // rolled back.
        if (exhRid.isNull())
            ctx.fail(KalaEditError);
        QString shareKind = args::text(ctx, u"K_ShareKind"_s).toUpper();
        if (shareKind.isEmpty())
            shareKind = u"F"_s;
        const Params cp{{u"E"_s, exhRid},
                        {u"A"_s, agreement},
                        {u"K"_s, code},
                        {u"SK"_s, shareKind},
                        {u"S"_s, args::money(ctx, u"K_Share"_s)}};
        // Deleting first keeps one row for this agreement, exhibitor and item; the item's
        // contracts under other agreements are untouched.
        db.exec(uR"sql(DELETE FROM BoKala WHERE BoAg_Id = :A AND ExhId = :E AND K_Code = :K)sql"_s, cp);
        db.exec(uR"sql(
            INSERT INTO BoKala (ExhId, BoAg_Id, K_Code, K_ShareKind, K_Share)
            VALUES (:E, :A, :K, :SK, :S))sql"_s,
                cp);
    }
    return KalaEdited;
}

// Del_Kala: deletes an item nothing uses, with its secondary codes, web properties and (empty) stock rows.
int delKala(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const QString code = args::text(ctx, u"K_Code"_s);
    if (!itemExists(db, code))
        ctx.fail(KalaDeleteError);
    // The code of the check that found a use becomes the return code. Movements are asked about
    // afterwards, so an item with both stock and movements reports the stock.
    const core::UsageFound found = core::findUsage(db, QString::fromLatin1(kKalaUsageSubject), code);
    if (found.inUse())
        ctx.fail(found.code);
    if (inUse(db, Usage::KalaMovement, {{u"K_Code"_s, code}}))
        ctx.fail(KalaHasMovements);
    // The item row goes last, after the rows that refer to it by code.
    const Params k{{u"K"_s, code}};
    db.exec(uR"sql(DELETE FROM KalaOCode WHERE K_Code = :K)sql"_s, k);
    db.exec(uR"sql(DELETE FROM Kala_WebProp WHERE K_Code = :K)sql"_s, k);
    db.exec(uR"sql(DELETE FROM Inventory WHERE K_Code = :K)sql"_s, k);
    // A deleted item is no longer a master or a part item of any link.
    db.exec(uR"sql(DELETE FROM KalaSector WHERE MasterCode = :K OR SectorCode = :K)sql"_s, k);
    db.exec(uR"sql(DELETE FROM KalaId WHERE K_Code = :K)sql"_s, k);
    return KalaDeleted;
}

// LogOutletKalaEdit: K_Code, empty or NULL for every item.
int logOutletKalaEditProc(ProcedureContext& ctx)
{
    logOutletKalaEdit(ctx.db, args::text(ctx, u"K_Code"_s));
    return OutletKalaEditLogged;
}

} // namespace

void logOutletKalaEdit(engine::Connection& db, const QString& kCode)
{
    // A year database without either table has nowhere to log to, which is no error.
    if (!hasTable(db, u"Outlet"_s) || !hasTable(db, u"CntEdObject"_s))
        return;
    // An empty code pairs every outlet with every item: 3 outlets and 200 items give 600 rows.
    if (kCode.isEmpty())
        db.exec(uR"sql(
            INSERT INTO CntEdObject (OzCode, EdtKind, ObjKind, ObjCode)
            SELECT O.OzCode, 'Edt', 'Kala', K.K_Code FROM Outlet O CROSS JOIN KalaId K)sql"_s);
    else
        db.exec(uR"sql(
            INSERT INTO CntEdObject (OzCode, EdtKind, ObjKind, ObjCode)
            SELECT OzCode, 'Edt', 'Kala', :K FROM Outlet)sql"_s,
                {{u"K"_s, kCode}});
}

void logOutletKalaEdits(engine::Connection& db, const QStringList& kCodes)
{
    // Unlike the single-code function, an empty list here means no goods, not all of them.
    if (kCodes.isEmpty() || !hasTable(db, u"Outlet"_s) || !hasTable(db, u"CntEdObject"_s))
        return;
    // The cross join with an empty Outlet would insert nothing, so the batches are not built at
    // all.
    if (db.scalar(u"SELECT COUNT(*) FROM Outlet"_s).toInt() == 0)
        return;
    // A few hundred goods to a statement: one per goods was most of the time of a large edit.
    constexpr int kBatch = 400;
    for (qsizetype from = 0; from < kCodes.size(); from += kBatch) {
        // The last batch may be short: 1000 codes go as 0 to 399, 400 to 799 and 800 to 999.
        const qsizetype to = std::min<qsizetype>(kCodes.size(), from + kBatch);
        QString values;
        engine::Params p;
        for (qsizetype i = from; i < to; ++i) {
            // Names restart at K0 in each batch, matching the fresh parameter set.
            const QString k = u"K%1"_s.arg(i - from);
            // Builds "(0, :K0), (1, :K1)" and so on. The codes themselves are only bound, never
            // put into the text. Both engines name the columns of a VALUES list column1 and
            // column2, and the number in column1 gives the ORDER BY the order of the list.
            values += (i == from ? u"(%1, :%2)"_s : u", (%1, :%2)"_s).arg(i - from).arg(k);
            p.insert(k, kCodes[i]);
        }
        // In the goods' order, outlet by outlet as one per goods wrote them.
        db.exec(uR"sql(
            INSERT INTO CntEdObject (OzCode, EdtKind, ObjKind, ObjCode)
            SELECT O.OzCode, 'Edt', 'Kala', V.column2 FROM (VALUES %1) AS V CROSS JOIN Outlet O
            ORDER BY V.column1)sql"_s.arg(values),
                p);
    }
}

void registerKalaUsageChecks()
{
    // Must be the subject delKala passes to findUsage, or the deletion would not meet these
    // checks.
    const QString subject = QString::fromLatin1(kKalaUsageSubject);
    // A row returned means the item is in use. NULL <> 0 is not true in SQL, so an empty quantity
    // counts as none, here and in the next two checks.
    core::registerUsageCheck({subject, kalaUsageOrder(KalaHasStock), KalaHasStock, uR"sql(
                                  SELECT 1 FROM KalaId WHERE K_Code = :Key AND (All_Inventory <> 0
                                  OR FixInventory <> 0 OR RealInventory <> 0 OR Q_BYM <> 0))sql"_s,
                              u"KalaId"_s});
    // The item's totals can hide stock: 5 in one warehouse and -5 in another add up to 0, yet both
    // rows are found here.
    core::registerUsageCheck({subject, kalaUsageOrder(KalaHasStockInAnbar), KalaHasStockInAnbar, uR"sql(
                                  SELECT 1 FROM Inventory WHERE K_Code = :Key
                                  AND (Mojodi <> 0 OR BYearMojodi <> 0) LIMIT 1)sql"_s,
                              u"Inventory"_s});
    // Catches a value left on a row whose quantities are 0.
    core::registerUsageCheck({subject, kalaUsageOrder(KalaHasValue), KalaHasValue, uR"sql(
                                  SELECT 1 FROM Inventory WHERE K_Code = :Key
                                  AND (BYearArzesh <> 0 OR Arzesh_FIFO <> 0) LIMIT 1)sql"_s,
                              u"Inventory"_s});
    // A contract blocks the deletion, which is why delKala removes nothing from BoKala.
    core::registerUsageCheck({subject, kalaUsageOrder(KalaHasContract), KalaHasContract,
                              uR"sql(SELECT 1 FROM BoKala WHERE K_Code = :Key LIMIT 1)sql"_s, u"BoKala"_s});
}

void registerKalaEditProcedures()
{
    engine::procedures().add(u"Edit_Kala"_s, editKala);
    engine::procedures().add(u"Del_Kala"_s, delKala);
    engine::procedures().add(u"LogOutletKalaEdit"_s, logOutletKalaEditProc);
}

} // namespace server::goods
