// The till's line entry: codes and scale labels from the search field, the quantity keys, basket keys and
// the whole-invoice discount rule. Every write goes to the temporary invoice at once.

#include "UDM_POS.h"
#include "UFTillery_NE.h"

#include "UFR_SelectKala.h"
#include "base/Currency.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/ScaleLabel.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TmpInvoiceTaxes.h"
#include "core/data/UDM1.h"
#include "core/platform/Tone.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/LineDetailsViewer.h"
#include "server/goods/GoodsLookup.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/pos/TillSale.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM2.h"
#include "core/ui/ModalRunner.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Goes out as the first field of every server call made here, and as the first argument when the
// invoice discount is set.
const QString kTillLinesForm = u"FTillery_NE"_s;

// Needs FDM1 and its MSConnection1 to be set before the first use. All the direct SQL below runs
// on this connection.
engine::Connection& lineYear()
{
    return FDM1->MSConnection1->engineConnection();
}

// The variant holds the Currency type itself, so an amount is bound to a statement without passing
// through a double.
QVariant lineMoney(Currency c)
{
    return QVariant::fromValue(c);
}

// The item column of the store's price level; fixed names, never text from the settings.
QString priceColumnOf(const QString& posPriceField)
{
    // The one setting whose name differs from its column: "List_PrFo" reads K_PrFo. The four names
    // below are setting and column alike, so "P_Fo3" reads P_Fo3.
    if (posPriceField == u"List_PrFo"_s)
        return u"K_PrFo"_s;
    for (const char* c : {"P_Fo2", "P_Fo3", "P_Fo4", "P_Fo5"})
        if (posPriceField == QLatin1String(c))
            return QLatin1String(c);
    // Every other setting, an empty one included, falls back to this column. The result is joined
    // into SQL text, so each return must stay a fixed name.
    return u"K_PrRe"_s;
}

// What a line needs of an item in a warehouse; empty when the item is not held there or not active.
struct TillItem {
    // Stays false when readTillItem gets no row. The other fields then hold only their defaults.
    bool found = false;
    QString name, warehouseName;
    Currency price, lastPurchase;
    // inBox is the number of units in one package; packagesOf takes 0 as no packaging.
    double stock = 0, inBox = 0;
    // controlled is true when either the warehouse or the item asks for stock control. variants is
    // true when at least one of models, batches and serials is.
    bool controlled = false, decimals = false, variants = false;
    bool models = false, batches = false, serials = false;
};

// The inner join makes an Inventory row in this warehouse a condition, so an active item without
// one comes back as not found. The warehouse itself is left-joined: without its row the name is
// empty and only the item's own flag decides the stock control.
TillItem readTillItem(const QString& aCode, const QString& kCode)
{
    // A column name cannot be a bound parameter, so it is joined in from the fixed list of
    // priceColumnOf. Both codes are bound.
    const engine::ResultSet r =
        lineYear().query(uR"sql(SELECT K.)sql"_s + priceColumnOf(FDM_POS->PosPriceField) +
                             uR"sql( AS Price, I.Mojodi, K.K_NuInBox,
            CASE WHEN COALESCE(A.CtrlMojodi, 0) = 1 OR K.CtrMojodi = 1 THEN 1 ELSE 0 END AS Ctrl, K.Point_Flag,
            K.Model_Flag, K.Exp_Flag, K.Serial_flag, K.K_Name1, A.A_Name, I.L_P_Kharid
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code LEFT JOIN AnbarId A ON A.A_Code = I.A_Code
        WHERE I.A_Code = :A AND I.K_Code = :K AND K.Active = 1)sql"_s,
                         {{u"A"_s, aCode}, {u"K"_s, kCode}});
    TillItem item;
    if (r.isEmpty())
        return item;
    // Columns are read by position in the order of the SELECT. A new column belongs at the end of
    // that list, or every index after it must move.
    const engine::Row& row = r.rows[0];
    item.found = true;
    item.price = Currency::fromRaw(row[0].toLongLong());
    item.stock = row[1].toDouble();
    item.inBox = row[2].toDouble();
    item.controlled = row[3].toInt() == 1;
    item.decimals = row[4].toInt() == 1;
    item.models = row[5].toInt() == 1;
    item.batches = row[6].toInt() == 1;
    item.serials = row[7].toInt() == 1;
    item.variants = item.models || item.batches || item.serials;
    item.name = row[8].toString();
    item.warehouseName = row[9].toString();
    item.lastPurchase = Currency::fromRaw(row[10].toLongLong());
    return item;
}

// Packages of a quantity to two decimals, halves to even; 0 without a box size.
double packagesOf(double quantity, double inBox)
{
    // Rounds under the default floating-point mode: 7 units in boxes of 3 give 2.33, and 1 unit in
    // a box of 8 gives 12.5 hundredths, which becomes 0.12.
    return inBox > 0 ? std::nearbyint(quantity / inBox * 100.0) / 100.0 : 0.0;
}

// Callers pass 50 for an unknown code or missing stock and 100 for a missing price.
void refusedTone(int ms)
{
    PlayTone(3300, ms);
    PlayTone(0, 0);
}

// The rule in force decides a line's discount: its own for an "L" rule, none for an "A" rule; with no rule
// the discount given by hand stays.
std::optional<QString> ruleKindInForce()
{
    const engine::ResultSet rule = lineYear().selectFunction(u"TilleryDiscountInForce"_s, {});
    // No value means that no rule is in force, which differs from a rule of another kind. Callers
    // that keep a discount given by hand test only for this.
    if (rule.isEmpty())
        return std::nullopt;
    return rule.value(0, u"Dis_KindOfKala"_s).toString().trimmed();
}

const QString kBadNumber = u"عدد وارد شده مقدار صحیح نمی باشد"_s;
// A new company's warehouse controls its stock: the first scan at a new till meets this refusal, so it
// says how the goods come in and where the control is lifted.
const QString kZeroStock =
    u"موجودي كالاي انتخاب شده صفر مي باشد\r\n"
    u"کالا را با فاکتور خريد («خريد و فروش» > «ورود اطلاعات» > «10)فاکتور خريد») به انبار وارد کنيد؛ "
    u"براي فروش بدون موجودي، کنترل موجودي انبار («تعريف کالاها»، کالا، «اصلاح انبار») و کالا را برداريد."_s;

} // namespace

// The RowID is kept in the user role of a row's first cell. 0 means no row is current, and callers
// treat it as nothing to work on.
qint64 TFTillery_NE::currentRowId() const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? Lines->item(i.row(), 0)->data(Qt::UserRole).toLongLong() : 0;
}

// Sorts the text in a fixed order: empty text opens the picker, a leading sign changes the current
// line's quantity, a scale label is tried next, and what is left is looked up as a code. A code
// that begins with one of the three signs therefore never reaches the lookup.
bool TFTillery_NE::EnterSearchText(const QString& typed)
{
    const QString text = typed.trimmed();
    if (!saleOpen())
        return false;
    if (text.isEmpty())
        return PickItem({});
    const QChar first = text.at(0);
    if (first == u'+' || first == u'-' || first == u'/') {
        const bool changed = ChangeQuantity(first, text.mid(1));
        // Cleared even when the change was refused, unlike a refused code, which stays selected in
        // the field.
        Ed_Search->clear();
        return changed;
    }
    // A scale label whose technical code names an item; otherwise the whole text is a code.
    const ScaleBarcodeLayout layout = CurrentScaleLayout();
    if (IsScaleLabel(layout, text)) {
        // The technical code cut from the label must belong to an active item held in the current
        // warehouse. If none matches, the whole text goes on to ScanCode.
        const QVariant kCode =
            lineYear().scalar(uR"sql(
            SELECT K.K_Code FROM KalaId K JOIN Inventory I ON I.K_Code = K.K_Code
            WHERE K.K_CodeFani = :F AND I.A_Code = :A AND K.Active = 1)sql"_s,
                              {{u"F"_s, ExtractScaleKalaCode(layout, text)}, {u"A"_s, Anbar}});
        // The whole label goes along with the item code, because addItem reads the weight, price,
        // discount and tax from it.
        if (!kCode.isNull())
            return addItem(kCode.toString().trimmed(), text);
    }
    return ScanCode(text);
}

// The server turns the text into an item code and hands it back in K_Code, so what was scanned
// need not be the item code itself. Only that returned code is used afterwards.
bool TFTillery_NE::ScanCode(const QString& code)
{
    const QString text = code.trimmed();
    if (text.isEmpty() || !saleOpen())
        return false;
    // One lookup by key on the server, never a scan of the item list.
    const CallOutcome found =
        RunServerCallOrThrow({kTillLinesForm,
                              u"uspLockUpKala;1"_s,
                              {{u"A_Code"_s, Anbar}, {u"EdSearch"_s, text}, {u"K_Code"_s, QVariant()}}});
    if (found.returnValue() != server::goods::KalaFound) {
        refusedTone(50);
        ShowInfoMessage(u"كالاي مورد نظر يافت نشد"_s);
        // With the text selected, the next scan or keystroke replaces it instead of being added to
        // its end.
        Ed_Search->selectAll();
        return false;
    }
    // An empty label marks an ordinary scan, which adds one unit.
    return addItem(found.output(u"K_Code"_s).toString().trimmed(), {});
}

// Adds one unit, or the amount on a scale label, by growing an earlier line of the same item or
// writing a new one. With quiet set, as AddBasket does, missing stock, a missing price and items
// that need the dialog give false without a message. The sale plan refusal still shows its
// message.
bool TFTillery_NE::addItem(const QString& kCode, const QString& label, bool quiet)
{
    TillItem item = readTillItem(Anbar, kCode);
    if (!item.found)
        return false;
    // A customer of a price group buys at his own price when he has one.
    if (CustomerInGroup)
        if (const Currency own = GetPriceForGuy(partyCode(), kCode); own.raw() > 0)
            item.price = own;
    const bool weighed = !label.isEmpty();
    // A stock of 0.4 is enough for an item sold in decimals but not for a countable one, which
    // needs at least one whole unit.
    if (item.controlled && (item.decimals ? item.stock <= 0 : item.stock < 1)) {
        if (quiet)
            return false;
        refusedTone(50);
        ShowInfoMessage(kZeroStock);
        Ed_Search->selectAll();
        return false;
    }
    // A weighed item passes here without a price because its label may carry one. The price is
    // tested again once the label has been read.
    if (!weighed && item.price.raw() <= 0) {
        if (quiet)
            return false;
        refusedTone(100);
        ShowInfoMessage(
            u"براي اين كالا قيمت تعيين نشده است\r\nدر ابتدا کالا را از ليست خريد مشتري جدا نموده و براي "
            u"اصلاح مشکل با سوپر وايزر تماس بگيريد"_s);
        // A cashier who may change prices gets the dialog, where a price can be typed in; others
        // can only take the item off the sale.
        if (FDM_POS->PosAccess.CanChangePrice)
            return LineDialog(kCode, 0);
        Ed_Search->selectAll();
        return false;
    }
    // Items with variants or decimal quantities are entered through the line dialog.
    if (!weighed && (item.variants || item.decimals))
        return !quiet && LineDialog(kCode, 0);

    Currency price = item.price;
    double added = 1;
    std::optional<Currency> labelDiscount, labelTax;
    if (weighed) {
        const ScaleBarcodeLayout layout = CurrentScaleLayout();
        // No value means the label could not be read, and nothing is written.
        const std::optional<ScaleLabelValues> v = ReadScaleLabel(layout, label);
        if (!v) {
            ShowInfoMessage(kBadNumber);
            return false;
        }
        // A label that carries no weight stands for one unit.
        added = v->hasWeight ? v->weight : 1;
        // The label's price goes before both the store's price and the customer's own.
        if (v->price)
            price = *v->price;
        if (price.raw() <= 0) {
            ShowInfoMessage(u"براي کالاي وزني مور نظر قيمت تعيين نشده است"_s);
            return false;
        }
        // Set whenever the layout has a discount field, so even a zero on the label counts as the
        // discount and no rule is applied to that line.
        if (layout.BAB_DiscountPriceLen != 0)
            labelDiscount = v->discount;
        if (layout.BAB_TaxPriceLen != 0)
            labelTax = v->tax;
    }

    // With OnRepeatBarcode on, the empty result makes every scan a new line. Otherwise the oldest
    // line of kind 'F' for the same item and warehouse is grown, even when the invoice holds
    // several.
    const engine::ResultSet line =
        FDM_POS->OnRepeatBarcode ? engine::ResultSet{}
                                 : lineYear().query(uR"sql(
        SELECT RowID, K_Qty1, Price, Takhfif FROM TmpDFactor
        WHERE Id = :T AND A_Code = :A AND K_Code = :K AND K_Kind = 'F'
        ORDER BY RowID LIMIT 1)sql"_s,
                                                    {{u"T"_s, TmpNumber}, {u"A"_s, Anbar}, {u"K"_s, kCode}});
    const bool grow = !line.isEmpty();
    // Asked only for a new line; an item already on the invoice may still grow during a
    // correction.
    if (!grow && refusedBySalePlan(kCode))
        return false;
    // A growing line keeps its own price; every discount is taken at the line's unit price.
    if (grow)
        price = Currency::fromRaw(line.rows[0][2].toLongLong());
    // A line of 2 with a label of 0.35 becomes 2.35.
    const double qty = grow ? line.rows[0][1].toDouble() + added : added;
    // A unit more keeps a discount given by hand while no rule is in force.
    const Currency discount = labelDiscount ? *labelDiscount
                              : grow && !weighed && !ruleKindInForce()
                                  ? Currency::fromRaw(line.rows[0][3].toLongLong())
                                  : CalcTilleryDiscount(kCode, price, qty);
    TaxDuty td;
    // A tax above or below zero on the label is stored whole as tax with no duty. A zero or absent
    // one leaves both to CalcKalaTaxDuty. With tax switched off both stay at their defaults.
    if (FDM_POS->CalcTaxIsEnable)
        td = labelTax && labelTax->raw() != 0 ? TaxDuty{*labelTax, Currency()}
                                              : CalcKalaTaxDuty(kCode, discount, price, qty);
    if (grow) {
        // Price is left out because a growing line keeps its own. The package count, discount, tax
        // and duty are rewritten for the new total.
        lineYear().exec(uR"sql(
            UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = :Q2, Takhfif = :D, K_Tax = :Tax, K_Duty = :Duty, K_Profit = 0
            WHERE RowID = :R)sql"_s,
                        {{u"Q"_s, qty},
                         {u"Q2"_s, packagesOf(qty, item.inBox)},
                         {u"D"_s, lineMoney(discount)},
                         {u"Tax"_s, lineMoney(td.tax)},
                         {u"Duty"_s, lineMoney(td.duty)},
                         {u"R"_s, line.rows[0][0]}});
        // Each path that writes a line sets m_currentLine before it calls refreshLines; keep that
        // order.
        m_currentLine = line.rows[0][0].toLongLong();
    } else {
        if (!writeNewLine(Anbar, kCode, qty, packagesOf(qty, item.inBox), price, discount, td, {},
                          item.variants))
            return false;
    }
    Ed_Search->clear();
    refreshLines();
    return true;
}

// True means the item is refused and the cashier has already been told, so callers just stop.
bool TFTillery_NE::refusedBySalePlan(const QString& kCode)
{
    // Goods under a sale plan are not added by hand to an issued sale under correction.
    if (!Correcting)
        return false;
    // Reached only while correcting, so an ordinary sale does not pay for this server call.
    const CallOutcome plan =
        RunServerCallOrThrow({kTillLinesForm, u"Pos_KalaInSalePlan;1"_s, {{u"K_Code"_s, kCode}}});
    if (plan.returnValue() != server::pos::KalaInSalePlan)
        return false;
    ShowInfoMessage(u"شما در اصلاح فاکتور نمی توانید کالای دارای طرح فروش را انتخاب کنید"_s);
    return true;
}

// Stores the line through the server and keeps its RowID in m_currentLine. A false return comes
// after a message, so callers add none of their own.
bool TFTillery_NE::writeNewLine(const QString& aCode, const QString& kCode, double qty, double packages,
                                Currency price, Currency discount, const TaxDuty& td, const QString& desc,
                                bool variants)
{
    // A blank description is sent as null rather than as empty text. K_Kind 'F' is the kind
    // addItem looks for when it grows a line, so the two must stay equal.
    const CallOutcome written = RunServerCallOrThrow(
        {kTillLinesForm,
         u"N_TmpBill_Record;1"_s,
         {{u"Tmp_Id"_s, TmpNumber},
          {u"A_Code"_s, aCode},
          {u"K_Code"_s, kCode},
          {u"K_Desc"_s, desc.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(desc)},
          {u"K_Qty"_s, qty},
          {u"K_Qty2"_s, packages},
          {u"Price"_s, lineMoney(price)},
          {u"Takhfif"_s, lineMoney(discount)},
          {u"K_Profit"_s, lineMoney(Currency())},
          {u"K_Tax"_s, lineMoney(td.tax)},
          {u"K_Duty"_s, lineMoney(td.duty)},
          {u"Hazineh"_s, lineMoney(Currency())},
          {u"K_Kind"_s, u"F"_s},
          {u"K_Width"_s, 0.0},
          {u"K_Height"_s, 0.0},
          {u"K_Num"_s, 0.0},
          {u"K_Weight"_s, 0.0},
          {u"KAward_PId"_s, 0.0},
          {u"Id_NIR"_s, 0.0}}});
    if (written.returnValue() == server::invoices::TmpLineRefused) {
        ShowInfoMessage(u"Error In Insert Record To Temp Factor"_s);
        return false;
    }
    // Any result other than an added line stops here, before the RowID is read.
    if (written.returnValue() != server::invoices::TmpLineAdded) {
        ShowInfoMessage(u"Record Id Is Greater From Two Milyard. Please Empty TmpDetail"_s);
        return false;
    }
    // Id_NIR goes in as 0 and comes back as the new line's RowID. It must be read before the
    // variant calls below, which use it as the parent.
    m_currentLine = written.output(u"Id_NIR"_s).toLongLong();
    if (!variants)
        return true; // one store call for a scanned line
    // Variant rows chosen before the line existed become its own.
    for (const char* procedure :
         {"Set_TmpModelRowId_ToParent;1", "Set_TmpExpRowId_ToParent;1", "Set_TmpSerialRowId_ToParent;1"})
        RunServerCallOrThrow({kTillLinesForm,
                              QString::fromLatin1(procedure),
                              {{u"TmpHeader_id"_s, TmpNumber},
                               {u"A_Code"_s, aCode},
                               {u"K_Code"_s, kCode},
                               {u"Parent_RowId"_s, m_currentLine}}});
    return true;
}

// Opens the dialog on the current grid row. The return value is true only when the dialog was
// accepted and the line was written.
bool TFTillery_NE::ChangeLine()
{
    const qint64 rowId = currentRowId();
    if (rowId == 0)
        return false;
    // The invoice number in the condition keeps out a grid row that does not belong to this
    // invoice. A line that is gone gives an empty code and ends the change.
    const QString kCode =
        lineYear()
            .scalar(uR"sql(SELECT K_Code FROM TmpDFactor WHERE RowID = :R AND Id = :T)sql"_s,
                    {{u"R"_s, rowId}, {u"T"_s, TmpNumber}})
            .toString()
            .trimmed();
    if (kCode.isEmpty() || !LineDialog(kCode, rowId))
        return false;
    // A line changed through the dialog may be saved even when the amount due stayed the same.
    if (inCorrection() && FDM_POS && FDM_POS->PosAccess.CanEditInvoice)
        RzSave->setEnabled(true);
    return true;
}

// A rowId of 0 enters a new line, another value changes that line. The dialog is filled first, and
// nothing is stored until it is accepted. The choice can switch on the way: a repeated item may
// turn a new entry into an update of its earlier line.
bool TFTillery_NE::LineDialog(const QString& kCode, qint64 rowId)
{
    engine::ResultSet line;
    if (rowId != 0) {
        line = lineYear().query(uR"sql(
            SELECT A_Code, K_Qty1, Price, Takhfif, K_Desc FROM TmpDFactor WHERE RowID = :R AND Id = :T)sql"_s,
                                {{u"R"_s, rowId}, {u"T"_s, TmpNumber}});
        if (line.isEmpty())
            return false;
    }
    // An existing line keeps its own warehouse, which can differ from the one chosen at the till.
    const QString aCode = rowId != 0 ? line.rows[0][0].toString().trimmed() : Anbar;
    if (Correcting && aCode != Anbar) {
        // The warehouse field follows the line being changed.
        Anbar = aCode;
        cxLookupAnbar->setCurrentIndex(cxLookupAnbar->findData(Anbar));
    }
    const TillItem item = readTillItem(aCode, kCode);
    // The message is for a line whose item has since gone or become inactive; a new entry just
    // returns false.
    if (!item.found) {
        if (rowId != 0)
            ShowInfoMessage(u"کالایی را که می خواهید مقادیر آن رااصلاح کنید از سرور حذف شده است"_s);
        return false;
    }
    TFR_SelectKala d(this);
    d.CxUnitPrice->setEnabled(FDM_POS->PosAccess.CanChangePrice);
    d.GroupID = CustomerInGroup ? 1 : 0;
    d.TarafeFactorCode = partyCode();
    d.DateOfFactor = FDM2 ? FDM2->ServerSHDate : QString();
    d.TmpFactorId = TmpNumber;
    d.S_ACode = aCode;
    d.S_AName = item.warehouseName;
    d.S_KCode = kCode;
    d.S_KName = item.name;
    d.S_KMojodi = item.stock;
    d.SKala_InBox = item.inBox;
    d.S_K_LPKharid = item.lastPurchase;
    d.SKala_Have_Model = item.models;
    d.SKala_Have_Exp = item.batches;
    d.SKala_Have_Serial = item.serials;
    d.PointFlag = item.decimals;
    // Three decimals for items sold in fractions, none for the rest: 1.25 shows as "1.250" and 1
    // as "1".
    const auto quantityText = [&](double q) { return QString::number(q, 'f', item.decimals ? 3 : 0); };
    // Decides at the end between writeNewLine and the UPDATE. It has to change together with
    // rowId, because the UPDATE finds its line by that number.
    bool repeat = rowId == 0; // a new line; otherwise the line rowId is updated
    // Set from the rowId the caller passed. It stays false when a new entry is later turned to an
    // earlier line.
    bool choicesHeld = rowId != 0;
    if (rowId != 0) {
        // The line's own quantity is available to it again.
        d.S_KMojodi = item.stock + line.rows[0][1].toDouble();
        d.RecordId = double(rowId);
        d.CxQuantity->setText(quantityText(line.rows[0][1].toDouble()));
        d.CxUnitPrice->setValue(Currency::fromRaw(line.rows[0][2].toLongLong()));
        d.CxTakhfif->setValue(Currency::fromRaw(line.rows[0][3].toLongLong()));
        d.KalaDesc->setText(line.rows[0][4].toString());
    } else {
        // The same order as in addItem: the customer's own price when above zero, else the
        // store's.
        Currency price = item.price;
        if (CustomerInGroup)
            if (const Currency own = GetPriceForGuy(partyCode(), kCode); own.raw() > 0)
                price = own;
        // Without a price the field is left as the dialog has it, so the cashier can supply one.
        if (price.raw() > 0)
            d.CxUnitPrice->setValue(price);
        d.CxQuantity->setText(quantityText(1));
        // A repeated item: refused to a line of its own ("N"), or asked ("Q").
        const quint8 onRepeat = CoOptions.RepeatedItemAction;
        // Any value other than 1 and 2 adds a further line without a question.
        if (onRepeat == 1 || onRepeat == 2) {
            const engine::ResultSet had =
                lineYear().query(uR"sql(
                SELECT RowID, K_Qty1, Price, K_Desc FROM TmpDFactor WHERE Id = :T AND A_Code = :A AND K_Code = :K
                ORDER BY RowID LIMIT 1)sql"_s,
                                 {{u"T"_s, TmpNumber}, {u"A"_s, aCode}, {u"K"_s, kCode}});
            if (!had.isEmpty()) {
                // From here the entry changes the oldest line of this item, starting from its
                // quantity, price and description.
                rowId = had.rows[0][0].toLongLong();
                d.RecordId = double(rowId);
                d.CxQuantity->setText(quantityText(had.rows[0][1].toDouble()));
                d.CxUnitPrice->setValue(Currency::fromRaw(had.rows[0][2].toLongLong()));
                d.KalaDesc->setText(had.rows[0][3].toString());
                repeat = false;
                if (onRepeat == 1) {
                    ShowInfoMessage(u"اين کالا قبلاََ انتخاب شده بود. بهتره مقادير قبلي را تغيير بدين"_s);
                } else if (AskMessage(u"اين کالا قبلا در فاکتور درج شده است . آيا مايليد دوباره درج کنيد ؟"_s,
                                      MsgConfirmation, MbYesNo) == MrYes) {
                    // Yes goes back to a new line. The quantity starts at 0, while the price and
                    // description copied from the earlier line stay filled in.
                    d.CxQuantity->setText(quantityText(0));
                    d.RecordId = 0;
                    rowId = 0;
                    repeat = true;
                }
            }
        }
    }
    // Comes after every field above has been filled and before the three flags below are set; keep
    // this order.
    d.FormShow();
    if (choicesHeld) {
        // A stored line's variant rows already match it.
        d.Is_Correct_Selected_Model = true;
        d.Is_Correct_Selected_Exp = true;
        d.Is_Correct_Selected_Serial = true;
    }
    // Cancelling leaves both the invoice and the search field as they were.
    if (ModalRunner::exec(d) != QDialog::Accepted)
        return false;

    double qty = 0, packages = 0;
    // Packing 1 counts units and 2 counts boxes: 3 boxes of 12 store a quantity of 36 and 3
    // packages, while 30 loose units store 30 and 2.5 packages.
    switch (d.SKala_Packing) {
    case 1:
        qty = d.Quantity();
        packages = packagesOf(qty, d.SKala_InBox);
        break;
    case 2:
        qty = d.Quantity() * d.SKala_InBox;
        packages = d.SKala_InBox > 0 ? d.Quantity() : 0;
        break;
    default:
        ShowInfoMessage(u"Error"_s);
        return false;
    }
    const Currency price = d.UnitPrice();
    const std::optional<QString> rule = ruleKindInForce();
    // The amount typed in the dialog counts only while no rule is in force. An "L" rule replaces
    // it with its own, and a rule of another kind sets it to zero.
    const Currency discount = !rule             ? d.CxTakhfif->value()
                              : *rule == u"L"_s ? CalcTilleryDiscount(kCode, price, qty)
                                                : Currency();
    const TaxDuty td = FDM_POS->CalcTaxIsEnable ? CalcKalaTaxDuty(kCode, discount, price, qty) : TaxDuty{};
    const QString desc = d.KalaDesc->text().trimmed();
    if (repeat) {
        // The sale plan is checked only for a new line, and before anything is written. The
        // message has been shown by whichever call refused.
        if (refusedBySalePlan(kCode) ||
            !writeNewLine(aCode, kCode, qty, packages, price, discount, td, desc, item.variants))
            return false;
    } else {
        // Unlike a repeated scan, this also rewrites the price and the description. An emptied
        // description is stored as null.
        lineYear().exec(
            uR"sql(
            UPDATE TmpDFactor SET Price = :P, K_Qty1 = :Q, K_Qty2 = :Q2, Takhfif = :D, K_Tax = :Tax,
                K_Duty = :Duty, K_Profit = 0, K_Desc = :Desc
            WHERE RowID = :R AND Id = :T)sql"_s,
            {{u"P"_s, lineMoney(price)},
             {u"Q"_s, qty},
             {u"Q2"_s, packages},
             {u"D"_s, lineMoney(discount)},
             {u"Tax"_s, lineMoney(td.tax)},
             {u"Duty"_s, lineMoney(td.duty)},
             {u"Desc"_s, desc.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(desc)},
             {u"R"_s, rowId},
             {u"T"_s, TmpNumber}});
        m_currentLine = rowId;
    }
    Ed_Search->clear();
    Ed_Search->setFocus();
    refreshLines();
    return true;
}

// For a line of 5, "+3" sets the quantity to 3, "-3" makes it 2 and "/3" makes it 8. The unit
// price stays, and the amounts that depend on the quantity are written again.
bool TFTillery_NE::ChangeQuantity(QChar op, const QString& number)
{
    bool ok = false;
    const double x = number.trimmed().toDouble(&ok);
    // A sign with nothing after it fails here too, since empty text is not a number.
    if (!ok) {
        ShowInfoMessage(u"عدد وازد شده مقدار صحیح نمی باشد"_s);
        return false;
    }
    const qint64 rowId = currentRowId();
    // One message serves both a number above 90000 and a grid without a current row.
    if (x > 90000 || rowId == 0) {
        ShowInfoMessage(kBadNumber);
        return false;
    }
    const engine::ResultSet line = lineYear().query(uR"sql(
        SELECT A_Code, K_Code, K_Qty1, Price, Takhfif FROM TmpDFactor WHERE RowID = :R)sql"_s,
                                                    {{u"R"_s, rowId}});
    if (line.isEmpty())
        return false;
    const QString kCode = line.rows[0][1].toString().trimmed();
    const TillItem item = readTillItem(line.rows[0][0].toString().trimmed(), kCode);
    // Such items get their quantity through LineDialog, just as addItem sends them there.
    if (item.variants) {
        ShowInfoMessage(
            u"چون کالای شما دارای ویژگی خاص می باشد بنا براین نمی توان \r\nاز کاراکتر های خاص جهت اضافه و یا "
            u"کسر کردن مقدار کالا استفاده نمود"_s);
        return false;
    }
    const double had = line.rows[0][2].toDouble();
    // Only '+' ignores the quantity already on the line.
    double qty = op == u'+' ? x : op == u'-' ? had - x : had + x;
    // Countable items stay whole, halves to even.
    if (!item.decimals)
        qty = std::nearbyint(qty);
    // A line cannot be brought down to nothing here; DeleteLine is the way to remove it.
    if (qty <= 0) {
        ShowInfoMessage(u"با اعمال عدد وارد شده تعداد کالا صحيح نمي باشد"_s);
        return false;
    }
    const Currency price = Currency::fromRaw(line.rows[0][3].toLongLong());
    // With no rule in force the line keeps the discount given to it.
    const Currency discount = ruleKindInForce() ? CalcTilleryDiscount(kCode, price, qty)
                                                : Currency::fromRaw(line.rows[0][4].toLongLong());
    // Worked out from the discount chosen just above, so the discount must be settled first.
    const TaxDuty td = FDM_POS->CalcTaxIsEnable ? CalcKalaTaxDuty(kCode, discount, price, qty) : TaxDuty{};
    lineYear().exec(uR"sql(
        UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = :Q2, Takhfif = :D, K_Tax = :Tax, K_Duty = :Duty, K_Profit = 0
        WHERE RowID = :R)sql"_s,
                    {{u"Q"_s, qty},
                     {u"Q2"_s, packagesOf(qty, item.inBox)},
                     {u"D"_s, lineMoney(discount)},
                     {u"Tax"_s, lineMoney(td.tax)},
                     {u"Duty"_s, lineMoney(td.duty)},
                     {u"R"_s, rowId}});
    m_currentLine = rowId;
    refreshLines();
    return true;
}

// Shows the goods list of the current warehouse and sends the chosen item through LineDialog, even
// one that a scan would add directly. firstTyped is handed to the picker as the text already
// typed.
bool TFTillery_NE::PickItem(const QString& firstTyped)
{
    if (!saleOpen() || !FDM1 || !FDM1->ItemLists)
        return false;
    TItemLists& lists = *FDM1->ItemLists;
    TMSQuery* list = lists.MsKalaExits;
    // The shared list is read only when the picker first needs it, and again for another warehouse.
    if (TItemLists::chosenWarehouse(list) != Anbar || !list->active()) {
        lists.chooseWarehouse(list, Anbar);
        lists.setVisibilityUser(list, u"ALL"_s);
        lists.openList(list);
    }
    GoodsPickRequest request;
    request.kind = F_kind::FK_Tillery;
    request.list = list;
    request.firstTyped = firstTyped;
    request.showWarehouseStock = FDM_POS->PosAccess.CanSeeStock;
    request.owner = this;
    const GoodsPickAnswer answer = PickGoods(request);
    Ed_Search->clear();
    Ed_Search->setFocus();
    // The item code comes from the row the shared list stands on after the picker closes, so
    // nothing may move or reopen the list in between.
    return answer.chosen() && LineDialog(list->fieldByName(u"K_Code"_s).asString().trimmed(), 0);
}

bool TFTillery_NE::DeleteLine()
{
    const qint64 rowId = currentRowId();
    // Without a current row the question is not asked, because the first test already ends the
    // condition.
    if (rowId == 0 ||
        AskMessage(u"آيا مطمئن به حذف اين کالا از فاکتور هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    // The invoice number in the condition limits the delete to a line of this invoice.
    lineYear().exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R AND Id = :T)sql"_s,
                    {{u"R"_s, rowId}, {u"T"_s, TmpNumber}});
    refreshLines();
    return true;
}

// Works on two sources: the temporary invoice while one exists, or the issued sale on view. The
// source decides the query, the kind of details and the header number, and the three must agree.
bool TFTillery_NE::ViewLineVariant(LineVariant which)
{
    const qint64 rowId = currentRowId();
    // In view mode the issued line's rows, kept with the sale's issue note under the line's RowID.
    const bool issued = TmpNumber == 0 && ShownNumber != 0 && Id_Ghabz != 0;
    if (rowId == 0 || (TmpNumber == 0 && !issued))
        return false;
    // Item and warehouse names are left-joined, so a line still opens when either record is gone;
    // its name is then empty.
    const engine::ResultSet line = issued ? lineYear().query(uR"sql(
        SELECT D.K_Code, K.K_Name1, D.A_Code, A.A_Name, D.K_Qty1 FROM D_Tillery D
        JOIN H_Tillery H ON H.R_ID = D.Id_R
        LEFT JOIN KalaId K ON K.K_Code = D.K_Code LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        WHERE D.RowID = :R AND H.R_Nu = :Nu)sql"_s,
                                                             {{u"R"_s, rowId}, {u"Nu"_s, ShownNumber}})
                                          : lineYear().query(uR"sql(
        SELECT D.K_Code, K.K_Name1, D.A_Code, A.A_Name, D.K_Qty1 FROM TmpDFactor D
        LEFT JOIN KalaId K ON K.K_Code = D.K_Code LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        WHERE D.RowID = :R AND D.Id = :T)sql"_s,
                                                             {{u"R"_s, rowId}, {u"T"_s, TmpNumber}});
    if (line.isEmpty())
        return false;
    const QString kCode = line.rows[0][0].toString().trimmed();
    LineDetailsRequest r;
    switch (which) {
    case LineVariant::Models:
        // An item without this kind of variant ends here and no window opens. The two cases below
        // work the same way.
        if (!KalaHasModel(kCode, true))
            return false;
        r.kind = issued ? LineDetailsKind::PerModel_Havaleh : LineDetailsKind::TmpModel;
        break;
    case LineVariant::Batches:
        if (!KalaHasExpDate(kCode, true))
            return false;
        r.kind = issued ? LineDetailsKind::PerExp_Havaleh : LineDetailsKind::TmpExp;
        break;
    case LineVariant::Serials:
        if (!KalaHasSerial(kCode, true))
            return false;
        r.kind = issued ? LineDetailsKind::PerSerial_Havaleh : LineDetailsKind::TmpSerial;
        break;
    }
    // The rows of an issued line hang on the issue note, not on the sale number, so Id_Ghabz is
    // passed instead of ShownNumber.
    r.header = issued ? Id_Ghabz : TmpNumber;
    r.lineRowId = double(rowId);
    r.kalaCode = kCode;
    r.kalaName = line.rows[0][1].toString();
    r.anbarName = line.rows[0][3].toString();
    r.quantity = line.rows[0][4].toDouble();
    r.owner = this;
    ShowLineDetails(r);
    return true;
}

// Adds the items tied to a basket key, in the order in which the basket holds them. An unknown
// key, or one without items, returns false with no message.
bool TFTillery_NE::AddBasket(QChar key)
{
    if (!saleOpen())
        return false;
    // The key is looked up in lower case, so the title has to be stored that way to match where
    // the comparison is case-sensitive.
    const engine::ResultSet rows = lineYear().query(uR"sql(
        SELECT B.K_Code, B.K_Qty FROM Pos_Basket B JOIN Pos_Key_Redifinition K ON K.Row_Id = B.Pr_Row_Id
        WHERE K.Pos_KeyTitle = :Key AND K.Pos_IsBasket = 1 ORDER BY B.B_RowID)sql"_s,
                                                    {{u"Key"_s, QString(key.toLower())}});
    if (rows.isEmpty())
        return false;
    bool skipped = false;
    bool addedAny = false;
    for (const engine::Row& r : rows.rows) {
        const QString kCode = r[0].toString().trimmed();
        // Baskets work in whole units: 3 means three calls of addItem, and 2.5 is rounded to 2. A
        // quantity that rounds to 0 counts as skipped.
        const int times = int(std::nearbyint(r[1].toDouble()));
        // A missing item, one out of stock or one without a price is skipped, and the rest still go on.
        bool added = times > 0;
        // Each unit passes the stock and price tests by itself, and the first refusal ends this
        // item. Units added before it stay on the invoice.
        for (int i = 0; i < times && added; ++i)
            added = addItem(kCode, {}, true);
        skipped = skipped || !added;
        addedAny = addedAny || added;
    }
    // One message covers the whole basket, since the quiet calls did not report missing stock or
    // prices.
    if (skipped)
        ShowInfoMessage(u"برخي از کالاهاي سبد بدليل نداشتن موجودي و يا نداشتن قيمت درج نشدند."_s);
    return addedAny;
}

// Applies only a rule of kind "A". With no rule, or one of another kind, it returns without
// touching the invoice discount.
void TFTillery_NE::applyInvoiceRule()
{
    const engine::ResultSet rule = lineYear().selectFunction(u"TilleryDiscountInForce"_s, {});
    if (rule.isEmpty() || rule.value(0, u"Dis_KindOfKala"_s).toString().trimmed() != u"A"_s)
        return;
    const engine::ResultSet head = lineYear().query(
        uR"sql(SELECT Items, Sum_Price, Sum_Tax FROM TmpHFactor WHERE Id = :T)sql"_s, {{u"T"_s, TmpNumber}});
    if (head.isEmpty())
        return;
    const Currency value = Currency::fromRaw(rule.value(0, u"Dis_FreeQty"_s).toLongLong());
    Currency discount;
    // An invoice without items keeps the zero, which is still sent below and so clears a discount
    // set earlier.
    if (head.rows[0][0].toInt() > 0) {
        const int kind = rule.value(0, u"Dis_FreeKind"_s).toInt();
        // An amount, or a percent of the goods with their tax; another kind gives none.
        if (kind == 0)
            discount = value;
        else if (kind == 1)
            discount = Currency::fromRaw(head.rows[0][1].toLongLong() + head.rows[0][2].toLongLong())
                           .multiplied(double(value.raw()) / Currency::Scale / 100.0, Rounding::HalfEven)
                           .round(0, Rounding::HalfEven);
    }
    // No value means the discount was accepted; a value, even an empty text, means it was refused.
    const std::optional<QString> refused = SetTmpInvoiceDiscount(kTillLinesForm, TmpNumber, discount);
    if (!refused)
        return;
    // The rule's amount is more than the sale comes to: the sale goes on without it until it covers it.
    if (discount > Currency())
        SetTmpInvoiceDiscount(kTillLinesForm, TmpNumber, Currency());
    // The invoice number is remembered, so the cashier sees the refusal once per invoice and not
    // again at each later attempt. An empty text is not shown and leaves the number unset.
    if (!refused->isEmpty() && m_ruleRefusalShownFor != TmpNumber) {
        m_ruleRefusalShownFor = TmpNumber;
        ShowInfoMessage(*refused);
    }
}

// Handles key presses of the search field only. Returning true consumes the key, so it never
// reaches the field; whatever is not taken goes on to the base class.
bool TFTillery_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Ed_Search && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keeps only Ctrl and Shift, so other modifiers, such as the keypad flag, do not disturb
        // the comparisons below.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key->key() >= Qt::Key_A &&
            key->key() <= Qt::Key_Z) {
            // Qt numbers the letter keys in sequence from Key_A, so Ctrl+Shift+C gives 'c', in the
            // lower case that AddBasket looks up.
            const QChar letter(u'a' + (key->key() - Qt::Key_A));
            // The letter is captured by value, so the action does not depend on the key event.
            atTillBoundary([this, letter] { AddBasket(letter); });
            return true;
        }
        // Characters a scanner or a slip of the hand adds are dropped.
        static const QString dropped = u"!#$%()\\^|~@"_s;
        // The signs '+', '-', '/' and '*' are not in the list, because EnterSearchText and the
        // picker key below need them.
        if (key->text().size() == 1 && dropped.contains(key->text()))
            return true;
        // Moves the focus to the lines, where the arrow keys can choose the row that the quantity,
        // change and delete keys work on.
        if (key->key() == Qt::Key_Up) {
            Grid->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_F2) {
            atTillBoundary([this] { PickItem({}); });
            return true;
        }
        if (key->key() == Qt::Key_F3) {
            atTillBoundary([this] { DeleteLine(); });
            return true;
        }
        if (key->key() == Qt::Key_F4) {
            atTillBoundary([this] { ChangeLine(); });
            return true;
        }
        // Shift has to be the only one of the two modifiers held; a plain F6, F7 or F8 falls
        // through.
        if (mods == Qt::ShiftModifier &&
            (key->key() == Qt::Key_F6 || key->key() == Qt::Key_F7 || key->key() == Qt::Key_F8)) {
            const LineVariant which = key->key() == Qt::Key_F6   ? LineVariant::Models
                                      : key->key() == Qt::Key_F7 ? LineVariant::Batches
                                                                 : LineVariant::Serials;
            atTillBoundary([this, which] { ViewLineVariant(which); });
            return true;
        }
        // A letter opens the picker with it; "*" with the whole text typed so far.
        if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
            // isLetter covers every script, so Persian letters open the picker as Latin ones do.
            // Digits pass through to the field, which is how codes are typed there.
            if (key->text().size() == 1 && key->text().at(0).isLetter()) {
                const QString letter = key->text();
                atTillBoundary([this, letter] { PickItem(letter); });
                return true;
            }
            if (key->text() == u"*"_s) {
                // The '*' itself is consumed, so the picker gets only the text typed before it.
                atTillBoundary([this] { PickItem(Ed_Search->text().trimmed()); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
