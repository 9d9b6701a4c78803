// Prices, taxes, duties, profits and unit values of document lines.

#include "GeneralUnit.h"

#include "FieldValue.h"
#include "ServerCall.h"
#include "TMSQuery.h"
#include "UDM0.h"
#include "UDM1.h"

#include "base/ErrorLog.h"
#include "core/access/LoginState.h"
#include "core/data/ServerErrors.h"
#include "core/ui/Dialogs.h"

#include <QDateTime>
#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The source the routines' log entries name.
const QString kGeneralUnitSource = u"General Unit"_s;

// Serves two paths in UpdateKalaPrices: its own catch block, and the failure callback given to
// RunServerCallWithLog. It only logs; the user sees nothing from here.
void logGeneralUnitFailure(const std::exception& e)
{
    LogError(kGeneralUnitSource, QString::fromUtf8(e.what()));
}

QVariant money(Currency c)
{
    return QVariant::fromValue(c);
}

// Local clock of the machine running the program, as sortable text, e.g. "2024-03-05 14:07:09".
QString now()
{
    return QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

// Shared by the goods and the group calculation. The sql must take one :Code parameter and name
// its columns TaxRate and DutyRate; only the first row is read.
TaxDuty RatesTaxDuty(const QString& sql, const QString& code, Currency discount, Currency unitPrice,
                     double quantity, bool wholeBase)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    q.setParam(u"Code"_s, code);
    q.open();
    // An unknown code carries no rates, as an item without its own taxes does.
    const double taxRate = q.isEmpty() ? 0 : q.fieldByName(u"TaxRate"_s).asFloat();
    const double dutyRate = q.isEmpty() ? 0 : q.fieldByName(u"DutyRate"_s).asFloat();
    return ComputeTaxDuty(taxRate, dutyRate, discount, unitPrice, quantity, wholeBase);
}

// An output of the call, read as money; a call that gave none reads 0.
Currency moneyOutput(const CallOutcome& outcome, const QString& name)
{
    return FieldValue(name, outcome.output(name)).asCurrency();
}

// Asks Usp_KalaRate for the price agreed with a party. An empty account goes as null, and SK_Price
// goes in as 0 and is read back as the answer. Callers can't tell a failure from a missing rate,
// since both come back as 0.
Currency RateFor(const QString& kCode, const QString& partyAccount, const QString& fKind)
{
    // A rate that cannot be read is no rate: the line falls back to the other prices, and nothing is
    // logged (no year connected, a server error).
    if (!FDM1 || !FDM1->MSConnection1)
        return {};
    engine::Params params{{u"K_Code"_s, kCode},
                          {u"AccHesab"_s, partyAccount.isEmpty() ? QVariant() : QVariant(partyAccount)},
                          {u"SK_Price"_s, money(Currency())}};
    // An empty kind is left out of the call altogether rather than sent as empty text. That
    // happens for the draft kinds GetKalaRateByKind does not map.
    if (!fKind.isEmpty())
        params.insert(u"F_Kind"_s, fKind);
    const CallOutcome outcome = RunServerCallWithLog({kGeneralUnitSource, u"Usp_KalaRate;1"_s, params}, {});
    return outcome.failed() ? Currency() : moneyOutput(outcome, u"SK_Price"_s);
}

bool CounterSaleEdition()
{
    return EditionIs(u"TILLERY"_s);
}

} // namespace

// Tax and duty of one line on its amount less the discount, with nothing rounded up. One unit at
// 1,060 with rates 6 and 3 gives 63.6 and 31.8, so 63 and 31. The two are cut separately; a single
// 9 percent would have given 95, not 94.
TaxDuty ComputeTaxDuty(double taxRate, double dutyRate, Currency discount, Currency unitPrice,
                       double quantity, bool wholeBase)
{
    // A zero tax rate ends the calculation for both parts: the duty is 0 too, whatever dutyRate
    // holds.
    if (taxRate == 0)
        return {};
    Currency base = unitPrice.multiplied(quantity, Rounding::HalfEven) - discount;
    // Dropping the fraction before the rates apply can change the result: a base of 16.9 at 6
    // percent gives 1.014, so 1, while the whole base 16 gives 0.96, so 0.
    if (wholeBase)
        base = base.round(0, Rounding::Truncate);
    // The rate is multiplied in before the division by 100, so that digits of the base are not cut
    // off before the rate has counted.
    auto part = [&](double rate) {
        return base.multiplied(rate, Rounding::Truncate)
            .divided(100, Rounding::Truncate)
            .round(0, Rounding::Truncate);
    };
    return {part(taxRate), part(dutyRate)};
}

// Sale amount less cost and both discounts. Two units sold at 1,500 and last bought at 1,200, with
// discounts of 100 and 50, give 3,000 - 2,400 - 150 = 450. The sale amount is rounded to a whole
// number, the cost is not. The result is negative when the line sells below cost.
Currency ComputeLineProfit(Currency lastPurchasePrice, Currency secondDiscount, Currency discount,
                           Currency unitPrice, double quantity)
{
    // Without a known purchase price the cost would count as 0 and the whole sale would show as
    // profit, so the profit is given as 0 instead.
    if (lastPurchasePrice <= Currency())
        return {};
    return unitPrice.multiplied(quantity, Rounding::HalfEven).round(0, Rounding::HalfEven) -
           lastPurchasePrice.multiplied(quantity, Rounding::HalfEven) - (discount + secondDiscount);
}

// Spreads the value of the whole quantity over its units, as a whole amount: 1,000 over 3 gives
// 333.
Currency ComputeUnitValue(Currency value, double quantity)
{
    // Guards the division against a zero quantity. A value of zero or less also goes back
    // undivided.
    if (value <= Currency() || quantity == 0)
        return value;
    return value.divided(quantity, Rounding::Truncate).round(0, Rounding::HalfEven);
}

// Uses the rates of the goods itself. HasTax = 0 turns both rates to 0 inside the query, whatever
// the rate columns still hold. The fraction of the base is kept, unlike in CalcGroupTaxDuty.
TaxDuty CalcKalaTaxDuty(const QString& kCode, Currency discount, Currency unitPrice, double quantity)
{
    return RatesTaxDuty(uR"sql(
        SELECT CASE WHEN HasTax = 0 THEN 0 ELSE TaxRate END AS TaxRate,
        CASE WHEN HasTax = 0 THEN 0 ELSE DutyRate END AS DutyRate
        FROM KalaId WHERE K_Code = :Code)sql"_s,
                        kCode, discount, unitPrice, quantity, false);
}

// The same calculation with the rates of a goods group from KalaS. Here the base is cut to a whole
// amount first, so the result can differ by a unit from CalcKalaTaxDuty at equal rates.
TaxDuty CalcGroupTaxDuty(const QString& ksCode, Currency discount, Currency unitPrice, double quantity)
{
    return RatesTaxDuty(uR"sql(
        SELECT CASE WHEN Ks_HasTax = 0 THEN 0 ELSE Ks_TaxRate END AS TaxRate,
        CASE WHEN Ks_HasTax = 0 THEN 0 ELSE Ks_DutyRate END AS DutyRate
        FROM KalaS WHERE KS_Code = :Code)sql"_s,
                        ksCode, discount, unitPrice, quantity, true);
}

// Fetches the last purchase price as of the given date and leaves the arithmetic to
// ComputeLineProfit. When the server gives no price, moneyOutput reads 0 and the profit is 0.
Currency CalcLineProfit(const QString& kCode, Currency secondDiscount, Currency discount, const QString& date,
                        Currency unitPrice, double quantity)
{
    // A server error goes on to the caller.
    const CallOutcome outcome =
        RunServerCallWithLog({kGeneralUnitSource,
                              u"LastPr_KhAtDate;1"_s,
                              {{u"K_Code"_s, kCode}, {u"T_Code"_s, QVariant()}, {u"AtDate"_s, date}}},
                             {});
    if (outcome.failed())
        throw *outcome.error;
    return ComputeLineProfit(moneyOutput(outcome, u"LastPrice"_s), secondDiscount, discount, unitPrice,
                             quantity);
}

Currency GetKalaRate(const QString& kCode, const QString& partyAccount, Type_Factors kind)
{
    // Indexed directly by the enum value, so the order and number of these texts must match
    // Type_Factors. A change to the enum needs the same change here.
    static const char* const kinds[] = {"fo", "kh", "bfo", "bkh"};
    const QString fKind = CounterSaleEdition() ? u"foR"_s : QLatin1String(kinds[kind]);
    return RateFor(kCode, partyAccount, fKind);
}

// The draft counterpart of GetKalaRate. Sale drafts use "fo" and purchase drafts "kh"; other kinds
// leave fKind empty and RateFor then sends no kind.
Currency GetKalaRateByKind(const QString& kCode, const QString& partyAccount, Type_Draft kind)
{
    QString fKind;
    if (CounterSaleEdition())
        fKind = u"foR"_s;
    else if (kind == SDK_PishFactorForosh || kind == SDK_SefaresheForosh)
        fKind = u"fo"_s;
    else if (kind == SDK_PishFactorKharid || kind == SDK_EstelameKharid)
        fKind = u"kh"_s;
    return RateFor(kCode, partyAccount, fKind);
}

// Price the server works out for this person and goods. On failure the log gets the server's
// message, the user sees outcome.text, and 0 comes back, which SetLinePrices takes as "no price"
// and moves on to its other sources.
Currency GetPriceForGuy(const QString& guyCode, const QString& kCode)
{
    const CallOutcome outcome = RunServerCallWithLog(
        {kGeneralUnitSource,
         u"CalcPriceForGuy;1"_s,
         {{u"GuyCode"_s, guyCode}, {u"KalaCode"_s, kCode}, {u"RetValue"_s, money(Currency())}},
         [](const engine::EngineError&) { return DbOperationErrorText(); }},
        [](const engine::EngineError& e) { LogError(kGeneralUnitSource, e.serverMessage()); });
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return {};
    }
    const Currency price = moneyOutput(outcome, u"RetValue"_s);
    // A negative answer is turned into 0, so callers get either a real price or none.
    return price > Currency() ? price : Currency();
}

// Reads the discount from a server function that returns rows; no row means no discount.
// KalaTakhfif arrives as the raw integer of a Currency, so it goes through fromRaw without
// scaling.
Currency CalcTilleryDiscount(const QString& kCode, Currency unitPrice, double quantity)
{
    engine::ResultSet rows;
    ActiveYearConnection().run(engine::Phase::Open, [&](engine::Connection& c) {
        rows = c.selectFunction(
            u"CalcTilleryTakhfif"_s,
            {{u"K_Code"_s, kCode}, {u"K_UPrice"_s, money(unitPrice)}, {u"K_Qty"_s, quantity}});
    });
    return rows.isEmpty() ? Currency() : Currency::fromRaw(rows.value(0, u"KalaTakhfif"_s).toLongLong());
}

// Value of one unit as of now. The server gets the quantity with three decimals, e.g. 1.23456 as
// 1.235, and answers for the whole quantity; ComputeUnitValue then divides by the quantity as it
// was passed in.
Currency GetKalaUnitValue(const QString& kCode, double quantity)
{
    if (kCode.isEmpty())
        return {};
    // A server error goes on to the caller.
    const CallOutcome outcome = RunServerCallWithLog({kGeneralUnitSource,
                                                      u"usp_SK_Arzesh;1"_s,
                                                      {{u"K_Code"_s, kCode},
                                                       {u"K_Qty"_s, std::round(quantity * 1000) / 1000},
                                                       {u"Fo_Date"_s, now()},
                                                       {u"K_Arzesh"_s, money(Currency())}}},
                                                     {});
    if (outcome.failed())
        throw *outcome.error;
    return ComputeUnitValue(moneyOutput(outcome, u"K_Arzesh"_s), quantity);
}

// Loads what a document line needs to know about one goods in one warehouse. Returns false and
// leaves out untouched when the goods is inactive or has no Inventory row for that warehouse.
bool GetKalaInAnbar(const QString& aCode, const QString& kCode, const QString& partyAccount,
                    Type_Factors kind, KalaInAnbar& out)
{
    TMSQuery q(ActiveYearConnection());
    // Ctrl has three states. For provider kind 'I' it is 1 if either the warehouse or the goods
    // has stock control on, 0 if neither has, and null if the warehouse row is missing. Kind 'E'
    // gives 0, and other kinds give null.
    q.setSqlText(uR"(SELECT K.K_Name1, I.Mojodi, COALESCE(K.K_NuInBox, 0) AS K_NuInBox, K.K_Thickness,
       I.L_P_Kharid, I.L_P_Forosh, K.K_PrKH, K.K_PrFo,
       CASE K.K_ProviderKind WHEN 'I' THEN CASE WHEN A.A_Code IS NULL THEN NULL
            WHEN A.CtrlMojodi = 1 OR K.CtrMojodi = 1 THEN 1 ELSE 0 END WHEN 'E' THEN 0 END AS Ctrl,
       K.Serial_flag, K.Exp_Flag, K.Point_Flag, K.Model_Flag, K.K_HasDimension
FROM Inventory I
    JOIN KalaId K ON K.K_Code = I.K_Code
    LEFT JOIN AnbarId A ON A.A_Code = I.A_Code
WHERE I.A_Code = :A_Code AND I.K_Code = :K_Code AND K.Active = 1)"_s);
    q.setParam(u"A_Code"_s, aCode);
    q.setParam(u"K_Code"_s, kCode);
    q.open();
    if (q.isEmpty())
        return false;
    auto f = [&](const char* name) { return q.fieldByName(QLatin1String(name)); };
    out = {};
    out.name = f("K_Name1").asString();
    out.mojodi = f("Mojodi").asFloat();
    out.nuInBox = f("K_NuInBox").asFloat();
    out.thickness = f("K_Thickness").value();
    // The option picks the source of both displayed prices: "LI" takes the list prices of the
    // goods, anything else the last prices recorded in Inventory.
    const bool listPrices = CoOptions.Fo_DefPriceList == u"LI";
    out.purchasePrice = f(listPrices ? "K_PrKH" : "L_P_Kharid").asCurrency();
    out.salePrice = f(listPrices ? "K_PrFo" : "L_P_Forosh").asCurrency();
    const Currency lastSale = f("L_P_Forosh").asCurrency();
    const Currency lastPurchase = f("L_P_Kharid").asCurrency();
    const Currency rate = partyAccount.isEmpty() ? Currency() : GetKalaRate(kCode, partyAccount, kind);
    // The party's own rate wins. Without one, F_Fo and F_BFO take the last sale price and the
    // other kinds the last purchase price, regardless of the listPrices choice above.
    out.rate = !rate.isZero() ? rate : (kind == F_Fo || kind == F_BFO) ? lastSale : lastPurchase;
    // Kept as a variant so that the null state of Ctrl reaches the caller instead of turning into
    // 0.
    out.ctrl = f("Ctrl").value();
    out.serial = f("Serial_flag").asBoolean();
    out.expiry = f("Exp_Flag").asBoolean();
    out.point = f("Point_Flag").asBoolean();
    out.model = f("Model_Flag").asBoolean();
    out.dimension = f("K_HasDimension").asBoolean();
    return true;
}

// Prices each line in place, first with the person's own price if asked, then by edition, then by
// the default price options. Line.Price is overwritten in every case, with 0 when no source has a
// price.
void SetLinePrices(QVector<PriceLine>& lines, const QString& guyCode, const QString& priceFieldName,
                   bool useGuyPrice)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT K_PrRe AS L_P_Omdeh, K_PrFo AS List_PrFo, K_PrRe AS List_PrRe,
        P_Fo2, P_Fo3, P_Fo4, P_Fo5 FROM KalaId WHERE K_Code = :KCode)sql"_s);
    // Maps the option's price level to a column of the query above. A level not listed here gives
    // an empty name and so a price of 0.
    static const QHash<QString, QString> levels{{u"RE"_s, u"List_PrRe"_s}, {u"FO"_s, u"List_PrFo"_s},
                                                {u"02"_s, u"P_Fo2"_s},     {u"03"_s, u"P_Fo3"_s},
                                                {u"04"_s, u"P_Fo4"_s},     {u"05"_s, u"P_Fo5"_s}};
    for (PriceLine& line : lines) {
        Currency price;
        if (useGuyPrice)
            price = GetPriceForGuy(guyCode, line.K_Code);
        if (price <= Currency()) {
            // One query object serves all lines, so it is closed before the next code is set and
            // it is opened again.
            q.close();
            q.setParam(u"KCode"_s, line.K_Code);
            q.open();
            // A name the list does not carry is the caller's fault and fails here, not silently.
            const Currency named = priceFieldName.isEmpty() || q.isEmpty()
                                       ? Currency()
                                       : q.fieldByName(priceFieldName).asCurrency();
            auto column = [&](const QString& name) {
                return q.isEmpty() ? Currency() : q.fieldByName(name).asCurrency();
            };
            // The edition outranks the price options, which count only when neither edition test
            // matches. The value in named is used by the "VXPOS" branch alone.
            if (CounterSaleEdition()) {
                price = column(u"L_P_Omdeh"_s);
            } else if (EditionIs(u"VXPOS"_s)) {
                price = named;
            } else if (CoOptions.Fo_DefKindKalaPrice == u"LA") {
                // The kind comes from the selection held in FDM1, not from the lines, so it must
                // be set before this runs.
                price = GetKalaRate(line.K_Code, guyCode, FDM1->Selected_Factor_Kind);
            } else if (CoOptions.Fo_DefKindKalaPrice == u"LI") {
                const QString level = levels.value(CoOptions.Fo_DefValueKalaPrice);
                price = level.isEmpty() ? Currency() : column(level);
            } else {
                price = Currency(); // "ZE" and any other source
            }
        }
        line.Price = price;
    }
}

// Reads the old prices, has the server write the new ones, then records history and user activity.
// The old prices must be read first, as they are gone after the write. Returns true only if the
// server reports the change as written.
bool UpdateKalaPrices(const QString& kCode, Currency prKh, Currency prFo, Currency prRe, Currency f2,
                      Currency f3, Currency f4, Currency f5)
{
    // Stays all zero when the goods is not found, and the history would then show zeros as the old
    // prices.
    Currency old[7];
    try {
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(
                SELECT K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5 FROM KalaId
                WHERE K_Code = :K_Code)sql"_s);
        q.setParam(u"K_Code"_s, kCode);
        q.open();
        if (!q.isEmpty()) {
            // This order is also the argument order of SabtePrHistory below; change both together.
            const char* const cols[7] = {"K_PrKH", "K_PrFo", "K_PrRe", "P_Fo2", "P_Fo3", "P_Fo4", "P_Fo5"};
            for (int i = 0; i < 7; ++i)
                old[i] = q.fieldByName(QLatin1String(cols[i])).asCurrency();
        }
    } catch (const std::exception& e) {
        logGeneralUnitFailure(e);
        return false;
    }
    const CallOutcome outcome = RunServerCallWithLog({kGeneralUnitSource,
                                                      u"UpdateKPriceByOne;1"_s,
                                                      {{u"UserCode"_s, CurrentUserCode},
                                                       {u"K_Code"_s, kCode},
                                                       {u"NewPrKh"_s, money(prKh)},
                                                       {u"NewPrFo"_s, money(prFo)},
                                                       {u"NewPrRe"_s, money(prRe)},
                                                       {u"NewPrF2"_s, money(f2)},
                                                       {u"NewPrF3"_s, money(f3)},
                                                       {u"NewPrF4"_s, money(f4)},
                                                       {u"NewPrF5"_s, money(f5)}}},
                                                     logGeneralUnitFailure);
    // A failed call leaves here, with neither history nor activity recorded. A call that ran but
    // returned a negative value goes on: it gets a message and an activity entry, but no history.
    if (outcome.failed())
        return false;
    const bool written = outcome.returnValue() >= 0;
    if (!written)
        ShowInfoMessage(u"وقوع خطا در تغییر قیمت کالا"_s);
    else
        FDM1->SabtePrHistory(kCode, CurrentUserCode, old[0], old[1], old[2], old[3], old[4], old[5], old[6]);
    // The attempt is recorded whether or not the prices changed.
    if (!CurrentUserCode.isEmpty())
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 2,
                                u"اصلاح کالاNewPF="_s + prRe.toString() + u",NewPO="_s + prFo.toString(),
                                kCode);
    return written;
}

// Recomputes and stores tax and duty for the 'F' rows of one temporary invoice, at the current
// rates of each goods. Rows of other kinds keep their values.
void RecalcTmpFactorTax(qint64 id)
{
    TMSQuery lines(ActiveYearConnection());
    lines.setSqlText(uR"sql(
        SELECT RowID, K_Code, Takhfif, Price, K_Qty1 FROM TmpDFactor WHERE Id =
        :Id AND K_Kind = 'F' ORDER BY RowID)sql"_s);
    lines.setParam(u"Id"_s, id);
    lines.open();
    // A second query object, because the first stays open as the cursor of the loop while the
    // updates run.
    TMSQuery update(ActiveYearConnection());
    update.setSqlText(uR"sql(
            UPDATE TmpDFactor SET K_Tax = :Tax, K_Duty = :Duty WHERE Id = :Id
            AND RowID = :RowID)sql"_s);
    for (lines.first(); !lines.eof(); lines.next()) {
        // The line discount counts in whole amounts here.
        const TaxDuty td = CalcKalaTaxDuty(
            lines.fieldByName(u"K_Code"_s).asString(),
            lines.fieldByName(u"Takhfif"_s).asCurrency().round(0, Rounding::HalfEven),
            lines.fieldByName(u"Price"_s).asCurrency(), lines.fieldByName(u"K_Qty1"_s).asFloat());
        update.setParam(u"Tax"_s, money(td.tax));
        update.setParam(u"Duty"_s, money(td.duty));
        update.setParam(u"Id"_s, id);
        update.setParam(u"RowID"_s, lines.fieldByName(u"RowID"_s).asInt64());
        update.execSql();
    }
}

// Profit counterpart of RecalcTmpFactorTax, over the same rows. The discount goes in unrounded
// here and the second discount counts as 0. A server error from CalcLineProfit leaves the loop,
// with the later rows not yet recalculated.
void RecalcTmpFactorProfit(qint64 id)
{
    TMSQuery lines(ActiveYearConnection());
    lines.setSqlText(uR"sql(
        SELECT RowID, K_Code, Takhfif, Price, K_Qty1 FROM TmpDFactor WHERE Id =
        :Id AND K_Kind = 'F' ORDER BY RowID)sql"_s);
    lines.setParam(u"Id"_s, id);
    lines.open();
    TMSQuery update(ActiveYearConnection());
    update.setSqlText(uR"sql(
        UPDATE TmpDFactor SET K_Profit = :Profit WHERE Id = :Id
        AND RowID = :RowID)sql"_s);
    // Taken once, so that all lines are costed as of the same moment.
    const QString at = now();
    for (lines.first(); !lines.eof(); lines.next()) {
        const Currency profit = CalcLineProfit(lines.fieldByName(u"K_Code"_s).asString(), Currency(),
                                               lines.fieldByName(u"Takhfif"_s).asCurrency(), at,
                                               lines.fieldByName(u"Price"_s).asCurrency(),
                                               lines.fieldByName(u"K_Qty1"_s).asFloat());
        update.setParam(u"Profit"_s, money(profit));
        update.setParam(u"Id"_s, id);
        update.setParam(u"RowID"_s, lines.fieldByName(u"RowID"_s).asInt64());
        update.execSql();
    }
}
