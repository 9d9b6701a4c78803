#pragma once

// The warehouse stock rows judged against their own limits (below the minimum, above a maximum that is
// set) with the goods' last purchase prices, and the stock by warehouse, group, section, maker and goods
// properties compared with an amount, with the sales behind a negative stock beneath it.

#include "GoodsSourceBoxes.h"
#include "TradeReportFrame.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

namespace tradereports
{

class TFMinMaxMojodi : public TTradeReportFrame
{
    Q_OBJECT
    // "TMin" or "TMax", set by the opener before Init.
    Q_PROPERTY(QString TypRep READ typRep WRITE setTypRep)
public:
    enum Kind { TMin = 0, TMax = 1 };
    TFMinMaxMojodi(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QComboBox* cxLookupAnbar = nullptr;
    Kind kind() const { return m_kind; }
    QString typRep() const { return m_kind == TMax ? QStringLiteral("TMax") : QStringLiteral("TMin"); }
    void setTypRep(const QString& kind);
    // The list of the kind, with its layout.
    Q_INVOKABLE void Init();
    QString printBase() const override { return QStringLiteral("RepKala_Min_Max"); }

protected:
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    bool pricesShown() const;
    Kind m_kind = TMin;
};

class TFRepKalaMinMax : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepKalaMinMax(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QComboBox* Co_Anbar = nullptr;
    QComboBox* Co_Group = nullptr;
    QComboBox* Co_Item = nullptr;
    QComboBox* Co_Sazande = nullptr;
    QButtonGroup* Comparison = nullptr; // 0 "M", 1 "E", 2 "L"; none checked at start
    QLineEdit* ED_Mojodi = nullptr;
    PropertyBoxes Props;
    QCheckBox* cxCheckBox1 = nullptr; // the negative-stock sources
    QTableView* ViewDetail = nullptr;
    gridkit::ReportRows* detailRows() const { return m_detail; }
    // SB_Clear: the amount 0, no comparison.
    void clearComparison();
    // The detail for the grid's row when its stock is below 0; other rows leave it as it was.
    void showSourcesOf(int row);
    QString printBase() const override { return QStringLiteral("RepMojodiKala"); }

protected:
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    // The comparison letter and amount; none without a checked button. An empty amount is 0.
    std::optional<std::pair<QString, qint64>> comparison();
    gridkit::ReportRows* m_detail = nullptr;
};

void registerMinMaxForms();

} // namespace tradereports
