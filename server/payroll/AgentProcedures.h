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
    // A formula element's formula the formula check refuses (output "Message": the check's text); ours.
    AgentFormulaRefused = -6,
};
enum EditAgentResult {
    AgentEdited = 1,
    AgentEditMissing = -1,
};
// Set_PersonnelAgentValue (P_Code, AgentID, PA_Vlu, PA_Desc): the employee's value of an element.
enum AgentValueResult {
    AgentValueSet = 1,
    AgentValueNotAssigned = -1,
    AgentValueNotAnAmount = -2, // a fixed element's value that is no amount
    // AgentFormulaRefused for a formula element's formula.
};
// Formula_UsesAgent (AgentID, Ag_LName[, P_Code]): 1 when the element's formula (the employee's formula
// of it when P_Code is given) holds the code, 0 when not.
enum UsesAgentResult {
    FormulaUsesAgent = 1,
    FormulaDoesNotUseAgent = 0,
};

// The system agents: numbers below kLastSystemAgentId, a numeric value or a text of one of the program's
// lists, named in sysResult by one of these keys.
inline constexpr const char* kJobTypesList = "JobTypes";
inline constexpr const char* kWorkStatusesList = "WorkStatuses";
inline constexpr const char* kLeaveTypesList = "LeaveTypes";
inline constexpr const char* kPayPeriodsList = "PayPeriods";
// The bound statement (columns ID and Name) of a list key; empty for any other text.
QString systemAgentListSql(const QString& key);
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
