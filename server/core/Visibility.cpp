#include "Visibility.h"

#include "server/engine/ScalarFunctions.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::core
{

QString visibleListCondition(const QString& listColumn, const QString& codeColumn, bool nullMeansAll)
{
    // The list is split into its codes once per statement (an uncorrelated subquery), so a long list costs
    // one pass, not a text search per row; codes compare exactly, blanks around them ignored.
    return u"(EXISTS (SELECT 1 FROM Users VU WHERE VU.User_code = :Vi_User AND VU.User_IsDelete = 0 "
           "AND (%3UPPER(TRIM(VU.%1)) = 'ALL')) "
           "OR CAST(%2 AS TEXT) IN (WITH RECURSIVE vis_split(item, rest) AS ("
           "SELECT CAST('' AS TEXT), CAST(REPLACE(VU.%1, ' ', '') || ',' AS TEXT) FROM Users VU "
           "WHERE VU.User_code = :Vi_User AND VU.User_IsDelete = 0 AND VU.%1 IS NOT NULL "
           "UNION ALL SELECT substr(rest, 1, strpos(rest, ',') - 1), substr(rest, strpos(rest, ',') + 1) "
           "FROM vis_split WHERE rest <> '') "
           "SELECT item FROM vis_split WHERE item <> ''))"_s.arg(
               listColumn, codeColumn, nullMeansAll ? u"VU.%1 IS NULL OR "_s.arg(listColumn) : QString());
}

void registerVisibilityFunctions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // PostgreSQL's strpos on SQLite (whose own is instr), so that one statement serves both engines.
        engine::addScalarFunction({u"strpos"_s, 2, [](const QVector<QVariant>& args) -> QVariant {
                                       if (args.value(0).isNull() || args.value(1).isNull())
                                           return {};
                                       return qlonglong(args[0].toString().indexOf(args[1].toString()) + 1);
                                   }});
    });
}

engine::Params visibilityParams(const QString& userCode, engine::Params more)
{
    bool ok = false;
    const qint64 code = userCode.trimmed().toLongLong(&ok);
    more.insert(u"Vi_User"_s, ok ? QVariant(code) : QVariant(QMetaType::fromType<qint64>()));
    return more;
}

} // namespace server::core
