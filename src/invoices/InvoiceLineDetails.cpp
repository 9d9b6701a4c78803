/*
 * Edits a recorded line of a temporary document through the item-details dialog. EditInvoiceLine
 * turns the invoice form's current row into a TmpLineEdit request; EditTmpLine reads that row from
 * TmpDFactor, fills the dialog through PrepareSelectKala and FillSelectKalaItem, lays the line's
 * own values over the result and, after OK, updates the same row. The global FSelectKala points at
 * the stack dialog from before it is filled until it closes, so a way out in between has to reset
 * it. EditTmpLine knows its caller only through the request, so award lines and redrawing stay
 * with the caller.
 */
#include "InvoiceLineDetails.h"

#include "AwardLines.h"
#include "LineEntry.h"
#include "UFactor.h"
#include "USelectKala.h"

#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "server/invoices/TmpInvoiceProcedures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

engine::Connection& lineDetailsYear()
{
    return ActiveYearConnection().engineConnection();
}

// Folds the dialog's kinds onto the four that prices are read by: SF_PishFactor_KH is looked up as
// F_KH, and a kind not listed, such as SF_PishFactor_Fo, as F_Fo.
Type_Factors priceKind(SF_kind kind)
{
    switch (kind) {
    case SF_KH:
    case SF_PishFactor_KH:
        return F_KH;
    case SF_BFO:
        return F_BFO;
    case SF_BKH:
        return F_BKH;
    default:
        return F_Fo;
    }
}

} // namespace

// Never yields a SF_PishFactor kind. Passing the result to priceKind gives back the kind it
// started from.
SF_kind DocumentKindOf(Type_Factors kind)
{
    switch (kind) {
    case F_KH:
        return SF_KH;
    case F_BFO:
        return SF_BFO;
    case F_BKH:
        return SF_BKH;
    default:
        return SF_FO;
    }
}

void PrepareSelectKala(TFSelectKala& d, SF_kind kind, const QString& partyName)
{
    // Has to be set before FillSelectKalaItem, which reads it to choose the price kind and to
    // decide whether a unit cost is worked out.
    d.S_F_K = kind;
    // The side here is whose trade history the captions offer, so SF_BFO counts as a sale.
    // EditTmpLine groups by stock movement instead and pairs SF_FO with SF_BKH.
    const bool sale = kind == SF_FO || kind == SF_BFO || kind == SF_PishFactor_Fo;
    d.P_BahayeTamamShode->show();
    if (sale) {
        d.Btn_HavaleErsal->setVisible(kind == SF_FO);
        d.cxHeader1[0]->setText(u"F2 مشاهده چند فروش آخر"_s);
        d.cxHeader1[1]->setText(u"F3 مشاهده چند فروش آخر به "_s + partyName);
    } else {
        d.Label12->setText(u"قيمت خالص خريد"_s);
        d.cxHeader1[0]->setText(u"F2 مشاهده چند خريد آخر"_s);
        d.cxHeader1[1]->setText(u"F3 مشاهده چند خريد آخر از "_s + partyName);
    }
}

// Needs S_F_K and TarafeFactorAccCode already set, since both go into the lookup. It returns false
// before any widget is touched.
bool FillSelectKalaItem(TFSelectKala& d, const QString& aCode, const QString& aName, const QString& kCode)
{
    KalaInAnbar k;
    if (!GetKalaInAnbar(aCode, kCode, d.TarafeFactorAccCode, priceKind(d.S_F_K), k))
        return false;
    d.Label6->setText(kCode);
    d.Label4->setText(k.name);
    d.Label16->setText(aCode);
    d.Label17->setText(aName);
    d.cxMojodi->setValue(k.mojodi);
    d.PLastKharid->setValue(k.purchasePrice);
    d.PLastForosh->setValue(k.salePrice);
    d.Ed_BahayeTamamShode->setValue(d.S_F_K == SF_FO && CoOptions.CalcProfitOnFO ? GetKalaUnitValue(kCode, 1)
                                                                                 : Currency());
    d.CxUnitPrice->setValue(k.rate);
    d.SKala_Packing = SP_Kala;
    // Kept for the write after OK, where EditTmpLine derives K_Qty2 from the quantity and this box
    // size.
    d.SKala_InBox = k.nuInBox;
    d.LThickness->setValue(k.thickness.toDouble());
    d.KalaHasDimension = k.dimension;
    d.setSectionTracked(SecSerial, k.serial);
    d.setSectionTracked(SecExp, k.expiry);
    d.setSectionTracked(SecModel, k.model);
    // An item with `point` set takes quantities such as 2.125, any other whole numbers only.
    // EditTmpLine sets the quantity after this call, when the decimals are already in place.
    d.CxQuantity->setDecimals(k.point ? 3 : 0);
    const engine::ResultSet prices = lineDetailsYear().query(
        uR"sql(SELECT K_PrFo, K_PrRe, P_Fo2 FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, kCode}});
    // Without a KalaId row the three price fields stay as they were and the fill still succeeds.
    if (prices.rowCount() > 0) {
        d.Cx_FOPrice->setValue(gridkit::moneyValueOf(prices.value(0, u"K_PrFo"_s)));
        d.Cx_RePrice->setValue(gridkit::moneyValueOf(prices.value(0, u"K_PrRe"_s)));
        d.Cx_Fo2Price->setValue(gridkit::moneyValueOf(prices.value(0, u"P_Fo2"_s)));
    }
    return true;
}

QString NoLineChosenText()
{
    return u"لطفا ابتدا يک قلم از فاکتور را انتخاب نماييد"_s;
}

QString TrackedWithoutStockText()
{
    return u"اين کالا داراي موجودي نمي باشد. \r\nبه دليل خصوصيت خاص کالا از قبيل سريال و يا سري ساخت پذير بودن کالا نمي توانيد تعداد آن را اصلاح نماييد"_s;
}

// False stands alike for a missing row, an item that cannot be read, a tracked item without stock
// and a cancelled dialog; in each case nothing is written and `edited` is left alone.
bool EditTmpLine(const TmpLineEdit& r, TmpLineEdited* edited)
{
    // The row must match both RowID and Id, so a row id belonging to another temporary document
    // finds nothing. The LEFT JOIN keeps a line whose warehouse is not in AnbarId, with a null
    // name.
    const engine::ResultSet line = lineDetailsYear().query(uR"sql(
        SELECT D.A_Code, A.A_Name, D.K_Code, D.K_Qty1, D.Price, D.Takhfif, D.K_Desc, D.K_Width, D.K_Height, D.K_Num
        FROM TmpDFactor D LEFT JOIN AnbarId A ON A.A_Code = D.A_Code WHERE D.RowID = :R AND D.Id = :H)sql"_s,
                                                           {{u"R"_s, r.rowId}, {u"H"_s, r.tmpId}});
    if (line.rowCount() == 0)
        return false;
    const QString aCode = line.value(0, u"A_Code"_s).toString();
    const QString lineKCode = line.value(0, u"K_Code"_s).toString();
    const double qty = line.value(0, u"K_Qty1"_s).toDouble();
    // A sale and a purchase return take stock out: a tracked item needs stock for its selections.
    const bool stockOut = r.kind == SF_FO || r.kind == SF_BKH;
    // Stays empty for kinds that take no stock out, which also skips the later block that resets
    // the price hints and locks the warehouse.
    std::optional<LineItem> item;
    if (stockOut) {
        item = ReadLineItem(aCode, lineKCode);
        if (!item)
            return false;
        // Tests the stock as read, before anything is given back to it further down. No dialog
        // exists yet, so leaving here needs no clean-up.
        if ((item->serial || item->expiry || item->model) && item->mojodi < 1) {
            ShowInfoMessage(TrackedWithoutStockText());
            return false;
        }
    }
    TFSelectKala dialog(r.owner);
    FSelectKala = &dialog;
    PrepareSelectKala(dialog, r.kind, r.partyName);
    dialog.TarafeFactorAccCode = r.partyAccount;
    dialog.TarafeFactorCode = r.partyCode;
    dialog.GroupID = r.groupId;
    dialog.TmpFactorId = r.tmpId;
    // Tells the dialog which row it is editing; a line being added is opened with 0. A double
    // holds row ids exactly up to 2^53.
    dialog.RecordId = double(r.rowId);
    if (!FillSelectKalaItem(dialog, aCode, line.value(0, u"A_Name"_s).toString(), lineKCode)) {
        FSelectKala = nullptr;
        return false;
    }
    // An edited line: its values, its selections taken as matching, what it holds shown back in stock.
    dialog.CxQuantity->setValue(qty);
    // Replaces the current rate that FillSelectKalaItem put in, so opening an old line does not
    // reprice it.
    dialog.CxUnitPrice->setValue(gridkit::moneyValueOf(line.value(0, u"Price"_s)));
    dialog.cxTakhfif->setValue(gridkit::moneyValueOf(line.value(0, u"Takhfif"_s)));
    dialog.KalaDesc->setText(line.value(0, u"K_Desc"_s).toString());
    dialog.CxWidth->setValue(line.value(0, u"K_Width"_s).toDouble());
    dialog.CxHeight->setValue(line.value(0, u"K_Height"_s).toDouble());
    dialog.CxNum->setValue(line.value(0, u"K_Num"_s).toDouble());
    dialog.Correct_Selected_Model = dialog.Correct_Selected_Exp = dialog.Correct_Selected_Serial = true;
    // A given stockBack wins even when it is 0; only an empty one lets a return add its own
    // quantity. With 40 in stock and a return line of 5, the dialog shows 45.
    if (r.stockBack)
        dialog.cxMojodi->setValue(dialog.cxMojodi->value() + *r.stockBack);
    else if (r.kind == SF_BFO || r.kind == SF_BKH)
        dialog.cxMojodi->setValue(dialog.cxMojodi->value() + qty);
    if (item) {
        // Sets the figure from the item's stock instead of adding to what is shown: stock 12 and a
        // line of 3 give 15, whatever stockBack added before.
        if (r.kind == SF_FO && r.fromIssueNote)
            dialog.cxMojodi->setValue(item->mojodi + qty);
        // The option is compared trimmed and in capitals, so " li " also selects the list prices
        // over the last-trade ones.
        const bool listPrices = CoOptions.Fo_DefPriceList.trimmed().toUpper() == u"LI";
        dialog.PLastKharid->setValue(listPrices ? item->prices.listKh : item->prices.lastKh);
        dialog.PLastForosh->setValue(listPrices ? item->prices.listFo : item->prices.lastFo);
        // Its selections were made in this warehouse.
        if (item->serial || item->expiry || item->model)
            dialog.Co_Anbar->setEnabled(false);
    }
    if (r.hideDiscount)
        dialog.cxTakhfif->setVisible(false);
    if (r.keepWarehouse)
        dialog.Co_Anbar->setEnabled(false);
    const bool accepted = ModalRunner::exec(dialog) == QDialog::Accepted;
    FSelectKala = nullptr;
    if (!accepted)
        return false;

    // The dialog is closed but still alive, so its widgets can be read. The item is taken from it
    // and not from lineKCode, so tax and update follow the item it ended on.
    const QString kCode = dialog.Label6->text();
    const double requested = dialog.requestedQuantity();
    const Currency price = dialog.CxUnitPrice->value(), discount = dialog.cxTakhfif->value();
    QVariant tax, duty, profit(QMetaType::fromType<Currency>()); // a null profit keeps the line's
    // With the caller's function set, computeTax is not consulted. Without it, computeTax off
    // writes the TaxDuty defaults over the line's tax and duty, while the profit stays null and
    // COALESCE keeps the stored one.
    if (r.taxAndProfit) {
        const LineTaxProfit tp = r.taxAndProfit(kCode, discount, price, requested);
        tax = QVariant::fromValue(tp.tax);
        duty = QVariant::fromValue(tp.duty);
        profit = QVariant::fromValue(tp.profit);
    } else {
        const TaxDuty td = r.computeTax ? CalcKalaTaxDuty(kCode, discount, price, requested) : TaxDuty{};
        tax = QVariant::fromValue(td.tax);
        duty = QVariant::fromValue(td.duty);
    }
    const QString desc = dialog.KalaDesc->text().trimmed();
    // The warehouse is the combo's current entry or, with none selected, the code in Label16. An
    // empty description is stored as null.
    lineDetailsYear().exec(
        uR"sql(
        UPDATE TmpDFactor SET A_Code = :A, K_Code = :K, K_Qty1 = :Q, K_Qty2 = :Q2, Price = :P, Takhfif = :T,
            K_Desc = :Desc, K_Width = :W, K_Height = :Ht, K_Num = :N, K_Tax = :Tax, K_Duty = :Duty,
            K_Profit = COALESCE(:Profit, K_Profit)
        WHERE RowID = :R AND Id = :H)sql"_s,
        {{u"A"_s, dialog.Co_Anbar->currentIndex() >= 0 ? dialog.Co_Anbar->currentData().toString()
                                                       : dialog.Label16->text()},
         {u"K"_s, kCode},
         {u"Q"_s, requested},
         {u"Q2"_s, server::invoices::packageCount(requested, dialog.SKala_InBox)},
         {u"P"_s, QVariant::fromValue(price)},
         {u"T"_s, QVariant::fromValue(discount)},
         {u"Desc"_s, desc.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(desc)},
         {u"W"_s, dialog.CxWidth->value()},
         {u"Ht"_s, dialog.CxHeight->value()},
         {u"N"_s, dialog.CxNum->value()},
         {u"Tax"_s, tax},
         {u"Duty"_s, duty},
         {u"Profit"_s, profit},
         {u"R"_s, r.rowId},
         {u"H"_s, r.tmpId}});
    if (edited)
        *edited = {kCode, requested};
    return true;
}

bool EditInvoiceLine(TFFactor& form)
{
    const int row = form.TvKala->currentIndex().row();
    // A grid with no current index gives row -1, which is caught here together with a position
    // past the last row.
    if (row < 0 || row >= form.lineRows()->rowCount()) {
        ShowInfoMessage(NoLineChosenText());
        return false;
    }
    TmpLineEdit r;
    r.owner = &form;
    r.kind = DocumentKindOf(form.kind());
    r.partyName = form.Label12 ? form.Label12->text() : QString();
    r.partyAccount = form.Label27;
    r.partyCode = form.Label21;
    r.groupId = form.GroupId;
    r.tmpId = form.TmpFaktorID;
    r.rowId = form.lineRows()->value(row, u"RowID"_s).toLongLong();
    r.hideDiscount = r.kind == SF_FO && form.AppName.toUpper() == u"ROUTESALE";
    r.fromIssueNote = form.Source_Kind == SK_OnHavalehFactor;
    // Captures the form by reference, which holds because EditTmpLine calls it before returning.
    r.taxAndProfit = [&form](const QString& kCode, Currency discount, Currency price, double quantity) {
        return LineTaxAndProfit(form, kCode, discount, price, quantity);
    };
    // The form follows the line's warehouse.
    const QString aCode = form.lineRows()->value(row, u"A_Code"_s).toString();
    // Done before the dialog opens, so the form stays on the line's warehouse even after a cancel.
    // A warehouse the combo does not list leaves the choice as it is.
    if (!aCode.isEmpty() && aCode != FormWarehouse(form)) {
        const int at = form.cxLookupAnbar->findData(aCode);
        if (at >= 0)
            form.cxLookupAnbar->setCurrentIndex(at);
    }
    TmpLineEdited edited;
    if (!EditTmpLine(r, &edited))
        return false;
    // The award lines follow the line's new quantity.
    AwardLinesForLine(form, edited.kCode, edited.quantity, double(r.rowId));
    // Runs after the award lines are settled, so the refreshed rows can include them.
    form.RefreshLines();
    form.ApplyRoutesaleDiscount();
    form.AssighHeadTemp();
    // The number of rows may have changed with the award lines, so the old position is checked
    // again before it is selected.
    if (row < form.lineRows()->rowCount())
        form.TvKala->setCurrentIndex(form.lineRows()->index(row, 0));
    form.TvKala->setFocus();
    return true;
}

} // namespace invoices
