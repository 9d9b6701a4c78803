#pragma once

// The current trial balances: for the accounts one level below a chosen account, the debit and credit of
// every voucher to date (no range) and the side the balance falls on, with the totals under the grid. One
// form serves the three members (group - general, general - subsidiary, subsidiary - detail); what differs
// between them is the member's table of values. Each form keeps its own voucher selection.

#include "AccountLevelTrial.h"

#include "base/Currency.h"

namespace finreports
{

// The members, by the level of the accounts they list.
enum class CurrentMember { GroupGeneral = 2, GeneralSubsidiary = 3, SubsidiaryDetail = 4 };

// What differs between the members.
struct CurrentMemberValues {
    QString className;   // "TFRepTarazJari_GK"
    QString formName;    // "FRepTarazJari_GK"
    QString labelPrefix; // the account labels' names: "TbGroup_" + "LBCodeGroup"
    QString caption;     // set when shown
    QString emptyListMessage;
    int emptyListLevel;  // the list shown again after that message
    QString plusSection; // header sections
    QString enterSection;
    QString activity;
    bool disablesWhilePicking; // the top panel, grid, totals and header bar while the picker is open
    bool removeFilterChoosesAllVouchers;
    int helpTopic;
};
const CurrentMemberValues& currentMemberValues(CurrentMember member);

// "در آن واحد شما نميتوانيد 2 نوع گزارش تراز جاري را بطور همزمان مشاهده نماييد" and its second line.
QString CurrentFormOpenText();

// The balance under the totals: the difference and the side it falls on ("بدهکار", "بستانکار"; equal
// totals give 0 and no text).
struct CurrentBalance {
    Currency amount;
    QString side;
};
CurrentBalance currentBalance(Currency debit, Currency credit);

class TFRepTarazJari : public AccountLevelTrial
{
    Q_OBJECT
public:
    TFRepTarazJari(TMSConnection* connection, const QString& userCode, CurrentMember member, QWidget* owner);
    ~TFRepTarazJari() override;

    CurrentMember member() const { return m_member; }

    // The show handler's work (caption, layout, the first picker), once.
    void FormShow() override;
    // Chooses the opener's accounts through the picker and computes.
    void InitForm();
    // F5, as the member's compute command: the group form closes the picker, the others open it first
    // while their own code label is empty; every member computes.
    bool Compute() override;
    void Print() override;

    // The name filter (F6): grid and print only, never the totals.
    void openNameFilter();
    void acceptNameFilter();
    void closeNameFilter();
    void removeNameFilter() override; // SB_Del

    void pickerCancelled() override;

    // The values the computation sends, as the labels and choices stand.
    engine::Params computeParams() const;
    Currency debitTotal() const { return m_debitTotal; }
    Currency creditTotal() const { return m_creditTotal; }
    int computations() const { return m_computations; }

    QWidget* TotalsBar = nullptr;
    QPushButton* SB_Filter = nullptr;
    QPushButton* SB_Del = nullptr;
    QLineEdit* EdBedeh = nullptr;
    QLineEdit* EdBestan = nullptr;
    QLineEdit* EdMandeh = nullptr;
    QLabel* Label22 = nullptr;
    QPushButton* BtnFilterOk = nullptr;
    QPushButton* BtnFilterBack = nullptr;

protected:
    void lastLevelChosen() override;
    void setPickerOpen(bool open) override;
    void closeSearchPanel() override { closeNameFilter(); }
    void refreshVoucherPanel() override;
    void openMemberBelow(const QString& code) override;

private:
    bool runComputation();
    void showRows();
    void showTotals();
    void setFilterOpen(bool open);

    CurrentMember m_member;
    Currency m_debitTotal, m_creditTotal;
    int m_computations = 0;
};

// Opens a current form from the member above: the one-open-form rule (the open one comes forward with
// the message and keeps its account), else a new form on `from`'s MDI area with the codes, shown, then
// InitForm.
void OpenCurrentForm(QWidget* from, CurrentMember member, int sanadKind, const QString& gCode,
                     const QString& kCode, const QString& mCode);

// The current form of that member open anywhere in the program, or null.
TFRepTarazJari* FindCurrentForm(CurrentMember member);

} // namespace finreports
