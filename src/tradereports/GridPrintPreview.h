#pragma once

// A report grid printed as it is shown (its visible columns, filter and order), in the preview: an MDI child
// of the main form where there is one, a window of its own otherwise.

class QString;
class QTableView;

namespace tradereports
{

void ShowGridPreview(const QTableView& grid, const QString& pageTitle, const QString& windowTitle);

} // namespace tradereports
