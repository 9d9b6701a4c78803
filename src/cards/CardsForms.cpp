/*
 * Registers the card register and the card payment dialog under names, so that other forms can
 * open them through the form registry alone.
 */
#include "CardsForms.h"

#include "UFraction_Card.h"
#include "UVIPOperation.h"

#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

using namespace Qt::Literals::StringLiterals;

namespace cards
{

void registerCardsForms()
{
    // The register tests no right of its own: each operation tests its own.
    RegisterFormClass(u"TF_VIPOperation"_s, [](QWidget* owner) -> QWidget* {
        // Both entries need the year connection, so they refuse here before a form is built that
        // would read through it.
        if (!FDM1 || !FDM1->MSConnection1)
            return nullptr;
        return new TF_VIPOperation(owner, FDM1->MyCreditCard.get());
    });
    RegisterFormOperation(u"DeductFromCard"_s, [](const QVariantList& args) -> QVariant {
        if (!FDM1 || !FDM1->MSConnection1)
            return false;
        auto* owner = qobject_cast<QWidget*>(args.value(0).value<QObject*>());
        TFFraction_Card dialog(owner, FDM1->MyCreditCard.get());
        // The voucher and the party must be set before exec(), because the dialog reads them when
        // the user deducts.
        dialog.TmpVajhID = args.value(1).toLongLong();
        dialog.BestanCodeTarafHesab = args.value(2).toString();
        dialog.setParty(args.value(3).toString(), args.value(4).toString());
        // The back button and Escape also close with 1, so true means "read the voucher again",
        // not that an amount was deducted.
        return ModalRunner::exec(dialog) == 1;
    });
}

} // namespace cards
