/*
 * Writes item lines into TmpDFactor, the temporary rows behind the invoice being edited, and
 * deletes them again. Input comes from the code box through CodeEntered or from the goods picker
 * through AddKalaFromPicker, and both need a chosen warehouse first. An item then takes one of
 * three ways: the details dialog (prepare, run, write), the "#" quick entry or the scale label.
 * The dialog's repeat answer and its RecordId travel from preparation to writing and decide
 * between inserting a row and updating one. Successful writes and deletions through the form end
 * in afterLinesChanged, so that it shows what the table now holds.
 */
#include "LineEntry.h"

#include "AwardLines.h"
#include "InvoiceLineDetails.h"
#include "UFactor.h"
#include "USelectKala.h"

#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/data/ScaleLabel.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "server/invoices/TmpInvoiceProcedures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

engine::Connection& entryYear()
{
    return ActiveYearConnection().engineConnection();
}

QVariant entryMoney(Currency c)
{
    return QVariant::fromValue(c);
}

bool saleForm(const TFFactor& form)
{
    return form.kind() == F_Fo;
}

// What every write of the lines is followed by.
void afterLinesChanged(TFFactor& form)
{
    form.RefreshLines();
    form.ApplyRoutesaleDiscount();
    form.AssighHeadTemp();
}

void resetCodeBox(TFFactor& form)
{
    form.EdCode->clear();
    form.PageSide->setCurrentWidget(form.TbSearch);
    form.EdCode->setFocus();
}

// The base quantity of the dialog by its packing kind; none for a packing kind it does not know.
std::optional<double> dialogBaseQuantity(const TFSelectKala& d)
{
    // SP_None is turned away here because ItemDetailsMath gives it a quantity of 0, which would
    // otherwise be written as a real line.
    if (d.SKala_Packing != SP_Kala && d.SKala_Packing != SP_Pack)
        return std::nullopt;
    return d.requestedQuantity();
}

} // namespace

QString FormWarehouse(const TFFactor& form)
{
    return form.cxLookupAnbar->currentData().toString();
}

QString NoWarehouseText()
{
    return u"لطفا\" انبار را انتخاب نماييد."_s;
}

bool CheckAnbarSelected(TFFactor& form)
{
    // With nothing selected the combo box has no current data, which reads as an empty string, so
    // an empty code stands for "no warehouse".
    if (!FormWarehouse(form).isEmpty())
        return true;
    ShowInfoMessage(NoWarehouseText());
    form.cxLookupAnbar->setFocus();
    form.cxLookupAnbar->showPopup();
    return false;
}

Currency FormPartyPrice(const TFFactor& form, const QString& kCode)
{
    // A GroupId of 0 means the party is in no price group. The zero returned then, and for
    // documents other than sales, means "no party price" to the price rules that receive it.
    if (!saleForm(form) || form.GroupId == 0)
        return {};
    return GetPriceForGuy(form.GuyCodeTarafHesab, kCode);
}

static std::optional<Currency> proposedLinePrice(const TFFactor& form, const LineItem& item)
{
    const QString kCode = item.kCode;
    // The rate lookup is handed over as a function, so GetKalaRate runs only if the price rules
    // ask for a rate, with the account and kind they choose. The lambda refers to the local kCode
    // and must not be kept beyond this call.
    return ProposedKalaPrice(
        form.kind(), FormPartyPrice(form, kCode), CurrentPriceSettings(), form.Label27, item.prices,
        [&kCode](const QString& account, Type_Factors kind) { return GetKalaRate(kCode, account, kind); });
}

Currency DefaultKalaPrice(const TFFactor& form, const LineItem& item)
{
    // Folds "no price source" into 0. The dialog path calls proposedLinePrice itself because it
    // has to tell the two apart.
    return proposedLinePrice(form, item).value_or(Currency());
}

LineTaxProfit LineTaxAndProfit(const TFFactor& form, const QString& kCode, Currency discount, Currency price,
                               double quantity)
{
    // Parts that are not computed keep the default values of LineTaxProfit: tax and duty when the
    // form's tax is off, profit outside sales or when the company does not calculate it.
    LineTaxProfit out;
    if (form.CalcTaxEnable) {
        const TaxDuty t = CalcKalaTaxDuty(kCode, discount, price, quantity);
        out.tax = t.tax;
        out.duty = t.duty;
    }
    if (saleForm(form) && CoOptions.CalcProfitOnFO)
        out.profit = CalcLineProfit(kCode, Currency(), discount, form.EdTarikh->text(), price, quantity);
    return out;
}

// Fills the dialog from the item first and applies the repeated-item rule last, since that rule
// may replace the quantity, price, discount, dimensions and RecordId set here. Its answer must be
// passed on to SaveSelectedKala unchanged.
bool PrepareSelectKalaLine(TFFactor& form, TFSelectKala& d, const LineItem& item)
{
    const SF_kind kind = DocumentKindOf(form.kind());
    PrepareSelectKala(d, kind, form.Label12 ? form.Label12->text() : QString());
    if (saleForm(form) && form.AppName.toUpper() == u"ROUTESALE")
        d.cxTakhfif->setVisible(false);
    d.TarafeFactorAccCode = form.Label27;
    d.GroupID = form.GroupId;
    d.TarafeFactorCode = form.GuyCodeTarafHesab;
    d.TmpFactorId = form.TmpFaktorID;
    // 0 stands for "no existing row shown"; the repeated-item rule puts a row id here when it
    // finds one.
    d.RecordId = 0;
    d.Label16->setText(item.aCode);
    d.Label17->setText(form.cxLookupAnbar->currentText());
    d.Label4->setText(item.name);
    d.Label6->setText(item.kCode);
    d.cxMojodi->setValue(item.mojodi);
    d.SKala_InBox = item.nuInBox;
    d.SKala_Packing = SP_Kala;
    // Under "LI" the last purchase and sale boxes show the item's own list prices. Under any other
    // setting they show rates looked up for the item with an empty account.
    if (CoOptions.Fo_DefPriceList.trimmed().toUpper() == u"LI") {
        d.PLastKharid->setValue(item.prices.listKh);
        d.PLastForosh->setValue(item.prices.listFo);
    } else {
        d.PLastKharid->setValue(GetKalaRate(item.kCode, QString(), F_KH));
        d.PLastForosh->setValue(GetKalaRate(item.kCode, QString(), F_Fo));
    }
    d.Cx_RePrice->setValue(item.prices.listRe);
    d.Cx_Fo2Price->setValue(item.prices.fo2);
    d.Cx_FOPrice->setValue(item.prices.listFo);
    d.Ed_BahayeTamamShode->setValue(
        saleForm(form) && CoOptions.CalcProfitOnFO ? GetKalaUnitValue(item.kCode, 1) : Currency());
    // Without a price source the unit price box is left untouched rather than set to 0.
    if (const auto price = proposedLinePrice(form, item))
        d.CxUnitPrice->setValue(*price);
    d.setSectionTracked(SecSerial, item.serial);
    d.setSectionTracked(SecExp, item.expiry);
    d.setSectionTracked(SecModel, item.model);
    d.KalaHasDimension = item.dimension;
    d.LThickness->setValue(item.thickness.toDouble());
    // The decimals are settled before the repeated-item rule runs, because that rule puts an
    // existing line's quantity into this same box.
    d.CxQuantity->setDecimals(item.point ? 3 : 0);

    return ApplyRepeatedItemRule(d, form.TmpFaktorID, item);
}

bool ApplyRepeatedItemRule(TFSelectKala& d, qint64 tmpId, const LineItem& item)
{
    // The repeated item, by the company's rule: A 0, N 1, Q 2.
    const quint8 rule = CoOptions.RepeatedItemAction;
    // Rule 0 accepts repeats without a lookup, so the dialog stays as filled for a new line.
    if (rule == 0)
        return true;
    const auto line = FindInvoiceLine(tmpId, item.aCode, item.kCode);
    if (!line)
        return true;
    d.CxQuantity->setValue(line->qty);
    d.CxUnitPrice->setValue(line->price);
    d.cxTakhfif->setValue(line->takhfif);
    // The row id is kept so that a rewrite reaches the very line shown here. WriteSelectedKalaLine
    // reads it back.
    d.RecordId = double(line->rowId);
    d.Correct_Selected_Model = d.Correct_Selected_Exp = d.Correct_Selected_Serial = true;
    d.CxWidth->setValue(line->width);
    d.CxHeight->setValue(line->height);
    d.CxNum->setValue(line->num);
    // Rule 1 leaves no choice: after the message the dialog opens on the existing line, and
    // confirming it rewrites that line.
    if (rule == 1) {
        ShowInfoMessage(u"اين کالا قبلاَ انتخاب شده بود. بهتره مقادير قبلي را تغيير بدين"_s);
        return false;
    }
    // Any rule other than 0 and 1 asks. Answering No keeps the existing line's values and RecordId
    // in the dialog, so it is edited just as under rule 1.
    if (AskMessage(u"اين کالا قبلا در فاکتور درج شده است . آيا مايليد دوباره درج کنيد ؟"_s, MsgConfirmation,
                   MbYesNo) != MrYes)
        return false;
    // Yes turns the dialog back into a new line but keeps the price already shown. An existing
    // line of quantity 5, price 100 and discount 10 thus leaves quantity 0, price 100, discount 0
    // and RecordId 0.
    d.CxQuantity->setValue(0);
    d.RecordId = 0;
    d.cxTakhfif->setValue(Currency());
    d.CxWidth->setValue(0);
    d.CxHeight->setValue(0);
    d.CxNum->setValue(0);
    return true;
}

// Depends on the dialog and the company's options but on no particular form: the caller supplies
// the document id, the tax function and the form name. Award lines and refreshing are the caller's
// work, guided by the row id and the added flag in the result.
std::optional<WrittenLine> WriteSelectedKalaLine(TFSelectKala& d, qint64 tmpId, bool repeatKala,
                                                 const LineTaxOf& taxOf, const QString& formName)
{
    const auto qty = dialogBaseQuantity(d);
    if (!qty) {
        // An unknown packing kind: nothing is written (a line without its quantity would be wrong).
        ShowInfoMessage(u"Error"_s);
        return std::nullopt;
    }
    const QString aCode = d.Label16->text(), kCode = d.Label6->text();
    const Currency price = d.CxUnitPrice->value(), discount = d.cxTakhfif->value();
    const LineTaxProfit tp = taxOf(kCode, discount, price, *qty);
    // Negative zero compares equal to 0 and becomes plain 0; other values pass through unchanged.
    const auto dim = [](double v) { return v != 0 ? v : 0.0; };
    WrittenLine out;
    out.kCode = kCode;
    out.qty = *qty;
    // Rule 0 inserts even if the caller passes false, because under that rule no existing line was
    // looked up or shown.
    if (repeatKala || CoOptions.RepeatedItemAction == 0) {
        TmpBillLine l;
        l.tmpId = tmpId;
        l.aCode = aCode;
        l.kCode = kCode;
        l.kDesc = d.KalaDesc->text();
        l.qty = *qty;
        l.qty2 = server::invoices::packageCount(*qty, d.SKala_InBox);
        l.price = price;
        l.takhfif = discount;
        l.profit = tp.profit;
        l.tax = tp.tax;
        l.duty = tp.duty;
        l.kind = u"F"_s;
        l.width = dim(d.CxWidth->value());
        l.height = dim(d.CxHeight->value());
        l.num = dim(d.CxNum->value());
        const TmpBillAdded added = AddTmpBillRecord(l, true, formName);
        if (!added.added)
            return std::nullopt;
        out.rowId = added.rowId;
        out.added = true;
        return out;
    }
    // The line the repeated-item rule showed, by its row id: with two lines of the item the first one by
    // warehouse and item may be another.
    const qint64 shown = qint64(d.RecordId);
    // Only the row id of this InvoiceLine is used below, so a bare one is enough when the dialog
    // showed a line. Without a shown line the search by warehouse and item decides, and finding
    // none means nothing is written.
    const auto line = shown > 0 ? std::optional<InvoiceLine>(InvoiceLine{shown}) : FindInvoiceLine(tmpId, aCode, kCode);
    if (!line)
        return std::nullopt;
    // The added flag stays false on this path, which tells the caller that the row may already
    // have award lines.
    out.rowId = double(line->rowId);
    entryYear().exec(uR"sql(
        UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = :Q2, Price = :P, Takhfif = :T, K_Profit = :Profit,
            K_Tax = :Tax, K_Duty = :Duty, K_Width = :W, K_Height = :Ht, K_Num = :N
        WHERE RowID = :R)sql"_s,
                     {{u"Q"_s, *qty},
                      {u"Q2"_s, server::invoices::packageCount(*qty, d.SKala_InBox)},
                      {u"P"_s, entryMoney(price)},
                      {u"T"_s, entryMoney(discount)},
                      {u"Profit"_s, entryMoney(tp.profit)},
                      {u"Tax"_s, entryMoney(tp.tax)},
                      {u"Duty"_s, entryMoney(tp.duty)},
                      {u"W"_s, dim(d.CxWidth->value())},
                      {u"Ht"_s, dim(d.CxHeight->value())},
                      {u"N"_s, dim(d.CxNum->value())},
                      {u"R"_s, line->rowId}});
    return out;
}

bool SaveSelectedKala(TFFactor& form, TFSelectKala& d, bool repeatKala)
{
    const auto written = WriteSelectedKalaLine(
        d, form.TmpFaktorID, repeatKala,
        [&form](const QString& kCode, Currency discount, Currency price, double qty) {
            return LineTaxAndProfit(form, kCode, discount, price, qty);
        },
        QString::fromLatin1(TFFactor::kFormName));
    if (!written)
        return false;
    // A rewritten line's award lines were worked out for its former quantity, so they are removed
    // before AwardLinesForLine works from the new one. A newly inserted row has none to remove.
    if (!written->added)
        DeleteAwardLines(form, written->rowId);
    AwardLinesForLine(form, written->kCode, written->qty, written->rowId);
    afterLinesChanged(form);
    return true;
}

bool EnterItemWithDialog(TFFactor& form, const QString& aCode, const QString& kCode)
{
    const auto item = ReadLineItem(aCode, kCode);
    if (!item)
        return false;
    TFSelectKala dialog(&form);
    // FSelectKala points at a dialog on this stack frame. It is set before the dialog is prepared
    // and cleared right after it closes, so that it does not go on pointing at a destroyed object.
    FSelectKala = &dialog;
    const bool repeat = PrepareSelectKalaLine(form, dialog, *item);
    const bool accepted = ModalRunner::exec(dialog) == QDialog::Accepted;
    FSelectKala = nullptr;
    // Cancelling skips the save through the short circuit, so nothing is written and the result is
    // false.
    return accepted && SaveSelectedKala(form, dialog, repeat);
}

bool AddKalaFromPicker(TFFactor& form, const QString& firstTyped)
{
    if (!CheckAnbarSelected(form))
        return false;
    if (!FDM1 || !FDM1->ItemLists)
        return false;
    TItemLists& lists = *FDM1->ItemLists;
    TMSQuery* list = lists.MsKalaExits;
    const QString aCode = FormWarehouse(form);
    // An open list that already belongs to the form's warehouse is reused. Otherwise the warehouse
    // is set before opening, since the list is opened for the warehouse chosen at that moment.
    if (TItemLists::chosenWarehouse(list) != aCode || !list->active()) {
        lists.chooseWarehouse(list, aCode);
        lists.openList(list);
    }
    // Indexed by the numeric value of form.kind(), so the entries must stay in the order of that
    // enum, and a further document kind needs its own entry here.
    static constexpr F_kind kinds[] = {F_kind::FK_FO, F_kind::FK_KH, F_kind::FK_BFO, F_kind::FK_BKH};
    GoodsPickRequest request;
    request.kind = kinds[form.kind()];
    request.list = list;
    request.firstTyped = firstTyped;
    request.owner = &form;
    const GoodsPickAnswer answer = PickGoods(request);
    bool written = false;
    // The picker's choice is read from the current record of the shared list, so the list must not
    // be moved between PickGoods and these reads.
    if (answer.chosen())
        written = EnterItemWithDialog(form, list->fieldByName(u"A_Code"_s).asString(),
                                      list->fieldByName(u"K_Code"_s).asString());
    resetCodeBox(form);
    return written;
}

void CodeEntered(TFFactor& form)
{
    const QString text = form.EdCode->text().trimmed();
    // The empty text is tested first, so Enter in an empty box does not bring up the warehouse
    // message.
    if (text.isEmpty() || !CheckAnbarSelected(form))
        return;
    const QString aCode = FormWarehouse(form);
    const lineentry::CodeEntry entry = lineentry::ResolveCodeEntry(aCode, text, CurrentScaleLayout());
    const auto item = entry.kCode.isEmpty() ? std::nullopt : ReadLineItem(aCode, entry.kCode);
    if (item) {
        // A scale label takes precedence over a "#" entry, and a plain code opens the dialog. The
        // box is reset afterwards whatever the outcome, so a refused or cancelled entry has to be
        // typed again.
        if (entry.scaleLine)
            InsertbaBValueToTmp(form, *item, text);
        else if (entry.quick)
            AddQuickEntryLine(form, *item, text);
        else
            EnterItemWithDialog(form, aCode, entry.kCode);
        resetCodeBox(form);
        return;
    }
    // An unknown item in a "#" entry is counted and shown in a label instead of a message box, so
    // entry can go on without a dialog to close.
    if (entry.quick) {
        ++form.NotFoundBarcodeCount;
        form.EdCode->clear();
        form.EdCode->setFocus();
        form.Label14->setText(NotFoundCountText(form.NotFoundBarcodeCount));
        form.Label14->show();
        return;
    }
    // An unknown plain code leads to the picker only while the item lines page is shown. On
    // another page nothing happens and the text stays in the box.
    if (form.PageLines->currentIndex() == 0)
        AddKalaFromPicker(form);
}

static lineentry::LineTarget formLineTarget(const TFFactor& form)
{
    // The tax function holds a reference to the form, so the target must not outlive it. The tax
    // flag, in contrast, is taken as it stands now.
    lineentry::LineTarget t;
    t.tmpId = form.TmpFaktorID;
    t.formName = QString::fromLatin1(TFFactor::kFormName);
    t.taxOn = form.CalcTaxEnable;
    t.taxOf = [&form](const QString& kCode, Currency discount, Currency price, double qty) {
        return LineTaxAndProfit(form, kCode, discount, price, qty);
    };
    return t;
}

// The sold line's award lines follow it; the form shows the lines and totals again.
static void afterEntryWritten(TFFactor& form, const QString& kCode, const lineentry::EntryWritten& w)
{
    if (!w.added)
        DeleteAwardLines(form, double(w.rowId));
    AwardLinesForLine(form, kCode, w.qty, double(w.rowId));
    afterLinesChanged(form);
    // Selecting the last row relies on a new line coming last once the rows have been refreshed.
    if (w.added && form.lineRows()->rowCount() > 0)
        form.TvKala->setCurrentIndex(form.lineRows()->index(form.lineRows()->rowCount() - 1, 0));
}

bool AddQuickEntryLine(TFFactor& form, const LineItem& item, const QString& text)
{
    const auto qty = lineentry::QuickEntryQuantity(text);
    if (!qty) {
        const QString t = text.trimmed();
        // The message quotes what follows the first "#": for "123#abc" it is "abc". Without a "#"
        // indexOf gives -1, mid starts at 0 and the whole text is quoted.
        ShowInfoMessage(BadQuantityText(t.mid(t.indexOf(u'#') + 1).trimmed()));
        return false;
    }
    // The default price is passed as a function, so it need not be worked out when the quantity
    // merely joins an existing line.
    const auto written = lineentry::WriteQuickEntryLine(formLineTarget(form), item, *qty,
                                                        [&] { return DefaultKalaPrice(form, item); });
    if (!written)
        return false;
    afterEntryWritten(form, item.kCode, *written);
    return true;
}

bool InsertbaBValueToTmp(TFFactor& form, const LineItem& item, const QString& text)
{
    const auto label = ReadScaleLabel(CurrentScaleLayout(), text);
    if (!label) {
        ShowInfoMessage(BadQuantityText(text.trimmed()));
        return false;
    }
    const Currency price = lineentry::ScaleLinePrice(*label, FormPartyPrice(form, item.kCode), item);
    // A zero price means that neither the label nor the price sources gave one, and the line is
    // refused before anything is written.
    if (price == Currency()) {
        ShowInfoMessage(NoScalePriceText());
        return false;
    }
    const auto written = lineentry::WriteScaleLine(formLineTarget(form), item, *label, price);
    if (!written)
        return false;
    afterLinesChanged(form);
    return true;
}

bool DeleteInvoiceLine(TFFactor& form)
{
    const int row = form.TvKala->currentIndex().row();
    // An invoice without lines is left silently; the message is kept for the case where lines
    // exist but none is current, which gives row -1.
    if (form.lineRows()->rowCount() == 0)
        return false;
    if (row < 0 || row >= form.lineRows()->rowCount()) {
        ShowInfoMessage(NoLineChosenText());
        return false;
    }
    if (AskMessage(u"آيا مطمئن به حذف اين کالا از فاکتور هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    const qint64 rowId = form.lineRows()->value(row, u"RowID"_s).toLongLong();
    // The award lines are removed while the row they belong to still exists, and only for sales
    // that show award lines.
    if (saleForm(form) && form.ShowLAward)
        DeleteAwardLines(form, double(rowId));
    // The document id in the condition keeps the deletion within this form's temporary invoice,
    // even if the row id belonged to another.
    entryYear().exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R AND Id = :H)sql"_s,
                     {{u"R"_s, rowId}, {u"H"_s, form.TmpFaktorID}});
    afterLinesChanged(form);
    return true;
}

} // namespace invoices
