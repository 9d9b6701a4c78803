#pragma once

// TFFactorModel: the models of one line of a document (TFStockTaking_Model: of a count line). The
// item's models in the warehouse above, the line's chosen models with their colours below. The form
// closes by itself once the chosen quantities equal the line's.

#include "ModelSplit.h"
#include "StockCommon.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace stock
{

class TFFactorModel : public QDialog
{
    Q_OBJECT
public:
    TFFactorModel(const ModelSplitPolicy& policy, QWidget* parent = nullptr);

    qint64 TmpFactorId = 0;
    double TmpDetailRowID = 0;
    QString Selected_ACode, Selected_KCode;
    SF_kind documentKind = SF_FO;
    bool correctingIssued = false; // an issued purchase, sales return or purchase proforma is corrected
    int decimals = 0;

    void FormActivate();
    void SumChosenModels();
    void ChooseModel();       // Enter in the upper list
    void EditChosenModel();   // F4 on the current chosen model
    void DeleteChosenModel(); // F3
    // OK, Escape and the automatic OK; true when the form closed.
    bool OkClick();
    void AssignClick();
    void NewModelClick();
    // Makes the chosen row of the model current; false when the line has none.
    bool locateChosen(const QString& model);

    QLabel* LAnbarName = nullptr;
    QLabel* LKalaName = nullptr;
    QDoubleSpinBox* EdRequest = nullptr;
    QDoubleSpinBox* EdSelected = nullptr;
    QLineEdit* EdName = nullptr;
    QLineEdit* EdCode = nullptr;
    StockGrid* ModelGrid = nullptr;    // "طرحهاي موجود"
    QTreeWidget* ChosenTree = nullptr; // "طرحهاي انتخاب شده", colours beneath their model
    QPushButton* BtnAssign = nullptr;
    QPushButton* BtnNewModel = nullptr;
    QPushButton* BtnOk = nullptr;

    // Escape.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ModelSplitStore store() const;
    // May the model's chosen rows be edited or deleted here?
    bool modelMayChange(const QString& model) const;
    // The quantity dialog for the current model of the upper list; `row` its chosen row (0 for none).
    void selectModel(qint64 row, double rowQty, bool chosenBefore);
    const ModelSplitPolicy& m_policy;
};

} // namespace stock
