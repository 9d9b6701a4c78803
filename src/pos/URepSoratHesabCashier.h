#pragma once

// The statement of a cashier's account (TFRepSoratHesabCashier) on the accounting report frame: the
// cashier chosen in its picker (active counter cashiers), the options panel with the range, the voucher
// state and the search values, then one call of the detail ledger (usp_RepTafzil) for the brought-forward
// sums, the lines with their running balance and the period's totals. A line opens its voucher in the
// voucher editor for a user with voucher rights; printing uses "RepBillCashier".

#include "finreports/AccountStatementFrame.h"

#include "base/Currency.h"

class QLineEdit;

namespace pos
{

// The options panel's refusal, or empty: the start, then the end, then a start after the end.
using CashierStatementDateCheck = finreports::DateCheck;
CashierStatementDateCheck checkCashierStatementDates(const QString& from, const QString& to);

// The picker over the active counter cashiers (Chr_Kind 'P'), filtered by name and code patterns.
class TCashierStatementPicker : public finreports::TStatementPicker
{
    Q_OBJECT
public:
    TCashierStatementPicker(TMSConnection* connection, QWidget* parent);

    QLineEdit* EdName = nullptr; // " نام صندوقدار :"
    QLineEdit* EdCode = nullptr; // "کد صندوقدار :"
};

class TFRepSoratHesabCashier : public finreports::TAccountStatementFrame
{
    Q_OBJECT
public:
    TFRepSoratHesabCashier(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);
    ~TFRepSoratHesabCashier() override;

    QLabel* LbAccCode = nullptr; // "کد حساب :"
    QLabel* LbName = nullptr;    // "صندوقدارشرکت :"
    QLineEdit* EdBedehAzGhabl = nullptr;
    QLineEdit* EdBestanAzGhabl = nullptr;
    QLineEdit* EdMandehAzGhabl = nullptr;
    QLabel* LbTashAzGhabl = nullptr; // "بد", "بس" or "ندارد"
    QLineEdit* EdBedeh = nullptr;
    QLineEdit* EdBestan = nullptr;
    QLineEdit* EdMandeh = nullptr;
    QLabel* LbSelected = nullptr; // "جمع رديف هاي انتخابي ", or the period's side after a computation
    QLineEdit* SelectedBedeh = nullptr;
    QLineEdit* SelectedBestan = nullptr;
    QLineEdit* SelectedMandeh = nullptr;
    QLineEdit* EdSearchText = nullptr;  // "جستجو در شرح :"
    QLineEdit* EdSearchPrice = nullptr; // "جستجو در مبلغ :"
    TCashierStatementPicker* PCashier = nullptr;

    // The brought-forward balance (never negative) and its side: 0 debit, 1 credit, 2 none.
    Currency Mandeh;
    int M_Type = 2;

    Q_INVOKABLE void SelectCashier() { SelectAccount(); }
    // The options panel's OK: the dates checked, then the computation.
    bool Accept();
    // F5: a cashier and a start date are needed; else the message and the picker or the panel.
    void Recompute();
    report::TemplatePrintJob printJob() const;

    Currency openingDebit() const { return m_openingDebit; }
    Currency openingCredit() const { return m_openingCredit; }
    Currency periodDebit() const { return m_periodDebit; }
    Currency periodCredit() const { return m_periodCredit; }

    void Print() override;
    void DrillDown() override;

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;

private:
    Currency searchPrice() const;

    bool m_computed = false;
    Currency m_openingDebit, m_openingCredit, m_periodDebit, m_periodCredit;
};

} // namespace pos
