#pragma once

// The sales invoices' profit (TFRepProfitFactor, "نمايش سود فاکتورهاي فروش"): the issued sales invoices of
// a date range with the net amount, the gross profit the issue kept (Sum_Profit) and the profit as a whole
// percentage of the amount; the party search narrows the rows by the words of the party's name.

#include "TradeReportFrame.h"

class QLineEdit;

namespace tradereports
{

class TFRepProfitFactor : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepProfitFactor(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QLineEdit* Cx_GuyName = nullptr; // "نام شخص :"

    void View_Cell() override;
    void Print(bool sendFax = false) override;
    QString printBase() const override { return QStringLiteral("RepProfitFactor"); }

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob& job) override;
};

// The profit as a whole percentage of the amount, halves to the even neighbour; 0 for an amount of 0 or
// less.
qint64 profitPercent(qint64 profit, qint64 amount);
// The issued sales invoices of the Solar dates, both included: NuFO, FO_ShDate, Sum_Profit, Acc_Name,
// TotPrice (the lines less both discounts, plus additions, less deductions) and Percent.
engine::ResultSet salesProfitRows(engine::Connection& db, const QString& from, const QString& to);
// "هيچ داده اي براي چاپ وجود ندارد"
QString ProfitNothingToPrintText();

void registerProfitFactorForm();

} // namespace tradereports
