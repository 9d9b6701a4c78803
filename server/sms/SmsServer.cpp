/*
 * Records text messages in two year-database tables: SendSms as a log and BulkSms as a queue. Each
 * procedure trims and checks the values it cannot do without, refuses through ctx.fail, and
 * otherwise inserts one row and returns SmsLogged. Optional values pass through textOrNull, and
 * dates for the queue through dateOf.
 */
#include "SmsServer.h"

#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <QDate>
#include <QRegularExpression>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kSmsYearSchema;

namespace server::sms
{

namespace
{

// The null keeps the type of a text, so the parameter is bound as a text column's null. An empty
// text stays an empty text.
QVariant textOrNull(const QVariant& v)
{
    return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.toString());
}

int New_SendSms(engine::ProcedureContext& ctx)
{
    const QString phone = ctx.param(u"PhoneNum"_s).toString().trimmed();
    // The insert follows with no return between, so this check relies on ctx.fail leaving the
    // procedure.
    if (phone.isEmpty())
        ctx.fail(SmsRefused);
    ctx.db.exec(uR"sql(
        INSERT INTO SendSms (Guy_Code, PhoneNum, SmsText, SendFDate, SendFTime, DeliveryCode)
        VALUES (:Guy, :Phone, :Text, :FDate, :FTime, :Code))sql"_s,
                {{u"Guy"_s, textOrNull(ctx.param(u"Guy_Code"_s))},
                 {u"Phone"_s, phone},
                 {u"Text"_s, textOrNull(ctx.param(u"SmsText"_s))},
                 {u"FDate"_s, textOrNull(ctx.param(u"SendFDate"_s))},
                 {u"FTime"_s, textOrNull(ctx.param(u"SendFTime"_s))},
                 {u"Code"_s, textOrNull(ctx.param(u"DeliveryCode"_s))}});
    return SmsLogged;
}

// Text is cut to its first ten characters, so "2024-03-05 14:30:00" reads as 5 March 2024. Text
// that does not read gives an invalid date, which new_BulkSms refuses.
QDate dateOf(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().date();
    return QDate::fromString(v.toString().trimmed().left(10), u"yyyy-MM-dd"_s);
}

int new_BulkSms(engine::ProcedureContext& ctx)
{
    // Two digits are required in each part: "09:05:00" and "23:59:59" pass, "9:05:00" and
    // "24:00:00" do not.
    static const QRegularExpression hhmmss(u"^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"_s);
    const QString mobile = ctx.param(u"Mobile"_s).toString().trimmed();
    // Only the emptiness check trims the text; the message is stored with its own spaces and line
    // breaks.
    const QString text = ctx.param(u"SmsText"_s).toString();
    const QDate day = dateOf(ctx.param(u"SendDate"_s));
    const QString time = ctx.param(u"SendTime"_s).toString().trimmed();
    if (mobile.isEmpty() || text.trimmed().isEmpty() || !day.isValid() || !hhmmss.match(time).hasMatch())
        ctx.fail(SmsRefused);
    // The zeros in the date format are plain characters, so 5 March 2024 is stored as "2024-03-05
    // 00:00:00" and the time of day stands only in SendTime.
    ctx.db.exec(uR"sql(
        INSERT INTO BulkSms (B_Name, Mobile, SmsText, SendDate, SendTime, SentInfo)
        VALUES (:Name, :Mobile, :Text, :Day, :Time, :Info))sql"_s,
                {{u"Name"_s, textOrNull(ctx.param(u"B_Name"_s))},
                 {u"Mobile"_s, mobile},
                 {u"Text"_s, text},
                 {u"Day"_s, day.toString(u"yyyy-MM-dd 00:00:00"_s)},
                 {u"Time"_s, time},
                 {u"Info"_s, textOrNull(ctx.param(u"SentInfo"_s))}});
    return SmsLogged;
}

} // namespace

void registerSmsServer()
{
    static std::once_flag once;
    // The flag keeps a second call from adding the schema and the procedures again.
    std::call_once(once, [] {
        engine::schemas().add(
            {u"sms"_s, engine::DatabaseKind::Year, 78, QString::fromUtf8(kSmsYearSchema), {}, std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"SendSms"_s, u"BulkSms"_s});
        engine::procedures().add(u"New_SendSms"_s, New_SendSms);
        engine::procedures().add(u"new_BulkSms"_s, new_BulkSms);
    });
}

} // namespace server::sms
