#include "ScaleServer.h"

#include "server/core/Visibility.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/goods/KalaEditProcedures.h"

#include <QRegularExpression>
#include <QSet>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kDevicesYearSchema;

namespace server::devices
{

namespace
{

using engine::ProcedureContext;
namespace args = engine::args;

// The counters that make two workstations take their turn: a new scale's number, and the technical codes.
const QString kScaleCounter = u"Scale.Scale_ID"_s;
const QString kFaniCodeLock = u"KalaId.K_CodeFani"_s;

struct ScaleValues {
    QString name;
    QString ip;
    QVariant location;
    int port = 0;
};

// The four values of a scale, checked whatever the caller sends: a name of 1 to 128 characters, the address
// as the dialog's mask gives it (four groups of three digits, none above 255) and a port.
std::optional<ScaleValues> scaleValues(const ProcedureContext& ctx)
{
    ScaleValues v;
    v.name = args::text(ctx, u"Scale_Name"_s).trimmed();
    v.ip = args::text(ctx, u"Scale_IP"_s);
    v.location = args::optionalText(ctx, u"S_Location"_s);
    bool portOk = false;
    v.port = ctx.param(u"Scale_Port"_s).toString().toInt(&portOk);
    static const QRegularExpression address(u"^(\\d{3})\\.(\\d{3})\\.(\\d{3})\\.(\\d{3})$"_s);
    const auto m = address.match(v.ip);
    if (v.name.isEmpty() || v.name.size() > 128 || !portOk || v.port < 0 || v.port > 65535 || !m.hasMatch())
        return std::nullopt;
    for (int i = 1; i <= 4; ++i)
        if (m.captured(i).toInt() > 255)
            return std::nullopt;
    return v;
}

bool nameTaken(engine::Connection& db, const QString& name, const QVariant& otherThan)
{
    if (otherThan.isNull())
        return db.scalar(u"SELECT COUNT(*) FROM Scale WHERE Scale_Name = :N"_s, {{u"N"_s, name}}).toInt() > 0;
    return db.scalar(u"SELECT COUNT(*) FROM Scale WHERE Scale_Name = :N AND Scale_ID <> :Id"_s,
                     {{u"N"_s, name}, {u"Id"_s, otherThan.toLongLong()}})
               .toInt() > 0;
}

// New_Scale: the scale with its slots 1 to kScaleSlots, empty.
int newScale(ProcedureContext& ctx)
{
    const auto v = scaleValues(ctx);
    if (!v)
        return ScaleFailed;
    engine::lockNumber(ctx.db, kScaleCounter,
                       ctx.db.scalar(u"SELECT COALESCE(MAX(Scale_ID), 0) FROM Scale"_s).toLongLong());
    if (nameTaken(ctx.db, v->name, {}))
        return ScaleNameTaken;
    const qint64 id = engine::allocateNumber(ctx.db, kScaleCounter);
    ctx.db.exec(
        uR"sql(INSERT INTO Scale (Scale_ID, Scale_Name, Scale_IP, S_Location, Scale_Port)
                      VALUES (:Id, :N, :Ip, :L, :P))sql"_s,
        {{u"Id"_s, id}, {u"N"_s, v->name}, {u"Ip"_s, v->ip}, {u"L"_s, v->location}, {u"P"_s, v->port}});
    for (int slot = 1; slot <= kScaleSlots; ++slot)
        ctx.db.exec(
            uR"sql(INSERT INTO Scale_PluList (Scale_ID, Plu_Num, ItemCode) VALUES (:Id, :S, NULL))sql"_s,
            {{u"Id"_s, id}, {u"S"_s, slot}});
    ctx.setOutput(u"Scale_ID"_s, id);
    return ScaleDone;
}

// Edit_Scale: the four values of an existing scale; another scale's name is refused.
int editScale(ProcedureContext& ctx)
{
    const QVariant id = ctx.param(u"S_ID"_s);
    const auto v = scaleValues(ctx);
    if (!v || id.isNull())
        return ScaleFailed;
    engine::lockNumber(ctx.db, kScaleCounter,
                       ctx.db.scalar(u"SELECT COALESCE(MAX(Scale_ID), 0) FROM Scale"_s).toLongLong());
    if (nameTaken(ctx.db, v->name, id))
        return ScaleNameTaken;
    const qint64 n = ctx.db.exec(uR"sql(UPDATE Scale SET Scale_Name = :N, Scale_IP = :Ip, S_Location = :L,
                                        Scale_Port = :P WHERE Scale_ID = :Id)sql"_s,
                                 {{u"Id"_s, id.toLongLong()},
                                  {u"N"_s, v->name},
                                  {u"Ip"_s, v->ip},
                                  {u"L"_s, v->location},
                                  {u"P"_s, v->port}});
    return n == 1 ? ScaleDone : ScaleFailed;
}

// Del_Scale: the scale and its slots.
int delScale(ProcedureContext& ctx)
{
    const QVariant id = ctx.param(u"S_ID"_s);
    if (id.isNull())
        return ScaleFailed;
    ctx.db.exec(u"DELETE FROM Scale_PluList WHERE Scale_ID = :Id"_s, {{u"Id"_s, id.toLongLong()}});
    if (ctx.db.exec(u"DELETE FROM Scale WHERE Scale_ID = :Id"_s, {{u"Id"_s, id.toLongLong()}}) != 1)
        ctx.fail(ScaleFailed);
    return ScaleDone;
}

// Set_ScalePlu: a slot's goods code, or none.
int setScalePlu(ProcedureContext& ctx)
{
    const QString code = args::text(ctx, u"ItemCode"_s).trimmed();
    if (code.size() > 30)
        return ScalePluBadCode;
    const qint64 n = ctx.db.exec(uR"sql(UPDATE Scale_PluList SET ItemCode = :C
                                        WHERE Scale_ID = :S AND Plu_Num = :P)sql"_s,
                                 {{u"C"_s, code.isEmpty() ? QVariant() : QVariant(code)},
                                  {u"S"_s, ctx.param(u"Scale_ID"_s).toLongLong()},
                                  {u"P"_s, ctx.param(u"Plu_Num"_s).toLongLong()}});
    return n == 1 ? ScalePluSet : ScalePluMissing;
}

// Writes the codes given, a few hundred goods to a statement joined to a list of values: one statement per
// goods, or a CASE of hundreds of branches per row, was most of the time over tens of thousands of goods.
void writeCodes(engine::Connection& db, const QList<std::pair<QString, QString>>& given)
{
    constexpr int kBatch = 400;
    for (qsizetype from = 0; from < given.size(); from += kBatch) {
        const qsizetype to = std::min<qsizetype>(given.size(), from + kBatch);
        QString values;
        engine::Params p;
        for (qsizetype i = from; i < to; ++i) {
            const QString k = u"K%1"_s.arg(i - from), c = u"C%1"_s.arg(i - from);
            values += (i == from ? u"(:%1, :%2)"_s : u", (:%1, :%2)"_s).arg(k, c);
            p.insert(k, given[i].first);
            p.insert(c, given[i].second);
        }
        // Both engines name a list of values' columns column1, column2.
        db.exec(uR"sql(UPDATE KalaId SET K_CodeFani = V.column2 FROM (VALUES %1) AS V
                       WHERE KalaId.K_Code = V.column1)sql"_s.arg(values),
                p);
    }
    QStringList kCodes;
    for (const auto& [kCode, code] : given)
        kCodes << kCode;
    goods::logOutletKalaEdits(db, kCodes);
}

// Gives each goods of `set` (ordered by K_Code) the next code of `width` digits from `first` that no goods
// row carries; the codes taken are read once. Answers the number given, or nothing past the last code.
std::optional<int> giveCodes(engine::Connection& db, const QString& set, int width, qint64 first,
                             QSet<QString>& taken)
{
    const engine::ResultSet goods = db.query(set);
    const qint64 last = width == 5 ? 99999 : 999999;
    qint64 counter = first;
    QList<std::pair<QString, QString>> given;
    for (const engine::Row& row : goods.rows) {
        while (taken.contains(QString::number(counter)))
            ++counter;
        if (counter > last)
            return std::nullopt;
        const QString code = QString::number(counter++);
        taken.insert(code);
        given.append({row[0].toString(), code});
    }
    writeCodes(db, given);
    return int(given.size());
}

int assignFaniCodes(ProcedureContext& ctx)
{
    const QString kind = args::text(ctx, u"Kind"_s).trimmed().toUpper();
    if (kind != u"W5"_s && kind != u"D6"_s)
        return FaniCodesBadKind;
    // A second workstation waits here and then reads the codes the first gave.
    engine::lockNumber(ctx.db, kFaniCodeLock);
    QSet<QString> taken;
    for (const engine::Row& r :
         ctx.db.query(u"SELECT K_CodeFani FROM KalaId WHERE K_CodeFani IS NOT NULL"_s).rows)
        taken.insert(r[0].toString());
    const int width = kind == u"W5"_s ? 5 : 6;
    const QString notOfWidth = u"(K_CodeFani IS NULL OR LENGTH(K_CodeFani) <> %1)"_s.arg(width);
    int total = 0;
    const auto run = [&](const QString& where) {
        const auto n =
            giveCodes(ctx.db, u"SELECT K_Code FROM KalaId WHERE "_s + where + u" ORDER BY K_Code"_s, width,
                      width == 5 ? 10001 : 100001, taken);
        if (!n)
            ctx.fail(FaniCodesExhausted);
        total += *n;
    };
    run(u"Point_Flag = 1 AND Active = 1 AND "_s + notOfWidth);
    if (width == 6)
        run(u"Point_Flag = 0 AND Active = 1 AND UPPER(K_Type) = 'PR' AND "_s + notOfWidth);
    return total;
}

} // namespace

QString pluViewSql()
{
    return uR"sql(
        SELECT P.Scale_ID, P.Plu_Num, P.ItemCode, K.K_CodeFani AS Prod_id, K.K_Name1, K.HasTax, K.Barcode,
               K.K_PrRe AS KPrice, K.Point_Flag
        FROM Scale_PluList P
        LEFT JOIN KalaId K ON UPPER(K.Barcode) = UPPER(P.ItemCode) OR K.K_CodeFani = P.ItemCode
        WHERE P.Scale_ID = :Scale_ID
        ORDER BY P.Plu_Num, K.K_Code)sql"_s;
}

QString scaleGoodsSql()
{
    return uR"sql(
        SELECT K.K_Code, K.K_Name1, K.K_CodeFani, K.Barcode,
               CASE CAST(:CodeKind AS VARCHAR(2)) WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani
                    WHEN 'BC' THEN K.Barcode ELSE K.K_Code END AS K_UserCode
        FROM KalaId K
        WHERE K.Active = 1 AND (K.K_CodeFani IS NOT NULL OR K.Barcode IS NOT NULL) AND K.K_PrRe > 0
          AND )sql"_s +
           core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s) + u" ORDER BY K.K_Name1"_s;
}

QString scaleListSql()
{
    return uR"sql(SELECT Scale_ID, Scale_Name, Scale_IP, S_Location, Scale_Port, Row_ID FROM Scale
                  ORDER BY Scale_ID)sql"_s;
}

void registerDevicesServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add(
            {u"devices"_s, engine::DatabaseKind::Year, 96, QString::fromUtf8(kDevicesYearSchema), {}});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"Scale"_s, u"Scale_PluList"_s});
        auto& reg = engine::procedures();
        reg.add(u"New_Scale"_s, newScale);
        reg.add(u"Edit_Scale"_s, editScale);
        reg.add(u"Del_Scale"_s, delScale);
        reg.add(u"AssignFaniCodes"_s, assignFaniCodes);
        reg.add(u"Set_ScalePlu"_s, setScalePlu);
    });
}

} // namespace server::devices
