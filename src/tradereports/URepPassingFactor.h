#pragma once

// The invoice list (TFRepPassingFactor, "گزارشات فاکتورها"): the issued invoices of one kind (sales with
// the counter sales, purchases and their returns), of a date range when given and of one party, one row
// per invoice with its grand total; a row opens its invoice, a counter sale its viewer.

#include "TradeReportFrame.h"

class QButtonGroup;

namespace tradereports
{

class TFRepPassingFactor : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepPassingFactor(TMSConnection* connection, const QString& userCode, QWidget* owner);

    // The invoice kind as usp_RepFactor takes it: 0 purchase, 1 sale, 2 purchase return, 3 sales return.
    enum Kind { Purchase = 0, Sale = 1, PurchaseReturn = 2, SaleReturn = 3, CounterSale = 4 };
    // " نوع فاکتور  ": R_FOROSH, R_KHARID, R_B_FOROSH, R_B_KHARID by the kind's number.
    QButtonGroup* KindGroup = nullptr;
    int kind() const;
    void setKind(int kind);

    // Opens invoice number SH_FACTOR of KIND (4: the counter sale).
    using TTradeReportFrame::show_Details;
    void show_Details(const QString& SH_FACTOR, int KIND);
    // The focused row's invoice, whatever the column.
    void View_Cell() override;

    QString printBase() const override { return QStringLiteral("Rep_PassingFactor"); }

protected:
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    void kindChanged();
};

// usp_RepFactor's invoices for the arguments, each with KolPrice.
engine::ResultSet invoiceListRows(engine::Connection& db, const engine::Params& params);
// KolPrice of an invoice row: the line amounts less the discounts and deductions, plus tax and additions.
qint64 invoiceGrandTotal(qint64 sumPrice, qint64 discount, qint64 deductions, qint64 tax, qint64 additions);

void registerPassingFactorForm();

} // namespace tradereports
