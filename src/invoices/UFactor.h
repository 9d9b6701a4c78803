#pragma once

// The invoice form of the four kinds (sale, purchase, sales return, purchase return): one MDI instance
// "FFactor" working on one temporary invoice at a time. The frame is here and in UFactorLayout.cpp
// (the controls), the counter-party in UFactorTarafHesab.cpp. Line entry, issuing and the side commands
// are reached through the form registry and say that they are not available until their forms exist;
// issuing is FactorIssue.cpp.

#include "base/Currency.h"
#include "base/DueDateAverage.h"
#include "core/data/DocumentKinds.h"
#include "core/ui/InvoicePaymentStep.h"
#include "core/ui/InvoiceSourcePicker.h"
#include "core/ui/ShortageList.h"

#include <QString>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QGroupBox;
struct CallOutcome;

namespace persisted
{
struct Recordset;
}

namespace gridkit
{
class ListRows;
}

// The kind of the invoice's counter-party.
enum CT_Type { Ct_GuyCode = 0, Ct_AccCode = 1, Ct_NonSelected = 2, Ct_PersonnelCode = 3, CT_Sahamdar = 4 };
// Which goods picker the form opens.
enum TTypSelectKalaForm { TF_SearchKala = 0, TF_SearchAndSelectKala = 1 };
// Where the invoice came from.
enum TSourceKind {
    SK_GeneralFactor = 0,
    SK_PishFactor = 1,
    SK_Draft = 2,
    SK_OnHavalehFactor = 3,
    SK_OnResidFactor = 4,
    SK_Sefaresh = 5,
    SK_Deleted = 6
};

// The printing choice of the invoice, reset for every new invoice.
struct TFactorPrintOption {
    bool specialSettings = false;
    bool barcodePrint = false;
    bool printBalance = true;
    int copies = 1;
    int kind = 0; // PK_Factor
    bool letterhead = true;
};

class TFFactor : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FFactor";

    // The kind is the opener's FDM1->Selected_Factor_Kind; a new temporary invoice is started.
    explicit TFFactor(QWidget* parent = nullptr);
    ~TFFactor() override;

    Type_Factors kind() const;

    // Re-reads the temporary header and shows its totals.
    void AssighHeadTemp();
    // Starts a new empty invoice of the current kind.
    void NewTmpFactor();
    // The distribution edition's discounts after every change of the lines.
    void ApplyRoutesaleDiscount();
    // What the first showing does: the picker opens by itself unless an opener passed the party.
    void FormShow();
    // The closing decision; true when the form may close (its temporary invoice has been dealt with).
    bool FormClose();
    // The kind menu: false when the user lacks the right for the target kind (nothing changes).
    bool ChangeKind(Type_Factors target);
    // Re-reads the lines and the award lines of the temporary invoice.
    void RefreshLines();
    // The warehouse box changed: the code box is cleared and the shared goods list set to the warehouse.
    void WarehouseChanged();
    void SaveGridLayout();
    // The counter-party command (button, Ctrl+F3, Ctrl+Space in the code box).
    void SelectCounterParty();
    // The code of the account's owner (party, employee or shareholder), setting the counter-party kind;
    // empty for an account of nobody.
    QString ResolveTarafHesab(const QString& accCode);
    void FillFromPropertyFactor();
    void SetWalkInFields(bool on);
    // The party's balance through usp_Guy_ReView; false after a database error (already shown).
    bool ReadPartyBalance(const QString& guyCode);
    // The balance after this invoice (sales with a party and a payable total only).
    void CalcBalanceAfterInvoice();
    // F2 in the deliverer or receiver box.
    void PickKeeperName(QLineEdit* field);
    // The invoice's item lines (K_Kind 'F') and award lines.
    int lineCount() const;
    int awardCount() const;
    // The award grid's column "اصلاح/حذف": 0 "حذف", 1 "اصلاح", on the award line of `row`.
    void TvAwardColumn1PropertiesButtonClick(int row, int buttonIndex);
    gridkit::ListRows* lineRows() const { return m_lines; }
    // The goods lines by their items' credit periods (K_SalePeriod) from the invoice date, for the
    // averaging form's goods page ("InvoiceDueDateAverage").
    CreditPeriodSplit DueDateLines() const;
    void ShowDueDateAveraging();

    // The temporary invoice and the counter-party.
    qint64 TmpFaktorID = 0;
    CT_Type CodeTarafHesabType = Ct_NonSelected;
    QString GuyCodeTarafHesab;
    QString AccCodeTarafHesab;
    QString NameTarafHesab; // the counter-party's name as the picker gave it
    QString Label21; // the party code of the balance, credit and price lookups
    QString Label27; // the counter-party's account code
    QString PCode_Tarafe_Hesab;
    int GroupId = 0;
    QString GuyMobile, GuyPrintTitle, DescGuy, VisitorCode;
    Currency Mandeh;
    QString last_Tashkhis;
    Currency FProfit, Profit;
    bool ShowLAward = true;
    TTypSelectKalaForm TypSelectKalaForm = TF_SearchKala;
    bool CalcTaxEnable = false;
    QString AppName;
    int NotFoundBarcodeCount = 0;
    double AwardTargetQty = 0; // the target of the last award rule found
    QString Chr_Code;
    TSourceKind Source_Kind = SK_GeneralFactor;
    int Source_NU = 0;
    QString Source_Date;
    bool Del_SourceAfterSave = false;
    bool SendFax = false;
    QString NoteVajh;
    int TmpFactorVajhID = 0;
    bool PaymentError = false;
    QString HazineAccCode; // the invoice cost's account (the payment step writes it back)
    Currency Hazine;
    double TakhfifPercent = 0, PorsantPercent = 0; // remembered by the payment step
    TFactorPrintOption PrintOption;

    // ---- Issuing (FactorIssue.cpp): the commands, then the steps each runs.
    // Each answers true when an invoice was issued.
    bool Sodor_FactorExecute(); // Ctrl+S: issue without printing
    bool Sodor_ChapExecute();   // Ctrl+P: issue and print
    // The after-issue steps (FactorAfterIssueSteps.cpp).
    bool N5Click(); // the print settings, then issue and print
    // PrintFactorReport's type: 0 purchase, 1 sale, 2 purchase return, 3 sales return; true when printed
    // (and counted).
    bool PrintFactorReport(int documentType, const QString& number);
    bool PrintWarehouseNoteReport(int noteType, const QString& number); // 0 receipt, 1 issue note
    void IssueFactorVajh(qint64 moneyNumber, qint64 voucherNumber);
    static QString TaxNotSentText();
    bool N11Click();            // issue into a voucher the user names
    bool N6Click();             // issue, print and send by fax
    bool N31Click();            // issue by settlement period (one sale, several invoices)
    bool ValidateFactorBeforeIssue();
    int FindVisitOrderInvoice();
    bool CheckGuyCredit();
    bool RunPaymentStep(bool lockPayments, bool showPayment);
    // Takes back what the payment step answered; an unavailable step changes nothing.
    // False when the representative's commission could not be written (shown).
    bool ApplyPaymentAnswer(const InvoicePaymentAnswer& answer);
    void WriteFactorHeaderTemp(bool hazHamlKind, const QString& refNu, const QString& taxRef,
                               Currency marketManPrice, const QString& marketManDesc,
                               const QString& marketManPcode, const QString& tasvieDate,
                               const QString& refShdate, const QString& refNote, Currency hazHamlValue);
    // Each answers true when the invoice was issued.
    bool IssueFactor(bool print, qint64 voucherNumber, bool orderShortageFirst);
    bool IssueFactorFromDraft(bool print, qint64 voucherNumber);
    bool IssueFactorFromWarehouseNote(bool print, qint64 voucherNumber);
    // The short items of `PKind` ("K", "M", "C", "E", "S") coloured on the lines.
    void ViewKasriKala(const QString& PKind);
    // The goods of the shortage list coloured when its box Rz_ChangeColor was ticked.
    void ChangeColorOfLessMojodi(const ShortageListAnswer& list);
    // Replaces the representative's commission row of the temporary invoice; false when refused (told).
    bool WriteVisitorCommission(qint64 tmpId, const QString& visitorCode, const QString& kind,
                                const QString& desc, Currency amount);
    // What the payment step hands over of the field representative: his code, agreement and wage.
    bool TakeRepresentative(const QString& code, qint64 agreeId, Currency wage, const QString& desc);
    // The (A_Code, K_Code) of the lines to colour as short.
    QVector<ShortageGoodsRow> LessMojodiKala;
    // Whether line `row` of the grid is coloured as short.
    bool lineIsShort(int row) const;

    // ---- Drafts (FactorDrafts.cpp): proformas, sales orders, temporary and cancelled invoices. The kinds
    // and types are the stored texts ("0", "1", ...).
    // Keeps the invoice as a draft of the pair; true when it was kept.
    bool SaveFactorAsDraft(const QString& dKind, const QString& dType, bool newInvoice, bool print);
    // The proforma commands: the checks before an issue, then a sale's or a purchase's proforma.
    bool IssueProforma(bool print);
    // A proforma ("1") or sales order ("2") with its customer page.
    bool IssueDraftFromFactor(const QString& dKind, const QString& dType, bool print);
    // kind 0: a temporary invoice, 4: a cancelled one.
    bool LoadFactorFromTempDraft(int kind);
    // The year closing's purchase for negative stock: the temporary purchase draft of that number,
    // deleted once the invoice is issued.
    Q_INVOKABLE bool LoadFactorFromDraftNumber(int nuDraft);
    bool LoadFactorFromProforma();
    bool LoadFactorFromSalesOrder();
    // A warehouse note entered by hand without prices: an issue note for a sale or purchase return, a
    // receipt note for a purchase or sales return.
    bool LoadFactorFromIssueNote();
    bool LoadFactorFromReceiptNote();
    // The item lines of an issued invoice of any kind, chosen by number and kind, into a new temporary
    // invoice.
    bool LoadFactorFromInvoice();
    // A temporary invoice left unfinished, taken up through the unfinished-documents list.
    bool LoadUnfinishedFactor();
    // A transfer file of the form's kind, chosen in the transfer folder, into the empty invoice.
    bool N26Click();
    // The file's rows as lines (rows of an unknown or hidden warehouse or item refused one by one);
    // the number of lines added.
    int LoadFactorFromTransferFile(const persisted::Recordset& file);
    // The invoice's short goods moved into a new draft of the pair; true when one was made.
    bool CreateDraftFromLessKala(const QString& dKind, const QString& dType, int sourceKind);
    // After an issue from a draft: the source removed, or marked as turned into the issued invoice.
    void DeleteSourceDraft();
    void MarkSourceDraftConverted();
    void PrintDraftReport(const QString& dKind, qint64 number);
    // True when the invoice has no line, or the user agreed to start a new one.
    bool EnsureFactorEmpty();
    // Proforma mode: the issue buttons issue proformas and the invoice-only commands are hidden.
    void SetProformaMode(bool on);
    // The pair the invoice's own kind stores under (D_Type of a temporary or cancelled invoice).
    QString draftTypeOfKind() const;
    bool ProformaMode = false;
    qint64 LastDraftNumber = 0; // the number the last draft save was given

    bool SodoreWithMultipleFactor = false;
    int F_InVoiceKind = 2;
    Currency F_HazHaml_Value;
    bool F_HazHaml_Kind = false;
    QString F_RefNu, F_RefNote, F_RefShdate, F_TaxRef, F_TasvieDate;
    QString F_MarketMan_Pcode, F_MarketManDesc;
    Currency F_MarketManPrice;
    qint64 VisitorAgreeID = 0;
    bool CheckItemColor = false;
    bool FindVlaueInRecord = false; // the last line search found a line: the next goes on after it
    // The last issue's numbers, as its success message names them.
    QString IssuedNumbers;
    qint64 IssuedVoucher = 0;
    QString IssuedNote;

    // Header.
    QLineEdit* Edit1 = nullptr;    // number
    QLineEdit* EdTarikh = nullptr; // date
    QComboBox* cxLookupAnbar = nullptr;
    QLineEdit* cxTextEdit2 = nullptr; // description
    QLineEdit* cxDesc = nullptr;      // additional description
    QLineEdit* CX_Ranande = nullptr;  // deliverer
    QLineEdit* CX_Anbar = nullptr;    // receiver
    QComboBox* cxLookupDrivery = nullptr;
    QComboBox* LookupMH = nullptr;
    QToolButton* LabelKind = nullptr; // the kind label and its menu
    QMenu* KindMenu = nullptr;
    QPushButton* dxButton6 = nullptr; // the counter-party command
    QGroupBox* GNote = nullptr;
    QGroupBox* GAgents = nullptr;
    QGroupBox* Tb_Driver = nullptr;
    // Counter-party panel.
    QLineEdit* Label12 = nullptr; // name
    QLineEdit* Label19 = nullptr; // telephone
    QLabel* Label23 = nullptr;    // credit
    QLabel* L_SH_MANDE = nullptr; // balance
    QLabel* Tashkhis = nullptr;   // its mark
    QWidget* PAdd = nullptr;      // the walk-in address panel
    QLineEdit* cxTextEdit3 = nullptr;
    QPushButton* BtnPhoneBook = nullptr;
    QAction* ActPartyStatement = nullptr;
    // Pages and lines.
    QTabWidget* PageLines = nullptr; // lines, award lines
    QWidget* TbAward = nullptr;
    QTabWidget* PageSide = nullptr; // search, expense centre
    QWidget* TbSearch = nullptr;
    QWidget* TbExpense = nullptr;
    QLineEdit* EdCode = nullptr; // the code box of the search page
    QTableView* TvKala = nullptr;
    QTableView* TvAward = nullptr;
    QToolButton* SecDetails = nullptr; // "Shift+F5 = جزئيات"
    QAction* SecDetailsAction = nullptr; // its place on the line tool bar, hidden for the other kinds
    QWidget* GBarcodeSearch = nullptr;
    QLineEdit* cxTextEdit4 = nullptr; // the barcode-reader box
    QLabel* Label14 = nullptr;        // how many "#" codes were not found
    QLineEdit* Edsearch = nullptr;    // an item name searched among the lines (F7)
    QPushButton* BtnSearchLines = nullptr;
    // Totals.
    QLabel* cxSumPrice = nullptr;
    QLabel* cxTotTakhfif = nullptr;
    QLabel* cxTotPrice = nullptr;
    QLabel* CxTax = nullptr;
    QLabel* LItems = nullptr;
    QLabel* LSerry = nullptr;
    // Commands.
    QPushButton* BtnIssue = nullptr;
    QMenu* IssueMenu = nullptr;
    QToolButton* BtnIssueMenu = nullptr; // the issue button's drop-down
    QPushButton* BtnIssuePrint = nullptr;
    QMenu* IssuePrintMenu = nullptr;
    QToolButton* BtnIssuePrintMenu = nullptr; // the issue-and-print button's drop-down
    QMenu* OtherMenu = nullptr;
    QAction* ActSettlementIssue = nullptr;
    QAction* ActIssueIntoVoucher = nullptr; // N11
    QAction* ActIssuePrint = nullptr;
    QAction* ActLoadFromNote = nullptr;
    QAction* ActSaveProforma = nullptr;
    QAction* ActIssueProforma = nullptr;
    QAction* ActIssuePrintProforma = nullptr;
    QAction* ActSaveOrder = nullptr;
    QAction* ActLoadOrder = nullptr;
    QAction* ActDueDate = nullptr;
    QAction* ActProformaStock = nullptr; // "چک نکردن موجودي جهت صدور پيش فاکتور"
    QAction* KindActions[4] = {nullptr, nullptr, nullptr, nullptr};

    // Texts the form shows.
    static QString TwoInvoicesText();
    static QString ReturnDiscountsText();
    static QString KindChangedText(bool sale);
    static QString KeepInvoiceText();
    static QString NoPartyText();
    static QString UnknownPartyText();
    static QString RepriceText();
    static QString BadDateText();
    static QString PaymentStepMissingText();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();    // UFactorLayout.cpp
    void buildLineGrids(); // UFactorLayout.cpp
    void buildCommands();  // UFactorLayout.cpp
    void FormCreate();
    void SetUpKind(bool forNewInvoice);
    void ProposeNumber();
    void ClearHeader();
    void ShowKindLabel();
    void applyKindColours();
    void loadTransportAgents();
    void loadExpenseCentres();
    void loadWarehouses();
    void focusEntry();
    void deleteTemporaryInvoice();
    void deleteTemporaryMoneyVoucher();
    void releaseLists();
    void showBalance(const QString& mark, Currency amount);
    void takeReminder(const QString& desc);
    void descriptionEdited(const QString& text);
    void descriptionInsert();
    void notAvailable(const QString& operation);
    QString walkInCode() const;
    QString headingOf(const char* role) const;
    Currency balanceAmount() const;
    Currency payableTotal() const;
    // Issuing (FactorIssue.cpp).
    bool issueCommand(bool print);
    bool issueBySource(bool print, qint64 voucherNumber);
    bool askVoucherNumber(qint64& number);
    bool runIssue(bool print, qint64 voucherNumber, bool orderShortageFirst, bool fromNote);
    void afterIssue(bool fromNote, bool print);
    bool prepareIssueMoneyVoucher();
    void sendToTaxServiceAfterIssue();
    void sendSmsAfterIssue(bool fromNote);
    void sendPaymentLinkAfterIssue();
    void printAfterIssue(bool fromNote);
    void updateCallingOrder();
    qint64 m_issuedMoney = 0;
    QStringList invoiceGoods() const;
    void focusLines();
    void focusSearch();
    void closeForm();
    bool m_paymentStepTold = false;
    // Drafts (FactorDrafts.cpp).
    bool runSabteDraft(const QVariantMap& params, bool colourRefuses, const QString& dKind, bool print,
                       bool newInvoice);
    void afterLoadRecalculation();
    void reopenAfterLoad();
    // A load into the invoice refused: its message, the focus on the lines, and the lines as they were again
    // (a server error leaves them closed until the next refresh).
    void loadRefused(const CallOutcome& outcome);
    bool loadWarehouseNote(bool issueNote);
    bool loadDraft(const InvoiceSourceAnswer& picked, const QString& dKind, const QString& dType,
                   const QStringList& texts);

    gridkit::ListRows* m_lines = nullptr;
    gridkit::ListRows* m_awards = nullptr;
    bool m_shown = false;
    bool m_programEdit = false; // the description's next change is the program's
    Currency m_balance;
    Currency m_payable;
};

inline TFFactor* FFactor = nullptr;
