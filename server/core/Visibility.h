#pragma once

#include "server/engine/Connection.h"

namespace server::core
{

// The per-user visibility lists of `Users` (Vi_Acc, Vi_Guys, Vi_Kala, Vi_Anbar, Vi_Bank, Vi_Hazineh,
// Vi_sandogh, Vi_Daramad): "ALL" in any case, or a comma list of codes. A code is visible only when it is
// itself listed. A user without a row (or a deleted one) sees nothing: a missing row must not widen what
// anyone sees.
//
// The condition names the parameter :Vi_User; bind it with visibilityParams. `listColumn` and
// `codeColumn` are written by the program ("Vi_Guys", "G.Guy_Code"), never user text. With `nullMeansAll`
// an empty list (NULL) of an existing user counts as "ALL".
QString visibleListCondition(const QString& listColumn, const QString& codeColumn, bool nullMeansAll = false);
// Registers what the condition needs on SQLite (its strpos); with the server modules.
void registerVisibilityFunctions();
// The bound user code; a code that is not a number binds NULL, which matches no user.
engine::Params visibilityParams(const QString& userCode, engine::Params more = {});

} // namespace server::core
