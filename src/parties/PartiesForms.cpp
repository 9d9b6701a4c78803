/*
 * Connects the parties subsystem to the form registry and offers party creation as an operation
 * other subsystems call by name. The operation turns its argument list into GuyValues and a
 * GuySource, runs createGuy and packs the outcome into a map.
 */
#include "PartiesForms.h"

#include "PartyRoutines.h"
#include "UDraftGuys.h"
#include "UFindRegion.h"
#include "UGuyTafzil.h"
#include "UGuys.h"
#include "UGuys_NE.h"
#include "UOption_Sms.h"
#include "UOption_WebStore.h"
#include "UPGS_Code.h"
#include "UPersonnel_NE.h"
#include "URegion.h"
#include "URepFoRegion.h"
#include "USelectTarafHesab.h"
#include "UTelPhone.h"
#include "UVisitAgents.h"
#include "UVisitors.h"
#include "U_GuyGroup.h"
#include "U_TaskReminder.h"

#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace parties
{

GuyValues guyValuesFromParams(const QVariantMap& p)
{
    // A parameter not given reads as absent (invalid), as a row's missing column would.
    return guyValuesFrom([&p](const QString& name) { return p.value(name); }, GuyValuesFrom::NewGuyParams);
}

void registerPartiesForms()
{
    // The lambdas only build a form when they are called, with the owner given at that moment;
    // registering creates no window.
    registerCounterPartyPicker();
    registerSharedCodePicker();
    RegisterFormClass(u"TFGuys_NE"_s, [](QWidget* owner) { return new TFGuys_NE(owner); });
    RegisterFormOperation(kCreatePartyOperation, [](const QVariantList& args) -> QVariant {
        const QString caller = args.value(1).toString();
        // An unknown or missing caller counts as Entry: messages and the visibility grant run, but
        // the phone book and maker questions do not, as createGuy keeps those for PartyList and
        // Picker.
        GuySource source = GuySource::Entry;
        if (caller == u"CompanyCreation")
            source = GuySource::CompanyCreation;
        else if (caller == u"Import" || caller == u"Synchronisation")
            source = GuySource::Import;
        // QVariantList::value gives an invalid variant past the end, so a short argument list
        // reads as empty values instead of failing.
        const GuyOutcome out =
            createGuy(guyValuesFromParams(args.value(0).toMap()), source, args.value(2).toString());
        return QVariantMap{{u"ReturnValue"_s, out.returnValue},
                           {u"DatabaseError"_s, out.databaseError},
                           {u"Message"_s, out.message}};
    });
    RegisterFormClass(u"TF_GuyGroup"_s, [](QWidget* owner) { return new TF_GuyGroup(owner); });
    registerRegionPicker();
    registerPersonnelDialog();
    registerDraftGuysForms();
    RegisterFormClass(u"TFGuyTafzil"_s, [](QWidget* owner) { return new TFGuyTafzil(owner); });
    registerPartyList();
    registerRegionForms();
    registerVisitorForms();
    registerVisitAgentForms();
    registerRegionSalesReport();
    registerPhoneBookForms();
    registerSmsOptionForms();
    registerWebStoreOptionForms();
    registerTaskReminderForms();
}

} // namespace parties
