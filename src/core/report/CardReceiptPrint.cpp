#include "CardReceiptPrint.h"

#include "core/data/ServerErrors.h"
#include "core/ui/Dialogs.h"
#include "server/engine/Connection.h"

using namespace Qt::Literals::StringLiterals;

namespace report
{

TemplatePrintJob CardReceiptJob(engine::Connection& db, qint64 taNu, int type)
{
    TemplatePrintJob job;
    job.baseReport = QString::fromLatin1(kCardReceiptFile);
    job.dataSets.append({u"Tranc"_s,
                         db.query(uR"sql(
        SELECT A.TA_NU, A.CardSn, A.TA_Date, A.TA_Value, A.AftCardValue, A.TA_Desc FROM GCard_TAction A
        WHERE A.TA_NU = :TNU)sql"_s,
                                  {{u"TNU"_s, taNu}}),
                         {u"TA_Value"_s, u"AftCardValue"_s}});
    job.variables = {{u"Type"_s, type}};
    job.letterhead = false;
    return job;
}

void PrintCardReceipt(engine::Connection& db, qint64 taNu, int type, int copies)
{
    TemplatePrintJob job;
    try {
        job = CardReceiptJob(db, taNu, type);
    } catch (const engine::EngineError& e) {
        return ShowInfoMessage(ServerErrorText(DbOperationErrorText(), e));
    }
    for (int copy = 0; copy < qMax(1, copies); ++copy)
        if (!PrintWithTemplate(job))
            break;
}

} // namespace report
