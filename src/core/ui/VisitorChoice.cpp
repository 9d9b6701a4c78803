#include "VisitorChoice.h"

#include "core/base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"

#include <QComboBox>
#include <QDate>

using namespace Qt::Literals::StringLiterals;

void FillActiveVisitors(QComboBox& box, std::optional<int> region)
{
    box.clear();
    box.addItem(QString(), QString());
    TMSConnection& c = ActiveYearConnection();
    const QStringList tables = c.engine()->tableNames(c.database());
    for (const QString& t : {u"Visitor"_s, u"Visitor_Agreement"_s, u"Guy_Region"_s})
        if (!tables.contains(t, Qt::CaseInsensitive))
            return;
    engine::Params p{{u"Today"_s, DateToSolarStr(QDate::currentDate())}};
    QString regionCondition;
    if (region) {
        regionCondition =
            u" AND V.V_Code IN (SELECT R.GR_Visitor FROM Guy_Region R WHERE R.GR_Id = :Region)"_s;
        p.insert(u"Region"_s, *region);
    }
    const engine::ResultSet r = c.engineConnection().query(uR"sql(
        SELECT DISTINCT V.V_Code, V.V_Name FROM Visitor V JOIN Visitor_Agreement A ON A.V_Code = V.V_Code
        WHERE V.V_IsActive = 1 AND A.AzDate <= :Today AND A.TaDate >= :Today
          AND ((A.CalcType = 'OT' AND A.V_KindOfWageID IS NOT NULL) OR A.CalcType = 'OC'))sql"_s +
                                                               regionCondition + u" ORDER BY V.V_Name"_s,
                                                           p);
    for (int i = 0; i < r.rowCount(); ++i)
        box.addItem(r.rows[i][1].toString(), r.rows[i][0].toString());
}
