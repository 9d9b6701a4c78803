#include "AppUserProcedures.h"

#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

#include <QRegularExpression>

namespace server::shell
{

namespace
{

struct AppUserValues {
    int user = 0;
    QString begin;
    QString end;
    QString mobile;
    QString device;
    QString kind;
    bool active = false;
};

// The values, or false when one of them cannot be stored as the app expects it.
bool readValues(engine::ProcedureContext& ctx, AppUserValues& v)
{
    bool isCode = false;
    v.user = ctx.param(QStringLiteral("AU_UCode")).toString().trimmed().toInt(&isCode);
    v.begin = ctx.param(QStringLiteral("AU_BDate")).toString().trimmed();
    v.end = ctx.param(QStringLiteral("AU_EDate")).toString().trimmed();
    v.mobile = ctx.param(QStringLiteral("AU_Mobile")).toString().trimmed();
    v.device = ctx.param(QStringLiteral("AU_ImeCode")).toString().trimmed();
    v.kind = ctx.param(QStringLiteral("AU_ActionKind")).toString().trimmed();
    v.active = ctx.param(QStringLiteral("AU_Active")).toBool();
    static const QRegularExpression mobile(QStringLiteral("^[0-9]{11}$"));
    static const QRegularExpression device(QStringLiteral("^[0-9A-Za-z]{10,30}$"));
    // Date-times as ISO text sort as dates; the range must hold at least one day after its start.
    return isCode && v.begin.size() >= 10 && v.end.size() >= 10 && v.begin < v.end &&
           mobile.match(v.mobile).hasMatch() && device.match(v.device).hasMatch() &&
           (v.kind == u"D" || v.kind == u"F");
}

// -3 / -4 when another user's row already holds the device or the mobile number.
int usedElsewhere(engine::ProcedureContext& ctx, const AppUserValues& v)
{
    const engine::Params p{{QStringLiteral("User"), v.user}, {QStringLiteral("Value"), v.device}};
    if (ctx.db
            .scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM Apk_AppUser WHERE AU_ImeCode = :Value AND AU_UCode <> :User"),
                    p)
            .toInt())
        return AppUserDeviceUsed;
    if (ctx.db
            .scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM Apk_AppUser WHERE AU_Mobile = :Value AND AU_UCode <> :User"),
                    {{QStringLiteral("User"), v.user}, {QStringLiteral("Value"), v.mobile}})
            .toInt())
        return AppUserMobileUsed;
    return 0;
}

engine::Params rowParams(const AppUserValues& v)
{
    return {{QStringLiteral("User"), v.user},     {QStringLiteral("Begin"), v.begin},
            {QStringLiteral("End"), v.end},       {QStringLiteral("Active"), v.active ? 1 : 0},
            {QStringLiteral("Mobile"), v.mobile}, {QStringLiteral("Device"), v.device},
            {QStringLiteral("Kind"), v.kind}};
}

int New_APKAppUser(engine::ProcedureContext& ctx)
{
    AppUserValues v;
    if (!readValues(ctx, v))
        return AppUserFailed;
    // Only a live user of this database may reach the app.
    if (!ctx.db
             .scalar(
                 QStringLiteral("SELECT COUNT(*) FROM Users WHERE User_code = :User AND User_IsDelete = 0"),
                 {{QStringLiteral("User"), v.user}})
             .toInt())
        return AppUserFailed;
    if (ctx.db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Apk_AppUser WHERE AU_UCode = :User"),
                    {{QStringLiteral("User"), v.user}})
            .toInt())
        return AppUserUserUsed;
    if (const int used = usedElsewhere(ctx, v))
        return used;
    // The app's host kind is the Android client, whatever the caller sends.
    ctx.db.exec(
        QStringLiteral(
            "INSERT INTO Apk_AppUser (AU_UCode, AU_HostKind, AU_BDate, AU_EDate, AU_Active, AU_Mobile, "
            "AU_ImeCode, AU_ActionKind) VALUES (:User, 'A', :Begin, :End, :Active, :Mobile, :Device, :Kind)"),
        rowParams(v));
    return AppUserDone;
}

int Edit_APKAppUser(engine::ProcedureContext& ctx)
{
    AppUserValues v;
    if (!readValues(ctx, v))
        return AppUserFailed;
    if (const int used = usedElsewhere(ctx, v))
        return used;
    const qint64 changed = ctx.db.exec(
        QStringLiteral(
            "UPDATE Apk_AppUser SET AU_HostKind = 'A', AU_BDate = :Begin, AU_EDate = :End, AU_Active = "
            ":Active, "
            "AU_Mobile = :Mobile, AU_ImeCode = :Device, AU_ActionKind = :Kind WHERE AU_UCode = :User"),
        rowParams(v));
    return changed == 1 ? AppUserDone : AppUserFailed;
}

} // namespace

void registerAppUserProcedures()
{
    engine::procedures().add(QStringLiteral("New_APKAppUser"), New_APKAppUser);
    engine::procedures().add(QStringLiteral("Edit_APKAppUser"), Edit_APKAppUser);
}

} // namespace server::shell
