#pragma once

// The redemption methods: the list "روش هاي کسر امتياز" with a method's prize goods, and the header dialog.
// A new method is never of the prize-goods kind (the choice is disabled); such methods and their goods
// come from elsewhere, and editing one changes its header alone.

#include "LoyaltyCommon.h"
#include "core/ui/UShareForm.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QPlainTextEdit;

namespace loyalty
{

class TFLuNPoint_NE : public QDialog
{
    Q_OBJECT
public:
    TFLuNPoint_NE(QWidget* owner, bool editing);

    QLineEdit* Ed_Name;
    QPlainTextEdit* Ed_Desc;
    QComboBox* Cx_State;
    ShareDateEdit* Ed_AzDate;
    ShareDateEdit* Ed_TaDate;
    MethodHeaderBoxes m_header; // the five boxes above, as the shared header rows made them
    QComboBox* Cx_Kind;         // CG, CC, CB, DG, KA, DI in this order
    QSpinBox* Ed_Points;
    QLineEdit* Ed_Amount;

    // Shows the value box the kind has (hidden for a lottery and prize goods).
    void followKind();
    bool Confirm();
    qint64 amount() const; // ten-thousandths

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_editing;
};

class TFLuNPoint : public QWidget
{
    Q_OBJECT
public:
    explicit TFLuNPoint(QWidget* owner);

    QLineEdit* Ed_Search;
    QTableWidget* Grid;
    QTableWidget* Goods;

    void RefreshList();
    void RefreshGoods();
    void NewMethod();
    void EditMethod();
    void DeleteMethod();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The kind codes in the dialog's order, and each kind's caption in the list.
extern const QStringList kRedemptionKinds;
QString RedemptionKindCaption(const QString& kind);

} // namespace loyalty
