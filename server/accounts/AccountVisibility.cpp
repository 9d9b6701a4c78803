#include "AccountVisibility.h"

#include <stdexcept>

namespace server::accounts
{

QString visibleAccountCondition(const QString& codeColumn)
{
    // The list is compared with separators on both sides so that "1001" does not match inside "10010001";
    // blanks around the items are ignored, and "ALL" in any case means every account.
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM Users VU WHERE VU.User_code = :Vi_User AND VU.User_IsDelete = 0 "
               "AND (UPPER(TRIM(VU.Vi_Acc)) = 'ALL' OR ',' || REPLACE(VU.Vi_Acc, ' ', '') || ',' "
               "LIKE '%,' || %1 || ',%'))")
        .arg(codeColumn);
}

engine::Params visibilityParams(const QString& userCode, engine::Params more)
{
    bool ok = false;
    const qint64 code = userCode.trimmed().toLongLong(&ok);
    more.insert(QStringLiteral("Vi_User"), ok ? QVariant(code) : QVariant(QMetaType::fromType<qint64>()));
    return more;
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
