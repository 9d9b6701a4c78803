#pragma once

namespace finreports
{

// Registers the accounting reports' forms under the class names the main form's actions use.
void registerFinreportsForms();

} // namespace finreports
