#include "TillSale.h"

#include "server/core/DefaultTemplates.h"
#include "server/engine/ProcedureRegistry.h"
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

} // namespace

void registerTillSale()
{
    engine::procedures().add(u"Pos_TmpSaleAmounts"_s, Pos_TmpSaleAmounts);
    // The station's receipt: datasets Head (the sale with the cashier's names) and Lines, variables Cash,
    // Cashier, NuTillery, TDate, PrintNum, Reapeted and order.
    core::registerDefaultTemplate({QString::fromLatin1(kTilleryFishFile), u"رسيد فروش صندوق"_s, u"فروشگاه"_s,
                                   QByteArray(kTilleryFishTemplate)});
}

} // namespace server::pos
