#pragma once

// The editor of one counter-sale discount rule: its days and times, its description and either the
// invoice discount (kind "A") or the goods with their own discounts (kind "L", chosen in
// TFTilleryDiscountKala). The goods live in the year connection's #TmpKalaTillery_Discount from the
// editor's creation to its close; the save checks the rule as the list of codes in save() says and
// stores it through New_TilleryDiscount or Edit_TilleryDiscount, which check it again.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class TFTilleryDiscount_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFTilleryDiscount_NE(QWidget* parent = nullptr);

    // The rule :RD_ID into the fields and its goods into the work table; the kind can no longer change.
    void loadRule(qint64 id);
    // 0 "A" (page TBA), 1 "L" (page TBL); leaving "L" with goods asks first. False when the user kept "L".
    bool setKind(int kind);
    int kind() const;
    // Ctrl+S: the checks in their order, then the store.
    void SaveClick();
    // F2 on TBL: the goods dialog.
    void dxButton1Click();

    int ActionType = 1; // 1 new, 0 edit
    qint64 HeaderId = 0;

    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RbInvoice = nullptr;
    QRadioButton* RbGoods = nullptr;
    QLineEdit* AzEdit = nullptr;
    QLineEdit* TaEdit = nullptr;
    QLineEdit* E_AzTime = nullptr;
    QLineEdit* E_TaTime = nullptr;
    QStackedWidget* Pages = nullptr;
    QWidget* TBA = nullptr;
    QWidget* TBL = nullptr;
    QComboBox* Cx_Kind = nullptr;
    QLineEdit* Cx_Price = nullptr;
    QLineEdit* Cx_Note = nullptr;
    QPushButton* dxButton1 = nullptr;
    QPushButton* dxButton3 = nullptr;
    QPushButton* dxButton4 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The work table goes with the editor, whichever way it closes.
    void done(int result) override;

private:
    qint64 workRows() const;
    void dropWorkTable();
    bool m_workTable = false;
};
