#pragma once

// The kinds of NewHeadTemp;1 (KindofTmp): each subsystem makes the temporary document headers of its own
// kinds, so the procedure serves a kind as soon as its subsystem registers it.

#include "server/engine/ProcedureRegistry.h"

#include <functional>
#include <optional>

namespace server::core
{

// Makes an empty temporary header of its kind for the call's TypeTemp and answers its id.
using TemporaryHeaderMaker = std::function<int(engine::ProcedureContext&, int typeTemp)>;

// Registers the maker of a kind; registering a kind again replaces the earlier maker.
void registerTemporaryHeaderKind(int kind, TemporaryHeaderMaker make);
// The maker of a kind; none when no subsystem registered it.
std::optional<TemporaryHeaderMaker> temporaryHeaderMaker(int kind);

} // namespace server::core
