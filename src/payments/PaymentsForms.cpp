#include "PaymentsForms.h"

#include "UResidVajh.h"

#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace payments
{

void registerPaymentsForms()
{
    RegisterFormClass(u"TFResidVajh"_s, [](QWidget* owner) { return new TFResidVajh(owner); });
}

} // namespace payments
