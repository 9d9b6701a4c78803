#pragma once

// Shifts made ahead for a range of dates: one call per date and ticked turn of the chosen schedule. The
// checks run before the first call; a server error ends the run at its date and keeps the entries.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class ShareDateEdit;

class TFCreateShift_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFCreateShift_NE(QWidget* parent = nullptr);

    void loadSchedules();
    void scheduleChosen();
    // Ctrl+S: the checks in order, then the run; false when a check refused or a call failed.
    bool SaveClick();
    void clearEntries();

    QComboBox* Cb_Schedule = nullptr;
    QLineEdit* E_SchAzDate = nullptr;
    QLineEdit* E_SchTaDate = nullptr;
    QTableView* GridTurns = nullptr;
    QStandardItemModel* Turns = nullptr;
    ShareDateEdit* E_FirstDate = nullptr;
    ShareDateEdit* E_LastDate = nullptr;
    int created = 0;  // of the last run
    int existing = 0; // of the last run: dates and turns that had their shift

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool refuse(const QString& text, QWidget* focus);
};
