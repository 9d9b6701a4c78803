#include "InvoiceTotals.h"

#include "KeptTotals.h"
#include "server/engine/Connection.h"
#include "server/engine/ScalarFunctions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

// The same rule in SQL for PostgreSQL: float8 to numeric keeps 15 significant digits, round(numeric, 3)
// goes half away from zero and div() truncates toward zero. The lines a statement deletes (a temporary
// invoice removed with its hundreds of lines) drop their sub-rows and touch their headers once per
// statement, not six statements a line; SQLite has no statement triggers and keeps a trigger per line.
// Year step 346 wrote the same text.
const char* const kPostgresTotals = R"sql(
CREATE FUNCTION LineGross(qty DOUBLE PRECISION, price BIGINT) RETURNS BIGINT LANGUAGE sql IMMUTABLE AS '
    SELECT CASE WHEN qty IS NULL OR price IS NULL THEN 0
           ELSE (div(round(qty::numeric, 3) * 1000 * price, 10000000) * 10000)::BIGINT END';

CREATE FUNCTION TmpHFactor_Totals() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    SELECT COUNT(*), COALESCE(SUM(Sum_Price), 0), COALESCE(SUM(Takhfif), 0), COALESCE(SUM(K_Profit), 0),
           COALESCE(SUM(K_Tax + K_Duty), 0)
      INTO NEW.Items, NEW.Sum_Price, NEW.Sum_Takhfif, NEW.Sum_Profit, NEW.Sum_Tax
      FROM TmpDFactor WHERE Id = NEW.Id AND K_Kind = ''F'';
    SELECT COALESCE(SUM(CASE WHEN O.OU_Kind = 1 THEN T.OU_Price ELSE 0 END), 0),
           COALESCE(SUM(CASE WHEN O.OU_Kind = 0 THEN T.OU_Price ELSE 0 END), 0)
      INTO NEW.Sum_Afzayandeh, NEW.Sum_Kahandeh
      FROM TmpFOU T JOIN OU O ON O.OU_Id = T.OU_Id WHERE T.H_Id = NEW.Id;
    SELECT COALESCE(SUM(K_Price), 0) INTO NEW.Sum_Karmozd FROM TmpFKarmozd WHERE H_Id = NEW.Id;
    NEW.Tot_Takhfif := NEW.Sum_Takhfif + NEW.Un_Takhfif;
    NEW.Tot_Price := NEW.Sum_Price - NEW.Tot_Takhfif + NEW.Sum_Tax + NEW.Sum_Afzayandeh - NEW.Sum_Kahandeh;
    RETURN NEW;
END';
CREATE TRIGGER TmpHFactor_Totals BEFORE INSERT OR UPDATE ON TmpHFactor
    FOR EACH ROW EXECUTE FUNCTION TmpHFactor_Totals();

CREATE FUNCTION TmpHFactor_Removed() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    DELETE FROM Tmp_Color WHERE TmpHeader_Id = OLD.Id;
    DELETE FROM Tmp_Model WHERE TmpHeader_id = OLD.Id;
    DELETE FROM Tmp_Exp WHERE TmpHeader_id = OLD.Id;
    DELETE FROM Tmp_Serial WHERE TmpHeader_id = OLD.Id;
    DELETE FROM TmpGhabzErsal WHERE TmpHeader_ID = OLD.Id;
    DELETE FROM TmpFOU WHERE H_Id = OLD.Id;
    DELETE FROM TmpFKarmozd WHERE H_Id = OLD.Id;
    RETURN OLD;
END';
CREATE TRIGGER TmpHFactor_Removed AFTER DELETE ON TmpHFactor
    FOR EACH ROW EXECUTE FUNCTION TmpHFactor_Removed();

CREATE FUNCTION TmpDFactor_Gross() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    NEW.Sum_Price := LineGross(NEW.K_Qty1, NEW.Price);
    RETURN NEW;
END';
CREATE TRIGGER TmpDFactor_Gross BEFORE INSERT OR UPDATE ON TmpDFactor
    FOR EACH ROW EXECUTE FUNCTION TmpDFactor_Gross();

CREATE FUNCTION TmpDFactor_Changed() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    IF TG_OP = ''INSERT'' AND EXISTS (SELECT 1 FROM TmpTotalsDeferred WHERE Id = NEW.Id) THEN
        RETURN NEW;
    END IF;
    IF TG_OP = ''UPDATE'' AND OLD.Id <> NEW.Id THEN
        UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.Id;
    END IF;
    UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.Id;
    RETURN NEW;
END';
CREATE TRIGGER TmpDFactor_Changed AFTER INSERT OR UPDATE ON TmpDFactor
    FOR EACH ROW EXECUTE FUNCTION TmpDFactor_Changed();

CREATE FUNCTION TmpDFactor_LinesDel() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    DELETE FROM Tmp_Color WHERE Model_RowId IN
        (SELECT M.AutoId FROM Tmp_Model M WHERE M.TmpDetail_RowId IN (SELECT L.RowID FROM OldLines L));
    DELETE FROM Tmp_Model WHERE TmpDetail_RowId IN (SELECT L.RowID FROM OldLines L);
    DELETE FROM Tmp_Exp WHERE TmpDetail_RowId IN (SELECT L.RowID FROM OldLines L);
    DELETE FROM Tmp_Serial WHERE TmpDetail_RowId IN (SELECT L.RowID FROM OldLines L);
    DELETE FROM TmpGhabzErsal WHERE TmpDetail_RowID IN (SELECT L.RowID FROM OldLines L);
    UPDATE TmpHFactor SET Items = Items WHERE Id IN (SELECT L.Id FROM OldLines L);
    RETURN NULL;
END';
CREATE TRIGGER TmpDFactor_LinesDel AFTER DELETE ON TmpDFactor REFERENCING OLD TABLE AS OldLines
    FOR EACH STATEMENT EXECUTE FUNCTION TmpDFactor_LinesDel();

CREATE FUNCTION TmpHeaderRows_Changed() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    IF TG_OP <> ''INSERT'' THEN
        UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.H_Id;
    END IF;
    IF TG_OP <> ''DELETE'' THEN
        IF TG_OP = ''INSERT'' OR OLD.H_Id <> NEW.H_Id THEN
            UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.H_Id;
        END IF;
        RETURN NEW;
    END IF;
    RETURN OLD;
END';
CREATE TRIGGER TmpFOU_Changed AFTER INSERT OR UPDATE OR DELETE ON TmpFOU
    FOR EACH ROW EXECUTE FUNCTION TmpHeaderRows_Changed();
CREATE TRIGGER TmpFKarmozd_Changed AFTER INSERT OR UPDATE OR DELETE ON TmpFKarmozd
    FOR EACH ROW EXECUTE FUNCTION TmpHeaderRows_Changed();
)sql";

// SQLite: the header's own trigger recomputes everything from its rows (triggers do not fire
// recursively, so its updates end there); the rows' triggers only touch their header. A trigger body
// holds semicolons, so each is one statement of the seed, not of a script.
const char* const kSqliteHeaderSums = R"sql(
    UPDATE TmpHFactor SET (Items, Sum_Price, Sum_Takhfif, Sum_Profit, Sum_Tax) =
        (SELECT COUNT(*), COALESCE(SUM(D.Sum_Price), 0), COALESCE(SUM(D.Takhfif), 0),
                COALESCE(SUM(D.K_Profit), 0), COALESCE(SUM(D.K_Tax + D.K_Duty), 0)
         FROM TmpDFactor D WHERE D.Id = NEW.Id AND D.K_Kind = 'F'),
        (Sum_Afzayandeh, Sum_Kahandeh) =
        (SELECT COALESCE(SUM(CASE WHEN O.OU_Kind = 1 THEN T.OU_Price ELSE 0 END), 0),
                COALESCE(SUM(CASE WHEN O.OU_Kind = 0 THEN T.OU_Price ELSE 0 END), 0)
         FROM TmpFOU T JOIN OU O ON O.OU_Id = T.OU_Id WHERE T.H_Id = NEW.Id),
        Sum_Karmozd = (SELECT COALESCE(SUM(K.K_Price), 0) FROM TmpFKarmozd K WHERE K.H_Id = NEW.Id)
    WHERE Id = NEW.Id;
    UPDATE TmpHFactor SET Tot_Takhfif = Sum_Takhfif + Un_Takhfif,
        Tot_Price = Sum_Price - (Sum_Takhfif + Un_Takhfif) + Sum_Tax + Sum_Afzayandeh - Sum_Kahandeh
    WHERE Id = NEW.Id;
)sql";

const char* const kSqliteLineRemoved = R"sql(
    DELETE FROM Tmp_Color WHERE Model_RowId IN (SELECT AutoId FROM Tmp_Model WHERE TmpDetail_RowId = OLD.RowID);
    DELETE FROM Tmp_Model WHERE TmpDetail_RowId = OLD.RowID;
    DELETE FROM Tmp_Exp WHERE TmpDetail_RowId = OLD.RowID;
    DELETE FROM Tmp_Serial WHERE TmpDetail_RowId = OLD.RowID;
    DELETE FROM TmpGhabzErsal WHERE TmpDetail_RowID = OLD.RowID;
)sql";

const char* const kSqliteHeaderRemoved = R"sql(
    DELETE FROM Tmp_Color WHERE TmpHeader_Id = OLD.Id;
    DELETE FROM Tmp_Model WHERE TmpHeader_id = OLD.Id;
    DELETE FROM Tmp_Exp WHERE TmpHeader_id = OLD.Id;
    DELETE FROM Tmp_Serial WHERE TmpHeader_id = OLD.Id;
    DELETE FROM TmpGhabzErsal WHERE TmpHeader_ID = OLD.Id;
    DELETE FROM TmpFOU WHERE H_Id = OLD.Id;
    DELETE FROM TmpFKarmozd WHERE H_Id = OLD.Id;
)sql";

// A line inserted under a header that defers its totals leaves the header alone (see TotalsOnceAtEnd).
const char* const kNotDeferred = "NOT EXISTS (SELECT 1 FROM TmpTotalsDeferred WHERE Id = NEW.Id)";

const KeptHeader kHeader{u"TmpHFactor"_s, u"Items"_s, u"Id"_s};

void createSqliteTriggers(engine::Connection& c)
{
    QStringList statements = sqliteHeaderTotals(kHeader, QString::fromLatin1(kSqliteHeaderSums));
    statements << sqliteTrigger(u"TmpHFactor_Removed"_s, u"AFTER DELETE ON TmpHFactor"_s,
                                QString::fromLatin1(kSqliteHeaderRemoved));
    statements << sqliteLineGross(u"TmpDFactor"_s, u"RowID"_s, u"K_Qty1"_s, u"Price"_s, u"Sum_Price"_s);
    statements << sqliteTouchingRows(kHeader, u"TmpDFactor"_s, u"Id"_s,
                                     QString::fromLatin1(kSqliteLineRemoved),
                                     QString::fromLatin1(kNotDeferred));
    statements << sqliteTouchingRows(kHeader, u"TmpFOU"_s, u"H_Id"_s);
    statements << sqliteTouchingRows(kHeader, u"TmpFKarmozd"_s, u"H_Id"_s);
    for (const QString& s : std::as_const(statements))
        c.exec(s);
}

} // namespace

qint64 milliQuantity(double quantity)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", quantity);
    // Digits and the position of the decimal point of the 15-digit text, exponent applied.
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    QByteArray digits;
    int point = -1;
    for (; *p && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.')
            point = int(digits.size());
        else if (*p >= '0' && *p <= '9')
            digits.append(*p);
        else
            return 0; // inf or nan: no quantity
    }
    if (point < 0)
        point = int(digits.size());
    if (*p == 'e' || *p == 'E')
        point += std::atoi(p + 1);
    // Whole thousandths, then the next digit decides (half away from zero).
    qint64 milli = 0;
    const int wanted = point + 3;
    for (int i = 0; i < wanted; ++i)
        milli = milli * 10 + (i >= 0 && i < digits.size() ? digits[i] - '0' : 0);
    if (wanted >= 0 && wanted < digits.size() && digits[wanted] >= '5')
        ++milli;
    return negative ? -milli : milli;
}

double keptQuantity(double quantity)
{
    return double(milliQuantity(quantity)) / 1000.0;
}

std::optional<qint64> checkedLineGross(double quantity, qint64 price)
{
    // Past 10^15 thousandths the quantity's digits no longer fit the thousandths' 64 bits.
    if (!std::isfinite(quantity) || std::fabs(quantity) >= 1e15)
        return std::nullopt;
    const __int128 gross = __int128(milliQuantity(quantity)) * price / 10'000'000 * 10'000;
    if (gross > std::numeric_limits<qint64>::max() || gross < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return qint64(gross);
}

qint64 lineGross(double quantity, qint64 price)
{
    // A wrapped gross would be a plausible amount; the statement that asked for it fails instead.
    const std::optional<qint64> gross = checkedLineGross(quantity, price);
    if (!gross)
        throw std::range_error("a line amount beyond 64 bits");
    return *gross;
}

void insertLinesWithTotalsOnce(engine::Connection& db, qint64 headerId, const std::function<void()>& write)
{
    // Its own savepoint: a failing write takes the mark and its lines back with it.
    engine::Transaction tx(db);
    const engine::Params key{{u"Id"_s, headerId}};
    db.exec(uR"sql(INSERT INTO TmpTotalsDeferred (Id) VALUES (:Id))sql"_s, key);
    write();
    db.exec(uR"sql(DELETE FROM TmpTotalsDeferred WHERE Id = :Id)sql"_s, key);
    // The header's own trigger recomputes every total from its rows.
    db.exec(uR"sql(UPDATE TmpHFactor SET Items = Items WHERE Id = :Id)sql"_s, key);
    tx.commit();
}

void removeTmpInvoice(engine::Connection& db, qint64 headerId)
{
    // The header's own trigger removes its sub-rows, additions and commission rows; each line's removes its.
    db.exec(uR"sql(DELETE FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, headerId}});
}

void registerInvoiceTotals()
{
    engine::addScalarFunction({u"LineGross"_s, 2, [](const QVector<QVariant>& args) -> QVariant {
                                   if (args.value(0).isNull() || args.value(1).isNull())
                                       return qlonglong(0);
                                   return qlonglong(
                                       lineGross(args.value(0).toDouble(), args.value(1).toLongLong()));
                               }});
    // After the store's tables (order 72) and the definitions they join (55).
    registerKeptTotals(u"invoices-totals"_s, 73, kPostgresTotals, createSqliteTriggers);
}

} // namespace server::invoices
