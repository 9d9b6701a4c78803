/*
 * Installs the database triggers that keep the totals of service invoices under correction.
 * PostgreSQL gets one script of trigger functions, SQLite a list of single statements built by
 * shared helpers. In both, a change to a line touches its header row, and the header's own trigger
 * then sums the lines again.
 */
#include "ServiceTotals.h"

#include "server/engine/Connection.h"
#include "server/invoices/KeptTotals.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

// The gross is set before a line is stored, and the header is touched after, so the sums read the
// finished line. The touch assigns FS_Items to itself just to fire the header trigger. Moving a
// line to another invoice touches both headers. Lines grossing 1,000 and 500 with line discounts
// of 100, tax of 90 and a header discount of 50 give 1,500 - 100 - 50 + 90 = 1,440.
const char* const kPostgresServiceTotals = R"sql(
CREATE FUNCTION TmpH_FS_Totals() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    SELECT COUNT(*), COALESCE(SUM(Ks_SumPrice), 0), COALESCE(SUM(Ks_Takhfif), 0),
           COALESCE(SUM(Ks_Tax + Ks_Duty), 0)
      INTO NEW.FS_Items, NEW.FS_SumPrice, NEW.FS_KTakhfif, NEW.Fs_Sum_Tax
      FROM TmpD_FS WHERE D_FS_Id = NEW.FS_Id;
    NEW.FS_TotPrice := NEW.FS_SumPrice - NEW.FS_KTakhfif - NEW.FS_Takhfif + NEW.Fs_Sum_Tax;
    RETURN NEW;
END';
CREATE TRIGGER TmpH_FS_Totals BEFORE INSERT OR UPDATE ON TmpH_FS
    FOR EACH ROW EXECUTE FUNCTION TmpH_FS_Totals();

CREATE FUNCTION TmpD_FS_Gross() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    NEW.Ks_SumPrice := LineGross(NEW.Ks_Qty, NEW.Ks_Price);
    RETURN NEW;
END';
CREATE TRIGGER TmpD_FS_Gross BEFORE INSERT OR UPDATE ON TmpD_FS
    FOR EACH ROW EXECUTE FUNCTION TmpD_FS_Gross();

CREATE FUNCTION TmpD_FS_Changed() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    IF TG_OP <> ''INSERT'' THEN
        UPDATE TmpH_FS SET FS_Items = FS_Items WHERE FS_Id = OLD.D_FS_Id;
    END IF;
    IF TG_OP <> ''DELETE'' THEN
        IF TG_OP = ''INSERT'' OR OLD.D_FS_Id <> NEW.D_FS_Id THEN
            UPDATE TmpH_FS SET FS_Items = FS_Items WHERE FS_Id = NEW.D_FS_Id;
        END IF;
        RETURN NEW;
    END IF;
    RETURN OLD;
END';
CREATE TRIGGER TmpD_FS_Changed AFTER INSERT OR UPDATE OR DELETE ON TmpD_FS
    FOR EACH ROW EXECUTE FUNCTION TmpD_FS_Changed();
)sql";

// SQLite: the header's trigger recomputes from the lines (triggers do not fire recursively); the lines'
// triggers touch their header. Each trigger is one statement of the seed (its body holds semicolons).
const char* const kSqliteServiceSums = R"sql(
    UPDATE TmpH_FS SET (FS_Items, FS_SumPrice, FS_KTakhfif, Fs_Sum_Tax) =
        (SELECT COUNT(*), COALESCE(SUM(D.Ks_SumPrice), 0), COALESCE(SUM(D.Ks_Takhfif), 0),
                COALESCE(SUM(D.Ks_Tax + D.Ks_Duty), 0)
         FROM TmpD_FS D WHERE D.D_FS_Id = NEW.FS_Id)
    WHERE FS_Id = NEW.FS_Id;
    UPDATE TmpH_FS SET FS_TotPrice = FS_SumPrice - FS_KTakhfif - FS_Takhfif + Fs_Sum_Tax
    WHERE FS_Id = NEW.FS_Id;
)sql";

void createSqliteServiceTriggers(engine::Connection& c)
{
    // The same table, column and key that the PostgreSQL line trigger uses for its touch.
    const KeptHeader header{u"TmpH_FS"_s, u"FS_Items"_s, u"FS_Id"_s};
    // The sums take two updates because the right side of a SET reads the row as it was before
    // that update: the total must be computed after the new sums are stored.
    QStringList statements = sqliteHeaderTotals(header, QString::fromLatin1(kSqliteServiceSums));
    statements << sqliteLineGross(u"TmpD_FS"_s, u"D_FS_RowId"_s, u"Ks_Qty"_s, u"Ks_Price"_s,
                                  u"Ks_SumPrice"_s);
    statements << sqliteTouchingRows(header, u"TmpD_FS"_s, u"D_FS_Id"_s);
    for (const QString& s : std::as_const(statements))
        c.exec(s);
}

} // namespace

// Hands over both engines' forms together; a change to the total's formula has to be made in both.
void registerServiceTotals()
{
    // After the service tables (order 86) and the goods lines' LineGross (73).
    registerKeptTotals(u"service-invoices-totals"_s, 87, kPostgresServiceTotals, createSqliteServiceTriggers);
}

} // namespace server::invoices
