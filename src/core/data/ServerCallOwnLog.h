#pragma once

// The call path for callers whose server error is not a form's log entry: the data modules' routines log
// it as a module (LogError) or not at all, and a few forms leave it to the application's handler (they
// throw the outcome's error on). The same as RunServerCall, but the error goes to `log`, and nothing is
// logged when it is empty. A stopgap until ServerCall itself takes the way of logging.

#include "ServerCall.h"

#include <functional>

using ServerErrorLog = std::function<void(const engine::EngineError&)>;

CallOutcome RunServerCallWithLog(const ServerCall& call, const ServerErrorLog& log);
