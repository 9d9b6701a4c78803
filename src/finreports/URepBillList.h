#pragma once

// The debtors and creditors lists (TFRepBillList): the kind from `ListSelector`, the parties' balances of
// that side from one server call, the party's note edited in place, and in the debtors list ticks with
// their count and sum and the SMS to the ticked parties; a row opens the party's statement.

#include "ReportFormFrame.h"

class QCheckBox;
class QRadioButton;

namespace finreports
{

class TFRepBillList : public TReportFormFrame
{
    Q_OBJECT
    Q_PROPERTY(QString ListSelector READ listSelector WRITE setListSelector)
    Q_PROPERTY(QString Label7 READ label7Text WRITE setLabel7Text)
public:
    TFRepBillList(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    QRadioButton* RzRepKindHeadings = nullptr;
    QRadioButton* RzRepKindAll = nullptr;
    QCheckBox* Ch_Ghest = nullptr;
    QCheckBox* cxCheckBox1 = nullptr; // "انتخاب همه رکورد ها" (debtors)
    QPushButton* dxButton2 = nullptr; // "ارسال پيامک" (debtors)
    QLabel* TickSums = nullptr;       // the ticked rows' count and sum (debtors)

    QString listSelector() const { return m_debtors ? u"debtors"_qs : u"creditors"_qs; }
    void setListSelector(const QString& kind);
    bool debtors() const { return m_debtors; }
    QString label7Text() const { return m_label7; }
    void setLabel7Text(const QString& text) { m_label7 = text; }

    // The rows ticked, in data order.
    QList<int> tickedRows() const;
    // Ticks (or unticks) every row the grid shows.
    void TickAll(bool on);
    // The note of the current row, under the party edit right.
    void EditNote();
    // The SMS to the ticked debtors: the counting pass, then one hand-over.
    void SendSms();
    // "نمايش نموداري گزارش": the list drawn by the fixed chart template of the report folder.
    bool ShowChart();
    void DrillDown() override;

protected:
    engine::ResultSet computeRows() override;
    void openFirstPicker() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    void updateTicks();

    bool m_debtors = true;
    QString m_label7;
};

// "TFRepBillList" on the year connection.
void registerBillListForms();

} // namespace finreports
