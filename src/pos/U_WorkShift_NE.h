#pragma once

// The cashiers' work-shift dialog: for each turn of a work schedule, which cashier works at which sale
// station. It stores and removes assignments itself (New_Pos_WorkShift, Del_PWorkShift) and shows the
// result at once. The lists follow one another: the schedule gives the turns, the turn and the cashier
// give the free stations and the assignments.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace gridkit
{
class PickerRows;
}

class TF_WorkShift_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TF_WorkShift_NE(QWidget* parent = nullptr);

    // Reads the schedules again (done when the dialog is shown).
    void activate();
    // BitBtn4 assigns the current free station, BitBtn3 removes the current assignment.
    void BitBtn4Click();
    void BitBtn3Click();

    void scheduleChosen();
    void cashierChanged();
    void turnChanged();
    void stationChanged();

    QComboBox* L_Schedule = nullptr;
    QTableView* GridTurn = nullptr;
    QTableView* GridCashier = nullptr;
    QTableView* GridCash = nullptr;
    QTableView* GridShift = nullptr;
    gridkit::PickerRows* MsSchedule = nullptr;
    gridkit::PickerRows* MsTurn = nullptr;
    gridkit::PickerRows* MsCashier = nullptr;
    gridkit::PickerRows* MsCash = nullptr;
    gridkit::PickerRows* MsWorkShift = nullptr;
    QLabel* L_CashierName = nullptr;
    QLabel* L_CashName = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BtnBack = nullptr;

    // The current row's value of a list; null without a row.
    static QVariant current(QTableView* grid, const QString& field);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshCashiers();
    void refreshStations();
    void refreshAssignments();
    bool m_activated = false;
};
