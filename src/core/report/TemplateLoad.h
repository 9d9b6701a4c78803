#pragma once

// Loads the template a list form prints into the one report object: the user's choice among the copies of
// `baseName` (TFSelectReport) from the report folder. A missing file is told with its folder and name.

#include <QString>

namespace report
{

bool LoadSelectedTemplate(const QString& baseName);

} // namespace report
