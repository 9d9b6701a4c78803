#pragma once

// The current trial balances: for the accounts one level below a chosen account, the debit and credit of
// every voucher to date (no range) and the side the balance falls on, with the totals under the grid. One
// form serves the three members (group - general, general - subsidiary, subsidiary - detail); what differs
// between them is the member's table of values. Each form keeps its own voucher selection.

#include "ReportRows.h"

#include "core/base/Currency.h"
#include "core/ui/GridExport.h"
#include "server/engine/Connection.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TMSConnection;

namespace finreports
{

class AccountPanel;
class VoucherChoicePanel;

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

class TFRepTarazJari : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    TFRepTarazJari(TMSConnection* connection, const QString& userCode, CurrentMember member, QWidget* owner);
    ~TFRepTarazJari() override;

    CurrentMember member() const { return m_member; }
    int rowLevel() const { return int(m_member); }

    // Set by an opener before InitForm.
    int Sanad_Kind = 1;
    QString GAccCode, KAccCode, MAccCode;
    // Set when the picker opens and when a computation starts; printing computes first while it is set.
    bool TEST_MOD = false;

    // The show handler's work (caption, layout, the first picker), once.
    void FormShow();
    // Chooses the opener's accounts through the picker and computes.
    void InitForm();
    // F5, as the member's compute command: the group form closes the picker, the others open it first
    // while their own code label is empty; every member computes.
    void Compute();

    // The picker at a level (a level whose parent is not chosen opens the parent's).
    void openPicker(int level);
    void pickerChosen(const QString& code, const QString& name, int level);
    void pickerCancelled();

    // The name filter (F6): grid and print only, never the totals.
    void openNameFilter();
    void acceptNameFilter();
    void closeNameFilter();
    void removeNameFilter(); // SB_Del

    // The voucher choice.
    void chooseAllVouchers();
    void chooseSelectedVouchers();
    void openVoucherPanel();
    bool confirmVouchers();
    void closeVoucherPanel();
    const QVector<qint64>& voucherSelection() const { return m_selection; }

    // Enter and "+" on the current row.
    void DrillDown();
    void OpenLedger();
    void Print();
    bool ExportGrid(gridkit::GridExportFormat format);
    // Esc: the picker, the name filter, the voucher panel, else the form.
    void Back();

    // The values the computation sends, as the labels and choices stand.
    engine::Params computeParams() const;
    // The code of this form's level as its label shows it, and its name.
    QString chosenCode() const;
    QString chosenName() const;
    ReportRows& rows() const { return *m_rows; }
    const engine::ResultSet& allRows() const { return m_all; }
    Currency debitTotal() const { return m_debitTotal; }
    Currency creditTotal() const { return m_creditTotal; }
    int computations() const { return m_computations; }

    QWidget* TopPanel = nullptr;
    QWidget* TotalsBar = nullptr;
    QLabel* LbCodeGroup = nullptr;
    QLabel* LbNameGroup = nullptr;
    QLabel* LbCodeKoll = nullptr;
    QLabel* LbNameKoll = nullptr;
    QLabel* LbCodeMoein = nullptr;
    QLabel* LbNameMoein = nullptr;
    QRadioButton* RzRadioButton1 = nullptr; // "تمامي ركوردها"
    QRadioButton* RzRadioButton2 = nullptr; // "ركوردهايي با مانده حساب بزرگتر از صفر"
    QRadioButton* RZAll = nullptr;          // "همه اسناد"
    QRadioButton* RzSelect = nullptr; // "اسناد انتخابی"
    QCheckBox* chkWithCloseAcc = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "انتخاب سند"
    QCheckBox* CheckBox3 = nullptr;      // "شرح در سند"
    QPushButton* BtnBack = nullptr;
    QToolButton* BtnPrint = nullptr;
    QPushButton* BtnCompute = nullptr;
    QPushButton* SB_Filter = nullptr;
    QPushButton* SB_Del = nullptr;
    QTableView* View1 = nullptr;
    QLineEdit* EdBedeh = nullptr;
    QLineEdit* EdBestan = nullptr;
    QLineEdit* EdMandeh = nullptr;
    QLabel* Label22 = nullptr;
    QWidget* cxHeader1 = nullptr;
    AccountPanel* P_Code = nullptr;
    QFrame* PSearchOption = nullptr;
    QLineEdit* ED_Desc = nullptr;
    QPushButton* BtnFilterOk = nullptr;
    QPushButton* BtnFilterBack = nullptr;
    VoucherChoicePanel* S_Panel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runComputation();
    void showRows();
    void showTotals();
    void setPickerOpen(bool open);
    void setFilterOpen(bool open);
    void centrePanels();
    QLabel* codeLabel(int level) const;
    QLabel* nameLabel(int level) const;
    void clearBelow(int level);
    bool chooseInList(const QString& code);

    TMSConnection* m_connection;
    QString m_userCode;
    CurrentMember m_member;
    ReportRows* m_rows = nullptr;
    engine::ResultSet m_all; // the last computation's rows with their balance columns, before the filter
    QString m_nameFilter;
    Currency m_debitTotal, m_creditTotal;
    QString SelectedGroup, SelectedKoll, SelectedMoein;
    QVector<qint64> m_selection; // the confirmed voucher keys of this form
    int m_computations = 0;
    bool m_shown = false;
};

// Opens a current form from the member above: the one-open-form rule (the open one comes forward with
// the message and keeps its account), else a new form on `from`'s MDI area with the codes, shown, then
// InitForm.
void OpenCurrentForm(QWidget* from, CurrentMember member, int sanadKind, const QString& gCode,
                     const QString& kCode, const QString& mCode);

// The current form of that member open anywhere in the program, or null.
TFRepTarazJari* FindCurrentForm(CurrentMember member);

} // namespace finreports
