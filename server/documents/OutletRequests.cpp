#include "OutletRequests.h"

#include "base/Currency.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/InvoiceTotals.h"

using namespace Qt::Literals::StringLiterals;

namespace server::documents
{

bool isOutletRequestPair(int dKind, int dType)
{
    return dKind == 1 && (dType == 0 || dType == 1);
}

bool callNamesOutletRequest(int dKind, int dType, const QString& exporter, const QString& party)
{
    return isOutletRequestPair(dKind, dType) && exporter.trimmed() == QLatin1String(kOutletRequestExporter) &&
           party.trimmed().isEmpty();
}

QString notOutletRequestCondition(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    return u"NOT (%1D_Kind = '1' AND %2)"_s.arg(a, outletRequestCondition(alias));
}

QString outletRequestCondition(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    // Never null, so that its negation holds for every other row.
    return u"(COALESCE(%1Exporter, '') = 'APP' AND COALESCE(%1Draftt_AccCode, '') = '')"_s.arg(a);
}

namespace
{

int Oz_AddAllStock(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 tmpId = ctx.param(u"TmpId"_s).toLongLong();
    const QString anbar = engine::args::text(ctx, u"A_Code"_s);
    if (db.query(uR"sql(SELECT 1 FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, tmpId}}).isEmpty())
        ctx.fail(AllStockNoHeader);
    const engine::Params byAnbar{{u"A"_s, anbar}};
    const qint64 count = db.scalar(uR"sql(
        SELECT COUNT(*) FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code
        WHERE I.A_Code = :A AND I.Mojodi > 0)sql"_s,
                                   byAnbar)
                             .toLongLong();
    if (count == 0)
        ctx.fail(AllStockNone);
    // One block of line ids for all rows; a block past the limit could not carry sub-rows: refuse whole.
    const qint64 base = invoices::newIdBlock(db, QLatin1String(invoices::kLineRowIdCounter), count);
    if (invoices::lineRowIdBeyondLimit(double(base + count - 1)))
        ctx.fail(AllStockIdsExhausted);
    // Every item in stock becomes a line of its whole stock at the price 1, in the item list's order; an
    // item the request already holds gets a second line. One statement, the header totalled once after it.
    const engine::Params block{
        {u"T"_s, tmpId}, {u"A"_s, anbar}, {u"Base"_s, base}, {u"Last"_s, base + count - 1}};
    invoices::insertLinesWithTotalsOnce(db, tmpId, [&] {
        db.exec(uR"sql(
            INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Desc, K_Qty1, K_Qty2, Price, Takhfif,
                Sum_Price, K_Profit, K_Tax, K_Duty, Hazineh, CtrMojodi, K_Width, K_Height, K_Num, K_Weight)
            SELECT :Base + ROW_NUMBER() OVER (ORDER BY K.K_Name1, I.K_Code) - 1, :T, 'F', I.A_Code, I.K_Code,
                NULL, I.Mojodi, 0, :Price, 0, LineGross(I.Mojodi, :Price), 0, 0, 0, 0,
                CASE WHEN A.CtrlMojodi <> 0 THEN 1 ELSE 0 END, 0, 0, 0, 0
            FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code JOIN AnbarId A ON A.A_Code = I.A_Code
            WHERE I.A_Code = :A AND I.Mojodi > 0)sql"_s,
                {{u"Base"_s, base},
                 {u"T"_s, tmpId},
                 {u"Price"_s, Currency::fromUnits(1).raw()},
                 {u"A"_s, anbar}});
        // The variant choices not yet attached to a line of their item go to its new line, as the
        // attaching procedures do after every added line.
        for (const char* table : {"Tmp_Model", "Tmp_Exp", "Tmp_Serial"})
            db.exec(uR"sql(
                UPDATE %1 SET TmpDetail_RowId = (SELECT D.RowID FROM TmpDFactor D WHERE D.Id = :T
                    AND D.RowID BETWEEN :Base AND :Last AND D.A_Code = %1.A_Code AND D.K_Code = %1.K_Code)
                WHERE TmpHeader_id = :T AND A_Code = :A AND TmpDetail_RowId = 0 AND EXISTS (SELECT 1
                    FROM TmpDFactor D WHERE D.Id = :T AND D.RowID BETWEEN :Base AND :Last
                    AND D.A_Code = %1.A_Code AND D.K_Code = %1.K_Code))sql"_s.arg(QLatin1String(table)),
                    block);
    });
    return int(count);
}

} // namespace

void registerOutletRequestProcedures()
{
    engine::procedures().add(u"Oz_AddAllStock"_s, Oz_AddAllStock);
}

} // namespace server::documents
