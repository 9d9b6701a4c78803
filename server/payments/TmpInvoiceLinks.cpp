/*
 * Edits the invoice links of a temporary receipt and lists the sales that can still be linked. A
 * link row carries either Nu_Fo, an issued sale, or TmpFo_ID, a temporary invoice. The procedures
 * write TmpFo_Vajh alone, so linking here leaves the sale's Fo_Vajh as it was. Id_Vajh is the
 * temporary voucher's key and Nu_Vajh the number of an issued receipt; the two must not be mixed.
 */
#include "TmpInvoiceLinks.h"

#include "TmpMoneyVoucher.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::payments
{

namespace
{

bool invoiceLinkVoucherExists(engine::Connection& db, qint64 id)
{
    return !db.scalar(uR"sql(SELECT Id_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, id}})
                .isNull();
}

// Zero is accepted as an amount; a negative one ends the calling procedure with TmpLinkBadAmount.
qint64 invoiceLinkAmount(engine::ProcedureContext& ctx)
{
    const qint64 amount = engine::args::money(ctx, u"HowMoney"_s);
    if (amount < 0)
        ctx.fail(TmpLinkBadAmount);
    return amount;
}

// The checks run in the order voucher, sale, duplicate, amount, and the first that fails decides
// the code the caller sees.
int N_TmpFo_Vajh(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"Id_Vajh"_s).toLongLong();
    const qint64 nuFo = ctx.param(u"Nu_Fo"_s).toLongLong();
    if (!invoiceLinkVoucherExists(ctx.db, id))
        ctx.fail(TmpLinkNoVoucher);
    // The sale needs its invoice and its settlement row, and something left to settle: 1000 with
    // 999 settled is open, 1000 with 1000 is not.
    if (ctx.db
            .scalar(uR"sql(
            SELECT COUNT(*) FROM H_Fo_Liqui L JOIN H_FO F ON F.NuFO = L.Nu_Fo
            WHERE L.Nu_Fo = :Fo AND L.Fo_Pure > L.Fo_Vajh)sql"_s,
                    {{u"Fo"_s, nuFo}})
            .toInt() == 0)
        ctx.fail(TmpLinkNoSale);
    // Links to a temporary invoice are written without Nu_Fo, so they do not count as duplicates
    // here.
    if (ctx.db
            .scalar(uR"sql(SELECT COUNT(*) FROM TmpFo_Vajh WHERE Id_Vajh = :Id AND Nu_Fo = :Fo)sql"_s,
                    {{u"Id"_s, id}, {u"Fo"_s, nuFo}})
            .toInt() > 0)
        ctx.fail(TmpLinkTaken);
    const qint64 amount = invoiceLinkAmount(ctx);
    ctx.db.exec(uR"sql(INSERT INTO TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (:Id, :Fo, :How))sql"_s,
                {{u"Id"_s, id}, {u"Fo"_s, nuFo}, {u"How"_s, amount}});
    return TmpLinkDone;
}

// The link must belong to the named voucher: a TFV_ID of another voucher changes nothing and
// answers TmpLinkNoVoucher. The amount is read first, so a negative one is reported even when the
// link does not exist.
int Edit_TmpFo_Vajh(engine::ProcedureContext& ctx)
{
    const qint64 amount = invoiceLinkAmount(ctx);
    if (ctx.db.exec(uR"sql(UPDATE TmpFo_Vajh SET HowMoney = :How WHERE Id_Vajh = :Id AND TFV_ID = :Row)sql"_s,
                    {{u"How"_s, amount},
                     {u"Id"_s, ctx.param(u"Id_Vajh"_s).toLongLong()},
                     {u"Row"_s, ctx.param(u"TFV_ID"_s).toLongLong()}}) != 1)
        ctx.fail(TmpLinkNoVoucher);
    return TmpLinkDone;
}

int Del_TmpFo_Vajh(engine::ProcedureContext& ctx)
{
    if (ctx.db.exec(uR"sql(DELETE FROM TmpFo_Vajh WHERE Id_Vajh = :Id AND TFV_ID = :Row)sql"_s,
                    {{u"Id"_s, ctx.param(u"Id_Vajh"_s).toLongLong()},
                     {u"Row"_s, ctx.param(u"TFV_ID"_s).toLongLong()}}) != 1)
        ctx.fail(TmpLinkNoVoucher);
    return TmpLinkDone;
}

// Replaces all the voucher's links, those to issued sales included, by a single row. The amount is
// validated before the old links are deleted.
int Set_TmpFo_Factor(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"Id_Vajh"_s).toLongLong();
    if (!invoiceLinkVoucherExists(ctx.db, id))
        ctx.fail(TmpLinkNoVoucher);
    const qint64 amount = invoiceLinkAmount(ctx);
    ctx.db.exec(uR"sql(DELETE FROM TmpFo_Vajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, id}});
    ctx.db.exec(uR"sql(INSERT INTO TmpFo_Vajh (Id_Vajh, TmpFo_ID, HowMoney) VALUES (:Id, :Tmp, :How))sql"_s,
                {{u"Id"_s, id}, {u"Tmp"_s, ctx.param(u"TmpFo_ID"_s).toLongLong()}, {u"How"_s, amount}});
    return TmpLinkDone;
}

// A sale may be booked on either side's account of the party, so both are looked up from the one
// given. For an account without an owner both lookups give that account itself.
engine::ResultSet openSalesOfParty(engine::ProcedureContext& ctx)
{
    const QString account = engine::args::text(ctx, u"AccCode"_s);
    const QString debtor = counterPartyAccount(ctx.db, account, false);
    const QString creditor = counterPartyAccount(ctx.db, account, true);
    // MandehPrice is what is left: 1000 with 400 settled shows 600. The test :Vajh <> 0 matters
    // because D_Fo_Liqui uses Nu_Vajh 0 for settlements without money; without it, a call with 0
    // would hide each sale partly settled that way.
    return ctx.db.query(uR"sql(
        SELECT F.NuFO, F.FO_Date AS Date, L.Fo_Pure, L.Fo_Pure - L.Fo_Vajh AS MandehPrice
        FROM H_Fo_Liqui L
        JOIN H_FO F ON F.NuFO = L.Nu_Fo
        WHERE L.Fo_Pure > L.Fo_Vajh
          AND F.Debit_AccCode IN (:Debtor, :Creditor)
          AND NOT EXISTS (SELECT 1 FROM TmpFo_Vajh T WHERE T.Id_Vajh = :Id AND T.Nu_Fo = F.NuFO)
          AND NOT EXISTS (SELECT 1 FROM D_Fo_Liqui D WHERE :Vajh <> 0 AND D.Nu_Vajh = :Vajh AND D.Nu_Fo = F.NuFO)
        ORDER BY F.NuFO)sql"_s,
                        {{u"Debtor"_s, debtor},
                         {u"Creditor"_s, creditor},
                         {u"Id"_s, ctx.param(u"Id_Vajh"_s).toLongLong()},
                         {u"Vajh"_s, ctx.param(u"Nu_Vajh"_s).toLongLong()}});
}

} // namespace

// The four procedures answer a result code, while OpenSalesOfParty answers rows and is therefore
// added as a function.
void registerTmpInvoiceLinkProcedures()
{
    engine::ProcedureRegistry& reg = engine::procedures();
    reg.add(u"N_TmpFo_Vajh"_s, N_TmpFo_Vajh);
    reg.add(u"Edit_TmpFo_Vajh"_s, Edit_TmpFo_Vajh);
    reg.add(u"Del_TmpFo_Vajh"_s, Del_TmpFo_Vajh);
    reg.add(u"Set_TmpFo_Factor"_s, Set_TmpFo_Factor);
    reg.addFunction(u"OpenSalesOfParty"_s, openSalesOfParty);
}

} // namespace server::payments
