#include "VisitorChoice.h"

#include "core/base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"

#include <QComboBox>
#include <QDate>

using namespace Qt::Literals::StringLiterals;

void FillActiveVisitors(QComboBox& box)
{
    box.clear();
    box.addItem(QString(), QString());
    TMSConnection& c = ActiveYearConnection();
    const QStringList tables = c.engine()->tableNames(c.database());
    if (!tables.contains(u"Visitors"_s, Qt::CaseInsensitive) ||
        !tables.contains(u"Visitor_Agreement"_s, Qt::CaseInsensitive))
        return;
    const engine::ResultSet r =
        c.engineConnection().query(uR"sql(
        SELECT DISTINCT V.V_Code, V.V_Name FROM Visitors V JOIN Visitor_Agreement A ON A.V_Code = V.V_Code
        WHERE V.V_IsActive = 1 AND A.azdate <= :Today AND A.TaDate >= :Today
        ORDER BY V.V_Name)sql"_s,
                                   {{u"Today"_s, DateToSolarStr(QDate::currentDate())}});
    for (int i = 0; i < r.rowCount(); ++i)
        box.addItem(r.rows[i][1].toString(), r.rows[i][0].toString());
}
