#pragma once

namespace loyalty
{

// The club's forms in the form registry, under the names the main form's actions open.
void registerLoyaltyForms();

} // namespace loyalty
