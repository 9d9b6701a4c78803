#include "accounts/AccountsForms.h"
#include "company/CompanyForms.h"
#include "core/data/UDM2.h"
#include "core/report/UFast.h"
#include "goods/GoodsForms.h"
#include "parties/PartiesForms.h"
#include "shell/ULogin.h"
#include "shell/UMainStartup.h"
#include "shell/UserForms.h"

int main(int argc, char** argv)
{
    // Its notify() hands an exception escaping an event to the service module's handler.
    TApplication app(argc, argv);
    // Every subsystem's forms and operations, reached by name through the form registry.
    registerLoginForm();
    shell::registerUserForms();
    company::registerCompanyForms();
    goods::registerGoodsForms();
    accounts::registerAccountsForms();
    parties::registerPartiesForms();
    report::registerReportScriptFunctions();
    return RunOutlet(ProgramStartupModules());
}
