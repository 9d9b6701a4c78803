#include "FiscalYearBox.h"

#include "Dialogs.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "server/engine/Engine.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

void FillFiscalYears(QComboBox& box)
{
    const QSignalBlocker block(&box);
    box.clear();
    box.setEnabled(false);
    if (!FDM0 || !FDM0->MDB_Connection || !FDM0->MDB_Connection->connected())
        return;
    const engine::ResultSet years =
        FDM0->MDB_Connection->engineConnection().query(uR"sql(
        SELECT Year_Id, Year_Name FROM Years WHERE Co_Id = :Co ORDER BY Year_Sall DESC, Year_Id DESC)sql"_s,
                                                       {{u"Co"_s, FDM0->Active_Co_Id}});
    if (years.rowCount() <= 1)
        return;
    for (const engine::Row& y : years.rows) {
        box.addItem(u"      "_s + y[1].toString().trimmed(), y[0].toInt());
        if (y[0].toInt() == FDM0->Active_Year_Id)
            box.setCurrentIndex(box.count() - 1);
    }
    box.setMaxVisibleItems(years.rowCount());
    box.setEnabled(true);
}

QString OtherYearUnavailableText()
{
    return u"امکان اتصال به داده هاي مربوط به سال قبل وجود ندارد"_s;
}

std::unique_ptr<TMSConnection> OpenYearDatabase(engine::Engine* engine, const QString& database,
                                                const engine::SessionInfo& session,
                                                const QString& requiredTable)
{
    auto refuse = [] {
        ShowInfoMessage(OtherYearUnavailableText());
        return std::unique_ptr<TMSConnection>();
    };
    // The name comes from a table and travels into the engine's catalogue: only a plain name it holds.
    static const QRegularExpression plain(u"^[A-Za-z0-9_]{1,100}$"_s);
    if (!engine || !plain.match(database).hasMatch() || !engine->databaseExists(database))
        return refuse();
    if (!requiredTable.isEmpty() &&
        !engine->tableNames(database).contains(requiredTable, Qt::CaseInsensitive))
        return refuse();
    auto other = std::make_unique<TMSConnection>();
    other->setEngine(engine);
    other->setSessionInfo(session);
    other->setDatabase(database);
    try {
        other->connect();
    } catch (const engine::EngineError&) {
        other->disconnect();
    }
    if (!other->connected())
        return refuse();
    return other;
}

std::unique_ptr<TMSConnection> OpenOtherYear(int yearId, const QString& requiredTable)
{
    if (!FDM0 || !FDM0->MDB_Connection || !FDM0->MDB_Connection->connected()) {
        ShowInfoMessage(OtherYearUnavailableText());
        return {};
    }
    const engine::ResultSet year = FDM0->MDB_Connection->engineConnection().query(
        uR"sql(SELECT Year_DbNAme FROM Years WHERE Year_Id = :Id)sql"_s, {{u"Id"_s, yearId}});
    const QString database = year.rowCount() > 0 ? year.rows[0][0].toString().trimmed() : QString();
    engine::Engine* engine = FDM0->server() ? FDM0->server() : ActiveYearConnection().engine();
    return OpenYearDatabase(engine, database, FDM0->MDB_Connection->sessionInfo(), requiredTable);
}
