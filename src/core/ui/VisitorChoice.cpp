/*
 * Fills a combo box with the visitors who may be chosen for a document, read from the active
 * year's database. Both functions empty the box, add a blank first row and append one row per
 * query result, so a query that finds nothing still leaves the blank choice. They share the same
 * agreement conditions but differ in their rows: one lists a visitor once, the other once per
 * agreement.
 */
#include "VisitorChoice.h"

#include "base/SolarDate.h"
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
    // Without all three tables the box keeps just its blank row, and the query, which would fail
    // on a missing table, is not run.
    for (const QString& t : {u"Visitor"_s, u"Visitor_Agreement"_s, u"Guy_Region"_s})
        if (!tables.contains(t, Qt::CaseInsensitive))
            return;
    engine::Params p{{u"Today"_s, DateToSolarStr(QDate::currentDate())}};
    QString regionCondition;
    if (region) {
        regionCondition =
            u" AND V.V_Code IN (SELECT R.GR_Visitor FROM Guy_Region R WHERE R.GR_Id = :Region)"_s;
        // Region is bound only when the SQL names it; the condition is text appended between WHERE
        // and ORDER BY.
        p.insert(u"Region"_s, *region);
    }
    // DISTINCT folds a visitor with several running agreements into one row.
    const engine::ResultSet r = c.engineConnection().query(uR"sql(
        SELECT DISTINCT V.V_Code, V.V_Name FROM Visitor V JOIN Visitor_Agreement A ON A.V_Code = V.V_Code
        WHERE V.V_IsActive = 1 AND A.AzDate <= :Today AND A.TaDate >= :Today
          AND ((A.CalcType = 'OT' AND A.V_KindOfWageID IS NOT NULL) OR A.CalcType = 'OC'))sql"_s +
                                                               regionCondition + u" ORDER BY V.V_Name"_s,
                                                           p);
    for (int i = 0; i < r.rowCount(); ++i)
        box.addItem(r.rows[i][1].toString(), r.rows[i][0].toString());
}

void FillAgreementVisitors(QComboBox& box, int regionId, bool allVisitors, const QString& today)
{
    box.clear();
    box.addItem(QString(), QString());
    const QString agreement = uR"sql(
        V.V_IsActive = 1 AND VA.AzDate <= :Today AND VA.TaDate >= :Today
        AND ((VA.CalcType = 'OT' AND VA.V_KindOfWageID IS NOT NULL) OR VA.CalcType = 'OC'))sql"_s;
    engine::Params p{{u"Today"_s, today}};
    QString sql;
    if (allVisitors) {
        sql = uR"sql(SELECT V.V_Code, V.V_Name, VA.AgreeID FROM Visitor V
            JOIN Visitor_Agreement VA ON V.V_Code = VA.V_Code WHERE )sql"_s;
    } else {
        sql = uR"sql(SELECT V.V_Code, V.V_Name, VA.AgreeID FROM Visitor V
            JOIN Visitor_Agreement VA ON V.V_Code = VA.V_Code
            JOIN Guy_Region R ON V.V_Code = R.GR_Visitor WHERE R.GR_Id = :Region AND )sql"_s;
        p.insert(u"Region"_s, regionId);
    }
    const engine::ResultSet r = ActiveYearConnection().engineConnection().query(
        sql + agreement + uR"sql( ORDER BY V.V_Name, VA.AgreeID)sql"_s, p);
    // A visitor with agreements 4 and 9 gives two rows with the same code, told apart by
    // kVisitorAgreementRole; the sort puts 4 first.
    for (const engine::Row& row : r.rows) {
        box.addItem(row[1].toString(), row[0].toString().trimmed());
        box.setItemData(box.count() - 1, row[2], kVisitorAgreementRole);
    }
}
