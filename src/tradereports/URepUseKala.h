#pragma once

// The goods consumption report (TFRepUseKala, "گزارشات مصرف کالا"): the lines of the expense invoices
// (internal consumption, waste, shortage) of a date range, or one total per item, by item, counter-account,
// group, section, maker, goods properties and supplier (Rep_FZ).

#include "GoodsSourceBoxes.h"
#include "TradeReportFrame.h"

class QButtonGroup;
class QLabel;
class QToolButton;

namespace tradereports
{

class TradeGoodsFilters;

class TFRepUseKala : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepUseKala(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QLabel* Label3 = nullptr;       // the counter-account's code ("کد حساب:")
    QLabel* LabelAccName = nullptr; // its name ("نام حساب :")
    QToolButton* SpeedButton1 = nullptr;
    TradeGoodsFilters* Filters = nullptr; // CxGroup, CxItem, cxSazande
    PropertyBoxes Props;                  // CoProp1 .. CoProp4
    SupplierChoice Supplier;              // RzRadioGroup1, CxBoExh
    QButtonGroup* RadioGroup1 = nullptr;  // 0 every line, 1 a total per item
    QButtonGroup* FzKindGroup = nullptr;  // 0 all, 1 Rz_M consumption, 2 Rz_Z waste, 3 Rz_K shortage

    int fzKind() const;
    bool totalsView() const;
    // The counter-account picker (the user's visible accounts); computes after a cancel too.
    void Select_Account();
    void removeAccount();

    QString printBase() const override { return QStringLiteral("Rep_Fz"); }

protected:
    bool checkFilters() override;
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    engine::Params functionParams() const;
};

// The report variable "Number" of a business kind; none above 6.
std::optional<int> consumptionNumberOf(int businessKind);

void registerUseKalaForm();

} // namespace tradereports
