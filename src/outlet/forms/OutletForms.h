#pragma once

// Publishes the synchronisation through the form registry:
// - "AttachOutletSynchronisation" (no arguments): starts the background runs of the outlet module
//   FDM_Outlet; the start-up calls it once the module is made.
// - "OutletConnectToCenter" (no arguments → bool): the engine's connection check on the year connection,
//   its texts shown in the information dialog.

namespace outlet
{

void registerOutletForms();

// The received decrees' list "TFRepOzRecipeChangePr_H" over OzRecipeChangePr_H and _R, which the booking
// of the head office's documents creates: registered together with those tables.
void registerDecreeListForm();

} // namespace outlet
