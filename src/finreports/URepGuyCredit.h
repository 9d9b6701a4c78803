#pragma once

// The party credit comparison (TFRepGuyCredit): every party's balance beside its credit limit and its
// received cheques on hand and in collection, all of them or only those above or below their limit, from
// one server call; a row opens the party's statement over the fiscal year.

#include "ReportFormFrame.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace finreports
{

class TFRepGuyCredit : public TReportFormFrame
{
    Q_OBJECT
public:
    TFRepGuyCredit(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    QCheckBox* Cx_Credit = nullptr; // "اعتبار اشخاص در گزارش در نظر گرفته شود"
    QRadioButton* RzRepAbove = nullptr;
    QRadioButton* RzRepBelow = nullptr;
    QRadioButton* RzRepKindHeadings = nullptr; // "حساب بدهکار و بستانکار"
    QRadioButton* RzRepKindAll = nullptr;      // "همه حساب های شخص"
    QCheckBox* Ch_Ghest = nullptr;
    QLineEdit* Cx_Taraf = nullptr; // the name filter

    // "L", "S" or empty, as the call takes it.
    QString listKind() const;
    // A double click: the note of a name cell with a note, else the party's statement.
    void DrillDown() override;

protected:
    engine::ResultSet computeRows() override;
    void openFirstPicker() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyNameFilter();

    QButtonGroup* m_above = nullptr;
    engine::ResultSet m_all; // every row of the last computation; the grid shows those the filter keeps
};

// "TFRepGuyCredit" on the year connection.
void registerGuyCreditForms();

} // namespace finreports
