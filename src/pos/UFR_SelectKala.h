#pragma once

// The till's line dialog "انتخاب کالا": one line of a counter sale entered or changed (quantity in one of
// the item's two units, unit price, discount, description), with the stock check, the item's models,
// expiry batches and serials chosen through the line pickers, and the quantity read from the scale. It
// writes no line: the till fills the public fields, calls FormShow, runs it and reads the values back.

#include "base/Currency.h"
#include "core/ui/LinePicker.h"

#include <QDialog>
#include <QStringList>

class AmountEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// A scale reading in thousandths as a quantity: whole thousandths (halves to even) over 1000; 0 when the
// reading is not positive.
double ScaleQuantity(double reading);

class TFR_SelectKala : public QDialog
{
    Q_OBJECT
public:
    explicit TFR_SelectKala(QWidget* parent = nullptr);

    // Set by the caller before FormShow.
    qint64 TmpFactorId = 0;
    double RecordId = 0; // the line's RowID; 0 for a new line
    QString S_ACode, S_AName;
    QString S_KCode, S_KName;
    double S_KMojodi = 0;   // stock available to this line
    double SKala_InBox = 0; // first units in one second unit
    Currency S_K_LPKharid;  // last purchase price
    bool SKala_Have_Model = false;
    bool SKala_Have_Exp = false;
    bool SKala_Have_Serial = false;
    bool PointFlag = false; // the quantity takes decimals
    int GroupID = 0;
    QString TarafeFactorCode;
    QString DateOfFactor;

    // Read by the caller after OK: 1 first unit, 2 second unit, 0 none.
    int SKala_Packing = 0;
    bool Is_Correct_Selected_Model = true;
    bool Is_Correct_Selected_Exp = true;
    bool Is_Correct_Selected_Serial = true;
    int SKala_UCode1 = 0;
    int SKala_UCode2 = 0;
    QStringList SKalaPakageList;

    QLabel* Lb_KalaCode = nullptr;
    QLabel* Lb_KalaName = nullptr;
    QLabel* Lb_Pack1 = nullptr;
    QLabel* Lb_Pack2 = nullptr;
    QLabel* Lb_SelectedPack = nullptr;
    QLabel* Lb_MainUnit = nullptr;
    QLineEdit* CxQuantity = nullptr;
    AmountEdit* CxUnitPrice = nullptr;
    AmountEdit* CxTakhfif = nullptr;
    AmountEdit* cxSumPrice = nullptr;
    QLineEdit* KalaDesc = nullptr;
    QWidget* Panel6 = nullptr; // the discount
    QWidget* Panel9 = nullptr; // the description
    QPushButton* B_Ok = nullptr;
    QPushButton* B_Cancel = nullptr;

    // Labels, units, the variant flags and the discount panel from the fields.
    void FormShow();
    double Quantity() const;
    Currency UnitPrice() const;
    Currency Discount() const;
    // The quantity in first units the line asks for: the second unit counts SKala_InBox each.
    double RequestedQuantity() const;
    void ChooseUnit(int unit);
    void ToggleUnit(); // "/" in the quantity
    void CalcSumPrice();
    // Enter in the last field: the variant choice still wrong opens, otherwise OK.
    void FinishingChain();
    // The checks of OK in their order; true when the line may be taken.
    bool CheckValues();
    void OkClick();
    void OpenVariantChoice(LinePickerKind kind);
    // F5 in the quantity: the station's scale.
    void ReadScale();
    // The close check of any close but OK: true when the dialog may close.
    bool CanCloseWithoutOk();
    void reject() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool stockControlled() const;
    bool hasRecipe() const;
    double chosenQuantity(LinePickerKind kind) const;
    double savedQuantity() const;
    bool m_closingWithOk = false;
};
