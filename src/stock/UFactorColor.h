#pragma once

// TFFactorColor: the colours of one chosen model of a line (or of a counted model): the model's colours
// of the item in the warehouse above, the chosen ones below. Closing with colours that do not add up
// to the model's quantity is asked for on a document and refused on a count. A variant-line dialog.

#include "ModelSplit.h"
#include "StockCommon.h"
#include "VariantLineDialog.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace stock
{

class TFFactorColor : public VariantLineDialog
{
    Q_OBJECT
public:
    TFFactorColor(const ModelSplitPolicy& policy, QWidget* parent = nullptr);

    double ModelRowID = 0;
    QString Selected_MCode;

    void FormActivate() override;
    void SumChosenColors();
    // Enter in the upper list: the quantity of the current colour.
    void ChooseColor();
    void EditChosenColor();   // F4
    void DeleteChosenColor(); // F3
    bool OkClick() override;
    void AssignClick();
    void NewColorClick();

    QLabel* LModelName = nullptr;
    QDoubleSpinBox* EdSelected = nullptr;
    QLineEdit* EdName = nullptr;
    QLineEdit* EdCode = nullptr;
    StockGrid* ColorGrid = nullptr;  // "رنگهاي موجود"
    StockGrid* ChosenGrid = nullptr; // "رنگهاي انتخاب شده"
    QPushButton* BtnNewColor = nullptr;
    QPushButton* BtnAssign = nullptr;

protected:
    void chooseOffered() override { ChooseColor(); }
    void editChosen() override { EditChosenColor(); }
    void deleteChosen() override { DeleteChosenColor(); }

private:
    ModelSplitStore store() const;
    // Opens the quantity dialog for a colour; `row` is its chosen row (0 for none).
    void chooseColor(const QString& code, const QString& name, double stock, qint64 row, double rowQty);
    const ModelSplitPolicy& m_policy;
};

} // namespace stock
