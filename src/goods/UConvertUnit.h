#pragma once

// Goods conversion: a quantity of a packaged item (the master, or one of its coarser part items) taken out
// of one warehouse becomes its finer part items received into one or more warehouses, as one conversion
// document. The chosen parts are the form's own rows until the one server call (Sabte_ConvertUnit) that
// makes the parts' stock rows, both temporary invoices and the issue, or nothing when it is refused.

#include "base/Currency.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TMSQuery;

namespace goods
{

// The part-item dialog: the destination warehouse, quantity and unit price of one part item.
class TFConverOption : public QDialog
{
    Q_OBJECT

public:
    TFConverOption(const QString& sectorCode, const QStringList& takenWarehouses, QWidget* parent = nullptr);

    QString SectorCode;
    double SelectedSectorQtyRate = 0;
    bool IsExistsSectorInAnbar = false;

    QComboBox* L_Anbar = nullptr;
    QLineEdit* Cx_NumOfSector = nullptr;
    QLineEdit* Cx_PriceOfSector = nullptr;
    QLabel* Label1 = nullptr; // the part's name
    QLabel* Label4 = nullptr; // its rate

    // Checks in order and ends with 1; false with the message and focus of the first failure.
    bool Confirm();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    bool m_escaped = false;
};

class TFConvertUnit : public QDialog
{
    Q_OBJECT

public:
    explicit TFConvertUnit(QWidget* parent = nullptr);

    QString MasterCode;
    double NumOfSector = 0;

    struct Part {
        QString kCode, aCode, name, anbarName;
        double qty = 0;
        Currency price;
        double qtyInRecord = 0; // in the master's finest units
        bool inAnbar = false;
    };
    QVector<Part> Parts; // the chosen parts

    // The master's name, chosen through the goods picker ("+", the keypad's plus) over the masters.
    QLineEdit* L_Masterkala = nullptr;
    QToolButton* BtnPickMaster = nullptr;
    TMSQuery* MSkala = nullptr; // the masters: every item that has part items
    QComboBox* cxKalaSector = nullptr;
    QComboBox* L_SourceAnbar = nullptr;
    QLineEdit* Cx_Qty = nullptr;
    QLineEdit* Cx_NumMaster = nullptr;
    QLineEdit* Cx_NuTabdil = nullptr;
    QLineEdit* EDTarikh = nullptr;
    QLineEdit* Cx_Note = nullptr;
    QPlainTextEdit* cxDesc = nullptr;
    QLineEdit* cx_SumPrice = nullptr;
    QLineEdit* Cx_Sum = nullptr;
    QTableWidget* SectorList = nullptr; // the parts that may be added
    QTableWidget* ChosenGrid = nullptr;
    QPushButton* BtnConvert = nullptr;

    // Showing: the next number, the master list, and the master preset by the opener.
    void FormShow();
    void ChooseMaster(const QString& masterCode);
    // The goods picker over the masters; the one chosen becomes the form's master.
    void PickMaster();
    void UnitChanged();
    void QtyLeft();
    // Adds the current part of the part list through the part dialog (run by the modal seam).
    void AddPart();
    void AddPartRow(const Part& part);
    void RemovePart(int row);
    void ConvertClick();
    void ClearForm();

    // The conversion's message for an answer of the issuing procedure; empty for a success.
    static QString RefusalText(int code);

    // The unit row chosen: the item and its rate (1 for the master itself).
    QString chosenItem() const;
    double chosenRate() const;
    double sourceStock() const;
    Currency partsValue() const;
    double partsFinest() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillSectorList();
    void fillSources();
    void refreshChosen();
    void proposeNumber();
};

void registerConvertUnit();

} // namespace goods
