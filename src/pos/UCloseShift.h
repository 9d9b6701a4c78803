#pragma once

// The supervisor's dashboard of one day's cashier shifts: per station and cashier of the chosen shift its
// sales, returns, money and debtors with the closing state; closing a station (Close_Cash) and settling it
// (TF_Tasvie), and closing the whole shift (Close_PosShift).

#include "UPosReps.h"

#include "core/report/TemplatePrint.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class ShareDateEdit;

class QChartView;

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
    // The details of the current row's station and cashier, or of the whole shift (Ctrl+1 ... Ctrl+5).
    void OpenDetails(TFPosReps::Page page, bool wholeShift);
    void ShowClosedStation(); // TFPos_ShiftVajh of the current row
    void SendStation();       // the current row's closed station to the head office
    void SendShiftClick();    // "ارسال اطلاعات به مرکز     "
    void StepDay(int days);
    void PrintShift();   // Ctrl+P
    void PrintDay();     // "چاپ گزارش کارکرد روز"
    void PrintAllVajh(); // "چاپ گزارش دريافتي هاي صندوقداران"
    report::TemplatePrintJob ShiftJob() const;
    report::TemplatePrintJob DayJob() const;
    report::TemplatePrintJob AllVajhJob() const;
    bool ExportGrid(int format);
    // The auto refresh's countdown: 60 or 30 seconds as the interval choice says.
    int refreshSeconds() const;

    ShareDateEdit* E_Date = nullptr;
    QTableView* ShiftGrid = nullptr;
    QTableView* Grid = nullptr;
    gridkit::PickerRows* MsShift = nullptr;
    gridkit::PickerRows* MSRep = nullptr;
    QCheckBox* Chk_Auto = nullptr;
    QComboBox* Cb_Interval = nullptr; // "يک دقيقه", "نيم دقيقه"
    QLineEdit* Ed_Time = nullptr;     // the countdown shown
    QTimer* Timer = nullptr;          // one tick a second; tests drive it
    int CxTime = 60;
    QPushButton* Btn_Send = nullptr;
    QTabWidget* Tabs = nullptr; // the dashboard and "نمودار فروش"
    QChartView* Chart = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int currentShift() const;
    QVariantMap shiftDayParams() const;
    void refreshChart();
    void setCountdown(int seconds);
};
