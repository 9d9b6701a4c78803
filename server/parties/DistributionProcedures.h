#pragma once

// The distribution network: visitors (field sales representatives), agent types (VA_Kind), agents
// (VisitAgent), the tasks of an agent type (VA_Task) and dated visit tasks (VA_TaskSch). Each call is one
// transaction.
//
// VX_Save_Visitor;1 (V_Code, New, V_Name, V_Famil, V_NCode, V_Tel, V_Mobile, V_Address, V_Title,
//   V_IsActive; out V_Code): New 1 stores a new visitor; an empty V_Code takes the next free code (one past
//   the largest, 1001 on an empty table) under the writers' lock, so two workstations never take one code.
//   New 0 changes the visitor V_Code.
// VX_NextVisitorCode;1 (out V_Code): the code a new visitor is offered; only a proposal.
// VX_Del_Visitor;1 (V_Code): refused while an agreement or a region names the visitor.
// VX_Save_VisitAgent;1 (VA_ID, VAGK_ID, VA_Name, VA_NCode, VA_ShCode, VA_Tel, VA_Mob, VA_Desc; out VA_ID):
//   VA_ID empty or 0 stores a new agent under the counter "VisitAgent"; otherwise changes that agent.
// VX_Del_VisitAgent;1 (VA_ID): refused while a visit task names it.
// VX_Save_VATask;1 (Task_ID, VAGK_ID, Task_Name, Task_Desc; out Task_ID): as the agents (counter "VA_Task").
// VX_Del_VATask;1 (Task_ID): refused while a visit task names it.
// VX_Save_VATaskSch;1 (TS_ID, TS_Date, VA_ID, Task_ID, Guy_Code, TS_Desc; out TS_ID): a visit task (counter
//   "VA_TaskSch"); the task must belong to the agent's type.
// VX_Del_VATaskSch;1 (TS_ID).

#include "server/engine/Connection.h"

namespace server::parties
{

void registerDistributionProcedures();

// The largest visitor code that is a whole number, plus one; 1001 when there is none.
qint64 nextVisitorCode(engine::Connection& db);

inline constexpr int kLargestVisitorCode = 999999;

enum SaveVisitorResult {
    VisitorSaved = 1,
    VisitorCodeTaken = -1,
    VisitorCodeInvalid = -2, // not a whole number from 1 to 999999
    VisitorIncomplete = -3,  // a name, father's name, national code, mobile or address missing
    VisitorMissing = -4,     // a change of a visitor that is not stored
};

enum DelVisitorResult {
    VisitorDeleted = 1,
    VisitorDeleteMissing = -1,
    VisitorHasAgreements = -2,
    VisitorServesRegions = -3,
};

enum SaveDistributionResult {
    DistributionSaved = 1,
    DistributionMissing = -1,    // the row changed, the agent type, agent or task named is not stored
    DistributionIncomplete = -2, // a name, a national or plate number, a date missing or invalid
    DistributionMismatch = -3,   // a visit task whose task is not one of its agent's type
};

enum DelDistributionResult {
    DistributionDeleted = 1,
    DistributionDeleteMissing = -1,
    DistributionInUse = -2,
};

} // namespace server::parties
