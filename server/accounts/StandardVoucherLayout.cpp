#include "StandardVoucherLayout.h"

#include "server/engine/ProcedureRegistry.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

engine::ResultSet standardVoucherRows(engine::Connection& db, int aNum)
{
    return db.query(uR"sql(
        SELECT E.Num, E.RADIF, E.Acc_Code, A.Acc_Name, A.Acc_Level, E.NOTE, E.BEDEH, E.BESTAN, E.Moein, E.Tafzil
        FROM EsSanad E JOIN Accounting_Code A ON A.Acc_Code = E.Acc_Code
        WHERE E.Num = :Num ORDER BY E.RADIF)sql"_s,
                    {{u"Num"_s, aNum}});
}

void registerStandardVoucherLayout()
{
    engine::procedures().add(u"Rep_Standard_Sanad"_s, [](engine::ProcedureContext& ctx) {
        const engine::ResultSet chosen = ctx.table(u"S_Num"_s);
        const int column = chosen.columnIndex(u"idsanad"_s);
        engine::ResultSet out;
        out.columns = {u"Num"_s,  u"RADIF"_s, u"Acc_Code"_s, u"Acc_Name"_s, u"Acc_Level"_s,
                       u"NOTE"_s, u"BEDEH"_s, u"BESTAN"_s,   u"Moein"_s,    u"Tafzil"_s};
        QSet<int> seen;
        for (int r = 0; column >= 0 && r < chosen.rowCount(); ++r) {
            const int aNum = chosen.rows[r].value(column).toInt();
            if (seen.contains(aNum))
                continue;
            seen.insert(aNum);
            out.rows += standardVoucherRows(ctx.db, aNum).rows;
        }
        ctx.addResultSet(std::move(out));
        return 0;
    });
}

} // namespace server::accounts
