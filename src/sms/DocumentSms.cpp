#include "DocumentSms.h"

#include "SmsService.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListRows.h"

#include "server/engine/Connection.h"
#include "server/engine/Engine.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace sms
{

namespace
{

const QString kDocumentLog = u"DocumentSms"_s;

QString noTemplateText()
{
    return u"در ابتدا بايد الگوي ارسال پيامک را مشخص نماييد"_s;
}

QString badTemplateText()
{
    return u"الگوي ارسال پيامک شما صحيح نمي باشد \r\nلطفاً اين الگو را مجدداً مقدار دهي نماييد"_s;
}

QString badMobileText()
{
    return u"شماره همراه طرف حساب مورد نظر اشتباه مي باشد."_s;
}

// Signals a database failure that ends the operation with the database message.
struct DatabaseFailure {
};

engine::ResultSet read(const QString& sql, const engine::Params& params = {})
{
    try {
        return SmsYear().query(sql, params);
    } catch (const std::exception& e) {
        LogError(kDocumentLog, QString::fromUtf8(e.what()));
        throw DatabaseFailure{};
    }
}

QString text(const engine::ResultSet& r, const QString& column)
{
    return r.isEmpty() ? QString() : r.value(0, column).toString();
}

Currency money(const engine::ResultSet& r, const QString& column)
{
    return r.isEmpty() ? Currency() : gridkit::moneyValueOf(r.value(0, column));
}

bool yearHas(const QString& table)
{
    engine::Connection& c = SmsYear();
    return c.engine().tableNames(c.database()).contains(table, Qt::CaseInsensitive);
}

const char* templateColumn(bool event, int kind)
{
    static const char* const documents[] = {"F_Fo_SmsText", "F_Bkh_SmsText", "D_Vajh_SmsTexy",
                                            "P_Vajh_SmsText"};
    static const char* const events[] = {"F_Tillery_SmsText",      "F_Store_SmsText",
                                         "GCard_ChargeSmsText",    "GCard_FractionSmsText",
                                         "F_TilleryPoint_SmsText", "F_StorePoint_SmsText"};
    if (event)
        return kind >= 1 && kind <= 6 ? events[kind - 1] : nullptr;
    return kind >= 1 && kind <= 4 ? documents[kind - 1] : nullptr;
}

QString smsTemplate(bool event, int kind)
{
    const char* column = templateColumn(event, kind);
    if (!column)
        return {};
    const engine::ResultSet r =
        read(u"SELECT %1 AS T FROM Options_SMS_AutoSend LIMIT 1"_s.arg(QString::fromLatin1(column)));
    return text(r, u"T"_s).trimmed();
}

QString walkInCode()
{
    if (!yearHas(u"Options_Tillery"_s))
        return {};
    return text(read(u"SELECT SC_DefCode FROM Options_Tillery LIMIT 1"_s), u"SC_DefCode"_s).trimmed();
}

// The party's balance over its whole account: debit and credit totals of the account functions.
void readBalance(const QString& partyCode, DocumentSmsValues& v)
{
    const engine::Params p{{u"GCode"_s, partyCode},
                           {u"RepKind"_s, u"ACC"_s},
                           {u"TaDate"_s, QVariant()},
                           {u"WithCloseVoucher"_s, 0},
                           {u"BillWithAghsat"_s, 0}};
    Currency debit, credit;
    try {
        const engine::ResultSet d = SmsYear().selectFunction(u"GuysBedeh"_s, p);
        const engine::ResultSet c = SmsYear().selectFunction(u"GuysBestan"_s, p);
        debit = d.isEmpty() ? Currency() : gridkit::moneyValueOf(d.rows[0].value(0));
        credit = c.isEmpty() ? Currency() : gridkit::moneyValueOf(c.rows[0].value(0));
    } catch (const std::exception& e) {
        LogError(kDocumentLog, QString::fromUtf8(e.what()));
        throw DatabaseFailure{};
    }
    SetPartyBalance(v, debit, credit);
}

struct Party {
    QString name, printTitle, mobile;
    double score = 0;
};

Party readParty(const QString& code)
{
    const engine::ResultSet r =
        read(uR"sql(SELECT G_Name, Print_Title, Mobile, LoyaltyScore FROM Guys WHERE Guy_Code = :Code)sql"_s,
             {{u"Code"_s, code}});
    Party p;
    if (r.isEmpty())
        return p;
    p.name = text(r, u"G_Name"_s);
    p.printTitle = text(r, u"Print_Title"_s);
    p.mobile = text(r, u"Mobile"_s).trimmed();
    p.score = r.rows[0].value(3).toDouble();
    return p;
}

// A sale invoice's, a purchase return's or a counter-sale's header: its date, amount, discount and note.
void readInvoice(const QString& table, const QString& numberColumn, const QString& dateColumn,
                 const QString& noteColumn, qint64 number, DocumentSmsValues& v, QString* overrideName,
                 const QString& nameColumn)
{
    const QString name = nameColumn.isEmpty() ? u"NULL"_s : nameColumn;
    const engine::ResultSet r = read(uR"sql(
        SELECT %2 AS D, SumPrice, SumTakhfif, UnTakhfif, Tot_Af, Tot_Ka, Sum_Tax, %3 AS N, %4 AS O
        FROM %1 WHERE %5 = :Nu)sql"_s.arg(table, dateColumn, noteColumn, name, numberColumn),
                                     {{u"Nu"_s, number}});
    v.date = text(r, u"D"_s);
    const Currency discount = money(r, u"SumTakhfif"_s) + money(r, u"UnTakhfif"_s);
    v.price = money(r, u"SumPrice"_s) - discount + money(r, u"Tot_Af"_s) - money(r, u"Tot_Ka"_s) +
              money(r, u"Sum_Tax"_s);
    v.discount = discount;
    v.note = text(r, u"N"_s);
    if (overrideName && !text(r, u"O"_s).trimmed().isEmpty())
        *overrideName = text(r, u"O"_s);
}

void companyValues(DocumentSmsValues& v)
{
    if (FDM0) {
        v.companyName = FDM0->Co_Name;
        v.companyTel = FDM0->Co_Tel;
    }
}

// Shows the outcome's message when the text or the mobile will not do; true when it may go.
bool ready(const QString& rendered, const QString& mobile)
{
    if (rendered.trimmed().isEmpty()) {
        ShowInfoMessage(badTemplateText());
        return false;
    }
    if (!CheckMobileNumber(mobile)) {
        ShowInfoMessage(badMobileText());
        return false;
    }
    return true;
}

} // namespace

qint64 DocumentNumberOf(const QVariant& value)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (ok)
        return n;
    static const QRegularExpression first(u"\\d+"_s);
    const QRegularExpressionMatch m = first.match(value.toString());
    return m.hasMatch() ? m.captured().toLongLong() : 0;
}

void SendDocumentSms(int kind, const QString& partyCode, qint64 number, const QString& name,
                     const QString& mobile)
{
    try {
        if (FDM1)
            FDM1->GetSmsOptions();
        const SmsSettings settings = SharedSmsSettings();
        if (!settings.complete()) {
            ShowInfoMessage(SettingsMissingText());
            return;
        }
        const QString tpl = smsTemplate(false, kind);
        if (tpl.isEmpty()) {
            ShowInfoMessage(noTemplateText());
            return;
        }
        DocumentSmsValues v;
        v.partyCode = partyCode;
        v.number = number;
        companyValues(v);
        QString to;
        const QString code = walkInCode();
        if (!code.isEmpty() && partyCode.trimmed() == code && !name.trimmed().isEmpty() &&
            mobile.trimmed().size() == 11 && mobile.trimmed().startsWith(u"09"_s)) {
            v.name = name.trimmed();
            to = mobile.trimmed();
        } else {
            readBalance(partyCode, v);
            const Party p = readParty(partyCode);
            v.name = p.printTitle.trimmed().isEmpty() ? p.name : p.printTitle;
            to = p.mobile;
        }
        switch (kind) {
        case 1:
            readInvoice(u"H_FO"_s, u"NuFO"_s, u"FO_Date"_s, u"Note"_s, number, v, &v.name, u"Fo_T_Name"_s);
            break;
        case 2:
            readInvoice(u"H_BKH"_s, u"NuBKH"_s, u"BKH_Date"_s, u"Note"_s, number, v, nullptr, {});
            break;
        case 3:
        case 4: {
            const engine::ResultSet r = read(uR"sql(
                SELECT ShDate_Vajh, Tot_Vajh, Takhfif_Vajh FROM H_Vajh WHERE Type_Vajh = :T AND Nu_Vajh = :Nu)sql"_s,
                                             {{u"T"_s, kind == 3 ? 0 : 1}, {u"Nu"_s, number}});
            v.date = text(r, u"ShDate_Vajh"_s);
            v.discount = money(r, u"Takhfif_Vajh"_s);
            v.price = money(r, u"Tot_Vajh"_s) - v.discount;
            break;
        }
        default:
            return;
        }
        const QString rendered = RenderDocumentSms(tpl, v);
        if (ready(rendered, to))
            SendSingleSms(GatewayAddressesFromSettings(), settings, to, rendered);
    } catch (const DatabaseFailure&) {
        ShowInfoMessage(u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s);
    } catch (const std::exception& e) {
        LogError(kDocumentLog, QString::fromUtf8(e.what()));
        ShowInfoMessage(u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s);
    }
}

bool BuildEventSmsText(int kind, const QString& partyCode, qint64 number, const QString& name,
                       const QString& mobile)
{
    try {
        const QString tpl = smsTemplate(true, kind);
        if (tpl.isEmpty()) {
            ShowInfoMessage(noTemplateText());
            return false;
        }
        DocumentSmsValues v;
        v.partyCode = partyCode;
        v.number = number;
        companyValues(v);
        QString to;
        const bool card = kind == 3 || kind == 4;
        if (kind == 5 || kind == 6) {
            if (yearHas(u"LuEarnPoint"_s)) {
                // The earned row names the sale by its id; the message is asked for by the sale's number.
                const engine::ResultSet r = read(uR"sql(
                    SELECT E.EPointScore FROM LuEarnPoint E JOIN H_Tillery T ON T.R_ID = E.EPointIDTillery
                    WHERE T.R_Nu = :Nu)sql"_s,
                                                 {{u"Nu"_s, number}});
                v.pointFactor = r.isEmpty() ? 0 : r.rows[0].value(0).toDouble();
            }
        }
        if (card) {
            const Party p = readParty(partyCode);
            v.name = p.name;
            to = p.mobile;
        } else {
            const QString code = walkInCode();
            if (!code.isEmpty() && partyCode.trimmed() == code && !name.trimmed().isEmpty() &&
                !mobile.trimmed().isEmpty()) {
                v.name = name.trimmed();
                to = mobile.trimmed();
            } else {
                const Party p = readParty(partyCode);
                v.name = p.name;
                to = p.mobile;
                v.sumPoint = p.score;
                readBalance(partyCode, v);
            }
        }
        if (card) {
            if (yearHas(u"GCard_TAction"_s)) {
                const engine::ResultSet r = read(uR"sql(
                    SELECT TA_Date, TA_Value, AftCardValue, TA_Desc FROM GCard_TAction WHERE TA_NU = :Nu)sql"_s,
                                                 {{u"Nu"_s, number}});
                // The action's date is a date and time; the message speaks the Solar day.
                const QVariant at = r.isEmpty() ? QVariant() : r.value(0, u"TA_Date"_s);
                QDateTime when = at.toDateTime();
                if (!when.isValid())
                    when = QDateTime::fromString(at.toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
                v.date = when.isValid() ? DateToSolarStr(when) : at.toString();
                v.price = money(r, u"TA_Value"_s);
                v.balance = money(r, u"AftCardValue"_s);
                v.note = text(r, u"TA_Desc"_s);
            }
        } else if (kind >= 1 && kind <= 6) {
            readInvoice(u"H_Tillery"_s, u"R_Nu"_s, u"R_FDate"_s, u"R_Note"_s, number, v, &v.name,
                        u"B_Name"_s);
        } else {
            return false;
        }
        const QString rendered = RenderDocumentSms(tpl, v);
        if (!ready(rendered, to))
            return false;
        const QDateTime now = QDateTime::currentDateTime();
        const engine::ProcResult res =
            SmsYear().call(u"new_BulkSms;1"_s, {{u"B_Name"_s, v.name},
                                                {u"Mobile"_s, to},
                                                {u"SmsText"_s, rendered},
                                                {u"SendDate"_s, now.date()},
                                                {u"SendTime"_s, now.time().toString(u"HH:mm:ss"_s)},
                                                {u"SentInfo"_s, QVariant()}});
        return res.returnValue >= 0;
    } catch (const DatabaseFailure&) {
        ShowInfoMessage(u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s);
        return false;
    } catch (const std::exception& e) {
        LogError(kDocumentLog, QString::fromUtf8(e.what()));
        ShowInfoMessage(u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s);
        return false;
    }
}

} // namespace sms
