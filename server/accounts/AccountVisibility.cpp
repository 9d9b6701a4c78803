#include "AccountVisibility.h"

#include "server/core/Visibility.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

QString visibleAccountCondition(const QString& codeColumn)
{
    return core::visibleListCondition(u"Vi_Acc"_s, codeColumn);
}

engine::Params visibilityParams(const QString& userCode, engine::Params more)
{
    return core::visibilityParams(userCode, std::move(more));
}

bool isAccountVisible(engine::Connection& db, const QString& userCode, const QString& accCode)
{
    return db.scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code A WHERE A.Acc_Code = :Code AND )sql"_s +
                         visibleAccountCondition(u"A.Acc_Code"_s),
                     visibilityParams(userCode, {{u"Code"_s, accCode}}))
               .toInt() == 1;
}

bool isVisiblePostable(engine::Connection& db, const QString& userCode, const QString& accCode)
{
    return db.scalar(uR"sql(
        SELECT COUNT(*) FROM Accounting_Code A WHERE A.Acc_Code = :Code
        AND A.Acc_Level >= 3 AND A.Has_Child = 0 AND )sql"_s +
                         visibleAccountCondition(u"A.Acc_Code"_s),
                     visibilityParams(userCode, {{u"Code"_s, accCode}}))
               .toInt() == 1;
}

engine::ResultSet visibleLevelAccounts(engine::Connection& db, const QString& userCode, int level,
                                       const QString& parent)
{
    static const char* const views[4] = {"V_Groh", "V_Koll", "V_Moein", "V_Tafzil"};
    if (level < 1 || level > 4)
        throw std::invalid_argument("account level out of range");
    QString sql = uR"sql(SELECT V.* FROM %1 V WHERE )sql"_s.arg(QLatin1String(views[level - 1])) +
                  visibleAccountCondition(u"V.Acc_Code"_s);
    engine::Params more;
    if (!parent.isEmpty()) {
        sql += u" AND V.P_Code = :Parent"_s;
        more.insert(u"Parent"_s, parent);
    }
    sql += u" ORDER BY V.Acc_Code"_s;
    return db.query(sql, visibilityParams(userCode, more));
}

} // namespace server::accounts
