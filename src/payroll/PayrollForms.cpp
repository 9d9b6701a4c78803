/*
 * Fills the form registry in one call: the personnel form is registered here with a factory that
 * takes its owner, the other payroll forms by the functions of their own units.
 */
#include "PayrollForms.h"

#include "UAssign_Agent.h"
#include "ULeave.h"
#include "UNewFormula.h"
#include "UP_IO.h"
#include "UPersonnel.h"
#include "UPersonnelReports.h"
#include "USalaryAgent.h"

#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

void registerPayrollForms()
{
    RegisterFormClass(u"TFPersonnel"_s, [](QWidget* owner) { return new TFPersonnel(owner); });
    registerPayrollListForms();
    registerPersonnelReports();
    registerAssignAgentForms();
    registerSalaryAgentForms();
    registerAttendanceForms();
    registerFormulaEditorForms();
}

} // namespace payroll
