#pragma once

namespace report
{

// The report designer ("DesignReport"), the template manager ("TFReporter") and the report folder's
// synchronisation ("SynReportToServer").
void registerReportForms();

} // namespace report
