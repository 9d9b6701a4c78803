#pragma once

// The default templates of the invoice list ("Rep_PassingFactor", rows "Factor"), the sales profit
// ("RepProfitFactor", rows "Factor"), the totals by party ("RepSummaryFactor", rows "Summery"), the goods
// consumption ("Rep_Fz", rows "Fz") and the pending drafts ("RepDraft", rows "Draft").

namespace server::tradereports
{

void registerDocumentReportTemplates();

} // namespace server::tradereports
