/*
 * Makes the invoice dialogs reachable from the rest of the program: registerInvoicesForms
 * registers form classes and named operations and publishes hooks that take a request and hand
 * back an answer. The correction-line hook does the most work: enterCorrectionLine changes a
 * recorded line through EditTmpLine or, for row id 0, lets addCorrectionLine propose a price and
 * write the line. The picker hooks run a dialog on the stack and copy its result out before it is
 * destroyed. Some dialogs are also reachable through a global pointer, such as FSearchOu, which is
 * set before they run and cleared afterwards.
 */
#include "InvoicesForms.h"
#include "PaymentLink.h"

#include "InvoiceLineDetails.h"
#include "LineEntry.h"
#include "UCDF.h"
#include "UEditBill_S.h"
#include "UEditVajh.h"
#include "UFactor.h"
#include "UNCAction.h"
#include "UPishFactor.h"
#include "UPurchasep.h"
#include "UReviewTillery.h"
#include "USearchAndSelectKala.h"
#include "USearchBasket.h"
#include "USearchOu.h"
#include "USelectKala.h"
#include "UvajhOdati.h"

#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/ui/BasketPicker.h"
#include "core/ui/CorrectionLinePicker.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/OuPicker.h"
#include "core/ui/UnfinishedDocuments.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

// A line of a correction changed through the item-details dialog. For a sale and a purchase return the
// stock shown gets back what the issued invoice took of the warehouse and item, since that has already left.
Type_Factors correctionKind(const CorrectionLineRequest& request)
{
    // The request's kind is an index into this array, so the order is part of the contract with
    // the callers. Values outside it are clamped: -1 becomes F_Fo and 7 becomes F_BKH.
    static constexpr Type_Factors kinds[] = {F_Fo, F_KH, F_BFO, F_BKH};
    return kinds[std::clamp(request.kind, 0, 3)];
}

// An item of the warehouse added to a correction: the dialog with the line-entry's proposed price and the
// repeated-item rule, then the line written (or the existing line the rule showed rewritten).
CorrectionLineAnswer addCorrectionLine(const CorrectionLineRequest& request)
{
    const Type_Factors kind = correctionKind(request);
    // An item that cannot be read for this warehouse gives the same empty answer as a cancel,
    // before any dialog is built.
    const auto item = ReadLineItem(request.aCode, request.kCode);
    if (!item)
        return {};
    TFSelectKala d(request.owner);
    FSelectKala = &d;
    // No party name is passed, so the F3 caption ends without one.
    PrepareSelectKala(d, DocumentKindOf(kind), QString());
    d.TarafeFactorAccCode = request.partyAccount;
    d.TarafeFactorCode = request.partyCode;
    d.GroupID = request.partyGroup;
    d.TmpFactorId = request.tmpId;
    // Zero marks a line that has no row yet; EditTmpLine passes the real row id here.
    d.RecordId = 0;
    if (!FillSelectKalaItem(d, request.aCode, QString(), request.kCode)) {
        FSelectKala = nullptr;
        return {};
    }
    if (request.hideDiscount)
        d.cxTakhfif->setVisible(false);
    // Only F_Fo counts as a sale here, unlike in PrepareSelectKala. It decides both the party's
    // own price, which also needs a non-zero group, and the profit.
    const bool sale = kind == F_Fo;
    const Currency partyPrice =
        sale && request.partyGroup != 0 ? GetPriceForGuy(request.partyCode, request.kCode) : Currency();
    const QString kCode = request.kCode;
    // FillSelectKalaItem has already put the item's rate into the price box. A proposed price
    // replaces it, and when there is none the rate stays.
    if (const auto price = ProposedKalaPrice(
            kind, partyPrice, CurrentPriceSettings(), request.partyAccount, item->prices,
            [&kCode](const QString& account, Type_Factors k) { return GetKalaRate(kCode, account, k); }))
        d.CxUnitPrice->setValue(*price);
    // Comes after the price proposal, so the proposal cannot overwrite what the rule puts into the
    // dialog. The flag goes on to WriteSelectedKalaLine, which needs it to tell a repeated item
    // from a new one.
    const bool repeat = ApplyRepeatedItemRule(d, request.tmpId, *item);
    const bool accepted = ModalRunner::exec(d) == QDialog::Accepted;
    FSelectKala = nullptr;
    if (!accepted)
        return {};
    const auto written = WriteSelectedKalaLine(
        d, request.tmpId, repeat,
        [&](const QString& code, Currency discount, Currency price, double qty) {
            // With autoTax off, tax and duty keep their defaults, and the profit is computed only
            // for a sale with CalcProfitOnFO on. An edited correction line sets no taxAndProfit,
            // so it keeps the profit it had.
            LineTaxProfit out;
            if (request.autoTax) {
                const TaxDuty t = CalcKalaTaxDuty(code, discount, price, qty);
                out.tax = t.tax;
                out.duty = t.duty;
            }
            if (sale && CoOptions.CalcProfitOnFO)
                out.profit = CalcLineProfit(code, Currency(), discount, request.invoiceDate, price, qty);
            return out;
        },
        u"FEditBill"_s);
    if (!written)
        return {};
    // For a repeated item this can be the id of the line that was already there.
    return {true, qint64(written->rowId)};
}

// Row id 0 means a line to add; any other id is edited in place. An empty answer means that
// nothing was entered.
CorrectionLineAnswer enterCorrectionLine(const CorrectionLineRequest& request)
{
    if (request.rowId == 0)
        return addCorrectionLine(request);
    const Type_Factors kind = correctionKind(request);
    TmpLineEdit r;
    r.owner = request.owner;
    r.kind = DocumentKindOf(kind);
    r.partyAccount = request.partyAccount;
    r.partyCode = request.partyCode;
    r.groupId = request.partyGroup;
    r.tmpId = request.tmpId;
    r.rowId = request.rowId;
    r.computeTax = request.autoTax;
    r.hideDiscount = request.hideDiscount;
    // Zero and not empty: an empty stockBack would make EditTmpLine add a sale return's own
    // quantity to the stock. Purchases and sale returns therefore show the stock as read.
    r.stockBack = 0;
    if (kind == F_Fo || kind == F_BKH) {
        // Table and column names cannot be bound as query parameters, so they are filled in from
        // these fixed literals, while the id and the codes are bound.
        const QString lines = kind == F_Fo ? u"D_FO"_s : u"D_BKH"_s;
        const QString id = kind == F_Fo ? u"Id_FO"_s : u"Id_BKH"_s;
        // Adds up the issued invoice's rows of kind 'F' for this item and warehouse, not just the
        // edited line: rows of 6 and 4 give 10 back. COALESCE turns no rows into 0.
        r.stockBack =
            ActiveYearConnection()
                .engineConnection()
                .scalar(uR"sql(SELECT COALESCE(SUM(K_Qty1), 0) FROM %1
                              WHERE %2 = :Id AND K_Kind = 'F' AND A_Code = :A AND K_Code = :K)sql"_s.arg(
                            lines, id),
                        {{u"Id"_s, request.issuedId}, {u"A"_s, request.aCode}, {u"K"_s, request.kCode}})
                .toDouble();
    }
    if (!EditTmpLine(r))
        return {};
    // The update is made in place, so the line keeps the id it came with.
    return {true, request.rowId};
}

} // namespace

// Has to run before anything asks for these forms by name or through a hook. The lambdas capture
// nothing, so they can outlive this call.
void registerInvoicesForms()
{
    invoices::registerPaymentLinkOperation();
    RegisterFormClass(u"TFSearchOu"_s, [](QWidget* owner) { return new TFSearchOu(owner); });
    RegisterFormClass(u"TFNCAction"_s, [](QWidget* owner) { return new TFNCAction(owner); });
    // The main form's invoice rows test the invoice headings first.
    RegisterFormOperation(u"CheckFactorAccounts"_s,
                          [](const QVariantList&) { return QVariant(CheckFactorAccounts()); });
    CorrectionLineHook.publish(enterCorrectionLine);
    BasketPickerHook.publish([](QWidget* owner) {
        TFSearchBasket picker(owner);
        if (ModalRunner::exec(picker) != QDialog::Accepted)
            return BasketPick{};
        return BasketPick{true, picker.SelectedBasketId(), picker.DefualtNum()};
    });
    OuPickerHook.publish([](const OuPickRequest& request, OuPickAnswer& answer) {
        TFSearchOu picker(request.owner);
        FSearchOu = &picker;
        picker.Open(request);
        // The dialog's result is not looked at: chosenTotal is read from the picker however it was
        // closed.
        ModalRunner::exec(picker);
        FSearchOu = nullptr;
        answer.chosenTotal = picker.M_KOL_ANTEKHB();
    });
    UnfinishedDocumentsHook.publish([](const UnfinishedRequest& request, UnfinishedAnswer& answer) {
        TFNCAction dialog(request.owner);
        FNCAction = &dialog;
        dialog.Taraf_AccCode = request.tarafAccCode;
        dialog.TVajh = request.tVajh;
        dialog.SetTypeNCA(request.kind);
        answer.chosen = ModalRunner::exec(dialog) == QDialog::Accepted;
        // A cancel gives 0, so an id left in the dialog cannot pass for a choice.
        answer.actionId = answer.chosen ? dialog.Action_Id : 0;
        FNCAction = nullptr;
    });
    RegisterFormClass(u"TFFactor"_s, [](QWidget* owner) { return new TFFactor(owner); });
    RegisterFormClass(u"TFEditBill_S"_s, [](QWidget* owner) { return new TFEditBill_S(owner); });
    RegisterFormClass(u"TFSelectKala"_s, [](QWidget* owner) { return new TFSelectKala(owner); });
    RegisterProduceShortfall();
    // The invoice form's line details: the form passes itself.
    RegisterFormOperation(u"InvoiceLineDetails"_s, [](const QVariantList& args) {
        // A missing argument, a null pointer or an object of another class all end as null here,
        // and the operation then answers false.
        auto* form = qobject_cast<TFFactor*>(args.value(0).value<QObject*>());
        return QVariant(form && EditInvoiceLine(*form));
    });
    RegisterFormClass(u"TFSearchBasket"_s, [](QWidget* owner) { return new TFSearchBasket(owner); });
    InvoiceSourcePickerHook.publish([](const InvoiceSourceRequest& request, InvoiceSourceAnswer& answer) {
        TFCDF picker(request.owner);
        FCDF = &picker;
        picker.TypeCDF = request.source;
        picker.TypeMovaghat = request.movaghat;
        picker.TypePish = request.pish;
        picker.Taraf_AccCode = request.partyAccount;
        // Called explicitly once the request's fields are set, so it runs with them in place.
        picker.FormShow();
        answer.chosen = ModalRunner::exec(picker) == 1;
        // The row and the delete flag are filled in only on a choice; after a cancel they keep
        // what the caller had in the answer.
        if (answer.chosen) {
            answer.row = picker.CurrentRow();
            answer.deleteSource = picker.Chk_DelResource->isChecked();
        }
        FCDF = nullptr;
    });
    RegisterFormClass(u"TFPishFactor"_s, [](QWidget* owner) { return new TFPishFactor(owner); });
    registerPurchasepForms();
    // The dialogs the money, report and outlet forms open through their contracts.
    registerSearchAndSelectKala();
    registerReviewTillery();
    registerEditVajh();
    registerVajhOdati();
}

} // namespace invoices
