#include "ServerCall.h"

#include "TMSStoredProc.h"
#include "UDM1.h"

#include "base/ErrorLog.h"

using namespace Qt::Literals::StringLiterals;

QString OperationErrorText(const engine::EngineError& error)
{
    return ServerErrorText(DbOperationErrorText(), error);
}

QVariant CallOutcome::output(const QString& name) const
{
    const QString key = parameterKey(name);
    for (auto it = result.outputs.constBegin(); it != result.outputs.constEnd(); ++it)
        if (parameterKey(it.key()) == key)
            return it.value();
    return {};
}

const engine::ResultSet& CallOutcome::rows() const
{
    static const engine::ResultSet none;
    return result.resultSets.isEmpty() ? none : result.resultSets.constFirst();
}

CallOutcome RunServerCall(const ServerCall& call)
{
    CallOutcome outcome;
    // The stored-procedure component spells parameters as forms do and offers a lost connection to the
    // connection's handler, so a call here behaves as one through a form's own component.
    TMSStoredProc sp(call.connection ? *call.connection : ActiveYearConnection());
    sp.setStoredProcName(call.procedure);
    for (auto it = call.params.cbegin(); it != call.params.cend(); ++it)
        sp.setParam(it.key(), it.value());
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        if (!call.log)
            LogFormError(call.form, e);
        else if (*call.log)
            (*call.log)(e);
        outcome.error = e;
        outcome.text = call.errorText ? call.errorText(e) : OperationErrorText(e);
        return outcome;
    }
    if (!sp.executed()) {
        outcome.abandoned = true;
        return outcome;
    }
    outcome.result.returnValue = sp.returnValue();
    outcome.result.resultSets = sp.resultSets();
    outcome.result.outputs = sp.outputs();
    // Every definition made through a call is offered at once by the lists the open forms share.
    if (FDM1 && (!call.connection || call.connection == FDM1->MSConnection1))
        FDM1->RefreshAfterDefinition(call.procedure);
    return outcome;
}
