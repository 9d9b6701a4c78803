#include "Visibility.h"

namespace server::core
{

QString visibleListCondition(const QString& listColumn, const QString& codeColumn, bool nullMeansAll)
{
    // The list is compared with separators on both sides so that "1001" does not match inside "10010001";
    // blanks around the items are ignored.
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM Users VU WHERE VU.User_code = :Vi_User AND VU.User_IsDelete = 0 "
               "AND (%3UPPER(TRIM(VU.%1)) = 'ALL' OR ',' || REPLACE(VU.%1, ' ', '') || ',' "
               "LIKE '%,' || %2 || ',%'))")
        .arg(listColumn, codeColumn,
             nullMeansAll ? QStringLiteral("VU.%1 IS NULL OR ").arg(listColumn) : QString());
}

engine::Params visibilityParams(const QString& userCode, engine::Params more)
{
    bool ok = false;
    const qint64 code = userCode.trimmed().toLongLong(&ok);
    more.insert(QStringLiteral("Vi_User"), ok ? QVariant(code) : QVariant(QMetaType::fromType<qint64>()));
    return more;
}

} // namespace server::core
