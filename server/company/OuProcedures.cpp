#include "OuProcedures.h"

#include "server/engine/ProcedureArgs.h"

#include "base/Currency.h"
#include "server/core/UsageChecks.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

// OU_Use_Type: 0 purchase, 1 sale, 2 purchase return, 3 sales return; 4 is the loyalty-points discount of
// the counter-sale payment. OU_Kind: 1 addition, 0 deduction. Money columns hold ten-thousandths, so the
// percent limit of 100 is 1,000,000. Only a sales definition is computed automatically, and then from
// exactly one default; a definition that is not automatic carries no default (NULL counts as 0 for
// writers that clear a default with NULL).
const char* const kOuSchema = R"sql(
CREATE TABLE OU (
    OU_Id         IDENTITY,
    OU_Use_Type   INT NOT NULL,
    OU_Kind       FLAG NOT NULL,
    OU_AccCode    VARCHAR(20) NOT NULL,
    OU_Def_Desc   VARCHAR(100) NOT NULL,
    OU_IsActive   FLAG NOT NULL DEFAULT 1,
    OU_AutoCalc   FLAG NOT NULL DEFAULT 0,
    OU_DefPercent MONEY DEFAULT 0,
    OU_DefPrice   MONEY DEFAULT 0,
    OU_Amalkard   FLAG NOT NULL DEFAULT 0,
    OU_TIS        VARCHAR(20),
    CHECK (OU_Use_Type BETWEEN 0 AND 4),
    CHECK (OU_Kind IN (0, 1)),
    CHECK (OU_Def_Desc <> ''),
    CHECK (COALESCE(OU_DefPercent, 0) BETWEEN 0 AND 1000000 AND COALESCE(OU_DefPrice, 0) >= 0),
    CHECK ((OU_AutoCalc = 0 AND COALESCE(OU_DefPercent, 0) = 0 AND COALESCE(OU_DefPrice, 0) = 0) OR
           (OU_AutoCalc = 1 AND OU_Use_Type = 1 AND
            ((COALESCE(OU_DefPercent, 0) > 0 AND COALESCE(OU_DefPrice, 0) = 0) OR
             (COALESCE(OU_DefPercent, 0) = 0 AND COALESCE(OU_DefPrice, 0) > 0))))
);
-- One name per invoice kind and direction: the lists and the invoices tell definitions apart by it.
CREATE UNIQUE INDEX IX_OU ON OU (OU_Use_Type, OU_Kind, OU_Def_Desc);
)sql";

int newOu(engine::ProcedureContext& ctx)
{
    const int useType = ctx.param(u"Use_Type"_s).toInt();
    const int kind = engine::args::flag(ctx, u"Kind"_s);
    const QString account = ctx.param(u"AccCode"_s).toString().trimmed();
    const QString description = ctx.param(u"Def_Desc"_s).toString().trimmed();

    const engine::Params key{{u"UseType"_s, useType}, {u"Kind"_s, kind}, {u"Desc"_s, description}};
    if (!ctx.db
             .query(uR"sql(
                 SELECT 1 FROM OU WHERE OU_Use_Type = :UseType AND OU_Kind = :Kind AND
                 OU_Def_Desc = :Desc)sql"_s,
                    key)
             .isEmpty())
        ctx.fail(OuDuplicate);
    // Voucher lines go only on accounts of level 3 or 4 without children: a heading cannot take the
    // amounts an invoice posts here.
    if (ctx.db
            .query(uR"sql(
                SELECT 1 FROM Accounting_Code WHERE Acc_Code = :Acc AND Acc_Level >= 3 AND
                Has_Child = 0)sql"_s,
                   {{u"Acc"_s, account}})
            .isEmpty())
        ctx.fail(OuAccountInvalid);

    engine::Params row = key;
    row.insert(u"Acc"_s, account);
    row.insert(u"Active"_s, engine::args::flag(ctx, u"IsActive"_s));
    row.insert(u"Auto"_s, engine::args::flag(ctx, u"OU_AutoCalc"_s));
    row.insert(u"Percent"_s, engine::args::money(ctx, u"OU_DefPercent"_s));
    row.insert(u"Price"_s, engine::args::money(ctx, u"OU_DefPrice"_s));
    ctx.db.exec(uR"sql(
        INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive,
        OU_AutoCalc, OU_DefPercent, OU_DefPrice) VALUES (:UseType, :Kind, :Acc, :Desc,
        :Active, :Auto, :Percent, :Price))sql"_s,
                row);
    return OuCreated;
}

int delOu(engine::ProcedureContext& ctx)
{
    const QVariant id = ctx.param(u"OU_ID"_s);
    const engine::Params key{{u"Id"_s, id.toLongLong()}};
    if (id.isNull() || ctx.db.query(uR"sql(SELECT 1 FROM OU WHERE OU_Id = :Id)sql"_s, key).isEmpty())
        ctx.fail(OuDeleteFailed);
    const core::UsageFound usage =
        core::findUsage(ctx.db, QLatin1String(kOuUsageSubject), QVariant(id.toLongLong()));
    if (usage.inUse())
        ctx.fail(usage.code);
    if (ctx.db.exec(uR"sql(DELETE FROM OU WHERE OU_Id = :Id)sql"_s, key) != 1)
        ctx.fail(OuDeleteFailed);
    return OuDeleted;
}

} // namespace

void registerOuProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // After the chart of accounts (order 50) that the definitions post to.
        engine::schemas().add(
            {u"invoice-additions"_s, engine::DatabaseKind::Year, 55, QString::fromUtf8(kOuSchema), {}, {}});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"OU"_s});
        engine::procedures().add(u"New_OU"_s, newOu);
        engine::procedures().add(u"Del_OU"_s, delOu);
        // The issuing procedures mark a definition once an issued document has used it; the documents'
        // own tables add their checks when their subsystems exist.
        core::registerUsageCheck({QLatin1String(kOuUsageSubject), kOuIssuedOrder, OuUsedInIssued,
                                  uR"sql(SELECT 1 FROM OU WHERE OU_Id = :Key AND OU_Amalkard = 1)sql"_s,
                                  u"OU"_s});
    });
}

} // namespace server::company
