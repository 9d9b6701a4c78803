#pragma once

// The turnover tab of the treasury lists: one account's voucher lines between two Solar days from the
// server's detail book, with the balance brought forward, the running balance and its side computed here,
// the period's totals and the sums of the selected lines.

#include "base/Currency.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/PickerRows.h"
#include "server/engine/ResultSet.h"

#include <QHash>

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;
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

// A line's balance runs against the account's nature: a credit balance ("بس") on an account of debit nature
// (Status 0) or a debit balance ("بد") on one of credit nature (Status 1).
bool BalanceAgainstNature(const QString& side, int accountStatus);

// The turnover's lines with the "چك" ticks the user changed and the colours of the balances.
class TurnoverLines : public gridkit::PickerRows
{
    Q_OBJECT
public:
    using PickerRows::PickerRows;

    // New lines; the user's ticks are forgotten.
    void load(engine::ResultSet rows);
    // The tick of a line of the statement (0-based among every loaded line), as the user left it.
    bool tickOf(int loadedRow) const;
    void setTicksEditable(bool on) { m_ticksEditable = on; }
    int AccStatus = 0;
    bool CheckItemColor = false;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    bool storedTick(const QVariant& value) const;

    QHash<qint64, bool> m_ticks; // by the line's ID
    bool m_ticksEditable = false;
};

class TreasuryTurnoverTab : public QWidget
{
    Q_OBJECT
public:
    explicit TreasuryTurnoverTab(QWidget* parent = nullptr);

    // Entering the tab: the report options' start day (the fiscal year's first day, or some days before
    // today), the fiscal year's last day, the account's nature and its turnover.
    void Enter(const QString& accountCode);
    // The list form's name (the stored layout, the error log) and the export's title before the account's
    // name; the stored layout is restored.
    void setListForm(const QString& formName, const QString& exportTitle);
    // F5: the range checked, the turnover read again; false when refused or no account is shown.
    bool Refresh();

    // Numeric-pad "+" or a double click: the focused line's money voucher (column "وجه") or voucher ("سند").
    void OpenFocusedSource();

    // Every listed line marked reconciled (forceKind) or not when forceDone, else each with its own tick, in
    // one call, then the turnover read again; false when nothing was listed or the call was refused.
    bool SaveVerifyStatus(bool forceDone, bool forceKind);
    bool SaveVerifyStatus(bool forceKind) { return SaveVerifyStatus(true, forceKind); }
    // The user's reconciliation right on the member; with it the reconciliation box starts ticked.
    void setCanVerify(bool can);
    // The reconciliation box: the "چك" column and the marking commands shown and enabled while it is
    // ticked; ticking it without the right is refused.
    void setVerifying(bool on);
    // Unreconciled lines' balance cell coloured apart.
    void SetCheckItemColor(bool doneColor);
    bool CheckItemColor() const;
    int AccStatus() const { return m_accStatus; }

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
    QTabWidget* BottomTabs = nullptr; // "نمايش مانده Ctrl+1", "مغايرت گيري  Ctrl+2"
    QWidget* Tb_Mande = nullptr;
    QWidget* Tb_Confilit = nullptr;
    QCheckBox* cxCheckBox1 = nullptr; // "مغايرت گيري"
    QWidget* VerifyPanel = nullptr;
    QComboBox* RadioGroup3 = nullptr; // which lines: 2 all, 0 the unreconciled, 1 the reconciled
    QCheckBox* CheckBox1 = nullptr;   // "نمايش آيتمهاي چك نشده با رنگ ديگر"
    QPushButton* BtAllReconciled = nullptr;
    QPushButton* BtAllUnreconciled = nullptr;
    QPushButton* BtSaveCurrent = nullptr; // "ذخيره رفع مغايرت جاري": each line's own tick
    QPushButton* BtRefreshView = nullptr; // "بروز رساني نمايش"
    QToolButton* BitBtn4 = nullptr;       // print, its menu the exports
    QTableView* View1 = nullptr;
    TurnoverLines* Lines = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sumSelected();
    void exportAs(int format);

    QString m_account;
    Currency m_broughtDebit, m_broughtCredit;
    int m_accStatus = 0;
    bool m_canVerify = false;
    QString m_formName = QStringLiteral("TurnoverTab"), m_exportTitle;
};

} // namespace treasury
