#include "ReportForms.h"

#include "ReportFolderSync.h"
#include "UReportDesigner.h"
#include "UReporter.h"

namespace report
{

void registerReportForms()
{
    registerReportDesigner();
    registerReporterForm();
    registerReportFolderSync();
}

} // namespace report
