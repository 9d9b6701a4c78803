#pragma once

// The purchase, sales and return reports: one family of four members (TFRepKHarid, TFRepForosh,
// TFRepBKHarid, TFRepBForosh), each a row of the members table (buySaleMember) on the trade-report frame.
// The lines of one invoice kind between two dates, for one party, one item, both or neither (the report
// mode 11, 12, 21, 22, each with its right), every line or totals (view mode, layout suffix "All" or
// "Sum"), the invoice-level totals of the same filter under the grid, due-date averaging of ticked lines
// (purchases and sales), and on the sales report the time of day, the counter sales and the fax.

#include "TradeReportFrame.h"

#include "core/access/UAccess.h"
#include "server/stock/TradeLines.h"

class QAction;
class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace tradereports
{

enum class BuySaleKind { Purchase, Sale, PurchaseReturn, SaleReturn };

// A report mode: 11 one item of one party, 12 one item of every party, 21 every item of one party, 22 all.
enum BuySaleMode {
    ModeOneItemOneParty = 11,
    ModeOneItemAllParties = 12,
    ModeAllItemsOneParty = 21,
    ModeAll = 22
};

struct BuySaleMember {
    BuySaleKind kind;
    const char* className;     // "TFRepForosh"
    const char* componentName; // "FRepForosh"
    QString caption;           // the design caption
    const char* kindCode;      // "FO": templates and the template's line dataset
    server::stock::TradeKind lines;
    int summaryKind; // Summary_Rep_Factor's kind
    const char* computedField;
    QString computedCaption;
    bool seller;          // the party picker's preset and the party's heading
    bool expenses;        // the expenses total and the due-date averaging
    bool saleExtras;      // the time boxes, the sale kind column, the counter sales, the fax
    bool itemDescription; // KDesc
    bool xlsx;            // the spreadsheet export's kind
    QString exportName;
    QString chartPrintCaption;
    QString kindWord; // in the chart status text: "خرید", "فروش", ...
    InvoiceEditorKind invoice;
    bool noteIsReceipt;
    bool TAccess::*modeRights[4]; // 11, 12, 21, 22
    QString modeRefusals[4];      // the message of a missing mode right
    QString modeCaptions[4];      // the caption of a mode
    QString chartTemplates[3];    // 12, 21, 22
};

const BuySaleMember& buySaleMember(BuySaleKind kind);
// The index of a mode in the members' mode arrays.
int buySaleModeIndex(BuySaleMode mode);
// The mode of the chosen codes.
BuySaleMode buySaleMode(bool partyChosen, bool itemChosen);
// The template's base name: the kind code and the suffix of the mode and view ("FO_AK1T_Tot").
QString buySaleTemplate(const BuySaleMember& member, BuySaleMode mode, bool totals);

class TFRepBuySale : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepBuySale(TMSConnection* connection, const QString& userCode, BuySaleKind kind, QWidget* owner);

    const BuySaleMember& member() const { return m_member; }
    BuySaleMode mode() const;
    // The view mode: false every line ("همه داده ها"), true totals ("بصورت سرجمع").
    bool totalsView() const;
    void setTotalsView(bool totals);
    QString printBase() const override;
    // The chart status bar's text: the kind, the view, the dates and the one name chosen.
    QString chartStatusText() const;

    QButtonGroup* RadioGroup1 = nullptr;
    QLineEdit* Ed_FactorTakhfif = nullptr; // "تخفيفات فاکتور:"
    QLineEdit* Ed_Tax = nullptr;
    QLineEdit* Ed_Af = nullptr;
    QLineEdit* Ed_Ka = nullptr;
    QLineEdit* Ed_Hazine = nullptr;    // purchases and sales
    QPushButton* BtnAverage = nullptr; // "راس گيري کالاها", purchases and sales

    // "راس گيري کالاها": the ticked lines to the due-date averaging form.
    void DueDateAverage();
    // The sales report's fax.
    void PrintReport(bool SendFax);
    // The chart template of the mode (totals view): a bar per item of one party or per party of one item.
    void PrintChart();
    QAction* ChartPrint = nullptr; // shown in the totals view only

    // What the averaging form is given: the dated lines (Solar date, amount, name), the cash and the
    // non-cash totals (ten-thousandths).
    struct AveragingInput {
        QVariantList dated;
        qint64 cash = 0, credit = 0;
    };
    AveragingInput averagingInput() const;
    // What printing binds, for a look at the job without printing it.
    void callPreparePrint(report::TemplatePrintJob& job) { preparePrint(job); }

protected:
    bool checkRights() override;
    bool checkFilters() override;
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    void resizeEvent(QResizeEvent* event) override;
    std::optional<TradeChartSpec> chartSpec() const override;
    void choiceChanged() override;

private:
    engine::Params lineParams(bool withTotals) const;
    void applyColumns();

    const BuySaleMember& m_member;
    engine::ResultSet m_summary;
};

void registerBuySaleForms();

} // namespace tradereports
