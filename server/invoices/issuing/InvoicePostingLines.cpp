/*
 * Works out which accounts an invoice posts to and the debit and credit lines of its voucher, for
 * the four invoice kinds. A caller reads the header, amounts and settings, builds a PostingPlan
 * over them, runs checkAccounts before writing, and calls lines once the warehouse note has given
 * the cost. The plan holds references to those structures, so they must outlive it, and a cost set
 * after construction is the one lines posts. Both methods read their rows through the same
 * PostingSource. In line-by-line mode they also share the map of item accounts that checkAccounts
 * fills and lines only looks up.
 */
#include "InvoicePostingLines.h"

#include "server/accounts/AccountPickerLists.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/ProcedureArgs.h"
#include "server/stock/ItemAccounts.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

using accounts::DocumentLink;
using stock::CostBasis;
using stock::LastPrice;
using stock::NoteType;

// Rows stand in the order of InvoiceKind, because kindInfo indexes with the enum's value; moving
// one would make a kind write and post as another. A return names the same tax role and discount
// heading as the document it reverses, since partyDebit already turns the sides: tax credited on a
// sale is debited on a sales return. The two returns have null freight columns and roles.
const KindInfo kKinds[] = {
    {"H_FO",
     "D_FO",
     "Id_FO",
     "NuFO",
     "FO_Date",
     "FO_Time",
     "FO_Desc",
     "Debit_AccCode",
     "Price_FO",
     "Sum_FO",
     "Nu_Havaleh",
     "Pr_Haz_Haml_FO",
     "Acc_Tarafe_H_FO",
     "NuFO",
     true,
     NoteType::Issue,
     stock::GhSale,
     CostBasis::Average,
     LastPrice::Sale,
     DocumentLink::Sale,
     u"فاکتور فروش"_s,
     "Acc_Fo_Kolly",
     "Acc_FO",
     "Acc_Fo_T_Kolly",
     "Acc_FO_Takhfif",
     "Acc_MaliatBarArzeshFO",
     "Acc_Fo_H_Kolly",
     "Acc_Tarafe_H_FO"},
    {"H_KH",
     "D_KH",
     "Id_KH",
     "NuKH",
     "KH_Date",
     "KH_Time",
     "KH_Desc",
     "Credit_AccCode",
     "Price_KH",
     "Sum_KH",
     "Nu_Resid",
     "Pr_Haz_Haml_KH",
     "Acc_Tarafe_H_KH",
     "NuKH",
     false,
     NoteType::Receipt,
     stock::GhPurchase,
     CostBasis::Priced,
     LastPrice::Purchase,
     DocumentLink::Purchase,
     u"فاکتور خريد"_s,
     "Acc_Kh_Kolly",
     "Acc_KH",
     "Acc_Kh_T_Kolly",
     "Acc_KH_Tkhafif",
     "Acc_MaliatBarArzeshKH",
     "Acc_Kh_H_Kolly",
     "Acc_Tarafe_H_KH"},
    {"H_BFO",
     "D_BFO",
     "Id_BFO",
     "NuBFO",
     "BFO_Date",
     "BFO_Time",
     "BFO_Desc",
     "Credit_AccCode",
     "Price_BFO",
     "Sum_BFO",
     "Nu_Resid",
     nullptr,
     nullptr,
     "NuBFO",
     false,
     NoteType::Receipt,
     stock::GhSalesReturn,
     CostBasis::Average,
     LastPrice::None,
     DocumentLink::SaleReturn,
     u"فاکتور برگشت از فروش"_s,
     "Acc_Bfo_Kolly",
     "Acc_BFO",
     "Acc_Bfo_T_Kolly",
     "Acc_FO_Takhfif",
     "Acc_MaliatBarArzeshFO",
     nullptr,
     nullptr},
    {"H_BKH",
     "D_BKH",
     "Id_BKH",
     "NuBKH",
     "BKH_Date",
     "BKH_Time",
     "BKH_Desc",
     "Debit_AccCode",
     "Price_BKH",
     "Sum_BKH",
     "Nu_Havaleh",
     nullptr,
     nullptr,
     "NuBKH",
     true,
     NoteType::Issue,
     stock::GhPurchaseReturn,
     CostBasis::Average,
     LastPrice::None,
     DocumentLink::PurchaseReturn,
     u"فاکتور برگشت از خريد"_s,
     "Acc_Bkh_Kolly",
     "Acc_BKH",
     "Acc_Bkh_T_Kolly",
     "Acc_KH_Tkhafif",
     "Acc_MaliatBarArzeshKH",
     nullptr,
     nullptr},
};

// Under perpetual inventory the purchase role is the inventory.
constexpr const char* kInventorySummary = "Acc_Kh_Kolly";
// The line-by-line counterpart of kInventorySummary: a heading under which each item has its own
// account. kCostOfSales below is one account in both modes.
constexpr const char* kInventoryHeading = "Acc_KH";
constexpr const char* kCostOfSales = "Acc_BahayTamamShodeh";

QString noteLinesTable(const KindInfo& k)
{
    return k.noteType == NoteType::Issue ? u"D_Havaleh"_s : u"D_Resid"_s;
}

// Adds the table's first row to the map, keyed by lower-cased column name to match Settings::role.
// A name already in the map is overwritten, and an empty table adds nothing, so its roles read as
// empty codes.
void readRoles(engine::Connection& db, const QString& table, QHash<QString, QString>& roles)
{
    const engine::ResultSet r = db.query(u"SELECT * FROM %1 ORDER BY R_ID LIMIT 1"_s.arg(table));
    if (r.isEmpty())
        return;
    for (int i = 0; i < r.columns.size(); ++i)
        roles.insert(r.columns[i].toLower(), r.rows[0][i].toString().trimmed());
}

struct ItemLine {
    qint64 rowId = 0;
    bool item = true;
    QString kCode;
    qint64 gross = 0, discount = 0, cost = 0;
};

// Columns are taken by position, so each PostingSource must select RowID, kind, item code, gross,
// discount and cost in that order. For a temporary invoice the cost is 0 until the note lines
// exist.
QVector<ItemLine> readItemLines(engine::Connection& db, const PostingSource& src)
{
    const engine::ResultSet rows = db.query(src.itemLines, src.params);
    QVector<ItemLine> lines;
    for (const engine::Row& r : rows.rows) {
        const bool item = r[1].toString() == u"F";
        // Award lines are outside the payable: only their cost moves.
        lines << ItemLine{r[0].toLongLong(),
                          item,
                          r[2].toString(),
                          item ? r[3].toLongLong() : 0,
                          item ? r[4].toLongLong() : 0,
                          r[5].toLongLong()};
    }
    return lines;
}

} // namespace

const KindInfo& kindInfo(InvoiceKind kind)
{
    // No range check: the value must be one of the four enumerators.
    return kKinds[int(kind)];
}

PostingSource temporarySource(const KindInfo& k, qint64 tmpId)
{
    // The note line is found by RowID, which works because an issued line keeps its temporary
    // RowID. The left join keeps every invoice line before the note is written, with cost 0, so
    // checkAccounts can use the same statement that lines uses later. The table for %1 follows the
    // note type: an issue note for a sale or purchase return, a receipt for the others.
    return {uR"sql(
        SELECT D.RowID, D.K_Kind, D.K_Code, D.Sum_Price, D.Takhfif, COALESCE(N.Arzesh, 0)
        FROM TmpDFactor D LEFT JOIN %1 N ON N.RowID = D.RowID WHERE D.Id = :T ORDER BY D.RowID)sql"_s.arg(
                noteLinesTable(k)),
            uR"sql(
        SELECT DISTINCT O.OU_AccCode FROM TmpFOU T JOIN OU O ON O.OU_Id = T.OU_Id WHERE T.H_Id = :T)sql"_s,
            uR"sql(
        SELECT O.OU_AccCode, O.OU_Kind, T.OU_Price FROM TmpFOU T JOIN OU O ON O.OU_Id = T.OU_Id
        WHERE T.H_Id = :T ORDER BY T.RowID)sql"_s,
            {{u"T"_s, tmpId}}};
}

// Returns nullopt when the invoice has no header row. The fields are read by position, so a column
// added to the SELECT must go at its end or shift the indexes below. freightCounter is not filled
// here; the caller has to set it before checkAccounts whenever there is freight.
std::optional<TmpHeader> readTmpHeader(engine::Connection& db, qint64 tmpId)
{
    const engine::ResultSet r = db.query(uR"sql(
        SELECT Tarikh_faktor, Note, TDesc, ExC_Code, NuMoney, Recive_Name, Trans_Name, Usance, RefNu, RefNote,
            RefShDate, TaxRef, Number_bar, PCode_MarketMan, MarketManDesc, Creator_User, MarketManPrice,
            AccCode_HazFactor, Divided_Kind_Haz_Haml
        FROM TmpHFactor WHERE Id = :T)sql"_s,
                                         {{u"T"_s, tmpId}});
    if (r.isEmpty())
        return std::nullopt;
    const engine::Row& row = r.rows[0];
    TmpHeader h;
    h.date = row[0].toString().trimmed();
    h.note = row[1];
    h.desc = row[2];
    h.expenseCentre = row[3];
    h.moneyVoucher = row[4];
    h.receiveName = row[5];
    h.transName = row[6];
    h.usance = row[7];
    h.refNu = row[8];
    h.refNote = row[9];
    h.refDate = row[10];
    h.taxRef = row[11];
    h.shiper = row[12];
    h.marketMan = row[13];
    h.marketManDesc = row[14];
    h.user = row[15];
    h.marketManPrice = row[16].toLongLong();
    h.freightAccount = row[17].toString().trimmed();
    h.spread = row[18].toInt() == 1;
    return h;
}

// Leaves cost at 0, as no note exists yet. Award lines count in lines and can be bad, but add
// nothing to the money sums.
Amounts readAmounts(engine::Connection& db, qint64 tmpId)
{
    const engine::Params t{{u"T"_s, tmpId}};
    Amounts a;
    // An aggregate without GROUP BY gives one row even for no lines, so rows[0] exists, and
    // COALESCE turns the NULL sums into 0. The quantity test allows three decimals: 1.234 gives
    // 1234 and passes, while 1.2345 gives 1234.5, half a unit from its rounding, and counts as
    // bad. The small tolerance absorbs floating-point noise.
    const engine::Row lines = db.query(uR"sql(
        SELECT COUNT(*),
            COALESCE(SUM(CASE WHEN K_Qty1 <= 0 OR (K_Kind = 'F' AND Price <= 0)
                OR ABS(K_Qty1 * 1000 - ROUND(K_Qty1 * 1000)) > 0.000001 THEN 1 ELSE 0 END), 0),
            COALESCE(SUM(CASE WHEN K_Kind = 'F' THEN Sum_Price ELSE 0 END), 0),
            COALESCE(SUM(CASE WHEN K_Kind = 'F' THEN Takhfif ELSE 0 END), 0),
            COALESCE(SUM(CASE WHEN K_Kind = 'F' THEN K_Tax + K_Duty ELSE 0 END), 0),
            COALESCE(SUM(CASE WHEN K_Kind = 'F' THEN K_Profit ELSE 0 END), 0),
            COALESCE(SUM(CASE WHEN Takhfif < 0 OR K_Tax < 0 OR K_Duty < 0 OR Hazineh < 0
                OR (K_Kind = 'F' AND Takhfif > Sum_Price) THEN 1 ELSE 0 END), 0)
        FROM TmpDFactor WHERE Id = :T)sql"_s,
                                       t)
                                  .rows[0];
    a.lines = lines[0].toLongLong();
    a.badLines = lines[1].toLongLong();
    a.gross = lines[2].toLongLong();
    a.lineDiscount = lines[3].toLongLong();
    a.tax = lines[4].toLongLong();
    a.profit = lines[5].toLongLong();
    a.badAmounts = lines[6].toLongLong();
    // Unlike the sums, this query can come back empty; the invoice discount and freight then stay
    // 0.
    const engine::ResultSet head =
        db.query(uR"sql(SELECT Un_Takhfif, Pr_Haz_Haml FROM TmpHFactor WHERE Id = :T)sql"_s, t);
    if (!head.isEmpty()) {
        a.invoiceDiscount = head.rows[0][0].toLongLong();
        a.freight = head.rows[0][1].toLongLong();
    }
    const engine::Row ou = db.query(uR"sql(
        SELECT COALESCE(SUM(CASE WHEN O.OU_Kind = 1 THEN T.OU_Price ELSE 0 END), 0),
               COALESCE(SUM(CASE WHEN O.OU_Kind = 0 THEN T.OU_Price ELSE 0 END), 0)
        FROM TmpFOU T JOIN OU O ON O.OU_Id = T.OU_Id WHERE T.H_Id = :T)sql"_s,
                                    t)
                               .rows[0];
    a.additions = ou[0].toLongLong();
    a.deductions = ou[1].toLongLong();
    a.commission =
        db.scalar(uR"sql(SELECT COALESCE(SUM(K_Price), 0) FROM TmpFKarmozd WHERE H_Id = :T)sql"_s, t)
            .toLongLong();
    // With gross 1000, line discounts 100, invoice discount 50, tax 85, additions 20 and
    // deductions 5 the payable is 950. Freight, profit and commission stay out: lines posts
    // freight against its own counter account and never through the party.
    a.payable = a.gross - a.lineDiscount - a.invoiceDiscount + a.tax + a.additions - a.deductions;
    // An invoice discount below zero or above what the invoice comes to, and a negative freight, are no
    // invoice's: whatever wrote them, no issued document has a negative total.
    if (a.invoiceDiscount < 0 || a.freight < 0 || a.payable < 0)
        ++a.badAmounts;
    return a;
}

// A missing or null Collaps reads as 0, which means line-by-line posting. AutoHesab is read last,
// so its value wins where both tables have a column of the same name.
Settings readSettings(engine::Connection& db)
{
    Settings s;
    s.summary = db.scalar(uR"sql(SELECT Collaps FROM Options ORDER BY rowID LIMIT 1)sql"_s).toInt() == 1;
    s.perpetual = accounts::accountingKind(db, db.database()) == 0;
    readRoles(db, u"AutoCode"_s, s.roles);
    readRoles(db, u"AutoHesab"_s, s.roles);
    return s;
}

// Lookup only, since lines is const and cannot make accounts. It gives an empty code for an item
// that checkAccounts did not prepare, so that method must have succeeded on this same plan first.
QString PostingPlan::accountOf(const QString& heading, const QString& kCode) const
{
    return itemAccounts.value(heading + u'/' + kCode);
}

// The item's own account under an invoice heading, made on first use (the next child code, the item's
// name); empty when the heading cannot take it.
QString PostingPlan::itemAccount(engine::Connection& db, const QString& heading, const QString& kCode)
{
    const QString key = heading + u'/' + kCode;
    if (const auto it = itemAccounts.constFind(key); it != itemAccounts.cend())
        return *it;
    const QString code = stock::itemAccountUnder(db, heading, kCode);
    // A failure is not stored, so an empty value never enters the map and a later call asks again.
    if (code.isEmpty())
        return {};
    itemAccounts.insert(key, code);
    return code;
}

// Returns the first refusal found, so the order of the tests decides which code the user sees.
// Each test has to keep the same condition as its entry in ask and as the posting in lines: an
// account tested but not asked for is always refused, and one posted but not tested would go into
// the voucher unchecked.
int PostingPlan::checkAccounts(engine::Connection& db)
{
    const bool purchaseSide = kind == InvoiceKind::Purchase || kind == InvoiceKind::PurchaseReturn;
    // Under perpetual inventory the purchase and the purchase return move the inventory at its value;
    // the purchase return's difference to its price lands on the returns account.
    const bool atCost = s.perpetual && purchaseSide;
    const bool inventory = s.perpetual;
    // The accounts below are asked at once, in one statement, and then judged in the order of their
    // refusals. An item's own account made under a heading gives that heading a child, so without the
    // summary they are asked only once the item accounts are made.
    const engine::ResultSet ou = db.query(src.additionAccounts, src.params);
    // Empty until ask has run, so no postable test may come before it.
    QSet<QString> postableCodes;
    const auto ask = [&] {
        QStringList codes;
        if (s.summary) {
            if (!atCost || kind == InvoiceKind::PurchaseReturn)
                codes << s.role(k.grossSummary);
            if (!atCost && a.lineDiscount > 0)
                codes << s.role(k.discountSummary);
            if (inventory)
                codes << s.role(kInventorySummary);
        }
        if (a.invoiceDiscount > 0)
            codes << s.role(k.discountSummary);
        if (a.tax > 0)
            codes << s.role(k.taxRole);
        if (s.perpetual && !purchaseSide)
            codes << s.role(kCostOfSales);
        for (const engine::Row& r : ou.rows)
            codes << r[0].toString().trimmed();
        if (a.freight > 0) {
            if (!(atCost && h.spread))
                codes << s.role(k.freightRole);
            codes << h.freightCounter;
        }
        postableCodes = accounts::postableAccounts(db, codes);
    };
    const auto postableCode = [&](const QString& code) { return postableCodes.contains(code); };
    const auto postable = [&](const char* role) { return postableCode(s.role(role)); };
    if (s.summary) {
        ask();
        if (!atCost || kind == InvoiceKind::PurchaseReturn)
            if (!postable(k.grossSummary))
                return IssueAccountsMissing;
        if (!atCost && a.lineDiscount > 0 && !postable(k.discountSummary))
            return IssueAccountsMissing;
        if (inventory && !postable(kInventorySummary))
            return IssueAccountsMissing;
    } else {
        // Every account an item line posts to, made here, before anything is written. The accounts the
        // items have already are read a heading at a time; only an item's first use makes one.
        const QVector<ItemLine> items = readItemLines(db, src);
        // The headings one line needs an account under. Inventory is listed whatever the line's
        // cost, because the cost is still 0 when this runs ahead of the note; gross and discount
        // are known already and are skipped when zero.
        const auto headingsOf = [&](const ItemLine& l) {
            QStringList headings;
            if (!atCost && l.gross > 0)
                headings << s.role(k.grossHeading);
            if (!atCost && l.discount > 0)
                headings << s.role(k.discountHeading);
            if (inventory)
                headings << s.role(kInventoryHeading);
            if (atCost && kind == InvoiceKind::PurchaseReturn)
                headings << s.role(k.grossHeading);
            return headings;
        };
        QHash<QString, QStringList> wanted; // heading: its items
        // Collects each item once per heading, so an item on three lines is looked up once. Empty
        // headings are passed over here and refused in the loop further down.
        for (const ItemLine& l : items)
            for (const QString& heading : headingsOf(l))
                if (!heading.isEmpty() && !wanted[heading].contains(l.kCode))
                    wanted[heading] << l.kCode;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            const QHash<QString, QString> known = stock::itemAccountsUnder(db, it.key(), it.value());
            for (auto a = known.cbegin(); a != known.cend(); ++a)
                itemAccounts.insert(it.key() + u'/' + a.key(), a.value());
        }
        // Accounts found above come from the map; a missing one is made on the item's first line
        // and reused by its later lines.
        for (const ItemLine& l : items)
            for (const QString& heading : headingsOf(l))
                if (heading.isEmpty() || itemAccount(db, heading, l.kCode).isEmpty())
                    return IssueAccountsMissing;
        ask();
    }
    if (a.invoiceDiscount > 0 && !postable(k.discountSummary))
        return IssueDiscountAccountMissing;
    if (a.tax > 0 && !postable(k.taxRole))
        return IssueAccountsMissing;
    if (s.perpetual && !purchaseSide && !postable(kCostOfSales))
        return IssueAccountsMissing;
    // An addition's or deduction's account that cannot be posted to has no code of its own and
    // answers the general failure.
    for (const engine::Row& r : ou.rows)
        if (!postableCode(r[0].toString().trimmed()))
            return IssueFailed;
    if (a.freight > 0) {
        if (!(atCost && h.spread) && !postable(k.freightRole))
            return IssueFreightAccountMissing;
        if (!postableCode(h.freightCounter))
            return IssueFreightCounterMissing;
    }
    return 0;
}

// Needs a.cost set from the written note. A periodic sale with gross 1000, line discount 100 and
// tax 90 debits the party 990 and the discount 100, and credits sales 1000 and tax 90: 1090 on
// each side.
QVector<accounts::PostingLine> PostingPlan::lines(engine::Connection& db, const QString& party,
                                                  const QString& note) const
{
    QVector<accounts::PostingLine> out;
    // A negative amount goes on the other side; nothing is posted for a zero.
    const auto add = [&](const QString& acc, bool credit, qint64 amount) {
        // Dropping zeros also keeps out lines whose account was never prepared, such as the
        // discount account of an item without a discount.
        if (amount == 0)
            return;
        if (amount < 0) {
            credit = !credit;
            amount = -amount;
        }
        out << accounts::PostingLine{acc, credit, amount, note};
    };
    // The side of the goods' price: credited on a sale and a purchase return.
    const bool grossCredit = k.partyDebit;
    const bool purchaseSide = kind == InvoiceKind::Purchase || kind == InvoiceKind::PurchaseReturn;
    const bool atCost = s.perpetual && purchaseSide;
    const QVector<ItemLine> items = readItemLines(db, src);

    add(party, !k.partyDebit, a.payable);
    if (s.summary) {
        if (!atCost) {
            // The line discount goes opposite the gross, so together they net to the goods' part
            // of the payable.
            add(s.role(k.grossSummary), grossCredit, a.gross);
            add(s.role(k.discountSummary), !grossCredit, a.lineDiscount);
        } else if (kind == InvoiceKind::Purchase) {
            // No discount line here: the voucher balances because the inventory's value is already
            // net of line discounts.
            add(s.role(kInventorySummary), false, a.cost);
        } else {
            add(s.role(kInventorySummary), true, a.cost);
            // Returned goods with gross 500, discount 20 and cost 450 credit inventory 450 and the
            // returns account 30, against 480 on the party. At cost 510 the difference is -30,
            // which add turns into a debit of 30.
            add(s.role(k.grossSummary), true, a.gross - a.lineDiscount - a.cost);
        }
    } else {
        const QString gross = s.role(k.grossHeading);
        const QString discount = s.role(k.discountHeading);
        const QString stock = s.role(kInventoryHeading);
        for (const ItemLine& l : items) {
            if (!atCost) {
                add(accountOf(gross, l.kCode), grossCredit, l.gross);
                add(accountOf(discount, l.kCode), !grossCredit, l.discount);
            } else if (kind == InvoiceKind::Purchase) {
                add(accountOf(stock, l.kCode), false, l.cost);
            } else {
                add(accountOf(stock, l.kCode), true, l.cost);
                add(accountOf(gross, l.kCode), true, l.gross - l.discount - l.cost);
            }
        }
    }
    // The cost of what was sold leaves the inventory, or comes back with a sales return.
    if (s.perpetual && !purchaseSide) {
        const bool sale = kind == InvoiceKind::Sale;
        // A sale debits this and credits inventory; a sales return does the reverse. Line by line,
        // a.cost must equal the sum of the items' costs, or the two sides differ.
        add(s.role(kCostOfSales), !sale, a.cost);
        if (s.summary) {
            add(s.role(kInventorySummary), sale, a.cost);
        } else {
            const QString stock = s.role(kInventoryHeading);
            for (const ItemLine& l : items)
                add(accountOf(stock, l.kCode), sale, l.cost);
        }
    }
    // Posted to the summary discount account in both modes, as an invoice discount belongs to no
    // single item.
    add(s.role(k.discountSummary), !grossCredit, a.invoiceDiscount);
    add(s.role(k.taxRole), grossCredit, a.tax);
    const engine::ResultSet ou = db.query(src.additions, src.params);
    // OU_Kind 1 raises the payable, so it sits on the goods' side; a deduction sits opposite.
    for (const engine::Row& r : ou.rows)
        add(r[0].toString().trimmed(), r[1].toInt() == 1 ? grossCredit : !grossCredit, r[2].toLongLong());
    if (a.freight > 0) {
        // Spread into a perpetual purchase, the freight is already in the inventory's debit.
        if (!(atCost && h.spread))
            add(s.role(k.freightRole), false, a.freight);
        // Credited even when the freight is spread. A perpetual purchase of 1000 with 50 spread
        // freight debits inventory 1050 and credits the party 1000 and this account 50.
        add(h.freightCounter, true, a.freight);
    }
    return out;
}

} // namespace server::invoices
