#include "StandardVoucherLayout.h"

#include "server/core/DefaultTemplates.h"
#include "server/engine/ProcedureRegistry.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

extern const char* const kRepsanadSTemplate;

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

engine::ResultSet standardVoucherPrintRows(engine::Connection& db, int aNum)
{
    return db.query(uR"sql(
        SELECT H.M_Num, H.User_FDate, H.T_BEDEH, H.T_BESTAN, E.RADIF, E.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name,
               A.Acc_Level, E.NOTE, E.BEDEH, E.BESTAN, E.Moein, E.Tafzil
        FROM EsSanad E JOIN HeadS H ON H.A_Num = E.Num JOIN Accounting_Code A ON A.Acc_Code = E.Acc_Code
        WHERE E.Num = :Num ORDER BY E.RADIF)sql"_s,
                    {{u"Num"_s, aNum}});
}

QStringList standardVoucherPrintMoneyFields()
{
    return {u"T_BEDEH"_s, u"T_BESTAN"_s, u"BEDEH"_s, u"BESTAN"_s, u"Moein"_s, u"Tafzil"_s};
}

void registerStandardVoucherLayout()
{
    core::registerDefaultTemplate(
        {u"Repsanad_s"_s, u"شكل استاندارد سند"_s, u"اسناد حسابداري"_s, QByteArray(kRepsanadSTemplate)});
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
