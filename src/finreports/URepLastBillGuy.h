#pragma once

// The last turnover of customers (TFRepLastBillGuy): every party's balance, its marker and the day of its
// last voucher line, by balance side, an amount comparison, region and price group, from one server call
// made on request; a row opens the party's statement over the fiscal year.

#include "ReportFormFrame.h"

class QButtonGroup;
class QComboBox;
class QRadioButton;

namespace finreports
{

class TFRepLastBillGuy : public TReportFormFrame
{
    Q_OBJECT
public:
    TFRepLastBillGuy(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    QButtonGroup* RzListKind = nullptr; // ids: 2 every party, 0 debtors, 1 creditors
    QButtonGroup* RzCompare = nullptr;  // ids 0 "L", 1 "E", 2 "S"
    QLineEdit* EdAmount = nullptr;      // "مبلغ :"
    QLineEdit* EdRegionCode = nullptr;  // read-only
    QLineEdit* EdRegionName = nullptr;
    QComboBox* CbGroup = nullptr; // the price groups, the first item none
    QRadioButton* RzRepKindHeadings = nullptr;
    QRadioButton* RzRepKindAll = nullptr;
    QLineEdit* EdFindGuy = nullptr;
    QPushButton* BtnRegion = nullptr;
    QPushButton* BtnClearFilter = nullptr; // "حذف فيلتر = F5"

    // The call's parameters as the controls hold them.
    QString compareKind() const;
    int regionId() const;
    int groupId() const;
    // The region picker of the parties' subsystem; not available until it is registered.
    void ChooseRegion();
    // Region and group cleared, then computed.
    void ClearFilter();
    void DrillDown() override;

protected:
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    engine::ResultSet m_all;
};

// "TFRepLastBillGuy" on the year connection.
void registerLastBillForms();

} // namespace finreports
