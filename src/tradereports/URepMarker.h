#pragma once

// The makers' performance (TFRepMarker): per goods maker and brand, the sales, their discounts, the sales
// returns and the net sales of a date range (the fiscal year at first), for every maker or one; F6 narrows
// the rows already fetched to the chosen maker, Delete empties it; printed through the fixed
// "RepMaker.fr3".

#include "TradeReportFrame.h"

namespace tradereports
{

class TradeGoodsFilters;

class TFRepMarker : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepMarker(TMSConnection* connection, const QString& userCode, QWidget* owner);

    TradeGoodsFilters* Filters = nullptr; // its maker box cxSazande

    // F6: the fetched rows of the chosen maker only, or all of them with the box empty.
    void applyMakerFilter();
    // Delete: the box emptied, every fetched row shown.
    void clearMakerFilter();

    QString printBase() const override { return QStringLiteral("RepMaker"); }
    QString fixedPrintFile() const override { return QStringLiteral("RepMaker.fr3"); }
    void callPreparePrint(report::TemplatePrintJob& job) { preparePrint(job); }

protected:
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    void showEvent(QShowEvent* event) override;

private:
    engine::ResultSet m_fetched;
    bool m_shownOnce = false;
};

void registerMakerForms();

} // namespace tradereports
