#include "DocumentsForms.h"

#include "UEditBill.h"
#include "U_FZ.h"

#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace documents
{

void registerDocumentsForms()
{
    RegisterFormClass(u"TFEditBill"_s, [](QWidget* owner) { return new TFEditBill(owner); });
    RegisterFormClass(u"TF_FZ"_s, [](QWidget* owner) { return new TF_FZ(owner); });
}

} // namespace documents
