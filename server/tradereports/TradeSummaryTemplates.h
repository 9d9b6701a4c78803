#pragma once

// The default templates of the trade summaries: the four comparisons ("Compare_foroush", "Compare_Kharid",
// "Compare_Bfo", "Compare_BKh" over their kind's dataset FO, KH, BFO, BKH: Code, Name, SumPrice), the
// makers' performance ("RepMaker" over "MsRep"), the best and worst sellers ("RepMinMaxSale" and the chart
// "CH_MinMaxsale" over "Sale"), the combined report ("Rep_VKharid", "Rep_VForosh", "Rep_VForoshAll",
// "Rep_VBKH", "Rep_VBFo" over "Factor" and its invoice totals "Sum") and its chart ("CH_VFactor" over
// "Factor", a bar per item of its totals).

namespace server::tradereports
{

void registerTradeSummaryTemplates();

} // namespace server::tradereports
