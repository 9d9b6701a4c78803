#include "PayrollForms.h"

#include "ULeave.h"
#include "UPersonnel.h"

#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

void registerPayrollForms()
{
    RegisterFormClass(u"TFPersonnel"_s, [](QWidget* owner) { return new TFPersonnel(owner); });
    registerPayrollListForms();
}

} // namespace payroll
