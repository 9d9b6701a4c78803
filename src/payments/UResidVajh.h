#pragma once

// The money voucher form: one receipt or one payment at a time, built on a temporary money voucher
// (TmpMoneyVoucherStore.h) and issued by the direction's procedure. The direction is read once, at
// creation, from FDM1->Selected_ResidVajh_Kind; what it changes is the table of MoneyVoucherRules.h. The
// frame and the counter-party are here, the controls in UResidVajhLayout.cpp, the lines in
// UResidVajhLines.cpp, the checks, the issue, resuming and closing in UResidVajhIssue.cpp. Commands of
// subsystems not built yet are reached through the form registry and say that they are not available.

#include "MoneyLineLookups.h"
#include "MoneyLineOpener.h"
#include "MoneyVoucherRules.h"

#include "base/Currency.h"
#include "base/DueDateAverage.h"
#include "core/data/DocumentKinds.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QFrame;

namespace gridkit
{
class ListRows;
}

class TFResidVajh : public QWidget, public payments::MoneyLineOpener
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FResidVajh";
    // The kind of counter-party the form holds (a member: the invoice form has its own of other values).
    enum CTR_Type { Ct_GuyCode = 0, Ct_AccCode = 1, Ct_PersonnelCode = 2, Ct_NonSelected = 3 };
    // The grid levels, in the order of the line kinds.
    enum Level { LNaghdi = 0, LModati = 1, LOdati = 2, LVosoli = 3, LCredit = 4 };

    explicit TFResidVajh(QWidget* parent = nullptr);
    ~TFResidVajh() override;

    Type_ResidVajh kind() const { return m_kind; }
    const payments::ResidVajhDirection& direction() const;

    // Starting a voucher: the form reset for the direction, a new number and temporary voucher.
    void StartVoucher();
    // What the first showing does by opener.
    virtual void FormShow();
    // Ctrl+F3.
    void SelectCounterParty();
    // The counter-party of the opener record ResidVajhCall.
    void TakeOpenerCounterParty();
    // usp_Guy_ReView; false after a database error (shown), the balance left as it was.
    bool ReadPartyBalance(const QString& guyCode);
    // The returnable and assignable cheques of the counter-party.
    void PrepareChequeLists();

    // Lines (UResidVajhLines.cpp).
    void Refresh_Detail();
    void AssighHeadeTempToForm();
    void ShowLevel(Level level);
    Level activeLevel() const;
    // F2: the kind of the active level (or the kind panel when none is chosen).
    void AddLine();
    void AddLineOfKind(QChar kind);
    void DeleteLine();
    void EditLine();
    int lineCount(Level level) const;
    gridkit::ListRows* lines(Level level) const { return m_lines[level]; }
    void DiscountChanged();
    void RecomputeTotals();

    // Issue (UResidVajhIssue.cpp). The checks in their order; false stops the issue (the user was told).
    bool CheckBeforeIssue();
    // Asked before a discounted voucher is issued while invoices are reported to the tax service.
    static QString TaxDiscountQuestion();
    // Issues with the accounting voucher (0: by the company's rule); true when issued.
    bool IssueVoucher(qint64 voucherNumber, bool print);
    void IssueCommand();       // Ctrl+S
    void IssuePrintCommand();  // Ctrl+P
    void IssueIntoVoucher();   // Shift+S
    void IssuePrintSettings(); // Ctrl+Shift+P
    void ConfirmClick();       // the confirmation page's "تائيد"
    void CancelClick();        // its "انصراف"
    void ResumeUnfinished();   // "فراخواني اطلاعات از رسيدهاي وجوه ناتمام"
    void InvoiceLinks();       // "تعيين فاکتورهاي مرتبط با وجه"

    // Printing and averaging (UResidVajhPrint.cpp).
    // The dated amounts of the cash, term-cheque, returned- and assigned-cheque lists (cards take no part).
    QVector<DatedAmount> AveragingLines() const;
    // Their average against the voucher date.
    DueDateAverage AverageOfLines() const;
    // Appends a row {DATE_CH, PRICE_CH} per line to the averaging form's table; true when one was added.
    bool TEST_RAS(QVariantList& table) const;
    // F5: the averaging form over the lines.
    void OpenAveraging();
    // The print after an issue, by the three options.
    bool PrintIssued(qint64 nuVajh);
    // The print options back to their defaults (on every added line).
    void ResetPrintOptions();
    // "چاپ چك" of the current term-cheque line of a payment.
    bool PrintChequeLine();
    // "واگذاري چک": the assignment picker over the assignable cheques.
    void AssignCheques();
    // The closing decision; true when the form may close.
    bool FormClose();
    // The keys the form sees before its controls; true when taken.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

    // MoneyLineOpener.
    Type_ResidVajh lineDirection() const override { return m_kind; }
    qint64 lineVoucherId() const override { return TmpVajhID; }
    QString lineCounterPartyName() const override;
    bool SaveCashLine(const payments::CashLineValues& line) override;
    bool SaveChequeLine(const payments::ChequeLineValues& line) override;
    void RefreshLines() override;

    // The temporary voucher and the counter-party.
    qint64 TmpVajhID = 0;
    CTR_Type CodeTarafHesabResidVajh = Ct_NonSelected;
    QString GuyCodeTarafResidVajh;
    QString AccCodeTarafResidVajh;
    QString PCode_Tarafe_ResidVajh;
    QString DescGuy;
    QString PrintTitle;
    int CloseFromType = 0;
    bool PrintWithOptions = false, PrintLetterhead = true, PrintAverageDate = false;
    payments::SideBalance Balance;               // the counter-party's balance now
    payments::ChequeListAccounts ChequeAccounts; // the accounts of the cheque lists
    engine::ResultSet MsExistsOdat;              // the returnable cheques
    engine::ResultSet MsExistVosoli;             // the assignable cheques (payments)
    // The form that opened this one, enabled again when it closes; when it is a ReceiptCaller, the
    // confirmation hands the receipt back to it.
    QPointer<QWidget> Opener;

    // Header.
    QLineEdit* EdTarikh = nullptr;
    QLineEdit* EdNumber = nullptr;
    QComboBox* C_V_Kind = nullptr;
    QLineEdit* EdDesc = nullptr;
    QLabel* LSerry = nullptr; // "سري رسيد وجه :"
    // Counter-party.
    QFrame* PParty = nullptr;
    QPushButton* BtnTaraf = nullptr;
    QLabel* LGuyCode = nullptr;
    QLabel* LGuyName = nullptr;
    QLabel* LGuyTel = nullptr;
    QLabel* LGuyCredit = nullptr;
    QLabel* LAccCode = nullptr;
    QLabel* LMande = nullptr;
    QLabel* LTashkhis = nullptr;
    // Lines and sums.
    QTabWidget* Grid = nullptr;
    QTableView* Views[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QLabel* Sums[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QLabel* SumCaptions[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QLabel* LItems = nullptr;
    QLabel* LTotal = nullptr;
    QLabel* LTotalCaption = nullptr;
    QLabel* LDiscountCaption = nullptr;
    QLineEdit* cxTakhfif = nullptr;
    QLabel* LNetCaption = nullptr;
    QLabel* Ed_VajhKhales = nullptr;
    QLabel* Ed_LastMande = nullptr;
    QLabel* LastTash = nullptr;
    QLabel* LOpenerPrice = nullptr; // "مبلغ فاکتور :"
    QLabel* LRemainder = nullptr;   // "مبلغ مانده :"
    // The kind panel.
    QFrame* PKinds = nullptr;
    QLabel* LKindCaption = nullptr;
    QPushButton* BtnKindCash = nullptr;
    QPushButton* BtnKindCheque = nullptr;
    QPushButton* BtnKindReturn = nullptr;
    QPushButton* BtnKindAssign = nullptr;
    QPushButton* BtnKindCard = nullptr;
    QPushButton* BtnNewLine = nullptr;  // "ثبت وجه جديد = F2"
    QPushButton* BtnEditLine = nullptr; // " اصلاح وجه = F4"
    // The reference document panel.
    QFrame* PRef = nullptr;
    QLineEdit* EdRefNu = nullptr;
    QLineEdit* EdRefDate = nullptr;
    QLineEdit* EdRefNote = nullptr;
    // Pages and commands.
    QStackedWidget* Pages = nullptr;
    QWidget* Tab_FromMain = nullptr;
    QWidget* Tab_FromFactor = nullptr;
    QPushButton* BtnIssue = nullptr;
    QPushButton* BtnIssuePrint = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnConfirm = nullptr;
    QPushButton* BtnCancel = nullptr;
    QPushButton* BtnOther = nullptr;
    QMenu* OtherMenu = nullptr;
    QAction* ActIssueIntoVoucher = nullptr;
    QAction* ActIssuePrintSettings = nullptr;
    QAction* ActRef = nullptr;
    QAction* ActInvoiceLinks = nullptr;
    QAction* ActResume = nullptr;
    QAction* ActPrintCheque = nullptr;

    // Texts the form shows.
    static QString ChangePartyText();
    static QString NoPartyText();
    static QString UnknownPartyText();
    static QString ChooseCounterPartyText(Type_ResidVajh kind);
    static QString NothingToIssueText();
    static QString CloseQuestionText();
    static QString DeleteLineText();
    static QString ResumeQuestionText();
    static QString ResumedText();
    static QString DateQuestionText(bool print);

protected:
    // A form built on this one: its own object name; FResidVajh stays the plain form's.
    TFResidVajh(QWidget* parent, const char* formName);
    // The issuing procedure (empty: the direction's own).
    virtual QString issueProcedure() const { return {}; }
    // After every start of a voucher (also the first, from the constructor, where it is not overridden).
    virtual void voucherStarted() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();   // UResidVajhLayout.cpp
    void buildCommands(); // UResidVajhLayout.cpp
    void applyDirection();
    void clearCounterParty();
    void showCounterParty(const QString& code, const QString& name, const QString& tel,
                          const QString& credit);
    void showBalance(const payments::SideBalance& b);
    void proposeNumber();
    void openOn(qint64 tmpId);
    void dropVoucher();
    void focusNumber();
    void showKindPanel(bool on);
    void notAvailable(const QString& name);
    void reenableOpener();
    bool m_forCaller = false; // opened by a form that issues the receipt itself (a card charge)
    // Closes the MDI frame around the form (or the form itself outside one).
    void closeForm();
    bool checkHeadings(QChar kind);
    bool hasAnyLine() const;
    Currency sumOf(Level level) const;
    Currency total() const;
    Currency discount() const;
    payments::CounterPartyKind counterPartyKind() const;
    void addReturnLine();
    QString discountAccountColumn() const;

    Type_ResidVajh m_kind = R_DV;
    gridkit::ListRows* m_lines[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    Currency m_sums[5];
    Currency m_total;
    Currency m_discount;
    qint64 m_proposed = 0; // the number the field was given: sent as 0 (the next)
    bool m_shown = false;
    bool m_settingDiscount = false;
};

inline TFResidVajh* FResidVajh = nullptr;
