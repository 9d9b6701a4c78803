#pragma once

// TFFactorSerial: the serial numbers of one line of a document (TFStockTaking_Serial: of a count line,
// on its choice page only). New serial numbers are typed, generated or imported on TbNewSerial; on
// TbSelectSerial known ones are chosen, by the list or by a barcode reader typing into the search box.
// The form closes by itself with OK once the line has as many serial numbers as its quantity.

#include "SerialSplit.h"
#include "StockCommon.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QDoubleSpinBox;
class QTabWidget;

namespace stock
{

class TFFactorSerial : public QDialog
{
    Q_OBJECT
public:
    TFFactorSerial(const SerialSplitPolicy& policy, QWidget* parent = nullptr);

    qint64 TmpFactorId = 0;
    double TmpDetailRowID = 0;
    QString Selected_ACode, Selected_KCode;
    bool CreateFromProductionForm = false;
    double AutoId_Selected_Date = 0; // the row being modified
    SF_kind documentKind = SF_FO;
    bool correctingIssued = false;
    SerialChoice choice = SerialChoice::InStock;
    QDate today = QDate::currentDate();

    // Before showing: warranty defaults of today.
    void setDefaultWarranty();
    void FormActivate();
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
    bool OkClick();       // OK and Escape; true when the form closed
    bool locateRow(const QString& serial);
    int requested() const;

    QLabel* LAnbarName = nullptr;
    QLabel* LKalaName = nullptr;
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
    QDoubleSpinBox* EdRequest = nullptr;
    QSpinBox* EdSelectedR = nullptr;
    QSpinBox* EdSelectedH = nullptr;
    QPushButton* BtnOk = nullptr;

    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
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
