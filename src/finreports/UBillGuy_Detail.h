#pragma once

// The detailed statement of a trading party (TFBillGuy_Detail): the party chosen in the party
// statement's picker (buyers first), the range in two boxes read as they stand, the opening before the
// range, every line of the party's debtor and creditor accounts with the goods lines of its invoice, the
// running balance and the totals up to the end, all from one server call. No drill-down.

#include "PartyStatementPicker.h"
#include "ReportFormFrame.h"
#include "StatementSums.h"

class QGroupBox;
class QLineEdit;

namespace finreports
{

// The computation's refusal of the two boxes, or empty: "تاريخ شروع گزارش را صحيح وارد کنيد" (start),
// "تاريخ پايان گزارش را صحيح وارد کنيد" (end). A start after the end is computed.
struct DetailDateCheck {
    DateBox failed = DateBox::None;
    QString message;
};
DetailDateCheck checkDetailDates(const QString& from, const QString& to);

class TFBillGuy_Detail : public TReportFormFrame
{
    Q_OBJECT
public:
    TFBillGuy_Detail(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);
    ~TFBillGuy_Detail() override;

    QLabel* Label2 = nullptr;       // the party's code: the call reads it
    QLabel* Label4 = nullptr;       // name, coloured for a party with a note
    QLabel* Label16 = nullptr;      // telephone
    QLabel* Label20 = nullptr;      // address
    QGroupBox* DateGroup = nullptr; // "محدوده تاريخي سند F6", holding AzEdit and TaEdit
    QLineEdit* EdBedehAzGhabl = nullptr;
    QLineEdit* EdBestanAzGHabl = nullptr;
    QLineEdit* EdMandeAzGhabl = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* EdBedeh = nullptr;
    QLineEdit* EdBestan = nullptr;
    QLineEdit* EdMandeh = nullptr;
    QLineEdit* SelectedBede = nullptr;
    QLineEdit* SelectedBestan = nullptr;
    QLineEdit* SelectedMande = nullptr;
    QPushButton* BtnCompute = nullptr; // "محاسبه مقادیر  F5"
    TPartyStatementPicker* PGuys = nullptr;

    // F2: the picker over the default buyer kind, everything else disabled.
    void OpenPicker();
    // "بازگشت" or Esc in the picker: closes it and computes.
    void ClosePicker();
    // F5: the preconditions (a party, two valid dates), then the statement.
    bool Calculate();
    report::TemplatePrintJob printJob() const;

    void Back() override;
    void Print() override;
    void DrillDown() override {}

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void openFirstPicker() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void partyChosen(const ChosenParty& party);
    void updateSelected();

    bool m_computed = false;
    StatementTotals m_totals;
};

// "TFBillGuy_Detail" on the year connection.
void registerPartyDetailStatementForms();

} // namespace finreports
