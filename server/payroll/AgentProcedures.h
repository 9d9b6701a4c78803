#pragma once

// Pay elements and their assignment to employees. Element numbers come from a counter after the system
// agents' (below 10000); an element's code inside formulas is "{", its five digits and "}".

#include <QString>

namespace server::payroll
{

// Numbers up to this are the system agents'; the first pay element is one past it.
inline constexpr int kLastSystemAgentId = 10000;
// The chart entity whose headings an element may post to.
inline constexpr int kAgentAccountEntity = 102;

enum NewAgentResult {
    AgentCreated = 1,
    AgentNameTaken = -1,
    AgentCodeTaken = -2,
    AgentFailed = -5, // a name missing, a value out of its set, an account not offered, no such element
};
enum EditAgentResult {
    AgentEdited = 1,
    AgentEditMissing = -1,
};
enum DelAgentResult {
    AgentDeleted = 5,
    AgentAssigned = -1,
    AgentOnPayslip = -2,
    AgentInFormula = -3,
    AgentInContract = -4,
    AgentDeleteFailed = -5, // no such element, or a system element
};
enum AssignAgentResult {
    AgentAssignedToEmployee = 1,
    AssignBadAgent = -1, // no such element, or one not continuous
    AssignBadEmployee = -2,
    AssignAlready = -3,
    AssignNeedsAgents = -4, // its formula uses elements the employee lacks (output "Missing": the codes)
};
enum RemoveAgentResult {
    AgentRemoved = 1,
    RemoveNotAssigned = -1,
    RemoveInContract = -2,
    RemoveUsedByFormula = -3,
};

// "{10001}" for element 10001.
QString agentCode(int agentId);

void registerAgentProcedures();

} // namespace server::payroll
