/*
 * Links goods to part items with a conversion rate, sets counter prices and lists the goods for
 * the picker. The three link procedures work on KalaSector, where linked tells whether a pair
 * stands in the given direction. Each writing procedure finishes its tests before the first write,
 * so a refused call changes nothing. The list joins stock summed per item to the goods and narrows
 * both by what the user may see.
 */
#include "InventoryProcedures.h"
#include "KalaProcedures.h"

#include "server/core/Visibility.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace args = engine::args;

using engine::Params;
using engine::ProcedureContext;

namespace
{

// The order of the arguments matters: a link from one item to another does not answer for the
// reverse, and assignKalaSector asks both ways.
bool linked(engine::Connection& db, const QString& master, const QString& sector)
{
    return args::countRows(db, uR"sql(
               SELECT COUNT(*) FROM KalaSector WHERE MasterCode = :M AND SectorCode = :S)sql"_s,
                           {{u"M"_s, master}, {u"S"_s, sector}}) > 0;
}

int assignKalaSector(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const QString master = args::text(ctx, u"MasterCode"_s);
    const QString sector = args::text(ctx, u"SectorCode"_s);
    const double rate = ctx.param(u"SectorRate"_s).toDouble();
    if (!kalaExists(db, master))
        ctx.fail(SectorMasterMissing);
    // Written as not greater than 0, so that NaN is refused along with zero and negative rates.
    if (!kalaExists(db, sector) || !(rate > 0))
        ctx.fail(SectorAssignError);
    // A link back would make the conversion go round in a circle.
    if (master == sector || linked(db, sector, master))
        ctx.fail(SectorLinksBack);
    // An existing pair is refused, not overwritten; its rate is changed through setKalaSectorRate.
    if (linked(db, master, sector))
        ctx.fail(SectorAlreadyLinked);
    const QString kind = args::text(ctx, u"ChangeKind"_s);
    // Kept as a variant so that a missing rate, stored as 1, can be told from a rate of 0.
    const QVariant masterRate = ctx.param(u"MasterRate"_s);
    db.exec(uR"sql(
        INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind, MasterACode, SectorACode,
            MasterRate)
        VALUES (:M, :S, :R, :Kind, :MA, :SA, :MR))sql"_s,
            {{u"M"_s, master},
             {u"S"_s, sector},
             {u"R"_s, rate},
             {u"Kind"_s, kind.isEmpty() ? u"SE"_s : kind},
             {u"MA"_s, args::optionalText(ctx, u"MasterACode"_s)},
             {u"SA"_s, args::optionalText(ctx, u"SectorACode"_s)},
             {u"MR"_s, masterRate.isNull() ? 1.0 : masterRate.toDouble()}});
    return SectorAssigned;
}

int removeAssignSector(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const Params p{{u"M"_s, args::text(ctx, u"MasterCode"_s)}, {u"S"_s, args::text(ctx, u"SectorCode"_s)}};
    // Without this test the DELETE would match no row and the call would still answer
    // SectorRemoved.
    if (!linked(db, p.value(u"M"_s).toString(), p.value(u"S"_s).toString()))
        ctx.fail(SectorLinkMissing);
    db.exec(uR"sql(DELETE FROM KalaSector WHERE MasterCode = :M AND SectorCode = :S)sql"_s, p);
    return SectorRemoved;
}

int setKalaSectorRate(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const QString master = args::text(ctx, u"MasterCode"_s);
    const QString sector = args::text(ctx, u"SectorCode"_s);
    const double rate = ctx.param(u"SectorRate"_s).toDouble();
    if (!(rate > 0))
        ctx.fail(SectorRateNotPositive);
    if (!linked(db, master, sector))
        ctx.fail(SectorRateLinkMissing);
    // Only this master's link: the part item's links to other masters keep their rates.
    db.exec(uR"sql(UPDATE KalaSector SET SectorRate = :R WHERE MasterCode = :M AND SectorCode = :S)sql"_s,
            {{u"R"_s, rate}, {u"M"_s, master}, {u"S"_s, sector}});
    return SectorRateSet;
}

int setKalaCounterPrice(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const QString code = args::text(ctx, u"K_Code"_s);
    const qint64 price = args::money(ctx, u"Price"_s);
    if (!kalaExists(db, code))
        ctx.fail(CounterPriceKalaMissing);
    if (price < 0)
        ctx.fail(CounterPriceNegative);
    const Params p{{u"K"_s, code}, {u"P"_s, price}};
    // The price goes to the item's rows in every warehouse and then to the goods row itself; both
    // have to change together to agree.
    db.exec(uR"sql(UPDATE Inventory SET L_P_Omdeh = :P WHERE K_Code = :K)sql"_s, p);
    db.exec(uR"sql(UPDATE KalaId SET K_PrRe = :P WHERE K_Code = :K)sql"_s, p);
    return CounterPriceSet;
}

// The goods of one warehouse (or of every warehouse the user may see, their stock summed) with the code
// the company shows, for the goods-only kind of the picker.
int treeListOfKala(ProcedureContext& ctx)
{
    const QString kind = args::text(ctx, u"List_Kind"_s);
    if (kind.compare(u"Kala_Model"_s, Qt::CaseInsensitive) == 0 ||
        kind.compare(u"Kala_Exp"_s, Qt::CaseInsensitive) == 0 ||
        kind.compare(u"Kala_Serial"_s, Qt::CaseInsensitive) == 0) {
        // The variants are looked up by name on each call, so their procedure may be registered
        // after this one. It gets the same context, and its return value is passed on as it is.
        const engine::Procedure* variants =
            engine::procedures().procedure(QString::fromLatin1(kTreeListOfKalaVariants));
        if (!variants)
            ctx.fail(TreeListKindNotAvailable);
        return (*variants)(ctx);
    }
    if (kind.compare(u"Kala_Only"_s, Qt::CaseInsensitive) != 0)
        ctx.fail(TreeListUnknownKind);
    // The stock query below leaves out warehouses whose code sorts from '900' up as text, even
    // when A_Code names one of them.
    const QString anbar = args::text(ctx, u"A_Code"_s);
    const bool allGoods = ctx.param(u"Active_Kala"_s).toInt() == 2;
    const QString codeKind = args::text(ctx, u"CodeKind"_s);
    // An unknown CodeKind, like the default AC, falls to the ELSE branch below and shows K_Code.
    Params p = core::visibilityParams(ctx.param(u"UserCode"_s).toString(),
                                      {{u"CodeKind"_s, codeKind.isEmpty() ? u"AC"_s : codeKind}});
    // The stock is summed per item first, so the join and the order by name meet one row per item.
    QString stock = uR"sql(
        SELECT I.K_Code, SUM(I.Mojodi) AS Mojodi FROM Inventory I WHERE I.A_Code < '900')sql"_s;
    if (!anbar.isEmpty()) {
        stock += uR"sql( AND I.A_Code = :A_Code)sql"_s;
        p.insert(u"A_Code"_s, anbar);
    }
    // The warehouse condition sits inside the sum: with 5 pieces in a visible warehouse and 7 in a
    // hidden one the list shows 5. GROUP BY has to come after the optional A_Code condition.
    stock += u" AND "_s + core::visibleListCondition(u"Vi_Anbar"_s, u"I.A_Code"_s) + u" GROUP BY I.K_Code"_s;
    // The inner join drops goods with no stock row in the chosen warehouses, while a row with 0
    // pieces still lists its item.
    QString sql = uR"sql(
        SELECT K.K_Code,
            CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                ELSE K.K_Code END AS K_UserCode,
            K.K_Name1 AS Name, S.Mojodi
        FROM ()sql"_s +
                  stock + uR"sql() S JOIN KalaId K ON K.K_Code = S.K_Code
        WHERE )sql"_s +
                  core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s, true);
    if (!allGoods)
        sql += uR"sql( AND K.Active = 1)sql"_s;
    sql += uR"sql( ORDER BY K.K_Name1, K.K_Code)sql"_s;
    ctx.addResultSet(ctx.db.query(sql, p));
    return TreeListListed;
}

} // namespace

void registerInventoryProcedures()
{
    engine::procedures().add(u"AssignKalaSector"_s, assignKalaSector);
    engine::procedures().add(u"RemoveAssignSector"_s, removeAssignSector);
    engine::procedures().add(u"SetKalaSectorRate"_s, setKalaSectorRate);
    engine::procedures().add(u"SetKalaCounterPrice"_s, setKalaCounterPrice);
    engine::procedures().add(u"TreeListOfKala"_s, treeListOfKala);
}

} // namespace server::goods
