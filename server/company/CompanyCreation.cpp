#include "CompanyCreation.h"

#include "server/engine/ProcedureArgs.h"

#include "server/core/DefaultTemplates.h"

#include "server/engine/EngineError.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/shell/Users.h"

#include <QDateTime>
#include <QStorageInfo>
#include <atomic>

namespace server::company
{

namespace
{

std::atomic<qint64> g_minimumFreeBytes{64LL * 1024 * 1024};

// Empty text and a missing parameter both store NULL.
QVariant optionalText(const engine::ProcedureContext& ctx, const char* name)
{
    const QVariant v = ctx.param(QLatin1String(name));
    if (v.isNull() || v.toString().isEmpty())
        return {};
    return v.toString();
}

// A date-time parameter as the master tables store it; empty when it is no date.
QString isoDateTime(const QVariant& v)
{
    QDateTime at;
    if (v.metaType().id() == QMetaType::QDateTime)
        at = v.toDateTime();
    else if (v.metaType().id() == QMetaType::QDate)
        at = v.toDate().startOfDay();
    else if (!v.isNull()) {
        const QString text = v.toString().trimmed();
        at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!at.isValid())
            at = QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).startOfDay();
    }
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

bool databaseNameInUse(engine::ProcedureContext& ctx, const QString& dbName, const QString& yearDb)
{
    engine::Engine& server = ctx.db.engine();
    if (server.databaseExists(dbName) || server.databaseExists(yearDb))
        return true;
    const QVariant used =
        ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Company WHERE LOWER(Co_DbName) = LOWER(:Name)"),
                      {{QStringLiteral("Name"), dbName}});
    const QVariant usedYear =
        ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Years WHERE LOWER(Year_DbNAme) = LOWER(:Name)"),
                      {{QStringLiteral("Name"), yearDb}});
    return used.toInt() > 0 || usedYear.toInt() > 0;
}

bool enoughSpace(engine::Engine& server)
{
    if (server.kind() != engine::EngineKind::Sqlite)
        return true;
    const QStorageInfo disk(server.config().dataFolder);
    // A folder whose disk cannot be measured is not refused: the creation itself reports a full disk.
    return !disk.isValid() || disk.bytesAvailable() < 0 || disk.bytesAvailable() >= g_minimumFreeBytes.load();
}

// Removes the year database unless the creation got through; the master rows go with the call's
// rollback.
class DropUnlessKept
{
public:
    DropUnlessKept(engine::Engine& server, QString name) : m_server(server), m_name(std::move(name)) {}
    ~DropUnlessKept()
    {
        if (m_kept)
            return;
        try {
            if (m_server.databaseExists(m_name))
                m_server.dropDatabase(m_name);
        } catch (const engine::EngineError&) {
            // A half-made database is removed with the next creation of that name (createDatabase).
        }
    }
    void keep() { m_kept = true; }

private:
    engine::Engine& m_server;
    QString m_name;
    bool m_kept = false;
};

// _CreateOfficeAccDB: registers a company with its first fiscal year, makes both the active ones,
// creates the year database from the program's registered year schema and writes its administrator.
// The checks come first and in the order of the answers; nothing is created before all passed.
int createOfficeAccDB(engine::ProcedureContext& ctx)
{
    engine::Engine& server = ctx.db.engine();

    const QString dbName = ctx.param(QStringLiteral("NewDb_Name")).toString().trimmed();
    const int solarYear = ctx.param(QStringLiteral("Co_Sal")).toInt();
    if (!isValidCompanyDbName(dbName))
        ctx.fail(kCreateBadDatabase);
    const QString yearDb = yearDatabaseName(dbName, solarYear);

    const QString coName = ctx.param(QStringLiteral("Co_Name")).toString();
    const QString adminName = ctx.param(QStringLiteral("AdminUName")).toString().trimmed();
    const QString adminPass = ctx.param(QStringLiteral("AdminUPass")).toString();
    if (coName.trimmed().isEmpty() || coName.size() > 70 || adminName.isEmpty() ||
        adminPass.trimmed().isEmpty())
        ctx.fail(kCreateBadCompany);

    const QString begin = isoDateTime(ctx.param(QStringLiteral("Sal_BDate")));
    const QString end = isoDateTime(ctx.param(QStringLiteral("Sal_EDate")));
    if (solarYear < 1380 || solarYear > 1500 || begin.isEmpty() || end.isEmpty() || end <= begin)
        ctx.fail(kCreateBadMasterRows);

    if (!enoughSpace(server))
        ctx.fail(kCreateNoSpace);

    const engine::SchemaRegistry& registry = engine::schemas();
    const QVariant expectedPatch = ctx.param(QStringLiteral("lastDBPatch"));
    if (registry.modules(engine::DatabaseKind::Year).isEmpty() ||
        (!expectedPatch.isNull() &&
         expectedPatch.toInt() != registry.patchNumber(engine::DatabaseKind::Year)))
        ctx.fail(kCreateBadTemplate);

    if (databaseNameInUse(ctx, dbName, yearDb))
        ctx.fail(kCreateBadDatabase);

    // SQLite: the call's write transaction holds the master database, and every connection to the new
    // database reaches the master too, so the new database cannot be made while it is open. Nothing is
    // written yet: the transaction is ended, the database made, and the master rows written in a new
    // one that this procedure commits itself, so that no failure of that commit can strand the database.
    if (ctx.db.transactionDepth() != 1)
        throw engine::EngineError(
            engine::Phase::Execute,
            QStringLiteral("_CreateOfficeAccDB cannot run inside another transaction."));
    ctx.db.rollback();

    DropUnlessKept guard(server, yearDb);
    try {
        server.createDatabase(yearDb, engine::DatabaseKind::Year);
        auto year = server.connectWithoutSession(yearDb);
        engine::Transaction tx(*year);
        shell::createFirstUser(*year, adminName, adminPass, QStringLiteral("مدير نرم افزار"));
        tx.commit();
    } catch (const engine::EngineError&) {
        ctx.fail(kCreateBadDatabase);
    } catch (const std::invalid_argument&) {
        ctx.fail(kCreateBadCompany);
    }

    ctx.db.begin();
    QVariant coId;
    try {
        coId = ctx.db.scalar(
            QStringLiteral(
                "INSERT INTO Company (Co_Name, Co_DbName, Co_TaxCode, Co_NCode, Co_PostalCode, "
                "Co_ProvinceName, "
                "Co_RegionName, Co_CityNAme, Co_Tel1, Co_Tel2, Co_Fax, Co_Add1, Co_www, Co_Email, Co_Logo, "
                "IsOutletInApp) VALUES (:Name, :Db, :Tax, :NCode, :Postal, :Province, :Region, :City, :Tel1, "
                ":Tel2, :Fax, :Add1, :Www, :Email, :Logo, :Outlet) RETURNING Co_Id"),
            {{QStringLiteral("Name"), coName.trimmed()},
             {QStringLiteral("Db"), dbName},
             {QStringLiteral("Tax"), optionalText(ctx, "Co_TAx")},
             {QStringLiteral("NCode"), optionalText(ctx, "Co_NCode")},
             {QStringLiteral("Postal"), optionalText(ctx, "Co_PostalCode")},
             {QStringLiteral("Province"), optionalText(ctx, "Co_ProvinceName")},
             {QStringLiteral("Region"), optionalText(ctx, "Co_RegionName")},
             {QStringLiteral("City"), optionalText(ctx, "Co_CityNAme")},
             {QStringLiteral("Tel1"), optionalText(ctx, "Co_Tel1")},
             {QStringLiteral("Tel2"), optionalText(ctx, "Co_Tel2")},
             {QStringLiteral("Fax"), optionalText(ctx, "Co_Fax")},
             {QStringLiteral("Add1"), optionalText(ctx, "Co_Add1")},
             {QStringLiteral("Www"), optionalText(ctx, "Co_www")},
             {QStringLiteral("Email"), optionalText(ctx, "Co_Email")},
             {QStringLiteral("Logo"), ctx.param(QStringLiteral("Co_Logo")).isNull()
                                          ? QVariant()
                                          : QVariant(ctx.param(QStringLiteral("Co_Logo")).toByteArray())},
             {QStringLiteral("Outlet"), engine::args::flag(ctx, QStringLiteral("IsOutletInApp"))}});
    } catch (const engine::EngineError&) {
        ctx.fail(kCreateBadCompany); // a company of that name exists (IX_Company_Name)
    }

    QVariant yearId;
    try {
        yearId = ctx.db.scalar(
            QStringLiteral("INSERT INTO Years (Co_Id, Year_Name, Year_Sall, Year_BeginDate, Year_LastDate, "
                           "Year_DbNAme) VALUES (:Co, :Name, :Sall, :Begin, :End, :Db) RETURNING Year_Id"),
            {{QStringLiteral("Co"), coId},
             {QStringLiteral("Name"), optionalText(ctx, "Sal_Name")},
             {QStringLiteral("Sall"), solarYear},
             {QStringLiteral("Begin"), begin},
             {QStringLiteral("End"), end},
             {QStringLiteral("Db"), yearDb}});
        // Active_Co holds one row: the new company replaces whatever was active.
        ctx.db.exec(QStringLiteral("DELETE FROM Active_Co"));
        ctx.db.exec(QStringLiteral("INSERT INTO Active_Co (Co_Id) VALUES (:Co)"),
                    {{QStringLiteral("Co"), coId}});
        ctx.db.exec(QStringLiteral("INSERT INTO Active_Year (Co_Id, A_Year, F_Year, L_Year) "
                                   "VALUES (:Co, :Year, :Year, :Year)"),
                    {{QStringLiteral("Co"), coId}, {QStringLiteral("Year"), yearId}});
        // The year connection refuses a company without its option row.
        ctx.db.exec(QStringLiteral(
                        "INSERT INTO Co_Options (Co_Id, DB_Ver, Accountingkind) VALUES (:Co, :Ver, :Kind)"),
                    {{QStringLiteral("Co"), coId},
                     {QStringLiteral("Ver"), optionalText(ctx, "NewDb_Ver")},
                     {QStringLiteral("Kind"), engine::args::flag(ctx, QStringLiteral("AccountingKind"))}});
        ctx.db.exec(QStringLiteral("INSERT INTO Co_POptions (Co_Id) VALUES (:Co)"),
                    {{QStringLiteral("Co"), coId}});
        // The report templates the program ships, so the company prints from its first day.
        server::core::storeDefaultTemplates(ctx.db, coId.toInt());
        ctx.db.commit();
    } catch (const engine::EngineError&) {
        ctx.fail(kCreateBadMasterRows);
    }
    guard.keep();
    ctx.db.begin(); // the call's own commit ends this empty transaction

    ctx.setOutput(QStringLiteral("NewCo_Id"), coId);
    ctx.setOutput(QStringLiteral("NewYear_Id"), yearId);
    ctx.setOutput(QStringLiteral("NewYear_DbName"), yearDb);
    return 1;
}

} // namespace

bool isValidCompanyDbName(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxCompanyDbNameLength)
        return false;
    for (const QChar c : name)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    return true;
}

QString yearDatabaseName(const QString& companyDbName, int solarYear)
{
    return companyDbName + u'_' + QString::number(solarYear);
}

void setMinimumFreeSpaceForNewCompany(qint64 bytes)
{
    g_minimumFreeBytes.store(bytes);
}

qint64 minimumFreeSpaceForNewCompany()
{
    return g_minimumFreeBytes.load();
}

void registerCompanyCreation()
{
    engine::procedures().add(QStringLiteral("_CreateOfficeAccDB"), createOfficeAccDB);
}

} // namespace server::company
