#pragma once

// The shifts of a period with, per station and cashier, whether their closing record reached the head
// office, and the summary of the selected closing record. It only shows: sending is the console's and
// the shift forms' business.

#include "server/engine/Connection.h"

#include <QDate>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace gridkit
{
class GridFilterRow;
}

namespace outlet
{

enum class ShiftSentFilter { All = 0, Sent = 1, NotSent = 2 };

// One row per closing record of the shifts dated `from`..`to`, and one for a shift without any (only
// under All); ordered by shift, station and cashier.
engine::ResultSet shiftListRows(engine::Connection& db, const QDate& from, const QDate& to,
                                ShiftSentFilter filter);

class TFRepDontSendShift : public QWidget
{
    Q_OBJECT
public:
    explicit TFRepDontSendShift(QWidget* parent = nullptr);
    ~TFRepDontSendShift() override;

    // " محاسبه مقادیر    F5": checks the dates and runs the list; false when a date was refused.
    bool Calculate();
    // Fills the summary panel from the closing record of the view's row (-1 clears it).
    void FillSummary(int viewRow);
    int RowCount() const;

    QLineEdit* EdFrom = nullptr;
    QLineEdit* EdTo = nullptr;
    QButtonGroup* RgSent = nullptr;
    QPushButton* BtnCalc = nullptr;
    QToolButton* BtnPrint = nullptr;
    QTableView* cxGrid1 = nullptr;
    gridkit::GridFilterRow* Filter = nullptr;
    QLabel* LStation = nullptr;
    QLabel* LCashier = nullptr;
    QLabel* LTotFo = nullptr;
    QLabel* LTotBFo = nullptr;
    QLabel* LTotTakhfif = nullptr;
    QLabel* LTotAf = nullptr;
    QLabel* LTotKa = nullptr;
    QLabel* LFoAct = nullptr;
    QLabel* LBFoAct = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    engine::ResultSet m_rows;
    QStandardItemModel* m_model = nullptr;
    bool m_layoutRestored = false;
};

void registerRepDontSendShiftForm();

} // namespace outlet
