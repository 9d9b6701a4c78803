#pragma once

// The default templates of the purchase, sales and return reports, one per base name and view: the kind
// code ("KH", "FO", "BKH", "BFO") with "_1K1T", "_1KAT", "_AK1T", "_AKAT" and the totals' "_Tot", reading
// the report's lines as the dataset named by the kind code and its invoice totals as "Sum"; and the chart
// templates ("CH_FO_AKAT.fr3" ...), which draw bars from the lines' share column "ChartShare" (the line's
// amount over the largest). The date memos are "AzDate" and "TaDate".

#include <QByteArray>
#include <QString>

namespace server::tradereports
{

// The template of a base name ("FO_AK1T_Tot"); empty for a name of no trade report.
QByteArray tradeReportTemplate(const QString& baseName);
// The chart template of a file name without ".fr3" ("CH_FO_AKAT").
QByteArray tradeChartTemplate(const QString& name);

void registerTradeTemplates();

} // namespace server::tradereports
