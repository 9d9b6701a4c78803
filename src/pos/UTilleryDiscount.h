#pragma once

// The counter-sale discount rules: the invoice rules (kind "A") and the goods rules (kind "L", in the order
// of their priority, the first winning) with the goods of the focused goods rule. New, edit and delete go
// through the editor TFTilleryDiscount_NE and the server's procedures; the goods rules change places with
// a neighbour through Move_TilleryDiscount, in one transaction.

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace gridkit
{
class PickerRows;
}

class TFTilleryDiscount : public QWidget
{
    Q_OBJECT
public:
    explicit TFTilleryDiscount(QWidget* parent = nullptr);

    void refreshLists();
    void refreshGoods();
    // F2, F3 and F4: F3 and F4 act on the list last focused (the invoice rules by default).
    void NewClick();
    void DeleteClick();
    void EditClick();
    // "تغيير اولويت": the focused goods rule up or down.
    void MoveClick(bool up);
    // cxButton1: the focused goods rule's goods through the report "POS_Takhfif".
    void PrintClick();
    // The list F3 and F4 act on.
    void focusList(QTableView* grid);

    QTableView* GridA = nullptr;
    QTableView* GridL = nullptr;
    QTableView* GridLKala = nullptr;
    gridkit::PickerRows* MSInvoice = nullptr;
    gridkit::PickerRows* MSGoodsRules = nullptr;
    gridkit::PickerRows* MSRuleGoods = nullptr;
    QPushButton* dxButton3 = nullptr;
    QPushButton* dxButton7 = nullptr;
    QPushButton* cxButton1 = nullptr;
    QPushButton* BtnUp = nullptr;
    QPushButton* BtnDown = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* m_list = nullptr;
};
