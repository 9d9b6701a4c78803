#pragma once

// The best and worst selling goods (TFRepSaleKala): the N goods with the largest or smallest quantity or
// amount sold in a date range on wholesale or counter-sale invoices, under the group, section and maker
// filters; the rows filtered by name in memory, printed through "RepMinMaxSale", drawn as the frame's chart
// and printed as the chart "CH_MinMaxsale.fr3", both over the computed rows.

#include "TradeReportFrame.h"

class QAction;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace tradereports
{

class TradeGoodsFilters;

class TFRepSaleKala : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepSaleKala(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QSpinBox* ED_Num = nullptr;   // "تعداد ركورد :"
    QRadioButton* Rz_Q = nullptr; // by quantity
    QRadioButton* RZ_P = nullptr; // by amount
    QRadioButton* RzMax = nullptr;
    QRadioButton* RzMin = nullptr;
    QRadioButton* Ch_Omde = nullptr;    // wholesale
    QRadioButton* Ch_Tillery = nullptr; // counter sales
    TradeGoodsFilters* Filters = nullptr;
    QLineEdit* ED_Filter = nullptr;   // "نام کالا :"
    QAction* ExportToChart = nullptr; // "نمايش نموداري گزارش"

    bool byAmount() const;
    // The shown rows: the computed ones whose name holds every word of the name filter.
    void applyNameFilter();
    // "نمايش نموداري گزارش": the chart template over the computed rows and the same filters as the print.
    void PrintChart();

    QString printBase() const override { return QStringLiteral("RepMinMaxSale"); }
    void callPreparePrint(report::TemplatePrintJob& job) { preparePrint(job); }

protected:
    // The count's check, before the dates'.
    bool checkRights() override;
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    std::optional<TradeChartSpec> chartSpec() const override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTotalFormat();

    engine::ResultSet m_computed;
    bool m_shownOnce = false;
};

void registerSaleKalaForms();

} // namespace tradereports
