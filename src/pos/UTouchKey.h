#pragma once

// The touch-screen keys of the counter-sale screen: at most six groups of 24 keys, each key putting one
// item with a default quantity into the invoice. The form creates, renames and deletes the groups and
// fills and empties the keys; every write is one server call (New_TouchGroup, Edit_TouchGroup,
// Del_TouchGroup, Set_TouchKey), and the limits are checked again there.

#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class PickerRows;
}

class TFTouchKey : public QWidget
{
    Q_OBJECT
public:
    explicit TFTouchKey(QWidget* parent = nullptr);

    // F2, F3, F4 on the groups; Ctrl+2, Ctrl+3, Ctrl+4 on the current key.
    void NewGroupClick();
    void DeleteGroupClick();
    void EditGroupClick();
    void AddKalaClick();
    void EmptyKeyClick();
    void QuantityClick();
    // The picker's "انتخاب" and "بازگشت".
    void ChooseKalaClick();
    void PickerBackClick();

    void refreshGroups();
    void refreshKeys();
    void searchGroups();
    void searchItems();
    bool pickerShown() const;

    QLineEdit* E_SearchGroup = nullptr;
    QTableView* GridGroup = nullptr;
    gridkit::PickerRows* MsGroup = nullptr;
    // One card per key: the item's name and its quantity; the focused card is the current key.
    QTableView* GridKeys = nullptr;
    gridkit::PickerRows* MsKeys = nullptr;
    QWidget* Pnl_Picker = nullptr;
    QLineEdit* E_SearchCode = nullptr;
    QLineEdit* E_SearchName = nullptr;
    QTableView* GridKala = nullptr;
    gridkit::PickerRows* MsKala = nullptr;
    QDoubleSpinBox* CxQuantity = nullptr;
    QPushButton* BtnChoose = nullptr;
    QPushButton* BtnBack = nullptr;
    QWidget* Pnl_Main = nullptr;

    QVariant currentGroup(const QString& field) const;
    QVariant currentKey(const QString& field) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closePicker();
};
