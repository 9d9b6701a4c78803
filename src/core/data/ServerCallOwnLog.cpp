/*
 * Runs one stored procedure through TMSStoredProc and gathers its results in a CallOutcome,
 * handing a server error to the caller's log before wording it for the user.
 */
#include "ServerCallOwnLog.h"

#include "TMSStoredProc.h"
#include "UDM1.h"

CallOutcome RunServerCallWithLog(const ServerCall& call, const ServerErrorLog& log)
{
    CallOutcome outcome;
    TMSStoredProc sp(call.connection ? *call.connection : ActiveYearConnection());
    sp.setStoredProcName(call.procedure);
    for (auto it = call.params.cbegin(); it != call.params.cend(); ++it)
        sp.setParam(it.key(), it.value());
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        if (log)
            log(e);
        outcome.error = e;
        outcome.text = call.errorText ? call.errorText(e) : OperationErrorText(e);
        return outcome;
    }
    // Returning from execProc without an exception does not prove the procedure ran, so results
    // are read only after this test.
    if (!sp.executed()) {
        outcome.abandoned = true;
        return outcome;
    }
    outcome.result.returnValue = sp.returnValue();
    outcome.result.resultSets = sp.resultSets();
    outcome.result.outputs = sp.outputs();
    return outcome;
}
