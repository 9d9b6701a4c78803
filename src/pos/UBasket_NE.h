#pragma once

// The basket dialog: a basket's name, the key it is bound to, its two pricing ticks and its item lines.
// The lines live in the connection's #TmpSabad, made again when the dialog is created; the hub fills it
// (and the editors) for an edit before showing the dialog and stores the basket from it after OK. Items
// are offered by the user's Vi_Kala under the company's code and name kinds; an item already among the
// lines is not offered again.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class AmountEdit;

namespace gridkit
{
class PickerRows;
}

class TFBasket_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFBasket_NE(QWidget* parent = nullptr);

    // The keys offered (Row_Id, Pos_KeyTitle); the chosen key's Row_Id, null when none.
    void setKeys(bool freeOnly);
    QVariant keyRow() const;
    void setKeyRow(const QVariant& row);

    // Both lists read again, the search filters kept.
    void refreshLists();
    // BitBtn1: the line panel for the current item; BitBtn2: the current line removed.
    void BitBtn1Click();
    void BitBtn2Click();
    // The panel's OK and cancel.
    void PanelOkClick();
    void PanelCancelClick();
    // Ctrl+S: the dialog's checks, result 1 when they pass.
    void OkClick();
    void searchItems();
    void searchLines();

    QLineEdit* E_BName = nullptr;
    QComboBox* L_BKeyName = nullptr;
    QCheckBox* Ch_Takhfif = nullptr;
    QCheckBox* Ch_Formul = nullptr;
    QLineEdit* E_SearchKala = nullptr;
    QLineEdit* E_SearchSabad = nullptr;
    QTableView* GridKala = nullptr;
    QTableView* GridSabad = nullptr;
    gridkit::PickerRows* MsKala = nullptr;
    gridkit::PickerRows* MsSabad = nullptr;
    QWidget* Pnl_Line = nullptr;
    QLabel* L_KalaName = nullptr;
    QLabel* L_PrRe = nullptr;
    QDoubleSpinBox* E_Qty = nullptr;
    AmountEdit* E_Price = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BtnPanelOk = nullptr;
    QPushButton* BtnPanelCancel = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant currentItem(const QString& field) const;
    QVariant currentLine(const QString& field) const;
    void closePanel();
    QString m_panelCode; // the item of the open line panel
    QString m_panelUserCode;
    QString m_panelName;
};
