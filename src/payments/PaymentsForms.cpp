#include "PaymentsForms.h"

#include "UResidVajh.h"

#include "core/data/GeneralUnit.h"
#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace payments
{

void registerPaymentsForms()
{
    RegisterFormClass(u"TFResidVajh"_s, [](QWidget* owner) { return new TFResidVajh(owner); });
    // The main form's receipt and payment rows test the money headings first.
    RegisterFormOperation(u"CheckMoneyAccounts"_s,
                          [](const QVariantList&) { return QVariant(CheckMoneyAccounts()); });
}

} // namespace payments
