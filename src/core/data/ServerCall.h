#pragma once

// The one way a form calls a server procedure. The form names the procedure and its parameters; the
// call runs on the active year (or the connection given), logs a server error once with the form's
// name, and phrases what the user is told: a server error by the call's error text, a refusal by the
// procedure's table of the server's named codes.
//
//     const auto outcome = CallServer<KalaField>(
//         {u"TFKala"_s, u"New_Kala;1"_s, params, newKalaErrorText}, kNewKalaRefusals);
//     if (outcome.succeeded()) ... else { ShowInfoMessage(outcome.text); focus(outcome.focus); }
//
// A lost connection is offered to the connection's OnConnectionLost as for any statement; when it is
// not retried it arrives here as a server error with connectionLost() set.

#include "ServerErrors.h"

#include "server/engine/Connection.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class TMSConnection;

// Phrases a server error for the user (the constraint it names, the shared texts).
using ErrorPhrase = std::function<QString(const engine::EngineError&)>;

// ServerErrorText(DbOperationErrorText(), error).
QString OperationErrorText(const engine::EngineError& error);

// Logs a server error another way than as a form's entry (a data module's LogError, or nothing).
using ServerErrorLog = std::function<void(const engine::EngineError&)>;

struct ServerCall {
    QString form; // the name the error log gives
    QString procedure;
    engine::Params params;
    ErrorPhrase errorText = OperationErrorText;
    TMSConnection* connection = nullptr; // the active year when null
    // Unset: a server error is logged with the form's name. Set: it goes to this log instead, and an
    // empty log records nothing (a caller that hands the error on to the application's handler).
    std::optional<ServerErrorLog> log;
};

// For a procedure whose refusals move no cursor.
enum class NoFocus { None };

// One refusal of a procedure: the server's named code, what the user is told, where the cursor goes.
template <typename Focus>
struct Refusal {
    int code;
    QString text;
    Focus focus{};
};

// How a form reads a procedure's return value. A code is a success when `succeeds` says so (none but
// listed refusals may stand in its way); a listed code is refused with its text (an empty text refuses and
// shows nothing); any other code is refused with `otherwise`, where "%1" takes the code.
template <typename Focus = NoFocus>
struct Refusals {
    QVector<Refusal<Focus>> listed;
    QString otherwise;
    std::function<bool(int)> succeeds = [](int code) { return code >= 0; };
};

struct CallOutcome {
    engine::ProcResult result;
    std::optional<engine::EngineError> error; // the server's error, already logged
    bool refused = false; // the procedure answered with a refusal code
    // The connection's OnError abandoned the call (and told the user): nothing ran, nothing to show.
    bool abandoned = false;
    QString text; // what the user is told; empty on success

    bool succeeded() const { return !error && !refused && !abandoned; }
    bool failed() const { return error.has_value(); }
    bool connectionLost() const { return error && error->connectionLost(); }
    int returnValue() const { return result.returnValue; }
    // An output parameter; the procedure's spelling ("@OUT") and the caller's ("Out") match.
    QVariant output(const QString& name) const;
    // The first result set's rows (empty when the call failed or gave none).
    const engine::ResultSet& rows() const;
};

template <typename Focus>
struct Outcome : CallOutcome {
    Focus focus{};
};

// Runs the call; refusals are not read (the caller reads returnValue()).
CallOutcome RunServerCall(const ServerCall& call);

// For a caller that leaves a server error to the application's handler (which logs and shows it): the
// error is thrown on, unlogged here. An abandoned call answers abandoned, as nothing ran.
inline CallOutcome RunServerCallOrThrow(ServerCall call)
{
    call.log = ServerErrorLog{};
    CallOutcome outcome = RunServerCall(call);
    if (outcome.failed())
        throw *outcome.error;
    return outcome;
}

// RunServerCall with the server error going to `log` (nothing logged when it is empty).
inline CallOutcome RunServerCallWithLog(ServerCall call, const ServerErrorLog& log)
{
    call.log = log;
    return RunServerCall(call);
}

template <typename Focus = NoFocus>
Outcome<Focus> CallServer(const ServerCall& call, const Refusals<Focus>& refusals = {})
{
    Outcome<Focus> outcome;
    static_cast<CallOutcome&>(outcome) = RunServerCall(call);
    if (outcome.failed() || outcome.abandoned)
        return outcome;
    const int code = outcome.returnValue();
    for (const Refusal<Focus>& r : refusals.listed) {
        if (r.code == code) {
            outcome.refused = true; // an empty text refuses silently
            outcome.text = r.text;
            outcome.focus = r.focus;
            return outcome;
        }
    }
    if (!refusals.succeeds(code)) {
        outcome.refused = true;
        outcome.text = refusals.otherwise.contains(u"%1") ? refusals.otherwise.arg(code) : refusals.otherwise;
    }
    return outcome;
}
