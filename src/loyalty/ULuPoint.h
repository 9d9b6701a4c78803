#pragma once

// The earning methods: the list "روش هاي امتياز دهي به مشتريان" with its steps, the header dialog and the
// step dialog (the invoice-amount rule, or the goods steps staged in the connection's TmpKala).

#include "LoyaltyCommon.h"
#include "core/ui/UShareForm.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TMSQuery;
class QTableWidget;
class QPlainTextEdit;

namespace loyalty
{

class TFKalaLuPoint : public QDialog
{
    Q_OBJECT
public:
    // `invoiceAmount`: the invoice-amount page, else the goods page.
    TFKalaLuPoint(QWidget* owner, bool invoiceAmount);

    // The invoice-amount page.
    QLineEdit* Ed_Amount;
    QRadioButton* RBtn_Each;
    QRadioButton* RBtn_Beyond;
    QSpinBox* Ed_EachPoints;
    QSpinBox* Ed_BeyondPoints;

    // The goods page.
    QRadioButton* RBtn_Group;
    QRadioButton* RBtn_Section;
    QRadioButton* RBtn_Item;
    QComboBox* Cx_Group;
    QComboBox* Cx_Section;
    // The chosen item's name; the goods picker (its button, or the keypad plus in the box) chooses it.
    QLineEdit* Cx_Item;
    QToolButton* BtnPickItem;
    QString SelectedKCode;
    QRadioButton* RBtn_Qty;
    QRadioButton* RBtn_Price;
    QLineEdit* Ed_Qty;
    QLineEdit* Ed_Price;
    QRadioButton* RBtn_KindM;
    QRadioButton* RBtn_KindT;
    QSpinBox* Ed_PointsM;
    QSpinBox* Ed_PointsT;
    QTableWidget* Grid;

    // "ثبت": the step after its checks; false (told) when refused.
    bool AddStep();
    // F3: the focused step, asked first.
    void DeleteStep(bool ask = true);
    void RefreshSteps();
    bool Confirm();
    // The goods picker over the active goods the user may see; the chosen item fills the box.
    void PickItem();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearEntry();
    void followChoices();
    bool m_invoiceAmount;
    TMSQuery* m_goods = nullptr;
};

class TFLuPoint_NE : public QDialog
{
    Q_OBJECT
public:
    // `editing`: the base and the rule cannot change; the step table is not made.
    TFLuPoint_NE(QWidget* owner, bool editing);

    QLineEdit* Ed_Name;
    QPlainTextEdit* Ed_Desc;
    QComboBox* Cx_State; // 0 active, 1 dormant
    ShareDateEdit* Ed_AzDate;
    ShareDateEdit* Ed_TaDate;
    MethodHeaderBoxes m_header; // the five boxes above, as the shared header rows made them
    QComboBox* Cx_Base;         // 0 invoice amount, 1 goods
    QPushButton* BtnPoints;

    // The invoice-amount rule the step dialog chose.
    qint64 DecisionQty = 0; // ten-thousandths
    QString Kind;
    int PointQty = 0;

    void OpenSteps();
    bool Confirm();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_editing;
};

class TFLuPoint : public QWidget
{
    Q_OBJECT
public:
    explicit TFLuPoint(QWidget* owner);

    QLineEdit* Ed_Search;
    QTableWidget* Grid;
    QTableWidget* Steps;

    void RefreshList();
    void RefreshSteps();
    void NewMethod();
    void EditMethod();
    void DeleteMethod();
    // -1 swaps the focused method's priority with the row above, +1 with the row below.
    void MovePriority(int direction);
    // The method a filled header dialog describes, through New_Loyalty; false when refused (told).
    static bool SaveNew(TFLuPoint_NE& dialog);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace loyalty
