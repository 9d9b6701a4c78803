/*
 * Reads the voucher lines linked to one document and prepares them for display and for the
 * "FactorSanad" print template. Stored times pass through dateTimeOf, which evens out the forms
 * the engines return, before they become Solar text. An unreadable or missing time ends as empty
 * text, not as an error.
 */
#include "OperationVoucher.h"

#include "base/SolarDate.h"
#include "server/core/DefaultTemplates.h"

#include <QDateTime>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kFactorSanadTemplate;

namespace server::accounts
{

namespace
{

// A DATETIME value as either engine gives it: ISO text (with a blank or a 'T') or a date-time.
QDateTime dateTimeOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime();
    // Nineteen characters drop any fraction of a second: "2024-03-20T08:15:30.123" becomes
    // "2024-03-20 08:15:30".
    QString text = value.toString().left(19);
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    QDateTime at = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
    // A value holding just a date is taken as midnight of that day; if the date cannot be read
    // either, the result stays invalid.
    if (!at.isValid())
        at = QDateTime(QDate::fromString(text.left(10), u"yyyy-MM-dd"_s), QTime(0, 0));
    return at;
}

} // namespace

engine::ResultSet operationVoucherLines(engine::Connection& db, qint64 linkId)
{
    // The empty tarikh and Time columns hold places that the loop below fills from LineTime. The
    // left join keeps a line whose voucher is not in HeadS, with M_Num and Fiexd null.
    engine::ResultSet rows = db.query(uR"sql(
        SELECT S.ID, S.Num, S.Acc_Code, LTRIM(ACC.Acc_Name) AS Acc_Name, S.BEDEH, S.BESTAN, S.NOTE, S.Comment,
               S.Edit_FLag, S.ExpenseCenter, S.Auto_Create, S.Type, S.Act_Code, S.tarikh AS LineTime,
               '' AS tarikh, '' AS "Time", H.M_Num, H.Fiexd
        FROM Sanad S
        INNER JOIN Accounting_Code ACC ON S.Acc_Code = ACC.Acc_Code
        LEFT JOIN HeadS H ON H.A_Num = S.Num
        WHERE S.Act_Code = :LinkId
        ORDER BY S.Type, S.Acc_Code, S.ID)sql"_s,
                                      {{u"LinkId"_s, linkId}});
    const int at = rows.columnIndex(u"LineTime"_s);
    const int day = rows.columnIndex(u"tarikh"_s);
    const int time = rows.columnIndex(u"Time"_s);
    for (engine::Row& row : rows.rows) {
        const QDateTime written = dateTimeOf(row[at]);
        row[day] = written.isValid() ? DateToSolarStr(written) : QString();
        row[time] = written.isValid() ? written.time().toString(u"HH:mm:ss"_s) : QString();
    }
    return rows;
}

QStringList operationVoucherMoneyFields()
{
    return {u"BEDEH"_s, u"BESTAN"_s};
}

QString voucherSolarDate(engine::Connection& db, qint64 aNum)
{
    const QDateTime date = dateTimeOf(
        db.scalar(uR"sql(SELECT User_Date FROM HeadS WHERE A_Num = :A_Num)sql"_s, {{u"A_Num"_s, aNum}}));
    // A null date, like an unreadable one, comes back as an empty string.
    return date.isValid() ? DateToSolarStr(date) : QString();
}

void registerOperationVoucher()
{
    static std::once_flag once;
    std::call_once(once, [] {
        core::registerDefaultTemplate({u"FactorSanad"_s, u"سند حسابداري عمليات"_s, u"اسناد حسابداري"_s,
                                       QByteArray(kFactorSanadTemplate)});
    });
}

} // namespace server::accounts
