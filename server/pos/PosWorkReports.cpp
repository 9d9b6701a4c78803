/*
 * Computes the figures and document lists of a day's work. usp_Riview_DaylyWork folds invoices,
 * vouchers and ledger lines into one row of totals; usp_ReviewDWork returns the documents behind
 * such figures as numbered pages, followed by one set of page totals. The public Sql functions
 * only build statement text, whose named values the caller binds. Positions tie the parts
 * together: DailyColumn follows dailyWorkColumns, and one page number has the same meaning in
 * dailyWorkPageDataSets, dailyWorkPageHasTotals and invoiceTotalsSql. Invoices are picked by Solar
 * date text, main vouchers by a span of Gregorian times, so both forms of the day are prepared
 * first.
 */
#include "PosWorkReports.h"

#include "base/SolarDate.h"
#include "server/core/DefaultTemplates.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/services/ServiceLines.h"
#include "server/stock/TradeLines.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <functional>

using namespace Qt::Literals::StringLiterals;

// The templates are defined outside this file at global scope, so these declarations must stay
// outside the namespace. The explicit extern also gives the const pointers external linkage.
extern const char* const kRepBillCashierTemplate;
extern const char* const kReviewDailyWorkTemplate;
extern const char* const kRepPosDailyWorkTemplate;
extern const char* const kRepFoPosKalaTemplate;
extern const char* const kRepPosDetailWorkTemplate;
extern const char* const kRepCashierWorkTemplate;
extern const char* const kReviewDailyWorkDTemplate;

namespace server::pos
{

namespace
{

// A day given as a date, a date-time, ISO text or Solar text; invalid when it is none of them.
QDate dayOf(const QVariant& v)
{
    // An absent day gives an invalid date, and each procedure decides what that means: the summary
    // takes today, the page list refuses.
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().date();
    // Only the first ten characters count, so "2024-03-20 14:05:00" is read as 2024-03-20.
    const QString t = v.toString().trimmed();
    // ISO is tried before Solar; text that is valid as ISO never reaches the Solar check.
    const QDate iso = QDate::fromString(t.left(10), u"yyyy-MM-dd"_s);
    if (iso.isValid())
        return iso;
    return IsValidSolarDate(t.left(10)) ? SolarStrToDate(t.left(10)).date() : QDate();
}

// Turns a NULL amount into 0, so that sums and result rows hold plain integers.
qint64 rawOf(const QVariant& v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

// Each statement sums one kind of document of the day; the sums are cast back to the money column's
// integer, since PostgreSQL answers SUM of a BIGINT as numeric.
const QString kInvoiceSums = uR"sql(
    SELECT CAST(COALESCE(SUM(SumPrice), 0) AS BIGINT), CAST(COALESCE(SUM(SumTakhfif + UnTakhfif), 0) AS BIGINT),
        CAST(COALESCE(SUM(Tot_Ka), 0) AS BIGINT), CAST(COALESCE(SUM(Sum_Tax), 0) AS BIGINT),
        CAST(COALESCE(SUM(Tot_Af), 0) AS BIGINT), CAST(COALESCE(SUM(%2), 0) AS BIGINT)
    FROM %1 WHERE %3 = :Day)sql"_s;

// A sales return is the counter's when its link row names the counter sale it takes back (RefNu).
const QString kSaleReturnSums = uR"sql(
    SELECT CAST(COALESCE(SUM(CASE WHEN COALESCE(TRIM(L.RefNu), '') = '' THEN B.Tot_Price ELSE 0 END), 0) AS BIGINT),
        CAST(COALESCE(SUM(CASE WHEN COALESCE(TRIM(L.RefNu), '') = '' THEN 0 ELSE B.Tot_Price END), 0) AS BIGINT)
    FROM H_BFO B LEFT JOIN LinkNumber L ON L.LinkId = B.IdLinkNumber
    WHERE B.BFO_Date = :Day)sql"_s;

// An aggregate without GROUP BY gives one row even on a day without documents, and COALESCE makes
// its value 0 there.
const QString kPurchaseReturnSums = uR"sql(
    SELECT CAST(COALESCE(SUM(Tot_Price), 0) AS BIGINT) FROM H_BKH WHERE BKH_Date = :Day)sql"_s;

// The column order is the one in which put stores them: RFo, RFoTakh, RFoTax. The discount is the
// line discounts plus the invoice's own.
const QString kCounterSums = uR"sql(
    SELECT CAST(COALESCE(SUM(SumPrice), 0) AS BIGINT), CAST(COALESCE(SUM(SumTakhfif + UnTakhfif), 0) AS BIGINT),
        CAST(COALESCE(SUM(Sum_Tax), 0) AS BIGINT)
    FROM H_Tillery WHERE R_FDate = :Day)sql"_s;

// Money by direction, by whether the voucher is the settlement of counter sales (their V_Nu), and by kind.
const QString kMoneySums = uR"sql(
    SELECT X.T, X.C, X.K, CAST(SUM(X.P) AS BIGINT)
    FROM (SELECT H.Type_Vajh AS T, D.V_kind AS K, D.V_Price AS P,
              CASE WHEN H.Type_Vajh = 0 AND H.Nu_Vajh IN (SELECT V_Nu FROM H_Tillery WHERE V_Nu IS NOT NULL)
                  THEN 1 ELSE 0 END AS C
          FROM H_Vajh H JOIN D_Vajh D ON D.V_Id = H.Id_Vajh
          WHERE H.Tarikh_Vajh >= :From AND H.Tarikh_Vajh < :ToNext) X
    GROUP BY X.T, X.C, X.K)sql"_s;

// Income is what the income heading's accounts were credited, expense what the expense heading's were
// debited, on the main vouchers of the day; a closing voucher moves them the other way and adds nothing.
const QString kIncomeExpenseSums = uR"sql(
    SELECT CAST(COALESCE(SUM(CASE WHEN S.Acc_Code LIKE :Inc || '%' THEN S.BESTAN ELSE 0 END), 0) AS BIGINT),
        CAST(COALESCE(SUM(CASE WHEN S.Acc_Code LIKE :Exp || '%' THEN S.BEDEH ELSE 0 END), 0) AS BIGINT)
    FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
    WHERE H.User_Date >= :From AND H.User_Date < :ToNext)sql"_s;

// These are positions in the result row, so the order must match dailyWorkColumns entry by entry.
// The four Dv...Cash members must also keep the order of the four Dv members, because the summary
// moves from one block to the other by a fixed offset.
enum DailyColumn {
    Fo,
    FoTakh,
    FoKos,
    FoTax,
    FoEza,
    BFo,
    RFo,
    RFoTakh,
    RFoTax,
    BFoCash,
    Kh,
    KhTakh,
    KhKos,
    KhTax,
    KhEza,
    BKh,
    DvNaghd,
    DvModat,
    DvODat,
    DvCredit,
    DvNaghdCash,
    DvModatCash,
    DvODatCash,
    DvCreditCash,
    PvNaghd,
    PvModat,
    PvVosol,
    PvODat,
    Daramad,
    Hazineh,
    FoHaz,
    KhHaz,
    DailyColumnCount
};

// Gives the account code prefix held in a column of the single settings row, or empty text when
// the column is missing or unset. The column name goes into the SQL as it stands, so it must be a
// constant of the code and never user input.
QString headingPrefix(engine::Connection& db, const QString& column)
{
    // LIMIT 0 fetches the column names without a row, so a database lacking the column yields an
    // empty prefix and not an SQL error.
    const QStringList columns = db.query(uR"sql(SELECT * FROM AutoCode LIMIT 0)sql"_s).columns;
    // Case is ignored because PostgreSQL folds unquoted names to lower case.
    if (!columns.contains(column, Qt::CaseInsensitive))
        return {};
    return db.scalar(uR"sql(SELECT %1 FROM AutoCode WHERE R_ID = 1)sql"_s.arg(column)).toString().trimmed();
}

// Answers one row with a value for each DailyColumn. The values start at 0 and each group of
// statements fills its own columns, so a kind of document the day lacks stays 0.
int usp_Riview_DaylyWork(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // A missing or unreadable AtDate is not an error: the summary is then made for the server's
    // current day.
    QDate day = dayOf(ctx.param(u"AtDate"_s));
    if (!day.isValid())
        day = QDate::currentDate();
    // Invoice headers carry their day as Solar text and are matched by equality, so they get this
    // form of the day.
    const engine::Params solar{{u"Day"_s, DateToSolarStr(day)}};
    // Vouchers are picked from midnight up to, but not including, the next midnight. For
    // 2024-03-20 that is 2024-03-20 00:00:00 to 2024-03-21 00:00:00, so a voucher late in the
    // evening is still in.
    const QString from = day.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
    const QString toNext = day.addDays(1).toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
    std::vector<qint64> v(DailyColumnCount, 0);

    // Spreads the first row over the listed columns by position: the first selected value goes to
    // the first column named. The list may not be longer than the statement's select list, and its
    // order must follow it.
    const auto put = [&v](const engine::ResultSet& r, std::initializer_list<int> into) {
        int i = 0;
        for (int column : into)
            v[column] = r.isEmpty() ? 0 : rawOf(r.rows[0][i++]);
    };
    // The discount, Tot_Ka, tax and Tot_Af values follow the price in the statement's order; the
    // freight-cost column differs by table, which is why its name is passed in.
    put(db.query(kInvoiceSums.arg(u"H_FO"_s, u"Pr_Haz_Haml_FO"_s, u"FO_Date"_s), solar),
        {Fo, FoTakh, FoKos, FoTax, FoEza, FoHaz});
    put(db.query(kInvoiceSums.arg(u"H_KH"_s, u"Pr_Haz_Haml_KH"_s, u"KH_Date"_s), solar),
        {Kh, KhTakh, KhKos, KhTax, KhEza, KhHaz});
    // One statement splits the returns: those without a RefNu go to BFo, those with one to
    // BFoCash.
    put(db.query(kSaleReturnSums, solar), {BFo, BFoCash});
    put(db.query(kPurchaseReturnSums, solar), {BKh});
    put(db.query(kCounterSums, solar), {RFo, RFoTakh, RFoTax});

    // The rows come grouped by direction, counter flag and kind, so the loop meets a handful of
    // sums and not the single voucher lines.
    const engine::ResultSet money = db.query(kMoneySums, {{u"From"_s, from}, {u"ToNext"_s, toNext}});
    for (const engine::Row& row : money.rows) {
        // Type_Vajh 1 is a payment; other values are handled as receipts.
        const bool paid = row[0].toInt() == 1;
        const bool counter = row[1].toInt() == 1;
        const QString kind = row[2].toString().trimmed();
        const qint64 amount = rawOf(row[3]);
        // Stays -1 for a kind without a column in its direction. Such an amount is left out of the
        // row.
        int column = -1;
        if (paid) {
            // Payments and receipts name different kinds: 3 exists only among the payments and 4
            // only among the receipts, so one shared table would file amounts wrongly.
            static const QHash<QString, int> kPaid{
                {u"0"_s, PvNaghd}, {u"1"_s, PvModat}, {u"2"_s, PvODat}, {u"3"_s, PvVosol}};
            column = kPaid.value(kind, -1);
        } else {
            static const QHash<QString, int> kReceived{
                {u"0"_s, DvNaghd}, {u"1"_s, DvModat}, {u"2"_s, DvODat}, {u"4"_s, DvCredit}};
            column = kReceived.value(kind, -1);
            // Moves a receipt to the same kind in the counter block. The offset is 20 - 16 = 4, so
            // kind 1 goes from DvModat (17) to DvModatCash (21).
            if (column >= 0 && counter)
                column += DvNaghdCash - DvNaghd;
        }
        // Added and not assigned: kinds that differ only in surrounding blanks are separate groups
        // in SQL but trim to the same column here.
        if (column >= 0)
            v[column] += amount;
    }

    // An empty heading matches no code (codes are digits), so its sum is 0.
    const QString income = headingPrefix(db, u"Acc_Daramad"_s);
    const QString expense = headingPrefix(db, u"Acc_Hazine"_s);
    // The "-" stands in for a missing heading because an empty prefix would turn the condition
    // into LIKE '%', which matches every account.
    put(db.query(kIncomeExpenseSums, {{u"Inc"_s, income.isEmpty() ? u"-"_s : income},
                                      {u"Exp"_s, expense.isEmpty() ? u"-"_s : expense},
                                      {u"From"_s, from},
                                      {u"ToNext"_s, toNext}}),
        {Daramad, Hazineh});

    engine::ResultSet out;
    out.columns = dailyWorkColumns();
    engine::Row row;
    // The values are copied in index order, which is why the enum and the column names have to
    // agree.
    for (qint64 x : v)
        row.push_back(x);
    out.rows.push_back(row);
    ctx.addResultSet(std::move(out));
    return 1;
}

// The day's documents behind the summary, page by page.

// The money pages' lines of the day's vouchers of one direction; a receipt whose number is some counter
// sale's V_Nu is the settlement of counter sales (the summary's rule, whatever day the sale has).
const QString kMoneyLines = uR"sql(
    SELECT H.Nu_Vajh, D.V_kind, TRIM(LA.Acc_Name) AS Line_Name, TRIM(TA.Acc_Name) AS T_Name, H.Note_Vajh,
        D.V_Price, D.Ch_No, D.V_ShDate
    FROM H_Vajh H JOIN D_Vajh D ON D.V_Id = H.Id_Vajh
    LEFT JOIN Accounting_Code LA ON LA.Acc_Code = D.%1
    LEFT JOIN Accounting_Code TA ON TA.Acc_Code = H.Acc_TarafHesab
    WHERE H.Type_Vajh = :Type AND H.Tarikh_Vajh >= :From AND H.Tarikh_Vajh < :ToNext%2
    ORDER BY H.Nu_Vajh, D.V_SysNo)sql"_s;
// Used as it is for page 7 and behind NOT for page 6. The IS NOT NULL matters for the latter: with
// one NULL in the list, NOT IN is never true and the page would come out empty.
const QString kCounterReceipt =
    uR"sql(H.Nu_Vajh IN (SELECT V_Nu FROM H_Tillery WHERE V_Nu IS NOT NULL))sql"_s;

// The lines follow the day of the counter sale they belong to, not a date of their own; PV_ShDate
// is only shown.
const QString kPosMoneyLines = uR"sql(
    SELECT H.R_Nu, P.PV_kind, P.PV_Desc, P.PV_Price, P.PV_Serial, P.PV_ShDate
    FROM Pos_Vajh P JOIN H_Tillery H ON H.R_ID = P.R_Id
    WHERE H.R_FDate = :Day
    ORDER BY H.R_Nu, P.PV_RowID)sql"_s;

// The lines behind the summary's income and expense sums. %1 is the amount column, BESTAN or
// BEDEH, and it keeps that name in the result, so the two heading pages differ in this column. An
// amount on the other side of the account is not shown.
const QString kHeadingLines = uR"sql(
    SELECT H.M_Num, S.Acc_Code, TRIM(A.Acc_Name) AS Acc_Name, S.%1, H.User_FDate AS sh_date, S.NOTE
    FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
    LEFT JOIN Accounting_Code A ON A.Acc_Code = S.Acc_Code
    WHERE S.Acc_Code LIKE :Heading || '%' AND H.User_Date >= :From AND H.User_Date < :ToNext
    ORDER BY H.M_Num, S.ID)sql"_s;

// The totals of an invoice page over the day's headers, in one grouped statement.
const QString kPageTotals = uR"sql(
    SELECT CAST(COALESCE(SUM(%1), 0) AS BIGINT) AS Takhfif, CAST(COALESCE(SUM(%2), 0) AS BIGINT) AS Tax,
        CAST(COALESCE(SUM(%3), 0) AS BIGINT) AS TAf, CAST(COALESCE(SUM(%4), 0) AS BIGINT) AS TKa,
        CAST(COALESCE(SUM(%5), 0) AS BIGINT) AS Hazine
    FROM %6 WHERE %7)sql"_s;

// Builds the totals statement of one page. It is meant for pages where dailyWorkPageHasTotals is
// true; another number would fall to the default and be answered with service invoices. Each
// statement binds :Day and selects five values in the order of the totals columns after Page.
QString invoiceTotalsSql(int page)
{
    // Only the discount given on the invoice as a whole. The summary's figure also adds
    // SumTakhfif, so the two differ once lines have discounts of their own.
    const QString plain = u"UnTakhfif"_s;
    switch (page) {
    case 0:
        return kPageTotals.arg(plain, u"Sum_Tax"_s, u"Tot_Af"_s, u"Tot_Ka"_s, u"Pr_Haz_Haml_FO"_s, u"H_FO"_s,
                               u"FO_Date = :Day"_s);
    case 1:
        return kPageTotals.arg(plain, u"Sum_Tax"_s, u"Tot_Af"_s, u"Tot_Ka"_s, u"0"_s, u"H_Tillery"_s,
                               u"R_FDate = :Day"_s);
    case 2:
        return kPageTotals.arg(plain, u"Sum_Tax"_s, u"Tot_Af"_s, u"Tot_Ka"_s, u"Pr_Haz_Haml_KH"_s, u"H_KH"_s,
                               u"KH_Date = :Day"_s);
    // Both return pages read the same table and differ only in the RefNu test. The LEFT JOIN keeps
    // returns without a link row; their RefNu is NULL, COALESCE makes it empty and they land on
    // page 3.
    case 3:
    case 4:
        return kPageTotals.arg(u"B.UnTakhfif"_s, u"B.Sum_Tax"_s, u"B.Tot_Af"_s, u"B.Tot_Ka"_s, u"0"_s,
                               u"H_BFO B LEFT JOIN LinkNumber L ON L.LinkId = B.IdLinkNumber"_s,
                               page == 3 ? u"B.BFO_Date = :Day AND COALESCE(TRIM(L.RefNu), '') = ''"_s
                                         : u"B.BFO_Date = :Day AND COALESCE(TRIM(L.RefNu), '') <> ''"_s);
    case 5:
        return kPageTotals.arg(plain, u"Sum_Tax"_s, u"Tot_Af"_s, u"Tot_Ka"_s, u"0"_s, u"H_BKH"_s,
                               u"BKH_Date = :Day"_s);
    default:
        // The service invoices of the day only: a total of the whole year under a day's lines would not add
        // up to them.
        return kPageTotals.arg(u"H_FS_Takhfif"_s, u"H_FS_Sum_TAx"_s, u"H_FS_Tot_Af"_s, u"H_FS_Tot_Ka"_s,
                               u"0"_s, u"H_FS"_s,
                               page == 10 ? u"H_FS_Kind = '1' AND H_FS_ShDate = :Day"_s
                                          : u"H_FS_Kind = '0' AND H_FS_ShDate = :Day"_s);
    }
}

// Only the named columns of a result, in that order.
engine::ResultSet project(const engine::ResultSet& in, const QStringList& columns,
                          const std::function<bool(const engine::Row&)>& keep = {})
{
    engine::ResultSet out;
    out.columns = columns;
    // Positions are looked up once, before the rows. A name the input lacks gives a negative
    // position and becomes a null value below, so the output keeps its full set of columns.
    QList<int> at;
    for (const QString& c : columns)
        at << in.columnIndex(c);
    for (const engine::Row& r : in.rows) {
        // An empty keep takes each row. The test sees the input row, so it may use a column that
        // is not projected.
        if (keep && !keep(r))
            continue;
        engine::Row row;
        for (int i : at)
            row.push_back(i < 0 ? QVariant() : r[i]);
        out.rows.push_back(row);
    }
    return out;
}

// A money line's kind code as its text; a code the page does not name stays as it is.
void nameKinds(engine::ResultSet& rows, const QString& column, bool payments)
{
    // The column must exist in the result, since its position is used without a check.
    const int c = rows.columnIndex(column);
    for (engine::Row& r : rows.rows) {
        // Trimmed because the comparison in dailyWorkKindText is exact: "1 " would otherwise find
        // no name.
        const QString code = r[c].toString().trimmed();
        const QString text = dailyWorkKindText(code, payments);
        if (!text.isEmpty())
            r[c] = text;
    }
}

// Adds the pages in page order and the totals last, so a caller reads result set n as page n. The
// order must stay that of dailyWorkPageDataSets.
int usp_ReviewDWork(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // Unlike the summary, this has no fallback to today: without a readable PDate it returns -1
    // and adds no result set.
    const QDate day = dayOf(ctx.param(u"PDate"_s));
    if (!day.isValid())
        return -1;
    const QString solar = DateToSolarStr(day);
    const engine::Params byDay{{u"Day"_s, solar}};
    // The same half-open span of times as in the summary, so a voucher belongs to the same day in
    // both.
    const QString from = day.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
    const QString toNext = day.addDays(1).toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;

    // The six trade pages share this layout; the service pages use their own, without F_Kind and
    // with Tax.
    const QStringList invoiceColumns{u"F_Kind"_s, u"NuFactor"_s, u"T_Name"_s,  u"K_Code"_s,   u"K_Name"_s,
                                     u"Qty"_s,    u"Price"_s,    u"Takhfif"_s, u"PriceKoll"_s};
    // Both ends of the filter are the same Solar day, which limits the lines to that one day.
    const auto trade = [&](stock::TradeKind kind, stock::TradeFilter::Sales sales) {
        stock::TradeFilter f;
        f.fromDate = solar;
        f.toDate = solar;
        f.sales = sales;
        return stock::tradeLines(db, kind, f);
    };
    // Keeps the rows whose F_Kind text equals the given one. The match is exact, so the texts
    // passed in must be those stock::tradeLines writes.
    const auto ofKind = [&invoiceColumns](const engine::ResultSet& rows, const QString& kind) {
        const int c = rows.columnIndex(u"F_Kind"_s);
        return project(rows, invoiceColumns,
                       [c, kind](const engine::Row& r) { return r[c].toString() == kind; });
    };
    using Sales = stock::TradeFilter::Sales;
    // Sized up front because the pages are filled by number and not in one sweep; the highest
    // index written is 13.
    std::vector<engine::ResultSet> pages(kDailyWorkPageCount);
    pages[0] = project(trade(stock::TradeKind::Sale, Sales::Wholesale), invoiceColumns);
    pages[1] = project(trade(stock::TradeKind::Sale, Sales::Counter), invoiceColumns);
    pages[2] = project(trade(stock::TradeKind::Purchase, Sales::Both), invoiceColumns);
    // Read once and split in two by F_Kind, which saves a second run of the same query.
    const engine::ResultSet returns = trade(stock::TradeKind::SaleReturn, Sales::Both);
    pages[3] = ofKind(returns, u"ف.عمده"_s);
    pages[4] = ofKind(returns, u"ف.خرده"_s);
    pages[5] = project(trade(stock::TradeKind::PurchaseReturn, Sales::Both), invoiceColumns);

    // lineAccount is the D_Vajh column that names the account of a line, Dt_Acc for receipts and
    // Se_Acc for payments. The filter is raw SQL added to the WHERE clause, so only constants may
    // go in.
    const auto money = [&](int type, const QString& lineAccount, const QString& filter) {
        engine::ResultSet rows = db.query(kMoneyLines.arg(lineAccount, filter),
                                          {{u"Type"_s, type}, {u"From"_s, from}, {u"ToNext"_s, toNext}});
        nameKinds(rows, u"V_kind"_s, type == 1);
        return rows;
    };
    // Pages 6 and 7 split the day's receipts by one condition and its negation, so a receipt does
    // not show on both.
    pages[6] = money(0, u"Dt_Acc"_s, u" AND NOT "_s + kCounterReceipt);
    pages[7] = money(0, u"Dt_Acc"_s, u" AND "_s + kCounterReceipt);
    pages[8] = db.query(kPosMoneyLines, byDay);
    // The payments flag is set so that kind 3 gets its name on this page too; without it the bare
    // code would stay in the column.
    nameKinds(pages[8], u"PV_kind"_s, true);
    pages[9] = money(1, u"Se_Acc"_s, QString());

    const QStringList serviceColumns{u"NuFactor"_s, u"T_Name"_s,  u"K_Code"_s,    u"K_Name"_s, u"Qty"_s,
                                     u"Price"_s,    u"Takhfif"_s, u"PriceKoll"_s, u"Tax"_s};
    // The two passes differ only in the sales filter and the page they fill: 10 for sales, 11 for
    // purchases.
    for (const bool sales : {true, false}) {
        invoices::ServiceLineFilter f;
        f.sales = sales;
        f.fromDate = solar;
        f.toDate = solar;
        pages[sales ? 10 : 11] = project(invoices::serviceLines(db, f), serviceColumns);
    }

    // An empty heading matches no code (codes are digits).
    const auto heading = [&](const QString& column, const QString& side) {
        // An unset heading gives an empty page with its columns in place, the same rule by which
        // the summary shows 0.
        const QString prefix = headingPrefix(db, column);
        return db.query(
            kHeadingLines.arg(side),
            {{u"Heading"_s, prefix.isEmpty() ? u"-"_s : prefix}, {u"From"_s, from}, {u"ToNext"_s, toNext}});
    };
    pages[12] = heading(u"Acc_Daramad"_s, u"BESTAN"_s);
    pages[13] = heading(u"Acc_Hazine"_s, u"BEDEH"_s);

    // One row for each page that has totals, tagged with the page number. Pages 6 to 9, 12 and 13
    // have no row, so a reader must look the page up by the Page column and not by row position.
    engine::ResultSet totals;
    totals.columns = QStringList{u"Page"_s, u"Takhfif"_s, u"Tax"_s, u"TAf"_s, u"TKa"_s, u"Hazine"_s};
    for (int page = 0; page < kDailyWorkPageCount; ++page) {
        if (!dailyWorkPageHasTotals(page))
            continue;
        // The totals come from the invoice headers and not from adding up the page's lines.
        const engine::ResultSet r = db.query(invoiceTotalsSql(page), byDay);
        engine::Row row{page};
        // The five values follow the select order of kPageTotals, which matches the column names
        // after Page.
        for (int i = 0; i < 5; ++i)
            row.push_back(r.isEmpty() ? qint64(0) : rawOf(r.rows[0][i]));
        totals.rows.push_back(row);
    }
    // The pages are moved out and hold nothing useful afterwards; nothing below reads them.
    for (engine::ResultSet& page : pages)
        ctx.addResultSet(std::move(page));
    ctx.addResultSet(std::move(totals));
    return 1;
}

// The shared WHERE clause of the work statements. The alias is the name each statement gives
// H_Tillery. Both ends of the period are included, so one day is asked for with :From equal to
// :To.
QString workConditions(const WorkSelection& s, const QString& alias)
{
    QString c = uR"sql(%1.R_FDate >= :From AND %1.R_FDate <= :To)sql"_s.arg(alias);
    // Each optional condition brings its own named value, so the caller has to bind :Cash,
    // :Cashier and :Paid according to the same flags of the selection. With no flag set the period
    // alone decides.
    if (s.byStation)
        c += uR"sql( AND %1.Cash_Code = :Cash)sql"_s.arg(alias);
    if (s.byCashier)
        c += uR"sql( AND %1.Cashier_Code = :Cashier)sql"_s.arg(alias);
    if (s.settledFilter)
        c += uR"sql( AND %1.Is_Paid = :Paid)sql"_s.arg(alias);
    return c;
}

} // namespace

// The index is the page number of usp_ReviewDWork. A page added there needs its name at the same
// place here.
const QStringList& dailyWorkPageDataSets()
{
    static const QStringList kNames{u"DW_Forosh"_s,   u"DW_Tillery"_s, u"DW_Kharid"_s,  u"DW_BForosh"_s,
                                    u"DW_BTillery"_s, u"DW_BKharid"_s, u"DW_DVajh"_s,   u"DW_DVajhTillery"_s,
                                    u"DW_PosVajh"_s,  u"DW_PVajh"_s,   u"DW_ForoshS"_s, u"DW_KharidS"_s,
                                    u"DW_Daramad"_s,  u"DW_Hazineh"_s};
    return kNames;
}

// The trade pages 0 to 5 and the service pages 10 and 11 have invoice headers to total; the money
// and heading pages do not. A page listed here must also have a branch in invoiceTotalsSql.
bool dailyWorkPageHasTotals(int page)
{
    return (page >= 0 && page <= 5) || page == 10 || page == 11;
}

// Code 3 is named for payments only. Empty text means no name, which nameKinds takes as the sign
// to leave the code as it is; receipt kind 4, for example, stays "4".
QString dailyWorkKindText(const QString& code, bool payments)
{
    if (code == u"0")
        return u"نقدي"_s;
    if (code == u"1")
        return u"مدتي"_s;
    if (code == u"2")
        return u"عودتي"_s;
    if (code == u"3" && payments)
        return u"وصولي"_s;
    return {};
}

// These are the column names of the summary's single row, in DailyColumn order. Inserting a name
// without its enum member at the same place would shift the values under the wrong headings.
const QStringList& dailyWorkColumns()
{
    static const QStringList kColumns{u"_Fo"_s,
                                      u"_Fo_Takh"_s,
                                      u"_Fo_Kos"_s,
                                      u"_Fo_Tax"_s,
                                      u"_Fo_Eza"_s,
                                      u"_BFo"_s,
                                      u"_RFo"_s,
                                      u"_RFo_Takh"_s,
                                      u"_RFO_Tax"_s,
                                      u"_BFo_Cash"_s,
                                      u"_Kh"_s,
                                      u"_Kh_Takh"_s,
                                      u"_Kh_Kos"_s,
                                      u"_Kh_Tax"_s,
                                      u"_Kh_Eza"_s,
                                      u"_BKh"_s,
                                      u"_DV_Naghd"_s,
                                      u"_DV_Modat"_s,
                                      u"_DV_ODat"_s,
                                      u"_DV_Credit"_s,
                                      u"_DV_Naghd_Cash"_s,
                                      u"_DV_Modat_Cash"_s,
                                      u"_DV_ODat_Cash"_s,
                                      u"_DV_Credit_Cash"_s,
                                      u"_PV_Naghd"_s,
                                      u"_PV_Modat"_s,
                                      u"_PV_Vosol"_s,
                                      u"_PV_ODat"_s,
                                      u"_Daramad"_s,
                                      u"_Hazineh"_s,
                                      u"_Fo_Haz"_s,
                                      u"_Kh_Haz"_s};
    return kColumns;
}

// Tot_Price is what remains to pay: price, tax and Tot_Af less both discounts and Tot_Ka. With
// 1000, 90 and 10 against discounts of 50 and a Tot_Ka of 20 it gives 1100 - 70 = 1030. The LEFT
// JOINs keep a sale whose account, cashier or station is not found, with an empty name.
QString workInvoicesSql(const WorkSelection& s)
{
    return uR"sql(
        SELECT Hr.R_Nu, TRIM(A.Acc_Name) AS Acc_Name, Hr.R_NuOnDAte, Hr.R_FDate, Hr.SumPrice,
            Hr.UnTakhfif + Hr.SumTakhfif AS Tot_Takhfif, Hr.Sum_Tax, Hr.Tot_Af, Hr.Tot_Ka,
            (Hr.SumPrice + Hr.Sum_Tax + Hr.Tot_Af) - (Hr.UnTakhfif + Hr.SumTakhfif + Hr.Tot_Ka) AS Tot_Price,
            Hr.R_ID, Hr.Debit_AccCode, Hr.Cashier_Code, Hr.Cash_Code, Hr.Is_Paid, C.Chr_Name, S.Ch_Name
        FROM H_Tillery Hr
        LEFT JOIN Accounting_Code A ON A.Acc_Code = Hr.Debit_AccCode
        LEFT JOIN Cashier C ON C.Chr_Code = Hr.Cashier_Code
        LEFT JOIN Cash S ON S.Ch_Code = Hr.Cash_Code
        WHERE %1
        ORDER BY Hr.R_FDate, Hr.R_Nu)sql"_s.arg(workConditions(s, u"Hr"_s));
}

// Uses the conditions of workInvoicesSql, so for the same selection and values it totals the same
// sales. It has no Tot_Price, which follows from the other sums. An empty selection gives a count
// of 0 and sums of 0, not NULL.
QString workTotalsSql(const WorkSelection& s)
{
    return uR"sql(
        SELECT COUNT(*) AS _Count, CAST(COALESCE(SUM(H.SumPrice), 0) AS BIGINT) AS SumPrice,
            CAST(COALESCE(SUM(H.UnTakhfif + H.SumTakhfif), 0) AS BIGINT) AS Tot_Takhfif,
            CAST(COALESCE(SUM(H.Sum_Tax), 0) AS BIGINT) AS Sum_Tax,
            CAST(COALESCE(SUM(H.Tot_Af), 0) AS BIGINT) AS Tot_Af,
            CAST(COALESCE(SUM(H.Tot_Ka), 0) AS BIGINT) AS Tot_Ka
        FROM H_Tillery H WHERE %1)sql"_s.arg(workConditions(s, u"H"_s));
}

// One row for each goods line of the selected sales. The inner join leaves out a sale without
// lines, so this list can name fewer sales than workInvoicesSql; an item missing from KalaId still
// shows, without its name.
QString workGoodsSql(const WorkSelection& s)
{
    return uR"sql(
        SELECT Hr.R_Nu, Hr.R_FDate, D.K_Code, K.K_Name1, D.K_Qty1, D.Price_Tillery, D.Sum_Takhfif, D.Sum_Price
        FROM H_Tillery Hr
        JOIN D_Tillery D ON D.Id_R = Hr.R_ID
        LEFT JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE %1
        ORDER BY Hr.R_FDate, Hr.R_Nu, D.RowID)sql"_s.arg(workConditions(s, u"Hr"_s));
}

// Takes no selection: the caller binds one :Cashier and one :Day, the latter in the text form of
// BFO_Date. Rows follow Pos_BVajh, so a return with two rows there is listed twice, each with its
// own PBV_Price.
QString workReturnsSql()
{
    return uR"sql(
        SELECT B.SumTakhfif, B.SumPrice, B.UnTakhfif, B.Sum_Tax, B.BFO_Date AS BFO_ShDate, B.NuBFO,
            P.PBV_Price, P.PBV_Date, TRIM(A.Acc_Name) AS Acc_Name, P.PBV_Cash_Code, B.Tot_Af, B.Tot_Ka,
            B.SumPrice - (B.UnTakhfif + B.SumTakhfif) + B.Sum_Tax + B.Tot_Af - B.Tot_Ka AS Tot_price
        FROM Pos_BVajh P
        JOIN H_BFO B ON B.Id_BFO = P.HBFO_Id
        LEFT JOIN Accounting_Code A ON A.Acc_Code = B.Credit_AccCode
        WHERE P.PBV_Cashier_Code = :Cashier AND B.BFO_Date = :Day
        ORDER BY B.NuBFO, P.PBV_RowID)sql"_s;
}

// Joins and filters as workReturnsSql does and uses the same formula for Tot_price, so a change to
// one has to be made in the other.
QString workReturnTotalsSql()
{
    return uR"sql(
        SELECT COUNT(*) AS _Count, CAST(COALESCE(SUM(B.SumPrice), 0) AS BIGINT) AS SumPrice,
            CAST(COALESCE(SUM(B.Sum_Tax), 0) AS BIGINT) AS Sum_Tax,
            CAST(COALESCE(SUM(B.SumPrice - (B.UnTakhfif + B.SumTakhfif) + B.Sum_Tax + B.Tot_Af - B.Tot_Ka), 0)
                AS BIGINT) AS Tot_price
        FROM Pos_BVajh P JOIN H_BFO B ON B.Id_BFO = P.HBFO_Id
        WHERE P.PBV_Cashier_Code = :Cashier AND B.BFO_Date = :Day)sql"_s;
}

// Must run before the reports are asked for by name. It makes both procedures callable and offers
// the built-in print templates.
void registerPosWorkReports()
{
    engine::procedures().add(u"usp_Riview_DaylyWork"_s, usp_Riview_DaylyWork);
    engine::procedures().add(u"usp_ReviewDWork"_s, usp_ReviewDWork);
    // The names are plain ASCII and are the keys the templates are registered under; the
    // descriptions are Persian text, which is why the loop reads them as UTF-8.
    const struct {
        const char* name;
        const char* description;
        const char* text;
    } templates[] = {
        {"RepBillCashier", "صورتحساب صندوقدار", kRepBillCashierTemplate},
        {"ReviewDailyWork", "خلاصه کارکرد روز", kReviewDailyWorkTemplate},
        {"Rep_PosDailyWork", "گزارش عملكرد صندوق", kRepPosDailyWorkTemplate},
        {"Rep_FoPos_Kala", "گزارش كاركرد همراه با ليست کالاها", kRepFoPosKalaTemplate},
        {"Rep_PosDetailWork", "گزارش كاركرد با جزئيات", kRepPosDetailWorkTemplate},
        {"Rep_cashierWork", "گزارش عملكرد صندوقدار", kRepCashierWorkTemplate},
        {"ReviewDailyWork_d", "جزئيات کارکرد روز", kReviewDailyWorkDTemplate},
    };
    // QByteArray takes the text up to its first zero byte, so a template must be plain text ended
    // by a zero.
    for (const auto& t : templates)
        core::registerDefaultTemplate({QString::fromLatin1(t.name), QString::fromUtf8(t.description),
                                       u"فروشگاه"_s, QByteArray(t.text)});
}

} // namespace server::pos
