/*
 * Registers a factory for each of the club's five forms under its class name, so that the registry
 * can build a form by name. A factory gives nullptr while there is no database connection.
 */
#include "LoyaltyForms.h"

#include "ULuNPoint.h"
#include "ULuPinchPoints.h"
#include "ULuPoint.h"
#include "URepLoyaltyScors.h"

#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace loyalty
{

void registerLoyaltyForms()
{
    // Tested when a form is opened, not when it is registered. The factories outlive this
    // function, so they capture the test by value.
    const auto connected = [] { return FDM1 && FDM1->MSConnection1; };
    RegisterFormClass(u"TFLuPoint"_s, [connected](QWidget* owner) -> QWidget* {
        return connected() ? new TFLuPoint(owner) : nullptr;
    });
    RegisterFormClass(u"TFLuNPoint"_s, [connected](QWidget* owner) -> QWidget* {
        return connected() ? new TFLuNPoint(owner) : nullptr;
    });
    RegisterFormClass(u"TFLuPinchPoints"_s, [connected](QWidget* owner) -> QWidget* {
        return connected() ? new TFLuPinchPoints(owner, FDM1->MyCreditCard.get()) : nullptr;
    });
    RegisterFormClass(u"TFRepLoyaltyScors"_s, [connected](QWidget* owner) -> QWidget* {
        return connected() ? new TFRepLoyaltyScors(owner) : nullptr;
    });
    RegisterFormClass(u"TFRep_Lottery"_s, [connected](QWidget* owner) -> QWidget* {
        return connected() ? new TFRep_Lottery(owner) : nullptr;
    });
}

} // namespace loyalty
