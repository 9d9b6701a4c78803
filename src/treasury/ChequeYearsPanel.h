#pragma once

// The received cheque report's search of one cheque number through every fiscal year of the company
// (F8): a panel centred over the report, the report disabled behind it, and the rows of
// GetDataOfCheqeInOderYears with each status shown as its words.

#include <QFrame>

class QLineEdit;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace treasury
{

// The words of a received cheque's status in that search: 0 "وصـــول نشـده" … 6 "خــــرج شــده"; any other
// value as it is.
QString YearsSearchStatusText(const QVariant& status);

class ChequeYearsPanel : public QFrame
{
    Q_OBJECT
public:
    // Over `report`, hidden until shown.
    explicit ChequeYearsPanel(QWidget* report);

    // Shown centred, the rest of the report disabled, the number box focused.
    void showOver();
    // Esc or "انصراف  Esc": hidden, the report enabled again.
    void hideBack();
    // Enter or the search button: the typed number through every year.
    void Search();

    QLineEdit* EdNumber = nullptr;
    QTableView* Grid = nullptr;
    gridkit::PickerRows* Rows = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void centre();
    QWidget* m_report;
};

} // namespace treasury
