/*
 * Answers one account's turnover by taking the level 4 ledger book for it and adding the money
 * voucher behind each line. ledgerBook supplies the lines, their running balance and the totals; a
 * second query maps line IDs to money vouchers, and the two are joined in memory. The book is
 * local to the call, so its values are moved out rather than copied.
 */
#include "TreasuryTurnover.h"

#include "LedgerBooks.h"

#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// The company's choice of the date account reports go by: true for the line's own date.
bool reportsByLineDate(engine::Connection& db)
{
    // Years ties the current database's name to its company, ignoring case. A NULL option counts
    // as 0, the voucher's date.
    return db.scalar(uR"sql(
            SELECT COALESCE(C.ViewRep_Date_Kind, 0) FROM %1.Co_Options C
            JOIN %1.Years Y ON Y.Co_Id = C.Co_Id WHERE LOWER(Y.Year_DbNAme) = LOWER(:Db))sql"_s.arg(
                         engine::kMasterDb),
                     {{u"Db"_s, db.database()}})
               .toInt() != 0;
}

int usp_RepSpecialAccCode(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    LedgerBookRequest request;
    request.level = 4;
    request.code = engine::args::text(ctx, u"AccCode"_s);
    request.from = reportDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1));
    request.to = reportDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
    const QVariant verify = ctx.param(u"VerifyKind"_s);
    // A missing kind must not become 0, which would select the lines not reconciled.
    request.verifyKind = verify.isNull() ? VerifyAll : verify.toString().trimmed().toInt();
    request.byLineDate = reportsByLineDate(db);
    LedgerBook book = ledgerBook(db, request);

    // The money voucher behind each line of the account, through its document link; the lines along the
    // book index, in posting order (as the book reads them).
    QHash<qint64, QString> money;
    // No date or verify filter is applied, so the map may hold lines outside the book; they are
    // simply never looked up.
    const auto links = db.query(uR"sql(
        SELECT S.ID, L.NuMoney FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
        WHERE S.Acc_Code = :Acc AND L.NuMoney IS NOT NULL
        ORDER BY S.Acc_Code, S.Num)sql"_s,
                                {{u"Acc"_s, request.code}});
    // If a line ID comes more than once, the last row read wins.
    for (const engine::Row& r : links.rows)
        money.insert(r[0].toLongLong(), r[1].toString());

    engine::ResultSet out;
    out.columns = QStringList{u"M_Num"_s, u"NuMoney"_s,   u"A_Num"_s,    u"ShDate"_s, u"Acc_Code"_s,
                              u"Type"_s,  u"S_Bedeh"_s,   u"S_Bestan"_s, u"NOTE"_s,   u"Mandeh"_s,
                              u"Tash"_s,  u"RecVerify"_s, u"SRecID"_s};
    // Maps answer positions to the book's columns by name. A negative index marks a column the
    // book lacks, which is filled with the money voucher.
    QVector<int> from;
    for (const QString& c : out.columns)
        from << book.lines.columnIndex(c);
    const int id = book.lines.columnIndex(u"SRecID"_s);
    out.rows.reserve(book.lines.rowCount());
    // The book's values move into the answer's rows: a year's account is 100,000 of them.
    for (engine::Row& r : book.lines.rows) {
        // Looked up before the loop below, which moves the row's values out, SRecID among them.
        const QVariant moneyVoucher(money.value(r[id].toLongLong(), u"0"_s));
        engine::Row row;
        row.reserve(out.columns.size());
        for (int i = 0; i < out.columns.size(); ++i)
            row << (from[i] >= 0 ? std::move(r[from[i]]) : moneyVoucher);
        out.rows << std::move(row);
    }
    ctx.addResultSet(std::move(out));
    engine::ResultSet totals;
    totals.columns = QStringList{u"M_Bedeh"_s, u"M_Bestan"_s, u"D_Bedeh"_s, u"D_Bestan"_s};
    // Debit and credit stay apart, not netted, and go out as whole ten-thousandths: 12.5 is sent
    // as 125000.
    totals.rows << engine::Row{book.totals.opening.debit.raw(), book.totals.opening.credit.raw(),
                               book.totals.periodDebit.raw(), book.totals.periodCredit.raw()};
    ctx.addResultSet(std::move(totals));
    return 0;
}

} // namespace

void registerTreasuryTurnover()
{
    engine::procedures().add(u"usp_RepSpecialAccCode"_s, usp_RepSpecialAccCode);
}

} // namespace server::finreports
