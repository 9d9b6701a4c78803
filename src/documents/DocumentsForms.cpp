/*
 * Makes the document editors and the expense account checks available by name through the form
 * registry, so that callers need not include their headers.
 */
#include "DocumentsForms.h"

#include "UEditBill.h"
#include "UEditDraft.h"
#include "UEditFz.h"
#include "U_FZ.h"

#include "core/data/GeneralUnit.h"
#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace documents
{

// Has to run before anything asks for these names, and the texts must match the callers' exactly.
// Each form is created anew on request with the given owner as its parent; the account checks
// ignore their arguments and return their result as a QVariant.
void registerDocumentsForms()
{
    RegisterFormClass(u"TFEditBill"_s, [](QWidget* owner) { return new TFEditBill(owner); });
    RegisterFormClass(u"TF_FZ"_s, [](QWidget* owner) { return new TF_FZ(owner); });
    RegisterFormClass(u"TFEditFz"_s, [](QWidget* owner) { return new TFEditFz(owner); });
    // The main form's expense rows test the kind's default expense account first.
    RegisterFormOperation(u"CheckInternalUseAccount"_s,
                          [](const QVariantList&) { return QVariant(CheckInternalUseAccount()); });
    RegisterFormOperation(u"CheckWasteAccount"_s,
                          [](const QVariantList&) { return QVariant(CheckWasteAccount()); });
    RegisterFormOperation(u"CheckShortageAccount"_s,
                          [](const QVariantList&) { return QVariant(CheckShortageAccount()); });
    RegisterFormClass(u"TFEditDraft"_s, [](QWidget* owner) { return new TFEditDraft(owner); });
}

} // namespace documents
