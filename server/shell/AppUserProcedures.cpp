#include "AppUserProcedures.h"

#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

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
    v.user = ctx.param(u"AU_UCode"_s).toString().trimmed().toInt(&isCode);
    v.begin = ctx.param(u"AU_BDate"_s).toString().trimmed();
    v.end = ctx.param(u"AU_EDate"_s).toString().trimmed();
    v.mobile = ctx.param(u"AU_Mobile"_s).toString().trimmed();
    v.device = ctx.param(u"AU_ImeCode"_s).toString().trimmed();
    v.kind = ctx.param(u"AU_ActionKind"_s).toString().trimmed();
    v.active = ctx.param(u"AU_Active"_s).toBool();
    static const QRegularExpression mobile(u"^[0-9]{11}$"_s);
    static const QRegularExpression device(u"^[0-9A-Za-z]{10,30}$"_s);
    // Date-times as ISO text sort as dates; the range must hold at least one day after its start.
    return isCode && v.begin.size() >= 10 && v.end.size() >= 10 && v.begin < v.end &&
           mobile.match(v.mobile).hasMatch() && device.match(v.device).hasMatch() &&
           (v.kind == u"D" || v.kind == u"F");
}

// AppUserDeviceUsed / AppUserMobileUsed when another user's row already holds the device or the mobile
// number.
int usedElsewhere(engine::ProcedureContext& ctx, const AppUserValues& v)
{
    const engine::Params p{{u"User"_s, v.user}, {u"Value"_s, v.device}};
    if (ctx.db
            .scalar(uR"sql(
                SELECT COUNT(*) FROM Apk_AppUser WHERE AU_ImeCode = :Value
                AND AU_UCode <> :User)sql"_s,
                    p)
            .toInt())
        return AppUserDeviceUsed;
    if (ctx.db
            .scalar(uR"sql(
                SELECT COUNT(*) FROM Apk_AppUser WHERE AU_Mobile = :Value
                AND AU_UCode <> :User)sql"_s,
                    {{u"User"_s, v.user}, {u"Value"_s, v.mobile}})
            .toInt())
        return AppUserMobileUsed;
    return 0;
}

engine::Params rowParams(const AppUserValues& v)
{
    return {
        {u"User"_s, v.user},     {u"Begin"_s, v.begin},   {u"End"_s, v.end},  {u"Active"_s, v.active ? 1 : 0},
        {u"Mobile"_s, v.mobile}, {u"Device"_s, v.device}, {u"Kind"_s, v.kind}};
}

int New_APKAppUser(engine::ProcedureContext& ctx)
{
    AppUserValues v;
    if (!readValues(ctx, v))
        return AppUserFailed;
    // Only a live user of this database may reach the app.
    if (!ctx.db
             .scalar(uR"sql(SELECT COUNT(*) FROM Users WHERE User_code = :User AND User_IsDelete = 0)sql"_s,
                     {{u"User"_s, v.user}})
             .toInt())
        return AppUserFailed;
    if (ctx.db
            .scalar(uR"sql(SELECT COUNT(*) FROM Apk_AppUser WHERE AU_UCode = :User)sql"_s,
                    {{u"User"_s, v.user}})
            .toInt())
        return AppUserUserUsed;
    if (const int used = usedElsewhere(ctx, v))
        return used;
    // The app's host kind is the Android client, whatever the caller sends.
    ctx.db.exec(uR"sql(
            INSERT INTO Apk_AppUser (AU_UCode, AU_HostKind, AU_BDate, AU_EDate, AU_Active, AU_Mobile,
            AU_ImeCode, AU_ActionKind) VALUES (:User, 'A', :Begin, :End, :Active, :Mobile, :Device, :Kind))sql"_s,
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
    const qint64 changed = ctx.db.exec(uR"sql(
            UPDATE Apk_AppUser SET AU_HostKind = 'A', AU_BDate = :Begin, AU_EDate = :End, AU_Active =
            :Active,
            AU_Mobile = :Mobile, AU_ImeCode = :Device, AU_ActionKind = :Kind WHERE AU_UCode = :User)sql"_s,
                                       rowParams(v));
    return changed == 1 ? AppUserDone : AppUserFailed;
}

} // namespace

void registerAppUserProcedures()
{
    engine::procedures().add(u"New_APKAppUser"_s, New_APKAppUser);
    engine::procedures().add(u"Edit_APKAppUser"_s, Edit_APKAppUser);
}

} // namespace server::shell
