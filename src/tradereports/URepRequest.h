#pragma once

// The goods order suggestion: per item sold in a date range, the net sales, the present stock and what to
// order at a factor (Guess_Order), on the trade-report frame with the party and item choices and the
// group, section and maker boxes. The grid takes the answer's fields from the last to the first; it prints
// as it is shown.

#include "TradeReportFrame.h"

#include "server/engine/Connection.h"

class QComboBox;
class QDoubleSpinBox;

namespace tradereports
{

class TFRepRequest : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepRequest(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QComboBox* CxSazande = nullptr;
    QToolButton* SpeedButton8 = nullptr; // empties the three boxes and computes
    QDoubleSpinBox* Cx_Zarib = nullptr;  // the order factor, two decimals, at least 1

    // The answer's fields as the grid shows them: the last first; the first field captioned "کد کالا", the
    // second "نام کالا", the known fields by their captions, any other by its name.
    struct OrderColumn {
        QString field, caption;
        bool summed = false, hidden = false;
    };
    static QVector<OrderColumn> orderColumns(const QStringList& fields);
    engine::Params orderParams() const;
    void clearGoodsFilters();

    void Print(bool sendFax = false) override;

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    QString printBase() const override { return {}; }
    void preparePrint(report::TemplatePrintJob&) override {}

private:
    QStringList m_fields; // the last answer's
};

void registerRequestForm();

} // namespace tradereports
