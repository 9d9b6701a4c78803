#pragma once

// What a procedure's refusal table tells for a return code the form already holds, read as CallServer
// reads it: a listed code gives its text and focus, a success an empty text, any other code the table's
// `otherwise` (its "%1" the code). The message functions the tests name and the callers that read a
// code themselves (an abandoned call answers 0, as it did before the call path) share the table so.

#include "core/data/ServerCall.h"

namespace goods
{

template <typename Focus> Refusal<Focus> refusalFor(const Refusals<Focus>& refusals, int code)
{
    for (const Refusal<Focus>& r : refusals.listed)
        if (r.code == code)
            return r;
    if (refusals.succeeds(code))
        return {code, {}, {}};
    const QString& text = refusals.otherwise;
    return {code, text.contains(u"%1") ? text.arg(code) : text, {}};
}

} // namespace goods
