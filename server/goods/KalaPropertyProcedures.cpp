#include "KalaPropertyProcedures.h"

#include "KalaProcedures.h"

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

// Add_KalaOCode: K_Code, K_OCode (trimmed). The lock makes the role checks and the insert one step for
// every writer of goods codes, so two workstations never give one text two owners.
int addKalaOCode(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    lockKalaCodes(db);
    const QString code = args::text(ctx, u"K_Code"_s);
    const QString oCode = args::text(ctx, u"K_OCode"_s);
    if (!kalaExists(db, code) || oCode.isEmpty() || oCode.size() > kKalaOCodeLength)
        ctx.fail(KalaOCodeError);
    const auto roles = db.query(uR"sql(SELECT Role FROM KalaCodes WHERE Code = :C)sql"_s, {{u"C"_s, oCode}});
    QStringList found;
    for (const auto& row : roles.rows)
        found << row[0].toString();
    const struct {
        const char* role;
        int code;
    } order[] = {{"AC", KalaOCodeIsKalaCode},
                 {"FC", KalaOCodeIsCodeFani},
                 {"UC", KalaOCodeIsCodeUser},
                 {"BC", KalaOCodeIsBarcode},
                 {"OC", KalaOCodeIsSecondary}};
    for (const auto& o : order)
        if (found.contains(QLatin1String(o.role)))
            ctx.fail(o.code);
    db.exec(uR"sql(INSERT INTO KalaOCode (K_Code, K_OCode) VALUES (:K, :O))sql"_s,
            {{u"K"_s, code}, {u"O"_s, oCode}});
    return KalaOCodeAdded;
}

// UpdateKalaProperty: KCode, Kind, Date, K_WDesc, SPic/SPic_ImgType, MPic/MPic_ImgType, LPic/LPic_ImgType and
// the optional K_WebRate. A missing picture parameter is a NULL picture: it removes the stored one.
int updateKalaProperty(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const QString code = args::text(ctx, u"KCode"_s);
    if (args::text(ctx, u"Kind"_s).toUpper() != u"WEB" || !kalaExists(db, code))
        ctx.fail(KalaPropertyFailed);
    if (db.scalar(uR"sql(SELECT K_WebView FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, code}}).toInt() !=
        1)
        ctx.fail(KalaPropertyFailed);
    // The description is required but kept as typed: spaces only are a description.
    const QVariant desc = ctx.param(u"K_WDesc"_s);
    if (desc.isNull() || desc.toString().isEmpty())
        ctx.fail(KalaPropertyFailed);
    Params p{{u"K"_s, code}, {u"Desc"_s, desc.toString()}, {u"Date"_s, ctx.param(u"Date"_s).toString()}};
    for (const char* size : {"S", "M", "L"}) {
        const QString pic = QLatin1String(size) + u"Pic"_s;
        QVariant bytes, type;
        if (!args::picture(ctx, pic, pic + u"_ImgType"_s, &bytes, &type))
            ctx.fail(KalaPropertyFailed);
        p.insert(pic, bytes);
        p.insert(pic + u"Type"_s, type);
    }
    const QString set = uR"sql(
        K_WDesc = :Desc, K_SPic = :SPic, K_SPic_ImgType = :SPicType, K_MPic = :MPic,
        K_MPic_ImgType = :MPicType, K_LPic = :LPic, K_LPic_ImgType = :LPicType, K_WDate = :Date)sql"_s;
    if (db.exec(uR"sql(UPDATE Kala_WebProp SET )sql"_s + set + uR"sql( WHERE K_Code = :K)sql"_s, p) == 0)
        db.exec(uR"sql(
            INSERT INTO Kala_WebProp (K_Code, K_WDesc, K_SPic, K_SPic_ImgType, K_MPic, K_MPic_ImgType, K_LPic,
                K_LPic_ImgType, K_WDate)
            VALUES (:K, :Desc, :SPic, :SPicType, :MPic, :MPicType, :LPic, :LPicType, :Date))sql"_s,
                p);
    if (ctx.hasParam(u"K_WebRate"_s))
        db.exec(uR"sql(UPDATE KalaId SET K_WebRate = :R WHERE K_Code = :K)sql"_s,
                {{u"R"_s, ctx.param(u"K_WebRate"_s).toDouble()}, {u"K"_s, code}});
    return KalaPropertySaved;
}

} // namespace

void registerKalaPropertyProcedures()
{
    engine::procedures().add(u"Add_KalaOCode"_s, addKalaOCode);
    engine::procedures().add(u"UpdateKalaProperty"_s, updateKalaProperty);
}

} // namespace server::goods
