/*
 * Keeps the settled amount of each sale equal to what its lines add up to. Writers change
 * D_Fo_Liqui and then have refreshSettledAmount rewrite Fo_Vajh from the lines, so the total is
 * recomputed and not adjusted by differences. Linking a receipt locks the receipt's row first and
 * the sale's row second, inserts the line, and then compares the receipt's links with its total.
 * The functions open no transaction of their own: the refusals after a write count on the caller's
 * being undone.
 */
#include "Settlement.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::payments
{

// For 1000 with an addition of 50, 'Bes' gives 950, 'Bed' 1050 and any other kind 1000. The kind
// is compared exactly, so it must arrive trimmed. The CASE expressions in refreshSettledAmount and
// receiptLinked repeat this rule and must change together with it.
qint64 effectiveAmount(qint64 howMoney, qint64 additionValue, const QString& additionKind)
{
    if (additionKind == u"Bes"_s)
        return howMoney - additionValue;
    if (additionKind == u"Bed"_s)
        return howMoney + additionValue;
    return howMoney;
}

void openSaleSettlement(engine::Connection& db, qint64 nuFo, qint64 foPure, const QString& usance)
{
    const engine::Params p{
        {u"Fo"_s, nuFo}, {u"Pure"_s, foPure}, {u"Usance"_s, engine::args::textOrNull(usance)}};
    // An update that touches no row means the sale has none yet, and only then is one inserted. On
    // an existing row the lines survive: with 300 settled, a change from 1000 to 1200 leaves 900
    // open.
    if (db.exec(uR"sql(UPDATE H_Fo_Liqui SET Fo_Pure = :Pure, Fo_Usance = :Usance WHERE Nu_Fo = :Fo)sql"_s,
                p) == 0)
        db.exec(
            uR"sql(INSERT INTO H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Vajh, Fo_Usance) VALUES (:Fo, :Pure, 0, :Usance))sql"_s,
            p);
    refreshSettledAmount(db, nuFo);
}

// Deleting the lines also gives their receipts that share back, because receiptLinked sums what is
// left in D_Fo_Liqui.
void removeSaleSettlement(engine::Connection& db, qint64 nuFo)
{
    const engine::Params fo{{u"Fo"_s, nuFo}};
    db.exec(uR"sql(DELETE FROM D_Fo_Liqui WHERE Nu_Fo = :Fo)sql"_s, fo);
    db.exec(uR"sql(DELETE FROM H_Fo_Liqui WHERE Nu_Fo = :Fo)sql"_s, fo);
}

// A sale without lines gets 0 through COALESCE, not NULL; a sale without a settlement row is left
// alone without an error.
void refreshSettledAmount(engine::Connection& db, qint64 nuFo)
{
    db.exec(uR"sql(
        UPDATE H_Fo_Liqui SET Fo_Vajh = (
            SELECT COALESCE(SUM(CASE InAdditionKind WHEN 'Bes' THEN HowMoney - InAdditionValue
                                                    WHEN 'Bed' THEN HowMoney + InAdditionValue
                                                    ELSE HowMoney END), 0)
            FROM D_Fo_Liqui WHERE Nu_Fo = :Fo)
        WHERE Nu_Fo = :Fo)sql"_s,
            {{u"Fo"_s, nuFo}});
}

int addSettlementLine(engine::Connection& db, const SettlementLine& l)
{
    const QString kind = l.additionKind.trimmed();
    // An addition needs a kind, but a kind with an addition of 0 passes. A 'Bes' addition may use
    // up the whole amount and no more: 100 less 100 is accepted, 100 less 120 is refused.
    if (l.howMoney <= 0 || l.additionValue < 0 || (!kind.isEmpty() && kind != u"Bed"_s && kind != u"Bes"_s) ||
        (l.additionValue > 0 && kind.isEmpty()) || effectiveAmount(l.howMoney, l.additionValue, kind) < 0)
        return SettlementBadAmount;
    // The sale's row is locked first: two writers of one invoice's lines write Fo_Vajh one after the other.
    if (db.exec(uR"sql(UPDATE H_Fo_Liqui SET Fo_Vajh = Fo_Vajh WHERE Nu_Fo = :Fo)sql"_s,
                {{u"Fo"_s, l.nuFo}}) != 1)
        return SettlementNoSale;
    // The trimmed kind is stored, since the sums compare the column with the exact words.
    db.exec(uR"sql(
        INSERT INTO D_Fo_Liqui (Nu_Vajh, PureVajh, Nu_Fo, HowMoney, InAdditionValue, InAdditionKind, InAdditionDesc)
        VALUES (:Vajh, :Pure, :Fo, :How, :Value, :Kind, :Desc))sql"_s,
            {{u"Vajh"_s, l.nuVajh},
             {u"Pure"_s, l.pureVajh},
             {u"Fo"_s, l.nuFo},
             {u"How"_s, l.howMoney},
             {u"Value"_s, l.additionValue},
             {u"Kind"_s, engine::args::textOrNull(kind)},
             {u"Desc"_s, engine::args::textOrNull(l.additionDesc)}});
    refreshSettledAmount(db, l.nuFo);
    return SettlementAdded;
}

namespace
{

// A receipt's links, by their effective amounts.
qint64 receiptLinked(engine::Connection& db, qint64 nuVajh)
{
    // Covers the receipt's lines on all sales, including one inserted earlier in the same
    // transaction.
    return db
        .scalar(uR"sql(
            SELECT COALESCE(SUM(CASE InAdditionKind WHEN 'Bes' THEN HowMoney - InAdditionValue
                                                    WHEN 'Bed' THEN HowMoney + InAdditionValue
                                                    ELSE HowMoney END), 0)
            FROM D_Fo_Liqui WHERE Nu_Vajh = :V)sql"_s,
                {{u"V"_s, nuVajh}})
        .toLongLong();
}

// Links a receipt to a sale, or with Nu_Vajh 0 settles the sale without money; in that case there
// is no receipt to lock and no total to keep within.
int N_Fo_Liqui(engine::ProcedureContext& ctx)
{
    namespace args = engine::args;
    SettlementLine l;
    l.nuVajh = ctx.param(u"Nu_Vajh"_s).toLongLong();
    l.nuFo = ctx.param(u"Nu_Fo"_s).toLongLong();
    l.howMoney = args::money(ctx, u"HowMoney"_s);
    l.additionValue = args::money(ctx, u"InAdditionValue"_s);
    l.additionKind = args::text(ctx, u"InAdditionKind"_s);
    l.additionDesc = args::text(ctx, u"InAdditionDesc"_s);
    if (l.nuVajh != 0) {
        // The receipt's row is locked so that two links added to it at once are counted one after the other.
        const auto receipt = ctx.db.query(uR"sql(
            UPDATE H_Vajh SET Tot_Vajh = Tot_Vajh WHERE Nu_Vajh = :V AND Type_Vajh = 0 RETURNING Tot_Vajh)sql"_s,
                                          {{u"V"_s, l.nuVajh}});
        // Empty for an unknown number and also for a payment, because the update asks for
        // Type_Vajh 0.
        if (receipt.isEmpty())
            ctx.fail(SettlementNoReceipt);
        l.pureVajh = receipt.rows[0][0].toLongLong();
    } else {
        l.pureVajh = l.howMoney;
    }
    const int code = addSettlementLine(ctx.db, l);
    if (code != SettlementAdded)
        ctx.fail(code);
    // Tested after the insert, so the sum already holds the new line. On a receipt of 1000 with
    // 700 linked, a line of 300 reaches 1000 and stays, while one of 400 makes 1100 and is
    // refused.
    if (l.nuVajh != 0 && receiptLinked(ctx.db, l.nuVajh) > l.pureVajh)
        ctx.fail(SettlementExceedsReceipt);
    return SettlementAdded;
}

// Removes all lines between the given receipt and sale at once; with Nu_Vajh 0 that is every
// settlement without money of that sale. Success answers the same code as adding a line.
int Del_Fo_Liqui(engine::ProcedureContext& ctx)
{
    const engine::Params p{{u"V"_s, ctx.param(u"Nu_Vajh"_s).toLongLong()},
                           {u"Fo"_s, ctx.param(u"Nu_Fo"_s).toLongLong()}};
    if (ctx.db.exec(uR"sql(DELETE FROM D_Fo_Liqui WHERE Nu_Vajh = :V AND Nu_Fo = :Fo)sql"_s, p) == 0)
        ctx.fail(SettlementNoLine);
    refreshSettledAmount(ctx.db, p.value(u"Fo"_s).toLongLong());
    return SettlementAdded;
}

} // namespace

void registerSettlementProcedures()
{
    engine::procedures().add(u"N_Fo_Liqui"_s, N_Fo_Liqui);
    engine::procedures().add(u"Del_Fo_Liqui"_s, Del_Fo_Liqui);
}

} // namespace server::payments
