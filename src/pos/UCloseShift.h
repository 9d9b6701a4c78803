#pragma once

// The supervisor's dashboard of one day's cashier shifts: per station and cashier of the chosen shift its
// sales, returns, money and debtors with the closing state; closing a station (Close_Cash) and settling it
// (TF_Tasvie), and closing the whole shift (Close_PosShift).

#include <QWidget>

class QCheckBox;
class QTableView;
class QTimer;
class ShareDateEdit;

namespace gridkit
{
class PickerRows;
}

class TFCloseShift : public QWidget
{
    Q_OBJECT
public:
    explicit TFCloseShift(QWidget* parent = nullptr);

    void LoadDay();           // F6: the shifts of the date field
    void LoadDashboard();     // the current shift's stations
    void CloseStationClick(); // "اختتام و تسویه " of the current station
    void CloseShiftClick();   // "بستن شيفت بصورت کامل"
    void OpenSettlement(const QString& station, const QString& cashier);

    ShareDateEdit* E_Date = nullptr;
    QTableView* ShiftGrid = nullptr;
    QTableView* Grid = nullptr;
    gridkit::PickerRows* MsShift = nullptr;
    gridkit::PickerRows* MSRep = nullptr;
    QCheckBox* Chk_Auto = nullptr;
    QTimer* Timer = nullptr; // one tick a second; tests drive it
    int CxTime = 60;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int currentShift() const;
};
