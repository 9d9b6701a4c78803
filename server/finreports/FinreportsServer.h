#pragma once

namespace server::finreports
{

// The accounting reports' default templates, shipped with every new company.
void registerFinreportsServer();

} // namespace server::finreports
