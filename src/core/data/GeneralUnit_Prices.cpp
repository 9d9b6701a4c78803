// Prices, taxes, duties, profits and unit values of document lines.

#include "GeneralUnit.h"

#include "TMSQuery.h"
#include "TMSStoredProc.h"
#include "UDM0.h"
#include "UDM1.h"

#include "core/access/LoginState.h"
#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/ui/Dialogs.h"

#include <QDateTime>
#include <cmath>
#include <stdexcept>

namespace
{

QVariant money(Currency c)
{
    return QVariant::fromValue(c);
}

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

TaxDuty RatesTaxDuty(const QString& sql, const QString& code, Currency discount, Currency unitPrice,
                     double quantity, bool wholeBase)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    q.setParam(QStringLiteral("Code"), code);
    q.open();
    // An unknown code carries no rates, as an item without its own taxes does.
    const double taxRate = q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("TaxRate")).asFloat();
    const double dutyRate = q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("DutyRate")).asFloat();
    return ComputeTaxDuty(taxRate, dutyRate, discount, unitPrice, quantity, wholeBase);
}

Currency RateFor(const QString& kCode, const QString& partyAccount, const QString& fKind)
{
    try {
        TMSStoredProc sp(ActiveYearConnection());
        sp.setStoredProcName(QStringLiteral("Usp_KalaRate;1"));
        sp.setParam(QStringLiteral("K_Code"), kCode);
        sp.setParam(QStringLiteral("AccHesab"), partyAccount.isEmpty() ? QVariant() : QVariant(partyAccount));
        sp.setParam(QStringLiteral("SK_Price"), money(Currency()));
        if (!fKind.isEmpty())
            sp.setParam(QStringLiteral("F_Kind"), fKind);
        sp.execProc();
        return sp.paramByName(QStringLiteral("SK_Price")).asCurrency();
    } catch (const std::exception&) {
        // A rate that cannot be read is no rate: the line falls back to the other prices.
        return {};
    }
}

bool CounterSaleEdition()
{
    return EditionIs(QStringLiteral("TILLERY"));
}

} // namespace

TaxDuty ComputeTaxDuty(double taxRate, double dutyRate, Currency discount, Currency unitPrice,
                       double quantity, bool wholeBase)
{
    if (taxRate == 0)
        return {};
    Currency base = unitPrice.multiplied(quantity, Rounding::HalfEven) - discount;
    if (wholeBase)
        base = base.round(0, Rounding::Truncate);
    auto part = [&](double rate) {
        return base.multiplied(rate, Rounding::Truncate)
            .divided(100, Rounding::Truncate)
            .round(0, Rounding::Truncate);
    };
    return {part(taxRate), part(dutyRate)};
}

Currency ComputeLineProfit(Currency lastPurchasePrice, Currency secondDiscount, Currency discount,
                           Currency unitPrice, double quantity)
{
    if (lastPurchasePrice <= Currency())
        return {};
    return unitPrice.multiplied(quantity, Rounding::HalfEven).round(0, Rounding::HalfEven) -
           lastPurchasePrice.multiplied(quantity, Rounding::HalfEven) - (discount + secondDiscount);
}

Currency ComputeUnitValue(Currency value, double quantity)
{
    if (value <= Currency() || quantity == 0)
        return value;
    return value.divided(quantity, Rounding::Truncate).round(0, Rounding::HalfEven);
}

TaxDuty CalcKalaTaxDuty(const QString& kCode, Currency discount, Currency unitPrice, double quantity)
{
    return RatesTaxDuty(QStringLiteral("SELECT CASE WHEN HasTax = 0 THEN 0 ELSE TaxRate END AS TaxRate, "
                                       "CASE WHEN HasTax = 0 THEN 0 ELSE DutyRate END AS DutyRate "
                                       "FROM KalaId WHERE K_Code = :Code"),
                        kCode, discount, unitPrice, quantity, false);
}

TaxDuty CalcGroupTaxDuty(const QString& ksCode, Currency discount, Currency unitPrice, double quantity)
{
    return RatesTaxDuty(
        QStringLiteral("SELECT CASE WHEN Ks_HasTax = 0 THEN 0 ELSE Ks_TaxRate END AS TaxRate, "
                       "CASE WHEN Ks_HasTax = 0 THEN 0 ELSE Ks_DutyRate END AS DutyRate "
                       "FROM KalaS WHERE KS_Code = :Code"),
        ksCode, discount, unitPrice, quantity, true);
}

Currency CalcLineProfit(const QString& kCode, Currency secondDiscount, Currency discount, const QString& date,
                        Currency unitPrice, double quantity)
{
    TMSStoredProc sp(ActiveYearConnection());
    sp.setStoredProcName(QStringLiteral("LastPr_KhAtDate;1"));
    sp.setParam(QStringLiteral("K_Code"), kCode);
    sp.setParam(QStringLiteral("T_Code"), QVariant());
    sp.setParam(QStringLiteral("AtDate"), date);
    sp.execProc();
    return ComputeLineProfit(sp.paramByName(QStringLiteral("LastPrice")).asCurrency(), secondDiscount,
                             discount, unitPrice, quantity);
}

Currency GetKalaRate(const QString& kCode, const QString& partyAccount, Type_Factors kind)
{
    static const char* const kinds[] = {"fo", "kh", "bfo", "bkh"};
    const QString fKind = CounterSaleEdition() ? QStringLiteral("foR") : QLatin1String(kinds[kind]);
    return RateFor(kCode, partyAccount, fKind);
}

Currency GetKalaRateByKind(const QString& kCode, const QString& partyAccount, Type_Draft kind)
{
    QString fKind;
    if (CounterSaleEdition())
        fKind = QStringLiteral("foR");
    else if (kind == SDK_PishFactorForosh || kind == SDK_SefaresheForosh)
        fKind = QStringLiteral("fo");
    else if (kind == SDK_PishFactorKharid || kind == SDK_EstelameKharid)
        fKind = QStringLiteral("kh");
    return RateFor(kCode, partyAccount, fKind);
}

Currency GetPriceForGuy(const QString& guyCode, const QString& kCode)
{
    try {
        TMSStoredProc sp(ActiveYearConnection());
        sp.setStoredProcName(QStringLiteral("CalcPriceForGuy;1"));
        sp.setParam(QStringLiteral("GuyCode"), guyCode);
        sp.setParam(QStringLiteral("KalaCode"), kCode);
        sp.setParam(QStringLiteral("RetValue"), money(Currency()));
        sp.execProc();
        const Currency price = sp.paramByName(QStringLiteral("RetValue")).asCurrency();
        return price > Currency() ? price : Currency();
    } catch (const engine::EngineError& e) {
        LogError(QStringLiteral("General Unit"), e.serverMessage());
        ShowInfoMessage(DbOperationErrorText());
        return {};
    }
}

Currency CalcTilleryDiscount(const QString& kCode, Currency unitPrice, double quantity)
{
    engine::ResultSet rows;
    ActiveYearConnection().run(engine::Phase::Open, [&](engine::Connection& c) {
        rows = c.selectFunction(QStringLiteral("CalcTilleryTakhfif"),
                                {{QStringLiteral("K_Code"), kCode},
                                 {QStringLiteral("K_UPrice"), money(unitPrice)},
                                 {QStringLiteral("K_Qty"), quantity}});
    });
    return rows.isEmpty() ? Currency()
                          : Currency::fromRaw(rows.value(0, QStringLiteral("KalaTakhfif")).toLongLong());
}

Currency GetKalaUnitValue(const QString& kCode, double quantity)
{
    if (kCode.isEmpty())
        return {};
    TMSStoredProc sp(ActiveYearConnection());
    sp.setStoredProcName(QStringLiteral("usp_SK_Arzesh;1"));
    sp.setParam(QStringLiteral("K_Code"), kCode);
    sp.setParam(QStringLiteral("K_Qty"), std::round(quantity * 1000) / 1000);
    sp.setParam(QStringLiteral("Fo_Date"), now());
    sp.setParam(QStringLiteral("K_Arzesh"), money(Currency()));
    sp.execProc();
    return ComputeUnitValue(sp.paramByName(QStringLiteral("K_Arzesh")).asCurrency(), quantity);
}

bool GetKalaInAnbar(const QString& aCode, const QString& kCode, const QString& partyAccount,
                    Type_Factors kind, KalaInAnbar& out)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(
        QStringLiteral(R"(SELECT K.K_Name1, I.Mojodi, COALESCE(K.K_NuInBox, 0) AS K_NuInBox, K.K_Thickness,
       I.L_P_Kharid, I.L_P_Forosh, K.K_PrKH, K.K_PrFo,
       CASE K.K_ProviderKind WHEN 'I' THEN CASE WHEN A.A_Code IS NULL THEN NULL
            WHEN A.CtrlMojodi = 1 OR K.CtrMojodi = 1 THEN 1 ELSE 0 END WHEN 'E' THEN 0 END AS Ctrl,
       K.Serial_flag, K.Exp_Flag, K.Point_Flag, K.Model_Flag, K.K_HasDimension
FROM Inventory I
    JOIN KalaId K ON K.K_Code = I.K_Code
    LEFT JOIN AnbarId A ON A.A_Code = I.A_Code
WHERE I.A_Code = :A_Code AND I.K_Code = :K_Code AND K.Active = 1)"));
    q.setParam(QStringLiteral("A_Code"), aCode);
    q.setParam(QStringLiteral("K_Code"), kCode);
    q.open();
    if (q.isEmpty())
        return false;
    auto f = [&](const char* name) { return q.fieldByName(QLatin1String(name)); };
    out = {};
    out.name = f("K_Name1").asString();
    out.mojodi = f("Mojodi").asFloat();
    out.nuInBox = f("K_NuInBox").asFloat();
    out.thickness = f("K_Thickness").value();
    const bool listPrices = CoOptions.Fo_DefPriceList == u"LI";
    out.purchasePrice = f(listPrices ? "K_PrKH" : "L_P_Kharid").asCurrency();
    out.salePrice = f(listPrices ? "K_PrFo" : "L_P_Forosh").asCurrency();
    const Currency lastSale = f("L_P_Forosh").asCurrency();
    const Currency lastPurchase = f("L_P_Kharid").asCurrency();
    const Currency rate = partyAccount.isEmpty() ? Currency() : GetKalaRate(kCode, partyAccount, kind);
    out.rate = !rate.isZero() ? rate : (kind == F_Fo || kind == F_BFO) ? lastSale : lastPurchase;
    out.ctrl = f("Ctrl").value();
    out.serial = f("Serial_flag").asBoolean();
    out.expiry = f("Exp_Flag").asBoolean();
    out.point = f("Point_Flag").asBoolean();
    out.model = f("Model_Flag").asBoolean();
    out.dimension = f("K_HasDimension").asBoolean();
    return true;
}

void SetLinePrices(QVector<PriceLine>& lines, const QString& guyCode, const QString& priceFieldName,
                   bool useGuyPrice)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(QStringLiteral("SELECT K_PrRe AS L_P_Omdeh, K_PrFo AS List_PrFo, K_PrRe AS List_PrRe, "
                                "P_Fo2, P_Fo3, P_Fo4, P_Fo5 FROM KalaId WHERE K_Code = :KCode"));
    static const QHash<QString, QString> levels{{QStringLiteral("RE"), QStringLiteral("List_PrRe")},
                                                {QStringLiteral("FO"), QStringLiteral("List_PrFo")},
                                                {QStringLiteral("02"), QStringLiteral("P_Fo2")},
                                                {QStringLiteral("03"), QStringLiteral("P_Fo3")},
                                                {QStringLiteral("04"), QStringLiteral("P_Fo4")},
                                                {QStringLiteral("05"), QStringLiteral("P_Fo5")}};
    for (PriceLine& line : lines) {
        Currency price;
        if (useGuyPrice)
            price = GetPriceForGuy(guyCode, line.K_Code);
        if (price <= Currency()) {
            q.close();
            q.setParam(QStringLiteral("KCode"), line.K_Code);
            q.open();
            // A name the list does not carry is the caller's fault and fails here, not silently.
            const Currency named = priceFieldName.isEmpty() || q.isEmpty()
                                       ? Currency()
                                       : q.fieldByName(priceFieldName).asCurrency();
            auto column = [&](const QString& name) {
                return q.isEmpty() ? Currency() : q.fieldByName(name).asCurrency();
            };
            if (CounterSaleEdition()) {
                price = column(QStringLiteral("L_P_Omdeh"));
            } else if (EditionIs(QStringLiteral("VXPOS"))) {
                price = named;
            } else if (CoOptions.Fo_DefKindKalaPrice == u"LA") {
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

bool UpdateKalaPrices(const QString& kCode, Currency prKh, Currency prFo, Currency prRe, Currency f2,
                      Currency f3, Currency f4, Currency f5)
{
    try {
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(QStringLiteral(
            "SELECT K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5 FROM KalaId WHERE K_Code = :K_Code"));
        q.setParam(QStringLiteral("K_Code"), kCode);
        q.open();
        Currency old[7];
        if (!q.isEmpty()) {
            const char* const cols[7] = {"K_PrKH", "K_PrFo", "K_PrRe", "P_Fo2", "P_Fo3", "P_Fo4", "P_Fo5"};
            for (int i = 0; i < 7; ++i)
                old[i] = q.fieldByName(QLatin1String(cols[i])).asCurrency();
        }
        TMSStoredProc sp(ActiveYearConnection());
        sp.setStoredProcName(QStringLiteral("UpdateKPriceByOne;1"));
        sp.setParam(QStringLiteral("UserCode"), CurrentUserCode);
        sp.setParam(QStringLiteral("K_Code"), kCode);
        sp.setParam(QStringLiteral("NewPrKh"), money(prKh));
        sp.setParam(QStringLiteral("NewPrFo"), money(prFo));
        sp.setParam(QStringLiteral("NewPrRe"), money(prRe));
        sp.setParam(QStringLiteral("NewPrF2"), money(f2));
        sp.setParam(QStringLiteral("NewPrF3"), money(f3));
        sp.setParam(QStringLiteral("NewPrF4"), money(f4));
        sp.setParam(QStringLiteral("NewPrF5"), money(f5));
        sp.execProc();
        if (sp.returnValue() < 0)
            ShowInfoMessage(QStringLiteral("وقوع خطا در تغییر قیمت کالا"));
        else
            FDM1->SabtePrHistory(kCode, CurrentUserCode, old[0], old[1], old[2], old[3], old[4], old[5],
                                 old[6]);
        // The attempt is recorded whether or not the prices changed.
        if (!CurrentUserCode.isEmpty())
            FDM1->SabteUserActivity(CurrentUserCode.toInt(), 2,
                                    QStringLiteral("اصلاح کالاNewPF=") + prRe.toString() +
                                        QStringLiteral(",NewPO=") + prFo.toString(),
                                    kCode);
        return true;
    } catch (const std::exception& e) {
        LogError(QStringLiteral("General Unit"), QString::fromUtf8(e.what()));
        return false;
    }
}

void RecalcTmpFactorTax(qint64 id)
{
    TMSQuery lines(ActiveYearConnection());
    lines.setSqlText(QStringLiteral("SELECT RowID, K_Code, Takhfif, Price, K_Qty1 FROM TmpDFactor WHERE Id = "
                                    ":Id AND K_Kind = 'F' ORDER BY RowID"));
    lines.setParam(QStringLiteral("Id"), id);
    lines.open();
    TMSQuery update(ActiveYearConnection());
    update.setSqlText(QStringLiteral(
        "UPDATE TmpDFactor SET K_Tax = :Tax, K_Duty = :Duty WHERE Id = :Id AND RowID = :RowID"));
    for (lines.first(); !lines.eof(); lines.next()) {
        // The line discount counts in whole amounts here.
        const TaxDuty td = CalcKalaTaxDuty(
            lines.fieldByName(QStringLiteral("K_Code")).asString(),
            lines.fieldByName(QStringLiteral("Takhfif")).asCurrency().round(0, Rounding::HalfEven),
            lines.fieldByName(QStringLiteral("Price")).asCurrency(),
            lines.fieldByName(QStringLiteral("K_Qty1")).asFloat());
        update.setParam(QStringLiteral("Tax"), money(td.tax));
        update.setParam(QStringLiteral("Duty"), money(td.duty));
        update.setParam(QStringLiteral("Id"), id);
        update.setParam(QStringLiteral("RowID"), lines.fieldByName(QStringLiteral("RowID")).asInt64());
        update.execSql();
    }
}

void RecalcTmpFactorProfit(qint64 id)
{
    TMSQuery lines(ActiveYearConnection());
    lines.setSqlText(QStringLiteral("SELECT RowID, K_Code, Takhfif, Price, K_Qty1 FROM TmpDFactor WHERE Id = "
                                    ":Id AND K_Kind = 'F' ORDER BY RowID"));
    lines.setParam(QStringLiteral("Id"), id);
    lines.open();
    TMSQuery update(ActiveYearConnection());
    update.setSqlText(
        QStringLiteral("UPDATE TmpDFactor SET K_Profit = :Profit WHERE Id = :Id AND RowID = :RowID"));
    const QString at = now();
    for (lines.first(); !lines.eof(); lines.next()) {
        const Currency profit =
            CalcLineProfit(lines.fieldByName(QStringLiteral("K_Code")).asString(), Currency(),
                           lines.fieldByName(QStringLiteral("Takhfif")).asCurrency(), at,
                           lines.fieldByName(QStringLiteral("Price")).asCurrency(),
                           lines.fieldByName(QStringLiteral("K_Qty1")).asFloat());
        update.setParam(QStringLiteral("Profit"), money(profit));
        update.setParam(QStringLiteral("Id"), id);
        update.setParam(QStringLiteral("RowID"), lines.fieldByName(QStringLiteral("RowID")).asInt64());
        update.execSql();
    }
}
