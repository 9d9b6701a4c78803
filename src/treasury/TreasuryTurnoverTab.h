#pragma once

// The turnover tab of the treasury lists: one account's voucher lines between two Solar days from the
// server's detail book, with the balance brought forward, the running balance and its side computed here,
// the period's totals and the sums of the selected lines.

#include "core/base/Currency.h"
#include "core/report/TemplatePrint.h"
#include "server/engine/ResultSet.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace treasury
{

// The side of a balance: "بد" debit, "بس" credit; `zero` when nothing is left ("ندارد" for the brought
// forward balance, "-" on a line).
QString BalanceSide(const Currency& debit, const Currency& credit, const QString& zero);

// Adds Mandeh (the absolute running balance) and Tash (its side) to the lines (S_Bedeh and S_Bestan in raw
// money), starting from the brought-forward debit less credit.
void AddRunningBalance(engine::ResultSet& lines, const Currency& broughtDebit, const Currency& broughtCredit);

// What a turnover line opens: its money voucher (a payment or a receipt) or its accounting voucher. A
// money-voucher number other than "0" is a payment when the line credits a bank or cash box (debits an
// income or expense account), a receipt when it debits one (credits one); otherwise the voucher number
// other than "0" opens the voucher.
enum class TurnoverSource { None, Payment, Receipt, Voucher };
TurnoverSource TurnoverSourceOf(bool moneyAccount, const QString& moneyVoucher, const QString& voucher,
                                const Currency& debit, const Currency& credit);

class TreasuryTurnoverTab : public QWidget
{
    Q_OBJECT
public:
    explicit TreasuryTurnoverTab(QWidget* parent = nullptr);

    // Entering the tab: the fiscal year's days and the account's turnover.
    void Enter(const QString& accountCode);
    // F5: the range checked, the turnover read again; false when refused or no account is shown.
    bool Refresh();

    // Numeric-pad "+" or a double click: the focused line's money voucher (column "وجه") or voucher ("سند").
    void OpenFocusedSource();

    // Every listed line marked reconciled (true) or not, in one call, then the turnover read again; false
    // when nothing was listed or the call was refused.
    bool SaveVerifyStatus(bool forceKind);
    // The user's reconciliation right on the member: the "چك" column and the marking commands.
    void setCanVerify(bool can);

    // The member's print: its base report, the dataset name and the names of its end-date, name and code
    // memos; the list sets it with the account's shown name.
    struct PrintSpec {
        QString baseReport, dataSet, endMemo, nameMemo, codeMemo;
    };
    PrintSpec Printing{QStringLiteral("Rep_Bank"), QStringLiteral("MsBank"), QStringLiteral("TaDate"),
                       QStringLiteral("BName"), QStringLiteral("BCode")};
    QString AccountName;
    // Ctrl+P: read again first when a date changed since; an empty turnover says so.
    void Print();
    report::TemplatePrintJob printJob() const;
    bool TEST_MOD = false;

    // Banks and cash boxes; false for income and expense accounts (the drill-down's side rule).
    bool MoneyAccount = true;

    QString account() const { return m_account; }
    Currency broughtDebit() const { return m_broughtDebit; }
    Currency broughtCredit() const { return m_broughtCredit; }

    QLineEdit* EdFrom = nullptr;
    QLineEdit* EdTo = nullptr;
    QLineEdit* EdBedehAzGhabl = nullptr;
    QLineEdit* EdBestanAzGHabl = nullptr;
    QLineEdit* EdMandeAzGhabl = nullptr;
    QLabel* LaTash = nullptr;
    QLineEdit* EdBedeh = nullptr;
    QLineEdit* EdBestan = nullptr;
    QLineEdit* EdMandeh = nullptr;
    QLabel* SelectedSums = nullptr;
    QComboBox* RadioGroup3 = nullptr; // which lines: 2 all, 0 the unreconciled, 1 the reconciled
    QPushButton* BtAllReconciled = nullptr;
    QPushButton* BtAllUnreconciled = nullptr;
    QTableView* View1 = nullptr;
    gridkit::PickerRows* Lines = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sumSelected();

    QString m_account;
    Currency m_broughtDebit, m_broughtCredit;
};

} // namespace treasury
