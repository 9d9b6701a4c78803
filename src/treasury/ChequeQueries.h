#pragma once

// What the cheque forms read on the year connection: a heading of AutoCode, the rows of a bound statement
// and the logged-in user for the visibility conditions.

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "server/core/Visibility.h"

#include <QString>

namespace treasury
{

inline QString chequeHeadingOf(const QString& column)
{
    TMSQuery q(ActiveYearConnection());
    // The column is one of the program's heading names, never user text.
    q.setSqlText(QStringLiteral("SELECT TRIM(") + column +
                 QStringLiteral(") AS H FROM AutoCode ORDER BY R_ID LIMIT 1"));
    q.open();
    return q.rows().isEmpty() ? QString() : q.rows().rows[0][0].toString().trimmed();
}

inline engine::ResultSet chequeRowsOf(const QString& sql, const engine::Params& params)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows();
}

inline QVariant chequeVisibilityUser()
{
    return server::core::visibilityParams(CurrentUserCode).value(QStringLiteral("Vi_User"));
}

inline const QString& chequeHeadingMissingText()
{
    static const QString text =
        QStringLiteral("سرفصل %1 در جدول کدهاي اطلاعاتي تعريف نشده است\r\n ابتدا بايد از طريق فرم تنظيمات "
                       "برنامه سرفصل %2 را به برنامه معرفي نماييد");
    return text;
}

} // namespace treasury
