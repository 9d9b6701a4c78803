#pragma once

// The quarterly value-added tax declaration: the taxpayer's identity, the season's sales and purchases
// (computed from the issued invoices or typed), the tax and duty on each at the rates shown or as the
// invoices carry them, the balance payable or creditable, printed on the declaration template. A modal
// window that writes nothing.

#include "base/Currency.h"

#include <QDialog>

class AmountEdit;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TMSConnection;

class TFDeclaration : public QDialog
{
    Q_OBJECT
public:
    explicit TFDeclaration(TMSConnection* connection, QWidget* owner = nullptr);

    // The period of the year and season shown; a year that is not a number is refused with its message
    // (when `tell`) and the period stays.
    bool RecomputePeriod(bool tell = true);
    // F5: the period's figures from the server, then every derived box.
    bool Compute();
    // Ctrl+P: the template filled with what the boxes show; nothing is computed first.
    bool Print();

    // Fills the year and the company's boxes (the showing does it once).
    void FormShow();

    // What a typed change of a box recomputes: a sales amount its total and taxes at the rates, a purchase
    // amount likewise, a non-deductible tax or duty the remainders; each then the balance.
    void salesChanged();
    void purchasesChanged();
    void purchaseTotals();

    QLineEdit* EdYear = nullptr;
    QComboBox* cxComboBox1 = nullptr; // the season
    QLineEdit* E_Azdate = nullptr;
    QLineEdit* E_TaDate = nullptr;

    QLineEdit *Edcn = nullptr, *cxTextEdit1 = nullptr, *cxTextEdit2 = nullptr, *EDname = nullptr,
              *EdNCode = nullptr, *EdFName = nullptr, *EdLName = nullptr, *EdMeliCode = nullptr,
              *EdProvinceName = nullptr, *EdRegionName = nullptr, *EdCity = nullptr, *EdPostalCode = nullptr,
              *EDtel1 = nullptr, *EDfox = nullptr, *Edaddres = nullptr;

    QDoubleSpinBox* Ed_TaxRate = nullptr;
    QDoubleSpinBox* Ed_DutyRate = nullptr;
    QCheckBox* Ch_Data = nullptr;
    QTabWidget* Pages = nullptr;

    // Sales and exports.
    AmountEdit *CXFO = nullptr, *CxFOT = nullptr, *CxFOA = nullptr, *CXFO1 = nullptr, *CXFO1T = nullptr,
               *CXFO1A = nullptr, *CxFO2 = nullptr, *CxFo2T = nullptr, *CxFO2A = nullptr, *SumFO = nullptr,
               *SumFOT = nullptr, *SumFOA = nullptr;
    // Purchases and imports.
    AmountEdit *CXKH = nullptr, *CxKHT = nullptr, *CxKHA = nullptr, *CxKH1 = nullptr, *CxKH1T = nullptr,
               *CxKH1A = nullptr, *CxKh2 = nullptr, *CxKH2T = nullptr, *CxKh2A = nullptr, *CxKh3 = nullptr,
               *CxKh3T = nullptr, *CxKh3A = nullptr, *SumKH = nullptr, *SumKhT = nullptr, *SumKHA = nullptr;
    // Tax and duty paid.
    AmountEdit *PT = nullptr, *PA = nullptr, *KT = nullptr, *KA = nullptr, *MT = nullptr, *MA = nullptr;
    // The balance.
    AmountEdit *P_SumT = nullptr, *P_SumA = nullptr, *K_SumT = nullptr, *K_SumA = nullptr, *K_SumT1 = nullptr,
               *KSumA1 = nullptr, *SumT = nullptr, *SumA = nullptr;

    QPushButton* dxButton1 = nullptr; // compute
    QPushButton* dBok = nullptr;      // print
    QPushButton* dxButton2 = nullptr; // back

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void salesTaxesAtRates();
    void purchaseTaxesAtRates();
    void salesTotals();
    void balances();
    void dataChoiceToggled(bool fromData);

    TMSConnection* m_connection;
    bool m_shown = false;
};
