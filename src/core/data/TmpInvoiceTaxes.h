#pragma once

// The tax choice of a temporary document: every line loses its tax and duty; with taxes on, the lines of
// taxable items get them again through the one tax routine (CalcKalaTaxDuty, truncated), so that writing a
// document again never changes its tax by itself. Shared by the draft entry form and the draft editor.

#include "server/engine/Connection.h"

void RecomputeTmpTaxes(engine::Connection& db, qint64 tmpId, bool taxed);
