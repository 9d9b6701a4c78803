/*
 * Passes a counter-party request to the registered picker and turns a missing picker into a
 * cancel.
 */
#include "CounterPartyPicker.h"

#include "FormRegistry.h"

CounterPartyPickAnswer PickCounterParty(const CounterPartyPickRequest& request)
{
    CounterPartyPickAnswer answer;
    // Copied before the call, so the caller's heading is still in the answer when no picker
    // replaces it.
    answer.Demand_Code_On = request.Demand_Code_On;
    bool ok = true;
    CounterPartyPickerHook.call(ok, request, answer);
    answer.available = ok;
    if (!ok)
        answer.modalResult = CPR_Cancel;
    return answer;
}
