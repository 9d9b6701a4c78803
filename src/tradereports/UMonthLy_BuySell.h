#pragma once

// The monthly comparison (TFMonthLy_BuySell): for one invoice kind and a date range, a row per party and
// item and a column per Solar month of the range, each cell the month's quantity, unit price or amount; the
// grid's columns and the chart's series (a series per month, captioned with the month's name) are made from
// whatever months the answer holds.

#include "TradeReportFrame.h"

class QButtonGroup;

namespace tradereports
{

class TradeGoodsFilters;

// The Persian name of the month a column's name carries ("1403/07" → "مهر"); empty when it carries none.
QString solarMonthCaption(const QString& column);

class TFMonthLy_BuySell : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFMonthLy_BuySell(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QButtonGroup* Rz_SKind = nullptr; // 0 purchases, 1 sales, 2 purchase returns, 3 sales returns
    QButtonGroup* RZ_GKind = nullptr; // 0 quantity, 1 unit price, 2 amount
    TradeGoodsFilters* Filters = nullptr;

    // The month columns of the last answer, in order.
    QStringList monthColumns() const { return m_months; }
    // The status bar's description of the measure, the dates and the kind.
    QString description() const;

    QString printBase() const override { return QString(); }
    // Ctrl+P: the view shown, the grid or the chart, over A4 pages; no template.
    void Print(bool sendFax = false) override;

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob&) override {}
    std::optional<TradeChartSpec> chartSpec() const override;
    void showEvent(QShowEvent* event) override;

private:
    QStringList m_months;
};

void registerMonthlyForms();

} // namespace tradereports
