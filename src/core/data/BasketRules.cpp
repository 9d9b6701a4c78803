#include "core/data/BasketRules.h"

#include "core/data/GeneralUnit.h"
#include "core/data/TmpInvoiceStore.h"
#include "core/data/UDM1.h"
#include "core/ui/ListRows.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace lineentry
{

namespace
{

engine::Connection& basketYear()
{
    return ActiveYearConnection().engineConnection();
}

// The item of the warehouse a basket names: by barcode, then the user code, the display code, then the
// goods code. The display code is one of the item's codes by the display setting; the only one not
// matched otherwise is the technical code.
QString basketItemInWarehouse(const QString& aCode, const QString& code)
{
    return basketYear()
        .scalar(uR"sql(
        SELECT K.K_Code FROM KalaId K JOIN Inventory I ON I.K_Code = K.K_Code AND I.A_Code = :A
        WHERE K.Active = 1 AND (K.Barcode = :C OR K.K_CodeUser = :C OR K.K_CodeFani = :C OR K.K_Code = :C)
        ORDER BY CASE WHEN K.Barcode = :C THEN 0 WHEN K.K_CodeUser = :C THEN 1 WHEN K.K_CodeFani = :C THEN 2
                      ELSE 3 END
        LIMIT 1)sql"_s,
                {{u"A"_s, aCode}, {u"C"_s, code}})
        .toString();
}

} // namespace

QString BasketItemsMissingText()
{
    return u"بعضی از کالاهای سبد در این انبار پیدا نشدند"_s;
}

QString BasketItemsMissingMessage(const QStringList& missing)
{
    return BasketItemsMissingText() + u"\n"_s + missing.join(u"، "_s);
}

TilleryScenario FindTilleryDiscount()
{
    // The rule in force is judged at the server's clock, the instant CalcTilleryTakhfif prices the line at.
    engine::ResultSet r;
    ActiveYearConnection().run(engine::Phase::Open, [&](engine::Connection& c) {
        r = c.selectFunction(u"TilleryDiscountInForce"_s, {});
    });
    TilleryScenario s;
    if (r.isEmpty())
        return s;
    s.id = r.value(0, u"RD_ID"_s).toLongLong();
    s.kindOfKala = r.value(0, u"Dis_KindOfKala"_s).toString();
    s.freeKind = r.value(0, u"Dis_FreeKind"_s).toInt();
    s.freeQty = Currency::fromRaw(r.value(0, u"Dis_FreeQty"_s).toLongLong());
    return s;
}

BasketAdded AddBasketLines(const BasketTarget& target, const QString& key, qint64 basketId, double count)
{
    BasketAdded out;
    const QString byKey = uR"sql(
        SELECT B.K_Code, B.K_Qty, B.K_Price, K.B_FormaulAble, K.B_Takhfifable
        FROM Pos_Basket B JOIN Pos_Key_Redifinition K ON B.Pr_Row_Id = K.Row_Id
        WHERE K.Pos_KeyTitle = LOWER(:Key) ORDER BY B.B_RowID)sql"_s;
    const QString byId = uR"sql(
        SELECT B.K_Code, B.K_Qty, B.K_Price, K.B_FormaulAble, K.B_Takhfifable
        FROM Pos_Basket B JOIN Pos_Key_Redifinition K ON B.Pr_Row_Id = K.Row_Id
        WHERE B.Pr_Row_Id = :BID ORDER BY B.B_RowID)sql"_s;
    const engine::ResultSet rows =
        basketYear().query(key.isEmpty() ? byId : byKey, key.isEmpty() ? engine::Params{{u"BID"_s, basketId}}
                                                                       : engine::Params{{u"Key"_s, key}});
    if (rows.isEmpty())
        return out;
    const bool discountable = rows.value(0, u"B_Takhfifable"_s).toInt() == 1;
    const TilleryScenario scenario = FindTilleryDiscount();
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString code = rows.value(i, u"K_Code"_s).toString();
        const double basketQty = rows.value(i, u"K_Qty"_s).toDouble();
        const QString kCode = basketItemInWarehouse(target.aCode, code);
        // A row without quantity would make a line of nothing (and its discount has no quantity to spread).
        if (kCode.isEmpty() || !(basketQty > 0)) {
            out.missing << code;
            continue;
        }
        Currency price = target.partyPrice ? target.partyPrice(kCode) : Currency();
        if (!(price > Currency()))
            price = gridkit::moneyValueOf(rows.value(i, u"K_Price"_s));
        Currency discount;
        if (scenario.id != 0 && scenario.kindOfKala != u"L" && discountable)
            discount = CalcTilleryDiscount(kCode, price, basketQty);
        // The discount of one basket's quantity comes off the unit price, to whole ten-thousandths.
        if (discount != Currency())
            price -= Currency::fromRaw(std::llround(double(discount.raw()) / basketQty));
        const double qty = basketQty * count;
        TmpBillLine l;
        l.tmpId = target.tmpId;
        l.aCode = target.aCode;
        l.kCode = kCode;
        l.qty = qty;
        l.price = price;
        l.kind = u"F"_s;
        // Tax of the line as written: its whole quantity at its price.
        if (target.taxOn) {
            const TaxDuty t = CalcKalaTaxDuty(kCode, Currency(), price, qty);
            l.tax = t.tax;
            l.duty = t.duty;
        }
        const TmpBillAdded written = AddTmpBillRecord(l, false, target.formName);
        if (!written.added)
            continue;
        ++out.added;
        out.lines.push_back({qint64(written.rowId), kCode, qty});
    }
    return out;
}

} // namespace lineentry
