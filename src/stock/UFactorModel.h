#pragma once

// TFFactorModel: the models of one line of a document (TFStockTaking_Model: of a count line). The
// item's models in the warehouse above, the line's chosen models with their colours below. The form
// closes by itself once the chosen quantities equal the line's. A variant-line dialog.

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

class TFFactorModel : public VariantLineDialog
{
    Q_OBJECT
public:
    TFFactorModel(const ModelSplitPolicy& policy, QWidget* parent = nullptr);

    void FormActivate() override;
    void SumChosenModels();
    void ChooseModel();       // Enter in the upper list
    void EditChosenModel();   // F4 on the current chosen model
    void DeleteChosenModel(); // F3
    bool OkClick() override;
    void AssignClick();
    void NewModelClick();
    // Makes the chosen row of the model current; false when the line has none.
    bool locateChosen(const QString& model);

    QDoubleSpinBox* EdSelected = nullptr;
    QLineEdit* EdName = nullptr;
    QLineEdit* EdCode = nullptr;
    StockGrid* ModelGrid = nullptr;    // "طرحهاي موجود"
    QTreeWidget* ChosenTree = nullptr; // "طرحهاي انتخاب شده", colours beneath their model
    QPushButton* BtnAssign = nullptr;
    QPushButton* BtnNewModel = nullptr;

protected:
    void chooseOffered() override { ChooseModel(); }
    void editChosen() override { EditChosenModel(); }
    void deleteChosen() override { DeleteChosenModel(); }

private:
    ModelSplitStore store() const;
    // May the model's chosen rows be edited or deleted here?
    bool modelMayChange(const QString& model) const;
    // The quantity dialog for the current model of the upper list; `row` its chosen row (0 for none).
    void selectModel(qint64 row, double rowQty, bool chosenBefore);
    const ModelSplitPolicy& m_policy;
};

} // namespace stock
