#include "GuyDraft.h"

#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

// One row per proposal. The pictures and the proposer's own credentials come only from a field
// representative's device; an outlet sends them empty.
const char* const kGuyDraftSchema = R"sql(
CREATE TABLE Guy_Draft (
    GD_RID        BIGINT NOT NULL,
    ReqDate       SDATE NOT NULL,
    RefKind       VARCHAR(5) NOT NULL,
    Ref_OzCode    VARCHAR(20),
    Ref_VCode     VARCHAR(6),
    G_Name        NVARCHAR(62) NOT NULL,
    G_Tel         VARCHAR(15),
    G_Mobile      VARCHAR(15) NOT NULL,
    G_NCode       VARCHAR(20),
    G_Addr        NVARCHAR(150),
    G_PostalCode  VARCHAR(20),
    G_Web         VARCHAR(100),
    G_Mail        VARCHAR(100),
    G_SugUser     VARCHAR(50),
    G_SugPass     VARCHAR(255),
    Ref_IemiCode  VARCHAR(50),
    Ref_Mail      VARCHAR(100),
    G_FacePic     BLOB,
    G_FPicType    VARCHAR(10),
    G_signPic     BLOB,
    G_SPicType    VARCHAR(10),
    G_LatPoint    REAL,
    G_LongPoint   REAL,
    G_ShopArea    REAL,
    CONSTRAINT PK_Guy_Draft PRIMARY KEY (GD_RID)
);
CREATE INDEX IX_Guy_Draft_Mobile ON Guy_Draft (G_Mobile);
)sql";

// The value is already an earlier proposal's or a party's (the party column named by the program).
bool taken(engine::Connection& db, const char* draftColumn, const char* partyColumn, const QVariant& value)
{
    if (value.isNull())
        return false;
    return db.scalar(uR"sql(
        SELECT (SELECT COUNT(*) FROM Guy_Draft WHERE %1 = :V)
        + (SELECT COUNT(*) FROM Guys WHERE %2 = :V))sql"_s.arg(QLatin1String(draftColumn),
                                                               QLatin1String(partyColumn)),
                     {{u"V"_s, value}})
               .toLongLong() > 0;
}

int New_GuyDraft(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // Proposals are numbered in order; two workstations proposing one mobile meet here one after the other.
    const qint64 id = engine::allocateNumber(db, u"Guy_Draft.GD_RID"_s);
    const QVariant name = engine::args::textOrNull(ctx.param(u"G_Name"_s));
    const QVariant mobile = engine::args::textOrNull(ctx.param(u"G_mobile"_s));
    const QString kind = ctx.param(u"RefKind"_s).toString().trimmed().toUpper();
    if (name.isNull() || mobile.isNull() || kind.isEmpty())
        ctx.fail(GuyDraftFailed);
    const auto text = [&ctx](const char* name) {
        return engine::args::textOrNull(ctx.param(QLatin1String(name)));
    };
    const engine::Params p{{u"Tel"_s, text("G_Tel")},     {u"Postal"_s, text("G_PostalCode")},
                           {u"NCode"_s, text("G_NCode")}, {u"Mail"_s, text("G_Mail")},
                           {u"Addr"_s, text("G_Addr")},   {u"Web"_s, text("G_Web")}};
    const struct {
        const char* draft;
        const char* party;
        QVariant value;
        int refusal;
    } checks[] = {{"G_Mobile", "mobile", mobile, GuyDraftMobileTaken},
                  {"G_PostalCode", "Postal_Code", p.value(u"Postal"_s), GuyDraftPostalCodeTaken},
                  {"G_NCode", "National_Code", p.value(u"NCode"_s), GuyDraftNationalCodeTaken},
                  {"G_Mail", "Mail", p.value(u"Mail"_s), GuyDraftMailTaken},
                  {"G_Tel", "Tel", p.value(u"Tel"_s), GuyDraftTelTaken}};
    for (const auto& c : checks)
        if (taken(db, c.draft, c.party, c.value))
            ctx.fail(c.refusal);

    const auto picture = [&ctx](const char* name) {
        const QVariant v = ctx.param(QLatin1String(name));
        return v.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(v.toByteArray());
    };
    const auto real = [&ctx](const char* name) {
        const QVariant v = ctx.param(QLatin1String(name));
        return v.isNull() ? QVariant(QMetaType::fromType<double>()) : QVariant(v.toDouble());
    };
    db.exec(uR"sql(
        INSERT INTO Guy_Draft (GD_RID, ReqDate, RefKind, Ref_OzCode, Ref_VCode, G_Name, G_Tel, G_Mobile,
        G_NCode, G_Addr, G_PostalCode, G_Web, G_Mail, G_SugUser, G_SugPass, Ref_IemiCode, Ref_Mail,
        G_FacePic, G_FPicType, G_signPic, G_SPicType, G_LatPoint, G_LongPoint, G_ShopArea)
        VALUES (:Id, :Date, :Kind, :Oz, :VCode, :Name, :Tel, :Mobile, :NCode, :Addr, :Postal, :Web, :Mail,
        :SugUser, :SugPass, :Iemi, :RefMail, :Face, :FaceType, :Sign, :SignType, :Lat, :Long, :Area))sql"_s,
            {{u"Id"_s, id},
             {u"Date"_s, core::serverNow().solarDate},
             {u"Kind"_s, kind},
             {u"Oz"_s, text("Ref_OzCode")},
             {u"VCode"_s, text("Ref_VCode")},
             {u"Name"_s, name},
             {u"Tel"_s, p.value(u"Tel"_s)},
             {u"Mobile"_s, mobile},
             {u"NCode"_s, p.value(u"NCode"_s)},
             {u"Addr"_s, p.value(u"Addr"_s)},
             {u"Postal"_s, p.value(u"Postal"_s)},
             {u"Web"_s, p.value(u"Web"_s)},
             {u"Mail"_s, p.value(u"Mail"_s)},
             {u"SugUser"_s, text("G_SugUser")},
             {u"SugPass"_s, text("G_SugPass")},
             {u"Iemi"_s, text("Ref_IemiCode")},
             {u"RefMail"_s, text("Ref_Mail")},
             {u"Face"_s, picture("G_FacePic")},
             {u"FaceType"_s, text("G_FPicType")},
             {u"Sign"_s, picture("G_signPic")},
             {u"SignType"_s, text("G_SPicType")},
             {u"Lat"_s, real("G_LatPoint")},
             {u"Long"_s, real("G_LongPoint")},
             {u"Area"_s, real("G_ShopArea")}});
    ctx.setOutput(u"GD_RID"_s, id);
    return GuyDraftCreated;
}

} // namespace

void registerGuyDraft()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // After the parties (70), whose columns the checks read.
        engine::schemas().add({u"party-drafts"_s,
                               engine::DatabaseKind::Year,
                               71,
                               QString::fromUtf8(kGuyDraftSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"Guy_Draft"_s});
        engine::procedures().add(u"New_GuyDraft"_s, New_GuyDraft);
    });
}

} // namespace server::parties
