#pragma once

namespace treasury
{

// The treasury forms and operations, reached by name through the form registry: "TFBank", "TFSandogh",
// "TFDaramad", "TFHazineh", "TFBank_NE" and the operation "CreateTreasuryAccount".
void registerTreasuryForms();

} // namespace treasury
