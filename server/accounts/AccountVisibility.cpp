#include "AccountVisibility.h"

#include "server/core/Visibility.h"

#include <stdexcept>

namespace server::accounts
{

QString visibleAccountCondition(const QString& codeColumn)
{
    return core::visibleListCondition(QStringLiteral("Vi_Acc"), codeColumn);
}

engine::Params visibilityParams(const QString& userCode, engine::Params more)
{
    return core::visibilityParams(userCode, std::move(more));
}

bool isAccountVisible(engine::Connection& db, const QString& userCode, const QString& accCode)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code A WHERE A.Acc_Code = :Code AND ") +
                         visibleAccountCondition(QStringLiteral("A.Acc_Code")),
                     visibilityParams(userCode, {{QStringLiteral("Code"), accCode}}))
               .toInt() == 1;
}

bool isVisiblePostable(engine::Connection& db, const QString& userCode, const QString& accCode)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code A WHERE A.Acc_Code = :Code "
                                    "AND A.Acc_Level >= 3 AND A.Has_Child = 0 AND ") +
                         visibleAccountCondition(QStringLiteral("A.Acc_Code")),
                     visibilityParams(userCode, {{QStringLiteral("Code"), accCode}}))
               .toInt() == 1;
}

engine::ResultSet visibleLevelAccounts(engine::Connection& db, const QString& userCode, int level,
                                       const QString& parent)
{
    static const char* const views[4] = {"V_Groh", "V_Koll", "V_Moein", "V_Tafzil"};
    if (level < 1 || level > 4)
        throw std::invalid_argument("account level out of range");
    QString sql = QStringLiteral("SELECT V.* FROM %1 V WHERE ").arg(QLatin1String(views[level - 1])) +
                  visibleAccountCondition(QStringLiteral("V.Acc_Code"));
    engine::Params more;
    if (!parent.isEmpty()) {
        sql += QStringLiteral(" AND V.P_Code = :Parent");
        more.insert(QStringLiteral("Parent"), parent);
    }
    sql += QStringLiteral(" ORDER BY V.Acc_Code");
    return db.query(sql, visibilityParams(userCode, more));
}

} // namespace server::accounts
