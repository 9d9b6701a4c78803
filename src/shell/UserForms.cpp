#include "UserForms.h"

#include "UGroup_User.h"
#include "UUserActivity.h"
#include "UUsers.h"
#include "UVisibility.h"

#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace shell
{

void registerUserForms()
{
    RegisterFormClass(u"TFUsers"_s,
                      [](QWidget* owner) -> QWidget* { return new TFUsers(FDM1->MSConnection1, owner); });
    RegisterFormClass(u"TFGroup_User"_s, [](QWidget* owner) -> QWidget* {
        return new TFGroup_User(FDM1->MSConnection1, owner);
    });
    RegisterFormClass(u"TFUser_Access"_s, [](QWidget* owner) -> QWidget* {
        return new TFUser_Access(FDM1->MSConnection1, owner);
    });
    RegisterFormClass(u"TFUserActivity"_s, [](QWidget* owner) -> QWidget* {
        return new TFUserActivity(FDM1->MSConnection1, owner);
    });
}

} // namespace shell
