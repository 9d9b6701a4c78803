/*
 * Turns a snapshot of the grid into a report and opens it in a preview window that deletes itself
 * when closed.
 */
#include "GridPrintPreview.h"

#include "core/report/ReportPreview.h"
#include "core/ui/GridExport.h"
#include "core/ui/MdiHost.h"

#include <QTableView>

namespace tradereports
{

void ShowGridPreview(const QTableView& grid, const QString& pageTitle, const QString& windowTitle)
{
    auto* preview = new report::ReportPreview;
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(windowTitle);
    preview->setReport(gridkit::gridReport(gridkit::snapshotOf(grid, pageTitle)));
    // The hook may be published and still yield no host; then, as without a hook, the preview
    // opens on its own.
    if (MdiHostHook.published()) {
        bool ok = false;
        if (MdiHost* host = MdiHostHook.call(ok); ok && host) {
            host->add(preview);
            host->show(preview);
            return;
        }
    }
    preview->show();
}

} // namespace tradereports
