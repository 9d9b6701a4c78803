#include "DocumentsForms.h"

#include "UEditBill.h"

#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace documents
{

void registerDocumentsForms()
{
    RegisterFormClass(u"TFEditBill"_s, [](QWidget* owner) { return new TFEditBill(owner); });
}

} // namespace documents
