#pragma once

// TFFactorSerial: the serial numbers of one line of a document (TFStockTaking_Serial: of a count line,
// on its choice page only). New serial numbers are typed, generated or imported on TbNewSerial; on
// TbSelectSerial known ones are chosen, by the list or by a barcode reader typing into the search box.
// The form closes by itself with OK once the line has as many serial numbers as its quantity. A
// variant-line dialog.

#include "SerialSplit.h"
#include "StockCommon.h"
#include "VariantLineDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QDoubleSpinBox;
class QTabWidget;

namespace stock
{

class TFFactorSerial : public VariantLineDialog
{
    Q_OBJECT
public:
    TFFactorSerial(const SerialSplitPolicy& policy, QWidget* parent = nullptr);

    bool CreateFromProductionForm = false;
    double AutoId_Selected_Date = 0; // the row being modified
    SerialChoice choice = SerialChoice::InStock;
    QDate today = QDate::currentDate();

    // Before showing: warranty defaults of today.
    void setDefaultWarranty();
    void FormActivate() override;
    // The count; closes with OK when it equals the request. True when the form closed.
    bool CountSerials();
    // "ايجاد" or Enter in the serial box; false when the serial number was refused.
    bool CreateClick();
    void CancelEntryClick();
    void ChooseSerial();  // Enter or double click on an offered serial number
    void SearchEnter();   // Enter, Left or Down in the search box
    void ModifyClick();   // F4 on the current row (new page only)
    void DeleteClick();   // F3
    void GenerateClick(); // F2
    void ImportClick();   // F5
    bool OkClick() override; // OK and Escape; true when the form closed
    bool locateRow(const QString& serial);
    int requested() const;

    QTabWidget* Pages = nullptr;
    QWidget* TbNewSerial = nullptr;
    QWidget* TbSelectSerial = nullptr;
    QLineEdit* EdSerial = nullptr;
    QLineEdit* EdBWar = nullptr;
    QLineEdit* EdEWar = nullptr;
    QPushButton* BtnCreate = nullptr;
    QPushButton* BtnCancelEntry = nullptr;
    QPushButton* BtnGenerate = nullptr;
    QPushButton* BtnImport = nullptr;
    QLineEdit* EdSearch = nullptr;
    StockGrid* OfferedGrid = nullptr;
    StockGrid* SerialGrid = nullptr; // the line's rows
    QSpinBox* EdSelectedR = nullptr;
    QSpinBox* EdSelectedH = nullptr;

protected:
    void chooseOffered() override { ChooseSerial(); }
    void editChosen() override { ModifyClick(); }
    void deleteChosen() override { DeleteClick(); }
    void focusOnShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SerialSplitStore store() const;
    bool serialMayChange(const QString& serial) const;
    bool warrantyValid(const QString& start, const QString& end) const;
    void resetEntry();
    bool closesByItself() const;
    const SerialSplitPolicy& m_policy;
};

} // namespace stock
