#pragma once

// TFFactorColor: the colours of one chosen model of a line (or of a counted model): the model's colours
// of the item in the warehouse above, the chosen ones below. Closing with colours that do not add up
// to the model's quantity is asked for on a document and refused on a count.

#include "ModelSplit.h"
#include "StockCommon.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace stock
{

class TFFactorColor : public QDialog
{
    Q_OBJECT
public:
    TFFactorColor(const ModelSplitPolicy& policy, QWidget* parent = nullptr);

    qint64 TmpFactorId = 0;
    double ModelRowID = 0;
    QString Selected_ACode, Selected_KCode, Selected_MCode;
    SF_kind documentKind = SF_FO;
    int decimals = 0;

    void FormActivate();
    void SumChosenColors();
    // Enter in the upper list: the quantity of the current colour.
    void ChooseColor();
    void EditChosenColor();   // F4
    void DeleteChosenColor(); // F3
    // OK, Escape and the automatic OK; true when the form closed.
    bool OkClick();
    void AssignClick();
    void NewColorClick();

    QLabel* LAnbarName = nullptr;
    QLabel* LKalaName = nullptr;
    QLabel* LModelName = nullptr;
    QDoubleSpinBox* EdRequest = nullptr;
    QDoubleSpinBox* EdSelected = nullptr;
    QLineEdit* EdName = nullptr;
    QLineEdit* EdCode = nullptr;
    StockGrid* ColorGrid = nullptr;  // "رنگهاي موجود"
    StockGrid* ChosenGrid = nullptr; // "رنگهاي انتخاب شده"
    QPushButton* BtnNewColor = nullptr;
    QPushButton* BtnAssign = nullptr;
    QPushButton* BtnOk = nullptr;

    // Escape.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ModelSplitStore store() const;
    // Opens the quantity dialog for a colour; `row` is its chosen row (0 for none).
    void chooseColor(const QString& code, const QString& name, double stock, qint64 row, double rowQty);
    const ModelSplitPolicy& m_policy;
};

} // namespace stock
