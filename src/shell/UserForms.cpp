#include "UserForms.h"

#include "UGroup_User.h"
#include "UUserActivity.h"
#include "UUsers.h"
#include "UVisibility.h"

#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"

namespace shell
{

void registerUserForms()
{
    RegisterFormClass(QStringLiteral("TFUsers"),
                      [](QWidget* owner) -> QWidget* { return new TFUsers(FDM1->MSConnection1, owner); });
    RegisterFormClass(QStringLiteral("TFGroup_User"), [](QWidget* owner) -> QWidget* {
        return new TFGroup_User(FDM1->MSConnection1, owner);
    });
    RegisterFormClass(QStringLiteral("TFUser_Access"), [](QWidget* owner) -> QWidget* {
        return new TFUser_Access(FDM1->MSConnection1, owner);
    });
    RegisterFormClass(QStringLiteral("TFUserActivity"), [](QWidget* owner) -> QWidget* {
        return new TFUserActivity(FDM1->MSConnection1, owner);
    });
}

} // namespace shell
