#pragma once

// The pending drafts (TFRepDraft, "کنترل سفارشات معوقه و پيش فاکتورهاي  صادر نشده"): the lines of the
// purchase or sale proformas, or of the orders, not yet turned into invoices, or one total per item beside
// the item's system stock (Rep_Draft and KalaId.RealInventory). An empty date box is no bound. The print
// heads the rows with the filters they were computed with.

#include "GoodsSourceBoxes.h"
#include "TradeReportFrame.h"

class QButtonGroup;

namespace tradereports
{

class TradeGoodsFilters;

class TFRepDraft : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepDraft(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QButtonGroup* R_Kind = nullptr;       // 0 "پيش فاکتور" (proforma), 1 "سفارش" (order)
    QButtonGroup* R_Type = nullptr;       // 0 "خريد", 1 "فروش"; disabled, on "فروش", for orders
    QButtonGroup* RadioGroup1 = nullptr;  // 0 every line, 1 a total per item
    TradeGoodsFilters* Filters = nullptr; // CxGroup, CxItem, cxSazande, SpeedButton1 (empties, no compute)
    SupplierChoice Supplier;

    // The party's detail account, Label4 its name.
    QString GuyCode() const { return partyCode(); }
    bool totalsView() const;
    void Print(bool sendFax = false) override;
    QString printBase() const override { return QStringLiteral("RepDraft"); }

protected:
    bool checkFilters() override;
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    engine::Params functionParams() const;
    void kindClicked();

    // The filters the shown rows were computed with, and the boxes' texts then.
    engine::Params m_computedWith;
    QString m_fromText, m_toText;
    bool m_totalsComputed = false;
};

// Rep_Draft's rows for the arguments, each with its item's system stock (KalaId.RealInventory).
engine::ResultSet pendingDraftRows(engine::Connection& db, const engine::Params& params);

void registerDraftForm();

} // namespace tradereports
