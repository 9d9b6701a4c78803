/*
 * Builds a party's statement from one read of its voucher lines, ordered by date, voucher number
 * and line. That read feeds the opening and total sums and also the rows, so the figures rest on
 * the same lines. Goods lines of linked invoices are read separately, grouped by invoice number,
 * and placed before the first voucher line that links to them. The finished rows then go through
 * walkPartyStatement together with the opening, which therefore has to be summed first. Document
 * columns are read by position, so the queries, the enum and the lists of kinds must keep one
 * order.
 */
#include "PartyDetailStatement.h"
#include "StatementFamily.h"

#include "LedgerBooks.h"

#include "server/engine/ProcedureArgs.h"
#include "server/parties/PartyBalances.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// The issued invoices whose goods lines a statement shows: the link column, the kind's text, and the
// statement reading that invoice kind's goods lines for the party's linked numbers.
struct InvoiceKind {
    QString link;
    QString text;
    // Holds the marker &Lines, which has to be replaced by a FROM clause before the statement can
    // run.
    QString goodsSql;
};

// A kind's position here is also its offset from FirstDoc and its index in the goods table, so the
// order must stay NuFO, NuKH, NuBFO, NuBKH. Each query must also return its nine columns in the
// same order, with NULL for a missing due date, because the rows are read by index.
const QVector<InvoiceKind>& invoiceKinds()
{
    // Each reads the goods lines of the invoices the party's lines of the range link to: the same lines
    // as the statement's (accounts, range, closing vouchers out), so no other party's invoice comes in.
    static const QVector<InvoiceKind> kinds{
        {u"NuFO"_s, u"فاکتور فروش"_s, uR"sql(
            SELECT H.NuFO AS DocNu, D.RowID, H.FO_Date AS DocDate, H.Usance AS Due, K.K_Name1 AS GoodsName,
                   D.K_Qty1 AS Qty, D.Price_FO AS Price, D.Price_Takhfif AS Discount, H.Note AS DocNote
            FROM D_FO D INNER JOIN H_FO H ON H.Id_FO = D.Id_FO LEFT JOIN KalaId K ON K.K_Code = D.K_Code
            WHERE H.NuFO IN (SELECT L.NuFO FROM &Lines))sql"_s},
        {u"NuKH"_s, u"فاکتور خريد"_s, uR"sql(
            SELECT H.NuKH AS DocNu, D.RowID, H.KH_Date AS DocDate, NULL AS Due, K.K_Name1 AS GoodsName,
                   D.K_Qty1 AS Qty, D.Price_KH AS Price, D.Price_Takhfif AS Discount, H.Note AS DocNote
            FROM D_KH D INNER JOIN H_KH H ON H.Id_KH = D.Id_KH LEFT JOIN KalaId K ON K.K_Code = D.K_Code
            WHERE H.NuKH IN (SELECT L.NuKH FROM &Lines))sql"_s},
        {u"NuBFO"_s, u"برگشت از فروش"_s, uR"sql(
            SELECT H.NuBFO AS DocNu, D.RowID, H.BFO_Date AS DocDate, NULL AS Due, K.K_Name1 AS GoodsName,
                   D.K_Qty1 AS Qty, D.Price_BFO AS Price, D.Price_Takhfif AS Discount, H.Note AS DocNote
            FROM D_BFO D INNER JOIN H_BFO H ON H.Id_BFO = D.Id_BFO LEFT JOIN KalaId K ON K.K_Code = D.K_Code
            WHERE H.NuBFO IN (SELECT L.NuBFO FROM &Lines))sql"_s},
        {u"NuBKH"_s, u"برگشت از خريد"_s, uR"sql(
            SELECT H.NuBKH AS DocNu, D.RowID, H.BKH_Date AS DocDate, NULL AS Due, K.K_Name1 AS GoodsName,
                   D.K_Qty1 AS Qty, D.Price_BKH AS Price, D.Price_Takhfif AS Discount, H.Note AS DocNote
            FROM D_BKH D INNER JOIN H_BKH H ON H.Id_BKH = D.Id_BKH LEFT JOIN KalaId K ON K.K_Code = D.K_Code
            WHERE H.NuBKH IN (SELECT L.NuBKH FROM &Lines))sql"_s},
    };
    return kinds;
}

// The party's lines of the range that link to a document, as a FROM clause (program-made text).
QString linkedLinesClause()
{
    // The voucher header is named H2 because H is already the invoice header in the statements
    // that take this clause.
    return uR"sql(Sanad S CROSS JOIN HeadS H2 INNER JOIN LinkNumber L ON L.LinkId = S.Act_Code
        WHERE H2.A_Num = S.Num AND H2.User_Date >= :From AND H2.User_Date < :ToNext AND )sql"_s +
           parties::partyAccountCondition(parties::PartyAccountChoice::Headings, false) + u" AND "_s +
           parties::withoutClosingVouchers();
}

// Document columns of the lines query, in the order a line's document is chosen.
const QStringList kDocumentColumns{u"NuFO"_s,  u"NuKH"_s,    u"NuBFO"_s, u"NuBKH"_s,    u"NuFoS"_s,
                                   u"NuKhS"_s, u"NuMoney"_s, u"Nucsc"_s, u"NuTillery"_s};

} // namespace

QStringList partyDetailStatementColumns()
{
    // The first 17 columns are filled by partyDetailStatement itself; RID and the three balance
    // columns after it are not in the rows it builds.
    return {u"RowID"_s,       u"ArticleDate"_s, u"ArticleKind"_s, u"NuSanad"_s,       u"ArticleNu"_s,
            u"ArticleName"_s, u"ArticleDesc"_s, u"SarResid"_s,    u"Qty"_s,           u"KPrice"_s,
            u"KTakhfif"_s,    u"LinkID"_s,      u"RefNu"_s,       u"RefNote"_s,       u"RefDate"_s,
            u"Bedeh"_s,       u"Bestan"_s,      u"RID"_s,         u"SignedBalance"_s, u"Mandeh"_s,
            u"Tashkis"_s};
}

QString detailArticleKind(const engine::Row& line, int first, bool debitLine)
{
    // Offsets count from the first document column: 0 to 5 match the texts below, 6 is money, 7 a
    // cheque and 8 retail.
    const auto has = [&line, first](int i) { return line[first + i].toLongLong() != 0; };
    static const QStringList texts{u"فاکتور فروش"_s,   u"فاکتور خريد"_s, u"برگشت از فروش"_s,
                                   u"برگشت از خريد"_s, u"فروش خدمات"_s,  u"خريد خدمات"_s};
    // The lowest offset wins: with NuKH 12 and NuMoney 7 the line is a purchase invoice and the
    // money number is not looked at.
    for (int i = 0; i < texts.size(); ++i)
        if (has(i))
            return texts[i];
    // Money paid to the party is on its debit side, money received from it on its credit side.
    if (has(6))
        return debitLine ? u"پرداخت وجه"_s : u"دريافت وجه"_s;
    if (has(7))
        return u"تغيير وضعيت چک"_s;
    if (has(8))
        return u"خرده فروشي"_s;
    return u"سند حسابداري"_s;
}

PartyDetailStatement partyDetailStatement(engine::Connection& db, const PartyDetailStatementRequest& request)
{
    const QString from = reportDayStart(request.from);
    // The end is exclusive at the start of the next day, so vouchers with a time of day on the
    // last day still count.
    const QString toNext = reportDayStart(request.to.addDays(1));
    // Read up to the later of the two bounds: the opening needs every line before the start even when
    // the start lies after the end.
    const engine::Params p{{u"G_Code"_s, request.party},
                           {u"From"_s, from},
                           {u"ToNext"_s, toNext},
                           {u"ReadTo"_s, std::max(from, toNext)}};
    // The left join keeps lines without a link, and COALESCE turns their missing document numbers
    // into 0, which the code below reads as no document. SQLite keeps the order of tables around
    // CROSS JOIN, so the walk goes from the party's accounts to their lines and then to the
    // vouchers. The selected columns must follow the enum below.
    const QString linesSql = uR"sql(
        SELECT S.ID, H.M_Num, H.User_FDate, S.Type, S.BEDEH, S.BESTAN, S.NOTE, S.Act_Code,
               COALESCE(L.NuFO, 0), COALESCE(L.NuKH, 0), COALESCE(L.NuBFO, 0), COALESCE(L.NuBKH, 0),
               COALESCE(L.NuFO_S, 0), COALESCE(L.NuKH_S, 0), COALESCE(L.NuMoney, 0), COALESCE(L.NuCsc, 0),
               COALESCE(L.NuTillery, 0), L.RefNu, L.RefNote, L.RefShDate,
               CASE WHEN H.User_Date < :From THEN 1 ELSE 0 END AS IsBefore,
               CASE WHEN H.User_Date < :ToNext THEN 1 ELSE 0 END AS UpToEnd
        FROM ()sql"_s + parties::partyAccounts(parties::PartyAccountChoice::Headings, false) +
                             uR"sql() A CROSS JOIN Sanad S CROSS JOIN HeadS H
        LEFT JOIN LinkNumber L ON L.LinkId = S.Act_Code
        WHERE S.Acc_Code = A.Acc_Code AND H.A_Num = S.Num AND H.User_Date < :ReadTo AND )sql"_s +
                             parties::linesInVoucherOrder() + u" AND "_s + parties::withoutClosingVouchers() +
                             uR"sql( ORDER BY H.User_Date, H.M_Num, S.ID)sql"_s;
    const engine::ResultSet read = db.query(linesSql, p);
    // Positions in the select list above. FirstDoc is 8 and nine document numbers follow, so RefNu
    // is 17 and UpToEnd 21; a new column in the query must be added here at the same place.
    enum {
        Id,
        MNum,
        Day,
        Type,
        Debit,
        Credit,
        Note,
        Link,
        FirstDoc,
        RefNu = FirstDoc + 9,
        RefNote,
        RefDate,
        Before,
        UpToEnd
    };

    // The goods lines of the linked invoices, by kind and number, in line order.
    QVector<QHash<qint64, QVector<engine::Row>>> goods(invoiceKinds().size());
    bool anyInRange = false;
    for (const engine::Row& line : read.rows)
        anyInRange = anyInRange || (line[Before].toInt() == 0 && line[UpToEnd].toInt() != 0);
    // With no line inside the range there is nothing to put goods before, so the four invoice
    // queries are skipped.
    if (anyInRange) {
        for (int k = 0; k < invoiceKinds().size(); ++k) {
            QString sql = invoiceKinds()[k].goodsSql;
            sql.replace(u"&Lines"_s, linkedLinesClause());
            engine::ResultSet g = db.query(sql + uR"sql( ORDER BY D.RowID)sql"_s, p);
            for (engine::Row& row : g.rows)
                goods[k][row[0].toLongLong()] << std::move(row);
        }
    }

    PartyDetailStatement statement;
    qint64 openingDebit = 0, openingCredit = 0, totalDebit = 0, totalCredit = 0;
    engine::ResultSet lines;
    // The 17 own columns plus Seq make 18, and each row added below must have exactly that many
    // values.
    lines.columns = partyDetailStatementColumns().mid(0, 17);
    lines.columns << u"Seq"_s;
    qint64 seq = 0;
    // Typed nulls keep quantity and price empty on voucher lines, where 0 would look like a real
    // figure.
    const QVariant noMoney(QMetaType::fromType<qint64>());
    const QVariant noQty(QMetaType::fromType<double>());
    for (const engine::Row& line : read.rows) {
        // The Part's four sums: a debit line's debit, a credit line's credit.
        const bool debitLine = line[Type].toInt() == 0;
        const qint64 d = debitLine ? line[Debit].toLongLong() : 0;
        const qint64 c = debitLine ? 0 : line[Credit].toLongLong();
        // The two flags are tested separately because a line can have both. For a range of day 10
        // to 20, a line of day 5 goes into the opening and the totals but gives no row. With the
        // range reversed, 20 to 10, a line of day 15 goes into the opening only.
        if (line[Before].toInt() != 0) {
            openingDebit += d;
            openingCredit += c;
        }
        if (line[UpToEnd].toInt() != 0) {
            totalDebit += d;
            totalCredit += c;
        }
        if (line[Before].toInt() != 0 || line[UpToEnd].toInt() == 0)
            continue;
        const QString kind = detailArticleKind(line, FirstDoc, debitLine);
        // Takes the first number that is not 0, in the order detailArticleKind uses, so number and
        // text name the same document; 0 means none.
        qint64 number = 0;
        for (int i = 0; i < kDocumentColumns.size() && number == 0; ++i)
            number = line[FirstDoc + i].toLongLong();
        // Set only when goods lines are placed for this very line, and then only a sales invoice
        // can supply a date; otherwise it stays null.
        QVariant due;
        // An invoice's goods lines come once, before the first of its lines.
        for (int k = 0; k < invoiceKinds().size(); ++k) {
            const qint64 invoice = line[FirstDoc + k].toLongLong();
            if (invoice == 0)
                continue;
            const auto it = goods[k].find(invoice);
            // No goods under this number means the invoice has none or they were already placed;
            // either way the later kinds are not tried.
            if (it == goods[k].end())
                break;
            for (engine::Row& g : *it) {
                due = g[3];
                // Debit and credit are 0 so that goods lines leave the running balance alone. The
                // voucher number, link and reference come from the voucher line, the rest from the
                // goods row.
                lines.rows << engine::Row{g[1],        g[2],          invoiceKinds()[k].text,
                                          line[MNum],  invoice,       g[4],
                                          g[8],        g[3],          g[5],
                                          g[6],        g[7],          line[Link],
                                          line[RefNu], line[RefNote], line[RefDate],
                                          qint64(0),   qint64(0),     ++seq};
            }
            // Removing the entry is what makes the goods appear once: if two lines link to invoice
            // 120, the second finds nothing. It must come after the loop, which still reads the
            // entry.
            goods[k].erase(it);
            break;
        }
        lines.rows << engine::Row{line[Id],    line[Day],    kind,        line[MNum],    number,
                                  line[Note],  line[Note],   due,         noQty,         noMoney,
                                  noMoney,     line[Link],   line[RefNu], line[RefNote], line[RefDate],
                                  line[Debit], line[Credit], ++seq};
    }
    statement.opening = {Currency::fromRaw(openingDebit), Currency::fromRaw(openingCredit)};
    statement.totals = {Currency::fromRaw(totalDebit), Currency::fromRaw(totalCredit)};
    // Seq numbers the rows as they were placed, which keeps goods lines ahead of their voucher
    // line where dates and voucher numbers are equal.
    statement.rows =
        walkPartyStatement(std::move(lines), partyDetailStatementColumns(), statement.opening, u"Seq"_s);
    return statement;
}

void registerPartyDetailStatement()
{
    // The opening and totals are passed on beside the rows, so a range without rows still answers
    // its sums.
    engine::procedures().add(u"RepBillGuys3"_s, [](engine::ProcedureContext& ctx) {
        PartyDetailStatementRequest r;
        r.party = engine::args::text(ctx, u"G_Code"_s);
        r.from = reportDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1));
        r.to = reportDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
        PartyDetailStatement s = partyDetailStatement(ctx.db, r);
        answerStatement(ctx, std::move(s.rows), s.opening, s.totals);
        return int(PartyDetailStatementComputed);
    });
}

} // namespace server::finreports
