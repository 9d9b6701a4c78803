#include "SolarFunctions.h"

#include "base/SolarDate.h"
#include "server/engine/ScalarFunctions.h"
#include "server/engine/SchemaRegistry.h"

#include <QRegularExpression>

#include <mutex>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace server::core
{

namespace
{

// The day count of PostgreSQL's function is that of base/SolarDate: day numbers from Gregorian
// 0001-01-01 = 1, Solar years of 365 days plus the leap years of (8y + 29) mod 33 < 8 before them,
// counted as floor((8(y - 1) + 29) / 33). Its results are compared with the C++ ones day by day in the
// tests.
const char* const kPostgresPDate = R"SQL(
CREATE FUNCTION PDate(value TEXT) RETURNS TEXT LANGUAGE plpgsql IMMUTABLE STRICT AS '
DECLARE
    t TEXT := btrim(value, '' '' || chr(9) || chr(10) || chr(13));
    g DATE;
    k INTEGER;
    y INTEGER;
    n INTEGER;
    m INTEGER;
BEGIN
    IF t = '''' THEN
        RETURN NULL;
    END IF;
    IF t !~ ''^[0-9]{4}-[0-9]{2}-[0-9]{2}([ T][0-9]{2}:[0-9]{2}(:[0-9]{2}([.][0-9]{1,9})?)?)?$'' THEN
        RAISE EXCEPTION ''PDate: % is not a date-time yyyy-mm-dd hh:mm:ss'', quote_literal(value);
    END IF;
    BEGIN
        g := make_date(substr(t, 1, 4)::INTEGER, substr(t, 6, 2)::INTEGER, substr(t, 9, 2)::INTEGER);
    EXCEPTION WHEN others THEN
        RAISE EXCEPTION ''PDate: % is not a date-time yyyy-mm-dd hh:mm:ss'', quote_literal(value);
    END;
    k := (g - DATE ''0001-01-01'') + 1 - %1;
    IF k < 0 THEN
        RETURN NULL;
    END IF;
    y := k * 33 / 12053 + 1;
    WHILE 365 * y + (8 * y + 29) / 33 <= k LOOP
        y := y + 1;
    END LOOP;
    WHILE 365 * (y - 1) + (8 * (y - 1) + 29) / 33 > k LOOP
        y := y - 1;
    END LOOP;
    n := k - (365 * (y - 1) + (8 * (y - 1) + 29) / 33) + 1;
    IF n <= 186 THEN
        m := (n - 1) / 31 + 1;
        n := n - (m - 1) * 31;
    ELSE
        m := (n - 187) / 30 + 7;
        n := n - 186 - (m - 7) * 30;
    END IF;
    RETURN lpad(y::TEXT, 4, ''0'') || ''/'' || lpad(m::TEXT, 2, ''0'') || ''/'' || lpad(n::TEXT, 2, ''0'');
END';
)SQL";

QString trimBlanks(const QString& text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    qsizetype from = 0, to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

[[noreturn]] void notADateTime(const QString& text)
{
    throw std::invalid_argument("PDate: '" + text.toStdString() + "' is not a date-time yyyy-mm-dd hh:mm:ss");
}

} // namespace

QVariant solarDateOfStored(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() != QMetaType::QString)
        notADateTime(value.toString());
    const QString text = trimBlanks(value.toString());
    if (text.isEmpty())
        return {};
    static const QRegularExpression shape(
        uR"(^([0-9]{4})-([0-9]{2})-([0-9]{2})([ T][0-9]{2}:[0-9]{2}(:[0-9]{2}([.][0-9]{1,9})?)?)?$)"_s);
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        notADateTime(value.toString());
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!day.isValid() || day.year() < 1)
        notADateTime(value.toString());
    const QString solar = DateToSolarStr(day);
    return solar.isEmpty() ? QVariant() : QVariant(solar);
}

void registerSolarFunctions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::addScalarFunction(
            {u"PDate"_s, 1, [](const QVector<QVariant>& args) { return solarDateOfStored(args.value(0)); }});
        const QString sql = QString::fromLatin1(kPostgresPDate).arg(kSolarEpochDayNumber);
        for (const engine::DatabaseKind kind : {engine::DatabaseKind::Master, engine::DatabaseKind::Year}) {
            engine::SchemaModule module;
            module.name = u"core-solar"_s;
            module.kind = kind;
            module.order = 5; // before any view or procedure that calls PDate
            module.sql = sql;
            module.onlyOn = engine::EngineKind::Postgres;
            engine::schemas().add(std::move(module));
        }
    });
}

} // namespace server::core
