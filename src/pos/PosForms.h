#pragma once

namespace pos
{

// The counter back office's forms, reached by name through the form registry: "TFMarket" (the
// store-system hub) and "TFPos_NE" (its entry dialog).
void registerPosForms();

} // namespace pos
