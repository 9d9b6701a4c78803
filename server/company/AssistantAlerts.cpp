/*
 * Keeps the assistant's settings in the Xman row of a year database and turns them into a list of
 * alert texts. Two tables of column names and member pointers drive both the reading and the
 * writing, so the row and the struct stay in step. The counting takes settings already read and a
 * clock from its caller, then runs down a fixed sequence of checks, each adding its topic only
 * when its switch is on and its query finds something. Registration has to come first for a year
 * database to be made with the table, though reading copes without it.
 */
#include "AssistantAlerts.h"

#include "base/SolarDate.h"
#include "server/engine/Connection.h"
#include "server/engine/Engine.h"
#include "server/engine/SchemaRegistry.h"

#include <algorithm>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

// The defaults here equal the initializers of XmanSettings (for example 25 for InFlowDate, 4 for
// NotSendToTax_DayNum). Change both together, or a year without the row would read differently
// from one whose row was just made.
const char* const kXmanSchema = R"sql(
-- The assistant's switch, one switch per alert and the days each alert looks ahead (one row).
CREATE TABLE Xman (
    R_ID                        IDENTITY,
    Activate                    FLAG NOT NULL DEFAULT 0,
    A_Fix_Sanad                 FLAG NOT NULL DEFAULT 0,
    NotBalanceSanadIsExists     FLAG NOT NULL DEFAULT 0,
    A_PCheqe                    FLAG NOT NULL DEFAULT 0,
    PCheqeDate                  INT NOT NULL DEFAULT 5,
    A_DCheqe                    FLAG NOT NULL DEFAULT 0,
    DCheqeDate                  INT NOT NULL DEFAULT 5,
    A_Inflow                    FLAG NOT NULL DEFAULT 0,
    InFlowDate                  INT NOT NULL DEFAULT 25,
    A_BackUp                    FLAG NOT NULL DEFAULT 0,
    BackUpDate                  INT NOT NULL DEFAULT 3,
    A_NotLiquiFactor            FLAG NOT NULL DEFAULT 0,
    A_AlertNegativeChach        FLAG NOT NULL DEFAULT 0,
    A_AlertKalaMaxMin           FLAG NOT NULL DEFAULT 0,
    A_GHest                     FLAG NOT NULL DEFAULT 0,
    GhestDate                   INT NOT NULL DEFAULT 3,
    A_FutureCommiment           FLAG NOT NULL DEFAULT 0,
    FutureCommimentDate         INT NOT NULL DEFAULT 5,
    A_Loan                      FLAG NOT NULL DEFAULT 0,
    LoanDate                    INT NOT NULL DEFAULT 5,
    A_SmsOnBD                   FLAG NOT NULL DEFAULT 0,
    SmsOnBDDate                 INT NOT NULL DEFAULT 5,
    A_ExistsInvoiceToSendForTax FLAG NOT NULL DEFAULT 0,
    NotSendToTax_DayNum         INT NOT NULL DEFAULT 4
);
)sql";

// Ties a column name to the struct member that holds it, so one loop can handle every switch.
struct FlagColumn {
    const char* name;
    bool XmanSettings::*field;
};
// The names are joined into the UPDATE text and also serve as its parameter names, so they must be
// plain identifiers spelled as in the schema. A switch left out here is neither read nor stored.
const FlagColumn kFlags[] = {
    {"Activate", &XmanSettings::Activate},
    {"A_Fix_Sanad", &XmanSettings::A_Fix_Sanad},
    {"NotBalanceSanadIsExists", &XmanSettings::NotBalanceSanadIsExists},
    {"A_PCheqe", &XmanSettings::A_PCheqe},
    {"A_DCheqe", &XmanSettings::A_DCheqe},
    {"A_Inflow", &XmanSettings::A_Inflow},
    {"A_BackUp", &XmanSettings::A_BackUp},
    {"A_NotLiquiFactor", &XmanSettings::A_NotLiquiFactor},
    {"A_AlertNegativeChach", &XmanSettings::A_AlertNegativeChach},
    {"A_AlertKalaMaxMin", &XmanSettings::A_AlertKalaMaxMin},
    {"A_GHest", &XmanSettings::A_GHest},
    {"A_FutureCommiment", &XmanSettings::A_FutureCommiment},
    {"A_Loan", &XmanSettings::A_Loan},
    {"A_SmsOnBD", &XmanSettings::A_SmsOnBD},
    {"A_ExistsInvoiceToSendForTax", &XmanSettings::A_ExistsInvoiceToSendForTax},
};

// The same pairing for the whole-number columns, kept apart because the member type differs and
// because null is treated differently on reading.
struct DaysColumn {
    const char* name;
    int XmanSettings::*field;
};
// A new lead-days column needs an entry here, a column in the schema and a member with the same
// default.
const DaysColumn kDays[] = {
    {"PCheqeDate", &XmanSettings::PCheqeDate},
    {"DCheqeDate", &XmanSettings::DCheqeDate},
    {"InFlowDate", &XmanSettings::InFlowDate},
    {"BackUpDate", &XmanSettings::BackUpDate},
    {"GhestDate", &XmanSettings::GhestDate},
    {"FutureCommimentDate", &XmanSettings::FutureCommimentDate},
    {"LoanDate", &XmanSettings::LoanDate},
    {"SmsOnBDDate", &XmanSettings::SmsOnBDDate},
    {"NotSendToTax_DayNum", &XmanSettings::NotSendToTax_DayNum},
};

// Fixed width with leading zeros and the largest unit first, so comparing two such texts in SQL
// gives their order in time.
QString iso(const QDateTime& at)
{
    return at.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// The text with each %d replaced by the next number, in order.
QString withNumbers(const QString& text, std::initializer_list<qint64> numbers)
{
    // With "%d of %d" and {5, 12} the result is "5 of 12". Numbers beyond the last placeholder are
    // dropped, and placeholders beyond the last number stay in the text.
    QString out = text;
    qsizetype from = 0;
    for (const qint64 n : numbers) {
        const qsizetype at = out.indexOf(u"%d"_s, from);
        if (at < 0)
            break;
        const QString digits = QString::number(n);
        out.replace(at, 2, digits);
        // The search resumes behind the digits just written, so each number goes to the next
        // placeholder to the right.
        from = at + digits.size();
    }
    return out;
}

// Runs a query that yields a single number; a null or non-numeric result becomes 0, which the
// callers treat as nothing to announce.
qint64 count(engine::Connection& c, const QString& sql, const engine::Params& p = {})
{
    return c.scalar(sql, p).toLongLong();
}

// The month-day window of the birthday alert: "MM-dd" texts from today to today + days. A window that
// passes the year's end wraps (the two ends are then joined by OR); in a year without 29 February a
// birthday on it is kept for 1 March.
struct BirthdayWindow {
    // Both ends are inclusive; they stay empty when everyDay is set.
    QString from, to;
    bool wraps = false;
    // Set when the window covers the whole year, so no month-day comparison is needed.
    bool everyDay = false;
};

// On 2023-12-29 with 5 days the end is 2024-01-03, giving from "12-29", to "01-03" and wraps set.
// From 365 days on, every birthday falls inside. Handling that case first also means the rest
// crosses at most one year end, which a single wraps flag can express.
BirthdayWindow birthdayWindow(const QDate& today, int days)
{
    BirthdayWindow w;
    if (days >= 365) {
        w.everyDay = true;
        return w;
    }
    // A negative number of days counts as 0, leaving a window of today alone.
    const QDate end = today.addDays(std::max(0, days));
    w.from = today.toString(u"MM-dd"_s);
    w.to = end.toString(u"MM-dd"_s);
    // The ends are compared as text, where "02-29" sorts between "02-28" and "03-01". Starting one
    // step earlier takes in the 29 February birthdays; a window that began in February and reaches
    // March already contains them.
    if (!QDate::isLeapYear(today.year()) && w.from == u"03-01"_s)
        w.from = u"02-29"_s;
    w.wraps = end.year() != today.year();
    return w;
}

} // namespace

XmanSettings readXmanSettings(engine::Connection& c)
{
    XmanSettings s;
    // Looked up first because a query on a missing table would be an error, not an empty result.
    if (!c.engine().tableNames(c.database()).contains(u"Xman"_s, Qt::CaseInsensitive))
        return s;
    // The lowest R_ID wins should the table ever hold more than one row.
    const engine::ResultSet r = c.query(uR"sql(SELECT * FROM Xman ORDER BY R_ID LIMIT 1)sql"_s);
    if (r.isEmpty())
        return s;
    // A null switch converts to 0 and so reads as off, which is also its default.
    for (const FlagColumn& f : kFlags)
        s.*f.field = r.value(0, QLatin1String(f.name)).toInt() != 0;
    // Null needs its own test here: converted directly it would become 0 days and overwrite a
    // default such as 5.
    for (const DaysColumn& d : kDays)
        if (const QVariant v = r.value(0, QLatin1String(d.name)); !v.isNull())
            s.*d.field = v.toInt();
    return s;
}

// Builds one "name = :name" pair per column from the two tables. The UPDATE has no WHERE clause
// and relies on Xman holding a single row.
void writeXmanSettings(engine::Connection& c, const XmanSettings& s)
{
    engine::Params p;
    QStringList sets;
    for (const FlagColumn& f : kFlags) {
        sets << QLatin1String(f.name) + u" = :"_s + QLatin1String(f.name);
        p.insert(QLatin1String(f.name), (s.*f.field) ? 1 : 0);
    }
    for (const DaysColumn& d : kDays) {
        sets << QLatin1String(d.name) + u" = :"_s + QLatin1String(d.name);
        p.insert(QLatin1String(d.name), s.*d.field);
    }
    // Making the missing row and filling it belong to one transaction, so the commit stores both
    // together.
    engine::Transaction t(c);
    // An UPDATE on an empty table would change nothing and report no error, so the row has to
    // exist first.
    if (c.scalar(uR"sql(SELECT COUNT(*) FROM Xman)sql"_s).toInt() == 0)
        c.exec(uR"sql(INSERT INTO Xman (Activate) VALUES (0))sql"_s);
    // The column list is the program's own, the values bound.
    c.exec(uR"sql(UPDATE Xman SET )sql"_s + sets.join(u", "_s), p);
    t.commit();
}

std::optional<int> unfixedLastVoucher(engine::Connection& c, const QDate& today)
{
    // The inner MAX runs over all vouchers, so only the very last one is judged: if 120 is fixed
    // and 119 is not, the result is empty. The bound is today's midnight, so a voucher dated
    // yesterday at 23:59:59 qualifies and one dated today at 00:00:00 does not. An empty table has
    // a null MAX, which matches no row.
    const engine::ResultSet r = c.query(uR"sql(
        SELECT M_Num FROM HeadS
        WHERE Fiexd = 0 AND M_Num = (SELECT MAX(M_Num) FROM HeadS)
          AND User_Date < :Today AND Balance = 1 AND T_BEDEH + T_BESTAN > 0)sql"_s,
                                        {{u"Today"_s, iso(QDateTime(today, QTime(0, 0)))}});
    if (r.isEmpty())
        return std::nullopt;
    return r.value(0, u"M_Num"_s).toInt();
}

// The order of the blocks below is the order of the list, so moving a block moves its alert.
std::vector<AlertTopic> countAlerts(engine::Connection& c, const XmanSettings& s, const AlertClock& clock)
{
    std::vector<AlertTopic> topics;
    if (!s.Activate)
        return topics;
    // The table names are fetched once and reused for each check below.
    const QStringList tables = c.engine().tableNames(c.database());
    // True only when all the named tables exist, whatever their letter case; it guards the queries
    // that join several.
    const auto has = [&tables](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (!tables.contains(QLatin1String(n), Qt::CaseInsensitive))
                return false;
        return true;
    };
    const QDateTime now = clock.now;
    const QDate today = now.date();
    // Keeps the time of day: 2024-05-10 14:30:00 and 5 days give 2024-05-15 14:30:00. Negative
    // days reach into the past.
    const auto ahead = [&now](int days) { return iso(now.addDays(days)); };
    const auto add = [&topics](int id, QString text, int voucher = 0) {
        topics.push_back({id, std::move(text), voucher});
    };

    if (s.A_Fix_Sanad && has({"HeadS"}))
        if (const auto number = unfixedLastVoucher(c, today))
            add(1, withNumbers(u"آخرين سند شما (سند شماره %d ) قطعي نشده است "_s, {*number}), *number);

    // Cheques still in their state, whose due date comes within the lead days (or has passed).
    const auto cheques = [&](int type, int status, int days) {
        // Takes the type and status as arguments because alerts 2 and 5 differ only in these and
        // in their lead days.
        return count(c, uR"sql(
            SELECT COUNT(*) FROM Cheqe
            WHERE Ch_Type = :Type AND Ch_Status = :Status AND Ch_IsLastStatus = 1
              AND Ch_CanChangeStatus = 1 AND Ch_Date <= :Limit)sql"_s,
                     {{u"Type"_s, type}, {u"Status"_s, status}, {u"Limit"_s, ahead(days)}});
    };
    // This text names the days first and the count second, so the numbers must be passed in that
    // order.
    if (s.A_PCheqe && has({"Cheqe"}))
        if (const qint64 n = cheques(1, 7, s.PCheqeDate); n > 0)
            add(2, withNumbers(u"طي %d روز آينده شما %d فقره چک پرداختي داريد"_s, {s.PCheqeDate, n}));

    // The lead days are negated because this alert looks back: with 25 days on 2024-05-26 it
    // counts cheques due by 2024-05-01 whose action is still unrecorded. Here the text names the
    // count before the days.
    if (s.A_Inflow && has({"InFlow", "Cheqe"}))
        if (const qint64 n = count(c, uR"sql(
                SELECT COUNT(*) FROM InFlow I INNER JOIN Cheqe C ON I.Ch_AutoId = C.Ch_AutoId
                WHERE I.ActionType = :Kind AND I.ActionDate IS NULL AND I.Action_S_A_Num IS NULL
                  AND C.Ch_Date <= :Limit)sql"_s,
                                   {{u"Kind"_s, u"1"_s}, {u"Limit"_s, ahead(-s.InFlowDate)}});
            n > 0)
            add(3, withNumbers(
                       u"از تاريخ سررسيد %d  فقره از چک هاي در جريان وصول شما  بيش از %d روز گذشته است."_s,
                       {n, s.InFlowDate}));

    // Needs no table, only the caller's clock. With 3 days and a last backup on 10 May at 09:00,
    // the alert appears from 13 May at 09:00; without any backup it appears at once.
    if (s.A_BackUp &&
        (!clock.lastManualBackup.isValid() || clock.lastManualBackup.addDays(s.BackUpDate) <= now))
        add(4,
            u"از آخرين تاريخ تهيه پشتيبان دستي شما،حداقل يک روز گذشته است.عمل پشتيبان گيري دوباره بايد انجام شود."_s);

    if (s.A_DCheqe && has({"Cheqe"}))
        if (const qint64 n = cheques(0, 0, s.DCheqeDate); n > 0)
            add(5, withNumbers(u"طي %d روز آينده شما %d فقره چک دريافتي داريد"_s, {s.DCheqeDate, n}));

    // One switch governs both alerts 8 and 9. The inner joins leave out stock rows whose good or
    // store has no row of its own.
    if (s.A_AlertKalaMaxMin && has({"Inventory", "KalaId", "AnbarId"})) {
        const QString stock = uR"sql(
            SELECT COUNT(*) FROM Inventory i
            INNER JOIN KalaId k ON i.K_Code = k.K_Code
            INNER JOIN AnbarId a ON i.A_Code = a.A_Code
            WHERE )sql"_s;
        // A stock equal to its minimum is not counted: with a minimum of 10, 9 counts and 10 does
        // not.
        if (const qint64 n = count(c, stock + uR"sql(i.Kala_Min > i.Mojodi)sql"_s); n > 0)
            add(8,
                withNumbers(
                    u"در انبار شما تعداد %d کالا وجود دارد که موجودي آنها از حد مينيمم کمتر شده است"_s, {n}));
        // A maximum of 0 is taken as no limit; without that test any positive stock of such a good
        // would count as too high.
        if (const qint64 n = count(c, stock + uR"sql(i.Kala_Max < i.Mojodi AND i.Kala_Max <> 0)sql"_s); n > 0)
            add(9, withNumbers(
                       u"در انبار شما تعداد %d کالا وجود دارد که موجودي آنها از حد ماکزيمم بيشر شده است"_s,
                       {n}));
    }

    // The count only decides whether to alert, since this text carries no number.
    if (s.NotBalanceSanadIsExists && has({"HeadS"}))
        if (count(c, uR"sql(SELECT COUNT(*) FROM HeadS WHERE Balance = 0)sql"_s) > 0)
            add(10, u"در اطلاعات شما سندي وجود دارد که تراز نمي باشد ، لطفاً بررسي نماييد"_s);

    // Usance is compared as text with today's Solar date. Blank values are excluded first, because
    // an empty text sorts before every date and would pass as overdue. An invoice dated today is
    // not yet counted.
    if (s.A_NotLiquiFactor && has({"H_FO", "H_Fo_Liqui"}))
        if (const qint64 n = count(c, uR"sql(
                SELECT COUNT(F.NuFO) FROM H_FO F INNER JOIN H_Fo_Liqui L ON F.NuFO = L.Nu_Fo
                WHERE TRIM(F.Usance) <> '' AND F.Usance < :Today AND L.Fo_Pure > L.Fo_Vajh)sql"_s,
                                   {{u"Today"_s, DateToSolarStr(today)}});
            n > 0)
            add(11,
                withNumbers(
                    u"در اطلاعات شما تعداد %d فاکتور وجود دارد که تاريخ تسويه آنها قبل از تاريخ امروز مي باشد"_s,
                    {n}));

    // Instalments and commitments are dated by their Solar day (the only date every row has), due at
    // the start of it.
    const auto solarAhead = [&now](int days) { return DateToSolarStr(now.addDays(days).date()); };
    // Shared by the received instalments (12) and the loan instalments (14).
    const QString unpaid = u"NP"_s;
    // There is no lower date bound, so unpaid instalments already overdue are counted along with
    // the coming ones.
    if (s.A_GHest && has({"TGH_DGhest"}))
        if (const qint64 n = count(c, uR"sql(
                SELECT COUNT(D.Gh_GhestNu) FROM TGH_DGhest D
                WHERE D.Gh_GhestStatus = :Status AND D.Gh_GhestFDate <= :Limit)sql"_s,
                                   {{u"Status"_s, unpaid}, {u"Limit"_s, solarAhead(s.GhestDate)}});
            n > 0)
            add(12, withNumbers(u"طي %d روز آينده ،شما %d قسط دريافتي داريد"_s, {s.GhestDate, n}));

    if (s.A_Loan && has({"TLo_DLoan"}))
        if (const qint64 n = count(c, uR"sql(
                SELECT COUNT(D.L_GhestNu) FROM TLo_DLoan D
                WHERE D.L_GhestStatus = :Status AND D.L_GhestFDate <= :Limit)sql"_s,
                                   {{u"Status"_s, unpaid}, {u"Limit"_s, solarAhead(s.LoanDate)}});
            n > 0)
            add(14, withNumbers(u"طي %d روز آينده ،شما %d قسط پرداختي داريد"_s, {s.LoanDate, n}));

    // Placed after the loans on purpose of the list's order, where 14 comes before 13.
    if (s.A_FutureCommiment && has({"FutureCommiment"}))
        if (const qint64 n = count(c, uR"sql(
                SELECT COUNT(FC_RowID) FROM FutureCommiment
                WHERE DoState = :State AND CommimentDate <= :Limit)sql"_s,
                                   {{u"State"_s, u"N"_s}, {u"Limit"_s, solarAhead(s.FutureCommimentDate)}});
            n > 0)
            add(13,
                withNumbers(u"طي %d روز آينده، شما تعداد %d  تعهدات داريد"_s, {s.FutureCommimentDate, n}));

    if (s.A_SmsOnBD && has({"TelePhone"})) {
        const BirthdayWindow w = birthdayWindow(today, s.SmsOnBDDate);
        // Takes month and day out of a "yyyy-MM-dd" text: "1990-05-17" gives "05-17", the form
        // birthdayWindow produces.
        const QString md = u"SUBSTR(BierthDate, 6, 5)"_s;
        // For a window from "12-29" to "01-03", a birthday on "01-02" passes only the second test
        // and one on "12-30" only the first, hence the OR. A window inside one year needs both
        // tests.
        const QString where = w.everyDay ? u"BierthDate IS NOT NULL"_s
                              : w.wraps  ? md + u" >= :From OR "_s + md + u" <= :To"_s
                                         : md + u" >= :From AND "_s + md + u" <= :To"_s;
        engine::Params p;
        // The whole-year condition has no :From or :To, so nothing is bound for it.
        if (!w.everyDay)
            p = {{u"From"_s, w.from}, {u"To"_s, w.to}};
        // The brackets around the condition keep its OR from splitting off the null test before
        // it.
        if (const qint64 n =
                count(c,
                      uR"sql(SELECT COUNT(*) FROM TelePhone WHERE BierthDate IS NOT NULL AND ()sql"_s +
                          where + u")"_s,
                      p);
            n > 0)
            add(15,
                withNumbers(u"تاریخ تولد %d نفر از مشتریان شما در %d  روز آینده است."_s, {n, s.SmsOnBDDate}));
    }
    // The tax-service alert (16) stays off: its switch and days are stored, but no rule says when it runs.
    return topics;
}

// Repeated calls register the schema once only. The row-making function names just Activate and
// leaves the other columns to the defaults in the schema.
void registerAssistantSettings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add(
            {u"assistant-settings"_s,
             engine::DatabaseKind::Year,
             33,
             QString::fromUtf8(kXmanSchema),
             [](engine::Connection& c) { c.exec(uR"sql(INSERT INTO Xman (Activate) VALUES (0))sql"_s); },
             {}});
        engine::schemas().classifyTables(engine::TableClass::Settings, {u"Xman"_s});
    });
}

} // namespace server::company
