#pragma once

// The goods of a discount rule of kind "L" and their own discounts. The dialog works on the editor's
// connection-local work table (#TmpKalaTillery_Discount) only: goods the user may see come from the
// available list into it with a kind and a value, and go back out. Cancel (Esc) gives the work table back
// as it was when the dialog opened, so the goods of a rule being edited survive it.

#include <QDialog>

#include <QVariantList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class PickerRows;
}

class TFTilleryDiscountKala : public QDialog
{
    Q_OBJECT
public:
    explicit TFTilleryDiscountKala(QWidget* parent = nullptr);

    // Both lists read again, the quick searches kept.
    void refreshLists();
    // BitBtn1: the ticked goods (the rows selected in the available list); BitBtn3: every row shown.
    void BitBtn1Click();
    void BitBtn3Click();
    // The entry panel's "تائيد" and "انصراف".
    void PanelOkClick();
    void PanelCancelClick();
    // BitBtn2: the focused chosen item out; BitBtn4: the chosen goods the chosen list's filters match.
    void BitBtn2Click();
    void BitBtn4Click();
    // F6 and F5 of each list.
    void FilterKalaClick();
    void ClearKalaFilterClick();
    void FilterChosenClick();
    void ClearChosenFilterClick();
    // SpeedButton3: the spreadsheet import on its discount page.
    void SpeedButton3Click();
    // Ctrl+S and Esc.
    void OkClick();
    void CancelClick();
    void searchKala();
    void searchChosen();

    QLineEdit* cxTextEdit1 = nullptr; // available: name
    QLineEdit* cxTextEdit3 = nullptr; // available: code
    QLineEdit* cxTextEdit2 = nullptr; // chosen: name
    QLineEdit* cxTextEdit4 = nullptr; // chosen: code
    QComboBox* Cb_Group = nullptr;
    QComboBox* Cb_Section = nullptr;
    QComboBox* Cb_Maker = nullptr;
    QComboBox* Cb_Group2 = nullptr;
    QComboBox* Cb_Section2 = nullptr;
    QComboBox* Cb_Maker2 = nullptr;
    QTableView* GridKala = nullptr;
    QTableView* GridChosen = nullptr;
    gridkit::PickerRows* MSKala = nullptr;
    gridkit::PickerRows* MSQTemp = nullptr;
    QWidget* PSelect = nullptr;
    QLabel* L_Select = nullptr;
    QComboBox* Cx_Kind = nullptr;
    QLineEdit* Cx_Price = nullptr;
    QWidget* Pnl_Lists = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* dxButton1 = nullptr; // panel cancel
    QPushButton* dxButton2 = nullptr; // Esc
    QPushButton* dxButton3 = nullptr; // panel OK
    QPushButton* dxButton4 = nullptr; // Ctrl+S

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    enum class Choice { Ticked, Shown };
    void openPanel(Choice choice, const QString& caption);
    void closePanel();
    QVariantMap filterInputs(QComboBox* group, QComboBox* section, QComboBox* maker) const;
    Choice m_choice = Choice::Ticked;
    // The chosen list's filters as F6 applied them (the "delete shown" condition).
    QVariantMap m_chosenFilter;
    QVariantMap m_kalaFilter;
    // The work table when the dialog opened: K_Code, K_Name, K_Price, Kind per row.
    QVector<QVariantList> m_opened;
};
