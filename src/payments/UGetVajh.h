#pragma once

// The invoice payment step: the money side of an invoice about to be issued. The lines go to a temporary
// money voucher through the shared cash and cheque dialogs; the form issues nothing and answers how it
// ended (see core/ui/InvoicePaymentStep.h).

#include "GetVajhRules.h"
#include "MoneyLineOpener.h"

#include "server/engine/Connection.h"

#include "core/ui/InvoicePaymentStep.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QBoxLayout;
class QKeyEvent;

class TFGetVajh : public QDialog, public payments::MoneyLineOpener
{
    Q_OBJECT
public:
    explicit TFGetVajh(const InvoicePaymentRequest& request, QWidget* parent = nullptr);

    // Makes the voucher when there is none, books it against the party and reads its lines and totals.
    bool FormInit();
    // What the invoice form remembered: the marketer and the tax switch (changing no line).
    void SetRemembered();
    // Before showing: the cash tab, the first shown panel focused; under tax reporting a sale or a sales
    // return is taxed.
    void Opening();
    // The line buttons (F2, F3): the heading check, then the line dialog.
    void CashClick();
    void ChequeClick();
    // Assignment of received cheques in hand (F4, payments) and the card withdrawal (F7, receipts).
    void AssignClick();
    void CardClick();
    // The "حذف" button of a line of the tab (0 cash, 1 term cheques, 2 assigned cheques), after asking.
    void DeleteLineClick(int tab, int row);
    // The received cheques the payee may be given (MsExistVosoli), rebuilt on each assignment.
    engine::ResultSet AssignableList() const;
    // Confirm (F5, Ctrl+S) after its checks; back (Esc); delete all money (Del, asks first).
    void ConfirmClick();
    void BackClick();
    void DeleteAllClick();
    // Leaving a reference or settlement date: an invalid one is refused and keeps the focus.
    bool CheckReferenceDate(QLineEdit* field);
    // The return reason from the defined values (Sp_Reason, F6 in cx_RefNot).
    void ReasonClick();

    // The invoice side, through the temporary invoice's store; the totals are read back after each change.
    // The tax switch sets every line's tax and duty in one server call.
    void TaxSwitched(bool on);
    // "محاسبه مبلغ از روي درصد": the overall discount from the percent.
    void DiscountFromPercent();
    // Writes Ed_UnTakhfif (empty as 0) as the invoice's overall discount.
    void PostDiscount();
    // The additions (true) or deductions picker.
    void AdditionsClick(bool additions);
    void LoadInvoiceTotals();
    // The marketer list of the party's region, or of every region (cxCheckBox1).
    void FillVisitors(bool allRegions, bool agreementCondition);
    void VisitorsSwitched(bool allRegions);
    // Chooses the marketer by code in the list; false when it is not listed.
    bool SelectVisitor(const QString& code);
    // The costs' paying account through the counter-party picker (accounts page only).
    void CostAccountClick();
    // Focus to the first shown panel numbered above `index` (1 tax .. 6 costs), else the cash button or
    // confirm.
    void EnterKey(int index);

    const InvoicePaymentAnswer& answer() const { return m_answer; }
    const InvoicePaymentRequest& request() const { return m_request; }
    const payments::GetVajhDirection& direction() const { return m_direction; }
    qint64 TmpVajhID = 0;
    Currency sumOfKind(QChar kind) const;
    Currency total() const { return m_total; }
    payments::SideBalance finalBalance() const { return m_final; }
    Currency factorPrice() const { return m_factorPrice; }
    Currency additions() const { return m_additions; }
    Currency deductions() const { return m_deductions; }
    Currency invoiceTax() const { return m_tax; }
    // The V_SysNo of a line shown on a tab.
    qint64 lineSysNo(int tab, int row) const;

    Type_ResidVajh lineDirection() const override { return m_direction.residKind; }
    qint64 lineVoucherId() const override { return TmpVajhID; }
    QString lineCounterPartyName() const override { return m_request.partyName; }
    bool SaveCashLine(const payments::CashLineValues& line) override;
    bool SaveChequeLine(const payments::ChequeLineValues& line) override;
    void RefreshLines() override;

    QLabel* Label1 = nullptr;
    QLabel* L_TarafHesab = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Ed_FactorPrice = nullptr;
    QLineEdit* ED_SumNaghd = nullptr;
    QLineEdit* Ed_SumModati = nullptr;
    QLineEdit* Ed_SumVosoli = nullptr;
    QLineEdit* Ed_SumCredit = nullptr;
    QLineEdit* Ed_TotPrice = nullptr;
    QLineEdit* Ed_LastMande = nullptr;
    QLabel* LastTash = nullptr;
    QLineEdit* Cx_VajhDesc = nullptr;
    QWidget* RzPanel4 = nullptr;
    QWidget* P_Vosoli = nullptr;
    QWidget* P_Credit = nullptr;
    QTabWidget* Pages = nullptr;
    QTableWidget* Grids[4] = {};
    QPushButton* Btn_Naghd = nullptr;
    QPushButton* Btn_Modati = nullptr;
    QPushButton* Btn_Vosoli = nullptr;
    QPushButton* Btn_Credit = nullptr;
    QPushButton* BtnConfirm = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnDeleteAll = nullptr;
    // Reference data.
    QWidget* P_Refrence = nullptr;
    QComboBox* Rz_Type = nullptr;
    QLineEdit* cx_RefNu = nullptr;
    QLineEdit* cx_RefDate = nullptr;
    QLabel* Label56 = nullptr;
    QLineEdit* cx_MTasvie = nullptr;
    QLineEdit* cx_RefNot = nullptr;
    QWidget* P_TaxRef = nullptr;
    QLineEdit* Cx_taxRef = nullptr;
    QPushButton* Sp_Reason = nullptr;
    // Tax.
    QWidget* P_Tax = nullptr;
    QCheckBox* Chk_AutoCalcTax = nullptr;
    QLineEdit* Cx_Tax = nullptr;
    // Overall discount.
    QWidget* P_Takhfif = nullptr;
    QDoubleSpinBox* RzSpinEdit1 = nullptr;
    QPushButton* BtnPercent = nullptr;
    QLineEdit* Ed_UnTakhfif = nullptr;
    // Additions and deductions.
    QWidget* P_OU = nullptr;
    QLineEdit* B_E_AZAFE = nullptr;
    QLineEdit* B_E_KASR = nullptr;
    QPushButton* BtnAzafe = nullptr;
    QPushButton* BtnKasr = nullptr;
    // Marketer.
    QWidget* P_Visitor = nullptr;
    QComboBox* cxLoockUpVisitor = nullptr;
    QCheckBox* cxCheckBox1 = nullptr;
    // Costs.
    QWidget* P_Hazineh = nullptr;
    QLineEdit* cxHazHaml = nullptr;
    QRadioButton* RG_HazHaml[2] = {}; // by quantity, by price
    QLineEdit* AccName = nullptr;
    QPushButton* BtnAccName = nullptr;
    QString AccCode;

    static constexpr int kDeleteColumnOfGrid = 6;
    // The panels in their focus order (1 tax .. 6 costs).
    QWidget* panel(int index) const;

    static QString CashHeadingMissingText();
    static QString ChequeHeadingMissingText();
    static QString BadDateText();
    static QString DeleteCashLineText();
    static QString DeleteLineText();
    static QString NoCostPartyText();
    static QString TaxRefQuestionText();
    static QString DiscountUnderTaxQuestionText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end(PaymentStepEnding ending);
    payments::GetVajhEntries entries() const;
    // Built and set up with the form (UGetVajhPanels).
    void buildInvoicePanels(QBoxLayout* side);
    void buildCostsPanel(QBoxLayout* side);
    bool fieldKey(QObject* watched, QKeyEvent* key);
    bool formKey(QKeyEvent* key);
    // Every key reaches the form first (its children are watched).
    void watchKeys();
    void setUpInvoicePanels();
    void defaultCostAccount();
    bool invoiceCall(const QString& procedure, const engine::Params& params);
    void addDeleteButton(int tab, int row);

    InvoicePaymentRequest m_request;
    payments::GetVajhDirection m_direction;
    InvoicePaymentAnswer m_answer;
    Currency m_sums[5];
    Currency m_total;
    payments::SideBalance m_final;
    Currency m_factorPrice, m_additions, m_deductions, m_tax;
    std::vector<qint64> m_sysNos[4];
    engine::ResultSet m_visitors; // MSVisitor: V_Code, V_Name, AgreeID, CalcType
    bool m_loading = false;       // the form's own setting of its fields
};

namespace payments
{
// Publishes the step for the invoice form.
void registerInvoicePaymentStep();
} // namespace payments
