#include "AppOptionProcedures.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace renumbering
{

// One kind of issued invoice: its header table and columns, and its number counter.
struct InvoiceKind {
    const char* procedure;
    const char* table;
    const char* number;
    const char* date;
    const char* time;
    bool settled; // sales invoices carry settlement rows keyed by their number
};

const InvoiceKind kKinds[] = {
    {"SortNuKh", "H_KH", "NuKH", "KH_Date", "KH_Time", false},
    {"SortNuFo", "H_FO", "NuFO", "FO_Date", "FO_Time", true},
    {"SortNuBKh", "H_BKH", "NuBKH", "BKH_Date", "BKH_Time", false},
    {"SortNuBFo", "H_BFO", "NuBFO", "BFO_Date", "BFO_Time", false},
};

// Every statement's table and column names come from kKinds, never from the caller.
int renumber(engine::ProcedureContext& ctx, const InvoiceKind& k)
{
    const QString table = QLatin1String(k.table), number = QLatin1String(k.number);
    engine::Connection& db = ctx.db;
    // Two workstations issuing meanwhile would take numbers of the old order: the counter's lock first.
    engine::lockNumber(db, u"Invoice.Number:"_s + number);

    db.exec(uR"sql(DROP TABLE IF EXISTS TmpRenumber)sql"_s);
    db.exec(
        uR"sql(CREATE TEMP TABLE TmpRenumber (OldNu BIGINT NOT NULL PRIMARY KEY, NewNu BIGINT NOT NULL))sql"_s);
    db.exec(uR"sql(
        INSERT INTO TmpRenumber (OldNu, NewNu)
        SELECT %2, ROW_NUMBER() OVER (ORDER BY %3, COALESCE(%4, ''), %2) FROM %1)sql"_s.arg(
        table, number, QLatin1String(k.date), QLatin1String(k.time)));
    db.exec(uR"sql(DELETE FROM TmpRenumber WHERE OldNu = NewNu)sql"_s);
    const int count = db.scalar(uR"sql(SELECT COUNT(*) FROM %1)sql"_s.arg(table)).toInt();

    // The unique number index forbids passing through a number another invoice still holds: every moved
    // number goes through its negative first. No issued invoice, voucher link or settlement has a number
    // below one.
    const auto move = [&db](const QString& t, const QString& column, const QString& from, const QString& to) {
        db.exec(uR"sql(
            UPDATE %1 SET %2 = (SELECT %4 FROM TmpRenumber WHERE %3 = %1.%2)
            WHERE %2 IN (SELECT %3 FROM TmpRenumber))sql"_s.arg(t, column, from, to));
    };
    db.exec(uR"sql(UPDATE TmpRenumber SET NewNu = -NewNu)sql"_s);
    const auto both = [&](const QString& from, const QString& to) {
        move(table, number, from, to);
        move(u"LinkNumber"_s, number, from, to);
        if (k.settled) {
            // The settlement lines refer to their header: the header moves by a copy under the new number.
            db.exec(uR"sql(
                INSERT INTO H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Vajh, Fo_Usance)
                SELECT m.%2, h.Fo_Pure, h.Fo_Vajh, h.Fo_Usance FROM H_Fo_Liqui h
                JOIN TmpRenumber m ON m.%1 = h.Nu_Fo)sql"_s.arg(from, to));
            move(u"D_Fo_Liqui"_s, u"Nu_Fo"_s, from, to);
            db.exec(
                uR"sql(DELETE FROM H_Fo_Liqui WHERE Nu_Fo IN (SELECT %1 FROM TmpRenumber))sql"_s.arg(from));
            move(u"TmpFo_Vajh"_s, u"Nu_Fo"_s, from, to);
        }
    };
    both(u"OldNu"_s, u"NewNu"_s);
    // Now from the negatives to the final numbers.
    db.exec(uR"sql(UPDATE TmpRenumber SET OldNu = NewNu, NewNu = -NewNu)sql"_s);
    both(u"OldNu"_s, u"NewNu"_s);
    db.exec(uR"sql(DROP TABLE TmpRenumber)sql"_s);

    engine::setNumber(db, u"Invoice.Number:"_s + number, count);
    return count;
}

} // namespace renumbering

void registerInvoiceRenumbering()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace renumbering;
        for (const InvoiceKind& k : kKinds)
            engine::procedures().add(QLatin1String(k.procedure),
                                     [&k](engine::ProcedureContext& ctx) { return renumber(ctx, k); });
    });
}

} // namespace server::company
