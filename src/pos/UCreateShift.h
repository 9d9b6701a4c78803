#pragma once

// The shift list: every shift newest date first, filtered by state and by a date range, the deletion of a
// shift nothing has used yet, and the creation dialog. The server refuses a used or closed shift again.

#include <QWidget>

class QComboBox;
class QTableView;
class ShareDateEdit;

namespace gridkit
{
class PickerRows;
}

class TFCreateShift : public QWidget
{
    Q_OBJECT
public:
    explicit TFCreateShift(QWidget* parent = nullptr);

    // F2, F3, F6, F5.
    void NewClick();
    void DeleteClick();
    void FilterClick();
    void UnfilterClick();
    void refresh();

    QComboBox* Cb_State = nullptr;
    ShareDateEdit* E_AzDate = nullptr;
    ShareDateEdit* E_TaDate = nullptr;
    QTableView* Grid = nullptr;
    gridkit::PickerRows* MsShift = nullptr;
    bool dated = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
};
