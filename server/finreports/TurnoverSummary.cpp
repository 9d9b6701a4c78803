#include "TurnoverSummary.h"

#include "server/engine/SchemaRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// User_Date is text on both engines ("yyyy-MM-dd..."), so its first seven characters are the month.
// SQLite keeps the rows in key order (no rowid), so a trial balance reads them already grouped. Each
// engine's module is its own SQL, so the types are the engines' own (the money columns ten-thousandths).
QString summaryTables(bool clustered)
{
    QString sql;
    for (const QString& name : {u"Taraz_Month"_s, u"Taraz_Month2"_s})
        sql += u"CREATE TABLE "_s + name + uR"sql( (
    Acc_Code VARCHAR(20) NOT NULL,
    YM       CHAR(7) NOT NULL,
    Fiexd    INTEGER NOT NULL,
    Bedeh    BIGINT NOT NULL DEFAULT 0,
    Bestan   BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_)sql"_s +
               name + u" PRIMARY KEY (Acc_Code, YM, Fiexd))"_s +
               (clustered ? u" WITHOUT ROWID"_s : QString()) + u";\n"_s;
    // The Solar months of the main vouchers ("yyyy/MM", the first seven characters of User_FDate).
    sql += uR"sql(CREATE TABLE Taraz_SMonth (
    Acc_Code VARCHAR(20) NOT NULL,
    SM       CHAR(7) NOT NULL,
    Bedeh    BIGINT NOT NULL DEFAULT 0,
    Bestan   BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Taraz_SMonth PRIMARY KEY (Acc_Code, SM)))sql"_s +
           (clustered ? u" WITHOUT ROWID"_s : QString()) + u";\n"_s;
    // The main vouchers' turnover per account and day of User_Date ("" for a header without one), with
    // the number of its lines: a party's totals and the day of its last line, a few rows per party.
    sql += uR"sql(
CREATE TABLE Taraz_Day (
    Acc_Code  VARCHAR(20) NOT NULL,
    UDay      VARCHAR(10) NOT NULL,
    Bedeh     BIGINT NOT NULL DEFAULT 0,
    Bestan    BIGINT NOT NULL DEFAULT 0,
    LineCount INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_Taraz_Day PRIMARY KEY (Acc_Code, UDay)))sql"_s +
           (clustered ? u" WITHOUT ROWID"_s : QString()) + u";\n"_s;
    return sql;
}

struct VoucherTables {
    QString lines, heads, summary, suffix;
    bool solarMonths; // the Solar-month summary is kept too
};

const VoucherTables kTables[] = {{u"Sanad"_s, u"HeadS"_s, u"Taraz_Month"_s, QString(), true},
                                 {u"Sanad2"_s, u"HeadS2"_s, u"Taraz_Month2"_s, u"2"_s, false}};

// The tail of an insert into the summary: an existing cell takes the sums added to it.
QString addedToCell(const VoucherTables& t)
{
    return u"ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = "_s + t.summary +
           u".Bedeh + EXCLUDED.Bedeh, Bestan = "_s + t.summary + u".Bestan + EXCLUDED.Bestan;"_s;
}

// Adds one line (sign "" or "-") of `row` (NEW or OLD) under its header, if the header exists and is
// dated.
QString addLine(const VoucherTables& t, const QString& row, const QString& sign)
{
    return u"INSERT INTO "_s + t.summary + uR"sql( (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT )sql"_s +
           row + u".Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, "_s + sign + row + u".BEDEH, "_s + sign +
           row + u".BESTAN FROM "_s + t.heads + u" H WHERE H.A_Num = "_s + row +
           uR"sql(.Num AND H.User_Date IS NOT NULL
        )sql"_s +
           addedToCell(t);
}

// Adds every line of the header `row` (NEW or OLD) under that header's month and state.
QString addHeader(const VoucherTables& t, const QString& row, const QString& sign)
{
    return u"INSERT INTO "_s + t.summary + uR"sql( (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR()sql"_s +
           row + u".User_Date, 1, 7), "_s + row + u".Fiexd, "_s + sign + u"SUM(L.BEDEH), "_s + sign +
           u"SUM(L.BESTAN) FROM "_s + t.lines + u" L WHERE L.Num = "_s + row + u".A_Num AND "_s + row +
           uR"sql(.User_Date IS NOT NULL GROUP BY L.Acc_Code
        )sql"_s +
           addedToCell(t);
}

// The same two for the Solar-month summary, keyed by the header's User_FDate.
const QString kSolarCell = u"ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + "
                           u"EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;"_s;

QString addSolarLine(const VoucherTables& t, const QString& row, const QString& sign)
{
    return uR"sql(INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT )sql"_s +
           row + u".Acc_Code, SUBSTR(H.User_FDate, 1, 7), "_s + sign + row + u".BEDEH, "_s + sign + row +
           u".BESTAN FROM "_s + t.heads + u" H WHERE H.A_Num = "_s + row +
           uR"sql(.Num AND H.User_FDate IS NOT NULL
        )sql"_s +
           kSolarCell;
}

// `when` narrows an update to the headers whose Solar month or key changed.
QString addSolarHeader(const VoucherTables& t, const QString& row, const QString& sign,
                       const QString& when = {})
{
    return uR"sql(INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR()sql"_s +
           row + u".User_FDate, 1, 7), "_s + sign + u"SUM(L.BEDEH), "_s + sign + u"SUM(L.BESTAN) FROM "_s +
           t.lines + u" L WHERE L.Num = "_s + row + u".A_Num AND "_s + row + u".User_FDate IS NOT NULL"_s +
           (when.isEmpty() ? QString() : u" AND ("_s + when + u")"_s) + uR"sql( GROUP BY L.Acc_Code
        )sql"_s +
           kSolarCell;
}

// The same for the day summary, keyed by the header's User_Date; every header counts, dated or not.
const QString kDayCell =
    u"ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, "
    u"Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, "
    u"LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;"_s;

QString addDayLine(const QString& row, const QString& sign)
{
    return uR"sql(INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT )sql"_s +
           row + u".Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''), "_s + sign + row + u".BEDEH, "_s +
           sign + row + u".BESTAN, "_s + sign + uR"sql(1 FROM HeadS H WHERE H.A_Num = )sql"_s + row +
           uR"sql(.Num
        )sql"_s +
           kDayCell;
}

QString addDayHeader(const QString& row, const QString& sign, const QString& when = {})
{
    return uR"sql(INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR()sql"_s +
           row + u".User_Date, 1, 10), ''), "_s + sign + u"SUM(L.BEDEH), "_s + sign + u"SUM(L.BESTAN), "_s +
           sign + u"COUNT(*) FROM Sanad L WHERE L.Num = "_s + row + u".A_Num"_s +
           (when.isEmpty() ? QString() : u" AND ("_s + when + u")"_s) + uR"sql( GROUP BY L.Acc_Code
        )sql"_s +
           kDayCell;
}

QString dayHeaderMoved()
{
    return uR"sql(OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 10), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 10), ''))sql"_s;
}

QString solarHeaderMoved()
{
    return uR"sql(OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_FDate, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_FDate, 1, 7), '')
        OR (OLD.User_FDate IS NULL) <> (NEW.User_FDate IS NULL))sql"_s;
}

// The statements of each event for one table pair: both summaries when the pair keeps the Solar one.
QString lineAdded(const VoucherTables& t, const QString& row, const QString& sign)
{
    return addLine(t, row, sign) +
           (t.solarMonths ? addSolarLine(t, row, sign) + addDayLine(row, sign) : QString());
}

QString headerAdded(const VoucherTables& t, const QString& row, const QString& sign)
{
    return addHeader(t, row, sign) +
           (t.solarMonths ? addSolarHeader(t, row, sign) + addDayHeader(row, sign) : QString());
}

QString headerMoved()
{
    return uR"sql(OLD.A_Num <> NEW.A_Num OR OLD.Fiexd <> NEW.Fiexd OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 7), '')
        OR (OLD.User_Date IS NULL) <> (NEW.User_Date IS NULL))sql"_s;
}

QString linesMoved()
{
    return u"OLD.Num <> NEW.Num OR OLD.Acc_Code <> NEW.Acc_Code OR OLD.BEDEH <> NEW.BEDEH OR OLD.BESTAN <> NEW.BESTAN"_s;
}

// SQLite: a trigger body holds semicolons, so each trigger is one statement of the seed. One trigger
// per event keeps both summaries, so a restored line fires once.
void createSqliteTriggers(engine::Connection& c)
{
    for (const VoucherTables& t : kTables) {
        const QString name = u"Taraz_Month"_s + t.suffix;
        const auto trigger = [&](const QString& what, const QString& event, const QString& body) {
            c.exec(u"CREATE TRIGGER "_s + name + u"_"_s + what + u' ' + event + u" BEGIN "_s + body +
                   u" END"_s);
        };
        trigger(u"LineIns"_s, u"AFTER INSERT ON "_s + t.lines, lineAdded(t, u"NEW"_s, {}));
        trigger(u"LineDel"_s, u"AFTER DELETE ON "_s + t.lines, lineAdded(t, u"OLD"_s, u"-"_s));
        trigger(u"LineUpd"_s,
                u"AFTER UPDATE OF Num, Acc_Code, BEDEH, BESTAN ON "_s + t.lines + u" WHEN "_s + linesMoved(),
                lineAdded(t, u"OLD"_s, u"-"_s) + lineAdded(t, u"NEW"_s, {}));
        trigger(u"HeadIns"_s, u"AFTER INSERT ON "_s + t.heads, headerAdded(t, u"NEW"_s, {}));
        trigger(u"HeadDel"_s, u"AFTER DELETE ON "_s + t.heads, headerAdded(t, u"OLD"_s, u"-"_s));
        QString moved = addHeader(t, u"OLD"_s, u"-"_s) + addHeader(t, u"NEW"_s, {});
        QString columns = u"A_Num, User_Date, Fiexd"_s;
        QString when = headerMoved();
        if (t.solarMonths) {
            moved += addSolarHeader(t, u"OLD"_s, u"-"_s, solarHeaderMoved()) +
                     addSolarHeader(t, u"NEW"_s, {}, solarHeaderMoved()) +
                     addDayHeader(u"OLD"_s, u"-"_s, dayHeaderMoved()) +
                     addDayHeader(u"NEW"_s, {}, dayHeaderMoved());
            columns += u", User_FDate"_s;
            when = u"("_s + when + u") OR ("_s + solarHeaderMoved() + u") OR ("_s + dayHeaderMoved() + u")"_s;
        }
        trigger(u"HeadUpd"_s, u"AFTER UPDATE OF "_s + columns + u" ON "_s + t.heads + u" WHEN "_s + when,
                moved);
    }
}

// PostgreSQL: the lines a statement inserts or deletes reach the summaries once per statement, grouped by
// their cells and in the cells' order: a document's thousand lines cost the server three statements, where
// a trigger per line ran three for each line and was most of a large document's time there. An update of
// a line's key or amounts (the voucher editor, a line at a time) stays a trigger per line below: a
// statement trigger on updates would copy every changed line twice even when nothing of the summary moved
// (a marking changes a hundred thousand lines' marks at once). Year step 345 wrote the same text.
QString linesWrittenTriggers()
{
    QString sql;
    for (const VoucherTables& t : kTables) {
        const struct {
            const char* op;
            const char* event;
            const char* which;
            const char* rows;
            const char* sign;
        } events[] = {{"Ins", "INSERT", "NEW", "NewLines", ""}, {"Del", "DELETE", "OLD", "OldLines", "-"}};
        for (const auto& e : events) {
            const QString name = t.summary + u"_Lines"_s + QLatin1String(e.op);
            const QString rows = QLatin1String(e.rows);
            const QString s = QLatin1String(e.sign);
            sql += u"CREATE FUNCTION "_s + name + uR"sql(() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    INSERT INTO )sql"_s +
                   t.summary + uR"sql( (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, )sql"_s +
                   s + u"SUM(L.BEDEH), "_s + s + uR"sql(SUM(L.BESTAN)
        FROM )sql"_s +
                   rows + u" L JOIN "_s + t.heads + uR"sql( H ON H.A_Num = L.Num WHERE H.User_Date IS NOT NULL
        GROUP BY L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd ORDER BY 1, 2, 3
    ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = )sql"_s +
                   t.summary + u".Bedeh + EXCLUDED.Bedeh,\n        Bestan = "_s + t.summary +
                   u".Bestan + EXCLUDED.Bestan;\n"_s;
            if (t.solarMonths)
                sql += uR"sql(    INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(H.User_FDate, 1, 7), )sql"_s +
                       s + u"SUM(L.BEDEH), "_s + s + uR"sql(SUM(L.BESTAN)
        FROM )sql"_s + rows +
                       uR"sql( L JOIN HeadS H ON H.A_Num = L.Num WHERE H.User_FDate IS NOT NULL
        GROUP BY L.Acc_Code, SUBSTR(H.User_FDate, 1, 7) ORDER BY 1, 2
    ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh,
        Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;
    INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''''), )sql"_s +
                       s + u"SUM(L.BEDEH), "_s + s + u"SUM(L.BESTAN), "_s + s + uR"sql(COUNT(*)
        FROM )sql"_s + rows +
                       uR"sql( L JOIN HeadS H ON H.A_Num = L.Num
        GROUP BY L.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), '''') ORDER BY 1, 2
    ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh,
        Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;
)sql"_s;
            sql += u"    RETURN NULL;\nEND';\nCREATE TRIGGER "_s + name + u" AFTER "_s +
                   QLatin1String(e.event) + u" ON "_s + t.lines + u" REFERENCING "_s +
                   QLatin1String(e.which) + u" TABLE AS "_s + rows +
                   u"\n    FOR EACH STATEMENT EXECUTE FUNCTION "_s + name + u"();\n"_s;
        }
    }
    return sql;
}

// PostgreSQL: one function per table pair and event kind; bodies are quoted, so quotes inside double.
QString postgresTriggers()
{
    QString sql;
    for (const VoucherTables& t : kTables) {
        const QString name = u"Taraz_Month"_s + t.suffix;
        const auto quoted = [](QString body) { return body.replace(u"'"_s, u"''"_s); };
        QString headColumns = u"A_Num, User_Date, Fiexd"_s;
        QString headMoved = headerMoved();
        if (t.solarMonths) {
            headColumns += u", User_FDate"_s;
            headMoved = u"("_s + headMoved + u") OR ("_s + solarHeaderMoved() + u") OR ("_s +
                        dayHeaderMoved() + u")"_s;
        }
        // An update re-adds the Solar sums only when the Solar month or the key moved.
        const auto solarPart = [&](const QString& row, const QString& sign) {
            if (!t.solarMonths)
                return QString();
            return uR"sql(
        IF TG_OP <> ''UPDATE'' THEN
            )sql"_s +
                   quoted(addSolarHeader(t, row, sign) + addDayHeader(row, sign)) + uR"sql(
        ELSE
            )sql"_s +
                   quoted(addSolarHeader(t, row, sign, solarHeaderMoved()) +
                          addDayHeader(row, sign, dayHeaderMoved())) +
                   uR"sql(
        END IF;)sql"_s;
        };
        sql += u"CREATE FUNCTION "_s + name + uR"sql(_Lines() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    IF TG_OP = ''UPDATE'' AND NOT ()sql"_s +
               quoted(linesMoved()) + uR"sql() THEN
        RETURN NULL;
    END IF;
    IF TG_OP IN (''DELETE'', ''UPDATE'') THEN
        )sql"_s +
               quoted(lineAdded(t, u"OLD"_s, u"-"_s)) + uR"sql(
    END IF;
    IF TG_OP IN (''INSERT'', ''UPDATE'') THEN
        )sql"_s +
               quoted(lineAdded(t, u"NEW"_s, {})) + uR"sql(
    END IF;
    RETURN NULL;
END';
CREATE TRIGGER )sql"_s +
               name + u"_Lines AFTER UPDATE OF Num, Acc_Code, BEDEH, BESTAN ON "_s + t.lines +
               u" FOR EACH ROW EXECUTE FUNCTION "_s + name + uR"sql(_Lines();
CREATE FUNCTION )sql"_s +
               name + uR"sql(_Heads() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    IF TG_OP = ''UPDATE'' AND NOT ()sql"_s +
               quoted(headMoved) + uR"sql() THEN
        RETURN NULL;
    END IF;
    IF TG_OP IN (''DELETE'', ''UPDATE'') THEN
        )sql"_s +
               quoted(addHeader(t, u"OLD"_s, u"-"_s)) + solarPart(u"OLD"_s, u"-"_s) + uR"sql(
    END IF;
    IF TG_OP IN (''INSERT'', ''UPDATE'') THEN
        )sql"_s +
               quoted(addHeader(t, u"NEW"_s, {})) + solarPart(u"NEW"_s, {}) + uR"sql(
    END IF;
    RETURN NULL;
END';
CREATE TRIGGER )sql"_s +
               name + u"_Heads AFTER INSERT OR DELETE OR UPDATE OF "_s + headColumns + u" ON "_s + t.heads +
               u" FOR EACH ROW EXECUTE FUNCTION "_s + name + u"_Heads();\n"_s;
    }
    return sql + u"\n"_s + linesWrittenTriggers();
}

// The whole summary from the lines at once, as the triggers would have left it after inserting them.
void rebuildSummary(engine::Connection& c, const VoucherTables& t)
{
    c.exec(u"INSERT INTO "_s + t.summary + uR"sql( (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, SUM(L.BEDEH), SUM(L.BESTAN)
        FROM )sql"_s +
           t.lines + u" L JOIN "_s + t.heads + uR"sql( H ON H.A_Num = L.Num
        WHERE H.User_Date IS NOT NULL
        GROUP BY L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd)sql"_s);
}

// The day summary from the main vouchers' lines at once.
void rebuildDaySummary(engine::Connection& c)
{
    c.exec(uR"sql(INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''), SUM(L.BEDEH), SUM(L.BESTAN), COUNT(*)
        FROM Sanad L JOIN HeadS H ON H.A_Num = L.Num
        GROUP BY L.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''))sql"_s);
}

// The Solar-month summary from the main vouchers' lines at once.
void rebuildSolarSummary(engine::Connection& c)
{
    c.exec(uR"sql(INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(H.User_FDate, 1, 7), SUM(L.BEDEH), SUM(L.BESTAN)
        FROM Sanad L JOIN HeadS H ON H.A_Num = L.Num
        WHERE H.User_FDate IS NOT NULL
        GROUP BY L.Acc_Code, SUBSTR(H.User_FDate, 1, 7))sql"_s);
}

} // namespace

QString solarSummaryTable()
{
    return u"Taraz_SMonth"_s;
}

QString turnoverSummaryTable(bool mainVouchers)
{
    return mainVouchers ? u"Taraz_Month"_s : u"Taraz_Month2"_s;
}

QString summaryMonth(const QDate& day)
{
    return day.toString(u"yyyy-MM"_s);
}

void registerTurnoverSummary()
{
    // After the voucher tables (50).
    engine::SchemaModule postgres;
    postgres.name = u"turnover-summary-postgres"_s;
    postgres.kind = engine::DatabaseKind::Year;
    postgres.order = 62;
    postgres.sql = summaryTables(false) + postgresTriggers();
    postgres.onlyOn = engine::EngineKind::Postgres;
    engine::schemas().add(postgres);
    engine::SchemaModule sqlite;
    sqlite.name = u"turnover-summary-sqlite"_s;
    sqlite.kind = engine::DatabaseKind::Year;
    sqlite.order = 62;
    sqlite.sql = summaryTables(true);
    sqlite.seed = createSqliteTriggers;
    sqlite.onlyOn = engine::EngineKind::Sqlite;
    engine::schemas().add(sqlite);
    engine::schemas().classifyTables(engine::TableClass::Documents, {u"Taraz_Month"_s, u"Taraz_Month2"_s,
                                                                     u"Taraz_SMonth"_s, u"Taraz_Day"_s});
    for (const VoucherTables& t : kTables)
        engine::schemas().addDerivedTable(t.summary, [t](engine::Connection& c) { rebuildSummary(c, t); });
    engine::schemas().addDerivedTable(u"Taraz_SMonth"_s, rebuildSolarSummary);
    engine::schemas().addDerivedTable(u"Taraz_Day"_s, rebuildDaySummary);
}

} // namespace server::finreports
