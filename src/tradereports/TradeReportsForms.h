#pragma once

namespace tradereports
{

// The trade reports' forms in the form registry.
void registerTradeReportsForms();

} // namespace tradereports
