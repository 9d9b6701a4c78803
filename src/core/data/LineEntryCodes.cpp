/*
 * Turns what is typed or scanned into a code box into a line of the temporary document.
 * ResolveCodeEntry finds the item code, ReadLineItem loads that item, and then either
 * WriteQuickEntryLine or WriteScaleLine stores the quantity. Both writers first ask
 * FindInvoiceLine for an existing line of the same warehouse and item: if there is one they update
 * it in place, otherwise they add a new line through addEntryLine. Tax, duty and profit come from
 * the caller's taxOf function, which must be set. Lookups report a missing item with an empty
 * result, so callers test for that before writing.
 */
#include "core/data/LineEntryCodes.h"

#include "core/data/GeneralUnit.h"
#include "core/data/TmpInvoiceStore.h"
#include "core/data/UDM1.h"
#include "core/ui/ListRows.h"

using namespace Qt::Literals::StringLiterals;

namespace lineentry
{

namespace
{

engine::Connection& codesYear()
{
    return ActiveYearConnection().engineConnection();
}

QVariant codesMoney(Currency c)
{
    return QVariant::fromValue(c);
}

// The item's new line in the temporary document; none when the store did not add it.
std::optional<EntryWritten> addEntryLine(const LineTarget& target, const LineItem& item, double qty,
                                         Currency price, Currency discount, const LineTaxProfit& tp)
{
    TmpBillLine l;
    l.tmpId = target.tmpId;
    l.aCode = item.aCode;
    l.kCode = item.kCode;
    l.qty = qty;
    l.price = price;
    l.takhfif = discount;
    l.tax = tp.tax;
    l.duty = tp.duty;
    l.profit = tp.profit;
    const TmpBillAdded added = AddTmpBillRecord(l, false, target.formName);
    if (!added.added)
        return std::nullopt;
    return EntryWritten{qint64(added.rowId), true, qty};
}

} // namespace

std::optional<LineItem> ReadLineItem(const QString& aCode, const QString& kCode)
{
    // The inner join and the Active test mean that an item without an Inventory row in this
    // warehouse, or one switched off, gives no result.
    const engine::ResultSet r = codesYear().query(uR"sql(
        SELECT K.K_Name1, I.Mojodi, COALESCE(K.K_NuInBox, 0) AS K_NuInBox, K.K_Thickness, K.K_PrKH, K.K_PrFo,
               K.K_PrRe, K.P_Fo2, K.P_Fo3, K.P_Fo4, K.P_Fo5, I.L_P_Kharid, I.L_P_Forosh, K.Serial_flag,
               K.Exp_Flag, K.Model_Flag, K.K_HasDimension, K.Point_Flag
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code
        WHERE I.A_Code = :A AND I.K_Code = :K AND K.Active = 1)sql"_s,
                                                  {{u"A"_s, aCode}, {u"K"_s, kCode}});
    if (r.isEmpty())
        return std::nullopt;
    const auto money = [&](const char* c) { return gridkit::moneyValueOf(r.value(0, QLatin1String(c))); };
    // Only a stored 1 counts as set; a null or another number reads as false.
    const auto flag = [&](const char* c) { return r.value(0, QLatin1String(c)).toInt() == 1; };
    LineItem item;
    item.aCode = aCode;
    item.kCode = kCode;
    item.name = r.value(0, u"K_Name1"_s).toString();
    item.mojodi = r.value(0, u"Mojodi"_s).toDouble();
    item.nuInBox = r.value(0, u"K_NuInBox"_s).toDouble();
    item.thickness = r.value(0, u"K_Thickness"_s);
    // The prices fill ItemPrices by position, so this order must follow the order of its fields; a
    // swap would still compile and mix up the prices.
    item.prices = {money("K_PrKH"), money("K_PrFo"), money("K_PrRe"),     money("P_Fo2"),     money("P_Fo3"),
                   money("P_Fo4"),  money("P_Fo5"),  money("L_P_Kharid"), money("L_P_Forosh")};
    item.serial = flag("Serial_flag");
    item.expiry = flag("Exp_Flag");
    item.model = flag("Model_Flag");
    item.dimension = flag("K_HasDimension");
    item.point = flag("Point_Flag");
    return item;
}

QString FindKalaByTechnicalCode(const QString& aCode, const QString& codeFani)
{
    // Without this exit an empty code would match an item stored with an empty K_CodeFani.
    if (codeFani.isEmpty())
        return {};
    return codesYear()
        .scalar(uR"sql(
        SELECT K.K_Code FROM KalaId K JOIN Inventory I ON I.K_Code = K.K_Code
        WHERE K.K_CodeFani = :C AND I.A_Code = :A AND K.Active = 1)sql"_s,
                {{u"C"_s, codeFani}, {u"A"_s, aCode}})
        .toString();
}

std::optional<InvoiceLine> FindInvoiceLine(qint64 header, const QString& aCode, const QString& kCode)
{
    // A null K_Kind counts as 'F'. When several lines match, the lowest RowID wins, so repeated
    // entries keep going into the same line.
    const engine::ResultSet r = codesYear().query(uR"sql(
        SELECT RowID, K_Qty1, Price, Takhfif, K_Width, K_Height, K_Num FROM TmpDFactor
        WHERE Id = :H AND A_Code = :A AND K_Code = :K AND COALESCE(K_Kind, 'F') = 'F'
        ORDER BY RowID LIMIT 1)sql"_s,
                                                  {{u"H"_s, header}, {u"A"_s, aCode}, {u"K"_s, kCode}});
    if (r.isEmpty())
        return std::nullopt;
    InvoiceLine l;
    l.rowId = r.value(0, u"RowID"_s).toLongLong();
    l.qty = r.value(0, u"K_Qty1"_s).toDouble();
    l.price = gridkit::moneyValueOf(r.value(0, u"Price"_s));
    l.takhfif = gridkit::moneyValueOf(r.value(0, u"Takhfif"_s));
    l.width = r.value(0, u"K_Width"_s).toDouble();
    l.height = r.value(0, u"K_Height"_s).toDouble();
    l.num = r.value(0, u"K_Num"_s).toDouble();
    return l;
}

CodeEntry ResolveCodeEntry(const QString& aCode, const QString& typed, const ScaleBarcodeLayout& layout)
{
    CodeEntry e;
    e.text = typed.trimmed();
    // For "12#3" the code is "12" and quick is true; the quantity itself is read separately by
    // QuickEntryQuantity. For "#3" the code is empty although the text is not.
    const int hash = e.text.indexOf(u'#');
    e.quick = hash >= 0;
    e.code = e.quick ? e.text.left(hash) : e.text;
    if (e.text.isEmpty())
        return e;
    if (IsScaleLabel(layout, e.code)) {
        const QString fani = ExtractScaleKalaCode(layout, e.code);
        e.kCode = FindKalaByTechnicalCode(aCode, fani);
        if (!e.kCode.isEmpty()) {
            // The length is taken from the whole text, not from the code. With a BAB_BarLen of 13,
            // a label followed by "#2" has 15 characters: its item is found, but it stays a quick
            // entry and not a scale line.
            e.scaleLine = e.text.size() == layout.BAB_BarLen;
            return e;
        }
        // No item has this technical code in the warehouse, so the general lookup below tries the
        // extracted code instead of the whole label.
        e.code = fani.trimmed();
    }
    // Clearing on failure keeps the rule that an empty kCode means not found, whatever the lookup
    // left in its output argument.
    if (!LookUpKalaCode(aCode, e.code, e.kCode))
        e.kCode.clear();
    return e;
}

std::optional<double> QuickEntryQuantity(const QString& text)
{
    const QString t = text.trimmed();
    const int hash = t.indexOf(u'#');
    if (hash < 0)
        return 1.0;
    bool ok = false;
    const double qty = t.mid(hash + 1).trimmed().toDouble(&ok);
    // "12#2.5" gives 2.5, while "12#", "12#0" and "12#2#3" give nothing, the last because all the
    // text after the first "#" must be one number. The negated test also turns away NaN, which qty
    // <= 0 would let through.
    if (!ok || !(qty > 0))
        return std::nullopt;
    return qty;
}

std::optional<EntryWritten> WriteQuickEntryLine(const LineTarget& target, const LineItem& item, double qty,
                                                const std::function<Currency()>& newPrice)
{
    if (const auto line = FindInvoiceLine(target.tmpId, item.aCode, item.kCode)) {
        // The line's own price and discount; its tax and profit follow the new quantity.
        const double newQty = line->qty + qty;
        // Computed for the whole line and not for the increment: a line of 3 with 2 more is taxed
        // for 5, and the results overwrite the stored amounts.
        const LineTaxProfit tp = target.taxOf(item.kCode, line->takhfif, line->price, newQty);
        codesYear().exec(uR"sql(
            UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = 0, K_Width = 0, K_Height = 0, K_Num = 0,
                K_Tax = :Tax, K_Duty = :Duty, K_Profit = :Profit
            WHERE RowID = :R)sql"_s,
                         {{u"Q"_s, newQty},
                          {u"Tax"_s, codesMoney(tp.tax)},
                          {u"Duty"_s, codesMoney(tp.duty)},
                          {u"Profit"_s, codesMoney(tp.profit)},
                          {u"R"_s, line->rowId}});
        return EntryWritten{line->rowId, false, newQty};
    }
    // The price is asked for only when a new line is needed, and only once, so the line and its
    // tax use the same value.
    const Currency price = newPrice();
    return addEntryLine(target, item, qty, price, Currency(),
                        target.taxOf(item.kCode, Currency(), price, qty));
}

Currency ScaleLinePrice(const ScaleLabelValues& label, Currency partyPrice, const LineItem& item)
{
    // Presence decides here, not size: a label price of 0 is returned as it is and does not fall
    // through to the party's price.
    if (label.price)
        return *label.price;
    if (partyPrice > Currency())
        return partyPrice;
    return item.prices.listRe; // the counter-sale price (L_P_Omdeh of the list)
}

std::optional<EntryWritten> WriteScaleLine(const LineTarget& target, const LineItem& item,
                                           const ScaleLabelValues& label, Currency price)
{
    const double added = label.hasWeight ? label.weight : 1;
    // Wraps the form's calculation so that both branches below treat a label's tax alike. The
    // label's amount replaces the tax and sets the duty to zero, while the profit stays as
    // computed. A label tax of zero counts as none given.
    const auto taxOf = [&](Currency discount, Currency unitPrice, double qty) {
        LineTaxProfit tp = target.taxOf(item.kCode, discount, unitPrice, qty);
        if (target.taxOn && label.tax != Currency()) {
            tp.tax = label.tax;
            tp.duty = Currency();
        }
        return tp;
    };
    // With an existing line the `price` argument is not used. Scanning a label of weight 1.2 and
    // discount 500 twice leaves a quantity of 2.4 and a discount of 1000. The line's dimensions
    // are left alone, unlike in WriteQuickEntryLine.
    if (const auto line = FindInvoiceLine(target.tmpId, item.aCode, item.kCode)) {
        // The line keeps its unit price; each label's discount is added to it, so that two scans of one
        // label cost what two lines would.
        const double newQty = line->qty + added;
        const Currency discount = line->takhfif + label.discount;
        const LineTaxProfit tp = taxOf(discount, line->price, newQty);
        codesYear().exec(uR"sql(
            UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = 0, Takhfif = :T, K_Tax = :Tax, K_Duty = :Duty,
                K_Profit = :Profit
            WHERE RowID = :R)sql"_s,
                         {{u"Q"_s, newQty},
                          {u"T"_s, codesMoney(discount)},
                          {u"Tax"_s, codesMoney(tp.tax)},
                          {u"Duty"_s, codesMoney(tp.duty)},
                          {u"Profit"_s, codesMoney(tp.profit)},
                          {u"R"_s, line->rowId}});
        return EntryWritten{line->rowId, false, newQty};
    }
    return addEntryLine(target, item, added, price, label.discount,
                        taxOf(label.discount, price, added > 0 ? added : 1));
}

QString NotFoundCountText(int count)
{
    return u"تعداد کالاي يافت نشده : "_s + QString::number(count);
}

QString NoScalePriceText()
{
    return u"براي کالاي وزني مور نظر قيمت تعيين نشده است"_s;
}

// The text passed in is put into the message unchanged, so the user can see which entry was
// refused.
QString BadQuantityText(const QString& text)
{
    return u"مقدار «%1» عدد معتبري نيست؛ مقدار را پس از # به عدد وارد نماييد."_s.arg(text);
}

QString ItemNotFoundText()
{
    return u"كالاي مورد نظر يافت نشد"_s;
}

} // namespace lineentry
