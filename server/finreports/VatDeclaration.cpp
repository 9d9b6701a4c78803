#include "VatDeclaration.h"

#include "TrialBalance.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/SchemaRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// The declaration reads every item line of a season's invoices: these hold what it sums, so the lines are
// read from the index alone, never row by row from the tables.
const QString kVatLineIndexes = uR"sql(
CREATE INDEX IF NOT EXISTS IX_Vat_D_FO ON D_FO (Id_FO, K_Kind, Sum_FO, Price_Takhfif, Tax, Duty);
CREATE INDEX IF NOT EXISTS IX_Vat_D_BFO ON D_BFO (Id_BFO, K_Kind, Sum_BFO, Price_Takhfif, Tax, Duty);
CREATE INDEX IF NOT EXISTS IX_Vat_D_KH ON D_KH (Id_KH, K_Kind, Sum_KH, Price_Takhfif, Tax, Duty);
CREATE INDEX IF NOT EXISTS IX_Vat_D_BKH ON D_BKH (Id_BKH, K_Kind, Sum_BKH, Price_Takhfif, Tax, Duty);
CREATE INDEX IF NOT EXISTS IX_Vat_D_Tillery ON D_Tillery (Id_R, K_Kind, Sum_Price, Sum_Takhfif, Tax, Duty);
)sql"_s;

// One kind of issued invoice: its header and line tables and their columns. A counter sale names its key
// differently on the header and the lines and keeps its line discount as a total beside a per-unit one.
struct VatInvoiceTables {
    const char* headers;
    const char* lines;
    const char* headerId;
    const char* lineId;
    const char* date;
    const char* gross;
    const char* discount;
};

// The sums of one kind over the range.
struct VatSums {
    Currency taxed, untaxed, tax, duty;
};

VatSums vatSumsOf(engine::Connection& db, const VatInvoiceTables& t, const QString& from, const QString& to,
                  bool onlyTaxedInvoices)
{
    // A line is taxed when it carries tax or duty; its value is what was charged before them. Award lines
    // are outside the payable and count nowhere.
    const QString headers = QString::fromLatin1(t.headers);
    const QString lines = QString::fromLatin1(t.lines);
    const QString headerId = QString::fromLatin1(t.headerId);
    const QString lineId = QString::fromLatin1(t.lineId);
    const QString taxedOnly = onlyTaxedInvoices ? uR"sql(
          AND EXISTS (SELECT 1 FROM %1 X WHERE X.%2 = H.%3 AND X.K_Kind = 'F' AND X.Tax + X.Duty <> 0))sql"_s
                                                      .arg(lines, lineId, headerId)
                                                : QString();
    const QString net = u"D.%1 - D.%2"_s.arg(QString::fromLatin1(t.gross), QString::fromLatin1(t.discount));
    const engine::ResultSet r = db.query(uR"sql(
        SELECT COALESCE(SUM(CASE WHEN D.Tax + D.Duty <> 0 THEN %6 ELSE 0 END), 0),
               COALESCE(SUM(CASE WHEN D.Tax + D.Duty <> 0 THEN 0 ELSE %6 END), 0),
               COALESCE(SUM(D.Tax), 0), COALESCE(SUM(D.Duty), 0)
        FROM %1 H JOIN %2 D ON D.%3 = H.%4
        WHERE H.%5 >= :F AND H.%5 <= :T AND D.K_Kind = 'F')sql"_s.arg(headers, lines, lineId, headerId,
                                                                      QString::fromLatin1(t.date), net) +
                                             taxedOnly,
                                         {{u"F"_s, from}, {u"T"_s, to}});
    const engine::Row& row = r.rows.at(0);
    return {Currency::fromRaw(row[0].toLongLong()), Currency::fromRaw(row[1].toLongLong()),
            Currency::fromRaw(row[2].toLongLong()), Currency::fromRaw(row[3].toLongLong())};
}

VatSums vatNet(const VatSums& issued, const VatSums& returned)
{
    return {issued.taxed - returned.taxed, issued.untaxed - returned.untaxed, issued.tax - returned.tax,
            issued.duty - returned.duty};
}

VatSums vatTotal(const VatSums& a, const VatSums& b)
{
    return {a.taxed + b.taxed, a.untaxed + b.untaxed, a.tax + b.tax, a.duty + b.duty};
}

int Rep_CalcVAT(engine::ProcedureContext& ctx)
{
    const bool onlyTaxed = ctx.param(u"RepKind"_s).toInt() == 1;
    // The invoices carry Solar date texts, which sort as dates.
    const QString from = DateToSolarStr(trialBalanceDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1)));
    const QString to = DateToSolarStr(trialBalanceDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1)));

    constexpr VatInvoiceTables kSales{"H_FO", "D_FO", "Id_FO", "Id_FO", "FO_Date", "Sum_FO", "Price_Takhfif"};
    constexpr VatInvoiceTables kSalesReturns{"H_BFO",    "D_BFO",   "Id_BFO",       "Id_BFO",
                                             "BFO_Date", "Sum_BFO", "Price_Takhfif"};
    constexpr VatInvoiceTables kPurchases{"H_KH",    "D_KH",   "Id_KH",        "Id_KH",
                                          "KH_Date", "Sum_KH", "Price_Takhfif"};
    constexpr VatInvoiceTables kPurchaseReturns{"H_BKH",    "D_BKH",   "Id_BKH",       "Id_BKH",
                                                "BKH_Date", "Sum_BKH", "Price_Takhfif"};
    // Counter sales are sales; their returns are ordinary sales returns.
    constexpr VatInvoiceTables kCounterSales{"H_Tillery", "D_Tillery", "R_ID",       "Id_R",
                                             "R_FDate",   "Sum_Price", "Sum_Takhfif"};
    const VatSums sales = vatNet(vatTotal(vatSumsOf(ctx.db, kSales, from, to, onlyTaxed),
                                          vatSumsOf(ctx.db, kCounterSales, from, to, onlyTaxed)),
                                 vatSumsOf(ctx.db, kSalesReturns, from, to, onlyTaxed));
    const VatSums purchases = vatNet(vatSumsOf(ctx.db, kPurchases, from, to, onlyTaxed),
                                     vatSumsOf(ctx.db, kPurchaseReturns, from, to, onlyTaxed));

    ctx.setOutput(u"PriceFO_BaVat"_s, QVariant::fromValue(sales.taxed));
    ctx.setOutput(u"PriceFO_BiVat"_s, QVariant::fromValue(sales.untaxed));
    ctx.setOutput(u"PriceKh_BaVat"_s, QVariant::fromValue(purchases.taxed));
    ctx.setOutput(u"PriceKh_BiVat"_s, QVariant::fromValue(purchases.untaxed));
    ctx.setOutput(u"Tax_TFO"_s, QVariant::fromValue(sales.tax));
    ctx.setOutput(u"Tax_AFO"_s, QVariant::fromValue(sales.duty));
    ctx.setOutput(u"Tax_TKH"_s, QVariant::fromValue(purchases.tax));
    ctx.setOutput(u"Tax_AKH"_s, QVariant::fromValue(purchases.duty));
    return 0;
}

} // namespace

void registerVatDeclaration()
{
    // After the issued documents' tables (80) and the counter sales' (96).
    engine::schemas().add({u"finreports_vat"_s, engine::DatabaseKind::Year, 98, kVatLineIndexes, {}});
    engine::procedures().add(u"Rep_CalcVAT"_s, Rep_CalcVAT);
}

} // namespace server::finreports
