// The fiscal-year chooser of the last-trades lists and the connection they read another year on.

#include "ULessMojodi.h"

#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"

#include <QComboBox>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

TMSConnection* otherYearConnection()
{
    if (!FDM1)
        return nullptr;
    // Owned by the year module, so it closes before the engine it uses goes.
    auto* c = FDM1->findChild<TMSConnection*>(u"TmpConnection"_s, Qt::FindDirectChildrenOnly);
    if (!c) {
        c = new TMSConnection(FDM1);
        c->setObjectName(u"TmpConnection"_s);
    }
    return c;
}

void TFLessMojodi::fillYears()
{
    const QSignalBlocker block(CX_Years);
    CX_Years->clear();
    TMSQuery q(*FDM0->MDB_Connection);
    q.setSqlText(uR"sql(
        SELECT Year_Id, Year_Name, Year_Sall, Year_BeginDate, Year_LastDate FROM Years
        WHERE Co_Id = :Co ORDER BY Year_Sall DESC)sql"_s);
    q.setParam(u"Co"_s, FDM0->Active_Co_Id);
    q.open();
    const engine::ResultSet& years = q.rows();
    // With one year there is nothing to choose.
    CX_Years->setEnabled(years.rowCount() != 1);
    if (years.rowCount() != 1) {
        for (int i = 0; i < years.rowCount(); ++i)
            CX_Years->addItem(u"      "_s + years.value(i, u"Year_Name"_s).toString().trimmed(),
                              years.value(i, u"Year_Id"_s).toInt());
        CX_Years->setMaxVisibleItems(std::max(1, years.rowCount()));
    }
    m_yearsConnection = nullptr;
    m_shownYear = FDM0->Active_Year_Id;
    const int active = CX_Years->findData(FDM0->Active_Year_Id);
    CX_Years->setCurrentIndex(active);
    loadList();
}

void TFLessMojodi::yearChanged(int yearId)
{
    if (!useYear(yearId)) {
        // The list keeps the year shown before, and so does the chooser.
        const QSignalBlocker block(CX_Years);
        CX_Years->setCurrentIndex(CX_Years->findData(m_shownYear));
        return;
    }
    m_shownYear = yearId;
    loadList();
}

bool TFLessMojodi::useYear(int yearId)
{
    if (yearId == FDM0->Active_Year_Id) {
        m_yearsConnection = nullptr;
        return true;
    }
    SelectedYearsForReport = yearId;
    TMSQuery q(*FDM0->MDB_Connection);
    q.setSqlText(uR"sql(SELECT Year_DbNAme FROM Years WHERE Year_Id = :Id)sql"_s);
    q.setParam(u"Id"_s, yearId);
    q.open();
    const QString database = q.isEmpty() ? QString() : q.fieldByName(u"Year_DbNAme"_s).asString().trimmed();
    engine::Engine* server = ActiveYearConnection().engine();
    // The installation's catalogue (the year connection's engine where the master module has none open).
    const bool inCatalog = !database.isEmpty() && (FDM0->server() ? FDM0->Is_DB_InDbCatalog(database)
                                                                  : server->databaseExists(database));
    // A year detached, missing or made before the issued documents cannot show its trades.
    if (!inCatalog || !server->tableNames(database).contains(u"H_FO"_s, Qt::CaseInsensitive)) {
        ShowInfoMessage(otherYearUnavailableText());
        return false;
    }
    TMSConnection* other = otherYearConnection();
    // The installation's credentials, as for every connection; the session is the logged-in user's.
    if (!other->connected() || other->database().compare(database, Qt::CaseInsensitive) != 0) {
        other->disconnect();
        other->setEngine(server);
        other->setSessionInfo(FDM0->MDB_Connection->sessionInfo());
        other->setDatabase(database);
        try {
            other->connect();
        } catch (const engine::EngineError&) {
            other->disconnect();
        }
    }
    if (!other->connected()) {
        ShowInfoMessage(otherYearUnavailableText());
        return false;
    }
    m_yearsConnection = other;
    return true;
}

} // namespace stock
