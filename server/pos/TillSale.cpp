#include "TillSale.h"

#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/invoices/issuing/InvoicePostingLines.h"

using namespace Qt::Literals::StringLiterals;

extern const char* const kTilleryFishTemplate;

namespace server::pos
{

namespace
{

int Pos_TmpSaleAmounts(engine::ProcedureContext& ctx)
{
    const qint64 tmpId = ctx.param(u"TmpId"_s).toLongLong();
    if (ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM TmpHFactor WHERE Id = :T)sql"_s, {{u"T"_s, tmpId}})
            .toInt() == 0)
        ctx.fail(TmpSaleMissing);
    // The issuing's own reading, so the cash the till takes is what the sale records.
    const invoices::Amounts a = invoices::readAmounts(ctx.db, tmpId);
    ctx.setOutput(u"Lines"_s, a.lines);
    ctx.setOutput(u"Gross"_s, a.gross);
    ctx.setOutput(u"LineDiscount"_s, a.lineDiscount);
    ctx.setOutput(u"Tax"_s, a.tax);
    ctx.setOutput(u"Payable"_s, a.payable);
    return TmpSaleRead;
}

int Pos_KalaInSalePlan(engine::ProcedureContext& ctx)
{
    // A plan counts from its start date, on the server's clock.
    const int held = ctx.db
                         .scalar(uR"sql(
        SELECT COUNT(*) FROM SaleCondition_D D JOIN SaleCondition_H H ON H.SCH_ID = D.HID
        WHERE D.K_Code = :K AND H.SCh_Active = 1 AND H.SCH_AzDate < :Now)sql"_s,
                                 {{u"K"_s, ctx.param(u"K_Code"_s).toString().trimmed()},
                                  {u"Now"_s, core::serverNow().iso}})
                         .toInt();
    return held > 0 ? KalaInSalePlan : KalaFreeOfPlans;
}

} // namespace

void registerTillSale()
{
    engine::schemas().classifyTables(engine::TableClass::Definitions,
                                     {u"SaleCondition_H"_s, u"SaleCondition_D"_s});
    engine::procedures().add(u"Pos_KalaInSalePlan"_s, Pos_KalaInSalePlan);
    engine::procedures().add(u"Pos_TmpSaleAmounts"_s, Pos_TmpSaleAmounts);
    // The station's receipt: datasets Head (the sale with the cashier's names) and Lines, variables Cash,
    // Cashier, NuTillery, TDate, PrintNum, Reapeted and order.
    core::registerDefaultTemplate({QString::fromLatin1(kTilleryFishFile), u"رسيد فروش صندوق"_s, u"فروشگاه"_s,
                                   QByteArray(kTilleryFishTemplate)});
}

} // namespace server::pos
