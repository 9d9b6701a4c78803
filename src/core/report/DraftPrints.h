#pragma once

// The print of a saved draft document ("PreFactor_S"), shared by the draft entry form and the draft
// editor: the header and lines are read here with bound statements and given to the template as the
// datasets "Header" and "Lines", with the variables Draft_Kind, Draft_Type and NuPreFactor.

#include "server/engine/Connection.h"

namespace report
{

// Prints the draft of the pair and number; with sendFax the output goes to the fax form. True when the
// print went out.
bool PrintDraftDocument(engine::Connection& db, int dKind, int dType, qint64 number, bool sendFax = false);

} // namespace report
