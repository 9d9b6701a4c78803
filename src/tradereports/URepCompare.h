#pragma once

// The comparisons of one invoice kind by goods group, section or maker: one family of four members
// (TFRep_FoComapre, TFRep_KhCompare, TFRep_BFOCompare, TFRep_BKhCompare), each a row of compareMember on
// the trade-report frame. Code, name and the total of the kind's lines for a date range and one party or
// all, the basis chosen by "انتخاب مبناي گزارش"; a column chart of the same rows.

#include "TradeReportFrame.h"

class QButtonGroup;

namespace tradereports
{

enum class CompareKind { Sale, Purchase, SaleReturn, PurchaseReturn };

struct CompareMember {
    CompareKind kind;
    const char* className;     // "TFRep_FoComapre"
    const char* componentName; // "FRep_FoComapre"
    QString caption;
    int summaryKind;       // the kind number of the comparison function
    const char* baseName;  // the template's base name
    const char* dataset;   // the template's dataset
    QString seriesCaption; // "نمودار فروش"
    bool partyOnCtrl3;     // Ctrl+3 also picks a party
    bool saleCaptions;     // "کد " / "نام " rather than "کد کالا" / "نام کالا"
};

const CompareMember& compareMember(CompareKind kind);
// The compare kind text of a basis: 0 "KG" (group), 1 "KI" (section), 2 "KM" (maker).
QString compareBasisCode(int basis);

class TFRepCompare : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepCompare(TMSConnection* connection, const QString& userCode, CompareKind kind, QWidget* owner);

    const CompareMember& member() const { return m_member; }
    QButtonGroup* RZ_GKind = nullptr; // "انتخاب مبناي گزارش": 0 group, 1 section, 2 maker
    int basis() const;
    void setBasis(int basis);

    QString printBase() const override;
    void callPreparePrint(report::TemplatePrintJob& job) { preparePrint(job); }

protected:
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    std::optional<TradeChartSpec> chartSpec() const override;

private:
    const CompareMember& m_member;
};

void registerCompareForms();

} // namespace tradereports
