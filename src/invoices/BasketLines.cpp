#include "BasketLines.h"

#include "LineEntry.h"
#include "TmpInvoiceStore.h"
#include "UFactor.h"
#include "USearchBasket.h"

#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"

#include <QLineEdit>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

engine::Connection& basketYear()
{
    return ActiveYearConnection().engineConnection();
}

// The item of the warehouse a basket names: by barcode, then the user code, then the goods code.
QString basketItemInWarehouse(const QString& aCode, const QString& code)
{
    return basketYear()
        .scalar(uR"sql(
        SELECT K.K_Code FROM KalaId K JOIN Inventory I ON I.K_Code = K.K_Code AND I.A_Code = :A
        WHERE K.Active = 1 AND (K.Barcode = :C OR K.K_CodeUser = :C OR K.K_Code = :C)
        ORDER BY CASE WHEN K.Barcode = :C THEN 0 WHEN K.K_CodeUser = :C THEN 1 ELSE 2 END LIMIT 1)sql"_s,
                {{u"A"_s, aCode}, {u"C"_s, code}})
        .toString();
}

} // namespace

QString BasketItemsMissingText()
{
    return u"بعضی از کالاهای سبد در این انبار پیدا نشدند"_s;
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

int AddBasketLines(TFFactor& form, const QString& key, qint64 basketId, double count)
{
    if (!CheckAnbarSelected(form))
        return 0;
    const QString aCode = FormWarehouse(form);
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
        return 0;
    const bool discountable = rows.value(0, u"B_Takhfifable"_s).toInt() == 1;
    const TilleryScenario scenario = FindTilleryDiscount();
    bool missing = false;
    int added = 0;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString code = rows.value(i, u"K_Code"_s).toString();
        form.EdCode->setText(code);
        const QString kCode = basketItemInWarehouse(aCode, code);
        if (kCode.isEmpty()) {
            missing = true;
            continue;
        }
        const double basketQty = rows.value(i, u"K_Qty"_s).toDouble();
        Currency price = FormPartyPrice(form, kCode);
        if (!(price > Currency()))
            price = gridkit::moneyValueOf(rows.value(i, u"K_Price"_s));
        Currency discount;
        if (scenario.id != 0 && scenario.kindOfKala != u"L" && discountable)
            discount = CalcTilleryDiscount(kCode, price, basketQty);
        // The discount of one basket's quantity comes off the unit price, to whole ten-thousandths.
        if (basketQty > 0 && discount != Currency())
            price -= Currency::fromRaw(std::llround(double(discount.raw()) / basketQty));
        const double qty = basketQty * count;
        TmpBillLine l;
        l.tmpId = form.TmpFaktorID;
        l.aCode = aCode;
        l.kCode = kCode;
        l.qty = qty;
        l.price = price;
        l.kind = u"F"_s;
        // Tax of the line as written: its quantity at its price.
        if (CoOptions.TaxIsActive) {
            const TaxDuty t = CalcKalaTaxDuty(kCode, Currency(), price, qty);
            l.tax = t.tax;
            l.duty = t.duty;
        }
        if (AddTmpBillRecord(l, false, QString::fromLatin1(TFFactor::kFormName)).added)
            ++added;
        form.EdCode->clear();
        form.EdCode->setFocus();
    }
    form.RefreshLines();
    form.ApplyRoutesaleDiscount();
    form.AssighHeadTemp();
    if (missing)
        ShowInfoMessage(BasketItemsMissingText());
    return added;
}

int SelectBasket(TFFactor& form)
{
    if (!CheckAnbarSelected(form))
        return 0;
    TFSearchBasket picker(&form);
    if (ModalRunner::exec(picker) != QDialog::Accepted)
        return 0;
    return AddBasketLines(form, QString(), picker.SelectedBasketId(), picker.DefualtNum());
}

} // namespace invoices
