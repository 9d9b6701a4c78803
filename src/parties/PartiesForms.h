#pragma once

namespace parties
{

// Registers the parties forms with the form registry by class name, and the operations other
// subsystems call.
void registerPartiesForms();

} // namespace parties
