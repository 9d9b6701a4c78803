#pragma once

// The default templates of the purchase, sales and return reports, one per base name and view: the kind
// code ("KH", "FO", "BKH", "BFO") with "_1K1T", "_1KAT", "_AK1T", "_AKAT" and the totals' "_Tot", reading
// the report's lines as the dataset named by the kind code and its invoice totals as "Sum"; and the chart
// templates ("CH_FO_AKAT.fr3" ...), which draw bars from the lines' share column "ChartShare" (the line's
// amount over the largest). The date memos are "AzDate" and "TaDate".

#include <QByteArray>
#include <QString>
#include <QVector>

namespace server::tradereports
{

struct TradeTemplateColumn {
    QString caption, field;
    int width;
    bool money;
};

// A memo of the title's second line: its caption, then the empty text object `name` the form fills.
struct TradeTemplateMemo {
    QString caption, name;
    int captionWidth = 60;
    int width = 160;
};

// A page of columns laid from the right edge over one dataset, with the dates under the title and the sums
// of `sums` at the end; with invoiceTotals the invoice totals of the dataset "Sum" under them (the expenses
// too with `expenses`); `memos` make a second title line.
QByteArray tradeColumnsTemplate(const QString& name, const QString& title, const QString& dataset,
                                const QVector<TradeTemplateColumn>& columns, const QStringList& sums,
                                bool invoiceTotals = false, bool expenses = false,
                                const QVector<TradeTemplateMemo>& memos = {});
// A page of bars, one per row of the dataset: its label field, a bar of its share ("ChartShare") and the
// amount.
QByteArray tradeBarsTemplate(const QString& name, const QString& title, const QString& dataset,
                             const QString& labelField, const QString& labelCaption,
                             const QString& amountField);

// The template of a base name ("FO_AK1T_Tot"); empty for a name of no trade report.
QByteArray tradeReportTemplate(const QString& baseName);
// The chart template of a file name without ".fr3" ("CH_FO_AKAT").
QByteArray tradeChartTemplate(const QString& name);

void registerTradeTemplates();

} // namespace server::tradereports
