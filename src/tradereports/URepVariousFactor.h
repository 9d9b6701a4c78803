#pragma once

// The combined trade report (TFRepVariousFactor): the issued lines of one invoice kind, fixed when the form
// opens (KindFactor), by goods group, section, maker, supplier, item properties, marketing group and party,
// every line or totals, with the invoice totals of the same filters under the grid. On the sales kind the
// lines may be narrowed to the parties with a club card; the totals keep every party.

#include "TradeReportFrame.h"

#include "core/ui/InvoiceEditorOpening.h"
#include "server/stock/TradeLines.h"

#include <array>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace gridkit
{
class GridDetailLevels;
}

namespace tradereports
{

class TradeGoodsFilters;

enum class VariousKind { K_Kh, K_Fo, K_BKh, K_BFo };

struct VariousMember {
    VariousKind kind;
    const char* code; // "K_Fo"
    QString caption;
    server::stock::TradeKind lines;
    int FKind; // Summary_Rep_Factor's kind
    const char* baseName;
    const char* totalsBaseName; // the totals view's, when it has its own
    const char* layoutSuffix;
    QString exportName;
    InvoiceEditorKind invoice;
    bool noteIsReceipt;
    bool itemDescription; // "شرح کالا" offered in the column chooser
};

const VariousMember& variousMember(VariousKind kind);
// The member of a KindFactor text ("K_Kh" ...); none for another text.
const VariousMember* variousMemberOf(const QString& code);

class TFRepVariousFactor : public TTradeReportFrame
{
    Q_OBJECT
    Q_PROPERTY(QString KindFactor READ kindFactor WRITE setKindFactor)
public:
    TFRepVariousFactor(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QString kindFactor() const { return QLatin1String(m_member->code); }
    // Set once by the opening action, before Init.
    void setKindFactor(const QString& code);
    const VariousMember& member() const { return *m_member; }
    int FKind = 1;

    // The kind's layout, caption, club box and item description.
    Q_INVOKABLE void Init();

    TradeGoodsFilters* Filters = nullptr; // CxGroup, CxItem, cxSazande
    QButtonGroup* ProviderKind = nullptr; // " تامین کننده ": 0 all, 1 foreign, 2 domestic
    QComboBox* CxBoExh = nullptr;         // the foreign suppliers, by ExhCode
    QComboBox* Co_GuyGroup = nullptr;     // the marketing groups, by GG_Id
    std::array<QComboBox*, 4> CoProp{};   // the item properties, by their ids
    std::array<QLabel*, 4> PropLabels{};
    QCheckBox* ClubMembers = nullptr; // "نمایش فروش به اعضا باشگاه مشتریان", sales only
    QButtonGroup* RadioGroup1 = nullptr; // 0 every line, 1 totals
    QLineEdit* Ed_FactorTakhfif = nullptr;
    QLineEdit* Ed_Tax = nullptr;
    QLineEdit* Ed_Af = nullptr;
    QLineEdit* Ed_Ka = nullptr;
    QLineEdit* Ed_Hazine = nullptr;
    QAction* ChartPrint = nullptr; // the totals view's chart print
    // Under the grid: the serial numbers issued with the current line (no tab for a line without them).
    gridkit::GridDetailLevels* Details = nullptr;

    bool totalsView() const;
    QString printBase() const override;
    void callPreparePrint(report::TemplatePrintJob& job) { preparePrint(job); }
    // The chart of the totals: a bar per item over the computed rows.
    void PrintChart();

    QString exportName() const override { return m_member->exportName; }
    void show_Details(const QString& SH_Factor, const QString& SH_Ghabz, const QString& SH_SANAD,
                      int row) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool checkFilters() override;
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    engine::Params lineParams(bool lines) const;
    void applyViewColumns();
    void showLineSerials(int row);

    const VariousMember* m_member;
    engine::ResultSet m_summary;
};

void registerVariousFactorForms();

} // namespace tradereports
