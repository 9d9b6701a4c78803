#include "PaymentsForms.h"

#include "MoneyLineLookups.h"
#include "MoneyVoucherEditorOpening.h"
#include "OpeningChequesForm.h"
#include "OutletPaymentForm.h"
#include "UEditResidVajh.h"
#include "UGetVajh.h"
#include "UResidListWithFactors.h"
#include "UResidVajh.h"
#include "URts_DVajh.h"
#include "UVajhFactor.h"
#include "UVajhVosoli.h"

#include "core/data/GeneralUnit.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

using namespace Qt::Literals::StringLiterals;

namespace payments
{

void registerPaymentsForms()
{
    RegisterFormClass(u"TFResidVajh"_s, [](QWidget* owner) { return new TFResidVajh(owner); });
    // The invoice form's payment step, through its contract in core.
    registerInvoicePaymentStep();
    // The main form's receipt and payment rows test the money headings first.
    RegisterFormOperation(u"CheckMoneyAccounts"_s,
                          [](const QVariantList&) { return QVariant(CheckMoneyAccounts()); });
    // The assignment picker for the other money forms: the opener (a money form), its temporary voucher,
    // the payee's account and the counter-party's own account the list leaves out; true when shown.
    RegisterFormOperation(u"PickAssignableCheques"_s, [](const QVariantList& args) {
        auto* widget = qobject_cast<QWidget*>(args.value(0).value<QObject*>());
        auto* opener = dynamic_cast<MoneyLineOpener*>(widget);
        if (!opener)
            return QVariant(false);
        const qint64 tmpId = args.value(1).toLongLong();
        const QString own = args.value(3).toString();
        TFVajhVosoli picker(
            *opener,
            [own, tmpId](const ChequeRange& range) {
                return AssignableCheques(ActiveYearConnection().engineConnection(), own, tmpId, range);
            },
            widget);
        picker.ResidVajhID = tmpId;
        picker.AccCodeTarafHesab = args.value(2).toString();
        picker.OpenList();
        ModalRunner::exec(picker);
        return QVariant(true);
    });
    RegisterFormClass(u"TFResidListWithFactors"_s,
                      [](QWidget* owner) { return new TFResidListWithFactors(owner); });
    // The opening-voucher editor's two keys (the kind in FDM1->Selected_BYearCheqe).
    RegisterFormClass(u"TFBYearCheqe"_s, [](QWidget* owner) { return new TFBYearCheqe(owner); });
    // The main form's payment to the head office: always a payment, never on behalf of another form.
    RegisterFormClass(u"TFOzResidVajh"_s, [](QWidget* owner) {
        if (FDM1)
            FDM1->Selected_ResidVajh_Kind = R_PV;
        ResidVajhCall.RV_CFAF = A_No;
        return new TFOzResidVajh(owner);
    });
    RegisterFormClass(u"TFRts_DVajh"_s, [](QWidget* owner) { return new TFRts_DVajh(owner); });
    RegisterFormClass(u"TFVajhFactor"_s, [](QWidget* owner) { return new TFVajhFactor(owner); });
    RegisterFormClass(u"TFEditResidVajh"_s, [](QWidget* owner) { return new TFEditResidVajh(owner); });
    // The editor of issued vouchers by number for the other folders: direction (0 receipt, 1 payment), the
    // number, whether an open editor is replaced, the opener to keep disabled while it is open.
    RegisterFormOperation(u"OpenMoneyVoucherEditor"_s, [](const QVariantList& args) {
        MoneyVoucherEditorOpening opening;
        opening.kind = args.value(0).toInt() == 1 ? E_R_PV : E_R_DV;
        opening.number = args.value(1).toString();
        opening.replaceOpen = args.value(2).toBool();
        opening.disabledOpener = qobject_cast<QWidget*>(args.value(3).value<QObject*>());
        return QVariant(OpenMoneyVoucherEditor(opening) != nullptr);
    });
}

} // namespace payments
