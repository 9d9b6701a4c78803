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

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

std::atomic<qint64> g_minimumFreeBytes{64LL * 1024 * 1024};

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
        at = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
        if (!at.isValid())
            at = QDate::fromString(text, u"yyyy-MM-dd"_s).startOfDay();
    }
    return at.isValid() ? at.toString(u"yyyy-MM-dd HH:mm:ss"_s) : QString();
}

bool databaseNameInUse(engine::ProcedureContext& ctx, const QString& dbName, const QString& yearDb)
{
    engine::Engine& server = ctx.db.engine();
    if (server.databaseExists(dbName) || server.databaseExists(yearDb))
        return true;
    const QVariant used =
        ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM Company WHERE LOWER(Co_DbName) = LOWER(:Name))sql"_s,
                      {{u"Name"_s, dbName}});
    const QVariant usedYear =
        ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM Years WHERE LOWER(Year_DbNAme) = LOWER(:Name))sql"_s,
                      {{u"Name"_s, yearDb}});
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
// What a new company's first year starts with besides its schema: the accounting reports open on the
// year's first day (an empty kind would mean today, and a trial balance of a single day).
void seedFirstYear(engine::Connection& year)
{
    year.exec(uR"sql(
        UPDATE Options SET RepAccount_BdateKind = 'BY', RepAccount_DayAgo = 0
        WHERE RepAccount_BdateKind IS NULL)sql"_s);
}

int createOfficeAccDB(engine::ProcedureContext& ctx)
{
    engine::Engine& server = ctx.db.engine();

    const QString dbName = ctx.param(u"NewDb_Name"_s).toString().trimmed();
    const int solarYear = ctx.param(u"Co_Sal"_s).toInt();
    if (!isValidCompanyDbName(dbName))
        ctx.fail(kCreateBadDatabase);
    const QString yearDb = yearDatabaseName(dbName, solarYear);

    const QString coName = ctx.param(u"Co_Name"_s).toString();
    const QString adminName = ctx.param(u"AdminUName"_s).toString().trimmed();
    const QString adminPass = ctx.param(u"AdminUPass"_s).toString();
    if (coName.trimmed().isEmpty() || coName.size() > 70 || adminName.isEmpty() ||
        adminPass.trimmed().isEmpty())
        ctx.fail(kCreateBadCompany);

    const QString begin = isoDateTime(ctx.param(u"Sal_BDate"_s));
    const QString end = isoDateTime(ctx.param(u"Sal_EDate"_s));
    if (solarYear < 1380 || solarYear > 1500 || begin.isEmpty() || end.isEmpty() || end <= begin)
        ctx.fail(kCreateBadMasterRows);

    if (!enoughSpace(server))
        ctx.fail(kCreateNoSpace);

    const engine::SchemaRegistry& registry = engine::schemas();
    const QVariant expectedPatch = ctx.param(u"lastDBPatch"_s);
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
        throw engine::EngineError(engine::Phase::Execute,
                                  u"_CreateOfficeAccDB cannot run inside another transaction."_s);
    ctx.db.rollback();

    DropUnlessKept guard(server, yearDb);
    try {
        server.createDatabase(yearDb, engine::DatabaseKind::Year);
        auto year = server.connectWithoutSession(yearDb);
        engine::Transaction tx(*year);
        shell::createFirstUser(*year, adminName, adminPass, u"مدير نرم افزار"_s);
        seedFirstYear(*year);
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
            uR"sql(
                INSERT INTO Company (Co_Name, Co_DbName, Co_TaxCode, Co_NCode, Co_PostalCode,
                Co_ProvinceName,
                Co_RegionName, Co_CityNAme, Co_Tel1, Co_Tel2, Co_Fax, Co_Add1, Co_www, Co_Email, Co_Logo,
                IsOutletInApp) VALUES (:Name, :Db, :Tax, :NCode, :Postal, :Province, :Region, :City, :Tel1,
                :Tel2, :Fax, :Add1, :Www, :Email, :Logo, :Outlet) RETURNING Co_Id)sql"_s,
            {{u"Name"_s, coName.trimmed()},
             {u"Db"_s, dbName},
             {u"Tax"_s, engine::args::optionalText(ctx, u"Co_TAx"_s)},
             {u"NCode"_s, engine::args::optionalText(ctx, u"Co_NCode"_s)},
             {u"Postal"_s, engine::args::optionalText(ctx, u"Co_PostalCode"_s)},
             {u"Province"_s, engine::args::optionalText(ctx, u"Co_ProvinceName"_s)},
             {u"Region"_s, engine::args::optionalText(ctx, u"Co_RegionName"_s)},
             {u"City"_s, engine::args::optionalText(ctx, u"Co_CityNAme"_s)},
             {u"Tel1"_s, engine::args::optionalText(ctx, u"Co_Tel1"_s)},
             {u"Tel2"_s, engine::args::optionalText(ctx, u"Co_Tel2"_s)},
             {u"Fax"_s, engine::args::optionalText(ctx, u"Co_Fax"_s)},
             {u"Add1"_s, engine::args::optionalText(ctx, u"Co_Add1"_s)},
             {u"Www"_s, engine::args::optionalText(ctx, u"Co_www"_s)},
             {u"Email"_s, engine::args::optionalText(ctx, u"Co_Email"_s)},
             {u"Logo"_s, ctx.param(u"Co_Logo"_s).isNull() ? QVariant()
                                                          : QVariant(ctx.param(u"Co_Logo"_s).toByteArray())},
             {u"Outlet"_s, engine::args::flag(ctx, u"IsOutletInApp"_s)}});
    } catch (const engine::EngineError&) {
        ctx.fail(kCreateBadCompany); // a company of that name exists (IX_Company_Name)
    }

    QVariant yearId;
    try {
        yearId = ctx.db.scalar(uR"sql(
                INSERT INTO Years (Co_Id, Year_Name, Year_Sall, Year_BeginDate, Year_LastDate,
                Year_DbNAme) VALUES (:Co, :Name, :Sall, :Begin, :End, :Db) RETURNING Year_Id)sql"_s,
                               {{u"Co"_s, coId},
                                {u"Name"_s, engine::args::optionalText(ctx, u"Sal_Name"_s)},
                                {u"Sall"_s, solarYear},
                                {u"Begin"_s, begin},
                                {u"End"_s, end},
                                {u"Db"_s, yearDb}});
        // Active_Co holds one row: the new company replaces whatever was active.
        ctx.db.exec(uR"sql(DELETE FROM Active_Co)sql"_s);
        ctx.db.exec(uR"sql(INSERT INTO Active_Co (Co_Id) VALUES (:Co))sql"_s, {{u"Co"_s, coId}});
        ctx.db.exec(uR"sql(
            INSERT INTO Active_Year (Co_Id, A_Year, F_Year, L_Year)
            VALUES (:Co, :Year, :Year, :Year))sql"_s,
                    {{u"Co"_s, coId}, {u"Year"_s, yearId}});
        // The year connection refuses a company without its option row.
        // The valuation letter as the stock service reads it (upper case); anything else reads as average.
        const QString valuation = engine::args::text(ctx, u"Arzesh_Kind"_s).toUpper();
        // A new company's sale and purchase lines propose the good's own prices (its sale price, and its
        // purchase price) until the settings choose otherwise: with no choice stored a line's price stayed
        // empty although the good had prices, and the settings page showed a choice that was not stored.
        ctx.db.exec(uR"sql(
            INSERT INTO Co_Options (Co_Id, DB_Ver, Accountingkind, Arzesh_Kind, Fo_DefKindKalaPrice,
                Fo_DefValueKalaPrice, Kh_DefKindKalaPrice)
            VALUES (:Co, :Ver, :Kind, :Valuation, 'LI', 'FO', 'LI'))sql"_s,
                    {{u"Co"_s, coId},
                     {u"Ver"_s, engine::args::optionalText(ctx, u"NewDb_Ver"_s)},
                     {u"Kind"_s, engine::args::flag(ctx, u"AccountingKind"_s)},
                     {u"Valuation"_s, valuation.size() == 1 && u"AFLP"_s.contains(valuation)
                                          ? QVariant(valuation)
                                          : QVariant(QMetaType::fromType<QString>())}});
        ctx.db.exec(uR"sql(INSERT INTO Co_POptions (Co_Id) VALUES (:Co))sql"_s, {{u"Co"_s, coId}});
        // The report templates the program ships, so the company prints from its first day.
        server::core::storeDefaultTemplates(ctx.db, coId.toInt());
        ctx.db.commit();
    } catch (const engine::EngineError&) {
        ctx.fail(kCreateBadMasterRows);
    }
    guard.keep();
    ctx.db.begin(); // the call's own commit ends this empty transaction

    ctx.setOutput(u"NewCo_Id"_s, coId);
    ctx.setOutput(u"NewYear_Id"_s, yearId);
    ctx.setOutput(u"NewYear_DbName"_s, yearDb);
    return kCompanyCreated;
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

bool enoughSpaceForNewDatabase(engine::Engine& server)
{
    return enoughSpace(server);
}

void registerCompanyCreation()
{
    engine::procedures().add(u"_CreateOfficeAccDB"_s, createOfficeAccDB);
}

} // namespace server::company
