#pragma once

// TFFactorExp: the expiry batches of one line of a document (TFStockTaking_Exp: of a count line). New
// batches are entered on TbNewExp; on TbSelectExp batches in stock in the line's warehouse are chosen.
// The line's rows are listed below with the requested and chosen sums; the form closes by itself with OK
// once the chosen quantities equal the line's. A variant-line dialog.

#include "BatchSplit.h"
#include "StockCommon.h"
#include "VariantLineDialog.h"

class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace stock
{

class TFFactorExp : public VariantLineDialog
{
    Q_OBJECT
public:
    TFFactorExp(const BatchSplitPolicy& policy, QWidget* parent = nullptr);

    double AutoId_Selected_Date = 0; // the row being modified
    QDate today = QDate::currentDate();

    // Before showing: today's default dates.
    void setDefaultDates();
    void FormActivate() override;
    // The sums; closes with OK when they are equal. True when the form closed.
    bool SumChosen();
    void CreateClick();      // "ايجاد" / "اصلاح" on the new-batch page
    void CancelEntryClick(); // "انصراف": back to a new entry
    void ChooseBatch();      // Enter or double click on a batch in stock
    void ModifyClick();      // F4 on the current split row
    void DeleteClick();      // F3
    bool OkClick() override; // OK and Escape; true when the form closed
    // Makes the split row of the batch current.
    bool locateRow(const QString& batch);
    // The date boxes: a Gregorian date writes its Solar text; a valid Solar text sets its date.
    void manuDateChanged();
    void expiryDateChanged();
    bool solarEdited(QLineEdit* solar);

    QTabWidget* Pages = nullptr;
    QWidget* TbNewExp = nullptr;
    QWidget* TbSelectExp = nullptr;
    QLineEdit* EdBatchNo = nullptr;
    QDateEdit* EdManuDate = nullptr;
    QLineEdit* EdManuShDate = nullptr;
    QDateEdit* EdExpDate = nullptr;
    QLineEdit* EdExpShDate = nullptr;
    QDoubleSpinBox* EdQty = nullptr;
    QLineEdit* EdNote = nullptr;
    QPushButton* BtnCreate = nullptr;
    QPushButton* BtnCancelEntry = nullptr;
    QLineEdit* EdSearchBatch = nullptr;
    QLineEdit* EdSearchExp = nullptr;
    StockGrid* StockBatches = nullptr; // batches in stock
    StockGrid* SplitGrid = nullptr;    // the line's rows
    QDoubleSpinBox* EdSelected = nullptr;

protected:
    void chooseOffered() override { ChooseBatch(); }
    void editChosen() override { ModifyClick(); }
    void deleteChosen() override { DeleteClick(); }
    void focusOnShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BatchSplitStore store() const;
    bool batchMayChange(const QString& batch) const;
    // The entry boxes validated in their order; false after the refusal was shown.
    bool entryValid(BatchEntry& entry);
    void clearEntry();
    bool modifying() const { return AutoId_Selected_Date > 0; }
    // The three-way question for a batch already on the line.
    int askRepeatedBatch() const;
    const BatchSplitPolicy& m_policy;
};

// The three-way question's text.
QString repeatedBatchQuestion();

} // namespace stock
