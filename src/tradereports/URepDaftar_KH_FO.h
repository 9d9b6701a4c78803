#pragma once

// The purchase and sales book of goods: per warehouse and item, the start and end of a date range and what
// the range moved (usp_RepDaftar_KhFo), on the trade report frame; a summary view keeps the start, the
// purchases, the sales and the end. Printed as the grid shows it.

#include "TradeReportFrame.h"

#include "server/engine/Connection.h"

class QButtonGroup;
class QComboBox;

namespace tradereports
{

class TFRepDaftar_KH_FO : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepDaftar_KH_FO(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QComboBox* LOOKUP = nullptr;         // warehouse; the empty entry: all
    QComboBox* CxGroup = nullptr;        // goods group
    QComboBox* CxItem = nullptr;         // its sections; disabled until a group is chosen
    QComboBox* cxSazande = nullptr;      // maker
    QButtonGroup* RadioGroup2 = nullptr; // 0 summary, 1 detailed
    QLabel*& L_CODE_KALA = Label11;
    QLabel*& L_NAME_KALA = Label9;

    bool summaryView() const;
    void setSummaryView(bool summary);
    // The columns the summary view hides.
    static const QStringList& detailColumns();
    // The book's arguments as the procedure takes them.
    engine::Params bookParams() const;

    // Ctrl+P: the grid as it is shown, in the preview.
    void Print(bool sendFax = false) override;

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    QString itemWarehouse() const override;
    QString printBase() const override { return {}; }
    void preparePrint(report::TemplatePrintJob&) override {}
    void showEvent(QShowEvent* event) override;

private:
    bool m_datesSet = false;
};

void registerDaftarForm();

} // namespace tradereports
