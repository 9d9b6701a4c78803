#include "DocumentsForms.h"

#include "UEditBill.h"
#include "UEditDraft.h"

#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace documents
{

void registerDocumentsForms()
{
    RegisterFormClass(u"TFEditBill"_s, [](QWidget* owner) { return new TFEditBill(owner); });
    RegisterFormClass(u"TFEditDraft"_s, [](QWidget* owner) { return new TFEditDraft(owner); });
}

} // namespace documents
