// The till's line entry: codes and scale labels from the search field, the quantity keys, basket keys and
// the whole-invoice discount rule. Every write goes to the temporary invoice at once.

#include "UDM_POS.h"
#include "UFTillery_NE.h"

#include "core/base/Currency.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/ScaleLabel.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/platform/Tone.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GoodsPicker.h"
#include "server/goods/GoodsLookup.h"
#include "server/invoices/TmpInvoiceProcedures.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kTillLinesForm = u"FTillery_NE"_s;

engine::Connection& lineYear()
{
    return FDM1->MSConnection1->engineConnection();
}

QVariant lineMoney(Currency c)
{
    return QVariant::fromValue(c);
}

// The item column of the store's price level; fixed names, never text from the settings.
QString priceColumnOf(const QString& posPriceField)
{
    if (posPriceField == u"List_PrFo"_s)
        return u"K_PrFo"_s;
    for (const char* c : {"P_Fo2", "P_Fo3", "P_Fo4", "P_Fo5"})
        if (posPriceField == QLatin1String(c))
            return QLatin1String(c);
    return u"K_PrRe"_s;
}

// What a line needs of an item in a warehouse; empty when the item is not held there or not active.
struct TillItem {
    bool found = false;
    Currency price;
    double stock = 0, inBox = 0;
    bool controlled = false, decimals = false, variants = false;
};

TillItem readTillItem(const QString& aCode, const QString& kCode)
{
    const engine::ResultSet r =
        lineYear().query(uR"sql(SELECT K.)sql"_s + priceColumnOf(FDM_POS->PosPriceField) +
                             uR"sql( AS Price, I.Mojodi, K.K_NuInBox,
            CASE WHEN COALESCE(A.CtrlMojodi, 0) = 1 OR K.CtrMojodi = 1 THEN 1 ELSE 0 END AS Ctrl, K.Point_Flag,
            CASE WHEN K.Serial_flag = 1 OR K.Exp_Flag = 1 OR K.Model_Flag = 1 THEN 1 ELSE 0 END AS Variants
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code LEFT JOIN AnbarId A ON A.A_Code = I.A_Code
        WHERE I.A_Code = :A AND I.K_Code = :K AND K.Active = 1)sql"_s,
                         {{u"A"_s, aCode}, {u"K"_s, kCode}});
    TillItem item;
    if (r.isEmpty())
        return item;
    item.found = true;
    item.price = Currency::fromRaw(r.rows[0][0].toLongLong());
    item.stock = r.rows[0][1].toDouble();
    item.inBox = r.rows[0][2].toDouble();
    item.controlled = r.rows[0][3].toInt() == 1;
    item.decimals = r.rows[0][4].toInt() == 1;
    item.variants = r.rows[0][5].toInt() == 1;
    return item;
}

// Packages of a quantity to two decimals, halves to even; 0 without a box size.
double packagesOf(double quantity, double inBox)
{
    return inBox > 0 ? std::nearbyint(quantity / inBox * 100.0) / 100.0 : 0.0;
}

void refusedTone(int ms)
{
    PlayTone(3300, ms);
    PlayTone(0, 0);
}

// The line dialog is not built yet: its absence is told.
void openLineDialog()
{
    if (QWidget* d = CreateFormOrSayUnavailable(u"TFR_SelectKala"_s))
        delete d;
}

const QString kBadNumber = u"عدد وارد شده مقدار صحیح نمی باشد"_s;

} // namespace

qint64 TFTillery_NE::currentRowId() const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? Lines->item(i.row(), 0)->data(Qt::UserRole).toLongLong() : 0;
}

bool TFTillery_NE::EnterSearchText(const QString& typed)
{
    const QString text = typed.trimmed();
    if (TmpNumber == 0 || !FDM_POS)
        return false;
    if (text.isEmpty())
        return PickItem({});
    const QChar first = text.at(0);
    if (first == u'+' || first == u'-' || first == u'/') {
        const bool changed = ChangeQuantity(first, text.mid(1));
        Ed_Search->clear();
        return changed;
    }
    // A scale label whose technical code names an item; otherwise the whole text is a code.
    const ScaleBarcodeLayout layout = CurrentScaleLayout();
    if (IsScaleLabel(layout, text)) {
        const QVariant kCode =
            lineYear().scalar(uR"sql(
            SELECT K.K_Code FROM KalaId K JOIN Inventory I ON I.K_Code = K.K_Code
            WHERE K.K_CodeFani = :F AND I.A_Code = :A AND K.Active = 1)sql"_s,
                              {{u"F"_s, ExtractScaleKalaCode(layout, text)}, {u"A"_s, Anbar}});
        if (!kCode.isNull())
            return addItem(kCode.toString().trimmed(), text);
    }
    return ScanCode(text);
}

bool TFTillery_NE::ScanCode(const QString& code)
{
    const QString text = code.trimmed();
    if (text.isEmpty() || TmpNumber == 0 || !FDM_POS)
        return false;
    // One lookup by key on the server, never a scan of the item list.
    const CallOutcome found =
        RunServerCallOrThrow({kTillLinesForm,
                              u"uspLockUpKala;1"_s,
                              {{u"A_Code"_s, Anbar}, {u"EdSearch"_s, text}, {u"K_Code"_s, QVariant()}}});
    if (found.returnValue() != server::goods::KalaFound) {
        refusedTone(50);
        ShowInfoMessage(u"كالاي مورد نظر يافت نشد"_s);
        Ed_Search->selectAll();
        return false;
    }
    return addItem(found.output(u"K_Code"_s).toString().trimmed(), {});
}

bool TFTillery_NE::addItem(const QString& kCode, const QString& label, bool quiet)
{
    TillItem item = readTillItem(Anbar, kCode);
    if (!item.found)
        return false;
    // A customer of a price group buys at his own price when he has one.
    if (CustomerInGroup)
        if (const Currency own = GetPriceForGuy(FDM_POS->PosDefaultCustomer, kCode); own.raw() > 0)
            item.price = own;
    const bool weighed = !label.isEmpty();
    if (item.controlled && (item.decimals ? item.stock <= 0 : item.stock < 1)) {
        if (quiet)
            return false;
        refusedTone(50);
        ShowInfoMessage(u"موجودي كالاي انتخاب شده صفر مي باشد"_s);
        Ed_Search->selectAll();
        return false;
    }
    if (!weighed && item.price.raw() <= 0) {
        if (quiet)
            return false;
        refusedTone(100);
        ShowInfoMessage(
            u"براي اين كالا قيمت تعيين نشده است\r\nدر ابتدا کالا را از ليست خريد مشتري جدا نموده و براي "
            u"اصلاح مشکل با سوپر وايزر تماس بگيريد"_s);
        if (FDM_POS->PosAccess.CanChangePrice)
            openLineDialog();
        else
            Ed_Search->selectAll();
        return false;
    }
    // Items with variants or decimal quantities are entered through the line dialog.
    if (!weighed && (item.variants || item.decimals)) {
        if (!quiet)
            openLineDialog();
        return false;
    }

    Currency price = item.price;
    double added = 1;
    std::optional<Currency> labelDiscount, labelTax;
    if (weighed) {
        const ScaleBarcodeLayout layout = CurrentScaleLayout();
        const std::optional<ScaleLabelValues> v = ReadScaleLabel(layout, label);
        if (!v) {
            ShowInfoMessage(kBadNumber);
            return false;
        }
        added = v->hasWeight ? v->weight : 1;
        if (v->price)
            price = *v->price;
        if (price.raw() <= 0) {
            ShowInfoMessage(u"براي کالاي وزني مور نظر قيمت تعيين نشده است"_s);
            return false;
        }
        if (layout.BAB_DiscountPriceLen != 0)
            labelDiscount = v->discount;
        if (layout.BAB_TaxPriceLen != 0)
            labelTax = v->tax;
    }

    const engine::ResultSet line =
        FDM_POS->OnRepeatBarcode ? engine::ResultSet{}
                                 : lineYear().query(uR"sql(
        SELECT RowID, K_Qty1, Price FROM TmpDFactor WHERE Id = :T AND A_Code = :A AND K_Code = :K AND K_Kind = 'F'
        ORDER BY RowID LIMIT 1)sql"_s,
                                                    {{u"T"_s, TmpNumber}, {u"A"_s, Anbar}, {u"K"_s, kCode}});
    const bool grow = !line.isEmpty();
    // A growing line keeps its own price; every discount is taken at the line's unit price.
    if (grow)
        price = Currency::fromRaw(line.rows[0][2].toLongLong());
    const double qty = grow ? line.rows[0][1].toDouble() + added : added;
    const Currency discount = labelDiscount ? *labelDiscount : CalcTilleryDiscount(kCode, price, qty);
    TaxDuty td;
    if (FDM_POS->CalcTaxIsEnable)
        td = labelTax && labelTax->raw() != 0 ? TaxDuty{*labelTax, Currency()}
                                              : CalcKalaTaxDuty(kCode, discount, price, qty);
    if (grow) {
        lineYear().exec(uR"sql(
            UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = :Q2, Takhfif = :D, K_Tax = :Tax, K_Duty = :Duty, K_Profit = 0
            WHERE RowID = :R)sql"_s,
                        {{u"Q"_s, qty},
                         {u"Q2"_s, packagesOf(qty, item.inBox)},
                         {u"D"_s, lineMoney(discount)},
                         {u"Tax"_s, lineMoney(td.tax)},
                         {u"Duty"_s, lineMoney(td.duty)},
                         {u"R"_s, line.rows[0][0]}});
        m_currentLine = line.rows[0][0].toLongLong();
    } else {
        const CallOutcome written =
            RunServerCallOrThrow({kTillLinesForm,
                                  u"N_TmpBill_Record;1"_s,
                                  {{u"Tmp_Id"_s, TmpNumber},
                                   {u"A_Code"_s, Anbar},
                                   {u"K_Code"_s, kCode},
                                   {u"K_Desc"_s, QVariant(QMetaType::fromType<QString>())},
                                   {u"K_Qty"_s, qty},
                                   {u"K_Qty2"_s, packagesOf(qty, item.inBox)},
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
        if (written.returnValue() != server::invoices::TmpLineAdded) {
            ShowInfoMessage(u"Record Id Is Greater From Two Milyard. Please Empty TmpDetail"_s);
            return false;
        }
        m_currentLine = written.output(u"Id_NIR"_s).toLongLong();
    }
    Ed_Search->clear();
    refreshLines();
    return true;
}

bool TFTillery_NE::ChangeQuantity(QChar op, const QString& number)
{
    bool ok = false;
    const double x = number.trimmed().toDouble(&ok);
    if (!ok) {
        ShowInfoMessage(u"عدد وازد شده مقدار صحیح نمی باشد"_s);
        return false;
    }
    const qint64 rowId = currentRowId();
    if (x > 90000 || rowId == 0) {
        ShowInfoMessage(kBadNumber);
        return false;
    }
    const engine::ResultSet line = lineYear().query(uR"sql(
        SELECT A_Code, K_Code, K_Qty1, Price FROM TmpDFactor WHERE RowID = :R)sql"_s,
                                                    {{u"R"_s, rowId}});
    if (line.isEmpty())
        return false;
    const QString kCode = line.rows[0][1].toString().trimmed();
    const TillItem item = readTillItem(line.rows[0][0].toString().trimmed(), kCode);
    if (item.variants) {
        ShowInfoMessage(
            u"چون کالای شما دارای ویژگی خاص می باشد بنا براین نمی توان \r\nاز کاراکتر های خاص جهت اضافه و یا "
            u"کسر کردن مقدار کالا استفاده نمود"_s);
        return false;
    }
    const double had = line.rows[0][2].toDouble();
    double qty = op == u'+' ? x : op == u'-' ? had - x : had + x;
    // Countable items stay whole, halves to even.
    if (!item.decimals)
        qty = std::nearbyint(qty);
    if (qty <= 0) {
        ShowInfoMessage(u"با اعمال عدد وارد شده تعداد کالا صحيح نمي باشد"_s);
        return false;
    }
    const Currency price = Currency::fromRaw(line.rows[0][3].toLongLong());
    const Currency discount = CalcTilleryDiscount(kCode, price, qty);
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

bool TFTillery_NE::PickItem(const QString& firstTyped)
{
    if (TmpNumber == 0 || !FDM_POS || !FDM1 || !FDM1->ItemLists)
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
    // The line dialog is not built yet: the chosen item goes on as a scanned one.
    return answer.chosen() && addItem(list->fieldByName(u"K_Code"_s).asString().trimmed(), {});
}

bool TFTillery_NE::DeleteLine()
{
    const qint64 rowId = currentRowId();
    if (rowId == 0 ||
        AskMessage(u"آيا مطمئن به حذف اين کالا از فاکتور هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    lineYear().exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R AND Id = :T)sql"_s,
                    {{u"R"_s, rowId}, {u"T"_s, TmpNumber}});
    refreshLines();
    return true;
}

bool TFTillery_NE::AddBasket(QChar key)
{
    if (TmpNumber == 0 || !FDM_POS)
        return false;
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
        const int times = int(std::nearbyint(r[1].toDouble()));
        // A missing item, one out of stock or one without a price is skipped, and the rest still go on.
        bool added = times > 0;
        for (int i = 0; i < times && added; ++i)
            added = addItem(kCode, {}, true);
        skipped = skipped || !added;
        addedAny = addedAny || added;
    }
    if (skipped)
        ShowInfoMessage(u"برخي از کالاهاي سبد بدليل نداشتن موجودي و يا نداشتن قيمت درج نشدند."_s);
    return addedAny;
}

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
    lineYear().exec(uR"sql(UPDATE TmpHFactor SET Un_Takhfif = :D WHERE Id = :T)sql"_s,
                    {{u"D"_s, lineMoney(discount)}, {u"T"_s, TmpNumber}});
}

bool TFTillery_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Ed_Search && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key->key() >= Qt::Key_A &&
            key->key() <= Qt::Key_Z) {
            const QChar letter(u'a' + (key->key() - Qt::Key_A));
            atTillBoundary([this, letter] { AddBasket(letter); });
            return true;
        }
        // Characters a scanner or a slip of the hand adds are dropped.
        static const QString dropped = u"!#$%()\\^|~@"_s;
        if (key->text().size() == 1 && dropped.contains(key->text()))
            return true;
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
        // A letter opens the picker with it; "*" with the whole text typed so far.
        if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
            if (key->text().size() == 1 && key->text().at(0).isLetter()) {
                const QString letter = key->text();
                atTillBoundary([this, letter] { PickItem(letter); });
                return true;
            }
            if (key->text() == u"*"_s) {
                atTillBoundary([this] { PickItem(Ed_Search->text().trimmed()); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
